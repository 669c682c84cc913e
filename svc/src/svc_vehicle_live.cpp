// Live vehicle recognition: the demo vehicle recognition units and the generator that reads a
// plate every few seconds on each subscribed vehicle camera, stores it, then reports it.
#include "svc_vehicle_live.h"
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_face.h"
#include "svc_live_schedule.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include "svc_store.h"
#include "svc_vehicle.h"
#include "svc_video.h"
#include <QDateTime>
#include <QSqlQuery>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace svc {
namespace vehicle {
namespace {

constexpr int kGroupVehicleLive = EVENT_GROUP_VEHICLE_LIVE;
constexpr int kEventVehicle = 85;
constexpr int kFlagPassing = 1;
constexpr int kFlagAlarm = 2;
constexpr int kWakeMs = 250;
constexpr int kFirstMs = 1000;
// Every fourth plate of a camera is one of the watch-list, when a task is on.
constexpr unsigned kWatchEvery = 4;
// The scene size is stored as snap_w and snap_h with a NULL snap_pic, so readRecord draws a 1280 x
// 720 scene only when a snapshot is asked for.
constexpr int kSceneW = 1280;
constexpr int kSceneH = 720;

// Each seeded unit and lane copies org, port, model, version and the other shared fields from this
// device's row; if that row is missing, the INSERT ... SELECT adds nothing.
constexpr DEV_ID kPlateReader = 174;
// The lanes take the ids that follow it, kUnit + 1 to kUnit + kUnitLanes (177 to 182), so
// kOfflineUnit at 183 comes right after the last lane.
constexpr DEV_ID kUnit = 176;
constexpr int kUnitLanes = 6;
constexpr DEV_ID kOfflineUnit = 183;

using Clock = std::chrono::steady_clock;

// Shared between the generator thread and the control calls, and only touched under `mutex`;
// `busy` and `cv` let resetLiveGenerator wait until a round's records are stored and raised.
struct GenState
{
    std::mutex mutex;
    std::condition_variable cv;
    std::thread thread;
    bool stop = false;
    bool paused = false;
    bool busy = false;   // a round is storing and raising records
    int intervalMs = 0;
    LiveSchedule schedule;
};

// Never destroyed: a thread still running at exit is not joined by a destructor.
GenState& gen()
{
    // Allocated and never deleted, so no destructor runs on the mutex or thread at exit.
    static GenState* s = new GenState;
    return *s;
}

using Due = LiveSchedule::Due;

// Takes the channel of each vehicle subscription; the set keeps a camera once when several panes
// subscribe to it.
std::set<CHN_ID> subscribedChannels()
{
    std::set<CHN_ID> out;
    for (const auto& kv : face::subscriptionsOf(SMART_SUBSCRIBE_VEHICLE))
        out.insert(kv.second);
    return out;
}

// A fixed interval overrides everything; otherwise each camera gets 3000 ms plus 500 ms per step
// of chn % 5, e.g. channel 177 gives 177 % 5 = 2, so 4000 ms, spreading cameras from 3.0 to 5.0 s.
std::chrono::milliseconds intervalOf(const GenState& s, CHN_ID chn)
{
    if (s.intervalMs > 0)
        return std::chrono::milliseconds(s.intervalMs);
    return std::chrono::milliseconds(3000 + int(quint64(chn) % 5) * 500);
}

// Channels due now (every subscribed one when `all`), their counters advanced (caller holds
// the mutex).
std::vector<Due> takeDue(GenState& s, const std::set<CHN_ID>& chns, bool all)
{
    // One instant is used for both sync and take, so a channel synced now is judged due against
    // the same time.
    const Clock::time_point now = Clock::now();
    s.schedule.sync(chns, std::chrono::milliseconds(s.intervalMs > 0 ? s.intervalMs : kFirstMs), now);
    return s.schedule.take(all, [&s](CHN_ID chn) { return intervalOf(s, chn); }, now);
}

struct WatchTask
{
    QString plate;
    int cause = 0;
};

// Enabled watch-list tasks whose period holds `now`, in id order.
std::vector<WatchTask> watchTasks(qint64 now)
{
    std::vector<WatchTask> out;
    // A failed query gives an empty list, so generate then makes only plain passing records.
    QSqlQuery q(Store::db());
    if (!Store::exec(q,
                     QStringLiteral("SELECT plate, cause FROM vehicle_tasks WHERE status = 1 AND start_time <= ? "
                                    "AND end_time >= ? ORDER BY id"),
                     {now, now}))
        return out;
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toInt()});
    return out;
}

