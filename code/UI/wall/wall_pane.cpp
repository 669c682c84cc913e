/*
 * Drives one sub-window of a wall screen. A centred label shows the bound channel's name plus any
 * error text, and two status strips sit at the top right. The pane asks the wall service to start,
 * stop and bind live, link-live and playback video, and hands patrols to its WallScreen. The
 * sub-window's state lives in m_oInfo, whose playState (0, 2, 4 or 10) picks both the stop call in
 * OnStop and the look in RefreshStyle. A play request first stops what runs; StartLive then runs a
 * WallDropPlayThread, and OnTaskResult copies that thread's sub-window record back. A local
 * VideoPlay preview can take the video area's place, and eventFilter routes its input to the
 * pane's own handlers.
 */
#include "wall_pane.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "tree_item.h"
#include "tree_view_ex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "video_play.h"
#include "video_playback_mgr.h"
#include "video_wall_grid.h"
#include "video_wall_pane_status.h"
#include "wall_alarm_kt_ini.h"
#include "wall_drop_play_thread.h"
#include "wall_query_record.h"
#include "wall_screen.h"
#include "wall_wnd_info.h"
#include <QAction>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Values of the drag's "type" property: kDragNode carries one tree node with its kind in
// "lNodeType" and its id in "id", while kDragChecked means the ids are read from the source
// TreeViewEx.
constexpr int kDragNode = 1002;
constexpr int kDragChecked = 1004;
// Passed as a stream so that StartLive picks one from the window layout through
// CCommonUtil::SwitchStreamId before clamping it.
constexpr int kStreamAuto = 255;
// The error code SetResult shows when a channel lacks the live right.
constexpr int kNoPermission = 2026;

// Yields 0 when the "id" property is absent or not a number, so a malformed drag acts on id 0
// instead of an arbitrary value.
qlonglong DropId(const QMimeData* mime)
{
    bool ok = false;
    const qlonglong id = mime->property("id").toLongLong(&ok);
    return ok ? id : 0;
}

} // namespace

// Builds a frame holding a video area whose label is centred by spacers on all four sides, plus
// two WallPaneStatus strips. m_pStatus starts shown; m_pCloseStrip stays hidden until the mouse
// enters a playing pane. The context actions are created once here and only added to a menu in
// contextMenuEvent, and RefreshStyle at the end sets the first border and background.
WallPane::WallPane(WALL_ID wallId, int windowId, int canvasMode, WallScreen* window)
    : WaitTaskWidget(window, false, true), m_pScreen(window), m_lWallId(wallId), m_nWndId(windowId),
      m_nCanvasMode(canvasMode)
{
    setObjectName(QStringLiteral("WallPane"));
    resize(400, 300);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pFrame = new WallGrid(this);
    m_pFrame->setObjectName(QStringLiteral("frame"));
    m_pFrame->setFrameShape(QFrame::StyledPanel);
    m_pFrame->setFrameShadow(QFrame::Plain);
    m_pFrame->setLineWidth(1);
    m_pFrameLayout = new QVBoxLayout(m_pFrame);
    m_pFrameLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_pFrameLayout->setSpacing(0);
    m_pFrameLayout->setContentsMargins(0, 0, 0, 0);
    m_pVideoArea = new QWidget(m_pFrame);
    m_pVideoArea->setObjectName(QStringLiteral("oVideoPlayArea"));
    m_pVideoArea->setMouseTracking(true);
    auto* inner = new QVBoxLayout(m_pVideoArea);
    inner->setObjectName(QStringLiteral("layout_frame"));
    inner->setContentsMargins(9, 9, 9, 9);
    inner->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pLabel = new QLabel(m_pVideoArea);
    m_pLabel->setFrameShape(QFrame::NoFrame);
    m_pLabel->setLineWidth(2);
    m_pLabel->setTextFormat(Qt::PlainText);
    row->addWidget(m_pLabel);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    inner->addLayout(row);
    inner->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_pFrameLayout->addWidget(m_pVideoArea);
    outer->addWidget(m_pFrame);
    setAcceptDrops(true);
    m_pLabel->setObjectName(QStringLiteral("label_textcolor"));
    m_pLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Without a screen the wall type is 0; this value is later handed to the preview in
    // CreatePreview.
    m_nWallType = window ? window->GetWallType() : 0;
    m_pStatus = new WallPaneStatus(this);
    m_pStatus->show();
    m_pCloseStrip = new WallPaneStatus(this);
    m_pCloseStrip->hide();
    connect(m_pCloseStrip->CloseButton(), &QPushButton::clicked, this, &WallPane::OnClose);
    setMinimumSize(24, 24);
    m_pActPreview = new QAction(tr("Preview"), this);
    m_pActPtz = new QAction(tr("PTZ Control"), this);
    m_pActSetAlarm = new QAction(tr("Set Alarming Window"), this);
    m_pActCancelAlarm = new QAction(tr("Cancel Alarming Window"), this);
    m_pActRecover = new QAction(tr("Resume Previous Video"), this);
    m_pActWndInfo = new QAction(tr("Window Info"), this);
    connect(m_pActPreview, &QAction::triggered, this, &WallPane::OnPreview);
    connect(m_pActPtz, &QAction::triggered, this, &WallPane::OnShowPtz);
    connect(m_pActSetAlarm, &QAction::triggered, this, &WallPane::OnSetAlarmWnd);
    connect(m_pActCancelAlarm, &QAction::triggered, this, &WallPane::OnCancelAlarmWnd);
    connect(m_pActRecover, &QAction::triggered, this, &WallPane::recover_play);
    connect(m_pActWndInfo, &QAction::triggered, this, &WallPane::OnWndInfo);
    RefreshStyle();
}

