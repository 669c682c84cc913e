/*
 * Runs the control bar for the selected wall window: layout buttons and a layout chooser, decode,
 * stop, bottom, lock and full-screen buttons, live view, playback and close, a speed slider, a
 * playback timeline and a patrol list. Clicks become signals that the owning panel turns into
 * calls on the current screen or pane, while the patrol list's slots act on the pane directly.
 * SetCurPane goes the other way, reading the pane and its screen through RefreshWindow and
 * RefreshPlay into button states. RefreshPlay also sets m_nPlayKind, which decides what a click on
 * the play button emits.
 */
#include "wall_ctrlwindow.h"
#include "common_def.h"
#include "playback_timelineform.h"
#include "video_playctrl_layout.h"
#include "view_patrol_list.h"
#include "wall_pane.h"
#include "wall_screen.h"
#include "video_play.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Twelve speed codes, one per slider position 0 to 11; SpeedPosition and SpeedAt translate between
// codes and positions, and the slider range is set to match.
constexpr int kSpeeds[12] = {304, 303, 302, 104, 103, 1, 2, 3, 4, 202, 203, 204};
// Record type handed to the timeline with the record data.
constexpr int kRecordType = 18;
// Play kind RefreshPlay assigns to a window running a patrol; it differs from the play states 0, 2
// and 4 tested elsewhere in this file.
constexpr int kSequenceKind = 6;
// Bits of the pane's rights: the live view right and the playback right.
constexpr int kRightLive = 0x1;
constexpr int kRightPlayback = 0x2;

// An empty tip leaves the tooltip unset, so RefreshPlay and FollowPlayCheck can supply it later.
QPushButton* makeButtonCtrlwindow(QWidget* parent, const char* name, const QString& tip = QString())
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

} // namespace

// Linear search; a code not in the table gives -1, and SetPlaybackState then leaves the slider
// where it was.
int WallCtrlWindow::SpeedPosition(int speed)
{
    for (int i = 0; i < 12; ++i)
        if (kSpeeds[i] == speed)
            return i;
    return -1;
}

// No bounds check: position must be 0 to 11, which OnSpeedChanged ensures before calling.
PLAYBACK_SPEED_E WallCtrlWindow::SpeedAt(int position)
{
    return static_cast<PLAYBACK_SPEED_E>(kSpeeds[position]);
}

