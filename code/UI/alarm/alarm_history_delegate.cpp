/*
 * Paints the level and preview columns of the alarm history table on top of what NoFocusDelegate
 * draws, reading each alarm from the shared record list by row. The level shows as text ending 11
 * px left of the cell centre beside a 12 px rounded square in the level colour. The preview cell
 * writes its rectangle into the view's list of preview rectangles and picks one of three icons.
 */
#include "alarm_history_delegate.h"
#include "alarm_history_modelex.h"
#include "alarm_history_viewex.h"
#include "alarmrecord_form.h"
#include <QPainter>
#include <QPixmap>

AlarmHistoryDelegate::AlarmHistoryDelegate(int rowHeight, AlarmRecordHistoryViewEx* view, QList<CAlarmBean>* records,
                                           QObject* parent)
    : NoFocusDelegate(parent, rowHeight)
    , m_pView(view)
    , m_pRecords(records)
{
}

void AlarmHistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    NoFocusDelegate::paint(painter, option, index);
    if (!m_pRecords || index.row() < 0 || index.row() >= m_pRecords->size())
        return;
    const QRect& cell = option.rect;
    const int x1 = cell.left();
    const int x2 = cell.right();
    const int y1 = cell.top();
    const int y2 = cell.bottom();
    if (index.column() == ALarmHistoryModelEx::ColLevel) {
        const int level = m_pRecords->at(index.row()).level;
        const QString text = AlarmRecordForm::GetAlarmLevelText(level);
        const int w = AlarmRecordForm::GetTextWidth(painter, text);
        const QPen pen = painter->pen();
        const QVariant fg = index.data(Qt::ForegroundRole);
        if (fg.canConvert<QColor>())
            painter->setPen(fg.value<QColor>());
        // Same layout as a two-line sum: for a cell from y 0 to 29 the square's top is (29 - 11) /
        // 2 = 9 and the baseline is 20.
        painter->drawText(QPoint((x1 + x2) / 2 - 11 - w, y1 + (y2 - y1 - 11) / 2 + 11), text);
        painter->setPen(QColor(255, 255, 255));
        painter->setBrush(AlarmRecordForm::GetAlarmLevelColor(level));
        painter->drawRoundedRect(QRect((x1 + x2) / 2 - 6, y1 + (y2 - y1 - 11) / 2, 12, 12), 2, 2);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(pen);
    } else if (index.column() == ALarmHistoryModelEx::ColPreview && m_pView) {
        QList<QRect>& rects = m_pView->PreviewRects();
        // Every stored rectangle is cleared and only this row's is set, so the list keeps just the
        // last painted preview cell; a row past the list's end leaves all of them empty.
        for (QRect& r : rects)
            r = QRect();
        if (index.row() < rects.size())
            rects[index.row()] = cell;
        QString icon;
        // UserRole true wins over the preview row, so a record with it set shows the no-picture
        // icon even when it is the preview row.
        if (index.data(Qt::UserRole).toBool())
            icon = QStringLiteral(":/pic/button/nopicture.png");
        else if (index.row() == m_pView->PreviewRow())
            icon = QStringLiteral(":/pic/button/picture_active.png");
        else
            icon = QStringLiteral(":/pic/button/picture_normal.png");
        // Icon at the left edge, centred for a 15 px tall image: y 0 to 29 gives y 7.
        painter->drawPixmap(QPoint(x1, y1 + (y2 - y1 - 15) / 2), QPixmap(icon));
    }
}
