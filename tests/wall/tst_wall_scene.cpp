/*
 * Tests the wall canvas (WallScene), its screens, the grid and the wall page (WallForm) with Qt
 * Test against the testing service. The areas covered are conversions between units, wall pixels
 * and canvas pixels, painting of cells and margins, mouse moves of windows, opening and closing
 * windows under a wall's capability, and following service events. Each class logs in again
 * through resetAndLogin, either once or before every test, so service state from one test does not
 * reach the next. Mouse input goes through sendGlobal, which fixes the global position so that a
 * widget moving mid-drag still sees the cursor where a user's would be. Service calls are checked
 * through the journal, where calls(op) lists the argument string of each recorded call.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "custom_edit.h"
#include "svc_testing_org.h"
#include "video_wall_grid.h"
#include "wall_form.h"
#include "wall_led_pane.h"
#include "wall_pane.h"
#include "wall_screen.h"
#include "wall_screen_info.h"
#include "wall_test_util.h"
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

using namespace walltest;

namespace {

// A wall record made here, without the service (a DC wall needs no output list).
CVideoWallInfo plainWall(int cols, int rows, int format = VIDEO_FMT_1080P_60)
{
    CVideoWallInfo w;
    w.wallId = 900;
    // Only the type, id, grid and format are set. Columns may be 0 and the format VIDEO_FMT_NONE,
    // which degenerateWalls uses to reach the scene's guards.
    w.wallType = VIDEO_WALL_DC;
    w.columns = cols;
    w.rows = rows;
    w.videoFormat = format;
    return w;
}

CVideoWallInfo southLike()
{
    // Three 1080p columns whose last is 1280 pixels wide make the wall 1920 + 1920 + 1280 = 5120
    // pixels wide. Because the columns differ in width, unit and pixel shares diverge.
    CVideoWallInfo w = plainWall(3, 1, VIDEO_FMT_1080P_25);
    w.customScreenSize = 1;
    w.screenPixelWidth = 1920;
    w.screenPixelHeight = 1080;
    w.lastColumnPixelWidth = 1280;
    w.lastRowPixelHeight = 1080;
    return w;
}

void sendGlobal(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The local position is derived from the global one when the event is sent, so it is relative
    // to wherever w is at that moment.
    QMouseEvent ev(type, w->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // pos is taken in w's current geometry and turned into a global point once.
    sendGlobal(w, type, w->mapToGlobal(pos), button, buttons);
}

// A drag with one button from a to b (positions in w when the drag starts), in steps, as a
// user would make it; the cursor follows the screen, not the moving widget.
void drag(QWidget* w, QPoint a, QPoint b, Qt::MouseButton button)
{
    // Both global ends are fixed before the press, so the moves do not follow the window as it
    // moves under the cursor.
    const QPoint ga = w->mapToGlobal(a), gb = w->mapToGlobal(b);
    sendGlobal(w, QEvent::MouseButtonPress, ga, button, button);
    const int steps = 4;
    for (int i = 1; i <= steps; ++i)
        sendGlobal(w, QEvent::MouseMove, ga + (gb - ga) * i / steps, Qt::NoButton, button);
    // The release reports the button in the event and no held buttons, which ends the drag.
    sendGlobal(w, QEvent::MouseButtonRelease, gb, button, Qt::NoButton);
}

WallScreen* screenOf(WallScene* scene, int windowId)
{
    // Returns null when no screen has that window id; callers check with QVERIFY or rely on the id
    // existing.
    for (WallScreen* s : scene->GetScreens())
        if (s->GetWndInfo().windowId == windowId)
            return s;
    return nullptr;
}

QList<int> windowIds(WallScene* scene)
{
    QList<int> out;
    for (WallScreen* s : scene->GetScreens())
        out << s->GetWndInfo().windowId;
    // Sorting makes comparisons independent of the order GetScreens returns.
    std::sort(out.begin(), out.end());
    return out;
}

bool hasColour(const QImage& img, const QRect& r, QRgb colour)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((img.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                return true;
    return false;
}

void shot(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("QV_SHOTS");
    // Screenshots are saved only when QV_SHOTS names a directory; otherwise nothing is written.
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// Conversions between wall units, wall pixels and canvas pixels.
class TestWallCoordinates : public QObject
{
    Q_OBJECT
private slots:
    // Logged in once for the class, because each test here builds its wall from plainWall or
    // southLike and not from stored walls.
    void initTestCase() { resetAndLogin(); }

    void drawingArea_data()
    {
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<int>("drawWidth");
        QTest::addColumn<int>("drawHeight");
        // A 2 by 2 wall of 1080p screens is 3840 by 2160 pixels. In a 1000-pixel square the width
        // fills and the height is 1000 * 2160 / 3840 = 562.5, kept as 562. In 3000 by 1000 the
        // height fills and the width is 1000 * 3840 / 2160 = 1777.7, kept as 1777.
        QTest::newRow("wide wall in a square") << QSize(1000, 1000) << 1000 << 562;
        QTest::newRow("wide canvas") << QSize(3000, 1000) << 1777 << 1000;
        QTest::newRow("odd height rounds for the width only") << QSize(3000, 1001) << 1777 << 1001;
    }
    void drawingArea()
    {
        QFETCH(QSize, canvas);
        WallScene scene(false);
        scene.resize(canvas);
        scene.SetWallInfo(plainWall(2, 2), CPMRCapability());
        QTEST(scene.GetDrawWidth(), "drawWidth");
        QTEST(scene.GetDrawHeight(), "drawHeight");
    }

    void proportionalAndPerScreen()
    {
        WallScene scene(false);
        scene.resize(1000, 1000);
        scene.SetWallInfo(plainWall(2, 2), CPMRCapability());
        // One column is 10080 units, and the 1000-pixel draw width spans two columns, so 10080
        // units land at x 500. The pixel width is two columns of 1920.
        QCOMPARE(scene.PosToScreenX(10080), 500);
        QCOMPARE(scene.GetPixelWidth(), 3840);
        // Screen-aligned areas survive the round trip through wall pixels.
        QRect px, back;
        scene.OnPos2Pixel(area(10080, 0, 20160, 10080), px);
        QCOMPARE(px, area(1920, 0, 3840, 1080));
        scene.OnPixel2Pos(px, back);
        QCOMPARE(back, area(10080, 0, 20160, 10080));

        WallScene south(false);
        south.resize(1000, 600);
        south.SetWallInfo(southLike(), CPMRCapability());
        QCOMPARE(south.GetDrawWidth(), 1000);
        // The south wall's x follows pixels, not units. 25200 units is the middle of the
        // 1280-pixel last column, so 3840 + 640 = 4480 wall pixels, and 4480 / 5120 * 1000 = 875.
        QCOMPARE(south.PosToScreenX(25200), 875);
        // The way back: 900 draw pixels are 4608 wall pixels, which is 768 into the last column.
        // 768 / 1280 * 10080 = 6048 units past 20160 gives 26208.
        QCOMPARE(south.ScreenToPosX(900), 26208);
        // Two full columns are 3840 of 5120 pixels, giving 750 draw pixels. A plain share of
        // units, 20160 / 30240, would give 666 instead.
        QCOMPARE(south.PosToScreenX(20160), 750);
        // The last column's 10080 units span its 1280 pixels, from 3840 to 5120.
        south.OnPos2Pixel(area(20160, 0, 30240, 10080), px);
        QCOMPARE(px, area(3840, 0, 5120, 1080));
        south.OnPixel2Pos(px, back);
        QCOMPARE(back, area(20160, 0, 30240, 10080));
    }

    // Products above 32 bits on a big wall keep their value.
    void bigWallNoOverflow()
    {
        WallScene scene(false);
        scene.resize(1920, 1080);
        // The wall is 64 columns of 3840 pixels, 245760 pixels and 645120 units wide. Products of
        // the two reach about 1.6e11, far beyond a 32-bit int.
        scene.SetWallInfo(plainWall(64, 8, VIDEO_FMT_3840_2160_60), CPMRCapability());
        QRect px, back;
        scene.OnPos2Pixel(area(0, 0, 64 * 10080, 8 * 10080), px);
        QCOMPARE(px, area(0, 0, 64 * 3840, 8 * 2160));
        scene.OnPixel2Pos(px, back);
        QCOMPARE(back, area(0, 0, 64 * 10080, 8 * 10080));
        // The wall's full width in units maps to the full draw width, and the full draw width maps
        // back to it.
        QCOMPARE(scene.PosToScreenX(64 * 10080), scene.GetDrawWidth());
        QCOMPARE(scene.ScreenToPosX(scene.GetDrawWidth()), 64 * 10080);
    }

    // Walls without columns or a pixel size: nothing divides by zero, nothing is drawn.
    void degenerateWalls()
    {
        WallScene none(false);
        none.resize(400, 300);
        // With 0 columns the draw width and unit lookups are 0. The area conversion's result is
        // not checked; the test checks only that it returns and that the canvas centre shows the
        // background value also expected in northCells.
        none.SetWallInfo(plainWall(0, 2), CPMRCapability());
        QCOMPARE(none.GetDrawWidth(), 0);
        QCOMPARE(none.ScreenToPosX(100), 0);
        QRect out;
        none.OnPos2Pixel(area(0, 0, 100, 100), out);
        const QImage img = none.grab().toImage();
        QCOMPARE(img.pixel(200, 150) & 0xffffff, 0x1b2738u);

        WallScene noFormat(false);
        noFormat.resize(400, 300);
        // VIDEO_FMT_NONE gives the wall no pixel size, so the scene logs "Invalid param" instead
        // of converting.
        noFormat.SetWallInfo(plainWall(2, 2, VIDEO_FMT_NONE), CPMRCapability());
        QCOMPARE(noFormat.GetPixelWidth(), 0);
        noFormat.OnPixel2Pos(area(10, 20, 30, 40), out);
        QCOMPARE(out, area(10, 20, 30, 40));   // unchanged after "Invalid param"
        // The size is seeded with -1 so the check proves the call writes 0 rather than leaving the
        // value as it was.
        double size = -1;
        noFormat.OnCalRealPointSize(2, size);
        QCOMPARE(size, 0.0);
        QVERIFY(noFormat.grab().toImage().pixel(200, 150) != 0);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Invalid param"), 4));
    }

    void ledFontHeights()
    {
        WallScene scene(false);
        scene.resize(1000, 1000);
        scene.SetWallInfo(plainWall(2, 2), CPMRCapability());
        // Size 6 is accepted. An invalid size such as 7 falls back to 96 and logs the size it was
        // given.
        QCOMPARE(scene.GetLedFontHeight(6), 512);
        QCOMPARE(scene.GetLedFontHeight(7), 96);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Invalid led font size [7]"), 3));
        double size = 0;
        scene.OnCalRealPointSize(2, size);
        // The point size scales 96 by the 562-pixel draw height over the wall's 2160 pixel rows,
        // about 24.98.
        QCOMPARE(size, 562.0 * 96 / 2160);
    }
};
QV_TEST_CLASS(TestWallCoordinates)

// Screens, their bindings and the margins as painted.
class TestWallPainting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { resetAndLogin(); }

    void northCells()
    {
        // Wall 1 is 2 by 2 1080p screens. A 1200 by 500 canvas is limited by its height, giving
        // 500 * 3840 / 2160 = 888 wide. Each cell is then 444 by 250, and x from 888 to 1199 is
        // margin.
        auto scene = canvasOf(1, QSize(1200, 500));
        QCOMPARE(scene->GetDrawWidth(), 888);
        QCOMPARE(scene->GetDrawHeight(), 500);
        // Decoder 130's further channels are its outputs: output 1 is online and output 3 is
        // offline. Cell text for -1 is the unbound label.
        const CHN_ID out1 = SvcTesting::FurtherChannel(130, 1);
        QCOMPARE(scene->GetCellText(out1), QStringLiteral("Decoder 1:Decoder 1 Output 1"));
        QCOMPARE(scene->GetCellText(SvcTesting::FurtherChannel(130, 3)), QStringLiteral("Channel Offline"));
        QCOMPARE(scene->GetCellText(-1), QStringLiteral("Not Bound"));
        shot(scene.get(), "wall_north");
        const QImage img = scene->grab().toImage();
        // Online screen 1: no fill, white text.
        QCOMPARE(img.pixel(10, 10) & 0xffffff, 0x1b2738u);
        QVERIFY(hasColour(img, QRect(0, 0, 444, 250), qRgb(255, 255, 255)));
        // Offline screen 3 and unbound screen 4: #374457 with grey text.
        QCOMPARE(img.pixel(10, 260) & 0xffffff, 0x374457u);
        QCOMPARE(img.pixel(450, 260) & 0xffffff, 0x374457u);
        QVERIFY(hasColour(img, QRect(444, 250, 444, 250), qRgb(0x6f, 0x7b, 0x8c)));
        // The rectangle is inset by two pixels inside cell 4, so white text from neighbouring
        // cells cannot satisfy the check.
        QVERIFY(!hasColour(img, QRect(446, 252, 440, 246), qRgb(255, 255, 255)));
        // Right margin black; no hint on a wall without roaming.
        QCOMPARE(img.pixel(1100, 250) & 0xffffff, 0u);
        QCOMPARE(img.pixel(1199, 499) & 0xffffff, 0u);
        QVERIFY(!hasColour(img, QRect(0, 0, 888, 20), qRgb(0x23, 0x3f, 0x62)));
        // One look-up per screen and two more per online one.
        QCOMPARE(scene->LastPaintLookups(), 4 + 2 * 2);
    }

    void hintOnRoamingWalls()
    {
        CPMRCapability cap;
        // The wall roams with 16 decode windows on 2 by 3 screens. The default canvas paints the
        // band colour in its top 20 rows, the same colour northCells expects to be absent.
        cap.maxDecodeWnds = 16;
        cap.roamingSupported = 1;
        cap.openWndMode = 3;
        const WALL_ID wall = SvcTesting::AddTestWall(2, 3, cap);
        auto scene = canvasOf(wall, QSize(1200, 600));
        shot(scene.get(), "wall_hint");
        QVERIFY(hasColour(scene->grab().toImage(), QRect(0, 0, 1200, 20), qRgb(0x23, 0x3f, 0x62)));
        // A third argument of 0 builds a picking canvas, the mode builtWhileNamed's rows name.
        // That canvas shows no hint band.
        auto picking = canvasOf(wall, QSize(1200, 600), 0);
        QVERIFY(!hasColour(picking->grab().toImage(), QRect(0, 0, 1200, 20), qRgb(0x23, 0x3f, 0x62)));
    }

    void gridLines()
    {
        int total = 0;
        // Summing the line counts of layouts -1 to 25 on a 1003 by 701 area pins every layout's
        // count at once, so a change to any one layout shows here.
        for (int layout = -1; layout <= 25; ++layout)
            total += WallGrid::LayoutLines(layout, 1003, 701).size();
        QCOMPARE(total, 105);
        QList<int> xs, ys;
        for (const QLine& l : WallGrid::LayoutLines(19, 1003, 701))
            (l.x1() == l.x2() ? xs : ys) << (l.x1() == l.x2() ? l.x1() : l.y1());
        // Layout 19 splits both sides in six. The step is truncated first, 1003 / 6 = 167 and 701
        // / 6 = 116, and then multiplied by 1 to 5, so the last horizontal line lands at 580, not
        // 584.
        QCOMPARE(xs, (QList<int>{167, 334, 501, 668, 835}));
        QCOMPARE(ys, (QList<int>{116, 232, 348, 464, 580}));
        WallGrid grid;
        grid.resize(840, 840);
        grid.SetLayout(4);
        grid.grab();
        QCOMPARE(grid.LastLineCount(), 0);   // not showing
        grid.SetShowing(true);
        grid.grab();
        // Once showing, the paint draws layout 4's lines, three of them in this grid.
        QCOMPARE(grid.LastLineCount(), 3);
        const QList<QLine> four = WallGrid::LayoutLines(4, 840, 840);
        // Layout 4's first line is vertical at a third of 840.
        QCOMPARE(four.first(), QLine(280, 0, 280, 840));
    }
};
QV_TEST_CLASS(TestWallPainting)

// Windows moved and resized with the mouse.
class TestWallItems : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void clickDragAndLock()
    {
        // Wall 3 is three columns by two rows: 1200 by 450 draw pixels, so each screen is 400 by
        // 225 pixels and 10080 units.
        auto scene = canvasOf(3, QSize(1200, 600));
        QCOMPARE(scene->GetDrawWidth(), 1200);
        QCOMPARE(scene->GetDrawHeight(), 450);
        WallScreen* w1 = screenOf(scene.get(), 1);
        QVERIFY(w1);
        QCOMPARE(w1->geometry(), QRect(QPoint(0, 0), QPoint(400, 225)));
        QList<QRect> moved;
        // Each screen_moved report appends its area, so the list counts reported moves.
        connect(w1, &WallScreen::screen_moved, this, [&](CVideoWallSceneWndInfo& w) { moved << w.area; });
        // A click moves nothing and reports nothing.
        send(w1, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
        send(w1, QEvent::MouseButtonRelease, QPoint(100, 100), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(moved.count(), 0);
        // An inside drag keeps the window's size in wall units.
        SvcTesting::ClearJournal();
        // A 50 by 30 pixel drag is 50 * 10080 / 400 = 1260 and 30 * 10080 / 225 = 1344 units. The
        // size stays 10080, so both corners shift alike, and the move for wall 3, window 1 goes to
        // the service and into the window's record.
        drag(w1, QPoint(100, 100), QPoint(150, 130), Qt::LeftButton);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.first(), area(1260, 1344, 11340, 11424));
        QCOMPARE(calls("VideoWallEditSceneWnd"), QStringList{"3, 1, 1260, 1344, 11340, 11424"});
        QCOMPARE(w1->GetWndInfo().area, area(1260, 1344, 11340, 11424));
        // Locked: neither moves nor reports.
        w1->SwitchLock();
        QVERIFY(w1->IsLocked());
        const QRect before = w1->geometry();
        drag(w1, QPoint(100, 100), QPoint(200, 200), Qt::LeftButton);
        QCOMPARE(w1->geometry(), before);
        QCOMPARE(moved.count(), 1);
    }

    // A move under 100 units is not stored and the window goes back.
    void smallMoveSnapsBack()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        WallScreen* w1 = screenOf(scene.get(), 1);
        const QRect before = w1->geometry();
        SvcTesting::ClearJournal();
        // 2 and 1 pixels are about 50 and 45 units, both under the threshold, so no call goes out
        // and the geometry is restored.
        drag(w1, QPoint(100, 100), QPoint(102, 101), Qt::LeftButton);
        QCOMPARE(calls("VideoWallEditSceneWnd"), QStringList());
        QCOMPARE(w1->geometry(), before);
    }

    // Without the permission the service refuses and the window snaps back.
    void refusedMoveSnapsBack()
    {
        // operator1 logs in but lacks the permission. The call still reaches the service once, and
        // its refusal resets both the geometry and the stored area.
        QCOMPARE(login("operator1"), 0);
        PopCatcher pop;
        auto scene = canvasOf(3, QSize(1200, 600));
        WallScreen* w1 = screenOf(scene.get(), 1);
        const QRect before = w1->geometry();
        drag(w1, QPoint(100, 100), QPoint(200, 150), Qt::LeftButton);
        QCOMPARE(calls("VideoWallEditSceneWnd").size(), 1);
        QCOMPARE(w1->geometry(), before);
        QCOMPARE(w1->GetWndInfo().area, area(0, 0, 10080, 10080));
        QCOMPARE(pop.texts(), QStringList{QStringLiteral("You do not have device or operate permission.")});
    }

    void layersOnLoad()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        QList<int> layers;
        for (WallScreen* s : scene->GetScreens())
            layers << s->GetWndInfo().layer;
        // Loaded windows keep their stored layers, and the next layer is one above the highest,
        // 1030 + 1.
        QCOMPARE(layers, (QList<int>{1025, 1027, 1030}));
        QCOMPARE(scene->GetNextLayer(), 1031);
        WallScreen* w2 = screenOf(scene.get(), 2);
        QCOMPARE(w2->GetPanes().size(), 4);
        QCOMPARE(w2->GetPanes().at(1)->GetText(), QStringLiteral("Reception Camera"));
        // Bringing the bottom window (it touches the others) to the top.
        scene->OnScreenToTop(w2);
        QCOMPARE(scene->GetScreens().last(), w2);
        // Raising takes the next layer, 1031, sends it for wall 3, window 2, and moves the screen
        // to the end of the list.
        QCOMPARE(calls("VideoWallSetLayer"), QStringList{"3, 2, 1031"});
    }
};
QV_TEST_CLASS(TestWallItems)

// Opening, closing and arranging windows under the wall's rules.
class TestWallEditing : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Every test starts logged in with an empty journal, so calls() sees only what the test
        // does.
        resetAndLogin();
        SvcTesting::ClearJournal();
    }

    void openModeOneByRightDrag()
    {
        PopCatcher pop;
        auto scene = canvasOf(1, QSize(1000, 600));
        // Wall 1 in 1000 by 600 fills the width: 1000 * 2160 / 3840 = 562 high, with screens 500
        // by 281.
        QCOMPARE(scene->GetDrawHeight(), 562);
        SvcTesting::ClearJournal();
        // The right-drag starts and ends inside the top-right screen. The new window therefore
        // snaps to that whole screen, 10080 to 20160 units, and is bound to decoder 130's output 2
        // behind it.
        drag(scene.get(), QPoint(600, 100), QPoint(700, 200), Qt::RightButton);
        const QString out2 = QString::number(SvcTesting::FurtherChannel(130, 2));
        QCOMPARE(calls("VideoWallAddSceneWnd"), QStringList{"1, 10080, 0, 20160, 10080, " + out2 + ", 1, 11"});
        QCOMPARE(scene->GetScreens().size(), 1);
        // The new window becomes the current screen.
        QCOMPARE(scene->GetCurScreen(), scene->GetScreens().first());
        QCOMPARE(scene->GetCurScreen()->geometry(), QRect(QPoint(500, 0), QPoint(1000, 281)));
        QVERIFY(pop.isEmpty());
        // Right-drag mode ends with the drag.
        QVERIFY(!scene->GetScreens().first()->IsEventShield());
        // A drag shorter than the start distance opens nothing.
        drag(scene.get(), QPoint(100, 100), QPoint(102, 101), Qt::RightButton);
        QCOMPARE(calls("VideoWallAddSceneWnd").size(), 1);
    }

    void refusedOpenings_data()
    {
        QTest::addColumn<int>("openMode");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QString>("message");
        // Mode 0 refuses any opening. Mode 1 refuses at (700, 400), which is inside the
        // bottom-right screen that northCells shows unbound.
        QTest::newRow("opening not supported") << 0 << QPoint(100, 100)
                                               << QStringLiteral("Window opening is not supported.");
        QTest::newRow("unbound corner")
            << 1 << QPoint(700, 400)
            << QStringLiteral("Window opening is not allowed on areas that are not bound to any decoding channel.");
    }
    void refusedOpenings()
    {
        QFETCH(int, openMode);
        QFETCH(QPoint, from);
        QFETCH(QString, message);
        // The wall's capability is read first, so only openWndMode differs when it is stored back.
        CPMRCapability cap = capOf(1);
        cap.openWndMode = openMode;
        QCOMPARE(SvcTesting::SetWallCap(1, cap), 0);
        PopCatcher pop;
        auto scene = canvasOf(1, QSize(1000, 600));
        drag(scene.get(), from, from + QPoint(60, 60), Qt::RightButton);
        QCOMPARE(calls("VideoWallAddSceneWnd"), QStringList());
        QVERIFY(!pop.texts().isEmpty());
        QCOMPARE(pop.texts().last(), message);
        QCOMPARE(pop.kinds().last(), 0);
        QVERIFY(scene->GetScreens().isEmpty());
    }

    // Typed coordinates: no screen snapping, but the minimum window size in units.
    void typedWindowGetsMinimumWidth()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        SvcTesting::ClearJournal();
        UiSeam::Scoped seam([](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            auto* dlg = qobject_cast<WallScreenInfo*>(r.dialog);
            if (!dlg)
                return reply;
            dlg->edit_X->setText("100");
            dlg->edit_Y->setText("100");
            dlg->edit_Width->setText("100");
            dlg->edit_Height->setText("300");
            reply.result = QDialog::Accepted;
            return reply;
        });
        scene->OpenWndByCoord();
        // Typed values are wall pixels. X 100 is 100 * 10080 / 1920 = 525 units and Y 100 is 933.
        // A height of 300 pixels is 2800 units, giving a bottom of 3733. A width of 100 pixels
        // would be 525 units, but the stored width is 2373 - 525 = 1848, the minimum. 1031 is the
        // next layer.
        QCOMPARE(calls("VideoWallAddSceneWnd"), QStringList{"3, 525, 933, 2373, 3733, 0, 4, 1031"});
        QCOMPARE(scene->GetScreens().size(), 4);
    }

    void limitsAndArrangements()
    {
        CPMRCapability cap;
        cap.maxDecodeWnds = 8;
        cap.roamingSupported = 1;
        cap.overlapSupported = 1;
        cap.openWndMode = 3;
        const WALL_ID small = SvcTesting::AddTestWall(2, 2, cap);
        PopCatcher pop;
        auto scene = canvasOf(small, QSize(1000, 600));
        // Sixteen windows exceed the limit of 8, so the arrangement is refused with a kind 1 popup
        // before any service call.
        scene->SplitScene(VIDEO_LAYOUT_16);
        QCOMPARE(pop.texts(), QStringList{QStringLiteral("No more windows allowed.")});
        QCOMPARE(pop.kinds(), QList<int>{1});
        QCOMPARE(calls("VideoWallAddSceneWnds"), QStringList());

        cap.maxDecodeWnds = 64;
        const WALL_ID roomy = SvcTesting::AddTestWall(2, 2, cap);
        auto big = canvasOf(roomy, QSize(1000, 600));
        // Nine windows open, numbered 1 to 9, and each is stored by the service.
        big->SplitScene(VIDEO_LAYOUT_9);
        QCOMPARE(big->GetScreens().size(), 9);
        QList<int> numbers;
        for (const CVideoWallSceneWndBean& w : big->GetScene().wnds)
            numbers << w.windowNumber;
        std::sort(numbers.begin(), numbers.end());
        QCOMPARE(numbers, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        std::list<CVideoWallSceneWndBean> stored;
        svcm()->VideoWallGetSceneWndList(roomy, stored);
        QCOMPARE(int(stored.size()), 9);
        // Another arrangement replaces them.
        big->SplitScene(VIDEO_LAYOUT_4);
        stored.clear();
        svcm()->VideoWallGetSceneWndList(roomy, stored);
        QCOMPARE(int(stored.size()), 4);
        // Layout 5 yields no areas. Every other layout from 0 to 20 yields as many areas as the
        // view layout's window count.
        for (int layout = 0; layout <= 20; ++layout)
            QCOMPARE(big->ArrangementAreas(layout).size(),
                     layout == 5 ? 0 : CCommonUtil::GetWndCountByViewLayout(tagVideoLayout(layout)));
    }

    // Alarm-task editing changes only the canvas: temporary ids, no wall call.
    void modeTwoStaysLocal()
    {
        auto scene = canvasOf(2, QSize(1000, 600), 2);
        // The canvas is emptied first, so only the three windows opened here count.
        scene->RemoveAllWidgets();
        SvcTesting::ClearJournal();
        QVERIFY(scene->OpenWnd(area(0, 0, 10080, 10080), 0, true));
        QVERIFY(scene->OpenWnd(area(10080, 0, 20160, 10080), 0, true));
        QVERIFY(scene->OpenWnd(area(20160, 0, 30240, 10080), 0, true));
        QList<int> ids = windowIds(scene.get());
        QCOMPARE(ids.size(), 3);
        const int first = ids.last();
        QVERIFY(first < 0);
        // The temporary ids are negative and one apart, so after sorting the largest comes last.
        QCOMPARE(ids, (QList<int>{first - 2, first - 1, first}));
        // Closing the middle id leaves the other two windows in place.
        scene->OnScreenClosed(screenOf(scene.get(), first - 1));
        QCOMPARE(windowIds(scene.get()), (QList<int>{first - 2, first}));
        for (const QString& op : SvcTesting::JournalOps())
            QVERIFY2(!op.startsWith("VideoWall"), qPrintable(op));
    }

    // A refused row keeps its window; the closing of the others goes on.
    void closeAllKeepsRefusedRows()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        // The service refuses to delete window 2 with code 11, which the log names. Windows 1 and
        // 3 still close, and CloseAllWnd reports failure.
        SvcTesting::RefuseWallDeleteRow(2, 11);
        QVERIFY(!scene->CloseAllWnd());
        QCOMPARE(windowIds(scene.get()), QList<int>{2});
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Del wall screen [2] failed (ret: 11)"), 3));
        // An arrangement does not open over a refused close.
        SvcTesting::ClearJournal();
        scene->SplitScene(VIDEO_LAYOUT_4);
        QCOMPARE(calls("VideoWallAddSceneWnds"), QStringList());
    }
};
QV_TEST_CLASS(TestWallEditing)

// The canvas follows the service's window and LED events through the page.
class TestWallEvents : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void followsWindowsAndLeds()
    {
        WallForm form;
        form.resize(1400, 800);
        form.show();
        // The page loads its walls on RefreshPage, and pageWall finds wall 3's canvas among them.
        form.RefreshPage();
        WallScene* scene = pageWall(form, 3);
        QVERIFY(scene);
        QCOMPARE(scene->GetScreens().size(), 3);
        // LED strips: colours with their transparency, the disabled look.
        QCOMPARE(scene->GetLedPanes().size(), 2);
        QLabel* welcome = scene->GetLedPanes().at(0)->GetLabel();
        // The LED colour keeps its alpha, here 128 of 255, in the label's style sheet. The second
        // strip shows the disabled grey.
        QVERIFY2(welcome->styleSheet().contains("rgba(0, 0, 255, 128)"), qPrintable(welcome->styleSheet()));
        QCOMPARE(welcome->text(), QStringLiteral("Welcome\nControl Room"));
        QVERIFY(scene->GetLedPanes().at(1)->GetLabel()->styleSheet().contains("color:#6a6a6a"));

        // A window added elsewhere appears.
        CVideoWallSceneWndBean added;
        added.area = area(20160, 10080, 30240, 20160);
        added.layer = 1040;
        added.windowNumber = 4;
        QCOMPARE(SvcTesting::StoreWallWnd(3, added), 0);
        // A window stored through the service reaches the canvas by an event, so the count is
        // polled with QTRY. The next layer then follows the new 1040.
        QTRY_COMPARE(scene->GetScreens().size(), 4);
        QCOMPARE(scene->GetScreens().last()->GetWndInfo().windowId, added.windowId);
        QCOMPARE(scene->GetNextLayer(), 1041);

        // Deleting the selected window leaves nothing selected, and says so.
        WallScreen* w1 = screenOf(scene, 1);
        scene->OnScreenSelected(w1, false);
        QCOMPARE(scene->GetCurScreen(), w1);
        // The spy starts after the selection, so it counts only the change caused by the removal.
        QSignalSpy changed(scene, &WallScene::select_changed);
        QCOMPARE(SvcTesting::RemoveWallWnd(3, 1), 0);
        QTRY_COMPARE(scene->GetScreens().size(), 3);
        QVERIFY(scene->GetCurScreen() == nullptr);
        QCOMPARE(changed.count(), 1);

        // A changed LED strip is applied; a new one appears.
        CVideoWallLEDBean led;
        led.area = area(0, 0, 10080, 2000);
        led.content = "Shift change";
        QCOMPARE(SvcTesting::StoreWallLed(3, led), 0);
        // The stored strip arrives by event as a third pane.
        QTRY_COMPARE(scene->GetLedPanes().size(), 3);
        shot(&form, "wall_form_control_room");
    }

    void otherWallsIgnored()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        EventIdItem item;
        item.objectId = 1;
        item.ownerId = 2;
        // OnWndChanged returns false in every case below, and wall 3 keeps its three screens. An
        // owner of 2 is another wall.
        QVERIFY(!scene->OnWndChanged({item}, 1));
        item.ownerId = 3;
        QVERIFY(!scene->OnWndChanged({item}, 0));   // already shown
        item.objectId = 77;
        QVERIFY(!scene->OnWndChanged({item}, 2));   // not shown
        QVERIFY(!scene->OnWndChanged({item}, 0));   // cannot be read
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Failed to add wnd 77"), 4));
        QCOMPARE(scene->GetScreens().size(), 3);
    }
};
QV_TEST_CLASS(TestWallEvents)

#include "tst_wall_scene.moc"
