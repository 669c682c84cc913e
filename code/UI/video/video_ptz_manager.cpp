/*
 * Turns mouse input on a video pane into PTZ, digital zoom, optical area zoom and fisheye
 * commands, all sent through the CServiceManager singleton. The press, move, release and wheel
 * handlers read the shared VideoPlayStatusBean to pick one mode: a selection drag, panning
 * rcZoomArea under digital zoom, fisheye events scaled against the pane size, or direction codes
 * taken from eight screen zones when mouse PTZ is allowed. A release that is not part of a double
 * click schedules do3DAction 200 ms later, and it sends an area zoom built from the press and
 * release points. A wheel PTZ zoom sends one command per notch, and a 100 ms poll sends the zoom
 * stop once 400 ms have passed without a wheel event. Zones, clamping and zoom rectangles all
 * derive from rcDisplay, so SetDisplayRect has to run before they mean anything.
 */
#include "video_ptz_manager.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include "video_play_status_bean.h"
#include <QPixmap>
#include <QPointF>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

// Serves both as the "no zone" result of GetPtzDirection and as the stop command sent on release.
constexpr int kPtzStop = 2312;
// kZoomIn and kZoomOut are chosen by the sign of the wheel delta; kZoomStop is sent by OnTimeOut.
constexpr int kZoomIn = 770;
constexpr int kZoomOut = 772;
constexpr int kZoomStop = 2313;
constexpr int kWheelStopPollMs = 100;   // checks for the end of a wheel zoom
// Caps the magnification of a drag selection: a 5-pixel-wide box on an 800-pixel display would
// give 160, but it is limited to 20.
constexpr float kMaxSelectFactor = 20.0f;

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

void ShowError(int code)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
}

// The tolerance is 1e-12 times max(1, |scale|), so it is absolute near zero and relative for large
// coordinates; a scale of 1000 allows a difference of 1e-9.
bool Near(double a, double b, double scale)
{
    return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(scale));
}

} // namespace

// The timer has no parent, which is why the destructor deletes it explicitly. It is only started
// by a wheel zoom, or by UpdateMousePtz while a zoom is still pending.
VideoPtzManager::VideoPtzManager(VideoPlayStatusBean* status, N_HWND window, QObject* parent)
    : QObject(parent), pStatus(status), hWnd(window)
{
    pTimer = new QTimer;
    connect(pTimer, &QTimer::timeout, this, &VideoPtzManager::OnTimeOut);
}

VideoPtzManager::~VideoPtzManager()
{
    pTimer->stop();
    delete pTimer;
}

void VideoPtzManager::OnMouseEnter()
{
    UpdateMousePtz();
}

// Stopping the poll here leaves bPtzZooming set, so the next OnMouseEnter restarts polling through
// UpdateMousePtz.
void VideoPtzManager::OnMouseLeave()
{
    pTimer->stop();
}

// Re-reads the video config on every call. Mouse PTZ needs all of the following: an unrestricted,
// PTZ-capable pane; digital zoom and optics status both 0; and nShortPtzCtrl enabled.
void VideoPtzManager::UpdateMousePtz()
{
    CVideoParam video;
    Svc()->GetSysConfig(0, &video);
    const CPlayStatusBean& s = pStatus->oPlayStatus;
    bMousePtz = !pStatus->bRestricted && pStatus->bPtzCap && s.digitalZoom == 0 && s.opticsStatus == 0
        && video.nShortPtzCtrl != 0;
    if (bPtzZooming)
        pTimer->start(kWheelStopPollMs);
}

void VideoPtzManager::DisableMousePtz()
{
    bMousePtz = false;
}

void VideoPtzManager::SetPaneSize(int width, int height)
{
    nPaneWidth = width;
    nPaneHeight = height;
}

QRectF VideoPtzManager::DisplayF() const
{
    return QRectF(rcDisplay.left(), rcDisplay.top(), rcDisplay.width(), rcDisplay.height());
}

// True when rcZoomArea matches the display in x, y, width and height within Near's tolerance,
// meaning no digital magnification is applied.
bool VideoPtzManager::IsWholeDisplay() const
{
    const QRectF d = DisplayF();
    return Near(rcZoomArea.x(), d.x(), d.x()) && Near(rcZoomArea.y(), d.y(), d.y())
        && Near(rcZoomArea.width(), d.width(), d.width()) && Near(rcZoomArea.height(), d.height(), d.height());
}

