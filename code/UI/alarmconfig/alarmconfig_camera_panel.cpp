/*
 * Camera tree for alarm configuration. Channels of a device or organisation node are requested
 * from the service with the kRightCameraAlarm right. FilterChannel then drops channels whose own
 * record lacks that right, and channels whose device the optional filter rejects. A left click
 * emits the channel's id, or -1 for any other kind of node. InitTree with a filter stores the
 * filter before the tree is built.
 */
#include "alarmconfig_camera_panel.h"
#include "common_log.h"
#include "tree_model.h"

namespace {
constexpr unsigned kRightCameraAlarm = 0x2000;

DEV_ID deviceOfCameraPanel(CHN_ID id)
{
    return static_cast<DEV_ID>(static_cast<int32_t>(id & 0xFFFFFFFF));
}
} // namespace

AlarmCfgCameraPanel::AlarmCfgCameraPanel(QWidget* parent) : LogicDevicePanel(parent)
{
    // The constructor builds an unchecked tree with no filter; the dialogs build it again with
    // their own settings.
    DevicePanel::InitTree(false, false, false, false);
    connect(this, &DevicePanel::check_changed, this, &DevicePanel::sel_changed);
}

void AlarmCfgCameraPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    channels.clear();
    const int r = CServiceManager::GetInstance()->DevGetChannelList(device, CHANNEL_TYPE_VIDEO, kRightCameraAlarm, channels);
    if (r != 0)
        ShowErrorMsg(r);
}

bool AlarmCfgCameraPanel::FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    CDeviceBean device;
    // Both lookups ignore their result codes, and the right is read from the channel's full
    // record, not from the tree's bean.
    svc->DevGetElementNoSecret(deviceOfCameraPanel(channel.channelId), device);
    CChannelBean record;
    svc->GetChnInfo(channel.channelId, record);
    if (!(record.rights & kRightCameraAlarm))
        return false;
    // These two device kinds get a status icon even when the filter then drops the channel.
    if (device.deviceKind == 36870 || device.deviceKind == 36871)
        statusIcons.append(QStringLiteral(":/pic/status/cloud_sign.png"));
    return !m_filter || m_filter(device);
}

void AlarmCfgCameraPanel::LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels)
{
    channels.clear();
    const int r = CServiceManager::GetInstance()->DevGetLogicChannelList(org, CHANNEL_TYPE_VIDEO, kRightCameraAlarm, channels);
    if (r != 0)
        ShowErrorMsg(r);
}

void AlarmCfgCameraPanel::InitTree(bool checkable, bool dragEnable, bool dragOffline, bool dragParents, DeviceFilter filter)
{
    // The filter is stored first, so FilterChannel uses it from the base InitTree call onward.
    m_filter = filter;
    DevicePanel::InitTree(checkable, dragEnable, dragOffline, dragParents);
}

void AlarmCfgCameraPanel::onTreeItemLeftClicked(long button, QModelIndex& index)
{
    DevicePanel::onTreeItemLeftClicked(button, index);
    // An invalid index stops here, after the base handling, and no signal is emitted.
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return;
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item) {
        QV_LOG(4, "pItem is null");
        return;
    }
    if (item->bean.nodeType == TREE_NODE_CHANNEL)
        emit select_chn(TreeModel::ToId(item->bean.value));
    else
        emit select_chn(-1);
}
