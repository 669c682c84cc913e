/*
 * Narrows the base logic-device tree to video channels: both channel loads ask the service only
 * for video channels and show the error for any nonzero result, and devices outside categories 0,
 * 4 and 5 are dropped before the base filter runs.
 */
#include "view_patrol_chn_panel.h"

PatrolChnPanel::PatrolChnPanel(QWidget* parent) : LogicDevicePanel(parent)
{
    InitTree(true, false, false, false);
}

void PatrolChnPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    const int r = CServiceManager::GetInstance()->DevGetChannelList(device, CHANNEL_TYPE_VIDEO, 1, channels);
    if (r != 0)
        ShowErrorMsg(r);
}

bool PatrolChnPanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    const int c = device.deviceCategory;
    if (c != 0 && c != 4 && c != 5)
        return false;
    return LogicDevicePanel::FilterDevice(device, keepEmpty);
}

void PatrolChnPanel::LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels)
{
    const int r = CServiceManager::GetInstance()->DevGetLogicChannelList(org, CHANNEL_TYPE_VIDEO, 1, channels);
    if (r != 0)
        ShowErrorMsg(r);
}
