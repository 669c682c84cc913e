/*
 * Extends QDateTimeEdit with a CustomCalendar pop-up that it owns. A mouse press either closes the
 * open pop-up or seeds it with the field's value and places it above or below the field. The
 * calendar's calendar_clicked and selected_datetime signals write the chosen date or date-time
 * back into the field. The editable range is fixed to 2001-01-01 00:00:00 through 2036-12-31
 * 23:59:59.
 */
#include "custom_datetimeedit.h"
#include "common_typed_time_filter.h"
#include "custom_calendar.h"
#include <QMouseEvent>

CustomDateTimeEdit::CustomDateTimeEdit(QWidget* parent)
    : QDateTimeEdit(parent)
{
    m_pCalendar = new CustomCalendar(nullptr);
    // Re-parented with Qt::Popup so it opens as its own frameless pop-up window while still being
    // a child the edit deletes.
    m_pCalendar->setParent(this, Qt::Popup | Qt::FramelessWindowHint);
    m_pCalendar->setFixedSize(285, 240);
    m_bPopupAbove = true;
    m_nCalendarMode = 0;
    connect(m_pCalendar, &CustomCalendar::calendar_clicked, this, &CustomDateTimeEdit::OnEditDateChanged);
    connect(m_pCalendar, &CustomCalendar::selected_datetime, this, &CustomDateTimeEdit::OnSelectedDateTime);
    setMaximumDateTime(QDateTime(QDate(2036, 12, 31), QTime(23, 59, 59)));
    setMinimumDateTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0, 0)));
    TypedTimeFilter::Install(this);
}

void CustomDateTimeEdit::SetCalendarMode(int mode)
{
    m_nCalendarMode = mode;
    m_pCalendar->SetMode(mode);
}

void CustomDateTimeEdit::SetTimeFormat(int format)
{
    m_pCalendar->SetTimeFormat(format);
}

void CustomDateTimeEdit::SetPopupAbove(bool above)
{
    m_bPopupAbove = above;
}

void CustomDateTimeEdit::OnEditDateChanged(QDate date)
{
    setDate(date);
}

void CustomDateTimeEdit::OnSelectedDateTime(QDateTime dt)
{
    setDateTime(dt);
}

void CustomDateTimeEdit::mousePressEvent(QMouseEvent*)
{
    // The mode is re-applied on every press, so a SetCalendarMode call takes effect on the next
    // opening.
    m_pCalendar->SetMode(m_nCalendarMode);
    // The base handler is never called, so a press does not move the cursor or step a section; it
    // only opens or closes the pop-up.
    if (m_pCalendar->isVisible()) {
        m_pCalendar->hide();
        return;
    }
    QDateTime dt = dateTime();
    // A copy is passed, so whatever SetValidDateTime writes does not change the field's own value.
    m_pCalendar->SetValidDateTime(dt);
    const QPoint g = mapToGlobal(QPoint(0, 0));
    // Example: field at global y 500, height 30, calendar height 240: placing it above gives y
    // 260, below gives y 530.
    const int y = m_bPopupAbove ? g.y() - m_pCalendar->height() : g.y() + height();
    m_pCalendar->move(g.x(), y);
    m_pCalendar->show();
    m_pCalendar->raise();
}
