// Vehicle record searches: the service's query and pages, and the two record pages driven as
// an operator would (conditions, paging, rows, reset).
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include "custom_edit.h"
#include "vehicle_recordalarm.h"
#include "vehicle_recorddetail.h"
#include "vehicle_recordpassing.h"
#include "vehicle_test_util.h"
#include "svc_testing_seed.h"
#include <QScopeGuard>

using namespace vehicletest;

namespace {
// 2024-03-10 in the tests' time zone (Europe/Berlin).
const QDateTime kDay(QDate(2024, 3, 10), QTime(0, 0));

// n records of a type on 2024-03-10 from 08:00, a minute apart, newest last.
void addRecords(int flags, int n)
{
    CVehicleRecordLogInfo r;
    r.recordFlags = flags;
    // The first record's time is midnight of kDay plus 8 × 3600 = 28800 seconds, so 08:00; the
    // others follow from it.
    r.snapshotTime = static_cast<N_TIME_T>(kDay.addSecs(8 * 3600).toSecsSinceEpoch());
    r.cameraName = "Gate";
    r.plateNumber = "PAB123";
    r.platePicName = "plate.png";
    r.platePicData = png(220, 64);
    // The third argument spaces the n copies 60 seconds apart, so copy i carries 08:00 plus i
    // minutes. The helper must report every one of them stored.
    QCOMPARE(SvcTesting::AddVehicleRecords(r, n, 60), n);
}

// This only sets the two edits and starts no search; callers click queryBtn themselves.
void setRange(const VehicleRecordQuery::Widgets& w, const QDateTime& from, const QDateTime& to)
{
    w.oStartTimeEdit->setDateTime(from);
    w.oEndTimeEdit->setDateTime(to);
}

void typePage(const VehicleRecordQuery::Widgets& w, const QString& text)
{
    // Selecting first makes the typed text replace the page number instead of being appended to
    // it. Return then commits it as an operator would.
    w.pageEdit->selectAll();
    QTest::keyClicks(w.pageEdit, text);
    QTest::keyClick(w.pageEdit, Qt::Key_Return);
}

// Gives one character per paging button, in the order home, prev, next, last. For example, "0011"
// is the first of several pages: home and prev are off, next and last are on.
QString buttons(const VehicleRecordQuery::Widgets& w)
{
    QString s;
    for (QPushButton* b : {w.homeBtn, w.prevBtn, w.nextBtn, w.lastBtn})
        s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

QString condItems(int type)
{
    // The journal records each query as "type, x, y, items", e.g. "1, 0, 0, (15,5,PAB123) (1,7,)".
    // Only the latest entry is checked.
    const QStringList args = calls(QStringLiteral("VehicleRecordQueryElement"));
    if (args.isEmpty())
        return QString();
    const QString last = args.last();
    // If the type is wrong, the whole entry comes back with a prefix, so the comparison fails and
    // shows what was actually sent.
    if (!last.startsWith(QString::number(type) + QStringLiteral(", ")))
        return QStringLiteral("type of ") + last;
    // Field 3 on, split at ", ", is the item list; items use bare commas, so they stay whole. The
    // example above yields "(15,5,PAB123) (1,7,)".
    return last.section(QStringLiteral(", "), 3);
}
// Every field of a record as one text, the pictures by their bytes.
QString recordText(const CVehicleRecordLogInfo& r)
{
    QStringList f;
    f << QString::number(r.recordId) << QString::number(r.recordFlags) << QString::number(r.channelId)
      << QString::number(qint64(r.snapshotTime)) << QString::number(r.extraTime) << QString::fromStdString(r.cameraName)
      << QString::number(r.alarmCause) << QString::fromStdString(r.plateNumber) << QString::number(r.plateColor)
      << QString::number(r.plateType) << QString::number(r.vehicleType) << QString::number(r.vehicleColor)
      << QString::number(r.speed) << QString::number(r.speedUnit) << QString::fromStdString(r.platePicName)
      << (r.platePicData.isNull() ? QStringLiteral("null") : QString::fromLatin1(r.platePicData.toHex()))
      << QString::fromStdString(r.snapshotPicName) << QString::number(r.snapshotPicData.size())
      << QString::fromStdString(r.vehiclePicName) << QString::number(r.vehiclePicData.size());
    // Fields are joined with '|' because camera names in these tests contain commas.
    return f.join(QLatin1Char('|'));
}
} // namespace

// Drives the record service directly through svcm() and the alarm and passing pages through their
// widgets. Failures are injected and calls are counted through the SvcTesting journal.
class TestVehicleRecordQuery : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and every data row, so each case starts from a
    // fresh resetAndLogin.
    void init() { resetAndLogin(); }

