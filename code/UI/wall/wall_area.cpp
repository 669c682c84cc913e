/*
 * Hosts one WallVideoWall page per wall in a tab widget whose tab bar is hidden, so walls are
 * switched in code by wall id. Each page's scene signals are forwarded under the area's own
 * signals, except the alarm-screen change, which the area handles itself. Lookups by id scan the
 * pages in tab order. Refresh operations reach every page, while window and LED change events stop
 * at the first scene that claims them and then ask for that wall's control panel to be refreshed.
 * An alarm channel plays on the window recorded in the alarm ini file.
 */
#include "wall_area.h"
#include "wall_alarm_kt_ini.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include "wall_screen.h"
#include "wall_videowall.h"
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

WallArea::WallArea(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_pTabs);
    QMetaObject::connectSlotsByName(this);
    m_pTabs->setObjectName(QStringLiteral("WalltabWidget"));
    // With the bar hidden, the pages can only be switched through code.
    if (QTabBar* bar = m_pTabs->findChild<QTabBar*>())
        bar->hide();
    // The mode is only read when a page is built, so m_nMode must be set before AddWall; pages
    // already added keep the mode they were built with.
    m_nMode = 0;
    connect(m_pTabs, &QTabWidget::currentChanged, this, &WallArea::OnCurrentChanged);
}

WallArea::~WallArea() = default;

WallVideoWall* WallArea::WallAt(int index) const
{
    return qobject_cast<WallVideoWall*>(m_pTabs->widget(index));
}

void WallArea::AddWall(const CVideoWallInfo& wall, bool bFollowService)
{
    // The page is built without a parent; addTab reparents it into the tab widget.
    auto* page = new WallVideoWall(m_nMode, wall, bFollowService, nullptr);
    WallScene* canvas = page->m_pScene;
    connect(canvas, &WallScene::select_changed, this, &WallArea::select_changed);
    connect(canvas, &WallScene::sel_patrol, this, &WallArea::sel_patrol);
    connect(canvas, &WallScene::sel_chn, this, &WallArea::sel_chn);
    connect(canvas, &WallScene::show_ptz, this, &WallArea::show_ptz);
    connect(canvas, &WallScene::finish_playback, this, &WallArea::finish_playback);
    connect(canvas, &WallScene::refresh_play_time, this, &WallArea::refresh_play_time);
    connect(canvas, &WallScene::alarm_screen_changed, this, &WallArea::OnAlarmScreenChanged);
    m_pTabs->addTab(page, QString::fromStdString(wall.name));
}

void WallArea::RemoveWall(WALL_ID wallId)
{
    // The search stops at the first page with the id. removeTab does not delete the widget, so the
    // page is deleted here.
    for (int i = m_pTabs->count() - 1; i >= 0; --i) {
        WallVideoWall* page = WallAt(i);
        if (page && page->GetWallId() == wallId) {
            m_pTabs->removeTab(i);
            delete page;
            return;
        }
    }
}

void WallArea::ClearWalls()
{
    // Walking backwards keeps the indices still to be visited valid while tabs are removed.
    for (int i = m_pTabs->count() - 1; i >= 0; --i) {
        QWidget* page = m_pTabs->widget(i);
        m_pTabs->removeTab(i);
        delete page;
    }
    m_pTabs->clear();
}

int WallArea::GetWallCount() const
{
    return m_pTabs->count();
}

void WallArea::SetCurrentWall(WALL_ID wallId)
{
    // The loop does not break, so with duplicate ids the last matching page becomes current; an
    // unknown id leaves the current page as it is.
    for (int i = 0; i < m_pTabs->count(); ++i) {
        WallVideoWall* page = WallAt(i);
        if (page && page->GetWallId() == wallId)
            m_pTabs->setCurrentIndex(i);
    }
}

WallVideoWall* WallArea::GetCurWall() const
{
    return qobject_cast<WallVideoWall*>(m_pTabs->currentWidget());
}

