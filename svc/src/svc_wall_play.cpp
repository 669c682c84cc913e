// Video walls: decoding on sub-windows (live, alarm-linked live, playback, transfer), window and
// whole-wall sequences, maximising, and LED strip changes.
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_oplog.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include "svc_store.h"
#include "svc_video.h"
#include "svc_wall.h"
#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>

namespace svc {
namespace wall {
namespace {

// Width and height of one screen in wall coordinates. checkLed accepts strip edges up to columns *
// kUnit and rows * kUnit, so a 4 x 2 wall allows a right edge up to 40320 and a bottom edge up to
// 20160.
constexpr int kUnit = 10080;
// Permission that requirePermission checks before every wall write, and before a local input may
// be shown.
constexpr int kWallPermission = 8;
// Operation-log codes of the wall operations.
constexpr int kLogBind = 87;
constexpr int kLogUnbind = 88;
constexpr int kLogLayout = 89;
constexpr int kLogStartLive = 90;
constexpr int kLogStopLive = 91;
// Used by VideoWallStartLive, which logs against the wall id where VideoWallRealPlay logs against
// the channel.
constexpr int kLogAlarmLive = 117;
constexpr int kReadOnly = -1;   // a changeWnd pass that only reads

// Error codes that VideoWallDelLED reports per strip instead of deleting it, keyed by LED id. The
// mutex serialises refuseLedDeleteRow and ledRowRefusal on the map.
struct LedRefusals
{
    QMutex mutex;
    std::map<long long, int> rows;
};
// A function-local static, so the map is built on first use; C++11 makes that first initialisation
// thread-safe.
LedRefusals& ledRefusals()
{
    static LedRefusals r;
    return r;
}

// Hands out 1000, 1001, 1002 and so on, in call order. The atomic post-increment keeps concurrent
// callers from sharing a number. Callers draw a number before changeWnd, so a change that fails
// still uses one up.
int32_t nextTaskNo()
{
    static std::atomic<int32_t> next{1000};
    return next++;
}

// Entry checks of a wall write: logged in with permission 8, a known wall.
int enterWallWrite(long long wallId)
{
    // A nonzero code from the permission check is returned unchanged, and the wall is looked up
    // only after that check passes.
    if (const int r = requirePermission(kWallPermission))
        return r;
    CVideoWallInfo info;
    return find(wallId, info) ? SVC_OK : SVC_ERR_NOT_FOUND;
}

// The sub-window record of a window, made when the window has none yet; null for an index the
// window's layout does not have.
CVideoWallSceneSubWndInfo* subWndOf(CVideoWallSceneWndBean& b, int subWnd)
{
    // Takes the number of sub-windows from the layout. std::max(count, 1) still admits index 0
    // when the layout yields 0 or less, so a whole window keeps its single sub-window. For a
    // layout with a count of 4, indices 0 to 3 pass and index 4 gives null.
    const int count = CCommonUtil::GetWndCountByViewLayout(static_cast<tagVideoLayout>(b.layout));
    if (subWnd < 0 || subWnd >= std::max(count, 1))
        return nullptr;
    // operator[] inserts a default record when the index is absent. The index is written into it
    // so that a new record carries its own position.
    CVideoWallSceneSubWndInfo& sub = b.subWnds[subWnd];
    sub.subWndIndex = subWnd;
    return &sub;
}

// Channel check of a live request: local inputs of the wall need permission 8, channels the
// live right.
int liveAllowed(const CVideoWallLiveParam& p)
{
    // A local input has no channel record, so only the wall permission gates it. Any other type
    // must resolve through channelFor with the live right, and that call's code is returned.
    if (p.channelType == CHANNEL_TYPE_LOCAL_INPUT)
        return requirePermission(kWallPermission);
    VideoChannel c;
    return channelFor(p.channelId, kRightLive, c);
}

// Shared by VideoWallRealPlay, which passes state 2, and VideoWallStartLive, which passes state
// 10. All checks run before a task number is drawn. The sub-window is rewritten through changeWnd,
// and only state 10 keeps the task number, both in the record and in p.taskNo.
int startLive(CVideoWallLiveParam& p, int playState)
{
    if (const int r = enterWallWrite(p.wallId))
        return r;
    if (const int r = liveAllowed(p))
        return r;
    const int32_t task = nextTaskNo();
    const int r = changeWnd(p.wallId, p.windowId, [&](CVideoWallSceneWndBean& b) {
        CVideoWallSceneSubWndInfo* sub = subWndOf(b, p.subWndIndex);
        if (!sub)
            return int(SVC_ERR_INVALID_PARAM);
        if (b.patrolId > 0)
            return int(SVC_ERR_BUSY);   // the window shows its sequence
        sub->channelId = p.channelId;
        sub->channelType = p.channelType;
        sub->stream = p.stream;
        sub->playState = playState;
        // A state-10 record keeps its task number, which VideoWallStopLinkLive must later present;
        // every other state stores 0.
        sub->taskNo = playState == 10 ? task : 0;
        sub->preset = 0;
        return int(SVC_OK);
    });
    // p.taskNo is written only on success, so after a failure the caller's value is left as it
    // was.
    if (r == SVC_OK && playState == 10)
        p.taskNo = task;
    return r;
}

// Stops one sub-window when it plays in the given state (any when -1) with the given task;
// channel is the one the sub-window holds.
int stopSubWnd(long long wallId, int wnd, int subWnd, int state, int taskNo, CHN_ID* channel = nullptr)
{
    if (const int r = enterWallWrite(wallId))
        return r;
    return changeWnd(wallId, wnd, [&](CVideoWallSceneWndBean& b) {
        CVideoWallSceneSubWndInfo* sub = subWndOf(b, subWnd);
        if (!sub)
            return int(SVC_ERR_INVALID_PARAM);
        // The channel is read before the state checks, so VideoWallStopPlay can log it. Stopping
        // clears only play state, task and preset; channelId and stream stay in place.
        if (channel)
            *channel = sub->channelId;
        // Example: state 10 with taskNo 1005 against a stored task 1004 gives NOT_FOUND. A
        // sub-window in some other state is left alone, yet the call still returns SVC_OK.
        if (state >= 0 && sub->playState == state && sub->taskNo != taskNo)
            return int(SVC_ERR_NOT_FOUND);   // no such task on the sub-window
        if (state < 0 || sub->playState == state) {
            sub->playState = 0;
            sub->taskNo = 0;
            sub->preset = 0;
        }
        return int(SVC_OK);
    });
}

// Because id > 0 is tested first, no query runs for an id of zero or less.
bool patrolExists(long long id)
{
    QSqlQuery q(Store::db());
    return id > 0 && Store::exec(q, QStringLiteral("SELECT 1 FROM patrols WHERE id = ?"), {id}) && q.next();
}

// True when any record of the channel and source covers instant t, with both bounds inclusive.
// LIMIT 1 is used because one row settles it. Only this single instant is tested, not a span.
bool recordingAt(CHN_ID chn, int source, N_TIME_T t)
{
    QSqlQuery q(Store::db());
    return Store::exec(q,
                       QStringLiteral("SELECT 1 FROM video_records WHERE chn_id = ? AND source = ? AND begin_time <= ? "
                                      "AND end_time >= ? LIMIT 1"),
                       {chn, source, t, t})
           && q.next();
}

// The callers pass action 0 to start, 1 to pause, 2 to resume and 3 to stop. A patrol id is
// checked only on start. For a wall target, WallPatrol.state is 0 when nothing runs, 1 while
// running and 2 while paused.
int seqDisplay(long long wallId, long long target, tagResourceType type, int action, long long patrol)
{
    if (const int r = enterWallWrite(wallId))
        return r;
    if (action == 0 && !patrolExists(patrol))
        return SVC_ERR_NOT_FOUND;
    if (type == RESOURCE_TYPE_WALL) {
        return changeWallPatrol(wallId, [&](WallPatrol& w) {
            if (target != wallId)
                return int(SVC_ERR_NOT_FOUND);   // the scene's group id is the wall's
            if (action == 0) {
                w.patrol = patrol;
                w.state = 1;
            } else if (action == 3) {
                w.patrol = 0;
                w.state = 0;
            } else if (w.state == 0) {
                return int(SVC_ERR_INVALID_PARAM);   // nothing runs
            } else {
                // Pause sets state 2 and resume sets state 1. Pausing a sequence that is already
                // paused leaves it at 2, without an error.
                w.state = action == 1 ? 2 : 1;
            }
            return int(SVC_OK);
        });
    }
    // target arrives as a long long but windows are int32_t, so values out of that range are
    // rejected before the narrowing cast.
    if (type != RESOURCE_TYPE_WND || target < INT32_MIN || target > INT32_MAX)
        return SVC_ERR_INVALID_PARAM;
    return changeWnd(wallId, static_cast<int32_t>(target), [&](CVideoWallSceneWndBean& b) {
        // Starting a window sequence stops every sub-window's play and removes maximising; channel
        // bindings stay as they are.
        if (action == 0) {
            for (auto& kv : b.subWnds) {
                kv.second.playState = 0;
                kv.second.taskNo = 0;
            }
            b.patrolId = patrol;
            b.patrolPaused = 0;
            b.maximised = 0;
            return int(SVC_OK);
        }
        // Stopping a window that runs no sequence succeeds, so a repeated stop is harmless; pause
        // and resume in that case give INVALID_PARAM.
        if (b.patrolId <= 0)
            return action == 3 ? int(SVC_OK) : int(SVC_ERR_INVALID_PARAM);
        if (action == 3) {
            b.patrolId = 0;
            b.patrolPaused = 0;
        } else {
            b.patrolPaused = action == 1 ? 1 : 0;
        }
        return int(SVC_OK);
    });
}

// Rules of a strip: text present and within the decoder's bytes and lines, inside the wall, no
// overlap with another strip (shared edges allowed).
int checkLed(const CVideoWallInfo& info, const CPMRCapability& cap, const std::map<COMMON_ID, CVideoWallLEDBean>& leds,
             const CVideoWallLEDBean& led)
{
    // Strip rules are checked in this order: empty text, byte limit, line limit, bounds, then
    // overlap. The first failure returns INVALID_PARAM.
    if (led.content.empty())
        return SVC_ERR_INVALID_PARAM;
    // A limit of 0 or less means no limit. The length counts bytes of content, not characters.
    if (cap.ledTextBytes > 0 && static_cast<int>(led.content.size()) > cap.ledTextBytes)
        return SVC_ERR_INVALID_PARAM;
    // Lines are split on '\r': "A\rB" counts as 2 lines and "A" as 1.
    const int lines = 1 + static_cast<int>(std::count(led.content.begin(), led.content.end(), '\r'));
    if (cap.ledMaxLines > 0 && lines > cap.ledMaxLines)
        return SVC_ERR_INVALID_PARAM;
    const QRect& a = led.area;
    // The strip must lie within 0..columns*kUnit horizontally and 0..rows*kUnit vertically, and
    // its left must be below its right and its top below its bottom.
    if (a.left() < 0 || a.top() < 0 || a.right() > info.columns * kUnit || a.bottom() > info.rows * kUnit
        || a.left() >= a.right() || a.top() >= a.bottom())
        return SVC_ERR_INVALID_PARAM;
    for (const auto& kv : leds) {
        // The strip is skipped against its own id, so an edited strip never collides with its
        // stored version.
        if (kv.first == led.ledId)
            continue;
        const QRect& o = kv.second.area;
        // The comparisons are strict, so strips that only touch, for example a.right() ==
        // o.left(), pass.
        if (a.left() < o.right() && o.left() < a.right() && a.top() < o.bottom() && o.top() < a.bottom())
            return SVC_ERR_INVALID_PARAM;
    }
    return SVC_OK;
}

// Builds the entry-log text: the id, the four edges and the move mode, separated by spaces.
QString ledArgs(const CVideoWallLEDBean& led)
{
    const QRect& a = led.area;
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(led.ledId)
        .arg(a.left())
        .arg(a.top())
        .arg(a.right())
        .arg(a.bottom())
        .arg(led.fontInfo.moveMode);
}

// A bind with a positive channel sets only the channel and the stream, leaving play state alone.
// Anything else resets the record to its default but keeps it in the map. The index is restored
// because the reset zeroes it.
int bindChannel(long long wallId, int wnd, int subWnd, long long chn, int stream, int bind)
{
    if (const int r = enterWallWrite(wallId))
        return r;
    return changeWnd(wallId, wnd, [&](CVideoWallSceneWndBean& b) {
        CVideoWallSceneSubWndInfo* sub = subWndOf(b, subWnd);
        if (!sub)
            return int(SVC_ERR_INVALID_PARAM);
        if (bind && chn > 0) {
            sub->channelId = chn;
            sub->stream = stream;
        } else {
            *sub = CVideoWallSceneSubWndInfo();
            sub->subWndIndex = subWnd;
        }
        return int(SVC_OK);
    });
}

int setLayout(long long wallId, int wnd, tagVideoLayout layout)
{
    if (const int r = enterWallWrite(wallId))
        return r;
    const int count = CCommonUtil::GetWndCountByViewLayout(layout);
    // A layout that yields no sub-windows is rejected before the window is touched.
    if (count <= 0)
        return SVC_ERR_INVALID_PARAM;
    const CPMRCapability cap = capability(wallId);
    return changeWnd(wallId, wnd, [&](CVideoWallSceneWndBean& b) {
        // Split support 0 keeps every window whole; 1 splits only windows within one screen.
        const bool wide = b.area.right() - b.area.left() > 10080 || b.area.bottom() - b.area.top() > 10080;
        const bool offered = std::find(cap.layouts.begin(), cap.layouts.end(), int(layout)) != cap.layouts.end();
        // Layout 0 is always allowed. Any other layout must be at most 20, need a split support
        // other than 0, be on a window that is not wide when the support is 1, and be listed in
        // cap.layouts.
        if (layout != 0 && (layout > 20 || cap.splitSupport == 0 || (cap.splitSupport == 1 && wide) || !offered))
            return int(SVC_ERR_NOT_SUPPORTED);
        b.layout = layout;
        // Drops sub-windows the new layout lacks: going from 9 to 4 sub-windows erases indices 4
        // to 8 together with their bindings.
        for (auto it = b.subWnds.begin(); it != b.subWnds.end();)
            it = it->first >= count ? b.subWnds.erase(it) : std::next(it);
        return int(SVC_OK);
    });
}

} // namespace

// Returns 0 when no refusal is set for the strip.
int ledRowRefusal(long long ledId)
{
    LedRefusals& r = ledRefusals();
    QMutexLocker lock(&r.mutex);
    auto it = r.rows.find(ledId);
    return it == r.rows.end() ? 0 : it->second;
}

// A code of 0 clears every refusal, not only the one for ledId.
void refuseLedDeleteRow(long long ledId, int code)
{
    LedRefusals& r = ledRefusals();
    QMutexLocker lock(&r.mutex);
    if (code == 0)
        r.rows.clear();
    else
        r.rows[ledId] = code;
}

} // namespace wall
} // namespace svc

