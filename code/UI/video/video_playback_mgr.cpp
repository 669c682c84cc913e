/*
 * Runs one pane's recorded-video playback on the UI side. Each request leaves as a queued signal
 * to a VideoBackground worker, and the worker's finish_ signals come back to the OnFinish
 * handlers. Recordings, tags and locks are cached by date, so a day that was already searched is
 * served without a new search. The answers update those caches before the views are refreshed.
 * While one record or file plays, a one-second timer reads the play time and turns it into a
 * 0..1000 slider position. Clip and lock marks keep a begin time until their end mark arrives, and
 * only one of the two is in progress at a time.
 */
#include "video_playback_mgr.h"
#include "CServiceManager.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include "video_background.h"
#include "video_play_status_bean.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstring>

namespace {

const char kLogSource[] = "code/UI/video_playbackmgr";
constexpr int kCells = 22 * 18;

// Sends a line to the service's system log, tagged with the process id, the calling thread,
// kLogSource and the given source line.
void Log(int level, const QString& text, int line)
{
    CServiceManager::GetInstance()->SysLog(QCoreApplication::applicationPid(),
                                           reinterpret_cast<unsigned long long>(QThread::currentThreadId()), level,
                                           kLogSource, line, text);
}

QDate DayOf(N_TIME_T t)
{
    // Converts in local time, so the date is the viewer's calendar day.
    return QDateTime::fromSecsSinceEpoch(t).date();
}

N_TIME_T DayStart(const QDate& d)
{
    // DayStart and DayEnd bound a local day from 00:00:00 to 23:59:59.
    return static_cast<N_TIME_T>(QDateTime(d, QTime(0, 0, 0)).toSecsSinceEpoch());
}

N_TIME_T DayEnd(const QDate& d)
{
    return static_cast<N_TIME_T>(QDateTime(d, QTime(23, 59, 59)).toSecsSinceEpoch());
}

// The order sets the priority in SelectPlaySrc: center first, then device, then backup.
const RECORD_SRC_E kSources[] = {RECORD_SRC_CENTER, RECORD_SRC_DEVICE, RECORD_SRC_BACKUP};

// Inserts before the first element whose key is greater: equal keys keep arrival order.
template <class List, class Key> void InsertByTime(List& list, const typename List::value_type& item, Key key)
{
    // upper_bound places the item after all elements with an equal key. For example, inserting key
    // 20 into [10, 20, 20, 30] puts it at index 3.
    const auto at = std::upper_bound(list.begin(), list.end(), key(item),
                                     [&key](N_TIME_T t, const typename List::value_type& e) { return t < key(e); });
    list.insert(at, item);
}

N_TIME_T TagTime(const CPlaybackTagInfo& t)
{
    return t.tagTime;
}

N_TIME_T LockBegin(const CPlaybackLockInfo& l)
{
    return l.startTime;
}

} // namespace

VideoPlaybackMgr::VideoPlaybackMgr(VideoPlayStatusBean* status, N_HWND window, int windowIndex, QObject* parent)
    : QObject(parent), m_hWnd(window), m_nWndIndex(windowIndex), m_pStatus(status)
{
    // The types are registered before any queued connection carries them.
    RegisterVideoMetaTypes();
}

VideoPlaybackMgr::~VideoPlaybackMgr()
{
    if (m_pTimer) {
        m_pTimer->stop();
        delete m_pTimer;
    }
}

