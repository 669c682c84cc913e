#pragma once
// Checkable channel tree of the sequence editor: video channels only, no dragging.
#include "tree_logic_device_panel.h"

class PatrolChnPanel : public LogicDevicePanel
{
    Q_OBJECT
public:
    explicit PatrolChnPanel(QWidget* parent = nullptr);

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
    void LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels) override;
};
