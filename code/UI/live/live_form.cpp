/*
 * Builds the live video page. A splitter holds a left column of two sections (channel tree,
 * favourites and history above; views and sequences below) and a right side with the video grid, a
 * strip used in full screen and the play control bar. The constructor wires the panels' signals to
 * the grid and to this form's slots, then attaches to the service's live-recording events. Update
 * copies each event and queues it to OnReportEvent, which shows a popup and frees the copy.
 * RefreshPage fits the sections to the logged-in user's permissions and restores the screen's last
 * layout and view, while ClosePage clears them. OnFullScreen switches between the embedded page
 * and a frameless full-screen window with a floating bar, and m_curView tracks the view that Save
 * As loads and updates.
 */
#include "live_form.h"
#include "CCommonUtil.h"
#include "common_log.h"
#include "live_history_panel.h"
#include "live_play_ctrl.h"
#include "live_video_chn_panel.h"
#include "live_video_manager.h"
#include "panelctrl_btn.h"
#include "panelctrl_btngroup.h"
#include "panelctrl_btngrouppanel.h"
#include "pop_info.h"
#include "tree_channel_collect_dialog.h"
#include "tree_collect_panel.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "video_play.h"
#include "video_seq_display.h"
#include "video_playctrl_layout.h"
#include "view_panel.h"
#include "view_patrol_panel.h"
#include "view_save_dlg.h"
#include <QApplication>
#include <QDesktopWidget>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Event type numbers compared in Update and OnReportEvent.
constexpr int kEventLocalRecord = 67;
constexpr int kEventCentralRecordStop = 68;
// Ids passed to SessionQueryUserPermission in RefreshPage.
constexpr int kPermManageViews = 9;
constexpr int kPermViews = 10;
constexpr int kPermManagePatrols = 11;
constexpr int kPermPatrols = 12;
// Wait between preparing full screen in OnFullScreen and calling showFullScreen in
// OnFullScreenTimeout.
constexpr int kFullScreenDelayMs = 100;

const char* const kPanelBackground = "PanelBackgroud";
// Style sheets for the two section bars' point buttons, set in the constructor.
const char* const kPoint1Style = "background: url(:/pic/button/pull_down.png)center no-repeat;";
const char* const kPoint2Style = "background: url(:/pic/button/pull_up.png)center no-repeat;";

// A live-recording event as handed to the GUI thread: what the record's pointers pointed at
// is copied at delivery, since the service keeps it only while Update runs.
struct RecordNotice
{
    std::string path;
    int kind = 0;
};

} // namespace

// Pointers to the widgets BuildForm creates. Each widget belongs to its Qt parent, so deleting
// this struct in the destructor frees none of them.
struct LiveFormUi
{
    QHBoxLayout* horizontalLayout = nullptr;
    QSplitter* splitter = nullptr;
    QWidget* oLeftPanel = nullptr;
    QFrame* oLeftframe = nullptr;
    QFrame* up_frame = nullptr;
    PanelCtrlBtnGroup* channel_collect_history = nullptr;
    PanelCtrlBtn* btnGroup = nullptr;
    PanelCtrlBtn* btnCollect = nullptr;
    PanelCtrlBtn* btnHistory = nullptr;
    PanelCtrlBtn* point1 = nullptr;
    QStackedWidget* up_stackedWidget = nullptr;
    HistoryPanel* oHistory = nullptr;
    CollectPanel* oCollect = nullptr;
    LiveVideoChnPanel* oGroup = nullptr;
    QFrame* bottom_frame = nullptr;
    PanelCtrlBtnGroup* view_patrol = nullptr;
    PanelCtrlBtn* btnView = nullptr;
    PanelCtrlBtn* btnPatrol = nullptr;
    PanelCtrlBtn* point2 = nullptr;
    QStackedWidget* bottom_stackedWidget = nullptr;
    ViewPanel* oView = nullptr;
    PatrolPanel* oPatrol = nullptr;
    QWidget* oRightPanel = nullptr;
    QFrame* frame = nullptr;
    LiveVideoManager* oVideoPlay = nullptr;
    QFrame* blankFrame = nullptr;
    LivePlayCtrl* oPlayCtrl = nullptr;
};

