/*
 * Declares a QObject that stands between one pane and that pane's worker. Public methods turn
 * calls into request signals, which carry the window handle and either copies or pointers. Private
 * slots take the worker's answers and keep them in per-day maps keyed by QDate. Signals then pass
 * the results on to the pane and to the pages, tagged with the pane index. No request reaches a
 * worker until ConnectWorker has connected it, because signals go only where they are connected.
 */
#pragma once
// The playback controller of a pane: everything about recordings on the pane passes
// through it. Requests go to the pane's worker as queued signals; the answers fill per-day
// caches of recordings, tags and locks and are handed on to the pane and the pages.
#include <QDate>
#include <QMap>
#include <QObject>
#include <QString>
#include "video_defs.h"

class QTimer;
class VideoBackground;
class VideoPlayStatusBean;

class VideoPlaybackMgr : public QObject
{
    Q_OBJECT
public:
    VideoPlaybackMgr(VideoPlayStatusBean* status, N_HWND window, int windowIndex, QObject* parent = nullptr);
    ~VideoPlaybackMgr() override;

    // Connects the requests to the pane's worker and its answers back, queued both ways.
    void ConnectWorker(VideoBackground* worker);

    // ---- recordings of a day, playing ----
    void SearchRecord(CHN_ID lChnId, uint ulSrc, int nRecordType, QDate oDate);
    // out has the same shape as one day's entry in m_oRecordCache: a map from recording source to
    // that source's list.
    bool QueryDayRecords(QDate oDate, QMap<RECORD_SRC_E, RECORD_LIST>& out);
    void SearchAndPlayback(CHN_ID lChnId, uint ulSrc, int nRecordType, QDate oDate);
    // The cell grid (22 x 18) is copied for the worker.
    void SmartSearch(CHN_ID lChnId, uint ulSrc, QDate oDate, N_BOOL* pCells, int nSensitivity, bool bSmartOnly);
    void PlayRecord(N_TIME_T lPlayTime, uint ulSrc, int nSpeed);
    void PlaySmartRecord(N_TIME_T lTime, uint ulSrc);
    void PlayRecordFile(const CRecordBean& record);
    void PlayRecordList(CHN_ID lChnId, const RECORD_LIST& records, N_TIME_T lBegin, N_TIME_T lEnd);
    // nSrc is a non-const reference, so the caller's source value can be replaced.
    void SelectPlaySrc(const QDate& oDate, int& nSrc);
    bool HasRecord(const QDate& oDate, const int& nSrc);
    bool IsPlayDayEmpty() const;
    // The day the pane's recordings belong to; an instant playback reads it from the play time.
    QDate GetPlayDate();
    void GetPlayTime();
    void SyncPlayTime(int nSrc, N_TIME_T lTime, N_TIME_T lThreshold, int nSpeed);
    void SetPlaySpeed(int nSpeed);
    void PausePlay(bool bPause);
    void SetSync(bool bSync);
    void MarkRecordCut(bool bBegin, bool bCancel, bool bGivenTime, N_TIME_T lTime);
    void MarkRecordLock(bool bBegin, bool bCancel, bool bGivenTime, N_TIME_T lTime);
    void ClosePlayback();
    void StopPlayTimePoll();
    void RefreshPlayTimePoll();
    // Changes m_nWndIndex only; m_hWnd, which the request signals carry, is left as it was.
    void SetPaneIndex(int index) { m_nWndIndex = index; }

    // ---- tags, locks and searches over channels ----
    void QueryDayTags(QDate oDate, RECORDTAG_LIST& out);
    void QueryDayLocks(QDate oDate, RECORDLOCK_LIST& out);
    void SearchLocalRecord(QList<CHN_ID>& channels, N_TIME_T lBegin, N_TIME_T lEnd);
    void SearchPicture(QList<CHN_ID>& channels, N_TIME_T lBegin, N_TIME_T lEnd);
    void SearchAlarmRecord(QList<CHN_ID>& channels, uint ulSrc, int nRecordType, N_TIME_T lBegin, N_TIME_T lEnd);
    void SearchTags(QList<CHN_ID>& channels, uint ulSrc, N_TIME_T lBegin, N_TIME_T lEnd, QString strKeywords);
    void SearchLocks(QList<CHN_ID>& channels, int nSrc, N_TIME_T lBegin, N_TIME_T lEnd);
    void AddTag(const CPlaybackTagInfo& tag, uint ulSrc);
    void ModifyOrDelTag(const CPlaybackTagInfo& tag, bool bDel, bool bWithoutDay);
    void AddLock(const CPlaybackLockInfo& lock);
    void DelLock(const CPlaybackLockInfo& lock);
    void SearchRecDailyStatus(uint ulSrc, const CRecMonthInfo& query);