// A camera counts as online only when its video channel is online, it is in the org snapshot, and
// both its own device and deviceOfChannel's device are known and online; `name` is written only on
// success.
bool cameraOnline(CHN_ID chn, QString& name)
{
    VideoChannel c;
    if (!videoChannel(chn, c) || !c.online())
        return false;
    const auto snap = org::snapshot();
    const auto ch = snap->channels.find(chn);
    if (ch == snap->channels.end())
        return false;
    for (DEV_ID d : {ch->second.deviceId, org::deviceOfChannel(chn)}) {
        const auto dev = snap->devices.find(d);
        if (dev == snap->devices.end() || !org::isOnlineStatus(dev->second.status))
            return false;
    }
    name = c.name;
    return true;
}

void raise(CHN_ID chn, const CVehicleRecordLogInfo& record)
{
    // A camera the user has no live right to reports nothing.
    if (!liveGranted(chn))
        return;
    // The id is noted before the event goes out, so a picture read prompted by the event already
    // finds it in pushedToSession.
    notePushed(record);
    // The payload lives until every observer of the event has returned.
    auto copy = std::make_shared<CVehicleRecordLogInfo>(record);
    // The event's third field carries the copy's address; the shared pointer handed alongside
    // keeps that address valid.
    raiseEvent(kGroupVehicleLive,
               CEventBean(kEventVehicle, qlonglong(record.channelId), static_cast<long long>(reinterpret_cast<quintptr>(copy.get()))),
               copy);
}

// One plate read on a camera: stored with its pictures drawn when read, then reported.
bool generate(const Due& d)
{
    QString camera;
    // An offline camera yields no record, and nothing is stored.
    if (!cameraOnline(d.chn, camera))
        return false;
    static const char* const prefixes[] = {"京", "沪", "粤", "苏", "浙", "川", "鲁", "闽"};
    static const int colors[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 99};
    static const int vehicleTypes[] = {0, 1, 999};
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const unsigned t = d.tick;
    // The plate comes from the tick: for t = 3 it is prefixes[3], the letter 'A' + 33 % 26 = 'H',
    // and (3 * 7919 + 1234) % 100000 = 24991, padded to five digits.
    QString plate = QString::fromUtf8(prefixes[t % 8])
        + QStringLiteral("%1%2").arg(QChar('A' + (t * 11) % 26)).arg((t * 7919 + 1234) % 100000, 5, 10, QLatin1Char('0'));
    const std::vector<WatchTask> tasks = watchTasks(now);
    // The task picked cycles with d.k / kWatchEvery: k = 3 uses tasks[0], k = 7 uses tasks[1], and
    // with two tasks k = 11 uses tasks[0] again.
    if (!tasks.empty() && d.k % kWatchEvery == kWatchEvery - 1)
        plate = tasks[(d.k / kWatchEvery) % tasks.size()].plate;
    int flags = kFlagPassing;
    int cause = 0;
    // Any plate equal to a task's plate is an alarm, chance matches included; the first matching
    // task in id order gives the cause.
    for (const WatchTask& w : tasks) {
        if (w.plate == plate) {
            flags |= kFlagAlarm;
            cause = w.cause;
            break;
        }
    }
    // Picture names come from channel and tick, e.g. channel 177 at tick 3 gives
    // live_177_3_plate.png.
    const QString stem = QStringLiteral("live_%1_%2").arg(quint32(d.chn)).arg(t);
    QSqlQuery q(Store::db());
    // No picture bytes are stored. plate_drawn = 1 makes readRowOf draw the plate, snap_w/snap_h
    // let readRecord draw the scene, and vehicle_drawn is set only for alarms.
    if (!Store::exec(q,
                     QStringLiteral("INSERT INTO vehicle_records (flags, channel_id, snap_time, extra_time, camera_name, cause, "
                                    "plate_no, plate_color, plate_type, vehicle_type, vehicle_color, speed, speed_unit, "
                                    "plate_pic_name, plate_pic, snap_pic_name, snap_pic, snap_w, snap_h, vehicle_pic_name, "
                                    "vehicle_pic, vehicle_drawn, plate_drawn) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, NULL, ?, ?, ?, NULL, ?, 1)"),
                     {flags, qlonglong(quint32(d.chn)), now, now + 1, camera, cause, plate, colors[t % 14], int(t % 27),
                      vehicleTypes[t % 3], colors[(t + 4) % 14], 20 + int((t * 13) % 100), 0,
                      stem + QStringLiteral("_plate.png"), stem + QStringLiteral("_scene.jpg"), kSceneW, kSceneH,
                      (flags & kFlagAlarm) ? stem + QStringLiteral("_vehicle.jpg") : QStringLiteral(""),
                      (flags & kFlagAlarm) ? 1 : 0})) {
        log(4, QStringLiteral("Vehicle record of channel %1 not stored").arg(d.chn));
        return false;
    }
    CVehicleRecordLogInfo record;
    bool found = false;
    // The record is read back by its new id, so the raised record matches a later read, drawn
    // plate picture included; pictures 0 leaves the scene and photo undrawn.
    if (!readRecord(q.lastInsertId().toLongLong(), record, 0, &found) || !found) {
        log(4, QStringLiteral("Vehicle record of channel %1 not read back").arg(d.chn));
        return false;
    }
    raise(d.chn, record);
    return true;
}

