/*
 * Drives the alarm configuration page through its widgets as an operator would, against the seeded
 * service: clicking tree nodes, picking alarm types from nested menus, filling table cells and
 * pressing save. Each check then looks at the pop-ups caught, the journaled service calls or the
 * values read back. TestAlarmCfgPage builds a fresh page after resetSite for every test, and most
 * of its tests start from openLobbyMotion, which selects the Lobby Camera, picks the motion type
 * and shows the linkage table. Dialogs that the page opens are answered by Answers callbacks,
 * which tick tree nodes and press OK. TestCopyAlarmCfgDlg drives the copy dialog and the editor's
 * copy slot without the page.
 */
#include "qv_test.h"
#include "alarmconfig_add_source_dlg.h"
#include "alarmconfig_alarm_input.h"
#include "alarmconfig_camera_panel.h"
#include "alarmconfig_copy_dlg.h"
#include "alarmconfig_device_panel.h"
#include "alarmconfig_linkcfg.h"
#include "alarmconfig_testutil.h"
#include "custom_iconbtn.h"
#include "svc_testing_alarm.h"
#include "svc_testing_alarm_link.h"
#include "svc_testing_org.h"
#include "txt_errcode.h"
#include "zualarmconfig_form.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QLabel>

using namespace alarmcfgtest;

namespace {

// Texts of a menu's entries, sub-menus by title.
QStringList entries(QMenu* menu)
{
    QStringList out;
    // Only the top level is read, so a sub-menu adds its title but not its entries. A null menu
    // gives an empty list, so a missing sub-menu makes the comparison fail instead of crashing.
    if (!menu)
        return out;
    for (QAction* a : menu->actions())
        out << a->text();
    return out;
}

QMenu* subMenu(QMenu* menu, const QString& title)
{
    // Only an action that opens a sub-menu and has the title matches; a plain entry with the same
    // text is skipped.
    for (QAction* a : menu->actions())
        if (a->menu() && a->text() == title)
            return a->menu();
    // Null when no sub-menu has that title, which entries() turns into an empty list.
    return nullptr;
}

// Triggers the entry of the editor's alarm-type menu (in any sub-menu) with that text.
bool pickType(AlarmConfigLinkCfg* editor, const QString& text)
{
    // Walks the menu tree breadth first: sub-menus are queued behind the current level, so a leaf
    // near the top wins over a deeper leaf with the same text.
    QList<QMenu*> menus{editor->oAlarmTypeBtn->menu()};
    while (!menus.isEmpty()) {
        QMenu* m = menus.takeFirst();
        // The button may have no menu, which arrives here as a null entry in the queue.
        if (!m)
            continue;
        for (QAction* a : m->actions()) {
            if (a->menu())
                menus << a->menu();
            else if (a->text() == text) {
                // Triggering the action runs the editor's handler just as a click does, so the
                // alarm type is chosen and the editor reloads for it.
                a->trigger();
                return true;
            }
        }
    }
    // No leaf in any menu had the text, so nothing was chosen.
    return false;
}

QStringList comboTexts(QComboBox* box)
{
    QStringList out;
    // Items are taken in index order, so a comparison against a list also checks their order.
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QComboBox* cellCombo(AlarmConfigLinkCfg* e, int row, int col)
{
    // Null when the cell has no widget or holds a widget of another type.
    return qobject_cast<QComboBox*>(e->tableWidget->cellWidget(row, col));
}

QCheckBox* cellCheck(AlarmConfigLinkCfg* e, int row, int col)
{
    return qobject_cast<QCheckBox*>(e->tableWidget->cellWidget(row, col));
}

// Opens a combo's list (which reads it from the service) and picks the entry with that text.
bool choose(QComboBox* box, const QString& text)
{
    // The popup is opened first because the combo fills its list only when it opens; calling
    // findText before that could miss entries.
    box->showPopup();
    const int i = box->findText(text);
    box->hidePopup();
    // findText returned -1, so the text is not offered and the current index stays unchanged.
    if (i < 0)
        return false;
    box->setCurrentIndex(i);
    return true;
}

// Ticks channel and device nodes of a dialog's trees and presses its OK button.
int tickAndOk(QDialog* dlg, const QList<qint64>& channels, const QList<qint64>& devices, QPushButton* ok,
              AlarmCfgCameraPanel* cameras, AlarmCfgDevicePanel* deviceTree)
{
    // An empty list skips that panel, so only the trees that have something to tick are touched.
    if (!channels.isEmpty())
        cameras->SetCheckedChannels(channels, TREE_NODE_CHANNEL, true);
    if (!devices.isEmpty())
        deviceTree->SetCheckedChannels(devices, TREE_NODE_DEVICE, true);
    // If the selection is accepted the click closes the dialog. result() then tells accepted
    // (nonzero) from refused (0), and the Answers callback returns that value.
    QTest::mouseClick(ok, Qt::LeftButton);
    return dlg->result();
}

} // namespace

// The page with its trees and the linkage editor, driven as an operator does.
class TestAlarmCfgPage : public QObject
{
    Q_OBJECT
    PopCatcher* m_pop = nullptr;
    // A fresh page is created in each init and deleted in cleanup.
    ZuAlarmConfigForm* m_page = nullptr;

