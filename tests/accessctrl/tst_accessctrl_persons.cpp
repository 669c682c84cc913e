/*
 * GUI tests for the access-control person form. Each test builds a Persons fixture, which shows
 * the form and attaches a QAbstractItemModelTester to the person table's model. The test then
 * drives buttons, cell presses and check states. Answers is hooked into UiSeam and fills in the
 * person or card dialogs that open, and answers questions with Yes. PopCatcher gathers the message
 * pops and calls() reads the service journal, so each test checks the table, the pops and the
 * service calls together. init logs in on fresh service state before each test, and cleanup resets
 * that state afterwards.
 */
#include "qv_test.h"
#include "accessctrl_carddlg.h"
#include "accessctrl_peopleform.h"
#include "accessctrl_persondlg.h"
#include "accessctrl_personviewex.h"
#include "accessctrl_test_util.h"
#include "common_search_edit.h"
#include "custom_edit.h"
#include "multiline_edit.h"
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace acstest;

namespace {

// Fixture around a shown person form; its helpers find children by object name and read the person
// model's column 0 (check state, and the person id under Qt::UserRole) and column 1 (the name).
struct Persons
{
    // QVERIFY expands to a plain return, so a window that never gets exposed records a failure and
    // leaves only the constructor early; the test body still runs.
    Persons()
    {
        form.resize(1200, 600);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }
    // findChild searches the whole child tree, and returns null when no child has that name or the
    // cast to T fails.
    template <typename T = QWidget>
    T* w(const char* name) const
    {
        return form.findChild<T*>(QLatin1String(name));
    }
    AcsPersonViewEx* view() const { return w<AcsPersonViewEx>("tableViewPerson"); }
    // Read through view() on every call, so it follows whatever model the view holds at that
    // moment.
    QAbstractItemModel* model() const { return view()->model(); }
    QTableWidget* cards() const { return w<QTableWidget>("tableWidgetCard"); }
    // Linear scan of column 1 for the first exact match, counting hidden rows too; -1 when no row
    // matches, which the tests use to show that a row is gone.
    int rowOf(const QString& name) const
    {
        for (int r = 0; r < model()->rowCount(); ++r)
            if (model()->index(r, 1).data().toString() == name)
                return r;
        return -1;
    }
    // Returns -1 for an absent name, as rowOf does, and otherwise the id that column 0 keeps under
    // Qt::UserRole.
    long long idOf(const QString& name) const
    {
        const int r = rowOf(name);
        return r < 0 ? -1 : model()->index(r, 0).data(Qt::UserRole).toLongLong();
    }
    // Skips rows the view hides, so the result follows the search filter, while rowOf and checked
    // still see every row.
    QStringList names() const
    {
        QStringList out;
        for (int r = 0; r < model()->rowCount(); ++r)
            if (!view()->isRowHidden(r))
                out << model()->index(r, 1).data().toString();
        return out;
    }
    // Includes hidden rows, so a check on a row the filter hides still counts here unless the
    // model itself dropped it.
    QList<long long> checked() const
    {
        QList<long long> out;
        for (int r = 0; r < model()->rowCount(); ++r)
            if (model()->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                out << model()->index(r, 0).data(Qt::UserRole).toLongLong();
        return out;
    }
    // A press on a cell, as the operator would.
    void press(int row, int col)
    {
        view()->scrollTo(model()->index(row, col));
        const QRect r = view()->visualRect(model()->index(row, col));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Sets the check state straight in the model instead of clicking, so no press, selection or
    // card load comes with it; a failed QVERIFY returns from this helper only.
    void check(const QString& name)
    {
        const int row = rowOf(name);
        QVERIFY(row >= 0);
        model()->setData(model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    }
    // One entry per card row as "column 0 text:column 1 text", e.g. "1:880001" for the first card
    // with number 880001.
    QStringList cardNumbers() const
    {
        QStringList out;
        for (int r = 0; r < cards()->rowCount(); ++r)
            out << cards()->item(r, 0)->text() + QLatin1Char(':') + cards()->item(r, 1)->text();
        return out;
    }
    void click(const char* button) { QTest::mouseClick(w<QPushButton>(button), Qt::LeftButton); }
    // Declared before tester, so the form exists when tester's initializer calls model(); the
    // tester is also destroyed before the form.
    AccessCtrlPersonForm form;
    QAbstractItemModelTester tester{model(), QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// Answers dialogs: fills a person dialog or a card dialog with the given texts and presses
// OK (or Cancel), and answers questions with Yes.
struct Answers
{
    // Put into the person dialog's name edit.
    QString name;
    // Put into the card dialog's card number edit.
    QString cardNo;
    // Chooses btnOk when true and btnCancel when false.
    bool ok = true;
    QStringList seen;   // what each dialog showed first (name / card dialog's name)
    // The lambda captures this, so an Answers object must stay where it was built. Questions get
    // result 1 without touching any widget. For a dialog, the text it showed first goes into seen
    // before the name is overwritten, and then OK or Cancel is clicked. The reply carries
    // dialog->result() read after the click, so a dialog that refuses its input and stays open
    // reports a result that is not accepted.
    UiSeam::Scoped seam{[this](const UiSeam::Request& r) {
        UiSeam::Reply reply;
        if (r.kind == UiSeam::Question) {
            reply.result = 1;
            return reply;
        }
        if (auto* dlg = qobject_cast<AccessCtrlPersonDlg*>(r.dialog)) {
            auto* edit = dlg->findChild<CustomEdit*>(QStringLiteral("lineEditPersonName"));
            seen << edit->text();
            edit->setText(name);
        } else if (auto* dlg = qobject_cast<AccessCtrlCardDlg*>(r.dialog)) {
            seen << dlg->findChild<QLabel*>(QStringLiteral("lblName"))->text();
            dlg->findChild<CustomEdit*>(QStringLiteral("lineEditCardNo"))->setText(cardNo);
        }
        if (r.dialog) {
            QTest::mouseClick(r.dialog->findChild<QPushButton*>(ok ? QStringLiteral("btnOk") : QStringLiteral("btnCancel")),
                              Qt::LeftButton);
            reply.result = r.dialog->result();
        }
        return reply;
    }};
};

} // namespace

class TestAccessCtrlPersonForm : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function, so each one starts logged in on fresh service data.
    void init() { resetAndLogin(); }
    void cleanup() { SvcTesting::Reset(); }

    // Add opens a dialog with an empty name, so seen holds exactly one empty string; the new row's
    // column 2 shows "Male" although only a name was entered.
    void listAndAdd()
    {
        PopCatcher pop;
        Persons p;
        // The seeded data holds at least 25 persons, "Smith, John" among them.
        QVERIFY(p.model()->rowCount() >= 25);
        QVERIFY(p.rowOf(QStringLiteral("Smith, John")) >= 0);
        Answers a;
        a.name = QStringLiteral("Ann");
        QSignalSpy reported(&p.form, &AccessCtrlPersonForm::EventReportSignal);
        p.click("btnAdd");
        QCOMPARE(a.seen, QStringList{QString()});
        const int row = p.rowOf(QStringLiteral("Ann"));
        QVERIFY(row >= 0);
        QCOMPARE(p.model()->index(row, 2).data().toString(), QStringLiteral("Male"));
        // The event of the own add adds no second row.
        QTRY_COMPARE(reported.count(), 1);
        // Lets any queued reaction to the reported event run before the duplicate count is taken.
        QCoreApplication::processEvents();
        QCOMPARE(p.names().count(QStringLiteral("Ann")), 1);
        QVERIFY(pop.isEmpty());
    }

    // Modify is refused both with no person checked and with two checked, each time with the same
    // pop and without opening a dialog.
    void editNeedsOneChecked()
    {
        PopCatcher pop;
        Persons p;
        Answers a;
        p.click("btnModify");
        p.check(QStringLiteral("Adam Novak"));
        p.check(QStringLiteral("Bella Okafor"));
        p.click("btnModify");
        QCOMPARE(pop.texts(), (QStringList{"Please select one item.", "Please select one item."}));
        QVERIFY(a.seen.isEmpty());
        // Cleared so that the final isEmpty covers only the successful modify.
        pop.messages.clear();

        // Unchecking Bella leaves Adam as the only checked person, which Modify accepts.
        p.model()->setData(p.model()->index(p.rowOf(QStringLiteral("Bella Okafor")), 0), Qt::Unchecked, Qt::CheckStateRole);
        a.name = QStringLiteral("Adam Novak-Li");
        p.click("btnModify");
        QCOMPARE(a.seen, QStringList{QStringLiteral("Adam Novak")});
        QVERIFY(p.rowOf(QStringLiteral("Adam Novak-Li")) >= 0);
        QVERIFY(pop.isEmpty());
    }

    // Three deletes go out in one batch, Dana's fails, and the form reports the split, clears
    // every check and the card table, and keeps only the failed row.
    void deleteWithOneFailing()
    {
        PopCatcher pop;
        Persons p;
        const long long failing = p.idOf(QStringLiteral("Dana Moreau"));
        // From here on, deleting Dana's id fails with code 1001 while the other rows succeed.
        SvcTesting::FailAcsRow(failing, 1001);
        p.press(p.rowOf(QStringLiteral("Adam Novak")), 1);
        QVERIFY(!p.cardNumbers().isEmpty());
        // Pressing a person's cell also checks that person (see cards()), so Adam is unchecked
        // again to leave exactly the three persons meant for deletion.
        p.model()->setData(p.model()->index(p.rowOf(QStringLiteral("Adam Novak")), 0), Qt::Unchecked, Qt::CheckStateRole);
        for (const char* n : {"Carlos Silva", "Dana Moreau", "Erik Lindqvist"})
            p.check(QLatin1String(n));
        // Answers the delete confirmation with Yes.
        Answers a;
        SvcTesting::ClearJournal();
        p.click("btnDelete");
        QCOMPARE(calls(QStringLiteral("BatchDeleteACSPerson")).size(), 1);
        QCOMPARE(pop.texts(), QStringList{QStringLiteral("Result: 2 succeeded, 1 failed.")});
        QCOMPARE(p.checked(), QList<long long>());
        QCOMPARE(p.cards()->rowCount(), 0);
        QCOMPARE(p.rowOf(QStringLiteral("Carlos Silva")), -1);
        QVERIFY(p.rowOf(QStringLiteral("Dana Moreau")) >= 0);
        pop.messages.clear();
        // With every check cleared by the batch, a second Delete is refused before any question.
        p.click("btnDelete");
        QCOMPARE(pop.texts(), QStringList{QStringLiteral("Please select at least one item.")});
    }

    // The SvcTesting calls change data from outside the form, and QTRY_* waits for the form to
    // follow through its events.
    void changesElsewhere()
    {
        Persons p;
        // Deleted elsewhere: the row goes although the person cannot be read any more.
        const long long bella = p.idOf(QStringLiteral("Bella Okafor"));
        p.check(QStringLiteral("Bella Okafor"));
        QVERIFY(SvcTesting::DeleteAcsPerson(bella));
        QTRY_COMPARE(p.rowOf(QStringLiteral("Bella Okafor")), -1);
        // The check vanishes together with the row, so checked() no longer lists the deleted id.
        QVERIFY(!p.checked().contains(bella));

        // A person with an id above 2^32 added, then modified elsewhere.
        CAcsPerson wide;
        // 2^32 + 7 = 4294967303; cut to 32 bits it would be 7, so the comparisons below show that
        // the id keeps its high bits through the model's UserRole and through selectedPersonId.
        wide.personId = (1LL << 32) + 7;
        wide.name = "Wide";
        QVERIFY(SvcTesting::AddAcsPerson(wide));
        QTRY_VERIFY(p.rowOf(QStringLiteral("Wide")) >= 0);
        QCOMPARE(p.idOf(QStringLiteral("Wide")), (1LL << 32) + 7);
        wide.name = "Wider";
        QVERIFY(SvcTesting::ModifyAcsPerson(wide));
        QTRY_VERIFY(p.rowOf(QStringLiteral("Wider")) >= 0);
        QCOMPARE(p.rowOf(QStringLiteral("Wide")), -1);

        // Its cards: a press lists them, a card added elsewhere shows up.
        p.press(p.rowOf(QStringLiteral("Wider")), 1);
        QCOMPARE(p.view()->selectedPersonId, (1LL << 32) + 7);
        QCOMPARE(p.cards()->rowCount(), 0);
        CAcsPersonCard card;
        card.cardNo = "880001";
        QVERIFY(SvcTesting::AddAcsCard(wide.personId, card));
        // A card added elsewhere for the selected person appears as row 1, so the list reads
        // "1:880001".
        QTRY_COMPARE(p.cardNumbers(), QStringList{QStringLiteral("1:880001")});
        // The card id sits under Qt::UserRole of column 1 and matches card.cardId after
        // AddAcsCard.
        QCOMPARE(p.cards()->item(0, 1)->data(Qt::UserRole).toLongLong(), card.cardId);
    }

    // Card binding for a pressed person: blank and duplicate numbers are refused with a pop while
    // the dialog stays open, a new number is stored as typed, and a card's delete button removes
    // it at once.
    void cards()
    {
        PopCatcher pop;
        Persons p;
        const int row = p.rowOf(QStringLiteral("Carlos Silva"));
        p.press(row, 1);
        QCOMPARE(p.cardNumbers().size(), 3);
        QVERIFY(p.cardNumbers().first().startsWith(QStringLiteral("1:")));
        QVERIFY(p.cardNumbers().last().startsWith(QStringLiteral("3:")));
        // The press also checked Carlos, who is the person Bind then uses.
        QCOMPARE(p.checked(), QList<long long>{p.idOf(QStringLiteral("Carlos Silva"))});

        SvcTesting::ClearJournal();
        // Blanks are refused and the dialog stays open (not accepted).
        {
            Answers blank;
            blank.cardNo = QStringLiteral("   ");
            p.click("btnBind");
            QCOMPARE(blank.seen, QStringList{QStringLiteral("Carlos Silva")});
        }
        QCOMPARE(pop.texts(), QStringList{QStringLiteral("Please enter the card number.")});
        QCOMPARE(calls(QStringLiteral("AddACSPersonCardInfo")).size(), 0);
        QCOMPARE(p.cardNumbers().size(), 3);

        Answers add;
        add.cardNo = QStringLiteral(" 42 ");
        p.click("btnBind");
        QCOMPARE(calls(QStringLiteral("AddACSPersonCardInfo")).size(), 1);
        QCOMPARE(p.cardNumbers().size(), 4);
        // The number is stored untrimmed, so the fourth row reads "4: 42 ", while the blank check
        // above rejects a number made only of spaces.
        QCOMPARE(p.cardNumbers().last(), QStringLiteral("4: 42 "));

        // A number already given out is refused with the card's own text; the dialog stays open.
        {
            Answers again;
            again.cardNo = QStringLiteral(" 42 ");
            p.click("btnBind");
            QCOMPARE(again.seen, QStringList{QStringLiteral("Carlos Silva")});
        }
        QCOMPARE(pop.texts().last(), QStringLiteral("The card already exists."));
        QCOMPARE(p.cardNumbers().size(), 4);

        // Deleting a card asks nothing and reloads the cards.
        SvcTesting::ClearJournal();
        // Column 2 of row 3 (the fourth card, just added) holds a widget with the delete button.
        QWidget* cell = p.cards()->cellWidget(3, 2);
        QTest::mouseClick(cell->findChild<QPushButton*>(QStringLiteral("IconOperatorBtn_Del")), Qt::LeftButton);
        QCOMPARE(calls(QStringLiteral("DeleteACSPersonCardInfo")).size(), 1);
        QCOMPARE(p.cardNumbers().size(), 3);
    }

    // Typing "adam" filters the table down to Adam; Bella's check no longer shows in checked(),
    // and the header check never reaches the hidden rows.
    void filterAndCheckAll()
    {
        Persons p;
        p.check(QStringLiteral("Adam Novak"));
        p.check(QStringLiteral("Bella Okafor"));
        p.form.activateWindow();
        QTest::mouseClick(p.w<SearchEdit>("oSearchEdit")->Edit(), Qt::LeftButton);
        // Waits until the search edit really has focus before typing into it.
        QTRY_VERIFY(p.w<SearchEdit>("oSearchEdit")->Edit()->hasFocus());
        QTest::keyClicks(p.w<SearchEdit>("oSearchEdit")->Edit(), QStringLiteral("adam"));
        QCOMPARE(p.names(), QStringList{QStringLiteral("Adam Novak")});
        QCOMPARE(p.checked(), QList<long long>{p.idOf(QStringLiteral("Adam Novak"))});
        // The header of column 0 checks the visible persons only, twice in a row.
        QHeaderView* h = p.view()->horizontalHeader();
        // 5 pixels into section 0, 5 pixels down, which is a point on the column 0 header.
        const QPoint at(h->sectionViewportPosition(0) + 5, 5);
        QTest::mousePress(h->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(p.checked().size(), 1);
        QTest::mousePress(h->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, at);
        // The count stays at one after each press, so the header never put a check on a row the
        // filter hides.
        QCOMPARE(p.checked().size(), 1);
    }
};

QV_TEST_CLASS(TestAccessCtrlPersonForm)
#include "tst_accessctrl_persons.moc"
