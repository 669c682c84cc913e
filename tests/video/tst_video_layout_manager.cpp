/*
 * Checks LayoutManager against a real QGridLayout. Each case builds a Grid fixture of named panes
 * and drives the manager through SetLayout, MaximizePane, SwapPanes or Relayout. It then reads
 * back what the layout actually holds. Cells renders occupied positions as rows of pane numbers,
 * and Shown lists the visible panes by index. Arrangements are compared as whole strings, so a
 * failing case prints the entire grid, and init clears the log so HasLog sees only that case's
 * messages.
 */
#include "qv_test.h"
#include "svc_testing.h"
#include "video_layout_manager.h"
#include <QGridLayout>
#include <QWidget>

namespace {

// The grid of a screen with 64 panes.
struct Grid
{
    // Declared first because members initialise in declaration order: the layout needs its parent
    // widget, and the manager needs the layout.
    QWidget container;
    QGridLayout* grid = new QGridLayout(&container);
    QList<QWidget*> panes;
    LayoutManager mgr{grid};

    explicit Grid(int count = 64)
    {
        for (int i = 0; i < count; ++i) {
            auto* w = new QWidget(&container);
            // The object name is the pane's index, which is what Cells prints, so an arrangement
            // string names panes by their place in the list given to SetPaneList.
            w->setObjectName(QString::number(i));
            panes << w;
        }
        mgr.SetPaneList(panes);
        container.resize(800, 800);
        container.show();
    }

    // The grid as rows of pane numbers ("0 1 / 2 3" style), from what the layout holds.
    QString Cells(int n) const
    {
        QStringList rows;
        for (int r = 0; r < n; ++r) {
            QStringList cols;
            for (int c = 0; c < n; ++c) {
                // itemAtPosition returns a spanning item at every cell it covers, so pane 1 of
                // layout 4 prints as "1 1" on two rows; empty cells print "-".
                QLayoutItem* item = grid->itemAtPosition(r, c);
                cols << (item && item->widget() ? item->widget()->objectName() : QStringLiteral("-"));
            }
            rows << cols.join(' ');
        }
        return rows.join(" / ");
    }

    QList<int> Shown() const
    {
        QList<int> out;
        for (int i = 0; i < panes.size(); ++i)
            if (!panes[i]->isHidden())
                out << i;
        return out;
    }
};

// Row(3, 3) gives "3 4 5"; SquareCells(3) stacks Row(0,3), Row(3,3) and Row(6,3) into "0 1 2 / 3 4
// 5 / 6 7 8", the plain n-by-n arrangement.
QString Row(int from, int n)
{
    QStringList cols;
    for (int i = 0; i < n; ++i)
        cols << QString::number(from + i);
    return cols.join(' ');
}

QString SquareCells(int n)
{
    QStringList rows;
    for (int r = 0; r < n; ++r)
        rows << Row(r * n, n);
    return rows.join(" / ");
}

} // namespace

class TestLayoutManager : public QObject
{
    Q_OBJECT

private slots:
    void init() { SvcTesting::ClearLog(); }

