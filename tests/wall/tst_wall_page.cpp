// The video wall page: tabs by permission, the wall limits and wall events, the page's event
// handling, scenes, scene switching and the group patrol over a whole wall.
#include "qv_test.h"
#include "common_search_edit.h"
#include "custom_edit.h"
#include "my_messagbox.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "view_patrol_panel.h"
#include "wall_addwall_btn.h"
#include "wall_alarm_kt_ini.h"
#include "wall_configdlg.h"
#include "wall_configform.h"
#include "wall_ctrlpanel.h"
#include "wall_custommenu.h"
#include "wall_patrol_progress.h"
#include "wall_pause_resume_btn.h"
#include "wall_scenepanel.h"
#include "wall_sceneedit.h"
#include "wall_screen.h"
#include "wall_test_util.h"
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>

using namespace walltest;

namespace {

// Returns the texts of all tabs, in tab order.
QStringList tabTexts(QTabWidget* tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

// Journal entries of wall operations only.
QStringList wallCalls()
{
    QStringList out;
    // Keeps only operations starting with "VideoWall", plus GetPatrolStatus, each as "op args",
    // for example "VideoWallSaveScene 3, 2".
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op.startsWith(QLatin1String("VideoWall")) || c.op == QLatin1String("GetPatrolStatus"))
            out << c.op + QLatin1Char(' ') + c.args;
    return out;
}

// Lets the page take what the service raised.
void deliver()
{
    // Two passes, so that events posted while the first pass runs are handled as well.
    SvcTesting::WaitEvents();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A page shown and refreshed for the logged-in user.
struct Page
{
    Page()
    {
        form.resize(1400, 800);
        form.show();
        form.RefreshPage();
    }
    WallOperateForm* op() { return form.GetOperateForm(); }
    WallArea* area() { return op()->GetWallArea(); }
    WallForm form;
};

// Answers the message box and counts the dialogs run; dialogs are given to onDialog.
struct Answers
{
    // A question request records its text and replies with answer. A dialog request is counted,
    // handed to onDialog and answered with the dialog's own result(), so onDialog's OK or reject
    // decides the outcome.
    explicit Answers(int answer = 1)
        : seam([this](const UiSeam::Request& r) {
              UiSeam::Reply reply;
              if (r.kind == UiSeam::Question) {
                  questions << r.text;
                  // Read through this when a question arrives, so answer may still be changed
                  // after construction.
                  reply.result = this->answer;
              } else if (r.kind == UiSeam::Dialog) {
                  ++dialogs;
                  if (onDialog)
                      onDialog(r.dialog);
                  reply.result = r.dialog->result();
              }
              return reply;
          }),
          answer(answer)
    {
    }
    UiSeam::Scoped seam;
    int answer = 1;
    int dialogs = 0;
    QStringList questions;
    std::function<void(QDialog*)> onDialog;
};

// A holds the address of items, so the list must outlive the handling; callers keep it in a local
// across deliver().
CEventBean listEvent(int type, std::list<EventIdItem>* items, int op)
{
    CEventBean ev;
    ev.type = type;
    ev.A = static_cast<long long>(reinterpret_cast<quintptr>(items));
    ev.B = op;
    return ev;
}

EventIdItem item(long long object, long long owner)
{
    EventIdItem i;
    i.objectId = object;
    i.ownerId = owner;
    return i;
}

// Row index of a scene in the scene panel.
QModelIndex sceneRow(WallScenePanel* panel, const QString& name)
{
    // Returns the first top-level row whose column 0 text equals name, or an invalid index when
    // none matches.
    TreeModel* m = panel->Model();
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex i = m->index(r, 0);
        if (i.data().toString() == name)
            return i;
    }
    return {};
}

QStringList sceneRows(WallScenePanel* panel)
{
    QStringList out;
    for (int r = 0; r < panel->Model()->rowCount(); ++r)
        out << panel->Model()->index(r, 0).data().toString();
    return out;
}

COMMON_ID firstPatrol()
{
    std::list<CPatrolBean> patrols;
    svcm()->PatrolQueryElement(patrols, 1);
    for (const CPatrolBean& p : patrols)
        if (p.enabled)
            return p.id;
    return -1;
}

} // namespace

