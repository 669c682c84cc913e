#pragma once
// Internal state of PTZ cameras and picture settings, per channel.
#include "svc_video.h"
#include <vector>

namespace svc {
namespace ptz {

// Entry checks of the family: moves and changes (0, 2001, 8, 2026 without right 0x8, 4 not a
// PTZ camera, or the offline status); reads (0 with nothing set when nobody is logged in or the
// channel is no PTZ camera, 8 no such video channel).
int checkChannel(CHN_ID chn);
int checkRead(CHN_ID chn, bool& nothing);

// Position of a channel's camera now (ptz false for a channel without PTZ state).
PtzView position(CHN_ID chn);
// Picture settings of a channel (128 each until set).
CImageEnhanceInfo enhance(CHN_ID chn);
// Optical area zoom: centre on (cx, cy) of a display of w x h and zoom in (or out) by the box.
void areaZoom(CHN_ID chn, int direction, double cx, double cy, double bw, double bh, double w, double h);

// A place a route visits: the preset's position and the dwell there.
struct Stop
{
    double pan = 0;
    double tilt = 0;
    double zoom = 1;
    int dwellMs = 0;
};
// A recorded steering command, milliseconds after the recording began.
struct TrackCmd
{
    qint64 atMs = 0;
    int code = 0;
};
// A recorded patrol track: where the camera was when recording began, the commands, the length.
struct Track
{
    double pan = 0;
    double tilt = -30;
    double zoom = 1;
    qint64 durationMs = 0;
    std::vector<TrackCmd> cmds;
};
// What runs on a channel now.
struct RunState
{
    bool running = false;
    int number = 0;         // route number, 0 the recorded track
    bool recording = false;
};

// Moves the camera to a stored place (stops its own movement; a running patrol carries on).
void moveTo(CHN_ID chn, double pan, double tilt, double zoom);
// Runs a route or the recorded track in place of whatever ran; stops leave the camera where the
// patrol had brought it. stopRun answers whether something ran.
void startRoute(CHN_ID chn, int number, const std::vector<Stop>& stops);
void startTrack(CHN_ID chn, const Track& track);
bool stopRun(CHN_ID chn);
RunState runState(CHN_ID chn);
// Recording of steering commands; finishRecording answers false when none was recorded.
void startRecording(CHN_ID chn);
bool finishRecording(CHN_ID chn, Track& out);
// Stores a route as given (no limits: test control and the family's own calls after checks).
bool writeRoute(CHN_ID chn, const CCruiseBean& route);
// Test control.
void setPatrolRunning(CHN_ID chn, bool running);
void reset();

} // namespace ptz
} // namespace svc
