// The vehicle live channel tree: vehicle recognition devices only, no hover buttons, and the
// playing mark kept per pane of the vehicle live grid.
#include "live_video_chn_panel.h"
#include "tree_item.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "vehicle_livechnpanel.h"
#include "vehicle_test_util.h"
#include "video_playing_registry.h"

using namespace vehicletest;

namespace {

constexpr CHN_ID kPlateReader = 174;
constexpr DEV_ID kUnit = 176;
constexpr CHN_ID kLane1 = 177;
constexpr CHN_ID kLane2 = 178;
constexpr CHN_ID kExitLane = 183;   // the offline unit's camera
const QString kPlaying = QStringLiteral(":/pic/status/playing_sign.png");

TreeModel* modelOf(DevicePanel* tree)
{
    return static_cast<TreeModel*>(tree->findChild<TreeViewEx*>()->model());
}

QList<TreeItem*> nodes(DevicePanel* tree, int nodeType)
{
    QList<TreeItem*> all;
    QList<TreeItem*> out;
    modelOf(tree)->GetAllItems(nullptr, all);
    for (TreeItem* i : all)
        if (i->bean.nodeType == nodeType)
            out << i;
    return out;
}

// Ids of the nodes of a type in the organisation tree (the device groups below it list their
// members as they are).
QList<qint64> ids(DevicePanel* tree, int nodeType)
{
    QList<qint64> out;
    for (TreeItem* i : nodes(tree, nodeType)) {
        TreeItem* top = i;
        while (top->Parent() && top->Parent()->Parent())
            top = top->Parent();
        if (TreeModel::ToId(top->bean.value) == 1)
            out << TreeModel::ToId(i->bean.value);
    }
    std::sort(out.begin(), out.end());
    return out;
}

QStringList iconsOf(DevicePanel* tree, CHN_ID chn)
{
    for (TreeItem* i : nodes(tree, TREE_NODE_CHANNEL))
        if (TreeModel::ToId(i->bean.value) == chn)
            return i->statusIcons;
    return {QStringLiteral("<none>")};
}

// The tree with its pending rebuild in view.
struct ProbeTree : VehicleLiveChnPanel
{
    bool pending() const { return m_bRefreshPending; }
};

void* pane(int n)
{
    return reinterpret_cast<void*>(quintptr(0x2000 + n));
}

} // namespace

class TestVehicleLiveChnPanel : public QObject
{
    Q_OBJECT

    // Tree rebuilds since the journal was cleared.
    int rebuilds(int perRebuild) { return calls(QStringLiteral("OrgGetOrgList")).size() / perRebuild; }

private slots:
    void init() { resetAndLogin(); }
    void cleanup()
    {
        VehicleLiveChnPanel::SetVehicleTree(nullptr);
        for (int n = 0; n < 3; ++n)
            VehicleLiveChnPanel::RemovePlayingPane(pane(n));
        settle();
    }

    void vehicleDevicesOnly()
    {
        VehicleLiveChnPanel tree;
        tree.ClearFilterAndRefresh();
        for (TreeItem* i : nodes(&tree, TREE_NODE_DEVICE)) {
            CDeviceBean device;
            QCOMPARE(svcm()->DevGetElement(TreeModel::ToId(i->bean.value), device), 0);
            QCOMPARE(device.deviceCategory, 5);
        }
        QCOMPARE(ids(&tree, TREE_NODE_DEVICE), QList<qint64>{kUnit});
        QCOMPARE(ids(&tree, TREE_NODE_CHANNEL),
                 (QList<qint64>{kPlateReader, 177, 178, 179, 180, 181, 182, kExitLane}));
        for (TreeItem* c : nodes(&tree, TREE_NODE_CHANNEL))
            QVERIFY(c->buttons.isEmpty());
        // The live tree shows the other cameras, with their stars.
        LiveVideoChnPanel live;
        live.ClearFilterAndRefresh();
        QVERIFY(ids(&live, TREE_NODE_CHANNEL).contains(110));
        QVERIFY(!ids(&tree, TREE_NODE_CHANNEL).contains(110));
    }

