/*
 * Runs the video wall operation page: a splitter with a left pane of two stacked sections switched
 * by button bars, and a right pane holding either a centred add-wall button or the wall menu, the
 * wall area and the control panel. Refresh reads permissions, reloads all walls from the service
 * and settles the current wall, and OnSwitchWall then passes that wall to the scene panel, control
 * panel, menu and local source list. Service events keep the wall area and the m_mapWallBtn menu
 * buttons in step. A group patrol puts the page in patrol mode, and stopping it shows a wait cover
 * until a patrol status arrives or five seconds pass.
 */
#include "wall_operateform.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "panelctrl_btn.h"
#include "panelctrl_btngroup.h"
#include "panelctrl_btngrouppanel.h"
#include "pop_info.h"
#include "tree_channel_collect_dialog.h"
#include "tree_collect_panel.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "video_ptz.h"
#include "view_patrol_panel.h"
#include "wait_widget.h"
#include "wall_addwall_btn.h"
#include "wall_area.h"
#include "wall_batchplay.h"
#include "wall_channelpanel.h"
#include "wall_chnpanel.h"
#include "wall_configdlg.h"
#include "wall_ctrlpanel.h"
#include "wall_custommenu.h"
#include "wall_localchn.h"
#include "wall_pane.h"
#include "wall_patrol_progress.h"
#include "wall_scene.h"
#include "wall_scenepanel.h"
#include "wall_screen.h"
#include "wall_splitdlg.h"
#include "wall_switch_scene_thread.h"
#include "wall_videowall.h"
#include "my_messagbox.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QHideEvent>

namespace {

// Cap on walls in the wall area, checked by AddWall; at 20, no wall of any type can be added.
constexpr int kMostWalls = 20;
// Cap on decoding card walls, counted by the service rather than by the wall area.
constexpr int kMostCardWalls = 2;
// The longest time OnStopPatrol's wait cover stays up before OnRefreshScreen reloads the scene.
constexpr int kStopWaitMs = 5000;
// Object name shared by the five background containers named at the end of BuildForm, so one style
// rule covers all of them.
constexpr const char* kPanelBackground = "PanelBackgroud";

void showFailureOperateform(int code)
{
    // Shows the service's text for an error code as a failure popup.
    PopInfo::Fail(TxtErrCode::GetInstance()->GetText(code));
}

bool hasPermission(int permission)
{
    // Any non-zero answer from the service counts as granted.
    return CServiceManager::GetInstance()->SessionQueryUserPermission(permission) != 0;
}

} // namespace

