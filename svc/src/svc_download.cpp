// Download family: recording download tasks run by one worker thread at a lowered priority,
// reported by event 69 on group 15. Files go to configuration section 3's download folder,
// named without their suffix until complete; a stopped download keeps the part written as a
// complete file, a failed or cleared one leaves no file.
#include "CServiceManager.h"
#include "CCommonUtil.h"
#include "svc_core.h"
#include "svc_download.h"
#include "svc_av_loader.h"
#include "svc_events.h"
#include "svc_localfiles.h"
#include "svc_media_writer.h"
#include "svc_paths.h"
#include "svc_session.h"
#include "svc_video.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace svc {
namespace download {
namespace {

constexpr int kEventTask = 69;
constexpr int kSubTask = 1;
constexpr int kSubJobStart = 2;
constexpr int kSubJobResult = 3;
constexpr int kRightDownload = 0x4;
constexpr int kIdleMs = 100;
constexpr int kSliceMs = 40;   // encoding between two looks at the task list
constexpr int kLogStart = 50;  // operation log: "start downloading recording(%1)"
constexpr int kLogStop = 51;   // "stop downloading recording"

struct Task
{
    CDownloadTaskBean bean;
    int kind = localfiles::kKindMp4;
    int speed = DOWNLOAD_SPEED_NORMAL;
    bool noRecording = false;
    double doneSec = 0;    // seconds of the range written so far
    QString partPath;      // the file without suffix while running
    QString chnName;       // as the frames show it
    std::shared_ptr<MediaWriter> writer;   // open from the first frame to the end
    bool busy = false;     // frames are being encoded outside the lock
    int waiting = 0;       // callers waiting for the slice to end: the worker starts no other
};

std::mutex g_mutexDownload;
std::condition_variable g_cv;       // wakes the worker
std::condition_variable g_idle;     // a task's encoding slice ended
std::map<uint32_t, Task> g_tasks;
uint32_t g_nextId = 1;
bool g_held = false;
bool g_stopping = false;
std::thread g_worker;

// The family's entries while the engine stops: once stopping has begun an entry answers at
// once, before it touches any shared state; the stop waits for the entries under way. Never
// destroyed: a thread may call in while the program's static objects end.
struct Gate
{
    std::mutex mutex;
    std::condition_variable left;
    int inside = 0;
    bool closed = false;
};

Gate& gate()
{
    static Gate* const g = new Gate;
    return *g;
}

class Entry
{
public:
    Entry()
    {
        Gate& g = gate();
        std::lock_guard<std::mutex> lock(g.mutex);
        m_in = !g.closed;
        if (m_in)
            ++g.inside;
    }
    ~Entry()
    {
        if (!m_in)
            return;
        Gate& g = gate();
        std::lock_guard<std::mutex> lock(g.mutex);
        if (--g.inside == 0)
            g.left.notify_all();
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    explicit operator bool() const { return m_in; }

private:
    bool m_in = false;
};

// Refuses new entries and waits until those under way have left.
void closeGate()
{
    Gate& g = gate();
    std::unique_lock<std::mutex> lock(g.mutex);
    g.closed = true;
    g.left.wait(lock, [&g]() { return g.inside == 0; });
}

void openGate()
{
    Gate& g = gate();
    std::lock_guard<std::mutex> lock(g.mutex);
    g.closed = false;
}

void report(const CDownloadTaskBean& bean)
{
    auto keep = std::make_shared<CDownloadTaskBean>(bean);
    raiseEvent(EVENT_GROUP_DOWNLOAD,
               CEventBean(kEventTask, 0, static_cast<long long>(reinterpret_cast<quintptr>(keep.get())), kSubTask),
               keep);
}

// A channel name as a file name: no invalid characters, separators, ".." or leading "-"/".".
QString fileStem(const QString& name)
{
    QString out;
    for (QChar c : name)
        out += QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32 ? QChar('_') : c;
    while (out.contains(QStringLiteral("..")))
        out.replace(QStringLiteral(".."), QStringLiteral("_"));
    out = out.trimmed();
    while (!out.isEmpty() && (out.at(0) == QLatin1Char('-') || out.at(0) == QLatin1Char('.')))
        out.remove(0, 1);
    return out.isEmpty() ? QStringLiteral("channel") : out;
}

QString suffix(int kind)
{
    return kind == localfiles::kKindTs ? QStringLiteral(".ts") : QStringLiteral(".mp4");
}

// A base in folder such that neither base nor base + suffix names an existing file.
QString freeBase(const QString& folder, const QString& stem, int kind)
{
    QString base = stem;
    for (int n = 1; QFileInfo::exists(folder + base) || QFileInfo::exists(folder + base + suffix(kind)); ++n)
        base = stem + QStringLiteral("(%1)").arg(n);
    return base;
}

// Creates the empty suffix-less file of a task starting from 0 (its name is taken from then
// on); false when it cannot be written.
bool createPart(Task& t, const QString& folder, const QString& stem)
{
    if (!makeFolder(folder))
        return false;
    const QString base = freeBase(folder, stem, t.kind);
    QFile f(folder + base);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    f.close();
    keepPrivate(f.fileName());
    t.partPath = folder + base;
    t.writer.reset();
    t.bean.strFolder = folder.toLocal8Bit().toStdString();
    t.bean.strFileName = base.toLocal8Bit().toStdString();
    return true;
}

// Removes what a task wrote so far: a stopped or failed download leaves no file.
void dropFile(Task& t)
{
    if (t.writer)
        t.writer->discard();
    t.writer.reset();
    if (!t.partPath.isEmpty())
        QFile::remove(t.partPath);
    t.partPath.clear();
    t.bean.llDownloadedSize = 0;
}

// Ends a task whose file could not be written: nothing is left, the reason goes with the
// task's report and into the log.
void failTask(Task& t, int code, const QString& why)
{
    const QString path = t.partPath;
    dropFile(t);
    t.bean.state = DOWNLOAD_STATE_FAILED;
    t.bean.nErrorCode = code ? code : SVC_ERR_FAILED;
    log(4, QStringLiteral("Download %1 of %2 into %3 failed: %4")
               .arg(t.bean.taskId)
               .arg(t.chnName, QDir::toNativeSeparators(path),
                    why.isEmpty() ? QStringLiteral("the file could not be written") : why));
}

// Fails a task with the writer's reason.
void failTask(Task& t)
{
    const int code = t.writer ? t.writer->errorCode() : 0;
    const QString why = t.writer ? t.writer->errorText() : QString();
    failTask(t, code, why);
}

// Ends the written file and gives it its suffix (never over another file); false when the
// file could not be completed (then the task failed and nothing is left).
bool finishFile(Task& t)
{
    if (t.partPath.isEmpty() || !t.writer || !t.writer->finish()) {
        failTask(t);
        return false;
    }
    t.writer.reset();
    const QFileInfo info(t.partPath);
    t.bean.llDownloadedSize = info.size();
    const QString folder = info.absolutePath() + QLatin1Char('/');
    QString name = info.fileName() + suffix(t.kind);
    for (int n = 1; QFileInfo::exists(folder + name); ++n)
        name = info.fileName() + QStringLiteral("(%1)").arg(n) + suffix(t.kind);
    QFile file(t.partPath);
    if (!file.rename(folder + name)) {
        failTask(t, SVC_ERR_IO, file.errorString());   // names and removes the part
        return false;
    }
    t.partPath.clear();
    t.bean.strFileName = name.toLocal8Bit().toStdString();
    return true;
}

double totalSec(const Task& t)
{
    return std::max<double>(1, t.bean.endTime - t.bean.beginTime);
}

void setProgress(Task& t, double doneSec)
{
    const double total = totalSec(t);
    t.doneSec = std::min(doneSec, total);
    t.bean.progress = std::min(100, int(t.doneSec * 100 / total));
    t.bean.nDownloadedSec = uint32_t(t.doneSec);
    t.bean.nRemainSec = uint32_t(total - t.doneSec);
}

bool running(const Task& t)
{
    return t.bean.state == DOWNLOAD_STATE_DOWNLOADING || t.bean.state == DOWNLOAD_STATE_WAITING;
}

// A waiting task starts (or ends without a recording); true when it changed.
bool start(Task& t)
{
    if (t.bean.state != DOWNLOAD_STATE_WAITING)
        return false;
    if (t.noRecording) {
        t.bean.state = DOWNLOAD_STATE_NO_RECORDING;
        t.bean.progress = 0;
        return true;
    }
    t.bean.state = DOWNLOAD_STATE_DOWNLOADING;
    return true;
}

// Waits under the lock until no slice of the task runs; false when the task went meanwhile.
bool waitIdle(std::unique_lock<std::mutex>& lock, uint32_t id)
{
    auto it = g_tasks.find(id);
    if (it == g_tasks.end())
        return false;
    ++it->second.waiting;
    g_idle.wait(lock, [id]() {
        auto i = g_tasks.find(id);
        return i == g_tasks.end() || !i->second.busy;
    });
    it = g_tasks.find(id);
    if (it == g_tasks.end())
        return false;
    --it->second.waiting;
    return true;
}

// Encodes a downloading task toward targetSec of its range for at most budgetMs (0: to the
// target), outside the lock; finishes the file at the end of the range. True when the task
// changed (to be reported). A task stopped meanwhile has already ended its file.
bool advance(std::unique_lock<std::mutex>& lock, uint32_t id, double targetSec, int budgetMs)
{
    Task* t = &g_tasks.at(id);
    if (t->bean.state != DOWNLOAD_STATE_DOWNLOADING || t->busy)
        return false;
    const double total = totalSec(*t);
    targetSec = std::min(targetSec, total);
    const bool opened = bool(t->writer);
    if (!opened)
        t->writer = std::make_shared<MediaWriter>(t->bean.chnId, t->chnName, qint64(t->bean.beginTime) * 1000,
                                                  t->kind == localfiles::kKindTs ? MediaWriter::Ts : MediaWriter::Mp4);
    const std::shared_ptr<MediaWriter> writer = t->writer;
    const QString part = t->partPath;
    t->busy = true;
    lock.unlock();
    bool ok = opened || writer->open(part);
    if (ok)
        ok = writer->writeTo(qint64(targetSec * 1000), budgetMs);
    const qint64 writtenMs = writer->writtenMs();
    const qint64 bytes = writer->bytes();
    lock.lock();
    auto it = g_tasks.find(id);
    if (it == g_tasks.end()) {
        g_idle.notify_all();
        return false;
    }
    t = &it->second;
    t->busy = false;
    g_idle.notify_all();
    if (t->bean.state != DOWNLOAD_STATE_DOWNLOADING)
        return false;
    const int before = t->bean.progress;
    if (!ok) {
        failTask(*t);
        return true;
    }
    setProgress(*t, writtenMs / 1000.0);
    t->bean.llDownloadedSize = bytes;
    if (writtenMs >= qint64(total * 1000)) {
        if (finishFile(*t)) {
            t->bean.state = DOWNLOAD_STATE_FINISHED;
            t->bean.progress = 100;
        }
        return true;
    }
    return t->bean.progress != before;
}

// Ends a running task. A stop by the user keeps what was written as a complete file of its
// own (the task window opens it); otherwise the file goes. False when the task is gone or no
// longer runs.
bool stopTask(std::unique_lock<std::mutex>& lock, uint32_t id, bool keep)
{
    if (!waitIdle(lock, id))
        return false;
    Task& t = g_tasks.at(id);
    if (!running(t))
        return false;
    t.bean.state = DOWNLOAD_STATE_STOPPED;
    if (keep && t.writer && t.writer->writtenMs() > 0)
        finishFile(t);   // a part that cannot be completed fails the task
    else
        dropFile(t);
    return true;
}

// Stops every running task (under the lock).
void stopAll(std::unique_lock<std::mutex>& lock)
{
    std::vector<uint32_t> ids;
    for (const auto& [id, t] : g_tasks)
        ids.push_back(id);
    for (uint32_t id : ids)
        stopTask(lock, id, false);
}

void work()
{
    lowerThreadPriority();
    std::unique_lock<std::mutex> lock(g_mutexDownload);
    uint32_t last = 0;   // the task of the last slice: tasks take turns
    while (!g_stopping) {
        std::vector<CDownloadTaskBean> changed;
        uint32_t next = 0;
        if (!g_held) {
            for (auto& [id, t] : g_tasks)
                if (start(t))
                    changed.push_back(t.bean);
            for (auto& [id, t] : g_tasks)
                if (t.bean.state == DOWNLOAD_STATE_DOWNLOADING && !t.busy && !t.waiting
                    && (next == 0 || (next <= last && id > last)))
                    next = id;
        }
        if (next) {
            last = next;
            if (advance(lock, next, totalSec(g_tasks.at(next)), kSliceMs) && g_tasks.count(next))
                changed.push_back(g_tasks.at(next).bean);
        }
        for (const CDownloadTaskBean& b : changed)
            report(b);   // queued under the lock: reports keep the order of the changes
        if (!next && !g_stopping)
            g_cv.wait_for(lock, std::chrono::milliseconds(kIdleMs));
    }
}

// Starts the worker unless it runs (under the lock). Only entries call it: none runs once the
// engine stopped.
void ensureWorker()
{
    if (!g_worker.joinable()) {
        g_stopping = false;
        g_worker = std::thread(work);
    }
    g_cv.notify_all();
}

void downloadFolder(QString& folder, int& kind)
{
    CRecordParam cfg;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_RECORD, &cfg);
    folder = QString::fromStdString(cfg.strDownloadPath);
    if (folder.isEmpty())
        folder = dataDir() + QStringLiteral("download/");
    folder = QDir::cleanPath(QDir(folder).absolutePath()) + QLatin1Char('/');
    kind = cfg.nDownloadFormat == localfiles::kKindTs ? localfiles::kKindTs : localfiles::kKindMp4;
}

} // namespace

void stop()
{
    closeGate();
    {
        std::lock_guard<std::mutex> lock(g_mutexDownload);
        g_stopping = true;
    }
    g_cv.notify_all();
    if (g_worker.joinable())
        g_worker.join();
    std::unique_lock<std::mutex> lock(g_mutexDownload);
    stopAll(lock);   // no half files are left behind
}

void open()
{
    openGate();
}

void reset()
{
    std::unique_lock<std::mutex> lock(g_mutexDownload);
    stopAll(lock);
    g_tasks.clear();
    g_held = false;
}

void setHeld(bool held)
{
    std::lock_guard<std::mutex> lock(g_mutexDownload);
    g_held = held;
}

bool runTo(uint32_t taskId, int progress)
{
    std::vector<CDownloadTaskBean> changed;
    {
        std::unique_lock<std::mutex> lock(g_mutexDownload);
        if (!waitIdle(lock, taskId) || !running(g_tasks.at(taskId)))
            return false;
        Task& t = g_tasks.at(taskId);
        if (start(t))
            changed.push_back(t.bean);
        if (t.bean.state == DOWNLOAD_STATE_DOWNLOADING) {
            const double total = totalSec(t);
            advance(lock, taskId, progress >= 100 ? total : total * std::clamp(progress, 0, 99) / 100.0, 0);
            if (g_tasks.count(taskId))
                changed.push_back(g_tasks.at(taskId).bean);
        }
        for (const CDownloadTaskBean& b : changed)
            report(b);
    }
    return true;
}

std::vector<CDownloadTaskBean> tasks()
{
    std::lock_guard<std::mutex> lock(g_mutexDownload);
    std::vector<CDownloadTaskBean> out;
    for (const auto& [id, t] : g_tasks)
        out.push_back(t.bean);
    return out;
}

void raiseScheduleJob(uint32_t jobId, const std::list<CHN_ID>& channels, const std::vector<int>& results)
{
    auto list = std::make_shared<std::list<CHN_ID>>(channels);
    raiseEvent(EVENT_GROUP_DOWNLOAD,
               CEventBean(kEventTask, jobId, static_cast<long long>(reinterpret_cast<quintptr>(list.get())),
                          kSubJobStart),
               list);
    size_t i = 0;
    for (CHN_ID chn : channels) {
        if (i >= results.size())
            break;
        auto r = std::make_shared<CNewSubRecplanBean>();
        r->taskId = jobId;
        r->chnId = chn;
        r->result = results[i++];
        raiseEvent(EVENT_GROUP_DOWNLOAD,
                   CEventBean(kEventTask, jobId, static_cast<long long>(reinterpret_cast<quintptr>(r.get())),
                              kSubJobResult),
                   r);
    }
}

} // namespace download
} // namespace svc

