#include "svc_testing_alarm.h"
#include "svc_alarm.h"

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

} // namespace SvcTesting
