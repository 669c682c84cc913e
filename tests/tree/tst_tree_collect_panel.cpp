/*
 * Tests the favourites panel, the channel picker it opens and the favourites picker dialog against
 * the testing service. Each test resets the service, logs in as admin and drives the widgets the
 * way a user does: clicking rows, hover buttons and push buttons, typing into the name editor, and
 * answering prompts through UiSeam handlers. The tests then check the service journal's argument
 * strings, the pop-ups PopCatcher caught and the items in the model. Panel wraps CollectPanel to
 * reach its view by object name and attaches a model tester. Journal arguments are compared as
 * text, so the way each service call formats its arguments is checked too.
 */
#include "qv_test.h"
#include "common_search_edit.h"
#include "svc_testing.h"
#include "svc_testing_org.h"
#include "tree_add_channel_dialog.h"
#include "tree_channel_collect_dialog.h"
#include "tree_coll_chn_panel.h"
#include "tree_collect_panel.h"
#include "tree_panel_util.h"
#include "uiseam.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace treetest;

namespace {

class Panel : public CollectPanel
{
public:
    Panel() : CollectPanel(nullptr)
    {
        // The tester is a child of the panel. It fails the current test on any model inconsistency
        // for as long as the panel lives, including during rebuilds.
        tester = new QAbstractItemModelTester(model(), QAbstractItemModelTester::FailureReportingMode::QtTest, this);
        resize(400, 700);
    }
    TreeModel* model() const { return static_cast<TreeModel*>(view()->model()); }
    // The view is found by its object name "TreeShowLine", and model() casts that view's model, so
    // both depend on that name.
    TreeViewEx* view() const { return findChild<TreeViewEx*>(QStringLiteral("TreeShowLine")); }
    QModelIndex index(long long value, int type) const { return indexOf(model(), treetest::find(model(), value, type)); }
    QAbstractItemModelTester* tester = nullptr;
};

// Journal arguments of every call of op, in order.
QStringList calls(const QString& op)
{
    QStringList out;
    // Each entry of op adds its argument string, for example "1004, 3, My Favorites1" for
    // AddOrgInfo.
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c.args;
    return out;
}

// The open name editor of the view, or null.
QLineEdit* editor(TreeViewEx* view)
{
    // Only a visible line edit counts, so a hidden one among the viewport's children is never
    // returned.
    for (QLineEdit* e : view->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return e;
    return nullptr;
}

// Types text into the open name editor and commits it with Enter.
void commitEditor(TreeViewEx* view, const QString& text)
{
    QLineEdit* e = editor(view);
    QVERIFY(e);
    // Select-all followed by Backspace empties the field, so the typed text replaces the proposed
    // name instead of being appended to it.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    bool ascii = true;
    for (QChar c : text)
        ascii &= c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(e, text);
    else
        e->insert(text);   // pasted: key clicks only carry ASCII
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents();   // the delegate commits through a queued call
}

// Closes the open name editor with Return, keeping its text.
void keepEditorText(TreeViewEx* view)
{
    QLineEdit* e = editor(view);
    QVERIFY(e);
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Returns a seam handler that answers every request with result. Here 1 confirms a delete prompt
// and 0 declines it.
UiSeam::Handler answer(int result)
{
    return [result](const UiSeam::Request&) {
        UiSeam::Reply r;
        r.result = result;
        return r;
    };
}

const QString kChainLevel10 = QStringLiteral("Level 10");

} // namespace

// Registers std::function<void(Panel&)> as a metatype, so that failuresShowTheCodeText_data can
// store an action per row in a QTest column.
Q_DECLARE_METATYPE(std::function<void(Panel&)>)

class TestCollectPanel : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }

    // Closing the panel takes the focus from its emptied search box, which then shows its hint:
    // that text change must not reach the panel's model, already gone.
    void closingWithTheSearchBoxFocused()
    {
        // The panel is created with new and deleted explicitly, so that it is destroyed while its
        // search box still has focus.
        auto* p = new Panel;
        p->show();
        QVERIFY(QTest::qWaitForWindowActive(p));
        auto* search = p->findChild<SearchEdit*>(QStringLiteral("oSearchEdit"));
        QVERIFY(search);
        QLineEdit* edit = search->Edit();
        QTest::mouseClick(edit, Qt::LeftButton);
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_L);
        // The model's filter follows the box text at once: "l" after the key, and empty again
        // after Backspace.
        QCOMPARE(p->model()->Filter(), QStringLiteral("l"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(p->model()->Filter(), QString());
        delete p;
    }

    void demoFavourites()
    {
        Panel p;
        // The demo data has one top-level folder with id 1000, node type 2.
        QCOMPARE(topTexts(p.model()), QStringList{QStringLiteral("My Favorites")});
        TreeItem* root = p.model()->Root()->Child(0);
        QCOMPARE(childTexts(root), (QStringList{QStringLiteral("Entrances"), QStringLiteral("Floors"), QStringLiteral("Fisheye Hall")}));
        // The root has only the add-folder button. An ordinary folder such as 1001 has two, add
        // and then rename with id 1, and its active icons come in that same order.
        QCOMPARE(root->buttons.size(), 1);
        QCOMPARE(root->buttons.at(0).icon, QStringLiteral(":/pic/tree/add_folder_normal.png"));
        TreeItem* entrances = treetest::find(p.model(), 1001, 2);
        QCOMPARE(entrances->buttons.size(), 2);
        QCOMPARE(entrances->buttons.at(1).id, 1);
        QCOMPARE(entrances->activeIcons, (QList<QString>{QStringLiteral(":/pic/tree/add_folder_active.png"),
                                                          QStringLiteral(":/pic/tree/edit_active.png")}));
        QCOMPARE(entrances->icon, QStringLiteral(":/pic/widget/folder_expand.png"));
        QCOMPARE(childTexts(entrances), (QStringList{QStringLiteral("Lobby Camera"), QStringLiteral("Parking Entry"), QStringLiteral("PTZ Dome")}));
        TreeItem* corridors = treetest::find(p.model(), 1004, 2);
        QCOMPARE(corridors->Parent(), treetest::find(p.model(), 1003, 2));
        TreeItem* exit = treetest::find(p.model(), 171, 8);
        QCOMPARE(exit->icon, QStringLiteral(":/pic/tree_node/chn_video_offline.png"));
        QCOMPARE(exit->bean.status, 5001);

        SvcTesting::ClearJournal();
        // SetUseType takes effect on the next ResetModel. There the channel query for folder 1001
        // passes 6 as its last argument.
        p.SetUseType(6);
        p.ResetModel();
        QVERIFY(calls(QStringLiteral("DevGetLogicChannelList")).contains(QStringLiteral("1001, 0, 6")));

        PopCatcher pops;
        SvcTesting::DropFavourites();
        p.ResetModel();
        // With the favourites gone, the rebuilt model has no rows and the panel shows no pop-up.
        QCOMPARE(p.model()->rowCount(), 0);
        QVERIFY(pops.isEmpty());
    }

    void newFolders()
    {
        Panel p;
        p.show();
        const QModelIndex corridors = p.index(1004, 2);
        for (int i = 0; i < 3; ++i) {
            // Button 0 on folder 1004 adds a folder. The proposed names count up as My Favorites1,
            // 2 and 3. Keeping each one stores it with AddOrgInfo under parent 1004 with 3, and
            // never calls ModifyOrgInfo.
            QVERIFY(clickButton(p.view(), p.index(1004, 2), 0));
            // The new folder is current and its name editor is open.
            QVERIFY(editor(p.view()));
            QCOMPARE(p.view()->GetCurrentItem()->bean.text, QStringLiteral("My Favorites%1").arg(i + 1));
            keepEditorText(p.view());   // keep the proposed name
        }
        Q_UNUSED(corridors);
        QCOMPARE(calls(QStringLiteral("AddOrgInfo")),
                 (QStringList{QStringLiteral("1004, 3, My Favorites1"), QStringLiteral("1004, 3, My Favorites2"),
                              QStringLiteral("1004, 3, My Favorites3")}));
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("ModifyOrgInfo")), 0);

