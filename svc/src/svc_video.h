#pragma once
// Internal parts of the video family: channel facts, pane play state, frame painting.
#include "svc_rec_video.h"
#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

namespace svc {

// What the video family needs to know of a channel.
struct VideoChannel
{
    CHN_ID id = 0;
    QString name;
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
// Rights bits the video family asks for.
constexpr int kRightLive = 0x1;
constexpr int kRightPlayback = 0x2;
constexpr int kRightIntercom = 0x10;
constexpr int kRightLocalFiles = 0x800;
// Every video channel of the site (the recording index is seeded for them).
std::vector<VideoChannel> videoChannels();

// Recordings of a channel overlapping [begin, end], in time order (no journal entry).
int searchRecords(CHN_ID chn, int source, int type, N_TIME_T begin, N_TIME_T end, RECORD_LIST& out);
// Records a written snapshot in the picture index.
void addSnapshot(CHN_ID chn, N_TIME_T t, const std::string& path);

// A copy of one pane's state for painting.
struct PaneFrame
{
    CPlayStatusBean status;
    QString chnName;
    qint64 playTimeMs = 0;      // playback position (ms since the epoch); 0 for live
    int fisheyeFix = 0;
    int fisheyePtz = 0;
    quint64 frameNo = 0;
    bool ended = false;         // playback reached the end of its range
};

// Snapshot of the pane state used by the renderer; false when the pane plays nothing.
bool paneFrame(quintptr hwnd, PaneFrame& out);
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

// Paints one synthetic frame of a pane.
QImage paintFrame(const PaneFrame& f, const QSize& size);
void paintFrame(class QPainter& p, const PaneFrame& f, const QSize& size);

// Starts the GUI-thread renderer (safe from any thread).
void ensureRenderer();
// The pane's video area should be repainted now (safe from any thread).
void requestRepaint(quintptr hwnd);

} // namespace svc
