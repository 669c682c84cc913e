/*
 * Tests cloud sessions and a few CCommonUtil file helpers. Passwords come from environment
 * variables set once in initTestCase, and init resets the service before each test, so no cloud or
 * operator login carries over. The cloud calls must run in order: SessionLoginCloud has to succeed
 * before SessiongGetCloudDeviceInfo or SessionLoginCloudDev return 0. SessionLogout ends both the
 * device session and the cloud login. The file tests cover the picture temp folders, picture
 * filtering by extension, and the numbered free file name chosen by GenSameFileName.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include "svc_testing.h"
#include <QFile>

namespace {
// Test passwords handed to the service through the environment. The journal checks search for the
// cloud one to show it never appears in recorded arguments.
const char* const kAdminPw = "Adm1n-secret";
const char* const kCloudPw = "Cl0ud-secret";
const char* const kAccount = "demo@quorvex.cloud";
} // namespace

class TestSvcCloud : public QObject
{
    Q_OBJECT

    CServiceManager* svc() { return CServiceManager::GetInstance(); }

private slots:
    // Set once for the whole run, before the first init, so the values stay in place across every
    // Reset.
    void initTestCase()
    {
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw);
        qputenv("QUORVEX_CLOUD_PASSWORD", kCloudPw);
    }

    void init() { SvcTesting::Reset(); }

    // Areas 0 and 1 both succeed. The bad-area row uses valid credentials, so its 2 comes from the
    // area alone. A wrong password and an unknown account both give 5013.
    void cloudLogin_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("expected");
        QTest::newRow("international") << 1 << kAccount << kCloudPw << 0;
        QTest::newRow("china") << 0 << kAccount << kCloudPw << 0;
        QTest::newRow("wrong password") << 1 << kAccount << "nope" << 5013;
        QTest::newRow("unknown account") << 1 << "ghost@x" << kCloudPw << 5013;
        QTest::newRow("bad area") << 7 << kAccount << kCloudPw << 2;
    }
    void cloudLogin()
    {
        QFETCH(int, area);
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(int, expected);
        std::list<CCloudDevBean> devs;
        // Before the cloud login the device list read gives 2001. After it, the read gives 0 only
        // when the login returned 0.
        QCOMPARE(svc()->SessiongGetCloudDeviceInfo(devs), 2001);
        QCOMPARE(svc()->SessionLoginCloud(area, account.toUtf8().constData(), password.toUtf8().constData()), expected);
        QCOMPARE(svc()->SessiongGetCloudDeviceInfo(devs), expected == 0 ? 0 : 2001);
        // The journal must have entries, so the password check below cannot pass just because the
        // journal is empty.
        QVERIFY(!SvcTesting::Journal().isEmpty());
        for (const auto& e : SvcTesting::Journal())
            QVERIFY2(!e.args.contains(QLatin1String(kCloudPw)), qPrintable(e.args));
    }

    // The device list, the device login, and the cloud login ending with the VMS logout.
    void deviceLogin()
    {
        QCOMPARE(svc()->SessionLoginCloud(1, kAccount, kCloudPw), 0);
        std::list<CCloudDevBean> devs;
        QCOMPARE(svc()->SessiongGetCloudDeviceInfo(devs), 0);
        // The seeded cloud account lists three devices in this order, and each carries the account
        // it was listed under.
        QCOMPARE(int(devs.size()), 3);
        QStringList shown;
        for (const auto& d : devs) {
            shown << QString::fromStdString(d.strDeviceId + ":" + std::to_string(d.nOnline));
            QCOMPARE(d.strAccount, std::string(kAccount));
        }
        QCOMPARE(shown, QStringList({"VMS0001:1", "VMS0002:0", "VMS0003:1"}));

        // The second device is offline: logging in to it gives 5023 and leaves the login status at
        // 0. An id missing from the list gives 8.
        CCloudDevBean offline = *std::next(devs.begin());
        QCOMPARE(svc()->SessionLoginCloudDev(offline), 5023);
        QCOMPARE(svc()->SessionGetLoginStatus(), 0);
        CCloudDevBean unknown;
        unknown.strDeviceId = "VMS9999";
        QCOMPARE(svc()->SessionLoginCloudDev(unknown), 8);

        // Logging in to an online device sets the login status to 1. The user info then shows the
        // server address as cloud: followed by the device id.
        CCloudDevBean online = devs.front();
        QCOMPARE(svc()->SessionLoginCloudDev(online), 0);
        QCOMPARE(svc()->SessionGetLoginStatus(), 1);
        CUserBean user;
        QCOMPARE(svc()->SessionQueryUserInfo(user), 0);
        QCOMPARE(user.strServerAddress, std::string("cloud:VMS0001"));

        // SessionLogout also drops the cloud login. The list read and the device login return 2001
        // until SessionLoginCloud is repeated, and after that the bean kept from before works
        // again.
        QCOMPARE(svc()->SessionLogout(), 0);
        devs.clear();
        QCOMPARE(svc()->SessiongGetCloudDeviceInfo(devs), 2001);
        QVERIFY(devs.empty());
        QCOMPARE(svc()->SessionLoginCloudDev(online), 2001);
        QCOMPARE(svc()->SessionGetLoginStatus(), 0);
        QCOMPARE(svc()->SessionLoginCloud(1, kAccount, kCloudPw), 0);
        QCOMPARE(svc()->SessionLoginCloudDev(online), 0);
    }

    // Without a cloud login, even a known device id is refused with 2001 and no session starts.
    void deviceLoginNeedsCloudAccount()
    {
        CCloudDevBean d;
        d.strDeviceId = "VMS0001";
        QCOMPARE(svc()->SessionLoginCloudDev(d), 2001);
        QCOMPARE(svc()->SessionGetLoginStatus(), 0);
    }

    // The fail column is a result injected into GetNatType. A bad area returns 2 and, like an
    // injected failure, leaves t at -1. The success rows report type 4.
    void natType_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("fail");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("type");
        QTest::newRow("china") << 0 << 0 << 0 << 4;
        QTest::newRow("international") << 1 << 0 << 0 << 4;
        QTest::newRow("bad area") << 3 << 0 << 2 << -1;
        QTest::newRow("failure") << 1 << 9 << 9 << -1;
    }
    void natType()
    {
        QFETCH(int, area);
        QFETCH(int, fail);
        QFETCH(int, expected);
        QFETCH(int, type);
        if (fail)
            SvcTesting::FailNext(QStringLiteral("GetNatType"), fail);
        // Starts at -1 so that a call which fails without writing t can be detected.
        int t = -1;
        QCOMPARE(svc()->GetNatType(area, t), expected);
        QCOMPARE(t, type);
    }

    // History needs a login: both calls give 2001 before SessionLogin. The seeded admin history
    // holds four channels, and each one resolves through GetChnInfo.
    void history()
    {
        std::list<CHN_ID> chns;
        QCOMPARE(svc()->HisGetHistoryList(chns), 2001);
        QCOMPARE(svc()->HisDelHistoryAllItems(), 2001);
        QCOMPARE(svc()->SessionLogin("admin", kAdminPw, 0), 0);
        QCOMPARE(svc()->HisGetHistoryList(chns), 0);
        QCOMPARE(int(chns.size()), 4);
        for (CHN_ID id : chns) {
            CChannelBean c;
            QCOMPARE(svc()->GetChnInfo(id, c), 0);
        }
        // After a logout (or a lost login) the last user's history is still there to be saved.
        const std::list<CHN_ID> before = chns;
        QCOMPARE(svc()->SessionLogout(), 0);
        QCOMPARE(svc()->HisGetHistoryList(chns), 0);
        QCOMPARE(chns, before);
        // Deleting is allowed after logout too, and it empties the list kept for the last user.
        QCOMPARE(svc()->HisDelHistoryAllItems(), 0);
        QCOMPARE(svc()->HisGetHistoryList(chns), 0);
        QVERIFY(chns.empty());
    }

    // The picture temp dir is the data path plus temp, with no trailing slash. The thumbnail dir
    // sits inside it and ends with a slash, so file names are appended to it directly.
    void pictureFolders()
    {
        const QString data = QString::fromStdString(CCommonUtil::GetDefaultDataPath());
        const QString pics = CCommonUtil::GetPicTempDir();
        QCOMPARE(pics, data + "temp");
        QVERIFY(QDir(pics).exists());
        const QString lit = CCommonUtil::GetLitPicTempDir();
        QVERIFY(lit.startsWith(pics + "/") && lit.endsWith("/"));
        QVERIFY(QDir(lit).exists());
        // Extension case varies to show that matching ignores case. c.txt is not a picture, and
        // f.jpg, made below as a folder, is skipped. The expected list is sorted by name, not by
        // creation order.
        for (const char* name : {"b.JPG", "a.png", "c.txt", "d.bmp", "e.jpeg"}) {
            QFile f(lit + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QDir(lit).mkdir("f.jpg");
        QStringList names;
        QCOMPARE(CCommonUtil::FindPicFilesInDir(lit, names), 0);
        QCOMPARE(names, QStringList({"a.png", "b.JPG", "d.bmp", "e.jpeg"}));
        // A folder that does not exist gives a non-zero result.
        QVERIFY(CCommonUtil::FindPicFilesInDir(lit + "missing", names) != 0);
    }

    // GenSameFileName takes the path without extension plus the extension. If stem+ext exists it
    // tries stem(1), stem(2) and so on, and returns the first free name without the extension.
    // With pkg.zip and pkg(1).zip present the result is pkg(2). A file with another extension does
    // not block the name.
    void freeFileName_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("stem");
        QTest::newRow("free") << QStringList() << ".zip" << "pkg";
        QTest::newRow("taken") << QStringList{"pkg.zip"} << ".zip" << "pkg(1)";
        QTest::newRow("two taken") << QStringList{"pkg.zip", "pkg(1).zip"} << ".zip" << "pkg(2)";
        QTest::newRow("other extension") << QStringList{"pkg.tar"} << ".zip" << "pkg";
        QTest::newRow("no extension") << QStringList{"pkg"} << "" << "pkg(1)";
    }
    void freeFileName()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, ext);
        QFETCH(QString, stem);
        // Each row gets its own empty temporary folder, which is removed when dir goes out of
        // scope.
        QTemporaryDir dir;
        for (const QString& n : existing) {
            QFile f(dir.filePath(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const std::string got = CCommonUtil::GenSameFileName(dir.filePath("pkg").toStdString(), ext.toStdString());
        QCOMPARE(QString::fromStdString(got), dir.filePath(stem));
    }
};

QV_TEST_CLASS(TestSvcCloud)
#include "tst_svc_cloud.moc"
