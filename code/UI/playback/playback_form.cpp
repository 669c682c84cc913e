/*
 * Runs the playback page: the left side picks the source (device or local), the record type, the
 * channels (group tree, favourites or saved views) and a day or time range, and the right side
 * holds the video grid or picture panel, play controls, the timeline and the file, tag, lock and
 * picture lists. The search button dispatches on m_nPlaybackType to a per-type search that drives
 * the panes' playback managers. Their answers come back as signals wired per pane in ConnectPane,
 * and they update the timeline, the lists and the control bar only for the selected pane and the
 * shown day. Page-wide state (type, source, sync play and pause, speed, current date, current
 * channel, calendar channels) is shared by all handlers. Changing type or source closes every pane
 * and clears results before the new layout is applied.
 */
#include "playback_form.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "custom_calendar.h"
#include "custom_datetimeedit.h"
#include "my_messagbox.h"
#include "panelctrl_btn.h"
#include "panelctrl_btngroup.h"
#include "playback_custom_tag.h"
#include "playback_download_dialogs.h"
#include "playback_fileview.h"
#include "playback_lock_detail.h"
#include "playback_lockfile.h"
#include "playback_picture_view.h"
#include "playback_playctrl.h"
#include "playback_rcd_type_combobox.h"
#include "playback_right_panel.h"
#include "playback_tagview.h"
#include "pop_info.h"
#include "playback_show_picture_widget.h"
#include "playback_timelineform.h"
#include "playback_video_chn_panel.h"
#include "playback_video_manager.h"
#include "tree_channel_collect_dialog.h"
#include "tree_collect_panel.h"
#include "uiseam.h"
#include "video_play.h"
#include "video_play_status_bean.h"
#include "video_playback_mgr.h"
#include "video_playctrl_layout.h"
#include "video_smart_search.h"
#include "view_panel.h"
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFormLayout>
#include <QDateTime>
#include <QFrame>
#include <QKeyEvent>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Most panes the page drives: searches, closes, stops and channel lists are all capped at this
// count.
constexpr int kPaneCount = 16;
constexpr int kTypeNormal = 0;
constexpr int kTypeSmart = 300;
// Event and VCA each stand for a range of combo values (1000 to 1003 and 3000 to 3007) that
// GetPlaybackType folds into one type.
constexpr int kTypeEvent = 1000;
constexpr int kTypeLocalRecord = 2000;
constexpr int kTypeLocalPicture = 2001;
constexpr int kTypeVca = 3000;
// GetPlaybackType never returns this value, so ClosePage can store it and make OnSetPlaybackType
// run a full switch.
constexpr int kTypeReset = 3008;
// Also the only source searched and played by normal, event and VCA searches and by sync play.
constexpr int kSrcDevice = 2;
constexpr int kSrcLocal = 8;
constexpr int kMaxSpan = 604800;   // seven days
const char* const kPanelBackground = "PanelBackgroud";
} // namespace

PlayBackForm::PlayBackForm(int screen, QWidget* parent) : PageForm(parent), m_screen(screen)
{
    // 1. the form
    ui = new PlayBackFormUi;
    BuildForm();

    // 2. sources
    ui->splitter->setChildrenCollapsible(false);
    ui->btnDeviceRecord->setCheckable(true);
    ui->btnLocalRecord->setCheckable(true);
    // An exclusive group, so only one source tab stays checked. A declined source switch re-checks
    // the other tab to undo the click.
    m_pSrcGroup = new QButtonGroup(this);
    m_pSrcGroup->setExclusive(true);
    m_pSrcGroup->addButton(ui->btnDeviceRecord, -1);
    m_pSrcGroup->addButton(ui->btnLocalRecord, -1);
    // Starts on device recordings, which must match m_nSrcType set below.
    ui->btnDeviceRecord->setChecked(true);
    ui->radioBtnRecord->setChecked(true);
    m_bShowRightPanel = true;
    ui->oDivider->setCheckable(true);

    // 3. favourites for playback, with check boxes
    ui->oCollect->SetUseType(6);
    ui->oCollect->SetCheckable(true);
    ui->oCollect->InitTree(false, false, false);

    // 4. the three selection buttons and their pages; own views only
    auto bind = [this](PanelCtrlBtn* b, QWidget* page) {
        b->panel = page;
        b->parentPanel = ui->stackedWidget;
        b->setCheckable(true);
    };
    bind(ui->btnGroup, ui->oGroupPanel);
    bind(ui->btnCollect, ui->oCollect);
    bind(ui->btnView, ui->oView);
    ui->oView->m_bPlaybackMode = 1;
    ui->oView->LoadViews();

    // 5.
    ui->channel_collect->setObjectName(QStringLiteral("PanelCtrl"));
    ui->channel_collect->AddCtrlButton(ui->btnGroup);
    ui->channel_collect->AddCtrlButton(ui->btnCollect);
    ui->channel_collect->AddCtrlButton(ui->btnView);
    ui->channel_collect->InitPointButton();
    ui->btnGroup->setChecked(true);

    // 6. motion-search overlay and the grid on the page's screen
    m_pSmartSearch = new CSmartSearch(nullptr);
    // Panes beyond the shown layout are made when a layout or a search first needs them.
    ui->oVideoPlay->InitScreen(screen, false, 0);

    // 7.
    m_pShowPanelTimer = new QTimer(this);
    // A repeating tick that OnMouseMoveInPane starts in full screen and OnShowPanelTimeout counts
    // to hide the controls.
    m_pShowPanelTimer->setSingleShot(false);
    m_nIdleTicks = 0;
    m_bSyncPlay = false;
    m_bViewSelected = false;
    // Source switches and ClosePage restore this same start speed.
    m_enPlaySpeed = PLAYBACK_SPEED_E(3);
    m_bSyncPaused = true;
    m_lCurChnId = -1;
    // No channel yet: searches and the calendar wait for a checked or chosen channel.
    m_lstCalendarChn.clear();

    // 8.
    ui->splitter->setStretchFactor(0, 0);
    ui->splitter->setStretchFactor(1, 1);
    ui->oGroupPanel->show();
    // The start source and type must agree with the checked tab and the combo value selected just
    // below.
    m_nSrcType = kSrcDevice;
    m_nPlaybackType = kTypeNormal;
    ui->oPlayCtrl->SetPlaybackType(0);

    // 9.
    ui->oRcdType->SelectValue(m_nPlaybackType);
    // activated fires only on a user choice, so SelectValue above does not start a type switch.
    connect(ui->oRcdType, QOverload<int>::of(&QComboBox::activated), this, &PlayBackForm::OnSetPlaybackType);

    // 10.
    UpdateLayout();

    // 11. today in the time range
    const QDate today = QDate::currentDate();
    ui->oStartTime->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    ui->oEndTime->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    for (CustomDateTimeEdit* e : {ui->oStartTime, ui->oEndTime}) {
        e->SetCalendarMode(2);
        e->SetTimeFormat(0);
    }

    // 12.
    InitStyle();
    InitConnect();
    UpdateRightPanel();
    // Pane 0 starts selected, which SelPaneValid and the per-pane refreshes rely on.
    ui->oVideoPlay->SetSelPane(0);
}

PlayBackForm::~PlayBackForm()
{
    // The widgets belong to Qt parents. The overlay has none and is deleted here.
    delete ui;
    delete m_pSmartSearch;
}

