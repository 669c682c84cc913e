#pragma once
// Test-only control of alarm outputs and alarm hosts, and bulk alarm records for exports.
#include "svc_rec_alarm.h"
#include <QMap>

namespace SvcTesting {

// The next AlarmOutTrigger or AlarmPointSetCommand answers each listed row (channel id -> code)
// with its code where it would otherwise succeed; later commands run normally. Reset clears it.
void FailNextAlarmCommandRows(const QMap<long long, int>& rows);
// Stores count alarms like the given one in one transaction, the i-th one i seconds before the
// given alarm time, without reporting them; returns how many were stored.
int StoreAlarms(const CAlarmBean& like, int count);

} // namespace SvcTesting
