#pragma once
// Video-wall records.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include "svc_types.h"
#include <QRect>

// Kind of a video wall.
enum tagVideoWallType
{
    VIDEO_WALL_DC = 0,     // on decoders
    VIDEO_WALL_KT = 1,     // on one PMR decoding unit
    VIDEO_WALL_CARD = 2    // decoding-card wall
};

// The decoding output bound to one screen of a wall.
class CVideoWallBindInfo
{
public:
    CHN_ID outputId = 0;
    long long reserved = 0;
};

// One video wall.
class CVideoWallInfo
{
public:
    WALL_ID wallId = -1;
    int32_t wallType = VIDEO_WALL_DC;         // tagVideoWallType
    int32_t reserved1 = 0;
    DEV_ID decoderId = -1;                    // decoding device (the PMR device of a KT wall)
    char reserved2[12] = {};
    std::string name;                         // UTF-8, at most 20 characters
    int32_t columns = 1;                      // screens per row
    int32_t rows = 1;                         // screen rows
    int32_t videoFormat = 27;                 // tagVideoFmt of the screens; 27 none
    std::map<long long, CVideoWallBindInfo> screenBindings;   // 1-based screen -> output
    std::map<long long, int32_t> screenFormats;               // screens with their own format
    // Explicit pixel sizes (small-pixel-pitch LED wall when customScreenSize is non-zero).
    int32_t customScreenSize = 0;
    int32_t screenPixelWidth = 0;
    int32_t screenPixelHeight = 0;
    int32_t lastColumnPixelWidth = 0;
    int32_t lastRowPixelHeight = 0;
};

// Output formats of decoder screens; 27 stands for none.
enum tagVideoFmt
{
    VIDEO_FMT_720_486_30 = 0,
    VIDEO_FMT_720_576_25 = 1,
    VIDEO_FMT_1024_768_60 = 2,
    VIDEO_FMT_1280_720_24 = 3,
    VIDEO_FMT_1280_720_25 = 4,
    VIDEO_FMT_1280_720_30 = 5,
    VIDEO_FMT_1280_720_50 = 6,
    VIDEO_FMT_1280_720_60 = 7,
    VIDEO_FMT_1280_1024_60 = 8,
    VIDEO_FMT_1360_768_60 = 9,
    VIDEO_FMT_1400_1050_60 = 10,
    VIDEO_FMT_1440_900_60 = 11,
    VIDEO_FMT_1600_1200_60 = 12,
    VIDEO_FMT_1080P_24 = 13,
    VIDEO_FMT_1080P_25 = 14,
    VIDEO_FMT_1080P_30 = 15,
    VIDEO_FMT_1080I_48 = 16,
    VIDEO_FMT_1080I_50 = 17,
    VIDEO_FMT_1080P_50 = 18,
    VIDEO_FMT_1080I_60 = 19,
    VIDEO_FMT_1080P_60 = 20,
    VIDEO_FMT_1920_1200_60 = 21,
    VIDEO_FMT_2048_1536_60 = 22,
    VIDEO_FMT_2560_1600_60 = 23,
    VIDEO_FMT_2560_1440_60 = 24,
    VIDEO_FMT_3840_2160_30 = 25,
    VIDEO_FMT_3840_2160_60 = 26,
    VIDEO_FMT_NONE = 27
};

// Target of the sequence-display operations.
enum tagResourceType
{
    RESOURCE_TYPE_WND = 0,    // one window
    RESOURCE_TYPE_WALL = 1    // the whole wall
};

// State of a wall's group patrol; callers preset PATROL_STATUS_UNKNOWN.
enum tagPatrolStatus
{
    PATROL_STATUS_STOPPED = 0,
    PATROL_STATUS_RUNNING = 1,    // running, not paused
    PATROL_STATUS_PAUSED = 2,
    PATROL_STATUS_UNKNOWN = 255
};

// Limits and abilities of a wall's decoding device.
class CPMRCapability
{
public:
    int32_t maxWallsPerDevice = 0;
    int32_t maxScenes = 0;
    int32_t maxRows = 0;
    int32_t maxColumns = 0;
    int32_t maxDecodeWnds = 0;        // windows counted by their panes
    char reserved1[8] = {};
    int32_t minWndWidth = 0;          // decoder pixels; 0 no minimum
    int32_t minWndHeight = 0;
    char reserved2[16] = {};
    int32_t maxLeds = 0;
    int32_t ledMaxLines = 0;
    int32_t ledTextBytes = 0;
    char reserved3[20] = {};
    int32_t overlapSupported = 0;
    int32_t reserved4 = 0;
    int32_t splitSupport = 0;         // 0 none, 1 windows within one screen, other any
    int32_t roamingSupported = 0;     // window management: free windows with layers
    int32_t openWndMode = 0;          // 0 none, 1 one screen, 2 whole screens, 3 anywhere
    std::list<int32_t> layouts;       // tagVideoLayout
    std::list<int32_t> formats;       // tagVideoFmt
    char reserved5[8] = {};
};

