/*
 * Declares the ruler header: the window state the view reads through getters, the zoom and
 * position setters, and the signals that carry window, date and tip changes out. Times are seconds
 * since the epoch and positions are pixels from the section's left edge.
 */
#pragma once
// Ruler of the recording time line: zoom steps from five minutes to a day, drag, steps,
// play marker, lock flags and the time tip.
#include <QDate>
#include <QHeaderView>
#include <QList>
#include <QPoint>
#include "video_defs.h"
#include <QPainter>

class TimeLineViewHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit TimeLineViewHeader(QWidget* parent = nullptr);

    void SetZoomLevel(int step);
    void SetCenterTime(int t);
    void SetPlayPos(int t);
    void SetTipPos(int x);
    void SetLockList(RECORDLOCK_LIST* list);
    int GetTipTime() const;
    int GetStartTime() const;
    int GetZoomLevelBySpan(int seconds) const;

    // The centre is kept as a double so that drag steps smaller than a second add up.
    double CenterTime() const { return m_lCenterTime; }
    int ShowTime() const { return m_lShowTime; }
    qint64 Divisions() const { return m_lDivisions; }
    int PlayPos() const { return m_nPlayPos; }
    double TipPos() const { return m_dTipPos; }
    QDate Date() const { return m_date; }
    // True, the default, lets the window cross midnight, with CheckDay moving the date. False
    // clamps the window to the day.
    bool ScrollBeyondDay() const { return m_bScrollBeyondDay; }
    void SetScrollBeyondDay(bool on) { m_bScrollBeyondDay = on; }
    // Width of the one section (0 before layout).
    int SectionWidth() const;

signals:
    // Centre and span in seconds, emitted after every window change.
    void timeLineChanged(long, long);
    void date_changed(QDate);
    // Tip pixel position, or -1 when the pointer leaves the view.
    void sigtimeTip(double);
    void sig_repaint();
    void sig_setTipPosOri();
    void click_header();

public slots:
    void onClickLeft();
    void onClickRight();
    void onSetTipPosOri();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int Offset() const;
    void ClampToDay();
    void CheckDay();
    void Step(int sign);
    void ApplyWindow();

    QPoint m_mousePoint;
    // Parallel to m_listSpan: tick counts for each zoom step.
    QList<int> m_listDiv;
    double m_lCenterTime = 0;
    int m_lShowTime = 86400;
    qint64 m_lDivisions = 12;
    double m_dTipPos = -1;
    // The tip position last drawn, compared with m_dTipPos in paintSection.
    mutable double m_dTipPosOri = -1;
    // Play time in seconds since the epoch. 0 hides the marker.
    int m_nPlayPos = 0;
    // Not owned. Read in paintSection for the flags.
    RECORDLOCK_LIST* m_pLockList = nullptr;
    QList<int> m_listSpan;
    QDate m_date;
    bool m_bScrollBeyondDay = true;
};