// QRect(topLeft, bottomRight) is inclusive, so (0,0)-(639,479) gives 640x480. The full-display
// zoom call runs whether or not digital zoom is on, with source and target both equal to the whole
// display.
void VideoPtzManager::SetDisplayRect(QPoint topLeft, QPoint bottomRight)
{
    rcDisplay = QRect(topLeft, bottomRight);
    if (pStatus->oPlayStatus.digitalZoom == 1) {
        bSelecting = true;
        fZoomFactor = 1.0f;
        rcZoomArea = DisplayF();
    }
    Svc()->AvDigitalZoom(hWnd, DisplayF(), DisplayF());
    Svc()->AvRefreshDisplay(hWnd, rcDisplay.width(), rcDisplay.height());
}

// Only resets local state; nothing reaches the service until the next AvDigitalZoom call passes
// rcZoomArea.
void VideoPtzManager::ResetZoomArea()
{
    if (pStatus->oPlayStatus.digitalZoom == 1) {
        bSelecting = true;
        fZoomFactor = 1.0f;
        rcZoomArea = DisplayF();
    }
}

void VideoPtzManager::SyncZoomArea()
{
    ResetZoomArea();
}

void VideoPtzManager::ResetOpticsStatus()
{
    if (pStatus->oPlayStatus.opticsStatus != 0)
        Svc()->AvSetOpticsStatus(hWnd);
}

// Checks the play-status flag first, then asks the service. Only when the service also reports
// digital zoom on does it toggle the status, uncheck the zoom button and set the zoom level to 0.
void VideoPtzManager::CloseDigitalZoom()
{
    if (pStatus->oPlayStatus.digitalZoom == 0) {
        QV_LOG(3, QStringLiteral("Digital not open"));
        return;
    }
    int on = 0;
    Svc()->AvGetDigitalStatus(hWnd, on);
    if (on) {
        Svc()->AvSetDigitalStatus(hWnd);
        pStatus->SetZoomChecked(false);
        Svc()->AvSetDigitalZoom(hWnd, 0);
    }
}

// Splits the display into quarters. With W=800 the top row zones cover x 0..199, 200..599 and
// 600..799. The middle block, for example (400,300) on an 800x600 display, and any point outside
// the display match no zone and return kPtzStop. The codes are the ones GetPtzCursor maps to
// pictures.
int VideoPtzManager::GetPtzDirection(QPoint p) const
{
    const int W = rcDisplay.width();
    const int H = rcDisplay.height();
    const int q = int(W * 0.25), h = int(W * 0.5), t = int(W * 0.75);
    const int qv = int(H * 0.25), hv = int(H * 0.5), tv = int(H * 0.75);
    struct Zone
    {
        int x0, x1, y0, y1, code;
    };
    const Zone zones[] = {
        {0, q - 1, 0, qv - 1, 1794},          {q, q + h - 1, 0, qv - 1, 1026},
        {t, t + q - 1, 0, qv - 1, 2050},      {0, q - 1, qv, qv + hv - 1, 1284},
        {0, q - 1, tv, tv + qv - 1, 1796},    {q, q + h - 1, tv, tv + qv - 1, 1028},
        {t, t + q - 1, tv, tv + qv - 1, 2052}, {t, t + q - 1, qv, qv + hv - 1, 1282},
    };
    for (const Zone& z : zones)
        if (p.x() >= z.x0 && p.x() <= z.x1 && p.y() >= z.y0 && p.y() <= z.y1)
            return z.code;
    return kPtzStop;
}

// A selection drag is either an optical selection while the PTZ panel is open or a digital-zoom
// selection still waiting for its rectangle.
bool VideoPtzManager::InSelectionDrag() const
{
    const CPlayStatusBean& s = pStatus->oPlayStatus;
    return (s.opticsStatus == 1 && bPtzPanelOpen) || (s.digitalZoom == 1 && bSelecting);
}

// Clamps to the range 0..width inclusive, so x=700 on a 640-wide display becomes 640.
QPoint VideoPtzManager::Clamped(QPoint p) const
{
    return QPoint(std::clamp(p.x(), 0, rcDisplay.width()), std::clamp(p.y(), 0, rcDisplay.height()));
}

