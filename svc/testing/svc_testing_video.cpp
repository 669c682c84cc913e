/*
 * Test hooks for video panes, PTZ and recordings. Pane queries turn the N_HWND into a quintptr,
 * ask svc::paneFrame for a PaneFrame snapshot, and copy the fields a test needs into out
 * parameters; they answer false or 0 when the library has no frame for the handle. PTZ setup
 * writes res_channels and the PTZ tables directly and announces the change with event 35.
 * Recording helpers look up the channel name and pass times in milliseconds to svc::MediaWriter.
 */
#include "svc_testing_video.h"
#include <QDirIterator>
#include "CCommonUtil.h"
#include "svc_av_loader.h"
#include "svc_core.h"
#include "svc_ptz.h"
#include "svc_media_writer.h"
#include "svc_video.h"
#include "svc_events.h"
#include "svc_org_store.h"
#include "svc_store.h"

namespace SvcTesting {

void SetCpuLoad(int percent)
{
    svc::setFixedCpuLoad(percent);
}

void SetPatrolRunning(CHN_ID channel, bool running)
{
    svc::ptz::setPatrolRunning(channel, running);
}

bool PtzPosition(CHN_ID channel, double& pan, double& tilt, double& zoom, bool& moving)
{
    // The out values are written whatever v.ptz says; only the return value reports it.
    const svc::PtzView v = svc::ptz::position(channel);
    pan = v.pan;
    tilt = v.tilt;
    zoom = v.zoom;
    moving = v.moving;
    return v.ptz;
}

bool PaneZoom(N_HWND hWnd, double area[4], double display[4])
{
    svc::PaneFrame f;
    // With no frame, the arrays stay untouched; otherwise each gets x, y, width, height.
    if (!svc::paneFrame(reinterpret_cast<quintptr>(hWnd), f))
        return false;
    const QRectF& a = f.tools.zoomArea;
    const QRectF& d = f.tools.display;
    area[0] = a.x(); area[1] = a.y(); area[2] = a.width(); area[3] = a.height();
    display[0] = d.x(); display[1] = d.y(); display[2] = d.width(); display[3] = d.height();
    return true;
}

bool PaneOverlays(N_HWND hWnd, bool& iva, bool& smartArea, bool& banding)
{
    svc::PaneFrame f;
    if (!svc::paneFrame(reinterpret_cast<quintptr>(hWnd), f))
        return false;
    iva = f.tools.iva;
    smartArea = f.tools.smartArea;
    banding = f.tools.banding;
    return true;
}

bool PanePtzLine(N_HWND hWnd)
{
    svc::PaneFrame f;
    return svc::paneFrame(reinterpret_cast<quintptr>(hWnd), f) && f.ptz.ptz;
}

bool PanePicture(N_HWND hWnd, QImage& picture, qint64& timeMs)
{
    svc::PaneFrame f;
    // A frame with a null picture also answers false, leaving picture and timeMs as they were.
    if (!svc::paneFrame(reinterpret_cast<quintptr>(hWnd), f) || f.picture.isNull())
        return false;
    picture = f.picture;
    timeMs = f.pictureTimeMs;
    return true;
}

bool PaneFileFailed(N_HWND hWnd)
{
    return svc::paneFileFailed(reinterpret_cast<quintptr>(hWnd));
}

void SetPlaybackClock(std::function<qint64()> clock)
{
    svc::setPlaybackClock(std::move(clock));
}

RendererCounts Renderer(N_HWND hWnd)
{
    // Field-by-field copy into the public struct; a null hWnd goes to the library as 0.
    const svc::RendererCounts c = svc::rendererCounts(reinterpret_cast<quintptr>(hWnd));
    RendererCounts out;
    out.ticks = c.ticks;
    out.paints = c.paints;
    out.atFrameRate = c.atFrameRate;
    out.paintedFrame = c.paintedFrame;
    out.framesShown = c.framesShown;
    return out;
}

unsigned long long PaneFrameNumber(N_HWND hWnd)
{
    svc::PaneFrame f;
    // 0 both when there is no frame and when the frame number itself is 0.
    return svc::paneFrame(reinterpret_cast<quintptr>(hWnd), f) ? f.frameNo : 0;
}

void MakePtzCamera(CHN_ID channel, bool recordedPatrol, int speed)
{
    // Ability bit 8 is OR-ed in, so the other bits are kept.
    svc::Store::exec(QStringLiteral("UPDATE res_channels SET ptz = 1, ability = ability | 8, recorded_patrol = ? WHERE id = ?"),
                     {recordedPatrol ? 1 : 0, channel});
    // A key conflict replaces the earlier speed row.
    svc::Store::exec(QStringLiteral("INSERT OR REPLACE INTO ptz_speeds (chn, speed) VALUES (?, ?)"), {channel, speed});
    svc::org::invalidate();
    svc::raiseEvent(EVENT_GROUP_DEVICE, CEventBean(35));
}

void SetRecordedPatrolListed(CHN_ID channel, bool listed)
{
    // Listing writes one fixed track row (pan 40, tilt -15, zoom 1, 1000 ms) and no commands.
    // Neither branch invalidates or raises an event.
    if (listed) {
        svc::Store::exec(QStringLiteral("INSERT OR REPLACE INTO ptz_tracks (chn, pan, tilt, zoom, duration) "
                                        "VALUES (?, 40, -15, 1, 1000)"),
                         {channel});
        return;
    }
    // Removes the channel's track commands as well as the track.
    svc::Store::exec(QStringLiteral("DELETE FROM ptz_track_cmds WHERE chn = ?"), {channel});
    svc::Store::exec(QStringLiteral("DELETE FROM ptz_tracks WHERE chn = ?"), {channel});
}

bool StoreRoute(CHN_ID channel, const CCruiseBean& route)
{
    return svc::ptz::writeRoute(channel, route);
}

namespace {
QString channelName(CHN_ID channel)
{
    svc::VideoChannel c;
    // Empty name when the channel is unknown; callers still pass it on.
    return svc::videoChannel(channel, c) ? c.name : QString();
}
} // namespace

bool WriteVideoFile(const QString& path, CHN_ID channel, qint64 startSec, int seconds, int kind)
{
    // seconds is widened to qint64 before multiplying, so long spans such as 3,000,000 s stay in
    // range.
    return svc::MediaWriter::writeFile(path, channel, channelName(channel), startSec * 1000, qint64(seconds) * 1000,
                                       kind);
}

void SetVideoLibraryFile(const QString& library, const QString& file)
{
    svc::setVideoLibraryFile(library, file);
}

QImage RecordedPicture(CHN_ID channel, qint64 ms)
{
    return svc::MediaWriter::picture(channel, channelName(channel), ms);
}

QStringList SeededLocalFiles(const QString& camera)
{
    QStringList out;
    // No subdirectory flag, so only the camera's own folder is searched. The path is a plain
    // concatenation, so the data path needs its trailing separator.
    QDirIterator it(QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + QStringLiteral("record/") + camera,
                    {QStringLiteral("*.ts")}, QDir::Files);
    while (it.hasNext())
        out << it.next();
    // Sorted because the iterator's order is unspecified; a missing folder yields an empty list.
    out.sort();
    return out;
}

} // namespace SvcTesting
