/*
 * Tests the service's views and patrol sequences through CServiceManager. It covers per-row
 * results of batch deletes and enables, field limits on patrol records, rights checks for a lower
 * account, journal text, and seeded device codes. Events attaches to one event group for its
 * lifetime and collects event types. Each test calls take after an operation to see which events
 * that operation raised. init resets the service and logs in as admin with the password placed in
 * the environment by initTestCase, so initTestCase must run first.
 */
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include <functional>
#include <mutex>

namespace {

const char* const kAdminPw = "Adm1n-views";
const char* const kDemoPw = "Dem0-views";

CServiceManager* svcm() { return CServiceManager::GetInstance(); }

// Registers itself in the constructor and unregisters in the destructor, so each instance sees
// only events raised while it lives. Update and take share types under mutex.
class Events : public IObserver<CEventBean>
{
public:
    explicit Events(tagEventGroup g) : group(g) { svcm()->AttachServiceEvent(this, group); }
    ~Events() override { svcm()->DetachServiceEvent(this, group); }
    void Update(CEventBean* e) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        types.append(e->type);
    }
    QList<int> take()
    {
        // Waits for pending deliveries first, so events of the operation just made are included
        // before the list is copied and cleared.
        SvcTesting::WaitEvents();
        std::lock_guard<std::mutex> lock(mutex);
        QList<int> t = types;
        types.clear();
        return t;
    }
    tagEventGroup group;
    std::mutex mutex;
    QList<int> types;
};

// The result of each row, in list order.
QList<int> results(const std::list<CBatchTaskResult>& rows)
{
    QList<int> out;
    for (const CBatchTaskResult& r : rows)
        out << r.result;
    return out;
}

// A valid two-entry patrol with a 30 s interval. Entry a keeps its default preset, which the
// journal shows as 0. Entry b uses stream 255 and preset 3.
CPatrolBean patrol(const std::string& name)
{
    CPatrolBean p;
    p.name = name;
    p.interval = 30;
    CPatrolRes a;
    a.channelId = 110;
    a.stream = 1;
    CPatrolRes b;
    b.channelId = 113;
    b.stream = 255;
    b.preset = 3;
    p.resList = {a, b};
    return p;
}

} // namespace

// Lets CPatrolBean travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(CPatrolBean)

