/*
 * A device tree panel for choosing cameras in permissions. Channels are listed per device and
 * never per organisation. Channels of devices of kind 36870 or 36871 are dropped before the base
 * filter, and ticking a channel is reported as a selection change.
 */
#include "admin_permissioncamerapanel.h"

PermissionCameraPanel::PermissionCameraPanel(QWidget* parent) : LogicDevicePanel(parent)
{
    m_bShowCount = false;   // plain names, before the first build
    InitTree(false, false, false, false);
    // Check changes are forwarded as sel_changed, so listeners of the selection also see ticks.
    connect(this, &DevicePanel::check_changed, this, &DevicePanel::sel_changed);
}

bool PermissionCameraPanel::FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons)
{
    // The owner is the low 32 bits of channelId; for example 0x0000000500000007 gives device 7.
    const DEV_ID owner = static_cast<DEV_ID>(static_cast<int32_t>(channel.channelId & 0xFFFFFFFF));
    int kind = 0;
    // The device being loaded is reused, so its own channels need no lookup; other channels look
    // up their device in the service.
    if (m_pLoadingDevice && m_pLoadingDevice->deviceId == owner) {
        kind = m_pLoadingDevice->deviceKind;   // the device whose channels are being added
    } else {
        CDeviceBean device;
        CServiceManager::GetInstance()->DevGetElement(owner, device);
        kind = device.deviceKind;
    }
    if (kind == 36870 || kind == 36871)
        return false;
    return LogicDevicePanel::FilterChannel(channel, statusIcons);
}

void PermissionCameraPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    channels.clear();
    const int r = CServiceManager::GetInstance()->DevGetChannelList(device, CHANNEL_TYPE_VIDEO, 0xFFFFFFFF, channels);
    if (r != 0)
        ShowErrorMsg(r);
}

void PermissionCameraPanel::LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels)
{
    // Organisations never list channels of their own, so every channel shown hangs under a device.
    Q_UNUSED(org);
    channels.clear();
}
