// Video family: play state per pane (keyed by the pane's N_HWND), live play, playback,
// speed, pause, steps, sound, intercom, fisheye modes and capabilities.
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_file_decoder.h"
#include "svc_localfiles.h"
#include "svc_ptz.h"
#include "svc_session.h"
#include "svc_video.h"
#include "svc_devcfg.h"
#include "svc_voice.h"
#include "svc_org_store.h"
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace svc {
namespace {

// Distance one call to stepPane moves the playback position, backward or forward, before the
// result is clamped to the range.
constexpr int kStepMs = 40;   // one frame at 25 frames per second

// Everything the service knows about one pane. While playing and not paused, the position is
// derived as posMs plus the monotonic time since anchorMs, times the speed factor, so no timer has
// to update it.
struct PaneState
{
    // The status AvPlayGetStatus hands out and status events describe; playType selects idle,
    // waiting, live or one of the playback kinds.
    CPlayStatusBean status;
    QString chnName;
    // The record source the pane plays; RECORD_SRC_LOCAL makes paneFrame look up the file in
    // localFiles.
    int source = 0;
    // Range bounds are in seconds while positions are in milliseconds; the last position is
    // rangeEnd * 1000 + 999, so the whole final second can be played.
    N_TIME_T rangeBegin = 0;
    N_TIME_T rangeEnd = 0;
    // Only clampToRecords reads the list, to keep new positions inside the recorded span.
    RECORD_LIST records;
    qint64 posMs = 0;          // playback position at anchorMs
    qint64 anchorMs = 0;       // monotonic time of posMs
    // Fisheye modes survive a restart of playback on the pane; a new live play keeps them only for
    // the same channel.
    int fisheyeFix = 0;
    int fisheyePtz = 0;
    // Of the tools, only the display rectangle is carried over when the pane restarts.
    PaneTools tools;
    // Last size reported for the window; it drives the automatic stream choice and is kept across
    // restarts.
    QSize size;
    // Counts frames shown; advancePane adds to it while running and stepPane bumps it so a still
    // frame still changes.
    quint64 frameNo = 0;
    // Keeps the end-of-record event to one per playback; seeking and changing speed clear it
    // again.
    bool endReported = false;
    qint64 fileMs = -1;        // a local file plays: its duration
    qint64 fileStartMs = 0;    // and its start; its video (empty when it has none we can decode)
    QString filePath;
    VideoFileInfo fileInfo;
    std::vector<LocalFileSpan> localFiles;   // local recordings played from the index
    // Replaced by paneFrame whenever the file needed for the position changes; held by shared_ptr
    // so callers can keep using it outside the lock.
    std::shared_ptr<FileDecoder> decoder;    // the file whose frames the pane shows
};

// One process-wide instance holds all panes; every read or write of it happens with mutex held.
struct VideoState
{
    QMutex mutex;
    // Keyed by the window handle cast to an integer; the start functions create entries with
    // operator[] and only stopPane erases them.
    std::map<quintptr, PaneState> panes;
    // At most one pane has sound; 0 means none.
    quintptr soundPane = 0;
    quintptr intercomPane = 0;   // the pane whose two-way audio runs (0: started by channel)
    CHN_ID intercomAsked = -1;   // the channel the running two-way audio was asked for
    // Started lazily on the first nowMono call, so times are milliseconds since that call.
    QElapsedTimer clock;
    // When set, replaces the elapsed timer as the source of monotonic time; see setPlaybackClock.
    std::function<qint64()> testClock;
};

// Function-local static, built on first use.
VideoState& state()
{
    static VideoState s;
    return s;
}

// Returns monotonic milliseconds, from the injected clock when one is set.
qint64 nowMono(VideoState& s)
{
    if (s.testClock)
        return s.testClock();
    if (!s.clock.isValid())
        s.clock.start();
    return s.clock.elapsed();
}

// Relies on every recorded play type comparing at or above VIDEO_PLAY_RECORD, with idle, waiting
// and live below it.
bool isPlayback(const PaneState& p)
{
    return p.status.playType >= VIDEO_PLAY_RECORD;
}

// The pane of a window handle when it plays a recording, else null; the caller holds the lock.
PaneState* playbackPane(VideoState& s, N_HWND hWnd)
{
    // Handles without a pane and panes that are idle or live both give null.
    auto it = s.panes.find(reinterpret_cast<quintptr>(hWnd));
    return it == s.panes.end() || !isPlayback(it->second) ? nullptr : &it->second;
}

// Negative for reverse speeds, so positionMs runs backwards; 0 for an unknown speed, which freezes
// the position.
double factorOf(const PaneState& p)
{
    return CCommonUtil::GetPlaybackSpeedMagnification(p.status.speed);
}

// Current playback position (ms), clamped to the range.
qint64 positionMs(VideoState& s, const PaneState& p)
{
    // Example: posMs 10 000, anchor 5 000, now 7 000 at speed 2 gives 14 000; at reverse speed 1
    // it gives 8 000. Paused or live panes return posMs as is.
    qint64 pos = p.posMs;
    if (isPlayback(p) && p.status.playing && !p.status.paused)
        pos += static_cast<qint64>((nowMono(s) - p.anchorMs) * factorOf(p));
    // The result never leaves [rangeBegin * 1000, rangeEnd * 1000 + 999], so running past either
    // end stops there.
    return std::clamp<qint64>(pos, qint64(p.rangeBegin) * 1000, qint64(p.rangeEnd) * 1000 + 999);
}

// Fixes the running position before a change of speed, pause or position.
void settle(VideoState& s, PaneState& p)
{
    // Folds the time run so far into posMs at the current factor; without it a new speed or a
    // resume would be applied back to the old anchor and the position would jump.
    p.posMs = positionMs(s, p);
    p.anchorMs = nowMono(s);
}

void raiseStatus(quintptr hwnd)
{
    // The pane's handle travels in the event as a long long.
    raiseEvent(EVENT_GROUP_PANE, CEventBean(PANE_EVENT_STATUS, static_cast<long long>(hwnd)));
}

void raiseError(quintptr hwnd, int code)
{
    raiseEvent(EVENT_GROUP_PANE, CEventBean(PANE_EVENT_ERROR, static_cast<long long>(hwnd), code));
}

// Channel a pane plays (-1 when idle).
CHN_ID paneChannel(VideoState& s, quintptr h)
{
    // Takes the mutex itself, so callers must not already hold it; QMutex is not recursive and
    // would deadlock.
    QMutexLocker lock(&s.mutex);
    auto it = s.panes.find(h);
    return it == s.panes.end() ? CHN_ID(-1) : it->second.status.chnId;
}

bool validSpeed(int speed)
{
    // A speed is valid exactly when it has a known, nonzero magnification.
    return CCommonUtil::GetPlaybackSpeedMagnification(speed) != 0.0;
}

bool validStream(int stream)
{
    // 0, 1 and 2 pick a stream; 255 asks for the automatic choice.
    return stream == 0 || stream == 1 || stream == 2 || stream == 255;
}

// The stream an automatic choice gives for a pane of this size.
int autoStream(const QSize& size, int streams)
{
    // A channel with one stream always gets 0. Otherwise panes of at least 640 x 360 pixels, or of
    // unknown size, get 0 and smaller ones 1: a 320 x 240 pane (76 800 < 230 400 pixels) gets 1.
    if (streams <= 1)
        return 0;
    return (size.width() * size.height() >= 640 * 360 || size.isEmpty()) ? 0 : 1;
}

// Clamps a position to the recordings (or the range when there are none).
N_TIME_T clampToRecords(const PaneState& p, N_TIME_T t)
{
    // Narrows the range to the span from the earliest record start to the latest record end.
    // Example: range 100..200 with records 120..160 and 150..180 gives 120..180, so 50 becomes
    // 120.
    N_TIME_T lo = p.rangeBegin;
    N_TIME_T hi = p.rangeEnd;
    if (!p.records.empty()) {
        N_TIME_T first = p.records.front().beginTime;
        N_TIME_T last = p.records.front().endTime;
        for (const CRecordBean& r : p.records) {
            first = std::min(first, r.beginTime);
            last = std::max(last, r.endTime);
        }
        lo = std::max(lo, first);
        hi = std::min(hi, last);
        // When the records lie outside the range the bounds cross; swapping keeps clamp valid.
        // Range 100..200 with one record 300..400 gives 200..300.
        if (lo > hi)
            std::swap(lo, hi);
    }
    return std::clamp(t, lo, hi);
}

unsigned int capabilityOf(const PaneState& p)
{
    // A pane that is idle or still waiting for its channel can do nothing.
    if (p.status.playType == VIDEO_PLAY_NONE || p.status.playType == VIDEO_PLAY_LIVE_WAIT)
        return 0;
    VideoChannel c;
    const bool known = videoChannel(p.status.chnId, c);
    // The base set for any pane showing video, live or recorded; fisheye and audio then depend on
    // the channel being known.
    unsigned int mask = PANE_CAP_SNAPSHOT | PANE_CAP_DIGITAL_ZOOM | PANE_CAP_LOCAL_RECORD | PANE_CAP_CLIP;
    if (known && c.fisheye)
        mask |= PANE_CAP_FISHEYE;
    if (known && c.audio)
        mask |= PANE_CAP_AUDIO;
    // The rest apply to live video only, and each but the first two needs the channel found and
    // its flag or rights set.
    if (p.status.playType == VIDEO_PLAY_LIVE) {
        mask |= PANE_CAP_INSTANT_PLAYBACK | PANE_CAP_CENTRAL_RECORD;
        // PTZ and picture settings only with the user's rights on the channel.
        if (known && (c.rights & 0x8000))
            mask |= PANE_CAP_IMAGE_ENHANCE;
        if (known && c.ptz && (c.rights & 0x8))
            mask |= PANE_CAP_PTZ;
        if (known && c.audio)
            mask |= PANE_CAP_INTERCOM;
        if (known && c.alarmOut)
            mask |= PANE_CAP_ALARM_OUT;
    }
    return mask;
}

// Starts playback of recordings on a pane; the caller raises the status event.
int startPlayback(quintptr hwnd, CHN_ID chn, int source, int playType, N_TIME_T begin, N_TIME_T end, N_TIME_T start,
                  const RECORD_LIST& records)
{
    // Local recordings and other sources are checked against different rights; a refusal is
    // returned as the error code.
    VideoChannel c;
    if (const int refused = channelFor(chn, source == RECORD_SRC_LOCAL ? kRightLocalFiles : kRightPlayback, c))
        return refused;
    // An empty range (begin equal to end) is accepted; only an inverted one is refused.
    if (begin > end)
        return SVC_ERR_INVALID_PARAM;
    std::vector<LocalFileSpan> files;
    // The local file index is read before the video mutex is taken.
    if (source == RECORD_SRC_LOCAL)
        files = localFileSpans(chn, begin, end);
    VideoState& s = state();
    QMutexLocker lock(&s.mutex);
    // Creates the pane if absent, then resets it, carrying over only size, display rectangle and
    // fisheye modes; the decoder, end flag and flags such as sound start fresh.
    PaneState& p = s.panes[hwnd];
    const QSize size = p.size;
    const QRectF display = p.tools.display;
    const int fix = p.fisheyeFix;
    const int ptz = p.fisheyePtz;
    p = PaneState();
    p.size = size;
    p.tools.display = display;
    p.fisheyeFix = fix;
    p.fisheyePtz = ptz;
    p.status.playType = playType;
    p.status.playing = 1;
    p.status.chnId = chn;
    p.status.speed = PLAYBACK_SPEED_1;
    p.chnName = c.name;
    p.source = source;
    p.rangeBegin = begin;
    p.rangeEnd = end;
    p.records = records;
    p.localFiles = std::move(files);
    // The start time is clamped to the recordings before it becomes the millisecond position.
    p.posMs = qint64(clampToRecords(p, start)) * 1000;
    p.anchorMs = nowMono(s);
    return SVC_OK;
}

} // namespace

// Builds a snapshot for drawing a pane. Pane data and the decoder are taken under the lock; the
// decoder's picture, PTZ, image settings and room are fetched after unlocking. Returns false for
// unknown or idle panes.
bool paneFrame(quintptr hwnd, PaneFrame& out)
{
    VideoState& s = state();
    QMutexLocker lock(&s.mutex);
    auto it = s.panes.find(hwnd);
    if (it == s.panes.end() || it->second.status.playType == VIDEO_PLAY_NONE)
        return false;
    PaneState& p = it->second;
    out.status = p.status;
    out.chnName = p.chnName;
    // Live panes report play time 0.
    out.playTimeMs = isPlayback(p) ? positionMs(s, p) : 0;
    std::shared_ptr<FileDecoder> decoder;
    qint64 origin = 0;
    if (isPlayback(p)) {
        // A file plays: its frame for the position is asked of its decoder.
        QString path = p.filePath;
        origin = p.fileStartMs;
        // Index playback of local recordings (fileMs below 0, as AvFilePlay never leaves it) looks
        // for the span holding the position, begin inclusive, end exclusive; AvFilePlay panes use
        // their one file and its start.
        if (p.source == RECORD_SRC_LOCAL && p.fileMs < 0) {
            for (const LocalFileSpan& f : p.localFiles)
                if (out.playTimeMs >= f.beginMs && out.playTimeMs < f.endMs) {
                    path = f.path;
                    origin = f.beginMs;
                    break;
                }
        }
        // No file for the position, such as a gap between local spans or a non-local source, drops
        // the decoder so no picture is drawn.
        if (path.isEmpty()) {
            p.decoder.reset();
        } else {
            // A new decoder is made only when the path changes, so a running file keeps its
            // decoder. The wanted time is relative to the file: position 1 000 500 in a span
            // starting at 1 000 000 asks for 500, never below 0.
            if (!p.decoder || p.decoder->path() != path)
                p.decoder = std::make_shared<FileDecoder>(path, hwnd);
            p.decoder->want(std::max<qint64>(out.playTimeMs - origin, 0));
            // The local copy keeps the decoder alive after the lock is left, even if the pane is
            // restarted meanwhile.
            decoder = p.decoder;
        }
    }
    out.fisheyeFix = p.fisheyeFix;
    out.fisheyePtz = p.fisheyePtz;
    out.frameNo = p.frameNo;
    // Positions clamp at exactly rangeEnd * 1000 + 999, so reaching that value means the end.
    out.ended = isPlayback(p) && out.playTimeMs >= qint64(p.rangeEnd) * 1000 + 999;
    out.tools = p.tools;
    // The calls below go to the decoder and other services, which do not need the video mutex.
    lock.unlock();
    qint64 at = 0;
    // The decoder's time is turned back into pane time by adding the file's start.
    if (decoder && decoder->picture(out.picture, at))
        out.pictureTimeMs = origin + at;
    out.ptz = ptz::position(out.status.chnId);
    // The PTZ overlay shows only when the position says so and the pane allows its PTZ display.
    out.ptz.ptz = out.ptz.ptz && panePtzOsd(hwnd);
    out.enhance = ptz::enhance(out.status.chnId);
    // Image settings and main stream size and rate are only filled in for live video.
    if (out.status.playType == VIDEO_PLAY_LIVE) {
        const devcfg::FrameLook look = devcfg::frameLook(out.status.chnId);
        out.imageAdjusted = look.adjusted;
        out.image = look.image;
        out.mainSize = look.mainSize;
        out.mainFps = look.mainFps;
    }
    paneRoom(hwnd, out.ctrlBottom, out.stripH, out.stripW);
    out.hasSmart = smartGridOf(hwnd, out.smart);
    return true;
}

// For AvFilePlay panes returns the information probed at open time; for index playback asks the
// current decoder, so it is false until paneFrame has created one.
bool paneFileInfo(quintptr hwnd, VideoFileInfo& info)
{
    std::shared_ptr<FileDecoder> decoder;
    {
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        auto it = s.panes.find(hwnd);
        if (it == s.panes.end() || !isPlayback(it->second))
            return false;
        if (it->second.fileMs >= 0) {
            info = it->second.fileInfo;
            return true;
        }
        decoder = it->second.decoder;
    }
    return decoder && decoder->info(info);
}

// False while the pane has no decoder.
bool paneFileFailed(quintptr hwnd)
{
    VideoState& s = state();
    QMutexLocker lock(&s.mutex);
    auto it = s.panes.find(hwnd);
    return it != s.panes.end() && it->second.decoder && it->second.decoder->failed();
}

// Replaces the monotonic clock without moving any position: each is settled on the old clock, then
// re-anchored on the new one. An empty function goes back to the elapsed timer.
void setPlaybackClock(std::function<qint64()> clock)
{
    VideoState& s = state();
    QMutexLocker lock(&s.mutex);
    // Positions running on the former clock are fixed first.
    for (auto& kv : s.panes)
        settle(s, kv.second);
    s.testClock = std::move(clock);
    for (auto& kv : s.panes)
        kv.second.anchorMs = nowMono(s);
}

// Zoomed in only with digital zoom on (value 1) and a zoom area smaller than the display in width
// or height. The tolerance scales with the display, so an area equal to it apart from rounding
// counts as not zoomed.
bool PaneTools::zoomedIn(const CPlayStatusBean& s) const
{
    if (s.digitalZoom != 1 || zoomArea.isEmpty() || display.isEmpty())
        return false;
    const double eps = 1e-9 * std::max(display.width(), display.height());
    return zoomArea.width() < display.width() - eps || zoomArea.height() < display.height() - eps;
}

// Runs fn on the pane's status and tools while the mutex is held, so fn must not call functions
// here that lock it. A repaint is always asked for; a status event follows only when fn reports a
// change. Unknown or idle panes return false without calling fn.
bool changePane(quintptr hwnd, const std::function<bool(CPlayStatusBean&, PaneTools&)>& fn)
{
    bool changed = false;
    {
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        auto it = s.panes.find(hwnd);
        if (it == s.panes.end() || it->second.status.playType == VIDEO_PLAY_NONE)
            return false;
        changed = fn(it->second.status, it->second.tools);
    }
    requestRepaint(hwnd);
    if (changed)
        raiseStatus(hwnd);
    return true;
}

// Works only on live panes. Sets the central or local record flag and hands back its former value,
// the channel and its name, so the caller can act on and log the change.
bool setPaneRecording(quintptr hwnd, bool central, bool on, CHN_ID& chn, QString& chnName, bool& was)
{
    VideoState& s = state();
    QMutexLocker lock(&s.mutex);
    auto it = s.panes.find(hwnd);
    if (it == s.panes.end() || it->second.status.playType != VIDEO_PLAY_LIVE)
        return false;
    int32_t& flag = central ? it->second.status.centralRecord : it->second.status.localRecord;
    was = flag != 0;
    flag = on ? 1 : 0;
    chn = it->second.status.chnId;
    chnName = it->second.chnName;
    return true;
}

// A copy of the handles of panes not idle; it may be out of date once the lock is released.
std::vector<quintptr> playingPanes()
{
    VideoState& s = state();
    QMutexLocker lock(&s.mutex);
    std::vector<quintptr> out;
    for (const auto& kv : s.panes)
        if (kv.second.status.playType != VIDEO_PLAY_NONE)
            out.push_back(kv.first);
    return out;
}

// Records the window size. For a live pane on automatic stream it recomputes the stream, capped to
// the channel's last stream, and raises a status event if the stream changed.
void setPaneSize(quintptr hwnd, const QSize& size)
{
    bool changed = false;
    {
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        auto it = s.panes.find(hwnd);
        if (it == s.panes.end())
            return;
        PaneState& p = it->second;
        // An unchanged size returns at once, so repeated resize notices cost nothing.
        if (p.size == size)
            return;
        p.size = size;
        // An automatic stream follows the pane's new size (a layout change, a maximised pane).
        VideoChannel c;
        if (p.status.autoStream && p.status.playType == VIDEO_PLAY_LIVE && !size.isEmpty()
            && videoChannel(p.status.chnId, c)) {
            const int wanted = std::min(autoStream(size, c.streams), c.streams - 1);
            changed = wanted != p.status.stream;
            p.status.stream = wanted;
        }
    }
    if (changed)
        raiseStatus(hwnd);
}

// An unknown pane gives an empty QSize.
QSize paneSize(quintptr hwnd)
{
    VideoState& s = state();
    QMutexLocker lock(&s.mutex);
    auto it = s.panes.find(hwnd);
    return it == s.panes.end() ? QSize() : it->second.size;
}

// Counts frames shown while running and, for playback, raises the end-of-record event once when
// the position reaches the end. Returns true only on the call that raised it; the event carries
// the handle in its last argument.
bool advancePane(quintptr hwnd, quint64 frames)
{
    VideoState& s = state();
    bool report = false;
    {
        QMutexLocker lock(&s.mutex);
        auto it = s.panes.find(hwnd);
        if (it == s.panes.end())
            return false;
        PaneState& p = it->second;
        if (p.status.playing && !p.status.paused)
            p.frameNo += frames;
        if (isPlayback(p) && !p.endReported && positionMs(s, p) >= qint64(p.rangeEnd) * 1000 + 999) {
            p.endReported = true;
            report = true;
        }
    }
    if (report)
        raiseEvent(EVENT_GROUP_PANE, CEventBean(PANE_EVENT_RECORD_END, 0, 0, static_cast<long long>(hwnd)));
    return report;
}

} // namespace svc

