// PTZ family: steering of PTZ cameras (a position per channel that moves while a direction
// or zoom command runs), the cameras' own patrol flag, and picture settings per channel.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_ptz.h"
#include <QElapsedTimer>
#include <QMutex>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace svc {
namespace ptz {
namespace {

constexpr double kPanSpeed = 30;     // degrees per second
constexpr double kTiltSpeed = 20;
constexpr double kZoomRate = 1.0;    // doublings per second

struct Camera
{
    double pan = 0;
    double tilt = -30;
    double zoom = 1;
    int dPan = 0;       // -1, 0, 1
    int dTilt = 0;
    int dZoom = 0;
    int dFocus = 0;
    qint64 anchorMs = 0;
    std::set<int> switches;   // switch codes that are on (the "on" code of each pair)
};

struct State
{
    QMutex mutex;
    std::map<CHN_ID, Camera> cameras;
    std::map<CHN_ID, CImageEnhanceInfo> enhance;
    std::set<CHN_ID> patrolRunning;
    QElapsedTimer clock;
};

State& state()
{
    static State s;
    return s;
}

qint64 now(State& s)
{
    if (!s.clock.isValid())
        s.clock.start();
    return s.clock.elapsed();
}

// Moves a camera to where its running commands have brought it by now.
void settle(State& s, Camera& c)
{
    const qint64 t = now(s);
    const double dt = (t - c.anchorMs) / 1000.0;
    c.anchorMs = t;
    if (dt <= 0)
        return;
    c.pan = std::fmod(c.pan + c.dPan * kPanSpeed * dt + 3600.0, 360.0);
    c.tilt = std::clamp(c.tilt + c.dTilt * kTiltSpeed * dt, -90.0, 0.0);
    c.zoom = std::clamp(c.zoom * std::pow(2.0, c.dZoom * kZoomRate * dt), 1.0, 30.0);
}

Camera& camera(State& s, CHN_ID chn)
{
    auto it = s.cameras.find(chn);
    if (it == s.cameras.end()) {
        it = s.cameras.emplace(chn, Camera()).first;
        it->second.anchorMs = now(s);
    }
    return it->second;
}

bool direction(int cmd, int& dPan, int& dTilt)
{
    switch (cmd) {
    case PTZ_CMD_UP: dPan = 0; dTilt = 1; return true;
    case PTZ_CMD_DOWN: dPan = 0; dTilt = -1; return true;
    case PTZ_CMD_LEFT: dPan = -1; dTilt = 0; return true;
    case PTZ_CMD_RIGHT: dPan = 1; dTilt = 0; return true;
    case PTZ_CMD_UP_LEFT: dPan = -1; dTilt = 1; return true;
    case PTZ_CMD_UP_RIGHT: dPan = 1; dTilt = 1; return true;
    case PTZ_CMD_DOWN_LEFT: dPan = -1; dTilt = -1; return true;
    case PTZ_CMD_DOWN_RIGHT: dPan = 1; dTilt = -1; return true;
    default: return false;
    }
}

bool isSwitch(int cmd)
{
    switch (cmd) {
    case PTZ_CMD_WIPER_ON: case PTZ_CMD_WIPER_OFF: case PTZ_CMD_LIGHT_ON: case PTZ_CMD_LIGHT_OFF:
    case PTZ_CMD_HEATER_ON: case PTZ_CMD_HEATER_OFF: case PTZ_CMD_IR_ON: case PTZ_CMD_IR_OFF:
    case PTZ_CMD_SNOW_ON: case PTZ_CMD_SNOW_OFF:
        return true;
    default:
        return false;
    }
}

// The family's entry check: a known PTZ video channel the user may steer.
int checkChannel(CHN_ID chn)
{
    VideoChannel c;
    if (!videoChannel(chn, c))
        return SVC_ERR_NOT_FOUND;
    if (!(c.rights & 0x8))
        return SVC_ERR_NO_PERMISSION;
    if (!c.ptz)
        return SVC_ERR_NOT_SUPPORTED;
    if (!c.online())
        return c.status;
    return SVC_OK;
}

} // namespace

PtzView position(CHN_ID chn)
{
    PtzView v;
    State& s = state();
    QMutexLocker lock(&s.mutex);
    auto it = s.cameras.find(chn);
    if (it == s.cameras.end())
        return v;
    Camera& c = it->second;
    settle(s, c);
    v.ptz = true;
    v.pan = c.pan;
    v.tilt = c.tilt;
    v.zoom = c.zoom;
    v.moving = c.dPan || c.dTilt || c.dZoom;
    return v;
}

CImageEnhanceInfo enhance(CHN_ID chn)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    auto it = s.enhance.find(chn);
    return it == s.enhance.end() ? CImageEnhanceInfo() : it->second;
}

