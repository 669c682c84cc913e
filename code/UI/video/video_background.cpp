/*
 * Carries out a pane's video requests on the thread it is moved to. Each slot calls the service
 * manager and reports back through the finish_* signals or sig_norecord, and slots that take a
 * pointer payload delete it themselves. When the hosting thread finishes, DropPending sets
 * m_bClosing and delivers the queued calls still waiting, which then skip the service and only
 * free their payloads. Day and month searches over several record sources run the per-source
 * queries together with QtConcurrent::blockingMapped and merge the answers in the fixed order
 * center, device, backup.
 */
#include "video_background.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_log.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QThread>
#include <QtConcurrent>
#include <functional>

namespace {

// Posted to this object after a thread change, so the hook runs in the new thread.
const QEvent::Type kHookEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
// The searched sources in priority order: the first of them holding a record on the day is the one
// played.
const uint kSources[] = {RECORD_SRC_CENTER, RECORD_SRC_DEVICE, RECORD_SRC_BACKUP};

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Outcome of one source search; result is the service's return code.
struct SourceSearchResult
{
    int source = 0;
    int result = 0;
    RECORD_LIST records;
};

// Outcome of one channel-and-source search. channel stays 0 when the item did not name exactly one
// channel.
struct ChannelSourceResult
{
    CHN_ID channel = 0;
    int source = 0;
    RECORD_LIST records;
};

// One work item per source bit 1, 2, 4 of the mask, in that order.
QList<CSearchRecordInfo> AddSourceItems(const CSearchRecordInfo& info, uint sources)
{
    QList<CSearchRecordInfo> items;
    for (uint src : kSources) {
        if (sources & src) {
            CSearchRecordInfo item = info;
            item.source = int(src);
            items << item;
        }
    }
    return items;
}

// An empty channel list returns result 0 with no records, so it counts as a success that found
// nothing.
SourceSearchResult SearchOneSource(const CSearchRecordInfo& item)
{
    SourceSearchResult r;
    r.source = item.source;
    if (item.chnList.empty()) {
        QV_LOG(4, QStringLiteral("Channel list is empty, src[%1]").arg(item.source));
        return r;
    }
    r.result = Svc()->AvSearchRecord(item.chnList.front(), item.source, item.recordType, item.beginTime,
                                     item.endTime, r.records);
    return r;
}

ChannelSourceResult SearchOneChannelSource(const CSearchRecordInfo& item)
{
    ChannelSourceResult r;
    r.source = item.source;
    if (item.chnList.size() != 1) {
        QV_LOG(4, QStringLiteral("Invalid mapped alarm search  channels (%1)").arg(int(item.chnList.size())));
        return r;
    }
    r.channel = item.chnList.front();
    // The service's return code is not used here; the result holds only the records.
    Svc()->AvSearchRecord(r.channel, item.source, item.recordType, item.beginTime, item.endTime, r.records);
    return r;
}

// Copies the request's channels, year, month and target into the result after the query, so every
// result names what it answers.
CRecMonthResult QueryMonthOfSource(const CRecMonthInfo& info)
{
    CRecMonthInfo query = info;
    CRecMonthResult result;
    Svc()->AvQureryRecordMonthStatus(query, result);
    result.chnList = info.chnList;
    result.year = info.year;
    result.month = info.month;
    result.target = info.target;
    return result;
}

// State 1 outranks 2, and 2 outranks everything else. Sources reporting 2 and 1 for a day merge to
// 1, 0 and 2 merge to 2, and any pair holding neither 1 nor 2 gives 0.
int MergeDayState(int a, int b)
{
    if (a == 1 || b == 1)
        return 1;
    if (a == 2 || b == 2)
        return 2;
    return 0;
}

// The overlap test is inclusive: a record from 23:50 to 00:10 the next morning touches both days.
bool TouchesDay(const CRecordBean& r, N_TIME_T dayBegin, N_TIME_T dayEnd)
{
    return r.endTime >= dayBegin && r.beginTime <= dayEnd;
}

// Returns the first source, in kSources order, with a record touching the day, or 0 if there is
// none. A source present with an empty list does not count.
int FirstSourceWithDayRecord(const SrcRecordMap& map, N_TIME_T dayBegin, N_TIME_T dayEnd)
{
    for (uint src : kSources) {
        auto it = map.find(RECORD_SRC_E(src));
        if (it == map.end())
            continue;
        for (const CRecordBean& r : it.value())
            if (TouchesDay(r, dayBegin, dayEnd))
                return int(src);
    }
    return 0;
}

// A null list gives an empty channel list.
std::list<CHN_ID> ToStdList(const QList<CHN_ID>* list)
{
    return list ? std::list<CHN_ID>(list->begin(), list->end()) : std::list<CHN_ID>();
}

// Converts a seconds count to its date in local time.
QDate LocalDate(N_TIME_T t)
{
    return QDateTime::fromSecsSinceEpoch(t).date();
}

N_TIME_T DayStart(const QDate& date)
{
    return static_cast<N_TIME_T>(QDateTime(date, QTime(0, 0)).toSecsSinceEpoch());
}

} // namespace

