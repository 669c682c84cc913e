// Pane overlays and stream statistics of the video family.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_file_decoder.h"
#include "svc_org_store.h"
#include "svc_video.h"
#include <QDateTime>
#include <QMutex>
#include <QRect>
#include <map>

namespace {

// Layout and statistics state of one pane, keyed by the value of its window handle. A setter or
// AvVideoGetStatistics creates the entry with these defaults, and no function in this file removes
// it.
struct PaneRoom
{
    QRect area;
    float bottom = 0;
    float stripH = 0;
    float stripW = 0;
    bool ptzOsd = false;
    // 0 means never reset, and synthStats then takes the loss from the seconds into the current
    // hour.
    qint64 lossResetMs = 0;     // when the lost-packet counter was last reset
};

// Every read and write of panes happens with mutex held.
struct PaneState
{
    QMutex mutex;
    std::map<quintptr, PaneRoom> panes;
};

PaneState& state()
{
    static PaneState s;
    return s;
}

quintptr key(void* h)
{
    return reinterpret_cast<quintptr>(h);
}

// Synthetic stream figures: 25 fps, 1080p main stream, a bit rate that wanders around 2 Mbps,
// and a packet loss that grows slowly after each reset. A pane that plays a video file gives
// that file's own figures, and loses nothing.
void synthStats(quintptr h, qint64 lossResetMs, CStreamStatBean& s)
{
    svc::VideoFileInfo file;
    if (svc::paneFileInfo(h, file)) {
        s.frameRate = file.frameRate;
        s.width = file.width;
        s.height = file.height;
        s.bitRate = file.bitRate;
        s.packetLoss = 0;
        return;
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 sec = now / 1000;
    s.frameRate = 25;
    s.width = 1920;
    s.height = 1080;
    // The rate stays between 1,800,000 and 2,190,000 and changes every second. For example, with
    // (sec + h % 97) % 40 == 5 it is 1,850,000. Adding h % 97 keeps panes from moving in step.
    s.bitRate = 1800000 + int(((sec + qint64(h % 97)) % 40) * 10000);
    const qint64 since = lossResetMs > 0 ? (now - lossResetMs) / 1000 : sec % 3600;
    // The loss rises by one every 30 seconds and wraps at 100. For example, 95 seconds after a
    // reset gives 3.
    s.packetLoss = int((since / 30) % 100);
}

} // namespace

int CServiceManager::AvSetPlayAreaRect(N_HWND hWnd, const QRect& rect)
{
    SVC_ENTER("AvSetPlayAreaRect", hWnd, rect.width(), rect.height());
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    QMutexLocker lock(&state().mutex);
    // operator[] creates a default entry for a handle seen for the first time.
    state().panes[key(hWnd)].area = rect;
    return SVC_OK;
}

int CServiceManager::AvSetCtrlPanel(N_HWND hWnd, float bottomH, float stripH, float stripW)
{
    SVC_ENTER("AvSetCtrlPanel", hWnd, bottomH, stripH, stripW);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    QMutexLocker lock(&state().mutex);
    PaneRoom& r = state().panes[key(hWnd)];
    r.bottom = bottomH;
    r.stripH = stripH;
    r.stripW = stripW;
    return SVC_OK;
}

int CServiceManager::AvSetPtzOsd(N_HWND hWnd, int on)
{
    SVC_ENTER("AvSetPtzOsd", hWnd, on);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    {
        QMutexLocker lock(&state().mutex);
        state().panes[key(hWnd)].ptzOsd = on != 0;
    }
    svc::requestRepaint(key(hWnd));
    return SVC_OK;
}

namespace svc {
// Gives false for a handle that has no entry.
bool panePtzOsd(quintptr hwnd)
{
    QMutexLocker lock(&state().mutex);
    auto it = state().panes.find(hwnd);
    return it != state().panes.end() && it->second.ptzOsd;
}

// Gives false and leaves the outputs untouched when the pane has no entry.
bool paneRoom(quintptr hwnd, float& bottom, float& stripH, float& stripW)
{
    QMutexLocker lock(&state().mutex);
    auto it = state().panes.find(hwnd);
    if (it == state().panes.end())
        return false;
    bottom = it->second.bottom;
    stripH = it->second.stripH;
    stripW = it->second.stripW;
    return true;
}
} // namespace svc

int CServiceManager::AvVideoGetStatistics(void* hWnd, CStreamStatBean& stat)
{
    SVC_ENTER("AvVideoGetStatistics", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    QMutexLocker lock(&state().mutex);
    // For a pane never reset, operator[] yields lossResetMs 0.
    synthStats(key(hWnd), state().panes[key(hWnd)].lossResetMs, stat);
    return SVC_OK;
}

int CServiceManager::AvVideoGetEncodeType(void* hWnd, tagVideoEnc& enc)
{
    SVC_ENTER("AvVideoGetEncodeType", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    svc::VideoFileInfo file;
    // Uses the played file's encoding when the pane plays a file with a non-negative encode, and
    // H.264 otherwise.
    enc = svc::paneFileInfo(key(hWnd), file) && file.encode >= 0 ? tagVideoEnc(file.encode) : VIDEO_ENC_H264;
    return SVC_OK;
}

int CServiceManager::AvVideoGetPictureSize(void* hWnd, int& width, int& height)
{
    SVC_ENTER("AvVideoGetPictureSize", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    CStreamStatBean s;
    // Only the size is read. synthStats does not touch panes, so no lock is taken.
    synthStats(key(hWnd), 0, s);
    width = s.width;
    height = s.height;
    return SVC_OK;
}

int CServiceManager::AvVideoResetLostPacketRate(void* hWnd)
{
    SVC_ENTER("AvVideoResetLostPacketRate", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    QMutexLocker lock(&state().mutex);
    // Later statistics count the loss from zero starting at this moment.
    state().panes[key(hWnd)].lossResetMs = QDateTime::currentMSecsSinceEpoch();
    return SVC_OK;
}

