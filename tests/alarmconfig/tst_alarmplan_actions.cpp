// The trigger actions step of the plan wizard: the live-view, preset and alarm-output lists,
// the alarm-to-wall action with its task picker, and the step keeping one rule per source.
#include "qv_test.h"
#include "alarmconfig_dialog.h"
#include "alarmconfig_linkaction.h"
#include "alarmconfig_linklive.h"
#include "alarmconfig_linkpreset.h"
#include "alarmconfig_linkswitch.h"
#include "alarmconfig_linkwall.h"
#include "alarmconfig_srclist.h"
#include "alarmconfig_walldlg.h"
#include "alarmplan_testutil.h"
#include "alarmtask_panel.h"
#include "alarmtask_testutil.h"
#include "custom_edit.h"
#include "tableviewex.h"
#include "tree_device_panel.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

using namespace alarmtasktest;
using alarmcfgtest::calls;
using qvtest::PopCatcher;

namespace {

// Every helper and test reaches the service through this singleton, so all of them read and write
// the same stored site.
CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Channel nodes of a list's tree in tree order.
QList<long long> treeChannels(DevicePanel* tree, int nodeType)
{
    QList<long long> out;
    // Walks every item the tree's model holds and keeps only nodes of the requested type. This
    // lets the same tree be searched for channel nodes or alarm-output nodes, and the ids come
    // back in tree order.
    for (TreeItem* item : treetest::allItems(alarmcfgtest::modelOf(tree)))
        if (item->bean.nodeType == nodeType)
            out << TreeModel::ToId(item->bean.value);
    return out;
}

// Ticks a node through the model's CheckStateRole, the same way a user's click on the box would.
// It returns false when no node of that id and type exists, so callers can QVERIFY that the tick
// landed.
bool tickChannel(DevicePanel* tree, long long id, int nodeType = TREE_NODE_CHANNEL)
{
    TreeModel* m = alarmcfgtest::modelOf(tree);
    TreeItem* item = treetest::find(m, id, nodeType);
    return item && m->setData(treetest::indexOf(m, item), Qt::Checked, Qt::CheckStateRole);
}

// Device records of the device nodes of a tree.
QList<CDeviceBean> treeDevices(DevicePanel* tree)
{
    QList<CDeviceBean> out;
    // For each device node, fetches the full device record from the service by the node's id.
    // Tests use it to check the category and kind fields, which the tree itself does not show.
    for (TreeItem* item : treetest::allItems(alarmcfgtest::modelOf(tree)))
        if (item->bean.nodeType == TREE_NODE_DEVICE) {
            CDeviceBean d;
            svcm()->DevGetElement(TreeModel::ToId(item->bean.value), d);
            out << d;
        }
    return out;
}

QStringList names(QTableWidget* t)
{
    QStringList out;
    // Column 1 holds the channel name. A row with no item there gives an empty string, so the
    // result stays aligned with row numbers.
    for (int r = 0; r < t->rowCount(); ++r)
        out << (t->item(r, 1) ? t->item(r, 1)->text() : QString());
    return out;
}

QCheckBox* box(QTableWidget* t, int row)
{
    // Each row's check box is a cell widget in column 0. The result is null if the row has no
    // widget there or the widget is another type.
    return qobject_cast<QCheckBox*>(t->cellWidget(row, 0));
}

CLinkLiveBean live(long long channel, int seconds)
{
    // Only the channel and play time are set; every other field keeps the bean's own initial
    // value.
    CLinkLiveBean b;
    b.linkChannel = channel;
    b.playSeconds = seconds;
    return b;
}

CLinkWallBean wallAction(long long task, int seconds)
{
    CLinkWallBean b;
    b.taskId = task;
    b.playSeconds = seconds;
    return b;
}

// Clicks the source list's row showing this source.
bool clickSource(AlarmConfigLinkAction& page, const CAlarmSrcBean& src)
{
    TableViewEx* view = page.oSrcList->oAlarmSrcTable;
    // Clicks column 1 of each row in turn and stops at the first row for which the page reports
    // this source as shown. Every row before the match gets clicked too. It returns false once all
    // rows have been tried.
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        const QRect rect = view->visualRect(view->model()->index(r, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        if (page.ShownSource() == src)
            return true;
    }
    return false;
}

CAlarmLinkRule rule(const CAlarmSrcBean& src)
{
    // A rule with only its source set; all of its action lists start empty.
    CAlarmLinkRule r;
    r.src = src;
    return r;
}

// Both sources share their first two fields and differ only in the last one, so the page must
// treat them as two separate sources.
const CAlarmSrcBean kSrcA{501, 0, 110};
const CAlarmSrcBean kSrcB{501, 0, 102};

} // namespace

// Tests the live-view, preset and alarm-output lists on their own, without the step page that
// normally hosts them.
class TestAlarmActionLists : public QObject
{
    Q_OBJECT
private slots:
    // Every test starts from the state resetSite sets up, so rows, tasks or plans added by one
    // test never reach the next.
    void init() { alarmcfgtest::resetSite(); }

