/*
 * Tests the view editor, ViewConfigDlg, and its panes. The tests send synthetic drag-enter and
 * drop events that carry tree-node properties, click its buttons, and read back what was stored
 * from the service journal. Drops and Batch Add bind channels or sequences to panes, and the
 * channel tree and sequence panel mark what is bound. Saving records a ViewAddElement call for a
 * new view or a ViewModifyElement call for an edited one, and the tests compare those recorded
 * calls as strings. PopCatcher collects the message boxes, so refusals can be checked without
 * blocking.
 */
#include "qv_test.h"
#include "custom_edit.h"
#include "tree_view_ex.h"
#include "video_play_select_stream.h"
#include "video_wall_pane_status.h"
#include "view_config_dlg.h"
#include "view_config_pane.h"
#include "view_config_panel.h"
#include "view_patrol_list.h"
#include "view_patrol_panel.h"
#include "view_test_util.h"
#include <QComboBox>
#include <QMimeData>
#include <QTableWidget>

using namespace viewtest;

namespace {
// Channel id built from a high part of 0x40000001 and a low part of 112. The editor must resolve
// view 8's first pane to this id rather than to plain 112.
constexpr CHN_ID kDualRight = ((0x40000000LL + 1) << 32) | 112;

// Carries the drag the way the panes read it: type 1002 plus lNodeType and id, set as dynamic
// properties rather than as MIME formats. The caller owns the returned object.
QMimeData* nodeDrag(int nodeType, qlonglong id)
{
    auto* mime = new QMimeData;
    mime->setProperty("type", 1002);
    mime->setProperty("lNodeType", nodeType);
    mime->setProperty("id", id);
    return mime;
}

// Reports whether the target accepted the enter; drop only proceeds after an accepted enter, as in
// a real drag.
bool dragEnter(QWidget* w, QMimeData* mime)
{
    QDragEnterEvent e(QPoint(5, 5), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
}

void drop(QWidget* w, int nodeType, qlonglong id)
{
    // Frees the mime data after both events, since neither event takes ownership of it.
    QScopedPointer<QMimeData> mime(nodeDrag(nodeType, id));
    QVERIFY(dragEnter(w, mime.data()));
    QDropEvent e(QPointF(5, 5), Qt::MoveAction, mime.data(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Picks an item of the stream box of the list's first row, as the operator does.
void pickStream(PatrolList* list, const QString& label)
{
    // Column 2 of the first row holds the stream box. setCurrentIndex alone does not emit
    // activated, so the signal is emitted by hand, as a user's pick would emit it.
    auto* box = qobject_cast<QComboBox*>(list->findChild<QTableWidget*>()->cellWidget(0, 2));
    QVERIFY(box);
    const int i = box->findText(label);
    QVERIFY(i >= 0);
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// Collects each channel id once, in model order, even when several tree nodes hold the same
// channel.
QList<CHN_ID> treeChannels(ViewConfigPanel* tree)
{
    auto* model = qobject_cast<TreeModel*>(tree->findChild<TreeViewEx*>()->model());
    QList<TreeItem*> all;
    model->GetAllItems(nullptr, all);
    QList<CHN_ID> out;
    for (TreeItem* t : all)
        if (t->bean.nodeType == TREE_NODE_CHANNEL && !out.contains(TreeModel::ToId(t->bean.value)))
            out << TreeModel::ToId(t->bean.value);
    return out;
}
} // namespace

// The view editor: panes bound by drops, list changes, layouts, Batch Add and storing.
class TestViewConfigDlg : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    // A new view opens with four panes. Pane 3 is left empty and is absent from the single
    // expected add call, so the OK path must store exactly once.
    void newViewIsAddedOnceAndCloses()
    {
        PopCatcher pops;
        ViewConfigDlg dlg(nullptr);
        QVERIFY(dlg.IsNewView());
        QCOMPARE(dlg.ShownPaneCount(), 4);
        dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit"))->setText(QStringLiteral("Gate 门口"));
        drop(dlg.Pane(0), TREE_NODE_CHANNEL, 110);
        QCOMPARE(dlg.SelectedPane(), dlg.Pane(0));
        QCOMPARE(dlg.Pane(0)->GetText(), QStringLiteral("Live: Lobby Camera"));
        pickStream(dlg.ResList(), QStringLiteral("Sub"));
        drop(dlg.Pane(1), TREE_NODE_CHANNEL, 102);
        drop(dlg.Pane(2), TREE_NODE_SEQUENCE, 1);
        QCOMPARE(dlg.Pane(2)->GetText(), QStringLiteral("Sequence: Entrance Round"));
        QVERIFY(dlg.SequencePanel()->IsBound(1));
        // Drops the calls made while the dialog was building, leaving only those made by OK.
        SvcTesting::ClearJournal();
        clickOk(&dlg);
        QCOMPARE(dlg.result(), 1);
        QCOMPARE(calls(QStringLiteral("ViewAddElement")),
                 QStringList{"{id -1, layout 3, name Gate 门口, kind 1, panes (0 0 110 1 0) (1 0 102 255 0) (2 1 1 255 0)}"});
        QVERIFY(pops.isEmpty());
    }

    // Saving an existing view modifies it under its own id and kind, and never adds a copy.
    void editKeepsIdAndKind()
    {
        CViewBean view;
        QCOMPARE(svcm()->ViewGetElement(6, view), 0);
        ViewConfigDlg dlg(&view);
        QVERIFY(!dlg.IsNewView());
        SvcTesting::ClearJournal();
        clickOk(&dlg);
        QCOMPARE(dlg.result(), 1);
        const QStringList modify = calls(QStringLiteral("ViewModifyElement"));
        QCOMPARE(modify.size(), 1);
        QVERIFY2(modify.first().startsWith(QStringLiteral("{id 6, layout 3, name Entrances, kind 1, panes (0 0 102")),
                 qPrintable(modify.first()));
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("ViewAddElement")), 0);
    }

    // A refused save keeps the dialog open with its input intact. It is refused first for the
    // empty name, then for a name that view 6 already uses.
    void refusalKeepsInput()
    {
        PopCatcher pops;
        ViewConfigDlg dlg(nullptr);
        auto* name = dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit"));
        clickOk(&dlg);
        QCOMPARE(pops.texts(), QStringList{"Please enter the view name."});
        QTest::keyClicks(name, QStringLiteral("Entrances"));
        drop(dlg.Pane(0), TREE_NODE_CHANNEL, 110);
        clickOk(&dlg);
        // A result of 0 means the dialog was not accepted.
        QCOMPARE(dlg.result(), 0);
        QCOMPARE(pops.texts().last(), QStringLiteral("The view name already exists."));
        QCOMPARE(name->text(), QStringLiteral("Entrances"));
        QCOMPARE(dlg.Pane(0)->GetRes().channelId, CHN_ID(110));
    }

    void dragEnterAcceptsChannelsAndSequencesOnly_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("nodeType");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("channel") << 1002 << int(TREE_NODE_CHANNEL) << true;
        QTest::newRow("sequence") << 1002 << int(TREE_NODE_SEQUENCE) << true;
        QTest::newRow("organisation") << 1002 << int(TREE_NODE_ORG) << false;
        QTest::newRow("device") << 1002 << int(TREE_NODE_DEVICE) << false;
        QTest::newRow("alarm input") << 1002 << int(TREE_NODE_ALARM_IN) << false;
        // Checked channels from a drag that no tree of this program started.
        QTest::newRow("foreign checked list") << 1004 << int(TREE_NODE_ANY) << false;
        QTest::newRow("other") << 7 << int(TREE_NODE_CHANNEL) << false;
    }
    // For refused rows the drop is sent anyway, to show that the pane neither emits batch_add nor
    // binds anything.
    void dragEnterAcceptsChannelsAndSequencesOnly()
    {
        QFETCH(int, type);
        QFETCH(int, nodeType);
        QFETCH(bool, accepted);
        ViewConfigPane pane;
        QMimeData mime;
        mime.setProperty("type", type);
        mime.setProperty("lNodeType", nodeType);
        mime.setProperty("id", qlonglong(0x7fff0000));
        QCOMPARE(dragEnter(&pane, &mime), accepted);
        if (!accepted) {
            QSignalSpy batch(&pane, &ViewConfigPane::batch_add);
            QDropEvent e(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&pane, &e);
            QCOMPARE(batch.count(), 0);
            QVERIFY(!pane.IsBound());
        }
    }

    // Closing a pane releases its channel but keeps the pane selected. The tree mark stays while
    // another pane still holds the channel.
    void closeButtonUnbindsAndKeepsSelection()
    {
        ViewConfigDlg dlg(nullptr);
        drop(dlg.Pane(0), TREE_NODE_CHANNEL, 110);
        drop(dlg.Pane(1), TREE_NODE_CHANNEL, 110);
        QVERIFY(dlg.ChannelTree()->IsBound(110));
        QStringList order;
        connect(dlg.Pane(0), &ViewConfigPane::del_res, this, [&](CViewRes r) { order << QStringLiteral("del %1").arg(r.channelId); });
        connect(dlg.Pane(0), &ViewConfigPane::bind_res, this,
                [&](ViewConfigPane*, CViewRes r) { order << QStringLiteral("bind %1").arg(r.channelId); });
        QTest::mouseClick(dlg.Pane(0)->StatusStrip()->CloseButton(), Qt::LeftButton);
        // The released channel is reported before the pane is bound to the empty resource with
        // channel 0.
        QCOMPARE(order, (QStringList{"del 110", "bind 0"}));
        QVERIFY(dlg.Pane(0)->IsSelected());
        QVERIFY(!dlg.Pane(0)->IsBound());
        QCOMPARE(dlg.SelectedPane(), dlg.Pane(0));
        QCOMPARE(dlg.ResList()->GetRowCount(), 0);
        // Still bound to pane 1: the tree keeps its mark.
        QVERIFY(dlg.ChannelTree()->IsBound(110));
        QTest::mouseClick(dlg.Pane(1)->StatusStrip()->CloseButton(), Qt::LeftButton);
        QVERIFY(!dlg.ChannelTree()->IsBound(110));
    }

    // A channel dropped on a sequence releases the sequence through del_res and clears its mark in
    // the sequence panel. The new channel gets stream 255, preset 0 and the device code that the
    // service holds for it.
    void dropOverSequenceReplacesIt()
    {
        ViewConfigDlg dlg(nullptr);
        drop(dlg.Pane(0), TREE_NODE_SEQUENCE, 2);
        QList<CViewRes> released;
        connect(dlg.Pane(0), &ViewConfigPane::del_res, this, [&](CViewRes r) { released << r; });
        drop(dlg.Pane(0), TREE_NODE_CHANNEL, 113);
        QCOMPARE(released.size(), 1);
        QCOMPARE(released.at(0).kind, 1);
        QCOMPARE(released.at(0).seqId, 2);
        const CViewRes now = dlg.Pane(0)->GetRes();
        QCOMPARE(now.kind, 0);
        QCOMPARE(now.channelId, CHN_ID(113));
        QCOMPARE(now.stream, 255);
        QCOMPARE(now.preset, 0);
        QCOMPARE(now.deviceCode, std::string("QVD000113"));
        QVERIFY(!dlg.SequencePanel()->IsBound(2));
    }

    // The stored device code QVD000112 resolves to kDualRight rather than to channel 112, and
    // saving writes kDualRight back. A screenshot is saved only when QV_SHOT_DIR is set.
    void seededViewOpensOnSecondChannel()
    {
        CViewBean view;
        QCOMPARE(svcm()->ViewGetElement(8, view), 0);
        QCOMPARE(view.panes.at(0).deviceCode, std::string("QVD000112"));
        ViewConfigDlg dlg(&view);
        QCOMPARE(dlg.Pane(0)->GetRes().channelId, kDualRight);
        QCOMPARE(dlg.Pane(0)->GetText(), QStringLiteral("Live: Dual Lens Camera"));   // the device's name
        if (qEnvironmentVariableIsSet("QV_SHOT_DIR")) {
            dlg.show();
            dlg.grab().save(qEnvironmentVariable("QV_SHOT_DIR") + QStringLiteral("/view_editor.png"));
        }
        QVERIFY(dlg.ChannelTree()->IsBound(kDualRight));
        QVERIFY(!dlg.ChannelTree()->IsBound(112));
        SvcTesting::ClearJournal();
        clickOk(&dlg);
        QVERIFY(calls(QStringLiteral("ViewModifyElement")).value(0).contains(
            QStringLiteral("(0 0 %1 255 0)").arg(kDualRight)));
    }

    // Switching to a smaller layout selects pane 0. Hidden panes keep their binding but are not
    // stored, so pane 9's channel 102 is left out and only pane 1 reaches the add call.
    void smallerLayoutSelectsFirstPaneAndStoresShownPanesOnly()
    {
        ViewConfigDlg dlg(nullptr);
        QTest::keyClicks(dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit")), QStringLiteral("Sixteen"));
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("Screen16")), Qt::LeftButton);
        QCOMPARE(dlg.ShownPaneCount(), 16);
        drop(dlg.Pane(9), TREE_NODE_CHANNEL, 102);
        drop(dlg.Pane(1), TREE_NODE_CHANNEL, 103);
        QTest::mouseClick(dlg.Pane(9), Qt::LeftButton);
        QCOMPARE(dlg.SelectedPane(), dlg.Pane(9));
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("Screen4_1")), Qt::LeftButton);
        QCOMPARE(dlg.ShownPaneCount(), 4);
        QCOMPARE(dlg.SelectedPane(), dlg.Pane(0));
        QCOMPARE(dlg.Pane(9)->GetRes().channelId, CHN_ID(102));   // kept while hidden
        SvcTesting::ClearJournal();
        clickOk(&dlg);
        QCOMPARE(calls(QStringLiteral("ViewAddElement")), QStringList{"{id -1, layout 3, name Sixteen, kind 1, panes (1 0 103 255 0)}"});
    }

    // Batch Add is refused until a pane is selected. It then fills the shown panes from the
    // selected one: with four panes shown and pane 2 selected, only the first two of the six
    // checked channels fit, in panes 2 and 3.
    void batchAddFillsShownPanesFromTheSelectedOne()
    {
        PopCatcher pops;
        ViewConfigDlg dlg(nullptr);
        const QList<CHN_ID> channels = treeChannels(dlg.ChannelTree()).mid(0, 6);
        QCOMPARE(channels.size(), 6);
        QList<qint64> ids;
        for (CHN_ID c : channels)
            ids << c;
        dlg.ChannelTree()->SetCheckedChannels(ids, TREE_NODE_CHANNEL, true);
        // No pane selected yet.
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnPlayToWall")), Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList{"Please select a window."});
        QTest::mouseClick(dlg.Pane(2), Qt::LeftButton);
        // Answers the stream dialog on its behalf by picking "Third" and pressing OK.
        UiSeam::Scoped seam(answer<PlaySelectStream>([](PlaySelectStream* s) {
            auto* box = s->findChild<QComboBox*>(QStringLiteral("cbxStream"));
            box->setCurrentIndex(box->findText(QStringLiteral("Third")));
            clickOk(s);
        }));
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnPlayToWall")), Qt::LeftButton);
        QVERIFY(!dlg.Pane(0)->IsBound());
        QVERIFY(!dlg.Pane(1)->IsBound());
        QCOMPARE(dlg.Pane(2)->GetRes().channelId, channels.at(0));
        QCOMPARE(dlg.Pane(3)->GetRes().channelId, channels.at(1));
        QVERIFY(!dlg.Pane(4)->IsBound());
        // "Third" is brought to the channel's last stream.
        for (int i : {2, 3}) {
            CChannelBean c;
            QCOMPARE(svcm()->GetChnInfo(dlg.Pane(i)->GetRes().channelId, c), 0);
            // With two streams the pick becomes stream 1, with five it stays at 2, and with none
            // it is 0.
            QCOMPARE(dlg.Pane(i)->GetRes().stream, qMin(2, qMax(0, c.streamCount - 1)));
        }
        QList<qint64> still;
        // The tree's checks are expected to be gone after the batch, GetCheckedChannels reporting
        // false.
        QVERIFY(!dlg.ChannelTree()->GetCheckedChannels(still, false));
    }

    void dragOfCheckedChannelsFillsFromThePane()
    {
        ViewConfigDlg dlg(nullptr);
        QList<CHN_ID> list{110, 102, 103};
        // A batch_add from pane 1 selects that pane and fills it and the panes after it in list
        // order, keeping the given stream 255.
        emit dlg.Pane(1)->batch_add(list, 255, 1);
        QCOMPARE(dlg.SelectedPane(), dlg.Pane(1));
        QCOMPARE(dlg.Pane(1)->GetRes().channelId, CHN_ID(110));
        QCOMPARE(dlg.Pane(2)->GetRes().channelId, CHN_ID(102));
        QCOMPARE(dlg.Pane(3)->GetRes().channelId, CHN_ID(103));
        QCOMPARE(dlg.Pane(3)->GetRes().stream, 255);
        // The resource list shows only the selected pane's resource, hence one row.
        QCOMPARE(dlg.ResList()->GetRowCount(), 1);
    }
};

QV_TEST_CLASS(TestViewConfigDlg)
#include "tst_view_config_dlg.moc"
