/*
 * Tests how alarms reach observers: whether an alarm type counts as a device's, and which events
 * demo ticks and injected alarms produce on each event group. Each test resets, logs in as admin,
 * attaches observers, drives alarms through SvcTesting, waits with WaitEvents, then compares what
 * the observers copied. The per-user rows check that alarms, linked views, linkage failures and
 * mail requests reach a user only for the sources and cameras it is granted.
 */
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_alarm.h"
#include <QDateTime>
#include <QMap>
#include <QSet>
#include <mutex>

namespace {

// Copies what the payload pointers of the alarm events refer to while Update runs.
class AlarmEventObserver : public IObserver<CEventBean>
{
public:
    // a and b keep the raw A and B; for types 42, 43 and 9 the objects they point to are copied
    // into the fields below, while other types keep only the raw values, which the linkage failure
    // checks read as a device and a code.
    struct Seen
    {
        int type = 0;
        long long a = 0;
        long long b = 0;
        CAlarmBean alarm;
        std::list<std::string> texts;
        std::list<CLinkLiveBean> links;
        CAlarmTrapBean trap;
    };
    void Update(CEventBean* e) override
    {
        Seen s;
        s.type = e->type;
        s.a = e->A;
        s.b = e->B;
        // A and B are read as pointers only for these three types; any other type is recorded raw.
        if (e->type == 43) {
            s.alarm = *reinterpret_cast<CAlarmBean*>(e->A);
            s.texts = *reinterpret_cast<std::list<std::string>*>(e->B);
        } else if (e->type == 42) {
            s.alarm = *reinterpret_cast<CAlarmBean*>(e->A);
            s.links = *reinterpret_cast<std::list<CLinkLiveBean>*>(e->B);
        } else if (e->type == 9) {
            s.trap = *reinterpret_cast<CAlarmTrapBean*>(e->B);
        }
        std::lock_guard<std::mutex> lock(mutex);
        seen.append(s);
    }
    std::mutex mutex;
    QList<Seen> seen;
};

// Copies each alarm record delivered through AlarmAttachEvent, under a mutex the tests do not take
// while reading after WaitEvents.
class AlarmRecordObserver : public IObserver<CAlarmBean>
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

} // namespace