    // Editor of the camera tab.
    AlarmConfigLinkCfg* camera() { return m_page->oCameraLinkCfg; }
    // Editor of the device tab.
    AlarmConfigLinkCfg* device() { return m_page->oDeviceLinkCfg; }
    // Lobby Camera with "Motion Detection Started" chosen.
    void openLobbyMotion()
    {
        // A failing check returns only from this helper, though QtTest still records the test as
        // failed.
        QVERIFY(clickNode(m_page->oGroupPanel, 110, TREE_NODE_CHANNEL));
        QVERIFY(pickType(camera(), QStringLiteral("Motion Detection Started")));
        // Tab 1 holds the linkage table. The seeded motion linkage of the Lobby Camera has exactly
        // one row, the NVR Main target.
        camera()->oAlarmTabWgt->setCurrentIndex(1);
        QCOMPARE(camera()->tableWidget->rowCount(), 1);
    }

private slots:
    void init()
    {
        // The site is reset before the page is built, so the page reads the seeded data and not
        // what an earlier test changed.
        resetSite();
        // The catcher exists before the page, so messages shown while the page loads are caught
        // too.
        m_pop = new PopCatcher;
        m_page = new ZuAlarmConfigForm;
        m_page->resize(1200, 800);
        m_page->show();
        // The window must be exposed before tests send mouse clicks to its widgets.
        QVERIFY(QTest::qWaitForWindowExposed(m_page));
    }
    void cleanup()
    {
        // Page and catcher are deleted in the reverse order of their creation.
        delete m_page;
        delete m_pop;
    }

    void trees()
    {
        // In the camera tree, only channel 153 carries the cloud status icon; 110 has none.
        TreeModel* cams = modelOf(m_page->oGroupPanel);
        QVERIFY(find(cams, 110, TREE_NODE_CHANNEL));
        TreeItem* cloud = find(cams, 153, TREE_NODE_CHANNEL);
        QVERIFY(cloud);
        QVERIFY(cloud->statusIcons.contains(QStringLiteral(":/pic/status/cloud_sign.png")));
        QVERIFY(!find(cams, 110, TREE_NODE_CHANNEL)->statusIcons.contains(QStringLiteral(":/pic/status/cloud_sign.png")));
        // Without the camera alarm right a camera is left out.
        SvcTesting::SetChannelRights(110, 0x1);
        // The tree is rebuilt so that the changed right takes effect. Channel 111 must stay, which
        // shows that only the restricted camera was removed.
        m_page->oGroupPanel->ClearFilterAndRefresh();
        QVERIFY(!find(modelOf(m_page->oGroupPanel), 110, TREE_NODE_CHANNEL));
        QVERIFY(find(modelOf(m_page->oGroupPanel), 111, TREE_NODE_CHANNEL));

        TreeModel* devs = modelOf(m_page->oDevicePanel);
        // The device tree shows devices by name. Decoder 130 is left out, no channel nodes appear,
        // and no text has a parenthesised suffix.
        QVERIFY(find(devs, 101, TREE_NODE_DEVICE));
        QCOMPARE(find(devs, 101, TREE_NODE_DEVICE)->bean.text, QStringLiteral("NVR Main"));
        QVERIFY(!find(devs, 130, TREE_NODE_DEVICE));   // decoder
        for (TreeItem* i : allItems(devs)) {
            QVERIFY(i->bean.nodeType != TREE_NODE_CHANNEL);
            // QVERIFY2 prints the offending node text when the check fails.
            QVERIFY2(!i->bean.text.contains(QLatin1Char('(')), qPrintable(i->bean.text));
        }
    }

