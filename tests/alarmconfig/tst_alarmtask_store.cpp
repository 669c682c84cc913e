// The service's alarm-to-wall task store: seed, round trip, refusals, rights and events.
#include "qv_test.h"
#include "alarmconfig_testutil.h"
#include "alarmplan_testutil.h"
#include "alarmtask_testutil.h"
#include "svc_testing_alarm.h"
#include "svc_testing_alarm_plan.h"

using namespace alarmtasktest;

namespace {

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Builds a task that is not yet stored (sceneId -1) on `wall` with a single window, so callers
// only vary the name, the wall or that window's area.
CVideoWallScene newTask(const std::string& name, long long wall)
{
    CVideoWallScene t;
    t.sceneId = -1;
    t.wallId = wall;
    t.name = name;
    t.wnds.push_back(wnd(-1, 1, 0, 0, kUnit, kUnit));
    return t;
}

} // namespace

class TestAlarmTaskStore : public QObject
{
    Q_OBJECT
private slots:
    // resetSite restores the seeded site before every slot, so ids such as kEntranceTask and
    // kLobbyTask, and their names, hold in each test no matter what an earlier slot added or
    // deleted.
    void init() { alarmcfgtest::resetSite(); }

    // Checks the seed as listed, with two tasks, Control Room's first and South's last. It also
    // checks the entrance task's split window and that the Entrance Motion plan links that task
    // for 60 seconds.
    void seededTasksAndPlanAction()
    {
        std::list<CVideoWallSceneInfo> tasks;
        QCOMPARE(svcm()->AlarmGetAllTasks(tasks), 0);
        QCOMPARE(int(tasks.size()), 2);
        QCOMPARE(taskName(kEntranceTask), QStringLiteral("Entrance Alarm View"));
        QCOMPARE(tasks.front().wallId, kControlRoom);
        QCOMPARE(tasks.back().wallId, kSouth);
        CVideoWallScene entrance;
        QCOMPARE(svcm()->AlarmGetTask(kEntranceTask, entrance), 0);
        QCOMPARE(int(entrance.wnds.size()), 2);
        QVERIFY(entrance.leds.empty());
        // The split window is the second one. Sub-windows are keyed by index, so at(1) reads the
        // sub-window at index 1, which holds the lobby channel, not the second map entry.
        const CVideoWallSceneWndBean& split = entrance.wnds.back();
        QCOMPARE(split.layout, 3);
        QCOMPARE(int(split.subWnds.size()), 2);
        QCOMPARE(split.subWnds.at(1).channelId, kLobby);
        CAlarmPlanBean plan;
        // planId finds the plan by its name, so the check does not depend on the id the seed gives
        // it.
        QCOMPARE(svcm()->AlarmGetPlan(alarmplantest::planId(QStringLiteral("Entrance Motion")), plan), 0);
        const std::list<CLinkWallBean>& walls = plan.rules.front().wallActions;
        QCOMPARE(int(walls.size()), 1);
        QCOMPARE(walls.front().taskId, kEntranceTask);
        QCOMPARE(walls.front().playSeconds, 60);
        // The other actions of the seeded rule are still there.
        QCOMPARE(int(plan.rules.front().liveActions.size()), 1);
        QCOMPARE(int(plan.rules.front().tvwallActions.size()), 1);
    }