void VideoPtzManager::SendPtz(int cmd)
{
    Svc()->PtzSetCommand(pStatus->oPlayStatus.chnId, static_cast<tagPtzCmd>(cmd));
}

// Each coordinate is mapped to 0..10000 of the pane size: x=320 in a 640-wide pane gives 5000,
// negative values give 0, and values past the edge give 10000. The modes passed are 1 on press, 0
// on move, 2 on release and 3 on wheel.
void VideoPtzManager::SendFisheye(int mode, QPoint p, int delta)
{
    // Nothing to scale by before the pane's first resize.
    if (nPaneWidth <= 0 || nPaneHeight <= 0)
        return;
    const auto scale = [](int v, int size) {
        if (v < 0)
            return 0;
        return int(double(std::min(v, size)) / size * 100 * 100);
    };
    QPoint scaled(scale(p.x(), nPaneWidth), scale(p.y(), nPaneHeight));
    Svc()->AvFishEyeOnMouseEvent(hWnd, static_cast<tagFisheyeMouseMoveMode>(mode), 0, delta, scaled);
}

// The drag start is passed on before the no-channel check, so a selection begins even without a
// channel. Optical selection and whole-display digital zoom return before ptLast is updated, so no
// PTZ or fisheye command goes out for those presses.
void VideoPtzManager::OnMousePress(QPoint p)
{
    const CPlayStatusBean& s = pStatus->oPlayStatus;
    if (InSelectionDrag())
        Svc()->AvMouseLBtnDown(hWnd, QPointF(p));
    ptPress = p;
    bDoubleClick = false;
    if (s.chnId == -1 && s.playing == 0)
        return;
    if (s.opticsStatus == 1 && bPtzPanelOpen) {
        if (s.digitalZoom != 0)
            bSelecting = true;
        return;
    }
    if (s.digitalZoom == 1 && IsWholeDisplay()) {
        bSelecting = true;
        return;
    }
    if (pStatus->bFisheyeCap && pStatus->bFisheyeView) {
        SendFisheye(1, p, 0);
    } else if (bMousePtz) {
        const int code = GetPtzDirection(p);
        if (code != kPtzStop)
            SendPtz(code);
    }
    ptLast = p;
}

// Shifts the area instead of shrinking it. When the area is larger than the display, the later
// right and bottom moves win.
void VideoPtzManager::HoldInside()
{
    const double W = rcDisplay.width();
    const double H = rcDisplay.height();
    if (rcZoomArea.left() < 0)
        rcZoomArea.moveLeft(0);
    if (rcZoomArea.top() < 0)
        rcZoomArea.moveTop(0);
    if (rcZoomArea.right() > W)
        rcZoomArea.moveRight(W);
    if (rcZoomArea.bottom() > H)
        rcZoomArea.moveBottom(H);
}

// The pan is inverted and scaled down by the zoom factor: at factor 2, moving the mouse 10 px to
// the right gives dx=-5, so the viewed area shifts 5 px to the left. Whenever optics or digital
// zoom is active the move counts as handled. Unlike on press, mouse PTZ is checked before fisheye
// here.
bool VideoPtzManager::OnMouseMove(QPoint p)
{
    const CPlayStatusBean& s = pStatus->oPlayStatus;
    bool handled = false;
    if (s.opticsStatus != 0 || s.digitalZoom != 0) {
        if (InSelectionDrag()) {
            Svc()->AvMouseMove(hWnd, QPointF(Clamped(p)));
        } else {
            const int dx = qRound((ptLast.x() - p.x()) / fZoomFactor);
            const int dy = qRound((ptLast.y() - p.y()) / fZoomFactor);
            rcZoomArea.translate(dx, dy);
            HoldInside();
            Svc()->AvDigitalZoom(hWnd, rcZoomArea, DisplayF());
        }
        handled = true;
    } else if (bMousePtz) {
        const int code = GetPtzDirection(p);
        if (code != kPtzStop) {
            SendPtz(code);
            handled = true;
        }
    } else if (pStatus->bFisheyeCap && pStatus->bFisheyeView) {
        SendFisheye(0, p, 0);
        handled = true;
    }
    ptLast = p;
    return handled;
}