    // The device groups list their members without the devices: cameras that do not recognise
    // vehicles (the lobby camera, the dual lens camera, the PTZ dome) stay out there too.
    void groupsListVehicleChannelsOnly()
    {
        VehicleLiveChnPanel tree;
        tree.ClearFilterAndRefresh();
        QList<TreeItem*> channels = nodes(&tree, TREE_NODE_CHANNEL);
        QVERIFY(!channels.isEmpty());
        for (TreeItem* i : channels) {
            const CHN_ID chn = TreeModel::ToId(i->bean.value);
            CDeviceBean device;
            QCOMPARE(svcm()->DevGetElement(static_cast<DEV_ID>(static_cast<int32_t>(chn & 0xFFFFFFFF)), device), 0);
            QVERIFY2(device.deviceCategory == 5, qPrintable(i->bean.text));
        }
        for (TreeItem* i : nodes(&tree, TREE_NODE_DEV_GROUP)) {
            QList<TreeItem*> below;
            modelOf(&tree)->GetAllItems(i, below);
            QVERIFY2(!below.isEmpty(), qPrintable(i->bean.text));
        }
    }

    // Marks per pane: a repeated report changes nothing, two panes keep a channel marked until
    // both stopped, a pane moving on takes its mark along, unknown panes change nothing; the
    // reports of one turn of the event loop give one rebuild.
    void playingMarks()
    {
        ProbeTree tree;
        VehicleLiveChnPanel::SetVehicleTree(&tree);
        tree.ClearFilterAndRefresh();
        SvcTesting::ClearJournal();
        tree.RefreshTree(false);
        const int perRebuild = calls(QStringLiteral("OrgGetOrgList")).size();
        QVERIFY(perRebuild > 0);

        const int screen = VideoPlayingRegistry::TreeOfScreen(11);
        SvcTesting::ClearJournal();
        VideoPlayingRegistry::Remove(screen, pane(0));
        VideoPlayingRegistry::Add(screen, kLane1, pane(0));
        VideoPlayingRegistry::Remove(screen, pane(1));
        VideoPlayingRegistry::Add(screen, kLane1, pane(1));
        QCOMPARE(VehicleLiveChnPanel::PlayingPanes().at(kLane1), (QList<N_HWND>{pane(0), pane(1)}));
        QTRY_COMPARE(iconsOf(&tree, kLane1), QStringList{kPlaying});
        settle();
        QCOMPARE(rebuilds(perRebuild), 1);

        // Nothing new: no rebuild.
        QVERIFY(!tree.pending());
        VehicleLiveChnPanel::AddPlayingPane(kLane1, pane(1));
        VehicleLiveChnPanel::RemovePlayingPane(pane(2));
        QVERIFY(!tree.pending());
        QCOMPARE(VehicleLiveChnPanel::PlayingPanes().size(), size_t(1));

        // Pane 0 moves to lane 2: lane 1 stays marked for pane 1.
        VehicleLiveChnPanel::RemovePlayingPane(pane(0));
        VehicleLiveChnPanel::AddPlayingPane(kLane2, pane(0));
        QTRY_COMPARE(iconsOf(&tree, kLane2), QStringList{kPlaying});
        QCOMPARE(iconsOf(&tree, kLane1), QStringList{kPlaying});
        VehicleLiveChnPanel::RemovePlayingPane(pane(1));
        QTRY_COMPARE(iconsOf(&tree, kLane1), QStringList());
        QCOMPARE(VehicleLiveChnPanel::PlayingPanes().count(kLane1), size_t(0));

        // Without a tree the map is kept and nothing is refreshed.
        QTRY_VERIFY(!tree.pending());
        VehicleLiveChnPanel::SetVehicleTree(nullptr);
        VehicleLiveChnPanel::AddPlayingPane(kPlateReader, pane(1));
        VehicleLiveChnPanel::RemovePlayingPane(pane(0));
        QVERIFY(!tree.pending());
        QCOMPARE(VehicleLiveChnPanel::PlayingPanes().count(kPlateReader), size_t(1));
        QCOMPARE(VehicleLiveChnPanel::PlayingPanes().count(kLane2), size_t(0));
    }
};

QV_TEST_CLASS(TestVehicleLiveChnPanel)
#include "tst_vehicle_livechnpanel.moc"
