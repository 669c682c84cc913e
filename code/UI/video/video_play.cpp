/*
 * Runs one video pane: a widget whose native child window is handed to the playback service, with
 * a control bar, a status strip and a seek slider laid over it. Buttons, context-menu actions,
 * mouse, wheel and drag-and-drop all end in slots here. Slow service calls go out as queued
 * signals to a VideoBackground object running on the pane's own thread, while quick queries call
 * the service manager directly. Service events carrying this pane's window handle are copied and
 * queued back to the GUI thread, then turned into status refreshes, error text or forwarded
 * events. RefreshPlayStatus is the hub: it reads status and capabilities into the
 * VideoPlayStatusBean that the control bar, PTZ manager and playback manager share, then picks
 * overlays and registry entries.
 */
#include "video_play.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "svc_rec_org.h"
#include "svc_rec_pane.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "video_action_manager.h"
#include "video_back_thread.h"
#include "video_background.h"
#include "video_custom_slider.h"
#include "video_image_enhance.h"
#include "video_label.h"
#include "video_manual_snap.h"
#include "video_pane_dialogs.h"
#include "video_play_ctrl.h"
#include "video_play_status.h"
#include "video_play_status_bean.h"
#include "video_playback_mgr.h"
#include "video_playing_registry.h"
#include "video_ptz_manager.h"
#include "video_seq_display.h"
#include "video_smart_search.h"
#include <QAction>
#include <QPixmap>
#include <QDebug>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QThread>
#include <QUrl>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDateTime>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr unsigned int kCapIntercom = 0x200;
constexpr int kRightDownload = 0x4;   // channel right: download recordings

// Shorthand for the process-wide service manager that every service query and command in this file
// goes through.
CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Only these screen ids get the bar, strip and context menu in a playback pane; enterEvent and
// contextMenuEvent both consult it.
bool ShowsPlaybackControls(int screenId)
{
    return screenId == 1 || screenId == 10 || screenId == 14;
}

} // namespace

// Builds the nested frames by hand. The error label, the "no video" widget and the "play
// recording" widget share one horizontal layout, and ResetPanel keeps exactly one of the three
// visible.
void Ui_VideoPlay::setupUi(QWidget* w)
{
    w->setObjectName(QStringLiteral("VideoPlay"));
    w->resize(671, 445);
    w->setMouseTracking(true);
    w->setAutoFillBackground(true);
    w->setMinimumSize(20, 20);
    w->setWindowTitle(QString());

    verticalLayout = new QVBoxLayout(w);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    VideoFrame = new QFrame(w);
    VideoFrame->setObjectName(QStringLiteral("VideoFrame"));
    VideoFrame->setFrameShape(QFrame::Box);
    VideoFrame->setFrameShadow(QFrame::Plain);
    verticalLayout->addWidget(VideoFrame);

    verticalLayout_2 = new QVBoxLayout(VideoFrame);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    oVideoPlayArea = new QWidget(VideoFrame);
    oVideoPlayArea->setObjectName(QStringLiteral("oVideoPlayArea"));
    oVideoPlayArea->setAcceptDrops(true);
    oVideoPlayArea->setMouseTracking(false);
    verticalLayout_2->addWidget(oVideoPlayArea);

    horizontalLayout_2 = new QHBoxLayout(oVideoPlayArea);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);

    frame_BK = new QFrame(oVideoPlayArea);
    frame_BK->setObjectName(QStringLiteral("frame_BK"));
    frame_BK->setFrameShape(QFrame::StyledPanel);
    frame_BK->setFrameShadow(QFrame::Raised);
    horizontalLayout_2->addWidget(frame_BK);

    horizontalLayout = new QHBoxLayout(frame_BK);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));

    label = new VideoLabel(frame_BK);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignCenter);
    label->setMouseTracking(true);
    label->setMinimumSize(20, 20);
    label->setTextFormat(Qt::PlainText);
    label->setText(QString());
    horizontalLayout->addWidget(label);

    oNoVideo = new QWidget(frame_BK);
    oNoVideo->setObjectName(QStringLiteral("oNoVideo"));
    oNoVideo->setMouseTracking(true);
    horizontalLayout->addWidget(oNoVideo);

    oPlayRec = new QWidget(frame_BK);
    oPlayRec->setObjectName(QStringLiteral("oPlayRec"));
    oPlayRec->setMouseTracking(true);
    horizontalLayout->addWidget(oPlayRec);
}

VideoPlay::VideoPlay(bool bLive, int nPaneId, int nScreenId, QWidget* parent, int nDisplayMode)
    : QWidget(parent), ui(new Ui_VideoPlay), m_nPaneId(nPaneId), m_nScreenId(nScreenId), m_bLive(bLive),
      m_nDisplayMode(nDisplayMode)
{
    // Registers the metatypes before any queued connection below carries pane-specific argument
    // types.
    RegisterVideoMetaTypes();
    ui->setupUi(this);

    // The slider's 0..1000 range matches the per-mille position that OnRefreshSlider receives. It
    // stays hidden until the playback manager reports a position.
    m_pSlider = new CustomSlider(Qt::Horizontal, ui->VideoFrame);
    m_pSlider->setObjectName(QStringLiteral("playbackInVideoSlider"));
    m_pSlider->setRange(0, 1000);
    m_pSlider->setPageStep(0);
    m_pSlider->hide();
    m_pSnapTimer = new QTimer(this);
    ui->frame_BK->setFrameShape(QFrame::NoFrame);
    ui->label->setText(QString());

    auto* noVideoLayout = new QHBoxLayout(ui->oNoVideo);
    auto* noVideo = new QLabel(ui->oNoVideo);
    noVideo->setObjectName(QStringLiteral("NoVideo"));
    noVideoLayout->addWidget(noVideo, 0, Qt::AlignCenter);
    auto* playRecLayout = new QHBoxLayout(ui->oPlayRec);
    auto* resume = new QPushButton(ui->oPlayRec);
    resume->setObjectName(QStringLiteral("Resume"));
    playRecLayout->addWidget(resume, 0, Qt::AlignCenter);
    connect(resume, &QPushButton::clicked, this, &VideoPlay::OnClickPlayRecord);
    setAcceptDrops(true);

    // Calling winId() gives the play area a native window. This handle is the pane's identity
    // towards the service: every Av* call uses it, and Update compares event fields against it.
    m_hWnd = reinterpret_cast<N_HWND>(ui->oVideoPlayArea->winId());

    m_pPlayCtrl = new VideoPlayCtrl(m_hWnd, ui->VideoFrame);
    m_pPlayStatus = new VideoPlayStatus(ui->VideoFrame);
    // One status bean is shared by the control bar, status strip, PTZ manager and playback
    // manager, so a state change written through any of them is seen by all.
    m_pStatusBean = new VideoPlayStatusBean(m_pPlayCtrl, m_pPlayStatus);
    m_pPtzManager = new VideoPtzManager(m_pStatusBean, m_hWnd);
    m_pActionMgr = new ActionManager;
    m_pPlaybackMgr = new VideoPlaybackMgr(m_pStatusBean, m_hWnd, m_nPaneId);
    m_pSeqDisplay = new VideoSeqDisplay(this);
    m_pBackThread = new VideoBackThread(m_pSeqDisplay);
    m_pBackground = new VideoBackground;

    connect(m_pPlayStatus, &VideoPlayStatus::setCtrlPanel, this, &VideoPlay::OnSetCtrlPanel);
    connect(m_pSlider, &CustomSlider::setCtrlPanel, this, &VideoPlay::OnSetCtrlPanel);
    ConnectActions();
    connect(m_pPlayStatus, &VideoPlayStatus::size_changed, this, &VideoPlay::ResizeCtrlStatus);
    connect(ui->label, &VideoLabel::mouseMoveSig, this, &VideoPlay::mouseMoveSlot);
    connect(m_pPlaybackMgr, &VideoPlaybackMgr::finish_setchannel, this, &VideoPlay::RefreshPlayStatus);
    connect(m_pPlaybackMgr, &VideoPlaybackMgr::set_err_msg, this, &VideoPlay::setErrMsg);
    connect(m_pPlaybackMgr, &VideoPlaybackMgr::reset_panel, this, &VideoPlay::ResetPanel);
    connect(m_pPlaybackMgr, &VideoPlaybackMgr::record_cut, this, &VideoPlay::OnRecordCut);
    connect(m_pPlaybackMgr, &VideoPlaybackMgr::refresh_slider, this, &VideoPlay::OnRefreshSlider);
    connect(m_pPlaybackMgr, &VideoPlaybackMgr::sig_norecord, this, &VideoPlay::OnNoRecord);
    connect(m_pPlaybackMgr, &VideoPlaybackMgr::smartplay_success, this, &VideoPlay::OnOpenSmartAreaDrea);
    connect(m_pSlider, &CustomSlider::moveToPos, m_pPlaybackMgr, &VideoPlaybackMgr::OnSetPlayPos);
    connect(m_pSlider, &QSlider::sliderMoved, m_pPlaybackMgr, &VideoPlaybackMgr::OnSetPlayPos);
    ConnectWorker();

    // The worker object is placed on the thread before the thread starts, so the queued signals
    // wired in ConnectWorker run there rather than on the GUI thread.
    m_pBackground->RunOn(m_pBackThread);
    m_pBackThread->start(QThread::InheritPriority);

    m_pPlayStatus->SetCloseVisible(false);
    UpdateToolTip();
    setMinimumSize(20, 20);
    ui->label->setMinimumSize(20, 20);
    // These children also feed eventFilter, which times resizes and catches the play area's first
    // resize after a pane resize.
    for (QWidget* w : {static_cast<QWidget*>(ui->label), ui->oNoVideo, ui->oPlayRec, ui->oVideoPlayArea})
        w->installEventFilter(this);
    ui->oNoVideo->setMouseTracking(true);
    ui->oPlayRec->setMouseTracking(true);

    // Update may be called off the GUI thread; the queued connection moves handling onto the
    // pane's thread.
    connect(this, &VideoPlay::report_event, this, &VideoPlay::OnReportEvent, Qt::QueuedConnection);

    // Service events are attached last, after every helper exists, so no event can reach a
    // half-built pane.
    RefreshPlayStatus();
    Svc()->AttachServiceEvent(this, EVENT_GROUP_PANE);
}

