/*
 * Implements WallScreen, the widget for one window of a video wall scene: a status title over a
 * frame whose grid holds one WallPane per sub-window of the window's layout. The window record
 * m_oWnd is the shared state. LayoutPanes rebuilds the grid from its layout and sub-window map,
 * and GetWndInfo rebuilds that map from the panes. Layout, lock and patrol changes go to the
 * service, except in canvas mode 2 where they stay local; SetLayout and patrol start and stop then
 * re-read the record. Pane signals are forwarded upward with this screen added, and alarm handling
 * keeps the pre-alarm state in the shared alarm ini so RecoverPlay can restore it.
 */
#include "wall_screen.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include "wall_alarm_kt_ini.h"
#include "wall_pane.h"
#include "wall_screen_status.h"
#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A pane's grid cell and how many rows and columns it covers.
struct Place { int row, col, rowSpan, colSpan; };

// Where each pane of a layout sits on the window's grid, and the grid's size.
QList<Place> placementOf(int layout, int& side)
{
    // rowMajor(n) fills an n by n grid with single cells row by row; for example, n = 2 gives
    // (0,0), (0,1), (1,0), (1,1). row and col list single cells over an inclusive range.
    auto rowMajor = [](int n) {
        QList<Place> out;
        for (int i = 0; i < n * n; ++i)
            out.append({i / n, i % n, 1, 1});
        return out;
    };
    auto row = [](int r, int c0, int c1) {
        QList<Place> out;
        for (int c = c0; c <= c1; ++c)
            out.append({r, c, 1, 1});
        return out;
    };
    auto col = [](int c, int r0, int r1) {
        QList<Place> out;
        for (int r = r0; r <= r1; ++r)
            out.append({r, c, 1, 1});
        return out;
    };
    // List order is pane order, so entry i is sub-window i. Layout 10 uses a 4 by 4 grid: one 3x3
    // pane, three down column 3 and four across row 3, 8 panes in all. Layout 4 is a full-height
    // left column, a 2x2 block at top right and two singles below it. Unlisted layouts, including
    // 5 and anything outside 0-20, give side 0 and no places.
    switch (layout) {
    case 0: side = 1; return {{0, 0, 1, 1}};
    case 1: side = 2; return {{0, 0, 1, 1}, {0, 1, 1, 1}};
    case 2: side = 3; return {{0, 0, 1, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}};
    case 3: side = 2; return rowMajor(2);
    case 4: side = 3; return {{0, 0, 3, 1}, {0, 1, 2, 2}, {2, 1, 1, 1}, {2, 2, 1, 1}};
    case 6: side = 3; return {{0, 0, 3, 1}, {0, 1, 1, 1}, {0, 2, 3, 1}, {1, 1, 1, 1}, {2, 1, 1, 1}};
    case 7: side = 3; return {{0, 0, 3, 1}, {0, 1, 3, 1}, {0, 2, 1, 1}, {1, 2, 1, 1}, {2, 2, 1, 1}};
    case 8: side = 3; return {{0, 0, 2, 2}, {0, 2, 1, 1}, {1, 2, 1, 1}, {2, 0, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1}};
    case 9:
        side = 3;
        return {{0, 0, 3, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}, {1, 1, 1, 1}, {1, 2, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1}};
    case 10: side = 4; return QList<Place>{{0, 0, 3, 3}} + col(3, 0, 2) + row(3, 0, 3);
    case 11: side = 3; return rowMajor(3);
    case 12: side = 5; return QList<Place>{{0, 0, 4, 4}} + col(4, 0, 3) + row(4, 0, 4);
    case 13: side = 4; return QList<Place>{{0, 0, 2, 2}, {0, 2, 2, 2}} + row(2, 0, 3) + row(3, 0, 3);
    case 14:
        side = 4;
        return row(0, 0, 3) + QList<Place>{{1, 0, 1, 1}, {1, 1, 2, 2}, {1, 3, 1, 1}, {2, 0, 1, 1}, {2, 3, 1, 1}}
               + row(3, 0, 3);
    case 15: side = 4; return rowMajor(4);
    case 16:
        side = 5;
        return row(0, 0, 4)
               + QList<Place>{{1, 0, 1, 1}, {1, 1, 3, 3}, {1, 4, 1, 1}, {2, 0, 1, 1}, {2, 4, 1, 1}, {3, 0, 1, 1},
                              {3, 4, 1, 1}}
               + row(4, 0, 4);
    case 17: side = 5; return rowMajor(5);
    case 18:
        side = 7;
        // Layout 18 uses a 7 by 7 grid with 32 panes of mixed sizes.
        return QList<Place>{{0, 0, 2, 2}, {0, 2, 2, 2}} + row(0, 4, 6) + row(1, 4, 6)
               + QList<Place>{{2, 0, 2, 2}, {2, 2, 3, 3}, {2, 5, 1, 1}, {2, 6, 1, 1}, {3, 5, 1, 1}, {3, 6, 1, 1},
                              {4, 0, 1, 1}, {4, 1, 1, 1}, {4, 5, 1, 1}, {4, 6, 1, 1}}
               + row(5, 0, 6) + row(6, 0, 6);
    case 19: side = 6; return rowMajor(6);
    case 20: side = 8; return rowMajor(8);
    default: side = 0; return {};
    }
}

} // namespace

