#pragma once
// Camera tree of the alarm configuration: the video channels the user may configure alarms for,
// in the logical organisation tree.
#include "tree_logic_device_panel.h"
#include <QModelIndex>

class AlarmCfgCameraPanel : public LogicDevicePanel
{
    Q_OBJECT
public:
    // Keeps a camera in the tree when it returns true for the camera's device.
    using DeviceFilter = bool (*)(const CDeviceBean&);

    explicit AlarmCfgCameraPanel(QWidget* parent = nullptr);

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons) override;
    void LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels) override;
    using DevicePanel::InitTree;
    void InitTree(bool checkable, bool dragEnable, bool dragOffline, bool dragParents, DeviceFilter filter);

signals:
    void select_chn(CHN_ID id);

protected slots:
    void onTreeItemLeftClicked(long button, QModelIndex& index) override;

private:
    DeviceFilter m_filter = nullptr;
};
