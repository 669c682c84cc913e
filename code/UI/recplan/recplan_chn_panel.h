#pragma once
// Camera tree of the recording plan page: video channels the user may schedule.
#include "tree_logic_device_panel.h"

class RecPlanChnPanel : public LogicDevicePanel
{
    Q_OBJECT
public:
    explicit RecPlanChnPanel(QWidget* parent = nullptr);

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    void LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels) override;
    bool FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons) override;
};
