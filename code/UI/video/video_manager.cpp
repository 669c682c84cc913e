/*
 * Runs the video panes of one screen: up to kMaxPane VideoPlay panes in a grid, which a
 * LayoutManager arranges, with one pane selected at a time. Pane window handles and the layout are
 * reported to the service so that it renders into the right windows. Panes can be deferred: when
 * InitScreen gets no pane count, they are made by EnsurePanes the first time the grid is shown or
 * a pane is addressed through CheckPane. The PTZ, fisheye and camera-info pop-ups are made on
 * first use, follow the selected pane and are shown only while the selected pane suits them.
 * InitScreen must run first, because it creates the layout manager that every layout call uses.
 */
#include "video_manager.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "my_messagbox.h"
#include "uiseam.h"
#include "video_camera_info.h"
#include "video_fisheye_ex.h"
#include "video_layout_manager.h"
#include "video_manual_snap.h"
#include "video_play.h"
#include "video_play_status_bean.h"
#include "video_ptz_manager.h"
#include "video_seq_display.h"
#include "video_ptz.h"
#include <QDialog>
#include <QGridLayout>
#include <QHideEvent>
#include <QVBoxLayout>

namespace {

// Unselected panes get a thin dark border and the selected pane a thicker coloured one. Both are
// applied through UpdatePaneSelStatus and EnsurePanes.
const QString kPaneStyle = QStringLiteral("#VideoFrame{border:1px solid #263040;}");
const QString kSelPaneStyle = QStringLiteral("#VideoFrame{border:2px solid #ffb94b;}");

VideoManager::SysConfigFactory& sysConfigFactory()
{
    // Kept for the whole program and replaced by SetSysConfigFactory; while it is empty,
    // CreateSysConfigDlg returns null and OpenSysConfig does nothing.
    static VideoManager::SysConfigFactory factory;
    return factory;
}

// Facts of a pane the grid reads.
int PlayType(const VideoPlay* p) { return p->GetPlayStatus().playType; }
bool IsPlaying(const VideoPlay* p) { return p->GetPlayStatus().playing != 0; }
CHN_ID PlayChannel(const VideoPlay* p) { return p->GetPlayStatus().chnId; }
bool OffersPtz(VideoPlay* p) { return p->IsPtzOpened(); }
bool OffersFisheye(VideoPlay* p) { return p->GetPanelFlags().bFisheyeCap; }
COMMON_ID PatrolId(VideoPlay* p)
{
    VideoSeqDisplay* seq = p->GetSeqDisplay();
    return seq ? seq->PatrolId() : -1;
}

} // namespace

VideoManager::VideoManager(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VideoManager"));
    resize(400, 300);
    setWindowTitle(QString());
    m_pVLayout = new QVBoxLayout(this);
    m_pVLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pVLayout->setSpacing(0);
    m_pVLayout->setContentsMargins(0, 0, 0, 0);
    m_pGridLayout = new QGridLayout;
    m_pGridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_pGridLayout->setSpacing(0);
    m_pVLayout->addLayout(m_pGridLayout);
}

VideoManager::~VideoManager()
{
    // Panes are deleted here, before the layout manager whose list still points at them.
    for (VideoPlay*& p : m_pPanes) {
        delete p;
        p = nullptr;
    }
    delete m_pLayoutMgr;
    m_pLayoutMgr = nullptr;
    // Each panel may never have been made; delete on a null pointer does nothing.
    delete m_pFisheye.data();
    delete m_pPtz.data();
    delete m_pCameraInfo.data();
}

VideoPtz* VideoManager::PtzPanel() const
{
    // The const getters still make the panel on first use, so callers always receive a panel.
    return const_cast<VideoManager*>(this)->EnsurePtz();
}

CFisheyeEx* VideoManager::FisheyePanel() const
{
    return const_cast<VideoManager*>(this)->EnsureFisheye();
}

VideoCameraInfo* VideoManager::CameraInfo() const
{
    return const_cast<VideoManager*>(this)->EnsureCameraInfo();
}

