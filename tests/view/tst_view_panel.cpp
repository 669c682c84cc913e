/*
 * Tests the saved-view tree that the live and playback pages use, together with its sequence
 * interval dialog. The tree has two groups, "Default View" and "Custom View", and each node
 * carries a set of button ids. press() makes a node current and then emits click_left_button with
 * a button id, as a real press would. In these tests id 1 plays a view, id 3 opens the interval
 * dialog for a sequence display, and -1 only selects a node before a tool button is used. The
 * tests check the panel's signals, icons, service calls and notices, and cover playback mode,
 * filtering and user rights.
 */
#include "qv_test.h"
#include "common_search_edit.h"
#include "custom_edit.h"
#include "tree_view_ex.h"
#include "view_multi_seq_edit_dlg.h"
#include "view_panel.h"
#include "view_test_util.h"

using namespace viewtest;

// The saved-view tree of the live and playback pages and its interval dialog.
class TestViewPanel : public QObject
{
    Q_OBJECT

    static TreeModel* model(ViewPanel& p) { return qobject_cast<TreeModel*>(p.TreeView()->model()); }

    // Makes the node current, as the press that reports the button does, and reports the button.
    static void press(ViewPanel& p, const QString& text, long button)
    {
        // findItem returns the first node with this text among all nodes.
        TreeItem* item = findItem(model(p), text);
        // If no node matches, the text is printed and press returns without emitting anything.
        QVERIFY2(item, qPrintable(text));
        QModelIndex idx = model(p)->IndexOfItem(item, QModelIndex());
        p.TreeView()->setCurrentIndex(idx);
        // The panel acts on this signal. Making the node current beforehand gives it the selection
        // a real press would.
        emit p.TreeView()->click_left_button(button, idx);
    }

    // Builds a handler that fills the interval field of MultiSeqEditDlg and clicks OK. It reads
    // GetInterval only after OK, so seen holds the interval after range correction. Because the
    // seen pointer is captured, the list must outlive the scoped seam.
    static UiSeam::Handler interval(const QString& typed, QList<int>* seen)
    {
        return answer<MultiSeqEditDlg>([=](MultiSeqEditDlg* d) {
            auto* edit = d->findChild<CustomEdit*>(QStringLiteral("oInterval"));
            edit->clear();
            QTest::keyClicks(edit, typed);
            clickOk(d);
            seen->append(d->GetInterval());
        });
    }

private slots:
    // Runs before each test: a fresh demo site with the administrator logged in.
    void init() { resetAndLogin(); }

    void liveAndPlaybackTrees()
    {
        ViewPanel live;
        TreeModel* m = model(live);
        // Checks the tree model's consistency for the test's duration.
        QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(childTexts(m), (QStringList{"Default View", "Custom View"}));
        TreeItem* defaults = m->Root()->Child(0);
        TreeItem* custom = m->Root()->Child(1);
        QCOMPARE(childTexts(m, defaults), (QStringList{"1-Split", "4-Split", "9-Split", "16-Split", "25-Split"}));
        QCOMPARE(childTexts(m, custom), (QStringList{"Entrances", "Site Overview", "Dual Lens"}));
        // The default group has no buttons and the custom group has {3, 2}. A default view has {3,
        // 1} and a custom view has {0, 1}.
        QCOMPARE(buttonIds(defaults), QList<int>{});
        QCOMPARE(buttonIds(custom), (QList<int>{3, 2}));
        QCOMPARE(buttonIds(defaults->Child(1)), (QList<int>{3, 1}));
        QCOMPARE(buttonIds(custom->Child(0)), (QList<int>{0, 1}));
        QCOMPARE(defaults->Child(1)->icon, QStringLiteral(":/pic/custom_view/view_4.png"));

        // Playing a view makes it current: its icon changes after the rebuild.
        QSignalSpy played(&live, &ViewPanel::play_view);
        // Button 1 on 4-Split emits play_view once. After the rebuild, the node's icon changes to
        // the _sel variant and the current id becomes 2.
        press(live, QStringLiteral("4-Split"), 1);
        QCOMPARE(played.count(), 1);
        QCOMPARE(findItem(m, QStringLiteral("4-Split"))->icon, QStringLiteral(":/pic/custom_view/default_view_4_sel.png"));
        QCOMPARE(live.GetCurrentViewId(), COMMON_ID(2));
        // Selecting the custom group node reports -2 as the current id.
        press(live, QStringLiteral("Custom View"), -1);
        QCOMPARE(live.GetCurrentViewId(), COMMON_ID(-2));

        ViewPanel playback;
        // Playback mode is set before LoadViews so that this load builds the playback tree.
        playback.m_bPlaybackMode = 1;
        playback.LoadViews();
        playback.SetToolBarVisible(true);
        playback.show();
        // The tool bar frame stays hidden even though SetToolBarVisible(true) was called, because
        // the panel is in playback mode.
        QVERIFY(!playback.findChild<QFrame*>(QStringLiteral("ScenePanelFrame"))->isVisible());
        TreeModel* pm = model(playback);
        QCOMPARE(childTexts(pm), QStringList{"Custom View"});
        QCOMPARE(childTexts(pm, pm->Root()->Child(0)), (QStringList{"Entrances", "Site Overview", "Dual Lens"}));
        QList<TreeItem*> all;
        // A null parent gathers every node in the tree. No node in the playback tree has any
        // buttons.
        pm->GetAllItems(nullptr, all);
        for (TreeItem* t : all)
            QVERIFY(t->buttons.isEmpty());
        // A rebuild after the service's report keeps the tool bar hidden.
        SvcTesting::Raise(EVENT_GROUP_VIEW, CEventBean(59));
        SvcTesting::WaitEvents();
        QTRY_VERIFY(childTexts(pm, pm->Root()->Child(0)).size() == 3);
        QVERIFY(!playback.findChild<QFrame*>(QStringLiteral("ScenePanelFrame"))->isVisible());
    }

