// Splicing screens on the wall set-up grid, windows shown as spliced blocks, and the splicing
// dialog in its two modes.
#include "qv_test.h"
#include "wall_cfgpane.h"
#include "wall_layout.h"
#include "wall_splitdlg.h"
#include "wall_test_util.h"
#include "wall_wnd.h"
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using namespace walltest;

namespace {

// A stored DC wall of rows x columns, every screen bound, offering splicing.
WALL_ID spliceWall(int rows, int columns, int openMode = 2)
{
    // Splicing is switched on here, and openMode is passed through so that spliceState can check
    // that mode 1 leaves splicing unoffered while the default 2 offers it.
    CPMRCapability cap;
    cap.maxRows = cap.maxColumns = 6;
    cap.maxDecodeWnds = 16;
    cap.maxScenes = 4;
    cap.splitSupport = 1;
    cap.openWndMode = openMode;
    return SvcTesting::AddTestWall(rows, columns, cap, VIDEO_WALL_DC);
}

// Passes false for the first cell and true for each later one, like the click followed by
// control-clicks in spliceAndWrite; an empty list makes no call.
void select(WallWnd& grid, const QList<QPoint>& cells)
{
    bool first = true;
    for (const QPoint& rc : cells) {
        grid.OnCfgPaneSelected(grid.Pane(rc.x(), rc.y()), !first);
        first = false;
    }
}

// "r,c:colsxrows" for every block head, in grid order.
QStringList blocks(const WallWnd& grid, int rows, int columns)
{
    // A pane heads a block when its m_lstSplicedPane is not empty. Missing panes are skipped, and
    // the span is written as columns x rows, so a block two screens wide and one high at (0, 0)
    // gives "0,0:2x1".
    QStringList out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (const WallCfgPane* p = grid.Pane(r, c); p && !p->m_lstSplicedPane.isEmpty())
                out << QStringLiteral("%1,%2:%3x%4").arg(r).arg(c).arg(p->m_nColSpan).arg(p->m_nRowSpan);
    return out;
}

// Only the area is set; every other field keeps its default.
CVideoWallSceneWndBean wnd(int l, int t, int r, int b)
{
    CVideoWallSceneWndBean w;
    w.area = area(l, t, r, b);
    return w;
}

// Reads back through the service manager, so it shows what ApplySceneWnds or the dialog's OK
// actually stored.
std::list<CVideoWallSceneWndBean> storedWnds(WALL_ID id)
{
    std::list<CVideoWallSceneWndBean> out;
    svcm()->VideoWallGetSceneWndList(id, out);
    return out;
}

} // namespace

class TestWallSplice : public QObject
{
    Q_OBJECT
private slots:
    // Each test starts from a reset service state with admin logged in.
    void init() { resetAndLogin(); }

