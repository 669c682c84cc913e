// Alarm storm: 5,000 alarms reported within about one second while the pop-up list and the
// "Latest Alarm" tab are shown. Prints the GUI-thread time per alarm spent in each widget's
// queued handler against a bare QObject receiving the same queued copies in the same run (the
// ratio), plus the model resets of each table and the seconds they were spread over.
// Usage: bench_alarm_storm [alarms, default 5000]
#include "CServiceManager.h"
#include "alarm_pop_list.h"
#include "alarm_record_latest.h"
#include "alarm_record_modelex.h"
#include "svc_testing.h"
#include "svc_testing_alarm.h"
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cstdio>
#include <thread>

namespace {

// Sums the time the GUI thread spends delivering queued calls, per receiver.
class TimingApp : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::MetaCall)
            return QApplication::notify(receiver, event);
        QElapsedTimer t;
        t.start();
        const bool r = QApplication::notify(receiver, event);
        nanos[receiver] += t.nsecsElapsed();
        ++calls[receiver];
        return r;
    }
    QHash<QObject*, qint64> nanos;
    QHash<QObject*, int> calls;
};

// The baseline: copies each alarm on the service thread and hands it over queued, as the
// widgets do, and only deletes it.
class BareReceiver : public QObject, public IObserver<CAlarmBean>
{
public:
    void Update(CAlarmBean* a) override
    {
        CAlarmBean* copy = new CAlarmBean(*a);
        QMetaObject::invokeMethod(
            this,
            [this, copy]() {
                ++received;
                delete copy;
            },
            Qt::QueuedConnection);
    }
    std::atomic<int> received{0};
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("QUORVEX_DATA_DIR", dir.path().toUtf8());
    qputenv("QUORVEX_ADMIN_PASSWORD", "Bench-Adm1n");
    TimingApp app(argc, argv);
    const int n = argc > 1 ? std::max(1, atoi(argv[1])) : 5000;
    qRegisterMetaType<CAlarmBean*>("CAlarmBean*");
    SvcTesting::SetFastPasswordHash(true);
    if (SvcTesting::Start() != 0)
        return 1;
    CServiceManager* svc = CServiceManager::GetInstance();
    if (svc->SessionLogin("admin", "Bench-Adm1n", 0) != 0)
        return 1;

    PopAlarmList pop;
    pop.resize(900, 420);
    pop.show();
    AlarmRecordLatest latest;
    latest.resize(1400, 800);
    latest.ResetLatest();
    latest.show();
    BareReceiver bare;
    svc->AlarmAttachEvent(&bare);
    QTest::qWaitForWindowExposed(&latest);

    QList<qint64> popResets;
    QList<qint64> latestResets;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(pop.Model(), &QAbstractItemModel::modelReset, [&]() { popResets << clock.elapsed(); });
    QObject::connect(latest.Model(), &QAbstractItemModel::modelReset, [&]() { latestResets << clock.elapsed(); });

    // Alarms are stored and reported on a thread of their own, as the service's would be.
    std::atomic<bool> done{false};
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    std::thread raiser([&]() {
        for (int i = 0; i < n; ++i) {
            CAlarmBean a;
            a.alarmType = ALARM_TYPE_MOTION_START;
            a.level = i % 5;
            a.sourceId = 173;
            a.sourceName = "Fence Camera";
            a.alarmTime = now.toStdString();
            SvcTesting::RaiseAlarm(a, {});
        }
        done = true;
    });
    while (!done || bare.received < n)
        app.processEvents(QEventLoop::AllEvents, 50);
    const qint64 raisedMs = clock.elapsed();
    raiser.join();
    QTest::qWait(1500);   // the last delayed refresh

    auto perAlarm = [&](QObject* o) { return double(app.nanos.value(o)) / n / 1000.0; };
    const double bareUs = perAlarm(&bare);
    const double popUs = perAlarm(&pop);
    const double latestUs = perAlarm(&latest);
    std::printf("alarms: %d reported in %lld ms\n", n, static_cast<long long>(raisedMs));
    std::printf("GUI time per alarm: bare receiver %.2f us, pop-up list %.2f us (x%.2f), latest tab %.2f us (x%.2f)\n",
                bareUs, popUs, bareUs > 0 ? popUs / bareUs : 0.0, latestUs, bareUs > 0 ? latestUs / bareUs : 0.0);
    auto perSecond = [](const QList<qint64>& times) {
        int worst = 0;
        for (int i = 0; i < times.size(); ++i) {
            int inSecond = 0;
            for (int j = i; j < times.size() && times[j] - times[i] < 1000; ++j)
                ++inSecond;
            worst = std::max(worst, inSecond);
        }
        return worst;
    };
    std::printf("model resets: pop-up list %d (at most %d within any second), latest tab %d (at most %d within any "
                "second)\n",
                int(popResets.size()), perSecond(popResets), int(latestResets.size()), perSecond(latestResets));
    std::printf("rows: pop-up list %d, latest tab %d\n", pop.Model()->rowCount(), latest.Model()->rowCount());
    std::fflush(stdout);
    svc->AlarmDetachEvent(&bare);
    svc->SessionLogout();
    svc->CleanupService();
    return 0;
}

