/*
 * Declares the map's channel tree with its filter state, plus read access to the base class's
 * model and tree view. Until SetFilter runs, the mask is 0 and the kind list is empty, so
 * FilterDevice drops every device.
 */
#pragma once
// Channel tree of the map page: the channels of one kind, dragged onto the map.
#include "svc_enums.h"
#include "tree_logic_device_panel.h"
#include <QList>

typedef tagChannelType CHN_TYPE_E;

class MapChnPanel : public LogicDevicePanel
{
    Q_OBJECT
public:
    explicit MapChnPanel(QWidget* parent = nullptr);

    void SetFilter(int deviceMask, const QList<CHN_TYPE_E>& kinds);
    void SetDragEnable(bool enable);

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
    bool FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons) override;
    void LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels) override;

    TreeModel* Model() const { return m_pModel; }
    TreeViewEx* View() const { return ui->treeView; }

private:
    QList<CHN_TYPE_E> m_kinds;
    int m_deviceMask = 0;
};
