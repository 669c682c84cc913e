#pragma once
#include <QStringList>
// Test-only control of the video and PTZ families.
#include "svc_types.h"
#include "svc_rec_ptz.h"
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace SvcTesting {

// The processor load QueryCpuUtilization reports from now on (-1: /proc/stat again).
void SetCpuLoad(int percent);
// Whether a channel's camera reports a running patrol (PtzGetCruiseStatus).
void SetPatrolRunning(CHN_ID channel, bool running);
// A channel's PTZ position as its frames show it; false before it was ever steered.
bool PtzPosition(CHN_ID channel, double& pan, double& tilt, double& zoom, bool& moving);
// The zoom area and display a playing pane keeps (display coordinates); false when idle.
bool PaneZoom(N_HWND hWnd, double area[4], double display[4]);
// The overlays a playing pane shows: VCA rule, motion-search area, rubber band.
bool PaneOverlays(N_HWND hWnd, bool& iva, bool& smartArea, bool& banding);
// Whether a playing pane's frame shows its camera's PTZ position line.
bool PanePtzLine(N_HWND hWnd);
// The decoded frame a pane playing a file shows and that frame's time (ms since the epoch);
// false while it shows none.
bool PanePicture(N_HWND hWnd, QImage& picture, qint64& timeMs);
// The file a pane plays could not be opened or decoded.
bool PaneFileFailed(N_HWND hWnd);
// The clock (ms) playback positions run on; an empty function gives the real one back.
void SetPlaybackClock(std::function<qint64()> clock);
// The frame renderer's counts (GUI thread): ticks so far, frames painted into any window,
// whether it runs at the frame rate (false while no playing pane can be seen), and the frame
// number it last painted into hWnd and how many new frames it showed there.
struct RendererCounts
{
    unsigned long long ticks = 0;
    unsigned long long paints = 0;
    bool atFrameRate = false;
    unsigned long long paintedFrame = 0;
    unsigned long long framesShown = 0;
};
RendererCounts Renderer(N_HWND hWnd = nullptr);
// The frame number a playing pane has reached (0 when it plays nothing).
unsigned long long PaneFrameNumber(N_HWND hWnd);

// Makes a channel a PTZ camera (PTZ flag, ability 0x8), with or without recorded-patrol
// support, at the given stored speed.
void MakePtzCamera(CHN_ID channel, bool recordedPatrol, int speed);
// Gives the channel a recorded track of one second without commands (listed as the recorded
// patrol, entry 0), or removes its recorded track.
void SetRecordedPatrolListed(CHN_ID channel, bool listed);
// Stores a route as given, whatever its number or length.
bool StoreRoute(CHN_ID channel, const CCruiseBean& route);

// Writes a video file of a channel's scene as recordings are written (kind 0 MP4, 1 transport
// stream), starting at startSec (s since the epoch); false on failure.
bool WriteVideoFile(const QString& path, CHN_ID channel, qint64 startSec, int seconds, int kind);
// The demo's local recordings of a camera (its folder under record/ of the data folder), sorted.
QStringList SeededLocalFiles(const QString& camera);
// The picture a recording of the channel shows at a moment (ms since the epoch).
QImage RecordedPicture(CHN_ID channel, qint64 ms);
// Opens `file` in place of one of FFmpeg's libraries ("avutil", "avcodec", "avformat",
// "swscale") from now on; an empty file gives the library back.
void SetVideoLibraryFile(const QString& library, const QString& file);

} // namespace SvcTesting