using namespace svc;

// The log entry is written whatever the result, and it names the channel.
int CServiceManager::VideoWallRealPlay(CVideoWallLiveParam& p)
{
    SVC_ENTER("VideoWallRealPlay", p.wallId, p.windowId, p.subWndIndex, p.channelId, p.stream, p.playKind,
              p.channelType);
    const int result = wall::startLive(p, 2);
    wall::logWallPlay(wall::kLogStartLive, result, p.channelId);
    return result;
}

int CServiceManager::VideoWallStartLive(CVideoWallLiveParam& p)
{
    SVC_ENTER("VideoWallStartLive", p.wallId, p.windowId, p.subWndIndex, p.channelId, p.stream, p.playKind);
    const int result = wall::startLive(p, 10);
    wall::logWallOp(oplog::TypeOperation, wall::kLogAlarmLive, result, p.wallId);
    return result;
}

int CServiceManager::VideoWallStopPlay(long long wallId, int wnd, int subWnd)
{
    SVC_ENTER("VideoWallStopPlay", wallId, wnd, subWnd);
    CHN_ID channel = 0;
    // A state of -1 stops the sub-window whatever it plays, so task 0 is never compared.
    const int result = wall::stopSubWnd(wallId, wnd, subWnd, -1, 0, &channel);
    wall::logWallPlay(wall::kLogStopLive, result, channel);
    return result;
}

