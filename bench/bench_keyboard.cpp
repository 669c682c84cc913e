// Network keyboard tables: one filter keystroke and one sort by the name column, against a
// QStandardItemModel holding the same cells behind a QSortFilterProxyModel, shown by the table
// of a second panel of the same kind (same view, size and columns).
// The two sides alternate (which one goes first changes every pair); each step lasts until its
// table has painted the result (delayed layout and painting included). Prints per size the median of the
// per-pair ratios (ours / proxy) with min and max, the median times, and the growth of our time
// per row with the number of walls. Cameras: 5,000 entries (GroupGetCamera per row); walls: 100,
// 500 and 2,000 entries.
// Usage: bench_keyboard [pairs, default 9]
#include "bench_stats.h"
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
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <list>
#include <vector>

namespace {

CServiceManager* svcm() { return CServiceManager::GetInstance(); }

using benchstats::median;

// The same cells (texts, check boxes, colours) in a standard model behind a proxy, shown by the
// table of a second panel of the same kind at the same size with the same column widths: only
// the model and its filter and sort differ.
struct Baseline
{
    Baseline(QTableView* source, QWidget* hostPanel, QTableView* hostTable) : host(hostPanel), view(hostTable)
    {
        QAbstractItemModel* m = source->model();
        model.setColumnCount(m->columnCount());
        for (int c = 0; c < m->columnCount(); ++c)
            model.setHeaderData(c, Qt::Horizontal, m->headerData(c, Qt::Horizontal));
        for (int r = 0; r < m->rowCount(); ++r) {
            QList<QStandardItem*> row;
            for (int c = 0; c < m->columnCount(); ++c) {
                const QModelIndex i = m->index(r, c);
                auto* item = new QStandardItem(i.data().toString());
                item->setFlags(m->flags(i));
                for (int role : {int(Qt::CheckStateRole), int(Qt::BackgroundRole), int(Qt::ForegroundRole)}) {
                    const QVariant v = i.data(role);
                    if (v.isValid())
                        item->setData(v, role);
                }
                row << item;
            }
            model.appendRow(row);
        }
        proxy.setSourceModel(&model);
        proxy.setFilterKeyColumn(-1);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        view->setModel(&proxy);
        for (int c = 0; c < m->columnCount(); ++c)
            view->setColumnWidth(c, source->columnWidth(c));
        host->resize(source->window()->size());
        host->show();
        (void)QTest::qWaitForWindowExposed(host);
    }
    ~Baseline() { view->setModel(nullptr); }
    QWidget* host;
    QTableView* view;
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
};

// Notes the next paint of a table's viewport.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget* viewport) { viewport->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Milliseconds of one step until the table shows its result: the events it posted (delayed
// layout, painting) are handled until the table's viewport has painted.
double timed(PaintWatch& watch, const std::function<void()>& step)
{
    watch.painted = false;
    QElapsedTimer t;
    t.start();
    step();
    while (!watch.painted && t.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return t.nsecsElapsed() / 1e6;
}

struct Figures
{
    double filterRatio = 0, filterMin = 0, filterMax = 0, filterOurs = 0, filterTheirs = 0;
    double sortRatio = 0, sortMin = 0, sortMax = 0, sortOurs = 0, sortTheirs = 0;
};

Figures measure(const char* what, QWidget* panel, QWidget* hostPanel, const QString& tableName, int nameColumn,
                const QString& key, int pairs)
{
    panel->resize(900, 600);
    panel->show();
    (void)QTest::qWaitForWindowExposed(panel);
    auto* table = panel->findChild<TableViewEx*>(tableName);
    auto* model = static_cast<ModelEx*>(table->model());
    Baseline base(table, hostPanel, hostPanel->findChild<TableViewEx*>(tableName));
    PaintWatch ourPaint(table->viewport());
    PaintWatch theirPaint(base.view->viewport());
    std::vector<double> oursFilter, theirsFilter, oursSort, theirsSort, filterRatios, sortRatios;
    auto reset = [&]() {
        model->FilterRows(QString());
        base.proxy.setFilterFixedString(QString());
        model->sort(1, Qt::AscendingOrder);
        base.proxy.sort(1, Qt::AscendingOrder);
        // Both tables laid out and painted before the next step: neither pays for the other.
        QTest::qWait(30);
    };
    for (int i = 0; i < pairs; ++i) {
        const bool oursFirst = i % 2 == 0;
        reset();
        double ours = 0, theirs = 0;
        auto filterOurs = [&]() { ours = timed(ourPaint, [&]() { model->FilterRows(key); }); };
        auto filterTheirs = [&]() { theirs = timed(theirPaint, [&]() { base.proxy.setFilterFixedString(key); }); };
        if (oursFirst) {
            filterOurs();
            QTest::qWait(30);
            filterTheirs();
        } else {
            filterTheirs();
            QTest::qWait(30);
            filterOurs();
        }
        oursFilter.push_back(ours);
        theirsFilter.push_back(theirs);
        filterRatios.push_back(ours / std::max(theirs, 1e-3));

        // Sorting with no filter: every row in both.
        reset();
        auto sortOurs = [&]() { ours = timed(ourPaint, [&]() { model->sort(nameColumn, Qt::AscendingOrder); }); };
        auto sortTheirs = [&]() { theirs = timed(theirPaint, [&]() { base.proxy.sort(nameColumn, Qt::AscendingOrder); }); };
        if (oursFirst) {
            sortOurs();
            QTest::qWait(30);
            sortTheirs();
        } else {
            sortTheirs();
            QTest::qWait(30);
            sortOurs();
        }
        oursSort.push_back(ours);
        theirsSort.push_back(theirs);
        sortRatios.push_back(ours / std::max(theirs, 1e-3));
    }
    Figures f;
    f.filterRatio = median(filterRatios);
    f.filterMin = *std::min_element(filterRatios.begin(), filterRatios.end());
    f.filterMax = *std::max_element(filterRatios.begin(), filterRatios.end());
    f.filterOurs = median(oursFilter);
    f.filterTheirs = median(theirsFilter);
    f.sortRatio = median(sortRatios);
    f.sortMin = *std::min_element(sortRatios.begin(), sortRatios.end());
    f.sortMax = *std::max_element(sortRatios.begin(), sortRatios.end());
    f.sortOurs = median(oursSort);
    f.sortTheirs = median(theirsSort);
    std::printf("%s, %d rows, %d pairs: filter \"%s\" x%.2f (min %.2f, max %.2f; median %.2f ms vs proxy %.2f ms); "
                "sort by name x%.2f (min %.2f, max %.2f; median %.2f ms vs proxy %.2f ms)\n",
                what, model->rowCount(), pairs, qPrintable(key), f.filterRatio, f.filterMin, f.filterMax, f.filterOurs,
                f.filterTheirs, f.sortRatio, f.sortMin, f.sortMax, f.sortOurs, f.sortTheirs);
    std::fflush(stdout);
    panel->hide();
    hostPanel->hide();
    return f;
}

// Puts the first n walls on the keyboard, straight into the store (the keyboard itself numbers
// walls up to 254 only).
void setKeyboardWalls(const QList<long long>& walls, int n)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_fill"));
        db.setDatabaseName(SvcTesting::StorePath());
        db.open();
        db.transaction();
        QSqlQuery q(db);
        q.exec(QStringLiteral("DELETE FROM kb_walls"));
        q.prepare(QStringLiteral("INSERT OR REPLACE INTO kb_walls (wall_id, kb_no) VALUES (?, ?)"));
        for (int i = 0; i < n && i < walls.size(); ++i) {
            q.addBindValue(walls.at(i));
            q.addBindValue(i + 1);
            q.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_fill"));
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    qputenv("QUORVEX_ADMIN_PASSWORD", "Bench-Kb-Adm1n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int pairs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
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
    {
        KeyboardCameraCfg cameras;
        KeyboardCameraCfg host;
        measure("cameras", &cameras, &host, QStringLiteral("cameraTableView"), 2, QStringLiteral("Device 12"), pairs);
    }

    // Walls on Decoder 1.
    const QList<long long> walls = SvcTesting::AddVideoWalls(130, QStringLiteral("Bench Wall"), 2000);
    const int sizes[] = {100, 500, 2000};
    std::vector<Figures> figures;
    for (int n : sizes) {
        setKeyboardWalls(walls, n);
        KeyboardJVWallCfg wallPanel;
        KeyboardJVWallCfg host;
        figures.push_back(measure("walls", &wallPanel, &host, QStringLiteral("JVWallTableView"), 2,
                                  QStringLiteral("Wall 12"), pairs));
    }
    std::printf("walls, growth of our time per row against 100 walls: filter 500 x%.2f, 2000 x%.2f; "
                "sort 500 x%.2f, 2000 x%.2f\n",
                (figures[1].filterOurs / 500) / (figures[0].filterOurs / 100),
                (figures[2].filterOurs / 2000) / (figures[0].filterOurs / 100),
                (figures[1].sortOurs / 500) / (figures[0].sortOurs / 100),
                (figures[2].sortOurs / 2000) / (figures[0].sortOurs / 100));
    svcm()->SessionLogout();
    svcm()->CleanupService();
    return 0;
}
