/*
 * GUI tests for the access-control entry/exit record form. insertToday seeds the service's log
 * store. The Records fixture shows the form, finds the two time edits, the quick-range buttons,
 * the paging buttons, the page edit and the count labels by object name, and attaches a model
 * tester to the record table. The tests drive search, paging, page entry, page size and CSV
 * export, with the save dialog answered through UiSeam. pagesAsked() and calls() read back from
 * the service journal which page starts and sizes were asked for. The labels, the table and the
 * written file bytes are checked against those calls.
 */
#include "qv_test.h"
#include "accessctrl_rcdform.h"
#include "accessctrl_rcdmodelex.h"
#include "accessctrl_test_util.h"
#include "alarmrecord_form.h"
#include "common_csv_text.h"
#include "custom_edit.h"
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

using namespace acstest;

namespace {

// Records of today, one a minute from 01:00, named "P0", "P1", ...
void insertToday(int count, const char* door = "Lab Door")
{
    // Clearing first makes the record count exactly count.
    SvcTesting::ClearAcsLogs();
    const QDateTime first(QDate::currentDate(), QTime(1, 0, 0));
    for (int i = 0; i < count; ++i) {
        CAcsLog l;
        // Even i gets type 100520 and odd i gets 100401, so neighbouring records show two
        // different alarm texts.
        l.alarmType = i % 2 ? 100401 : 100520;
        l.personName = QStringLiteral("P%1").arg(i).toStdString();
        l.doorName = door;
        l.doorNo = "3";
        l.cardNo = "1234";
        // Only P0 has an authorization period, which the cells test reads as "Period:P  Locks:"
        // against "--" for the rest.
        if (i == 0)
            l.authPeriod = "P";
        // One record at first + i*60 seconds, e.g. i = 2 gives 01:02:00; the many-blocks test
        // shows the first argument is a count and the third a step in seconds.
        SvcTesting::InsertAcsLogs(1, N_TIME_T(first.toSecsSinceEpoch() + i * 60), 1, l);
    }
}

struct Records
{
    // Unlike the person fixture, this one does not wait for the window to be exposed.
    Records()
    {
        form.resize(1300, 700);
        form.show();
    }
    template <typename T = QWidget>
    T* w(const char* name) const
    {
        return form.findChild<T*>(QLatin1String(name));
    }
    QTableView* view() const { return w<QTableView>("tableViewRcd"); }
    // Both edits and the three quick-range buttons carry their style names.
    QDateTimeEdit* start() const { return form.findChildren<QDateTimeEdit*>(QStringLiteral("NoPopupDateTimeEdit")).value(0); }
    QDateTimeEdit* end() const { return form.findChildren<QDateTimeEdit*>(QStringLiteral("NoPopupDateTimeEdit")).value(1); }
    // Index 0 is the "Last 7 days" button; out-of-range indexes give null.
    QPushButton* quick(int i) const { return form.findChildren<QPushButton*>(QStringLiteral("rcdformLabel1")).value(i); }
    QAbstractItemModel* model() const { return view()->model(); }
    CustomEdit* page() const { return w<CustomEdit>("customEditPage"); }
    QString total() const { return w<QLabel>("labelTotalRecord")->text(); }
    QString pages() const { return w<QLabel>("labelTotalPage")->text(); }
    QPushButton* search() const { return w<QPushButton>("btnFirst"); }    // renamed btnQuery
    QPushButton* first() const { return w<QPushButton>("FirstPage"); }
    QPushButton* prev() const { return w<QPushButton>("PrevPage"); }
    QPushButton* next() const { return w<QPushButton>("NextPage"); }
    QPushButton* last() const { return w<QPushButton>("LastPage"); }
    QPushButton* exportButton() const { return w<QPushButton>("btnIcon"); }
    // Enabled states in the order first, previous, next, last.
    QList<bool> paging() const
    {
        return {first()->isEnabled(), prev()->isEnabled(), next()->isEnabled(), last()->isEnabled()};
    }
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Selecting all first makes the typed text replace the old page number; an empty text becomes
    // one Backspace over the selection, which leaves the edit empty (the form then shows "1").
    void typePage(const QString& text)
    {
        page()->setFocus();
        page()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(page(), Qt::Key_Backspace);
        else
            QTest::keyClicks(page(), text);
    }
    // Display texts of column c, top row first.
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 0; r < model()->rowCount(); ++r)
            out << model()->index(r, c).data().toString();
        return out;
    }
    // Declared before tester, so the model exists when tester is initialised, and the tester is
    // destroyed first.
    AccessCtrlRcdForm form;
    QAbstractItemModelTester tester{model(), QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// "pageStart, pageSize" of every FindACSLogs call.
QStringList pagesAsked()
{
    // Keeps the first two comma-separated fields of each call, e.g. "40, 5, 2, ..." gives "40, 5".
    QStringList out;
    for (const QString& a : calls(QStringLiteral("FindACSLogs")))
        out << a.section(QStringLiteral(", "), 0, 1);
    return out;
}

} // namespace

