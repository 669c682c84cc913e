// The channel panels of the wall operation tab and the decoders' local input tree.
#include "qv_test.h"
#include "common_search_edit.h"
#include "svc_testing_org.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "wall_channelpanel.h"
#include "wall_chnpanel.h"
#include "wall_localchn.h"
#include "wall_test_util.h"
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>

using namespace walltest;

namespace {

constexpr WALL_ID kNorth = 1;          // 2 x 2 on Decoder 1
constexpr WALL_ID kControlRoom = 3;    // 3 x 2 on the Decoding Unit
// Device ids of Decoder 1 and the Decoding Unit, used to address their further channels and to
// change their status.
constexpr DEV_ID kDecoder1 = 130;
constexpr DEV_ID kDecodingUnit = 132;

// Reaches the tree's model through its first TreeViewEx child; static_cast checks nothing, so the
// widget must contain such a view and the view's model must really be a TreeModel.
TreeModel* modelOf(QWidget* tree)
{
    return static_cast<TreeModel*>(tree->findChild<TreeViewEx*>()->model());
}

// Walks every item below the root with GetAllItems and keeps those of one node type, in the order
// GetAllItems gives them; an empty list means no node of that type exists.
QList<TreeItem*> itemsOf(QWidget* tree, int nodeType)
{
    QList<TreeItem*> all;
    TreeModel* m = modelOf(tree);
    m->GetAllItems(m->Root(), all);
    QList<TreeItem*> out;
    for (TreeItem* t : all)
        if (t->bean.nodeType == nodeType)
            out << t;
    return out;
}

// Turns each node's bean.value into a 64-bit id with TreeModel::ToId, so the results compare
// directly with DEV_ID and CHN_ID values such as 110 or further(112, 1).
QList<qint64> idsOf(QWidget* tree, int nodeType)
{
    QList<qint64> out;
    for (TreeItem* t : itemsOf(tree, nodeType))
        out << TreeModel::ToId(t->bean.value);
    return out;
}

// Linear search over itemsOf that returns the first node whose id matches, or nullptr; callers
// QVERIFY the result before using it.
TreeItem* itemOf(QWidget* tree, qint64 id, int nodeType)
{
    for (TreeItem* t : itemsOf(tree, nodeType))
        if (TreeModel::ToId(t->bean.value) == id)
            return t;
    return nullptr;
}

// Channel id of a device's k-th further channel as the testing service reports it; some of these
// exceed 32 bits, as selectChannelComparesAllBits asserts for further(112, 1).
CHN_ID further(DEV_ID dev, int k)
{
    return SvcTesting::FurtherChannel(dev, k);
}

// Lets service events reach the widgets before a check: waits for the service to hand them out,
// then runs the Qt event loop twice so that events posted while the first pass is handled are
// handled as well.
void deliver()
{
    SvcTesting::WaitEvents();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Number of VideoWallGetWall calls journaled since the last ClearJournal; eventsReload treats one
// such read as the sign that the local input tree reloaded.
int wallReads()
{
    return calls("VideoWallGetWall").size();
}

} // namespace

class TestWallChnPanel : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test: a fresh logged-in service, then an empty journal so calls() reports
    // only what the test itself triggers.
    void init()
    {
        resetAndLogin();
        SvcTesting::ClearJournal();
    }

