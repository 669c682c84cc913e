// Screen grid of the wall set-up at its largest: SetWallInfo of a fully bound wall (every cell
// observing group 2), one event 41 that relabels every cell, and LoadSceneWnds of 200 windows
// shown as spliced blocks; against plain QFrame + QLabel cells in a QGridLayout with the same
// texts, built and relabelled in the same run. Pairs alternate; prints median, min and max of
// the per-pair ratios per wall size, so that growth with the number of cells shows.
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_wall.h"
#include "wall_cfgpane.h"
#include "wall_wnd.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kPairs = 9;
constexpr int kUnit = 10080;
constexpr const char* kPassword = "Bench-WallCfg-Adm1n";

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

double timeMs(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A fully bound DC wall of side x side with up to 200 windows of two screens side by side.
WALL_ID makeWall(int side, int& windows)
{
    CPMRCapability cap;
    cap.maxRows = cap.maxColumns = 36;
    cap.maxDecodeWnds = 2048;
    cap.openWndMode = 2;
    const WALL_ID id = SvcTesting::AddTestWall(side, side, cap, VIDEO_WALL_DC);
    CVideoWallInfo wall;
    svcm()->VideoWallGetWall(id, wall);
    windows = 0;
    for (int r = 0; r < side && windows < 200; ++r) {
        for (int c = 0; c + 1 < side && windows < 200; c += 2) {
            CVideoWallSceneWndBean w;
            w.windowNumber = ++windows;
            w.area = QRect(QPoint(c * kUnit, r * kUnit), QPoint((c + 2) * kUnit, (r + 1) * kUnit));
            w.boundId = wall.screenBindings[qint64(side) * r + c + 1].outputId;
            SvcTesting::StoreWallWnd(id, w);
        }
    }
    return id;
}

// Waits until every cell took the event (each relabels on the GUI thread).
void deliverEvent41(DEV_ID device)
{
    SvcTesting::Raise(2, CEventBean(41, device));
    SvcTesting::WaitEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

bool measure(int side)
{
    int windows = 0;
    const WALL_ID id = makeWall(side, windows);
    CVideoWallInfo wall;
    svcm()->VideoWallGetWall(id, wall);
    const DEV_ID device = wall.decoderId;
    std::vector<double> grids, plains, ratios;
    for (int pair = 0; pair < kPairs; ++pair) {
        QStringList texts;
        int blocks = 0;
        const double a = timeMs([&]() {
            WallWnd grid;
            grid.SetWallInfo(wall);
            deliverEvent41(device);
            grid.LoadSceneWnds();
            for (int r = 0; r < side; ++r) {
                for (int c = 0; c < side; ++c) {
                    const WallCfgPane* p = grid.Pane(r, c);
                    texts << p->m_strText;
                    blocks += p->m_lstSplicedPane.isEmpty() ? 0 : 1;
                }
            }
        });
        if (blocks != windows) {
            std::fprintf(stderr, "%d blocks, expected %d\n", blocks, windows);
            return false;
        }
        const double b = timeMs([&]() {
            QWidget holder;
            auto* layout = new QGridLayout(&holder);
            std::vector<QLabel*> labels;
            for (int r = 0; r < side; ++r) {
                for (int c = 0; c < side; ++c) {
                    auto* frame = new QFrame(&holder);
                    auto* inner = new QVBoxLayout(frame);
                    auto* label = new QLabel(texts.at(r * side + c), frame);
                    inner->addWidget(label);
                    layout->addWidget(frame, r, c);
                    labels.push_back(label);
                }
            }
            for (size_t i = 0; i < labels.size(); ++i)
                labels[i]->setText(texts.at(int(i)));
        });
        grids.push_back(a);
        plains.push_back(b);
        ratios.push_back(a / b);
    }
    std::printf("%2d x %2d (%4d cells, %3d windows): grid median %8.1f ms, plain median %7.1f ms, ratio median "
                "%.2f min %.2f max %.2f\n",
                side, side, side * side, windows, median(grids), median(plains), median(ratios),
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    qputenv("QUORVEX_ADMIN_PASSWORD", kPassword);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (SvcTesting::Start() != 0 || svcm()->SessionLogin("admin", kPassword, 0) != 0) {
        std::fprintf(stderr, "service start or login failed\n");
        return 1;
    }
    std::printf("Wall set-up grid against plain frames and labels, %d pairs alternated\n", kPairs);
    for (int side : {9, 18, 36})
        if (!measure(side))
            return 1;
    svcm()->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
