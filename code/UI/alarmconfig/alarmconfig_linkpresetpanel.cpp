/*
 * Uses the same device test as the live-view tree, video devices that pass the base filter, but
 * requests channels with filter value 8.
 */
#include "alarmconfig_linkpresetpanel.h"
#include "alarmconfig_linkpanels.h"

LinkPresetPanel::LinkPresetPanel(QWidget* parent) : DevicePanel(parent)
{
    DevicePanel::InitTree(true, false, false, false);
}

bool LinkPresetPanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    return linkpanels::IsVideoDevice(device) && DevicePanel::FilterDevice(device, keepEmpty);
}

void LinkPresetPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    linkpanels::LoadChannels(device, CHANNEL_TYPE_VIDEO, 8, channels);
}
