#pragma once
// Checkable camera tree of the Copy To dialog: online channels of the source device's parent.
#include "tree_logic_device_panel.h"
#include <QList>

class RecPlanCopyPanel : public LogicDevicePanel
{
    Q_OBJECT
public:
    explicit RecPlanCopyPanel(QWidget* parent = nullptr);

    void LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels) override;
    bool FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons) override;

    // Devices whose plan is copied; the filter reads the first. Shared by every panel.
    static QList<qint64> s_sourceDevices;
};
