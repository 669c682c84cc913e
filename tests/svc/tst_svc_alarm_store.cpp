/*
 * Exercises the service's alarm store through CServiceManager: the seeded history, query
 * conditions, the per-user kept result paged by AlarmGetElement, acknowledgement under permission
 * 31, storing of reported and burst alarms, stored times across time zones, recovery types,
 * sub-type names and the user list. Qt's init hook runs SvcTesting::Reset before each test, and
 * each test logs in through login. The service's answers are compared with fixed counts of the
 * seed, with alarms read back through all(), or with rows read straight from the SQLite store
 * file. A counting AlarmQueryElement keeps a result for the logged-in user that AlarmGetElement
 * then pages, while the chunk overload returns one page directly.
 */
#include "qv_test.h"
#include <algorithm>
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_alarm.h"
#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <ctime>
#include <functional>
#include <mutex>

namespace {

// Exported to the environment in initTestCase. login sends this one only for the exact name
// "admin" and kDemoPw for every other name, including "admin1".
const char* const kAdminPw = "Adm1n-pass";
const char* const kDemoPw = "Dem0-pass";

// Builds one condition from a numeric key, an operator and a text value. The accepted key and
// operator pairs are the ones used in the rows of conditions_data and refusedConditions_data.
CAlarmQueryCondItem item(int key, int op, const std::string& value)
{
    CAlarmQueryCondItem i;
    i.key = key;
    i.op = op;
    i.value = value;
    return i;
}

// Wraps the items into a query of pageSize count and appends the item (1, 7, "") after them. The
// "closing with value" row shows this pair is refused when it carries a value, so every query
// built here ends with its empty form.
CAlarmQueryCond cond(std::list<CAlarmQueryCondItem> items, int count = 20)
{
    CAlarmQueryCond c;
    c.pageSize = count;
    c.items = std::move(items);
    c.items.push_back(item(1, 7, ""));
    return c;
}

// Reads local time text in the store's display format as seconds since the epoch in the current
// time zone, so alarm times can be compared as numbers.
long long secs(const std::string& text)
{
    return QDateTime::fromString(QString::fromStdString(text), QStringLiteral("yyyy-MM-dd HH:mm:ss")).toSecsSinceEpoch();
}

// Collects reported alarms by value. Update may run on a service thread while the test reads, so
// appends happen under mutex.
class Recorder : public IObserver<CAlarmBean>
{
public:
    void Update(CAlarmBean* a) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        alarms.append(*a);
    }
    std::mutex mutex;
    QList<CAlarmBean> alarms;
};

// Records each reported alarm and whether another connection of the store already finds it
// at that moment: an alarm is reported only once its transaction is committed.
class CommittedRecorder : public IObserver<CAlarmBean>
{
public:
    void Update(CAlarmBean* a) override
    {
        bool found = false;
        {
            // A separate named connection on the store file, apart from the service's own, so a
            // row is seen only once the service's transaction is committed. The QSqlDatabase and
            // QSqlQuery live in the inner block so no handle is left when removeDatabase runs
            // below.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("committed_reader"));
            db.setDatabaseName(SvcTesting::StorePath());
            if (db.open()) {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("SELECT source_name FROM alarms WHERE id = ?"));
                q.addBindValue(a->alarmId);
                // True only when the row exists with the same id and the same source name, so an
                // id held by a different alarm does not count.
                found = q.exec() && q.next() && q.value(0).toString().toStdString() == a->sourceName;
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("committed_reader"));
        // Only the appends are locked; the database check above runs without the lock.
        std::lock_guard<std::mutex> lock(mutex);
        alarms.append(*a);
        committed.append(found);
    }
    std::mutex mutex;
    QList<CAlarmBean> alarms;
    QList<bool> committed;
};

// Snapshot rows per alarm id, read from the store file.
QMap<long long, int> snapshotCounts()
{
    // An alarm without snapshots has no row here, so callers look it up with value(), which yields
    // 0 for a missing id.
    QMap<long long, int> out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("snapshot_reader"));
        db.setDatabaseName(SvcTesting::StorePath());
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT alarm_id, COUNT(*) FROM alarm_snapshots GROUP BY alarm_id"));
            while (q.next())
                out.insert(q.value(0).toLongLong(), q.value(1).toInt());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("snapshot_reader"));
    return out;
}

} // namespace

using Pred = std::function<bool(const CAlarmBean&)>;
// QFETCH can carry the predicate and the item list in data columns only once both types are
// declared as metatypes.
Q_DECLARE_METATYPE(Pred)
Q_DECLARE_METATYPE(std::list<CAlarmQueryCondItem>)

class TestSvcAlarmStore : public QObject
{
    Q_OBJECT
    CServiceManager* svc() { return CServiceManager::GetInstance(); }

