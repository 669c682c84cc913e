// The alarm plan page, its plan list and the plan wizard with its alarm source step and the
// sub-type picker, driven as a user would and checked by what they show and ask the service.
#include "qv_test.h"
#include "alarmconfig_dialog.h"
#include "alarmconfig_form.h"
#include "alarmconfig_linkaction.h"
#include "alarmconfig_linkinfo.h"
#include "alarmconfig_plan.h"
#include "alarmconfig_planmodel.h"
#include "alarmconfig_source.h"
#include "alarmconfig_srclist.h"
#include "alarmconfig_srcpanel.h"
#include "alarmconfig_subtype.h"
#include "alarmconfig_wall.h"
#include "alarmplan_testutil.h"
#include "alarm_type_combobox.h"
#include "common_search_edit.h"
#include "custom_edit.h"
#include "alarmconfig_soundtextedit.h"
#include "custom_check.h"
#include "custom_iconbtn.h"
#include "my_messagbox.h"
#include "svc_testing_alarm_plan.h"
#include "tableviewex.h"
#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

using namespace alarmplantest;
using alarmcfgtest::calls;
using qvtest::PopCatcher;

namespace {

void clickHeader(QTableView* view, int section)
{
    // sectionViewportPosition is in viewport coordinates, so the click goes to the header's
    // viewport. The middle of the section avoids the resize handles at its edges.
    QHeaderView* h = view->horizontalHeader();
    const int x = h->sectionViewportPosition(section) + h->sectionSize(section) / 2;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
}

void tick(QAbstractItemModel* m, int row)
{
    // Ticks through the model's setData with CheckStateRole, as column 0's box would; the view
    // does not need to be shown.
    m->setData(m->index(row, 0), Qt::Checked, Qt::CheckStateRole);
}

int rowOf(QAbstractItemModel* m, int col, const QString& text)
{
    // Row of the first cell in col equal to text, or -1 when there is none.
    return column(m, col).indexOf(text);
}

// Ticks a node of a panel's tree as the box would.
bool tickNode(DevicePanel* panel, long long value, int nodeType)
{
    TreeModel* m = alarmcfgtest::modelOf(panel);
    TreeItem* item = treetest::find(m, value, nodeType);
    // A missing node gives false, so callers can QVERIFY on it instead of following a null item.
    if (!item)
        return false;
    // Passes on setData's result, so a tick the model refuses also gives false.
    return m->setData(treetest::indexOf(m, item), Qt::Checked, Qt::CheckStateRole);
}

// Clicks a node of the alarm type tree.
bool clickType(AlarmConfigSource* page, long long value, int nodeType)
{
    TreeModel* m = page->TypeModel();
    TreeItem* item = treetest::find(m, value, nodeType);
    if (!item)
        return false;
    // Clicks the row in the view, so the page reacts as it does to a user; tickNode goes through
    // the model instead.
    treetest::clickRow(page->oAlarmTypeTree, treetest::indexOf(m, item));
    return true;
}

// Clicks a type node of one group of the alarm type tree.
bool clickTypeIn(AlarmConfigSource* page, long long group, long long value)
{
    TreeModel* m = page->TypeModel();
    // TREE_NODE_ANY matches the group whatever its node type. A missing group gives null, and the
    // loop condition then skips the search and returns false.
    TreeItem* g = treetest::find(m, group, TREE_NODE_ANY);
    for (int r = 0; g && r < g->ChildCount(); ++r)
        if (TreeModel::ToId(g->Child(r)->bean.value) == value) {
            treetest::clickRow(page->oAlarmTypeTree, treetest::indexOf(m, g->Child(r)));
            return true;
        }
    return false;
}

// Sets the wizard's name box as typed.
void typeName(AlarmConfigDialog& dlg, const QString& name)
{
    // keyClicks appends to the text, so the box is cleared first; an empty name leaves it empty.
    dlg.InfoPage()->oNameEdit->clear();
    QTest::keyClicks(dlg.InfoPage()->oNameEdit, name);
}

// Node value of the lobby channel, used as the channel source in several tests.
const long long kLobby = 110;
const long long kMainDoor = ((0x40000000LL + 1) << 32) | 141;

} // namespace

class TestAlarmPlanList : public QObject
{
    Q_OBJECT
private slots:
    void init() { alarmcfgtest::resetSite(); }