void PlayBackForm::BuildForm()
{
    // Builds the whole widget tree and fills every ui pointer, so it must run before any other use
    // of ui.
    setObjectName(QStringLiteral("PlayBackForm"));
    resize(724, 457);
    setWindowTitle(QString());
    auto* verticalLayout_4 = new QVBoxLayout(this);
    verticalLayout_4->setSpacing(0);
    verticalLayout_4->setContentsMargins(0, 0, 0, 0);

    // Source tabs.
    ui->SearchType = new QFrame(this);
    auto* tabs = new QHBoxLayout(ui->SearchType);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    ui->btnDeviceRecord = new QPushButton(tr("Device"), ui->SearchType);
    ui->btnLocalRecord = new QPushButton(tr("Local"), ui->SearchType);
    for (QPushButton* b : {ui->btnDeviceRecord, ui->btnLocalRecord}) {
        b->setCheckable(true);
        b->setMinimumWidth(80);
        b->setFocusPolicy(Qt::NoFocus);
        tabs->addWidget(b);
    }
    tabs->addStretch();
    verticalLayout_4->addWidget(ui->SearchType);

    ui->splitter = new QSplitter(Qt::Horizontal, this);
    ui->splitter->setObjectName(QStringLiteral("splitter"));
    ui->splitter->setHandleWidth(3);
    // Stretch 1 gives the splitter all the height the source tab strip leaves.
    verticalLayout_4->addWidget(ui->splitter, 1);

    // Left side.
    ui->oLeftPanel = new QWidget(ui->splitter);
    ui->oLeftPanel->setObjectName(QStringLiteral("oLeftPanel"));
    auto* left = new QVBoxLayout(ui->oLeftPanel);
    left->setSpacing(0);
    left->setContentsMargins(0, 0, 0, 0);
    ui->frame = new QFrame(ui->oLeftPanel);
    ui->frame->setObjectName(QStringLiteral("frame"));
    left->addWidget(ui->frame);
    auto* v5 = new QVBoxLayout(ui->frame);
    v5->setSpacing(0);
    v5->setContentsMargins(1, 1, 1, 1);

    ui->oFrameRcdType = new QFrame(ui->frame);
    ui->oFrameRcdType->setObjectName(QStringLiteral("oFrameRcdType"));
    auto* v6 = new QVBoxLayout(ui->oFrameRcdType);
    v6->setContentsMargins(7, 10, 7, 10);
    ui->oRcdType = new RcdTypeComboBox(ui->oFrameRcdType);
    ui->oRcdType->setObjectName(QStringLiteral("oRcdType"));
    ui->oRcdType->setMinimumWidth(135);
    v6->addWidget(ui->oRcdType);
    v5->addWidget(ui->oFrameRcdType);

    ui->channel_collect = new PanelCtrlBtnGroup(ui->frame);
    ui->channel_collect->setObjectName(QStringLiteral("channel_collect"));
    ui->channel_collect->setMinimumHeight(30);
    auto* h5 = new QHBoxLayout(ui->channel_collect);
    h5->setSpacing(0);
    h5->setContentsMargins(0, 0, 0, 0);
    // Each button goes into the channel_collect row; a spacer after the three keeps them at the
    // left.
    auto panelButton = [this, h5](const char* name) {
        auto* b = new PanelCtrlBtn(ui->channel_collect);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString());
        h5->addWidget(b);
        return b;
    };
    ui->btnGroup = panelButton("btnGroup");
    ui->btnCollect = panelButton("btnCollect");
    ui->btnView = panelButton("btnView");
    h5->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    v5->addWidget(ui->channel_collect);

    ui->stackedWidget = new QStackedWidget(ui->frame);
    ui->stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    ui->oGroupPanel = new PlaybackVideoChnPanel(ui->stackedWidget);
    ui->oGroupPanel->setObjectName(QStringLiteral("oGroupPanel"));
    ui->oCollect = new CollectPanel(ui->stackedWidget);
    ui->oCollect->setObjectName(QStringLiteral("oCollect"));
    ui->oView = new ViewPanel(ui->stackedWidget);
    ui->oView->setObjectName(QStringLiteral("oView"));
    // Page order is group, favourites, views; pages are compared by widget, not by index.
    ui->stackedWidget->addWidget(ui->oGroupPanel);
    ui->stackedWidget->addWidget(ui->oCollect);
    ui->stackedWidget->addWidget(ui->oView);
    ui->stackedWidget->setCurrentIndex(0);
    v5->addWidget(ui->stackedWidget, 1);

    ui->frame_tagKeyWords = new QFrame(ui->frame);
    ui->frame_tagKeyWords->setObjectName(QStringLiteral("frame_tagKeyWords"));
    auto* h4 = new QHBoxLayout(ui->frame_tagKeyWords);
    ui->label = new QLabel(tr("Enter Keywords"), ui->frame_tagKeyWords);
    ui->lineEdit_keyWords = new QLineEdit(ui->frame_tagKeyWords);
    ui->lineEdit_keyWords->setObjectName(QStringLiteral("lineEdit_keyWords"));
    h4->addWidget(ui->label);
    h4->addWidget(ui->lineEdit_keyWords);
    v5->addWidget(ui->frame_tagKeyWords);

    ui->btnTime = new QPushButton(tr("Search Time"), ui->frame);
    ui->btnTime->setObjectName(QStringLiteral("btnTime"));
    ui->btnTime->setFocusPolicy(Qt::NoFocus);
    v5->addWidget(ui->btnTime);

    ui->oTimePanel = new QFrame(ui->frame);
    ui->oTimePanel->setObjectName(QStringLiteral("oTimePanel"));
    ui->oTimePanel->setMinimumHeight(100);
    // The panel is capped at 300 pixels while the calendar asks for 230 of them.
    ui->oTimePanel->setMaximumHeight(300);
    auto* v = new QVBoxLayout(ui->oTimePanel);
    v->setSpacing(3);
    ui->oCalendar = new CustomCalendar(ui->oTimePanel);
    ui->oCalendar->setObjectName(QStringLiteral("oCalendar"));
    ui->oCalendar->setMinimumHeight(230);
    v->addWidget(ui->oCalendar);
    ui->oTimeRange = new QWidget(ui->oTimePanel);
    ui->oTimeRange->setObjectName(QStringLiteral("oTimeRange"));
    auto* form = new QFormLayout(ui->oTimeRange);
    form->setHorizontalSpacing(6);
    form->setVerticalSpacing(9);
    ui->label_2 = new QLabel(tr("Start Time"), ui->oTimeRange);
    ui->oStartTime = new CustomDateTimeEdit(ui->oTimeRange);
    ui->label_3 = new QLabel(tr("End Time"), ui->oTimeRange);
    ui->oEndTime = new CustomDateTimeEdit(ui->oTimeRange);
    for (CustomDateTimeEdit* e : {ui->oStartTime, ui->oEndTime}) {
        e->setDisplayFormat(QStringLiteral("yyyy/M/d H:mm:ss"));
        e->setCalendarPopup(true);
    }
    // These placeholders are overwritten by the constructor with today.
    ui->oStartTime->setDateTime(QDateTime(QDate(2014, 9, 11), QTime(0, 0, 0)));
    ui->oEndTime->setDateTime(QDateTime(QDate(2014, 9, 11), QTime(23, 59, 59)));
    form->addRow(ui->label_2, ui->oStartTime);
    form->addRow(ui->label_3, ui->oEndTime);
    v->addWidget(ui->oTimeRange);
    ui->oRadioBtnPanel = new QFrame(ui->oTimePanel);
    ui->oRadioBtnPanel->setObjectName(QStringLiteral("oRadioBtnPanel"));
    auto* h7 = new QHBoxLayout(ui->oRadioBtnPanel);
    ui->radioBtnRecord = new QRadioButton(tr("Recording"), ui->oRadioBtnPanel);
    ui->radioBtnRecord->setObjectName(QStringLiteral("radioBtnRecord"));
    ui->radioBtnPicture = new QRadioButton(tr("Picture"), ui->oRadioBtnPanel);
    ui->radioBtnPicture->setObjectName(QStringLiteral("radioBtnPicture"));
    h7->addWidget(ui->radioBtnRecord);
    h7->addWidget(ui->radioBtnPicture);
    v->addWidget(ui->oRadioBtnPanel);
    auto* h = new QHBoxLayout;
    ui->btnQuery = new QPushButton(tr("Search"), ui->oTimePanel);
    ui->btnQuery->setObjectName(QStringLiteral("btnQuery"));
    h->addWidget(ui->btnQuery);
    v->addLayout(h);
    v5->addWidget(ui->oTimePanel);

    // Right side.
    ui->oRightWidtPanel = new QWidget(ui->splitter);
    ui->oRightWidtPanel->setObjectName(QStringLiteral("oRightWidtPanel"));
    auto* v3 = new QVBoxLayout(ui->oRightWidtPanel);
    v3->setSpacing(0);
    v3->setContentsMargins(0, 0, 0, 0);
    auto* h3 = new QHBoxLayout;
    h3->setSpacing(0);
    ui->oPicturePanel = new CShowPictureWidget(ui->oRightWidtPanel);
    ui->oPicturePanel->setObjectName(QStringLiteral("oPicturePanel"));
    ui->oVideoPlay = new PlaybackVideoManager(ui->oRightWidtPanel);
    ui->oVideoPlay->setObjectName(QStringLiteral("oVideoPlay"));
    ui->oDivider = new QPushButton(ui->oRightWidtPanel);
    ui->oDivider->setObjectName(QStringLiteral("oDivider"));
    // This checkable strip toggles the right panel. Checked means the panel is hidden (see
    // UpdateRightPanel).
    ui->oDivider->setFixedSize(10, 80);
    ui->oDivider->setCheckable(true);
    ui->oDivider->setFocusPolicy(Qt::NoFocus);
    ui->oRightPanel = new PlaybackRightPanel(ui->oRightWidtPanel);
    ui->oRightPanel->setFixedWidth(222);
    // Picture panel and video grid both stretch. UpdateLayout shows one of them at a time, by
    // type.
    h3->addWidget(ui->oPicturePanel, 1);
    h3->addWidget(ui->oVideoPlay, 1);
    h3->addWidget(ui->oDivider);
    h3->addWidget(ui->oRightPanel);
    v3->addLayout(h3, 1);
    ui->oPlayCtrl = new PlaybackPlayctrl(ui->oRightWidtPanel);
    ui->oPlayCtrl->setObjectName(QStringLiteral("oPlayCtrl"));
    v3->addWidget(ui->oPlayCtrl);
    ui->oSearchResult = new PlayBackTimelineForm(ui->oRightWidtPanel);
    ui->oSearchResult->setMaximumHeight(144);
    v3->addWidget(ui->oSearchResult);

    // Only these two are wired here; every other connection is made in InitConnect.
    connect(ui->btnQuery, &QPushButton::clicked, this, &PlayBackForm::on_btnQuery_clicked);
    connect(ui->oDivider, &QPushButton::clicked, this, &PlayBackForm::on_oDivider_clicked);
}

void PlayBackForm::InitStyle()
{
    // Replaces the names BuildForm gave. Several widgets end up sharing one name, so nothing
    // should look them up by name expecting a single match.
    ui->btnDeviceRecord->setObjectName(QStringLiteral("CustomTabBtn2"));
    ui->btnLocalRecord->setObjectName(QStringLiteral("CustomTabBtn2"));
    ui->frame->setObjectName(QString::fromLatin1(kPanelBackground));
    ui->btnGroup->setObjectName(QStringLiteral("btnChannel"));
    ui->btnCollect->setObjectName(QStringLiteral("btnCollect"));
    ui->btnCollect->setToolTip(tr("Favorites"));
    ui->btnTime->setObjectName(QStringLiteral("PanelCtrl"));
    ui->oTimePanel->setObjectName(QString::fromLatin1(kPanelBackground));
    ui->oStartTime->setObjectName(QStringLiteral("CustomPopDateTimeEdit"));
    ui->oEndTime->setObjectName(QStringLiteral("CustomPopDateTimeEdit"));
    ui->btnQuery->setObjectName(QStringLiteral("btnPublic"));
    ui->oDivider->setObjectName(QStringLiteral("btnRightPanelCtrl"));
    ui->oPlayCtrl->setObjectName(QString::fromLatin1(kPanelBackground));
    ui->SearchType->setObjectName(QString());
}

void PlayBackForm::InitConnect()
{
    PlaybackVideoChnPanel* tree = ui->oGroupPanel;
    PlaybackVideoManager* grid = ui->oVideoPlay;
    PlaybackPlayctrl* bar = ui->oPlayCtrl;
    PlayBackTimelineForm* line = ui->oSearchResult;
    PlaybackRightPanel* right = ui->oRightPanel;

    // Channel tree and favourites report check changes to the calendar and the chosen channel to
    // the smart search.
    connect(tree, &DevicePanel::open_collect_dialog, this, &PlayBackForm::OnOpenCollectDialog);
    connect(tree, &DevicePanel::del_collect_chn, ui->oCollect, &CollectPanel::OnDeleteOneChn);
    connect(tree, &DevicePanel::check_changed, this, &PlayBackForm::OnChnCheckedChanged);
    connect(ui->oCollect, &CollectPanel::check_changed, this, &PlayBackForm::OnColCheckedChanged);
    connect(ui->oCollect, &CollectPanel::select_chn, this, &PlayBackForm::GetSelSmartChn);
    connect(tree, &PlaybackVideoChnPanel::select_chn, this, &PlayBackForm::GetSelSmartChn);

    // The control bar's layout picker drives the grid directly; every other button goes through
    // this form.
    connect(bar->m_pLayout, &PlayCtrlLayout::OnClickLayout, grid, &VideoManager::SetPaneLayout);
    connect(bar->ui->btnFull, &QPushButton::clicked, this, &PlayBackForm::OnFullScreen);
    connect(bar->ui->btnCloseAll, &QPushButton::clicked, this, &PlayBackForm::OnCloseAll);
    connect(bar->ui->btnStop, &QPushButton::clicked, this, &PlayBackForm::OnStop);
    connect(bar->ui->btnStepBack, &QPushButton::clicked, this, &PlayBackForm::OnStepBack);
    connect(bar->ui->btnStepForward, &QPushButton::clicked, this, &PlayBackForm::OnStepForward);
    connect(bar->ui->btnTag, &QPushButton::clicked, this, &PlayBackForm::OnQuickTag);
    connect(bar->ui->btnTagDetail, &QPushButton::clicked, this, &PlayBackForm::OnDetailTag);
    connect(bar->ui->btnSnapAll, &QPushButton::clicked, grid, &VideoManager::OnClickSnapAll);
    connect(bar, &PlaybackPlayctrl::play_record, this, &PlayBackForm::OnPausePlay);
    connect(bar, &PlaybackPlayctrl::changePlaySpeed, this, &PlayBackForm::OnChangeSpeed);
    connect(bar, &PlaybackPlayctrl::sync_play, this, &PlayBackForm::OnSyncPlay);
    connect(bar, &PlaybackPlayctrl::download_event, this, &PlayBackForm::OnRecordDownload);
    connect(bar, &PlaybackPlayctrl::smart_area, this, &PlayBackForm::OnDrawSmartArea);
    connect(bar, &PlaybackPlayctrl::clear_all_area, this, &PlayBackForm::OnClearOrFullScreenDraw);
    connect(bar, &PlaybackPlayctrl::samrtrecord_search, this, &PlayBackForm::OnSmartRecordSearch);
    connect(bar, &PlaybackPlayctrl::rec_lock, this, &PlayBackForm::OnLockRecord);
    connect(m_pSmartSearch, &CSmartSearch::smartarea_draw, bar, &PlaybackPlayctrl::OnBtnSmartCusotm);

    // QOverload picks the time-and-source overload, because OnPlayRecord also takes a record
    // pointer.
    connect(line, &PlayBackTimelineForm::playRecord, this,
            QOverload<N_TIME_T, RECORD_SRC_E>::of(&PlayBackForm::OnPlayRecord));
    connect(line, &PlayBackTimelineForm::playSyncRecord, this, &PlayBackForm::OnPlaySyncRecord);
    connect(line, &PlayBackTimelineForm::get_play_time, this, &PlayBackForm::OnGetPlayTime);
    connect(line, &PlayBackTimelineForm::sync_play_time, this, &PlayBackForm::OnSyncPlayTime);
    connect(line, &PlayBackTimelineForm::pop_calendar_daliyrec, this, &PlayBackForm::OnPopCalendarDailyRec);
    connect(line, &PlayBackTimelineForm::date_changed, this, &PlayBackForm::OnCurDateChanged);
    connect(line, &PlayBackTimelineForm::show_lock, this, &PlayBackForm::OnShowLock);

    // The right panel's file list sends a record pointer; OnPlayRecord copies it before use.
    connect(right, &PlaybackRightPanel::playRecord, this, QOverload<CRecordBean*>::of(&PlayBackForm::OnPlayRecord));
    connect(right, &PlaybackRightPanel::play_tagtime, this, &PlayBackForm::OnPlayTagTime);
    connect(right, &PlaybackRightPanel::modify_del_tag, this, &PlayBackForm::OnModifyOrDelTag);
    connect(right, &PlaybackRightPanel::show_lock, this, &PlayBackForm::OnShowLock);
    connect(right, &PlaybackRightPanel::unlock_record, this, &PlayBackForm::OnUnlockRecord);

    connect(ui->oCalendar, &CustomCalendar::currentpage_changed, this, &PlayBackForm::OnCalendarCurrentPageChanged);
    connect(grid, &VideoManager::sel_pane_refresh, this, &PlayBackForm::OnSelPaneRefresh);
    connect(grid, &VideoManager::sig_full_screen, this, &PlayBackForm::OnFullScreen);
    connect(grid, &VideoManager::close_all_panel, this, &PlayBackForm::OnCloseAll);
    connect(ui->btnDeviceRecord, &QPushButton::clicked, this, &PlayBackForm::OnBtnDeviceRecordClicked);
    connect(ui->btnLocalRecord, &QPushButton::clicked, this, &PlayBackForm::OnBtnLocalRecordClicked);
    connect(ui->radioBtnRecord, &QRadioButton::clicked, this, &PlayBackForm::OnRadioBtnClicked);
    connect(ui->radioBtnPicture, &QRadioButton::clicked, this, &PlayBackForm::OnRadioBtnClicked);
    connect(ui->oPicturePanel, &CShowPictureWidget::mouse_move, this, &PlayBackForm::OnMouseMoveInPane);
    connect(m_pShowPanelTimer, &QTimer::timeout, this, &PlayBackForm::OnShowPanelTimeout);
    connect(right->m_pPicView, &PlaybackPictureView::picture_preview, ui->oPicturePanel,
            &CShowPictureWidget::PicturePreview);
    connect(ui->oPicturePanel, &CShowPictureWidget::picture_changed, right->m_pPicView,
            &PlaybackPictureView::PictureChanged);
    connect(ui->oView, &ViewPanel::play_view, this, &PlayBackForm::OnViewRecordSearch);
    connect(ui->btnGroup, &QPushButton::clicked, this, &PlayBackForm::OnBtnSelGroup);
    connect(ui->btnView, &QPushButton::clicked, this, &PlayBackForm::OnBtnSelView);
    // Connects the panes that exist now. Panes the grid makes later are announced by pane_made and
    // connected through the same ConnectPane.
    for (int i = 0; i < kPaneCount; ++i)
        ConnectPane(i);
    connect(ui->oVideoPlay, &VideoManager::pane_made, this, &PlayBackForm::ConnectPane);
}