void VideoPlaybackMgr::ConnectWorker(VideoBackground* w)
{
    // Every link is queued, so each handler runs in the receiver's thread and the UI thread does
    // not wait for searches or playback.
    const auto q = Qt::QueuedConnection;
    using B = VideoBackground;
    using M = VideoPlaybackMgr;
    connect(this, &M::search_record, w, &B::OnStartSearch, q);
    connect(this, &M::search_and_playback, w, &B::OnSearchAndPlayback, q);
    connect(this, &M::record_smartsearch, w, &B::OnSmartSearchAndPlayback, q);
    connect(this, QOverload<CHN_ID, RECORD_LIST*, N_TIME_T, uint, int, N_HWND, int>::of(&M::play_record), w,
            QOverload<CHN_ID, RECORD_LIST*, N_TIME_T, uint, int, N_HWND, int>::of(&B::OnPlayback), q);
    connect(this, QOverload<CHN_ID, RECORD_LIST*, N_TIME_T, N_HWND, int>::of(&M::play_record), w,
            QOverload<CHN_ID, RECORD_LIST*, N_TIME_T, N_HWND, int>::of(&B::OnPlayback), q);
    connect(this, QOverload<CRecordBean*, N_HWND, int>::of(&M::play_record), w,
            QOverload<CRecordBean*, N_HWND, int>::of(&B::OnPlayback), q);
    connect(this, &M::play_smartrecord, w, &B::OnPlaySmartRecord, q);
    connect(this, &M::play_local_file, w, &B::OnPlayLocalFile, q);
    connect(this, &M::get_play_time, w, &B::OnGetPlayTime, q);
    connect(this, &M::sync_play_time, w, &B::OnSyncPlayTime, q);
    connect(this, &M::set_play_speed, w, &B::OnSetPlaySpeed, q);
    connect(this, &M::set_play_pos, w, &B::OnSetPlayPos, q);
    connect(this, &M::pause_play, w, &B::OnPausePlay, q);
    connect(this, &M::sig_setsync, w, &B::OnSetSync, q);
    connect(this, QOverload<CHN_ID, QDate, uint>::of(&M::search_tags), w, &B::OnSearchOneChnIdTag, q);
    connect(this, QOverload<CHN_ID, QDate, uint>::of(&M::search_locks), w, &B::OnSearchOneChnLock, q);
    connect(this, &M::search_record_local, w, &B::OnStartSearchLocalRec, q);
    connect(this, &M::search_picture, w, &B::OnStartSearchPic, q);
    connect(this, &M::search_alarmrec, w, &B::OnAlarmRecordSearch, q);
    connect(this, QOverload<QList<CHN_ID>*, N_TIME_T, N_TIME_T, uint, QString>::of(&M::search_tags), w,
            &B::OnSearchRecordTags, q);
    connect(this, QOverload<QList<CHN_ID>*, N_TIME_T, N_TIME_T, uint>::of(&M::search_locks), w,
            &B::OnSearchRecordLocks, q);
    connect(this, &M::add_tag, w, &B::OnAddTag, q);
    connect(this, &M::modify_del_tag, w, &B::OnModifyOrDelTag, q);
    connect(this, &M::add_lock, w, &B::OnAddLock, q);
    connect(this, &M::del_lock, w, &B::OnDelLock, q);
    connect(this, &M::searchrec_dailystatus, w, &B::OnSearchRecDailyStatus, q);

    connect(w, &B::finish_recsearch, this, &M::OnFinishRecSearch, q);
    connect(w, &B::finish_smartsearch, this, &M::OnFinishSmartSearch, q);
    connect(w, &B::finish_playback, this, &M::OnFinishPlayback, q);
    connect(w, &B::finish_fileplayback, this, &M::OnFinishRecFilePlayback, q);
    connect(w, &B::finish_localfile, this, &M::OnFinishPlayFile, q);
    connect(w, &B::finish_smartplay, this, &M::OnFinishSmartPlay, q);
    connect(w, &B::finish_get_play_time, this, &M::OnFinishGetPlayTime, q);
    connect(w, QOverload<int, QDate, RECORDTAG_LIST>::of(&B::finish_tagsearch), this,
            QOverload<int, QDate, RECORDTAG_LIST>::of(&M::OnFinishTagSearch), q);
    connect(w, QOverload<int, QDate, RECORDLOCK_LIST>::of(&B::finish_locksearch), this,
            QOverload<int, QDate, RECORDLOCK_LIST>::of(&M::OnFinishLockSearch), q);
    connect(w, QOverload<ChnRecordMap>::of(&B::finish_search), this, QOverload<ChnRecordMap>::of(&M::OnFinishSearch),
            q);
    connect(w, QOverload<ChnSnapMap>::of(&B::finish_search), this, QOverload<ChnSnapMap>::of(&M::OnFinishSearch), q);
    connect(w, QOverload<ChnTagMap>::of(&B::finish_tagsearch), this, &M::OnFinishTagsSearch, q);
    connect(w, QOverload<ChnLockMap>::of(&B::finish_locksearch), this,
            QOverload<ChnLockMap>::of(&M::OnFinishLockSearch), q);
    connect(w, &B::finish_alarmrec_search, this, &M::OnFinishAlarmSearch, q);
    connect(w, &B::finish_addtag, this, &M::OnFinishAddTag, q);
    connect(w, QOverload<int, QDate, CPlaybackTagInfo, bool>::of(&B::finish_modify_del), this,
            QOverload<int, QDate, CPlaybackTagInfo, bool>::of(&M::OnFinishModifyDelTag), q);
    connect(w, QOverload<int, CPlaybackTagInfo, bool>::of(&B::finish_modify_del), this,
            QOverload<int, CPlaybackTagInfo, bool>::of(&M::OnFinishModifyDelTag), q);
    connect(w, &B::finish_addlock, this, &M::OnFinishAddLock, q);
    connect(w, &B::finish_dellock, this, &M::OnFinishDelLock, q);
    connect(w, &B::finish_rec_dailystatus, this, &M::OnFinshRecDailyStatus, q);
}

int VideoPlaybackMgr::PlayType() const
{
    // Without a status bean the pane counts as not playing.
    return m_pStatus ? m_pStatus->oPlayStatus.playType : VIDEO_PLAY_NONE;
}

bool VideoPlaybackMgr::IsPlayingBack() const
{
    const int t = PlayType();
    // Relies on the play-type values from VIDEO_PLAY_RECORD to VIDEO_PLAY_RECORD_SPEED being
    // contiguous.
    return t >= VIDEO_PLAY_RECORD && t <= VIDEO_PLAY_RECORD_SPEED;
}

bool VideoPlaybackMgr::ReadPlayTime(N_TIME_T& t) const
{
    // The service returns 0 on success, and only then is t meaningful.
    return CServiceManager::GetInstance()->AvGetPlayTime(m_hWnd, t) == 0;
}

void VideoPlaybackMgr::ShowError(int lRet) const
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(lRet)));
}

// ---- recordings of a day ---------------------------------------------------------------------

void VideoPlaybackMgr::SearchRecord(CHN_ID lChnId, uint ulSrc, int nRecordType, QDate oDate)
{
    m_nRecordType = nRecordType;
    emit search_record(lChnId, oDate, ulSrc, nRecordType);
}