void areaZoom(CHN_ID chn, int direction, double cx, double cy, double bw, double bh, double w, double h)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    Camera& c = camera(s, chn);
    settle(s, c);
    // The box's centre becomes the picture's centre; a 60-degree view at 1x.
    const double fov = 60.0 / c.zoom;
    c.pan = std::fmod(c.pan + (cx / w - 0.5) * fov + 360.0, 360.0);
    c.tilt = std::clamp(c.tilt - (cy / h - 0.5) * fov * h / w, -90.0, 0.0);
    const double ratio = (bw > 0 && bh > 0) ? std::min(w / bw, h / bh) : 1.0;
    c.zoom = std::clamp(direction == 0 ? c.zoom * ratio : c.zoom / ratio, 1.0, 30.0);
}

void setPatrolRunning(CHN_ID chn, bool running)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    if (running)
        s.patrolRunning.insert(chn);
    else
        s.patrolRunning.erase(chn);
}

void reset()
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    s.cameras.clear();
    s.enhance.clear();
    s.patrolRunning.clear();
}

} // namespace ptz
} // namespace svc

using namespace svc;

int CServiceManager::PtzSetCommand(CHN_ID channel, tagPtzCmd cmd)
{
    SVC_ENTER("PtzSetCommand", channel, cmd);
    const int code = static_cast<int>(cmd);
    int dPan = 0, dTilt = 0;
    const bool move = ptz::direction(code, dPan, dTilt);
    const bool known = move || ptz::isSwitch(code) || code == PTZ_CMD_STOP || code == PTZ_CMD_ZOOM_STOP
        || code == PTZ_CMD_ZOOM_IN || code == PTZ_CMD_ZOOM_OUT || code == PTZ_CMD_FOCUS_STOP
        || code == PTZ_CMD_FOCUS_NEAR || code == PTZ_CMD_FOCUS_FAR;
    if (!known)
        return SVC_ERR_INVALID_PARAM;
    if (const int r = ptz::checkChannel(channel))
        return r;
    ptz::State& s = ptz::state();
    QMutexLocker lock(&s.mutex);
    ptz::Camera& c = ptz::camera(s, channel);
    ptz::settle(s, c);
    if (move) {
        c.dPan = dPan;
        c.dTilt = dTilt;
    } else if (code == PTZ_CMD_STOP) {
        c.dPan = 0;
        c.dTilt = 0;
    } else if (code == PTZ_CMD_ZOOM_IN || code == PTZ_CMD_ZOOM_OUT) {
        c.dZoom = code == PTZ_CMD_ZOOM_IN ? 1 : -1;
    } else if (code == PTZ_CMD_ZOOM_STOP) {
        c.dZoom = 0;
    } else if (code == PTZ_CMD_FOCUS_NEAR || code == PTZ_CMD_FOCUS_FAR) {
        c.dFocus = code == PTZ_CMD_FOCUS_FAR ? 1 : -1;
    } else if (code == PTZ_CMD_FOCUS_STOP) {
        c.dFocus = 0;
    } else {
        // Switch pairs: the odd code switches on, the next one off.
        const int on = (code & 1) ? code : code - 1;
        if (code == on)
            c.switches.insert(on);
        else
            c.switches.erase(on);
    }
    return SVC_OK;
}

int CServiceManager::PtzGetCruiseStatus(CHN_ID channel, CIpcCruiseStatus& status)
{
    SVC_ENTER("PtzGetCruiseStatus", channel);
    VideoChannel c;
    if (!videoChannel(channel, c))
        return SVC_ERR_NOT_FOUND;
    ptz::State& s = ptz::state();
    QMutexLocker lock(&s.mutex);
    status = CIpcCruiseStatus();
    status.running = s.patrolRunning.count(channel) ? 1 : 0;
    return SVC_OK;
}

int CServiceManager::GetImageEnhanceInfo(CHN_ID channel, CImageEnhanceInfo& info)
{
    SVC_ENTER("GetImageEnhanceInfo", channel);
    VideoChannel c;
    if (!videoChannel(channel, c))
        return SVC_ERR_NOT_FOUND;
    info = ptz::enhance(channel);
    return SVC_OK;
}

int CServiceManager::SetImageEnhanceInfo(CHN_ID channel, CImageEnhanceInfo& info)
{
    SVC_ENTER("SetImageEnhanceInfo", channel, info.brightness, info.contrast, info.saturation, info.sharpness);
    VideoChannel c;
    if (!videoChannel(channel, c))
        return SVC_ERR_NOT_FOUND;
    if (!(c.rights & 0x8000))
        return SVC_ERR_NO_PERMISSION;
    for (int v : {info.brightness, info.contrast, info.saturation, info.sharpness})
        if (v < 0 || v > 255)
            return SVC_ERR_RANGE;
    {
        ptz::State& s = ptz::state();
        QMutexLocker lock(&s.mutex);
        s.enhance[channel] = info;
    }
    return SVC_OK;
}