WallPane::~WallPane()
{
    // A search dialog may still be running modally: let it finish unwinding first.
    if (m_pQueryDlg)
        m_pQueryDlg->deleteLater();
}

WallScreen* WallPane::GetScreen() const
{
    return m_pScreen;
}

WallQueryRecord* WallPane::GetQueryDialog() const
{
    return m_pQueryDlg;
}

// True only with a screen whose window record has a patrol id above 0; the methods that test it
// put the patrol ahead of the channel state.
bool WallPane::WindowPatrols() const
{
    return m_pScreen && m_pScreen->WndRecord().patrolId > 0;
}

void WallPane::ShowError(int code)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
}

// Clamps into 0..streamCount-1: stream 3 with 2 streams gives 1, and a count of 0 gives -1, which
// the last test turns into 0.
int WallPane::LimitStream(int stream, int streamCount) const
{
    if (stream >= streamCount)
        stream = streamCount - 1;
    return stream < 0 ? 0 : stream;
}

// ---- state and look ---------------------------------------------------------------------

void WallPane::RefreshStyle()
{
    // Selection gives a 2px orange border; the background is lit while a patrol runs or a bound
    // channel has a nonzero playState.
    const QString border = m_bSelected ? QStringLiteral("border: 2px solid #ff9933;")
                                       : QStringLiteral("border: 1px solid #000000;");
    // Only logged: WindowPatrols checks the screen itself, so the rest runs on without the patrol
    // look.
    if (!m_pScreen)
        QV_LOG(4, QStringLiteral("pScreen is null"));
    const bool patrol = WindowPatrols();
    const bool lit = patrol || (m_oInfo.channelId > 0 && m_oInfo.playState != 0);
    const QString back = lit ? QStringLiteral("background-color: #21395e;") : QStringLiteral("background-color: #18212e;");
    m_pFrame->setStyleSheet(QStringLiteral("WallGrid{%1 %2}").arg(border, back));
    QLabel* icon = m_pStatus->StatusLabel();
    icon->show();
    m_bStatusIcon = true;
    const QString iconStyle = QStringLiteral("QLabel{min-width: 16px; max-width: 16px; min-height: 16px; "
                                             "max-height: 16px; background-image: url(%1); color: #ffffff; "
                                             "border: none;}");
    // Patrol, playback (4) and live (2) each get their own icon; any other state hides the icon
    // and closes an open preview.
    if (patrol) {
        icon->setStyleSheet(iconStyle.arg(QStringLiteral(":/pic/status/wall-seq-status.png")));
        m_pStatus->setStyleSheet(QStringLiteral("QFrame{background: transparent;}"));
    } else if (m_oInfo.playState == 4) {
        icon->setStyleSheet(iconStyle.arg(QStringLiteral(":/pic/status/wall-rec-status.png")));
        m_pStatus->setStyleSheet(QStringLiteral("QFrame{background: #142333; border: none;}"));
    } else if (m_oInfo.playState == 2) {
        icon->setStyleSheet(iconStyle.arg(QStringLiteral(":/pic/status/wall-live-status.png")));
        m_pStatus->setStyleSheet(QStringLiteral("QFrame{background: transparent;}"));
    } else {
        icon->hide();
        m_bStatusIcon = false;
        if (m_pPreview)
            m_pPreview->OnClickClose();
    }
    // The alarm gif and button are hidden on every restyle; the strip's state carries the
    // alarm-link flag instead.
    m_pStatus->AlarmGif()->hide();
    m_pStatus->AlarmButton()->hide();
    PlaceStatusStrips();
    // A patrol draws the frame's grid from the screen's window layout; otherwise layout 0 is set.
    if (patrol) {
        m_pFrame->SetShowing(true);
        m_pFrame->SetLayout(m_pScreen->WndRecord().layout);
    } else {
        m_pFrame->SetShowing(false);
        m_pFrame->SetLayout(0);
    }
    m_pFrame->repaint();
}

// Pins the close strip to the top-right corner, one pixel down, and the status strip just left of
// it, counting the close strip's width even while hidden. Both are then raised so the video area
// or preview never covers them. Runs after every move, resize, hover change and restyle.
void WallPane::PlaceStatusStrips()
{
    m_pCloseStrip->SetState(m_bHover, false, false);
    m_pCloseStrip->move(width() - m_pCloseStrip->width(), 1);
    m_pStatus->SetState(false, m_bStatusIcon, m_bAlarmLinked);
    m_pStatus->move(width() - m_pCloseStrip->width() - m_pStatus->width(), 1);
    m_pStatus->raise();
    m_pCloseStrip->raise();
}

