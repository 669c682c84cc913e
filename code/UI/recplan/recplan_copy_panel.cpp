/*
 * Lists the video channels of an organisation node for the Copy To tree and lets through only
 * channels that sit on the source device's parent and report an online status; counts are not
 * shown. The source device list is static, so the dialog must fill it before the tree refreshes.
 */
#include "recplan_copy_panel.h"

QList<qint64> RecPlanCopyPanel::s_sourceDevices;

RecPlanCopyPanel::RecPlanCopyPanel(QWidget* parent) : LogicDevicePanel(parent)
{
    InitTree(true, false, false, false);
    m_bShowCount = false;
}

void RecPlanCopyPanel::LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels)
{
    channels.clear();
    if (const int r = CServiceManager::GetInstance()->DevGetLogicChannelList(org, CHANNEL_TYPE_VIDEO, 0x1000, channels))
        ShowErrorMsg(r);
}

bool RecPlanCopyPanel::FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons)
{
    // With no source device set, every channel is filtered out.
    if (s_sourceDevices.isEmpty())
        return false;
    CDeviceBean source;
    CServiceManager::GetInstance()->DevGetElement(s_sourceDevices.first(), source);
    const bool online = channel.status == 0 || channel.status == 2014 || channel.status == 5095;
    if (online && channel.deviceId == source.parentId)
        return DevicePanel::FilterChannel(channel, statusIcons);
    return false;
}
