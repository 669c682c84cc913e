// Rights of the pages without a row of their own in the user editor, the cameras of face tasks,
// live recognition events, personal data and the alarm section, checked at the service with the
// demo users logging in with the demo password.
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_alarm.h"
#include "svc_testing_face.h"
#include "svc_testing_vehicle.h"
#include <QSet>
#include <functional>
#include <mutex>

namespace {

// initTestCase exports these values. login uses the first for "admin" and the second for every
// other name.
const char* const kAdminPw = "Adm1n-secret";
const char* const kDemoPw = "Dem0-secret";

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

int login(const QString& user)
{
    // The QByteArray stays alive while its constData pointer is passed to SessionLogin.
    const QByteArray u = user.toUtf8();
    return svcm()->SessionLogin(u.constData(), user == QLatin1String("admin") ? kAdminPw : kDemoPw, 0);
}

long long idOf(const QString& user)
{
    // Answers 0 when StoredUser finds no such user, and that 0 is then passed on as an id.
    CUserBean u;
    return SvcTesting::StoredUser(user, u) ? u.userId : 0;
}

// Builds the query condition shared by the face and vehicle record reads, with 20 rows per page.
CAlarmQueryCond anyTime()
{
    CAlarmQueryCond c;
    c.pageSize = 20;
    c.items = {{1, 3, "0"}, {1, 4, "4000000000"}, {1, 7, ""}};
    return c;
}

// A read's answer: its code, -1 for a success without data, -2 for a refusal with data.
int answer(int code, bool data)
{
    // Code 0 with data gives 0 and without data gives -1. Code 2026 without data gives 2026, and
    // with data gives -2. So a refusal that still fills its output never matches an expected 2026.
    if (code == 0)
        return data ? 0 : -1;
    return data ? -2 : code;
}

// A call standing for one runtime permission; it answers 2026 exactly when the permission is
// missing (and changes nothing then).
using Call = std::function<int()>;

struct PermissionCall
{
    // The number asked of SessionQueryUserPermission and shown in the row tag.
    int permission;
    const char* name;
    Call call;      // null: the permission only shows or hides a page section
    int granted;    // the answer when the permission is held
};

QList<PermissionCall> permissionCalls()
{
    // Each probe must answer its granted value when the permission is held and 2026 when it is
    // not. The held answers differ: 8 for the wall call on unknown wall 999999, 2 for the
    // partition, zone and door commands with an empty row list, and 0 for the others.
    return {
        {4, "map review", [] { std::list<CEmapPointBean> l; return svcm()->EmapGetHotZone(999999, l); }, 0},
        {8, "wall operation", [] { return svcm()->VideoWallSetLayout(999999, 0, VIDEO_LAYOUT_4); }, 8},
        {9, "own views", [] {
             CViewBean v;
             v.name = "Probe View";
             v.layout = 3;
             return svcm()->ViewAddElement(v);
         }, 0},
        {10, "views section", nullptr, 0},
        {11, "sequence resources", [] {
             CPatrolBean p;
             p.name = "Probe Round";
             p.interval = 30;
             CPatrolRes r;
             r.channelId = 110;
             r.stream = 1;
             p.resList = {r};
             return svcm()->PatrolAddElement(p);
         }, 0},
        {12, "sequence section", nullptr, 0},
        {14, "alarm host partitions", [] {
             std::list<CBatchTaskResult> rows;
             return svcm()->AlarmPointSetCommand(ALARM_POINT_ARM, rows);
         }, 2},
        {15, "alarm host zones", [] {
             std::list<CBatchTaskResult> rows;
             return svcm()->AlarmPointSetCommand(ALARM_POINT_BYPASS, rows);
         }, 2},
        {16, "access records", [] {
             CAcsLogQueryInfo info;
             info.pageSize = 10;
             std::list<CAcsLog> logs;
             int count = 0;
             return svcm()->FindACSLogs(info, logs, &count);
         }, 0},
        {17, "door control", [] {
             std::list<CBatchTaskResult> rows;
             return svcm()->DoorSetCommand(DOOR_ACTION_OPEN, rows);
         }, 2},
        {18, "persons and cards", [] {
             CAcsPerson p;
             p.name = "Probe Person";
             return svcm()->ACSPersonCtrl(ACS_PERSON_ADD, p);
         }, 0},
        {21, "face libraries", [] {
             CFaceLibInfo lib;
             lib.strLibName = "Probe Library";
             return svcm()->FaceAddLib(lib);
         }, 0},
        {23, "face pass-through records", [] {
             int total = 0;
             return svcm()->FaceAlarmQueryElement(anyTime(), FACE_RECORD_PASSING, total);
         }, 0},
        {24, "vehicle live monitoring", [] {
             // The plate reader's camera; the subscription answers 1 when taken.
             void* pane = reinterpret_cast<void*>(quintptr(0x5100));
             // The pane is a fixed integer cast to a pointer; the test never dereferences it.
             const int taken = svcm()->SmartSubscribe(SMART_SUBSCRIBE_VEHICLE, 174, pane);
             // Clears the subscription, so the next row starts without one.
             svcm()->SmartSubscribeClear();
             // Maps the subscription outcome to 0 or 2026, so it fits the same held-or-refused
             // comparison as the other probes.
             return taken == 1 ? 0 : 2026;
         }, 0},
        {25, "vehicle passing records", [] {
             int count = 0;
             return svcm()->VehicleRecordQueryElement(anyTime(), VEHICLE_RECORD_PASSING, count);
         }, 0},
        {26, "vehicle tasks", [] {
             CVehicleTaskInfo t;
             t.strTaskName = "Probe Task";
             t.strPlateNo = "京A00001";
             t.nStartTime = 1704067200;
             t.nEndTime = 2051222400;
             t.nCause = 1;
             return svcm()->VehicleAddTaskInfo(t);
         }, 0},
        {27, "vehicle alarm records", [] {
             int count = 0;
             return svcm()->VehicleRecordQueryElement(anyTime(), VEHICLE_RECORD_ALARM, count);
         }, 0},
    };
}

// Runtime permissions without a row of their own that the demo data grants: the
// administrators of levels 0 and 1 hold every one; admin2 reviews maps (Edit E-map) and operates
// walls (KT Video Wall); operator1 reviews maps (Edit E-map); operator2 and operator3 none.
QSet<int> derivedHeld(const QString& user)
{
    // Answers an empty set for operator2, operator3 and any other name. The _data slot turns
    // membership into the held column.
    if (user == QLatin1String("super2") || user == QLatin1String("admin1"))
        return {4, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 21, 23, 24, 25, 26, 27};
    if (user == QLatin1String("admin2"))
        return {4, 8};
    if (user == QLatin1String("operator1"))
        return {4};
    return {};
}

// Channels of the live recognition events as they arrive (face 83 and 84, vehicle 85).
class LiveEvents : public IObserver<CEventBean>
{
public:
    void Update(CEventBean* e) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A is stored as the second member of the pair and later compared with channel ids.
        events << qMakePair(e->type, e->A);
    }
    QList<QPair<int, long long>> take()
    {
        // Waits outside the lock, so Update can still take the mutex while pending events are
        // delivered.
        SvcTesting::WaitEvents();
        std::lock_guard<std::mutex> lock(mutex);
        const QList<QPair<int, long long>> out = events;
        events.clear();
        return out;
    }
    std::mutex mutex;
    QList<QPair<int, long long>> events;
};