WallScreen::WallScreen(int* maxX, int* maxY, WALL_ID wall, CVideoWallSceneWndBean& wnd, CPMRCapability* cap,
                       int wallType, int canvasMode, QWidget* parent)
    : WallPaneBase(maxX, maxY, parent), m_pCap(cap), m_nCanvasMode(canvasMode), m_nWallType(wallType),
      m_lWallId(wall), m_oWnd(wnd)
{
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pTitle = new WallScreenStatus(this);
    m_pTitle->setObjectName(QStringLiteral("oTitle"));
    outer->addWidget(m_pTitle);
    m_pFrame = new QFrame(this);
    m_pFrame->setFrameShape(QFrame::NoFrame);
    m_pFrame->setFrameShadow(QFrame::Plain);
    m_pFrame->setLineWidth(2);
    auto* inner = new QVBoxLayout(m_pFrame);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setSpacing(0);
    inner->setContentsMargins(1, 1, 1, 1);
    m_pGrid = new QGridLayout();
    m_pGrid->setObjectName(QStringLiteral("gridLayout"));
    m_pGrid->setSpacing(0);
    m_pGrid->setContentsMargins(0, 0, 0, 0);
    inner->addLayout(m_pGrid);
    outer->addWidget(m_pFrame, 1);
    UpdateTitle();
    connect(this, &WallScreen::report_event, this, &WallScreen::OnReportEvent, Qt::QueuedConnection);
    connect(m_pTitle->btnClose, &QPushButton::clicked, this, &WallScreen::OnClose);
    connect(m_pTitle->btnEdit, &QPushButton::clicked, this, &WallScreen::OnEdit);
    m_pFrame->setObjectName(QStringLiteral("WallScreenFrame"));
    m_pTitle->hide();
    // Wall type 0 gets neither the window number label nor the alarm icon, so the code that uses
    // them checks for null first.
    if (m_nWallType != 0) {
        m_pNumber = new QLabel(this);
        m_pNumber->setObjectName(QStringLiteral("labelWndNo"));
        m_pNumber->setTextFormat(Qt::PlainText);
        m_pNumber->setStyleSheet(QStringLiteral("color: #ffffff;"));
        UpdateWndNo();
        m_pAlarmIcon = new QPushButton(this);
        m_pAlarmIcon->setObjectName(QStringLiteral("AlarmChannel"));
        m_pAlarmIcon->setIcon(QIcon(QStringLiteral(":/pic/status/msg_alarm.png")));
        m_pAlarmIcon->setIconSize(QSize(16, 16));
        m_pAlarmIcon->setFixedSize(20, 20);
        m_pAlarmIcon->setFlat(true);
        m_pAlarmIcon->hide();
    }
    ReadAlarmState();
    // Runs after ReadAlarmState so that a playState it sets on sub-window 0 is copied into the
    // first pane.
    LayoutPanes(m_oWnd.layout);
    setMouseTracking(true);
    m_pFrame->setMouseTracking(true);
    m_pActBottom = new QAction(tr("Bottom"), this);
    m_pActLock = new QAction(tr("Lock"), this);
    m_pActLock->setCheckable(true);
    m_pActFull = new QAction(tr("Full"), this);
    m_pActFull->setCheckable(true);
    connect(m_pActBottom, &QAction::triggered, this, &WallScreen::OnSetBottom);
    connect(m_pActLock, &QAction::triggered, this, &WallScreen::OnSetLock);
    connect(m_pActFull, &QAction::triggered, this, &WallScreen::MaxScreen);
    connect(this, &WallPaneBase::pane_moved, this, &WallScreen::OnScreenMoved);
    // The group is kept in m_nEventGroup so the destructor detaches the same group it attached.
    m_nEventGroup = 7;
    CServiceManager::GetInstance()->AttachServiceEvent(this, static_cast<tagEventGroup>(m_nEventGroup));
}

WallScreen::~WallScreen()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, static_cast<tagEventGroup>(m_nEventGroup));
    // Cleared before the panes are deleted so the selection never points at a freed pane.
    m_pSelectedPane = nullptr;
    qDeleteAll(m_panes);
    m_panes.clear();
}