// The selection keeps the display's aspect ratio from the press corner. Dragging
// (100,100)-(300,200) on 800x600 gives factor min(4,6)=4, so the area becomes 200x150. Clipping
// uses setRight and setBottom, which shrink the area, and the factor is recomputed afterwards: a
// left edge of 700 with width 200 clips to width 100, giving factor 8.
void VideoPtzManager::OnMouseRelease(QPoint p)
{
    const CPlayStatusBean& s = pStatus->oPlayStatus;
    if (InSelectionDrag()) {
        const QPoint c = Clamped(p);
        Svc()->AvMouseLBtnUp(hWnd, QPointF(c));
        if (!bDoubleClick && s.digitalZoom == 1 && bSelecting) {
            QRectF area(std::trunc(double(std::min(ptPress.x(), c.x()))),
                        std::trunc(double(std::min(ptPress.y(), c.y()))),
                        std::trunc(double(std::abs(ptPress.x() - c.x()))),
                        std::trunc(double(std::abs(ptPress.y() - c.y()))));
            if (area.width() > 0 && area.height() > 0) {
                const double W = rcDisplay.width();
                const double H = rcDisplay.height();
                double factor = std::min(W / area.width(), H / area.height());
                factor = std::min(factor, double(kMaxSelectFactor));
                area.setWidth(W / factor);
                area.setHeight(H / factor);
                if (area.left() < 0)
                    area.setLeft(0);
                if (area.top() < 0)
                    area.setTop(0);
                if (area.right() > W)
                    area.setRight(W);
                if (area.bottom() > H)
                    area.setBottom(H);
                rcZoomArea = area;
                fZoomFactor = float(W / area.width());
                bSelecting = false;
                Svc()->AvDigitalZoom(hWnd, rcZoomArea, DisplayF());
            }
        }
    }
    ptRelease = p;
    // PTZ stop is sent only when no cruise is running, so releasing the mouse does not halt a
    // patrol.
    if (bMousePtz) {
        CIpcCruiseStatus cruise;
        Svc()->PtzGetCruiseStatus(s.chnId, cruise);
        if (!cruise.running)
            SendPtz(kPtzStop);
    }
    if (s.chnId == -1 && s.playing == 0)
        return;
    if (pStatus->bFisheyeCap && pStatus->bFisheyeView) {
        SendFisheye(2, p, 0);
        return;
    }
    // The context object drops the delayed call if this manager is destroyed first. A double click
    // sets bDoubleClick, so the release that follows it skips both the selection and this call.
    if (!bDoubleClick)
        QTimer::singleShot(200, this, &VideoPtzManager::do3DAction);
}

void VideoPtzManager::OnMouseDoubleClick()
{
    bDoubleClick = true;
    Svc()->AvRefreshDisplay(hWnd, rcDisplay.width(), rcDisplay.height());
}

// Press (100,200) and release (300,100) give center (200,150), size 200x100 and a direction flag
// of 1, because the press lies below the release. A plain click gives a 0x0 box at the click
// point. The zoom is sent only when the service reports status 0 and the panel is open; a query
// error shows a popup instead.
void VideoPtzManager::do3DAction()
{
    int status = 0;
    const int r = Svc()->AvGetAreaZoomStatus(hWnd, status);
    if (r != 0) {
        ShowError(r);
        return;
    }
    if (status == 0 && bPtzPanelOpen) {
        CZoomAreaBean box;
        box.centerX = (ptPress.x() + ptRelease.x()) / 2;
        box.centerY = (ptPress.y() + ptRelease.y()) / 2;
        box.width = std::abs(ptPress.x() - ptRelease.x());
        box.height = std::abs(ptPress.y() - ptRelease.y());
        box.displayWidth = rcDisplay.width();
        box.displayHeight = rcDisplay.height();
        Svc()->AvAreaZoom(hWnd, ptPress.y() > ptRelease.y() ? 1 : 0, box);
    }
}