LiveForm::LiveForm(int screen, QWidget* parent) : PageForm(parent)
{
    // Registering the pointer type lets CEventBean* travel through the queued report_event
    // connection made in step 7.
    qRegisterMetaType<CEventBean*>("CEventBean*");
    // 2. the form, the screen and the tree's place among the live channel trees
    ui = new LiveFormUi;
    BuildForm();
    m_screen = screen;
    LiveVideoChnPanel::RegisterLiveTree(ui->oGroup);

    // 3. background names; favourites without check boxes
    for (QWidget* w : {static_cast<QWidget*>(ui->oLeftframe), static_cast<QWidget*>(ui->oRightPanel),
                       static_cast<QWidget*>(ui->up_frame), static_cast<QWidget*>(ui->bottom_frame),
                       static_cast<QWidget*>(ui->frame)})
        w->setObjectName(QString::fromLatin1(kPanelBackground));
    ui->oCollect->SetCheckable(false);

    // 4. section buttons bound to their panels and stacks
    auto bind = [](PanelCtrlBtn* b, QWidget* panel, QStackedWidget* stack) {
        b->panel = panel;
        b->parentPanel = stack;
        b->setCheckable(true);
    };
    bind(ui->btnGroup, ui->oGroup, ui->up_stackedWidget);
    bind(ui->point1, ui->oGroup, ui->up_stackedWidget);
    bind(ui->btnCollect, ui->oCollect, ui->up_stackedWidget);
    bind(ui->btnHistory, ui->oHistory, ui->up_stackedWidget);
    bind(ui->btnView, ui->oView, ui->bottom_stackedWidget);
    bind(ui->point2, ui->oView, ui->bottom_stackedWidget);
    bind(ui->btnPatrol, ui->oPatrol, ui->bottom_stackedWidget);
    // Renamed after BuildForm's connectSlotsByName has run, so on_btnGroup_clicked stays connected
    // under the old name.
    ui->btnGroup->setObjectName(QStringLiteral("btnChannel"));
    ui->btnGroup->setToolTip(tr("Video Channel"));
    ui->btnCollect->setToolTip(tr("Favorites"));
    ui->btnHistory->setToolTip(tr("History"));
    ui->btnView->setToolTip(tr("View"));
    ui->btnPatrol->setObjectName(QStringLiteral("btnPatrol1"));
    ui->btnPatrol->setToolTip(tr("Sequence Resource"));

    // 5. section bars
    ui->channel_collect_history->setObjectName(QStringLiteral("PanelCtrl"));
    // The bar lists its section buttons and keeps the point button apart; InitPointButton runs
    // only after pointButton is set.
    ui->channel_collect_history->AddCtrlButton(ui->btnGroup);
    ui->channel_collect_history->AddCtrlButton(ui->btnCollect);
    ui->channel_collect_history->AddCtrlButton(ui->btnHistory);
    ui->channel_collect_history->pointButton = ui->point1;
    ui->channel_collect_history->InitPointButton();
    ui->view_patrol->setObjectName(QStringLiteral("PanelCtrl"));
    ui->view_patrol->AddCtrlButton(ui->btnView);
    ui->view_patrol->AddCtrlButton(ui->btnPatrol);
    ui->view_patrol->pointButton = ui->point2;
    ui->view_patrol->InitPointButton();

    // 6. one section open at a time
    m_sections = new PanelCtrlBtnGroupPanel(this);
    m_sections->hide();
    m_sections->AddGroup(ui->channel_collect_history);
    m_sections->AddGroup(ui->view_patrol);

    // 7. favourites, history and the tree's favourite and refresh requests
    connect(this, &LiveForm::report_event, this, &LiveForm::OnReportEvent, Qt::QueuedConnection);
    connect(ui->oCollect, &CollectPanel::connect_live, ui->oGroup, &LiveVideoChnPanel::onTreeItemDoubleClicked);
    connect(ui->oGroup, &LiveVideoChnPanel::del_collect_chn, ui->oCollect, &CollectPanel::OnDeleteOneChn);
    connect(ui->oGroup, &LiveVideoChnPanel::open_collect_dialog, this, &LiveForm::OnOpenCollectDialog);
    connect(ui->oGroup, &LiveVideoChnPanel::refresh_device_chn, this, &LiveForm::OnRefreshDeviceChn);
    connect(ui->oHistory, &HistoryPanel::play_live, ui->oVideoPlay, &LiveVideoManager::OnPlayHistory);
    connect(this, &LiveForm::recover_history, ui->oHistory, &HistoryPanel::AddHistoryItems);

    // 8. the channel tree shown, the view and sequence section closed
    ui->bottom_stackedWidget->hide();
    ui->up_stackedWidget->setCurrentWidget(ui->oGroup);
    ui->point1->setStyleSheet(QString::fromLatin1(kPoint1Style));
    ui->point2->setStyleSheet(QString::fromLatin1(kPoint2Style));
    ui->btnGroup->setChecked(true);

    // 9. favourites for live use, draggable
    ui->oCollect->SetUseType(1);
    ui->oCollect->InitTree(true, false, false);

    // 10. favourites follow the login; history is filled but not offered
    ui->btnCollect->hide();
    ui->btnHistory->hide();

    // 11.
    m_bFullScreen = false;
    m_curView = -1;
    // The grid side gets all the width the splitter gains, and the left column keeps its size.
    ui->splitter->setStretchFactor(0, 0);
    ui->splitter->setStretchFactor(1, 1);
    ui->blankFrame->hide();
    // eventFilter watches the bar and the blank strip to show and hide the bar in full screen, and
    // the two stacks to adjust the section stretch.
    ui->oPlayCtrl->installEventFilter(this);
    ui->blankFrame->installEventFilter(this);
    ui->up_stackedWidget->installEventFilter(this);
    ui->bottom_stackedWidget->installEventFilter(this);
    // Starting stretch for a hidden bottom stack: the top section takes the free height.
    static_cast<QBoxLayout*>(ui->oLeftframe->layout())->setStretchFactor(ui->up_frame, 1);

    // 12. a live grid on the page's screen, panes made on demand
    ui->oVideoPlay->InitScreen(m_screen, true, 0);

    // 13. grid, lists and bar
    LiveVideoManager* grid = ui->oVideoPlay;
    connect(ui->oGroup, &LiveVideoChnPanel::play_stream, grid, &LiveVideoManager::OnPlayStream);
    connect(ui->oGroup, &LiveVideoChnPanel::play_group, grid, &LiveVideoManager::OnPlayGroup);
    connect(ui->oView, &ViewPanel::play_view, this, &LiveForm::OnPlayView);
    connect(ui->oView, &ViewPanel::seq_display_custom_views, grid, &LiveVideoManager::OnPlayCustomViewSeq);
    connect(ui->oView, &ViewPanel::seq_display_default_view, grid, &LiveVideoManager::OnPlayDefaultViewSeq);
    connect(ui->oView, &ViewPanel::delete_view, this, &LiveForm::OnDeleteView);
    connect(grid, &LiveVideoManager::setCurPlayView, ui->oView, &ViewPanel::setCurView);
    connect(ui->oPatrol, &PatrolPanel::play_Patrol, grid, &LiveVideoManager::OnPlayPatrol);
    connect(ui->oPlayCtrl, &LivePlayCtrl::layout_chosen, grid, &LiveVideoManager::SetPaneLayout);
    connect(grid, &LiveVideoManager::record_history, ui->oHistory, &HistoryPanel::AddHistoryItems);
    // The bar's buttons come from the play control's form. Stop, snapshot-all and layout go
    // straight to the grid, while the sequence buttons come here to choose between a grid sequence
    // and the selected pane's sequence.
    connect(ui->oPlayCtrl->Form()->btnFull, &QPushButton::clicked, this, &LiveForm::OnFullScreen);
    connect(ui->oPlayCtrl->Form()->btnStop, &QPushButton::clicked, grid, &LiveVideoManager::OnCloseAllInThread);
    connect(ui->oPlayCtrl->Form()->btnSnapAll, &QPushButton::clicked, grid, &LiveVideoManager::OnClickSnapAll);
    connect(ui->oPlayCtrl->Form()->btnNext, &QPushButton::clicked, this, &LiveForm::OnNext);
    connect(ui->oPlayCtrl->Form()->btnPause, &QPushButton::clicked, this, &LiveForm::OnPause);
    connect(ui->oPlayCtrl->Form()->btnPrev, &QPushButton::clicked, this, &LiveForm::OnPrev);
    connect(ui->oPlayCtrl->Form()->btnResume, &QPushButton::clicked, this, &LiveForm::OnResume);
    connect(ui->oPlayCtrl->Form()->btnSaveAs, &QPushButton::clicked, this, &LiveForm::onSaveAsView);
    connect(grid, &LiveVideoManager::sel_chn, ui->oGroup, &LiveVideoChnPanel::OnSetSelectChn);
    connect(grid, &LiveVideoManager::sel_patrol, ui->oPatrol, &PatrolPanel::OnSetSelectPatrol);
    // Every pane selection refreshes the sequence buttons through updatePlayCtrl.
    connect(grid, &LiveVideoManager::sel_pane_refresh, this, &LiveForm::updatePlayCtrl);
    connect(grid, &LiveVideoManager::sig_full_screen, this, &LiveForm::OnFullScreen);

    // 14.
    grid->SetSelPane(0);
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_LIVE_RECORD);
}

