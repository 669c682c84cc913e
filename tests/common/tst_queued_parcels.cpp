/*
 * Tests QueuedParcels, which keeps objects handed across threads until a receiver takes them. Hold
 * registers an object, with or without a deleter, and returns it. Take removes an object from the
 * holder so that the taker frees it. Anything still held when the holder is destroyed is freed by
 * the holder, through its deleter where one was given, and Pending counts what is still held.
 */
#include "qv_test.h"
#include "common_queued_parcels.h"
#include "svc_rec_common.h"
#include <atomic>
#include <memory>
#include <thread>

namespace {

// An observer's shape: a copy made on another thread reaches the slot through a queued signal.
class Relay : public QObject
{
    Q_OBJECT
public:
    // Queued, so the slot runs in the relay's thread when that thread's event loop processes
    // events, even when another thread emits the signal.
    Relay() { connect(this, &Relay::report_event, this, &Relay::OnReportEvent, Qt::QueuedConnection); }

    QueuedParcels parcels;
    int received = 0;

signals:
    void report_event(CEventBean* event);

private slots:
    // Takes the parcel before deleting it, so the holder no longer frees it; received sums the
    // types, 1 for each copy.
    void OnReportEvent(CEventBean* event)
    {
        parcels.Take(event);
        received += event->type;
        delete event;
    }
};

} // namespace

class TestQueuedParcels : public QObject
{
    Q_OBJECT
private slots:
    void copyIsFreedOnce_data()
    {
        QTest::addColumn<bool>("delivered");
        QTest::newRow("slot ran") << true;
        QTest::newRow("receiver gone first") << false;
    }

    void copyIsFreedOnce()
    {
        QFETCH(bool, delivered);
        auto* relay = new Relay;
        std::atomic<int> freed{0};
        // The service thread emits three copies, each held with a deleter that counts frees; their
        // events wait until the test's event loop runs.
        std::thread service([&] {
            for (int i = 0; i < 3; ++i) {
                auto* copy = new CEventBean;
                copy->type = 1;
                emit relay->report_event(relay->parcels.Hold(copy, [&freed](CEventBean* e) {
                    ++freed;
                    delete e;
                }));
            }
        });
        service.join();
        QCOMPARE(relay->parcels.Pending(), 3);
        if (delivered) {
            // QTRY spins the event loop, which delivers the queued events.
            QTRY_COMPARE(relay->received, 3);
            QCOMPARE(relay->parcels.Pending(), 0);
        }
        delete relay;
        // Delivered copies were taken and deleted by the slot, so the deleter never ran;
        // undelivered ones are freed by the holder when the relay is deleted and its pending
        // events are discarded.
        QCOMPARE(freed.load(), delivered ? 0 : 3);
    }

    // Copies of other records: freed by the holder until taken, then by the taker.
    void otherRecordsFreedUntilTaken()
    {
        static int destroyed = 0;
        struct Record
        {
            ~Record() { ++destroyed; }
        };
        destroyed = 0;
        auto parcels = std::make_unique<QueuedParcels>();
        Record* taken = parcels->Hold(new Record);
        parcels->Hold(new Record);
        parcels->Take(taken);
        QCOMPARE(parcels->Pending(), 1);
        delete taken;
        parcels.reset();
        // One record is deleted by the test after Take, and the holder deletes the other on reset.
        QCOMPARE(destroyed, 2);
    }
};

QV_TEST_CLASS(TestQueuedParcels)
#include "tst_queued_parcels.moc"
