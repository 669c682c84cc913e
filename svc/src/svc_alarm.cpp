// Alarm events: new alarm records, alarm linkage records with sound texts, linkage failures,
// and the demo site's alarm timer.
#include "CServiceManager.h"
#include "svc_alarm.h"
#include "svc_alarm_link.h"
#include "svc_alarm_plan.h"
#include "svc_alarm_store.h"
#include "svc_core.h"
#include "svc_emap.h"
#include "svc_org_store.h"
#include "svc_store.h"
#include "svc_video.h"
#include <QDateTime>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <string>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace svc {
namespace alarm {

namespace {

constexpr int kEventFailPreset = 13;
constexpr int kEventFailOutput = 14;
constexpr int kEventSoundTexts = 43;
constexpr int kEventServiceError = 91;
constexpr int kEventLinkLive = 42;
constexpr int kEventMailTrap = 9;

// Demo timer state.
struct Demo
{
    std::mutex mutex;
    std::condition_variable cv;
    std::thread thread;
    bool stop = false;
    int interval = 0;
    unsigned tick = 0;
};

// Never destroyed: a thread still running at exit is not joined by a destructor.
Demo& demo()
{
    static Demo* d = new Demo;
    return *d;
}

// Sound text of the demo site's alarm plan.
const char* const kDemoSoundText = "Alarm:${4}from${2}of${1}in${0}";
const tagAlarmType kDemoChannelTypes[] = {ALARM_TYPE_MOTION_START, ALARM_TYPE_TAMPER_START,
                                          ALARM_TYPE_VIDEO_LOST_START, ALARM_TYPE_CROSS_LINE};

} // namespace

Hub<CAlarmBean>& alarmEvents()
{
    static Hub<CAlarmBean> hub;
    return hub;
}

namespace {

// An alarm waiting for the writer; done is set when a caller waits for the stored record.
struct Queued
{
    CAlarmBean alarm;
    std::list<std::string> soundTexts;
    std::shared_ptr<std::promise<CAlarmBean>> done;
};

// At most this many alarms in one transaction.
constexpr size_t kMaxBatch = 1000;

struct Writer
{
    std::mutex mutex;
    std::condition_variable cv;     // queued work or stop
    std::condition_variable idle;   // the queue is stored and reported
    std::deque<Queued> queue;
    std::thread thread;
    std::thread::id threadId;
    bool running = false;
    bool busy = false;
    bool stopping = false;
};

// Never destroyed, as the demo state.
Writer& writer()
{
    static Writer* w = new Writer;
    return *w;
}

// What the linkage and the alarm plans ask of one alarm, read with the alarm's transaction
// (one read of the store each instead of a read transaction of their own).
struct Linked
{
    bool startsWall = false;
    std::list<std::string> planTexts;   // of the enabled plans with sound on that have a rule for it
};

// Observers, linkage and sound texts of one alarm, after the store kept it (or refused it).
void report(const CAlarmBean& alarm, bool stored, const std::list<std::string>& soundTexts, Linked& linked)
{
    if (!stored)
        log(4, QStringLiteral("Alarm of type %1 not stored").arg(alarm.alarmType));
    else
        emap::alarmStored(alarm);
    // The linkage runs for every alarm; the user hears and sees only alarms of its own sources.
    const bool readable = org::recordSourceReadable(alarm.sourceId);
    if (readable)
        alarmEvents().raise(0, alarm);
    alarmlink::onAlarmRaised(alarm, linked.startsWall);
    if (!readable)
        return;
    // The texts of the plans follow the alarm's own.
    std::list<std::string> allTexts = soundTexts;
    allTexts.splice(allTexts.end(), linked.planTexts);
    if (allTexts.empty())
        return;
    // The payload lives until every observer of the event has returned.
    auto record = std::make_shared<CAlarmBean>(alarm);
    auto texts = std::make_shared<std::list<std::string>>(allTexts);
    auto keep = std::make_shared<std::pair<std::shared_ptr<CAlarmBean>, std::shared_ptr<std::list<std::string>>>>(
        record, texts);
    raiseEvent(EVENT_GROUP_MAIN_ALARM,
               CEventBean(kEventSoundTexts, reinterpret_cast<long long>(record.get()),
                          reinterpret_cast<long long>(texts.get())),
               keep);
}

// Stores a batch in one transaction, then reports each alarm in order. Observers hear of an
// alarm only after its transaction committed; a failed commit reports the batch as not stored.
void storeAndReport(std::vector<Queued>& batch)
{
    std::vector<CAlarmBean> records;
    records.reserve(batch.size());
    for (const Queued& q : batch)
        records.push_back(q.alarm);
    std::vector<char> stored(batch.size(), 0);
    std::vector<Linked> linked(batch.size());
    std::vector<char> read(batch.size(), 0);
    const bool committed = Store::transaction([&]() {
        for (size_t i = 0; i < records.size(); ++i) {
            stored[i] = storeAlarm(records[i]) ? 1 : 0;
            linked[i].startsWall = alarmlink::startsWallAlarm(records[i]);
            linked[i].planTexts = alarmplan::soundTexts(records[i]);
            read[i] = 1;
        }
        return true;
    });
    if (!committed) {
        for (size_t i = 0; i < records.size(); ++i) {
            if (stored[i])
                records[i] = batch[i].alarm;   // its id was rolled back with the transaction
            stored[i] = 0;
        }
    }
    for (size_t i = 0; i < records.size(); ++i) {
        if (!read[i]) {
            // No transaction could be begun: read on their own.
            linked[i].startsWall = alarmlink::startsWallAlarm(records[i]);
            linked[i].planTexts = alarmplan::soundTexts(records[i]);
        }
        report(records[i], stored[i] != 0, batch[i].soundTexts, linked[i]);
        if (batch[i].done)
            batch[i].done->set_value(records[i]);
    }
}

void runWriter()
{
    Writer& w = writer();
    std::unique_lock<std::mutex> lock(w.mutex);
    for (;;) {
        w.cv.wait(lock, [&w]() { return w.stopping || !w.queue.empty(); });
        if (w.queue.empty())
            break;   // stopping, and everything queued is done
        std::vector<Queued> batch;
        const size_t n = std::min(w.queue.size(), kMaxBatch);
        batch.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            batch.push_back(std::move(w.queue.front()));
            w.queue.pop_front();
        }
        w.busy = true;
        lock.unlock();
        storeAndReport(batch);
        lock.lock();
        w.busy = false;
        if (w.queue.empty())
            w.idle.notify_all();
    }
    // Still under the lock: an alarm queued from now on starts a new writer.
    w.running = false;
    w.idle.notify_all();
}

bool onWriter()
{
    Writer& w = writer();
    std::lock_guard<std::mutex> lock(w.mutex);
    return w.running && w.threadId == std::this_thread::get_id();
}

void enqueue(Queued q)
{
    Writer& w = writer();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.queue.push_back(std::move(q));
    if (!w.running) {
        if (w.thread.joinable())
            w.thread.join();   // a writer that has left its loop
        w.running = true;
        w.stopping = false;
        w.thread = std::thread(runWriter);
        w.threadId = w.thread.get_id();
    }
    w.cv.notify_one();
}

} // namespace

