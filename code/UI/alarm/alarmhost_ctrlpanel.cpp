/*
 * Device tree for the alarm-host forms: keeps only category 3 and 6 devices, even without
 * children, loads no channels under them, and reports check changes as selection changes.
 */
#include "alarmhost_ctrlpanel.h"

AlarmHostCtrlPanel::AlarmHostCtrlPanel(QWidget* parent) : DevicePanel(parent)
{
    m_bShowCount = false;   // plain names from the first build on
    InitTree(false, false, false, false);
    connect(this, &DevicePanel::check_changed, this, &DevicePanel::sel_changed);
}

void AlarmHostCtrlPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    Q_UNUSED(device);
    Q_UNUSED(channels);
}

bool AlarmHostCtrlPanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    if (device.deviceCategory != 6 && device.deviceCategory != 3)
        return false;
    keepEmpty = true;
    return true;
}