bool VideoPlaybackMgr::QueryDayRecords(QDate oDate, QMap<RECORD_SRC_E, RECORD_LIST>& out)
{
    // Returns true when out already holds the answer; with no channel, that answer is an empty
    // map. Returns false when a search was sent, and its result arrives later through
    // OnFinishRecSearch.
    m_oCurDate = oDate;
    out.clear();
    if (m_lChnId == -1)
        return true;
    auto it = m_oRecordCache.constFind(oDate);
    if (it != m_oRecordCache.constEnd()) {
        out = it.value();
        emit reset_panel();
        return true;
    }
    // A cache miss searches all three sources at once.
    emit search_record(m_lChnId, oDate, RECORD_SRC_CENTER | RECORD_SRC_DEVICE | RECORD_SRC_BACKUP, m_nRecordType);
    return false;
}

void VideoPlaybackMgr::RequestSearchAndPlayback(CHN_ID lChnId, uint ulSrc, int nRecordType, QDate oDate, int nSpeed)
{
    auto* info = new CSearchRecordInfo;
    info->chnList.push_back(lChnId);
    info->recordType = nRecordType;
    // The heap CSearchRecordInfo is handed to the worker with the signal.
    emit search_and_playback(info, ulSrc, oDate, m_hWnd, nSpeed);
}

void VideoPlaybackMgr::SearchAndPlayback(CHN_ID lChnId, uint ulSrc, int nRecordType, QDate oDate)
{
    m_bSingleRecord = false;
    m_nRecordType = nRecordType;
    // Falls back to speed 3 when the pane has no status bean.
    RequestSearchAndPlayback(lChnId, ulSrc, nRecordType, oDate, m_pStatus ? m_pStatus->oPlayStatus.speed : 3);
}

void VideoPlaybackMgr::SmartSearch(CHN_ID lChnId, uint ulSrc, QDate oDate, N_BOOL* pCells, int nSensitivity,
                                   bool bSmartOnly)
{
    m_nRecordType = RECORD_TYPE_SMART_SEARCH;
    m_bSingleRecord = false;
    // The worker frees what it is given: it gets its own copy of the cells.
    N_BOOL* cells = new N_BOOL[kCells];
    if (pCells)
        std::memcpy(cells, pCells, sizeof(N_BOOL) * kCells);
    else
        std::fill(cells, cells + kCells, 0);
    emit record_smartsearch(lChnId, oDate, ulSrc, m_hWnd, cells, nSensitivity, bSmartOnly);
}

void VideoPlaybackMgr::PlayRecord(N_TIME_T lPlayTime, uint ulSrc, int nSpeed)
{
    // Calls with no channel, or with a source of 0 or 0xffff, are ignored.
    if (m_lChnId == -1 || ulSrc == 0 || ulSrc == 0xffff)
        return;
    m_bSingleRecord = false;
    if (m_pStatus)
        m_pStatus->oPlayStatus.speed = nSpeed;
    const QDate day = DayOf(lPlayTime);
    auto it = m_oRecordCache.constFind(day);
    // A day that was never searched is searched and played in one step.
    if (it == m_oRecordCache.constEnd()) {
        RequestSearchAndPlayback(m_lChnId, ulSrc, m_nRecordType, day, nSpeed);
        return;
    }
    // The lookup treats ulSrc as a single source, so a combined mask finds no list and falls back
    // to a new search.
    auto src = it.value().constFind(RECORD_SRC_E(ulSrc));
    if (src == it.value().constEnd()) {
        Log(3, QStringLiteral("chn[%1] of src [%2] no record").arg(m_lChnId).arg(ulSrc), __LINE__);
        RequestSearchAndPlayback(m_lChnId, ulSrc, m_nRecordType, day, nSpeed);
        return;
    }
    // The worker gets its own copy of that source's list.
    emit play_record(m_lChnId, new RECORD_LIST(src.value()), lPlayTime, ulSrc, m_nRecordType, m_hWnd, nSpeed);
}

void VideoPlaybackMgr::PlaySmartRecord(N_TIME_T lTime, uint ulSrc)
{
    if (m_lChnId == -1) {
        Log(3, QStringLiteral("Invalid Chn [%1]").arg(m_lChnId), __LINE__);
        return;
    }
    auto it = m_oRecordCache.constFind(DayOf(lTime));
    if (it == m_oRecordCache.constEnd()) {
        Log(3,
            QStringLiteral("smart record can't find (date = %1).")
                .arg(QDateTime::fromSecsSinceEpoch(lTime).toString(Qt::TextDate)),
            __LINE__);
        return;
    }
    auto src = it.value().constFind(RECORD_SRC_E(ulSrc));
    if (src == it.value().constEnd()) {
        Log(3, QStringLiteral("smart record can't find (src = %1).").arg(ulSrc), __LINE__);
        return;
    }
    // Plays only when some record ends after the requested time. Otherwise the pane is told there
    // is nothing to play.
    const bool later = std::any_of(src.value().begin(), src.value().end(),
                                   [lTime](const CRecordBean& r) { return r.endTime > lTime; });
    if (later)
        emit play_smartrecord(m_lChnId, lTime, ulSrc, m_hWnd);
    else
        emit sig_norecord();
}

void VideoPlaybackMgr::PlayRecordFile(const CRecordBean& record)
{
    m_bSingleRecord = true;
    m_oSingleRecord = record;
    // The worker reads and frees its own copy (the single record changes with the next file).
    emit play_record(new CRecordBean(record), m_hWnd, m_pStatus ? m_pStatus->oPlayStatus.speed : 3);
}

