// Period rows and the day editor strip: two-digit edits, the end of the day, order and overlap
// checks with their messages and red rows, resource boxes.
#include "qv_test.h"
#include "qv_pop_catcher.h"
#include "recplan_section_row.h"
#include "recplan_testutil.h"
#include "recplan_time_section.h"
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

using namespace recplantest;
using qvtest::PopCatcher;

namespace {

// Types into an edit and leaves it with Return, as a user does.
void type(QLineEdit* edit, const QString& text)
{
    // selectAll makes the typed text replace what the edit holds instead of being added to it, and
    // Return ends the edit, which the row reports once through editingFinished.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Joins the four edits in the layout of the "shows" column of loadAndSave, for example "08 : 30 ~
// 12 : 00".
QString shown(const TimeSection& row)
{
    return QStringLiteral("%1 : %2 ~ %3 : %4")
        .arg(row.oStartH->text(), row.oStartM->text(), row.oEndH->text(), row.oEndM->text());
}

// A row counts as marked red whenever it carries any style sheet at all; an empty style sheet
// means unmarked.
bool red(const TimeSection* row)
{
    return !row->styleSheet().isEmpty();
}

} // namespace

class TestRecPlanTimeSection : public QObject
{
    Q_OBJECT

private slots:
    // A single typed digit is padded to two, so "7" shows as "07" and "0" as "00", while "15"
    // stays as typed.
    void typedHoursAndMinutes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shows");
        QTest::newRow("one digit") << "7" << "07";
        QTest::newRow("zero") << "0" << "00";
        QTest::newRow("two digits") << "15" << "15";
    }