// The pop-up panels are made when first needed; until then a missing panel counts as closed.
VideoPtz* VideoManager::EnsurePtz()
{
    // Panes that already exist are wired to the panel's close signal here. Panes made later are
    // wired in ConnectPane, so every pane's PTZ manager hears ptzClosed whichever comes first.
    if (!m_pPtz) {
        m_pPtz = new VideoPtz(m_pPanelOwner);
        m_pPtz->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_pPtz->hide();
        connect(m_pPtz, &VideoPtz::setDigitalOffSig, this, &VideoManager::setDigitalOffSlot);
        connect(m_pPtz, &VideoPtz::sizeChanged, this, qOverload<>(&VideoManager::resetPtzPos));
        for (VideoPlay* p : m_pPanes)
            if (p)
                if (VideoPtzManager* mouse = p->GetPtzManager())
                    connect(m_pPtz, &VideoPtz::ptzClosed, mouse, &VideoPtzManager::ptzClosedSlot);
    }
    return m_pPtz;
}

CFisheyeEx* VideoManager::EnsureFisheye()
{
    if (!m_pFisheye) {
        m_pFisheye = new CFisheyeEx(m_pPanelOwner);
        m_pFisheye->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_pFisheye->hide();
        connect(m_pFisheye, &CFisheyeEx::fisheye_fixptzmode, this, &VideoManager::OnSetFisheyeFixPtzMode);
    }
    return m_pFisheye;
}

VideoCameraInfo* VideoManager::EnsureCameraInfo()
{
    if (!m_pCameraInfo) {
        m_pCameraInfo = new VideoCameraInfo(this);
        m_pCameraInfo->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_pCameraInfo->hide();
    }
    return m_pCameraInfo;
}

void VideoManager::SetSysConfigFactory(SysConfigFactory factory)
{
    sysConfigFactory() = std::move(factory);
}

QDialog* VideoManager::CreateSysConfigDlg(int page, QWidget* parent)
{
    const SysConfigFactory& factory = sysConfigFactory();
    return factory ? factory(page, parent) : nullptr;
}

void VideoManager::OpenSysConfig(int page, QWidget* parent)
{
    if (!IsSysConfigAllowed()) {
        QV_LOG(3, QStringLiteral("No permission for client configuration"));
        MyMessagBox::ShowMessage(MSG_BOX_OK, tr("You do not have permission for this operation."));
        return;
    }
    // The dialog is run modally and deleted afterwards, so the factory must hand out a new dialog
    // on every call.
    QDialog* dlg = CreateSysConfigDlg(page, parent);
    if (!dlg)
        return;
    UiSeam::Exec(dlg);
    delete dlg;
}

bool VideoManager::IsSysConfigAllowed()
{
    // The home page's rule for its "Client Configuration" button: capability 12, permission 32.
    CServiceManager* svc = CServiceManager::GetInstance();
    return svc->GetUiCapability(static_cast<tagUiCapability>(12)) != 0 && svc->SessionQueryUserPermission(32) != 0;
}

void VideoManager::InitScreen(int screenId, bool live, int paneCount)
{
    // InitPanels must come before SetDefaultLayout, because SetPaneLayout uses the layout manager
    // that InitPanels creates.
    m_nScreenId = screenId;
    m_bLive = live;
    InitPanels();
    // Without a pane count the layout's panes wait until the grid is shown or a pane is asked for.
    m_bPanesPending = paneCount <= 0;
    SetDefaultLayout();
    for (int i = 0; i < paneCount && i < kMaxPane; ++i)
        CreatePane(i);
    // Registered only after the panes exist, so the service receives their play windows.
    RegisterScreen();
    UpdatePaneList();
    for (int i = 0; i < paneCount && i < kMaxPane; ++i)
        if (m_pPanes[i])
            m_pPanes[i]->RefreshPlayStatus();
}

void VideoManager::EnsurePanes() const
{
    if (!m_bPanesPending)
        return;
    auto* self = const_cast<VideoManager*>(this);
    // The flag is cleared before anything is made, because CreatePane → ConnectPane → CheckPane
    // calls back into this method and would otherwise recurse.
    self->m_bPanesPending = false;
    self->CreatePanes(PaneCountOf(m_eCurLayout));
    // Forced, because the layout manager has not yet placed this layout even when the number
    // matches.
    self->m_pLayoutMgr->SetLayout(m_eCurLayout, true);
    // A selection made while panes were pending only stored the index, so its frame is drawn here.
    if (VideoPlay* sel = GetSelPane())
        sel->setStyleSheet(kSelPaneStyle);
    if (m_bPlayPending) {
        self->m_bPlayPending = false;
        self->PlayPending();
    }
}

void VideoManager::showEvent(QShowEvent* event)
{
    // The panes are made before the widget becomes visible, so the grid never shows empty.
    EnsurePanes();
    QWidget::showEvent(event);
}