int CServiceManager::VideoWallStopLinkLive(long long wallId, int wnd, int subWnd, int taskNo)
{
    SVC_ENTER("VideoWallStopLinkLive", wallId, wnd, subWnd, taskNo);
    // Clears the sub-window only when it is in state 10 with this task. A sub-window in another
    // state is left alone and SVC_OK is returned.
    return wall::stopSubWnd(wallId, wnd, subWnd, 10, taskNo);
}

int CServiceManager::VideoWallStopPlayback(long long wallId, int wnd, int subWnd, int taskNo)
{
    SVC_ENTER("VideoWallStopPlayback", wallId, wnd, subWnd, taskNo);
    // The same rule as the linked stop, applied to playback state 4.
    return wall::stopSubWnd(wallId, wnd, subWnd, 4, taskNo);
}

int CServiceManager::VideoWallSubWndBindChn(long long wallId, int wnd, int subWnd, long long chn, int stream, int bind)
{
    SVC_ENTER("VideoWallSubWndBindChn", wallId, wnd, subWnd, chn, stream, bind);
    const int result = wall::bindChannel(wallId, wnd, subWnd, chn, stream, bind);
    // Picks the log code with the same test bindChannel uses to choose between binding and
    // clearing.
    wall::logWallOp(oplog::TypeOperation, bind && chn > 0 ? wall::kLogBind : wall::kLogUnbind, result, wallId);
    return result;
}