using namespace svc;
using namespace svc::download;

int CServiceManager::AvRecordStartDownload(long long channel, tagRecordSrc source, tagRecordType type, int begin,
                                           int end, tagDownloadSpeed speed)
{
    const Entry entry;
    if (!entry)
        return SVC_ERR_FAILED;
    SVC_ENTER("AvRecordStartDownload", channel, int(source), int(type), begin, end, int(speed));
    VideoChannel c;
    if (const int refused = channelFor(channel, kRightDownload, c)) {
        if (refused == SVC_ERR_NO_PERMISSION)
            logChannelOp(kLogStart, channel, refused, c.name);
        return refused;
    }
    if (begin >= end)
        return SVC_ERR_INVALID_PARAM;
    RECORD_LIST found;
    const bool any = searchRecords(channel, int(source), int(type), begin, end, found) == SVC_OK && !found.empty();
    if (any) {
        if (const int missing = videoLibraries())
            return missing;
    }
    Task t;
    QString folder;
    downloadFolder(folder, t.kind);
    t.speed = int(speed);
    t.chnName = c.name;
    t.noRecording = !any;
    t.bean.chnId = channel;
    t.bean.beginTime = begin;
    t.bean.endTime = end;
    t.bean.state = DOWNLOAD_STATE_WAITING;
    setProgress(t, 0);
    const QString stem = fileStem(c.name) + QLatin1Char('_')
        + QDateTime::fromSecsSinceEpoch(begin).toString(QStringLiteral("yyyyMMddhhmmss"));
    {
        // Names are chosen one task at a time.
        std::unique_lock<std::mutex> lock(g_mutexDownload);
        if (any && !createPart(t, folder, stem)) {
            lock.unlock();
            logChannelOp(kLogStart, channel, SVC_ERR_IO, c.name);
            return SVC_ERR_IO;
        }
        t.bean.taskId = g_nextId++;
        g_tasks[t.bean.taskId] = t;
        report(t.bean);
        ensureWorker();
    }
    logChannelOp(kLogStart, channel, SVC_OK, c.name);
    return SVC_OK;
}