LiveForm::~LiveForm()
{
    // Undoes the constructor's two registrations; ui is freed last because both calls read it.
    LiveVideoChnPanel::UnregisterLiveTree(ui->oGroup);
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_LIVE_RECORD);
    delete ui;
}

void LiveForm::BuildForm()
{
    setObjectName(QStringLiteral("LiveForm"));
    resize(321, 512);
    setWindowTitle(QString());
    ui->horizontalLayout = new QHBoxLayout(this);
    ui->horizontalLayout->setSpacing(0);
    ui->horizontalLayout->setContentsMargins(0, 0, 0, 0);
    ui->splitter = new QSplitter(Qt::Horizontal, this);
    ui->splitter->setObjectName(QStringLiteral("splitter"));
    ui->splitter->setFrameShape(QFrame::StyledPanel);
    ui->splitter->setLineWidth(0);
    ui->splitter->setHandleWidth(3);
    // Neither side of the splitter can be dragged down to zero width.
    ui->splitter->setChildrenCollapsible(false);
    ui->horizontalLayout->addWidget(ui->splitter);

    // Left: two sections, one above the other.
    ui->oLeftPanel = new QWidget(ui->splitter);
    ui->oLeftPanel->setObjectName(QStringLiteral("oLeftPanel"));
    auto* leftLayout = new QVBoxLayout(ui->oLeftPanel);
    leftLayout->setSpacing(0);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    ui->oLeftframe = new QFrame(ui->oLeftPanel);
    ui->oLeftframe->setObjectName(QStringLiteral("oLeftframe"));
    leftLayout->addWidget(ui->oLeftframe);
    auto* sections = new QVBoxLayout(ui->oLeftframe);
    sections->setSpacing(0);
    sections->setContentsMargins(0, 0, 0, 0);

    // Section buttons start with empty text; the constructor gives them tooltips.
    auto makeButton = [](QWidget* parent, const char* name) {
        auto* b = new PanelCtrlBtn(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString());
        return b;
    };
    // Builds a section bar: the buttons reparented into it from left to right, then a spacer that
    // pushes the point button, at most 24 px wide, to the right edge.
    auto makeBar = [&](QWidget* parent, const char* name, QList<PanelCtrlBtn*> buttons, PanelCtrlBtn* point) {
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
        row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        point->setParent(bar);
        point->setMaximumWidth(24);
        row->addWidget(point);
        return bar;
    };

    ui->up_frame = new QFrame(ui->oLeftframe);
    ui->up_frame->setObjectName(QStringLiteral("up_frame"));
    auto* up = new QVBoxLayout(ui->up_frame);
    up->setSpacing(0);
    up->setContentsMargins(0, 0, 0, 0);
    ui->btnGroup = makeButton(ui->up_frame, "btnGroup");
    ui->btnCollect = makeButton(ui->up_frame, "btnCollect");
    ui->btnHistory = makeButton(ui->up_frame, "btnHistory");
    ui->point1 = makeButton(ui->up_frame, "point1");
    ui->channel_collect_history =
        makeBar(ui->up_frame, "channel_collect_history", {ui->btnGroup, ui->btnCollect, ui->btnHistory}, ui->point1);
    ui->up_stackedWidget = new QStackedWidget(ui->up_frame);
    ui->up_stackedWidget->setObjectName(QStringLiteral("up_stackedWidget"));
    ui->oHistory = new HistoryPanel(ui->up_stackedWidget);
    ui->oHistory->setObjectName(QStringLiteral("oHistory"));
    ui->oCollect = new CollectPanel(ui->up_stackedWidget);
    ui->oCollect->setObjectName(QStringLiteral("oCollect"));
    ui->oGroup = new LiveVideoChnPanel(ui->up_stackedWidget);
    ui->oGroup->setObjectName(QStringLiteral("oGroup"));
    ui->up_stackedWidget->addWidget(ui->oHistory);
    ui->up_stackedWidget->addWidget(ui->oCollect);
    ui->up_stackedWidget->addWidget(ui->oGroup);
    // Index 2 is oGroup, the third widget added, so the channel tree shows first.
    ui->up_stackedWidget->setCurrentIndex(2);
    up->addWidget(ui->channel_collect_history);
    up->addWidget(ui->up_stackedWidget, 1);
    // No fixed stretch: the open section's stack (expanding) makes its frame take the free
    // height, and a closed section keeps only its bar.
    ui->up_stackedWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    sections->addWidget(ui->up_frame);

    ui->bottom_frame = new QFrame(ui->oLeftframe);
    ui->bottom_frame->setObjectName(QStringLiteral("bottom_frame"));
    auto* bottom = new QVBoxLayout(ui->bottom_frame);
    bottom->setSpacing(0);
    bottom->setContentsMargins(0, 0, 0, 0);
    ui->btnView = makeButton(ui->bottom_frame, "btnView");
    ui->btnPatrol = makeButton(ui->bottom_frame, "btnPatrol");
    ui->point2 = makeButton(ui->bottom_frame, "point2");
    ui->view_patrol = makeBar(ui->bottom_frame, "view_patrol", {ui->btnView, ui->btnPatrol}, ui->point2);
    ui->view_patrol->setAutoFillBackground(false);
    ui->bottom_stackedWidget = new QStackedWidget(ui->bottom_frame);
    ui->bottom_stackedWidget->setObjectName(QStringLiteral("bottom_stackedWidget"));
    ui->oView = new ViewPanel(ui->bottom_stackedWidget);
    ui->oView->setObjectName(QStringLiteral("oView"));
    ui->oPatrol = new PatrolPanel(ui->bottom_stackedWidget);
    ui->oPatrol->setObjectName(QStringLiteral("oPatrol"));
    ui->bottom_stackedWidget->addWidget(ui->oView);
    ui->bottom_stackedWidget->addWidget(ui->oPatrol);
    // Index 0 is oView.
    ui->bottom_stackedWidget->setCurrentIndex(0);
    bottom->addWidget(ui->view_patrol);
    ui->bottom_stackedWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    bottom->addWidget(ui->bottom_stackedWidget, 1);
    sections->addWidget(ui->bottom_frame);

    // Right: the grid over a strip that is shown only in full screen, then the bar.
    ui->oRightPanel = new QWidget(ui->splitter);
    ui->oRightPanel->setObjectName(QStringLiteral("oRightPanel"));
    auto* right = new QVBoxLayout(ui->oRightPanel);
    right->setSpacing(0);
    right->setContentsMargins(0, 0, 0, 0);
    ui->frame = new QFrame(ui->oRightPanel);
    ui->frame->setObjectName(QStringLiteral("frame"));
    auto* frameLayout = new QVBoxLayout(ui->frame);
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(1, 1, 1, 0);
    ui->oVideoPlay = new LiveVideoManager(ui->frame);
    ui->oVideoPlay->setObjectName(QStringLiteral("oVideoPlay"));
    // A 5 px strip under the grid that is hidden outside full screen; in full screen, the pointer
    // entering it brings back the hidden bar.
    ui->blankFrame = new QFrame(ui->frame);
    ui->blankFrame->setObjectName(QStringLiteral("blankFrame"));
    ui->blankFrame->setFixedHeight(5);
    frameLayout->addWidget(ui->oVideoPlay, 1);
    frameLayout->addWidget(ui->blankFrame);
    ui->oPlayCtrl = new LivePlayCtrl(ui->oRightPanel);
    ui->oPlayCtrl->setObjectName(QStringLiteral("oPlayCtrl"));
    right->addWidget(ui->frame, 1);
    right->addWidget(ui->oPlayCtrl);

    ui->splitter->addWidget(ui->oLeftPanel);
    ui->splitter->addWidget(ui->oRightPanel);
    // Connects on_<name>_<signal> slots, such as on_btnGroup_clicked and on_btnView_clicked, to
    // the children carrying those object names at this moment.
    QMetaObject::connectSlotsByName(this);
}

