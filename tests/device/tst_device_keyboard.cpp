/*
 * Tests the network keyboard pages: the dialogs that edit one camera or video-wall entry, the
 * pickers that add entries from trees, and the panels and page that list the stored entries. A
 * camera entry joins a keyboard number and a stream to a member id with the group in the high 32
 * bits and the device in the low 32 bits; a wall entry joins a number to a wall id. Helpers in the
 * anonymous namespace find tree rows by text, tick table rows by the keyboard number in column 1
 * and read visible columns. Each test compares the SvcTesting journal, pop-up texts and model
 * contents with what it expects.
 */
#include "qv_test.h"
#include "common_search_edit.h"
#include "custom_edit.h"
#include "device_camera_info_modelex.h"
#include "device_jvwall_info_modelex.h"
#include "device_keyboard_cam_modify_dlg.h"
#include "device_keyboard_camera_cfg.h"
#include "device_keyboard_device_dlg.h"
#include "device_keyboard_jvwall_cfg.h"
#include "device_keyboard_jvwall_dlg.h"
#include "device_keyboard_jvwall_mod_dlg.h"
#include "device_keyboard_widget.h"
#include "device_test_util.h"
#include "svc_testing_keyboard.h"
#include "tableviewex.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace devtest;

namespace {

// Packs a group and a device into one member id. For example, member(1, 113) = 4294967296 + 113 =
// 4294967409.
long long member(long long group, long long device) { return (group << 32) | device; }

// The rows of a tree: top-level texts, children indented by two spaces.
QStringList treeRows(QAbstractItemModel* m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex top = m->index(r, 0);
        out << top.data().toString();
        for (int c = 0; c < m->rowCount(top); ++c)
            out << QStringLiteral("  ") + m->index(c, 0, top).data().toString();
    }
    return out;
}

// Searches depth first, testing each node before its children, and returns the first match. A
// camera listed under two groups is therefore found under the earlier group unless a parent is
// given.
QModelIndex findRow(QAbstractItemModel* m, const QString& text, const QModelIndex& parent = QModelIndex())
{
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex i = m->index(r, 0, parent);
        if (i.data().toString() == text)
            return i;
        const QModelIndex below = findRow(m, text, i);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

// setData must return true, which means the model accepted the check.
void checkRow(QAbstractItemModel* m, const QString& text, const QModelIndex& parent = QModelIndex())
{
    const QModelIndex i = findRow(m, text, parent);
    QVERIFY2(i.isValid(), qPrintable(text));
    QVERIFY(m->setData(i, Qt::Checked, Qt::CheckStateRole));
}

// Counts every node whose state is not Unchecked, including partly checked parents, at all depths.
int checkedRows(QAbstractItemModel* m, const QModelIndex& parent = QModelIndex())
{
    int n = 0;
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex i = m->index(r, 0, parent);
        if (i.data(Qt::CheckStateRole).toInt() != Qt::Unchecked)
            ++n;
        n += checkedRows(m, i);
    }
    return n;
}

// Types into a search box as a user who clicked into it first.
void typeInto(SearchEdit* search, const QString& text)
{
    // The FocusIn event with a mouse reason is delivered by hand because the widget is not shown
    // and gets no real focus. keyClicks then types into the inner edit.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(search->Edit(), &in);
    QTest::keyClicks(search->Edit(), text);
}

// The OK button of each of these dialogs is named btnPublic.
QPushButton* okButton(QWidget* dlg)
{
    return dlg->findChild<QPushButton*>(QStringLiteral("btnPublic"));
}

// Column texts of a table, visible rows only, in display order.
QStringList column(QTableView* view, int col)
{
    QStringList out;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (!view->isRowHidden(r))
            out << view->model()->index(r, col).data().toString();
    return out;
}

// Ticks the first row whose keyboard number in column 1 equals kbNo. If none matches, QFAIL ends
// this helper and records the failure.
void tick(QTableView* view, int kbNo)
{
    QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 1).data().toInt() == kbNo) {
            m->setData(m->index(r, 0), Qt::Checked, Qt::CheckStateRole);
            return;
        }
    QFAIL("no row with that number");
}

// Lists only fully Checked rows, by keyboard number, in row order.
QList<int> ticked(QTableView* view)
{
    QList<int> out;
    QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            out << m->index(r, 1).data().toInt();
    return out;
}