WallCtrlWindow::WallCtrlWindow(QWidget* parent) : QWidget(parent), m_pForm(new Form)
{
    // BuildForm must run first: the connects and renames below dereference the Form pointers it
    // fills.
    BuildForm();
    Form& f = *m_pForm;
    connect(f.btn1, &QPushButton::clicked, this, &WallCtrlWindow::on_btn1_clicked);
    connect(f.btn4, &QPushButton::clicked, this, &WallCtrlWindow::on_btn4_clicked);
    connect(f.btn9, &QPushButton::clicked, this, &WallCtrlWindow::on_btn9_clicked);
    connect(f.btn16, &QPushButton::clicked, this, &WallCtrlWindow::on_btn16_clicked);
    connect(f.btnLayout, &QPushButton::clicked, this, &WallCtrlWindow::on_btnLayout_clicked);
    connect(f.btnPlay, &QPushButton::clicked, this, &WallCtrlWindow::on_btnPlay_clicked);
    connect(f.btnBottom, &QPushButton::clicked, this, &WallCtrlWindow::on_btnBottom_clicked);
    connect(f.btnLock, &QPushButton::clicked, this, &WallCtrlWindow::on_btnLock_clicked);
    f.oTimeline->SetPanelVisible(false);
    f.oTimeline->SetTitleVisible(false);
    f.oTimeline->SetSearchBtnVisible(true);
    f.oTimeline->SetScrollBeyondDay(false);
    f.btn1->setObjectName(QStringLiteral("WallScreen1"));
    f.btn4->setObjectName(QStringLiteral("WallScreen4"));
    f.btn9->setObjectName(QStringLiteral("WallScreen9"));
    f.btn16->setObjectName(QStringLiteral("WallScreen16"));
    f.btnLayout->setObjectName(QStringLiteral("WallScreenLayout"));
    f.btnFull->setObjectName(QStringLiteral("WallFullScreen"));
    f.btnPlay->setObjectName(QStringLiteral("WallBtnPlay"));
    f.btnStop->setObjectName(QStringLiteral("WallBtnStop"));
    f.btnLock->setObjectName(QStringLiteral("WallBtnLock"));
    f.btnBottom->setObjectName(QStringLiteral("WallBtnBottom"));
    // The three text buttons share one object name so one style rule covers them.
    for (QPushButton* b : {f.btnLive, f.btnPlayback, f.btnClose})
        b->setObjectName(QStringLiteral("WallbtnPlayback"));
    f.frame->setObjectName(QStringLiteral("FrameCtrlWindow"));
    f.label_speed->setObjectName(QStringLiteral("WallPlayBackSpeed"));
    f.sldSpeed->setObjectName(QStringLiteral("PlaybackSpeed"));
    // Full screen and lock are checkable so RefreshWindow can mirror the screen's state in their
    // check marks.
    f.btnFull->setCheckable(true);
    f.btnLock->setCheckable(true);
    f.oPatrolList->SetEditable(false);
    f.oPatrolList->m_bWallMode = true;
    f.sldSpeed->setRange(0, 11);
    // Kind 0 until a pane is set, so a play click first means live view.
    m_nPlayKind = 0;

    // These buttons forward straight to signals; the panel resolves which window they act on.
    connect(f.btnStop, &QPushButton::clicked, this, &WallCtrlWindow::stop_play);
    connect(f.btnFull, &QPushButton::clicked, this, &WallCtrlWindow::maximize);
    connect(f.btnLive, &QPushButton::clicked, this, &WallCtrlWindow::live_view);
    connect(f.btnPlayback, &QPushButton::clicked, this, &WallCtrlWindow::play_back);
    connect(f.btnClose, &QPushButton::clicked, this, &WallCtrlWindow::close_wnd);
    connect(f.sldSpeed, &QSlider::valueChanged, this, &WallCtrlWindow::OnSpeedChanged);
    // Timeline requests pass up unchanged; its search button reuses play_back.
    connect(f.oTimeline, &PlayBackTimelineForm::playRecord, this, &WallCtrlWindow::play_record);
    connect(f.oTimeline, &PlayBackTimelineForm::get_play_time, this, &WallCtrlWindow::get_play_time);
    connect(f.oTimeline, &PlayBackTimelineForm::click_search, this, &WallCtrlWindow::play_back);
    connect(f.oPatrolList, &PatrolList::change_stream, this, &WallCtrlWindow::OnChangeStream);
    connect(f.oPatrolList, &PatrolList::change_preset, this, &WallCtrlWindow::OnChangePreset);
    connect(f.oPatrolList, &PatrolList::delete_all, this, &WallCtrlWindow::OnDeleteAll);
}

WallCtrlWindow::~WallCtrlWindow()
{
    delete m_pLayout;
    delete m_pForm;
}

