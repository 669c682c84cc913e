// The operation log store and its one writer: records of every family, the coalesced
// log-changed event, retention and the demo site's records of the last seven days.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_oplog.h"
#include "svc_session.h"
#include "svc_seed.h"
#include "svc_store.h"
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

namespace svc {
namespace oplog {
namespace {

// fl_log_time holds UTC text in kTimeFormat, so text order matches time order. That lets the index
// and the retention DELETE compare strings.
SchemaRegistrar g_schema("oplog", 3,
                         {{"CREATE TABLE oplog (id INTEGER PRIMARY KEY, fl_log_type INTEGER NOT NULL, "
                           "fl_log_module INTEGER NOT NULL, fl_log_result INTEGER NOT NULL, "
                           "fl_log_time TEXT NOT NULL, fl_log_user TEXT NOT NULL, "
                           "fl_log_devname TEXT NOT NULL DEFAULT '', text_code INTEGER NOT NULL, "
                           "param1 TEXT NOT NULL DEFAULT '', param2 TEXT NOT NULL DEFAULT '')",
                           "CREATE INDEX oplog_time ON oplog (fl_log_time)"}});

constexpr int kEventChanged = 32;
// Each text is cut to this many characters before it is escaped.
constexpr int kMaxText = 256;
const char* const kTimeFormat = "yyyy-MM-dd hh:mm:ss";
const char* const kInsert = "INSERT INTO oplog (fl_log_type, fl_log_module, fl_log_result, fl_log_time, fl_log_user, "
                            "fl_log_devname, text_code, param1, param2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

QString clean(const QString& s)
{
    const QString out = escapeForLog(s.left(kMaxText));
    // A null result is turned into an empty non-null string, so the NOT NULL text columns receive
    // ''.
    return out.isNull() ? QString(QLatin1String("")) : out;
}

QString utcText(const QDateTime& t)
{
    return t.toUTC().toString(QLatin1String(kTimeFormat));
}

// The event and retention worker.
struct Worker
{
    // A single mutex guards every flag below; cv wakes the worker, and idle wakes flushEvent once
    // an event has been raised.
    std::mutex mutex;
    std::condition_variable cv;
    std::condition_variable idle;
    std::thread thread;
    bool running = false;
    bool stopping = false;
    // Set by each stored record and cleared when the worker raises the event.
    bool pending = false;
    // Cuts the coalescing delay short for flushEvent.
    bool flushNow = false;
};

// How long the worker gathers records before it raises one changed event.
std::atomic<int> g_eventDelayMs{200};

// Never destroyed: the service's exit hook ends the thread; a destructor would destroy the
// condition variable under a waiting thread.
Worker& worker()
{
    // Deliberately never deleted, so the mutex and condition variables outlive any thread still
    // waiting on them.
    static Worker* w = new Worker;
    return *w;
}

void raiseChanged()
{
    raiseEvent(EVENT_GROUP_OPLOG, CEventBean(kEventChanged));
}

void run()
{
    using namespace std::chrono;
    Worker& w = worker();
    std::unique_lock<std::mutex> lock(w.mutex);
    // Retention repeats every 24 h of steady time after the thread starts; StartupService runs it
    // once itself before starting the thread.
    auto nextRetention = steady_clock::now() + hours(24);
    while (!w.stopping) {
        // Sleeps until a stop, a stored record or the retention time, whichever comes first.
        w.cv.wait_until(lock, nextRetention, [&w]() { return w.stopping || w.pending; });
        if (w.stopping)
            break;
        if (w.pending) {
            // A burst of records ends in one event.
            w.cv.wait_for(lock, milliseconds(g_eventDelayMs.load()), [&w]() { return w.stopping || w.flushNow; });
            // pending is cleared before the event is raised, so a record stored while raiseChanged
            // runs leads to another event.
            w.pending = false;
            w.flushNow = false;
            // The event is raised without the mutex, so writers calling changed() are not held up.
            lock.unlock();
            raiseChanged();
            lock.lock();
            // Releases any flushEvent waiting for this event.
            w.idle.notify_all();
            continue;
        }
        // Reached only when the wait timed out with nothing pending.
        if (steady_clock::now() >= nextRetention) {
            lock.unlock();
            applyRetention();
            lock.lock();
            nextRetention = steady_clock::now() + hours(24);
        }
    }
    // On a stop, a pending event is dropped rather than raised, and waiters are still released so
    // flushEvent does not hang.
    w.pending = false;
    w.idle.notify_all();
}

void changed()
{
    Worker& w = worker();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.pending = true;
    w.cv.notify_all();
}

// Days a period setting keeps (0 keeps all).
int keptDays(int period)
{
    // For example, period 1 keeps 30 days; any unknown period gives 0, and nothing is deleted.
    switch (period) {
    case 0: return 10;
    case 1: return 30;
    case 2: return 60;
    default: return 0;
    }
}

bool insert(QSqlQuery& q, int type, int module, int result, const QString& time, const QString& user,
            const QString& dev, int code, const QString& p1, const QString& p2)
{
    return Store::exec(q, QLatin1String(kInsert),
                       {type, module, result, time, clean(user), clean(dev), code, clean(p1), clean(p2)});
}

// Demo records over the last seven days: every type and module, both results, every demo
// user, the demo devices and cameras.
void seedDemo()
{
    QSqlQuery q(Store::db());
    QStringList users;
    if (Store::exec(q, QStringLiteral("SELECT name FROM users ORDER BY id")))
        while (q.next())
            users << q.value(0).toString();
    users << QStringLiteral("d'Arcy");   // a former user whose name holds a quote
    QStringList devices;
    if (Store::exec(q, QStringLiteral("SELECT name FROM res_devices ORDER BY id LIMIT 16")))
        while (q.next())
            devices << q.value(0).toString();
    QStringList cameras;
    QStringList cameraDevices;
    if (Store::exec(q, QStringLiteral("SELECT c.name, d.name FROM res_channels c JOIN res_devices d ON d.id = c.dev "
                                      "WHERE c.type = 0 ORDER BY c.id LIMIT 24")))
        while (q.next()) {
            cameras << q.value(0).toString();
            cameraDevices << q.value(1).toString();
        }
    // These fallbacks keep the picks below off empty lists; users always has at least the added
    // name.
    if (devices.isEmpty())
        devices << QStringLiteral("NVR-01");
    if (cameras.isEmpty()) {
        cameras << QStringLiteral("Camera 01");
        cameraDevices << devices.first();
    }
    const QStringList groups = {QStringLiteral("Gate 1, North"), QStringLiteral("Lobby"), QStringLiteral("Car Park, Level -1")};
    const int configCodes[] = {102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 113};
    const int failures[] = {2026, 2026, 1001, 5023, 2026};
    // A fixed seed gives the same sequence of records on every seeding; only the times move with
    // seedNow().
    std::mt19937 rng(20261214);
    // Returns a value in 0 to n-1.
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const QDateTime now = QDateTime::fromSecsSinceEpoch(seedNow(), Qt::UTC);
    // Each time falls between 600 s and nearly seven days before now: addSecs(-600 - pick(span)).
    const int span = 7 * 24 * 3600 - 600;
    for (int i = 0; i < 600; ++i) {
        const QString time = utcText(now.addSecs(-600 - pick(span)));
        const QString user = users.at(pick(users.size()));
        // About one record in six fails, with a code from failures (2026 three times out of five).
        const bool failed = pick(6) == 0;
        const int result = failed ? failures[pick(5)] : 0;
        const int cam = pick(cameras.size());
        const QString camera = cameras.at(cam);
        const QString camDev = cameraDevices.at(cam);
        const QString device = devices.at(pick(devices.size()));
        // Cases 0 to 12 each pick a kind of record; 13 falls to default, which writes PTZ records.
        switch (pick(14)) {
        case 0:
            insert(q, TypeLogin, ModLogin, failed ? 5013 : 0, time, user, QString(), failed ? 1 : 0, user,
                   failed ? QStringLiteral("5013") : QString());
            break;
        case 1: insert(q, TypeLogin, ModLogin, 0, time, user, QString(), 2, user, QString()); break;
        case 2: insert(q, TypeOperation, ModVideo, result, time, user, camDev, 42, camera, QString()); break;
        case 3: insert(q, TypeOperation, ModVideo, 0, time, user, camDev, 44, QString(), QString()); break;
        case 4: {
            const qint64 end = now.toSecsSinceEpoch() - pick(span);
            // The clip ends at most seven days back and starts 300 s to 3899 s before its end.
            const qint64 start = end - 300 - pick(3600);
            insert(q, TypeOperation, ModVideo, result, time, user, camDev, 45,
                   QStringLiteral("%1/S%2/E%3").arg(camera).arg(start).arg(end), QString());
            break;
        }
        case 5: insert(q, TypeOperation, ModVideo, 0, time, user, camDev, 46, QString(), QString()); break;
        case 6: insert(q, TypeOperation, ModStorage, result, time, user, camDev, 52, camera, QString()); break;
        case 7:
            insert(q, TypeOperation, ModStorage, result, time, user, camDev, pick(2) ? 53 : 54,
                   camera, QString());
            break;
        case 8: {
            const int code = 9 + pick(3);
            insert(q, TypeConfig, ModUser, result, time, user, QString(), code,
                   QStringLiteral("op%1").arg(pick(20)), QString::number(1 + pick(2)));
            break;
        }
        case 9:
            insert(q, TypeConfig, ModConfig, result, time, user, QString(), configCodes[pick(11)], QString(), QString());
            break;
        case 10:
            insert(q, TypeConfig, ModDevice, result, time, user, device, 3 + pick(3), device,
                   QStringLiteral("192.168.1.%1").arg(10 + pick(200)));
            break;
        case 11:
            insert(q, TypeConfig, ModDevice, result, time, user, QString(), 6 + pick(3), groups.at(pick(3)), QString());
            break;
        case 12: insert(q, TypeOperation, ModAlarm, result, time, user, device, 20, QString(), QString()); break;
        default:
            insert(q, TypeOperation, ModPtz, result, time, user, camDev, 55 + pick(4), camera, QString());
            break;
        }
    }
}

SeedRegistrar g_seed("oplog", 95, []() { seedDemo(); });

} // namespace

void write(const Entry& e)
{
    // Without an open store the record is dropped without a log line.
    if (!Store::isOpen())
        return;
    QString user = e.user;
    if (user.isEmpty()) {
        CUserBean me;
        // Without a given user, the session's user is taken; with no session the record is not
        // written.
        if (!sessionUser(me))
            return;
        user = QString::fromStdString(me.userName);
    }
    QSqlQuery q(Store::db());
    // The time is taken at the moment of writing, in UTC.
    if (!insert(q, e.type, e.module, e.result, utcText(QDateTime::currentDateTimeUtc()), user, e.devName, e.textCode,
                e.param1, e.param2)) {
        log(4, QStringLiteral("Operation log record %1 not stored").arg(e.textCode));
        return;
    }
    // Only flags the worker; the event follows after the coalescing delay.
    changed();
}

void write(int type, int module, int textCode, int result, const QString& devName, const QString& param1,
           const QString& param2)
{
    Entry e;
    e.type = type;
    e.module = module;
    e.textCode = textCode;
    e.result = result;
    e.devName = devName;
    e.param1 = param1;
    e.param2 = param2;
    write(e);
}

void applyRetention()
{
    if (!Store::isOpen())
        return;
    QSqlQuery q(Store::db());
    int opPeriod = 1;
    int alarmPeriod = 1;
    // Settings come from the JSON of section 102. A missing row, a missing key or an unreadable
    // value keeps period 1 (30 days).
    if (Store::exec(q, QStringLiteral("SELECT data FROM config_sections WHERE section = 102")) && q.next()) {
        const QJsonObject o = QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object();
        opPeriod = o.value(QLatin1String("opLogPeriod")).toInt(opPeriod);
        alarmPeriod = o.value(QLatin1String("alarmLogPeriod")).toInt(alarmPeriod);
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (const int days = keptDays(opPeriod))
        Store::exec(q, QStringLiteral("DELETE FROM oplog WHERE fl_log_time < ?"), {utcText(now.addDays(-days))});
    if (const int days = keptDays(alarmPeriod))
        Store::exec(q, QStringLiteral("DELETE FROM alarms WHERE alarm_time < ?"), {now.addDays(-days).toSecsSinceEpoch()});
}

void start()
{
    Worker& w = worker();
    std::lock_guard<std::mutex> lock(w.mutex);
    // A second start() while the thread runs does nothing.
    if (w.running)
        return;
    w.running = true;
    w.stopping = false;
    w.pending = false;
    // run() locks the same mutex first, so it waits until this function releases it.
    w.thread = std::thread(run);
}

void stop()
{
    Worker& w = worker();
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        if (!w.running)
            return;
        w.stopping = true;
        w.cv.notify_all();
    }
    // The join happens outside the lock, since run() needs the mutex to finish its loop.
    w.thread.join();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.running = false;
}

// Raises a pending event at once. Without a worker thread it is raised here; otherwise this waits
// until the worker has raised it.
void flushEvent()
{
    Worker& w = worker();
    std::unique_lock<std::mutex> lock(w.mutex);
    if (!w.pending)
        return;
    if (!w.running) {
        w.pending = false;
        lock.unlock();
        raiseChanged();
        return;
    }
    w.flushNow = true;
    w.cv.notify_all();
    // pending is also cleared when the worker stops, so this wait ends in that case too.
    w.idle.wait(lock, [&w]() { return !w.pending; });
}

void setEventDelay(int ms)
{
    g_eventDelayMs = ms;
}

bool insertRecords(int n, int days, const QString& user)
{
    if (!Store::isOpen() || n < 0)
        return false;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // days below 1 count as 1. The span is in seconds, and each record gets a random time within
    // it.
    const qint64 span = qMax(1, days) * 24LL * 3600;
    const QStringList users = {QStringLiteral("admin"), QStringLiteral("operator1"), QStringLiteral("operator2"),
                               QStringLiteral("admin1"), QStringLiteral("operator3")};
    // A fixed seed makes repeated calls with the same n produce the same spread of times.
    std::mt19937 rng(7);
    int done = 0;
    while (done < n) {
        // Records go in batches of at most 20000, each in its own transaction. For n 45000 that is
        // 20000, 20000 and 5000. A failing batch returns false and leaves the earlier batches
        // stored.
        const int batch = qMin(20000, n - done);
        const bool ok = Store::transaction([&]() {
            QSqlQuery q(Store::db());
            if (!q.prepare(QLatin1String(kInsert)))
                return false;
            for (int i = 0; i < batch; ++i) {
                const int k = done + i;
                q.bindValue(0, 2);
                q.bindValue(1, 0);
                // Every seventh record (k 0, 7, 14, ...) gets result 2026.
                q.bindValue(2, k % 7 == 0 ? 2026 : 0);
                q.bindValue(3, utcText(now.addSecs(-static_cast<qint64>(rng() % span))));
                q.bindValue(4, user.isEmpty() ? users.at(k % users.size()) : user);
                q.bindValue(5, QStringLiteral("NVR-%1").arg(k % 16));
                q.bindValue(6, 45);
                // For k 3 this gives "Camera 3/S1765000003/E1765000303".
                q.bindValue(7, QStringLiteral("Camera %1/S%2/E%3").arg(k % 64).arg(1765000000 + k).arg(1765000300 + k));
                q.bindValue(8, QString(QLatin1String("")));
                if (!q.exec())
                    return false;
            }
            return true;
        });
        if (!ok)
            return false;
        done += batch;
    }
    // One changed() covers the whole insert, however many batches it took.
    changed();
    return true;
}

} // namespace oplog
} // namespace svc
