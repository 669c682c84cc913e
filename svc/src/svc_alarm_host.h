#pragma once
// Internal parts of the alarm-output and alarm-host family: the test control.
#include <map>

namespace svc {
namespace alarmhost {

// The next AlarmOutTrigger or AlarmPointSetCommand answers these rows (id -> code) with their
// code, where the row would otherwise succeed; the demo seed clears it.
void failNextRows(const std::map<long long, int>& rows);

} // namespace alarmhost
} // namespace svc
