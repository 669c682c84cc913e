// The service's live vehicle records: one per subscribed camera of an online device, stored
// before it is reported, with a watch-list plate now and then raising an alarm.
#include "IObserver.h"
#include "vehicle_test_util.h"
#include <mutex>

using namespace vehicletest;

namespace {

constexpr CHN_ID kLane1 = 177;
constexpr CHN_ID kExitLane = 183;   // the offline unit's camera

// Each call gives a distinct non-null pointer that serves only as a subscription key. The shown
// code never dereferences it, and unsubscribing passes the same value again.
void* fakePane(int n)
{
    return reinterpret_cast<void*>(quintptr(0x3000 + n));
}

// Keeps what type-85 events carried, and whether the record was stored when it was reported.
struct Catcher : IObserver<CEventBean>
{
    // Guards all three lists. Update can run on the generator's own thread while the test thread
    // reads, as in subscribedOnlineCamerasOnly, which takes this lock itself before walking
    // records.
    std::mutex mutex;
    QList<CVehicleRecordLogInfo> records;
    // Holds one entry per entry in records, at the same index. An entry is true when the service
    // could already look the record up by its recordId inside Update.
    QList<bool> storedFirst;
    // Gets the type of every event that is not type 85, and also of a type-85 event whose B is
    // zero.
    QList<int> otherTypes;

    // Attaching here and detaching in the destructor ties delivery to the object's lifetime, so a
    // Catcher on a test's stack stops receiving when that test returns.
    Catcher() { CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_VEHICLE_LIVE); }
    ~Catcher() override { CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_VEHICLE_LIVE); }

    void Update(CEventBean* event) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // B carries the record's address as an integer. The pointer is used only inside this call,
        // which is why the record is copied into records below instead of kept.
        const auto* r = reinterpret_cast<const CVehicleRecordLogInfo*>(static_cast<quintptr>(event->B));
        if (event->type != 85 || !r) {
            otherTypes << event->type;
            return;
        }
        CVehicleRecordLogInfo stored;
        // The lookup happens before Update returns, so a true entry shows the record was stored
        // before it was reported.
        storedFirst << SvcTesting::VehicleRecord(r->recordId, stored);
        records << *r;
    }
    int count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return records.size();
    }
};

} // namespace