void VideoManager::InitPanels()
{
    m_pPanelOwner = parentWidget();
    if (!m_pLayoutMgr)
        m_pLayoutMgr = new LayoutManager(m_pGridLayout);
}

void VideoManager::SetDefaultLayout()
{
    SetPaneLayout(m_nScreenId == 9 ? VIDEO_LAYOUT_1 : VIDEO_LAYOUT_4);
}

int VideoManager::PaneCountOf(VIDEO_LAYOUT_E layout)
{
    const int n = CCommonUtil::GetWndCountByViewLayout(layout);
    // These layouts have no arrangement in the table and fall back to the square of four, so at
    // least four panes are made to fill it.
    if (layout == 1 || layout == 5 || layout == 6)
        return std::max(n, 4);
    return n;
}

void VideoManager::CreatePane(int pane)
{
    if (pane < 0 || pane >= kMaxPane) {
        QV_LOG(3, QStringLiteral("Invalid pane [%1]").arg(pane));
        return;
    }
    // Asking for an existing pane again does nothing.
    if (m_pPanes[pane])
        return;
    // Made inside the grid (hidden until the layout shows it), so that its native video
    // window is never moved from a top-level window into the grid.
    auto* p = new VideoPlay(m_bLive, pane, m_nScreenId, this, 3);
    p->hide();
    p->setStyleSheet(kPaneStyle);
    m_pPanes[pane] = p;
    // The pane's native play window, handed to the service by RegisterScreen.
    m_hWnds[pane] = p->GetPlayWnd();
    ConnectPane(pane);
    emit pane_made(pane);
}

bool VideoManager::CreatePanes(int n)
{
    bool made = false;
    // Returns true only if a pane was added, and only then are registration and the pane list
    // refreshed.
    for (int i = 0; i < n && i < kMaxPane; ++i) {
        if (!m_pPanes[i]) {
            CreatePane(i);
            made = true;
        }
    }
    if (made) {
        RegisterScreen();
        UpdatePaneList();
    }
    return made;
}

void VideoManager::UpdatePaneList()
{
    if (!m_pLayoutMgr)
        return;
    QList<QWidget*> panes;
    // Empty slots stay in the list, so list position equals pane number; LayoutManager skips them.
    for (VideoPlay* p : m_pPanes)
        panes << p;
    m_pLayoutMgr->SetPaneList(panes);
}

void VideoManager::RegisterScreen()
{
    void* handles[kMaxPane];
    // Every slot is passed, whether a pane has been made for it or not.
    for (int i = 0; i < kMaxPane; ++i)
        handles[i] = m_hWnds[i];
    CServiceManager::GetInstance()->AvSetScreenWnd(m_nScreenId, handles);
}

bool VideoManager::CheckPane(int pane) const
{
    // Addressing any pane makes pending panes first, so callers can use panes before the grid is
    // shown.
    EnsurePanes();
    if (pane < 0 || pane >= kMaxPane || !m_pPanes[pane]) {
        QV_LOG(3, QStringLiteral("Invalid pane [%1]").arg(pane));
        return false;
    }
    return true;
}

void VideoManager::ConnectPane(int pane)
{
    if (!CheckPane(pane))
        return;
    VideoPlay* p = m_pPanes[pane];
    connect(p, &VideoPlay::swap_wnd, this, &VideoManager::OnSwapWnd);
    connect(p, &VideoPlay::click_pane, this, &VideoManager::SetSelPane);
    connect(p, &VideoPlay::double_click_pane, this, &VideoManager::OnDoubleClickPane);
    connect(p, &VideoPlay::show_ptz, this, &VideoManager::OnShowPtz);
    connect(p, &VideoPlay::full_screen, this, &VideoManager::sig_full_screen);
    connect(p, &VideoPlay::close_all_inthread, this, &VideoManager::OnCloseAllInThread);
    connect(p, &VideoPlay::sys_config, this, &VideoManager::OnSysCfg);
    connect(p, &VideoPlay::close_wnd, this, &VideoManager::OnCloseWnd);
    connect(p, &VideoPlay::view_CameraInfo, this, &VideoManager::OnViewCameraInfo);
    connect(p, &VideoPlay::size_changed, this, qOverload<int>(&VideoManager::resetPtzPos));
    connect(p, &VideoPlay::show_fisheye, this, &VideoManager::onShowFisheye);
    connect(p, &VideoPlay::refresh_status, this, &VideoManager::OnRefreshPlayStatus);
    connect(p, &VideoPlay::set_panestyle, this, &VideoManager::UpdatePaneSelStatus);
    connect(p, &VideoPlay::playstatus_changed, this, &VideoManager::playstatus_changed);
    connect(p, &VideoPlay::snap_all, this, &VideoManager::OnClickSnapAll);
    if (VideoPtzManager* mouse = p->GetPtzManager()) {
        // Connected only if the PTZ panel already exists; otherwise EnsurePtz makes the connection
        // later.
        if (m_pPtz)
            connect(m_pPtz, &VideoPtz::ptzClosed, mouse, &VideoPtzManager::ptzClosedSlot);
        connect(this, &VideoManager::ptzOpened, mouse, &VideoPtzManager::ptzOpenedSlot);
    }
}

