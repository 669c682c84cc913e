// Vehicle records: the passing-record export of n records with a 3 KB plate picture each against
// writing the same CSV bytes and picture files with plain QFile calls, in the same run, for
// growing n; pairs alternate which side runs first and the figure per size is the median,
// minimum and maximum of the per-pair ratios. Also one-record fetches at the first and the last
// index of the largest result and a filtered count over 100,000 records.
// Usage: bench_vehicle_records [largest n, default 10000] [pairs, default 5]
#include "CServiceManager.h"
#include "bench_record_export.h"
#include "svc_testing.h"
#include "svc_testing_vehicle.h"
#include "vehicle_exportpassingrecordthread.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

constexpr int kStored = 100000;
constexpr int kPicBytes = 3 * 1024;
constexpr N_TIME_T kFrom = 1500000000;

CAlarmQueryCond condition(int n)
{
    CAlarmQueryCond c;
    c.pageSize = 1;
    for (const auto& kv : std::vector<std::pair<std::pair<int, int>, std::string>>{
             {{1, 3}, std::to_string(kFrom)}, {{1, 4}, std::to_string(kFrom + n - 1)}, {{0, 5}, "Gate"}, {{1, 7}, ""}}) {
        CAlarmQueryCondItem i;
        i.key = kv.first.first;
        i.op = kv.first.second;
        i.value = kv.second;
        c.items.push_back(i);
    }
    return c;
}

int count(int n, qint64* ns = nullptr)
{
    QElapsedTimer t;
    t.start();
    int total = 0;
    CServiceManager::GetInstance()->VehicleRecordQueryElement(condition(n), VEHICLE_RECORD_PASSING, total);
    if (ns)
        *ns = t.nsecsElapsed();
    return total;
}

qint64 runOurs(const QString& csv, int n)
{
    QElapsedTimer t;
    t.start();
    auto* job = new ExportPassingRecordThread(csv, count(n));
    job->start();
    job->wait();
    delete job;
    return t.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    QApplication app(argc, argv);
    const int largest = argc > 1 ? qBound(4, atoi(argv[1]), kStored) : 10000;
    const int pairs = argc > 2 ? qMax(1, atoi(argv[2])) : 5;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    SvcTesting::Start();
    SvcTesting::LoginAs(QStringLiteral("admin"));

    QByteArray plate(kPicBytes, Qt::Uninitialized);
    QRandomGenerator gen(7);
    for (int i = 0; i < kPicBytes; ++i)
        plate[i] = char(gen.generate());
    CVehicleRecordLogInfo r;
    r.recordFlags = 1;
    r.snapshotTime = kFrom;
    r.cameraName = "Gate 1, North";
    r.plateNumber = "QV 2026";
    r.speed = 42;
    r.platePicName = "plate.jpg";
    r.platePicData = plate;
    QElapsedTimer fill;
    fill.start();
    SvcTesting::AddVehicleRecords(r, largest, 1);
    CVehicleRecordLogInfo other = r;
    other.snapshotTime = kFrom + largest;
    other.cameraName = "Lobby Camera";
    other.platePicData.clear();
    SvcTesting::AddVehicleRecords(other, kStored - largest, 1);
    std::printf("stored %d + %d records in %.1f s\n", largest, kStored - largest, fill.nsecsElapsed() / 1e9);

    qint64 countNs = 0;
    const int total = count(kStored, &countNs);
    std::printf("filtered count over %d records: %d in %.2f ms\n", kStored, total, countNs / 1e6);
    count(largest);
    for (int i : {0, largest - 1}) {
        std::list<CVehicleRecordLogInfo> list;
        QElapsedTimer t;
        t.start();
        for (int k = 0; k < 100; ++k)
            CServiceManager::GetInstance()->VehicleRecordGetElement(i, 1, VEHICLE_RECORD_PASSING, list);
        std::printf("VehicleRecordGetElement(%d, 1): %.1f us\n", i, t.nsecsElapsed() / 1e3 / 100);
    }

    bench_export::measure(data.path(), largest, pairs, {0}, runOurs);
    std::fflush(stdout);
    CServiceManager::GetInstance()->SessionLogout();
    CServiceManager::GetInstance()->CleanupService();
    return 0;
}
