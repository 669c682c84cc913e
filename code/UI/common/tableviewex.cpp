/*
 * Table view that selects whole rows. After each left or right press or release on a cell outside
 * column 0, it checks exactly the selected rows in column 0. Sorting is turned on by
 * SetFirstColumnCheckable, with the sort indicator hidden until a header section other than the
 * check column is pressed. mouse_over_reset fires when the pointer leaves the rows or the view.
 */
#include "tableviewex.h"
#include "nofocus_delegate.h"
#include <QHeaderView>
#include <QMouseEvent>

TableViewEx::TableViewEx(QWidget* parent)
    : QTableView(parent)
{
    QHeaderView* header = horizontalHeader();
    header->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    header->setStretchLastSection(true);
    header->setHighlightSections(false);
    // No column is sorted until the operator asks: turning sorting on must not sort.
    header->setSortIndicator(-1, Qt::AscendingOrder);

    setAlternatingRowColors(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);

    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(30);

    setItemDelegate(new NoFocusDelegate(this, 100));
    setAttribute(Qt::WA_MouseTracking);
    setMouseTracking(true);

    connect(header, &QHeaderView::sectionPressed, this, &TableViewEx::onHeaderClicked);
}

void TableViewEx::SetFirstColumnCheckable(bool on)
{
    m_bCheckColumn = on;
    // Sorting is turned on whatever on is, and the indicator is hidden until onHeaderClicked shows
    // it.
    setSortingEnabled(true);
    horizontalHeader()->setSortIndicatorShown(false);
}

void TableViewEx::onHeaderClicked(int section)
{
    // Pressing column 0 while it is the check column keeps the indicator hidden.
    const bool show = isSortingEnabled() && !(m_bCheckColumn && section == 0);
    horizontalHeader()->setSortIndicatorShown(show);
}

void TableViewEx::SyncChecksWithSelection(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    QAbstractItemModel* m = model();
    if (!m)
        return;
    const QModelIndex index = indexAt(event->pos());
    // A press below the last row drops the current index and leaves the checks as they are.
    if (!index.isValid()) {
        if (selectionModel())
            selectionModel()->clearCurrentIndex();
        return;
    }
    // Presses on column 0 leave the checks untouched.
    if (index.column() == 0)
        return;
    const int rows = m->rowCount();
    // Every row is unchecked (0, Qt::Unchecked), then each selected row is set to 2 (Qt::Checked).
    for (int r = 0; r < rows; ++r)
        m->setData(m->index(r, 0), 0, Qt::CheckStateRole);
    if (!selectionModel())
        return;
    const QModelIndexList selected = selectionModel()->selectedRows(0);
    for (const QModelIndex& i : selected)
        m->setData(i, 2, Qt::CheckStateRole);
}

void TableViewEx::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first, so the selection already holds the pressed row when checks are
    // synced.
    QTableView::mousePressEvent(event);
    SyncChecksWithSelection(event);
}

void TableViewEx::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside every row only drops the current row; the selection stays.
    const bool onRow = indexAt(event->pos()).isValid();
    // The selection is saved before the base handler can change it, so it can be put back.
    const QItemSelection kept = selectionModel() ? selectionModel()->selection() : QItemSelection();
    QTableView::mouseReleaseEvent(event);
    if (!onRow && selectionModel() && selectionModel()->selection() != kept)
        selectionModel()->select(kept, QItemSelectionModel::ClearAndSelect);
    SyncChecksWithSelection(event);
}

void TableViewEx::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    if (!indexAt(event->pos()).isValid())
        emit mouse_over_reset();
}

void TableViewEx::leaveEvent(QEvent* event)
{
    QTableView::leaveEvent(event);
    emit mouse_over_reset();
    viewport()->update();
}