    void defaultViewsCannotBeChanged()
    {
        PopCatcher pops;
        ViewPanel panel;
        QStringList asked;
        // Answers any question with Yes and records it, so an empty asked list shows that no
        // confirmation was asked.
        UiSeam::Scoped seam(answer<QDialog>([](QDialog*) {}, 1, &asked));
        press(panel, QStringLiteral("4-Split"), -1);
        QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("ScenebtnEdit")), Qt::LeftButton);
        QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("ScenebtnDel")), Qt::LeftButton);
        // Edit and delete on a default view each show the same notice and ask nothing.
        QCOMPARE(pops.texts(), (QStringList{"Cannot edit or delete a default view.", "Cannot edit or delete a default view."}));
        QVERIFY(asked.isEmpty());
        // A group node: nothing at all.
        press(panel, QStringLiteral("Custom View"), -1);
        QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("ScenebtnDel")), Qt::LeftButton);
        QCOMPARE(pops.texts().size(), 2);
        // With a group node current, delete shows no notice and calls nothing.
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("ViewDelElements")), 0);
    }

    void deleteOwnView()
    {
        PopCatcher pops;
        ViewPanel panel;
        QSignalSpy deleted(&panel, &ViewPanel::delete_view);
        QStringList asked;
        {
            // Answers No. The block ends the handler's scope, so the next handler replaces it.
            UiSeam::Scoped seam(answer<QDialog>([](QDialog*) {}, 0, &asked));
            press(panel, QStringLiteral("Entrances"), -1);
            QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("ScenebtnDel")), Qt::LeftButton);
        }
        QCOMPARE(asked, QStringList{"Do you want to delete it?"});
        // Declining the question leaves the service uncalled.
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("ViewDelElements")), 0);
        {
            UiSeam::Scoped seam(answer<QDialog>([](QDialog*) {}, 1));
            // Clearing the journal means calls() sees only the confirmed deletion.
            SvcTesting::ClearJournal();
            QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("ScenebtnDel")), Qt::LeftButton);
        }
        QCOMPARE(calls(QStringLiteral("ViewDelElements")), QStringList{"6"});
        QCOMPARE(deleted.count(), 1);
        // delete_view carries the id of the deleted view, 6.
        QCOMPARE(deleted.at(0).at(0).toInt(), 6);
        // The tree follows the service's report, not the panel's own call.
        QTRY_COMPARE(childTexts(model(panel), model(panel)->Root()->Child(1)), (QStringList{"Site Overview", "Dual Lens"}));
        QVERIFY(pops.isEmpty());
    }

    void sequenceDisplayOfEmptyCustomGroup()
    {
        // Deletes all three custom views before the panel is built, so the panel loads an empty
        // custom group.
        std::list<CBatchTaskResult> rows{{6, 0}, {7, 0}, {8, 0}};
        QCOMPARE(svcm()->ViewDelElements(rows), 0);
        ViewPanel panel;
        QTRY_VERIFY(model(panel)->Root()->Child(1)->ChildCount() == 0);
        QList<QList<COMMON_ID>> lists;
        QList<int> intervals;
        // Records the id list and interval of each seq_display_custom_views emission.
        connect(&panel, &ViewPanel::seq_display_custom_views, this, [&](QList<COMMON_ID>& ids, int interval) {
            lists << ids;
            intervals << interval;
        });
        QList<int> seen;
        UiSeam::Scoped seam(interval(QStringLiteral("12"), &seen));
        press(panel, QStringLiteral("Custom View"), 3);
        // An empty custom group still emits once: the list is empty and the interval is 12, as
        // typed.
        QCOMPARE(lists, QList<QList<COMMON_ID>>{QList<COMMON_ID>{}});
        QCOMPARE(intervals, QList<int>{12});
    }

    void sequenceDisplayTakesHiddenViewsToo()
    {
        ViewPanel panel;
        // Filtering on "dual" keeps both groups and leaves one row under Custom View.
        typeKeyword(panel.findChild<SearchEdit*>(), QStringLiteral("dual"));
        QCOMPARE(childTexts(model(panel)), (QStringList{"Default View", "Custom View"}));
        QCOMPARE(model(panel)->rowCount(model(panel)->index(1, 0)), 1);
        QList<QList<COMMON_ID>> lists;
        connect(&panel, &ViewPanel::seq_display_custom_views, this,
                [&](QList<COMMON_ID>& ids, int) { lists << ids; });
        QList<int> seen;
        UiSeam::Scoped seam(interval(QStringLiteral("5"), &seen));
        press(panel, QStringLiteral("Custom View"), 3);
        // The sequence takes ids 6, 7 and 8, including the two views the filter hides.
        QCOMPARE(lists, QList<QList<COMMON_ID>>{(QList<COMMON_ID>{6, 7, 8})});
        // A rebuild after the service's report keeps the filter.
        SvcTesting::Raise(EVENT_GROUP_VIEW, CEventBean(59));
        SvcTesting::WaitEvents();
        // After the rebuild, the custom group still shows only the one filtered row.
        QTRY_COMPARE(model(panel)->rowCount(model(panel)->index(1, 0)), 1);
    }

    // The interval is held between 5 and 300. Typing 3 gives 5, 999 gives 300, an empty field
    // gives 5, and 42 is kept.
    void intervalIsBroughtIntoRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("interval");
        QTest::newRow("below") << "3" << 5;
        QTest::newRow("above") << "999" << 300;
        QTest::newRow("empty") << "" << 5;
        QTest::newRow("inside") << "42" << 42;
    }
    void intervalIsBroughtIntoRange()
    {
        QFETCH(QString, typed);
        QFETCH(int, interval);
        ViewPanel panel;
        // The second argument of seq_display_default_view is the interval.
        QSignalSpy seq(&panel, &ViewPanel::seq_display_default_view);
        QList<int> seen;
        UiSeam::Scoped seam(this->interval(typed, &seen));
        press(panel, QStringLiteral("9-Split"), 3);
        QCOMPARE(seq.count(), 1);
        QCOMPARE(seq.at(0).at(1).toInt(), interval);
        // The interval the dialog reports after OK equals the one the panel emits.
        QCOMPARE(seen, QList<int>{interval});
        // The default view is current afterwards.
        QCOMPARE(findItem(model(panel), QStringLiteral("9-Split"))->icon,
                 QStringLiteral(":/pic/custom_view/default_view_9_sel.png"));
    }

    // On focus out the field shows the corrected value. Letters such as "a1b" fall back to 5.
    void intervalFieldOnFocusOut_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("3") << "3" << "5";
        QTest::newRow("999") << "999" << "300";
        QTest::newRow("letters") << "a1b" << "5";
    }
    void intervalFieldOnFocusOut()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        MultiSeqEditDlg dlg;
        auto* edit = dlg.findChild<CustomEdit*>(QStringLiteral("oInterval"));
        // A new dialog starts at an interval of 5.
        QCOMPARE(edit->text(), QStringLiteral("5"));
        edit->clear();
        QTest::keyClicks(edit, typed);
        // Emits editingFinished directly, as losing focus would, without moving the focus.
        emit edit->editingFinished();
        QCOMPARE(edit->text(), shown);
    }

    void operatorWithoutRightsHasNoChangeButtons()
    {
        // operator3 logs in with the demo password that login() chooses for any user other than
        // admin.
        QCOMPARE(login("operator3"), 0);
        ViewPanel panel;
        TreeModel* m = model(panel);
        // Another user's own views are not listed; the group keeps only its sequence button.
        QCOMPARE(buttonIds(m->Root()->Child(1)), QList<int>{3});
        QCOMPARE(m->Root()->Child(1)->ChildCount(), 0);
        QStringList asked;
        UiSeam::Scoped seam(answer<QDialog>([](QDialog*) {}, 1, &asked));
        // Add, edit and delete each open nothing and ask nothing, and ViewDelElements is never
        // called.
        QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("ScenebtnAdd")), Qt::LeftButton);
        QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("ScenebtnEdit")), Qt::LeftButton);
        QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("ScenebtnDel")), Qt::LeftButton);
        QVERIFY(asked.isEmpty());
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("ViewDelElements")), 0);
    }
};

QV_TEST_CLASS(TestViewPanel)
#include "tst_view_panel.moc"
