// The map view with 1,000 hot spots in review mode: LoadMap + LoadItems against a plain
// QGraphicsScene of 1,000 named pixmap items over the same picture, alternated in one run;
// then 200 wheel steps and 200 scroll steps that store the map position against the same
// transforms and scroll changes without storing.
#include "CServiceManager.h"
#include "map_graphicsitem.h"
#include "map_widget.h"
#include "svc_testing.h"
#include "svc_testing_emap.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void wheel(QGraphicsView* view, int delta)
{
    const QPoint at(view->width() / 2, view->height() / 2);
    QWheelEvent ev(QPointF(at), QPointF(view->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &ev);
}

} // namespace

int main(int argc, char** argv)
{
    // Line buffering makes each printed figure appear as soon as its line ends, even when the
    // output goes to a pipe or a file.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    qputenv("QUORVEX_FAST_PWHASH", "1");
    QApplication app(argc, argv);
    // Registers qint64 under the name COMMON_ID, so that queued signals declared with that type
    // name can carry their values.
    qRegisterMetaType<qint64>("COMMON_ID");
    if (CServiceManager::GetInstance()->StartupService() != 0 || SvcTesting::LoginAs(QStringLiteral("admin")) != 0) {
        std::fprintf(stderr, "service start failed\n");
        return 1;
    }
    const int spots = 1000;
    const QList<long long> ids = SvcTesting::AddEmapHotSpots(1, spots);
    CEmapBean map;
    CServiceManager::GetInstance()->EmapGetElement(1, map);
    CEmapPic pic;
    CServiceManager::GetInstance()->PicGetElement(map.linkId, pic);
    std::printf("hot spots on the map: %d\n", int(map.elements.size()));

    MapWidget view;
    view.resize(1600, 1000);
    view.show();
    view.SetReviewMode(true);
    QGraphicsView plainView;
    plainView.resize(1600, 1000);
    plainView.show();
    const QPixmap icon(QStringLiteral(":/pic/minibtn/hot_point.png"));

    std::vector<double> mapMs, plainMs, ratios;
    // There are 11 rounds, and round 0 is dropped as warm-up, so each side keeps 10 samples.
    // median() then returns the element at index 5, the upper of the two middle values.
    for (int round = 0; round < 11; ++round) {
        QElapsedTimer t;
        t.start();
        // The map side's time includes processEvents(), so any work the view queues while loading
        // counts toward its figure.
        view.ClearMap();
        view.LoadMap(1, false);
        view.LoadItems();
        QApplication::processEvents();
        const double a = t.nsecsElapsed() / 1e6;

        t.restart();
        // A fresh scene is built each round. The old one is deleted only after the view has
        // switched to the new one, so the view never holds a deleted scene.
        auto* scene = new QGraphicsScene;
        QPixmap background(pic.path);
        // The scene rect is centred on the origin, and the background is placed at its top-left
        // corner. For a 2000x1200 picture that gives a rect of (-1000,-600,2000,1200) with the
        // picture's centre at (0,0).
        scene->setSceneRect(-background.width() / 2, -background.height() / 2, background.width(), background.height());
        scene->addPixmap(background)->setPos(scene->sceneRect().topLeft());
        for (const CEmapPointBean& e : map.elements) {
            auto* item = scene->addPixmap(icon);
            item->setPos(e.x, e.y);
            // ItemIgnoresTransformations keeps each icon and its name the same size on screen at
            // any zoom.
            item->setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIgnoresTransformations);
            auto* name = new QGraphicsSimpleTextItem(QString::fromStdString(e.name), item);
            name->setPos(0, icon.height() + 10);
        }
        QGraphicsScene* old = plainView.scene();
        plainView.setScene(scene);
        delete old;
        QApplication::processEvents();
        const double b = t.nsecsElapsed() / 1e6;
        if (round == 0)
            continue;   // warm-up
        mapMs.push_back(a);
        plainMs.push_back(b);
        // Each ratio pairs the two sides measured in the same round, so load that drifts over the
        // run affects both sides alike.
        ratios.push_back(a / b);
    }
    std::printf("LoadMap + LoadItems, %d items: median %.1f ms (min %.1f, max %.1f)\n", view.Items().size(), median(mapMs),
                *std::min_element(mapMs.begin(), mapMs.end()), *std::max_element(mapMs.begin(), mapMs.end()));
    std::printf("plain scene of %d named pixmap items: median %.1f ms\n", spots, median(plainMs));
    std::printf("ratio map / plain: median %.2f (min %.2f, max %.2f)\n", median(ratios),
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));

    // 200 wheel steps and 200 scroll steps with the stored position.
    const int steps = 200;
    QSlider* slider = view.ZoomSlider();
    // The slider starts at 380, the same starting value the plain loop uses for `value` and
    // `applied`.
    slider->setValue(380);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < steps; ++i) {
        // (i / 5) % 2 alternates direction every five steps: steps 0-4 send +120, steps 5-9 send
        // -120, and so on. The zoom therefore swings back and forth instead of running into a
        // limit.
        wheel(&view, (i / 5) % 2 ? -120 : 120);
        QApplication::processEvents();
    }
    const double wheelMs = t.nsecsElapsed() / 1e6;
    t.restart();
    QScrollBar* h = view.horizontalScrollBar();
    for (int i = 0; i < steps; ++i) {
        // The value walks through the bar's range in steps of 37, modulo its span. std::max(1,
        // ...) keeps the modulo defined when the span is 0, in which case every step sets the
        // minimum.
        h->setValue(h->minimum() + (i * 37) % std::max(1, h->maximum() - h->minimum()));
        QApplication::processEvents();
    }
    const double scrollMs = t.nsecsElapsed() / 1e6;
    // The same transforms and scroll changes without storing anything.
    double applied = 380;
    int value = 380;
    t.restart();
    for (int i = 0; i < steps; ++i) {
        // Each step moves `value` by ±12, in the same five-step pattern, clamped to 300-450. The
        // scale applied is 1.02 raised to the change since the last step, so the total scale stays
        // 1.02^(value - 380). For example, a move from 380 to 392 scales by 1.02^12 ≈ 1.27.
        value = std::clamp(value + ((i / 5) % 2 ? -12 : 12), 300, 450);
        const double f = std::pow(1.02, value - applied);
        plainView.scale(f, f);
        applied = value;
        QApplication::processEvents();
    }
    const double plainWheelMs = t.nsecsElapsed() / 1e6;
    QScrollBar* ph = plainView.horizontalScrollBar();
    t.restart();
    for (int i = 0; i < steps; ++i) {
        ph->setValue(ph->minimum() + (i * 37) % std::max(1, ph->maximum() - ph->minimum()));
        QApplication::processEvents();
    }
    const double plainScrollMs = t.nsecsElapsed() / 1e6;
    std::printf("%d wheel steps storing the position: %.1f ms (%.3f ms/step); without storing: %.1f ms\n", steps, wheelMs,
                wheelMs / steps, plainWheelMs);
    std::printf("%d scroll steps storing the position: %.1f ms (%.3f ms/step); without storing: %.1f ms\n", steps, scrollMs,
                scrollMs / steps, plainScrollMs);
    SvcTesting::FlushEmapPositions();
    Q_UNUSED(ids);
    view.ClearMap();
    CServiceManager::GetInstance()->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
