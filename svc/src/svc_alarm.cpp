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
#include <QDateTime>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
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

CAlarmBean raiseAlarm(const CAlarmBean& reported, const std::list<std::string>& soundTexts)
{
    // Stored first, so that the record observers see carries the store's id and is history.
    CAlarmBean alarm = reported;
    if (!storeAlarm(alarm))
        log(4, QStringLiteral("Alarm of type %1 not stored").arg(alarm.alarmType));
    else
        emap::alarmStored(alarm);
    alarmEvents().raise(0, alarm);
    alarmlink::onAlarmRaised(alarm);
    // The texts of the enabled plans with sound on that have a rule for this source follow.
    std::list<std::string> allTexts = soundTexts;
    allTexts.splice(allTexts.end(), alarmplan::soundTexts(alarm));
    if (allTexts.empty())
        return alarm;
    // The payload lives until every observer of the event has returned.
    auto record = std::make_shared<CAlarmBean>(alarm);
    auto texts = std::make_shared<std::list<std::string>>(allTexts);
    auto keep = std::make_shared<std::pair<std::shared_ptr<CAlarmBean>, std::shared_ptr<std::list<std::string>>>>(
        record, texts);
    raiseEvent(EVENT_GROUP_MAIN_ALARM,
               CEventBean(kEventSoundTexts, reinterpret_cast<long long>(record.get()),
                          reinterpret_cast<long long>(texts.get())),
               keep);
    return alarm;
}

void raiseLinkedLive(const CAlarmBean& alarm, const std::list<CLinkLiveBean>& links)
{
    auto record = std::make_shared<CAlarmBean>(alarm);
    auto list = std::make_shared<std::list<CLinkLiveBean>>(links);
    auto keep = std::make_shared<std::pair<std::shared_ptr<CAlarmBean>, std::shared_ptr<std::list<CLinkLiveBean>>>>(
        record, list);
    raiseEvent(EVENT_GROUP_ALARM_VIEW,
               CEventBean(kEventLinkLive, reinterpret_cast<long long>(record.get()),
                          reinterpret_cast<long long>(list.get())),
               keep);
}

void raiseMailTrap(const CAlarmTrapBean& trap)
{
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
        raiseMailTrap(trap);
    }

    // Every third alarm's linkage fails on its device: a preset call, then an alarm output.
    if (tick % 3 == 2) {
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
