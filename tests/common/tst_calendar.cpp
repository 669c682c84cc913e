/*
 * Tests CustomCalendar, its CalendarPlayback day grid and CustomDateTimeEdit. The tests drive them
 * through named child buttons, the month and year pages, the internal QTableView of the grid, and
 * signals such as selected_datetime, calendar_clicked and currentpage_changed. They cover the 2001
 * to 2036 date range, the per-mode behaviour of day clicks and OK, and cell painting checked pixel
 * by pixel. Warnings from out-of-range year pages go through SvcTesting's log, which init clears
 * before each test.
 */
#include "qv_test.h"
#include "calendar_playback.h"
#include "common_def.h"
#include "custom_calendar.h"
#include "custom_datetimeedit.h"
#include "svc_testing.h"
#include <QPushButton>
#include <QTimeEdit>
#include <QLabel>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Makes the protected paintCell callable so a single cell can be painted into an image.
struct CellProbe : CalendarPlayback
{
    using CalendarPlayback::paintCell;
};

// Looks the button up by object name. The assert only stops debug builds; elsewhere a missing name
// yields null.
QPushButton* button(QWidget* w, const char* name)
{
    auto* b = w->findChild<QPushButton*>(QLatin1String(name));
    Q_ASSERT(b);
    return b;
}

// Page buttons (months or years) all share the object name "BtnCustomDate". The index follows
// findChildren order.
QPushButton* pageButton(CustomCalendar& c, int i)
{
    return c.findChildren<QPushButton*>("BtnCustomDate").at(i);
}

// Returns null when no page button shows the text.
QPushButton* pageButtonWithText(CustomCalendar& c, const QString& text)
{
    for (QPushButton* b : c.findChildren<QPushButton*>("BtnCustomDate"))
        if (b->text() == text)
            return b;
    return nullptr;
}

// Produces the header as "year month", for example "2001 Jan".
QString header(CustomCalendar& c)
{
    return button(&c, "btnYearInCalendar")->text() + ' ' + button(&c, "btnMonthInCalendar")->text();
}

// A 40×30 black canvas: any pixel the cell does not paint stays black.
QImage paintOne(CellProbe& grid, const QDate& date)
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    grid.paintCell(&p, img.rect(), date);
    return img;
}

} // namespace

class TestCalendar : public QObject
{
    Q_OBJECT
private slots:
    // Clearing the log before each test keeps HasLog from matching messages left by an earlier
    // test.
    void init() { SvcTesting::ClearLog(); }

