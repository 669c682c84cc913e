/*
 * Qt Test cases for the playback time line: the ruler header, the table view over
 * RecordResultModel, the row delegate and the PlayBackTimelineForm around them. Table owns the
 * record map, channel, times and locks that the model reads through pointers and shows a view of a
 * chosen width, so ruler ticks can be read from grabbed pixels. Cell feeds the delegate the same
 * kind of pointers and paints one 800 x 26 cell into a black image whose pixels are counted by
 * colour. Mouse, wheel and leave events are sent straight to viewports, and results are checked
 * through QSignalSpy and the ruler's times.
 */
#include "qv_test.h"
#include "CServiceManager.h"
#include "playback_record_result_model.h"
#include "playback_timeline_delegate.h"
#include "playback_timeline_header.h"
#include "playback_timeline_view.h"
#include "playback_timelineform.h"
#include "svc_testing.h"
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>

namespace {

N_TIME_T at(const QDate& d, int h, int m, int s = 0)
{
    // Local time as epoch seconds, so ruler expectations follow the machine's time zone.
    return QDateTime(d, QTime(h, m, s)).toSecsSinceEpoch();
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The event is sent at once with a given held-button set, which drags need on their move
    // events.
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A time-line table of a given width with its model and the data it points to.
struct Table
{
    // The data fields are declared before view and model, so they exist when the model takes their
    // addresses and are destroyed after it.
    QMap<RECORD_SRC_E, RECORD_LIST> records;
    CHN_ID chn = 1;
    N_TIME_T play = -1;
    N_TIME_T clip = -1;
    RECORDLOCK_LIST locks;
    TimelineView view;
    RecordResultModel model{&view, &records, &chn, &play, &clip};
    // QAbstractItemModelTester checks the model's consistency while the test works on it.
    QAbstractItemModelTester tester{&model};
    bool exposed = false;

    explicit Table(int width)
    {
        view.setFrameShape(QFrame::NoFrame);
        view.setModel(&model);
        view.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        // The view is sized for the ruler plus three rows of 26 pixels.
        view.resize(width, 21 + 3 * 26);
        view.show();
        exposed = QTest::qWaitForWindowExposed(&view);
        // Lets layout and stretching settle so the ruler's section width equals the view width.
        QApplication::processEvents();
    }
    TimeLineViewHeader* ruler() { return view.Ruler(); }
    // Columns of the ruler whose pixel just above the baseline is the tick colour.
    QList<int> tickColumns()
    {
        const QImage img = ruler()->grab().toImage();
        QList<int> xs;
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, 14) == QColor(0x5e, 0x6a, 0x7a))
                xs << x;
        return xs;
    }
    void hover(QWidget* w, int x, int y) { sendMouse(w, QEvent::MouseMove, QPoint(x, y), Qt::NoButton, Qt::NoButton); }
};

} // namespace

