/*
 * Shared helpers of the action-list trees: IsVideoDevice compares the device category against
 * three values, and LoadChannels wraps one service request, showing a popup on a non-zero code.
 */
#include "alarmconfig_linkpanels.h"
#include "pop_info.h"
#include "txt_errcode.h"

namespace linkpanels {

bool IsVideoDevice(const CDeviceBean& device)
{
    return device.deviceCategory == 0 || device.deviceCategory == 4 || device.deviceCategory == 5;
}

void LoadChannels(DEV_ID device, tagChannelType kind, unsigned int filter, std::list<CChannelBean>& channels)
{
    const int code = CServiceManager::GetInstance()->DevGetChannelList(device, kind, filter, channels);
    if (code != 0)
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(code));
}

} // namespace linkpanels