VideoPlay::~VideoPlay()
{
    // Teardown order matters: events are detached first so no new copies arrive, then the worker
    // thread is stopped and joined before the helpers it uses are deleted.
    Svc()->DetachServiceEvent(this, EVENT_GROUP_PANE);
    m_pBackThread->quit();
    m_pBackThread->wait();
    Svc()->AvStopPlay(m_hWnd);
    // Answers and event copies still queued for the pane are freed without acting on them.
    m_bClosing = true;
    // With m_bClosing set, each OnReportEvent delivered here only deletes its copy, and the sound
    // and no-record slots return at once.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);

    // A restricted pane never entered the registry (see UpdatePlayingRegistry), so only others are
    // removed.
    if (m_pStatusBean && !m_pStatusBean->bRestricted) {
        const int tree = VideoPlayingRegistry::TreeOfScreen(m_nScreenId);
        if (tree >= 0)
            VideoPlayingRegistry::Remove(tree, m_hWnd);
    }
    delete m_pSeqDisplay;
    delete m_pBackground;
    delete m_pPlaybackMgr;
    delete m_pActionMgr;
    delete m_pStatusBean;
    delete m_pPtzManager;
    delete m_pPlayCtrl;
    delete m_pPlayStatus;
    delete m_pSlider;
    delete m_pBackThread;
    delete ui;
}

// Each bar button and its context-menu action go to the same slot, so both paths behave the same.
// Start-cut and stop-cut both reach OnCut, which flips the current clipping state rather than
// trusting which action fired.
void VideoPlay::ConnectActions()
{
    const Ui_VideoPlayCtrl* b = m_pPlayCtrl->ui;
    const ActionManager* a = m_pActionMgr;
    connect(b->btnPlay, &QPushButton::clicked, this, &VideoPlay::OnPlayClicked);
    connect(b->btnSnap, &QPushButton::clicked, this, &VideoPlay::onClickSnap);
    connect(a->actSnap, &QAction::triggered, this, &VideoPlay::onClickSnap);
    connect(a->actContinuousSnap, &QAction::triggered, this, &VideoPlay::onClickContinuousSnap);
    connect(b->btnRec, &QPushButton::clicked, this, &VideoPlay::onClickRec);
    connect(a->actLocalRec, &QAction::triggered, this, &VideoPlay::OnRec);
    connect(a->actCentralRec, &QAction::triggered, this, &VideoPlay::OnManualRec);
    connect(b->btnCut, &QPushButton::clicked, this, &VideoPlay::onClickCut);
    connect(a->actStartCut, &QAction::triggered, this, &VideoPlay::OnCut);
    connect(a->actStopCut, &QAction::triggered, this, &VideoPlay::OnCut);
    connect(a->actDownload, &QAction::triggered, this, &VideoPlay::OnDownload);
    connect(b->btnPtz, &QPushButton::clicked, this, &VideoPlay::onClickPtz);
    connect(a->actPtz, &QAction::triggered, this, &VideoPlay::onClickPtz);
    connect(b->btnFisheye, &QPushButton::clicked, this, &VideoPlay::onClickFisheye);
    connect(a->actFisheye, &QAction::triggered, this, &VideoPlay::onClickFisheye);
    connect(b->btnZoom, &QPushButton::clicked, this, &VideoPlay::onClickZoom);
    connect(a->actZoom, &QAction::triggered, this, &VideoPlay::onClickZoom);
    connect(b->btnPlayBack, &QPushButton::clicked, this, &VideoPlay::OnClickPlayback);
    connect(a->actInstant, &QAction::triggered, this, &VideoPlay::OnToggleInstant);
    connect(b->btnStop, &QPushButton::clicked, this, &VideoPlay::OnStopClicked);
    connect(m_pPlayCtrl, &VideoPlayCtrl::set_sound, this, &VideoPlay::OnSetSound);
    connect(m_pPlayCtrl, &VideoPlayCtrl::set_intercom, this, &VideoPlay::OnSetIntercom);
    connect(a->actIntercom, &QAction::triggered, this, &VideoPlay::OnToggleIntercom);
    connect(m_pPlayCtrl, &VideoPlayCtrl::setPlaySpeed, this, &VideoPlay::OnSetPlaySpeed);
    connect(b->btnAlarmOut, &QPushButton::clicked, this, &VideoPlay::OnAlarmOut);
    connect(a->actAlarmOut, &QAction::triggered, this, &VideoPlay::OnAlarmOut);
    connect(b->btnImageEnhance, &QPushButton::clicked, this, &VideoPlay::OnImageEnhance);
    connect(a->actVideoSettings, &QAction::triggered, this, &VideoPlay::OnImageEnhance);
    connect(a->actScale, &QAction::triggered, this, &VideoPlay::onScale);
    connect(a->actStretch, &QAction::triggered, this, &VideoPlay::OnStretch);
    connect(a->actMaximize, &QAction::triggered, this, &VideoPlay::OnMaximize);
    connect(a->actFullScreen, &QAction::triggered, this, &VideoPlay::full_screen);
    connect(a->actSnapAll, &QAction::triggered, this, &VideoPlay::snap_all);
    connect(a->actSysConfig, &QAction::triggered, this, &VideoPlay::sys_config);
    connect(a->actCloseAll, &QAction::triggered, this, &VideoPlay::close_all_inthread);
    connect(m_pPlayStatus->ui->btnClose, &QPushButton::clicked, this, &VideoPlay::OnClickClose);
    connect(a->actClose, &QAction::triggered, this, &VideoPlay::OnClickClose);
    connect(a->actCameraInfo, &QAction::triggered, this, &VideoPlay::OnViewCameraInfo);
    connect(a->actAutoStream, &QAction::triggered, this, &VideoPlay::OnClickAutoStream);
    connect(a->actMainStream, &QAction::triggered, this, &VideoPlay::OnClickMainStream);
    connect(a->actSubStream, &QAction::triggered, this, &VideoPlay::OnClickSubStream);
    connect(a->actThirdStream, &QAction::triggered, this, &VideoPlay::OnClickThirdStream);
    connect(a->actPlayToWall, &QAction::triggered, this, &VideoPlay::OnPlayToVideoWall);
    connect(a->actVcaRule, &QAction::triggered, this, &VideoPlay::OnClickIva);
    connect(a->actManualAlarm, &QAction::triggered, this, &VideoPlay::onClickAlarm);
    connect(a->actPlayLocal, &QAction::triggered, this, &VideoPlay::OnPlayLocalVideo);
    connect(a->actWndInfo, &QAction::triggered, this, &VideoPlay::OnWndInfo);
    // Each timer tick takes one more picture of a burst started by ClickContinuousSnap.
    connect(m_pSnapTimer, &QTimer::timeout, this, &VideoPlay::ClickConSnap);
}

// Every command to the worker is queued, so these emits return at once and the service calls run
// on the background thread in emit order.
void VideoPlay::ConnectWorker()
{
    VideoBackground* w = m_pBackground;
    const auto q = Qt::QueuedConnection;
    connect(this, &VideoPlay::play_live, w, &VideoBackground::OnPlayLive, q);
    connect(this, &VideoPlay::change_stream, w, &VideoBackground::OnChangeStream, q);
    connect(this, &VideoPlay::stop_play, w, &VideoBackground::OnStopPlay, q);
    // A view resource's preset.
    connect(this, &VideoPlay::goto_preset, w, &VideoBackground::OnGotoPreset, q);
    // The handle overload starts two-way audio for the pane's own window; the channel overload,
    // used by StartIntercom, names a channel directly.
    connect(this, QOverload<N_HWND>::of(&VideoPlay::start_intercom), w,
            QOverload<N_HWND>::of(&VideoBackground::OnStartIntercom), q);
    connect(this, QOverload<CHN_ID>::of(&VideoPlay::start_intercom), w,
            QOverload<CHN_ID>::of(&VideoBackground::OnStartIntercom), q);
    connect(this, &VideoPlay::stop_intercom, w, &VideoBackground::OnStopIntercom, q);
    connect(this, &VideoPlay::start_sound, w, &VideoBackground::OnStartSound, q);
    connect(this, &VideoPlay::stop_sound, w, &VideoBackground::OnStopSound, q);
    connect(this, &VideoPlay::step_back, w, &VideoBackground::OnStepBack, q);
    connect(this, &VideoPlay::step_forward, w, &VideoBackground::OnStepForward, q);
    connect(this, &VideoPlay::play_event, w, &VideoBackground::OnPlayEvent, q);
    // Results come back queued, so OnFinishPlaySound and OnNoRecord run on the GUI thread.
    connect(w, &VideoBackground::finish_playsound, this, &VideoPlay::OnFinishPlaySound, q);
    connect(w, &VideoBackground::sig_norecord, this, &VideoPlay::OnNoRecord, q);
    connect(this, &VideoPlay::play_file, m_pPlaybackMgr, &VideoPlaybackMgr::OnPlayFile, q);
    m_pPlaybackMgr->ConnectWorker(w);
}