WallOperateForm::WallOperateForm(QWidget* parent) : WaitTaskWidget(parent, true, false)
{
    // Must run first, because everything below uses the pointers it fills.
    BuildForm();
    m_pWallArea->m_nMode = 1;
    // The left pane keeps its size while the wall side takes any extra width.
    m_pSplitter->setStretchFactor(0, 0);
    m_pSplitter->setStretchFactor(1, 1);
    m_pPtz = new VideoPtz(nullptr);
    m_pPtz->hide();
    // The PTZ panel is built without a parent and then reparented with its own window flags, so it
    // stays a separate window; the destructor deletes it.
    m_pPtz->setParent(this, m_pPtz->windowFlags());
    m_pPtz->hide();

    // Walls, menu and entries.
    connect(m_pWallArea, &WallArea::switch_wall, this, QOverload<>::of(&WallOperateForm::OnSwitchWall));
    connect(m_pWallArea, &WallArea::refreshctrlpanel, this, &WallOperateForm::OnRefreshCtrlpanel);
    connect(m_pWallArea, &WallArea::finish_playback, m_pCtrlPanel, &WallCtrlPanel::OnFinishPlayback);
    connect(m_pWallArea, &WallArea::refresh_play_time, m_pCtrlPanel, &WallCtrlPanel::OnRefreshPlayTime);
    connect(m_pWallArea, &WallArea::select_changed, this, &WallOperateForm::OnSelChanged);
    connect(m_pWallArea, &WallArea::sel_chn, this, &WallOperateForm::OnSelCamera);
    connect(m_pWallArea, &WallArea::show_ptz, this, &WallOperateForm::OnShowPtz);
    connect(m_pCtrlPanel, &WallCtrlPanel::play_record, this, &WallOperateForm::OnPlayRecord);
    connect(m_pCtrlPanel, &WallCtrlPanel::get_play_time, this, &WallOperateForm::OnGetPlayTime);
    connect(m_pChn, &WallChnPanel::WallToSel, this, &WallOperateForm::OnPlayToSelScreen);
    connect(m_pChn, &WallChnPanel::WallToAll, this, &WallOperateForm::OnPlayToWall);
    connect(m_pChn, &WallChnPanel::open_collect_dialog, this, &WallOperateForm::OnOpenCollectDialog);
    connect(m_pPatrol, &PatrolPanel::play_Patrol, this, &WallOperateForm::OnPlayPatrol);
    connect(m_pPatrol, &PatrolPanel::PatrolToSel, this, &WallOperateForm::OnPatrolToSelScreen);
    // The lambda lets the wall area's patrol selection mark the same patrol in the list.
    connect(m_pWallArea, &WallArea::sel_patrol, m_pPatrol, [this](int patrol) { m_pPatrol->OnSetSelectPatrol(patrol); });
    connect(m_pMenu, &WallCustomMenu::add_wall_dc, this, &WallOperateForm::OnAddWallDC);
    connect(m_pMenu, &WallCustomMenu::add_wall_kt, this, &WallOperateForm::OnAddWallKT);
    connect(m_pMenu, &WallCustomMenu::add_wall_card, this, &WallOperateForm::OnAddWallCard);
    connect(m_pMenu, &WallCustomMenu::sig_swichwall, this, QOverload<CVideoWallInfo>::of(&WallOperateForm::OnSwitchWall));

    // Scenes and the group patrol.
    connect(m_pScene, &WallScenePanel::switch_scene, this, &WallOperateForm::OnSwitchscene);
    connect(m_pScene, &WallScenePanel::add_scene, this, &WallOperateForm::OnAddScene);
    connect(m_pScene, &WallScenePanel::edit_scene, this, &WallOperateForm::OnEditScene);
    connect(m_pScene, &WallScenePanel::del_scene, this, &WallOperateForm::OnDelScene);
    // The save, split and sort buttons belong to the control panel, but they act on the current
    // wall's scene through this form.
    connect(m_pCtrlPanel->SaveButton(), &QPushButton::clicked, this, &WallOperateForm::OnSaveScene);
    connect(m_pCtrlPanel->SplitJointButton(), &QPushButton::clicked, this, &WallOperateForm::OnSplitJoint);
    connect(m_pCtrlPanel->SortByPosButton(), &QPushButton::clicked, this, &WallOperateForm::OnSortByPos);
    connect(m_pPatrol, &PatrolPanel::PatrolToAll, this, &WallOperateForm::OnPatrolToWall);

    // With nothing selected yet, this hands the control panel a null pane.
    RefreshSelection();
    // Favourites for the wall: checkable, draggable.
    m_pCollect->SetUseType(3);
    m_pCollect->SetCheckable(true);
    m_pCollect->InitTree(true, false, false);
    // Deleting a favourite from the channel panel also removes it from the favourites tree.
    connect(m_pChn, &WallChnPanel::del_collect_chn, m_pCollect, &CollectPanel::OnDeleteOneChn);

    // Each tab button records the panel it shows and the stack that holds it; the point buttons
    // are bound to the first panel of their stack.
    auto bind = [](PanelCtrlBtn* b, QWidget* panel, QStackedWidget* stack) {
        b->panel = panel;
        b->parentPanel = stack;
        b->setCheckable(true);
    };
    bind(m_pBtnChnTitle, m_pChn, m_pUpStack);
    bind(m_pPoint1, m_pChn, m_pUpStack);
    bind(m_pBtnCollect, m_pCollect, m_pUpStack);
    bind(m_pBtnLocalChn, m_pLocalChn, m_pUpStack);
    bind(m_pBtnPatrolTitle, m_pPatrol, m_pBottomStack);
    bind(m_pPoint2, m_pPatrol, m_pBottomStack);
    bind(m_pBtnSceneTitle, m_pScene, m_pBottomStack);
    m_pUpGroup->AddCtrlButton(m_pBtnChnTitle);
    m_pUpGroup->AddCtrlButton(m_pBtnCollect);
    m_pUpGroup->AddCtrlButton(m_pBtnLocalChn);
    m_pUpGroup->pointButton = m_pPoint1;
    m_pUpGroup->InitPointButton();
    m_pBottomGroup->AddCtrlButton(m_pBtnPatrolTitle);
    m_pBottomGroup->AddCtrlButton(m_pBtnSceneTitle);
    m_pBottomGroup->pointButton = m_pPoint2;
    m_pBottomGroup->InitPointButton();
    m_pPanelGroup = new PanelCtrlBtnGroupPanel(this);
    m_pPanelGroup->hide();
    m_pPanelGroup->AddGroup(m_pUpGroup);
    m_pPanelGroup->AddGroup(m_pBottomGroup);
    // At start the lower stack is hidden, and the upper one shows the channel list with its title
    // button checked.
    m_pBottomStack->hide();
    m_pUpStack->setCurrentWidget(m_pChn);
    m_pPoint1->setStyleSheet(QStringLiteral("background: url(:/pic/button/pull_down.png)center no-repeat;"));
    m_pPoint2->setStyleSheet(QStringLiteral("background: url(:/pic/button/pull_up.png)center no-repeat;"));
    m_pBtnChnTitle->setChecked(true);

    // The patrol overlay lives on the wall panel and is shown only in patrol mode.
    m_pPatrolProgress = new WallPatrolProgress(m_pVideoWallPanel);
    connect(m_pPatrolProgress, &WallPatrolProgress::stop_patrol, this, &WallOperateForm::OnStopPatrol);
    connect(m_pPatrolProgress, &WallPatrolProgress::pause_patrol, this, &WallOperateForm::OnPausePatrol);
    m_pPatrolProgress->hide();
    // Created without a parent; OnStopPatrol reparents it to the top-level window, and the
    // destructor deletes it.
    m_pStopWait = new WaitWidget(false);
    m_pStopWait->hide();
    m_pPatrol->ShowPatrolToSelButton();
    // "Play on Wall" is the only way to a group patrol: offer it beside "Play on Screen".
    if (auto* toWall = m_pPatrol->findChild<QPushButton*>(QStringLiteral("btnPlayToWall")))
        toWall->show();
    // The empty-state button always adds a wall of type VIDEO_WALL_KT.
    connect(m_pAddWall, &QPushButton::clicked, this, &WallOperateForm::OnAddWallKT);
}

WallOperateForm::~WallOperateForm()
{
    // These three objects are deleted explicitly; the wall buttons are only dropped from the map
    // here.
    delete m_pPtz;
    delete m_pPatrolProgress;
    delete m_pStopWait;
    m_mapWallBtn.clear();
}