    // The live and preset trees may only hold devices of category 0, 4 or 5. The output tree may
    // only hold devices with a bit set in the low 14 bits of their kind, and it lists alarm-output
    // nodes instead of channel nodes.
    void treesHoldTheirDevices()
    {
        AlarmConfigLinkLive liveList;
        AlarmConfigLinkPreset presetList;
        AlarmConfigLinkSwitch outputList;
        for (DevicePanel* tree : {liveList.ui->oTree, presetList.ui->oTree}) {
            const QList<CDeviceBean> devices = treeDevices(tree);
            QVERIFY(!devices.isEmpty());
            for (const CDeviceBean& d : devices)
                QVERIFY2(d.deviceCategory == 0 || d.deviceCategory == 4 || d.deviceCategory == 5, d.name.c_str());
        }
        // The dual-lens right channel must appear as its own channel node in the live tree.
        QVERIFY(treetest::find(alarmcfgtest::modelOf(liveList.ui->oTree), kDualLensRight, TREE_NODE_CHANNEL));
        const QList<CDeviceBean> outputs = treeDevices(outputList.ui->oTree);
        QVERIFY(!outputs.isEmpty());
        for (const CDeviceBean& d : outputs)
            QVERIFY2((d.deviceKind & 0x3FFF) != 0, d.name.c_str());
        QVERIFY(treeChannels(outputList.ui->oTree, TREE_NODE_CHANNEL).isEmpty());
        QVERIFY(!treeChannels(outputList.ui->oTree, TREE_NODE_ALARM_OUT).isEmpty());
    }

    // At most 16 rows: the first channels in tree order fill the list, the rest are refused.
    void rowLimit()
    {
        // Collects the texts of the pop-up messages raised while the test runs, so the limit
        // message can be compared.
        PopCatcher pop;
        AlarmConfigLinkLive list;
        std::list<CLinkLiveBean> loaded;
        for (int i = 0; i < 14; ++i)
            loaded.push_back(live(900000 + i, 30));   // unknown channels: rows with only a box
        list.SetActionList(loaded);
        QCOMPARE(list.ui->oTable->rowCount(), 14);
        const QList<long long> chans = treeChannels(list.ui->oTree, TREE_NODE_CHANNEL);
        // Five ticked channels on top of 14 rows would make 19. Only 2 fit under the limit of 16,
        // so 3 are refused with a single message.
        QVERIFY(chans.size() >= 5);
        for (int i = 0; i < 5; ++i)
            QVERIFY(tickChannel(list.ui->oTree, chans.at(i)));
        QList<qint64> checked;
        // The tree's checked order is the order the list adds rows in, so rows 14 and 15 must hold
        // the first two checked channels.
        list.ui->oTree->GetCheckedChannels(checked, false);
        QTest::mouseClick(list.findChild<QPushButton*>(QStringLiteral("btnStep1")), Qt::LeftButton);
        QCOMPARE(pop.texts(), QStringList{"Up to 16 triggered actions are allowed."});
        QCOMPARE(list.ui->oTable->rowCount(), 16);
        // Each row keeps its channel id in the name item's UserRole data.
        QCOMPARE(list.ui->oTable->item(14, 1)->data(Qt::UserRole).toLongLong(), checked.at(0));
        QCOMPARE(list.ui->oTable->item(15, 1)->data(Qt::UserRole).toLongLong(), checked.at(1));
        // Unknown channels are dropped on save.
        std::list<CLinkLiveBean> saved;
        list.GetActionList(saved);
        // 16 rows minus the 14 unknown ones leaves the 2 channels added from the tree.
        QCOMPARE(int(saved.size()), 2);
    }