// A scene of a wall (or an alarm-to-wall task) without its contents.
class CVideoWallSceneInfo
{
public:
    COMMON_ID sceneId = -1;
    WALL_ID wallId = -1;
    std::string name;
    std::string description;
    int32_t reserved = 0;
};

// One sub-window of a window.
class CVideoWallSceneSubWndInfo
{
public:
    int32_t subWndIndex = 0;
    int32_t reserved1 = 0;
    CHN_ID channelId = 0;
    int32_t channelType = 0;      // tagChannelType
    int32_t stream = 0;
    int32_t playState = 0;        // 0 nothing, 2 live, 4 playback, 10 alarm-linked live
    int32_t taskNo = 0;           // play handle
    int32_t reserved2 = 0;
    int32_t preset = 0;

    bool operator==(const CVideoWallSceneSubWndInfo& o) const
    {
        return subWndIndex == o.subWndIndex && reserved1 == o.reserved1 && channelId == o.channelId
               && channelType == o.channelType && stream == o.stream && playState == o.playState
               && taskNo == o.taskNo && reserved2 == o.reserved2 && preset == o.preset;
    }
    bool operator!=(const CVideoWallSceneSubWndInfo& o) const { return !(*this == o); }
};

// Window part of a scene window; areas in wall units (10080 per screen).
class CVideoWallSceneWndInfo
{
public:
    int32_t windowId = -1;
    int32_t windowKind = 0;
    int32_t windowNumber = 0;
    int32_t locked = 0;
    std::string name;
    int32_t layout = 0;           // tagVideoLayout
    int32_t layer = 0;
    int32_t reserved1 = 0;
    QRect area;
    int32_t reserved2 = 0;
    long long boundId = 0;        // decoding channel, decoder device or 0
    int32_t reserved3 = 0;
    int32_t maximised = 0;
    int32_t savedMark = 0;        // 1 for windows opened in a batch
};

// A scene window with its patrol and sub-windows.
class CVideoWallSceneWndBean : public CVideoWallSceneWndInfo
{
public:
    COMMON_ID patrolId = 0;
    int32_t reserved4 = 0;
    int32_t patrolPaused = 0;
    std::map<int32_t, CVideoWallSceneSubWndInfo> subWnds;

    bool operator==(const CVideoWallSceneWndBean& o) const
    {
        return windowId == o.windowId && windowKind == o.windowKind && windowNumber == o.windowNumber
               && locked == o.locked && name == o.name && layout == o.layout && layer == o.layer
               && reserved1 == o.reserved1 && area == o.area && reserved2 == o.reserved2 && boundId == o.boundId
               && reserved3 == o.reserved3 && maximised == o.maximised && savedMark == o.savedMark
               && patrolId == o.patrolId && reserved4 == o.reserved4 && patrolPaused == o.patrolPaused
               && subWnds == o.subWnds;
    }
    bool operator!=(const CVideoWallSceneWndBean& o) const { return !(*this == o); }
};

// Text settings of an LED strip.
class CVideoWallFontInfo
{
public:
    int32_t font = 0;             // 0 "宋体", 1 "黑体", 2 "楷体", 3 "Arial"
    int32_t fontSize = 0;         // LED_FONT_SIZE_E 0-6, 7 automatic
    int32_t autoFontSize = 0;     // size the canvas computed for 7
    int32_t fontColor = 0xffffff; // 0xRRGGBB
    int32_t fontSpacing = 1;      // 1-5
    int32_t alignH = 0;           // 0 left, 1 centre, 2 right
    int32_t alignV = 0;           // 0 top, 1 centre, 2 bottom
    int32_t moveMode = 0;
    int32_t moveSpeed = 1;
};

