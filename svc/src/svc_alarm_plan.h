#pragma once
// Alarm plan store: shared with the alarm events (sound texts) and the test control.
#include "svc_rec_alarm.h"
#include <list>
#include <set>
#include <string>

namespace svc {
namespace alarmplan {

// Stored sound texts of the enabled plans with sound on that have a rule for the alarm's source.
std::list<std::string> soundTexts(const CAlarmBean& alarm);

// Demo site: the first rule of the named plan also runs an alarm-to-wall task.
void addSeedWallAction(const char* planName, long long taskId, int seconds);

// Test control: rows of these plan ids answer code in AlarmDelPlan and AlarmEnablePlan.
void failRows(const std::set<long long>& ids, int code);
void clearTestState();

} // namespace alarmplan
} // namespace svc
