#pragma once
// Rows of the live whitelist alarm table, read from the page's list on every call.
#include "modelex.h"
#include "svc_rec_face.h"
#include <QList>
#include <QTableView>

class FaceWhiteAlarmRecordModel : public ModelEx
{
    Q_OBJECT
public:
    FaceWhiteAlarmRecordModel(QTableView* view, QList<CFaceWhiteAlarmInfo>* rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QTableView* m_pTable = nullptr;
    QList<CFaceWhiteAlarmInfo>* m_pRows = nullptr;
};