// ---- service events ---------------------------------------------------------------------

void VideoPlay::Update(CEventBean* data)
{
    // Field A holds the window handle for status and error events, and field C holds it for
    // record-end and notice events. Any other type, or another pane's handle, is dropped.
    if (!data)
        return;
    const long long me = static_cast<long long>(reinterpret_cast<quintptr>(m_hWnd));
    bool mine = false;
    if (data->type == PANE_EVENT_STATUS || data->type == PANE_EVENT_ERROR)
        mine = data->A == me;
    else if (data->type == PANE_EVENT_RECORD_END || data->type == PANE_EVENT_NOTICE)
        mine = data->C == me;
    if (mine)
        emit report_event(m_parcels.Hold(new CEventBean(*data)));
}

void VideoPlay::OnReportEvent(CEventBean* pEvent)
{
    // The copy is taken back from m_parcels first, so from here on this method alone deletes it,
    // on every path.
    m_parcels.Take(pEvent);
    if (!pEvent)
        return;
    if (m_bClosing) {
        delete pEvent;
        return;
    }
    switch (pEvent->type) {
    case PANE_EVENT_STATUS:
        RefreshPlayStatus();
        emit refresh_status(m_nPaneId);
        break;
    case PANE_EVENT_ERROR:
        setErrMsg(static_cast<int>(pEvent->B));
        break;
    case PANE_EVENT_RECORD_END:
        // The channel's rights are read again when a recording ends. If the lookup fails, or
        // neither bit 0x2 nor 0x4 is set, playback is closed.
        if (m_pPlaybackMgr->m_lChnId >= 1) {
            CChannelBean chn;
            if (Svc()->GetChnInfo(m_pPlaybackMgr->m_lChnId, chn) != 0 || !(chn.rights & (0x2 | 0x4)))
                m_pPlaybackMgr->ClosePlayback();
        }
        // A fresh copy is sent because pEvent is deleted at the end of this method, before the
        // queued receiver runs.
        emit play_event(m_hWnd, new CEventBean(*pEvent));
        break;
    case PANE_EVENT_NOTICE:
        emit play_event(m_hWnd, new CEventBean(*pEvent));
        break;
    default:
        break;
    }
    delete pEvent;
}

// ---- state -----------------------------------------------------------------------------

void VideoPlay::RefreshPlayStatus()
{
    // Reads status first, then capabilities, into the shared bean. The panel, tooltip, PTZ cursor
    // and speed button below all depend on those fresh values.
    CPlayStatusBean status;
    Svc()->AvPlayGetStatus(m_hWnd, status);
    m_pStatusBean->SetPlayStatus(status, m_bLive);
    m_pPtzManager->SyncZoomArea();
    m_pPlaybackMgr->RefreshPlayTimePoll();
    ResetPanel();
    UpdateToolTip();

    unsigned int mask = 0;
    Svc()->AvPlayGetCapability(m_hWnd, mask);
    m_pStatusBean->ApplyCapability(mask, m_bLive, m_nScreenId);
    m_pPtzManager->UpdateMousePtz();

    const int type = m_pStatusBean->oPlayStatus.playType;
    if (type == VIDEO_PLAY_RECORD_SPEED) {
        m_pPlayCtrl->ui->btnSpeed->show();
        tagPlaybackSpeed speed = PLAYBACK_SPEED_1;
        // Only shown: sending it back to the player would end a pause (or undo a newer speed)
        // that the pane's worker applied after the status above was read.
        if (Svc()->AvGetPlaySpeed(m_hWnd, speed) == 0)
            m_pPlayCtrl->ShowPlaySpeed(speed);
    } else if (type == VIDEO_PLAY_RECORD_FILE && m_bLive && (mask & kCapIntercom)) {
        CVoiceStateInfo voice;
        Svc()->AvGetVoiceStatus(voice);
        CChannelBean chn;
        Svc()->GetChnInfo(status.chnId, chn);
        m_pStatusBean->SetIntercom(voice.talkChannel > 0 && voice.talkOpen != 0 &&
                                   voice.talkChannel == chn.video.audioChannelId);
    }
    if (type == VIDEO_PLAY_NONE) {
        m_pPlayCtrl->hide();
        m_pPlayStatus->SetCloseVisible(false);
        m_pPlayStatus->hide();
    }
    // The speed button belongs to speed playback alone, so every other play type hides it,
    // including after a switch away from speed playback.
    if (type != VIDEO_PLAY_RECORD_SPEED)
        m_pPlayCtrl->ui->btnSpeed->hide();

    // Only screens 9 and 11 are told of status changes, with the play type, channel and window
    // handle.
    if (m_nScreenId == 9 || m_nScreenId == 11)
        emit playstatus_changed(VIDEO_PLAY_TYPE_E(type), status.chnId, m_hWnd);
    UpdatePlayingRegistry(status.chnId);

    if (type == VIDEO_PLAY_NONE)
        return;
    // A pane under the pointer has its bars re-shown after a status change. A pane away from the
    // pointer still sends the panel size during speed playback or live local recording, so the
    // service knows the overlay layout.
    if (IsUnderPointer()) {
        // A pane that waits for its channel shows only its error, not the bar's camera figures.
        if (type != VIDEO_PLAY_RECORD_SPEED && status.playing != 0 && !(!m_bLive && SmartSearchDrawing())) {
            if (m_pPlayCtrl->isHidden())
                m_pPlayCtrl->show();
            if (m_pPlayStatus->isHidden())
                m_pPlayStatus->show();
        }
        OnSetCtrlPanel();
    } else if (type == VIDEO_PLAY_RECORD_SPEED ||
               (type == VIDEO_PLAY_LIVE && m_pStatusBean->oPlayStatus.localRecord != 0)) {
        OnSetCtrlPanel();
    }
}

// The pane is removed first and re-added only while playing. A stopped pane thus drops out, and a
// channel change lists the new channel. A screen with no tree (negative) is skipped.
void VideoPlay::UpdatePlayingRegistry(CHN_ID lChnId)
{
    if (m_pStatusBean->bRestricted)
        return;
    const int tree = VideoPlayingRegistry::TreeOfScreen(m_nScreenId);
    if (tree < 0)
        return;
    VideoPlayingRegistry::Remove(tree, m_hWnd);
    if (m_pStatusBean->oPlayStatus.playing != 0)
        VideoPlayingRegistry::Add(tree, lChnId, m_hWnd);
}

// A live pane takes its channel from the play status; a playback pane takes the channel chosen in
// the playback manager, which may be set while nothing plays.
CHN_ID VideoPlay::PaneChannel() const
{
    return m_bLive ? m_pStatusBean->oPlayStatus.chnId : m_pPlaybackMgr->m_lChnId;
}

void VideoPlay::UpdateToolTip()
{
    const CHN_ID chn = PaneChannel();
    CChannelBean bean;
    // With no channel, or a failed lookup, the tooltip is the 1-based window number, e.g. pane
    // index 0 shows "Window1".
    if (chn > 0 && Svc()->GetChnInfo(chn, bean) == 0)
        setToolTip(QString::fromStdString(bean.name));
    else
        setToolTip(tr("Window%1").arg(m_nPaneId + 1));
}

N_HWND VideoPlay::GetPlayWnd() const
{
    return m_hWnd;
}

const CPlayStatusBean& VideoPlay::GetPlayStatus() const
{
    return m_pStatusBean->oPlayStatus;
}

const VideoPlayStatusBean& VideoPlay::GetPanelFlags() const
{
    return *m_pStatusBean;
}

bool VideoPlay::IsPtzOpened() const
{
    return m_pStatusBean->bPtzCap;
}

bool VideoPlay::IsRecordLocking() const
{
    return m_pStatusBean->bRecordLocking;
}

bool VideoPlay::IsFisheyeMode() const
{
    return m_pStatusBean->bFisheyeCap && m_pStatusBean->bFisheyeView;
}

void VideoPlay::SetScreenId(int nScreenId)
{
    m_nScreenId = nScreenId;
}

void VideoPlay::SetPaneIndex(int nPaneId)
{
    // Indexes outside 0..63 are ignored, keeping the old index, tooltip and playback-manager
    // index.
    if (nPaneId < 0 || nPaneId >= 64)
        return;
    m_nPaneId = nPaneId;
    UpdateToolTip();
    m_pPlaybackMgr->SetPaneIndex(nPaneId);
}

void VideoPlay::SetMaximized(bool on)
{
    m_pStatusBean->bMaximized = on;
}

void VideoPlay::SetFullScreenFlag(bool on)
{
    m_pStatusBean->bFullScreen = on;
}

void VideoPlay::SetFisheyeModeFlag(bool on)
{
    m_pStatusBean->bFisheyeView = on;
}

// ---- playing ----------------------------------------------------------------------------

void VideoPlay::PlayLive(CHN_ID nChnId, int nStream)
{
    // Queued to the worker; the play status changes only when the service later reports it through
    // a status event.
    emit play_live(m_hWnd, nChnId, nStream);
}

void VideoPlay::StopAndPlayLive(CHN_ID nChnId, int nStream)
{
    StopPlay();
    PlayLive(nChnId, nStream);
}

void VideoPlay::StopPlay()
{
    // A running patrol is stopped first, or its next step would start a channel again after this
    // stop.
    if (m_pSeqDisplay->IsRunning())
        m_pSeqDisplay->Stop();
    m_pPlaybackMgr->StopPlayTimePoll();
    // Nothing is sent to the worker for an idle pane. The error text and idle flag are cleared
    // either way, so ResetPanel picks the idle widgets afresh.
    if (m_pStatusBean->oPlayStatus.playType != VIDEO_PLAY_NONE)
        emit stop_play(m_hWnd);
    m_strErrMsg.clear();
    m_bIdleText = false;
    ui->label->clear();
    setCursor(Qt::ArrowCursor);
}

