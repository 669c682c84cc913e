/*
 * Checks the video-wall scene API against the seeded demo site: the seeded walls, their
 * capabilities and current scene, the rules for adding a window, edits and batch deletes with
 * per-row results, the write permission, and all-or-nothing batch adds. WallEvents subscribes to
 * the wall event group for as long as it lives. It turns each event of type 47 or 48 into a text
 * line of type, operation and object@owner pairs, which take() hands over after WaitEvents. init
 * resets the site and logs in as admin before every test, so window ids and counts always start
 * from the same seed.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_wall.h"
#include <mutex>

namespace {

// init puts both passwords into the environment; login() uses the admin one only for "admin" and
// the demo one for every other user.
constexpr const char* kAdminPassword = "Wall-Svc-Adm1n";
constexpr const char* kDemoPassword = "Wall-Svc-Dem0";

CServiceManager* svcm() { return CServiceManager::GetInstance(); }

// QRect built from two corners counts the right and bottom edges. area(0, 10080, 10080, 20160) is
// 10081 wide, and the "empty" row with l == r still has QRect width 1.
QRect area(int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); }

// Window and LED events of group 7: type, operation, (object, owner) pairs.
class WallEvents : public IObserver<CEventBean>
{
public:
    WallEvents() { svcm()->AttachServiceEvent(this, EVENT_GROUP_WALL); }
    ~WallEvents() override { svcm()->DetachServiceEvent(this, EVENT_GROUP_WALL); }
    // A carries the address of a std::list<EventIdItem> and B the operation. A window event with
    // operation 0 for window 5 on wall 3 becomes "47 0 5@3".
    void Update(CEventBean* e) override
    {
        if (e->type != 47 && e->type != 48)
            return;
        QStringList parts{QString::number(e->type), QString::number(e->B)};
        for (const EventIdItem& i : *reinterpret_cast<const std::list<EventIdItem>*>(static_cast<quintptr>(e->A)))
            parts << QStringLiteral("%1@%2").arg(i.objectId).arg(i.ownerId);
        // The lock covers only the append; building the line touches nothing shared.
        std::lock_guard<std::mutex> lock(mutex);
        seen << parts.join(QLatin1Char(' '));
    }
    QStringList take()
    {
        SvcTesting::WaitEvents();
        std::lock_guard<std::mutex> lock(mutex);
        QStringList out = seen;
        seen.clear();
        return out;
    }
    std::mutex mutex;
    QStringList seen;
};

int login(const char* user)
{
    svcm()->SessionLogout();
    return svcm()->SessionLogin(user, QByteArray(user) == "admin" ? kAdminPassword : kDemoPassword, 0);
}

// Only the area and layout vary between tests; layer, window number and bound device 132 stay
// fixed.
CVideoWallSceneWndInfo window(const QRect& a, int layout = 0)
{
    CVideoWallSceneWndInfo w;
    w.area = a;
    w.layout = layout;
    w.layer = 1100;
    w.windowNumber = 9;
    w.boundId = 132;
    return w;
}

} // namespace

class TestSvcWall : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPassword);
        qputenv("QUORVEX_DEMO_PASSWORD", kDemoPassword);
        SvcTesting::Reset();
        QCOMPARE(login("admin"), 0);
    }

    void seededWalls()
    {
        std::list<CVideoWallInfo> walls;
        QCOMPARE(svcm()->VideoWallGetList(walls), 0);
        QStringList names;
        for (const CVideoWallInfo& w : walls)
            names << QString::fromStdString(w.name);
        QCOMPARE(names, (QStringList{"North", "South", "Control Room", "Card Wall"}));
        // The third wall in list order is Control Room, the wall that later calls address as wall
        // 3.
        CVideoWallInfo room = *std::next(walls.begin(), 2);
        QCOMPARE(room.columns, 3);
        QCOMPARE(room.rows, 2);
        QCOMPARE(int(room.screenBindings.size()), 5);
        CPMRCapability cap;
        QCOMPARE(svcm()->VideoWallGetCap(room, cap), 0);
        QCOMPARE(cap.openWndMode, 3);
        QCOMPARE(cap.maxDecodeWnds, 16);
        QCOMPARE(cap.minWndWidth, 352);
        QCOMPARE(cap.minWndHeight, 288);
        QCOMPARE(cap.maxLeds, 4);
        QCOMPARE(cap.ledMaxLines, 3);
        QCOMPARE(cap.ledTextBytes, 300);
        QVERIFY(cap.roamingSupported && cap.overlapSupported);
        CVideoWallScene scene;
        QCOMPARE(svcm()->VideoWallGetCurScene(3, VIDEO_WALL_KT, scene), 0);
        QList<int> layers;
        for (const CVideoWallSceneWndBean& w : scene.wnds)
            layers << w.layer;
        // The layers are checked in the order returned, not sorted, so the scene order is part of
        // the contract.
        QCOMPARE(layers, (QList<int>{1030, 1025, 1027}));
        QCOMPARE(int(scene.wnds.front().subWnds.size()), 0);
        QCOMPARE(int(std::next(scene.wnds.begin())->subWnds.size()), 4);
        QCOMPARE(int(scene.leds.size()), 2);
        QCOMPARE(scene.leds.back().enable, 0);
        std::list<CChannelBean> outputs;
        // Device 132 offers six decode outputs.
        svcm()->DevGetChannelList(132, CHANNEL_TYPE_DECODE_OUT, 0, outputs);
        QCOMPARE(int(outputs.size()), 6);
        CVideoWallInfo south;
        QCOMPARE(svcm()->VideoWallGetWall(2, south), 0);
        QCOMPARE(south.customScreenSize, 1);
        QCOMPARE(south.lastColumnPixelWidth, 1280);
        int w = 0, h = 0;
        // Only the second call's output is checked: value 20 returns 1 and gives 1920 x 1080.
        QCOMPARE(CCommonUtil::GetRealPixel(27, w, h), 0);
        QCOMPARE(CCommonUtil::GetRealPixel(20, w, h), 1);
        QCOMPARE(QSize(w, h), QSize(1920, 1080));
        // Records compare by value.
        CVideoWallSceneWndBean a = scene.wnds.front(), b = a;
        QVERIFY(a == b);
        // Changing one sub-window's preset makes the beans differ, so equality also compares
        // nested sub-windows.
        b.subWnds[0].preset = 3;
        QVERIFY(a != b);
        QCOMPARE(CVideoWallLEDBean().ledId, -1LL);
    }

    void windowRules_data()
    {
        QTest::addColumn<QRect>("where");
        QTest::addColumn<int>("layout");
        QTest::addColumn<long long>("wall");
        QTest::addColumn<int>("code");
        // The rows target Control Room (wall 3) unless they say otherwise; the "outside" row
        // starts at x 20160, and layout 15 is refused with 14.
        QTest::newRow("inside") << area(0, 10080, 10080, 20160) << 0 << 3LL << 0;
        QTest::newRow("outside the wall") << area(20160, 10080, 30300, 20160) << 0 << 3LL << 2;
        QTest::newRow("empty") << area(100, 100, 100, 500) << 0 << 3LL << 2;
        QTest::newRow("over the pane limit") << area(0, 10080, 10080, 20160) << 15 << 3LL << 14;
        QTest::newRow("overlap where it is off") << area(0, 0, 10080, 10080) << 0 << 1LL << 0;
    }
    void windowRules()
    {
        QFETCH(QRect, where);
        QFETCH(int, layout);
        QFETCH(long long, wall);
        QFETCH(int, code);
        WallEvents events;
        CVideoWallSceneWndInfo w = window(where, layout);
        QCOMPARE(svcm()->VideoWallAddSceneWnd(wall, w), code);
        // Only a successful add assigns windowId and emits one 47 event with operation 0 for
        // windowId@wall.
        if (code == 0) {
            QVERIFY(w.windowId > 0);
            QCOMPARE(events.take(), QStringList{QStringLiteral("47 0 %1@%2").arg(w.windowId).arg(wall)});
            // A second window on the same place overlaps: refused where overlap is off.
            CVideoWallSceneWndInfo again = window(where, layout);
            // An identical second window is refused with 4 on wall 1, where overlap is off, and
            // accepted on wall 3.
            QCOMPARE(svcm()->VideoWallAddSceneWnd(wall, again), wall == 1 ? 4 : 0);
        } else {
            // A refused add leaves windowId at -1 and emits no event.
            QCOMPARE(w.windowId, -1);
            QCOMPARE(events.take(), QStringList());
        }
    }

    void editDeleteAndPermission()
    {
        WallEvents events;
        CVideoWallSceneWndBean w1;
        QCOMPARE(svcm()->VideoWallGetSceneWnd(3, 1, w1), 0);
        w1.area = area(0, 10080, 10080, 20160);
        QCOMPARE(svcm()->VideoWallEditSceneWnd(3, w1), 0);
        CVideoWallSceneWndBean back;
        QCOMPARE(svcm()->VideoWallGetSceneWnd(3, 1, back), 0);
        QCOMPARE(back.area, w1.area);
        QCOMPARE(svcm()->VideoWallSetLayer(3, 1, 1050), 0);
        QCOMPARE(svcm()->VideoWallSetLocked(3, 1, 1), 0);
        // The edit, layer change and lock each emit one window event with operation 2 for window 1
        // on wall 3.
        QCOMPARE(events.take(), (QStringList{"47 2 1@3", "47 2 1@3", "47 2 1@3"}));

        // Forces the delete of row 2 to fail with 11.
        SvcTesting::RefuseWallDeleteRow(2, 11);
        std::list<CBatchTaskResult> rows{{1, -1}, {2, -1}, {99, -1}};
        // The call returns 0 even though rows fail: window 1 is deleted (0), row 2 gets the forced
        // 11 and the unknown window 99 gets 8.
        QCOMPARE(svcm()->VideoWallDelSceneWnd(3, rows), 0);
        QList<int> results;
        for (const CBatchTaskResult& r : rows)
            results << r.result;
        QCOMPARE(results, (QList<int>{0, 11, 8}));
        // Only the deleted window produces an event.
        QCOMPARE(events.take(), QStringList{"47 1 1@3"});

        // Without permission 8 every write is refused; reads still answer.
        SvcTesting::Reset();
        QCOMPARE(login("operator1"), 0);
        CVideoWallSceneWndInfo w = window(area(0, 10080, 10080, 20160));
        QCOMPARE(svcm()->VideoWallAddSceneWnd(3, w), 2026);
        QCOMPARE(svcm()->VideoWallSetLocked(3, 1, 1), 2026);
        std::list<CBatchTaskResult> none{{1, -1}};
        QCOMPARE(svcm()->VideoWallDelSceneWnd(3, none), 2026);
        std::list<CVideoWallSceneWndBean> list;
        QCOMPARE(svcm()->VideoWallGetSceneWndList(3, list), 0);
        // Reads still work: the three seeded windows are back after Reset.
        QCOMPARE(int(list.size()), 3);
    }

    void batchAddIsAllOrNothing()
    {
        std::list<CVideoWallSceneWndInfo> wnds{window(area(0, 10080, 10080, 20160)),
                                               window(area(10080, 10080, 20160, 20160), 15)};
        // One window with layout 15 makes the whole batch fail with 14.
        QCOMPARE(svcm()->VideoWallAddSceneWnds(3, wnds), 14);
        wnds.back().layout = 0;
        QCOMPARE(svcm()->VideoWallAddSceneWnds(3, wnds), 0);
        // Ids 4 and 5 follow the three seeded windows, so the refused batch used no ids.
        QCOMPARE(wnds.front().windowId, 4);
        QCOMPARE(wnds.back().windowId, 5);
        std::list<CVideoWallSceneWndBean> list;
        svcm()->VideoWallGetSceneWndList(3, list);
        // 3 seeded windows plus the 2 added.
        QCOMPARE(int(list.size()), 5);
    }
};
QV_TEST_CLASS(TestSvcWall)

#include "tst_svc_wall.moc"
