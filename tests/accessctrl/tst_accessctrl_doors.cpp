/*
 * Tests of the door-control form against the demo site. Each test resets and logs in as admin. The
 * Doors fixture shows an AccessCtrlChnForm, waits for its device tree to load and gives lookups
 * for cells of the door table. Tests then select access controller 141 and check the rows, the
 * DoorSetCommand calls in the journal and the pop-up messages caught by PopCatcher. Door rows are
 * found by the channel id kept under Qt::UserRole in column 1, so row order doesn't matter.
 */
#include "qv_test.h"
#include "accessctrl_chnform.h"
#include "accessctrl_panel.h"
#include "accessctrl_test_util.h"
#include "custom_centercheck.h"
#include "custom_iconbtn.h"
#include "custom_tablewdt.h"
#include <QCheckBox>
#include <QPushButton>

using namespace acstest;

namespace {

// The four doors are channels 1 to 4 of device 141, with ids from FurtherChannel.
const CHN_ID kMainDoor = SvcTesting::FurtherChannel(141, 1);
const CHN_ID kBackDoor = SvcTesting::FurtherChannel(141, 2);
const CHN_ID kServerDoor = SvcTesting::FurtherChannel(141, 3);
const CHN_ID kSideDoor = SvcTesting::FurtherChannel(141, 4);

struct Doors
{
    Doors()
    {
        form.resize(1100, 600);
        // Showing the tree reloads it once; clicks wait for that reload.
        QSignalSpy reloaded(treeModel(tree()), &QAbstractItemModel::modelReset);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(reloaded.count() >= 1);
        QVERIFY(treeIndex(tree(), 141, 4).isValid());
    }
    AccessCtrlPanel* tree() const { return form.findChild<AccessCtrlPanel*>(QStringLiteral("oDevicePanel")); }
    CustomTableWdt* table() const { return form.findChild<CustomTableWdt*>(QStringLiteral("tableWidget")); }
    QPushButton* button(const char* name) const { return form.findChild<QPushButton*>(QLatin1String(name)); }
    void select(long long device) { clickTreeRow(tree(), device, 4); }
    // Returns the item's text, or else the text of a push-button cell widget, or else an empty
    // string.
    QString text(int row, int col) const
    {
        if (QTableWidgetItem* item = table()->item(row, col))
            return item->text();
        if (auto* b = qobject_cast<QPushButton*>(table()->cellWidget(row, col)))
            return b->text();
        return QString();
    }
    // Visible actions of a row ("open", "close").
    QStringList actions(int row) const
    {
        QStringList out;
        QWidget* cell = table()->cellWidget(row, 5);
        if (!cell)
            return out;
        for (const char* name : {"Action_Open", "Action_Close"}) {
            auto* b = cell->findChild<QPushButton*>(QLatin1String(name));
            if (b && b->isVisibleTo(cell))
                out << QLatin1String(name);
        }
        return out;
    }
    // Clicks the inner QCheckBox near its top-left corner and fails the test if the cell is not a
    // CustomCenterCheck or stays unchecked.
    void check(int row)
    {
        auto* c = qobject_cast<CustomCenterCheck*>(table()->cellWidget(row, 0));
        QVERIFY(c);
        QTest::mouseClick(c->findChild<QCheckBox*>(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(c->isChecked());
    }
    // Returns -1 when no row carries this door id.
    int rowOf(CHN_ID door) const
    {
        for (int r = 0; r < table()->rowCount(); ++r)
            if (table()->item(r, 1) && table()->item(r, 1)->data(Qt::UserRole).toLongLong() == door)
                return r;
        return -1;
    }
    AccessCtrlChnForm form;
};

} // namespace

class TestAccessCtrlChnForm : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }
    void cleanup() { SvcTesting::Reset(); }

    void treeHoldsAccessDevicesOnly()
    {
        Doors d;
        QStringList devices;
        for (TreeItem* i : treeItems(d.tree())) {
            const int type = i->bean.nodeType;
            // Only organisation, device-group and device nodes may appear; channel nodes would
            // fail here. Labels must not contain "(".
            QVERIFY2(type == TREE_NODE_ORG || type == TREE_NODE_DEV_GROUP || type == TREE_NODE_DEVICE,
                     qPrintable(i->bean.text));   // no channel rows
            QVERIFY2(!i->bean.text.contains(QLatin1Char('(')), qPrintable(i->bean.text));
            if (i->bean.nodeType == 4)
                devices << i->bean.text;
        }
        devices.sort();
        QCOMPARE(devices, (QStringList{"Access Controller", "Access Controller 2", "Door Controller"}));
        // The tree panel must not create a btnAccessCtrl button, while a PanelCtrl button must
        // exist.
        QCOMPARE(d.button("btnAccessCtrl"), nullptr);
        QVERIFY(d.form.findChild<QPushButton*>(QStringLiteral("PanelCtrl")));
    }