    void everyLayoutHasItsArrangement_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("cells");
        QTest::newRow("0") << 0 << 1 << "0";
        QTest::newRow("2") << 2 << 3 << "0 1 2 / 0 1 2 / 0 1 2";
        QTest::newRow("3") << 3 << 2 << "0 1 / 2 3";
        QTest::newRow("4") << 4 << 3 << "0 1 1 / 0 1 1 / 0 2 3";
        QTest::newRow("7") << 7 << 3 << "0 1 2 / 0 1 3 / 0 1 4";
        QTest::newRow("8") << 8 << 3 << "0 0 1 / 0 0 2 / 3 4 5";
        QTest::newRow("9") << 9 << 3 << "0 1 2 / 0 3 4 / 0 5 6";
        QTest::newRow("10") << 10 << 4 << "0 0 0 1 / 0 0 0 2 / 0 0 0 3 / 4 5 6 7";
        QTest::newRow("11") << 11 << 3 << SquareCells(3);
        QTest::newRow("12") << 12 << 5 << "0 0 0 0 1 / 0 0 0 0 2 / 0 0 0 0 3 / 0 0 0 0 4 / 5 6 7 8 9";
        QTest::newRow("13") << 13 << 4 << "0 0 1 1 / 0 0 1 1 / 2 3 4 5 / 6 7 8 9";
        QTest::newRow("14") << 14 << 4 << "0 1 2 3 / 4 5 5 6 / 7 5 5 8 / 9 10 11 12";
        QTest::newRow("15") << 15 << 4 << SquareCells(4);
        QTest::newRow("16") << 16 << 5 << "0 1 2 3 4 / 5 6 6 6 7 / 8 6 6 6 9 / 10 6 6 6 11 / 12 13 14 15 16";
        QTest::newRow("17") << 17 << 5 << SquareCells(5);
        QTest::newRow("18") << 18 << 7
                            << "0 0 1 1 2 3 4 / 0 0 1 1 5 6 7 / 8 8 9 9 9 10 11 / 8 8 9 9 9 12 13 / "
                               "14 15 9 9 9 16 17 / 18 19 20 21 22 23 24 / 25 26 27 28 29 30 31";
        QTest::newRow("19") << 19 << 6 << SquareCells(6);
        QTest::newRow("20") << 20 << 8 << SquareCells(8);
        // These layout numbers all fall back to the two-by-two arrangement, yet the body still
        // expects GetCurLayout to report the number that was asked for.
        for (int v : {1, 5, 6, 21, 27})
            QTest::newRow(qPrintable(QStringLiteral("%1 as four").arg(v))) << v << 2 << "0 1 / 2 3";
    }
    void everyLayoutHasItsArrangement()
    {
        QFETCH(int, layout);
        QFETCH(int, n);
        QFETCH(QString, cells);
        Grid g;
        // Starting from layout 15's four-by-four grid means a smaller target must clear leftover
        // items and stretches. Layout 15 itself needs force because SetLayout ignores a repeat of
        // the current layout without it.
        g.mgr.SetLayout(VIDEO_LAYOUT_E(15), false);   // start from another arrangement
        g.mgr.SetLayout(VIDEO_LAYOUT_E(layout), layout == 15);
        QCOMPARE(g.Cells(n), cells);
        const QStringList tokens = cells.split(' ', Qt::SkipEmptyParts);
        const QSet<QString> distinct(tokens.begin(), tokens.end());
        // Distinct tokens minus the "/" separator give the pane count: "0 1 / 2 3" has tokens
        // {0,1,/,2,3}, five distinct, so four panes.
        const int count = distinct.size() - (distinct.contains("/") ? 1 : 0);
        QCOMPARE(g.mgr.GetShowCount(), count);
        QCOMPARE(g.mgr.GetCurLayout(), layout);
        QList<int> expected;
        for (int i = 0; i < count; ++i)
            expected << i;
        QCOMPARE(g.Shown(), expected);
        QCOMPARE(g.grid->count(), count);
        // Rows and columns past n must drop back to stretch 0; after the 4x4 start, layout 3 must
        // leave rows 2 and 3 at 0.
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(g.grid->rowStretch(i), i < n ? 1 : 0);
            QCOMPARE(g.grid->columnStretch(i), i < n ? 1 : 0);
        }
    }

    void sameLayoutWithoutForceTouchesNothing()
    {
        Grid g;
        g.mgr.SetLayout(VIDEO_LAYOUT_4, false);
        g.panes[2]->hide();
        // An unforced repeat leaves the hidden pane hidden; forcing re-applies the layout and
        // shows it again.
        g.mgr.SetLayout(VIDEO_LAYOUT_4, false);
        QCOMPARE(g.Shown(), (QList<int>{0, 1, 3}));
        g.mgr.SetLayout(VIDEO_LAYOUT_4, true);
        QCOMPARE(g.Shown(), (QList<int>{0, 1, 2, 3}));
    }

    void maximizeAndBack()
    {
        Grid g;
        g.mgr.SetLayout(VIDEO_LAYOUT_16, false);
        g.mgr.MaximizePane(5);
        QCOMPARE(g.Shown(), QList<int>{5});
        QCOMPARE(g.Cells(1), QString("5"));
        QCOMPARE(g.grid->count(), 1);
        QCOMPARE(g.mgr.GetShowCount(), 1);
        // Maximising keeps the layout number (15 here) while the grid holds one pane with stretch
        // only on row 0; Relayout then rebuilds the four-by-four grid.
        QCOMPARE(g.mgr.GetCurLayout(), 15);
        QCOMPARE(g.grid->rowStretch(0), 1);
        QCOMPARE(g.grid->rowStretch(1), 0);
        g.mgr.Relayout();
        QCOMPARE(g.Cells(4), SquareCells(4));
        QCOMPARE(g.mgr.GetShowCount(), 16);
    }

    void maximizeRefusals()
    {
        Grid g;
        g.mgr.SetLayout(VIDEO_LAYOUT_1, false);
        // In the one-pane layout an out-of-range index is not even logged; in layout 4 the bad
        // indices 64 and -1 are logged and the shown panes stay unchanged.
        g.mgr.MaximizePane(99);   // layout 0: nothing at all
        QVERIFY(!SvcTesting::HasLog("Invalid pane [99]"));
        QCOMPARE(g.Shown(), QList<int>{0});
        g.mgr.SetLayout(VIDEO_LAYOUT_4, false);
        g.mgr.MaximizePane(64);
        QVERIFY(SvcTesting::HasLog("Invalid pane [64]", 3));
        QCOMPARE(g.Shown(), (QList<int>{0, 1, 2, 3}));
        g.mgr.MaximizePane(-1);
        QVERIFY(SvcTesting::HasLog("Invalid pane [-1]", 3));
    }

    void swapExchangesCellsAndSpans()
    {
        Grid g;
        g.mgr.SetLayout(VIDEO_LAYOUT_E(8), false);
        g.mgr.SwapPanes(g.panes[0], g.panes[4]);
        // Pane 4 takes pane 0's two-by-two span and pane 0 lands in pane 4's old cell. The pane
        // list is exchanged too, which is why Relayout reproduces the same picture.
        QCOMPARE(g.Cells(3), QString("4 4 1 / 4 4 2 / 3 0 5"));
        QCOMPARE(g.mgr.GetPaneList().at(0), g.panes[4]);
        QCOMPARE(g.mgr.GetPaneList().at(4), g.panes[0]);
        QCOMPARE(g.mgr.GetShowCount(), 6);
        // Relaying out keeps the exchanged order.
        g.mgr.Relayout();
        QCOMPARE(g.Cells(3), QString("4 4 1 / 4 4 2 / 3 0 5"));
    }

    void swapWithAPaneOutsideTheGridRelayouts()
    {
        Grid g;
        g.mgr.SetLayout(VIDEO_LAYOUT_4, false);
        g.mgr.MaximizePane(2);
        g.mgr.SwapPanes(g.panes[2], g.panes[10]);
        // While pane 2 is maximised it sits at grid index 0 and pane 10 is not in the grid, so the
        // swap is refused with des -1. The manager falls back to the four-pane layout and leaves
        // the pane list untouched.
        QVERIFY(SvcTesting::HasLog("Invalid param (src: 0, des: -1)", 3));
        QCOMPARE(g.Cells(2), QString("0 1 / 2 3"));
        QCOMPARE(g.mgr.GetPaneList(), g.panes);
    }

    void layoutByCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("layout");
        // Counts map to arrangements: 1 gives 0, 2 to 4 give 3, 5 to 9 give 11, 10 to 16 give 15,
        // and 17 to 25 give 17. Anything above 36, even 500, gives 20, while zero and negatives
        // give 27.
        const QList<QPair<int, int>> rows = {{1, 0},   {2, 3},   {4, 3},   {5, 11},  {9, 11},  {10, 15},
                                             {16, 15}, {17, 17}, {25, 17}, {26, 18}, {32, 18}, {33, 19},
                                             {36, 19}, {37, 20}, {64, 20}, {500, 20}, {0, 27}, {-3, 27}};
        for (const auto& r : rows)
            QTest::newRow(qPrintable(QString::number(r.first))) << r.first << r.second;
    }
    void layoutByCount()
    {
        QFETCH(int, count);
        QFETCH(int, layout);
        QCOMPARE(int(LayoutManager::GetLayoutByCount(count)), layout);
        // The "Invalid num" message is expected exactly for counts below 1.
        QCOMPARE(SvcTesting::HasLog(QStringLiteral("Invalid num [%1]").arg(count), 3), count < 1);
    }

    void missingGridOrPanes()
    {
        // A manager without a layout logs on SetLayout and keeps reporting 27 from GetCurLayout.
        LayoutManager none(nullptr);
        none.SetLayout(VIDEO_LAYOUT_4, false);
        QVERIFY(SvcTesting::HasLog("pContainer is null", 4));
        QCOMPARE(none.GetCurLayout(), 27);
        Grid g(2);   // fewer panes than the arrangement places
        g.mgr.SetLayout(VIDEO_LAYOUT_9, false);
        // Only as many cells as there are panes get filled; the rest stay empty and only the two
        // existing panes are shown.
        QCOMPARE(g.Cells(3), QString("0 1 - / - - - / - - -"));
        QCOMPARE(g.Shown(), (QList<int>{0, 1}));
    }
};

QV_TEST_CLASS(TestLayoutManager)
#include "tst_video_layout_manager.moc"
