// The recording plan page: choosing cameras, Enable, Save, the change question, read-only and
// offline cameras, and Copy To with its dialog.
#include "qv_test.h"
#include "qv_pop_catcher.h"
#include "custom_check.h"
#include "recplan_chn_panel.h"
#include "recplan_copy_panel.h"
#include "recplan_copy_to.h"
#include "recplan_edit.h"
#include "recplan_form.h"
#include "recplan_table_view.h"
#include "recplan_testutil.h"
#include "tree_panel_util.h"
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

using namespace recplantest;
using qvtest::PopCatcher;

namespace {

// findChild returns the first TreeViewEx below the panel, or null when there is none, so each
// panel used here is expected to hold a single tree view.
TreeViewEx* viewOf(QWidget* panel)
{
    return panel->findChild<TreeViewEx*>();
}

// qobject_cast gives null when the view's model is not a TreeModel, and callers use the result
// without checking it.
TreeModel* modelOf(QWidget* panel)
{
    return qobject_cast<TreeModel*>(viewOf(panel)->model());
}

// The row is clicked as a user would, so the page runs its own selection handling, including the
// save question. The function returns false when the channel is not in the group tree, so callers
// can wrap it in QVERIFY.
bool clickCamera(RecPlanForm& page, long long chn)
{
    TreeModel* m = modelOf(page.groupPanelWidget);
    TreeItem* item = treetest::find(m, chn, TREE_NODE_CHANNEL);
    if (!item)
        return false;
    treetest::clickRow(viewOf(page.groupPanelWidget), treetest::indexOf(m, item));
    return true;
}

// The click goes to the QCheckBox inside the openCheckBox wrapper, so the wrapper reacts as it
// does to a real click. Each call toggles the state, so a second call undoes the first.
void tickEnable(RecPlanForm& page)
{
    QTest::mouseClick(page.openCheckBox->findChild<QCheckBox*>(), Qt::LeftButton);
}

// A page shown as the main window shows it.
struct Page
{
    RecPlanForm page;
    // The constructor waits until the window is exposed, so clicks land on laid-out rows; a failed
    // QVERIFY only returns early from the constructor.
    Page()
    {
        page.resize(1400, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
};

} // namespace

// Each slot starts from a freshly seeded site, and the slots named with a _data suffix feed table
// rows to the slot of the same name.
class TestRecPlanForm : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function, so no test sees plans or journal lines left
    // by another.
    void init() { resetSite(); }

    void editSwitchAndSave()
    {
        PopCatcher pops;
        Page p;
        RecPlanForm& page = p.page;
        // Save stays disabled until a camera is selected.
        QVERIFY(!page.oLocalSaveBtn->isEnabled());
        QVERIFY(clickCamera(page, 102));   // Entrance Camera: plan off
        QVERIFY(!page.openCheckBox->isChecked());
        QVERIFY(page.openCheckBox->isEnabled());
        QVERIFY(page.oLocalSaveBtn->isEnabled());
        // While the plan is off, the grid cannot be edited; enabling the plan below makes it
        // editable.
        QVERIFY(!page.oLocalPlan->templateTableView->isEnabled());

        tickEnable(page);
        QVERIFY(page.openCheckBox->isChecked());
        QVERIFY(page.oLocalPlan->templateTableView->isEnabled());
        RecPlanTableViewEx* grid = page.oLocalPlan->templateTableView;
        grid->SetCurrentRow(1);
        grid->copyTo(0);   // Tuesday's "All Day" to every row: nothing changes yet
        grid->SetCurrentRow(0);
        // Quarter 40 starts at 40 × 15 = 600 minutes, which is why the stored Monday below breaks
        // at 10:00 and resumes at 10:15.
        grid->DelTimeIndex(40);   // erase 10:00-10:15 on Monday

        // This answers yes to the page's questions while it lives and records each question text,
        // so switching cameras saves the edit.
        Answers answers(true);
        // The journal is cleared so that calls() returns only the save caused by the camera
        // switch.
        SvcTesting::ClearJournal();
        QVERIFY(clickCamera(page, 103));
        QCOMPARE(answers.questions, QStringList{"The recording schedule has been changed. Save the settings?"});
        QCOMPARE(pops.texts(), QStringList{"Configuration succeeded"});
        const QStringList saved = calls("CameraSetLocalRecordPlan");
        QCOMPARE(saved.size(), 1);
        // A journal line starts with the channel and the enabled flag, and d1 lists Monday's
        // periods, each written with a /-1 suffix.
        QVERIFY(saved.first().startsWith("102, enabled=1 "));
        QVERIFY(saved.first().contains("d1[00:00:00-10:00:00/-1 10:15:00-24:00:00/-1]"));
        CLocalRecordPlanBean stored;
        // The plan is read back from the service to prove that it was stored and not only
        // journaled.
        QCOMPARE(svcm()->CameraGetLocalRecordPlan(102, stored), 0);
        QCOMPARE(stored.nEnabled, 1);
        QCOMPARE(spans(stored.plan.days[1].periods), (QStringList{"00:00:00-10:00:00", "10:15:00-24:00:00"}));

        // Reception Camera shows its dates; leaving it unchanged asks nothing.
        QCOMPARE(page.oLocalPlan->Rows().size(), 11);
        // Camera 103's eight week rows plus its three dates give the 11 rows checked above. Moving
        // on to 113 with nothing edited keeps the question count at one.
        QVERIFY(clickCamera(page, 113));
        QCOMPARE(answers.questions.size(), 1);

        // Clicking the current camera again with No drops the edit.
        page.oLocalPlan->templateTableView->SetCurrentRow(0);
        // Erasing quarter 0 of the all-day Monday makes an edit that the No answer below must
        // throw away.
        page.oLocalPlan->templateTableView->DelTimeIndex(0);
        Answers no(false);
        // Clicking the same camera still asks the question. With No, the plan is reloaded, so
        // Monday shows the whole day again.
        QVERIFY(clickCamera(page, 113));
        QCOMPARE(no.questions.size(), 1);
        CPlanBean shown;
        // GetPlan reads what the grid now holds, not what the service stored.
        page.oLocalPlan->GetPlan(shown);
        QCOMPARE(spans(shown.days[1].periods), QStringList{"00:00:00-24:00:00"});
    }

