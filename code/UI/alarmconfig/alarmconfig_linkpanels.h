#pragma once
// What the channel trees of the trigger actions and of the task editor share.
#include "CServiceManager.h"

namespace linkpanels {

// Devices of device-type values 0, 4 and 5 carry the cameras.
bool IsVideoDevice(const CDeviceBean& device);
// One channel-list request; a failure is shown and leaves what the list got.
void LoadChannels(DEV_ID device, tagChannelType kind, unsigned int filter, std::list<CChannelBean>& channels);

} // namespace linkpanels