// Returns the patrol name first; otherwise the service's name for the bound channel, or an empty
// string when none is bound or the lookup fails.
QString WallPane::GetShowText()
{
    if (WindowPatrols())
        return m_pScreen->GetPatrolName();
    if (m_oInfo.channelId > 0) {
        CChannelBean chn;
        // When the last drop was a local input, the bean is marked as one before the lookup, so
        // the service searches local inputs for the id.
        if (m_bLocalInput)
            chn.channelType = CHANNEL_TYPE_LOCAL_INPUT;
        if (CServiceManager::GetInstance()->GetChnInfo(m_oInfo.channelId, chn) == 0)
            return QString::fromStdString(chn.name);
    }
    return QString();
}

// Keeps the code so RefreshResult can rebuild the text later. A nonzero code appends ':' and the
// code's text; for example, kNoPermission on a channel named "Gate" reads "Gate:" followed by the
// text for that code. The tooltip repeats it so a clipped label can still be read.
void WallPane::SetResult(int code)
{
    m_nResult = code;
    QString text = GetShowText();
    if (code != 0)
        text += QLatin1Char(':') + TxtErrCode::GetInstance()->GetEmbeddedText(code);
    m_pLabel->setText(text);
    m_pLabel->setToolTip(text);
}

void WallPane::RefreshResult()
{
    SetResult(m_nResult);
}

QString WallPane::GetText() const
{
    return m_pLabel->text();
}

void WallPane::SetSelected(bool selected)
{
    m_bSelected = selected;
    RefreshStyle();
}

void WallPane::SetSubWndInfo(const CVideoWallSceneSubWndInfo& info)
{
    // An unchanged record only refreshes the patrol label and grid, then returns, so a repeated
    // update keeps the preview open and skips the rights lookup.
    if (info == m_oInfo) {
        if (WindowPatrols()) {
            SetResult(0);
            m_pFrame->SetShowing(true);
            m_pFrame->SetLayout(m_pScreen->WndRecord().layout);
            m_pFrame->repaint();
        }
        return;
    }
    m_oInfo = info;
    SetResult(0);
    // A new record closes the preview, which still showed the old channel, and re-reads the rights
    // for the new one.
    if (m_pPreview)
        m_pPreview->OnClickClose();
    RefreshRights(m_oInfo.channelId);
    RefreshStyle();
}

void WallPane::RefreshRights(CHN_ID channel)
{
    // The rights of a successful read, none included; none when the read fails.
    CChannelBean chn;
    if (m_bLocalInput)
        chn.channelType = CHANNEL_TYPE_LOCAL_INPUT;
    m_nRights = channel > 0 && CServiceManager::GetInstance()->GetChnInfo(channel, chn) == 0 ? chn.rights : 0;
}

// A bound channel counts as playing even while stopped with playState 0.
bool WallPane::IsPlaying()
{
    if (!m_pScreen) {
        QV_LOG(4, QStringLiteral("pScreen is null"));
        return false;
    }
    return WindowPatrols() || m_oInfo.channelId > 0;
}

// Fills only the fields of its kind: kind 1 gets the patrol id, kind 0 gets channel, stream and
// preset. The other fields keep whatever the caller put in.
void WallPane::GetPlayInfo(PlayInfo& info)
{
    if (WindowPatrols()) {
        info.kind = 1;
        info.patrolId = static_cast<qint32>(m_pScreen->WndRecord().patrolId);
        return;
    }
    info.kind = 0;
    info.channelId = m_oInfo.channelId;
    info.stream = m_oInfo.stream;
    info.preset = m_oInfo.preset;
}

// ---- events -----------------------------------------------------------------------------

bool WallPane::event(QEvent* e)
{
    // While blocked the input goes on to the canvas; painting and layout go on as usual.
    if (m_bEventsBlocked) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            e->ignore();
            return true;
        default:
            break;
        }
    }
    return WaitTaskWidget::event(e);
}

void WallPane::mousePressEvent(QMouseEvent* e)
{
    RefreshRights(m_oInfo.channelId);
    // Only Ctrl with the left button adds to the selection; any other button or modifier set
    // selects this pane alone. Rights are re-read first so the signals' listeners see current
    // ones.
    const bool multi = e->button() == Qt::LeftButton && e->modifiers() == Qt::ControlModifier;
    emit pane_selected(this, multi);
    emit sel_chn(m_oInfo.channelId);
    e->ignore();   // the window under it still sees the press (dragging)
}

void WallPane::mouseReleaseEvent(QMouseEvent* e)
{
    e->ignore();
}

void WallPane::mouseMoveEvent(QMouseEvent* e)
{
    e->ignore();
}

void WallPane::mouseDoubleClickEvent(QMouseEvent*)
{
    emit pane_double_click();
}

void WallPane::enterEvent(QEvent*)
{
    if (!m_pScreen) {
        QV_LOG(4, QStringLiteral("pScreen is null"));
        return;
    }
    // The strips appear only on a playing pane in a canvas mode other than 0. m_bHover is set
    // before placing, so the close strip gets its hover state.
    if ((WindowPatrols() || m_oInfo.channelId > 0) && m_nCanvasMode != 0) {
        m_pStatus->show();
        m_bHover = true;
        PlaceStatusStrips();
        m_pCloseStrip->show();
    }
}

