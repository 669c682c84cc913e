/*
 * Checks that typing a date-time string key by key into a date/time edit box fills its sections
 * one after another. makeBox builds the box for a kind name, installs TypedTimeFilter on every
 * kind except "custom", applies the display format and starts the box at 2014-09-11 23:59:59. The
 * data function crosses each row with two starting states, so each row runs twice. The test
 * focuses the box, selects either the first section or the whole text, types the string and
 * compares the resulting date-time. Sections the format lacks keep the starting value.
 */
#include "qv_test.h"
#include "common_typed_time_filter.h"
#include "custom_datetimeedit.h"
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTimeEdit>
#include <memory>

namespace {

// Any kind other than "custom", "time" or "date" gets a plain QDateTimeEdit; the rows use "plain"
// for that case.
std::unique_ptr<QDateTimeEdit> makeBox(const QString& kind, const QString& format)
{
    std::unique_ptr<QDateTimeEdit> box;
    if (kind == QLatin1String("custom")) {
        box.reset(new CustomDateTimeEdit);
    } else if (kind == QLatin1String("time")) {
        box.reset(new QTimeEdit);
    } else if (kind == QLatin1String("date")) {
        box.reset(new QDateEdit);
    } else {
        box.reset(new QDateTimeEdit);
    }
    // The "custom" rows therefore run CustomDateTimeEdit without the filter, so their expectations
    // rest on that class alone.
    if (kind != QLatin1String("custom"))
        TypedTimeFilter::Install(box.get());
    box->setDisplayFormat(format);
    // This starting value is what sections outside the format keep: with "yyyy/MM/dd HH:mm" the
    // typed ":00" has no section to land in, so seconds stay 59, and a date box keeps 23:59:59.
    box->setDateTime(QDateTime(QDate(2014, 9, 11), QTime(23, 59, 59)));
    return box;
}

} // namespace

class TestTypedTimes : public QObject
{
    Q_OBJECT

private slots:
    // "2026/12/15 08:01:00" typed into every kind of box, from its first section or over the
    // whole text selected, fills each section in turn; a box shows only the part it holds.
    void typedTimeFillsEverySection_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<bool>("selectAll");
        const QDate day(2026, 12, 15);
        const QDate old(2014, 9, 11);
        const QString full = QStringLiteral("2026/12/15 08:01:00");
        struct Row
        {
            const char* kind;
            const char* format;
            QString typed;
            QDateTime time;
        };
        // Each expectation follows from the format: the "time" rows keep the old day 2014-09-11
        // because a time box has no date sections, and "H:mm" keeps seconds at 59.
        const Row rows[] = {
            {"plain", "yyyy/MM/dd HH:mm:ss", full, QDateTime(day, QTime(8, 1, 0))},
            {"plain", "yyyy/M/d H:mm:ss", full, QDateTime(day, QTime(8, 1, 0))},
            {"plain", "yyyy/MM/dd HH:mm", full, QDateTime(day, QTime(8, 1, 59))},
            {"plain", "yyyy/MM/ dd hh:mm", full, QDateTime(day, QTime(8, 1, 59))},
            {"plain", "yyyy/M/d H:mm:ss", QStringLiteral("2026/3/5 8:7:9"), QDateTime(QDate(2026, 3, 5), QTime(8, 7, 9))},
            // "1" may still grow into "12": the "/" after it is what moves on.
            {"plain", "yyyy/M/d H:mm:ss", QStringLiteral("2026/1/2 1:2:03"), QDateTime(QDate(2026, 1, 2), QTime(1, 2, 3))},
            {"custom", "yyyy/M/d H:mm:ss", full, QDateTime(day, QTime(8, 1, 0))},
            {"custom", "yyyy/MM/dd HH:mm:ss", full, QDateTime(day, QTime(8, 1, 0))},
            {"time", "HH:mm:ss", QStringLiteral("08:01:00"), QDateTime(old, QTime(8, 1, 0))},
            {"time", "H:mm", QStringLiteral("08:01"), QDateTime(old, QTime(8, 1, 59))},
            {"date", "yyyy/MM/dd", full, QDateTime(day, QTime(23, 59, 59))},
        };
        for (const Row& r : rows) {
            for (bool all : {false, true}) {
                // The row name holds kind, format and typed text, plus " all selected" for the
                // second variant, so each of the 22 rows is named uniquely.
                QTest::addRow("%s %s '%s'%s", r.kind, r.format, qPrintable(r.typed), all ? " all selected" : "")
                    << QString::fromLatin1(r.kind) << QString::fromLatin1(r.format) << r.typed << r.time << all;
            }
        }
    }
    void typedTimeFillsEverySection()
    {
        QFETCH(QString, kind);
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QDateTime, time);
        QFETCH(bool, selectAll);
        auto box = makeBox(kind, format);
        box->show();
        box->setFocus();
        // Ctrl+A selects the whole text; otherwise only the section at position 0, the year for
        // every date format here and the hour for the time formats.
        if (selectAll)
            QTest::keyClick(box.get(), Qt::Key_A, Qt::ControlModifier);
        else
            box->setSelectedSection(box->sectionAt(0));
        // keyClicks sends one key event per character, separators included, so a "/" or ":"
        // reaches the box as it would from a keyboard.
        QTest::keyClicks(box.get(), typed);
        // The whole date-time is compared, so a date box also proves its time part was left alone.
        QCOMPARE(box->dateTime(), time);
    }
};

QV_TEST_CLASS(TestTypedTimes)
#include "tst_typed_times.moc"
