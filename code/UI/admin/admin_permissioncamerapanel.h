#pragma once
// Camera tree of the user editor: the logical organisation tree with the video channels of
// devices, cloud devices' channels left out.
#include "tree_logic_device_panel.h"

class PermissionCameraPanel : public LogicDevicePanel
{
    Q_OBJECT
public:
    explicit PermissionCameraPanel(QWidget* parent = nullptr);

    bool FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons) override;
    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    void LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels) override;
};
