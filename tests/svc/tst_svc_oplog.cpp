// Operation log family: the one writer as the families call it, the condition parser, what each
// level may read, paging, the coalesced log-changed event and retention.
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include <QDateTime>
#include <atomic>
#include <ctime>
#include <vector>

namespace {
const char* const kAdminPw = "Adm1n-secret";
const char* const kDemoPw = "Dem0-secret";

// Every helper goes through this one service manager instance, so a session opened by login() is
// the session every later call runs under.
CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Always logs out first, so each call starts from no session. With no password given, "admin" gets
// kAdminPw and every other name kDemoPw. Returns SessionLogin's result, which is 0 on success.
int login(const QString& user, const char* password = nullptr)
{
    svcm()->SessionLogout();
    const QByteArray u = user.toUtf8();
    if (!password)
        password = user == QLatin1String("admin") ? kAdminPw : kDemoPw;
    return svcm()->SessionLogin(u.constData(), password, 0);
}

// Every hit of a query as the logged-in user.
std::list<CLogBean> query(const char* where, int* result = nullptr)
{
    // LogQueryElement needs somewhere to write the count even when the caller does not want it;
    // the hits are then read back with LogGetElement(0, 0, ...), which in pagingThroughTheKeptHits
    // returns every kept hit.
    unsigned int count = 0;
    const int r = svcm()->LogQueryElement(where, &count);
    if (result)
        *result = r;
    std::list<CLogBean> out;
    // When the condition is refused the list stays empty. Callers cannot tell a refusal from zero
    // hits unless they pass result.
    if (r == 0)
        svcm()->LogGetElement(0, 0, out);
    return out;
}

// The newest record (the log's order is newest first).
CLogBean newest()
{
    std::list<CLogBean> all = query("");
    // An empty log gives a default-constructed CLogBean rather than calling front() on an empty
    // list.
    return all.empty() ? CLogBean() : all.front();
}

// Deduplicated and sorted, so comparisons against expected QStringLists ignore both record order
// and repeated users.
QStringList users(const std::list<CLogBean>& l)
{
    QStringList out;
    for (const CLogBean& b : l)
        out << QString::fromStdString(b.logUser);
    out.removeDuplicates();
    out.sort();
    return out;
}

class EventCounter : public IObserver<CEventBean>
{
public:
    // Type 32 is counted in changed and every other event type in other. The counters are
    // std::atomic, so the test body can read them without a lock against Update.
    void Update(CEventBean* e) override
    {
        if (e->type == 32)
            ++changed;
        else
            ++other;
    }
    std::atomic<int> changed{0};
    std::atomic<int> other{0};
};
// Sets TZ for the scope and gives back the one before.
class ZoneScope
{
public:
    // m_had separates an unset TZ from one set to an empty value, so the destructor can restore
    // either state exactly. tzset() makes the C library apply the new zone at once.
    explicit ZoneScope(const QByteArray& zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneScope()
    {
        // Restoring the old TZ and calling tzset again means later tests run in the zone they
        // started with.
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

} // namespace

class TestSvcOpLog : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function. It puts both passwords in the environment, replaces the
    // login sleeper with one that does nothing, and resets the service state.
    void init()
    {
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw);
        qputenv("QUORVEX_DEMO_PASSWORD", kDemoPw);
        SvcTesting::SetLoginSleeper([](int) {});
        SvcTesting::Reset();
    }
    // An empty std::function clears the sleeper installed by init().
    void cleanup()
    {
        svcm()->SessionLogout();
        SvcTesting::SetLoginSleeper({});
    }

