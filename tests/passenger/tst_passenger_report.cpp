/*
 * Tests the report tab end to end through a Report fixture that shows PassengerReport at a fixed
 * size and attaches a QAbstractItemModelTester to its table model, so any model inconsistency
 * fails the running test. A test ticks channels, sets a unit and range or uses a quick-range
 * button, and clicks Statistics. It then calls finish, which lets the service complete and runs
 * one progress tick that fills the table, chart and sum record. Save dialogs go through UiSeam: a
 * handler answers with a chosen path and records what was proposed, and the written file is read
 * back.
 */
#include "qv_test.h"
#include "common_export_dir.h"
#include "common_csv_text.h"
#include "custom_check.h"
#include "custom_datetimeedit.h"
#include "custom_iconbtn.h"
#include "passenger_custom_plot_ex.h"
#include "passenger_model_ex.h"
#include "passenger_progress.h"
#include "passenger_report.h"
#include "passenger_test_util.h"
#include "passenger_video_chn_panel.h"
#include "tableviewex.h"
#include "uiseam.h"
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace passengertest;

namespace {

struct Report
{
    Report()
    {
        report.resize(1400, 900);
        report.show();
    }
    PassengerReport report;
    const Ui::PassengerReport* ui = report.Form();
    // Declared after report, so the model already exists when the tester attaches to it.
    QAbstractItemModelTester tester{report.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest};

    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // The progress timer's ticks until the search is collected.
    void finish()
    {
        SvcTesting::FinishPassengerSearches(true);
        report.OnGetSearchProgress();
    }
    void setRange(int unit, const char* begin, const char* end)
    {
        // The unit combo's item data holds the unit number.
        ui->cbx_Formtype->setCurrentIndex(ui->cbx_Formtype->findData(unit));
        ui->oDateTimeBegin->setDateTime(QDateTime::fromSecsSinceEpoch(at(begin)));
        ui->oDateTimeEnd->setDateTime(QDateTime::fromSecsSinceEpoch(at(end)));
    }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 0; r < report.Model()->rowCount(); ++r)
            out << report.Model()->index(r, c).data().toString();
        return out;
    }
    void clickHeader(int section)
    {
        QHeaderView* h = ui->oListgraph->horizontalHeader();
        // Clicks the middle of the section in viewport coordinates, as a user sorting by that
        // column would.
        const int x = h->sectionViewportPosition(section) + h->sectionSize(section) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
    }
};

// An unreadable file gives an empty list. A file ending in a newline gives a final empty entry.
QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

UiSeam::Handler saveAs(const QString& path, QStringList* proposed)
{
    // path and the list pointer are captured by value, so the list must outlive the scope that
    // installs the handler. Only save-file requests are answered; any other kind gets a default
    // reply.
    return [=](const UiSeam::Request& r) {
        UiSeam::Reply reply;
        if (r.kind == UiSeam::SaveFileName) {
            proposed->append(r.dir);
            proposed->append(r.filter);
            proposed->append(r.defaultSuffix);
            reply.path = path;
        }
        return reply;
    };
}

} // namespace