    void serviceConditions_data()
    {
        QTest::addColumn<int>("type");
        // The items are parsed by splitting at the first two commas. "result" is the expected
        // return of the tested query; "count" is its expected match count and is ignored when the
        // query is refused.
        QTest::addColumn<QStringList>("items");   // key,op,value
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("count");
        const QString t0 = QString::number(kDay.toSecsSinceEpoch());
        // 86399 seconds after midnight is 23:59:59, so t0..t1 spans the whole day.
        const QString t1 = QString::number(kDay.addSecs(86399).toSecsSinceEpoch());
        // 08:01 is the second record of each addRecords run. Using it as both bounds must find
        // exactly that one record.
        const QString edge = QString::number(kDay.addSecs(8 * 3600 + 60).toSecsSinceEpoch());   // second record
        // serviceConditions adds 5 records with flags 2 and 3 with flags 1. Type 1 finds the 5 and
        // type 0 finds the 3.
        QTest::newRow("day, alarms") << 1 << QStringList{"1,3," + t0, "1,4," + t1, "1,7,"} << 0 << 5;
        QTest::newRow("day, passing") << 0 << QStringList{"1,3," + t0, "1,4," + t1, "1,7,"} << 0 << 3;
        QTest::newRow("inclusive bounds") << 1 << QStringList{"1,3," + edge, "1,4," + edge, "1,7,"} << 0 << 1;
        // "ab1" must match all five records plated PAB123.
        QTest::newRow("plate, any case") << 1 << QStringList{"1,3," + t0, "1,4," + t1, "15,5,ab1", "1,7,"} << 0 << 5;
        // Camera "Gate" exists, yet "%" finds nothing: the value is matched as text, not as a
        // pattern.
        QTest::newRow("camera % literal") << 1 << QStringList{"1,3," + t0, "1,4," + t1, "0,5,%", "1,7,"} << 0 << 0;
        QTest::newRow("cause any") << 1 << QStringList{"1,3," + t0, "1,4," + t1, "19,0,5", "1,7,"} << 0 << 5;
        QTest::newRow("cause 3") << 1 << QStringList{"1,3," + t0, "1,4," + t1, "19,0,3", "1,7,"} << 0 << 0;
        // Rows that are refused expect result 2. Their count of -1 is never compared.
        QTest::newRow("cause on passing") << 0 << QStringList{"1,3," + t0, "19,0,5", "1,7,"} << 2 << -1;
        QTest::newRow("no closing item") << 1 << QStringList{"1,3," + t0} << 2 << -1;
        QTest::newRow("item after closing") << 1 << QStringList{"1,7,", "1,3," + t0} << 2 << -1;
        QTest::newRow("unknown key") << 1 << QStringList{"3,5,x", "1,7,"} << 2 << -1;
        QTest::newRow("time not a number") << 1 << QStringList{"1,3,yesterday", "1,7,"} << 2 << -1;
        QTest::newRow("colour not a number") << 1 << QStringList{"17,0,blue", "1,7,"} << 2 << -1;
    }

