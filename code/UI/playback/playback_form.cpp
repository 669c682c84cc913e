#include "playback_form.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "custom_calendar.h"
#include "custom_datetimeedit.h"
#include "my_messagbox.h"
#include "panelctrl_btn.h"
#include "panelctrl_btngroup.h"
#include "playback_picture_view.h"
#include "playback_playctrl.h"
#include "playback_rcd_type_combobox.h"
#include "playback_right_panel.h"
#include "playback_show_picture_widget.h"
#include "playback_timelineform.h"
#include "playback_video_chn_panel.h"
#include "playback_video_manager.h"
#include "tree_channel_collect_dialog.h"
#include "tree_collect_panel.h"
#include "uiseam.h"
#include "video_play.h"
#include "video_playback_mgr.h"
#include "video_playctrl_layout.h"
#include "video_smart_search.h"
#include "view_panel.h"
#include <QButtonGroup>
#include <QFormLayout>
#include <QFrame>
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
constexpr int kPaneCount = 16;
constexpr int kTypeNormal = 0;
constexpr int kTypeSmart = 300;
constexpr int kTypeEvent = 1000;
constexpr int kTypeLocalRecord = 2000;
constexpr int kTypeLocalPicture = 2001;
constexpr int kTypeVca = 3000;
constexpr int kTypeReset = 3008;
constexpr int kSrcDevice = 2;
constexpr int kSrcLocal = 8;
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
    m_pSrcGroup = new QButtonGroup(this);
    m_pSrcGroup->setExclusive(true);
    m_pSrcGroup->addButton(ui->btnDeviceRecord, -1);
    m_pSrcGroup->addButton(ui->btnLocalRecord, -1);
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
    ui->oVideoPlay->InitScreen(screen, false, kPaneCount);

    // 7.
    m_pShowPanelTimer = new QTimer(this);
    m_pShowPanelTimer->setSingleShot(false);
    m_nIdleTicks = 0;
    m_bSyncPlay = false;
    m_bViewSelected = false;
    m_enPlaySpeed = PLAYBACK_SPEED_E(3);
    m_bSyncPaused = true;
    m_lCurChnId = -1;
    m_lstCalendarChn.clear();

    // 8.
    ui->splitter->setStretchFactor(0, 0);
    ui->splitter->setStretchFactor(1, 1);
    ui->oGroupPanel->show();
    m_nSrcType = kSrcDevice;
    m_nPlaybackType = kTypeNormal;
    ui->oPlayCtrl->SetPlaybackType(0);

    // 9.
    ui->oRcdType->SelectValue(m_nPlaybackType);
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
    ui->oVideoPlay->SetSelPane(0);
}

PlayBackForm::~PlayBackForm()
{
    delete ui;
    delete m_pSmartSearch;
}

void PlayBackForm::BuildForm()
{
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
    ui->oDivider->setFixedSize(10, 80);
    ui->oDivider->setCheckable(true);
    ui->oDivider->setFocusPolicy(Qt::NoFocus);
    ui->oRightPanel = new PlaybackRightPanel(ui->oRightWidtPanel);
    ui->oRightPanel->setFixedWidth(222);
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

    connect(ui->btnQuery, &QPushButton::clicked, this, &PlayBackForm::on_btnQuery_clicked);
    connect(ui->oDivider, &QPushButton::clicked, this, &PlayBackForm::on_oDivider_clicked);
}

void PlayBackForm::InitStyle()
{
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

    connect(tree, &DevicePanel::open_collect_dialog, this, &PlayBackForm::OnOpenCollectDialog);
    connect(tree, &DevicePanel::del_collect_chn, ui->oCollect, &CollectPanel::OnDeleteOneChn);
    connect(tree, &DevicePanel::check_changed, this, &PlayBackForm::OnChnCheckedChanged);
    connect(ui->oCollect, &CollectPanel::check_changed, this, &PlayBackForm::OnColCheckedChanged);
    connect(ui->oCollect, &CollectPanel::select_chn, this, &PlayBackForm::GetSelSmartChn);
    connect(tree, &PlaybackVideoChnPanel::select_chn, this, &PlayBackForm::GetSelSmartChn);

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

    connect(line, &PlayBackTimelineForm::playRecord, this,
            QOverload<N_TIME_T, RECORD_SRC_E>::of(&PlayBackForm::OnPlayRecord));
    connect(line, &PlayBackTimelineForm::playSyncRecord, this, &PlayBackForm::OnPlaySyncRecord);
    connect(line, &PlayBackTimelineForm::get_play_time, this, &PlayBackForm::OnGetPlayTime);
    connect(line, &PlayBackTimelineForm::sync_play_time, this, &PlayBackForm::OnSyncPlayTime);
    connect(line, &PlayBackTimelineForm::pop_calendar_daliyrec, this, &PlayBackForm::OnPopCalendarDailyRec);
    connect(line, &PlayBackTimelineForm::date_changed, this, &PlayBackForm::OnCurDateChanged);
    connect(line, &PlayBackTimelineForm::show_lock, this, &PlayBackForm::OnShowLock);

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
    connect(ui->oView, &ViewPanel::play_view, this, &PlayBackForm::OnViewRecordSearch);
    connect(ui->btnGroup, &QPushButton::clicked, this, &PlayBackForm::OnBtnSelGroup);
    connect(ui->btnView, &QPushButton::clicked, this, &PlayBackForm::OnBtnSelView);
    for (int i = 0; i < kPaneCount; ++i)
        ConnectPane(i);
}

