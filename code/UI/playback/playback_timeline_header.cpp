/*
 * Keeps the visible window as a centre time in seconds, a span and a tick count, and changes it
 * through zoom, drag and step. Every change ends in timeLineChanged, which the view forwards to
 * the cell delegate. When the centre crosses the current day's bounds, the date moves one day and
 * date_changed is emitted. The tip position, in pixels from the section's left edge, is shared
 * with the delegate through sigtimeTip. Painting draws local-time ticks, lock flags with their
 * remark on hover, the play marker and the tip bubble.
 */
#include "playback_timeline_header.h"
#include "CCommonUtil.h"
#include "common_def.h"
#include <QApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {
// QDateTime built from a date and time uses local time, so these are local midnight and 23:59:59.
N_TIME_T dayStart(const QDate& d)
{
    return QDateTime(d, QTime(0, 0, 0)).toSecsSinceEpoch();
}
N_TIME_T dayEnd(const QDate& d)
{
    return QDateTime(d, QTime(23, 59, 59)).toSecsSinceEpoch();
}
} // namespace

TimeLineViewHeader::TimeLineViewHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    // Parallel lists indexed by zoom step, where span / divisions is the tick interval. For
    // example, step 0 is 300/5 = 60 s and step 10 is 86400/12 = 7200 s.
    m_listDiv = {5, 10, 10, 6, 4, 8, 8, 12, 8, 10, 12};
    m_listSpan = {300, 600, 1200, 3600, 7200, 14400, 28800, 43200, 57600, 72000, 86400};
    setFixedHeight(21);
    m_bScrollBeyondDay = true;
    m_date = QDate::currentDate();
    // Starts at noon today with the full-day span, so the whole day is visible.
    m_lCenterTime = double(QDateTime(m_date, QTime(12, 0, 0)).toSecsSinceEpoch());
    m_lShowTime = m_listSpan.at(10);
    m_lDivisions = m_listDiv.at(10);
    m_nPlayPos = 0;
    m_dTipPos = -1;
    m_dTipPosOri = -1;
    setMouseTracking(true);
    connect(this, &TimeLineViewHeader::sig_setTipPosOri, this, &TimeLineViewHeader::onSetTipPosOri);
}

int TimeLineViewHeader::SectionWidth() const
{
    return count() > 0 ? sectionSize(0) : 0;
}

// Seconds to add to UTC for local time: the zone in hours times 3600, plus an hour when DST is 1.
int TimeLineViewHeader::Offset() const
{
    return CCommonUtil::GetTimeZone() * 3600 + (CCommonUtil::GetDST() == 1 ? 3600 : 0);
}

// Out-of-range steps are ignored. With the tip inside the section, the time under the tip stays
// put. For example, w = 800 and tip 600 give c = 200; zooming from 86400 to 43200 moves the centre
// by 200·43200/800 = 10800 s, and the tip time stays centre + 21600 in both cases.
void TimeLineViewHeader::SetZoomLevel(int step)
{
    if (step < 0 || step >= m_listSpan.size())
        return;
    const int w = SectionWidth();
    if (w > 0 && m_dTipPos > 0 && m_dTipPos < w) {
        const double c = m_dTipPos - w / 2.0;
        const int old = m_lShowTime;
        m_lShowTime = m_listSpan.at(step);
        m_lDivisions = m_listDiv.at(step);
        // The centre is truncated to whole seconds here, and the date is recomputed from it.
        SetCenterTime(int(m_lCenterTime + c * (old - m_lShowTime) / w));
        return;
    }
    m_lShowTime = m_listSpan.at(step);
    m_lDivisions = m_listDiv.at(step);
    ApplyWindow();
}

// Does not check for a day change, unlike the drag and step paths.
void TimeLineViewHeader::ApplyWindow()
{
    ClampToDay();
    viewport()->update();
    emit timeLineChanged(long(m_lCenterTime), long(m_lShowTime));
}

void TimeLineViewHeader::SetCenterTime(int t)
{
    m_lCenterTime = t;
    // The date follows the new centre in local time.
    m_date = QDateTime::fromSecsSinceEpoch(t).date();
    ApplyWindow();
}

void TimeLineViewHeader::SetPlayPos(int t)
{
    m_nPlayPos = t;
    viewport()->update();
}

void TimeLineViewHeader::SetTipPos(int x)
{
    m_dTipPos = x;
    emit sigtimeTip(double(x));
}

void TimeLineViewHeader::SetLockList(RECORDLOCK_LIST* list)
{
    m_pLockList = list;
}

