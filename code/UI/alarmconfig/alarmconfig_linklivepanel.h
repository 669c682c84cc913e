#pragma once
// Checkable camera tree of the live-view action list: encoding-type devices with their video
// channels.
#include "tree_device_panel.h"

class LinkLivePanel : public DevicePanel
{
    Q_OBJECT
public:
    explicit LinkLivePanel(QWidget* parent = nullptr);

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
};