// Unlike StopPlay, this call blocks the caller until the service returns, and leaves the overlays
// and texts alone.
void VideoPlay::StopPlaySync()
{
    Svc()->AvStopPlay(m_hWnd);
}

void VideoPlay::PlayPatrol(COMMON_ID lPatrolId)
{
    m_pSeqDisplay->Start(lPatrolId);
}

void VideoPlay::PlayViewRes(CViewRes& res)
{
    // Kind 1 names a patrol sequence, matching the kind GetViewRes writes while a sequence runs.
    if (res.kind == 1) {
        m_pSeqDisplay->Start(res.seqId);
        return;
    }
    if (res.channelId <= 0)
        return;
    CHN_ID chn = res.channelId;
    // When a device code is present, the device looked up by it supplies the channel to play in
    // place of res.channelId.
    if (!res.deviceCode.empty()) {
        std::string code = res.deviceCode;
        CDeviceBean dev;
        Svc()->DevGetElement(code, dev);
        chn = dev.deviceId;
    }
    emit play_live(m_hWnd, chn, res.stream);
    if (res.preset > 0)
        emit goto_preset(res.channelId, res.preset);
}

void VideoPlay::GetViewRes(CViewRes& res)
{
    if (m_pSeqDisplay->IsRunning()) {
        res.kind = 1;
        res.seqId = static_cast<int32_t>(m_pSeqDisplay->PatrolId());
        return;
    }
    const CPlayStatusBean& s = m_pStatusBean->oPlayStatus;
    if (s.playType == VIDEO_PLAY_NONE)
        return;
    res.kind = 0;
    res.channelId = s.chnId;
    // 255 records automatic stream choice, the same value OnClickAutoStream sends. An idle pane
    // leaves res untouched.
    res.stream = s.autoStream ? 255 : s.stream;
    CDeviceBean dev;
    if (Svc()->DevGetElement(s.chnId, dev) == 0)
        res.deviceCode = dev.deviceCode;
    else
        QV_LOG(4, QStringLiteral("Get DeviceBean fail."));
}

void VideoPlay::ReapplyAutoStream()
{
    // Skipped while a patrol drives the pane or the pane is hidden. Only live panes without local
    // recording get the -1 stream request.
    if (m_pSeqDisplay->IsRunning() || isHidden())
        return;
    const CPlayStatusBean& s = m_pStatusBean->oPlayStatus;
    if (s.playType == VIDEO_PLAY_LIVE && s.localRecord == 0)
        emit change_stream(m_hWnd, -1);
}

void VideoPlay::OnClickClose()
{
    StopPlay();
    // A playback pane also closes its playback session, so the playback manager's channel no
    // longer makes the pane look busy.
    if (!m_bLive)
        m_pPlaybackMgr->ClosePlayback();
    emit close_wnd(m_nPaneId);
}

void VideoPlay::OnClickAutoStream()
{
    emit change_stream(m_hWnd, 255);
}

void VideoPlay::OnClickMainStream()
{
    emit change_stream(m_hWnd, 0);
}

void VideoPlay::OnClickSubStream()
{
    emit change_stream(m_hWnd, 1);
}

void VideoPlay::OnClickThirdStream()
{
    emit change_stream(m_hWnd, 2);
}

void VideoPlay::onClickPtz()
{
    emit show_ptz(m_nPaneId);
}

void VideoPlay::onClickFisheye()
{
    emit show_fisheye(m_nPaneId);
}

void VideoPlay::OnMaximize()
{
    emit double_click_pane(m_nPaneId);
}

void VideoPlay::OnViewCameraInfo()
{
    emit view_CameraInfo(m_nPaneId);
}

void VideoPlay::OnWndInfo()
{
    emit show_WndInfo();
}

void VideoPlay::OnClickPlayRecord()
{
    emit play_record(m_nPaneId);
}

void VideoPlay::StartIntercom(CHN_ID lChnId)
{
    // A pending start or close request blocks a new one; IsVoiceRequestPending has already told
    // the user.
    if (!IsVoiceRequestPending())
        emit start_intercom(lChnId);
}

void VideoPlay::StopIntercom()
{
    emit stop_intercom();
}

void VideoPlay::StepBack()
{
    emit step_back(m_hWnd);
}

void VideoPlay::StepForward()
{
    emit step_forward(m_hWnd);
}

void VideoPlay::OnFinishPlaySound(int lRet)
{
    // A zero result is success and shows nothing; any other code is shown as its error text.
    if (m_bClosing || lRet == 0)
        return;
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(lRet)));
}

void VideoPlay::OnNoRecord()
{
    if (m_bClosing)
        return;
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("No recording for the specified time.")));
}

// ---- overlays and messages ----------------------------------------------------------------

void VideoPlay::ResetPanel()
{
    // Chooses which of the label, the "no video" widget and the "play recording" widget is shown,
    // and sets the label text the choice needs.
    const int type = m_pStatusBean->oPlayStatus.playType;
    QWidget* shown = ui->label;
    // An idle text left from a stopped period is cleared once something plays. A real error
    // message stays.
    if (type != VIDEO_PLAY_NONE && m_bIdleText) {
        // "No Video" belongs to the idle pane; playing is no error.
        m_bIdleText = false;
        m_strErrMsg.clear();
        ui->label->clear();
    }
    // An idle live pane, or an idle playback pane with no channel chosen, shows the "no video"
    // widget.
    if (type == VIDEO_PLAY_NONE && (m_bLive || m_pPlaybackMgr->m_lChnId <= 0)) {
        shown = ui->oNoVideo;
    } else if (type == VIDEO_PLAY_NONE && (m_strErrMsg.isEmpty() || m_bIdleText)) {
        if (!m_pPlaybackMgr->IsPlayDayEmpty()) {
            shown = ui->oPlayRec;
            m_bIdleText = false;
            m_strErrMsg.clear();
            ui->label->clear();
        } else {
            m_strErrMsg = tr("No Video");
            m_bIdleText = true;
            resetErrorMsg();
        }
    }
    for (QWidget* w : {static_cast<QWidget*>(ui->label), ui->oNoVideo, ui->oPlayRec})
        w->setVisible(w == shown);
    update();
}

void VideoPlay::setErrMsg(int lErrMsg)
{
    // Code 0 clears the error. Any other code needs a readable channel and shows "name:text". If
    // the lookup fails, the old text stays.
    if (lErrMsg == 0) {
        m_bIdleText = false;
        m_strErrMsg.clear();
        ui->label->clear();
    } else {
        const CHN_ID chn = PaneChannel();
        CChannelBean bean;
        if (chn > 0 && Svc()->GetChnInfo(chn, bean) == 0) {
            m_bIdleText = false;
            m_strErrMsg = QString::fromStdString(bean.name) + QLatin1Char(':') +
                          TxtErrCode::GetInstance()->GetEmbeddedText(lErrMsg);
            resetErrorMsg();
        }
    }
    ResetPanel();
}

void VideoPlay::resetErrorMsg()
{
    const QFontMetrics fm(QApplication::font());
    // The text is elided in the middle to the pane width less 10 pixels; e.g. a 200-pixel pane
    // fits 190 pixels. resizeEvent calls this again so the text tracks the width.
    ui->label->setText(fm.elidedText(m_strErrMsg, Qt::ElideMiddle, width() - 10));
}

void VideoPlay::ResizeCtrlStatus()
{
    const int w = width();
    const int h = height();
    const int barH = m_pPlayCtrl->height();
    // Example: a 400x300 pane with a 30-pixel bar puts the bar at (1, 269, 400, 30). The slider
    // sits at y 262, above the bar, or at y 292 when the bar is set to stay hidden.
    m_pPlayCtrl->setGeometry(1, h - barH - 1, w, barH);
    m_pSlider->setGeometry(1, m_pPlayCtrl->bLeaveHidden ? h - 8 : h - barH - 8, w - 2, 6);
    m_pPlayStatus->move(w - m_pPlayStatus->width(), 1);
}

void VideoPlay::SendCtrlPanel(bool countStripOnlyWithClose)
{
    // The bottom reserve adds the bar height, unless the bar stays hidden, and the slider height
    // when the slider is shown; e.g. 30 + 6 gives 36.
    const float bottom = float((m_pPlayCtrl->bLeaveHidden ? 0 : m_pPlayCtrl->height()) +
                               (m_pSlider->isHidden() ? 0 : m_pSlider->height()));
    bool strip = !m_pPlayStatus->isHidden();
    // On entry the strip is counted only when its close button shows, since the strip widget may
    // already be visible without it.
    if (countStripOnlyWithClose)
        strip = m_pPlayStatus->IsCloseVisible();
    const float stripH = strip ? float(m_pPlayStatus->height()) : 0.f;
    const float stripW = strip ? float(m_pPlayStatus->width()) : 0.f;
    Svc()->AvSetCtrlPanel(m_hWnd, bottom, stripH, stripW);
}

void VideoPlay::OnSetCtrlPanel()
{
    SendCtrlPanel(false);
}

void VideoPlay::SendPlayAreaRect()
{
    Svc()->AvSetPlayAreaRect(m_hWnd, QRect(0, 0, width(), height()));
}

