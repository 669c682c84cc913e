#pragma once
// Records of the video family: pane status, recordings, tags, locks, month status, snapshots.
#include <list>
#include <string>
#include <vector>
#include "svc_types.h"
#include "svc_video_enums.h"

class CPlayStatusBean
{
public:
    int32_t playType = 0;       // tagVideoPlayType
    int32_t digitalZoom = 0;    // 1 on
    int32_t opticsStatus = 0;   // optical 3-D positioning
    int32_t playing = 0;
    int32_t paused = 0;
    int32_t localRecord = 0;
    int32_t centralRecord = 0;
    CHN_ID chnId = -1;
    int32_t autoStream = 0;
    int32_t stream = 0;         // 0 main, 1 sub, 2 third
    int32_t intercom = 0;
    int32_t sound = 0;
    int32_t displayRatio = 1;   // 1 keep proportions, 0 stretch
    int32_t speed = PLAYBACK_SPEED_1;
};

class CRecordBean
{
public:
    CHN_ID chnId = 0;
    N_TIME_T beginTime = 0;
    N_TIME_T endTime = 0;
    int32_t source = 0;         // tagRecordSrc
    int32_t recordType = 0;     // tagRecordType

    bool operator==(const CRecordBean& o) const
    {
        return chnId == o.chnId && beginTime == o.beginTime && endTime == o.endTime && source == o.source
            && recordType == o.recordType;
    }
    bool operator!=(const CRecordBean& o) const { return !(*this == o); }
    bool IsInRange(N_TIME_T t) const { return t >= beginTime && t <= endTime; }
};
typedef std::list<CRecordBean> RECORD_LIST;

class CPlaybackTagInfo
{
public:
    CHN_ID chnId = 0;
    std::string tagId;          // given by the service; never holds "$"
    N_TIME_T tagTime = 0;
    std::string tagName;        // UTF-8
};
typedef std::list<CPlaybackTagInfo> RECORDTAG_LIST;

class CPlaybackLockInfo
{
public:
    CHN_ID chnId = 0;
    int32_t source = 0;
    std::string lockId;         // empty until stored
    N_TIME_T startTime = 0;
    N_TIME_T endTime = 0;
    std::string remarks;        // UTF-8

    bool operator==(const CPlaybackLockInfo& o) const
    {
        return chnId == o.chnId && source == o.source && lockId == o.lockId && startTime == o.startTime
            && endTime == o.endTime && remarks == o.remarks;
    }
    bool operator!=(const CPlaybackLockInfo& o) const { return !(*this == o); }
};
typedef std::list<CPlaybackLockInfo> RECORDLOCK_LIST;

class CRecMonthInfo
{
public:
    std::list<CHN_ID> chnList;
    int32_t source = 0;         // mask of tagRecordSrc
    int32_t year = 0;
    int32_t month = 0;          // 1-12
    int32_t target = 0;         // 0 page calendar, 1 timeline calendar
};

class CRecMonthResult
{
public:
    // dayStatus[0] is the leading value; dayStatus[d] is the state of day d (0 none, 1, 2)
    int32_t dayStatus[32] = {};
    std::list<CHN_ID> chnList;
    int32_t year = 0;
    int32_t month = 0;
    int32_t target = 0;
};

class CSnapBean
{
public:
    int32_t chnIdLow = 0;       // low half of the channel id
    int32_t chnIdHigh = 0;      // high half
    N_TIME_T snapTime = 0;
    std::string snapName;
    std::string filePath;       // local 8-bit

    CHN_ID ChnId() const { return (CHN_ID(uint32_t(chnIdHigh)) << 32) | CHN_ID(uint32_t(chnIdLow)); }
    void SetChnId(CHN_ID id)
    {
        chnIdLow = int32_t(uint32_t(id & 0xFFFFFFFF));
        chnIdHigh = int32_t(uint32_t((id >> 32) & 0xFFFFFFFF));
    }
    bool operator==(const CSnapBean& o) const
    {
        return chnIdLow == o.chnIdLow && chnIdHigh == o.chnIdHigh && snapTime == o.snapTime && snapName == o.snapName
            && filePath == o.filePath;
    }
    bool operator!=(const CSnapBean& o) const { return !(*this == o); }
};
typedef std::list<CSnapBean> SNAP_LIST;

class CSearchRecordInfo
{
public:
    std::list<CHN_ID> chnList;
    int32_t source = 0;
    int32_t recordType = RECORD_TYPE_ALL;
    N_TIME_T beginTime = 0;
    N_TIME_T endTime = 0;
};

class CVideoRecordParam
{
public:
    CHN_ID chnId = 0;
    N_TIME_T rangeBegin = 0;
    N_TIME_T rangeEnd = 0;
    N_TIME_T startTime = 0;
    RECORD_LIST recordList;
    int32_t source = 0;
    int32_t recordType = RECORD_TYPE_ALL;
    int32_t smartFlag = 0;
};

class CStreamStatBean
{
public:
    int32_t frameRate = 0;      // frames per second
    int32_t bitRate = 0;        // bits per second
    int32_t packetLoss = -1;    // hundredths of a percent; negative = not available
    int32_t width = 0;
    int32_t height = 0;
};

class CZoomAreaBean
{
public:
    int32_t centerX = 0;
    int32_t centerY = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t displayWidth = 0;
    int32_t displayHeight = 0;
};

// Picture settings of a camera, each 0-255.
class CImageEnhanceInfo
{
public:
    int32_t brightness = 128;
    int32_t contrast = 128;
    int32_t saturation = 128;
    int32_t sharpness = 128;
};

// One decoded frame pulled from a pane (planar YUV 4:2:0, BT.601 limited range).
class CVideoData
{
public:
    int32_t delivered = 0;          // non-zero when a frame was delivered
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> y;         // width x height
    std::vector<uint8_t> u;         // (width / 2) x (height / 2)
    std::vector<uint8_t> v;
};