    // Both a start hour and an end minute are typed, and each Return adds one editingFinished, so
    // the spy must count exactly 2.
    void typedHoursAndMinutes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shows);
        TimeSection row;
        row.LoadTime(period("00:00:00", "00:00:00"));
        QSignalSpy finished(&row, &TimeSection::editingFinished);
        type(row.oStartH, typed);
        type(row.oEndM, typed);
        QCOMPARE(row.oStartH->text(), shows);
        QCOMPARE(row.oEndM->text(), shows);
        QCOMPARE(finished.count(), 2);
    }

    // In the "no colon" row, times that have no colon load and save as all zeros.
    void loadAndSave_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("shows");
        QTest::addColumn<QString>("saves");
        QTest::newRow("seconds dropped") << "08:30:45" << "12:00:00" << "08 : 30 ~ 12 : 00" << "08:30:00-12:00:00";
        QTest::newRow("23:59:59 is the end of day") << "06:00:00" << "23:59:59" << "06 : 00 ~ 24 : 00"
                                                   << "06:00:00-24:00:00";
        QTest::newRow("24:00:00") << "00:00:00" << "24:00:00" << "00 : 00 ~ 24 : 00" << "00:00:00-24:00:00";
        QTest::newRow("no colon") << "0800" << "x" << "00 : 00 ~ 00 : 00" << "00:00:00-00:00:00";
    }

    void loadAndSave()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, shows);
        QFETCH(QString, saves);
        TimeSection row;
        // The row is marked red before loading so that the check below shows LoadTime clears the
        // mark.
        row.SetError(true);
        // Resource 5 goes in with the period, and the last check expects SaveTime to leave
        // nResource at 5.
        CPlanPeriodBean p = period(from.toUtf8().constData(), to.toUtf8().constData(), 5);
        row.LoadTime(p);
        QCOMPARE(shown(row), shows);
        QVERIFY(!red(&row));
        // SaveTime writes back into the same bean, and every expected saved time ends in ":00"
        // seconds.
        row.SaveTime(p);
        QCOMPARE(QString::fromStdString(p.strStartTime + "-" + p.strEndTime), saves);
        QCOMPARE(p.nResource, 5);
    }

    // Typing 24 as the end hour forces the end minutes to "00" and saves "24:00:00", but
    // GetTimeRange gives 23:59:59, because a QTime cannot hold 24:00.
    void hour24EndsTheDay()
    {
        TimeSection row;
        row.LoadTime(period("08:00:00", "18:45:00"));
        type(row.oEndH, QStringLiteral("24"));
        QCOMPARE(row.oEndM->text(), QStringLiteral("00"));
        CPlanPeriodBean p;
        row.SaveTime(p);
        QCOMPARE(p.strEndTime, std::string("24:00:00"));
        QTime start, end;
        row.GetTimeRange(start, end);
        QCOMPARE(start, QTime(8, 0));
        QCOMPARE(end, QTime(23, 59, 59));
    }

    // An end equal to the next start counts as an overlap; in the order row, 09:00-10:00 overlaps
    // 08:00-12:00, yet only the reversed third row is reported, because order is checked first.
    void validation_data()
    {
        QTest::addColumn<QStringList>("periods");   // "hh:mm:ss-hh:mm:ss" per row
        QTest::addColumn<QString>("message");       // empty: passes
        QTest::addColumn<QList<int>>("redRows");
        QTest::newRow("touching periods overlap")
            << QStringList{"08:00:00-12:00:00", "12:00:00-18:00:00"}
            << "The 1 time period and the 2 time period overlap." << QList<int>{0, 1};
        QTest::newRow("inner period reported from the inner row")
            << QStringList{"08:00:00-18:00:00", "10:00:00-12:00:00"}
            << "The 2 time period and the 1 time period overlap." << QList<int>{0, 1};
        QTest::newRow("start equals end") << QStringList{"08:00:00-08:00:00"}
                                          << "The start time of the 1 time period should be earlier than the end time."
                                          << QList<int>{0};
        QTest::newRow("order before overlap")
            << QStringList{"08:00:00-12:00:00", "09:00:00-10:00:00", "14:00:00-13:00:00"}
            << "The start time of the 3 time period should be earlier than the end time." << QList<int>{2};
        // Unlike "08:00:00-08:00:00", a row from 00:00:00 to 00:00:00 raises no start-before-end
        // message here.
        QTest::newRow("separate periods and the end of day")
            << QStringList{"00:00:00-00:00:00", "08:00:00-12:00:00", "13:00:00-24:00:00"} << QString() << QList<int>{};
    }

    void validation()
    {
        QFETCH(QStringList, periods);
        QFETCH(QString, message);
        QFETCH(QList<int>, redRows);
        // The catcher records the text and kind of each message the strip would pop up, and shows
        // none of them.
        PopCatcher pops;
        RecPlanTimeSection strip;
        CPlanPeriods loaded;
        for (int k = 0; k < periods.size(); ++k) {
            const QStringList ends = periods.at(k).split(QLatin1Char('-'));
            loaded[k] = period(ends.at(0).toUtf8().constData(), ends.at(1).toUtf8().constData());
        }
        strip.SetTimeSection(loaded);
        // A passing check must clear this earlier red mark; a failing one leaves it, as the last
        // red check expects.
        strip.oTimeSection[7]->SetError(true);   // a mark of an earlier check
        QSignalSpy edited(&strip, &RecPlanTimeSection::edit_timesection);
        // Return in the first row's start minute runs the strip's order and overlap check.
        QTest::keyClick(strip.oTimeSection[0]->oStartM, Qt::Key_Return);
        QCOMPARE(pops.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // edit_timesection is emitted once, and only when the check passes.
        QCOMPARE(edited.count(), message.isEmpty() ? 1 : 0);
        for (int k = 0; k < 7; ++k)
            QCOMPARE(red(strip.oTimeSection[k]), redRows.contains(k));
        QCOMPARE(red(strip.oTimeSection[7]), !message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(pops.kinds(), QList<int>{0});
    }

    // Boxes match a period's nResource against the leading number of each item: 7 selects "7[Hall
    // tour]", 42 matches nothing so index 0 stays, and row 0 with no period keeps -1.
    void resources()
    {
        RecPlanTimeSection strip;
        strip.SetResourceList({"3[Gate tour]", "7[Hall tour]", "none"});
        QComboBox* box3 = strip.resourceBox[2];
        QCOMPARE(box3->count(), 3);
        CPlanPeriods p;
        p[2] = period("08:00:00", "09:00:00", 7);
        p[3] = period("10:00:00", "11:00:00", 42);   // no such item: keeps its selection
        strip.resourceBox[3]->setCurrentIndex(0);
        strip.SetTimeSection(p);
        QCOMPARE(box3->currentText(), QStringLiteral("7[Hall tour]"));
        QCOMPARE(strip.resourceBox[0]->currentIndex(), -1);
        QCOMPARE(strip.resourceBox[3]->currentIndex(), 0);

        QSignalSpy chosen(&strip, &RecPlanTimeSection::sel_resource);
        // Up moves the third box from index 1 to index 0, "3[Gate tour]", and sel_resource carries
        // row index 2.
        QTest::keyClick(box3, Qt::Key_Up);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toInt(), 2);
        QCOMPARE(strip.GetResourceText(2), QStringLiteral("3[Gate tour]"));
        // Row index 8 gives an empty text.
        QCOMPARE(strip.GetResourceText(8), QString());
    }
};

QV_TEST_CLASS(TestRecPlanTimeSection)
#include "tst_recplan_strip.moc"