    // A task keeps every window and sub-window field, 64-bit channels included, and never
    // reaches the wall: no window of the wall changes and no wall event is raised.
    void roundTripLeavesTheWallAlone()
    {
        CVideoWallScene before;
        // This snapshot of the wall's live scene is taken before any task write. It is compared at
        // the end to show that task writes leave the wall untouched.
        QCOMPARE(svcm()->VideoWallGetCurScene(kControlRoom, VIDEO_WALL_KT, before), 0);
        // Each EventLog records the event types raised in its group from this point on: one for
        // the plan store and one for the wall.
        EventLog plans(EVENT_GROUP_ALARM_PLAN), walls(EVENT_GROUP_WALL);
        CVideoWallScene t = newTask("Dual Lens", kControlRoom);
        CVideoWallSceneWndBean& w = t.wnds.front();
        w.layout = 3;
        w.patrolId = 7;
        w.name = "left";
        CVideoWallSceneSubWndInfo sub;
        sub.subWndIndex = 2;
        sub.channelId = kDualLensRight;
        sub.stream = 1;
        sub.playState = 2;
        // Sub-windows sit in a map keyed by index, so slot 2 can be filled without slots 0 and 1
        // existing.
        w.subWnds[2] = sub;
        CVideoWallLEDBean led;
        // An LED goes in with the task but does not come back, so the store drops LEDs.
        t.leds.push_back(led);
        QCOMPARE(svcm()->AlarmAddTask(t), 0);
        // AlarmAddTask writes the new id back into t.sceneId, replacing the -1 that newTask set.
        QVERIFY(t.sceneId > kLobbyTask);
        CVideoWallScene back;
        QCOMPARE(svcm()->AlarmGetTask(t.sceneId, back), 0);
        QCOMPARE(back.name, std::string("Dual Lens"));
        QCOMPARE(back.wallId, kControlRoom);
        QVERIFY(back.leds.empty());
        QCOMPARE(int(back.wnds.size()), 1);
        // Whole-window equality covers layout, patrolId, name and the sub-window map in one
        // comparison.
        QVERIFY(back.wnds.front() == w);
        QCOMPARE(back.wnds.front().subWnds.at(2).channelId, kDualLensRight);

        back.name = "Dual Lens 2";
        // A modify may also move the task to another wall.
        back.wallId = kNorth;
        QCOMPARE(svcm()->AlarmModifyTask(back), 0);
        QCOMPARE(taskName(t.sceneId), QStringLiteral("Dual Lens 2"));
        // The add and the modify each raise one plan-group event of type 72, and the wall group
        // stays silent.
        QCOMPARE(plans.types(), (QList<int>{72, 72}));
        QVERIFY(walls.types().isEmpty());
        CVideoWallScene after;
        QCOMPARE(svcm()->VideoWallGetCurScene(kControlRoom, VIDEO_WALL_KT, after), 0);
        QVERIFY(after.wnds == before.wnds);
    }

