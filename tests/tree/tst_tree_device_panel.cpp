/*
 * Tests the device panel and the logic device panel against the SvcTesting fake service, which
 * each test resets and logs into as admin before it runs. The Exposed wrapper builds a panel and
 * gives tests its model, view and search box, and it counts every RefreshTree call. Data-driven
 * tests compare node texts, icons, parents, visibility per user and the icon rules against fixed
 * expected values. Other tests make service calls fail, raise events while the panel is shown or
 * hidden, and drive clicks, the filter and checks through the real widgets.
 */
#include "qv_test.h"
#include "common_search_edit.h"
#include "svc_testing.h"
#include "svc_testing_org.h"
#include "tree_device_panel.h"
#include "tree_logic_device_panel.h"
#include "tree_panel_util.h"
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSignalSpy>

using namespace treetest;

namespace {

// Exposes what the tests look at and counts rebuilds.
template <class Base>
class Exposed : public Base
{
public:
    // m_bShowCount is set before InitTree because InitTree builds the first tree; with false no
    // node text carries a parenthesised count, as nodeRules checks. The model tester is attached
    // before that first build, so it sees the first population too, and any break of the model
    // contract fails the running test.
    explicit Exposed(bool showCount = true) : Base(nullptr)
    {
        this->m_bShowCount = showCount;
        tester = new QAbstractItemModelTester(this->m_pModel, QAbstractItemModelTester::FailureReportingMode::QtTest, this);
        this->InitTree(false, false, false, false);
    }
    TreeModel* model() const { return this->m_pModel; }
    TreeViewEx* view() const { return this->ui->treeView; }
    SearchEdit* search() const { return this->ui->oSearchEdit; }
    // InitTree runs in Exposed's own constructor body, so this override is already in effect and
    // the first build is counted: rebuilds is 1 after construction, and the rebuild that follows
    // show brings it to 2.
    void RefreshTree(bool reset) override
    {
        ++rebuilds;
        Base::RefreshTree(reset);
    }
    int rebuilds = 0;
    QAbstractItemModelTester* tester = nullptr;
};

using Panel = Exposed<DevicePanel>;
using LogicPanel = Exposed<LogicDevicePanel>;

// Top-level node texts for admin with the default roots; the logic panel tests expect this list
// with the group root added after it.
const QStringList kOrgTree = {QStringLiteral("root(69/89)"), QStringLiteral("Branch Office(8/10)")};

} // namespace

