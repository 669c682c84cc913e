/*
 * A table whose horizontal header is the time ruler and whose cells are painted by the time-line
 * delegate. The constructor wires the header to the rest: window changes go to the delegate and a
 * repaint, date changes are passed on, tip moves go to the delegate's tip line, and header clicks
 * start a lock lookup. Inside the cells, presses emit playRecordView with the time under the tip
 * and the row's source, and moves drive the tip. The wheel emits only its direction, and leaving
 * the view hides the tip. The Set functions hand the owner's pointers to the delegate or the
 * header.
 */
#include "playback_timeline_view.h"
#include "common_log.h"
#include "playback_timeline_delegate.h"
#include "playback_timeline_header.h"
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

TimelineView::TimelineView(QWidget* parent) : QTableView(parent)
{
    verticalHeader()->setDefaultSectionSize(26);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_pHeader = new TimeLineViewHeader(this);
    setHorizontalHeader(m_pHeader);
    m_pHeader->setHighlightSections(false);
    m_pHeader->show();

    pDelegate = new PlayBackTimelineDelegate(this);
    setItemDelegate(pDelegate);
    // The header emits timeLineChanged only on a change, so the delegate is given the initial
    // window here.
    pDelegate->SetTimeLine(long(m_pHeader->CenterTime()), long(m_pHeader->ShowTime()));

    connect(m_pHeader, &TimeLineViewHeader::timeLineChanged, this, &TimelineView::onTimeLineChanged);
    connect(m_pHeader, &TimeLineViewHeader::date_changed, this, &TimelineView::date_changed);
    connect(m_pHeader, &TimeLineViewHeader::sigtimeTip, pDelegate, &PlayBackTimelineDelegate::GettimeTipPos);
    connect(m_pHeader, &TimeLineViewHeader::click_header, this, &TimelineView::OnHeaderClicked);
}

void TimelineView::SetRecordData(QMap<RECORD_SRC_E, RECORD_LIST>* pRec, CHN_ID* pChn, N_TIME_T* pPlayTime,
                                 N_TIME_T* pClipBegin)
{
    if (!pDelegate) {
        QV_LOG(4, "pDelegate is null");
        return;
    }
    pDelegate->SetData(pRec, pChn, pPlayTime, pClipBegin);
    viewport()->update();
}

void TimelineView::SetLockRange(N_TIME_T* pBegin, N_TIME_T* pEnd)
{
    pDelegate->SetShowLock(pBegin, pEnd);
}

void TimelineView::SetPlaySrc(const int* pSource)
{
    pDelegate->SetPlaySource(pSource);
}

void TimelineView::SetRecordType(int type)
{
    pDelegate->SetRecordType(type);
}

void TimelineView::SetTagList(RECORDTAG_LIST* pTags)
{
    pDelegate->SetTagList(pTags);
}

void TimelineView::SetLockList(RECORDLOCK_LIST* pLocks)
{
    m_pHeader->SetLockList(pLocks);
    // The lock list goes to the header for its flags and is kept here for the click lookup.
    pLockList = pLocks;
}

// Any row other than 1 and 2 maps to the centre source here. The delegate's version instead
// returns 0 for unknown rows.
RECORD_SRC_E TimelineView::RowToSource(int row)
{
    switch (row) {
    case 1: return RECORD_SRC_DEVICE;
    case 2: return RECORD_SRC_BACKUP;
    default: return RECORD_SRC_CENTER;
    }
}

void TimelineView::onTimeLineChanged(long lCenterTime, long lShowTime)
{
    pDelegate->SetTimeLine(lCenterTime, lShowTime);
    viewport()->update();
}

// Uses the tip time set by the last move over the header, and emits the first lock whose start
// lies within a fifth of a tick of it. For example, span 3600 with 6 divisions gives ±120 s. With
// no match it emits null.
void TimelineView::OnHeaderClicked()
{
    const int t = m_pHeader->GetTipTime();
    if (!pLockList) {
        QV_LOG(4, "pLockList is null");
        return;
    }
    const qint64 divisions = m_pHeader->Divisions();
    const long long reach = divisions > 0 ? (m_pHeader->ShowTime() / divisions) / 5 : 0;
    for (CPlaybackLockInfo& lock : *pLockList) {
        if (lock.startTime - reach <= t && t <= lock.startTime + reach) {
            emit show_lock(&lock);
            return;
        }
    }
    emit show_lock(nullptr);
}

void TimelineView::mousePressEvent(QMouseEvent* e)
{
    QTableView::mousePressEvent(e);
    if (!pDelegate) {
        QV_LOG(4, "pDelegate is null");
        return;
    }
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton)
        return;
    const QModelIndex index = indexAt(e->pos());
    // A press outside every cell clears the current index.
    if (!index.isValid()) {
        if (selectionModel())
            selectionModel()->clearCurrentIndex();
        return;
    }
    viewport()->update();
    // The tip follows every move; a press without a move before it takes its own place.
    if (m_pHeader->SectionWidth() > 0 && int(m_pHeader->TipPos()) != e->pos().x())
        m_pHeader->SetTipPos(e->pos().x());
    // Only column 0 starts playback, at the tip's time and the row's source.
    if (index.column() == 0)
        emit playRecordView(N_TIME_T(m_pHeader->GetTipTime()), RowToSource(index.row()));
}

void TimelineView::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    if ((e->button() == Qt::LeftButton || e->button() == Qt::RightButton) && !indexAt(e->pos()).isValid()
        && selectionModel())
        selectionModel()->clearCurrentIndex();
}

void TimelineView::mouseMoveEvent(QMouseEvent* e)
{
    const QModelIndex index = indexAt(e->pos());
    // Moves outside every cell also skip the base handler.
    if (!index.isValid()) {
        if (selectionModel())
            selectionModel()->clearCurrentIndex();
        return;
    }
    if (index.column() == 0) {
        m_pHeader->SetTipPos(e->pos().x());
        m_pHeader->viewport()->update();
    }
    viewport()->update();
    QTableView::mouseMoveEvent(e);
}

void TimelineView::wheelEvent(QWheelEvent* e)
{
    // true for a forward wheel turn (positive y). Zooming is left to the receiver.
    emit time_line_change(e->angleDelta().y() > 0);
    e->accept();
    viewport()->update();
}

void TimelineView::leaveEvent(QEvent* e)
{
    // -1 hides the tip in the header and, through sigtimeTip, in the delegate.
    m_pHeader->SetTipPos(-1);
    viewport()->update();
    QTableView::leaveEvent(e);
}
