// Face library figures, each against a baseline doing the same work in the same run:
// - import: 2,000 member lines with 20 KB photos through ImportBackground into a shown
//   FaceImportDlg, against FaceProcessPic + FaceImport called in a loop over the same records;
// - paging: FaceQueryLib of the first and the last page (16 members) of libraries of 10,000 and
//   100,000 members, against a keyed SQLite page query (id > last id of the previous page) on
//   the same store; growth from 10,000 to 100,000.
// Usage: bench_face [repeats, default 5]
#include "CServiceManager.h"
#include "face_importdlg.h"
#include "face_libform.h"
#include "svc_testing.h"
#include "svc_testing_face.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // For an even count this returns the upper of the two middle values, so {1,2,3,4} gives 3; an
    // empty vector gives 0.
    return v.empty() ? 0 : v[v.size() / 2];
}

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// A new library; returns its id.
qint64 newLib(const QString& name)
{
    CFaceLibInfo lib;
    lib.nLibType = 1;
    lib.strLibName = name.toStdString();
    svcm()->FaceAddLib(lib);
    return lib.lLibId;
}

// Fills a library straight in the store (one transaction), as a large site would hold it.
void fillStore(qint64 lib, int n, const QByteArray& photo)
{
    // Its own named connection to the service's store file, kept apart from the service's
    // connection.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_fill"));
    db.setDatabaseName(SvcTesting::StorePath());
    db.open();
    // A single transaction, so up to 100,000 inserts are committed once instead of row by row.
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO face_members (lib_id, name, gender, birthday, country, province, city, id_type, "
                             "id_no, pic_name, pic, extra) VALUES (?, ?, 1, '1990/1/1', 'C', 'P', 'T', 0, ?, 'p.jpg', ?, '')"));
    for (int i = 0; i < n; ++i) {
        q.addBindValue(lib);
        q.addBindValue(QStringLiteral("Member %1").arg(i));
        // The id number is unique within the library: library 5, member 3 gives "B5-3".
        q.addBindValue(QStringLiteral("B%1-%2").arg(lib).arg(i));
        q.addBindValue(photo);
        q.exec();
    }
    db.commit();
    db.close();
}

double timeQuery(qint64 lib, int first)
{
    CFaceMemberQueryCond cond;
    cond.nPageSize = 16;
    cond.nFirstIndex = first;
    int total = 0;
    std::list<CFaceInfo> out;
    QElapsedTimer t;
    t.start();
    // Only the FaceQueryLib call falls inside the timed span.
    svcm()->FaceQueryLib(lib, cond, total, out);
    return t.nsecsElapsed() / 1e6;
}

