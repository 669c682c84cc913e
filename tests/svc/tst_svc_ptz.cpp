/*
 * Exercises the PTZ side of the service manager singleton: speed, presets, patrol routes, recorded
 * tracks, guard settings, and the channel right and login those calls need. init resets the test
 * site and logs in as admin before every test, and cleanup logs out, so each test starts from the
 * same seeded dome and lobby channels. PtzEvents gathers PTZ-group events as "type:A" strings.
 * where and near read and compare the camera position. route builds a route bean, and routeNames
 * turns a channel's route list into comparable "number[name]" strings.
 */
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_org.h"
#include "svc_testing_video.h"
#include <cmath>
#include <mutex>

namespace {

const char* const kAdminPw = "Adm1n-secret";
// The seeded PTZ dome, with three presets and two routes after every Reset; kLobby starts with no
// routes.
constexpr CHN_ID kDome = 113;
constexpr CHN_ID kLobby = 110;
// Full channel rights mask; rightsAndLogin clears only bit 0x8 from it, so every other right stays
// granted.
constexpr int kAllRights = 0x3FFFF;

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Attaches in the constructor and detaches in the destructor, so an instance local to a test sees
// only events raised while that test runs.
class PtzEvents : public IObserver<CEventBean>
{
public:
    PtzEvents() { svcm()->AttachServiceEvent(this, EVENT_GROUP_PTZ); }
    ~PtzEvents() override { svcm()->DetachServiceEvent(this, EVENT_GROUP_PTZ); }
    // Locked because the service may deliver events on another thread; in these tests A carries
    // the channel, giving strings such as "75:113".
    void Update(CEventBean* e) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        got << QStringLiteral("%1:%2").arg(e->type).arg(e->A);
    }
    // WaitEvents runs first so events already raised are delivered before the snapshot; clearing
    // afterwards means the next take reports only newer events.
    QStringList take()
    {
        SvcTesting::WaitEvents();
        std::lock_guard<std::mutex> lock(mutex);
        QStringList out = got;
        got.clear();
        return out;
    }
    std::mutex mutex;
    QStringList got;
};

struct Pos
{
    double pan = 0, tilt = 0, zoom = 0;
    bool moving = false;
};

Pos where(CHN_ID chn)
{
    Pos p;
    SvcTesting::PtzPosition(chn, p.pan, p.tilt, p.zoom, p.moving);
    return p;
}

// Each axis must match within 0.01, so a pan of 160.004 matches 160 but 160.02 does not.
bool near(const Pos& p, double pan, double tilt, double zoom)
{
    return std::abs(p.pan - pan) < 0.01 && std::abs(p.tilt - tilt) < 0.01 && std::abs(p.zoom - zoom) < 0.01;
}

// Pairs are (preset, dwell), and positions are numbered from 0 in list order: route(5, "Quick",
// {{1, 1}, {3, 1}}) gives position 0 at preset 1 and position 1 at preset 3, each with dwell 1.
CCruiseBean route(int number, const char* name, std::initializer_list<std::pair<int, int>> points)
{
    CCruiseBean r;
    r.number = number;
    r.name = name;
    int pos = 0;
    for (const auto& p : points) {
        CTrackBean t;
        t.position = pos++;
        t.preset = p.first;
        t.dwell = p.second;
        r.points.push_back(t);
    }
    return r;
}

// The result code of PtzGetCruiseList is ignored, so a refused call yields an empty list, which
// rightsAndLogin relies on after logout.
QStringList routeNames(CHN_ID chn)
{
    std::list<CCruiseBean> routes;
    svcm()->PtzGetCruiseList(chn, routes);
    QStringList out;
    for (const CCruiseBean& r : routes)
        out << QStringLiteral("%1[%2]").arg(r.number).arg(QString::fromStdString(r.name));
    return out;
}

} // namespace

