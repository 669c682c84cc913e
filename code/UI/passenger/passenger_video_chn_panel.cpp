/*
 * Fills the statistics channel tree and narrows what it shows. Both loaders ask the service
 * manager for video-type channels with the same fixed mask, for either a device or an
 * organisation, and pass a non-zero result to ShowErrorMsg. The filters reject entries first and
 * hand only the rest to the base DevicePanel checks.
 */
#include "passenger_video_chn_panel.h"

PassengerVideoChnPanel::PassengerVideoChnPanel(QWidget* parent) : LogicDevicePanel(parent)
{
    setObjectName(QStringLiteral("PassengerVideoChnPanel"));
    InitTree(true, false, false, false);
}

void PassengerVideoChnPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    const int r = CServiceManager::GetInstance()->DevGetChannelList(device, CHANNEL_TYPE_VIDEO, 0xFFFFFFFFu, channels);
    if (r != 0)
        ShowErrorMsg(r);
}

void PassengerVideoChnPanel::LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels)
{
    const int r = CServiceManager::GetInstance()->DevGetLogicChannelList(org, CHANNEL_TYPE_VIDEO, 0xFFFFFFFFu, channels);
    if (r != 0)
        ShowErrorMsg(r);
}

bool PassengerVideoChnPanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    const int category = device.deviceCategory;
    // Devices of any category other than 0, 4 and 5 are dropped before the base filter runs.
    if (category != 0 && category != 4 && category != 5)
        return false;
    return DevicePanel::FilterDevice(device, keepEmpty);
}

bool PassengerVideoChnPanel::FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons)
{
    // A channel with peopleCounting at zero, or of a non-video type, is dropped, so the base
    // filter never adds status icons for it.
    if (channel.peopleCounting == 0 || channel.channelType != CHANNEL_TYPE_VIDEO)
        return false;
    return DevicePanel::FilterChannel(channel, statusIcons);
}
