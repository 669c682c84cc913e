#pragma once
// Checkable device tree of the alarm source step: the devices of a device-type mask, with the
// channels of one kind (10: devices only) and, for ring channels, one bell kind (2: every kind).
#include "tree_device_panel.h"

class AlarmSrcPanel : public DevicePanel
{
    Q_OBJECT
public:
    explicit AlarmSrcPanel(QWidget* parent = nullptr);

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;

    void SetSourceFilter(int mask, int channelKind, int bellKind);
    int ChannelKind() const { return m_nChannelKind; }

private:
    int m_nMask = 0;
    int m_nChannelKind = CHANNEL_TYPE_NONE;
    int m_nBellKind = 2;
};
