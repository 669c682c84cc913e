/*
 * Channel tree filtered by a device-kind bit mask and a list of channel kinds. SetFilter changes
 * both and rebuilds the tree.
 */
#include "map_chnpanel.h"

MapChnPanel::MapChnPanel(QWidget* parent) : LogicDevicePanel(parent)
{
    setObjectName(QStringLiteral("oTree"));
    InitTree(false, true, true, true);
}

void MapChnPanel::SetFilter(int deviceMask, const QList<CHN_TYPE_E>& kinds)
{
    m_deviceMask = deviceMask;
    m_kinds = kinds;
    ClearFilterAndRefresh();
}

void MapChnPanel::SetDragEnable(bool enable)
{
    InitTree(false, enable, enable, enable);
}

void MapChnPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    for (CHN_TYPE_E kind : m_kinds) {
        std::list<CChannelBean> list;
        // Makes one request per kind, in m_kinds order, and moves each result onto the end of the
        // caller's list; a kind that fails shows its error while the other kinds still load.
        const int result = CServiceManager::GetInstance()->DevGetChannelList(device, kind, kind == CHANNEL_TYPE_VIDEO ? 3 : 0, list);
        if (result != 0)
            ShowErrorMsg(result);
        channels.splice(channels.end(), list);
    }
}

bool MapChnPanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    // Example: mask 6 keeps a device of kind 4 (6 & 4 = 4) and drops one of kind 1.
    if ((device.deviceKind & m_deviceMask) != 0)
        return DevicePanel::FilterDevice(device, keepEmpty);
    return false;
}

bool MapChnPanel::FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons)
{
    statusIcons.clear();
    // With an empty kind list, every channel is rejected.
    for (CHN_TYPE_E kind : m_kinds)
        if (channel.channelType == kind)
            return DevicePanel::FilterChannel(channel, statusIcons);
    return false;
}

void MapChnPanel::LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels)
{
    const int result = CServiceManager::GetInstance()->DevGetLogicChannelList(org, CHANNEL_TYPE_VIDEO, 3, channels);
    if (result != 0)
        ShowErrorMsg(result);
}