void WallPane::leaveEvent(QEvent*)
{
    m_bHover = false;
    PlaceStatusStrips();
    m_pCloseStrip->hide();
}

void WallPane::moveEvent(QMoveEvent* e)
{
    WaitTaskWidget::moveEvent(e);
    PlaceStatusStrips();
}

void WallPane::resizeEvent(QResizeEvent* e)
{
    WaitTaskWidget::resizeEvent(e);
    PlaceStatusStrips();
}

// With a visible preview, a click closes only the preview. Otherwise it hides the strips and
// unbinds, which stops first and keeps the channel bound when stopping fails.
void WallPane::OnClose()
{
    if (m_pPreview && !m_pPreview->isHidden()) {
        m_pPreview->OnClickClose();
        OnHidePreview();
    } else {
        m_pStatus->hide();
        m_pCloseStrip->hide();
        UnbindChn();
    }
    emit pane_selected(this, false);
}

void WallPane::contextMenuEvent(QContextMenuEvent* e)
{
    if (m_nCanvasMode == 0)
        return;   // picking only
    QPointer<WallPane> self(this);
    QMenu* menu = new QMenu();
    if (m_pScreen) {
        // The alarm action offered is the opposite of the screen's current alarm state.
        menu->addAction(m_pScreen->IsAlarmWnd() ? m_pActCancelAlarm : m_pActSetAlarm);
        if (m_pScreen->HasSavedVideo())
            menu->addAction(m_pActRecover);
    }
    if (!menu->isEmpty())
        menu->addSeparator();
    // Listeners add their own actions to the menu by reference before it runs; an empty menu is
    // never shown.
    emit screen_contextmenuevent(*menu);
    if (!menu->isEmpty())
        UiSeam::ExecMenu(menu, mapToGlobal(e->pos()));
    delete menu;
    if (!self)
        return;   // the pane went away while its menu ran
}

void WallPane::dragEnterEvent(QDragEnterEvent* e)
{
    const QMimeData* mime = e->mimeData();
    const int type = mime->property("type").toInt();
    bool accept = false;
    if (m_nCanvasMode == 0) {
        e->ignore();   // picking only
        return;
    }
    // A checked-list drag is accepted only from a TreeViewEx, since the drop reads the ids from
    // that source. A node drag is accepted only for channel, sequence or local-input nodes.
    if (type == kDragChecked) {
        accept = qobject_cast<TreeViewEx*>(e->source()) != nullptr;
    } else if (type == kDragNode) {
        const int node = mime->property("lNodeType").toInt();
        accept = node == TREE_NODE_CHANNEL || node == TREE_NODE_SEQUENCE || node == TREE_NODE_LOCAL_INPUT;
    }
    if (!accept) {
        e->ignore();
        return;
    }
    // Move, not copy, is offered as the drop action.
    e->setDropAction(Qt::MoveAction);
    e->accept();
}

void WallPane::dropEvent(QDropEvent* e)
{
    const QMimeData* mime = e->mimeData();
    const int type = mime->property("type").toInt();
    const int node = mime->property("lNodeType").toInt();
    // The local-input flag is reset on every drop and set only for local-input nodes. It stays in
    // force for later lookups in GetShowText, RefreshRights and StartLive.
    m_bLocalInput = false;
    if (type == kDragNode && node == TREE_NODE_LOCAL_INPUT) {
        m_bLocalInput = true;
        PlayLocalInput(DropId(mime));
    } else if (type == kDragNode && node == TREE_NODE_SEQUENCE) {
        if (!m_pScreen)
            QV_LOG(4, QStringLiteral("pScreen is null"));
        else
            m_pScreen->StartPatrol(DropId(mime));
    } else if (type == kDragNode && node == TREE_NODE_CHANNEL) {
        // Live starts only when stopping the current video succeeded; the pane is selected either
        // way.
        if (OnStop() == 0)
            StartLive(DropId(mime), kStreamAuto, 0);
        emit pane_selected(this, false);
    } else if (type == kDragChecked) {
        // Only the list of a tree of this program, copied: it lives as long as the drag.
        auto* tree = qobject_cast<TreeViewEx*>(e->source());
        if (!tree)
            return;
        QList<CHN_ID> channels;
        for (long long id : tree->DragIds())
            channels.append(id);
        // The checked channels go out with this sub-window's index, the auto stream and the
        // whole-screen flag set.
        emit batch_play(m_oInfo.subWndIndex, channels, kStreamAuto, true);
        emit pane_selected(this, false);
    }
    e->acceptProposedAction();
}

// ---- play operations --------------------------------------------------------------------

