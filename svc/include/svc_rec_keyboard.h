#pragma once
// Network keyboard records: the cameras and video walls a keyboard calls up by number.
#include <cstdint>
#include <string>
#include "svc_types.h"

// A camera of the device groups: member id (group << 32 | device) or channel id, and its name.
class CCameraBean
{
public:
    long long id = 0;
    std::string name;   // UTF-8
};

// One camera entry of the keyboard, keyed by cameraId.
class CNetKBCameraInfo
{
public:
    int32_t kbNo = 0;         // 1-99999999
    int32_t streamType = 0;   // 0 main, 1 sub, 2 third
    long long cameraId = 0;   // group member id

    bool operator==(const CNetKBCameraInfo& o) const
    {
        return kbNo == o.kbNo && streamType == o.streamType && cameraId == o.cameraId;
    }
    bool operator!=(const CNetKBCameraInfo& o) const { return !(*this == o); }
};

// One video-wall entry of the keyboard, keyed by wallId.
class CNetKBJVWallInfo
{
public:
    WALL_ID wallId = -1;
    int32_t kbNo = -1;   // 1-254

    bool operator==(const CNetKBJVWallInfo& o) const { return wallId == o.wallId && kbNo == o.kbNo; }
    bool operator!=(const CNetKBJVWallInfo& o) const { return !(*this == o); }
};
