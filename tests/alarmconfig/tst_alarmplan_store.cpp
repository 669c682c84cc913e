// Alarm plans and time templates of the service: round trips, refusals, batch results, events,
// sub-type switches and the sound texts of alarms of a plan's sources.
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_alarm.h"
#include "svc_testing_alarm_plan.h"
#include <QMutex>

namespace {

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Records each event's type and, for type 43, the strings of its payload. texts gets one entry per
// event, empty for other types, so it stays aligned with types by index.
class PlanEvents : public IObserver<CEventBean>
{
public:
    void Update(CEventBean* e) override
    {
        // taken() locks the same mutex, so reading the lists and recording an event never
        // interleave.
        QMutexLocker lock(&mutex);
        types.append(e->type);
        texts.append(QStringList());
        if (e->type == 43 && e->B)
            for (const std::string& t : *reinterpret_cast<const std::list<std::string>*>(e->B))
                texts.last() << QString::fromStdString(t);
    }
    QList<int> taken()
    {
        // Waits for events that are still being delivered before reading. It returns all types
        // recorded so far, because nothing is ever cleared.
        SvcTesting::WaitEvents();
        QMutexLocker lock(&mutex);
        return types;
    }
    QMutex mutex;
    QList<int> types;
    QList<QStringList> texts;
};

long long planId(const QString& name)
{
    std::list<CAlarmPlanInfo> plans;
    svcm()->AlarmGetAllPlans(plans);
    for (const CAlarmPlanInfo& p : plans)
        if (QString::fromStdString(p.name) == name)
            return p.planId;
    return -1;
}

CAlarmPlanBean newPlan(const std::string& name, long long tmpl)
{
    CAlarmPlanBean p;
    p.name = name;
    p.templateId = tmpl;
    p.enabled = 1;
    p.soundEnabled = 1;
    p.soundText = "${2} at ${3}";
    CAlarmLinkRule r;
    r.src = CAlarmSrcBean{505, 0, 113};
    p.rules.push_back(r);
    return p;
}

} // namespace