    void seededPlans()
    {
        AlarmConfigPlan list;
        // The tester checks the model's signals and index rules on every change and reports breaks
        // as QtTest failures.
        QAbstractItemModelTester tester(list.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.RefreshPlanList();
        // Column 1 holds names, column 2 template names and column 3 the state, in the order the
        // plans were seeded.
        QCOMPARE(column(list.Model(), 1), (QStringList{"Entrance Motion", "Night Doors"}));
        QCOMPARE(column(list.Model(), 2), (QStringList{"Work Day", "Night Shift"}));
        QCOMPARE(column(list.Model(), 3), (QStringList{"Enabled", "Disabled"}));
        // A plan whose template is gone shows an empty cell.
        QVERIFY(SvcTesting::DeleteTemplate(3));
        // No RefreshPlanList runs between the deletion and this check, yet the template cell of
        // "Night Doors" is empty.
        QCOMPARE(column(list.Model(), 2), (QStringList{"Work Day", ""}));
    }

    void editNeedsExactlyOne_data()
    {
        QTest::addColumn<int>("ticked");
        // Zero ticks and two ticks must give the same message; Edit needs exactly one.
        QTest::newRow("none") << 0;
        QTest::newRow("two") << 2;
    }
    void editNeedsExactlyOne()
    {
        QFETCH(int, ticked);
        PopCatcher pop;
        // Seam counts the dialogs and message boxes raised through it; here dialogs must stay 0.
        Seam seam;
        AlarmConfigPlan list;
        list.RefreshPlanList();
        for (int r = 0; r < ticked; ++r)
            tick(list.Model(), r);
        QTest::mouseClick(list.btnEdit, Qt::LeftButton);
        QCOMPARE(pop.texts(), QStringList{"Please select one item."});
        QCOMPARE(seam.dialogs, 0);
        // A wrong tick count stops Edit before the plan is even fetched.
        QVERIFY(calls(QStringLiteral("AlarmGetPlan")).isEmpty());
    }

    void deleteAnsweredNo()
    {
        // Seam(false) answers the confirmation with no.
        Seam seam(false);
        AlarmConfigPlan list;
        list.RefreshPlanList();
        tick(list.Model(), 0);
        // Clearing the journal means calls() sees only what the Delete click causes.
        SvcTesting::ClearJournal();
        QTest::mouseClick(list.btnDel, Qt::LeftButton);
        QCOMPARE(seam.texts(), QStringList{"Deleting the plan(s) may affect existing services. Continue?"});
        QVERIFY(calls(QStringLiteral("AlarmDelPlan")).isEmpty());
        QVERIFY(calls(QStringLiteral("AlarmGetAllPlans")).isEmpty());
        // Answering no deletes nothing, reloads nothing and keeps the one tick.
        QCOMPARE(list.Model()->m_listChecked.size(), 1);
    }

    void deleteAnsweredYes()
    {
        Seam seam(true);
        AlarmConfigPlan list;
        list.RefreshPlanList();
        const long long id = planId(QStringLiteral("Night Doors"));
        // The row is found by name, so the test does not depend on where "Night Doors" sits.
        tick(list.Model(), rowOf(list.Model(), 1, QStringLiteral("Night Doors")));
        QTest::mouseClick(list.btnDel, Qt::LeftButton);
        // AlarmDelPlan gets the plan id as text, once, for the one ticked plan.
        QCOMPARE(calls(QStringLiteral("AlarmDelPlan")), QStringList{QString::number(id)});
        QCOMPARE(column(list.Model(), 1), QStringList{"Entrance Motion"});
        // The tick of the deleted plan is cleared with its row.
        QVERIFY(list.Model()->m_listChecked.isEmpty());
    }

    void enableWithOneRowFailing()
    {
        PopCatcher pop;
        AlarmConfigPlan list;
        list.RefreshPlanList();
        // The service fails the row of "Entrance Motion" with code 3, so only "Night Doors" is
        // enabled.
        SvcTesting::FailPlanRows({planId(QStringLiteral("Entrance Motion"))}, 3);
        tick(list.Model(), 0);
        tick(list.Model(), 1);
        SvcTesting::ClearJournal();
        QTest::mouseClick(list.btnEnable, Qt::LeftButton);
        // One summary message counts the successes and failures instead of showing one message per
        // plan.
        QCOMPARE(pop.texts(), QStringList{"Result: 1 succeeded, 1 failed."});
        // One reload after the whole batch, not one per plan.
        QCOMPARE(calls(QStringLiteral("AlarmGetAllPlans")).size(), 1);
        // Both rows read Enabled because "Entrance Motion" was already enabled when seeded; only
        // "Night Doors" changed.
        QCOMPARE(column(list.Model(), 3), (QStringList{"Enabled", "Enabled"}));
        // The ticks are cleared even though one row failed.
        QVERIFY(list.Model()->m_listChecked.isEmpty());
    }

    void disableNothingTicked()
    {
        PopCatcher pop;
        AlarmConfigPlan list;
        list.RefreshPlanList();
        QTest::mouseClick(list.btnDisable, Qt::LeftButton);
        QCOMPARE(pop.texts(), QStringList{"Please select at least one item."});
        // With no tick, the service is not called at all.
        QVERIFY(calls(QStringLiteral("AlarmEnablePlan")).isEmpty());
    }

    // With a keyword the header ticks the shown rows only; plan ids stay whole.
    void headerTicksVisibleRows()
    {
        AlarmConfigPlan list;
        list.resize(900, 500);
        list.show();
        // Header clicks need a shown view with real section sizes.
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.RefreshPlanList();
        // Emits the search edit's signal directly, as typing the keyword would.
        emit list.oSearchEdit->input_changed(QStringLiteral("night"));
        // "Entrance Motion" at row 0 does not contain "night", so it is hidden.
        QVERIFY(list.oTableView->isRowHidden(0));
        clickHeader(list.oTableView, 0);
        // The tick list holds whole plan ids, and only the visible plan's id.
        QCOMPARE(list.Model()->m_listChecked, QList<long long>{planId(QStringLiteral("Night Doors"))});
        QCOMPARE(list.Model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(list.Model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    // Sorting by name moves the plans themselves; a tick stays with its plan, and only the
    // tick column takes ticks.
    void sortKeepsTicks()
    {
        AlarmConfigPlan list;
        QAbstractItemModelTester tester(list.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.resize(900, 500);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.RefreshPlanList();
        const long long night = planId(QStringLiteral("Night Doors"));
        tick(list.Model(), rowOf(list.Model(), 1, QStringLiteral("Night Doors")));
        // Column 1 refuses a check state, so setData returns false and the tick list stays as it
        // was.
        QVERIFY(!list.Model()->setData(list.Model()->index(0, 1), Qt::Checked, Qt::CheckStateRole));
        const QStringList up{"Entrance Motion", "Night Doors"};
        const QStringList down{"Night Doors", "Entrance Motion"};
        // Two clicks give one ascending and one descending sort. Which comes first is read from
        // the header's indicator rather than assumed.
        for (int click = 0; click < 2; ++click) {
            clickHeader(list.oTableView, 1);
            const bool descending = list.oTableView->horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder;
            QCOMPARE(column(list.Model(), 1), descending ? down : up);
            // Plans() is reordered along with the rows, so row i and Plans().at(i) stay the same
            // plan.
            QCOMPARE(QString::fromStdString(list.Plans().at(descending ? 0 : 1).name), QStringLiteral("Night Doors"));
            // Ticks are kept by plan id, so sorting leaves them as they are.
            QCOMPARE(list.Model()->m_listChecked, QList<long long>{night});
            QCOMPARE(list.Model()->index(descending ? 0 : 1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
            QCOMPARE(list.Model()->index(descending ? 1 : 0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        }
    }

    void failedReloadShowsNothing()
    {
        PopCatcher pop;
        AlarmConfigPlan list;
        list.RefreshPlanList();
        // Only the next AlarmGetAllPlans fails, with code 3; the first refresh above has already
        // filled the list.
        SvcTesting::FailNext(QStringLiteral("AlarmGetAllPlans"), 3);
        list.RefreshPlanList();
        // A failed reload empties the list instead of keeping the old rows.
        QCOMPARE(list.Model()->rowCount(), 0);
        // treetest::errorText(3) is the message expected for code 3.
        QCOMPARE(pop.texts(), QStringList{treetest::errorText(3)});
    }
};

class TestAlarmPlanPage : public QObject
{
    Q_OBJECT
private slots:
    void init() { alarmcfgtest::resetSite(); }

    void eventsReloadTheirOwnList()
    {
        AlarmConfigForm page;
        QCOMPARE(page.tabWidget->tabText(0), QStringLiteral("Alarm Plan"));
        QCOMPARE(page.tabWidget->tabText(1), QStringLiteral("Alarm to Video Wall Task"));
        QCOMPARE(page.PlanList()->Model()->rowCount(), 2);
        // Reload count of the task list before any event, for comparison after events 71 and 72.
        const int taskLoads = page.TaskList()->ReloadCount();
        SvcTesting::ClearJournal();
        page.RefreshPage();
        // RefreshPage here makes no service call at all.
        QVERIFY(SvcTesting::JournalOps().isEmpty());

        // An alarm-plan event with code 69 reloads neither list.
        SvcTesting::Raise(EVENT_GROUP_ALARM_PLAN, CEventBean(69));
        SvcTesting::WaitEvents();
        // Delivers any queued signals from the event before checking that nothing was reloaded.
        QCoreApplication::processEvents();
        QVERIFY(calls(QStringLiteral("AlarmGetAllPlans")).isEmpty());

        // A tick set before event 71, so the reload can be seen to clear it.
        tick(page.PlanList()->Model(), 0);
        SvcTesting::Raise(EVENT_GROUP_ALARM_PLAN, CEventBean(71));
        // The event comes in asynchronously, so QTRY_COMPARE waits for the reload.
        QTRY_COMPARE(calls(QStringLiteral("AlarmGetAllPlans")).size(), 1);
        QVERIFY(page.PlanList()->Model()->m_listChecked.isEmpty());
        // Event 71 reloads the plan list only; the task list's count is unchanged.
        QCOMPARE(page.TaskList()->ReloadCount(), taskLoads);

        SvcTesting::Raise(EVENT_GROUP_ALARM_PLAN, CEventBean(72));
        // Event 72 reloads the task list only, and the plan list is not fetched a second time.
        QTRY_COMPARE(page.TaskList()->ReloadCount(), taskLoads + 1);
        QCOMPARE(calls(QStringLiteral("AlarmGetAllPlans")).size(), 1);
    }

    // A plan stored elsewhere shows up through event 70.
    void addedElsewhere()
    {
        AlarmConfigForm page;
        CAlarmPlanBean p;
        p.name = "From Elsewhere";
        p.templateId = 1;
        // The plan is added through the service directly, not through the page; 0 is the success
        // code.
        QCOMPARE(CServiceManager::GetInstance()->AlarmAddPlan(p), 0);
        // The 2 seeded plans plus the one added here give 3 rows.
        QTRY_COMPARE(page.PlanList()->Model()->rowCount(), 3);
    }
};

class TestAlarmPlanWizard : public QObject
{
    Q_OBJECT

    // Adds "Lobby Camera" under Video Channel > Motion Detection Started on the source step.
    static void addLobbyMotion(AlarmConfigDialog& dlg)
    {
        // The dialog is shown only when it is not yet visible, so the helper also works on a
        // dialog that is already shown.
        if (!dlg.isVisible()) {
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        }
        AlarmConfigSource* src = dlg.SourcePage();
        // 501 is the alarm-type node the Lobby Camera source is added under; a missing node fails
        // here rather than later.
        QVERIFY(clickType(src, 501, TREE_NODE_ALARM_TYPE));
        QVERIFY(tickNode(src->oAlarmSrcPanel, kLobby, TREE_NODE_CHANNEL));
        QTest::mouseClick(src->btnAdd, Qt::LeftButton);
        // The source list must hold exactly one source after Add.
        QCOMPARE(src->oSrcList->GetSourceCount(), 1);
    }

private slots:
    void init() { alarmcfgtest::resetSite(); }

    void newPlanStartsOnBasicInfo()
    {
        // Id -1 opens the wizard for a new plan.
        AlarmConfigDialog dlg(-1);
        QCOMPARE(dlg.stackedWidget->currentIndex(), 0);
        QVERIFY(dlg.btnPrev->isHidden());
        // On step 0 only Next is shown; Prev and OK appear on later steps.
        QVERIFY(dlg.btnOK->isHidden());
        QVERIFY(!dlg.btnNext->isHidden());
        // The label of the current step carries this highlight colour.
        QCOMPARE(dlg.label->styleSheet(), QStringLiteral("QLabel{color:#FF9933;}"));
        QCOMPARE(dlg.btnGlobal->objectName(), QStringLiteral("btnGlobal"));
        QCOMPARE(dlg.btnNext->objectName(), QStringLiteral("btnStep"));
        QCOMPARE(dlg.InfoPage()->cbxTemplate->currentText(), QStringLiteral("All Day"));
    }

    void leavingBasicInfo_data()
    {
        QTest::addColumn<bool>("clearTemplate");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pop");
        // A missing template is reported in an OK message box; a missing or taken name is reported
        // by a pop message. In every case the wizard stays on step 0.
        QTest::newRow("no template, no name") << true << QString() << "Please select one time template." << QString();
        QTest::newRow("no name") << false << QString() << QString() << "Please enter alarm plan name.";
        // "Night Doors" is a seeded plan, so the name is taken.
        QTest::newRow("taken name") << false << "Night Doors" << QString() << "The name already exists.";
    }
    void leavingBasicInfo()
    {
        QFETCH(bool, clearTemplate);
        QFETCH(QString, name);
        QFETCH(QString, box);
        QFETCH(QString, pop);
        PopCatcher popCatcher;
        Seam seam;
        AlarmConfigDialog dlg(-1);
        if (clearTemplate)
            dlg.InfoPage()->ClearTemplate();
        typeName(dlg, name);
        QTest::mouseClick(dlg.btnNext, Qt::LeftButton);
        QCOMPARE(dlg.stackedWidget->currentIndex(), 0);
        if (box.isEmpty()) {
            QVERIFY(seam.boxes.isEmpty());
        } else {
            QCOMPARE(seam.texts(), QStringList{box});
            QCOMPARE(seam.boxes.first().boxType, int(MSG_BOX_OK));
        }
        QCOMPARE(popCatcher.texts(), pop.isEmpty() ? QStringList() : QStringList{pop});
    }

    void triggerActionsWithoutSources()
    {
        PopCatcher pop;
        AlarmConfigDialog dlg(-1);
        typeName(dlg, QStringLiteral("Fresh Plan"));
        // btnLink tries to jump to the trigger actions. With no source the wizard stops on step 1
        // and reports it, and OK and Prev are shown there.
        QTest::mouseClick(dlg.btnLink, Qt::LeftButton);
        QCOMPARE(pop.texts(), QStringList{"Please add at least one alarm source."});
        QCOMPARE(dlg.stackedWidget->currentIndex(), 1);
        QVERIFY(!dlg.btnOK->isHidden());
        QVERIFY(!dlg.btnPrev->isHidden());
        QCOMPARE(dlg.label_2->styleSheet(), QStringLiteral("QLabel{color:#FF9933;}"));
    }

    // A refused store keeps every entry; OK again stores the same plan.
    void refusedStoreKeepsEntries()
    {
        PopCatcher pop;
        AlarmConfigDialog dlg(-1);
        typeName(dlg, QStringLiteral("Fresh Plan"));
        // Template index 1, which is stored below as template id 2.
        dlg.InfoPage()->cbxTemplate->setCurrentIndex(1);
        dlg.InfoPage()->btnEnableSound->setChecked(true);
        QTest::mouseClick(dlg.btnNext, Qt::LeftButton);
        addLobbyMotion(dlg);
        // Only the next AlarmAddPlan fails, with code 2026.
        SvcTesting::FailNext(QStringLiteral("AlarmAddPlan"), 2026);
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        QCOMPARE(pop.texts(), QStringList{treetest::errorText(2026)});
        // A refused store leaves the dialog open with result Rejected.
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(dlg.InfoPage()->oNameEdit->text(), QStringLiteral("Fresh Plan"));
        QCOMPARE(dlg.SourcePage()->oSrcList->GetSourceCount(), 1);
        // The second OK stores the same entries, since nothing was reset.
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        CAlarmPlanBean stored;
        QCOMPARE(CServiceManager::GetInstance()->AlarmGetPlan(planId(QStringLiteral("Fresh Plan")), stored), 0);
        QCOMPARE(stored.templateId, 2LL);
        QCOMPARE(stored.soundEnabled, 1);
        QCOMPARE(int(stored.rules.size()), 1);
        QVERIFY(stored.rules.front().src == (CAlarmSrcBean{501, 0, kLobby}));
        // The stored rule gets an id from the service, above 0.
        QCOMPARE(stored.rules.front().ruleId > 0, true);
    }

    // Editing and storing unchanged gives back the same plan, carried fields and all.
    void roundTrip()
    {
        // The plan is read before editing, so it can be compared field by field after the store.
        const long long id = planId(QStringLiteral("Entrance Motion"));
        CAlarmPlanBean before;
        QCOMPARE(CServiceManager::GetInstance()->AlarmGetPlan(id, before), 0);
        AlarmConfigDialog dlg(id);
        // The stored "${3}" and "${1}" are shown as names, as in the text tests.
        QCOMPARE(dlg.InfoPage()->oSoundTextEdit->text(), QStringLiteral("Alarm at ${Alarm Time} on ${Device}"));
        QCOMPARE(dlg.SourcePage()->oSrcList->GetSourceCount(), 2);
        QTest::mouseClick(dlg.btnLink, Qt::LeftButton);
        QCOMPARE(dlg.stackedWidget->currentIndex(), 2);
        // The action step shows the first rule's source.
        QVERIFY(dlg.ActionPage()->ShownSource() == before.rules.front().src);
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Storing an existing plan modifies it exactly once instead of adding a new one.
        QVERIFY(calls(QStringLiteral("AlarmModifyPlan")).size() == 1);
        CAlarmPlanBean after;
        QCOMPARE(CServiceManager::GetInstance()->AlarmGetPlan(id, after), 0);
        QCOMPARE(after.name, before.name);
        QCOMPARE(after.soundText, before.soundText);
        QCOMPARE(after.remarks, before.remarks);
        QCOMPARE(after.enabled, before.enabled);
        QCOMPARE(after.soundEnabled, before.soundEnabled);
        QCOMPARE(after.templateId, before.templateId);
        QCOMPARE(int(after.rules.size()), 2);
        const CAlarmLinkRule& a = after.rules.front();
        const CAlarmLinkRule& b = before.rules.front();
        QCOMPARE(a.ruleId, b.ruleId);
        // Action ids and values are carried through unchanged, not regenerated.
        QCOMPARE(a.tvwallActions.front().value, b.tvwallActions.front().value);
        QCOMPARE(a.tvwallActions.front().actionId, b.tvwallActions.front().actionId);
        QCOMPARE(a.texts, b.texts);
        QCOMPARE(a.liveActions.front().linkChannel, b.liveActions.front().linkChannel);
        QCOMPARE(a.presetActions.front().presetNo, b.presetActions.front().presetNo);
        QCOMPARE(after.rules.back().switchActions.front().linkChannel, before.rules.back().switchActions.front().linkChannel);
    }

    void templateDeletedMeanwhile()
    {
        Seam seam;
        const long long id = planId(QStringLiteral("Night Doors"));
        AlarmConfigDialog dlg(id);
        // btnSrc goes to the source step while the dialog holds template 3.
        QTest::mouseClick(dlg.btnSrc, Qt::LeftButton);
        // The template is deleted after the dialog has loaded it.
        QVERIFY(SvcTesting::DeleteTemplate(3));
        SvcTesting::ClearJournal();
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        // OK reports the deleted template, goes back to step 0, clears the template index to -1
        // and stores nothing.
        QCOMPARE(seam.texts(), QStringList{"The time template has been deleted."});
        QCOMPARE(dlg.stackedWidget->currentIndex(), 0);
        QCOMPARE(dlg.InfoPage()->GetTemplateIndex(), -1);
        QVERIFY(calls(QStringLiteral("AlarmModifyPlan")).isEmpty());
        // A template chosen again: stored.
        dlg.InfoPage()->cbxTemplate->setCurrentIndex(0);
        QTest::mouseClick(dlg.btnNext, Qt::LeftButton);
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        CAlarmPlanBean after;
        QCOMPARE(CServiceManager::GetInstance()->AlarmGetPlan(id, after), 0);
        QCOMPARE(after.templateId, 1LL);
        // The rule's source keeps sub type 100401 through the template change.
        QCOMPARE(after.rules.front().src.subType, 100401);
    }

    // A plan that cannot be read is not shown: its error text and Rejected.
    void unreadablePlanIsNotShown()
    {
        PopCatcher pop;
        Seam seam;
        AlarmConfigPlan list;
        list.RefreshPlanList();
        tick(list.Model(), 0);
        // Only the next AlarmGetPlan fails, with code 8, so Edit shows the error and opens no
        // dialog.
        SvcTesting::FailNext(QStringLiteral("AlarmGetPlan"), 8);
        QTest::mouseClick(list.btnEdit, Qt::LeftButton);
        QCOMPARE(seam.dialogs, 0);
        QCOMPARE(pop.texts(), QStringList{treetest::errorText(8)});
        // A dialog for an id the service cannot read is not ready, and Run returns Rejected.
        AlarmConfigDialog dlg(12345);
        QVERIFY(!dlg.IsReady());
        QCOMPARE(dlg.Run(), int(QDialog::Rejected));
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);   // hidden and inert
        QVERIFY(calls(QStringLiteral("AlarmAddPlan")).isEmpty());
    }

    // Sources removed on the source step lose their rules; the rest keep theirs.
    void rulesFollowSources()
    {
        AlarmConfigDialog dlg(planId(QStringLiteral("Entrance Motion")));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTest::mouseClick(dlg.btnSrc, Qt::LeftButton);
        AlarmConfigSrcList* list = dlg.SourcePage()->oSrcList;
        // "Entrance Motion" has two sources; row 1 is ticked and deleted.
        tick(list->Model(), 1);
        QTest::mouseClick(list->btnDel, Qt::LeftButton);
        // The source that remains is Lobby Camera motion, so the helper's count of 1 still holds.
        addLobbyMotion(dlg);   // already listed: nothing added
        QCOMPARE(list->GetSourceCount(), 1);
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        CAlarmPlanBean after;
        QCOMPARE(CServiceManager::GetInstance()->AlarmGetPlan(planId(QStringLiteral("Entrance Motion")), after), 0);
        QCOMPARE(int(after.rules.size()), 1);
        // The rule that remains keeps its live action.
        QCOMPARE(int(after.rules.front().liveActions.size()), 1);
    }
};

class TestAlarmPlanSources : public QObject
{
    Q_OBJECT
private slots:
    void init() { alarmcfgtest::resetSite(); }

    // Under a keyword or type filter the tick header ticks and unticks the shown rows only, the
    // filter stays, and Delete removes only shown ticked rows (a tick on a hidden row stays).
    void tickAllAndDeleteUnderFilter_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("shown");
        // Keyword "entrance" matches rows 0 and 2; type 505 matches rows 2 and 4. Row 1 matches
        // neither.
        QTest::newRow("keyword") << "entrance" << 0 << QList<int>{0, 2};
        QTest::newRow("type") << "" << 505 << QList<int>{2, 4};
    }
    void tickAllAndDeleteUnderFilter()
    {
        QFETCH(QString, keyword);
        QFETCH(int, type);
        QFETCH(QList<int>, shown);
        PopCatcher pop;
        // Each entry gives the alarm type, the sub type and then the source's node value.
        const QList<CAlarmSrcBean> sources = {{501, 0, 102}, {501, 0, 103}, {505, 0, 102}, {19, 0, 101}, {505, 0, 111}};
        AlarmConfigSrcList list;
        list.resize(482, 400);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.SetSources(sources);
        if (type != 0)
            QVERIFY(list.oAlarmTypeCbx->SelectCode(type, false));
        QTest::keyClicks(list.oKeyEdit, keyword);
        // Return applies the keyword typed above.
        QTest::keyClick(list.oKeyEdit, Qt::Key_Return);
        QAbstractItemModel* m = list.Model();
        TableViewEx* table = list.oAlarmSrcTable;
        // Both lambdas read the live view and model at each call, so they see each later state.
        const auto shownRows = [&] {
            QList<int> out;
            for (int r = 0; r < m->rowCount(); ++r)
                if (!table->isRowHidden(r))
                    out << r;
            return out;
        };
        const auto tickedRows = [&] {
            QList<int> out;
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                    out << r;
            return out;
        };
        QCOMPARE(shownRows(), shown);

        // Three header clicks tick the shown rows, untick them and tick them again; the filter
        // stays in place each time.
        clickHeader(table, 0);
        QCOMPARE(tickedRows(), shown);
        QCOMPARE(shownRows(), shown);
        clickHeader(table, 0);
        QCOMPARE(tickedRows(), QList<int>());
        QCOMPARE(shownRows(), shown);
        clickHeader(table, 0);
        QCOMPARE(tickedRows(), shown);

        const int hidden = 1;   // Reception motion: neither keyword nor type
        QVERIFY(table->isRowHidden(hidden));
        // The hidden row is ticked too; it has to survive Delete.
        tick(m, hidden);
        QTest::mouseClick(list.btnDel, Qt::LeftButton);
        QVERIFY(pop.texts().isEmpty());
        QList<CAlarmSrcBean> kept;
        list.GetSources(kept);
        QList<CAlarmSrcBean> expected;
        // Expected: every source except the shown rows, so row 1 stays despite its tick.
        for (int i = 0; i < sources.size(); ++i)
            if (!shown.contains(i))
                expected << sources.at(i);
        QCOMPARE(kept.size(), expected.size());
        for (int i = 0; i < kept.size(); ++i)
            QVERIFY(kept.at(i) == expected.at(i));

        // Only a hidden row ticked: nothing to delete.
        list.oKeyEdit->clear();
        // A keyword that hides row 0; with only that row ticked, Delete finds nothing shown and
        // ticked.
        QTest::keyClicks(list.oKeyEdit, QStringLiteral("Corridor"));
        QTest::keyClick(list.oKeyEdit, Qt::Key_Return);
        QVERIFY(table->isRowHidden(0));
        tick(m, 0);
        QTest::mouseClick(list.btnDel, Qt::LeftButton);
        QCOMPARE(pop.texts(), QStringList{"Please select at least one item."});
        // The count is unchanged from after the first deletion.
        QCOMPARE(list.GetSourceCount(), expected.size());
    }

    void typeTreeAndDeviceTree()
    {
        AlarmConfigSource page;
        page.resize(1100, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.SetAlarmSources({});
        TreeModel* devices = alarmcfgtest::modelOf(page.oAlarmSrcPanel);
        QVERIFY(treetest::allItems(devices).isEmpty());
        // The type tree has 8 top-level nodes.
        QCOMPARE(page.TypeModel()->Root()->ChildCount(), 8);

        // "Device" lists devices without channels; adding gives device sources.
        QVERIFY(clickType(&page, 19, TREE_NODE_ALARM_TYPE));
        QVERIFY(treetest::find(devices, 101, TREE_NODE_DEVICE));
        for (TreeItem* i : treetest::allItems(devices))
            QVERIFY(i->bean.nodeType == TREE_NODE_DEVICE || i->bean.nodeType == TREE_NODE_ORG
                    || i->bean.nodeType == TREE_NODE_DEV_GROUP);
        // Device 101 is ticked and added as a device source with type 19.
        QVERIFY(tickNode(page.oAlarmSrcPanel, 101, TREE_NODE_DEVICE));
        QTest::mouseClick(page.btnAdd, Qt::LeftButton);
        QList<CAlarmSrcBean> got;
        page.GetAlarmSources(got);
        QCOMPARE(got.size(), 1);
        QVERIFY(got.first() == (CAlarmSrcBean{19, 0, 101}));
        // Column 2 shows the device's name.
        QCOMPARE(page.oSrcList->Model()->index(0, 2).data().toString(), QStringLiteral("NVR Main"));
        QList<qint64> ticked;
        // After Add the panel reports no ticked devices.
        QVERIFY(!page.oAlarmSrcPanel->GetCheckedDevices(ticked, false));

        // A group node empties the device tree.
        QVERIFY(clickType(&page, ALARM_GROUP_VIDEO_CHANNEL, TREE_NODE_ANY));
        QVERIFY(treetest::allItems(devices).isEmpty());
        // Clicking a group node leaves no current group.
        QCOMPARE(page.CurrentGroup(), int(ALARM_GROUP_NONE));
    }

    void channelSourceAndSorting()
    {
        AlarmConfigSource page;
        page.resize(1100, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.SetAlarmSources({});
        QAbstractItemModelTester tester(page.oSrcList->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The same channel added under two types gives two rows.
        QVERIFY(clickType(&page, 505, TREE_NODE_ALARM_TYPE));   // video loss
        QVERIFY(tickNode(page.oAlarmSrcPanel, kLobby, TREE_NODE_CHANNEL));
        QTest::mouseClick(page.btnAdd, Qt::LeftButton);
        QVERIFY(clickType(&page, 501, TREE_NODE_ALARM_TYPE));   // motion
        QVERIFY(tickNode(page.oAlarmSrcPanel, kLobby, TREE_NODE_CHANNEL));
        QTest::mouseClick(page.btnAdd, Qt::LeftButton);
        QAbstractItemModel* m = page.oSrcList->Model();
        QCOMPARE(column(m, 2), (QStringList{"Lobby Camera:Lobby Camera", "Lobby Camera:Lobby Camera"}));
        // Column 1 numbers the rows 1 and 2, and it still reads 1 and 2 after the sort: the
        // numbers follow position, not source.
        QCOMPARE(column(m, 1), (QStringList{"1", "2"}));
        page.oSrcList->resize(482, 400);
        page.oSrcList->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.oSrcList));
        const QString first = m->index(0, 3).data().toString();
        const QString second = m->index(1, 3).data().toString();
        QVERIFY(first > second);   // "Video Loss ..." after "Motion ..."
        clickHeader(page.oSrcList->oAlarmSrcTable, 3);
        // Sorting by column 3 swaps the two rows.
        QCOMPARE(column(m, 3), (QStringList{second, first}));
        QCOMPARE(column(m, 1), (QStringList{"1", "2"}));
        QList<CAlarmSrcBean> got;
        page.GetAlarmSources(got);
        // GetAlarmSources follows the sorted order, so motion (501) comes first.
        QCOMPARE(got.first().alarmType, 501);
        QCOMPARE(got.last().alarmType, 505);
    }

    void externalAlarmByBellKind()
    {
        AlarmConfigSource page;
        page.resize(1100, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.SetAlarmSources({});
        TreeModel* devices = alarmcfgtest::modelOf(page.oAlarmSrcPanel);
        const long long bell = ((0x40000000LL + 4) << 32) | 140;
        QVERIFY(clickTypeIn(&page, ALARM_GROUP_EXTERNAL, 0));    // Seho: the demo bell is Hitec
        QVERIFY(!treetest::find(devices, bell, TREE_NODE_ALARM_IN));
        // Type index 1 of the external group lists the bell as an alarm input, and no node there
        // is a channel.
        QVERIFY(clickTypeIn(&page, ALARM_GROUP_EXTERNAL, 1));
        QVERIFY(treetest::find(devices, bell, TREE_NODE_ALARM_IN));
        for (TreeItem* i : treetest::allItems(devices))
            QVERIFY(i->bean.nodeType != TREE_NODE_CHANNEL);
        QVERIFY(tickNode(page.oAlarmSrcPanel, bell, TREE_NODE_ALARM_IN));
        QTest::mouseClick(page.btnAdd, Qt::LeftButton);
        QList<CAlarmSrcBean> got;
        page.GetAlarmSources(got);
        QCOMPARE(got.size(), 1);
        // The bell input is stored under type 601.
        QVERIFY(got.first() == (CAlarmSrcBean{601, 0, bell}));
    }

    // 128 sources at most, ticked items already listed counted twice.
    void limitOfSources()
    {
        PopCatcher pop;
        AlarmConfigSource page;
        page.resize(1100, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        std::list<CAlarmLinkRule> rules;
        // 120 sources are already listed before any tick.
        for (int i = 0; i < 120; ++i) {
            CAlarmLinkRule r;
            r.src = CAlarmSrcBean{501, 0, 1000000LL + i};
            rules.push_back(r);
        }
        page.SetAlarmSources(rules);
        QVERIFY(clickType(&page, 19, TREE_NODE_ALARM_TYPE));
        QList<long long> devs;
        for (TreeItem* i : treetest::allItems(alarmcfgtest::modelOf(page.oAlarmSrcPanel)))
            if (i->bean.nodeType == TREE_NODE_DEVICE)
                devs << TreeModel::ToId(i->bean.value);
        QVERIFY(devs.size() >= 9);
        // Eight ticked devices bring 120 up to 128 without any message.
        for (int i = 0; i < 8; ++i)
            QVERIFY(tickNode(page.oAlarmSrcPanel, devs.at(i), TREE_NODE_DEVICE));
        QVERIFY(pop.texts().isEmpty());
        // A ninth tick would make 129: the limit message appears as kind 1, and the tick is not
        // kept, so 8 remain.
        QVERIFY(tickNode(page.oAlarmSrcPanel, devs.at(8), TREE_NODE_DEVICE));
        QCOMPARE(pop.texts(), QStringList{"The number of selected alarm sources reached the upper limit."});
        QCOMPARE(pop.kinds(), QList<int>{1});
        QList<qint64> ticked;
        page.oAlarmSrcPanel->GetCheckedDevices(ticked, false);
        QCOMPARE(ticked.size(), 8);
    }

    // Sub types switched on again for a plan that uses them; the delete button switches off.
    void subTypesOfPlans()
    {
        // Switches on the panel sub types and, of the door ones, only 100402.
        std::list<long long> panel, door{100402};
        CServiceManager::GetInstance()->GetAlarmType(ALARM_GROUP_ALARM_PANEL, panel);
        QCOMPARE(CServiceManager::GetInstance()->InitAlarmSubType(panel, door), 0);
        AlarmConfigDialog dlg(planId(QStringLiteral("Night Doors")));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTest::mouseClick(dlg.btnSrc, Qt::LeftButton);
        AlarmConfigSource* page = dlg.SourcePage();
        TreeItem* doors = treetest::find(page->TypeModel(), ALARM_GROUP_ACCESS_CTRL, TREE_NODE_ANY);
        QVERIFY(doors);
        // Both door sub types show under access control: "Door Forced Open" because the plan uses
        // it, "Door Held Open" because it was switched on above.
        QCOMPARE(treetest::childTexts(doors), (QStringList{"Door Forced Open", "Door Held Open"}));
        QCOMPARE(page->oSrcList->Model()->index(0, 3).data().toString(), QStringLiteral("Door Forced Open"));
        QCOMPARE(page->oSrcList->Model()->index(0, 2).data().toString(), QStringLiteral("Access Controller:Main Door"));
        TreeItem* held = treetest::find(page->TypeModel(), 100402, TREE_NODE_ALARM_TYPE);
        // Button 101 on the "Door Held Open" row removes that sub type through RemoveAlarmSubType.
        QVERIFY(treetest::clickButton(page->oAlarmTypeTree, treetest::indexOf(page->TypeModel(), held), 101));
        QCOMPARE(calls(QStringLiteral("RemoveAlarmSubType")), QStringList{"100402"});
        // The tree is rebuilt after the removal, so QTRY_COMPARE waits for it.
        QTRY_COMPARE(treetest::childTexts(treetest::find(page->TypeModel(), ALARM_GROUP_ACCESS_CTRL, TREE_NODE_ANY)),
                     QStringList{"Door Forced Open"});
        // The plan's one source, which uses the other sub type, stays listed.
        QCOMPARE(page->oSrcList->GetSourceCount(), 1);
    }
};

class TestAlarmSubTypePicker : public QObject
{
    Q_OBJECT
private slots:
    void init() { alarmcfgtest::resetSite(); }

    void modesListTheirRange_data()
    {
        QTest::addColumn<bool>("panel");
        QTest::newRow("door") << false;
        QTest::newRow("panel") << true;
    }
    void modesListTheirRange()
    {
        QFETCH(bool, panel);
        // true opens panel mode, false door mode.
        AlarmConfigSubType dlg(panel);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Add Alarm Type"));
        const QList<TreeItem*> items = treetest::allItems(dlg.Model());
        QVERIFY(!items.isEmpty());
        bool sawEdge = false;
        for (TreeItem* i : items) {
            const long long code = TreeModel::ToId(i->bean.value);
            // Door mode lists only codes from 100400 to 100999; panel mode lists none of them.
            QCOMPARE(code >= 100400 && code <= 100999, !panel);
            // Each mode must also list its range's edge code: 100999 in door mode, 101000 in panel
            // mode.
            sawEdge = sawEdge || code == (panel ? 101000 : 100999);
        }
        QVERIFY(sawEdge);
        QList<long long> ticked;
        dlg.Model()->GetCheckedIds(ticked, TREE_NODE_ALARM_TYPE, true, false);
        std::sort(ticked.begin(), ticked.end());
        // After construction three codes are ticked in each mode.
        QCOMPARE(ticked, panel ? (QList<long long>{100101, 100102, 100103}) : (QList<long long>{100401, 100402, 100403}));
    }

    void allUntickedSwitchesTheGroupOff()
    {
        AlarmConfigSubType dlg(false);
        dlg.Model()->UncheckAll();
        SvcTesting::ClearJournal();
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Unticking every door code and pressing OK sends the panel list unchanged and an empty
        // door list.
        QCOMPARE(calls(QStringLiteral("InitAlarmSubType")), QStringList{"[100101,100102,100103], []"});
    }

    void cancelCallsNothing()
    {
        AlarmConfigSubType dlg(true);
        dlg.Model()->UncheckAll();
        SvcTesting::ClearJournal();
        QTest::mouseClick(dlg.btnCancel, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // Cancel makes no service call, even after the ticks were changed.
        QVERIFY(SvcTesting::JournalOps().isEmpty());
    }
};

// A plan added with mouse and keys on the page shown on its own, as a new user would; with
// QV_SHOTS set the steps are saved there as pictures.
class TestAlarmPlanWalkthrough : public QObject
{
    Q_OBJECT

    static void shot(QWidget* w, const QString& name)
    {
        // Without QV_SHOTS set, no picture is saved.
        const QString dir = qEnvironmentVariable("QV_SHOTS");
        if (!dir.isEmpty())
            w->window()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

private slots:
    void init() { alarmcfgtest::resetSite(); }

    void addPlanByHand()
    {
        PopCatcher pop;
        AlarmConfigForm page;
        page.resize(1100, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        shot(&page, QStringLiteral("1_plan_page"));
        // The lambda drives the wizard it is given; each early return gives 0, which equals
        // QDialog::Rejected.
        Seam seam(true, [](QDialog* d) {
            auto* dlg = qobject_cast<AlarmConfigDialog*>(d);
            if (!dlg)
                return 0;
            dlg->show();
            if (!QTest::qWaitForWindowExposed(dlg))
                return 0;
            AlarmConfigLinkInfo* info = dlg->InfoPage();
            QTest::mouseClick(info->oNameEdit, Qt::LeftButton);
            QTest::keyClicks(info->oNameEdit, QStringLiteral("Lobby Watch"));
            info->cbxTemplate->setFocus();
            // Down moves from "All Day" to the next template, "Work Day".
            QTest::keyClick(info->cbxTemplate, Qt::Key_Down);   // "Work Day"
            QTest::mouseClick(info->btnEnableSound, Qt::LeftButton);
            // The click goes to the QCheckBox inside checkEnable.
            QTest::mouseClick(info->checkEnable->findChild<QCheckBox*>(), Qt::LeftButton);
            QTest::mouseClick(info->oSoundTextEdit, Qt::LeftButton);
            QTest::keyClicks(info->oSoundTextEdit, QStringLiteral("Motion at "));
            info->ExpressionMenu()->actions().at(1)->trigger();   // ${Device}
            shot(dlg, QStringLiteral("2_basic_info"));
            QTest::mouseClick(dlg->btnNext, Qt::LeftButton);
            AlarmConfigSource* src = dlg->SourcePage();
            if (!clickType(src, 501, TREE_NODE_ALARM_TYPE))
                return 0;
            TreeModel* m = alarmcfgtest::modelOf(src->oAlarmSrcPanel);
            TreeItem* lobby = treetest::find(m, kLobby, TREE_NODE_CHANNEL);
            if (!lobby)
                return 0;
            // The row is scrolled into view before it is ticked through the model, as in tickNode.
            const QRect r = treetest::showRow(alarmcfgtest::viewOf(src->oAlarmSrcPanel), treetest::indexOf(m, lobby));
            m->setData(treetest::indexOf(m, lobby), Qt::Checked, Qt::CheckStateRole);
            Q_UNUSED(r);
            QTest::mouseClick(src->btnAdd, Qt::LeftButton);
            shot(dlg, QStringLiteral("3_alarm_source"));
            QTest::mouseClick(dlg->btnNext, Qt::LeftButton);
            shot(dlg, QStringLiteral("4_trigger_actions"));
            QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
            return dlg->result();
        });
        QTest::mouseClick(page.PlanList()->btnAdd, Qt::LeftButton);
        QCOMPARE(seam.dialogs, 1);
        QVERIFY(pop.texts().isEmpty());
        // QTRY_COMPARE waits for the list to reload after the store.
        QTRY_COMPARE(column(page.PlanList()->Model(), 1), (QStringList{"Entrance Motion", "Night Doors", "Lobby Watch"}));
        QCOMPARE(column(page.PlanList()->Model(), 2).last(), QStringLiteral("Work Day"));
        QCOMPARE(column(page.PlanList()->Model(), 3).last(), QStringLiteral("Enabled"));
        shot(&page, QStringLiteral("5_new_row"));
        CAlarmPlanBean stored;
        QCOMPARE(CServiceManager::GetInstance()->AlarmGetPlan(planId(QStringLiteral("Lobby Watch")), stored), 0);
        // The shown "${Device}" is stored as "${1}".
        QCOMPARE(stored.soundText, std::string("Motion at ${1}"));
        QCOMPARE(stored.soundEnabled, 1);
        QCOMPARE(stored.enabled, 1);
        QVERIFY(stored.rules.front().src == (CAlarmSrcBean{501, 0, kLobby}));
    }
};

QV_TEST_CLASS(TestAlarmPlanList)
QV_TEST_CLASS(TestAlarmPlanPage)
QV_TEST_CLASS(TestAlarmPlanWizard)
QV_TEST_CLASS(TestAlarmPlanSources)
QV_TEST_CLASS(TestAlarmSubTypePicker)
QV_TEST_CLASS(TestAlarmPlanWalkthrough)
#include "tst_alarmplan_ui.moc"
