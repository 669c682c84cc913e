// CPU time per second of wall time of 64 live panes in one window (layout of 64 panes),
// first with the window shown, then hidden. Run under Xvfb (or the offscreen platform).
#include "CServiceManager.h"
#include "video_layout_manager.h"
#include "video_play.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Counts paint events of the panes' video areas.
class PaintCounter : public QObject
{
public:
    long long count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void measure(const char* label, int seconds, PaintCounter& paints)
{
    runFor(500);
    const long long paints0 = paints.count;
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(seconds * 1000);
    const double w = wall.elapsed() / 1000.0;
    const double cpu = cpuSeconds() - cpu0;
    std::printf("%-8s CPU %.3f s per wall second (%.2f s CPU in %.2f s), %.1f pane paints per second\n", label,
                cpu / w, cpu, w, double(paints.count - paints0) / w);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    qputenv("QUORVEX_FAST_PWHASH", "1");
    QApplication app(argc, argv);
    if (CServiceManager::GetInstance()->StartupService() != 0) {
        std::fprintf(stderr, "service start failed\n");
        return 1;
    }
    // Arguments: seconds per measurement (5); "large" makes every pane 640 x 360, the size the
    // renderer paints at the full 25 frames per second (smaller panes get fewer frames).
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const bool large = argc > 2 && QByteArray(argv[2]) == "large";

    QWidget window;
    auto* grid = new QGridLayout(&window);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    LayoutManager layout(grid);
    QList<QWidget*> panes;
    PaintCounter paints;
    for (int i = 0; i < 64; ++i) {
        panes << new VideoPlay(true, i, 0, nullptr, 3);
    }
    layout.SetPaneList(panes);
    layout.SetLayout(VIDEO_LAYOUT_64, true);
    window.resize(large ? QSize(8 * 640, 8 * 360) : QSize(1920, 1080));
    window.show();

    const CHN_ID channels[] = {102, 103, 110, 111, 112, 113, 114, 116, 121, 170, 172, 173, 174, 150, 152, 153};
    for (int i = 0; i < panes.size(); ++i)
        static_cast<VideoPlay*>(panes[i])->PlayLive(channels[i % 16], 255);
    QElapsedTimer wait;
    wait.start();
    for (;;) {
        int playing = 0;
        for (QWidget* p : panes)
            playing += static_cast<VideoPlay*>(p)->GetPlayStatus().playType == 2 ? 1 : 0;
        if (playing == panes.size())
            break;
        if (wait.elapsed() > 20000) {
            std::fprintf(stderr, "only %d of %d panes play\n", playing, int(panes.size()));
            return 2;
        }
        runFor(50);
    }
    runFor(500);
    // Installed after the renderer's own filter so that it sees the paints first.
    for (QWidget* p : panes)
        p->findChild<QWidget*>(QStringLiteral("oVideoPlayArea"))->installEventFilter(&paints);
    std::printf("64 panes of %dx%d playing live\n", panes[0]->width(), panes[0]->height());
    measure("visible", seconds, paints);
    window.hide();
    measure("hidden", seconds, paints);

    qDeleteAll(panes);
    CServiceManager::GetInstance()->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