    void organisationClickEmptiesEditor()
    {
        openLobbyMotion();
        QVERIFY(camera()->oSaveBtn->isEnabled());
        // The editor was left unchanged, so no save question comes up. Selecting organisation 2
        // must empty the table and disable the type, save and tab controls, so nothing can be
        // stored for an organisation.
        QVERIFY(clickNode(m_page->oGroupPanel, 2, TREE_NODE_ORG));
        QCOMPARE(camera()->tableWidget->rowCount(), 0);
        QVERIFY(!camera()->oAlarmTypeBtn->isEnabled());
        QVERIFY(!camera()->oSaveBtn->isEnabled());
        QVERIFY(!camera()->oAlarmTabWgt->isEnabled());
    }

    void cameraMenus()
    {
        // Channel 112 opens with Device Online chosen, and its audio detection entries sit under
        // Event, not VCA.
        QVERIFY(clickNode(m_page->oGroupPanel, 112, TREE_NODE_CHANNEL));
        QCOMPARE(camera()->oAlarmTypeBtn->text(), QStringLiteral("Device Online"));
        QMenu* menu = camera()->oAlarmTypeBtn->menu();
        QVERIFY(menu);
        QCOMPARE(entries(subMenu(menu, QStringLiteral("Online/Offline"))),
                 (QStringList{QStringLiteral("Device Online"), QStringLiteral("Device Offline")}));
        const QStringList event = entries(subMenu(menu, QStringLiteral("Event")));
        QVERIFY(event.contains(QStringLiteral("Audio Detection Started")));
        QVERIFY(event.contains(QStringLiteral("Audio Detection Ended")));
        QVERIFY(!entries(subMenu(menu, QStringLiteral("VCA"))).contains(QStringLiteral("Audio Detection Started")));
        // A camera of a kind-1 device: only "Device Offline", chosen at once.
        const DEV_ID nvr = SvcTesting::AddDevice(2, 1, QStringLiteral("Test Recorder"), 1);
        m_page->oGroupPanel->ClearFilterAndRefresh();
        CHN_ID cam = -1;
        for (TreeItem* i : allItems(modelOf(m_page->oGroupPanel)))
            if (i->bean.nodeType == TREE_NODE_CHANNEL && (TreeModel::ToId(i->bean.value) & 0xFFFFFFFF) == nvr)
                cam = TreeModel::ToId(i->bean.value);
        QVERIFY(cam != -1);
        QVERIFY(clickNode(m_page->oGroupPanel, cam, TREE_NODE_CHANNEL));
        // For this camera, Online/Offline offers only Device Offline and selects it on click, and
        // audio detection moves under VCA.
        QCOMPARE(camera()->oAlarmTypeBtn->text(), QStringLiteral("Device Offline"));
        QCOMPARE(entries(subMenu(camera()->oAlarmTypeBtn->menu(), QStringLiteral("Online/Offline"))),
                 QStringList{QStringLiteral("Device Offline")});
        QVERIFY(entries(subMenu(camera()->oAlarmTypeBtn->menu(), QStringLiteral("VCA"))).contains(
            QStringLiteral("Audio Detection Started")));
    }