class TestWallPage : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void tabsByPermission()
    {
        // operator1 gets one tab, and the configuration form is not even visible within the page.
        QCOMPARE(login("operator1"), 0);
        Page page;
        QCOMPARE(tabTexts(page.form.TabWidget()), QStringList{"Operation"});
        QVERIFY(!page.form.GetConfigForm()->isVisibleTo(&page.form));
        // Without the right to operate: no side panels, no control panel; canvases take no drops.
        QVERIFY(!page.op()->GetLeftFrame()->isVisibleTo(page.op()));
        QVERIFY(!page.op()->GetCtrlPanel()->isVisibleTo(page.op()));
        WallScene* room = pageWall(page.form, 3);
        QVERIFY(room);
        QCOMPARE(room->GetCanvasMode(), 0);
        QVERIFY(!room->acceptDrops());
        QVERIFY(!page.op()->GetMenu()->AddButton()->isVisibleTo(page.op()));

        // The page is refreshed after the new login before its tabs are read. The admin gets both
        // tabs, starts on the first, and gets canvas mode 1 on wall 3.
        QCOMPARE(login("admin"), 0);
        page.form.RefreshPage();
        QCOMPARE(tabTexts(page.form.TabWidget()), (QStringList{"Operation", "Screen Control"}));
        QCOMPARE(page.form.TabWidget()->currentIndex(), 0);
        // The configuration tab lists the KT walls.
        QCOMPARE(page.form.GetConfigForm()->WallIds(), QList<WALL_ID>{3});
        QCOMPARE(pageWall(page.form, 3)->GetCanvasMode(), 1);
    }

    void alarmChannelFromEventParts()
    {
        Page page;
        // The ini names wall 3, window 1, and Write(1) stores it before the event is raised.
        CAlarmKTWallIni* ini = CAlarmKTWallIni::GetInstance();
        ini->TVWallId = 3;
        ini->WndId = 1;
        ini->Write(1);
        SvcTesting::ClearJournal();
        CEventBean ev;
        ev.type = 24;
        // The expected argument puts B's low half above A's low half: (3 << 32) | 5, which is
        // 12884901893.
        ev.A = 5 | (7LL << 32);   // bits above the low 32 are not read
        ev.B = 3 | (9LL << 32);
        SvcTesting::Raise(EVENT_GROUP_WALL, ev);
        QTRY_VERIFY(!calls("VideoWallStartLive").isEmpty());
        // QVERIFY2 prints the first call's arguments if the check fails.
        QVERIFY2(calls("VideoWallStartLive").first().contains(QString::number((3LL << 32) | 5)),
                 qPrintable(calls("VideoWallStartLive").first()));
    }

    void ignoredAndEmptyEvents()
    {
        Page page;
        // The page is put on wall 1 and its startup events are delivered before the journal is
        // cleared.
        pageWall(page.form, 1);
        deliver();
        SvcTesting::ClearJournal();
        std::list<EventIdItem> empty;
        // Together, event 47 with an empty list, device events 0 and 34, wall event 49 and wall
        // event 45 for wall 2 must cause no wall or patrol-status call.
        SvcTesting::Raise(EVENT_GROUP_WALL, listEvent(47, &empty, 2));
        for (int type : {0, 34, 49}) {
            CEventBean ev;
            ev.type = type;
            ev.A = 3;
            SvcTesting::Raise(type == 0 || type == 34 ? EVENT_GROUP_DEVICE : EVENT_GROUP_WALL, ev);
        }
        CEventBean other;
        other.type = 45;
        other.A = 2;   // a wall the scene panel does not show
        SvcTesting::Raise(EVENT_GROUP_WALL, other);
        deliver();
        QCOMPARE(wallCalls(), QStringList());
    }

    void windowEventUpdatesFirstCanvasOnly()
    {
        Page page;
        CVideoWallSceneWndBean north;
        north.area = area(0, 0, 10080, 10080);
        // Stores a window with the given area on wall 1, and delivers the events this raises
        // before the journal is cleared.
        QCOMPARE(SvcTesting::StoreWallWnd(1, north), 0);
        deliver();
        SvcTesting::ClearJournal();
        QList<WALL_ID> refreshed;
        connect(page.area(), &WallArea::refreshctrlpanel, this, [&](WALL_ID id) { refreshed << id; });
        // Of two items, north's window owned by wall 1 and window 1 owned by wall 3, only wall 1's
        // window is read, once, and only wall 1's control-panel refresh is emitted.
        std::list<EventIdItem> items{item(north.windowId, 1), item(1, 3)};
        SvcTesting::Raise(EVENT_GROUP_WALL, listEvent(47, &items, 2));
        deliver();
        QCOMPARE(calls("VideoWallGetSceneWnd"), QStringList{QStringLiteral("1, %1").arg(north.windowId)});
        QCOMPARE(refreshed, QList<WALL_ID>{1});
    }

    // A wall edited elsewhere: the service raises its change on the wall and decoder groups, and
    // each observer of the page takes it once (the page observes 7, 2 and 0, the local-input
    // tree 2 and 7).
    void editedWallReachesEachObserverOnce()
    {
        Page page;
        deliver();
        CVideoWallInfo north = wallOf(1);
        north.name = "North Hall";
        SvcTesting::ClearJournal();
        QCOMPARE(svcm()->VideoWallEditWall(north), 0);
        deliver();
        QCOMPARE(page.area()->GetCurWall()->m_oWallInfo.name, std::string("North Hall"));
        // Counting starts at ClearJournal, so reads made while the page was built are excluded;
        // the edit gives four reads of wall 1 and the new name on the current wall.
        QCOMPARE(calls("VideoWallGetWall"), (QStringList{"1", "1", "1", "1"}));
    }

    void deviceChangesRefreshOnceAfterASecond()
    {
        Page page;
        pageWall(page.form, 3);
        deliver();
        SvcTesting::ClearJournal();
        QElapsedTimer clock;
        clock.start();
        // Ten device events of type 35 are raised back to back.
        for (int i = 0; i < 10; ++i) {
            CEventBean ev;
            ev.type = 35;
            SvcTesting::Raise(EVENT_GROUP_DEVICE, ev);
        }
        // Window 2 of the Control Room has four bound sub-windows: one refresh reads four names.
        auto paneReads = [] {
            int n = 0;
            // Counts GetChnInfo calls whose arguments are one of the four ids alone or begin with
            // it and a space, so an id such as 1020 does not count for 102.
            for (const QString& args : calls("GetChnInfo"))
                for (CHN_ID c : {102, 103, 110, 113})
                    n += args.startsWith(QString::number(c) + QLatin1Char(' ')) || args == QString::number(c) ? 1 : 0;
            return n;
        };
        // The four reads come no sooner than 950 ms after the burst, and 300 ms later there are
        // still only four: ten events, one refresh.
        QTRY_VERIFY_WITH_TIMEOUT(paneReads() >= 4, 5000);
        QVERIFY2(clock.elapsed() >= 950, qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(300);
        QCOMPARE(paneReads(), 4);
    }
};
QV_TEST_CLASS(TestWallPage)

