// The schedule editor: rows and Copy To list, holiday dates, the template menu, and the template
// dialog with read-only built-ins, rename and the change question.
#include "qv_test.h"
#include "qv_pop_catcher.h"
#include "custom_edit.h"
#include "recplan_edit.h"
#include "recplan_holiday_dlg.h"
#include "recplan_table_view.h"
#include "recplan_template_dlg.h"
#include "recplan_template_rename.h"
#include "recplan_testutil.h"
#include "recplan_time_section.h"
#include <QAbstractItemModelTester>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QLabel>

using namespace recplantest;
using qvtest::PopCatcher;

namespace {

// Row captions in Rows() order; the eight fixed rows come first and any holiday dates follow them.
QStringList captions(const RecPlanEdit& e)
{
    QStringList out;
    for (const PlanRow& r : e.Rows())
        out << r.caption;
    return out;
}

// Items of the Copy To combo box in the time section editor, read one by one; a new editor shows
// "All" and then every row caption.
QStringList copyItems(RecPlanEdit& e)
{
    QComboBox* box = e.templateTableView->TimeSectionEditor()->comboBox;
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Texts of the template menu; when the button has no menu the list is empty, so the comparison
// fails instead of dereferencing a null menu.
QStringList menuTexts(RecPlanEdit& e)
{
    QStringList out;
    if (QMenu* m = e.btnSelTemp->menu())
        for (QAction* a : m->actions())
            out << a->text();
    return out;
}

// Returns the first action whose text matches exactly, or nullptr, which templateDialog uses to
// check that a renamed entry appeared in the menu.
QAction* menuEntry(RecPlanEdit& e, const QString& text)
{
    for (QAction* a : e.btnSelTemp->menu()->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Picks a day in the holiday dialog as a user clicks it, then OK.
int pickDate(QDialog* d, const QDate& date)
{
    // Any other dialog gets 0 and is treated as cancelled.
    auto* dlg = qobject_cast<AddHolidayDlg*>(d);
    if (!dlg)
        return 0;
    dlg->calendarWidget->setSelectedDate(date);
    // Sets the selection and also emits clicked, as a real click does; holidayDialog shows that
    // the date and label follow this pair of steps.
    emit dlg->calendarWidget->clicked(date);
    return 1;
}

// The eight fixed rows in order; holiday dates always come after "Holiday", so tests slice them
// off with mid(8).
const QStringList kWeek{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday", "Holiday"};

} // namespace

class TestRecPlanEdit : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test: a reset site logged in as admin, so templates and the journal never
    // carry over between tests.
    void init() { resetSite(); }

    void newEditor()
    {
        RecPlanEdit e;
        // The tester checks the model's consistency for as long as it lives, through every change
        // the test makes.
        QAbstractItemModelTester tester(e.Model());
        QCOMPARE(captions(e), kWeek);
        for (int r = 0; r < 8; ++r)
            QCOMPARE(e.templateTableView->rowHeight(r), 22);
        QCOMPARE(copyItems(e), QStringList{"All"} + kWeek);
        // The menu holds four templates; editTemplateRebuildsMenu shows the third one has id 3 and
        // the fourth has id 4.
        QCOMPARE(menuTexts(e), (QStringList{"All Day", "Work Day", "Night Shift", "Template 2"}));
        QVERIFY(e.oAddHolidayBtn->isHidden());
        QVERIFY(e.oSaveBtn->isHidden());
    }

    void holidayDates()
    {
        PopCatcher pops;
        RecPlanEdit e;
        QAbstractItemModelTester tester(e.Model());
        e.SetHolidayEnabled(true);
        e.SetEditEnabled(true);
        QDate next;
        // Questions get Yes and every dialog is handed to pickDate with the current value of next,
        // so each click adds that date.
        Answers answers(true, [&next](QDialog* d) { return pickDate(d, next); });
        // Dates go in out of order: 1 May, 1 Jan, 15 Mar; the rows come back sorted as in `three`.
        for (const QDate& d : {QDate(2019, 5, 1), QDate(2019, 1, 1), QDate(2019, 3, 15)}) {
            next = d;
            QTest::mouseClick(e.oAddHolidayBtn, Qt::LeftButton);
        }
        const QStringList three{"2019-01-01", "2019-03-15", "2019-05-01"};
        QCOMPARE(captions(e).mid(8), three);
        // mid(9) also skips the leading "All" item of the combo box.
        QCOMPARE(copyItems(e).mid(9), three);
        CPlanBean p;
        e.GetPlan(p);
        // After three dates the last holiday carries number 3.
        QCOMPARE(p.holidays.back().nHolidayNo, 3);
        QVERIFY(pops.isEmpty());

        // A date already present raises one box of kind 1 and leaves the rows as they were.
        next = QDate(2019, 3, 15);
        QTest::mouseClick(e.oAddHolidayBtn, Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList{"The date already exists."});
        QCOMPARE(pops.kinds(), QList<int>{1});
        QCOMPARE(captions(e).mid(8), three);

        // 3 dates plus these 13 make 16 holiday rows, 24 in all, and at that count the add button
        // is disabled.
        for (int day = 1; day <= 13; ++day) {
            QVERIFY(e.oAddHolidayBtn->isEnabled());
            next = QDate(2020, 1, day);
            QTest::mouseClick(e.oAddHolidayBtn, Qt::LeftButton);
        }
        QCOMPARE(e.Rows().size(), 8 + 16);
        QVERIFY(!e.oAddHolidayBtn->isEnabled());
        // Removing a date from the grid enables the button again.
        e.templateTableView->SetCurrentRow(9);
        QTest::mouseClick(e.templateTableView->TimeSectionEditor()->oDeleteBtn, Qt::LeftButton);
        QCOMPARE(e.Rows().size(), 8 + 15);
        QVERIFY(e.oAddHolidayBtn->isEnabled());
        QCOMPARE(captions(e).at(8), QStringLiteral("2019-01-01"));
        QCOMPARE(captions(e).at(9), QStringLiteral("2019-05-01"));

        // Cancelled: nothing added.
        Answers cancel(true, [](QDialog*) { return 0; });
        // The dialog handler returns 0, as Cancel would, so the row count stays at 23.
        QTest::mouseClick(e.oAddHolidayBtn, Qt::LeftButton);
        QCOMPARE(e.Rows().size(), 8 + 15);
    }

    // With holidays disabled the plan's date is dropped on SetPlan: only the eight fixed rows show
    // and GetPlan returns no holidays.
    void holidaysNotAllowed()
    {
        RecPlanEdit e;
        CPlanBean p;
        CExPlanBean h;
        h.strDate = "2027-01-01";
        p.holidays.push_back(h);
        e.SetHolidayEnabled(false);
        e.SetPlan(p);
        QCOMPARE(captions(e), kWeek);
        CPlanBean back;
        e.GetPlan(back);
        QVERIFY(back.holidays.empty());
        QVERIFY(e.oAddHolidayBtn->isHidden());
    }

    void templateOnThePage()
    {
        RecPlanEdit e;
        e.SetEditEnabled(true);
        // A template chosen on the page copies its periods into the grid, and the button caption
        // goes back to "Select".
        menuEntry(e, QStringLiteral("Work Day"))->trigger();
        QCOMPARE(e.btnSelTemp->text(), QStringLiteral("Select"));
        CPlanBean p;
        e.GetPlan(p);
        // "Work Day" gives days[1] a single span from 08:00 to 18:00.
        QCOMPARE(spans(p.days[1].periods), QStringList{"08:00:00-18:00:00"});
        QVERIFY(e.templateTableView->isEnabled());
        QVERIFY(e.templateTableView->IsEditable());
        QVERIFY(e.oClearBtn->isEnabled());
        QTest::mouseClick(e.oClearBtn, Qt::LeftButton);
        e.GetPlan(p);
        // Clear leaves a plan equal to a default-constructed one.
        QVERIFY(p == CPlanBean());
    }

    void templateDialog()
    {
        PopCatcher pops;
        TemplateDlg dlg;
        RecPlanEdit& e = *dlg.widget;
        // The dialog opens on "All Day", and the edit-template button stays hidden inside it.
        QCOMPARE(e.btnSelTemp->text(), QStringLiteral("All Day"));
        QVERIFY(!e.oEditTemp->isVisibleTo(&dlg));
        // Returns 1 when all the edit controls are enabled, 0 when all are disabled, and -1 when
        // they disagree, so a single check covers all of them.
        auto editable = [&e]() {
            const bool on = e.oClearBtn->isEnabled();
            for (bool b : {e.oSaveBtn->isEnabled(), e.oRenameBtn->isEnabled(), e.templateTableView->isEnabled(),
                           e.templateTableView->TimeSectionEditor()->comboBox->isEnabled(),
                           e.templateTableView->IsEditable(), e.oAddHolidayBtn->isEnabled()})
                if (b != on)
                    return -1;
            return on ? 1 : 0;
        };
        // "All Day" and "Work Day" give 0, while "Night Shift" and "Template 2" give 1.
        QCOMPARE(editable(), 0);
        Answers noChange;
        menuEntry(e, QStringLiteral("Night Shift"))->trigger();
        QCOMPARE(editable(), 1);
        menuEntry(e, QStringLiteral("Work Day"))->trigger();
        QCOMPARE(editable(), 0);
        // Switching templates without a change asks nothing.
        QVERIFY(noChange.questions.isEmpty());

        // Rename "Template 2", then choose another template: the question; Yes saves it.
        menuEntry(e, QStringLiteral("Template 2"))->trigger();
        QCOMPARE(editable(), 1);
        {
            // Only accepts the rename dialog when it opens on "Template 2", typing "Weekend" as a
            // user would.
            Answers answers(true, [](QDialog* d) {
                auto* rename = qobject_cast<RecPlanTemplateRename*>(d);
                if (!rename || rename->GetName() != QLatin1String("Template 2"))
                    return 0;
                rename->lineEdit->clear();
                QTest::keyClicks(rename->lineEdit, QStringLiteral("Weekend"));
                return 1;
            });
            QTest::mouseClick(e.oRenameBtn, Qt::LeftButton);
            QCOMPARE(e.btnSelTemp->text(), QStringLiteral("Weekend"));
            QVERIFY(menuEntry(e, QStringLiteral("Weekend")));
            // Clearing the journal here lets calls() see only the save caused by switching away.
            SvcTesting::ClearJournal();
            menuEntry(e, QStringLiteral("All Day"))->trigger();
            QCOMPARE(answers.questions, QStringList{"The recording schedule has been changed. Save the settings?"});
        }
        // Answering Yes saved once with id 4 as the first argument, showed one success box, and
        // the service now holds the new name.
        QCOMPARE(calls("TempModifyElement").size(), 1);
        QVERIFY(calls("TempModifyElement").first().startsWith("4, Weekend"));
        QCOMPARE(pops.texts(), QStringList{"Configuration succeeded"});
        CPlanTemplateBean stored;
        QCOMPARE(svcm()->TempGetElement(4, stored), 0);
        QCOMPARE(stored.name, std::string("Weekend"));

        // A failed save keeps the change: choosing again asks again.
        menuEntry(e, QStringLiteral("Night Shift"))->trigger();
        QTest::mouseClick(e.oClearBtn, Qt::LeftButton);
        // The next TempModifyElement returns 2026, which shows the permission message, and the
        // cleared grid stays unsaved.
        SvcTesting::FailNext(QStringLiteral("TempModifyElement"), 2026);
        QTest::mouseClick(e.oSaveBtn, Qt::LeftButton);
        QCOMPARE(pops.texts().last(), QStringLiteral("You do not have device or operate permission."));
        Answers no(false);
        menuEntry(e, QStringLiteral("Work Day"))->trigger();
        // Since the change is kept, choosing another template asks again; answering No discards
        // it.
        QCOMPARE(no.questions.size(), 1);
        QCOMPARE(svcm()->TempGetElement(3, stored), 0);
        // Template 3 still has periods, so neither the failed save nor the No answer wrote the
        // cleared grid.
        QVERIFY(!spans(stored.plan.days[1].periods).isEmpty());
    }

    void editTemplateRebuildsMenu()
    {
        RecPlanEdit e;
        e.SetEditEnabled(true);
        // Gives template id 3 the name "Late Shift" in the dialog's working copy, then confirms
        // through OnClickOk, returning 1 only when it reports success.
        Answers answers(true, [](QDialog* d) {
            auto* dlg = qobject_cast<TemplateDlg*>(d);
            if (!dlg)
                return 0;
            CPlanTemplateBean& t = dlg->widget->WorkingTemplate();
            t.templateId = 3;
            t.name = "Late Shift";
            bool ok = false;
            dlg->OnClickOk(ok);
            return ok ? 1 : 0;
        });
        QTest::mouseClick(e.oEditTemp, Qt::LeftButton);
        QCOMPARE(answers.dialogs, 1);
        // The menu is rebuilt with the new name in place of "Night Shift".
        QCOMPARE(menuTexts(e), (QStringList{"All Day", "Work Day", "Late Shift", "Template 2"}));
    }

    void holidayDialog()
    {
        AddHolidayDlg dlg;
        // The holiday dialog starts on today as yyyy-MM-dd, and the label mirrors GetDate.
        QCOMPARE(dlg.GetDate(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(dlg.timeLable->text(), dlg.GetDate());
        dlg.calendarWidget->setSelectedDate(QDate(2019, 4, 8));
        emit dlg.calendarWidget->clicked(QDate(2019, 4, 8));
        QCOMPARE(dlg.GetDate(), QStringLiteral("2019-04-08"));
        QCOMPARE(dlg.timeLable->text(), QStringLiteral("2019-04-08"));
    }
};

QV_TEST_CLASS(TestRecPlanEdit)
#include "tst_recplan_edit.moc"
