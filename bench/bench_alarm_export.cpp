// Alarm history export as the operator runs it: "Export" on the page after a search, the
// exporter's chunk queries, the progress dialog and the file, until the dialog closes; against
// writing the identical bytes with a plain QFile, one write per line, in the same run. Pairs
// alternate which side runs first; per size the median, minimum and maximum of the per-pair
// ratios, the export's time per record and the longest event-loop stall. Then a chunk query at
// the last offset on its own. The floor: the same rows stepped through in SQLite alone, in the
// search's order on a connection of its own mapping the file as the service's do, against the
// same plain writing.
// Usage: bench_alarm_export [largest: 10000, 100000 (default) or 1000000] [pairs, default 5]
#include "CServiceManager.h"
#include "alarm_record_history.h"
#include "svc_testing.h"
#include "svc_testing_alarm.h"
#include "uiseam.h"
#include <sqlite3.h>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <vector>

namespace {

CAlarmQueryCond allAlarms()
{
    CAlarmQueryCond cond;
    CAlarmQueryCondItem closing;
    closing.key = 1;
    closing.op = 7;
    cond.items.push_back(closing);
    return cond;
}

qint64 runPlain(const std::vector<QByteArray>& lines, const QString& path)
{
    QElapsedTimer t;
    t.start();
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (const QByteArray& line : lines)
        file.write(line);
    file.close();
    return t.nsecsElapsed();
}

// The longest gap between the ticks of a 1 ms timer while the export runs: how long the
// event loop was held at most.
qint64 g_longestStallNs = 0;

qint64 runPage(AlarmRecordHistory& page)
{
    QElapsedTimer gap;
    gap.start();
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&gap]() { g_longestStallNs = qMax(g_longestStallNs, gap.nsecsElapsed()); gap.restart(); });
    probe.start(1);
    QElapsedTimer t;
    t.start();
    page.exportFileBtn_slot();
    return t.nsecsElapsed();
}

qint64 runFloor(sqlite3* db, size_t* sink)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT id, type, sub_type, level, source_id, alarm_time, source_name, device_name, acked, "
                       "ack_user, ack_time, remarks FROM alarms ORDER BY alarm_time DESC, id DESC",
                       -1, &st, nullptr);
    size_t n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < 12; ++i) {
            const bool text = i == 6 || i == 7 || i == 9 || i == 11;
            n += text ? size_t(sqlite3_column_bytes(st, i)) : size_t(sqlite3_column_int64(st, i));
        }
    }
    sqlite3_finalize(st);
    *sink += n;
    return t.nsecsElapsed();
}

void print(const char* what, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::printf("%s: median %.2f, min %.2f, max %.2f (%zu pairs)\n", what, v[v.size() / 2], v.front(), v.back(), v.size());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("QUORVEX_DATA_DIR", dir.path().toUtf8());
    qputenv("QUORVEX_ADMIN_PASSWORD", "Bench-Adm1n");
    QApplication app(argc, argv);
    const int largest = argc > 1 ? atoi(argv[1]) : 100000;
    const int pairs = argc > 2 ? qMax(1, atoi(argv[2])) : 5;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    CServiceManager* svc = CServiceManager::GetInstance();
    if (SvcTesting::Start() != 0 || svc->SessionLogin("admin", "Bench-Adm1n", 0) != 0) {
        std::printf("service start or login failed\n");
        return 1;
    }
    const QString ours = dir.filePath(QStringLiteral("ours.csv"));
    const QString plain = dir.filePath(QStringLiteral("plain.csv"));
    UiSeam::Scoped seam([&](const UiSeam::Request& r) {
        UiSeam::Reply reply;
        if (r.kind == UiSeam::SaveFileName)
            reply.path = ours;
        else if (r.kind == UiSeam::Dialog && r.dialog)
            reply.result = r.dialog->exec();
        return reply;
    });
    AlarmRecordHistory page;
    page.resize(1400, 900);
    page.show();
    double firstPerRecord = 0;
    for (int n : {10000, 100000, 1000000}) {
        if (n > largest)
            break;
        CAlarmQueryCond cond = allAlarms();
        int total = 0;
        svc->AlarmQueryElement(cond, total);
        if (total < n)
            SvcTesting::InsertAlarms(n - total, 7);
        page.Reset();
        page.queryBtn_slot();   // the operator's search; the export takes its count and condition
        runPage(page);          // warm-up, and the bytes the plain side writes
        QFile f(ours);
        f.open(QIODevice::ReadOnly);
        std::vector<QByteArray> lines;
        while (!f.atEnd())
            lines.push_back(f.readLine());
        f.close();
        std::vector<double> ratios, pageNs;
        g_longestStallNs = 0;
        for (int i = 0; i < pairs; ++i) {
            qint64 o = 0, b = 0;
            if (i % 2) {
                b = runPlain(lines, plain);
                o = runPage(page);
            } else {
                o = runPage(page);
                b = runPlain(lines, plain);
            }
            ratios.push_back(double(o) / double(b));
            pageNs.push_back(double(o));
        }
        std::sort(pageNs.begin(), pageNs.end());
        const double perRecord = pageNs[pageNs.size() / 2] / page.TotalCount() / 1e3;
        if (firstPerRecord == 0)
            firstPerRecord = perRecord;
        std::printf("%d records (%d lines written): export through the page median %.0f ms, %.2f us a record "
                    "(x%.2f of the smallest)\n",
                    page.TotalCount(), int(lines.size()), pageNs[pageNs.size() / 2] / 1e6, perRecord,
                    perRecord / firstPerRecord);
        print("  export / plain QFile writing the same lines", ratios);
        std::printf("  longest event-loop stall during the exports: %.1f ms\n", g_longestStallNs / 1e6);
        sqlite3* db = nullptr;
        sqlite3_open_v2(dir.filePath(QStringLiteral("quorvex.db")).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(db, "PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);
        size_t sink = 0;
        runFloor(db, &sink);
        std::vector<double> floorRatios, floorNs;
        for (int i = 0; i < pairs; ++i) {
            qint64 o = 0, b = 0;
            if (i % 2) {
                b = runPlain(lines, plain);
                o = runFloor(db, &sink);
            } else {
                o = runFloor(db, &sink);
                b = runPlain(lines, plain);
            }
            floorRatios.push_back(double(o) / double(b));
            floorNs.push_back(double(o));
        }
        sqlite3_close(db);
        std::sort(floorNs.begin(), floorNs.end());
        std::printf("  floor, the rows stepped through in SQLite alone: median %.0f ms (%zu)\n", floorNs[floorNs.size() / 2] / 1e6,
                    sink % 10);
        print("  floor / plain QFile writing the same lines", floorRatios);
    }
    // A chunk at the last offset with no chunk before it.
    {
        CAlarmQueryCond last = allAlarms();
        last.pageSize = 200;
        last.pageStart = qMax(0, page.TotalCount() - 200);
        std::list<CAlarmBean> chunk;
        QElapsedTimer t;
        t.start();
        svc->AlarmQueryElement(last, chunk);
        std::printf("chunk query at offset %d alone: %.2f ms\n", last.pageStart, t.nsecsElapsed() / 1e6);
    }
    svc->SessionLogout();
    svc->CleanupService();
    return 0;
}
