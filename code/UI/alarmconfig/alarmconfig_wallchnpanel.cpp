/*
 * Limits the device tree of the wall task editor to video devices. A device must pass both the
 * video check and the base panel's own filter, and the base filter is not consulted for non-video
 * devices. Video channels are loaded through the shared linkpanels helper.
 */
#include "alarmconfig_wallchnpanel.h"
#include "alarmconfig_linkpanels.h"

WallTaskChnPanel::WallTaskChnPanel(QWidget* parent) : DevicePanel(parent)
{
    DevicePanel::InitTree(true, true, true, false);
}

bool WallTaskChnPanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    return linkpanels::IsVideoDevice(device) && DevicePanel::FilterDevice(device, keepEmpty);
}

void WallTaskChnPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    linkpanels::LoadChannels(device, CHANNEL_TYPE_VIDEO, 1, channels);
}
