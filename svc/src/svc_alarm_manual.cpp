// Manual (emergency) alarms raised by an operator on a channel.
#include "CServiceManager.h"
#include "svc_alarm.h"
#include "svc_core.h"
#include "svc_org_store.h"
#include <QDateTime>
#include <atomic>

// Alarm ids come from one counter shared by all calls; it holds 0 until the first call seeds it
// below.
int CServiceManager::AlarmTriggerEmergency(CHN_ID channel)
{
    SVC_ENTER("AlarmTriggerEmergency", channel);
    static std::atomic<long long> nextId{0};
    auto s = svc::org::snapshot();
    CChannelBean chn;
    if (!svc::org::readChannel(*s, channel, chn))
        return SVC_ERR_NOT_FOUND;
    // The channel must have bit 0x1 set in its rights before an alarm can be raised on it.
    if (!(chn.rights & 0x1))
        return SVC_ERR_NO_PERMISSION;
    CDeviceBean dev;
    svc::org::findDevice(chn.deviceId, dev);
    long long expected = 0;
    // Only the first call finds 0 and seeds the counter; later calls leave it alone. Example: at
    // 1000 seconds it becomes 1500000, and the first alarm gets 1500001.
    nextId.compare_exchange_strong(expected, QDateTime::currentSecsSinceEpoch() * 1000 + 500000);
    CAlarmBean alarm;
    alarm.alarmId = ++nextId;
    alarm.alarmType = ALARM_TYPE_MANUAL;
    alarm.sourceId = chn.channelId;
    alarm.sourceName = chn.name;
    alarm.sourceDeviceName = dev.name;
    alarm.alarmTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    svc::alarm::raiseAlarm(alarm, {});
    return SVC_OK;
}
