// Access control with 100,000 logs: FindACSLogs of the last page against the first page of the
// same search (a page should cost its size, not its offset), and the records form's CSV export
// (its own queries included) against the same bytes written with a plain QFile. Pairs alternate which
// side runs first; the figures are the median, minimum and maximum of the per-pair ratios. The
// floor: the same rows stepped through in SQLite alone, in the search's order on a connection of
// its own that maps the file as the service's do, against the same plain writing.
#include "CServiceManager.h"
#include "accessctrl_rcdform.h"
#include "svc_testing.h"
#include "svc_testing_access.h"
#include "uiseam.h"
#include <sqlite3.h>
#include <QApplication>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kLogs = 100000;
constexpr int kPairs = 15;

struct Figures
{
    std::vector<double> ratios;
    void print(const char* what) const
    {
        std::vector<double> v = ratios;
        std::sort(v.begin(), v.end());
        std::printf("%s: median %.3f, min %.3f, max %.3f (%zu pairs)\n", what, v[v.size() / 2], v.front(), v.back(),
                    v.size());
    }
};

CAcsLogQueryInfo request(int start, int size)
{
    CAcsLogQueryInfo q;
    q.pageStart = start;
    q.pageSize = size;
    CAcsLogQueryCond from;
    from.key = 2;
    from.op = 3;
    from.value = "0";
    CAcsLogQueryCond to;
    to.key = 2;
    to.op = 4;
    to.value = "2000000000";
    q.conds = {from, to};
    q.condCount = 2;
    return q;
}

qint64 page(int start)
{
    QElapsedTimer t;
    t.start();
    CAcsLogQueryInfo q = request(start, 20);
    std::list<CAcsLog> logs;
    int count = 0;
    CServiceManager::GetInstance()->FindACSLogs(q, logs, &count);
    return t.nsecsElapsed();
}

// The bytes of the export's file written with a plain QFile, one write per line.
qint64 baseline(const std::vector<QByteArray>& lines, const QString& path)
{
    QElapsedTimer t;
    t.start();
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    for (const QByteArray& line : lines)
        f.write(line);
    f.close();
    return t.nsecsElapsed();
}

qint64 floorOnce(sqlite3* db, size_t* sink)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT alarm_type, event_time, door_name, door_no, card_no, person_name, phone, department, "
                       "company, auth_period, auth_locks FROM acs_logs ORDER BY event_time DESC, id",
                       -1, &st, nullptr);
    size_t n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        n += size_t(sqlite3_column_int(st, 0) + sqlite3_column_int64(st, 1));
        for (int i = 2; i < 11; ++i)
            n += size_t(sqlite3_column_bytes(st, i));
    }
    sqlite3_finalize(st);
    *sink += n;
    return t.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    QApplication app(argc, argv);
    SvcTesting::Start();
    SvcTesting::LoginAs(QStringLiteral("admin"));
    SvcTesting::ClearAcsLogs();
    CAcsLog like;
    like.alarmType = 100401;
    like.doorName = "Main Door";
    like.doorNo = "1";
    like.personName = "Adam Novak";
    like.cardNo = "10004037";
    like.phone = "+49 30 555 2000";
    like.company = "Quorvex";
    like.department = "Security";
    like.authPeriod = "Mon-Fri 08:00-18:00";
    like.authLocks = "Main Door; Back Door";
    SvcTesting::InsertAcsLogs(kLogs, 1700000000, 7, like);

    Figures pages;
    page(0);   // the search itself, kept for its pages
    for (int i = 0; i < kPairs; ++i) {
        const bool lastFirst = i % 2;
        const qint64 a = lastFirst ? page(kLogs - 20) : 0;
        const qint64 first = page(0);
        const qint64 last = lastFirst ? a : page(kLogs - 20);
        pages.ratios.push_back(double(last) / double(first));
    }
    pages.print("last page / first page");

    AccessCtrlRcdForm form;
    const QList<QDateTimeEdit*> edits = form.findChildren<QDateTimeEdit*>(QStringLiteral("NoPopupDateTimeEdit"));
    edits.value(0)->setDateTime(QDateTime::fromSecsSinceEpoch(1));
    edits.value(1)->setDateTime(QDateTime::fromSecsSinceEpoch(2000000000));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnFirst")), Qt::LeftButton);
    const QString ours = data.filePath(QStringLiteral("ours.csv"));
    const QString base = data.filePath(QStringLiteral("base.csv"));
    UiSeam::Scoped seam([&ours](const UiSeam::Request& r) {
        UiSeam::Reply reply;
        if (r.kind == UiSeam::SaveFileName)
            reply.path = ours;
        return reply;
    });
    auto exportOurs = [&form]() {
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnIcon")), Qt::LeftButton);
        return t.nsecsElapsed();
    };
    exportOurs();
    QFile f(ours);
    f.open(QIODevice::ReadOnly);
    std::vector<QByteArray> lines;
    qint64 size = 0;
    while (!f.atEnd()) {
        lines.push_back(f.readLine());
        size += lines.back().size();
    }
    f.close();
    std::printf("export: %lld bytes, %d lines\n", size, int(lines.size()));
    Figures exports;
    for (int i = 0; i < kPairs; ++i) {
        qint64 o = 0, b = 0;
        if (i % 2) {
            b = baseline(lines, base);
            o = exportOurs();
        } else {
            o = exportOurs();
            b = baseline(lines, base);
        }
        exports.ratios.push_back(double(o) / double(b));
    }
    exports.print("export through the page (its queries included) / plain QFile writing the same lines");
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(data.filePath(QStringLiteral("quorvex.db")).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(db, "PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);
        size_t sink = 0;
        floorOnce(db, &sink);
        Figures floors;
        std::vector<double> floorMs;
        for (int i = 0; i < kPairs; ++i) {
            qint64 o = 0, b = 0;
            if (i % 2) {
                b = baseline(lines, base);
                o = floorOnce(db, &sink);
            } else {
                o = floorOnce(db, &sink);
                b = baseline(lines, base);
            }
            floors.ratios.push_back(double(o) / double(b));
            floorMs.push_back(o / 1e6);
        }
        sqlite3_close(db);
        std::sort(floorMs.begin(), floorMs.end());
        std::printf("floor, the rows stepped through in SQLite alone: median %.1f ms (%zu)\n", floorMs[floorMs.size() / 2],
                    sink % 10);
        floors.print("floor / plain QFile writing the same lines");
    }
    std::fflush(stdout);
    // The service stops before the application goes.
    CServiceManager::GetInstance()->SessionLogout();
    CServiceManager::GetInstance()->CleanupService();
    return 0;
}