    // Stable insertion by time: a list in time order, equal times keeping arrival order.
    static void SortTags(RECORDTAG_LIST& list);
    static void SortLocks(RECORDLOCK_LIST& list);

    N_HWND m_hWnd = nullptr;
    int m_nWndIndex = 0;
    // Starts at -1, before any channel has been taken up.
    CHN_ID m_lChnId = -1;
    int m_nPlaySrc = 0;         // source of the playback under way (1, 2, 4); 0 none
    int m_nRecordType = 18;     // 18 all; 5 during a smart search
    VideoPlayStatusBean* m_pStatus = nullptr;
    // Set once, from the local clock, when the object is built; nothing shown here moves it
    // forward at midnight.
    QDate m_oCurDate = QDate::currentDate();
    N_TIME_T m_lCutBegin = -1;
    CHN_ID m_lCutLiveChn = -1;  // the channel a pending clip was begun on in live video
    N_TIME_T m_lLockBegin = -1;
    // Each cache keeps one entry per day; QMap keeps the days in ascending date order.
    QMap<QDate, RECORDTAG_LIST> m_oTagCache;
    QMap<QDate, RECORDLOCK_LIST> m_oLockCache;
    QMap<QDate, QMap<RECORD_SRC_E, RECORD_LIST>> m_oRecordCache;
    QTimer* m_pTimer = nullptr;
    CRecordBean m_oSingleRecord;
    bool m_bSingleRecord = false;

signals:
    // ---- requests to the worker (queued) ----
    void search_record(CHN_ID lChnId, QDate oDate, uint ulSrc, int nType);
    // Over a queued connection only the pointer value is copied, so each object a request points
    // to must stay alive until the worker's slot has run.
    void search_and_playback(CSearchRecordInfo* pInfo, uint ulSrc, QDate oDate, N_HWND hWnd, int nSpeed);
    void record_smartsearch(CHN_ID lChnId, QDate oDate, uint ulSrc, N_HWND hWnd, N_BOOL* pCells, int nSensitivity,
                            bool bSmartOnly);
    // play_record has three overloads, and search_tags, search_locks, finish_playback,
    // refresh_record, refresh_recordTags and refresh_recordLocks have two each. Connecting one of
    // them with function-pointer syntax needs QOverload or a cast to pick the right one.
    void play_record(CHN_ID lChnId, RECORD_LIST* pList, N_TIME_T lPlayTime, uint ulSrc, int nType, N_HWND hWnd,
                     int nSpeed);
    void play_record(CHN_ID lChnId, RECORD_LIST* pList, N_TIME_T lPlayTime, N_HWND hWnd, int nSpeed);
    void play_record(CRecordBean* pRecord, N_HWND hWnd, int nSpeed);
    void play_local_file(N_HWND hWnd, QString strPath);
    void play_smartrecord(CHN_ID lChnId, N_TIME_T lTime, uint ulSrc, N_HWND hWnd);
    void get_play_time(N_HWND hWnd);
    void sync_play_time(N_HWND hWnd, N_TIME_T lTime, N_TIME_T lThreshold, int nSpeed);
    void set_play_speed(N_HWND hWnd, int nSpeed);
    void set_play_pos(N_TIME_T lTime, N_HWND hWnd);
    void pause_play(N_HWND hWnd, bool bPause);
    void sig_setsync(bool bSync);
    void search_tags(CHN_ID lChnId, QDate oDate, uint ulSrc);
    void search_locks(CHN_ID lChnId, QDate oDate, uint ulSrc);
    void search_record_local(QList<CHN_ID>* pList, N_TIME_T lBegin, N_TIME_T lEnd);
    void search_picture(QList<CHN_ID>* pList, N_TIME_T lBegin, N_TIME_T lEnd);
    void search_alarmrec(CSearchRecordInfo* pInfo, uint ulSrc);
    void search_tags(QList<CHN_ID>* pList, N_TIME_T lBegin, N_TIME_T lEnd, uint ulSrc, QString strKeywords);
    void search_locks(QList<CHN_ID>* pList, N_TIME_T lBegin, N_TIME_T lEnd, uint ulSrc);
    void add_tag(CPlaybackTagInfo* pTag, uint ulSrc);
    void modify_del_tag(CPlaybackTagInfo* pTag, bool bDel, bool bWithoutDay);
    void add_lock(CPlaybackLockInfo* pLock);
    void del_lock(CPlaybackLockInfo* pLock);
    void searchrec_dailystatus(uint ulSrc, CRecMonthInfo* pQuery);

    // ---- to the pane ----
    void record_cut(N_TIME_T lBegin, N_TIME_T lEnd);
    void set_err_msg(int lErrCode);
    void reset_panel();
    void sig_norecord();
    void refresh_slider(int perMille);
    void smartplay_success();
    void finish_setchannel();