void VideoPlay::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    SendPlayAreaRect();
    const CPlayStatusBean& s = m_pStatusBean->oPlayStatus;
    // A live pane needs something playing. A playback pane counts as busy once any channel is
    // chosen, even before it plays.
    bool overlays = m_bLive ? s.playType != VIDEO_PLAY_NONE : (m_pPlaybackMgr->m_lChnId > 0 || s.chnId > 0);
    if (m_nScreenId == 6 || (!m_bLive && !ShowsPlaybackControls(m_nScreenId)))
        overlays = false;
    if (!overlays)
        return;
    if (!m_bLive && SmartSearchDrawing()) {
        // The bar would cover the grid's bottom row while the area is drawn.
        m_pPlayStatus->SetCloseVisible(true);
        return;
    }
    // The control bar appears only while video is actually playing; the close button on the strip
    // appears for any busy pane.
    if (s.playing != 0) {
        m_pPlayCtrl->show();
        m_pPlayCtrl->OnPaneEnter();
        m_pPtzManager->OnMouseEnter();
    }
    m_pPlayStatus->SetCloseVisible(true);
    SendCtrlPanel(true);
}

void VideoPlay::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_pStatusBean->oPlayStatus.playType == VIDEO_PLAY_NONE)
        return;
    // Leave can arrive while the cursor is still within the pane's rectangle, for example over the
    // native play area or an overlay. The bars then stay, and only the PTZ hover state and panel
    // size are updated.
    const QRect global(mapToGlobal(QPoint(0, 0)), size());
    if (!global.contains(QCursor::pos())) {
        m_pPlayCtrl->OnPaneLeave();
        m_pPlayStatus->SetCloseVisible(false);
    }
    m_pPtzManager->OnMouseLeave();
    OnSetCtrlPanel();
}

bool VideoPlay::IsUnderPointer() const
{
    const QPoint at = QCursor::pos();
    // The second argument makes the edge pixels count as outside. A null result from widgetAt,
    // where no Qt widget is found, counts as this pane.
    if (!isVisible() || !QRect(mapToGlobal(QPoint(0, 0)), size()).contains(at, true))
        return false;
    QWidget* top = QApplication::widgetAt(at);
    return !top || top == this || isAncestorOf(top);
}

// A layout change moves panes under a pointer that stays put: their bars follow it.
void VideoPlay::HideOverlaysOffPointer()
{
    // Nothing is done when the bars are already down or the pointer is still over this pane.
    if ((m_pPlayCtrl->isHidden() && !m_pPlayStatus->IsCloseVisible()) || IsUnderPointer())
        return;
    m_pPlayCtrl->OnPaneLeave();
    m_pPlayStatus->SetCloseVisible(false);
    OnSetCtrlPanel();
}

void VideoPlay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    HideOverlaysOffPointer();
    SendPlayAreaRect();
    // Marks the play area's next resize as the one that sets the PTZ display rectangle; see
    // eventFilter.
    m_bDisplayRectStale = true;
    m_pPtzManager->SetPaneSize(width(), height());
    ResizeCtrlStatus();
    resetErrorMsg();
    // Any digital zoom is ended on resize, since its area was measured against the old size.
    Svc()->AvStopDigital(m_hWnd);
    if (SmartSearchDrawing())
        m_pSmartSearch->SetPaneRect(QPoint(0, 0), rect().bottomRight());
    emit size_changed(m_nPaneId);
}

void VideoPlay::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    HideOverlaysOffPointer();
    SendPlayAreaRect();
    ResizeCtrlStatus();
}

// ---- mouse ------------------------------------------------------------------------------

bool VideoPlay::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        // Moves within one second of a resize of any filtered child are not reported, so moves
        // from layout changes don't count as the user moving over the pane.
        if (m_tLastResize.isNull() || m_tLastResize.addSecs(1) < QTime::currentTime())
            emit mouse_move_in_pane();
    } else if (event->type() == QEvent::Resize) {
        m_tLastResize = QTime::currentTime();
        // On the first play-area resize after a pane resize, the display rectangle becomes its
        // inclusive corners, e.g. 640x360 gives (0,0)-(639,359). The event is consumed and not
        // passed on.
        if (watched == ui->oVideoPlayArea && m_bDisplayRectStale) {
            m_bDisplayRectStale = false;
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            m_pPtzManager->SetDisplayRect(QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool VideoPlay::SmartSearchDrawing() const
{
    return m_pSmartSearch && m_pSmartSearch->m_bDrawing;
}

void VideoPlay::mousePressEvent(QMouseEvent* event)
{
    // A right press only selects the pane; the menu itself comes from contextMenuEvent.
    if (event->button() == Qt::RightButton) {
        emit click_pane(m_nPaneId);
        return;
    }
    // The press point is kept as the origin of the drag distance in mouseMoveEvent.
    m_ptPress = event->pos();
    emit click_pane(m_nPaneId);
    if (SmartSearchDrawing())
        m_pSmartSearch->OnMousePress(event->pos());
    else
        m_pPtzManager->OnMousePress(event->pos());
}

void VideoPlay::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return;
    if (SmartSearchDrawing())
        m_pSmartSearch->OnMouseRelease(event->pos());
    else
        m_pPtzManager->OnMouseRelease(event->pos());
}

void VideoPlay::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        emit double_click_pane(m_nPaneId);
        m_pPtzManager->OnMouseDoubleClick();
    }
    QWidget::mouseDoubleClickEvent(event);
}

void VideoPlay::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        bool used = false;
        if (SmartSearchDrawing()) {
            m_pSmartSearch->OnMouseMove(event->pos());
            used = true;
        }
        // An idle pane always may be dragged. A playing pane is dragged only when neither smart
        // search nor PTZ used the move, and the pointer has moved startDragDistance in Manhattan
        // distance from the press.
        const bool idle = m_pStatusBean->oPlayStatus.playType == VIDEO_PLAY_NONE;
        if (!idle)
            used = m_pPtzManager->OnMouseMove(event->pos()) || used;
        if ((idle || !used) && (event->pos() - m_ptPress).manhattanLength() >= QApplication::startDragDistance())
            StartPaneDrag();
    }
    QWidget::mouseMoveEvent(event);
}

void VideoPlay::wheelEvent(QWheelEvent* event)
{
    m_pPtzManager->OnWheel(event->position().toPoint(), event->angleDelta().y());
    QWidget::wheelEvent(event);
}

void VideoPlay::contextMenuEvent(QContextMenuEvent* event)
{
    // State is refreshed first so the menu's entries match the current play state.
    RefreshPlayStatus();
    event->accept();
    if (m_bLive && m_nScreenId == 6)
        return;
    if (!m_bLive && ((!ShowsPlaybackControls(m_nScreenId)) || SmartSearchDrawing()))
        return;
    // The menu is built from the shared bean's flags. In a wall pane, listeners may add entries
    // before the menu runs modally; it is deleted once exec returns.
    auto* menu = new QMenu(this);
    m_pStatusBean->FillContextMenu(*menu, *m_pActionMgr, m_bLive);
    if (m_bInWallPane)
        emit screen_contextmenuevent(*menu);
    menu->exec(event->globalPos());
    delete menu;
}

void VideoPlay::StartPaneDrag()
{
    auto* mime = new QMimeData;
    // Pane drags are tagged type 1001 with screen and pane index as QObject dynamic properties,
    // not MIME formats, so only drags inside this process carry them.
    mime->setProperty("type", 1001);
    mime->setProperty("screenId", m_nScreenId);
    mime->setProperty("id", m_nPaneId);
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(QPixmap(QStringLiteral(":/pic/tree_node/wall.png")));
    // exec blocks until the drop or cancel, after which the drag object is freed later.
    drag->exec(Qt::MoveAction);
    drag->deleteLater();
}

void VideoPlay::dragEnterEvent(QDragEnterEvent* event)
{
    event->setDropAction(Qt::MoveAction);
    const QMimeData* mime = event->mimeData();
    bool ok = false;
    const int type = mime->property("type").toInt(&ok);
    if (ok && type == 1001) {
        // A pane may only be dropped onto panes of its own screen.
        if (mime->property("screenId").toInt() == m_nScreenId)
            event->accept();
        else
            event->ignore();
        return;
    }
    if (mime->hasFormat(QStringLiteral("text/uri-list"))) {
        // The user's file is only read: a source must never take a move as leave to delete it.
        if (event->possibleActions() & Qt::CopyAction) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    if (ok && type == 1002) {
        const qlonglong node = mime->property("lNodeType").toLongLong();
        // Only these tree-node kinds are accepted; each has a branch in dropEvent, which also
        // ignores any other kind.
        static const qlonglong kAccepted[] = {1, 4, 8, 1024, 2048, 0x4000, 0x100000};
        if (std::find(std::begin(kAccepted), std::end(kAccepted), node) != std::end(kAccepted)) {
            event->accept();
            return;
        }
    }
    event->ignore();
}

void VideoPlay::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    bool ok = false;
    const int type = mime->property("type").toInt(&ok);
    if (ok && type == 1001) {
        const int from = mime->property("id").toInt();
        // Dropping a pane on itself, or onto a pane whose zoom button is checked, does nothing.
        if (from != m_nPaneId && !m_pPlayCtrl->ui->btnZoom->isChecked())
            emit swap_wnd(from, m_nPaneId);
        return;
    }
    if (mime->hasUrls()) {
        // The copy check repeats the one in dragEnterEvent because the drop is judged again here.
        if (!(event->possibleActions() & Qt::CopyAction)) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        // Only the first URL is used. toLocalFile gives an empty path for non-file URLs, which is
        // logged and ignored.
        const QString path = mime->urls().isEmpty() ? QString() : mime->urls().first().toLocalFile();
        if (path.isEmpty()) {
            PaneLog(3, QStringLiteral("File name is empty"), __LINE__);
            return;
        }
        if (IsLocalFile(path)) {
            emit play_file(m_hWnd, path);   // read on the pane's worker
        } else {
            const QString suffix = QFileInfo(path).suffix();
            PaneLog(3, QStringLiteral("File suffix [%1] is not %2").arg(suffix, LocalFileSuffixes().join(QLatin1Char('/'))),
                    __LINE__);
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select a valid file.")));
        }
        return;
    }
    if (!ok || type != 1002)
        return;
    const qlonglong node = mime->property("lNodeType").toLongLong();
    switch (node) {
    case 1:
    case 4:
    case 0x100000: {
        std::list<CHN_ID> chnList;
        // Entries that are not numbers become channel 0 in place of being dropped, so the list
        // keeps its length.
        for (const QVariant& v : mime->property("chnList").toList()) {
            bool num = false;
            const qlonglong id = v.toLongLong(&num);
            chnList.push_back(num ? id : 0);
        }
        emit play_group(chnList);
        break;
    }
    case 8: {
        bool num = false;
        const qlonglong id = mime->property("id").toLongLong(&num);
        emit play_videochn(m_nPaneId, num ? id : 0);
        break;
    }
    case 1024:
    case 2048: {
        bool num = false;
        const qlonglong id = mime->property("id").toLongLong(&num);
        emit play_audio(num ? id : 0);
        break;
    }
    case 0x4000:
        // The dropped id starts a patrol sequence in this pane.
        m_pSeqDisplay->Start(mime->property("id").toInt());
        break;
    default:
        break;
    }
}