    void serviceConditions()
    {
        QFETCH(int, type);
        QFETCH(QStringList, items);
        QFETCH(int, result);
        QFETCH(int, count);
        // Both record sets are added in every row. The time bounds and the type decide which ones
        // match.
        addRecords(2, 5);
        addRecords(1, 3);
        // A kept result of 7 demo alarms stays when a query is refused.
        CAlarmQueryCond cond;
        for (const QString& i : items) {
            CAlarmQueryCondItem item;
            // section(',', 2) keeps everything after the second comma, so "1,7," gives an empty
            // value.
            item.key = i.section(',', 0, 0).toInt();
            item.op = i.section(',', 1, 1).toInt();
            item.value = i.section(',', 2).toStdString();
            cond.items.push_back(item);
        }
        CAlarmQueryCond known;
        // This query is accepted for either type, so "kept" holds its match count before the
        // tested query runs.
        known.items = {{1, 3, "0"}, {1, 4, "4000000000"}, {15, 5, "PAB"}, {1, 7, ""}};
        int kept = -1;
        const auto t = tagVehicleRecordType(type);
        // Must succeed first: a refused query later is only shown to keep a result that existed.
        QCOMPARE(svcm()->VehicleRecordQueryElement(known, t, kept), 0);
        int got = -1;
        QCOMPARE(svcm()->VehicleRecordQueryElement(cond, t, got), result);
        std::list<CVehicleRecordLogInfo> page;
        // Reads up to 100 records of the same type, which is more than any result here. The page
        // size therefore equals the size of whatever result is current.
        QCOMPARE(svcm()->VehicleRecordGetElement(0, 100, t, page), 0);
        // A refused query leaves the earlier result readable, so its size is still "kept".
        QCOMPARE(int(page.size()), result == 0 ? count : kept);
        if (result == 0)
            QCOMPARE(got, count);
    }

    void servicePages()
    {
        addRecords(2, 5);
        std::list<CVehicleRecordLogInfo> page;
        // Before any query: nothing.
        QCOMPARE(svcm()->VehicleRecordGetElement(0, 10, VEHICLE_RECORD_ALARM, page), 0);
        // Reading before any query is no error; it just yields no records.
        QVERIFY(page.empty());
        CAlarmQueryCond cond;
        cond.items = {{15, 5, "PAB123"}, {1, 7, ""}};
        int count = 0;
        QCOMPARE(svcm()->VehicleRecordQueryElement(cond, VEHICLE_RECORD_ALARM, count), 0);
        QCOMPARE(count, 5);
        // The journal entry is the type, two zeroes and the items in order, each in parentheses.
        QCOMPARE(calls("VehicleRecordQueryElement").last(), QStringLiteral("1, 0, 0, (15,5,PAB123) (1,7,)"));
        // Newest first, fewer at the end, none past it.
        QStringList times;
        // With 5 records and pages of 3, start 3 leaves 2 records and start 5 leaves none.
        for (int start : {0, 3, 5}) {
            QCOMPARE(svcm()->VehicleRecordGetElement(start, 3, VEHICLE_RECORD_ALARM, page), 0);
            QStringList chunk;
            for (const CVehicleRecordLogInfo& r : page)
                chunk << QString::number((r.snapshotTime - kDay.toSecsSinceEpoch() - 8 * 3600) / 60);
            times << chunk.join(' ');
        }
        QCOMPARE(times, QStringList({"4 3 2", "1 0", ""}));
        // A negative start is refused with 2; the read does not clamp it.
        QCOMPARE(svcm()->VehicleRecordGetElement(-1, 3, VEHICLE_RECORD_ALARM, page), 2);
        svcm()->SessionLogout();
        // After logout the same query returns 2001 instead of running.
        QCOMPARE(svcm()->VehicleRecordQueryElement(cond, VEHICLE_RECORD_ALARM, count), 2001);
    }