class TestAlarmPlanStore : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Each test starts from a freshly reset service, logged in as admin so that writes are
        // allowed.
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }

    void seededPlansAndTemplates()
    {
        std::list<CPlanTemplateInfo> templates;
        QCOMPARE(svcm()->TemplateGetAll(templates), 0);
        QStringList names;
        for (const CPlanTemplateInfo& t : templates)
            names << QString::number(t.templateId) + QLatin1Char(' ') + QString::fromStdString(t.name);
        // Template 4 has an empty name but still carries a description.
        QCOMPARE(names, (QStringList{"1 All Day", "2 Work Day", "3 Night Shift", "4 "}));
        QVERIFY(!templates.back().description.empty());

        CAlarmPlanBean entrance;
        QCOMPARE(svcm()->AlarmGetPlan(planId("Entrance Motion"), entrance), 0);
        QCOMPARE(entrance.templateId, 2LL);
        QCOMPARE(entrance.soundText, std::string("Alarm at ${3} on ${1}"));
        QCOMPARE(int(entrance.rules.size()), 2);
        const CAlarmLinkRule& lobby = entrance.rules.front();
        QVERIFY(lobby.src == (CAlarmSrcBean{501, 0, 110}));
        QCOMPARE(int(lobby.liveActions.size()), 1);
        QCOMPARE(int(lobby.presetActions.size()), 1);
        QCOMPARE(int(lobby.tvwallActions.size()), 1);
        QCOMPARE(lobby.texts, std::list<std::string>{"carried text"});
        // The second seeded rule's only action is a switch action.
        QVERIFY(entrance.rules.back().src == (CAlarmSrcBean{19, 0, 101}));
        QCOMPARE(int(entrance.rules.back().switchActions.size()), 1);

        CAlarmPlanBean doors;
        QCOMPARE(svcm()->AlarmGetPlan(planId("Night Doors"), doors), 0);
        QCOMPARE(doors.enabled, 0);
        QCOMPARE(doors.templateId, 3LL);
        QCOMPARE(doors.rules.front().src.alarmType, 801);
        // The door plan's source carries a sub-type, which the alarm test later matches.
        QCOMPARE(doors.rules.front().src.subType, 100401);
    }

    // Every field of every record comes back as sent, the library's own values too.
    void roundTripKeepsEveryField()
    {
        CAlarmPlanBean p = newPlan("Round Trip", 1);
        // The remarks hold non-ASCII UTF-8 bytes, to check they come back byte for byte.
        p.remarks = "r\xC3\xA9marks";
        CAlarmLinkRule& r = p.rules.front();
        CLinkLiveBean l;
        // An id above 32 bits checks that the full 64-bit value is kept.
        l.actionId = 7000000001LL;
        l.ownerId = 5;
        l.targetDevice = 6;
        l.actionType = 3;
        l.linkChannel = (5LL << 32) | 113;
        l.playSeconds = 60;
        l.text = "live";
        r.liveActions.push_back(l);
        CLinkPresetBean pr;
        pr.linkChannel = 113;
        pr.presetNo = 4;
        pr.text1 = "a";
        pr.text2 = "b";
        r.presetActions.push_back(pr);
        CLinkSwitchBean sw;
        sw.linkChannel = 9000000000LL;
        sw.value = 3;
        r.switchActions.push_back(sw);
        CLinkKTTvwallBean kt;
        kt.value1 = 1LL << 40;
        kt.value2 = -2;
        kt.value3 = 9;
        r.ktTvwallActions.push_back(kt);
        r.storeActions.push_back(CLinkStoreBean());
        // The wall action's task id is also above 32 bits.
        r.wallActions.push_back(CLinkWallBean{8000000000LL, 15});
        r.texts = {"x", "y"};
        QCOMPARE(svcm()->AlarmAddPlan(p), 0);
        // AlarmAddPlan writes the new plan and rule ids back into p.
        QVERIFY(p.planId > 0);
        QVERIFY(p.rules.front().ruleId > 0);

        CAlarmPlanBean back;
        QCOMPARE(svcm()->AlarmGetPlan(p.planId, back), 0);
        QCOMPARE(back.remarks, p.remarks);
        QCOMPARE(back.soundText, p.soundText);
        const CAlarmLinkRule& b = back.rules.front();
        QCOMPARE(b.ruleId, p.rules.front().ruleId);
        QCOMPARE(b.liveActions.front().actionId, 7000000001LL);
        QCOMPARE(b.liveActions.front().ownerId, 5LL);
        QCOMPARE(b.liveActions.front().targetDevice, 6LL);
        QCOMPARE(b.liveActions.front().actionType, 3);
        QCOMPARE(b.liveActions.front().linkChannel, (5LL << 32) | 113);
        QCOMPARE(b.liveActions.front().text, std::string("live"));
        QCOMPARE(b.presetActions.front().presetNo, 4);
        QCOMPARE(b.presetActions.front().text2, std::string("b"));
        QCOMPARE(b.switchActions.front().linkChannel, 9000000000LL);
        QCOMPARE(b.switchActions.front().value, 3);
        QCOMPARE(b.ktTvwallActions.front().value1, 1LL << 40);
        QCOMPARE(b.ktTvwallActions.front().value2, -2LL);
        QCOMPARE(b.ktTvwallActions.front().value3, 9);
        QCOMPARE(int(b.storeActions.size()), 1);
        // A store action sent with its initial values comes back with action id -1.
        QCOMPARE(b.storeActions.front().actionId, -1LL);
        QCOMPARE(b.wallActions.front().taskId, 8000000000LL);
        QCOMPARE(b.wallActions.front().playSeconds, 15);
        QCOMPARE(b.texts, (std::list<std::string>{"x", "y"}));

        // Modify keeps the rule's id and replaces the rest.
        back.name = "Round Trip 2";
        back.rules.front().texts.clear();
        // The cleared texts must stay cleared, while the rule keeps the id it was stored with.
        QCOMPARE(svcm()->AlarmModifyPlan(back.planId, back), 0);
        CAlarmPlanBean again;
        QCOMPARE(svcm()->AlarmGetPlan(p.planId, again), 0);
        QCOMPARE(again.name, std::string("Round Trip 2"));
        QCOMPARE(again.rules.front().ruleId, b.ruleId);
        QVERIFY(again.rules.front().texts.empty());
    }

    // Both add and modify must return the same code for each bad name or template.
    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<long long>("tmpl");
        QTest::addColumn<int>("code");
        QTest::newRow("empty name") << QString() << 1LL << 2;
        QTest::newRow("taken name") << QStringLiteral("Night Doors") << 1LL << 7;
        QTest::newRow("unknown template") << QStringLiteral("Fresh") << 99LL << 8;
        QTest::newRow("no template") << QStringLiteral("Fresh") << -1LL << 8;
    }
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(long long, tmpl);
        QFETCH(int, code);
        CAlarmPlanBean p = newPlan(name.toStdString(), tmpl);
        QCOMPARE(svcm()->AlarmAddPlan(p), code);
        // A refused add leaves the plan id at -1.
        QCOMPARE(p.planId, -1LL);
        CAlarmPlanBean m = newPlan(name.toStdString(), tmpl);
        QCOMPARE(svcm()->AlarmModifyPlan(planId("Entrance Motion"), m), code);
        std::list<CAlarmPlanInfo> plans;
        svcm()->AlarmGetAllPlans(plans);
        // The two seeded plans are still the only ones stored.
        QCOMPARE(int(plans.size()), 2);
    }

    void nameCheck()
    {
        CAlarmPlanInfo info;
        info.name = "Night Doors";
        // Another plan already uses this name, so the check returns 7.
        QCOMPARE(svcm()->CheckAlarmNameExit(info), 7);
        info.planId = planId("Night Doors");
        QCOMPARE(svcm()->CheckAlarmNameExit(info), 0);   // its own name
        info.name = "Something Else";
        QCOMPARE(svcm()->CheckAlarmNameExit(info), 0);
    }

    void writesNeedPermission()
    {
        // Once admin loses permission 2, every write returns 2026 while reads still return 0.
        QVERIFY(SvcTesting::SetUserPermission(QStringLiteral("admin"), 2, false));
        CAlarmPlanBean p = newPlan("No Right", 1);
        QCOMPARE(svcm()->AlarmAddPlan(p), 2026);
        std::list<CBatchTaskResult> rows{CBatchTaskResult(planId("Night Doors"), 0)};
        QCOMPARE(svcm()->AlarmEnablePlan(1, rows), 2026);
        QCOMPARE(svcm()->AlarmDelPlan(rows), 2026);
        CAlarmPlanBean doors;
        QCOMPARE(svcm()->AlarmGetPlan(planId("Night Doors"), doors), 0);
        QCOMPARE(svcm()->AlarmModifyPlan(doors.planId, doors), 2026);
    }

    // 70 after add and delete, 71 after modify and enable, each once and after the store.
    void eventsAndBatchRows()
    {
        PlanEvents events;
        svcm()->AttachServiceEvent(&events, EVENT_GROUP_ALARM_PLAN);
        CAlarmPlanBean p = newPlan("Evented", 1);
        QCOMPARE(svcm()->AlarmAddPlan(p), 0);
        // The add produces a single 70 event.
        QCOMPARE(events.taken(), QList<int>{70});
        QCOMPARE(svcm()->AlarmModifyPlan(p.planId, p), 0);
        const long long doors = planId("Night Doors");
        // The door plan's rows are set to fail with code 3.
        SvcTesting::FailPlanRows({doors}, 3);
        std::list<CBatchTaskResult> rows{CBatchTaskResult(p.planId, 0), CBatchTaskResult(doors, 0),
                                         CBatchTaskResult(424242, 0)};
        QCOMPARE(svcm()->AlarmEnablePlan(0, rows), 0);
        QList<int> results;
        for (const CBatchTaskResult& r : rows)
            results << r.result;
        // Each row's result is written back into rows: 0 for the new plan, 3 for the failing one
        // and 8 for the unknown id, while the call itself returns 0.
        QCOMPARE(results, (QList<int>{0, 3, 8}));
        QCOMPARE(svcm()->AlarmDelPlan(rows), 0);
        // The list is cumulative: 70 for the add, 71 for the modify, one 71 for the whole enable
        // batch and one 70 for the delete.
        QCOMPARE(events.taken(), (QList<int>{70, 71, 71, 70}));
        svcm()->DetachServiceEvent(&events, EVENT_GROUP_ALARM_PLAN);
        QCOMPARE(planId("Evented"), -1LL);
        // Night Doors, whose rows were set to fail, is still stored after the delete.
        QVERIFY(planId("Night Doors") > 0);
    }

    void subTypeSwitches()
    {
        auto group = [](int g) {
            std::list<long long> codes;
            svcm()->GetAlarmType(static_cast<tagAlarmGroupType>(g), codes);
            return QList<long long>(codes.begin(), codes.end());
        };
        // Each switched-on sub-type is appended at the end of its group's list.
        QCOMPARE(svcm()->CheckAlarmSubType(100500), 0);
        QCOMPARE(svcm()->CheckAlarmSubType(100200), 0);
        QCOMPARE(svcm()->CheckAlarmSubType(100101), 0);   // already on: not repeated
        QCOMPARE(group(5006), (QList<long long>{100401, 100402, 100403, 100500}));
        QCOMPARE(group(5005), (QList<long long>{100101, 100102, 100103, 100200}));
        QCOMPARE(svcm()->RemoveAlarmSubType(100402), 0);
        QCOMPARE(group(5006), (QList<long long>{100401, 100403, 100500}));
    }

    void templatesFromMemory()
    {
        CPlanTemplateInfo t;
        QCOMPARE(svcm()->TempGetInfo(3, t), 0);
        QCOMPARE(t.name, std::string("Night Shift"));
        QVERIFY(SvcTesting::DeleteTemplate(3));
        // After the delete, the lookup returns 8, the same code an unknown template gets when a
        // plan is added.
        QCOMPARE(svcm()->TempGetInfo(3, t), 8);
        // A plan of a deleted template can no longer be stored as it is.
        CAlarmPlanBean doors;
        QCOMPARE(svcm()->AlarmGetPlan(planId("Night Doors"), doors), 0);
        QCOMPARE(svcm()->AlarmModifyPlan(doors.planId, doors), 8);
    }

    // Alarms of a source of an enabled plan with sound on carry the plan's text.
    void alarmCarriesPlanText()
    {
        PlanEvents events;
        svcm()->AttachServiceEvent(&events, EVENT_GROUP_MAIN_ALARM);
        CAlarmBean motion;
        // This alarm matches the first rule of the seeded Entrance Motion plan, which is enabled
        // and has sound on.
        motion.alarmType = 501;
        motion.sourceId = 110;
        SvcTesting::RaiseAlarm(motion, {});
        CAlarmBean door;            // its plan is switched off
        door.alarmType = 801;
        door.subType = 100401;
        door.sourceId = ((0x40000000LL + 1) << 32) | 141;
        SvcTesting::RaiseAlarm(door, {});
        CAlarmBean other;           // no plan
        other.alarmType = 503;
        other.sourceId = 110;
        SvcTesting::RaiseAlarm(other, {});
        events.taken();
        // Only the motion alarm produces an event. The door alarm and the alarm with no plan
        // produce none.
        QCOMPARE(events.types, QList<int>{43});
        // The plan's sound text is passed along with its placeholders left as they are.
        QCOMPARE(events.texts.first(), QStringList{"Alarm at ${3} on ${1}"});

        std::list<CBatchTaskResult> rows{CBatchTaskResult(planId("Entrance Motion"), 0)};
        // Enable code 0 switches the plan off. A text given with the alarm itself is then what the
        // event carries.
        QCOMPARE(svcm()->AlarmEnablePlan(0, rows), 0);
        SvcTesting::RaiseAlarm(motion, {"given"});
        events.taken();
        QCOMPARE(events.texts.last(), QStringList{"given"});
        svcm()->DetachServiceEvent(&events, EVENT_GROUP_MAIN_ALARM);
    }
};

QV_TEST_CLASS(TestAlarmPlanStore)
#include "tst_alarmplan_store.moc"
