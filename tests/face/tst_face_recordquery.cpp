// Face record queries of the service: conditions, rights, kept results per kind, fetches by
// index and the snapshot fetch.
#include "face_test_util.h"
#include <QDateTime>
#include <QImage>
#include <QThread>
#include <atomic>
#include <limits>

using namespace facetest;

namespace {

// Builds one condition item from a key, an operator code and a value text; every query in these
// tests is made only of such triples.
CAlarmQueryCondItem item(int key, int op, const std::string& value)
{
    CAlarmQueryCondItem i;
    i.key = key;
    i.op = op;
    i.value = value;
    return i;
}

// Keeps the items in the order given, and the service receives them in that order, as the recorded
// call checked in memberFiltersAndInclusiveBounds shows.
CAlarmQueryCond cond(std::initializer_list<CAlarmQueryCondItem> items, int pageSize = 16)
{
    CAlarmQueryCond c;
    c.pageSize = pageSize;
    c.items = items;
    return c;
}

std::string secs(qint64 s)
{
    return std::to_string(s);
}

qint64 todayStart()
{
    // Local midnight of the current date in epoch seconds, so the day window follows the machine's
    // clock and time zone.
    return QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch();
}

CAlarmQueryCond today(std::initializer_list<CAlarmQueryCondItem> more = {})
{
    // Key 1 with ops 3 and 4 bounds the time; midnight plus 86399 (24 × 3600 − 1) is the day's
    // last second, and a record at either bound is still included.
    CAlarmQueryCond c = cond({item(1, 3, secs(todayStart())), item(1, 4, secs(todayStart() + 86399))});
    // Extra items go between the time bounds and the closing (1,7,"") item, which stays last with
    // an empty value; refusedQueryKeepsResult shows that a value on it is refused.
    for (const CAlarmQueryCondItem& i : more)
        c.items.push_back(i);
    c.items.push_back(item(1, 7, ""));
    return c;
}

// Runs the query, and the service keeps its result for that record kind for later fetches; returns
// the total, or -1 on any nonzero code, which is also written to code when asked.
int count(const CAlarmQueryCond& c, tagFaceRecordType kind, int* code = nullptr)
{
    int total = -1;
    const int r = svcm()->FaceAlarmQueryElement(c, kind, total);
    if (code)
        *code = r;
    return r == 0 ? total : -1;
}

const tagFaceRecordType kPassing = FACE_RECORD_PASSING;
const tagFaceRecordType kAlarm = FACE_RECORD_ALARM;

} // namespace

