// A program that uses the service and returns from main without CleanupService: it must end
// with 0. "app" ends its application object with main, "leakedapp" never ends it; a second
// argument "download" returns as soon as a download started, "download-writing" once it
// writes, "download-racing" while another thread starts downloads one after the other until
// one is refused, "download-calling" while that thread goes on calling through the program's
// end. The probe prints "returning" as main returns.
// Answers 2 when the work failed, 3 when downloads still started once the program ended.
#include "CServiceManager.h"
#include <QDateTime>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Waits until an event the probe waits for has arrived.
class EventWaiter : public IObserver<CEventBean>
{
public:
    explicit EventWaiter(std::function<bool(const CEventBean&)> wanted) : m_wanted(std::move(wanted)) {}
    void Update(CEventBean* e) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seen = m_seen || m_wanted(*e);
        m_cv.notify_all();
    }
    bool wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cv.wait_for(lock, std::chrono::seconds(60), [this]() { return m_seen; });
    }

private:
    std::function<bool(const CEventBean&)> m_wanted;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_seen = false;
};

// An hour of yesterday's recording of the lobby camera, left running; untilWriting waits until
// its file grows.
int download(bool untilWriting)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    // A download task that reports progress.
    static EventWaiter observer([](const CEventBean& e) {
        const auto* t = reinterpret_cast<const CDownloadTaskBean*>(e.B);
        return e.type == 69 && e.C == 1 && t->state == DOWNLOAD_STATE_DOWNLOADING && t->progress > 0;
    });
    if (svc->AttachServiceEvent(&observer, EVENT_GROUP_DOWNLOAD) != 0)
        return 2;
    const int from = int(QDateTime(QDate::currentDate().addDays(-1), QTime(1, 0)).toSecsSinceEpoch());
    if (svc->AvRecordStartDownload(110, RECORD_SRC_CENTER, RECORD_TYPE_ALL, from, from + 3600, DOWNLOAD_SPEED_TOP) != 0)
        return 2;
    if (untilWriting && !observer.wait())
        return 2;
    return 0;
}

// Another thread of the program starts downloads until the service refuses one.
struct Racer
{
    std::mutex mutex;
    std::condition_variable cv;
    int started = 0;
    bool refused = false;
    bool goesOn = false;   // calls on after the first refusal
};

// Never destroyed: its thread lives until the process ends.
Racer& racer()
{
    static Racer* const r = new Racer;
    return *r;
}

void race(int from)
{
    Racer& r = racer();
    for (;;) {
        const int rc = CServiceManager::GetInstance()->AvRecordStartDownload(110, RECORD_SRC_CENTER, RECORD_TYPE_ALL,
                                                                             from, from + 60, DOWNLOAD_SPEED_TOP);
        std::lock_guard<std::mutex> lock(r.mutex);
        if (rc != 0) {
            r.refused = true;
            r.cv.notify_all();
            if (r.goesOn)
                continue;
            break;
        }
        ++r.started;
        r.cv.notify_all();
    }
    // Parked: the process ends around it.
    std::unique_lock<std::mutex> lock(r.mutex);
    r.cv.wait(lock, []() { return false; });
}

// Ends with the main thread after the service's own end of it (made before the service
// started): by then the service has stopped its downloads, so the racing thread must meet a
// refusal, and no longer call the service while the program's static objects end.
struct RefusalAtEnd
{
    ~RefusalAtEnd()
    {
        Racer& r = racer();
        std::unique_lock<std::mutex> lock(r.mutex);
        if (!r.cv.wait_for(lock, std::chrono::seconds(20), [&r]() { return r.refused; })) {
            std::fprintf(stderr, "downloads still start after the program ended\n");
            std::fflush(stderr);
            std::_Exit(3);
        }
    }
};

// Starts the racing thread and returns once it has started downloads.
int racing(bool goesOn)
{
    const int from = int(QDateTime(QDate::currentDate().addDays(-1), QTime(1, 0)).toSecsSinceEpoch());
    Racer& r = racer();
    r.goesOn = goesOn;
    std::thread(race, from).detach();
    std::unique_lock<std::mutex> lock(r.mutex);
    r.cv.wait(lock, [&r]() { return r.started >= 3 || r.refused; });
    return r.refused ? 2 : 0;
}

int work()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    if (svc->StartupService() != 0)
        return 2;
    // Observed as long as the program lives (a program that forgets to detach); waiting for the
    // operation log's event, so that the event thread and the log's worker both run.
    static EventWaiter observer([](const CEventBean&) { return true; });
    if (svc->AttachServiceEvent(&observer, EVENT_GROUP_OPLOG) != 0)
        return 2;
    if (svc->SessionLogin("admin", "Admin#12345probe", 0) != 0)
        return 2;
    std::string code = "Chs";
    if (svc->SetSysConfig(SYS_CFG_LANGUAGE, &code) != 0)
        return 2;
    CUserBean me;
    if (svc->SessionQueryUserInfo(me) != 0 || !observer.wait())
        return 2;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    if (!data.isValid())
        return 2;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    qputenv("QUORVEX_ADMIN_PASSWORD", "Admin#12345probe");
    qputenv("QUORVEX_DEMO_PASSWORD", "Demo#12345probe");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int args = argc;
    const bool leaked = argc > 1 && std::strcmp(argv[1], "leakedapp") == 0;
    std::unique_ptr<QGuiApplication> app;
    if (leaked)
        new QGuiApplication(args, argv);   // never ended: only the exit of the process ends the service
    else
        app = std::make_unique<QGuiApplication>(args, argv);
    const bool callingMode = argc > 2 && std::strcmp(argv[2], "download-calling") == 0;
    const bool racingMode = callingMode || (argc > 2 && std::strcmp(argv[2], "download-racing") == 0);
    if (racingMode)
        static thread_local RefusalAtEnd refusal;
    int rc = work();
    if (rc == 0 && racingMode)
        rc = racing(callingMode);
    else if (rc == 0 && argc > 2 && std::strncmp(argv[2], "download", 8) == 0)
        rc = download(std::strcmp(argv[2], "download-writing") == 0);
    if (rc != 0)
        std::fprintf(stderr, "the probe's work failed\n");
    std::printf("returning\n");
    std::fflush(stdout);
    return rc;
}