void PlayBackForm::ConnectPane(int pane)
{
    // A missing pane is skipped. A pane without a manager gets only its own signals.
    VideoPlay* p = ui->oVideoPlay->Pane(pane);
    if (!p)
        return;
    connect(p, &VideoPlay::play_record, this, &PlayBackForm::OnPlayWndRecord);
    connect(p, &VideoPlay::mouse_move_in_pane, this, &PlayBackForm::OnMouseMoveInPane);
    connect(p, &VideoPlay::record_cut, this, &PlayBackForm::OnRecordCut);
    connect(p, &VideoPlay::download_event, this, &PlayBackForm::OnDownloadRecrod);
    VideoPlaybackMgr* m = p->GetPlaybackMgr();
    if (!m)
        return;
    connect(m, &VideoPlaybackMgr::setDownloadBeginTime, this, &PlayBackForm::OnSetDowStartTime);
    connect(m, &VideoPlaybackMgr::resetDownloadStatus, this, &PlayBackForm::OnSetDowEndTime);
    connect(m, &VideoPlaybackMgr::refresh_play_time, this, &PlayBackForm::OnSetPlayPos);
    // refresh_record has two overloads: one day of one pane per source, and a channel map from
    // local searches.
    connect(m, QOverload<QDate&, QMap<RECORD_SRC_E, RECORD_LIST>*, int>::of(&VideoPlaybackMgr::refresh_record), this,
            QOverload<QDate&, QMap<RECORD_SRC_E, RECORD_LIST>*, int>::of(&PlayBackForm::OnRefreshRecord));
    connect(m, QOverload<std::map<CHN_ID, RECORD_LIST>&>::of(&VideoPlaybackMgr::refresh_record), this,
            QOverload<std::map<CHN_ID, RECORD_LIST>&>::of(&PlayBackForm::OnRefreshRecord));
    connect(m, &VideoPlaybackMgr::refresh_picture, this, &PlayBackForm::OnRefreshPicture);
    connect(m, &VideoPlaybackMgr::refresh_alarmrecord, this, &PlayBackForm::OnRefreshAlarmRec);
    connect(m, QOverload<QDate, RECORDTAG_LIST&, int>::of(&VideoPlaybackMgr::refresh_recordTags), this,
            &PlayBackForm::OnRefreshRecordTag);
    connect(m, &VideoPlaybackMgr::add_taginfo, this, &PlayBackForm::OnFinishAddTag);
    connect(m, &VideoPlaybackMgr::refresh_dailyrecresult, this, &PlayBackForm::OnRefreshDailyRecResult);
    connect(m, &VideoPlaybackMgr::setRecordLockBeginTime, this, &PlayBackForm::OnSetRecordLockStartTime);
    connect(m, &VideoPlaybackMgr::record_Lock, this, &PlayBackForm::OnSetRecordLock);
    connect(m, QOverload<QDate, RECORDLOCK_LIST&, int>::of(&VideoPlaybackMgr::refresh_recordLocks), this,
            &PlayBackForm::OnRefreshRecordLock);
    connect(m, &VideoPlaybackMgr::add_lockinfo, this, &PlayBackForm::OnFinishAddLock);
    connect(m, &VideoPlaybackMgr::finish_del_lock, this, &PlayBackForm::OnFinishDelLock);
    connect(m, QOverload<RECORD_SRC_E, int>::of(&VideoPlaybackMgr::finish_playback), this, &PlayBackForm::OnFinshRecPlay);
    connect(m, &VideoPlaybackMgr::finish_close_playback, this, &PlayBackForm::OnFinishClosePlayBack);
    // The manager sets the lock button state on the control bar directly.
    connect(m, &VideoPlaybackMgr::setBtnLockStatus, ui->oPlayCtrl, &PlaybackPlayctrl::OnSetBtnLockStatus);
}

void PlayBackForm::ConnectLoginSignals(QObject* loginDlg)
{
    // Signals are joined by name at run time because only a QObject is known. A misspelt name
    // fails only with a runtime warning.
    if (!loginDlg)
        return;
    connect(loginDlg, SIGNAL(hide_collect(bool)), this, SLOT(OnHideShowCollectPanel(bool)));
    connect(loginDlg, SIGNAL(hide_chn_col_btn(bool)), ui->oGroupPanel, SLOT(OnShowColFlag(bool)));
}

int PlayBackForm::GetPlaybackType(int itemValue)
{
    // Folds a combo value into a page type. 0 and 300 pass unchanged, 1002 gives the event type,
    // and 3005 gives the VCA type. Any other value, including 2000 and 2001, is logged and gives
    // the normal type.
    if (itemValue == kTypeNormal || itemValue == kTypeSmart)
        return itemValue;
    if (itemValue >= 1000 && itemValue <= 1003)
        return kTypeEvent;
    if (itemValue >= 3000 && itemValue <= 3007)
        return kTypeVca;
    QV_LOG(4, QStringLiteral("Invalid playback type (value: %1)").arg(itemValue));
    return kTypeNormal;
}

int PlayBackForm::CurrentItemValue() const
{
    // The combo keeps its value in Qt::UserRole.
    return ui->oRcdType->currentData(Qt::UserRole).toInt();
}

void PlayBackForm::UpdateLayout()
{
    // Only shows and hides widgets from the type, source, full-screen state and m_bShowCtrlPanel.
    // Its one other effect is to force the group page for smart and local searches.
    const int type = m_nPlaybackType;
    const bool local = m_nSrcType == kSrcLocal;
    ui->frame_tagKeyWords->hide();
    ui->oRadioBtnPanel->setVisible(local);
    ui->oFrameRcdType->setVisible(!local);
    ui->SearchType->setVisible(!m_bFullScreen);
    ui->btnView->setVisible(type != kTypeSmart && !local);
    // The views page is hidden for smart and local searches, so the group page is forced back if
    // views were showing.
    if (type == kTypeSmart || local) {
        ui->btnGroup->setChecked(true);
        ui->btnView->setChecked(false);
        ui->stackedWidget->setCurrentWidget(ui->oGroupPanel);
    }

    // The timeline shows only for normal and smart. In full screen the left panel goes, and the
    // control bar and timeline follow m_bShowCtrlPanel.
    const bool ruleA = type == kTypeNormal || type == kTypeSmart;
    ui->oLeftPanel->setVisible(!m_bFullScreen);
    ui->oPlayCtrl->setVisible(!m_bFullScreen || m_bShowCtrlPanel);
    ui->oSearchResult->setVisible(ruleA && (!m_bFullScreen || m_bShowCtrlPanel));

    switch (type) {
    case kTypeNormal:
    case kTypeSmart:
        // Smart search hides the divider and right panel whatever m_bShowRightPanel says. Normal
        // follows the user's toggle.
        if (type == kTypeSmart) {
            ui->oDivider->hide();
            ui->oRightPanel->hide();
        } else {
            UpdateRightPanel();
        }
        ui->oCalendar->show();
        ui->oTimeRange->hide();
        ui->oVideoPlay->show();
        ui->oPicturePanel->hide();
        break;
    case kTypeEvent:
    case kTypeLocalRecord:
    case kTypeVca:
    // Range searches swap the calendar for start and end editors; local pictures show the picture
    // panel instead of the grid.
    case kTypeLocalPicture: {
        const bool pictures = type == kTypeLocalPicture;
        UpdateRightPanel();
        ui->oCalendar->hide();
        ui->oTimeRange->show();
        ui->oVideoPlay->setVisible(!pictures);
        ui->oPicturePanel->setVisible(pictures);
        break;
    }
    default:
        QV_LOG(3, QStringLiteral("Invalid playback type [%1]").arg(type));
        break;
    }
}

void PlayBackForm::UpdateRightPanel()
{
    // The divider is always shown here, and its checked state is the inverse of the panel's
    // visibility.
    ui->oDivider->show();
    ui->oRightPanel->setVisible(m_bShowRightPanel);
    ui->oDivider->setChecked(!m_bShowRightPanel);
}

void PlayBackForm::on_oDivider_clicked()
{
    m_bShowRightPanel = !m_bShowRightPanel;
    UpdateRightPanel();
}

void PlayBackForm::OnSetPlaybackType(int)
{
    // The signal's index is ignored; the combo value is read again and folded. Moving between 1000
    // and 1002 folds to the same event type and returns with nothing closed.
    const int type = GetPlaybackType(CurrentItemValue());
    if (type == m_nPlaybackType)
        return;
    // A motion-area drawing in progress is ended unless the new type is smart.
    if (type != kTypeSmart && m_pSmartSearch->m_bDrawing)
        m_pSmartSearch->ShowSmartArea(false);
    // Panes close and results clear while the old type is still stored; the new type is stored
    // after.
    OnCloseAll();
    m_nPlaybackType = type;
    m_bSyncPlay = false;
    ui->oSearchResult->Reset();
    m_lstCalendarChn.clear();
    ui->oCalendar->ClearMonthResult();
    m_lCurChnId = -1;
    ApplyTypeSwitch(type);
}

void PlayBackForm::ApplyTypeSwitch(int type)
{
    // Smart mode and pane 0's overlay are set before the layout and pane mode, which read them.
    ui->oVideoPlay->m_bSmartMode = type == kTypeSmart;
    if (VideoPlay* pane0 = ui->oVideoPlay->Pane(0))
        pane0->SetSmartSearch(type == kTypeSmart, m_pSmartSearch);
    ApplyPlaybackType(type);
    ApplyPaneMode(type);
    ui->oVideoPlay->SetSelPane(0);
}

void PlayBackForm::ApplyPlaybackType(int type)
{
    // Pushes the type to every child view and the source to the channel panel. RefreshCtrlBar
    // comes last because it reads the selected pane's state.
    UpdateLayout();
    ui->oGroupPanel->SetPlaybackType(type);
    ui->oSearchResult->SetPlayType(type);
    ui->oRightPanel->SetPlaybackType(type);
    ui->oPlayCtrl->SetPlaybackType(type);
    ui->oGroupPanel->m_nSrcType = m_nSrcType;
    RefreshCtrlBar();
}

