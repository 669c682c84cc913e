// Live face monitoring: recognition subscriptions of live panes, and the generator that
// reports snapshots (and alarms of monitored cameras) for the subscribed face channels.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_face.h"
#include "svc_live_schedule.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include "svc_vehicle_live.h"
#include "svc_video.h"
#include <QDateTime>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace svc {
namespace face {
namespace {

// Group on which every live face event of this file is raised; observers of that group get both
// the snapshot and the alarm event codes below.
constexpr int kGroupFaceLive = EVENT_GROUP_FACE_LIVE;
constexpr int kEventSnap = 83;
constexpr int kEventAlarm = 84;
constexpr int kPermFaceFaceLive = 21;
constexpr int kPermVehicle = 24;
// A device counts as face-capable when either of these two bits is set in its smartFlags, since
// allowedChannel only tests the result against zero.
constexpr int kFaceFlags = 4 | 8;
constexpr int kVehicleCategory = 5;
constexpr int kSceneW = 1280;
constexpr int kSceneH = 720;
// The generator wakes at least this often to look for due channels, so a snapshot can come up to a
// quarter second after its due time.
constexpr int kWakeMs = 250;
constexpr int kFirstSnapMs = 1000;
// Every third snapshot of a monitored camera raises an alarm.
constexpr unsigned kAlarmEvery = 3;

using Clock = std::chrono::steady_clock;

// One shared instance; every field is read and written only while holding mutex, except while the
// generator runs a round with the lock released.
struct LiveState
{
    std::mutex mutex;
    std::condition_variable cv;
    std::thread thread;
    bool stop = false;
    bool paused = false;
    bool busy = false;   // a round of the thread is raising snapshots
    // The session serial the subscriptions belong to; starting at -1 makes the first followSession
    // clear and adopt the current session.
    long long serial = -1;
    // (kind, pane handle) -> channel
    std::map<std::pair<int, quintptr>, CHN_ID> subs;
    // Face channels: when the next snapshot is due and how many were taken.
    LiveSchedule schedule;
};

// Never destroyed: a thread still running at exit is not joined by a destructor.
LiveState& live()
{
    static LiveState* s = new LiveState;
    return *s;
}

// Subscriptions end with the session (caller holds the mutex).
void followSession(LiveState& s)
{
    const long long now = sessionSerial();
    if (s.serial == now)
        return;
    s.serial = now;
    // A new session drops every pane's subscription of every kind and the face due times, so panes
    // of an earlier login get no further snapshots.
    s.subs.clear();
    s.schedule.clearDue();
}

// A set, so two panes on the same channel count once; the subscribe calls compare these sets to
// tell whether the channel list changed.
std::set<CHN_ID> channelsOf(const LiveState& s, int kind)
{
    std::set<CHN_ID> out;
    for (const auto& kv : s.subs)
        if (kv.first.first == kind)
            out.insert(kv.second);
    return out;
}

// Keeps the due times in step with the subscribed face channels (caller holds the mutex).
void syncDue(LiveState& s)
{
    s.schedule.sync(channelsOf(s, SMART_SUBSCRIBE_FACE), std::chrono::milliseconds(kFirstSnapMs), Clock::now());
}

// Few seconds between snapshots, a little different per camera.
std::chrono::milliseconds intervalOf(CHN_ID chn)
{
    // Ranges from 3000 to 4600 ms; for example channel 7 gives 7 % 5 = 2, so 3000 + 800 = 3800 ms.
    return std::chrono::milliseconds(3000 + int(quint64(chn) % 5) * 400);
}

// The channel a kind may subscribe (the real channel of a group member id), or 0.
CHN_ID allowedChannel(int kind, long long chn)
{
    // Face and vehicle kinds each need their own permission and the live right on the channel; the
    // given id is replaced by the channel's real id before the org lookup.
    if (kind == SMART_SUBSCRIBE_FACE) {
        if (requirePermission(kPermFaceFaceLive) != SVC_OK)
            return 0;
        VideoChannel c;
        if (!videoChannel(chn, c) || !(c.rights & kRightLive))
            return 0;
        chn = c.id;
    } else if (kind == SMART_SUBSCRIBE_VEHICLE) {
        if (requirePermission(kPermVehicle) != SVC_OK)
            return 0;
        VideoChannel c;
        if (!videoChannel(chn, c) || !(c.rights & kRightLive))
            return 0;
        chn = c.id;
    } else {
        return 0;
    }
    // The real channel must exist in the org snapshot and have a known device; that device decides
    // whether the kind fits.
    const auto snap = org::snapshot();
    const auto ch = snap->channels.find(chn);
    if (ch == snap->channels.end())
        return 0;
    const auto dev = snap->devices.find(ch->second.deviceId);
    if (dev == snap->devices.end())
        return 0;
    const bool fits = kind == SMART_SUBSCRIBE_FACE ? (dev->second.smartFlags & kFaceFlags) != 0
                                                   : dev->second.deviceCategory == kVehicleCategory;
    return fits ? chn : 0;
}

void toSnap(const CFaceAlarmLogInfo& r, CFaceSnapLogInfo& snap)
{
    snap.snapId = r.alarmId;
    snap.snapTime = r.alarmTime;
    snap.cameraName = r.alarmSource;
    snap.snapPicName = r.snapPicName;
    snap.snapPic = r.snapPic;
    snap.facePicName = r.facePicName;
    snap.facePic = r.facePic;
    for (int i = 0; i < 4; ++i)
        snap.faceRect[i] = r.faceRect[i];
    // The snapshot structure has no channel field, so reserved1 carries the channel id.
    snap.reserved1 = r.channelId;
}

// The payload lives until every observer of the event has returned. A camera the user has
// no live right to reports nothing.
void raiseSnapEvent(CHN_ID chn, const CFaceSnapLogInfo& snap)
{
    if (!liveGranted(chn))
        return;
    auto record = std::make_shared<CFaceSnapLogInfo>(snap);
    // The event's numeric argument is the address of record; passing record itself to raiseEvent
    // keeps that address valid while observers read it.
    raiseEvent(kGroupFaceLive, CEventBean(kEventSnap, chn, static_cast<long long>(reinterpret_cast<quintptr>(record.get()))),
               record);
}

void raiseAlarmEvent(const CFaceAlarmLogInfo& alarm)
{
    if (!liveGranted(alarm.channelId))
        return;
    auto record = std::make_shared<CFaceAlarmLogInfo>(alarm);
    raiseEvent(kGroupFaceLive,
               CEventBean(kEventAlarm, alarm.channelId, static_cast<long long>(reinterpret_cast<quintptr>(record.get()))),
               record);
}

// Five face rectangles, chosen in turn by a counter so successive pictures place the face
// differently.
const int kRects[][4] = {{4200, 2200, 5400, 6400}, {2500, 2000, 3600, 6200}, {6200, 1800, 7300, 6000},
                         {1000, 3000, 2200, 7000}, {4600, 1200, 5500, 4800}};

// One alarm of a monitored camera: a member of a blacklist at or above the threshold, a
// stranger below it for a whitelist.
void generateAlarm(CHN_ID chn, const QString& camera, qint64 now, unsigned k, const CFaceTaskInfo& task)
{
    CFaceAlarmLogInfo r;
    r.alarmTime = static_cast<N_TIME_T>(now);
    r.libType = task.nLibType;
    r.channelId = chn;
    r.alarmSource = camera.toStdString();
    // The threshold is clamped to 1..100 before use.
    const int threshold = qBound(1, task.nThreshold, 100);
    if (task.nLibType == FACE_LIB_BLACKLIST) {
        r.member.lFaceId = pickMember(task.lLibId, k);
        // An empty blacklist yields no alarm.
        if (r.member.lFaceId == 0)
            return;
        // Blacklist similarity stays within threshold..100; for threshold 80 and k = 2, 80 + 14 %
        // 21 = 94.
        r.similarity = threshold + int((k * 7) % unsigned(101 - threshold));
    } else {
        // Whitelist similarity stays below the threshold; for threshold 80 and k = 2, 79 - 14 % 80
        // = 65, and threshold 1 always gives 0.
        r.similarity = threshold - 1 - int((k * 7) % unsigned(threshold));
    }
    const int* rect = kRects[(k + 2) % 5];
    std::copy(rect, rect + 4, r.faceRect);
    const QString stem = QStringLiteral("live_alarm_%1_%2").arg(quint32(chn)).arg(k);
    r.snapPicName = (stem + QStringLiteral("_scene.jpg")).toStdString();
    r.facePicName = (stem + QStringLiteral("_face.jpg")).toStdString();
    // The record is read back after storing so the event carries the stored id and the drawn
    // pictures rather than the bare input.
    const long long id = storeDrawnRecord(FACE_RECORD_ALARM, r, kSceneW, kSceneH);
    CFaceAlarmLogInfo full;
    bool found = false;
    if (id == 0 || !readAlarmRecord(id, FACE_RECORD_ALARM, full, &found, -1) || !found) {
        log(4, QStringLiteral("Face alarm of channel %1 not stored").arg(chn));
        return;
    }
    raiseAlarmEvent(full);
}

// One snapshot of a subscribed face channel, stored as a pass-through record.
void generateSnapshot(CHN_ID chn, unsigned k, unsigned tick)
{
    VideoChannel c;
    // A channel that no longer resolves produces nothing, and its counter still advances.
    if (!videoChannel(chn, c))
        return;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    CFaceAlarmLogInfo r;
    r.alarmTime = static_cast<N_TIME_T>(now);
    r.channelId = chn;
    r.alarmSource = c.name.toStdString();
    // The rectangle follows tick, so consecutive snapshots of a channel move the face.
    const int* rect = kRects[tick % 5];
    std::copy(rect, rect + 4, r.faceRect);
    const QString stem = QStringLiteral("live_%1_%2").arg(quint32(chn)).arg(tick);
    r.snapPicName = (stem + QStringLiteral("_scene.jpg")).toStdString();
    r.facePicName = (stem + QStringLiteral("_face.jpg")).toStdString();
    const long long id = storeDrawnRecord(FACE_RECORD_PASSING, r, kSceneW, kSceneH);
    CFaceAlarmLogInfo full;
    bool found = false;
    if (id == 0 || !readAlarmRecord(id, FACE_RECORD_PASSING, full, &found, -1) || !found) {
        log(4, QStringLiteral("Face snapshot of channel %1 not stored").arg(chn));
        return;
    }
    CFaceSnapLogInfo snap;
    toSnap(full, snap);
    raiseSnapEvent(chn, snap);

    CFaceTaskInfo task;
    // k counts this channel's snapshots; k = 2, 5, 8 and so on raise an alarm when a task is
    // enabled now, with alarm index k / 3, e.g. k = 5 gives index 1.
    if (k % kAlarmEvery == kAlarmEvery - 1 && enabledTaskOf(chn, now, task))
        generateAlarm(chn, c.name, now, k / kAlarmEvery, task);
}

// Channels due now (all subscribed face channels when `all`), with their counters advanced.
std::vector<LiveSchedule::Due> takeDue(LiveState& s, bool all)
{
    // The session is checked first so a round never serves subscriptions of an earlier login.
    followSession(s);
    syncDue(s);
    // take advances the counters of the channels it returns; with all set it returns every
    // subscribed face channel whether due or not.
    return s.schedule.take(all, intervalOf, Clock::now());
}

void runGenerator()
{
    LiveState& s = live();
    std::unique_lock<std::mutex> lock(s.mutex);
    while (!s.stop) {
        // Returns early only when stop is set; otherwise it returns after the wake interval.
        s.cv.wait_for(lock, std::chrono::milliseconds(kWakeMs), [&s]() { return s.stop; });
        // While paused nothing is taken, so due times and counters stay as they are.
        if (s.stop || s.paused)
            continue;
        const auto due = takeDue(s, false);
        if (due.empty())
            continue;
        // The lock is released while snapshots are stored and raised, so subscribe calls are not
        // held up by a round; busy lets resetLive wait for the round to end.
        s.busy = true;
        lock.unlock();
        for (const LiveSchedule::Due& d : due)
            generateSnapshot(d.chn, d.k, d.tick);
        lock.lock();
        s.busy = false;
        // Wakes resetLive, which waits for busy to clear.
        s.cv.notify_all();
    }
}

// Starts the generator's thread with the first face subscription (caller holds the mutex).
void ensureGenerator(LiveState& s)
{
    // Only one generator thread runs; during stopLive, stop blocks a new start until the old
    // thread is joined.
    if (s.thread.joinable() || s.stop)
        return;
    s.thread = std::thread(runGenerator);
}

} // namespace

void setGeneratorPaused(bool paused)
{
    LiveState& s = live();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.paused = paused;
}

int generatorRound()
{
    LiveState& s = live();
    std::vector<LiveSchedule::Due> due;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        due = takeDue(s, true);
    }
    for (const LiveSchedule::Due& d : due)
        generateSnapshot(d.chn, d.k, d.tick);
    // Returns how many channels got a snapshot attempt in this round.
    return int(due.size());
}

