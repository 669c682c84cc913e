// Walls added, edited and deleted; the scene list of a wall, switching scenes and the group
// patrol state, with the events each change raises.
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_org_store.h"
#include "svc_testing.h"
#include "svc_testing_wall.h"
#include <mutex>

namespace {

// init puts these passwords into the environment before the service reset. login uses the first
// for "admin" and the second for every other user, so both pairs must stay in step.
constexpr const char* kAdminPassword = "Wall-Edit-Adm1n";
constexpr const char* kDemoPassword = "Wall-Edit-Dem0";

CServiceManager* svcm() { return CServiceManager::GetInstance(); }

// Returns the id that svc::org::furtherChannelId gives for device dev and index k. The walls below
// use these ids as decoder outputs, for example output(133, 1) for screen 1.
CHN_ID output(DEV_ID dev, int k) { return svc::org::furtherChannelId(dev, k); }

// Logs out first so that a second call switches users. Returns SessionLogin's code, which the
// tests expect to be 0.
int login(const char* user)
{
    svcm()->SessionLogout();
    return svcm()->SessionLogin(user, QByteArray(user) == "admin" ? kAdminPassword : kDemoPassword, 0);
}

// Wall events as "type:A:B" (lists in A as their object ids) for an observer of groups 7, 2, 0.
class PageEvents : public IObserver<CEventBean>
{
public:
    // Attaches on construction and detaches the same group list in the destructor, so an instance
    // on a test's stack only records events raised while that test runs.
    PageEvents() { svcm()->AttachServiceEvent(this, m_groups); }
    ~PageEvents() override { svcm()->DetachServiceEvent(this, m_groups); }
    void Update(CEventBean* e) override
    {
        // Only event types 41 to 48 are recorded. Every other event from the three groups is
        // dropped.
        if (e->type < 41 || e->type > 48)
            return;
        QString a = QString::number(e->A);
        // For types 46 and up, A holds the address of a std::list<EventIdItem> rather than a
        // number, and the record lists the object ids. For example, ids 1 and 2 with B=2 on type
        // 47 give "47:1,2:2".
        if (e->type >= 46) {
            QStringList ids;
            for (const EventIdItem& i : *reinterpret_cast<const std::list<EventIdItem>*>(static_cast<quintptr>(e->A)))
                ids << QString::number(i.objectId);
            a = ids.join(QLatin1Char(','));
        }
        // m_mutex guards m_seen, so that Update appending and take copying and clearing cannot run
        // at the same time.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seen << QStringLiteral("%1:%2:%3").arg(e->type).arg(a).arg(e->B);
    }
    QStringList take()
    {
        // Waits for pending events first, then hands over and clears all that was seen. Each check
        // therefore sees only the events of the steps since the previous take.
        SvcTesting::WaitEvents();
        std::lock_guard<std::mutex> lock(m_mutex);
        QStringList out = m_seen;
        m_seen.clear();
        return out;
    }

private:
    std::list<tagEventGroup> m_groups{EVENT_GROUP_WALL, EVENT_GROUP_DECODER, EVENT_GROUP_DEVICE};
    std::mutex m_mutex;
    QStringList m_seen;
};

// Builds a 1x2 wall of type VIDEO_WALL_DC. Screen 1 is bound to output 1 of device 133 and screen
// 2 to output 1 of device 131. wallId is left for VideoWallAddWall to fill in.
CVideoWallInfo dcWall(const char* name)
{
    CVideoWallInfo w;
    w.wallType = VIDEO_WALL_DC;
    w.name = name;
    w.rows = 1;
    w.columns = 2;
    w.videoFormat = 14;
    w.screenBindings[1].outputId = output(133, 1);
    w.screenBindings[2].outputId = output(131, 1);
    return w;
}

// Returns the scene names in the order VideoWallGetSceneList gives them. The tests expect an empty
// list once the wall is deleted.
QStringList sceneNames(WALL_ID wall)
{
    std::list<CVideoWallSceneInfo> scenes;
    svcm()->VideoWallGetSceneList(wall, scenes);
    QStringList names;
    for (const CVideoWallSceneInfo& s : scenes)
        names << QString::fromStdString(s.name);
    return names;
}

// Returns the id of the first scene with this name on the wall, or -1 if none matches. The tests
// use sceneId(1, ...) to offer wall 3 a scene that belongs to wall 1.
COMMON_ID sceneId(WALL_ID wall, const QString& name)
{
    std::list<CVideoWallSceneInfo> scenes;
    svcm()->VideoWallGetSceneList(wall, scenes);
    for (const CVideoWallSceneInfo& s : scenes)
        if (QString::fromStdString(s.name) == name)
            return s.sceneId;
    return -1;
}

// Returns the layout of each window the wall currently shows, in list order. The tests tell which
// scene is active by comparing this list.
QList<int> windowLayouts(WALL_ID wall)
{
    std::list<CVideoWallSceneWndBean> wnds;
    svcm()->VideoWallGetSceneWndList(wall, wnds);
    QList<int> out;
    for (const CVideoWallSceneWndBean& w : wnds)
        out << w.layout;
    return out;
}

} // namespace