void VideoPlay::mouseMoveSlot(QPoint pos)
{
    setCursor(m_pPtzManager->GetPtzCursor(pos));
}

void VideoPlay::PaneLog(int level, const QString& text, int line)
{
    // Logs with the process id and the calling thread's id, so entries from the GUI thread and
    // pane workers can be told apart.
    Svc()->SysLog(QCoreApplication::applicationPid(), reinterpret_cast<unsigned long long>(QThread::currentThreadId()),
                  level, "code/UI/video_play", line, text);
}

// ---- audio, instant playback, playback controls --------------------------------------------

bool VideoPlay::IsVoiceRequestPending()
{
    CVoiceOpenState state;
    Svc()->QueryVoiceStatus(state);
    // Only states 1 and 3 count as pending; the messages call them a start and a close in
    // progress. It still returns true when the channel can't be looked up, just without a message.
    if (state.state != 1 && state.state != 3)
        return false;
    CChannelBean chn;
    if (Svc()->GetChnInfo(state.channel, chn) == 0) {
        const QString name = QString::fromStdString(chn.name);
        MyMessagBox::ShowMessage(MSG_BOX_OK,
                                 state.state == 1
                                     ? tr("Still processing the request to start audio from %1. Please wait.").arg(name)
                                     : tr("Still processing the request to close audio from %1. Please wait.").arg(name));
    }
    return true;
}

bool VideoPlay::ConfirmAudioConflicts()
{
    // True means go ahead. Failed lookups let the request through; talk on this channel's own
    // audio is refused outright; other talk or an active broadcast needs a yes, taken as answer 1.
    CChannelBean mine;
    if (Svc()->GetChnInfo(m_pStatusBean->oPlayStatus.chnId, mine) != 0)
        return true;
    CVoiceStateInfo voice;
    Svc()->AvGetVoiceStatus(voice);
    if (voice.talkOpen != 0 && voice.talkChannel > 0) {
        CChannelBean talk;
        if (Svc()->GetChnInfo(voice.talkChannel, talk) != 0)
            return true;
        const QString name = QString::fromStdString(talk.name);
        if (voice.talkChannel == mine.video.audioChannelId) {
            MyMessagBox::ShowMessage(MSG_BOX_OK, tr("Two-way audio is in use with channel %1. Please stop it first.").arg(name));
            return false;
        }
        return MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Two-way audio is in use with channel %1. Stop now?").arg(name)) == 1;
    }
    if (voice.broadcastOn != 0 && !voice.broadcastChannels.empty())
        return MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Broadcast is in use. Stop now?")) == 1;
    return true;
}

void VideoPlay::OnSetSound(bool on)
{
    if (IsVoiceRequestPending()) {
        // A refused or blocked request sets the sound button back off, since the click had already
        // toggled it.
        m_pStatusBean->SetSound(false);
        return;
    }
    if (!on) {
        emit stop_sound();
        return;
    }
    if (ConfirmAudioConflicts())
        emit start_sound(m_hWnd);
    else
        m_pStatusBean->SetSound(false);
}

void VideoPlay::OnSetIntercom(bool on)
{
    if (IsVoiceRequestPending()) {
        m_pStatusBean->SetIntercom(false);
        return;
    }
    if (!on) {
        emit stop_intercom();
        return;
    }
    if (ConfirmAudioConflicts())
        emit start_intercom(m_hWnd);
    else
        m_pStatusBean->SetIntercom(false);
}

void VideoPlay::OnToggleIntercom(bool on)
{
    OnSetIntercom(on);
}

void VideoPlay::OnClickPlayback()
{
    const CHN_ID chn = m_pStatusBean->oPlayStatus.chnId;
    const N_TIME_T now = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
    RECORD_LIST records;
    // Searches device recordings for the last 330 seconds. A search error shows its text, and an
    // empty result shows a failure message.
    const int r = Svc()->AvSearchRecord(chn, RECORD_SRC_DEVICE, RECORD_TYPE_ALL, now - 330, now, records);
    if (r != 0) {
        ShowServiceError(r);
        return;
    }
    if (records.empty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Instant playback failed.")));
        return;
    }
    const CPlayStatusBean& s = m_pStatusBean->oPlayStatus;
    // The live channel and stream (255 for automatic) are saved for OnStopClicked to return to.
    m_lSavedLiveChn = s.chnId;
    m_nSavedLiveStream = s.autoStream ? 255 : s.stream;
    const bool talking = s.intercom != 0;
    N_BOOL running = 0;
    N_BOOL paused = 0;
    // The arguments are references filled by the connected slots, so this needs a direct
    // connection. A running multi-sequence is paused, as is this pane's own patrol.
    emit sigGetMultiSeqStatus(running, paused);
    if (running && !paused)
        emit sigSetMultiSeqStatus(running, 1);
    if (m_pSeqDisplay->IsRunning() && !m_pSeqDisplay->m_bPaused)
        m_pSeqDisplay->TogglePause();
    m_pPlaybackMgr->PlayRecordList(chn, records, now - 330, now);
    emit show_ptz(-1);
    // Two-way audio that was open on the live pane is started again for playback in the same
    // window.
    if (talking)
        emit start_intercom(m_hWnd);
}

void VideoPlay::OnToggleInstant(bool on)
{
    if (on)
        OnClickPlayback();
    else
        OnStopClicked();
}

void VideoPlay::OnStopClicked()
{
    // Goes back to the channel and stream saved by OnClickPlayback, and resumes the pane's patrol
    // if it is paused.
    emit play_live(m_hWnd, m_lSavedLiveChn, m_nSavedLiveStream);
    m_pPlaybackMgr->StopPlayTimePoll();
    if (m_pSeqDisplay->IsRunning() && m_pSeqDisplay->m_bPaused)
        m_pSeqDisplay->TogglePause();
}

void VideoPlay::OnPlayClicked(bool playing)
{
    // The button's checked state means playing, so a checked button un-pauses; the button is then
    // forced to match.
    m_pPlaybackMgr->PausePlay(!playing);
    m_pPlayCtrl->ui->btnPlay->setChecked(playing);
    RefreshPlayStatus();
}

void VideoPlay::OnSetPlaySpeed(int nSpeed)
{
    const int r = Svc()->AvSpeedPlay(m_hWnd, nSpeed);
    if (r == 0)
        m_pPlayCtrl->ShowPlaySpeed(nSpeed);
    else
        qDebug() << "AvSpeedPlay failed" << r;
}

void VideoPlay::OnRefreshSlider(int perMille)
{
    // A negative value hides the slider. Otherwise the value is per mille of the played span; e.g.
    // 500 puts the handle mid-way. The slider is re-placed since the bar may have changed.
    if (perMille < 0) {
        m_pSlider->hide();
        return;
    }
    m_pSlider->setValue(perMille);
    m_pSlider->show();
    ResizeCtrlStatus();
}

void VideoPlay::OnPlayLocalVideo()
{
    CRecordParam cfg;
    // The file dialog opens in the configured local recording folder, filtered to the accepted
    // suffixes, e.g. "*.ts *.mp4".
    Svc()->GetSysConfig(3, &cfg);
    QStringList patterns;
    for (const QString& suffix : LocalFileSuffixes())
        patterns << QStringLiteral("*.") + suffix;
    const QString path = UiSeam::GetOpenFileName(this, tr("Select Recording"), QString::fromStdString(cfg.strLocalPath),
                                                 QStringLiteral("video file(%1)").arg(patterns.join(QLatin1Char(' '))));
    if (!path.isEmpty() && IsLocalFile(path))
        emit play_file(m_hWnd, path);
}

const QStringList& VideoPlay::LocalFileSuffixes()
{
    static const QStringList suffixes{QStringLiteral("ts"), QStringLiteral("mp4")};
    return suffixes;
}

bool VideoPlay::IsLocalFile(const QString& path)
{
    // Suffix match ignores case: "A.MP4" passes, while "a.mkv" or a name with no suffix fails.
    return LocalFileSuffixes().contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

// ---- snapshots and recording ------------------------------------------------------------

void VideoPlay::ShowServiceError(int code)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
}