// Window start plus the tip's share of the span. For example, w = 800, tip 200 and span 86400 give
// start + 21600.
int TimeLineViewHeader::GetTipTime() const
{
    const int w = SectionWidth();
    if (w <= 0)
        return GetStartTime();
    return int(m_lCenterTime - m_lShowTime / 2 + double(m_lShowTime) * m_dTipPos / w);
}

int TimeLineViewHeader::GetStartTime() const
{
    return int(m_lCenterTime - m_lShowTime / 2);
}

// The smallest step whose span covers seconds. For example, 4000 gives step 4 (7200); anything
// above a day gives the last step.
int TimeLineViewHeader::GetZoomLevelBySpan(int seconds) const
{
    for (int i = 0; i < m_listSpan.size(); ++i)
        if (m_listSpan.at(i) >= seconds)
            return i;
    return m_listSpan.size() - 1;
}

// Acts only when scrolling beyond the day is off. It pulls the window start back to the day start
// or, failing that, the window end to the day end.
void TimeLineViewHeader::ClampToDay()
{
    if (m_bScrollBeyondDay)
        return;
    const N_TIME_T start = dayStart(m_date);
    const N_TIME_T end = dayEnd(m_date);
    const int half = m_lShowTime / 2;
    if (double(start) > m_lCenterTime - half)
        m_lCenterTime = double(start + half);
    else if (m_lCenterTime + half > double(end))
        m_lCenterTime = double(end - half);
}

// Moves the date by at most one day per call. It always repaints and emits timeLineChanged.
void TimeLineViewHeader::CheckDay()
{
    if (m_lCenterTime < double(dayStart(m_date))) {
        m_date = m_date.addDays(-1);
        emit date_changed(m_date);
    } else if (m_lCenterTime > double(dayEnd(m_date))) {
        m_date = m_date.addDays(1);
        emit date_changed(m_date);
    }
    viewport()->update();
    emit timeLineChanged(long(m_lCenterTime), long(m_lShowTime));
}

// One tick interval per step, using integer division. For example, step 3 moves 3600/6 = 600 s.
void TimeLineViewHeader::Step(int sign)
{
    if (m_lDivisions <= 0)
        return;
    m_lCenterTime += sign * double(m_lShowTime / m_lDivisions);
    ClampToDay();
    CheckDay();
}

void TimeLineViewHeader::onClickLeft()
{
    Step(-1);
}

void TimeLineViewHeader::onClickRight()
{
    Step(1);
}

// Records the tip position last drawn, so that paintSection asks for one extra repaint per tip
// move rather than on every paint.
void TimeLineViewHeader::onSetTipPosOri()
{
    m_dTipPosOri = m_dTipPos;
}

void TimeLineViewHeader::mousePressEvent(QMouseEvent* e)
{
    QHeaderView::mousePressEvent(e);
    // The base point for the drag deltas in mouseMoveEvent.
    m_mousePoint = e->pos();
    emit click_header();
}

void TimeLineViewHeader::mouseReleaseEvent(QMouseEvent* e)
{
    QHeaderView::mouseReleaseEvent(e);
    setCursor(Qt::OpenHandCursor);
}

void TimeLineViewHeader::mouseMoveEvent(QMouseEvent* e)
{
    QHeaderView::mouseMoveEvent(e);
    const QPoint pos = e->pos();
    const int w = SectionWidth();
    if (e->buttons() & Qt::LeftButton) {
        setCursor(Qt::ClosedHandCursor);
        // No drag step until the section has a width.
        if (w > 0) {
            // Dragging right moves the centre earlier by the dragged pixels times the seconds per
            // pixel. For example, 40 px with span 3600 and w 800 gives 180 s.
            m_lCenterTime -= double(m_lShowTime) * (pos.x() - m_mousePoint.x()) / w;
            ClampToDay();
            CheckDay();
        }
    } else {
        setCursor(Qt::OpenHandCursor);
    }
    // Reset on every move, so each drag step uses only the distance since the last event.
    m_mousePoint = pos;
    m_dTipPos = pos.x();
    emit sigtimeTip(m_dTipPos);
}

void TimeLineViewHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const QColor background = g_colorPalette[29];
    painter->save();
    painter->fillRect(rect, background);
    const int w = rect.width();
    // Only section 0 gets the ruler. Other sections are just filled.
    if (logicalIndex != 0 || w <= 0 || m_lShowTime <= 0 || m_lDivisions <= 0) {
        painter->restore();
        return;
    }
    const int x0 = rect.left();
    const int top = rect.top();
    const int bottom = rect.bottom();
    const long long half = m_lShowTime / 2;
    const long long L = (long long)(m_lCenterTime) - half;
    const long long R = (long long)(m_lCenterTime) + half;
    const long long D = Offset();

    // Ticks on whole local intervals, labels just right of them.
    const long long P = w / m_lDivisions;
    // P is whole pixels per tick and S is seconds per tick. Tick k sits at local time k·S, which
    // is UTC k·S − D, and the range covers the window plus one extra tick.
    const long long S = m_lShowTime / m_lDivisions;
    if (P > 0 && S > 0) {
        // Floors toward negative infinity. For example, a = −5 and b = 3 give −2.
        const auto floorDiv = [](long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
        const long long kFirst = floorDiv(L + D, S);
        const long long kLast = floorDiv(R + D, S) + 1;
        for (long long k = kFirst; k <= kLast; ++k) {
            // Placed from the centre at the section's middle, using P/S pixels per second.
            const int x = int(x0 + w / 2 + double(k * S - D - m_lCenterTime) * P / S);
            if (x < x0 || x > x0 + w - 1)
                continue;
            painter->setPen(g_colorPalette[27]);
            painter->drawLine(x, top + 15, x, top + 1);
            painter->setPen(g_colorPalette[28]);
            painter->drawText(QRect(x + 2, top - 1, 60, 14), Qt::AlignLeft | Qt::AlignVCenter,
                              QString::fromStdString(CCommonUtil::GetLocalTimeString2(k * S - D)));
        }
    }
    painter->setPen(g_colorPalette[27]);
    painter->drawLine(rect.left(), top + 15, rect.right(), top + 15);

    // markerX maps a time to a pixel with one pixel of shift. visible needs both the time inside
    // the window and the pixel inside the section.
    const auto markerX = [&](long long t) { return int(x0 + double(w) * (t - L) / m_lShowTime + 1); };
    const auto visible = [&](long long t, int x) { return L <= t && t <= R && x0 <= x && x < x0 + w - 1; };

    QString remarks;
    QRect flagBox;
    const QPoint mouse = m_mousePoint;
    if (m_pLockList) {
        // Loaded once, on first use, and shared by every instance.
        static const QPixmap flag(QStringLiteral(":/pic/status/lock_flag.png"));
        for (const CPlaybackLockInfo& lock : *m_pLockList) {
            if (lock.startTime <= 0)
                continue;
            const int x = markerX(lock.startTime);
            if (!visible(lock.startTime, x))
                continue;
            painter->drawPixmap(QRect(x, bottom - 9, 10, 9), flag);
            // Hit test on the flag against the last mouse point. When flags overlap, the last one
            // in the list wins.
            if (mouse.x() >= x + 2 && mouse.x() <= x + 11 && mouse.y() >= bottom - 7 && mouse.y() <= bottom + 1) {
                remarks = QString::fromStdString(lock.remarks);
                flagBox = QRect(QPoint(x, bottom - 9), QPoint(x + 9, bottom - 1));
            }
        }
    }
    // 0 or less means no play position, so no marker.
    if (m_nPlayPos > 0) {
        const int x = markerX(m_nPlayPos);
        if (visible(m_nPlayPos, x)) {
            static const QPixmap marker(QStringLiteral(":/pic/timeline/timepoint.png"));
            painter->drawPixmap(QRect(x - 4, bottom - 4, 8, 4), marker);
        }
    }
    // A hovered lock's remark replaces the time tip.
    if (!flagBox.isNull()) {
        const int textWidth = QFontMetrics(QApplication::font()).horizontalAdvance(remarks);
        const QRect box(QPoint(flagBox.right() + 6, top - 3), QPoint(flagBox.right() + 6 + textWidth + 4, top + 17));
        painter->fillRect(box, g_colorPalette[32]);
        painter->setPen(g_colorPalette[31]);
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter, remarks);
    } else if (m_dTipPos > 0 && m_dTipPos < w) {
        static const QPixmap tip(QStringLiteral(":/pic/timeline/timetip.png"));
        // A 100-pixel box centred on the tip.
        const QRect box(int(x0 + m_dTipPos - 50), top - 3, 100, 23);
        painter->drawPixmap(box, tip);
        painter->setPen(g_colorPalette[31]);
        painter->drawText(box, Qt::AlignCenter, QString::fromStdString(CCommonUtil::GetLocalTimeString4(GetTipTime())));
        // paintSection is const, hence the cast. sig_setTipPosOri, connected directly in the
        // constructor, makes the positions equal, so the following paint does not emit again.
        if (m_dTipPosOri != m_dTipPos) {
            auto* self = const_cast<TimeLineViewHeader*>(this);
            emit self->sig_setTipPosOri();
            emit self->sig_repaint();
        }
    }
    painter->restore();
}