void WallCtrlWindow::BuildForm()
{
    Form& f = *m_pForm;
    resize(816, 161);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    f.oTimeline = new PlayBackTimelineForm(this);
    f.oTimeline->setObjectName(QStringLiteral("oTimeline"));
    f.oTimeline->setFixedHeight(48);
    outer->addWidget(f.oTimeline);
    f.frame = new QFrame(this);
    f.frame->setObjectName(QStringLiteral("frame"));
    f.frame->setFrameShape(QFrame::NoFrame);
    f.frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(f.frame);
    auto* h5 = new QHBoxLayout(f.frame);
    h5->setObjectName(QStringLiteral("horizontalLayout_5"));
    h5->setSpacing(0);
    h5->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->setObjectName(QStringLiteral("verticalLayout"));
    h5->addLayout(left, 1);

    auto* row1 = new QHBoxLayout;
    row1->setObjectName(QStringLiteral("horizontalLayout"));
    row1->setSpacing(7);
    row1->setContentsMargins(0, 0, 20, 0);
    row1->addStretch(1);
    f.btn1 = makeButtonCtrlwindow(f.frame, "btn1");
    f.btn4 = makeButtonCtrlwindow(f.frame, "btn4");
    f.btn9 = makeButtonCtrlwindow(f.frame, "btn9");
    f.btn16 = makeButtonCtrlwindow(f.frame, "btn16");
    f.btnLayout = makeButtonCtrlwindow(f.frame, "btnLayout", tr("More Layout"));
    for (QPushButton* b : {f.btn1, f.btn4, f.btn9, f.btn16, f.btnLayout})
        row1->addWidget(b);
    row1->addStretch(1);
    f.btnPlay = makeButtonCtrlwindow(f.frame, "btnPlay");
    f.btnStop = makeButtonCtrlwindow(f.frame, "btnStop", tr("Stop Decoding"));
    f.btnBottom = makeButtonCtrlwindow(f.frame, "btnBottom", tr("Bottom"));
    f.btnLock = makeButtonCtrlwindow(f.frame, "btnLock", tr("Lock"));
    f.btnFull = makeButtonCtrlwindow(f.frame, "btnFull", tr("Full Screen"));
    for (QPushButton* b : {f.btnPlay, f.btnStop, f.btnBottom, f.btnLock, f.btnFull})
        row1->addWidget(b);
    left->addLayout(row1);

    auto* row2 = new QHBoxLayout;
    row2->setObjectName(QStringLiteral("horizontalLayout_4"));
    row2->setContentsMargins(0, 0, 10, 0);
    row2->addStretch(1);
    auto* texts = new QHBoxLayout;
    texts->setObjectName(QStringLiteral("horizontalLayout_2"));
    texts->setSpacing(12);
    f.btnLive = makeButtonCtrlwindow(f.frame, "btnLive");
    f.btnLive->setText(tr("Live View"));
    f.btnPlayback = makeButtonCtrlwindow(f.frame, "btnPlayback");
    f.btnPlayback->setText(tr("Playback"));
    f.btnClose = makeButtonCtrlwindow(f.frame, "btnClose");
    f.btnClose->setText(tr("Close Window"));
    for (QPushButton* b : {f.btnLive, f.btnPlayback, f.btnClose}) {
        QFont font = b->font();
        font.setFamily(QStringLiteral("宋体"));
        b->setFont(font);
        texts->addWidget(b);
    }
    row2->addLayout(texts);
    row2->addStretch(1);
    auto* speed = new QHBoxLayout;
    speed->setObjectName(QStringLiteral("horizontalLayout_3"));
    speed->setSpacing(5);
    speed->setContentsMargins(5, 0, 5, 0);
    speed->addStretch(1);
    f.sldSpeed = new QSlider(Qt::Horizontal, f.frame);
    f.sldSpeed->setObjectName(QStringLiteral("sldSpeed"));
    f.sldSpeed->setMaximumWidth(100);
    f.sldSpeed->setPageStep(1);
    f.label_speed = new QLabel(f.frame);
    f.label_speed->setObjectName(QStringLiteral("label_speed"));
    f.label_speed->setMinimumWidth(30);
    f.label_speed->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    speed->addWidget(f.sldSpeed);
    speed->addWidget(f.label_speed);
    row2->addLayout(speed);
    left->addLayout(row2);

    f.frame_2 = new QFrame(f.frame);
    f.frame_2->setObjectName(QStringLiteral("frame_2"));
    auto* h6 = new QHBoxLayout(f.frame_2);
    h6->setObjectName(QStringLiteral("horizontalLayout_6"));
    h6->setSpacing(0);
    h6->setContentsMargins(1, 0, 0, 0);
    f.oPatrolList = new PatrolList(f.frame_2);
    f.oPatrolList->setObjectName(QStringLiteral("oPatrolList"));
    h6->addWidget(f.oPatrolList);
    h5->addWidget(f.frame_2, 1);
}

