#pragma once
// Records of alarm linkage: what an alarm source triggers on other devices, and the settings
// of a device's alarm inputs.
#include <cstdint>
#include <map>
#include <string>

// What one alarm source does on one target device. A bean equal to a default one carries no
// action.
class CAlarmLinkActBean
{
public:
    long long targetId = -1;       // the target device (the map key)
    int32_t wallFlag = 0;          // 1: the alarm goes to the KT video wall
    int32_t presetId = -1;         // PTZ preset to go to, -1 none
    int32_t liveTime = -1;         // seconds of live view, -1 none
    int32_t outputId = -1;         // alarm output to switch, -1 none
    std::string targetCode;        // device code of the target (UTF-8)
    std::string presetName;        // UTF-8
    std::string outputName;        // UTF-8

    virtual ~CAlarmLinkActBean() = default;
    bool operator==(const CAlarmLinkActBean& o) const
    {
        return targetId == o.targetId && wallFlag == o.wallFlag && presetId == o.presetId && liveTime == o.liveTime
               && outputId == o.outputId && targetCode == o.targetCode && presetName == o.presetName
               && outputName == o.outputName;
    }
    bool operator!=(const CAlarmLinkActBean& o) const { return !(*this == o); }
};

// The linkage of one alarm source: mail flag and one entry per target device.
class CAlarmLinkActCfg
{
public:
    int32_t sendMail = 0;                              // 1 sends an e-mail for the alarm
    std::map<long long, CAlarmLinkActBean> targets;    // by target device id

    void Clear()
    {
        sendMail = 0;
        targets.clear();
    }
    bool operator==(const CAlarmLinkActCfg& o) const { return sendMail == o.sendMail && targets == o.targets; }
    bool operator!=(const CAlarmLinkActCfg& o) const { return !(*this == o); }
};

// Settings of one alarm input of a device.
struct tagAlarmInputParam
{
    int32_t enable = 0;        // non-zero: enabled
    int32_t reserved = 0;      // carried through unchanged
    int32_t status = 0;        // 1 normally open, 2 normally closed
    std::string name;          // UTF-8
    std::string alarmId;       // UTF-8
    long long inputIndex = 0;  // 0-based number of the input on its device
};

// Alarm types the linkage editor offers, in menu order (at most 100).
inline constexpr int ALARM_CAPABILITY_SET[] = {1,   9,   11,  12,  14,  16,  18,  19,  22,  23,  24,  501, 502, 503,
                                               504, 601, 602, 901, 902, 903, 904, 905, 906, 908, 915, 916, 1200};
inline constexpr int ALARM_CAPABILITY_COUNT = static_cast<int>(sizeof(ALARM_CAPABILITY_SET) / sizeof(int));
// The same table under its second name.
inline constexpr const int (&_ALARM_CAPABILITY_SET)[ALARM_CAPABILITY_COUNT] = ALARM_CAPABILITY_SET;
static_assert(ALARM_CAPABILITY_COUNT <= 100, "the linkage editor holds at most 100 alarm types");