CAlarmBean raiseAlarm(const CAlarmBean& reported, const std::list<std::string>& soundTexts)
{
    // Stored first, so that the record observers see carries the store's id and is history.
    std::vector<Queued> one(1);
    one.front().alarm = reported;
    one.front().soundTexts = soundTexts;
    one.front().done = std::make_shared<std::promise<CAlarmBean>>();
    std::future<CAlarmBean> stored = one.front().done->get_future();
    if (onWriter())
        storeAndReport(one);   // raised while reporting: stored in a transaction of its own
    else
        enqueue(std::move(one.front()));
    return stored.get();
}

void queueAlarm(const CAlarmBean& reported, const std::list<std::string>& soundTexts)
{
    Queued q;
    q.alarm = reported;
    q.soundTexts = soundTexts;
    enqueue(std::move(q));
}

void flushAlarms()
{
    Writer& w = writer();
    std::unique_lock<std::mutex> lock(w.mutex);
    if (w.threadId == std::this_thread::get_id())
        return;
    w.idle.wait(lock, [&w]() { return !w.running || (w.queue.empty() && !w.busy); });
}

void stopWriter()
{
    Writer& w = writer();
    std::thread ending;
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        if (w.threadId == std::this_thread::get_id() || !w.thread.joinable())
            return;
        w.stopping = true;
        w.cv.notify_all();
        ending = std::move(w.thread);
    }
    ending.join();
}

