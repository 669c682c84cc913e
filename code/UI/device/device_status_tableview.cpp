/*
 * Intercepts left and right presses. A press on empty space clears the current index and stops
 * there. A press within 19 px of the left in column 0 also emits expand_row before the normal
 * handling.
 */
#include "device_status_tableview.h"
#include <QItemSelectionModel>
#include <QMouseEvent>

DevStatusTableView::DevStatusTableView(QWidget* parent) : TableViewEx(parent) {}

void DevStatusTableView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        TableViewEx::mousePressEvent(event);
        return;
    }
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        if (selectionModel())
            selectionModel()->clearCurrentIndex();
        return;
    }
    viewport()->update();
    if (event->pos().x() <= 19 && index.column() == 0)
        emit expand_row(index.row());
    TableViewEx::mousePressEvent(event);
}