void WallScreen::Update(CEventBean* ev)
{
    // Only type 50 events are kept. The copy waits in m_parcels until the queued OnReportEvent
    // takes it on the widget's thread.
    if (!ev || ev->type != 50)
        return;
    emit report_event(m_parcels.Hold(new CEventBean(*ev)));
}

void WallScreen::OnReportEvent(CEventBean* ev)
{
    m_parcels.Take(ev);
    // The type is checked again after Take. Recovery runs only on an operation canvas, and only
    // after the copy has been freed.
    const bool recover = ev && ev->type == 50 && OnOperationCanvas();
    delete ev;
    if (recover)
        RecoverPlay();
}

bool WallScreen::OnOperationCanvas() const
{
    // RecoverPlay sets mode -1, and both values count here, so a recovered window keeps its alarm
    // handling.
    return m_nCanvasMode == 1 || m_nCanvasMode == -1;
}

void WallScreen::ShowError(int code)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
}

void WallScreen::ShowAlarmIcon(bool show)
{
    if (!m_pAlarmIcon)
        return;
    if (show) {
        // The icon sits just to the right of the number label, or at the corner when there is no
        // label.
        m_pAlarmIcon->move(m_pNumber ? m_pNumber->width() : 0, 0);
        m_pAlarmIcon->show();
        m_pAlarmIcon->raise();
    } else {
        m_pAlarmIcon->hide();
    }
}

void WallScreen::ReadAlarmState()
{
    // Picking and task-editing canvases show windows of walls, not the alarm window.
    if (!OnOperationCanvas())
        return;
    CAlarmKTWallIni* ini = CAlarmKTWallIni::GetInstance();
    ini->Read(4);
    // Only the window the ini names, on this wall, becomes the alarm window.
    if (ini->TVWallId != m_lWallId || ini->WndId != static_cast<long long>(m_oWnd.windowId))
        return;
    m_bAlarmWnd = true;
    ShowAlarmIcon(true);
    // Without a sub-window 0 the window is still marked as the alarm window, but the saved-video
    // flag stays unset.
    auto it = m_oWnd.subWnds.find(0);
    if (it == m_oWnd.subWnds.end())
        return;
    m_bSavedVideo = ini->IsAlarming;
    it->second.playState = 10;
}

void WallScreen::RestoreMax()
{
    // Outside mode 2 a maximised window is restored through the service. A single-pane window is
    // restored as a whole; a split one is restored through its selected pane, unless it is
    // patrolling or no pane is selected.
    if (m_oWnd.maximised && m_nCanvasMode != 2) {
        CServiceManager* svc = CServiceManager::GetInstance();
        if (m_oWnd.layout == 0)
            svc->VideoWallMaxWnd(m_lWallId, m_oWnd.windowId, 0);
        else if (m_oWnd.patrolId <= 0 && m_pSelectedPane)
            svc->VideoWallMaxSubWnd(m_lWallId, m_oWnd.windowId, m_pSelectedPane->GetSubWndInfo().subWndIndex, 0);
    }
    // The flag is cleared in every case, even when no service call was made.
    m_oWnd.maximised = 0;
}

void WallScreen::SetLayout(int layout)
{
    RestoreMax();
    // RestoreMax has already run, so even this early return leaves the window unmaximised.
    if (m_bSavedVideo && m_oWnd.layout == 0)
        return;   // the alarm channel keeps the window
    // Mode 2 edits only the local record. The new layout starts with no sub-windows, and
    // SetWndInfo rebuilds the panes blank.
    if (m_nCanvasMode == 2) {
        CVideoWallSceneWndBean copy = m_oWnd;
        copy.layout = layout;
        copy.subWnds.clear();
        SetWndInfo(copy);
        return;
    }
    CServiceManager* svc = CServiceManager::GetInstance();
    const int r = svc->VideoWallSetLayout(m_lWallId, m_oWnd.windowId, static_cast<tagVideoLayout>(layout));
    if (r != 0) {
        ShowError(r);
        return;
    }
    // fresh starts as a copy of the record, so if the read fails the old layout is kept and
    // SetWndInfo may find nothing changed.
    CVideoWallSceneWndBean fresh = m_oWnd;
    svc->VideoWallGetSceneWnd(m_lWallId, m_oWnd.windowId, fresh);
    SetWndInfo(fresh);
}