void raiseLinkedLive(const CAlarmBean& alarm, const std::list<CLinkLiveBean>& links)
{
    // Only a user who hears the alarm sees its view, and only of the cameras it may view live.
    if (!org::recordSourceReadable(alarm.sourceId))
        return;
    std::list<CLinkLiveBean> viewable;
    for (const CLinkLiveBean& l : links)
        if (liveGranted(l.linkChannel))
            viewable.push_back(l);
    if (viewable.empty())
        return;
    auto record = std::make_shared<CAlarmBean>(alarm);
    auto list = std::make_shared<std::list<CLinkLiveBean>>(std::move(viewable));
    auto keep = std::make_shared<std::pair<std::shared_ptr<CAlarmBean>, std::shared_ptr<std::list<CLinkLiveBean>>>>(
        record, list);
    raiseEvent(EVENT_GROUP_ALARM_VIEW,
               CEventBean(kEventLinkLive, reinterpret_cast<long long>(record.get()),
                          reinterpret_cast<long long>(list.get())),
               keep);
}

void raiseMailTrap(const CAlarmTrapBean& trap, long long source)
{
    if (!org::recordSourceReadable(source))
        return;
    auto record = std::make_shared<CAlarmTrapBean>(trap);
    raiseEvent(EVENT_GROUP_ALARM_MAIL, CEventBean(kEventMailTrap, 0, reinterpret_cast<long long>(record.get())),
               record);
}

int demoInterval()
{
    Demo& d = demo();
    std::lock_guard<std::mutex> lock(d.mutex);
    return d.interval;
}

int demoTick()
{
    unsigned tick = 0;
    {
        Demo& d = demo();
        std::lock_guard<std::mutex> lock(d.mutex);
        tick = d.tick++;
    }
    // The previous demo alarm ends before the next one.
    alarmlink::endWallAlarms();
    auto s = org::snapshot();
    std::vector<CHN_ID> cameras;
    for (const auto& c : s->channels)
        if (c.second.channelType == CHANNEL_TYPE_VIDEO && org::isOnlineStatus(c.second.status))
            cameras.push_back(c.first);
    if (cameras.empty()) {
        raiseEvent(EVENT_GROUP_MAIN_ERROR, CEventBean(kEventServiceError, 0, SVC_ERR_NOT_FOUND));
        return SVC_ERR_NOT_FOUND;
    }
    std::sort(cameras.begin(), cameras.end());
    const CChannelBean& chn = s->channels.at(cameras[tick % cameras.size()]);
    CDeviceBean dev;
    org::findDevice(chn.deviceId, dev);

    CAlarmBean alarm;
    alarm.level = static_cast<int32_t>(tick % 5);
    alarm.alarmTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    if (tick % 6 == 5) {
        // Now and then a device alarm: the source is the device.
        alarm.alarmType = ALARM_TYPE_NET_DISCONNECT;
        alarm.sourceId = dev.deviceId;
        alarm.sourceName = dev.name;
    } else {
        alarm.alarmType = kDemoChannelTypes[tick % (sizeof(kDemoChannelTypes) / sizeof(kDemoChannelTypes[0]))];
        alarm.sourceId = chn.channelId;
        alarm.sourceName = chn.name;
    }
    alarm.sourceDeviceName = dev.name;
    const bool channelAlarm = alarm.sourceId == chn.channelId;
    const CAlarmBean stored = raiseAlarm(alarm, {kDemoSoundText});

    // Channel alarms open live video of 1-3 cameras of the same organisation (10, 20, 30 s).
    if (channelAlarm) {
        std::vector<CHN_ID> sameOrg;
        for (CHN_ID c : cameras) {
            CDeviceBean other;
            if (org::findDevice(s->channels.at(c).deviceId, other) && other.orgId == dev.orgId)
                sameOrg.push_back(c);
        }
        const size_t start = std::find(sameOrg.begin(), sameOrg.end(), chn.channelId) - sameOrg.begin();
        const size_t count = std::min<size_t>(1 + tick % 3, sameOrg.size());
        std::list<CLinkLiveBean> links;
        for (size_t i = 0; i < count; ++i) {
            CLinkLiveBean l;
            l.linkChannel = sameOrg[(start + i) % sameOrg.size()];
            l.actionType = 1;
            l.playSeconds = static_cast<int32_t>(10 * (i + 1));
            links.push_back(l);
        }
        if (!links.empty())
            raiseLinkedLive(stored, links);
    }
    // Every fourth alarm is mailed.
    if (tick % 4 == 3) {
        CAlarmTrapBean trap;
        trap.trapId = stored.alarmId;
        trap.deviceId = dev.deviceId;
        trap.alarmType = alarm.alarmType;
        trap.level = alarm.level;
        trap.deviceName = dev.name;
        trap.sourceName = alarm.sourceName;
        trap.alarmTime = alarm.alarmTime;
        raiseMailTrap(trap, alarm.sourceId);
    }

    // Every third alarm's linkage fails on its device: a preset call, then an alarm output. The
    // failure reaches the users who hear the alarm.
    if (tick % 3 == 2 && org::recordSourceReadable(alarm.sourceId)) {
        const bool preset = (tick / 3) % 2 == 0;
        raiseEvent(EVENT_GROUP_MAIN_FAIL, CEventBean(preset ? kEventFailPreset : kEventFailOutput, dev.deviceId,
                                                     preset ? 5023 : SVC_ERR_NOT_SUPPORTED));
    }
    return SVC_OK;
}

