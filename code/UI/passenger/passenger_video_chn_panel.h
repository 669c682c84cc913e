#pragma once
// Channel tree of the statistics report: checkable video channels that count people, on
// devices of the video categories.
#include "tree_logic_device_panel.h"

class PassengerVideoChnPanel : public LogicDevicePanel
{
    Q_OBJECT
public:
    explicit PassengerVideoChnPanel(QWidget* parent = nullptr);

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
    bool FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons) override;
    void LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels) override;
};
