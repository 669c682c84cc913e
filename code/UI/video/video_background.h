#pragma once
// The worker of one video pane: makes the pane's blocking video calls on the pane's own
// thread, one request at a time, and answers with queued signals.
//
// Ownership of request payloads: the worker frees every list, info, event and month query it
// is given, and also the record of single-record playback and the cell grid of a smart search
// (senders pass heap copies of both). Answers carry copies, tags and locks included. When the
// worker's thread ends with requests still queued, those requests are dropped unanswered and
// their payloads freed.
#include <QDate>
#include <QObject>
#include <QString>
#include "video_defs.h"

class QThread;

class VideoBackground : public QObject
{
    Q_OBJECT
public:
    explicit VideoBackground(QObject* parent = nullptr);

    // First and last second (local time) of a day.
    static void DayBounds(const QDate& date, N_TIME_T& begin, N_TIME_T& end);
    // Moves the worker to `thread`; requests still queued when it ends are dropped and freed,
    // also when it ends before its event loop ever ran.
    void RunOn(QThread* thread);

signals:
    // Answers carry their results by value: nothing is left to free when nobody receives them.
    void finish_recsearch(CHN_ID lChnId, int lRet, QDate oDate, SrcRecordMap result);
    void finish_search(ChnRecordMap result);
    void finish_search(ChnSnapMap result);
    void finish_alarmrec_search(ChnSrcRecordMap result);
    void finish_playback(int lRet, uint enSrc);
    void finish_fileplayback(CHN_ID lChnId, int lRet);
    // A local video file played on a window (its probe reads the file).
    void finish_localfile(N_HWND pPlayWnd, int lRet);
    void finish_playsound(int lRet);
    void finish_get_play_time(N_TIME_T lTime);
    void finish_smartsearch(CHN_ID lChnId, int lRet, QDate oDate, SrcRecordMap comResult, SrcRecordPair smartResult,
                            bool bSmartOnly);
    void finish_smartplay(int lRet);
    void finish_tagsearch(int lRet, QDate oDate, RECORDTAG_LIST result);
    void finish_tagsearch(ChnTagMap result);
    void finish_addtag(int lRet, QDate oDate, CPlaybackTagInfo tagInfo);
    void finish_modify_del(int lRet, QDate oDate, CPlaybackTagInfo tagInfo, bool bDel);
    void finish_modify_del(int lRet, CPlaybackTagInfo tagInfo, bool bDel);
    void sig_norecord();
    void finish_rec_dailystatus(CRecMonthResult result);
    void finish_locksearch(int lRet, QDate oDate, RECORDLOCK_LIST result);
    void finish_locksearch(ChnLockMap result);
    void finish_addlock(int lRet, CPlaybackLockInfo lockInfo);
    void finish_dellock(int lRet, CPlaybackLockInfo lockInfo);

public slots:
    // Requests of the pane.
    void OnPlayLive(N_HWND pPlayWnd, CHN_ID nChnId, int nStream);
    void OnChangeStream(N_HWND pPlayWnd, int nStream);
    void OnStopPlay(N_HWND pPlayWnd);
    // Moves a PTZ camera to a preset (a view resource's preset).
    void OnGotoPreset(CHN_ID nChn, int nPreset);
    void OnPlayTrans(N_HWND pPlayWnd, CHN_ID nChnId, N_TIME_T lBeginTime, N_TIME_T lEndTime, uint lPlaySrc,
                     uint ulSession);
    void OnStartIntercom(N_HWND pPlayWnd);
    void OnStartIntercom(CHN_ID lChnId);
    void OnStopIntercom();
    void OnStartSound(N_HWND pPlayWnd);
    void OnStopSound();
    void OnStepBack(N_HWND pPlayWnd);
    void OnStepForward(N_HWND pPlayWnd);
    void OnPlayEvent(N_HWND pPlayWnd, CEventBean* pEvent);

