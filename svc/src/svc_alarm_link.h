#pragma once
// Alarm linkage store: shared with the alarm events (KT wall rows) and the test control.
#include "svc_rec_alarm.h"
#include "svc_rec_alarm_cfg.h"
#include "svc_types.h"
#include <string>

namespace svc {
namespace alarmlink {

// Device argument and code under which a device's linkage of an alarm type is stored.
void addressOf(const CDeviceBean& device, int alarmType, long long& deviceArg, std::string& code);
// The stored linkage under exactly these keys; false (and an empty linkage) when none.
bool read(long long device, const std::string& code, int alarmType, const std::string& inputName,
          CAlarmLinkActCfg& out);
// Whether the stored linkage of an alarm source has a "To KT Video Wall" row.
bool sourceGoesToWall(const CAlarmBean& alarm, int alarmType);
// Whether a new alarm starts a wall alarm: not a recovery type and its source has a wall row.
// The alarm writer reads it inside the transaction that stores the alarm.
bool startsWallAlarm(const CAlarmBean& alarm);
// Alarm hook: 24 on group 7 for an alarm that starts a wall alarm (as startsWallAlarm told),
// 50 when such an alarm ends.
void onAlarmRaised(const CAlarmBean& alarm, bool startsWall);
// Ends every wall alarm still shown (50 for each).
void endWallAlarms();

// Test control.
void setInputCount(DEV_ID device, int count);   // -1: the device's own inputs again
void setReverseInputRecords(bool reverse);
void clearTestState();

} // namespace alarmlink
} // namespace svc