void VideoPlay::RunSnapshots(bool burst)
{
    CSnapshotParam cfg;
    Svc()->GetSysConfig(2, &cfg);
    // Any mode but 1 takes pictures at once. Mode 1 shows the ManualSnap dialog, which starts
    // pictures itself and gets each path through snap_finished.
    if (cfg.nSnapMode != 1) {
        if (burst)
            ClickContinuousSnap();
        else
            Snap();
        return;
    }
    m_bSnapForDlg = true;
    const int format = cfg.nSnapFormat;
    // The configured format goes to the dialog, while the stored format is zeroed while it is open
    // and put back after. The scoped block destroys the dialog, and with it the connections,
    // before the restore.
    cfg.nSnapFormat = 0;
    Svc()->SetSysConfig(2, &cfg);
    {
        ManualSnap dlg(format, nullptr);
        if (burst)
            connect(&dlg, &ManualSnap::start_Snap, this, &VideoPlay::ClickContinuousSnap);
        else
            connect(&dlg, &ManualSnap::start_Snap, this, &VideoPlay::Snap);
        connect(this, &VideoPlay::snap_finished, &dlg, &ManualSnap::OnGetSnapItem);
        UiSeam::Exec(&dlg);
    }
    m_bSnapForDlg = false;
    cfg.nSnapFormat = format;
    Svc()->SetSysConfig(2, &cfg);
}

void VideoPlay::onClickSnap()
{
    RunSnapshots(false);
}

void VideoPlay::onClickContinuousSnap()
{
    RunSnapshots(true);
}

void VideoPlay::ClickContinuousSnap()
{
    CSnapshotParam cfg;
    Svc()->GetSysConfig(2, &cfg);
    // Example with a count of 3: a picture is taken now, the first tick takes the second, and the
    // second tick stops the timer and takes the third. Intervals under one second run at one
    // second.
    m_nSnapTarget = cfg.nSnapCount;
    m_nSnapInterval = cfg.nSnapInterval;
    m_nSnapCount = 0;
    // A burst of fewer than two pictures is one picture, without the timer.
    if (m_nSnapTarget >= 2)
        m_pSnapTimer->start(std::max(1, m_nSnapInterval) * 1000);
    Snap();
}

void VideoPlay::ClickConSnap()
{
    const int old = m_nSnapCount++;
    if (old + 2 >= m_nSnapTarget)
        m_pSnapTimer->stop();
    Snap();
}

void VideoPlay::Snap()
{
    unsigned int mask = 0;
    Svc()->AvPlayGetCapability(m_hWnd, mask);
    // Without capability bit 0x20 nothing is taken and nothing is shown.
    if (!(mask & 0x20))
        return;
    std::string written;
    // Dialog mode (argument 1) is passed while ManualSnap is open. Zoom status is read before
    // either result is checked, and a snapshot error takes priority over a zoom-status error.
    const int r = Svc()->AvSnapshot(m_hWnd, m_bSnapForDlg ? 1 : 0, written);
    int zoom = -1;
    const int zr = Svc()->AvGetAreaZoomStatus(m_hWnd, zoom);
    if (r != 0) {
        ShowServiceError(r);
        return;
    }
    if (zr != 0) {
        ShowServiceError(zr);
        return;
    }
    QString path = QString::fromLocal8Bit(written.c_str());
    if (zoom == 1)
        ComposeZoomSnapshot(path, m_pPtzManager->rcDisplay, m_pPtzManager->rcZoomArea);
    emit snap_finished(path);
    tagFisheyePlayerPtzMode ptzMode = FISHEYE_PTZ_ORIGINAL;
    tagFisheyePlayerfFixMode fixMode = FISHEYE_FIX_CEIL;
    Svc()->AvGetFishEyePtzFixMode(m_hWnd, ptzMode, fixMode);
    // With bit 0x1 and a fisheye view other than the original, a second path is reported with
    // "_fisheye" before the extension; e.g. "a/b.jpg" becomes "a/b_fisheye.jpg", and a name
    // without a dot gets it at the end.
    if ((mask & 0x1) && ptzMode != FISHEYE_PTZ_ORIGINAL) {
        QString twin = path;
        const int dot = twin.lastIndexOf(QLatin1Char('.'));
        twin.insert(dot < 0 ? twin.size() : dot, QStringLiteral("_fisheye"));
        emit snap_finished(twin);
    }
    QString text = tr("Snapshot succeeded (%1).").arg(CCommonUtil::GetFileName(path));
    text.replace(QLatin1Char('$'), QStringLiteral(" $"));
    QString file;
    CCommonUtil::ConvertFolderPath(path, file);
    PopInfo::GetInstance()->ShowMsg(PopMsg(2, text, CCommonUtil::GetFilePath(path).toUtf8(), -1, file.toUtf8()));
}