class TestWallPageWalls : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void wallLimits()
    {
        // SetWallCount returns the count it set.
        QCOMPARE(SvcTesting::SetWallCount(20), 20);
        Page page;
        PopCatcher pops;
        Answers answers;
        // Three ways to add a wall are tried: the menu's add button, the add-wall button, and the
        // menu's first add action.
        QTest::mouseClick(page.op()->GetMenu()->AddButton(), Qt::LeftButton);
        QTest::mouseClick(page.op()->GetAddWallButton(), Qt::LeftButton);
        page.op()->GetMenu()->AddActions().at(0)->trigger();
        QCOMPARE(answers.dialogs, 0);
        const QString full = QStringLiteral("No more video walls allowed.");
        // Each way gives the same kind 1 notice and opens no dialog.
        QCOMPARE(pops.texts(), (QStringList{full, full, full}));
        QCOMPARE(pops.kinds(), (QList<int>{1, 1, 1}));
    }

    void cardWallLimit()
    {
        // With 19 walls and 2 as the second argument, action 2 is refused with the card text while
        // action 0 still opens its dialog.
        QCOMPARE(SvcTesting::SetWallCount(19, 2), 19);
        Page page;
        PopCatcher pops;
        Answers answers;
        page.op()->GetMenu()->AddActions().at(2)->trigger();   // decoding card wall
        QCOMPARE(answers.dialogs, 0);
        QCOMPARE(pops.texts(), QStringList{"No more decoding card video walls allowed."});
        page.op()->GetMenu()->AddActions().at(0)->trigger();   // DC wall
        QCOMPARE(answers.dialogs, 1);
    }

    void addedWallListedOnce()
    {
        Page page;
        Answers answers;
        answers.onDialog = [](QDialog* d) {
            auto* dlg = qobject_cast<WallConfigDlg*>(d);
            QVERIFY(dlg);
            auto* name = dlg->findChild<QLineEdit*>("oNameEdit");
            name->clear();
            QTest::keyClicks(name, QStringLiteral("Lobby Wall"));
            // A format binds the free outputs.
            auto* formats = dlg->findChild<QComboBox*>("cbxResolution");
            formats->setFocus();
            // Home starts at the first item; Down is then pressed until the current item's data is
            // 14.
            QTest::keyClick(formats, Qt::Key_Home);
            while (formats->currentData().toInt() != 14)
                QTest::keyClick(formats, Qt::Key_Down);
            QTest::mouseClick(dlg->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        };
        page.op()->GetMenu()->AddActions().at(0)->trigger();
        QCOMPARE(answers.dialogs, 1);
        // Between the dialog's add and the service's event there is still one entry: 5 walls, 5
        // menu buttons, and the new one current.
        deliver();   // the service's event 44 for the same wall
        QCOMPARE(page.area()->GetWallCount(), 5);
        QCOMPARE(page.op()->GetMenu()->Buttons().size(), 5);
        QCOMPARE(page.area()->GetCurWall()->m_oWallInfo.name, std::string("Lobby Wall"));
    }

    void deletingTheLastWall_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("addShown");
        QTest::newRow("admin") << "admin" << true;
        QTest::newRow("operator") << "operator1" << false;
    }

    void deletingTheLastWall()
    {
        QFETCH(QString, user);
        QFETCH(bool, addShown);
        // Deleting walls 1, 2 and 4 leaves wall 3 as the only wall.
        std::list<CBatchTaskResult> rows{CBatchTaskResult(1, 0), CBatchTaskResult(2, 0), CBatchTaskResult(4, 0)};
        QCOMPARE(svcm()->VideoWallDelWall(rows), 0);
        Page page;
        QCOMPARE(page.area()->GetWallCount(), 1);
        {
            // "No" keeps the wall and asks the service nothing.
            Answers no(0);
            // The block ends the "no" seam before the "yes" one is made.
            SvcTesting::ClearJournal();
            // The spy on sig_DelWall shows that answering "No" stops at the question.
            QSignalSpy asked(page.op()->GetWallButton(3), &WallAddWallBtn::sig_DelWall);
            page.op()->GetWallButton(3)->DeleteAction()->trigger();
            QCOMPARE(no.questions, QStringList{"Deleting the video wall may affect existing services. Continue?"});
            QCOMPARE(asked.count(), 0);
            QCOMPARE(calls("VideoWallDelWall"), QStringList());
        }
        Answers yes(1);
        page.op()->GetWallButton(3)->DeleteAction()->trigger();
        deliver();
        QCOMPARE(page.area()->GetWallCount(), 0);
        // The row's user logs in after the last wall is gone, and the page is refreshed for that
        // user.
        QCOMPARE(login(qPrintable(user)), 0);
        page.form.RefreshPage();
        QWidget* empty = page.op()->findChild<QWidget*>("AddWallPanel");
        QVERIFY(empty->isVisibleTo(page.op()));
        // Only the admin row gets the add-wall button; the empty panel shows for both users, and
        // the wall menu for neither.
        QCOMPARE(page.op()->GetAddWallButton()->isVisibleTo(page.op()), addShown);
        QCOMPARE(page.op()->GetAddWallButton()->text(), QStringLiteral("Video Wall"));
        QVERIFY(!page.op()->GetMenu()->isVisibleTo(page.op()));
    }

    void entryNameIsPlainText()
    {
        CVideoWallInfo w;
        w.wallId = 77;
        w.name = "<b>Lobby</b> & Hall";
        WallAddWallBtn button(w, true);
        QTextDocument doc;
        // Parsed as HTML, the tooltip gives back the raw name, tags and ampersand included, so the
        // name is escaped in it rather than rendered.
        doc.setHtml(button.TextButton()->toolTip());
        QCOMPARE(doc.toPlainText(), QStringLiteral("<b>Lobby</b> & Hall"));
        QStringList selected;
        connect(&button, &WallAddWallBtn::sig_SelWall, this,
                [&](CVideoWallInfo info) { selected << QString::fromStdString(info.name); });
        QTest::mouseClick(button.TextButton(), Qt::LeftButton);
        // The click hands the name on unchanged.
        QCOMPARE(selected, QStringList{"<b>Lobby</b> & Hall"});
    }
};
QV_TEST_CLASS(TestWallPageWalls)