        // Renamed away, the first number is free again although "2" is taken.
        TreeItem* first = nullptr;
        for (TreeItem* i : allItems(p.model()))
            if (i->bean.text == QLatin1String("My Favorites1"))
                first = i;
        QVERIFY(clickButton(p.view(), indexOf(p.model(), first), 1));
        commitEditor(p.view(), QStringLiteral("Night"));
        QVERIFY(clickButton(p.view(), p.index(1004, 2), 0));
        // With 2 and 3 still in use, renaming My Favorites1 to Night frees the lowest number, so
        // the next proposal is My Favorites1 again.
        QCOMPARE(calls(QStringLiteral("AddOrgInfo")).last(), QStringLiteral("1004, 3, My Favorites1"));
    }

    void levelLimit()
    {
        // Folders 2005 to 2010 are chained below 1004 one level each, so 2009 sits at level 9 and
        // 2010 at level 10.
        ORG_ID parent = 1004;   // level 4
        for (int level = 5; level <= 10; ++level) {
            SvcTesting::AddLogicOrg(2000 + level, parent, 3, QStringLiteral("Level %1").arg(level), {});
            parent = 2000 + level;
        }
        Panel p;
        p.show();
        PopCatcher pops;
        // Adding under the level-10 folder is refused before any service call, with one pop-up of
        // kind 1. Under 2009 the add goes through.
        QVERIFY(clickButton(p.view(), p.index(2010, 2), 0));
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("The level of folders reached the upper limit.")});
        QCOMPARE(pops.kinds(), QList<int>{1});
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AddOrgInfo")), 0);
        QVERIFY(clickButton(p.view(), p.index(2009, 2), 0));
        QCOMPARE(calls(QStringLiteral("AddOrgInfo")), QStringList{QStringLiteral("2009, 3, My Favorites1")});
    }

    void rename_data()
    {
        QTest::addColumn<long long>("folder");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");    // empty: nothing stored
        QTest::addColumn<QString>("message");
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
        // An empty stored value means no ModifyOrgInfo. A name of blanks only is accepted as
        // typed. A sibling folder's name is refused, but a sibling channel's name is allowed. The
        // last two rows check the cut at 42 units: 41 'a' plus smile does not fit, so smile is
        // dropped whole; 40 'a' plus smile fits exactly, so only 'b' is cut.
        QTest::newRow("new name") << 1001LL << "Gates" << "Gates" << "";
        QTest::newRow("empty") << 1001LL << "" << "" << "The name cannot be empty.";
        QTest::newRow("blanks are a name") << 1001LL << "   " << "   " << "";
        QTest::newRow("unchanged") << 1001LL << "Entrances" << "" << "";
        QTest::newRow("sibling folder") << 1001LL << "Floors" << "" << "The folder already exists. Please try another one.";
        QTest::newRow("sibling channel") << 1001LL << "Fisheye Hall" << "Fisheye Hall" << "";
        QTest::newRow("cut to 42") << 1001LL << QString(50, QLatin1Char('n')) << QString(42, QLatin1Char('n')) << "";
        QTest::newRow("no half character") << 1001LL << QString(41, QLatin1Char('a')) + smile + "b" << QString(41, QLatin1Char('a')) << "";
        QTest::newRow("whole character at the end") << 1001LL << QString(40, QLatin1Char('a')) + smile + "b"
                                                    << QString(40, QLatin1Char('a')) + smile << "";
    }
    void rename()
    {
        QFETCH(long long, folder);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        Panel p;
        p.show();
        PopCatcher pops;
        // Hover button 1 opens the rename editor, and button 0 would add a folder instead.
        QVERIFY(clickButton(p.view(), p.index(folder, 2), 1));
        QVERIFY(editor(p.view()));
        commitEditor(p.view(), typed);
        QCOMPARE(pops.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(calls(QStringLiteral("ModifyOrgInfo")),
                 stored.isEmpty() ? QStringList{} : QStringList{QStringLiteral("%1, %2").arg(folder).arg(stored)});
        COrgBean org;
        CServiceManager::GetInstance()->OrgGetLogicOrgBean(folder, org);
        // Whatever the case, the tree item must show the name the service holds, so a refused or
        // unchanged edit leaves the old text.
        QCOMPARE(treetest::find(p.model(), folder, 2)->bean.text, QString::fromStdString(org.name));
    }

    // A press on a folder's branch arrow expands or collapses it: no name editor, no new folder,
    // also after the folder was painted with its hover buttons.
    void branchArrowOnlyExpands()
    {
        Panel p;
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        const QModelIndex floors = p.index(1003, 2);
        // The parent is expanded so that the row is visible. The folder starts collapsed, so the
        // first click on the arrow expands it.
        p.view()->expand(floors.parent());
        p.view()->collapse(floors);
        QCoreApplication::processEvents();
        const QRect cell = p.view()->visualRect(floors);
        // Half an indentation to the left of the cell is the branch arrow. If that point misses
        // the row, the QVERIFY2 message prints the geometry.
        const QPoint arrow(cell.left() - p.view()->indentation() / 2, cell.center().y());
        QVERIFY2(p.view()->indexAt(arrow) == floors,
                 qPrintable(QStringLiteral("%1,%2 cell %3,%4 %5x%6 indent %7").arg(arrow.x()).arg(arrow.y())
                                .arg(cell.x()).arg(cell.y()).arg(cell.width()).arg(cell.height())
                                .arg(p.view()->indentation())));
        // Three clicks toggle the folder expanded, collapsed and expanded again. The repaint after
        // each click draws the row selected with its hover buttons, so each later click meets a
        // painted row.
        for (bool expanded : {true, false, true}) {
            QTest::mouseClick(p.view()->viewport(), Qt::LeftButton, {}, arrow);
            QCOMPARE(p.view()->isExpanded(floors), expanded);
            QVERIFY(!editor(p.view()));
            p.view()->viewport()->repaint();   // painted selected, with its hover buttons
        }
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AddOrgInfo")), 0);
        // The rename button still opens the editor.
        QVERIFY(clickButton(p.view(), floors, 1));
        QVERIFY(editor(p.view()));
    }

    void rootIsNeitherRenamedNorDeleted()
    {
        Panel p;
        p.show();
        const QModelIndex root = p.index(1000, 2);
        // The root shows no rename button. Opening its editor through EditItem and committing
        // still stores nothing and keeps the name.
        QVERIFY(!clickButton(p.view(), root, 1));
        p.EditItem(root);
        commitEditor(p.view(), QStringLiteral("Other"));
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("ModifyOrgInfo")), 0);
        QCOMPARE(topTexts(p.model()), QStringList{QStringLiteral("My Favorites")});
    }

    void deleteByCurrentItem_data()
    {
        QTest::addColumn<long long>("value");   // current item; 0 none
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("reply");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("message");
        const QString contains = QStringLiteral("The organization contains other organization(s) and cannot be deleted.");
        // reply is the answer to the confirmation prompt: 1 goes ahead and 0 stops. Folders
        // holding folders are refused after the prompt with the message, and a channel row is
        // removed from its parent folder 1001.
        QTest::newRow("folder") << 1001LL << 2 << 1 << "BatchDeleteOrgInfo" << "[1001]" << "";
        QTest::newRow("folder, answered no") << 1001LL << 2 << 0 << "" << "" << "";
        QTest::newRow("folder holding folders") << 1002LL << 2 << 1 << "" << "" << contains;
        QTest::newRow("root holding folders") << 1000LL << 2 << 1 << "" << "" << contains;
        QTest::newRow("channel names its folder") << 170LL << 8 << 1 << "AvDelChnsByOrg" << "1001, [170]" << "";
        // Even with nothing current, the prompt is asked first and the selection message follows
        // it.
        QTest::newRow("nothing current") << 0LL << 0 << 1 << "" << "" << "Please select at least one item.";
    }
    void deleteByCurrentItem()
    {
        QFETCH(long long, value);
        QFETCH(int, type);
        QFETCH(int, reply);
        QFETCH(QString, op);
        QFETCH(QString, args);
        QFETCH(QString, message);
        Panel p;
        p.show();
        if (value)
            clickRow(p.view(), p.index(value, type));
        PopCatcher pops;
        QStringList asked;
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            asked << r.text;
            return answer(reply)(r);
        });
        // The journal is cleared after the row click, so only the calls of the delete button are
        // compared.
        SvcTesting::ClearJournal();
        QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("ScenebtnDel")), Qt::LeftButton);
        QCOMPARE(asked, QStringList{QStringLiteral("Do you want to delete it?")});
        const QStringList changes = calls(QStringLiteral("BatchDeleteOrgInfo")) + calls(QStringLiteral("AvDelChnsByOrg"));
        QCOMPARE(changes, op.isEmpty() ? QStringList{} : QStringList{args});
        QCOMPARE(pops.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    }

    void deleteChecked()
    {
        Panel p;
        p.SetCheckable(true);
        p.show();
        UiSeam::Scoped seam(answer(1));
        SvcTesting::ClearJournal();
        QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("ScenebtnDel")), Qt::LeftButton);
        // With nothing checked, the button makes no service call at all, not even after the prompt
        // is answered yes.
        QVERIFY(SvcTesting::Journal().isEmpty());

        p.model()->setData(p.index(171, 8), Qt::Checked, Qt::CheckStateRole);
        p.model()->setData(p.index(170, 8), Qt::Checked, Qt::CheckStateRole);
        p.model()->setData(p.index(1003, 2), Qt::Checked, Qt::CheckStateRole);   // with 1004 and their channels
        QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("ScenebtnDel")), Qt::LeftButton);
        // Channels are removed with one AvDelChnsByOrg per folder. Checking folder 1003 takes in
        // its own channels and those of 1004, so channel 111 appears in two requests.
        QCOMPARE(calls(QStringLiteral("AvDelChnsByOrg")),
                 (QStringList{QStringLiteral("1001, [170]"), QStringLiteral("1003, [111 102]"), QStringLiteral("1004, [171 111]")}));
        // 1003 holds a folder and is refused; 1004 goes in the same request.
        QCOMPARE(calls(QStringLiteral("BatchDeleteOrgInfo")), QStringList{QStringLiteral("[1004]")});
    }

    void addChannelsThroughTheDialog()
    {
        Panel p;
        p.show();
        PopCatcher pops;
        clickRow(p.view(), p.index(110, 8));
        QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("AddChannel")), Qt::LeftButton);
        // With a channel row current, the add is refused, because a folder must be current.
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Please select one folder.")});

        clickRow(p.view(), p.index(1001, 2));
        int dialogs = 0;
        // The handler runs in place of the dialog. It checks channels 111 and 116 in the picker,
        // presses OK and returns the dialog's result as the reply.
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            ++dialogs;
            auto* d = qobject_cast<AddChannelDialog*>(r.dialog);
            UiSeam::Reply reply;
            // Any request that is not the add-channel dialog gets a default reply, which the
            // dialogs counter still counts.
            if (!d)
                return reply;
            d->Panel()->SetCheckedChannels({111, 116}, 8, true);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
            reply.result = d->result();
            return reply;
        });
        SvcTesting::ClearJournal();
        QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("AddChannel")), Qt::LeftButton);
        QCOMPARE(dialogs, 1);
        // Channel 111 is listed twice in the picker (organisation and group) and sent twice.
        QCOMPARE(calls(QStringLiteral("AvAddChnsByOrg")), QStringList{QStringLiteral("1001, [111 116 111]")});
        // The folder's list keeps its earlier channels and then adds 111 and 116, with 111 stored
        // only once although it was sent twice.
        QCOMPARE(SvcTesting::FolderChannels(1001), (QList<CHN_ID>{110, 170, 113, 111, 116}));
        // The service's report refreshes the panel.
        QTRY_VERIFY(treetest::find(p.model(), 116, 8));
    }

    void eventsRebuildOnceWhileVisible()
    {
        Panel p;
        p.show();
        SvcTesting::ClearJournal();
        // Six reports of types 36, 35 and 34 are merged. Right after processing events nothing has
        // been rebuilt, and exactly one GetCollectRoot follows later.
        for (int i = 0; i < 5; ++i)
            SvcTesting::Raise(0, CEventBean(i % 2 ? 35 : 36));
        SvcTesting::Raise(0, CEventBean(34));
        SvcTesting::WaitEvents();
        QCoreApplication::processEvents();
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("GetCollectRoot")), 0);
        QTRY_COMPARE(SvcTesting::CountCalls(QStringLiteral("GetCollectRoot")), 1);

        // No rebuild while a name editor is open, nor while hidden.
        QVERIFY(clickButton(p.view(), p.index(1001, 2), 1));
        SvcTesting::ClearJournal();
        // This report arrives while the rename editor is open. The editor must survive it, so no
        // rebuild may replace the rows.
        SvcTesting::Raise(0, CEventBean(36));
        SvcTesting::WaitEvents();
        QCoreApplication::processEvents();
        QVERIFY(editor(p.view()));
        keepEditorText(p.view());
        p.hide();
        SvcTesting::Raise(0, CEventBean(36));
        SvcTesting::WaitEvents();
        QCoreApplication::processEvents();
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("GetCollectRoot")), 0);
        p.show();
        // The rebuild held back while editing and hidden happens on show, once.
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("GetCollectRoot")), 1);

        // A new folder's editor left with Escape: later reports rebuild again.
        QVERIFY(clickButton(p.view(), p.index(1001, 2), 0));
        QTest::keyClick(editor(p.view()), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!editor(p.view()));
        SvcTesting::ClearJournal();
        SvcTesting::Raise(0, CEventBean(36));
        SvcTesting::WaitEvents();
        QTRY_COMPARE(SvcTesting::CountCalls(QStringLiteral("GetCollectRoot")), 1);
    }

    void clicksAndDoubleClicks()
    {
        Panel p;
        p.show();
        QSignalSpy sel(&p, &CollectPanel::select_chn);
        QSignalSpy live(&p, &CollectPanel::connect_live);
        // select_chn carries the channel id for a channel row and -1 for a folder row.
        clickRow(p.view(), p.index(113, 8));
        clickRow(p.view(), p.index(1001, 2));
        QCOMPARE(sel.count(), 2);
        QCOMPARE(sel.at(0).at(0).toLongLong(), 113LL);
        QCOMPARE(sel.at(1).at(0).toLongLong(), -1LL);
        const QRect r = p.view()->visualRect(p.index(113, 8));
        QTest::mouseDClick(p.view()->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(live.count(), 1);
        // With use type 6, a double click on the same channel no longer emits connect_live, so the
        // count stays 1.
        p.SetUseType(6);
        QTest::mouseDClick(p.view()->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(live.count(), 1);

        QList<qint64> ids;
        PopCatcher pops;
        p.SetCheckable(true);
        // With nothing checked the call returns false, and since true is passed it also shows the
        // selection message.
        QVERIFY(!p.GetCheckedChannels(ids, true));
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Please select at least one channel.")});
        p.SetCheckedChannels({111}, 8, true);
        QVERIFY(p.GetCheckedChannels(ids, false));
        QCOMPARE(ids, QList<qint64>{111});
    }

    void failuresShowTheCodeText_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<std::function<void(Panel&)>>("act");
        using Act = std::function<void(Panel&)>;
        QTest::newRow("new folder") << "AddOrgInfo" << Act([](Panel& p) { clickButton(p.view(), p.index(1001, 2), 0); });
        QTest::newRow("rename") << "ModifyOrgInfo" << Act([](Panel& p) {
            clickButton(p.view(), p.index(1001, 2), 1);
            commitEditor(p.view(), QStringLiteral("Gates"));
        });
        // This row fails the read of the folder that follows a rename, not the rename itself.
        QTest::newRow("rename read") << "OrgGetLogicOrgBean" << Act([](Panel& p) {
            clickButton(p.view(), p.index(1001, 2), 1);
            commitEditor(p.view(), QStringLiteral("Gates"));
        });
        QTest::newRow("delete folder") << "BatchDeleteOrgInfo" << Act([](Panel& p) {
            clickRow(p.view(), p.index(1004, 2));
            QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("ScenebtnDel")), Qt::LeftButton);
        });
        QTest::newRow("delete channel") << "AvDelChnsByOrg" << Act([](Panel& p) {
            clickRow(p.view(), p.index(170, 8));
            QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("ScenebtnDel")), Qt::LeftButton);
        });
        QTest::newRow("delete favourite") << "AvDelOneChn" << Act([](Panel& p) { p.OnDeleteOneChn(110); });
        QTest::newRow("add channels") << "AvAddChnsByOrg" << Act([](Panel& p) {
            QList<CHN_ID> ids{111};
            p.OnMultiAddChns(1001, ids);
        });
    }
    void failuresShowTheCodeText()
    {
        QFETCH(QString, op);
        QFETCH(std::function<void(Panel&)>, act);
        Panel p;
        p.show();
        // Prompts are answered 1, so the delete rows get past the confirmation and reach the
        // service.
        UiSeam::Scoped seam(answer(1));
        PopCatcher pops;
        // Only the next call of op returns 2033. Each action must make exactly one such call and
        // show that code's text as a kind-0 pop-up.
        SvcTesting::FailNext(op, 2033);
        act(p);
        QCOMPARE(pops.texts(), QStringList{errorText(2033)});
        QCOMPARE(pops.kinds(), QList<int>{0});
        QCOMPARE(SvcTesting::CountCalls(op), 1);
    }

    void smallSlots()
    {
        Panel p;
        SvcTesting::ClearJournal();
        // Channel -1 and an empty id list reach no service call. The empty add is only logged.
        p.OnDeleteOneChn(-1);
        QList<CHN_ID> none;
        p.OnMultiAddChns(1001, none);
        QVERIFY(SvcTesting::Journal().isEmpty());
        QVERIFY(SvcTesting::HasLog(QStringLiteral("collected chn size is zero"), 4));
        p.OnDeleteOneChn(111);
        QCOMPARE(calls(QStringLiteral("AvDelOneChn")), QStringList{QStringLiteral("111")});
    }
};

class TestAddChannelDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // QSignalSpy stores add_channels' arguments as QVariants, which needs ORG_ID and
        // QList<CHN_ID> registered under these names.
        qRegisterMetaType<ORG_ID>("ORG_ID");
        qRegisterMetaType<QList<CHN_ID>>("QList<CHN_ID>");
    }
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }

    void limitOf1024_data()
    {
        QTest::addColumn<int>("checked");
        QTest::addColumn<bool>("sent");
        // No channel checked and 1025 checked are both refused, each with its own message. Exactly
        // 1024 is sent.
        QTest::newRow("none") << 0 << false;
        QTest::newRow("1024") << 1024 << true;
        QTest::newRow("1025") << 1025 << false;
    }
    void limitOf1024()
    {
        QFETCH(int, checked);
        QFETCH(bool, sent);
        const DEV_ID bulk = SvcTesting::AddDevice(7, 2, QStringLiteral("Bulk"), 1025);
        AddChannelDialog d(1001, 1, nullptr);
        QCOMPARE(d.windowTitle(), QStringLiteral("Select Channels"));
        QList<qint64> ids;
        // k=0 uses the device id itself as the channel, and each later k takes
        // FurtherChannel(bulk, k).
        for (int k = 0; k < checked; ++k)
            ids << (k == 0 ? bulk : SvcTesting::FurtherChannel(bulk, k));
        d.Panel()->SetCheckedChannels(ids, 8, true);
        QSignalSpy spy(&d, &AddChannelDialog::add_channels);
        PopCatcher pops;
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
        QCOMPARE(spy.count(), sent ? 1 : 0);
        // result() is 1 only when the channels were sent. A refusal keeps the dialog's result at
        // 0.
        QCOMPARE(d.result(), sent ? 1 : 0);
        if (sent) {
            QCOMPARE(spy.at(0).at(0).toLongLong(), 1001LL);
            QCOMPARE(spy.at(0).at(1).value<QList<CHN_ID>>(), ids);
        } else {
            QCOMPARE(pops.texts(), QStringList{checked ? QStringLiteral("Up to 1024 channels are allowed.")
                                                       : QStringLiteral("Please select at least one item.")});
            QCOMPARE(pops.kinds(), QList<int>{0});
        }
    }

    void videoChannelsOfVideoDevicesOnly()
    {
        // The 4 given here reaches the channel query as its last argument, which usesCode checks
        // for organisation 1.
        AddChannelDialog d(1001, 4, nullptr);
        TreeModel* m = d.Panel()->Model();
        QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Every node must be of one of these four types, and the text of any other node is
        // printed.
        for (TreeItem* i : allItems(m))
            QVERIFY2(i->bean.nodeType == 8 || i->bean.nodeType == 4 || i->bean.nodeType == 1 || i->bean.nodeType == 0x100000,
                     qPrintable(i->bean.text));
        QVERIFY(find(m, 174, 8));    // category 5
        QVERIFY(find(m, 163, 4));    // category 4
        QVERIFY(!find(m, 130, 4));   // decoder
        QVERIFY(!find(m, 143, 4));   // controller
        QVERIFY(find(m, 111, 4) == nullptr && find(m, 111, 8));   // audio gone: camera shown as one channel
        bool usesCode = false;
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            usesCode |= c.op == QLatin1String("DevGetLogicChannelList") && c.args == QLatin1String("1, 0, 4");
        QVERIFY(usesCode);

        QSignalSpy spy(&d, &AddChannelDialog::add_channels);
        d.Panel()->SetCheckedChannels({110}, 8, true);
        // Cancel emits nothing and returns 0, even with a channel checked.
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(d.result(), 0);
    }
};