void PlayBackForm::ApplyPaneMode(int type)
{
    // Every type except normal uses layout 0; normal uses layout 3.
    VIDEO_LAYOUT_E layout = VIDEO_LAYOUT_E(0);
    switch (type) {
    case kTypeEvent:
    case kTypeVca:
        m_bShowRightPanel = true;
        break;
    // Local types keep the user's right-panel choice; all the others show the panel.
    case kTypeLocalRecord:
    case kTypeLocalPicture:
        break;
    case kTypeSmart:
        m_bShowRightPanel = true;
        // Sets the render scale of pane 0's window, the one the motion search uses.
        CServiceManager::GetInstance()->AvSetRenderScale(ui->oVideoPlay->PaneWnd(0), 0);
        break;
    default:
        m_bShowRightPanel = true;
        layout = VIDEO_LAYOUT_E(3);
        break;
    }
    // Favourites lose their check boxes in smart mode, where only one channel is chosen at a time.
    ui->oCollect->SetCheckable(type != kTypeSmart);
    // Runs again because m_bShowRightPanel may have changed. In smart mode ApplyPlaybackType
    // already hid the right panel.
    if (type != kTypeSmart)
        UpdateLayout();
    ui->oVideoPlay->SetPaneLayout(layout);
}

void PlayBackForm::OnBtnDeviceRecordClicked()
{
    // Clicking the tab already in use does nothing. A declined prompt re-checks the local tab.
    if (m_nSrcType == kSrcDevice)
        return;
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Switching the source will clear current search results. Continue?"))
        != QDialog::Accepted) {
        ui->btnLocalRecord->setChecked(true);
        return;
    }
    // Leaving local pictures clears them and refreshes the bound channels; leaving local
    // recordings closes every pane.
    if (m_nPlaybackType == kTypeLocalPicture) {
        ClearPictures();
        UpdatePlayingChannels();
    } else if (m_nPlaybackType == kTypeLocalRecord) {
        OnCloseAll();
    }
    m_nSrcType = kSrcDevice;
    m_enPlaySpeed = PLAYBACK_SPEED_E(3);
    // The device type comes back from the combo, which kept its value while local search was
    // shown.
    m_nPlaybackType = GetPlaybackType(CurrentItemValue());
    ui->oRcdType->setEnabled(true);
    m_lCurChnId = -1;
    if (m_nPlaybackType != kTypeSmart && m_pSmartSearch->m_bDrawing)
        m_pSmartSearch->ShowSmartArea(false);
    ApplyTypeSwitch(m_nPlaybackType);
}

void PlayBackForm::OnBtnLocalRecordClicked()
{
    if (m_nSrcType == kSrcLocal)
        return;
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Switching the source will clear current search results. Continue?"))
        != QDialog::Accepted) {
        ui->btnDeviceRecord->setChecked(true);
        return;
    }
    m_nSrcType = kSrcLocal;
    // The radio buttons choose the local type; the combo is not used for local search.
    const int type = ui->radioBtnRecord->isChecked() ? kTypeLocalRecord : kTypeLocalPicture;
    OnCloseAll();
    m_enPlaySpeed = PLAYBACK_SPEED_E(3);
    ui->oSearchResult->Reset();
    m_lstCalendarChn.clear();
    ui->oCalendar->ClearMonthResult();
    m_lCurChnId = -1;
    // Smart mode is fully turned off, since local search has no motion overlay.
    ui->oVideoPlay->m_bSmartMode = false;
    if (m_pSmartSearch->m_bDrawing)
        m_pSmartSearch->ShowSmartArea(false);
    if (VideoPlay* pane0 = ui->oVideoPlay->Pane(0))
        pane0->SetSmartSearch(false, m_pSmartSearch);
    m_nPlaybackType = type;
    ApplyPlaybackType(type);
    ApplyPaneMode(type);
}

void PlayBackForm::OnRadioBtnClicked()
{
    // Acts only when the checked radio disagrees with the current local type. Device types and
    // repeated clicks return at once.
    int type = m_nPlaybackType;
    if (ui->radioBtnPicture->isChecked() && m_nPlaybackType == kTypeLocalRecord) {
        OnCloseAll();
        type = kTypeLocalPicture;
    } else if (ui->radioBtnRecord->isChecked() && m_nPlaybackType == kTypeLocalPicture) {
        ClearPictures();
        UpdatePlayingChannels();
        type = kTypeLocalRecord;
    } else {
        return;
    }
    m_nPlaybackType = type;
    ApplyPlaybackType(type);
}

void PlayBackForm::ClearPictures()
{
    ui->oPicturePanel->ClearPictures();
    ui->oRightPanel->m_pPicView->ClearPictures();
}

void PlayBackForm::UpdatePlayingChannels()
{
    // Collects the positive channel ids playing on any pane, duplicates kept, for the channel
    // panel to mark as bound.
    QList<CHN_ID> channels;
    for (int i = 0; i < kPaneCount; ++i) {
        VideoPlay* p = ui->oVideoPlay->Pane(i);
        VideoPlaybackMgr* m = p ? p->GetPlaybackMgr() : nullptr;
        if (m && m->m_lChnId > 0)
            channels << m->m_lChnId;
    }
    ui->oGroupPanel->m_lstBindChn = channels;
    ui->oGroupPanel->RefreshTreeLater();
}

void PlayBackForm::RefreshPage()
{
    UpdatePlayingChannels();
}

void PlayBackForm::ClosePage()
{
    // The overlay is reset and detached from pane 0 before the panes close.
    if (m_pSmartSearch) {
        // The next motion search starts from the whole picture again.
        m_pSmartSearch->SetAllCells(true);
        if (m_pSmartSearch->m_bDrawing)
            m_pSmartSearch->ShowSmartArea(false);
        if (VideoPlay* pane0 = ui->oVideoPlay->Pane(0))
            pane0->SetSmartSearch(false, nullptr);
    }
    OnCloseAll();
    ui->oSearchResult->Reset();
    ui->oGroupPanel->ClearFilterAndRefresh();
    ui->oCalendar->ClearMonthResult();

    const QDate today = QDate::currentDate();
    ui->oStartTime->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    ui->oEndTime->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    ui->oCalendar->SetDateTime(QDateTime::currentDateTime());

    // This stored value matches no folded type, so OnSetPlaybackType(0) below always runs a full
    // switch to normal. The source is set first because the switch copies m_nSrcType to the
    // channel panel.
    m_nPlaybackType = kTypeReset;
    ClearPictures();
    m_nSrcType = kSrcDevice;
    ui->btnDeviceRecord->setChecked(true);
    ui->oRcdType->SelectValue(kTypeNormal);
    ui->oRcdType->setEnabled(true);
    OnSetPlaybackType(0);

    // Set after the switch, which also closes the panes and clears sync play.
    m_bSyncPlay = false;
    m_enPlaySpeed = PLAYBACK_SPEED_E(3);
    m_bSyncPaused = true;
    m_lCurChnId = -1;
}

void PlayBackForm::OnBtnSelView()
{
    // Remembered so OnBtnSelGroup knows the user is coming back from the views page.
    m_bViewSelected = true;
}

void PlayBackForm::OnBtnSelGroup()
{
    // Coming back from views in normal mode with a layout of more than kPaneCount panes drops to
    // layout 15.
    if (m_bViewSelected && m_nPlaybackType == kTypeNormal
        && CCommonUtil::GetWndCountByViewLayout(ui->oVideoPlay->CurLayout()) > kPaneCount)
        ui->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_E(15));
    m_bViewSelected = false;
}

void PlayBackForm::OnHideShowCollectPanel(bool show)
{
    ui->btnCollect->setVisible(show);
}

void PlayBackForm::OnOpenCollectDialog(CHN_ID chn)
{
    // A negative channel opens nothing. The dialog lives on the stack for its modal run.
    if (chn < 0)
        return;
    ChannelCollectDialog dialog(chn, 2, this);
    UiSeam::Exec(&dialog);
}

void PlayBackForm::showEvent(QShowEvent* event)
{
    setAttribute(Qt::WA_Mapped);
    PageForm::showEvent(event);
}

VideoPlaybackMgr* PlayBackForm::PaneMgr(int pane) const
{
    // Null when the pane does not exist or has no manager. The index is not range-checked here.
    VideoPlay* p = ui->oVideoPlay->Pane(pane);
    return p ? p->GetPlaybackMgr() : nullptr;
}

bool PlayBackForm::SelPaneValid(int level)
{
    // The selected pane must be in 0..15 and exist; otherwise the check logs at the caller's
    // level.
    const int sel = ui->oVideoPlay->SelPaneIndex();
    if (sel >= 0 && sel < kPaneCount && ui->oVideoPlay->Pane(sel))
        return true;
    QV_LOG(level, QStringLiteral("Invalid pane [%1]").arg(sel));
    return false;
}

// ---- record search ----

int PlayBackForm::GetRecordType(int value)
{
    // Maps a combo value to the record type sent to the managers. 0 gives 18, 300 gives 5, 1002
    // gives 3, 3005 gives 15, and any other value gives 18 after a log.
    if (value == kTypeNormal)
        return 18;
    if (value == kTypeSmart)
        return 5;
    if (value >= 1000 && value <= 1003)
        return value - 999;
    if (value >= 3000 && value <= 3007)
        return value - 2990;
    QV_LOG(4, QStringLiteral("Invalid playback type %1").arg(value));
    return 18;
}

bool PlayBackForm::CheckTimeRange(N_TIME_T begin, N_TIME_T end, int maxSpan)
{
    // end must be strictly later than begin. With the seven-day span, exactly 604800 seconds
    // passes and 604801 is rejected.
    if (end - begin <= 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("The start time should be earlier than the end time.")));
        return false;
    }
    if (end - begin > maxSpan) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("The search time should not exceed one week.")));
        return false;
    }
    return true;
}

QList<CHN_ID> PlayBackForm::GetSelIdList()
{
    QList<CHN_ID> list;
    // Smart search uses only the current channel, and only if its id is positive.
    if (m_nPlaybackType == kTypeSmart) {
        if (m_lCurChnId > 0)
            list << m_lCurChnId;
        return list;
    }
    QList<qint64> ids;
    // The views page never gets here, because on_btnQuery sends it through OnViewRecordSearch.
    if (ui->stackedWidget->currentWidget() == ui->oGroupPanel)
        ui->oGroupPanel->GetCheckedChannels(ids, false);
    else
        ui->oCollect->GetCheckedChannels(ids, false);
    for (qint64 id : ids)
        list << CHN_ID(id);
    // Over the cap, the first kPaneCount channels are kept after a message.
    if (list.size() > kPaneCount) {
        PopInfo::GetInstance()->ShowMsg(
            PopMsg(1, tr("Up to %1 video channels are allowed at a time.").arg(kPaneCount)));
        list = list.mid(0, kPaneCount);
    }
    return list;
}

void PlayBackForm::on_btnQuery_clicked()
{
    // On the views page the chosen view is searched. No view (-1) or a failed lookup does nothing.
    if (ui->stackedWidget->currentWidget() == ui->oView) {
        const COMMON_ID id = ui->oView->GetCurrentViewId();
        if (id == -1)
            return;
        CViewBean view;
        if (CServiceManager::GetInstance()->ViewGetElement(id, view) == 0)
            OnViewRecordSearch(view);
        return;
    }
    QList<CHN_ID> list = GetSelIdList();
    if (list.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select video channels.")));
        return;
    }
    SearchByType(list);
}

void PlayBackForm::SearchByType(QList<CHN_ID>& list)
{
    // Smart search ignores the list and uses m_lCurChnId.
    switch (m_nPlaybackType) {
    case kTypeNormal:
        SearchNormalRecord(list);
        break;
    case kTypeSmart:
        SearchSmartRecord();
        break;
    case kTypeEvent:
        SearchEventRecord(list);
        break;
    case kTypeLocalRecord:
        SearchLocalRecord(list);
        break;
    case kTypeLocalPicture:
        SearchLocalPicture(list);
        break;
    case kTypeVca:
        SearchVcaRecord(list);
        break;
    default:
        QV_LOG(3, QStringLiteral("Invalid playback type [%1]").arg(m_nPlaybackType));
        break;
    }
}