void VideoPlaybackMgr::PlayRecordList(CHN_ID lChnId, const RECORD_LIST& records, N_TIME_T lBegin, N_TIME_T lEnd)
{
    m_lChnId = lChnId;
    m_bSingleRecord = true;
    m_oSingleRecord.beginTime = lBegin;
    m_oSingleRecord.endTime = lEnd;
    // A record list always starts at speed 3. The slider spans lBegin to lEnd through
    // m_oSingleRecord.
    emit play_record(lChnId, new RECORD_LIST(records), lBegin, m_hWnd, 3);
}

void VideoPlaybackMgr::SelectPlaySrc(const QDate& oDate, int& nSrc)
{
    // A source already reported by a finished playback is kept as it is.
    if (m_nPlaySrc == RECORD_SRC_CENTER || m_nPlaySrc == RECORD_SRC_DEVICE || m_nPlaySrc == RECORD_SRC_BACKUP) {
        nSrc = m_nPlaySrc;
        return;
    }
    const N_TIME_T s = DayStart(oDate);
    // The day is taken as start + 86399 seconds. The first source in kSources with a record
    // overlapping that span wins. nSrc stays unchanged when the day is not cached or nothing
    // overlaps.
    const N_TIME_T e = s + 86399;
    auto it = m_oRecordCache.constFind(oDate);
    if (it == m_oRecordCache.constEnd()) {
        Log(3, QStringLiteral("fail find Chn record [%1]  playSrc[%2]").arg(oDate.toString(Qt::TextDate)).arg(nSrc),
            __LINE__);
        return;
    }
    for (RECORD_SRC_E src : kSources) {
        auto list = it.value().constFind(src);
        if (list == it.value().constEnd())
            continue;
        for (const CRecordBean& r : list.value()) {
            if (r.endTime >= s && r.beginTime <= e) {
                nSrc = int(src);
                return;
            }
        }
    }
}

bool VideoPlaybackMgr::HasRecord(const QDate& oDate, const int& nSrc)
{
    // An uncached day returns false silently. Only a cached day with no list for the source emits
    // sig_norecord.
    auto it = m_oRecordCache.constFind(oDate);
    if (it == m_oRecordCache.constEnd())
        return false;
    auto list = it.value().constFind(RECORD_SRC_E(nSrc));
    if (list != it.value().constEnd() && !list.value().empty())
        return true;
    emit sig_norecord();
    return false;
}

bool VideoPlaybackMgr::IsPlayDayEmpty() const
{
    auto it = m_oRecordCache.constFind(m_oCurDate);
    if (it == m_oRecordCache.constEnd() || it.value().isEmpty())
        return true;
    const N_TIME_T s = DayStart(m_oCurDate);
    const N_TIME_T e = DayEnd(m_oCurDate);
    for (RECORD_SRC_E src : kSources) {
        auto list = it.value().constFind(src);
        if (list == it.value().constEnd())
            continue;
        for (const CRecordBean& r : list.value())
            if (r.endTime > s && r.beginTime < e)
                return false;
    }
    return true;
}

QDate VideoPlaybackMgr::GetPlayDate()
{
    // For file playback the date comes from the player's current time rather than from the last
    // searched day.
    if (PlayType() == VIDEO_PLAY_RECORD_FILE) {
        N_TIME_T t = 0;
        if (ReadPlayTime(t) && t > 0)
            m_oCurDate = DayOf(t);
    }
    return m_oCurDate;
}

void VideoPlaybackMgr::GetPlayTime()
{
    if (m_lChnId == -1)
        return;
    // When nothing is playing back, the time is reported as 0 at once. Otherwise the worker
    // answers through OnFinishGetPlayTime.
    if (!IsPlayingBack()) {
        emit refresh_play_time(0, m_nWndIndex);
        return;
    }
    emit get_play_time(m_hWnd);
}

void VideoPlaybackMgr::OnFinishGetPlayTime(N_TIME_T lTime)
{
    emit refresh_play_time(lTime, m_nWndIndex);
}

void VideoPlaybackMgr::SyncPlayTime(int nSrc, N_TIME_T lTime, N_TIME_T lThreshold, int nSpeed)
{
    N_TIME_T t = 0;
    // Within the same day the running playback just seeks. Another day, or a pane that is not
    // playing, restarts playback for that day through PlayRecord.
    if (IsPlayingBack() && ReadPlayTime(t) && DayOf(t) == DayOf(lTime)) {
        emit sync_play_time(m_hWnd, lTime, lThreshold, nSpeed);
        return;
    }
    m_oCurDate = DayOf(lTime);
    PlayRecord(lTime, uint(nSrc), nSpeed);
    emit reset_panel();
}

void VideoPlaybackMgr::SetPlaySpeed(int nSpeed)
{
    // Requests that change nothing and panes that are idle are ignored. The bean's speed is
    // updated before the worker is told.
    if (!m_pStatus || nSpeed == m_pStatus->oPlayStatus.speed || PlayType() == VIDEO_PLAY_NONE)
        return;
    m_pStatus->oPlayStatus.speed = nSpeed;
    emit set_play_speed(m_hWnd, nSpeed);
}

void VideoPlaybackMgr::PausePlay(bool bPause)
{
    emit pause_play(m_hWnd, bPause);
}

void VideoPlaybackMgr::SetSync(bool bSync)
{
    emit sig_setsync(bSync);
}

