/*
 * Forwards template removal and the row failures of alarm plans and alarm-to-wall tasks; each id
 * list becomes a std::set, so duplicate ids collapse to one before they reach the module.
 */
#include "svc_testing_alarm_plan.h"
#include "svc_alarm_plan.h"
#include "svc_plan_template.h"

namespace SvcTesting {

bool DeleteTemplate(long long id)
{
    return svc::plantemplate::remove(id);
}

void FailPlanRows(const QList<long long>& ids, int code)
{
    svc::alarmplan::failRows(std::set<long long>(ids.begin(), ids.end()), code);
}

} // namespace SvcTesting

#include "svc_alarm_task.h"

namespace SvcTesting {

void FailTaskRows(const QList<long long>& ids, int code)
{
    svc::alarmtask::failRows(std::set<long long>(ids.begin(), ids.end()), code);
}

} // namespace SvcTesting
