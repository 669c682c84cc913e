/*
 * Sets up a read-only table that selects whole rows and hides the grid and row header, then turns
 * mouse releases into signals. A left or right release on a valid cell emits switch_row. In column
 * 0 the release also makes that cell current and, while checkOnClick is set, emits click_check.
 */
#include "admin_privilegeview.h"
#include <QHeaderView>
#include <QMouseEvent>

PrivilegeView::PrivilegeView(QWidget* parent) : QTableView(parent)
{
    setAlternatingRowColors(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setVisible(false);
    setMouseTracking(true);
}

void PrivilegeView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler runs first, so the click's own selection is in place before any signal
    // fires. Releases with other buttons or outside every cell stop here.
    QTableView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    if (index.column() == 0)
        setCurrentIndex(index);
    emit switch_row(index);
    if (index.column() == 0 && checkOnClick)
        emit click_check(index);
}

void PrivilegeView::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
}
