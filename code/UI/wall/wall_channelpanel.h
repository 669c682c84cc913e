#pragma once
// The organisations and their video channels, checkable and draggable onto a wall.
#include "tree_logic_device_panel.h"

class WallChannelPanel : public LogicDevicePanel
{
    Q_OBJECT
public:
    explicit WallChannelPanel(QWidget* parent = nullptr);

    // Makes the channel the current item and scrolls to it.
    void SelectChannel(CHN_ID chn);

protected slots:
    void OnShowColFlag(bool bNeed);

private:
    bool m_bShowCollect = true;
};
