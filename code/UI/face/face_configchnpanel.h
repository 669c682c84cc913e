#pragma once
// Checkable tree of the video channels of face-capable devices; cameras already in a
// monitoring task carry the monitor sign.
#include "tree_device_panel.h"

class FaceConfigChnPanel : public DevicePanel
{
    Q_OBJECT
public:
    explicit FaceConfigChnPanel(QWidget* parent = nullptr);

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
    bool FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons) override;

    TreeModel* Model() const { return m_pModel; }
};
