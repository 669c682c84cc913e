// Operation log page, its table, details and export, driven as an operator does and checked
// by what they show, what they asked of the service (the journal) and the file written.
#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "admin_logdetailinfodlg.h"
#include "admin_logform.h"
#include "admin_logmodel.h"
#include "common_csv_text.h"
#include "custom_edit.h"
#include "qv_pop_catcher.h"
#include "svc_testing.h"
#include "tableviewex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QStandardPaths>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextEdit>
#include <ctime>
#include <list>

using qvtest::PopCatcher;
// Registers CLogBean with Qt's meta-type system so description_data can declare a column of it and
// description can QFETCH it.
Q_DECLARE_METATYPE(CLogBean)

namespace {
// Exported by initFixture as the service passwords; login() uses the first for the name "admin"
// and the second for every other name.
const char* const kAdminPw = "Log-Adm1n";
const char* const kDemoPw = "Log-Dem0";

// Shorthand for the service singleton that every test logs in through and queries.
CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Delivers the log-changed event of what was logged so far, so that the page's reset on it
// does not fall into the steps that follow.
void settle()
{
    SvcTesting::FlushLogEvent();
    SvcTesting::WaitEvents();
    // The event loop must run once here so the page receives the signal in this thread; without
    // it, the page's reset could arrive in the middle of a later step.
    QCoreApplication::processEvents();
}

// Logs out first, so each call starts from no session. It returns the service's login code, which
// the tests expect to be 0 on success. It settles afterwards, so the log-changed event that the
// login itself caused is handled now and does not reset conditions typed later.
int login(const QString& user, const char* password = nullptr)
{
    svcm()->SessionLogout();
    const QByteArray u = user.toUtf8();
    if (!password)
        password = user == QLatin1String("admin") ? kAdminPw : kDemoPw;
    const int r = svcm()->SessionLogin(u.constData(), password, 0);
    settle();
    return r;
}

// Looks a child up by object name. When none is found it prints a warning naming it before
// returning null, so a renamed widget shows up in the test output.
template <typename T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c)
        qWarning("no child %s", name);
    return c;
}

void click(QWidget* w, const char* name)
{
    // Clicks through QTest, as an operator does, so the button's clicked signal and the page's
    // slot run synchronously.
    QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
}

// Collects the argument text of each journal entry whose operation name matches exactly, in
// journal order. For example, calls("LogQueryElement") gives the WHERE clauses that the page sent.
QStringList calls(const QString& op)
{
    QStringList out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c.args;
    return out;
}

// Lists every journal entry whose name starts with "Log", formatted as "Name(args)", e.g.
// "LogGetElement(0, 30)". An empty result proves the page asked the service for nothing.
QStringList ops()
{
    QStringList out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op.startsWith(QLatin1String("Log")))
            out << c.op + QLatin1Char('(') + c.args + QLatin1Char(')');
    return out;
}

void typePage(LogForm& page, const QString& text)
{
    auto* e = child<CustomEdit>(&page, "pageEdit");
    e->setFocus();
    // Selects the current page number first, so the typed text replaces it instead of being
    // appended. Return then commits the jump.
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
}

// Checks a condition box and types into (or picks in) its control.
void typeUser(LogForm& page, const QString& text)
{
    // Checking the box enables the edit; the condition only takes part in the query while the box
    // is checked.
    child<QCheckBox>(&page, "userCheckBox")->setChecked(true);
    auto* e = child<CustomEdit>(&page, "editUser");
    // Clears first, so text left by an earlier step does not join the new text.
    e->clear();
    QTest::keyClicks(e, text);
}

QString pageText(LogForm& page)
{
    // Joins the page edit and its label, e.g. "1" and "/3" give "1/3". This is the current page
    // and the page count as the operator reads them.
    return child<QLineEdit>(&page, "pageEdit")->text() + child<QLabel>(&page, "pageLabel")->text();
}

// Sets TZ for the scope and gives back the one before.
class ZoneScope
{
public:
    // Remembers whether TZ was set at all, because an unset TZ and an empty one are different
    // zones. The destructor can then unset it instead of leaving an empty value.
    explicit ZoneScope(const QByteArray& zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // tzset makes the C library re-read TZ, so local-time conversions in this process use the
        // new zone at once.
        tzset();
    }
    ~ZoneScope()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        // Re-reads TZ after restoring it, so tests that follow see the zone they started with.
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

CLogBean record(int type, int module, int code, int result, const char* user, const char* p1 = "", const char* p2 = "")
{
    CLogBean b;
    b.logType = type;
    b.logModule = module;
    b.textCode = code;
    b.result = result;
    b.logUser = user;
    // A fixed log time, so each description test can compare column 0 against the same text.
    b.logTime = "2026-12-01 10:00:00";
    b.param1 = p1;
    b.param2 = p2;
    return b;
}

// Fields of one CSV line, RFC 4180.
QStringList csvFields(const QString& line)
{
    // Walks the line character by character with one flag for being inside quotes. It does not
    // handle line breaks inside a quoted field, so callers pass lines already split on '\n'.
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // Inside quotes, a doubled quote is one literal quote and the second one is skipped,
            // e.g. "c""d" reads as c"d.
            if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                cur += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            // Only a comma outside quotes ends a field, so "Gate, North" inside quotes stays one
            // field.
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last field is pushed after the loop. A trailing comma therefore yields a final empty
    // field, and an empty line yields one empty field.
    out << cur;
    return out;
}

void initFixture()
{
    // Set before the service is reset, so both passwords are in the environment whenever login()
    // runs.
    qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw);
    qputenv("QUORVEX_DEMO_PASSWORD", kDemoPw);
    SvcTesting::Reset();
}
} // namespace