class TestWallScenes : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void saveAs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("failAdd");
        QTest::addColumn<QStringList>("expected");
        // "Night Shift" is scene 2 and "Day Shift" is scene 1, the current one; answering no to
        // the overwrite question writes nothing.
        QTest::newRow("existing, no") << "Night Shift" << 0 << false << QStringList();
        QTest::newRow("existing, yes") << "Night Shift" << 1 << false << QStringList{"VideoWallSaveScene 3, 2"};
        QTest::newRow("current's own name") << "Day Shift" << 1 << false << QStringList{"VideoWallSaveScene 3, 1"};
        // Names compare case-sensitively: "night shift" is added as a new scene, then saved under
        // the id the add gave it.
        QTest::newRow("other case is new") << "night shift" << 1 << false
                                           << QStringList{"VideoWallAddScene 3, night shift", "VideoWallSaveScene 3, NEW"};
        // When the add fails, nothing is saved.
        QTest::newRow("new name, add fails") << "Evening" << 1 << true << QStringList{"VideoWallAddScene 3, Evening"};
    }

    void saveAs()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(bool, failAdd);
        QFETCH(QStringList, expected);
        Page page;
        pageWall(page.form, 3);
        PopCatcher pops;
        Answers answers(answer);
        answers.onDialog = [&](QDialog* d) {
            // The dialog opens with Save enabled and labelled with the current scene; the test
            // switches to Save As, types the row's name and presses OK.
            QVERIFY(d->findChild<QRadioButton*>("btnSave")->isEnabled());
            QCOMPARE(d->findChild<QRadioButton*>("btnSave")->text(), QStringLiteral("Save (Day Shift)"));
            d->findChild<QRadioButton*>("btnSaveAs")->setChecked(true);
            d->findChild<CustomEdit*>("oViewName")->setText(name);
            QTest::mouseClick(d->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        };
        // FailNext makes the next VideoWallAddScene fail with code 14, whose errorText is then
        // popped.
        if (failAdd)
            SvcTesting::FailNext("VideoWallAddScene", 14);
        SvcTesting::ClearJournal();
        QTest::mouseClick(page.op()->GetCtrlPanel()->SaveButton(), Qt::LeftButton);
        QStringList writes;
        for (const QString& c : wallCalls())
            if (c.startsWith("VideoWallAddScene") || c.startsWith("VideoWallSaveScene"))
                writes << c;
        // For two-write rows, the NEW placeholder becomes the id read back for the name, which
        // must be above the existing ids 1 and 2.
        if (expected.size() == 2) {
            QCOMPARE(writes.size(), 2);
            const COMMON_ID added = sceneIdOf(3, name);
            QVERIFY(added > 2);
            expected[1].replace("NEW", QString::number(added));
        }
        QCOMPARE(writes, expected);
        // Only an exact existing name brings up the overwrite question.
        const bool overwriteAsked = name == "Night Shift" || name == "Day Shift";
        QCOMPARE(answers.questions.size(), overwriteAsked ? 1 : 0);
        if (overwriteAsked)
            QCOMPARE(answers.questions.first(), QStringLiteral("This scene name is already in use. Overwrite the scene?"));
        if (failAdd)
            QCOMPARE(pops.texts(), QStringList{errorText(14)});
    }

    void noCurrentScene()
    {
        std::list<CBatchTaskResult> rows{CBatchTaskResult(1, 0)};   // "Day Shift", the current one
        QCOMPARE(svcm()->VideoWallDelScene(3, rows), 0);
        Page page;
        pageWall(page.form, 3);
        Answers answers;
        bool checked = false;
        // With the current scene deleted, the dialog starts on Save As with Save disabled.
        // onDialog rejects it, and checked proves that onDialog ran.
        answers.onDialog = [&](QDialog* d) {
            QVERIFY(!d->findChild<QRadioButton*>("btnSave")->isEnabled());
            QVERIFY(d->findChild<QRadioButton*>("btnSaveAs")->isChecked());
            QVERIFY(d->findChild<CustomEdit*>("oViewName")->isEnabled());
            checked = true;
            d->reject();
        };
        QTest::mouseClick(page.op()->GetCtrlPanel()->SaveButton(), Qt::LeftButton);
        QVERIFY(checked);
    }

    void addRenameDeleteFromThePanel()
    {
        Page page;
        pageWall(page.form, 3);
        WallScenePanel* panel = page.op()->GetScenePanel();
        QCOMPARE(sceneRows(panel), (QStringList{"Day Shift", "Night Shift"}));
        PopCatcher pops;
        Answers answers;
        // The add dialog's onDialog tries each name in turn on the same dialog: "" is refused with
        // a notice and " " is accepted.
        QStringList names{"", " "};
        answers.onDialog = [&](QDialog* d) {
            auto* edit = qobject_cast<WallSceneEdit*>(d);
            QVERIFY(edit);
            // The name field takes at most 20 characters.
            QCOMPARE(edit->NameEdit()->maxLength(), 20);
            for (const QString& n : names) {
                edit->SetName(n);
                QTest::mouseClick(edit->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
            }
        };
        QTest::mouseClick(panel->AddButton(), Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList{"The scene name cannot be empty."});
        // The list follows the service's event for this wall.
        QTRY_COMPARE(sceneRows(panel), (QStringList{" ", "Day Shift", "Night Shift"}));

        // Rename the selected row; delete asks first.
        panel->TreeView()->setCurrentIndex(sceneRow(panel, "Night Shift"));
        // For the rename dialog, names holds only the new name.
        names = QStringList{"Late Shift"};
        QTest::mouseClick(panel->EditButton(), Qt::LeftButton);
        QTRY_COMPARE(sceneRows(panel), (QStringList{" ", "Day Shift", "Late Shift"}));
        panel->TreeView()->setCurrentIndex(sceneRow(panel, " "));
        // Delete asks its question, which is answered yes by default, and the row then disappears.
        QTest::mouseClick(panel->DelButton(), Qt::LeftButton);
        QCOMPARE(answers.questions, QStringList{"Do you want to delete it?"});
        QTRY_COMPARE(sceneRows(panel), (QStringList{"Day Shift", "Late Shift"}));

        // Without a row: a notice, nothing asked.
        panel->LoadScenes();
        // After the reload no row is current, so Edit pops a notice and asks nothing; questions
        // still holds only the delete's question.
        QTest::mouseClick(panel->EditButton(), Qt::LeftButton);
        QCOMPARE(pops.texts().last(), QStringLiteral("Please select a scene."));
        QCOMPARE(answers.questions.size(), 1);
    }

    void sceneCap()
    {
        // Six extras added to Day Shift and Night Shift make eight scenes on wall 3. The add is
        // refused with a kind 1 notice even though the "Extra" filter hides the two shift rows.
        for (int i = 0; i < 6; ++i) {
            CVideoWallSceneInfo s;
            s.name = QStringLiteral("Extra %1").arg(i).toStdString();
            QCOMPARE(svcm()->VideoWallAddScene(3, s), 0);
        }
        Page page;
        pageWall(page.form, 3);
        WallScenePanel* panel = page.op()->GetScenePanel();
        panel->Search()->Edit()->setText("Extra");   // hidden rows count too
        PopCatcher pops;
        Answers answers;
        QTest::mouseClick(panel->AddButton(), Qt::LeftButton);
        QCOMPARE(answers.dialogs, 0);
        QCOMPARE(pops.texts(), QStringList{"No more scenes allowed."});
        QCOMPARE(pops.kinds(), QList<int>{1});
    }

    void otherWallsSceneEventsReloadNothing()
    {
        Page page;
        pageWall(page.form, 3);
        deliver();
        SvcTesting::ClearJournal();
        // A scene added to wall 2 triggers no scene-list read; one added to wall 3 triggers one
        // read, for "3", and the new row appears.
        QVERIFY(SvcTesting::AddSceneElsewhere(2, "Remote") > 0);
        deliver();
        QCOMPARE(calls("VideoWallGetSceneList"), QStringList());
        QVERIFY(SvcTesting::AddSceneElsewhere(3, "Remote") > 0);
        QTRY_COMPARE(calls("VideoWallGetSceneList"), QStringList{"3"});
        QVERIFY(sceneRows(page.op()->GetScenePanel()).contains("Remote"));
    }

private:
    // Returns the id of the first scene of wall with exactly that name, or -1 when none matches.
    static COMMON_ID sceneIdOf(WALL_ID wall, const QString& name)
    {
        std::list<CVideoWallSceneInfo> scenes;
        svcm()->VideoWallGetSceneList(wall, scenes);
        for (const CVideoWallSceneInfo& s : scenes)
            if (QString::fromStdString(s.name) == name)
                return s.sceneId;
        return -1;
    }
};
QV_TEST_CLASS(TestWallScenes)

