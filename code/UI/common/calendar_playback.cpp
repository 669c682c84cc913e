/*
 * Strips QCalendarWidget down to a bare day grid with no headers or navigation buttons, and paints
 * each cell itself. Each cell gets a background fill and an inner fill coloured by that day's
 * recording state when the date falls in m_result's month. The selected date gets a frame and
 * today's number is bold. SetMonthResult stores a month and repaints the cells, and
 * ClearMonthResult stores an empty result. minimumSizeHint narrows the width to what seven day
 * cells need.
 */
#include "calendar_playback.h"
#include "common_def.h"
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QTableView>

CalendarPlayback::CalendarPlayback(QWidget* parent)
    : QCalendarWidget(parent)
{
    setMinimumDate(QDate(2001, 1, 1));
    setMaximumDate(QDate(2036, 12, 31));
    setHorizontalHeaderFormat(QCalendarWidget::NoHorizontalHeader);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    for (const char* name : {"qt_calendar_prevmonth", "qt_calendar_nextmonth", "qt_calendar_monthbutton",
                             "qt_calendar_yearbutton"}) {
        // Looks up the internal navigation buttons by name; any that are not found are skipped.
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name)))
            w->hide();
    }
    // The day columns share the width they are given: the header's default least section
    // width (from the style and font) would make seven columns wider than a narrow panel.
    if (auto* days = findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview")))
        days->horizontalHeader()->setMinimumSectionSize(1);
}

QSize CalendarPlayback::minimumSizeHint() const
{
    const QSize full = QCalendarWidget::minimumSizeHint();
    // For example, a focus-frame margin of 2 gives (2+1)*2 = 6; if the widest day number is 14
    // pixels, a cell is 20 and the grid is 140 plus the contents margins.
    const int margin = (style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) * 2;
    const QFontMetrics fm(font());
    int cell = 0;
    for (int day = 1; day <= 31; ++day)
        cell = qMax(cell, fm.boundingRect(QString::number(day)).width() + margin);
    const QMargins m = contentsMargins();
    // qMin keeps the hint from exceeding the base widget's width; the height stays unchanged.
    return QSize(qMin(full.width(), 7 * cell + m.left() + m.right()), full.height());
}

void CalendarPlayback::SetMonthResult(const CRecMonthResult& result)
{
    m_result = result;
    updateCells();
}

void CalendarPlayback::ClearMonthResult()
{
    SetMonthResult(CRecMonthResult());
}

void CalendarPlayback::paintCell(QPainter* painter, const QRect& rect, const QDate& date) const
{
    painter->save();
    painter->fillRect(rect, g_colorPalette[12]);

    QColor mark = g_colorPalette[12];
    if (date.year() == m_result.year && date.month() == m_result.month) {
        // dayStatus is indexed by the day of the month. State 1 takes palette entry 13, state 2
        // takes entry 14, and any other value keeps the background colour.
        const int state = m_result.dayStatus[date.day()];
        if (state == 1)
            mark = g_colorPalette[13];
        else if (state == 2)
            mark = g_colorPalette[14];
    }
    // The one-pixel inset leaves a background border around the mark.
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    painter->fillRect(inner, mark);

    if (date == selectedDate()) {
        painter->setPen(QPen(g_colorPalette[11], 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(inner);
    }

    // Days of neighbouring months drawn in the grid get the dimmer text colour.
    painter->setPen(date.month() == monthShown() ? g_colorPalette[10] : g_colorPalette[9]);
    QFont font;
    // Weight 75 makes today bold; every other day uses 50.
    font.setWeight(date == QDate::currentDate() ? 75 : 50);
    painter->setFont(font);
    painter->drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, QString::number(date.day()));
    painter->restore();
}
