#pragma once
// Internal parts of the video family: channel facts, pane play state, frame painting.
#include "svc_rec_video.h"
#include "svc_rec_devcfg.h"
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QTransform>
#include <QString>
#include <QRect>
#include <array>
#include <functional>
#include <vector>

class QPainter;

namespace svc {

struct VideoFileInfo;

// What the video family needs to know of a channel.
struct VideoChannel
{
    CHN_ID id = 0;
    QString name;
    QString deviceName;
    int status = 0;       // result code; 0, 2014 and 5095 count as online
    int streams = 3;      // number of encoding streams
    bool ptz = false;
    bool fisheye = false;
    bool audio = false;
    bool alarmOut = false;
    int rights = 0;       // the logged-in user's rights word (0x1 live, 0x2 playback)
    bool online() const { return status == 0 || status == 2014 || status == 5095; }
};

// Looks up a video channel; false when there is no such video channel.
bool videoChannel(CHN_ID id, VideoChannel& out);
// Entry check of an operation on a channel: 0 with the channel filled, else 2001 nobody is
// logged in, 8 no such video channel, 2026 the user lacks the right (0x1 live, 0x2 playback ...).
int channelFor(CHN_ID id, int right, VideoChannel& out);
// Whether the logged-in user holds the live right on a video channel (live pictures, snapshots
// and alarms of the camera reach only such a user).
bool liveGranted(CHN_ID id);
// Entry check of a pane operation on what the pane shows: 2026 when it is a camera of the site
// on which the user lacks the right, else 0 (also for a file of no known camera).
int paneCameraRight(CHN_ID id, int right);
// Operation log record of a pane operation on a channel (type 2, module 0): the device name
// and, for templates with a camera (42 live, 52 snapshot, 53 local recording), the channel's
// name as param1 unless param1 is given (45 playback).
void logChannelOp(int code, CHN_ID chn, int result, const QString& param1 = QString());
// Rights bits the video family asks for.
constexpr int kRightLive = 0x1;
constexpr int kRightPlayback = 0x2;
constexpr int kRightIntercom = 0x10;
constexpr int kRightSnapshot = 0x100;
constexpr int kRightLocalRecord = 0x200;
constexpr int kRightLocalFiles = 0x800;
// Every video channel of the site (the recording index is seeded for them).
std::vector<VideoChannel> videoChannels();

// A local recording file of the index and the time it covers (ms since the epoch).
struct LocalFileSpan
{
    qint64 beginMs = 0;
    qint64 endMs = 0;
    QString path;
};
// The indexed local recording files of a channel overlapping [begin, end], in time order.
std::vector<LocalFileSpan> localFileSpans(CHN_ID chn, N_TIME_T begin, N_TIME_T end);

// Recordings of a channel overlapping [begin, end], in time order (no journal entry).
int searchRecords(CHN_ID chn, int source, int type, N_TIME_T begin, N_TIME_T end, RECORD_LIST& out);
// Records a written snapshot in the picture index.
void addSnapshot(CHN_ID chn, N_TIME_T t, const std::string& path);

// Tool state of a playing pane besides its play status (reset by every new play).
struct PaneTools
{
    QRectF zoomArea;            // part of the display shown while digitally zoomed
    QRectF display;             // the display rectangle (video area coordinates)
    bool banding = false;       // the rubber band is drawn from bandFrom to bandTo
    QPointF bandFrom;
    QPointF bandTo;
    bool iva = false;           // VCA rule overlay
    bool smartArea = false;     // motion-search area overlay
    bool fisheyeHeld = false;   // a fisheye drag runs
    QPoint fisheyeLast;
    QPoint fisheyeOffset;       // dewarped view moved by drags (0..10000 units)
    int fisheyeZoom = 0;        // wheel steps
    // Digital zoom shows a part of the display.
    bool zoomedIn(const CPlayStatusBean& s) const;
};

// Motion-search grid of a window (kept across plays).
struct SmartGrid
{
    static constexpr int kCols = 22;
    static constexpr int kRows = 18;
    bool drawing = false;
    QRect pane;                       // pane rectangle the grid spans (pane coordinates)
    std::array<int, kCols * kRows> cells{};
};
// The window's grid; false when the window never had one.
bool smartGridOf(quintptr hwnd, SmartGrid& out);
// Whether a motion recording found by a search lies in a marked cell: each recording moves in
// a block of cells of its own, picked from its channel and start.
bool smartHit(const CRecordBean& rec, const N_BOOL* cells);

// A channel's PTZ position as its frames show it.
struct PtzView
{
    bool ptz = false;
    double pan = 0;     // degrees, 0-360
    double tilt = 0;    // degrees, -90 (down) to 0
    double zoom = 1;    // 1x-30x
    bool moving = false;
};

// A copy of one pane's state for painting.
struct PaneFrame
{
    CPlayStatusBean status;
    QString chnName;
    qint64 playTimeMs = 0;      // playback position (ms since the epoch); 0 for live
    QImage picture;             // a played file's decoded frame for the position, and its time
    qint64 pictureTimeMs = 0;
    int fisheyeFix = 0;
    int fisheyePtz = 0;
    quint64 frameNo = 0;
    bool ended = false;         // playback reached the end of its range
    PaneTools tools;
    bool hasSmart = false;
    SmartGrid smart;
    PtzView ptz;
    CImageEnhanceInfo enhance;
    bool imageAdjusted = false; // the channel's image record differs from the default
    CImageBean image;
    QSize mainSize;             // the channel's main stream
    int mainFps = 0;
    float ctrlBottom = 0;       // room the client's overlays take: bottom bar, top-right strip
    float stripH = 0;
    float stripW = 0;
    bool recorded = false;      // a frame of a video file: the camera's name and time only
};

// Runs fn on a playing pane's status and tools under the family's lock; fn returns whether
// a status field changed, which raises 62. False (fn not run) when the pane plays nothing.
bool changePane(quintptr hwnd, const std::function<bool(CPlayStatusBean&, PaneTools&)>& fn);
// The digital zoom, rubber band and overlays over a scene painted at size, and what they draw
// after it (svc_video_texts.cpp).
class PaneToolsPainter
{
public:
    PaneToolsPainter(QPainter& p, const PaneFrame& f, const QSize& size);
    ~PaneToolsPainter();

private:
    QPainter& m_p;
    const PaneFrame& m_f;
    QSize m_size;
    QTransform m_scene;   // from the scene's coordinates (its texts' too) to the pane's
};

// Snapshot of the pane state used by the renderer; false when the pane plays nothing.
bool paneFrame(quintptr hwnd, PaneFrame& out);
// The facts of the video file a pane plays (its own size, rate, frame rate); false when it
// plays none, or its file is not open yet.
bool paneFileInfo(quintptr hwnd, VideoFileInfo& info);
// The file the pane's decoder reads cannot be played.
bool paneFileFailed(quintptr hwnd);
// Sets the local (central false) or central recording flag of a pane playing live video and
// gives its channel; false when the pane plays no live video. was receives the former flag.
bool setPaneRecording(quintptr hwnd, bool central, bool on, CHN_ID& chn, QString& chnName, bool& was);
// Handles of every playing pane.
std::vector<quintptr> playingPanes();
// The renderer reports the painted size of a pane (for snapshots and automatic streams).
void setPaneSize(quintptr hwnd, const QSize& size);
QSize paneSize(quintptr hwnd);
// The renderer advances the frame counter of a pane by the frames elapsed since its last
// tick; true once when playback ran to its end.
bool advancePane(quintptr hwnd, quint64 frames = 1);

// The room the client's overlays take in a pane (AvSetCtrlPanel); false when never given.
bool paneRoom(quintptr hwnd, float& bottom, float& stripH, float& stripW);
// Whether the pane shows its camera's PTZ position (AvSetPtzOsd).
bool panePtzOsd(quintptr hwnd);
// The line of the pane's bottom texts, above the hover bar; sets the font's size for them.
QRect paneBottomLine(const PaneFrame& f, const QSize& size, class QFont& font);
// Paints a pane's texts at its corners around the client's overlays, eliding or dropping
// what does not fit.
void paintPaneTexts(class QPainter& p, const PaneFrame& f, const QSize& size, const QString& topLeft,
                    const QString& topRight, const QString& bottomLeft, const QString& bottomRight);

// Washes a picture brighter or darker, greyer or more saturated as a picture setting asks.
void paintEnhance(class QPainter& p, const CImageEnhanceInfo& e, const QRectF& r);

// Paints one synthetic frame of a pane.
QImage paintFrame(const PaneFrame& f, const QSize& size);
void paintFrame(class QPainter& p, const PaneFrame& f, const QSize& size);

// Display areas drawn over a window (AvSetOSDAreaRect); null or forget drops them.
void setOsdAreas(quintptr hwnd, COSDArea* areas);
void forgetOsdAreas(quintptr hwnd);

// The clock playback positions run on (ms); an empty function restores the monotonic clock.
void setPlaybackClock(std::function<qint64()> clock);

// Starts the GUI-thread renderer (safe from any thread).
void ensureRenderer();
// What the renderer did so far (GUI thread): its ticks, the frames it painted, whether it runs
// at the frame rate (false while no pane can be seen), the frame number last painted into a
// window and how many new frames it showed there.
struct RendererCounts
{
    quint64 ticks = 0;
    quint64 paints = 0;
    bool atFrameRate = false;
    quint64 paintedFrame = 0;
    quint64 framesShown = 0;
};
RendererCounts rendererCounts(quintptr hwnd);
// The pane's video area should be repainted now (safe from any thread).
void requestRepaint(quintptr hwnd);

} // namespace svc