// Joins blacklist tasks, then whitelist tasks, as "name:chn chn" with commas, for example
// "Entrance Watch:102,Visitor Check:110". The codes from FaceGetTaskList are ignored.
QString taskNames()
{
    QStringList names;
    for (tagFaceLibType type : {FACE_LIB_BLACKLIST, FACE_LIB_WHITELIST}) {
        std::list<CFaceTaskInfo> tasks;
        svcm()->FaceGetTaskList(type, tasks);
        for (const CFaceTaskInfo& t : tasks) {
            QStringList chns;
            for (CHN_ID c : t.listChn)
                chns << QString::number(c);
            names << QStringLiteral("%1:%2").arg(QString::fromStdString(t.strTaskName), chns.join(QLatin1Char(' ')));
        }
    }
    return names.join(QLatin1Char(','));
}

CFaceTaskInfo faceTask(const char* name, std::list<CHN_ID> chns)
{
    // Every task built here uses the same library and time window; only the name and cameras vary.
    CFaceTaskInfo t;
    t.strTaskName = name;
    t.lLibId = 1;   // "Watch List", a blacklist
    t.nLibType = FACE_LIB_BLACKLIST;
    t.listChn = std::move(chns);
    t.startTime = 1704067200;
    t.endTime = 2051222400;
    return t;
}

