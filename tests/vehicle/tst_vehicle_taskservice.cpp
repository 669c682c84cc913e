// The service's watch-list tasks: what it refuses, what it stores, its event, rights and the
// demo site's records and pictures.
#include "vehicle_test_util.h"
#include "svc_testing_vehicle.h"

using namespace vehicletest;

namespace {
// Counts only events of type 86. Null events and other types are ignored.
class EventCounter : public IObserver<CEventBean>
{
public:
    void Update(CEventBean* e) override
    {
        if (e && e->type == 86)
            ++count;
    }
    // Read with load() after WaitEvents, once the service has delivered its events.
    std::atomic<int> count{0};
};

// Start and end lie one second apart; the refused row "start equals end" shows that no gap at all
// is rejected.
CVehicleTaskInfo validTask()
{
    CVehicleTaskInfo t;
    t.strTaskName = "Gate watch";
    t.strPlateNo = "京AB12345";
    t.nStartTime = 1704067200;
    t.nEndTime = 1704067201;
    t.nCause = 2;
    return t;
}
} // namespace

class TestVehicleTaskService : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void provinces()
    {
        // The stale entry must be gone afterwards: the call replaces the list rather than
        // appending to it.
        std::list<std::string> list{"stale"};
        QCOMPARE(svcm()->VehicleGetPlateProvince(list), 0);
        // 31 entries, each a single character, from first to last as compared.
        QCOMPARE(int(list.size()), 31);
        QCOMPARE(QString::fromStdString(list.front()), QStringLiteral("京"));
        QCOMPARE(QString::fromStdString(list.back()), QStringLiteral("新"));
        for (const std::string& p : list)
            QCOMPARE(QString::fromStdString(p).size(), 1);
    }

    void demoTasks()
    {
        std::list<CVehicleTaskInfo> tasks;
        QCOMPARE(svcm()->VehicleGetTaskList(tasks), 0);
        // The demo site has exactly 4 tasks in id order. Only task 1's picture decodes as an
        // image.
        QCOMPARE(int(tasks.size()), 4);
        QStringList summary;
        for (const CVehicleTaskInfo& t : tasks)
            summary << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(t.nTaskId)
                           .arg(t.nStatus)
                           .arg(t.nCause)
                           .arg(QString::fromStdString(t.strPlateNo))
                           .arg(QImage::fromData(t.baPicData).isNull() ? "false" : "true");
        QCOMPARE(summary, QStringList({QStringLiteral("1 1 1 京A12345 true"), QStringLiteral("2 0 3 沪B7Q2K9 false"),
                                       QStringLiteral("3 1 65535 粤C55501 false"),
                                       QStringLiteral("4 0 2 XAB123 false")}));
    }

    void refused_data()
    {
        // Each field is "key:value" and names the one field of validTask to change. The code is
        // expected from both add and modify.
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("code");
        QTest::newRow("empty name") << "name:" << 2;
        // 20 characters are accepted and 21 refused.
        QTest::newRow("21 characters") << "name:ABCDEFGHIJKLMNOPQRSTU" << 2;
        QTest::newRow("20 characters") << "name:ABCDEFGHIJKLMNOPQRST" << 0;
        QTest::newRow("start equals end") << "end:1704067200" << 2;
        QTest::newRow("cause 5") << "cause:5" << 2;
        QTest::newRow("cause -1") << "cause:-1" << 2;
        QTest::newRow("cause 65535") << "cause:65535" << 0;
        // 2097152 = 2 × 1024 × 1024 bytes is accepted; one byte more returns 2097.
        QTest::newRow("photo 2097152 bytes") << "pic:2097152" << 0;
        QTest::newRow("photo 2097153 bytes") << "pic:2097153" << 2097;
        QTest::newRow("photo no image") << "pic:text" << 5028;
    }
    void refused()
    {
        QFETCH(QString, field);
        QFETCH(int, code);
        const QString key = field.section(':', 0, 0);
        const QString value = field.section(':', 1);
        // Each row runs twice: first as a new task, then as a change to an existing one.
        for (bool add : {true, false}) {
            CVehicleTaskInfo t = validTask();
            if (!add)
                QCOMPARE(svcm()->VehicleGetTaskInfo(kTaskOff, t), 0);
            if (key == "name")
                t.strTaskName = value.toStdString();
            else if (key == "end")
                t.nEndTime = t.nStartTime = value.toInt();
            else if (key == "cause")
                t.nCause = value.toInt();
            else
                t.baPicData = value == "text" ? QByteArray("just text") : paddedPng(value.toInt());
            // On success, add writes the new id back into t, so t.nTaskId is valid for the read
            // below in both passes.
            const int r = add ? svcm()->VehicleAddTaskInfo(t) : svcm()->VehicleModifyTaskInfo(t);
            QCOMPARE(r, code);
            if (code == 0) {
                CVehicleTaskInfo stored;
                QCOMPARE(svcm()->VehicleGetTaskInfo(t.nTaskId, stored), 0);
                QCOMPARE(stored.baPicData, t.baPicData);
                QCOMPARE(stored.nCause, t.nCause);
                QCOMPARE(stored.strTaskName, t.strTaskName);
            }
        }
    }

    void storesAndRaises()
    {
        EventCounter events;
        svcm()->AttachServiceEvent(&events, EVENT_GROUP_VEHICLE_TASK);
        CVehicleTaskInfo t = validTask();
        t.strRemarks = "Blue van";
        QCOMPARE(svcm()->VehicleAddTaskInfo(t), 0);
        // New ids come after kTaskForeign.
        QVERIFY(t.nTaskId > kTaskForeign);
        SvcTesting::WaitEvents();
        QCOMPARE(events.count.load(), 1);

        CVehicleTaskInfo stored;
        QCOMPARE(svcm()->VehicleGetTaskInfo(t.nTaskId, stored), 0);
        // A new task is stored with status 1; that status is then changed to 0 and modified back.
        QCOMPARE(stored.nStatus, 1);
        QCOMPARE(QString::fromStdString(stored.strPlateNo), QStringLiteral("京AB12345"));
        QCOMPARE(stored.strRemarks, std::string("Blue van"));
        stored.nStatus = 0;
        QCOMPARE(svcm()->VehicleModifyTaskInfo(stored), 0);
        SvcTesting::WaitEvents();
        QCOMPARE(events.count.load(), 2);

        // An id that is not -1 is no new task; an unknown one cannot be modified.
        CVehicleTaskInfo other = validTask();
        other.nTaskId = 77;
        // add needs an id of -1 and refuses 77 with 2. modify finds no task 77 and returns 8.
        QCOMPARE(svcm()->VehicleAddTaskInfo(other), 2);
        QCOMPARE(svcm()->VehicleModifyTaskInfo(other), 8);

        // One row per id: unknown ids and a failing row keep their own results.
        SvcTesting::FailVehicleTaskDeleteRow(kTaskOff, 1001);
        // Each row starts with result -1, so any row the call leaves untouched would show.
        std::list<CBatchTaskResult> rows{{t.nTaskId, -1}, {999, -1}, {kTaskOff, -1}};
        // The call returns 0 even though rows fail; each outcome is in its own row: 0, 8 and the
        // injected 1001.
        QCOMPARE(svcm()->VehicleDeleteTaskInfoList(rows), 0);
        QList<int> results;
        for (const CBatchTaskResult& r : rows)
            results << r.result;
        QCOMPARE(results, QList<int>({0, 8, 1001}));
        SvcTesting::WaitEvents();
        // The batch deleted one task and raised one event.
        QCOMPARE(events.count.load(), 3);
        QCOMPARE(svcm()->VehicleGetTaskInfo(t.nTaskId, stored), 8);
        // Refused changes raise nothing.
        std::list<CBatchTaskResult> none{{999, -1}};
        QCOMPARE(svcm()->VehicleDeleteTaskInfoList(none), 0);
        SvcTesting::WaitEvents();
        QCOMPARE(events.count.load(), 3);
        // Detached before "events" leaves scope, so the service no longer holds its address.
        svcm()->DetachServiceEvent(&events, EVENT_GROUP_VEHICLE_TASK);
    }

    void rights()
    {
        // With permission 26 off, every one of the five task calls returns 2026.
        SvcTesting::SetSessionPermission(26, false);
        std::list<CVehicleTaskInfo> tasks;
        CVehicleTaskInfo t = validTask();
        std::list<CBatchTaskResult> rows{{kTaskOff, -1}};
        QCOMPARE(svcm()->VehicleGetTaskList(tasks), 2026);
        QCOMPARE(svcm()->VehicleGetTaskInfo(kTaskOff, t), 2026);
        QCOMPARE(svcm()->VehicleAddTaskInfo(t), 2026);
        QCOMPARE(svcm()->VehicleModifyTaskInfo(t), 2026);
        QCOMPARE(svcm()->VehicleDeleteTaskInfoList(rows), 2026);

        svcm()->SessionLogout();
        // After logout, listing still returns 0 but with no tasks, while add and delete return
        // 2001.
        QCOMPARE(svcm()->VehicleGetTaskList(tasks), 0);
        QVERIFY(tasks.empty());
        QCOMPARE(svcm()->VehicleAddTaskInfo(t), 2001);
        QCOMPARE(svcm()->VehicleDeleteTaskInfoList(rows), 2001);
    }

    void recordsAndPictures()
    {
        const std::list<CVehicleRecordLogInfo> records = SvcTesting::VehicleRecords();
        QVERIFY(records.size() >= 28);
        QSet<int> plateTypes, colors, units;
        QMap<QString, int> plateNames;
        int withoutPlate = 0;
        bool commaName = false;
        for (const CVehicleRecordLogInfo& r : records) {
            // Every id is below 0x80000000 and every flag lies in 1..3.
            QVERIFY(r.recordId < 0x80000000u);
            QVERIFY(r.recordFlags >= 1 && r.recordFlags <= 3);
            plateTypes << r.plateType;
            colors << r.plateColor << r.vehicleColor;
            units << r.speedUnit;
            // Exactly one record lacks a plate picture; every other one must decode as an image.
            if (r.platePicData.isNull())
                ++withoutPlate;
            else
                QVERIFY(!QImage::fromData(r.platePicData).isNull());
            ++plateNames[QString::fromStdString(r.platePicName)];
            commaName = commaName || QString::fromStdString(r.cameraName).contains(',');
            // List records carry no snapshot; pictures come only through the per-record calls
            // below.
            QVERIFY(r.snapshotPicData.isEmpty());
        }
        QCOMPARE(withoutPlate, 1);
        QVERIFY(commaName);
        // Some plate picture name is shared by exactly two records.
        QVERIFY(plateNames.values().contains(2));
        for (int c = 0; c <= 26; ++c)
            QVERIFY(plateTypes.contains(c));
        for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 99})
            QVERIFY(colors.contains(c));
        QVERIFY(plateTypes.contains(99));
        // Speed units are exactly 0, 1 and 2.
        QCOMPARE(units, QSet<int>({0, 1, 2}));

        // The pictures come by record id; alarm records have their vehicle photo (1010 none),
        // passing records none.
        QStringList got;
        // Taken by copy because the picture calls fill the record they are given.
        for (CVehicleRecordLogInfo r : records) {
            if (r.recordId != 1001 && r.recordId != 1002 && r.recordId != 1010)
                continue;
            QCOMPARE(svcm()->VehicleGetRecordPicSingle(r), 0);
            QCOMPARE(svcm()->VehicleGetConPicSingle(r), 0);
            const QImage snap = QImage::fromData(r.snapshotPicData);
            got << QStringLiteral("%1 %2x%3 %4").arg(r.recordId).arg(snap.width()).arg(snap.height())
                       .arg(QImage::fromData(r.vehiclePicData).isNull() ? "false" : "true");
        }
        // The order follows the record list: 1010, 1002, 1001. Only 1001 has a vehicle photo.
        QCOMPARE(got, QStringList({QStringLiteral("1010 1280x720 false"), QStringLiteral("1002 1280x720 false"),
                                   QStringLiteral("1001 1920x1080 true")}));
        CVehicleRecordLogInfo unknown;
        unknown.recordId = 4242;
        // An unknown id returns 2026 and leaves the snapshot null.
        QCOMPARE(svcm()->VehicleGetRecordPicSingle(unknown), 2026);
        QVERIFY(unknown.snapshotPicData.isNull());
    }
};

QV_TEST_CLASS(TestVehicleTaskService)
#include "tst_vehicle_taskservice.moc"