// Redraws the picture file in place: the zoomed region is framed in yellow, and a copy scaled to
// the full height is added to the right. It returns false when loading fails or the region is
// empty.
bool VideoPlay::ComposeZoomSnapshot(const QString& path, const QRect& display, const QRectF& zoom)
{
    QImage whole;
    if (!whole.load(path))
        return false;
    const int W = whole.width();
    const int H = whole.height();
    const int dw = display.width();
    const int dh = display.height();
    if (dw == 0 || dh == 0)
        return false;
    // Display coordinates are scaled to picture pixels. Example: a 1920x1080 picture on a 960x540
    // display, with zoom x 100..300 and y 50..200, gives the region (200,100)-(599,399). That part
    // is 400x300, scaled to 1440x1080, so the output is 3360x1080.
    const int x1 = int(qint64(W) * qint64(zoom.left()) / dw);
    const int x2 = int(qint64(W) * qint64(zoom.right()) / dw);
    const int y1 = int(qint64(H) * qint64(zoom.top()) / dh);
    const int y2 = int(qint64(H) * qint64(zoom.bottom()) / dh);
    const QRect region(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
    const QImage part = whole.copy(region);
    if (part.height() == 0)
        return false;
    const QImage scaled = part.scaled(part.width() * H / part.height(), H, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    {
        QPainter p(&whole);
        p.setPen(QPen(QColor(255, 255, 0), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.drawRect(region);
    }
    QImage out(W + scaled.width(), H, QImage::Format_RGB32);
    out.fill(Qt::black);
    {
        QPainter p(&out);
        p.drawImage(0, 0, whole);
        p.drawImage(W, 0, scaled);
    }
    return out.save(path, nullptr, 100);
}

void VideoPlay::onClickRec(bool on)
{
    if (on) {
        int load = 0;
        Svc()->QueryCpuUtilization(load);
        // CPU load at 86 or above refuses local recording and sets the button back off.
        if (load >= 86) {
            PopInfo::GetInstance()->ShowMsg(
                PopMsg(1, tr("Failed to start local recording due to insufficient CPU resources.")));
            QV_LOG(3, QStringLiteral("CPU rate too high (rate: %1)").arg(load));
            m_pStatusBean->SetLocalRecording(false);
            return;
        }
        const int r = Svc()->AvStartRecord(m_hWnd);
        // The button follows the result. Only a permission error is told to the user.
        m_pStatusBean->SetLocalRecording(r == 0);
        // A refused right is told; other failures only leave the button off.
        if (r == SVC_ERR_NO_PERMISSION)
            ShowServiceError(r);
        return;
    }
    const int r = Svc()->AvStopRecord(m_hWnd);
    if (r == 0)
        m_pStatusBean->SetLocalRecording(false);
    else
        ShowServiceError(r);
}

void VideoPlay::OnRec()
{
    onClickRec(m_pStatusBean->oPlayStatus.localRecord == 0);
}

void VideoPlay::OnManualRec()
{
    // Toggles on the stored central-record flag. The flag and the message change only after the
    // service call succeeds.
    if (m_pStatusBean->oPlayStatus.centralRecord != 0) {
        const int r = Svc()->AvStopManualRec(m_hWnd);
        if (r != 0) {
            ShowServiceError(r);
            return;
        }
        m_pStatusBean->SetCentralRecording(false);
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Central recording stopped.")));
        return;
    }
    const int r = Svc()->AvStartManualRec(m_hWnd);
    if (r != 0) {
        ShowServiceError(r);
        return;
    }
    m_pStatusBean->SetCentralRecording(true);
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Central recording started.")));
}

void VideoPlay::onClickCut(bool checked)
{
    emit record_cut(checked, m_nPaneId);
}

void VideoPlay::OnCut()
{
    // The menu action has no checked state, so the new state is the opposite of the current
    // clipping flag.
    emit record_cut(!m_pStatusBean->bClipping, m_nPaneId);
}

// A live pane marks its own clips: the marks are the live time at the clicks, and a clip is a
// download, so it begins only with the download right on the pane's channel.
void VideoPlay::MarkLiveCut(bool bBegin)
{
    // Only the start of a clip needs the right; the end mark is always recorded.
    if (bBegin && !CheckMayDownload()) {
        m_pStatusBean->SetClipping(false);
        return;
    }
    m_pPlaybackMgr->MarkRecordCut(bBegin, false, true, static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch()));
}

// The clip dialog over the stretch, from the source being played back; a live pane's from the
// device's recordings.
void VideoPlay::OnRecordCut(N_TIME_T lBegin, N_TIME_T lEnd)
{
    const VideoPaneDialogs::RecordCutFactory& factory = VideoPaneDialogs::RecordCut();
    if (!factory)
        return;
    // A play source of 0 in a live pane means device recordings. The dialog factory may be unset,
    // or may return no dialog, and then nothing happens.
    int source = m_pPlaybackMgr->m_nPlaySrc;
    if (!source && m_bLive)
        source = RECORD_SRC_DEVICE;
    QDialog* dlg = factory(m_pStatusBean->oPlayStatus.chnId, lBegin, lEnd, source, m_pPlaybackMgr->m_nRecordType,
                           this);
    if (!dlg)
        return;
    UiSeam::Exec(dlg);
    delete dlg;
}

bool VideoPlay::MayDownload(CHN_ID chn)
{
    CChannelBean bean;
    // Both the lookup and the download bit must succeed; a failed lookup denies.
    return Svc()->GetChnInfo(chn, bean) == 0 && (bean.rights & kRightDownload);
}

// Tells the user when the pane's channel's recordings may not be downloaded.
bool VideoPlay::CheckMayDownload()
{
    if (MayDownload(m_pStatusBean->oPlayStatus.chnId))
        return true;
    MyMessagBox::ShowMessage(MSG_BOX_OK, tr("You do not have permission for this operation."));
    return false;
}

// Refused without the download right on the pane's channel; otherwise the clip dialog over
// the stretch.
void VideoPlay::OpenDownload(N_TIME_T lBegin, N_TIME_T lEnd)
{
    // A channel id of -1 is refused without a message.
    if (m_pStatusBean->oPlayStatus.chnId == -1 || !CheckMayDownload())
        return;
    OnRecordCut(lBegin, lEnd);
}

void VideoPlay::OnDownload()
{
    const QDate day = m_pPlaybackMgr->GetPlayDate();
    // Covers the playback date from 00:00:00 to 23:59:59 local time; the range is emitted for a
    // listener to act on.
    const N_TIME_T begin = static_cast<N_TIME_T>(QDateTime(day, QTime(0, 0, 0)).toSecsSinceEpoch());
    const N_TIME_T end = static_cast<N_TIME_T>(QDateTime(day, QTime(23, 59, 59)).toSecsSinceEpoch());
    emit download_event(begin, end);
}

// ---- tools and dialogs ------------------------------------------------------------------

void VideoPlay::onClickZoom()
{
    Svc()->AvSetDigitalStatus(m_hWnd);
    int on = 0;
    // The state is read back after the set call, and every step below uses that reported value.
    Svc()->AvGetDigitalStatus(m_hWnd, on);
    Svc()->AvSetDigitalZoom(m_hWnd, on);
    // The handler reads the new state from the record: zoom as the service reports it, and
    // optical positioning already off (a toggle from the old field would switch it on again).
    if (on) {
        Svc()->AvSet3DPosition(m_hWnd, 0);
        m_pStatusBean->oPlayStatus.opticsStatus = 0;
    }
    m_pStatusBean->oPlayStatus.digitalZoom = on;
    m_pPtzManager->ResetZoomArea();
    if (on) {
        m_pPtzManager->DisableMousePtz();
        m_pPtzManager->ResetOpticsStatus();
    } else {
        // Turning zoom off gives the mouse back to PTZ, if the capabilities allow.
        m_pPtzManager->UpdateMousePtz();
    }
    RefreshPlayStatus();
    // Refresh first, then the button is set, so the refreshed panel doesn't override the zoom
    // button's state.
    m_pStatusBean->SetZoomChecked(on != 0);
}

void VideoPlay::SetRenderScale(int scale)
{
    const int r = Svc()->AvSetRenderScale(m_hWnd, scale);
    if (r != 0) {
        ShowServiceError(r);
        return;
    }
    // Stored only after success. The zoom area no longer fits the new scaling, so zoom is stopped
    // and reset.
    m_pStatusBean->oPlayStatus.displayRatio = scale;
    Svc()->AvStopDigital(m_hWnd);
    m_pPtzManager->ResetZoomArea();
}

void VideoPlay::onScale()
{
    SetRenderScale(1);
}

void VideoPlay::OnStretch()
{
    SetRenderScale(0);
}

void VideoPlay::SetMouseMode(int nMode)
{
    VideoPtzManager* m = m_pPtzManager;
    // Each mode keeps one mouse tool and turns the others off: 0 keeps mouse PTZ, 1 keeps optical
    // positioning, 2 keeps digital zoom, and 3 turns all three off. Other values change nothing.
    switch (nMode) {
    case 0:
        m->CloseDigitalZoom();
        m->ResetOpticsStatus();
        break;
    case 1:
        m->DisableMousePtz();
        m->CloseDigitalZoom();
        break;
    case 2:
        m->DisableMousePtz();
        m->ResetOpticsStatus();
        break;
    case 3:
        m->DisableMousePtz();
        m->CloseDigitalZoom();
        m->ResetOpticsStatus();
        break;
    default:
        break;
    }
}

void VideoPlay::SetFisheyeFixPtzMode(int nPaneId, FISHEYE_FIX_MODE_E enFixMode, FISHEYE_PTZ_MODE_E enPtzMode,
                                     bool bFisheye)
{
    // Calls for another pane index are ignored.
    if (nPaneId != m_nPaneId)
        return;
    m_pStatusBean->bFisheyeView = bFisheye;
    // Fisheye view turns off mouse PTZ and digital zoom and hides the zoom button; leaving it only
    // shows the button again.
    if (bFisheye) {
        m_pPtzManager->DisableMousePtz();
        m_pPtzManager->CloseDigitalZoom();
        m_pPlayCtrl->ui->btnZoom->hide();
    } else {
        m_pPlayCtrl->ui->btnZoom->show();
    }
    emit set_panestyle(m_nPaneId);
    const int r = Svc()->AvSetFishEyePtzFixMode(m_hWnd, enPtzMode, enFixMode);
    if (r != 0)
        ShowServiceError(r);
}

void VideoPlay::LeaveFisheyeSelection()
{
    if (!IsFisheyeMode())
        return;
    QPoint pt;
    // A move at (0,0) is sent to the fisheye view when the pointer leaves, and only while fisheye
    // mode is on.
    Svc()->AvFishEyeOnMouseEvent(m_hWnd, FISHEYE_MOUSE_MOVE, 0, 0, pt);
}

void VideoPlay::SetSmartSearch(bool on, CSmartSearch* pSmartSearch)
{
    if (on) {
        m_pSmartSearch = pSmartSearch;
        if (m_pSmartSearch)
            m_pSmartSearch->SetPane(m_pStatusBean, m_hWnd);
    } else {
        // Turning off forgets the tool, so SmartSearchDrawing is false and the mouse goes back to
        // PTZ.
        m_pSmartSearch = nullptr;
    }
    m_pStatusBean->bSmartSearch = on;
}

void VideoPlay::DrawSmartArea(bool on)
{
    if (!m_pSmartSearch) {
        QV_LOG(3, QStringLiteral("SmartSearch is null"));
        return;
    }
    // An active digital zoom is toggled off first, since the drawing rectangle uses the whole
    // pane.
    if (m_pStatusBean->oPlayStatus.digitalZoom == 1)
        onClickZoom();
    m_pSmartSearch->SetDrawing(on);
    Svc()->AvSetSmartAreaStatus(m_hWnd, on ? 1 : 0);
    if (on)
        m_pSmartSearch->SetPaneRect(QPoint(0, 0), rect().bottomRight());
}

void VideoPlay::OnOpenSmartAreaDrea()
{
    if (!m_pSmartSearch) {
        QV_LOG(3, QStringLiteral("SmartSearch is null"));
        return;
    }
    m_pSmartSearch->ShowSmartArea(true);
}

void VideoPlay::OnClickIva()
{
    // The flag flips only when the service accepts. On failure it is set false and the error is
    // shown.
    const bool want = !m_pStatusBean->bVcaRule;
    const int r = Svc()->AvSetIvaState(m_hWnd, want ? 1 : 0);
    if (r == 0) {
        m_pStatusBean->bVcaRule = want;
        return;
    }
    m_pStatusBean->bVcaRule = false;
    ShowServiceError(r);
}

void VideoPlay::onClickAlarm()
{
    CPlayStatusBean status;
    const int r = Svc()->AvPlayGetStatus(m_hWnd, status);
    // Without the pane's channel there is nothing to raise the alarm for.
    if (r != 0) {
        ShowServiceError(r);
        return;
    }
    // A negative channel id means no channel, so no alarm is sent.
    if (status.chnId < 0)
        return;
    const int ar = Svc()->AlarmTriggerEmergency(status.chnId);
    if (ar != 0)
        ShowServiceError(ar);
}

void VideoPlay::OnAlarmOut()
{
    const VideoPaneDialogs::AlarmOutFactory& factory = VideoPaneDialogs::AlarmOut();
    if (!factory)
        return;
    // The factory may be unset or return no dialog. The dialog runs modally and is deleted here.
    QDialog* dlg = factory(m_pStatusBean->oPlayStatus.chnId, this);
    if (!dlg)
        return;
    UiSeam::Exec(dlg);
    delete dlg;
}

void VideoPlay::OnImageEnhance()
{
    ImageEnhance dlg(m_pStatusBean->oPlayStatus.chnId, this);
    UiSeam::Exec(&dlg);
}

void VideoPlay::OnPlayToVideoWall()
{
    const VideoPaneDialogs::WallSelectFactory& factory = VideoPaneDialogs::WallSelect();
    if (!factory)
        return;
    QDialog* dlg = factory();
    if (!dlg)
        return;
    // Only an accepted selection plays to the wall; a missing player or a failed play is logged.
    if (UiSeam::Exec(dlg) == QDialog::Accepted) {
        const VideoPaneDialogs::WallPlayer& play = VideoPaneDialogs::WallPlay();
        if (!play || !play(dlg, m_hWnd))
            QV_LOG(4, QStringLiteral("Select pane is null"));
    }
    delete dlg;
}