void VideoPtzManager::OnWheel(QPoint p, int delta)
{
    const CPlayStatusBean& s = pStatus->oPlayStatus;
    if (s.playing == 0)
        return;
    if (pStatus->bFisheyeCap && pStatus->bFisheyeView) {
        SendFisheye(3, p, delta);
    } else if (s.digitalZoom != 0) {
        // xv and yv are the source point under the cursor, which the new area keeps under the
        // cursor. Scrolling down (delta<0) adds 0.07: at factor 1 with cursor (400,300) on
        // 800x600, the factor becomes 1.07, the width 747.66 and the left edge 26.17.
        const double xv = p.x() / fZoomFactor + rcZoomArea.x();
        const double yv = p.y() / fZoomFactor + rcZoomArea.y();
        fZoomFactor += delta < 0 ? 0.07f : -0.07f;
        const QRectF d = DisplayF();
        if (fZoomFactor <= 1.0f) {
            fZoomFactor = 1.0f;
            bSelecting = true;
            rcZoomArea = d;
        } else {
            bSelecting = false;
            rcZoomArea.setWidth(d.width() / fZoomFactor);
            rcZoomArea.setHeight(d.height() / fZoomFactor);
            rcZoomArea.moveLeft(xv - p.x() / fZoomFactor + d.left());
            rcZoomArea.moveTop(yv - p.y() / fZoomFactor + d.top());
        }
        HoldInside();
        // Resets to the full display if the area is still larger than it after being held inside.
        if (rcZoomArea.width() > d.width() || rcZoomArea.height() > d.height())
            rcZoomArea = d;
        Svc()->AvDigitalZoom(hWnd, rcZoomArea, d);
    } else if (bMousePtz) {
        // The timestamp and poll start before the delta check, so even a zero delta pushes the
        // zoom stop further away.
        bPtzZooming = true;
        tLastWheel = QTime::currentTime();
        if (!pTimer->isActive())
            pTimer->start(kWheelStopPollMs);
        if (delta == 0)
            return;
        const int r =
            Svc()->PtzSetCommand(s.chnId, static_cast<tagPtzCmd>(delta > 0 ? kZoomIn : kZoomOut));
        if (r != 0)
            ShowError(r);
    }
}

void VideoPtzManager::OnTimeOut()
{
    // With a 100 ms poll and a 400 ms quiet period, the stop arrives 400 to 500 ms after the last
    // notch. A null timestamp forces an immediate stop.
    if (bPtzZooming && (tLastWheel.isNull() || tLastWheel.msecsTo(QTime::currentTime()) >= 400)) {
        SendPtz(kZoomStop);
        bPtzZooming = false;
    }
    if (!bPtzZooming)
        pTimer->stop();   // runs only while a wheel zoom waits for its stop
}

// Centers the hotspot on the arrow picture. While digital zoom is magnified an open hand signals
// panning; fisheye, no playback, unmagnified digital zoom or active optics show an arrow.
QCursor VideoPtzManager::GetPtzCursor(QPoint p)
{
    const CPlayStatusBean& s = pStatus->oPlayStatus;
    if (bMousePtz) {
        const char* pic = nullptr;
        switch (GetPtzDirection(p)) {
        case 1026: pic = ":/pic/ptz/ptz_up.png"; break;
        case 1028: pic = ":/pic/ptz/ptz_bottom.png"; break;
        case 1284: pic = ":/pic/ptz/ptz_left.png"; break;
        case 1282: pic = ":/pic/ptz/ptz_right.png"; break;
        case 1794: pic = ":/pic/ptz/ptz_leftup.png"; break;
        case 1796: pic = ":/pic/ptz/ptz_leftbottom.png"; break;
        case 2050: pic = ":/pic/ptz/ptz_rightup.png"; break;
        case 2052: pic = ":/pic/ptz/ptz_rightbottom.png"; break;
        default: return QCursor(Qt::OpenHandCursor);
        }
        const QPixmap pix(QString::fromLatin1(pic));
        return QCursor(pix, pix.width() / 2, pix.height() / 2);
    }
    if (s.digitalZoom != 0 && !IsWholeDisplay())
        return QCursor(Qt::OpenHandCursor);
    if ((pStatus->bFisheyeCap && pStatus->bFisheyeView) || s.playing == 0 || s.digitalZoom != 0
        || s.opticsStatus != 0)
        return QCursor(Qt::ArrowCursor);
    return QCursor(Qt::OpenHandCursor);
}

// bPtzPanelOpen gates both the optical selection drag and do3DAction.
void VideoPtzManager::ptzOpenedSlot()
{
    bPtzPanelOpen = true;
}

void VideoPtzManager::ptzClosedSlot()
{
    bPtzPanelOpen = false;
}
