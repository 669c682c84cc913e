/*
 * Qt Test cases drive the device management pages against the service layer's testing hooks: the
 * top form, the encoder and decoder lists, and the group tree. They check what each page shows,
 * which service calls it makes, and how user rights grey it out. Every class logs in again in init
 * through resetAndLogin, so each case starts from the same seeded devices and groups. A case
 * usually builds a page and then changes service state through SvcTesting by adding devices,
 * raising events, delaying or failing calls. It then compares the call journal and the popup and
 * dialog texts the page produced.
 */
#include "qv_test.h"
#include "tableviewex.h"
#include "common_search_edit.h"
#include "custom_iconbtn.h"
#include "device_cloud.h"
#include "device_decode_managerviewex.h"
#include "device_decoder.h"
#include "device_decoder_modelex.h"
#include "device_encode.h"
#include "device_encode_modelex.h"
#include "device_group_info.h"
#include "device_group_showdev.h"
#include "device_keyboard_widget.h"
#include "device_manage_group.h"
#include "device_manageform.h"
#include "device_search_form.h"
#include "device_test_util.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QAction>

using namespace devtest;

namespace {

// Linear search for the position of a device id in a page's list, returning -1 when it is absent.
// Tests index the model by this position rather than by the id, so id 110 can sit at any row.
int rowOf(const QList<CDeviceBean>& list, DEV_ID id)
{
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).deviceId == id)
            return i;
    return -1;
}

// Ticks a row by writing Qt::Checked through CheckStateRole on column 0. The pages afterwards
// expose their ticks through the model's m_listChecked.
void check(QAbstractItemModel* m, int row)
{
    m->setData(m->index(row, 0), Qt::Checked, Qt::CheckStateRole);
}

// Last dialog built by the encode configuration factory that TestDevEncode::init installs. It is
// reset to null before each case, so rowButtons can tell whether a click asked the page for a
// configuration dialog.
QDialog* g_cfgMade = nullptr;

} // namespace