// The page: conditions, the user restriction, paging, events and details.
class TestLogForm : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init before every test function, so each one starts with a fresh fixture.
    void init() { initFixture(); }
    void cleanup()
    {
        svcm()->SessionLogout();
        // Delivers any pending log-changed event now, so it cannot reach the page of the next test
        // function.
        SvcTesting::FlushLogEvent();
        SvcTesting::WaitEvents();
    }

    void restrictionByLevel_data()
    {
        // Each row pairs a logged-in user with the exact WHERE text the page must send. The first
        // user gets no restriction, the second only its own records, and the third its own records
        // plus those of a list of other users.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("where");
        QTest::newRow("super administrator") << "admin" << "";
        QTest::newRow("operator") << "operator1" << "fl_log_user = 'operator1' ";
        QTest::newRow("administrator") << "admin1" << "fl_log_user IN ('admin1','operator1','operator2','operator3')";
    }
    void restrictionByLevel()
    {
        QFETCH(QString, user);
        QFETCH(QString, where);
        // Catches message boxes instead of showing them; an empty texts() means the page reported
        // nothing.
        PopCatcher pops;
        LogForm page;
        QCOMPARE(login(user), 0);
        // Cleared after login, so only the queries caused by RefreshPage are compared.
        SvcTesting::ClearJournal();
        page.RefreshPage();
        QCOMPARE(calls("LogQueryElement"), QStringList{where});
        QVERIFY(page.Model()->rowCount() > 0);
        // For the restricted user, every row's column 1 (the username) must be that user, not only
        // the first row.
        for (int r = 0; r < page.Model()->rowCount(); ++r)
            if (user == QLatin1String("operator1"))
                QCOMPARE(page.Model()->data(page.Model()->index(r, 1)).toString(), user);
        QVERIFY(pops.texts().isEmpty());
    }

    void conditionsInTheirOrder()
    {
        PopCatcher pops;
        LogForm page;
        QCOMPARE(login("operator1"), 0);
        // Every condition box is checked, so the expected WHERE text shows the order in which the
        // page joins them.
        for (const char* box : {"subjectCheckBox", "OpCheckBox", "ResultCheckBox", "devNameCheckBox", "timeCheckBox"})
            child<QCheckBox>(&page, box)->setChecked(true);
        // The quote in the typed name must reach the LIKE pattern doubled, as op''1.
        typeUser(page, "op'1");
        child<QComboBox>(&page, "cbxSubject")->setCurrentIndex(2);
        child<QComboBox>(&page, "cbxOper")->setCurrentIndex(8);
        child<QComboBox>(&page, "cbxResult")->setCurrentIndex(1);
        QTest::keyClicks(child<CustomEdit>(&page, "editDevName"), "NVR");
        SvcTesting::ClearJournal();
        click(&page, "btnFirst");
        const QString where = calls("LogQueryElement").value(0);
        // Expected order: type, module, user pattern, result, device name, then the time range.
        // Combo index 2 gives type 2, index 8 gives module 8, and result index 1 gives "!= 0". The
        // missing space before AND after each LIKE pattern is part of the exact text.
        QVERIFY2(where.startsWith("fl_log_type= 2 AND fl_log_module= 8 AND fl_log_user LIKE '%op''1%'AND fl_log_result!= 0 AND "
                                  "fl_log_devname LIKE '%NVR%'AND fl_log_time BETWEEN '"),
                 qPrintable(where));
        // The level restriction of the logged-in user is appended last, even though a user
        // condition was typed.
        QVERIFY2(where.endsWith("' AND fl_log_user = 'operator1' "), qPrintable(where));
        QVERIFY(pops.texts().isEmpty());
    }

    void equalTimesAreRefused()
    {
        PopCatcher pops;
        LogForm page;
        QCOMPARE(login("admin"), 0);
        page.RefreshPage();
        const int rows = page.Model()->rowCount();
        child<QCheckBox>(&page, "timeCheckBox")->setChecked(true);
        auto* end = child<QDateTimeEdit>(&page, "endTimeEdit");
        // Start and end are made equal; the page must refuse this instead of querying an empty
        // range.
        end->setDateTime(child<QDateTimeEdit>(&page, "startTimeEdit")->dateTime());
        SvcTesting::ClearJournal();
        click(&page, "btnFirst");
        QCOMPARE(pops.texts(), QStringList{"The start time should be earlier than the end time."});
        // Kind 0 is the kind of message box the page uses for this refusal; the details test
        // expects kind 1 for a missing selection.
        QCOMPARE(pops.kinds(), QList<int>{0});
        QVERIFY(ops().isEmpty());
        // The refused query leaves the table as it was, with no Log call in the journal.
        QCOMPARE(page.Model()->rowCount(), rows);
    }

    void pagingFortyFiveHits()
    {
        PopCatcher pops;
        // Adds 45 records under one username, so the user condition below selects exactly these.
        QVERIFY(SvcTesting::InsertLogRecords(45, 1, QStringLiteral("pager")));
        LogForm page;
        // The tester checks every signal the model emits while paging and fails the test on an
        // inconsistent change.
        QAbstractItemModelTester tester(page.Model());
        QCOMPARE(login("admin"), 0);
        typeUser(page, "pager");
        click(&page, "btnFirst");
        // 20 rows a page: 45 hits give pages of 20, 20 and 5, so the label reads 1/3 and the last
        // page holds 5 rows.
        QCOMPARE(page.Model()->rowCount(), 20);
        QCOMPARE(pageText(page), QStringLiteral("1/3"));
        click(&page, "LastPage");
        QCOMPARE(page.Model()->rowCount(), 5);
        QCOMPARE(pageText(page), QStringLiteral("3/3"));
        SvcTesting::ClearJournal();
        // Next on the last page, and Prev on the first, must send no Log call and keep the rows.
        click(&page, "NextPage");
        QVERIFY(ops().isEmpty());
        QCOMPARE(page.Model()->rowCount(), 5);
        click(&page, "FirstPage");
        SvcTesting::ClearJournal();
        click(&page, "PrevPage");
        QVERIFY(ops().isEmpty());

        // A page past the end is clamped to the last page (9 becomes 3), and a negative one to the
        // first (-5 becomes 1).
        typePage(page, "9");
        QCOMPARE(pageText(page), QStringLiteral("3/3"));
        QCOMPARE(page.Model()->rowCount(), 5);
        typePage(page, "-5");
        QCOMPARE(pageText(page), QStringLiteral("1/3"));
        QCOMPARE(page.Model()->rowCount(), 20);
        click(&page, "LastPage");
        SvcTesting::ClearJournal();
        // With 30 a page, 45 hits make 2 pages and the view returns to page 1. The only call is
        // one read of 30 rows from offset 0, because the hit count is already known and is not
        // queried again.
        child<QComboBox>(&page, "cbxPage")->setCurrentIndex(2);   // 30 a page
        QCOMPARE(pageText(page), QStringLiteral("1/2"));
        QCOMPARE(page.Model()->rowCount(), 30);
        QCOMPARE(ops(), QStringList{"LogGetElement(0, 30)"});
        QVERIFY(pops.texts().isEmpty());
    }

    void queryWithoutHits()
    {
        PopCatcher pops;
        LogForm page;
        QCOMPARE(login("admin"), 0);
        typeUser(page, "nobody-at-all");
        SvcTesting::ClearJournal();
        click(&page, "btnFirst");
        QCOMPARE(page.Model()->rowCount(), 0);
        // No hits still shows page 1 of 1, not 1/0.
        QCOMPARE(pageText(page), QStringLiteral("1/1"));
        // The one entry is the LogQueryElement; with no hits there is nothing to read.
        QCOMPARE(ops().size(), 1);   // the query only
        click(&page, "NextPage");
        click(&page, "LastPage");
        // Next and Last on an empty result send nothing more.
        QCOMPARE(ops().size(), 1);
    }

    void typedLikeTextIsLiteral()
    {
        // Failed logins under these names are expected to return 5013 and to leave log records
        // under each name. The names hold a quote and a percent sign, or the same text with
        // letters in place of the percent sign.
        for (const char* name : {"O'Brien%x", "O'Brienxx", "ZO'Brien%"})
            QCOMPARE(login(name, "bad"), 5013);
        PopCatcher pops;
        LogForm page;
        QCOMPARE(login("admin"), 0);
        // Typed as a literal: the percent sign must not act as a LIKE wildcard, and the quote must
        // not break the query.
        typeUser(page, "O'Brien%");
        click(&page, "btnFirst");
        QStringList names;
        for (int r = 0; r < page.Model()->rowCount(); ++r)
            names << page.Model()->data(page.Model()->index(r, 1)).toString();
        names.removeDuplicates();
        names.sort();
        // Only names containing the typed text literally match. The name with letters where the
        // percent sign was is left out, which it would not be if % were a wildcard.
        QCOMPARE(names, (QStringList{"O'Brien%x", "ZO'Brien%"}));
        QVERIFY(pops.texts().isEmpty());
    }

    void logChangeResetsConditions()
    {
        PopCatcher pops;
        LogForm page;
        QCOMPARE(login("admin"), 0);
        typeUser(page, "operator");
        child<QCheckBox>(&page, "ResultCheckBox")->setChecked(true);
        click(&page, "btnFirst");
        click(&page, "NextPage");
        // Delivers the events caused by the login and the query before the journal is cleared, so
        // the checks below only see reactions to the events raised here.
        SvcTesting::FlushLogEvent();
        SvcTesting::WaitEvents();
        QCoreApplication::processEvents();

        // Another type changes nothing.
        SvcTesting::ClearJournal();
        // An event of type 31 on the operation-log group; the page must neither query nor reset
        // for it.
        SvcTesting::Raise(EVENT_GROUP_OPLOG, CEventBean(31));
        SvcTesting::WaitEvents();
        QCoreApplication::processEvents();
        QVERIFY(ops().isEmpty());
        QVERIFY(child<QCheckBox>(&page, "userCheckBox")->isChecked());

        // Adding a user writes a new log record, and flushing its log-changed event makes the page
        // reset.
        CUserBean u;
        u.userName = "op9";
        u.userLevel = 2;
        std::string enc;
        CCommonUtil::Encrypt("Pa55-word", enc);
        u.password = enc;
        QCOMPARE(svcm()->UserAddElement(u), 0);
        SvcTesting::FlushLogEvent();
        SvcTesting::WaitEvents();
        // Polled, because the reset arrives through queued events rather than during the flush
        // call.
        QTRY_VERIFY(!child<QCheckBox>(&page, "userCheckBox")->isChecked());
        QVERIFY(!child<QCheckBox>(&page, "ResultCheckBox")->isChecked());
        // The reset unchecks and disables the user edit but keeps its text; the next test checks
        // that a user switch clears it.
        QVERIFY(!child<CustomEdit>(&page, "editUser")->isEnabled());
        QCOMPARE(child<CustomEdit>(&page, "editUser")->text(), QStringLiteral("operator"));
        const QStringList log = ops();
        QVERIFY2(log.size() >= 2, qPrintable(log.join(" | ")));
        // After the reset the page queries with an empty WHERE (no restriction for this user),
        // then reads page 1 from offset 0.
        QCOMPARE(log.at(log.size() - 2), QStringLiteral("LogQueryElement()"));
        QVERIFY(log.last().startsWith("LogGetElement(0, "));
        QCOMPARE(pageText(page).left(2), QStringLiteral("1/"));
        // The new record leads page 1.
        QCOMPARE(page.Model()->data(page.Model()->index(0, 2)).toString(),
                 QStringLiteral("User admin add user(op9)(Operator), operation result: succeeded"));
    }

    // The next user finds none of the previous user's conditions, not even in disabled fields.
    void userSwitchClearsConditions()
    {
        PopCatcher pops;
        // The first user, who has no restriction, fills every condition and queries, so there is
        // something for the switch to clear.
        LogForm page;
        QCOMPARE(login("admin"), 0);
        page.RefreshPage();
        typeUser(page, "operator");
        for (const char* box : {"subjectCheckBox", "OpCheckBox", "ResultCheckBox", "devNameCheckBox", "timeCheckBox"})
            child<QCheckBox>(&page, box)->setChecked(true);
        QTest::keyClicks(child<CustomEdit>(&page, "editDevName"), "NVR");
        child<QComboBox>(&page, "cbxSubject")->setCurrentIndex(2);
        child<QComboBox>(&page, "cbxOper")->setCurrentIndex(8);
        child<QComboBox>(&page, "cbxResult")->setCurrentIndex(1);
        auto* start = child<QDateTimeEdit>(&page, "startTimeEdit");
        auto* end = child<QDateTimeEdit>(&page, "endTimeEdit");
        start->setDateTime(QDateTime(QDate(2025, 3, 4), QTime(5, 6)));
        end->setDateTime(QDateTime(QDate(2025, 3, 5), QTime(7, 8)));
        click(&page, "btnFirst");

        // A different user logs in with the same page still open.
        QCOMPARE(login("operator1"), 0);
        SvcTesting::ClearJournal();
        page.RefreshPage();
        for (const char* box : {"userCheckBox", "subjectCheckBox", "OpCheckBox", "ResultCheckBox", "devNameCheckBox", "timeCheckBox"})
            QVERIFY2(!child<QCheckBox>(&page, box)->isChecked(), box);
        QCOMPARE(child<CustomEdit>(&page, "editUser")->text(), QString());
        QCOMPARE(child<CustomEdit>(&page, "editDevName")->text(), QString());
        for (const char* list : {"cbxSubject", "cbxOper", "cbxResult"})
            QCOMPARE(child<QComboBox>(&page, list)->currentIndex(), 0);
        const QDate today = QDate::currentDate();
        // The times go back to today at midnight through tomorrow at midnight, not to the values
        // set above.
        QCOMPARE(start->dateTime(), QDateTime(today, QTime(0, 0)));
        QCOMPARE(end->dateTime(), QDateTime(today.addDays(1), QTime(0, 0)));
        // Only the new user's own restriction remains; nothing from the previous conditions
        // reaches the query.
        QCOMPARE(calls("LogQueryElement"), QStringList{"fl_log_user = 'operator1' "});
        QVERIFY(pops.texts().isEmpty());
    }

    // A date typed with its separators fills year, month, day, hour and minute in turn.
    void typedTimesFillTheirFields_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDateTime>("time");
        for (const char* box : {"startTimeEdit", "endTimeEdit"}) {
            // Each form is tried in both boxes: separators with two-digit fields, separators with
            // short fields, and bare digits.
            QTest::addRow("%s full", box) << box << "2026/12/15 08:30" << QDateTime(QDate(2026, 12, 15), QTime(8, 30));
            QTest::addRow("%s short", box) << box << "2026/3/5 8:07" << QDateTime(QDate(2026, 3, 5), QTime(8, 7));
            QTest::addRow("%s digits", box) << box << "202611270945" << QDateTime(QDate(2026, 11, 27), QTime(9, 45));
        }
        // A space after the second separator, as the edit itself displays the date, must still
        // fill the day.
        QTest::addRow("start as shown") << "startTimeEdit" << "2026/12/ 15 08:30" << QDateTime(QDate(2026, 12, 15), QTime(8, 30));
    }
    void typedTimesFillTheirFields()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QDateTime, time);
        PopCatcher pops;
        LogForm page;
        // Shown and focused, so the typed keys reach the edit as an operator's would.
        page.show();
        child<QCheckBox>(&page, "timeCheckBox")->setChecked(true);
        auto* edit = page.findChild<QDateTimeEdit*>(box);
        edit->setFocus();
        // Starting at the year section, so the typed text fills the fields from the year onward.
        edit->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->dateTime(), time);
    }

    void details()
    {
        PopCatcher pops;
        LogForm page;
        // Shown at a fixed size and waited on until exposed, so visualRect returns a real cell
        // position for the mouse clicks.
        page.resize(1200, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(login("admin"), 0);
        page.RefreshPage();
        QList<QStringList> shown;
        // Intercepts dialogs instead of showing them. For each details dialog it records the line
        // edits' texts, the detail text, the title, and whether every field is disabled. It
        // returns a default reply.
        UiSeam::Scoped seam([&shown](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            if (auto* d = qobject_cast<LogDetailInfoDlg*>(r.dialog)) {
                QStringList texts;
                const QList<QLineEdit*> edits = d->findChildren<QLineEdit*>(QStringLiteral("editPublic"));
                auto* text = d->findChild<QTextEdit*>(QStringLiteral("detailEdit"));
                bool allDisabled = !text->isEnabled();
                for (QLineEdit* e : edits) {
                    texts << e->text();
                    allDisabled = allDisabled && !e->isEnabled();
                }
                texts << text->toPlainText() << d->windowTitle() << (allDisabled ? "disabled" : "enabled");
                shown << texts;
            }
            return reply;
        });
        // With no current row the button must only warn, with kind 1.
        click(&page, "detailInfoBtn");
        QCOMPARE(pops.texts(), QStringList{"Please select a record."});
        QCOMPARE(pops.kinds(), QList<int>{1});
        auto* view = child<TableViewEx>(&page, "logTableView");
        // With row 3 current, the button opens the first dialog. A click and then a double-click
        // on the same row's user cell open the second.
        view->setCurrentIndex(page.Model()->index(3, 0));
        click(&page, "detailInfoBtn");
        const QRect cell = view->visualRect(page.Model()->index(3, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(shown.size(), 2);
        LogModel* m = page.Model();
        // Expected field order: username (column 1), time (column 0), description (column 2), then
        // the title, and all fields read-only.
        const QStringList row{m->data(m->index(3, 1)).toString(), m->data(m->index(3, 0)).toString(),
                              m->data(m->index(3, 2)).toString(), "Log Details", "disabled"};
        QCOMPARE(shown.at(0), row);
        QCOMPARE(shown.at(1), row);
    }
};

// The table's texts.
class TestLogModel : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each model test, so the service is in its starting state again.
    void init() { initFixture(); }

    void description_data()
    {
        // Each row gives a record, its displayed description, and the shorter text the export
        // writes.
        QTest::addColumn<CLogBean>("rec");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("exported");
        // A success shows "User <name> <action>, operation result: succeeded"; the export keeps
        // only the action.
        QTest::newRow("stop live view") << record(2, 0, 44, 0, "admin") << "User admin stop live view, operation result: succeeded"
                                        << "stop live view";
        // A failure appends the error text and its code in parentheses; the export still holds
        // only the action with its parameter.
        QTest::newRow("refused live view")
            << record(2, 0, 42, 2026, "operator3", "Gate Cam")
            << "User operator3 start live view(Gate Cam), operation result: failed, reason:"
                   + TxtErrCode::GetInstance()->GetEmbeddedText(2026) + "(2026)"
            << "start live view(Gate Cam)";
        QTest::newRow("failed with an initialism") << record(2, 0, 44, 6, "admin")
                                                   << "User admin stop live view, operation result: failed, reason:I/O failed(6)"
                                                   << "stop live view";
        // This record is shown the same in both forms, user and cause included.
        QTest::newRow("failed login") << record(0, 7, 1, 5013, "bob", "bob", "5013")
                                      << "User bob login, result: failed, cause: incorrect password (5013)"
                                      << "User bob login, result: failed, cause: incorrect password (5013)";
        // The level in param2 is shown by name on screen but exported as the stored number. An
        // unknown level shows empty parentheses.
        QTest::newRow("user level") << record(1, 4, 9, 0, "admin", "op9", "2")
                                    << "User admin add user(op9)(Operator), operation result: succeeded"
                                    << "add user(op9)(2)";
        QTest::newRow("unknown level") << record(1, 4, 9, 0, "admin", "op9", "7")
                                       << "User admin add user(op9)(), operation result: succeeded" << "add user(op9)(7)";
        QTest::newRow("configuration with param2") << record(1, 5, 39, 0, "admin", "a", "b")
                                                   << "User admin modify the system configuration items(%1)(%2), operation result: succeeded"
                                                   << "modify the system configuration items(a)(b)";
        // A parameter holding %2 is kept literally and is not filled by a later argument.
        QTest::newRow("name holding a placeholder") << record(2, 1, 6, 0, "admin", "G%2")
                                                    << "User admin add group(G%2), operation result: succeeded" << "add group(G%2)";
        // For a type not handled above, both forms are just the action text, without user or
        // result.
        QTest::newRow("other type") << record(5, 0, 44, 2026, "admin") << "stop live view" << "stop live view";
    }
    void description()
    {
        QFETCH(CLogBean, rec);
        QFETCH(QString, text);
        QFETCH(QString, exported);
        QList<CLogBean> records{rec};
        // The model reads the given list; no service call is involved.
        LogModel model(nullptr, &records);
        QAbstractItemModelTester tester(&model);
        QCOMPARE(model.data(model.index(0, 2)).toString(), text);
        QCOMPARE(model.data(model.index(0, 1)).toString(), QString::fromStdString(rec.logUser));
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("2026-12-01 10:00:00"));
        // Static, so the export can describe a record without a model.
        QCOMPARE(LogModel::ExportDescription(rec), exported);
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Log Description"));
    }

    // The span texts an export keeps across its records are the texts of each record alone, in
    // zones with and without daylight saving, at their changes and outside the C library's range.
    void exportTextsKeptAcrossRecords_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QStringList>("params");
        // Span texts of the form name, optional channel, S start and E end. They include an end
        // before the start, times before the epoch and beyond 32 bits, and forms missing their
        // times.
        const QStringList spans{"Lane/2/S1774746000/E1774749600", "Lane/2/S1774745999/E1761354000",
                                "Gate, North/S1761350400/E1761357600", "A/S0/E86399",
                                "Old/S-86400/E-1", "Far/S2200000000/E4102444800", "Lane", "Lane/S1765000000",
                                "Cam/1/S1765000000/E1765000300", "Cam/1/S1765000001/E1765086400"};
        // The same spans in each zone, from zones without daylight saving to one whose change is
        // not a whole hour.
        for (const char* zone : {"UTC", "Europe/Berlin", "America/New_York", "Asia/Kolkata", "Australia/Lord_Howe"})
            QTest::newRow(zone) << QByteArray(zone) << spans;
    }
    void exportTextsKeptAcrossRecords()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QStringList, params);
        const ZoneScope scope(zone);
        LogModel::TimeTexts texts;
        // Two rounds over one shared cache: the second round reads texts the first stored. Every
        // call must equal the uncached description of the same record.
        for (int round = 0; round < 2; ++round) {
            for (const QString& p : params) {
                const QByteArray p1 = p.toUtf8();
                const CLogBean rec = record(2, 0, 45, 0, "admin", p1.constData());
                QCOMPARE(LogModel::ExportDescription(rec, &texts), LogModel::ExportDescription(rec));
            }
        }
    }

    // The export's bytes of a description field are the text path's bytes for every template,
    // with plain, quoted, non-ASCII and placeholder-holding values and every form of span.
    void exportFieldBytes_data()
    {
        QTest::addColumn<QByteArray>("zone");
        for (const char* zone : {"UTC", "Europe/Berlin", "Asia/Kolkata", "Australia/Lord_Howe"})
            QTest::newRow(zone) << QByteArray(zone);
    }
    void exportFieldBytes()
    {
        QFETCH(QByteArray, zone);
        const ZoneScope scope(zone);
        // Values cover empty fields, CSV separators and quotes, leading = and -, placeholders,
        // non-ASCII bytes, a line break, and valid, reversed, negative, overflowing, spaced and
        // incomplete spans.
        const QList<QPair<QByteArray, QByteArray>> params{
            {"", ""},
            {"Gate Cam", ""},
            {"a,b", "c\"d"},
            {"=1+2", "-x"},
            {"G%2%1", "%3"},
            {"\xe5\xa4\xa7\xe9\x97\xa8", ""},
            {"line\nbreak", ""},
            {"Cam/1/S1765000000/E1765000300", ""},
            {"Lane/2/S1774745999/E1761354000", ""},
            {"Gate, North/S1761350400/E1761357600", ""},
            {"/S0/E86399", ""},
            {"Old/S-86400/E-1", ""},
            {"Far/S2200000000/E4102444800", ""},
            {"Big/S99999999999999999999/E1", ""},
            {"Spaced/S 1765000000/E1765000300", ""},
            {"Lane", ""},
            {"Lane/S1765000000", ""},
            {"Lane//", ""},
            {"Lane/S/E", ""},
            {"\xe5\xa4\xa7/S1765000000/E1765000300", ""},
        };
        LogModel::TimeTexts texts;
        for (int round = 0; round < 2; ++round) {
            // Every text code from 0 to 130, so every template is checked with every parameter
            // pair, twice over one cache.
            for (int code = 0; code <= 130; ++code) {
                for (const auto& p : params) {
                    const CLogBean rec = record(2, 0, code, 0, "admin", p.first.constData(), p.second.constData());
                    // Starts non-empty, to prove the field is appended and the existing bytes are
                    // kept.
                    QByteArray bytes = "x";
                    LogModel::AppendExportField(bytes, rec, &texts);
                    // The reference is the quoted CSV field of the text path, in UTF-8.
                    const QByteArray expected = "x" + CsvText::Field(LogModel::ExportDescription(rec), true).toUtf8();
                    if (bytes != expected)
                        qWarning() << code << p.first << bytes << expected;
                    QCOMPARE(bytes, expected);
                }
            }
        }
    }

    // The span's local date and time as the log time shows them, whatever the client's language
    // or the system's locale; the export writes the same.
    void playbackTimesInTheLogsFormat_data()
    {
        QTest::addColumn<QLocale>("language");
        QTest::newRow("system") << QLocale::system();
        QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China);
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    }
    void playbackTimesInTheLogsFormat()
    {
        QFETCH(QLocale, language);
        // Remembers the current default locale; the scope guard restores it even when a comparison
        // fails and returns early.
        const QLocale was;
        QLocale::setDefault(language);
        const auto restore = qScopeGuard([&] { QLocale::setDefault(was); });
        // The zone is set before the times below are built, so they are Berlin local times.
        const ZoneScope scope("Europe/Berlin");
        const QDateTime s = QDateTime(QDate(2026, 12, 1), QTime(8, 0, 0));
        // 3600 + 62 seconds later: 08:00:00 becomes 09:01:02, which the expected text shows.
        const QDateTime e = s.addSecs(3600 + 62);
        const QByteArray p1 = QStringLiteral("Lane/2/S%1/E%2").arg(s.toSecsSinceEpoch()).arg(e.toSecsSinceEpoch()).toUtf8();
        QList<CLogBean> records{record(2, 0, 45, 0, "admin", p1.constData())};
        LogModel model(nullptr, &records);
        const QString desc = QStringLiteral("start playback(Lane/2)(start time:2026-12-01 08:00:00, end time:2026-12-01 09:01:02)");
        QCOMPARE(model.data(model.index(0, 2)).toString(), "User admin " + desc + ", operation result: succeeded");
        LogModel::TimeTexts texts;
        QCOMPARE(LogModel::ExportDescription(records[0], &texts), desc);
        // Too few parts: the display still works.
        records[0].param1 = "Lane";
        QVERIFY(model.data(model.index(0, 2)).toString().startsWith("User admin start playback(Lane)(start time:"));
        // Row 5 lies outside the one-record list, so data returns an invalid variant.
        QVERIFY(!model.data(model.index(5, 2)).isValid());
    }
};