void PlayBackForm::OnViewRecordSearch(CViewBean& view)
{
    // Normal search takes the view's layout before anything plays.
    if (m_nPlaybackType == kTypeNormal)
        ui->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_E(view.layout));
    OnCloseAll();
    // Pane 0 is selected so the view's panes fill the grid from its first pane.
    if (ui->oVideoPlay->SelPaneIndex() != 0)
        ui->oVideoPlay->SetSelPane(0);
    // n is the view layout's pane count, capped at kPaneCount.
    const int n = qMin(CCommonUtil::GetWndCountByViewLayout(tagVideoLayout(view.layout)), kPaneCount);
    // Panes without a channel (empty, or a sequence) keep their place and send nothing.
    QList<CHN_ID> list;
    for (int i = 0; i < n; ++i) {
        const auto it = view.panes.find(i);
        const bool channel = it != view.panes.end() && it->second.kind == 0 && it->second.channelId > 0;
        // Zeros keep each view pane's place. For example, a 4-pane view with channel 5 in pane 0
        // and 9 in pane 2 gives [5, 0, 9, 0].
        list << (channel ? it->second.channelId : CHN_ID(0));
    }
    if (m_nPlaybackType == kTypeNormal) {
        SearchNormalRecord(list);
        return;
    }
    QList<CHN_ID> channels;
    // Other types only take channels, so the example above becomes [5, 9].
    for (CHN_ID id : list)
        if (id > 0)
            channels << id;
    SearchByType(channels);
}

void PlayBackForm::SearchNormalRecord(QList<CHN_ID>& list)
{
    // Channels fill panes from the selected one onward in list order. For example, with pane 2
    // selected and [5, 0, 9], pane 2 gets 5, pane 3 stays idle, pane 4 gets 9, and pane ends at 5.
    const int sel = ui->oVideoPlay->SelPaneIndex();
    if (sel < 0 || sel >= kPaneCount) {
        QV_LOG(3, QStringLiteral("Invalid pane [%1]").arg(sel));
        return;
    }
    const QDate day = ui->oCalendar->GetSelectedDate();
    ui->oSearchResult->SetDate(day);
    m_oCurDate = day;
    // Panes up to sel + list size are made first, so Pane() returns them in the loop.
    ui->oVideoPlay->CreatePanes(qMin(sel + int(list.size()), kPaneCount));
    int pane = sel;
    for (CHN_ID chn : list) {
        if (pane >= kPaneCount)
            break;
        const int index = pane++;
        if (chn <= 0)
            continue;   // an empty view pane stays idle
        VideoPlay* p = ui->oVideoPlay->Pane(index);
        VideoPlaybackMgr* m = p ? p->GetPlaybackMgr() : nullptr;
        if (!m)
            continue;
        // Each pane is stopped and its old playback closed before the new day's search.
        p->StopPlay();
        m->ClosePlayback();
        m->m_oCurDate = day;
        m->SetSync(m_bSyncPlay);
        // Under sync play the pane only searches; playback starts together later from the
        // timeline. Otherwise it searches and plays at once.
        if (m_bSyncPlay)
            m->SearchRecord(chn, kSrcDevice, GetRecordType(kTypeNormal), day);
        else
            m->SearchAndPlayback(chn, kSrcDevice, GetRecordType(kTypeNormal), day);
        // The current channel follows the selected pane only.
        if (index == sel)
            m_lCurChnId = chn;
    }
    // If the layout shows fewer panes than were filled, it grows by count. For example, a 4-pane
    // layout with pane reaching 5 becomes SetPaneLayoutByCount(5).
    if (CCommonUtil::GetWndCountByViewLayout(tagVideoLayout(ui->oVideoPlay->CurLayout())) < pane)
        ui->oVideoPlay->SetPaneLayoutByCount(pane);
    ui->oGroupPanel->UncheckAll();
    ui->oCollect->UncheckAll();
    // The calendar marks the recording days of the channels searched.
    QList<CHN_ID> searched;
    // The calendar gets the distinct positive ids, at most kPaneCount of them.
    for (CHN_ID chn : list)
        if (chn > 0 && !searched.contains(chn) && searched.size() < kPaneCount)
            searched << chn;
    m_lstCalendarChn = searched;
    RefreshCalendar();
}

bool PlayBackForm::ReadRange(N_TIME_T& begin, N_TIME_T& end, bool week)
{
    // Both editors are read as local date-times turned into seconds since the epoch.
    begin = static_cast<N_TIME_T>(ui->oStartTime->dateTime().toSecsSinceEpoch());
    end = static_cast<N_TIME_T>(ui->oEndTime->dateTime().toSecsSinceEpoch());
    // Event and VCA searches are capped at seven days; local searches only need begin before end.
    if (week)
        return CheckTimeRange(begin, end, kMaxSpan);
    if (begin < end)
        return true;
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("The start time should be earlier than the end time.")));
    return false;
}

void PlayBackForm::FinishRangeSearch(const QList<CHN_ID>& list)
{
    // Marks the searched channels as bound in the channel panel and clears every check for the
    // next search.
    ui->oGroupPanel->m_lstBindChn = list;
    ui->oGroupPanel->RefreshTreeLater();
    ui->oGroupPanel->UncheckAll();
    ui->oCollect->UncheckAll();
}

void PlayBackForm::SearchEventRecord(QList<CHN_ID>& list)
{
    N_TIME_T begin = 0, end = 0;
    if (!ReadRange(begin, end, true))
        return;
    // All range searches run through pane 0's manager after every pane is closed. The record type
    // comes from the raw combo value, so 1001 gives 2.
    OnCloseAll();
    if (VideoPlaybackMgr* m = PaneMgr(0))
        m->SearchAlarmRecord(list, kSrcDevice, GetRecordType(CurrentItemValue()), begin, end);
    FinishRangeSearch(list);
}

void PlayBackForm::SearchVcaRecord(QList<CHN_ID>& list)
{
    // VCA takes the same path; only the combo value, and with it the record type, differs.
    SearchEventRecord(list);
}

void PlayBackForm::SearchLocalRecord(QList<CHN_ID>& list)
{
    N_TIME_T begin = 0, end = 0;
    if (!ReadRange(begin, end, false))
        return;
    OnCloseAll();
    if (VideoPlaybackMgr* m = PaneMgr(0))
        m->SearchLocalRecord(list, begin, end);
    FinishRangeSearch(list);
}

void PlayBackForm::SearchLocalPicture(QList<CHN_ID>& list)
{
    N_TIME_T begin = 0, end = 0;
    if (!ReadRange(begin, end, false))
        return;
    OnCloseAll();
    ClearPictures();
    if (VideoPlaybackMgr* m = PaneMgr(0))
        m->SearchPicture(list, begin, end);
    FinishRangeSearch(list);
}

void PlayBackForm::SearchSmartRecord()
{
    // Needs a chosen channel. The search uses pane 0 only, with the overlay's cells and the bar's
    // sensitivity.
    if (m_lCurChnId < 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select video channels.")));
        return;
    }
    const QDate day = ui->oCalendar->GetSelectedDate();
    ui->oSearchResult->SetDate(day);
    m_oCurDate = day;
    VideoPlay* p = ui->oVideoPlay->Pane(0);
    VideoPlaybackMgr* m = p ? p->GetPlaybackMgr() : nullptr;
    if (!m)
        return;
    p->StopPlay();
    m->ClosePlayback();
    m->m_oCurDate = day;
    m->SmartSearch(m_lCurChnId, 3, m_oCurDate, m_pSmartSearch->GetCells(), ui->oPlayCtrl->GetSensitivity(), false);
}

void PlayBackForm::OnSmartRecordSearch(bool bSmartOnly)
{
    // bSmartOnly limits the search to the timeline's current source; otherwise source 3 is passed.
    if (VideoPlaybackMgr* m = PaneMgr(0))
        m->SmartSearch(m_lCurChnId, bSmartOnly ? uint(ui->oSearchResult->m_nCurPlaySrc) : 3u, m_oCurDate,
                       m_pSmartSearch->GetCells(), ui->oPlayCtrl->GetSensitivity(), bSmartOnly);
}

// ---- playing ----

void PlayBackForm::OnSelPaneRefresh()
{
    // Runs when the selected pane changes. Under sync play the shared date stays; otherwise the
    // page takes the new pane's date and channel.
    VideoPlay* p = ui->oVideoPlay->GetSelPane();
    VideoPlaybackMgr* m = p ? p->GetPlaybackMgr() : nullptr;
    if (!m)
        return;
    if (!m_bSyncPlay)
        m_oCurDate = m->GetPlayDate();
    m_lCurChnId = m->m_lChnId;
    if (m_nPlaybackType == kTypeNormal)
        RefreshPaneData(m_oCurDate);
    RefreshCtrlBar();
}

void PlayBackForm::RefreshPaneData(QDate day)
{
    const int sel = ui->oVideoPlay->SelPaneIndex();
    // Reads from the selected pane's manager and fills the file list, tags, locks and timeline for
    // one day.
    VideoPlaybackMgr* m = PaneMgr(sel);
    if (!m)
        return;
    const CHN_ID chn = m->m_lChnId;
    QMap<RECORD_SRC_E, RECORD_LIST> records;
    RECORDTAG_LIST tags;
    RECORDLOCK_LIST locks;
    // A failed query clears all three, so no partial data reaches the views.
    if (!QueryPaneData(sel, records, tags, locks)) {
        records.clear();
        tags.clear();
        locks.clear();
    }
    PlaybackRightPanel* right = ui->oRightPanel;
    right->m_pFileView->SetDayRecords(chn, day, records);
    right->m_pTagView->SetDayTags(chn, day, tags, m->m_nPlaySrc);
    right->m_pLockFile->SetLocks(chn, day, locks);
    PlayBackTimelineForm* line = ui->oSearchResult;
    line->SetRecordData(chn, day, records, m->m_nRecordType, m->m_lCutBegin);
    line->SetTagData(chn, day, tags);
    line->SetLockData(chn, day, locks);
    // The timeline's lock marker starts at the manager's lock start with end 0.
    line->m_oShowLock = qMakePair(m->m_lLockBegin, N_TIME_T(0));
    line->SetCurPlaySrc(m->m_nPlaySrc);
}

bool PlayBackForm::QueryPaneData(int pane, QMap<RECORD_SRC_E, RECORD_LIST>& records, RECORDTAG_LIST& tags,
                                 RECORDLOCK_LIST& locks)
{
    // Range-checks the pane. Tags and locks are read only when the day's records were found, all
    // for m_oCurDate.
    VideoPlaybackMgr* m = pane >= 0 && pane < kPaneCount ? PaneMgr(pane) : nullptr;
    if (!m) {
        QV_LOG(3, QStringLiteral("Invalid pane [%1]").arg(pane));
        return false;
    }
    if (!m->QueryDayRecords(m_oCurDate, records))
        return false;
    m->QueryDayTags(m_oCurDate, tags);
    m->QueryDayLocks(m_oCurDate, locks);
    return true;
}

void PlayBackForm::RefreshCtrlBar()
{
    // Needs a valid selected pane, whose status feeds the bar.
    if (!SelPaneValid(3))
        return;
    VideoPlay* p = ui->oVideoPlay->GetSelPane();
    CPlayStatusBean status = p->GetPlayStatus();
    // Under normal sync play the bar shows the shared state as type 4, with playing and paused
    // taken from m_bSyncPaused.
    if (m_nPlaybackType == kTypeNormal && m_bSyncPlay) {
        status.playType = 4;
        status.playing = m_bSyncPaused ? 0 : 1;
        status.paused = m_bSyncPaused ? 1 : 0;
        status.speed = m_enPlaySpeed;
    }
    const bool locking = p->IsRecordLocking();
    VideoPlaybackMgr* m = p->GetPlaybackMgr();
    const int source = m ? m->m_nPlaySrc : 0;
    // noRecord turns false at the first non-empty list of a channel the service knows. Unknown
    // channels do not count.
    bool noRecord = true;
    QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> all;
    ui->oRightPanel->m_pFileView->GetRecords(all);
    CServiceManager* svc = CServiceManager::GetInstance();
    for (auto chn = all.cbegin(); chn != all.cend() && noRecord; ++chn) {
        CChannelBean bean;
        if (svc->GetChnInfo(chn.key(), bean) != 0)
            continue;
        for (const RECORD_LIST& list : chn.value()) {
            if (!list.empty()) {
                noRecord = false;
                break;
            }
        }
    }
    ui->oPlayCtrl->RefreshCtrlStatus(m_bSyncPlay, source, noRecord, status, locking);
}