using namespace svc;

// Refusals for not being logged in or an unknown channel return without touching the pane; other
// refusals become a pane error and are logged. An offline channel leaves the pane waiting and
// returns the channel's status as the error.
int CServiceManager::AvPlayLive(CHN_ID chnId, N_HWND hWnd, int stream)
{
    SVC_ENTER("AvPlayLive", chnId, hWnd, stream);
    if (!hWnd || !validStream(stream))
        return SVC_ERR_INVALID_PARAM;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    VideoChannel c;
    const int refused = channelFor(chnId, kRightLive, c);
    if (refused == SVC_ERR_NOT_LOGGED_IN || refused == SVC_ERR_NOT_FOUND)
        return refused;
    if (refused != SVC_OK) {
        // Refused whatever way the client asked; the pane hears it as a pane error.
        raiseError(h, refused);
        logChannelOp(42, chnId, refused);
        return refused;
    }
    int result = SVC_OK;
    {
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        PaneState& p = s.panes[h];
        const QSize size = p.size;
        const QRectF display = p.tools.display;
        // A group member id plays (and reports) the member device's own channel.
        const bool sameChannel = p.status.chnId == c.id;
        const int fix = sameChannel ? p.fisheyeFix : 0;
        const int ptz = sameChannel ? p.fisheyePtz : 0;
        // The reset below clears the pane's sound flag, so the sound pane must not point at it.
        if (s.soundPane == h)
            s.soundPane = 0;
        p = PaneState();
        p.size = size;
        p.tools.display = display;
        p.fisheyeFix = fix;
        p.fisheyePtz = ptz;
        p.status.chnId = c.id;
        p.chnName = c.name;
        // Example: 255 on a 1280 x 720 pane of a two-stream channel picks 0 and marks the stream
        // automatic; any choice is capped at the channel's last stream.
        p.status.autoStream = stream == 255 ? 1 : 0;
        const int wanted = stream == 255 ? autoStream(size, c.streams) : stream;
        p.status.stream = std::min(wanted, c.streams - 1);
        if (c.online()) {
            p.status.playType = VIDEO_PLAY_LIVE;
            p.status.playing = 1;
        } else {
            p.status.playType = VIDEO_PLAY_LIVE_WAIT;
            result = c.status;
        }
    }
    if (result != SVC_OK) {
        // The pane now waits for its channel (play type 1): status first, so the error
        // finds the pane's channel.
        raiseStatus(h);
        raiseError(h, result);
        logChannelOp(42, chnId, result);
        return result;
    }
    // The renderer is only ensured when video really plays, not for a waiting pane.
    ensureRenderer();
    raiseStatus(h);
    logChannelOp(42, chnId, SVC_OK);
    return SVC_OK;
}

