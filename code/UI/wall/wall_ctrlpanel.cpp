/*
 * Drives the control panel under the wall canvas: a command row of whole-wall actions, a stacked
 * page holding the window control bar and the LED list, and a tab row that switches the page.
 * SetWallInfo loads the wall record, capability and canvas mode from the scene, and UpdateButtons
 * derives the command buttons' visibility from those and the current tab. SetCurPane records the
 * selected pane and its screen and pushes them to the bar through RefreshBar. Clicks from the row,
 * the bar and the LED list are forwarded to the scene, screen or pane held in QPointer members,
 * each reached through Scene, Screen or Pane so an unset or destroyed target logs and does
 * nothing.
 */
#include "wall_ctrlpanel.h"
#include "common_log.h"
#include "pop_info.h"
#include "video_playctrl_layout.h"
#include "wall_ctrlled.h"
#include "wall_ctrlwindow.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include "wall_screen.h"
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QHideEvent>

namespace {

// Tab ids serve as stacked-widget page indices and as button-group ids; BuildForm adds the window
// bar first and the LED list second, so both orders must stay in step.
constexpr int kTabWindow = 0;
constexpr int kTabLed = 1;
// Pixels left between the layout chooser and the top of the Open Window button.
constexpr int kPopupGap = 5;

// Buttons get no text here; their look comes from the style sheet through the object name, and the
// tooltip carries the label.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& tip)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    return b;
}

} // namespace