void runGenerator()
{
    GenState& s = gen();
    std::unique_lock<std::mutex> lock(s.mutex);
    while (!s.stop) {
        // Wakes every kWakeMs, or at once on stop; a paused generator keeps looping without
        // reading subscriptions.
        s.cv.wait_for(lock, std::chrono::milliseconds(kWakeMs), [&s]() { return s.stop; });
        if (s.stop || s.paused)
            continue;
        // The subscriptions have a lock of their own, never taken while holding this one.
        lock.unlock();
        const std::set<CHN_ID> chns = subscribedChannels();
        lock.lock();
        // The lock was released, so stop or pause may have changed; both are checked again.
        if (s.stop || s.paused)
            continue;
        const std::vector<Due> due = takeDue(s, chns, false);
        if (due.empty())
            continue;
        // The lock is released while records are stored, so the controls do not wait on database
        // work; resetLiveGenerator waits for busy to clear, which the notify below reports.
        s.busy = true;
        lock.unlock();
        for (const Due& d : due)
            generate(d);
        lock.lock();
        s.busy = false;
        s.cv.notify_all();
    }
}

SeedRegistrar g_seedVehicleLive("vehicle units", 91, []() {
    // A six-lane recognition unit (one camera sub-device per lane) and an offline unit, beside
    // the plate reader and with its access.
    auto device = [](DEV_ID id, DEV_ID parent, int posAfter, const QString& name, int kind, int status) {
        // The new row takes id, parent, kind, status and name from the arguments, pos is the plate
        // reader's pos plus posAfter, the address is built from the id, and the code is "QVD" plus
        // the id in six digits, e.g. QVD000176.
        Store::exec(QStringLiteral("INSERT INTO res_devices (id, parent, org, pos, name, address, port, model, version, "
                                   "category, kind, status, notice, code, serial, refresh, smart, cloud_online, managed, "
                                   "display_address, config_text, address_kind, decoder_model, user_name, password) "
                                   "SELECT ?, ?, org, pos + ?, ?, ?, port, model, version, category, ?, ?, 0, ?, '', 0, 0, "
                                   "0, 0, '', config_text, address_kind, decoder_model, user_name, password "
                                   "FROM res_devices WHERE id = ?"),
                    {id, parent, posAfter, name, QStringLiteral("192.168.1.%1").arg(id), kind, status,
                     QStringLiteral("QVD%1").arg(id, 6, 10, QLatin1Char('0')), qlonglong(kPlateReader)});
    };
    auto channel = [](CHN_ID id, DEV_ID dev, int pos, const QString& name, int status) {
        Store::exec(QStringLiteral("INSERT INTO res_channels (id, dev, type, pos, name, status, streams, smart_playback, "
                                   "frame_step) VALUES (?, ?, 0, ?, ?, ?, 2, 1, 1)"),
                    {id, dev, pos, name, status});
    };
    // The unit is top level (parent -1); each lane is a kind-2 device under it, and its channel is
    // attached to the unit itself at position k.
    device(kUnit, -1, 1000, QStringLiteral("Vehicle Recognition Unit"), 1, 0);
    for (int k = 1; k <= kUnitLanes; ++k) {
        const QString lane = QStringLiteral("Lane %1").arg(k);
        device(kUnit + k, kUnit, 1000 + k, lane, 2, 0);
        channel(kUnit + k, kUnit, k, lane, 0);
    }
    device(kOfflineUnit, -1, 1010, QStringLiteral("Vehicle Recognition Unit 2"), 2, 5001);
    channel(kOfflineUnit, kOfflineUnit, 1, QStringLiteral("Exit Lane"), 5001);
    // The org data is invalidated so the next snapshot sees the rows just inserted.
    org::invalidate();
});