// With QV_SHOTS_DIR set, keeps a picture of the widget as shown (for looking at the page).
void shot(QWidget* w, const QString& name)
{
    // Without QV_SHOTS_DIR this does nothing, so normal runs neither show widgets nor write files.
    const QString dir = qEnvironmentVariable("QV_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    QFile qss(qvtest::sourceDir() + QStringLiteral("/res/style_quorvex.qss"));
    // The style sheet is loaded only when the application has none, so it is read at most once per
    // run and the pictures match the styled look.
    if (qApp->styleSheet().isEmpty() && qss.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
    w->show();
    // Pending layout and paint events run before the grab so the picture shows the finished
    // widget.
    QCoreApplication::processEvents();
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// ---- entry dialogs ---------------------------------------------------------------------------

class TestKeyboardEditDialogs : public QObject
{
    Q_OBJECT
private slots:
    // Each test function starts from the reset service data under the default login.
    void init() { resetAndLogin(); }

    // Stream counts from 1 to 3 list that many stream names. A count of 0 or 4, or a failed query,
    // leaves only "Main Stream".
    void streamItems_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("items");
        const QStringList one{"Main Stream"};
        QTest::newRow("3") << 3 << QStringList{"Main Stream", "Sub Stream", "Third Stream"};
        QTest::newRow("2") << 2 << QStringList{"Main Stream", "Sub Stream"};
        QTest::newRow("1") << 1 << one;
        QTest::newRow("0") << 0 << one;
        QTest::newRow("4") << 4 << one;
        QTest::newRow("failed") << -1 << one;
    }
    void streamItems()
    {
        QFETCH(int, count);
        QFETCH(QStringList, items);
        // A negative count means the stream query itself fails, with code 8.
        if (count < 0)
            SvcTesting::FailNext("DevGetMaxStreamNum", 8);
        else
            SvcTesting::SetDeviceStreamCount(113, count);
        KeyboardCamModifyDlg dlg;
        CNetKBCameraInfo e;
        e.kbNo = 10;
        e.streamType = 0;
        e.cameraId = member(1, 113);
        SvcTesting::ClearJournal();
        // The second argument lists the keyboard numbers in use. The device queried is 113, the
        // low half of the member id.
        dlg.SetCamInfo(e, {1, 2, 10});
        QCOMPARE(calls("DevGetMaxStreamNum"), QStringList{"113"});
        auto* box = dlg.findChild<QComboBox*>("cbxStreamType");
        QStringList shown;
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
        QCOMPARE(shown, items);
        QCOMPARE(dlg.findChild<QLineEdit*>("editPublic")->text(), QStringLiteral("PTZ Dome"));
    }

    // The entry's own number, 10, is in the used list {2, 10}, yet keeping it is accepted. A
    // stored stream of 2 on a device with two streams is sent as 0, and a typed 0 is sent as 1.
    void cameraEditOk_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("streamCount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("sentNo");
        QTest::addColumn<int>("sentStream");
        QTest::newRow("unchanged") << "10" << 3 << QString() << 10 << 2;
        QTest::newRow("stored third stream on a 2-stream device") << "10" << 2 << QString() << 10 << 0;
        QTest::newRow("free number") << "7" << 3 << QString() << 7 << 2;
        QTest::newRow("zero becomes one") << "0" << 3 << QString() << 1 << 2;
        QTest::newRow("another entry's number") << "2" << 3 << "The keyboard number already exists. Please try again."
                                                << -1 << -1;
        QTest::newRow("empty") << "" << 3 << "Please enter a keyboard number." << -1 << -1;
    }
    void cameraEditOk()
    {
        QFETCH(QString, typed);
        QFETCH(int, streamCount);
        QFETCH(QString, message);
        QFETCH(int, sentNo);
        QFETCH(int, sentStream);
        SvcTesting::SetDeviceStreamCount(113, streamCount);
        PopCatcher pop;
        KeyboardCamModifyDlg dlg;
        CNetKBCameraInfo e;
        e.kbNo = 10;
        e.streamType = 2;
        e.cameraId = member(1, 113);
        dlg.SetCamInfo(e, {2, 10});
        shot(&dlg, "keyboard_camera_edit");
        auto* box = dlg.findChild<QComboBox*>("cbxStreamType");
        // The stored third stream is preselected only when the device has three streams; otherwise
        // "Main Stream" is.
        QCOMPARE(box->currentText(), streamCount == 3 ? QStringLiteral("Third Stream") : QStringLiteral("Main Stream"));
        QList<CNetKBCameraInfo> sent;
        // The lambda collects every emitted entry, so the test can check that exactly one went
        // out.
        connect(&dlg, &KeyboardCamModifyDlg::sendCurrentCamInfo, this, [&](CNetKBCameraInfo i) { sent << i; });
        auto* edit = dlg.findChild<CustomEdit*>("keyboardCode");
        edit->clear();
        QTest::keyClicks(edit, typed);
        okButton(&dlg)->click();
        if (sentNo < 0) {
            QCOMPARE(pop.texts(), QStringList{message});
            QVERIFY(sent.isEmpty());
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
            // After a refusal the typed text stays in the box.
            QCOMPARE(edit->text(), typed);
        } else {
            QVERIFY(pop.texts().isEmpty());
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent.first().kbNo, sentNo);
            QCOMPARE(sent.first().streamType, sentStream);
            QCOMPARE(sent.first().cameraId, member(1, 113));
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
    }

    // Only the first 8 of 10 typed digits are kept.
    void cameraNumberDigits()
    {
        KeyboardCamModifyDlg dlg;
        CNetKBCameraInfo e;
        e.kbNo = 1;
        e.cameraId = member(1, 110);
        dlg.SetCamInfo(e, {1});
        auto* edit = dlg.findChild<CustomEdit*>("keyboardCode");
        edit->clear();
        QTest::keyClicks(edit, "1234567890");
        QCOMPARE(edit->text(), QStringLiteral("12345678"));
    }

    // Unlike the camera dialog, the wall dialog refuses its own number 1. A typed 300 is sent as
    // 254 and 0 as 1, which is taken. Camera number 2 is free here, so the two kinds of entry keep
    // separate numbers.
    void wallEditOk_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("sentNo");
        QTest::newRow("unchanged is refused") << "1" << "The keyboard number already exists. Please try again." << -1;
        QTest::newRow("another wall's number") << "4" << "The keyboard number already exists. Please try again." << -1;
        QTest::newRow("300 becomes 254") << "300" << QString() << 254;
        QTest::newRow("zero becomes one: in use") << "0" << "The keyboard number already exists. Please try again." << -1;
        QTest::newRow("a camera's number is free here") << "2" << QString() << 2;
        QTest::newRow("empty") << "" << "Please input a keyboard number." << -1;
    }
    void wallEditOk()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, sentNo);
        PopCatcher pop;
        KeyboardJVWallModDlg dlg;
        CNetKBJVWallInfo e;
        e.wallId = 1;
        e.kbNo = 1;
        dlg.SetWallInfo(e, {1, 4});
        // The label joins the decoder's name and the wall's name with a dash.
        QCOMPARE(dlg.findChild<QLineEdit*>("editPublic")->text(), QStringLiteral("Decoder 1-North"));
        shot(&dlg, "keyboard_wall_edit");
        QList<CNetKBJVWallInfo> sent;
        connect(&dlg, &KeyboardJVWallModDlg::sendCurrentWallInfo, this, [&](CNetKBJVWallInfo& i) { sent << i; });
        auto* edit = dlg.findChild<CustomEdit*>("keyboardCode");
        edit->clear();
        QTest::keyClicks(edit, typed);
        okButton(&dlg)->click();
        if (sentNo < 0) {
            QCOMPARE(pop.texts(), QStringList{message});
            QVERIFY(sent.isEmpty());
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
        } else {
            QVERIFY(pop.texts().isEmpty());
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent.first().kbNo, sentNo);
            QCOMPARE(sent.first().wallId, 1LL);
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
    }
};