int CServiceManager::BatchTaskStop(unsigned int taskId)
{
    const Entry entry;
    if (!entry)
        return SVC_ERR_FAILED;
    SVC_ENTER("BatchTaskStop", taskId);
    CHN_ID chn = 0;
    {
        std::unique_lock<std::mutex> lock(g_mutexDownload);
        if (!g_tasks.count(taskId))
            return SVC_ERR_NOT_FOUND;
        if (!stopTask(lock, taskId, true))
            return SVC_OK;
        chn = g_tasks.at(taskId).bean.chnId;
        report(g_tasks.at(taskId).bean);
    }
    logChannelOp(kLogStop, chn, SVC_OK);   // a stop by the user; the service's own stops are not logged
    return SVC_OK;
}

int CServiceManager::AvRecordDownloadTaskClear(unsigned int taskId)
{
    const Entry entry;
    if (!entry)
        return SVC_ERR_FAILED;
    SVC_ENTER("AvRecordDownloadTaskClear", taskId);
    std::unique_lock<std::mutex> lock(g_mutexDownload);
    if (!g_tasks.count(taskId))
        return SVC_ERR_NOT_FOUND;
    stopTask(lock, taskId, false);   // a running task cleared away leaves no file
    g_tasks.erase(taskId);
    return SVC_OK;
}