// ---- answers ---------------------------------------------------------------------------------

void VideoPlaybackMgr::OnFinishRecSearch(CHN_ID lChnId, int lRet, QDate oDate, SrcRecordMap result)
{
    m_lChnId = lChnId;
    m_oCurDate = oDate;
    if (lRet != 0) {
        emit set_err_msg(lRet);
        return;
    }
    // A new day is stored as it is. For a cached day, each returned source replaces its old list
    // and the other sources are kept, and result becomes the merged map that the view receives.
    auto it = m_oRecordCache.find(oDate);
    if (it == m_oRecordCache.end()) {
        m_oRecordCache.insert(oDate, result);
    } else {
        for (auto src = result.constBegin(); src != result.constEnd(); ++src)
            it.value().insert(src.key(), src.value());
        result = it.value();
    }
    emit refresh_record(oDate, &result, m_nWndIndex);
    emit set_err_msg(0);
}

void VideoPlaybackMgr::OnFinishSmartSearch(CHN_ID lChnId, int lRet, QDate oDate, SrcRecordMap comResult,
                                           SrcRecordPair smartResult, bool bSmartOnly)
{
    m_lChnId = lChnId;
    m_oCurDate = oDate;
    if (lRet != 0) {
        emit set_err_msg(lRet);
        return;
    }
    // A smart-only search keeps the cached common records. Otherwise the cache is reset to hold
    // only this day.
    if (bSmartOnly) {
        auto it = m_oRecordCache.constFind(oDate);
        if (it != m_oRecordCache.constEnd())
            comResult = it.value();
        else
            Log(4, QStringLiteral("fail find common record(date: %1)").arg(oDate.toString(QStringLiteral("dd.MM.yyyy"))),
                __LINE__);
    } else {
        m_oRecordCache.clear();
        m_oRecordCache.insert(oDate, comResult);
    }
    auto list = comResult.find(smartResult.first);
    if (list == comResult.end()) {
        Log(4,
            QStringLiteral("fail find related src record(date: %1, src: %2)")
                .arg(oDate.toString(QStringLiteral("dd.MM.yyyy")))
                .arg(int(smartResult.first)),
            __LINE__);
    } else {
        // The smart hits are appended to the end of their source's list, unsorted.
        for (const CRecordBean& r : smartResult.second)
            list.value().push_back(r);
    }
    emit refresh_record(oDate, &comResult, m_nWndIndex);
}

void VideoPlaybackMgr::OnFinishPlayback(int lRet, uint ulPlaySrc)
{
    m_nPlaySrc = int(ulPlaySrc);
    emit set_err_msg(lRet);
    // Both finish_playback signals go out for every answer, failures included.
    emit finish_playback(RECORD_SRC_E(ulPlaySrc), m_nWndIndex);
    emit finish_playback();
    // A single record that started successfully puts the slider back to 0.
    if (lRet == 0 && m_bSingleRecord)
        emit refresh_slider(0);
}

void VideoPlaybackMgr::OnFinishRecFilePlayback(CHN_ID lChnId, int lRet)
{
    m_lChnId = lChnId;
    if (lRet == 0)
        emit refresh_slider(0);
    emit set_err_msg(lRet);
}

void VideoPlaybackMgr::OnFinishSmartPlay(int lRet)
{
    if (lRet == 0 && m_nRecordType == RECORD_TYPE_SMART_SEARCH)
        emit smartplay_success();
}

// ---- progress poll, local files --------------------------------------------------------------

void VideoPlaybackMgr::RefreshPlayTimePoll()
{
    if (!IsPlayingBack()) {
        // A clip begun on live video stays pending while the pane shows that channel live.
        const bool liveCut = PlayType() == VIDEO_PLAY_LIVE && m_lCutBegin != -1 &&
                             m_pStatus->oPlayStatus.chnId == m_lCutLiveChn;
        if (!liveCut)
            CancelCut();
        CancelLock();
        StopPlayTimePoll();
        return;
    }
    // Only a single record or file has a span for the slider, so only then is the poll started.
    if (!m_bSingleRecord)
        return;
    if (!m_pTimer) {
        m_pTimer = new QTimer(this);
        connect(m_pTimer, &QTimer::timeout, this, &VideoPlaybackMgr::OnTimeOut);
    }
    // start() restarts a timer that is already running, with a one-second period.
    m_pTimer->start(1000);
}

void VideoPlaybackMgr::StopPlayTimePoll()
{
    if (m_pTimer && m_pTimer->isActive()) {
        m_pTimer->stop();
        // -1 goes to the slider only when a running poll is stopped.
        emit refresh_slider(-1);
    }
}

void VideoPlaybackMgr::OnTimeOut()
{
    N_TIME_T t = 0;
    if (!ReadPlayTime(t))
        return;
    const int32_t b = m_oSingleRecord.beginTime;
    const int32_t e = m_oSingleRecord.endTime;
    // An empty span would divide by zero, so it is skipped.
    if (e == b)
        return;
    // Gives the position in per mille. For example, begin 1000, end 1600 and time 1300 give 300 *
    // 1000 / 600 = 500.
    emit refresh_slider(int32_t((t - b) * 1000 / (e - b)));
}

void VideoPlaybackMgr::OnSetPlayPos(int perMille)
{
    const int32_t b = m_oSingleRecord.beginTime;
    const int32_t e = m_oSingleRecord.endTime;
    // The inverse of OnTimeOut. For example, 250 with begin 1000 and end 1600 gives 1000 + 600 *
    // 250 / 1000 = 1150.
    emit set_play_pos(N_TIME_T(b + (e - b) * perMille / 1000), m_hWnd);
}

