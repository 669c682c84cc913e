#include "wall_channelpanel.h"

WallChannelPanel::WallChannelPanel(QWidget* parent) : LogicDevicePanel(parent)
{
    InitTree(true, true, true, false);
}

void WallChannelPanel::SelectChannel(CHN_ID chn)
{
    OnSetSelectChn(chn);
}

void WallChannelPanel::OnShowColFlag(bool bNeed)
{
    m_bShowCollect = bNeed;
}
