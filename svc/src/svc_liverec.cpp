// Local and central recording of live panes, reported on the live-recording group (14). A local
// recording is written while it runs, without its suffix until it is saved.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_liverec.h"
#include "svc_localfiles.h"
#include "svc_media_writer.h"
#include "svc_av_loader.h"
#include "svc_paths.h"
#include "svc_session.h"
#include "svc_video.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace svc {
namespace {

// A configured local format of kFormatTs records ts; any other value records mp4.
constexpr int kEventLocalRecordSaved = 67;
constexpr int kEventCentralRecordStopped = 68;
constexpr int kFormatTs = 1;

// What event 67 points to; kept until every observer has returned.
struct SavedRecording
{
    std::string path;   // UTF-8
    int kind = 0;       // 0 mp4, 1 ts
};

// A pane's local recording: frames are written as the time passes, on a thread of its own.
class PaneRecorder
{
public:
    // The writer's container is chosen from the same format that suffixOf later uses to name the
    // file.
    PaneRecorder(quintptr hwnd, CHN_ID chn, const QString& chnName, qint64 startMs, int format)
        : m_hwnd(hwnd), m_chn(chn), m_startMs(startMs), m_format(format),
          m_writer(chn, chnName, startMs, format == kFormatTs ? MediaWriter::Ts : MediaWriter::Mp4)
    {
    }
    // Ends at the current time without keeping the file. If end already ran, it returns at once
    // and the writer is not touched again.
    ~PaneRecorder() { end(QDateTime::currentMSecsSinceEpoch(), false); }

    // Opens the file without its suffix and starts writing.
    bool start(const QString& partPath)
    {
        // The thread starts only after the file opened, so run never writes to an unopened writer.
        if (!m_writer.open(partPath))
            return false;
        m_part = partPath;
        m_thread = std::thread([this]() { run(); });
        return true;
    }
    // Writes up to stopMs and ends the file; keep false removes it. False when the file could
    // not be completed.
    bool end(qint64 stopMs, bool keep)
    {
        {
            // m_stopping makes end run its work once; a second call returns false and does nothing
            // more.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping)
                return false;
            m_stopping = true;
            m_stopMs = stopMs;
        }
        // The notify wakes run from its wait early. The join then waits for run's final write up
        // to m_stopMs.
        m_cv.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        // The file is discarded when it is not to be kept or when any write failed.
        if (!keep || !m_ok) {
            m_writer.discard();
            return false;
        }
        return m_writer.finish();
    }
    CHN_ID channel() const { return m_chn; }
    qint64 startMs() const { return m_startMs; }
    int format() const { return m_format; }
    QString part() const { return m_part; }

private:
    void run()
    {
        lowerThreadPriority();
        std::unique_lock<std::mutex> lock(m_mutex);
        bool idle = false;
        while (m_ok) {
            // When the pane is playing, the next wake is one frame past what has been written, in
            // wall-clock ms; with startMs 5000 and 400 ms written, that is 5400 plus one frame. An
            // idle pane is polled again one frame from now.
            const qint64 next = idle ? QDateTime::currentMSecsSinceEpoch() + MediaWriter::kFrameMs
                                     : m_startMs + m_writer.writtenMs() + MediaWriter::kFrameMs;
            m_cv.wait_until(lock, std::chrono::system_clock::time_point(std::chrono::milliseconds(next)),
                            [this]() { return m_stopping; });
            const bool last = m_stopping;
            const qint64 upTo = (last ? m_stopMs : QDateTime::currentMSecsSinceEpoch()) - m_startMs;
            // The lock is dropped while the pane is read and frames are written, so end can set
            // m_stopping without waiting for a write.
            lock.unlock();
            // A pane that stopped playing without ending its recording gets no more frames.
            PaneFrame f;
            // On the last pass the pane is not checked, so the final write up to stopMs always
            // happens. An idle pass writes nothing and counts as success.
            idle = !last && !(paneFrame(m_hwnd, f) && f.status.localRecord && f.status.chnId == m_chn);
            const bool ok = idle || m_writer.writeTo(upTo);
            lock.lock();
            // A failed write ends the loop, and end then discards the file.
            m_ok = ok;
            if (last)
                break;
        }
    }