void VideoManager::SetPaneLayout(VIDEO_LAYOUT_E layout)
{
    if (layout < 0 || layout >= VIDEO_LAYOUT_CUSTOM) {
        QV_LOG(3, QStringLiteral("Invalid layout [%1]").arg(int(layout)));
        return;
    }
    if (layout == m_eCurLayout)
        return;
    // What waits for the panes is played in the layout it was asked in.
    if (m_bPlayPending)
        EnsurePanes();
    const int n = PaneCountOf(layout);
    // While panes are pending, only the stored layout and the service change; nothing is placed or
    // notified.
    if (m_bPanesPending) {
        // Nothing made yet: the layout is kept for when the panes are.
        m_eCurLayout = layout;
        CServiceManager::GetInstance()->SetLastScreenState(m_nScreenId, layout, -1);
        CServiceManager::GetInstance()->AvSetLayout(m_nScreenId, tagVideoLayout(layout));
        // A selection outside the new layout moves to pane 0. For example, pane 6 selected in a
        // nine-pane layout becomes pane 0 after switching to four.
        if (m_nSelPane >= n)
            SetSelPane(0);
        return;
    }
    // The maximised state is undone first, so the layout manager is not left with a single pane in
    // the grid.
    if (m_bMaximized)
        RestoreMaximized();
    if (n > 0)
        CreatePanes(n);
    m_pLayoutMgr->SetLayout(layout, false);
    m_eCurLayout = layout;
    CServiceManager::GetInstance()->SetLastScreenState(m_nScreenId, layout, -1);
    NotifyLayout();
    if (m_nSelPane >= n)
        SetSelPane(0);
    // Visible panels are moved to the selected pane's new place.
    if (m_pPtz && m_pPtz->isVisible())
        ShowPtzPanel(m_nSelPane);
    if (m_pFisheye && m_pFisheye->isVisible())
        ShowFisheyePanel(m_nSelPane);
}

void VideoManager::SetPaneLayoutByCount(int n)
{
    SetPaneLayout(LayoutManager::GetLayoutByCount(n));
}

void VideoManager::RestoreMaximized()
{
    // Relayout rebuilds the layout manager's current layout, which maximising left unchanged.
    m_pLayoutMgr->Relayout();
    m_bMaximized = false;
    for (VideoPlay* p : m_pPanes)
        if (p)
            p->SetMaximized(false);
}

void VideoManager::NotifyLayout()
{
    const int layout = m_pLayoutMgr->GetCurLayout();
    const int shown = m_pLayoutMgr->GetShowCount();
    // One shown pane in a multi-pane layout means a pane is maximised. For example, layout 4
    // showing one pane is reported as VIDEO_LAYOUT_1, and only the selected pane reapplies its
    // stream.
    const bool maximised = layout != VIDEO_LAYOUT_1 && shown == 1;
    CServiceManager::GetInstance()->AvSetLayout(m_nScreenId, maximised ? VIDEO_LAYOUT_1 : tagVideoLayout(layout));
    if (maximised) {
        if (VideoPlay* p = GetSelPane())
            p->ReapplyAutoStream();
        return;
    }
    for (int i = 0; i < shown && i < kMaxPane; ++i)
        if (m_pPanes[i])
            m_pPanes[i]->ReapplyAutoStream();
}

VideoPlay* VideoManager::GetSelPane() const
{
    return m_nSelPane >= 0 && m_nSelPane < kMaxPane ? m_pPanes[m_nSelPane] : nullptr;
}