double timeKeyed(QSqlDatabase& db, qint64 lib, qint64 afterId)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(db);
    // The keyed page starts after afterId, so no earlier rows are skipped by offset.
    q.prepare(QStringLiteral("SELECT id, name, gender, birthday, country, province, city, id_type, id_no, pic_name, pic, "
                             "extra FROM face_members WHERE lib_id = ? AND id > ? ORDER BY id LIMIT 16"));
    q.addBindValue(lib);
    q.addBindValue(afterId);
    q.exec();
    int rows = 0;
    while (q.next())
        rows += q.value(10).toByteArray().size() > 0;
    QSqlQuery c(db);
    // A count of the library is also timed, matching the total that FaceQueryLib returns alongside
    // its page.
    c.prepare(QStringLiteral("SELECT COUNT(*) FROM face_members WHERE lib_id = ?"));
    c.addBindValue(lib);
    c.exec();
    c.next();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    qputenv("QUORVEX_ADMIN_PASSWORD", "Bench-Face-Adm1n");
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    SvcTesting::SetFastPasswordHash(true);
    if (svcm()->StartupService() != 0 || svcm()->SessionLogin("admin", "Bench-Face-Adm1n", 0) != 0) {
        std::fprintf(stderr, "service start or login failed\n");
        return 1;
    }

    // ---- import ----
    QTemporaryDir files;
    // One photo serves both sides: it is written to a file named in every CSV line and assigned
    // directly in the service loop, so both import the same bytes.
    const QByteArray photo = SvcTesting::FacePortrait(7, 360, 450);
    const QString photoPath = files.filePath(QStringLiteral("photo.jpg"));
    QFile pf(photoPath);
    pf.open(QIODevice::WriteOnly);
    pf.write(photo);
    pf.close();
    QString csv;
    // The header holds the template texts of columns 0 to 8, joined by commas, with a newline
    // after the last.
    for (int c = 0; c <= 7; ++c)
        csv += FaceLibForm::TemplateColText(c) + QLatin1Char(',');
    csv += FaceLibForm::TemplateColText(8) + QLatin1Char('\n');
    constexpr int kLines = 2000;
    for (int i = 0; i < kLines; ++i)
        csv += QStringLiteral("Member %1,0,1990/1/1,C,P,T,0,ID%1,%2\n").arg(i).arg(photoPath);
    const QString csvPath = files.filePath(QStringLiteral("members.csv"));
    QFile cf(csvPath);
    cf.open(QIODevice::WriteOnly);
    cf.write(csv.toLocal8Bit());
    cf.close();

    std::vector<double> dlgMs, loopMs;
    for (int r = 0; r < repeats; ++r) {
        // Each repeat imports into fresh libraries, so the check below can expect exactly kLines
        // members in each.
        const qint64 a = newLib(QStringLiteral("Import A%1").arg(r));
        {
            // The dialog is destroyed at the closing brace, before the service loop is timed.
            FaceImportDlg dlg(a, nullptr);
            dlg.show();
            if (!QTest::qWaitForWindowExposed(&dlg))
                std::fprintf(stderr, "dialog not shown\n");
            dlg.findChild<QLineEdit*>(QStringLiteral("Edit"))->setText(csvPath);
            QElapsedTimer t;
            t.start();
            QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnFirst")), Qt::LeftButton);
            // There is no timeout; the wait lasts until the dialog reports idle.
            while (!dlg.IsIdle())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            dlgMs.push_back(t.nsecsElapsed() / 1e6);
        }
        const qint64 b = newLib(QStringLiteral("Import B%1").arg(r));
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kLines; ++i) {
            CFaceInfo m;
            m.strName = QStringLiteral("Member %1").arg(i).toStdString();
            m.strIdNo = QStringLiteral("ID%1").arg(i).toStdString();
            m.baPicData = photo;
            // A record is imported only when FaceProcessPic returns 0.
            if (svcm()->FaceProcessPic(m) == 0)
                svcm()->FaceImport(b, m);
        }
        loopMs.push_back(t.nsecsElapsed() / 1e6);
        for (qint64 lib : {a, b}) {
            CFaceMemberQueryCond cond;
            int total = 0;
            std::list<CFaceInfo> out;
            svcm()->FaceQueryLib(lib, cond, total, out);
            // A wrong count is reported but does not stop the benchmark.
            if (total != kLines)
                std::fprintf(stderr, "library %lld holds %d members\n", lib, total);
        }
    }
    std::printf("import of %d lines, %d-byte photos (median of %d ms): dialog %.0f, service loop %.0f, ratio %.2f\n",
                kLines, int(photo.size()), repeats, median(dlgMs), median(loopMs), median(dlgMs) / median(loopMs));

    // ---- paging ----
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_keyed"));
    db.setDatabaseName(SvcTesting::StorePath());
    db.open();
    double firstAt10k = 0, lastAt10k = 0;
    for (int n : {10000, 100000}) {
        const qint64 lib = newLib(QStringLiteral("Paging %1").arg(n));
        // The first 20,000 bytes of the photo serve as the stored picture.
        fillStore(lib, n, photo.left(20000));
        QSqlQuery ids(db);
        // All ids in order, so the key just before any page start can be looked up.
        ids.prepare(QStringLiteral("SELECT id FROM face_members WHERE lib_id = ? ORDER BY id"));
        ids.addBindValue(lib);
        ids.exec();
        std::vector<qint64> all;
        while (ids.next())
            all.push_back(ids.value(0).toLongLong());
        // This is the start of the last page of 16: n = 10,000 gives 624 × 16 = 9,984 (rows 9,984
        // to 9,999), and n = 100,000 gives 99,984.
        const int lastFirst = ((n - 1) / 16) * 16;
        std::vector<double> f, l, kf, kl;
        for (int r = 0; r < repeats; ++r) {
            f.push_back(timeQuery(lib, 0));
            // An afterId of 0 takes the keyed page from the start of the library.
            kf.push_back(timeKeyed(db, lib, 0));
            l.push_back(timeQuery(lib, lastFirst));
            // The id of row lastFirst - 1 makes the keyed query return the same 16 rows as the
            // offset query.
            kl.push_back(timeKeyed(db, lib, all[size_t(lastFirst) - 1]));
        }
        std::printf("FaceQueryLib of %d members (median ms): first page %.2f (keyed %.2f, ratio %.2f), "
                    "last page %.2f (keyed %.2f, ratio %.2f)\n",
                    n, median(f), median(kf), median(f) / median(kf), median(l), median(kl), median(l) / median(kl));
        if (n == 10000) {
            firstAt10k = median(f);
            lastAt10k = median(l);
        } else {
            // This is the growth from the 10,000-member medians; for example 2 ms growing to 20 ms
            // prints x10.0.
            std::printf("growth 10,000 -> 100,000: first page x%.1f, last page x%.1f\n", median(f) / firstAt10k,
                        median(l) / lastAt10k);
        }
    }
    db.close();
    svcm()->CleanupService();
    return 0;
}
