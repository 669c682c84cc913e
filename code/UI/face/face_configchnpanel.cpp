/*
 * Narrows the shared device tree to devices flagged for face use, and marks channels that face
 * monitoring already uses.
 */
#include "face_configchnpanel.h"

namespace {
constexpr int kFaceCapable = 4;
}

FaceConfigChnPanel::FaceConfigChnPanel(QWidget* parent) : DevicePanel(parent)
{
    setObjectName(QStringLiteral("FaceConfigChnPanel"));
}

void FaceConfigChnPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    const int r = CServiceManager::GetInstance()->DevGetChannelList(device, CHANNEL_TYPE_VIDEO, 1, channels);
    if (r != 0)
        ShowErrorMsg(r);
}

bool FaceConfigChnPanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    // Devices without the kFaceCapable bit in smartFlags are dropped before the base filter runs.
    if (!(device.smartFlags & kFaceCapable))
        return false;
    return DevicePanel::FilterDevice(device, keepEmpty);
}

bool FaceConfigChnPanel::FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons)
{
    // The monitor icon is added before the base filter decides whether the channel is kept.
    if (CServiceManager::GetInstance()->isFaceChnMonitor(channel.channelId))
        statusIcons.append(QStringLiteral(":/pic/status/monitor_sign.png"));
    return DevicePanel::FilterChannel(channel, statusIcons);
}
