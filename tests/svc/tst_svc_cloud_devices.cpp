/*
 * Tests the device-account side of the cloud. MyCloudLogin signs in the account, and
 * DevGetCloudDeviceList returns own or shared devices, either all of them or only the managed
 * ones. Changes to these devices also need an operator login. init sets the three passwords,
 * resets the service and logs out any operator, so each test starts with neither login. EventLog
 * collects device-group events as type:A:B strings on the event thread. Its take() waits for
 * pending events before handing them over, so tests can compare the exact sequence a change
 * produces.
 */
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_cloud.h"
#include "svc_testing_org.h"
#include <QDateTime>
#include <mutex>

namespace {

constexpr const char* kAdminPw = "Cld-Test-Adm1n";
constexpr const char* kDemoPw = "Cld-Test-Dem0";
constexpr const char* kCloudPw = "Cld-Test-Cl0ud";
constexpr const char* kAccount = "demo@quorvex.cloud";
constexpr const char* kPartner = "partner@quorvex.cloud";

CServiceManager* svcm() { return CServiceManager::GetInstance(); }

// Attached for its whole lifetime. Events still pending from earlier steps would appear in take(),
// which is why the tests call WaitEvents before creating one.
class EventLog : public IObserver<CEventBean>
{
public:
    EventLog() { svcm()->AttachServiceEvent(this, EVENT_GROUP_DEVICE); }
    ~EventLog() override { svcm()->DetachServiceEvent(this, EVENT_GROUP_DEVICE); }
    void Update(CEventBean* e) override
    {
        // Update runs on the event thread while take() runs on the test thread, so both hold the
        // same mutex.
        std::lock_guard<std::mutex> lock(mutex);
        events << QStringLiteral("%1:%2:%3").arg(e->type).arg(e->A).arg(e->B);
    }
    QStringList take()
    {
        SvcTesting::WaitEvents();
        std::lock_guard<std::mutex> lock(mutex);
        QStringList out = events;
        events.clear();
        return out;
    }
    std::mutex mutex;
    QStringList events;
};

// Logs out first so the new login replaces any operator. admin gets the admin password and every
// other name gets the demo one.
int login(const char* user)
{
    svcm()->SessionLogout();
    return svcm()->SessionLogin(user, QByteArray(user) == "admin" ? kAdminPw : kDemoPw, 0);
}

// Keeps list order, so comparisons also check the order in which the service returns devices.
QList<long long> ids(const std::list<CDeviceBean>& devices)
{
    QList<long long> out;
    for (const CDeviceBean& d : devices)
        out << d.deviceId;
    return out;
}

// Ignores the result code. On failure the list stays empty, which is what loginAndReads expects
// before any cloud login.
QList<long long> cloudList(tagDevCloudType type)
{
    std::list<CDeviceBean> devices;
    svcm()->DevGetCloudDeviceList(type, devices);
    return ids(devices);
}

} // namespace

