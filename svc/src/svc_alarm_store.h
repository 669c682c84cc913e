#pragma once
// The alarm store: every alarm reported is kept, queried by the history and acknowledged.
#include "svc_rec_alarm.h"

namespace svc {
namespace alarm {

// Stores a new alarm and writes the store's id into it (positive, below 2^31). An empty or
// unreadable alarm time becomes the current time. False when the store refuses it.
bool storeAlarm(CAlarmBean& alarm);

// Test control: inserts n generated alarms (sources of the demo site, times in the seven days
// before now) in one transaction; returns how many were stored.
int insertGenerated(int n, unsigned seed);

} // namespace alarm
} // namespace svc