    // Position by position, as an export reads: the records of one page read at once, a failed
    // call costs only its own position, and a new query in between is read from the next call on.
    void serviceOneByOne()
    {
        addRecords(2, 40);
        CAlarmQueryCond cond;
        cond.items = {{15, 5, "PAB123"}, {1, 7, ""}};
        int count = 0;
        QCOMPARE(svcm()->VehicleRecordQueryElement(cond, VEHICLE_RECORD_ALARM, count), 0);
        QCOMPARE(count, 40);
        std::list<CVehicleRecordLogInfo> page;
        // One read of all 40 gives the reference order of ids.
        QCOMPARE(svcm()->VehicleRecordGetElement(0, 40, VEHICLE_RECORD_ALARM, page), 0);
        QList<unsigned> want;
        for (const CVehicleRecordLogInfo& r : page)
            want << r.recordId;
        // Copied now because "page" is refilled by every later read.
        const CVehicleRecordLogInfo last = page.back();
        // Position 17 is made to fail, so its id is dropped from what the loop should collect.
        want.removeAt(17);
        QList<unsigned> got;
        // 41 positions: the last lies past the end and must come back empty with result 0.
        for (int i = 0; i < 41; ++i) {
            if (i == 17)
                SvcTesting::FailNext("VehicleRecordGetElement", 8);
            const int result = svcm()->VehicleRecordGetElement(i, 1, VEHICLE_RECORD_ALARM, page);
            QCOMPARE(result, i == 17 ? 8 : 0);
            if (result != 0)
                continue;
            QVERIFY(page.size() <= 1);
            for (const CVehicleRecordLogInfo& r : page)
                got << r.recordId;
        }
        QCOMPARE(got, want);
        // Re-reading the oldest position after the run must give the same record, plate bytes
        // included.
        QCOMPARE(svcm()->VehicleRecordGetElement(39, 1, VEHICLE_RECORD_ALARM, page), 0);
        QCOMPARE(page.size(), size_t(1));
        QCOMPARE(page.front().platePicData, last.platePicData);
        QCOMPARE(page.front().snapshotTime, last.snapshotTime);

        // Reads part of the old result so that a read-ahead from it is under way when the new
        // query arrives.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(svcm()->VehicleRecordGetElement(i, 1, VEHICLE_RECORD_ALARM, page), 0);
        const qint64 from = kDay.addSecs(8 * 3600).toSecsSinceEpoch();
        // 08:00 to 08:11 with both bounds inclusive gives minutes 0..11, so 12 records.
        cond.items = {{1, 3, std::to_string(from)}, {1, 4, std::to_string(from + 11 * 60)}, {1, 7, ""}};
        QCOMPARE(svcm()->VehicleRecordQueryElement(cond, VEHICLE_RECORD_ALARM, count), 0);
        QCOMPARE(count, 12);
        // Newest first, position p holds minute 11 − p. Position 10 is therefore 08:01 (from +
        // 60), and 11 is 08:00.
        QCOMPARE(svcm()->VehicleRecordGetElement(10, 1, VEHICLE_RECORD_ALARM, page), 0);
        QCOMPARE(page.size(), size_t(1));
        QCOMPARE(qint64(page.front().snapshotTime), from + 60);
        QCOMPARE(svcm()->VehicleRecordGetElement(11, 1, VEHICLE_RECORD_ALARM, page), 0);
        QCOMPARE(page.size(), size_t(1));
        QCOMPARE(qint64(page.front().snapshotTime), from);
        QCOMPARE(svcm()->VehicleRecordGetElement(12, 1, VEHICLE_RECORD_ALARM, page), 0);
        QVERIFY(page.empty());
    }

    // Position by position against one page read: the same records in the same order with
    // every field, whether the kept ids are consecutive, every second one or further apart,
    // over several read-ahead runs; the demo site's passing records include drawn plates and
    // one without a plate picture.
    void serviceOneByOneMatchesPage_data()
    {
        QTest::addColumn<int>("step");   // every step-th added record is kept; 0: the demo site
        QTest::newRow("consecutive") << 1;
        QTest::newRow("every second") << 2;
        QTest::newRow("every fifth") << 5;
        QTest::newRow("demo site") << 0;
    }

