#pragma once
// Month grid of the calendar pop-up; colours the days of one month by their recording state.
#include <QCalendarWidget>
#include "svc_rec_video.h"
#include <QCalendarWidget>
#include <QDate>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QWidget>

class CalendarPlayback : public QCalendarWidget
{
    Q_OBJECT
public:
    explicit CalendarPlayback(QWidget* parent = nullptr);

    void SetMonthResult(const CRecMonthResult& result);
    void ClearMonthResult();

    // The navigation bar's buttons are hidden: the day grid alone decides the width.
    QSize minimumSizeHint() const override;

protected:
    void paintCell(QPainter* painter, const QRect& rect, const QDate& date) const override;

private:
    CRecMonthResult m_result;
};
