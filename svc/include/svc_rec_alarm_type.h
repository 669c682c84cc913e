#pragma once
// Alarm groups: the categories whose members GetAlarmType lists.

enum tagAlarmGroupType : int
{
    ALARM_GROUP_EMPTY = 4999,
    ALARM_GROUP_DEVICE = 5000,
    ALARM_GROUP_SYSTEM = 5001,
    ALARM_GROUP_VIDEO_CHANNEL = 5002,
    ALARM_GROUP_VCA = 5003,
    ALARM_GROUP_ALARM_INPUT = 5004,
    ALARM_GROUP_ALARM_PANEL = 5005,     // switched-on sub types of alarm type 701
    ALARM_GROUP_ACCESS_CTRL = 5006,     // switched-on sub types of alarm type 801 (100400-100999)
    ALARM_GROUP_EXTERNAL = 5007,        // emergency-bell kinds
    ALARM_GROUP_EVENT = 5008,
    ALARM_GROUP_NONE = 5009
};