    void deviceMenus()
    {
        // Tab 1 holds the device tree and its editor.
        m_page->tabWidget->setCurrentIndex(1);
        QVERIFY(clickNode(m_page->oDevicePanel, 101, TREE_NODE_DEVICE));
        QVERIFY(entries(device()->oAlarmTypeBtn->menu()).contains(QStringLiteral("Alarm Input Started")));
        QCOMPARE(device()->oAlarmTypeBtn->text(), QStringLiteral("Device Online"));
        // Device 120 has no alarm inputs; the store test reads its input list as empty. Its menu
        // therefore lacks Alarm Input Started but still offers Device Offline.
        QVERIFY(clickNode(m_page->oDevicePanel, 120, TREE_NODE_DEVICE));
        QVERIFY(!entries(device()->oAlarmTypeBtn->menu()).contains(QStringLiteral("Alarm Input Started")));
        QVERIFY(entries(device()->oAlarmTypeBtn->menu()).contains(QStringLiteral("Device Offline")));
    }

    // Input names in the editor, input numbers in the settings; a saved N.C. stays after
    // switching inputs; the settings shown are those of the chosen input whatever the order.
    void alarmInputs()
    {
        // The service now returns input records in reverse order. The settings must be matched to
        // an input by its index, not by the position of its record.
        SvcTesting::ReverseAlarmInputRecords(true);
        m_page->tabWidget->setCurrentIndex(1);
        QVERIFY(clickNode(m_page->oDevicePanel, 101, TREE_NODE_DEVICE));
        QVERIFY(pickType(device(), QStringLiteral("Alarm Input Started")));
        QVERIFY(device()->oSwitchInCombo->isVisible());
        QVERIFY(device()->oAlarmInputNameLbl->isVisible());
        QCOMPARE(device()->oAlarmInputNameLbl->text(), QStringLiteral("Alarm Input No."));
        // The editor lists inputs by name, while the settings panel below lists them by number.
        QCOMPARE(comboTexts(device()->oSwitchInCombo),
                 (QStringList{QStringLiteral("NVR Alarm In 1"), QStringLiteral("NVR Alarm In 2")}));
        AlarmInput* in = device()->InputPanel();
        QVERIFY(in->isVisible());
        QCOMPARE(comboTexts(in->oSwitchInIdCombo),
                 (QStringList{QStringLiteral("Alarm Input 1"), QStringLiteral("Alarm Input 2")}));
        // Input 1 (seeded N.C., enabled) although the service answered input 2 first.
        QCOMPARE(in->oStatusCombo->currentText(), QStringLiteral("N.C."));
        QVERIFY(in->oEnableCheck->isChecked());
        // The seeded linkage of the first input.
        QCOMPARE(device()->tableWidget->rowCount(), 1);
        QCOMPARE(device()->tableWidget->item(0, 1)->text(), QStringLiteral("Dual Lens Camera"));

        // Switching to the second input loads that input's own settings, disabled and N.O. Status
        // index 1 is N.C., as the later checks confirm.
        in->oSwitchInIdCombo->setCurrentIndex(1);
        QVERIFY(!in->oEnableCheck->isChecked());
        QCOMPARE(in->oStatusCombo->currentText(), QStringLiteral("N.O."));
        in->oStatusCombo->setCurrentIndex(1);
        QTest::mouseClick(device()->oSaveBtn, Qt::LeftButton);
        QVERIFY(m_pop->texts().contains(QStringLiteral("Configuration succeeded")));
        // The second field of the last journaled call is the input index sent, which is 1 for the
        // second input.
        QCOMPARE(calls(QStringLiteral("DevSetAlarmInputConfig")).last().section(QStringLiteral(", "), 1, 1),
                 QStringLiteral("1"));
        // Switching away and back must show the stored value of each input: the seeded N.C. for
        // the first input and the newly saved N.C. for the second.
        in->oSwitchInIdCombo->setCurrentIndex(0);
        QCOMPARE(in->oStatusCombo->currentText(), QStringLiteral("N.C."));
        in->oSwitchInIdCombo->setCurrentIndex(1);
        QCOMPARE(in->oStatusCombo->currentText(), QStringLiteral("N.C."));
        std::list<tagAlarmInputParam> stored;
        CServiceManager::GetInstance()->DevGetAlarmInputConfig(101, stored);
        for (const tagAlarmInputParam& p : stored)
            QCOMPARE(p.status, 2);   // input 1 kept, input 2 saved N.C.

        // A failing input save shows its text and no success.
        m_pop->messages.clear();
        // Only the next call fails, with code 2026. The pop-up must show the text TxtErrCode gives
        // for that code.
        SvcTesting::FailNext(QStringLiteral("DevSetAlarmInputConfig"), 2026);
        QTest::mouseClick(device()->oSaveBtn, Qt::LeftButton);
        const QStringList texts = m_pop->texts();
        QVERIFY(texts.contains(TxtErrCode::GetInstance()->GetText(2026)));
        QVERIFY(!texts.contains(QStringLiteral("Configuration succeeded")));
    }

