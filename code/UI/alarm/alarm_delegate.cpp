/*
 * Paints cells of the latest-alarm table: the default item first, with no focus frame and with
 * selected text kept in the cell's own foreground colour, then a dark line under the cell, then
 * extra content for the level and preview columns read from the shared alarm list. The preview
 * cell also passes its rectangle to the view, and the view's preview row picks the highlighted
 * icon.
 */
#include "alarm_delegate.h"
#include "alarm_record_modelex.h"
#include "alarm_record_viewex.h"
#include "alarmrecord_form.h"
#include <QPainter>
#include <QPixmap>

AlarmDelegate::AlarmDelegate(AlarmRecordViewEx* view, QList<CAlarmBean>* alarms, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_pView(view)
    , m_pAlarms(alarms)
{
}

void AlarmDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    opt.state &= ~QStyle::State_HasFocus;
    const QVariant fg = index.data(Qt::ForegroundRole);
    // Using the model's foreground as HighlightedText keeps the text colour when the row is
    // selected.
    if (fg.canConvert<QColor>())
        opt.palette.setBrush(QPalette::All, QPalette::HighlightedText, QBrush(fg.value<QColor>()));
    QStyledItemDelegate::paint(painter, opt, index);

    // The line is drawn before the range check, so every cell gets it.
    const QRect& cell = option.rect;
    const QPen pen = painter->pen();
    painter->setPen(QColor(38, 48, 64));
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    painter->setPen(pen);

    if (!m_pAlarms || index.row() < 0 || index.row() >= m_pAlarms->size())
        return;
    const int x1 = cell.left();
    const int x2 = cell.right();
    const int y1 = cell.top();
    const int y2 = cell.bottom();
    if (index.column() == ALarmRecordModelEx::ColLevel) {
        const int level = m_pAlarms->at(index.row()).level;
        const QString text = AlarmRecordForm::GetAlarmLevelText(level);
        const int w = AlarmRecordForm::GetTextWidth(painter, text);
        const int cx = (x1 + x2) / 2;
        // Example: a cell from y 100 to 129 gives m = 100 + (29 - 11) / 2 = 109, so the square
        // spans 109 to 121 and the text baseline is 120. The text ends 11 px left of the centre
        // and the square starts 6 px left of it.
        const int m = y1 + (y2 - y1 - 11) / 2;
        if (fg.canConvert<QColor>())
            painter->setPen(fg.value<QColor>());
        painter->drawText(QPoint(cx - w - 11, m + 11), text);
        // White pen outlines the square; brush and pen are restored so the next cell starts clean.
        painter->setPen(QColor(255, 255, 255));
        painter->setBrush(AlarmRecordForm::GetAlarmLevelColor(level));
        painter->drawRoundedRect(QRect(cx - 6, m, 12, 12), 2, 2);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(pen);
    } else if (index.column() == ALarmRecordModelEx::ColPreview && m_pView) {
        // The view is handed the rectangle and index each time this cell is painted.
        m_pView->SetPreviewRect(cell, index);
        const QString icon = index.row() == m_pView->PreviewRow()
            ? QStringLiteral(":/pic/minibtn/play_recording_hl.png")
            : QStringLiteral(":/pic/minibtn/play_recording.png");
        // Icon sits 26 px in, centred for a 15 px tall image.
        painter->drawPixmap(QPoint(x1 + 26, y1 + (y2 - y1 - 15) / 2), QPixmap(icon));
    }
}