// One LED text strip of a wall.
class CVideoWallLEDBean
{
public:
    COMMON_ID ledId = -1;         // -1 not created yet
    int32_t enable = 1;
    int32_t savedMark = 0;
    QRect area;
    int32_t backColor = 0;        // 0xRRGGBB
    int32_t transparency = 0;     // percent
    CVideoWallFontInfo fontInfo;
    int32_t reserved = 0;
    std::string content;          // lines separated by 13
};

// A whole scene with its windows and LED strips.
class CVideoWallScene : public CVideoWallSceneInfo
{
public:
    char reserved1[32] = {};
    COMMON_ID groupId = 0;
    int32_t wallPatrolState = 0;
    int32_t reserved2 = 0;
    COMMON_ID wallPatrolId = 0;
    char reserved3[8] = {};
    std::list<CVideoWallLEDBean> leds;
    std::list<CVideoWallSceneWndBean> wnds;
};

// A request for live decoding on one sub-window.
class CVideoWallLiveParam
{
public:
    WALL_ID wallId = -1;
    int32_t windowId = -1;
    int32_t subWndIndex = 0;
    CHN_ID channelId = 0;
    int32_t stream = 0;
    int32_t reserved1 = 0;
    std::string reserved2;
    std::string reserved3;
    std::string reserved4;
    int32_t taskNo = -1;          // written by VideoWallStartLive
    int32_t playKind = 2;         // 2 live, 10 alarm-linked live, 11 local input of the wall
    int32_t reserved5 = 0;
    int32_t channelType = 0;      // tagChannelType
};

// A stop request of the canvas's stop-all worker.
class CVideoWallStopParam
{
public:
    WALL_ID wallId = -1;
    int32_t windowId = -1;
    int32_t subWndIndex = -1;
    int32_t stopPatrol = 0;       // 1 stop the window's patrol, 0 one sub-window
    int32_t reserved = 0;
};

// A request to play a recording on one sub-window.
class CVideoWallPlaybackParam
{
public:
    WALL_ID wallId = -1;
    int32_t windowId = -1;
    int32_t subWndIndex = 0;
    CHN_ID channelId = 0;
    N_TIME_T beginTime = 0;
    N_TIME_T endTime = 0;
    std::string reserved1;
    std::string reserved2;
    std::string reserved3;
    int32_t recordType = 18;      // tagRecordType, 18 all
    int32_t recordSource = 2;     // RECORD_SRC_E
    int32_t taskNo = -1;          // written by the service
};

// What the decoder reports of one sub-window; -1 in a number means no value.
class CVideoWallWndDeCodeInfo
{
public:
    char reserved1[8] = {};
    int32_t windowNumber = -1;
    int32_t splitNumber = -1;
    int32_t taskId = -1;
    int32_t sourcePort = -1;
    std::string encodeDevice;
    std::string streamSource;
    std::string encodeChannel;
    std::string decodeDevice;
    std::string audio;
    std::string video;
    std::string streamType;
    int32_t frameRate = -1;
    int32_t width = -1;
    int32_t height = -1;
    int32_t streamState = -1;     // 0 none, 1 established, 2 establishing, 3 re-establishing, 4 failed, 5 capacity
    float packetLossRate = -1.f;  // percent
    int32_t reserved2 = 0;
};

// How the client reaches a wall's screen power control.
class CVideoWallScreenCtrlInfo
{
public:
    int32_t reserved1 = 0;
    int32_t protocol = 0;         // 0 UA, 1 UA-A, 2 MODBUS
    char reserved2[8] = {};
    std::string reserved3;
    std::string reserved4;
    std::string reserved5;
    int32_t reserved6 = 0;
    uint32_t serialPort = 0;      // port value of a CVideoWallComCfgInfo entry
};

// One serial port of a wall's device.
class CVideoWallComCfgInfo
{
public:
    int32_t reserved1 = 0;
    uint32_t portValue = 0;
    std::string reserved2;
};

// Daily automatic switching of a wall's screens; a time is "hh:mm:ss", empty when off.
class CVideoWallTimingSwitchInfo
{
public:
    int32_t autoOn = 0;
    int32_t autoOff = 0;
    std::string onTime;
    std::string offTime;
};

// A delayed switch of a wall's screens.
class CVideoWallDelaySwitchInfo
{
public:
    int32_t switchType = 1;       // 1 turn off
    int32_t delayMinutes = 0;
    char reserved[8] = {};
};

// Argument of VideoWallManualSwitchPower.
enum tagScreenSwitchType
{
    SCREEN_SWITCH_ON = 0,
    SCREEN_SWITCH_OFF = 1
};
