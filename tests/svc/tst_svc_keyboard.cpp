/*
 * Exercises the network keyboard mapping held by the service manager: camera entries of keyboard
 * number, stream and group-member id, and wall entries of keyboard number and wall id, along with
 * the camera, stream-count and video-wall reads they depend on. Each test starts from the seeded
 * state restored by SvcTesting::Reset under a fresh admin session opened in init, so every
 * data-driven row sees the same three cameras and one wall. KbEvents collects the C value of each
 * keyboard update event raised while it lives, and cameras() and walls() flatten the list reads
 * into nested lists that QCOMPARE can check in one step.
 */
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_alarm.h"
#include "svc_testing_keyboard.h"
#include <mutex>

namespace {

// init exports this value in the environment before SvcTesting::Reset and then logs in as admin
// with the same value.
constexpr const char* kAdminPassword = "Kb-Test-Adm1n";

CServiceManager* svcm() { return CServiceManager::GetInstance(); }

// Puts the group id in the high 32 bits and the device id in the low 32, so member(1, 110) is
// 4294967296 + 110 = 4294967406.
long long member(long long group, long long device) { return (group << 32) | device; }

// Attaches in the constructor and detaches in the destructor, so a local instance records only the
// events raised during its own test body; Update and take share kinds under the mutex.
class KbEvents : public IObserver<CEventBean>
{
public:
    KbEvents() { svcm()->NetKBAttachDeviceUpdateEvent(this); }
    ~KbEvents() override { svcm()->NetKBDetachDeviceUpdateEvent(this); }
    void Update(CEventBean* e) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        kinds.append(e->C);
    }
    // Waits for pending events through SvcTesting::WaitEvents before copying and clearing, so each
    // call returns exactly the events since the previous take.
    QList<long long> take()
    {
        SvcTesting::WaitEvents();
        std::lock_guard<std::mutex> lock(mutex);
        QList<long long> out = kinds;
        kinds.clear();
        return out;
    }
    std::mutex mutex;
    QList<long long> kinds;
};

// Each entry becomes {kbNo, streamType, cameraId} in the order the service lists them; a nonzero
// read result and an empty list both yield an empty result.
QList<QList<long long>> cameras()
{
    std::list<CNetKBCameraInfo> list;
    if (svcm()->NetKBGetCamera(list) != 0)
        return {};
    QList<QList<long long>> out;
    for (const CNetKBCameraInfo& c : list)
        out << QList<long long>{c.kbNo, c.streamType, c.cameraId};
    return out;
}

// Each entry becomes {kbNo, wallId}; as with cameras(), a failed read yields an empty list.
QList<QList<long long>> walls()
{
    std::list<CNetKBJVWallInfo> list;
    if (svcm()->NetKBGetJVWall(list) != 0)
        return {};
    QList<QList<long long>> out;
    for (const CNetKBJVWallInfo& w : list)
        out << QList<long long>{w.kbNo, w.wallId};
    return out;
}

} // namespace

