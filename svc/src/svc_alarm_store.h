#pragma once
// The alarm store: every alarm reported is kept, queried by the history and acknowledged.
#include "svc_rec_alarm.h"

namespace svc {
namespace alarm {

// Stores a new alarm and writes the store's id into it (positive, below 2^31). An empty or
// unreadable alarm time becomes the current time. False when the store refuses it.
bool storeAlarm(CAlarmBean& alarm);
// Whether an alarm type ends an earlier alarm (IsRecoverAlarm without the call's journal entry).
bool isRecoveryType(int type);

// Test control: inserts n generated alarms (sources of the demo site, times in the seven days
// before now) in one transaction; returns how many were stored.
int insertGenerated(int n, unsigned seed);

// Inside the store: gives an alarm `count` snapshot pictures (fresh URLs, positions 0...).
bool addSnapshots(long long alarmId, int count);
// Test control: the next saves of this URL fail with code (0: they succeed again).
void setSnapshotSaveFailure(const std::string& url, int code);
void resetSnapshotControl();

} // namespace alarm
} // namespace svc