// Cases for the top device page: which device kinds its list offers, and how RefreshPage reloads
// the lists and applies the logged-in user's rights.
class TestDevManageForm : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }
    // Clears the customised info a case may have installed, so later cases do not run with it.
    void cleanup() { SvcTesting::SetCustomizedInfo(nullptr); }

    // Each row pairs the cloud and keyboard switches with the kind list expected. In "switch at 2"
    // a cloud value of 2 hides the cloud entry just as 0 does.
    void kindsFollowCustomisation_data()
    {
        QTest::addColumn<int>("cloud");
        QTest::addColumn<int>("keyboard");
        QTest::addColumn<QStringList>("entries");
        const QString enc = "Encoding Device", dec = "Decoding Device", cl = "Cloud Device", kb = "Network Keyboard";
        QTest::newRow("both") << 1 << 1 << QStringList{enc, dec, cl, kb};
        QTest::newRow("none") << 0 << 0 << QStringList{enc, dec};
        QTest::newRow("cloud 0, keyboard 1") << 0 << 1 << QStringList{enc, dec, kb};
        QTest::newRow("switch at 2") << 2 << 1 << QStringList{enc, dec, kb};
    }
    void kindsFollowCustomisation()
    {
        QFETCH(int, cloud);
        QFETCH(int, keyboard);
        QFETCH(QStringList, entries);
        CCustomizedInfo info;
        info.nCloudDevice = cloud;
        info.nNetKeyboard = keyboard;
        // The customisation is installed before the page is built, because the page reads it while
        // filling its kind list.
        SvcTesting::SetCustomizedInfo(&info);
        DevManageForm page;
        QStringList shown;
        for (int i = 0; i < page.Form()->oDevType->count(); ++i)
            shown << page.Form()->oDevType->item(i)->text();
        QCOMPARE(shown, entries);
        QCOMPARE(page.Tabs()->tabText(0), QStringLiteral("Device"));
        QCOMPARE(page.Tabs()->tabText(1), QStringLiteral("Group"));
        // Whatever the switches, the page opens on the encoder list.
        QCOMPARE(page.Form()->oDevList->currentWidget(), static_cast<QWidget*>(page.Form()->oPageEncode));
        // The last entry opens its own page.
        page.Form()->oDevType->setCurrentRow(entries.size() - 1);
        // Only the "none" row ends on Decoding Device, so it expects the decoder page. Every other
        // row ends on Network Keyboard and expects the keyboard page.
        QWidget* expected = entries.last() == "Network Keyboard" ? static_cast<QWidget*>(page.Form()->oPageKeybard)
                                                                 : static_cast<QWidget*>(page.Form()->oPageDecord);
        QCOMPARE(page.Form()->oDevList->currentWidget(), expected);
    }

    void refreshAfterLoginReadsTheLists()
    {
        CServiceManager::GetInstance()->SessionLogout();
        // Logging out first means the page is constructed with no session, so its encoder list
        // starts empty.
        DevManageForm page;   // built before the login, as the main window does
        QCOMPARE(page.Form()->oPageEncode->Devices().size(), 0);
        QCOMPARE(login("admin"), 0);
        // Only after this explicit refresh are the lists read: more than 20 encoders, 9 decoders
        // and 2 groups from the seeded data.
        page.RefreshPage();
        QVERIFY(page.Form()->oPageEncode->Devices().size() > 20);
        QCOMPARE(page.Form()->oPageDecord->Devices().size(), 9);
        QCOMPARE(page.Form()->oGroupWidget->Model()->rowCount(), 2);
    }

    // operator1 lacks the rights behind these buttons. Each button is looked up by object name
    // across the whole page, child pages included, and must be disabled with the "No Rights"
    // tooltip.
    void refreshAppliesRights()
    {
        DevManageForm page;
        QCOMPARE(login("operator1"), 0);
        page.RefreshPage();
        for (const char* name : {"ScenebtnAdd", "ScenebtnEdit", "ScenebtnDel", "oGroupAddBtn", "oGroupModifyBtn", "oGroupDelBtn",
                                 "oAddEncDevBtn", "btnAdd"}) {
            auto* b = page.findChild<QAbstractButton*>(QLatin1String(name));
            // A button missing from the page fails here through the null check, with its name as
            // the message.
            QVERIFY2(b && !b->isEnabled(), name);
            QCOMPARE(b->toolTip(), QStringLiteral("No Rights"));
        }
    }
};