    // The calendar spans Jan 2001 to Dec 2036. The month arrows stop at both ends but cross a year
    // boundary inside the range, as Dec 2019 to Jan 2020 shows.
    void arrowsStopAtTheRange_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QString>("after");
        QTest::newRow("Jan 2001 previous") << QDate(2001, 1, 10) << "btnMonthPrevious" << "2001 Jan";
        QTest::newRow("Feb 2001 previous") << QDate(2001, 2, 10) << "btnMonthPrevious" << "2001 Jan";
        QTest::newRow("Dec 2036 next") << QDate(2036, 12, 10) << "btnMonthNext" << "2036 Dec";
        QTest::newRow("Dec 2019 next") << QDate(2019, 12, 10) << "btnMonthNext" << "2020 Jan";
    }
    void arrowsStopAtTheRange()
    {
        QFETCH(QDate, start);
        QFETCH(QString, arrow);
        QFETCH(QString, after);
        CustomCalendar c;
        c.SetDateTime(QDateTime(start, QTime(0, 0)));
        QTest::mouseClick(button(&c, arrow.toLatin1()), Qt::LeftButton);
        QCOMPARE(header(c), after);
    }

    // On the month page the arrows step the year shown in the header, not the grid. From 2002,
    // three previous clicks reach 2001 and then stop there, and the grid's page stays May 2001
    // without emitting currentpage_changed.
    void monthPageArrowsChangeOnlyTheYearButton()
    {
        CustomCalendar c;
        c.SetDateTime(QDateTime(QDate(2002, 5, 3), QTime(0, 0)));
        QSignalSpy pages(&c, &CustomCalendar::currentpage_changed);
        // Opens the month page, whose first button is "Jan".
        QTest::mouseClick(button(&c, "btnMonthInCalendar"), Qt::LeftButton);
        QCOMPARE(pageButton(c, 0)->text(), QStringLiteral("Jan"));
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(button(&c, "btnMonthPrevious"), Qt::LeftButton);
        int y = 0, m = 0;
        c.GetCurrentPage(y, m);
        QCOMPARE(y, 2001);
        QCOMPARE(m, 5);
        QCOMPARE(pages.count(), 0); // the grid keeps its month
        c.SetDateTime(QDateTime(QDate(2035, 5, 3), QTime(0, 0)));
        QTest::mouseClick(button(&c, "btnMonthInCalendar"), Qt::LeftButton);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(button(&c, "btnMonthNext"), Qt::LeftButton);
        c.GetCurrentPage(y, m);
        QCOMPARE(y, 2036);
        // Picking a month moves the grid to the header's year.
        pages.clear();
        // Only picking a month moves the grid, combining the header year 2036 with August.
        QTest::mouseClick(pageButtonWithText(c, "Aug"), Qt::LeftButton);
        QCOMPARE(pages.count(), 1);
        QCOMPARE(pages.at(0), (QVariantList{2036, 8}));
        QCOMPARE(header(c), QStringLiteral("2036 Aug"));
    }

    // The expected first buttons fit pages of twelve years starting at 2001: 2001 to 2012, 2013 to
    // 2024, and 2025 to 2036. For 2030, (2030 − 2001) / 12 gives page 2, so "next" would be page 3
    // and logs an invalid page instead. For 2012, "previous" would be page −1.
    void yearPages_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QString>("log");
        QTest::newRow("2012") << 2012 << "2001" << "btnMonthPrevious" << "Invalid year page [-1]";
        QTest::newRow("2013") << 2013 << "2013" << "btnMonthNext" << "";
        QTest::newRow("2030") << 2030 << "2025" << "btnMonthNext" << "Invalid year page [3]";
    }
    void yearPages()
    {
        QFETCH(int, year);
        QFETCH(QString, first);
        QFETCH(QString, arrow);
        QFETCH(QString, log);
        CustomCalendar c;
        c.SetDateTime(QDateTime(QDate(year, 6, 1), QTime(0, 0)));
        QTest::mouseClick(button(&c, "btnYearInCalendar"), Qt::LeftButton);
        QCOMPARE(pageButton(c, 0)->text(), first);
        QCOMPARE(pageButton(c, 11)->text(), QString::number(first.toInt() + 11));
        QTest::mouseClick(button(&c, arrow.toLatin1()), Qt::LeftButton);
        // An empty log column means the arrow is expected to turn the page, and only from 2013 to
        // 2025.
        if (log.isEmpty()) {
            QCOMPARE(pageButton(c, 0)->text(), QStringLiteral("2025"));
        } else {
            QCOMPARE(pageButton(c, 0)->text(), first);
            // Retried until it matches, because the log entry need not be present right after the
            // click.
            QTRY_VERIFY(SvcTesting::HasLog(log, 3));
        }
    }

    // In mode 3 the calendar acts as a month picker and emits the first day of the picked month at
    // midnight. On the year page the picked year keeps the current month, July, hence 2020-07-01.
    void monthPickerEmitsFirstDayAndHides_data()
    {
        QTest::addColumn<bool>("yearPage");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QDateTime>("emitted");
        QTest::newRow("Mar on month page") << false << "Mar" << QDateTime(QDate(2019, 3, 1), QTime(0, 0));
        QTest::newRow("2020 on year page") << true << "2020" << QDateTime(QDate(2020, 7, 1), QTime(0, 0));
    }
    void monthPickerEmitsFirstDayAndHides()
    {
        QFETCH(bool, yearPage);
        QFETCH(QString, pick);
        QFETCH(QDateTime, emitted);
        CustomCalendar c;
        c.SetDateTime(QDateTime(QDate(2019, 7, 9), QTime(0, 0)));
        c.SetMode(3);
        c.show();
        // The panel for this mode is visible once the calendar is shown.
        QVERIFY(c.findChild<QWidget*>("PanelBackgroud5")->isVisible());
        QSignalSpy picked(&c, &CustomCalendar::selected_datetime);
        if (yearPage)
            QTest::mouseClick(button(&c, "btnYearInCalendar"), Qt::LeftButton);
        QTest::mouseClick(pageButtonWithText(c, pick), Qt::LeftButton);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.at(0).at(0).toDateTime(), emitted);
        QVERIFY(!c.isVisible());
    }

    // Mode 0 emits calendar_clicked and stays open, mode 1 emits and hides, and mode 2 emits
    // nothing. Mode 7 behaves like mode 0. The selection moves to the clicked day in every mode.
    void dayClicksByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<bool>("visibleAfter");
        QTest::newRow("mode 0 stays") << 0 << 1 << true;
        QTest::newRow("mode 1 hides") << 1 << 1 << false;
        QTest::newRow("mode 2 emits nothing") << 2 << 0 << true;
        QTest::newRow("unknown mode as 0") << 7 << 1 << true;
    }
    void dayClicksByMode()
    {
        QFETCH(int, mode);
        QFETCH(int, clicked);
        QFETCH(bool, visibleAfter);
        CustomCalendar c;
        c.SetMode(mode);
        c.SetDateTime(QDateTime(QDate(2019, 7, 9), QTime(0, 0)));
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QSignalSpy spy(&c, &CustomCalendar::calendar_clicked);
        auto* grid = c.findChild<CalendarPlayback*>("calendarWidget");
        auto* view = grid->findChild<QTableView*>("qt_calendar_calendarview");
        // Click the cell that shows the selected day.
        QModelIndex cell;
        // Rows 0 and 1 are skipped so that a 20 belonging to the previous month, which can only
        // appear near the top, is not picked. Later rows can hold next-month days, but those never
        // reach 20.
        for (int r = 0; r < view->model()->rowCount() && !cell.isValid(); ++r)
            for (int col = 0; col < view->model()->columnCount(); ++col)
                if (view->model()->index(r, col).data().toInt() == 20 && r > 1)
                    cell = view->model()->index(r, col);
        QVERIFY(cell.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        QCOMPARE(spy.count(), clicked);
        if (clicked)
            QCOMPARE(spy.at(0).at(0).toDate(), QDate(2019, 7, 20));
        QCOMPARE(c.isVisible(), visibleAfter);
        QCOMPARE(c.GetSelectedDate(), QDate(2019, 7, 20));
    }

    // Mode 2 shows the time editor, and time format 1 gives "HH:mm". OK still emits the full time
    // including seconds (13:45:10), then hides the calendar.
    void okEmitsDateWithTime()
    {
        CustomCalendar c;
        c.SetMode(2);
        c.SetTimeFormat(1);
        c.show();
        auto* time = c.findChild<QTimeEdit*>("timeEdit");
        QVERIFY(time->isVisible());
        QCOMPARE(time->displayFormat(), QStringLiteral("HH:mm"));
        c.SetDateTime(QDateTime(QDate(2020, 2, 29), QTime(13, 45, 10)));
        QSignalSpy spy(&c, &CustomCalendar::selected_datetime);
        QTest::mouseClick(button(&c, "btnOk"), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toDateTime(), QDateTime(QDate(2020, 2, 29), QTime(13, 45, 10)));
        QVERIFY(!c.isVisible());
    }

    // Dates outside the 2001 to 2036 range are replaced by today at midnight, while the last
    // second of 2036 is kept. SetValidDateTime rewrites its argument in place.
    void validDateTime_data()
    {
        QTest::addColumn<QDateTime>("in");
        QTest::addColumn<QDateTime>("out");
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        QTest::newRow("1999") << QDateTime(QDate(1999, 5, 5), QTime(8, 0)) << today;
        QTest::newRow("2040") << QDateTime(QDate(2040, 5, 5), QTime(8, 0)) << today;
        QTest::newRow("end of range") << QDateTime(QDate(2036, 12, 31), QTime(23, 59, 59))
                                      << QDateTime(QDate(2036, 12, 31), QTime(23, 59, 59));
    }
    void validDateTime()
    {
        QFETCH(QDateTime, in);
        QFETCH(QDateTime, out);
        CustomCalendar c;
        c.SetTimeFormat(0);
        QDateTime dt = in;
        c.SetValidDateTime(dt);
        QCOMPARE(dt, out);
        QCOMPARE(c.GetSelectedDate(), out.date());
        QCOMPARE(c.findChild<QTimeEdit*>("timeEdit")->time(), out.time());
    }

    // In a panel narrower than the style's least header section allows for seven columns, the
    // day columns share the width: the last one is not cut off.
    void dayColumnsFitANarrowPanel()
    {
        QWidget panel;
        auto* layout = new QVBoxLayout(&panel);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* calendar = new CustomCalendar(&panel);
        layout->addWidget(calendar);
        panel.resize(qMax(calendar->minimumSizeHint().width(), 240), 300);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto* view = calendar->findChild<QTableView*>("qt_calendar_calendarview");
        QVERIFY(view);
        const QHeaderView* columns = view->horizontalHeader();
        QCOMPARE(columns->count(), 7);
        QVERIFY2(columns->length() <= view->viewport()->width(),
                 qPrintable(QString("%1 > %2").arg(columns->length()).arg(view->viewport()->width())));
        QVERIFY(calendar->width() <= panel.width());
    }

    // firstDayOfWeek runs from Monday = 1 to Sunday = 7. (f − 1) % 7 picks the first day and (f +
    // 5) % 7 the day before it. With f = 7 that gives "Sun" and 12 % 7 = 5, "Sat". With f = 1 it
    // gives "Mon" and "Sun".
    void weekRowFollowsFirstDay()
    {
        CustomCalendar c;
        const auto* grid = c.findChild<CalendarPlayback*>("calendarWidget");
        const QStringList names{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        const int f = int(grid->firstDayOfWeek());
        QCOMPARE(c.findChild<QLabel*>("label_sun")->text(), names.at((f - 1) % 7));
        QCOMPARE(c.findChild<QLabel*>("label_sat")->text(), names.at((f + 5) % 7));
    }

    // Day cells take the colour of their state in the result's month only.
    void monthMarks_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("state 1 red") << QDate(2019, 3, 2) << 1 << QColor(0xc33333);
        QTest::newRow("state 2 blue") << QDate(2019, 3, 3) << 2 << QColor(0x339cff);
        QTest::newRow("other state unmarked") << QDate(2019, 3, 4) << 5 << QColor(0x192433);
        QTest::newRow("other month unmarked") << QDate(2019, 2, 2) << 1 << QColor(0x192433);
    }
    void monthMarks()
    {
        QFETCH(QDate, date);
        QFETCH(int, state);
        QFETCH(QColor, fill);
        CellProbe grid;
        grid.setCurrentPage(2019, 2);
        grid.setSelectedDate(QDate(2019, 2, 20));
        CRecMonthResult r;
        r.year = 2019;
        r.month = 3;
        // dayStatus is indexed by day of the month.
        r.dayStatus[date.day()] = state;
        grid.SetMonthResult(r);
        const QImage img = paintOne(grid, date);
        QCOMPARE(QColor(img.pixel(0, 0)), QColor(0x192433));
        QCOMPARE(QColor(img.pixel(4, 4)), fill);
        // Clearing the result returns the cell to the plain background.
        grid.ClearMonthResult();
        QCOMPARE(QColor(paintOne(grid, date).pixel(4, 4)), QColor(0x192433));
    }

    void selectedTodayAndOtherMonthCells()
    {
        CellProbe grid;
        const QDate today = QDate::currentDate();
        // Moving three days toward the middle of the month keeps the selection in the current
        // month. For example, day 31 becomes 28 and day 1 becomes 4.
        grid.setSelectedDate(today.addDays(today.day() > 15 ? -3 : 3));
        const QImage sel = paintOne(grid, grid.selectedDate());
        // The selected cell has an orange frame one pixel inside its edge, leaving the outermost
        // pixel as background.
        QCOMPARE(QColor(sel.pixel(1, 1)), QColor(0xffb94b)); // orange frame inside the cell
        QCOMPARE(QColor(sel.pixel(0, 0)), QColor(0x192433));

        const auto inkCount = [](const QImage& img, QRgb ink) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    n += img.pixel(x, y) == ink;
            return n;
        };
        // A date from the previous month, outside the shown page, is drawn with grey digits.
        const QImage outside = paintOne(grid, today.addMonths(-1));
        QVERIFY(inkCount(outside, QColor(0xc8c8c8).rgb()) > 0); // grey number
        const QImage todayImg = paintOne(grid, today);
        // Showing the previous month makes that date a normal white number to compare today's
        // against.
        grid.setCurrentPage(today.addMonths(-1).year(), today.addMonths(-1).month());
        const QImage sameDayOtherMonthShown = paintOne(grid, today.addMonths(-1));
        // Today's number is bold: more ink than the same number drawn normally.
        if (today.addMonths(-1).day() == today.day())
            QVERIFY(inkCount(todayImg, 0xffffffff) > inkCount(sameDayOtherMonthShown, 0xffffffff));
    }

    // The edit owns a 285×240 calendar pop-up. By default it opens directly above the edit: its
    // bottom edge plus one equals the edit's global top.
    void dateTimeEditOpensCalendarWithItsModeAndValue()
    {
        QWidget host;
        host.resize(400, 400);
        auto* edit = new CustomDateTimeEdit(&host);
        edit->move(50, 300);
        edit->setDateTime(QDateTime(QDate(2001, 3, 4), QTime(5, 6, 7)));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto* cal = edit->findChild<CustomCalendar*>();
        QCOMPARE(cal->size(), QSize(285, 240));
        edit->SetCalendarMode(2);
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(cal->isVisible());
        QCOMPARE(cal->GetSelectedDate(), QDate(2001, 3, 4));
        QCOMPARE(cal->geometry().bottom() + 1, edit->mapToGlobal(QPoint(0, 0)).y());
        QVERIFY(cal->findChild<QTimeEdit*>("timeEdit")->isVisible());
        // OK in mode 2 sets date and time.
        cal->findChild<QTimeEdit*>("timeEdit")->setTime(QTime(22, 10, 0));
        QTest::mouseClick(button(cal, "btnOk"), Qt::LeftButton);
        QCOMPARE(edit->dateTime(), QDateTime(QDate(2001, 3, 4), QTime(22, 10, 0)));

        // A pick in mode 1 changes only the date; the pop-up opens below when asked.
        edit->SetPopupAbove(false);
        // Dates before 2001 are clamped to 2001-01-01, and the time is reset to midnight as well.
        edit->setDateTime(QDateTime(QDate(1990, 1, 1), QTime(1, 2, 3))); // clamped to the minimum
        QCOMPARE(edit->dateTime(), QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
        edit->setDateTime(QDateTime(QDate(2019, 7, 9), QTime(1, 2, 3)));
        edit->SetCalendarMode(1);
        QTest::mouseClick(edit, Qt::LeftButton);
        // With pop-up-above turned off, the calendar's top lines up with the edit's bottom edge.
        QCOMPARE(cal->y(), edit->mapToGlobal(QPoint(0, 0)).y() + edit->height());
        QVERIFY(!cal->findChild<QTimeEdit*>("timeEdit")->isVisible());
        // In mode 1 a day click replaces only the date, keeping the edit's 01:02:03.
        emit cal->calendar_clicked(QDate(2019, 7, 21));
        QCOMPARE(edit->dateTime(), QDateTime(QDate(2019, 7, 21), QTime(1, 2, 3)));
        // A second press while it is shown closes it.
        QVERIFY(cal->isVisible());
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(!cal->isVisible());
    }
};

QV_TEST_CLASS(TestCalendar)
#include "tst_calendar.moc"
