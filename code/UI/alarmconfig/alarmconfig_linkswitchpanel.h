#pragma once
// Checkable alarm-output tree of the alarm-output action list: devices of a kind with alarm
// outputs, with their outputs.
#include "tree_device_panel.h"

class LinkSwitchPanel : public DevicePanel
{
    Q_OBJECT
public:
    explicit LinkSwitchPanel(QWidget* parent = nullptr);

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
};