// Cases for the encoding device list: cell texts and colours, filtering, event-driven reloads, add
// limits, row buttons, time sync and delete.
class TestDevEncode : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        resetAndLogin();
        g_cfgMade = nullptr;
        // Replaces the configuration dialog with a bare QDialog named after the device and records
        // it in g_cfgMade. A case can then see that the page asked for a dialog without opening
        // the real one.
        DevEncode::SetEncodeCfgFactory([](const CDeviceBean& d, QWidget* parent) -> QDialog* {
            auto* dlg = new QDialog(parent);
            dlg->setObjectName(QString::fromStdString(d.name));
            g_cfgMade = dlg;
            return dlg;
        });
    }
    // Removes the factory so the next class or case gets the page's own dialog.
    void cleanup() { DevEncode::SetEncodeCfgFactory(nullptr); }

    void statusTextsAndColours()
    {
        DevEncode page;
        // The tester watches the model for the rest of the case and fails through QtTest on any
        // inconsistency in rows, indexes or signals.
        QAbstractItemModelTester tester(page.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QList<CDeviceBean>& list = page.Devices();
        // Both helpers find a device's row by id. Column 3 holds the status text, column 2 the
        // address, and column 1 carries the foreground colour.
        auto text = [&](DEV_ID id, int col) { return page.Model()->index(rowOf(list, id), col).data().toString(); };
        auto colour = [&](DEV_ID id) { return page.Model()->index(rowOf(list, id), 1).data(Qt::ForegroundRole).value<QColor>(); };
        QCOMPARE(text(115, 3), QStringLiteral("Online(server mode)"));
        QCOMPARE(colour(115), QColor(0xFFFFFF));
        QCOMPARE(text(116, 3), QStringLiteral("Online(bind alarm fail)"));
        // An offline device's status embeds the error text that TxtErrCode holds for the device's
        // code.
        QCOMPARE(text(117, 3), QStringLiteral("Offline(%1)").arg(TxtErrCode::GetInstance()->GetEmbeddedText(2001)));
        QCOMPARE(colour(117), QColor(0x939FB1));
        QCOMPARE(text(120, 2), QStringLiteral("nvr-backup.quorvex.example"));   // the domain replaces the IP
        QCOMPARE(text(110, 2), QStringLiteral("192.168.1.110"));
        // Id 130 is absent from this list.
        QVERIFY(rowOf(list, 130) < 0);   // decoders are listed on their own page
    }

    // The count label reports the whole list, not the rows the search leaves visible. The page is
    // shown and the edit focused first, because keyClicks delivers key events that only an
    // exposed, focused widget receives.
    void filterKeepsTotalCount()
    {
        DevEncode page;
        const int total = page.Devices().size();
        QCOMPARE(page.Form()->lblNum->text(), QStringLiteral("Managed Device(%1)").arg(total));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.activateWindow();
        page.Form()->oEncSearch->Edit()->setFocus();
        QTRY_VERIFY(page.Form()->oEncSearch->Edit()->hasFocus());
        QTest::keyClicks(page.Form()->oEncSearch->Edit(), "Camera");
        int shown = 0;
        for (int r = 0; r < total; ++r)
            shown += page.Form()->oEncTableView->isRowHidden(r) ? 0 : 1;
        QVERIFY(shown > 0 && shown < total);
        // Adding one encoder triggers an asynchronous reload, hence QTRY_COMPARE. The label must
        // then read total + 1.
        SvcTesting::AddDevices(1, 0, 2);
        QTRY_COMPARE(page.Devices().size(), total + 1);
        QCOMPARE(page.Form()->lblNum->text(), QStringLiteral("Managed Device(%1)").arg(total + 1));
        int shownAfter = 0;
        for (int r = 0; r < total + 1; ++r)
            shownAfter += page.Form()->oEncTableView->isRowHidden(r) ? 0 : 1;
        // The same number of rows stays visible, so the reload reapplied the keyword "Camera"
        // instead of showing everything.
        QCOMPARE(shownAfter, shown);   // the filter survives the reload
    }

    // Ten events of the same kind for ids 1000 to 1009 arrive back to back. The page must coalesce
    // them into a single DevGetDeviceList call.
    void burstOfEventsReloadsOnce()
    {
        DevEncode page;
        SvcTesting::ClearJournal();
        for (int i = 0; i < 10; ++i)
            SvcTesting::Raise(0, CEventBean(34, 1000 + i, 0));
        SvcTesting::WaitEvents();
        QTRY_COMPARE(SvcTesting::CountCalls("DevGetDeviceList"), 1);
        // Nothing further is pending: no timer of the page still runs.
        for (QTimer* t : page.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY(!t->isActive());
        // Checked again after confirming no direct child timer is active, so a reload still
        // pending would have shown up as a second call.
        QCOMPARE(SvcTesting::CountCalls("DevGetDeviceList"), 1);
    }

    // A status change for one device must re-read only that device. The journal must hold exactly
    // one DevGetElement, for id 110, and no full list reload.
    void statusEventRereadsOneRow()
    {
        DevEncode page;
        SvcTesting::ClearJournal();
        SvcTesting::SetDeviceStatus(110, 5023);
        QTRY_COMPARE(page.Devices().at(rowOf(page.Devices(), 110)).status, 5023);
        QCOMPARE(calls("DevGetElement"), QStringList{"110"});
    }

    void addLimits()
    {
        PopCatcher pop;
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        // The seeded data holds 33 encoders, so adding 64 - 33 = 31 more fills the 64 limit. Add
        // then shows the limit message and opens no dialog.
        SvcTesting::AddDevices(64 - 33, 0, 2);
        DevEncode page;
        QCOMPARE(page.Devices().size(), 64);
        page.Form()->oAddEncDevBtn->click();
        QCOMPARE(pop.texts(), QStringList{"The number of encoding devices reached the upper limit."});
        QVERIFY(answers.dialogs.isEmpty());
        // Found devices beyond the free places.
        QList<CDeviceBean> found{CDeviceBean(), CDeviceBean()};
        std::list<long long> one;
        one.push_back(page.Devices().last().deviceId);
        CServiceManager::GetInstance()->DevDelElements(one);
        emit page.Form()->oSearch->add_to_group(-1, found);
        QCOMPARE(pop.texts().last(),
                 QStringLiteral("Up to 64 devices are allowed and 1 more can be added. Please set the IP segment again."));
    }

    // x is the horizontal offset clicked inside column 7 of device 110's row. rights -1 keeps the
    // seeded rights; any other value replaces them. Only offset 40 lands on the configure button,
    // while 28 and 60 fall between buttons and open nothing.
    void rowButtons_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("rights");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("message");
        QTest::newRow("configure") << 40 << -1 << true << QString();
        QTest::newRow("configure without bit 15") << 40 << 0x1 << false << "You do not have device or operate permission.";
        QTest::newRow("between buttons") << 28 << -1 << false << QString();
        QTest::newRow("between buttons 2") << 60 << -1 << false << QString();
    }
    void rowButtons()
    {
        QFETCH(int, x);
        QFETCH(int, rights);
        QFETCH(bool, opened);
        QFETCH(QString, message);
        if (rights >= 0)
            SvcTesting::SetChannelRights(110, rights);
        PopCatcher pop;
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        DevEncode page;
        page.resize(1400, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        DecodeManagerViewEx* view = page.Form()->oEncTableView;
        const int row = rowOf(page.Devices(), 110);
        // Scrolling column 7 into view first keeps its visual rect on screen for the click.
        view->scrollTo(page.Model()->index(row, 7));
        const QRect name = view->visualRect(page.Model()->index(row, 1));
        // Clicking the name cell ticks the row; m_listChecked must then hold only 110.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, name.center());
        QCOMPARE(page.Model()->m_listChecked, QList<qint64>{110});
        // repaint paints the viewport synchronously, before the click on the button cell is sent.
        view->viewport()->repaint();
        const QRect cell = view->visualRect(page.Model()->index(row, 7));
        // The click is measured from the cell's left edge at mid height. For row "configure" it
        // lands 40 pixels in.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + x, cell.center().y()));
        QCOMPARE(g_cfgMade != nullptr, opened);
        QCOMPARE(answers.dialogs.size(), opened ? 1 : 0);
        QCOMPARE(pop.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // Of the three ticked devices only 111 may be synced. Device 110 is given rights 0x1, and 117
    // is the device the earlier case shows as offline.
    void timeSyncSkipsIneligible()
    {
        SvcTesting::SetChannelRights(110, 0x1);   // no time right
        PopCatcher pop;
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        DevEncode page;
        for (DEV_ID id : {117LL, 110LL, 111LL})
            check(page.Model(), rowOf(page.Devices(), id));
        SvcTesting::ClearJournal();
        // Holding the first sync for 300 ms keeps it running while the second click arrives.
        SvcTesting::DelayNext("DevSyncTime", 300);
        page.Form()->btnTimeSync->click();
        QCOMPARE(answers.questions, QStringList{"The device time will sync with your PC. Continue?"});
        // Confirming the question clears all ticks before the sync runs.
        QVERIFY(page.Model()->m_listChecked.isEmpty());
        // Again while the first pass runs.
        check(page.Model(), rowOf(page.Devices(), 111));
        page.Form()->btnTimeSync->click();
        QCOMPARE(pop.texts(), QStringList{"Time sync is in progress."});
        // The refused second click shows the in-progress text and leaves its new tick on 111
        // untouched.
        QCOMPARE(page.Model()->m_listChecked, QList<qint64>{111});
        QTRY_VERIFY(pop.texts().contains("Time sync completed."));
        QCOMPARE(calls("DevSyncTime"), QStringList{"111"});
        // Each DevSyncTime in the journal must have run off the GUI thread.
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            if (c.op == "DevSyncTime")
                QVERIFY(!c.guiThread);
    }

    // A device whose clock could not be set is reported, not "completed".
    void timeSyncFailureIsReported()
    {
        PopCatcher pop;
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        DevEncode page;
        check(page.Model(), rowOf(page.Devices(), 111));
        // The next DevSyncTime fails with 5023. The summary then counts 0 succeeded and 1 failed
        // instead of reporting completion.
        SvcTesting::FailNext("DevSyncTime", 5023);
        page.Form()->btnTimeSync->click();
        QTRY_VERIFY(!pop.texts().isEmpty());
        QVERIFY(!pop.texts().contains("Time sync completed."));
        QCOMPARE(pop.texts(), QStringList{"Result: 0 succeeded, 1 failed."});
    }

    // A tick left on a row the keyword filter hides is not deleted; nothing shown and ticked
    // means nothing to delete.
    void deleteTakesOnlyShownTicks()
    {
        PopCatcher pop;
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        DevEncode page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const int lobby = rowOf(page.Devices(), 110);
        QVERIFY(lobby >= 0);
        check(page.Model(), lobby);
        // The filter hides device 110's row but does not remove its tick.
        page.Model()->FilterRows(QStringLiteral("Dual Lens"));
        QVERIFY(page.Form()->oEncTableView->isRowHidden(lobby));
        // With the only tick hidden, delete shows the selection message and asks no question.
        page.Form()->oDelBtn->click();
        QCOMPARE(pop.texts(), QStringList{"Please select one or more devices."});
        QVERIFY(answers.questions.isEmpty());
        int entrance = -1;   // the row the filter shows
        for (int r = 0; r < page.Devices().size() && entrance < 0; ++r)
            if (!page.Form()->oEncTableView->isRowHidden(r))
                entrance = r;
        QVERIFY(entrance >= 0);
        const DEV_ID shown = page.Devices().at(entrance).deviceId;
        check(page.Model(), entrance);
        SvcTesting::ClearJournal();
        page.Form()->oDelBtn->click();
        QCOMPARE(answers.questions, QStringList{"Deleting the device may affect existing services. Continue?"});
        // The single DevDelElements call lists only the visible row's id, written as "[id]".
        QTRY_COMPARE(calls("DevDelElements"), QStringList{QStringLiteral("[%1]").arg(shown)});
        CDeviceBean kept;
        // A return of 0 shows device 110 still exists after the delete.
        QCOMPARE(CServiceManager::GetInstance()->DevGetElement(110, kept), 0);
    }

    // When the service refuses a delete with 2026, the page shows errorText for that code and
    // still clears the ticks.
    void deleteRefusedShowsText()
    {
        PopCatcher pop;
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        DevEncode page;
        check(page.Model(), rowOf(page.Devices(), 110));
        SvcTesting::FailNext("DevDelElements", 2026);
        page.Form()->oDelBtn->click();
        QCOMPARE(answers.questions, QStringList{"Deleting the device may affect existing services. Continue?"});
        QTRY_COMPARE(pop.texts(), QStringList{errorText(2026)});
        QVERIFY(page.Model()->m_listChecked.isEmpty());
    }

    // Logged in as operator1, every action button on both the encoder and decoder pages is
    // disabled with the "No Rights" tooltip, and the encoder table's row buttons are off.
    void withoutRightsEverythingIsGreyed()
    {
        QCOMPARE(login("operator1"), 0);
        PopCatcher pop;
        DevManageForm form;
        form.RefreshPage();
        DevEncode* page = form.Form()->oPageEncode;
        for (CustomIconBtn* b : {page->Form()->oAddEncDevBtn, page->Form()->oModifyEncDevBtn, page->Form()->oDelBtn,
                                 page->Form()->btnTimeSync, page->Form()->btnShowStatus}) {
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
            QCOMPARE(b->toolTip(), QStringLiteral("No Rights"));
        }
        QVERIFY(!page->Form()->oEncTableView->ButtonsEnabled());
        DevDecoder* dec = form.Form()->oPageDecord;
        for (CustomIconBtn* b : {dec->Form()->btnAdd, dec->Form()->btnEdit, dec->Form()->btnDel, dec->Form()->btnCfg}) {
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
            QCOMPARE(b->toolTip(), QStringLiteral("No Rights"));
        }
        // The slots check the right again, and so does the service.
        SvcTesting::ClearJournal();
        check(page->Model(), 0);
        // invokeMethod calls the slots directly, past the disabled buttons. Neither may reach
        // DevDelElements or DevRebootSystem.
        QMetaObject::invokeMethod(page, "on_oDelBtn_clicked");
        QMetaObject::invokeMethod(page, "doRestart");
        QCOMPARE(SvcTesting::CountCalls("DevDelElements") + SvcTesting::CountCalls("DevRebootSystem"), 0);
        CDeviceBean d = page->Devices().first();
        QCOMPARE(CServiceManager::GetInstance()->DevModifyElement(d), 2026);
        // Back as administrator: enabled again.
        QCOMPARE(login("admin"), 0);
        // The same page objects re-enable only after this refresh under the administrator session.
        form.RefreshPage();
        QVERIFY(page->Form()->oAddEncDevBtn->isEnabled());
        QVERIFY(page->Form()->oEncTableView->ButtonsEnabled());
    }
};

// Cases for the decoding device list: texts and types, the limit of 32, the edit dialog and the
// remote configuration right.
class TestDevDecoder : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void listAndTypes()
    {
        DevDecoder page;
        QAbstractItemModelTester tester(page.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto text = [&](DEV_ID id, int col) { return page.Model()->index(rowOf(page.Devices(), id), col).data().toString(); };
        QCOMPARE(page.Devices().size(), 9);
        // Column 4 holds the type text, which is empty for device 134. Column 5 holds the status.
        QCOMPARE(text(132, 4), QStringLiteral("PMR"));
        QCOMPARE(text(133, 4), QStringLiteral("TQX"));
        QCOMPARE(text(134, 4), QString());
        QCOMPARE(text(134, 5), QStringLiteral("Offline(%1)").arg(TxtErrCode::GetInstance()->GetEmbeddedText(2001)));
        QCOMPARE(page.Form()->lblNum->text(), QStringLiteral("Managed Device(9)"));
        // An unreadable record is left out; the rest is listed and the table follows.
        SvcTesting::FailFor("DevGetElement", "131", 1);
        SvcTesting::Raise(0, CEventBean(34, 131, 0));
        QTRY_COMPARE(page.Devices().size(), 8);
        QCOMPARE(page.Model()->rowCount(), 8);
        QCOMPARE(page.Form()->lblNum->text(), QStringLiteral("Managed Device(8)"));
    }

    void limitOf32()
    {
        PopCatcher pop;
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        // The 9 seeded decoders plus 23 added make 32, the limit, so Add shows the limit message
        // and opens no dialog.
        SvcTesting::AddDevices(23, 1, 130);
        DevDecoder page;
        QCOMPARE(page.Devices().size(), 32);
        page.Form()->btnAdd->click();
        QCOMPARE(pop.texts(), QStringList{"The number of decoding devices reached the upper limit."});
        QVERIFY(answers.dialogs.isEmpty());
    }

    void editSendsKind130WithRememberedCredentials()
    {
        Answers answers;
        // The dialog handler checks the prefilled name, an empty user name and the "OK" label,
        // then sets the user and submits.
        answers.onDialog = [](QDialog* dlg) {
            QCOMPARE(dlg->findChild<QLineEdit*>("oDcNameEdit")->text(), QStringLiteral("Decoding Unit"));
            QCOMPARE(dlg->findChild<QLineEdit*>("oDcUserNameEdit")->text(), QString());   // nothing remembered yet
            QCOMPARE(dlg->findChild<QPushButton*>("btnPublic")->text(), QStringLiteral("OK"));
            dlg->findChild<QLineEdit*>("oDcUserNameEdit")->setText("admin");
            dlg->findChild<QPushButton*>("btnPublic")->click();
        };
        UiSeam::Scoped seam(answers.handler());
        DevDecoder page;
        check(page.Model(), rowOf(page.Devices(), 132));
        SvcTesting::ClearJournal();
        page.Form()->btnEdit->click();
        QCOMPARE(answers.dialogs, QStringList{"DevDecoderInfo"});
        const QStringList modify = calls("DevModifyElement");
        QCOMPARE(modify.size(), 1);
        // Exactly one DevModifyElement is sent. Its journal text must start with id 132 and end
        // with 130.
        QVERIFY2(modify.first().startsWith("132, ") && modify.first().endsWith(", 130"), qPrintable(modify.first()));
    }

    // As admin the configure button opens one URL. After operator1 logs in and RefreshRights runs,
    // the action is disabled. Calling on_remoteCfg directly still opens nothing, so the slot
    // checks the right itself.
    void configurationNeedsRight()
    {
        DevDecoder page;
        check(page.Model(), rowOf(page.Devices(), 130));
        page.Form()->btnCfg->click();
        QCOMPARE(SvcTesting::OpenedUrls().size(), 1);
        QCOMPARE(login("operator1"), 0);
        page.RefreshRights();
        QVERIFY(!page.ConfigAction()->isEnabled());
        QMetaObject::invokeMethod(&page, "on_remoteCfg");
        QCOMPARE(SvcTesting::OpenedUrls().size(), 1);
    }
};

class TestDevManageGroup : public QObject
{
    Q_OBJECT
private slots:
    // Registers long long under the type name ORG_ID, which Qt's meta-type system needs before it
    // can record or queue signal arguments declared with that name.
    void initTestCase() { qRegisterMetaType<long long>("ORG_ID"); }
    void init() { resetAndLogin(); }

    // The default group comes first and has no row buttons, while Lobby Group has two.
    void defaultGroupKeptApart()
    {
        DevManageGroup tree;
        QAbstractItemModelTester tester(tree.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<TreeItem*> items;
        tree.Model()->GetAllItems(nullptr, items);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0)->bean.text, QStringLiteral("Default Group"));
        QVERIFY(items.at(0)->buttons.isEmpty());
        QCOMPARE(items.at(1)->bean.text, QStringLiteral("Lobby Group"));
        QCOMPARE(items.at(1)->buttons.size(), 2);
        // Clicking the default group greys Edit and Delete; another group enables them.
        QSignalSpy sent(&tree, &DevManageGroup::sendGroupId);
        QModelIndex first = tree.Model()->index(0, 0);
        emit tree.Form()->treeView->click_left_button(-1, first);
        QVERIFY(!tree.Form()->oModifyGroupBtn->isEnabled());
        QVERIFY(!tree.Form()->oDelGroupBtn->isEnabled());
        QModelIndex second = tree.Model()->index(1, 0);
        emit tree.Form()->treeView->click_left_button(-1, second);
        QVERIFY(tree.Form()->oModifyGroupBtn->isEnabled());
        // Two clicks yield two sendGroupId signals, and the second carries id 2, the Lobby Group.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(1).at(0).toLongLong(), 2LL);
    }

    void addRefusesDefaultName()
    {
        PopCatcher pop;
        Answers answers;
        // A lower-case "default group" is refused as an existing name, so the check against
        // "Default Group" ignores case.
        QString name = QStringLiteral("default group");
        // The handler captures name by reference, so changing name before the second click changes
        // what that dialog submits.
        answers.onDialog = [&](QDialog* dlg) {
            dlg->findChild<QLineEdit*>()->setText(name);
            dlg->findChild<QPushButton*>("btnOk")->click();
        };
        UiSeam::Scoped seam(answers.handler());
        DevManageGroup tree;
        SvcTesting::ClearJournal();
        tree.Form()->oAddGroupBtn->click();
        QCOMPARE(pop.texts(), QStringList{"The name already exists."});
        QCOMPARE(SvcTesting::CountCalls("GroupAddElement"), 0);
        name = QStringLiteral("Gates");
        tree.Form()->oAddGroupBtn->click();
        QList<TreeItem*> items;
        tree.Model()->GetAllItems(nullptr, items);
        QCOMPARE(items.last()->bean.text, QStringLiteral("Gates"));
    }

    // When GroupDelElement is refused with 2026, the page shows its error text and the tree keeps
    // both groups.
    void deleteRefusedShowsText()
    {
        PopCatcher pop;
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        DevManageGroup tree;
        SvcTesting::FailNext("GroupDelElement", 2026);
        tree.DeleteGroup(2);
        QCOMPARE(pop.texts(), QStringList{errorText(2026)});
        QList<TreeItem*> items;
        tree.Model()->GetAllItems(nullptr, items);
        QCOMPARE(items.size(), 2);
    }

    void event35RebuildsKeepingCurrent()
    {
        DevManageGroup tree;
        // The Lobby Group row, id 2, is made current before the change arrives.
        tree.Form()->treeView->setCurrentIndex(tree.Model()->index(1, 0));
        SvcTesting::ClearJournal();
        CGroupBean g;
        g.name = "Gates";
        // Adding a group through the service makes the tree rebuild to 3 rows by querying groups
        // again. The current item must still be id 2 afterwards.
        QCOMPARE(CServiceManager::GetInstance()->GroupAddElement(g), 0);
        QTRY_COMPARE(tree.Model()->rowCount(), 3);
        QVERIFY(SvcTesting::CountCalls("GroupQueryElement") >= 1);
        TreeItem* current = tree.Form()->treeView->GetCurrentItem();
        QVERIFY(current);
        QCOMPARE(current->bean.value.toInt(), 2);
    }

    // Clicking Lobby Group in the form's tree points the member view at group 2. The view lists
    // its 3 members, with "Lobby Camera" first in column 1.
    void groupViewShowsMembers()
    {
        DevManageForm page;
        QModelIndex lobby = page.Form()->oGroupWidget->Model()->index(1, 0);
        emit page.Form()->oGroupWidget->Form()->treeView->click_left_button(-1, lobby);
        QAbstractItemModel* table = page.Form()->oGroupWidgetView->Table()->model();
        QCOMPARE(page.Form()->oGroupWidgetView->CurrentGroup(), 2LL);
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->index(0, 1).data().toString(), QStringLiteral("Lobby Camera"));
    }
};

QV_TEST_CLASS(TestDevManageForm)
QV_TEST_CLASS(TestDevEncode)
QV_TEST_CLASS(TestDevDecoder)
QV_TEST_CLASS(TestDevManageGroup)
#include "tst_device_pages.moc"