class TestPlaybackTimelineRuler : public QObject
{
    Q_OBJECT
private slots:
    void wholeDayTicksFallOnLocalEvenHours()
    {
        Table t(1200);
        QVERIFY(t.exposed);
        // 1200 px over a whole day of 86400 s is 72 s a pixel.
        QCOMPARE(t.ruler()->SectionWidth(), 1200);
        QCOMPARE(t.ruler()->ShowTime(), 86400);
        QCOMPARE(t.ruler()->CenterTime(), double(at(QDate::currentDate(), 12, 0)));
        // Two-hour ticks are 7200 / 72 = 100 px apart, twelve of them from 0, because the window
        // starts at local midnight.
        QCOMPARE(t.tickColumns(), (QList<int>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100}));
    }

    void fiveMinuteStepHasMinuteTicks240Apart()
    {
        Table t(1200);
        // If level 0 spans five minutes, 300 s over 1200 px is 0.25 s a pixel, so one minute is
        // 240 px.
        t.ruler()->SetZoomLevel(0);
        const QList<int> xs = t.tickColumns();
        QVERIFY(xs.size() >= 4);
        for (int i = 1; i < xs.size(); ++i)
            QCOMPARE(xs.at(i) - xs.at(i - 1), 240);
    }

    void stepsMoveOneTickInterval_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("delta");
        // delta is one tick interval at that level; the whole-day level moves by two hours,
        // matching the 100 px ticks.
        QTest::newRow("five minutes") << 0 << 60;
        QTest::newRow("one hour") << 3 << 600;
        QTest::newRow("whole day") << 10 << 7200;
    }
    void stepsMoveOneTickInterval()
    {
        QFETCH(int, step);
        QFETCH(int, delta);
        Table t(1200);
        t.ruler()->SetZoomLevel(step);
        const double centre = t.ruler()->CenterTime();
        QSignalSpy changed(t.ruler(), &TimeLineViewHeader::timeLineChanged);
        t.ruler()->onClickRight();
        // Right moves the centre forward one interval; two lefts end one interval before the
        // start. Each of the three steps emits once.
        QCOMPARE(t.ruler()->CenterTime(), centre + delta);
        t.ruler()->onClickLeft();
        t.ruler()->onClickLeft();
        QCOMPARE(t.ruler()->CenterTime(), centre - delta);
        QCOMPARE(changed.count(), 3);
    }

    void stepOutsideTheTableChangesNothing()
    {
        Table t(1200);
        QSignalSpy changed(t.ruler(), &TimeLineViewHeader::timeLineChanged);
        QSignalSpy day(t.ruler(), &TimeLineViewHeader::date_changed);
        const double centre = t.ruler()->CenterTime();
        // Levels 11 and -1 lie outside the table and are ignored.
        t.ruler()->SetZoomLevel(11);
        t.ruler()->SetZoomLevel(-1);
        QCOMPARE(t.ruler()->ShowTime(), 86400);
        // Twelve divisions is 86400 / 7200, the whole-day level's ticks.
        QCOMPARE(t.ruler()->Divisions(), qint64(12));
        QCOMPARE(t.ruler()->CenterTime(), centre);
        QCOMPARE(changed.count() + day.count(), 0);
    }

    void dayClampKeepsTheWindowInsideTheDay_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("expected");
        // A day-wide window centred at 11:00 would start at 23:00 the day before, so the centre
        // moves up to 12:00.
        QTest::newRow("starts before the day") << 11 << 12 * 3600;
        // Centred at 13:00 it would end past midnight; the last second of the day is 23:59:59, so
        // the centre stops at 11:59:59.
        QTest::newRow("ends after the day") << 13 << 12 * 3600 - 1;
    }
    void dayClampKeepsTheWindowInsideTheDay()
    {
        QFETCH(int, hour);
        QFETCH(int, expected);
        Table t(1200);
        const QDate d(2026, 3, 10);
        t.ruler()->SetScrollBeyondDay(false);
        t.ruler()->SetCenterTime(int(at(d, hour, 0)));
        QCOMPARE(t.ruler()->CenterTime(), double(at(d, 0, 0) + expected));
        QCOMPARE(t.ruler()->Date(), d);
    }

    void dragPastMidnightChangesTheDayOnce()
    {
        Table t(1200);
        const QDate d(2026, 3, 10);
        // 22:00 leaves two hours before midnight, so a four-hour drag crosses into the next day.
        t.ruler()->SetCenterTime(int(at(d, 22, 0)));
        QSignalSpy day(t.ruler(), &TimeLineViewHeader::date_changed);
        QWidget* vp = t.ruler()->viewport();
        sendMouse(vp, QEvent::MouseButtonPress, QPoint(800, 10), Qt::LeftButton, Qt::LeftButton);
        // 200 pixels to the left at 72 s a pixel: four hours on, into the next day.
        for (int x = 780; x >= 600; x -= 20)
            sendMouse(vp, QEvent::MouseMove, QPoint(x, 10), Qt::NoButton, Qt::LeftButton);
        sendMouse(vp, QEvent::MouseButtonRelease, QPoint(600, 10), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(day.count(), 1);
        QCOMPARE(day.at(0).at(0).toDate(), d.addDays(1));
        // 22:00 plus 200 px at 72 s a pixel, 14400 s, is 02:00 the next day, with one
        // date_changed.
        QCOMPARE(t.ruler()->CenterTime(), double(at(d.addDays(1), 2, 0)));
        // And back again.
        sendMouse(vp, QEvent::MouseButtonPress, QPoint(600, 10), Qt::LeftButton, Qt::LeftButton);
        // A single move of 200 px back takes the centre back to 22:00 and emits the earlier date.
        sendMouse(vp, QEvent::MouseMove, QPoint(800, 10), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(day.count(), 2);
        QCOMPARE(day.at(1).at(0).toDate(), d);
    }

    void zoomAroundTheTipKeepsItsTime()
    {
        Table t(1200);
        const QDate d = QDate::currentDate();
        // 900 px at 72 s a pixel is 64800 s after the window's midnight start, 18:00.
        t.hover(t.ruler()->viewport(), 900, 10); // 18:00
        QCOMPARE(t.ruler()->GetTipTime(), int(at(d, 18, 0)));
        t.ruler()->SetZoomLevel(3);
        // Zooming keeps the time under the tip where it is.
        QCOMPARE(t.ruler()->GetTipTime(), int(at(d, 18, 0)));
        // With the tip cleared, zoom keeps the centre instead.
        t.ruler()->SetTipPos(-1);
        const double centre = t.ruler()->CenterTime();
        t.ruler()->SetZoomLevel(0);
        QCOMPARE(t.ruler()->CenterTime(), centre);
    }

    void noTipTimeOrTicksBeforeLayout()
    {
        // A ruler that never had a layout has a section width of 0.
        TimeLineViewHeader ruler;
        QCOMPARE(ruler.SectionWidth(), 0);
        ruler.SetTipPos(100);
        // Without width the tip's time falls back to the window's start.
        QCOMPARE(ruler.GetTipTime(), ruler.GetStartTime());
        QSignalSpy changed(&ruler, &TimeLineViewHeader::timeLineChanged);
        sendMouse(ruler.viewport(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        const double centre = ruler.CenterTime();
        sendMouse(ruler.viewport(), QEvent::MouseMove, QPoint(50, 5), Qt::NoButton, Qt::LeftButton);
        // A drag on a zero-width ruler moves nothing and emits nothing.
        QCOMPARE(ruler.CenterTime(), centre);
        QCOMPARE(changed.count(), 0);
    }
};
QV_TEST_CLASS(TestPlaybackTimelineRuler)

class TestPlaybackTimelineView : public QObject
{
    Q_OBJECT
private slots:
    void rowClicksAskToPlayThatSource_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("emitted");
        // Left and right clicks both ask to play; a middle click does not.
        QTest::newRow("left on Device") << int(Qt::LeftButton) << 1 << 1;
        QTest::newRow("right on Device") << int(Qt::RightButton) << 1 << 1;
        QTest::newRow("left on Backup") << int(Qt::LeftButton) << 2 << 1;
        QTest::newRow("middle on Device") << int(Qt::MiddleButton) << 1 << 0;
    }
    void rowClicksAskToPlayThatSource()
    {
        QFETCH(int, button);
        QFETCH(int, row);
        QFETCH(int, emitted);
        Table t(960); // 90 s a pixel at the whole day
        QSignalSpy play(&t.view, &TimelineView::playRecordView);
        // Clicks at the vertical centre of the chosen row.
        const int y = t.view.visualRect(t.model.index(row, 0)).center().y();
        // Hovering first places the ruler tip at the click point.
        t.hover(t.view.viewport(), 410, y);
        QTest::mouseClick(t.view.viewport(), Qt::MouseButton(button), Qt::NoModifier, QPoint(410, y));
        QCOMPARE(play.count(), emitted);
        if (emitted) {
            // 410 px at 90 s a pixel is 36900 s after midnight, 10:15.
            QCOMPARE(play.at(0).at(0).value<N_TIME_T>(), at(QDate::currentDate(), 10, 15));
            QCOMPARE(play.at(0).at(1).value<RECORD_SRC_E>(), TimelineView::RowToSource(row));
        }
    }

    void clickBelowTheRowsPlaysNothing()
    {
        Table t(960);
        // With row 2 hidden, the space below row 1 holds no row.
        t.view.setRowHidden(2, true);
        QSignalSpy play(&t.view, &TimelineView::playRecordView);
        const int y = t.view.visualRect(t.model.index(1, 0)).bottom() + 10;
        QTest::mouseClick(t.view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(410, y));
        QCOMPARE(play.count(), 0);
        // A click on no row also leaves no current index.
        QVERIFY(!t.view.currentIndex().isValid());
    }

    void rulerClickPicksTheNearLock_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("expected"); // index into the list, -1 null
        // At 90 s a pixel x maps to 405 for 10:07:30, 413 for 10:19:30, 417 for 10:25:30 and 440
        // for 11:00; lock a starts at 10:00 and b at 10:10.
        QTest::newRow("20 minutes after the first") << 413 << 0;
        QTest::newRow("50 minutes after the second") << 440 << -1;
        QTest::newRow("between both") << 405 << 0;
        QTest::newRow("only the second") << 417 << 1;
    }
    void rulerClickPicksTheNearLock()
    {
        QFETCH(int, x);
        QFETCH(int, expected);
        Table t(960);
        const QDate d = QDate::currentDate();
        CPlaybackLockInfo a, b;
        a.lockId = "a";
        a.startTime = at(d, 10, 0);
        b.lockId = "b";
        b.startTime = at(d, 10, 10);
        t.locks = {a, b};
        t.view.SetLockList(&t.locks);
        QSignalSpy shown(&t.view, &TimelineView::show_lock);
        QWidget* vp = t.ruler()->viewport();
        t.hover(vp, x, 10);
        // A press on the ruler emits show_lock, with a null pointer when no lock is picked.
        sendMouse(vp, QEvent::MouseButtonPress, QPoint(x, 10), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(shown.count(), 1);
        auto* picked = shown.at(0).at(0).value<CPlaybackLockInfo*>();
        if (expected < 0) {
            QVERIFY(!picked);
        } else {
            QVERIFY(picked);
            // The emitted pointer must be the list element itself, not a copy.
            QCOMPARE(picked, &*std::next(t.locks.begin(), expected));
        }
    }

    void rulerClickWithoutLockListEmitsNothing()
    {
        Table t(960);
        QSignalSpy shown(&t.view, &TimelineView::show_lock);
        // Without SetLockList a ruler press emits no show_lock at all.
        sendMouse(t.ruler()->viewport(), QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(shown.count(), 0);
    }

    void wheelZoomsAndLeavingHidesTheTip()
    {
        Table t(960);
        QSignalSpy zoom(&t.view, &TimelineView::time_line_change);
        // A wheel step up (+120) reports true and a step down false.
        QWheelEvent in(QPointF(100, 30), t.view.viewport()->mapToGlobal(QPoint(100, 30)), QPoint(), QPoint(0, 120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(t.view.viewport(), &in);
        QWheelEvent out(QPointF(100, 30), t.view.viewport()->mapToGlobal(QPoint(100, 30)), QPoint(), QPoint(0, -120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(t.view.viewport(), &out);
        QCOMPARE(zoom.count(), 2);
        QCOMPARE(zoom.at(0).at(0).toBool(), true);
        QCOMPARE(zoom.at(1).at(0).toBool(), false);
        t.hover(t.view.viewport(), 300, 30);
        // A hover over the view sets the ruler's tip to the same x.
        QCOMPARE(t.ruler()->TipPos(), 300.0);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&t.view, &leave);
        // Leaving the view clears the tip to -1.
        QCOMPARE(t.ruler()->TipPos(), -1.0);
    }
};
QV_TEST_CLASS(TestPlaybackTimelineView)

namespace {
// Paints one 800 x 26 cell of a row into an image.
struct Cell
{
    QMap<RECORD_SRC_E, RECORD_LIST> records;
    RECORDTAG_LIST tags;
    CHN_ID chn = 1;
    N_TIME_T play = -1;
    N_TIME_T lockBegin = -1;
    N_TIME_T showStart = -1, showEnd = -1;
    int playSrc = 0;
    // Three rows, one column; the row chosen for painting picks the source it shows.
    QStandardItemModel model{3, 1};
    PlayBackTimelineDelegate painter;
    const QDate day{2026, 3, 10};
    // A day-wide window centred at noon on a fixed day starts at its midnight; over 800 px that is
    // 108 s a pixel.
    long centre = long(at(day, 12, 0));

    Cell()
    {
        painter.SetData(&records, &chn, &play, &lockBegin);
        painter.SetShowLock(&showStart, &showEnd);
        painter.SetTagList(&tags);
        painter.SetTimeLine(centre, 86400);
    }
    long start() const { return centre - 43200; }
    QImage paint(int row)
    {
        QImage img(800, 26, QImage::Format_RGB32);
        // Black fill makes untouched pixels easy to tell apart from painted ones.
        img.fill(Qt::black);
        QPainter p(&img);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 800, 26);
        painter.paint(&p, option, model.index(row, 0));
        return img;
    }
    static int count(const QImage& img, int y, const QColor& c)
    {
        int n = 0;
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == c ? 1 : 0;
        return n;
    }
};
} // namespace

class TestPlaybackTimelineDelegate : public QObject
{
    Q_OBJECT
private slots:
    void shortRecordingIsFivePixelsOfItsTypeColour_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("normal") << 0 << QColor(0x4d, 0x97, 0xe4);
        QTest::newRow("event") << 1 << QColor(0xc3, 0x33, 0x33);
        QTest::newRow("alarm event") << 9 << QColor(0xc3, 0x33, 0x33);
        QTest::newRow("smart") << 5 << QColor(0x8b, 0xd8, 0x6d);
        QTest::newRow("vca") << 10 << QColor(0x7a, 0x5a, 0xe0);
        // A type above the vca value falls back to the normal colour.
        QTest::newRow("above vca") << 11 << QColor(0x4d, 0x97, 0xe4);
    }
    void shortRecordingIsFivePixelsOfItsTypeColour()
    {
        QFETCH(int, type);
        QFETCH(QColor, colour);
        Cell c;
        CRecordBean r;
        r.beginTime = at(c.day, 9, 0);
        r.endTime = r.beginTime + 30;
        r.recordType = type;
        c.records[RECORD_SRC_DEVICE] = {r};
        const QImage img = c.paint(1);
        // 30 s is under one pixel at 108 s a pixel, yet the bar is 5 px wide, and only on the
        // device row.
        QCOMPARE(Cell::count(img, 10, colour), 5);
        QCOMPARE(Cell::count(c.paint(0), 10, colour), 0);
    }

    void barsStayInsideTheCell()
    {
        Cell c;
        CRecordBean r;
        // The recording starts an hour before the window.
        r.beginTime = at(c.day, 0, 0) - 3600;
        r.endTime = at(c.day, 1, 0);
        c.records[RECORD_SRC_CENTER] = {r};
        const QImage img = c.paint(0);
        // Pixel 0 keeps the cell's background colour; the clipped bar starts at pixel 1.
        QCOMPARE(img.pixelColor(0, 10), QColor(0x15, 0x21, 0x32));
        QCOMPARE(img.pixelColor(1, 10), QColor(0x4d, 0x97, 0xe4));
        QCOMPARE(img.pixelColor(10, 22), QColor(0x26, 0x30, 0x40)); // bottom band
    }

    void tagsOnlyInTheCenterRow()
    {
        Cell c;
        CPlaybackTagInfo tag;
        tag.tagTime = at(c.day, 6, 0);
        c.tags = {tag};
        // 06:00 is 21600 s, 200 px at 108 s a pixel, and the tag is drawn on row 0 only.
        QCOMPARE(c.paint(0).pixelColor(200, 10), QColor(Qt::white));
        QCOMPARE(Cell::count(c.paint(1), 10, Qt::white), 0);
        QCOMPARE(Cell::count(c.paint(2), 10, Qt::white), 0);
    }

    void playLine_data()
    {
        QTest::addColumn<int>("offset"); // seconds from the window's start, or -1 for no play position
        QTest::addColumn<int>("pixels");
        QTest::newRow("none") << -1 << 0;
        QTest::newRow("at x1") << -100 << 0;
        // Offsets in pixels times 108: a position at pixel 798 or later, or before the window,
        // draws no line, while pixel 797 or the middle (400) draws a 2-px line.
        QTest::newRow("at x2") << 798 * 108 << 0;
        QTest::newRow("just inside") << 797 * 108 << 2;
        QTest::newRow("middle") << 43200 << 2;
    }
    void playLine()
    {
        QFETCH(int, offset);
        QFETCH(int, pixels);
        Cell c;
        // The play time is the window's start plus the offset.
        c.play = offset == -1 ? -1 : c.start() + offset;
        QCOMPARE(Cell::count(c.paint(1), 3, QColor(0xff, 0xb9, 0x4b)), pixels);
    }

    void locksNeedAPlayPosition()
    {
        Cell c;
        c.showStart = at(c.day, 6, 0);
        c.showEnd = at(c.day, 7, 0);
        const QColor red(0xff, 0, 0);
        QCOMPARE(Cell::count(c.paint(0), 10, red), 0);
        c.play = at(c.day, 12, 0);
        // The shown lock range is drawn only once a play position exists, and on row 0 only.
        QVERIFY(Cell::count(c.paint(0), 10, red) > 20);
        QCOMPARE(Cell::count(c.paint(1), 10, red), 0);
        // A lock being marked shows on the playing row only.
        c.lockBegin = at(c.day, 9, 0);
        const QColor marking(0x0a, 0x7e, 0xa2);
        QCOMPARE(Cell::count(c.paint(1), 10, marking), 0);
        c.playSrc = RECORD_SRC_DEVICE;
        c.painter.SetPlaySource(&c.playSrc);
        // The lock being marked appears only after the play source is set to the device row.
        QVERIFY(Cell::count(c.paint(1), 10, marking) > 20);
    }

    void nothingTimeDependentWithoutAWindowOrData()
    {
        Cell c;
        CRecordBean r;
        r.beginTime = at(c.day, 9, 0);
        r.endTime = at(c.day, 10, 0);
        c.records[RECORD_SRC_DEVICE] = {r};
        c.play = at(c.day, 12, 0);
        // A zero-length time line suppresses bars and the play line.
        c.painter.SetTimeLine(0, 0);
        const QImage img = c.paint(1);
        QCOMPARE(Cell::count(img, 10, QColor(0x4d, 0x97, 0xe4)), 0);
        QCOMPARE(Cell::count(img, 3, QColor(0xff, 0xb9, 0x4b)), 0);
        PlayBackTimelineDelegate bare;
        QImage empty(800, 26, QImage::Format_RGB32);
        empty.fill(Qt::black);
        QPainter p(&empty);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 800, 26);
        bare.paint(&p, option, c.model.index(0, 0));
        // A delegate with no data set leaves the cell black.
        QCOMPARE(Cell::count(empty, 10, Qt::black), 800);
    }
};
QV_TEST_CLASS(TestPlaybackTimelineDelegate)

class TestPlaybackTimelineForm : public QObject
{
    Q_OBJECT
private slots:
    // Reset only, no login: the form is tested on its own.
    void init() { SvcTesting::Reset(); }

    void newFormShowsTodayWithThreeGreyRows()
    {
        PlayBackTimelineForm f;
        f.resize(900, 160);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto* date = f.findChild<QPushButton*>(QStringLiteral("btndateEdit"));
        QCOMPARE(date->text(), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
        for (int row = 0; row < 3; ++row)
            QVERIFY(!f.Table()->isRowHidden(row));
        for (const char* name : {"label_center", "label_device", "label_backup"}) {
            auto* l = f.findChild<QLabel*>(QLatin1String(name));
            QVERIFY(l->isVisible());
            QCOMPARE(l->styleSheet(), QStringLiteral("QLabel{color:#999999;}"));
        }
        QVERIFY(!f.findChild<QPushButton*>(QStringLiteral("PlaybacktimeSmart"))->isVisible());
        QCOMPARE(f.Ruler()->ShowTime(), 86400);
        // pos starts at 1 so the check proves GetPlayPos wrote 0.
        int pos = 1;
        f.GetPlayPos(pos);
        QCOMPARE(pos, 0);
        QCOMPARE(f.GetMarkerTime(), f.GetStartTime());
    }

    void recordDataShowsOnlyDeviceAndFollowsTheDate()
    {
        PlayBackTimelineForm f;
        f.resize(900, 160);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QSignalSpy day(&f, &PlayBackTimelineForm::date_changed);
        QMap<RECORD_SRC_E, RECORD_LIST> recs;
        // With an empty record map only the device row stays visible.
        f.SetRecordData(1, QDate::currentDate(), recs, 18, -1);
        QVERIFY(f.Table()->isRowHidden(0));
        QVERIFY(!f.Table()->isRowHidden(1));
        QVERIFY(f.Table()->isRowHidden(2));
        QVERIFY(!f.findChild<QLabel*>(QStringLiteral("label_center"))->isVisible());
        // Only one row visible: the table's height is capped at 42.
        QCOMPARE(f.Table()->maximumHeight(), 42);
        QTRY_VERIFY(f.Table()->height() <= 42);
        QCOMPARE(day.count(), 0);
        const QDate other = QDate::currentDate().addDays(-3);
        f.SetRecordData(1, other, recs, 18, -1);
        QCOMPARE(day.count(), 1);
        QCOMPARE(day.at(0).at(0).toDate(), other);
        // A new date moves the ruler to noon of that date and emits date_changed.
        QCOMPARE(f.Ruler()->CenterTime(), double(at(other, 12, 0)));
        // Repeating the same date emits nothing more.
        f.SetRecordData(1, other, recs, 18, -1);
        QCOMPARE(day.count(), 1);
    }

    void playSourceColoursItsLabel_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("white");
        QTest::newRow("backup") << 4 << "label_backup";
        QTest::newRow("center") << 1 << "label_center";
        QTest::newRow("none") << 0 << "";
    }
    void playSourceColoursItsLabel()
    {
        QFETCH(int, source);
        QFETCH(QString, white);
        PlayBackTimelineForm f;
        f.SetCurPlaySrc(source);
        for (const char* name : {"label_center", "label_device", "label_backup"}) {
            auto* l = f.findChild<QLabel*>(QLatin1String(name));
            // Only the label of the playing source turns white; the rest stay grey, all grey for
            // 0.
            QCOMPARE(l->styleSheet(), QLatin1String(name) == white ? QStringLiteral("QLabel{color:#ffffff;}")
                                                                    : QStringLiteral("QLabel{color:#999999;}"));
        }
        // The delegate's play row follows the source through SourceToRow.
        QCOMPARE(f.Table()->Delegate()->PlayRow(), PlayBackTimelineDelegate::SourceToRow(source));
    }

    void syncModeAdvancesAndReportsEveryFifthTick()
    {
        PlayBackTimelineForm f;
        f.SetSyncMode(true);
        f.m_nSyncPlaySrc = RECORD_SRC_DEVICE;
        f.SetSyncSpeed(PLAYBACK_SPEED_1);
        QSignalSpy play(&f, &PlayBackTimelineForm::playSyncRecord);
        QSignalSpy sync(&f, &PlayBackTimelineForm::sync_play_time);
        const N_TIME_T t = at(QDate::currentDate(), 8, 0);
        // In sync mode the play request goes out as playSyncRecord, once.
        f.OnPlayRecord(t, RECORD_SRC_DEVICE);
        QCOMPARE(play.count(), 1);
        for (int i = 0; i < 5; ++i)
            QMetaObject::invokeMethod(&f, "OnSyncTimeOut");
        QCOMPARE(sync.count(), 1);
        // At speed 1 five ticks advance five seconds and emit one report, carrying the time t + 5
        // and the elapsed 5.
        QCOMPARE(sync.at(0).at(1).value<N_TIME_T>(), t + 5);
        QCOMPARE(sync.at(0).at(2).value<N_TIME_T>(), N_TIME_T(5));
        int pos = 0;
        f.GetPlayPos(pos);
        QCOMPARE(N_TIME_T(pos), t + 5);
    }

    void zoomButtonsAndSmartType()
    {
        PlayBackTimelineForm f;
        auto* out = f.findChild<QPushButton*>(QStringLiteral("TimelineZoomout"));
        auto* in = f.findChild<QPushButton*>(QStringLiteral("TimelineZoomin"));
        QTest::mouseClick(out, Qt::LeftButton);
        // Zooming out at the whole day stays at 86400.
        QCOMPARE(f.Ruler()->ShowTime(), 86400);
        QTest::mouseClick(in, Qt::LeftButton);
        QTest::mouseClick(in, Qt::LeftButton);
        // Two zoom-ins from the whole day give a 72000 s window.
        QCOMPARE(f.Ruler()->ShowTime(), 72000);
        f.SetPlayType(300);
        // Type 300 hides the date button and keeps the ruler inside the day; type 0 undoes both.
        QVERIFY(f.findChild<QPushButton*>(QStringLiteral("btndateEdit"))->isHidden());
        QVERIFY(!f.Ruler()->ScrollBeyondDay());
        f.SetPlayType(0);
        QVERIFY(!f.findChild<QPushButton*>(QStringLiteral("btndateEdit"))->isHidden());
        QVERIFY(f.Ruler()->ScrollBeyondDay());
    }

    void locksShownUnlessOneIsBeingMarked()
    {
        PlayBackTimelineForm f;
        CPlaybackLockInfo lock;
        lock.lockId = "x";
        lock.startTime = 100;
        lock.endTime = 200;
        f.SetLockData(1, QDate(), {lock});
        f.OnShowLock(&lock);
        // Showing a lock copies its start and end into m_oShowLock.
        QCOMPARE(f.m_oShowLock, qMakePair(N_TIME_T(100), N_TIME_T(200)));
        // const_cast because LockList is const; deleting the shown lock empties the list and
        // resets the pair to -1.
        f.OnDelLock(const_cast<CPlaybackLockInfo&>(f.LockList().front()));
        QVERIFY(f.LockList().empty());
        QCOMPARE(f.m_oShowLock, qMakePair(N_TIME_T(-1), N_TIME_T(-1)));
        f.m_oShowLock = qMakePair(N_TIME_T(50), N_TIME_T(0));
        // A null lock leaves the pair (50, 0) as it was.
        f.OnShowLock(nullptr);
        QCOMPARE(f.m_oShowLock, qMakePair(N_TIME_T(50), N_TIME_T(0)));
    }
};
QV_TEST_CLASS(TestPlaybackTimelineForm)

#include "tst_playback_timeline.moc"