    // Channels already listed are dropped without a message; the rest are added.
    void listedChannelsDropped()
    {
        PopCatcher pop;
        AlarmConfigLinkLive list;
        list.SetActionList({live(kLobby, 10)});
        // Lobby is already a row, so ticking it again must not add a second Lobby row or raise a
        // message.
        QVERIFY(tickChannel(list.ui->oTree, kLobby));
        QVERIFY(tickChannel(list.ui->oTree, kDualLensRight));
        QTest::mouseClick(list.findChild<QPushButton*>(QStringLiteral("btnStep1")), Qt::LeftButton);
        QVERIFY(pop.texts().isEmpty());
        QCOMPARE(names(list.ui->oTable), (QStringList{"Lobby Camera", "Dual Lens Right"}));
        // Nothing checked: the tree's notice only.
        list.ui->oTree->UncheckAll();
        QTest::mouseClick(list.findChild<QPushButton*>(QStringLiteral("btnStep1")), Qt::LeftButton);
        // This message comes from the tree itself, and the table is left as it was.
        QCOMPARE(pop.texts(), QStringList{"Please select at least one channel."});
        QCOMPARE(list.ui->oTable->rowCount(), 2);
    }

    // 300 is one of the combo's entries, so it is shown and saved unchanged. 45 is not an entry,
    // so the combo shows no selection and saving falls back to 30. An unset -1 selects the
    // 30-second entry.
    void playTimes_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("saved");
        QTest::newRow("in the list") << 300 << "5 Minute(s)" << 300;
        QTest::newRow("not in the list") << 45 << "" << 30;
        QTest::newRow("unset") << -1 << "30 Second(s)" << 30;
    }
    void playTimes()
    {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, saved);
        AlarmConfigLinkLive list;
        // These fields are given non-initial values to check that saving does not carry them over
        // from the loaded action.
        CLinkLiveBean b = live(kDualLensRight, stored);
        b.actionId = 5;
        b.ownerId = 6;
        b.targetDevice = 7;
        b.actionType = 1;
        b.text = "carried";
        list.SetActionList({b});
        QCOMPARE(names(list.ui->oTable), QStringList{"Dual Lens Right"});
        auto* duration = qobject_cast<QComboBox*>(list.ui->oTable->cellWidget(0, 2));
        QVERIFY(duration);
        // The duration combo always offers seven choices.
        QCOMPARE(duration->count(), 7);
        QCOMPARE(duration->currentText(), shown);
        // The output list starts with two entries, to show that GetActionList replaces its
        // contents instead of appending.
        std::list<CLinkLiveBean> out{live(1, 1), live(2, 2)};
        list.GetActionList(out);
        QCOMPARE(int(out.size()), 1);
        const CLinkLiveBean& a = out.front();
        QCOMPARE(a.linkChannel, kDualLensRight);
        QCOMPARE(a.playSeconds, saved);
        // The saved action has only channel and play time taken from the row; ids, type and text
        // come back reset.
        QCOMPARE(a.actionId, -1LL);
        QCOMPARE(a.ownerId, -1LL);
        QCOMPARE(a.targetDevice, -1LL);
        QCOMPARE(a.actionType, 0);
        QVERIFY(a.text.empty());
    }

    void presetsAndOutputs()
    {
        AlarmConfigLinkPreset presets;
        CLinkPresetBean none, three;
        none.linkChannel = kDualLensRight;
        three.linkChannel = 113;
        three.presetNo = 3;
        presets.SetActionList({none, three});
        auto* p0 = qobject_cast<QComboBox*>(presets.ui->oTable->cellWidget(0, 2));
        auto* p1 = qobject_cast<QComboBox*>(presets.ui->oTable->cellWidget(1, 2));
        QVERIFY(p0 && p1);
        // An action with no preset number shows a blank entry, and later saves a preset number of
        // 0.
        QCOMPARE(p0->currentText(), QStringLiteral(" "));
        QCOMPARE(p1->currentText(), QStringLiteral("3"));
        std::list<CLinkPresetBean> saved;
        presets.GetActionList(saved);
        QCOMPARE(int(saved.size()), 2);
        QCOMPARE(saved.front().linkChannel, kDualLensRight);
        QCOMPARE(saved.front().presetNo, 0);
        QCOMPARE(saved.back().presetNo, 3);

        AlarmConfigLinkSwitch outputs;
        const QList<long long> outs = treeChannels(outputs.ui->oTree, TREE_NODE_ALARM_OUT);
        QVERIFY(!outs.isEmpty());
        // Only the first alarm output is ticked, so adding it must yield exactly one switch
        // action.
        QVERIFY(tickChannel(outputs.ui->oTree, outs.first(), TREE_NODE_ALARM_OUT));
        QTest::mouseClick(outputs.findChild<QPushButton*>(QStringLiteral("btnStep1")), Qt::LeftButton);
        std::list<CLinkSwitchBean> switches;
        outputs.GetActionList(switches);
        QCOMPARE(int(switches.size()), 1);
        QCOMPARE(switches.front().linkChannel, outs.first());
        // A switch action built from a tree row is saved with value -1.
        QCOMPARE(switches.front().value, -1);
        QCOMPARE(outputs.ui->oTable->horizontalHeaderItem(1)->text(), QStringLiteral("Alarm Output"));
    }

    // The header toggles every box; delete removes the checked rows only.
    void checkAllAndDelete()
    {
        AlarmConfigLinkLive list;
        QHeaderView* h = list.ui->oTable->horizontalHeader();
        emit h->sectionClicked(0);   // empty table: nothing happens
        list.SetActionList({live(kLobby, 30), live(kDualLensRight, 30), live(kEntranceCam, 30)});
        // Only the middle row (Dual Lens Right) is checked, so delete must remove it and leave the
        // other two in order.
        box(list.ui->oTable, 1)->setChecked(true);
        QTest::mouseClick(list.findChild<QPushButton*>(QStringLiteral("IconToolBtn_Del")), Qt::LeftButton);
        QCOMPARE(names(list.ui->oTable), (QStringList{"Lobby Camera", "Entrance Camera"}));
        // With one of two boxes checked, the header click checks all of them. A second click then
        // unchecks all.
        box(list.ui->oTable, 0)->setChecked(true);
        emit h->sectionClicked(0);
        QVERIFY(box(list.ui->oTable, 0)->isChecked() && box(list.ui->oTable, 1)->isChecked());
        emit h->sectionClicked(0);
        QVERIFY(!box(list.ui->oTable, 0)->isChecked() && !box(list.ui->oTable, 1)->isChecked());
    }
};

