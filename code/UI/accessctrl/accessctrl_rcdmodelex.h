#pragma once
// Model of the entry/exit record table: one page of records with a check box per row.
#include "modelex.h"
#include "CServiceManager.h"
#include <QList>
#include <vector>
#include <QTableView>

class RcdModelEx : public ModelEx
{
    Q_OBJECT
public:
    RcdModelEx(QTableView* view, const QList<CAcsLog>* records, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void SetRecords(const QList<CAcsLog>& records);
    // Every visible row checked, or none when every row already is.
    void ToggleCheckAll();

    QList<int> checkedRows;

public slots:
    void OnChangePos(int a, int b);

protected:
    void ReorderRows(const std::vector<int>& order) override;
    bool MovesRows() const override;

private:
    QTableView* view = nullptr;
    QList<CAcsLog> rows;
};