// Deleting views and storing, deleting and enabling sequence resources in the service.
class TestSvcViews : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Must be set before the first login, because init and changesNeedRights log in with these
        // values.
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw);
        qputenv("QUORVEX_DEMO_PASSWORD", kDemoPw);
    }
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPw, 0), 0);
    }
    void cleanup() { svcm()->SessionLogout(); }

    void deleteViewsPerRow()
    {
        Events views(EVENT_GROUP_VIEW);
        // One result per row, in row order. Id 6 is deleted (0). Id 2 gets 4 and stays readable.
        // Ids 999 and -2 get 8, the same code ViewGetElement gives for the deleted 6.
        std::list<CBatchTaskResult> rows{{6, 0}, {2, 0}, {999, 0}, {-2, 0}};
        QCOMPARE(svcm()->ViewDelElements(rows), 0);
        QCOMPARE(results(rows), (QList<int>{0, 4, 8, 8}));
        // The whole batch raises one event, not one per row.
        QCOMPARE(views.take(), QList<int>{59});
        CViewBean v;
        QCOMPARE(svcm()->ViewGetElement(6, v), 8);
        QCOMPARE(svcm()->ViewGetElement(2, v), 0);
        // Nothing deleted: no event.
        std::list<CBatchTaskResult> none{{6, 0}};
        QCOMPARE(svcm()->ViewDelElements(none), 0);
        QCOMPARE(results(none), QList<int>{8});
        QCOMPARE(views.take(), QList<int>{});
    }

    void namesRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        // Names with non-ASCII text, quote and comment characters, and %-placeholders must all be
        // stored and read back unchanged, both as view names and remarks and as patrol names.
        QTest::newRow("chinese") << QStringLiteral("大厅 一楼");
        QTest::newRow("quote") << QStringLiteral("'); DROP TABLE views;--");
        QTest::newRow("percent") << QStringLiteral("%1 %2");
    }
    void namesRoundTrip()
    {
        QFETCH(QString, name);
        CViewBean v;
        v.name = name.toStdString();
        v.remark = name.toStdString();
        v.panes[0].channelId = 110;
        QCOMPARE(svcm()->ViewAddElement(v), 0);
        CViewBean back;
        QCOMPARE(svcm()->ViewGetElement(v.id, back), 0);
        QCOMPARE(QString::fromStdString(back.name), name);
        QCOMPARE(QString::fromStdString(back.remark), name);
        CPatrolBean p = patrol(name.toStdString());
        QCOMPARE(svcm()->PatrolAddElement(p), 0);
        CPatrolBean pback;
        QCOMPARE(svcm()->PatrolGetElement(p.id, pback), 0);
        QCOMPARE(QString::fromStdString(pback.name), name);
        std::list<CViewBean> all;
        QCOMPARE(svcm()->ViewQueryElement(all, 1), 0);
        // The service starts from Reset in init, so the count here reflects the seeded views plus
        // the one added.
        QCOMPARE(int(all.size()), 9);
    }

    void patrolRecordChecks_data()
    {
        QTest::addColumn<CPatrolBean>("record");
        QTest::addColumn<int>("result");
        // Each row starts from patrol("Round") and applies one change. The rows mark the accepted
        // limits: names of 1–64 characters, intervals of 5–300, and 1–256 entries. They also
        // reject an unknown channel, an alarm input channel and stream 3. Every rejection returns
        // 2.
        auto row = [](const char* tag, std::function<void(CPatrolBean&)> change, int result) {
            CPatrolBean p = patrol("Round");
            change(p);
            QTest::newRow(tag) << p << result;
        };
        row("valid", [](CPatrolBean&) {}, 0);
        row("64 characters", [](CPatrolBean& p) { p.name = std::string(64, 'x'); }, 0);
        row("empty name", [](CPatrolBean& p) { p.name.clear(); }, 2);
        row("65 characters", [](CPatrolBean& p) { p.name = std::string(65, 'x'); }, 2);
        row("interval 4", [](CPatrolBean& p) { p.interval = 4; }, 2);
        row("interval 5", [](CPatrolBean& p) { p.interval = 5; }, 0);
        row("interval 300", [](CPatrolBean& p) { p.interval = 300; }, 0);
        row("interval 301", [](CPatrolBean& p) { p.interval = 301; }, 2);
        row("no entry", [](CPatrolBean& p) { p.resList.clear(); }, 2);
        row("256 entries", [](CPatrolBean& p) { const CPatrolRes first = p.resList.front(); p.resList.resize(256, first); }, 0);
        row("257 entries", [](CPatrolBean& p) { const CPatrolRes first = p.resList.front(); p.resList.resize(257, first); }, 2);
        row("unknown channel", [](CPatrolBean& p) { p.resList[1].channelId = 987654; }, 2);
        row("alarm channel", [](CPatrolBean& p) {
            p.resList[1].channelId = ((0x40000000LL + 2) << 32) | 101;   // NVR Alarm In 1
        }, 2);
        row("stream 3", [](CPatrolBean& p) { p.resList[0].stream = 3; }, 2);
        row("stream 2", [](CPatrolBean& p) { p.resList[0].stream = 2; }, 0);
    }
    void patrolRecordChecks()
    {
        QFETCH(CPatrolBean, record);
        QFETCH(int, result);
        Events patrols(EVENT_GROUP_PATROL);
        // A copy, because PatrolAddElement writes the new id into its argument.
        CPatrolBean add = record;
        QCOMPARE(svcm()->PatrolAddElement(add), result);
        QCOMPARE(patrols.take(), result == 0 ? QList<int>{60} : QList<int>{});
        if (result == 0) {
            // New ids come after 1 to 3, which the other tests find already present.
            QVERIFY(add.id > 3);
            CPatrolBean back;
            QCOMPARE(svcm()->PatrolGetElement(add.id, back), 0);
            QCOMPARE(back.resList.size(), record.resList.size());
            QCOMPARE(back.interval, record.interval);
        }
        // The same checks when a record is modified.
        CPatrolBean modify = record;
        modify.id = 1;
        // The same record under the existing id 1 must pass or fail the same way. An event is
        // raised only on success.
        QCOMPARE(svcm()->PatrolModifyElement(modify), result);
        QCOMPARE(patrols.take(), result == 0 ? QList<int>{60} : QList<int>{});
    }

    void patrolChangesPerRow()
    {
        Events patrols(EVENT_GROUP_PATROL);
        CPatrolBean p = patrol("Night");
        p.id = 99;
        QCOMPARE(svcm()->PatrolModifyElement(p), 8);
        p.id = 2;
        // Cleared first so that the last journal entry belongs to this modify.
        SvcTesting::ClearJournal();
        QCOMPARE(svcm()->PatrolModifyElement(p), 0);
        // Entries are logged as (channel stream preset).
        QCOMPARE(SvcTesting::Journal().last().args, QStringLiteral("{id 2, enabled 1, interval 30, name Night, entries (110 1 0) (113 255 3)}"));
        CPatrolBean back;
        QCOMPARE(svcm()->PatrolGetElement(2, back), 0);
        QCOMPARE(back.name, std::string("Night"));
        QCOMPARE(back.resList.at(1).preset, 3);
        QCOMPARE(patrols.take(), QList<int>{60});

        std::list<CBatchTaskResult> enable{{3, 0}, {77, 0}};
        // Enabling 3 succeeds and the unknown 77 gets 8. Each enable call that changes something
        // raises one event, so the two calls give two events.
        QCOMPARE(svcm()->PatrolEnable(1, enable), 0);
        QCOMPARE(results(enable), (QList<int>{0, 8}));
        QCOMPARE(svcm()->PatrolGetElement(3, back), 0);
        QCOMPARE(back.enabled, 1);
        std::list<CBatchTaskResult> disable{{1, 0}, {3, 0}};
        QCOMPARE(svcm()->PatrolEnable(0, disable), 0);
        QCOMPARE(svcm()->PatrolGetElement(1, back), 0);
        QCOMPARE(back.enabled, 0);
        QCOMPARE(patrols.take(), (QList<int>{60, 60}));

        std::list<CBatchTaskResult> del{{1, 0}, {77, 0}};
        QCOMPARE(svcm()->PatrolDelElements(del), 0);
        QCOMPARE(results(del), (QList<int>{0, 8}));
        QCOMPARE(svcm()->PatrolGetElement(1, back), 8);
        QCOMPARE(patrols.take(), QList<int>{60});
    }

    void changesNeedRights_data()
    {
        QTest::addColumn<QString>("op");
        QTest::newRow("view add") << "ViewAddElement";
        QTest::newRow("view modify") << "ViewModifyElement";
        QTest::newRow("view delete") << "ViewDelElements";
        QTest::newRow("patrol add") << "PatrolAddElement";
        QTest::newRow("patrol modify") << "PatrolModifyElement";
        QTest::newRow("patrol delete") << "PatrolDelElements";
        QTest::newRow("patrol enable") << "PatrolEnable";
    }
    void changesNeedRights()
    {
        QFETCH(QString, op);
        CViewBean v;
        // Read as admin first, so the modify below sends a complete existing record.
        QCOMPARE(svcm()->ViewGetElement(6, v), 0);
        svcm()->SessionLogout();
        QCOMPARE(svcm()->SessionLogin("operator3", kDemoPw, 0), 0);
        Events views(EVENT_GROUP_VIEW);
        Events patrols(EVENT_GROUP_PATROL);
        v.name = "Changed";
        CViewBean added = v;
        added.name = "New";
        CPatrolBean p = patrol("New");
        CPatrolBean existing = patrol("Changed");
        existing.id = 1;
        std::list<CBatchTaskResult> rows{{6, 0}};
        std::list<CBatchTaskResult> patrolRows{{1, 0}};
        int r = -1;
        if (op == "ViewAddElement")
            r = svcm()->ViewAddElement(added);
        else if (op == "ViewModifyElement")
            r = svcm()->ViewModifyElement(v);
        else if (op == "ViewDelElements")
            r = svcm()->ViewDelElements(rows);
        else if (op == "PatrolAddElement")
            r = svcm()->PatrolAddElement(p);
        else if (op == "PatrolModifyElement")
            r = svcm()->PatrolModifyElement(existing);
        else if (op == "PatrolDelElements")
            r = svcm()->PatrolDelElements(patrolRows);
        else
            r = svcm()->PatrolEnable(0, patrolRows);
        // Every change made as operator3 returns 2026 and raises no event in either group.
        QCOMPARE(r, 2026);
        QCOMPARE(views.take(), QList<int>{});
        QCOMPARE(patrols.take(), QList<int>{});
        svcm()->SessionLogout();
        // Back as admin, view 6 keeps its seeded name and patrol 1 is still enabled, which shows
        // the refused call changed nothing.
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
        CViewBean still;
        QCOMPARE(svcm()->ViewGetElement(6, still), 0);
        QCOMPARE(still.name, std::string("Entrances"));
        CPatrolBean stillPatrol;
        QCOMPARE(svcm()->PatrolGetElement(1, stillPatrol), 0);
        QCOMPARE(stillPatrol.enabled, 1);
    }

    void journalShowsPanes()
    {
        CViewBean v;
        v.name = "Two";
        v.layout = 3;
        v.panes[0].channelId = 110;
        v.panes[0].stream = 1;
        v.panes[2].kind = 1;
        v.panes[2].seqId = 2;
        v.panes[3].channelId = 113;
        v.panes[3].preset = 4;
        SvcTesting::ClearJournal();
        QCOMPARE(svcm()->ViewAddElement(v), 0);
        // Each pane is logged as (index kind channel-or-sequence stream preset), with an unset
        // stream shown as 255 and an unset preset as 0. Pane 1 was never set and is not listed,
        // and id is -1 because the add runs before an id is assigned.
        QCOMPARE(SvcTesting::Journal().first().args,
                 QStringLiteral("{id -1, layout 3, name Two, kind 1, panes (0 0 110 1 0) (2 1 2 255 0) (3 0 113 255 4)}"));
    }

    void seededCodes()
    {
        CViewBean dual;
        QCOMPARE(svcm()->ViewGetElement(8, dual), 0);
        // Seeded view 8 and patrol 1 must come with their device codes already filled in.
        QCOMPARE(dual.panes.at(0).channelId, ((0x40000000LL + 1) << 32) | 112);
        QCOMPARE(dual.panes.at(0).deviceCode, std::string("QVD000112"));
        CPatrolBean round;
        QCOMPARE(svcm()->PatrolGetElement(1, round), 0);
        QCOMPARE(round.resList.at(2).deviceCode, std::string("QVD000110"));
    }
};

QV_TEST_CLASS(TestSvcViews)
#include "tst_svc_views.moc"
