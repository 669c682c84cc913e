#pragma once
// Alarm records and alarm type codes.
#include "svc_types.h"
#include <list>
#include <string>

// Alarm type codes (ALARM_TYPE_E); the named ones are those the library itself raises or tests.
enum tagAlarmType : int32_t
{
    ALARM_TYPE_DISK_OFFLINE = 1,
    ALARM_TYPE_DEVICE_ONLINE = 18,
    ALARM_TYPE_DEVICE_OFFLINE = 19,
    ALARM_TYPE_ILLEGAL_ACCESS = 300,
    ALARM_TYPE_NET_DISCONNECT = 301,
    ALARM_TYPE_IP_CONFLICT = 303,
    ALARM_TYPE_MOTION_START = 501,
    ALARM_TYPE_TAMPER_START = 503,
    ALARM_TYPE_VIDEO_LOST_START = 505,
    ALARM_TYPE_IPC_OFFLINE = 508,
    ALARM_TYPE_ALARM_IN_START = 601,
    ALARM_TYPE_ALARM_PANEL = 701,
    ALARM_TYPE_DOOR_ACCESS = 801,
    ALARM_TYPE_CROSS_LINE = 905,
    ALARM_TYPE_MANUAL = 1200,
};
typedef tagAlarmType ALARM_TYPE_E;

class CAlarmBean
{
public:
    long long alarmId = 0;
    int32_t alarmType = 0;          // ALARM_TYPE_E
    int32_t subType = 0;
    int32_t level = 0;              // 0-4
    long long sourceId = 0;         // a channel, or a device when IsDeviceAlarm says so
    int32_t reserved1 = 0;
    std::string alarmTime;          // local "yyyy-MM-dd HH:mm:ss"
    std::string sourceName;         // UTF-8
    std::string sourceDeviceName;   // UTF-8
    int32_t acknowledged = 0;
    std::string ackUser;
    std::string ackTime;
    std::string remarks;
    int32_t reserved2 = 0;

    bool operator==(const CAlarmBean& o) const
    {
        return alarmId == o.alarmId && alarmType == o.alarmType && subType == o.subType && level == o.level
            && sourceId == o.sourceId && reserved1 == o.reserved1 && alarmTime == o.alarmTime
            && sourceName == o.sourceName && sourceDeviceName == o.sourceDeviceName
            && acknowledged == o.acknowledged && ackUser == o.ackUser && ackTime == o.ackTime
            && remarks == o.remarks && reserved2 == o.reserved2;
    }
    bool operator!=(const CAlarmBean& o) const { return !(*this == o); }
};

// A device alarm the library asks to mail (event 9 of group 6, B points to it).
class CAlarmTrapBean
{
public:
    long long trapId = 0;
    long long deviceId = 0;
    int32_t alarmType = 0;          // ALARM_TYPE_E
    int32_t level = 0;              // 0-4
    std::string deviceName;         // UTF-8
    std::string deviceIp;
    std::string sourceName;
    std::string alarmTime;          // local "yyyy-MM-dd HH:mm:ss"
    std::string description;
};

// One snapshot picture kept with an alarm: where the library fetches it from.
class CAlarmSnapshotPic
{
public:
    std::string strUrl;
    int32_t index = 0;              // position among the alarm's pictures, from 0
    N_TIME_T snapTime = 0;
};

// A letter for SendMail: subject and HTML body, both UTF-8.
class CEmailLetter
{
public:
    std::string strSubject;
    std::string strContent;
};

// Base of the trigger actions of an alarm plan rule; the four values are the library's own
// (an action made by the client carries -1, -1, -1, 0).
class CLinkActBean
{
public:
    CLinkActBean() = default;
    CLinkActBean(const CLinkActBean&) = default;
    CLinkActBean& operator=(const CLinkActBean&) = default;
    virtual ~CLinkActBean() = default;

    long long actionId = -1;
    long long ownerId = -1;
    long long targetDevice = -1;
    int32_t actionType = 0;         // 1 live view (event 42)
};