    void listsWallChannelsOnly()
    {
        const DEV_ID access = SvcTesting::AddDevice(5, 2, QStringLiteral("Lobby Intercom"), 1, 3);
        const DEV_ID decoder = SvcTesting::AddDevice(5, 2, QStringLiteral("Hall Decoder"), 1, 1);
        SvcTesting::SetChannelRights(111, 0x2);   // playback only
        WallChannelPanel tree;
        // Cleared after the panel is built so the journal holds only the channel-list requests
        // made by the forced refresh below.
        SvcTesting::ClearJournal();
        tree.RefreshTree(true);
        const QList<qint64> ids = idsOf(&tree, TREE_NODE_CHANNEL);
        // Channels the tree must show; after it, 153, 154, channel 111 with its reduced rights and
        // the ids of the two devices just added must all be missing from the channel nodes.
        for (qint64 shown : {110, 102, 105, 174, 163})
            QVERIFY2(ids.contains(shown), qPrintable(QString::number(shown)));
        for (qint64 left : {qint64(153), qint64(154), qint64(111), qint64(access), qint64(decoder)})
            QVERIFY2(!ids.contains(left), qPrintable(QString::number(left)));
        // Every list request of the refresh, plain or logical, must end with the arguments 0, 3,
        // and at least one request must have been made.
        const QStringList lists = calls("DevGetChannelList") + calls("DevGetLogicChannelList");
        QVERIFY(!lists.isEmpty());
        for (const QString& args : lists)
            QVERIFY2(args.endsWith(QLatin1String(", 0, 3")), qPrintable(args));
    }

    void starsFollowTheFavouriteFlag()
    {
        WallChnPanel panel;
        WallChannelPanel* tree = panel.GetChannelPanel();
        tree->RefreshTree(true);
        // 114 carries the favourite flag and 116 does not: the favourite gets button id 1 with the
        // orange star, also listed in activeIcons, the plain one button id 0 with the white star.
        TreeItem* favourite = itemOf(tree, 114, TREE_NODE_CHANNEL);
        TreeItem* plain = itemOf(tree, 116, TREE_NODE_CHANNEL);
        QVERIFY(favourite && plain);
        QCOMPARE(favourite->buttons.size(), 1);
        QCOMPARE(favourite->buttons.first().id, 1);
        QCOMPARE(favourite->buttons.first().icon, QStringLiteral(":/pic/button/star_orange.png"));
        QCOMPARE(favourite->activeIcons, QList<QString>{QStringLiteral(":/pic/button/star_orange.png")});
        QCOMPARE(plain->buttons.first().id, 0);
        QCOMPARE(plain->buttons.first().icon, QStringLiteral(":/pic/button/star_white.png"));

        // Hiding the button column leaves existing nodes untouched (114 still has its button);
        // only the next RefreshTree(false) rebuilds the channels without buttons, and showing the
        // column again needs another refresh to bring them back.
        emit panel.hide_chn_col_btn(false);
        QCOMPARE(itemOf(tree, 114, TREE_NODE_CHANNEL)->buttons.size(), 1);
        tree->RefreshTree(false);
        for (TreeItem* t : itemsOf(tree, TREE_NODE_CHANNEL))
            QVERIFY(t->buttons.isEmpty());
        emit panel.hide_chn_col_btn(true);
        tree->RefreshTree(false);
        QCOMPARE(itemOf(tree, 114, TREE_NODE_CHANNEL)->buttons.size(), 1);
    }

    void selectChannelComparesAllBits()
    {
        WallChannelPanel tree;
        tree.resize(300, 600);
        tree.show();
        tree.RefreshTree(true);
        // further(112, 1) lies above 2^32, so selecting it and then 112 must land on each node
        // exactly, which needs the selection to compare the full 64-bit id.
        const CHN_ID right = further(112, 1);   // "Dual Lens Right"
        QVERIFY(right > (qint64(1) << 32));
        QVERIFY(itemOf(&tree, right, TREE_NODE_CHANNEL));
        tree.SelectChannel(right);
        QCOMPARE(tree.GetCurrentId(TREE_NODE_CHANNEL), right);
        tree.SelectChannel(112);
        QCOMPARE(tree.GetCurrentId(TREE_NODE_CHANNEL), qint64(112));
    }