WallVideoWall* WallArea::FindWall(WALL_ID wallId) const
{
    for (int i = 0; i < m_pTabs->count(); ++i) {
        WallVideoWall* page = WallAt(i);
        if (page && page->GetWallId() == wallId)
            return page;
    }
    return nullptr;
}

void WallArea::UpdateWall(const CVideoWallInfo& wall)
{
    for (int i = 0; i < m_pTabs->count(); ++i) {
        WallVideoWall* page = WallAt(i);
        if (page && page->GetWallId() == wall.wallId) {
            page->SetWallInfo(wall);
            m_pTabs->setTabText(i, QString::fromStdString(wall.name));
            return;
        }
    }
}

void WallArea::ReloadWallScene(WALL_ID wallId)
{
    WallVideoWall* page = FindWall(wallId);
    if (!page)
        return;
    page->m_pScene->ReloadCurScene();
    emit refreshctrlpanel(wallId);
}

void WallArea::OnWndChanged(const std::list<EventIdItem>& items, int operation)
{
    for (int i = 0; i < m_pTabs->count(); ++i) {
        WallVideoWall* page = WallAt(i);
        // A scene returns true when it handled the change. The loop stops there, so each call
        // refreshes the panel of at most one wall.
        if (page && page->m_pScene->OnWndChanged(items, operation)) {
            emit refreshctrlpanel(page->GetWallId());
            return;
        }
    }
}

void WallArea::OnLedChanged(const std::list<EventIdItem>& items, int operation)
{
    for (int i = 0; i < m_pTabs->count(); ++i) {
        WallVideoWall* page = WallAt(i);
        if (page && page->m_pScene->OnLedChanged(items, operation)) {
            emit refreshctrlpanel(page->GetWallId());
            return;
        }
    }
}

void WallArea::RefreshScreens()
{
    for (int i = 0; i < m_pTabs->count(); ++i)
        if (WallVideoWall* page = WallAt(i))
            page->m_pScene->RefreshScreens();
}

void WallArea::RefreshPaneStatus()
{
    for (int i = 0; i < m_pTabs->count(); ++i)
        if (WallVideoWall* page = WallAt(i))
            page->RefreshPaneStatus();
}

void WallArea::ClearAlarmWnds()
{
    for (int i = 0; i < m_pTabs->count(); ++i)
        if (WallVideoWall* page = WallAt(i))
            page->m_pScene->ClearAlarmWnds();
}

void WallArea::PlayAlarmChn(CHN_ID channel)
{
    CAlarmKTWallIni* ini = CAlarmKTWallIni::GetInstance();
    // Only [WallInfo] is reloaded, giving the wall id and window id marked for alarms. If no page
    // has that wall, or its scene has no such screen, nothing plays.
    ini->Read(1);
    for (int i = 0; i < m_pTabs->count(); ++i) {
        WallVideoWall* page = WallAt(i);
        if (!page || page->GetWallId() != ini->TVWallId)
            continue;
        if (WallScreen* screen = page->m_pScene->FindScreen(static_cast<int>(ini->WndId))) {
            screen->PlayAlarmChn(channel);
            return;
        }
    }
}

WallPane* WallArea::GetSelPane() const
{
    WallVideoWall* page = GetCurWall();
    // A pane is returned only when the current wall has a selected screen; otherwise the result is
    // null.
    if (!page || !page->m_pScene->GetCurScreen())
        return nullptr;
    return page->m_pScene->GetCurPane();
}

void WallArea::OnCurrentChanged(int)
{
    emit switch_wall();
}

void WallArea::OnAlarmScreenChanged()
{
    // The mark is cleared on every wall before the current wall's selected screen is marked, so
    // the mark moves rather than being added.
    ClearAlarmWnds();
    WallVideoWall* page = GetCurWall();
    WallScreen* selected = page ? page->m_pScene->GetCurScreen() : nullptr;
    if (selected)
        selected->SetAlarmWnd(true);
    else
        CAlarmKTWallIni::GetInstance()->Reset();   // no window keeps the mark, nor does the file
}