// Tests the step page that keeps one rule per alarm source and swaps the shown action lists when
// the source changes.
class TestAlarmActionStep : public QObject
{
    Q_OBJECT
private slots:
    void init() { alarmcfgtest::resetSite(); }

    // Rows added for A survive a visit to B; B shows its own stored rows.
    void rowsFollowTheShownSource()
    {
        AlarmConfigLinkAction page;
        CAlarmLinkRule a = rule(kSrcA), b = rule(kSrcB);
        // Only B has a stored row, so the first visit to A starts with an empty table.
        b.liveActions.push_back(live(kEntranceCam, 60));
        page.SetRules({a, b});
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // After SetRules, the first rule's source is the one shown.
        QVERIFY(page.ShownSource() == kSrcA);
        QVERIFY(tickChannel(page.oLinkLive->ui->oTree, kDualLensRight));
        QTest::mouseClick(page.oLinkLive->findChild<QPushButton*>(QStringLiteral("btnStep1")), Qt::LeftButton);
        QCOMPARE(names(page.oLinkLive->ui->oTable), QStringList{"Dual Lens Right"});
        QVERIFY(clickSource(page, kSrcB));
        // Switching to B shows B's stored row. The row added for A is held for A, not lost.
        QCOMPARE(names(page.oLinkLive->ui->oTable), QStringList{"Entrance Camera"});
        QVERIFY(clickSource(page, kSrcA));
        QCOMPARE(names(page.oLinkLive->ui->oTable), QStringList{"Dual Lens Right"});
        std::list<CAlarmLinkRule> rules;
        page.GetRules(rules);
        // GetRules returns the rules in the order they were set, with A's new row stored even
        // though it was added before the switch.
        QCOMPARE(rules.front().liveActions.front().linkChannel, kDualLensRight);
        QCOMPARE(rules.back().liveActions.front().linkChannel, kEntranceCam);
        // Link type 1 has a text, while type 3 maps to an empty string.
        QCOMPARE(AlarmConfigLinkAction::GetLinkTypeText(3), QString());
        QCOMPARE(AlarmConfigLinkAction::GetLinkTypeText(1), QStringLiteral("Goto Preset"));
    }