    // Offline channels drag; parents do not; checked channels go all together.
    void drags()
    {
        WallChannelPanel tree;
        tree.resize(300, 600);
        tree.show();
        tree.RefreshTree(true);
        auto* view = tree.findChild<TreeViewEx*>();
        TreeModel* m = modelOf(&tree);
        // An offline channel still drags: the mime data carries type 1002 and the channel id 105;
        // BuildDragData hands the mime object to the caller, which deletes it.
        tree.SelectChannel(105);   // "Roof Camera", offline
        TreeViewEx::DragData d = view->BuildDragData();
        QVERIFY(d.mime);
        QCOMPARE(d.mime->property("type").toInt(), 1002);
        QCOMPARE(d.mime->property("id").toLongLong(), qint64(105));
        delete d.mime;
        // Org node 2 has children, and a selected parent like it produces no mime data.
        m->SelectItem(QVariant(qlonglong(2)), TREE_NODE_ORG);
        QVERIFY(view->GetCurrentItem() && view->GetCurrentItem()->HasChildren());
        d = view->BuildDragData();
        QVERIFY(!d.mime);
        // With channels checked the drag carries all of them at once: type 1004 and nCount equal
        // to the number checked, here 2.
        tree.SetCheckedChannels({110, 102}, TREE_NODE_CHANNEL, true);
        d = view->BuildDragData();
        QVERIFY(d.mime);
        QCOMPARE(d.mime->property("type").toInt(), 1004);
        QCOMPARE(d.mime->property("nCount").toInt(), 2);
        delete d.mime;
    }

    void playButtons()
    {
        WallChnPanel panel;
        panel.show();
        // Each button emits its own signal exactly once per click: btnPlayToScreen gives WallToSel
        // and btnPlayToWall gives WallToAll.
        QSignalSpy toSel(&panel, &WallChnPanel::WallToSel);
        QSignalSpy toAll(&panel, &WallChnPanel::WallToAll);
        QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("btnPlayToScreen")), Qt::LeftButton);
        QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("btnPlayToWall")), Qt::LeftButton);
        QCOMPARE(toSel.size(), 1);
        QCOMPARE(toAll.size(), 1);
        QCOMPARE(panel.findChild<QPushButton*>(QStringLiteral("btnPlayToWall"))->toolTip(), QStringLiteral("Play on Wall"));
    }
};
QV_TEST_CLASS(TestWallChnPanel)

class TestWallLocalChn : public QObject
{
    Q_OBJECT

    // North gets the Decoding Unit's free output on its unbound screen.
    static void bindNorthToBothDecoders()
    {
        // Edits North through the service, which must return 0, then delivers the resulting events
        // so that widgets built afterwards or already listening see the new binding.
        CVideoWallInfo north = wallOf(kNorth);
        CVideoWallBindInfo bind;
        bind.outputId = further(kDecodingUnit, 6);
        north.screenBindings[4] = bind;
        QCOMPARE(svcm()->VideoWallEditWall(north), 0);
        deliver();
    }

    static QStringList tree(WallLocalChn& w)
    {
        // Flattens the two-level tree into one string per decoder, name then each child as
        // text=icon file name, e.g. "Decoder 1: Decoder 1 BNC In=BNC.png, ...", so names and icon
        // states are checked in one comparison.
        QStringList out;
        TreeModel* m = w.GetModel();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex d = m->index(r, 0);
            QStringList children;
            for (int c = 0; c < m->rowCount(d); ++c) {
                TreeItem* t = TreeModel::ItemFromIndex(m->index(c, 0, d));
                children << t->bean.text + QLatin1Char('=') + t->icon.section(QLatin1Char('/'), -1);
            }
            out << d.data().toString() + QStringLiteral(": ") + children.join(QStringLiteral(", "));
        }
        return out;
    }

