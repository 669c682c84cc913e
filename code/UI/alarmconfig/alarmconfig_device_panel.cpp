/*
 * Narrows the shared device tree to devices on which the user holds the device-alarm right, that
 * pass an optional caller filter and the base filter, and whose category is 0. No channels are
 * ever loaded under a device. A left click on a valid node reports the clicked device's id through
 * select_chn, and -1 for any other node. The InitTree overload that takes a filter stores it first
 * and then hands the other settings to the base.
 */
#include "alarmconfig_device_panel.h"
#include "common_log.h"
#include "tree_model.h"

namespace {
constexpr int kRightDeviceAlarm = 0x4000;
}

AlarmCfgDevicePanel::AlarmCfgDevicePanel(QWidget* parent) : DevicePanel(parent)
{
    m_bShowCount = false;   // plain names from the first build on
    // Builds the tree at once with every option off. m_filter is still null here, so FilterDevice
    // applies only the rights, base and category checks.
    DevicePanel::InitTree(false, false, false, false);
    connect(this, &DevicePanel::check_changed, this, &DevicePanel::sel_changed);
}

void AlarmCfgDevicePanel::LoadDeviceChannels(DEV_ID, std::list<CChannelBean>& channels)
{
    // Gives back no channels for any device, whatever the caller passed in.
    channels.clear();
}

bool AlarmCfgDevicePanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    CChannelBean own;
    CServiceManager::GetInstance()->GetChnInfo(device.deviceId, own);
    // The rights check runs first. keepEmpty is touched only when every check passes.
    if (!(own.rights & kRightDeviceAlarm))
        return false;
    if (m_filter && !m_filter(device))
        return false;
    if (!DevicePanel::FilterDevice(device, keepEmpty))
        return false;
    if (device.deviceCategory != 0)
        return false;
    // Set after the base filter has run, so this value overrides whatever the base wrote.
    keepEmpty = true;
    return true;
}

void AlarmCfgDevicePanel::InitTree(bool checkable, bool dragEnable, bool dragOffline, bool dragParents, DeviceFilter filter)
{
    m_filter = filter;
    DevicePanel::InitTree(checkable, dragEnable, dragOffline, dragParents);
}

void AlarmCfgDevicePanel::onTreeItemLeftClicked(long button, QModelIndex& index)
{
    DevicePanel::onTreeItemLeftClicked(button, index);
    // The base handler runs for every click. Only a valid index that has a model goes on to emit
    // select_chn.
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return;
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item) {
        QV_LOG(4, "pItem is null");
        return;
    }
    if (item->bean.nodeType == TREE_NODE_DEVICE)
        emit select_chn(TreeModel::ToId(item->bean.value));
    else
        emit select_chn(-1);
}