// Ids the live push handed to the session of `serial`, newest last, per kind (passing, alarm).
struct Pushed
{
    std::mutex mutex;
    long long serial = -1;
    // Index 0 holds passing records and index 1 alarm records; `ids` is the union of both, used
    // for lookups.
    std::deque<long long> order[2];
    std::set<long long> ids;
};

// The limit applies to each kind, so at most 2 * 1024 ids are kept.
constexpr size_t kPushedKept = 1024;

Pushed& pushed()
{
    static Pushed* p = new Pushed;
    return *p;
}

// Forgets the ids of an earlier session (caller holds the mutex).
void followSession(Pushed& p)
{
    // A new session serial clears every kept id, so ids pushed to an earlier login never grant
    // pictures.
    const long long now = sessionSerial();
    if (p.serial == now)
        return;
    p.serial = now;
    p.order[0].clear();
    p.order[1].clear();
    p.ids.clear();
}

} // namespace

// Non-positive and already kept ids are ignored. A record with both flags goes to the alarm queue,
// and past kPushedKept the oldest id of that kind leaves both the queue and the set.
void notePushed(const CVehicleRecordLogInfo& record)
{
    Pushed& p = pushed();
    std::lock_guard<std::mutex> lock(p.mutex);
    followSession(p);
    const long long id = record.recordId;
    if (id <= 0 || !p.ids.insert(id).second)
        return;
    std::deque<long long>& order = p.order[(record.recordFlags & kFlagAlarm) ? 1 : 0];
    order.push_back(id);
    if (order.size() > kPushedKept) {
        p.ids.erase(order.front());
        order.pop_front();
    }
}

bool pushedToSession(long long id)
{
    Pushed& p = pushed();
    std::lock_guard<std::mutex> lock(p.mutex);
    followSession(p);
    return p.ids.count(id) != 0;
}

// Nothing starts while a thread is present or while stopLiveGenerator is joining, since stop is
// still set then.
void wakeLiveGenerator()
{
    GenState& s = gen();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.thread.joinable() || s.stop)
        return;
    s.thread = std::thread(runGenerator);
}

// The thread is moved out under the lock and joined outside it, so runGenerator can take the lock
// and see `stop`. Afterwards `stop` is cleared so wakeLiveGenerator can start a new thread.
void stopLiveGenerator()
{
    GenState& s = gen();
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
    s.stop = false;
    s.schedule.clearDue();
}

void setLiveGeneratorPaused(bool paused)
{
    GenState& s = gen();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.paused = paused;
}

void setLiveGeneratorInterval(int ms)
{
    GenState& s = gen();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A negative value clamps to 0, which means the per-camera default; clearing the due times
    // makes the new interval take effect at the next sync.
    s.intervalMs = qMax(0, ms);
    s.schedule.clearDue();
}

// Takes every subscribed camera at once and generates on the caller's thread, outside the lock.
// The count includes records stored and then withheld by raise for lack of a live right, because
// generate still returns true for them.
int liveGeneratorRound()
{
    const std::set<CHN_ID> chns = subscribedChannels();
    std::vector<Due> due;
    {
        GenState& s = gen();
        std::lock_guard<std::mutex> lock(s.mutex);
        due = takeDue(s, chns, true);
    }
    int raised = 0;
    for (const Due& d : due)
        raised += generate(d) ? 1 : 0;
    return raised;
}

// The generator stays paused afterwards; the wait lets a running round finish before the schedule
// is reset.
void resetLiveGenerator()
{
    GenState& s = gen();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.paused = true;
    s.cv.wait(lock, [&s]() { return !s.busy; });
    s.schedule.reset();
    s.intervalMs = 0;
}

long long raiseLiveRecord(CVehicleRecordLogInfo& record)
{
    CVehicleRecordLogInfo stored;
    bool found = false;
    // An existing id is raised without being stored again. A zero or unknown id is stored, and a
    // non-zero unknown id keeps that id in the store.
    if (record.recordId == 0 || !readRecord(record.recordId, stored, 0, &found) || !found) {
        const long long id = addRecord(record);
        if (id <= 0)
            return 0;
        // The stored id is narrowed to 32 bits when written back.
        record.recordId = uint32_t(id);
    }
    raise(record.channelId, record);
    return record.recordId;
}

} // namespace vehicle
} // namespace svc