void WallCtrlWindow::SetWallCaps(bool showFull, bool showWndOps, int mode)
{
    // Bottom, lock and close need window operations, and full screen has its own flag. The mode is
    // kept for RefreshPlay, which hides the playback button in mode 2.
    m_pForm->btnBottom->setVisible(showWndOps);
    m_pForm->btnLock->setVisible(showWndOps);
    m_pForm->btnClose->setVisible(showWndOps);
    m_pForm->btnFull->setVisible(showFull);
    m_nMode = mode;
}

void WallCtrlWindow::SetPlayTime(N_TIME_T time)
{
    m_pForm->oTimeline->SetPlayPos(time);
}

void WallCtrlWindow::SetCurPane(WallPane* pane)
{
    // A null pane gives a null screen, which disables the layouts, bottom, close, lock and full
    // screen and puts the play area in its idle state.
    WallScreen* screen = pane ? pane->GetScreen() : nullptr;
    RefreshWindow(screen);
    RefreshPlay(screen, pane);
}

void WallCtrlWindow::RefreshWindow(WallScreen* screen)
{
    Form& f = *m_pForm;
    std::list<int> supported;
    if (screen)
        screen->GetSupportLayouts(supported);
    QList<VIDEO_LAYOUT_E> layouts;
    for (int l : supported)
        layouts.append(static_cast<VIDEO_LAYOUT_E>(l));
    // Each quick layout button is enabled only if the screen offers that exact layout; the chooser
    // button needs at least one layout.
    auto offers = [&layouts](int l) { return layouts.contains(static_cast<VIDEO_LAYOUT_E>(l)); };
    f.btn1->setEnabled(offers(0));
    f.btn4->setEnabled(offers(3));
    f.btn9->setEnabled(offers(11));
    f.btn16->setEnabled(offers(15));
    f.btnLayout->setEnabled(!layouts.isEmpty());
    // Kept so a chooser made later by GetLayoutPopup starts with the current list; a chooser that
    // already exists is updated at once.
    m_layouts = layouts;
    if (m_pLayout)
        m_pLayout->SetLayoutList(layouts);
    f.btnBottom->setEnabled(screen != nullptr);
    f.btnClose->setEnabled(screen != nullptr);
    if (screen) {
        // Both flags start true and are passed by reference, so whatever the screen leaves unset
        // stays true; they are reset before the second query for the same reason.
        bool checked = true;
        bool enabled = true;
        screen->GetLockState(checked, enabled);
        f.btnLock->setChecked(checked);
        f.btnLock->setEnabled(enabled);
        checked = true;
        enabled = true;
        screen->GetMaxState(checked, enabled);
        f.btnFull->setChecked(checked);
        f.btnFull->setEnabled(enabled);
    } else {
        // No screen: lock and full screen are unchecked and disabled.
        for (QPushButton* b : {f.btnLock, f.btnFull}) {
            b->setChecked(false);
            b->setEnabled(false);
        }
    }
    // The lock tooltip follows the fresh check state.
    FollowLockCheck();
}

