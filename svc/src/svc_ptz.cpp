// PTZ family: steering of PTZ cameras (a position per channel that moves while a direction
// or zoom command runs), the cameras' own patrol flag, and picture settings per channel.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_ptz.h"
#include "svc_session.h"
#include <QElapsedTimer>
#include <QMutex>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace svc {
namespace ptz {
namespace {

// Two seconds of a right move add 60 degrees of pan; one second of zoom-in doubles zoom.
constexpr double kPanSpeed = 30;     // degrees per second
constexpr double kTiltSpeed = 20;
constexpr double kZoomRate = 1.0;    // doublings per second

// Travel between stops takes this long whatever the distance.
constexpr qint64 kTravelMs = 1500;  // from one preset of a route to the next

// A route or the recorded track running on a camera.
struct Run
{
    bool active = false;
    // True when trk is replayed; false when stops are followed.
    bool track = false;
    // The route number, or 0 for the recorded track.
    int number = 0;
    // On State::clock, like every millisecond time here. Positions during a run are recomputed
    // from this moment rather than accumulated.
    qint64 startMs = 0;
    double fromPan = 0;     // where the camera was when the route started
    double fromTilt = 0;
    double fromZoom = 1;
    std::vector<Stop> stops;
    Track trk;
};

// trk starts with the position at startMs, and its commands are timed from startMs. durationMs is
// filled only by finishRecording.
struct Recording
{
    bool active = false;
    qint64 startMs = 0;
    Track trk;
};

// Position is correct as of anchorMs; settle brings it up to now before any read or change.
struct Camera
{
    double pan = 0;
    // advance keeps tilt within -90..0 and zoom within 1..30.
    double tilt = -30;
    double zoom = 1;
    int dPan = 0;       // -1, 0, 1
    int dTilt = 0;
    int dZoom = 0;
    int dFocus = 0;
    // Movement between anchorMs and now has not yet been applied to pan, tilt and zoom.
    qint64 anchorMs = 0;
    std::set<int> switches;   // switch codes that are on (the "on" code of each pair)
    Run run;
    Recording rec;
};

// One process-wide instance comes from state(); its mutex guards the maps, and callers hold it
// around now() and settle.
struct State
{
    QMutex mutex;
    std::map<CHN_ID, Camera> cameras;
    std::map<CHN_ID, CImageEnhanceInfo> enhance;
    std::set<CHN_ID> patrolRunning;
    std::map<quintptr, int> gpuDraw;   // GPU drawing flag per pane window
    // Started on first use by now(), so the first time read is near 0.
    QElapsedTimer clock;
};

// A function-local static, built on first call.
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

// Moves a position on by dt seconds of the given movement.
void advance(double& pan, double& tilt, double& zoom, int dPan, int dTilt, int dZoom, double dt)
{
    // Adding 3600 before fmod keeps pan in 0..360 for backward moves: pan 10 moved left for 1 s
    // gives fmod(10-30+3600, 360) = 340. Zoom grows by powers of two: 4 zoomed in for 1.5 s
    // becomes about 11.3.
    if (dt <= 0)
        return;
    pan = std::fmod(pan + dPan * kPanSpeed * dt + 3600.0, 360.0);
    tilt = std::clamp(tilt + dTilt * kTiltSpeed * dt, -90.0, 0.0);
    zoom = std::clamp(zoom * std::pow(2.0, dZoom * kZoomRate * dt), 1.0, 30.0);
}

// Declared here so applyMove can use it; it is defined further down.
bool direction(int cmd, int& dPan, int& dTilt);

// Applies one steering code to a movement.
void applyMove(int code, int& dPan, int& dTilt, int& dZoom)
{
    int p = 0, t = 0;
    if (direction(code, p, t)) {
        dPan = p;
        dTilt = t;
    } else if (code == PTZ_CMD_STOP) {
        dPan = 0;
        dTilt = 0;
    } else if (code == PTZ_CMD_ZOOM_IN || code == PTZ_CMD_ZOOM_OUT) {
        dZoom = code == PTZ_CMD_ZOOM_IN ? 1 : -1;
    } else if (code == PTZ_CMD_ZOOM_STOP) {
        dZoom = 0;
    }
}

// Position of a route elapsedMs after its start: travel to each point, then its dwell.
void routePosition(const Run& r, qint64 elapsedMs, double& pan, double& tilt, double& zoom, bool& moving)
{
    const size_t n = r.stops.size();
    qint64 cycle = 0;
    for (const Stop& st : r.stops)
        cycle += kTravelMs + std::max(0, st.dwellMs);
    moving = false;
    // With no stops the position is left as it was and reported as still.
    if (n == 0 || cycle <= 0)
        return;
    const bool first = elapsedMs < cycle;
    qint64 rest = elapsedMs % cycle;
    for (size_t i = 0; i < n; ++i) {
        const Stop& to = r.stops[i];
        if (rest < kTravelMs) {
            double fp = r.fromPan, ft = r.fromTilt, fz = r.fromZoom;
            if (!(first && i == 0)) {
                const Stop& from = r.stops[(i + n - 1) % n];
                fp = from.pan;
                ft = from.tilt;
                fz = from.zoom;
            }
            const double k = double(rest) / kTravelMs;
            // Turns toward the nearer side: going from 350 to 10 gives dp = fmod(200, 360) - 180 =
            // 20, which passes through 0 rather than turning back 340 degrees.
            double dp = std::fmod(to.pan - fp + 540.0, 360.0) - 180.0;   // the short way round
            pan = std::fmod(fp + dp * k + 360.0, 360.0);
            tilt = ft + (to.tilt - ft) * k;
            zoom = fz + (to.zoom - fz) * k;
            moving = true;
            return;
        }
        rest -= kTravelMs;
        if (rest < to.dwellMs) {
            pan = to.pan;
            tilt = to.tilt;
            zoom = to.zoom;
            return;
        }
        rest -= to.dwellMs;
    }
}

// Position of a recorded track elapsedMs after its replay began (it starts over at its end).
void trackPosition(const Track& trk, qint64 elapsedMs, double& pan, double& tilt, double& zoom, bool& moving)
{
    // A zero duration holds the start position. Commands must be in ascending atMs order, since
    // the loop stops at the first one later than at.
    const qint64 at = trk.durationMs > 0 ? elapsedMs % trk.durationMs : 0;
    pan = trk.pan;
    tilt = trk.tilt;
    zoom = trk.zoom;
    int dPan = 0, dTilt = 0, dZoom = 0;
    qint64 last = 0;
    for (const TrackCmd& c : trk.cmds) {
        if (c.atMs > at)
            break;
        // The movement in force since the previous command is applied up to this command's time
        // before the command changes it.
        advance(pan, tilt, zoom, dPan, dTilt, dZoom, (c.atMs - last) / 1000.0);
        applyMove(c.code, dPan, dTilt, dZoom);
        last = c.atMs;
    }
    // Carries the last movement on from the final command up to the replay moment.
    advance(pan, tilt, zoom, dPan, dTilt, dZoom, (at - last) / 1000.0);
    moving = dPan || dTilt || dZoom;
}

// Moves a camera to where its running commands or patrol have brought it by now.
void settle(State& s, Camera& c)
{
    const qint64 t = now(s);
    // While a run is active, the camera's own dPan, dTilt and dZoom are ignored and the position
    // comes only from the run. anchorMs is still moved to now, so that stopping the run does not
    // integrate the run's time again.
    if (c.run.active) {
        bool moving = false;
        if (c.run.track)
            trackPosition(c.run.trk, t - c.run.startMs, c.pan, c.tilt, c.zoom, moving);
        else
            routePosition(c.run, t - c.run.startMs, c.pan, c.tilt, c.zoom, moving);
        c.anchorMs = t;
        return;
    }
    const double dt = (t - c.anchorMs) / 1000.0;
    c.anchorMs = t;
    advance(c.pan, c.tilt, c.zoom, c.dPan, c.dTilt, c.dZoom, dt);
}

// Whether a running patrol is between two places now.
bool runMoving(State& s, const Camera& c)
{
    if (!c.run.active)
        return false;
    // Uses scratch values so the camera's stored position is not touched.
    double p = 0, t = 0, z = 1;
    bool moving = false;
    const qint64 e = now(s) - c.run.startMs;
    if (c.run.track)
        trackPosition(c.run.trk, e, p, t, z, moving);
    else
        routePosition(c.run, e, p, t, z, moving);
    return moving;
}

Camera& camera(State& s, CHN_ID chn)
{
    auto it = s.cameras.find(chn);
    if (it == s.cameras.end()) {
        // A new camera is anchored at now, so its first settle moves it by nothing.
        it = s.cameras.emplace(chn, Camera()).first;
        it->second.anchorMs = now(s);
    }
    return it->second;
}

bool direction(int cmd, int& dPan, int& dTilt)
{
    switch (cmd) {
    // Positive tilt is up and positive pan is right.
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

} // namespace

// The family's entry check of moves and changes: a logged-in user, a known PTZ video channel
// the user may steer (right 0x8), online.
int checkChannel(CHN_ID chn)
{
    if (const int r = requireLogin())
        return r;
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

// Nobody logged in gives SVC_OK with nothing set, before the channel is even looked up. No rights
// bit is checked for reads.
int checkRead(CHN_ID chn, bool& nothing)
{
    nothing = !sessionLoggedIn();
    if (nothing)
        return SVC_OK;
    VideoChannel c;
    if (!videoChannel(chn, c))
        return SVC_ERR_NOT_FOUND;
    nothing = !c.ptz;
    return SVC_OK;
}

PtzView position(CHN_ID chn)
{
    PtzView v;
    State& s = state();
    QMutexLocker lock(&s.mutex);
    auto it = s.cameras.find(chn);
    // A channel never steered answers the default view and gets no camera entry.
    if (it == s.cameras.end())
        return v;
    Camera& c = it->second;
    settle(s, c);
    v.ptz = true;
    v.pan = c.pan;
    v.tilt = c.tilt;
    v.zoom = c.zoom;
    v.moving = c.run.active ? runMoving(s, c) : (c.dPan || c.dTilt || c.dZoom);
    return v;
}

// settle runs first so the elapsed movement is applied. If a run is active, the next settle
// replaces this position with the run's, which is why a running patrol carries on.
void moveTo(CHN_ID chn, double pan, double tilt, double zoom)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    Camera& c = camera(s, chn);
    settle(s, c);
    c.pan = pan;
    c.tilt = tilt;
    c.zoom = zoom;
    c.dPan = c.dTilt = c.dZoom = 0;
}

void startRoute(CHN_ID chn, int number, const std::vector<Stop>& stops)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    Camera& c = camera(s, chn);
    settle(s, c);
    // Any earlier route or track replay is dropped. A recording in progress is kept.
    c.run = Run();
    c.run.active = true;
    c.run.number = number;
    c.run.startMs = now(s);
    // The first leg glides from the current position rather than from the last stop.
    c.run.fromPan = c.pan;
    c.run.fromTilt = c.tilt;
    c.run.fromZoom = c.zoom;
    c.run.stops = stops;
    c.dPan = c.dTilt = c.dZoom = 0;
}

void startTrack(CHN_ID chn, const Track& track)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    Camera& c = camera(s, chn);
    settle(s, c);
    c.run = Run();
    c.run.active = true;
    c.run.track = true;
    c.run.number = 0;
    c.run.startMs = now(s);
    // Replay starts from the track's saved start position, so trackPosition moves the camera there
    // at once instead of gliding from where it stood.
    c.run.trk = track;
    c.dPan = c.dTilt = c.dZoom = 0;
}

bool stopRun(CHN_ID chn)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    auto it = s.cameras.find(chn);
    if (it == s.cameras.end() || !it->second.run.active)
        return false;
    Camera& c = it->second;
    // Settling before clearing the run leaves the camera where the patrol had brought it.
    settle(s, c);
    c.run = Run();
    c.dPan = c.dTilt = c.dZoom = 0;
    c.anchorMs = now(s);
    return true;
}