bool WallScreen::GetSupportLayouts(std::list<int>& layouts)
{
    // A null capability gives split 0 and returns at the first test, so m_pCap is dereferenced
    // only once it is known to be set.
    const int split = m_pCap ? m_pCap->splitSupport : 0;
    const QRect& a = m_oWnd.area;
    // No split support, or splitSupport 1 with a window wider or taller than 10080 units, yields
    // an empty list and true. For example, left 0 and right 12000 exceeds the limit.
    if (split == 0 || (split == 1 && (a.right() - a.left() > 10080 || a.bottom() - a.top() > 10080))) {
        layouts.clear();
        return true;
    }
    // On any wall but KT the bound output channel must be readable; otherwise error 8 is shown and
    // false returned.
    if (m_nWallType != VIDEO_WALL_KT) {
        CChannelBean output;
        output.channelType = 1;
        if (CServiceManager::GetInstance()->GetChnInfo(m_oWnd.boundId, output) != 0) {
            ShowError(8);
            return false;
        }
    }
    // The decoding unit's capability names the layouts it splits into.
    layouts.assign(m_pCap->layouts.begin(), m_pCap->layouts.end());
    return true;
}

bool WallScreen::event(QEvent* e)
{
    // While shielded, mouse, wheel, context-menu, enter, leave and hover events are marked ignored
    // and reported as handled, so WallPaneBase never sees them. All other events pass through
    // normally.
    if (m_bEventShield) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::HoverMove:
            e->ignore();
            return true;
        default:
            break;
        }
    }
    return WallPaneBase::event(e);
}

void WallScreen::LayoutPanes(int layout)
{
    // Grid items are removed, but their widgets are only hidden and the panes stay in m_panes for
    // reuse.
    while (QLayoutItem* item = m_pGrid->takeAt(0)) {
        if (item->widget())
            item->widget()->hide();
        delete item;
    }
    // Panes are added or deleted until their count matches what the layout calls for.
    const int count = CCommonUtil::GetWndCountByViewLayout(static_cast<tagVideoLayout>(layout));
    while (m_panes.size() < count) {
        auto* pane = new WallPane(m_lWallId, m_oWnd.windowId, m_nCanvasMode, this);
        pane->hide();
        pane->SetEventsBlocked(m_bEventShield);
        connect(pane, &WallPane::pane_selected, this, &WallScreen::onPaneSelected);
        connect(pane, &WallPane::show_ptz, this, &WallScreen::OnShowPtz);
        connect(pane, &WallPane::pane_double_click, this, &WallScreen::OnPaneDoubleClicked);
        connect(pane, &WallPane::batch_play, this, &WallScreen::OnBatchPlay);
        connect(pane, &WallPane::recover_play, this, &WallScreen::OnRecoverPlay);
        connect(pane, &WallPane::screen_contextmenuevent, this, &WallScreen::OnContextMenu);
        connect(pane, &WallPane::sel_chn, this, &WallScreen::sel_chn);
        connect(pane, &WallPane::start_preview, this, &WallScreen::start_preview);
        connect(pane, &WallPane::finish_playback, this, &WallScreen::finish_playback);
        connect(pane, &WallPane::refresh_play_time, this, &WallScreen::refresh_play_time);
        m_panes.append(pane);
    }
    // Deleting the selected pane first clears the selection and tells listeners.
    while (m_panes.size() > count) {
        WallPane* pane = m_panes.takeLast();
        if (pane == m_pSelectedPane) {
            m_pSelectedPane = nullptr;
            emit ScreenSelected(this, false);
        }
        delete pane;
    }
    int side = 1;
    // A maximised split window shows only its selected pane, in cell 0,0, and side stays 1.
    if (layout != 0 && m_oWnd.maximised && m_pSelectedPane) {
        m_pGrid->addWidget(m_pSelectedPane, 0, 0, 1, 1);
    } else {
        // A patrolling window lays out as layout 0: every pane of its layout exists, but only the
        // first is placed and shown.
        const int effective = m_oWnd.patrolId > 0 ? 0 : layout;
        QList<Place> places = placementOf(effective, side);
        // An unknown layout is logged and falls back to a single cell.
        if (places.isEmpty()) {
            QV_LOG(3, QStringLiteral("Invalid layout [%1]").arg(layout));
            side = 1;
            places = {{0, 0, 1, 1}};
        }
        // Places and panes are paired only up to the shorter list, so a count mismatch leaves
        // extra panes hidden or cells empty.
        for (int i = 0; i < places.size() && i < m_panes.size(); ++i)
            m_pGrid->addWidget(m_panes[i], places[i].row, places[i].col, places[i].rowSpan, places[i].colSpan);
    }
    // Eight is the largest side (layout 20). Rows and columns at or past side get stretch 0, so
    // any left over from a larger layout take no space.
    for (int i = 0; i < 8; ++i) {
        m_pGrid->setColumnStretch(i, i < side ? 1 : 0);
        m_pGrid->setRowStretch(i, i < side ? 1 : 0);
    }
    // Each pane gets its stored sub-window record, or a blank one that carries just its index.
    for (int i = 0; i < m_panes.size(); ++i) {
        auto it = m_oWnd.subWnds.find(i);
        CVideoWallSceneSubWndInfo sub;
        sub.subWndIndex = i;
        m_panes[i]->SetSubWndInfo(it == m_oWnd.subWnds.end() ? sub : it->second);
    }
    // Only widgets now in the grid are shown; removed and unplaced panes stay hidden.
    for (int i = 0; i < m_pGrid->count(); ++i)
        if (QWidget* w = m_pGrid->itemAt(i)->widget())
            w->show();
}

