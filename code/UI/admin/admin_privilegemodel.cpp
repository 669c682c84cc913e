/*
 * A table model over a shared list of permission rows, with a tick column, a blank column and a
 * text column. Ticks are kept by permission code in checkedCodes, not by row. Row colours come
 * from the view's current row and the stored hover row.
 */
#include "admin_privilegemodel.h"
#include "common_def.h"
#include <QTableView>

PrivilegeModel::PrivilegeModel(QTableView* view, QList<PermissionRow>* rows, QObject* parent)
    : QAbstractTableModel(parent), rows(rows), view(view)
{
    m_header << QStringLiteral("√") << QStringLiteral(" ") << tr("User Permissions");
}

int PrivilegeModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !rows ? 0 : rows->size();
}

int PrivilegeModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant PrivilegeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !rows || index.row() >= rows->size())
        return QVariant();
    const PermissionRow& row = rows->at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 2 ? QVariant(row.text) : QVariant();
    case Qt::CheckStateRole:
        if (index.column() != 0)
            return QVariant();
        // The tick is looked up by code, so two rows with the same code share one tick.
        return checkedCodes.contains(row.code) ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        // The current row's colour wins over the hover colour, and other rows get
        // g_colorPalette[3].
        if (view && view->currentIndex().isValid() && view->currentIndex().row() == index.row())
            return g_colorPalette[1];
        if (index.row() == hoverRow)
            return g_colorPalette[2];
        return g_colorPalette[3];
    default:
        return QVariant();
    }
}

bool PrivilegeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !rows || index.row() >= rows->size())
        return false;
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const int code = rows->at(index.row()).code;
        // A set: a code is ticked once and one untick clears it.
        if (value.toInt() == Qt::Unchecked) {
            checkedCodes.removeAll(code);
            emit dataChanged(index, index);
        } else if (value.toInt() == Qt::Checked) {
            if (!checkedCodes.contains(code))
                checkedCodes.append(code);
            emit dataChanged(index, index);
        }
    }
    // Returns true for any valid index, even when the role or column is ignored.
    return true;
}

QVariant PrivilegeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_header.size())
        return m_header.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags PrivilegeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == 0)
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

void PrivilegeModel::ToggleCheckAll()
{
    const int count = rows ? rows->size() : 0;
    int ticked = 0;
    for (int r = 0; r < count; ++r)
        if (checkedCodes.contains(rows->at(r).code))
            ++ticked;
    checkedCodes.clear();
    // Zero rows count as all ticked, so allChecked becomes false. Example: 3 rows with 2 ticked
    // and row 1 hidden leaves rows 0 and 2 ticked and drops row 1's tick.
    if (ticked == count) {
        allChecked = false;
    } else {
        for (int r = 0; r < count; ++r)
            if ((!view || !view->isRowHidden(r)) && !checkedCodes.contains(rows->at(r).code))
                checkedCodes.append(rows->at(r).code);
        allChecked = true;
    }
    Reset();
}

void PrivilegeModel::SetHoverRow(int row)
{
    // Only stores the row and emits nothing, so the new colour appears on the next repaint.
    hoverRow = row;
}

void PrivilegeModel::Reset()
{
    // An empty reset makes views reread every row, tick and colour.
    beginResetModel();
    endResetModel();
}
