/*
 * Runs one side-panel section: its tab buttons plus a point button whose image shows whether the
 * section's stack is open. Clicking a tab or the point emits OpenCloseMutexPanel so a coordinator
 * can close or open the other sections, which answer through OpenOrCloseAsOther. pointButton must
 * be set before InitPointButton connects it.
 */
#include "panelctrl_btngroup.h"
#include "common_log.h"
#include "panelctrl_btn.h"

namespace {
const char* kOpenStyle = "background: url(:/pic/button/pull_down.png)center no-repeat;";
const char* kClosedStyle = "background: url(:/pic/button/pull_up.png)center no-repeat;";
} // namespace

PanelCtrlBtnGroup::PanelCtrlBtnGroup(QWidget* parent)
    : QFrame(parent)
{
}

void PanelCtrlBtnGroup::SetPointStyle(bool open)
{
    if (pointButton)
        pointButton->setStyleSheet(QLatin1String(open ? kOpenStyle : kClosedStyle));
}

void PanelCtrlBtnGroup::CheckOnly(PanelCtrlBtn* tab)
{
    // Passing nullptr unticks every tab.
    for (PanelCtrlBtn* t : m_listTabs)
        t->setChecked(t == tab);
}

void PanelCtrlBtnGroup::AddCtrlButton(PanelCtrlBtn* tab)
{
    if (!tab || m_listTabs.contains(tab))
        return;
    m_listTabs.append(tab);
    tab->show();
    // A hidden section reappears with the tab that arrives first, and only then is
    // ShowHideMutexPanelPoint sent.
    if (isHidden()) {
        show();
        emit ShowHideMutexPanelPoint(this, true);
    }
    // UniqueConnection stops a tab removed and added again from firing the slot twice, since
    // removal does not disconnect.
    connect(tab, &QPushButton::clicked, this, &PanelCtrlBtnGroup::OnClickCtrlButton, Qt::UniqueConnection);
}

void PanelCtrlBtnGroup::RemoveCtrlButton(PanelCtrlBtn* tab)
{
    if (!tab || !m_listTabs.contains(tab))
        return;
    m_listTabs.removeAll(tab);
    tab->hide();
    if (m_listTabs.isEmpty()) {
        tab->setChecked(false);
        tab->SetPanelVisible(false);
        hide();
        emit ShowHideMutexPanelPoint(this, false);
        return;
    }
    // The point button follows the first remaining tab's page, and a ticked removed tab passes its
    // tick and page to that tab.
    PanelCtrlBtn* first = m_listTabs.first();
    if (pointButton)
        pointButton->panel = first->panel;
    if (tab->isChecked()) {
        tab->setChecked(false);
        first->setChecked(true);
        first->ShowPanel();
    }
}

void PanelCtrlBtnGroup::InitPointButton()
{
    m_pCurrentTab = m_listTabs.value(0);
    if (pointButton)
        connect(pointButton, &QPushButton::clicked, this, &PanelCtrlBtnGroup::OnClickPoint, Qt::UniqueConnection);
}

void PanelCtrlBtnGroup::OnClickCtrlButton()
{
    if (m_listTabs.isEmpty())
        return;
    auto* clicked = qobject_cast<PanelCtrlBtn*>(sender());
    if (!clicked) {
        QV_LOG(4, "pClickBtn is null");
        return;
    }
    // Clicking the tab already showing only re-ticks it; otherwise the other sections are told to
    // close (false) before this page is shown.
    if (!clicked->IsPanelShown()) {
        emit OpenCloseMutexPanel(false, this);
        clicked->ShowPanel();
        clicked->SetPanelVisible(true);
    }
    CheckOnly(clicked);
    m_pCurrentTab = clicked;
    SetPointStyle(true);
}

void PanelCtrlBtnGroup::OnClickPoint()
{
    if (!pointButton || m_listTabs.isEmpty())
        return;
    bool open;
    // If the point's page shows, the others get true and open with their first tab; else they get
    // false and close.
    if (pointButton->IsPanelShown()) {
        emit OpenCloseMutexPanel(true, this);
        pointButton->SetPanelVisible(false);
        SetPointStyle(false);
        open = false;
    } else {
        emit OpenCloseMutexPanel(false, this);
        pointButton->ShowPanel();
        pointButton->SetPanelVisible(true);
        SetPointStyle(true);
        open = true;
    }
    // Afterwards only the first tab can be ticked, and only if the section was opened.
    for (int i = 1; i < m_listTabs.size(); ++i)
        m_listTabs[i]->setChecked(false);
    m_listTabs.first()->setChecked(open);
}

void PanelCtrlBtnGroup::OpenOrCloseAsOther(bool otherClosed)
{
    if (m_listTabs.isEmpty()) // a section without tabs stays hidden and closed
        return;
    PanelCtrlBtn* first = m_listTabs.first();
    if (otherClosed) {
        CheckOnly(first);
        if (pointButton) {
            pointButton->ShowPanel();
            pointButton->SetPanelVisible(true);
        }
        SetPointStyle(true);
    } else {
        CheckOnly(nullptr);
        first->SetPanelVisible(false);
        SetPointStyle(false);
    }
}

void PanelCtrlBtnGroup::ShowFirstTab()
{
    if (m_listTabs.isEmpty())
        return;
    PanelCtrlBtn* first = m_listTabs.first();
    first->setChecked(true);
    first->ShowPanel();
    first->SetPanelVisible(true);
}