int WallPane::StartLive(CHN_ID channel, int stream, int channelType)
{
    // Returns 0 on every path. The play result arrives later through OnTaskResult, or at once in
    // the label when the live right is missing.
    if (!m_pScreen) {
        QV_LOG(4, QStringLiteral("pScreen is null"));
        return 0;
    }
    CChannelBean chn;
    if (channelType == CHANNEL_TYPE_LOCAL_INPUT)
        chn.channelType = CHANNEL_TYPE_LOCAL_INPUT;
    // The lookup's result is not tested; the rights come from whatever the bean holds afterwards.
    CServiceManager::GetInstance()->GetChnInfo(channel, chn);
    m_nRights = chn.rights;
    // Bit 0x1 of the rights is the live right, as the log says. Without it the channel and stream
    // are still recorded with playState 0, so the label shows the channel name with the error and
    // RefreshStyle leaves the pane unlit.
    if ((m_nRights & 0x1) == 0) {
        SetResult(kNoPermission);
        m_oInfo.channelId = channel;
        m_oInfo.stream = stream;
        m_oInfo.playState = 0;
        RefreshStyle();
        QV_LOG(2, QStringLiteral("Chn [%1] no live privilege").arg(channel));
        return 0;
    }
    CVideoWallLiveParam param;
    param.wallId = m_lWallId;
    param.windowId = m_nWndId;
    param.subWndIndex = m_oInfo.subWndIndex;
    param.channelId = channel;
    param.channelType = channelType;
    // Local inputs start with play kind 11, while PlayLinkLive uses 10.
    if (m_bLocalInput)
        param.playKind = 11;
    // An auto stream is first chosen from the window layout, then clamped to the channel's stream
    // count; for example, a chosen 2 on a channel with 2 streams becomes 1.
    if (stream == kStreamAuto)
        CCommonUtil::SwitchStreamId(static_cast<tagVideoLayout>(m_pScreen->WndRecord().layout), stream);
    param.stream = LimitStream(stream, chn.streamCount);
    // The request runs in a task thread, and the pane keeps its current state until OnTaskResult.
    StartTask(new WallDropPlayThread(param, m_nCanvasMode));
    return 0;
}

void WallPane::OnTaskResult(int result, TaskThread* thread)
{
    // Results of other task threads are ignored. A drop-play result replaces the whole sub-window
    // record, so playState and taskNo come from the thread.
    auto* drop = dynamic_cast<WallDropPlayThread*>(thread);
    if (!drop)
        return;
    m_oInfo = drop->GetSubWndInfo();
    SetResult(result);
    RefreshStyle();
}

int WallPane::PlayChn(CHN_ID channel, int stream, int channelType)
{
    // A failed stop returns its code and nothing starts.
    if (const int r = OnStop())
        return r;
    return StartLive(channel, stream, channelType);
}

// Restarts the stored channel with its stored stream and channel type; the pane stays stopped when
// stopping fails.
void WallPane::LiveView()
{
    const CHN_ID channel = m_oInfo.channelId;
    const int stream = m_oInfo.stream;
    const int type = m_oInfo.channelType;
    if (OnStop() == 0)
        StartLive(channel, stream, type);
}

void WallPane::RecoverPlay()
{
    // There is nothing to recover without a bound channel.
    if (m_oInfo.channelId <= 0)
        return;
    LiveView();
}

void WallPane::PlayLocalInput(COMMON_ID id)
{
    if (!m_pScreen) {
        QV_LOG(4, QStringLiteral("pScreen is null"));
        return;
    }
    CChannelBean chn;
    chn.channelType = CHANNEL_TYPE_LOCAL_INPUT;
    // An id the service cannot find among local inputs is dropped silently, without emitting a
    // selection.
    if (CServiceManager::GetInstance()->GetChnInfo(id, chn) != 0)
        return;
    if (OnStop() == 0)
        StartLive(id, kStreamAuto, CHANNEL_TYPE_LOCAL_INPUT);
    emit pane_selected(this, false);
}

void WallPane::BatchPlay(QList<CHN_ID>& channels, int stream, bool wholeScreen)
{
    // Forwards the request with this sub-window's index, so the listener knows which pane the
    // batch came from.
    emit batch_play(m_oInfo.subWndIndex, channels, stream, wholeScreen);
}

void WallPane::StartPatrol(COMMON_ID patrol)
{
    if (!m_pScreen) {
        QV_LOG(4, QStringLiteral("pScreen is null"));
        return;
    }
    m_pScreen->StartPatrol(patrol);
}

int WallPane::OnStop()
{
    // A patrol is stopped by the screen, and its code is returned as is.
    if (WindowPatrols())
        return m_pScreen->OnStopPatrol();
    // An idle pane needs no service call.
    if (m_oInfo.playState == 0)
        return 0;
    // In canvas mode 2 no service call is made; only the local state is reset.
    if (m_nCanvasMode != 2) {
        CServiceManager* svc = CServiceManager::GetInstance();
        int r = 0;
        switch (m_oInfo.playState) {
        // Link live tells the screen and clears the alarm-link flag before the stop call, so both
        // happen even when the call fails.
        case 10:
            if (m_pScreen)
                m_pScreen->OnLinkLiveStopped();
            m_bAlarmLinked = false;
            r = svc->VideoWallStopLinkLive(m_lWallId, m_nWndId, m_oInfo.subWndIndex, m_oInfo.taskNo);
            break;
        case 4:
            r = svc->VideoWallStopPlayback(m_lWallId, m_nWndId, m_oInfo.subWndIndex, m_oInfo.taskNo);
            break;
        case 2:
            r = svc->VideoWallStopPlay(m_lWallId, m_nWndId, m_oInfo.subWndIndex);
            break;
        default:
            break;
        }
        // On failure the error pops up and the state is kept, so callers such as PlayChn do not
        // start over video that still runs.
        if (r != 0) {
            ShowError(r);
            return r;
        }
    }
    // The channel id stays set, which lets LiveView and RecoverPlay restart it.
    m_oInfo.playState = 0;
    m_oInfo.taskNo = 0;
    m_oInfo.preset = 0;
    RefreshStyle();
    return 0;
}

