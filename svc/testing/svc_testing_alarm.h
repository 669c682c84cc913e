#pragma once
// Test-only control of the library's alarm events.
#include "CServiceManager.h"
#include <list>
#include <string>

namespace SvcTesting {

// Reports a new alarm as the library does: to alarm observers, then event 43 on group 3
// with the sound texts (when there are any).
void RaiseAlarm(const CAlarmBean& alarm, const std::list<std::string>& soundTexts);
// Raises the demo site's next alarm now, as its timer would; returns 0 or the failure reported.
int DemoAlarmTick();
// Seconds between demo alarms (0: the timer is off).
int DemoAlarmInterval();

} // namespace SvcTesting
