// Alarm storm: n alarms raised as fast as one thread can while the pop-up list and the "Latest
// Alarm" tab are shown. Measures from the first raise to when both show the last alarm (the first
// paint of their tables after their rows hold it), and to when an alarm observer has it (stored
// and reported).
// Baseline, the same work done plainly in the same run: the same records (an alarm row and its
// snapshot rows) written by a writer thread into a SQLite file of the same tables and settings,
// one transaction per batch of what is queued, each stored record handed queued to the GUI thread,
// and shown by a plain table with the same refresh policy as the two widgets (a refresh one
// second after the first alarm not yet shown, newest first, at most 300 rows). The two alternate,
// the first side changing every pair. Prints per size the median of per-pair ratios (ours /
// baseline, first raise to shown) with min and max, the median times after the last raise, and
// the growth with the number of alarms.
// Usage: bench_alarm_storm [pairs, default 3] [sizes..., default 1000 5000 20000]
#include "bench_stats.h"
#include "CServiceManager.h"
#include "alarm_pop_list.h"
#include "alarm_record_latest.h"
#include "alarm_record_modelex.h"
#include "alarm_record_viewex.h"
#include "svc_testing.h"
#include "svc_testing_alarm.h"
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

QElapsedTimer g_clock;

using benchstats::median;

// Alarm i of a run is timed i seconds after the first (the lists keep the newest by time).
CAlarmBean makeAlarm(int run, int i, int n, const QDateTime& first)
{
    CAlarmBean a;
    a.alarmType = ALARM_TYPE_MOTION_START;
    a.level = i % 5;
    a.sourceId = 173;
    a.sourceName = QStringLiteral("Run %1 Camera %2").arg(run).arg(i == n - 1 ? QStringLiteral("last") : QString::number(i)).toStdString();
    a.sourceDeviceName = "Fence Recorder";
    a.alarmTime = first.addSecs(i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    return a;
}

// Notes when a table first paints after its model holds the text wanted in its top row.
class ShownWatch : public QObject
{
public:
    ShownWatch(QAbstractItemModel* model, int column, QWidget* viewport) : m_model(model), m_column(column)
    {
        viewport->installEventFilter(this);
    }
    void Expect(const QString& text)
    {
        m_text = text;
        m_shownMs = -1;
    }
    qint64 ShownMs() const { return m_shownMs; }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && m_shownMs < 0 && !m_text.isEmpty() && m_model->rowCount() > 0
            && m_model->index(0, m_column).data().toString() == m_text)
            m_shownMs = g_clock.elapsed();
        return false;
    }

private:
    QAbstractItemModel* m_model;
    int m_column;
    QString m_text;
    qint64 m_shownMs = -1;
};

// Time at which an alarm observer got the last alarm of the run.
class LastObserver : public IObserver<CAlarmBean>
{
public:
    void Expect(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_name = name;
        m_ms = -1;
    }
    qint64 Ms()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ms;
    }
    void Update(CAlarmBean* a) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (a && m_ms < 0 && a->sourceName == m_name)
            m_ms = g_clock.elapsed();
    }

private:
    std::mutex m_mutex;
    std::string m_name;
    qint64 m_ms = -1;
};

// The baseline: a plain store of the same tables with a writer thread, and a plain table.
class Baseline : public QObject
{
public:
    explicit Baseline(const QString& file)
    {
        m_file = file;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("base_setup"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("CREATE TABLE alarms (id INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER NOT NULL, "
                              "sub_type INTEGER NOT NULL DEFAULT 0, level INTEGER NOT NULL DEFAULT 0, source_id INTEGER NOT NULL DEFAULT 0, "
                              "alarm_time INTEGER NOT NULL, source_name TEXT NOT NULL DEFAULT '', device_name TEXT NOT NULL DEFAULT '', "
                              "acked INTEGER NOT NULL DEFAULT 0, ack_user TEXT NOT NULL DEFAULT '', ack_time INTEGER, "
                              "remarks TEXT NOT NULL DEFAULT '')"));
        q.exec(QStringLiteral("CREATE INDEX alarms_time ON alarms (alarm_time DESC, id DESC)"));
        q.exec(QStringLiteral("CREATE INDEX alarms_source ON alarms (source_id, alarm_time, type)"));
        q.exec(QStringLiteral("CREATE TABLE alarm_snapshots (alarm_id INTEGER NOT NULL, pos INTEGER NOT NULL, "
                              "url TEXT NOT NULL UNIQUE, PRIMARY KEY (alarm_id, pos))"));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("base_setup"));