void resetLive()
{
    LiveState& s = live();
    std::unique_lock<std::mutex> lock(s.mutex);
    // Pausing first keeps the thread from starting a new round; the wait lets a round already
    // raising snapshots finish before its subscriptions vanish.
    s.paused = true;
    s.cv.wait(lock, [&s]() { return !s.busy; });
    s.subs.clear();
    s.schedule.reset();
    s.paused = true;
}

std::map<quintptr, long long> subscriptionsOf(int kind)
{
    LiveState& s = live();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A change of session makes this return an empty map.
    followSession(s);
    std::map<quintptr, long long> out;
    for (const auto& kv : s.subs)
        if (kv.first.first == kind)
            out[kv.first.second] = kv.second;
    return out;
}

long long raiseSnapshot(CHN_ID chn, CFaceSnapLogInfo& snap)
{
    CFaceAlarmLogInfo r;
    r.alarmId = snap.snapId;
    // A snapTime of 0 means the current time.
    r.alarmTime = snap.snapTime ? snap.snapTime : static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
    r.channelId = chn;
    r.alarmSource = snap.cameraName;
    r.snapPicName = snap.snapPicName;
    r.snapPic = snap.snapPic;
    r.facePicName = snap.facePicName;
    r.facePic = snap.facePic;
    for (int i = 0; i < 4; ++i)
        r.faceRect[i] = snap.faceRect[i];
    const long long id = addRecord(FACE_RECORD_PASSING, r);
    if (id == 0)
        return 0;
    // The caller's snapshot is updated in place with the stored id, time and channel before it is
    // raised.
    snap.snapId = id;
    snap.snapTime = r.alarmTime;
    snap.reserved1 = chn;
    raiseSnapEvent(chn, snap);
    return id;
}

