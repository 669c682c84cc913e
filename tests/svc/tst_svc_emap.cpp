/*
 * Tests the service's Emap and picture calls through CServiceManager against a seeded site: the
 * map tree and its layer limit, element names, per-user rights, deletion of zones and pictures
 * with everything below them, view positions written later to the store, and alarms related to hot
 * spots. MapEvents subscribes to the map event group and records each event as "type:A". Its take
 * waits for pending events before handing them over, so a test can compare exactly which events a
 * call raised. Every test starts from a reset service with the admin logged in and ends logged
 * out.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_alarm.h"
#include "svc_testing_emap.h"
#include "svc_testing_face.h"
#include <QDateTime>
#include <QImage>
#include <QImageReader>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <mutex>

namespace {

// Both values are put into the environment in initTestCase; init logs in with the admin one.
const char* const kAdminPw = "Adm1n-emap";
const char* const kDemoPw = "Dem0-emap";

CServiceManager* svcm() { return CServiceManager::GetInstance(); }

// Observes map events only from construction to destruction, so events from before a test creates
// it are not seen. Update and take share the seen list under the mutex.
class MapEvents : public IObserver<CEventBean>
{
public:
    MapEvents() { svcm()->AttachServiceEvent(this, EVENT_GROUP_EMAP); }
    ~MapEvents() override { svcm()->DetachServiceEvent(this, EVENT_GROUP_EMAP); }
    void Update(CEventBean* e) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        seen.append(QStringLiteral("%1:%2").arg(e->type).arg(e->A));
    }
    // Waits for pending events first, so that everything raised by earlier calls is in seen, then
    // returns the list and empties it.
    QStringList take()
    {
        SvcTesting::WaitEvents();
        std::lock_guard<std::mutex> lock(mutex);
        QStringList t = seen;
        seen.clear();
        return t;
    }
    std::mutex mutex;
    QStringList seen;
};

// Element names in list order, for comparing with expected lists.
QStringList names(const std::list<CEmapPointBean>& list)
{
    QStringList out;
    for (const CEmapPointBean& e : list)
        out << QString::fromStdString(e.name);
    return out;
}

// Builds a type 0 element, the kind these tests place as a hot spot, under map, linked to channel
// chn, at position 10, -20.
CEmapPointBean hotSpot(long long map, long long chn, const std::string& name)
{
    CEmapPointBean e;
    e.parentId = map;
    e.type = 0;
    e.linkId = chn;
    e.name = name;
    e.x = 10;
    e.y = -20;
    return e;
}

} // namespace

// Maps, hot spots, pictures, positions and related alarms in the service.
class TestSvcEmap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw);
        qputenv("QUORVEX_DEMO_PASSWORD", kDemoPw);
    }
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPw, 0), 0);
    }
    void cleanup() { svcm()->SessionLogout(); }

    void seededSite()
    {
        std::list<CEmapPointBean> top;
        QCOMPARE(svcm()->EmapGetHotZone(0, top), 0);
        // The top level holds Headquarters, then Branch Office. Headquarters is on layer 0, and
        // its picture is a 2400x1600 JPEG under the picture temp dir.
        QCOMPARE(names(top), (QStringList{"Headquarters", "Branch Office"}));
        CEmapBean hq;
        QCOMPARE(svcm()->EmapGetElement(top.front().id, hq), 0);
        QCOMPARE(hq.layer, 0);
        QVERIFY(names(hq.elements).contains("Main Building"));
        QVERIFY(names(hq.elements).contains("Lobby Camera"));
        CEmapPic pic;
        QCOMPARE(svcm()->PicGetElement(hq.linkId, pic), 0);
        QImageReader reader(pic.path);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(2400, 1600));
        QVERIFY(pic.path.startsWith(CCommonUtil::GetPicTempDir()));
        // Nesting reaches layer 6, where no zone may be added.
        long long deepest = 0;
        int layer = -1;
        // Follows the first child of each map that is not type 0, requiring each map to be one
        // layer below its parent, until a map has no such child. The deepest map found is on layer
        // 6.
        for (long long id = hq.id;;) {
            CEmapBean m;
            QCOMPARE(svcm()->EmapGetElement(id, m), 0);
            QCOMPARE(m.layer, layer + 1);
            layer = m.layer;
            deepest = id;
            long long next = 0;
            for (const CEmapPointBean& e : m.elements)
                if (e.type != 0 && next == 0)
                    next = e.id;
            if (next == 0)
                break;
            id = next;
        }
        QCOMPARE(layer, 6);
        CEmapPointBean zone;
        zone.parentId = deepest;
        zone.type = 1;
        zone.linkId = hq.linkId;
        zone.name = "Too Deep";
        // A zone under the layer 6 map is refused with 2, and zone.id is left at -1.
        QCOMPARE(svcm()->EmapAddElement(zone), 2);
        QCOMPARE(zone.id, -1LL);
        // One layer higher it is accepted and lands on layer 6.
        CEmapBean deep;
        QCOMPARE(svcm()->EmapGetElement(deepest, deep), 0);
        // Under the parent of that map the zone is accepted. The new id is written back into zone,
        // lies strictly between 0 and 0x7FFFFFFF, and the zone sits on layer 6.
        zone.parentId = deep.parentId;
        QCOMPARE(svcm()->EmapAddElement(zone), 0);
        CEmapBean added;
        QCOMPARE(svcm()->EmapGetElement(zone.id, added), 0);
        QCOMPARE(added.layer, 6);
        QVERIFY(zone.id > 0 && zone.id < 0x7FFFFFFFLL);
    }

    void namesRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("result");
        QTest::newRow("chinese") << QStringLiteral("大厅摄像机") << 0;
        QTest::newRow("sql") << QStringLiteral("'); DROP TABLE emap;--") << 0;
        // 64 characters pass and 65 are refused, as are an empty name and one holding a newline;
        // the Chinese and SQL names must come back unchanged.
        QTest::newRow("64") << QString(64, QLatin1Char('n')) << 0;
        QTest::newRow("65") << QString(65, QLatin1Char('n')) << 2;
        QTest::newRow("empty") << QString() << 2;
        QTest::newRow("control") << QStringLiteral("a\nb") << 2;
    }
    void namesRoundTrip()
    {
        QFETCH(QString, name);
        QFETCH(int, result);
        MapEvents events;
        CEmapPointBean e = hotSpot(1, 111, name.toStdString());
        // A refused add raises no event; an accepted one raises 53:1, and the name reads back
        // equal to what was sent.
        QCOMPARE(svcm()->EmapAddElement(e), result);
        if (result != 0) {
            QCOMPARE(events.take(), QStringList());
            return;
        }
        QCOMPARE(events.take(), QStringList{"53:1"});
        CEmapPointBean back;
        QCOMPARE(svcm()->EmapGetElement(e.id, back), 0);
        QCOMPARE(QString::fromStdString(back.name), name);
        // Renaming keeps the stored parent and kind whatever the caller sends.
        back.parentId = 2;
        // The service keeps the stored parent 1 and type 0 whatever the bean says, while color and
        // name take the new values. left(63) plus one character keeps even the 64-character name
        // within the limit.
        back.type = 1;
        const QString renamed = name.left(63) + QStringLiteral("2");
        back.name = renamed.toStdString();
        back.color = 4;
        QCOMPARE(svcm()->EmapModifyElement(back), 0);
        QCOMPARE(events.take(), QStringList{"53:1"});
        CEmapPointBean again;
        QCOMPARE(svcm()->EmapGetElement(e.id, again), 0);
        QCOMPARE(again.parentId, 1LL);
        QCOMPARE(again.type, 0);
        QCOMPARE(again.color, 4);
        QCOMPARE(QString::fromStdString(again.name), renamed);
    }

    void rights_data()
    {
        QTest::addColumn<QString>("user");
        // read is the expected result of the reading calls and write that of the changing ones;
        // review adds session permission 4 on top of the user's own rights.
        QTest::addColumn<bool>("review");   // map review (4) given to the session alone
        QTest::addColumn<int>("read");
        QTest::addColumn<int>("write");
        QTest::newRow("admin") << "admin" << false << 0 << 0;
        QTest::newRow("operator1") << "operator1" << false << 0 << 0;   // Edit E-map
        QTest::newRow("review only") << "operator2" << true << 0 << 2026;
        QTest::newRow("operator2") << "operator2" << false << 2026 << 2026;   // live view alone
        QTest::newRow("operator3") << "operator3" << false << 2026 << 2026;
    }
    void rights()
    {
        QFETCH(QString, user);
        QFETCH(bool, review);
        QFETCH(int, read);
        QFETCH(int, write);
        svcm()->SessionLogout();
        QCOMPARE(SvcTesting::LoginAs(user), 0);
        if (review)
            SvcTesting::SetSessionPermission(4, true);
        MapEvents events;
        CEmapPointBean e;
        // EmapModifyMapPos and EmapClearAlarm are expected to answer like the reading calls, while
        // modify and delete answer like the writing ones. A refused write must raise no 53:1.
        QCOMPARE(svcm()->EmapGetElement(24, e), read);
        QCOMPARE(svcm()->EmapModifyMapPos(1, 0, 0, 410), read);
        QCOMPARE(svcm()->EmapClearAlarm(24), read);
        e.id = 24;
        e.name = "Lobby";
        e.linkId = 110;
        QCOMPARE(svcm()->EmapModifyElement(e), write);
        std::list<CBatchTaskResult> rows{CBatchTaskResult()};
        rows.front().id = 20;
        QCOMPARE(svcm()->EmapDelHotPoints(rows), write);
        const QStringList seen = events.take();
        if (write != 0)
            QVERIFY(!seen.contains("53:1"));
        // Nothing to see before login.
        svcm()->SessionLogout();
        std::list<CEmapPointBean> top;
        // Once logged out, the top level reads as empty but with result 0, while a modify is
        // refused with 2001.
        QCOMPARE(svcm()->EmapGetHotZone(0, top), 0);
        QVERIFY(top.empty());
        QCOMPARE(svcm()->EmapModifyElement(e), 2001);
    }

    void deleteZoneTakesEverythingBelow()
    {
        MapEvents events;
        std::list<CBatchTaskResult> rows(3);
        auto it = rows.begin();
        (it++)->id = 3;    // Main Building with its nested zones and hot spots
        (it++)->id = 24;   // a hot spot is no zone
        it->id = 999;
        // Each row receives its own result: 0 for zone 3, and 8 for hot spot 24 and for the
        // unknown id 999. Zone 3 takes 4, 8, 30 and 31 with it, 24 remains, and a single 53:1 is
        // raised.
        QCOMPARE(svcm()->EmapDelHotZones(rows), 0);
        QList<int> results;
        for (const CBatchTaskResult& r : rows)
            results << r.result;
        QCOMPARE(results, (QList<int>{0, 8, 8}));
        for (long long id : {3LL, 4LL, 8LL, 30LL, 31LL}) {
            CEmapPointBean e;
            QCOMPARE(svcm()->EmapGetElement(id, e), 8);
        }
        CEmapPointBean lobby;
        QCOMPARE(svcm()->EmapGetElement(24, lobby), 0);
        QCOMPARE(events.take(), QStringList{"53:1"});
        // Deleting a top-level map reports the top level and the maps as a whole.
        std::list<CBatchTaskResult> top(1);
        top.front().id = 2;
        // Deleting the top-level map 2 raises 53:0 and 58:0 instead.
        QCOMPARE(svcm()->EmapDelHotZones(top), 0);
        QCOMPARE(events.take(), (QStringList{"53:0", "58:0"}));
    }

    void positionFromMemoryWrittenLater()
    {
        MapEvents events;
        // Positions are held in memory. The second call replaces the first, zoom 451 is refused
        // with 2, and reading gives 57, 68 and 431 without any event.
        QCOMPARE(svcm()->EmapModifyMapPos(3, 55, 66, 430), 0);
        QCOMPARE(svcm()->EmapModifyMapPos(3, 57, 68, 431), 0);
        QCOMPARE(svcm()->EmapModifyMapPos(3, 0, 0, 451), 2);
        CEmapBean m;
        QCOMPARE(svcm()->EmapGetElement(3, m), 0);
        QCOMPARE(m.hScroll, 57);
        QCOMPARE(m.vScroll, 68);
        QCOMPARE(m.zoom, 431);
        QCOMPARE(events.take(), QStringList());
        // FlushEmapPositions writes the held values to the store, and a separate SQLite connection
        // then reads them from the emap_elements row.
        SvcTesting::FlushEmapPositions();
        {
            // The connection and query live inside the block, so they are gone before
            // removeDatabase drops the named connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("emap_check"));
            db.setDatabaseName(SvcTesting::StorePath());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT h_scroll, v_scroll, zoom FROM emap_elements WHERE id = 3")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 57);
            QCOMPARE(q.value(1).toInt(), 68);
            QCOMPARE(q.value(2).toInt(), 431);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("emap_check"));
    }

    void relatedAlarms()
    {
        MapEvents events;
        std::list<long long> lobby;
        // Hot spot 24 has three alarms with ids descending, which is_sorted checks on the reversed
        // list. Hot spot 20 has none, and map 1's list equals 24's.
        QCOMPARE(svcm()->EmapGetRelatedAlarm(24, lobby), 0);
        QCOMPARE(int(lobby.size()), 3);
        QVERIFY(std::is_sorted(lobby.rbegin(), lobby.rend()));   // newest first
        std::list<long long> entrance;
        QCOMPARE(svcm()->EmapGetRelatedAlarm(20, entrance), 0);
        QVERIFY(entrance.empty());
        // A map's alarms are those of everything below it.
        std::list<long long> hq;
        QCOMPARE(svcm()->EmapGetRelatedAlarm(1, hq), 0);
        QCOMPARE(hq, lobby);
        // Two alarms on hot spot 31 raise 54:0; map 3 then has two alarms and map 1 has five.
        QVERIFY(SvcTesting::SetEmapAlarms(31, 2));   // PTZ Dome, below Main Building
        QVERIFY(events.take().contains("54:0"));
        std::list<long long> building;
        QCOMPARE(svcm()->EmapGetRelatedAlarm(3, building), 0);
        QCOMPARE(int(building.size()), 2);
        hq.clear();
        QCOMPARE(svcm()->EmapGetRelatedAlarm(1, hq), 0);
        QCOMPARE(int(hq.size()), 5);
        // Clearing the top map clears everything below it.
        QCOMPARE(svcm()->EmapClearAlarm(1), 0);
        QCOMPARE(events.take(), QStringList{"54:0"});
        hq.clear();
        lobby.clear();
        QCOMPARE(svcm()->EmapGetRelatedAlarm(1, hq), 0);
        QCOMPARE(svcm()->EmapGetRelatedAlarm(24, lobby), 0);
        QVERIFY(hq.empty());
        QVERIFY(lobby.empty());
        // Acknowledged alarms are no longer related.
        QVERIFY(SvcTesting::SetEmapAlarms(24, 1));
        lobby.clear();
        QCOMPARE(svcm()->EmapGetRelatedAlarm(24, lobby), 0);
        QCOMPARE(int(lobby.size()), 1);
        std::list<long long> ack = lobby;
        // One new alarm is set on 24; acknowledging it through AlarmCheck removes it from the
        // related list.
        QCOMPARE(svcm()->AlarmCheck(ack, "seen"), 0);
        lobby.clear();
        QCOMPARE(svcm()->EmapGetRelatedAlarm(24, lobby), 0);
        QVERIFY(lobby.empty());
    }

    // Only alarms of sources the user may read are related, and only they change the hot spots'
    // alarm state: the Lobby Camera (hot spot 24) is operator1's and not operator2's, Parking
    // Entry (33) operator2's and not operator1's.
    void relatedAlarmsFollowTheUsersSources_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("lobby");
        QTest::addColumn<bool>("parking");
        QTest::newRow("admin1") << "admin1" << true << true;
        QTest::newRow("admin2") << "admin2" << true << true;
        QTest::newRow("operator1") << "operator1" << true << false;
        QTest::newRow("operator2") << "operator2" << false << true;
    }
    void relatedAlarmsFollowTheUsersSources()
    {
        QFETCH(QString, user);
        QFETCH(bool, lobby);
        QFETCH(bool, parking);
        // Alarms are set on 33 first, so the admin sees three on 24, two on 33 and five on map 1.
        QVERIFY(SvcTesting::SetEmapAlarms(33, 2));
        std::list<long long> lobbyIds;
        std::list<long long> parkingIds;
        std::list<long long> all;
        QCOMPARE(svcm()->EmapGetRelatedAlarm(24, lobbyIds), 0);
        QCOMPARE(svcm()->EmapGetRelatedAlarm(33, parkingIds), 0);
        QCOMPARE(svcm()->EmapGetRelatedAlarm(1, all), 0);
        QCOMPARE(int(lobbyIds.size()), 3);
        QCOMPARE(int(parkingIds.size()), 2);
        QCOMPARE(int(all.size()), 5);

        svcm()->SessionLogout();
        QCOMPARE(SvcTesting::LoginAs(user), 0);
        SvcTesting::SetSessionPermission(4, true);   // map review: operator2 has no map rows
        std::list<long long> expected;
        // The expected list is the admin's list for map 1 filtered to the ids from the sources
        // this user may read, with order kept.
        for (long long id : all)
            if ((lobby && std::count(lobbyIds.begin(), lobbyIds.end(), id))
                || (parking && std::count(parkingIds.begin(), parkingIds.end(), id)))
                expected.push_back(id);
        std::list<long long> hq;
        std::list<long long> lobbyRead;
        std::list<long long> parkingRead;
        QCOMPARE(svcm()->EmapGetRelatedAlarm(1, hq), 0);
        QCOMPARE(svcm()->EmapGetRelatedAlarm(24, lobbyRead), 0);
        QCOMPARE(svcm()->EmapGetRelatedAlarm(33, parkingRead), 0);
        QCOMPARE(hq, expected);
        QCOMPARE(lobbyRead, lobby ? lobbyIds : std::list<long long>());
        QCOMPARE(parkingRead, parking ? parkingIds : std::list<long long>());

        // A new alarm of a placed source announces a changed alarm state to its users alone.
        MapEvents events;
        // Drops the events raised above. Motion alarms on channels 110 and 170 must then raise one
        // 54:0 for each source this row's user may read.
        events.take();   // those of the alarms set above
        for (const long long chn : {110LL, 170LL}) {
            CAlarmBean a;
            a.alarmType = ALARM_TYPE_MOTION_START;
            a.sourceId = chn;
            a.sourceName = "camera";
            a.alarmTime = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString();
            SvcTesting::RaiseAlarm(a, {});
        }
        QCOMPARE(events.take().count(QStringLiteral("54:0")), int(lobby) + int(parking));
    }

    void relatedPoint()
    {
        CEmapPointBean p;
        // Channel 110 belongs to hot spot 24 under map 1; channel 117 has no hot spot and gives 8.
        QCOMPARE(svcm()->EmapGetRelatedPoint(110, p), 0);
        QCOMPARE(p.id, 24LL);
        QCOMPARE(p.parentId, 1LL);
        QCOMPARE(svcm()->EmapGetRelatedPoint(117, p), 8);
    }

    void pictureChecks_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("ext");
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        auto encode = [&](const char* fmt) {
            QByteArray b;
            QBuffer buf(&b);
            buf.open(QIODevice::WriteOnly);
            img.save(&buf, fmt);
            return b;
        };
        // The type follows the content, not the name: JPEG bytes named .bmp are stored as jpg,
        // while the text file and the GIF are refused with 2.
        QTest::newRow("png") << encode("PNG") << "plan.png" << 0 << "png";
        QTest::newRow("jpeg named bmp") << encode("JPEG") << "plan.bmp" << 0 << "jpg";
        QTest::newRow("bmp") << encode("BMP") << "plan.bmp" << 0 << "bmp";
        QTest::newRow("text named jpg") << QByteArray("not a picture\n") << "plan.jpg" << 2 << "";
        QTest::newRow("gif") << QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14) << "plan.gif" << 2 << "";
        QByteArray big = encode("PNG");
        // A PNG padded with zeros to 20971521 bytes is refused, and one padded to 20971520 bytes
        // is accepted.
        big.append(QByteArray(20971521 - big.size(), '\0'));
        QTest::newRow("20971521 bytes") << big << "big.png" << 2 << "";
        QByteArray limit = encode("PNG");
        limit.append(QByteArray(20971520 - limit.size(), '\0'));
        QTest::newRow("20971520 bytes") << limit << "limit.png" << 0 << "png";
    }
    void pictureChecks()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, fileName);
        QFETCH(int, result);
        QFETCH(QString, ext);
        QTemporaryDir dir;
        QFile f(dir.filePath(fileName));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        CEmapPic pic;
        pic.name = QStringLiteral("plan");
        pic.path = f.fileName();
        // On success, the copy is named <id>.<ext> in the picture temp dir, holds exactly the
        // uploaded bytes and reads back by id.
        QCOMPARE(svcm()->PicAddElement(pic), result);
        if (result != 0)
            return;
        QCOMPARE(pic.fileName, QStringLiteral("%1.%2").arg(pic.id).arg(ext));
        QCOMPARE(pic.path, CCommonUtil::GetPicTempDir() + QLatin1Char('/') + pic.fileName);
        QFile copy(pic.path);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), content);
        CEmapPic back;
        QCOMPARE(svcm()->PicGetElement(pic.id, back), 0);
        QCOMPARE(back.fileName, pic.fileName);
    }

    void pictureRefusals()
    {
        QTemporaryDir dir;
        CEmapPic pic;
        pic.name = QStringLiteral("folder");
        pic.path = dir.path();
        // A folder and a missing file are both refused with 2; operator2 is refused picture
        // deletion with 2026.
        QCOMPARE(svcm()->PicAddElement(pic), 2);
        pic.path = dir.filePath(QStringLiteral("missing.png"));
        QCOMPARE(svcm()->PicAddElement(pic), 2);
        svcm()->SessionLogout();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("operator2")), 0);
        std::list<CBatchTaskResult> rows(1);
        rows.front().id = 1;
        QCOMPARE(svcm()->PicDelElements(rows), 2026);
    }

    void deletingPictureDeletesItsMaps()
    {
        MapEvents events;
        CEmapPic pic;
        QCOMPARE(svcm()->PicGetElement(3, pic), 0);
        QVERIFY(QFile::exists(pic.path));
        std::list<CBatchTaskResult> rows(2);
        rows.front().id = 3;
        rows.back().id = 77;
        // Deleting picture 3 removes its file, the maps 2 and 5 and everything below 5, such as 8,
        // while 4 stays. The unknown id 77 gives 8, and the events include 58:0 and 53:4.
        QCOMPARE(svcm()->PicDelElements(rows), 0);
        QCOMPARE(rows.front().result, 0);
        QCOMPARE(rows.back().result, 8);
        QVERIFY(!QFile::exists(pic.path));
        CEmapPointBean e;
        QCOMPARE(svcm()->EmapGetElement(2, e), 8);   // Branch Office used it
        QCOMPARE(svcm()->EmapGetElement(5, e), 8);   // Wing A and everything below
        QCOMPARE(svcm()->EmapGetElement(8, e), 8);
        QCOMPARE(svcm()->EmapGetElement(4, e), 0);   // Floor 1 stays
        const QStringList seen = events.take();
        QVERIFY(seen.contains("58:0"));
        QVERIFY(seen.contains("53:4"));
    }
};
QV_TEST_CLASS(TestSvcEmap)
#include "tst_svc_emap.moc"
