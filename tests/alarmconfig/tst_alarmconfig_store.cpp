// Alarm linkage of the service: keys, rights, copies, alarm inputs and outputs, and the KT wall
// events of alarms whose linkage sends them to the wall.
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_alarm.h"
#include "svc_testing_alarm_link.h"
#include "svc_testing_org.h"
#include <QMutex>
#include <tuple>

namespace {
// These passwords are put into the environment before the first login. login() uses the admin one
// only for the user named exactly admin, so admin1 gets the demo one.
const char* const kAdminPw = "Adm1n-link";
const char* const kDemoPw = "Dem0-link";

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

int login(const QString& user)
{
    // Logging out first makes each call start a new session as the given user. SessionLogin's code
    // is returned, and 0 means success.
    svcm()->SessionLogout();
    const QByteArray u = user.toUtf8();
    return svcm()->SessionLogin(u.constData(), user == QLatin1String("admin") ? kAdminPw : kDemoPw, 0);
}

// Builds a linkage with one target, keyed by its device id. All other fields keep their defaults.
CAlarmLinkActCfg oneTarget(long long device, int live)
{
    CAlarmLinkActCfg cfg;
    CAlarmLinkActBean b;
    b.targetId = device;
    b.liveTime = live;
    cfg.targets[device] = b;
    return cfg;
}

// Events of the wall group, copied.
class WallEvents : public IObserver<CEventBean>
{
public:
    // The bean is copied under the mutex, which serialises Update with taken().
    void Update(CEventBean* e) override
    {
        QMutexLocker lock(&mutex);
        events.append(*e);
    }
    QList<CEventBean> taken()
    {
        // Pending events are delivered before the list is read, so every event raised so far is
        // included.
        SvcTesting::WaitEvents();
        QMutexLocker lock(&mutex);
        return events;
    }
    QMutex mutex;
    QList<CEventBean> events;
};

// The wall alarm's start (24) and end (50) among the events taken.
QList<int> wallAlarmTypes(const QList<CEventBean>& events)
{
    // Event order is kept, so callers compare the exact start and end sequence.
    QList<int> types;
    for (const CEventBean& e : events)
        if (e.type == 24 || e.type == 50)
            types << e.type;
    return types;
}
} // namespace

class TestSvcAlarmLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The environment is set once, before init logs in for the first time.
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw);
        qputenv("QUORVEX_DEMO_PASSWORD", kDemoPw);
    }
    void init()
    {
        // Every test starts from the seeded service with admin logged in.
        SvcTesting::Reset();
        QCOMPARE(login(QStringLiteral("admin")), 0);
    }

    // The seeded linkages read back under exactly their keys; any other key reads empty.
    void keysAreExact()
    {
        CAlarmLinkActCfg cfg;
        QCOMPARE(svcm()->AlarmGetLink(110, "", 501, "", cfg), 0);
        QCOMPARE(cfg.sendMail, 1);
        QCOMPARE(int(cfg.targets.size()), 1);
        const CAlarmLinkActBean& nvr = cfg.targets.at(101);
        QCOMPARE(nvr.wallFlag, 1);
        QCOMPARE(nvr.outputId, 1);
        QCOMPARE(nvr.outputName, std::string("NVR Alarm Out 1"));
        QCOMPARE(nvr.liveTime, -1);

        QCOMPARE(svcm()->AlarmGetLink(101, "", 601, "NVR Alarm In 1", cfg), 0);
        QCOMPARE(cfg.targets.at(112).liveTime, 30);
        QCOMPARE(cfg.targets.at(112).presetId, 1);

        // Each key differs from a seeded one in a single part: the code, the type, the input name
        // or the device.
        for (auto key : {std::make_tuple(110LL, std::string("x"), 501, std::string()),
                         std::make_tuple(110LL, std::string(), 502, std::string()),
                         std::make_tuple(101LL, std::string(), 601, std::string("NVR Alarm In 2")),
                         std::make_tuple(111LL, std::string(), 501, std::string())}) {
            // sendMail is set to a non-default value before each read, so the comparison shows
            // that a read under an unknown key replaces cfg with an empty linkage and still
            // returns 0.
            cfg.sendMail = 7;
            QCOMPARE(svcm()->AlarmGetLink(std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key), cfg), 0);
            QCOMPARE(cfg, CAlarmLinkActCfg());
        }
    }

    void setReadsBackAndChecksTargets()
    {
        CAlarmLinkActCfg in = oneTarget(112, 60);
        in.sendMail = 1;
        QCOMPARE(svcm()->AlarmSetLink(111, "", 503, "", in), 0);
        CAlarmLinkActCfg out;
        QCOMPARE(svcm()->AlarmGetLink(111, "", 503, "", out), 0);
        QCOMPARE(out, in);
        // A target that is no device: nothing stored.
        CAlarmLinkActCfg bad = oneTarget(999999, 10);
        // An unknown target makes the set fail with 8, and the stored linkage is unchanged.
        QCOMPARE(svcm()->AlarmSetLink(111, "", 503, "", bad), 8);
        QCOMPARE(svcm()->AlarmGetLink(111, "", 503, "", out), 0);
        QCOMPARE(out, in);
    }

    // Permission 2 and the alarm right on the addressed device.
    void rights_data()
    {
        // Each row gives the rights set on all channels, whether permission 2 is on, and the
        // expected result code.
        QTest::addColumn<int>("rights");
        QTest::addColumn<bool>("permission");
        QTest::addColumn<int>("expected");
        QTest::newRow("camera right") << 0x2000 << true << 0;
        QTest::newRow("device right") << 0x4000 << true << 0;
        QTest::newRow("live only") << 0x1 << true << 2026;
        QTest::newRow("no permission 2") << 0x6000 << false << 2026;
    }
    void rights()
    {
        QFETCH(int, rights);
        QFETCH(bool, permission);
        QFETCH(int, expected);
        QVERIFY(SvcTesting::SetUserPermission(QStringLiteral("admin"), 2, permission));
        SvcTesting::SetAllChannelRights(rights);
        CAlarmLinkActCfg in = oneTarget(112, 10);
        QCOMPARE(svcm()->AlarmSetLink(111, "", 501, "", in), expected);
        std::list<long long> devices{111};
        QCOMPARE(svcm()->CopyAlarmCfg(devices, 501, "", in), expected);
        tagAlarmInputParam p;
        p.inputIndex = 0;
        p.status = 1;
        // The input config set depends only on the 0x4000 bit, not on permission 2. The row named
        // no permission 2 therefore still succeeds here.
        QCOMPARE(svcm()->DevSetAlarmInputConfig(101, p), (rights & 0x4000) ? 0 : 2026);
    }

    void notLoggedIn()
    {
        // Logged out, reads succeed but come back empty, while a set fails with 2001.
        svcm()->SessionLogout();
        CAlarmLinkActCfg cfg;
        QCOMPARE(svcm()->AlarmGetLink(110, "", 501, "", cfg), 0);
        QVERIFY(cfg.targets.empty());
        QCOMPARE(svcm()->AlarmSetLink(110, "", 501, "", cfg), 2001);
        std::list<CResourceBean> inputs;
        QCOMPARE(svcm()->DevGetSwitchInList(101, inputs), 0);
        QVERIFY(inputs.empty());
    }

    // Each device under the keys of its own addressing (a cloud recorder by its code).
    void copyAddressesEachDevice()
    {
        // Recorder 151 is keyed by its device code. The plain key stays empty, so the copy
        // addressed only the coded key.
        CAlarmLinkActCfg in = oneTarget(112, 300);
        std::list<long long> devices{111, 151};
        QCOMPARE(svcm()->CopyAlarmCfg(devices, 501, "", in), 0);
        CAlarmLinkActCfg out;
        QVERIFY(SvcTesting::ReadAlarmLink(111, "", 501, "", out));
        QCOMPARE(out, in);
        CDeviceBean cloud;
        QCOMPARE(svcm()->DevGetElement(151, cloud), 0);
        QVERIFY(SvcTesting::ReadAlarmLink(151, cloud.deviceCode, 501, "", out));
        QCOMPARE(out, in);
        QVERIFY(!SvcTesting::ReadAlarmLink(151, "", 501, "", out));
    }

    void inputsOutputsAndSettings()
    {
        std::list<CResourceBean> inputs, outputs;
        QCOMPARE(svcm()->DevGetSwitchInList(101, inputs), 0);
        QCOMPARE(int(inputs.size()), 2);
        // Inputs are numbered from 0, outputs from 1.
        QCOMPARE(inputs.front().number, 0LL);
        QCOMPARE(inputs.back().name, std::string("NVR Alarm In 2"));
        QCOMPARE(svcm()->DevGetSwitchOutList(101, outputs), 0);
        QCOMPARE(int(outputs.size()), 3);   // NVR Alarm Out 1-3
        QCOMPARE(outputs.front().number, 1LL);
        inputs.clear();
        QCOMPARE(svcm()->DevGetSwitchInList(120, inputs), 0);
        QVERIFY(inputs.empty());

        std::list<tagAlarmInputParam> params;
        QCOMPARE(svcm()->DevGetAlarmInputConfig(101, params), 0);
        QCOMPARE(int(params.size()), 2);
        // Seeded input 1 has status 2 (N.C.) and input 2 is disabled.
        QCOMPARE(params.front().status, 2);
        QCOMPARE(params.back().enable, 0);

        // With three inputs and reversed records, the first record is index 2.
        SvcTesting::SetAlarmInputCount(120, 3);
        SvcTesting::ReverseAlarmInputRecords(true);
        params.clear();
        QCOMPARE(svcm()->DevGetAlarmInputConfig(120, params), 0);
        QCOMPARE(int(params.size()), 3);
        QCOMPARE(params.front().inputIndex, 2LL);

        // A set raises 38 for the device; an index the device lacks is refused.
        WallEvents events;
        // Attached before the sets, so each event they raise is caught.
        svcm()->AttachServiceEvent(&events, EVENT_GROUP_DEVICE);
        tagAlarmInputParam p;
        p.inputIndex = 2;
        p.status = 2;
        p.name = "Back Door";
        QCOMPARE(svcm()->DevSetAlarmInputConfig(120, p), 0);
        p.inputIndex = 3;
        // Device 120 has indexes 0 to 2 only, so index 3 is refused with 8.
        QCOMPARE(svcm()->DevSetAlarmInputConfig(120, p), 8);
        const QList<CEventBean> got = events.taken();
        svcm()->DetachServiceEvent(&events, EVENT_GROUP_DEVICE);
        int reloads = 0;
        for (const CEventBean& e : got)
            if (e.type == 38 && e.A == 120)
                ++reloads;
        // Exactly one 38 for device 120, so the refused set raised none.
        QCOMPARE(reloads, 1);
        params.clear();
        svcm()->DevGetAlarmInputConfig(120, params);
        // Under the reversed records the front record is index 2, which now holds the new name.
        QCOMPARE(params.front().name, std::string("Back Door"));
        QCOMPARE(params.front().status, 2);
    }

    // An alarm of a source with a wall row raises 24 with its channel, its end 50; other
    // sources raise neither.
    void wallEvents()
    {
        WallEvents events;
        svcm()->AttachServiceEvent(&events, EVENT_GROUP_WALL);
        CAlarmBean alarm;
        alarm.alarmType = 501;
        // Source 111 has no seeded 501 linkage, so this alarm raises no wall event.
        alarm.sourceId = 111;
        SvcTesting::RaiseAlarm(alarm, {});
        alarm.sourceId = 110;
        SvcTesting::RaiseAlarm(alarm, {});
        alarm.alarmType = 502;
        // 502 on 110 has no linkage of its own, yet it raises 50, the end of the wall alarm that
        // 501 started.
        SvcTesting::RaiseAlarm(alarm, {});
        QList<CEventBean> got = events.taken();
        svcm()->DetachServiceEvent(&events, EVENT_GROUP_WALL);
        QCOMPARE(wallAlarmTypes(got), (QList<int>{24, 50}));
        for (const CEventBean& e : got)
            if (e.type == 24) {
                QCOMPARE(e.A, 110LL);
                QCOMPARE(e.B, 0LL);
            }
        // Without the wall row, nothing.
        CAlarmLinkActCfg plain = oneTarget(112, 10);
        // Replacing the linkage with one that has no wall flag stops event 24 for the same alarm.
        QCOMPARE(svcm()->AlarmSetLink(110, "", 501, "", plain), 0);
        WallEvents again;
        svcm()->AttachServiceEvent(&again, EVENT_GROUP_WALL);
        alarm.alarmType = 501;
        SvcTesting::RaiseAlarm(alarm, {});
        got = again.taken();
        svcm()->DetachServiceEvent(&again, EVENT_GROUP_WALL);
        for (const CEventBean& e : got)
            QVERIFY(e.type != 24);
    }

    // The wall's alarm screen of the Lobby Camera's motion reaches only users who may view
    // that camera; the linkage runs all the same, so the next user who may sees its end.
    void wallEventsFollowTheSource_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("told");
        QTest::newRow("admin1") << "admin1" << true;
        QTest::newRow("operator1 (Lobby Camera)") << "operator1" << true;
        QTest::newRow("operator2 (no Lobby Camera)") << "operator2" << false;
        QTest::newRow("operator3 (no live view)") << "operator3" << false;
    }
    void wallEventsFollowTheSource()
    {
        QFETCH(QString, user);
        QFETCH(bool, told);
        QCOMPARE(login(user), 0);
        WallEvents start;
        svcm()->AttachServiceEvent(&start, EVENT_GROUP_WALL);
        CAlarmBean alarm;
        alarm.alarmType = 501;
        alarm.sourceId = 110;
        // The start reaches this user's session only when the user may view camera 110.
        SvcTesting::RaiseAlarm(alarm, {});
        QCOMPARE(wallAlarmTypes(start.taken()), told ? QList<int>{24} : QList<int>{});
        svcm()->DetachServiceEvent(&start, EVENT_GROUP_WALL);

        // admin1 must see the end 50 whatever the first user saw, which shows that the linkage ran
        // without that user.
        QCOMPARE(login(QStringLiteral("admin1")), 0);
        WallEvents end;
        svcm()->AttachServiceEvent(&end, EVENT_GROUP_WALL);
        alarm.alarmType = 502;
        SvcTesting::RaiseAlarm(alarm, {});
        QCOMPARE(wallAlarmTypes(end.taken()), QList<int>{50});
        svcm()->DetachServiceEvent(&end, EVENT_GROUP_WALL);
    }
};

QV_TEST_CLASS(TestSvcAlarmLink)
#include "tst_alarmconfig_store.moc"
