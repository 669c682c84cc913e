// Network keyboard tables: one filter keystroke and one sort by the name column over 5,000
// camera entries (a GroupGetCamera per row and comparison) and 500 wall entries (VideoWallGetWall
// and DevGetElement per row and comparison), against a QStandardItemModel holding the same texts
// behind a QSortFilterProxyModel in the same run.
// Usage: bench_keyboard [repeats, default 3]
#include "CServiceManager.h"
#include "device_keyboard_camera_cfg.h"
#include "device_keyboard_jvwall_cfg.h"
#include "modelex.h"
#include "svc_testing.h"
#include "svc_testing_keyboard.h"
#include "svc_testing_org.h"
#include "tableviewex.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QSortFilterProxyModel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

CServiceManager* svcm() { return CServiceManager::GetInstance(); }

double best(std::vector<double> v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

// The same texts in a standard model behind a proxy, shown by a table.
struct Baseline
{
    explicit Baseline(QTableView* source)
    {
        QAbstractItemModel* m = source->model();
        model.setColumnCount(m->columnCount());
        for (int r = 0; r < m->rowCount(); ++r) {
            QList<QStandardItem*> row;
            for (int c = 0; c < m->columnCount(); ++c)
                row << new QStandardItem(m->index(r, c).data().toString());
            model.appendRow(row);
        }
        proxy.setSourceModel(&model);
        proxy.setFilterKeyColumn(-1);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        view.setModel(&proxy);
    }
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    QTableView view;
};

void measure(const char* what, TableViewEx* table, int nameColumn, const QString& key, int repeats)
{
    auto* model = static_cast<ModelEx*>(table->model());
    Baseline base(table);
    std::vector<double> oursFilter, theirsFilter, oursSort, theirsSort;
    QElapsedTimer t;
    for (int i = 0; i < repeats; ++i) {
        model->FilterRows(QString());
        base.proxy.setFilterFixedString(QString());
        base.proxy.rowCount();
        model->sort(1, Qt::AscendingOrder);
        base.proxy.sort(1, Qt::AscendingOrder);

        t.start();
        model->FilterRows(key);
        oursFilter.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        base.proxy.setFilterFixedString(key);
        base.proxy.rowCount();
        theirsFilter.push_back(t.nsecsElapsed() / 1e6);

        // Sorting with no filter: every row in both.
        model->FilterRows(QString());
        base.proxy.setFilterFixedString(QString());
        base.proxy.rowCount();
        t.restart();
        model->sort(nameColumn, Qt::AscendingOrder);
        oursSort.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        base.proxy.sort(nameColumn, Qt::AscendingOrder);
        base.proxy.rowCount();
        theirsSort.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("%s, %d rows: filter \"%s\" %.1f ms vs proxy %.1f ms (ratio %.1f); sort by name %.1f ms vs proxy %.1f ms (ratio %.1f)\n",
                what, model->rowCount(), qPrintable(key), best(oursFilter), best(theirsFilter),
                best(oursFilter) / std::max(best(theirsFilter), 1e-3), best(oursSort), best(theirsSort),
                best(oursSort) / std::max(best(theirsSort), 1e-3));
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    qputenv("QUORVEX_ADMIN_PASSWORD", "Bench-Kb-Adm1n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    SvcTesting::SetFastPasswordHash(true);
    if (svcm()->StartupService() != 0 || svcm()->SessionLogin("admin", "Bench-Kb-Adm1n", 0) != 0) {
        std::fprintf(stderr, "service start or login failed\n");
        return 1;
    }

    // 5,000 cameras in one group, all on the keyboard.
    const QList<DEV_ID> devices = SvcTesting::AddDevices(5000, 0, 2);
    SvcTesting::AddLogicOrg(50, -1, 2, QStringLiteral("Bench Group"), devices);
    std::list<long long> members;
    for (DEV_ID d : devices)
        members.push_back((50LL << 32) | d);
    if (svcm()->NetKBSetCamera(members) != 0) {
        std::fprintf(stderr, "adding the cameras failed\n");
        return 1;
    }
    // 500 walls on Decoder 1; the wall entries go straight into the store (the keyboard itself
    // numbers walls up to 254 only).
    const QList<long long> walls = SvcTesting::AddVideoWalls(130, QStringLiteral("Bench Wall"), 500);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_fill"));
        db.setDatabaseName(SvcTesting::StorePath());
        db.open();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT OR REPLACE INTO kb_walls (wall_id, kb_no) VALUES (?, ?)"));
        int no = 0;
        for (long long w : walls) {
            q.addBindValue(w);
            q.addBindValue(++no);
            q.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_fill"));

    {
        KeyboardCameraCfg cameras;
        measure("cameras", cameras.findChild<TableViewEx*>(QStringLiteral("cameraTableView")), 2,
                QStringLiteral("Device 12"), repeats);
    }
    {
        KeyboardJVWallCfg wallPanel;
        measure("walls", wallPanel.findChild<TableViewEx*>(QStringLiteral("JVWallTableView")), 2,
                QStringLiteral("Wall 12"), repeats);
    }
    svcm()->SessionLogout();
    svcm()->CleanupService();
    return 0;
}