    // Add targets, the rows they make, the KT wall column, save and read back.
    void targetsAndSave()
    {
        openLobbyMotion();
        AlarmConfigLinkCfg* e = camera();
        // The NVR row: blank, disabled live view; no preset cell.
        QCOMPARE(e->tableWidget->item(0, 1)->text(), QStringLiteral("NVR Main"));
        // The NVR row has only a blank live-time entry, disabled, and no widget in the preset
        // column. Its wall box in column 5 is ticked, as seeded.
        QVERIFY(!cellCombo(e, 0, 2)->isEnabled());
        QCOMPARE(comboTexts(cellCombo(e, 0, 2)), QStringList{QStringLiteral(" ")});
        QVERIFY(!e->tableWidget->cellWidget(0, 3));
        QVERIFY(cellCheck(e, 0, 5)->isChecked());
        QVERIFY(e->checkSendMail->isChecked());

        bool emptyRefused = false;
        // The callback returns 0, refusing the dialog, if the add dialog offers any source it must
        // not offer, so the checks on the dialog and on the rows then fail.
        Answers answers(true, [&](QDialog* d) -> int {
            auto* dlg = qobject_cast<AddAlarmSourceDlg*>(d);
            if (!dlg)
                return 0;
            TreeModel* cams = modelOf(dlg->oGroupPanel);
            TreeModel* devs = modelOf(dlg->oDevicePanel);
            if (find(cams, 110, TREE_NODE_CHANNEL) || find(cams, 102, TREE_NODE_CHANNEL) || find(devs, 110, TREE_NODE_DEVICE))
                return 0;   // IP cameras offered
            if (find(devs, 101, TREE_NODE_DEVICE) || find(devs, 119, TREE_NODE_DEVICE))
                return 0;   // linked or offline device offered
            // OK is pressed first with nothing ticked and must be refused with the prompt. Then
            // 112 is ticked in both trees.
            QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
            emptyRefused = dlg->result() == 0 && m_pop->texts().contains(QStringLiteral("Please select at least one record."));
            return tickAndOk(dlg, {112}, {112}, dlg->btnOk, dlg->oGroupPanel, dlg->oDevicePanel);
        });
        QTest::mouseClick(e->oAddBtn, Qt::LeftButton);
        QCOMPARE(answers.dialogs, QStringList{QStringLiteral("Select Camera/Device to Link")});
        QVERIFY(emptyRefused);
        // Ticking 112 in both trees adds a single row, so the two ticks become one target.
        QCOMPARE(e->tableWidget->rowCount(), 2);
        QCOMPARE(e->tableWidget->item(1, 1)->text(), QStringLiteral("Dual Lens Camera"));

        // The wall goes to one row only.
        cellCheck(e, 1, 5)->click();
        QVERIFY(cellCheck(e, 1, 5)->isChecked());
        QVERIFY(!cellCheck(e, 0, 5)->isChecked());
        cellCheck(e, 1, 5)->click();
        QVERIFY(!cellCheck(e, 1, 5)->isChecked());

        // A row without action stops the save.
        SvcTesting::ClearJournal();
        m_pop->messages.clear();
        QTest::mouseClick(e->oSaveBtn, Qt::LeftButton);
        // The new row has no action set, and rows are reported counting from 1. The save is
        // stopped before any AlarmSetLink call.
        QVERIFY(m_pop->texts().contains(QStringLiteral("Please select the alarm-triggered action in row 2.")));
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AlarmSetLink")), 0);

        // Gives row 2 a 30 second live view and preset 1, and ticks the wall back on the NVR row.
        QVERIFY(choose(cellCombo(e, 1, 2), QStringLiteral("30 Second(s)")));
        QVERIFY(choose(cellCombo(e, 1, 3), QStringLiteral("1[Door]")));
        cellCheck(e, 0, 5)->click();
        m_pop->messages.clear();
        QTest::mouseClick(e->oSaveBtn, Qt::LeftButton);
        QVERIFY(m_pop->texts().contains(QStringLiteral("Configuration succeeded")));
        QCOMPARE(answers.questions, QStringList());

        // Another camera and back: the same values.
        QVERIFY(clickNode(m_page->oGroupPanel, 111, TREE_NODE_CHANNEL));
        QCOMPARE(answers.questions, QStringList());
        // The Lobby Camera now reads back with the added row as well, so this variant expects two
        // rows.
        openLobbyMotion_two(e);
        QCOMPARE(cellCombo(e, 1, 2)->currentText(), QStringLiteral("30 Second(s)"));
        QCOMPARE(cellCombo(e, 1, 3)->currentText(), QStringLiteral("1[Door]"));
        // The seeded alarm output of the NVR row survives the save and the reload.
        QCOMPARE(cellCombo(e, 0, 4)->currentText(), QStringLiteral("1[NVR Alarm Out 1]"));
        QVERIFY(cellCheck(e, 0, 5)->isChecked());
        QVERIFY(e->checkSendMail->isChecked());
    }