void PlayBackForm::ClearRecordData()
{
    PlaybackRightPanel* right = ui->oRightPanel;
    right->m_pFileView->ClearRecords();
    right->m_pTagView->ClearTags();
    right->m_pLockFile->Clear();
    ui->oSearchResult->ClearData();
    QV_LOG(3, QStringLiteral("PlayBackForm::ClearRecordData"));
}

void PlayBackForm::OnCloseAll()
{
    // Under sync play the shared state goes back to paused at time 0. Sync mode itself stays on.
    if (m_bSyncPlay) {
        m_bSyncPaused = true;
        ui->oSearchResult->SetSyncPause(true);
        ui->oSearchResult->SetSyncTime(0);
    }
    // Every existing pane is stopped and its playback closed, then all lists are cleared.
    for (int i = 0; i < kPaneCount; ++i) {
        VideoPlay* p = ui->oVideoPlay->Pane(i);
        if (!p)
            continue;
        p->StopPlay();
        if (VideoPlaybackMgr* m = p->GetPlaybackMgr())
            m->ClosePlayback();
    }
    ClearRecordData();
}

void PlayBackForm::OnStop()
{
    // Under sync play every pane stops, otherwise only the selected one. Playback is not closed,
    // so results stay.
    if (m_bSyncPlay) {
        m_bSyncPaused = true;
        ui->oSearchResult->SetSyncPause(true);
        ui->oSearchResult->SetSyncTime(0);
        for (int i = 0; i < kPaneCount; ++i)
            if (VideoPlay* p = ui->oVideoPlay->Pane(i))
                p->StopPlay();
    } else if (VideoPlay* p = ui->oVideoPlay->GetSelPane()) {
        p->StopPlay();
    }
    RefreshCtrlBar();
}

// Recordings playing on the pane; a whole day played back reports type 5.
static bool IsPlayingBack(VideoPlay* p)
{
    // A missing pane gives type 0 and counts as not playing back.
    const int type = p ? p->GetPlayStatus().playType : 0;
    return type >= 3 && type <= 5;
}

void PlayBackForm::OnSyncPlay(bool sync)
{
    // Entering sync stops every pane and waits paused for the timeline, with the device source
    // forced.
    if (sync) {
        for (int i = 0; i < kPaneCount; ++i)
            if (VideoPlay* p = ui->oVideoPlay->Pane(i))
                p->StopPlay();
        m_bSyncPaused = true;
        ui->oSearchResult->m_nSyncPlaySrc = kSrcDevice;
        ui->oSearchResult->SetCurPlaySrc(kSrcDevice);
    } else {
        // Leaving sync resumes each pane that was playing back.
        for (int i = 0; i < kPaneCount; ++i) {
            VideoPlay* p = ui->oVideoPlay->Pane(i);
            if (IsPlayingBack(p))
                p->GetPlaybackMgr()->PausePlay(false);
        }
        ui->oSearchResult->SetSyncPause(true);
    }
    m_bSyncPlay = sync;
    ui->oSearchResult->SetSyncMode(sync);
    RefreshCtrlBar();
}

void PlayBackForm::OnPlaySyncRecord(N_TIME_T lPlayTime, RECORD_SRC_E enPlaySrc)
{
    // Ignored outside sync play. Only panes within the current layout's count get the shared time,
    // source and speed.
    if (!m_bSyncPlay)
        return;
    m_bSyncPaused = false;
    const int n = CCommonUtil::GetWndCountByViewLayout(tagVideoLayout(ui->oVideoPlay->CurLayout()));
    for (int i = 0; i < n; ++i) {
        if (VideoPlaybackMgr* m = PaneMgr(i)) {
            m->SetSync(true);
            m->PlayRecord(lPlayTime, enPlaySrc, m_enPlaySpeed);
        }
    }
    RefreshCtrlBar();
    // The file list's mark moves to the record covering this time.
    ui->oRightPanel->m_pFileView->SetPlayTime(int(lPlayTime));
}

void PlayBackForm::OnPlayRecord(N_TIME_T lPlayTime, RECORD_SRC_E enSrc)
{
    if (!SelPaneValid(3))
        return;
    N_TIME_T first = 0, last = 0;
    CCommonUtil::GetDayBeginEndTime(m_oCurDate, first, last);
    // Outside smart mode the selected pane plays at its own current speed.
    if (m_nPlaybackType != kTypeSmart) {
        VideoPlay* p = ui->oVideoPlay->GetSelPane();
        VideoPlaybackMgr* m = p->GetPlaybackMgr();
        m->SetSync(false);
        m->PlayRecord(lPlayTime, enSrc, p->GetPlayStatus().speed);
        return;
    }
    // In smart mode a time outside the current day is ignored.
    if (lPlayTime < first || lPlayTime > last)
        return;
    VideoPlaybackMgr* m = PaneMgr(0);
    if (!m)
        return;
    m->SetSync(false);
    int playing = 0;
    CServiceManager::GetInstance()->AvGetPlaySrc(ui->oVideoPlay->PaneWnd(0), playing);
    // The same source as pane 0's seeks. Another source is searched again, but only if that day
    // has records of it; otherwise nothing happens.
    if (int(enSrc) == playing)
        m->PlaySmartRecord(lPlayTime, enSrc);
    else if (m->HasRecord(m_oCurDate, int(enSrc)))
        m->SmartSearch(m_lCurChnId, enSrc, m_oCurDate, m_pSmartSearch->GetCells(), ui->oPlayCtrl->GetSensitivity(),
                       true);
}

void PlayBackForm::OnPlayRecord(CRecordBean* record)
{
    if (!record)
        return;
    const CRecordBean copy = *record;   // the list may rebuild while the play request runs
    // Normal playback goes through the timeline so its marker and the pane agree; other types play
    // the file on pane 0.
    if (m_nPlaybackType == kTypeNormal) {
        ui->oSearchResult->OnPlayRecord(copy.beginTime, RECORD_SRC_E(copy.source));
    } else if (VideoPlaybackMgr* m = PaneMgr(0)) {
        m->PlayRecordFile(copy);
    }
    m_lCurChnId = copy.chnId;
}

void PlayBackForm::OnPlayTagTime(N_TIME_T time, int advance)
{
    if (!SelPaneValid(3))
        return;
    // Forward speeds start advance seconds before the tag, backward speeds after it. The result is
    // clamped to the tag's day, so a tag at 00:00:05 with an advance of 10 starts at midnight.
    N_TIME_T start = CCommonUtil::IsPlayForward(m_enPlaySpeed) ? time - advance : time + advance;
    N_TIME_T first = 0, last = 0;
    CCommonUtil::GetDayBeginEndTime(QDateTime::fromSecsSinceEpoch(time).date(), first, last);
    start = qBound(first, start, last);
    // Under sync play the timeline starts every pane, with source 1.
    if (m_bSyncPlay) {
        ui->oSearchResult->OnPlayRecord(start, RECORD_SRC_E(1));
        return;
    }
    VideoPlaybackMgr* m = ui->oVideoPlay->GetSelPane()->GetPlaybackMgr();
    m->SetSync(false);
    m->PlayRecord(start, 1, m_enPlaySpeed);
}

void PlayBackForm::OnPausePlay(bool bPlay)
{
    // bPlay true means play, so pause is its opposite.
    const bool pause = !bPlay;
    if (m_bSyncPlay) {
        m_bSyncPaused = pause;
        ui->oSearchResult->SetSyncPause(pause);
        // Under sync play each pane playing back is paused or resumed together.
        for (int i = 0; i < kPaneCount; ++i) {
            VideoPlay* p = ui->oVideoPlay->Pane(i);
            if (IsPlayingBack(p))
                p->GetPlaybackMgr()->PausePlay(pause);
        }
    } else if (VideoPlay* p = ui->oVideoPlay->GetSelPane()) {
        const int type = p->GetPlayStatus().playType;
        VideoPlaybackMgr* m = p->GetPlaybackMgr();
        if (IsPlayingBack(p)) {
            m->PausePlay(pause);
        } else if ((type == 0 || type == 1) && m) {
            int source = m->m_nPlaySrc;
            const N_TIME_T time = ui->oSearchResult->GetMarkerTime();
            m->SelectPlaySrc(QDateTime::fromSecsSinceEpoch(time).date(), source);
            OnPlayRecord(time, RECORD_SRC_E(source));
        }
    }
    RefreshCtrlBar();
}

void PlayBackForm::OnChangeSpeed(PLAYBACK_SPEED_E speed)
{
    if (m_bSyncPlay) {
        for (int i = 0; i < kPaneCount; ++i) {
            VideoPlay* p = ui->oVideoPlay->Pane(i);
            if (IsPlayingBack(p))
                p->GetPlaybackMgr()->SetPlaySpeed(speed);
        }
    } else if (VideoPlay* p = ui->oVideoPlay->GetSelPane()) {
        if (IsPlayingBack(p))
            p->GetPlaybackMgr()->SetPlaySpeed(speed);
    }
    // The speed is stored and sent to the timeline even when nothing plays, so the next play uses
    // it.
    m_enPlaySpeed = speed;
    ui->oSearchResult->SetSyncSpeed(speed);
}

void PlayBackForm::OnSetDowStartTime(N_TIME_T time, int pane)
{
    // The timeline's clip start follows only the selected pane; -1 clears it.
    if (pane == ui->oVideoPlay->SelPaneIndex())
        ui->oSearchResult->m_nClipBegin = time;
}

void PlayBackForm::OnSetDowEndTime(int pane)
{
    if (pane == ui->oVideoPlay->SelPaneIndex())
        ui->oSearchResult->m_nClipBegin = -1;
}

void PlayBackForm::OnFullScreen()
{
    // Entering hides the side panels first, then makes the page a frameless window and goes full
    // screen 100 ms later. setWindowFlags hides a widget, so the show comes from the timeout.
    if (!m_bFullScreen) {
        m_bFullScreen = true;
        m_bShowCtrlPanel = false;
        UpdateLayout();
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        QTimer::singleShot(100, this, &PlayBackForm::OnFullScreenTimeout);
    } else {
        // Leaving restores sub-window flags and shows the page normally again, tells the host, and
        // stops the auto-hide timer.
        m_bFullScreen = false;
        UpdateLayout();
        setWindowFlags(Qt::SubWindow);
        setWindowFlags(windowFlags() & ~Qt::FramelessWindowHint);
        showNormal();
        emit sig_full_screen(GetPageId(), false);
        m_pShowPanelTimer->stop();
    }
    ui->oPlayCtrl->SetFullScreen(m_bFullScreen);
    ui->oVideoPlay->SetFullScreen(m_bFullScreen);
}

void PlayBackForm::OnFullScreenTimeout()
{
    if (!m_bFullScreen)
        return;   // left again within the delay
    emit sig_full_screen(GetPageId(), true);
    showFullScreen();
    // Takes the geometry of the screen the parent is on, or this page's own screen when it has no
    // parent.
    QWidget* host = parentWidget() ? parentWidget() : this;
    if (QScreen* s = host->screen())
        setGeometry(s->geometry());
}

void PlayBackForm::keyReleaseEvent(QKeyEvent* event)
{
    if (m_bFullScreen && event->key() == Qt::Key_Escape)
        OnFullScreen();
}

void PlayBackForm::OnMouseMoveInPane()
{
    // Only in full screen. A move while the controls are shown just restarts the idle count.
    if (!m_bFullScreen)
        return;
    if (m_bShowCtrlPanel) {
        m_nIdleTicks = 0;
        return;
    }
    // Shows the control bar and timeline and starts the 200 ms idle tick.
    m_bShowCtrlPanel = true;
    UpdateLayout();
    m_nIdleTicks = 0;
    m_pShowPanelTimer->start(200);
}

void PlayBackForm::OnShowPanelTimeout()
{
    // Smart mode never hides the controls.
    if (m_nPlaybackType == kTypeSmart)
        return;
    // Ticks 1 to 15 only count. The 16th tick, about 3.2 s after the last move, hides the controls
    // unless the mouse is over the bar or the timeline, which restarts the count.
    if (m_nIdleTicks <= 14) {
        ++m_nIdleTicks;
        return;
    }
    if (ui->oPlayCtrl->IsMouseInCtrl() || ui->oSearchResult->testAttribute(Qt::WA_UnderMouse)) {
        m_nIdleTicks = 0;
        return;
    }
    m_bShowCtrlPanel = false;
    UpdateLayout();
    m_nIdleTicks = 0;
    m_pShowPanelTimer->stop();
}

