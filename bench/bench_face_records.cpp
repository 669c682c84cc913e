// Face records: the pass-through export of n records with two pictures each (20 KB unless told) against
// writing the same CSV bytes and picture files with plain QFile calls, in the same run, for
// growing n; pairs alternate which side runs first and the figure per size is the median,
// minimum and maximum of the per-pair ratios. Also one-record fetches at the first and the last
// index of the largest result and a filtered count over 100,000 records.
// Usage: bench_face_records [largest n, default 1000] [pairs, default 5] [picture KB, default 20]
// (the sizes are n/4, n/2 and n; 20000 gives the full-size figure in several minutes)
#include "CServiceManager.h"
#include "face_exportrecordpassingthread.h"
#include "bench_record_export.h"
#include "svc_testing.h"
#include "svc_testing_face.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

constexpr int kStored = 100000;
constexpr N_TIME_T kFrom = 1500000000;

CAlarmQueryCond condition(int n)
{
    CAlarmQueryCond c;
    c.pageSize = 1;
    for (const auto& kv : std::vector<std::pair<std::pair<int, int>, std::string>>{
             {{1, 3}, std::to_string(kFrom)}, {{1, 4}, std::to_string(kFrom + n - 1)}, {{3, 5}, "Gate"}, {{1, 7}, ""}}) {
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
    const tagFaceRecordType kind = FACE_RECORD_PASSING;
    CServiceManager::GetInstance()->FaceAlarmQueryElement(condition(n), kind, total);
    if (ns)
        *ns = t.nsecsElapsed();
    return total;
}

qint64 runOurs(const QString& csv, int n)
{
    QElapsedTimer t;
    t.start();
    auto* job = new ExportRecordPassingThread(csv, count(n));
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
    const int largest = argc > 1 ? qBound(4, atoi(argv[1]), kStored) : 1000;
    const int pairs = argc > 2 ? qMax(1, atoi(argv[2])) : 5;
    const int kPicBytes = (argc > 3 ? qMax(1, atoi(argv[3])) : 20) * 1024;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    SvcTesting::Start();
    SvcTesting::LoginAs(QStringLiteral("admin"));

    QByteArray snap(kPicBytes, Qt::Uninitialized), face(kPicBytes, Qt::Uninitialized);
    QRandomGenerator gen(7);
    for (int i = 0; i < kPicBytes; ++i) {
        snap[i] = char(gen.generate());
        face[i] = char(gen.generate());
    }
    CFaceAlarmLogInfo r;
    r.alarmTime = kFrom;
    r.alarmSource = "Gate 1, North";
    r.snapPic = snap;
    r.snapPicName = "scene.jpg";
    r.facePic = face;
    r.facePicName = "face.jpg";
    QElapsedTimer fill;
    fill.start();
    SvcTesting::AddFaceRecords(0, r, largest, 1);
    CFaceAlarmLogInfo other;
    other.alarmTime = kFrom + largest;
    other.alarmSource = "Lobby Camera";
    SvcTesting::AddFaceRecords(0, other, kStored - largest, 1);
    std::printf("stored %d + %d records in %.1f s\n", largest, kStored - largest, fill.nsecsElapsed() / 1e9);

    qint64 countNs = 0;
    const int total = count(kStored, &countNs);
    std::printf("filtered count over %d records: %d in %.2f ms\n", kStored, total, countNs / 1e6);
    count(largest);
    for (int i : {0, largest - 1}) {
        std::list<CFaceAlarmLogInfo> list;
        const tagFaceRecordType kind = FACE_RECORD_PASSING;
        QElapsedTimer t;
        t.start();
        for (int k = 0; k < 100; ++k)
            CServiceManager::GetInstance()->FaceAlarmGetElement(i, 1, kind, list);
        std::printf("FaceAlarmGetElement(%d, 1): %.1f us\n", i, t.nsecsElapsed() / 1e3 / 100);
    }

    bench_export::measure(data.path(), largest, pairs, {-2, -1}, runOurs);
    std::fflush(stdout);
    CServiceManager::GetInstance()->SessionLogout();
    CServiceManager::GetInstance()->CleanupService();
    return 0;
}