    void serviceOneByOneMatchesPage()
    {
        QFETCH(int, step);
        CAlarmQueryCond cond;
        // The demo site row queries with the closing item alone, so every passing record is
        // matched.
        cond.items = {{1, 7, ""}};
        if (step > 0) {
            const QByteArray pic = png(220, 64);
            const qint64 t0 = kDay.toSecsSinceEpoch();
            // Each kept record k sits at t0 + k·step. Its other fields cycle through different
            // moduli, so neighbouring records differ in most columns.
            for (int k = 0; k < 300; ++k) {
                CVehicleRecordLogInfo keep;
                keep.recordFlags = 1;
                keep.channelId = 7;
                keep.snapshotTime = static_cast<N_TIME_T>(t0 + qint64(k) * step);
                keep.extraTime = k;
                keep.cameraName = "Gate, North \xc3\xa9";
                keep.plateNumber = "KEEP" + std::to_string(k);
                keep.plateColor = k % 13;
                keep.plateType = k % 27;
                keep.vehicleType = k % 3;
                keep.vehicleColor = k % 11;
                keep.speed = unsigned(k);
                keep.speedUnit = k % 2;
                keep.platePicName = "plate.png";
                // Every seventh without a plate picture, the others each with bytes of their own.
                if (k % 7 != 3)
                    keep.platePicData = pic + QByteArray::number(k);
                keep.snapshotPicName = "scene.jpg";
                QCOMPARE(SvcTesting::AddVehicleRecords(keep, 1), 1);
                // Between kept records lie step − 1 "SKIP" records one second later. For step 5
                // that is 1200 of them among 1500 records. The "KEEP" plate condition leaves out
                // every one.
                if (step > 1) {
                    CVehicleRecordLogInfo skip = keep;
                    skip.plateNumber = "SKIP";
                    skip.snapshotTime = static_cast<N_TIME_T>(t0 + qint64(k) * step + 1);
                    QCOMPARE(SvcTesting::AddVehicleRecords(skip, step - 1), step - 1);
                }
            }
            cond.items = {{15, 5, "KEEP"}, {1, 7, ""}};
        }
        int count = 0;
        QCOMPARE(svcm()->VehicleRecordQueryElement(cond, VEHICLE_RECORD_PASSING, count), 0);
        if (step > 0)
            QCOMPARE(count, 300);
        QVERIFY(count > 0);
        std::list<CVehicleRecordLogInfo> page;
        // One read of the whole result is the reference for the single-position reads.
        QCOMPARE(svcm()->VehicleRecordGetElement(0, count, VEHICLE_RECORD_PASSING, page), 0);
        QStringList want;
        for (const CVehicleRecordLogInfo& r : page)
            want << recordText(r);
        QCOMPARE(want.size(), count);
        QStringList got;
        // The loop runs to i == count so the position one past the end is checked to be empty.
        for (int i = 0; i <= count; ++i) {
            std::list<CVehicleRecordLogInfo> one;
            QCOMPARE(svcm()->VehicleRecordGetElement(i, 1, VEHICLE_RECORD_PASSING, one), 0);
            QCOMPARE(one.size(), size_t(i < count ? 1 : 0));
            for (const CVehicleRecordLogInfo& r : one)
                got << recordText(r);
        }
        for (int i = 0; i < count; ++i)
            QCOMPARE(got.value(i), want.at(i));
        QCOMPARE(got.size(), count);
    }

    void demoSiteToday()
    {
        // The range is today from 00:00:00 to 23:59:59 in local time. The demo site's counts for
        // that range are fixed at 45 alarms and 60 passing records.
        const qint64 from = QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch();
        const qint64 to = QDateTime(QDate::currentDate(), QTime(23, 59, 59)).toSecsSinceEpoch();
        CAlarmQueryCond cond;
        cond.items = {{1, 3, std::to_string(from)}, {1, 4, std::to_string(to)}, {1, 7, ""}};
        int alarms = 0;
        int passing = 0;
        QCOMPARE(svcm()->VehicleRecordQueryElement(cond, VEHICLE_RECORD_ALARM, alarms), 0);
        QCOMPARE(svcm()->VehicleRecordQueryElement(cond, VEHICLE_RECORD_PASSING, passing), 0);
        QCOMPARE(alarms, 45);
        QCOMPARE(passing, 60);
        // The range now starts 29 days before today's midnight, so it covers 30 days.
        cond.items = {{1, 3, std::to_string(from - 29 * 86400)}, {1, 4, std::to_string(to)}, {1, 7, ""}};
        QCOMPARE(svcm()->VehicleRecordQueryElement(cond, VEHICLE_RECORD_ALARM, alarms), 0);
        QVERIFY(alarms > 250);
    }