// Reads flags only, without settling, so no camera is created for an unknown channel.
RunState runState(CHN_ID chn)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    RunState r;
    auto it = s.cameras.find(chn);
    if (it == s.cameras.end())
        return r;
    r.running = it->second.run.active;
    r.number = it->second.run.number;
    r.recording = it->second.rec.active;
    return r;
}

void startRecording(CHN_ID chn)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    Camera& c = camera(s, chn);
    // Settling first makes the track's start position the current one.
    settle(s, c);
    c.rec = Recording();
    c.rec.active = true;
    c.rec.startMs = now(s);
    c.rec.trk.pan = c.pan;
    c.rec.trk.tilt = c.tilt;
    c.rec.trk.zoom = c.zoom;
    // A movement under way when recording begins is part of the track.
    if (c.dPan || c.dTilt)
        c.rec.trk.cmds.push_back({0, c.dPan < 0 ? (c.dTilt > 0 ? PTZ_CMD_UP_LEFT : c.dTilt < 0 ? PTZ_CMD_DOWN_LEFT : PTZ_CMD_LEFT)
                                             : c.dPan > 0 ? (c.dTilt > 0 ? PTZ_CMD_UP_RIGHT : c.dTilt < 0 ? PTZ_CMD_DOWN_RIGHT : PTZ_CMD_RIGHT)
                                                          : (c.dTilt > 0 ? PTZ_CMD_UP : PTZ_CMD_DOWN)});
    if (c.dZoom)
        c.rec.trk.cmds.push_back({0, c.dZoom > 0 ? PTZ_CMD_ZOOM_IN : PTZ_CMD_ZOOM_OUT});
}

