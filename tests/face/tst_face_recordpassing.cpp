// The pass-through records page: search, paging, tiles, details and the export, driven as the
// operator does and checked by what it shows and asks of the service.
#include "CCommonUtil.h"
#include "custom_edit.h"
#include "face_picfullscreen.h"
#include "face_recordpassing.h"
#include "face_recordpassingdetial.h"
#include "face_showpictruewdt.h"
#include "face_test_util.h"
#include "pic_tablewidget.h"
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace facetest;

namespace {

// The popup text expected when the start of the range is not earlier than its end.
const QString kRefused = QStringLiteral("The start time should be earlier than the end time.");

// Owns the records page, shows it, and wraps lookups and clicks by object name for the tests
// below.
class Host
{
public:
    // Waits until the page is exposed, so that checks depending on geometry see laid-out widgets.
    explicit Host(int width = 1500, int height = 900)
    {
        page.resize(width, height);
        page.show();
        if (!QTest::qWaitForWindowExposed(&page))
            qWarning("page not exposed");
    }
    template <typename T = QWidget>
    T* child(const char* name)
    {
        T* w = page.findChild<T*>(QLatin1String(name));
        // A missing name is logged; the null pointer is still returned to the caller.
        if (!w)
            qWarning("no child %s", name);
        return w;
    }
    QString text(const char* name) { return child<QLabel>(name)->text(); }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    // btnFirst is the search button on this page.
    void search() { click("btnFirst"); }
    PicTableWidget* table() { return child<PicTableWidget>("tableWidget"); }
    // Walks the cells row by row, so tiles come back in display order and index 0 is the first
    // tile shown.
    QList<FaceShowPictrueWdt*> tiles()
    {
        QList<FaceShowPictrueWdt*> out;
        PicTableWidget* t = table();
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                if (auto* tile = qobject_cast<FaceShowPictrueWdt*>(t->cellWidget(r, c)))
                    out << tile;
        return out;
    }
    QPushButton* quick(const QString& text) { return buttonWithText(&page, text); }
    // Selects the edit's whole text, types over it and commits with Return, as an operator would.
    void typePage(const QString& text)
    {
        CustomEdit* edit = child<CustomEdit>("pageEdit");
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Enabled states in the order First, Prev, Next, Last.
    QList<bool> buttons()
    {
        return {child<QPushButton>("FirstPage")->isEnabled(), child<QPushButton>("PrevPage")->isEnabled(),
                child<QPushButton>("NextPage")->isEnabled(), child<QPushButton>("LastPage")->isEnabled()};
    }
    // Gives the picture table a fixed width and lets the page lay its tiles out again.
    void tableWidth(int width)
    {
        table()->setFixedWidth(width);
        // The 1 px resize delivers a resize event, so the page recomputes its columns;
        // processEvents lets it run before any check.
        page.resize(page.width() + 1, page.height());
        QCoreApplication::processEvents();
    }
    void clickTile(int index)
    {
        FaceShowPictrueWdt* tile = tiles().at(index);
        // Clicks 5 px inside the tile's bottom-left corner.
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(5, tile->height() - 5));
    }

    FaceRecordPassing page;
};

QString secsText(const QDateTime& dt)
{
    // Seconds since the epoch as decimal text, the form in which the query journal shows times.
    return QString::number(dt.toTime_t());
}

} // namespace

class TestFaceRecordPassing : public QObject
{
    Q_OBJECT

private slots:
    // A fresh service whose data holds 40 records for today, as the searches below show.
    void init() { resetAndLogin(); }
    void cleanup() { settle(); }