    void pagingAlarms()
    {
        // 45 alarms at 20 a page make 3 pages: 20, 20 and 5 rows.
        addRecords(2, 45);
        PopCatcher pops;
        VehicleRecordAlarm page;
        const auto& w = page.widgets();
        QCOMPARE(w.labelTotal->text(), QStringLiteral("Total 0"));
        QCOMPARE(w.totalNumberLable->text(), QStringLiteral("/1"));
        // Before any search, every paging button is off.
        QCOMPARE(buttons(w), QStringLiteral("0000"));
        setRange(w, kDay, kDay.addSecs(86399));
        // The journal is cleared so the query count and fetch arguments checked below come from
        // this page only.
        SvcTesting::ClearJournal();
        QTest::mouseClick(w.queryBtn, Qt::LeftButton);
        QCOMPARE(w.labelTotal->text(), QStringLiteral("1 - 20 Total 45"));
        QCOMPARE(w.totalNumberLable->text(), QStringLiteral("/3"));
        QCOMPARE(w.tableWidget->rowCount(), 20);
        QCOMPARE(w.tableWidget->columnCount(), 10);
        // On the first page only next and last are enabled.
        QCOMPARE(buttons(w), QStringLiteral("0011"));
        QTest::mouseClick(w.lastBtn, Qt::LeftButton);
        QCOMPARE(w.labelTotal->text(), QStringLiteral("41 - 45 Total 45"));
        QCOMPARE(w.tableWidget->rowCount(), 5);
        // On the last page only home and prev are enabled.
        QCOMPARE(buttons(w), QStringLiteral("1100"));
        // 50 a page on page 3: page 1 with all 45, no new query.
        w.perPageNumberCombo->setCurrentIndex(2);
        QCOMPARE(w.pageEdit->text(), QStringLiteral("1"));
        QCOMPARE(w.tableWidget->rowCount(), 45);
        QCOMPARE(w.totalNumberLable->text(), QStringLiteral("/1"));
        QCOMPARE(SvcTesting::CountCalls("VehicleRecordQueryElement"), 1);
        QCOMPARE(calls("VehicleRecordGetElement").last(), QStringLiteral("0, 50, 1"));
        w.perPageNumberCombo->setCurrentIndex(0);
        // Typed pages: clamped; the page shown fetches nothing.
        typePage(w, "99");
        QCOMPARE(w.pageEdit->text(), QStringLiteral("3"));
        QCOMPARE(calls("VehicleRecordGetElement").last(), QStringLiteral("40, 20, 1"));
        const int fetches = SvcTesting::CountCalls("VehicleRecordGetElement");
        // Typing the page already shown triggers no fetch.
        typePage(w, "3");
        QCOMPARE(SvcTesting::CountCalls("VehicleRecordGetElement"), fetches);
        // A negative page clamps to page 1, which is fetched again.
        typePage(w, "-4");
        QCOMPARE(w.pageEdit->text(), QStringLiteral("1"));
        QCOMPARE(w.labelTotal->text(), QStringLiteral("1 - 20 Total 45"));
        QTest::mouseClick(w.nextBtn, Qt::LeftButton);
        QCOMPARE(w.labelTotal->text(), QStringLiteral("21 - 40 Total 45"));
        QTest::mouseClick(w.prevBtn, Qt::LeftButton);
        QCOMPARE(w.labelTotal->text(), QStringLiteral("1 - 20 Total 45"));
        // A failed fetch keeps the page; the result text is shown.
        SvcTesting::FailNext("VehicleRecordGetElement", 8);
        QTest::mouseClick(w.nextBtn, Qt::LeftButton);
        QCOMPARE(w.labelTotal->text(), QStringLiteral("1 - 20 Total 45"));
        // The only popup shown carries the service's text for result 8.
        QCOMPARE(pops.texts(), QStringList{errorText(8)});
        // The module page's reset: a new page's state.
        page.ResetForm();
        QCOMPARE(w.tableWidget->rowCount(), 0);
        QCOMPARE(w.labelTotal->text(), QStringLiteral("Total 0"));
        QCOMPARE(w.totalNumberLable->text(), QStringLiteral("/1"));
        QCOMPARE(buttons(w), QStringLiteral("0000"));
    }

