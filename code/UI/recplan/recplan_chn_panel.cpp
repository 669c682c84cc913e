/*
 * Channel tree for the recording schedule. It loads video channels with one fixed filter mask and
 * keeps the base channel filter.
 */
#include "recplan_chn_panel.h"

namespace {
// The same mask is passed to both the device and the organisation channel lists.
constexpr unsigned int kScheduleFilter = 0x1000;
}

RecPlanChnPanel::RecPlanChnPanel(QWidget* parent) : LogicDevicePanel(parent)
{
    InitTree(false, false, false, false);
}

void RecPlanChnPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    // Cleared first, so a failed load leaves an empty list behind the error message.
    channels.clear();
    if (const int r = CServiceManager::GetInstance()->DevGetChannelList(device, CHANNEL_TYPE_VIDEO, kScheduleFilter,
                                                                        channels))
        ShowErrorMsg(r);
}

void RecPlanChnPanel::LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels)
{
    channels.clear();
    if (const int r = CServiceManager::GetInstance()->DevGetLogicChannelList(org, CHANNEL_TYPE_VIDEO, kScheduleFilter,
                                                                             channels))
        ShowErrorMsg(r);
}

bool RecPlanChnPanel::FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons)
{
    // Adds no filtering of its own.
    return DevicePanel::FilterChannel(channel, statusIcons);
}
