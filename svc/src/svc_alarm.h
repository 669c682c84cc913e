#pragma once
// Alarm events of the library: new alarm records, linkage records and linkage failures.
#include "svc_events.h"
#include "svc_rec_alarm.h"
#include <list>
#include <string>

namespace svc {
namespace alarm {

Hub<CAlarmBean>& alarmEvents();

// Reports a new alarm: stores it (the record takes the store's id), then the record to alarm
// observers, then the linkage record with its sound texts (event 43, group 3) when there are any.
// Returns the record as stored, once it is stored and reported.
CAlarmBean raiseAlarm(const CAlarmBean& alarm, const std::list<std::string>& soundTexts);
// The same through the store's writer without waiting: the writer stores what is queued in one
// transaction, then reports each alarm in order (an alarm is reported only once committed).
void queueAlarm(const CAlarmBean& alarm, const std::list<std::string>& soundTexts);
// Returns when every alarm queued before is stored and reported (at once on the writer itself).
// Reads of the alarm records call it first, so they see every alarm raised before them.
void flushAlarms();
// Stores and reports what is queued, then ends the writer (a later alarm starts it again).
void stopWriter();
// Event 42 on group 4: the alarm (A) with its live-view links (B, std::list<CLinkLiveBean>).
// Raised only when the logged-in user may read the alarm's source, with the links of the
// cameras it holds live view on (none of them: not raised).
void raiseLinkedLive(const CAlarmBean& alarm, const std::list<CLinkLiveBean>& links);
// Event 9 on group 6: a trap to mail (B, CAlarmTrapBean) of an alarm of `source`; raised only
// when the logged-in user may read that source.
void raiseMailTrap(const CAlarmTrapBean& trap, long long source);

// Demo alarms: every $QUORVEX_DEMO_ALARMS seconds (unset or 0: never) one alarm of the site.
void startDemo();
void stopDemo();
int demoInterval();        // seconds, 0 when off
// Raises the next demo alarm now (the timer's job); returns 0 or the failure it reported.
int demoTick();

} // namespace alarm
} // namespace svc
