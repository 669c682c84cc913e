// Wall canvas: an 8 x 8 wall of 1920 x 1080 screens on online outputs with 64 one-pane windows,
// canvas 1920 x 1080. Times a full repaint, 100 painted mouse moves dragging a window, 100
// painted moves resizing it and 64 window changes from event 47, against a QGraphicsScene
// baseline of the same cells, texts and 64 movable items, painted and moved alike, measured in
// the same run. Prints times, ratios and channel look-ups per repaint.
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_wall.h"
#include "wall_scene.h"
#include "wall_screen.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Each side of the wall has this many screens, giving 64 windows; the baseline grid and the 64
// movable items are also built from it.
constexpr int kSide = 8;
constexpr int kUnit = 10080;
constexpr int kRuns = 11;

// Takes the vector by value, so sorting leaves the caller's samples in run order. It returns the
// element at index size/2, e.g. index 5 of kRuns = 11 samples and index 2 of 5. The vector must
// not be empty, since that element is read.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Maps the global point into widget coordinates and delivers the event synchronously, so the
// widget's handler has run before send returns and the timed loop includes it.
void send(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent ev(type, w->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// Paints the widget into an image, as the screen would be painted.
void paintOnce(QWidget* w, QImage& img)
{
    // The same image is reused for every paint, so each timing covers only rendering and not image
    // allocation.
    QPainter p(&img);
    w->render(&p);
}

// Measures wall-clock time with nanosecond resolution and returns milliseconds.
double timeMs(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built so that the platform plugin needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    // The data directory points at a temporary directory that is deleted when data goes out of
    // scope at the end of main.
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    qputenv("QUORVEX_ADMIN_PASSWORD", "Bench-Wall-Adm1n");
    QApplication app(argc, argv);
    SvcTesting::SetFastPasswordHash(true);
    // Each setup failure ends the run with exit code 1 before any timing.
    if (SvcTesting::Start() != 0)
        return 1;
    SvcTesting::Reset();
    CServiceManager* svc = CServiceManager::GetInstance();
    if (svc->SessionLogin("admin", "Bench-Wall-Adm1n", 0) != 0)
        return 1;
    CPMRCapability cap;
    cap.maxDecodeWnds = 256;
    cap.roamingSupported = 1;
    cap.overlapSupported = 1;
    cap.openWndMode = 3;
    // The wall is kSide by kSide screens, i.e. 8 x 8, built with the capability fields set just
    // above.
    const WALL_ID wall = SvcTesting::AddTestWall(kSide, kSide, cap);
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            CVideoWallSceneWndBean w;
            // Each window is inset 1000 units inside its kUnit-wide cell. For example, r = 2 and c
            // = 3 give the corners (31240, 21160) and (39240, 29160).
            w.area = QRect(QPoint(c * kUnit + 1000, r * kUnit + 1000), QPoint(c * kUnit + 9000, r * kUnit + 9000));
            // Window numbers run 1 to 64 in row-major order. Window 28 is therefore r = 3, c = 3,
            // the same cell as items[27] in the baseline.
            w.windowNumber = r * kSide + c + 1;
            w.layer = 1024 + r * kSide + c;
            w.boundId = 1;
            SvcTesting::StoreWallWnd(wall, w);
        }
    // Waits for the events caused by storing the windows before the canvas reads the wall back.
    SvcTesting::WaitEvents();

    {
    // The block ends before SessionLogout and CleanupService, so the canvas, view and image are
    // destroyed before the service shuts down.
    CVideoWallInfo info;
    svc->VideoWallGetWall(wall, info);
    CPMRCapability realCap;
    svc->VideoWallGetCap(info, realCap);
    WallScene scene(true);
    scene.resize(1920, 1080);
    scene.SetWallInfo(info, realCap);
    scene.ReloadCurScene();
    scene.show();
    // Handles the show and layout events first, so the first timed paint does not include them.
    app.processEvents();
    QImage img(1920, 1080, QImage::Format_RGB32);

    // Baseline: the same cells, texts and 64 movable items in a QGraphicsScene.
    QGraphicsScene gscene(0, 0, 1920, 1080);
    gscene.setBackgroundBrush(QColor(0x1b, 0x27, 0x38));
    // Each baseline cell is 240 x 135 pixels on the 1920 x 1080 view.
    const double cw = 1920.0 / kSide, ch = 1080.0 / kSide;
    std::vector<QGraphicsRectItem*> items;
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            auto* text = gscene.addSimpleText(QStringLiteral("Test Decoder:Output %1").arg(r * kSide + c + 1));
            text->setBrush(Qt::white);
            text->setPos(c * cw + 20, r * ch + ch / 2);
            gscene.addLine(c * cw, 0, c * cw, 1080, QPen(Qt::black));
        }
    for (int i = 0; i < kSide * kSide; ++i) {
        // Each item is 80% of a cell (192 x 108), placed 10% in from the cell's top-left corner,
        // e.g. (24, 13.5) inside its cell.
        auto* item = gscene.addRect(0, 0, cw * 0.8, ch * 0.8, QPen(QColor(0x3a, 0x46, 0x58)), QColor(0x0d, 0x15, 0x20));
        item->setPos((i % kSide) * cw + cw * 0.1, (i / kSide) * ch + ch * 0.1);
        item->setFlag(QGraphicsItem::ItemIsMovable);
        // The number text is parented to the item, so it moves along with the item.
        gscene.addSimpleText(QString::number(i + 1))->setParentItem(item);
        items.push_back(item);
    }
    QGraphicsView view(&gscene);
    view.setFrameShape(QFrame::NoFrame);
    view.resize(1920, 1080);
    view.show();
    app.processEvents();

    // Full repaints.
    std::vector<double> canvasFull, baseFull;
    // Canvas and baseline paints alternate inside each run, so drift during the run affects both
    // sides alike.
    for (int i = 0; i < kRuns; ++i) {
        canvasFull.push_back(timeMs([&]() { paintOnce(&scene, img); }));
        baseFull.push_back(timeMs([&]() { paintOnce(&view, img); }));
    }
    // Read once after the loop, so it reports the look-ups of the canvas's last full repaint.
    const int lookups = scene.LastPaintLookups();

    // 100 painted mouse moves dragging a window, and 100 resizing it.
    WallScreen* target = nullptr;
    // Finds the screen showing window 28; if several screens matched, the last one would win.
    for (WallScreen* s : scene.GetScreens())
        if (s->GetWndInfo().windowNumber == 28)
            target = s;
    if (!target)
        return 1;
    auto dragRun = [&](bool resize) {
        // A resize grabs the screen's bottom-right pixel, and a move grabs its centre.
        const QPoint start = resize ? target->mapToGlobal(QPoint(target->width() - 1, target->height() - 1))
                                    : target->mapToGlobal(QPoint(target->width() / 2, target->height() / 2));
        send(target, QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);   // hover: picks the zone
        send(target, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        const double ms = timeMs([&]() {
            for (int i = 1; i <= 100; ++i) {
                // The offset grows by (1, 0.5) per step, so the 100th move is at (100, 50), the
                // point where the button is released.
                send(target, QEvent::MouseMove, start + QPoint(i, i / 2), Qt::NoButton, Qt::LeftButton);
                paintOnce(&scene, img);
            }
        });
        send(target, QEvent::MouseButtonRelease, start + QPoint(100, 50), Qt::LeftButton, Qt::NoButton);
        return ms;
    };
    // Moves or resizes items[27], which matches window 28, in absolute steps from the position and
    // size read at the start of the call. Each call therefore starts wherever the previous call
    // left the item.
    auto baseRun = [&](bool resize) {
        QGraphicsRectItem* item = items[27];
        const QPointF p0 = item->pos();
        const QRectF r0 = item->rect();
        return timeMs([&]() {
            for (int i = 1; i <= 100; ++i) {
                if (resize)
                    item->setRect(QRectF(r0.topLeft(), r0.size() + QSizeF(i, i / 2)));
                else
                    item->setPos(p0 + QPointF(i, i / 2));
                paintOnce(&view, img);
            }
        });
    };
    std::vector<double> canvasMove, baseMove, canvasResize, baseResize;
    // Five rounds interleave canvas and baseline for both the move and the resize, so each median
    // is taken over 5 samples.
    for (int i = 0; i < 5; ++i) {
        canvasMove.push_back(dragRun(false));
        baseMove.push_back(baseRun(false));
        canvasResize.push_back(dragRun(true));
        baseResize.push_back(baseRun(true));
    }

    // 64 window changes reported by event 47.
    std::list<EventIdItem> changed;
    // Stores every window again with layout 3 and collects its id, owned by this wall, for the
    // change list passed to the canvas.
    for (WallScreen* s : scene.GetScreens()) {
        CVideoWallSceneWndBean w = s->GetWndInfo();
        w.layout = 3;
        SvcTesting::StoreWallWnd(wall, w);
        EventIdItem item;
        item.objectId = w.windowId;
        item.ownerId = wall;
        changed.push_back(item);
    }
    SvcTesting::WaitEvents();
    // Only the canvas's handling of the change list is timed here; the repaint it leads to is
    // timed separately on the next line.
    const double eventMs = timeMs([&]() { scene.OnWndChanged(changed, 2); });
    const double eventPaintMs = timeMs([&]() { paintOnce(&scene, img); });

    const double fullC = median(canvasFull), fullB = median(baseFull);
    const double moveC = median(canvasMove), moveB = median(baseMove);
    const double resC = median(canvasResize), resB = median(baseResize);
    std::printf("wall canvas 8x8 of 1920x1080, 64 windows, canvas 1920x1080 (median of %d / 5 runs)\n", kRuns);
    std::printf("full repaint:        canvas %8.2f ms   baseline %8.2f ms   ratio %5.2f\n", fullC, fullB, fullC / fullB);
    std::printf("100 drag moves:      canvas %8.2f ms   baseline %8.2f ms   ratio %5.2f\n", moveC, moveB, moveC / moveB);
    std::printf("100 resize moves:    canvas %8.2f ms   baseline %8.2f ms   ratio %5.2f\n", resC, resB, resC / resB);
    std::printf("64 changes (47):     canvas %8.2f ms   then one repaint %.2f ms\n", eventMs, eventPaintMs);
    std::printf("channel look-ups per repaint: %d (64 screens, 1 + 2 per online screen)\n", lookups);
    std::fflush(stdout);
    }
    // Ends the session and shuts the service down after the canvas objects are destroyed.
    svc->SessionLogout();
    svc->CleanupService();
    return 0;
}
