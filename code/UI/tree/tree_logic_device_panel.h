#pragma once
// Device tree whose top level follows the service's logical roots: the organisation tree
// (root 1) and logical organisations whose channels hang below them without devices.
#include "tree_device_panel.h"

class LogicDevicePanel : public DevicePanel
{
    Q_OBJECT
public:
    explicit LogicDevicePanel(QWidget* parent = nullptr);

    void LoadOrgs() override;
    virtual void LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels);
    TreeItem* AddLogicOrgNode(const COrgBean& org, TreeItem* parent, int& online, int& total);
};
