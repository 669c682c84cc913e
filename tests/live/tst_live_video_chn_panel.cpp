/*
 * Drives LiveVideoChnPanel, the tree of organisations, device groups, devices and video channels,
 * against the service after a fresh login in each test. The Tree subclass reaches the panel's
 * model, view and search edit, records every play_group and play_stream emission, and counts
 * rebuilds by overriding RefreshTree. A model tester stays attached for the panel's whole life.
 * Its item and index helpers find a node by id and node type. Its click helpers first expand the
 * ancestors, scroll the row into view and render the viewport, then click inside the row. Rename
 * dialogs are answered through UiSeam handlers, and service calls are inspected or failed through
 * SvcTesting.
 */
#include "qv_test.h"
#include "common_search_edit.h"
#include "device_group_info.h"
#include "live_test_util.h"
#include "live_video_chn_panel.h"
#include "svc_testing_org.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "uiseam.h"
#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QSignalSpy>

using namespace livetest;

namespace {

// The tree is filled by construction alone: several tests read items from a Tree that was never
// shown.
class Tree : public LiveVideoChnPanel
{
public:
    Tree()
    {
        // Parented to the panel, the tester lives and dies with it; QtTest reporting turns any
        // inconsistent model signal into a test failure.
        tester = new QAbstractItemModelTester(m_pModel, QAbstractItemModelTester::FailureReportingMode::QtTest, this);
        // The list arrives by reference and is copied into a QList at emission time, so the
        // recorded group is fixed when the signal fires.
        connect(this, &LiveVideoChnPanel::play_group, this, [this](std::list<CHN_ID>& l) {
            groups.append(QList<CHN_ID>(l.begin(), l.end()));
        });
        connect(this, &LiveVideoChnPanel::play_stream, this, [this](CHN_ID c, int s) { streams.append(qMakePair(c, s)); });
    }
    TreeModel* model() const { return m_pModel; }
    TreeViewEx* view() const { return ui->treeView; }
    SearchEdit* search() const { return ui->oSearchEdit; }
    // Walks every model item and returns the first whose id and node type both match. The type is
    // needed because ids repeat across kinds; in the double-click data, 2 is both an organisation
    // and a device group. Returns null when nothing matches.
    TreeItem* item(long long value, int type) const
    {
        QList<TreeItem*> all;
        m_pModel->GetAllItems(nullptr, all);
        for (TreeItem* i : all)
            if (TreeModel::ToId(i->bean.value) == value && i->bean.nodeType == type)
                return i;
        return nullptr;
    }
    QModelIndex index(long long value, int type) const { return m_pModel->IndexOfItem(item(value, type), QModelIndex()); }
    // Expands each ancestor from the row's parent upwards, scrolls to the row and renders the
    // viewport once, so the view's layout is current before visualRect is read.
    QRect showRow(const QModelIndex& i)
    {
        for (QModelIndex p = i.parent(); p.isValid(); p = p.parent())
            view()->expand(p);
        view()->scrollTo(i);
        view()->viewport()->grab();
        return view()->visualRect(i);
    }
    void doubleClick(long long value, int type)
    {
        const QRect r = showRow(index(value, type));
        // The click lands 30 pixels in from the row's left edge, at its vertical centre.
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 30, r.center().y()));
    }
    QStringList rightClick(long long value, int type, const QString& pick = QString())
    {
        const QRect r = showRow(index(value, type));
        // runMenu performs the click and returns the context menu's entries, triggering pick when
        // one is given. The tests expect "<no menu>" when the click opens none.
        return runMenu([&]() { QTest::mouseClick(view()->viewport(), Qt::RightButton, {}, QPoint(r.left() + 30, r.center().y())); },
                       pick);
    }
    // Counts each rebuild before delegating, so tests can tell how many refreshes a burst of
    // events caused.
    void RefreshTree(bool reset) override
    {
        ++rebuilds;
        LiveVideoChnPanel::RefreshTree(reset);
    }
    QList<QList<CHN_ID>> groups;
    QList<QPair<CHN_ID, int>> streams;
    // Whether a refresh is waiting to run; read at once after an event to prove the event
    // scheduled none.
    bool pending() const { return m_bRefreshPending; }
    int rebuilds = 0;
    QAbstractItemModelTester* tester = nullptr;
};