void startDemo()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("QUORVEX_DEMO_ALARMS", &ok);
    if (!ok || seconds <= 0)
        return;
    Demo& d = demo();
    std::lock_guard<std::mutex> lock(d.mutex);
    if (d.thread.joinable())
        return;
    d.stop = false;
    d.interval = std::min(seconds, 24 * 3600);
    d.thread = std::thread([&d]() {
        std::unique_lock<std::mutex> lock(d.mutex);
        while (!d.cv.wait_for(lock, std::chrono::seconds(d.interval), [&d]() { return d.stop; })) {
            lock.unlock();
            demoTick();
            lock.lock();
        }
    });
    log(2, QStringLiteral("Demo alarms every %1 s").arg(d.interval));
}

void stopDemo()
{
    Demo& d = demo();
    std::thread t;
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        d.stop = true;
        d.interval = 0;
        t = std::move(d.thread);
    }
    d.cv.notify_all();
    if (t.joinable())
        t.join();
}

} // namespace alarm
} // namespace svc

int CServiceManager::AlarmAttachEvent(IObserver<CAlarmBean>* observer)
{
    SVC_ENTER("AlarmAttachEvent", static_cast<void*>(observer));
    if (!observer)
        return SVC_ERR_INVALID_PARAM;
    svc::alarm::alarmEvents().attach(observer, 0);
    return SVC_OK;
}

int CServiceManager::AlarmDetachEvent(IObserver<CAlarmBean>* observer)
{
    SVC_ENTER("AlarmDetachEvent", static_cast<void*>(observer));
    if (!observer)
        return SVC_ERR_INVALID_PARAM;
    svc::alarm::alarmEvents().detach(observer, 0);
    return SVC_OK;
}

int CServiceManager::IsDeviceAlarm(tagAlarmType type, long long sourceId)
{
    SVC_ENTER("IsDeviceAlarm", type, sourceId);
    // Disk, array, device, temperature and network alarms come from a device; the others
    // from a channel.
    return (type >= ALARM_TYPE_DISK_OFFLINE && type <= ALARM_TYPE_IP_CONFLICT) ? 1 : 0;
}