    void saveButton()
    {
        PopCatcher pops;
        Page p;
        RecPlanForm& page = p.page;
        QVERIFY(clickCamera(page, 113));
        page.oLocalPlan->templateTableView->SetCurrentRow(6);
        // Quarter 95 is the last one of the row, 23:45 to 24:00.
        page.oLocalPlan->templateTableView->DelTimeIndex(95);
        // Only the next save fails, with code 2026. The page shows the permission message and
        // keeps the edit, so the second click saves it.
        SvcTesting::FailNext(QStringLiteral("CameraSetLocalRecordPlan"), 2026);
        QTest::mouseClick(page.oLocalSaveBtn, Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList{"You do not have device or operate permission."});
        QTest::mouseClick(page.oLocalSaveBtn, Qt::LeftButton);
        QCOMPARE(pops.texts().last(), QStringLiteral("Configuration succeeded"));
        Answers answers;
        QVERIFY(clickCamera(page, 110));
        // When the plan is saved before the switch, the page has nothing to ask.
        QVERIFY(answers.questions.isEmpty());   // saved: nothing to ask
        QVERIFY(page.localStorageBtn->isVisible());   // Lobby Camera has storage settings

        // Enable cleared: the plan goes off with an empty week.
        tickEnable(page);
        QVERIFY(!page.openCheckBox->isChecked());
        QVERIFY(page.oLocalSaveBtn->isEnabled());
        QVERIFY(!page.localStorageBtn->isVisible());
        // Saving with Enable cleared stores the flag 0 together with a default, empty CPlanBean.
        QTest::mouseClick(page.oLocalSaveBtn, Qt::LeftButton);
        CLocalRecordPlanBean stored;
        QCOMPARE(svcm()->CameraGetLocalRecordPlan(110, stored), 0);
        QCOMPARE(stored.nEnabled, 0);
        QVERIFY(stored.plan == CPlanBean());
    }

    void defaultPlanFails()
    {
        PopCatcher pops;
        Page p;
        RecPlanForm& page = p.page;
        QVERIFY(clickCamera(page, 102));
        // Fetching the default plan fails once, while Enable is being ticked for camera 102, whose
        // plan is off.
        SvcTesting::FailNext(QStringLiteral("CameraGetDefaultLocalRecordPlan"), 3);
        tickEnable(page);
        // One message is shown for the failed fetch, but the box stays ticked and the grid stays
        // editable.
        QCOMPARE(pops.texts().size(), 1);
        QVERIFY(page.openCheckBox->isChecked());
        QVERIFY(page.oLocalPlan->templateTableView->isEnabled());
        SvcTesting::ClearJournal();
        QTest::mouseClick(page.oLocalSaveBtn, Qt::LeftButton);
        // The save that follows still journals enabled=0 for 102.
        QVERIFY(calls("CameraSetLocalRecordPlan").first().startsWith("102, enabled=0 "));
    }

    void templatesAfterLogin()
    {
        SvcTesting::Reset();   // nobody logged in: the page is built before login
        Page p;
        // Before login, the template button has no menu or an empty one.
        QVERIFY(!p.page.oLocalPlan->btnSelTemp->menu() || p.page.oLocalPlan->btnSelTemp->menu()->isEmpty());
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
        // RefreshPage runs after login. The four actions match the four template ids the store
        // seeds.
        p.page.RefreshPage();
        QCOMPARE(p.page.oLocalPlan->btnSelTemp->menu()->actions().size(), 4);
    }

