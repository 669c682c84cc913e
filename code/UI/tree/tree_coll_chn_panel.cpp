/*
 * Narrows the logical device tree to video channels. Each channel list is fetched with
 * CHANNEL_TYPE_VIDEO and the stored use type, and service errors go to ShowErrorMsg. Devices pass
 * only for the categories FilterDevice lets through. Checked channel ids are read back from the
 * model.
 */
#include "tree_coll_chn_panel.h"
#include "tree_model.h"

CollChnPanel::CollChnPanel(QWidget* parent) : LogicDevicePanel(parent)
{
    InitTree(true, false, false, false);
}

void CollChnPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    const int r = CServiceManager::GetInstance()->DevGetChannelList(device, CHANNEL_TYPE_VIDEO,
                                                                   static_cast<unsigned int>(m_nUseType), channels);
    if (r != 0)
        ShowErrorMsg(r);
}

bool CollChnPanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    const int c = device.deviceCategory;
    // Only categories 0, 4 and 5 go on to DevicePanel's own filter, which is called directly; any
    // other device is dropped.
    if (c != 0 && c != 4 && c != 5)
        return false;
    return DevicePanel::FilterDevice(device, keepEmpty);
}

void CollChnPanel::LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels)
{
    const int r = CServiceManager::GetInstance()->DevGetLogicChannelList(org, CHANNEL_TYPE_VIDEO,
                                                                        static_cast<unsigned int>(m_nUseType), channels);
    if (r != 0)
        ShowErrorMsg(r);
}

void CollChnPanel::SetUseType(int useType)
{
    m_nUseType = useType;
    // Rebuilds the tree at once so the lists match the new type.
    RefreshTree(true);
}

bool CollChnPanel::GetCheckedChannels(QList<qint64>& ids, bool treeOrder)
{
    m_pModel->GetCheckedIds(ids, TREE_NODE_CHANNEL, treeOrder, false);
    return !ids.isEmpty();
}