bool finishRecording(CHN_ID chn, Track& out)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    auto it = s.cameras.find(chn);
    if (it == s.cameras.end() || !it->second.rec.active)
        return false;
    Camera& c = it->second;
    out = c.rec.trk;
    // The length is the time until this call, not until the last command.
    out.durationMs = now(s) - c.rec.startMs;
    c.rec = Recording();
    return true;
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
    // A 480x270 box on 1920x1080 gives ratio 4. Direction 0 multiplies zoom (2 becomes 8); any
    // other divides it (2 becomes 0.5, clamped to 1). An empty box leaves zoom unchanged.
    const double ratio = (bw > 0 && bh > 0) ? std::min(w / bw, h / bh) : 1.0;
    c.zoom = std::clamp(direction == 0 ? c.zoom * ratio : c.zoom / ratio, 1.0, 30.0);
}

// A flag apart from runs, read only by PtzGetCruiseStatus.
void setPatrolRunning(CHN_ID chn, bool running)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    if (running)
        s.patrolRunning.insert(chn);
    else
        s.patrolRunning.erase(chn);
}

// The clock keeps running, so later times stay on the same scale.
void reset()
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    s.cameras.clear();
    s.enhance.clear();
    s.patrolRunning.clear();
    s.gpuDraw.clear();
}

} // namespace ptz
} // namespace svc