    // Requests of the playback controller.
    void OnGetPlayTime(N_HWND pPlayWnd);
    void OnSyncPlayTime(N_HWND pPlayWnd, N_TIME_T lStdTime, N_TIME_T lThrethold, int nSpeed);
    void OnSetPlaySpeed(N_HWND pPlayWnd, int nSpeed);
    void OnSetPlayPos(N_TIME_T lTime, N_HWND pPlayWnd);
    void OnPausePlay(N_HWND pPlayWnd, bool bPause);
    void OnSetSync(bool bSync);
    void OnStartSearch(CHN_ID lChnId, QDate oDate, uint enSrc, int lType);
    void OnSearchAndPlayback(CSearchRecordInfo* pSearchInfo, uint ulSearchSrc, QDate oDate, N_HWND pPlayWnd,
                             int nSpeed);
    void OnSmartSearchAndPlayback(CHN_ID lChnId, QDate oDate, uint ulSearchSrc, N_HWND pPlayWnd,
                                  N_BOOL* pMacroBlock, int lSensitiveValue, bool bSmartOnly);
    void OnAlarmRecordSearch(CSearchRecordInfo* pSearchInfo, uint ulSearchSrc);
    void OnStartSearchLocalRec(QList<CHN_ID>* pList, N_TIME_T lBeginTime, N_TIME_T lEndTime);
    void OnStartSearchPic(QList<CHN_ID>* pList, N_TIME_T lBeginTime, N_TIME_T lEndTime);
    void OnPlayback(CHN_ID lChnId, RECORD_LIST* pRecordList, N_TIME_T lPlayTime, uint enSrc, int enType,
                    N_HWND pPlayWnd, int nSpeed);
    void OnPlayback(CHN_ID lChnId, RECORD_LIST* pRecordList, N_TIME_T lPlayTime, N_HWND pPlayWnd, int nSpeed);
    void OnPlayback(CRecordBean* pRecFile, N_HWND pPlayWnd, int nSpeed);
    void OnPlayLocalFile(N_HWND pPlayWnd, QString strPath);
    void OnPlaySmartRecord(CHN_ID lChnId, N_TIME_T lPlayTime, uint enSrc, N_HWND pPlayWnd);
    void OnPlaybackSmart(CHN_ID lChnId, RECORD_LIST* pRecordList, N_TIME_T lPlayTime, uint enSrc, N_HWND pPlayWnd);
    void OnAddTag(CPlaybackTagInfo* pTagInfo, uint enSrc);
    void OnModifyOrDelTag(CPlaybackTagInfo* pTagInfo, bool bDel, bool bWithoutDay);
    void OnSearchOneChnIdTag(CHN_ID lChnId, QDate oDate, uint src);
    void OnSearchRecordTags(QList<CHN_ID>* pChnList, N_TIME_T lBeginTime, N_TIME_T lEndTime, uint enSrc,
                            QString strKeyWords);
    void OnSearchOneChnLock(CHN_ID lChnId, QDate oDate, uint src);
    void OnSearchRecordLocks(QList<CHN_ID>* pChnList, N_TIME_T lBeginTime, N_TIME_T lEndTime, uint enSrc);
    void OnAddLock(CPlaybackLockInfo* pLockInfo);
    void OnDelLock(CPlaybackLockInfo* pLockInfo);
    void OnSearchRecDailyStatus(uint ulSearchSrc, CRecMonthInfo* pInfo);

protected:
    bool event(QEvent* e) override;

private:
    struct SourceSearch
    {
        SrcRecordMap map;
        bool failed = false;
        int found = 0;   // first source with a recording touching the day, 0 none
    };
    SourceSearch SearchSources(CHN_ID chn, const QDate& date, uint sources, int type);
    void AnswerDayTagsAndLocks(CHN_ID chn, const QDate& date);
    bool SeekIfPlayingDay(N_HWND wnd, N_TIME_T playTime, uint source);
    void PlayDay(CHN_ID chn, RECORD_LIST* list, N_TIME_T playTime, uint source, int type, N_HWND wnd, int speed,
                 bool seekShortcut);
    void NoRecord(N_HWND wnd);
    void HookThreadEnd();
    void DropPending();

    bool m_bSync = false;
    bool m_bHooked = false;
    bool m_bClosing = false;
};
