#pragma once
// Test-only control of alarm linkage and alarm inputs.
#include "CServiceManager.h"
#include <string>

namespace SvcTesting {

// The device has n alarm inputs named "Alarm In 1".."Alarm In n" (-1: its own inputs again);
// Reset drops every such change.
void SetAlarmInputCount(DEV_ID device, int count);
// DevGetAlarmInputConfig answers the records in reverse index order (Reset: index order).
void ReverseAlarmInputRecords(bool reverse);
// The stored linkage under exactly these keys, whoever is logged in; false when none.
bool ReadAlarmLink(long long device, const std::string& code, int alarmType, const std::string& inputName,
                   CAlarmLinkActCfg& out);

} // namespace SvcTesting
