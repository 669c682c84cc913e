/*
 * Holds what the program's table models share: header texts, row colours, check-box flags on
 * column 0, sorting and a keyword filter over the view's rows. sort builds a row permutation from
 * the column's display texts, lets ReorderRows apply it and remaps persistent indexes when rows
 * move. It then reapplies the filter, because the view hides rows by number. Refresh resets the
 * model and repeats filter and sort, so the stored keyword and sort column survive a reload.
 */
#include "modelex.h"
#include "table_textorder.h"
#include "tableviewex.h"
#include "common_def.h"
#include <QMetaMethod>
#include <algorithm>
#include <numeric>
#include <vector>

ModelEx::ModelEx(QTableView* view, QObject* parent)
    : QAbstractTableModel(parent)
    , m_pView(view)
{
    if (auto* ex = qobject_cast<TableViewEx*>(m_pView)) {
        ex->SetFirstColumnCheckable(true);
        // The hover row is dropped when the view reports that the mouse left.
        connect(ex, &TableViewEx::mouse_over_reset, this, &ModelEx::OnMouseLeaveView);
    }
}

void ModelEx::SetFirstColumnCheckable(bool on)
{
    m_bCheckColumn = on;
    if (auto* ex = qobject_cast<TableViewEx*>(m_pView))
        ex->SetFirstColumnCheckable(on);
}

void ModelEx::SetHoverRow(int row)
{
    m_nHoverRow = row;
}

void ModelEx::OnMouseLeaveView()
{
    m_nHoverRow = -1;
}

void ModelEx::SetIpColumn(int column)
{
    m_nIpColumn = column;
}

QVariant ModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !index.model())
        return QVariant();
    if (role == Qt::BackgroundRole) {
        // The current row wins over the hover row.
        if (m_pView && m_pView->currentIndex().isValid() && m_pView->currentIndex().row() == index.row())
            return g_colorPalette[1];
        if (index.row() == m_nHoverRow)
            return g_colorPalette[2];
        return g_colorPalette[3];
    }
    if (role == Qt::ForegroundRole)
        return g_colorPalette[7];
    // Every other role, display text included, is empty here.
    return QVariant();
}

QVariant ModelEx::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_listHeader.size())
        return m_listHeader.at(section);
    return QAbstractItemModel::headerData(section, orientation, role);
}

Qt::ItemFlags ModelEx::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !index.model())
        return Qt::NoItemFlags;
    if (index.column() == 0 && m_bCheckColumn)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

void ModelEx::sort(int column, Qt::SortOrder order)
{
    // Stored even when nothing is sorted, so Refresh can sort again later.
    m_nSortColumn = column;
    m_nSortOrder = order;

    const int rows = rowCount();
    if (rows > 1 && column >= 0 && column < columnCount()) {
        // Sorted row numbers, equal rows in their present order both ways: the order the
        // neighbour-swapping sort of earlier versions reached.
        std::vector<QString> texts(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r)
            texts[size_t(r)] = index(r, column).data(Qt::DisplayRole).toString();
        const bool ascending = order == Qt::AscendingOrder;
        const std::vector<int> perm = column == m_nIpColumn ? tableorder::SortedRowsByIp(texts, ascending)
                                                            : tableorder::SortedRows(texts, ascending);
        texts.clear();
        texts.shrink_to_fit();

        // Rows move only where a subclass moves them; then views and selections follow the rows.
        const bool moves = isSignalConnected(QMetaMethod::fromSignal(&ModelEx::changePos)) || MovesRows();
        // When nothing moves rows, no layout change is announced, since the rows stay where they
        // are.
        if (moves)
            emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        ReorderRows(perm);
        if (moves) {
            // For example, perm [2, 0, 1] gives pos [1, 2, 0]: row 2 now sits at position 0, row 0
            // at 1 and row 1 at 2.
            std::vector<int> pos(perm.size()); // new position of each row
            for (int p = 0; p < rows; ++p)
                pos[size_t(perm[size_t(p)])] = p;
            const QModelIndexList from = persistentIndexList();
            QModelIndexList to;
            to.reserve(from.size());
            for (const QModelIndex& i : from)
                to.append(i.row() < rows ? index(pos[size_t(i.row())], i.column()) : i);
            changePersistentIndexList(from, to);
            emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        }
    }

    if (m_pView) {
        // The view hides rows by number, so the filter has to be reapplied after rows move.
        FilterRows(m_strFilter);
        m_pView->viewport()->update();
    }
}

bool ModelEx::MovesRows() const
{
    return false;
}

void ModelEx::ReorderRows(const std::vector<int>& order)
{
    Swaps(order, [this](int a, int b) { emit changePos(a, b); });
}

// at[p] is the original row now at position p; pos is its inverse.
void ModelEx::Swaps(const std::vector<int>& order, const std::function<void(int, int)>& swap)
{
    const int rows = int(order.size());
    std::vector<int> at(order.size());
    std::vector<int> pos(order.size());
    std::iota(at.begin(), at.end(), 0);
    std::iota(pos.begin(), pos.end(), 0);
    // Example for order [2, 0, 1]: at p 0, row 2 is wanted and sits at 2, so swap(0, 2) gives at
    // [2, 1, 0]. At p 1, row 0 is wanted and now sits at 2, so swap(1, 2) gives [2, 0, 1].
    // Position 2 already holds row 1, so two swaps are made.
    for (int p = 0; p < rows; ++p) {
        const int want = order[size_t(p)];
        if (at[size_t(p)] == want)
            continue;
        const int q = pos[size_t(want)];
        swap(p, q);
        const int moved = at[size_t(p)];
        at[size_t(p)] = want;
        at[size_t(q)] = moved;
        pos[size_t(want)] = p;
        pos[size_t(moved)] = q;
    }
}

void ModelEx::FilterRows(const QString& keyword)
{
    // Without a view, nothing is hidden and the keyword is not stored.
    if (!m_pView)
        return;
    const int rows = rowCount();
    const int cols = columnCount();
    for (int r = 0; r < rows; ++r) {
        bool show = false;
        for (int c = 0; c < cols && !show; ++c) {
            const QString text = index(r, c).data(Qt::DisplayRole).toString();
            // An empty keyword matches any cell, so every row that has a column is shown.
            show = text.indexOf(keyword, 0, Qt::CaseInsensitive) >= 0;
        }
        // Only rows whose state differs are touched.
        if (m_pView->isRowHidden(r) == show)
            m_pView->setRowHidden(r, !show);
    }
    m_strFilter = keyword;
}

bool ModelEx::IsRowShown(const QTableView* view, int row)
{
    // Without a view, every row counts as shown.
    return !view || !view->isRowHidden(row);
}

void ModelEx::Refresh()
{
    beginResetModel();
    endResetModel();
    FilterRows(m_strFilter);
    // sort reapplies the filter once more after reordering.
    if (m_nSortColumn >= 0)
        sort(m_nSortColumn, static_cast<Qt::SortOrder>(m_nSortOrder));
}
