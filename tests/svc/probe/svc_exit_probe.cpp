// A program that uses the service and returns from main without CleanupService: it must end
// with 0. "app" ends its application object with main, "leakedapp" never ends it. Answers 2
// when the work failed.
#include "CServiceManager.h"
#include <QGuiApplication>
#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// Waits for the operation log's event, so that the event thread and the log's worker both run.
class LogObserver : public IObserver<CEventBean>
{
public:
    void Update(CEventBean*) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seen = true;
        m_cv.notify_all();
    }
    bool wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cv.wait_for(lock, std::chrono::seconds(30), [this]() { return m_seen; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_seen = false;
};

int work()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    if (svc->StartupService() != 0)
        return 2;
    // Observed as long as the program lives (a program that forgets to detach).
    static LogObserver observer;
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
    const int rc = work();
    if (rc != 0)
        std::fprintf(stderr, "the probe's work failed\n");
    return rc;
}
