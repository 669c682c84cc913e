#pragma once
// Device tree of door control: organisations and access-control devices, without channels
// and without channel counts.
#include "tree_device_panel.h"

class AccessCtrlPanel : public DevicePanel
{
    Q_OBJECT
public:
    explicit AccessCtrlPanel(QWidget* parent = nullptr);

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
};
