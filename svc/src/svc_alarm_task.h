#pragma once
// Alarm-to-wall tasks: test control of the task store.
#include <set>

namespace svc {
namespace alarmtask {

// Test control: rows of these task ids answer code in AlarmDelTask (an empty set: none).
void failRows(const std::set<long long>& ids, int code);
void clearTestState();

} // namespace alarmtask
} // namespace svc
