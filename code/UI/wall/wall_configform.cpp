/*
 * Shows the KT video walls as a menu of wall buttons beside two tab widgets. One tab widget holds
 * each wall's screen grid and the other its WallContral power panel, and both tab bars are hidden.
 * LoadWalls rebuilds everything from the service list, while OnWallChanged applies single add,
 * remove and update notices. AddWall and RemoveWall change both tab widgets together, so page i of
 * each belongs to the same wall, and m_buttons, keyed by wall id, records which walls are present.
 */
#include "wall_configform.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include "wall_addwall_btn.h"
#include "wall_contral.h"
#include "wall_custommenu.h"
#include "wall_wnd.h"
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

WallConfigForm::WallConfigForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WallConfigForm"));
    resize(400, 300);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout();
    left->setObjectName(QStringLiteral("verticalLayout"));
    left->setSpacing(0);
    layout->addLayout(left, 1);
    m_pMenu = new WallCustomMenu(this);
    m_pMenu->setObjectName(QStringLiteral("oMenuPanel"));
    left->addWidget(m_pMenu);
    m_pWallTabs = new QTabWidget(this);
    m_pWallTabs->setObjectName(QStringLiteral("oWallTabWidget"));
    left->addWidget(m_pWallTabs);
    m_pCfgTabs = new QTabWidget(this);
    m_pCfgTabs->setObjectName(QStringLiteral("oCfgTabWidget"));
    layout->addWidget(m_pCfgTabs);

    m_pMenu->HideAddButton();
    // Replaces the name set above, so style-sheet rules that match by object name see only this
    // one.
    m_pWallTabs->setObjectName(QStringLiteral("WalltabWidget"));
    // With the tab bars hidden, pages change only through OnSwitchWall, which makes the same wall
    // current in both tab widgets.
    for (QTabWidget* tabs : {m_pWallTabs, m_pCfgTabs})
        if (QTabBar* bar = tabs->findChild<QTabBar*>())
            bar->hide();
    // A wall chosen from the menu's drop-down list becomes current.
    connect(m_pMenu, &WallCustomMenu::sig_swichwall, this, &WallConfigForm::OnSwitchWall);
}

WallConfigForm::~WallConfigForm() = default;

void WallConfigForm::RefreshWallList()
{
    LoadWalls();
}

void WallConfigForm::ShowParts(bool show)
{
    m_pMenu->setVisible(show);
    m_pWallTabs->setVisible(show);
    m_pCfgTabs->setVisible(show);
}

void WallConfigForm::LoadWalls()
{
    // Clearing first lets a reload refresh walls already shown, since AddWall skips any id still
    // in m_buttons.
    ClearWalls();
    std::list<CVideoWallInfo> walls;
    const int code = CServiceManager::GetInstance()->VideoWallGetList(walls);
    if (code != 0) {
        // After a failed fetch the form stays empty and SyncCurrentWall hides it.
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
    } else {
        for (const CVideoWallInfo& w : walls)
            if (w.wallType == VIDEO_WALL_KT)
                AddWall(w);
    }
    SyncCurrentWall();
}

void WallConfigForm::ClearWalls()
{
    for (WallAddWallBtn* b : qAsConst(m_buttons)) {
        m_pMenu->RemoveWidget(b);
        delete b;
    }
    m_buttons.clear();
    m_pMenu->Clear();
    // Deleting a page widget also removes its tab, so the loop counts down to keep the remaining
    // indexes valid.
    for (int i = m_pWallTabs->count() - 1; i >= 0; --i)
        delete m_pWallTabs->widget(i);
    for (int i = m_pCfgTabs->count() - 1; i >= 0; --i)
        delete m_pCfgTabs->widget(i);
    m_pWallTabs->clear();
    m_pCfgTabs->clear();
    ShowParts(false);
}

void WallConfigForm::AddWall(const CVideoWallInfo& wall)
{
    // A repeated add notice for a wall already present creates no second set of pages.
    if (m_buttons.contains(wall.wallId))
        return;
    const QString name = QString::fromStdString(wall.name);
    auto* grid = new WallWnd();
    grid->SetWallInfo(wall);
    grid->SetSwapMode(false);
    grid->RefreshSceneWnds();
    m_pWallTabs->addTab(grid, name);
    // Both tab widgets gain a page in the same call, which keeps their indexes paired; UpdateWall
    // relies on that when it renames the config tab at the grid's index.
    m_pCfgTabs->addTab(new WallContral(wall.wallId), name);
    auto* button = new WallAddWallBtn(wall, false, this);
    connect(button, &WallAddWallBtn::sig_SelWall, this, &WallConfigForm::OnSwitchWall);
    m_buttons.insert(wall.wallId, button);
    m_pMenu->AddWallButton(button);
    // The first wall added becomes the tab widget's current page, so this highlights it too; later
    // adds leave the current wall as it was.
    SyncCurrentWall();
}

