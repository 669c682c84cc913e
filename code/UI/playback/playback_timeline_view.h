/*
 * Declares the table view that draws the recording time line under its ruler header. The setters
 * take pointers rather than values; the form passes pointers to its own members, such as its tags,
 * locks, lock range and play source.
 */
#pragma once
// Table of the time line: one row per record source under the ruler; clicks become play
// requests, the wheel zooms, a ruler click picks a lock.
#include <QDate>
#include <QTableView>
#include "video_defs.h"

class PlayBackTimelineDelegate;
class TimeLineViewHeader;

class TimelineView : public QTableView
{
    Q_OBJECT
public:
    explicit TimelineView(QWidget* parent = nullptr);

    void SetRecordData(QMap<RECORD_SRC_E, RECORD_LIST>* pRec, CHN_ID* pChn, N_TIME_T* pPlayTime, N_TIME_T* pClipBegin);
    void SetLockRange(N_TIME_T* pBegin, N_TIME_T* pEnd);
    void SetPlaySrc(const int* pSource);
    void SetRecordType(int type);
    void SetTagList(RECORDTAG_LIST* pTags);
    void SetLockList(RECORDLOCK_LIST* pLocks);
    // Rows 0, 1 and 2 line up with the form's center, device and backup labels, which
    // SetSrcVisible shows and hides by the same index.
    static RECORD_SRC_E RowToSource(int row);

    PlayBackTimelineDelegate* Delegate() const { return pDelegate; }
    TimeLineViewHeader* Ruler() const { return m_pHeader; }

signals:
    void playRecordView(N_TIME_T, RECORD_SRC_E);
    // The form answers true by raising its zoom slider one step and false by lowering it one step.
    void time_line_change(bool);
    void date_changed(QDate);
    // The form re-emits this unchanged as its own show_lock.
    void show_lock(CPlaybackLockInfo*);

public slots:
    void onTimeLineChanged(long lCenterTime, long lShowTime);
    void OnHeaderClicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    PlayBackTimelineDelegate* pDelegate = nullptr;
    TimeLineViewHeader* m_pHeader = nullptr;
    // Not owned; points at the list given to SetLockList, which is the form's m_listLock.
    RECORDLOCK_LIST* pLockList = nullptr;
};