private slots:
    void init()
    {
        // Same fresh, logged-in service and empty journal for every test.
        resetAndLogin();
        SvcTesting::ClearJournal();
    }

    void decodersOfTheWallWithTheirInputs()
    {
        bindNorthToBothDecoders();
        WallLocalChn w;
        w.SetWall(kNorth);
        // Inputs are listed under their decoder, each with an icon named after its connector;
        // Decoder 1's DVI-D input shows the offline variant.
        const QStringList expected{
            QStringLiteral("Decoder 1: Decoder 1 BNC In=BNC.png, Decoder 1 DVI-D In=DVI_D_offline.png, "
                           "Decoder 1 HDMI In=HDMI.png, Decoder 1 VGA In=VGA.png"),
            QStringLiteral("Decoding Unit: Decoding Unit DP In=DP.png, Decoding Unit DVI-I In=DVI_I.png, "
                           "Decoding Unit SDI In=SDI.png")};
        QCOMPARE(tree(w), expected);
        // Row 1, the Decoding Unit, uses the dev_PMR icon and row 0, Decoder 1, the dev_dc icon.
        QCOMPARE(TreeModel::ItemFromIndex(w.GetModel()->index(1, 0))->icon, QStringLiteral(":/pic/tree_node/dev_PMR.png"));
        QCOMPARE(TreeModel::ItemFromIndex(w.GetModel()->index(0, 0))->icon, QStringLiteral(":/pic/tree_node/dev_dc.png"));
        // Decoder 1's channels are requested with the arguments 8, 0 after its id.
        QVERIFY(calls("DevGetChannelList").contains(QStringLiteral("130, 8, 0")));

        // One decoder for all screens of the Control Room.
        w.SetWall(kControlRoom);
        QCOMPARE(w.GetModel()->rowCount(), 1);
    }

    void offlineOrEmptyDecodersAreLeftOut()
    {
        bindNorthToBothDecoders();
        WallLocalChn w;
        // Decoder 1 put into device status 2001 drops out of the tree, leaving only the Decoding
        // Unit as the single row.
        SvcTesting::SetDeviceStatus(kDecoder1, 2001);
        w.SetWall(kNorth);
        QCOMPARE(w.GetModel()->rowCount(), 1);
        QCOMPARE(w.GetModel()->index(0, 0).data().toString(), QStringLiteral("Decoding Unit"));
        // Decoder 3 has no local input.
        CPMRCapability cap = capOf(kNorth);
        // A new 1 x 1 decoder wall with North's capability; its decoder has no local input, so the
        // tree ends up with no rows at all.
        const WALL_ID bare = SvcTesting::AddTestWall(1, 1, cap, VIDEO_WALL_DC);
        w.SetWall(bare);
        QCOMPARE(w.GetModel()->rowCount(), 0);
    }

    void eventsReload_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("wall");
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("reloads");
        // Types 40 and 41 in the decoder group reload whatever id they carry; type 44 reloads only
        // in the wall group and only for this wall's id. The "same low half" row carries an id
        // whose low 32 bits equal kNorth and must not reload, and type 45 never does.
        QTest::newRow("outputs") << 40 << qint64(0) << int(EVENT_GROUP_DECODER) << true;
        QTest::newRow("display") << 41 << qint64(99) << int(EVENT_GROUP_DECODER) << true;
        QTest::newRow("this wall") << 44 << qint64(kNorth) << int(EVENT_GROUP_WALL) << true;
        QTest::newRow("another wall") << 44 << qint64(kControlRoom) << int(EVENT_GROUP_WALL) << false;
        QTest::newRow("same low half") << 44 << (qint64(1) << 32 | kNorth) << int(EVENT_GROUP_DECODER) << false;
        QTest::newRow("other type") << 45 << qint64(kNorth) << int(EVENT_GROUP_WALL) << false;
    }
    void eventsReload()
    {
        QFETCH(int, type);
        QFETCH(qint64, wall);
        QFETCH(int, group);
        QFETCH(bool, reloads);
        WallLocalChn w;
        // Raised before SetWall: with no wall chosen yet the widget must not read any wall.
        SvcTesting::Raise(group, CEventBean(type, wall, 2));
        deliver();
        QCOMPARE(wallReads(), 0);   // no wall yet
        w.SetWall(kNorth);
        // Cleared after SetWall so its own read is not counted; exactly one read is expected when
        // the row says reloads, none otherwise.
        SvcTesting::ClearJournal();
        SvcTesting::Raise(group, CEventBean(type, wall, 2));
        deliver();
        QCOMPARE(wallReads(), reloads ? 1 : 0);
    }

    // A changed input shows after the service reports it; a filter survives the rebuild.
    void inputChangesAndFilter()
    {
        WallLocalChn w;
        w.resize(300, 400);
        w.show();
        w.SetWall(kNorth);
        // The window is activated and the edit clicked so that keyClicks reach it; QTRY_VERIFY
        // polls the event loop until focus has actually arrived.
        w.activateWindow();
        QTest::mouseClick(w.GetSearchEdit()->Edit(), Qt::LeftButton);
        QTRY_VERIFY(w.GetSearchEdit()->Edit()->hasFocus());
        QTest::keyClicks(w.GetSearchEdit()->Edit(), QStringLiteral("VGA"));
        QCOMPARE(w.GetModel()->Filter(), QStringLiteral("VGA"));
        const CHN_ID bnc = further(kDecoder1, 6);
        // Decoder 1's BNC input gets connector 7 through the service; after the event the tree is
        // rebuilt with the filter still set, so only the VGA input remains under the decoder.
        SvcTesting::SetLocalInputConnector(bnc, 7);
        deliver();
        QCOMPARE(w.GetModel()->Filter(), QStringLiteral("VGA"));
        const QModelIndex decoder = w.GetModel()->index(0, 0);
        QCOMPARE(w.GetModel()->rowCount(decoder), 1);
        QCOMPARE(w.GetModel()->index(0, 0, decoder).data().toString(), QStringLiteral("Decoder 1 VGA In"));
        QVERIFY(w.GetSearchEdit()->Edit()->text() == QStringLiteral("VGA"));
        // Resetting the search brings back every node; the changed input is found by its id and
        // now has no icon.
        w.GetSearchEdit()->on_btnReset_clicked();
        TreeItem* changed = nullptr;
        QList<TreeItem*> all;
        w.GetModel()->GetAllItems(w.GetModel()->Root(), all);
        for (TreeItem* t : all)
            if (TreeModel::ToId(t->bean.value) == bnc)
                changed = t;
        QVERIFY(changed);
        QVERIFY(changed->icon.isEmpty());
        // Decoder 1's VGA input given status 2001 switches to its offline icon once the event is
        // delivered.
        SvcTesting::SetDecoderChannelStatus(further(kDecoder1, 7), 2001);
        deliver();
        QVERIFY(tree(w).first().contains(QStringLiteral("Decoder 1 VGA In=VGA_offline.png")));
    }

    void channelItemsDrag()
    {
        WallLocalChn w;
        w.resize(300, 400);
        w.show();
        w.SetWall(kNorth);
        TreeModel* m = w.GetModel();
        // further(kDecoder1, 8) is an offline local input; it still drags as a single channel with
        // type 1002, node type 0x80000, its own id, nCount 0 and an empty chnList.
        const CHN_ID offline = further(kDecoder1, 8);
        m->SelectItem(QVariant(qlonglong(offline)), TREE_NODE_LOCAL_INPUT);
        TreeViewEx::DragData d = w.GetView()->BuildDragData();
        QVERIFY(d.mime);
        QCOMPARE(d.mime->property("type").toInt(), 1002);
        QCOMPARE(d.mime->property("lNodeType").toInt(), 0x80000);
        QCOMPARE(d.mime->property("id").toLongLong(), offline);
        QCOMPARE(d.mime->property("nCount").toInt(), 0);
        QVERIFY(d.mime->property("chnList").toList().isEmpty());
        delete d.mime;
        // A selected device node yields no mime data.
        m->SelectItem(QVariant(qlonglong(kDecoder1)), TREE_NODE_DEVICE);
        QVERIFY(w.GetView()->GetCurrentItem());
        QVERIFY(!w.GetView()->BuildDragData().mime);
    }
};
QV_TEST_CLASS(TestWallLocalChn)

#include "tst_wall_chnpanel.moc"