    void demoSeedCoversEveryKind()
    {
        // The seeded log must hold at least 550 records, all within the last week plus a minute of
        // slack. Across them they must cover log types exactly {0, 1, 2}, a user name with a quote
        // and a param1 with a comma.
        QCOMPARE(login("admin"), 0);
        const std::list<CLogBean> all = query("");
        QVERIFY(all.size() >= 550);
        QSet<int> types, modules, codes, results;
        bool quoteUser = false;
        bool commaText = false;
        const QDateTime weekAgo = QDateTime::currentDateTime().addDays(-7).addSecs(-60);
        // previous starts at "9999" so the first record passes the ordering check. Comparing
        // strings works because "yyyy-MM-dd hh:mm:ss" sorts lexically in time order.
        QString previous = QStringLiteral("9999");
        for (const CLogBean& b : all) {
            types << b.logType;
            modules << b.logModule;
            codes << b.textCode;
            results << b.result;
            quoteUser = quoteUser || b.logUser.find('\'') != std::string::npos;
            commaText = commaText || b.param1.find(',') != std::string::npos;
            const QString t = QString::fromStdString(b.logTime);
            QVERIFY2(QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd hh:mm:ss")) > weekAgo, qPrintable(t));
            QVERIFY2(t <= previous, "newest first");
            previous = t;
        }
        QCOMPARE(types, (QSet<int>{0, 1, 2}));
        QVERIFY(modules.contains(0) && modules.contains(1) && modules.contains(4) && modules.contains(5) && modules.contains(7));
        QVERIFY(codes.contains(45) && codes.contains(1) && codes.contains(9));
        QVERIFY(results.contains(0) && results.contains(2026) && results.contains(5013));
        QVERIFY(quoteUser);
        QVERIFY(commaText);
        QVERIFY(users(all).contains("operator3"));
    }

    void familiesWriteThroughTheOneWriter()
    {
        // The refused login is written before the successful one. Because results come newest
        // first, the module-7 query yields the success at front and the refusal second.
        QCOMPARE(login("admin", "wrong"), 5013);
        QCOMPARE(login("admin"), 0);
        std::list<CLogBean> all = query("fl_log_module= 7 ");
        QVERIFY(all.size() >= 2);
        CLogBean ok = all.front();
        CLogBean refused = *std::next(all.begin());
        QCOMPARE(ok.textCode, 0);
        QCOMPARE(ok.logType, 0);
        QCOMPARE(ok.logUser, std::string("admin"));
        QCOMPARE(ok.param1, std::string("admin"));
        QCOMPARE(refused.textCode, 1);
        QCOMPARE(refused.result, 5013);
        QCOMPARE(refused.param2, std::string("5013"));

        // Users: name and level number; a refusal is logged too.
        CUserBean u;
        u.userName = "op9";
        u.userLevel = 2;
        u.password = "not an encrypted form";
        // Adding the user is expected to return 2 and still leave a record with text code 9 and
        // result 2: the refusal is logged as well.
        QCOMPARE(svcm()->UserAddElement(u), 2);
        CLogBean b = newest();
        QCOMPARE(b.textCode, 9);
        QCOMPARE(b.logType, 1);
        QCOMPARE(b.logModule, 4);
        QCOMPARE(b.param1, std::string("op9"));
        QCOMPARE(b.param2, std::string("2"));
        QCOMPARE(b.result, 2);

        // Configuration by section.
        CVideoParam v;
        svcm()->GetSysConfig(0, &v);
        // Flipping between 0 and 1 guarantees the stored value differs, so SetSysConfig has a
        // change to record.
        v.nDisplayMode = 1 - v.nDisplayMode;
        QCOMPARE(svcm()->SetSysConfig(0, &v), 0);
        b = newest();
        QCOMPARE(b.textCode, 102);
        QCOMPARE(b.logModule, 5);
        CAlarmParam a;
        svcm()->GetSysConfig(200, &a);
        a.nRepeatTimes += 1;
        QCOMPARE(svcm()->SetSysConfig(200, &a), 0);
        // Resetting the section writes its own record, text code 109, after the set on the same
        // section.
        QCOMPARE(svcm()->ResetSysConfig(200), 0);
        QCOMPARE(newest().textCode, 109);

        // Logout names the user who left.
        QCOMPARE(svcm()->SessionLogout(), 0);
        // After logout and a fresh login, the new login is the front of the module-7 query, and
        // the logout record (text code 2, param1 "admin") is second.
        QCOMPARE(login("admin"), 0);
        all = query("fl_log_module= 7 ");
        QCOMPARE(std::next(all.begin())->textCode, 2);
        QCOMPARE(std::next(all.begin())->param1, std::string("admin"));
    }

    void liveViewRecordsCameraDeviceAndRefusal()
    {
        QCOMPARE(login("operator3"), 0);
        // operator3 holds no live right: its first camera is refused with 2026, logged as such.
        std::list<long long> devs;
        svcm()->DevGetDeviceList(0, devs);
        // 0 doubles as "none found yet", so the search keeps the first video channel whose rights
        // lack bit 0x1. Later channels never overwrite it.
        long long refusedChn = 0;
        QString refusedDev;
        for (long long id : devs) {
            std::list<CChannelBean> chans;
            svcm()->DevGetChannelList(id, CHANNEL_TYPE_VIDEO, 0, chans);
            CDeviceBean d;
            svcm()->DevGetElement(id, d);
            for (const CChannelBean& c : chans)
                if (!refusedChn && !(c.rights & 0x1)) {
                    refusedChn = c.channelId;
                    refusedDev = QString::fromStdString(d.name);
                }
        }
        QVERIFY(refusedChn != 0);
        const N_HWND wnd = reinterpret_cast<N_HWND>(quintptr(0x7400011));
        // The play request on the refused channel must return 2026 and leave a record with text
        // code 42 and result 2026 under operator3's name.
        QCOMPARE(svcm()->AvPlayLive(refusedChn, wnd, 0), 2026);
        CLogBean b = newest();
        QCOMPARE(b.textCode, 42);
        QCOMPARE(b.result, 2026);
        QCOMPARE(b.logUser, std::string("operator3"));
        QVERIFY(!b.param1.empty());
        unsigned int n = 0;
        // The device name goes into a quoted literal with every ' doubled, the same escaping the
        // parser accepts in the 'o''neil' IN row.
        const QByteArray byDevice = "fl_log_devname = '" + refusedDev.toUtf8().replace("'", "''") + "' ";
        QCOMPARE(svcm()->LogQueryElement(byDevice.constData(), &n), 0);
        QVERIFY(n >= 1);
    }

    void conditionForms_data()
    {
        // Each row pairs a condition with the result LogQueryElement must return: 0 for an
        // accepted form, 2 for a rejected one. Accepted forms include LIKE followed directly by
        // AND and the six-clause row. Rejected forms include OR, foreign columns, type mismatches,
        // LIKE without %, empty IN lists, an open quote, a second statement, a trailing AND,
        // sub-selects and comments.
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("result");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("equal") << "fl_log_type= 1 " << 0;
        QTest::newRow("not equal") << "fl_log_result!= 0 " << 0;
        QTest::newRow("like") << "fl_log_user LIKE '%adm%'" << 0;
        QTest::newRow("like then and") << "fl_log_user LIKE '%adm%'AND fl_log_type= 0 " << 0;
        QTest::newRow("text equal") << "fl_log_user = 'admin' " << 0;
        QTest::newRow("text not equal") << "fl_log_user != 'admin' " << 0;
        QTest::newRow("between") << "fl_log_time BETWEEN '2026-01-01 00:00:00' AND '2027-01-01 00:00:00' " << 0;
        QTest::newRow("in") << "fl_log_user IN ('admin','o''neil')" << 0;
        QTest::newRow("six") << "fl_log_type= 2 AND fl_log_module= 0 AND fl_log_user LIKE '%a%'AND fl_log_result= 0 AND "
                                "fl_log_devname LIKE '%N%'AND fl_log_time BETWEEN 'a' AND 'z' " << 0;
        QTest::newRow("or") << "fl_log_user = 'x' OR 1=1" << 2;
        QTest::newRow("always true") << "1=1" << 2;
        QTest::newRow("other column") << "id= 1 " << 2;
        QTest::newRow("text on number") << "fl_log_type = 'a' " << 2;
        QTest::newRow("number on text") << "fl_log_user= 1 " << 2;
        QTest::newRow("like without percent") << "fl_log_user LIKE 'admin'" << 2;
        QTest::newRow("empty in") << "fl_log_user IN)" << 2;
        QTest::newRow("empty list") << "fl_log_user IN ()" << 2;
        QTest::newRow("open quote") << "fl_log_user = 'admin " << 2;
        QTest::newRow("second statement") << "fl_log_user = 'a'; DELETE FROM oplog" << 2;
        QTest::newRow("trailing and") << "fl_log_type= 1 AND " << 2;
        QTest::newRow("sub-select") << "fl_log_user IN (SELECT name FROM users)" << 2;
        QTest::newRow("comment") << "fl_log_type= 1 --" << 2;
    }
    void conditionForms()
    {
        QFETCH(QString, where);
        QFETCH(int, result);
        QCOMPARE(login("admin"), 0);
        const QByteArray w = where.toUtf8();
        // n starts at 99 so a rejection must actively reset the count to 0, not just leave it
        // alone.
        unsigned int n = 99;
        QCOMPARE(svcm()->LogQueryElement(w.constData(), &n), result);
        if (result != 0)
            QCOMPARE(n, 0u);
        // Even after a row carrying DELETE, the full log still holds the 550 seeded records.
        QVERIFY(query("").size() >= 550);   // nothing was dropped
    }

    void likeIsALiteralSubstring()
    {
        // Each refused login writes a record under that user name, which gives the LIKE search
        // known names to match.
        for (const char* name : {"O'Brien%x", "O'Brienxx", "XO'Brien%", "o'brien%low"})
            QCOMPARE(login(name, "bad"), 5013);
        QCOMPARE(login("admin"), 0);
        // The text as the page builds it for a typed O'Brien%.
        const QStringList found = users(query("fl_log_user LIKE '%O''Brien%%'"));
        // The match ignores case ("o'brien%low" is found) but takes the inner % literally, so
        // "O'Brienxx" is left out.
        QCOMPARE(found, (QStringList{"O'Brien%x", "XO'Brien%", "o'brien%low"}));
        // _ is not a wildcard either: '%_%' would otherwise match every user and finds none.
        QCOMPARE(users(query("fl_log_user LIKE '%_%'")), QStringList());
    }

    void levelsSeeTheirShare_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("visible");
        // A super user sees every user, an administrator sees itself and the operators, and an
        // operator sees only itself.
        QTest::newRow("super") << "admin" << QStringList{"admin", "admin1", "admin2", "d'Arcy", "operator1", "operator2", "operator3", "super2"};
        QTest::newRow("administrator") << "admin1" << QStringList{"admin1", "operator1", "operator2", "operator3"};
        QTest::newRow("operator") << "operator1" << QStringList{"operator1"};
    }
    void levelsSeeTheirShare()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, visible);
        QCOMPARE(login(user), 0);
        QCOMPARE(users(query("")), visible);
        // The client's own restriction cannot widen it.
        QCOMPARE(users(query("fl_log_user IN ('admin','super2','operator1')")).size() <= visible.size(), true);
        for (const QString& u : users(query("fl_log_user IN ('admin','super2','operator1')")))
            QVERIFY(visible.contains(u));
    }

    void pagingThroughTheKeptHits()
    {
        std::list<CLogBean> none;
        unsigned int n = 7;
        // Without a session the query still returns 0 but sets the count to 0, and reading hits is
        // refused with 2001.
        QCOMPARE(svcm()->LogQueryElement("", &n), 0);   // before login
        QCOMPARE(n, 0u);
        QCOMPARE(svcm()->LogGetElement(0, 10, none), 2001);
        QVERIFY(SvcTesting::InsertLogRecords(45, 2, QStringLiteral("pager")));
        QCOMPARE(login("admin"), 0);
        QCOMPARE(svcm()->LogQueryElement("fl_log_user = 'pager' ", &n), 0);
        QCOMPARE(n, 45u);
        std::list<CLogBean> all, page;
        QCOMPARE(svcm()->LogGetElement(0, 0, all), 0);
        QCOMPARE(all.size(), size_t(45));
        // Offset 40 with count 20 on 45 hits gives the last 5, starting at the 41st hit of the
        // full list. Offset 45 gives an empty page, and a negative offset returns 2.
        QCOMPARE(svcm()->LogGetElement(40, 20, page), 0);
        QCOMPARE(page.size(), size_t(5));
        QCOMPARE(page.front().logId, std::next(all.begin(), 40)->logId);
        QCOMPARE(svcm()->LogGetElement(45, 20, page), 0);
        QVERIFY(page.empty());
        QCOMPARE(svcm()->LogGetElement(-1, 20, page), 2);
        // Another user's query keeps its own hits.
        QCOMPARE(login("operator1"), 0);
        // Hits are kept per session: operator1 has made no query yet, so its page is empty even
        // though admin's query held 45.
        QCOMPARE(svcm()->LogGetElement(0, 0, page), 0);
        QVERIFY(page.empty());
    }

    // The record times come in the machine's local time on both sides of daylight-saving
    // changes, a stored time that falls in the local zone's skipped hour included.
    void recordTimesInLocalTime_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("UTC") << QByteArray("UTC");
        QTest::newRow("Berlin") << QByteArray("Europe/Berlin");
        QTest::newRow("New York") << QByteArray("America/New_York");
        QTest::newRow("Kolkata") << QByteArray("Asia/Kolkata");
        QTest::newRow("Lord Howe") << QByteArray("Australia/Lord_Howe");
    }
    void recordTimesInLocalTime()
    {
        QFETCH(QByteArray, zone);
        // Times read under TZ=UTC serve as the reference for the records inserted here.
        QVERIFY(SvcTesting::InsertLogRecords(3000, 800, QStringLiteral("zoned")));
        QCOMPARE(login("admin"), 0);
        std::vector<std::string> utc;
        {
            const ZoneScope inUtc("UTC");
            for (const CLogBean& b : query("fl_log_user = 'zoned' "))
                utc.push_back(b.logTime);
        }
        const ZoneScope local(zone);
        const std::list<CLogBean> zoned = query("fl_log_user = 'zoned' ");
        // Both queries must return the same records in the same order, since index i pairs each
        // zoned record with its UTC text.
        QCOMPARE(zoned.size(), utc.size());
        const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
        size_t i = 0;
        for (const CLogBean& b : zoned) {
            // Read as UTC: a stored time in the local zone's skipped hour converts as well.
            const QString text = QString::fromStdString(utc[i++]);
            // Date and time are parsed separately and built with Qt::UTC. Parsing the full text in
            // local time would give an invalid value when it falls in the zone's skipped hour.
            const QDateTime t(QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")),
                              QTime::fromString(text.mid(11), QStringLiteral("hh:mm:ss")), Qt::UTC);
            QVERIFY(t.isValid());
            QCOMPARE(QString::fromStdString(b.logTime), t.toLocalTime().toString(format));
        }
    }

    void oneEventForABurstAndNoneForReads()
    {
        EventCounter counter;
        QCOMPARE(login("admin"), 0);
        // The flush and wait drain any event from the login before the counter is attached, so
        // only this burst is counted.
        SvcTesting::FlushLogEvent();
        SvcTesting::WaitEvents();
        svcm()->AttachServiceEvent(&counter, EVENT_GROUP_OPLOG);
        // With the delay this long, all five writes fall in one coalescing window, and the forced
        // flush must then deliver exactly one log-changed event.
        SvcTesting::SetLogEventDelay(600000);   // the burst ends only with the flush
        for (int i = 0; i < 5; ++i) {
            CVideoParam v;
            svcm()->GetSysConfig(0, &v);
            v.nDisplayMode = 1 - v.nDisplayMode;
            svcm()->SetSysConfig(0, &v);
        }
        SvcTesting::FlushLogEvent();
        SvcTesting::WaitEvents();
        SvcTesting::SetLogEventDelay(200);
        QCOMPARE(counter.changed.load(), 1);
        // Queries only read the log, so after another flush the count must still be 1.
        query("");
        query("fl_log_type= 1 ");
        SvcTesting::FlushLogEvent();
        SvcTesting::WaitEvents();
        QCOMPARE(counter.changed.load(), 1);
        svcm()->DetachServiceEvent(&counter, EVENT_GROUP_OPLOG);
    }

    void textsWithControlCharactersAreEscaped()
    {
        // The refused user name holds a newline and an ESC sequence. The stored name must show
        // them as the text \n and \x1B.
        QCOMPARE(login("evil\nname\x1b[2J", "bad"), 5013);
        QCOMPARE(login("admin"), 0);
        const QStringList found = users(query("fl_log_user LIKE '%evil%'"));
        QCOMPARE(found, QStringList{"evil\\nname\\x1B[2J"});
    }

    void retentionFollowsTheLogSection()
    {
        // 300 records are inserted under "old". With opLogPeriod 3 all 300 survive. With 0, every
        // kept record must be no older than ten days (less 5 s of slack), yet some remain, and the
        // seeded week is untouched.
        QVERIFY(SvcTesting::InsertLogRecords(300, 90, QStringLiteral("old")));
        QCOMPARE(login("admin"), 0);
        const size_t before = query("fl_log_user = 'old' ").size();
        QCOMPARE(before, size_t(300));
        CLogParam p;
        p.opLogPeriod = 3;   // keeps all
        QCOMPARE(svcm()->SetSysConfig(102, &p), 0);
        QCOMPARE(query("fl_log_user = 'old' ").size(), before);
        p.opLogPeriod = 0;   // 10 days
        QCOMPARE(svcm()->SetSysConfig(102, &p), 0);
        const std::list<CLogBean> kept = query("fl_log_user = 'old' ");
        QVERIFY(kept.size() < before && !kept.empty());
        const QDateTime limit = QDateTime::currentDateTime().addDays(-10).addSecs(-5);
        for (const CLogBean& b : kept)
            QVERIFY(QDateTime::fromString(QString::fromStdString(b.logTime), QStringLiteral("yyyy-MM-dd hh:mm:ss")) >= limit);
        // The demo's records of the last week stay.
        QVERIFY(query("").size() >= 550);
    }
};

QV_TEST_CLASS(TestSvcOpLog)

#include "tst_svc_oplog.moc"
