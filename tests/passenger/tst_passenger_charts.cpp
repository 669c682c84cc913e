/*
 * Drives the two passenger charts directly, without a page. CustomPlotReal keeps a rolling set of
 * live results and emits update_axislabel with its axis texts. CustomPlotEx draws per-unit
 * statistics as curves or side-by-side bars, with unit labels, a scrolling x axis and a hover
 * note. The Chart fixture makes the full sequence of setup calls before Draw, so each test starts
 * from a drawn plot. The y maximum expected throughout is the larger of 10 and the largest count
 * times 1.2 with the fraction dropped.
 */
#include "qv_test.h"
#include "infornote.h"
#include "passenger_custom_plot_ex.h"
#include "passenger_custom_plot_real.h"
#include "passenger_test_util.h"
#include <QLabel>
#include <QSignalSpy>

using namespace passengertest;

namespace {

// remaining is clamped at zero rather than wrapping the unsigned subtraction: 2 in and 9 out gives
// 0.
CPassengerRealData result(uint entered, uint left, const char* time = "t")
{
    CPassengerRealData d;
    d.entered = entered;
    d.left = left;
    d.remaining = entered >= left ? entered - left : 0;
    d.time = time;
    return d;
}

// Unit i gets base+i in and base/2+i out; with base 10, unit 2 has 12 in and 7 out. n is written
// to unitCount and indexes 0 to n-1 are filled, so n must fit the arrays.
CTrafficStatisticsData units(int n, uint base = 10)
{
    CTrafficStatisticsData d;
    d.unitCount = uint32_t(n);
    for (int i = 0; i < n; ++i) {
        d.entered[i] = base + uint(i);
        d.left[i] = base / 2 + uint(i);
    }
    return d;
}

// A chart shown with the data of a search, as the report draws it.
struct Chart
{
    explicit Chart(const CTrafficStatisticsData& d, int unit = 1, const char* start = "2024-05-20 00:00:00",
                   bool curve = true, bool entered = true, bool left = true)
    {
        plot.resize(1000, 400);
        plot.show();
        plot.SetShowEntered(entered);
        plot.SetShowLeft(left);
        plot.SetCurveMode(curve);
        // The maximum is taken from the raw arrays before SetData and passed to InitAxes, which
        // sizes the y axis from it.
        const unsigned m = plot.MaxCount(d.entered, d.left, d.unitCount);
        plot.SetData(d);
        plot.SetTimeUnit(unit);
        plot.SetStatKind(2);
        // The range is always one day from start; the unit and start decide the labels.
        plot.SetTimeRange(at(start), at(start) + 86400);
        plot.InitAxes(d.unitCount, m);
        plot.Draw(entered, left, curve, d);
    }
    CustomPlotEx plot;
};

// Pixel distance from the bottom of the y range up to the value. It is positive for values above
// the range's lower end.
double pixelHeight(CustomPlotEx& plot, double value)
{
    return plot.yAxis->coordToPixel(plot.yAxis->range().lower) - plot.yAxis->coordToPixel(value);
}

} // namespace

class TestPassengerCharts : public QObject
{
    Q_OBJECT
private slots:
    // The clock is pinned to the same day the chart ranges use.
    void init() { resetAndLogin("2024-05-20 12:00:00"); }

    void realYMaximum_data()
    {
        QTest::addColumn<uint>("largest");
        QTest::addColumn<uint>("ymax");
        // The rows follow the 1.2 rule with the fraction dropped: 9 gives 10.8, so 10; 101 gives
        // 121.2, so 121; anything under 9 falls back to the floor of 10.
        QTest::newRow("none") << 0u << 10u;
        QTest::newRow("8") << 8u << 10u;
        QTest::newRow("9") << 9u << 10u;
        QTest::newRow("50") << 50u << 60u;
        QTest::newRow("100") << 100u << 120u;
        QTest::newRow("101") << 101u << 121u;
    }
    void realYMaximum()
    {
        QFETCH(uint, largest);
        QFETCH(uint, ymax);
        CustomPlotReal chart;
        QSignalSpy spy(&chart, &CustomPlotReal::update_axislabel);
        if (largest > 0) {
            // The first result's left count is the largest value, so the maximum must take left
            // counts into account, not only entered ones.
            chart.AppendData(result(1, largest));   // the left count counts as well
            chart.AppendData(result(largest / 2, 0));
        }
        chart.UpdateAxis();
        QCOMPARE(chart.GetYMaxValue(), ymax);
        // The fourth argument of the last update_axislabel carries the same maximum the axis uses.
        QCOMPARE(spy.last().at(3).toUInt(), ymax);
        QCOMPARE(chart.yAxis->range().upper, double(ymax));
    }

