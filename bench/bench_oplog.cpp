// Operation log export through the page's own path (LogGetElement of every hit, descriptions,
// CSV lines, the file) against writing the same bytes with QFile in the same run; pairs alternate
// which side runs first; median ratio with min and max at 10k, 100k and 1M hits. Then the query
// with a user LIKE over the whole log. The floor: the same rows stepped through in SQLite alone
// (the search's order, no text made) against the same plain writing; and the service's slice
// reads alone. Usage: bench_oplog [largest hits: 10000, 100000 or 1000000 (default)]
#include "CServiceManager.h"
#include "admin_logform.h"
#include "svc_testing.h"
#include "svc_rec_oplog.h"
#include "uiseam.h"
#include <sqlite3.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <list>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

qint64 exportOnce(LogForm& page)
{
    QElapsedTimer t;
    t.start();
    page.findChild<QPushButton*>(QStringLiteral("exportBtn"))->click();
    return t.nsecsElapsed();
}

qint64 writeOnce(const QByteArray& bytes, const QString& path)
{
    QElapsedTimer t;
    t.start();
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    f.close();
    return t.nsecsElapsed();
}

// Steps through the hits' columns in the search's order on a connection of its own.
qint64 floorOnce(sqlite3* db, size_t* bytes)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT fl_log_time, fl_log_user, text_code, param1, param2 FROM oplog "
                       "WHERE fl_log_user = 'bench' ORDER BY fl_log_time DESC, id DESC",
                       -1, &st, nullptr);
    size_t n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        n += size_t(sqlite3_column_bytes(st, 0)) + size_t(sqlite3_column_bytes(st, 1)) + size_t(sqlite3_column_int(st, 2))
             + size_t(sqlite3_column_bytes(st, 3)) + size_t(sqlite3_column_bytes(st, 4));
    }
    sqlite3_finalize(st);
    *bytes += n;
    return t.nsecsElapsed();
}

// The page's reads alone: every slice of the hits through the service.
qint64 readsOnce(CServiceManager* svc, size_t* bytes)
{
    QElapsedTimer t;
    t.start();
    std::list<CLogBean> slice;
    for (int offset = 0;; offset += 5000) {
        svc->LogGetElement(offset, 5000, slice);
        if (slice.empty())
            break;
        for (const CLogBean& b : slice)
            *bytes += b.logTime.size() + b.param1.size();
    }
    return t.nsecsElapsed();
}

void pairsWithPlain(const char* what, int pairs, const QByteArray& bytes, const QString& base,
                    const std::function<qint64()>& side)
{
    std::vector<double> ratios, a;
    for (int p = 0; p < pairs; ++p) {
        qint64 x = 0, y = 0;
        if (p % 2 == 0) {
            x = side();
            y = writeOnce(bytes, base);
        } else {
            y = writeOnce(bytes, base);
            x = side();
        }
        a.push_back(x / 1e6);
        ratios.push_back(double(x) / double(y));
    }
    std::printf("          %s: median %.1f ms, against the plain writing median %.1f, min %.1f, max %.1f\n", what,
                median(a), median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    qputenv("QUORVEX_ADMIN_PASSWORD", "Bench-Adm1n");
    QApplication app(argc, argv);
    CServiceManager* svc = CServiceManager::GetInstance();
    svc->StartupService();
    svc->SessionLogin("admin", "Bench-Adm1n", 0);
    const QString ours = data.filePath(QStringLiteral("ours.csv"));
    const QString base = data.filePath(QStringLiteral("base.csv"));
    UiSeam::Scoped seam([&ours](const UiSeam::Request&) {
        UiSeam::Reply r;
        r.path = ours;
        return r;
    });
    LogForm page;

    std::printf("hits       export ms   QFile ms   median ratio   min     max\n");
    double perHitSmall = 0, perHitLarge = 0;
    int largestMeasured = 0;
    int inserted = 0;
    const int largest = argc > 1 ? atoi(argv[1]) : 1000000;
    for (int hits : {10000, 100000, 1000000}) {
        if (hits > largest)
            break;
        SvcTesting::InsertLogRecords(hits - inserted, 30, QStringLiteral("bench"));
        inserted = hits;
        page.RefreshPage();
        unsigned int count = 0;
        svc->LogQueryElement("fl_log_user = 'bench' ", &count);
        exportOnce(page);   // warm-up, and the bytes the baseline writes
        QFile f(ours);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        f.close();
        writeOnce(bytes, base);
        const int pairs = hits >= 1000000 ? 3 : 7;
        std::vector<double> ratios, a, b;
        for (int p = 0; p < pairs; ++p) {
            qint64 x = 0, y = 0;
            if (p % 2 == 0) {
                x = exportOnce(page);
                y = writeOnce(bytes, base);
            } else {
                y = writeOnce(bytes, base);
                x = exportOnce(page);
            }
            a.push_back(x / 1e6);
            b.push_back(y / 1e6);
            ratios.push_back(double(x) / double(y));
        }
        std::printf("%8u  %10.1f  %9.1f   %12.1f   %5.1f  %6.1f\n", count, median(a), median(b), median(ratios),
                    *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
        {
            sqlite3* db = nullptr;
            sqlite3_open_v2(data.filePath(QStringLiteral("quorvex.db")).toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                            nullptr);
            // The service's connections map the file the same way.
            sqlite3_exec(db, "PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);
            size_t sink = 0;
            floorOnce(db, &sink);
            pairsWithPlain("floor, the rows stepped through in SQLite alone", pairs, bytes, base,
                           [&] { return floorOnce(db, &sink); });
            sqlite3_close(db);
            readsOnce(svc, &sink);
            pairsWithPlain("the service's slice reads alone", pairs, bytes, base, [&] { return readsOnce(svc, &sink); });
            std::printf("          (%zu)\n", sink % 10);
        }
        if (hits == 10000)
            perHitSmall = median(a) / count;
        perHitLarge = median(a) / count;
        largestMeasured = hits;

        // A user LIKE over the whole log (the demo's records and every inserted one).
        std::vector<double> q;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            unsigned int n = 0;
            svc->LogQueryElement("fl_log_user LIKE '%enc%'", &n);
            q.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("          query fl_log_user LIKE '%%enc%%' over %d records: median %.1f ms\n", hits + 600, median(q));
    }
    std::printf("growth of export time per hit, %dk against 10k hits: %.2fx\n", largestMeasured / 1000,
                perHitLarge / perHitSmall);
    svc->SessionLogout();
    CServiceManager::DelInstance();
    return 0;
}
