#include "svc_testing_alarm.h"
#include "svc_alarm.h"
#include "svc_alarm_store.h"
#include "svc_session.h"

namespace SvcTesting {

void RaiseAlarm(const CAlarmBean& alarm, const std::list<std::string>& soundTexts)
{
    svc::alarm::raiseAlarm(alarm, soundTexts);
}

int DemoAlarmTick()
{
    return svc::alarm::demoTick();
}

int DemoAlarmInterval()
{
    return svc::alarm::demoInterval();
}

int InsertAlarms(int n, unsigned seed)
{
    return svc::alarm::insertGenerated(n, seed);
}

bool SetUserPermission(const QString& userName, int permission, bool held)
{
    return svc::setUserPermission(userName, permission, held);
}

} // namespace SvcTesting
