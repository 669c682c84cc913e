#include "CServiceManager.h"
#include "svc_recplan.h"
#include "svc_org_devices.h"
#include "CCommonUtil.h"
#include "svc_alarm.h"
#include "svc_face.h"
#include "svc_vehicle_live.h"
#include "svc_core.h"
#include "svc_download.h"
#include "svc_emap.h"
#include "svc_liverec.h"
#include "svc_events.h"
#include "svc_oplog.h"
#include "svc_paths.h"
#include "svc_store.h"
#include "svc_syslog.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QThreadPool>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// Trivially destroyed: a thread may ask for the instance while the program's static objects end.
QBasicMutex g_instanceMutex;
CServiceManager* g_instance = nullptr;
std::atomic<bool> g_started{false};
std::atomic<int> g_fixedCpuLoad{-1};
std::atomic<bool> g_appHookSet{false};

// A program that ends without CleanupService: the application object's end cleans the service
// up while everything it uses still lives.
void cleanupAtAppEnd()
{
    g_appHookSet = false;
    if (g_started)
        CServiceManager::GetInstance()->CleanupService();
    svc::oplog::stop();
    svc::EventThread::stop();
}

// Without an application object: the threads that may still run are ended as the program ends.
void stopThreadsAtExit()
{
    svc::download::stop();
    svc::alarm::stopDemo();
    svc::alarm::stopWriter();
    svc::oplog::stop();
    svc::EventThread::stop();
}

// The threads stopped as the main thread ends: the destructors of its thread-local objects run
// before any static object is destroyed, so the threads end while everything they use (the
// log, the media libraries, fonts first used on a thread) still lives. At exit they would run
// after the static objects made since the service started.
struct MainThreadEnd
{
    ~MainThreadEnd() { stopThreadsAtExit(); }
};

void setExitHooks()
{
    static std::once_flag once;
    std::call_once(once, []() { std::atexit(stopThreadsAtExit); });   // started off the main thread
    if (syscall(SYS_gettid) == getpid())
        static thread_local MainThreadEnd end;
    if (QCoreApplication::instance() && !g_appHookSet.exchange(true))
        qAddPostRoutine(cleanupAtAppEnd);
}
} // namespace

void svc::setFixedCpuLoad(int percent)
{
    g_fixedCpuLoad = percent;
}

int svc::fixedCpuLoad()
{
    return g_fixedCpuLoad;
}

CServiceManager::CServiceManager() = default;
CServiceManager::~CServiceManager() = default;

CServiceManager* CServiceManager::GetInstance()
{
    QMutexLocker lock(&g_instanceMutex);
    if (!g_instance)
        g_instance = new CServiceManager;
    return g_instance;
}

void CServiceManager::DelInstance()
{
    CServiceManager* inst = nullptr;
    {
        QMutexLocker lock(&g_instanceMutex);
        inst = g_instance;
        g_instance = nullptr;
    }
    if (inst) {
        if (g_started)
            inst->CleanupService();
        delete inst;
    }
}

int CServiceManager::StartupService()
{
    SVC_ENTER("StartupService");
    if (g_started)
        return SVC_OK;
    const QString dir = svc::dataDir();
    if (dir.isEmpty() || !QDir().mkpath(dir)) {
        svc::Store::setUnusable(QStringLiteral("the data folder cannot be created"));
        svc::log(5, QStringLiteral("Data folder %1 cannot be created").arg(QDir::toNativeSeparators(dir)));
        return SVC_ERR_SYSTEM;
    }
    if (!svc::Store::open(dir + QStringLiteral("quorvex.db")))
        return SVC_ERR_SYSTEM;
    g_started = true;
    svc::download::open();
    setExitHooks();
    svc::oplog::applyRetention();
    svc::oplog::start();
    svc::log(2, QStringLiteral("Service started, data folder %1").arg(dir));
    svc::alarm::startDemo();
    return SVC_OK;
}

int CServiceManager::CleanupService()
{
    SVC_ENTER("CleanupService");
    if (!g_started)
        return SVC_OK;
    svc::alarm::stopDemo();
    svc::alarm::stopWriter();   // what is queued is stored before the store closes
    svc::vehicle::stopLiveGenerator();
    svc::face::stopLive();
    svc::recplan::waitJobs();
    svc::download::stop();
    svc::liverec::stopAll();
    QThreadPool::globalInstance()->waitForDone();
    svc::org::resetDiscovery();
    svc::oplog::stop();
    svc::EventThread::stop();
    svc::emap::flushPositions();   // map positions kept in memory
    svc::Store::close();
    g_started = false;
    svc::log(2, QStringLiteral("Service stopped"));
    svc::SysLogger::closeFile();
    return SVC_OK;
}

int CServiceManager::GetStoreCondition(int& condition, std::string& folder, std::string& reason, std::string& keptAs)
{
    SVC_ENTER("GetStoreCondition");
    condition = svc::Store::condition();
    folder = QDir::toNativeSeparators(svc::dataDir()).toStdString();
    reason = svc::Store::reason().toStdString();
    keptAs = QDir::toNativeSeparators(svc::Store::keptAs()).toStdString();
    return SVC_OK;
}

bool CServiceManager::IsStarted() const
{
    return g_started;
}

int CServiceManager::QueryCpuUtilization(int& percent)
{
    SVC_ENTER("QueryCpuUtilization");
    const int fixed = svc::fixedCpuLoad();
    if (fixed >= 0) {
        percent = fixed;
        return SVC_OK;
    }
    // Load between two reads of /proc/stat, remembered from the previous call.
    static QMutex mutex;
    static quint64 lastIdle = 0, lastTotal = 0;
    QFile f(QStringLiteral("/proc/stat"));
    if (!f.open(QIODevice::ReadOnly)) {
        percent = 0;
        return SVC_ERR_NOT_SUPPORTED;
    }
    const QList<QByteArray> parts = f.readLine().simplified().split(' ');
    quint64 total = 0, idle = 0;
    for (int i = 1; i < parts.size(); ++i) {
        const quint64 v = parts[i].toULongLong();
        total += v;
        if (i == 4 || i == 5)
            idle += v;
    }
    QMutexLocker lock(&mutex);
    const quint64 dTotal = total - lastTotal;
    const quint64 dIdle = idle - lastIdle;
    percent = (lastTotal == 0 || dTotal == 0) ? 0 : static_cast<int>(100 * (dTotal - dIdle) / dTotal);
    lastTotal = total;
    lastIdle = idle;
    return SVC_OK;
}