QV_TEST_CLASS(TestKeyboardEditDialogs)

// ---- pickers ---------------------------------------------------------------------------------

class TestKeyboardPickers : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    // Removing keyboard number 1 takes Lobby Camera off the keyboard. The added Far Group holds
    // only devices that are not offered, so no row for it appears.
    void cameraPickerOffersOnlineMembersNotOnTheKeyboard()
    {
        // Lobby Camera leaves the keyboard, so it is offered under both of its groups; a group of
        // an offline and a cloud camera is not listed.
        QCOMPARE(CServiceManager::GetInstance()->NetKBRemoveCamera(1), 0);
        SvcTesting::AddLogicOrg(9, -1, 2, "Far Group", {117, 150});
        Keyboard_Device_Dlg dlg;
        auto* tree = dlg.findChild<TreeViewEx*>("cameraTree");
        shot(&dlg, "keyboard_camera_picker");
        // The tester checks the model's consistency for the dialog's lifetime and reports through
        // QtTest.
        QAbstractItemModelTester tester(tree->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(treeRows(tree->model()),
                 (QStringList{"Default Group", "  Lobby Camera", "  Dual Lens Left", "Lobby Group", "  Lobby Camera"}));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Add Item"));
    }

    // Lobby Camera is checked under Lobby Group, then Dual Lens Left. The ids go out in reverse
    // order: member(1, 112) = 4294967408 first, then member(2, 110) = 8589934702.
    void cameraPickerSendsReverseCheckOrder()
    {
        QCOMPARE(CServiceManager::GetInstance()->NetKBRemoveCamera(1), 0);
        Keyboard_Device_Dlg dlg;
        QAbstractItemModel* m = dlg.findChild<TreeViewEx*>("cameraTree")->model();
        checkRow(m, "Lobby Camera", findRow(m, "Lobby Group"));
        checkRow(m, "Dual Lens Left");
        SvcTesting::ClearJournal();
        okButton(&dlg)->click();
        QCOMPARE(calls("NetKBSetCamera"),
                 QStringList{QStringLiteral("%1 %2").arg(member(1, 112)).arg(member(2, 110))});
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    // Lobby Camera is No. 1 through the default group: it is offered under no group, so that
    // checking every group adds only the cameras not on the keyboard yet.
    void cameraPickerHidesACameraOnTheKeyboardUnderEveryGroup()
    {
        // Lobby Camera still holds number 1, so it is missing from every group, and ticking every
        // top-level node sends only Dual Lens Left.
        Keyboard_Device_Dlg dlg;
        QAbstractItemModel* m = dlg.findChild<TreeViewEx*>("cameraTree")->model();
        QCOMPARE(treeRows(m), (QStringList{"Default Group", "  Dual Lens Left"}));
        for (int r = 0; r < m->rowCount(); ++r)
            QVERIFY(m->setData(m->index(r, 0), Qt::Checked, Qt::CheckStateRole));
        SvcTesting::ClearJournal();
        okButton(&dlg)->click();
        QCOMPARE(calls("NetKBSetCamera"), QStringList{QString::number(member(1, 112))});
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        std::list<CNetKBCameraInfo> entries;
        QCOMPARE(CServiceManager::GetInstance()->NetKBGetCamera(entries), 0);
        QList<long long> cameras;
        for (const CNetKBCameraInfo& e : entries) {
            // No device may hold two entries. Masking with 0xFFFFFFFF keeps the device half of
            // each id, so the same camera under two groups counts as a repeat.
            QVERIFY2(!cameras.contains(e.cameraId & 0xFFFFFFFF), qPrintable(QString::number(e.kbNo)));
            cameras << (e.cameraId & 0xFFFFFFFF);
        }
    }

    // A camera off the keyboard and checked under both of its groups is added once.
    void cameraPickerSendsACameraOfTwoGroupsOnce()
    {
        // Lobby Camera is checked under both groups and sent once, as member(2, 110). That is the
        // id under Lobby Group, the one checked last.
        QCOMPARE(CServiceManager::GetInstance()->NetKBRemoveCamera(1), 0);
        Keyboard_Device_Dlg dlg;
        QAbstractItemModel* m = dlg.findChild<TreeViewEx*>("cameraTree")->model();
        checkRow(m, "Lobby Camera", findRow(m, "Default Group"));
        checkRow(m, "Lobby Camera", findRow(m, "Lobby Group"));
        SvcTesting::ClearJournal();
        okButton(&dlg)->click();
        QCOMPARE(calls("NetKBSetCamera"), QStringList{QString::number(member(2, 110))});
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    // Each case ends with the dialog still open and every check cleared. The service is called
    // only in the cases that reach it.
    void cameraPickerRefusals_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("toCheck");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("nothing checked") << QString() << QString() << 0 << QStringList{"Select a camera."};
        QTest::newRow("filtered, group checked") << "Dual" << "Default Group" << 2026 << QStringList{errorText(2026)};
        QTest::newRow("service refuses") << QString() << "Default Group" << 2026 << QStringList{errorText(2026)};
    }
    void cameraPickerRefusals()
    {
        QFETCH(QString, filter);
        QFETCH(QString, toCheck);
        QFETCH(int, failure);
        QFETCH(QStringList, messages);
        PopCatcher pop;
        Keyboard_Device_Dlg dlg;
        QAbstractItemModel* m = dlg.findChild<TreeViewEx*>("cameraTree")->model();
        // Typing into the search box filters the tree before the check is set.
        if (!filter.isEmpty())
            typeInto(dlg.findChild<SearchEdit*>("oSearchEdit"), filter);
        if (!toCheck.isEmpty())
            checkRow(m, toCheck);
        if (failure)
            SvcTesting::FailNext("NetKBSetCamera", failure);
        SvcTesting::ClearJournal();
        okButton(&dlg)->click();
        QCOMPARE(pop.texts(), messages);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));   // stays open
        QCOMPARE(checkedRows(m), 0);
        QCOMPARE(calls("NetKBSetCamera").size(), failure ? 1 : 0);
    }

    // Decoders are listed at the top level with their free walls beneath them. Decoder 1 shows
    // only South because North already holds number 1, and an offline decoder such as Decoder 2
    // gets the offline icon.
    void wallPickerListsDecodersAndFreeWalls()
    {
        Keyboard_JVWall_Dlg dlg;
        auto* tree = dlg.findChild<TreeViewEx*>("JVWallTree");
        shot(&dlg, "keyboard_wall_picker");
        QAbstractItemModelTester tester(tree->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(treeRows(tree->model()), (QStringList{"Decoder 1", "  South", "Decoder 2", "Decoding Unit", "  Control Room",
                                                       "TQX Decoder", "Wall Decoder", "Decoding Card A", "  Card Wall",
                                                       "Decoder 3", "Decoding Unit 2", "Decoding Card B"}));
        TreeItem* dec2 = TreeModel::ItemFromIndex(findRow(tree->model(), "Decoder 2"));
        QCOMPARE(dec2->icon, QStringLiteral(":/pic/tree_node/dev_PMR_offline.png"));
        TreeItem* dec1 = TreeModel::ItemFromIndex(findRow(tree->model(), "Decoder 1"));
        QCOMPARE(dec1->icon, QStringLiteral(":/pic/tree_node/dev_PMR.png"));
    }

    // Control Room, wall 3, is checked before South, wall 2, and the walls are sent in check order
    // as "3 2". Cameras, by contrast, are sent in reverse.
    void wallPickerSendsCheckOrder()
    {
        Keyboard_JVWall_Dlg dlg;
        QAbstractItemModel* m = dlg.findChild<TreeViewEx*>("JVWallTree")->model();
        checkRow(m, "Control Room");
        checkRow(m, "South");
        SvcTesting::ClearJournal();
        okButton(&dlg)->click();
        QCOMPARE(calls("NetKBSetJVWall"), QStringList{"3 2"});
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    // A checked decoder counts as a choice: with no wall checked the empty list goes to the service.
    void wallPickerSendsEmptyListForADecoderAlone()
    {
        PopCatcher pop;
        Keyboard_JVWall_Dlg dlg;
        QAbstractItemModel* m = dlg.findChild<TreeViewEx*>("JVWallTree")->model();
        checkRow(m, "TQX Decoder");
        shot(&dlg, "keyboard_wall_picker_decoder");
        SvcTesting::ClearJournal();
        okButton(&dlg)->click();
        QVERIFY(pop.texts().isEmpty());
        QCOMPARE(calls("NetKBSetJVWall"), QStringList{""});
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(checkedRows(m), 0);
    }

    // Both refusals keep the dialog open and clear every check.
    void wallPickerRefusals_data()
    {
        QTest::addColumn<QString>("toCheck");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("nothing checked") << QString() << 0 << QStringList{"Please select a KT video wall."};
        QTest::newRow("service refuses") << "South" << 8 << QStringList{errorText(8)};
    }
    void wallPickerRefusals()
    {
        QFETCH(QString, toCheck);
        QFETCH(int, failure);
        QFETCH(QStringList, messages);
        PopCatcher pop;
        Keyboard_JVWall_Dlg dlg;
        QAbstractItemModel* m = dlg.findChild<TreeViewEx*>("JVWallTree")->model();
        if (!toCheck.isEmpty())
            checkRow(m, toCheck);
        if (failure)
            SvcTesting::FailNext("NetKBSetJVWall", failure);
        SvcTesting::ClearJournal();
        okButton(&dlg)->click();
        QCOMPARE(pop.texts(), messages);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(checkedRows(m), 0);
        QCOMPARE(calls("NetKBSetJVWall").size(), failure ? 1 : 0);
    }
};

QV_TEST_CLASS(TestKeyboardPickers)

// ---- panels and page -------------------------------------------------------------------------

class TestKeyboardPanels : public QObject
{
    Q_OBJECT
private slots:
    // Each test function starts from the reset service data under the default login.
    void init() { resetAndLogin(); }

    void tablesShowEntriesSortedByName()
    {
        // Dual Lens Left is stored as number 7, and its stream cell comes out empty in the table.
        SvcTesting::StoreKeyboardCamera(member(1, 112), 7, 3);
        std::list<long long> south{2};
        // South, wall 2, is added so that the wall table has two rows.
        QCOMPARE(CServiceManager::GetInstance()->NetKBSetJVWall(south), 0);
        KeyboardWidget page;
        auto* cams = page.findChild<TableViewEx*>("cameraTableView");
        auto* walls = page.findChild<TableViewEx*>("JVWallTableView");
        QAbstractItemModelTester t1(cams->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t2(walls->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Rows are sorted by name in column 2, and the numbers and streams stay with their rows.
        QCOMPARE(column(cams, 2), (QStringList{"Corridor Camera", "Dual Lens Left", "Lobby Camera", "PTZ Dome"}));
        QCOMPARE(column(cams, 1), (QStringList{"2", "7", "1", "10"}));
        QCOMPARE(column(cams, 3), (QStringList{"Sub Stream", "", "Main Stream", "Third Stream"}));
        QCOMPARE(column(walls, 2), (QStringList{"Decoder 1-North", "Decoder 1-South"}));
        QCOMPARE(cams->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Stream Type"));
        QCOMPARE(walls->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("KT Video Wall"));

        // Filters: a device name shows each of its walls; a camera filter hides the rest.
        typeInto(page.findChild<SearchEdit*>("frame_JVWallInfoSearch"), "Decoder 1");
        // The filter "Decoder 1" matches the device part of both labels.
        QCOMPARE(column(walls, 2).size(), 2);
        typeInto(page.findChild<SearchEdit*>("oCameraInfoSearch"), "lobby");
        QCOMPARE(column(cams, 2), QStringList{"Lobby Camera"});

        // The page: cameras above walls, 1 pixel apart, no margins.
        auto* layout = qobject_cast<QVBoxLayout*>(page.layout());
        // The page has a spacing of 1, no margins, and the camera panel above the wall panel.
        QCOMPARE(layout->spacing(), 1);
        QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 0));
        QCOMPARE(layout->itemAt(0)->widget(), static_cast<QWidget*>(page.CameraPanel()));
        QCOMPARE(layout->itemAt(1)->widget(), static_cast<QWidget*>(page.WallPanel()));
    }

    // Numbers 1, 2 and 10 are ticked, and removing number 2 fails. One question covers the whole
    // batch, removal stops at the refusal so 10 is never sent, only 1 is gone, and every tick is
    // cleared.
    void deleteStopsAtTheFirstRefusal()
    {
        PopCatcher pop;
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        KeyboardCameraCfg panel;
        auto* view = panel.findChild<TableViewEx*>("cameraTableView");
        tick(view, 1);
        tick(view, 2);
        tick(view, 10);
        SvcTesting::FailFor("NetKBRemoveCamera", "2", 2026);
        SvcTesting::ClearJournal();
        click(&panel, "oDelCameraInfo");
        QCOMPARE(answers.questions, QStringList{"Do you want to delete it?"});
        QCOMPARE(calls("NetKBRemoveCamera"), (QStringList{"1", "2"}));
        QCOMPARE(pop.texts(), QStringList{errorText(2026)});
        QCOMPARE(column(view, 1), (QStringList{"2", "10"}));
        QVERIFY(ticked(view).isEmpty());
    }

    // Delete with nothing ticked pops one message and edit another, each with its own kind. After
    // one tick, a declined delete sends nothing and keeps the tick.
    void deleteAnsweredNoAndWrongSelections()
    {
        PopCatcher pop;
        Answers answers;
        answers.yes = 0;
        UiSeam::Scoped seam(answers.handler());
        KeyboardJVWallCfg panel;
        auto* view = panel.findChild<TableViewEx*>("JVWallTableView");
        click(&panel, "btn_DelJVWallInfo");
        click(&panel, "btn_ModifyJVWallInfo");
        tick(view, 1);
        SvcTesting::ClearJournal();
        click(&panel, "btn_DelJVWallInfo");
        QCOMPARE(calls("NetKBRemoveJVWall"), QStringList());
        QCOMPARE(ticked(view), QList<int>{1});
        QCOMPARE(pop.texts(), (QStringList{"Please select one or more items.", "Please select an item."}));
        QCOMPARE(pop.kinds(), (QList<int>{0, 1}));
        QVERIFY(answers.dialogs.isEmpty());
    }

    // The dialog edits the PTZ Dome entry, number 10, to number 5 and stream 1. The table shows 5
    // only after the service accepts; after refusal 2053 it keeps 10.
    void editStoresFirst_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("accepted") << 0 << QStringList{"2", "1", "5"};
        QTest::newRow("refused by the service") << 2053 << QStringList{"2", "1", "10"};
    }
    void editStoresFirst()
    {
        QFETCH(int, failure);
        QFETCH(QStringList, numbers);
        PopCatcher pop;
        Answers answers;
        // The callback stands in for the user: it types 5, picks the second stream and confirms.
        answers.onDialog = [](QDialog* d) {
            auto* edit = d->findChild<CustomEdit*>("keyboardCode");
            edit->setText("5");
            d->findChild<QComboBox*>("cbxStreamType")->setCurrentIndex(1);
            okButton(d)->click();
        };
        UiSeam::Scoped seam(answers.handler());
        KeyboardCameraCfg panel;
        auto* view = panel.findChild<TableViewEx*>("cameraTableView");
        tick(view, 10);
        if (failure)
            SvcTesting::FailNext("NetKBModifyCamera", failure);
        SvcTesting::ClearJournal();
        click(&panel, "oModifyCameraInfo");
        QCOMPARE(answers.dialogs, QStringList{"KeyboardCamModifyDlg"});
        // The call carries the number, the stream and member(1, 113) = 4294967409.
        QCOMPARE(calls("NetKBModifyCamera"), QStringList{QStringLiteral("5, 1, %1").arg(member(1, 113))});
        QCOMPARE(column(view, 1), numbers);
        QCOMPARE(pop.texts(), failure ? QStringList{errorText(failure)} : QStringList());
        QVERIFY(ticked(view).isEmpty());
    }

    // Number 2 is ticked, then removed through the service. The reload drops the row and its tick,
    // so edit finds no selection and opens no dialog.
    void editOfAnEntryRemovedElsewhere()
    {
        PopCatcher pop;
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        KeyboardCameraCfg panel;
        auto* view = panel.findChild<TableViewEx*>("cameraTableView");
        tick(view, 2);
        QCOMPARE(CServiceManager::GetInstance()->NetKBRemoveCamera(2), 0);
        QTRY_COMPARE(view->model()->rowCount(), 2);   // reloaded by the update event
        click(&panel, "oModifyCameraInfo");
        QVERIFY(answers.dialogs.isEmpty());
        QCOMPARE(pop.texts(), QStringList{"Please select an item."});
        auto* model = qobject_cast<CameraInfoModelEx*>(view->model());
        QVERIFY(model->m_listChecked.isEmpty());
    }

    // Kind 2 reloads the cameras, kinds 0x80 and 0x8000 reload the walls, and kind 4 reloads
    // neither.
    void updateEventsReloadTheirOwnList_data()
    {
        QTest::addColumn<long long>("kind");
        QTest::addColumn<int>("cameraLoads");
        QTest::addColumn<int>("wallLoads");
        QTest::newRow("cameras") << 2LL << 1 << 0;
        QTest::newRow("walls 0x80") << 0x80LL << 0 << 1;
        QTest::newRow("walls 0x8000") << 0x8000LL << 0 << 1;
        QTest::newRow("other") << 4LL << 0 << 0;
    }
    void updateEventsReloadTheirOwnList()
    {
        QFETCH(long long, kind);
        QFETCH(int, cameraLoads);
        QFETCH(int, wallLoads);
        KeyboardWidget page;
        SvcTesting::ClearJournal();
        SvcTesting::RaiseKeyboardUpdate(kind);
        SvcTesting::WaitEvents();
        // The reloads are queued, so pending events run before the marker is raised.
        QCoreApplication::processEvents();   // the queued reloads
        // The marker's own camera reload makes the expected count cameraLoads + 1, and reaching
        // that count means the earlier event has been fully handled.
        SvcTesting::RaiseKeyboardUpdate(2);   // a marker: its camera reload ends the wait
        QTRY_COMPARE(SvcTesting::CountCalls("NetKBGetCamera"), cameraLoads + 1);
        QCOMPARE(SvcTesting::CountCalls("NetKBGetJVWall"), wallLoads);
        // Every list read must run on the GUI thread.
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            if (c.op.startsWith("NetKBGet"))
                QVERIFY(c.guiThread);
    }

    // Wall labels are read once per load: filtering and sorting read no wall or device, and a
    // renamed wall or decoder shows its new name once the service reports the change.
    void wallLabelsFollowWallAndDecoderChanges_data()
    {
        // One case renames a wall and the other renames its decoder; both labels change when the
        // decoder is renamed.
        QTest::addColumn<bool>("renameDecoder");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("wall renamed") << false << QStringList{"Decoder 1-Gate", "Decoder 1-South"};
        QTest::newRow("decoder renamed") << true << QStringList{"Hall Decoder-North", "Hall Decoder-South"};
    }
    void wallLabelsFollowWallAndDecoderChanges()
    {
        QFETCH(bool, renameDecoder);
        QFETCH(QStringList, labels);
        CServiceManager* svc = CServiceManager::GetInstance();
        std::list<long long> south{2};
        QCOMPARE(svc->NetKBSetJVWall(south), 0);
        SvcTesting::ClearJournal();
        KeyboardJVWallCfg panel;
        auto* view = panel.findChild<TableViewEx*>("JVWallTableView");
        QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(column(view, 2), (QStringList{"Decoder 1-North", "Decoder 1-South"}));
        // The labels need the decoder's name only: its password is never read.
        QCOMPARE(SvcTesting::CountCalls("DevGetElement"), 0);
        // The load makes exactly one device read, for the decoder shared by both walls.
        QCOMPARE(SvcTesting::CountCalls("DevGetElementNoSecret"), 1);

        SvcTesting::ClearJournal();
        // Filtering and sorting work from the labels already loaded, which the zero count of wall
        // and device reads below confirms.
        typeInto(panel.findChild<SearchEdit*>("frame_JVWallInfoSearch"), "south");
        QCOMPARE(column(view, 2), QStringList{"Decoder 1-South"});
        view->model()->sort(2, Qt::DescendingOrder);
        QCOMPARE(column(view, 2), QStringList{"Decoder 1-South"});
        panel.findChild<SearchEdit*>("frame_JVWallInfoSearch")->Edit()->clear();
        QCOMPARE(column(view, 2), (QStringList{"Decoder 1-South", "Decoder 1-North"}));
        view->model()->sort(2, Qt::AscendingOrder);
        QCOMPARE(SvcTesting::CountCalls("VideoWallGetWall") + SvcTesting::CountCalls("DevGetElement")
                     + SvcTesting::CountCalls("DevGetElementNoSecret"),
                 0);

        CVideoWallInfo north;
        QCOMPARE(svc->VideoWallGetWall(1, north), 0);
        QCOMPARE(QString::fromStdString(north.name), QStringLiteral("North"));
        if (renameDecoder) {
            CDeviceBean decoder;
            QCOMPARE(svc->DevGetElement(north.decoderId, decoder), 0);
            decoder.name = "Hall Decoder";
            QCOMPARE(svc->DevModifyElement(decoder), 0);
        } else {
            north.name = "Gate";
            QCOMPARE(svc->VideoWallEditWall(north), 0);
        }
        // The new labels appear once the service's change notice triggers a reload, so the check
        // is polled.
        QTRY_COMPARE(column(view, 2), labels);
    }

    void addKeepsCameraTicksButNotWallTicks()
    {
        Answers answers;
        // The callback tells the two pickers apart by object name and checks one new item in each.
        answers.onDialog = [](QDialog* d) {
            QAbstractItemModel* m = d->findChild<TreeViewEx*>()->model();
            checkRow(m, d->objectName() == "Keyboard_Device_Dlg" ? "Dual Lens Left" : "South");
            okButton(d)->click();
        };
        UiSeam::Scoped seam(answers.handler());
        KeyboardWidget page;
        // The size only affects the pictures that shot saves.
        page.resize(900, 620);
        auto* cams = page.findChild<TableViewEx*>("cameraTableView");
        auto* walls = page.findChild<TableViewEx*>("JVWallTableView");
        shot(&page, "keyboard_page");
        tick(cams, 2);
        tick(walls, 1);
        click(&page, "oAddCameraInfo");
        click(&page, "btn_AddJVWallInfo");
        QCOMPARE(answers.dialogs, (QStringList{"Keyboard_Device_Dlg", "Keyboard_JVWall_Dlg"}));
        QCOMPARE(column(cams, 2), (QStringList{"Corridor Camera", "Dual Lens Left", "Lobby Camera", "PTZ Dome"}));
        // Dual Lens Left gets number 3 here, with 1, 2 and 10 taken. The camera tick on number 2
        // survives the add, while the wall tick on number 1 does not.
        QCOMPARE(column(cams, 1), (QStringList{"2", "3", "1", "10"}));
        QCOMPARE(ticked(cams), QList<int>{2});
        QCOMPARE(column(walls, 2), (QStringList{"Decoder 1-North", "Decoder 1-South"}));
        QVERIFY(ticked(walls).isEmpty());
        shot(&page, "keyboard_page_after_add");
    }
};

QV_TEST_CLASS(TestKeyboardPanels)
#include "tst_device_keyboard.moc"