// -1 recomputes an automatic stream and leaves a fixed one alone; 255 switches to automatic; 0 to
// 2 fix a stream, which the channel must have. Only live panes qualify, and a status event is
// raised only on a change.
int CServiceManager::AvRealPlayChangeStream(N_HWND hWnd, int stream)
{
    SVC_ENTER("AvRealPlayChangeStream", hWnd, stream);
    if (!hWnd || (!validStream(stream) && stream != -1))
        return SVC_ERR_INVALID_PARAM;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    bool changed = false;
    {
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        auto it = s.panes.find(h);
        if (it == s.panes.end() || it->second.status.playType != VIDEO_PLAY_LIVE)
            return SVC_ERR_FAILED;
        PaneState& p = it->second;
        VideoChannel c;
        if (!videoChannel(p.status.chnId, c))
            return SVC_ERR_NOT_FOUND;
        int autoFlag = p.status.autoStream;
        int wanted = stream;
        if (stream == -1) {
            if (!autoFlag)
                return SVC_OK;   // a fixed stream stays
            wanted = autoStream(p.size, c.streams);
        } else if (stream == 255) {
            autoFlag = 1;
            wanted = autoStream(p.size, c.streams);
        } else {
            autoFlag = 0;
            if (stream >= c.streams)
                return SVC_ERR_NOT_SUPPORTED;
        }
        // Switching between automatic and fixed counts as a change even when the stream stays the
        // same.
        changed = wanted != p.status.stream || autoFlag != p.status.autoStream;
        p.status.stream = wanted;
        p.status.autoStream = autoFlag;
    }
    if (changed)
        raiseStatus(h);
    return SVC_OK;
}