class TestSvcKeyboard : public QObject
{
    Q_OBJECT
private slots:
    // Logs out first so that the login always opens a new session, even if an earlier test left
    // one open.
    void init()
    {
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPassword);
        SvcTesting::Reset();
        svcm()->SessionLogout();
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPassword, 0), 0);
    }

    void seededSiteAndReadsBeforeLogin()
    {
        // The seed holds keyboard numbers 1, 2 and 10, so number 2 is the only one a test can free
        // to create a gap below 10.
        const QList<QList<long long>> seeded{{1, 0, member(1, 110)}, {2, 1, member(2, 111)}, {10, 2, member(1, 113)}};
        QCOMPARE(cameras(), seeded);
        QCOMPARE(walls(), (QList<QList<long long>>{{1, 1}}));
        std::list<CVideoWallInfo> dec1, dec2, unit;
        // Device 130 carries the walls North and South, 131 carries none, and 132 carries one wall
        // of type VIDEO_WALL_KT.
        QCOMPARE(svcm()->VideoWallGetListOfDev(130, dec1), 0);
        QCOMPARE(svcm()->VideoWallGetListOfDev(131, dec2), 0);
        QCOMPARE(svcm()->VideoWallGetListOfDev(132, unit), 0);
        QStringList names;
        for (const CVideoWallInfo& w : dec1)
            names << QString::fromStdString(w.name);
        QCOMPARE(names, (QStringList{"North", "South"}));
        QVERIFY(dec2.empty());
        QCOMPARE(int(unit.size()), 1);
        QCOMPARE(unit.front().wallType, int(VIDEO_WALL_KT));
        CVideoWallInfo north;
        QCOMPARE(svcm()->VideoWallGetWall(1, north), 0);
        QCOMPARE(north.decoderId, 130LL);
        QCOMPARE(int(north.screenBindings.size()), 3);
        CVideoWallInfo none;
        QCOMPARE(svcm()->VideoWallGetWall(99, none), 8);
        QCOMPARE(none.decoderId, -1LL);   // a failed read leaves the record alone

        // Without a session the camera read still returns 0 with an empty list, while the write is
        // refused with 2001.
        svcm()->SessionLogout();
        std::list<CNetKBCameraInfo> c;
        QCOMPARE(svcm()->NetKBGetCamera(c), 0);
        QVERIFY(c.empty());
        std::list<long long> ids{member(1, 112)};
        QCOMPARE(svcm()->NetKBSetCamera(ids), 2001);
    }

    void cameraNamesAndStreamCounts_data()
    {
        QTest::addColumn<long long>("id");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("name");
        QTest::newRow("member") << member(2, 111) << 0 << "Corridor Camera";
        QTest::newRow("channel") << 113LL << 0 << "PTZ Dome";
        // The shift binds tighter than |, so this id has 0x40000002 in the high word and 101 in
        // the low word.
        QTest::newRow("alarm input") << (0x40000002LL << 32 | 101) << 8 << "";
        QTest::newRow("unknown") << 9999LL << 8 << "";
    }
    void cameraNamesAndStreamCounts()
    {
        QFETCH(long long, id);
        QFETCH(int, result);
        QFETCH(QString, name);
        CCameraBean camera;
        QCOMPARE(svcm()->GroupGetCamera(id, camera), result);
        QCOMPARE(QString::fromStdString(camera.name), name);
    }

    void streamCounts()
    {
        // n starts at -7 so an untouched output would show, and a failing result is returned
        // negated, so count(9999) == -8 means result 8 and cannot be mistaken for a real count.
        auto count = [](long long dev) {
            int n = -7;
            const int r = svcm()->DevGetMaxStreamNum(dev, &n);
            return r == 0 ? n : -r;
        };
        QCOMPARE(count(115), 3);
        QCOMPARE(count(110), 2);
        QCOMPARE(count(116), 1);
        QCOMPARE(count(101), 2);   // a recorder: its cameras' channels
        QCOMPARE(count(9999), -8);
        // The override replaces device 110's count with 4, and -1 removes it so the seeded count
        // of 2 returns.
        SvcTesting::SetDeviceStreamCount(110, 4);
        QCOMPARE(count(110), 4);
        SvcTesting::SetDeviceStreamCount(110, -1);
        QCOMPARE(count(110), 2);
    }

    void addTakesLowestFreeNumbersInOrder()
    {
        KbEvents events;
        // Freeing number 2 creates a gap. Of the five ids below, member(1, 110) is already present
        // and member(1, 112) repeats, so the three new ids take 2, 3 and 4 in input order with
        // stream 0, while entry 10 keeps its number.
        QVERIFY(svcm()->NetKBRemoveCamera(2) == 0);
        QCOMPARE(events.take(), QList<long long>{2});
        // Already present ids and repeats are skipped; numbers 2, 3, 4 are the lowest free.
        std::list<long long> ids{member(1, 112), member(1, 110), member(2, 110), member(1, 112), member(2, 111)};
        QCOMPARE(svcm()->NetKBSetCamera(ids), 0);
        QCOMPARE(cameras(), (QList<QList<long long>>{{1, 0, member(1, 110)},
                                                    {2, 0, member(1, 112)},
                                                    {3, 0, member(2, 110)},
                                                    {4, 0, member(2, 111)},
                                                    {10, 2, member(1, 113)}}));
        // Each successful change raises a single event with C equal to 2, however many entries it
        // adds.
        QCOMPARE(events.take(), QList<long long>{2});
        // Nothing new: no event.
        std::list<long long> again{member(1, 112)};
        QCOMPARE(svcm()->NetKBSetCamera(again), 0);
        QVERIFY(events.take().isEmpty());
    }

    // Each bad id is paired with a valid new id, so the unchanged list shows that the valid id is
    // not added on its own.
    void addRefusesWhatIsNoMember_data()
    {
        QTest::addColumn<long long>("bad");
        QTest::newRow("plain channel") << 112LL;
        QTest::newRow("device of another group") << member(2, 113);
        QTest::newRow("favourites folder") << member(1001, 110);
        QTest::newRow("no group") << member(77, 110);
    }
    void addRefusesWhatIsNoMember()
    {
        QFETCH(long long, bad);
        KbEvents events;
        const auto before = cameras();
        std::list<long long> ids{member(1, 112), bad};
        QCOMPARE(svcm()->NetKBSetCamera(ids), 8);
        QCOMPARE(cameras(), before);   // the whole call is refused
        QVERIFY(events.take().isEmpty());
    }

    void modifyCamera_data()
    {
        QTest::addColumn<int>("kbNo");
        QTest::addColumn<int>("stream");
        QTest::addColumn<long long>("camera");
        QTest::addColumn<int>("result");
        QTest::newRow("new number and stream") << 5 << 1 << member(1, 113) << 0;
        QTest::newRow("own number") << 10 << 0 << member(1, 113) << 0;
        QTest::newRow("third stream of a 3-stream device") << 10 << 2 << member(1, 113) << 0;
        QTest::newRow("highest number") << 99999999 << 0 << member(1, 113) << 0;
        QTest::newRow("number of another entry") << 2 << 0 << member(1, 113) << 2053;
        QTest::newRow("zero") << 0 << 0 << member(1, 113) << 2053;
        QTest::newRow("too high") << 100000000 << 0 << member(1, 113) << 2053;
        QTest::newRow("third stream of a 2-stream device") << 1 << 2 << member(1, 110) << 4;
        QTest::newRow("negative stream") << 1 << -1 << member(1, 110) << 4;
        QTest::newRow("no entry") << 20 << 0 << member(1, 112) << 8;
    }
    void modifyCamera()
    {
        QFETCH(int, kbNo);
        QFETCH(int, stream);
        QFETCH(long long, camera);
        QFETCH(int, result);
        KbEvents events;
        const auto before = cameras();
        CNetKBCameraInfo info;
        info.kbNo = kbNo;
        info.streamType = stream;
        info.cameraId = camera;
        // On success the entry is replaced in place, so the list size is unchanged and exactly one
        // event with C 2 is raised. A refused call leaves the list untouched and raises no event.
        QCOMPARE(svcm()->NetKBModifyCamera(info), result);
        if (result == 0) {
            std::list<CNetKBCameraInfo> list;
            svcm()->NetKBGetCamera(list);
            // std::find relies on operator== of CNetKBCameraInfo comparing the fields set above.
            QVERIFY(std::find(list.begin(), list.end(), info) != list.end());
            QCOMPARE(int(list.size()), before.size());
            QCOMPARE(events.take(), QList<long long>{2});
        } else {
            QCOMPARE(cameras(), before);
            QVERIFY(events.take().isEmpty());
        }
    }

    void wallsAddModifyRemove()
    {
        KbEvents events;
        // The unknown wall 42 makes the whole list fail with 8, so wall 3 is not added alone
        // either.
        std::list<long long> bad{3, 42};
        QCOMPARE(svcm()->NetKBSetJVWall(bad), 8);
        QVERIFY(events.take().isEmpty());
        // Wall 1 already holds number 1 and is skipped. Walls 3 and 2 take the lowest free numbers
        // 2 and 3 in input order, and wall events carry C 0x80.
        std::list<long long> ids{3, 1, 2};
        QCOMPARE(svcm()->NetKBSetJVWall(ids), 0);
        QCOMPARE(walls(), (QList<QList<long long>>{{1, 1}, {2, 3}, {3, 2}}));
        QCOMPARE(events.take(), QList<long long>{0x80});

        CNetKBJVWallInfo w;
        w.wallId = 3;
        // 0 and 255 are out of range and 1 is taken by wall 1, so all three return 2054, while 254
        // is accepted.
        for (int refused : {0, 255, 1}) {
            w.kbNo = refused;
            QCOMPARE(svcm()->NetKBModifyJVWall(w), 2054);
        }
        w.kbNo = 254;
        QCOMPARE(svcm()->NetKBModifyJVWall(w), 0);
        w.wallId = 99;
        QCOMPARE(svcm()->NetKBModifyJVWall(w), 8);
        // The list is ordered by keyboard number, so wall 3, now at 254, comes last.
        QCOMPARE(walls(), (QList<QList<long long>>{{1, 1}, {3, 2}, {254, 3}}));
        QCOMPARE(svcm()->NetKBRemoveJVWall(3), 0);
        QCOMPARE(svcm()->NetKBRemoveJVWall(3), 8);
        // The seed has no keyboard camera numbered 3, so this returns 8 and raises no event; the
        // two 0x80 events come from the modify and the first removal.
        QCOMPARE(svcm()->NetKBRemoveCamera(3), 8);
        QCOMPARE(walls(), (QList<QList<long long>>{{1, 1}, {254, 3}}));
        QCOMPARE(events.take(), (QList<long long>{0x80, 0x80}));
    }

    void wallsFillGaps()
    {
        // A freed number is the lowest free one again.
        std::list<long long> ids{2, 3};
        // Wall 1 keeps number 1, so walls 2 and 3 take 2 and 3. Moving wall 1 to 254 frees number
        // 1, and the re-added wall 2 then takes 1 rather than 2.
        QCOMPARE(svcm()->NetKBSetJVWall(ids), 0);   // numbers 1, 2, 3
        CNetKBJVWallInfo w;
        w.wallId = 1;
        w.kbNo = 254;
        QCOMPARE(svcm()->NetKBModifyJVWall(w), 0);
        QCOMPARE(walls(), (QList<QList<long long>>{{2, 2}, {3, 3}, {254, 1}}));
        QCOMPARE(svcm()->NetKBRemoveJVWall(2), 0);
        std::list<long long> again{2};
        QCOMPARE(svcm()->NetKBSetJVWall(again), 0);
        QCOMPARE(walls(), (QList<QList<long long>>{{1, 2}, {3, 3}, {254, 1}}));
    }

    void changesNeedDeviceRight()
    {
        // With this permission off, every keyboard write returns 2026, the seeded counts stay at 3
        // cameras and 1 wall, and no event is raised.
        QVERIFY(SvcTesting::SetUserPermission("admin", 28, false));
        KbEvents events;
        std::list<long long> ids{member(1, 112)};
        QCOMPARE(svcm()->NetKBSetCamera(ids), 2026);
        CNetKBCameraInfo c;
        c.kbNo = 3;
        c.cameraId = member(1, 110);
        QCOMPARE(svcm()->NetKBModifyCamera(c), 2026);
        QCOMPARE(svcm()->NetKBRemoveCamera(1), 2026);
        std::list<long long> w{2};
        QCOMPARE(svcm()->NetKBSetJVWall(w), 2026);
        CNetKBJVWallInfo wall;
        wall.wallId = 1;
        wall.kbNo = 9;
        QCOMPARE(svcm()->NetKBModifyJVWall(wall), 2026);
        QCOMPARE(svcm()->NetKBRemoveJVWall(1), 2026);
        QCOMPARE(cameras().size(), 3);
        QCOMPARE(walls().size(), 1);
        QVERIFY(events.take().isEmpty());
        // Reads stay open.
        CCameraBean camera;
        QCOMPARE(svcm()->GroupGetCamera(member(1, 110), camera), 0);
    }
};

QV_TEST_CLASS(TestSvcKeyboard)
#include "tst_svc_keyboard.moc"