// Live view: play the channel for this many seconds (event 42 of group 4).
class CLinkLiveBean : public CLinkActBean
{
public:
    long long linkChannel = 0;      // CHN_ID
    int32_t playSeconds = 0;
    std::string text;
};

// A camera sent to a preset (0: none).
class CLinkPresetBean : public CLinkActBean
{
public:
    long long linkChannel = 0;      // CHN_ID
    int32_t presetNo = 0;
    std::string text1;
    std::string text2;
};

// An alarm output switched.
class CLinkSwitchBean : public CLinkActBean
{
public:
    long long linkChannel = 0;      // CHN_ID of the output
    int32_t value = -1;
    std::string text1;
    std::string text2;
};

// Actions the client only carries.
class CLinkTvwallBean : public CLinkActBean
{
public:
    long long value = 0;
};

class CLinkKTTvwallBean : public CLinkActBean
{
public:
    long long value1 = 0;
    long long value2 = 0;
    int32_t value3 = 0;
};

class CLinkStoreBean : public CLinkActBean
{
};

// An alarm-to-wall task started, for this many seconds.
class CLinkWallBean
{
public:
    long long taskId = 0;
    int32_t playSeconds = 0;
};

// An alarm source: alarm type, sub type (701/801; else 0) and the device (device groups) or
// channel raising it.
class CAlarmSrcBean
{
public:
    int32_t alarmType = 0;
    int32_t subType = 0;
    long long sourceId = 0;

    bool operator==(const CAlarmSrcBean& o) const
    {
        return alarmType == o.alarmType && subType == o.subType && sourceId == o.sourceId;
    }
    bool operator!=(const CAlarmSrcBean& o) const { return !(*this == o); }
};

// One rule of an alarm plan: a source and what its alarms trigger.
class CAlarmLinkRule
{
public:
    long long ruleId = -1;
    CAlarmSrcBean src;
    std::list<CLinkWallBean> wallActions;
    std::list<CLinkPresetBean> presetActions;
    std::list<CLinkLiveBean> liveActions;
    std::list<CLinkSwitchBean> switchActions;
    std::list<CLinkTvwallBean> tvwallActions;
    std::list<CLinkKTTvwallBean> ktTvwallActions;
    std::list<CLinkStoreBean> storeActions;
    std::list<std::string> texts;
};

// The plan's own fields. The sound text keeps ${0} organisation, ${1} device, ${2} alarm
// source, ${3} alarm time and ${4} alarm type.
class CAlarmPlanInfo
{
public:
    long long planId = -1;
    long long templateId = -1;
    int32_t enabled = 0;
    int32_t soundEnabled = 0;
    std::string soundText;          // UTF-8
    std::string name;               // UTF-8
    std::string remarks;            // UTF-8
};

// A whole plan: its fields and one rule per alarm source.
class CAlarmPlanBean : public CAlarmPlanInfo
{
public:
    std::list<CAlarmLinkRule> rules;
};

// A time template of alarm and recording plans.
class CPlanTemplateInfo
{
public:
    long long templateId = 0;
    std::string name;               // UTF-8
    std::string description;        // UTF-8
};

// One condition of an alarm query: which field (key), how it compares (op) and the value
// (decimal numbers or UTF-8 text).
class CAlarmQueryCondItem
{
public:
    int32_t key = 0;
    int32_t op = 0;
    std::string value;
};

// An alarm query: how many records are wanted from which position, and the conditions.
// Alarm history keys: 1 time (op 3 from, op 4 to, seconds; op 7 with "" closes the list and
// orders newest first), 2 alarm types or 701/801 sub-types (op 9, "a,b"), 3 source text
// (op 5, contains), 4 levels (op 9, may be empty), 5 acknowledged (op 0, "0"/"1"),
// 6 acknowledging user (op 0), 10 sub-types (op 9).
class CAlarmQueryCond
{
public:
    int32_t pageSize = 0;
    int32_t pageStart = 0;
    std::list<CAlarmQueryCondItem> items;

    int32_t& count() { return pageSize; }
    int32_t count() const { return pageSize; }
    int32_t& offset() { return pageStart; }
    int32_t offset() const { return pageStart; }
};