    // Each row gives the task name, the wall id, the area of the single window, and the code that
    // both add and modify must return.
    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<long long>("wall");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("code");
        const QRect first(QPoint(0, 0), QPoint(kUnit, kUnit));
        // An empty name is refused with 2, while two blanks are accepted with 0, so the store
        // rejects only a truly empty name.
        QTest::newRow("empty name") << QString() << kSouth << first << 2;
        QTest::newRow("name of blanks") << QStringLiteral("  ") << kSouth << first << 0;
        // 99 is not a seeded wall. Unknown ids answer 8 here, as they do for reads and deletes
        // below.
        QTest::newRow("unknown wall") << QStringLiteral("x") << 99LL << first << 8;
        // South is three screens across and one down.
        QTest::newRow("beyond the right") << QStringLiteral("x") << kSouth << QRect(QPoint(kUnit, 0), QPoint(4 * kUnit, kUnit)) << 2;
        // South is one screen tall, so a bottom at 2 * kUnit runs past it.
        QTest::newRow("below") << QStringLiteral("x") << kSouth << QRect(QPoint(0, 0), QPoint(kUnit, 2 * kUnit)) << 2;
        QTest::newRow("negative") << QStringLiteral("x") << kSouth << QRect(QPoint(-1, 0), QPoint(kUnit, kUnit)) << 2;
        // An area that reaches exactly the wall's right and bottom edges is accepted.
        QTest::newRow("whole wall") << QStringLiteral("x") << kSouth << QRect(QPoint(0, 0), QPoint(3 * kUnit, kUnit)) << 0;
    }
    // The same input goes to both add and modify, and the modify targets the seeded lobby task.
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(long long, wall);
        QFETCH(QRect, area);
        QFETCH(int, code);
        EventLog plans(EVENT_GROUP_ALARM_PLAN);
        CVideoWallScene t = newTask(name.toStdString(), wall);
        t.wnds.front().area = area;
        QCOMPARE(svcm()->AlarmAddTask(t), code);
        CVideoWallScene m = newTask(name.toStdString(), wall);
        m.sceneId = kLobbyTask;
        m.wnds.front().area = area;
        QCOMPARE(svcm()->AlarmModifyTask(m), code);
        // An accepted row raises one event per write, two in all; a refused row raises none.
        QCOMPARE(plans.types().size(), code == 0 ? 2 : 0);
        // A refused modify must leave the lobby task's stored name as seeded.
        if (code != 0)
            QCOMPARE(taskName(kLobbyTask), QStringLiteral("Lobby Alarm View"));
    }

    void writesNeedBothRights_data()
    {
        QTest::addColumn<int>("permission");
        // Each row removes one right from admin. Writes need both rights, so losing either one
        // alone must make the add, the modify and the delete all answer 2026.
        QTest::newRow("alarm configuration") << 2;
        QTest::newRow("video wall") << 7;
    }
    void writesNeedBothRights()
    {
        QFETCH(int, permission);
        QVERIFY(SvcTesting::SetUserPermission(QStringLiteral("admin"), permission, false));
        CVideoWallScene t = newTask("x", kSouth);
        QCOMPARE(svcm()->AlarmAddTask(t), 2026);
        t.sceneId = kLobbyTask;
        QCOMPARE(svcm()->AlarmModifyTask(t), 2026);
        // AlarmDelTask takes rows of id and result. The result field is overwritten per row, as
        // deleteAnswersPerRow shows.
        std::list<CBatchTaskResult> rows{CBatchTaskResult(kLobbyTask, 0)};
        QCOMPARE(svcm()->AlarmDelTask(rows), 2026);
        // Reading stays open.
        CVideoWallScene read;
        // Reads need neither right.
        QCOMPARE(svcm()->AlarmGetTask(kLobbyTask, read), 0);
        QCOMPARE(taskName(kLobbyTask), QStringLiteral("Lobby Alarm View"));
    }

    void deleteAnswersPerRow()
    {
        EventLog plans(EVENT_GROUP_ALARM_PLAN);
        // FailTaskRows makes the store answer 14 for the entrance task's row only, to show that
        // one failed row does not stop the others.
        SvcTesting::FailTaskRows({kEntranceTask}, 14);
        std::list<CBatchTaskResult> rows{CBatchTaskResult(kEntranceTask, 0), CBatchTaskResult(kLobbyTask, 0),
                                         CBatchTaskResult(42, 0)};
        // The call as a whole returns 0 even with failed rows. Each outcome goes into its row's
        // result: 14 for the forced failure, 0 for the lobby task and 8 for the unknown id 42.
        QCOMPARE(svcm()->AlarmDelTask(rows), 0);
        QCOMPARE(rows.front().result, 14);
        QCOMPARE(std::next(rows.begin())->result, 0);
        QCOMPARE(rows.back().result, 8);
        QCOMPARE(taskId(QStringLiteral("Lobby Alarm View")), -1LL);
        QCOMPARE(taskId(QStringLiteral("Entrance Alarm View")), kEntranceTask);
        // Only the one real deletion raises an event.
        QCOMPARE(plans.types(), QList<int>{72});
        CVideoWallScene gone;
        // The deleted task now reads back with 8, the code for an unknown id.
        QCOMPARE(svcm()->AlarmGetTask(kLobbyTask, gone), 8);
    }
};

QV_TEST_CLASS(TestAlarmTaskStore)
#include "tst_alarmtask_store.moc"