class TestSvcWallEdit : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Both variables are set before Reset, so the accounts the reset creates use the passwords
        // that login sends.
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPassword);
        qputenv("QUORVEX_DEMO_PASSWORD", kDemoPassword);
        SvcTesting::Reset();
        QCOMPARE(login("admin"), 0);
    }

    void addEditDeleteWithEvents()
    {
        PageEvents events;
        CVideoWallInfo w = dcWall("Lobby Wall");
        QCOMPARE(svcm()->VideoWallAddWall(w), 0);
        // The new wall's id must lie above every id this test expects the seeded walls to hold.
        QVERIFY(w.wallId > 4);
        // decoderId is filled in as 133, the device of screen 1's output. It comes back as a
        // 64-bit value, hence 133LL.
        QCOMPARE(w.decoderId, 133LL);
        QCOMPARE(int(w.screenBindings.size()), 2);
        // Once for an observer of 7, 2 and 0 although it is raised on 7 and 2.
        QCOMPARE(events.take(), QStringList{QStringLiteral("44:%1:0").arg(w.wallId)});
        // An empty current scene comes with the wall.
        CVideoWallSceneInfo cur;
        QCOMPARE(svcm()->VideoWallGetCurSceneInfo(w.wallId, cur), 0);
        QVERIFY(cur.sceneId > 0);
        QCOMPARE(sceneNames(w.wallId), QStringList{"Default"});
        // The same outputs cannot go to a second wall; the name is taken too.
        CVideoWallInfo again = dcWall("Other Wall");
        // These are the same two outputs under a different name. The call is refused with 7.
        QCOMPARE(svcm()->VideoWallAddWall(again), 7);
        again = dcWall("Lobby Wall");
        again.screenBindings.clear();
        QCOMPARE(svcm()->VideoWallAddWall(again), 7);

        w.name = "Lobby";
        w.screenBindings.erase(2);
        QCOMPARE(svcm()->VideoWallEditWall(w), 0);
        // A successful edit raises 44 for the wall with B=2, followed by a type 41 event whose A
        // and B are both 0.
        QCOMPARE(events.take(), (QStringList{QStringLiteral("44:%1:2").arg(w.wallId), "41:0:0"}));
        CVideoWallInfo read;
        QCOMPARE(svcm()->VideoWallGetWall(w.wallId, read), 0);
        QCOMPARE(QString::fromStdString(read.name), QStringLiteral("Lobby"));
        QCOMPARE(int(read.screenBindings.size()), 1);

        // Deleting the Control Room drops its scenes and windows; an unknown row fails alone.
        std::list<CBatchTaskResult> rows{CBatchTaskResult(3, 0), CBatchTaskResult(99, 0)};
        // The call as a whole returns 0, and each row gets its own result. Only the row for wall 3
        // raises an event: 44 with B=1.
        QCOMPARE(svcm()->VideoWallDelWall(rows), 0);
        QCOMPARE(rows.front().result, 0);
        QCOMPARE(rows.back().result, 8);
        QCOMPARE(events.take(), QStringList{"44:3:1"});
        QCOMPARE(sceneNames(3), QStringList());
        QCOMPARE(windowLayouts(3), QList<int>());
        QCOMPARE(svcm()->VideoWallGetWall(3, read), 8);
        // Its outputs are free again.
        int32_t status = -1;
        QCOMPARE(svcm()->DevGetChannelStatus(output(132, 1), -1, status), 0);
        QCOMPARE(status, 0);
    }

    // Wall calls write their operation-log records (module 9, "Video Wall") through the one
    // writer: the wall's name, or the channel's for a live view; refusals with their code.
    void wallCallsAreLogged()
    {
        CVideoWallInfo w = dcWall("Lobby Wall");
        QCOMPARE(svcm()->VideoWallAddWall(w), 0);
        w.name = "Lobby";
        QCOMPARE(svcm()->VideoWallEditWall(w), 0);
        CVideoWallInfo unknown = dcWall("Gone");
        unknown.wallId = 99;
        // Editing a wall id that does not exist fails with 8, and the failure is still logged with
        // 8 as its result.
        QCOMPARE(svcm()->VideoWallEditWall(unknown), 8);

        std::list<CVideoWallSceneWndBean> wnds;
        QCOMPARE(svcm()->VideoWallGetSceneWndList(3, wnds), 0);
        // Takes the first window of wall 3 whose patrolId is not positive. If no window matches,
        // wnd stays -1 and the next check fails.
        int wnd = -1;
        for (const CVideoWallSceneWndBean& b : wnds)
            if (wnd < 0 && b.patrolId <= 0)
                wnd = b.windowId;
        QVERIFY(wnd >= 0);
        CVideoWallLiveParam live;
        live.wallId = 3;
        live.windowId = wnd;
        live.channelId = 110;
        QCOMPARE(svcm()->VideoWallRealPlay(live), 0);
        QCOMPARE(svcm()->VideoWallStopPlay(3, wnd, 0), 0);
        QCOMPARE(svcm()->VideoWallSubWndBindChn(3, wnd, 0, 110, 0, 1), 0);
        QCOMPARE(svcm()->VideoWallSubWndBindChn(3, wnd, 0, 110, 0, 0), 0);
        // The result of the layout call is kept because its log entry records that value as the
        // result, whatever it is.
        const int layout = svcm()->VideoWallSetLayout(3, wnd, tagVideoLayout(0));
        std::list<CBatchTaskResult> rows{CBatchTaskResult(w.wallId, 0)};
        QCOMPARE(svcm()->VideoWallDelWall(rows), 0);

        unsigned int count = 0;
        // Selects the module-9 records for LogGetElement. They come back newest first, so the loop
        // below walks them in reverse to get call order.
        QCOMPARE(svcm()->LogQueryElement("fl_log_module= 9 ", &count), 0);
        std::list<CLogBean> logged;
        QCOMPARE(svcm()->LogGetElement(0, 0, logged), 0);
        QStringList seen;
        for (auto it = logged.rbegin(); it != logged.rend(); ++it) {
            seen << QStringLiteral("%1 %2 %3 %4")
                        .arg(it->textCode)
                        .arg(it->logType)
                        .arg(it->result)
                        .arg(QString::fromStdString(it->param1));
            QCOMPARE(it->logUser, std::string("admin"));
        }
        // Each entry reads "textCode logType result name". Add, edit and delete of the new wall
        // use type 1 and the wall's name at the time of the call. Live view and stop name the
        // camera, while bind, unbind and layout on wall 3 name "Control Room".
        QCOMPARE(seen, (QStringList{"84 1 0 Lobby Wall", "86 1 0 Lobby", "86 1 8 Gone", "90 2 0 Lobby Camera",
                                    "91 2 0 Lobby Camera", "87 2 0 Control Room", "88 2 0 Control Room",
                                    QStringLiteral("89 2 %1 Control Room").arg(layout), "85 1 0 Lobby"}));
        // The device of a live view is the camera's, that of a wall its decoder.
        QCOMPARE(svcm()->LogQueryElement("fl_log_module= 9 AND fl_log_devname = 'Lobby Camera' ", &count), 0);
        // Two entries carry the camera's device name: the live view and its stop.
        QCOMPARE(count, 2u);
        CDeviceBean decoder;
        QCOMPARE(svcm()->DevGetElement(133LL, decoder), 0);
        // The decoder's name is read from the service instead of being written here, so the query
        // follows whatever name device 133 holds.
        const QByteArray byDecoder = "fl_log_module= 9 AND fl_log_devname = '" + QByteArray::fromStdString(decoder.name) + "' ";
        QCOMPARE(svcm()->LogQueryElement(byDecoder.constData(), &count), 0);
        QCOMPARE(count, 3u);
    }

    void rightsAndLimits()
    {
        // One card wall exists before this test. The add below brings the count to 2, and the
        // third card wall is refused with 14.
        QCOMPARE(svcm()->GetCardVideoWallCount(), 1);
        CVideoWallInfo card;
        card.wallType = VIDEO_WALL_CARD;
        card.name = "Card 2";
        card.videoFormat = 20;
        card.screenBindings[1].outputId = output(133, 1);   // not a decoding card's output
        // Binding an output that is not a card output refuses the add with 2. The same wall
        // without bindings is accepted.
        QCOMPARE(svcm()->VideoWallAddWall(card), 2);
        card.screenBindings.clear();
        QCOMPARE(svcm()->VideoWallAddWall(card), 0);
        QCOMPARE(svcm()->GetCardVideoWallCount(), 2);
        CVideoWallInfo third = card;
        third.name = "Card 3";
        QCOMPARE(svcm()->VideoWallAddWall(third), 14);

        // SetWallCount returns the count it settled on. At 20 walls a further decoder wall is also
        // refused with 14, and the list stays at 20.
        QCOMPARE(SvcTesting::SetWallCount(20), 20);
        CVideoWallInfo dc = dcWall("Twenty One");
        QCOMPARE(svcm()->VideoWallAddWall(dc), 14);
        std::list<CVideoWallInfo> walls;
        svcm()->VideoWallGetList(walls);
        QCOMPARE(int(walls.size()), 20);

        // operator1 gets 2026 for every change: delete, edit, scene add and scene switch. Reading
        // wall 1 still returns 0.
        QCOMPARE(login("operator1"), 0);
        std::list<CBatchTaskResult> rows{CBatchTaskResult(1, 0)};
        QCOMPARE(svcm()->VideoWallDelWall(rows), 2026);
        CVideoWallInfo north;
        QCOMPARE(svcm()->VideoWallGetWall(1, north), 0);
        // The wall is written back exactly as it was read, so the refusal comes from the user's
        // rights and not from the data.
        QCOMPARE(svcm()->VideoWallEditWall(north), 2026);
        CVideoWallSceneInfo scene;
        scene.name = "Mine";
        QCOMPARE(svcm()->VideoWallAddScene(1, scene), 2026);
        QCOMPARE(svcm()->VideoWallEnableScene(3, sceneId(3, "Night Shift")), 2026);
    }

    void seededScenesAndSwitching()
    {
        QCOMPARE(sceneNames(3), (QStringList{"Day Shift", "Night Shift"}));
        QCOMPARE(sceneNames(1), QStringList{"North Standard"});
        CVideoWallSceneInfo cur;
        QCOMPARE(svcm()->VideoWallGetCurSceneInfo(3, cur), 0);
        QCOMPARE(QString::fromStdString(cur.name), QStringLiteral("Day Shift"));
        // Wall 3's seeded current scene has three windows, the second with layout 3.
        QCOMPARE(windowLayouts(3), (QList<int>{0, 3, 0}));

        PageEvents events;
        const COMMON_ID night = sceneId(3, "Night Shift");
        // Enabling Night Shift swaps in its two windows and removes every LED strip of the wall.
        QCOMPARE(svcm()->VideoWallEnableScene(3, night), 0);
        QCOMPARE(windowLayouts(3), (QList<int>{11, 3}));
        std::list<CVideoWallLEDBean> leds;
        svcm()->VideoWallGetLEDList(3, leds);
        QVERIFY(leds.empty());
        // The switch raises, in order: 46 for wall 3 with B=2, 47 for wall 3 with B=1, then 47 and
        // 48, each carrying the id list 1,2.
        QCOMPARE(events.take(), (QStringList{"46:3:2", "47:3:1", "47:1,2:2", "48:1,2:1"}));
        QCOMPARE(svcm()->VideoWallGetCurSceneInfo(3, cur), 0);
        QCOMPARE(cur.sceneId, night);

        // Back to the day: its windows and both strips return.
        QCOMPARE(svcm()->VideoWallEnableScene(3, sceneId(3, "Day Shift")), 0);
        QCOMPARE(windowLayouts(3), (QList<int>{0, 3, 0}));
        leds.clear();
        svcm()->VideoWallGetLEDList(3, leds);
        QCOMPARE(int(leds.size()), 2);
        // A scene of another wall, or none, is refused and changes nothing.
        QCOMPARE(svcm()->VideoWallEnableScene(3, sceneId(1, "North Standard")), 8);
        QCOMPARE(windowLayouts(3), (QList<int>{0, 3, 0}));
    }

    void sceneListCalls()
    {
        PageEvents events;
        CVideoWallSceneInfo scene;
        scene.name = "Evening";
        // Adding fills in the new scene's id and its wallId, and raises 45 for wall 3 with B=0.
        QCOMPARE(svcm()->VideoWallAddScene(3, scene), 0);
        QVERIFY(scene.sceneId > 0);
        QCOMPARE(scene.wallId, 3LL);
        QCOMPARE(events.take(), QStringList{"45:3:0"});

        // Save copies the current windows: switching to it later shows them.
        QCOMPARE(svcm()->VideoWallSaveScene(3, scene.sceneId), 0);
        QCOMPARE(svcm()->VideoWallEnableScene(3, sceneId(3, "Night Shift")), 0);
        QCOMPARE(svcm()->VideoWallEnableScene(3, scene.sceneId), 0);
        QCOMPARE(windowLayouts(3), (QList<int>{0, 3, 0}));
        // The events of the save and the two switches are dropped, so that the next take sees only
        // what the renames raise.
        events.take();

        scene.name = "Late Evening";
        QCOMPARE(svcm()->VideoWallEditSceneName(3, scene), 0);
        CVideoWallSceneInfo read;
        QCOMPARE(svcm()->VideoWallGetSceneInfo(3, scene.sceneId, read), 0);
        QCOMPARE(QString::fromStdString(read.name), QStringLiteral("Late Evening"));
        // An empty name and a 21-character name are both refused with 2 and raise nothing. Only
        // the valid rename's 45 reaches the take below.
        scene.name = "";
        QCOMPARE(svcm()->VideoWallEditSceneName(3, scene), 2);
        scene.name = "123456789012345678901";
        QCOMPARE(svcm()->VideoWallEditSceneName(3, scene), 2);
        QCOMPARE(events.take(), QStringList{"45:3:0"});

        // Deleting the current scene leaves the wall without one.
        std::list<CBatchTaskResult> rows{CBatchTaskResult(scene.sceneId, 0), CBatchTaskResult(12345, 0)};
        QCOMPARE(svcm()->VideoWallDelScene(3, rows), 0);
        QCOMPARE(rows.front().result, 0);
        QCOMPARE(rows.back().result, 8);
        QCOMPARE(svcm()->VideoWallGetCurSceneInfo(3, read), 0);
        // With no current scene, the call still returns 0 and reports the scene id as -1.
        QCOMPARE(read.sceneId, -1LL);
        QCOMPARE(sceneNames(3), (QStringList{"Day Shift", "Night Shift"}));

        // At most 8 scenes on the seeded walls.
        for (int i = 0; i < 6; ++i) {
            CVideoWallSceneInfo s;
            s.name = QStringLiteral("Extra %1").arg(i).toStdString();
            QCOMPARE(svcm()->VideoWallAddScene(3, s), 0);
        }
        CVideoWallSceneInfo ninth;
        ninth.name = "Ninth";
        QCOMPARE(svcm()->VideoWallAddScene(3, ninth), 14);
        // A scene changed elsewhere is reported too.
        events.take();
        // A scene added on wall 1 through the testing hook returns an id above 0 and raises 45 for
        // wall 1, just as a local add does.
        QVERIFY(SvcTesting::AddSceneElsewhere(1, QStringLiteral("Remote")) > 0);
        QCOMPARE(events.take(), QStringList{"45:1:0"});
    }

    void groupPatrolState()
    {
        PageEvents events;
        int running = 0;
        tagPatrolStatus status = PATROL_STATUS_UNKNOWN;
        QCOMPARE(svcm()->GetPatrolStatus(3, running, status), 0);
        QCOMPARE(running, 0);
        QCOMPARE(int(status), int(PATROL_STATUS_STOPPED));

        // The group patrol is switched on before the sequence display starts. From then on running
        // reads 1, while status follows start and pause.
        QCOMPARE(svcm()->VideoWallSetGroupPatrolStatus(3, 3, 1), 0);
        QCOMPARE(svcm()->VideoWallStartSeqDisplay(3, 3, 1, RESOURCE_TYPE_WALL), 0);
        QCOMPARE(svcm()->GetPatrolStatus(3, running, status), 0);
        QCOMPARE(running, 1);
        QCOMPARE(int(status), int(PATROL_STATUS_RUNNING));
        QCOMPARE(svcm()->VideoWallPauseSeqDisplay(3, 3, RESOURCE_TYPE_WALL), 0);
        QCOMPARE(svcm()->GetPatrolStatus(3, running, status), 0);
        QCOMPARE(running, 1);
        QCOMPARE(int(status), int(PATROL_STATUS_PAUSED));

        // The stop is reported once the group patrol is off.
        QCOMPARE(svcm()->VideoWallStopSeqDisplay(3, 3, RESOURCE_TYPE_WALL), 0);
        // Stopping the sequence display raises nothing by itself. The single 46 for wall 3 arrives
        // only when the group patrol is set to 0.
        QCOMPARE(events.take(), QStringList());
        QCOMPARE(svcm()->VideoWallSetGroupPatrolStatus(3, 3, 0), 0);
        QCOMPARE(events.take(), QStringList{"46:3:2"});
        QCOMPARE(svcm()->GetPatrolStatus(3, running, status), 0);
        QCOMPARE(running, 0);

        // The testing hook turns wall 1's group patrol on, which raises 46 for wall 1 with B=2 and
        // makes wall 1 report running.
        SvcTesting::SetGroupPatrolElsewhere(1, true, false);
        QCOMPARE(events.take(), QStringList{"46:1:2"});
        QCOMPARE(svcm()->GetPatrolStatus(1, running, status), 0);
        QCOMPARE(running, 1);
        QCOMPARE(int(status), int(PATROL_STATUS_RUNNING));
        // Adding a wall keeps the patrols of the others.
        CVideoWallInfo w = dcWall("Lobby Wall");
        // Adding a wall must not reset another wall's running patrol, so wall 1 still reports
        // running afterwards.
        QCOMPARE(svcm()->VideoWallAddWall(w), 0);
        QCOMPARE(svcm()->GetPatrolStatus(1, running, status), 0);
        QCOMPARE(running, 1);
    }
};

QV_TEST_CLASS(TestSvcWallEdit)
#include "tst_svc_wall_edit.moc"
