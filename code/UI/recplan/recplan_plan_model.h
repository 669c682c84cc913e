#pragma once
// Table model of the week grid: column 0 the row caption, column 1 the bar column.
#include "modelex.h"
#include <QList>
#include <QString>
#include <QTableView>

// One row of the week grid.
struct PlanRow
{
    QString caption;
    QString text;   // always empty
};

class PlanModel : public ModelEx
{
    Q_OBJECT
public:
    PlanModel(QTableView* view, QList<PlanRow>* rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QList<PlanRow>* m_pRows = nullptr;
    QTableView* m_pGrid = nullptr;
};
