// Video wall page: 20 walls of 8 x 8 screens, each with 64 windows of 4 panes. Times event 44
// with wall id 0 (every wall dropped and read again) and one event 47 for a window of the last
// wall, each handed to the page as the service hands it, against a baseline of as many plain
// widgets in 20 stacked pages rebuilt (44) or one of them moved (47). The two are alternated;
// prints the median per-pair ratio with its min and max, for 5, 10 and 20 walls.
#include "CServiceManager.h"
#include "wall_area.h"
#include "wall_form.h"
#include "wall_operateform.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Walls are kSide x kSide screens with one window per screen, 64 windows in all; Plain uses the
// same number of frames per page.
constexpr int kSide = 8;
constexpr int kUnit = 10080;
// With an odd count of 9, v.size() / 2 gives index 4, the exact middle sample.
constexpr int kPairs = 9;

double timeMs(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// Events posted while one pass runs may wait for a later pass, so three passes let follow-up work
// finish inside the timed region.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

struct Stats
{
    double median = 0, min = 0, max = 0;
};

// The vector must not be empty; every caller passes kPairs samples.
Stats stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

// Stores `walls` walls of 8 x 8 screens with 64 four-pane windows each; their ids.
std::vector<WALL_ID> makeWalls(int walls)
{
    // Every stored wall is deleted first, so each run sees exactly `walls` walls and not those of
    // the previous size.
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<CVideoWallInfo> existing;
    svc->VideoWallGetList(existing);
    std::list<CBatchTaskResult> rows;
    for (const CVideoWallInfo& w : existing)
        rows.emplace_back(w.wallId, 0);
    // The delete call is skipped when no walls exist.
    if (!rows.empty())
        svc->VideoWallDelWall(rows);
    std::vector<WALL_ID> ids;
    for (int n = 0; n < walls; ++n) {
        CVideoWallInfo w;
        w.wallType = VIDEO_WALL_DC;
        w.name = "Bench " + std::to_string(n + 1);
        w.rows = kSide;
        w.columns = kSide;
        w.videoFormat = 14;
        // A failure returns an empty list, which measure detects by comparing sizes.
        if (svc->VideoWallAddWall(w) != 0)
            return {};
        std::list<CVideoWallSceneWndInfo> wnds;
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c) {
                CVideoWallSceneWndInfo wnd;
                // Window (r, c) spans one kUnit square: r = 1, c = 2 gives corners (20160, 10080)
                // and (30240, 20160).
                wnd.area = QRect(QPoint(c * kUnit, r * kUnit), QPoint((c + 1) * kUnit, (r + 1) * kUnit));
                wnd.layout = 3;
                // Layers and window numbers are distinct per window: numbers run 1 to 64, layers
                // 1000 to 1063.
                wnd.layer = 1000 + r * kSide + c;
                wnd.windowNumber = r * kSide + c + 1;
                wnds.push_back(wnd);
            }
        if (svc->VideoWallAddSceneWnds(w.wallId, wnds) != 0)
            return {};
        // Ids are kept in creation order, so ids.back() is the last wall made.
        ids.push_back(w.wallId);
    }
    return ids;
}

// The plain baseline: 20 stacked pages of 64 frames with 4 children each.
struct Plain
{
    explicit Plain(int walls) : count(walls)
    {
        stack.resize(1400, 700);
        stack.show();
        rebuild();
    }
    void rebuild()
    {
        // removeWidget does not delete the page, so it is deleted here; otherwise every rebuild
        // would leak 321 widgets.
        while (stack.count() > 0) {
            QWidget* page = stack.widget(0);
            stack.removeWidget(page);
            delete page;
        }
        for (int n = 0; n < count; ++n) {
            auto* page = new QWidget;
            for (int k = 0; k < kSide * kSide; ++k) {
                auto* wnd = new QWidget(page);
                // Frame k sits at column k % 8, row k / 8; k = 9 lands at (20, 12).
                wnd->setGeometry((k % kSide) * 20, (k / kSide) * 12, 20, 12);
                for (int p = 0; p < 4; ++p)
                    (new QWidget(wnd))->setGeometry((p % 2) * 10, (p / 2) * 6, 10, 6);
            }
            stack.addWidget(page);
        }
        stack.setCurrentIndex(0);
        settle();
    }
    void moveOne()
    {
        QWidget* page = stack.widget(stack.count() - 1);
        // Each page always has 64 direct children, so the list is never empty; moving one by a
        // pixel stands against event 47.
        auto* wnd = page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).first();
        wnd->setGeometry(wnd->geometry().translated(1, 0));
        settle();
    }
    int count;
    QStackedWidget stack;
};