class TestVehicleLiveService : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetAndLogin(); }
    void cleanup()
    {
        // Pausing the generator before clearing subscriptions keeps its thread from making records
        // between tests; settle then lets pending events drain.
        SvcTesting::SetVehicleGeneratorPaused(true);
        svcm()->SmartSubscribeClear();
        settle();
    }

    // Four rounds on one lane: three plain plates, then the plate of the first enabled task in
    // its period, with that task's cause.
    void watchListPlates_data()
    {
        QTest::addColumn<QList<int>>("disabled");
        QTest::addColumn<bool>("task1Expired");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<int>("cause");
        // Rows two and three expect the same plate and cause, so turning task 1 off and letting it
        // expire lead to the same result. In "no task on" the empty plate means no round raises an
        // alarm.
        QTest::newRow("first task") << QList<int>{} << false << QStringLiteral("京A12345") << 1;
        QTest::newRow("first task off") << QList<int>{1} << false << QStringLiteral("粤C55501") << 65535;
        QTest::newRow("first task over") << QList<int>{} << true << QStringLiteral("粤C55501") << 65535;
        QTest::newRow("no task on") << QList<int>{1, 3} << false << QString() << 0;
    }
    void watchListPlates()
    {
        QFETCH(QList<int>, disabled);
        QFETCH(bool, task1Expired);
        QFETCH(QString, plate);
        QFETCH(int, cause);
        for (int id : disabled) {
            CVehicleTaskInfo t;
            QCOMPARE(svcm()->VehicleGetTaskInfo(id, t), 0);
            t.nStatus = 0;
            QVERIFY(SvcTesting::SetVehicleTask(t));
        }
        if (task1Expired) {
            CVehicleTaskInfo t;
            QCOMPARE(svcm()->VehicleGetTaskInfo(1, t), 0);
            // Moves task 1's end to 60 seconds in the past, so it is out of its period when the
            // rounds run.
            t.nEndTime = int(QDateTime::currentSecsSinceEpoch() - 60);
            QVERIFY(SvcTesting::SetVehicleTask(t));
        }
        Catcher catcher;
        QCOMPARE(svcm()->SmartSubscribe(SMART_SUBSCRIBE_VEHICLE, kLane1, fakePane(0)), 1);
        // Each manual round returns 1 here: one record for the single subscribed lane.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(SvcTesting::VehicleGeneratorRound(), 1);
        settle();
        QCOMPARE(catcher.count(), 4);
        QCOMPARE(catcher.storedFirst, (QList<bool>{true, true, true, true}));
        for (int i = 0; i < 4; ++i) {
            const CVehicleRecordLogInfo& r = catcher.records[i];
            QCOMPARE(qint64(r.channelId), kLane1);
            QCOMPARE(r.cameraName, std::string("Lane 1"));
            QVERIFY(!QImage::fromData(r.platePicData).isNull());
            // Only the fourth round can hit, and only when some task is on. Traced for "no task
            // on": plate is empty, so all four records carry flags 1.
            const bool hit = i == 3 && !plate.isEmpty();
            QCOMPARE(r.recordFlags, hit ? 3 : 1);
            if (hit) {
                QCOMPARE(QString::fromStdString(r.plateNumber), plate);
                QCOMPARE(r.alarmCause, cause);
            }
        }
        // The pictures are there when asked for.
        CVehicleRecordLogInfo last = catcher.records.last();
        // The reported record carries no snapshot; this fetch fills snapshotPicData by record, and
        // a 1280x720 picture is expected.
        QCOMPARE(svcm()->VehicleGetRecordPicSingle(last), 0);
        QCOMPARE(QImage::fromData(last.snapshotPicData).size(), QSize(1280, 720));
        QCOMPARE(svcm()->VehicleGetConPicSingle(last), 0);
        // The vehicle photo comes back only for the alarm record: it is empty exactly in the row
        // with no watch-list hit.
        QCOMPARE(last.vehiclePicData.isEmpty(), plate.isEmpty());
    }

    // Only subscribed cameras of online devices read plates; the generator's own thread runs
    // at the interval asked for.
    void subscribedOnlineCamerasOnly()
    {
        Catcher catcher;
        // With nothing subscribed a round makes no record.
        QCOMPARE(SvcTesting::VehicleGeneratorRound(), 0);
        QCOMPARE(svcm()->SmartSubscribe(SMART_SUBSCRIBE_VEHICLE, kExitLane, fakePane(1)), 1);
        // The offline unit's camera can be subscribed (returns 1) yet still yields nothing in a
        // round.
        QCOMPARE(SvcTesting::VehicleGeneratorRound(), 0);
        QCOMPARE(svcm()->SmartSubscribe(SMART_SUBSCRIBE_VEHICLE, kLane1, fakePane(0)), 1);
        // A camera of another kind is refused.
        QCOMPARE(svcm()->SmartSubscribe(SMART_SUBSCRIBE_VEHICLE, 110, fakePane(2)), 0);
        // One record per round: channel 110 was refused and the offline lane adds none.
        QCOMPARE(SvcTesting::VehicleGeneratorRound(), 1);

        SvcTesting::SetVehicleGeneratorInterval(50);
        SvcTesting::SetVehicleGeneratorPaused(false);
        QTRY_VERIFY_WITH_TIMEOUT(catcher.count() >= 4, 10000);
        // Pausing, then settling, stops new Update calls before the records are read below.
        SvcTesting::SetVehicleGeneratorPaused(true);
        settle();
        {
            std::lock_guard<std::mutex> lock(catcher.mutex);
            for (const CVehicleRecordLogInfo& r : catcher.records)
                QCOMPARE(qint64(r.channelId), kLane1);
            QVERIFY(!catcher.storedFirst.contains(false));
        }

        QCOMPARE(svcm()->SmartUnsubscribe(SMART_SUBSCRIBE_VEHICLE, fakePane(0)), 1);
        // After the lane's pane is unsubscribed, a round yields nothing again, so the subscription
        // is found through the pane pointer.
        QCOMPARE(SvcTesting::VehicleGeneratorRound(), 0);
    }
};

QV_TEST_CLASS(TestVehicleLiveService)
#include "tst_vehicle_liveservice.moc"