    // ---- to the pages (reference arguments valid during the emission only) ----
    void setDownloadBeginTime(N_TIME_T lTime, int nWndId);
    void resetDownloadStatus(int nWndId);
    void refresh_play_time(N_TIME_T lTime, int nWndId);
    // oDate is a non-const reference, so a receiver can change the caller's date while the signal
    // is being emitted.
    void refresh_record(QDate& oDate, QMap<RECORD_SRC_E, RECORD_LIST>* pMap, int nWndId);
    void setRecordLockBeginTime(N_TIME_T lTime, int nWndId);
    void record_Lock(N_TIME_T lBegin, N_TIME_T lEnd);
    void setBtnLockStatus(bool bOn);
    void finish_playback(RECORD_SRC_E enSrc, int nWndId);
    void finish_playback();
    void finish_close_playback();
    void refresh_recordTags(QDate oDate, RECORDTAG_LIST& list, int nWndId);
    void refresh_recordLocks(QDate oDate, RECORDLOCK_LIST& list, int nWndId);
    void refresh_recordTags(std::map<CHN_ID, RECORDTAG_LIST>& map);
    void refresh_recordLocks(std::map<CHN_ID, RECORDLOCK_LIST>& map);
    void refresh_record(std::map<CHN_ID, RECORD_LIST>& map);
    void refresh_picture(std::map<CHN_ID, SNAP_LIST>& map);
    void refresh_alarmrecord(QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>* pMap);
    void add_taginfo(CPlaybackTagInfo& tag, int nWndId);
    void finish_tag_modify(CPlaybackTagInfo& tag, bool bDel);
    void add_lockinfo(CPlaybackLockInfo& lock, int nWndId);
    void finish_del_lock(int nWndId, CPlaybackLockInfo& lock);
    void refresh_dailyrecresult(CRecMonthResult& result);

public slots:
    // These slots take their maps and lists by value across queued connections, so Qt's meta-type
    // system must know each of these argument types before it can queue them.
    void OnFinishRecSearch(CHN_ID lChnId, int lRet, QDate oDate, SrcRecordMap result);
    void OnPlayFile(N_HWND hWnd, QString szFilePath);
    // perMille is a position in thousandths, the same unit that refresh_slider sends to the pane.
    void OnSetPlayPos(int perMille);

private slots:
    // Receives both the ordinary per-source result and the smart result as one pair. bSmartOnly
    // travels with the request and comes back unchanged.
    void OnFinishSmartSearch(CHN_ID lChnId, int lRet, QDate oDate, SrcRecordMap comResult, SrcRecordPair smartResult,
                             bool bSmartOnly);
    void OnFinishPlayback(int lRet, uint ulPlaySrc);
    void OnFinishRecFilePlayback(CHN_ID lChnId, int lRet);
    void OnFinishPlayFile(N_HWND hWnd, int lRet);
    void OnFinishSmartPlay(int lRet);
    void OnFinishGetPlayTime(N_TIME_T lTime);
    void OnTimeOut();
    void OnFinishTagSearch(int lRet, QDate oDate, RECORDTAG_LIST list);
    void OnFinishLockSearch(int lRet, QDate oDate, RECORDLOCK_LIST list);
    // OnFinishSearch is overloaded for record maps and snapshot maps, and OnFinishLockSearch for a
    // single day and for many channels, so here too the connection has to name the overload.
    void OnFinishSearch(ChnRecordMap map);
    void OnFinishSearch(ChnSnapMap map);
    void OnFinishTagsSearch(ChnTagMap map);
    void OnFinishLockSearch(ChnLockMap map);
    void OnFinishAlarmSearch(ChnSrcRecordMap map);
    void OnFinishAddTag(int lRet, QDate oDate, CPlaybackTagInfo tag);
    void OnFinishModifyDelTag(int lRet, QDate oDate, CPlaybackTagInfo tag, bool bDel);
    void OnFinishModifyDelTag(int lRet, CPlaybackTagInfo tag, bool bDel);
    void OnFinishAddLock(int lRet, CPlaybackLockInfo lock);
    void OnFinishDelLock(int lRet, CPlaybackLockInfo lock);
    void OnFinshRecDailyStatus(CRecMonthResult result);

private:
    int PlayType() const;
    bool IsPlayingBack() const;
    void RequestSearchAndPlayback(CHN_ID lChnId, uint ulSrc, int nRecordType, QDate oDate, int nSpeed);
    bool ReadPlayTime(N_TIME_T& t) const;
    bool MarkTime(bool bGivenTime, N_TIME_T& t);
    bool MarkSpanValid(N_TIME_T begin, N_TIME_T end) const;
    void CancelCut();
    void CancelLock();
    void ShowError(int lRet) const;
};