int CServiceManager::VideoWallSetLayout(long long wallId, int wnd, tagVideoLayout layout)
{
    SVC_ENTER("VideoWallSetLayout", wallId, wnd, int(layout));
    const int result = wall::setLayout(wallId, wnd, layout);
    wall::logWallOp(oplog::TypeOperation, wall::kLogLayout, result, wallId);
    return result;
}

int CServiceManager::VideoWallPlaybackByTime(CVideoWallPlaybackParam& p)
{
    SVC_ENTER("VideoWallPlaybackByTime", p.wallId, p.windowId, p.subWndIndex, p.channelId, p.beginTime, p.endTime,
              p.recordType, p.recordSource);
    // The checks run in this order: wall, playback right, time order, then a recording at the
    // start time. The task number is drawn only after all of them pass.
    if (const int r = wall::enterWallWrite(p.wallId))
        return r;
    VideoChannel c;
    if (const int r = channelFor(p.channelId, kRightPlayback, c))
        return r;
    // Equal begin and end times pass this check.
    if (p.beginTime > p.endTime)
        return SVC_ERR_INVALID_PARAM;
    if (!wall::recordingAt(p.channelId, p.recordSource, p.beginTime))
        return SVC_ERR_NOT_FOUND;
    const int32_t task = wall::nextTaskNo();
    const int r = wall::changeWnd(p.wallId, p.windowId, [&](CVideoWallSceneWndBean& b) {
        CVideoWallSceneSubWndInfo* sub = wall::subWndOf(b, p.subWndIndex);
        if (!sub)
            return int(SVC_ERR_INVALID_PARAM);
        if (b.patrolId > 0)
            return int(SVC_ERR_BUSY);
        sub->channelId = p.channelId;
        // Playback records reset the channel type and stream to 0, whatever the request carried.
        sub->channelType = 0;
        sub->stream = 0;
        sub->playState = 4;
        sub->taskNo = task;
        sub->preset = 0;
        return int(SVC_OK);
    });
    if (r == SVC_OK)
        p.taskNo = task;
    return r;
}

