/*
 * Drives the group pages of the device module through real widgets: the member table of one group,
 * the group name, select and import dialogs, and the thread that polls recording and disk state.
 * QtTest calls init before every test function, and each init calls resetAndLogin. Each test then
 * builds a widget and acts on it by clicking named buttons, invoking slots by name or setting
 * check states in a model. It reads the outcome back from the models, from the pop-ups and
 * questions that PopCatcher and Answers capture under a UiSeam scope, and from the call journal
 * SvcTesting keeps. Failures are injected into the service before an action so that its refusal
 * path runs.
 */
#include "qv_test.h"
#include "custom_edit.h"
#include "custom_iconbtn.h"
#include "device_group_dev_modelex.h"
#include "device_group_import.h"
#include "device_group_info.h"
#include "device_group_showdev.h"
#include "device_refresh_status_thread.h"
#include "device_select_group_dlg.h"
#include "device_test_util.h"
#include "tableviewex.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QHeaderView>
#include <QPushButton>
#include <QAction>
#include <QMenu>

using namespace devtest;

namespace {

// Scans the table's model from the top for the row whose column 1 holds the name. It returns -1
// when no row matches, and callers use that both as a failure and as proof that a row was removed.
int rowOf(GroupShowDev& view, const QString& name)
{
    QAbstractItemModel* m = view.Table()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 1).data().toString() == name)
            return r;
    return -1;
}

// Ticks a row through CheckStateRole in column 0, as a click on its box would. An unknown name
// fails with the name as the message; QVERIFY2 returns from this helper only, so the calling test
// goes on.
void check(GroupShowDev& view, const QString& name)
{
    const int r = rowOf(view, name);
    QVERIFY2(r >= 0, qPrintable(name));
    view.Table()->model()->setData(view.Table()->model()->index(r, 0), Qt::Checked, Qt::CheckStateRole);
}

// The first node, depth first, whose text is `text`.
TreeItem* nodeOf(TreeModel* model, const QString& text)
{
    // Searches, in order, the list that GetAllItems fills when given a null start. The first match
    // wins, so a text that occurs twice is found only at its earlier node.
    QList<TreeItem*> all;
    model->GetAllItems(nullptr, all);
    for (TreeItem* t : all)
        if (t->bean.text == text)
            return t;
    return nullptr;
}

// Maps the node to an index under the invisible root. An unknown text gives an invalid
// QModelIndex, which stands for no item.
QModelIndex indexOf(TreeModel* model, const QString& text)
{
    TreeItem* t = nodeOf(model, text);
    return t ? model->IndexOfItem(t, QModelIndex()) : QModelIndex();
}

} // namespace

// Group 2, which these tests show, has three members: Lobby Camera (device 110), Corridor Camera
// (111) and Archive Camera (117). The member ids sent and removed below bear these numbers out.
class TestGroupShowDev : public QObject
{
    Q_OBJECT
private slots:
    // Every test function starts from the reset service data under the default login.
    // operatorWithoutRights logs in again as another user after this.
    void init() { resetAndLogin(); }

    // An offline member reads "Offline(<embedded text>)" in #939FB1; a status event changes
    // that row alone, without a model reset; event 35 reads the group again.
    void statusFollowsEvents()
    {
        GroupShowDev view;
        // The tester checks the model's consistency on every change for as long as it lives. It
        // therefore covers both the single-row update and the row removal later in this test.
        QAbstractItemModelTester tester(view.Table()->model());
        view.showCamera(2);
        QAbstractItemModel* m = view.Table()->model();
        QCOMPARE(m->rowCount(), 3);
        // Column 3 holds the status and column 2 the address; column 1 holds the name that rowOf
        // matches.
        QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Status"));
        const int lobby = rowOf(view, "Lobby Camera");
        QCOMPARE(m->index(lobby, 3).data().toString(), QStringLiteral("Online"));
        QCOMPARE(m->index(lobby, 2).data().toString(), QStringLiteral("192.168.1.110"));
        // The spies are attached only after the group is loaded, so they count nothing but what
        // the event causes.
        QSignalSpy resets(m, &QAbstractItemModel::modelReset);
        QSignalSpy changed(m, &QAbstractItemModel::dataChanged);
        // The event names device 110, so only Lobby Camera's row may change.
        SvcTesting::Raise(EVENT_GROUP_DEVICE, CEventBean(0, 110, 5001));
        // The new status arrives through the event loop, so QTRY polls for it instead of reading
        // it once.
        QTRY_COMPARE(m->index(lobby, 3).data().toString(), QStringLiteral("Offline(device stream full)"));
        // Offline names are drawn in the grey tone, while an online row such as Corridor Camera
        // stays white.
        QCOMPARE(m->index(lobby, 1).data(Qt::ForegroundRole).value<QColor>(), QColor("#939FB1"));
        QCOMPARE(m->index(rowOf(view, "Corridor Camera"), 1).data(Qt::ForegroundRole).value<QColor>(), QColor("#FFFFFF"));
        QCOMPARE(resets.count(), 0);
        QVERIFY(!changed.isEmpty());
        // Each dataChanged signal must start at Lobby's row; a change that touched other rows
        // would fail here.
        for (const QList<QVariant>& c : changed)
            QCOMPARE(c.at(0).toModelIndex().row(), lobby);
        // A change of the groups reads the group again.
        std::list<long long> members{(2LL << 32) | 111};
        // A member id packs the group into the high 32 bits and the device into the low 32: (2 <<
        // 32) | 111 = 8589934703, which is Corridor Camera. It is deleted through the service, not
        // the view, so the view has to reload on the service's notice.
        QCOMPARE(CServiceManager::GetInstance()->GroupDeleteCamera(members), 0);
        // The reload runs asynchronously, so the count is polled until it drops to 2.
        QTRY_COMPARE(m->rowCount(), 2);
        QCOMPARE(rowOf(view, "Corridor Camera"), -1);
    }