VideoBackground::VideoBackground(QObject* parent) : QObject(parent)
{
    RegisterVideoMetaTypes();
}

// The bounds run from local midnight to 23:59:59 on the date.
void VideoBackground::DayBounds(const QDate& date, N_TIME_T& begin, N_TIME_T& end)
{
    begin = DayStart(date);
    end = static_cast<N_TIME_T>(QDateTime(date, QTime(23, 59, 59)).toSecsSinceEpoch());
}

// On ThreadChange the object still lives in the old thread, but an event posted now moves with it,
// so kHookEvent is handled in the new thread. The first queued slot call also tries the hook, and
// HookThreadEnd ignores repeats.
bool VideoBackground::event(QEvent* e)
{
    if (e->type() == QEvent::ThreadChange) {
        // Reaches the new thread with the object: connect to that thread's end there.
        QCoreApplication::postEvent(this, new QEvent(kHookEvent), Qt::HighEventPriority);
    } else if (e->type() == kHookEvent) {
        HookThreadEnd();
        return true;
    } else if (e->type() == QEvent::MetaCall) {
        HookThreadEnd();
    }
    return QObject::event(e);
}

// Connects the thread's finished signal once, and only when the object lives in a thread other
// than the application's. The direct connection runs DropPending in the ending thread.
void VideoBackground::HookThreadEnd()
{
    if (m_bHooked)
        return;
    QThread* t = thread();
    QCoreApplication* app = QCoreApplication::instance();
    if (!t || (app && t == app->thread()))
        return;
    m_bHooked = true;
    connect(t, &QThread::finished, this, &VideoBackground::DropPending, Qt::DirectConnection);
}

// Moves to the thread and hooks its end at once. Setting m_bHooked keeps the event path from
// connecting a second time.
void VideoBackground::RunOn(QThread* thread)
{
    m_bHooked = true;
    moveToThread(thread);
    connect(thread, &QThread::finished, this, &VideoBackground::DropPending, Qt::DirectConnection);
}

