/*
 * Table view that tracks the mouse over each row's operation cell, using the cell rectangles the
 * delegate records while painting. Mouse moves update the per-row hover state that the delegate
 * reads, set the cursor and tooltip, and repaint the cell. A press on an icon emits the edit or
 * delete signal with the row. Only the first 32 rows have rectangle and hover slots.
 */
#include "face_libmemberviewex.h"
#include <QCursor>
#include <QMouseEvent>
#include <QToolTip>

FaceLibMemberViewEx::FaceLibMemberViewEx(QWidget* parent) : TableViewEx(parent)
{
    // One empty rect per trackable row; SetOperationRect writes only into existing slots, so rows
    // past 32 are never hit-tested.
    for (int i = 0; i < kRows; ++i)
        m_rects.append(QRect());
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FaceLibMemberViewEx::SetOperationRect(const QModelIndex& index, const QRect& rect)
{
    if (index.isValid() && index.row() < m_rects.size())
        m_rects[index.row()] = rect;
}

QRect FaceLibMemberViewEx::EditIconRect(const QRect& cell)
{
    // The two icons span 51 pixels together and are 23 high; a and b are the margins that centre
    // them. A cell with right minus left 119 and bottom minus top 39 gives a = 34 and b = 8.
    const int a = (cell.right() - cell.left() - 51) / 2;
    const int b = (cell.bottom() - cell.top() - 23) / 2;
    return QRect(QPoint(cell.left() + a, cell.top() + b), QPoint(cell.left() + a + 23, cell.top() + b + 23));
}

QRect FaceLibMemberViewEx::DelIconRect(const QRect& cell)
{
    const int a = (cell.right() - cell.left() - 51) / 2;
    const int b = (cell.bottom() - cell.top() - 23) / 2;
    return QRect(QPoint(cell.right() - a - 24, cell.top() + b), QPoint(cell.right() - a - 1, cell.top() + b + 23));
}

int FaceLibMemberViewEx::HitIcon(const QRect& cell, const QPoint& pos)
{
    // A row that has not been painted still holds a null rect, so it hits nothing.
    if (cell.isNull() || !cell.isValid())
        return 0;
    const int x1 = cell.left(), y1 = cell.top(), x2 = cell.right(), y2 = cell.bottom();
    const int a = (x2 - x1 - 51) / 2;
    const int b = (y2 - y1 - 23) / 2;
    const int x = pos.x(), y = pos.y();
    // Strict comparisons keep the border pixels of each icon band out of the hit.
    if (y <= y1 + b || y >= y2 - b)
        return 0;
    if (x > x1 + a && x < x1 + a + 24)
        return 1;
    if (x > x2 - a - 24 && x < x2 - a)
        return 2;
    return 0;
}

void FaceLibMemberViewEx::mouseMoveEvent(QMouseEvent* event)
{
    QAbstractItemView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->pos());
    // Clears the previous row's hover before the new one is worked out, so at most one row shows a
    // highlighted icon.
    if (m_nHoverRow >= 0 && m_nHoverRow < kRows)
        m_hover[m_nHoverRow] = 0;
    if (!index.isValid()) {
        m_nHoverRow = -1;
        setCursor(Qt::ArrowCursor);
        return;
    }
    m_nHoverRow = index.row();
    if (index.column() != kOperationColumn) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    const int hit = index.row() < kRows ? HitIcon(m_rects.at(index.row()), event->pos()) : 0;
    if (hit != 0) {
        m_hover[index.row()] = hit;
        setCursor(Qt::PointingHandCursor);
        QToolTip::showText(QCursor::pos(), hit == 1 ? tr("Edit") : tr("Delete"), this);
    } else {
        setCursor(Qt::ArrowCursor);
        // Empty text hides any tooltip still showing.
        QToolTip::showText(QPoint(0, 0), QString(), this);
    }
    // Repaints the cell so the delegate picks up the new hover state.
    dataChanged(index, index);
}

void FaceLibMemberViewEx::mousePressEvent(QMouseEvent* event)
{
    TableViewEx::mousePressEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (m_nHoverRow >= 0 && m_nHoverRow < kRows)
        m_hover[m_nHoverRow] = 0;
    if (!index.isValid()) {
        if (selectionModel())
            selectionModel()->clearCurrentIndex();
        return;
    }
    if (index.column() != kOperationColumn || index.row() >= kRows)
        return;
    const int hit = HitIcon(m_rects.at(index.row()), event->pos());
    if (hit == 1)
        emit signalEdit(index.row());
    else if (hit == 2)
        emit signalDel(index.row());
}