void VideoManager::SetSelPane(int nPaneId)
{
    // A pane that is still pending and lies within the layout is selected by index only, and no
    // channel is reported.
    if (m_bPanesPending && nPaneId >= 0 && nPaneId < PaneCountOf(m_eCurLayout)) {
        // The pane is not made yet, so it plays nothing: its frame is drawn selected when made.
        m_nSelPane = nPaneId;
        emit sel_chn(-1);
        emit sel_pane_refresh();
        return;
    }
    if (!CheckPane(nPaneId))
        return;
    if (nPaneId != m_nSelPane) {
        UpdatePaneSelStatus(nPaneId);
        if (m_pCameraInfo && !m_pCameraInfo->isHidden())
            UpdateCameraInfo(nPaneId);
    }
    // Runs even when the selection did not change, so clicking the selected pane again reopens or
    // hides its panels.
    UpdatePanelsForPane(m_nSelPane);
    VideoPlay* p = m_pPanes[m_nSelPane];
    emit sel_chn(PlayChannel(p));
    emit sel_pane_refresh();
    const COMMON_ID patrol = PatrolId(p);
    // -1 means the pane is not running a patrol.
    if (patrol != -1)
        emit sel_patrol(patrol);
}

void VideoManager::UpdatePaneSelStatus(int nPaneId)
{
    if (!CheckPane(nPaneId))
        return;
    if (VideoPlay* old = GetSelPane()) {
        old->setStyleSheet(kPaneStyle);
        // The pane losing selection leaves its fisheye selection.
        if (old->IsFisheyeMode())
            old->LeaveFisheyeSelection();
    }
    m_nSelPane = nPaneId;
    VideoPlay* p = m_pPanes[nPaneId];
    // A pane in fisheye mode keeps the plain border even when selected.
    p->setStyleSheet(p->IsFisheyeMode() ? kPaneStyle : kSelPaneStyle);
}

void VideoManager::UpdateCameraInfo(int pane)
{
    VideoPlay* p = Pane(pane);
    if (!p || !m_pCameraInfo)
        return;
    m_pCameraInfo->SetPaneInfo(PlayChannel(p), p->GetPlayWnd(), pane, PlayType(p));
}

void VideoManager::UpdatePanelsForPane(int pane)
{
    VideoPlay* p = Pane(pane);
    if (!p)
        return;
    // A panel shows only if the pane is playing (play type non-zero), the panel was opened and not
    // closed by the user, and the pane offers it. Otherwise the panel is hidden but keeps its
    // opened flag, so a later suitable pane brings it back.
    const bool busy = PlayType(p) != 0;
    if (m_pPtz) {
        if (busy && m_pPtz->m_bOpened && OffersPtz(p)) {
            SetPtzPane(pane);
            ShowPtzPanel(pane);
        } else {
            m_pPtz->hide();
        }
    }
    if (m_pFisheye) {
        if (busy && m_pFisheye->m_bOpen && OffersFisheye(p)) {
            SetFisheyePane(pane);
            ShowFisheyePanel(pane);
        } else {
            m_pFisheye->hide();
        }
    }
}

void VideoManager::SetPtzPane(int pane)
{
    VideoPlay* p = Pane(pane);
    if (!p || !m_pPtz)
        return;
    // Pane numbers are shown one-based: pane 0 is "Window1".
    m_pPtz->SetChannel(QStringLiteral("Window%1").arg(pane + 1), PlayChannel(p), pane, WId(p->GetPlayWnd()));
}

void VideoManager::ShowPtzPanel(int pane)
{
    if (!CheckPane(pane)) {
        if (m_pPtz)
            m_pPtz->hide();
        return;
    }
    EnsurePtz();
    m_pPtz->m_bOpened = true;
    m_pPtz->move(GetPanelPos(pane, m_pPtz));
    m_pPtz->show();
    // Each pane's PTZ manager receives this through the connections made in ConnectPane and
    // EnsurePtz.
    emit ptzOpened();
}

void VideoManager::SetFisheyePane(int pane)
{
    VideoPlay* p = Pane(pane);
    if (!p || !m_pFisheye)
        return;
    CServiceManager* svc = CServiceManager::GetInstance();
    CChannelBean chn;
    QString name;
    // The channel name stays empty if the channel lookup fails.
    if (svc->GetChnInfo(PlayChannel(p), chn) == 0)
        name = QString::fromStdString(chn.name);
    tagFisheyePlayerPtzMode ptzMode = tagFisheyePlayerPtzMode(0);
    tagFisheyePlayerfFixMode fixMode = tagFisheyePlayerfFixMode(0);
    // If the modes cannot be read, both fall back to 0.
    if (svc->AvGetFishEyePtzFixMode(p->GetPlayWnd(), ptzMode, fixMode) != 0) {
        ptzMode = tagFisheyePlayerPtzMode(0);
        fixMode = tagFisheyePlayerfFixMode(0);
    }
    // A non-zero PTZ mode marks the pane as being in fisheye mode, which UpdatePaneSelStatus uses
    // to pick its border.
    p->SetFisheyeModeFlag(ptzMode != 0);
    m_pFisheye->SetFixPtzMode(fixMode, ptzMode);
    m_pFisheye->SetPaneInfo(pane, name);
}

