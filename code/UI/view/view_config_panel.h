#pragma once
// Channel tree of the view editor: video channels only, checkable and draggable, with the
// channels bound to the edited view's panes marked.
#include <QList>
#include "tree_logic_device_panel.h"

class ViewConfigPanel : public LogicDevicePanel
{
    Q_OBJECT
public:
    explicit ViewConfigPanel(QWidget* parent = nullptr);

    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
    bool FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons) override;
    void LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels) override;

    // One entry per binding; removal takes one occurrence away.
    void AddBindChn(CHN_ID channel);
    void DelBindChn(CHN_ID channel);
    bool IsBound(CHN_ID channel) const { return m_bindChannels.contains(channel); }
    void SelectChannel(CHN_ID channel);

private:
    QList<CHN_ID> m_bindChannels;
};
