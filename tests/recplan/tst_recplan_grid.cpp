// The week grid: bars and hour scale as painted, quarter-hour painting and erasing by mouse,
// the limit of eight periods, typed periods, Copy To and deleting a holiday date.
#include "qv_test.h"
#include "recplan_delegate.h"
#include "recplan_edit.h"
#include "recplan_table_view.h"
#include "recplan_testutil.h"
#include "recplan_time_section.h"
#include "recplan_view_header.h"
#include "recplan_section_row.h"
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>

using namespace recplantest;

namespace {

// This is the fill colour the delegate uses for a recording period.
const QRgb kBar = qRgb(0x8A, 0xC9, 0xE5);
// This is the background colour of a holiday date row, in both columns.
const QRgb kDateRow = qRgb(0x15, 0x21, 0x32);

// Each entry is split at its single dash and placed in period slot k, so the order of the list is
// the order of the slots.
CPlanPeriods periodsOf(const QStringList& list)
{
    CPlanPeriods out;
    for (int k = 0; k < list.size(); ++k) {
        const QStringList ends = list.at(k).split(QLatin1Char('-'));
        out[k] = period(ends.at(0).toUtf8().constData(), ends.at(1).toUtf8().constData());
    }
    return out;
}

// A shown editor whose Monday holds the given periods, plus one holiday date.
struct Grid
{
    RecPlanEdit edit;
    RecPlanTableViewEx* view = nullptr;
    // Monday goes into days[1], and the one date makes the model 8 week rows plus 1 date row, 9
    // rows in all.
    explicit Grid(const QStringList& monday = {})
    {
        CPlanBean plan;
        plan.days[1].periods = periodsOf(monday);
        CExPlanBean h;
        h.strDate = "2027-01-01";
        plan.holidays.push_back(h);
        edit.SetPlan(plan);
        // Editing must be enabled, or presses on the grid change nothing.
        edit.SetEditEnabled(true);
        edit.resize(1300, 600);
        edit.show();
        view = edit.templateTableView;
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
    }
    // Column 1 is the 24-hour bar split into 96 quarters. The point is the middle of the quarter,
    // 10 pixels below the row top. For example, with w1 = 960, quarter 36 lands at w0 + 365, and
    // quarter -0.8 lands at w0 - 3, just inside column 0.
    QPoint at(int row, double quarter)
    {
        const int w0 = view->columnWidth(0), w1 = view->columnWidth(1);
        return QPoint(w0 + int((quarter + 0.5) * w1 / 96), view->rowViewportPosition(row) + 10);
    }
    // A press and a release at the same point make a click on one quarter.
    void press(int row, double quarter)
    {
        const QPoint p = at(row, quarter);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, p);
    }
    // A single move event with the left button in its buttons state lies between press and
    // release, so the view sees a drag from one quarter to the other.
    void drag(int row, int from, int to)
    {
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at(row, from));
        QMouseEvent move(QEvent::MouseMove, at(row, to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at(row, to));
    }
    CPlanBean plan()
    {
        CPlanBean p;
        edit.GetPlan(p);
        return p;
    }
};

} // namespace