    void fourCellsInAnyOrder_data()
    {
        // Each order selects the same four cells, and every one must produce the same single 2x2
        // block.
        QTest::addColumn<QList<QPoint>>("order");
        QTest::newRow("row by row") << QList<QPoint>{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        QTest::newRow("backwards") << QList<QPoint>{{1, 1}, {1, 0}, {0, 1}, {0, 0}};
        QTest::newRow("crosswise") << QList<QPoint>{{0, 1}, {1, 0}, {1, 1}, {0, 0}};
    }

    void fourCellsInAnyOrder()
    {
        QFETCH(QList<QPoint>, order);
        // Collects the texts of message boxes shown during the test; staying empty means nothing
        // was refused.
        PopCatcher pop;
        const WALL_ID id = spliceWall(2, 2);
        const CVideoWallInfo wall = wallOf(id);
        WallWnd grid;
        grid.SetWallInfo(wall);
        // Swap mode off, so clicks select cells instead of swapping them.
        grid.SetSwapMode(false);
        grid.RefreshSceneWnds();
        select(grid, order);
        grid.SpliceScreens();
        QVERIFY(pop.isEmpty());
        // One block headed at (0, 0) that spans two columns and two rows.
        QCOMPARE(blocks(grid, 2, 2), QStringList{"0,0:2x2"});
        QVERIFY(grid.SelectedPanes().isEmpty());
        // The screens covered by a block are hidden behind its head.
        QVERIFY(!grid.Pane(1, 1)->isVisibleTo(&grid));
        // A block of four screens shows three '+' in its head's label.
        QVERIFY(grid.Pane(0, 0)->Label()->text().count(QLatin1Char('+')) == 3);

        // Writing scene 1 stores one window for the whole block.
        grid.ApplySceneWnds(id, 1);
        const std::list<CVideoWallSceneWndBean> stored = storedWnds(id);
        QCOMPARE(int(stored.size()), 1);
        // One screen is 10080 units wide (see windowsShownAsBlocks), so two screens reach 2 x
        // 10080 = 20160 on each axis.
        QCOMPARE(stored.front().area, area(0, 0, 20160, 20160));
        // The stored window takes the output bound to screen 1, the block head's screen.
        QCOMPARE(stored.front().boundId, wall.screenBindings.at(1).outputId);

        // Undone: four single screens again.
        grid.OnCfgPaneSelected(grid.Pane(0, 0), false);
        // Unsplicing acts on the selected block head.
        grid.UnspliceScreen();
        QVERIFY(blocks(grid, 2, 2).isEmpty());
        QVERIFY(grid.Pane(1, 1)->isVisibleTo(&grid));
        QCOMPARE(grid.Pane(0, 0)->m_nColSpan, 1);
    }

    void refusals_data()
    {
        QTest::addColumn<QList<QPoint>>("cells");
        QTest::addColumn<QString>("message");
        // Each row pairs a selection with the one message its refusal must show.
        QTest::newRow("one cell") << QList<QPoint>{{0, 0}} << "Please select more than one screen to splice.";
        QTest::newRow("corner missing") << QList<QPoint>{{0, 0}, {0, 1}, {1, 0}}
                                        << "Please select matrix of screen to splice.";
        QTest::newRow("gap in a row") << QList<QPoint>{{0, 0}, {0, 2}} << "Please select matrix of screen to splice.";
        QTest::newRow("unbound after bound") << QList<QPoint>{{1, 1}, {1, 2}}
                                             << "Please select screens bound to channels of same DC.";
        QTest::newRow("block head") << QList<QPoint>{{1, 0}, {0, 0}} << "Please select screen which is not spliced.";
    }

    void refusals()
    {
        QFETCH(QList<QPoint>, cells);
        QFETCH(QString, message);
        PopCatcher pop;
        // On a 2 x 3 wall screen n sits at row (n-1)/3, column (n-1)%3, so erasing binding 6
        // unbinds (1, 2), which the "unbound after bound" row selects after the bound (1, 1).
        CVideoWallInfo wall = wallOf(spliceWall(2, 3));
        wall.screenBindings.erase(6);
        WallWnd grid;
        grid.SetWallInfo(wall);
        // Only the "block head" row needs an existing block: with two columns and one row, (0, 0)
        // covers (0, 1).
        if (message.contains(QLatin1String("not spliced")))
            grid.SpliceBlock(0, 0, 2, 1);   // (0, 0) heads a block over (0, 1)
        select(grid, cells);
        // Snapshot taken before the attempt, to prove a refused splice leaves the blocks
        // unchanged.
        const QStringList before = blocks(grid, 2, 3);
        grid.SpliceScreens();
        QCOMPARE(pop.texts(), QStringList{message});
        QCOMPARE(blocks(grid, 2, 3), before);
        // A refusal also keeps the user's selection.
        QCOMPARE(grid.SelectedPanes().size(), cells.size());
    }

    void windowsShownAsBlocks_data()
    {
        QTest::addColumn<QList<QRect>>("wnds");
        QTest::addColumn<QStringList>("expected");
        // area(0, 0, 20159, 10079) ends one unit short of two screens wide and one high, yet still
        // yields a 2x1 block. An exact single screen yields none, a window that runs past column 2
        // yields none, and in "over a block" the second window overlaps the first block at (0, 1),
        // so only the first one is shown.
        QTest::newRow("two columns, one row") << QList<QRect>{area(0, 0, 20159, 10079)} << QStringList{"0,0:2x1"};
        QTest::newRow("one screen") << QList<QRect>{area(0, 0, 10080, 10080)} << QStringList();
        QTest::newRow("two by two") << QList<QRect>{area(10080, 0, 30240, 20160)} << QStringList{"0,1:2x2"};
        QTest::newRow("beyond the cells") << QList<QRect>{area(20160, 0, 40320, 10080)} << QStringList();
        QTest::newRow("over a block") << QList<QRect>{area(0, 0, 20160, 10080), area(10080, 0, 30240, 20160)}
                                      << QStringList{"0,0:2x1"};
    }

    void windowsShownAsBlocks()
    {
        QFETCH(QList<QRect>, wnds);
        QFETCH(QStringList, expected);
        const WALL_ID id = spliceWall(2, 3);
        for (const QRect& r : wnds) {
            CVideoWallSceneWndBean w = wnd(r.left(), r.top(), r.right(), r.bottom());
            w.windowId = -1;
            // Each window must be stored (0 returned) before LoadSceneWnds reads them back from
            // the service.
            QCOMPARE(SvcTesting::StoreWallWnd(id, w), 0);
        }
        WallWnd grid;
        grid.SetWallInfo(wallOf(id));
        grid.LoadSceneWnds();
        QCOMPARE(blocks(grid, 2, 3), expected);
        // Handed in instead of read: the same blocks.
        std::list<CVideoWallSceneWndBean> given;
        for (const QRect& r : wnds)
            given.push_back(wnd(r.left(), r.top(), r.right(), r.bottom()));
        WallWnd local;
        local.SetWallInfo(wallOf(id));
        // Clears the journal, so the check below sees only the calls made by SetSceneWnds.
        SvcTesting::ClearJournal();
        local.SetSceneWnds(given);
        QCOMPARE(blocks(local, 2, 3), expected);
        // A list that is handed in is used as it is; the service is not asked for the wall's
        // windows.
        QVERIFY(calls("VideoWallGetSceneWndList").isEmpty());
    }

    void decoderManagingWindowsIsLeftAlone()
    {
        const WALL_ID id = spliceWall(2, 3);
        CPMRCapability cap = capOf(id);
        // With roaming on, a window that would otherwise show as a 2x1 block is not turned into a
        // block, and applying the scene writes nothing.
        cap.roamingSupported = 1;
        QCOMPARE(SvcTesting::SetWallCap(id, cap), 0);
        WallWnd grid;
        grid.SetWallInfo(wallOf(id));
        grid.SetSceneWnds({wnd(0, 0, 20160, 10080)});
        QVERIFY(blocks(grid, 2, 3).isEmpty());
        SvcTesting::ClearJournal();
        grid.ApplySceneWnds(id, 1);
        QCOMPARE(SvcTesting::WallWriteCount(), 0);
    }

    void spliceState_data()
    {
        QTest::addColumn<int>("openMode");
        QTest::addColumn<QList<QPoint>>("cells");
        // The three digits are supported, unsplice and enabled, in that order.
        QTest::addColumn<QString>("state");   // supported, unsplice, enabled
        QTest::newRow("not offered") << 1 << QList<QPoint>{{1, 0}, {1, 1}} << "000";
        QTest::newRow("nothing selected") << 2 << QList<QPoint>{} << "100";
        QTest::newRow("one single screen") << 2 << QList<QPoint>{{1, 2}} << "100";
        QTest::newRow("two screens") << 2 << QList<QPoint>{{1, 0}, {1, 1}} << "101";
        // In every row (0, 0) already heads a 2x1 block, so selecting it alone offers unsplice.
        // One single screen offers nothing to do, and with mode 1 nothing at all is offered.
        QTest::newRow("a block") << 2 << QList<QPoint>{{0, 0}} << "111";
    }

    void spliceState()
    {
        QFETCH(int, openMode);
        QFETCH(QList<QPoint>, cells);
        QFETCH(QString, state);
        WallWnd grid;
        grid.SetWallInfo(wallOf(spliceWall(2, 3, openMode)));
        grid.SpliceBlock(0, 0, 2, 1);
        select(grid, cells);
        bool supported = false, unsplice = false, enabled = false;
        grid.GetSpliceState(supported, unsplice, enabled);
        // Booleans are printed as 0/1 so that a failure shows all three flags at once.
        QCOMPARE(QStringLiteral("%1%2%3").arg(int(supported)).arg(int(unsplice)).arg(int(enabled)), state);
    }
};
QV_TEST_CLASS(TestWallSplice)

class TestWallSplitDlg : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void spliceAndWrite()
    {
        PopCatcher pop;
        const WALL_ID id = spliceWall(2, 2);
        CVideoWallScene scene;
        scene.wallId = id;
        // Mode 1 loads the wall's windows from the service and writes them back on OK.
        WallSplitDlg dlg(scene, 1);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Controls are found by object name.
        WallWnd* grid = dlg.findChild<WallWnd*>("oWallWnd");
        QPushButton* splice = dlg.findChild<QPushButton*>("splice");
        QPushButton* unsplice = dlg.findChild<QPushButton*>("unsplice");
        QVERIFY(grid);
        // At the start the splice button is shown but disabled, while the unsplice and BindAll
        // buttons are hidden in this mode.
        QVERIFY(splice->isVisible() && !splice->isEnabled());
        QVERIFY(!unsplice->isVisible());
        QVERIFY(!dlg.findChild<QPushButton*>("BindAll")->isVisible());