void LiveForm::ConnectLoginSignals(QObject* loginDlg)
{
    // A null dialog is ignored. The string-based connections are matched at run time, so a dialog
    // lacking these signatures connects nothing and Qt warns.
    if (!loginDlg)
        return;
    connect(loginDlg, SIGNAL(hide_collect(bool)), this, SLOT(OnHideShowCollectPanel(bool)));
    connect(loginDlg, SIGNAL(hide_chn_col_btn(bool)), ui->oGroup, SLOT(OnShowColFlag(bool)));
}

void LiveForm::RefreshPage()
{
    ui->oGroup->ClearFilterAndRefresh();

    CServiceManager* svc = CServiceManager::GetInstance();
    // Each permission counts as granted when nonzero. The view and patrol permissions decide
    // whether those buttons are in the bar; the manage permissions decide whether the panels' tool
    // bars show.
    const bool manageViews = svc->SessionQueryUserPermission(kPermManageViews) != 0;
    const bool views = svc->SessionQueryUserPermission(kPermViews) != 0;
    const bool managePatrols = svc->SessionQueryUserPermission(kPermManagePatrols) != 0;
    const bool patrols = svc->SessionQueryUserPermission(kPermPatrols) != 0;
    if (views)
        ui->view_patrol->AddCtrlButton(ui->btnView);
    else
        ui->view_patrol->RemoveCtrlButton(ui->btnView);
    ui->oView->SetToolBarVisible(manageViews);
    if (patrols)
        ui->view_patrol->AddCtrlButton(ui->btnPatrol);
    else
        ui->view_patrol->RemoveCtrlButton(ui->btnPatrol);
    ui->oPatrol->SetToolBarVisible(managePatrols);
    // Built before the login: what the panels list depends on who logged in.
    ui->oView->LoadViews();
    ui->oPatrol->ResetModel();

    // An open page gets back the screen's last layout and view.
    if (IsOpen())
        RestoreScreenState();
}

