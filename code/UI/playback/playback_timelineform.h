/*
 * Declares the time-line form. Several members are passed by address to the table view and the
 * record model at construction and must keep their place for the form's lifetime. Sync mode is
 * switched with SetSyncMode and then driven by SetSyncSpeed, SetSyncTime, SetSyncPause and play
 * clicks.
 */
#pragma once
// The recording time line as one widget: title with the channel name and zoom, three
// record-source rows under the ruler, date button with calendar, legend; follows the play
// position and, in synchronised mode, advances a shared play time.
#include <QDate>
#include <QPair>
#include <QWidget>
#include "video_defs.h"

class CustomCalendar;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class RecordResultModel;
class TimeLineViewHeader;
class TimelineView;

class PlayBackTimelineForm : public QWidget
{
    Q_OBJECT
public:
    explicit PlayBackTimelineForm(QWidget* parent = nullptr);
    ~PlayBackTimelineForm() override;

    void Reset();
    // Records are taken by non-const reference but copied into m_mapRecord. The caller's map is
    // not changed.
    void SetRecordData(CHN_ID chn, QDate date, QMap<RECORD_SRC_E, RECORD_LIST>& records, int recordType,
                       N_TIME_T clipBegin);
    void SetTagData(CHN_ID chn, QDate date, const RECORDTAG_LIST& tags);
    void SetLockData(CHN_ID chn, QDate date, const RECORDLOCK_LIST& locks);
    void ClearData();
    void SetSrcVisible(bool center, bool device, bool backup);
    void SetCurPlaySrc(int source);
    void SetPlayPos(N_TIME_T t);
    // Reads the ruler's marker position, which is 0 when no marker is set.
    void GetPlayPos(int& out) const;
    void SetDate(QDate date);
    void SetPlayType(int type);
    void SetScrollBeyondDay(bool on);
    void SetPanelVisible(bool visible);
    void SetTitleVisible(bool visible);
    void SetSearchBtnVisible(bool visible);
    void SetSyncMode(bool on);
    void SetSyncSpeed(int speed);
    void SetSyncTime(N_TIME_T t);
    void SetSyncPause(bool paused);
    N_TIME_T GetStartTime() const;
    N_TIME_T GetCenterTime() const;
    // The play marker's time when there is one, else the ruler's left edge.
    N_TIME_T GetMarkerTime() const;
    CustomCalendar* Calendar() const { return m_pCalendar; }
    TimelineView* Table() const { return tableView; }
    TimeLineViewHeader* Ruler() const;
    const RECORDLOCK_LIST& LockList() const { return m_listLock; }
    const RECORDTAG_LIST& TagList() const { return m_listTag; }
    bool SyncMode() const { return m_bSyncMode; }

    // Written by the playback page.
    int m_nCurPlaySrc = 0;
    int m_nSyncPlaySrc = 0;
    // Read by the record model through a pointer. Set by SetRecordData and reset to -1 by Reset.
    N_TIME_T m_nClipBegin = -1;
    // (-1, -1) shows no range; start > 0 with end <= 0 means a lock is being marked; both set
    // shows that range. The table view reads both halves through pointers.
    QPair<N_TIME_T, N_TIME_T> m_oShowLock{-1, -1};

signals:
    void playRecord(N_TIME_T, RECORD_SRC_E);
    void playSyncRecord(N_TIME_T, RECORD_SRC_E);
    // Emitted on every timer tick outside sync mode, so the owner can answer with SetPlayPos.
    void get_play_time();
    // Source, current shared time, and the time covered by the last five ticks.
    void sync_play_time(RECORD_SRC_E, N_TIME_T, N_TIME_T);
    // date_changed leaves the form. dateChanged is looped back to OnEditDateChanged inside it.
    void date_changed(QDate);
    void dateChanged(QDate);
    void sig_strChnName(QString);
    void click_search();
    void pop_calendar_daliyrec(QDate);
    void show_lock(CPlaybackLockInfo*);

public slots:
    void OnPlayRecord(N_TIME_T t, RECORD_SRC_E source);
    void OnHeaderDateChanged(QDate date);
    void OnEditDateChanged(QDate date);
    void OnCalendarPageChanged(int year, int month);
    void OnSetChnName(QString name);
    void OnRepaint();
    void on_btndateEdit_clicked();
    void OnShowLock(CPlaybackLockInfo* pInfo);
    void OnDelLock(CPlaybackLockInfo& oInfo);

private slots:
    void on_pushButton_zoomin_clicked();
    void on_pushButton_zoomout_clicked();
    void on_verticalSlider_valueChanged(int value);
    void OnTimelineWheel(bool forward);
    void OnSyncTimeOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void ShowPlaySource(int source);
    void EmitChannelName();
    // True when a lock's start is set but its end is not yet. OnShowLock and OnDelLock then leave
    // m_oShowLock alone.
    bool LockBeingMarked() const { return m_oShowLock.first > 0 && m_oShowLock.second <= 0; }

    // Widgets.
    QFrame* frame_pane = nullptr;
    QWidget* oTitle = nullptr;
    QLabel* label_pbtime_top = nullptr;
    QSlider* verticalSlider = nullptr;
    QPushButton* pushButton_zoomin = nullptr;
    QPushButton* pushButton_zoomout = nullptr;
    QPushButton* btnSearch = nullptr;
    QLabel* label_tab = nullptr;
    QLabel* label_center = nullptr;
    QLabel* label_device = nullptr;
    QLabel* label_backup = nullptr;
    QPushButton* btn_Timeline_Left = nullptr;
    TimelineView* tableView = nullptr;
    QPushButton* btn_Timeline_Right = nullptr;
    QWidget* oPanel = nullptr;
    QFrame* frame_btnleft = nullptr;
    QFrame* frame_left_in = nullptr;
    QPushButton* btndateEdit = nullptr;
    QFrame* frame_btnright = nullptr;
    QFrame* frame_right_in = nullptr;
    QPushButton* btnNormal = nullptr;
    QLabel* label_Normal = nullptr;
    QPushButton* btnEvent = nullptr;
    QLabel* label_Event = nullptr;
    QPushButton* btnVCA = nullptr;
    QLabel* label_VCA = nullptr;
    QPushButton* btnSmart = nullptr;
    QLabel* label_Smart = nullptr;

    QTimer* m_pSyncTimer = nullptr;
    // A double, so fractional speed magnifications add up across ticks before the time is cut to
    // N_TIME_T.
    double m_dSyncTime = 0;
    // Read by the record model through a pointer. Each replace or clear must be followed by
    // m_pModel->Refresh().
    QMap<RECORD_SRC_E, RECORD_LIST> m_mapRecord;
    CHN_ID m_lChnId = -1;
    N_TIME_T m_lPlayPos = -1;
    RECORDTAG_LIST m_listTag;
    RECORDLOCK_LIST m_listLock;
    RecordResultModel* m_pModel = nullptr;
    bool m_bSyncMode = false;
    int m_nSyncSpeed = 3;
    // Counts sync ticks from 1 to 5 between sync_play_time emissions.
    int m_nTickCount = 0;
    // Whether sync ticks move the time. Pausing clears it, and resuming or a play click sets it.
    bool m_bSyncAdvance = false;
    CustomCalendar* m_pCalendar = nullptr;
};
