#pragma once
// Device tree of the user editor: organisations and the devices a device permission can name,
// without channel items.
#include "tree_device_panel.h"

class PermissionDevicePanel : public DevicePanel
{
    Q_OBJECT
public:
    explicit PermissionDevicePanel(QWidget* parent = nullptr);

    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
};