void VideoManager::ShowFisheyePanel(int pane)
{
    if (!CheckPane(pane)) {
        if (m_pFisheye)
            m_pFisheye->hide();
        return;
    }
    EnsureFisheye();
    m_pFisheye->m_bOpen = true;
    m_pFisheye->move(GetPanelPos(pane, m_pFisheye));
    m_pFisheye->show();
}

QPoint VideoManager::GetPanelPos(int pane, QWidget* panel) const
{
    VideoPlay* p = Pane(pane);
    if (!p || !panel)
        return QPoint();
    // The panel is placed below the pane, or above it if it does not fit below, or else aligned to
    // this widget's bottom. For example: widget top 100 and height 600 give bottom 700; a pane at
    // y 500 with height 150 puts the panel at 650; a panel 120 high ends at 770, past 700, so it
    // goes to 500 − 120 = 380.
    const int top = mapToGlobal(QPoint(0, 0)).y();
    const int bottom = top + height();
    const QPoint paneTopLeft = p->mapToGlobal(QPoint(0, 0));
    const int h = p->height();
    const int f = panel->frameGeometry().height();
    int y = paneTopLeft.y() + h;
    if (y + f > bottom) {
        y = paneTopLeft.y() - f;
        if (y < top)
            y = bottom - f;
    }
    return QPoint(paneTopLeft.x(), y);
}

void VideoManager::OnShowPtz(int nId)
{
    // Acts as a toggle: asking again for the selected pane while the panel is visible closes it
    // and clears its opened flag.
    if (!CheckPane(nId) || (nId == m_nSelPane && m_pPtz && m_pPtz->isVisible())) {
        if (m_pPtz) {
            m_pPtz->m_bOpened = false;
            m_pPtz->hide();
        }
        return;
    }
    EnsurePtz();
    m_pPtz->m_bOpened = true;
    m_pPtz->show();
    emit ptzOpened();
    // SetSelPane then moves the panel to the pane, or hides it if the pane does not suit.
    SetSelPane(nId);
}

void VideoManager::onShowFisheye(int nId)
{
    if (nId < 0 || nId >= kMaxPane || (nId == m_nSelPane && m_pFisheye && m_pFisheye->isVisible())) {
        if (m_pFisheye) {
            m_pFisheye->m_bOpen = false;
            m_pFisheye->hide();
        }
        return;
    }
    EnsureFisheye();
    m_pFisheye->m_bOpen = true;
    m_pFisheye->show();
    SetSelPane(nId);
}

void VideoManager::resetPtzPos(int paneId)
{
    // Only a size change of the selected pane moves the panels.
    if (paneId != m_nSelPane)
        return;
    resetPtzPos();
}

void VideoManager::resetPtzPos()
{
    if (m_nSelPane < 0)
        return;
    // Showing again recomputes the position from the pane's current geometry.
    if (m_pPtz && m_pPtz->isVisible())
        ShowPtzPanel(m_nSelPane);
    if (m_pFisheye && m_pFisheye->isVisible())
        ShowFisheyePanel(m_nSelPane);
}

void VideoManager::OnCloseWnd(int nWndId)
{
    // The panels are hidden without clearing their opened flags, so they return when a suitable
    // pane is selected.
    if (m_pPtz && m_pPtz->PaneIndex() == nWndId)
        m_pPtz->hide();
    if (m_pFisheye && m_pFisheye->m_nPaneId == nWndId)
        m_pFisheye->hide();
}

void VideoManager::OnRefreshPlayStatus(int nId)
{
    // Only the selected pane's status affects the panels; they are rebound here but not moved or
    // shown.
    if (nId != m_nSelPane || nId < 0 || nId >= kMaxPane || !m_pPanes[nId])
        return;
    VideoPlay* p = m_pPanes[nId];
    const bool busy = PlayType(p) != 0;
    if (m_pPtz) {
        if (busy && m_pPtz->m_bOpened && OffersPtz(p))
            SetPtzPane(nId);
        else
            m_pPtz->hide();
    }
    if (m_pFisheye) {
        if (busy && m_pFisheye->m_bOpen && OffersFisheye(p))
            SetFisheyePane(nId);
        else
            m_pFisheye->hide();
    }
    emit sel_pane_refresh();
}