    // Removing the shown source drops its rule with its unsaved rows; a new source comes last.
    void sourcesChange()
    {
        AlarmConfigLinkAction page;
        CAlarmLinkRule b = rule(kSrcB);
        // B carries one switch action, so the test can see that B's rule survives the source
        // change intact.
        b.switchActions.push_back(CLinkSwitchBean());
        page.SetRules({rule(kSrcA), b});
        // The Lobby row goes into A, the shown source, and is never explicitly saved.
        QVERIFY(tickChannel(page.oLinkLive->ui->oTree, kLobby));
        QTest::mouseClick(page.oLinkLive->findChild<QPushButton*>(QStringLiteral("btnStep1")), Qt::LeftButton);
        const CAlarmSrcBean c{601, 0, 101};
        page.UpdateAlarmSources({c, kSrcB});
        // C becomes the shown source because it is first in the new list.
        QVERIFY(page.ShownSource() == c);
        // C has no actions, and A's Lobby row disappears with A's rule.
        QCOMPARE(page.oLinkLive->ui->oTable->rowCount(), 0);
        std::list<CAlarmLinkRule> rules;
        page.GetRules(rules);
        QCOMPARE(int(rules.size()), 2);
        QVERIFY(rules.front().src == kSrcB);
        QCOMPARE(int(rules.front().switchActions.size()), 1);
        QVERIFY(rules.back().src == c);
        // A rule created for a new source has not been stored yet, so its id is -1.
        QCOMPARE(rules.back().ruleId, -1LL);
    }

    // The count a list receives holds the other sources' actions of its kind only.
    void otherSourcesCount()
    {
        PopCatcher pop;
        AlarmConfigLinkAction page;
        CAlarmLinkRule a = rule(kSrcA), b = rule(kSrcB);
        // B holds 250 live actions and one wall action, while A, the shown source, holds one live
        // action.
        for (int i = 0; i < 250; ++i)
            b.liveActions.push_back(live(kLobby, 30));
        b.wallActions.push_back(wallAction(kLobbyTask, 30));
        a.liveActions.push_back(live(kEntranceCam, 30));
        page.SetRules({a, b});
        QList<qint32> seen;
        connect(page.oLinkLive, &AlarmConfigLinkLive::link_live_changed, this,
                [&seen](qint32& n) { seen << n; }, Qt::DirectConnection);
        const QList<long long> chans = treeChannels(page.oLinkLive->ui->oTree, TREE_NODE_CHANNEL);
        for (long long id : chans)
            tickChannel(page.oLinkLive->ui->oTree, id);
        QTest::mouseClick(page.oLinkLive->findChild<QPushButton*>(QStringLiteral("btnStep1")), Qt::LeftButton);
        // 250 is B's live count alone. A's own row and B's wall action are both excluded.
        QCOMPARE(seen, QList<qint32>{250});
        // 1 row + 250: only five more fit in the plan.
        const int left = chans.size() - 1;
        QVERIFY(left > 5);
        QCOMPARE(page.oLinkLive->ui->oTable->rowCount(), 6);
        // The long text is elided by the pop-up window.
        QVERIFY(!pop.texts().filter(QRegularExpression(QStringLiteral("^Up to 256 triggered actions of the same type"))).isEmpty());
        qint32 walls = -1;
        // Emitting the signal directly asks the page for the wall count. walls starts at -1, so a
        // reply is visible, and B's single wall action gives 1.
        emit page.oLinkWall->link_wall_changed(walls);
        QCOMPARE(walls, 1);
    }