void WallScreen::RefreshLayout()
{
    LayoutPanes(m_oWnd.layout);
}

bool WallScreen::Held() const
{
    // True when the window is maximised or locked, has no capability, or lacks roaming support.
    // SetLocked receives this value.
    return m_oWnd.maximised || m_oWnd.locked || !m_pCap || m_pCap->roamingSupported == 0;
}

void WallScreen::SwitchLock()
{
    // The new value is the inverse of the current one. In mode 2 it is set without asking the
    // service; otherwise it is set only after the service returns 0.
    const int locked = m_oWnd.locked ? 0 : 1;
    if (m_nCanvasMode != 2) {
        const int ret = CServiceManager::GetInstance()->VideoWallSetLocked(m_lWallId, m_oWnd.windowId, locked);
        if (ret != 0) {
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(ret)));
            return;
        }
    }
    m_oWnd.locked = locked;
    UpdateTitle();
}

void WallScreen::GetLockState(bool& checked, bool& enabled)
{
    // Checked follows Held, not just the lock flag, and the action is disabled while the window is
    // maximised.
    checked = Held();
    enabled = !m_oWnd.maximised;
}

void WallScreen::GetMaxState(bool& checked, bool& enabled)
{
    checked = m_oWnd.maximised != 0;
    // A patrolling window cannot be maximised. A single-pane window needs roaming support and no
    // lock, and a split one can be maximised only on KT walls.
    if (m_oWnd.patrolId > 0)
        enabled = false;
    else if (m_oWnd.layout == 0)
        enabled = m_pCap && m_pCap->roamingSupported && !m_oWnd.locked;
    else
        enabled = m_nWallType == VIDEO_WALL_KT;
}

void WallScreen::SwitchMax()
{
    // This is a local toggle only; the service is not told here.
    m_oWnd.maximised = m_oWnd.maximised ? 0 : 1;
    m_pTitle->btnLock->setVisible(Held());
    m_pTitle->btnEdit->setVisible(!m_oWnd.maximised);
    SetLocked(Held());
    emit ScreenSelected(this, true);
}

void WallScreen::SetSelected(bool selected)
{
    if (selected) {
        // Selecting a window with no pane chosen picks its first pane.
        if (!m_panes.isEmpty() && !m_pSelectedPane) {
            m_pSelectedPane = m_panes.first();
            m_pSelectedPane->SetSelected(true);
        }
        m_pTitle->show();
    } else {
        if (m_pSelectedPane)
            m_pSelectedPane->SetSelected(false);
        m_pSelectedPane = nullptr;
        m_pTitle->hide();
    }
}

void WallScreen::SetWndInfo(const CVideoWallSceneWndBean& wnd)
{
    // An equal record changes nothing. Otherwise the local maximised and locked flags override the
    // incoming ones, then the panes are rebuilt.
    if (wnd == m_oWnd)
        return;
    const int maximised = m_oWnd.maximised ? 1 : 0;
    const int locked = m_oWnd.locked ? 1 : 0;
    m_oWnd = wnd;
    m_oWnd.maximised = maximised;
    m_oWnd.locked = locked;
    UpdateWndNo();
    LayoutPanes(m_oWnd.layout);
    emit ScreenSelected(this, false);
}

CVideoWallSceneWndBean& WallScreen::GetWndInfo()
{
    // The map is rebuilt from the panes, so entries for indexes without a pane are dropped, and
    // emplace keeps the first of any duplicate index.
    m_oWnd.subWnds.clear();
    for (WallPane* p : m_panes) {
        const CVideoWallSceneSubWndInfo& sub = p->GetSubWndInfo();
        m_oWnd.subWnds.emplace(sub.subWndIndex, sub);
    }
    return m_oWnd;
}

void WallScreen::SetArea(const QRect& area, bool keep)
{
    // With keep false only the widget moves; the stored area stays as it was.
    if (keep)
        m_oWnd.area = area;
    WallPaneBase::SetArea(area);
}

void WallScreen::BringToFront()
{
    raise();
    for (WallPane* p : m_panes)
        p->raise();
}