void LiveForm::RestoreScreenState()
{
    // Starting values of four panes and view 0, kept wherever GetLastScreenState does not
    // overwrite them.
    tagVideoLayout layout = VIDEO_LAYOUT_4;
    long long viewId = 0;
    CServiceManager::GetInstance()->GetLastScreenState(m_screen, layout, viewId);
    // The layout is applied even when the view lookup fails; the view is made current only when
    // ViewGetElement returns 0.
    ui->oVideoPlay->SetPaneLayout(layout);
    CViewBean view;
    if (CServiceManager::GetInstance()->ViewGetElement(viewId, view) == 0) {
        ui->oView->setCurView(view);
        m_curView = view.id;
    }
}

void LiveForm::ClosePage()
{
    ui->oVideoPlay->ClearScreen();
    ui->oView->ClearFilter();
    ui->oGroup->ClearFilterAndRefresh();
    // With no current view, Save As starts from the grid's state alone.
    m_curView = -1;
}

void LiveForm::GetCurrentView(CViewBean& view)
{
    ui->oVideoPlay->GetCurView(view);
}

bool LiveForm::HasPendingPlay() const
{
    return ui->oVideoPlay->HasPendingPlay();
}

bool LiveForm::PlayPendingView()
{
    // Returns false when nothing waits; otherwise the grid builds its panes through EnsurePanes
    // and true is returned.
    if (!ui->oVideoPlay->HasPendingPlay())
        return false;
    ui->oVideoPlay->EnsurePanes();
    return true;
}