using Change = std::function<void(CAlarmParam&)>;

} // namespace

// Both aliases need registering, so QTest columns can hold them and QFETCH can read them back.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(Change)

class TestSvcPageRights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set before the first init, so every Reset runs with both variables present.
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw);
        qputenv("QUORVEX_DEMO_PASSWORD", kDemoPw);
    }
    void init() { SvcTesting::Reset(); }
    // Ends each test's session before the next Reset. Tests that log out midway have logged in
    // again by their end.
    void cleanup() { svcm()->SessionLogout(); }

    // ---- runtime permissions that follow a row of the user editor -----------------------------
    void derivedPermissionsFollowTheirRow_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("permission");
        QTest::addColumn<Call>("call");
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("granted");
        // One row per permission and user. For example, row "4 map review, super2" expects held
        // true.
        for (const PermissionCall& p : permissionCalls())
            for (const char* user : {"super2", "admin1", "admin2", "operator1", "operator2", "operator3"})
                QTest::addRow("%d %s, %s", p.permission, p.name, user)
                    << QString::fromLatin1(user) << p.permission << p.call << derivedHeld(user).contains(p.permission)
                    << p.granted;
    }
    void derivedPermissionsFollowTheirRow()
    {
        QFETCH(QString, user);
        QFETCH(int, permission);
        QFETCH(Call, call);
        QFETCH(bool, held);
        QFETCH(int, granted);
        QCOMPARE(login(user), 0);
        // The session answers 1 or 0. A row without a call checks only this query.
        QCOMPARE(svcm()->SessionQueryUserPermission(permission), held ? 1 : 0);
        if (call)
            QCOMPARE(call(), held ? granted : 2026);
    }

    // Live View alone grants none of them, on any number of cameras.
    void liveViewAloneGrantsNoPageRight()
    {
        QCOMPARE(login("operator2"), 0);
        QSet<int> held;
        // Probes permissions 0 to 63; operator2 ends up with only permission 0.
        for (int n = 0; n < 64; ++n)
            if (svcm()->SessionQueryUserPermission(n))
                held << n;
        QCOMPARE(held, QSet<int>{0});
    }

    // A granted row brings its followers to an operator, and only them.
    void grantedRowBringsItsFollowers_data()
    {
        QTest::addColumn<int>("row");   // converted code of the row
        QTest::addColumn<QList<int>>("followers");
        QTest::newRow("Group Management") << 41 << QList<int>{9, 10, 11, 12};
        QTest::newRow("Device Configuration") << 46 << QList<int>{16, 17, 18};
        QTest::newRow("Alarm Configuration, cameras") << 2 << QList<int>{21, 23, 24, 25, 26, 27};
        QTest::newRow("Alarm Configuration, devices") << 48 << QList<int>{14, 15};
        QTest::newRow("KT Video Wall") << 7 << QList<int>{8};
        QTest::newRow("Edit E-map") << 3 << QList<int>{4};
    }
    void grantedRowBringsItsFollowers()
    {
        QFETCH(int, row);
        QFETCH(QList<int>, followers);
        // The grant is stored before login, and the held set is then read from the new session.
        QVERIFY(SvcTesting::SetUserPermission(QStringLiteral("operator2"), row, true));
        QCOMPARE(login("operator2"), 0);
        QSet<int> held;
        for (int n = 0; n < 64; ++n)
            if (svcm()->SessionQueryUserPermission(n))
                held << n;
        // For example, KT Video Wall expects {0, 7, 8}: the base permission, the row's code and
        // its one follower.
        QSet<int> expected{0, row};
        for (int f : followers)
            expected << f;
        QCOMPARE(held, expected);
    }

    // ---- cameras of face monitoring tasks -----------------------------------------------------
    // operator1 with Alarm Configuration granted: live right on NVR Main's cameras and the lobby,
    // none on the dual-lens camera 112.
    void faceTaskCamerasNeedLiveRight()
    {
        QVERIFY(SvcTesting::SetUserPermission(QStringLiteral("operator1"), 2, true));
        QCOMPARE(login("operator1"), 0);
        const QString before = taskNames();
        // This baseline must hold before the refused calls, so the unchanged string proves nothing
        // was stored.
        QCOMPARE(before, QStringLiteral("Entrance Watch:102,Visitor Check:110"));

        CFaceTaskInfo mixed = faceTask("Mixed", {103, 112});
        // The task is refused as a whole because 112 is not watched, and lTaskId stays -1.
        QCOMPARE(svcm()->FaceAddTaskInfo(mixed), 2026);
        QCOMPARE(mixed.lTaskId, -1LL);
        CFaceTaskInfo stored;
        QCOMPARE(svcm()->FaceGetTaskInfo(1, stored), 0);
        stored.listChn = {102, 112};
        // Adding 112 to a stored task is refused, and the stored task keeps its cameras.
        QCOMPARE(svcm()->FaceModifyTaskInfo(stored), 2026);
        QCOMPARE(taskNames(), before);

        CFaceTaskInfo own = faceTask("Own", {103});
        QCOMPARE(svcm()->FaceAddTaskInfo(own), 0);
        // After the task on 103 is stored, only 103 counts as monitored for faces.
        QCOMPARE(svcm()->isFaceChnMonitor(103), 1);
        QCOMPARE(svcm()->isFaceChnMonitor(112), 0);
    }

    // A stored task with a camera the user may not watch is neither changed nor deleted by it.
    void storedTaskWithUngrantedCameraStays()
    {
        QCOMPARE(login("admin"), 0);
        CFaceTaskInfo theirs = faceTask("Dual Lens", {112});
        // The add writes the new task id into theirs, which the delete row below uses.
        QCOMPARE(svcm()->FaceAddTaskInfo(theirs), 0);
        QCOMPARE(svcm()->SessionLogout(), 0);

        QVERIFY(SvcTesting::SetUserPermission(QStringLiteral("operator1"), 2, true));
        QCOMPARE(login("operator1"), 0);
        const QString before = taskNames();
        CFaceTaskInfo moved = theirs;
        moved.listChn = {103};
        QCOMPARE(svcm()->FaceModifyTaskInfo(moved), 2026);
        // One default row whose id names the task. The call answers 0 overall while the row itself
        // carries 2026.
        std::list<CBatchTaskResult> rows(1);
        rows.front().id = theirs.lTaskId;
        QCOMPARE(svcm()->FaceDeleteTaskInfoList(rows), 0);
        QCOMPARE(rows.front().result, 2026);
        QCOMPARE(taskNames(), before);
        QVERIFY(before.contains(QStringLiteral("Dual Lens:112")));
    }

    // ---- live recognition events ----------------------------------------------------------------
    void liveEventsOnlyOfWatchedCameras()
    {
        LiveEvents events;
        // The observer joins both live groups. It is detached before the comparison, so a failing
        // QCOMPARE cannot leave it attached.
        svcm()->AttachServiceEvent(&events, EVENT_GROUP_FACE_LIVE);
        svcm()->AttachServiceEvent(&events, EVENT_GROUP_VEHICLE_LIVE);
        QVERIFY(SvcTesting::SetUserPermission(QStringLiteral("operator1"), 2, true));
        QCOMPARE(login("operator1"), 0);
        // 103 is watched by operator1; 112 and the plate reader 174 are not.
        for (CHN_ID chn : {103LL, 112LL}) {
            CFaceSnapLogInfo snap;
            // Each raise helper answers nonzero for both cameras here; only which events reach the
            // observer tells them apart.
            QVERIFY(SvcTesting::RaiseFaceSnapshot(chn, snap) != 0);
            CFaceAlarmLogInfo alarm;
            alarm.channelId = chn;
            QVERIFY(SvcTesting::RaiseFaceAlarm(alarm) != 0);
        }
        CVehicleRecordLogInfo plate;
        plate.channelId = 174;
        plate.plateNumber = "京A12345";
        QVERIFY(SvcTesting::RaiseVehicleRecord(plate) != 0);
        // Both subscriptions answer 0, not the 1 of a taken subscription, because operator1 does
        // not watch 174 or 112.
        QCOMPARE(svcm()->SmartSubscribe(SMART_SUBSCRIBE_VEHICLE, 174, reinterpret_cast<void*>(quintptr(0x5200))), 0);
        QCOMPARE(svcm()->SmartSubscribe(SMART_SUBSCRIBE_FACE, 112, reinterpret_cast<void*>(quintptr(0x5201))), 0);
        const auto got = events.take();
        svcm()->DetachServiceEvent(&events, EVENT_GROUP_FACE_LIVE);
        svcm()->DetachServiceEvent(&events, EVENT_GROUP_VEHICLE_LIVE);
        // Only the two events on 103 arrive, types 83 and 84; nothing arrives from 112 or 174.
        QCOMPARE(got, (QList<QPair<int, long long>>{{83, 103}, {84, 103}}));
    }

    // ---- personal data ------------------------------------------------------------------------
    void personalDataNeedsThePagePermission_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<Call>("call");   // answers the code; 0 only with data read
        QTest::addColumn<int>("expected");
        // Each call answers its code, -1 for a success without data, -2 for a refusal with data.
        const QList<QPair<const char*, Call>> calls{
            {"FaceGetLib",
             [] {
                 std::list<CFaceLibInfo> libs;
                 const int r = svcm()->FaceGetLib(FACE_LIB_BLACKLIST, libs);
                 return answer(r, !libs.empty());
             }},
            {"FaceGetLibInfo",
             [] {
                 CFaceLibInfo lib;
                 const int r = svcm()->FaceGetLibInfo(1, lib);
                 return answer(r, !lib.strLibName.empty());
             }},
            {"FaceQueryLib",
             [] {
                 CFaceMemberQueryCond cond;
                 int total = 0;
                 std::list<CFaceInfo> members;
                 const int r = svcm()->FaceQueryLib(1, cond, total, members);
                 // A nonzero total counts as data even when the member list stays empty.
                 return answer(r, !members.empty() || total != 0);
             }},
            {"FaceGetTaskList",
             [] {
                 std::list<CFaceTaskInfo> tasks;
                 const int r = svcm()->FaceGetTaskList(FACE_LIB_BLACKLIST, tasks);
                 return answer(r, !tasks.empty());
             }},
            {"FaceGetTaskInfo",
             [] {
                 CFaceTaskInfo t;
                 const int r = svcm()->FaceGetTaskInfo(1, t);
                 // Data is present only when the task id 1 was written back into t.
                 return answer(r, t.lTaskId == 1);
             }},
            {"FaceGetAlarmDetial",
             [] {
                 CFaceAlarmLogInfo a;
                 const int r = svcm()->FaceGetAlarmDetial(1, FACE_LIB_BLACKLIST, a);
                 return answer(r, !a.member.strName.empty());
             }},
            {"GetACSPersonlist",
             [] {
                 std::list<CAcsPerson> persons;
                 const int r = svcm()->GetACSPersonlist(persons);
                 return answer(r, !persons.empty());
             }},
            {"ACSPersonCtrl get",
             [] {
                 CAcsPerson p;
                 p.personId = 1;
                 const int r = svcm()->ACSPersonCtrl(ACS_PERSON_GET, p);
                 return answer(r, !p.name.empty());
             }},
            {"GetACSPersonCardList",
             [] {
                 // Probes persons 1 to 10. r keeps the last call's code, and data is true if any
                 // card list was filled.
                 int r = 0;
                 bool data = false;
                 for (long long person = 1; person <= 10; ++person) {
                     std::list<CAcsPersonCard> cards;
                     r = svcm()->GetACSPersonCardList(person, cards);
                     data = data || !cards.empty();
                 }
                 return answer(r, data);
             }},
            {"UserGetElement of another user",
             [] {
                 CUserBean u;
                 const int r = svcm()->UserGetElement(idOf(QStringLiteral("admin1")), u);
                 return answer(r, !u.userName.empty());
             }},
        };
        for (const auto& c : calls) {
            // admin1 expects 0, and every other user expects a refusal that fills nothing. A
            // refusal with data yields -2 and fails the row.
            QTest::addRow("%s, admin1", c.first) << "admin1" << c.second << 0;
            for (const char* user : {"admin2", "operator1", "operator2", "operator3"})
                QTest::addRow("%s, %s", c.first, user) << QString::fromLatin1(user) << c.second << 2026;
        }
    }
    void personalDataNeedsThePagePermission()
    {
        QFETCH(QString, user);
        QFETCH(Call, call);
        QFETCH(int, expected);
        QCOMPARE(login(user), 0);
        QCOMPARE(call(), expected);
    }

    // Without user management a user reads its own record, alone.
    void ownUserRecordStaysReadable_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("listed");
        // admin1 lists all seven users in stored order; the others see only their own record.
        QTest::newRow("admin1") << "admin1"
                                << QStringList{"admin", "super2", "admin1", "admin2", "operator1", "operator2", "operator3"};
        QTest::newRow("admin2") << "admin2" << QStringList{"admin2"};
        QTest::newRow("operator1") << "operator1" << QStringList{"operator1"};
        QTest::newRow("operator3") << "operator3" << QStringList{"operator3"};
    }
    void ownUserRecordStaysReadable()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, listed);
        QCOMPARE(login(user), 0);
        std::list<CUserBean> users;
        QCOMPARE(svcm()->UserQueryElement(users), 0);
        QStringList names;
        for (const CUserBean& u : users)
            names << QString::fromStdString(u.userName);
        QCOMPARE(names, listed);
        CUserBean own;
        QCOMPARE(svcm()->UserGetElement(idOf(user), own), 0);
        QCOMPARE(QString::fromStdString(own.userName), user);
    }

    // ---- alarm section ----------------------------------------------------------------------
    // An operator changes the sound switch only; any other field refuses the whole record.
    void operatorChangesOnlyTheAlarmSound_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("expected");
        const QList<QPair<const char*, Change>> changes{
            {"sound switch", [](CAlarmParam& p) { p.nEnableSound = p.nEnableSound ? 0 : 1; }},
            {"play before", [](CAlarmParam& p) { p.nPlayBeforeSec = 25; }},
            {"sound file", [](CAlarmParam& p) { p.strSoundFile = "/tmp/other.wav"; }},
            {"repeat", [](CAlarmParam& p) { p.nRepeatTimes = 5; }},
            {"reserved bytes", [](CAlarmParam& p) { p.nReserved = 7; }},
            {"sound and mode", [](CAlarmParam& p) { p.nEnableSound = p.nEnableSound ? 0 : 1; p.nSoundMode = 1; }},
        };
        for (const auto& c : changes) {
            // admin1 may change every field. Operators succeed only on the row that flips the
            // sound switch alone, while "sound and mode" still refuses.
            const bool soundOnly = QByteArray(c.first) == "sound switch";
            for (const char* user : {"operator1", "operator2", "admin1"})
                QTest::addRow("%s, %s", c.first, user)
                    << QString::fromLatin1(user) << c.second
                    << (soundOnly || QByteArray(user) == "admin1" ? 0 : 2026);
        }
    }
    void operatorChangesOnlyTheAlarmSound()
    {
        QFETCH(QString, user);
        QFETCH(Change, change);
        QFETCH(int, expected);
        QCOMPARE(login(user), 0);
        CAlarmParam before;
        // Config 200 is read before and after, so a refused set can be shown to leave the stored
        // record equal to before.
        QCOMPARE(svcm()->GetSysConfig(200, &before), 0);
        CAlarmParam wanted = before;
        change(wanted);
        QCOMPARE(svcm()->SetSysConfig(200, &wanted), expected);
        CAlarmParam after;
        QCOMPARE(svcm()->GetSysConfig(200, &after), 0);
        // On success the stored record must equal wanted, and on refusal it must equal before: no
        // field of a refused record is stored.
        QVERIFY(after == (expected == 0 ? wanted : before));
    }

    // A reset by an operator stores nothing once another field left its default.
    void operatorResetOfChangedAlarmSectionRefused()
    {
        QCOMPARE(login("admin1"), 0);
        CAlarmParam changed;
        QCOMPARE(svcm()->GetSysConfig(200, &changed), 0);
        // A non-sound field is changed, so an operator's reset would affect more than the sound
        // switch.
        changed.nPlayAfterSec = 45;
        QCOMPARE(svcm()->SetSysConfig(200, &changed), 0);
        QCOMPARE(svcm()->SessionLogout(), 0);
        QCOMPARE(login("operator2"), 0);
        QCOMPARE(svcm()->ResetSysConfig(200), 2026);
        CAlarmParam after;
        QCOMPARE(svcm()->GetSysConfig(200, &after), 0);
        QVERIFY(after == changed);
        QCOMPARE(svcm()->SessionLogout(), 0);
        QCOMPARE(login("admin1"), 0);
        QCOMPARE(svcm()->ResetSysConfig(200), 0);
        QCOMPARE(svcm()->GetSysConfig(200, &after), 0);
        // The reset restores the value that a default-constructed CAlarmParam holds.
        QCOMPARE(after.nPlayAfterSec, CAlarmParam().nPlayAfterSec);
    }
};

QV_TEST_CLASS(TestSvcPageRights)
#include "tst_svc_page_rights.moc"
