/*
 * Enumerations of the service interface: event groups up to EVENT_GROUP_COUNT, device and channel
 * classes, recording sources, pane layouts, UI capabilities, configuration sections and
 * recognition subscriptions. Every value is set explicitly and several lists have gaps, so code
 * must use the names rather than assume a dense 0..n range.
 */
#pragma once
// Enumerations of the service interface.

enum tagEventGroup
{
    EVENT_GROUP_DEVICE = 0,        // devices and organisations
    EVENT_GROUP_BROADCAST = 1,
    EVENT_GROUP_DECODER = 2,
    EVENT_GROUP_MAIN_ALARM = 3,    // alarm linkage records (43)
    EVENT_GROUP_ALARM_VIEW = 4,
    EVENT_GROUP_MAIN_FAIL = 5,     // linkage failures (13, 14)
    EVENT_GROUP_ALARM_MAIL = 6,
    EVENT_GROUP_WALL = 7,
    EVENT_GROUP_SESSION = 8,
    EVENT_GROUP_EMAP = 9,
    EVENT_GROUP_VIEW = 10,
    EVENT_GROUP_PATROL = 11,
    EVENT_GROUP_ALARM_PLAN = 12,
    EVENT_GROUP_PANE = 13,
    EVENT_GROUP_LIVE_RECORD = 14,
    EVENT_GROUP_DOWNLOAD = 15,
    EVENT_GROUP_PTZ = 16,
    EVENT_GROUP_ACCESS = 17,
    EVENT_GROUP_UNUSED_18 = 18,
    EVENT_GROUP_FACE_LIB = 19,
    EVENT_GROUP_FACE_LIVE = 20,
    EVENT_GROUP_FACE_TASK = 21,
    EVENT_GROUP_MAIN_ERROR = 22,   // service error reports (91)
    EVENT_GROUP_SESSION2 = 23,
    EVENT_GROUP_VEHICLE_LIVE = 24,
    EVENT_GROUP_VEHICLE_TASK = 25,
    EVENT_GROUP_OPLOG = 26,       // type 32: the operation log changed
    // Equals the number of groups, one past the last value 26, so it can bound a loop over groups
    // or size a table indexed by group.
    EVENT_GROUP_COUNT = 27
};

// Classes of devices listed by DevGetDeviceList.
enum tagDeviceType
{
    DEVICE_TYPE_ENCODE = 0,
    DEVICE_TYPE_DECODE = 1
};

enum tagChannelType
{
    CHANNEL_TYPE_VIDEO = 0,
    CHANNEL_TYPE_DECODE_OUT = 1,
    CHANNEL_TYPE_ALARM_IN = 2,
    CHANNEL_TYPE_ALARM_OUT = 3,
    CHANNEL_TYPE_AUDIO = 4,
    CHANNEL_TYPE_HIDDEN = 5,
    CHANNEL_TYPE_ALARM_POINT = 6,
    CHANNEL_TYPE_DOOR = 7,
    CHANNEL_TYPE_LOCAL_INPUT = 8,
    CHANNEL_TYPE_RING = 9,
    CHANNEL_TYPE_NONE = 10
};

enum tagRecordSrc
{
    // The values are distinct powers of two, so sources can be OR-ed into one mask, e.g. center |
    // device = 1 | 2 = 3.
    RECORD_SRC_CENTER = 1,
    RECORD_SRC_DEVICE = 2,
    RECORD_SRC_BACKUP = 4,
    RECORD_SRC_LOCAL = 8
};

enum tagVideoLayout
{
    // Layout codes are not pane counts: VIDEO_LAYOUT_4 is 3 and VIDEO_LAYOUT_9 is 11, so a pane
    // count cannot serve as a layout code.
    VIDEO_LAYOUT_1 = 0,
    VIDEO_LAYOUT_4 = 3,
    VIDEO_LAYOUT_9 = 11,
    VIDEO_LAYOUT_16 = 15,
    VIDEO_LAYOUT_25 = 17,
    VIDEO_LAYOUT_36 = 19,
    VIDEO_LAYOUT_64 = 20,
    VIDEO_LAYOUT_CUSTOM = 21,
    VIDEO_LAYOUT_NONE = 27
};

enum tagUiCapability
{
    UI_CAP_LIVE = 0,
    UI_CAP_PATROL = 1,
    UI_CAP_VIEW = 2,
    UI_CAP_PLAYBACK = 3,
    UI_CAP_DEVICE = 4,
    UI_CAP_USER = 5,
    UI_CAP_WALL = 6,
    UI_CAP_ALARM_CONFIG = 7,
    UI_CAP_ALARM_RECORD = 8,
    UI_CAP_AUDIO = 10,
    UI_CAP_PASSENGER = 11,
    UI_CAP_CLIENT_CONFIG = 12,
    UI_CAP_EMAP = 14,
    UI_CAP_RECPLAN = 15,
    UI_CAP_OPLOG = 16
};

// System configuration sections.
enum tagSysConfigSection
{
    // Sections are banded by hundreds: 0-3 media, 100-102 startup, serial port and logs, 200-202
    // alarm, service and mail, 900-901 customization and language.
    SYS_CFG_VIDEO = 0,
    SYS_CFG_AUDIO = 1,
    SYS_CFG_SNAPSHOT = 2,
    SYS_CFG_RECORD = 3,
    SYS_CFG_STARTUP = 100,
    SYS_CFG_COMM = 101,
    SYS_CFG_LOG = 102,
    SYS_CFG_ALARM = 200,
    SYS_CFG_SERVICE = 201,
    SYS_CFG_EMAIL = 202,
    SYS_CFG_CUSTOMIZED = 900,
    SYS_CFG_LANGUAGE = 901
};

// Kind of a live pane's recognition subscription.
enum tagSmartSubscribeInfo
{
    SMART_SUBSCRIBE_FACE = 0,
    SMART_SUBSCRIBE_VEHICLE = 1
};