void WallCtrlWindow::RefreshPlay(WallScreen* screen, WallPane* pane)
{
    Form& f = *m_pForm;
    // The pane's play state, or 0 without a pane; the patrol branch below overrides it.
    m_nPlayKind = pane ? pane->GetSubWndInfo().playState : 0;
    const int rights = pane ? pane->GetRights() : 0;
    CViewRes res;
    auto hidePlayback = [&f]() {
        f.sldSpeed->hide();
        f.label_speed->hide();
        f.oTimeline->hide();
    };
    auto startDecoding = [&f](bool enabled) {
        f.btnPlay->setCheckable(false);
        f.btnPlay->setEnabled(enabled);
        f.btnPlay->setToolTip(tr("Start Decoding"));
    };
    auto playbackButton = [&f, this, rights]() {
        f.btnPlayback->setVisible(m_nMode != 2);
        f.btnPlayback->setEnabled((rights & kRightPlayback) != 0);
    };
    // A patrol on the screen takes precedence over the pane's play state. The patrol id is cut to
    // its low 32 bits, so an id of 0x100000005 gives seqId 5. The play button becomes a run/pause
    // toggle, checked while the patrol is not paused.
    if (screen && screen->WndRecord().patrolId > 0) {
        m_nPlayKind = kSequenceKind;
        res.kind = 1;
        res.seqId = static_cast<qint32>(screen->WndRecord().patrolId & 0xFFFFFFFF);
        f.btnLive->hide();
        f.btnPlayback->show();
        f.btnPlayback->setEnabled(false);
        f.btnPlay->setEnabled(true);
        f.btnPlay->setCheckable(true);
        f.btnPlay->setChecked(screen->WndRecord().patrolPaused == 0);
        f.btnStop->setEnabled(true);
        hidePlayback();
        FollowPlayCheck();
    } else if (pane && m_nPlayKind == 4) {
        f.btnLive->show();
        f.btnLive->setEnabled((rights & kRightLive) != 0);
        f.btnPlayback->hide();
        f.btnStop->setEnabled(true);
        SetPlaybackState(pane);
        FollowPlayCheck();
    } else if (pane && m_nPlayKind == 2) {
        const CVideoWallSceneSubWndInfo& info = pane->GetSubWndInfo();
        res.kind = 0;
        res.channelId = info.channelId;
        res.stream = info.stream;
        res.preset = info.preset;
        f.btnLive->hide();
        playbackButton();
        startDecoding(false);
        f.btnStop->setEnabled(true);
        hidePlayback();
    } else {
        f.btnLive->hide();
        playbackButton();
        startDecoding((rights & kRightLive) != 0);
        f.btnStop->setEnabled(false);
        hidePlayback();
    }
    // res stays default-constructed for the kind 4 and idle branches.
    f.oPatrolList->SetPaneRes(pane, res);
}

void WallCtrlWindow::SetPlaybackState(WallPane* pane)
{
    Form& f = *m_pForm;
    VideoPlay* player = pane->GetPreview();
    // Without a visible preview, play is disabled and unchecked and the speed and timeline
    // controls are hidden.
    if (!player || !player->isVisible()) {
        f.btnPlay->setEnabled(false);
        f.btnPlay->setChecked(false);
        f.sldSpeed->hide();
        f.label_speed->hide();
        f.oTimeline->hide();
        return;
    }
    f.btnPlay->setEnabled(true);
    f.btnPlay->setCheckable(true);
    f.btnPlay->setChecked(!pane->IsPlayPaused());
    const int position = SpeedPosition(pane->GetPlaySpeed());
    // An unknown speed leaves the slider as it was. When the position changes, setValue fires
    // OnSpeedChanged, which emits speed_play with that same speed.
    if (position >= 0)
        f.sldSpeed->setValue(position);
    f.sldSpeed->show();
    f.label_speed->show();
    WallPane::PlayInfo info;
    pane->GetPlayInfo(info);
    QMap<RECORD_SRC_E, RECORD_LIST> records = pane->GetRecords();
    f.oTimeline->SetRecordData(info.channelId, pane->GetRecordDate(), records, kRecordType, -1);
    const uint source = pane->GetRecordSource();
    f.oTimeline->SetCurPlaySrc(static_cast<int>(source));
    // Sources 0 and 0xffff leave the timeline's visibility unchanged; otherwise bits 1, 2 and 4
    // each switch one source on. Source 5 shows the first and third and hides the second.
    if (source != 0 && source != 0xffff) {
        f.oTimeline->SetSrcVisible((source & 1) != 0, (source & 2) != 0, (source & 4) != 0);
        f.oTimeline->show();
    }
}

void WallCtrlWindow::FollowPlayCheck()
{
    // Checked means running, so the tooltip offers the opposite action.
    m_pForm->btnPlay->setToolTip(m_pForm->btnPlay->isChecked() ? tr("Pause") : tr("Play"));
}

void WallCtrlWindow::FollowLockCheck()
{
    m_pForm->btnLock->setToolTip(m_pForm->btnLock->isChecked() ? tr("Unlock") : tr("Lock"));
}

