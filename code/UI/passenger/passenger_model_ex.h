#pragma once
// Model of the statistics table: shows the report's row list in place, five text columns; the
// report orders the rows, the model never sorts.
#include "CServiceManager.h"
#include "modelex.h"
#include <QTableView>

class CPassengerModelEx : public ModelEx
{
    Q_OBJECT
public:
    CPassengerModelEx(QTableView* view, QList<CPassengerInfo>* rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QList<CPassengerInfo>* m_pRows = nullptr;
};
