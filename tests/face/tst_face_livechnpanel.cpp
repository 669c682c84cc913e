// The face live channel tree: face-capable devices only, no favourite stars, and the playing
// mark kept per pane of the face live grid.
#include "face_livechnpanel.h"
#include "face_test_util.h"
#include "video_playing_registry.h"

using namespace facetest;

class TestFaceLiveChnPanel : public QObject
{
    Q_OBJECT

    static TreeModel* modelOf(DevicePanel* tree) { return static_cast<TreeModel*>(tree->findChild<TreeViewEx*>()->model()); }

    // Asks the model for every item, starting from a null item, then keeps only those whose bean
    // has the requested node type, in the order GetAllItems returns them.
    static QList<TreeItem*> nodes(DevicePanel* tree, int nodeType)
    {
        QList<TreeItem*> all;
        QList<TreeItem*> out;
        modelOf(tree)->GetAllItems(nullptr, all);
        for (TreeItem* i : all)
            if (i->bean.nodeType == nodeType)
                out << i;
        return out;
    }

    static QStringList iconsOf(DevicePanel* tree, CHN_ID chn)
    {
        for (TreeItem* i : nodes(tree, TREE_NODE_CHANNEL))
            if (TreeModel::ToId(i->bean.value) == chn)
                return i->statusIcons;
        return {QStringLiteral("<none>")};
    }

    // Gives the id of the first channel node, or 0 when the tree lists no channel, which the
    // caller checks before using the id.
    static CHN_ID firstChannel(DevicePanel* tree)
    {
        const QList<TreeItem*> chans = nodes(tree, TREE_NODE_CHANNEL);
        return chans.isEmpty() ? 0 : TreeModel::ToId(chans.first()->bean.value);
    }

private slots:
    void init() { resetAndLogin(); }
    void cleanup()
    {
        // Both pane handles of playingMarkPerPane are taken out of the shared playing map even
        // when that test failed midway, so no mark leaks into the next test; settle then lets the
        // queued rebuilds run.
        for (WId pane : {WId(0x1001), WId(0x1002)})
            FaceLiveChnPanel::RemovePlayingPane(reinterpret_cast<void*>(pane));
        settle();
    }

    void faceCapableDevicesOnly()
    {
        FaceLiveChnPanel tree;
        tree.ClearFilterAndRefresh();
        QSet<qint64> devices;
        for (TreeItem* i : nodes(&tree, TREE_NODE_DEVICE)) {
            const qint64 id = TreeModel::ToId(i->bean.value);
            CDeviceBean device;
            QCOMPARE(svcm()->DevGetElement(id, device), 0);
            // A device passes only if its smartFlags has bit 4 or bit 8 set; the failure message
            // names the device id that slipped through.
            QVERIFY2(device.smartFlags & (4 | 8), qPrintable(QString::number(id)));
            devices << id;
        }
        QVERIFY(devices.contains(101) && devices.contains(112));
        // The live tree lists more.
        LiveVideoChnPanel live;
        live.ClearFilterAndRefresh();
        // Only counts are compared: the face tree must list strictly fewer devices than the
        // general live tree.
        QVERIFY(nodes(&live, TREE_NODE_DEVICE).size() > devices.size());
        const QList<TreeItem*> chans = nodes(&tree, TREE_NODE_CHANNEL);
        QVERIFY(!chans.isEmpty());
        // The channel rows of the face tree carry no buttons at all.
        for (TreeItem* c : chans)
            QVERIFY(c->buttons.isEmpty());
    }

    // Two panes on one channel: the mark stays until both stopped; the reports of one turn of
    // the event loop give one rebuild.
    void playingMarkPerPane()
    {
        FaceLiveChnPanel tree;
        FaceLiveChnPanel::SetFacePanel(&tree);
        tree.ClearFilterAndRefresh();
        const CHN_ID chn = firstChannel(&tree);
        QVERIFY(chn != 0);
        void* a = reinterpret_cast<void*>(WId(0x1001));
        void* b = reinterpret_cast<void*>(WId(0x1002));
        // Every registry Add and Remove below uses this one key, the value TreeOfScreen returns
        // for 9.
        const int screen = VideoPlayingRegistry::TreeOfScreen(9);
        // What one rebuild asks of the service.
        SvcTesting::ClearJournal();
        tree.RefreshTree(false);
        // One forced rebuild's count of OrgGetOrgList calls, so later counts can be read as whole
        // rebuilds.
        const int perRebuild = calls(QStringLiteral("OrgGetOrgList")).size();
        QVERIFY(perRebuild > 0);
        SvcTesting::ClearJournal();
        // Each pane is removed before it is added and b is added twice; the map must still hold a
        // then b once each, so a repeated Add is not recorded twice.
        VideoPlayingRegistry::Remove(screen, a);
        VideoPlayingRegistry::Add(screen, chn, a);
        VideoPlayingRegistry::Remove(screen, b);
        VideoPlayingRegistry::Add(screen, chn, b);
        VideoPlayingRegistry::Add(screen, chn, b);
        QCOMPARE(FaceLiveChnPanel::PlayingMap().value(chn), (QList<WId>{WId(a), WId(b)}));
        QTRY_COMPARE(iconsOf(&tree, chn), QStringList{QStringLiteral(":/pic/status/playing_sign.png")});
        settle();
        // Five registry reports in one turn of the event loop cost exactly one rebuild's worth of
        // service calls.
        QCOMPARE(calls(QStringLiteral("OrgGetOrgList")).size(), perRebuild);

        // Removing a while b still plays costs a second rebuild, and the channel keeps its mark
        // because one pane remains.
        FaceLiveChnPanel::RemovePlayingPane(a);
        QTRY_COMPARE(calls(QStringLiteral("OrgGetOrgList")).size(), 2 * perRebuild);
        QCOMPARE(iconsOf(&tree, chn), QStringList{QStringLiteral(":/pic/status/playing_sign.png")});
        FaceLiveChnPanel::RemovePlayingPane(b);
        // The map empties at once when the last pane goes; the icon clears only after the queued
        // rebuild, hence the QTRY.
        QVERIFY(FaceLiveChnPanel::PlayingMap().isEmpty());
        QTRY_COMPARE(iconsOf(&tree, chn), QStringList());
        // Detaches the panel before the local tree is destroyed at the end of the test.
        FaceLiveChnPanel::SetFacePanel(nullptr);
    }
};

QV_TEST_CLASS(TestFaceLiveChnPanel)
#include "tst_face_livechnpanel.moc"