// ---- results, channel choice and the calendar ----

bool PlayBackForm::ShowsDay(const QDate& date, int pane) const
{
    // Results apply only to the selected pane, and only for the shown day, except under the event
    // type, which takes any date.
    return pane == ui->oVideoPlay->SelPaneIndex() && (m_nPlaybackType == kTypeEvent || date == m_oCurDate);
}

void PlayBackForm::OnRefreshRecord(QDate& date, QMap<RECORD_SRC_E, RECORD_LIST>* records, int pane)
{
    // Bound channels are refreshed for every result, before it is filtered.
    UpdatePlayingChannels();
    if (!records || !ShowsDay(date, pane))
        return;
    VideoPlaybackMgr* m = PaneMgr(pane);
    if (!m)
        return;
    ui->oSearchResult->SetRecordData(m->m_lChnId, date, *records, m->m_nRecordType, m->m_lCutBegin);
    ui->oRightPanel->m_pFileView->SetDayRecords(m->m_lChnId, date, *records);
    RefreshCtrlBar();
}

void PlayBackForm::OnRefreshRecord(std::map<CHN_ID, RECORD_LIST>& records)
{
    QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> all;
    // Each local channel's list is filed under the local source.
    for (const auto& entry : records)
        all[entry.first].insert(RECORD_SRC_E(kSrcLocal), entry.second);
    ui->oRightPanel->m_pFileView->SetRecords(all);
    RefreshCtrlBar();
}

void PlayBackForm::OnRefreshAlarmRec(QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>* records)
{
    if (records)
        ui->oRightPanel->m_pFileView->SetRecords(*records);
    RefreshCtrlBar();
}

void PlayBackForm::OnRefreshPicture(std::map<CHN_ID, SNAP_LIST>& pictures)
{
    ui->oRightPanel->m_pPicView->SetPictures(pictures);
    // The picture panel gets its own copy of the map.
    const std::map<CHN_ID, SNAP_LIST> copy = pictures;
    ui->oPicturePanel->SetPictures(copy);
}

void PlayBackForm::OnFinshRecPlay(RECORD_SRC_E enSrc, int nPanelId)
{
    // Only the selected pane's finished play updates the shown source.
    if (nPanelId != ui->oVideoPlay->SelPaneIndex())
        return;
    ui->oSearchResult->SetCurPlaySrc(enSrc);
    ui->oRightPanel->SetPlaySource(enSrc);
    RefreshCtrlBar();
}

void PlayBackForm::OnFinishClosePlayBack()
{
    // Any pane closing resets the shown source to 0.
    ui->oSearchResult->SetCurPlaySrc(0);
    ui->oRightPanel->SetPlaySource(0);
}

void PlayBackForm::OnSetPlayPos(N_TIME_T lTime, int nId)
{
    // Only the selected pane moves the timeline, and the file list's mark follows it.
    if (nId != ui->oVideoPlay->SelPaneIndex())
        return;
    ui->oSearchResult->SetPlayPos(lTime);
    ui->oRightPanel->m_pFileView->SetPlayTime(int(lTime));
}

void PlayBackForm::OnGetPlayTime()
{
    // No request is made under the event type or with no pane selected.
    if (m_nPlaybackType == kTypeEvent || ui->oVideoPlay->SelPaneIndex() == -1)
        return;
    if (VideoPlaybackMgr* m = PaneMgr(ui->oVideoPlay->SelPaneIndex()))
        m->GetPlayTime();
}

void PlayBackForm::OnSyncPlayTime(RECORD_SRC_E enPlaySrc, N_TIME_T lStdTime, N_TIME_T lThreshold)
{
    if (!m_bSyncPlay)
        return;
    // Panes within the layout's count get the reference time and threshold at the shared speed.
    const int n = CCommonUtil::GetWndCountByViewLayout(tagVideoLayout(ui->oVideoPlay->CurLayout()));
    for (int i = 0; i < n; ++i) {
        if (VideoPlaybackMgr* m = PaneMgr(i)) {
            m->SetSync(true);
            m->SyncPlayTime(enPlaySrc, lStdTime, lThreshold, m_enPlaySpeed);
        }
    }
    ui->oRightPanel->m_pFileView->SetPlayTime(int(lStdTime));
}

void PlayBackForm::OnCurDateChanged(QDate date)
{
    // The date is stored even with no selected pane, so later queries use it.
    m_oCurDate = date;
    if (ui->oVideoPlay->SelPaneIndex() >= 0) {
        RefreshPaneData(date);
        RefreshCtrlBar();
    }
}

void PlayBackForm::OnPlayWndRecord(int nPaneId)
{
    // Selects the pane, then acts as if Play were pressed on the bar.
    ui->oVideoPlay->SetSelPane(nPaneId);
    OnPausePlay(true);
}

void PlayBackForm::OnStepBack()
{
    const int sel = ui->oVideoPlay->SelPaneIndex();
    VideoPlay* p = sel >= 0 && sel < kPaneCount ? ui->oVideoPlay->Pane(sel) : nullptr;
    // Stepping works only when the pane reports type 4.
    if (p && p->GetPlayStatus().playType == 4)
        p->StepBack();
    RefreshCtrlBar();
}

void PlayBackForm::OnStepForward()
{
    const int sel = ui->oVideoPlay->SelPaneIndex();
    VideoPlay* p = sel >= 0 && sel < kPaneCount ? ui->oVideoPlay->Pane(sel) : nullptr;
    if (p && p->GetPlayStatus().playType == 4)
        p->StepForward();
    RefreshCtrlBar();
}

void PlayBackForm::CheckChannels(QList<CHN_ID>& ids)
{
    QList<qint64> list;
    for (CHN_ID id : ids)
        list << qint64(id);
    // Checks the channels in the group tree and updates the calendar as a user check would.
    ui->oGroupPanel->SetCheckedChannels(list, TREE_NODE_CHANNEL, true);
    OnChnCheckedChanged();
}

void PlayBackForm::OnChnCheckedChanged()
{
    // Only normal search follows checks with the calendar; the group tree is panel 1.
    if (m_nPlaybackType != kTypeNormal)
        return;
    QList<qint64> ids;
    ui->oGroupPanel->GetCheckedChannels(ids, false);
    QList<CHN_ID> list;
    for (qint64 id : ids)
        list << CHN_ID(id);
    SetCalendarChannels(list, 1);
}

void PlayBackForm::OnColCheckedChanged()
{
    if (m_nPlaybackType != kTypeNormal)
        return;
    QList<qint64> ids;
    ui->oCollect->GetCheckedChannels(ids, false);
    QList<CHN_ID> list;
    for (qint64 id : ids)
        list << CHN_ID(id);
    SetCalendarChannels(list, 0);
}

void PlayBackForm::SetCalendarChannels(QList<CHN_ID>& ids, int panel)
{
    // Within the cap, an unchanged list does nothing.
    if (ids.size() <= kPaneCount) {
        if (ids == m_lstCalendarChn)
            return;
        m_lstCalendarChn = ids;
    } else {
        PopInfo::GetInstance()->ShowMsg(
            PopMsg(1, tr("Up to %1 video channels are allowed at a time.").arg(kPaneCount)));
        // Over the cap, channels already listed are kept and new ones are added until kPaneCount.
        // For example, [1, 2] with ids 1..17 keeps 1 and 2 and adds 3..16. The panel is then
        // re-checked to that list without notifying.
        for (CHN_ID id : ids) {
            if (m_lstCalendarChn.size() >= kPaneCount)
                break;
            if (!m_lstCalendarChn.contains(id))
                m_lstCalendarChn << id;
        }
        QList<qint64> kept;
        for (CHN_ID id : m_lstCalendarChn)
            kept << qint64(id);
        if (panel == 1)
            ui->oGroupPanel->SetCheckedChannels(kept, TREE_NODE_CHANNEL, false);
        else
            ui->oCollect->SetCheckedChannels(kept, TREE_NODE_CHANNEL, false);
    }
    RefreshCalendar();
}

void PlayBackForm::RefreshCalendar()
{
    // No channels clears the calendar. Only normal and smart types query the current page.
    if (m_lstCalendarChn.isEmpty()) {
        ui->oCalendar->ClearMonthResult();
        return;
    }
    if (m_nPlaybackType != kTypeNormal && m_nPlaybackType != kTypeSmart)
        return;
    int year = 0, month = 0;
    ui->oCalendar->GetCurrentPage(year, month);
    OnCalendarCurrentPageChanged(year, month);
}

void PlayBackForm::GetSelSmartChn(CHN_ID chn)
{
    // The current channel is always stored, but the calendar follows it only in smart mode.
    m_lCurChnId = chn;
    if (m_nPlaybackType != kTypeSmart)
        return;
    m_lstCalendarChn = {chn};
    RefreshCalendar();
}

void PlayBackForm::OnCalendarCurrentPageChanged(int year, int month)
{
    CRecMonthInfo info;
    for (CHN_ID id : m_lstCalendarChn)
        info.chnList.push_back(id);
    info.year = year;
    info.month = month;
    // Target 0 sends the month result to the left calendar; see OnRefreshDailyRecResult.
    info.target = 0;
    QueryMonthStatus(info);
}

void PlayBackForm::QueryMonthStatus(CRecMonthInfo& info)
{
    // Smart queries with mask 3 and normal with mask 7; other types make no query. Pane 0's
    // manager asks.
    uint mask = 0;
    if (m_nPlaybackType == kTypeSmart)
        mask = 3;
    else if (m_nPlaybackType == kTypeNormal)
        mask = 7;
    else
        return;
    if (VideoPlaybackMgr* m = PaneMgr(0))
        m->SearchRecDailyStatus(mask, info);
}

void PlayBackForm::OnPopCalendarDailyRec(QDate date)
{
    if (!SelPaneValid(4))
        return;
    CRecMonthInfo info;
    // Target 1 sends the result to the timeline's calendar, for the selected pane's channel only
    // if its id is positive.
    info.target = 1;
    info.year = date.year();
    info.month = date.month();
    VideoPlaybackMgr* m = PaneMgr(ui->oVideoPlay->SelPaneIndex());
    if (m && m->m_lChnId > 0) {
        info.chnList.push_back(m->m_lChnId);
        QueryMonthStatus(info);
    }
}

void PlayBackForm::OnRefreshDailyRecResult(CRecMonthResult& result)
{
    if (result.target == 1)
        ui->oSearchResult->Calendar()->SetMonthResult(result);
    else if (result.target == 0)
        ui->oCalendar->SetMonthResult(result);
}

void PlayBackForm::OnDrawSmartArea(bool on)
{
    // Drawing happens only on pane 0, the pane motion search uses.
    if (VideoPlay* p = ui->oVideoPlay->Pane(0))
        p->DrawSmartArea(on);
}

void PlayBackForm::OnClearOrFullScreenDraw(bool full)
{
    // Has no effect unless an area is being drawn.
    if (m_pSmartSearch && m_pSmartSearch->m_bDrawing)
        m_pSmartSearch->SetAllCells(full);
}

// ---- downloads, clips, tags and locks ----

namespace {

void ShowNoPermission()
{
    // Uses the class's translation context, so the text shares translations with tr().
    PopInfo::Info(QCoreApplication::translate("PlayBackForm", "You do not have permission for this operation."));
}

N_TIME_T PlayMarkerTime(PlayBackTimelineForm* line)
{
    // The timeline gives the play position as an int.
    int t = 0;
    line->GetPlayPos(t);
    return N_TIME_T(t);
}
} // namespace

void PlayBackForm::GetDownloadRecords(QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>& records)
{
    // Starts from the file list's records and drops channels without the download right.
    ui->oRightPanel->m_pFileView->GetRecords(records);
    for (auto it = records.begin(); it != records.end();) {
        if (VideoPlay::MayDownload(it.key()))
            ++it;
        else
            it = records.erase(it);
    }
}

