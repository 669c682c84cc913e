// Video family: the tools of a playing pane: digital zoom, the rubber band, optical
// positioning and area zoom, display ratio, fisheye mouse, motion-search area and VCA overlay.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_ptz.h"
#include "svc_video.h"
#include <QMutex>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

using namespace svc;

namespace {

// Turns a window handle into the integer key shared by changePane, requestRepaint and the
// motion-search grid map, so the same handle always finds the same pane state.
quintptr key(void* h)
{
    return reinterpret_cast<quintptr>(h);
}

// The family's entry check: a window handle of a playing pane, else the code to return.
int onPane(void* hWnd, const std::function<bool(CPlayStatusBean&, PaneTools&)>& fn)
{
    // A null handle is rejected before any lookup; when changePane reports failure, the caller
    // gets SVC_ERR_FAILED instead.
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    return changePane(key(hWnd), fn) ? SVC_OK : SVC_ERR_FAILED;
}

// Sets the zoom area to the full display rectangle, which leaves the picture unzoomed.
void wholeDisplay(PaneTools& t)
{
    t.zoomArea = t.display;
}

// NaN would slip past the later "<= 0" tests, because every comparison with NaN is false, so
// non-finite values are caught here first.
bool finite(const QRectF& r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

} // namespace

int CServiceManager::AvSetDigitalStatus(N_HWND hWnd)
{
    SVC_ENTER("AvSetDigitalStatus", hWnd);
    return onPane(hWnd, [](CPlayStatusBean& s, PaneTools& t) {
        // Any nonzero value becomes 0 and 0 becomes 1. Both directions reset the zoom area and
        // cancel a band in progress, so the new mode starts from the whole picture.
        s.digitalZoom = s.digitalZoom ? 0 : 1;
        wholeDisplay(t);
        t.banding = false;
        return true;
    });
}

int CServiceManager::AvGetDigitalStatus(N_HWND hWnd, int& status)
{
    SVC_ENTER("AvGetDigitalStatus", hWnd);
    int value = 0;
    // This only reads; the caller's status is written only on SVC_OK, so it keeps its old value
    // when the call fails.
    const int r = onPane(hWnd, [&value](CPlayStatusBean& s, PaneTools&) {
        value = s.digitalZoom;
        return false;
    });
    if (r == SVC_OK)
        status = value;
    return r;
}

int CServiceManager::AvSetDigitalZoom(N_HWND hWnd, int zoom)
{
    SVC_ENTER("AvSetDigitalZoom", hWnd, zoom);
    // A nonzero zoom leaves the current area untouched.
    return onPane(hWnd, [zoom](CPlayStatusBean&, PaneTools& t) {
        // 0 shows the whole picture again; the area follows AvDigitalZoom.
        if (zoom == 0)
            wholeDisplay(t);
        return false;
    });
}

int CServiceManager::AvDigitalZoom(N_HWND hWnd, QRectF area, QRectF display)
{
    SVC_ENTER("AvDigitalZoom", hWnd, area.x(), area.y(), area.width(), area.height(), display.width(),
              display.height());
    // For example, an area of (10,10,50×50) over a 40×40 display clips to (10,10,30×30), and an
    // area lying wholly outside the display falls back to the whole display.
    if (!finite(area) || !finite(display) || display.width() <= 0 || display.height() <= 0 || area.width() <= 0
        || area.height() <= 0)
        return SVC_ERR_INVALID_PARAM;
    return onPane(hWnd, [&](CPlayStatusBean&, PaneTools& t) {
        t.display = display;
        t.zoomArea = area.intersected(display);
        if (t.zoomArea.isEmpty())
            t.zoomArea = display;
        return false;
    });
}

int CServiceManager::AvStopDigital(N_HWND hWnd)
{
    SVC_ENTER("AvStopDigital", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    // An idle pane has nothing to leave.
    changePane(key(hWnd), [](CPlayStatusBean& s, PaneTools& t) {
        // The callback reports true only when the zoom was actually on, but the area and band are
        // reset either way.
        const bool changed = s.digitalZoom != 0;
        s.digitalZoom = 0;
        wholeDisplay(t);
        t.banding = false;
        return changed;
    });
    return SVC_OK;
}

int CServiceManager::AvRefreshDisplay(N_HWND hWnd, int width, int height)
{
    SVC_ENTER("AvRefreshDisplay", hWnd, width, height);
    // Zero sizes pass the check. The callback changes nothing, so the result only tells whether
    // the handle names a playing pane.
    if (width < 0 || height < 0)
        return SVC_ERR_INVALID_PARAM;
    return onPane(hWnd, [](CPlayStatusBean&, PaneTools&) { return false; });
}

int CServiceManager::AvMouseLBtnDown(N_HWND hWnd, QPointF point)
{
    SVC_ENTER("AvMouseLBtnDown", hWnd, point.x(), point.y());
    // A press starts a zero-size band at the pointer. Moves stretch bandTo only while banding is
    // set, and a release clears the flag but leaves both ends in place.
    return onPane(hWnd, [point](CPlayStatusBean&, PaneTools& t) {
        t.banding = true;
        t.bandFrom = point;
        t.bandTo = point;
        return false;
    });
}

int CServiceManager::AvMouseMove(N_HWND hWnd, QPointF point)
{
    SVC_ENTER("AvMouseMove", hWnd, point.x(), point.y());
    return onPane(hWnd, [point](CPlayStatusBean&, PaneTools& t) {
        if (t.banding)
            t.bandTo = point;
        return false;
    });
}

int CServiceManager::AvMouseLBtnUp(N_HWND hWnd, QPointF point)
{
    SVC_ENTER("AvMouseLBtnUp", hWnd, point.x(), point.y());
    return onPane(hWnd, [](CPlayStatusBean&, PaneTools& t) {
        t.banding = false;
        return false;
    });
}

int CServiceManager::AvAreaZoom(N_HWND hWnd, int direction, const CZoomAreaBean& area)
{
    SVC_ENTER("AvAreaZoom", hWnd, direction, area.centerX, area.centerY, area.width, area.height, area.displayWidth,
              area.displayHeight);
    // Direction must be 0 or 1, and a zero width or height is accepted.
    if (!hWnd || (direction != 0 && direction != 1) || area.displayWidth <= 0 || area.displayHeight <= 0
        || area.width < 0 || area.height < 0)
        return SVC_ERR_INVALID_PARAM;
    // The channel is read inside changePane and looked up outside it. The checks then run in
    // order: no pane gives FAILED, an unknown channel NOT_FOUND, a rights value without bit 0x8
    // NO_PERMISSION, and a channel without PTZ NOT_SUPPORTED.
    CHN_ID chn = -1;
    if (!changePane(key(hWnd), [&chn](CPlayStatusBean& s, PaneTools&) {
            chn = s.chnId;
            return false;
        }))
        return SVC_ERR_FAILED;
    VideoChannel c;
    if (!videoChannel(chn, c))
        return SVC_ERR_NOT_FOUND;
    if (!(c.rights & 0x8))
        return SVC_ERR_NO_PERMISSION;
    if (!c.ptz)
        return SVC_ERR_NOT_SUPPORTED;
    // Once the request is forwarded, the call returns SVC_OK, since the result of ptz::areaZoom is
    // not checked.
    ptz::areaZoom(chn, direction, area.centerX, area.centerY, area.width, area.height, area.displayWidth,
                  area.displayHeight);
    return SVC_OK;
}

int CServiceManager::AvSetRenderScale(N_HWND hWnd, int scale)
{
    SVC_ENTER("AvSetRenderScale", hWnd, scale);
    if (scale != 0 && scale != 1)
        return SVC_ERR_INVALID_PARAM;
    // Reports a change only when the stored ratio differs from the new one.
    return onPane(hWnd, [scale](CPlayStatusBean& s, PaneTools&) {
        const bool changed = s.displayRatio != scale;
        s.displayRatio = scale;
        return changed;
    });
}

int CServiceManager::AvGetOpticsStatus(void* hWnd, int& mode)
{
    SVC_ENTER("AvGetOpticsStatus", hWnd);
    int value = 0;
    const int r = onPane(hWnd, [&value](CPlayStatusBean& s, PaneTools&) {
        value = s.opticsStatus;
        return false;
    });
    if (r == SVC_OK)
        mode = value;
    return r;
}

int CServiceManager::AvSetOpticsStatus(void* hWnd)
{
    SVC_ENTER("AvSetOpticsStatus", hWnd);
    return onPane(hWnd, [](CPlayStatusBean& s, PaneTools& t) {
        s.opticsStatus = s.opticsStatus ? 0 : 1;
        t.banding = false;
        return true;
    });
}

int CServiceManager::AvSet3DPosition(void* hWnd, int on)
{
    SVC_ENTER("AvSet3DPosition", hWnd, on);
    // Any nonzero value of on counts as 1. The band is cancelled only on a real change, so
    // repeating the same value in the middle of a drag keeps the band.
    return onPane(hWnd, [on](CPlayStatusBean& s, PaneTools& t) {
        const int want = on ? 1 : 0;
        const bool changed = s.opticsStatus != want;
        s.opticsStatus = want;
        if (changed)
            t.banding = false;
        return changed;
    });
}

int CServiceManager::AvFishEyeOnMouseEvent(N_HWND hWnd, tagFisheyeMouseMoveMode mode, int reserved, int delta,
                                           QPoint& point)
{
    SVC_ENTER("AvFishEyeOnMouseEvent", hWnd, mode, reserved, delta, point.x(), point.y());
    if (mode < FISHEYE_MOUSE_MOVE || mode > FISHEYE_MOUSE_WHEEL)
        return SVC_ERR_INVALID_PARAM;
    // Each axis is clamped to 0..10000 in a local copy, so (12000,-5) becomes (10000,0) and the
    // caller's point is left unchanged.
    const QPoint pt(std::clamp(point.x(), 0, 10000), std::clamp(point.y(), 0, 10000));
    return onPane(hWnd, [&](CPlayStatusBean&, PaneTools& t) {
        switch (mode) {
        case FISHEYE_MOUSE_DOWN:
            t.fisheyeHeld = true;
            t.fisheyeLast = pt;
            break;
        case FISHEYE_MOUSE_MOVE:
            // Without a held press a move only ends the interaction.
            if (t.fisheyeHeld) {
                // The offset grows by the step since the last point: from (100,100) to (130,90) it
                // gains (30,-10).
                t.fisheyeOffset += pt - t.fisheyeLast;
                t.fisheyeLast = pt;
            }
            break;
        case FISHEYE_MOUSE_UP:
            t.fisheyeHeld = false;
            break;
        case FISHEYE_MOUSE_WHEEL:
            // Each wheel event moves the zoom by exactly one step whatever the size of delta, held
            // within -10..10; a delta of 240 at zoom 10 leaves it at 10.
            t.fisheyeZoom = std::clamp(t.fisheyeZoom + (delta > 0 ? 1 : (delta < 0 ? -1 : 0)), -10, 10);
            break;
        }
        return false;
    });
}

int CServiceManager::AvSetSmartAreaStatus(N_HWND hWnd, int on)
{
    SVC_ENTER("AvSetSmartAreaStatus", hWnd, on);
    return onPane(hWnd, [on](CPlayStatusBean&, PaneTools& t) {
        t.smartArea = on != 0;
        return false;
    });
}

int CServiceManager::AvSetIvaState(N_HWND hWnd, int on)
{
    SVC_ENTER("AvSetIvaState", hWnd, on);
    return onPane(hWnd, [on](CPlayStatusBean&, PaneTools& t) {
        t.iva = on != 0;
        return false;
    });
}

// ---- motion-search grid ----------------------------------------------------------------------

namespace {

// Holds the grid of each window, keyed like the panes. The grid is guarded by its own mutex, apart
// from the pane state.
struct SmartGrids
{
    QMutex mutex;
    std::map<quintptr, SmartGrid> grids;
};

SmartGrids& smartGrids()
{
    // A function-local static, built on first use.
    static SmartGrids g;
    return g;
}

// Indexes of the marked cells, for the journal ("-" for none).
std::string markedCells(const N_BOOL* cells)
{
    // The array must hold kCols*kRows entries; marked cells 3 and 7 give "3,7".
    std::string out;
    for (int i = 0; i < SmartGrid::kCols * SmartGrid::kRows; ++i) {
        if (!cells[i])
            continue;
        if (!out.empty())
            out += ',';
        out += std::to_string(i);
    }
    return out.empty() ? std::string("-") : out;
}

void changeGrid(void* hWnd, const std::function<void(SmartGrid&)>& fn)
{
    {
        SmartGrids& g = smartGrids();
        QMutexLocker lock(&g.mutex);
        // operator[] creates a default grid the first time a handle is seen. The lock is released
        // before the repaint request, so that request runs without holding it.
        fn(g.grids[key(hWnd)]);
    }
    requestRepaint(key(hWnd));
}

} // namespace

namespace svc {

bool smartGridOf(quintptr hwnd, SmartGrid& out)
{
    SmartGrids& g = smartGrids();
    QMutexLocker lock(&g.mutex);
    // When no grid was ever set for the handle, this returns false and leaves out untouched.
    auto it = g.grids.find(hwnd);
    if (it == g.grids.end())
        return false;
    out = it->second;
    return true;
}

bool smartHit(const CRecordBean& rec, const N_BOOL* cells)
{
    // Twelve blocks, four across and three down, picked by channel, start (in steps of ten
    // minutes) and source.
    constexpr int kAcross = 4, kDown = 3;
    // Negative start times count as 0, and each 600 seconds is one step; chnId contributes only
    // its low 32 bits.
    const quint64 step = quint64(std::max<N_TIME_T>(rec.beginTime, 0)) / 600u;
    const quint64 seed = quint64(rec.chnId & 0xffffffff) + step + (rec.source == RECORD_SRC_CENTER ? 0u : 6u);
    // For example, channel 5 starting at 1200 s from the centre gives seed 5+2+0=7, block 7, so
    // bx=3 and by=1. From another source it gives seed 13, block 1, so bx=1 and by=0.
    const int block = int(seed % (kAcross * kDown));
    const int bx = block % kAcross, by = block / kAcross;
    // Integer division splits the grid into four column bands and three row bands with no gaps,
    // even when kCols or kRows is not a multiple of them.
    const int c0 = bx * SmartGrid::kCols / kAcross, c1 = (bx + 1) * SmartGrid::kCols / kAcross;
    const int r0 = by * SmartGrid::kRows / kDown, r1 = (by + 1) * SmartGrid::kRows / kDown;
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c)
            if (cells[r * SmartGrid::kCols + c])
                return true;
    return false;
}

} // namespace svc

int CServiceManager::AvSetSmartPaneStatus(N_HWND hWnd, N_BOOL* cells)
{
    SVC_ENTER("AvSetSmartPaneStatus", hWnd, cells ? markedCells(cells) : std::string("null"));
    if (!hWnd || !cells)
        return SVC_ERR_INVALID_PARAM;
    // Exactly g.cells.size() entries are copied, so the caller's array must hold at least that
    // many.
    changeGrid(hWnd, [cells](SmartGrid& g) { std::copy(cells, cells + g.cells.size(), g.cells.begin()); });
    return SVC_OK;
}

int CServiceManager::AvSetSmartArea(N_HWND hWnd, bool drawing, N_BOOL* cells)
{
    SVC_ENTER("AvSetSmartArea", hWnd, drawing ? 1 : 0);
    if (!hWnd || !cells)
        return SVC_ERR_INVALID_PARAM;
    changeGrid(hWnd, [drawing, cells](SmartGrid& g) {
        g.drawing = drawing;
        std::copy(cells, cells + g.cells.size(), g.cells.begin());
    });
    return SVC_OK;
}

int CServiceManager::AvCirSmartPaneCoord(N_HWND hWnd, QRect rect)
{
    SVC_ENTER("AvCirSmartPaneCoord", hWnd, rect.left(), rect.top(), rect.right(), rect.bottom());
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    // Stores the pane rectangle that AvSetDrawWndSize clips against.
    changeGrid(hWnd, [rect](SmartGrid& g) { g.pane = rect; });
    return SVC_OK;
}

int CServiceManager::AvSetDrawWndSize(N_HWND hWnd, QRect rect, QRect& out)
{
    SVC_ENTER("AvSetDrawWndSize", hWnd, rect.left(), rect.top(), rect.right(), rect.bottom());
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    SmartGrid g;
    // The requested rectangle itself serves as the pane when the window has no grid or its pane is
    // invalid.
    const QRect pane = smartGridOf(key(hWnd), g) && g.pane.isValid() ? g.pane : rect;
    // Corners may come in either order. For example, (150,20)-(50,80) normalizes to
    // (50,20)-(150,80), and against a pane spanning 0..99 it clips to (50,20)-(99,80).
    out = rect.normalized().intersected(pane);
    return SVC_OK;
}