class TestWallSwitching : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void switchToNightAndBack()
    {
        Page page;
        WallScene* room = pageWall(page.form, 3);
        // Day Shift shows three windows; Night Shift shows two, with window 1 split into nine
        // panes.
        QCOMPARE(room->GetScreens().size(), 3);
        WallScenePanel* panel = page.op()->GetScenePanel();
        QModelIndex night = sceneRow(panel, "Night Shift");
        emit panel->TreeView()->click_left_button(0, night);
        QTRY_COMPARE(room->GetScreens().size(), 2);
        QCOMPARE(room->FindScreen(1)->GetPanes().size(), 9);

        // Refused: the text, and the windows stay.
        PopCatcher pops;
        // Code 14 refuses the switch back: its errorText is popped and Night's two windows stay.
        SvcTesting::FailNext("VideoWallEnableScene", 14);
        QModelIndex day = sceneRow(panel, "Day Shift");
        emit panel->TreeView()->click_left_button(0, day);
        QTRY_COMPARE(pops.texts(), QStringList{errorText(14)});
        QCOMPARE(room->GetScreens().size(), 2);
    }

    void secondSwitchWhileOneRuns()
    {
        Page page;
        pageWall(page.form, 3);
        WallScenePanel* panel = page.op()->GetScenePanel();
        // The first switch is delayed 400 ms, and the second click during it makes no call. Only
        // "3, 2" is sent, and Night's two windows result.
        SvcTesting::DelayNext("VideoWallEnableScene", 400);
        SvcTesting::ClearJournal();
        QModelIndex night = sceneRow(panel, "Night Shift");
        emit panel->TreeView()->click_left_button(0, night);
        QModelIndex day = sceneRow(panel, "Day Shift");
        emit panel->TreeView()->click_left_button(0, day);
        QTRY_COMPARE(pageWall(page.form, 3)->GetScreens().size(), 2);
        QCOMPARE(calls("VideoWallEnableScene"), QStringList{"3, 2"});
    }
};
QV_TEST_CLASS(TestWallSwitching)

