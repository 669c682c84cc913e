// Wall set-up: the checks of a wall record, device capabilities and wall counts, output states,
// default wall sizes and the formats each decoding output offers.
#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_org_store.h"
#include "svc_testing.h"
#include "svc_testing_wall.h"

namespace {

constexpr const char* kAdminPassword = "Wall-Chk-Adm1n";
constexpr const char* kDemoPassword = "Wall-Chk-Dem0";

CServiceManager* svcm() { return CServiceManager::GetInstance(); }

// Builds an output's channel id from a device id and an index, as the store itself does.
CHN_ID output(DEV_ID dev, int k) { return svc::org::furtherChannelId(dev, k); }

int login(const char* user)
{
    svcm()->SessionLogout();
    return svcm()->SessionLogin(user, QByteArray(user) == "admin" ? kAdminPassword : kDemoPassword, 0);
}

// A new 2 x 2 DC wall on the free TQX output and Decoder 2's first output.
CVideoWallInfo newDcWall()
{
    // Rows 2 and columns 2 allow screens 1 to 4; screens 1 and 4 are bound. The rows below bind
    // screen 5 to test the bounds, and bind screens 1 or 2 to test sharing.
    CVideoWallInfo w;
    w.wallType = VIDEO_WALL_DC;
    w.name = "Lobby Wall";
    w.rows = 2;
    w.columns = 2;
    w.videoFormat = 14;
    w.screenBindings[1].outputId = output(133, 1);
    w.screenBindings[4].outputId = output(131, 1);
    return w;
}

QList<int32_t> formatsOf(CHN_ID chn)
{
    CChannelBean c;
    c.channelType = CHANNEL_TYPE_DECODE_OUT;
    // Returns {-1} when GetChnInfo fails, so a failed lookup differs from an output with no
    // formats ({}).
    if (svcm()->GetChnInfo(chn, c) != 0)
        return {-1};
    return QList<int32_t>(c.decode.formats.begin(), c.decode.formats.end());
}

} // namespace

// Registers the edit function type so QTest can hold it in a data column.
Q_DECLARE_METATYPE(std::function<void(CVideoWallInfo&)>)

