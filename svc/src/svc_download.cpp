// Download family: recording download tasks run by one worker thread, reported by event 69
// on group 15. Files go to configuration section 3's download folder.
#include "CServiceManager.h"
#include "CCommonUtil.h"
#include "svc_core.h"
#include "svc_download.h"
#include "svc_events.h"
#include "svc_localfiles.h"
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
constexpr int kTickMs = 100;

struct Task
{
    CDownloadTaskBean bean;
    int kind = localfiles::kKindMp4;
    int speed = DOWNLOAD_SPEED_NORMAL;
    bool noRecording = false;
    double doneSec = 0;    // seconds of the range written so far
    QString partPath;      // the file without suffix while running
};

std::mutex g_mutex;
std::condition_variable g_cv;
std::map<uint32_t, Task> g_tasks;
uint32_t g_nextId = 1;
bool g_held = false;
bool g_stopping = false;
std::thread g_worker;

// Seconds of recording written per second at each speed: an hour takes 3 s at normal.
double rate(int speed)
{
    switch (speed) {
    case DOWNLOAD_SPEED_TOP: return 4800;
    case DOWNLOAD_SPEED_HIGH: return 2400;
    default: return 1200;
    }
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

// Creates the suffix-less file of a task starting from 0; false when it cannot be written.
bool createPart(Task& t, const QString& folder, const QString& stem)
{
    if (!QDir().mkpath(folder))
        return false;
    const QString base = freeBase(folder, stem, t.kind);
    QFile f(folder + base);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const QByteArray bytes = localfiles::fileBytes(t.kind, 0);
    const bool ok = f.write(bytes) == bytes.size();
    f.close();
    t.partPath = folder + base;
    t.bean.strFolder = folder.toLocal8Bit().toStdString();
    t.bean.strFileName = base.toLocal8Bit().toStdString();
    return ok;
}

// Writes what was downloaded and gives the file its suffix (never over another file).
void finishFile(Task& t)
{
    if (t.partPath.isEmpty())
        return;
    const QString part = t.partPath;
    t.partPath.clear();
    QFile f(part);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QByteArray bytes = localfiles::fileBytes(t.kind, qint64(t.doneSec * 1000));
        f.write(bytes);
        f.close();
        t.bean.llDownloadedSize = bytes.size();
    }
    const QFileInfo info(part);
    const QString folder = info.absolutePath() + QLatin1Char('/');
    QString name = info.fileName() + suffix(t.kind);
    for (int n = 1; QFileInfo::exists(folder + name); ++n)
        name = info.fileName() + QStringLiteral("(%1)").arg(n) + suffix(t.kind);
    if (QFile::rename(part, folder + name))
        t.bean.strFileName = name.toLocal8Bit().toStdString();
}

void setProgress(Task& t, double doneSec)
{
    const double total = std::max<double>(1, t.bean.endTime - t.bean.beginTime);
    t.doneSec = std::min(doneSec, total);
    t.bean.progress = std::min(100, int(t.doneSec * 100 / total));
    t.bean.nDownloadedSec = uint32_t(t.doneSec);
    t.bean.nRemainSec = uint32_t(total - t.doneSec);
}

// One step of a running task under the lock; true when it changed (to be reported).
bool step(Task& t, double seconds)
{
    if (t.bean.state == DOWNLOAD_STATE_WAITING) {
        if (t.noRecording) {
            t.bean.state = DOWNLOAD_STATE_NO_RECORDING;
            t.bean.progress = 0;
            return true;
        }
        t.bean.state = DOWNLOAD_STATE_DOWNLOADING;
        return true;
    }
    if (t.bean.state != DOWNLOAD_STATE_DOWNLOADING)
        return false;
    const int before = t.bean.progress;
    setProgress(t, t.doneSec + seconds * rate(t.speed));
    if (t.bean.progress >= 100) {
        t.bean.state = DOWNLOAD_STATE_FINISHED;
        finishFile(t);
        return true;
    }
    return t.bean.progress != before;
}

void work()
{
    std::unique_lock<std::mutex> lock(g_mutex);
    while (!g_stopping) {
        g_cv.wait_for(lock, std::chrono::milliseconds(kTickMs));
        if (g_stopping || g_held)
            continue;
        std::vector<CDownloadTaskBean> changed;
        for (auto& [id, t] : g_tasks)
            if (step(t, kTickMs / 1000.0))
                changed.push_back(t.bean);
        lock.unlock();
        for (const CDownloadTaskBean& b : changed)
            report(b);
        lock.lock();
    }
}

void ensureWorker()
{
    if (!g_worker.joinable()) {
        g_stopping = false;
        g_worker = std::thread(work);
    }
}

