/*
 * Serves a PlanRow list that the caller owns and the model does not copy, as a flat two-column
 * table. Column 0 is the caption and column 1 the text. Roles other than display are passed on to
 * ModelEx.
 */
#include "recplan_plan_model.h"

PlanModel::PlanModel(QTableView* view, QList<PlanRow>* rows, QObject* parent)
    : ModelEx(nullptr, parent), m_pRows(rows), m_pGrid(view)
{
    // No checkbox column, and both header labels are empty strings.
    m_bCheckColumn = false;
    m_listHeader << QString() << QString();
}

int PlanModel::rowCount(const QModelIndex& parent) const
{
    // Reports no rows for child indexes and when no list was given, which keeps the table one
    // level deep.
    return parent.isValid() || !m_pRows ? 0 : m_pRows->size();
}

int PlanModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant PlanModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_pRows || index.row() >= m_pRows->size())
        return QVariant();
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);
    const PlanRow& row = m_pRows->at(index.row());
    if (index.column() == 0)
        return row.caption;
    if (index.column() == 1)
        return row.text;
    return QVariant();
}

bool PlanModel::setData(const QModelIndex& index, const QVariant&, int)
{
    return index.isValid();
}
