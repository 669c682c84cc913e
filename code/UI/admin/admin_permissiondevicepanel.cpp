/*
 * A device tree panel for device permissions. It keeps category 0 devices other than kinds 36867,
 * 36868 and 36869, sets keepEmpty for each device it keeps, and loads no channels.
 */
#include "admin_permissiondevicepanel.h"

PermissionDevicePanel::PermissionDevicePanel(QWidget* parent) : DevicePanel(parent)
{
    m_bShowCount = false;   // plain names, before the first build
    InitTree(false, false, false, false);
    connect(this, &DevicePanel::check_changed, this, &DevicePanel::sel_changed);
}

bool PermissionDevicePanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    const int kind = device.deviceKind;
    if (device.deviceCategory != 0 || kind == 36867 || kind == 36868 || kind == 36869)
        return false;
    // Set only for devices that are kept.
    keepEmpty = true;
    return true;
}

void PermissionDevicePanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    Q_UNUSED(device);
    channels.clear();
}