// Export of every hit.
class TestLogExport : public QObject
{
    Q_OBJECT
private slots:
    void init() { initFixture(); }
    // Logs out, so the next export test starts without a session.
    void cleanup() { svcm()->SessionLogout(); }

    // The file dialog starts in the client configuration's folder for files taken out of the
    // system, else in the documents folder; never beside the program.
    void exportDialogStartsInTheExportFolder_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::newRow("configured folder") << "exists";
        QTest::newRow("configured folder gone") << "gone";
        QTest::newRow("nothing configured") << "empty";
    }
    void exportDialogStartsInTheExportFolder()
    {
        QFETCH(QString, configured);
        QTemporaryDir dir;
        const QString folder = dir.filePath("exports");
        QVERIFY(QDir().mkpath(folder));
        PopCatcher pops;
        LogForm page;
        QCOMPARE(login("admin"), 0);
        CRecordParam record;
        QCOMPARE(svcm()->GetSysConfig(SYS_CFG_RECORD, &record), 0);
        const CRecordParam before = record;
        // The configured path gets a trailing slash; "empty" stores an empty path.
        record.strDownloadPath = configured == "empty" ? std::string() : (folder + "/").toStdString();
        QCOMPARE(svcm()->SetSysConfig(SYS_CFG_RECORD, &record), 0);
        // Removed only after the configuration has been saved, so the stored path points at a
        // folder that no longer exists.
        if (configured == "gone")
            QVERIFY(QDir(folder).removeRecursively());
        page.RefreshPage();
        QStringList asked;
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            if (r.kind == UiSeam::SaveFileName)
                asked << r.dir;
            // A reply without a path is a cancel, so only the suggested folder is recorded.
            return UiSeam::Reply();   // cancelled
        });
        click(&page, "exportBtn");
        CRecordParam restore = before;
        // Restored right after the click, before any comparison can fail and leave the changed
        // setting for later tests.
        QCOMPARE(svcm()->SetSysConfig(SYS_CFG_RECORD, &restore), 0);
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString expected = configured == "exists" ? folder : documents;
        // The suggested path is the chosen folder joined with "Log File".
        QCOMPARE(asked, QStringList{QDir(expected).filePath("Log File")});
        QVERIFY(!asked.first().startsWith(QCoreApplication::applicationDirPath()));
    }

    void exportsEveryHit()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("log.csv");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // A larger file already at the path; the line count below shows the export replaced
            // its contents.
            old.write(QByteArray(200000, 'x'));
        }
        PopCatcher pops;
        LogForm page;
        QCOMPARE(login("admin"), 0);
        CUserBean u;
        u.userName = "op9";
        u.userLevel = 2;
        std::string enc;
        CCommonUtil::Encrypt("Pa55-word", enc);
        u.password = enc;
        // Adds a user so that the export holds an add-user record with the raw level.
        QCOMPARE(svcm()->UserAddElement(u), 0);
        settle();
        page.RefreshPage();
        // Moves off page 1, so the test can show that exporting leaves the paging as it was.
        click(&page, "LastPage");
        unsigned int hits = 0;
        // The number of all hits for this user, which the file must hold as data lines.
        QCOMPARE(svcm()->LogQueryElement("", &hits), 0);
        QString suffix, caption, filter;
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            if (r.kind == UiSeam::SaveFileName) {
                suffix = r.defaultSuffix;
                caption = r.text;
                filter = r.filter;
                reply.path = path;
            }
            return reply;
        });
        const QString pageBefore = pageText(page);
        click(&page, "exportBtn");
        QCOMPARE(suffix, QStringLiteral("csv"));
        QCOMPARE(caption, QStringLiteral("Export Log"));
        QCOMPARE(filter, QStringLiteral("log (*.csv)"));
        QCOMPARE(pops.texts(), QStringList{"Logs exported successfully."});
        QCOMPARE(pageText(page), pageBefore);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.endsWith('\n'));
        QStringList lines = text.split('\n');
        // Split leaves an empty item after the final newline; dropping it leaves the header and
        // one line per hit.
        lines.removeLast();
        QCOMPARE(lines.first(), QStringLiteral("Log Time,Username,Log Description"));
        QCOMPARE(lines.size(), int(hits) + 1);
        bool playback = false;
        bool quoteName = false;
        for (int i = 1; i < lines.size(); ++i) {
            // Every line must parse into exactly three fields, so commas and quotes in values were
            // quoted.
            const QStringList fields = csvFields(lines.at(i));
            QCOMPARE(fields.size(), 3);
            playback = playback || fields.at(2).startsWith("start playback(");
            // Some row's username must read back exactly as the name that holds a quote.
            quoteName = quoteName || fields.at(1) == QLatin1String("d'Arcy");
        }
        QVERIFY(playback);
        QVERIFY(quoteName);
        // The export writes the stored level 2, not its display name.
        QVERIFY(text.contains(",admin,add user(op9)(2)\n"));
    }

    // A log of several export slices: the file holds the bytes of every hit written one line
    // at a time from the whole list, in the order of the hits.
    void exportBytesOfALargeLog_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("UTC") << QByteArray("UTC");
        QTest::newRow("Berlin") << QByteArray("Europe/Berlin");
    }
    void exportBytesOfALargeLog()
    {
        QFETCH(QByteArray, zone);
        const ZoneScope scope(zone);
        QTemporaryDir dir;
        const QString path = dir.filePath("log.csv");
        // Enough records to need several export slices.
        QVERIFY(SvcTesting::InsertLogRecords(12001, 400, QString()));
        PopCatcher pops;
        LogForm page;
        QCOMPARE(login("admin"), 0);
        page.RefreshPage();
        unsigned int hits = 0;
        QCOMPARE(svcm()->LogQueryElement("", &hits), 0);
        // More than the inserted count, because records written by the login and the fixture are
        // counted too.
        QVERIFY(hits > 12001);
        std::list<CLogBean> all;
        // Reads the whole list once for reference, in the order the export must keep.
        QCOMPARE(svcm()->LogGetElement(0, 0, all), 0);
        QByteArray expected = "Log Time,Username,Log Description\n";
        for (const CLogBean& b : all)
            expected += CsvText::Line({CsvText::Field(QString::fromStdString(b.logTime), false),
                                       CsvText::Field(QString::fromStdString(b.logUser), true),
                                       CsvText::Field(LogModel::ExportDescription(b), true)})
                            .toUtf8()
                        + '\n';
        UiSeam::Scoped seam([&](const UiSeam::Request&) {
            UiSeam::Reply reply;
            reply.path = path;
            return reply;
        });
        SvcTesting::ClearJournal();
        click(&page, "exportBtn");
        QCOMPARE(pops.texts(), QStringList{"Logs exported successfully."});
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        // Newline counts are compared first, for a readable failure before the full byte
        // comparison.
        QCOMPARE(written.count('\n'), expected.count('\n'));
        QVERIFY(written == expected);
        // Read in slices, never the whole log at once.
        const QStringList reads = calls("LogGetElement");
        QVERIFY(reads.size() >= 3);
        // At least three reads, and none with arguments "0, 0", so the export never asked for the
        // whole log in one read.
        QVERIFY(!reads.contains(QStringLiteral("0, 0")));
    }

    void failedWriteIsReported()
    {
        // /dev/full opens but fails every write, so the write error path runs.
        if (!QFile::exists("/dev/full"))
            QSKIP("no /dev/full");
        PopCatcher pops;
        LogForm page;
        QCOMPARE(login("admin"), 0);
        page.RefreshPage();
        UiSeam::Scoped seam([](const UiSeam::Request&) {
            UiSeam::Reply reply;
            reply.path = "/dev/full";
            return reply;
        });
        click(&page, "exportBtn");
        // The failure is reported with the error text of code 8010, shown with kind 0.
        QCOMPARE(pops.texts(), QStringList{TxtErrCode::GetInstance()->GetText(8010)});
        QCOMPARE(pops.kinds(), QList<int>{0});
    }

    void cancelledOrRefused()
    {
        PopCatcher pops;
        LogForm page;
        QCOMPARE(login("admin"), 0);
        page.RefreshPage();
        QTemporaryDir dir;
        QString answer;
        UiSeam::Scoped seam([&answer](const UiSeam::Request&) {
            UiSeam::Reply reply;
            reply.path = answer;
            return reply;
        });
        SvcTesting::ClearJournal();
        // The empty answer cancels the dialog, and no Log call is sent.
        click(&page, "exportBtn");   // cancelled
        QVERIFY(ops().isEmpty());
        answer = dir.filePath("x.csv");
        // Makes the next LogGetElement fail with 2001; no file may be left behind.
        SvcTesting::FailNext("LogGetElement", 2001);
        click(&page, "exportBtn");
        QVERIFY(!QFile::exists(answer));
        // A path in a folder that does not exist cannot be opened.
        answer = dir.filePath("no/such/folder/x.csv");
        click(&page, "exportBtn");
        // In order: the read failure's error text, then the message about the file that could not
        // be opened.
        QCOMPARE(pops.texts(), (QStringList{TxtErrCode::GetInstance()->GetText(2001), "Failed to open file."}));
    }
};

QV_TEST_CLASS(TestLogForm)
QV_TEST_CLASS(TestLogModel)
QV_TEST_CLASS(TestLogExport)

#include "tst_admin_oplog.moc"