    const quintptr m_hwnd;
    const CHN_ID m_chn;
    const qint64 m_startMs;
    const int m_format;
    MediaWriter m_writer;
    QString m_part;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_stopping = false;
    qint64 m_stopMs = 0;
    bool m_ok = true;
};

// g_mutex guards g_recorders. Recorders are destroyed outside it, since destruction joins their
// thread.
QMutex g_mutex;
std::map<quintptr, std::unique_ptr<PaneRecorder>> g_recorders;   // by pane

// Forbidden and control characters become '_', ".." becomes "_", and the result is trimmed. For
// example, "a/b..c" gives "a_b_c", and an empty result becomes "channel".
QString fileStem(const QString& name)
{
    QString out;
    for (QChar c : name)
        out += QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32 ? QChar('_') : c;
    out.replace(QStringLiteral(".."), QStringLiteral("_"));
    out = out.trimmed();
    return out.isEmpty() ? QStringLiteral("channel") : out;
}

QString suffixOf(int format)
{
    return format == kFormatTs ? QStringLiteral(".ts") : QStringLiteral(".mp4");
}

// Starts a pane's recording into the local recording folder, named without its suffix while
// it runs.
int startRecording(quintptr hwnd, CHN_ID chn, const QString& chnName, qint64 startMs,
                   std::unique_ptr<PaneRecorder>& out)
{
    CRecordParam cfg;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_RECORD, &cfg);
    QString folder = QString::fromStdString(cfg.strLocalPath);
    if (folder.isEmpty())
        folder = dataDir() + QStringLiteral("record/");
    const QString name = fileStem(chnName);
    QDir dir(folder);
    // Each channel name gets its own subfolder.
    if (!makeFolder(dir.absoluteFilePath(name)))
        return SVC_ERR_IO;
    const int format = cfg.nLocalFormat == kFormatTs ? kFormatTs : 0;
    const QString stem = dir.absoluteFilePath(name) + QLatin1Char('/') + name + QLatin1Char('_')
        + QDateTime::fromMSecsSinceEpoch(startMs).toString(QStringLiteral("yyyyMMddhhmmss"));
    QString part = stem;
    // Picks a name that is free both without and with the suffix; if stem is taken, stem_1 is
    // tried, then stem_2, and so on.
    for (int n = 1; QFileInfo::exists(part) || QFileInfo::exists(part + suffixOf(format)); ++n)
        part = stem + QStringLiteral("_%1").arg(n);
    auto rec = std::make_unique<PaneRecorder>(hwnd, chn, chnName, startMs, format);
    if (!rec->start(part))
        return SVC_ERR_IO;
    out = std::move(rec);
    return SVC_OK;
}

// Ends a pane's recording at stopMs, gives the file its suffix and indexes it.
int saveRecording(PaneRecorder& rec, qint64 stopMs, SavedRecording& saved)
{
    // end with keep set finishes the file; on failure the writer has already discarded it.
    if (!rec.end(stopMs, true))
        return SVC_ERR_IO;
    const QString part = rec.part();
    QString file = part + suffixOf(rec.format());
    // When part.mp4 exists, part_1.mp4 is tried, then part_2.mp4.
    for (int n = 1; QFileInfo::exists(file); ++n)
        file = part + QStringLiteral("_%1").arg(n) + suffixOf(rec.format());
    if (!QFile::rename(part, file)) {
        QFile::remove(part);
        return SVC_ERR_IO;
    }
    // The index holds what the file holds.
    int kind = 0;
    qint64 ms = 0;
    // A file that cannot be read stays on disk and the call still succeeds, but the file is not
    // indexed. The end second rounds up: with begin 100 and 2500 ms of media, the end is 103.
    if (localfiles::readFile(file, kind, ms) == SVC_OK) {
        const N_TIME_T begin = static_cast<N_TIME_T>(rec.startMs() / 1000);
        localfiles::index(rec.channel(), begin, begin + static_cast<N_TIME_T>((ms + 999) / 1000), file);
    }
    saved.path = file.toStdString();
    saved.kind = rec.format();
    return SVC_OK;
}

} // namespace

void liverec::stopAll()
{
    // The map is swapped out under the lock and destroyed outside it, so the joining threads never
    // hold g_mutex.
    std::map<quintptr, std::unique_ptr<PaneRecorder>> gone;
    {
        QMutexLocker lock(&g_mutex);
        gone.swap(g_recorders);
    }
    gone.clear();   // each drops its unfinished file
}

namespace {

void paneChanged(quintptr hwnd)
{
    raiseEvent(EVENT_GROUP_PANE, CEventBean(PANE_EVENT_STATUS, static_cast<long long>(hwnd)));
}

} // namespace
} // namespace svc

using namespace svc;

