// "Bind All" of the wall set-up: a DC wall of side x side screens (18 x 18 at most) over 384
// free outputs on 32 decoders, the decoder tree wired to the grid as the set-up dialog wires
// them (each binding reports to the tree, which rebuilds and asks the grid for every output's
// status), until the tree shows every bound icon; against binding the same cells directly and
// rebuilding the tree once, alternated in pairs. Prints median, min and max of the per-pair
// ratios per wall size, and the cost of one cell bound at a time through the grid's selection.
#include "CServiceManager.h"
#include "decoder_panel.h"
#include "tree_model.h"
#include "wall_cfgpane.h"
#include "wall_wnd.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kDecoders = 32;
constexpr int kOutputsEach = 12;
constexpr DEV_ID kFirstDecoder = 9001;
constexpr int kPairs = 11;
constexpr const char* kPassword = "Bench-Wall-Adm1n";

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Channel k of a device, as the library numbers further channels.
CHN_ID outputId(DEV_ID dev, int k)
{
    return static_cast<CHN_ID>((static_cast<unsigned long long>(1000 + k) << 32) | static_cast<unsigned long long>(dev));
}

// Adds the decoders and their outputs to the stored site while the service is stopped.
bool addDecoders(const QString& storeFile)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(storeFile);
        if (!db.open())
            return false;
        db.transaction();
        QSqlQuery q(db);
        for (int d = 0; d < kDecoders && ok; ++d) {
            const DEV_ID dev = kFirstDecoder + d;
            q.prepare(QStringLiteral("INSERT INTO res_devices (id, parent, org, pos, name, category, kind, status) "
                                     "VALUES (?, -1, 5, ?, ?, 1, 4, 0)"));
            q.addBindValue(dev);
            q.addBindValue(int(dev));
            q.addBindValue(QStringLiteral("Bench Decoder %1").arg(d + 1, 2, 10, QLatin1Char('0')));
            ok = q.exec();
            for (int k = 1; k <= kOutputsEach && ok; ++k) {
                q.prepare(QStringLiteral("INSERT INTO res_channels (id, dev, type, pos, name) VALUES (?, ?, 1, ?, ?)"));
                q.addBindValue(outputId(dev, k));
                q.addBindValue(dev);
                q.addBindValue(k);
                q.addBindValue(QStringLiteral("Output %1").arg(k, 2, 10, QLatin1Char('0')));
                ok = q.exec();
            }
        }
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return ok;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double timeMs(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

int boundIcons(TreeModel* model)
{
    QList<TreeItem*> all;
    model->GetAllItems(model->Root(), all);
    int n = 0;
    for (const TreeItem* item : all)
        n += item->statusIcons.contains(QStringLiteral(":/pic/status/res_bind.png")) ? 1 : 0;
    return n;
}

CVideoWallInfo wallOfSide(int side)
{
    CVideoWallInfo w;
    w.wallType = VIDEO_WALL_DC;
    w.rows = side;
    w.columns = side;
    w.videoFormat = 20;
    return w;
}

// The tree and the grid, wired as the set-up dialog wires them.
struct Setup
{
    DecoderPanel panel;
    WallWnd grid;
    explicit Setup(int side)
    {
        QObject::connect(&panel, &DecoderPanel::get_decchn_status, &grid, &WallWnd::GetChannelStatus);
        QObject::connect(&grid, &WallWnd::bind_status_changed, &panel, &DecoderPanel::OnChnStatusChanged);
        grid.SetWallInfo(wallOfSide(side));
        panel.SetWallMode(VIDEO_WALL_DC, true);
        panel.SetResolution(20);
    }
};

// Every screen's output shows the bound icon, beside those other walls bind.
bool check(Setup& s, int expected, const char* what)
{
    const int icons = boundIcons(s.panel.Model());
    if (icons != expected) {
        std::fprintf(stderr, "%s: %d bound icons, expected %d\n", what, icons, expected);
        return false;
    }
    return true;
}

bool measure(int side)
{
    Setup s(side);
    const int expected = boundIcons(s.panel.Model()) + side * side;
    std::vector<double> chained, direct, ratios;
    for (int pair = 0; pair < kPairs; ++pair) {
        // Chained: Bind All as the dialog runs it.
        s.grid.UnbindAll();
        const double a = timeMs([&s]() {
            s.grid.UnbindAll();
            std::list<qint64> outputs;
            s.panel.GetOutputIds(outputs);
            s.grid.AutoBind(outputs);
        });
        if (!check(s, expected, "chained"))
            return false;
        // Direct: the same cells set and restyled, the tree rebuilt once.
        s.grid.UnbindAll();
        const double b = timeMs([&s, side]() {
            std::list<qint64> outputs;
            s.panel.GetOutputIds(outputs);
            auto next = outputs.begin();
            for (int r = 0; r < side; ++r) {
                for (int c = 0; c < side && next != outputs.end(); ++c) {
                    WallCfgPane* cell = s.grid.Pane(r, c);
                    cell->m_lChnId = *next++;
                    cell->m_nResolution = 27;
                    cell->m_strText = cell->GetBindText();
                    cell->m_bBound = true;
                    cell->RefreshStyle();
                }
            }
            s.panel.OnChnStatusChanged();
        });
        if (!check(s, expected, "direct"))
            return false;
        chained.push_back(a);
        direct.push_back(b);
        ratios.push_back(a / b);
    }
    std::printf("%2d x %2d (%3d cells): chained median %8.1f ms, direct median %8.1f ms, ratio median %.2f "
                "min %.2f max %.2f\n",
                side, side, side * side, median(chained), median(direct), median(ratios),
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    return true;
}

// One cell at a time through the grid's selection: every binding reports to the tree at once.
void oneAtATime(int side)
{
    Setup s(side);
    std::list<qint64> outputs;
    s.panel.GetOutputIds(outputs);
    const double ms = timeMs([&s, &outputs, side]() {
        auto next = outputs.begin();
        for (int r = 0; r < side; ++r) {
            for (int c = 0; c < side && next != outputs.end(); ++c) {
                s.grid.OnCfgPaneSelected(s.grid.Pane(r, c), false);
                s.grid.BindChannel(true, *next++);
            }
        }
    });
    std::printf("%2d x %2d one cell at a time: %8.1f ms (%.2f ms per binding)\n", side, side, ms,
                ms / (side * side));
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    qputenv("QUORVEX_ADMIN_PASSWORD", kPassword);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (svcm()->StartupService() != 0) {
        std::fprintf(stderr, "service start failed\n");
        return 1;
    }
    svcm()->CleanupService();
    if (!addDecoders(data.path() + QStringLiteral("/quorvex.db"))) {
        std::fprintf(stderr, "adding the decoders failed\n");
        return 1;
    }
    if (svcm()->StartupService() != 0 || svcm()->SessionLogin("admin", kPassword, 0) != 0) {
        std::fprintf(stderr, "service restart or login failed\n");
        return 1;
    }
    std::printf("Bind All over %d free outputs on %d decoders, %d pairs alternated\n", kDecoders * kOutputsEach,
                kDecoders, kPairs);
    for (int side : {6, 12, 18})
        if (!measure(side))
            return 1;
    for (int side : {6, 12, 18})
        oneAtATime(side);
    svcm()->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