    // OK right after an edit stores it, and the wall action goes with the plan.
    void okStoresTheShownSource()
    {
        // The seeded plan already has one live action and a wall action on the entrance task with
        // a play time of 60.
        const long long id = alarmplantest::planId(QStringLiteral("Entrance Motion"));
        AlarmConfigDialog dlg(id);
        // This opens the trigger actions step, so the page and its lists are filled from the
        // stored plan.
        QTest::mouseClick(dlg.btnLink, Qt::LeftButton);
        AlarmConfigLinkAction* page = dlg.ActionPage();
        AlarmConfigLinkWall* wall = page->oLinkWall;
        QCOMPARE(wall->ui->oTime->text(), QStringLiteral("60"));
        QList<qint64> picked;
        wall->ui->oTaskPanel->GetCheckedTasks(picked);
        QCOMPARE(picked, QList<qint64>{kEntranceTask});
        // The new row is added without switching sources, so OK must store the shown source's
        // unsaved rows itself.
        QVERIFY(tickChannel(page->oLinkLive->ui->oTree, kDualLensRight));
        QTest::mouseClick(page->oLinkLive->findChild<QPushButton*>(QStringLiteral("btnStep1")), Qt::LeftButton);
        wall->ui->oTime->setText(QStringLiteral("120"));
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        CAlarmPlanBean stored;
        QCOMPARE(svcm()->AlarmGetPlan(id, stored), 0);
        const CAlarmLinkRule& r = stored.rules.front();
        // One seeded live action plus the one just added makes 2.
        QCOMPARE(int(r.liveActions.size()), 2);
        QCOMPARE(r.liveActions.back().linkChannel, kDualLensRight);
        QCOMPARE(int(r.wallActions.size()), 1);
        QCOMPARE(r.wallActions.front().taskId, kEntranceTask);
        QCOMPARE(r.wallActions.front().playSeconds, 120);
        // The seeded tvwall action is kept next to the wall action.
        QCOMPARE(int(r.tvwallActions.size()), 1);
    }
};

class TestAlarmWallAction : public QObject
{
    Q_OBJECT
private slots:
    void init() { alarmcfgtest::resetSite(); }

    // The field keeps values from 30 to 3600 and takes at most four digits. 5 becomes 30, 9999
    // becomes 3600, and 12345 is cut to 1234 while typing, which is already in range.
    void playTimeField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("below") << "5" << "30";
        QTest::newRow("above") << "9999" << "3600";
        QTest::newRow("inside") << "45" << "45";
        QTest::newRow("five digits") << "12345" << "1234";
    }
    void playTimeField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        AlarmConfigLinkWall w;
        // A new wall action shows a play time of 60 before anything is loaded.
        QCOMPARE(w.ui->oTime->text(), QStringLiteral("60"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The field is focused and cleared first so the typed digits replace the 60 and are not
        // appended to it.
        w.ui->oTime->setFocus();
        w.ui->oTime->selectAll();
        QTest::keyClick(w.ui->oTime, Qt::Key_Backspace);
        QTest::keyClicks(w.ui->oTime, typed);
        QTest::keyClick(w.ui->oTime, Qt::Key_Return);
        QCOMPARE(w.ui->oTime->text(), kept);
    }

    void loadAndSave()
    {
        AlarmConfigLinkWall w;
        // Two walls: the last play time wins and both are saved with it.
        w.SetActionList({wallAction(kEntranceTask, 100), wallAction(kLobbyTask, 200)});
        QCOMPARE(w.ui->oTime->text(), QStringLiteral("200"));
        std::list<CLinkWallBean> saved;
        w.GetActionList(saved);
        QCOMPARE(int(saved.size()), 2);
        QCOMPARE(saved.front().taskId, kLobbyTask);   // South (2) before Control Room (3)
        QCOMPARE(saved.front().playSeconds, 200);
        QCOMPARE(saved.back().taskId, kEntranceTask);
        QCOMPARE(saved.back().playSeconds, 200);
        // Two tasks of one wall: the first given is picked, one record saved.
        CVideoWallScene second;
        second.wallId = kControlRoom;
        second.name = "Second";
        second.wnds.push_back(wnd(-1, 1, 0, 0, kUnit, kUnit));
        // AlarmAddTask fills in second.sceneId, which the following lines use as the task id.
        QCOMPARE(svcm()->AlarmAddTask(second), 0);
        // The second task and the entrance task share Control Room, and 12345 matches no task.
        // 12345 still supplies the last play time of 70, which the one saved record takes.
        w.SetActionList({wallAction(second.sceneId, 40), wallAction(kEntranceTask, 50), wallAction(12345, 70)});
        // saved still holds the earlier two records, so a size of 1 shows that GetActionList
        // replaces its contents.
        w.GetActionList(saved);
        QCOMPARE(int(saved.size()), 1);
        QCOMPARE(saved.front().taskId, second.sceneId);
        QCOMPARE(saved.front().playSeconds, 70);
        // An empty list unpicks all and keeps the time; an empty field saves 0.
        w.SetActionList({});
        QCOMPARE(w.ui->oTime->text(), QStringLiteral("70"));
        w.GetActionList(saved);
        QVERIFY(saved.empty());
        w.SetActionList({wallAction(kLobbyTask, 200)});
        w.ui->oTime->clear();
        w.GetActionList(saved);
        QCOMPARE(saved.front().playSeconds, 0);
    }
};