int CServiceManager::VideoWallGetWndDeCodeInfo(long long wallId, int wnd, int subWnd, CVideoWallWndDeCodeInfo& info)
{
    SVC_ENTER("VideoWallGetWndDeCodeInfo", wallId, wnd, subWnd);
    if (const int r = requireLogin())
        return r;
    CVideoWallSceneWndBean bean;
    {
        // changeWnd is used here only to copy the window out. The lambda returns kReadOnly instead
        // of SVC_OK, so any other result comes from changeWnd itself and is returned unchanged.
        const int r = wall::changeWnd(wallId, wnd, [&](CVideoWallSceneWndBean& b) {
            bean = b;
            return wall::kReadOnly;
        });
        if (r != wall::kReadOnly)
            return r;
    }
    CVideoWallInfo wallInfo;
    // The result of find is not checked. If no decoder device is found, decodeDevice keeps the
    // value from the reset.
    wall::find(wallId, wallInfo);
    info = CVideoWallWndDeCodeInfo();
    info.windowNumber = bean.windowNumber;
    // The split number is 1-based: sub-window 0 is reported as 1.
    info.splitNumber = subWnd + 1;
    CDeviceBean decoder;
    if (org::findDevice(wallInfo.decoderId, decoder))
        info.decodeDevice = decoder.name;
    auto it = bean.subWnds.find(subWnd);
    // A sub-window that is absent, stopped or unbound reports stream state 0, with only the window
    // number, split number and decoder filled in.
    if (it == bean.subWnds.end() || it->second.playState == 0 || it->second.channelId <= 0) {
        info.streamState = 0;
        return SVC_OK;
    }
    const CVideoWallSceneSubWndInfo& sub = it->second;
    // When there is no task number an id is made from the position: window 2, sub-window 3 gives
    // 0x10000 + 128 + 3 = 65667.
    info.taskId = sub.taskNo > 0 ? sub.taskNo : static_cast<int32_t>(0x10000 + wnd * 64 + subWnd);
    VideoChannel c;
    if (videoChannel(sub.channelId, c)) {
        info.encodeDevice = c.deviceName.toStdString();
        info.encodeChannel = c.name.toStdString();
        info.sourcePort = 554;
        info.streamSource = sub.playState == 4 ? "Recording" : "Device";
        info.audio = c.audio ? "G.711A 8000 Hz" : "";
        info.video = "H.264";
        info.streamType = sub.stream == 0 ? "Main Stream" : "Sub Stream";
        info.frameRate = 25;
        info.width = sub.stream == 0 ? 1920 : 704;
        info.height = sub.stream == 0 ? 1080 : 576;
        // An online channel reports state 1 and an offline one reports 4. A channel that cannot be
        // resolved also reports 1.
        info.streamState = c.online() ? 1 : 4;
        info.packetLossRate = 0.f;
    } else {
        info.streamState = 1;
    }
    return SVC_OK;
}