void VideoManager::OnSetFisheyeFixPtzMode(int lWndId, FISHEYE_FIX_MODE_E lFixMode, FISHEYE_PTZ_MODE_E lPtzMode,
                                          bool bisFisheye)
{
    if (CheckPane(lWndId))
        m_pPanes[lWndId]->SetFisheyeFixPtzMode(lWndId, lFixMode, lPtzMode, bisFisheye);
}

void VideoManager::setDigitalOffSlot(int lWndId)
{
    if (CheckPane(lWndId))
        m_pPanes[lWndId]->SetMouseMode(1);
}

void VideoManager::OnDoubleClickPane(int nPaneId)
{
    if (!CheckPane(nPaneId))
        return;
    // Double-clicking toggles between maximising this pane and the full layout, and every pane is
    // told which state holds.
    if (m_bMaximized) {
        m_pLayoutMgr->Relayout();
        m_bMaximized = false;
    } else {
        m_pLayoutMgr->MaximizePane(nPaneId);
        m_bMaximized = true;
    }
    for (VideoPlay* p : m_pPanes)
        if (p)
            p->SetMaximized(m_bMaximized);
    NotifyLayout();
    SetSelPane(nPaneId);
}

void VideoManager::ResetScreenState()
{
    if (m_bMaximized)
        RestoreMaximized();
    // Clearing the opened flags keeps the panels from returning on the next selection.
    if (m_pFisheye) {
        m_pFisheye->m_bOpen = false;
        m_pFisheye->hide();
    }
    if (m_pPtz) {
        m_pPtz->m_bOpened = false;
        m_pPtz->hide();
    }
}

void VideoManager::OnSwapWnd(int src, int dst)
{
    if (!CheckPane(src) || !CheckPane(dst) || src == dst)
        return;
    VideoPlay* dragged = m_pPanes[src];
    VideoPlay* other = m_pPanes[dst];
    // The panes swap slots, so m_pPanes[i] and m_hWnds[i] still describe grid position i. For
    // example, dragging pane 1 onto 3 makes the dragged pane number 3 and selects it.
    dragged->SetPaneIndex(dst);
    other->SetPaneIndex(src);
    std::swap(m_pPanes[src], m_pPanes[dst]);
    std::swap(m_hWnds[src], m_hWnds[dst]);
    m_pLayoutMgr->SwapPanes(dragged, other);
    m_nSelPane = dst;
    // The service is given the swapped window handles.
    RegisterScreen();
    VideoPlay* sel = m_pPanes[m_nSelPane];
    // The panels are rebound to the pane now selected, without being moved.
    if (m_pPtz) {
        if (OffersPtz(sel))
            SetPtzPane(m_nSelPane);
        else
            m_pPtz->hide();
    }
    if (m_pFisheye) {
        if (OffersFisheye(sel))
            SetFisheyePane(m_nSelPane);
        else
            m_pFisheye->hide();
    }
}

void VideoManager::OnViewCameraInfo(int nId)
{
    if (!CheckPane(nId))
        return;
    EnsureCameraInfo()->show();
    const QPoint centre = mapToGlobal(rect().center());
    // Centres the panel on this widget, using the panel's size after it is shown.
    m_pCameraInfo->move(centre - QPoint(m_pCameraInfo->width() / 2, m_pCameraInfo->height() / 2));
    UpdateCameraInfo(nId);
}

void VideoManager::OnSysCfg()
{
    OpenSysConfig(0, this);
}

void VideoManager::OnClickSnapAll()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    CSnapshotParam param;
    svc->GetSysConfig(2, &param);
    // Any snapshot mode other than 1 snaps every playing pane at once.
    if (param.nSnapMode != 1) {
        SnapAll();
        return;
    }
    const int format = param.nSnapFormat;
    // The format is set to 0 in the stored configuration while the dialog runs, and the saved
    // value is passed to the dialog and written back afterwards.
    param.nSnapFormat = 0;
    svc->SetSysConfig(2, &param);
    {
        // Scoped so that the dialog is destroyed before the configuration is restored. Panes are
        // flagged and their results routed to it only while it runs.
        ManualSnap dlg(format, nullptr);
        connect(&dlg, &ManualSnap::start_Snap, this, &VideoManager::SnapAll);
        for (VideoPlay* p : m_pPanes) {
            if (!p)
                continue;
            connect(p, &VideoPlay::snap_finished, &dlg, &ManualSnap::OnGetSnapItem);
            p->m_bSnapForDlg = true;
        }
        UiSeam::Exec(&dlg);
        for (VideoPlay* p : m_pPanes) {
            if (!p)
                continue;
            disconnect(p, &VideoPlay::snap_finished, &dlg, &ManualSnap::OnGetSnapItem);
            p->m_bSnapForDlg = false;
        }
    }
    param.nSnapFormat = format;
    svc->SetSysConfig(2, &param);
}