namespace {
// Removes a pane, clearing sound and two-way audio it owned. OSD areas are forgotten first and the
// talk ends after the lock is left. Unknown panes return SVC_OK quietly; repaint and status follow
// only if the pane was not idle.
int stopPane(quintptr h)
{
    forgetOsdAreas(h);
    bool endTalk = false;
    bool wasPlaying = false;
    {
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        auto it = s.panes.find(h);
        if (it == s.panes.end())
            return SVC_OK;
        // Waiting panes count as playing, so stopping them still repaints and reports.
        wasPlaying = it->second.status.playType != VIDEO_PLAY_NONE;
        s.panes.erase(it);
        if (s.soundPane == h)
            s.soundPane = 0;
        if (s.intercomPane == h) {
            s.intercomPane = 0;
            endTalk = true;
        }
    }
    // A two-way audio started from the pane ends with its video.
    if (endTalk)
        voice::endTalk();
    if (!wasPlaying)
        return SVC_OK;
    requestRepaint(h);
    raiseStatus(h);
    return SVC_OK;
}
} // namespace

namespace {
// Playback record (45): param1 "<camera>/S<start>/E<end>" in seconds since 1970.
void logPlayback(CHN_ID chn, N_TIME_T begin, N_TIME_T end, int result)
{
    // Nothing is logged for an unknown channel. Begin 100 and end 200 on a camera named Cam give
    // Cam/S100/E200.
    VideoChannel c;
    if (!videoChannel(chn, c))
        return;
    logChannelOp(45, chn, result, QStringLiteral("%1/S%2/E%3").arg(c.name).arg(qint64(begin)).arg(qint64(end)));
}
} // namespace

