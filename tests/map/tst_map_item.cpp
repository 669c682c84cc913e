/*
 * Drives MapGraphicsItem through a real QGraphicsView. Each test builds a Stage and adds items
 * from CEmapPointBean values made by element(). It then sends mouse events to the view's viewport,
 * so the scene routes them to the item as a user's clicks would be. Painting is checked by
 * rendering an item into an offscreen image and scanning it for a colour. Results are read back
 * from the item, from the service through svcm(), and from the call journal, which tests empty
 * with SvcTesting::ClearJournal just before the action they measure.
 */
#include "map_graphicsitem.h"
#include "map_pointedit.h"
#include "map_scene.h"
#include "map_test_util.h"
#include "qv_test.h"
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QSignalSpy>

using namespace maptest;

namespace {

// Builds a bean under parent 1 with the given id, type, link, colour and name; x and y are left as
// CEmapPointBean sets them, and Stage::add uses them as the item position.
CEmapPointBean element(long long id, int kind, long long link, int color, const std::string& name = "Spot")
{
    CEmapPointBean e;
    e.id = id;
    e.parentId = 1;
    e.type = kind;
    e.linkId = link;
    e.color = color;
    e.name = name;
    return e;
}

// A view over a 1000 x 800 scene centred on the origin, shown at natural size.
struct Stage
{
    // The view is larger than the scene and its scroll bars are off, so the whole scene rect stays
    // on screen and mapFromScene gives fixed viewport points for every test.
    Stage()
    {
        scene.setSceneRect(-500, -400, 1000, 800);
        view.setScene(&scene);
        view.resize(1300, 1100);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.show();
    }
    MapGraphicsItem* add(const CEmapPointBean& e, bool review = false)
    {
        // Every item here is built with false as the second argument; the position comes from the
        // bean, and the mode is set before the item joins the scene.
        auto* item = new MapGraphicsItem(e, false);
        item->setPos(e.x, e.y);
        item->setReviewMode(review);
        scene.addItem(item);
        return item;
    }
    // The default offset (10, 10) puts the click inside the icon rather than on the item origin;
    // with it, a cursor moved to scene (110, 60) leaves the item at (100, 50).
    QPoint at(MapGraphicsItem* item, QPointF offset = QPointF(10, 10))
    {
        return view.mapFromScene(item->scenePos() + offset);
    }
    void send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = {})
    {
        // The global position is derived from the viewport so that local and global coordinates
        // agree. sendEvent delivers at once, so state can be checked as soon as send returns.
        QMouseEvent ev(type, p, view.viewport()->mapToGlobal(p), button, buttons, mods);
        QApplication::sendEvent(view.viewport(), &ev);
    }
    MapScene scene;
    QGraphicsView view;
};

// Whether any pixel of the image is (nearly) the colour, ignoring alpha blending of edges.
bool hasColour(const QImage& img, const QColor& c)
{
    // Scans every pixel. Only pixels with alpha over 200 and each RGB channel within 3 of the
    // target count, so anti-aliased edges blended with transparency do not match.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (p.alpha() > 200 && qAbs(p.red() - c.red()) <= 3 && qAbs(p.green() - c.green()) <= 3
                && qAbs(p.blue() - c.blue()) <= 3)
                return true;
        }
    return false;
}

QImage render(MapGraphicsItem* item)
{
    // The canvas starts transparent and is shifted by 40, so item coordinates from -40 to 80 fall
    // inside the 120-pixel image; paint is called directly with no style option or widget.
    QImage img(120, 120, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.translate(40, 40);
    item->paint(&p, nullptr, nullptr);
    p.end();
    return img;
}

} // namespace