class TestSvcWallCheck : public QObject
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

    void checksRecord_data()
    {
        using Edit = std::function<void(CVideoWallInfo&)>;
        QTest::addColumn<long long>("wall");   // -1: the new DC wall above, else that stored wall
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<int>("code");
        const Edit none = [](CVideoWallInfo&) {};
        QTest::newRow("new wall") << -1LL << none << 0;
        QTest::newRow("empty name") << -1LL << Edit([](CVideoWallInfo& w) { w.name.clear(); }) << 2;
        // 21 ASCII characters are refused, yet 20 CJK characters (60 bytes in UTF-8) pass, so the
        // name limit counts characters, not bytes.
        QTest::newRow("21 characters") << -1LL << Edit([](CVideoWallInfo& w) { w.name = std::string(21, 'a'); }) << 2;
        QTest::newRow("20 Chinese characters")
            << -1LL << Edit([](CVideoWallInfo& w) { w.name = QString(20, QChar(0x5899)).toStdString(); }) << 0;
        QTest::newRow("name of another wall") << -1LL << Edit([](CVideoWallInfo& w) { w.name = "North"; }) << 7;
        QTest::newRow("no rows") << -1LL << Edit([](CVideoWallInfo& w) { w.rows = 0; }) << 2;
        QTest::newRow("37 columns") << -1LL << Edit([](CVideoWallInfo& w) { w.columns = 37; }) << 2;
        QTest::newRow("36 x 36") << -1LL << Edit([](CVideoWallInfo& w) { w.rows = w.columns = 36; }) << 0;
        // 27 is offered by no output; 15 is missing from an output of this wall, and both are
        // refused with 2.
        QTest::newRow("no format") << -1LL << Edit([](CVideoWallInfo& w) { w.videoFormat = 27; }) << 2;
        QTest::newRow("format an output lacks") << -1LL << Edit([](CVideoWallInfo& w) { w.videoFormat = 15; }) << 2;
        // A screen's own format overrides the wall format for that screen and is checked against
        // that screen's output.
        QTest::newRow("screen's own format offered")
            << -1LL << Edit([](CVideoWallInfo& w) { w.screenFormats[1] = 20; }) << 0;
        QTest::newRow("screen's own format lacking")
            << -1LL << Edit([](CVideoWallInfo& w) { w.screenFormats[4] = 26; }) << 2;
        QTest::newRow("output of another wall")
            << -1LL << Edit([](CVideoWallInfo& w) { w.screenBindings[2].outputId = output(130, 1); }) << 7;
        QTest::newRow("one output twice")
            << -1LL << Edit([](CVideoWallInfo& w) { w.screenBindings[2].outputId = output(133, 1); }) << 2;
        QTest::newRow("screen beyond the wall")
            << -1LL << Edit([](CVideoWallInfo& w) { w.screenBindings[5].outputId = output(132, 6); }) << 2;
        QTest::newRow("a camera bound") << -1LL << Edit([](CVideoWallInfo& w) { w.screenBindings[2].outputId = 102; })
                                        << 2;
        // Device 132 already carries one wall and allows at most one per device, so a second KT
        // wall on it gets 14.
        QTest::newRow("KT wall on a unit at its limit") << -1LL << Edit([](CVideoWallInfo& w) {
            w.wallType = VIDEO_WALL_KT;
            w.decoderId = 132;
            w.screenBindings.clear();
            w.screenBindings[1].outputId = output(132, 6);
        }) << 14;
        // Device 130 is not a KT unit; KtDevGetCap(130) likewise answers 8.
        QTest::newRow("KT wall on a decoder") << -1LL << Edit([](CVideoWallInfo& w) {
            w.wallType = VIDEO_WALL_KT;
            w.decoderId = 130;
        }) << 8;
        // Edits: North and South share outputs in the demo site; what a wall keeps stays allowed.
        QTest::newRow("North unchanged") << 1LL << none << 0;
        QTest::newRow("North renamed South") << 1LL << Edit([](CVideoWallInfo& w) { w.name = "South"; }) << 7;
        QTest::newRow("North takes a free output")
            << 1LL << Edit([](CVideoWallInfo& w) { w.screenBindings[4].outputId = output(133, 1); }) << 0;
        // Output 132/1 belongs to Control Room, so DevGetChannelStatus reports it as bound and
        // North may not take it.
        QTest::newRow("North takes the unit's output")
            << 1LL << Edit([](CVideoWallInfo& w) { w.screenBindings[4].outputId = output(132, 1); }) << 7;
        QTest::newRow("Control Room unchanged") << 3LL << none << 0;
        // Control Room's device allows at most 6 rows, so 7 rows are refused.
        QTest::newRow("Control Room 7 rows") << 3LL << Edit([](CVideoWallInfo& w) { w.rows = 7; }) << 2;
        QTest::newRow("Control Room format the unit lacks")
            << 3LL << Edit([](CVideoWallInfo& w) { w.videoFormat = 15; }) << 2;
        // 18 is among the unit's formats {13, 14, 18, 20}, while 15 is not.
        QTest::newRow("Control Room another unit format") << 3LL << Edit([](CVideoWallInfo& w) { w.videoFormat = 18; })
                                                          << 0;
        QTest::newRow("Control Room on a decoder output")
            << 3LL << Edit([](CVideoWallInfo& w) { w.screenBindings[6].outputId = output(133, 1); }) << 2;
        QTest::newRow("unknown wall") << 99LL << none << 8;
    }

    void checksRecord()
    {
        QFETCH(long long, wall);
        QFETCH(std::function<void(CVideoWallInfo&)>, edit);
        QFETCH(int, code);
        CVideoWallInfo w = newDcWall();
        // A stored wall replaces the new wall's fields. An unknown id keeps the new wall's fields
        // with wallId set to that id, which gives 8.
        if (wall > 0 && svcm()->VideoWallGetWall(wall, w) != 0)
            w.wallId = wall;   // an unknown wall keeps the new wall's fields
        edit(w);
        // The copy shows the check does not change the record; only the name is compared.
        const CVideoWallInfo before = w;
        QCOMPARE(svcm()->VideoWallCheckWallExist(w), code);
        // A check writes nothing.
        std::list<CVideoWallInfo> walls;
        QCOMPARE(svcm()->VideoWallGetList(walls), 0);
        // The wall count stays at the seeded 4, even for records the check accepts.
        QCOMPARE(int(walls.size()), 4);
        QCOMPARE(w.name, before.name);
    }

    void checkNeedsPermission()
    {
        CVideoWallInfo w = newDcWall();
        QCOMPARE(login("operator1"), 0);
        // A user without the permission gets 2026, and with no session the result is 2001.
        QCOMPARE(svcm()->VideoWallCheckWallExist(w), 2026);
        svcm()->SessionLogout();
        QCOMPARE(svcm()->VideoWallCheckWallExist(w), 2001);
    }

    void devicesAndOutputs()
    {
        // Device 130 carries North and South, device 132 carries Control Room, and device 131
        // carries none.
        QCOMPARE(svcm()->VideoWallGetDevWallNum(130), 2);
        QCOMPARE(svcm()->VideoWallGetDevWallNum(132), 1);
        QCOMPARE(svcm()->VideoWallGetDevWallNum(131), 0);
        QVERIFY(svcm()->CheckDecDevWallExist(130, VIDEO_WALL_DC) != 0);
        QCOMPARE(svcm()->CheckDecDevWallExist(130, VIDEO_WALL_KT), 0);
        QVERIFY(svcm()->CheckDecDevWallExist(132, VIDEO_WALL_KT) != 0);
        QCOMPARE(svcm()->CheckDecDevWallExist(133, VIDEO_WALL_DC), 0);

        // Status 1 only for another wall's binding.
        int32_t status = -1;
        // Asked for wall 3, its own output 132/1 counts as free (0); asked for no wall (-1), the
        // same output counts as bound (1).
        QCOMPARE(svcm()->DevGetChannelStatus(output(132, 1), 3, status), 0);
        QCOMPARE(status, 0);
        QCOMPARE(svcm()->DevGetChannelStatus(output(132, 1), -1, status), 0);
        QCOMPARE(status, 1);
        QCOMPARE(svcm()->DevGetChannelStatus(output(130, 1), 1, status), 0);
        QCOMPARE(status, 1);   // South binds it too
        QCOMPARE(svcm()->DevGetChannelStatus(output(133, 1), -1, status), 0);
        QCOMPARE(status, 0);
        status = 5;
        // An unknown device answers 8 and leaves status at the caller's 5.
        QCOMPARE(svcm()->DevGetChannelStatus(output(199, 1), -1, status), 8);
        QCOMPARE(status, 5);
    }

    void capabilities()
    {
        CPMRCapability unit;
        QCOMPARE(svcm()->KtDevGetCap(132, unit), 0);
        QCOMPARE(unit.maxWallsPerDevice, 1);
        QCOMPARE(QList<int32_t>(unit.formats.begin(), unit.formats.end()), (QList<int32_t>{13, 14, 18, 20}));
        CPMRCapability untouched;
        untouched.maxRows = 77;
        // A device without KT capability answers 8 and leaves the struct as given, with maxRows
        // still 77.
        QCOMPARE(svcm()->KtDevGetCap(130, untouched), 8);
        QCOMPARE(untouched.maxRows, 77);

        // A wall not yet added answers from its kind and device.
        CVideoWallInfo kt;
        kt.wallType = VIDEO_WALL_KT;
        kt.decoderId = 132;
        CPMRCapability cap;
        QCOMPARE(svcm()->VideoWallGetCap(kt, cap), 0);
        QCOMPARE(cap.maxWallsPerDevice, 1);
        QCOMPARE(cap.maxRows, 6);
        CVideoWallInfo dc;
        QCOMPARE(svcm()->VideoWallGetCap(dc, cap), 0);
        QCOMPARE(cap.maxRows, 36);
        QCOMPARE(cap.maxColumns, 36);
        // Formats of the online decoders' outputs only (Decoder 2 is offline).
        SvcTesting::SetOutputFormats(output(131, 1), {3});
        QCOMPARE(svcm()->VideoWallGetCap(dc, cap), 0);
        QCOMPARE(QList<int32_t>(cap.formats.begin(), cap.formats.end()),
                 (QList<int32_t>{13, 14, 15, 16, 17, 18, 19, 20}));

        // A stored wall keeps its own limits and gains its device's for those left open.
        CVideoWallInfo room;
        room.wallId = 3;
        // A stored wall is found by wallId alone; the other fields of room are left at their
        // defaults.
        QCOMPARE(svcm()->VideoWallGetCap(room, cap), 0);
        QCOMPARE(cap.maxDecodeWnds, 16);
        QCOMPARE(cap.maxLeds, 4);
        QCOMPARE(cap.maxWallsPerDevice, 1);
        QCOMPARE(cap.maxColumns, 6);
        room.wallId = 99;
        QCOMPARE(svcm()->VideoWallGetCap(room, cap), 8);
    }

    void outputFormats()
    {
        QCOMPARE(formatsOf(output(130, 1)), (QList<int32_t>{13, 14, 15, 16, 17, 18, 19, 20}));
        QCOMPARE(formatsOf(output(131, 2)), QList<int32_t>{});
        QCOMPARE(formatsOf(output(132, 1)), (QList<int32_t>{13, 14, 18, 20}));
        SvcTesting::SetOutputFormats(output(132, 1), {24, 13, 23});
        // The formats come back sorted, so {24, 13, 23} reads as {13, 23, 24}.
        QCOMPARE(formatsOf(output(132, 1)), (QList<int32_t>{13, 23, 24}));
        SvcTesting::Reset();
        // Reset ends the session, so the test logs in again, as init does.
        QCOMPARE(login("admin"), 0);
        QCOMPARE(formatsOf(output(132, 1)), (QList<int32_t>{13, 14, 18, 20}));
    }

    void defaultWallLayout_data()
    {
        QTest::addColumn<unsigned>("count");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        // Each grid holds at least count screens with at most one more column than rows (10 gives
        // 3 x 4 = 12). Zero gives 1 x 1, and large counts stop at 36 x 36.
        QTest::newRow("none") << 0u << 1 << 1;
        QTest::newRow("1") << 1u << 1 << 1;
        QTest::newRow("3") << 3u << 2 << 2;
        QTest::newRow("4") << 4u << 2 << 2;
        QTest::newRow("5") << 5u << 2 << 3;
        QTest::newRow("6") << 6u << 2 << 3;
        QTest::newRow("7") << 7u << 3 << 3;
        QTest::newRow("10") << 10u << 3 << 4;
        QTest::newRow("beyond 36 x 36") << 5000u << 36 << 36;
    }

    void defaultWallLayout()
    {
        QFETCH(unsigned, count);
        QFETCH(int, rows);
        QFETCH(int, columns);
        int r = 0, c = 0;
        CCommonUtil::GetDefaultWallLayout(count, r, c);
        QCOMPARE(r, rows);
        QCOMPARE(c, columns);
    }
};

QV_TEST_CLASS(TestSvcWallCheck)
#include "tst_svc_wall_check.moc"
