/*
 * Narrows the shared device tree to devices of categories 3 and 7, with no channels loaded under
 * them, and passes every check change on as a selection change.
 */
#include "accessctrl_panel.h"

AccessCtrlPanel::AccessCtrlPanel(QWidget* parent) : DevicePanel(parent)
{
    m_bShowCount = false;   // plain names from the first build on
    InitTree(false, false, false, false);
    connect(this, &DevicePanel::check_changed, this, &DevicePanel::sel_changed);
}

void AccessCtrlPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    Q_UNUSED(device);
    Q_UNUSED(channels);
}

// Any other category returns false without touching keepEmpty.
bool AccessCtrlPanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    if (device.deviceCategory != 3 && device.deviceCategory != 7)
        return false;
    keepEmpty = true;
    return true;
}