WallCtrlPanel::WallCtrlPanel(QWidget* parent) : QWidget(parent), m_pForm(new Form)
{
    // BuildForm must run first: every connect and rename below dereferences the Form pointers it
    // fills.
    BuildForm();
    Form& f = *m_pForm;
    connect(f.btnPlay, &QPushButton::clicked, this, &WallCtrlPanel::on_btnPlay_clicked);
    connect(f.btnStop, &QPushButton::clicked, this, &WallCtrlPanel::on_btnStop_clicked);
    connect(f.btnLock, &QPushButton::clicked, this, &WallCtrlPanel::on_btnLock_clicked);
    connect(f.btnUnlock, &QPushButton::clicked, this, &WallCtrlPanel::on_btnUnlock_clicked);
    connect(f.btnEnable, &QPushButton::clicked, this, &WallCtrlPanel::on_btnEnable_clicked);
    connect(f.btnDisable, &QPushButton::clicked, this, &WallCtrlPanel::on_btnDisable_clicked);
    connect(f.btnLED, &QPushButton::clicked, this, &WallCtrlPanel::on_btnLED_clicked);
    connect(f.btnWindow, &QPushButton::clicked, this, &WallCtrlPanel::on_btnWindow_clicked);
    connect(f.btnOpen, &QPushButton::clicked, this, &WallCtrlPanel::on_btnOpen_clicked);
    connect(f.btnClose, &QPushButton::clicked, this, &WallCtrlPanel::on_btnClose_clicked);

    // Names the style sheet draws by. The splicing and renumbering buttons keep their form
    // names: the alarm-to-wall task editor finds them by those.
    f.frame_1->setObjectName(QStringLiteral("PlayCtrlPanel"));
    f.btnSave->setObjectName(QStringLiteral("btnSavePanel"));
    f.btnSplit->setObjectName(QStringLiteral("btnSplitPanel"));
    f.btnPlay->setObjectName(QStringLiteral("btnPlayPanel"));
    f.btnStop->setObjectName(QStringLiteral("btnStopPanel"));
    f.btnEnable->setObjectName(QStringLiteral("btnEnalePanel"));
    f.btnDisable->setObjectName(QStringLiteral("btnDisablePanel"));
    f.btnLock->setObjectName(QStringLiteral("btnLockPanel"));
    f.btnUnlock->setObjectName(QStringLiteral("btnUnlockPanel"));
    f.btnOpen->setObjectName(QStringLiteral("btnOpenWnd"));
    f.btnClose->setObjectName(QStringLiteral("btnClosePanel"));
    f.btnWindow->setObjectName(QStringLiteral("btnWindowPanel"));
    f.btnLED->setObjectName(QStringLiteral("btnWindowPanel"));
    f.frame_3->setObjectName(QStringLiteral("WallCtrlPanelFrame"));
    f.divider->setObjectName(QStringLiteral("PlayCtrlDivider"));

    // The bar's signals land on slots that look up the current screen or pane at click time, so
    // the bar itself holds no target.
    WallCtrlWindow* bar = f.oWindow;
    connect(bar, &WallCtrlWindow::maximize, this, &WallCtrlPanel::OnMaximize);
    connect(bar, &WallCtrlWindow::close_wnd, this, &WallCtrlPanel::OnCloseWnd);
    connect(bar, &WallCtrlWindow::set_layout, this, &WallCtrlPanel::OnSetLayout);
    connect(bar, &WallCtrlWindow::set_bottom, this, &WallCtrlPanel::OnSetBottom);
    connect(bar, &WallCtrlWindow::set_lock, this, &WallCtrlPanel::OnSetLock);
    connect(bar, &WallCtrlWindow::live_view, this, &WallCtrlPanel::OnLiveView);
    connect(bar, &WallCtrlWindow::play_back, this, &WallCtrlPanel::OnPlayback);
    connect(bar, &WallCtrlWindow::stop_play, this, &WallCtrlPanel::OnStopPlay);
    connect(bar, &WallCtrlWindow::pause_play, this, &WallCtrlPanel::OnPausePlay);
    connect(bar, &WallCtrlWindow::speed_play, this, &WallCtrlPanel::OnSpeedPlay);
    // QOverload picks the no-argument OnSplitScene, which toggles the layout chooser; the overload
    // taking a layout is reached only from the chooser.
    connect(f.btnSplit, &QPushButton::clicked, this, QOverload<>::of(&WallCtrlPanel::OnSplitScene));
    connect(f.oLED, &WallCtrlLed::sig_AddLed, this, &WallCtrlPanel::OnAddLed);
    connect(f.oLED, &WallCtrlLed::sig_EditLed, this, &WallCtrlPanel::OnEditlLed);
    connect(f.oLED, &WallCtrlLed::sig_DelLed, this, &WallCtrlPanel::OnDellLed);
    connect(f.oLED, &WallCtrlLed::sig_EnableLed, this, &WallCtrlPanel::OnEnablelLed);
    // play_record and get_play_time are relayed signal to signal, so whoever connects to the panel
    // receives the timeline's requests unchanged.
    connect(bar, &WallCtrlWindow::play_record, this, &WallCtrlPanel::play_record);
    connect(bar, &WallCtrlWindow::get_play_time, this, &WallCtrlPanel::get_play_time);

    // Mode 1 until SetWallInfo reads the scene's canvas mode; any nonzero mode keeps the window
    // commands available in UpdateButtons.
    m_nMode = 1;
    f.btnWindow->setCheckable(true);
    f.btnLED->setCheckable(true);
    // Exclusive group: checking one tab button unchecks the other, so SetCurTab only has to check
    // the new one.
    m_pTabGroup = new QButtonGroup(this);
    m_pTabGroup->setExclusive(true);
    m_pTabGroup->addButton(f.btnWindow, kTabWindow);
    m_pTabGroup->addButton(f.btnLED, kTabLed);
}

WallCtrlPanel::~WallCtrlPanel()
{
    // Deleting the chooser first removes it from this widget's children; deleting m_pForm frees
    // only the struct of pointers, while the widgets it points at belong to this widget through
    // their Qt parents.
    delete m_pLayout;
    delete m_pForm;
}

