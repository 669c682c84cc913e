/*
 * Declares the date-time field whose setters pass mode and time format to its CustomCalendar
 * pop-up, and whose slots take the pop-up's chosen value.
 */
#pragma once
// Date-and-time field (2001 to 2036) that opens the calendar pop-up when clicked.
#include <QDateTimeEdit>
#include <QDate>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QWidget>

class CustomCalendar;

class CustomDateTimeEdit : public QDateTimeEdit
{
    Q_OBJECT
public:
    explicit CustomDateTimeEdit(QWidget* parent = nullptr);

    void SetCalendarMode(int mode);
    void SetTimeFormat(int format);
    void SetPopupAbove(bool above);

public slots:
    void OnEditDateChanged(QDate date);
    void OnSelectedDateTime(QDateTime dt);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    CustomCalendar* m_pCalendar = nullptr;
    // By default the pop-up opens above the field.
    bool m_bPopupAbove = true;
    int m_nCalendarMode = 0;
};