class TestFaceRecordQuery : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetAndLogin(); }

    void demoSite()
    {
        // Today's pass-through records number 40; older days and the alarm kind are counted next.
        QCOMPARE(count(today(), kPassing), 40);
        // Older days add more; the alarm records are a kind of their own.
        QCOMPARE(count(cond({item(1, 7, "")}), kPassing), 60);
        QCOMPARE(count(cond({item(1, 7, "")}), kAlarm), 60);
        std::list<CFaceAlarmLogInfo> list;
        // The 60-record pass-through query above replaced the kept pass-through result, so today's
        // query is run again before its 40 rows are fetched; the alarm query in between does not
        // touch it.
        QCOMPARE(count(today(), kPassing), 40);
        QCOMPARE(svcm()->FaceAlarmGetElement(0, 40, kPassing, list), 0);
        QCOMPARE(int(list.size()), 40);
        QSet<QString> names;
        int noFace = 0, undecodable = 0, comma = 0, formula = 0;
        QSet<QString> sizes;
        // Starts at the largest time so the first record always passes the newest-first check.
        N_TIME_T previous = std::numeric_limits<N_TIME_T>::max();
        for (const CFaceAlarmLogInfo& r : list) {
            // Every id must be positive and fit in 31 bits.
            QVERIFY(r.alarmId > 0 && r.alarmId < (1LL << 31));
            QVERIFY2(r.alarmTime <= previous, "newest first");
            previous = r.alarmTime;
            QVERIFY(!r.snapPicName.empty());
            names << QString::fromStdString(r.snapPicName);
            if (!r.facePicName.empty())
                names << QString::fromStdString(r.facePicName);
            noFace += r.facePic.isEmpty() ? 1 : 0;
            QImage scene;
            if (!scene.loadFromData(r.snapPic))
                ++undecodable;
            else
                sizes << QStringLiteral("%1x%2").arg(scene.width()).arg(scene.height());
            comma += r.alarmSource.find(',') != std::string::npos ? 1 : 0;
            formula += r.alarmSource.rfind("=", 0) == 0 ? 1 : 0;
        }
        // Each record adds its scene name, and a face name when it has one; the total assumes a
        // face name exactly on records with face bytes, e.g. noFace 2 gives 40 + 38 = 78, so no
        // name may repeat.
        QCOMPARE(names.size(), 40 + 40 - noFace);
        QVERIFY(noFace >= 1);
        // Exactly one of today's scenes fails to decode, and the decodable ones come in just the
        // two sizes checked below.
        QCOMPARE(undecodable, 1);
        // The data must contain at least one source with a comma and one that starts with '='.
        QVERIFY(comma >= 1);
        QVERIFY(formula >= 1);
        QCOMPARE(sizes, (QSet<QString>{QStringLiteral("1920x1080"), QStringLiteral("1280x960")}));
    }

    void faceAtItsRectangle()
    {
        QCOMPARE(count(today(), kPassing), 40);
        std::list<CFaceAlarmLogInfo> list;
        QCOMPARE(svcm()->FaceAlarmGetElement(0, 1, kPassing, list), 0);
        QCOMPARE(int(list.size()), 1);
        const CFaceAlarmLogInfo& r = list.front();
        QImage scene, face;
        QVERIFY(scene.loadFromData(r.snapPic));
        QVERIFY(face.loadFromData(r.facePic));
        // faceRect holds corners in 1/10000 of the scene's width and height, e.g. 2500 on a
        // 1920-wide scene gives x 480; QRect treats both points as inclusive, so its size is one
        // more than their difference.
        const QRect rect(QPoint(int(quint32(r.faceRect[0]) * quint32(scene.width()) / 10000u),
                                int(quint32(r.faceRect[1]) * quint32(scene.height()) / 10000u)),
                         QPoint(int(quint32(r.faceRect[2]) * quint32(scene.width()) / 10000u),
                                int(quint32(r.faceRect[3]) * quint32(scene.height()) / 10000u)));
        // The face crop has exactly the size of that rectangle.
        QCOMPARE(face.size(), rect.size());
        // The same fetch gives the same bytes (the export relies on it).
        std::list<CFaceAlarmLogInfo> again;
        QCOMPARE(svcm()->FaceAlarmGetElement(0, 1, kPassing, again), 0);
        QCOMPARE(again.front().snapPic, r.snapPic);
        QCOMPARE(again.front().facePic, r.facePic);
    }

    void filters_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key3");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("expected");
        // Counts cover yesterday and today, or only today when kind is 0.
        QTest::newRow("source contains, any case") << 0 << "lobby" << "" << 10;
        QTest::newRow("source with a comma") << 0 << "gate 1, n" << "" << 2;
        // '%' and '_' are matched as plain characters, and no source contains them, so both rows
        // expect 0.
        QTest::newRow("wildcards are text") << 0 << "%" << "" << 0;
        QTest::newRow("underscore is text") << 0 << "_" << "" << 0;
        QTest::newRow("blacklist") << 1 << "" << "909" << 37;
        QTest::newRow("whitelist") << 1 << "" << "911" << 23;
        // Key 3 matches regardless of case, so "LOBBY" finds the lobby records.
        QTest::newRow("whitelist lobby") << 1 << "LOBBY" << "911" << 6;
    }
    void filters()
    {
        QFETCH(int, kind);
        QFETCH(QString, key3);
        QFETCH(QString, type);
        QFETCH(int, expected);
        // Window from yesterday's midnight to today's last second.
        CAlarmQueryCond c = cond({item(1, 3, secs(todayStart() - 86400)), item(1, 4, secs(todayStart() + 86399))});
        // Key 3 with op 5 is the source-contains condition used by the first four rows.
        if (!key3.isEmpty())
            c.items.push_back(item(3, 5, key3.toStdString()));
        if (!type.isEmpty())
            c.items.push_back(item(2, 0, type.toStdString()));
        c.items.push_back(item(1, 7, ""));
        if (kind == 0) {   // only today's records
            // front() is the start bound; raising it to today's midnight narrows the window to one
            // day.
            c.items.front().value = secs(todayStart());
        }
        QCOMPARE(count(c, tagFaceRecordType(kind)), expected);
    }

    void memberFiltersAndInclusiveBounds()
    {
        // Alarm records with chosen members and times.
        std::list<CFaceInfo> members;
        int total = 0;
        CFaceMemberQueryCond mc;
        mc.nPageSize = 100;
        // Fetches up to 100 members of the watch list; the first two receive an alarm record each.
        QCOMPARE(svcm()->FaceQueryLib(kWatchList, mc, total, members), 0);
        QVERIFY(members.size() >= 2);
        const CFaceInfo first = members.front();
        const CFaceInfo second = *std::next(members.begin());
        for (const CFaceInfo& m : {first, second}) {
            CFaceAlarmLogInfo a;
            // Both records sit at second 1000000 so the time bounds below can be set exactly to
            // it.
            a.alarmTime = 1000000;
            a.alarmSource = "Door";
            a.member.lFaceId = m.lFaceId;
            // AddFaceRecord returns the new record's id, which is positive on success.
            QVERIFY(SvcTesting::AddFaceRecord(1, a) > 0);
        }
        const auto run = [](std::initializer_list<CAlarmQueryCondItem> items) {
            // Start and end both equal 1000000, so the records match only because the two bounds
            // are inclusive.
            CAlarmQueryCond c = cond({item(1, 3, "1000000"), item(1, 4, "1000000")});
            for (const CAlarmQueryCondItem& i : items)
                c.items.push_back(i);
            c.items.push_back(item(2, 0, "909"));
            c.items.push_back(item(1, 7, ""));
            return count(c, kAlarm);
        };
        QCOMPARE(run({}), 2);   // both bounds include the record's second
        // Expected count for a contains-match on first's value: first's record always matches, and
        // second's does as well when its field contains first's text in any case, e.g. "Al"
        // against "Alma" gives 2.
        const auto containing = [&](std::string CFaceInfo::*field) {
            const QString key = QString::fromStdString(first.*field);
            return 1 + int(QString::fromStdString(second.*field).contains(key, Qt::CaseInsensitive));
        };
        QCOMPARE(run({item(11, 5, first.strName)}), containing(&CFaceInfo::strName));
        QCOMPARE(run({item(12, 5, first.strIdNo)}), containing(&CFaceInfo::strIdNo));
        // The birthday condition expects second's record only when both birthdays are equal.
        QCOMPARE(run({item(14, 5, first.strBirthday)}), first.strBirthday == second.strBirthday ? 2 : 1);
        // Gender "1" matches any nonzero nGender and "0" matches the rest, so the two counts add
        // up to 2.
        const int male = (first.nGender != 0) + (second.nGender != 0);
        QCOMPARE(run({item(13, 0, "1")}), male);
        QCOMPARE(run({item(13, 0, "0")}), 2 - male);
        const auto journal = calls(QStringLiteral("FaceAlarmQueryElement"));
        // The journal entry starts with the kind and the page size, then lists the items in the
        // order they were added; the last run was the gender "0" query.
        QCOMPARE(journal.last(), QStringLiteral("1, 16, 0, (1,3,1000000)(1,4,1000000)(13,0,0)(2,0,909)(1,7,)"));
    }

    void refusedQueryKeepsResult_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("value");
        QTest::newRow("unknown key") << 99 << 0 << "1";
        QTest::newRow("unknown op") << 3 << 0 << "Lobby";
        // A time value must be numeric, so a word is refused.
        QTest::newRow("text as time") << 1 << 3 << "yesterday";
        QTest::newRow("closing with value") << 1 << 7 << "x";
        // Type and member keys are refused for pass-through records, which are kind 0.
        QTest::newRow("type on pass-through") << 2 << 0 << "909";
        QTest::newRow("member key on pass-through") << 11 << 5 << "A";
        // A time value with extra text after the number is refused, not run.
        QTest::newRow("sql in a time") << 1 << 4 << "0 OR 1=1";
    }
    void refusedQueryKeepsResult()
    {
        QFETCH(int, key);
        QFETCH(int, op);
        QFETCH(QString, value);
        // Puts a 40-record result in place first, so it can be shown to survive the refused query.
        QCOMPARE(count(today(), kPassing), 40);
        int code = 0;
        QCOMPARE(count(today({item(key, op, value.toStdString())}), kPassing, &code), -1);
        QCOMPARE(code, 2);
        std::list<CFaceAlarmLogInfo> list;
        // Index 32 still yields 8 rows (40 − 32), so the refused query left the earlier result
        // untouched.
        QCOMPARE(svcm()->FaceAlarmGetElement(32, 16, kPassing, list), 0);
        QCOMPARE(int(list.size()), 8);
    }

    void fetchesByIndex()
    {
        QCOMPARE(count(today(), kPassing), 40);
        std::list<CFaceAlarmLogInfo> page1, page3, past;
        QCOMPARE(svcm()->FaceAlarmGetElement(0, 16, kPassing, page1), 0);
        // The third page of 16 starts at index 32 and holds only the last 8 records.
        QCOMPARE(svcm()->FaceAlarmGetElement(32, 16, kPassing, page3), 0);
        QCOMPARE(int(page1.size()), 16);
        QCOMPARE(int(page3.size()), 8);
        // One at a time gives the same records in the same order, and replaces the list.
        std::list<CFaceAlarmLogInfo> one;
        for (int i = 0; i < 3; ++i) {
            // The same list is reused, and its size stays 1, so each fetch replaces the list's
            // contents instead of appending.
            QCOMPARE(svcm()->FaceAlarmGetElement(i, 1, kPassing, one), 0);
            QCOMPARE(int(one.size()), 1);
            QCOMPARE(one.front().alarmId, std::next(page1.begin(), i)->alarmId);
        }
        // The stale entry shows that a fetch at index 40, equal to the total, succeeds and leaves
        // the list empty.
        past.push_back(CFaceAlarmLogInfo());
        QCOMPARE(svcm()->FaceAlarmGetElement(40, 16, kPassing, past), 0);
        QVERIFY(past.empty());
        // A negative index is refused with code 2.
        QCOMPARE(svcm()->FaceAlarmGetElement(-1, 16, kPassing, past), 2);
        // The kinds keep their own results.
        QCOMPARE(count(cond({item(2, 0, "911"), item(1, 7, "")}), kAlarm), 23);
        // The alarm query above did not replace the pass-through result, so index 32 still gives
        // 8.
        QCOMPARE(svcm()->FaceAlarmGetElement(32, 16, kPassing, page3), 0);
        QCOMPARE(int(page3.size()), 8);
        std::list<CFaceAlarmLogInfo> alarms;
        QCOMPARE(svcm()->FaceAlarmGetElement(0, 16, kAlarm, alarms), 0);
        QCOMPARE(int(alarms.size()), 16);
        for (const CFaceAlarmLogInfo& a : alarms) {
            // Whitelist alarms carry libType 1 and a linked member with a name.
            QCOMPARE(a.libType, 1);
            QVERIFY(!a.member.strName.empty());
        }
    }

    void rights_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("permission");
        QTest::newRow("pass-through needs 23") << 0 << 23;
        QTest::newRow("alarms need 21") << 1 << 21;
    }
    void rights()
    {
        QFETCH(int, kind);
        QFETCH(int, permission);
        const tagFaceRecordType type = tagFaceRecordType(kind);
        QVERIFY(count(cond({item(1, 7, "")}), type) > 0);
        // Removes only this kind's permission in the current session.
        SvcTesting::SetSessionPermission(permission, false);
        int code = 0;
        QCOMPARE(count(cond({item(1, 7, "")}), type, &code), -1);
        // Both the query and the fetch of the denied kind return 2026.
        QCOMPARE(code, 2026);
        std::list<CFaceAlarmLogInfo> list;
        QCOMPARE(svcm()->FaceAlarmGetElement(0, 1, type, list), 2026);
        // The other kind is not affected.
        QVERIFY(count(cond({item(1, 7, "")}), tagFaceRecordType(1 - kind)) > 0);
        svcm()->SessionLogout();
        // After logout, both the fetch and the big-picture request return 2001.
        QCOMPARE(svcm()->FaceAlarmGetElement(0, 1, type, list), 2001);
        CFaceAlarmLogInfo r;
        r.alarmId = 1001;
        QCOMPARE(svcm()->FaceGetBigPicSingle(r), 2001);
    }

    void bigPicture()
    {
        CFaceAlarmLogInfo stored;
        stored.alarmTime = 5000;
        stored.snapPic = QByteArray("scene bytes");
        stored.snapPicName = "s.jpg";
        // Stores a kind 0 record with literal scene bytes; its returned id must be positive.
        const long long id = SvcTesting::AddFaceRecord(0, stored);
        QVERIFY(id > 0);
        CFaceAlarmLogInfo r;
        r.alarmId = id;
        QCOMPARE(svcm()->FaceGetBigPicSingle(r), 0);
        // The stored bytes come back unchanged.
        QCOMPARE(r.snapPic, QByteArray("scene bytes"));
        r.alarmId = 1039;   // a drawn demo scene
        QCOMPARE(svcm()->FaceGetBigPicSingle(r), 0);
        QImage img;
        QVERIFY(img.loadFromData(r.snapPic));
        r.alarmId = 999999;
        // An unknown record id returns 8.
        QCOMPARE(svcm()->FaceGetBigPicSingle(r), 8);
        // Removing permission 23, the pass-through right, also blocks the big picture of a stored
        // record.
        SvcTesting::SetSessionPermission(23, false);
        r.alarmId = id;
        QCOMPARE(svcm()->FaceGetBigPicSingle(r), 2026);
    }

    void fetchFromOtherThreads()
    {
        QCOMPARE(count(today(), kPassing), 40);
        QVector<qint64> ids(40);
        std::atomic<int> failures{0};
        QList<QThread*> threads;
        // Thread t takes indices t, t+4, …, so the four threads together cover 0..39 once each and
        // never write the same slot of ids.
        for (int t = 0; t < 4; ++t) {
            threads << QThread::create([&, t]() {
                std::list<CFaceAlarmLogInfo> one;
                for (int i = t; i < 40; i += 4) {
                    // Each thread keeps its own list, and failures is atomic because all threads
                    // increment it.
                    if (svcm()->FaceAlarmGetElement(i, 1, kPassing, one) != 0 || one.size() != 1)
                        ++failures;
                    else
                        ids[i] = one.front().alarmId;
                }
            });
            threads.last()->start();
        }
        for (QThread* t : threads) {
            // Waits up to 60 seconds for each thread before deleting it.
            QVERIFY(t->wait(60000));
            delete t;
        }
        QCOMPARE(failures.load(), 0);
        std::list<CFaceAlarmLogInfo> all;
        // One fetch of all 40 must match the ids slot by slot, so the concurrent single fetches
        // saw the same order.
        QCOMPARE(svcm()->FaceAlarmGetElement(0, 40, kPassing, all), 0);
        int i = 0;
        for (const CFaceAlarmLogInfo& r : all)
            QCOMPARE(ids[i++], r.alarmId);
    }
};

QV_TEST_CLASS(TestFaceRecordQuery)
#include "tst_face_recordquery.moc"
