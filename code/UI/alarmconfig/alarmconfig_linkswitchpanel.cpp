/*
 * Lists devices whose deviceKind has any of the low 14 bits set and that pass the base filter,
 * loading their alarm-output channels with filter value 0.
 */
#include "alarmconfig_linkswitchpanel.h"
#include "alarmconfig_linkpanels.h"

LinkSwitchPanel::LinkSwitchPanel(QWidget* parent) : DevicePanel(parent)
{
    DevicePanel::InitTree(true, false, false, false);
}

bool LinkSwitchPanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    return (device.deviceKind & 0x3FFF) != 0 && DevicePanel::FilterDevice(device, keepEmpty);
}

void LinkSwitchPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    linkpanels::LoadChannels(device, CHANNEL_TYPE_ALARM_OUT, 0, channels);
}