    void realFillsSevenPositions()
    {
        CustomPlotReal chart;
        QCOMPARE(chart.graph(0)->dataCount(), 0);
        QSignalSpy spy(&chart, &CustomPlotReal::update_axislabel);
        chart.AppendData(result(5, 3, "first"));
        chart.UpdateAxis();
        chart.UpdateGraph();
        QCOMPARE(spy.last().at(0).toString(), QStringLiteral("first"));
        // With a single result the end label stays empty; graph 2 holds remaining, 5 - 3 = 2.
        QCOMPARE(spy.last().at(1).toString(), QString());
        QCOMPARE(chart.graph(0)->dataCount(), 1);
        QCOMPARE(chart.graph(0)->data()->at(0)->value, 5.0);
        QCOMPARE(chart.graph(2)->data()->at(0)->value, 2.0);
        // Seven more make eight in all. Only seven are held, so the first is dropped and the
        // labels run r2 to r8.
        for (int i = 2; i <= 8; ++i)
            chart.AppendData(result(uint(i), 1, qPrintable(QStringLiteral("r%1").arg(i))));
        chart.UpdateAxis();
        chart.UpdateGraph();
        QCOMPARE(chart.Results().size(), 7);
        QCOMPARE(spy.last().at(0).toString(), QStringLiteral("r2"));
        QCOMPARE(spy.last().at(1).toString(), QStringLiteral("r8"));
        // The newest result sits at key 6, the last of the seven positions.
        QCOMPARE(chart.graph(0)->data()->at(6)->key, 6.0);
        QCOMPARE(chart.graph(0)->data()->at(6)->value, 8.0);
    }

    // Each line holds the held results only, at positions 0, 1, ... in key order, so that the
    // positions not yet filled draw nothing; the x axis keeps its seven positions.
    void realGraphHoldsItsResults_data()
    {
        QTest::addColumn<int>("appended");
        QTest::newRow("none (closed)") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
        QTest::newRow("seven") << 7;
        QTest::newRow("nine") << 9;
    }
    void realGraphHoldsItsResults()
    {
        QFETCH(int, appended);
        CustomPlotReal chart;
        // A drawn result and then ClearData come first, so each row also checks that clearing
        // leaves no old points in the lines.
        chart.AppendData(result(50, 40));
        chart.UpdateGraph();
        chart.ClearData();
        for (int i = 0; i < appended; ++i)
            chart.AppendData(result(uint(10 + i), uint(i)));
        chart.UpdateAxis();
        chart.UpdateGraph();
        const int held = qMin(appended, 7);
        for (int g = 0; g < 3; ++g) {
            QCPGraph* graph = chart.graph(g);
            QCOMPARE(graph->dataCount(), held);
            for (int i = 0; i < held; ++i) {
                const CPassengerRealData& r = chart.Results().at(i);
                const double want[3] = {double(r.entered), double(r.left), double(r.remaining)};
                QCOMPARE(graph->data()->at(i)->key, double(i));
                QCOMPARE(graph->data()->at(i)->value, want[g]);
            }
            bool found = false;
            // On an empty graph found stays false, as in the none row.
            const QCPRange keys = graph->getKeyRange(found);
            QCOMPARE(found, held > 0);
            if (found)
                QCOMPARE(keys.upper, double(held - 1));
        }
        QCOMPARE(chart.xAxis->range(), QCPRange(0, 6));
    }

