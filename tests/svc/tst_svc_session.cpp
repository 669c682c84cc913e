/*
 * Exercises the session service's password entry points through the CServiceManager singleton:
 * interactive and server logins, logout, unlock, both cloud logins, permission queries and the
 * generated demo password file. initTestCase exports fixed passwords into the environment once,
 * and init calls SvcTesting::Reset before every case and data row so each starts with no session
 * and no failure counts. Back-off delays are observed through an injected sleeper instead of real
 * waits, and an injected clock lets a case jump time forward; cleanup removes both hooks.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include <QFile>
#include <QFileInfo>

namespace {
// Logins below succeed with these values only because initTestCase exports them as the admin, demo
// and cloud password settings.
const char* const kAdminPw = "Adm1n-secret";
const char* const kDemoPw = "Dem0-secret";
const char* const kCloudPw = "Cl0ud-secret";
const char* const kCloudAccount = "demo@quorvex.cloud";

// One attempt at a password door: the locked client's box, login as admin2, the login dialog's
// cloud login, Device Management's cloud login.
int tryDoor(const QString& door, const char* password, const char* account = kCloudAccount)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    if (door == "unlock")
        return svc->SessionUnlock(password);
    // Always admin2, whose demo password is also what the unlock box checks, so these two doors
    // share one failure count.
    if (door == "login")
        return svc->SessionLogin("admin2", password, 0);
    if (door == "cloud")
        return svc->SessionLoginCloud(0, account, password);
    // Any door name not matched above, such as "mycloud", lands on the Device Management cloud
    // login.
    return svc->MyCloudLogin(account, password);
}
} // namespace

class TestSvcSession : public QObject
{
    Q_OBJECT

    CServiceManager* svc() { return CServiceManager::GetInstance(); }

private slots:
    void initTestCase()
    {
        // Set once for the whole run; generatedDemoPassword unsets the demo setting and must put
        // it back before the next case.
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw);
        qputenv("QUORVEX_DEMO_PASSWORD", kDemoPw);
        qputenv("QUORVEX_CLOUD_PASSWORD", kCloudPw);
    }

    void init() { SvcTesting::Reset(); }
    void cleanup()
    {
        // Empty functions remove the hooks, which capture locals of passwordDoorsBackOff by
        // reference and would dangle in later cases.
        SvcTesting::SetLoginSleeper({});
        SvcTesting::SetLoginClock({});
    }

    void login_data()
    {
        QTest::addColumn<QString>("server");   // empty: the interactive form
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("expected");
        QTest::newRow("admin") << "" << 0 << "admin" << kAdminPw << 0;
        // 5013 answers a wrong, empty or unknown-user login alike, and the name check is
        // case-sensitive, so "ADMIN" is refused.
        QTest::newRow("wrong password") << "" << 0 << "admin" << "nope" << 5013;
        QTest::newRow("empty password") << "" << 0 << "admin" << "" << 5013;
        QTest::newRow("unknown user") << "" << 0 << "ghost" << kAdminPw << 5013;
        QTest::newRow("name case") << "" << 0 << "ADMIN" << kAdminPw << 5013;
        QTest::newRow("demo operator") << "" << 0 << "operator1" << kDemoPw << 0;
        QTest::newRow("demo super") << "" << 0 << "super2" << kDemoPw << 0;
        QTest::newRow("auto, demo server") << "127.0.0.1" << 9000 << "admin" << kAdminPw << 0;
        QTest::newRow("auto, localhost") << "localhost" << 9000 << "admin1" << kDemoPw << 0;
        QTest::newRow("auto, other port") << "127.0.0.1" << 9001 << "admin" << kAdminPw << 5023;
        QTest::newRow("auto, other host") << "10.1.2.3" << 9000 << "admin" << kAdminPw << 5023;
        QTest::newRow("auto, wrong password") << "127.0.0.1" << 9000 << "admin" << "x" << 5013;
    }
    void login()
    {
        QFETCH(QString, server);
        QFETCH(int, port);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, expected);
        // The byte arrays keep the UTF-8 buffers alive while their constData pointers are passed
        // to the service.
        const QByteArray u = user.toUtf8(), p = password.toUtf8(), s = server.toUtf8();
        const int rc = server.isEmpty() ? svc()->SessionLogin(u.constData(), p.constData(), 0)
                                        : svc()->SessionLogin(s.constData(), port, u.constData(), p.constData());
        QCOMPARE(rc, expected);
        QCOMPARE(svc()->SessionGetLoginStatus(), expected == 0 ? 1 : 0);
        CUserBean bean;
        // User info is readable only after a successful login here, because init reset the service
        // and no earlier user exists.
        QCOMPARE(svc()->SessionQueryUserInfo(bean) == 0, expected == 0);
        if (expected == 0) {
            QCOMPARE(QString::fromStdString(bean.userName), user);
            QCOMPARE(QString::fromStdString(bean.strServerAddress), server.isEmpty() ? QStringLiteral("127.0.0.1") : server);
            QCOMPARE(bean.nPort, 9000);
            QVERIFY(bean.password.empty());
        }
        // Passwords never reach the journal or the log.
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            QVERIFY2(password.isEmpty() || !c.args.contains(password), qPrintable(c.args));
        for (const SvcTesting::LogEntry& l : SvcTesting::LogLines())
            QVERIFY(password.isEmpty() || !l.text.contains(password));
    }

    // After a logout the last user stays readable until the next login; the rights go at once.
    void logoutKeepsLastUser()
    {
        CUserBean before;
        // Before any login, both user info and logout return 2001.
        QCOMPARE(svc()->SessionQueryUserInfo(before), 2001);
        QCOMPARE(svc()->SessionLogout(), 2001);
        QCOMPARE(svc()->SessionLogin("operator1", kDemoPw, 0), 0);
        // operator1 holds permission 33, so its later drop to 0 shows the rights went with the
        // logout.
        QCOMPARE(svc()->SessionQueryUserPermission(33), 1);
        QCOMPARE(svc()->SessionSetCallBack(), 0);
        QCOMPARE(svc()->SubscribePushInfo(), 0);
        QCOMPARE(svc()->SessionLogout(), 0);
        QCOMPARE(svc()->SessionGetLoginStatus(), 0);
        QCOMPARE(svc()->SessionQueryUserPermission(33), 0);
        // Push subscription needs a live session and gets 2001 once logged out.
        QCOMPARE(svc()->SubscribePushInfo(), 2001);
        CUserBean after;
        QCOMPARE(svc()->SessionQueryUserInfo(after), 0);
        QCOMPARE(after.userName, std::string("operator1"));
        // A second logout gives 2001 again, as no session is open.
        QCOMPARE(svc()->SessionLogout(), 2001);
        QCOMPARE(svc()->SessionLogin("admin", kAdminPw, 0), 0);
        QCOMPARE(svc()->SessionQueryUserInfo(after), 0);
        QCOMPARE(after.userName, std::string("admin"));
        QCOMPARE(after.userLevel, 0);
    }

    void unlock_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("expected");
        QTest::newRow("right") << true << kDemoPw << 0;
        // Differs from the demo password only in the case of its last letter, so the check is
        // case-sensitive.
        QTest::newRow("wrong") << true << "Dem0-secreT" << 5013;
        QTest::newRow("empty") << true << "" << 5013;
        QTest::newRow("nobody logged in") << false << kDemoPw << 2001;
    }
    void unlock()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QString, password);
        QFETCH(int, expected);
        // admin2 logs in with the demo password, the same one the unlock box must accept.
        if (loggedIn)
            QCOMPARE(svc()->SessionLogin("admin2", kDemoPw, 0), 0);
        QCOMPARE(svc()->SessionUnlock(password.toUtf8().constData()), expected);
        QCOMPARE(svc()->SessionGetLoginStatus(), loggedIn ? 1 : 0);   // unlocking never ends a session
    }

    // The unlock box and both cloud logins back off after five wrong passwords as login does,
    // one count per user or account that the other door of the same password shares.
    void passwordDoorsBackOff_data()
    {
        QTest::addColumn<QString>("door");
        QTest::addColumn<QString>("sameSecret");   // the other door of the same password
        QTest::addColumn<QString>("right");
        QTest::newRow("unlock") << "unlock" << "login" << kDemoPw;
        QTest::newRow("cloud login") << "cloud" << "mycloud" << kCloudPw;
        QTest::newRow("device management cloud login") << "mycloud" << "cloud" << kCloudPw;
    }
    void passwordDoorsBackOff()
    {
        QFETCH(QString, door);
        QFETCH(QString, sameSecret);
        QFETCH(QString, right);
        const QByteArray rightPw = right.toUtf8();
        QCOMPARE(svc()->SessionLogin("admin2", kDemoPw, 0), 0);
        QList<int> slept;
        // Fixed start time that the case later advances by hand.
        qint64 now = 5000000;
        SvcTesting::SetLoginSleeper([&slept](int ms) { slept << ms; });
        SvcTesting::SetLoginClock([&now]() { return now; });

        for (int i = 0; i < 5; ++i)
            QCOMPARE(tryDoor(door, "wrong"), 5013);
        // The first five failures cost no wait.
        QCOMPARE(slept, QList<int>{});
        QCOMPARE(tryDoor(door, "wrong"), 5013);   // the sixth waits, and the delay grows
        QCOMPARE(tryDoor(door, "wrong"), 5013);
        // The sixth failure waits 1000 ms and the seventh 2000 ms: the delay doubles each time.
        QCOMPARE(slept, (QList<int>{1000, 2000}));
        // The other door of the same password waits too; another account does not.
        slept.clear();
        QCOMPARE(tryDoor(sameSecret, "wrong"), 5013);
        // The shared count goes on, so this eighth failure for the same user or account waits 4000
        // ms.
        QCOMPARE(slept, QList<int>{4000});
        slept.clear();
        if (door != "unlock") {
            // A different account keeps its own count and does not wait; skipped for unlock, where
            // tryDoor ignores the account.
            QCOMPARE(tryDoor(door, "wrong", "other@quorvex.cloud"), 5013);
            QCOMPARE(slept, QList<int>{});
        }
        // The right password still opens after the wait and forgets the failures.
        QCOMPARE(tryDoor(door, rightPw.constData()), 0);
        // The right password still pays the ninth delay, 8000 ms, before it succeeds and clears
        // the count.
        QCOMPARE(slept, QList<int>{8000});
        slept.clear();
        for (int i = 0; i < 5; ++i)
            QCOMPARE(tryDoor(door, "wrong"), 5013);
        QCOMPARE(slept, QList<int>{});
        // The delay stops at 16 s and is forgotten a quarter of an hour after the last failure.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(tryDoor(door, "wrong"), 5013);
        // Failures six to eleven wait 1000, 2000, 4000, 8000 and 16000 ms, then stay at 16000.
        QCOMPARE(slept, (QList<int>{1000, 2000, 4000, 8000, 16000, 16000}));
        slept.clear();
        // Sixteen minutes is past the quarter hour, so the count starts over and the next failure
        // waits nothing.
        now += 16 * 60 * 1000;
        QCOMPARE(tryDoor(door, "wrong"), 5013);
        QCOMPARE(slept, QList<int>{});
        QCOMPARE(svc()->SessionGetLoginStatus(), 1);   // a refused unlock never ends the session
    }

    void permissions_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QList<int>>("held");
        QTest::addColumn<QList<int>>("notHeld");
        // Unknown numbers such as 99 and -1 are reported as not held.
        QTest::newRow("super admin") << "admin" << QList<int>{0, 1, 3, 4, 7, 8, 14, 28, 29, 32, 33} << QList<int>{19, 99, -1};
        QTest::newRow("admin, all") << "admin1" << QList<int>{0, 2, 29, 32, 33} << QList<int>{30};
        QTest::newRow("admin, limited") << "admin2" << QList<int>{0, 1, 4, 7, 8, 13, 28, 33} << QList<int>{2, 9, 29, 32, 14};
        QTest::newRow("operator, live and map") << "operator1" << QList<int>{0, 1, 3, 4, 31, 33, 34} << QList<int>{2, 7, 28, 29, 32};
        QTest::newRow("operator, live only") << "operator2" << QList<int>{0} << QList<int>{1, 3, 4, 11, 33};
        QTest::newRow("operator, devices") << "operator3" << QList<int>{1, 28, 33, 38} << QList<int>{0, 4, 9, 29};
    }
    void permissions()
    {
        QFETCH(QString, user);
        QFETCH(QList<int>, held);
        QFETCH(QList<int>, notHeld);
        // Only admin uses the admin password; every other row is a demo user.
        const QByteArray pw = user == QLatin1String("admin") ? kAdminPw : kDemoPw;
        QCOMPARE(svc()->SessionLogin(user.toUtf8().constData(), pw.constData(), 0), 0);
        for (int n : held)
            QVERIFY2(svc()->SessionQueryUserPermission(n) == 1, qPrintable(QString::number(n)));
        for (int n : notHeld)
            QVERIFY2(svc()->SessionQueryUserPermission(n) == 0, qPrintable(QString::number(n)));
        // Every UI capability from 0 to 16 reports nonzero for every user row, whatever rights
        // that user holds.
        for (int cap = 0; cap <= 16; ++cap)
            QVERIFY(svc()->GetUiCapability(static_cast<tagUiCapability>(cap)) != 0);
    }

    // Without a demo password setting, one is generated into the owner-only password file.
    void generatedDemoPassword()
    {
        // Reset runs with no demo setting, so passwords are generated; the setting is restored at
        // once for later cases, and the next line shows the generated password replaces it.
        qunsetenv("QUORVEX_DEMO_PASSWORD");
        SvcTesting::Reset();
        qputenv("QUORVEX_DEMO_PASSWORD", kDemoPw);
        QCOMPARE(svc()->SessionLogin("operator1", kDemoPw, 0), 5013);
        const QString path = QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + "admin_password.txt";
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        // Group and other read and write bits must all be clear.
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        const int at = lines.indexOf("user: operator1");
        QVERIFY(at >= 0 && at + 1 < lines.size());
        // The password sits on the line after the user line, behind the "password: " prefix.
        const QString generated = lines[at + 1].mid(QStringLiteral("password: ").size());
        QVERIFY(generated.size() >= 12);
        QCOMPARE(svc()->SessionLogin("operator1", generated.toUtf8().constData(), 0), 0);
        // The demo users section header appears once.
        QCOMPARE(lines.count("# demo users"), 1);
        // Seeding again keeps the written password valid.
        qunsetenv("QUORVEX_DEMO_PASSWORD");
        SvcTesting::Reset();
        qputenv("QUORVEX_DEMO_PASSWORD", kDemoPw);
        // After reseeding, the same generated password still opens a different demo user, so the
        // demo users share it.
        QCOMPARE(svc()->SessionLogin("operator2", generated.toUtf8().constData(), 0), 0);
    }
};

QV_TEST_CLASS(TestSvcSession)
#include "tst_svc_session.moc"