int CServiceManager::VideoWallStartSeqDisplay(long long wallId, long long target, long long patrol, tagResourceType type)
{
    SVC_ENTER("VideoWallStartSeqDisplay", wallId, target, patrol, int(type));
    return wall::seqDisplay(wallId, target, type, 0, patrol);
}

int CServiceManager::VideoWallPauseSeqDisplay(long long wallId, long long target, tagResourceType type)
{
    SVC_ENTER("VideoWallPauseSeqDisplay", wallId, target, int(type));
    return wall::seqDisplay(wallId, target, type, 1, 0);
}

int CServiceManager::VideoWallResumeSeqDisplay(long long wallId, long long target, tagResourceType type)
{
    SVC_ENTER("VideoWallResumeSeqDisplay", wallId, target, int(type));
    return wall::seqDisplay(wallId, target, type, 2, 0);
}

int CServiceManager::VideoWallStopSeqDisplay(long long wallId, long long target, tagResourceType type)
{
    SVC_ENTER("VideoWallStopSeqDisplay", wallId, target, int(type));
    return wall::seqDisplay(wallId, target, type, 3, 0);
}

int CServiceManager::VideoWallSetGroupPatrolStatus(long long wallId, int target, int on)
{
    SVC_ENTER("VideoWallSetGroupPatrolStatus", wallId, target, on);
    if (const int r = wall::enterWallWrite(wallId))
        return r;
    return wall::changeWallPatrol(wallId, [&](wall::WallPatrol& w) {
        // target is an int, compared with the wall's long long id, as in the wall branch of
        // seqDisplay.
        if (target != wallId)
            return int(SVC_ERR_NOT_FOUND);
        w.groupOn = on != 0;
        return int(SVC_OK);
    });
}