void WallScreen::UpdateTitle()
{
    if (m_bShowCoord) {
        // Starts as an invalid rect and keeps that value unless a directly connected slot writes
        // the pixel area into it.
        QRect px(0, 0, -1, -1);
        emit convert_pos_2_pixel(m_oWnd.area, px);
        m_pTitle->labelArea->setText(QStringLiteral("(X1:%1,Y1:%2),(X2:%3,Y2:%4)")
                                         .arg(px.left())
                                         .arg(px.top())
                                         .arg(px.right())
                                         .arg(px.bottom()));
        m_pTitle->labelArea->show();
        m_pTitle->btnClose->hide();
        m_pTitle->btnEdit->hide();
        m_pTitle->btnLock->hide();
        m_pTitle->show();
        return;
    }
    // With no selected pane the title is hidden; with one, its visibility is left as it is.
    if (!m_pSelectedPane)
        m_pTitle->hide();
    const bool held = Held();
    m_pTitle->btnLock->setVisible(held);
    m_pTitle->btnEdit->setVisible(!m_oWnd.maximised);
    m_pTitle->btnClose->setVisible(true);
    m_pTitle->labelArea->hide();
    SetLocked(held);
}

void WallScreen::UpdateWndNo()
{
    if (!m_pNumber)
        return;
    m_pNumber->setText(QString::number(m_oWnd.windowNumber));
    m_pNumber->adjustSize();
}

void WallScreen::SetEventShield(bool shield)
{
    m_bEventShield = shield;
    for (WallPane* p : m_panes)
        p->SetEventsBlocked(shield);
}

void WallScreen::RefreshPaneStatus()
{
    for (WallPane* p : m_panes)
        p->RefreshPlayError();
}

void WallScreen::onPaneSelected(WallPane* pane, bool multi)
{
    // The title appears on pane selection only when roaming is supported and the canvas mode is
    // not 0.
    if (m_pCap && m_pCap->roamingSupported && m_nCanvasMode != 0)
        m_pTitle->show();
    if (pane != m_pSelectedPane) {
        if (m_pSelectedPane)
            m_pSelectedPane->SetSelected(false);
        m_pSelectedPane = pane;
        if (pane)
            pane->SetSelected(true);
    }
    emit ScreenSelected(this, multi);
    // Every pane selection also asks for this window to be raised.
    emit wnd_to_top(this);
}

void WallScreen::OnScreenMoved(QRect& area)
{
    const QRect& old = m_oWnd.area;
    // Moving left from 0 to 80 with the other edges unchanged is under 100 on every edge, so the
    // widget snaps back. Moving it from 0 to 150 is passed on.
    if (std::abs(area.left() - old.left()) < 100 && std::abs(area.top() - old.top()) < 100
        && std::abs(area.right() - old.right()) < 100 && std::abs(area.bottom() - old.bottom()) < 100) {
        // Too small a move to store: put the widget back where the record says.
        WallPaneBase::SetArea(old);
        return;
    }
    // The moved record is a copy; m_oWnd.area keeps the old area here.
    CVideoWallSceneWndBean moved = GetWndInfo();
    moved.area = area;
    emit screen_moved(moved);
}

void WallScreen::OnPaneDoubleClicked()
{
    emit pane_double_click(this);
}

void WallScreen::OnShowPtz(bool show)
{
    emit show_ptz(this, show);
}

void WallScreen::MaxScreen()
{
    emit maximize_wnd(this);
}

void WallScreen::OnContextMenu(QMenu& menu)
{
    // The extra actions appear only on KT walls with roaming support, and Lock is left out while
    // maximised.
    if (m_nWallType != VIDEO_WALL_KT || !m_pCap || !m_pCap->roamingSupported)
        return;
    menu.addAction(m_pActBottom);
    if (!m_oWnd.maximised) {
        m_pActLock->setChecked(m_oWnd.locked != 0);
        menu.addAction(m_pActLock);
    }
    m_pActFull->setChecked(m_oWnd.maximised != 0);
    menu.addAction(m_pActFull);
}

void WallScreen::OnSetBottom()
{
    emit wnd_to_bottom(this);
}

void WallScreen::OnSetLock()
{
    SwitchLock();
    emit ScreenSelected(this, false);
}

void WallScreen::OnShowCoord(bool show)
{
    m_bShowCoord = show;
    UpdateTitle();
}

void WallScreen::OnClose()
{
    emit close_screen(this);
}

void WallScreen::OnEdit()
{
    emit edit_screen(m_oWnd);
}

void WallScreen::OnBatchPlay(COMMON_ID subWnd, QList<CHN_ID>& channels, int stream, bool whole)
{
    emit batch_play(this, subWnd, channels, stream, whole);
}

