// The alarm-to-wall task editor on its canvas and the task list page, driven as a user would.
#include "qv_test.h"
#include "alarmconfig_form.h"
#include "alarmconfig_linkaction.h"
#include "alarmconfig_linkwall.h"
#include "alarmconfig_dialog.h"
#include "alarmconfig_plan.h"
#include "alarmconfig_planmodel.h"
#include "alarmconfig_wall.h"
#include "alarmconfig_wallchnpanel.h"
#include "alarmconfig_walldlg.h"
#include "alarmconfig_wallmodel.h"
#include "alarmplan_testutil.h"
#include "alarmtask_panel.h"
#include "alarmtask_testutil.h"
#include "custom_edit.h"
#include "custom_iconbtn.h"
#include "multiline_edit.h"
#include "svc_testing_alarm_plan.h"
#include "svc_testing_wall.h"
#include "tableviewex.h"
#include "video_play_select_stream.h"
#include "wall_ctrlpanel.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include "wall_screen.h"
#include "wall_splitdlg.h"
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QTabWidget>

using namespace alarmtasktest;
using alarmcfgtest::calls;
using alarmplantest::column;
using qvtest::PopCatcher;

namespace {

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Saves a picture of the widget's whole window as QV_SHOTS/<name>.png only when that environment
// variable is set. The save result is ignored, so screenshots never change a test's outcome.
void shot(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("QV_SHOTS");
    if (!dir.isEmpty())
        w->window()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Gives the editor a fixed size and waits until it is on screen, because the mouse clicks that
// follow need exposed, laid-out widgets. The QVERIFY inside this void helper only returns from the
// helper when it fails.
void showDlg(AlarmConfigWallDlg& dlg)
{
    dlg.resize(1043, 756);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
}

// Picks a wall in the box as the user does.
void pickWall(AlarmConfigWallDlg& dlg, long long wall)
{
    // The box keeps each wall's id as qint64 item data, so the wall is found by id, not by its
    // shown text.
    const int index = dlg.ui->cbxWall->findData(QVariant::fromValue<qint64>(wall));
    QVERIFY(index >= 0);
    // setCurrentIndex does not emit activated, which Qt raises only for user interaction and which
    // the dialog listens to, so the signal is emitted by hand afterwards.
    dlg.ui->cbxWall->setCurrentIndex(index);
    emit dlg.ui->cbxWall->activated(index);
}

// Clicks the first pane of a canvas window.
bool selectWindow(AlarmConfigWallDlg& dlg, int windowId)
{
    // FindScreen gives null for an unknown window id. A false return then lets callers stop early.
    WallScreen* s = dlg.ui->oWallArea->FindScreen(windowId);
    if (!s || s->GetPanes().isEmpty())
        return false;
    // The result tells whether the click actually made a pane current on the canvas.
    QTest::mouseClick(s->GetPanes().first(), Qt::LeftButton);
    return dlg.ui->oWallArea->GetCurPane() != nullptr;
}

bool tickChannel(DevicePanel* tree, long long id)
{
    // Ticks the channel through the tree model's check role, as the user's checkbox does. It
    // returns false when the channel is not in the tree or the model refuses the tick.
    TreeModel* m = alarmcfgtest::modelOf(tree);
    TreeItem* item = treetest::find(m, id, TREE_NODE_CHANNEL);
    return item && m->setData(treetest::indexOf(m, item), Qt::Checked, Qt::CheckStateRole);
}

// Wall operations other than reads since the journal was cleared.
QStringList wallWrites()
{
    QStringList out;
    // Keeps journal entries that start with VideoWall but not with VideoWallGet, so an empty list
    // means no wall was written.
    for (const QString& op : SvcTesting::JournalOps())
        if (op.startsWith(QLatin1String("VideoWall")) && !op.startsWith(QLatin1String("VideoWallGet")))
            out << op;
    return out;
}

// Answers the stream dialog with OK (stream 0) and the splicing dialog with `splice`.
class EditorSeam
{
public:
    // While this object lives, modal dialogs go to this handler. The stream picker always gets 1
    // and the splicing dialog gets `splice`, and the counters record how often each was shown. Any
    // other dialog gets a default Reply.
    explicit EditorSeam(int splice = 1)
        : m_scoped([this, splice](const UiSeam::Request& r) {
              UiSeam::Reply reply;
              if (qobject_cast<PlaySelectStream*>(r.dialog)) {
                  ++streams;
                  reply.result = 1;
              } else if (auto* split = qobject_cast<WallSplitDlg*>(r.dialog)) {
                  ++splices;
                  // OK as the user presses it: the dialog takes its grid's windows then.
                  if (splice == 1)
                      QMetaObject::invokeMethod(split, "on_btnOK_clicked");
                  // The reply's result stands for the dialog's exec result. A value of 0 is the
                  // cancelled splice that splicingTwice checks.
                  reply.result = splice;
              }
              return reply;
          })
    {
    }
    int streams = 0;
    int splices = 0;

private:
    // The handler stays installed only as long as this member. splicingTwice relies on a later
    // seam answering instead of an earlier one that is still alive.
    UiSeam::Scoped m_scoped;
};

// Lists the window numbers in scene order, to compare the order the canvas holds with the order
// that was stored.
std::list<int> numbers(const CVideoWallScene& s)
{
    std::list<int> out;
    for (const CVideoWallSceneWndBean& w : s.wnds)
        out.push_back(w.windowNumber);
    return out;
}

} // namespace

class TestAlarmTaskEditor : public QObject
{
    Q_OBJECT
private slots:
    void init() { alarmcfgtest::resetSite(); }