class TestChannelCollectDialog : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }

    void addsToThePickedFolder_data()
    {
        QTest::addColumn<long long>("current");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("added");
        // With nothing current, OK still accepts but adds nothing. A current channel sends the add
        // to its folder, 1001.
        QTest::newRow("no current") << 0LL << 0 << QStringList{};
        QTest::newRow("folder") << 1003LL << 2 << QStringList{QStringLiteral("1003, [117]")};
        QTest::newRow("root") << 1000LL << 2 << QStringList{QStringLiteral("1000, [117]")};
        QTest::newRow("channel: its folder") << 170LL << 8 << QStringList{QStringLiteral("1001, [117]")};
    }
    void addsToThePickedFolder()
    {
        QFETCH(long long, current);
        QFETCH(int, type);
        QFETCH(QStringList, added);
        ChannelCollectDialog d(117, 2, nullptr);
        QCOMPARE(d.windowTitle(), QStringLiteral("Select Favorites"));
        // The AddChannel button of the embedded panel is hidden inside this dialog.
        QVERIFY(!d.Panel()->findChild<QPushButton*>(QStringLiteral("AddChannel"))->isVisibleTo(&d));
        d.show();
        auto* view = d.Panel()->findChild<TreeViewEx*>(QStringLiteral("TreeShowLine"));
        auto* model = static_cast<TreeModel*>(view->model());
        if (current)
            clickRow(view, indexOf(model, find(model, current, type)));
        SvcTesting::ClearJournal();
        PopCatcher pops;
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
        QCOMPARE(d.result(), 1);
        QCOMPARE(calls(QStringLiteral("AvAddChnsByOrg")), added);
        QVERIFY(pops.isEmpty());
    }

    void newFolderThenOk()
    {
        ChannelCollectDialog d(117, 3, nullptr);
        d.show();
        auto* view = d.Panel()->findChild<TreeViewEx*>(QStringLiteral("TreeShowLine"));
        auto* model = static_cast<TreeModel*>(view->model());
        // The 3 given to the dialog reaches the channel query for folder 1001 as its last
        // argument.
        QVERIFY(calls(QStringLiteral("DevGetLogicChannelList")).contains(QStringLiteral("1001, 0, 3")));
        QVERIFY(clickButton(view, indexOf(model, find(model, 1001, 2)), 0));
        keepEditorText(view);
        SvcTesting::ClearJournal();
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
        const QStringList adds = calls(QStringLiteral("AvAddChnsByOrg"));
        QCOMPARE(adds.size(), 1);
        // The new folder's id is the first comma-separated field of the add's arguments. Its
        // parent must be 1001, the folder whose button created it.
        const long long folder = adds.first().section(QLatin1Char(','), 0, 0).toLongLong();
        COrgBean org;
        QCOMPARE(CServiceManager::GetInstance()->OrgGetLogicOrgBean(folder, org), 0);
        QCOMPARE(org.parentId, 1001LL);

        // A dialog cancelled without ever being shown returns 0 and adds nothing.
        ChannelCollectDialog c(117, 1, nullptr);
        SvcTesting::ClearJournal();
        QTest::mouseClick(c.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
        QCOMPARE(c.result(), 0);
        QVERIFY(calls(QStringLiteral("AvAddChnsByOrg")).isEmpty());
    }
};

QV_TEST_CLASS(TestCollectPanel)
QV_TEST_CLASS(TestAddChannelDialog)
QV_TEST_CLASS(TestChannelCollectDialog)
#include "tst_tree_collect_panel.moc"