void LiveForm::OnPlayView(CViewBean& oView)
{
    // Set before playing, so Save As and OnDeleteView refer to this view.
    m_curView = oView.id;
    ui->oVideoPlay->OnPlayView(oView);
}

void LiveForm::Update(CEventBean* event)
{
    if (!event)
        return;
    // Only the page of screen 0 tells the live-recording events, so each is told once.
    if ((event->type == kEventLocalRecord || event->type == kEventCentralRecordStop) && m_screen != 0)
        return;
    // The copy is what gets queued. For a local recording, its B becomes a RecordNotice holding
    // the path and kind read now, and C is cleared; the deleter given to Hold frees that notice
    // with the copy.
    auto* copy = new CEventBean(*event);
    if (event->type == kEventLocalRecord) {
        auto* notice = new RecordNotice;
        if (const auto* path = reinterpret_cast<const std::string*>(event->B))
            notice->path = *path;
        if (const auto* kind = reinterpret_cast<const int*>(event->C))
            notice->kind = *kind;
        copy->B = reinterpret_cast<long long>(notice);
        copy->C = 0;
    }
    // m_parcels keeps the copy with its deleter until OnReportEvent takes it back.
    emit report_event(m_parcels.Hold(copy, [](CEventBean* e) {
        if (e->type == kEventLocalRecord)
            delete reinterpret_cast<RecordNotice*>(e->B);
        delete e;
    }));
}

void LiveForm::OnReportEvent(CEventBean* pEvent)
{
    // Taken back from m_parcels first; from here this slot owns the copy and frees it, and any
    // notice, at the end.
    m_parcels.Take(pEvent);
    if (!pEvent)
        return;
    if (pEvent->type == kEventCentralRecordStop) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Central recording stopped."), QByteArray(), -1, QByteArray()));
    } else if (pEvent->type == kEventLocalRecord) {
        auto* notice = reinterpret_cast<RecordNotice*>(pEvent->B);
        const QString path = QString::fromStdString(notice->path);
        // Folder and file name are split from the stored path; the popup carries the folder and
        // the full path as UTF-8.
        const QString dir = CCommonUtil::GetFilePath(path);
        const QString file = CCommonUtil::GetFileName(path);
        std::string realDir = dir.toStdString();
        std::string realName = file.toStdString();
        CCommonUtil::GetRecordFileRealName(realDir, realName, notice->kind);
        QString text = tr("Recording succeeded (%1).").arg(file);
        // Each '$' in the text gets a space before it; "a$b" becomes "a $b".
        text.replace(QLatin1Char('$'), QStringLiteral(" $"));
        PopInfo::GetInstance()->ShowMsg(PopMsg(2, text, dir.toUtf8(), -1, path.toUtf8()));
        delete notice;
    }
    delete pEvent;
}