    void unitLabels_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("labels");
        // Each list has count+1 entries: an empty one for position 0, then one label per unit
        // naming the unit's end, so hours from midnight read 01, 02, 03. Months roll over into the
        // next year, and an unknown unit gives empty labels.
        QTest::newRow("minutes") << 0 << "2024-05-20 10:00:00" << 3 << QStringList{"", "10:01", "10:02", "10:03"};
        QTest::newRow("hours") << 1 << "2024-05-20 00:00:00" << 3 << QStringList{"", "01", "02", "03"};
        QTest::newRow("days") << 2 << "2024-05-14 00:00:00" << 2 << QStringList{"", "05/14", "05/15"};
        QTest::newRow("months from November") << 3 << "2024-11-01 00:00:00" << 4
                                              << QStringList{"", "2024/11", "2024/12", "2025/01", "2025/02"};
        QTest::newRow("unknown unit") << 7 << "2024-05-20 00:00:00" << 2 << QStringList{"", "", ""};
    }
    void unitLabels()
    {
        QFETCH(int, unit);
        QFETCH(QString, start);
        QFETCH(int, count);
        QFETCH(QStringList, labels);
        Chart c(units(count), unit, qPrintable(start));
        QCOMPARE(c.plot.BottomLabels(), labels);
        // Few units still leave the axis at 7.6, and the labels stay unrotated.
        QCOMPARE(c.plot.xAxis->range().upper, 7.6);
        QCOMPARE(c.plot.xAxis->tickLabelRotation(), 0.0);
    }

    void longLabelsAndScrolling()
    {
        Chart c(units(45));
        // 45 units exceed the view: the axis shows 30 positions and the labels turn 60 degrees.
        QCOMPARE(c.plot.xAxis->range().upper, 30.6);
        QCOMPARE(c.plot.xAxis->tickLabelRotation(), 60.0);
        QCOMPARE(c.plot.BottomLabels().size(), 46);   // every unit labelled, 30 of them in view
        QString text;
        // The full form of unit 1's label carries both date and hour.
        c.plot.UnitLabel(1, 1, &text, false);
        QCOMPARE(text, QStringLiteral("2024/05/20 01"));
        // Scrolling to position 5 moves the axis start to 4.5 and rebuilds the labels from there,
        // so position 1 now reads 05.
        c.plot.OnXAxisChanged(5);
        QCOMPARE(c.plot.xAxis->range().lower, 4.5);
        QCOMPARE(c.plot.BottomLabels().at(1), QStringLiteral("05"));
        QCOMPARE(c.plot.BottomLabels().size(), 32);
    }

    void peopleAxisWholeSteps()
    {
        CTrafficStatisticsData none = units(5, 0);
        // Base 0 still gives i in and i out, so both arrays are zeroed to test the empty case.
        for (int i = 0; i < 5; ++i)
            none.left[i] = none.entered[i] = 0;
        Chart zero(none);
        QCOMPARE(zero.plot.yAxis->range().upper, 10.0);
        Chart c(units(5, 20));   // largest 24: axis to 28
        QCOMPARE(c.plot.yAxis->range().upper, 28.0);
        auto ticker = c.plot.yAxis->ticker().dynamicCast<QCPAxisTickerFixed>();
        QVERIFY(ticker);
        // The step must be a whole number of at least one, so the people axis never shows
        // fractions.
        QCOMPARE(ticker->tickStep(), double(qRound(ticker->tickStep())));
        QVERIFY(ticker->tickStep() >= 1);
    }

    void barsBesideTheirTick()
    {
        CTrafficStatisticsData d = units(5);
        d.entered[2] = 0;
        // false selects bars instead of curves.
        Chart c(d, 1, "2024-05-20 00:00:00", false);
        // With both series shown, bars 0.3 wide sit 0.2 either side of the unit's tick: unit 0's
        // tick at 1 gives entered at 0.8 and left at 1.2.
        QCOMPARE(c.plot.EnteredBars()->data()->at(0)->key, 0.8);
        QCOMPARE(c.plot.LeftBars()->data()->at(0)->key, 1.2);
        QCOMPARE(c.plot.EnteredBars()->width(), 0.3);
        QCOMPARE(c.plot.LeftBars()->width(), 0.3);
        // A unit without people still shows a bar 5 pixels high.
        QCOMPARE(qRound(pixelHeight(c.plot, c.plot.EnteredBars()->data()->at(2)->value)), 5);
        QVERIFY(pixelHeight(c.plot, c.plot.EnteredBars()->data()->at(0)->value) > 5);

        // One series alone: centred and wider.
        c.plot.SetShowLeft(false);
        c.plot.Draw(true, false, false, d);
        QCOMPARE(c.plot.EnteredBars()->data()->at(0)->key, 1.0);
        QCOMPARE(c.plot.EnteredBars()->width(), 0.5);
        // The hidden series keeps its bars but with a fully transparent brush.
        QCOMPARE(c.plot.LeftBars()->brush().color().alpha(), 0);
    }

    void hoverNoteOverBarsAndCurves()
    {
        CTrafficStatisticsData d = units(5);
        Chart c(d, 1, "2024-05-20 00:00:00", false);
        // replot lays out the axes, so coordToPixel maps keys to real pixels.
        c.plot.replot();
        auto moveTo = [&](double key) {
            // Value 2 lies inside every bar here, because left counts start at 5.
            const QPoint pos(int(c.plot.xAxis->coordToPixel(key)), int(c.plot.yAxis->coordToPixel(2)));
            QTest::mouseMove(&c.plot, pos);
            QMouseEvent move(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&c.plot, &move);
        };
        // Just left of unit 3's centre: the entered bar; just right: the left bar.
        moveTo(2.9);
        // Key 2.9 falls in unit index 2, whose tick is at 3: its entered bar at 2.8 holds 10+2 =
        // 12, and the note's first label names hour 03.
        CInfornote* note = c.plot.Note();
        QVERIFY(note->isVisible());
        QCOMPARE(note->findChildren<QLabel*>().at(0)->text(), QStringLiteral("2024/05/20 03"));
        QCOMPARE(c.plot.HighlightBar()->data()->at(0)->key, 2.8);
        QCOMPARE(c.plot.HighlightBar()->brush().color(), QColor(0x7e, 0xc0, 0x36));
        QCOMPARE(c.plot.FrameBar()->brush().color(), QColor(0xff, 0xb9, 0x4b));
        QStringList shown;
        for (QLabel* l : note->findChildren<QLabel*>())
            if (!l->isHidden())
                shown << l->text();
        QCOMPARE(shown, (QStringList{"2024/05/20 03", "Total People Entered: 12"}));
        // Key 3.1 picks the left bar of the same unit, at 3.2.
        moveTo(3.1);
        QCOMPARE(c.plot.HighlightBar()->data()->at(0)->key, 3.2);
        // The note is placed so it stays inside the plot's right edge.
        QVERIFY(note->geometry().right() < c.plot.width());

        c.plot.SetCurveMode(true);
        c.plot.Draw(true, true, true, d);
        // In curve mode key 4 is unit index 3, with 13 in and 8 out, so the note lists both
        // series.
        moveTo(4.0);
        QCOMPARE(c.plot.graph(2)->data()->at(0)->key, 4.0);
        QCOMPARE(c.plot.graph(2)->data()->at(1)->value, 16.0);   // 1.2 x 14, whole people
        shown.clear();
        for (QLabel* l : note->findChildren<QLabel*>())
            if (!l->isHidden())
                shown << l->text();
        QCOMPARE(shown, (QStringList{"2024/05/20 04", "Total People Entered: 13", "Total People Left: 8"}));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&c.plot, &leave);
        QVERIFY(!note->isVisible());
    }
};

QV_TEST_CLASS(TestPassengerCharts)
#include "tst_passenger_charts.moc"