bool running(const Task& t)
{
    return t.bean.state == DOWNLOAD_STATE_DOWNLOADING || t.bean.state == DOWNLOAD_STATE_WAITING;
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
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_stopping = true;
    }
    g_cv.notify_all();
    if (g_worker.joinable())
        g_worker.join();
}

void reset()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_tasks.clear();
    g_held = false;
}

void setHeld(bool held)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_held = held;
}

bool runTo(uint32_t taskId, int progress)
{
    std::vector<CDownloadTaskBean> changed;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = g_tasks.find(taskId);
        if (it == g_tasks.end() || !running(it->second))
            return false;
        Task& t = it->second;
        if (step(t, 0))
            changed.push_back(t.bean);
        if (t.bean.state == DOWNLOAD_STATE_DOWNLOADING) {
            const double total = std::max<double>(1, t.bean.endTime - t.bean.beginTime);
            setProgress(t, progress >= 100 ? total : total * std::clamp(progress, 0, 99) / 100.0);
            if (t.bean.progress >= 100) {
                t.bean.state = DOWNLOAD_STATE_FINISHED;
                finishFile(t);
            }
            changed.push_back(t.bean);
        }
    }
    for (const CDownloadTaskBean& b : changed)
        report(b);
    return true;
}

std::vector<CDownloadTaskBean> tasks()
{
    std::lock_guard<std::mutex> lock(g_mutex);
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
    SVC_ENTER("AvRecordStartDownload", channel, int(source), int(type), begin, end, int(speed));
    VideoChannel c;
    if (const int refused = channelFor(channel, kRightDownload, c))
        return refused;
    if (begin >= end)
        return SVC_ERR_INVALID_PARAM;
    RECORD_LIST found;
    const bool any = searchRecords(channel, int(source), int(type), begin, end, found) == SVC_OK && !found.empty();
    Task t;
    QString folder;
    downloadFolder(folder, t.kind);
    t.speed = int(speed);
    t.noRecording = !any;
    t.bean.chnId = channel;
    t.bean.beginTime = begin;
    t.bean.endTime = end;
    t.bean.state = DOWNLOAD_STATE_WAITING;
    setProgress(t, 0);
    if (any) {
        const QString stem = fileStem(c.name) + QLatin1Char('_')
            + QDateTime::fromSecsSinceEpoch(begin).toString(QStringLiteral("yyyyMMddhhmmss"));
        std::lock_guard<std::mutex> lock(g_mutex);   // names are chosen one task at a time
        if (!createPart(t, folder, stem))
            return SVC_ERR_IO;
    }
    CDownloadTaskBean reported;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        t.bean.taskId = g_nextId++;
        g_tasks[t.bean.taskId] = t;
        reported = t.bean;
        ensureWorker();
    }
    report(reported);
    return SVC_OK;
}

int CServiceManager::BatchTaskStop(unsigned int taskId)
{
    SVC_ENTER("BatchTaskStop", taskId);
    CDownloadTaskBean reported;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = g_tasks.find(taskId);
        if (it == g_tasks.end())
            return SVC_ERR_NOT_FOUND;
        Task& t = it->second;
        if (!running(t))
            return SVC_OK;
        t.bean.state = DOWNLOAD_STATE_STOPPED;
        finishFile(t);
        reported = t.bean;
    }
    report(reported);
    return SVC_OK;
}

int CServiceManager::AvRecordDownloadTaskClear(unsigned int taskId)
{
    SVC_ENTER("AvRecordDownloadTaskClear", taskId);
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_tasks.find(taskId);
    if (it == g_tasks.end())
        return SVC_ERR_NOT_FOUND;
    if (running(it->second)) {
        it->second.bean.state = DOWNLOAD_STATE_STOPPED;
        finishFile(it->second);
    }
    g_tasks.erase(it);
    return SVC_OK;
}

int CServiceManager::AvRecordReDownload(CDownloadTaskBean& task)
{
    SVC_ENTER("AvRecordReDownload", task.taskId, QStringLiteral("progress %1").arg(task.progress),
              QStringLiteral("state %1").arg(task.state),
              QStringLiteral("cleared %1 %2 %3").arg(task.llDownloadedSize).arg(task.nDownloadedSec).arg(task.nRemainSec),
              QString::fromLocal8Bit(task.strFileName.c_str()));
    if (const int refused = requireLogin())
        return refused;
    CDownloadTaskBean reported;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = g_tasks.find(task.taskId);
        if (it == g_tasks.end())
            return SVC_ERR_NOT_FOUND;
        Task& t = it->second;
        if (running(t))
            return SVC_ERR_BUSY;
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
        t.bean.llDownloadedSize = 0;
        setProgress(t, 0);
        if (!t.noRecording && !createPart(t, folder, stem))
            return SVC_ERR_IO;
        reported = t.bean;
        ensureWorker();
    }
    report(reported);
    return SVC_OK;
}
