/*
 * Tests the sequence-resource parts: the page that enables and disables them, the editor dialog,
 * its channel list (PatrolList) and the side panel tree. The helpers reach PatrolList through its
 * child QTableWidget "tableWidget". In that table, column 0 holds the check box widgets, column 1
 * the channel names, column 2 the stream combo box and column 3 the preset box. entry() builds a
 * list entry whose stream defaults to 255. Before each test, init() resets the demo site and logs
 * in the administrator. Service calls are checked through the journal, and forced failures are
 * made with SvcTesting::FailNext.
 */
#include "qv_test.h"
#include "common_search_edit.h"
#include "custom_edit.h"
#include "tableviewex.h"
#include "tree_view_ex.h"
#include "view_patrol_chn_panel.h"
#include "view_patrol_dlg.h"
#include "view_patrol_list.h"
#include "view_patrol_model.h"
#include "view_patrol_panel.h"
#include "view_patrolform.h"
#include "view_test_util.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

using namespace viewtest;

namespace {
// The table is looked up by object name on each call.
QTableWidget* table(PatrolList* l)
{
    return l->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
}

// The row count comes from PatrolList. A cell without an item gives an empty name.
QStringList rowNames(PatrolList* l)
{
    QStringList out;
    for (int r = 0; r < l->GetRowCount(); ++r)
        out << (table(l)->item(r, 1) ? table(l)->item(r, 1)->text() : QString());
    return out;
}

// Returns an empty list when the row has no stream combo box.
QStringList streamItems(PatrolList* l, int row)
{
    QStringList out;
    auto* box = qobject_cast<QComboBox*>(table(l)->cellWidget(row, 2));
    for (int i = 0; box && i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QString streamShown(PatrolList* l, int row)
{
    auto* box = qobject_cast<QComboBox*>(table(l)->cellWidget(row, 2));
    return box ? box->currentText() : QStringLiteral("<none>");
}

// The default stream is 255. On a two-stream channel such as 110, it shows as "Sub".
CPatrolRes entry(CHN_ID c, int stream = 255)
{
    CPatrolRes r;
    r.channelId = c;
    r.stream = stream;
    return r;
}

// Clicks the row's check box widget, so the check toggles as it would for a user.
void check(PatrolList* l, int row)
{
    qobject_cast<QCheckBox*>(table(l)->cellWidget(row, 0))->click();
}
} // namespace

// Sequence resources: their page, editor, channel list and side panel.
class TestViewPatrol : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void pageEnablesCheckedRows()
    {
        PopCatcher pops;
        PatrolForm page;
        page.resize(800, 500);
        page.show();
        QAbstractItemModelTester tester(page.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList headers;
        for (int c = 0; c < page.Model()->columnCount(); ++c)
            headers << page.Model()->headerData(c, Qt::Horizontal).toString();
        // The page has four columns, with the check column first.
        QCOMPARE(headers, (QStringList{"√", "Name", "Remarks", "Status"}));
        QCOMPARE(page.Model()->index(2, 3).data().toString(), QStringLiteral("Disabled"));
        // With no row checked, enabling only shows the notice.
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnEnable")), Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList{"Please select at least one item."});
        // Checks rows 1 and 2, which are sequences 2 and 3.
        page.Model()->setData(page.Model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        page.Model()->setData(page.Model()->index(2, 0), Qt::Checked, Qt::CheckStateRole);
        SvcTesting::ClearJournal();
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnEnable")), Qt::LeftButton);
        // The journal shows the enable flag 1, then ids 2 and 3.
        QCOMPARE(calls(QStringLiteral("PatrolEnable")), QStringList{"1, 2 3"});
        // The status column changes on the reload that follows the service's report, so QTRY waits
        // for it.
        QTRY_COMPARE(page.Model()->index(2, 3).data().toString(), QStringLiteral("Enabled"));
        QCOMPARE(page.Model()->index(1, 3).data().toString(), QStringLiteral("Enabled"));
        QVERIFY(page.Model()->CheckedIds().isEmpty());
        // A failing call leaves the checks.
        page.Model()->setData(page.Model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        // The next PatrolEnable call fails with code 3. The disable button goes through the same
        // call, with a different flag.
        SvcTesting::FailNext(QStringLiteral("PatrolEnable"), 3);
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnDisable")), Qt::LeftButton);
        // The notice shows the text for the failing code.
        QCOMPARE(pops.texts().last(), errorText(3));
        QCOMPARE(page.Model()->CheckedIds(), QList<COMMON_ID>{1});
        // Views' events do not reload this page.
        SvcTesting::Raise(EVENT_GROUP_PATROL, CEventBean(59));
        SvcTesting::WaitEvents();
        // Lets any queued reload run before the checked ids are compared.
        QCoreApplication::processEvents();
        QCOMPARE(page.Model()->CheckedIds(), QList<COMMON_ID>{1});
    }

    void editorRefusesIncompleteInput()
    {
        PopCatcher pops;
        // A null resource opens the editor for a new sequence, so the id sent is 0.
        PatrolDlg dlg(nullptr);
        auto* name = dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit"));
        auto* interval = dlg.findChild<CustomEdit*>(QStringLiteral("oInterval"));
        clickOk(&dlg);
        QCOMPARE(pops.texts(), QStringList{"Please enter sequence resource name."});
        // Two spaces pass the name check. The next refusal is about the empty channel list.
        QTest::keyClicks(name, QStringLiteral("  "));
        clickOk(&dlg);
        QCOMPARE(pops.texts().last(), QStringLiteral("Please add at least one video channel."));
        // The same channel is added twice and both entries are kept.
        dlg.findChild<PatrolList*>()->AddRes(entry(110));
        dlg.findChild<PatrolList*>()->AddRes(entry(110));
        interval->clear();
        SvcTesting::ClearJournal();
        clickOk(&dlg);
        // Result 1 means the dialog was accepted.
        QCOMPARE(dlg.result(), 1);
        // An emptied interval is stored as 5; the same channel twice gives two entries.
        QCOMPARE(calls(QStringLiteral("PatrolAddElement")),
                 QStringList{"{id 0, enabled 1, interval 5, name   , entries (110 1 0) (110 1 0)}"});
    }

    void editorAddsCheckedChannelsAndKeepsTheLimit()
    {
        PopCatcher pops;
        PatrolDlg dlg(nullptr);
        auto* tree = dlg.findChild<PatrolChnPanel*>();
        auto* list = dlg.findChild<PatrolList*>();
        // Fills the list to one below kMaxChannels. The check at the end shows the limit is 256
        // here: 255 filled rows plus 1 added channel.
        for (int i = 0; i < PatrolDlg::kMaxChannels - 1; ++i)
            list->AddRes(entry(110));
        tree->SetCheckedChannels({102}, TREE_NODE_CHANNEL, true);
        QList<qint64> checked;
        // GetCheckedChannels returns true while any channel is checked.
        QVERIFY(tree->GetCheckedChannels(checked, false));
        // One more would pass 256: the check is undone with a notice.
        auto* model = qobject_cast<TreeModel*>(tree->findChild<TreeViewEx*>()->model());
        TreeItem* other = findItem(model, QStringLiteral("Reception Camera"));
        QVERIFY(other);
        // Checking a second channel would pass the limit, so the check is undone and only 102
        // stays checked.
        model->setData(model->IndexOfItem(other, QModelIndex()), Qt::Checked, Qt::CheckStateRole);
        QCOMPARE(pops.texts(), QStringList{"The number of selected video channels reached the upper limit."});
        QVERIFY(tree->GetCheckedChannels(checked, false));
        QCOMPARE(checked, QList<qint64>{102});
        // btnStep1 moves the checked channel into the list and clears the tree's checks. After
        // that, GetCheckedChannels returns false.
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnStep1")), Qt::LeftButton);
        QCOMPARE(list->GetRowCount(), 256);
        QCOMPARE(rowNames(list).last(), QStringLiteral("Entrance Camera"));
        QVERIFY(!tree->GetCheckedChannels(checked, false));
    }

    void editingKeepsIdAndRefusalKeepsInput()
    {
        PopCatcher pops;
        CPatrolBean p;
        // Loads sequence 2 and opens the editor on it.
        QCOMPARE(svcm()->PatrolGetElement(2, p), 0);
        PatrolDlg dlg(&p);
        auto* name = dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit"));
        name->setText(QStringLiteral("Lobby"));
        SvcTesting::FailNext(QStringLiteral("PatrolModifyElement"), 2026);
        clickOk(&dlg);
        // The forced failure keeps the dialog open with result 0. The notice shows that code's
        // text, and the typed name stays.
        QCOMPARE(dlg.result(), 0);
        QCOMPARE(pops.texts(), QStringList{errorText(2026)});
        QCOMPARE(name->text(), QStringLiteral("Lobby"));
        SvcTesting::ClearJournal();
        // The next attempt succeeds.
        clickOk(&dlg);
        QCOMPARE(dlg.result(), 1);
        // The stored id 2 and interval 15 are kept, and the name is the new one.
        QVERIFY(calls(QStringLiteral("PatrolModifyElement")).value(0).startsWith(QStringLiteral("{id 2, enabled 1, interval 15, name Lobby")));
    }

    void streamChoicesByMode()
    {
        PatrolList editor;
        editor.SetEditable(true);
        // Channel 116 offers only Main, 110 offers Main and Sub, and 113 offers three streams. Its
        // stream 2 shows as "Third".
        editor.SetResList({entry(116), entry(110, 255), entry(113, 2)});
        QCOMPARE(streamItems(&editor, 0), QStringList{"Main"});
        QCOMPARE(streamItems(&editor, 1), (QStringList{"Main", "Sub"}));
        QCOMPARE(streamShown(&editor, 1), QStringLiteral("Sub"));
        QCOMPARE(streamShown(&editor, 2), QStringLiteral("Third"));

        // A view pane's single channel offers "Auto" first and reports changes with the pane.
        PatrolList pane;
        pane.SetEditable(false);
        CViewRes res;
        res.channelId = 110;
        int token = 0;
        // The token pointer identifies the pane and comes back in change_stream.
        pane.SetPaneRes(&token, res);
        QCOMPARE(streamItems(&pane, 0), (QStringList{"Auto", "Main", "Sub"}));
        QVERIFY(table(&pane)->cellWidget(0, 2)->isEnabled());
        QSignalSpy changed(&pane, &PatrolList::change_stream);
        auto* box = qobject_cast<QComboBox*>(table(&pane)->cellWidget(0, 2));
        box->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, so the test emits it as a user's choice would.
        emit box->activated(2);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<N_LPVOID>(), static_cast<N_LPVOID>(&token));
        // Box index 2 is "Sub", which follows "Auto" and "Main". The signal reports 1, the value
        // for Sub.
        QCOMPARE(changed.at(0).at(1).toInt(), 1);

        // A sequence shown read-only: disabled boxes, 255 shown as "Sub" on a two-stream channel.
        CViewRes seq;
        seq.kind = 1;
        seq.seqId = 1;
        // A sequence resource shows its four entries read-only, and the tool buttons are hidden.
        pane.SetPaneRes(&token, seq);
        QCOMPARE(pane.GetRowCount(), 4);
        QCOMPARE(streamShown(&pane, 0), QStringLiteral("Sub"));
        QVERIFY(!table(&pane)->cellWidget(0, 2)->isEnabled());
        QVERIFY(!pane.findChildren<QPushButton*>(QStringLiteral("IconToolBtn")).first()->isVisibleTo(&pane));
    }

    void entryWithDeviceCodeKeepsItsChannel()
    {
        CPatrolRes second;
        // Channel 112 is placed in the low 32 bits, and another value in the high 32 bits.
        second.channelId = ((0x40000000LL + 1) << 32) | 112;
        second.deviceCode = "QVD000112";
        CPatrolRes moved;
        moved.channelId = 111;   // stored under another device: takes the code's device
        moved.deviceCode = "QVD000112";
        PatrolList list;
        list.SetResList({second, moved});
        // The entries keep their order. The device code names them "Dual Lens Right" and "Dual
        // Lens Left".
        QCOMPARE(rowNames(&list), (QStringList{"Dual Lens Right", "Dual Lens Left"}));
        std::vector<CPatrolRes> back;
        QVERIFY(list.GetResList(back));
        // The first entry comes back unchanged. The second comes back as channel 112, the one its
        // device code selects.
        QCOMPARE(back.at(0).channelId, second.channelId);
        QCOMPARE(back.at(1).channelId, CHN_ID(112));
    }

    void movesNeedOneCheckedRow()
    {
        PopCatcher pops;
        PatrolList list;
        list.resize(600, 300);
        // The list is shown so that mouse clicks reach its widgets.
        list.show();
        list.SetEditable(true);
        list.SetResList({entry(102), entry(103), entry(110), entry(113)});
        // Row 3 is channel 113, PTZ Dome.
        check(&list, 3);
        // The first tool button moves the checked row to the top, and the check moves with it.
        QTest::mouseClick(list.findChildren<QPushButton*>(QStringLiteral("IconToolBtn")).at(0), Qt::LeftButton);
        QCOMPARE(rowNames(&list), (QStringList{"PTZ Dome", "Entrance Camera", "Reception Camera", "Lobby Camera"}));
        QVERIFY(list.IsRowChecked(0));
        QVERIFY(!list.IsRowChecked(3));
        // The moved row keeps its stream and preset boxes.
        QCOMPARE(streamItems(&list, 0), (QStringList{"Main", "Sub", "Third"}));
        // Only PTZ Dome has a preset box. Lobby Camera, channel 110, has none.
        QVERIFY(table(&list)->cellWidget(0, 3));
        QVERIFY(!table(&list)->cellWidget(3, 3));
        check(&list, 1);
        // With two rows checked, the second tool button refuses with a notice and the order stays.
        QTest::mouseClick(list.findChildren<QPushButton*>(QStringLiteral("IconToolBtn")).at(1), Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList{"Please select one item."});
        QCOMPARE(rowNames(&list).first(), QStringLiteral("PTZ Dome"));
        // The header toggles every box.
        QHeaderView* h = table(&list)->horizontalHeader();
        // Rows 0 and 1 were already checked, yet the header click leaves all four rows checked.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
        for (int r = 0; r < 4; ++r)
            QVERIFY(list.IsRowChecked(r));
        // btnDel removes every checked row.
        QTest::mouseClick(list.findChild<QPushButton*>(QStringLiteral("btnDel")), Qt::LeftButton);
        QCOMPARE(list.GetRowCount(), 0);
        // Stream 3 has no name.
        QCOMPARE(PatrolList::GetStreamTypeName(3), QString());
    }

    void panelListsEnabledSequencesSorted()
    {
        CPatrolBean p;
        // The lower-case name is listed before "Entrance Round". A case-sensitive compare would
        // put 'E' before 'a', so the panel sorts without regard to case.
        p.name = "aisle Sweep";
        p.interval = 10;
        p.resList = {entry(110)};
        QCOMPARE(svcm()->PatrolAddElement(p), 0);
        PatrolPanel panel;
        auto* model = qobject_cast<TreeModel*>(panel.TreeView()->model());
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The added sequence arrives with the service's report, so QTRY waits. The disabled
        // sequence 3 is not listed.
        QTRY_COMPARE(childTexts(model), (QStringList{"aisle Sweep", "Entrance Round", "Lobby Presets"}));
        QSignalSpy played(&panel, &PatrolPanel::play_Patrol);
        QModelIndex idx = model->index(1, 0);
        // A double-click on row 1 plays sequence 1.
        emit panel.TreeView()->mouse_double_click(idx);
        QCOMPARE(played.count(), 1);
        QCOMPARE(played.at(0).at(0).value<COMMON_ID>(), COMMON_ID(1));
        // Enabling the disabled one lists it after the service's report.
        std::list<CBatchTaskResult> rows{{3, 0}};
        // Enabling sequence 3 makes the next rebuild list four sequences.
        QCOMPARE(svcm()->PatrolEnable(1, rows), 0);
        QTRY_COMPARE(childTexts(model).size(), 4);
        qint64 id = 0;
        // The test never makes a node current, so no current id is reported.
        QVERIFY(!panel.GetCurrentPatrolId(id, false));
    }
};

QV_TEST_CLASS(TestViewPatrol)
#include "tst_view_patrol.moc"
