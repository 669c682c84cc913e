/*
 * Tracks, for the first 300 rows only, the rectangle where a row's Preview cell was last painted,
 * and treats a 16-pixel-wide strip inside it as the preview icon. Presses on that strip emit
 * openPreviewSig. Moves over it set a pointing cursor and record the row for PreviewRow. A left
 * double-click emits hiddenAlarmList and hiding emits hideViewSig, each alongside the base
 * handling.
 */
#include "alarm_record_viewex.h"
#include <QMouseEvent>

AlarmRecordViewEx::AlarmRecordViewEx(QWidget* parent)
    : TableViewEx(parent)
{
    setMouseTracking(true);
    // The list is filled once with null rectangles, so indexing by any row below kTrackedRows
    // stays in range without growing it.
    for (int i = 0; i < kTrackedRows; ++i)
        m_previewRects.append(QRect());
}

void AlarmRecordViewEx::SetPreviewRect(const QRect& rect, const QModelIndex& index)
{
    // Only one row holds a rectangle at a time. A press on any other row meets a null rectangle
    // and is not treated as an icon hit.
    ClearPreviewRects();
    if (index.isValid() && index.row() < kTrackedRows)
        m_previewRects[index.row()] = rect;
}

void AlarmRecordViewEx::ClearPreviewRects()
{
    for (QRect& r : m_previewRects)
        r = QRect();
}

bool AlarmRecordViewEx::OnPreviewIcon(const QModelIndex& index, const QPoint& pos) const
{
    if (!index.isValid() || index.column() != kPreviewColumn || index.row() >= m_previewRects.size())
        return false;
    const QRect& r = m_previewRects.at(index.row());
    // Both bounds are strict. For a cell with left 100 and top 40, only x from 127 to 141 with y
    // above 40 and below the bottom hits.
    return !r.isNull() && r.left() + 26 < pos.x() && pos.x() < r.left() + 42 && r.top() < pos.y()
        && pos.y() < r.bottom();
}

void AlarmRecordViewEx::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first, so selection changes before openPreviewSig is emitted.
    TableViewEx::mousePressEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        // A press on empty space drops the current index, so no row stays current.
        if (selectionModel())
            selectionModel()->clearCurrentIndex();
        return;
    }
    if (OnPreviewIcon(index, event->pos()))
        emit openPreviewSig(index.row());
}

void AlarmRecordViewEx::mouseMoveEvent(QMouseEvent* event)
{
    TableViewEx::mouseMoveEvent(event);
    // Reset on every move, so PreviewRow reads -1 as soon as the pointer leaves the icon.
    m_nPreviewRow = -1;
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid() || index.column() != kPreviewColumn) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    if (OnPreviewIcon(index, event->pos())) {
        m_nPreviewRow = index.row();
        setCursor(Qt::PointingHandCursor);
    } else {
        setCursor(Qt::ArrowCursor);
    }
    // Repaints only this cell so its painting can follow the new PreviewRow.
    update(index);
}

void AlarmRecordViewEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit hiddenAlarmList();
    TableViewEx::mouseDoubleClickEvent(event);
}

void AlarmRecordViewEx::hideEvent(QHideEvent* event)
{
    emit hideViewSig();
    TableViewEx::hideEvent(event);
}