void LiveForm::OnFullScreen()
{
    QWidget* bar = ui->oPlayCtrl;
    if (!m_bFullScreen) {
        // Uses the screen holding the top-level window, or else the primary screen; a null screen
        // leaves the area empty.
        QScreen* screen = window()->windowHandle() ? window()->windowHandle()->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->geometry() : QRect();
        ui->blankFrame->show();
        ui->oLeftPanel->hide();
        bar->hide();
        // The bar's flags are saved for leaving full screen; the new flags make it a frameless,
        // top-most tool window of its own.
        m_ctrlFlags = bar->windowFlags();
        bar->setWindowFlags(Qt::Tool | Qt::CoverWindow | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        const int h = bar->height();
        // Sits on the screen's last rows: on a 1080-high screen, bottom() is 1079, so a 40 px bar
        // goes at y 1040 and ends at 1079. setWindowFlags hides the bar, so it stays hidden until
        // the pointer enters the blank strip.
        bar->setGeometry(area.left(), area.bottom() - h + 1, area.width(), h);
        // The page becomes a frameless top-level window and goes full screen in
        // OnFullScreenTimeout after kFullScreenDelayMs.
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        QTimer::singleShot(kFullScreenDelayMs, this, &LiveForm::OnFullScreenTimeout);
    } else {
        // Back to a sub-window; the owner learns of the change through sig_full_screen with false.
        setWindowFlags(Qt::SubWindow);
        showNormal();
        emit sig_full_screen(GetPageId(), false);
        ui->blankFrame->hide();
        ui->oLeftPanel->show();
        // Saved flags are restored, then shown, since setWindowFlags has hidden the bar.
        bar->setWindowFlags(m_ctrlFlags);
        bar->show();
    }
    // Flips at once, even on entry before the timer fires; OnFullScreenTimeout sets it true again.
    // Both the bar and the grid get the new state.
    m_bFullScreen = !m_bFullScreen;
    ui->oPlayCtrl->SetFullScreen(m_bFullScreen);
    ui->oVideoPlay->SetFullScreen(m_bFullScreen);
}

void LiveForm::OnFullScreenTimeout()
{
    showFullScreen();
    // The page is now its own window, so the parent's window names the screen it sat on.
    QWidget* anchor = parentWidget() ? parentWidget() : this;
    QScreen* screen = anchor->window()->windowHandle() ? anchor->window()->windowHandle()->screen()
                                                        : QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->geometry());
    emit sig_full_screen(GetPageId(), true);
    m_bFullScreen = true;
}

bool LiveForm::eventFilter(QObject* obj, QEvent* event)
{
    if (m_bFullScreen) {
        // In full screen, the floating bar hides when it loses activation or the pointer leaves
        // it, unless its layout chooser is open, and shows again when the pointer enters the blank
        // strip.
        if (obj == ui->oPlayCtrl &&
            (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Leave)) {
            if (!ui->oPlayCtrl->IsLayoutChooserOpen())
                ui->oPlayCtrl->hide();
        } else if (obj == ui->blankFrame && event->type() == QEvent::Enter) {
            ui->oPlayCtrl->show();
        }
    }
    // The open section takes the column's free height; a closed one keeps only its bar.
    if ((obj == ui->up_stackedWidget || obj == ui->bottom_stackedWidget)
        && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        // A shown stack gives its section stretch 1 and a hidden one 0; with both open, the two
        // frames share the height.
        if (auto* sections = qobject_cast<QBoxLayout*>(ui->oLeftframe->layout())) {
            sections->setStretchFactor(ui->up_frame, ui->up_stackedWidget->isHidden() ? 0 : 1);
            sections->setStretchFactor(ui->bottom_frame, ui->bottom_stackedWidget->isHidden() ? 0 : 1);
        }
    }
    // No event is consumed here; all of them pass on to the base filter.
    return PageForm::eventFilter(obj, event);
}

void LiveForm::keyReleaseEvent(QKeyEvent* event)
{
    // Escape only leaves full screen and never enters it.
    if (m_bFullScreen && event->key() == Qt::Key_Escape)
        OnFullScreen();
    PageForm::keyReleaseEvent(event);
}