int CServiceManager::AvStartRecord(N_HWND hWnd)
{
    SVC_ENTER("AvStartRecord", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    if (const int refused = requireLogin())
        return refused;
    if (const int missing = videoLibraries())
        return missing;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    CHN_ID chn = 0;
    QString name;
    bool was = false;
    std::unique_ptr<PaneRecorder> stale;
    {
        QMutexLocker lock(&g_mutex);
        // The call sets the pane's local-recording flag and reports the pane's channel and name;
        // was tells whether the flag was already set.
        if (!setPaneRecording(h, false, true, chn, name, was))
            return SVC_ERR_FAILED;
        if (was)
            return SVC_ERR_BUSY;
        if (const int refused = paneCameraRight(chn, kRightLocalRecord)) {
            // Each failure after this point clears the flag again.
            setPaneRecording(h, false, false, chn, name, was);
            return refused;
        }
        // A recording the pane left when it stopped playing is dropped.
        auto it = g_recorders.find(h);
        if (it != g_recorders.end()) {
            stale = std::move(it->second);
            g_recorders.erase(it);
        }
        std::unique_ptr<PaneRecorder> rec;
        // Frames from the whole second the recording starts in, as its name and index tell.
        const qint64 startMs = QDateTime::currentMSecsSinceEpoch() / 1000 * 1000;
        if (const int r = startRecording(h, chn, name, startMs, rec)) {
            setPaneRecording(h, false, false, chn, name, was);
            return r;
        }
        g_recorders[h] = std::move(rec);
    }
    // The stale recorder is destroyed only after the lock is released, since it joins its thread
    // and drops its file.
    stale.reset();
    paneChanged(h);
    logChannelOp(53, chn, SVC_OK);
    return SVC_OK;
}

int CServiceManager::AvStopRecord(N_HWND hWnd)
{
    SVC_ENTER("AvStopRecord", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    CHN_ID chn = 0;
    QString name;
    bool was = false;
    std::unique_ptr<PaneRecorder> rec;
    // The stop time is taken before the lock, so the recording ends at the moment of the call.
    const qint64 stopMs = QDateTime::currentMSecsSinceEpoch();
    {
        QMutexLocker lock(&g_mutex);
        // The pane's recorder is taken out even when the pane was not recording, so it is
        // destroyed on return.
        const bool stopped = setPaneRecording(h, false, false, chn, name, was) && was;
        auto it = g_recorders.find(h);
        if (it != g_recorders.end()) {
            rec = std::move(it->second);
            g_recorders.erase(it);
        }
        if (!stopped)
            return SVC_ERR_FAILED;   // the dropped recording leaves no file
    }
    paneChanged(h);
    // The shared pointer handed to raiseEvent keeps the path and kind alive, because the event
    // carries only their addresses.
    auto saved = std::make_shared<SavedRecording>();
    const int r = rec ? saveRecording(*rec, stopMs, *saved) : SVC_ERR_IO;
    logChannelOp(54, chn, r);
    if (r != SVC_OK)
        return r;
    CEventBean ev(kEventLocalRecordSaved, 0, static_cast<long long>(reinterpret_cast<quintptr>(&saved->path)),
                  static_cast<long long>(reinterpret_cast<quintptr>(&saved->kind)));
    raiseEvent(EVENT_GROUP_LIVE_RECORD, ev, saved);
    return SVC_OK;
}

int CServiceManager::AvStartManualRec(N_HWND hWnd)
{
    SVC_ENTER("AvStartManualRec", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    if (const int refused = requireLogin())
        return refused;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    CHN_ID chn = 0;
    QString name;
    bool was = false;
    // Manual recording only sets the pane's flag with the first argument true; no recorder, file
    // or library check is involved.
    if (!setPaneRecording(h, true, true, chn, name, was))
        return SVC_ERR_FAILED;
    if (was)
        return SVC_ERR_BUSY;
    paneChanged(h);
    return SVC_OK;
}

int CServiceManager::AvStopManualRec(N_HWND hWnd)
{
    SVC_ENTER("AvStopManualRec", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    CHN_ID chn = 0;
    QString name;
    bool was = false;
    if (!setPaneRecording(h, true, false, chn, name, was) || !was)
        return SVC_ERR_FAILED;
    paneChanged(h);
    // Stopping a manual recording raises event 68 with no other data.
    raiseEvent(EVENT_GROUP_LIVE_RECORD, CEventBean(kEventCentralRecordStopped));
    return SVC_OK;
}