long long raiseAlarm(CFaceAlarmLogInfo& alarm)
{
    // An alarmTime of 0 means the current time.
    if (alarm.alarmTime == 0)
        alarm.alarmTime = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
    const long long id = addRecord(FACE_RECORD_ALARM, alarm);
    if (id == 0)
        return 0;
    alarm.alarmId = id;
    raiseAlarmEvent(alarm);
    return id;
}

void stopLive()
{
    LiveState& s = live();
    // The thread is moved out under the lock but joined without it, because the generator needs
    // the mutex to leave its loop.
    std::thread t;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.stop = true;
        t = std::move(s.thread);
    }
    s.cv.notify_all();
    if (t.joinable())
        t.join();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Resetting stop lets a later face subscription start a fresh thread.
    s.stop = false;
    s.subs.clear();
    s.schedule.clearDue();
}

} // namespace face
} // namespace svc

using namespace svc;
using namespace svc::face;

int CServiceManager::SmartSubscribe(tagSmartSubscribeInfo kind, long long chn, void* hwnd)
{
    SVC_ENTER("SmartSubscribe", kind, chn, hwnd);
    // A null pane handle subscribes nothing and returns 0.
    if (!hwnd)
        return 0;
    // 0 here covers an unknown kind, missing permission or live right, and a device that does not
    // fit the kind.
    const CHN_ID real = allowedChannel(kind, chn);
    if (real == 0)
        return 0;
    LiveState& s = live();
    std::lock_guard<std::mutex> lock(s.mutex);
    followSession(s);
    const std::set<CHN_ID> before = channelsOf(s, kind);
    // A pane subscribing again replaces its channel; a second pane on an already subscribed
    // channel leaves the set unchanged and returns 0.
    s.subs[{int(kind), reinterpret_cast<quintptr>(hwnd)}] = real;
    const bool changed = channelsOf(s, kind) != before;
    if (kind == SMART_SUBSCRIBE_FACE) {
        syncDue(s);
        // The face generator thread starts with the first face subscription and keeps running
        // after unsubscribes.
        ensureGenerator(s);
    } else {
        // Vehicle subscriptions are served by the vehicle generator, which is only woken here.
        vehicle::wakeLiveGenerator();
    }
    return changed ? 1 : 0;
}

