#pragma once
// Checkable camera tree of the go-to-preset action list: encoding-type devices with their video
// channels.
#include "tree_device_panel.h"

class LinkPresetPanel : public DevicePanel
{
    Q_OBJECT
public:
    explicit LinkPresetPanel(QWidget* parent = nullptr);

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
};