    // A member whose device cannot be read is skipped; the rest are listed.
    void unreadableMemberSkipped()
    {
        // Reading device 111, Corridor Camera, fails with code 8, so only that member should drop
        // out of the list.
        SvcTesting::FailFor("DevGetElement", "111", 8);
        GroupShowDev view;
        view.showCamera(2);
        QCOMPARE(view.Table()->model()->rowCount(), 2);
        QVERIFY(rowOf(view, "Archive Camera") >= 0);
    }

    // Each row names a slot that the test invokes by name, so the rows share one body.
    void oneRecordActions_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::newRow("edit") << "on_oGroupModifyBtn_clicked";
        QTest::newRow("configuration") << "on_remoteCfg";
        QTest::newRow("restart") << "on_restart";
    }

    // With two rows ticked, edit, configuration and restart must all refuse, because each needs
    // exactly one record. No dialog, question or device call may follow the refusal.
    void oneRecordActions()
    {
        QFETCH(QString, slot);
        PopCatcher pops;
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        GroupShowDev view;
        view.showCamera(2);
        check(view, "Lobby Camera");
        check(view, "Corridor Camera");
        // The journal is cleared after the setup so that only the action's own calls are counted.
        SvcTesting::ClearJournal();
        // invokeMethod returns false for an unknown slot name, so this check also guards the data
        // rows' spelling.
        QVERIFY(QMetaObject::invokeMethod(&view, slot.toLatin1().constData()));
        QCOMPARE(pops.texts(), QStringList{"Please select a record."});
        QVERIFY(answers.dialogs.isEmpty());
        QVERIFY(answers.questions.isEmpty());
        QCOMPARE(SvcTesting::CountCalls("DevGotoRemoteConfig") + SvcTesting::CountCalls("DevRebootSystem"), 0);
    }

    void restartDeclinedClearsTicks()
    {
        Answers answers;
        // With yes at 0, the Answers handler declines the restart question in this test.
        answers.yes = 0;
        UiSeam::Scoped seam(answers.handler());
        GroupShowDev view;
        view.showCamera(2);
        check(view, "Lobby Camera");
        QVERIFY(QMetaObject::invokeMethod(&view, "on_restart"));
        QCOMPARE(answers.questions, QStringList{"Do you want to restart the device now?"});
        // The ticks are cleared even though the restart was declined.
        QVERIFY(view.Model()->m_listChecked.isEmpty());
        QCOMPARE(SvcTesting::CountCalls("DevRebootSystem"), 0);
    }

    // Removal sends the member ids once; a refusal shows its text and keeps the rows.
    void removeMembers()
    {
        PopCatcher pops;
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        GroupShowDev view;
        view.showCamera(2);
        check(view, "Archive Camera");
        check(view, "Lobby Camera");
        // Only the next GroupDeleteCamera call fails, with 2026; the pop-up must show errorText
        // for that code.
        SvcTesting::FailNext("GroupDeleteCamera", 2026);
        view.findChild<QPushButton*>("oGroupDelBtn")->click();
        QCOMPARE(pops.texts(), QStringList{errorText(2026)});
        // After the refusal, all three rows and both ticks remain, so the second click can retry
        // with the same selection.
        QCOMPARE(view.Table()->model()->rowCount(), 3);
        QCOMPARE(view.Model()->m_listChecked.size(), 2);
        SvcTesting::ClearJournal();
        view.findChild<QPushButton*>("oGroupDelBtn")->click();
        // The ids go out in tick order: Archive first as (2 << 32) | 117 = 8589934709, then Lobby
        // as 8589934702.
        QCOMPARE(calls("GroupDeleteCamera"), QStringList{QStringLiteral("%1 %2").arg((2LL << 32) | 117).arg((2LL << 32) | 110)});
        // Only Corridor Camera is left after the removal.
        QCOMPARE(view.Table()->model()->rowCount(), 1);
        QVERIFY(view.Model()->m_listChecked.isEmpty());
    }

    // Header of column 0: all visible rows ticked, then none.
    void headerTicksVisibleRows()
    {
        GroupShowDev view;
        view.showCamera(2);
        // The filter "camera" matches all three names, so a header press ticks all three.
        QVERIFY(QMetaObject::invokeMethod(&view, "onFilter", Q_ARG(QString, "camera")));
        emit view.Table()->horizontalHeader()->sectionPressed(0);
        QCOMPARE(view.Model()->m_listChecked.size(), 3);
        emit view.Table()->horizontalHeader()->sectionPressed(0);
        QVERIFY(view.Model()->m_listChecked.isEmpty());
        // Under the filter "lobby" only Lobby Camera is visible, so the header press ticks that
        // row alone. m_listChecked then holds the plain device id 110, not the member id.
        QVERIFY(QMetaObject::invokeMethod(&view, "onFilter", Q_ARG(QString, "lobby")));
        emit view.Table()->horizontalHeader()->sectionPressed(0);
        QCOMPARE(view.Model()->m_listChecked, QList<qint64>{110});
    }

    void contextMenuOnlineOnly()
    {
        QList<QStringList> menus;
        // Instead of showing each menu, the handler records its action texts, so every menu
        // request adds one entry.
        UiSeam::Scoped seam([&menus](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            if (r.kind == UiSeam::Menu) {
                QStringList texts;
                for (QAction* a : r.menu->actions())
                    texts << a->text();
                menus << texts;
            }
            return reply;
        });
        GroupShowDev view;
        view.showCamera(2);
        view.Table()->setCurrentIndex(view.Table()->model()->index(rowOf(view, "Lobby Camera"), 1));
        emit view.Table()->customContextMenuRequested(QPoint(2, 2));
        // Archive Camera is one that the import dialog leaves out as offline, and its menu comes
        // out with no actions.
        view.Table()->setCurrentIndex(view.Table()->model()->index(rowOf(view, "Archive Camera"), 1));
        emit view.Table()->customContextMenuRequested(QPoint(2, 2));
        QCOMPARE(menus, QList<QStringList>({QStringList{"Configuration"}, QStringList{}}));
    }

    // Without device management the buttons say "No Rights"; double click, "Configuration" and
    // restart do nothing, whatever reaches them.
    void operatorWithoutRights()
    {
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        // Logging in as operator1 returns 0, so the rest of the test runs under that user's
        // rights.
        QCOMPARE(login("operator1"), 0);
        GroupShowDev view;
        view.RefreshPage();
        view.showCamera(2);
        // All four buttons must exist, be disabled and carry the "No Rights" tooltip.
        for (const char* name : {"oGroupAddBtn", "oGroupModifyBtn", "oGroupDelBtn", "oGroupConfigBtn"}) {
            auto* b = view.findChild<QPushButton*>(QLatin1String(name));
            QVERIFY2(b && !b->isEnabled(), name);
            QCOMPARE(b->toolTip(), QStringLiteral("No Rights"));
        }
        check(view, "Lobby Camera");
        SvcTesting::ClearJournal();
        // The slots are invoked directly, past the disabled buttons, so each slot's own rights
        // check is what decides the result.
        QVERIFY(QMetaObject::invokeMethod(&view, "on_oGroupTableView_doubleClicked",
                                          Q_ARG(QModelIndex, view.Table()->model()->index(rowOf(view, "Lobby Camera"), 1))));
        QVERIFY(QMetaObject::invokeMethod(&view, "on_remoteCfg"));
        QVERIFY(QMetaObject::invokeMethod(&view, "on_restart"));
        QVERIFY(answers.dialogs.isEmpty());
        QVERIFY(answers.questions.isEmpty());
        QCOMPARE(SvcTesting::CountCalls("DevGotoRemoteConfig") + SvcTesting::CountCalls("DevRebootSystem"), 0);
    }

    void renameMember()
    {
        Answers answers;
        // Answers passes this callback the dialog the edit button opens. The callback checks the
        // dialog's title and prefilled name, types the new name and confirms.
        answers.onDialog = [](QDialog* d) {
            auto* info = qobject_cast<GroupInfo*>(d);
            QVERIFY(info);
            QCOMPARE(info->windowTitle(), QStringLiteral("Camera Info"));
            QCOMPARE(info->GetGroupName(), QStringLiteral("Lobby Camera"));
            info->findChild<CustomEdit*>("oGroupInfoAddEdit")->setText("Front Lobby");
            info->findChild<QPushButton*>("btnOk")->click();
        };
        UiSeam::Scoped seam(answers.handler());
        GroupShowDev view;
        view.showCamera(2);
        check(view, "Lobby Camera");
        view.findChild<QPushButton*>("oGroupModifyBtn")->click();
        // The renamed row appears only after the table reloads, so the check is polled.
        QTRY_VERIFY(rowOf(view, "Front Lobby") >= 0);
    }
};

class TestGroupDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    // Exactly 63 characters is accepted and 64 is refused. Three blanks are accepted and kept as
    // typed, since GetGroupName must return them unchanged.
    void nameLimits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << "The name cannot be empty.";
        QTest::newRow("63") << QString(63, 'a') << "";
        QTest::newRow("64") << QString(64, 'a') << "The name too long.";
        QTest::newRow("blanks") << "   " << "";
    }

    void nameLimits()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        PopCatcher pops;
        GroupInfo dlg;
        // The dialog has a fixed size of 300 by 162.
        QCOMPARE(dlg.size(), QSize(300, 162));
        auto* edit = dlg.findChild<CustomEdit*>("oGroupInfoAddEdit");
        edit->setText(name);
        QCOMPARE(dlg.findChild<QPushButton*>("btnOk")->text(), QStringLiteral("Add"));
        dlg.findChild<QPushButton*>("btnOk")->click();
        // An empty message means the dialog accepts; any message means it stays rejected.
        QCOMPARE(dlg.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(pops.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (message.isEmpty())
            QCOMPARE(dlg.GetGroupName(), name);
    }

    // OK needs a current group; a new group named like the default one is refused; a created
    // group appears with nothing current.
    void selectGroup()
    {
        PopCatcher pops;
        // "DEFAULT group" differs from the existing "Default Group" only in case, yet it is
        // refused as a duplicate. The lambda holds newName by reference, so the later assignment
        // changes what the second add types.
        QString newName = "DEFAULT group";
        Answers answers;
        answers.onDialog = [&newName](QDialog* d) {
            auto* info = qobject_cast<GroupInfo*>(d);
            info->findChild<CustomEdit*>("oGroupInfoAddEdit")->setText(newName);
            info->findChild<QPushButton*>("btnOk")->click();
        };
        UiSeam::Scoped seam(answers.handler());
        DevSelectGroupDlg dlg;
        TreeViewEx* tree = dlg.GroupTree();
        // There are two top-level groups, and "Default Group" comes first.
        QCOMPARE(tree->model()->rowCount(), 2);
        QCOMPARE(tree->model()->index(0, 0).data().toString(), QStringLiteral("Default Group"));
        // OK with no current group pops "Please select a group." and leaves the result Rejected.
        dlg.findChild<QPushButton*>("btnPublic")->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        dlg.findChild<QPushButton*>("addBtn")->click();
        QCOMPARE(pops.texts(), QStringList({"Please select a group.", "The name already exists."}));
        QCOMPARE(pops.kinds(), QList<int>({1, 0}));
        // The refused name never reached the service.
        QCOMPARE(SvcTesting::CountCalls("GroupAddElement"), 0);
        newName = "Gates";
        dlg.findChild<QPushButton*>("addBtn")->click();
        QCOMPARE(tree->model()->rowCount(), 3);
        // A group that was just created is listed but not made current, and m_lGroupId reads 1 at
        // this point.
        QVERIFY(!tree->currentIndex().isValid());
        QCOMPARE(dlg.m_lGroupId, 1LL);
        // The third row is the new group; once it is chosen, OK accepts and m_lGroupId names
        // "Gates".
        tree->setCurrentIndex(tree->model()->index(2, 0));
        dlg.findChild<QPushButton*>("btnPublic")->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        CGroupBean g;
        QCOMPARE(CServiceManager::GetInstance()->GroupGetElement(dlg.m_lGroupId, g), 0);
        QCOMPARE(QString::fromStdString(g.name), QStringLiteral("Gates"));
    }

    // "Import Selected" sends the checked cameras in reverse check order to the current
    // group (a camera node's group); without a group every check is cleared.
    void importSelected()
    {
        PopCatcher pops;
        GroupImport dlg;
        TreeModel* enc = dlg.EncModel();
        TreeModel* groups = dlg.GroupModel();
        // The encoder tree holds Reception Camera but not Archive Camera.
        QVERIFY(nodeOf(enc, "IPC"));
        QVERIFY(!nodeOf(enc, "Archive Camera"));   // offline devices are left out
        QVERIFY(nodeOf(enc, "Reception Camera"));
        // Nothing current: the checks go, nothing is imported.
        enc->setData(indexOf(enc, "Reception Camera"), Qt::Checked, Qt::CheckStateRole);
        // The first btnStep1 button is "Import Selected".
        dlg.findChild<QPushButton*>("btnStep1")->click();
        QCOMPARE(pops.texts(), QStringList{"Please select a group."});
        // A refusal also clears the check that was set before it.
        QCOMPARE(indexOf(enc, "Reception Camera").data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(SvcTesting::CountCalls("GroupImportCamera"), 0);

        dlg.SelectGroup(2);
        const QModelIndex corridor = indexOf(groups, "Corridor Camera");
        QVERIFY(corridor.isValid());
        // The current index is a camera node, so its group, 2, becomes the target.
        groups->View()->setCurrentIndex(corridor);   // a camera: its group is taken
        enc->setData(indexOf(enc, "Reception Camera"), Qt::Checked, Qt::CheckStateRole);
        enc->setData(indexOf(enc, "Stairs Camera"), Qt::Checked, Qt::CheckStateRole);
        SvcTesting::ClearJournal();
        dlg.findChild<QPushButton*>("btnStep1")->click();
        // The call carries group 2 and then the two camera codes in reverse check order.
        QCOMPARE(calls("GroupImportCamera"),
                 QStringList{QStringLiteral("2, %1 %2").arg(SvcTesting::CameraCode(104), SvcTesting::CameraCode(103))});
        QVERIFY(pops.texts().endsWith("Imported successfully."));
        CGroupBean g;
        QCOMPARE(CServiceManager::GetInstance()->GroupGetElement(2, g), 0);
        // The group grows from its three members to five, and the last id sent ends up as the last
        // member.
        QCOMPARE(g.members.size(), size_t(5));
        QCOMPARE(g.members.back().id, (2LL << 32) | 103);
        QVERIFY(nodeOf(groups, "Stairs Camera"));
        // The same cameras again change nothing.
        enc->setData(indexOf(enc, "Reception Camera"), Qt::Checked, Qt::CheckStateRole);
        // Importing a camera that is already a member adds nothing, and the count stays at 5.
        dlg.findChild<QPushButton*>("btnStep1")->click();
        QCOMPARE(CServiceManager::GetInstance()->GroupGetElement(2, g), 0);
        QCOMPARE(g.members.size(), size_t(5));
    }

    void importNeedsRights()
    {
        PopCatcher pops;
        QCOMPARE(login("operator1"), 0);
        GroupImport dlg;
        dlg.SelectGroup(1);
        // Two buttons share the object name btnStep1; the second is "Import All".
        QList<QPushButton*> buttons = dlg.findChildren<QPushButton*>("btnStep1");
        QCOMPARE(buttons.size(), 2);
        buttons.at(1)->click();   // Import All
        // For operator1 the import still reaches the service once, and its refusal pops "Import
        // failed." instead of an error text.
        QCOMPARE(pops.texts(), QStringList{"Import failed."});
        QCOMPARE(calls("GroupImportCamera").size(), 1);
    }

    void takeCameraOut()
    {
        PopCatcher pops;
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        GroupImport dlg;
        TreeModel* groups = dlg.GroupModel();
        QModelIndex cam = indexOf(groups, "Corridor Camera");
        groups->View()->setCurrentIndex(cam);
        SvcTesting::FailNext("GroupDeleteCamera", 2026);
        // Emitting click_left_button with 101 on the current camera node starts the removal, which
        // asks its question first.
        emit groups->View()->click_left_button(101, cam);
        // The injected failure keeps the node in the tree and shows errorText(2026).
        QCOMPARE(pops.texts(), QStringList{errorText(2026)});
        QVERIFY(nodeOf(groups, "Corridor Camera"));
        // A QModelIndex does not survive changes to its model, so the index is looked up again
        // before it is reused.
        cam = indexOf(groups, "Corridor Camera");
        groups->View()->setCurrentIndex(cam);
        emit groups->View()->click_left_button(101, cam);
        // The question is asked once for each attempt, so there are two.
        QCOMPARE(answers.questions, QStringList({"Do you want to delete it?", "Do you want to delete it?"}));
        // The successful call removes (2 << 32) | 111 = 8589934703, Corridor Camera.
        QCOMPARE(calls("GroupDeleteCamera").last(), QString::number((2LL << 32) | 111));
        QVERIFY(!nodeOf(groups, "Corridor Camera"));
    }
};

// The tests fill m_listBean directly and run a single pass of the thread, then read its signals
// and the call journal.
class TestRefreshStatusThread : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    // One signal per changed recording state, none for a matching one; a recorder's failed disk
    // query still reports, with state -1, for its full id; cameras ask no disks.
    void onePass()
    {
        const QString cam = SvcTesting::CameraCode(102);
        // The service says this camera is recording while its bean says it is not, so exactly one
        // rec_status_changed is expected. The other two devices match their beans and send
        // nothing.
        SvcTesting::SetRecordingState(cam, 1);
        SvcTesting::SetRecordingState("QVD000110", 0);
        SvcTesting::SetRecordingState("QVD000101", 0);
        // The disk query for device 101, the kind 1 device, fails with 5023.
        SvcTesting::FailFor("DevGetDiskStatus", "101", 5023);
        RefreshStatusThread t;
        CDevStatusBean camera;
        camera.m_bIsDevice = 0;
        camera.m_bRecording = 0;
        camera.m_oCameraInfo.strCode = cam.toStdString();
        CDevStatusBean device;
        device.m_bIsDevice = 1;
        device.m_bRecording = 0;
        device.m_oDeviceBean.deviceId = 110;
        device.m_oDeviceBean.deviceKind = 2;
        device.m_oDeviceBean.deviceCode = "QVD000110";
        // The copy keeps the recording state of 0 and changes only the id, kind and code.
        CDevStatusBean nvr = device;
        nvr.m_oDeviceBean.deviceId = 101;
        nvr.m_oDeviceBean.deviceKind = 1;
        nvr.m_oDeviceBean.deviceCode = "QVD000101";
        t.m_listBean = {camera, device, nvr};
        QSignalSpy rec(&t, &RefreshStatusThread::rec_status_changed);
        QSignalSpy disk(&t, &RefreshStatusThread::disk_status_changed);
        SvcTesting::ClearJournal();
        t.start();
        // The pass must end on its own within 10 seconds, so run performs one pass and returns.
        QVERIFY(t.wait(10000));
        QCOMPARE(rec.count(), 1);
        QCOMPARE(rec.first().at(0).toString(), cam);
        QCOMPARE(rec.first().at(1).toBool(), true);
        QCOMPARE(disk.count(), 1);
        QCOMPARE(disk.first().at(0).toLongLong(), 101LL);
        // The signal carries a heap CDiskListInfo as a quintptr, which its receiver frees;
        // unique_ptr frees it here. A failed query still reports nState -1 for id 101.
        std::unique_ptr<CDiskListInfo> info(reinterpret_cast<CDiskListInfo*>(disk.first().at(1).value<quintptr>()));
        QCOMPARE(info->nState, -1);
        // Only the kind 1 device asked for disks; the kind 2 device and the camera made no disk
        // query.
        QCOMPARE(calls("DevGetDiskStatus"), QStringList{"101"});
    }

    void stopFlagEndsPass()
    {
        RefreshStatusThread t;
        CDevStatusBean row;
        row.m_bIsDevice = 1;
        row.m_oDeviceBean.deviceKind = 1;
        t.m_listBean = {row, row};
        // With the stop flag set before start, the pass checks no row at all, not even the first
        // of the two.
        t.m_bStop = true;
        SvcTesting::ClearJournal();
        t.start();
        QVERIFY(t.wait(10000));
        QCOMPARE(SvcTesting::CountCalls("AvIsRecording"), 0);
    }
};

QV_TEST_CLASS(TestGroupShowDev)
QV_TEST_CLASS(TestGroupDialogs)
QV_TEST_CLASS(TestRefreshStatusThread)
#include "tst_device_groups.moc"