// Reads play type and channel before stopping, since stopPane erases them. Live or waiting panes
// log 44, playback panes 46, and unknown or idle panes log nothing.
int CServiceManager::AvStopPlay(N_HWND hWnd)
{
    SVC_ENTER("AvStopPlay", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    int playType = VIDEO_PLAY_NONE;
    CHN_ID chn = -1;
    {
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        auto it = s.panes.find(h);
        if (it != s.panes.end()) {
            playType = it->second.status.playType;
            chn = it->second.status.chnId;
        }
    }
    const int r = stopPane(h);
    if (playType == VIDEO_PLAY_LIVE || playType == VIDEO_PLAY_LIVE_WAIT)
        logChannelOp(44, chn, r);
    else if (playType != VIDEO_PLAY_NONE)
        logChannelOp(46, chn, r);
    return r;
}

// Only an end-of-record event on a playback pane has an effect: it stops the pane. Any other
// event, or a pane not playing back, returns SVC_OK.
int CServiceManager::AvOnReportEvent(N_HWND hWnd, CEventBean* event)
{
    SVC_ENTER("AvOnReportEvent", hWnd, event ? event->type : -1);
    if (!hWnd || !event)
        return SVC_ERR_INVALID_PARAM;
    if (event->type == PANE_EVENT_RECORD_END) {
        const quintptr h = reinterpret_cast<quintptr>(hWnd);
        bool stop = false;
        {
            VideoState& s = state();
            QMutexLocker lock(&s.mutex);
            auto it = s.panes.find(h);
            stop = it != s.panes.end() && isPlayback(it->second);
        }
        if (stop)
            return stopPane(h);
    }
    return SVC_OK;
}

// An unknown pane gets a default status and still SVC_OK.
int CServiceManager::AvPlayGetStatus(N_HWND hWnd, CPlayStatusBean& status)
{
    SVC_ENTER("AvPlayGetStatus", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    VideoState& s = state();
    QMutexLocker lock(&s.mutex);
    auto it = s.panes.find(reinterpret_cast<quintptr>(hWnd));
    status = it == s.panes.end() ? CPlayStatusBean() : it->second.status;
    return SVC_OK;
}

// An unknown pane gets mask 0 and still SVC_OK.
int CServiceManager::AvPlayGetCapability(N_HWND hWnd, unsigned int& mask)
{
    SVC_ENTER("AvPlayGetCapability", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    VideoState& s = state();
    QMutexLocker lock(&s.mutex);
    auto it = s.panes.find(reinterpret_cast<quintptr>(hWnd));
    mask = it == s.panes.end() ? 0 : capabilityOf(it->second);
    return SVC_OK;
}

// With no list given, the index is searched over the range, every record type for smart playback;
// an empty result is SVC_ERR_NOT_FOUND. The search's return code is not looked at, only whether
// records came back.
int CServiceManager::AvRecordPlay(N_HWND hWnd, CVideoRecordParam& param)
{
    SVC_ENTER("AvRecordPlay", hWnd, param.chnId, param.rangeBegin, param.rangeEnd, param.startTime, param.source,
              param.recordType, param.smartFlag, static_cast<int>(param.recordList.size()));
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    if (const int refused = requireLogin())
        return refused;
    RECORD_LIST records = param.recordList;
    if (records.empty()) {
        // Smart or plain playback of a range: play what the index holds there.
        searchRecords(param.chnId, param.source, param.smartFlag ? RECORD_TYPE_ALL : param.recordType,
                      param.rangeBegin, param.rangeEnd, records);
        if (records.empty())
            return SVC_ERR_NOT_FOUND;
    }
    int playType = VIDEO_PLAY_RECORD;
    // Non-smart ranges of 86 399 seconds or more get VIDEO_PLAY_RECORD_SPEED and shorter ones
    // VIDEO_PLAY_RECORD_FILE; 0..86399 gives the former and 0..3600 the latter.
    if (!param.smartFlag)
        playType = param.rangeEnd - param.rangeBegin >= 86399 ? VIDEO_PLAY_RECORD_SPEED : VIDEO_PLAY_RECORD_FILE;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    {
        // Recordings played on a window that shows live video are an instant playback.
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        auto it = s.panes.find(h);
        const int before = it == s.panes.end() ? VIDEO_PLAY_NONE : it->second.status.playType;
        if (!param.smartFlag && (before == VIDEO_PLAY_LIVE || before == VIDEO_PLAY_LIVE_WAIT))
            playType = VIDEO_PLAY_RECORD_FILE;
    }
    // Logged whether it succeeded or not; a failure also becomes a pane error.
    const int r = startPlayback(h, param.chnId, param.source, playType, param.rangeBegin, param.rangeEnd,
                                param.startTime, records);
    logPlayback(param.chnId, param.rangeBegin, param.rangeEnd, r);
    if (r != SVC_OK) {
        raiseError(h, r);
        return r;
    }
    ensureRenderer();
    raiseStatus(h);
    return SVC_OK;
}

// Accepts only center, device and backup sources and starts at the range begin. A failed search or
// start is returned as is, with no pane error raised.
int CServiceManager::AvPlayTransByTime(N_HWND hWnd, CHN_ID chnId, N_TIME_T begin, N_TIME_T end, unsigned int source,
                                       unsigned int session)
{
    SVC_ENTER("AvPlayTransByTime", hWnd, chnId, begin, end, source, session);
    if (!hWnd || (source != RECORD_SRC_CENTER && source != RECORD_SRC_DEVICE && source != RECORD_SRC_BACKUP))
        return SVC_ERR_INVALID_PARAM;
    RECORD_LIST records;
    const int sr = searchRecords(chnId, int(source), RECORD_TYPE_ALL, begin, end, records);
    if (sr != SVC_OK)
        return sr;
    if (records.empty())
        return SVC_ERR_NOT_FOUND;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    const int r = startPlayback(h, chnId, int(source), VIDEO_PLAY_RECORD, begin, end, begin, records);
    logPlayback(chnId, begin, end, r);
    if (r != SVC_OK)
        return r;
    ensureRenderer();
    raiseStatus(h);
    return SVC_OK;
}

// ---- local recording files ----------------------------------------------------------------

int CServiceManager::AvFilePlay(N_HWND hWnd, const char* path)
{
    SVC_ENTER("AvFilePlay", hWnd, path);
    if (!hWnd || !path)
        return SVC_ERR_INVALID_PARAM;
    if (const int refused = requireLogin())
        return refused;
    const QString file = QString::fromLocal8Bit(path);
    // Directories and missing paths both give SVC_ERR_NOT_FOUND.
    if (!QFileInfo(file).isFile())
        return SVC_ERR_NOT_FOUND;
    VideoFileInfo info;
    // Every file the library writes is a real video: anything the decoder cannot read is corrupted.
    if (const int r = FileDecoder::probe(file, info))
        return r;
    // The channel is looked up from the file and checked for the local files right before anything
    // on the pane changes.
    const CHN_ID chn = localfiles::channelOf(file);
    if (const int refused = paneCameraRight(chn, kRightLocalFiles))
        return refused;
    VideoChannel c;
    // The lookup result is ignored; an unknown channel leaves the name empty, and the next lines
    // fall back to the file name.
    videoChannel(chn, c);
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    std::shared_ptr<FileDecoder> former;
    {
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        PaneState& p = s.panes[h];
        const QSize size = p.size;
        const QRectF display = p.tools.display;
        if (s.soundPane == h)
            s.soundPane = 0;
        former = std::move(p.decoder);   // stopped after the lock is left
        p = PaneState();
        p.size = size;
        p.tools.display = display;
        p.status.playType = VIDEO_PLAY_RECORD;
        p.status.playing = 1;
        p.status.chnId = chn;
        p.status.speed = PLAYBACK_SPEED_1;
        // The fallback is the text after the last '/': /rec/cam1.mp4 gives cam1.mp4.
        p.chnName = chn != -1 && !c.name.isEmpty() ? c.name : file.section(QLatin1Char('/'), -1);
        p.source = RECORD_SRC_LOCAL;
        // The pane's clock runs in the file's own time: its start plus the frames' times.
        p.rangeBegin = static_cast<N_TIME_T>(info.startMs / 1000);
        // Both bounds are truncated to seconds: start 1 000 500 ms and duration 10 000 ms give
        // 1000..1010, so positions may run to 1 010 999.
        p.rangeEnd = static_cast<N_TIME_T>((info.startMs + info.durationMs) / 1000);
        p.fileMs = info.durationMs;
        p.fileStartMs = info.startMs;
        p.filePath = file;
        p.fileInfo = info;
        // The position starts at the file's start, not clamped, since the pane has no records.
        p.posMs = info.startMs;
        p.anchorMs = nowMono(s);
    }
    // The former decoder is destroyed here, after the lock has been left.
    former.reset();
    ensureRenderer();
    raiseStatus(h);
    return SVC_OK;
}

// Only panes opened by AvFilePlay have a file duration; it is truncated, so 9 999 ms gives 9.
int CServiceManager::AvGetFileTime(N_HWND hWnd, int* seconds)
{
    SVC_ENTER("AvGetFileTime", hWnd);
    if (!hWnd || !seconds)
        return SVC_ERR_INVALID_PARAM;
    VideoState& s = state();
    QMutexLocker lock(&s.mutex);
    const PaneState* pane = playbackPane(s, hWnd);
    if (!pane || pane->fileMs < 0)
        return SVC_ERR_FAILED;
    *seconds = static_cast<int>(pane->fileMs / 1000);
    return SVC_OK;
}

// The time is in seconds and clamped to the recordings. The pause state is kept, the end event is
// armed again, and no status event is raised.
int CServiceManager::AvSetPlayTime(N_HWND hWnd, N_TIME_T t)
{
    SVC_ENTER("AvSetPlayTime", hWnd, t);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    VideoState& s = state();
    QMutexLocker lock(&s.mutex);
    PaneState* pane = playbackPane(s, hWnd);
    if (!pane)
        return SVC_ERR_FAILED;
    PaneState& p = *pane;
    p.posMs = qint64(clampToRecords(p, t)) * 1000;
    p.anchorMs = nowMono(s);
    p.endReported = false;
    return SVC_OK;
}

// The millisecond position is truncated to whole seconds.
int CServiceManager::AvGetPlayTime(N_HWND hWnd, N_TIME_T& t)
{
    SVC_ENTER("AvGetPlayTime", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    VideoState& s = state();
    QMutexLocker lock(&s.mutex);
    const PaneState* pane = playbackPane(s, hWnd);
    if (!pane)
        return SVC_ERR_FAILED;
    t = static_cast<N_TIME_T>(positionMs(s, *pane) / 1000);
    return SVC_OK;
}

int CServiceManager::AvGetPlaySrc(N_HWND hWnd, int& source)
{
    SVC_ENTER("AvGetPlaySrc", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    VideoState& s = state();
    QMutexLocker lock(&s.mutex);
    const PaneState* pane = playbackPane(s, hWnd);
    if (!pane)
        return SVC_ERR_FAILED;
    source = pane->source;
    return SVC_OK;
}

// Asking for the current state returns SVC_OK with no event. Settling first counts running time up
// to the pause, and on resume starts the clock afresh so paused time is not counted.
int CServiceManager::AvPausePlay(N_HWND hWnd, int pause)
{
    SVC_ENTER("AvPausePlay", hWnd, pause);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    {
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        auto it = s.panes.find(h);
        if (it == s.panes.end() || !isPlayback(it->second))
            return SVC_ERR_FAILED;
        PaneState& p = it->second;
        const int want = pause ? 1 : 0;
        if (p.status.paused == want)
            return SVC_OK;
        settle(s, p);
        p.status.paused = want;
    }
    raiseStatus(h);
    return SVC_OK;
}

// The same speed while already running changes nothing. Otherwise the position is settled at the
// old speed, the pause ends and the end event is armed again, so a pane stopped at the end can
// play again.
int CServiceManager::AvSpeedPlay(N_HWND hWnd, int speed)
{
    SVC_ENTER("AvSpeedPlay", hWnd, speed);
    if (!hWnd || !validSpeed(speed))
        return SVC_ERR_INVALID_PARAM;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    {
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        auto it = s.panes.find(h);
        if (it == s.panes.end() || !isPlayback(it->second))
            return SVC_ERR_FAILED;
        PaneState& p = it->second;
        // Playing on at a speed also ends a pause.
        if (p.status.speed == speed && !p.status.paused)
            return SVC_OK;
        settle(s, p);
        p.status.speed = speed;
        p.status.paused = 0;
        p.endReported = false;
    }
    raiseStatus(h);
    return SVC_OK;
}

// Unknown panes and live panes give SVC_ERR_FAILED.
int CServiceManager::AvGetPlaySpeed(N_HWND hWnd, tagPlaybackSpeed& speed)
{
    SVC_ENTER("AvGetPlaySpeed", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    VideoState& s = state();
    QMutexLocker lock(&s.mutex);
    const PaneState* pane = playbackPane(s, hWnd);
    if (!pane)
        return SVC_ERR_FAILED;
    speed = static_cast<tagPlaybackSpeed>(pane->status.speed);
    return SVC_OK;
}

namespace {
// Settles, moves 40 ms in the given direction within the range and always leaves the pane paused.
// From 5 000 a back step gives 4 960. The status event is raised only when the step paused a
// running pane.
int stepPane(N_HWND hWnd, int direction)
{
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    bool pausedNow = false;
    {
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        auto it = s.panes.find(h);
        if (it == s.panes.end() || !isPlayback(it->second))
            return SVC_ERR_FAILED;
        PaneState& p = it->second;
        settle(s, p);
        p.posMs = std::clamp<qint64>(p.posMs + direction * kStepMs, qint64(p.rangeBegin) * 1000,
                                     qint64(p.rangeEnd) * 1000 + 999);
        pausedNow = !p.status.paused;
        p.status.paused = 1;
        ++p.frameNo;
    }
    requestRepaint(h);
    if (pausedNow)
        raiseStatus(h);
    return SVC_OK;
}
} // namespace

int CServiceManager::AvStepBack(N_HWND hWnd)
{
    SVC_ENTER("AvStepBack", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    return stepPane(hWnd, -1);
}

int CServiceManager::AvStepForward(N_HWND hWnd)
{
    SVC_ENTER("AvStepForward", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    return stepPane(hWnd, 1);
}

// The voice request scope is built with the pane's channel before the mutex is taken, since
// paneChannel locks it itself.
int CServiceManager::AvStartSound(N_HWND hWnd)
{
    SVC_ENTER("AvStartSound", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    const voice::RequestScope request(voice::kStartPending, paneChannel(state(), h));
    quintptr previous = 0;
    {
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        auto it = s.panes.find(h);
        // Needs the playing flag, so waiting and idle panes fail.
        if (it == s.panes.end() || !it->second.status.playing)
            return SVC_ERR_FAILED;
        VideoChannel c;
        if (!videoChannel(it->second.status.chnId, c) || !c.audio)
            return SVC_ERR_NOT_SUPPORTED;
        if (s.soundPane == h)
            return SVC_OK;
        // The former sound pane loses its flag; a stale handle whose pane is gone is treated as no
        // former pane.
        previous = s.soundPane;
        auto prev = s.panes.find(previous);
        if (prev != s.panes.end())
            prev->second.status.sound = 0;
        else
            previous = 0;
        s.soundPane = h;
        it->second.status.sound = 1;
    }
    if (previous)
        raiseStatus(previous);
    raiseStatus(h);
    return SVC_OK;
}

// Looks up the sound pane's channel for the request scope in one lock pass, then clears sound in a
// second. Returns SVC_OK even when no pane had sound.
int CServiceManager::AvStopSound()
{
    SVC_ENTER("AvStopSound");
    CHN_ID soundChn = -1;
    {
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        auto it = s.panes.find(s.soundPane);
        if (it != s.panes.end())
            soundChn = it->second.status.chnId;
    }
    const voice::RequestScope request(voice::kClosePending, soundChn);
    quintptr previous = 0;
    {
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        auto it = s.panes.find(s.soundPane);
        if (it != s.panes.end()) {
            it->second.status.sound = 0;
            previous = s.soundPane;
        }
        s.soundPane = 0;
    }
    if (previous)
        raiseStatus(previous);
    return SVC_OK;
}

namespace {
// Opens the two-way audio on audioChn; pane is the pane that asked (0: started by channel).
int openTalk(quintptr pane, CHN_ID asked, CHN_ID audioChn)
{
    quintptr previous = 0;
    {
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        s.intercomAsked = asked;
        auto prev = s.panes.find(s.intercomPane);
        if (prev != s.panes.end() && s.intercomPane != pane) {
            prev->second.status.intercom = 0;
            previous = s.intercomPane;
        }
        s.intercomPane = pane;
        auto it = s.panes.find(pane);
        if (it != s.panes.end())
            it->second.status.intercom = 1;
    }
    voice::startTalk(audioChn, pane != 0);
    if (previous)
        raiseStatus(previous);
    if (pane)
        raiseStatus(pane);
    return SVC_OK;
}

// A camera's video channel: the talk runs on its bound audio channel.
int talkOnVideo(quintptr pane, CHN_ID chn)
{
    // Needs the intercom right, audio on the channel and an online channel, whose status is
    // returned when offline. The talk then uses the audio channel bound to the video channel; no
    // binding (id 0) is not supported.
    VideoChannel c;
    if (const int refused = channelFor(chn, kRightIntercom, c))
        return refused;
    if (!c.audio)
        return SVC_ERR_NOT_SUPPORTED;
    if (!c.online())
        return c.status;
    CChannelBean bean;
    if (!org::readChannel(*org::snapshot(), chn, bean) || bean.video.audioChannelId == 0)
        return SVC_ERR_NOT_SUPPORTED;
    return openTalk(pane, chn, bean.video.audioChannelId);
}

// Talk asked from a pane, or for a channel that is not an audio channel, goes through the camera's
// video channel. An audio channel asked directly needs one of the two talk rights and an online
// status, and talks on itself with no pane.
int startIntercom(quintptr pane, CHN_ID chn)
{
    const voice::RequestScope request(voice::kStartPending, chn);
    if (const int refused = requireLogin())
        return refused;
    CChannelBean c;
    if (pane || !org::readChannel(*org::snapshot(), chn, c) || c.channelType != CHANNEL_TYPE_AUDIO)
        return talkOnVideo(pane, chn);
    if ((c.rights & (voice::kRightTalk | voice::kRightTalkAudio)) == 0)
        return SVC_ERR_NO_PERMISSION;
    if (!org::isOnlineStatus(c.status))
        return c.status;
    return openTalk(0, chn, chn);
}
} // namespace

// Only live panes or panes in VIDEO_PLAY_RECORD_FILE playback can start it; other panes fail.
int CServiceManager::AvStartIntercom(N_HWND hWnd)
{
    SVC_ENTER("AvStartIntercom", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    CHN_ID chn = -1;
    {
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        auto it = s.panes.find(h);
        // Live video, or its instant playback (the talk goes on with the camera).
        if (it == s.panes.end()
            || (it->second.status.playType != VIDEO_PLAY_LIVE && it->second.status.playType != VIDEO_PLAY_RECORD_FILE))
            return SVC_ERR_FAILED;
        chn = it->second.status.chnId;
    }
    return startIntercom(h, chn);
}

// Started by channel, so no pane carries the intercom flag.
int CServiceManager::AvStartIntercom(CHN_ID chnId)
{
    SVC_ENTER("AvStartIntercom", chnId);
    return startIntercom(0, chnId);
}

// The asked channel is reported only while voice still has a talk channel, else -1. The talk is
// ended and SVC_OK returned even when no pane had the intercom.
int CServiceManager::AvStopIntercom()
{
    SVC_ENTER("AvStopIntercom");
    CHN_ID asked = -1;
    {
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        asked = voice::talkChannel() != -1 ? s.intercomAsked : -1;
    }
    // The close is reported on the channel the talk was asked for.
    const voice::RequestScope request(voice::kClosePending, asked);
    quintptr previous = 0;
    {
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        auto it = s.panes.find(s.intercomPane);
        if (it != s.panes.end()) {
            it->second.status.intercom = 0;
            previous = s.intercomPane;
        }
        s.intercomPane = 0;
    }
    voice::endTalk();
    if (previous)
        raiseStatus(previous);
    return SVC_OK;
}

// Reports 1 when zoomed in per PaneTools::zoomedIn, else 0; idle and unknown panes fail.
int CServiceManager::AvGetAreaZoomStatus(N_HWND hWnd, int& status)
{
    SVC_ENTER("AvGetAreaZoomStatus", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    VideoState& s = state();
    QMutexLocker lock(&s.mutex);
    auto it = s.panes.find(reinterpret_cast<quintptr>(hWnd));
    if (it == s.panes.end() || it->second.status.playType == VIDEO_PLAY_NONE)
        return SVC_ERR_FAILED;
    status = it->second.tools.zoomedIn(it->second.status) ? 1 : 0;
    return SVC_OK;
}

// Returns the stored modes whether or not the channel is a fisheye.
int CServiceManager::AvGetFishEyePtzFixMode(void* hWnd, tagFisheyePlayerPtzMode& ptzMode,
                                            tagFisheyePlayerfFixMode& fixMode)
{
    SVC_ENTER("AvGetFishEyePtzFixMode", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    VideoState& s = state();
    QMutexLocker lock(&s.mutex);
    auto it = s.panes.find(reinterpret_cast<quintptr>(hWnd));
    if (it == s.panes.end() || it->second.status.playType == VIDEO_PLAY_NONE)
        return SVC_ERR_FAILED;
    ptzMode = static_cast<tagFisheyePlayerPtzMode>(it->second.fisheyePtz);
    fixMode = static_cast<tagFisheyePlayerfFixMode>(it->second.fisheyeFix);
    return SVC_OK;
}

// The fix mode must be 0 to 2 and the PTZ mode one of kModes. The channel must be a fisheye, and
// the change only asks for a repaint, with no status event.
int CServiceManager::AvSetFishEyePtzFixMode(N_HWND hWnd, int ptzMode, int fixMode)
{
    SVC_ENTER("AvSetFishEyePtzFixMode", hWnd, ptzMode, fixMode);
    static const int kModes[] = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12};
    if (!hWnd || fixMode < 0 || fixMode > 2 || std::find(std::begin(kModes), std::end(kModes), ptzMode) == std::end(kModes))
        return SVC_ERR_INVALID_PARAM;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    {
        VideoState& s = state();
        QMutexLocker lock(&s.mutex);
        auto it = s.panes.find(h);
        if (it == s.panes.end() || it->second.status.playType == VIDEO_PLAY_NONE)
            return SVC_ERR_FAILED;
        VideoChannel c;
        if (!videoChannel(it->second.status.chnId, c) || !c.fisheye)
            return SVC_ERR_NOT_SUPPORTED;
        it->second.fisheyeFix = fixMode;
        it->second.fisheyePtz = ptzMode;
    }
    requestRepaint(h);
    return SVC_OK;
}

// Forward means a positive magnification; unknown speeds (magnification 0) count as not forward.
int CCommonUtil::IsPlayForward(int speed)
{
    return GetPlaybackSpeedMagnification(speed) > 0 ? 1 : 0;
}

// The FAST variants share their plain counterparts' magnitudes. Unknown values give 0, which
// validSpeed treats as invalid.
double CCommonUtil::GetPlaybackSpeedMagnification(int speed)
{
    switch (speed) {
    case PLAYBACK_SPEED_1_4: return 0.25;
    case PLAYBACK_SPEED_1_2: return 0.5;
    case PLAYBACK_SPEED_1: return 1;
    case PLAYBACK_SPEED_2: return 2;
    case PLAYBACK_SPEED_4: return 4;
    case PLAYBACK_SPEED_8: return 8;
    case PLAYBACK_SPEED_16: return 16;
    case PLAYBACK_SPEED_BACK_1: return -1;
    case PLAYBACK_SPEED_BACK_2: return -2;
    case PLAYBACK_SPEED_BACK_4: return -4;
    case PLAYBACK_SPEED_FAST_4: return 4;
    case PLAYBACK_SPEED_FAST_8: return 8;
    case PLAYBACK_SPEED_FAST_16: return 16;
    case PLAYBACK_SPEED_FAST_BACK_4: return -4;
    case PLAYBACK_SPEED_FAST_BACK_8: return -8;
    case PLAYBACK_SPEED_FAST_BACK_16: return -16;
    default: return 0;
    }
}