int CServiceManager::SmartUnsubscribe(tagSmartSubscribeInfo kind, void* hwnd)
{
    SVC_ENTER("SmartUnsubscribe", kind, hwnd);
    LiveState& s = live();
    std::lock_guard<std::mutex> lock(s.mutex);
    followSession(s);
    const std::set<CHN_ID> before = channelsOf(s, kind);
    // Erasing a pane that has no subscription changes nothing and returns 0.
    s.subs.erase({int(kind), reinterpret_cast<quintptr>(hwnd)});
    const bool changed = channelsOf(s, kind) != before;
    if (kind == SMART_SUBSCRIBE_FACE)
        syncDue(s);
    return changed ? 1 : 0;
}

int CServiceManager::SmartSubscribeGetList(tagSmartSubscribeInfo kind, std::list<long long>& channels)
{
    SVC_ENTER("SmartSubscribeGetList", kind);
    // The list is cleared first, so a new session or no subscriptions gives an empty list.
    channels.clear();
    LiveState& s = live();
    std::lock_guard<std::mutex> lock(s.mutex);
    followSession(s);
    for (CHN_ID c : channelsOf(s, kind))
        channels.push_back(c);
    return SVC_OK;
}

int CServiceManager::SmartSubscribeClear()
{
    SVC_ENTER("SmartSubscribeClear");
    LiveState& s = live();
    std::lock_guard<std::mutex> lock(s.mutex);
    followSession(s);
    // Drops the subscriptions of every kind, not only face; generator counters are left to the
    // schedule.
    s.subs.clear();
    s.schedule.clearDue();
    return SVC_OK;
}