void WallScreen::SetSubWndResult(CVideoWallSceneSubWndInfo* info, int result)
{
    if (!info)
        return;
    SetSubWndState(*info, result);
}

void WallScreen::SetSubWndState(const CVideoWallSceneSubWndInfo& info, int result)
{
    // Indexes outside the current pane list are logged and ignored.
    if (info.subWndIndex < 0 || info.subWndIndex >= m_panes.size()) {
        QV_LOG(3, QStringLiteral("Invalid sub wnd [%1]").arg(info.subWndIndex));
        return;
    }
    WallPane* pane = m_panes.at(info.subWndIndex);
    pane->SetSubWndInfo(info);
    pane->SetPlayError(result);
    pane->RefreshStyle();
}

void WallScreen::StartPatrol(COMMON_ID patrol)
{
    RestoreMax();
    // A window showing saved alarm video stops it first, either through its patrol or pane by
    // pane.
    if (m_bSavedVideo) {
        if (m_oWnd.patrolId > 0)
            OnStopPatrol();
        else
            for (WallPane* p : m_panes)
                p->OnStop();
    }
    // Mode 2 only records the patrol id and lays out the panes again.
    if (m_nCanvasMode == 2) {
        m_oWnd.patrolId = patrol;
        LayoutPanes(m_oWnd.layout);
        return;
    }
    CServiceManager* svc = CServiceManager::GetInstance();
    const int r = svc->VideoWallStartSeqDisplay(m_lWallId, m_oWnd.windowId, patrol, RESOURCE_TYPE_WND);
    if (r != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        return;
    }
    // On a successful read the fresh record replaces the local one but keeps the maximised flag.
    // If the read fails, only the patrol id is recorded.
    CVideoWallSceneWndBean fresh;
    if (svc->VideoWallGetSceneWnd(m_lWallId, m_oWnd.windowId, fresh) == 0) {
        fresh.maximised = m_oWnd.maximised;
        m_oWnd = fresh;
    } else {
        m_oWnd.patrolId = patrol;
    }
    LayoutPanes(m_oWnd.layout);
    for (WallPane* p : m_panes)
        p->RefreshStyle();
    RefreshPaneStatus();
    // The first pane becomes selected, which also emits the selection and raise signals.
    if (!m_panes.isEmpty())
        onPaneSelected(m_panes.first(), false);
}

int WallScreen::OnStopPatrol()
{
    // Returns 0 on success or in mode 2; otherwise it shows the service's code and returns it.
    if (m_nCanvasMode == 2) {
        m_oWnd.patrolId = 0;
        LayoutPanes(m_oWnd.layout);
        return 0;
    }
    CServiceManager* svc = CServiceManager::GetInstance();
    const int r = svc->VideoWallStopSeqDisplay(m_lWallId, m_oWnd.windowId, RESOURCE_TYPE_WND);
    if (r != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        return r;
    }
    CVideoWallSceneWndBean fresh;
    if (svc->VideoWallGetSceneWnd(m_lWallId, m_oWnd.windowId, fresh) == 0) {
        fresh.maximised = m_oWnd.maximised;
        m_oWnd = fresh;
    } else {
        m_oWnd.patrolId = 0;
    }
    LayoutPanes(m_oWnd.layout);
    for (WallPane* p : m_panes)
        p->RefreshStyle();
    RefreshPaneStatus();
    return 0;
}

void WallScreen::PausePatrol(bool pause)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    const int r = pause ? svc->VideoWallPauseSeqDisplay(m_lWallId, m_oWnd.windowId, RESOURCE_TYPE_WND)
                        : svc->VideoWallResumeSeqDisplay(m_lWallId, m_oWnd.windowId, RESOURCE_TYPE_WND);
    if (r != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        return;
    }
    // The paused flag changes only when the service accepts the request.
    m_oWnd.patrolPaused = pause ? 1 : 0;
}

QString WallScreen::GetPatrolName()
{
    CPatrolBean patrol;
    // Any read failure yields an empty name.
    if (CServiceManager::GetInstance()->PatrolGetElement(m_oWnd.patrolId, patrol) != 0)
        return QString();
    return QString::fromStdString(patrol.name);
}

void WallScreen::SetAlarmWnd(bool on)
{
    CAlarmKTWallIni* ini = CAlarmKTWallIni::GetInstance();
    // Turning the alarm on writes this wall and window into the ini. Turning it off runs
    // RecoverPlay, which acts only if the ini still names this window as alarming.
    if (on) {
        ini->TVWallId = m_lWallId;
        ini->WndId = m_oWnd.windowId;
        ini->Write(0);
        ini->Write(1);
    } else {
        RecoverPlay();
    }
    m_bAlarmWnd = on;
    ShowAlarmIcon(on);
}

