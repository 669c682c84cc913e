// Vehicle records: the passing-record export of n records with a 3 KB plate picture each against
// writing the same CSV bytes and picture files with plain QFile calls, in the same run, for
// growing n; pairs alternate which side runs first and the figure per size is the median,
// minimum and maximum of the per-pair ratios. Also one-record fetches at the first and the last
// index of the largest result and a filtered count over 100,000 records.
// Usage: bench_vehicle_records [largest n, default 10000] [pairs, default 5]
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_vehicle.h"
#include "vehicle_exportpassingrecordthread.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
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

struct Plain
{
    QList<QByteArray> lines;   // header first
    QList<QPair<QString, QByteArray>> files;
};

qint64 runPlain(const Plain& p, const QString& csv)
{
    QElapsedTimer t;
    t.start();
    QFile f(csv);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QDir().mkpath(QFileInfo(csv).absolutePath() + QStringLiteral("/Image/"));
    f.write(p.lines.first());
    for (int i = 1; i < p.lines.size(); ++i) {
        const auto& file = p.files.at(i - 1);
        QFile pic(file.first);
        pic.open(QIODevice::WriteOnly | QIODevice::Truncate);
        pic.write(file.second);
        pic.close();
        f.write(p.lines.at(i));
    }
    f.close();
    return t.nsecsElapsed();
}

void print(const char* what, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::printf("%s: median %.3f, min %.3f, max %.3f (%zu pairs)\n", what, v[v.size() / 2], v.front(), v.back(), v.size());
}

// The plain side's work: exactly the lines and plate pictures the export wrote for `csv`.
Plain readBack(const QString& csv, const QString& imgOurs, const QString& imgPlain)
{
    Plain p;
    QFile f(csv);
    f.open(QIODevice::ReadOnly);
    const QByteArray all = f.readAll();
    for (const QByteArray& line : all.split('\n')) {
        if (line.isEmpty())
            continue;
        p.lines << QByteArray(line).replace(imgOurs.toUtf8(), imgPlain.toUtf8()) + '\n';
        if (p.lines.size() == 1)
            continue;
        const QString path = QString::fromUtf8(line.split(',').first());
        QFile pic(path);
        pic.open(QIODevice::ReadOnly);
        p.files << qMakePair(QString(path).replace(imgOurs, imgPlain), pic.readAll());
    }
    return p;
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

    const QString ours = data.filePath(QStringLiteral("ours/a.csv"));
    const QString plain = data.filePath(QStringLiteral("plain/a.csv"));
    QDir().mkpath(data.filePath(QStringLiteral("ours")));
    QDir().mkpath(data.filePath(QStringLiteral("plain")));
    const QString imgOurs = data.filePath(QStringLiteral("ours/Image/"));
    const QString imgPlain = data.filePath(QStringLiteral("plain/Image/"));
    double firstPerRecord = 0;
    for (int n : {largest / 4, largest / 2, largest}) {
        runOurs(ours, n);
        const Plain p = readBack(ours, imgOurs, imgPlain);
        std::vector<double> ratios;
        std::vector<double> oursNs;
        for (int i = 0; i < pairs; ++i) {
            qint64 o = 0, b = 0;
            if (i % 2) {
                b = runPlain(p, plain);
                o = runOurs(ours, n);
            } else {
                o = runOurs(ours, n);
                b = runPlain(p, plain);
            }
            ratios.push_back(double(o) / double(b));
            oursNs.push_back(double(o));
        }
        std::sort(oursNs.begin(), oursNs.end());
        const double perRecord = oursNs[oursNs.size() / 2] / n / 1e3;
        if (firstPerRecord == 0)
            firstPerRecord = perRecord;
        std::printf("n = %d (%d lines, %d pictures): export median %.2f s, %.1f us a record (x%.2f of the smallest)\n", n,
                    int(p.lines.size()), int(p.files.size()), oursNs[oursNs.size() / 2] / 1e9, perRecord,
                    perRecord / firstPerRecord);
        print("  export / plain QFile writing", ratios);
    }
    std::fflush(stdout);
    CServiceManager::GetInstance()->SessionLogout();
    CServiceManager::GetInstance()->CleanupService();
    return 0;
}