    void promptOnSwitch()
    {
        openLobbyMotion();
        AlarmConfigLinkCfg* e = camera();
        const QString question =
            QStringLiteral("Settings of the current alarm-triggered action have changed. Save the settings?");
        // No: nothing stored, the other camera shown.
        {
            // Answers every question with No.
            Answers no(false);
            // Unticking send mail marks the editor as changed, so the next switch asks.
            e->checkSendMail->click();
            SvcTesting::ClearJournal();
            QVERIFY(clickNode(m_page->oGroupPanel, 111, TREE_NODE_CHANNEL));
            QCOMPARE(no.questions, QStringList{question});
            QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AlarmSetLink")), 0);
            QCOMPARE(e->DeviceId(), 111LL);
        }
        // The seeded send mail is still ticked after reopening, which shows that No stored
        // nothing.
        openLobbyMotion();
        QVERIFY(e->checkSendMail->isChecked());
        // Yes with a failing store: its text, the editor stays on Lobby Camera with the edit.
        {
            Answers yes(true);
            e->checkSendMail->click();
            m_pop->messages.clear();
            // With Yes and a failing store, the switch is cancelled. The editor stays on 110 with
            // type 501, the unticked mail and its single row.
            SvcTesting::FailNext(QStringLiteral("AlarmSetLink"), 2026);
            QVERIFY(clickNode(m_page->oGroupPanel, 111, TREE_NODE_CHANNEL));
            QCOMPARE(yes.questions, QStringList{question});
            QVERIFY(m_pop->texts().contains(TxtErrCode::GetInstance()->GetText(2026)));
            QCOMPARE(e->DeviceId(), 110LL);
            QCOMPARE(e->AlarmType(), 501);
            QVERIFY(!e->checkSendMail->isChecked());
            QCOMPARE(e->tableWidget->rowCount(), 1);
            // A device event keeps the edit too.
            SvcTesting::Raise(0, CEventBean(38, 110));
            SvcTesting::WaitEvents();
            // Runs the queued handlers, so the check below sees the editor after the event.
            QCoreApplication::processEvents();
            QVERIFY(!e->checkSendMail->isChecked());
        }
    }