void VideoManager::SnapAll()
{
    for (VideoPlay* p : m_pPanes)
        if (p && IsPlaying(p))
            p->Snap();
}

void VideoManager::OnCloseAllInThread()
{
    // When not live, stopping is left to whoever handles close_all_panel.
    if (!m_bLive) {
        emit close_all_panel();
        return;
    }
    for (VideoPlay* p : m_pPanes)
        if (p)
            p->StopPlay();
    ResetScreenState();
}

void VideoManager::ClearScreen()
{
    // A negative screen id means InitScreen has not set up this screen.
    if (m_nScreenId < 0) {
        QV_LOG(3, QStringLiteral("Invalid screen [%1]").arg(m_nScreenId));
        return;
    }
    OnCloseAllInThread();
    SetDefaultLayout();
}

void VideoManager::SetFullScreen(bool on)
{
    for (VideoPlay* p : m_pPanes)
        if (p)
            p->SetFullScreenFlag(on);
}

void VideoManager::StopPane(int pane)
{
    if (!CheckPane(pane))
        return;
    VideoPlay* p = m_pPanes[pane];
    p->StopPlay();
    // Repaints right away so the stopped pane does not keep its last frame.
    p->repaint();
    if (m_pPtz && m_pPtz->PaneIndex() == pane)
        m_pPtz->hide();
    if (m_pFisheye && m_pFisheye->m_nPaneId == pane)
        m_pFisheye->hide();
}

void VideoManager::GetCurView(CViewBean& view)
{
    // A kept play is read as it will be played (panes just asked to play report nothing yet).
    if (m_bPlayPending) {
        PendingView(view);
        const int n = CCommonUtil::GetWndCountByViewLayout(tagVideoLayout(m_eCurLayout));
        for (int i = 0; i < kMaxPane; ++i)
            if (i >= n || !view.panes.count(i))
                view.panes[i] = CViewRes();
        view.layout = m_eCurLayout;
        return;
    }
    view.panes.clear();
    // Panes not made yet play nothing.
    const int layout = m_bPanesPending ? int(m_eCurLayout)
                                       : m_pLayoutMgr ? m_pLayoutMgr->GetCurLayout() : VIDEO_LAYOUT_NONE;
    const int n = CCommonUtil::GetWndCountByViewLayout(tagVideoLayout(layout));
    for (int i = 0; i < kMaxPane; ++i) {
        CViewRes res;
        // Slots beyond the layout or without a pane keep a default CViewRes.
        if (i < n && m_pPanes[i])
            m_pPanes[i]->GetViewRes(res);
        view.panes[i] = res;
    }
    view.layout = layout;
}

int VideoManager::GetFreePane() const
{
    EnsurePanes();
    // When a pane is maximised, it is the only choice.
    if (m_bMaximized)
        return m_nSelPane;
    const int count = m_pLayoutMgr ? m_pLayoutMgr->GetShowCount() : 0;
    VideoPlay* sel = GetSelPane();
    // Tries the selected pane if it is idle and visible, then the first idle shown pane, then the
    // selected pane if it is shown, then 0. For example, in a four-pane layout with the selected
    // pane 2 playing and pane 1 idle, the result is 1.
    if (sel && PlayType(sel) == 0 && !sel->isHidden())
        return m_nSelPane;
    for (int i = 0; i < count && i < kMaxPane; ++i)
        if (m_pPanes[i] && PlayType(m_pPanes[i]) == 0)
            return i;
    if (m_nSelPane >= 0 && m_nSelPane < count)
        return m_nSelPane;
    return 0;
}

void VideoManager::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_pPtz)
        m_pPtz->hide();
    if (m_pFisheye)
        m_pFisheye->hide();
    // The camera-info panel is closed and the other two are hidden, so their opened flags survive.
    if (m_pCameraInfo)
        m_pCameraInfo->close();
}