        QTest::mouseClick(grid->Pane(0, 0), Qt::LeftButton);
        // The control modifier adds (0, 1) to (0, 0), and two adjacent bound screens enable
        // splicing.
        QTest::mouseClick(grid->Pane(0, 1), Qt::LeftButton, Qt::ControlModifier);
        QVERIFY(splice->isEnabled());
        QTest::mouseClick(splice, Qt::LeftButton);
        QCOMPARE(blocks(*grid, 2, 2), QStringList{"0,0:2x1"});
        // Splicing clears the selection, so the splice button turns disabled again.
        QVERIFY(splice->isVisible() && !splice->isEnabled());
        QTest::mouseClick(grid->Pane(0, 0), Qt::LeftButton);
        // Selecting a block head swaps the splice button for the unsplice button.
        QVERIFY(unsplice->isVisible() && unsplice->isEnabled());
        QVERIFY(!splice->isVisible());

        // OK stores one window for the block and one for each single screen left in row 1.
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(pop.isEmpty());
        QList<QRect> areas;
        for (const CVideoWallSceneWndBean& w : storedWnds(id))
            areas << w.area;
        // Sorted by top, then left, because the order of the stored windows is not part of the
        // check.
        std::sort(areas.begin(), areas.end(), [](const QRect& a, const QRect& b) {
            return std::make_pair(a.top(), a.left()) < std::make_pair(b.top(), b.left());
        });
        // Block (0, 0)-(20160, 10080), then the two screens of row 1, each 10080 wide.
        QCOMPARE(areas, (QList<QRect>{area(0, 0, 20160, 10080), area(0, 10080, 10080, 20160),
                                      area(10080, 10080, 20160, 20160)}));
    }