        m_model.setColumnCount(4);
        m_view.setModel(&m_model);
        m_view.resize(1400, 800);
        m_view.show();
        (void)QTest::qWaitForWindowExposed(&m_view);
        m_watch = new ShownWatch(&m_model, 2, m_view.viewport());
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &Baseline::Refresh);
        m_writer = std::thread([this]() { Write(); });
    }
    ~Baseline() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_cv.notify_all();
        m_writer.join();
        delete m_watch;
    }
    void Raise(const CAlarmBean& a)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(a);
        }
        m_cv.notify_one();
    }
    LastObserver observer;
    ShownWatch* m_watch = nullptr;

private:
    void Write()
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("base_writer"));
            db.setDatabaseName(m_file);
            db.open();
            QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
            QSqlQuery alarm(db);
            alarm.prepare(QStringLiteral("INSERT INTO alarms (type, sub_type, level, source_id, alarm_time, source_name, "
                                         "device_name) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            QSqlQuery shot(db);
            shot.prepare(QStringLiteral("INSERT OR REPLACE INTO alarm_snapshots (alarm_id, pos, url) VALUES (?, ?, ?)"));
            std::unique_lock<std::mutex> lock(m_mutex);
            for (;;) {
                m_cv.wait(lock, [this]() { return m_stop || !m_queue.empty(); });
                if (m_queue.empty())
                    break;
                std::vector<CAlarmBean> batch;
                while (!m_queue.empty() && batch.size() < 1000) {
                    batch.push_back(m_queue.front());
                    m_queue.pop_front();
                }
                lock.unlock();
                db.transaction();
                for (CAlarmBean& a : batch) {
                    const QDateTime when = QDateTime::fromString(QString::fromStdString(a.alarmTime),
                                                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                    alarm.addBindValue(a.alarmType);
                    alarm.addBindValue(a.subType);
                    alarm.addBindValue(a.level);
                    alarm.addBindValue(a.sourceId);
                    alarm.addBindValue(when.toSecsSinceEpoch());
                    alarm.addBindValue(QString::fromStdString(a.sourceName));
                    alarm.addBindValue(QString::fromStdString(a.sourceDeviceName));
                    alarm.exec();
                    a.alarmId = alarm.lastInsertId().toLongLong();
                    for (int pos = 0; pos < 1 + int(a.alarmId % 5); ++pos) {
                        shot.addBindValue(a.alarmId);
                        shot.addBindValue(pos);
                        shot.addBindValue(QStringLiteral("snapshot://alarm/%1/%2?k=%3")
                                              .arg(a.alarmId)
                                              .arg(pos)
                                              .arg(QUuid::createUuid().toString(QUuid::Id128).left(12)));
                        shot.exec();
                    }
                }
                db.commit();
                for (CAlarmBean& a : batch) {
                    observer.Update(&a);
                    auto* copy = new CAlarmBean(a);
                    QMetaObject::invokeMethod(this, [this, copy]() { Report(copy); }, Qt::QueuedConnection);
                }
                lock.lock();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("base_writer"));
    }
    void Report(CAlarmBean* a)
    {
        m_incoming.prepend(*a);
        if (m_incoming.size() > 300)
            m_incoming.removeLast();
        if (!m_timer.isActive())
            m_timer.start(1000);
        delete a;
    }
    void Refresh()
    {
        m_model.removeRows(0, m_model.rowCount());
        for (const CAlarmBean& a : qAsConst(m_incoming)) {
            QList<QStandardItem*> row;
            row << new QStandardItem(QString()) << new QStandardItem(QString::fromStdString(a.alarmTime))
                << new QStandardItem(QString::fromStdString(a.sourceName)) << new QStandardItem(QString::number(a.level));
            m_model.appendRow(row);
        }
    }

    QString m_file;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<CAlarmBean> m_queue;
    bool m_stop = false;
    std::thread m_writer;
    QList<CAlarmBean> m_incoming;
    QStandardItemModel m_model;
    QTableView m_view;
    QTimer m_timer;
};

struct Run
{
    double shownMs = 0;       // first raise to shown
    double storedAfterMs = 0; // last raise to the observer having the last alarm
    double shownAfterMs = 0;  // last raise to shown
};

// Raises n alarms from a thread of their own and waits until they are shown.
template <typename RaiseFn, typename ShownFn, typename StoredFn>
Run storm(int n, int run, RaiseFn raise, ShownFn shown, StoredFn stored)
{
    const QDateTime first = QDateTime::currentDateTime().addSecs(-n);
    std::vector<CAlarmBean> alarms;
    alarms.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        alarms.push_back(makeAlarm(run, i, n, first));
    std::atomic<qint64> lastRaised{-1};
    const qint64 start = g_clock.elapsed();
    std::thread raiser([&]() {
        for (const CAlarmBean& a : alarms)
            raise(a);
        lastRaised = g_clock.elapsed();
    });
    while (lastRaised < 0 || shown() < 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    raiser.join();
    while (stored() < 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    Run r;
    r.shownMs = double(shown() - start);
    r.shownAfterMs = double(shown() - lastRaised);
    r.storedAfterMs = double(stored() - lastRaised);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("QUORVEX_DATA_DIR", dir.path().toUtf8());
    qputenv("QUORVEX_ADMIN_PASSWORD", "Bench-Adm1n");
    QApplication app(argc, argv);
    const int pairs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(std::max(1, atoi(argv[i])));
    if (sizes.empty())
        sizes = {1000, 5000, 20000};
    qRegisterMetaType<CAlarmBean*>("CAlarmBean*");
    SvcTesting::SetFastPasswordHash(true);
    if (SvcTesting::Start() != 0)
        return 1;
    CServiceManager* svc = CServiceManager::GetInstance();
    if (svc->SessionLogin("admin", "Bench-Adm1n", 0) != 0)
        return 1;
    g_clock.start();

    PopAlarmList pop;
    pop.resize(900, 420);
    pop.show();
    AlarmRecordLatest latest;
    latest.resize(1400, 800);
    latest.ResetLatest();
    latest.show();
    (void)QTest::qWaitForWindowExposed(&latest);
    (void)QTest::qWaitForWindowExposed(&pop);
    ShownWatch popShown(pop.Model(), ALarmRecordModelEx::ColSource, pop.View()->viewport());
    ShownWatch latestShown(latest.Model(), ALarmRecordModelEx::ColSource, latest.View()->viewport());
    LastObserver ourObserver;
    svc->AlarmAttachEvent(&ourObserver);
    Baseline base(QDir(dir.path()).filePath(QStringLiteral("baseline.db")));

    int run = 0;
    std::vector<double> medianShown;
    std::vector<int> done;
    for (int n : sizes) {
        std::vector<double> ratios, oursShown, oursAfter, oursStoredAfter, baseShown, baseAfter;
        for (int p = 0; p < pairs; ++p) {
            Run ours, theirs;
            auto runOurs = [&]() {
                ++run;
                const CAlarmBean last = makeAlarm(run, n - 1, n, QDateTime::currentDateTime());
                popShown.Expect(QString::fromStdString(last.sourceName));
                latestShown.Expect(QString::fromStdString(last.sourceName));
                ourObserver.Expect(last.sourceName);
                ours = storm(
                    n, run, [](const CAlarmBean& a) { SvcTesting::RaiseAlarm(a, {}); },
                    [&]() { return popShown.ShownMs() < 0 || latestShown.ShownMs() < 0 ? -1 : std::max(popShown.ShownMs(), latestShown.ShownMs()); },
                    [&]() { return ourObserver.Ms(); });
                SvcTesting::WaitEvents();
                QTest::qWait(50);
            };
            auto runBase = [&]() {
                ++run;
                const CAlarmBean last = makeAlarm(run, n - 1, n, QDateTime::currentDateTime());
                base.m_watch->Expect(QString::fromStdString(last.sourceName));
                base.observer.Expect(last.sourceName);
                theirs = storm(
                    n, run, [&](const CAlarmBean& a) { base.Raise(a); }, [&]() { return base.m_watch->ShownMs(); },
                    [&]() { return base.observer.Ms(); });
                QTest::qWait(50);
            };
            if (p % 2 == 0) {
                runOurs();
                runBase();
            } else {
                runBase();
                runOurs();
            }
            ratios.push_back(ours.shownMs / std::max(theirs.shownMs, 1.0));
            oursShown.push_back(ours.shownMs);
            oursAfter.push_back(ours.shownAfterMs);
            oursStoredAfter.push_back(ours.storedAfterMs);
            baseShown.push_back(theirs.shownMs);
            baseAfter.push_back(theirs.shownAfterMs);
        }
        std::printf("%d alarms, %d pairs: first raise to shown x%.2f (min %.2f, max %.2f); ours median %.0f ms "
                    "(stored %.0f ms and shown %.0f ms after the last raise), baseline median %.0f ms (shown %.0f ms "
                    "after the last raise)\n",
                    n, pairs, median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()), median(oursShown), median(oursStoredAfter),
                    median(oursAfter), median(baseShown), median(baseAfter));
        std::fflush(stdout);
        medianShown.push_back(median(oursShown));
        done.push_back(n);
    }
    for (size_t i = 1; i < done.size(); ++i)
        std::printf("growth, ours first raise to shown per alarm: %d against %d x%.2f\n", done[i], done[0],
                    (medianShown[i] / done[i]) / (medianShown[0] / done[0]));
    std::fflush(stdout);
    svc->AlarmDetachEvent(&ourObserver);
    svc->SessionLogout();
    svc->CleanupService();
    return 0;
}
