#pragma once
// Device tree of the alarm configuration: organisations and the encoding devices the user may
// configure alarms for, without channels.
#include "tree_device_panel.h"
#include <QModelIndex>

class AlarmCfgDevicePanel : public DevicePanel
{
    Q_OBJECT
public:
    // Keeps a device in the tree when it returns true.
    using DeviceFilter = bool (*)(const CDeviceBean&);

    explicit AlarmCfgDevicePanel(QWidget* parent = nullptr);

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
    using DevicePanel::InitTree;
    void InitTree(bool checkable, bool dragEnable, bool dragOffline, bool dragParents, DeviceFilter filter);

signals:
    void select_chn(DEV_ID id);

protected slots:
    void onTreeItemLeftClicked(long button, QModelIndex& index) override;

private:
    DeviceFilter m_filter = nullptr;
};
