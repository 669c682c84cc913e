/*
 * Adds preview-icon tracking to the history table view. The icon rectangles are filled in by row
 * through PreviewRects. Mouse moves set a hand cursor over an icon and record the hovered row, and
 * a press on an icon emits getAlarmInfoSignal with that row.
 */
#include "alarm_history_viewex.h"
#include <QMouseEvent>

AlarmRecordHistoryViewEx::AlarmRecordHistoryViewEx(QWidget* parent)
    : TableViewEx(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    // The list starts with 200 empty rectangles so each row can be assigned by index. Rows at 200
    // or beyond never count as icons.
    for (int i = 0; i < kTrackedRows; ++i)
        m_previewRects.append(QRect());
}

bool AlarmRecordHistoryViewEx::OnPreviewIcon(const QModelIndex& index, const QPoint& pos) const
{
    if (!index.isValid() || index.column() != kPreviewColumn || index.row() >= m_previewRects.size())
        return false;
    const QRect& r = m_previewRects.at(index.row());
    // The hit area is 16 pixels wide from the left edge, and the edges themselves do not count.
    // With left at 100, x values from 101 to 115 hit.
    return r.left() < pos.x() && pos.x() < r.left() + 16 && r.top() < pos.y() && pos.y() < r.bottom();
}

void AlarmRecordHistoryViewEx::mouseMoveEvent(QMouseEvent* event)
{
    TableViewEx::mouseMoveEvent(event);
    // The row is reset on every move, so it stays -1 unless the pointer is over an icon.
    m_previewRow = -1;
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    if (index.column() != kPreviewColumn) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    if (OnPreviewIcon(index, event->pos())) {
        m_previewRow = index.row();
        setCursor(Qt::PointingHandCursor);
    } else {
        setCursor(Qt::ArrowCursor);
    }
    update(index);
}

void AlarmRecordHistoryViewEx::mousePressEvent(QMouseEvent* event)
{
    TableViewEx::mousePressEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (OnPreviewIcon(index, event->pos()))
        emit getAlarmInfoSignal(index.row());
}
