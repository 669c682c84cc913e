#pragma once
// The organisations and their video channels usable on a wall: checkable, draggable, with a
// favourite star on every channel.
#include "tree_logic_device_panel.h"

class WallChannelPanel : public LogicDevicePanel
{
    Q_OBJECT
public:
    explicit WallChannelPanel(QWidget* parent = nullptr);

    // Makes the video channel the current item and scrolls to it (all 64 bits compared).
    void SelectChannel(CHN_ID chn);
    bool IsShowCollect() const { return m_bShowCollect; }

protected:
    void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& keepEmpty) override;
    bool FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons) override;
    bool SetChannelButtons(const CChannelBean& channel, QList<TreeNodeButton>& buttons,
                           QList<QString>& activeIcons) override;
    void LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels) override;

protected slots:
    void OnShowColFlag(bool bNeed);

private:
    bool m_bShowCollect = true;
};