class TestSvcPtz : public QObject
{
    Q_OBJECT
private slots:
    // Set before any test runs, so the login in init uses the same password constant.
    void initTestCase() { qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw); }
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPw, 0), 0);
    }
    void cleanup() { svcm()->SessionLogout(); }

    // The dome is seeded with two routes over its three presets and recorded-patrol support.
    void seededDome()
    {
        QCOMPARE(routeNames(kDome), QStringList({"1[Front Round]", "2[Gate and Lobby]"}));
        CCruiseBean r;
        r.number = 2;
        // PtzGetCruise looks the route up by the number set in r and fills in its points.
        QCOMPARE(svcm()->PtzGetCruise(kDome, r), 0);
        QCOMPARE(int(r.points.size()), 2);
        QCOMPARE(r.points.front().preset, 1);
        QCOMPARE(r.points.back().preset, 3);
        CChannelBean c;
        svcm()->GetChnInfo(kDome, c);
        QVERIFY(c.recordedPatrol != 0);
        QCOMPARE(c.ptzSpeed, 5);
        QVERIFY(routeNames(kLobby).isEmpty());
    }

    // Speed is kept and reported by GetChnInfo; out-of-range speeds are refused.
    void speedIsKept()
    {
        QCOMPARE(svcm()->PtzSetSpeed(kDome, 8), 0);
        CChannelBean c;
        svcm()->GetChnInfo(kDome, c);
        QCOMPARE(c.ptzSpeed, 8);
        // The valid speed range lies strictly between 0 and 10; the refused calls leave the stored
        // 8 untouched.
        QCOMPARE(svcm()->PtzSetSpeed(kDome, 0), int(SVC_ERR_RANGE));
        QCOMPARE(svcm()->PtzSetSpeed(kDome, 10), int(SVC_ERR_RANGE));
        svcm()->GetChnInfo(kDome, c);
        QCOMPARE(c.ptzSpeed, 8);
    }

    // A stored preset keeps the camera's position; a known number is replaced; go to moves there.
    void presetsStoreAndRecallPositions()
    {
        QCOMPARE(svcm()->PtzGotoPreset(kDome, 2), 0);
        QVERIFY(near(where(kDome), 160, -35, 2.5));
        // The camera is driven left until its pan drops below 159, so the preset stored next
        // differs from the seeded position of preset 2.
        QCOMPARE(svcm()->PtzSetCommand(kDome, PTZ_CMD_LEFT), 0);
        QTRY_VERIFY(where(kDome).pan < 159);
        QCOMPARE(svcm()->PtzSetCommand(kDome, PTZ_CMD_STOP), 0);
        const Pos stored = where(kDome);
        // Number 2 already exists, so the preset is replaced: the list stays at three entries and
        // its second entry carries the new name.
        QCOMPARE(svcm()->PtzSetPreset(kDome, CResourceBean(2, "Car Park")), 0);
        std::list<CResourceBean> presets;
        svcm()->PtzGetPresetList(kDome, presets);
        QCOMPARE(int(presets.size()), 3);
        QCOMPARE(QString::fromStdString(std::next(presets.begin())->name), QStringLiteral("Car Park"));
        QCOMPARE(svcm()->PtzGotoPreset(kDome, 1), 0);
        QVERIFY(near(where(kDome), 40, -15, 1));
        QCOMPARE(svcm()->PtzGotoPreset(kDome, 2), 0);
        QVERIFY(near(where(kDome), stored.pan, stored.tilt, stored.zoom));

        QCOMPARE(svcm()->PtzDelPreset(kDome, 2), 0);
        QCOMPARE(svcm()->PtzGotoPreset(kDome, 2), int(SVC_ERR_NOT_FOUND));
        QCOMPARE(svcm()->PtzDelPreset(kDome, 2), int(SVC_ERR_NOT_FOUND));
        // Number 256 and an empty name are both refused.
        QCOMPARE(svcm()->PtzSetPreset(kDome, CResourceBean(256, "Far")), int(SVC_ERR_INVALID_PARAM));
        QCOMPARE(svcm()->PtzSetPreset(kDome, CResourceBean(4, "")), int(SVC_ERR_INVALID_PARAM));
    }

    // Add refuses a taken number, modify a missing route (5040); limits of routes.
    void routesAreStored()
    {
        CCruiseBean r = route(3, "Night", {{1, 10}, {3, 20}});
        QCOMPARE(svcm()->PtzAddCruise(kDome, r), 0);
        // A second add with the same number is refused rather than overwriting the route.
        QCOMPARE(svcm()->PtzAddCruise(kDome, r), int(SVC_ERR_NAME_EXISTS));
        CCruiseBean back;
        back.number = 3;
        QCOMPARE(svcm()->PtzGetCruise(kDome, back), 0);
        QCOMPARE(QString::fromStdString(back.name), QStringLiteral("Night"));
        QCOMPARE(back.points.back().dwell, 20);

        CCruiseBean missing = route(9, "Gone", {{1, 10}, {2, 10}});
        // 5040 is the raw code for a route number that does not exist; PtzDelCruise and
        // PtzStartCruise return it too.
        QCOMPARE(svcm()->PtzModifyCruise(kDome, missing), 5040);
        // Modifying with one point fewer shrinks the stored route to a single point.
        r.points.pop_back();
        QCOMPARE(svcm()->PtzModifyCruise(kDome, r), 0);
        QCOMPARE(svcm()->PtzGetCruise(kDome, back), 0);
        QCOMPARE(int(back.points.size()), 1);

        // Route number 16, preset 0 and 33 points are each refused; testingControl stores a route
        // past these limits through StoreRoute instead.
        CCruiseBean bad = route(16, "High", {{1, 10}});
        QCOMPARE(svcm()->PtzAddCruise(kDome, bad), int(SVC_ERR_INVALID_PARAM));
        bad = route(4, "Zero", {{0, 10}});
        QCOMPARE(svcm()->PtzAddCruise(kDome, bad), int(SVC_ERR_INVALID_PARAM));
        bad = route(4, "Long", {});
        for (int i = 0; i < 33; ++i)
            bad.points.push_back(CTrackBean());
        QCOMPARE(svcm()->PtzAddCruise(kDome, bad), int(SVC_ERR_INVALID_PARAM));

        QCOMPARE(svcm()->PtzDelCruise(kDome, 3), 0);
        QCOMPARE(svcm()->PtzDelCruise(kDome, 3), 5040);
        QCOMPARE(routeNames(kDome).size(), 2);
    }

    // A running route moves the camera from preset to preset with each dwell; the patrol
    // state and the camera's own flag report it; 75 and 76 follow start and stop.
    void runningRouteMovesTheCamera()
    {
        PtzEvents events;
        // StoreRoute bypasses PtzAddCruise; a dwell of 1 keeps the cycle from preset 1 to preset 3
        // and back within the timeouts below.
        QVERIFY(SvcTesting::StoreRoute(kDome, route(5, "Quick", {{1, 1}, {3, 1}})));
        QCOMPARE(svcm()->PtzStartCruise(kDome, 5), 0);
        QCOMPARE(events.take(), QStringList({"75:113"}));
        CCruiseStatus st;
        QCOMPARE(svcm()->GetCruiseStatus(kDome, st), 0);
        QCOMPARE(st.running, 1);
        QCOMPARE(st.number, 5);
        CIpcCruiseStatus ipc;
        QCOMPARE(svcm()->PtzGetCruiseStatus(kDome, ipc), 0);
        QCOMPARE(ipc.running, 1);
        // (40, -15, 1) is the seeded position of preset 1 and (280, -20, 4) that of preset 3; the
        // third wait proves the route loops back.
        QTRY_VERIFY_WITH_TIMEOUT(near(where(kDome), 40, -15, 1), 4000);
        QTRY_VERIFY_WITH_TIMEOUT(near(where(kDome), 280, -20, 4), 6000);
        QTRY_VERIFY_WITH_TIMEOUT(near(where(kDome), 40, -15, 1), 6000);

        QCOMPARE(svcm()->PtzStopCruise(kDome, 5), 0);
        QCOMPARE(events.take(), QStringList({"76:113"}));
        // UpdateCruiseStatus reports the same running flag after the stop.
        QCOMPARE(svcm()->UpdateCruiseStatus(kDome, st), 0);
        QCOMPARE(st.running, 0);
        const Pos stopped = where(kDome);
        QVERIFY(!stopped.moving);
        // After 200 ms the position must be unchanged, so stopping halts motion at once rather
        // than finishing the current leg.
        QTest::qWait(200);
        QVERIFY(near(where(kDome), stopped.pan, stopped.tilt, stopped.zoom));
        QCOMPARE(svcm()->PtzStartCruise(kDome, 14), 5040);

        // Deleting the running route stops it first.
        QCOMPARE(svcm()->PtzStartCruise(kDome, 1), 0);
        QCOMPARE(svcm()->PtzDelCruise(kDome, 1), 0);
        QCOMPARE(events.take(), QStringList({"75:113", "76:113"}));
        QCOMPARE(svcm()->GetCruiseStatus(kDome, st), 0);
        QCOMPARE(st.running, 0);
    }

    // A recorded track replays the commands sent between Rec and RecStop.
    void recordedTrackReplays()
    {
        PtzEvents events;
        CTrackCruiseBean track;
        // Before any recording exists, starting a track replay is refused.
        QCOMPARE(svcm()->PtzRecordCruiseTrackStart(kDome, track), int(SVC_ERR_NOT_FOUND));
        QCOMPARE(svcm()->PtzGotoPreset(kDome, 1), 0);
        // Recording starts at preset 1 (pan 40) and counts as busy, so a route cannot start until
        // it ends.
        QCOMPARE(svcm()->PtzRecordCruiseTrackRec(kDome, track), 0);
        CCruiseStatus st;
        QCOMPARE(svcm()->GetCruiseStatus(kDome, st), 0);
        QCOMPARE(st.recording, 1);
        QCOMPARE(svcm()->PtzStartCruise(kDome, 1), int(SVC_ERR_BUSY));
        QCOMPARE(svcm()->PtzSetCommand(kDome, PTZ_CMD_RIGHT), 0);
        QTRY_VERIFY(where(kDome).pan > 46);
        QCOMPARE(svcm()->PtzSetCommand(kDome, PTZ_CMD_STOP), 0);
        // The wait lets the recording capture the stopped time after the move.
        QTest::qWait(300);
        QCOMPARE(svcm()->PtzRecordCruiseTrackRecStop(kDome, track), 0);
        QCOMPARE(events.take(), QStringList({"75:113", "76:113"}));
        const double end = where(kDome).pan;

        QCOMPARE(svcm()->PtzGotoPreset(kDome, 3), 0);
        // Moving to preset 3 first shows that the replay jumps back to pan 40, where recording
        // began, before turning right.
        QCOMPARE(svcm()->PtzRecordCruiseTrackStart(kDome, track), 0);
        QCOMPARE(svcm()->GetCruiseStatus(kDome, st), 0);
        QCOMPARE(st.running, 1);
        // A track replay reports route number 0.
        QCOMPARE(st.number, 0);
        // The replay starts where the recording did and turns right as recorded.
        QVERIFY(std::abs(where(kDome).pan - 40) < 3);
        QTRY_VERIFY(std::abs(where(kDome).pan - end) < 1.5);
        QCOMPARE(svcm()->PtzRecordCruiseTrackStop(kDome, track), 0);
        QCOMPARE(events.take(), QStringList({"75:113", "76:113"}));
        QCOMPARE(svcm()->PtzRecordCruiseTrackDel(kDome, track), 0);
        QCOMPARE(svcm()->PtzRecordCruiseTrackStart(kDome, track), int(SVC_ERR_NOT_FOUND));
    }

    // A recorded track is listed as entry 0 of its camera once recorded, until deleted; the
    // entry of the list read again starts it.
    void recordedPatrolListedOnceRecorded()
    {
        const QStringList routes{"1[Front Round]", "2[Gate and Lobby]"};
        const QStringList withTrack = QStringList{"0[Recorded Patrol]"} + routes;
        SvcTesting::MakePtzCamera(kLobby, true, 5);
        CTrackCruiseBean track;
        track.number = 0;
        track.name = "Recorded Patrol";
        QCOMPARE(routeNames(kDome), routes);
        QCOMPARE(svcm()->PtzRecordCruiseTrackRec(kDome, track), 0);
        QCOMPARE(routeNames(kDome), routes);   // not while it is being recorded
        QCOMPARE(svcm()->PtzSetCommand(kDome, PTZ_CMD_RIGHT), 0);
        QCOMPARE(svcm()->PtzSetCommand(kDome, PTZ_CMD_STOP), 0);
        QCOMPARE(svcm()->PtzRecordCruiseTrackRecStop(kDome, track), 0);
        QCOMPARE(routeNames(kDome), withTrack);
        QVERIFY(routeNames(kLobby).isEmpty());   // another camera holds no track

        std::list<CCruiseBean> listed;
        QCOMPARE(svcm()->PtzGetCruiseList(kDome, listed), 0);
        // The recorded track is listed first, as number 0, ahead of the numbered routes.
        QCOMPARE(listed.front().number, 0);
        QCOMPARE(svcm()->PtzRecordCruiseTrackStart(kDome, track), 0);
        CCruiseStatus st;
        QCOMPARE(svcm()->GetCruiseStatus(kDome, st), 0);
        QCOMPARE(st.running, 1);
        QCOMPARE(st.number, 0);
        QCOMPARE(svcm()->PtzRecordCruiseTrackStop(kDome, track), 0);
        QCOMPARE(routeNames(kDome), withTrack);   // kept after a replay

        QCOMPARE(svcm()->PtzRecordCruiseTrackDel(kDome, track), 0);
        QCOMPARE(routeNames(kDome), routes);
    }

    // Changes need the channel's right 0x8 and a login; reads do not need the right.
    void rightsAndLogin()
    {
        SvcTesting::SetChannelRights(kDome, kAllRights & ~0x8);
        CCruiseBean r = route(6, "X", {{1, 10}});
        CTrackCruiseBean t;
        CWatchBean g;
        g.mode = 0;
        g.number = 1;
        g.idleTime = 30;
        // All twelve calls run, left to right, before the loop checks them, and each must be
        // refused.
        const QList<int> refused = {svcm()->PtzSetSpeed(kDome, 3),        svcm()->PtzGotoPreset(kDome, 1),
                                    svcm()->PtzSetPreset(kDome, CResourceBean(9, "N")), svcm()->PtzDelPreset(kDome, 1),
                                    svcm()->PtzAddCruise(kDome, r),        svcm()->PtzModifyCruise(kDome, r),
                                    svcm()->PtzStartCruise(kDome, 1),      svcm()->PtzStopCruise(kDome, 1),
                                    svcm()->PtzDelCruise(kDome, 1),        svcm()->PtzRecordCruiseTrackRec(kDome, t),
                                    svcm()->PtzRecordCruiseTrackDel(kDome, t), svcm()->PtzSetGuard(kDome, g)};
        for (int code : refused)
            QCOMPARE(code, int(SVC_ERR_NO_PERMISSION));
        // The refused calls left both seeded routes in place, and the reads below still succeed
        // without the right.
        QCOMPARE(routeNames(kDome).size(), 2);
        CCruiseStatus st;
        QCOMPARE(svcm()->GetCruiseStatus(kDome, st), 0);
        QCOMPARE(svcm()->PtzGetGuard(kDome, g), 0);

        // Passing -1 undoes the changed right, so the NOT_LOGGED_IN result that follows comes from
        // the logout alone.
        SvcTesting::SetChannelRights(kDome, -1);
        svcm()->SessionLogout();
        QCOMPARE(svcm()->PtzStartCruise(kDome, 1), int(SVC_ERR_NOT_LOGGED_IN));
        QVERIFY(routeNames(kDome).isEmpty());
    }

    // The guard is stored as given within its limits.
    void guardIsStored()
    {
        CWatchBean g;
        QCOMPARE(svcm()->PtzGetGuard(kDome, g), 0);
        // A fresh site has an idle time of 0.
        QCOMPARE(g.idleTime, 0);
        g.enabled = 1;
        g.mode = 2;
        g.number = 16;
        g.idleTime = 120;
        QCOMPARE(svcm()->PtzSetGuard(kDome, g), 0);
        CWatchBean back;
        QCOMPARE(svcm()->PtzGetGuard(kDome, back), 0);
        QCOMPARE(back.mode, 2);
        QCOMPARE(back.number, 16);
        QCOMPARE(back.idleTime, 120);
        g.mode = 1;
        g.number = 16;
        // Number 16 is accepted with mode 2 but refused with mode 1; a 5-second idle time is
        // refused even with a valid number.
        QCOMPARE(svcm()->PtzSetGuard(kDome, g), int(SVC_ERR_INVALID_PARAM));
        g.number = 2;
        g.idleTime = 5;
        QCOMPARE(svcm()->PtzSetGuard(kDome, g), int(SVC_ERR_INVALID_PARAM));
    }

    // Test control: a PTZ camera of any channel, the recorded patrol listed, routes of any length.
    void testingControl()
    {
        SvcTesting::MakePtzCamera(kLobby, true, 7);
        CChannelBean c;
        svcm()->GetChnInfo(kLobby, c);
        QVERIFY(c.ptzFlag && (c.ability & 0x8) && c.recordedPatrol);
        QCOMPARE(c.ptzSpeed, 7);
        // Lists entry 0 on the dome without any recording being made.
        SvcTesting::SetRecordedPatrolListed(kDome, true);
        QCOMPARE(routeNames(kDome).value(0), QStringLiteral("0[Recorded Patrol]"));
        CCruiseBean big = route(15, "Big", {});
        for (int i = 0; i < 40; ++i)
            big.points.push_back(CTrackBean{i, 5, 0, 1 + i % 3, 0});
        QVERIFY(SvcTesting::StoreRoute(kDome, big));
        CCruiseBean back;
        back.number = 15;
        QCOMPARE(svcm()->PtzGetCruise(kDome, back), 0);
        QCOMPARE(int(back.points.size()), 40);
        int gpu = -1;
        // The handle is never created as a window; the draw setting reads 0 by default and 1 after
        // it is set.
        const N_HWND w = reinterpret_cast<N_HWND>(quintptr(0x7200001));
        QCOMPARE(svcm()->AvGetGpuDraw(w, gpu), 0);
        QCOMPARE(gpu, 0);
        QCOMPARE(svcm()->AvSetGpuDraw(w, 1), 0);
        QCOMPARE(svcm()->AvGetGpuDraw(w, gpu), 0);
        QCOMPARE(gpu, 1);
    }
};

QV_TEST_CLASS(TestSvcPtz)
#include "tst_svc_ptz.moc"