class TestSvcAlarm : public QObject
{
    Q_OBJECT
    CServiceManager* svc() { return CServiceManager::GetInstance(); }

private slots:
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }

    // Types 1, 19, 301 and 303 count as device alarms; motion, alarm input, manual and an unknown
    // 0 do not.
    void isDeviceAlarm_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("device");
        QTest::newRow("disk offline") << 1 << 1;
        QTest::newRow("device offline") << 19 << 1;
        QTest::newRow("network disconnection") << 301 << 1;
        QTest::newRow("ip conflict") << 303 << 1;
        QTest::newRow("motion") << 501 << 0;
        QTest::newRow("alarm input") << 601 << 0;
        QTest::newRow("manual") << 1200 << 0;
        QTest::newRow("unknown") << 0 << 0;
    }
    void isDeviceAlarm()
    {
        QFETCH(int, type);
        QFETCH(int, device);
        // Every row passes source id 5, so only the type varies between rows.
        QCOMPARE(svc()->IsDeviceAlarm(static_cast<tagAlarmType>(type), 5), device);
    }

    // The timer is off unless the environment asks for it.
    void demoTimerOffByDefault()
    {
        QVERIFY(qEnvironmentVariableIsEmpty("QUORVEX_DEMO_ALARMS"));
        // With the variable unset the interval is 0, so alarms in these tests come only from
        // DemoAlarmTick and the helpers that raise them.
        QCOMPARE(SvcTesting::DemoAlarmInterval(), 0);
    }

    // Six ticks must yield six records, each matched in order by one type 43 event on the main
    // alarm group carrying the same alarm and one text with a "${1}" placeholder.
    void demoAlarmsReachEveryObserver()
    {
        AlarmEventObserver groups[3];
        const tagEventGroup ids[3] = {EVENT_GROUP_MAIN_ALARM, EVENT_GROUP_MAIN_FAIL, EVENT_GROUP_MAIN_ERROR};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(svc()->AttachServiceEvent(&groups[i], ids[i]), 0);
        AlarmRecordObserver records;
        QCOMPARE(svc()->AlarmAttachEvent(&records), 0);

        for (int i = 0; i < 6; ++i)
            QCOMPARE(SvcTesting::DemoAlarmTick(), 0);
        SvcTesting::WaitEvents();

        QCOMPARE(records.alarms.size(), 6);
        QCOMPARE(groups[0].seen.size(), 6);
        for (int i = 0; i < 6; ++i) {
            const auto& s = groups[0].seen[i];
            QCOMPARE(s.type, 43);
            // Records and events arrive in the same order, so the i-th of each describe one alarm.
            QVERIFY(s.alarm == records.alarms[i]);
            QCOMPARE(s.texts.size(), size_t(1));
            QVERIFY(QString::fromStdString(s.texts.front()).contains("${1}"));
            // The source is a device exactly when the library says so, and it names a record.
            const CAlarmBean& a = s.alarm;
            QVERIFY(!a.alarmTime.empty());
            // sourceName must be the device's name for device alarms and the channel's name
            // otherwise.
            if (svc()->IsDeviceAlarm(static_cast<tagAlarmType>(a.alarmType), a.sourceId)) {
                CDeviceBean d;
                QCOMPARE(svc()->DevGetElement(a.sourceId, d), 0);
                QCOMPARE(a.sourceName, d.name);
            } else {
                CChannelBean c;
                QCOMPARE(svc()->GetChnInfo(a.sourceId, c), 0);
                QCOMPARE(a.sourceName, c.name);
            }
        }
        // Alarm ids rise from one tick to the next.
        QVERIFY(records.alarms[0].alarmId < records.alarms[1].alarmId);
        // Linkage failures: a preset, then an alarm output, each on a device with a code.
        QCOMPARE(groups[1].seen.size(), 2);
        QCOMPARE(groups[1].seen[0].type, 13);
        QCOMPARE(groups[1].seen[1].type, 14);
        for (const auto& s : groups[1].seen) {
            CDeviceBean d;
            QCOMPARE(svc()->DevGetElement(s.a, d), 0);
            QVERIFY(s.b != 0);
        }
        // Nothing reaches the main error group.
        QVERIFY(groups[2].seen.isEmpty());

        // Detached before the observers leave scope, since the service was given their addresses.
        svc()->AlarmDetachEvent(&records);
        for (int i = 0; i < 3; ++i)
            svc()->DetachServiceEvent(&groups[i], ids[i]);
    }

    // Live alarms reach a user only from the sources its rows grant: the Archive Camera (117) is
    // kept from admin2, the lobby camera (110) is not; the Super Administrator hears both.
    void liveAlarmsFollowTheUsersSources_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("hearsArchive");
        QTest::newRow("admin") << "admin" << true;
        QTest::newRow("admin1") << "admin1" << true;
        QTest::newRow("admin2") << "admin2" << false;
        QTest::newRow("operator2") << "operator2" << false;
    }
    // The archive alarm is raised first, so where both are heard 117 precedes 110 in both lists;
    // operator2 expects neither.
    void liveAlarmsFollowTheUsersSources()
    {
        QFETCH(QString, user);
        QFETCH(bool, hearsArchive);
        QCOMPARE(SvcTesting::LoginAs(user), 0);
        AlarmEventObserver sounds;
        QCOMPARE(svc()->AttachServiceEvent(&sounds, EVENT_GROUP_MAIN_ALARM), 0);
        AlarmRecordObserver records;
        QCOMPARE(svc()->AlarmAttachEvent(&records), 0);

        for (const long long chn : {117LL, 110LL}) {
            CAlarmBean a;
            a.alarmType = ALARM_TYPE_MOTION_START;
            a.sourceId = chn;
            a.sourceName = "camera";
            a.alarmTime = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString();
            SvcTesting::RaiseAlarm(a, {"sound"});
        }
        SvcTesting::WaitEvents();

        QList<long long> heard;
        for (const CAlarmBean& a : records.alarms)
            heard << a.sourceId;
        QList<long long> sounded;
        for (const auto& s : sounds.seen)
            if (s.type == 43)
                sounded << s.alarm.sourceId;
        // Of these rows only operator2 is kept from the lobby camera.
        const bool hearsLobby = user != QLatin1String("operator2");
        QList<long long> expected;
        if (hearsArchive)
            expected << 117;
        if (hearsLobby)
            expected << 110;
        QCOMPARE(heard, expected);
        QCOMPARE(sounded, expected);
        svc()->AlarmDetachEvent(&records);
        svc()->DetachServiceEvent(&sounds, EVENT_GROUP_MAIN_ALARM);
    }

    // The Alarm-triggered View reaches a user only for alarms of its own sources and plays only
    // the linked cameras it holds live view on: alarms of the lobby (110), the Archive Camera
    // (117) and the parking entry (170), each linked to other cameras.
    void linkedViewFollowsTheUsersCameras_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("expected");   // "source: linked cameras" per view, in order
        const QStringList all{"110: 110 117 170", "117: 117 110", "170: 170 110"};
        QTest::newRow("admin") << "admin" << all;
        QTest::newRow("admin1") << "admin1" << all;
        QTest::newRow("admin2") << "admin2" << QStringList{"110: 110 170", "170: 170 110"};
        QTest::newRow("operator1") << "operator1" << QStringList{"110: 110"};
        QTest::newRow("operator2") << "operator2" << QStringList{"170: 170"};
        QTest::newRow("operator3") << "operator3" << QStringList();
    }
    // A user gets a type 42 view only for alarms it hears, with the links cut to cameras it may
    // view: admin2 keeps 110 with links 110 and 170, loses the 117 alarm entirely, and keeps 170
    // with its links.
    void linkedViewFollowsTheUsersCameras()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, expected);
        QCOMPARE(SvcTesting::LoginAs(user), 0);
        AlarmEventObserver views;
        QCOMPARE(svc()->AttachServiceEvent(&views, EVENT_GROUP_ALARM_VIEW), 0);
        const std::pair<long long, QList<long long>> raised[] = {
            {110, {110, 117, 170}}, {117, {117, 110}}, {170, {170, 110}}};
        for (const auto& r : raised) {
            CAlarmBean a;
            a.alarmType = ALARM_TYPE_MOTION_START;
            a.sourceId = r.first;
            a.sourceName = "camera";
            a.alarmTime = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString();
            std::list<CLinkLiveBean> links;
            for (long long chn : r.second) {
                CLinkLiveBean l;
                l.linkChannel = chn;
                l.actionType = 1;
                l.playSeconds = 10;
                links.push_back(l);
            }
            SvcTesting::RaiseLinkedAlarm(a, links);
        }
        SvcTesting::WaitEvents();
        svc()->DetachServiceEvent(&views, EVENT_GROUP_ALARM_VIEW);

        QStringList seen;
        for (const auto& v : views.seen) {
            QCOMPARE(v.type, 42);
            QVERIFY(v.alarm.alarmId > 0);
            // Each view becomes "source: link link ..." so the whole sequence compares as one
            // list.
            QString text = QString::number(v.alarm.sourceId) + QLatin1Char(':');
            for (const CLinkLiveBean& l : v.links)
                text += QLatin1Char(' ') + QString::number(l.linkChannel);
            seen << text;
        }
        QCOMPARE(seen, expected);
    }

    // Over twelve demo alarms (every kind of linkage once or more): the Alarm-triggered View,
    // linkage failures and mail requests reach a user only for the alarms it hears, with only
    // the linked cameras it may view. operator3 holds no live view and receives none of them.
    void demoLinkageEventsFollowTheUsersSources_data()
    {
        QTest::addColumn<QString>("user");
        QTest::newRow("admin1") << "admin1";
        QTest::newRow("admin2") << "admin2";
        QTest::newRow("operator1") << "operator1";
        QTest::newRow("operator2") << "operator2";
        QTest::newRow("operator3") << "operator3";
    }
    // Twelve ticks for the row's user; every view, failure and mail delivered is checked against
    // the alarms the same user's record observer heard.
    void demoLinkageEventsFollowTheUsersSources()
    {
        QFETCH(QString, user);
        QCOMPARE(SvcTesting::LoginAs(user), 0);
        AlarmRecordObserver records;
        QCOMPARE(svc()->AlarmAttachEvent(&records), 0);
        AlarmEventObserver groups[3];
        const tagEventGroup ids[3] = {EVENT_GROUP_ALARM_VIEW, EVENT_GROUP_MAIN_FAIL, EVENT_GROUP_ALARM_MAIL};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(svc()->AttachServiceEvent(&groups[i], ids[i]), 0);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(SvcTesting::DemoAlarmTick(), 0);
        SvcTesting::WaitEvents();
        svc()->AlarmDetachEvent(&records);
        for (int i = 0; i < 3; ++i)
            svc()->DetachServiceEvent(&groups[i], ids[i]);
        const auto& views = groups[0].seen;
        const auto& failures = groups[1].seen;
        const auto& mails = groups[2].seen;

        QMap<long long, CAlarmBean> heard;
        QSet<long long> heardDevices;
        int cameraAlarms = 0;   // of a camera's id (a single camera's own device alarms too)
        for (const CAlarmBean& a : records.alarms) {
            heard.insert(a.alarmId, a);
            CChannelBean c;
            QCOMPARE(svc()->GetChnInfo(a.sourceId, c), 0);
            const bool camera = c.channelType == CHANNEL_TYPE_VIDEO;
            cameraAlarms += camera ? 1 : 0;
            // A camera alarm adds the camera's device and any other alarm adds its source itself,
            // so a failure on a camera's device counts as heard.
            heardDevices.insert(camera ? c.deviceId : a.sourceId);
        }
        // Every alarm heard of a camera opens its view: that camera is its first link.
        QCOMPARE(views.size(), cameraAlarms);
        // The source leads the links, and every linked channel carries bit 0x1 in its rights for
        // this user.
        for (const auto& v : views) {
            QVERIFY(heard.contains(v.alarm.alarmId));
            QVERIFY(!v.links.empty());
            QCOMPARE(v.links.front().linkChannel, v.alarm.sourceId);
            for (const CLinkLiveBean& l : v.links) {
                CChannelBean c;
                QCOMPARE(svc()->GetChnInfo(l.linkChannel, c), 0);
                QVERIFY2(c.rights & 0x1, qPrintable(QString::number(l.linkChannel)));
            }
        }
        // A mail request is type 9, and its trap id is the id of a heard alarm.
        for (const auto& m : mails) {
            QCOMPARE(m.type, 9);
            QVERIFY(heard.contains(m.trap.trapId));
        }
        // A linkage failure names in a a device the user heard an alarm from.
        for (const auto& f : failures)
            QVERIFY2(heardDevices.contains(f.a), qPrintable(QString::number(f.a)));

        // Exact counts only for admin1, who hears every source, and operator3, who hears none; the
        // other rows rest on the checks above.
        if (user == QLatin1String("admin1")) {
            // Every alarm: ten or more of them of cameras, four linkage failures, three mails.
            QCOMPARE(records.alarms.size(), 12);
            QVERIFY(views.size() >= 10);
            QCOMPARE(failures.size(), 4);
            QCOMPARE(mails.size(), 3);
        } else if (user == QLatin1String("operator3")) {
            QVERIFY(records.alarms.isEmpty());
            QVERIFY(views.isEmpty());
            QVERIFY(failures.isEmpty());
            QVERIFY(mails.isEmpty());
        }
    }
};

QV_TEST_CLASS(TestSvcAlarm)
#include "tst_svc_alarm.moc"
