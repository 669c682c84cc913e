/*
 * Thin forwards to svc::alarmlink that set a device's alarm-input count and record order and read
 * stored linkage by its four keys.
 */
#include "svc_testing_alarm_link.h"
#include "svc_alarm_link.h"

namespace SvcTesting {

void SetAlarmInputCount(DEV_ID device, int count) { svc::alarmlink::setInputCount(device, count); }
void ReverseAlarmInputRecords(bool reverse) { svc::alarmlink::setReverseInputRecords(reverse); }
bool ReadAlarmLink(long long device, const std::string& code, int alarmType, const std::string& inputName,
                   CAlarmLinkActCfg& out)
{
    return svc::alarmlink::read(device, code, alarmType, inputName, out);
}

} // namespace SvcTesting
