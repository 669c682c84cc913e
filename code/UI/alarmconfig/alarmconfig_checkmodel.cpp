/*
 * Ticking for tables with one row per id. Subclasses provide the row count, the ids, the cell
 * texts and the row swaps. This class keeps the ticks by id in m_listChecked, so a tick follows
 * its row through the swaps that sorting makes. Column 0 shows only the tick.
 */
#include "alarmconfig_checkmodel.h"
#include <QTableView>

AlarmConfigCheckModel::AlarmConfigCheckModel(QTableView* view, QObject* parent) : ModelEx(view, parent)
{
}

int AlarmConfigCheckModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Rows();
}

QVariant AlarmConfigCheckModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Rows())
        return QVariant();
    if (role == Qt::CheckStateRole) {
        if (index.column() != 0)
            return QVariant();
        return m_listChecked.contains(IdAt(index.row())) ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);
    return index.column() == 0 ? QVariant(QString()) : Text(index.row(), index.column());
}

bool AlarmConfigCheckModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= Rows() || role != Qt::CheckStateRole || index.column() != 0)
        return false;
    const qint64 id = IdAt(index.row());
    // Any non-zero state ticks the row; unticking removes one occurrence of the id.
    if (value.toInt() == 0)
        m_listChecked.removeOne(id);
    else
        m_listChecked.append(id);
    emit dataChanged(index, index);
    return true;
}

void AlarmConfigCheckModel::OnChangePos(int a, int b)
{
    // Positions outside 0 to Rows()-1 are ignored.
    if (a >= 0 && b >= 0 && a < Rows() && b < Rows())
        SwapRows(a, b);
}

void AlarmConfigCheckModel::ReorderRows(const std::vector<int>& order)
{
    // Sorting is applied as pairwise swaps through OnChangePos, and because ticks are kept by id
    // they need no update.
    Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
}

bool AlarmConfigCheckModel::MovesRows() const
{
    return true;
}

void AlarmConfigCheckModel::CheckAll()
{
    // The list counts as full only when its size equals the row count; otherwise only rows the
    // view does not hide are ticked, so 5 rows with 2 hidden give 3 ticks.
    if (m_listChecked.size() != Rows()) {
        m_listChecked.clear();
        for (int row = 0; row < Rows(); ++row)
            if (!m_pView || !m_pView->isRowHidden(row))
                m_listChecked.append(IdAt(row));
    } else {
        m_listChecked.clear();
    }
    Refresh();
}