void WallOperateForm::BuildForm()
{
    resize(909, 545);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_7"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pSplitter = new QSplitter(Qt::Horizontal, this);
    m_pSplitter->setObjectName(QStringLiteral("OperPanel"));
    m_pSplitter->setFrameShape(QFrame::StyledPanel);
    m_pSplitter->setFrameShadow(QFrame::Plain);
    m_pSplitter->setLineWidth(0);
    m_pSplitter->setOpaqueResize(true);
    m_pSplitter->setHandleWidth(3);
    m_pSplitter->setChildrenCollapsible(true);
    outer->addWidget(m_pSplitter);

    auto makeButton = [](QWidget* parent, const char* name) {
        auto* b = new PanelCtrlBtn(parent);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    // Lays out a bar with the tab buttons from the left, then a stretch, then the point button at
    // most 24 px wide on the right; each button is reparented into the bar.
    auto makeBar = [](QWidget* parent, const char* name, const QList<PanelCtrlBtn*>& buttons, PanelCtrlBtn* point) {
        auto* bar = new PanelCtrlBtnGroup(parent);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setMinimumHeight(30);
        auto* row = new QHBoxLayout(bar);
        row->setSpacing(0);
        row->setContentsMargins(0, 0, 0, 0);
        for (PanelCtrlBtn* b : buttons) {
            b->setParent(bar);
            row->addWidget(b);
        }
        row->addStretch(1);
        point->setParent(bar);
        point->setMaximumWidth(24);
        row->addWidget(point);
        return bar;
    };

    // Left pane: channel section over the sequence and scene section.
    auto* left = new QWidget(m_pSplitter);
    left->setObjectName(QStringLiteral("layoutWidget"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    m_pLeftFrame = new QFrame(left);
    leftLayout->addWidget(m_pLeftFrame);
    auto* sections = new QVBoxLayout(m_pLeftFrame);
    sections->setSpacing(0);
    sections->setContentsMargins(1, 1, 1, 1);

    auto* up = new QFrame(m_pLeftFrame);
    auto* upLayout = new QVBoxLayout(up);
    upLayout->setSpacing(0);
    upLayout->setContentsMargins(0, 0, 0, 0);
    m_pBtnChnTitle = makeButton(up, "btnChnTitle");
    m_pBtnCollect = makeButton(up, "btnCollect");
    m_pBtnLocalChn = makeButton(up, "btnLocalChn");
    m_pPoint1 = makeButton(up, "point1");
    m_pUpGroup = makeBar(up, "video_collect_signal", {m_pBtnChnTitle, m_pBtnCollect, m_pBtnLocalChn}, m_pPoint1);
    m_pUpStack = new QStackedWidget(up);
    m_pChn = new WallChnPanel(m_pUpStack);
    m_pChn->setObjectName(QStringLiteral("oGroup"));
    m_pCollect = new CollectPanel(m_pUpStack);
    m_pCollect->setObjectName(QStringLiteral("oCollect"));
    m_pLocalChn = new WallLocalChn(m_pUpStack);
    m_pLocalChn->setObjectName(QStringLiteral("oLocalchn"));
    m_pUpStack->addWidget(m_pChn);
    m_pUpStack->addWidget(m_pCollect);
    m_pUpStack->addWidget(m_pLocalChn);
    upLayout->addWidget(m_pUpGroup);
    upLayout->addWidget(m_pUpStack, 1);
    // The upper and lower sections both get stretch 1, so they split the left pane's height evenly
    // while both are shown.
    sections->addWidget(up, 1);

    auto* bottom = new QFrame(m_pLeftFrame);
    bottom->setFrameShape(QFrame::NoFrame);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setSpacing(0);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    m_pBtnPatrolTitle = makeButton(bottom, "btnPatrolTitle");
    m_pBtnSceneTitle = makeButton(bottom, "btnSceneTitle");
    m_pPoint2 = makeButton(bottom, "point2");
    m_pBottomGroup = makeBar(bottom, "scene_patrol", {m_pBtnPatrolTitle, m_pBtnSceneTitle}, m_pPoint2);
    m_pBottomStack = new QStackedWidget(bottom);
    m_pPatrol = new PatrolPanel(m_pBottomStack);
    m_pPatrol->setObjectName(QStringLiteral("oPatrol"));
    m_pScene = new WallScenePanel(m_pBottomStack);
    m_pScene->setObjectName(QStringLiteral("oScene"));
    m_pBottomStack->addWidget(m_pPatrol);
    m_pBottomStack->addWidget(m_pScene);
    bottomLayout->addWidget(m_pBottomGroup);
    bottomLayout->addWidget(m_pBottomStack, 1);
    sections->addWidget(bottom, 1);

    // Right pane: the empty state, the wall menu, the wall panel.
    auto* right = new QWidget(m_pSplitter);
    right->setObjectName(QStringLiteral("layoutWidget1"));
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    rightLayout->setSpacing(0);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_pAddWallPanel = new QFrame(right);
    m_pAddWallPanel->setObjectName(QStringLiteral("AddWallPanel"));
    auto* grid = new QGridLayout(m_pAddWallPanel);
    grid->setHorizontalSpacing(40);
    m_pAddWall = new QPushButton(tr("Video Wall"), m_pAddWallPanel);
    m_pAddWall->setIconSize(QSize(24, 24));
    // Expanding spacers on all four sides of cell (1,1) keep the add button centred.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    grid->addWidget(m_pAddWall, 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    // The right side stacks three children, and UpdateLayout shows either the add panel or the
    // menu and wall panel.
    rightLayout->addWidget(m_pAddWallPanel, 1);
    m_pMenu = new WallCustomMenu(right);
    m_pMenu->setObjectName(QStringLiteral("oMenuPanel"));
    rightLayout->addWidget(m_pMenu);
    m_pVideoWallPanel = new QWidget(right);
    m_pVideoWallPanel->setObjectName(QStringLiteral("oVideoWallPanel"));
    auto* wallLayout = new QVBoxLayout(m_pVideoWallPanel);
    wallLayout->setObjectName(QStringLiteral("verticalLayout_9"));
    wallLayout->setSpacing(0);
    wallLayout->setContentsMargins(0, 0, 0, 0);
    m_pWallArea = new WallArea(m_pVideoWallPanel);
    m_pWallArea->setObjectName(QStringLiteral("oWallArea"));
    m_pCtrlPanel = new WallCtrlPanel(m_pVideoWallPanel);
    m_pCtrlPanel->setObjectName(QStringLiteral("oCtrlPanel"));
    wallLayout->addWidget(m_pWallArea, 1);
    wallLayout->addWidget(m_pCtrlPanel);
    rightLayout->addWidget(m_pVideoWallPanel, 1);

    // Names the style sheet draws by.
    for (QWidget* w : {static_cast<QWidget*>(m_pLeftFrame), static_cast<QWidget*>(m_pUpStack),
                       static_cast<QWidget*>(m_pBottomStack), static_cast<QWidget*>(up), static_cast<QWidget*>(bottom)})
        w->setObjectName(QString::fromLatin1(kPanelBackground));
    // These names replace the ones given at creation, so style rules and findChild lookups must
    // use them; for example, m_pUpGroup ends up as PanelCtrl and m_pBtnChnTitle as btnChannel.
    m_pAddWall->setObjectName(QStringLiteral("btnAddWallPMR"));
    m_pUpGroup->setObjectName(QStringLiteral("PanelCtrl"));
    m_pBottomGroup->setObjectName(QStringLiteral("PanelCtrl"));
    struct Section { PanelCtrlBtn* button; const char* name; QString tip; };
    const Section named[] = {{m_pBtnChnTitle, "btnChannel", tr("Video Channel")},
                             {m_pBtnCollect, "btnCollect", tr("Favorites")},
                             {m_pBtnLocalChn, "btnChnLocal", tr("Signal Source")},
                             {m_pBtnPatrolTitle, "btnPatrol1", tr("Sequence Resource")},
                             {m_pBtnSceneTitle, "btnScene", tr("Scene")}};
    for (const Section& s : named) {
        s.button->setObjectName(QString::fromLatin1(s.name));
        s.button->setToolTip(s.tip);
    }
}

QWidget* WallOperateForm::GetLeftFrame() const
{
    return m_pLeftFrame;
}

void WallOperateForm::HidePtz()
{
    // Both flags are cleared, so RefreshSelection will not reopen the panel on the next selection.
    m_pPtz->hide();
    m_pPtz->m_bOpened = false;
    m_bPtzOpen = false;
}

QPushButton* WallOperateForm::GetCollectButton() const
{
    return m_pBtnCollect;
}

void WallOperateForm::ConnectLoginSignals(QObject* loginDlg)
{
    if (!loginDlg)
        return;
    // These are string-based connections, so a dialog lacking these signatures fails at run time
    // with a warning rather than at build time; the second one forwards the signal to the channel
    // panel's own signal.
    connect(loginDlg, SIGNAL(hide_collect(bool)), this, SLOT(OnHideShowCollectPanel(bool)));
    connect(loginDlg, SIGNAL(hide_chn_col_btn(bool)), m_pChn, SIGNAL(hide_chn_col_btn(bool)));
}

// ---- page refresh and layout --------------------------------------------------------------

void WallOperateForm::Refresh()
{
    // Permissions are read before ReloadWalls, because AddWallEntry passes m_bCanOperate and
    // m_bCanConfig to each wall and button.
    m_pChn->GetChannelPanel()->ClearFilterAndRefresh();
    m_bCanConfig = hasPermission(7);
    m_bCanOperate = hasPermission(8);
    m_pAddWall->setVisible(m_bCanConfig);
    m_pMenu->UpdateByPermission();
    // Permission 12 decides whether the patrol tab button is in the lower bar, and permission 11
    // whether the patrol toolbar shows.
    if (hasPermission(12))
        m_pBottomGroup->AddCtrlButton(m_pBtnPatrolTitle);
    else
        m_pBottomGroup->RemoveCtrlButton(m_pBtnPatrolTitle);
    m_pPatrol->SetToolBarVisible(hasPermission(11));
    // Built before the login: what the panels list depends on who logged in.
    m_pPatrol->ResetModel();
    m_pCollect->InitTree(true, false, false);
    UpdateLayout();
    ReloadWalls();
    // Runs last, so the scene panel, menu and local source list follow whichever wall the area now
    // holds as current.
    OnSwitchWall();
}

void WallOperateForm::UpdateLayout()
{
    // With walls, the control panel and side pane show only when m_bCanOperate is set; with none,
    // only the add panel is visible.
    if (m_pWallArea->GetWallCount() > 0) {
        m_pAddWallPanel->hide();
        m_pMenu->show();
        m_pWallArea->show();
        m_pVideoWallPanel->show();
        m_pCtrlPanel->setVisible(m_bCanOperate);
        SetSidePanelVisible(m_bCanOperate);
    } else {
        m_pAddWallPanel->show();
        m_pMenu->hide();
        m_pWallArea->hide();
        m_pCtrlPanel->hide();
        SetSidePanelVisible(false);
        m_pVideoWallPanel->hide();
    }
}

void WallOperateForm::SetSidePanelVisible(bool show)
{
    // The left pane gets 300 px and the wall side gets the rest, so a 909 px form splits as 300
    // and 609; when hidden, the left pane gets 0.
    if (show)
        m_pSplitter->setSizes({300, width() - 300});
    else
        m_pSplitter->setSizes({0, width()});
    m_pLeftFrame->setVisible(show);
}

void WallOperateForm::ReloadWalls()
{
    // Clearing first empties m_mapWallBtn so AddWallEntry's duplicate check starts afresh; on a
    // service error the list stays empty and UpdateLayout shows the add panel.
    HidePtz();
    m_pWallArea->ClearWalls();
    OnClearWalls();
    std::list<CVideoWallInfo> walls;
    const int code = CServiceManager::GetInstance()->VideoWallGetList(walls);
    if (code != 0)
        showFailureOperateform(code);
    else
        for (const CVideoWallInfo& w : walls)
            AddWallEntry(w, true);
    UpdateLayout();
}

void WallOperateForm::OnClearWalls()
{
    // Each button leaves the menu before it is deleted, and the map and menu are emptied
    // afterwards.
    for (WallAddWallBtn* b : m_mapWallBtn) {
        m_pMenu->RemoveWidget(b);
        delete b;
    }
    m_mapWallBtn.clear();
    m_pMenu->Clear();
}

void WallOperateForm::AddWallEntry(const CVideoWallInfo& wall, bool reload)
{
    // A wall already in the map is logged and skipped, which also absorbs an add event for a wall
    // that OnWallAccepted has just listed.
    if (m_mapWallBtn.contains(wall.wallId)) {
        QV_LOG(3, QStringLiteral("Wall %1 is listed already").arg(wall.wallId));
        return;
    }
    // The wall area gets the wall before the menu gets its button.
    m_pWallArea->AddWall(wall, m_bCanOperate);
    auto* button = new WallAddWallBtn(wall, m_bCanConfig, this);
    // New buttons start in the current style, and OnSwitchWall restyles all of them from
    // m_lCurWallId.
    button->setStyleSheet(WallAddWallBtn::CurrentStyle());
    connect(button, &WallAddWallBtn::sig_EditWall, this, &WallOperateForm::OnEditWall);
    connect(button, &WallAddWallBtn::sig_DelWall, this, &WallOperateForm::OnDelWall);
    connect(button, &WallAddWallBtn::sig_SelWall, this, QOverload<CVideoWallInfo>::of(&WallOperateForm::OnSwitchWall));
    m_mapWallBtn.insert(wall.wallId, button);
    m_pMenu->AddWallButton(button);
    WallVideoWall* cur = m_pWallArea->GetCurWall();
    // On reload, the patrol status is read for the current wall, not for the wall just added, and
    // only if that wall has a scene.
    if (reload && cur && cur->m_pScene)
        ReadPatrolStatus(cur->GetWallId());
}

void WallOperateForm::ReadPatrolStatus(WALL_ID wallId)
{
    int running = 0;
    // The defaults stand if the service leaves them untouched, and a non-zero running value
    // switches patrol mode on.
    tagPatrolStatus status = PATROL_STATUS_UNKNOWN;
    CServiceManager::GetInstance()->GetPatrolStatus(wallId, running, status);
    ApplyPatrolStatus(running != 0, status);
}

// ---- current wall -------------------------------------------------------------------------

void WallOperateForm::OnSwitchWall()
{
    WallVideoWall* cur = m_pWallArea->GetCurWall();
    // Without a current wall, only the scene panel is cleared; m_lCurWallId keeps its last value.
    if (!cur) {
        m_pScene->SetWall(-1);
        return;
    }
    m_lCurWallId = cur->GetWallId();
    m_pScene->SetWall(m_lCurWallId);
    m_pCtrlPanel->SetWallInfo(cur->m_pScene);
    m_pMenu->SetCurrentAction(m_lCurWallId);
    // Patrol status is read only for walls that have a scene, and only after that scene's
    // selection is cleared.
    if (cur->m_pScene) {
        cur->m_pScene->ClearSelection();
        ReadPatrolStatus(m_lCurWallId);
    }
    // For example, with walls 3 and 5 and wall 5 current, button 5 gets CurrentStyle and button 3
    // gets NormalStyle.
    for (auto it = m_mapWallBtn.begin(); it != m_mapWallBtn.end(); ++it)
        it.value()->setStyleSheet(it.key() == m_lCurWallId ? WallAddWallBtn::CurrentStyle()
                                                           : WallAddWallBtn::NormalStyle());
    // The local source list reloads the decoders behind the new wall.
    m_pLocalChn->SetWall(m_lCurWallId);
}

void WallOperateForm::OnSwitchWall(CVideoWallInfo info)
{
    // Only sets the area's current wall; the PTZ panel is hidden because it belongs to a pane of
    // the previous wall.
    m_pWallArea->SetCurrentWall(info.wallId);
    HidePtz();
}

void WallOperateForm::OnSelChanged()
{
    RefreshSelection();
}

void WallOperateForm::RefreshSelection()
{
    WallPane* pane = m_pWallArea->GetSelPane();
    // The PTZ panel hides on every selection change, and it reopens for the new pane only if it
    // was open and that pane allows PTZ.
    m_pPtz->hide();
    m_pCtrlPanel->SetCurPane(pane);
    if (!pane)
        return;
    if (m_bPtzOpen && pane->CanShowPtz())
        OnShowPtz(pane->GetScreen(), true);
}

// ---- playing from the tab -----------------------------------------------------------------

void WallOperateForm::PlayChannels(bool bScreen)
{
    QList<qint64> ids;
    // Nothing happens without checked channels; bScreen true plays them to the selected screen,
    // and false plays them to the whole wall.
    if (!m_pChn->GetChannelPanel()->GetCheckedChannels(ids, true))
        return;
    WallPane* pane = m_pWallArea->GetSelPane();
    if (!pane) {
        PopInfo::Fail(tr("Please select a window."));
        return;
    }
    // The checks are cleared only when the batch play reports success.
    if (WallBatchPlay::Run(pane, ids, bScreen))
        m_pChn->GetChannelPanel()->UncheckAll();
}

void WallOperateForm::OnPlayToSelScreen()
{
    PlayChannels(true);
}

void WallOperateForm::OnPlayToWall()
{
    PlayChannels(false);
}

void WallOperateForm::OnPatrolToSelScreen()
{
    qint64 patrolId = 0;
    // Needs both a selected patrol and a selected window.
    if (!m_pPatrol->GetCurrentPatrolId(patrolId, true))
        return;
    WallPane* pane = m_pWallArea->GetSelPane();
    if (!pane) {
        PopInfo::Fail(tr("Please select a window."));
        return;
    }
    pane->StartPatrol(patrolId);
}

void WallOperateForm::OnPlayPatrol(COMMON_ID lResId)
{
    // Unlike OnPatrolToSelScreen, this returns silently when no window is selected.
    if (WallPane* pane = m_pWallArea->GetSelPane())
        pane->StartPatrol(lResId);
}

void WallOperateForm::OnShowPtz(WallScreen* screen, bool show)
{
    // A null screen, show set to false, or no selected pane each close the panel.
    WallPane* pane = screen && show ? screen->GetSelectedPane() : nullptr;
    if (!pane) {
        HidePtz();
        return;
    }
    // The pane's preview window handle is passed as a native window id.
    m_pPtz->SetChannel(QStringLiteral("Window"), pane->GetSubWndInfo().channelId, 0,
                       reinterpret_cast<WId>(pane->GetPreviewWnd()));
    m_bPtzOpen = true;
    m_pPtz->m_bOpened = true;
    const QRect geometry = screen->geometry();
    // The screen's bottom-left corner, for example (10, 119) for geometry (10, 20, 200, 100), is
    // mapped into the wall area and then to global coordinates.
    const QPoint corner = screen->parentWidget()
                              ? screen->parentWidget()->mapTo(m_pWallArea, geometry.bottomLeft())
                              : geometry.bottomLeft();
    // The panel is a window of its own: placed in screen coordinates.
    m_pPtz->move(m_pWallArea->mapToGlobal(corner));
    m_pPtz->show();
    m_pPtz->raise();
}

void WallOperateForm::OnSelCamera(CHN_ID lChnId)
{
    // Ids of zero or below are ignored.
    if (lChnId > 0)
        m_pChn->GetChannelPanel()->SelectChannel(lChnId);
}

void WallOperateForm::OnPlayRecord(N_TIME_T time, RECORD_SRC_E source)
{
    if (WallPane* pane = m_pWallArea->GetSelPane())
        pane->PlayRecord(time, source);
}

void WallOperateForm::OnGetPlayTime()
{
    if (WallPane* pane = m_pWallArea->GetSelPane())
        pane->GetPlayTime();
}

void WallOperateForm::OnOpenCollectDialog(CHN_ID lChnId)
{
    // Negative ids are ignored; 3 is the same use type the favourites tree gets.
    if (lChnId < 0)
        return;
    ChannelCollectDialog dlg(lChnId, 3, this);
    UiSeam::Exec(&dlg);
}

void WallOperateForm::OnHideShowCollectPanel(bool show)
{
    m_pBtnCollect->setVisible(show);
}

// ---- adding, editing, deleting walls ------------------------------------------------------

void WallOperateForm::OnAddWallDC()
{
    AddWall(VIDEO_WALL_DC);
}

void WallOperateForm::OnAddWallKT()
{
    AddWall(VIDEO_WALL_KT);
}

void WallOperateForm::OnAddWallCard()
{
    AddWall(VIDEO_WALL_CARD);
}

void WallOperateForm::AddWall(int wallType)
{
    // The entry points may be reached without the add buttons showing.
    if (!m_bCanConfig)
        return;
    // The checks run in order: permission, the overall cap of 20, the cap of 2 for card walls, and
    // then the dialog; only an accepted dialog adds the wall.
    if (m_pWallArea->GetWallCount() >= kMostWalls) {
        PopInfo::Info(tr("No more video walls allowed."));
        return;
    }
    if (wallType == VIDEO_WALL_CARD && CServiceManager::GetInstance()->GetCardVideoWallCount() >= kMostCardWalls) {
        PopInfo::Info(tr("No more decoding card video walls allowed."));
        return;
    }
    WallConfigDlg dlg(wallType, nullptr, -1, this);
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return;
    const CVideoWallInfo wall = dlg.m_oWallInfo;
    OnWallAccepted(wall);
}

void WallOperateForm::OnWallAccepted(const CVideoWallInfo& wall)
{
    // The wall is listed without a patrol read, then the layout refreshes so a first wall replaces
    // the add panel, and the new wall becomes current.
    AddWallEntry(wall, false);
    UpdateLayout();
    m_pWallArea->SetCurrentWall(wall.wallId);
    HidePtz();
}

void WallOperateForm::OnEditWall(WALL_ID wallId)
{
    if (!m_bCanConfig)
        return;
    WallVideoWall* wall = m_pWallArea->FindWall(wallId);
    if (!wall)
        return;
    // Continues only if the message box returns 1; the dialog's outcome is not used here.
    if (MyMessagBox::ShowMessage(MSG_BOX_OK_CANCEL,
                                 tr("When the video wall is modified, all current settings of the video wall will be "
                                    "lost. Click OK to continue, or click Cancel to return."))
        != 1)
        return;
    WallConfigDlg dlg(wall->m_oWallInfo.wallType, wall->m_pScene, wallId, this);
    UiSeam::Exec(&dlg);
}

void WallOperateForm::OnDelWall(WALL_ID wallId)
{
    if (!m_bCanConfig)
        return;
    // Sends a one-row batch; on success the result popup shows, but the wall and its button stay
    // until OnWallEvent receives op 1.
    std::list<CBatchTaskResult> rows{CBatchTaskResult(wallId, 0)};
    const int code = CServiceManager::GetInstance()->VideoWallDelWall(rows);
    if (code != 0) {
        // The wall stays, and so does its patrol: overlay and panels keep their state.
        showFailureOperateform(code);
        return;
    }
    PopInfo::GetInstance()->ShowBatchResult(rows, false);
}

void WallOperateForm::OnDelWallBtn(WALL_ID wallId)
{
    // The button is hidden and dropped from the map, but not deleted.
    WallAddWallBtn* button = m_mapWallBtn.value(wallId);
    if (!button)
        return;
    m_pMenu->RemoveWallButton(button);
    button->hide();
    m_mapWallBtn.remove(wallId);
}

void WallOperateForm::OnEditWallBtn(CVideoWallInfo info)
{
    WallAddWallBtn* button = m_mapWallBtn.value(info.wallId);
    if (!button)
        return;
    // Updates the button's wall info, then refreshes the menu.
    button->OnEditWallInfo(info);
    m_pMenu->Refresh();
}

void WallOperateForm::OnRefreshCtrlpanel(WALL_ID wallId)
{
    WallVideoWall* cur = m_pWallArea->GetCurWall();
    // Only changes to the current wall reach the control panel.
    if (cur && cur->GetWallId() == wallId)
        m_pCtrlPanel->SetWallInfo(cur->m_pScene);
}

// ---- service events -----------------------------------------------------------------------

void WallOperateForm::OnWallEvent(WALL_ID wallId, int op)
{
    CVideoWallInfo wall;
    // op 2 updates, 1 removes and 0 adds; other values do nothing, and a failed lookup drops an
    // update or an add.
    if (op == 2) {
        if (CServiceManager::GetInstance()->VideoWallGetWall(wallId, wall) != 0)
            return;
        m_pWallArea->UpdateWall(wall);
        OnEditWallBtn(wall);
        WallVideoWall* cur = m_pWallArea->GetCurWall();
        if (cur && cur->GetWallId() == wallId)
            m_pCtrlPanel->SetWallInfo(cur->m_pScene);
    } else if (op == 1) {
        // The button goes first, then the wall leaves the area, and the layout may then fall back
        // to the add panel.
        OnDelWallBtn(wallId);
        m_pWallArea->RemoveWall(wallId);
        UpdateLayout();
    } else if (op == 0) {
        if (CServiceManager::GetInstance()->VideoWallGetWall(wallId, wall) != 0)
            return;
        AddWallEntry(wall, false);
        UpdateLayout();
    }
}

void WallOperateForm::OnWndEvent(const std::list<EventIdItem>& items, int op)
{
    // Window and LED changes pass straight to the wall area.
    m_pWallArea->OnWndChanged(items, op);
}

void WallOperateForm::OnLedEvent(const std::list<EventIdItem>& items, int op)
{
    m_pWallArea->OnLedChanged(items, op);
}

void WallOperateForm::RefreshScreens()
{
    m_pWallArea->RefreshScreens();
}

void WallOperateForm::RefreshPaneStatus()
{
    m_pWallArea->RefreshPaneStatus();
}

void WallOperateForm::PlayAlarmChn(CHN_ID channel)
{
    m_pWallArea->PlayAlarmChn(channel);
}

void WallOperateForm::OnSceneEvent(WALL_ID wallId, int op)
{
    // Only op 2 reloads a scene, and the patrol status is reread only for the current wall when it
    // has a scene.
    if (op != 2)
        return;
    m_pWallArea->ReloadWallScene(wallId);
    WallVideoWall* cur = m_pWallArea->GetCurWall();
    if (wallId == m_lCurWallId && cur && cur->m_pScene)
        ReadPatrolStatus(wallId);
}

// ---- patrol mode --------------------------------------------------------------------------

void WallOperateForm::ApplyPatrolStatus(bool running, int status)
{
    // Runs on every status read; it also ends a pending stop wait early, after which
    // OnRefreshScreen finds m_bStopWaiting false and does nothing.
    SetPatrolMode(running);
    if (m_bStopWaiting) {
        m_pStopWait->hide();
        m_bStopWaiting = false;
    }
    // Any status other than PATROL_STATUS_RUNNING shows as paused, and the pause control is
    // enabled again.
    m_pPatrolProgress->SetPaused(status != PATROL_STATUS_RUNNING);
    m_pPatrolProgress->SetPauseDisabled(false);
}

void WallOperateForm::SetPatrolMode(bool on)
{
    // Patrol mode disables the scene and local source panels and the scene tab, shows the overlay
    // on top, and hides the edit action on the current wall's button.
    m_pScene->setDisabled(on);
    m_pLocalChn->setDisabled(on);
    m_pScene->SetButtonsDisabled(on);
    m_pBtnSceneTitle->setDisabled(on);
    m_pPatrolProgress->setVisible(on);
    if (on)
        m_pPatrolProgress->raise();
    if (WallAddWallBtn* button = m_mapWallBtn.value(m_lCurWallId))
        button->SetEditActionVisible(!on);
    m_bPatrolMode = on;
}

void WallOperateForm::hideEvent(QHideEvent* event)
{
    // The PTZ panel is a separate window, so it is closed when the page hides.
    HidePtz();
    WaitTaskWidget::hideEvent(event);
}

// ---- scene commands -----------------------------------------------------------------------

void WallOperateForm::OnSaveScene()
{
    // The scene commands act on the current wall and only log a message when there is none.
    if (WallVideoWall* cur = m_pWallArea->GetCurWall())
        cur->SaveScene();
    else
        QV_LOG(4, QStringLiteral("pCurWall is null"));
}

void WallOperateForm::OnAddScene(COMMON_ID count)
{
    // The count is narrowed to int.
    if (WallVideoWall* cur = m_pWallArea->GetCurWall())
        cur->AddScene(static_cast<int>(count));
    else
        QV_LOG(4, QStringLiteral("pCurWall is null"));
}

void WallOperateForm::OnEditScene(COMMON_ID sceneId)
{
    if (WallVideoWall* cur = m_pWallArea->GetCurWall())
        cur->EditScene(sceneId);
    else
        QV_LOG(4, QStringLiteral("pCurWall is null"));
}

void WallOperateForm::OnDelScene(COMMON_ID sceneId)
{
    if (WallVideoWall* cur = m_pWallArea->GetCurWall())
        cur->DelScene(sceneId);
    else
        QV_LOG(4, QStringLiteral("pCurWall is null"));
}

void WallOperateForm::OnSplitJoint()
{
    WallVideoWall* cur = m_pWallArea->GetCurWall();
    if (!cur)
        return;
    // Split and sort also need the wall's scene.
    if (!cur->m_pScene) {
        QV_LOG(4, QStringLiteral("pScene is null"));
        return;
    }
    const CVideoWallScene scene = cur->m_pScene->GetCurScene();
    // The dialog gets a copy of the current scene; after it is accepted, the scene reloads and the
    // control panel and selection follow.
    WallSplitDlg dlg(scene, 1, this);
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return;
    cur->m_pScene->ReloadCurScene();
    m_pCtrlPanel->SetWallInfo(cur->m_pScene);
    RefreshSelection();
}

void WallOperateForm::OnSortByPos()
{
    WallVideoWall* cur = m_pWallArea->GetCurWall();
    if (!cur)
        return;
    if (!cur->m_pScene) {
        QV_LOG(4, QStringLiteral("pScene is null"));
        return;
    }
    cur->m_pScene->SortByPos();
}

void WallOperateForm::OnSwitchscene(COMMON_ID lSceneId)
{
    WallVideoWall* cur = m_pWallArea->GetCurWall();
    if (!cur) {
        QV_LOG(4, QStringLiteral("pWall is null"));
        return;
    }
    // The switch runs as a task, and its result comes back to OnTaskResult.
    StartTask(new SwitchSceneThread(cur, lSceneId));
}

void WallOperateForm::OnTaskResult(int result, TaskThread*)
{
    // A non-zero result shows its error text, while zero reloads the scene.
    if (result != 0) {
        showFailureOperateform(result);
        return;
    }
    ReloadCurScene();
}

void WallOperateForm::ReloadCurScene()
{
    // Shared by the scene task result and the stop timer: reloads the scene, then updates the
    // control panel and selection.
    WallVideoWall* cur = m_pWallArea->GetCurWall();
    if (!cur) {
        QV_LOG(4, QStringLiteral("pWall is null"));
        return;
    }
    if (!cur->m_pScene) {
        QV_LOG(4, QStringLiteral("pScene is null"));
        return;
    }
    cur->m_pScene->ReloadCurScene();
    m_pCtrlPanel->SetWallInfo(cur->m_pScene);
    RefreshSelection();
}

// ---- group patrol -------------------------------------------------------------------------

void WallOperateForm::OnPatrolToWall()
{
    qint64 patrolId = 0;
    // Starting needs a selected patrol, a current wall with a scene, at least one open window, and
    // a successful SetGroupPatrolStatus(true).
    if (!m_pPatrol->GetCurrentPatrolId(patrolId, true))
        return;
    WallVideoWall* cur = m_pWallArea->GetCurWall();
    if (!cur)
        return;
    WallScene* scene = cur->m_pScene;
    if (!scene) {
        QV_LOG(4, QStringLiteral("pScene is null"));
        return;
    }
    if (scene->IsSceneWndListEmpty()) {
        PopInfo::Fail(tr("Please open window(s) first."));
        return;
    }
    if (!scene->SetGroupPatrolStatus(true))
        return;
    // The overlay shows as paused with pause disabled while the patrol starts; if PatrolToWall
    // fails, it stays that way until ApplyPatrolStatus runs.
    SetPatrolMode(true);
    m_pPatrolProgress->SetPaused(true);
    m_pPatrolProgress->SetPauseDisabled(true);
    if (scene->PatrolToWall(patrolId)) {
        m_pPatrolProgress->SetPaused(false);
        m_pPatrolProgress->SetPauseDisabled(false);
    }
}

void WallOperateForm::OnPausePatrol(bool bPause)
{
    WallVideoWall* cur = m_pWallArea->GetCurWall();
    if (!cur) {
        QV_LOG(4, QStringLiteral("pCurWall is null"));
        return;
    }
    if (!cur->m_pScene) {
        QV_LOG(4, QStringLiteral("pScene is null"));
        return;
    }
    // Passes the pause or resume on to the scene.
    cur->m_pScene->PauseWallPatrol(bPause);
}

void WallOperateForm::OnStopPatrol()
{
    WallVideoWall* cur = m_pWallArea->GetCurWall();
    if (!cur) {
        QV_LOG(4, QStringLiteral("pCurWall is null"));
        return;
    }
    WallScene* scene = cur->m_pScene;
    if (!scene) {
        QV_LOG(4, QStringLiteral("pScene is null"));
        return;
    }
    // Both calls must succeed in this order; if StopWallPatrol fails, the group status stays set
    // and the page stays in patrol mode.
    if (!scene->StopWallPatrol() || !scene->SetGroupPatrolStatus(false))
        return;
    QWidget* top = window();
    // The wait cover spans the whole top-level window.
    m_pStopWait->SetParentWidget(top);
    m_pStopWait->setGeometry(0, 0, top->width(), top->height());
    m_pStopWait->show();
    m_pStopWait->raise();
    m_bStopWaiting = true;
    SetPatrolMode(false);
    // After 5000 ms, OnRefreshScreen reloads the scene unless a patrol status has already closed
    // the cover.
    QTimer::singleShot(kStopWaitMs, this, &WallOperateForm::OnRefreshScreen);
}

void WallOperateForm::OnRefreshScreen()
{
    if (!m_bStopWaiting)
        return;
    m_pStopWait->hide();
    m_bStopWaiting = false;
    ReloadCurScene();
}
