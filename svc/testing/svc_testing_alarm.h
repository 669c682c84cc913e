#pragma once
// Test-only control of the library's alarm events.
#include "CServiceManager.h"
#include <QString>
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
// Stores n generated alarms of the demo site's sources (the seven days before now) in one
// transaction; returns how many were stored.
int InsertAlarms(int n, unsigned seed = 1);
// Grants or withdraws one runtime permission of a stored user; a session of that user follows
// at once. False for an unknown user.
bool SetUserPermission(const QString& userName, int permission, bool held);

} // namespace SvcTesting