void PlayBackForm::GetDownloadTags(std::map<CHN_ID, RECORDTAG_LIST>& tags)
{
    ui->oRightPanel->m_pTagView->GetTagMap(tags);
    for (auto it = tags.begin(); it != tags.end();) {
        // Channels with no tags are dropped too.
        if (!it->second.empty() && VideoPlay::MayDownload(it->first))
            ++it;
        else
            it = tags.erase(it);
    }
}

void PlayBackForm::GetDownloadLocks(std::map<CHN_ID, RECORDLOCK_LIST>& locks)
{
    ui->oRightPanel->m_pLockFile->GetAllLocks(locks);
    for (auto it = locks.begin(); it != locks.end();) {
        if (!it->second.empty() && VideoPlay::MayDownload(it->first))
            ++it;
        else
            it = locks.erase(it);
    }
}

void PlayBackForm::OnRecordDownload()
{
    if (!SelPaneValid(3))
        return;
    // Downloads the selected pane's whole current day, 00:00:00 to 23:59:59 local time.
    const QDate day = PaneMgr(ui->oVideoPlay->SelPaneIndex())->m_oCurDate;
    OnDownloadRecrod(N_TIME_T(QDateTime(day, QTime(0, 0, 0)).toSecsSinceEpoch()),
                     N_TIME_T(QDateTime(day, QTime(23, 59, 59)).toSecsSinceEpoch()));
}

void PlayBackForm::OnDownloadRecrod(N_TIME_T lBegin, N_TIME_T lEnd)
{
    if (!SelPaneValid(3))
        return;
    VideoPlaybackMgr* m = PaneMgr(ui->oVideoPlay->SelPaneIndex());
    if (!m)
        return;
    // The right is checked on the channel the dialog starts from, whichever path asked.
    if (m->m_lChnId != -1 && !VideoPlay::MayDownload(m->m_lChnId)) {
        // Channel -1 skips the check.
        ShowNoPermission();
        return;
    }
    QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> records;
    GetDownloadRecords(records);
    CRecordBean current;
    current.chnId = m->m_lChnId;
    current.source = m->m_nPlaySrc;
    current.recordType = m->m_nRecordType;
    current.beginTime = lBegin;
    current.endTime = lEnd;
    std::map<CHN_ID, RECORDTAG_LIST> tags;
    GetDownloadTags(tags);
    std::map<CHN_ID, RECORDLOCK_LIST> locks;
    GetDownloadLocks(locks);
    // The dialog comes from a factory. No factory or no dialog means no download; the dialog is
    // deleted after its modal run.
    const PlaybackDownloadDialogs::RecordDownloadFactory& make = PlaybackDownloadDialogs::RecordDownload();
    if (!make)
        return;
    QDialog* dlg = make(records, current, tags, locks, m_nPlaybackType, this);
    if (!dlg)
        return;
    UiSeam::Exec(dlg);
    delete dlg;
}

void PlayBackForm::OnRecordCut(bool bCutting, int nId)
{
    VideoPlay* p = nId >= 0 && nId < kPaneCount ? ui->oVideoPlay->Pane(nId) : nullptr;
    VideoPlaybackMgr* m = p ? p->GetPlaybackMgr() : nullptr;
    if (!m) {
        QV_LOG(3, QStringLiteral("Invalid pane [%1]").arg(nId));
        return;
    }
    // A clip is a download: it needs the pane's channel's download right.
    if (bCutting && !VideoPlay::MayDownload(p->GetPlayStatus().chnId)) {
        // A refused clip turns the pane's clipping state back off.
        if (m->m_pStatus)
            m->m_pStatus->SetClipping(false);
        ShowNoPermission();
        return;
    }
    // Under sync play the cut is at the timeline marker; otherwise time 0 is passed.
    const N_TIME_T time = m_bSyncPlay ? PlayMarkerTime(ui->oSearchResult) : 0;
    m->MarkRecordCut(bCutting, false, m_bSyncPlay, time);
}

void PlayBackForm::OnLockRecord(bool on)
{
    if (!SelPaneValid(3))
        return;
    // Same rule as clips: the timeline marker under sync play, 0 otherwise.
    const N_TIME_T time = m_bSyncPlay ? PlayMarkerTime(ui->oSearchResult) : 0;
    if (VideoPlaybackMgr* m = PaneMgr(ui->oVideoPlay->SelPaneIndex()))
        m->MarkRecordLock(on, false, m_bSyncPlay, time);
}

void PlayBackForm::OnSetRecordLockStartTime(N_TIME_T time, int pane)
{
    // Only the selected pane's lock start is drawn, with end 0 until the lock ends.
    if (pane != ui->oVideoPlay->SelPaneIndex())
        return;
    ui->oSearchResult->m_oShowLock = qMakePair(time, N_TIME_T(0));
    ui->oSearchResult->OnRepaint();
}

void PlayBackForm::OnSetRecordLock(N_TIME_T begin, N_TIME_T end)
{
    if (!SelPaneValid(3))
        return;
    VideoPlay* p = ui->oVideoPlay->GetSelPane();
    VideoPlaybackMgr* m = p->GetPlaybackMgr();
    if (!m)
        return;
    CPlaybackLockInfo lock;
    lock.chnId = p->GetPlayStatus().chnId;
    lock.source = m->m_nPlaySrc;
    lock.startTime = begin;
    lock.endTime = end;
    // The lock is added from the dialog's edited info, and only if the dialog is accepted.
    PlaybackLockDetail dlg(nullptr);
    dlg.SetLockInfo(lock);
    if (UiSeam::Exec(&dlg) == QDialog::Accepted)
        m->AddLock(dlg.m_oLockInfo);
}

void PlayBackForm::OnRefreshRecordLock(QDate date, RECORDLOCK_LIST& locks, int pane)
{
    // Only the selected pane and its shown day update the lock list and timeline.
    if (pane != ui->oVideoPlay->SelPaneIndex())
        return;
    if (!SelPaneValid(3) || !ShowsDay(date, pane))
        return;
    VideoPlaybackMgr* m = PaneMgr(pane);
    if (!m)
        return;
    RECORDLOCK_LIST copy = locks;
    ui->oRightPanel->m_pLockFile->SetLocks(m->m_lChnId, date, copy);
    ui->oSearchResult->SetLockData(m->m_lChnId, date, copy);
}

void PlayBackForm::OnFinishAddLock(CPlaybackLockInfo& lock, int pane)
{
    if (pane != ui->oVideoPlay->SelPaneIndex())
        return;
    // Selects the new lock in the list and timeline and switches the right panel to locks.
    ui->oRightPanel->m_pLockFile->SelectLock(&lock);
    ui->oSearchResult->OnShowLock(&lock);
    ui->oRightPanel->SetLockChecked(true);
}

void PlayBackForm::OnUnlockRecord(CPlaybackLockInfo* lock)
{
    if (!SelPaneValid(3))
        return;
    // A null lock is logged and ignored.
    if (!lock) {
        QV_LOG(4, QStringLiteral("pLockInfo is null"));
        return;
    }
    if (VideoPlaybackMgr* m = PaneMgr(ui->oVideoPlay->SelPaneIndex()))
        m->DelLock(*lock);
}

void PlayBackForm::OnFinishDelLock(int pane, CPlaybackLockInfo& lock)
{
    if (pane != ui->oVideoPlay->SelPaneIndex())
        return;
    // The list and timeline get a copy of the deleted lock.
    CPlaybackLockInfo copy = lock;
    ui->oRightPanel->m_pLockFile->DeleteLock(copy);
    ui->oSearchResult->OnDelLock(copy);
}

void PlayBackForm::OnShowLock(CPlaybackLockInfo* lock)
{
    if (!lock) {
        QV_LOG(4, QStringLiteral("pLockInfo is null"));
        return;
    }
    CPlaybackLockInfo copy = *lock;   // lock may live in the list the selection rebuilds
    ui->oRightPanel->m_pLockFile->SelectLock(&copy);
    ui->oSearchResult->OnShowLock(&copy);
}

bool PlayBackForm::IsTagSupported()
{
    // Tags are allowed only while the timeline shows the center source.
    if (ui->oSearchResult->m_nCurPlaySrc == RECORD_SRC_CENTER)
        return true;
    QV_LOG(2, QStringLiteral("Dev tag record not support"));
    return false;
}

void PlayBackForm::AddRecordTag(const QString& name, N_TIME_T time)
{
    // A time of 0 or less adds nothing.
    if (time <= 0)
        return;
    CPlaybackTagInfo tag;
    tag.tagTime = time;
    tag.tagName = name.toStdString();
    // Under sync play every pane of type 4 gets the tag for its own channel, with the timeline's
    // source; otherwise only the selected pane gets it, with its own source.
    if (m_bSyncPlay) {
        for (int i = 0; i < kPaneCount; ++i) {
            VideoPlay* p = ui->oVideoPlay->Pane(i);
            if (!p || p->GetPlayStatus().playType != 4 || !p->GetPlaybackMgr())
                continue;
            tag.chnId = p->GetPlayStatus().chnId;
            p->GetPlaybackMgr()->AddTag(tag, uint(ui->oSearchResult->m_nCurPlaySrc));
        }
        return;
    }
    VideoPlay* p = ui->oVideoPlay->GetSelPane();
    VideoPlaybackMgr* m = p ? p->GetPlaybackMgr() : nullptr;
    if (!m)
        return;
    tag.chnId = p->GetPlayStatus().chnId;
    m->AddTag(tag, uint(m->m_nPlaySrc));
}

void PlayBackForm::OnQuickTag()
{
    // A quick tag is named "TAG" at the timeline marker.
    if (IsTagSupported())
        AddRecordTag(QStringLiteral("TAG"), PlayMarkerTime(ui->oSearchResult));
}

void PlayBackForm::OnDetailTag()
{
    if (!IsTagSupported())
        return;
    // Only what played before the dialog plays again after it.
    bool wasPlaying = false;
    if (m_bSyncPlay) {
        wasPlaying = !m_bSyncPaused;
    } else if (VideoPlay* p = ui->oVideoPlay->GetSelPane()) {
        const CPlayStatusBean& s = p->GetPlayStatus();
        // Playing means type 3 to 5 and not paused.
        wasPlaying = s.playType >= 3 && s.playType <= 5 && s.paused == 0;
    }
    if (wasPlaying)
        OnPausePlay(false);
    const N_TIME_T time = PlayMarkerTime(ui->oSearchResult);
    PlaybackCustomTag dlg(nullptr);
    dlg.SetTagInfo(QString(), time);
    if (UiSeam::Exec(&dlg) == QDialog::Accepted) {
        QString name;
        dlg.GetTagName(name);
        AddRecordTag(name, time);
    }
    if (wasPlaying)
        OnPausePlay(true);
}

void PlayBackForm::OnModifyOrDelTag(CPlaybackTagInfo& tag, bool del)
{
    if (!SelPaneValid(3))
        return;
    // Edits or deletes through the selected pane's manager.
    if (VideoPlaybackMgr* m = PaneMgr(ui->oVideoPlay->SelPaneIndex()))
        m->ModifyOrDelTag(tag, del, false);
}

void PlayBackForm::OnFinishAddTag(CPlaybackTagInfo& tag, int pane)
{
    if (pane != ui->oVideoPlay->SelPaneIndex())
        return;
    // The whole day's tags are reloaded from the manager so the list matches it, then the right
    // panel switches to tags.
    VideoPlaybackMgr* m = PaneMgr(pane);
    if (!m)
        return;
    PlaybackTagView* view = ui->oRightPanel->m_pTagView;
    view->SetAddedTag(tag);
    RECORDTAG_LIST tags;
    m->QueryDayTags(m_oCurDate, tags);
    view->SetDayTags(m->m_lChnId, m_oCurDate, tags, m->m_nPlaySrc);
    ui->oRightPanel->SetTagChecked(true);
}

void PlayBackForm::OnRefreshRecordTag(QDate date, RECORDTAG_LIST& tags, int pane)
{
    // Only the selected pane's shown day is applied; the views get a copy of the list.
    if (!ShowsDay(date, pane))
        return;
    VideoPlaybackMgr* m = PaneMgr(pane);
    if (!m)
        return;
    const RECORDTAG_LIST copy = tags;
    ui->oRightPanel->m_pTagView->SetDayTags(m->m_lChnId, date, copy, m->m_nPlaySrc);
    ui->oSearchResult->SetTagData(m->m_lChnId, date, copy);
}
