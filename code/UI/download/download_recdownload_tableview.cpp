/*
 * Passes presses on the download task table on as button signals chosen by column, after the base
 * class has handled the press. Mouse tracking is on, so moves reach the view with no button held.
 */
#include "download_recdownload_tableview.h"
#include <QMouseEvent>

RecDownloadTableView::RecDownloadTableView(QWidget* parent) : TableViewEx(parent)
{
    setAttribute(Qt::WA_MouseTracking, true);
}

void RecDownloadTableView::mousePressEvent(QMouseEvent* event)
{
    TableViewEx::mousePressEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    if (index.column() == 4 || index.column() == 5)
        emit btn_operator(index.row(), index.column());
    else if (index.column() == 6 || index.column() == 7)
        emit btn_openfolder_del(index.row(), index.column());
}

void RecDownloadTableView::mouseMoveEvent(QMouseEvent* event)
{
    TableViewEx::mouseMoveEvent(event);
}
