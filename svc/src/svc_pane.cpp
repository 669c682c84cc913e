// Pane overlays, stream statistics and the speaker/microphone state of the video family.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_org_store.h"
#include "svc_video.h"
#include "svc_voice.h"
#include <QDateTime>
#include <QMutex>
#include <QRect>
#include <map>

namespace {

struct PaneRoom
{
    QRect area;
    float bottom = 0;
    float stripH = 0;
    float stripW = 0;
    qint64 lossResetMs = 0;     // when the lost-packet counter was last reset
};

struct PaneState
{
    QMutex mutex;
    std::map<quintptr, PaneRoom> panes;
    CVoiceStateInfo voice;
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

int clampVolume(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// Synthetic stream figures: 25 fps, 1080p main stream, a bit rate that wanders around 2 Mbps,
// and a packet loss that grows slowly after each reset.
void synthStats(quintptr h, qint64 lossResetMs, CStreamStatBean& s)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 sec = now / 1000;
    s.frameRate = 25;
    s.width = 1920;
    s.height = 1080;
    s.bitRate = 1800000 + int(((sec + qint64(h % 97)) % 40) * 10000);
    const qint64 since = lossResetMs > 0 ? (now - lossResetMs) / 1000 : sec % 3600;
    s.packetLoss = int((since / 30) % 100);
}

} // namespace

int CServiceManager::AvSetPlayAreaRect(N_HWND hWnd, const QRect& rect)
{
    SVC_ENTER("AvSetPlayAreaRect", hWnd, rect.width(), rect.height());
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    QMutexLocker lock(&state().mutex);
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

namespace svc {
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
    synthStats(key(hWnd), state().panes[key(hWnd)].lossResetMs, stat);
    return SVC_OK;
}

int CServiceManager::AvVideoGetEncodeType(void* hWnd, tagVideoEnc& enc)
{
    SVC_ENTER("AvVideoGetEncodeType", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    enc = VIDEO_ENC_H264;
    return SVC_OK;
}

int CServiceManager::AvVideoGetPictureSize(void* hWnd, int& width, int& height)
{
    SVC_ENTER("AvVideoGetPictureSize", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    CStreamStatBean s;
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
    state().panes[key(hWnd)].lossResetMs = QDateTime::currentMSecsSinceEpoch();
    return SVC_OK;
}

int CServiceManager::AvGetVoiceStatus(CVoiceStateInfo& info)
{
    SVC_ENTER("AvGetVoiceStatus");
    {
        QMutexLocker lock(&state().mutex);
        info = state().voice;
    }
    // A two-way audio with a camera runs on the camera's bound audio channel.
    const CHN_ID talking = svc::runningIntercom();
    info.talkChannel = talking;
    info.talkOpen = talking != -1 ? 1 : 0;
    CChannelBean c;
    if (talking != -1 && svc::org::readChannel(*svc::org::snapshot(), talking, c) && c.video.audioChannelId != 0)
        info.talkChannel = c.video.audioChannelId;
    bool on = false;
    std::list<CHN_ID> channels;
    svc::voice::broadcast(on, channels);
    info.broadcastOn = on ? 1 : 0;
    info.broadcastChannels.clear();
    for (CHN_ID chn : channels)
        info.broadcastChannels.emplace_back(chn, 0);
    return SVC_OK;
}

int CServiceManager::AvSpeakerOpen()
{
    SVC_ENTER("AvSpeakerOpen");
    QMutexLocker lock(&state().mutex);
    state().voice.talkSpeakerOn = 1;
    return SVC_OK;
}

int CServiceManager::AvSpeakerClose()
{
    SVC_ENTER("AvSpeakerClose");
    QMutexLocker lock(&state().mutex);
    state().voice.talkSpeakerOn = 0;
    return SVC_OK;
}

int CServiceManager::AvMicOpen()
{
    SVC_ENTER("AvMicOpen");
    QMutexLocker lock(&state().mutex);
    state().voice.talkMicOn = 1;
    return SVC_OK;
}

int CServiceManager::AvMicClose()
{
    SVC_ENTER("AvMicClose");
    QMutexLocker lock(&state().mutex);
    state().voice.talkMicOn = 0;
    return SVC_OK;
}

int CServiceManager::AvSetSpeakerVolume(int volume)
{
    SVC_ENTER("AvSetSpeakerVolume", volume);
    if (volume < 0 || volume > 255)
        return SVC_ERR_RANGE;
    QMutexLocker lock(&state().mutex);
    state().voice.speakerVolume = clampVolume(volume);
    return SVC_OK;
}

int CServiceManager::AvSetMicVolume(int volume)
{
    SVC_ENTER("AvSetMicVolume", volume);
    if (volume < 0 || volume > 255)
        return SVC_ERR_RANGE;
    QMutexLocker lock(&state().mutex);
    state().voice.micVolume = clampVolume(volume);
    return SVC_OK;
}