int CServiceManager::VideoWallMaxWnd(long long wallId, int wnd, int on)
{
    SVC_ENTER("VideoWallMaxWnd", wallId, wnd, on);
    if (const int r = wall::enterWallWrite(wallId))
        return r;
    return wall::changeWnd(wallId, wnd, [&](CVideoWallSceneWndBean& b) {
        b.maximised = on ? 1 : 0;
        return int(SVC_OK);
    });
}

int CServiceManager::VideoWallMaxSubWnd(long long wallId, int wnd, int subWnd, int on)
{
    SVC_ENTER("VideoWallMaxSubWnd", wallId, wnd, subWnd, on);
    if (const int r = wall::enterWallWrite(wallId))
        return r;
    // subWndOf also inserts an empty record for an index that has none. The flag it sets is the
    // window's own maximised flag.
    return wall::changeWnd(wallId, wnd, [&](CVideoWallSceneWndBean& b) {
        if (!wall::subWndOf(b, subWnd))
            return int(SVC_ERR_INVALID_PARAM);
        b.maximised = on ? 1 : 0;
        return int(SVC_OK);
    });
}

int CServiceManager::VideoWallAddLED(long long wallId, CVideoWallLEDBean& led)
{
    SVC_ENTER("VideoWallAddLED", wallId, wall::ledArgs(led));
    if (const int r = wall::enterWallWrite(wallId))
        return r;
    CVideoWallInfo info;
    wall::find(wallId, info);
    COMMON_ID added = -1;
    const int r = wall::changeLeds(wallId, 0, [&](const CPMRCapability& cap, const std::map<COMMON_ID, CVideoWallLEDBean>& leds,
                                                  COMMON_ID next, std::vector<CVideoWallLEDBean>& store,
                                                  std::vector<COMMON_ID>&) {
        // The count limit is checked before the strip itself: with maxLeds 4 and 4 strips stored,
        // the result is RANGE.
        if (static_cast<int>(leds.size()) >= cap.maxLeds)
            return int(SVC_ERR_RANGE);
        CVideoWallLEDBean b = led;
        // The id comes from the next value that changeLeds supplies; the caller's ledId is
        // ignored, and it is overwritten only on success.
        b.ledId = next;
        if (const int bad = wall::checkLed(info, cap, leds, b))
            return bad;
        store.push_back(b);
        added = next;
        return int(SVC_OK);
    });
    if (r == SVC_OK)
        led.ledId = added;
    return r;
}

int CServiceManager::VideoWallEditLED(long long wallId, CVideoWallLEDBean& led)
{
    SVC_ENTER("VideoWallEditLED", wallId, wall::ledArgs(led));
    if (const int r = wall::enterWallWrite(wallId))
        return r;
    CVideoWallInfo info;
    wall::find(wallId, info);
    return wall::changeLeds(wallId, 2, [&](const CPMRCapability& cap, const std::map<COMMON_ID, CVideoWallLEDBean>& leds,
                                           COMMON_ID, std::vector<CVideoWallLEDBean>& store, std::vector<COMMON_ID>&) {
        // An edit replaces the whole stored strip with the caller's bean once the strip exists and
        // passes checkLed.
        if (leds.count(led.ledId) == 0)
            return int(SVC_ERR_NOT_FOUND);
        if (const int bad = wall::checkLed(info, cap, leds, led))
            return bad;
        store.push_back(led);
        return int(SVC_OK);
    });
}