CEventBean wallEvent()
{
    return CEventBean(44, 0, 0);
}

void measure(int walls)
{
    const std::vector<WALL_ID> ids = makeWalls(walls);
    if (ids.size() != static_cast<size_t>(walls)) {
        std::printf("setting up %d walls failed\n", walls);
        return;
    }
    // The form is built after the walls are stored, and its first load is settled before timing
    // starts, so only the events are measured.
    WallForm form;
    form.resize(1400, 800);
    form.show();
    form.RefreshPage();
    settle();
    Plain plain(walls);

    std::vector<double> reloadRatio, wndRatio, reloadMs, wndMs;
    for (int i = 0; i < kPairs; ++i) {
        CEventBean all = wallEvent();
        const double page44 = timeMs([&] {
            form.Update(&all);
            settle();
        });
        const double plain44 = timeMs([&] { plain.rebuild(); });
        std::list<EventIdItem> items(1);
        // objectId cycles over the window numbers: pair 0 uses 1, pair 8 uses 9.
        items.front().objectId = 1 + i % (kSide * kSide);
        items.front().ownerId = ids.back();
        // The event carries the address of items, which lives until the end of this iteration and
        // so covers the Update call.
        CEventBean wnd(47, static_cast<long long>(reinterpret_cast<quintptr>(&items)), 2);
        const double page47 = timeMs([&] {
            form.Update(&wnd);
            settle();
        });
        const double plain47 = timeMs([&] { plain.moveOne(); });
        // Ratios are taken within each pair, so drift across the run affects both sides of a ratio
        // alike.
        reloadRatio.push_back(page44 / plain44);
        wndRatio.push_back(page47 / plain47);
        reloadMs.push_back(page44);
        wndMs.push_back(page47);
    }
    const Stats r = stats(reloadRatio), w = stats(wndRatio), rm = stats(reloadMs), wm = stats(wndMs);
    std::printf("%2d walls: event 44 (all) %.1f ms, ratio to plain median %.2f (min %.2f, max %.2f)\n", walls,
                rm.median, r.median, r.min, r.max);
    std::printf("%2d walls: event 47 (one window) %.2f ms, ratio to plain median %.2f (min %.2f, max %.2f)\n", walls,
                wm.median, w.median, w.min, w.max);
    // The tab count shows whether every stored wall reached the page.
    std::printf("%2d walls: page tabs %d\n", walls, form.GetOperateForm()->GetWallArea()->GetWallCount());
}

} // namespace

int main(int argc, char** argv)
{
    // The platform must be set before QApplication is constructed, which reads it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    // The service store goes in a fresh temporary directory that is removed at exit, so runs do
    // not share data.
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    qputenv("QUORVEX_ADMIN_PASSWORD", "Bench-Page-Adm1n");
    QApplication app(argc, argv);
    CServiceManager* svc = CServiceManager::GetInstance();
    if (svc->StartupService() != 0 || svc->SessionLogin("admin", "Bench-Page-Adm1n", 0) != 0) {
        std::printf("service start or login failed\n");
        return 1;
    }
    for (int walls : {5, 10, 20})
        measure(walls);
    svc->SessionLogout();
    svc->CleanupService();
    return 0;
}