    // The editor opens for a new task with no preselected wall. The box lists four walls with none
    // chosen.
    void okNeedsNameAndWall()
    {
        PopCatcher pop;
        AlarmConfigWallDlg dlg(-1, -1);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Alarm to Video Wall Task Info"));
        QCOMPARE(dlg.ui->cbxWall->currentIndex(), -1);
        QCOMPARE(dlg.ui->cbxWall->count(), 4);
        // The first OK has an empty name and the second has two blanks. The blanks pass the
        // dialog's name check and fail on the wall, giving the two messages in that order.
        QTest::mouseClick(dlg.ui->btnOK, Qt::LeftButton);
        dlg.ui->oNameEdit->setText(QStringLiteral("  "));
        QTest::mouseClick(dlg.ui->btnOK, Qt::LeftButton);
        QCOMPARE(pop.texts(), (QStringList{"Please enter the task name.", "Please select a video wall."}));
        // calls lists the recorded service calls of that name, so an empty list means no store was
        // attempted.
        QVERIFY(calls(QStringLiteral("AlarmAddTask")).isEmpty());
        // A blank name on a wall is stored.
        pickWall(dlg, kSouth);
        QTest::mouseClick(dlg.ui->btnOK, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Looking the task up by "  " shows it was stored with its blanks as typed.
        QVERIFY(taskId(QStringLiteral("  ")) > 0);
    }

    // The box's wall must be the canvas's: a gone preselected wall or a failed load refuse OK.
    void comboAndCanvasMustAgree()
    {
        PopCatcher pop;
        {
            // Wall 99 does not exist, so the box falls back to index 0 while the canvas stays
            // empty and the control panel disabled. The box and the canvas therefore disagree, and
            // the OK below is refused.
            AlarmConfigWallDlg gone(-1, 99);
            QCOMPARE(gone.ui->cbxWall->currentIndex(), 0);
            QVERIFY(gone.ui->oWallArea->GetCurScene().wnds.empty());
            QVERIFY(!gone.ui->oCtrlPanel->isEnabled());
            gone.ui->oNameEdit->setText(QStringLiteral("T"));
            QTest::mouseClick(gone.ui->btnOK, Qt::LeftButton);
        }
        AlarmConfigWallDlg dlg(-1, kSouth);
        QVERIFY(dlg.ui->oCtrlPanel->isEnabled());
        dlg.ui->oNameEdit->setText(QStringLiteral("T"));
        // The North scene fails to load with 8, so its error text shows. Even though the box now
        // shows North, OK is refused with the wall message.
        SvcTesting::FailNext(QStringLiteral("VideoWallGetCurScene"), 8);
        pickWall(dlg, kNorth);
        QTest::mouseClick(dlg.ui->btnOK, Qt::LeftButton);
        QCOMPARE(pop.texts(), (QStringList{"Please select a video wall.", treetest::errorText(8),
                                           "Please select a video wall."}));
        QVERIFY(calls(QStringLiteral("AlarmAddTask")).isEmpty());
        // Picking South again loads its scene, the box and the canvas agree, and OK stores the
        // task.
        pickWall(dlg, kSouth);
        QTest::mouseClick(dlg.ui->btnOK, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    // Overlapping windows: an empty start. Without: the wall's windows bare, and on a KT wall
    // no split layout.
    void startingPoint()
    {
        CVideoWallInfo room;
        QCOMPARE(svcm()->VideoWallGetWall(kControlRoom, room), 0);
        CPMRCapability cap;
        svcm()->VideoWallGetCap(room, cap);
        // The seeded Control Room supports overlapping windows, which is the first case below.
        QCOMPARE(cap.overlapSupported, 1);
        {
            AlarmConfigWallDlg dlg(-1, kControlRoom);
            QVERIFY(dlg.ui->oWallArea->GetCurScene().wnds.empty());
            QVERIFY(dlg.ui->oWallArea->GetCurScene().leds.empty());
        }
        cap.overlapSupported = 0;
        // SetWallCap replaces the wall's capability in the service, so the next editor sees a wall
        // without overlap.
        QCOMPARE(SvcTesting::SetWallCap(kControlRoom, cap), 0);
        AlarmConfigWallDlg dlg(-1, kControlRoom);
        const CVideoWallScene& s = dlg.ui->oWallArea->GetCurScene();
        // Without overlap, the three live windows are copied bare: layout 0, no channel in the
        // first sub-window and patrol 0.
        QCOMPARE(int(s.wnds.size()), 3);
        for (const CVideoWallSceneWndBean& w : s.wnds) {
            QCOMPARE(w.layout, 0);
            QVERIFY(w.subWnds.empty() || w.subWnds.begin()->second.channelId == 0);
            QCOMPARE(w.patrolId, 0LL);
        }
        QVERIFY(s.leds.empty());
        QCOMPARE(dlg.ui->oWallArea->GetCapability().splitSupport, 0);
    }

    // Checked channels go to the selected window on the canvas only, 64-bit ids intact; the
    // store keeps them and the wall sees no write.
    void playOnScreenAndStore()
    {
        PopCatcher pop;
        EditorSeam seam;
        // The journal is cleared again after StoreWallWnd, because that setup is itself a wall
        // write. The later checks then count only what the editor did.
        SvcTesting::ClearJournal();
        AlarmConfigWallDlg dlg(-1, -1);
        showDlg(dlg);
        dlg.ui->oNameEdit->setText(QStringLiteral("Dual View"));
        CVideoWallSceneWndBean w1 = wnd(-1, 1, 0, 0, kUnit, kUnit);
        QCOMPARE(SvcTesting::StoreWallWnd(kNorth, w1), 0);
        SvcTesting::ClearJournal();
        pickWall(dlg, kNorth);
        QVERIFY(tickChannel(dlg.ui->oDevicePanel, kDualLensRight));
        // Sending with no window selected is refused before the stream dialog can open.
        QTest::mouseClick(dlg.ui->btnToSel, Qt::LeftButton);
        QCOMPARE(pop.texts(), QStringList{"Please select a window."});
        QCOMPARE(seam.streams, 0);
        QVERIFY(selectWindow(dlg, w1.windowId));
        // Once a window is selected, a send asks for the stream exactly once.
        QTest::mouseClick(dlg.ui->btnToSel, Qt::LeftButton);
        QCOMPARE(seam.streams, 1);
        QList<qint64> still;
        QVERIFY(!dlg.ui->oDevicePanel->GetCheckedChannels(still, false));
        // The pane's channel is found in the tree with its full id.
        dlg.OnSelCamera(kDualLensRight);
        // ToId turns the tree's current node id back into a channel id. Equality with the 64-bit
        // constant shows the id was not cut short on its way through the pane and the tree.
        QCOMPARE(TreeModel::ToId(alarmcfgtest::modelOf(dlg.ui->oDevicePanel)->GetCurrentId()), kDualLensRight);
        QVERIFY(wallWrites().isEmpty());
        QTest::mouseClick(dlg.ui->btnOK, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Storing the task writes no wall either.
        QVERIFY(wallWrites().isEmpty());
        CVideoWallScene stored;
        QCOMPARE(svcm()->AlarmGetTask(taskId(QStringLiteral("Dual View")), stored), 0);
        QCOMPARE(stored.wallId, kNorth);
        QCOMPARE(stored.wnds.front().subWnds.at(0).channelId, kDualLensRight);
        // WallWriteCount is a second count of wall writes, kept by the service apart from the
        // journal.
        QCOMPARE(SvcTesting::WallWriteCount(), 0);
    }

    // Windows go to the store in number order; a refused store changes nothing.
    void storeOrderAndRefusal()
    {
        PopCatcher pop;
        // The windows are stored with numbers 3, 1, 2 in that order. i * kUnit % (2 * kUnit) and i
        // / 2 * kUnit place them on a two-wide grid: i=0 at (0,0), i=1 at (kUnit,0) and i=2 at
        // (0,kUnit), each kUnit square.
        const int numbersGiven[] = {3, 1, 2};
        for (int i = 0; i < 3; ++i) {
            CVideoWallSceneWndBean w = wnd(-1, numbersGiven[i], i * kUnit % (2 * kUnit), i / 2 * kUnit,
                                           i * kUnit % (2 * kUnit) + kUnit, i / 2 * kUnit + kUnit);
            QCOMPARE(SvcTesting::StoreWallWnd(kNorth, w), 0);
        }
        AlarmConfigWallDlg dlg(-1, kNorth);
        dlg.ui->oNameEdit->setText(QStringLiteral("Ordered"));
        dlg.ui->oDescEdit->setPlainText(QStringLiteral("three windows"));
        // The canvas keeps the wall's order, 3, 1, 2.
        QCOMPARE(numbers(dlg.ui->oWallArea->GetCurScene()), (std::list<int>{3, 1, 2}));
        // FailNext makes only the next AlarmAddTask answer 2026, so the retry below goes through.
        SvcTesting::FailNext(QStringLiteral("AlarmAddTask"), 2026);
        QTest::mouseClick(dlg.ui->btnOK, Qt::LeftButton);
        QCOMPARE(pop.texts(), QStringList{treetest::errorText(2026)});
        // A refused store leaves the dialog open with the name, description and canvas as entered,
        // so a second OK retries with the same content.
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(dlg.ui->oNameEdit->text(), QStringLiteral("Ordered"));
        QCOMPARE(dlg.ui->oDescEdit->GetText(), QStringLiteral("three windows"));
        QCOMPARE(numbers(dlg.ui->oWallArea->GetCurScene()), (std::list<int>{3, 1, 2}));
        QTest::mouseClick(dlg.ui->btnOK, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        CVideoWallScene stored;
        QCOMPARE(svcm()->AlarmGetTask(taskId(QStringLiteral("Ordered")), stored), 0);
        // The store receives the windows sorted by number, although the canvas holds them as 3, 1,
        // 2.
        QCOMPARE(numbers(stored), (std::list<int>{1, 2, 3}));
        QCOMPARE(stored.description, std::string("three windows"));
    }

    // Every splice renumbers the windows -1, -2, ... and drops their panes.
    void splicingTwice()
    {
        EditorSeam seam;
        CPMRCapability cap;
        CVideoWallInfo room;
        svcm()->VideoWallGetWall(kControlRoom, room);
        svcm()->VideoWallGetCap(room, cap);
        // Taking overlap away makes the editor start from Control Room's three windows instead of
        // an empty scene.
        cap.overlapSupported = 0;
        QCOMPARE(SvcTesting::SetWallCap(kControlRoom, cap), 0);
        AlarmConfigWallDlg dlg(-1, kControlRoom);
        QCOMPARE(int(dlg.ui->oWallArea->GetCurScene().wnds.size()), 3);
        for (int round = 0; round < 2; ++round) {
            // OnSplitJoint opens the splicing dialog, which the seam accepts through its OK slot.
            dlg.OnSplitJoint();
            QCOMPARE(seam.splices, round + 1);
            std::list<int> ids;
            for (const CVideoWallSceneWndBean& w : dlg.ui->oWallArea->GetCurScene().wnds) {
                ids.push_back(w.windowId);
                QCOMPARE(w.layout, 0);
                QVERIFY(w.subWnds.empty() || w.subWnds.begin()->second.channelId == 0);
            }
            // One window per block or single screen, numbered from -1 down.
            QVERIFY(!ids.empty());
            // The expected ids are -1, -2 and so on in scene order. The check runs every round, so
            // the numbering restarts with each splice.
            std::list<int> expected;
            for (int i = 1; i <= int(ids.size()); ++i)
                expected.push_back(-i);
            QCOMPARE(ids, expected);
        }
        // A cancelled splice leaves the canvas.
        EditorSeam cancel(0);
        // The cancelling seam answers 0, and the window count stays at 3.
        dlg.OnSplitJoint();
        QCOMPARE(int(dlg.ui->oWallArea->GetCurScene().wnds.size()), 3);
    }

    void editExisting()
    {
        PopCatcher pop;
        SvcTesting::ClearJournal();
        // An existing task is opened with wall -1. Name, description, wall and windows all come
        // from the stored task.
        AlarmConfigWallDlg dlg(kEntranceTask, -1);
        QCOMPARE(dlg.ui->oNameEdit->text(), QStringLiteral("Entrance Alarm View"));
        QCOMPARE(dlg.ui->oDescEdit->GetText(), QStringLiteral("Front entrance cameras"));
        QCOMPARE(dlg.ui->cbxWall->currentText(), QStringLiteral("Control Room"));
        const CVideoWallScene& s = dlg.ui->oWallArea->GetCurScene();
        QCOMPARE(int(s.wnds.size()), 2);
        QCOMPARE(s.wnds.back().subWnds.at(1).channelId, kLobby);
        dlg.ui->oNameEdit->setText(QStringLiteral("Entrance View"));
        QTest::mouseClick(dlg.ui->btnOK, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // OK on an existing task goes through AlarmModifyTask once and never through AlarmAddTask.
        QVERIFY(calls(QStringLiteral("AlarmAddTask")).isEmpty());
        QCOMPARE(calls(QStringLiteral("AlarmModifyTask")).size(), 1);
        QCOMPARE(taskName(kEntranceTask), QStringLiteral("Entrance View"));
        CVideoWallScene stored;
        QCOMPARE(svcm()->AlarmGetTask(kEntranceTask, stored), 0);
        // The split window's first sub-window still holds the entrance camera, so the modify kept
        // sub-windows the edit did not touch.
        QCOMPARE(stored.wnds.back().subWnds.at(0).channelId, kEntranceCam);
        QVERIFY(wallWrites().isEmpty());
        QVERIFY(pop.texts().isEmpty());
    }
};

class TestAlarmTaskList : public QObject
{
    Q_OBJECT

    static void tick(AlarmConfigWall& list, int row)
    {
        // Ticks a row through the check role of column 0, the only column that takes ticks.
        list.Model()->setData(list.Model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    }

private slots:
    void init() { alarmcfgtest::resetSite(); }

    void rowsAndEdit()
    {
        PopCatcher pop;
        alarmplantest::Seam seam;
        AlarmConfigWall list;
        // The model tester checks the model's consistency on each change and fails the test
        // through QtTest on any violation.
        QAbstractItemModelTester tester(list.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(column(list.Model(), 1), (QStringList{"Entrance Alarm View", "Lobby Alarm View"}));
        QCOMPARE(column(list.Model(), 2), (QStringList{"Control Room", "South"}));
        tick(list, 0);
        tick(list, 1);
        // Edit needs exactly one ticked row. With two ticked, it shows the message and opens no
        // dialog.
        QTest::mouseClick(list.btnEdit, Qt::LeftButton);
        QCOMPARE(pop.texts(), QStringList{"Please select one item."});
        QCOMPARE(seam.dialogs, 0);
        // One ticked: the editor opens on that task; accepted, the list reloads unticked.
        list.Model()->setData(list.Model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
        // Answers routes each modal dialog to the lambda. For the lobby editor it renames the task
        // and presses OK, returning the dialog's result; any other dialog gets 0.
        alarmcfgtest::Answers answers(true, [](QDialog* d) {
            auto* dlg = qobject_cast<AlarmConfigWallDlg*>(d);
            if (!dlg || dlg->ui->oNameEdit->text() != QLatin1String("Lobby Alarm View"))
                return 0;
            dlg->ui->oNameEdit->setText(QStringLiteral("Lobby View"));
            QTest::mouseClick(dlg->ui->btnOK, Qt::LeftButton);
            return dlg->result();
        });
        QTest::mouseClick(list.btnEdit, Qt::LeftButton);
        QCOMPARE(answers.dialogs.size(), 1);
        QCOMPARE(column(list.Model(), 1), (QStringList{"Entrance Alarm View", "Lobby View"}));
        // m_listChecked holds the ticked task ids and is empty after the reload.
        QVERIFY(list.Model()->m_listChecked.isEmpty());
    }

    // Sorting by name moves the tasks themselves; a tick stays with its task, and only the tick
    // column takes ticks.
    void sortKeepsTicks()
    {
        AlarmConfigWall list;
        QAbstractItemModelTester tester(list.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        tick(list, 0);
        // A tick on column 1 is refused.
        QVERIFY(!list.Model()->setData(list.Model()->index(1, 1), Qt::Checked, Qt::CheckStateRole));
        list.oTableView->sortByColumn(1, Qt::DescendingOrder);
        QCOMPARE(column(list.Model(), 1), (QStringList{"Lobby Alarm View", "Entrance Alarm View"}));
        QCOMPARE(list.Tasks().at(1).sceneId, kEntranceTask);
        // Ticks are held by task id, not by row, so the entrance tick follows its task to row 1
        // after the sort.
        QCOMPARE(list.Model()->m_listChecked, QList<qint64>{kEntranceTask});
        QCOMPARE(list.Model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(list.Model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        list.oTableView->sortByColumn(1, Qt::AscendingOrder);
        QCOMPARE(list.Tasks().at(0).sceneId, kEntranceTask);
        QCOMPARE(list.Model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    void deleteAsked_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("oneFails");
        QTest::newRow("no") << false << false;
        QTest::newRow("one fails") << true << true;
    }
    void deleteAsked()
    {
        QFETCH(bool, yes);
        QFETCH(bool, oneFails);
        PopCatcher pop;
        // The seam answers the confirmation box with yes or no, as the row asks.
        alarmplantest::Seam seam(yes);
        AlarmConfigWall list;
        if (oneFails)
            SvcTesting::FailTaskRows({kEntranceTask}, 14);
        // Delete with nothing ticked shows a message and no confirmation box.
        QTest::mouseClick(list.btnDel, Qt::LeftButton);
        QCOMPARE(pop.texts(), QStringList{"Please select at least one item."});
        QVERIFY(seam.boxes.isEmpty());
        tick(list, 0);
        tick(list, 1);
        // The reload count is taken here so a "no" answer can be shown to cause no reload.
        const int loads = list.ReloadCount();
        QTest::mouseClick(list.btnDel, Qt::LeftButton);
        QCOMPARE(seam.texts(), QStringList{"Deleting the task(s) may affect existing services. Continue?"});
        if (!yes) {
            QVERIFY(calls(QStringLiteral("AlarmDelTask")).isEmpty());
            QCOMPARE(list.ReloadCount(), loads);
            QCOMPARE(list.Model()->m_listChecked.size(), 2);
            return;
        }
        // Both ticked tasks go to AlarmDelTask in a single call.
        QCOMPARE(calls(QStringLiteral("AlarmDelTask")), QStringList{"1 2"});
        // The per-row results are counted: the forced failure on the entrance task, and the lobby
        // task's success.
        QCOMPARE(pop.texts().last(), QStringLiteral("Result: 1 succeeded, 1 failed."));
        // The reload can come later, so QTRY_COMPARE waits until only the task whose row failed is
        // left.
        QTRY_COMPARE(column(list.Model(), 1), QStringList{"Entrance Alarm View"});
        QVERIFY(list.Model()->m_listChecked.isEmpty());
    }

    void headerAndEvents()
    {
        AlarmConfigForm page;
        AlarmConfigWall* list = page.TaskList();
        QCOMPARE(list->Model()->rowCount(), 2);
        // Pressing the header of column 0 ticks every visible row. Under the "south" filter only
        // the lobby task on South is visible, so the filter matches regardless of case.
        list->Model()->FilterRows(QStringLiteral("south"));
        emit list->oTableView->horizontalHeader()->sectionPressed(0);
        QCOMPARE(list->Model()->m_listChecked, QList<qint64>{kLobbyTask});
        list->Model()->FilterRows(QString());
        emit list->oTableView->horizontalHeader()->sectionPressed(0);
        QCOMPARE(list->Model()->m_listChecked.size(), 2);
        // A press with every row ticked clears all ticks.
        emit list->oTableView->horizontalHeader()->sectionPressed(0);
        QVERIFY(list->Model()->m_listChecked.isEmpty());
        // A task stored elsewhere shows up (event 72).
        CVideoWallScene t;
        t.wallId = kNorth;
        t.name = "From Elsewhere";
        // The task is added straight through the service, not through the page. The list picks it
        // up from the store's event, so the row count is awaited.
        QCOMPARE(svcm()->AlarmAddTask(t), 0);
        QTRY_COMPARE(list->Model()->rowCount(), 3);
        QCOMPARE(column(list->Model(), 2).last(), QStringLiteral("North"));
        // A failed reload: its text, no rows.
        PopCatcher pop;
        SvcTesting::FailNext(QStringLiteral("AlarmGetAllTasks"), 2026);
        // A failed reload empties the table and shows the error text.
        list->RefreshTaskList();
        QCOMPARE(list->Model()->rowCount(), 0);
        QCOMPARE(pop.texts(), QStringList{treetest::errorText(2026)});
    }
};

// A new user's way through: a task composed and stored, then picked in a plan.
class TestAlarmTaskWalkthrough : public QObject
{
    Q_OBJECT
private slots:
    void init() { alarmcfgtest::resetSite(); }

    void composeAndPick()
    {
        PopCatcher pop;
        AlarmConfigForm page;
        page.resize(1100, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Tab 1 of the page is the task list.
        page.tabWidget->setCurrentIndex(1);
        shot(&page, QStringLiteral("task_1_list"));
        CVideoWallSceneWndBean w1 = wnd(-1, 1, 0, 0, kUnit, kUnit);
        // A window on the first screen decodes on that screen's output.
        CVideoWallInfo north;
        QCOMPARE(svcm()->VideoWallGetWall(kNorth, north), 0);
        // Screen 1 must have a binding before at(1) reads it.
        QVERIFY(north.screenBindings.count(1));
        w1.boundId = north.screenBindings.at(1).outputId;
        QCOMPARE(SvcTesting::StoreWallWnd(kNorth, w1), 0);
        // One handler answers both dialogs that the add opens. The stream picker gets 1, and the
        // editor is driven as a user would: the name typed, the wall picked, the window selected,
        // the lobby channel ticked and sent, then OK. A failed step returns 0 and the checks below
        // catch it.
        alarmcfgtest::Answers answers(true, [&w1](QDialog* d) {
            if (qobject_cast<PlaySelectStream*>(d))
                return 1;
            auto* dlg = qobject_cast<AlarmConfigWallDlg*>(d);
            if (!dlg)
                return 0;
            dlg->resize(1043, 756);
            dlg->show();
            if (!QTest::qWaitForWindowExposed(dlg))
                return 0;
            QTest::mouseClick(dlg->ui->oNameEdit, Qt::LeftButton);
            QTest::keyClicks(dlg->ui->oNameEdit, QStringLiteral("North Lobby"));
            pickWall(*dlg, kNorth);
            if (!selectWindow(*dlg, w1.windowId))
                return 0;
            tickChannel(dlg->ui->oDevicePanel, kLobby);
            QTest::mouseClick(dlg->ui->btnToSel, Qt::LeftButton);
            shot(dlg, QStringLiteral("task_2_editor"));
            QTest::mouseClick(dlg->ui->btnOK, Qt::LeftButton);
            return dlg->result();
        });
        QTest::mouseClick(page.TaskList()->btnAdd, Qt::LeftButton);
        // Two dialogs were shown: the editor and the stream picker it opened.
        QCOMPARE(answers.dialogs.size(), 2);
        // Joining the texts makes a failure print every message that was not expected.
        QCOMPARE(pop.texts().join(QLatin1Char('|')), QString());
        QTRY_COMPARE(column(page.TaskList()->Model(), 1).last(), QStringLiteral("North Lobby"));
        shot(&page, QStringLiteral("task_3_new_row"));
        const long long id = taskId(QStringLiteral("North Lobby"));
        CVideoWallScene stored;
        QCOMPARE(svcm()->AlarmGetTask(id, stored), 0);
        QCOMPARE(stored.wnds.front().subWnds.at(0).channelId, kLobby);

        // The plan's "Alarm to Video Wall" tab picks it with 120 s.
        const long long plan = alarmplantest::planId(QStringLiteral("Night Doors"));
        // The wizard opens the link step, switches to tab 3 of its actions, picks the new task in
        // the tree and types 120 into the time field.
        alarmcfgtest::Answers wizard(true, [id](QDialog* d) {
            auto* dlg = qobject_cast<AlarmConfigDialog*>(d);
            if (!dlg)
                return 0;
            dlg->show();
            if (!QTest::qWaitForWindowExposed(dlg))
                return 0;
            QTest::mouseClick(dlg->btnLink, Qt::LeftButton);
            AlarmConfigLinkAction* step = dlg->ActionPage();
            step->tabWidget->setCurrentIndex(3);
            AlarmTaskPanel* picker = step->oLinkWall->ui->oTaskPanel;
            TreeItem* item = treetest::find(picker->Model(), id, TREE_NODE_ALARM_WALL_TASK);
            if (!item)
                return 0;
            treetest::clickRow(picker->treeView, treetest::indexOf(picker->Model(), item));
            CustomEdit* time = step->oLinkWall->ui->oTime;
            QTest::mouseClick(time, Qt::LeftButton);
            // selectAll makes the typed 120 replace the field's current text instead of adding to
            // it.
            time->selectAll();
            QTest::keyClicks(time, QStringLiteral("120"));
            shot(dlg, QStringLiteral("task_4_plan_wall_tab"));
            QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
            return dlg->result();
        });
        page.tabWidget->setCurrentIndex(0);
        AlarmConfigPlan* plans = page.PlanList();
        // The checks below read Night Doors, so row 1 of the plan list is expected to be that
        // plan.
        plans->Model()->setData(plans->Model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        QTest::mouseClick(plans->btnEdit, Qt::LeftButton);
        QCOMPARE(wizard.dialogs.size(), 1);
        CAlarmPlanBean p;
        QCOMPARE(svcm()->AlarmGetPlan(plan, p), 0);
        // The plan's rule ends with exactly one wall action, pointing at the new task for 120
        // seconds.
        QCOMPARE(int(p.rules.front().wallActions.size()), 1);
        QCOMPARE(p.rules.front().wallActions.front().taskId, id);
        QCOMPARE(p.rules.front().wallActions.front().playSeconds, 120);
        QCOMPARE(pop.texts().join(QLatin1Char('|')), QString());
    }
};

QV_TEST_CLASS(TestAlarmTaskEditor)
QV_TEST_CLASS(TestAlarmTaskList)
QV_TEST_CLASS(TestAlarmTaskWalkthrough)
#include "tst_alarmtask_ui.moc"
