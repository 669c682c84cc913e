/*
 * Tree view for the task list. It hides its header, forbids editing and turns on mouse tracking.
 * It mirrors expand and collapse into each item's expanded flag, which the delegate reads to
 * choose the fold icon. The right-most 32 pixels of a task row act as a stop area and show a
 * pointing-hand cursor.
 */
#include "download_task_treeview_ex.h"
#include "download_task_tree_item.h"
#include <QDebug>
#include <QHeaderView>
#include <QMouseEvent>

TaskTreeViewEx::TaskTreeViewEx(QWidget* parent) : QTreeView(parent)
{
    header()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setAlternatingRowColors(false);
    connect(this, &QTreeView::collapsed, this, &TaskTreeViewEx::on_collapsed);
    connect(this, &QTreeView::expanded, this, &TaskTreeViewEx::on_expanded);
}

void TaskTreeViewEx::on_collapsed(const QModelIndex& index)
{
    // The cast assumes the model's internal pointers are TaskTreeItem objects, as TaskTreeModel
    // creates them.
    if (index.isValid())
        static_cast<TaskTreeItem*>(index.internalPointer())->SetExpanded(false);
}

void TaskTreeViewEx::on_expanded(const QModelIndex& index)
{
    if (index.isValid())
        static_cast<TaskTreeItem*>(index.internalPointer())->SetExpanded(true);
}

bool TaskTreeViewEx::OverStopArea(const QPoint& pos) const
{
    const QModelIndex index = indexAt(pos);
    // Only task rows, meaning rows with children, qualify. The 32-pixel strip matches the 32×32
    // stop icon that the delegate draws flush with the right edge.
    return index.isValid() && static_cast<TaskTreeItem*>(index.internalPointer())->HasChildren()
        && pos.x() >= viewport()->width() - 32;
}

void TaskTreeViewEx::mousePressEvent(QMouseEvent* event)
{
    if (OverStopArea(event->pos()))
        qDebug() << "Click";
    // The base handler still runs, so selection and expansion behave as usual.
    QTreeView::mousePressEvent(event);
}

void TaskTreeViewEx::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking set in the constructor makes move events arrive without a button held, so the
    // cursor follows hover.
    setCursor(OverStopArea(event->pos()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QTreeView::mouseMoveEvent(event);
}