class TestAccessCtrlRcdForm : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }
    void cleanup() { SvcTesting::Reset(); }

    // 45 records at the default 20 a page make ceil(45/20) = 3 pages. Each move asks only for that
    // page's slice: the last page is "40, 5", i.e. 45 - 40 remaining rows, not 20.
    void searchAndPage()
    {
        PopCatcher pop;
        insertToday(45);
        Records f;
        // Before the first search the labels show no records and one page, and all four paging
        // buttons are off.
        QCOMPARE(f.total(), QStringLiteral("0 Record(s)"));
        QCOMPARE(f.pages(), QStringLiteral("/ 1"));
        QCOMPARE(f.paging(), (QList<bool>{false, false, false, false}));
        SvcTesting::ClearJournal();
        f.click(f.search());
        QCOMPARE(pagesAsked(), QStringList{QStringLiteral("0, 20")});
        // Only the two times: no empty text conditions.
        QCOMPARE(calls(QStringLiteral("FindACSLogs")).first().section(QStringLiteral(", "), 2, 2), QStringLiteral("2"));
        QCOMPARE(f.total(), QStringLiteral("45 Record(s)"));
        QCOMPARE(f.pages(), QStringLiteral("/ 3"));
        QCOMPARE(f.model()->rowCount(), 20);
        // On page 1 of 3 only next and last are enabled.
        QCOMPARE(f.paging(), (QList<bool>{false, false, true, true}));

        SvcTesting::ClearJournal();
        f.click(f.last());
        QCOMPARE(f.page()->text(), QStringLiteral("3"));
        QCOMPARE(pagesAsked(), QStringList{QStringLiteral("40, 5")});
        QCOMPARE(f.model()->rowCount(), 5);
        QCOMPARE(f.paging(), (QList<bool>{true, true, false, false}));

        SvcTesting::ClearJournal();
        f.click(f.prev());
        QCOMPARE(pagesAsked(), QStringList{QStringLiteral("20, 20")});

        // A page above the last is corrected, and the corrected page loaded once.
        SvcTesting::ClearJournal();
        // A page above 3 is turned back to 3, and only that corrected page is requested.
        f.typePage(QStringLiteral("9"));
        QCOMPARE(f.page()->text(), QStringLiteral("3"));
        QCOMPARE(pagesAsked(), QStringList{QStringLiteral("40, 5")});
        SvcTesting::ClearJournal();
        f.typePage(QString());
        QCOMPARE(f.page()->text(), QStringLiteral("1"));
        QCOMPARE(pagesAsked(), QStringList{QStringLiteral("0, 20")});

        // 50 a page: back to page 1 of 1, all 45 in one call.
        f.click(f.next());
        SvcTesting::ClearJournal();
        w50(f);
        QCOMPARE(f.page()->text(), QStringLiteral("1"));
        QCOMPARE(f.pages(), QStringLiteral("/ 1"));
        // With 45 records and 50 a page, the single call asks only for the 45 that exist.
        QCOMPARE(pagesAsked(), QStringList{QStringLiteral("0, 45")});
        QCOMPARE(f.model()->rowCount(), 45);
        QVERIFY(pop.isEmpty());
    }

    // Column 1 holds the door, 3 the person, 4 the alarm text, 5 the time as yyyy-MM-dd HH:mm:ss,
    // and 10 the authorization text.
    void cells()
    {
        insertToday(2);
        Records f;
        f.click(f.search());
        // Sorted by time ascending on the page: P0 first.
        QCOMPARE(f.column(3), (QStringList{"P0", "P1"}));
        QCOMPARE(f.column(10), (QStringList{"Period:P  Locks:", "--"}));
        QCOMPARE(f.column(4), (QStringList{"Door Access Control", "Door Forced Open"}));
        QCOMPARE(f.column(1).first(), QStringLiteral("Lab Door"));
        QCOMPARE(f.column(5).first(), QDateTime(QDate::currentDate(), QTime(1, 0, 0)).toString("yyyy-MM-dd HH:mm:ss"));
        // The header of column 0 checks every row, then none.
        QHeaderView* h = f.view()->horizontalHeader();
        const QPoint at(h->sectionViewportPosition(0) + 5, 5);
        QTest::mousePress(h->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, at);
        // After the first header press, row 1 is checked as well.
        QCOMPARE(f.model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QTest::mousePress(h->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(f.model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    // Equal start and end times are refused before any service call. A failed search resets the
    // labels, the table and the paging buttons together, and export then has nothing to write.
    void refusedSearches()
    {
        PopCatcher pop;
        insertToday(45);
        Records f;
        f.click(f.search());
        f.click(f.next());
        // Equal times are refused before any call.
        QDateTimeEdit* start = f.start();
        QDateTimeEdit* end = f.end();
        QVERIFY(start && end);
        start->setDateTime(end->dateTime());
        SvcTesting::ClearJournal();
        f.click(f.search());
        QCOMPARE(pop.texts(), QStringList{QStringLiteral("The start time should be earlier than the end time.")});
        QCOMPARE(calls(QStringLiteral("FindACSLogs")).size(), 0);
        pop.messages.clear();
        // One second earlier passes.
        start->setDateTime(end->dateTime().addSecs(-1));
        f.click(f.search());
        QCOMPARE(calls(QStringLiteral("FindACSLogs")).size(), 1);
        // This one-second window finds none of the seeded records, so the total is 0.
        QCOMPARE(f.total(), QStringLiteral("0 Record(s)"));

        // A failed search leaves counts that agree with the labels: no paging, no export.
        start->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        f.click(f.search());
        QCOMPARE(f.total(), QStringLiteral("45 Record(s)"));
        // Makes the next FindACSLogs call fail with code 1001, after a good search had shown 45
        // records.
        SvcTesting::FailNext(QStringLiteral("FindACSLogs"), 1001);
        f.click(f.search());
        QCOMPARE(f.total(), QStringLiteral("0 Record(s)"));
        QCOMPARE(f.pages(), QStringLiteral("/ 1"));
        QCOMPARE(f.model()->rowCount(), 0);
        QCOMPARE(f.paging(), (QList<bool>{false, false, false, false}));
        pop.messages.clear();
        SvcTesting::ClearJournal();
        f.click(f.exportButton());
        QCOMPARE(pop.texts(), QStringList{QStringLiteral("No record(s).")});
        // Export with no records pops a message and does not query the service.
        QCOMPARE(calls(QStringLiteral("FindACSLogs")).size(), 0);
    }

    // Door and person texts become two extra conditions, so the condition count in the third
    // argument rises from 2 to 4.
    void textConditions()
    {
        insertToday(3, "Side Gate");
        Records f;
        QTest::keyClicks(f.w<CustomEdit>("lineEditDoorName"), QStringLiteral("gate"));
        QTest::keyClicks(f.w<CustomEdit>("lineEditPersonName"), QStringLiteral("P1"));
        SvcTesting::ClearJournal();
        f.click(f.search());
        const QString args = calls(QStringLiteral("FindACSLogs")).first();
        QCOMPARE(args.section(QStringLiteral(", "), 2, 2), QStringLiteral("4"));
        // The lowercase "gate" still finds "Side Gate", and "P1" leaves exactly one of the three
        // records.
        QVERIFY(args.contains(QStringLiteral("(1,5,gate) (0,5,P1)")));
        QCOMPARE(f.column(3), QStringList{"P1"});
        // Reset empties the conditions but keeps the table.
        f.click(f.w<QPushButton>("btnFour"));
        QCOMPARE(f.w<CustomEdit>("lineEditDoorName")->text(), QString());
        QCOMPARE(f.model()->rowCount(), 1);
        // ResetForm empties everything without a call.
        SvcTesting::ClearJournal();
        f.form.ResetForm();
        QCOMPARE(f.model()->rowCount(), 0);
        QCOMPARE(f.total(), QStringLiteral("0 Record(s)"));
        QCOMPARE(calls(QStringLiteral("FindACSLogs")).size(), 0);
    }

    // The quick-range buttons check one at a time; "Last 7 days" sets 00:00 seven days back to
    // 23:59:59 today, and editing a time by hand unchecks the button.
    void quickRanges()
    {
        Records f;
        QPushButton* b = f.quick(0);
        QVERIFY(b);
        QCOMPARE(b->text(), QStringLiteral("Last 7 days"));
        f.click(f.quick(2));
        f.click(b);
        QVERIFY(b->isChecked());
        QVERIFY(!f.quick(2)->isChecked());
        const QDate today = QDate::currentDate();
        QCOMPARE(f.start()->dateTime(), QDateTime(today.addDays(-7), QTime(0, 0)));
        QCOMPARE(f.end()->dateTime(), QDateTime(today, QTime(23, 59, 59)));
        f.end()->setDateTime(QDateTime(today, QTime(22, 0)));
        QVERIFY(!b->isChecked());
    }

    // 45 seeded records plus one at 23:00 make 46. The export writes them newest first, so the
    // 23:00 record is the first line after the header, and a record with no period or locks ends
    // in "--".
    void exportAll()
    {
        PopCatcher pop;
        insertToday(45);
        CAcsLog named;
        named.personName = "Smith, John";
        named.doorName = "=Door \"A\"";
        named.alarmType = 100402;
        named.authPeriod = "Always";
        named.authLocks = "All";
        SvcTesting::InsertAcsLogs(1, N_TIME_T(QDateTime(QDate::currentDate(), QTime(23, 0)).toSecsSinceEpoch()), 1, named);
        Records f;
        f.click(f.search());
        QCOMPARE(f.total(), QStringLiteral("46 Record(s)"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("records.csv"));
        QString suffix;
        // Answers the save dialog with the temporary path, echoes the offered filter, and records
        // the default suffix the form passed.
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            if (r.kind == UiSeam::SaveFileName) {
                reply.path = path;
                reply.selectedFilter = r.filter;
                suffix = r.defaultSuffix;
            }
            return reply;
        });
        SvcTesting::ClearJournal();
        f.click(f.exportButton());
        QCOMPARE(suffix, QStringLiteral("csv"));   // the dialog adds it to a bare name
        // One request of 200 covers all 46 records.
        QCOMPARE(pagesAsked(), QStringList{QStringLiteral("0, 200")});
        QCOMPARE(pop.texts(), QStringList{QStringLiteral("Entry/exit records exported successfully.")});
        // Success pops carry kind 1, against kind 0 for the write failure in exportFailures.
        QCOMPARE(pop.kinds(), QList<int>{1});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(!bytes.contains('\r'));
        const QList<QByteArray> lines = bytes.split('\n');
        // Lines end in a bare line feed; 1 header + 46 records = 47 lines, and the split also
        // yields an empty piece after the last feed, hence 48.
        QCOMPARE(lines.size(), 48);   // 47 lines, each ended by a line feed
        QCOMPARE(lines.first(), QByteArray("Door Name,Door No.,Person Name,Alarm Type,Event Time,Card Number,Telephone,"
                                           "Company,Department,Authorization"));
        // The door starting with = gets a leading ', is quoted and has its inner quotes doubled.
        // The comma in the name forces quotes. The empty door number, card, phone, company and
        // department leave empty fields.
        QCOMPARE(lines.at(1), QByteArray("\"'=Door \"\"A\"\"\",,\"Smith, John\",Door Held Open,")
                                  + QDateTime(QDate::currentDate(), QTime(23, 0)).toString("yyyy-MM-dd HH:mm:ss").toUtf8()
                                  + QByteArray(",,,,,Period:Always  Locks:All"));
        QVERIFY(lines.at(2).endsWith(",--"));
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        // Where python3 exists, its csv module must read 47 rows of 10 fields each and give
        // "Smith, John" back from row 1, field 2; without python3 this part is skipped.
        if (!python.isEmpty()) {
            QProcess p;
            p.start(python, {QStringLiteral("-c"),
                             QStringLiteral("import csv,sys\nrows=list(csv.reader(open(sys.argv[1],newline='')))\n"
                                            "assert all(len(r)==10 for r in rows),rows\nprint(len(rows), rows[1][2])"),
                             path});
            QVERIFY(p.waitForFinished(20000));
            QCOMPARE(p.exitCode(), 0);
            QCOMPARE(p.readAllStandardOutput().trimmed(), QByteArray("47 Smith, John"));
        }
    }

    // An export of many blocks: every line holds the bytes the field texts give, whatever the
    // fields hold (quotes, separators, formula starts, text outside ASCII, no authorization).
    void exportBytesOfManyBlocks()
    {
        PopCatcher pop;
        SvcTesting::ClearAcsLogs();
        // Four groups of 400 records. Group g starts at from + g with a 4-second step, so record i
        // of group g is at from + g + 4i (e.g. g = 2, i = 3 gives from + 14), and no two records
        // share a time.
        const qint64 from = QDateTime(QDate::currentDate(), QTime(1, 0, 0)).toSecsSinceEpoch();
        QList<CAcsLog> groups;
        auto group = [&groups](const char* door, const char* person, const char* phone, const char* period,
                               const char* locks, int type) {
            CAcsLog l;
            l.doorName = door;
            l.doorNo = "7";
            l.personName = person;
            l.phone = phone;
            l.company = "Quorvex, Ltd";
            l.department = "Security";
            l.cardNo = "10004037";
            l.authPeriod = period;
            l.authLocks = locks;
            l.alarmType = type;
            groups << l;
        };
        group("Main Door", "Adam Novak", "+49 30 555 2000", "Mon-Fri 08:00-18:00", "Main Door; Back Door", 100401);
        group("T\xc3\xbcr Nord \xe5\xa4\xa7\xe9\x97\xa8", "Zo\xc3\xab \"Z\"", "-x", "", "", 100402);
        // The literal is split after the escapes, because a hex escape takes every hex digit that
        // follows and would otherwise swallow the F.
        group("=cmd", "Smith, John", "@home", "Mo\xe2\x80\x93" "Fr", "Alle", 100520);
        group("Lab\nDoor", "", "", "Always", "", 100403);
        for (int g = 0; g < groups.size(); ++g)
            SvcTesting::InsertAcsLogs(400, N_TIME_T(from + g), 4, groups.at(g));
        QStringList expected;
        // Expected lines are built from the same field texts through CsvText, so the file must
        // match them byte for byte, in a different order.
        for (int g = 0; g < groups.size(); ++g) {
            const CAcsLog& l = groups.at(g);
            for (int i = 0; i < 400; ++i) {
                const QString time = QDateTime::fromSecsSinceEpoch(from + g + i * 4).toString("yyyy-MM-dd HH:mm:ss");
                expected << CsvText::Line({CsvText::Field(QString::fromStdString(l.doorName), true),
                                           CsvText::Field(QString::fromStdString(l.doorNo), true),
                                           CsvText::Field(QString::fromStdString(l.personName), true),
                                           CsvText::Field(AlarmRecordForm::GetAlarmTypeText(801, l.alarmType), false),
                                           CsvText::Field(time, false),
                                           CsvText::Field(QString::fromStdString(l.cardNo), true),
                                           CsvText::Field(QString::fromStdString(l.phone), true),
                                           CsvText::Field(QString::fromStdString(l.company), true),
                                           CsvText::Field(QString::fromStdString(l.department), true),
                                           CsvText::Field(AccessCtrlRcdForm::GetAuthorizationText(l.authPeriod, l.authLocks),
                                                          false)});
            }
        }
        Records f;
        f.click(f.search());
        QCOMPARE(f.total(), QStringLiteral("1600 Record(s)"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("records.csv"));
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            if (r.kind == UiSeam::SaveFileName)
                reply.path = path;
            return reply;
        });
        f.click(f.exportButton());
        QCOMPARE(pop.texts(), QStringList{QStringLiteral("Entry/exit records exported successfully.")});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // More than 192 * 1024 = 196608 bytes, so the export took many service blocks.
        QVERIFY(bytes.size() > 192 * 1024);
        QVERIFY(bytes.endsWith('\n'));
        // Lines split where a line ends outside quotes.
        QStringList lines;
        QByteArray line;
        bool quoted = false;
        // A quote flips the state; a doubled quote flips it twice and changes nothing, and a line
        // feed inside quotes such as in "Lab\nDoor" stays in its line.
        for (const char c : bytes) {
            if (c == '"')
                quoted = !quoted;
            if (c == '\n' && !quoted) {
                lines << QString::fromLocal8Bit(line);
                line.clear();
            } else {
                line += c;
            }
        }
        QCOMPARE(lines.takeFirst(), QStringLiteral("Door Name,Door No.,Person Name,Alarm Type,Event Time,Card Number,"
                                                   "Telephone,Company,Department,Authorization"));
        QCOMPARE(lines.size(), expected.size());
        // Both lists are sorted because the export writes newest first while expected was built
        // group by group.
        lines.sort();
        expected.sort();
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(lines.at(i), expected.at(i));
    }

    // An unopenable path and a full device give distinct failure pops. A service failure in the
    // middle of export still writes the gathered lines but shows no success message.
    void exportFailures()
    {
        PopCatcher pop;
        insertToday(3);
        Records f;
        f.click(f.search());
        QString path = QStringLiteral("/nonexistent-folder/x.csv");
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            if (r.kind == UiSeam::SaveFileName)
                reply.path = path;
            return reply;
        });
        f.click(f.exportButton());
        QCOMPARE(pop.texts(), QStringList{QStringLiteral("Failed to open file.")});
        pop.messages.clear();
        // /dev/full exists only on some systems; every write to it fails, so the open succeeds and
        // the write is what is refused.
        if (QFile::exists(QStringLiteral("/dev/full"))) {
            path = QStringLiteral("/dev/full");
            f.click(f.exportButton());
            QCOMPARE(pop.texts(), QStringList{QStringLiteral("Failed to write file.")});
            QCOMPARE(pop.kinds(), QList<int>{0});
            pop.messages.clear();
        }
        // A failed block: the gathered records are written, no success message.
        QTemporaryDir dir;
        path = dir.filePath(QStringLiteral("part.csv"));
        // The failure hits the export's first block, so the file ends up with only the header
        // line, hence exactly one line feed.
        SvcTesting::FailNext(QStringLiteral("FindACSLogs"), 1001);
        f.click(f.exportButton());
        QCOMPARE(pop.texts().size(), 1);
        QVERIFY(pop.texts().first() != QStringLiteral("Entry/exit records exported successfully."));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count('\n'), 1);
    }

private:
    // Index 2 of the page-size box is 50 records a page, as searchAndPage relies on.
    void w50(Records& f)
    {
        f.w<QComboBox>("comboBoxRecordNoPerPage")->setCurrentIndex(2);
    }
};

QV_TEST_CLASS(TestAccessCtrlRcdForm)
#include "tst_accessctrl_records.moc"