    void conditions_data()
    {
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<bool>("province");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QString>("expected");
        QTest::newRow("alarm, province and plate")
            << true << true << "AB123" << "(15,5,<P>AB123) (17,0,4) (19,0,5) (1,7,)";
        QTest::newRow("alarm, province alone") << true << true << "" << "(15,5,<P>) (17,0,4) (19,0,5) (1,7,)";
        QTest::newRow("alarm, plate alone") << true << false << "AB123" << "(15,5,AB123) (17,0,4) (19,0,5) (1,7,)";
        QTest::newRow("alarm, neither") << true << false << "" << "(17,0,4) (19,0,5) (1,7,)";
        QTest::newRow("passing") << false << true << "AB123" << "(15,5,<P>AB123) (17,0,4) (1,7,)";
    }

    void conditions()
    {
        QFETCH(bool, alarm);
        QFETCH(bool, province);
        QFETCH(QString, plate);
        QFETCH(QString, expected);
        std::unique_ptr<VehicleRecordQuery> page;
        // Both pages share the VehicleRecordQuery base. Only the alarm page has the cause box.
        if (alarm)
            page.reset(new VehicleRecordAlarm);
        else
            page.reset(new VehicleRecordPassing);
        const auto& w = page->widgets();
        QCOMPARE(bool(w.oConReasonBox), alarm);
        setRange(w, kDay, kDay.addSecs(3600));
        if (province)
            w.oplateBox->setCurrentIndex(1);
        QTest::keyClicks(w.oPlatelineEdit, plate);
        w.oPlateCorBox->setCurrentIndex(w.oPlateCorBox->findData(4));   // Blue
        SvcTesting::ClearJournal();
        QTest::mouseClick(w.queryBtn, Qt::LeftButton);
        // The page sends the two edits' times as the first two items, ahead of the conditions
        // under test.
        const QString range = QStringLiteral("(1,3,%1) (1,4,%2) ")
                                  .arg(kDay.toSecsSinceEpoch())
                                  .arg(kDay.addSecs(3600).toSecsSinceEpoch());
        const QString prefix = w.oplateBox->itemText(1);
        // The type is checked as well: 1 for the alarm page and 0 for the passing page.
        QCOMPARE(condItems(alarm ? 1 : 0), range + QString(expected).replace(QStringLiteral("<P>"), prefix));
    }