    void opening()
    {
        Host h;
        QCOMPARE(h.text("labelTotal"), QStringLiteral("Total 0"));
        QCOMPARE(h.text("totalNumberLable"), QStringLiteral("/1"));
        QCOMPARE(h.child<QLineEdit>("pageEdit")->text(), QStringLiteral("1"));
        QCOMPARE(h.child<QComboBox>("perPageNumberCombo")->currentText(), QStringLiteral("16"));
        QCOMPARE(h.buttons(), (QList<bool>{false, false, false, false}));
        const QDate today = QDate::currentDate();
        QCOMPARE(h.child<QDateTimeEdit>("oStartTimeEdit")->dateTime(), QDateTime(today, QTime(0, 0)));
        QCOMPARE(h.child<QDateTimeEdit>("oEndTimeEdit")->dateTime(), QDateTime(today, QTime(23, 59, 59)));
        QCOMPARE(h.child<QDateTimeEdit>("oStartTimeEdit")->displayFormat(), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        // Opening the page queries nothing; records appear only after a search.
        QVERIFY(SvcTesting::JournalOps().filter(QStringLiteral("FaceAlarm")).isEmpty());
        QVERIFY(h.child<QLineEdit>("oAlarmSrcEdit")->isEnabled());
        // Three buttons on the page share this object name.
        QCOMPARE(h.page.findChildren<QPushButton*>(QStringLiteral("rcdformLabel1")).size(), 3);
    }

    void searchAndPage()
    {
        Host h;
        // The tester watches the table's model through every change below and fails on
        // inconsistent model signals.
        QAbstractItemModelTester tester(h.table()->model());
        QTest::mouseClick(h.quick(QStringLiteral("Today")), Qt::LeftButton);
        QVERIFY(h.quick(QStringLiteral("Today"))->isChecked());
        SvcTesting::ClearJournal();
        h.search();
        // 40 records at 16 per page: 40 / 16 = 2.5, rounded up to 3 pages, and the first page
        // shows 1 - 16.
        QCOMPARE(h.text("labelTotal"), QStringLiteral("1 - 16 Total 40"));
        QCOMPARE(h.text("totalNumberLable"), QStringLiteral("/3"));
        QCOMPARE(h.buttons(), (QList<bool>{false, false, true, true}));
        QCOMPARE(h.tiles().size(), 16);
        // A search makes one count and then one fetch of 16 records from index 0.
        QCOMPARE(SvcTesting::JournalOps().filter(QStringLiteral("FaceAlarm")),
                 (QStringList{QStringLiteral("FaceAlarmQueryElement"), QStringLiteral("FaceAlarmGetElement")}));
        QCOMPARE(calls(QStringLiteral("FaceAlarmGetElement")), QStringList{QStringLiteral("0, 16, 0")});

        // Paging only fetches.
        SvcTesting::ClearJournal();
        h.click("NextPage");
        QCOMPARE(h.text("labelTotal"), QStringLiteral("17 - 32 Total 40"));
        QCOMPARE(h.buttons(), (QList<bool>{true, true, true, true}));
        h.click("LastPage");
        // The last page holds records 33 - 40, so 8 tiles.
        QCOMPARE(h.text("labelTotal"), QStringLiteral("33 - 40 Total 40"));
        QCOMPARE(h.child<QLineEdit>("pageEdit")->text(), QStringLiteral("3"));
        QCOMPARE(h.buttons(), (QList<bool>{true, true, false, false}));
        QCOMPARE(h.tiles().size(), 8);
        // Next is ignored on the last page, so Prev goes back to page 2.
        h.click("NextPage");   // nothing past the last page
        h.click("PrevPage");
        QCOMPARE(h.text("labelTotal"), QStringLiteral("17 - 32 Total 40"));
        h.click("FirstPage");
        QCOMPARE(h.text("labelTotal"), QStringLiteral("1 - 16 Total 40"));
        // 99 is clamped to the last page, 3.
        h.typePage(QStringLiteral("99"));
        QCOMPARE(h.child<QLineEdit>("pageEdit")->text(), QStringLiteral("3"));
        QCOMPARE(h.text("labelTotal"), QStringLiteral("33 - 40 Total 40"));
        // -5 is clamped to page 1.
        h.typePage(QStringLiteral("-5"));
        QCOMPARE(h.child<QLineEdit>("pageEdit")->text(), QStringLiteral("1"));
        const int fetches = SvcTesting::CountCalls(QStringLiteral("FaceAlarmGetElement"));
        // Entering the page already shown fetches nothing.
        h.typePage(QStringLiteral("1"));   // the page shown: nothing loaded
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("FaceAlarmGetElement")), fetches);
        // Index 2 gives 32 per page: 40 / 32 rounds up to 2 pages. There is no new count, only a
        // fetch of 32 from index 0.
        h.child<QComboBox>("perPageNumberCombo")->setCurrentIndex(2);
        QCOMPARE(h.text("totalNumberLable"), QStringLiteral("/2"));
        QCOMPARE(h.tiles().size(), 32);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("FaceAlarmQueryElement")), 0);
        QCOMPARE(calls(QStringLiteral("FaceAlarmGetElement")).last(), QStringLiteral("0, 32, 0"));

        // A new search always starts at page 1.
        h.click("LastPage");
        h.search();
        QCOMPARE(h.child<QLineEdit>("pageEdit")->text(), QStringLiteral("1"));
        QCOMPARE(h.text("labelTotal"), QStringLiteral("1 - 32 Total 40"));
    }

    void refusedRange()
    {
        Host h;
        auto* start = h.child<QDateTimeEdit>("oStartTimeEdit");
        auto* end = h.child<QDateTimeEdit>("oEndTimeEdit");
        PopCatcher pops;
        // Start equal to end is refused, so the start must be strictly earlier than the end.
        start->setDateTime(end->dateTime());
        SvcTesting::ClearJournal();
        h.search();
        QCOMPARE(pops.texts(), QStringList{kRefused});
        QCOMPARE(pops.kinds(), QList<int>{0});
        // A refused range reaches the service with no query.
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("FaceAlarmQueryElement")), 0);
    }

    void conditionOfSearch()
    {
        Host h;
        h.child<QLineEdit>("oAlarmSrcEdit")->setText(QStringLiteral("Gate"));
        SvcTesting::ClearJournal();
        h.search();
        const QDate today = QDate::currentDate();
        // The count carries the start and end as epoch seconds and the typed source text.
        const QString expected = QStringLiteral("0, 16, 0, (1,3,%1)(1,4,%2)(3,5,Gate)(1,7,)")
                                     .arg(secsText(QDateTime(today, QTime(0, 0))), secsText(QDateTime(today, QTime(23, 59, 59))));
        QCOMPARE(calls(QStringLiteral("FaceAlarmQueryElement")), QStringList{expected});
        // Two records match, one page, so every paging button is off.
        QCOMPARE(h.text("labelTotal"), QStringLiteral("1 - 2 Total 2"));
        QCOMPARE(h.buttons(), (QList<bool>{false, false, false, false}));
        // Reset: today, no source, a search from page 1.
        h.child<QDateTimeEdit>("oStartTimeEdit")->setDate(today.addDays(-3));
        SvcTesting::ClearJournal();
        // btnFour resets the range to today, clears the source and searches again, giving the full
        // 40.
        h.click("btnFour");
        QVERIFY(h.child<QLineEdit>("oAlarmSrcEdit")->text().isEmpty());
        QCOMPARE(h.child<QDateTimeEdit>("oStartTimeEdit")->date(), today);
        QCOMPARE(h.text("labelTotal"), QStringLiteral("1 - 16 Total 40"));
        // Nothing matches: "Total 0", no tiles, all buttons off.
        h.child<QLineEdit>("oAlarmSrcEdit")->setText(QStringLiteral("nobody"));
        h.search();
        QCOMPARE(h.text("labelTotal"), QStringLiteral("Total 0"));
        QCOMPARE(h.text("totalNumberLable"), QStringLiteral("/1"));
        QVERIFY(h.tiles().isEmpty());
        QCOMPARE(h.buttons(), (QList<bool>{false, false, false, false}));
    }

    void quickRanges_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("days");
        // The number of days each quick button puts the start before today.
        QTest::newRow("today") << "Today" << 0;
        QTest::newRow("7 days") << "Last 7 days" << 6;
        QTest::newRow("30 days") << "Last 30 days" << 29;
    }
    void quickRanges()
    {
        QFETCH(QString, button);
        QFETCH(int, days);
        Host h;
        auto* start = h.child<QDateTimeEdit>("oStartTimeEdit");
        auto* end = h.child<QDateTimeEdit>("oEndTimeEdit");
        const QDate today = QDate::currentDate();
        // Start and end are set far back with the times 7:30 and 1:00, to show which part of each
        // the buttons change.
        start->setDateTime(QDateTime(today.addDays(-100), QTime(7, 30)));
        end->setDateTime(QDateTime(today.addDays(-90), QTime(1, 0)));
        SvcTesting::ClearJournal();
        QTest::mouseClick(h.quick(button), Qt::LeftButton);
        // The start date moves back by the button's days but keeps its 7:30 time; the end becomes
        // the last second of today.
        QCOMPARE(start->dateTime(), QDateTime(today.addDays(-days), QTime(7, 30)));
        QCOMPARE(end->dateTime(), QDateTime(today, QTime(23, 59, 59)));
        // Exactly one quick button is checked at a time.
        for (const QString& b : {QStringLiteral("Today"), QStringLiteral("Last 7 days"), QStringLiteral("Last 30 days")})
            QCOMPARE(h.quick(b)->isChecked(), b == button);
        // The quick buttons only set the range and do not search.
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("FaceAlarmQueryElement")), 0);
    }

    void tilesPerRow()
    {
        Host h;
        h.search();
        h.tableWidth(740);
        QCOMPARE(h.table()->width(), 740);
        // 740 / 246 rounds down to 3 columns (3 × 246 = 738).
        QCOMPARE(h.table()->columnCount(), 3);
        // 16 tiles in 3 columns need 6 rows: five full rows and one tile on the last, so (5, 0) is
        // filled and (5, 1) is empty.
        QCOMPARE(h.table()->rowCount(), 6);
        QVERIFY(h.table()->cellWidget(5, 0));
        QVERIFY(!h.table()->cellWidget(5, 1));
        FaceShowPictrueWdt* tile = h.tiles().first();
        // The tile is the 220 × 270 picture plus 2; the column (244) and row (294) leave 22 px
        // more around it.
        QCOMPARE(tile->size(), QSize(222, 272));
        QCOMPARE(h.table()->columnWidth(0), 244);
        QCOMPARE(h.table()->rowHeight(0), 294);
        // The first record is the newest, its tile carries the whole id.
        std::list<CFaceAlarmLogInfo> list;
        // The newest record, fetched straight from the service for reference.
        QCOMPARE(svcm()->FaceAlarmGetElement(0, 1, FACE_RECORD_PASSING, list), 0);
        // The tile's id equals the record's full id.
        QCOMPARE(tile->id, list.front().alarmId);
        const QStringList texts = [&] {
            QStringList out;
            for (QLabel* l : tile->findChildren<QLabel*>())
                out << l->text();
            return out;
        }();
        QVERIFY(texts.contains(QStringLiteral("Alarm Source")));
        QVERIFY(texts.contains(QString::fromStdString(list.front().alarmSource)));
        QVERIFY(texts.contains(QString::fromStdString(CCommonUtil::GetLocalTimeString(list.front().alarmTime))));
        // Narrower than one tile: one column, no stall.
        h.tableWidth(200);
        QVERIFY(h.table()->width() < 246);
        QCOMPARE(h.table()->columnCount(), 1);
        QCOMPARE(h.table()->rowCount(), 16);
    }

    void details()
    {
        Host h(1600, 900);
        h.search();
        QVERIFY(!h.child("frameDetail")->isVisible());
        // The newest record has a 1920 x 1080 scene.
        SvcTesting::ClearJournal();
        // One click loads the large scene exactly once.
        h.clickTile(0);
        QVERIFY(h.child("frameDetail")->isVisible());
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("FaceGetBigPicSingle")), 1);
        auto* detail = h.page.findChild<FaceRecordPassingDetial*>();
        QLabel* pic = detail->findChild<QLabel*>(QStringLiteral("labelPic"));
        const QImage shown = pic->pixmap(Qt::ReturnByValue).toImage();
        // The 1920 × 1080 scene scaled to a width of 380: 1080 × 380 / 1920 = 213.75, shown 213
        // high.
        QCOMPARE(shown.size(), QSize(380, 213));
        std::list<CFaceAlarmLogInfo> list;
        QCOMPARE(svcm()->FaceAlarmGetElement(0, 1, FACE_RECORD_PASSING, list), 0);
        const CFaceAlarmLogInfo& rec = list.front();
        // faceRect is in ten-thousandths of the picture, scaled to the 380 × 213 image in unsigned
        // arithmetic; the check samples the box's left edge, halfway between its top and bottom.
        const int l = int(quint32(rec.faceRect[0]) * 380u / 10000u);
        const int t = int(quint32(rec.faceRect[1]) * 213u / 10000u);
        const int b = int(quint32(rec.faceRect[3]) * 213u / 10000u);
        const QColor edge = shown.pixelColor(l, (t + b) / 2);
        QVERIFY2(edge.red() > 200 && edge.green() < 60 && edge.blue() < 60, qPrintable(edge.name()));
        // A pixel on the left edge, away from the box, keeps the scene's own 210, 210, 210 grey.
        QCOMPARE(shown.pixelColor(0, 100), QColor(210, 210, 210));
        QCOMPARE(detail->findChild<QLineEdit*>(QStringLiteral("oAlarmSrc"))->text(), QString::fromStdString(rec.alarmSource));
        QCOMPARE(detail->findChild<QLineEdit*>(QStringLiteral("oTime"))->text(),
                 QString::fromStdString(CCommonUtil::GetLocalTimeString(rec.alarmTime)));
        // The detail fields are display only.
        QVERIFY(!detail->findChild<QLineEdit*>(QStringLiteral("oAlarmSrc"))->isEnabled());
        // The clicked tile stays current after the tiles are rebuilt for the narrower table.
        QVERIFY(h.table()->columnCount() >= 1);
        // Showing the details narrows the table and the tiles are rebuilt; the columns then match
        // max(1, width / 246).
        QCOMPARE(h.table()->width() / 246 > 0 ? h.table()->columnCount() : 1, qMax(1, h.table()->width() / 246));
        // The first tile, the one clicked, still has the orange selected frame after the rebuild.
        QVERIFY(h.tiles().first()->styleSheet().contains(QStringLiteral("255, 153, 51")));

        // The full-size snapshot until Escape.
        QPushButton* original = detail->findChild<QPushButton*>(QStringLiteral("btnOk"));
        QVERIFY(original->isVisible());
        QTest::mouseClick(original, Qt::LeftButton);
        auto* full = detail->findChild<FacePicFullScreen*>();
        QVERIFY(full->isVisible());
        QVERIFY(full->isFullScreen());
        auto* view = full->findChild<QGraphicsView*>(QStringLiteral("scenePic"));
        // The full-screen view holds one pixmap item at the scene's full 1920 × 1080.
        QCOMPARE(view->scene()->items().size(), 1);
        auto* item = qgraphicsitem_cast<QGraphicsPixmapItem*>(view->scene()->items().first());
        QCOMPARE(item->pixmap().size(), QSize(1920, 1080));
        // Releasing another key leaves the view open; only releasing Escape closes it.
        QTest::keyRelease(full, Qt::Key_A);
        QVERIFY(full->isVisible());
        QTest::keyRelease(full, Qt::Key_Escape);
        QVERIFY(!full->isVisible());

        // Another tile only changes the details; a page load hides them.
        h.clickTile(2);
        QVERIFY(h.child("frameDetail")->isVisible());
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("FaceGetBigPicSingle")), 2);
        // Loading another page hides the details.
        h.click("NextPage");
        QVERIFY(!h.child("frameDetail")->isVisible());
    }

    void undecodableScene()
    {
        Host h(1600, 900);
        h.search();
        h.click("LastPage");
        // The one undecodable scene of today is the first record of page 3.
        h.clickTile(0);
        auto* detail = h.page.findChild<FaceRecordPassingDetial*>();
        // Without a decodable scene, the button for the full-size original is hidden.
        QVERIFY(!detail->findChild<QPushButton*>(QStringLiteral("btnOk"))->isVisible());
        const QPixmap shown = detail->findChild<QLabel*>(QStringLiteral("labelPic"))->pixmap(Qt::ReturnByValue);
        QCOMPARE(shown.width(), 380);
        QPixmap fallback(QStringLiteral(":/pic/status/load_pic_fail_2.png"));
        // The fail picture keeps its aspect ratio at width 380: height = its height × 380 / its
        // width.
        QCOMPARE(shown.height(), fallback.height() * 380 / fallback.width());
    }

    void failedFetchKeepsPage()
    {
        Host h;
        h.search();
        const QList<FaceShowPictrueWdt*> before = h.tiles();
        PopCatcher pops;
        SvcTesting::FailNext(QStringLiteral("FaceAlarmGetElement"), 1001);
        h.click("NextPage");
        QCOMPARE(pops.texts(), QStringList{errorText(1001)});
        // The same tile objects as before: a failed fetch leaves the current page untouched.
        QCOMPARE(h.tiles(), before);
        QCOMPARE(h.child<QLineEdit>("pageEdit")->text(), QStringLiteral("1"));
        QCOMPARE(h.text("labelTotal"), QStringLiteral("1 - 16 Total 40"));
        // Page number, total and buttons all still describe page 1.
        QCOMPARE(h.buttons(), (QList<bool>{false, false, true, true}));
        // A failed count reports its code and loads nothing.
        SvcTesting::FailNext(QStringLiteral("FaceAlarmQueryElement"), 2026);
        SvcTesting::ClearJournal();
        h.search();
        QCOMPARE(pops.texts().last(), errorText(2026));
        // After a failed count, no fetch is made.
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("FaceAlarmGetElement")), 0);
    }

    void resetPage()
    {
        Host h;
        h.search();
        h.clickTile(0);
        h.child<QLineEdit>("oAlarmSrcEdit")->setText(QStringLiteral("Lobby"));
        SvcTesting::ClearJournal();
        // ResetPage clears the page without contacting the service.
        h.page.ResetPage();
        QVERIFY(h.tiles().isEmpty());
        QVERIFY(!h.child("frameDetail")->isVisible());
        QVERIFY(h.child<QLineEdit>("oAlarmSrcEdit")->text().isEmpty());
        QCOMPARE(h.text("labelTotal"), QStringLiteral("Total 0"));
        QCOMPARE(h.text("totalNumberLable"), QStringLiteral("/1"));
        QCOMPARE(h.buttons(), (QList<bool>{false, false, true, true}));
        // The reset makes no FaceAlarm request.
        QVERIFY(SvcTesting::JournalOps().filter(QStringLiteral("FaceAlarm")).isEmpty());
    }
};

QV_TEST_CLASS(TestFaceRecordPassing)
#include "tst_face_recordpassing.moc"