// The hot-spot and hot-zone item: colours, menus, dragging and storing its position.
class TestMapGraphicsItem : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void colours_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("border");
        // Codes 7, 9 and -1 give the same name and border as code 0.
        QTest::newRow("0") << 0 << "Green" << QColor(115, 203, 72);
        QTest::newRow("4") << 4 << "Blue" << QColor(103, 178, 255);
        QTest::newRow("6") << 6 << "Black" << QColor(94, 94, 94);
        QTest::newRow("7") << 7 << "Green" << QColor(115, 203, 72);
        QTest::newRow("9") << 9 << "Green" << QColor(115, 203, 72);
        QTest::newRow("-1") << -1 << "Green" << QColor(115, 203, 72);
    }
    void colours()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(QColor, border);
        QCOMPARE(MapPointEdit::GetColorText(code), name);
        QColor b, f, sb, sf;
        MapPointEdit::GetColors(code, b, f, sb, sf);
        QCOMPARE(b, border);
        // A hot zone's outline is painted in the border colour; a red item never shows it.
        Stage stage;
        // Type 1 makes a hot zone; its painting must contain the row's border colour.
        MapGraphicsItem* zone = stage.add(element(7, 1, 2, code));
        QVERIFY(hasColour(render(zone), border));
        MapGraphicsItem* red = stage.add(element(8, 1, 2, 2));
        // Colour 2 is the red item. The expected value is true only if the row's border is (230,
        // 0, 0), which no row uses, so the red zone must never contain the row's border colour.
        QCOMPARE(hasColour(render(red), border), border == QColor(230, 0, 0));
    }

    void editMenuRecolours()
    {
        Stage stage;
        MapGraphicsItem* spot = stage.add(element(24, 0, 110, 2, "Lobby Camera"));
        // MenuAnswer picks "Blue" from whatever menu the right press and release open.
        MenuAnswer menu("Blue");
        SvcTesting::ClearJournal();
        stage.send(QEvent::MouseButtonPress, stage.at(spot), Qt::RightButton, Qt::RightButton);
        stage.send(QEvent::MouseButtonRelease, stage.at(spot), Qt::RightButton, Qt::NoButton);
        QCOMPARE(menu.shown.size(), 1);
        QCOMPARE(menu.shown.at(0), (QStringList{"Color", "Delete"}));
        // The Color entry carries all seven colours as a submenu, in code order.
        QCOMPARE(menuTexts(spot->EditMenu()->actions().at(0)->menu()),
                 (QStringList{"Green", "White", "Red", "Yellow", "Blue", "Gray", "Black"}));
        // Choosing Blue sets colour code 4 on the item, the code colours_data maps to Blue. The
        // code is also stored through the service, and the item ends up selected.
        QCOMPARE(spot->Point().color, 4);
        CEmapPointBean stored;
        QCOMPARE(svcm()->EmapGetElement(24, stored), 0);
        QCOMPARE(stored.color, 4);
        QVERIFY(spot->isSelected());
    }

    void deleteIsAskedAfterTheMenu()
    {
        Stage stage;
        MapGraphicsItem* zone = stage.add(element(3, 1, 2, 0, "Main Building"));
        QSignalSpy del(zone, &MapGraphicsItem::deleteItemSelf);
        // The Delete answer is given to the menu opened by the right press alone, with no release.
        MenuAnswer menu("Delete");
        stage.send(QEvent::MouseButtonPress, stage.at(zone), Qt::RightButton, Qt::RightButton);
        QCOMPARE(del.count(), 0);   // queued: after the press handling
        QTRY_COMPARE(del.count(), 1);
    }

    void reviewMenus()
    {
        Stage stage;
        // All four items get setReviewMode(true); they are spread apart so that their 10-pixel
        // click points don't land on one another.
        MapGraphicsItem* zone = stage.add(element(3, 1, 2, 0, "Main Building"), true);
        MapGraphicsItem* camera = stage.add(element(24, 0, 110, 0, "Lobby Camera"), true);
        camera->setPos(200, 0);
        CEmapPointBean in = element(25, 0, 0, 0, "NVR Alarm In 1");
        // The link id packs one value in the upper 32 bits and 101 in the lower 32; the test
        // expects this element to report ChannelType 2.
        in.linkId = (0x40000002LL << 32) | 101;
        MapGraphicsItem* alarmIn = stage.add(in, true);
        alarmIn->setPos(-200, 0);
        // Link 999999 matches no channel, so the item reports ChannelType 10 and takes the
        // placeholder bounds.
        MapGraphicsItem* unknown = stage.add(element(40, 0, 999999, 0, "Gone"), true);
        unknown->setPos(0, 200);
        MenuAnswer menu;
        for (MapGraphicsItem* i : {zone, camera, alarmIn, unknown}) {
            stage.send(QEvent::MouseButtonPress, stage.at(i), Qt::RightButton, Qt::RightButton);
            stage.send(QEvent::MouseButtonRelease, stage.at(i), Qt::RightButton, Qt::NoButton);
        }
        QCOMPARE(menu.shown.size(), 3);   // none for the zone
        // Menus are recorded in loop order: camera, then alarm input, then the unknown element.
        QCOMPARE(menu.shown.at(0), (QStringList{"Live View", "Playback", "Show Alarm Info", "Clear Alarm"}));
        QCOMPARE(menu.shown.at(1), (QStringList{"Show Alarm Info", "Clear Alarm"}));
        QCOMPARE(menu.shown.at(2), (QStringList{"Show Alarm Info", "Clear Alarm"}));
        QCOMPARE(unknown->ChannelType(), 10);
        QCOMPARE(unknown->boundingRect(), QRectF(-20, -20, 72, 82));   // the 32 x 32 placeholder
        QCOMPARE(alarmIn->ChannelType(), 2);
        // In review nothing moves and nothing is stored.
        SvcTesting::ClearJournal();
        const QPoint from = stage.at(camera);
        // A left drag by (80, 40) must leave the camera at (200, 0) and record no
        // EmapModifyElement call.
        stage.send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        stage.send(QEvent::MouseMove, from + QPoint(80, 40), Qt::NoButton, Qt::LeftButton);
        stage.send(QEvent::MouseButtonRelease, from + QPoint(80, 40), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(camera->pos(), QPointF(200, 0));
        QVERIFY(calls("EmapModifyElement").isEmpty());
    }

    void dragStoresPosition_data()
    {
        QTest::addColumn<QPointF>("to");   // cursor target in scene coordinates
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QPointF>("expected");
        // X is clamped so the 32-wide icon ends on the scene's right edge: 500 - 32 = 468.
        // releaseStoresForRealElement writes the same bound as 500 - 72 + 40, using the 72-wide
        // bounding rect. The bottom bound works the same way: 400 - 32 = 368.
        QTest::newRow("past right") << QPointF(560, 50) << false << QPointF(468, 50);
        QTest::newRow("past bottom-right") << QPointF(560, 460) << false << QPointF(468, 368);
        // Past the top-left, the position stops at the scene rect's corner (-500, -400).
        QTest::newRow("past top-left") << QPointF(-560, -460) << false << QPointF(-500, -400);
        QTest::newRow("inside") << QPointF(110, 60) << false << QPointF(100, 50);
        // With Shift held the drag doesn't move the item, and a click without a move leaves it in
        // place; both still store once.
        QTest::newRow("shift") << QPointF(110, 60) << true << QPointF(0, 0);
        QTest::newRow("still click") << QPointF(10, 10) << false << QPointF(0, 0);
    }
    void dragStoresPosition()
    {
        QFETCH(QPointF, to);
        QFETCH(bool, shift);
        QFETCH(QPointF, expected);
        Stage stage;
        CEmapPointBean e = element(40, 0, 999999, 0, "Placeholder");
        MapGraphicsItem* item = stage.add(e);   // 32 x 32 placeholder icon at (0, 0)
        SvcTesting::ClearJournal();
        const QPoint from = stage.at(item);
        const QPoint target = stage.view.mapFromScene(to);
        const Qt::KeyboardModifiers mods = shift ? Qt::ShiftModifier : Qt::NoModifier;
        stage.send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, mods);
        // A move is sent only when the target differs, so the still-click row has its press and
        // release at one point.
        if (target != from)
            stage.send(QEvent::MouseMove, target, Qt::NoButton, Qt::LeftButton, mods);
        stage.send(QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton, mods);
        QCOMPARE(item->pos(), expected);
        // Every release in edit mode stores (the element is unknown to the service here).
        QCOMPARE(calls("EmapModifyElement").size(), 1);
        // The journal line for the call carries the final position as integers, for example "x
        // 468, y 368".
        QVERIFY(calls("EmapModifyElement").at(0).contains(
            QStringLiteral("x %1, y %2").arg(int(expected.x())).arg(int(expected.y()))));
    }

    void releaseStoresForRealElement()
    {
        Stage stage;
        CEmapPointBean lobby;
        // Element 24 is read from the service and placed at the origin so the drag starts from a
        // known point.
        QCOMPARE(svcm()->EmapGetElement(24, lobby), 0);
        lobby.x = 0;
        lobby.y = 0;
        MapGraphicsItem* item = stage.add(lobby);
        const QPoint from = stage.at(item);
        stage.send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        stage.send(QEvent::MouseMove, stage.view.mapFromScene(QPointF(610, 30)), Qt::NoButton, Qt::LeftButton);
        stage.send(QEvent::MouseButtonRelease, stage.view.mapFromScene(QPointF(610, 30)), Qt::LeftButton, Qt::NoButton);
        CEmapPointBean stored;
        QCOMPARE(svcm()->EmapGetElement(24, stored), 0);
        // Dragged past the right edge, x is stored as 500 minus the bounding-rect width plus 40,
        // and y as the item's position truncated to int.
        QCOMPARE(stored.x, 500 - item->boundingRect().toRect().width() + 40);
        QCOMPARE(stored.y, int(item->pos().y()));
    }

    void alarmDotBlinksOnlyInReview()
    {
        Stage stage;
        CEmapPointBean lobby;
        QCOMPARE(svcm()->EmapGetElement(24, lobby), 0);
        // Element 24 comes from the service with an alarm already raised.
        MapGraphicsItem* item = stage.add(lobby, true);
        QVERIFY(item->HasAlarm());
        // The two waits pass only if the dot turns on and then off again by itself.
        QTRY_VERIFY(item->DotShown());
        QTRY_VERIFY(!item->DotShown());
        // Leaving the mode clears the alarm and hides the dot; once back in the mode,
        // SetAlarm(false) keeps the dot hidden.
        item->setReviewMode(false);
        QVERIFY(!item->HasAlarm());
        QVERIFY(!item->DotShown());
        item->setReviewMode(true);
        item->SetAlarm(false);
        QVERIFY(!item->DotShown());
    }
};
QV_TEST_CLASS(TestMapGraphicsItem)
#include "tst_map_item.moc"