    void cancelWritesNothing()
    {
        const WALL_ID id = spliceWall(2, 2);
        CVideoWallScene scene;
        scene.wallId = id;
        WallSplitDlg dlg(scene, 1);
        // Grid() lets the test splice row 1 without showing the dialog.
        select(*dlg.Grid(), {{1, 0}, {1, 1}});
        dlg.Grid()->SpliceScreens();
        // Clears the journal, so only writes caused by Cancel would be counted.
        SvcTesting::ClearJournal();
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(SvcTesting::WallWriteCount(), 0);
    }

    void taskSceneStaysLocal()
    {
        const WALL_ID id = spliceWall(2, 2);
        CVideoWallScene scene;
        scene.wallId = id;
        scene.name = "Task";
        CVideoWallSceneWndBean given = wnd(0, 0, 20159, 10079);
        given.windowId = 7;
        given.windowNumber = 1;
        scene.wnds.push_back(given);
        SvcTesting::ClearJournal();
        // Mode 2 takes its windows from scene.wnds and never touches the service.
        WallSplitDlg dlg(scene, 2);
        QCOMPARE(blocks(*dlg.Grid(), 2, 2), QStringList{"0,0:2x1"});
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Neither reads, deletes nor adds of scene windows reach the service in this mode.
        for (const char* op : {"VideoWallGetSceneWndList", "VideoWallDelSceneWnd", "VideoWallAddSceneWnds"})
            QVERIFY2(calls(QLatin1String(op)).isEmpty(), op);
        QCOMPARE(SvcTesting::WallWriteCount(), 0);
        // GetScene returns the edited scene, whose name passes through unchanged.
        const CVideoWallScene& out = dlg.GetScene();
        QCOMPARE(out.name, std::string("Task"));
        QList<QRect> areas;
        QList<int> numbers;
        for (const CVideoWallSceneWndBean& w : out.wnds) {
            areas << w.area;
            numbers << w.windowNumber;
        }
        // The block's extent differs from the given window's: a new window in its place.
        QCOMPARE(areas, (QList<QRect>{area(0, 0, 20160, 10080), area(0, 10080, 10080, 20160),
                                      area(10080, 10080, 20160, 20160)}));
        // The windows are renumbered 1, 2, 3 in the order they were written; the block's extent
        // differs from the given window's, so the given window's 7 and 1 do not survive.
        QCOMPARE(numbers, (QList<int>{1, 2, 3}));
    }

    // A scene with no wall id: nothing is loaded and the grid has no panes.
    void withoutWallNothingIsRead()
    {
        SvcTesting::ClearJournal();
        CVideoWallScene scene;
        WallSplitDlg dlg(scene, 1);
        QVERIFY(!dlg.Grid()->Pane(0, 0));
        QVERIFY(calls("VideoWallGetWall").isEmpty());
        // Unlike a dialog for a stored wall (spliceAndWrite), every one of these buttons is shown
        // here.
        for (const char* name : {"Unbind", "BindAll", "splice", "unsplice"})
            QVERIFY2(dlg.findChild<QPushButton*>(name)->isVisibleTo(&dlg), name);
    }
};
QV_TEST_CLASS(TestWallSplitDlg)

#include "tst_wall_splice.moc"
