/*
 * Adds a check box column to a subclass's rows. Checks are stored as row ids in m_checked rather
 * than as row numbers, so they follow a row when header sorts swap rows through OnChangePos.
 */
#include "view_checked_row_model.h"
#include <QTableView>

CheckedRowModel::CheckedRowModel(QTableView* view, const QStringList& header, QObject* parent)
    : ModelEx(view, parent)
{
    m_listHeader = header;
}

int CheckedRowModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: no valid parent has children.
    return parent.isValid() ? 0 : RowTotal();
}

int CheckedRowModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_listHeader.size();
}

QVariant CheckedRowModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= RowTotal() || index.column() >= m_listHeader.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return index.column() == 0 ? QString() : CellText(index.row(), index.column());
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_checked.contains(RowId(index.row())) ? Qt::Checked : Qt::Unchecked;
    return ModelEx::data(index, role);
}

bool CheckedRowModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= RowTotal())
        return false;
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const COMMON_ID id = RowId(index.row());
        // A value of 0 (Qt::Unchecked) unchecks the row; any other value checks it, and an id
        // already present is not added again. Any valid row returns true, even for roles that are
        // not handled.
        if (value.toInt() == 0)
            m_checked.removeOne(id);
        else if (!m_checked.contains(id))
            m_checked.append(id);
        emit dataChanged(index, index);
    }
    return true;
}

void CheckedRowModel::CheckAllRows()
{
    const int total = RowTotal();
    // Works as a toggle. With 5 rows and 3 checked, every visible row becomes checked; with all 5
    // checked, the list is just cleared. Rows hidden in the view are never checked.
    const bool all = m_checked.size() == total;
    m_checked.clear();
    if (!all) {
        for (int r = 0; r < total; ++r)
            if (!m_pView || !m_pView->isRowHidden(r))
                m_checked.append(RowId(r));
    }
    Refresh();
}

void CheckedRowModel::OnChangePos(int a, int b)
{
    const int total = RowTotal();
    // A pair with either index out of range is ignored, so no swap can go past the row list.
    if (a < 0 || b < 0 || a >= total || b >= total)
        return;
    SwapRows(a, b);
}

void CheckedRowModel::ReorderRows(const std::vector<int>& order)
{
    // Each pair that Swaps produces goes through OnChangePos and its range check.
    Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
}

bool CheckedRowModel::MovesRows() const
{
    return true;
}