int WallPane::UnbindChn()
{
    if (const int r = OnStop())
        return r;
    // The bind call's result is ignored, and canvas mode 2 skips the call; the channel is cleared
    // locally either way.
    if (m_nCanvasMode != 2)
        CServiceManager::GetInstance()->VideoWallSubWndBindChn(m_lWallId, m_nWndId, m_oInfo.subWndIndex,
                                                               m_oInfo.channelId, m_oInfo.stream, 0);
    m_oInfo.channelId = 0;
    m_nRights = 0;
    SetResult(0);
    RefreshStyle();
    return 0;
}

int WallPane::PlayLinkLive(CHN_ID channel)
{
    // The result of stopping is ignored here, unlike in PlayChn.
    OnStop();
    if (!m_pScreen)
        return 1;
    CChannelBean chn;
    CServiceManager::GetInstance()->GetChnInfo(channel, chn);
    CVideoWallLiveParam param;
    param.wallId = m_lWallId;
    param.windowId = m_nWndId;
    param.subWndIndex = m_oInfo.subWndIndex;
    param.channelId = channel;
    param.playKind = 10;
    int stream = kStreamAuto;
    // The stream is chosen from the layout by the wall variant of the switch, then clamped to the
    // channel's stream count.
    CCommonUtil::SwitchWallStreamId(m_pScreen->WndRecord().layout, stream);
    param.stream = LimitStream(stream, chn.streamCount);
    m_oInfo.channelId = channel;
    m_oInfo.channelType = 0;
    m_oInfo.stream = param.stream;
    // Started directly rather than in a task thread. On success the service's task number is kept
    // for the later stop; on failure taskNo becomes -1 and playState 0.
    const int r = CServiceManager::GetInstance()->VideoWallStartLive(param);
    if (r == 0) {
        m_bAlarmLinked = true;
        m_oInfo.playState = 10;
        m_oInfo.taskNo = param.taskNo;
    } else {
        m_oInfo.playState = 0;
        m_oInfo.taskNo = -1;
    }
    // The alarm ini is written as alarming, with the param's task number, whether the start
    // succeeded or not.
    CAlarmKTWallIni* ini = CAlarmKTWallIni::GetInstance();
    ini->IsAlarming = true;
    ini->TaskNo = param.taskNo;
    ini->Write(0);
    // Returns 0 even when the start failed; the error shows in the label.
    SetResult(r);
    PlaceStatusStrips();
    RefreshStyle();
    return 0;
}

void WallPane::OnSetAlarmWnd()
{
    if (m_pScreen)
        m_pScreen->RequestAlarmWnd();
}

void WallPane::OnCancelAlarmWnd()
{
    if (!m_pScreen)
        return;
    // Clearing the flag and re-placing the strips removes the alarm mark from the status strip.
    m_bAlarmLinked = false;
    m_pScreen->CancelAlarmWnd();
    PlaceStatusStrips();
}

void WallPane::OnSearchRecord()
{
    // Only -1 is rejected; a channel id of 0 still reaches the dialog.
    if (m_oInfo.channelId == -1) {
        QV_LOG(4, QStringLiteral("Invalid chn [%1]").arg(m_oInfo.channelId));
        return;
    }
    // Bit 0x2 of the rights is the playback right. It is tested on the cached m_nRights, which
    // mousePressEvent and SetSubWndInfo refresh.
    if ((m_nRights & 0x2) == 0) {
        QV_LOG(2, QStringLiteral("Chn [%1] no playback privilege").arg(m_oInfo.channelId));
        return;
    }
    RunQueryDialog(m_oInfo.channelId);
}

void WallPane::ShowQueryRecord(CHN_ID channel)
{
    if (channel == -1) {
        QV_LOG(4, QStringLiteral("Invalid chn [%1]").arg(channel));
        return;
    }
    // The same rights test as the search from the pane: no playback right, no dialog.
    CChannelBean chn;
    const int rights = CServiceManager::GetInstance()->GetChnInfo(channel, chn) == 0 ? chn.rights : 0;
    if ((rights & 0x2) == 0) {
        QV_LOG(2, QStringLiteral("Chn [%1] no playback privilege").arg(channel));
        return;
    }
    RunQueryDialog(channel);
}

void WallPane::RunQueryDialog(CHN_ID channel)
{
    // One dialog per pane: it is created without a parent on first use and reused for later
    // searches, and the destructor schedules its deletion.
    if (!m_pQueryDlg)
        m_pQueryDlg = new WallQueryRecord(nullptr);
    QPointer<WallQueryRecord> dlg = m_pQueryDlg;
    QPointer<WallPane> self(this);
    dlg->SetChannel(channel);
    const int r = UiSeam::Exec(dlg);
    if (!self || !dlg)
        return;   // the pane went away while the dialog ran
    // A result of 1 plays the chosen record; any other result only closes the dialog.
    if (r == 1)
        PlaySearchedRecord(dlg);
}