class TestAlarmTaskPicker : public QObject
{
    Q_OBJECT

    static TreeItem* taskItem(AlarmTaskPanel& p, long long id)
    {
        // Finds the task node of this id in the panel's model; null when the task is not listed.
        return treetest::find(p.Model(), id, TREE_NODE_ALARM_WALL_TASK);
    }
    static bool picked(AlarmTaskPanel& p, long long id)
    {
        TreeItem* item = taskItem(p, id);
        // The pick state is read from the node's icon, where the checked radio image marks a
        // picked task.
        return item && item->icon == QStringLiteral(":/pic/widget/radiobox_checked.png");
    }
    static void clickTask(AlarmTaskPanel& p, long long id)
    {
        TreeItem* item = taskItem(p, id);
        QVERIFY(item);
        // Fails the calling test through QVERIFY when the task is not in the tree.
        treetest::clickRow(p.treeView, treetest::indexOf(p.Model(), item));
    }

private slots:
    void init() { alarmcfgtest::resetSite(); }

    void wallsWithTheirTasks()
    {
        AlarmTaskPanel p;
        p.resize(300, 400);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // The tester checks the model's consistency through every rebuild that follows, not only
        // at the end.
        QAbstractItemModelTester tester(p.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The panel stays empty until RefreshTasks is called.
        QCOMPARE(p.Model()->rowCount(), 0);
        p.RefreshTasks();
        QCOMPARE(treetest::topTexts(p.Model()).size(), 4);
        TreeItem* room = treetest::find(p.Model(), kControlRoom, TREE_NODE_ANY);
        QVERIFY(room);
        QCOMPARE(treetest::childTexts(room), QStringList{"Entrance Alarm View"});
        QCOMPARE(room->icon, QStringLiteral(":/pic/tree_node/wall.png"));
        // A wall with no tasks is still listed, with no children.
        QCOMPARE(treetest::childTexts(treetest::find(p.Model(), kNorth, TREE_NODE_ANY)), QStringList());
        QVERIFY(!picked(p, kEntranceTask));

        // A second task on Control Room to move the pick to.
        CVideoWallScene second;
        second.wallId = kControlRoom;
        second.name = "Second";
        QCOMPARE(svcm()->AlarmAddTask(second), 0);
        QTRY_VERIFY(taskItem(p, second.sceneId));   // event 72 rebuilds
        // Entrance and Lobby are on different walls, so both picks stay.
        clickTask(p, kEntranceTask);
        clickTask(p, kLobbyTask);
        QVERIFY(picked(p, kEntranceTask) && picked(p, kLobbyTask));
        // Clicking a second task on Control Room moves that wall's pick away from the entrance
        // task and leaves Lobby's pick alone.
        clickTask(p, second.sceneId);
        QVERIFY(picked(p, second.sceneId) && !picked(p, kEntranceTask) && picked(p, kLobbyTask));
        // Clicking a picked task unpicks it.
        clickTask(p, second.sceneId);
        QVERIFY(!picked(p, second.sceneId) && picked(p, kLobbyTask));
        // out starts with 99, so the comparison shows GetCheckedTasks replaces the list.
        QList<qint64> out{99};
        p.GetCheckedTasks(out);
        QCOMPARE(out, QList<qint64>{kLobbyTask});
        // A click on a wall outside its button only rebuilds.
        TreeItem* south = treetest::find(p.Model(), kSouth, TREE_NODE_ANY);
        // The journal is cleared so only the calls made by this one click are counted.
        SvcTesting::ClearJournal();
        treetest::clickRow(p.treeView, treetest::indexOf(p.Model(), south));
        QCOMPARE(calls(QStringLiteral("AlarmGetAllTasks")).size(), 1);
        p.GetCheckedTasks(out);
        QCOMPARE(out, QList<qint64>{kLobbyTask});
        // A task deleted elsewhere stays picked until the host sets the picks.
        std::list<CBatchTaskResult> rows{CBatchTaskResult(kLobbyTask, 0)};
        QCOMPARE(svcm()->AlarmDelTask(rows), 0);
        QTRY_VERIFY(!taskItem(p, kLobbyTask));
        p.GetCheckedTasks(out);
        QCOMPARE(out, QList<qint64>{kLobbyTask});
    }

    // A wall's add button opens the editor on that wall; the new task comes unpicked.
    void addFromAWall()
    {
        AlarmTaskPanel p;
        p.resize(300, 400);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // The pick is set before the tree is built, and it must still show once the tasks are
        // loaded.
        p.SetCheckedTasks({kLobbyTask});
        p.RefreshTasks();
        qint64 shownWall = -1;
        // The handler receives each dialog the panel opens. For the wall editor it records the
        // chosen wall, names the task and presses OK.
        alarmcfgtest::Answers answers(true, [&shownWall](QDialog* d) {
            auto* dlg = qobject_cast<AlarmConfigWallDlg*>(d);
            if (!dlg)
                return 0;
            shownWall = dlg->ui->cbxWall->currentData().toLongLong();
            dlg->ui->oNameEdit->setText(QStringLiteral("South Second"));
            QTest::mouseClick(dlg->ui->btnOK, Qt::LeftButton);
            return dlg->result();
        });
        TreeItem* south = treetest::find(p.Model(), kSouth, TREE_NODE_ANY);
        // Button 1 on a wall row opens the editor for a new task on that wall.
        QVERIFY(treetest::clickButton(p.treeView, treetest::indexOf(p.Model(), south), 1));
        QCOMPARE(answers.dialogs.size(), 1);
        QCOMPARE(shownWall, kSouth);
        const long long added = taskId(QStringLiteral("South Second"));
        QVERIFY(added > 0);
        QVERIFY(taskItem(p, added));
        // The new task is listed but not picked, and the existing Lobby pick is kept.
        QVERIFY(!picked(p, added));
        QVERIFY(picked(p, kLobbyTask));
        // The edit button opens the task.
        qint64 editedName = 0;
        alarmcfgtest::Answers edit(true, [&editedName](QDialog* d) {
            auto* dlg = qobject_cast<AlarmConfigWallDlg*>(d);
            editedName = dlg && dlg->ui->oNameEdit->text() == QStringLiteral("Lobby Alarm View");
            return 0;
        });
        // Button 0 on a task row opens the editor on that task.
        QVERIFY(treetest::clickButton(p.treeView, treetest::indexOf(p.Model(), taskItem(p, kLobbyTask)), 0));
        QCOMPARE(editedName, 1);
    }
};

QV_TEST_CLASS(TestAlarmActionLists)
QV_TEST_CLASS(TestAlarmActionStep)
QV_TEST_CLASS(TestAlarmWallAction)
QV_TEST_CLASS(TestAlarmTaskPicker)
#include "tst_alarmplan_actions.moc"
