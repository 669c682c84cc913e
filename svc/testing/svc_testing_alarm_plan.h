#pragma once
// Test-only control of alarm plans and time templates.
#include <QList>

namespace SvcTesting {

// Removes a time template (as another client might); false when the store refused.
bool DeleteTemplate(long long id);
// Rows of these plan ids answer code in AlarmDelPlan and AlarmEnablePlan (an empty list or
// Reset: none).
void FailPlanRows(const QList<long long>& ids, int code);

} // namespace SvcTesting

namespace SvcTesting {

// Rows of these alarm-to-wall task ids answer code in AlarmDelTask (an empty list or Reset:
// none).
void FailTaskRows(const QList<long long>& ids, int code);

} // namespace SvcTesting