// The file is read on the pane's worker: a large or damaged file keeps only the worker busy.
void VideoPlaybackMgr::OnPlayFile(N_HWND hWnd, QString szFilePath)
{
    emit play_local_file(hWnd, szFilePath);
}

void VideoPlaybackMgr::OnFinishPlayFile(N_HWND hWnd, int lRet)
{
    if (lRet) {
        // A file that cannot be played (none, not a video, damaged) is told.
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(lRet)));
        return;
    }
    CServiceManager* svc = CServiceManager::GetInstance();
    // t starts at 1, so if the call leaves it unchanged the span is one second and never empty.
    int t = 1;
    svc->AvGetFileTime(hWnd, &t);
    // The file plays in its own time: the slider spans its start to its end.
    N_TIME_T begin = 0;
    svc->AvGetPlayTime(hWnd, begin);
    m_oSingleRecord = CRecordBean();
    m_oSingleRecord.beginTime = begin;
    m_oSingleRecord.endTime = begin + t;
    tagPlaybackSpeed speed = PLAYBACK_SPEED_1;
    svc->AvGetPlaySpeed(hWnd, speed);
    // The bean is updated from the player's speed for the same reasons as in SetPlaySpeed.
    if (m_pStatus && int(speed) != m_pStatus->oPlayStatus.speed && PlayType() != VIDEO_PLAY_NONE) {
        m_pStatus->oPlayStatus.speed = speed;
        emit set_play_speed(hWnd, speed);
    }
    m_bSingleRecord = true;
    // Starts the progress poll. If the pane does not count as playing back, this cancels the marks
    // instead.
    RefreshPlayTimePoll();
}

// ---- clip and lock marks ---------------------------------------------------------------------

void VideoPlaybackMgr::CancelCut()
{
    m_lCutBegin = -1;
    if (m_pStatus)
        m_pStatus->SetClipping(false);
    // The begin time is cleared first, so a later end mark finds no begin.
    emit resetDownloadStatus(m_nWndIndex);
}

void VideoPlaybackMgr::CancelLock()
{
    if (m_pStatus)
        m_pStatus->SetRecordLocking(false);
    emit setBtnLockStatus(false);
    m_lLockBegin = -1;
    emit setRecordLockBeginTime(-1, m_nWndIndex);
}

// The time of a clip or lock mark: the given one, else the pane's play time (false after saying
// it could not be read).
bool VideoPlaybackMgr::MarkTime(bool bGivenTime, N_TIME_T& t)
{
    // A given time is used as it is. Otherwise the pane's current play time is read into t.
    if (bGivenTime || ReadPlayTime(t))
        return true;
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Failed to get playing time.")));
    return false;
}

// A clip or lock span ends on a playing channel with both ends known; else the user is told.
bool VideoPlaybackMgr::MarkSpanValid(N_TIME_T begin, N_TIME_T end) const
{
    // -1 marks an unknown end, as set by CancelCut and CancelLock.
    if (begin != -1 && m_pStatus && m_pStatus->oPlayStatus.chnId != -1 && end != -1)
        return true;
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Invalid parameters.")));
    return false;
}

void VideoPlaybackMgr::MarkRecordCut(bool bBegin, bool bCancel, bool bGivenTime, N_TIME_T lTime)
{
    if (bCancel) {
        CancelCut();
        return;
    }
    N_TIME_T t = lTime;
    if (!MarkTime(bGivenTime, t))
        return;
    // The bean's clip flag follows the mark: on at the begin, off at the end.
    if (m_pStatus)
        m_pStatus->SetClipping(bBegin);
    if (bBegin) {
        // A lock in progress is cancelled, so clip and lock are never open together.
        if (m_pStatus && m_pStatus->bRecordLocking)
            CancelLock();
        m_lCutBegin = t;
        // The live channel is recorded only when the pane is live; PlayType() being live again
        // implies that m_pStatus exists.
        m_lCutLiveChn = PlayType() == VIDEO_PLAY_LIVE ? m_pStatus->oPlayStatus.chnId : -1;
        emit setDownloadBeginTime(t, m_nWndIndex);
        return;
    }
    const N_TIME_T b = m_lCutBegin;
    // The begin is cleared before validation, so an invalid end still closes the mark.
    m_lCutBegin = -1;
    emit resetDownloadStatus(m_nWndIndex);
    // For example, an end mark with no begin reaches here with b = -1 and only shows "Invalid
    // parameters".
    if (MarkSpanValid(b, t))
        emit record_cut(b, t);
}

void VideoPlaybackMgr::MarkRecordLock(bool bBegin, bool bCancel, bool bGivenTime, N_TIME_T lTime)
{
    if (bCancel) {
        CancelLock();
        return;
    }
    N_TIME_T t = lTime;
    if (!MarkTime(bGivenTime, t))
        return;
    if (m_pStatus)
        m_pStatus->SetRecordLocking(bBegin);
    if (bBegin) {
        // A clip in progress is cancelled, which mirrors MarkRecordCut.
        if (m_pStatus && m_pStatus->bClipping)
            CancelCut();
        m_lLockBegin = t;
        emit setRecordLockBeginTime(t, m_nWndIndex);
        return;
    }
    const N_TIME_T b = m_lLockBegin;
    m_lLockBegin = -1;
    emit setRecordLockBeginTime(-1, m_nWndIndex);
    if (MarkSpanValid(b, t))
        emit record_Lock(b, t);
}