    void camerasNotEditable_data()
    {
        QTest::addColumn<long long>("chn");
        QTest::addColumn<bool>("planShown");
        // The service still hands out camera 172's plan, although with code 4, so it is shown but
        // locked.
        QTest::newRow("read-only plan") << 172LL << true;
        // The offline camera is never fetched, so its grid stays empty.
        QTest::newRow("offline camera") << 105LL << false;
    }

    void camerasNotEditable()
    {
        QFETCH(long long, chn);
        QFETCH(bool, planShown);
        PopCatcher pops;
        Page p;
        RecPlanForm& page = p.page;
        SvcTesting::ClearJournal();
        QVERIFY(clickCamera(page, chn));
        QVERIFY(pops.isEmpty());
        // The read-only camera is fetched once and the offline camera not at all.
        QCOMPARE(calls("CameraGetLocalRecordPlan").size(), planShown ? 1 : 0);
        // Every editing control is disabled for both kinds of camera.
        for (QWidget* w : {static_cast<QWidget*>(page.openCheckBox), static_cast<QWidget*>(page.oLocalSaveBtn),
                           static_cast<QWidget*>(page.oLocalCopyBtn),
                           static_cast<QWidget*>(page.oLocalPlan->templateTableView),
                           static_cast<QWidget*>(page.oLocalPlan->btnSelTemp)})
            QVERIFY(!w->isEnabled());
        CPlanBean shown;
        page.oLocalPlan->GetPlan(shown);
        // The read-only camera shows its single Monday period, and the offline camera shows none.
        QCOMPARE(spans(shown.days[1].periods).size(), planShown ? 1 : 0);
    }

    void copyTo()
    {
        PopCatcher pops;
        Page p;
        RecPlanForm& page = p.page;
        QVERIFY(clickCamera(page, 102));
        int runs = 0;
        QStringList dialogPops;
        // The handler runs for each dialog opened while the Answers object lives. A dialog that is
        // not the copy dialog, or a failed check, yields 0 as the result.
        Answers answers(true, [&](QDialog* d) {
            auto* dlg = qobject_cast<RecPlanCopyTo*>(d);
            if (!dlg)
                return 0;
            ++runs;
            TreeModel* m = modelOf(dlg->oGroupPanel);
            // The tree rebuilt for the source device: online channels of NVR Main only.
            if (!QTest::qWaitFor([&]() { return treetest::find(m, 103, TREE_NODE_CHANNEL) != nullptr; }))
                return 0;
            // Camera 105 is offline and camera 113 is on another device, so either one appearing
            // in the tree fails the run.
            if (treetest::find(m, 105, TREE_NODE_CHANNEL) || treetest::find(m, 113, TREE_NODE_CHANNEL))
                return 0;
            QTest::mouseClick(dlg->btnOk, Qt::LeftButton);   // nothing ticked
            dialogPops = pops.texts();
            // The first run returns right after the refused OK, so no copy is made.
            if (runs == 1)
                return dlg->result();
            for (long long chn : {103LL, 104LL}) {
                TreeItem* item = treetest::find(m, chn, TREE_NODE_CHANNEL);
                // The check state is set through the model's CheckStateRole, the same role a click
                // on the box changes.
                m->setData(treetest::indexOf(m, item), Qt::Checked, Qt::CheckStateRole);
            }
            QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
            return dlg->result();
        });
        SvcTesting::ClearJournal();
        QTest::mouseClick(page.oLocalCopyBtn, Qt::LeftButton);
        // The first run shows only the dialog's own message, and no copy job starts.
        QCOMPARE(dialogPops, QStringList{"Please select a record."});
        QVERIFY(calls("CopyRecplan").isEmpty());

        QTest::mouseClick(page.oLocalCopyBtn, Qt::LeftButton);
        QCOMPARE(runs, 2);
        const QStringList copied = calls("CopyRecplan");
        QCOMPARE(copied.size(), 1);
        // The job lists the ticked channels in order and carries camera 102's plan, which is off,
        // so enabled=0.
        QVERIFY(copied.first().startsWith("103,104, enabled=0 "));
        QVERIFY(copied.first().endsWith(", 0"));
        // Only the dialog's own message of each run; the page shows none for the copy.
        QCOMPARE(pops.texts(), (QStringList{"Please select a record.", "Please select a record."}));
        // Copy To does not save the source camera's plan.
        QVERIFY(calls("CameraSetLocalRecordPlan").isEmpty());
        // The copy panel's static list holds only the source channel 102 after both runs.
        QCOMPARE(RecPlanCopyPanel::s_sourceDevices, QList<qint64>{102});
    }
};

QV_TEST_CLASS(TestRecPlanForm)
#include "tst_recplan_form.moc"