    void doorRows()
    {
        Doors d;
        d.select(141);
        QCOMPARE(d.table()->rowCount(), 4);
        // Selecting the device queries its channels with these exact arguments.
        QCOMPARE(calls(QStringLiteral("DevGetChannelList")).last(), QStringLiteral("141, 7, 128"));
        struct Row
        {
            CHN_ID door;
            QString name, status, state;
            QStringList actions;
        };
        // An offline door shows an empty state and no actions, while a door in the "--" state
        // offers both Open and Close.
        const Row rows[] = {
            {kMainDoor, "Main Door", "Online", "Open", {"Action_Close"}},
            {kBackDoor, "Back Door", "Online", "Closed", {"Action_Open"}},
            {kServerDoor, "Server Room Door", "Offline", "", {}},
            {kSideDoor, "Side Door", "Online", "--", {"Action_Open", "Action_Close"}},
        };
        for (const Row& r : rows) {
            const int row = d.rowOf(r.door);
            QVERIFY2(row >= 0, qPrintable(r.name));
            QCOMPARE(d.text(row, 1), r.name);
            QCOMPARE(d.text(row, 2), QStringLiteral("Access Controller"));
            QCOMPARE(d.text(row, 3), r.status);
            QCOMPARE(d.text(row, 4), r.state);
            QCOMPARE(d.actions(row), r.actions);
            QVERIFY(qobject_cast<CustomCenterCheck*>(d.table()->cellWidget(row, 0)));
        }
        QVERIFY(d.button("btnOpen")->isEnabled());

        // The controller without doors empties the table and disables both buttons.
        d.select(142);
        QCOMPARE(d.table()->rowCount(), 0);
        QVERIFY(!d.button("btnOpen")->isEnabled());
        QVERIFY(!d.button("btnClose")->isEnabled());
    }

    void batchCommand()
    {
        PopCatcher pop;
        Doors d;
        d.select(141);
        d.check(d.rowOf(kMainDoor));
        d.check(d.rowOf(kServerDoor));
        d.check(d.rowOf(kSideDoor));
        SvcTesting::ClearJournal();
        // Closing sends one DoorSetCommand: "1, " followed by all three checked ids separated by
        // spaces. The demo fails one of them, so a single summary pop-up of kind 0 appears.
        QTest::mouseClick(d.button("btnClose"), Qt::LeftButton);
        QCOMPARE(calls(QStringLiteral("DoorSetCommand")),
                 QStringList{QStringLiteral("1, %1 %2 %3").arg(kMainDoor).arg(kServerDoor).arg(kSideDoor)});
        QCOMPARE(pop.texts(), QStringList{QStringLiteral("Result: 2 succeeded, 1 failed.")});
        QCOMPARE(pop.kinds(), QList<int>{0});
        // The table keeps what it showed until the device is selected again.
        QCOMPARE(d.text(d.rowOf(kMainDoor), 4), QStringLiteral("Open"));
        pop.messages.clear();

        d.select(141);
        QCOMPARE(d.text(d.rowOf(kMainDoor), 4), QStringLiteral("Closed"));
        QCOMPARE(d.text(d.rowOf(kSideDoor), 4), QStringLiteral("Closed"));
        d.check(d.rowOf(kMainDoor));
        d.check(d.rowOf(kBackDoor));
        QTest::mouseClick(d.button("btnOpen"), Qt::LeftButton);
        // When every door succeeds, no pop-up is shown.
        QVERIFY(pop.isEmpty());   // all succeeded

        // Reselecting the device rebuilds the table without checks, so Open with nothing checked
        // only prompts and sends no command.
        d.select(141);
        SvcTesting::ClearJournal();
        QTest::mouseClick(d.button("btnOpen"), Qt::LeftButton);
        QCOMPARE(pop.texts(), QStringList{QStringLiteral("Please select at least one item.")});
        QCOMPARE(calls(QStringLiteral("DoorSetCommand")).size(), 0);
    }

    void rowAction_data()
    {
        QTest::addColumn<qlonglong>("door");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("state");
        // The first argument of the command is 1 for close and 0 for open, matching the batch
        // call.
        QTest::newRow("close the open door") << qlonglong(kMainDoor) << "Action_Close" << "1" << "Closed";
        QTest::newRow("open the closed door") << qlonglong(kBackDoor) << "Action_Open" << "0" << "Open";
        QTest::newRow("open the unknown state") << qlonglong(kSideDoor) << "Action_Open" << "0" << "Open";
    }
    void rowAction()
    {
        QFETCH(qlonglong, door);
        QFETCH(QString, action);
        QFETCH(QString, args);
        QFETCH(QString, state);
        PopCatcher pop;
        Doors d;
        d.select(141);
        SvcTesting::ClearJournal();
        auto* b = d.table()->cellWidget(d.rowOf(door), 5)->findChild<QPushButton*>(action);
        QTest::mouseClick(b, Qt::LeftButton);
        // A row action sends a single door id, not the checked set.
        QCOMPARE(calls(QStringLiteral("DoorSetCommand")), QStringList{args + QStringLiteral(", ") + QString::number(door)});
        QVERIFY(pop.isEmpty());
        d.select(141);
        QCOMPARE(d.text(d.rowOf(door), 4), state);
    }

    void commandRefused()
    {
        PopCatcher pop;
        Doors d;
        d.select(141);
        d.check(0);
        // The next DoorSetCommand fails with code 2026. The result is one non-empty pop-up of kind
        // 0 that is not the "Result:" summary.
        SvcTesting::FailNext(QStringLiteral("DoorSetCommand"), 2026);
        QTest::mouseClick(d.button("btnOpen"), Qt::LeftButton);
        QCOMPARE(pop.kinds(), QList<int>{0});
        QCOMPARE(pop.texts().size(), 1);
        QVERIFY(!pop.texts().first().isEmpty());
        QVERIFY(!pop.texts().first().startsWith(QStringLiteral("Result:")));
    }
};

QV_TEST_CLASS(TestAccessCtrlChnForm)
#include "tst_accessctrl_doors.moc"
