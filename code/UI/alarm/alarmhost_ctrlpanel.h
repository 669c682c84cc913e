#pragma once
// Device tree of the alarm host page: organisations and alarm-host devices (categories 3 and
// 6), without channels and without channel counts.
#include "tree_device_panel.h"

class AlarmHostCtrlPanel : public DevicePanel
{
    Q_OBJECT
public:
    explicit AlarmHostCtrlPanel(QWidget* parent = nullptr);

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
};