class TestSvcCloudDevices : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw);
        qputenv("QUORVEX_DEMO_PASSWORD", kDemoPw);
        qputenv("QUORVEX_CLOUD_PASSWORD", kCloudPw);
        SvcTesting::Reset();
        svcm()->SessionLogout();
    }

    // The device account logs in without an operator; a failed attempt logs the account out.
    void loginAndReads()
    {
        std::string user;
        // Before any login the user read gives 2001 and the lists are empty. A wrong password then
        // gives 5013.
        QCOMPARE(svcm()->MyCloudGetLoginUser(user), 2001);
        QCOMPARE(cloudList(DEV_CLOUD_MINE_ALL), QList<long long>());
        QCOMPARE(svcm()->MyCloudLogin(kAccount, "wrong"), 5013);
        QCOMPARE(svcm()->MyCloudLogin(kAccount, kCloudPw), 0);
        QCOMPARE(svcm()->MyCloudGetLoginUser(user), 0);
        QCOMPARE(user, std::string(kAccount));
        QCOMPARE(svcm()->MyCloudLogin("ghost@x", kCloudPw), 5013);
        QCOMPARE(svcm()->MyCloudGetLoginUser(user), 2001);
        QCOMPARE(svcm()->MyCloudLogin(kAccount, kCloudPw), 0);
        // An operator's logout leaves the device account alone.
        QCOMPARE(login("admin"), 0);
        svcm()->SessionLogout();
        QCOMPARE(svcm()->MyCloudGetLoginUser(user), 0);
        // No journal entry may carry the cloud password in its arguments.
        for (const auto& call : SvcTesting::Journal())
            QVERIFY2(!call.args.contains(QLatin1String(kCloudPw)), qPrintable(call.args));
        QCOMPARE(svcm()->MyCloudLogout(), 0);
        QCOMPARE(svcm()->MyCloudGetLoginUser(user), 2001);
    }

    // The seeded own devices are 150, 151, 156, 157 and 158, and the shared ones are 153, 154 and
    // 159. Each managed list keeps the order of its full list.
    void seededLists()
    {
        QCOMPARE(svcm()->MyCloudLogin(kAccount, kCloudPw), 0);
        QCOMPARE(cloudList(DEV_CLOUD_MINE_ALL), (QList<long long>{150, 151, 156, 157, 158}));
        QCOMPARE(cloudList(DEV_CLOUD_SHARE_ALL), (QList<long long>{153, 154, 159}));
        QCOMPARE(cloudList(DEV_CLOUD_MINE_MANAGED), (QList<long long>{150, 151}));
        QCOMPARE(cloudList(DEV_CLOUD_SHARE_MANAGED), (QList<long long>{153, 154}));
        std::list<CDeviceBean> l0, l1, l2, l3;
        // Cleared so that first() is the four-list call, recorded with empty arguments, and last()
        // is the single-list call for DEV_CLOUD_SHARE_MANAGED, recorded as 3.
        SvcTesting::ClearJournal();
        svcm()->DevGetCloudDeviceList(l0, l1, l2, l3);
        cloudList(DEV_CLOUD_SHARE_MANAGED);
        const auto journal = SvcTesting::Journal();
        QCOMPARE(journal.first().args, QString());
        QCOMPARE(journal.last().args, QStringLiteral("3"));
        // l0 matches the own list and l3 holds the managed shared devices. The loop below shows
        // that l1 holds shares from the partner account.
        QCOMPARE(ids(l0), cloudList(DEV_CLOUD_MINE_ALL));
        QCOMPARE(ids(l3), (QList<long long>{153, 154}));

        int offline = 0;
        // Every own device has a register code, and every one except 157 has a ';' in its
        // permissions. Each alias differs from the device name, and exactly one own device is
        // offline.
        for (const CDeviceBean& d : l0) {
            QVERIFY(!d.registerCode.empty());
            QVERIFY(QString::fromStdString(d.sharePermissions).contains(';') || d.deviceId == 157);
            QVERIFY(svcm()->MyCloudGetAlias(d.deviceId) != d.name);
            offline += d.cloudOnline == 0;
        }
        QCOMPARE(offline, 1);
        // Received shares carry a future expiry and show no register code.
        for (const CDeviceBean& d : l1) {
            QCOMPARE(d.ownerAccount, std::string(kPartner));
            QVERIFY(d.shareExpiry > QDateTime::currentSecsSinceEpoch());
            QVERIFY(d.registerCode.empty());
        }
        QCOMPARE(l3.back().status, 4);
        std::list<CShareDevInfo> shares;
        QCOMPARE(svcm()->MyCloudGetShareList(shares), 0);
        QCOMPARE(int(shares.size()), 2);
    }

    // Changes need the operator's login and permission 28, whatever the device account.
    void changesNeedTheDeviceRight()
    {
        QCOMPARE(svcm()->MyCloudLogin(kAccount, kCloudPw), 0);
        std::list<long long> one{156};
        // Without an operator login both changes give 2001. As operator1 they give 2026, and the
        // managed list stays as it was.
        QCOMPARE(svcm()->DevUpdateManageState(one, 1), 2001);
        QCOMPARE(svcm()->MyCloudRenameDevice(156, "New", 0), 2001);
        QCOMPARE(login("operator1"), 0);
        QCOMPARE(svcm()->DevUpdateManageState(one, 1), 2026);
        QCOMPARE(svcm()->MyCloudRenameDevice(156, "New", 0), 2026);
        QCOMPARE(svcm()->MyCloudUnShareDevice(153), 2026);
        QCOMPARE(cloudList(DEV_CLOUD_MINE_MANAGED), (QList<long long>{150, 151}));
    }

    // Managing makes a device one of the client's, releasing takes it out again.
    void manageAndRelease()
    {
        QCOMPARE(svcm()->MyCloudLogin(kAccount, kCloudPw), 0);
        QCOMPARE(login("admin"), 0);
        // Events from the logins are delivered before the log attaches, so take() sees only the
        // events of the change.
        SvcTesting::WaitEvents();
        EventLog log;
        std::list<long long> pick{156, 159};
        QCOMPARE(svcm()->DevUpdateManageState(pick, 1), 0);
        // One 34 event per device, in the order given and with B 0 for managing, then one 35 and
        // one 2 for the whole call.
        QCOMPARE(log.take(), (QStringList{"34:156:0", "34:159:0", "35:0:0", "2:0:0"}));
        CDeviceBean local;
        // A managed device becomes a local device that carries its cloud name.
        QCOMPARE(svcm()->DevGetElement(156, local), 0);
        QCOMPARE(local.name, std::string("Gate Camera"));
        QCOMPARE(cloudList(DEV_CLOUD_MINE_MANAGED), (QList<long long>{150, 151, 156}));
        QCOMPARE(cloudList(DEV_CLOUD_SHARE_MANAGED), (QList<long long>{153, 154, 159}));

        std::list<long long> release{156, 150};
        QCOMPARE(svcm()->DevUpdateManageState(release, 0), 0);
        // Releasing raises the same sequence with B 1, and the device stops being local. All five
        // own devices stay in the cloud list.
        QCOMPARE(log.take(), (QStringList{"34:156:1", "34:150:1", "35:0:0", "2:0:0"}));
        QVERIFY(svcm()->DevGetElement(156, local) != 0);
        QCOMPARE(cloudList(DEV_CLOUD_MINE_MANAGED), (QList<long long>{151}));
        QCOMPARE(cloudList(DEV_CLOUD_MINE_ALL).size(), 5);

        std::list<long long> stranger{110};
        // A device that is in neither cloud list gives 8.
        QCOMPARE(svcm()->DevUpdateManageState(stranger, 1), 8);
    }

    // An unbound code adds a device. An unknown code gives 2037, and a code already tied to device
    // 156 gives 2070.
    void addByRegisterCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("expected");
        QTest::newRow("unbound") << "RC-DEMO-0001" << 0;
        QTest::newRow("unknown") << "RC-NOPE" << 2037;
        QTest::newRow("bound to a device") << "RC-156-H8ZT" << 2070;
    }
    void addByRegisterCode()
    {
        QFETCH(QString, code);
        QFETCH(int, expected);
        QCOMPARE(svcm()->MyCloudLogin(kAccount, kCloudPw), 0);
        QCOMPARE(login("admin"), 0);
        CDeviceBean d;
        d.name = "Porch";
        d.registerCode = code.toStdString();
        d.deviceKind = 36867;
        // On success DevAddElement writes the new id into d. That id comes last in the own list
        // and takes the given name as its alias. Adding the same code again gives 2070.
        QCOMPARE(svcm()->DevAddElement(d, -1), expected);
        if (expected != 0)
            return;
        QCOMPARE(cloudList(DEV_CLOUD_MINE_ALL).last(), d.deviceId);
        QCOMPARE(svcm()->MyCloudGetAlias(d.deviceId), std::string("Porch"));
        CDeviceBean again = d;
        QCOMPARE(svcm()->DevAddElement(again, -1), 2070);
    }

    void shareAndWithdraw()
    {
        QCOMPARE(svcm()->MyCloudLogin(kAccount, kCloudPw), 0);
        QCOMPARE(login("admin"), 0);
        CShareDevInfo info;
        info.otherAccount = "nobody@quorvex.cloud";
        info.permission = "Preview";
        info.validUntil = QDateTime::currentSecsSinceEpoch() + 3600;
        // An unknown account gives 5012, sharing with oneself gives 2052, and a device not owned
        // gives 8. Only the share of 157 with the partner succeeds.
        QCOMPARE(svcm()->MyCloudShareDevice(157, info), 5012);
        info.otherAccount = kAccount;
        QCOMPARE(svcm()->MyCloudShareDevice(157, info), 2052);
        info.otherAccount = kPartner;
        QCOMPARE(svcm()->MyCloudShareDevice(153, info), 8);   // not an own device
        QCOMPARE(svcm()->MyCloudShareDevice(157, info), 0);
        std::list<CShareDevInfo> shares;
        // Two shares were seeded, so the new one makes three and is listed last. Withdrawing the
        // middle one through the CShareDevInfo overload leaves the new share last.
        svcm()->MyCloudGetShareList(shares);
        QCOMPARE(int(shares.size()), 3);
        QCOMPARE(shares.back().devName, std::string("Yard Camera"));
        QCOMPARE(svcm()->MyCloudUnShareDevice(*std::next(shares.begin())), 0);
        shares.clear();
        svcm()->MyCloudGetShareList(shares);
        QCOMPARE(int(shares.size()), 2);
        QCOMPARE(shares.back().devName, std::string("Yard Camera"));
    }

    // Cancelling a received share of a managed device takes it out of the client's devices.
    void cancelReceivedShare()
    {
        QCOMPARE(svcm()->MyCloudLogin(kAccount, kCloudPw), 0);
        QCOMPARE(login("admin"), 0);
        SvcTesting::WaitEvents();
        EventLog log;
        QCOMPARE(svcm()->MyCloudUnShareDevice(153), 0);
        // The cancelled share raises one 34 with B 1, then 35 and 2, the same sequence a release
        // gives. Passing an own device such as 150 gives 8.
        QCOMPARE(log.take(), (QStringList{"34:153:1", "35:0:0", "2:0:0"}));
        QCOMPARE(cloudList(DEV_CLOUD_SHARE_ALL), (QList<long long>{154, 159}));
        QCOMPARE(svcm()->MyCloudUnShareDevice(150), 8);
    }

    // One DevDelElements removes own cloud devices, managed or not.
    void deleteOwnDevices()
    {
        QCOMPARE(svcm()->MyCloudLogin(kAccount, kCloudPw), 0);
        QCOMPARE(login("admin"), 0);
        std::list<long long> two{150, 157};
        // Deleted devices leave both the own list and the local devices, and the rest keep their
        // order. A received share such as 159 cannot be deleted and gives 8.
        QCOMPARE(svcm()->DevDelElements(two), 0);
        QCOMPARE(cloudList(DEV_CLOUD_MINE_ALL), (QList<long long>{151, 156, 158}));
        CDeviceBean gone;
        QVERIFY(svcm()->DevGetElement(150, gone) != 0);
        std::list<long long> shared{159};
        QCOMPARE(svcm()->DevDelElements(shared), 8);
    }

    void renameAndWebPages()
    {
        QCOMPARE(svcm()->MyCloudLogin(kAccount, kCloudPw), 0);
        QCOMPARE(login("admin"), 0);
        // Mode 0 changes only the alias, so 157, at index 3 of the own list, keeps its cloud name.
        // Mode 1 also renames it in the list. A 64-character name gives 2.
        QCOMPARE(svcm()->MyCloudRenameDevice(157, "Back Yard", 0), 0);
        QCOMPARE(svcm()->MyCloudGetAlias(157), std::string("Back Yard"));
        QCOMPARE(cloudList(DEV_CLOUD_MINE_ALL).size(), 5);
        std::list<CDeviceBean> own;
        svcm()->DevGetCloudDeviceList(DEV_CLOUD_MINE_ALL, own);
        QCOMPARE(std::next(own.begin(), 3)->name, std::string("CAM-5E02A9"));
        QCOMPARE(svcm()->MyCloudRenameDevice(157, "Synced", 1), 0);
        own.clear();
        svcm()->DevGetCloudDeviceList(DEV_CLOUD_MINE_ALL, own);
        QCOMPARE(std::next(own.begin(), 3)->name, std::string("Synced"));
        QCOMPARE(svcm()->MyCloudRenameDevice(157, std::string(64, 'x').c_str(), 0), 2);

        // The opened URLs are captured through SvcTesting::OpenedUrls. Each must use https with a
        // host ending in .invalid.
        svcm()->MyCloudGotoWebUrl(0);
        svcm()->MyCloudGotoWebUrl(1);
        const QList<QUrl> urls = SvcTesting::OpenedUrls();
        QCOMPARE(urls.size(), 2);
        for (const QUrl& u : urls) {
            QCOMPARE(u.scheme(), QStringLiteral("https"));
            QVERIFY(u.host().endsWith(QLatin1String(".invalid")));
        }
    }

    void testingControlAddsDevices()
    {
        QCOMPARE(svcm()->MyCloudLogin(kAccount, kCloudPw), 0);
        // With both flags true, the three new ids follow the two seeded managed shares. With both
        // false, the two added devices raise the own list from 5 to 7 and leave its managed count
        // at 2.
        const QList<long long> added = SvcTesting::AddCloudDevices(3, true, true);
        QCOMPARE(added.size(), 3);
        QCOMPARE(cloudList(DEV_CLOUD_SHARE_MANAGED).mid(2), added);
        SvcTesting::AddCloudDevices(2, false, false);
        QCOMPARE(cloudList(DEV_CLOUD_MINE_ALL).size(), 7);
        QCOMPARE(cloudList(DEV_CLOUD_MINE_MANAGED).size(), 2);
    }
};

QV_TEST_CLASS(TestSvcCloudDevices)
#include "tst_svc_cloud_devices.moc"