class TestPassengerReport : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin("2024-05-20 10:00:00"); }
    void cleanup() { SvcTesting::Reset(); }

    void unitCounts_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("message");
        // Minute and hour ranges are cut to whole units: 10:00:30 to 10:59:59 becomes 10:00 to
        // 10:59, 59 minutes, and 10:20 to 13:40 gives 3 hours. A day or month end moves to the
        // boundary after its own unit: 08:00 to 09:00 covers one whole day, and mid-January to
        // early December covers 12 months.
        QTest::newRow("minutes") << 0 << "2024-05-20 10:00:30" << "2024-05-20 10:59:59" << 59 << "2024-05-20 10:00:00"
                                 << "2024-05-20 10:59:00" << "";
        QTest::newRow("sixty minutes") << 0 << "2024-05-20 10:00:00" << "2024-05-20 11:00:00" << 60
                                       << "2024-05-20 10:00:00" << "2024-05-20 11:00:00" << "";
        QTest::newRow("hours") << 1 << "2024-05-20 10:20:00" << "2024-05-20 13:40:00" << 3 << "2024-05-20 10:00:00"
                               << "2024-05-20 13:00:00" << "";
        QTest::newRow("one day") << 2 << "2024-05-20 08:00:00" << "2024-05-20 09:00:00" << 1 << "2024-05-20 00:00:00"
                                 << "2024-05-21 00:00:00" << "";
        QTest::newRow("months") << 3 << "2024-01-15 00:00:00" << "2024-12-03 00:00:00" << 12 << "2024-01-01 00:00:00"
                                << "2025-01-01 00:00:00" << "";
        // 61 minutes exceed the 60-unit limit. 10:00 and 10:30 both cut to 10:00 by hour, so the
        // start is no longer earlier than the end.
        QTest::newRow("sixty-one minutes") << 0 << "2024-05-20 10:00:00" << "2024-05-20 11:01:00" << 0 << "" << ""
                                           << "The counting time should not exceed 60 time units (min/hour/day/month).";
        QTest::newRow("equal hours") << 1 << "2024-05-20 10:00:00" << "2024-05-20 10:30:00" << 0 << "" << ""
                                     << "The start time should be earlier than the end time.";
        QTest::newRow("month before") << 3 << "2024-05-01 00:00:00" << "2024-03-01 00:00:00" << 0 << "" << ""
                                      << "The start time should be earlier than the end time.";
    }
    void unitCounts()
    {
        QFETCH(int, unit);
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QFETCH(int, units);
        QFETCH(QString, start);
        QFETCH(QString, stop);
        QFETCH(QString, message);
        Report r;
        PopCatcher pops;
        tick(r.ui->oGrouppanel, kLobby);
        r.setRange(unit, qPrintable(begin), qPrintable(end));
        SvcTesting::ClearJournal();
        r.click(r.ui->btn_Statistics);
        // UnitCount is checked in refused rows too, where it stays 0.
        QCOMPARE(r.report.UnitCount(), units);
        const QStringList searches = calls(QStringLiteral("AvSearchPassengerFlow"));
        if (message.isEmpty()) {
            QCOMPARE(searches, QStringList{QStringLiteral("[110], 2, %1, %2, %3").arg(unit).arg(at(qPrintable(start)))
                                               .arg(at(qPrintable(stop)))});
            QVERIFY(pops.isEmpty());
            QVERIFY(r.report.Progress()->isVisible());
        } else {
            QVERIFY(searches.isEmpty());
            QCOMPARE(pops.texts(), QStringList{message});
            QCOMPARE(pops.kinds(), QList<int>{1});
        }
    }

    void noChannelNoSearch()
    {
        Report r;
        PopCatcher pops;
        SvcTesting::ClearJournal();
        r.click(r.ui->btn_Statistics);
        r.click(r.ui->btnToday);
        // Both Statistics and Today refuse with the same message when nothing is ticked.
        QCOMPARE(pops.texts(), (QStringList{"Please select at least one video channel.", "Please select at least one video channel."}));
        QVERIFY(calls(QStringLiteral("AvSearchPassengerFlow")).isEmpty());
    }

    void todayTableOrdersAndExport()
    {
        Report r;
        QCOMPARE(r.report.Model()->rowCount(), 0);
        QCOMPARE(r.report.Model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Result"));
        // Reception is renamed to a name with a comma and quotes, to exercise name sorting and CSV
        // quoting.
        QVERIFY(CServiceManager::GetInstance()->GroupSetCamera(kReception, [] {
            CDeviceBean d;
            d.name = "Gate, \"A\"";
            return d;
        }()) == 0);
        // The tree is refreshed so the new name shows.
        r.ui->oGrouppanel->ClearFilterAndRefresh();
        for (CHN_ID c : {kEntrance, kReception, kLobby})
            tick(r.ui->oGrouppanel, c);
        r.click(r.ui->btnToday);
        // Today selects hours, from midnight to the next midnight.
        QCOMPARE(r.ui->cbx_Formtype->currentText(), QStringLiteral("By Hour"));
        QCOMPARE(r.ui->oDateTimeBegin->dateTime(), QDateTime::fromSecsSinceEpoch(at("2024-05-20 00:00:00")));
        QCOMPARE(r.ui->oDateTimeEnd->dateTime(), QDateTime::fromSecsSinceEpoch(at("2024-05-21 00:00:00")));
        r.finish();
        QVERIFY(!r.report.Progress()->isVisible());
        // Three channels times 24 hours.
        QCOMPARE(r.report.Model()->rowCount(), 72);
        const QStringList byChannel = r.column(0);
        QCOMPARE(byChannel.mid(0, 24), QStringList(QVector<QString>(24, QStringLiteral("Entrance Camera")).toList()));
        // Rows are labelled by each hour's end, so the first is 01 and the last is 00 of the next
        // day.
        QCOMPARE(r.column(1).at(0), QStringLiteral("2024/05/20 01"));
        QCOMPARE(r.column(1).at(23), QStringLiteral("2024/05/21 00"));
        QCOMPARE(r.column(4).at(0), QStringLiteral("Succeeded"));

        // Sorting by time puts every channel's first hour together, in name order.
        r.clickHeader(1);
        QCOMPARE(r.column(0).mid(0, 3), (QStringList{"Entrance Camera", "Gate, \"A\"", "Lobby Camera"}));
        QCOMPARE(r.column(1).mid(0, 3), QStringList(QVector<QString>(3, QStringLiteral("2024/05/20 01")).toList()));
        r.clickHeader(2);
        QCOMPARE(r.column(0).mid(0, 3), (QStringList{"Entrance Camera", "Gate, \"A\"", "Lobby Camera"}));
        r.clickHeader(0);
        // The channel column restores the original order exactly.
        QCOMPARE(r.column(0), byChannel);

        // Export in the by-time order.
        r.clickHeader(1);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.csv"));
        QStringList proposed;
        PopCatcher pops;
        {
            UiSeam::Scoped seam(saveAs(path, &proposed));
            r.click(r.ui->btn_Export);
        }
        // The proposed name is built from the unit text and the range, and is passed to
        // ExportDir::StartPath together with the CSV filter and suffix.
        QCOMPARE(proposed, (QStringList{ExportDir::StartPath("By Hour_2024-05-20 00_2024-05-21 00"), "csv Files(*.csv)", "csv"}));
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("People counting statistics exported successfully.")});
        const QStringList lines = readLines(path);
        // Title and header lines, 72 rows, and the empty entry after the final newline.
        QCOMPARE(lines.size(), 2 + 72 + 1);
        QCOMPARE(lines.at(0), QStringLiteral("By Hour_2024-05-20 00_2024-05-21 00"));
        QCOMPARE(lines.at(1), QStringLiteral("Channel Name,Statistics Time,People Entered,People Left,Result"));
        QVERIFY(lines.at(2).startsWith(QStringLiteral("Entrance Camera,2024/05/20 01,")));
        // A field with a comma is quoted, and its inner quotes are doubled.
        QVERIFY(lines.at(3).startsWith(QStringLiteral("\"Gate, \"\"A\"\"\",2024/05/20 01,")));
        QCOMPARE(lines.last(), QString());
    }

    void exportFailuresReported()
    {
        Report r;
        PopCatcher pops;
        QStringList proposed;
        // An empty table offers no dialog.
        {
            UiSeam::Scoped seam(saveAs(QStringLiteral("/tmp/never.csv"), &proposed));
            r.click(r.ui->btn_Export);
        }
        QVERIFY(proposed.isEmpty());
        tick(r.ui->oGrouppanel, kLobby);
        r.click(r.ui->btnLastSeven);
        r.finish();
        QCOMPARE(r.report.Model()->rowCount(), 7);
        QTemporaryDir dir;
        // A missing folder, a directory and, where it exists, a device that is always full; each
        // must fail with the same message.
        QStringList targets{dir.filePath(QStringLiteral("missing/folder/report.csv")), dir.path()};
        if (QFile::exists(QStringLiteral("/dev/full")))
            targets << QStringLiteral("/dev/full");   // a full disk
        for (const QString& target : targets) {
            UiSeam::Scoped seam(saveAs(target, &proposed));
            r.click(r.ui->btn_Export);
            QCOMPARE(pops.texts().last(), QStringLiteral("I/O failed."));
            QCOMPARE(pops.kinds().last(), 0);
        }
        QVERIFY(!pops.texts().contains(QStringLiteral("People counting statistics exported successfully.")));
        // Last seven days uses the day unit and ends on today.
        QCOMPARE(proposed.first(), ExportDir::StartPath(QStringLiteral("By Day_2024-05-14_2024-05-20")));
        QCOMPARE(r.ui->oDateTimeEnd->dateTime().date(), QDate(2024, 5, 20));
    }

    void csvFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        // Fields with a comma, quote or line break are wrapped in quotes. A leading =, @ or + gets
        // a ' prefix, applied before any quoting as the plus row shows. -12 is left as it is.
        QTest::newRow("plain") << "Lobby Camera" << "Lobby Camera";
        QTest::newRow("comma and quote") << "Gate, \"A\"" << "\"Gate, \"\"A\"\"\"";
        QTest::newRow("line break") << "a\nb" << "\"a\nb\"";
        QTest::newRow("formula") << "=SUM(A1)" << "'=SUM(A1)";
        QTest::newRow("at") << "@cam" << "'@cam";
        QTest::newRow("plus with comma") << "+1,2 cam" << "\"'+1,2 cam\"";
        QTest::newRow("negative number") << "-12" << "-12";
    }
    void csvFields()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(CsvText::Field(text, true), field);
    }

    void chartControlsAndScrollBar()
    {
        Report r;
        tick(r.ui->oGrouppanel, kLobby);
        // 09:00 to 09:31 by minute is 31 units; the scroll bar's maximum of 1 is the one unit
        // beyond the 30 in view.
        r.setRange(0, "2024-05-20 09:00:00", "2024-05-20 09:31:00");
        r.click(r.ui->btn_Statistics);
        r.finish();
        QVERIFY(r.ui->HScrollBar->isVisible());
        QCOMPARE(r.ui->HScrollBar->maximum(), 1);
        QVERIFY(r.ui->btn_Bargraph->isVisible());
        QVERIFY(r.ui->framePlotIcon->isVisible());
        QVERIFY(r.ui->cusotom_entercheck->isChecked());
        r.click(r.ui->btn_Bargraph);
        QVERIFY(r.ui->oFormgraph->EnteredBars()->dataCount() == 31);
        QVERIFY(r.ui->btn_EnterIcon->styleSheet().contains(QLatin1String("enter_bar.png")));
        // Hiding the entered series greys its icon and makes its bars transparent, and the left
        // bars alone widen to 0.5.
        r.report.OnCheckedEnterClicked(false);
        QVERIFY(r.ui->btn_EnterIcon->styleSheet().contains(QLatin1String("bar_gray.png")));
        QCOMPARE(r.ui->oFormgraph->EnteredBars()->brush().color().alpha(), 0);
        QCOMPARE(r.ui->oFormgraph->LeftBars()->width(), 0.5);
        r.click(r.ui->btn_Curvegraph);
        // In curve mode the icons switch to line images, with the unchecked series grey.
        QVERIFY(r.ui->btn_EnterIcon->styleSheet().contains(QLatin1String("line_gray.png")));
        QVERIFY(r.ui->btn_LeaveIcon->styleSheet().contains(QLatin1String("leave_line.png")));
        QVERIFY(r.ui->oFormgraph->xAxis->grid()->visible());

        // Thirty units hide the scroll bar.
        r.setRange(0, "2024-05-20 09:00:00", "2024-05-20 09:30:00");
        r.click(r.ui->btn_Statistics);
        r.finish();
        QVERIFY(!r.ui->HScrollBar->isVisible());
    }

    void noDataClearsSilently()
    {
        Report r;
        PopCatcher pops;
        tick(r.ui->oGrouppanel, kLobby);
        r.click(r.ui->btnToday);
        r.finish();
        QCOMPARE(r.report.Model()->rowCount(), 24);
        r.click(r.ui->btnLastThirty);
        QCOMPARE(r.report.UnitCount(), 30);
        SvcTesting::FailNext(QStringLiteral("AvGetTrafficData"), 8);
        // The failed fetch clears the table and hides the chart and its buttons, without showing
        // any message.
        r.finish();
        QCOMPARE(r.report.Model()->rowCount(), 0);
        QVERIFY(!r.ui->oFormgraph->IsChartShown());
        QVERIFY(!r.ui->btn_Curvegraph->isVisible());
        QVERIFY(!r.report.Progress()->isVisible());
        QVERIFY(pops.isEmpty());
        QCOMPARE(SvcTesting::LivePassengerSearches(), 0);
    }

    void progressCoversAndStopDrawsPartialData()
    {
        Report r;
        // Searches report 50 and never finish on their own.
        SvcTesting::HoldPassengerSearches(50);
        tick(r.ui->oGrouppanel, kLobby);
        r.setRange(1, "2024-05-20 00:00:00", "2024-05-20 10:00:00");
        r.click(r.ui->btn_Statistics);
        PassengerProgress* progress = r.report.Progress();
        QVERIFY(progress->isVisible());
        // The progress cover fills the whole report and follows it when resized.
        QCOMPARE(progress->geometry(), r.report.rect());
        r.report.OnGetSearchProgress();
        QCOMPARE(progress->Form()->progressSearch->value(), 50);
        QVERIFY(r.report.IsSearching());
        // The report refuses to close and stays covered when resized.
        QVERIFY(!r.report.close());
        QVERIFY(r.report.isVisible());
        r.report.resize(1500, 950);
        QCOMPARE(progress->geometry(), QRect(0, 0, 1500, 950));

        SvcTesting::ClearJournal();
        QTest::mouseClick(progress->Form()->btnStopSearch, Qt::LeftButton);
        QVERIFY(!progress->isVisible());
        QVERIFY(!r.report.IsSearching());
        QCOMPARE(calls(QStringLiteral("AvStopTrafficSearch")).size(), 1);
        const CTrafficStatisticsData& sum = r.report.SumRecord();
        // Stopping keeps the partial data: of the ten hours, index 4 has counts while 5 and 9 have
        // none.
        QCOMPARE(sum.unitCount, 10u);
        QVERIFY(sum.entered[4] > 0);
        QCOMPARE(sum.entered[5] + sum.left[9], 0u);
        QCOMPARE(r.report.Model()->rowCount(), 10);
        QVERIFY(r.ui->oFormgraph->IsChartShown());
        QVERIFY(r.report.close());
    }

    void closeDuringSearchCollects()
    {
        Report r;
        SvcTesting::HoldPassengerSearches(50);
        tick(r.ui->oGrouppanel, kLobby);
        // The range starts in January and ends on the first of May. Ending on a month boundary
        // still moves the end one month on, giving five units.
        r.setRange(3, "2024-01-01 00:00:00", "2024-05-01 00:00:00");
        r.click(r.ui->btn_Statistics);
        r.report.CloseReport();
        QVERIFY(!r.report.IsSearching());
        // Closing collects the rows so far, unticks every channel, and puts the controls back to
        // By Day over the last seven days.
        QCOMPARE(r.report.Model()->rowCount(), 5);
        QVERIFY(ticked(r.ui->oGrouppanel).isEmpty());
        QCOMPARE(r.ui->cbx_Formtype->currentText(), QStringLiteral("By Day"));
        QCOMPARE(r.ui->oDateTimeEnd->dateTime(), QDateTime::fromSecsSinceEpoch(at("2024-05-20 00:00:00")));
        QCOMPARE(r.ui->oDateTimeBegin->dateTime(), QDateTime::fromSecsSinceEpoch(at("2024-05-14 00:00:00")));
    }

    void treeListsCountingVideoChannels()
    {
        PassengerVideoChnPanel tree;
        for (CHN_ID c : {kEntrance, kReception, kLobby, kParkingEntry, CHN_ID(171)})
            QVERIFY2(indexOf(&tree, c).isValid(), qPrintable(QString::number(c)));
        for (CHN_ID c : {CHN_ID(104), CHN_ID(111), CHN_ID(113)})
            QVERIFY(!indexOf(&tree, c).isValid());
        tick(&tree, kLobby);
        tick(&tree, kEntrance);
        // The tree's order again, not the tick order.
        QCOMPARE(ticked(&tree), (QList<qint64>{kEntrance, kLobby}));
    }

    void modelShowsRowsInPlace()
    {
        Report r;
        CPassengerModelEx* m = r.report.Model();
        QCOMPARE(m->columnCount(), 5);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Channel Name"));
        tick(r.ui->oGrouppanel, kLobby);
        r.click(r.ui->btnLastSeven);
        r.finish();
        const QModelIndex first = m->index(0, 2);
        const QString before = first.data().toString();
        // setData reports success but the shown value stays as it was, and the cell is not
        // editable.
        QVERIFY(m->setData(first, QStringLiteral("999")));
        QCOMPARE(first.data().toString(), before);
        QVERIFY(!(m->flags(first) & Qt::ItemIsEditable));
        QCOMPARE(first.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QVERIFY(!first.data(Qt::CheckStateRole).isValid());
        m->sort(2, Qt::DescendingOrder);
        QCOMPARE(m->index(0, 2).data().toString(), before);
    }
};

QV_TEST_CLASS(TestPassengerReport)
#include "tst_passenger_report.moc"