// Runs on the ending thread after its event loop: frees the payloads of the requests left.
void VideoBackground::DropPending()
{
    // Once the flag is set, the queued calls still waiting are delivered here. Each of them frees
    // its payload, if it has one, and skips the service.
    m_bClosing = true;
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

// ---- requests of the pane --------------------------------------------------------------

void VideoBackground::OnPlayLive(N_HWND pPlayWnd, CHN_ID nChnId, int nStream)
{
    // The requests below skip the service once m_bClosing is set.
    if (!m_bClosing)
        Svc()->AvPlayLive(nChnId, pPlayWnd, nStream);
}

void VideoBackground::OnChangeStream(N_HWND pPlayWnd, int nStream)
{
    if (!m_bClosing)
        Svc()->AvRealPlayChangeStream(pPlayWnd, nStream);
}

void VideoBackground::OnStopPlay(N_HWND pPlayWnd)
{
    if (!m_bClosing)
        Svc()->AvStopPlay(pPlayWnd);
}

void VideoBackground::OnGotoPreset(CHN_ID nChn, int nPreset)
{
    if (!m_bClosing)
        Svc()->PtzGotoPreset(nChn, nPreset);
}

void VideoBackground::OnPlayTrans(N_HWND pPlayWnd, CHN_ID nChnId, N_TIME_T lBeginTime, N_TIME_T lEndTime,
                                  uint lPlaySrc, uint ulSession)
{
    if (m_bClosing)
        return;
    // Reports the result together with the source that was played.
    const int r = Svc()->AvPlayTransByTime(pPlayWnd, nChnId, lBeginTime, lEndTime, lPlaySrc, ulSession);
    emit finish_playback(r, lPlaySrc);
}

void VideoBackground::OnStartIntercom(N_HWND pPlayWnd)
{
    if (!m_bClosing)
        emit finish_playsound(Svc()->AvStartIntercom(pPlayWnd));
}

void VideoBackground::OnStartIntercom(CHN_ID lChnId)
{
    if (!m_bClosing)
        emit finish_playsound(Svc()->AvStartIntercom(lChnId));
}

void VideoBackground::OnStopIntercom()
{
    if (!m_bClosing)
        emit finish_playsound(Svc()->AvStopIntercom());
}

void VideoBackground::OnStartSound(N_HWND pPlayWnd)
{
    if (!m_bClosing)
        Svc()->AvStartSound(pPlayWnd);
}

void VideoBackground::OnStopSound()
{
    if (!m_bClosing)
        Svc()->AvStopSound();
}

void VideoBackground::OnStepBack(N_HWND pPlayWnd)
{
    if (!m_bClosing)
        Svc()->AvStepBack(pPlayWnd);
}

void VideoBackground::OnStepForward(N_HWND pPlayWnd)
{
    if (!m_bClosing)
        Svc()->AvStepForward(pPlayWnd);
}

// The event is deleted whether or not it was reported.
void VideoBackground::OnPlayEvent(N_HWND pPlayWnd, CEventBean* pEvent)
{
    if (!m_bClosing)
        Svc()->AvOnReportEvent(pPlayWnd, pEvent);
    delete pEvent;
}

// ---- position, speed, pause ----------------------------------------------------------------

void VideoBackground::OnGetPlayTime(N_HWND pPlayWnd)
{
    if (m_bClosing)
        return;
    // A failed read reports time 0.
    N_TIME_T t = 0;
    if (Svc()->AvGetPlayTime(pPlayWnd, t) != 0)
        t = 0;
    emit finish_get_play_time(t);
}

// Keeps this pane within lThrethold of the shared time. With lStdTime 1000 and a threshold of 2,
// forward play pauses at 1005 (ahead), and at 995 (behind) it seeks to 1000 and sets the speed
// again. Backward play swaps the two cases, and times from 998 to 1002 are left alone. A failed
// time read does nothing.
void VideoBackground::OnSyncPlayTime(N_HWND pPlayWnd, N_TIME_T lStdTime, N_TIME_T lThrethold, int nSpeed)
{
    if (m_bClosing)
        return;
    N_TIME_T t = 0;
    if (Svc()->AvGetPlayTime(pPlayWnd, t) != 0)
        return;
    const qint64 time = t;
    const qint64 low = qint64(lStdTime) - lThrethold;
    const qint64 high = qint64(lStdTime) + lThrethold;
    const bool forward = CCommonUtil::IsPlayForward(nSpeed) == 1;
    const bool ahead = forward ? time > high : time < low;
    const bool behind = forward ? time < low : time > high;
    if (ahead) {
        Svc()->AvPausePlay(pPlayWnd, 1);
    } else if (behind) {
        Svc()->AvSetPlayTime(pPlayWnd, lStdTime);
        Svc()->AvSpeedPlay(pPlayWnd, nSpeed);
    }
}

void VideoBackground::OnSetPlaySpeed(N_HWND pPlayWnd, int nSpeed)
{
    if (!m_bClosing)
        Svc()->AvSpeedPlay(pPlayWnd, nSpeed);
}

void VideoBackground::OnSetPlayPos(N_TIME_T lTime, N_HWND pPlayWnd)
{
    if (!m_bClosing)
        Svc()->AvSetPlayTime(pPlayWnd, lTime);
}

void VideoBackground::OnPausePlay(N_HWND pPlayWnd, bool bPause)
{
    if (!m_bClosing)
        Svc()->AvPausePlay(pPlayWnd, bPause ? 1 : 0);
}

// Sync mode makes NoRecord stop the window instead of sending sig_norecord.
void VideoBackground::OnSetSync(bool bSync)
{
    m_bSync = bSync;
}

// ---- searches of one day -------------------------------------------------------------------

VideoBackground::SourceSearch VideoBackground::SearchSources(CHN_ID chn, const QDate& date, uint sources, int type)
{
    // Searches one channel's day in every requested source at once. A source whose call fails sets
    // failed and is left out of the map. found is the first source, in kSources order, with a
    // record on the day.
    CSearchRecordInfo info;
    info.chnList.push_back(chn);
    info.recordType = type;
    DayBounds(date, info.beginTime, info.endTime);
    const QList<CSearchRecordInfo> items = AddSourceItems(info, sources);
    const QList<SourceSearchResult> results =
        QtConcurrent::blockingMapped(items, std::function<SourceSearchResult(const CSearchRecordInfo&)>(SearchOneSource));
    // Collect in work-list order: the answer does not depend on which search ended first.
    SourceSearch out;
    for (const SourceSearchResult& r : results) {
        if (r.result != 0) {
            out.failed = true;
            continue;
        }
        out.map.insert(RECORD_SRC_E(r.source), r.records);
    }
    out.found = FirstSourceWithDayRecord(out.map, info.beginTime, info.endTime);
    return out;
}

// Tags and locks are searched only for the central source; both slots ignore any other source.
void VideoBackground::AnswerDayTagsAndLocks(CHN_ID chn, const QDate& date)
{
    OnSearchOneChnIdTag(chn, date, RECORD_SRC_CENTER);
    OnSearchOneChnLock(chn, date, RECORD_SRC_CENTER);
}

void VideoBackground::OnStartSearch(CHN_ID lChnId, QDate oDate, uint enSrc, int lType)
{
    if (m_bClosing)
        return;
    SourceSearch s = SearchSources(lChnId, oDate, enSrc, lType);
    // When no record is found, the code is 1 if some source failed and 0 otherwise; a failing
    // central search with an empty device result gives 1.
    if (s.found == 0) {
        emit finish_recsearch(lChnId, s.failed ? 1 : 0, oDate, s.map);
        return;
    }
    emit finish_recsearch(lChnId, 0, oDate, s.map);
    if (s.found == RECORD_SRC_CENTER)
        AnswerDayTagsAndLocks(lChnId, oDate);
}

// Copies and deletes the search request first. If a source holds a record for the day, playback
// starts from the start of that day on that source.
void VideoBackground::OnSearchAndPlayback(CSearchRecordInfo* pSearchInfo, uint ulSearchSrc, QDate oDate,
                                          N_HWND pPlayWnd, int nSpeed)
{
    if (!pSearchInfo)
        return;
    if (m_bClosing || pSearchInfo->chnList.size() != 1) {
        delete pSearchInfo;
        return;
    }
    const CHN_ID chn = pSearchInfo->chnList.front();
    const int type = pSearchInfo->recordType;
    delete pSearchInfo;
    SourceSearch s = SearchSources(chn, oDate, ulSearchSrc, type);
    if (s.found == 0) {
        emit finish_recsearch(chn, s.failed ? 1 : 0, oDate, s.map);
        return;
    }
    // The found source's records are copied to the heap because PlayDay takes the list and deletes
    // it.
    auto* list = new RECORD_LIST(s.map.value(RECORD_SRC_E(s.found)));
    emit finish_recsearch(chn, 0, oDate, s.map);
    if (s.found == RECORD_SRC_CENTER)
        AnswerDayTagsAndLocks(chn, oDate);
    N_TIME_T dayBegin = 0, dayEnd = 0;
    DayBounds(oDate, dayBegin, dayEnd);
    OnPlayback(chn, list, dayBegin, uint(s.found), type, pPlayWnd, nSpeed);
}

// With bSmartOnly, the plain search is skipped and ulSearchSrc is used as the source. Otherwise
// the source found by the plain search is used, and its map is sent along with the smart result.
// pMacroBlock is freed with delete[] on every path.
void VideoBackground::OnSmartSearchAndPlayback(CHN_ID lChnId, QDate oDate, uint ulSearchSrc, N_HWND pPlayWnd,
                                               N_BOOL* pMacroBlock, int lSensitiveValue, bool bSmartOnly)
{
    if (m_bClosing) {
        delete[] pMacroBlock;
        return;
    }
    SrcRecordMap common;
    uint source = ulSearchSrc;
    if (!bSmartOnly) {
        SourceSearch s = SearchSources(lChnId, oDate, ulSearchSrc, RECORD_TYPE_ALL);
        common = s.map;
        if (s.found == 0) {
            emit finish_recsearch(lChnId, s.failed ? 1 : 0, oDate, common);
            delete[] pMacroBlock;
            return;
        }
        source = uint(s.found);
    }
    N_TIME_T dayBegin = 0, dayEnd = 0;
    DayBounds(oDate, dayBegin, dayEnd);
    SrcRecordPair pair;
    pair.first = RECORD_SRC_E(source);
    const int r = Svc()->AvSmartRecordSearch(lChnId, int(source), dayBegin, dayEnd, pMacroBlock, lSensitiveValue,
                                             pair.second);
    delete[] pMacroBlock;
    emit finish_smartsearch(lChnId, r, oDate, common, pair, bSmartOnly);
    // Playback starts only when the smart search succeeded.
    if (r == 0)
        OnPlaySmartRecord(lChnId, dayBegin, source, pPlayWnd);
}

// Builds one item per channel and requested source and searches them together. The records are
// then grouped by channel and, within each channel, by source.
void VideoBackground::OnAlarmRecordSearch(CSearchRecordInfo* pSearchInfo, uint ulSearchSrc)
{
    if (!pSearchInfo)
        return;
    if (m_bClosing || pSearchInfo->chnList.empty()) {
        delete pSearchInfo;
        return;
    }
    const CSearchRecordInfo info = *pSearchInfo;
    delete pSearchInfo;
    // Channel-major work list: every source of the first channel, then of the next.
    QList<CSearchRecordInfo> items;
    for (CHN_ID chn : info.chnList) {
        for (uint src : kSources) {
            if (!(ulSearchSrc & src))
                continue;
            CSearchRecordInfo item;
            item.chnList.push_back(chn);
            item.source = int(src);
            item.recordType = info.recordType;
            item.beginTime = info.beginTime;
            item.endTime = info.endTime;
            items << item;
        }
    }
    const QList<ChannelSourceResult> results = QtConcurrent::blockingMapped(
        items, std::function<ChannelSourceResult(const CSearchRecordInfo&)>(SearchOneChannelSource));
    ChnSrcRecordMap map;
    for (const ChannelSourceResult& r : results)
        map[r.channel].insert(RECORD_SRC_E(r.source), r.records);
    emit finish_alarmrec_search(map);
}

// ---- searches over several channels ---------------------------------------------------------

void VideoBackground::OnStartSearchLocalRec(QList<CHN_ID>* pList, N_TIME_T lBeginTime, N_TIME_T lEndTime)
{
    if (m_bClosing) {
        delete pList;
        return;
    }
    ChnRecordMap map;
    for (CHN_ID chn : ToStdList(pList)) {
        RECORD_LIST records;
        Svc()->AvSearchRecord(chn, RECORD_SRC_LOCAL, RECORD_TYPE_ALL, lBeginTime, lEndTime, records);
        map.insert({chn, records});   // a channel listed twice keeps its first entry
    }
    delete pList;
    emit finish_search(map);
}

void VideoBackground::OnStartSearchPic(QList<CHN_ID>* pList, N_TIME_T lBeginTime, N_TIME_T lEndTime)
{
    if (m_bClosing) {
        delete pList;
        return;
    }
    ChnSnapMap map;
    // All channels go to the service in a single call.
    Svc()->AvSearchSnap(ToStdList(pList), lBeginTime, lEndTime, map);
    delete pList;
    emit finish_search(map);
}

void VideoBackground::OnSearchRecordTags(QList<CHN_ID>* pChnList, N_TIME_T lBeginTime, N_TIME_T lEndTime, uint enSrc,
                                         QString strKeyWords)
{
    if (m_bClosing) {
        delete pChnList;
        return;
    }
    const std::list<CHN_ID> channels = ToStdList(pChnList);
    ChnTagMap map;
    Svc()->AvSearchChnsRecTags(channels, int(enSrc), lBeginTime, lEndTime, strKeyWords.toUtf8().toStdString(), map);
    for (CHN_ID chn : channels)
        map[chn];   // every requested channel gets an entry
    delete pChnList;
    emit finish_tagsearch(map);
}

void VideoBackground::OnSearchRecordLocks(QList<CHN_ID>* pChnList, N_TIME_T lBeginTime, N_TIME_T lEndTime, uint enSrc)
{
    if (m_bClosing) {
        delete pChnList;
        return;
    }
    const std::list<CHN_ID> channels = ToStdList(pChnList);
    ChnLockMap map;
    Svc()->AvSearchLockedRecord(channels, lBeginTime, lEndTime, int(enSrc), map);
    // As with tags, every requested channel gets an entry even when it has no locks.
    for (CHN_ID chn : channels)
        map[chn];
    delete pChnList;
    emit finish_locksearch(map);
}

// ---- playback -------------------------------------------------------------------------------

bool VideoBackground::SeekIfPlayingDay(N_HWND wnd, N_TIME_T playTime, uint source)
{
    // This is a shortcut for when the window already plays the same source on the same local date:
    // only the position moves. If the time cannot be read it stays -1, and the check fails.
    N_TIME_T t = -1;
    int src = 0;
    Svc()->AvGetPlayTime(wnd, t);
    Svc()->AvGetPlaySrc(wnd, src);
    if (t < 0 || src != int(source) || LocalDate(t) != LocalDate(playTime))
        return false;
    emit finish_playback(Svc()->AvSetPlayTime(wnd, playTime), source);
    return true;
}

void VideoBackground::NoRecord(N_HWND wnd)
{
    if (m_bSync)
        Svc()->AvStopPlay(wnd);
    else
        emit sig_norecord();
}

// Plays a day's records from playTime. list is deleted on every path except a null list, which
// stops the window instead. Forward play needs a record on the day ending after playTime, and
// backward play needs one beginning before it; otherwise NoRecord is called. For example, forward
// play with records only from 08:00 to 09:00 finds nothing at a playTime of 10:00.
void VideoBackground::PlayDay(CHN_ID chn, RECORD_LIST* list, N_TIME_T playTime, uint source, int type, N_HWND wnd,
                              int speed, bool seekShortcut)
{
    if (m_bClosing) {
        delete list;
        return;
    }
    if (!list) {
        Svc()->AvStopPlay(wnd);
        return;
    }
    N_TIME_T dayBegin = 0, dayEnd = 0;
    DayBounds(LocalDate(playTime), dayBegin, dayEnd);
    const bool forward = CCommonUtil::IsPlayForward(speed) == 1;
    bool found = false;
    for (const CRecordBean& r : *list) {
        if (TouchesDay(r, dayBegin, dayEnd) && (forward ? r.endTime > playTime : r.beginTime < playTime)) {
            found = true;
            break;
        }
    }
    if (!found) {
        delete list;
        NoRecord(wnd);
        return;
    }
    if (seekShortcut && SeekIfPlayingDay(wnd, playTime, source)) {
        delete list;
        return;
    }
    CVideoRecordParam param;
    param.chnId = chn;
    param.rangeBegin = dayBegin;
    param.rangeEnd = dayEnd;
    param.startTime = playTime;
    param.source = int(source);
    param.recordType = type;
    param.recordList = *list;
    delete list;
    const int r = Svc()->AvRecordPlay(wnd, param);
    // The speed is applied only after a successful start, but the result is reported either way.
    if (r == 0)
        Svc()->AvSpeedPlay(wnd, speed);
    emit finish_playback(r, source);
}

// Search-driven playback, which tries the seek shortcut first.
void VideoBackground::OnPlayback(CHN_ID lChnId, RECORD_LIST* pRecordList, N_TIME_T lPlayTime, uint enSrc, int enType,
                                 N_HWND pPlayWnd, int nSpeed)
{
    PlayDay(lChnId, pRecordList, lPlayTime, enSrc, enType, pPlayWnd, nSpeed, true);
}

// This overload always uses the device source and all record types, and never takes the seek
// shortcut.
void VideoBackground::OnPlayback(CHN_ID lChnId, RECORD_LIST* pRecordList, N_TIME_T lPlayTime, N_HWND pPlayWnd,
                                 int nSpeed)
{
    PlayDay(lChnId, pRecordList, lPlayTime, RECORD_SRC_DEVICE, RECORD_TYPE_ALL, pPlayWnd, nSpeed, false);
}

// Plays one record file, starting at its begin for forward speeds and at its end otherwise.
void VideoBackground::OnPlayback(CRecordBean* pRecFile, N_HWND pPlayWnd, int nSpeed)
{
    if (!pRecFile)
        return;
    if (m_bClosing) {
        delete pRecFile;
        return;
    }
    const CRecordBean rec = *pRecFile;
    delete pRecFile;
    CVideoRecordParam param;
    param.chnId = rec.chnId;
    param.rangeBegin = rec.beginTime;
    param.rangeEnd = rec.endTime;
    param.startTime = CCommonUtil::IsPlayForward(nSpeed) == 1 ? rec.beginTime : rec.endTime;
    param.source = rec.source;
    param.recordType = rec.recordType;
    param.recordList.push_back(rec);
    const int r = Svc()->AvRecordPlay(pPlayWnd, param);
    if (r == 0)
        Svc()->AvSpeedPlay(pPlayWnd, nSpeed);
    emit finish_fileplayback(rec.chnId, r);
}

void VideoBackground::OnPlayLocalFile(N_HWND pPlayWnd, QString strPath)
{
    if (m_bClosing)
        return;
    // The path is converted to the local 8-bit encoding for the service.
    const QByteArray path = strPath.toLocal8Bit();
    emit finish_localfile(pPlayWnd, Svc()->AvFilePlay(pPlayWnd, path.constData()));
}

// Smart playback spans the whole local day of lPlayTime with smartFlag set. finish_smartplay is
// sent only on success, while finish_playback is sent in every case.
void VideoBackground::OnPlaySmartRecord(CHN_ID lChnId, N_TIME_T lPlayTime, uint enSrc, N_HWND pPlayWnd)
{
    if (m_bClosing || SeekIfPlayingDay(pPlayWnd, lPlayTime, enSrc))
        return;
    CVideoRecordParam param;
    param.chnId = lChnId;
    param.startTime = lPlayTime;
    param.source = int(enSrc);
    param.recordType = RECORD_TYPE_ALL;
    param.smartFlag = 1;
    DayBounds(LocalDate(lPlayTime), param.rangeBegin, param.rangeEnd);
    const int r = Svc()->AvRecordPlay(pPlayWnd, param);
    if (r == 0)
        emit finish_smartplay(0);
    emit finish_playback(r, enSrc);
}

// Plays smart records only if some record ends after lPlayTime. The list is freed before the
// closing check, so it is released in every case.
void VideoBackground::OnPlaybackSmart(CHN_ID lChnId, RECORD_LIST* pRecordList, N_TIME_T lPlayTime, uint enSrc,
                                      N_HWND pPlayWnd)
{
    bool later = false;
    if (pRecordList)
        for (const CRecordBean& r : *pRecordList)
            later |= r.endTime > lPlayTime;
    delete pRecordList;
    if (m_bClosing)
        return;
    if (later)
        OnPlaySmartRecord(lChnId, lPlayTime, enSrc, pPlayWnd);
    else
        NoRecord(pPlayWnd);
}

// ---- tags and locks ------------------------------------------------------------------------

void VideoBackground::OnAddTag(CPlaybackTagInfo* pTagInfo, uint enSrc)
{
    if (!pTagInfo)
        return;
    if (m_bClosing) {
        delete pTagInfo;
        return;
    }
    CPlaybackTagInfo tag = *pTagInfo;
    delete pTagInfo;
    // The added tag is reported with the local date of its time.
    const int r = Svc()->AvAddChnTag(tag, int(enSrc), tag.tagId);
    emit finish_addtag(r, LocalDate(tag.tagTime), tag);
}

void VideoBackground::OnModifyOrDelTag(CPlaybackTagInfo* pTagInfo, bool bDel, bool bWithoutDay)
{
    if (!pTagInfo)
        return;
    if (m_bClosing) {
        delete pTagInfo;
        return;
    }
    CPlaybackTagInfo tag = *pTagInfo;
    delete pTagInfo;
    // Deleting and renaming both act on the central source. bWithoutDay picks the signal form that
    // carries no date.
    const int r = bDel ? Svc()->AvDeleteTag(tag, RECORD_SRC_CENTER) : Svc()->AvModifyTagName(tag, RECORD_SRC_CENTER);
    if (bWithoutDay)
        emit finish_modify_del(r, tag, bDel);
    else
        emit finish_modify_del(r, LocalDate(tag.tagTime), tag, bDel);
}

void VideoBackground::OnSearchOneChnIdTag(CHN_ID lChnId, QDate oDate, uint src)
{
    // Only the central source is searched; any other source leaves the request unanswered.
    if (m_bClosing || src != RECORD_SRC_CENTER)
        return;
    const N_TIME_T begin = DayStart(oDate);
    RECORDTAG_LIST list;
    // begin + 86399 is one second short of 24 hours after local midnight.
    const int r = Svc()->AvSearchRecordTags(lChnId, RECORD_SRC_CENTER, begin, begin + 86399, std::string(), list);
    emit finish_tagsearch(r, oDate, list);
}

void VideoBackground::OnSearchOneChnLock(CHN_ID lChnId, QDate oDate, uint src)
{
    if (m_bClosing || src != RECORD_SRC_CENTER)
        return;
    const N_TIME_T begin = DayStart(oDate);
    RECORDLOCK_LIST list;
    const int r = Svc()->AvSearchLockedRecord(lChnId, begin, begin + 86399, RECORD_SRC_CENTER, list);
    emit finish_locksearch(r, oDate, list);
}

void VideoBackground::OnAddLock(CPlaybackLockInfo* pLockInfo)
{
    if (!pLockInfo)
        return;
    if (m_bClosing) {
        delete pLockInfo;
        return;
    }
    CPlaybackLockInfo lock = *pLockInfo;
    delete pLockInfo;
    const int r = Svc()->AvAddRecordLock(lock);
    emit finish_addlock(r, lock);
}

void VideoBackground::OnDelLock(CPlaybackLockInfo* pLockInfo)
{
    if (!pLockInfo)
        return;
    if (m_bClosing) {
        delete pLockInfo;
        return;
    }
    CPlaybackLockInfo lock = *pLockInfo;
    delete pLockInfo;
    const int r = Svc()->AvDeleteReordLock(lock);
    emit finish_dellock(r, lock);
}

// ---- month status --------------------------------------------------------------------------

void VideoBackground::OnSearchRecDailyStatus(uint ulSearchSrc, CRecMonthInfo* pInfo)
{
    // Unlike the other slots, this one copies and frees the request before the closing check.
    if (!pInfo)
        return;
    const CRecMonthInfo info = *pInfo;
    delete pInfo;
    if (m_bClosing)
        return;
    // Builds one query per requested source.
    QList<CRecMonthInfo> items;
    for (uint src : kSources) {
        if (ulSearchSrc & src) {
            CRecMonthInfo item = info;
            item.source = int(src);
            items << item;
        }
    }
    CRecMonthResult merged;
    if (items.isEmpty()) {
        // No source to ask: every day without recordings.
        merged.chnList = info.chnList;
        merged.year = info.year;
        merged.month = info.month;
        merged.target = info.target;
        emit finish_rec_dailystatus(merged);
        return;
    }
    // The queries run together. The leading value and the identifying fields come from the first
    // result, and each day is merged across all results with MergeDayState, so a day reported as 2
    // by center and 1 by device comes out as 1.
    const QList<CRecMonthResult> results = QtConcurrent::blockingMapped(
        items, std::function<CRecMonthResult(const CRecMonthInfo&)>(QueryMonthOfSource));
    const CRecMonthResult& first = results.first();
    merged.dayStatus[0] = first.dayStatus[0];
    merged.chnList = first.chnList;
    merged.year = first.year;
    merged.month = first.month;
    merged.target = first.target;
    // dayStatus[0] is the leading value; days are 1 to 31.
    for (const CRecMonthResult& r : results)
        for (int d = 1; d < 32; ++d)
            merged.dayStatus[d] = MergeDayState(merged.dayStatus[d], r.dayStatus[d]);
    emit finish_rec_dailystatus(merged);
}
