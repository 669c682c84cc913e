// Wall batch workers: an 8 x 8 wall with up to 64 windows of layout 15 (16 sub-windows each, all
// bound). Times the canvas's start-all (worker plus queued answers) until its last pane shows
// live, and its stop-all until the last pane shows stopped, against the same service calls in a
// plain loop on one thread, alternated in the same run. Prints per-size medians and the median,
// min and max of the per-pair ratios for 16, 32 and 64 windows.
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_wall.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include "wall_screen.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kSide = 8;
constexpr int kUnit = 10080;
constexpr int kPanes = 16;   // layout 15
constexpr int kRuns = 9;
// Channels are assigned to panes in turn through these three ids.
const CHN_ID kChannels[] = {110, 111, 102};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Counts, across all screens, the panes whose playState equals state. The benchmark waits for 2
// after starting all panes and for 0 after stopping them.
int countState(WallScene& scene, int state)
{
    int n = 0;
    for (WallScreen* s : scene.GetScreens())
        for (WallPane* p : s->GetPanes())
            if (p->GetSubWndInfo().playState == state)
                ++n;
    return n;
}

// Runs the event loop until the canvas shows want panes in the state.
double untilShown(QApplication& app, WallScene& scene, int state, int want, const std::function<void()>& start)
{
    QElapsedTimer t;
    t.start();
    start();
    // Processes events for at most 5 ms per pass and then recounts, so the time includes queued
    // answers arriving on the GUI thread.
    while (countState(scene, state) < want)
        app.processEvents(QEventLoop::AllEvents, 5);
    return t.nsecsElapsed() / 1e6;
}

// Canvas and loop samples are pushed once per run, so index i of both vectors comes from the same
// run and ratios can pair them.
struct Pair
{
    std::vector<double> canvas, loop;
};

