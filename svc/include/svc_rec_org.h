#pragma once
// Records of organisations, devices and channels.
#include <list>
#include <string>
#include "svc_types.h"

// Organisation, logical organisation (group) or favourites folder.
class COrgBean
{
public:
    ORG_ID id = 0;           // written by AddOrgInfo
    ORG_ID parentId = 0;     // -1 for a root made up by the caller
    int32_t kind = 0;        // 0 organisation, 2 device group, 3 favourites folder
    std::string name;        // UTF-8
    std::string remark;      // second text, carried unchanged by ModifyOrgInfo
};

class CDeviceBean
{
public:
    DEV_ID deviceId = -1;           // -1 for a device not yet added
    long long parentId = -1;        // owner recorder of a camera sub-device, -1 none
    std::string name;
    std::string address;
    std::string displayAddress;
    int32_t port = 0;
    std::string model;
    std::string configText;
    std::string version;
    int32_t deviceCategory = 0;     // 0 encoding, 1 decoding, 3 alarm/access controller, 4 other video,
                                    // 5 vehicle recognition, 6 alarm host, 7 access controller
    int32_t deviceKind = 0;         // kind code (1 NVR, 2 IPC, 4/8 decoder, ... 36868.. cloud)
    int32_t decoderModel = -1;
    int32_t addressKind = 1;        // 1 IP or domain, 2 DDNS
    std::string userName;
    std::string password;
    std::string deviceCode;
    std::string serial;             // cloud devices only
    int32_t status = 0;             // 0, 2014, 5095 online; else the reason it is offline
    int32_t noticeValue = 0;
    ORG_ID orgId = 0;
    int32_t refreshState = 0;
    std::string registerCode;
    int32_t cloudOnline = 0;
    int32_t managed = 0;
    std::string sharePermissions;
    std::string shareText;
    std::string ownerAccount;
    N_TIME_T shareExpiry = 0;
    uint8_t smartFlags = 0;

    bool operator==(const CDeviceBean& o) const
    {
        return deviceId == o.deviceId && parentId == o.parentId && name == o.name && address == o.address
            && displayAddress == o.displayAddress && port == o.port && model == o.model && configText == o.configText
            && version == o.version && deviceCategory == o.deviceCategory && deviceKind == o.deviceKind
            && decoderModel == o.decoderModel && addressKind == o.addressKind && userName == o.userName
            && password == o.password && deviceCode == o.deviceCode && serial == o.serial && status == o.status
            && noticeValue == o.noticeValue && orgId == o.orgId && refreshState == o.refreshState
            && registerCode == o.registerCode && cloudOnline == o.cloudOnline && managed == o.managed
            && sharePermissions == o.sharePermissions && shareText == o.shareText && ownerAccount == o.ownerAccount
            && shareExpiry == o.shareExpiry && smartFlags == o.smartFlags;
    }
    bool operator!=(const CDeviceBean& o) const { return !(*this == o); }
};

// A camera as the device status lists it.
class CCameraInfo
{
public:
    std::string strCode;            // unique; the key of AvIsRecording
    std::string strName;            // UTF-8
    int32_t nOnline = 0;            // 1 online
};

// One disk of a recorder.
class CDiskInfo
{
public:
    int32_t nDiskNo = 0;
    int32_t nTotalMB = 0;
    int32_t nFreeMB = 0;
    int32_t nState = 0;             // 0 no disk, 1 not formatted, 2 formatting, 3 running, 4 sleeping, 5 abnormal
};

// Disks of a recorder.
class CDiskListInfo
{
public:
    int32_t nState = -1;            // -1 not available, 0 no disk, 1 abnormal, 2 normal
    int32_t nTotalMB = 0;
    int32_t nUsedMB = 0;
    std::list<CDiskInfo> listDisk;
};

// Video part of a channel.
class CVideoChannel
{
public:
    CHN_ID videoChannelId = 0;
    CHN_ID audioChannelId = 0;      // bound audio channel, 0 none
    int32_t streamCount = 1;
    int32_t smartPlayback = 0;
    int32_t frameStep = 0;
};

// Audio part of a channel.
class CAudioChannel
{
public:
    int32_t cameraFlag = 0;         // non-zero: audio of a camera (else of a recorder)
    CHN_ID videoChannelId = 0;      // the camera's video channel
};

// Alarm-point part of a channel.
class CAlarmPtChannel
{
public:
    int32_t kind = 0;               // 0 zone, else partition
    int32_t state = 0;              // partitions 0 armed / 1 disarmed; zones 2 bypassed / 3 unbypassed
};

// Door part of a channel.
class CDoorChannel
{
public:
    int32_t doorState = -1;         // 0 open, 1 closed, other unknown
};

// Decoding-output part of a channel.
class CDecodeChannel
{
public:
    std::list<int32_t> formats;     // supported tagVideoFmt codes
    int32_t currentFormat = 27;
};

class CChannelBean
{
public:
    int32_t channelType = 0;        // tagChannelType
    CHN_ID channelId = 0;
    std::string name;
    DEV_ID deviceId = 0;            // the recorder for recorder channels
    int32_t status = 0;             // 0, 2014, 5095 online
    int32_t status2 = 0;
    int32_t rights = 0;             // the logged-in user's rights on the channel
    int32_t sortNumber = 0;
    int32_t ptzFlag = 0;
    int32_t ability = 0;            // 0x8 PTZ control
    int32_t ptzSpeed = 5;
    int32_t recordedPatrol = 0;
    int32_t streamCount = 1;
    uint8_t favourite = 0;
    CVideoChannel video;
    CAudioChannel audio;
    CAlarmPtChannel alarmPoint;
    int32_t alarmOutState = -1;     // 0 triggered, 1 cleared, other unknown
    CDoorChannel door;
    CDecodeChannel decode;
    int32_t connector = 0;          // local input connector 0 BNC ... 6 SDI
    int32_t peopleCounting = 0;
    int32_t broadcastSwitch = 0;
    int32_t ringKind = 0;           // 0 Seho, 1 Hitec
};