class TestRecPlanGrid : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetSite(); }

    void paintsBarsAndDateRows()
    {
        Grid g;
        CPlanBean plan;
        // On a 960-pixel cell an hour is 40 pixels, so 06:00 falls at x 240 and 18:00 at x 720.
        // That is why 241 and 719 are bar pixels while 239 and 721 are not.
        plan.days[1].periods[0] = period("06:00:00", "18:00:00");
        // A period that starts and ends at the same time is empty and paints nothing.
        plan.days[2].periods[0] = period("00:00:00", "00:00:00");
        CExPlanBean h;
        h.nHolidayNo = 1;
        h.strDate = "2027-01-01";
        plan.holidays.push_back(h);
        RecPlanDelegate delegate;
        delegate.SetPlan(&plan);
        QAbstractItemModel* model = g.view->model();

        const int x1 = 50, y1 = 10;
        auto paintCell = [&](int row, int col, int width) {
            QImage img(1100, 60, QImage::Format_RGB32);
            img.fill(Qt::black);
            QPainter painter(&img);
            QStyleOptionViewItem opt;
            opt.rect = QRect(x1, y1, width, 22);
            delegate.paint(&painter, opt, model->index(row, col));
            return img;
        };
        const QImage monday = paintCell(0, 1, 960);
        QCOMPARE(monday.pixel(x1 + 241, y1 + 3), kBar);
        QCOMPARE(monday.pixel(x1 + 719, y1 + 18), kBar);
        QVERIFY(monday.pixel(x1 + 239, y1 + 10) != kBar);
        QVERIFY(monday.pixel(x1 + 721, y1 + 10) != kBar);
        // The bar covers rows 3 to 18 of the 22-pixel cell, so rows 2 and 19 keep the background.
        QVERIFY(monday.pixel(x1 + 300, y1 + 2) != kBar);
        QVERIFY(monday.pixel(x1 + 300, y1 + 19) != kBar);
        QCOMPARE(monday.pixel(x1 + 240, y1 + 10), g_lineColour());   // hour marks cross the bar

        const QImage tuesday = paintCell(1, 1, 960);   // an empty period paints nothing
        QCOMPARE(tuesday.pixel(x1 + 2, y1 + 10), qRgb(0, 0, 0));
        // Row 8, after the eight week rows, is the date row. Both of its columns get the date
        // background, while week row 7 leaves that point black.
        for (int col : {0, 1})
            QCOMPARE(paintCell(8, col, 300).pixel(x1 + 5, y1 + 5), kDateRow);
        QCOMPARE(paintCell(7, 1, 300).pixel(x1 + 5, y1 + 5), qRgb(0, 0, 0));
    }

    // Day and date captions start 20 pixels into column 0 and fit it, whatever the font.
    void captionsFitTheirColumn()
    {
        Grid g;
        // Column 0 never gets narrower than 100 pixels, even with the default font.
        QVERIFY(g.view->columnWidth(0) >= 100);
        QFont big = g.view->font();
        big.setPixelSize(24);
        // A 24-pixel font must widen column 0 to fit the longest day name and the date text.
        g.view->setFont(big);
        const QFontMetrics fm(big);
        QVERIFY(g.view->columnWidth(0) >= 20 + fm.horizontalAdvance(QStringLiteral("Wednesday")));
        QVERIFY(g.view->columnWidth(0) >= 20 + fm.horizontalAdvance(QStringLiteral("2027-01-01")));
        // The bars take what is left, so a quarter still maps to its own place.
        g.press(0, 40);
        // The first press only selects the row. Quarter 36 starts at 36 × 15 = 540 minutes, giving
        // 09:00 to 09:15.
        g.press(0, 36);
        QCOMPARE(spans(g.plan().days[1].periods), QStringList{"09:00:00-09:15:00"});
    }

    void hourScale()
    {
        RecPlanViewHeader header;
        QImage img(1000, 22, QImage::Format_RGB32);
        img.fill(Qt::black);
        {
            QPainter painter(&img);
            // Probe only re-exports the protected paintSection so the test can call it directly.
            struct Probe : RecPlanViewHeader
            {
                using RecPlanViewHeader::paintSection;
            };
            // Section 1 is painted 960 pixels wide, so each hour is 40 pixels and each labelled
            // second hour is 80.
            static_cast<Probe&>(header).paintSection(&painter, QRect(0, 0, 960, 22), 1);
        }
        // Bright (text) pixels above the baseline at x + 3 .. x + 15 of every second hour.
        auto bright = [&img](int from, int to) {
            for (int x = from; x < to && x < img.width(); ++x)
                for (int y = 0; y <= 10; ++y)
                    if (qGray(img.pixel(x, y)) > 150)
                        return true;
            return false;
        };
        QVERIFY(bright(3, 12));   // "0"
        // Label k × 2 sits at 80 × k. For example, k = 3 puts "6" between x 243 and 258.
        for (int k = 1; k <= 11; ++k)
            QVERIFY2(bright(80 * k + 3, 80 * k + 18), qPrintable(QString::number(k * 2)));
        // Nothing bright lies past x 910, so no label is drawn for the end of the day.
        QVERIFY(!bright(80 * 11 + 30, 1000));   // nothing at the right edge
        QCOMPARE(img.pixel(40, 21), g_lineColour());   // bottom line
        QCOMPARE(img.pixel(80, 0), g_lineColour());    // full-height tick every two hours
        QCOMPARE(img.pixel(40, 4), qRgb(0, 0, 0));     // an hour tick stops 6 pixels below the top
    }

    void mouseEditing_data()
    {
        QTest::addColumn<QStringList>("monday");
        // A fractional quarter is allowed, so a press can aim between quarters or left of the bar.
        QTest::addColumn<QList<double>>("presses");   // quarter indexes pressed after selecting Monday
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("limitMessages");
        // These eight periods fill the limit. Quarter 78 (19:30) lies outside all of them, so
        // painting it would add a ninth. Quarter 68 (17:00) lies inside the last one, so erasing
        // it would split it into two, also nine.
        const QStringList eight{"00:00:00-01:00:00", "02:00:00-03:00:00", "04:00:00-05:00:00", "06:00:00-07:00:00",
                                "08:00:00-09:00:00", "10:00:00-11:00:00", "12:00:00-13:00:00", "16:00:00-18:00:00"};
        QTest::newRow("paint a quarter") << QStringList{} << QList<double>{36} << QStringList{"09:00:00-09:15:00"} << 0;
        QTest::newRow("extend after a period") << QStringList{"08:00:00-09:00:00"} << QList<double>{36}
                                               << QStringList{"08:00:00-09:15:00"} << 0;
        // The periods are given out of order, and filling quarter 36, the 09:00 gap, joins them
        // into one sorted period.
        QTest::newRow("join two periods") << QStringList{"09:15:00-10:00:00", "08:00:00-09:00:00"}
                                          << QList<double>{36} << QStringList{"08:00:00-10:00:00"} << 0;
        QTest::newRow("last quarter") << QStringList{} << QList<double>{95} << QStringList{"23:45:00-24:00:00"} << 0;
        // Quarter -0.8 falls a few pixels left of the bar and is still taken as quarter 0.
        QTest::newRow("just left of the bar") << QStringList{} << QList<double>{-0.8}
                                              << QStringList{"00:00:00-00:15:00"} << 0;
        QTest::newRow("erase splits") << QStringList{"08:00:00-10:00:00"} << QList<double>{36}
                                      << QStringList{"08:00:00-09:00:00", "09:15:00-10:00:00"} << 0;
        // Quarters 32 and 39 are the first and last quarters of 08:00 to 10:00, so erasing them
        // trims both ends.
        QTest::newRow("erase trims") << QStringList{"08:00:00-10:00:00"} << QList<double>{32, 39}
                                     << QStringList{"08:15:00-09:45:00"} << 0;
        QTest::newRow("ninth period refused") << eight << QList<double>{78} << eight << 1;
        // The refusal is repeated on the second press, with one message for each refused press.
        QTest::newRow("split refused each time") << eight << QList<double>{68, 68} << eight << 2;
    }

    void mouseEditing()
    {
        QFETCH(QStringList, monday);
        QFETCH(QList<double>, presses);
        QFETCH(QStringList, expected);
        QFETCH(int, limitMessages);
        // The limit message reaches Answers as a question, so its count and text can be checked.
        Answers answers;
        Grid g(monday);
        const CPlanBean before = g.plan();
        g.press(0, 40);   // the first press only selects the row
        QCOMPARE(g.view->GetCurrentRow(), 0);
        QVERIFY(g.plan() == before);
        QVERIFY(g.view->TimeSectionEditor()->isVisible());
        // The selected row grows to 58 pixels to hold the time strip under the bar.
        QCOMPARE(g.view->rowHeight(0), 58);
        for (double q : presses)
            g.press(0, q);
        QCOMPARE(spans(g.plan().days[1].periods), expected);
        QCOMPARE(answers.questions.size(), limitMessages);
        for (const QString& q : answers.questions)
            QCOMPARE(q, QStringLiteral("A maximum of 8 time periods is allowed."));
        // The strip shows the row as it now is.
        const CPlanPeriods shown = g.plan().days[1].periods;
        // The first strip field shows the hour of the first period. For example, 08:00:00-09:15:00
        // shows "08".
        QCOMPARE(g.view->TimeSectionEditor()->oTimeSection[0]->oStartH->text(),
                 QString::fromStdString(shown[0].strStartTime.substr(0, 2)));
    }

    void dragsBothWays()
    {
        Grid g;
        g.press(0, 0);
        // Dragging from quarter 40 back to 32 paints quarters 32 through 40, which is 08:00 up to
        // the end of 10:00 to 10:15.
        g.drag(0, 40, 32);   // right to left, both ends included
        QCOMPARE(spans(g.plan().days[1].periods), QStringList{"08:00:00-10:15:00"});
        // A drag that starts on a painted quarter erases, and here it removes 09:00 to 09:30.
        g.drag(0, 36, 37);   // erasing from inside a period
        QCOMPARE(spans(g.plan().days[1].periods), (QStringList{"08:00:00-09:00:00", "09:30:00-10:15:00"}));
    }

    void typedPeriodsAndCopies()
    {
        Grid g({"08:00:00-09:00:00"});
        g.press(0, 0);
        RecPlanTimeSection* strip = g.view->TimeSectionEditor();
        QLineEdit* endH = strip->oTimeSection[1]->oEndH;
        // LoadTime fills strip 1's fields, and Return in its end-hour field commits them as
        // Monday's second period.
        strip->oTimeSection[1]->LoadTime(period("13:00:00", "15:00:00"));
        QTest::keyClick(endH, Qt::Key_Return);
        QCOMPARE(spans(g.plan().days[1].periods), (QStringList{"08:00:00-09:00:00", "13:00:00-15:00:00"}));

        // Setting the index in code first puts the combo one step away, so the key press is the
        // user action that picks the entry.
        strip->comboBox->setCurrentIndex(7);
        QTest::keyClick(strip->comboBox, Qt::Key_Down);   // entry 8: "Holiday"
        // After picking that entry, only days[0] receives Monday's periods, while days 2 to 7 and
        // the date row stay empty.
        CPlanBean p = g.plan();
        QCOMPARE(spans(p.days[0].periods), spans(p.days[1].periods));
        for (int d = 2; d <= 7; ++d)
            QVERIFY(spans(p.days[d].periods).isEmpty());
        QVERIFY(spans(p.holidays.front().periods).isEmpty());

        strip->comboBox->setCurrentIndex(1);
        QTest::keyClick(strip->comboBox, Qt::Key_Up);   // entry 0: "All"
        // After picking "All", every day from 0 to 7 and the date row hold both of Monday's
        // periods.
        p = g.plan();
        for (int d = 0; d <= 7; ++d)
            QCOMPARE(spans(p.days[d].periods).size(), 2);
        QCOMPARE(spans(p.holidays.front().periods).size(), 2);
    }

    void deleteHolidayRow()
    {
        Grid g;
        // The tester checks the model's consistency while the date row is removed.
        QAbstractItemModelTester tester(g.view->model());
        QCOMPARE(g.view->model()->rowCount(), 9);
        // Row 8 is the only date row, and only a date row shows the delete button.
        g.press(8, 0);
        RecPlanTimeSection* strip = g.view->TimeSectionEditor();
        QVERIFY(strip->oDeleteBtn->isVisible());
        QSignalSpy deleted(g.view, &RecPlanTableViewEx::del_row);
        QTest::mouseClick(strip->oDeleteBtn, Qt::LeftButton);
        QCOMPARE(deleted.count(), 1);
        QVERIFY(g.plan().holidays.empty());
        QCOMPARE(g.view->model()->rowCount(), 8);
        // After the removal, no row is current and the strip is hidden.
        QCOMPARE(g.view->GetCurrentRow(), -1);
        QVERIFY(!strip->isVisible());
        g.press(0, 0);
        // A week row shows the strip without the delete button.
        QVERIFY(!strip->oDeleteBtn->isVisible());
    }

private:
    // This is the colour of the hour marks in the grid and of the header's lines.
    static QRgb g_lineColour() { return qRgb(0x4D, 0x57, 0x66); }
};

QV_TEST_CLASS(TestRecPlanGrid)
#include "tst_recplan_grid.moc"