PlayCtrlLayout* WallCtrlPanel::GetLayoutPopup()
{
    // Built on first request and reused; its layout list is fixed here and never updated, unlike
    // the bar's chooser, which follows the selected screen.
    if (!m_pLayout) {
        m_pLayout = new PlayCtrlLayout(this);
        m_pLayout->hide();
        QList<VIDEO_LAYOUT_E> layouts;
        for (int v : {21, 0, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
            layouts << static_cast<VIDEO_LAYOUT_E>(v);
        m_pLayout->SetLayoutList(layouts);
        // A pick goes to the layout overload of OnSplitScene, which checks the screen bindings
        // before splitting the scene.
        connect(m_pLayout, &PlayCtrlLayout::OnClickLayout, this,
                QOverload<VIDEO_LAYOUT_E>::of(&WallCtrlPanel::OnSplitScene));
    }
    return m_pLayout;
}

void WallCtrlPanel::BuildForm()
{
    Form& f = *m_pForm;
    // The panel caps itself at 220 pixels; the 42-pixel command row and the tab row of at most 28
    // pixels leave the rest to the stacked page.
    resize(744, 200);
    setMaximumHeight(220);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    f.frame_1 = new QFrame(this);
    f.frame_1->setObjectName(QStringLiteral("frame_1"));
    f.frame_1->setFixedHeight(42);
    auto* row = new QHBoxLayout(f.frame_1);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    // Tooltips carry the labels; the command buttons have no text of their own.
    f.btnSave = makeButton(f.frame_1, "btnSave", tr("Save Scene"));
    f.divider = new QLabel(f.frame_1);
    f.divider->setObjectName(QStringLiteral("divider"));
    f.divider->setFixedHeight(40);
    f.btnSplit = makeButton(f.frame_1, "btnSplit", tr("Open Window"));
    f.btnOpen = makeButton(f.frame_1, "btnOpen", tr("Open Window by Coordinates"));
    f.btnClose = makeButton(f.frame_1, "btnClose", tr("Close All Windows"));
    f.btnSplitJoint = makeButton(f.frame_1, "btnSplitJoint", tr("Splice Screens"));
    f.btnEnable = makeButton(f.frame_1, "btnEnable", tr("Enable All LEDs"));
    f.btnDisable = makeButton(f.frame_1, "btnDisable", tr("Disable All LEDs"));
    f.btnLock = makeButton(f.frame_1, "btnLock", tr("Lock All Windows"));
    f.btnUnlock = makeButton(f.frame_1, "btnUnlock", tr("Unlock All Windows"));
    f.btnPlay = makeButton(f.frame_1, "btnPlay", tr("Start All Decoding"));
    f.btnStop = makeButton(f.frame_1, "btnStop", tr("Stop All Decoding"));
    f.btnSortByPos = makeButton(f.frame_1, "btnSortByPos", tr("Renumber Windows"));
    row->addWidget(f.btnSave);
    row->addWidget(f.divider);
    for (QPushButton* b : {f.btnSplit, f.btnOpen, f.btnClose, f.btnSplitJoint})
        row->addWidget(b);
    // The stretches on both sides float the wall-wide group between the scene commands on the left
    // and the right edge.
    row->addStretch(1);
    for (QPushButton* b : {f.btnEnable, f.btnDisable, f.btnLock, f.btnUnlock, f.btnPlay, f.btnStop, f.btnSortByPos})
        row->addWidget(b);
    row->addStretch(1);
    outer->addWidget(f.frame_1);

    f.stackedWidget = new QStackedWidget(this);
    f.stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    f.oWindow = new WallCtrlWindow(f.stackedWidget);
    f.oWindow->setObjectName(QStringLiteral("oWindow"));
    f.oLED = new WallCtrlLed(f.stackedWidget);
    f.oLED->setObjectName(QStringLiteral("oLED"));
    f.stackedWidget->addWidget(f.oWindow);
    f.stackedWidget->addWidget(f.oLED);
    outer->addWidget(f.stackedWidget);

    f.frame_3 = new QFrame(this);
    f.frame_3->setObjectName(QStringLiteral("frame_3"));
    f.frame_3->setMaximumHeight(28);
    auto* tabs = new QHBoxLayout(f.frame_3);
    tabs->setObjectName(QStringLiteral("horizontalLayout_2"));
    tabs->setSpacing(0);
    tabs->setContentsMargins(0, 0, 0, 0);
    f.btnWindow = new QPushButton(tr("Window"), f.frame_3);
    f.btnWindow->setObjectName(QStringLiteral("btnWindow"));
    f.btnLED = new QPushButton(tr("Virtual LED"), f.frame_3);
    f.btnLED->setObjectName(QStringLiteral("btnLED"));
    tabs->addStretch(1);
    tabs->addWidget(f.btnWindow);
    tabs->addWidget(f.btnLED);
    tabs->addStretch(1);
    outer->addWidget(f.frame_3);
}

WallScene* WallCtrlPanel::GetScene() const
{
    return m_pCurScene;
}

WallPane* WallCtrlPanel::GetCurPane() const
{
    return m_pCurPane;
}

WallScene* WallCtrlPanel::Scene()
{
    // Logs at level 4 when null but still returns the pointer, so callers must test the result;
    // QPointer reads null once the scene has been destroyed.
    if (!m_pCurScene)
        QV_LOG(4, QStringLiteral("pCurScene is null"));
    return m_pCurScene;
}

WallScreen* WallCtrlPanel::Screen()
{
    // Same pattern as Scene for the screen of the selected pane.
    if (!m_pCurScreen)
        QV_LOG(4, QStringLiteral("pCurScreen is null"));
    return m_pCurScreen;
}

WallPane* WallCtrlPanel::Pane()
{
    // Same pattern as Scene for the selected pane.
    if (!m_pCurPane)
        QV_LOG(4, QStringLiteral("pCurPane is null"));
    return m_pCurPane;
}

void WallCtrlPanel::RefreshBar()
{
    // The bar rereads everything from the pane, so this one call is used after any action that may
    // change lock, maximize or play state.
    m_pForm->oWindow->SetCurPane(m_pCurPane);
}

void WallCtrlPanel::SetWallInfo(WallScene* scene)
{
    // With a null scene the wall record, capability and mode keep their previous values, the page
    // falls back to the window bar and the LED list is emptied.
    m_pCurScene = scene;
    int tab = kTabWindow;
    std::list<CVideoWallLEDBean> leds;
    if (scene) {
        m_oWall = *scene->GetWallInfo();
        m_oCap = scene->GetCapability();
        m_nMode = scene->GetCanvasMode();
        // Show type 1 selects the LED page; any other value, including 0, selects the window bar.
        tab = scene->GetShowType() == 1 ? kTabLed : kTabWindow;
        leds = scene->GetScene().leds;
    }
    // A wallId of 0 or below disables the whole panel.
    setEnabled(m_oWall.wallId > 0);
    // The LED tab button appears only when the capability allows at least one LED.
    m_pForm->btnLED->setVisible(m_oCap.maxLeds > 0);
    SetCurTab(tab);
    // Window operations need roaming support and a nonzero mode; full screen also needs a
    // VIDEO_WALL_KT wall. For example roamingSupported 1 with mode 0 hides bottom, lock and close
    // in the bar.
    const bool wndOps = m_oCap.roamingSupported != 0 && m_nMode != 0;
    m_pForm->oWindow->SetWallCaps(m_oWall.wallType == VIDEO_WALL_KT && m_nMode != 0, wndOps, m_nMode);
    m_pForm->oLED->SetLedList(leds);
}

void WallCtrlPanel::SetCurPane(WallPane* pane)
{
    m_pCurPane = pane;
    // The screen is always taken from the pane, so the two never refer to different windows;
    // clearing the pane clears the screen.
    m_pCurScreen = pane ? pane->GetScreen() : nullptr;
    RefreshBar();
}

void WallCtrlPanel::HideLedTab()
{
    // Only the button and page are hidden; m_nCurTab and the tab group are left untouched.
    m_pForm->btnLED->hide();
    m_pForm->oLED->hide();
}

void WallCtrlPanel::SetCurTab(int tab)
{
    // m_nCurTab is stored before UpdateButtons because the visibility rules read it.
    m_nCurTab = tab;
    m_pForm->stackedWidget->setCurrentIndex(tab);
    if (tab == kTabWindow)
        m_pForm->btnWindow->setChecked(true);
    else if (tab == kTabLed)
        m_pForm->btnLED->setChecked(true);
    UpdateButtons();
}

void WallCtrlPanel::UpdateButtons()
{
    Form& f = *m_pForm;
    // Traced for mode 1 on the LED tab with roaming support: save and divider show, split, open,
    // lock and unlock hide, close shows, play and stop hide, enable and disable show.
    const bool notPicking = m_nMode != 0;
    const bool windowTab = m_nCurTab == kTabWindow;
    const bool manages = m_oCap.roamingSupported != 0;
    // Mode 2 hides save and its divider on either tab.
    f.btnSave->setVisible(m_nMode != 2);
    f.divider->setVisible(m_nMode != 2);
    for (QPushButton* b : {f.btnSplit, f.btnOpen, f.btnLock, f.btnUnlock})
        b->setVisible(manages && windowTab && notPicking);
    f.btnClose->setVisible(manages && notPicking);
    f.btnSplitJoint->setVisible(m_oCap.openWndMode == 2 && windowTab && notPicking);
    // Renumbering is offered on any wall type except VIDEO_WALL_DC.
    f.btnSortByPos->setVisible(m_oWall.wallType != VIDEO_WALL_DC && windowTab && notPicking);
    f.btnPlay->setVisible(windowTab);
    f.btnStop->setVisible(windowTab);
    f.btnEnable->setVisible(m_nCurTab == kTabLed);
    f.btnDisable->setVisible(m_nCurTab == kTabLed);
}

void WallCtrlPanel::hideEvent(QHideEvent* event)
{
    // The chooser is placed with global coordinates, so it is hidden here together with the panel.
    if (m_pLayout)
        m_pLayout->hide();
    QWidget::hideEvent(event);
}

// ---- command row --------------------------------------------------------------------------

void WallCtrlPanel::on_btnOpen_clicked()
{
    if (WallScene* scene = Scene())
        scene->OpenWndByCoord();
}

void WallCtrlPanel::on_btnClose_clicked()
{
    WallScene* scene = Scene();
    if (!scene)
        return;
    // One button closes all windows on the window tab and all LEDs on the LED tab; SwitchTab swaps
    // its tooltip to match.
    if (m_nCurTab == kTabLed)
        scene->CloseAllLed();
    else
        scene->CloseAllWnd();
}

void WallCtrlPanel::on_btnEnable_clicked()
{
    if (WallScene* scene = Scene())
        scene->SetSelLedEnable(true);
}

void WallCtrlPanel::on_btnDisable_clicked()
{
    if (WallScene* scene = Scene())
        scene->SetSelLedEnable(false);
}

void WallCtrlPanel::on_btnLock_clicked()
{
    if (WallScene* scene = Scene())
        scene->LockAllWnd();
}

void WallCtrlPanel::on_btnUnlock_clicked()
{
    if (WallScene* scene = Scene())
        scene->UnlockAllWnd();
}

void WallCtrlPanel::on_btnPlay_clicked()
{
    if (WallScene* scene = Scene())
        scene->StartAllPlay();
}

void WallCtrlPanel::on_btnStop_clicked()
{
    if (WallScene* scene = Scene())
        scene->StopAllPlay();
}

void WallCtrlPanel::on_btnWindow_clicked()
{
    SwitchTab(kTabWindow);
}

void WallCtrlPanel::on_btnLED_clicked()
{
    SwitchTab(kTabLed);
}

void WallCtrlPanel::SwitchTab(int tab)
{
    // Without a scene the click does nothing, not even the page change.
    WallScene* scene = Scene();
    if (!scene)
        return;
    m_pForm->btnClose->setToolTip(tab == kTabWindow ? tr("Close All Windows") : tr("Delete All LEDs"));
    QStackedWidget* stack = m_pForm->stackedWidget;
    // Clicking the tab already shown collapses the page; any other click, or a click while
    // collapsed, shows it. Clicking Window with the window page visible hides the stack, and
    // clicking it again shows it.
    if (stack->currentIndex() == tab && stack->isVisible())
        stack->hide();
    else
        stack->show();
    SetCurTab(tab);
    // The tab is written back to the scene, so a later SetWallInfo restores the same page through
    // GetShowType.
    scene->SetShowType(tab);
}

// ---- "Open Window" ------------------------------------------------------------------------

void WallCtrlPanel::OnSplitScene()
{
    // Makes sure m_pLayout exists; a click while the chooser is open only closes it.
    GetLayoutPopup();
    if (!m_pLayout->isHidden()) {
        m_pLayout->hide();
        return;
    }
    QPushButton* button = m_pForm->btnSplit;
    // The chooser goes above the button: with the button at global y 600 and a 200-pixel chooser,
    // its top lands at 600 - 200 - 5 = 395.
    const QPoint pos = mapToGlobal(button->pos());
    m_pLayout->move(pos.x(), pos.y() - m_pLayout->height() - kPopupGap);
    m_pLayout->show();
    m_pLayout->raise();
}

bool WallCtrlPanel::CheckWallBound()
{
    WallScene* scene = Scene();
    if (!scene)
        return false;
    // Wall, capability and mode are reread from the scene, so the check uses the current bindings
    // rather than those of the last SetWallInfo.
    m_oWall = *scene->GetWallInfo();
    m_oCap = scene->GetCapability();
    m_nMode = scene->GetCanvasMode();
    // The product is taken in 64 bits so large column and row counts cannot overflow. A 3 by 2
    // wall needs 6 bindings; with 5 the message shows and nothing opens.
    const long long screens = static_cast<long long>(m_oWall.columns) * m_oWall.rows;
    if (static_cast<long long>(m_oWall.screenBindings.size()) < screens) {
        PopInfo::Fail(tr("Window opening is not allowed on areas that are not bound to any decoding channel."));
        return false;
    }
    return true;
}

void WallCtrlPanel::OnSplitScene(VIDEO_LAYOUT_E layout)
{
    if (!CheckWallBound())
        return;
    // CheckWallBound returns true only with a scene present, so m_pCurScene is used directly.
    m_pCurScene->SplitScene(layout);
}

// ---- window control bar -------------------------------------------------------------------

void WallCtrlPanel::OnSetLayout(VIDEO_LAYOUT_E layout)
{
    WallScreen* screen = Screen();
    if (!screen)
        return;
    WallScene* scene = Scene();
    if (!scene)
        return;
    // The scene refuses a layout whose window count the screen cannot take; on refusal nothing
    // changes.
    if (scene->CheckLayoutWndCount(screen, layout))
        screen->SetLayout(layout);
}

void WallCtrlPanel::OnSetBottom()
{
    if (WallScreen* screen = Screen())
        screen->SetBottom();
}

void WallCtrlPanel::OnCloseWnd()
{
    if (WallScreen* screen = Screen())
        screen->OnClose();
}

void WallCtrlPanel::OnMaximize()
{
    WallScreen* screen = Screen();
    if (!screen)
        return;
    // MaxWnd belongs to the scene, so both screen and scene are required; the scene is tested
    // directly and logs its own message.
    if (!m_pCurScene) {
        QV_LOG(4, QStringLiteral("m_pCurScene is null"));
        return;
    }
    m_pCurScene->MaxWnd(screen);
}

void WallCtrlPanel::OnSetLock()
{
    WallScreen* screen = Screen();
    if (!screen)
        return;
    screen->SwitchLock();
    // RefreshBar rereads the lock state, so the lock button's check mark and tooltip follow the
    // screen.
    RefreshBar();
}

void WallCtrlPanel::OnLiveView()
{
    WallPane* pane = Pane();
    if (!pane)
        return;
    pane->LiveView();
    // Live view changes the pane's play state, so the bar is rebuilt to switch its buttons.
    RefreshBar();
}

void WallCtrlPanel::OnPlayback()
{
    if (WallPane* pane = Pane())
        pane->OnSearchRecord();
}

void WallCtrlPanel::OnPausePlay(bool pause)
{
    WallPane* pane = Pane();
    if (!pane)
        return;
    if (pause)
        pane->OnPause();
    else
        pane->OnResume();
}

void WallCtrlPanel::OnStopPlay()
{
    WallPane* pane = Pane();
    if (!pane)
        return;
    // The bar is refreshed only when OnStop returns 0; any other result leaves the buttons as they
    // were.
    if (pane->OnStop() == 0)
        RefreshBar();
}

void WallCtrlPanel::OnSpeedPlay(PLAYBACK_SPEED_E speed)
{
    if (WallPane* pane = Pane())
        pane->SetPlaySpeed(speed);
}

void WallCtrlPanel::OnFinishPlayback(WallPane* pane)
{
    // Notices about panes other than the selected one are ignored, since the bar only shows the
    // current pane.
    if (pane && pane == m_pCurPane)
        RefreshBar();
}

void WallCtrlPanel::OnRefreshPlayTime(N_TIME_T time, WallPane* pane)
{
    if (pane && pane == m_pCurPane)
        m_pForm->oWindow->SetPlayTime(time);
}

// ---- LED list -----------------------------------------------------------------------------

void WallCtrlPanel::OnAddLed()
{
    WallScene* scene = Scene();
    if (!scene)
        return;
    // A zero rectangle at the origin is what the list's Add button passes to the scene.
    QRect none(QPoint(0, 0), QPoint(0, 0));
    scene->OnAddLed(none);
}

void WallCtrlPanel::OnEditlLed(COMMON_ID id)
{
    if (WallScene* scene = Scene())
        scene->OnEditlLed(id);
}

void WallCtrlPanel::OnDellLed(COMMON_ID id)
{
    if (WallScene* scene = Scene())
        scene->OnDellLed(id);
}

void WallCtrlPanel::OnEnablelLed(COMMON_ID id, bool enable)
{
    if (WallScene* scene = Scene())
        scene->OnEnablelLed(id, enable);
}