class TestWallPatrol : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void needsWindows()
    {
        Page page;
        // Playing a patrol then pops a kind 0 notice, asks the service nothing and leaves patrol
        // mode off.
        pageWall(page.form, 1);   // North: no windows
        page.op()->GetPatrolPanel()->SelectPatrol(firstPatrol());
        PopCatcher pops;
        SvcTesting::ClearJournal();
        QTest::mouseClick(page.op()->GetPatrolPanel()->findChild<QPushButton*>("btnPlayToWall"), Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList{"Please open window(s) first."});
        QCOMPARE(pops.kinds(), QList<int>{0});
        QCOMPARE(wallCalls(), QStringList());
        QVERIFY(!page.op()->IsPatrolMode());
    }

    void startLooks_data()
    {
        QTest::addColumn<bool>("startFails");
        QTest::newRow("started") << false;
        QTest::newRow("start refused") << true;
    }

    void startLooks()
    {
        QFETCH(bool, startFails);
        Page page;
        pageWall(page.form, 3);
        page.op()->GetPatrolPanel()->SelectPatrol(firstPatrol());
        PopCatcher pops;
        if (startFails)
            SvcTesting::FailNext("VideoWallStartSeqDisplay", 14);
        QTest::mouseClick(page.op()->GetPatrolPanel()->findChild<QPushButton*>("btnPlayToWall"), Qt::LeftButton);
        WallPatrolProgress* overlay = page.op()->GetPatrolProgress();
        // Patrol mode and the overlay appear either way. A refused start leaves the pause button
        // checked and disabled; a started one leaves it unchecked and enabled.
        QVERIFY(page.op()->IsPatrolMode());
        QVERIFY(overlay->isVisible());
        // The overlay fills its parent's whole rect.
        QCOMPARE(overlay->geometry(), overlay->parentWidget()->rect());
        QCOMPARE(overlay->PauseButton()->isChecked(), startFails);
        QCOMPARE(overlay->PauseButton()->isEnabled(), !startFails);
        // While the patrol runs, the scene panel is disabled and the wall's edit action is hidden.
        QVERIFY(!page.op()->GetScenePanel()->isEnabled());
        QVERIFY(!page.op()->GetWallButton(3)->EditAction()->isVisible());
        // A right press asks nothing.
        QSignalSpy asked(overlay, &WallPatrolProgress::pause_patrol);
        QTest::mousePress(overlay->PauseButton(), Qt::RightButton);
        QCOMPARE(asked.count(), 0);
        if (!startFails) {
            // A left press emits pause_patrol(true) at once.
            QTest::mousePress(overlay->PauseButton(), Qt::LeftButton);
            QCOMPARE(asked.count(), 1);
            QCOMPARE(asked.first().first().toBool(), true);
            QVERIFY(!overlay->PauseButton()->isChecked());   // until the state is known
            int running = 0;
            tagPatrolStatus status = PATROL_STATUS_UNKNOWN;
            // The service then reports wall 3's patrol as paused.
            QCOMPARE(svcm()->GetPatrolStatus(3, running, status), 0);
            QCOMPARE(int(status), int(PATROL_STATUS_PAUSED));
        }
    }

    void stopWaitsForTheService()
    {
        Page page;
        pageWall(page.form, 3);
        page.op()->GetPatrolPanel()->SelectPatrol(firstPatrol());
        QTest::mouseClick(page.op()->GetPatrolPanel()->findChild<QPushButton*>("btnPlayToWall"), Qt::LeftButton);
        QVERIFY(page.op()->IsPatrolMode());
        QElapsedTimer clock;
        clock.start();
        SvcTesting::ClearJournal();
        // The stop leaves patrol mode at once and shows a wait widget over the top-level window.
        QTest::mouseClick(page.op()->GetPatrolProgress()->StopButton(), Qt::LeftButton);
        WaitWidget* wait = page.op()->GetStopWait();
        QVERIFY(wait->isVisible());
        QCOMPARE(wait->parentWidget(), page.op()->window());
        QVERIFY(!page.op()->IsPatrolMode());
        // The service's scene event (46) lifts it well before the five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!wait->isVisible(), 3000);
        // Finishing under 4000 ms shows the five-second timer did not end the wait. Wall 3's
        // patrol status was asked, and the scene panel is enabled again.
        QVERIFY(clock.elapsed() < 4000);
        QVERIFY(calls("GetPatrolStatus").contains("3"));
        QVERIFY(page.op()->GetScenePanel()->isEnabled());
    }

    void stopWithoutNewsReloadsAfterFiveSeconds()
    {
        // The tab alone follows no event: only the timer ends the wait.
        WallOperateForm tab;
        // A lone operation tab, refreshed and put on wall 3, with no page around it.
        tab.resize(1200, 700);
        tab.show();
        tab.Refresh();
        tab.GetWallArea()->SetCurrentWall(3);
        tab.GetPatrolPanel()->SelectPatrol(firstPatrol());
        QTest::mouseClick(tab.GetPatrolPanel()->findChild<QPushButton*>("btnPlayToWall"), Qt::LeftButton);
        QVERIFY(tab.IsPatrolMode());
        SvcTesting::ClearJournal();
        QTest::mouseClick(tab.GetPatrolProgress()->StopButton(), Qt::LeftButton);
        // IsStopWaiting is true right after the stop.
        QVERIFY(tab.IsStopWaiting());
        QVERIFY(tab.GetStopWait()->isVisible());
        // The 8000 ms timeout leaves room for the five-second timer, after which the current scene
        // is read.
        QTRY_VERIFY_WITH_TIMEOUT(!tab.GetStopWait()->isVisible(), 8000);
        QVERIFY(!calls("VideoWallGetCurScene").isEmpty());
    }
};
QV_TEST_CLASS(TestWallPatrol)

#include "tst_wall_page.moc"