    void plateEditAndTimes()
    {
        // Today's demo records fall between 05:00 and 08:30 only once the day is that far on:
        // seeded as at noon, the search from 06:30 below finds some at any hour of the run.
        SvcTesting::PinSeedTime(QDateTime(QDate::currentDate(), QTime(12, 0)).toSecsSinceEpoch());
        // Unpins on any exit, including a failed check, so later tests seed at the real time.
        auto unpin = qScopeGuard([] { SvcTesting::PinSeedTime(0); });
        // init has already seeded before the pin, so the site is seeded again at the pinned noon.
        resetAndLogin();
        PopCatcher pops;
        VehicleRecordPassing page;
        const auto& w = page.widgets();
        // A capital letter, then up to six digits or capitals.
        QTest::keyClicks(w.oPlatelineEdit, "a1");
        // "a" is refused as a first character, and "1" cannot start a plate either, so nothing is
        // kept.
        QCOMPARE(w.oPlatelineEdit->text(), QString());
        QTest::keyClicks(w.oPlatelineEdit, "B2345678");
        // The eighth character is dropped: one capital plus six more is seven at most.
        QCOMPARE(w.oPlatelineEdit->text(), QStringLiteral("B234567"));
        // Equal start and end is refused before any query is sent.
        setRange(w, kDay, kDay);
        SvcTesting::ClearJournal();
        QTest::mouseClick(w.queryBtn, Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList{"The start time should be earlier than the end time."});
        QCOMPARE(SvcTesting::CountCalls("VehicleRecordQueryElement"), 0);
        // Quick ranges keep the start time; Reset searches today at once.
        w.oStartTimeEdit->setTime(QTime(6, 30));
        QTest::mouseClick(w.btnLast7Days, Qt::LeftButton);
        QVERIFY(w.btnLast7Days->isChecked() && !w.btnToday->isChecked());
        // Last 7 days counts today, so it starts 6 days back. The start keeps the 06:30 typed into
        // it, and the end becomes 23:59:59 today.
        QCOMPARE(w.oStartTimeEdit->dateTime(), QDateTime(QDate::currentDate().addDays(-6), QTime(6, 30)));
        QCOMPARE(w.oEndTimeEdit->dateTime(), QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
        QTest::mouseClick(w.btnLast1Month, Qt::LeftButton);
        QCOMPARE(w.oStartTimeEdit->date(), QDate::currentDate().addDays(-29));
        // Reset clears the plate, sets today's range with the kept start time, and runs one
        // search.
        QTest::mouseClick(w.resetBtn, Qt::LeftButton);
        QCOMPARE(w.oStartTimeEdit->dateTime(), QDateTime(QDate::currentDate(), QTime(6, 30)));
        QCOMPARE(w.oPlatelineEdit->text(), QString());
        QCOMPARE(SvcTesting::CountCalls("VehicleRecordQueryElement"), 1);
        QCOMPARE(w.tableWidget->rowCount(), 20);
        // The passing page shows 9 columns, one fewer than the alarm page's 10.
        QCOMPARE(w.tableWidget->columnCount(), 9);
    }

    void rowClickShowsDetail()
    {
        addRecords(1, 3);
        VehicleRecordPassing page;
        const auto& w = page.widgets();
        // The page must be shown for item rectangles, clicks and isVisible to mean anything.
        page.show();
        setRange(w, kDay, kDay.addSecs(86399));
        QTest::mouseClick(w.queryBtn, Qt::LeftButton);
        QCOMPARE(w.tableWidget->rowCount(), 3);
        QVERIFY(w.frameDetail->isHidden());
        QCOMPARE(w.tableWidget->item(0, 8)->text(), QStringLiteral("0km/h"));
        QVERIFY(!w.tableWidget->item(0, 0)->icon().isNull());
        // The 220×64 plate picture scaled into 100×100 keeps its aspect ratio: 64 × 100 / 220 ≈
        // 29.
        QCOMPARE(w.tableWidget->item(0, 0)->icon().actualSize(QSize(100, 100)), QSize(100, 29));
        // Column 1 holds the record id in UserRole. The click below hits another cell of the same
        // row.
        const uint id = w.tableWidget->item(1, 1)->data(Qt::UserRole).toUInt();
        SvcTesting::ClearJournal();
        QTest::mouseClick(w.tableWidget->viewport(), Qt::LeftButton, {},
                          w.tableWidget->visualItemRect(w.tableWidget->item(1, 6)).center());
        QVERIFY(w.frameDetail->isVisible());
        QVERIFY(w.btnShow->isChecked());
        // Selecting a row fetches that record's pictures once, by its id.
        QCOMPARE(calls("VehicleGetRecordPicSingle"), QStringList{QString::number(id)});
        // btnShow toggles the detail frame and stays checked while the frame is visible.
        QTest::mouseClick(w.btnShow, Qt::LeftButton);
        QVERIFY(w.frameDetail->isHidden());
        QVERIFY(!w.btnShow->isChecked());
        QTest::mouseClick(w.btnShow, Qt::LeftButton);
        QVERIFY(w.frameDetail->isVisible());
    }
};

QV_TEST_CLASS(TestVehicleRecordQuery)
#include "tst_vehicle_recordquery.moc"