int CServiceManager::AvRecordReDownload(CDownloadTaskBean& task)
{
    const Entry entry;
    if (!entry)
        return SVC_ERR_FAILED;
    SVC_ENTER("AvRecordReDownload", task.taskId, QStringLiteral("progress %1").arg(task.progress),
              QStringLiteral("state %1").arg(task.state),
              QStringLiteral("cleared %1 %2 %3").arg(task.llDownloadedSize).arg(task.nDownloadedSec).arg(task.nRemainSec),
              QString::fromLocal8Bit(task.strFileName.c_str()));
    if (const int refused = requireLogin())
        return refused;
    {
        std::unique_lock<std::mutex> lock(g_mutexDownload);
        if (!waitIdle(lock, task.taskId))
            return SVC_ERR_NOT_FOUND;
        Task& t = g_tasks.at(task.taskId);
        if (running(t))
            return SVC_ERR_BUSY;
        if (!t.noRecording) {
            if (const int missing = videoLibraries())
                return missing;
        }
        // Only a plain base name from the caller; the folder stays the task's own.
        QString base = QFileInfo(QDir::fromNativeSeparators(QString::fromLocal8Bit(task.strFileName.c_str())))
                           .fileName();
        if (base.endsWith(suffix(t.kind), Qt::CaseInsensitive))
            base.chop(suffix(t.kind).size());
        QString folder = QString::fromLocal8Bit(t.bean.strFolder.c_str());
        if (folder.isEmpty()) {
            int kind = 0;
            downloadFolder(folder, kind);
        }
        if (base.isEmpty())
            base = QString::fromLocal8Bit(t.bean.strFileName.c_str());
        const QString stem = fileStem(base);
        t.bean.state = DOWNLOAD_STATE_WAITING;
        t.bean.nErrorCode = 0;
        t.bean.llDownloadedSize = 0;
        setProgress(t, 0);
        if (!t.noRecording && !createPart(t, folder, stem))
            return SVC_ERR_IO;
        report(t.bean);
        ensureWorker();
    }
    return SVC_OK;
}