using namespace svc;

// Unknown codes are refused before the channel is checked, so they get SVC_ERR_INVALID_PARAM even
// on a missing channel. settle runs before the direction changes so the time already elapsed uses
// the old movement. While recording, every accepted code is stored with its offset from the
// recording's start, switch and focus codes included.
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
    if (c.rec.active)
        c.rec.trk.cmds.push_back({ptz::now(s) - c.rec.startMs, code});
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

// No login check. running is 1 for the test flag or for an active run; number comes only from a
// run and is 0 for the recorded track.
int CServiceManager::PtzGetCruiseStatus(CHN_ID channel, CIpcCruiseStatus& status)
{
    SVC_ENTER("PtzGetCruiseStatus", channel);
    VideoChannel c;
    if (!videoChannel(channel, c))
        return SVC_ERR_NOT_FOUND;
    ptz::State& s = ptz::state();
    QMutexLocker lock(&s.mutex);
    status = CIpcCruiseStatus();
    auto cam = s.cameras.find(channel);
    const bool patrol = cam != s.cameras.end() && cam->second.run.active;
    status.running = (s.patrolRunning.count(channel) || patrol) ? 1 : 0;
    status.number = patrol ? cam->second.run.number : 0;
    return SVC_OK;
}

// Keyed by the window pointer's value; windows never set read 0.
int CServiceManager::AvGetGpuDraw(void* hWnd, int& on)
{
    SVC_ENTER("AvGetGpuDraw", hWnd);
    ptz::State& s = ptz::state();
    QMutexLocker lock(&s.mutex);
    auto it = s.gpuDraw.find(reinterpret_cast<quintptr>(hWnd));
    on = it == s.gpuDraw.end() ? 0 : it->second;
    return SVC_OK;
}

int CServiceManager::AvSetGpuDraw(void* hWnd, int on)
{
    SVC_ENTER("AvSetGpuDraw", hWnd, on);
    ptz::State& s = ptz::state();
    QMutexLocker lock(&s.mutex);
    // Stored as 0 or 1, whatever nonzero value was given.
    s.gpuDraw[reinterpret_cast<quintptr>(hWnd)] = on ? 1 : 0;
    return SVC_OK;
}

int CServiceManager::GetImageEnhanceInfo(CHN_ID channel, CImageEnhanceInfo& info)
{
    SVC_ENTER("GetImageEnhanceInfo", channel);
    VideoChannel c;
    if (!videoChannel(channel, c))
        return SVC_ERR_NOT_FOUND;
    // A channel never set gets a default-built CImageEnhanceInfo.
    info = ptz::enhance(channel);
    return SVC_OK;
}

// No login check; the channel's rights must include bit 0x8000. All four values must lie in
// 0..255, or nothing is stored. The whole info is kept as given.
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