void WallPane::PlaySearchedRecord(WallQueryRecord* dlg)
{
    if (!dlg) {
        QV_LOG(4, QStringLiteral("Dlg is null"));
        return;
    }
    // A playback that failed to stop keeps its task: nothing new starts over it.
    if (OnStop() != 0)
        return;
    CVideoWallPlaybackParam param;
    param.wallId = m_lWallId;
    param.windowId = m_nWndId;
    param.subWndIndex = m_oInfo.subWndIndex;
    // The dialog's channel wins when it is above 0; otherwise the bound channel is played.
    param.channelId = dlg->GetChannel() > 0 ? dlg->GetChannel() : m_oInfo.channelId;
    param.beginTime = dlg->GetPlayTime();
    // Playback runs from the chosen time up to 23:59:59 local time on the dialog's date.
    param.endTime = static_cast<N_TIME_T>(QDateTime(dlg->GetDate(), QTime(23, 59, 59)).toSecsSinceEpoch());
    param.recordType = 18;
    param.recordSource = dlg->GetRecordSource();
    const int r = CServiceManager::GetInstance()->VideoWallPlaybackByTime(param);
    if (r != 0) {
        ShowError(r);
        return;
    }
    // On success the pane becomes a playback (4) with the service's task number, and it keeps the
    // date and the search result.
    m_oInfo.channelId = param.channelId;
    m_oInfo.channelType = 0;
    m_oInfo.playState = 4;
    m_oInfo.taskNo = param.taskNo;
    m_oInfo.stream = 0;
    m_oInfo.preset = 0;
    m_oRecordDate = dlg->GetDate();
    dlg->GetSearchResult(m_oRecords, m_uRecordSrc);
    SetResult(0);
    RefreshStyle();
    emit pane_selected(this, false);
}

void WallPane::PlayTransByWnd(N_HWND liveWindow)
{
    // The task number is passed in and updated by the service through the reference; it is stored
    // back only on success.
    unsigned int task = static_cast<unsigned int>(m_oInfo.taskNo);
    const int r = CServiceManager::GetInstance()->AvPlayTransByWnd(liveWindow, m_lWallId, m_nWndId,
                                                                   m_oInfo.subWndIndex, task);
    if (r != 0) {
        ShowError(r);
        return;
    }
    m_oInfo.taskNo = static_cast<int>(task);
}

void WallPane::GotoPreset(CHN_ID channel, int preset)
{
    // Canvas mode 2 skips the camera call, but the preset is recorded either way and reported by
    // GetPlayInfo.
    if (m_nCanvasMode != 2)
        CServiceManager::GetInstance()->PtzGotoPreset(channel, preset);
    m_oInfo.preset = preset;
}

void WallPane::OnWndInfo()
{
    CVideoWallWndDeCodeInfo info;
    // The window info dialog opens only after the decode info was read successfully.
    const int r = CServiceManager::GetInstance()->VideoWallGetWndDeCodeInfo(m_lWallId, m_nWndId, m_oInfo.subWndIndex,
                                                                            info);
    if (r != 0) {
        ShowError(r);
        return;
    }
    QPointer<WallWndInfo> dlg = new WallWndInfo(m_oInfo, info, this);
    UiSeam::Exec(dlg);
    delete dlg.data();   // gone already when the pane went away meanwhile
}

// ---- local preview ----------------------------------------------------------------------

void WallPane::OnPreview()
{
    // Only live (2) and link live (10) can be previewed.
    if (m_oInfo.playState != 2 && m_oInfo.playState != 10)
        return;
    // The preview is created once and reused. It replaces the video area in the frame layout, and
    // OnHidePreview swaps them back.
    if (!m_pPreview)
        CreatePreview(true);
    m_pVideoArea->hide();
    m_pFrameLayout->addWidget(m_pPreview);
    m_pPreview->SetScreenId(12);
    m_pPreview->show();
    m_pPreview->PlayLive(m_oInfo.channelId, 0);
    emit start_preview();
}

void WallPane::CreatePreview(bool live)
{
    // The event filter lets eventFilter route the preview's input to the pane. Playback signals
    // are connected only when the preview has a playback manager.
    m_pPreview = new VideoPlay(live, 0, live ? 12 : 13, this, m_nWallType);
    m_pPreview->m_bInWallPane = true;
    m_pPreview->installEventFilter(this);
    connect(m_pPreview, &VideoPlay::close_wnd, this, &WallPane::OnHidePreview);
    if (m_pScreen)
        connect(m_pPreview, &VideoPlay::screen_contextmenuevent, m_pScreen.data(), &WallScreen::OnContextMenu);
    connect(m_pPreview, &VideoPlay::click_pane, this, &WallPane::OnClickPreview);
    if (VideoPlaybackMgr* mgr = m_pPreview->GetPlaybackMgr()) {
        connect(mgr, qOverload<>(&VideoPlaybackMgr::finish_playback), this, &WallPane::OnFinishPlayback);
        connect(mgr, &VideoPlaybackMgr::refresh_play_time, this, &WallPane::OnRefreshPlayTime);
    }
    connect(m_pPreview, &VideoPlay::show_ptz, this, &WallPane::OnShowPtz);
    connect(m_pPreview, &VideoPlay::show_WndInfo, this, &WallPane::OnWndInfo);
}