void VideoPlaybackMgr::ClosePlayback()
{
    m_lChnId = -1;
    m_nPlaySrc = 0;
    m_oRecordCache.clear();
    // Runs after the channel is cleared; for file playback the date still comes from the player.
    QDate day = GetPlayDate();
    QMap<RECORD_SRC_E, RECORD_LIST> empty;
    // Empty maps and lists go out so every view clears.
    emit refresh_record(day, &empty, m_nWndIndex);
    m_oTagCache.clear();
    RECORDTAG_LIST noTags;
    emit refresh_recordTags(m_oCurDate, noTags, m_nWndIndex);
    m_oLockCache.clear();
    RECORDLOCK_LIST noLocks;
    emit refresh_recordLocks(m_oCurDate, noLocks, m_nWndIndex);
    emit finish_setchannel();
    emit finish_close_playback();
    emit set_err_msg(0);
}

// ---- tags and locks of a day -------------------------------------------------------------------

// std::list::sort is a stable merge sort: the order of inserting each element before the
// first greater one, in n log n.
void VideoPlaybackMgr::SortTags(RECORDTAG_LIST& list)
{
    list.sort([](const CPlaybackTagInfo& a, const CPlaybackTagInfo& b) { return a.tagTime < b.tagTime; });
}

void VideoPlaybackMgr::SortLocks(RECORDLOCK_LIST& list)
{
    list.sort([](const CPlaybackLockInfo& a, const CPlaybackLockInfo& b) { return a.startTime < b.startTime; });
}

void VideoPlaybackMgr::QueryDayTags(QDate oDate, RECORDTAG_LIST& out)
{
    m_oCurDate = oDate;
    out.clear();
    if (m_lChnId == -1)
        return;
    auto it = m_oTagCache.constFind(oDate);
    if (it != m_oTagCache.constEnd()) {
        out = it.value();
        emit reset_panel();
        return;
    }
    // Day tags and locks are searched on the center source only.
    emit search_tags(m_lChnId, oDate, uint(RECORD_SRC_CENTER));
}

void VideoPlaybackMgr::QueryDayLocks(QDate oDate, RECORDLOCK_LIST& out)
{
    m_oCurDate = oDate;
    out.clear();
    if (m_lChnId == -1)
        return;
    auto it = m_oLockCache.constFind(oDate);
    if (it != m_oLockCache.constEnd()) {
        out = it.value();
        emit reset_panel();
        return;
    }
    emit search_locks(m_lChnId, oDate, uint(RECORD_SRC_CENTER));
}

void VideoPlaybackMgr::OnFinishTagSearch(int lRet, QDate oDate, RECORDTAG_LIST list)
{
    // A failed search leaves both the cache and the views unchanged.
    if (lRet != 0)
        return;
    SortTags(list);
    m_oTagCache.insert(oDate, list);
    m_oCurDate = oDate;
    emit refresh_recordTags(oDate, list, m_nWndIndex);
}

void VideoPlaybackMgr::OnFinishLockSearch(int lRet, QDate oDate, RECORDLOCK_LIST list)
{
    if (lRet == 0) {
        SortLocks(list);
        m_oLockCache.insert(oDate, list);
    } else {
        // A failure clears the view but caches nothing, so the next query searches again.
        list.clear();
    }
    m_oCurDate = oDate;
    emit refresh_recordLocks(oDate, list, m_nWndIndex);
}

void VideoPlaybackMgr::OnFinishAddTag(int lRet, QDate oDate, CPlaybackTagInfo tag)
{
    if (lRet != 0) {
        ShowError(lRet);
        return;
    }
    auto it = m_oTagCache.find(oDate);
    // Day lists arrive sorted from OnFinishTagSearch, and the insertion keeps them sorted.
    if (it == m_oTagCache.end())
        it = m_oTagCache.insert(oDate, RECORDTAG_LIST{tag});
    else
        InsertByTime(it.value(), tag, TagTime);
    emit add_taginfo(tag, m_nWndIndex);
    emit refresh_recordTags(oDate, it.value(), m_nWndIndex);
}

void VideoPlaybackMgr::OnFinishModifyDelTag(int lRet, QDate oDate, CPlaybackTagInfo tag, bool bDel)
{
    if (lRet != 0) {
        ShowError(lRet);
        return;
    }
    auto it = m_oTagCache.find(oDate);
    if (it == m_oTagCache.end()) {
        Log(3, QStringLiteral("modify del tag not find in map"), __LINE__);
        return;
    }
    RECORDTAG_LIST& day = it.value();
    // Tags are matched by tagId. An unknown id only refreshes the view.
    auto found = std::find_if(day.begin(), day.end(),
                              [&tag](const CPlaybackTagInfo& t) { return t.tagId == tag.tagId; });
    if (found != day.end()) {
        if (bDel)
            day.erase(found);
        else
            *found = tag;   // keeps its place
    }
    emit refresh_recordTags(oDate, day, m_nWndIndex);
}

void VideoPlaybackMgr::OnFinishModifyDelTag(int lRet, CPlaybackTagInfo tag, bool bDel)
{
    if (lRet != 0) {
        ShowError(lRet);
        return;
    }
    emit finish_tag_modify(tag, bDel);
}

