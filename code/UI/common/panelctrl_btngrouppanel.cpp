/*
 * Relays each registered section's signals to every other section: an open or close becomes
 * OpenOrCloseAsOther on the rest, and a point shown or hidden is mirrored on their point buttons,
 * after which each opens its first tab. The coordinator stays hidden from construction.
 */
#include "panelctrl_btngrouppanel.h"
#include "panelctrl_btn.h"
#include "panelctrl_btngroup.h"

PanelCtrlBtnGroupPanel::PanelCtrlBtnGroupPanel(QWidget* parent)
    : QWidget(parent)
{
    hide();
}

void PanelCtrlBtnGroupPanel::AddGroup(PanelCtrlBtnGroup* section)
{
    m_listGroups.append(section);
    connect(section, &PanelCtrlBtnGroup::OpenCloseMutexPanel, this, &PanelCtrlBtnGroupPanel::OnOpenCloseMutexPanel);
    connect(section, &PanelCtrlBtnGroup::ShowHideMutexPanelPoint, this,
            &PanelCtrlBtnGroupPanel::OnShowHideMutexPanelPoint);
}

void PanelCtrlBtnGroupPanel::OnOpenCloseMutexPanel(bool closed, PanelCtrlBtnGroup* sender)
{
    for (PanelCtrlBtnGroup* g : m_listGroups)
        if (g != sender)
            g->OpenOrCloseAsOther(closed);
}

void PanelCtrlBtnGroupPanel::OnShowHideMutexPanelPoint(PanelCtrlBtnGroup* sender, bool shown)
{
    for (PanelCtrlBtnGroup* g : m_listGroups) {
        if (g == sender)
            continue;
        if (g->pointButton)
            g->pointButton->setVisible(shown);
        g->ShowFirstTab();
    }
}
