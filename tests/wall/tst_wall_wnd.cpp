// Wall set-up grid: dragging one screen onto another (swap or rectangle selection), its refusals,
// and the size limits of the wall information dialog.
#include "qv_test.h"
#include "custom_edit.h"
#include "wall_cfgpane.h"
#include "wall_info.h"
#include "wall_test_util.h"
#include "wall_wnd.h"
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using namespace walltest;

namespace {

// A stored 2 x 3 DC wall with every screen bound but those listed.
CVideoWallInfo wallWithout(std::initializer_list<long long> unbound)
{
    CPMRCapability cap;
    cap.maxRows = cap.maxColumns = 6;
    const WALL_ID id = SvcTesting::AddTestWall(2, 3, cap, VIDEO_WALL_DC);
    CVideoWallInfo w = wallOf(id);
    for (long long n : unbound)
        w.screenBindings.erase(n);
    return w;
}

QList<long long> selectedScreens(const WallWnd& grid)
{
    QList<long long> out;
    for (const WallCfgPane* p : grid.SelectedPanes())
        out << p->m_lScreenNo;
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

class TestWallWndDrag : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void swapMoves_data()
    {
        QTest::addColumn<QPoint>("to");   // (row, column)
        QTest::addColumn<bool>("swapped");
        QTest::newRow("onto the neighbour") << QPoint(0, 1) << true;
        QTest::newRow("onto the next row") << QPoint(1, 2) << true;
        QTest::newRow("onto itself") << QPoint(0, 0) << false;
    }

    void swapMoves()
    {
        QFETCH(QPoint, to);
        QFETCH(bool, swapped);
        const CVideoWallInfo wall = wallWithout({});
        WallWnd grid;
        grid.SetWallInfo(wall);
        grid.SetSwapMode(true);
        const long long target = 3LL * to.x() + to.y() + 1;
        const CHN_ID a = wall.screenBindings.at(1).outputId;
        const CHN_ID b = wall.screenBindings.at(target).outputId;
        const QString textB = grid.Pane(to.x(), to.y())->Label()->text();
        grid.OnStartPos(0, 0);
        grid.SelectRange(to.x(), to.y());

        std::map<long long, CVideoWallBindInfo> binds;
        grid.GetBindInfo(binds);
        QCOMPARE(int(binds.size()), 6);
        QCOMPARE(binds[1].outputId, swapped ? b : a);
        QCOMPARE(binds[target].outputId, swapped ? a : b);
        // Numbers stay with the positions, the cells move.
        QCOMPARE(grid.Pane(0, 0)->m_lScreenNo, 1LL);
        QCOMPARE(grid.Pane(to.x(), to.y())->m_lScreenNo, target);
        QCOMPARE(grid.Pane(0, 0)->m_nRow, 0);
        QCOMPARE(grid.Pane(to.x(), to.y())->m_nCol, to.y());
        QCOMPARE(grid.Pane(0, 0)->Label()->text(), textB);
    }

    void rangeAddsBoundCellsOnly()
    {
        // Screens 2 and 6 unbound; a drag from (0, 2) to (1, 0) spans the whole wall.
        WallWnd grid;
        grid.SetWallInfo(wallWithout({2, 6}));
        grid.SetSwapMode(false);
        grid.OnCfgPaneSelected(grid.Pane(0, 0), false);
        QSignalSpy changed(&grid, &WallWnd::select_changed);
        grid.OnStartPos(0, 2);
        grid.SelectRange(1, 0);
        QCOMPARE(selectedScreens(grid), (QList<long long>{1, 3, 4, 5}));
        QCOMPARE(changed.count(), 1);
        QVERIFY(grid.Pane(1, 1)->m_bSelected);
        QVERIFY(!grid.Pane(0, 1)->m_bSelected);
        std::map<long long, CVideoWallBindInfo> binds;
        grid.GetBindInfo(binds);
        QCOMPARE(int(binds.size()), 4);   // a range selection moves nothing
    }

    void dragWithoutStartIsRefused()
    {
        // A press on an unbound cell leaves no start; the drop on a bound cell is only logged.
        WallWnd grid;
        grid.SetWallInfo(wallWithout({2}));
        grid.resize(600, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        SvcTesting::ClearLog();
        QTest::mouseClick(grid.Pane(0, 1), Qt::LeftButton);
        grid.SelectRange(1, 0);
        QVERIFY(SvcTesting::HasLog(
            QStringLiteral("Invalid param (start row: -1, start col: -1, end row: 1, end col: 0)"), 3));
        QCOMPARE(selectedScreens(grid), (QList<long long>{2}));
        // A start outside the table is refused too and leaves no start.
        grid.OnStartPos(36, 0);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Invalid param (row: 36, col: 0)"), 3));
        grid.SetSwapMode(true);
        grid.SelectRange(0, 0);
        QCOMPARE(grid.Pane(0, 0)->m_lScreenNo, 1LL);
        // The end of a drag that is not running changes nothing.
        grid.OnStartPos(0, 0);
        QSignalSpy changed(&grid, &WallWnd::select_changed);
        grid.OnEndPos(1, 0);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!grid.IsDragging());
    }

    void sizeLimitedTo36_data()
    {
        QTest::addColumn<int>("capRows");
        QTest::addColumn<QString>("admitted");
        QTest::newRow("capability 40") << 40 << "36";
        QTest::newRow("no capability") << 0 << "36";
        QTest::newRow("capability 6: one digit") << 6 << "4";
    }

    void sizeLimitedTo36()
    {
        QFETCH(int, capRows);
        QFETCH(QString, admitted);
        CVideoWallInfo wall;
        wall.wallType = VIDEO_WALL_KT;
        wall.rows = 2;
        wall.columns = 2;
        wall.videoFormat = 20;
        CPMRCapability cap;
        cap.maxRows = capRows;
        cap.maxColumns = 6;
        WallInfo dlg(wall, cap);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* row = dlg.findChild<CustomEdit*>("oRow");
        row->setFocus();
        row->selectAll();
        QTest::keyClicks(row, QStringLiteral("40"));
        QTest::keyClick(row, Qt::Key_Return);
        QCOMPARE(row->text(), admitted);
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        CVideoWallInfo out = wall;
        dlg.GetWallInfo(out);
        QCOMPARE(out.rows, admitted.toInt());
        // The grid of the wall shows every row the dialog admits.
        WallWnd grid;
        grid.SetWallInfo(out);
        QVERIFY(grid.Pane(out.rows - 1, 1));
    }
};
QV_TEST_CLASS(TestWallWndDrag)

#include "tst_wall_wnd.moc"
