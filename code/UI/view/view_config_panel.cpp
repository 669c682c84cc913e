/*
 * Specialises the logic device tree for the view editor. The constructor sets the tree up once.
 * Both loaders ask the service for video channels and show the error text on a nonzero answer.
 * Devices are filtered by category before the base rules apply, and bound channels get a status
 * icon before the base channel filter runs.
 */
#include "view_config_panel.h"

ViewConfigPanel::ViewConfigPanel(QWidget* parent) : LogicDevicePanel(parent)
{
    InitTree(true, true, true, false);
}

void ViewConfigPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    const int r = CServiceManager::GetInstance()->DevGetChannelList(device, CHANNEL_TYPE_VIDEO, 1, channels);
    if (r != 0)
        ShowErrorMsg(r);
}

bool ViewConfigPanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    const int c = device.deviceCategory;
    // Only categories 0, 4 and 5 go on to the base filter; any other device is dropped here.
    if (c != 0 && c != 4 && c != 5)
        return false;
    return LogicDevicePanel::FilterDevice(device, keepEmpty);
}

bool ViewConfigPanel::FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons)
{
    // A channel bound to several panes appears several times in the list; one match is enough for
    // the icon.
    if (m_bindChannels.contains(channel.channelId))
        statusIcons.append(QStringLiteral(":/pic/status/res_bind.png"));
    return LogicDevicePanel::FilterChannel(channel, statusIcons);
}

void ViewConfigPanel::LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels)
{
    const int r = CServiceManager::GetInstance()->DevGetLogicChannelList(org, CHANNEL_TYPE_VIDEO, 1, channels);
    if (r != 0)
        ShowErrorMsg(r);
}

void ViewConfigPanel::AddBindChn(CHN_ID channel)
{
    m_bindChannels.append(channel);
}

void ViewConfigPanel::DelBindChn(CHN_ID channel)
{
    m_bindChannels.removeOne(channel);
}

void ViewConfigPanel::SelectChannel(CHN_ID channel)
{
    OnSetSelectChn(channel);
}