void WallConfigForm::SyncCurrentWall()
{
    auto* grid = qobject_cast<WallWnd*>(m_pWallTabs->currentWidget());
    if (!grid) {
        ShowParts(false);
        return;
    }
    ShowParts(true);
    OnSwitchWall(grid->GetWallInfo());
}

void WallConfigForm::OnSwitchWall(CVideoWallInfo wall)
{
    if (!m_buttons.contains(wall.wallId))
        return;
    m_pMenu->SetCurrentWall(wall.wallId);
    // Every button is restyled, so only the chosen wall's button shows the current style.
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setStyleSheet(it.key() == wall.wallId ? WallAddWallBtn::CurrentStyle() : WallAddWallBtn::NormalStyle());
    // Pages follow the order the walls arrived in: found by the wall they show.
    for (int i = 0; i < m_pWallTabs->count(); ++i) {
        auto* grid = qobject_cast<WallWnd*>(m_pWallTabs->widget(i));
        if (grid && grid->GetWallInfo().wallId == wall.wallId)
            m_pWallTabs->setCurrentIndex(i);
    }
    for (int i = 0; i < m_pCfgTabs->count(); ++i) {
        auto* panel = qobject_cast<WallContral*>(m_pCfgTabs->widget(i));
        if (panel && panel->GetWallId() == wall.wallId)
            m_pCfgTabs->setCurrentIndex(i);
    }
}

void WallConfigForm::UpdateWall(const CVideoWallInfo& wall)
{
    // QMap::value yields a null pointer for an unknown id, so only walls shown here update their
    // button.
    if (WallAddWallBtn* button = m_buttons.value(wall.wallId)) {
        button->OnEditWallInfo(wall);
        m_pMenu->Refresh();
    }
    for (int i = m_pWallTabs->count() - 1; i >= 0; --i) {
        auto* grid = qobject_cast<WallWnd*>(m_pWallTabs->widget(i));
        if (grid && grid->GetWallInfo().wallId == wall.wallId) {
            grid->SetWallInfo(wall);
            m_pWallTabs->setTabText(i, QString::fromStdString(wall.name));
            // Same index as the grid page, by the pairing AddWall and RemoveWall keep.
            m_pCfgTabs->setTabText(i, QString::fromStdString(wall.name));
            break;
        }
    }
}

void WallConfigForm::RemoveWall(WALL_ID wallId)
{
    if (WallAddWallBtn* button = m_buttons.take(wallId)) {
        {
            // The page the tab widget shows after the removal becomes current, not the menu's pick.
            const QSignalBlocker quiet(m_pMenu);
            m_pMenu->RemoveWallButton(button);
        }
        button->hide();
        // Hidden at once; the object itself is deleted later by the event loop.
        button->deleteLater();
    }
    for (int i = m_pWallTabs->count() - 1; i >= 0; --i) {
        auto* grid = qobject_cast<WallWnd*>(m_pWallTabs->widget(i));
        if (grid && grid->GetWallInfo().wallId == wallId) {
            // removeTab leaves the widget alive, so it is deleted right after.
            m_pWallTabs->removeTab(i);
            delete grid;
            break;
        }
    }
    for (int i = m_pCfgTabs->count() - 1; i >= 0; --i) {
        auto* panel = qobject_cast<WallContral*>(m_pCfgTabs->widget(i));
        if (panel && panel->GetWallId() == wallId) {
            m_pCfgTabs->removeTab(i);
            delete panel;
            break;
        }
    }
    SyncCurrentWall();
}

void WallConfigForm::OnWallChanged(WALL_ID wallId, int op)
{
    // op 0 adds a wall and op 2 updates one; both first fetch the wall's data from the service,
    // and a failed fetch changes nothing.
    if (op == 0 || op == 2) {
        CVideoWallInfo wall;
        if (CServiceManager::GetInstance()->VideoWallGetWall(wallId, wall) != 0) {
            QV_LOG(4, QStringLiteral("Failed to get added wall %1 info").arg(wallId));
            return;
        }
        // An added wall of any other type is fetched but never shown, and an update for such a
        // wall finds no button or page.
        if (op == 0 && wall.wallType == VIDEO_WALL_KT)
            AddWall(wall);
        else if (op == 2)
            UpdateWall(wall);
    } else if (op == 1) {
        RemoveWall(wallId);
    }
    // Runs for every op that gets this far, including values other than 0, 1 and 2, so visibility
    // follows whether any page remains.
    ShowParts(m_pWallTabs->count() > 0);
}