// Distinct small numbers give distinct pane handles for the playing-pane records.
N_HWND pane(quintptr n)
{
    return reinterpret_cast<N_HWND>(n);
}

// Status icon that marks a channel being played in some pane.
const QString kPlaying = QStringLiteral(":/pic/status/playing_sign.png");

// Answers the name dialog with the given text and OK.
UiSeam::Handler nameAnswer(const QString& text, QStringList* titles = nullptr, QStringList* shown = nullptr)
{
    // Requests for any other dialog get a default Reply. titles and shown, when given, collect the
    // dialog's title and the name it offered before the edit is overwritten. A null text still
    // fills the edit but answers 0, which the rename path treats as a cancel.
    return [=](const UiSeam::Request& r) {
        UiSeam::Reply reply;
        auto* dlg = qobject_cast<GroupInfo*>(r.dialog);
        if (!dlg)
            return reply;
        if (titles)
            titles->append(dlg->windowTitle());
        if (shown)
            shown->append(dlg->GetGroupName());
        dlg->findChild<QLineEdit*>()->setText(text);
        reply.result = text.isNull() ? 0 : 1;
        return reply;
    };
}

} // namespace

class TestLiveVideoChnPanel : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void treeHoldsLiveVideoOnly()
    {
        // AddDevice returns the new device's id. Both new devices have no channels; the test
        // expects the recorder kept and the encoder dropped.
        const DEV_ID emptyNvr = SvcTesting::AddDevice(2, 1, QStringLiteral("Empty NVR"), 0);
        const DEV_ID emptyEncoder = SvcTesting::AddDevice(2, 16, QStringLiteral("Empty Encoder"), 0);
        Tree t;
        // Only video channels; devices of classes other than 0, 4 and 5 are left out.
        QList<TreeItem*> all;
        t.model()->GetAllItems(nullptr, all);
        for (TreeItem* i : all)
            QVERIFY2(i->bean.nodeType & (TREE_NODE_ORG | TREE_NODE_DEV_GROUP | TREE_NODE_DEVICE | TREE_NODE_CHANNEL), qPrintable(i->bean.text));
        QVERIFY(!t.item(130, TREE_NODE_DEVICE));        // decoder
        QVERIFY(!t.item(140, TREE_NODE_DEVICE));        // alarm host
        QVERIFY(t.item(174, TREE_NODE_CHANNEL));        // vehicle recognition camera (class 5)
        QVERIFY(t.item(163, TREE_NODE_DEVICE));         // platform server (class 4)
        // A recorder keeps its node without channels, with its refresh button; an empty encoder goes.
        TreeItem* nvr = t.item(emptyNvr, TREE_NODE_DEVICE);
        QVERIFY(nvr);
        // The kept empty recorder carries exactly one button, id 2, with the refresh icon.
        QCOMPARE(nvr->buttons.size(), 1);
        QCOMPARE(nvr->buttons.at(0).id, 2);
        QCOMPARE(nvr->buttons.at(0).icon, QStringLiteral(":/picquorvex/button/refresh_dev.png"));
        QVERIFY(!t.item(emptyEncoder, TREE_NODE_DEVICE));
        // Busy cloud recorder: the waiting button; plain cameras: none.
        QCOMPARE(t.item(151, TREE_NODE_DEVICE)->buttons.at(0).id, 2);
        QVERIFY(t.item(112, TREE_NODE_DEVICE)->buttons.isEmpty());
        // Every video channel asked for with use 1.
        SvcTesting::ClearJournal();
        // The journal is cleared first, so only the channel-list requests of this refresh are
        // checked.
        t.ClearFilterAndRefresh();
        QVERIFY(!calls(QStringLiteral("DevGetChannelList")).isEmpty());
        // The journal keeps each call's arguments as text, so the match covers the last two values
        // and their spacing exactly.
        for (const QString& a : calls(QStringLiteral("DevGetChannelList")))
            QVERIFY2(a.endsWith(QStringLiteral(", 0, 1")), qPrintable(a));
    }

    // No device node without a channel the user may view: the Super Administrator, whose lists
    // hold every channel, still sees a recorder without channels.
    void noEmptyDeviceNodes_data()
    {
        QTest::addColumn<QByteArray>("user");
        // One row per account; only admin and operator3 get extra checks below.
        for (const char* u : {"admin", "admin2", "operator1", "operator2", "operator3"})
            QTest::newRow(u) << QByteArray(u);
    }
    void noEmptyDeviceNodes()
    {
        QFETCH(QByteArray, user);
        const DEV_ID emptyNvr = SvcTesting::AddDevice(2, 1, QStringLiteral("Empty NVR"), 0);
        QCOMPARE(login(user.constData()), 0);
        Tree t;
        QList<TreeItem*> all;
        t.model()->GetAllItems(nullptr, all);
        QStringList empty;
        int devices = 0;
        for (TreeItem* i : all) {
            // The added empty recorder is skipped here and checked on its own after the loop.
            if (i->bean.nodeType != TREE_NODE_DEVICE || TreeModel::ToId(i->bean.value) == emptyNvr)
                continue;
            ++devices;
            QList<TreeItem*> below;
            t.model()->GetAllItems(i, below);
            // A device counts as empty if it has no descendants or its label ends with "(0/0)".
            if (below.isEmpty() || i->bean.text.endsWith(QStringLiteral("(0/0)")))
                empty << i->bean.text;
        }
        QVERIFY2(empty.isEmpty(), qPrintable(empty.join(QStringLiteral(", "))));
        // Only admin sees the channel-less recorder.
        QCOMPARE(t.item(emptyNvr, TREE_NODE_DEVICE) != nullptr, user == "admin");
        // The administrator still sees every recorder, the operator without live view none.
        if (user == "admin")
            QVERIFY(devices > 3);
        if (user == "operator3")
            QCOMPARE(devices, 0);
    }

    void starButtonsFollowFlag()
    {
        Tree t;
        QCOMPARE(t.item(110, TREE_NODE_CHANNEL)->buttons.at(0).id, 1);    // in the favourites
        QCOMPARE(t.item(110, TREE_NODE_CHANNEL)->buttons.at(0).icon, QStringLiteral(":/pic/button/star_orange.png"));
        QCOMPARE(t.item(103, TREE_NODE_CHANNEL)->buttons.at(0).id, 0);
        QCOMPARE(t.item(103, TREE_NODE_CHANNEL)->activeIcons, QList<QString>{QStringLiteral(":/pic/button/star_white.png")});
        t.OnShowColFlag(false);
        QVERIFY(!t.item(103, TREE_NODE_CHANNEL)->buttons.isEmpty());   // until the next rebuild
        // After the rebuild neither the favourite nor the plain channel carries any button.
        t.ClearFilterAndRefresh();
        QVERIFY(t.item(103, TREE_NODE_CHANNEL)->buttons.isEmpty());
        QVERIFY(t.item(110, TREE_NODE_CHANNEL)->buttons.isEmpty());
    }

    void doubleClick_data()
    {
        QTest::addColumn<long long>("value");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<CHN_ID>>("group");
        QTest::addColumn<long long>("stream");   // channel of play_stream, -1 none
        QTest::newRow("online channel") << 110LL << 8 << QString() << QList<CHN_ID>() << 110LL;
        QTest::newRow("channel online by 5095") << 116LL << 8 << QString() << QList<CHN_ID>() << 116LL;
        QTest::newRow("offline channel") << 117LL << 8 << QString() << QList<CHN_ID>() << -1LL;
        // A recorder plays all its channels as one group, in the order listed.
        QTest::newRow("recorder") << 101LL << 4 << QString() << QList<CHN_ID>{102, 103, 104, 105} << -1LL;
        QTest::newRow("device group") << 2LL << 0x100000 << QString() << QList<CHN_ID>{110, 111, 117} << -1LL;
        // "Dual Lens Camera" matches, so its channels stay shown with it.
        QTest::newRow("organisation, filtered") << 2LL << 1 << QStringLiteral("ca")
            << QList<CHN_ID>{102, 103, 104, 105, 110, 111, 112, SvcTesting::FurtherChannel(112, 1), 115, 116, 117, 118, 121} << -1LL;
        // With a narrow filter the organisation plays only the single channel still shown.
        QTest::newRow("organisation, filtered narrow") << 2LL << 1 << QStringLiteral("stairs") << QList<CHN_ID>{104} << -1LL;
    }
    void doubleClick()
    {
        QFETCH(long long, value);
        QFETCH(int, type);
        QFETCH(QString, filter);
        QFETCH(QList<CHN_ID>, group);
        QFETCH(long long, stream);
        Tree t;
        t.resize(300, 2000);
        t.show();
        QTRY_COMPARE(t.rebuilds, 1);   // the show rebuilds 10 ms later
        if (!filter.isEmpty()) {
            // Activates the window and focuses the search edit before typing, then checks that the
            // typed text reached the model's filter.
            QApplication::setActiveWindow(&t);
            QVERIFY(QTest::qWaitForWindowActive(&t));
            t.search()->Edit()->setFocus();
            QTest::keyClicks(t.search()->Edit(), filter);
            QCOMPARE(t.model()->Filter(), filter);
        }
        // Clears the log so the offline check below sees only this double-click's message.
        SvcTesting::ClearLog();
        t.doubleClick(value, type);
        if (stream < 0) {
            QVERIFY(t.streams.isEmpty());
        } else {
            QCOMPARE(t.streams.size(), 1);
            // Exactly one stream emission, with the row's channel id and 255 as the stream
            // argument.
            QCOMPARE(t.streams.at(0), qMakePair(CHN_ID(stream), 255));
        }
        if (group.isEmpty()) {
            QVERIFY(t.groups.isEmpty());
        } else {
            QCOMPARE(t.groups.size(), 1);
            QCOMPARE(t.groups.at(0), group);
        }
        // A node that plays nothing must log its offline status using its display text.
        if (group.isEmpty() && stream < 0)
            QVERIFY(SvcTesting::HasLog(QStringLiteral("Node [%1] status is offline ").arg(t.item(value, type)->bean.text), 2));
    }

    void favouriteFolderPlaysVisibleChannels()
    {
        // The favourites tree hands its own indexes over; the group comes from that tree.
        Tree t;
        TreeViewEx view;
        TreeModel m(&view, false, false, true, false, 0, nullptr);
        view.setModel(&m);
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.BeginReset(false);
        // AddItem returns the model's item for the folder, which becomes the parent of the three
        // channels.
        TreeItem folder(nullptr);
        folder.bean.value = QVariant(qlonglong(1001));
        folder.bean.text = QStringLiteral("Entrances");
        folder.bean.nodeType = TREE_NODE_FOLDER;
        TreeItem* f = m.AddItem(folder);
        // The middle id has bits set above the low 32, so the check proves the group keeps full
        // 64-bit ids.
        for (CHN_ID c : {110LL, 0x40000001LL << 32 | 170, 113LL}) {
            TreeItem ch(nullptr);
            ch.bean.value = QVariant(qlonglong(c));
            ch.bean.nodeType = TREE_NODE_CHANNEL;
            m.AddItem(ch, f);
        }
        m.EndReset(false, false);
        QModelIndex i = m.index(0, 0);
        // The index belongs to this separate favourites model, not the panel's own, and the panel
        // still builds the group from it.
        t.onTreeItemDoubleClicked(i);
        QCOMPARE(t.groups.size(), 1);
        QCOMPARE(t.groups.at(0), (QList<CHN_ID>{110, 0x40000001LL << 32 | 170, 113}));
        QModelIndex bad;
        t.onTreeItemDoubleClicked(bad);
        // An invalid index plays nothing and only logs.
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Invalid index"), 3));
    }

    void rightClickMenus()
    {
        Tree t;
        t.resize(300, 2000);
        t.show();
        // The stream entries differ per channel, with Rename last. Offline channels, the default
        // group and devices get no menu at all.
        QCOMPARE(t.rightClick(110, TREE_NODE_CHANNEL), (QStringList{"Main", "Sub", "Rename"}));
        QCOMPARE(t.rightClick(113, TREE_NODE_CHANNEL), (QStringList{"Main", "Sub", "Third", "Rename"}));
        QCOMPARE(t.rightClick(116, TREE_NODE_CHANNEL), (QStringList{"Main", "Rename"}));
        QCOMPARE(t.rightClick(117, TREE_NODE_CHANNEL), QStringList{"<no menu>"});   // offline
        QCOMPARE(t.rightClick(2, TREE_NODE_DEV_GROUP), QStringList{"Rename"});
        QCOMPARE(t.rightClick(1, TREE_NODE_DEV_GROUP), QStringList{"<no menu>"});  // default group
        QCOMPARE(t.rightClick(101, TREE_NODE_DEVICE), QStringList{"<no menu>"});
        t.rightClick(111, TREE_NODE_CHANNEL, QStringLiteral("Sub"));
        t.rightClick(113, TREE_NODE_CHANNEL, QStringLiteral("Third"));
        // Picking Sub plays with stream 1 and Third with stream 2.
        QCOMPARE(t.streams, (QList<QPair<CHN_ID, int>>{{111, 1}, {113, 2}}));
    }

    void renameCamera()
    {
        Tree t;
        t.resize(300, 2000);
        t.show();
        QStringList titles, shown;
        {
            // The handler answers only inside this block; leaving the scope removes it.
            UiSeam::Scoped seam(nameAnswer(QStringLiteral("Front Door"), &titles, &shown));
            SvcTesting::ClearJournal();
            t.rightClick(110, TREE_NODE_CHANNEL, QStringLiteral("Rename"));
        }
        QCOMPARE(titles, QStringList{QStringLiteral("Camera Info")});
        QCOMPARE(shown, QStringList{QStringLiteral("Lobby Camera")});
        QCOMPARE(calls(QStringLiteral("GroupSetCamera")).size(), 1);
        // The journal's text for the call starts with the channel id.
        QVERIFY(calls(QStringLiteral("GroupSetCamera")).at(0).startsWith(QStringLiteral("110")));
        CDeviceBean d;
        QCOMPARE(CServiceManager::GetInstance()->DevGetElement(110, d), 0);
        QCOMPARE(QString::fromStdString(d.name), QStringLiteral("Front Door"));
        // Cancelled: nothing stored.
        UiSeam::Scoped cancel(nameAnswer(QString()));
        SvcTesting::ClearJournal();
        t.rightClick(110, TREE_NODE_CHANNEL, QStringLiteral("Rename"));
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("GroupSetCamera")), 0);
    }

    // Renaming is device management (28): without it neither rename is offered.
    void renameNeedsDeviceManagement()
    {
        CServiceManager::GetInstance()->SessionLogout();
        QCOMPARE(login("operator1"), 0);
        QCOMPARE(CServiceManager::GetInstance()->SessionQueryUserPermission(28), 0);
        // Channel rights are set wide so that only the session permission decides whether Rename
        // appears.
        SvcTesting::SetChannelRights(110, 0x3FFFF);
        Tree t;
        t.resize(300, 2000);
        t.show();
        QCOMPARE(t.rightClick(110, TREE_NODE_CHANNEL), (QStringList{"Main", "Sub"}));
        QCOMPARE(t.rightClick(2, TREE_NODE_DEV_GROUP), QStringList{"<no menu>"});
    }

    // The service's refusal of a camera's new name is shown with the code's text.
    void renameCameraRefused()
    {
        Tree t;
        t.resize(300, 2000);
        t.show();
        PopCatcher pops;
        UiSeam::Scoped seam(nameAnswer(QStringLiteral("Front Door")));
        SvcTesting::FailNext(QStringLiteral("GroupSetCamera"), 2026);
        t.rightClick(110, TREE_NODE_CHANNEL, QStringLiteral("Rename"));
        QCOMPARE(pops.texts(), QStringList{errorText(2026)});
        CDeviceBean d;
        QCOMPARE(CServiceManager::GetInstance()->DevGetElement(110, d), 0);
        // The stored name is unchanged after the refusal.
        QCOMPARE(QString::fromStdString(d.name), QStringLiteral("Lobby Camera"));
    }

    void renameGroup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("stored");
        QTest::newRow("new name") << "Hall Group" << 0 << QString() << true;
        // The default group's name is refused locally whatever its case, before any service call,
        // with the same text the service's own refusal gets.
        QTest::newRow("default group, mixed case") << "dEfAuLt GrOuP" << 0 << errorText(2033) << false;
        QTest::newRow("service refuses") << "Hall Group" << 2033 << errorText(2033) << false;
    }
    void renameGroup()
    {
        QFETCH(QString, name);
        QFETCH(int, fault);
        QFETCH(QString, message);
        QFETCH(bool, stored);
        Tree t;
        t.resize(300, 2000);
        t.show();
        PopCatcher pops;
        QStringList shown;
        UiSeam::Scoped seam(nameAnswer(name, nullptr, &shown));
        if (fault)
            SvcTesting::FailNext(QStringLiteral("GroupModifyElement"), fault);
        SvcTesting::ClearJournal();
        t.rightClick(2, TREE_NODE_DEV_GROUP, QStringLiteral("Rename"));
        QCOMPARE(shown, QStringList{QStringLiteral("Lobby Group")});
        // Only the row whose name starts with 'd' is refused before the call; every other row
        // reaches GroupModifyElement once.
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("GroupModifyElement")), name.startsWith('d') ? 0 : 1);
        QCOMPARE(pops.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        CGroupBean g;
        QCOMPARE(CServiceManager::GetInstance()->GroupGetElement(2, g), 0);
        QCOMPARE(QString::fromStdString(g.name), stored ? name : QStringLiteral("Lobby Group"));
    }

    void playingRecord()
    {
        Tree a;
        Tree b;
        // Both trees register for playing-state updates. Their rebuild counts are reset so that
        // only refreshes caused below are counted.
        LiveVideoChnPanel::RegisterLiveTree(&a);
        LiveVideoChnPanel::RegisterLiveTree(&b);
        a.rebuilds = b.rebuilds = 0;
        // The mark follows within about half a second, once for a burst of reports.
        LiveVideoChnPanel::AddPlayingPane(110, pane(1));
        LiveVideoChnPanel::AddPlayingPane(110, pane(1));   // same pane again: no refresh
        LiveVideoChnPanel::AddPlayingPane(110, pane(2));
        QTRY_VERIFY_WITH_TIMEOUT(a.item(110, TREE_NODE_CHANNEL)->statusIcons.contains(kPlaying), 800);
        QTRY_VERIFY_WITH_TIMEOUT(b.item(110, TREE_NODE_CHANNEL)->statusIcons.contains(kPlaying), 800);
        QCOMPARE(a.rebuilds, 1);
        QVERIFY(!a.item(111, TREE_NODE_CHANNEL)->statusIcons.contains(kPlaying));
        // One pane stops: another still plays the channel.
        LiveVideoChnPanel::RemovePlayingPane(pane(1));
        QTRY_COMPARE(a.rebuilds, 2);
        QVERIFY(a.item(110, TREE_NODE_CHANNEL)->statusIcons.contains(kPlaying));
        // A pane that plays nothing causes no refresh.
        LiveVideoChnPanel::RemovePlayingPane(pane(1));
        // Checked at once, because a scheduled refresh would still be waiting at this point.
        QVERIFY(!a.pending());
        LiveVideoChnPanel::RemovePlayingPane(pane(2));
        QTRY_VERIFY_WITH_TIMEOUT(!a.item(110, TREE_NODE_CHANNEL)->statusIcons.contains(kPlaying), 800);
        // IsPlaying turns false once no pane plays the channel.
        QVERIFY(!LiveVideoChnPanel::IsPlaying(110));
        // An unregistered tree is left alone.
        LiveVideoChnPanel::UnregisterLiveTree(&b);
        const int before = b.rebuilds;
        LiveVideoChnPanel::AddPlayingPane(111, pane(3));
        QTRY_VERIFY(a.item(111, TREE_NODE_CHANNEL)->statusIcons.contains(kPlaying));
        QCOMPARE(b.rebuilds, before);
        // Pane records and registrations are kept by the class, not by a tree, so the test removes
        // its own entries before the trees are destroyed.
        LiveVideoChnPanel::RemovePlayingPane(pane(3));
        LiveVideoChnPanel::UnregisterLiveTree(&a);
    }
};

QV_TEST_CLASS(TestLiveVideoChnPanel)
#include "tst_live_video_chn_panel.moc"