void WallScreen::RequestAlarmWnd()
{
    emit alarm_screen_changed();
}

void WallScreen::CancelAlarmWnd()
{
    // RecoverPlay runs before Reset because it needs the ini to still name this window.
    if (m_bSavedVideo)
        RecoverPlay();
    CAlarmKTWallIni::GetInstance()->Reset();
    m_bAlarmWnd = false;
    ShowAlarmIcon(false);
}

void WallScreen::OnLinkLiveStopped()
{
    m_bSavedVideo = false;
    CAlarmKTWallIni* ini = CAlarmKTWallIni::GetInstance();
    // Once the cleared flag is written, a later RecoverPlay finds nothing to restore.
    ini->IsAlarming = false;
    ini->Write(0);
}

void WallScreen::OnRecoverPlay()
{
    RecoverPlay();
}

void WallScreen::SaveAlarmState()
{
    CAlarmKTWallIni* ini = CAlarmKTWallIni::GetInstance();
    // The ini is reloaded before the checks below.
    ini->Read(0);
    ini->Read(1);
    // Only the state before the first alarm is kept.
    if (ini->IsAlarming || ini->TVWallId != m_lWallId || ini->WndId != static_cast<long long>(m_oWnd.windowId)
        || m_bSavedVideo)
        return;
    // The layout, patrol id and pane records are written with Write(4), and ReadAlarmState and
    // RecoverPlay read them back with Read(4).
    ini->PaneLayout = m_oWnd.layout;
    ini->GroupId = m_oWnd.patrolId;
    ini->Panes = GetWndInfo().subWnds;
    ini->Write(4);
}

void WallScreen::PlayAlarmChn(CHN_ID channel)
{
    RestoreMax();
    // Saved before SetLayout(0) and before m_bSavedVideo is set, so the snapshot holds the
    // pre-alarm state and a second alarm does not overwrite it.
    SaveAlarmState();
    SetLayout(0);
    if (m_panes.isEmpty())
        return;
    WallPane* pane = m_panes.first();
    pane->PlayAlarmChn(channel);
    m_bSavedVideo = true;
    // Sub-window 0 in the record is updated to what the pane now plays.
    m_oWnd.subWnds[0] = pane->GetSubWndInfo();
}

void WallScreen::RecoverPlay()
{
    if (!OnOperationCanvas())
        return;
    CAlarmKTWallIni* ini = CAlarmKTWallIni::GetInstance();
    ini->Read(4);
    if (ini->TVWallId != m_lWallId || ini->WndId != static_cast<long long>(m_oWnd.windowId) || !ini->IsAlarming)
        return;
    // Stopping a patrol is deferred to the event loop, so it runs only after this method returns.
    // Without a patrol, the panes are stopped at once.
    if (m_oWnd.patrolId > 0)
        QTimer::singleShot(0, this, &WallScreen::OnStopPatrol);
    else
        for (WallPane* p : m_panes)
            p->OnStop();
    GetWndInfo();   // the record follows the stopped panes
    CServiceManager* svc = CServiceManager::GetInstance();
    const int r = svc->VideoWallSetLayout(m_lWallId, m_oWnd.windowId, static_cast<tagVideoLayout>(ini->PaneLayout));
    if (r != 0) {
        ShowError(r);
        return;   // the alarm stays recorded for the next try
    }
    // Mode -1 keeps the window an operation canvas.
    m_nCanvasMode = -1;
    m_oWnd.layout = ini->PaneLayout;
    LayoutPanes(m_oWnd.layout);
    // A GroupId below 1 means no patrol was saved. The saved pane records are restored, and each
    // pane with a saved entry replays.
    if (ini->GroupId < 1) {
        m_oWnd.subWnds = ini->Panes;
        if (m_panes.isEmpty())
            ShowError(1);
        for (WallPane* p : m_panes) {
            auto it = ini->Panes.find(p->GetSubWndInfo().subWndIndex);
            if (it == ini->Panes.end())
                continue;
            p->SetSubWndInfo(it->second);
            p->Replay();
        }
        // The record is then re-read from the service, keeping the local maximised flag. If the
        // read fails, the copy stays as it is.
        CVideoWallSceneWndBean fresh = m_oWnd;
        svc->VideoWallGetSceneWnd(m_lWallId, m_oWnd.windowId, fresh);
        fresh.maximised = m_oWnd.maximised;
        m_oWnd = fresh;
    } else {
        StartPatrol(ini->GroupId);
        // The saved patrol id is recorded even if StartPatrol reported an error.
        m_oWnd.patrolId = ini->GroupId;
    }
    // Writing the cleared IsAlarming ends the recovery, so later calls do nothing.
    m_bSavedVideo = false;
    ini->IsAlarming = false;
    ini->Write(0);
}
