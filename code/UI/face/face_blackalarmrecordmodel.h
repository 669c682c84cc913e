#pragma once
// Rows of the live blacklist alarm table, read from the page's list on every call.
#include "modelex.h"
#include "svc_rec_face.h"
#include <QList>
#include <QTableView>

class FaceBlackAlarmRecordModel : public ModelEx
{
    Q_OBJECT
public:
    FaceBlackAlarmRecordModel(QTableView* view, QList<CFaceBalckAlarmInfo>* rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QTableView* m_pTable = nullptr;
    QList<CFaceBalckAlarmInfo>* m_pRows = nullptr;
};