void VideoPlaybackMgr::OnFinishAddLock(int lRet, CPlaybackLockInfo lock)
{
    if (lRet != 0) {
        ShowError(lRet);
        return;
    }
    const QDate last = DayOf(lock.endTime);
    // A lock is added to every day it touches. For example, a lock from 23:00 on day 1 to 01:00 on
    // day 3 is added to three day lists. The isValid check stops the loop on an invalid date.
    for (QDate d = DayOf(lock.startTime); d.isValid() && d <= last; d = d.addDays(1)) {
        auto it = m_oLockCache.find(d);
        if (it == m_oLockCache.end())
            it = m_oLockCache.insert(d, RECORDLOCK_LIST{lock});
        else
            InsertByTime(it.value(), lock, LockBegin);
        emit refresh_recordLocks(d, it.value(), m_nWndIndex);
    }
    emit add_lockinfo(lock, m_nWndIndex);
}

void VideoPlaybackMgr::OnFinishDelLock(int lRet, CPlaybackLockInfo lock)
{
    if (lRet != 0) {
        ShowError(lRet);
        return;
    }
    const QDate last = DayOf(lock.endTime);
    for (QDate d = DayOf(lock.startTime); d.isValid() && d <= last; d = d.addDays(1)) {
        auto it = m_oLockCache.find(d);
        if (it != m_oLockCache.end()) {
            RECORDLOCK_LIST& day = it.value();
            // The lock is matched with operator== against the list entries.
            auto found = std::find(day.begin(), day.end(), lock);
            if (found != day.end())
                day.erase(found);
        }
        // Emitted once for each day in the span, whether or not that day was cached.
        emit finish_del_lock(m_nWndIndex, lock);
    }
}

// ---- searches over channels, month status ----------------------------------------------------

void VideoPlaybackMgr::SearchLocalRecord(QList<CHN_ID>& channels, N_TIME_T lBegin, N_TIME_T lEnd)
{
    // Each search gets a heap copy of the channel list, handed over with the signal.
    emit search_record_local(new QList<CHN_ID>(channels), lBegin, lEnd);
}

void VideoPlaybackMgr::SearchPicture(QList<CHN_ID>& channels, N_TIME_T lBegin, N_TIME_T lEnd)
{
    emit search_picture(new QList<CHN_ID>(channels), lBegin, lEnd);
}

void VideoPlaybackMgr::SearchAlarmRecord(QList<CHN_ID>& channels, uint ulSrc, int nRecordType, N_TIME_T lBegin,
                                         N_TIME_T lEnd)
{
    auto* info = new CSearchRecordInfo;
    info->chnList.assign(channels.begin(), channels.end());
    info->recordType = nRecordType;
    info->beginTime = lBegin;
    info->endTime = lEnd;
    emit search_alarmrec(info, ulSrc);
}

void VideoPlaybackMgr::SearchTags(QList<CHN_ID>& channels, uint ulSrc, N_TIME_T lBegin, N_TIME_T lEnd,
                                  QString strKeywords)
{
    emit search_tags(new QList<CHN_ID>(channels), lBegin, lEnd, ulSrc, strKeywords);
}

void VideoPlaybackMgr::SearchLocks(QList<CHN_ID>& channels, int nSrc, N_TIME_T lBegin, N_TIME_T lEnd)
{
    emit search_locks(new QList<CHN_ID>(channels), lBegin, lEnd, uint(nSrc));
}

void VideoPlaybackMgr::AddTag(const CPlaybackTagInfo& tag, uint ulSrc)
{
    emit add_tag(new CPlaybackTagInfo(tag), ulSrc);
}

void VideoPlaybackMgr::ModifyOrDelTag(const CPlaybackTagInfo& tag, bool bDel, bool bWithoutDay)
{
    emit modify_del_tag(new CPlaybackTagInfo(tag), bDel, bWithoutDay);
}

void VideoPlaybackMgr::AddLock(const CPlaybackLockInfo& lock)
{
    emit add_lock(new CPlaybackLockInfo(lock));
}

void VideoPlaybackMgr::DelLock(const CPlaybackLockInfo& lock)
{
    emit del_lock(new CPlaybackLockInfo(lock));
}

void VideoPlaybackMgr::SearchRecDailyStatus(uint ulSrc, const CRecMonthInfo& query)
{
    emit searchrec_dailystatus(ulSrc, new CRecMonthInfo(query));
}

void VideoPlaybackMgr::OnFinishSearch(ChnRecordMap map)
{
    emit refresh_record(map);
}

void VideoPlaybackMgr::OnFinishSearch(ChnSnapMap map)
{
    emit refresh_picture(map);
}

void VideoPlaybackMgr::OnFinishTagsSearch(ChnTagMap map)
{
    // Each channel's list is sorted by time before the views get it, as the day lists are.
    for (auto& kv : map)
        SortTags(kv.second);
    emit refresh_recordTags(map);
}

void VideoPlaybackMgr::OnFinishLockSearch(ChnLockMap map)
{
    for (auto& kv : map)
        SortLocks(kv.second);
    emit refresh_recordLocks(map);
}

void VideoPlaybackMgr::OnFinishAlarmSearch(ChnSrcRecordMap map)
{
    emit refresh_alarmrecord(&map);
}

void VideoPlaybackMgr::OnFinshRecDailyStatus(CRecMonthResult result)
{
    emit refresh_dailyrecresult(result);
}
