/*
 * Restricts the checkable tree to video devices that also pass the base filter, and requests each
 * device's video channels with filter value 1.
 */
#include "alarmconfig_linklivepanel.h"
#include "alarmconfig_linkpanels.h"

LinkLivePanel::LinkLivePanel(QWidget* parent) : DevicePanel(parent)
{
    DevicePanel::InitTree(true, false, false, false);
}

bool LinkLivePanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    return linkpanels::IsVideoDevice(device) && DevicePanel::FilterDevice(device, keepEmpty);
}

void LinkLivePanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    linkpanels::LoadChannels(device, CHANNEL_TYPE_VIDEO, 1, channels);
}