int CServiceManager::VideoWallLEDSetEnable(long long wallId, long long ledId, int enable)
{
    SVC_ENTER("VideoWallLEDSetEnable", wallId, ledId, enable);
    if (const int r = wall::enterWallWrite(wallId))
        return r;
    return wall::changeLeds(wallId, 2, [&](const CPMRCapability&, const std::map<COMMON_ID, CVideoWallLEDBean>& leds,
                                           COMMON_ID, std::vector<CVideoWallLEDBean>& store, std::vector<COMMON_ID>&) {
        auto it = leds.find(ledId);
        if (it == leds.end())
            return int(SVC_ERR_NOT_FOUND);
        // Copies the stored strip so that only enable changes.
        CVideoWallLEDBean b = it->second;
        b.enable = enable ? 1 : 0;
        store.push_back(b);
        return int(SVC_OK);
    });
}

int CServiceManager::VideoWallDelLED(long long wallId, std::list<CBatchTaskResult>& rows)
{
    QStringList ids;
    for (const CBatchTaskResult& r : rows)
        ids << QString::number(r.id);
    SVC_ENTER("VideoWallDelLED", wallId, ids.join(QLatin1Char(' ')));
    if (const int r = wall::enterWallWrite(wallId))
        return r;
    return wall::changeLeds(wallId, 1, [&](const CPMRCapability&, const std::map<COMMON_ID, CVideoWallLEDBean>& leds,
                                           COMMON_ID, std::vector<CVideoWallLEDBean>&, std::vector<COMMON_ID>& removed) {
        // Each row gets its own result. A refused row keeps its refusal code and is not removed,
        // and a missing id gets NOT_FOUND. The call itself returns SVC_OK even if every row fails.
        // An id listed twice is pushed to removed twice.
        for (CBatchTaskResult& row : rows) {
            if (const int refused = wall::ledRowRefusal(row.id)) {
                row.result = refused;
                continue;
            }
            row.result = leds.count(row.id) ? int(SVC_OK) : int(SVC_ERR_NOT_FOUND);
            if (row.result == SVC_OK)
                removed.push_back(row.id);
        }
        return int(SVC_OK);
    });
}

int CServiceManager::AvPlayTransByWnd(N_HWND hwnd, WALL_ID wallId, int wnd, int subWnd, unsigned int& taskNo)
{
    SVC_ENTER("AvPlayTransByWnd", wallId, wnd, subWnd);
    if (const int r = wall::enterWallWrite(wallId))
        return r;
    PaneFrame f;
    // The handle is cast to quintptr to look up its pane, and the pane's live channel becomes the
    // sub-window's channel.
    if (!hwnd || !paneFrame(reinterpret_cast<quintptr>(hwnd), f) || f.status.playType != VIDEO_PLAY_LIVE || f.status.chnId <= 0)
        return SVC_ERR_NOT_SUPPORTED;   // only a pane that plays live can be handed over
    const CHN_ID chn = f.status.chnId;
    const int32_t task = wall::nextTaskNo();
    // Unlike startLive, a running window sequence does not block the handover, and stream and
    // preset keep their previous values.
    const int r = wall::changeWnd(wallId, wnd, [&](CVideoWallSceneWndBean& b) {
        CVideoWallSceneSubWndInfo* sub = wall::subWndOf(b, subWnd);
        if (!sub)
            return int(SVC_ERR_INVALID_PARAM);
        sub->channelId = chn;
        sub->channelType = 0;
        sub->playState = 2;
        sub->taskNo = task;
        return int(SVC_OK);
    });
    if (r == SVC_OK)
        taskNo = static_cast<unsigned int>(task);
    return r;
}

void CCommonUtil::SwitchStreamId(tagVideoLayout layout, int& stream)
{
    // Only the value 255 is replaced: layouts 0 to 4 give 0 and every other layout gives 1. Any
    // other stream value is left unchanged.
    if (stream == 255)
        stream = (layout >= 0 && layout <= 4) ? 0 : 1;
}

void CCommonUtil::SwitchWallStreamId(int layout, int& stream)
{
    // Casts the int layout and forwards it, so the wall variant follows exactly the same rule.
    SwitchStreamId(static_cast<tagVideoLayout>(layout), stream);
}