// Each slot builds its own panel, so no test depends on tree state left by another.
class TestDevicePanel : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and before every data row, so failures queued
    // with FailNext, renames and status changes never carry over to the next row.
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }

    void demoSiteNodes_data()
    {
        QTest::addColumn<long long>("value");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        // The value -1 means the node sits directly under the model root, as the comparison in
        // demoSiteNodes shows.
        QTest::addColumn<long long>("parent");   // value of the parent node
        // Most icons share this prefix; the notice and cloud rows expect a different resource
        // prefix.
        const QString n = QStringLiteral(":/pic/tree_node/");
        QTest::newRow("org 1 reads root") << 1LL << 1 << "root(69/89)" << ":/pic/widget/org_normal.png" << -1LL;
        QTest::newRow("org with sub-org first") << 3LL << 1 << "Parking(9/13)" << ":/pic/widget/org_normal.png" << 1LL;
        QTest::newRow("device-group org") << 8LL << 0x100000 << "Perimeter(1/1)" << ":/pic/widget/org_normal.png" << 1LL;
        QTest::newRow("recorder") << 101LL << 4 << "NVR Main(9/10)" << n + "dev_nvr.png" << 2LL;
        QTest::newRow("recorder with notice") << 120LL << 4 << "NVR Backup(1/1)" << ":/picquorvex/tree_node/refresh_dev_notify.png" << 2LL;
        QTest::newRow("recorder camera") << 105LL << 8 << "Roof Camera" << n + "chn_video_offline.png" << 101LL;
        // Here the parent carries the same id as the channel, so the lookup has to go by both
        // value and type.
        QTest::newRow("camera with its audio channel") << 110LL << 8 << "Lobby Camera" << n + "chn_video.png" << 110LL;
        QTest::newRow("ptz dome") << 113LL << 8 << "PTZ Dome" << n + "chn_video_ptz.png" << 113LL;
        QTest::newRow("server mode online") << 115LL << 8 << "Three Stream Camera" << n + "chn_video.png" << 2LL;
        QTest::newRow("offline 2001") << 117LL << 8 << "Archive Camera" << n + "chn_video_offline.png" << 2LL;
        QTest::newRow("camera with audio") << 111LL << 4 << "Corridor Camera(2/2)" << n + "dev_ipc.png" << 2LL;
        // Ids of non-video channels come from FurtherChannel with the owning device's id and an
        // index.
        QTest::newRow("camera audio") << SvcTesting::FurtherChannel(111, 1) << 2048 << "Corridor Audio" << n + "chn_audio_cam.png" << 111LL;
        QTest::newRow("recorder audio") << SvcTesting::FurtherChannel(101, 1) << 1024 << "NVR Audio 1" << n + "chn_audio_nvr.png" << 101LL;
        QTest::newRow("alarm input") << SvcTesting::FurtherChannel(101, 2) << 32 << "NVR Alarm In 1" << n + "chn_switch.png" << 101LL;
        QTest::newRow("alarm output offline") << SvcTesting::FurtherChannel(171, 1) << 64 << "Barrier" << n + "chn_switch_offline.png" << 171LL;
        QTest::newRow("offline device") << 171LL << 4 << "Parking Exit(0/3)" << n + "dev_ipc_offline.png" << 3LL;
        QTest::newRow("decoder output") << SvcTesting::FurtherChannel(130, 1) << 16 << "Decoder 1 Output 1" << n + "chn_dc.png" << 130LL;
        QTest::newRow("decoder") << 130LL << 4 << "Decoder 1(3/4)" << n + "dev_dc.png" << 5LL;
        QTest::newRow("decoder offline") << 131LL << 4 << "Decoder 2(0/2)" << n + "dev_dc_offline.png" << 5LL;
        QTest::newRow("decoding unit") << 132LL << 4 << "Decoding Unit(5/6)" << n + "dev_PMR.png" << 5LL;
        QTest::newRow("encoder offline") << 119LL << 4 << "Encoder(0/2)" << n + "dev_ec_offline.png" << 5LL;
        QTest::newRow("alarm host") << 140LL << 4 << "Alarm Host(6/8)" << n + "dev_da.png" << 5LL;
        QTest::newRow("alarm point") << SvcTesting::FurtherChannel(140, 1) << 256 << "Zone 1" << n + "chn_da_point.png" << 140LL;
        QTest::newRow("ring") << SvcTesting::FurtherChannel(140, 4) << 32 << "Emergency Bell" << n + "chn_ring.png" << 140LL;
        QTest::newRow("door offline") << SvcTesting::FurtherChannel(141, 3) << 512 << "Server Room Door" << n + "chn_da_door_offline.png" << 141LL;
        QTest::newRow("cloud recorder") << 151LL << 4 << "Cloud Recorder(2/2)" << ":/picquorvex/tree_node/cloud_dev_update.png" << 7LL;
        QTest::newRow("platform server") << 163LL << 4 << "Platform Server(1/2)" << n + "dev_vms.png" << 7LL;
    }
    void demoSiteNodes()
    {
        QFETCH(long long, value);
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QFETCH(long long, parent);
        // Every row builds a fresh panel; checking the top level first makes a row fail early if
        // the whole tree shape has changed.
        Panel p;
        QCOMPARE(topTexts(p.model()), kOrgTree);
        TreeItem* item = find(p.model(), value, type);
        QVERIFY(item);
        QCOMPARE(item->bean.text, text);
        QCOMPARE(item->icon, icon);
        // A node directly under the model root yields -1; any other node yields the id its parent
        // stores in bean.value.
        QCOMPARE(item->Parent() == p.model()->Root() ? -1LL : TreeModel::ToId(item->Parent()->bean.value), parent);
    }

    // Each user's tree shows the channels it holds a right on, and no empty device or org.
    void eachUserSeesItsChannels_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QList<long long>>("shown");
        QTest::addColumn<QList<long long>>("hidden");
        // Admin holds every right, so nothing is expected to be hidden.
        QTest::newRow("admin") << "admin" << QList<long long>{102, 110, 113, 170, 173} << QList<long long>{};
        QTest::newRow("operator1") << "operator1" << QList<long long>{102, 105, 110, 113}
                                   << QList<long long>{170, 172, 173, 121, 150};
        QTest::newRow("operator2") << "operator2" << QList<long long>{170, 172, 173}
                                   << QList<long long>{102, 110, 113, 121, 150};
        QTest::newRow("operator3") << "operator3" << QList<long long>{102, 110}
                                   << QList<long long>{103, 113, 170, 173};
    }
    void eachUserSeesItsChannels()
    {
        QFETCH(QString, user);
        QFETCH(QList<long long>, shown);
        QFETCH(QList<long long>, hidden);
        // LoginAs must run before the panel is built, because the panel reads the user's rights
        // when it builds its tree.
        QCOMPARE(SvcTesting::LoginAs(user), 0);
        Panel p;
        for (long long c : shown)
            QVERIFY2(find(p.model(), c, 8), qPrintable(QString::number(c)));
        for (long long c : hidden)
            QVERIFY2(!find(p.model(), c, 8), qPrintable(QString::number(c)));
        // Admin sees everything, including the alarm host and org 5, so the pruning checks below
        // only apply to restricted users.
        if (user == QLatin1String("admin"))
            return;
        // No device or organisation is left without a channel below it.
        QVERIFY(!find(p.model(), 140, 4));   // the alarm host's zones are nobody's but the admins'
        // Org 5 holds the decoders, the encoder and the alarm host; with none of their channels
        // visible to these users, the org is pruned as well.
        QVERIFY(!find(p.model(), 5, 1));
    }

    void nodeRules()
    {
        Panel p;
        QVERIFY(!find(p.model(), 6, 1));     // organisation without devices
        // Channel 115 appears directly under org 2 in the data table, so a camera with one channel
        // shows its channel alone.
        QVERIFY(!find(p.model(), 115, 4));   // single-channel camera: no device node
        QVERIFY(!find(p.model(), 142, 4));   // device without channels
        QVERIFY(!find(p.model(), SvcTesting::FurtherChannel(101, 5), 0x10000000));   // hidden kind
        // find looks up one type only, so this loop checks that these two channels appear under no
        // type at all.
        for (TreeItem* i : allItems(p.model()))
            QVERIFY2(i->bean.value.toLongLong() != SvcTesting::FurtherChannel(101, 5) &&
                         i->bean.value.toLongLong() != SvcTesting::FurtherChannel(130, 4),
                     qPrintable(i->bean.text));
        // Cloud-shared cameras carry the cloud sign; others none.
        QCOMPARE(find(p.model(), 153, 8)->statusIcons, QList<QString>{QStringLiteral(":/pic/status/cloud_sign.png")});
        QCOMPARE(find(p.model(), 154, 8)->statusIcons, QList<QString>{QStringLiteral(":/pic/status/cloud_sign.png")});
        QVERIFY(find(p.model(), 150, 8)->statusIcons.isEmpty());
        // The channel keeps the status code it was stored with.
        QCOMPARE(find(p.model(), 104, 8)->bean.status, 2014);

        // The same tree without counts: no text may keep a parenthesis.
        Panel plain(false);
        for (TreeItem* i : allItems(plain.model()))
            QVERIFY2(!i->bean.text.contains(QLatin1Char('(')), qPrintable(i->bean.text));
    }

    void deviceIcons_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("notice");
        QTest::addColumn<QString>("icon");
        const QString n = QStringLiteral(":/pic/tree_node/");
        const QString q = QStringLiteral(":/picquorvex/tree_node/");
        QTest::newRow("nvr notice offline") << 1 << 5001 << 1 << n + "dev_nvr_offline.png";
        QTest::newRow("ipc 2048 notice") << 2048 << 5095 << 1 << n + "dev_ipc.png";
        QTest::newRow("ipc 256 offline") << 256 << 4 << 0 << n + "dev_ipc_offline.png";
        QTest::newRow("decoder 8") << 8 << 0 << 0 << n + "dev_dc.png";
        QTest::newRow("vms offline") << 32 << 1 << 0 << n + "dev_vms_offline.png";
        QTest::newRow("access 64") << 64 << 2014 << 0 << n + "dev_da.png";
        QTest::newRow("pmr 512 offline") << 512 << 2001 << 0 << n + "dev_PMR_offline.png";
        QTest::newRow("cloud ipc") << 36868 << 0 << 0 << n + "cloud_dev.png";
        QTest::newRow("cloud nvr notice") << 36869 << 0 << 3 << q + "cloud_dev_update.png";
        QTest::newRow("cloud offline") << 36868 << 4 << 1 << q + "cloud_dev_off.png";
        QTest::newRow("other cloud kind") << 36870 << 0 << 0 << n + "dev_unknown.png";
        QTest::newRow("unknown offline") << 3 << 2001 << 0 << n + "dev_unknown_offline.png";
    }
    // DeviceIcon is static and reads only deviceKind, status and noticeValue, so a bare bean is
    // enough to test it.
    void deviceIcons()
    {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(int, notice);
        QFETCH(QString, icon);
        CDeviceBean d;
        d.deviceKind = kind;
        d.status = status;
        d.noticeValue = notice;
        // Each row in deviceIcons_data gives its status and notice values and the icon expected
        // for them; the cloud kinds switch to the other resource prefix when they carry a notice
        // or are offline.
        QCOMPARE(DevicePanel::DeviceIcon(d), icon);
    }

    void failuresShowTheCodeText_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("top");
        // An empty string stands for a missing recorder node, because the lookup below maps null
        // to QString().
        QTest::addColumn<QString>("nvr");   // text of the recorder node, empty when absent
        QTest::newRow("top organisations") << "OrgGetOrgList" << QStringList{} << QString();
        QTest::newRow("devices of org 1") << "OrgGetDevList" << QStringList{QStringLiteral("Branch Office(8/10)")} << QString();
        QTest::newRow("first channel list") << "DevGetChannelList" << QStringList{QStringLiteral("root(66/85)"), QStringLiteral("Branch Office(8/10)")}
                                            << QStringLiteral("NVR Main(6/6)");
    }
    void failuresShowTheCodeText()
    {
        QFETCH(QString, op);
        QFETCH(QStringList, top);
        QFETCH(QString, nvr);
        Panel p;
        PopCatcher pops;
        // FailNext makes the next call of op fail with code 2026; p is already built, so only the
        // refresh below meets the failure.
        SvcTesting::FailNext(op, 2026);
        p.ClearFilterAndRefresh();
        // Exactly one pop-up, of kind 0, shows the text for the code.
        QCOMPARE(pops.texts(), QStringList{errorText(2026)});
        QCOMPARE(pops.kinds(), QList<int>{0});
        // Worked case for the channel-list row: losing one channel list takes 3 from the first
        // count and 4 from the second, on the root (69/89 becomes 66/85) and on the recorder (9/10
        // becomes 6/6), while Branch Office stays unchanged.
        QCOMPARE(topTexts(p.model()), top);
        TreeItem* recorder = find(p.model(), 101, 4);
        QCOMPARE(recorder ? recorder->bean.text : QString(), nvr);
    }

    void eventsRebuildOnceWhileShownKeepingState()
    {
        Panel p;
        p.show();
        QTRY_COMPARE(p.rebuilds, 2);   // the show rebuilds 10 ms later
        // The user expands Parking; the key then filters it out of the model.
        const QModelIndex parking = indexOf(p.model(), find(p.model(), 3, 1));
        QVERIFY(parking.isValid());
        QVERIFY(!p.view()->isExpanded(parking));
        p.view()->expand(parking);
        // Pasted in one go, so that no shorter key shows and expands Parking on the way.
        QGuiApplication::clipboard()->setText(QStringLiteral("Lobby"));
        QTest::keyClick(p.search()->Edit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(p.model()->Filter(), QStringLiteral("Lobby"));
        // find still returns the Parking item, but indexOf is invalid, so find searches the
        // panel's whole tree while indexOf only resolves nodes the filter leaves in the model.
        QVERIFY(!indexOf(p.model(), find(p.model(), 3, 1)).isValid());

        QElapsedTimer clock;
        clock.start();
        // Ten renames in a row should collapse into one rebuild.
        for (int i = 1; i <= 10; ++i)
            SvcTesting::SetChannelName(110, QStringLiteral("Lobby Cam %1").arg(i));
        SvcTesting::WaitEvents();
        QCoreApplication::processEvents();
        // The events have been handled, but the rebuild is deferred, so the count has not moved
        // yet.
        QCOMPARE(p.rebuilds, 2);
        QTRY_COMPARE(p.rebuilds, 3);
        // The single rebuild comes at least 450 ms after the first rename.
        QVERIFY(clock.elapsed() >= 450);
        // The last rename wins.
        QCOMPARE(find(p.model(), 110, 8)->bean.text, QStringLiteral("Lobby Cam 10"));
        // The typed filter and the expanded node survive.
        QCOMPARE(p.search()->Edit()->text(), QStringLiteral("Lobby"));
        QCOMPARE(p.model()->Filter(), QStringLiteral("Lobby"));
        QVERIFY(find(p.model(), 5, 1));
        QVERIFY(!indexOf(p.model(), find(p.model(), 5, 1)).isValid()); // filtered out of the model
        QVERIFY(indexOf(p.model(), find(p.model(), 110, 8)).isValid());
        // Orgs 2 and 1 stay expanded across the rebuild.
        QVERIFY(p.view()->isExpanded(indexOf(p.model(), find(p.model(), 2, 1))));
        QVERIFY(p.view()->isExpanded(indexOf(p.model(), find(p.model(), 1, 1))));
        QVERIFY(!indexOf(p.model(), find(p.model(), 3, 1)).isValid());

        // Hidden: events change nothing until the panel is shown again.
        p.hide();
        SvcTesting::SetDeviceStatus(170, 5001);
        SvcTesting::WaitEvents();
        QCoreApplication::processEvents();
        // While hidden, the status change has not reached the tree yet.
        QCOMPARE(find(p.model(), 170, 8)->icon, QStringLiteral(":/pic/tree_node/chn_video.png"));
        p.show();
        // Showing the panel again brings exactly one rebuild, which applies the pending status and
        // keeps the filter.
        QTRY_COMPARE(p.rebuilds, 4);
        QCOMPARE(find(p.model(), 170, 8)->icon, QStringLiteral(":/pic/tree_node/chn_video_offline.png"));
        QCOMPARE(p.model()->Filter(), QStringLiteral("Lobby"));

        // Erasing the key shows Parking again, expanded as the user left it before both rebuilds.
        QTest::keyClick(p.search()->Edit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(p.search()->Edit(), Qt::Key_Delete);
        QCOMPARE(p.model()->Filter(), QString());
        const QModelIndex parkingAgain = indexOf(p.model(), find(p.model(), 3, 1));
        QVERIFY(parkingAgain.isValid());
        // Parking had been filtered out through two rebuilds, yet it returns expanded, so the
        // panel keeps the expanded state of nodes the model no longer holds.
        QVERIFY(p.view()->isExpanded(parkingAgain));
        QVERIFY(indexOf(p.model(), find(p.model(), 170, 8)).isValid());
        // Org 4, which the user never expanded, stays collapsed.
        QVERIFY(!p.view()->isExpanded(indexOf(p.model(), find(p.model(), 4, 1))));

        // Other event types do nothing.
        SvcTesting::Raise(0, CEventBean(36));
        SvcTesting::WaitEvents();
        QCoreApplication::processEvents();
        // A zero wait lets timers that are already due fire, so any deferred rebuild would show up
        // in the count.
        QTest::qWait(0);
        QCOMPARE(p.rebuilds, 4);
        // InitTree clears the filter.
        p.InitTree(false, false, false, false);
        QCOMPARE(p.model()->Filter(), QString());
        // Either the emptied box shows its hint or its text is empty; both count as a cleared
        // search.
        QVERIFY(p.search()->Edit()->IsHintShown() || p.search()->Edit()->text().isEmpty());
    }

    // Closing the panel takes the focus from its emptied search box, which then shows its hint:
    // that text change must not reach the panel's model, already gone.
    void closingWithTheSearchBoxFocused()
    {
        // Allocated on the heap so the test can delete it while the edit still has focus.
        auto* p = new Panel;
        p->show();
        QVERIFY(QTest::qWaitForWindowActive(p));
        QLineEdit* edit = p->search()->Edit();
        QTest::mouseClick(edit, Qt::LeftButton);
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_L);
        // Each key goes straight into the model filter, with no delay.
        QCOMPARE(p->model()->Filter(), QStringLiteral("l"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(p->model()->Filter(), QString());
        // The test passes if deleting the panel neither crashes nor trips the model tester.
        delete p;
    }

    void clicksAndChecks()
    {
        Panel p;
        // The size gives the view room to show the rows that the clicks below target.
        p.resize(400, 600);
        p.show();
        QTRY_COMPARE(p.rebuilds, 2);
        QSignalSpy sel(&p, &DevicePanel::sel_changed);
        QSignalSpy add(&p, &DevicePanel::open_collect_dialog);
        QSignalSpy del(&p, &DevicePanel::del_collect_chn);
        QSignalSpy refresh(&p, &DevicePanel::refresh_device_chn);
        clickRow(p.view(), indexOf(p.model(), find(p.model(), 110, 8)));
        QCOMPARE(sel.count(), 1);
        QCOMPARE(add.count() + del.count() + refresh.count(), 0);
        QCOMPARE(p.GetCurrentId(8), 110LL);
        // Only a channel is selected, so asking for node type 4 gives -1.
        QCOMPARE(p.GetCurrentId(4), -1LL);
        // Hover buttons as the view reports them.
        QModelIndex idx = indexOf(p.model(), find(p.model(), 113, 8));
        // Button indexes 0, 1 and 2 emit open_collect_dialog, del_collect_chn and
        // refresh_device_chn, each with the channel id; every click also selects the row, taking
        // sel from 1 to 4.
        emit p.view()->click_left_button(0, idx);
        emit p.view()->click_left_button(1, idx);
        emit p.view()->click_left_button(2, idx);
        QCOMPARE(add.takeFirst().at(0).toLongLong(), 113LL);
        QCOMPARE(del.takeFirst().at(0).toLongLong(), 113LL);
        QCOMPARE(refresh.takeFirst().at(0).toLongLong(), 113LL);
        QCOMPARE(sel.count(), 4);
        QTest::mouseDClick(p.view()->viewport(), Qt::LeftButton, {}, p.view()->visualRect(idx).center());
        // A double click may emit sel_changed more than once, so only a lower bound is checked.
        QVERIFY(sel.count() >= 5);

        // -1 leaves the current selection unchanged.
        p.OnSetSelectChn(-1);
        QCOMPARE(p.GetCurrentId(8), 110LL);
        p.OnSetSelectChn(117);
        QCOMPARE(p.GetCurrentId(8), 117LL);

        // Checked channels are grouped by kind: video before alarm inputs, whatever the order.
        p.InitTree(true, false, false, false);
        QList<qint64> ids;
        PopCatcher pops;
        // With true and nothing checked, each getter returns false and shows a pop-up of kind 1.
        QVERIFY(!p.GetCheckedChannels(ids, true));
        QVERIFY(!p.GetCheckedDevices(ids, true));
        QCOMPARE(pops.texts(), (QStringList{QStringLiteral("Please select at least one channel."),
                                            QStringLiteral("Please select at least one device.")}));
        QCOMPARE(pops.kinds(), (QList<int>{1, 1}));
        const CHN_ID alarmIn = SvcTesting::FurtherChannel(101, 2);
        p.SetCheckedChannels({alarmIn}, 32, true);
        // The second call adds 110 under the wider mask; the result lists 110 before the alarm
        // input even though the alarm input was checked first.
        p.SetCheckedChannels({alarmIn, 110}, 32 | 8, true);
        QVERIFY(p.GetCheckedChannels(ids, true));
        QCOMPARE(ids, (QList<qint64>{110, alarmIn}));
        p.UncheckAll();
        // With false, nothing is checked, so the getter returns false and shows no pop-up.
        QVERIFY(!p.GetCheckedChannels(ids, false));
    }
};

// Tests the panel that adds logic groups, rooted at org -1, to the organisation tree.
class TestLogicDevicePanel : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }

    void groupsBelowTheOrganisationTree()
    {
        LogicPanel p;
        QCOMPARE(topTexts(p.model()), kOrgTree + QStringList{QStringLiteral("Group(5/6)")});
        // The group root has id -1 and the same node type as the groups below it.
        TreeItem* group = find(p.model(), -1, 0x100000);
        QVERIFY(group);
        QCOMPARE(childTexts(group), (QStringList{QStringLiteral("Default Group(3/3)"), QStringLiteral("Lobby Group(2/3)")}));
        TreeItem* lobby = find(p.model(), 2, 0x100000);
        QCOMPARE(childTexts(lobby), (QStringList{QStringLiteral("Lobby Camera"), QStringLiteral("Corridor Camera"),
                                                 QStringLiteral("Archive Camera")}));
        // Archive Camera is the third child and shows the offline icon inside the group as well.
        QCOMPARE(lobby->Child(2)->icon, QStringLiteral(":/pic/tree_node/chn_video_offline.png"));
    }

    void rootLists_data()
    {
        QTest::addColumn<QList<ORG_ID>>("roots");
        QTest::addColumn<QString>("failOp");
        QTest::addColumn<QStringList>("top");
        QTest::newRow("only the organisation tree") << QList<ORG_ID>{1} << QString() << kOrgTree;
        // An empty root list gives the same tree as the list {1}.
        QTest::newRow("empty list") << QList<ORG_ID>{} << QString() << kOrgTree;
        // Root 77 is unknown and is skipped without a pop-up; the group root -1 is still built.
        QTest::newRow("unknown root skipped") << QList<ORG_ID>{77, -1} << QString() << QStringList{QStringLiteral("Group(5/6)")};
        // A failure while building root 1 also stops root -1, which comes after it.
        QTest::newRow("failed org list stops later roots") << QList<ORG_ID>{1, -1} << "OrgGetOrgList" << QStringList{};
        // With -1 first, the group is already built when root 1 fails, and it stays.
        QTest::newRow("earlier roots stay") << QList<ORG_ID>{-1, 1} << "OrgGetOrgList" << QStringList{QStringLiteral("Group(5/6)")};
        QTest::newRow("failed root list") << QList<ORG_ID>{1, -1} << "OrgGetRootOrgList" << QStringList{};
    }
    void rootLists()
    {
        QFETCH(QList<ORG_ID>, roots);
        QFETCH(QString, failOp);
        QFETCH(QStringList, top);
        SvcTesting::SetRootOrgs(roots);
        LogicPanel p;
        PopCatcher pops;
        if (!failOp.isEmpty())
            SvcTesting::FailNext(failOp, 2001);
        // The failure is queued after construction, so only this refresh meets it; every failing
        // row expects exactly one pop-up.
        p.ClearFilterAndRefresh();
        QCOMPARE(topTexts(p.model()), top);
        QCOMPARE(pops.texts(), failOp.isEmpty() ? QStringList{} : QStringList{errorText(2001)});
    }

    void refusedChannelsStillCount()
    {
        // Refuses channels 117 and 111 on top of the base filter.
        struct OnlineOnly : LogicDevicePanel
        {
            // InitTree runs in this constructor's body, so the overridden filter is already in
            // effect for the first build.
            OnlineOnly() : LogicDevicePanel(nullptr) { InitTree(false, false, false, false); }
            bool FilterChannel(const CChannelBean& c, QList<QString>& icons) override
            {
                return c.channelId != 117 && c.channelId != 111 && LogicDevicePanel::FilterChannel(c, icons);
            }
            TreeModel* model() { return m_pModel; }
        } p;
        TreeItem* lobby = find(p.model(), 2, 0x100000);
        // The group text still reads (2/3): refused channels keep counting even though they get no
        // node.
        QCOMPARE(lobby->bean.text, QStringLiteral("Lobby Group(2/3)"));
        QCOMPARE(childTexts(lobby), QStringList{QStringLiteral("Lobby Camera")});
        // A group whose channels are all refused gets no node.
        SvcTesting::AddLogicOrg(3, -1, 2, QStringLiteral("Archive Group"), {117});
        p.ClearFilterAndRefresh();
        QVERIFY(!find(p.model(), 3, 0x100000));
    }

    void channelListFailureLeavesThatKindOut()
    {
        LogicPanel p;
        PopCatcher pops;
        // The ten kinds of group -1, then the video channels of the default group.
        SvcTesting::FailNext(QStringLiteral("DevGetLogicChannelList"), 5001, 11);
        p.ClearFilterAndRefresh();
        QCOMPARE(pops.texts().size(), 11);
        const QStringList texts = pops.texts();
        // All 11 pop-ups show the same text.
        QCOMPARE(QSet<QString>(texts.begin(), texts.end()), QSet<QString>{errorText(5001)});
        // The default group loses its video channels and is dropped; Lobby Group is the only group
        // left.
        QCOMPARE(childTexts(find(p.model(), -1, 0x100000)), QStringList{QStringLiteral("Lobby Group(2/3)")});
    }
};

QV_TEST_CLASS(TestDevicePanel)
QV_TEST_CLASS(TestLogicDevicePanel)
#include "tst_tree_device_panel.moc"
