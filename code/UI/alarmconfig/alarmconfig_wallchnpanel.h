#pragma once
// Checkable, draggable camera tree of the alarm-to-wall task editor.
#include "tree_device_panel.h"

class WallTaskChnPanel : public DevicePanel
{
    Q_OBJECT
public:
    explicit WallTaskChnPanel(QWidget* parent = nullptr);

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;

    TreeModel* Model() const { return m_pModel; }
};