void WallCtrlWindow::on_btn1_clicked()
{
    emit set_layout(static_cast<VIDEO_LAYOUT_E>(0));
}

void WallCtrlWindow::on_btn4_clicked()
{
    emit set_layout(static_cast<VIDEO_LAYOUT_E>(3));
}

void WallCtrlWindow::on_btn9_clicked()
{
    emit set_layout(static_cast<VIDEO_LAYOUT_E>(11));
}

void WallCtrlWindow::on_btn16_clicked()
{
    emit set_layout(static_cast<VIDEO_LAYOUT_E>(15));
}

PlayCtrlLayout* WallCtrlWindow::GetLayoutPopup()
{
    if (!m_pLayout) {
        m_pLayout = new PlayCtrlLayout(this);
        m_pLayout->hide();
        m_pLayout->SetLayoutList(m_layouts);
        connect(m_pLayout, &PlayCtrlLayout::OnClickLayout, this, &WallCtrlWindow::set_layout);
    }
    return m_pLayout;
}

void WallCtrlWindow::on_btnLayout_clicked()
{
    GetLayoutPopup();
    // A click while the chooser is open only closes it.
    if (!m_pLayout->isHidden()) {
        m_pLayout->hide();
        return;
    }
    QPoint pos = mapToGlobal(m_pForm->btnLayout->pos());
    int y = pos.y() - m_pLayout->height() - 5;
    // A visible timeline moves the chooser down by its height: button at y 500, chooser 180 high,
    // timeline 48 gives 500 - 180 - 5 + 48 = 363.
    if (m_pForm->oTimeline->isVisible())
        y += m_pForm->oTimeline->height();
    m_pLayout->move(pos.x(), y);
    m_pLayout->show();
    m_pLayout->raise();
    // adjustSize runs after the move, so placement used the chooser's height from before this
    // adjustment.
    m_pLayout->adjustSize();
}

void WallCtrlWindow::on_btnPlay_clicked()
{
    // Kind 0 starts live view; kind 4 and the patrol kind pause or resume using the check state
    // the click has already toggled, so unchecked means pause. Kind 2 emits nothing.
    if (m_nPlayKind == 0)
        emit live_view();
    else if (m_nPlayKind == 4 || m_nPlayKind == kSequenceKind)
        emit pause_play(!m_pForm->btnPlay->isChecked());
    FollowPlayCheck();
}

void WallCtrlWindow::OnChangeStream(N_LPVOID pane, int stream)
{
    // The patrol list hands back, as an untyped pointer, the pane it was given through SetPaneRes.
    auto* p = static_cast<WallPane*>(pane);
    if (!p)
        return;
    // Restarts the pane's own channel with the chosen stream.
    p->PlayChn(p->GetSubWndInfo().channelId, stream, 0);
}

void WallCtrlWindow::OnChangePreset(N_LPVOID pane, CHN_ID channel, int preset)
{
    auto* p = static_cast<WallPane*>(pane);
    if (!p)
        return;
    p->GotoPreset(channel, preset);
}

void WallCtrlWindow::OnDeleteAll(N_LPVOID pane)
{
    auto* p = static_cast<WallPane*>(pane);
    if (!p)
        return;
    p->UnbindChn();
}

void WallCtrlWindow::on_btnBottom_clicked()
{
    emit set_bottom();
}

void WallCtrlWindow::on_btnLock_clicked()
{
    // The handler may rebuild the bar and reset the check mark from the screen before the tooltip
    // follows it.
    emit set_lock();
    FollowLockCheck();
}

void WallCtrlWindow::OnSpeedChanged(int position)
{
    // Positions outside the table are ignored, so SpeedAt is never reached out of range.
    if (position < 0 || position > 11)
        return;
    // The label shows the list's entry for the position followed by x, then the matching speed
    // code is emitted.
    m_pForm->label_speed->setText(g_strWallSpeedList[position] + QLatin1Char('x'));
    emit speed_play(SpeedAt(position));
}