void PlayBackForm::ConnectPane(int pane)
{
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
    connect(m, &VideoPlaybackMgr::setBtnLockStatus, ui->oPlayCtrl, &PlaybackPlayctrl::OnSetBtnLockStatus);
}

void PlayBackForm::ConnectLoginSignals(QObject* loginDlg)
{
    if (!loginDlg)
        return;
    connect(loginDlg, SIGNAL(hide_collect(bool)), this, SLOT(OnHideShowCollectPanel(bool)));
    connect(loginDlg, SIGNAL(hide_chn_col_btn(bool)), ui->oGroupPanel, SLOT(OnShowColFlag(bool)));
}

int PlayBackForm::GetPlaybackType(int itemValue)
{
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
    return ui->oRcdType->currentData(Qt::UserRole).toInt();
}

void PlayBackForm::UpdateLayout()
{
    const int type = m_nPlaybackType;
    const bool local = m_nSrcType == kSrcLocal;
    ui->frame_tagKeyWords->hide();
    ui->oRadioBtnPanel->setVisible(local);
    ui->oFrameRcdType->setVisible(!local);
    ui->SearchType->setVisible(!m_bFullScreen);
    ui->btnView->setVisible(type != kTypeSmart && !local);
    if (type == kTypeSmart || local) {
        ui->btnGroup->setChecked(true);
        ui->btnView->setChecked(false);
        ui->stackedWidget->setCurrentWidget(ui->oGroupPanel);
    }

    const bool ruleA = type == kTypeNormal || type == kTypeSmart;
    ui->oLeftPanel->setVisible(!m_bFullScreen);
    ui->oPlayCtrl->setVisible(!m_bFullScreen || m_bShowCtrlPanel);
    ui->oSearchResult->setVisible(ruleA && (!m_bFullScreen || m_bShowCtrlPanel));

    switch (type) {
    case kTypeNormal:
    case kTypeSmart:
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
    const int type = GetPlaybackType(CurrentItemValue());
    if (type == m_nPlaybackType)
        return;
    if (type != kTypeSmart && m_pSmartSearch->m_bDrawing)
        m_pSmartSearch->ShowSmartArea(false);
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
    ui->oVideoPlay->m_bSmartMode = type == kTypeSmart;
    if (VideoPlay* pane0 = ui->oVideoPlay->Pane(0))
        pane0->SetSmartSearch(type == kTypeSmart, m_pSmartSearch);
    ApplyPlaybackType(type);
    ApplyPaneMode(type);
    ui->oVideoPlay->SetSelPane(0);
}

void PlayBackForm::ApplyPlaybackType(int type)
{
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
    VIDEO_LAYOUT_E layout = VIDEO_LAYOUT_E(0);
    switch (type) {
    case kTypeEvent:
    case kTypeVca:
        m_bShowRightPanel = true;
        break;
    case kTypeLocalRecord:
    case kTypeLocalPicture:
        break;
    case kTypeSmart:
        m_bShowRightPanel = true;
        CServiceManager::GetInstance()->AvSetRenderScale(ui->oVideoPlay->PaneWnd(0), 0);
        break;
    default:
        m_bShowRightPanel = true;
        layout = VIDEO_LAYOUT_E(3);
        break;
    }
    ui->oCollect->SetCheckable(type != kTypeSmart);
    if (type != kTypeSmart)
        UpdateLayout();
    ui->oVideoPlay->SetPaneLayout(layout);
}

void PlayBackForm::OnBtnDeviceRecordClicked()
{
    if (m_nSrcType == kSrcDevice)
        return;
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Switching the source will clear current search results. Continue?"))
        != QDialog::Accepted) {
        ui->btnLocalRecord->setChecked(true);
        return;
    }
    if (m_nPlaybackType == kTypeLocalPicture) {
        ClearPictures();
        UpdatePlayingChannels();
    } else if (m_nPlaybackType == kTypeLocalRecord) {
        OnCloseAll();
    }
    m_nSrcType = kSrcDevice;
    m_enPlaySpeed = PLAYBACK_SPEED_E(3);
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
    const int type = ui->radioBtnRecord->isChecked() ? kTypeLocalRecord : kTypeLocalPicture;
    OnCloseAll();
    m_enPlaySpeed = PLAYBACK_SPEED_E(3);
    ui->oSearchResult->Reset();
    m_lstCalendarChn.clear();
    ui->oCalendar->ClearMonthResult();
    m_lCurChnId = -1;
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
    if (m_pSmartSearch) {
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

    m_nPlaybackType = kTypeReset;
    ClearPictures();
    m_nSrcType = kSrcDevice;
    ui->btnDeviceRecord->setChecked(true);
    ui->oRcdType->SelectValue(kTypeNormal);
    ui->oRcdType->setEnabled(true);
    OnSetPlaybackType(0);

    m_bSyncPlay = false;
    m_enPlaySpeed = PLAYBACK_SPEED_E(3);
    m_bSyncPaused = true;
    m_lCurChnId = -1;
}

void PlayBackForm::OnBtnSelView()
{
    m_bViewSelected = true;
}

void PlayBackForm::OnBtnSelGroup()
{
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

void PlayBackForm::RefreshCtrlBar()
{
}

// ---- search, playing, downloads, tags, locks and results come with their own work ----

void PlayBackForm::on_btnQuery_clicked() {}
void PlayBackForm::OnViewRecordSearch(CViewBean&) {}
QList<CHN_ID> PlayBackForm::GetSelIdList() { return {}; }
void PlayBackForm::OnSmartRecordSearch(bool) {}
void PlayBackForm::OnSelPaneRefresh() {}
void PlayBackForm::OnMouseMoveInPane() {}
void PlayBackForm::OnFullScreen() {}
void PlayBackForm::OnShowPanelTimeout() {}
void PlayBackForm::OnFullScreenTimeout() {}
void PlayBackForm::OnSyncPlay(bool) {}
void PlayBackForm::OnStop() {}
void PlayBackForm::OnCloseAll() {}
void PlayBackForm::OnPausePlay(bool) {}
void PlayBackForm::OnChangeSpeed(PLAYBACK_SPEED_E) {}
void PlayBackForm::OnPlayRecord(N_TIME_T, RECORD_SRC_E) {}
void PlayBackForm::OnPlaySyncRecord(N_TIME_T, RECORD_SRC_E) {}
void PlayBackForm::OnPlayRecord(CRecordBean*) {}
void PlayBackForm::OnPlayTagTime(N_TIME_T, int) {}
void PlayBackForm::OnSetDowStartTime(N_TIME_T, int) {}
void PlayBackForm::OnSetDowEndTime(int) {}
void PlayBackForm::OnRecordDownload() {}
void PlayBackForm::OnDownloadRecrod(N_TIME_T, N_TIME_T) {}
void PlayBackForm::OnRecordCut(bool, int) {}
void PlayBackForm::OnLockRecord(bool) {}
void PlayBackForm::OnSetRecordLockStartTime(N_TIME_T, int) {}
void PlayBackForm::OnSetRecordLock(N_TIME_T, N_TIME_T) {}
void PlayBackForm::OnRefreshRecordLock(QDate, RECORDLOCK_LIST&, int) {}
void PlayBackForm::OnFinishAddLock(CPlaybackLockInfo&, int) {}
void PlayBackForm::OnUnlockRecord(CPlaybackLockInfo*) {}
void PlayBackForm::OnFinishDelLock(int, CPlaybackLockInfo&) {}
void PlayBackForm::OnShowLock(CPlaybackLockInfo*) {}
void PlayBackForm::OnQuickTag() {}
void PlayBackForm::OnDetailTag() {}
void PlayBackForm::OnModifyOrDelTag(CPlaybackTagInfo&, bool) {}
void PlayBackForm::OnFinishAddTag(CPlaybackTagInfo&, int) {}
void PlayBackForm::OnRefreshRecordTag(QDate, RECORDTAG_LIST&, int) {}
void PlayBackForm::OnRefreshRecord(QDate&, QMap<RECORD_SRC_E, RECORD_LIST>*, int) {}
void PlayBackForm::OnRefreshRecord(std::map<CHN_ID, RECORD_LIST>&) {}
void PlayBackForm::OnRefreshAlarmRec(QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>*) {}
void PlayBackForm::OnRefreshPicture(std::map<CHN_ID, SNAP_LIST>&) {}
void PlayBackForm::OnFinshRecPlay(RECORD_SRC_E, int) {}
void PlayBackForm::OnFinishClosePlayBack() {}
void PlayBackForm::OnSetPlayPos(N_TIME_T, int) {}
void PlayBackForm::OnGetPlayTime() {}
void PlayBackForm::OnSyncPlayTime(RECORD_SRC_E, N_TIME_T, N_TIME_T) {}
void PlayBackForm::OnCurDateChanged(QDate) {}
void PlayBackForm::OnPlayWndRecord(int) {}
void PlayBackForm::OnStepBack() {}
void PlayBackForm::OnStepForward() {}
void PlayBackForm::OnChnCheckedChanged() {}
void PlayBackForm::OnColCheckedChanged() {}
void PlayBackForm::GetSelSmartChn(CHN_ID) {}
void PlayBackForm::OnCalendarCurrentPageChanged(int, int) {}
void PlayBackForm::OnPopCalendarDailyRec(QDate) {}
void PlayBackForm::OnRefreshDailyRecResult(CRecMonthResult&) {}
void PlayBackForm::OnDrawSmartArea(bool) {}
void PlayBackForm::OnClearOrFullScreenDraw(bool) {}