// Waits for service events and processes Qt events twice, so events posted while the first round
// is handled are also delivered before the next measurement.
void settle(QApplication& app)
{
    SvcTesting::WaitEvents();
    app.processEvents();
    SvcTesting::WaitEvents();
    app.processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    qputenv("QUORVEX_ADMIN_PASSWORD", "Bench-Wall-Adm1n");
    QApplication app(argc, argv);
    SvcTesting::SetFastPasswordHash(true);
    if (SvcTesting::Start() != 0)
        return 1;
    CServiceManager* svc = CServiceManager::GetInstance();

    std::printf("%8s %10s %12s %10s %12s %10s %18s %18s\n", "windows", "subwnds", "start canvas", "start loop",
                "stop canvas", "stop loop", "start ratio med", "stop ratio med");
    // One size may be named on the command line (16, 32 or 64 windows).
    std::vector<int> sizes{16, 32, 64};
    // A single size from the command line is clamped to 1..64, e.g. "100" becomes 64 and "0"
    // becomes 1.
    if (argc > 1)
        sizes = {std::max(1, std::min(64, std::atoi(argv[1])))};
    for (int windows : sizes) {
        // Each size starts from a reset service and a new login, so windows from the previous size
        // are not carried over.
        SvcTesting::Reset();
        if (svc->SessionLogin("admin", "Bench-Wall-Adm1n", 0) != 0)
            return 1;
        CPMRCapability cap;
        cap.maxDecodeWnds = 256;
        cap.roamingSupported = 1;
        cap.overlapSupported = 1;
        cap.openWndMode = 3;
        cap.splitSupport = 1;
        const WALL_ID wall = SvcTesting::AddTestWall(kSide, kSide, cap);
        std::vector<std::pair<int, int>> subs;   // window id, sub-window index
        for (int i = 0; i < windows; ++i) {
            const int r = i / kSide, c = i % kSide;
            CVideoWallSceneWndBean w;
            // The windowId recorded in subs is the one read from w after StoreWallWnd returns.
            w.windowId = -1;
            w.area = QRect(QPoint(c * kUnit + 1000, r * kUnit + 1000), QPoint(c * kUnit + 9000, r * kUnit + 9000));
            w.windowNumber = i + 1;
            w.layer = 1024 + i;
            w.layout = 15;
            w.boundId = 1;
            for (int k = 0; k < kPanes; ++k) {
                CVideoWallSceneSubWndInfo sub;
                sub.subWndIndex = k;
                // For example, window i = 1 and pane k = 0 give index 16 % 3 = 1, i.e. channel
                // 111. loopStart's kChannels[i % 3] over the flattened index picks the same
                // channel for each pane.
                sub.channelId = kChannels[(i * kPanes + k) % 3];
                sub.stream = 1;
                w.subWnds[k] = sub;
            }
            SvcTesting::StoreWallWnd(wall, w);
            for (int k = 0; k < kPanes; ++k)
                subs.emplace_back(w.windowId, k);
        }
        settle(app);
        // For example, 64 windows give 1024 sub-windows.
        const int total = windows * kPanes;

        CVideoWallInfo info;
        svc->VideoWallGetWall(wall, info);
        CPMRCapability realCap;
        svc->VideoWallGetCap(info, realCap);
        WallScene scene(true);
        scene.resize(1920, 1080);
        scene.SetWallInfo(info, realCap);
        scene.ReloadCurScene();
        scene.show();
        settle(app);
        // Timing starts only when every pane shows state 0; otherwise the run reports the count
        // and exits with 1.
        if (countState(scene, 0) != total) {
            std::fprintf(stderr, "canvas shows %d idle panes of %d\n", countState(scene, 0), total);
            return 1;
        }

        const auto loopStart = [&]() {
            QElapsedTimer t;
            t.start();
            int failed = 0;
            for (size_t i = 0; i < subs.size(); ++i) {
                CVideoWallLiveParam p;
                p.wallId = wall;
                p.windowId = subs[i].first;
                p.subWndIndex = subs[i].second;
                p.channelId = kChannels[i % 3];
                p.stream = 1;
                // Each pane is stopped before it is started, in the same order as subs.
                svc->VideoWallStopPlay(p.wallId, p.windowId, p.subWndIndex);
                // Non-zero results are counted and reported on stderr, but the timing is still
                // recorded.
                failed += svc->VideoWallRealPlay(p) != 0;
            }
            const double ms = t.nsecsElapsed() / 1e6;
            if (failed)
                std::fprintf(stderr, "loop: %d starts failed\n", failed);
            return ms;
        };
        const auto loopStop = [&]() {
            QElapsedTimer t;
            t.start();
            for (const auto& s : subs)
                svc->VideoWallStopPlay(wall, s.first, s.second);
            return t.nsecsElapsed() / 1e6;
        };

        Pair start, stop;
        for (int run = 0; run < kRuns; ++run) {
            // Alternate which side goes first.
            for (int side = 0; side < 2; ++side) {
                // Run 0 does the canvas first and run 1 does the loop first, alternating from
                // there.
                if ((run + side) % 2 == 0) {
                    start.canvas.push_back(untilShown(app, scene, 2, total, [&]() { scene.StartAllPlay(); }));
                    // Settling happens outside the timed span, so each start and stop begins from
                    // a quiet event queue.
                    settle(app);
                    stop.canvas.push_back(untilShown(app, scene, 0, total, [&]() { scene.StopAllPlay(); }));
                    settle(app);
                } else {
                    start.loop.push_back(loopStart());
                    settle(app);
                    stop.loop.push_back(loopStop());
                    settle(app);
                }
            }
        }
        // Builds the per-run ratio canvas / loop. With kRuns = 9, median picks the 5th smallest
        // ratio.
        auto ratios = [](const std::vector<double>& a, const std::vector<double>& b) {
            std::vector<double> r;
            for (size_t i = 0; i < a.size(); ++i)
                r.push_back(a[i] / b[i]);
            return r;
        };
        const std::vector<double> rs = ratios(start.canvas, start.loop), rt = ratios(stop.canvas, stop.loop);
        std::printf("%8d %10d %10.1fms %8.1fms %10.1fms %8.1fms %6.2f (%.2f-%.2f) %6.2f (%.2f-%.2f)\n", windows, total,
                    median(start.canvas), median(start.loop), median(stop.canvas), median(stop.loop), median(rs),
                    *std::min_element(rs.begin(), rs.end()), *std::max_element(rs.begin(), rs.end()), median(rt),
                    *std::min_element(rt.begin(), rt.end()), *std::max_element(rt.begin(), rt.end()));
        std::fflush(stdout);
    }
    svc->SessionLogout();
    svc->CleanupService();
    // Deletes the service singleton after cleanup, as the last step before exit.
    CServiceManager::DelInstance();
    return 0;
}