void LiveForm::onSaveAsView()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    CViewBean bean;
    // A stored current view is loaded first, then GetCurView fills the bean from the grid. The
    // dialog gets the id only for a view of kind 1, or -1 otherwise.
    if (m_curView != -1)
        svc->ViewGetElement(m_curView, bean);
    ui->oVideoPlay->GetCurView(bean);
    ViewSaveDlg dialog(this);
    dialog.setWindowTitle(tr("Save View"));
    dialog.SetViewInfo(bean.kind == 1 ? m_curView : -1, QString::fromStdString(bean.name));
    // Cancel leaves the views and m_curView unchanged.
    if (UiSeam::Exec(&dialog) != QDialog::Accepted)
        return;
    QString name;
    int r = 0;
    // A save-as name makes a new kind-1 view with id -1 for ViewAddElement; otherwise the loaded
    // view is modified with the grid's state.
    if (dialog.GetSaveAsName(name)) {
        bean.id = -1;
        bean.name = name.toStdString();
        bean.kind = 1;
        r = svc->ViewAddElement(bean);
    } else {
        r = svc->ViewModifyElement(bean);
    }
    // A nonzero result is an error code shown through TxtErrCode, and m_curView stays as it was.
    if (r != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r), QByteArray(), -1, QByteArray()));
        return;
    }
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("View saved successfully."), QByteArray(), -1, QByteArray()));
    m_curView = bean.id;
}

void LiveForm::OnDeleteView(int id)
{
    // Deleting the current view clears m_curView, so Save As no longer loads it.
    if (id == m_curView)
        m_curView = -1;
}

void LiveForm::OnNext()
{
    LiveVideoManager* grid = ui->oVideoPlay;
    // A sequence running over the whole grid comes first; otherwise the selected pane's sequence
    // steps. Nothing happens when no pane is selected.
    if (grid->IsMultiSeqRunning()) {
        grid->NextMultiSeq();
    } else if (VideoSeqDisplay* seq = SelectedSequence()) {
        seq->Next();
    }
}

void LiveForm::OnPrev()
{
    LiveVideoManager* grid = ui->oVideoPlay;
    // Same choice as OnNext.
    if (grid->IsMultiSeqRunning()) {
        grid->PrevMultiSeq();
    } else if (VideoSeqDisplay* seq = SelectedSequence()) {
        seq->Prev();
    }
}

void LiveForm::OnPause()
{
    LiveVideoManager* grid = ui->oVideoPlay;
    // Same choice as OnNext, toggling pause instead of stepping.
    if (grid->IsMultiSeqRunning()) {
        grid->ToggleMultiSeqPause();
    } else if (VideoSeqDisplay* seq = SelectedSequence()) {
        seq->TogglePause();
    }
}

void LiveForm::OnResume()
{
    // Resume runs the same toggle as Pause.
    OnPause();
}

void LiveForm::updatePlayCtrl()
{
    LiveVideoManager* grid = ui->oVideoPlay;
    // The buttons are enabled when a grid sequence runs or the selected pane plays a patrol with
    // an id above 0, and shown paused when either one is paused.
    bool enabled = grid->IsMultiSeqRunning();
    bool paused = grid->IsMultiSeqPaused();
    if (VideoSeqDisplay* seq = SelectedSequence()) {
        enabled = enabled || seq->PatrolId() > 0;
        paused = paused || seq->m_bPaused;
    }
    ui->oPlayCtrl->UpdateSeqButtons(enabled, paused);
}

VideoSeqDisplay* LiveForm::SelectedSequence() const
{
    // Null when the grid has no selected pane.
    VideoPlay* pane = ui->oVideoPlay->GetSelPane();
    return pane ? pane->GetSeqDisplay() : nullptr;
}

void LiveForm::on_btnGroup_clicked()
{
    // Shows the channel tree if it is hidden; hides it only while the view panel is visible.
    if (!ui->oGroup->isVisible())
        ui->oGroup->show();
    else if (ui->oView->isVisible())
        ui->oGroup->hide();
}

void LiveForm::on_btnView_clicked()
{
    // Mirrors on_btnGroup_clicked: hides the view panel only while the channel tree is visible.
    if (!ui->oView->isVisible())
        ui->oView->show();
    else if (ui->oGroup->isVisible())
        ui->oView->hide();
}

void LiveForm::OnHideShowCollectPanel(bool show)
{
    ui->btnCollect->setVisible(show);
}

void LiveForm::OnOpenCollectDialog(CHN_ID lChnId)
{
    // Opened through UiSeam::Exec; its result is not read.
    ChannelCollectDialog dialog(lChnId, 1, this);
    UiSeam::Exec(&dialog);
}

void LiveForm::OnRefreshDeviceChn(DEV_ID lDevId)
{
    CServiceManager::GetInstance()->DevRefreshElements(lDevId);
}