    // The password is chosen by exact name, and the trailing 0 is passed as given. QCOMPARE in a
    // helper returns only from the helper, so after a failed login the calling test goes on to its
    // next check.
    void login(const char* user)
    {
        QCOMPARE(svc()->SessionLogin(user, QByteArray(user) == "admin" ? kAdminPw : kDemoPw, 0), 0);
    }
    // Every stored alarm, newest first, through the chunk query.
    QList<CAlarmBean> all()
    {
        QList<CAlarmBean> out;
        // Steps pageStart by 200 and stops at the first error or empty chunk. With 503 alarms the
        // chunks hold 200, 200 and 103, and the fourth one, starting at 600, is empty.
        for (int start = 0;; start += 200) {
            CAlarmQueryCond c = cond({}, 200);
            c.pageStart = start;
            std::list<CAlarmBean> chunk;
            if (svc()->AlarmQueryElement(c, chunk) != 0 || chunk.empty())
                break;
            out.append(QList<CAlarmBean>(chunk.begin(), chunk.end()));
        }
        return out;
    }
    // Uses the counting overload, which also leaves the kept result that AlarmGetElement pages.
    // Returns the total on success and the negated code otherwise, so a nonzero code c comes back
    // as -c.
    int count(const CAlarmQueryCond& c)
    {
        int total = -1;
        const int rc = svc()->AlarmQueryElement(c, total);
        return rc == 0 ? total : -rc;
    }

private slots:
    // Sets the two passwords that login sends, once for the whole run, before any test logs in.
    void initTestCase()
    {
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw);
        qputenv("QUORVEX_DEMO_PASSWORD", kDemoPw);
    }
    // Runs before every test function, so each test starts from the seeded state. pagesAndUsers
    // relies on no session being open at its start.
    void init() { SvcTesting::Reset(); }

    // The demo site's history: 500 alarms of the last seven days and the map's three current ones, newest first, with every
    // type of the texts table, all levels, channel and device sources, a third acknowledged.
    void seededHistory()
    {
        login("admin");
        const QList<CAlarmBean> alarms = all();
        // 500 history alarms plus three current ones.
        QCOMPARE(alarms.size(), 503);
        QCOMPARE(count(cond({})), 503);
        const long long now = QDateTime::currentSecsSinceEpoch();
        QSet<long long> ids;
        QSet<int> types, levels;
        QSet<QString> ackUsers;
        int acked = 0, chinese = 0, emptyRemarks = 0, odd = 0, namedSub = 0, unnamedSub = 0;
        for (int i = 0; i < alarms.size(); ++i) {
            const CAlarmBean& a = alarms[i];
            // Ids are positive and fit below 2^31.
            QVERIFY(a.alarmId > 0 && a.alarmId < (1LL << 31));
            ids.insert(a.alarmId);
            types.insert(a.alarmType);
            levels.insert(a.level);
            const long long t = secs(a.alarmTime);
            // Every alarm lies within the last seven days, 7 × 86400 = 604800 seconds back from
            // now.
            QVERIFY(t <= now && t >= now - 7 * 86400);
            // Newest first: each time is no later than the one before it.
            if (i > 0)
                QVERIFY(secs(alarms[i - 1].alarmTime) >= t);
            // The source id must resolve as a device or as a channel, whichever IsDeviceAlarm
            // chooses for this type and source.
            if (svc()->IsDeviceAlarm(static_cast<tagAlarmType>(a.alarmType), a.sourceId)) {
                CDeviceBean d;
                QCOMPARE(svc()->DevGetElement(a.sourceId, d), 0);
            } else {
                CChannelBean c;
                QCOMPARE(svc()->GetChnInfo(a.sourceId, c), 0);
            }
            if (a.acknowledged) {
                ++acked;
                ackUsers.insert(QString::fromStdString(a.ackUser));
                // An acknowledgement cannot be earlier than its alarm.
                QVERIFY(secs(a.ackTime) >= t);
                const QString r = QString::fromStdString(a.remarks);
                if (r.isEmpty())
                    ++emptyRemarks;
                // Counts remarks holding either of the two code points checked here; the seed must
                // have at least one such remark and at least one empty remark.
                if (r.contains(QChar(0x5DF2)) || r.contains(QChar(0x8BEF)))
                    ++chinese;
            } else {
                // An open alarm carries no acknowledgement fields at all.
                QVERIFY(a.ackUser.empty() && a.ackTime.empty() && a.remarks.empty());
            }
            const QString src = QString::fromStdString(a.sourceName);
            // Counts source names with a comma, a quote, a newline or a leading '='; the seed must
            // hold at least four of them.
            if (src.contains(',') || src.contains('"') || src.contains('\n') || src.startsWith('='))
                ++odd;
            // Only types 701 and 801 have their sub-types looked up; the seed must hold sub-types
            // both with a name and without one.
            if (a.alarmType == 701 || a.alarmType == 801) {
                std::string name;
                (svc()->AlarmGetSubTypeName(a.subType, name) == 0 ? namedSub : unnamedSub)++;
            }
        }
        QCOMPARE(ids.size(), 503);
        QCOMPARE(types.size(), 50);
        QCOMPARE(levels, (QSet<int>{0, 1, 2, 3, 4}));
        // About a third of 503, roughly 168, must be acknowledged; the acknowledge test expects
        // exactly 167.
        QVERIFY(acked > 150 && acked < 185);
        QVERIFY(ackUsers.contains("admin") && ackUsers.contains("operator1"));
        QVERIFY(chinese > 0 && emptyRemarks > 0);
        QVERIFY(odd >= 4);
        QVERIFY(namedSub > 0 && unnamedSub > 0);
    }

    // Each condition finds exactly the alarms its meaning selects.
    void conditions_data()
    {
        QTest::addColumn<std::list<CAlarmQueryCondItem>>("items");
        QTest::addColumn<Pred>("pred");
        // Time bounds are sent as decimal epoch seconds, from three days ago to one day ago.
        const long long now = QDateTime::currentSecsSinceEpoch();
        const std::string from = std::to_string(now - 3 * 86400);
        const std::string to = std::to_string(now - 86400);
        // Key 2 with operator 9 takes a comma list of types, each matched by equality.
        QTest::newRow("types") << std::list<CAlarmQueryCondItem>{item(2, 9, "501,503,19")}
                               << Pred([](const CAlarmBean& a) { return a.alarmType == 501 || a.alarmType == 503 || a.alarmType == 19; });
        // A sub-type code given under key 2 selects alarms of its parent type with that sub-type,
        // here type 701 with sub-type 100101.
        QTest::newRow("panel sub-type as a type") << std::list<CAlarmQueryCondItem>{item(2, 9, "100101")}
                                                 << Pred([](const CAlarmBean& a) { return a.alarmType == 701 && a.subType == 100101; });
        // Types and sub-types can be mixed in one list, and the result is their union.
        QTest::newRow("type and door sub-type") << std::list<CAlarmQueryCondItem>{item(2, 9, "1200,100402")}
                                               << Pred([](const CAlarmBean& a) { return a.alarmType == 1200 || (a.alarmType == 801 && a.subType == 100402); });
        // Key 10 matches the subType field alone, whatever the alarm type.
        QTest::newRow("sub-types") << std::list<CAlarmQueryCondItem>{item(10, 9, "100199,100499")}
                                   << Pred([](const CAlarmBean& a) { return a.subType == 100199 || a.subType == 100499; });
        QTest::newRow("levels") << std::list<CAlarmQueryCondItem>{item(4, 9, "0,3")}
                                << Pred([](const CAlarmBean& a) { return a.level == 0 || a.level == 3; });
        // An empty list matches nothing; it is not refused, unlike the "empty list entry" row of
        // refusedConditions_data.
        QTest::newRow("no level") << std::list<CAlarmQueryCondItem>{item(4, 9, "")} << Pred([](const CAlarmBean&) { return false; });
        QTest::newRow("acknowledged") << std::list<CAlarmQueryCondItem>{item(5, 0, "1")}
                                      << Pred([](const CAlarmBean& a) { return a.acknowledged != 0; });
        QTest::newRow("not acknowledged") << std::list<CAlarmQueryCondItem>{item(5, 0, "0")}
                                          << Pred([](const CAlarmBean& a) { return a.acknowledged == 0; });
        QTest::newRow("user") << std::list<CAlarmQueryCondItem>{item(6, 0, "operator1")}
                              << Pred([](const CAlarmBean& a) { return a.ackUser == "operator1"; });
        // Key 3 with operator 5 is a case-insensitive substring match on the source name.
        QTest::newRow("source") << std::list<CAlarmQueryCondItem>{item(3, 5, "camera")}
                                << Pred([](const CAlarmBean& a) { return QString::fromStdString(a.sourceName).contains("camera", Qt::CaseInsensitive); });
        // A comma inside a contains value is part of the text, not a list separator.
        QTest::newRow("source with comma") << std::list<CAlarmQueryCondItem>{item(3, 5, ", N")}
                                           << Pred([](const CAlarmBean& a) { return QString::fromStdString(a.sourceName).contains(", N"); });
        // Quotes and the SQL LIKE wildcards '%' and '_' must be taken literally, so the rows
        // expect no seeded name to contain these texts.
        QTest::newRow("injection") << std::list<CAlarmQueryCondItem>{item(3, 5, "%' OR 1=1 --")} << Pred([](const CAlarmBean&) { return false; });
        QTest::newRow("percent") << std::list<CAlarmQueryCondItem>{item(3, 5, "%")} << Pred([](const CAlarmBean&) { return false; });
        QTest::newRow("underscore") << std::list<CAlarmQueryCondItem>{item(3, 5, "_")} << Pred([](const CAlarmBean&) { return false; });
        // Operators 3 and 4 on key 1 are inclusive lower and upper bounds, and both must hold.
        QTest::newRow("time range") << std::list<CAlarmQueryCondItem>{item(1, 3, from), item(1, 4, to)}
                                    << Pred([from, to](const CAlarmBean& a) {
                                           const long long t = secs(a.alarmTime);
                                           return t >= std::stoll(from) && t <= std::stoll(to);
                                       });
        // Items in one query must all hold, while the values inside one list are alternatives. An
        // open level-2 alarm of type 505 matches, but the same alarm once acknowledged does not.
        QTest::newRow("combined") << std::list<CAlarmQueryCondItem>{item(2, 9, "501,502,503,504,505,506,507,508,901,902"), item(5, 0, "0"), item(4, 9, "1,2")}
                                  << Pred([](const CAlarmBean& a) {
                                         return ((a.alarmType >= 501 && a.alarmType <= 508) || a.alarmType == 901 || a.alarmType == 902)
                                             && !a.acknowledged && (a.level == 1 || a.level == 2);
                                     });
    }
    void conditions()
    {
        QFETCH(std::list<CAlarmQueryCondItem>, items);
        QFETCH(Pred, pred);
        login("admin");
        // Built from the full history in newest-first order, so the comparison below checks order
        // as well as membership.
        QList<CAlarmBean> expected;
        for (const CAlarmBean& a : all())
            if (pred(a))
                expected.append(a);
        // This counting query also becomes the kept result read next. Asking for 1000 exceeds the
        // 503 seeded alarms, so one page holds every match.
        QCOMPARE(count(cond(items)), expected.size());
        std::list<CAlarmBean> page;
        QCOMPARE(svc()->AlarmGetElement(0, 1000, page), 0);
        QCOMPARE(int(page.size()), expected.size());
        int i = 0;
        // Compared element by element, which relies on the kept result keeping the newest-first
        // order.
        for (const CAlarmBean& a : page)
            QVERIFY(a == expected[i++]);
    }

    // Only the known key and operator pairs with well-formed values; a refusal keeps the result
    // of the query before.
    void refusedConditions_data()
    {
        QTest::addColumn<std::list<CAlarmQueryCondItem>>("items");
        QTest::newRow("list with text") << std::list<CAlarmQueryCondItem>{item(2, 9, "1,x")};
        QTest::newRow("empty list entry") << std::list<CAlarmQueryCondItem>{item(4, 9, "1,,2")};
        QTest::newRow("time text") << std::list<CAlarmQueryCondItem>{item(1, 3, "yesterday")};
        QTest::newRow("negative time") << std::list<CAlarmQueryCondItem>{item(1, 4, "-5")};
        QTest::newRow("status 2") << std::list<CAlarmQueryCondItem>{item(5, 0, "2")};
        QTest::newRow("closing with value") << std::list<CAlarmQueryCondItem>{item(1, 7, "id DESC")};
        QTest::newRow("source equal") << std::list<CAlarmQueryCondItem>{item(3, 0, "x")};
        QTest::newRow("type contains") << std::list<CAlarmQueryCondItem>{item(2, 5, "50")};
        QTest::newRow("unknown key") << std::list<CAlarmQueryCondItem>{item(11, 5, "a")};
    }
    void refusedConditions()
    {
        QFETCH(std::list<CAlarmQueryCondItem>, items);
        login("admin");
        // A valid query for level 0 comes first; its 100 alarms become the kept result that the
        // refused queries must leave in place.
        QCOMPARE(count(cond({item(4, 9, "0")})), 100);
        int total = -1;
        // The counting overload and the chunk overload both refuse the same items with
        // SVC_ERR_INVALID_PARAM.
        QCOMPARE(svc()->AlarmQueryElement(cond(items), total), int(SVC_ERR_INVALID_PARAM));
        std::list<CAlarmBean> chunk;
        QCOMPARE(svc()->AlarmQueryElement(cond(items), chunk), int(SVC_ERR_INVALID_PARAM));
        std::list<CAlarmBean> page;
        // Still the 100 level-0 alarms from the earlier query.
        QCOMPARE(svc()->AlarmGetElement(0, 500, page), 0);
        QCOMPARE(int(page.size()), 100);
    }

    // Pages of the kept result; each user keeps his own; nothing before login.
    void pagesAndUsers()
    {
        // Before login the count still succeeds, with total 0, and the kept result is empty rather
        // than an error.
        int total = -1;
        QCOMPARE(svc()->AlarmQueryElement(cond({}), total), 0);
        QCOMPARE(total, 0);
        std::list<CAlarmBean> page;
        QCOMPARE(svc()->AlarmGetElement(0, 20, page), 0);
        QVERIFY(page.empty());
        std::list<long long> none{1};
        // Acknowledging without a session, unlike querying, reports SVC_ERR_NOT_LOGGED_IN.
        QCOMPARE(svc()->AlarmCheck(none, ""), int(SVC_ERR_NOT_LOGGED_IN));

        login("admin");
        QCOMPARE(count(cond({})), 503);
        const QList<CAlarmBean> everything = all();
        // Pages the count's kept result: its entry 40 equals entry 40 of all().
        QCOMPARE(svc()->AlarmGetElement(40, 5, page), 0);
        QCOMPARE(int(page.size()), 5);
        QVERIFY(page.front() == everything[40]);
        // Starting at 498 and asking for 20 yields the last 5, because 503 − 498 = 5.
        QCOMPARE(svc()->AlarmGetElement(498, 20, page), 0);
        QCOMPARE(int(page.size()), 5);
        // A start equal to the total is not an error; it just returns nothing.
        QCOMPARE(svc()->AlarmGetElement(503, 20, page), 0);
        QVERIFY(page.empty());
        QCOMPARE(svc()->AlarmGetElement(-1, 20, page), int(SVC_ERR_INVALID_PARAM));

        QCOMPARE(svc()->SessionLogout(), 0);
        // A different user sees nothing of admin's kept result.
        login("operator1");
        QCOMPARE(svc()->AlarmGetElement(0, 20, page), 0);
        QVERIFY(page.empty());
    }

    // Acknowledging needs permission 31, refuses empty lists and acknowledged records whole,
    // and writes the user, the time and the remarks.
    void acknowledge()
    {
        login("admin");
        // 336 open plus 167 acknowledged make up the 503 seeded. Each count becomes the kept
        // result read right after it, so open holds the two newest open alarms and done holds the
        // newest acknowledged one.
        QCOMPARE(count(cond({item(5, 0, "0")})), 336);
        std::list<CAlarmBean> open;
        svc()->AlarmGetElement(0, 2, open);
        QCOMPARE(count(cond({item(5, 0, "1")})), 167);
        std::list<CAlarmBean> done;
        svc()->AlarmGetElement(0, 1, done);

        std::list<long long> empty;
        QCOMPARE(svc()->AlarmCheck(empty, "x"), int(SVC_ERR_INVALID_PARAM));
        std::list<long long> mixed{open.front().alarmId, done.front().alarmId};
        // A list that includes an acknowledged record is refused whole; the count below stays 167,
        // so the open record in it was not written either.
        QVERIFY(svc()->AlarmCheck(mixed, "x") != 0);
        std::list<long long> unknown{open.front().alarmId, 999999};
        // A list with an unknown id, 999999, next to a valid one is refused whole in the same way.
        QVERIFY(svc()->AlarmCheck(unknown, "x") != 0);
        QCOMPARE(count(cond({item(5, 0, "1")})), 167);

        // Taken before the call; the check below allows one second less for rounding of the stored
        // time.
        const long long before = QDateTime::currentSecsSinceEpoch();
        std::list<long long> two{open.front().alarmId, open.back().alarmId};
        QCOMPARE(svc()->AlarmCheck(two, "已处理, ok"), 0);
        std::list<CAlarmBean> rows;
        QCOMPARE(count(cond({item(5, 0, "1")})), 169);
        QCOMPARE(svc()->AlarmGetElement(0, 500, rows), 0);
        int found = 0;
        for (const CAlarmBean& a : rows) {
            if (a.alarmId != open.front().alarmId && a.alarmId != open.back().alarmId)
                continue;
            ++found;
            QCOMPARE(a.ackUser, std::string("admin"));
            QCOMPARE(QString::fromStdString(a.remarks), QStringLiteral("已处理, ok"));
            QVERIFY(secs(a.ackTime) >= before - 1);
        }
        QCOMPARE(found, 2);
        // Acknowledging the same two again fails, because both are now acknowledged.
        QVERIFY(svc()->AlarmCheck(two, "again") != 0);

        // Without permission 31 (withdrawn while logged in, or never held) the call is refused.
        QVERIFY(SvcTesting::SetUserPermission("admin", 31, false));
        // The withdrawn permission shows in the running session at once, without logging in again.
        QCOMPARE(svc()->SessionQueryUserPermission(31), 0);
        std::list<CAlarmBean> more;
        // Refreshes the kept result to open alarms, so more receives one that is still open.
        count(cond({item(5, 0, "0")}));
        svc()->AlarmGetElement(0, 1, more);
        std::list<long long> next{more.front().alarmId};
        QCOMPARE(svc()->AlarmCheck(next, ""), int(SVC_ERR_NO_PERMISSION));
        QVERIFY(SvcTesting::SetUserPermission("admin", 31, true));
        // A null remarks pointer is accepted once the permission is restored.
        QCOMPARE(svc()->AlarmCheck(next, nullptr), 0);
        QCOMPARE(svc()->SessionLogout(), 0);
        login("operator2");
        // operator2 is expected never to have held permission 31.
        QCOMPARE(svc()->AlarmCheck(next, ""), int(SVC_ERR_NO_PERMISSION));
    }

    // A reported alarm is stored first: observers get the store's id, and the history has it.
    void reportedAlarmsAreHistory()
    {
        login("admin");   // live alarms reach a logged-in user
        Recorder rec;
        QCOMPARE(svc()->AlarmAttachEvent(&rec), 0);
        CAlarmBean a;
        // The caller's id lies far beyond 31 bits; the checks on rec below expect the store to
        // replace it with its own id.
        a.alarmId = 424242424242LL;
        a.alarmType = 905;
        a.level = 2;
        a.sourceId = 110;
        a.sourceName = "Lobby Camera";
        a.sourceDeviceName = "Lobby Camera";
        a.alarmTime = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString();
        // One raised alarm plus one demo tick; these two reports are expected below.
        SvcTesting::RaiseAlarm(a, {});
        QCOMPARE(SvcTesting::DemoAlarmTick(), 0);
        // Reports arrive asynchronously, so the test waits before detaching so that both reach
        // rec.
        SvcTesting::WaitEvents();
        svc()->AlarmDetachEvent(&rec);
        QCOMPARE(rec.alarms.size(), 2);
        QVERIFY(rec.alarms[0].alarmId > 0 && rec.alarms[0].alarmId < (1LL << 31));
        // The later report carries the higher id.
        QVERIFY(rec.alarms[1].alarmId > rec.alarms[0].alarmId);
        // 503 seeded plus the two just stored.
        QCOMPARE(count(cond({})), 505);
        std::list<CAlarmBean> page;
        QCOMPARE(svc()->AlarmGetElement(0, 500, page), 0);
        int matched = 0;
        // Each report must equal exactly one stored row, field by field, so observers received the
        // stored values.
        for (const CAlarmBean& s : page)
            for (const CAlarmBean& r : rec.alarms)
                matched += s == r ? 1 : 0;
        QCOMPARE(matched, 2);
    }

    // Alarms raised in a burst are stored in batches: ids follow the order they were raised in,
    // each is reported only once committed, snapshots come with their alarm, and a stop with
    // alarms still queued stores them before the store closes.
    void burstIsStoredInOrderAndSurvivesRestart_data()
    {
        QTest::addColumn<int>("alarms");
        QTest::addColumn<bool>("stopAtOnce");
        QTest::newRow("reported, then restarted") << 300 << false;
        QTest::newRow("service stopped with alarms queued") << 2500 << true;
    }
    void burstIsStoredInOrderAndSurvivesRestart()
    {
        QFETCH(int, alarms);
        QFETCH(bool, stopAtOnce);
        login("admin");
        CommittedRecorder rec;
        QCOMPARE(svc()->AlarmAttachEvent(&rec), 0);
        const std::string now = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString();
        for (int i = 0; i < alarms; ++i) {
            CAlarmBean a;
            a.alarmType = i % 3 == 0 ? ALARM_TYPE_MOTION_START : ALARM_TYPE_TAMPER_START;   // only the first has snapshots
            a.level = i % 5;
            a.sourceId = 110;
            // Zero-padded to four digits, e.g. "Burst 0042", so name order follows raising order
            // for every index here.
            a.sourceName = QStringLiteral("Burst %1").arg(i, 4, 10, QLatin1Char('0')).toStdString();
            a.alarmTime = now;
            SvcTesting::RaiseAlarm(a, {});
        }
        // Reports are checked only in the first row; with stopAtOnce the service is stopped before
        // its queue drains.
        if (!stopAtOnce) {
            SvcTesting::WaitEvents();
            std::lock_guard<std::mutex> lock(rec.mutex);
            QCOMPARE(rec.alarms.size(), alarms);
            // Every report found its row through the separate connection, so each alarm was
            // reported only after it was committed.
            QVERIFY(!rec.committed.contains(false));
            for (int i = 0; i < alarms; ++i) {
                QCOMPARE(QString::fromStdString(rec.alarms[i].sourceName), QStringLiteral("Burst %1").arg(i, 4, 10, QLatin1Char('0')));
                if (i > 0)
                    QVERIFY(rec.alarms[i].alarmId > rec.alarms[i - 1].alarmId);
            }
        }
        // Restarts the service. In the second row this happens with up to 2500 alarms still
        // queued, and the checks below expect all of them stored.
        QCOMPARE(svc()->CleanupService(), 0);
        QCOMPARE(svc()->StartupService(), 0);
        svc()->AlarmDetachEvent(&rec);
        login("admin");
        QList<CAlarmBean> stored;
        for (int start = 0;; start += 200) {
            // Chunks of 200 matching the burst names, read until an empty chunk comes back.
            CAlarmQueryCond c = cond({item(3, 5, "Burst ")}, 200);
            c.pageStart = start;
            std::list<CAlarmBean> chunk;
            QCOMPARE(svc()->AlarmQueryElement(c, chunk), 0);
            if (chunk.empty())
                break;
            for (const CAlarmBean& a : chunk)
                stored.prepend(a);   // newest first: oldest first now
        }
        QCOMPARE(stored.size(), alarms);
        const QMap<long long, int> snapshots = snapshotCounts();
        for (int i = 0; i < alarms; ++i) {
            QCOMPARE(QString::fromStdString(stored[i].sourceName), QStringLiteral("Burst %1").arg(i, 4, 10, QLatin1Char('0')));
            if (i > 0)
                QCOMPARE(stored[i].alarmId, stored[i - 1].alarmId + 1);
            if (!stopAtOnce)
                QCOMPARE(stored[i].alarmId, rec.alarms[i].alarmId);
            // Every third alarm is a motion alarm and expects 1 + id % 5 snapshots, e.g. id 1003
            // gives 4 and id 1005 gives 1. Tamper alarms expect none, which value() reports as 0.
            QCOMPARE(snapshots.value(stored[i].alarmId), i % 3 == 0 ? 1 + int(stored[i].alarmId % 5) : 0);
        }
    }

    // An alarm's stored time is its local time text read as QDateTime reads it, in zones with
    // and without summer time, on the days the clocks change and when the zone changes between
    // two alarms of the same hour; a text that is no time is stored as the time of storing.
    void storedTimes_data()
    {
        QTest::addColumn<QByteArrayList>("zones");
        QTest::addColumn<QStringList>("times");
        QTest::newRow("whole-hour and half-hour zones")
            << QByteArrayList{"UTC", "Asia/Kolkata", "America/New_York"}
            << QStringList{"2026-12-15 10:20:30", "2026-12-31 23:59:59", "2024-02-29 00:00:00", "1999-01-01 00:00:01"};
        QTest::newRow("summer time begins")
            << QByteArrayList{"Europe/Berlin", "UTC"}
            << QStringList{"2026-03-29 01:59:59", "2026-03-29 02:00:00", "2026-03-29 02:30:00", "2026-03-29 03:00:00",
                           "2026-03-29 03:00:01"};
        QTest::newRow("summer time ends")
            << QByteArrayList{"Europe/Berlin"}
            << QStringList{"2026-10-25 01:59:59", "2026-10-25 02:00:00", "2026-10-25 02:30:00", "2026-10-25 03:00:00"};
        QTest::newRow("half-hour summer time")
            << QByteArrayList{"Australia/Lord_Howe"}
            << QStringList{"2026-04-05 01:15:00", "2026-04-05 01:45:00", "2026-04-05 02:15:00", "2026-10-04 01:59:00",
                           "2026-10-04 02:15:00", "2026-10-04 02:45:00"};
        QTest::newRow("not times")
            << QByteArrayList{"UTC"}
            << QStringList{"2026-13-01 10:00:00", "2026-02-30 10:00:00", "2026-01-01 24:00:00", "2026-01-01 10:60:00",
                           "2026-01-01 10:00:60", "0000-01-01 10:00:00", "2026-1-1 1:02:03", "2026-01-01T10:00:00", "",
                           "soon"};
    }
    void storedTimes()
    {
        QFETCH(QByteArrayList, zones);
        QFETCH(QStringList, times);
        // Records whether TZ was set at all, so the guard can unset it again instead of leaving it
        // set to an empty value.
        const bool hadZone = qEnvironmentVariableIsSet("TZ");
        const QByteArray oldZone = qgetenv("TZ");
        auto restore = qScopeGuard([&]() {
            if (hadZone)
                qputenv("TZ", oldZone);
            else
                qunsetenv("TZ");
            // tzset makes the C library read TZ again after the restore.
            tzset();
        });
        login("admin");
        Recorder rec;
        QCOMPARE(svc()->AlarmAttachEvent(&rec), 0);
        struct Raised
        {
            QString text;
            qint64 expected;   // -1: the time of storing
            // Wall-clock seconds before and after storing, used as the allowed range when the text
            // is no valid time.
            qint64 before;
            qint64 after;
        };
        QList<Raised> raised;
        for (const QString& text : times) {
            for (const QByteArray& zone : zones) {
                // Each alarm is raised under its own zone, and its expected value is parsed by
                // QDateTime under that same zone.
                qputenv("TZ", zone);
                tzset();
                const QDateTime read = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                CAlarmBean a;
                a.alarmType = ALARM_TYPE_TAMPER_START;
                a.sourceId = 110;
                a.sourceName = "Zone Camera";
                a.alarmTime = text.toStdString();
                const qint64 before = QDateTime::currentSecsSinceEpoch();
                SvcTesting::RaiseAlarm(a, {});
                SvcTesting::WaitEvents();   // stored under this zone
                // The label joins the text and the zone for failure messages; a text QDateTime
                // cannot read becomes -1.
                raised.append({text + QLatin1Char(' ') + QString::fromLatin1(zone), read.isValid() ? read.toSecsSinceEpoch() : -1,
                               before, QDateTime::currentSecsSinceEpoch()});
            }
        }
        svc()->AlarmDetachEvent(&rec);
        QCOMPARE(rec.alarms.size(), raised.size());
        // alarm_time is read straight from the store file as integer seconds, keyed by alarm id.
        QMap<long long, qint64> stored;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("time_reader"));
            db.setDatabaseName(SvcTesting::StorePath());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT id, alarm_time FROM alarms WHERE source_name = 'Zone Camera'")));
            while (q.next())
                stored.insert(q.value(0).toLongLong(), q.value(1).toLongLong());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("time_reader"));
        // Pairs the i-th raised alarm with the i-th report, which relies on reports arriving in
        // the order the alarms were raised.
        for (int i = 0; i < raised.size(); ++i) {
            const Raised& r = raised.at(i);
            QVERIFY2(stored.contains(rec.alarms.at(i).alarmId), qPrintable(r.text));
            const qint64 secs = stored.value(rec.alarms.at(i).alarmId);
            if (r.expected >= 0)
                QVERIFY2(secs == r.expected, qPrintable(QStringLiteral("%1: %2, not %3").arg(r.text).arg(secs).arg(r.expected)));
            else
                QVERIFY2(secs >= r.before && secs <= r.after, qPrintable(r.text));
        }
    }

    void recoveryTypesAndSubTypeNames()
    {
        // Exactly these sixteen codes are recovery types. The loop checks every code from -1 to
        // 1300, so no other code in that range may count as one.
        const QSet<int> recovery{11, 16, 18, 24, 302, 502, 504, 506, 507, 602, 902, 907, 910, 912, 916, 919};
        for (int t = -1; t <= 1300; ++t)
            QCOMPARE(svc()->IsRecoverAlarm(t) != 0, recovery.contains(t));
        std::string name;
        QCOMPARE(svc()->AlarmGetSubTypeName(100101, name), 0);
        QCOMPARE(name, std::string("Zone Intrusion"));
        QCOMPARE(svc()->AlarmGetSubTypeName(100401, name), 0);
        QCOMPARE(name, std::string("Door Forced Open"));
        // A sub-type code without a name returns an error, not an empty name.
        QVERIFY(svc()->AlarmGetSubTypeName(100199, name) != 0);
        // Every switched-on sub-type has a name.
        for (int g : {5005, 5006}) {
            // Reads the codes of groups 5005 and 5006 through GetAlarmType; each of them must
            // resolve to a name.
            std::list<long long> codes;
            svc()->GetAlarmType(static_cast<tagAlarmGroupType>(g), codes);
            for (long long c : codes)
                QCOMPARE(svc()->AlarmGetSubTypeName(c, name), 0);
        }
    }

    void users()
    {
        // Without a session the query succeeds but lists no users.
        std::list<CUserBean> list;
        QCOMPARE(svc()->UserQueryElement(list), 0);
        QVERIFY(list.empty());
        // admin1 logs in with kDemoPw, since login gives kAdminPw only to "admin".
        login("admin1");   // user management: every user
        QCOMPARE(svc()->UserQueryElement(list), 0);
        QStringList names;
        for (const CUserBean& u : list) {
            names << QString::fromStdString(u.userName);
            // One fixed marker for every user, never the stored hash.
            QCOMPARE(u.password, list.front().password);
            // The marker fits in 32 characters and appears nowhere in the user's stored hash.
            QVERIFY(u.password.size() <= 32);
            QVERIFY(!SvcTesting::UserHash(QString::fromStdString(u.userName)).contains(QByteArray::fromStdString(u.password)));
        }
        // Checks the exact order of the returned list as well as its members.
        QCOMPARE(names, (QStringList{"admin", "super2", "admin1", "admin2", "operator1", "operator2", "operator3"}));
    }

    // The export benches need large histories: stored in one transaction.
    // Chunk after chunk of one search, each right after the one before, holds what the same
    // chunk asked on its own holds; a change between two chunks shows in the next one.
    void chunksInARow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("unchanged") << "none";
        QTest::newRow("alarms stored between") << "store";
        QTest::newRow("alarm acknowledged between") << "acknowledge";
        QTest::newRow("filtered by level") << "level";
    }
    void chunksInARow()
    {
        QFETCH(QString, change);
        // 1500 extra alarms, passing 7 as the second argument, on top of the 503 seeded.
        QCOMPARE(SvcTesting::InsertAlarms(1500, 7), 1500);
        login("admin");
        // The "level" row keeps only levels 1 and 2; every row reads chunks of 64.
        CAlarmQueryCond c = change == QLatin1String("level") ? cond({item(4, 9, "1,2")}, 64) : cond({}, 64);
        const int total = count(c);
        // More than 384 matches means at least seven chunks, so changes made after the fourth
        // chunk still have chunks read after them.
        QVERIFY(total > 64 * 6);
        int chunks = 0;
        // total comes from the first count, so the loop keeps this bound even after alarms are
        // added.
        for (int start = 0; start < total; start += 64, ++chunks) {
            c.pageStart = start;
            std::list<CAlarmBean> inARow;
            QCOMPARE(svc()->AlarmQueryElement(c, inARow), 0);
            // The same chunk on its own: another search's page first.
            CAlarmQueryCond other = cond({}, 1);
            std::list<CAlarmBean> apart;
            QCOMPARE(svc()->AlarmQueryElement(other, apart), 0);
            // The second read of c follows a different search, so it cannot simply continue from
            // the chunk before; both reads must return the same alarms in the same order.
            QCOMPARE(svc()->AlarmQueryElement(c, apart), 0);
            QCOMPARE(inARow.size(), apart.size());
            QVERIFY2(std::equal(inARow.begin(), inARow.end(), apart.begin()), qPrintable(QString::number(start)));
            // After the fourth chunk (start 192), 40 new alarms are stored; the later chunks, read
            // in a row and apart, must still agree with each other.
            if (chunks == 3 && change == QLatin1String("store")) {
                QCOMPARE(SvcTesting::InsertAlarms(40, 11), 40);
            } else if (chunks == 3 && change == QLatin1String("acknowledge")) {
                // A record of the next chunk, by the kept result of the count.
                std::list<CAlarmBean> ahead;
                // start + 64 = 256 is the first record of the next chunk in the count's kept
                // result, which the chunk queries in between are expected to have left in place.
                QCOMPARE(svc()->AlarmGetElement(start + 64, 1, ahead), 0);
                QCOMPARE(int(ahead.size()), 1);
                std::list<long long> ids{ahead.front().alarmId};
                QCOMPARE(svc()->AlarmCheck(ids, "seen"), 0);
            }
        }
        QVERIFY(chunks > 6);
    }

    void insertMany()
    {
        // Five thousand alarms in one call; with the 503 seeded ones the count comes to 5503.
        QCOMPARE(SvcTesting::InsertAlarms(5000, 7), 5000);
        login("admin");
        QCOMPARE(count(cond({})), 5503);
    }
};

QV_TEST_CLASS(TestSvcAlarmStore)
#include "tst_svc_alarm_store.moc"