void WallPane::OnHidePreview()
{
    if (!m_pPreview)
        return;
    // The preview is hidden, not deleted, so OnPreview can reuse it; listeners are told to close
    // PTZ.
    m_pFrameLayout->removeWidget(m_pPreview);
    m_pVideoArea->show();
    m_pPreview->hide();
    emit show_ptz(false);
}

void WallPane::OnFinishPlayback()
{
    emit finish_playback(this);
}

void WallPane::OnRefreshPlayTime(N_TIME_T time, int)
{
    emit refresh_play_time(time, this);
}

void WallPane::OnClickPreview()
{
    emit pane_selected(this, false);
}

void WallPane::OnShowPtz()
{
    emit show_ptz(true);
}

bool WallPane::CanShowPtz() const
{
    // PTZ needs live state and a visible preview whose PTZ is open.
    return m_oInfo.playState == 2 && m_pPreview && m_pPreview->isVisible() && m_pPreview->IsPtzOpened();
}

N_HWND WallPane::GetPreviewWnd() const
{
    // Returns null when there is no preview or it is hidden.
    return m_pPreview && m_pPreview->isVisible() ? m_pPreview->GetPlayWnd() : nullptr;
}

void WallPane::PlayRecord(N_TIME_T time, int source)
{
    if (!m_pPreview) {
        QV_LOG(4, QStringLiteral("pVideoPlay is null"));
        return;
    }
    // Sync is turned off first, then the record plays at the preview's current speed.
    m_pPreview->GetPlaybackMgr()->SetSync(false);
    m_pPreview->GetPlaybackMgr()->PlayRecord(time, static_cast<uint>(source), m_pPreview->GetPlayStatus().speed);
}

void WallPane::GetPlayTime()
{
    if (m_pPreview)
        m_pPreview->GetPlaybackMgr()->GetPlayTime();
}

void WallPane::OnPause()
{
    // A patrol is paused on the screen; otherwise the preview's playback is paused.
    if (WindowPatrols()) {
        m_pScreen->PausePatrol(true);
        return;
    }
    if (!m_pPreview) {
        QV_LOG(4, QStringLiteral("pVideoPlay is null"));
        return;
    }
    m_pPreview->GetPlaybackMgr()->PausePlay(true);
}

void WallPane::OnResume()
{
    if (WindowPatrols()) {
        m_pScreen->PausePatrol(false);
        return;
    }
    if (!m_pPreview) {
        QV_LOG(4, QStringLiteral("pVideoPlay is null"));
        return;
    }
    m_pPreview->GetPlaybackMgr()->PausePlay(false);
}

void WallPane::SetPlaySpeed(int speed, int)
{
    if (!m_pPreview) {
        QV_LOG(4, QStringLiteral("pVideoPlay is null"));
        return;
    }
    m_pPreview->GetPlaybackMgr()->SetPlaySpeed(speed);
}

int WallPane::GetPlaySpeed() const
{
    // Without a preview the speed reads as 3.
    if (!m_pPreview) {
        QV_LOG(4, QStringLiteral("pVideoPlay is null"));
        return 3;
    }
    return m_pPreview->GetPlayStatus().speed;
}

bool WallPane::IsPlayPaused() const
{
    return m_pPreview && m_pPreview->GetPlayStatus().paused != 0;
}

bool WallPane::eventFilter(QObject* watched, QEvent* e)
{
    // Only the preview's events are handled here; all others go to the base filter.
    if (watched != m_pPreview)
        return WaitTaskWidget::eventFilter(watched, e);
    // While blocked, every event of the preview is swallowed.
    if (m_bEventsBlocked)
        return true;
    // On a locked screen only enter and double-click reach the pane's handlers; everything else
    // goes on to the preview unchanged.
    if (m_pScreen && m_pScreen->IsLocked()) {
        if (e->type() == QEvent::Enter) {
            enterEvent(e);
            return true;
        }
        if (e->type() == QEvent::MouseButtonDblClick) {
            mouseDoubleClickEvent(static_cast<QMouseEvent*>(e));
            return true;
        }
        return false;
    }
    // Press, release, double-click, move, enter, drag-enter, drop and context-menu events are
    // handled as the pane's own and consumed, so the preview does not react to them. Leave,
    // drag-move, wheel and all other events reach the preview.
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        mousePressEvent(static_cast<QMouseEvent*>(e));
        return true;
    case QEvent::MouseButtonRelease:
        mouseReleaseEvent(static_cast<QMouseEvent*>(e));
        return true;
    case QEvent::MouseButtonDblClick:
        mouseDoubleClickEvent(static_cast<QMouseEvent*>(e));
        return true;
    case QEvent::MouseMove:
        mouseMoveEvent(static_cast<QMouseEvent*>(e));
        return true;
    case QEvent::Enter:
        enterEvent(e);
        return true;
    case QEvent::DragEnter:
        dragEnterEvent(static_cast<QDragEnterEvent*>(e));
        return true;
    case QEvent::Drop:
        dropEvent(static_cast<QDropEvent*>(e));
        return true;
    case QEvent::ContextMenu:
        contextMenuEvent(static_cast<QContextMenuEvent*>(e));
        return true;
    default:
        return false;
    }
}
