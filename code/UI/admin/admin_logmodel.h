#pragma once
// Table model of the operation log page: time, user and description of the page's records.
#include <QList>
#include "modelex.h"
#include "svc_rec_oplog.h"
#include <vector>

class LogModel : public ModelEx
{
    Q_OBJECT
public:
    LogModel(QTableView* view, QList<CLogBean>* records, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The table's description: the filled template, set into the result sentence for
    // configuration and operation records.
    static QString Description(const CLogBean& record);
    // The export's description: the filled template alone, a user level as its number.
    static QString ExportDescription(const CLogBean& record);

public slots:
    void OnChangePos(int a, int b);

protected:
    void ReorderRows(const std::vector<int>& order) override;
    bool MovesRows() const override;

private:
    QList<CLogBean>* m_pRecords = nullptr;
};
