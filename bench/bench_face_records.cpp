// Face records: the pass-through export of 20,000 records with two 20 KB pictures each against
// writing the same CSV bytes and picture files with plain QFile calls, in the same run; pairs
// alternate which side runs first and the figure is the median, minimum and maximum of the
// per-pair ratios. Also one-record fetches at the first and the last index of that result and a
// filtered count over 100,000 records.
// Usage: bench_face_records [pairs, default 5]
#include "CServiceManager.h"
#include "face_exportrecordpassingthread.h"
#include "svc_testing.h"
#include "svc_testing_face.h"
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

constexpr int kExported = 20000;
constexpr int kOthers = 80000;
constexpr int kPicBytes = 20 * 1024;
constexpr N_TIME_T kFrom = 1500000000;

CAlarmQueryCond condition()
{
    CAlarmQueryCond c;
    c.pageSize = 1;
    for (const auto& kv : std::vector<std::pair<std::pair<int, int>, std::string>>{
             {{1, 3}, std::to_string(kFrom)}, {{1, 4}, std::to_string(kFrom + kExported + kOthers)}, {{3, 5}, "Gate"}, {{1, 7}, ""}}) {
        CAlarmQueryCondItem i;
        i.key = kv.first.first;
        i.op = kv.first.second;
        i.value = kv.second;
        c.items.push_back(i);
    }
    return c;
}

int count(qint64* ns = nullptr)
{
    QElapsedTimer t;
    t.start();
    int total = 0;
    const tagFaceRecordType kind = FACE_RECORD_PASSING;
    CServiceManager::GetInstance()->FaceAlarmQueryElement(condition(), kind, total);
    if (ns)
        *ns = t.nsecsElapsed();
    return total;
}

qint64 runOurs(const QString& csv)
{
    QElapsedTimer t;
    t.start();
    auto* job = new ExportRecordPassingThread(csv, count());
    job->start();
    job->wait();
    delete job;
    return t.nsecsElapsed();
}

struct Plain
{
    QList<QByteArray> lines;         // header first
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
        for (int k = 0; k < 2; ++k) {
            const auto& file = p.files.at((i - 1) * 2 + k);
            QFile pic(file.first);
            pic.open(QIODevice::WriteOnly | QIODevice::Truncate);
            pic.write(file.second);
            pic.close();
        }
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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    QApplication app(argc, argv);
    const int pairs = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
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
    SvcTesting::AddFaceRecords(0, r, kExported, 1);
    CFaceAlarmLogInfo other;
    other.alarmTime = kFrom + kExported;
    other.alarmSource = "Lobby Camera";
    SvcTesting::AddFaceRecords(0, other, kOthers, 1);
    std::printf("stored %d + %d records in %.1f s\n", kExported, kOthers, fill.nsecsElapsed() / 1e9);

    qint64 countNs = 0;
    const int total = count(&countNs);
    std::printf("filtered count over %d records: %d in %.2f ms\n", kExported + kOthers, total, countNs / 1e6);
    for (int i : {0, kExported - 1}) {
        std::list<CFaceAlarmLogInfo> list;
        const tagFaceRecordType kind = FACE_RECORD_PASSING;
        QElapsedTimer t;
        t.start();
        for (int k = 0; k < 100; ++k)
            CServiceManager::GetInstance()->FaceAlarmGetElement(i, 1, kind, list);
        std::printf("FaceAlarmGetElement(%d, 1): %.1f us\n", i, t.nsecsElapsed() / 1e3 / 100);
    }

    const QString ours = data.filePath(QStringLiteral("ours/a.csv"));
    const QString plain = data.filePath(QStringLiteral("plain/a.csv"));
    QDir().mkpath(data.filePath(QStringLiteral("ours")));
    QDir().mkpath(data.filePath(QStringLiteral("plain")));
    runOurs(ours);
    // The plain side writes exactly what the export wrote.
    Plain p;
    {
        QFile f(ours);
        f.open(QIODevice::ReadOnly);
        const QByteArray all = f.readAll();
        const QString imgOurs = data.filePath(QStringLiteral("ours/Image/"));
        const QString imgPlain = data.filePath(QStringLiteral("plain/Image/"));
        for (const QByteArray& line : all.split('\n')) {
            if (line.isEmpty())
                continue;
            p.lines << QByteArray(line).replace(imgOurs.toUtf8(), imgPlain.toUtf8()) + '\n';
            if (p.lines.size() == 1)
                continue;
            const QList<QByteArray> cells = line.split(',');
            for (int k : {cells.size() - 2, cells.size() - 1}) {
                const QString path = QString::fromUtf8(cells.at(k));
                QFile pic(path);
                pic.open(QIODevice::ReadOnly);
                p.files << qMakePair(QString(path).replace(imgOurs, imgPlain), pic.readAll());
            }
        }
        std::printf("export: %d bytes, %d lines, %d pictures\n", int(all.size()), int(p.lines.size()), int(p.files.size()));
    }
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        qint64 o = 0, b = 0;
        if (i % 2) {
            b = runPlain(p, plain);
            o = runOurs(ours);
        } else {
            o = runOurs(ours);
            b = runPlain(p, plain);
        }
        std::printf("pair %d: export %.2f s, plain %.2f s\n", i + 1, o / 1e9, b / 1e9);
        ratios.push_back(double(o) / double(b));
    }
    print("export / plain QFile writing", ratios);
    return 0;
}
