/*
 * Tests the alarm-host service and its forms with Qt Test. TestAlarmHostService calls the
 * service's point and output commands directly. TestAlarmHostPage checks which tabs the page shows
 * for each permission. The zone and partition classes drive real forms with mouse clicks. Each
 * test's init resets the demo site and logs in as admin, so each test starts from the same channel
 * states. The Shown helper builds a form, waits for its device tree, then reads and clicks table
 * cells, while the service journal, cleared before an action, records the calls the form made.
 */
#include "qv_test.h"
#include "alarm_testutil.h"
#include "alarmhost_chnform.h"
#include "alarmhost_ctrlpanel.h"
#include "alarmhost_form.h"
#include "alarmhost_groupform.h"
#include "custom_centercheck.h"
#include "custom_iconbtn.h"
#include "qv_pop_catcher.h"
#include "svc_testing_alarm_host.h"
#include "svc_testing_face.h"
#include "svc_testing_org.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "txt_errcode.h"
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace alarmtest;

namespace {

// Ids built by SvcTesting::FurtherChannel from a device id and an index. Device 140's entries
// follow the order demoSite reads its points in: Zone 1, Zone 2, Partition 1, Partition 2, Zone 3,
// Zone 4, Partition 3.
const CHN_ID kZone1 = SvcTesting::FurtherChannel(140, 1);
const CHN_ID kZone2 = SvcTesting::FurtherChannel(140, 2);
const CHN_ID kPartition1 = SvcTesting::FurtherChannel(140, 3);
const CHN_ID kPartition2 = SvcTesting::FurtherChannel(140, 5);
const CHN_ID kZone3 = SvcTesting::FurtherChannel(140, 6);
const CHN_ID kZone4 = SvcTesting::FurtherChannel(140, 7);
const CHN_ID kPartition3 = SvcTesting::FurtherChannel(140, 8);
// Device 144 holds partitions only and device 143 zones only, as rowsAndCommands shows, so these
// two let tests send one command across two hosts.
const CHN_ID kHallPartition = SvcTesting::FurtherChannel(144, 1);
const CHN_ID kGateZone = SvcTesting::FurtherChannel(143, 2);

// findChild returns the first TreeViewEx found under the panel, so this relies on the panel
// holding just one.
TreeViewEx* treeView(DevicePanel* tree)
{
    return tree->findChild<TreeViewEx*>();
}

TreeModel* treeModel(DevicePanel* tree)
{
    // The static_cast assumes the view's model is the TreeModel itself; a proxy model in between
    // would make the cast invalid.
    return static_cast<TreeModel*>(treeView(tree)->model());
}

QList<TreeItem*> treeItems(DevicePanel* tree)
{
    QList<TreeItem*> all;
    treeModel(tree)->GetAllItems(nullptr, all);
    return all;
}

// Linear search over every item. Both id and node type must match, so an organisation and a device
// with the same number stay apart. An invalid index means no match.
QModelIndex treeIndex(DevicePanel* tree, long long id, int type)
{
    for (TreeItem* i : treeItems(tree))
        if (TreeModel::ToId(i->bean.value) == id && i->bean.nodeType == type)
            return treeModel(tree)->IndexOfItem(i, QModelIndex());
    return QModelIndex();
}

void clickTreeRow(DevicePanel* tree, long long id, int type)
{
    const QModelIndex index = treeIndex(tree, id, type);
    // On failure QVERIFY2 leaves only this helper and prints the id; the calling test is already
    // marked failed but keeps running.
    QVERIFY2(index.isValid(), qPrintable(QString::number(id)));
    TreeViewEx* view = treeView(tree);
    // Collapsed ancestors give the row no visual rectangle, so every parent is expanded and the
    // row scrolled into view before its rectangle is read.
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        view->expand(p);
    view->scrollTo(index);
    const QRect r = view->visualRect(index);
    // The click point lies 30 pixels right of the row's left edge, at its vertical centre.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 30, r.center().y()));
}

// One alarm-host form (zones or partitions) shown on its own, its tree loaded.
template <typename Form>
struct Shown
{
    // The spy is attached before show() so the model reset triggered by showing the form cannot be
    // missed. QTRY_VERIFY then polls until at least one reset arrives. A failed check leaves the
    // constructor early, and the test's later lookups fail on their own.
    Shown()
    {
        form.resize(1200, 600);
        QSignalSpy reloaded(treeModel(tree()), &QAbstractItemModel::modelReset);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(reloaded.count() >= 1);
        QVERIFY(treeIndex(tree(), 140, TREE_NODE_DEVICE).isValid());
    }
    // The template keyword is needed because form has a dependent type. All three lookups go by
    // object name, so renaming a widget in a form breaks them.
    AlarmHostCtrlPanel* tree() const { return form.template findChild<AlarmHostCtrlPanel*>(QStringLiteral("oDevicePanel")); }
    QTableWidget* table() const { return form.template findChild<QTableWidget*>(QStringLiteral("tableWidget")); }
    CustomIconBtn* button(const char* name) const { return form.template findChild<CustomIconBtn*>(QLatin1String(name)); }
    void select(long long device) { clickTreeRow(tree(), device, TREE_NODE_DEVICE); }
    // A plain item's text wins. An offline row's status is a QPushButton cell widget, so its
    // button text is read instead. Anything else gives an empty string.
    QString text(int row, int col) const
    {
        if (QTableWidgetItem* item = table()->item(row, col))
            return item->text();
        if (auto* b = qobject_cast<QPushButton*>(table()->cellWidget(row, col)))
            return b->text();
        return QString();
    }
    // Row texts: name, device, online state, alarm state, visible actions.
    QString row(int r) const
    {
        QStringList actions;
        if (QWidget* cell = table()->cellWidget(r, 5))
            for (QPushButton* b : cell->findChildren<QPushButton*>())
                if (b->isVisibleTo(cell))
                    actions << b->objectName();
        return QStringList{text(r, 1), text(r, 2), text(r, 3), text(r, 4), actions.join(QLatin1Char('+'))}.join(QLatin1String(" | "));
    }
    QStringList rows() const
    {
        QStringList out;
        for (int r = 0; r < table()->rowCount(); ++r)
            out << row(r);
        return out;
    }
    // Clicks at (5,5) inside the check box and then expects it ticked. Calling this on a row that
    // is already ticked would untick it and fail.
    void check(int row)
    {
        auto* c = qobject_cast<CustomCenterCheck*>(table()->cellWidget(row, 0));
        QVERIFY(c);
        QTest::mouseClick(c->template findChild<QCheckBox*>(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(c->isChecked());
    }
    // A row without a CustomCenterCheck in column 0 counts as unticked.
    bool checked(int row) const
    {
        auto* c = qobject_cast<CustomCenterCheck*>(table()->cellWidget(row, 0));
        return c && c->isChecked();
    }
    // Fails if the named action button is missing or hidden on that row, for example on an offline
    // row.
    void clickAction(int row, const char* name)
    {
        QWidget* cell = table()->cellWidget(row, 5);
        QVERIFY(cell);
        auto* b = cell->findChild<QPushButton*>(QLatin1String(name));
        QVERIFY(b && b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Clicks the centre of the section in header coordinates: its viewport position plus half its
    // width, at half the header's height.
    void clickHeader(int section)
    {
        QHeaderView* header = table()->horizontalHeader();
        const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    Form form;
};

// Space-separated ids, matching the journal's format after the command number, for example "2, "
// followed by two ids.
QString ids(std::initializer_list<CHN_ID> list)
{
    QStringList out;
    for (CHN_ID id : list)
        out << QString::number(id);
    return out.join(QLatin1Char(' '));
}

} // namespace

// The commands as the service answers them, whatever a form shows.
class TestAlarmHostService : public QObject
{
    Q_OBJECT
    CServiceManager* svc() { return CServiceManager::GetInstance(); }
    // Each row starts with result -1, a value none of the expected codes uses, so a row the
    // service leaves untouched shows up in the comparison.
    static std::list<CBatchTaskResult> rowsOf(std::initializer_list<CHN_ID> list)
    {
        std::list<CBatchTaskResult> rows;
        for (CHN_ID id : list)
            rows.emplace_back(id, -1);
        return rows;
    }
    static QList<int> results(const std::list<CBatchTaskResult>& rows)
    {
        QList<int> out;
        for (const CBatchTaskResult& r : rows)
            out << r.result;
        return out;
    }
    // Returns -100 when the channel lookup fails. Outputs report alarmOutState and points report
    // alarmPoint.state, so one helper covers both kinds.
    int stateOf(CHN_ID id)
    {
        CChannelBean c;
        if (svc()->GetChnInfo(id, c) != 0)
            return -100;
        return c.channelType == CHANNEL_TYPE_ALARM_OUT ? c.alarmOutState : c.alarmPoint.state;
    }

private slots:
    void init()
    {
        resetSite();
        QCOMPARE(login("admin"), 0);
    }

    // Each string is name, kind, state and status. Zones have kind 0 and partitions kind 1. Status
    // 5001 marks the offline entries, Zone 4 and Partition 3. Later tests rely on these starting
    // states.
    void demoSite()
    {
        std::list<CChannelBean> points;
        QCOMPARE(svc()->DevGetChannelList(140, CHANNEL_TYPE_ALARM_POINT, 64, points), 0);
        QStringList seen;
        for (const CChannelBean& p : points)
            seen << QStringLiteral("%1 %2 %3 %4").arg(QString::fromStdString(p.name)).arg(p.alarmPoint.kind).arg(p.alarmPoint.state).arg(p.status);
        QCOMPARE(seen, QStringList({"Zone 1 0 3 0", "Zone 2 0 2 0", "Partition 1 1 0 0", "Partition 2 1 1 0",
                                    "Zone 3 0 5 0", "Zone 4 0 3 5001", "Partition 3 1 0 5001"}));
        CDeviceBean second;
        QCOMPARE(svc()->DevGetElement(144, second), 0);
        // Category 6 is one of the two categories formAndTree expects the alarm-host tree to show.
        QCOMPARE(second.deviceCategory, 6);
        points.clear();
        QCOMPARE(svc()->DevGetChannelList(144, CHANNEL_TYPE_ALARM_POINT, 64, points), 0);
        QCOMPARE(int(points.size()), 2);
        // Every point on device 144 is a partition, which is why the zone form shows it with an
        // empty table.
        for (const CChannelBean& p : points)
            QVERIFY(p.alarmPoint.kind != 0);

        std::list<CChannelBean> outputs;
        QCOMPARE(svc()->GetRelatedChnList(102, CHANNEL_TYPE_ALARM_OUT, outputs), 0);
        QStringList outs;
        for (const CChannelBean& o : outputs)
            outs << QStringLiteral("%1 %2 %3").arg(QString::fromStdString(o.name)).arg(o.alarmOutState).arg(o.status);
        // The order is as the service returns it, not sorted by name. The last output has status
        // 5001.
        QCOMPARE(outs, QStringList({"NVR Alarm Out 2 0 0", "NVR Alarm Out 1 1 0", "NVR Alarm Out 3 7 0", "Barrier 2 5001"}));
        outputs.clear();
        QCOMPARE(svc()->GetRelatedChnList(110, CHANNEL_TYPE_ALARM_OUT, outputs), 0);
        QVERIFY(outputs.empty());
        // Before login: nothing.
        svc()->SessionLogout();
        QCOMPARE(svc()->GetRelatedChnList(102, CHANNEL_TYPE_ALARM_OUT, outputs), 0);
        QVERIFY(outputs.empty());
    }

    // Actions 0 to 3 are arm, disarm, bypass and unbypass. newState is the state every successful
    // point must read afterwards. Those states match the labels the forms show: partitions 0 Armed
    // and 1 Disarmed; zones 2 Bypassed and 3 Unbypassed.
    void pointCommands_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QList<qlonglong>>("points");
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<int>("newState");
        const int offline = 5001;
        // Zones refuse arm, the offline partition reports 5001, and kZone1 with bit 40 set is an
        // id the service does not know.
        QTest::newRow("arm") << 0 << QList<qlonglong>{kPartition2, kZone1, kPartition3, kZone1 + (1LL << 40)}
                             << QList<int>{0, SVC_ERR_NOT_SUPPORTED, offline, SVC_ERR_NOT_FOUND} << 0;
        QTest::newRow("disarm") << 1 << QList<qlonglong>{kPartition1, kHallPartition} << QList<int>{0, 0} << 1;
        QTest::newRow("bypass") << 2 << QList<qlonglong>{kZone1, kPartition1, kZone4, kGateZone}
                                << QList<int>{0, SVC_ERR_NOT_SUPPORTED, offline, offline} << 2;
        QTest::newRow("unbypass") << 3 << QList<qlonglong>{kZone2, kZone3} << QList<int>{0, 0} << 3;
    }
    void pointCommands()
    {
        QFETCH(int, action);
        QFETCH(QList<qlonglong>, points);
        QFETCH(QList<int>, expected);
        QFETCH(int, newState);
        std::list<CBatchTaskResult> rows;
        for (qlonglong id : points)
            rows.emplace_back(id, -1);
        SvcTesting::ClearJournal();
        // The call returns 0 even when rows fail; each row carries its own code in result.
        QCOMPARE(svc()->AlarmPointSetCommand(static_cast<tagAlarmPointAction>(action), rows), 0);
        QCOMPARE(results(rows), expected);
        for (int i = 0; i < points.size(); ++i)
            if (expected[i] == 0)
                QCOMPARE(stateOf(points[i]), newState);
        // A partition the zone commands refused keeps its state.
        if (action == 2)
            QCOMPARE(stateOf(kPartition1), 0);
    }

    void pointPermissions()
    {
        auto rows = rowsOf({kZone1});
        // Without permission 15 the whole zone command is refused, not just a row, and Zone 1
        // keeps state 3.
        SvcTesting::SetSessionPermission(15, false);
        QCOMPARE(svc()->AlarmPointSetCommand(ALARM_POINT_BYPASS, rows), int(SVC_ERR_NO_PERMISSION));
        QCOMPARE(stateOf(kZone1), 3);
        // Partitions need 14 only.
        rows = rowsOf({kPartition1});
        QCOMPARE(svc()->AlarmPointSetCommand(ALARM_POINT_DISARM, rows), 0);
        QCOMPARE(results(rows), QList<int>{0});
        SvcTesting::SetSessionPermission(14, false);
        // Once permission 14 is gone too, partition commands are refused as a whole.
        QCOMPARE(svc()->AlarmPointSetCommand(ALARM_POINT_ARM, rows), int(SVC_ERR_NO_PERMISSION));
        svc()->SessionLogout();
        // After logout both command kinds report SVC_ERR_NOT_LOGGED_IN before looking at the rows,
        // even though this list holds a partition and no output.
        QCOMPARE(svc()->AlarmPointSetCommand(ALARM_POINT_ARM, rows), int(SVC_ERR_NOT_LOGGED_IN));
        QCOMPARE(svc()->AlarmOutTrigger(ALARM_OUT_TRIGGER, rows), int(SVC_ERR_NOT_LOGGED_IN));
    }

    // Outputs: offline code, the output right, injected rows; one tree event after a change.
    void outputCommands()
    {
        const CHN_ID out1 = SvcTesting::FurtherChannel(101, 4);
        const CHN_ID out2 = SvcTesting::FurtherChannel(101, 6);
        const CHN_ID out3 = SvcTesting::FurtherChannel(101, 7);
        const CHN_ID barrier = SvcTesting::FurtherChannel(171, 1);
        // out3 gets a rights mask that the trigger below refuses with SVC_ERR_NO_PERMISSION, so
        // out3 keeps state 7.
        SvcTesting::SetChannelRights(out3, 0x1 | 0x2000);
        SvcTesting::FailNextAlarmCommandRows({{out2, 5002}});
        auto rows = rowsOf({out1, out2, out3, barrier, kZone1});
        QCOMPARE(svc()->AlarmOutTrigger(ALARM_OUT_TRIGGER, rows), 0);
        // Per-row codes, in list order: success, the injected 5002, refused rights, the offline
        // barrier, and not found for a zone id in an output command.
        QCOMPARE(results(rows), (QList<int>{0, 5002, SVC_ERR_NO_PERMISSION, 5001, SVC_ERR_NOT_FOUND}));
        // Only successful rows change state: a trigger leaves 0, so out2, failed by injection,
        // stays at 0 here and reads 1 only after the clear below.
        QCOMPARE(stateOf(out1), 0);
        QCOMPARE(stateOf(out2), 0);
        QCOMPARE(stateOf(out3), 7);
        // The injected failure was for one command only.
        rows = rowsOf({out1, out2});
        QCOMPARE(svc()->AlarmOutTrigger(ALARM_OUT_CLEAR, rows), 0);
        QCOMPARE(results(rows), (QList<int>{0, 0}));
        QCOMPARE(stateOf(out2), 1);
        rows.clear();
        // An empty row list is rejected as a whole with SVC_ERR_INVALID_PARAM.
        QCOMPARE(svc()->AlarmOutTrigger(ALARM_OUT_CLEAR, rows), int(SVC_ERR_INVALID_PARAM));
    }
};

class TestAlarmHostPage : public QObject
{
    Q_OBJECT
    static QStringList tabs(AlarmHostForm& page)
    {
        QStringList out;
        for (int i = 0; i < page.TabWidget()->count(); ++i)
            out << page.TabWidget()->tabText(i);
        return out;
    }

private slots:
    void init()
    {
        resetSite();
        QCOMPARE(login("admin"), 0);
    }

    // Permission 14 governs the Partition tab and 15 the Zone tab. Tab order is fixed: Partition
    // before Zone.
    void tabsByPermission_data()
    {
        QTest::addColumn<bool>("partitions");
        QTest::addColumn<bool>("zones");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("both") << true << true << QStringList{"Partition", "Zone"};
        QTest::newRow("zones only") << false << true << QStringList{"Zone"};
        QTest::newRow("partitions only") << true << false << QStringList{"Partition"};
        QTest::newRow("neither") << false << false << QStringList{};
    }
    void tabsByPermission()
    {
        QFETCH(bool, partitions);
        QFETCH(bool, zones);
        QFETCH(QStringList, expected);
        AlarmHostForm page;
        QCOMPARE(page.objectName(), QStringLiteral("AlarmHostForm"));
        // Before the page is shown it has no tabs; they are built when the page refreshes.
        QCOMPARE(page.GetPageId(), TAB_PAGE_NONE);
        QCOMPARE(page.TabWidget()->count(), 0);
        SvcTesting::SetSessionPermission(14, partitions);
        SvcTesting::SetSessionPermission(15, zones);
        page.resize(1200, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Two refreshes in a row must not add duplicate tabs.
        page.RefreshPage();
        page.RefreshPage();
        QCOMPARE(tabs(page), expected);
        // With no tabs QTabWidget reports index -1.
        QCOMPARE(page.TabWidget()->currentIndex(), expected.isEmpty() ? -1 : 0);
        QCOMPARE(page.GroupForm()->isVisible(), partitions);
        // A tab widget hides pages that are not current, so the zone form is visible only when it
        // is the sole tab.
        QCOMPARE(page.ChnForm()->isVisible(), zones && !partitions);   // the second tab is not current
        QCOMPARE(page.TabWidget()->indexOf(page.ChnForm()) >= 0, zones);
        // Permissions come back: both tabs again, in their order.
        SvcTesting::SetSessionPermission(14, true);
        SvcTesting::SetSessionPermission(15, true);
        page.RefreshPage();
        QCOMPARE(tabs(page), (QStringList{"Partition", "Zone"}));
        QCOMPARE(page.TabWidget()->currentIndex(), 0);
    }
};

class TestAlarmHostZones : public QObject
{
    Q_OBJECT
    qvtest::PopCatcher* m_pop = nullptr;

private slots:
    void init()
    {
        resetSite();
        QCOMPARE(login("admin"), 0);
        // A fresh catcher per test, deleted in cleanup, so message counts never carry over from an
        // earlier test.
        m_pop = new qvtest::PopCatcher;
    }
    void cleanup() { delete m_pop; }

    void formAndTree()
    {
        Shown<AlarmHostChnForm> z;
        QCOMPARE(z.form.findChild<QPushButton*>(QStringLiteral("PanelCtrl"))->text(), QStringLiteral("Device"));
        QTableWidget* t = z.table();
        QCOMPARE(t->columnCount(), 6);
        QStringList headers;
        for (int c = 0; c < 6; ++c)
            headers << t->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, (QStringList{QString(QChar(0x221A)), "Channel Name", "Device", "Status", "Alarm Status", "Operation"}));
        // Fixed widths for the name and status columns.
        QCOMPARE(t->columnWidth(1), 200);
        QCOMPARE(t->columnWidth(3), 150);
        QVERIFY(z.button("btnBypass")->isEnabled() && z.button("btnCancelBypass")->isEnabled());
        // Only organisations and devices of categories 3 and 6; no channels and no counts.
        QStringList devices;
        for (TreeItem* i : treeItems(z.tree())) {
            QVERIFY2(i->bean.nodeType == TREE_NODE_ORG || i->bean.nodeType == TREE_NODE_DEVICE, qPrintable(i->bean.text));
            // A '(' in a node's text would mean a count suffix, which this tree must not show.
            QVERIFY2(!i->bean.text.contains(QLatin1Char('(')), qPrintable(i->bean.text));
            if (i->bean.nodeType == TREE_NODE_DEVICE)
                devices << i->bean.text;
        }
        devices.sort();
        QCOMPARE(devices, (QStringList{"Alarm Host", "Alarm Host 2", "Door Controller"}));
    }

    void rowsOfAlarmHost()
    {
        Shown<AlarmHostChnForm> z;
        SvcTesting::ClearJournal();
        z.select(140);
        // The journal records the argument list, here device, type and maximum count.
        QCOMPARE(calls("DevGetChannelList"), QStringList{"140, 6, 64"});
        QCOMPARE(z.rows(), (QStringList{"Zone 1 | Alarm Host | Online | Unbypassed | Action_Bypass",
                                        "Zone 2 | Alarm Host | Online | Bypassed | Action_CancelBypass",
                                        "Zone 3 | Alarm Host | Online | -- | Action_Bypass+Action_CancelBypass",
                                        "Zone 4 | Alarm Host | Offline |  | "}));
        QCOMPARE(z.table()->item(0, 1)->data(Qt::UserRole).toLongLong(), kZone1);
        auto* status = qobject_cast<QPushButton*>(z.table()->cellWidget(3, 3));
        QCOMPARE(status->objectName(), QStringLiteral("StatusInTable"));
        QVERIFY(!status->icon().isNull());
        // An offline row shows only a status button with an icon; it has no alarm-state or action
        // widgets, so it cannot be commanded from its row.
        QVERIFY(!z.table()->cellWidget(3, 4) && !z.table()->cellWidget(3, 5));
        QVERIFY(z.button("btnBypass")->isEnabled());
        // An organisation empties the table and disables the batch buttons.
        clickTreeRow(z.tree(), 5, TREE_NODE_ORG);
        QCOMPARE(z.table()->rowCount(), 0);
        QVERIFY(!z.button("btnBypass")->isEnabled() && !z.button("btnCancelBypass")->isEnabled());
        // Partitions only: an empty table, the buttons enabled, pressing them does nothing.
        z.select(144);
        QCOMPARE(z.table()->rowCount(), 0);
        QVERIFY(z.button("btnBypass")->isEnabled());
        SvcTesting::ClearJournal();
        QTest::mouseClick(z.button("btnBypass"), Qt::LeftButton);
        // With no rows there is nothing to tick, yet no call is sent and no prompt appears, unlike
        // the empty-selection case below.
        QCOMPARE(SvcTesting::CountCalls("AlarmPointSetCommand"), 0);
        QVERIFY(m_pop->isEmpty());
    }

    // Two of three ticked: the two ids in row order; no message; old states until the next click.
    void batchCommands()
    {
        Shown<AlarmHostChnForm> z;
        z.select(140);
        // Ticked out of order on purpose: the ids must still go in row order.
        z.check(2);
        z.check(0);
        SvcTesting::ClearJournal();
        QTest::mouseClick(z.button("btnBypass"), Qt::LeftButton);
        QCOMPARE(calls("AlarmPointSetCommand"), QStringList{"2, " + ids({kZone1, kZone3})});
        QVERIFY(m_pop->isEmpty());
        // The table is not reloaded after a command, so the old labels stay until the device is
        // selected again, which also clears the ticks.
        QVERIFY(z.row(0).contains("| Unbypassed |"));
        QVERIFY(z.row(2).contains("| -- |"));
        z.select(140);
        QVERIFY(z.row(0).contains("| Bypassed | Action_CancelBypass"));
        QVERIFY(z.row(2).contains("| Bypassed | Action_CancelBypass"));
        QVERIFY(!z.checked(0));

        // The offline zone is sent too, and fails in its row.
        z.check(0);
        z.check(3);
        SvcTesting::ClearJournal();
        QTest::mouseClick(z.button("btnCancelBypass"), Qt::LeftButton);
        QCOMPARE(calls("AlarmPointSetCommand"), QStringList{"3, " + ids({kZone1, kZone4})});
        // Any failed row produces one summary message; an all-success batch produces none.
        QCOMPARE(m_pop->texts(), QStringList{"Result: 1 succeeded, 1 failed."});
        m_pop->messages.clear();

        // One of three failing.
        z.select(140);
        // Rows 0 to 2 are unticked after the reselect above, so check() can tick them without
        // failing.
        for (int r = 0; r < 3; ++r)
            z.check(r);
        SvcTesting::FailNextAlarmCommandRows({{kZone2, 5002}});
        QTest::mouseClick(z.button("btnBypass"), Qt::LeftButton);
        QCOMPARE(m_pop->texts(), QStringList{"Result: 2 succeeded, 1 failed."});
        // The summary message has kind 0 here even though one row failed.
        QCOMPARE(m_pop->kinds(), QList<int>{0});

        // None ticked.
        m_pop->messages.clear();
        // Reselecting clears every tick, so the click has nothing selected and only the prompt
        // appears.
        z.select(140);
        SvcTesting::ClearJournal();
        QTest::mouseClick(z.button("btnCancelBypass"), Qt::LeftButton);
        QCOMPARE(m_pop->texts(), QStringList{"Please select at least one item."});
        QCOMPARE(SvcTesting::CountCalls("AlarmPointSetCommand"), 0);
    }

    void rowButtonsAndCheckAll()
    {
        Shown<AlarmHostChnForm> z;
        z.select(140);
        SvcTesting::ClearJournal();
        // A row button sends one id with the matching command number: 3 for cancel bypass, 2 for
        // bypass.
        z.clickAction(2, "Action_CancelBypass");
        QCOMPARE(calls("AlarmPointSetCommand"), QStringList{"3, " + ids({kZone3})});
        z.clickAction(0, "Action_Bypass");
        QCOMPARE(calls("AlarmPointSetCommand").last(), "2, " + ids({kZone1}));
        QVERIFY(m_pop->isEmpty());
        // Header section 0 ticks all rows, then clears them.
        z.clickHeader(0);
        for (int r = 0; r < 4; ++r)
            QVERIFY(z.checked(r));
        z.clickHeader(0);
        for (int r = 0; r < 4; ++r)
            QVERIFY(!z.checked(r));
    }

    // A user without permission 15: the service refuses and the form shows that code's text.
    void withoutZonePermission()
    {
        Shown<AlarmHostChnForm> z;
        z.select(140);
        SvcTesting::SetSessionPermission(15, false);
        std::list<CHN_ID> list{kZone1};
        // SendCommand is called directly with a one-item list, skipping the table, to check the
        // error path alone.
        z.form.SendCommand(ALARM_POINT_BYPASS, list);
        QCOMPARE(m_pop->texts(), QStringList{TxtErrCode::GetInstance()->GetText(2026)});
        z.clickAction(0, "Action_Bypass");
        // The row button reaches the same refused command and adds a second message.
        QCOMPARE(m_pop->texts().size(), 2);
    }
};

class TestAlarmHostPartitions : public QObject
{
    Q_OBJECT
    qvtest::PopCatcher* m_pop = nullptr;

private slots:
    void init()
    {
        resetSite();
        QCOMPARE(login("admin"), 0);
        m_pop = new qvtest::PopCatcher;
    }
    void cleanup() { delete m_pop; }

    void rowsAndCommands()
    {
        Shown<AlarmHostGroupForm> p;
        // The partition table is a plain QTableWidget, not a CustomTableWdt subclass.
        QVERIFY(!qobject_cast<QTableWidget*>(p.table())->inherits("CustomTableWdt"));
        QCOMPARE(p.table()->horizontalHeaderItem(4)->text(), QStringLiteral("Alarm Status"));
        p.select(140);
        QCOMPARE(p.rows(), (QStringList{"Partition 1 | Alarm Host | Online | Armed | Action_Disarm",
                                        "Partition 2 | Alarm Host | Online | Disarmed | Action_Arm",
                                        "Partition 3 | Alarm Host | Offline |  | "}));
        // Ticked rows in order, the offline one included.
        p.check(2);
        p.check(1);
        SvcTesting::ClearJournal();
        QTest::mouseClick(p.button("btnArm"), Qt::LeftButton);
        // Partition 3 is offline but still sent; its row fails, giving the one-failed summary.
        QCOMPARE(calls("AlarmPointSetCommand"), QStringList{"0, " + ids({kPartition2, kPartition3})});
        QCOMPARE(m_pop->texts(), QStringList{"Result: 1 succeeded, 1 failed."});
        // As on the zone form, the new state shows only after selecting the device again.
        QVERIFY(p.row(1).contains("Disarmed"));
        p.select(140);
        QVERIFY(p.row(1).contains("| Armed | Action_Disarm"));
        m_pop->messages.clear();
        p.clickAction(0, "Action_Disarm");
        QCOMPARE(calls("AlarmPointSetCommand").last(), "1, " + ids({kPartition1}));
        QVERIFY(m_pop->isEmpty());

        // Zones only: an empty table, buttons enabled, nothing sent.
        p.select(143);
        QCOMPARE(p.table()->rowCount(), 0);
        QVERIFY(p.button("btnArm")->isEnabled() && p.button("btnDisarm")->isEnabled());
        SvcTesting::ClearJournal();
        QTest::mouseClick(p.button("btnDisarm"), Qt::LeftButton);
        QCOMPARE(SvcTesting::CountCalls("AlarmPointSetCommand"), 0);
        QVERIFY(m_pop->isEmpty());
        p.select(144);
        QCOMPARE(p.rows(), (QStringList{"Hall Partition | Alarm Host 2 | Online | Armed | Action_Disarm",
                                        "Office Partition | Alarm Host 2 | Online | Disarmed | Action_Arm"}));
    }

    void checkAll()
    {
        Shown<AlarmHostGroupForm> p;
        // With no rows, IsAllChecked reports true.
        QVERIFY(p.form.IsAllChecked());   // no rows
        // Header clicks with no rows change nothing visible; the rows loaded by the select below
        // start unticked.
        p.clickHeader(0);
        p.select(140);
        p.check(1);
        // One ticked row out of three is not all ticked.
        QVERIFY(!p.form.IsAllChecked());
        p.clickHeader(2);   // other sections do nothing
        QVERIFY(!p.checked(0));
        // Since not all rows are ticked, this click ticks all three; the next one clears them.
        p.clickHeader(0);
        for (int r = 0; r < 3; ++r)
            QVERIFY(p.checked(r));
        QVERIFY(p.form.IsAllChecked());
        p.clickHeader(0);
        for (int r = 0; r < 3; ++r)
            QVERIFY(!p.checked(r));
    }
};

// The four test classes are registered here; the moc include below is needed because these
// Q_OBJECT classes are defined in this .cpp file.
QV_TEST_CLASS(TestAlarmHostService)
QV_TEST_CLASS(TestAlarmHostPage)
QV_TEST_CLASS(TestAlarmHostZones)
QV_TEST_CLASS(TestAlarmHostPartitions)
#include "tst_alarm_host.moc"