    void mailButtonNeedsClientConfiguration()
    {
        openLobbyMotion();
        QVERIFY(!camera()->btnMail->isHidden());
        // With permission 32 removed, the next camera selection hides both the mail and the copy
        // buttons.
        QVERIFY(SvcTesting::SetUserPermission(QStringLiteral("admin"), 32, false));
        QVERIFY(clickNode(m_page->oGroupPanel, 111, TREE_NODE_CHANNEL));
        QVERIFY(camera()->btnMail->isHidden());
        QVERIFY(camera()->btnCopy->isHidden());
    }

private:
    // Same steps as openLobbyMotion but expects two rows, the state after targetsAndSave stored
    // its added target.
    void openLobbyMotion_two(AlarmConfigLinkCfg* e)
    {
        QVERIFY(clickNode(m_page->oGroupPanel, 110, TREE_NODE_CHANNEL));
        QVERIFY(pickType(e, QStringLiteral("Motion Detection Started")));
        e->oAlarmTabWgt->setCurrentIndex(1);
        QCOMPARE(e->tableWidget->rowCount(), 2);
    }
};

// The copy dialog and the editor's copy slot, used directly (the button stays hidden).
class TestCopyAlarmCfgDlg : public QObject
{
    Q_OBJECT
    PopCatcher* m_pop = nullptr;

private slots:
    void init()
    {
        // No page is built here; each test creates only the dialog or editor it needs.
        resetSite();
        m_pop = new PopCatcher;
    }
    void cleanup() { delete m_pop; }

    void cameraModeGivesDevicesInTreeOrder()
    {
        CopyAlarmCfgDlg dlg({});
        // In this mode the device tree is hidden and only cameras can be ticked.
        dlg.SetMode(false, 2);
        QVERIFY(dlg.oDevicePanel->isHidden());
        // OK with nothing ticked is refused with the prompt.
        QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
        QCOMPARE(dlg.result(), 0);
        QVERIFY(m_pop->texts().contains(QStringLiteral("Please select at least one record.")));
        // Three channels that the checks below expect to reduce to two devices.
        const QList<qint64> cams{112, SvcTesting::FurtherChannel(112, 1), 111};
        dlg.oGroupPanel->SetCheckedChannels(cams, TREE_NODE_CHANNEL, true);
        // The expected ids come from walking the tree in order, masking each channel id to its low
        // 32 bits and keeping the first copy of each device.
        QList<qint64> expected;
        for (TreeItem* i : allItems(modelOf(dlg.oGroupPanel)))
            if (i->bean.nodeType == TREE_NODE_CHANNEL && cams.contains(TreeModel::ToId(i->bean.value))) {
                const qint64 dev = TreeModel::ToId(i->bean.value) & 0xFFFFFFFF;
                if (!expected.contains(dev))
                    expected << dev;
            }
        // The list starts with a value, so comparing it with expected also shows that
        // GetSelectedIds replaces the list instead of appending to it.
        QList<qint64> ids{7};
        dlg.GetSelectedIds(ids);
        QCOMPARE(ids.size(), 2);
        QCOMPARE(ids, expected);
    }

    void copySlotStoresForEachDevice()
    {
        AlarmConfigLinkCfg editor;
        // The editor is used without a page: selecting camera 110 and triggering type 501 loads
        // the seeded linkage.
        editor.OnSelCamera(110);
        editor.CapabilityAction(501)->trigger();
        // The callback refuses any dialog that is not the copy dialog in camera mode.
        Answers answers(true, [](QDialog* d) -> int {
            auto* dlg = qobject_cast<CopyAlarmCfgDlg*>(d);
            if (!dlg || !dlg->oDevicePanel->isHidden())
                return 0;
            dlg->oGroupPanel->SetCheckedChannels({111, 113}, TREE_NODE_CHANNEL, true);
            QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
            return dlg->result();
        });
        // The slot is called directly because the copy button stays hidden.
        editor.on_btnCopy_clicked();
        QCOMPARE(answers.dialogs, QStringList{QStringLiteral("Copy To")});
        CAlarmLinkActCfg out;
        // The store is read directly, not through the editor. Channel 111 must hold exactly the
        // loaded linkage, and 113 must hold a linkage.
        QVERIFY(SvcTesting::ReadAlarmLink(111, "", 501, "", out));
        QCOMPARE(out, editor.LoadedLinkCfg());
        QVERIFY(SvcTesting::ReadAlarmLink(113, "", 501, "", out));
    }
};

QV_TEST_CLASS(TestAlarmCfgPage)
QV_TEST_CLASS(TestCopyAlarmCfgDlg)
#include "tst_alarmconfig_page.moc"
