/*
 * Exercises the cloud device pages against the test service: DevCloud with its login dialog, the
 * own and shared device tables, the details window with its batch tables, and the sharing and
 * device dialogs. resetCloud sets the passwords, resets the service, logs a local user in and
 * deletes the config ini, so each test starts logged out of the cloud with no remembered account.
 * Modal dialogs are answered through UiSeam with devtest::Answers, pop-up messages are gathered by
 * PopCatcher, and calls that reach the service are read back from SvcTesting's journal. Most tests
 * log in with loginPage, which clicks the page's login button and fills the dialog, and then drive
 * buttons, ticks or raised events and check the tables and messages.
 */
#include "qv_test.h"
#include "CServiceManager.h"
#include "common_def.h"
#include "custom_check.h"
#include "custom_datetimeedit.h"
#include "custom_edit.h"
#include "custom_iconbtn.h"
#include "device_batch_menu.h"
#include "device_cloud.h"
#include "device_cloud_detail.h"
#include "device_cloud_devmodelex.h"
#include "device_cloud_info.h"
#include "device_cloud_login.h"
#include "device_cloud_manage_modelex.h"
#include "device_cloud_mine.h"
#include "device_cloud_mine_manage.h"
#include "device_cloud_share.h"
#include "device_cloud_share_info.h"
#include "device_cloud_share_list.h"
#include "device_cloud_share_manage.h"
#include "device_cloud_sharemodelex.h"
#include "device_config_ini.h"
#include "device_decode_managerviewex.h"
#include "device_test_util.h"
#include "svc_testing_cloud.h"
#include "tableviewex.h"
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDir>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTableWidget>

using namespace devtest;

namespace {

// resetCloud puts this in QUORVEX_CLOUD_PASSWORD; logins with it succeed throughout these tests.
constexpr const char* kCloudPassword = "Dev-Test-Cl0ud";
constexpr const char* kAccount = "demo@quorvex.cloud";

void resetCloud(const char* user = "admin")
{
    qputenv("QUORVEX_CLOUD_PASSWORD", kCloudPassword);
    resetAndLogin(user);
    // Removing the ini drops any account or password remembered by an earlier test.
    QFile::remove(DevConfigIni::FilePath());
}

// Answers the login dialog: fills it, presses "Login" and waits for the job to end.
std::function<void(QDialog*)> loginWith(const QString& user, const QString& password, bool remember, PopCatcher* pop = nullptr,
                                        int expectedMessages = 0)
{
    return [=](QDialog* d) {
        // Dialogs other than the login dialog are ignored, so this hook can be attached while
        // other dialogs appear.
        auto* dlg = qobject_cast<DevCloudLogin*>(d);
        if (!dlg)
            return;
        dlg->Form()->oNameEdit->setText(user);
        dlg->Form()->oPasswordEdit->setText(password);
        dlg->Form()->cbRemember->setChecked(remember);
        dlg->Form()->oLogin->click();
        // On an expected failure the hook waits for that many messages, since the dialog is not
        // accepted then; otherwise it polls until the dialog is accepted.
        if (pop && expectedMessages > 0)
            QTRY_COMPARE(pop->texts().size(), expectedMessages);
        else
            QTRY_COMPARE(dlg->result(), int(QDialog::Accepted));
    };
}

void loginPage(DevCloud& page)
{
    Answers answers;
    answers.onDialog = loginWith(kAccount, kCloudPassword, false);
    // The handler lives only for this call; when it is destroyed, any handler the test installed
    // earlier answers again.
    UiSeam::Scoped seam(answers.handler());
    QTest::mouseClick(page.Form()->oLoginBtn, Qt::LeftButton);
    QVERIFY(page.IsLoggedIn());
}

DevCloudMine* mine(DevCloud& page) { return page.Form()->oMine; }
DevCloudShare* shared(DevCloud& page) { return page.Form()->oShare; }

// Returns -1 for an id not in the list.
int rowOf(const QList<CDeviceBean>& list, DEV_ID id)
{
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).deviceId == id)
            return i;
    return -1;
}

void tick(QAbstractItemModel* m, int row)
{
    // Ticks column 0 through the model's CheckStateRole, so the tick lands in m_listChecked, which
    // later checks read.
    m->setData(m->index(row, 0), Qt::Checked, Qt::CheckStateRole);
}

} // namespace

// The account login dialog and the remembered account.
class TestDevCloudLogin : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetCloud(); }

    void emptyFields_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // With both fields empty, only the username message is expected.
        QTest::newRow("both empty") << "" << "" << "Please enter the username.";
        QTest::newRow("no password") << kAccount << "" << "Please enter the password.";
    }
    void emptyFields()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        PopCatcher pop;
        DevCloudLogin dlg;
        dlg.Form()->oNameEdit->setText(user);
        dlg.Form()->oPasswordEdit->setText(password);
        // Clearing the journal makes the count below cover only this click.
        SvcTesting::ClearJournal();
        dlg.Form()->oLogin->click();
        QCOMPARE(pop.texts(), QStringList{message});
        QCOMPARE(SvcTesting::CountCalls("MyCloudLogin"), 0);
        // The fields cap input at 64 and 20 characters, and the password is masked.
        QCOMPARE(dlg.Form()->oNameEdit->maxLength(), 64);
        QCOMPARE(dlg.Form()->oPasswordEdit->maxLength(), 20);
        QCOMPARE(dlg.Form()->oPasswordEdit->echoMode(), QLineEdit::Password);
    }

    // A wrong password: message, dialog open, config.ini untouched, the page logged out.
    void wrongPasswordKeepsDialogOpen()
    {
        PopCatcher pop;
        DevCloud page;
        loginPage(page);
        Answers answers;
        bool stillOpen = false;
        // After the failed attempt, the hook records whether the dialog was still unaccepted and
        // then rejects it so its execution ends.
        answers.onDialog = [&](QDialog* d) {
            loginWith(kAccount, "wrong-one", true, &pop, 1)(d);
            stillOpen = d->result() == QDialog::Rejected;
            d->reject();
        };
        UiSeam::Scoped seam(answers.handler());
        // The config file is read before the attempt so the test can prove a failed login with
        // Remember ticked does not rewrite it.
        QFile before(DevConfigIni::FilePath());
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray stored = before.readAll();
        before.close();
        // Switching user opens the login dialog again and leaves the page logged out when it
        // fails.
        QTest::mouseClick(page.Form()->btnSwitchUser, Qt::LeftButton);
        QVERIFY(stillOpen);
        QCOMPARE(pop.texts(), QStringList{errorText(5013)});
        QCOMPARE(errorText(5013), QStringLiteral("Incorrect username or password."));
        QVERIFY(!page.IsLoggedIn());
        QVERIFY(page.Form()->oUnregPanel->isVisibleTo(&page));
        QFile after(DevConfigIni::FilePath());
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), stored);
    }

    void success()
    {
        PopCatcher pop;
        DevCloud page;
        QVERIFY(!page.IsLoggedIn());
        loginPage(page);
        QCOMPARE(page.Form()->label_2->text(), QStringLiteral("Cloud Account:"));
        QCOMPARE(page.Form()->lblAccount->text(), QString(kAccount));
        // The test service starts with two own and two shared devices.
        QCOMPARE(mine(page)->Form()->lblNum->text(), QStringLiteral("My Cloud Device(2)"));
        QCOMPARE(shared(page)->Form()->lblNum->text(), QStringLiteral("Shared Cloud Device(2)"));
        QVERIFY(pop.isEmpty());
    }

    // "Auto Login" remembers the password encrypted; the next page logs in by itself.
    void autoLogin_data()
    {
        QTest::addColumn<bool>("remember");
        QTest::newRow("ticked") << true;
        QTest::newRow("unticked") << false;
    }
    void autoLogin()
    {
        QFETCH(bool, remember);
        {
            DevCloud page;
            Answers answers;
            answers.onDialog = loginWith(kAccount, kCloudPassword, remember);
            UiSeam::Scoped seam(answers.handler());
            QTest::mouseClick(page.Form()->oLoginBtn, Qt::LeftButton);
            QVERIFY(page.IsLoggedIn());
        }
        QSettings ini(DevConfigIni::FilePath(), QSettings::IniFormat);
        // The flag is stored as the text "true" or "false".
        QCOMPARE(ini.value("DevCloudUser/RememberPassword").toString(), remember ? QStringLiteral("true") : QStringLiteral("false"));
        const QString stored = ini.value("DevCloudUser/Password").toString();
        QCOMPARE(stored.isEmpty(), !remember);
        // The plain password must appear in neither the stored value, the raw file nor the log.
        QVERIFY(!stored.contains(kCloudPassword));
        QFile raw(DevConfigIni::FilePath());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(!raw.readAll().contains(kCloudPassword));
        QVERIFY(!SvcTesting::HasLog(kCloudPassword));

        // Logging out in the service makes the next page log in on its own if it is able to.
        CServiceManager::GetInstance()->MyCloudLogout();
        Answers none;
        // A handler with no hook: any dialog would be recorded, and the check below expects none.
        UiSeam::Scoped seam(none.handler());
        DevCloud again;
        if (remember)
            QTRY_VERIFY(again.IsLoggedIn());
        else
            QTest::qWait(50);
        QCOMPARE(again.IsLoggedIn(), remember);
        QVERIFY(none.dialogs.isEmpty());
        // One login from the first page, plus one automatic login when the password was
        // remembered.
        QCOMPARE(SvcTesting::CountCalls("MyCloudLogin"), remember ? 2 : 1);
        if (remember) {
            // A new login dialog is pre-filled from the remembered account.
            DevCloudLogin dlg;
            QCOMPARE(dlg.Form()->oNameEdit->text(), QString(kAccount));
            QCOMPARE(dlg.Form()->oPasswordEdit->text(), QString(kCloudPassword));
            QVERIFY(dlg.Form()->cbRemember->isChecked());
        }
    }

    void logoutAndWebPages()
    {
        DevCloud page;
        loginPage(page);
        QTest::mouseClick(page.Form()->btnLogout, Qt::LeftButton);
        QTRY_VERIFY(!page.IsLoggedIn());
        std::string user;
        // After logout, asking for the login user is expected to return 2001.
        QCOMPARE(CServiceManager::GetInstance()->MyCloudGetLoginUser(user), 2001);
        QTest::mouseClick(page.Form()->oRegBtn, Qt::LeftButton);
        DevCloudLogin dlg;
        dlg.Form()->btnForget->click();
        // The register button and the forgotten-password link each open a web page, recorded in
        // order.
        const QList<QUrl> urls = SvcTesting::OpenedUrls();
        QCOMPARE(urls.size(), 2);
        QCOMPARE(urls.at(0).path(), QStringLiteral("/register"));
        QCOMPARE(urls.at(1).path(), QStringLiteral("/recover"));
    }
};

// The page's two tables of managed devices, kept current from the service's events.
class TestDevCloudPage : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetCloud(); }

    void offlineStatusFollowsEvents()
    {
        PopCatcher pop;
        DevCloud page;
        loginPage(page);
        // The testers check both models for consistency during every change, reporting through
        // QtTest.
        QAbstractItemModelTester mt(mine(page)->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester st(shared(page)->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // 151 is ticked before the events so the test can check that the tick survives the reload.
        tick(mine(page)->Model(), rowOf(mine(page)->Devices(), 151));
        SvcTesting::ClearJournal();
        SvcTesting::SetDeviceStatus(150, 4);
        SvcTesting::SetDeviceStatus(153, 4);
        // The count label switches to the "Added" form, and exactly one list reload follows the
        // two status changes.
        QTRY_COMPARE(mine(page)->Form()->lblNum->text(), QStringLiteral("My Cloud Device(Added 2)"));
        QCOMPARE(SvcTesting::CountCalls("DevGetCloudDeviceList"), 1);
        QAbstractItemModel* m = mine(page)->Model();
        const int row = rowOf(mine(page)->Devices(), 150);
        QCOMPARE(m->index(row, 6).data().toString(), QStringLiteral("Offline(request timed out)"));
        QCOMPARE(m->index(row, 1).data(Qt::ForegroundRole).value<QColor>(), QColor("#939FB1"));
        // With two rows, 1 - row is the other row, whose name stays white.
        QCOMPARE(m->index(1 - row, 1).data(Qt::ForegroundRole).value<QColor>(), QColor("#FFFFFF"));
        QCOMPARE(mine(page)->Model()->m_listChecked, QList<qint64>{151});
        QAbstractItemModel* s = shared(page)->Model();
        int offline = 0;
        // Column 5 of the shared table carries a different offline text; two shared rows show it.
        for (int r = 0; r < s->rowCount(); ++r)
            offline += s->index(r, 5).data().toString() == QStringLiteral("Offline(function not supported)");
        QCOMPARE(offline, 2);
        QCOMPARE(shared(page)->Form()->lblNum->text(), QStringLiteral("Shared Cloud Device(Added 2)"));
        // Local names differ from the cloud names.
        QCOMPARE(m->index(rowOf(mine(page)->Devices(), 151), 2).data().toString(), QStringLiteral("Cloud Recorder"));
        QCOMPARE(m->index(rowOf(mine(page)->Devices(), 151), 1).data().toString(), QStringLiteral("NVR-90B4E2"));
    }

    // A deleted device leaves the ticks of both tables.
    void deletionEventDropsTicks()
    {
        DevCloud page;
        loginPage(page);
        tick(mine(page)->Model(), rowOf(mine(page)->Devices(), 150));
        tick(mine(page)->Model(), rowOf(mine(page)->Devices(), 151));
        SvcTesting::Raise(EVENT_GROUP_DEVICE, CEventBean(34, 150, 1));
        // Only 151's tick remains in the own table.
        QTRY_COMPARE(mine(page)->Model()->m_listChecked, QList<qint64>{151});
    }

    void rowActions()
    {
        PopCatcher pop;
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        DevCloud page;
        loginPage(page);
        page.resize(1400, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        DecodeManagerViewEx* view = mine(page)->Form()->oTableView;
        QAbstractItemModel* m = mine(page)->Model();
        // Restart with two rows ticked.
        tick(m, 0);
        tick(m, 1);
        // The slot is called by name; with two rows ticked it refuses with the single-device
        // message.
        QMetaObject::invokeMethod(mine(page), "doRestart");
        QCOMPARE(pop.texts(), QStringList{"Please select a device."});
        // Configure on an offline device.
        pop.messages.clear();
        SvcTesting::SetDeviceStatus(150, 4);
        QTRY_COMPARE(m->index(rowOf(mine(page)->Devices(), 150), 6).data().toString(), QStringLiteral("Offline(request timed out)"));
        const int row150 = rowOf(mine(page)->Devices(), 150);
        view->viewport()->repaint();
        const QRect cell = view->visualRect(m->index(row150, 7));
        // 40 pixels into the action column lands on the configure action; the click replaces the
        // earlier ticks with that row alone.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 40, cell.center().y()));
        QCOMPARE(mine(page)->Model()->m_listChecked, QList<qint64>{150});
        QCOMPARE(pop.texts(), QStringList{"The device is offline."});
        // Edit shows the local name; 64 characters are refused.
        pop.messages.clear();
        QString shownName;
        // The hook reads the name shown, checks the register code field is hidden when editing,
        // tries a 64-character name that is refused with a message, then saves a valid one.
        answers.onDialog = [&](QDialog* d) {
            auto* info = qobject_cast<DevCloudInfo*>(d);
            QVERIFY(info);
            shownName = info->Form()->oNameEdit->text();
            QVERIFY(!info->Form()->oRegNumEdit->isVisibleTo(info));
            info->Form()->oNameEdit->setText(QString(64, 'n'));
            info->Form()->oAddOk->click();
            info->Form()->oNameEdit->setText(QStringLiteral("Front Door"));
            info->Form()->oAddOk->click();
        };
        // 10 pixels into the same cell lands on the edit action.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 10, cell.center().y()));
        QCOMPARE(shownName, QStringLiteral("Cloud Camera"));
        QCOMPARE(pop.texts(), QStringList{"The device name too long."});
        // The new alias reaches the service under the device id.
        QCOMPARE(QString::fromStdString(CServiceManager::GetInstance()->MyCloudGetAlias(150)), QStringLiteral("Front Door"));
        // Editing leaves no ticks behind.
        QVERIFY(mine(page)->Model()->m_listChecked.isEmpty());
    }

    // Time sync reports success only when every device answered.
    void timeSync_data()
    {
        QTest::addColumn<bool>("failOne");
        QTest::addColumn<QString>("message");
        QTest::newRow("all succeed") << false << "Time sync completed.";
        QTest::newRow("one fails") << true << "Result: 1 succeeded, 1 failed.";
    }
    void timeSync()
    {
        QFETCH(bool, failOne);
        QFETCH(QString, message);
        PopCatcher pop;
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        DevCloud page;
        loginPage(page);
        tick(mine(page)->Model(), 0);
        tick(mine(page)->Model(), 1);
        if (failOne)
            SvcTesting::FailNext("DevSyncTime", 5023);
        mine(page)->Form()->btnTimeSync->click();
        // Answers replies yes to the confirmation, so the sync goes ahead.
        QCOMPARE(answers.questions, QStringList{"The device time will sync with your PC. Continue?"});
        QTRY_COMPARE(pop.texts(), QStringList{message});
        // Both devices are called in both cases.
        QCOMPARE(calls("DevSyncTime").size(), 2);
    }

    void releaseAndManageThroughJobs()
    {
        DevCloud page;
        loginPage(page);
        tick(shared(page)->Model(), 0);
        const qint64 id = shared(page)->Model()->m_listChecked.first();
        // Cancelling management runs as a job: the shared count drops from 2 to 1 and the service
        // gets the id list and 0.
        shared(page)->Form()->oCancelManageBtn->click();
        QTRY_COMPARE(shared(page)->Form()->lblNum->text(), QStringLiteral("Shared Cloud Device(Added 1)"));
        QCOMPARE(calls("DevUpdateManageState"), QStringList{QStringLiteral("[%1], 0").arg(id)});
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            if (c.op == "DevUpdateManageState")
                QVERIFY(!c.guiThread);
    }

    void foldingSharedList()
    {
        DevCloud page;
        loginPage(page);
        page.show();
        QVERIFY(shared(page)->IsListVisible());
        // Clicking the count label folds the list and turns the divider to its up image; the time
        // sync button leaves the fold as it is.
        QTest::mouseClick(shared(page)->Form()->lblNum, Qt::LeftButton);
        QVERIFY(!shared(page)->IsListVisible());
        QVERIFY(page.Form()->pushButton->styleSheet().contains("divider_up_normal"));
        QTest::mouseClick(shared(page)->Form()->btnTimeSync, Qt::LeftButton);
        QVERIFY(!shared(page)->IsListVisible());
        QTest::mouseClick(page.Form()->pushButton, Qt::LeftButton);
        QVERIFY(shared(page)->IsListVisible());
        QVERIFY(page.Form()->pushButton->styleSheet().contains("divider_down_normal"));
    }

    void withoutRightsNoActions()
    {
        // This user lacks the rights the buttons need.
        resetCloud("operator1");
        PopCatcher pop;
        DevCloud page;
        page.RefreshPage();
        loginPage(page);
        const QList<QWidget*> buttons{mine(page)->Form()->oCancelManageBtn, mine(page)->Form()->btnTimeSync,
                                      shared(page)->Form()->oCancelManageBtn, shared(page)->Form()->btnTimeSync,
                                      page.Detail()->Form()->oMineM->Form()->oBatchManageBtn,
                                      page.Detail()->Form()->oShareM->Form()->oBatchManageBtn};
        for (QWidget* b : buttons) {
            QVERIFY(!b->isEnabled());
            QCOMPARE(b->toolTip(), QStringLiteral("No Rights"));
        }
        QVERIFY(!mine(page)->Form()->oTableView->ButtonsEnabled());
        tick(mine(page)->Model(), 0);
        SvcTesting::ClearJournal();
        // Calling the slots directly, past the disabled buttons, still sends no manage-state call.
        QMetaObject::invokeMethod(mine(page), "on_oCancelManageBtn_clicked");
        QMetaObject::invokeMethod(page.Detail()->Form()->oMineM, "on_oBatchManageBtn_clicked");
        // The short wait gives any job started anyway time to reach the service.
        QTest::qWait(20);
        QCOMPARE(SvcTesting::CountCalls("DevUpdateManageState"), 0);
    }

    // Buttons nothing shows, and the menu button nothing builds, still work.
    void hiddenButtonsAndBatchMenu()
    {
        PopCatcher pop;
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        DevCloud page;
        loginPage(page);
        // These buttons stay hidden, but their slots still open dialogs and show messages when
        // called.
        for (const char* name : {"oAddBtn", "oModifyBtn", "oDelBtn", "oShareBtn", "oRecordBtn"})
            QVERIFY(!mine(page)->findChild<QWidget*>(name)->isVisibleTo(mine(page)));
        QVERIFY(QMetaObject::invokeMethod(mine(page), "on_oRecordBtn_clicked"));
        QVERIFY(QMetaObject::invokeMethod(mine(page), "on_oAddBtn_clicked"));
        QCOMPARE(answers.dialogs, (QList<QString>{"DevCloudShareList", "DevCloudInfo"}));
        QVERIFY(QMetaObject::invokeMethod(shared(page), "on_oCancelShareBtn_clicked"));
        QCOMPARE(pop.texts(), QStringList{"Please select one or more devices."});

        DevBatchMenu menu;
        QAction* a = menu.GetMenu()->addAction("Batch");
        QVERIFY(menu.metaObject()->indexOfSlot("popupMenu()") >= 0);
        // The single shot runs while the menu is open, checks it is visible and closes it so the
        // test can go on.
        QTimer::singleShot(0, menu.GetMenu(), [&]() {
            QVERIFY(menu.GetMenu()->isVisible());
            menu.GetMenu()->close();
        });
        menu.click();
        QVERIFY(!menu.GetMenu()->isVisible());
        QVERIFY(a);
    }
};

// The details window and its two batch-management tables.
class TestDevCloudDetail : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetCloud(); }

    void statusFilter()
    {
        DevCloud page;
        loginPage(page);
        DevCloudDetail* detail = page.Detail();
        QCOMPARE(detail->windowTitle(), QStringLiteral("Device Details"));
        DevCloudMineManage* m = detail->Form()->oMineM;
        QAbstractItemModelTester tester(m->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m->Devices().size(), 5);
        // The filter hides rows but keeps them, so row indexes still match Devices(); only 158
        // stays visible as offline.
        m->Form()->filterBox->setCurrentText("Offline");
        QStringList shown;
        for (int r = 0; r < m->Devices().size(); ++r)
            if (!m->Form()->oTableView->isRowHidden(r))
                shown << QString::number(m->Devices().at(r).deviceId);
        QCOMPARE(shown, QStringList{"158"});
        m->Form()->filterBox->setCurrentText("All");
        for (int r = 0; r < m->Devices().size(); ++r)
            QVERIFY(!m->Form()->oTableView->isRowHidden(r));
        // Column 1 reads Yes for row 0 and No for row 2.
        QCOMPARE(m->Model()->index(0, 1).data().toString(), QStringLiteral("Yes"));
        QCOMPARE(m->Model()->index(2, 1).data().toString(), QStringLiteral("No"));
    }

    void addLimitAndManage()
    {
        PopCatcher pop;
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        // 1019 added devices plus the 5 starting ones make 1024, so adding is refused with a
        // message and no dialog opens.
        SvcTesting::AddCloudDevices(1019, false, false);
        DevCloud page;
        loginPage(page);
        DevCloudMineManage* m = page.Detail()->Form()->oMineM;
        QCOMPARE(m->Devices().size(), 1024);
        m->Form()->oAddBtn->click();
        QCOMPARE(pop.texts(), QStringList{"The number of cloud devices reached the upper limit."});
        QVERIFY(answers.dialogs.isEmpty());

        // Managed 4 of 64 after the first list hand-over; 61 more exceed the limit, 60 do not.
        SvcTesting::Raise(EVENT_GROUP_DEVICE, CEventBean(2));
        QTRY_COMPARE(m->ManagedCount(), 4);
        pop.messages.clear();
        // 63 rows from row 5 are ticked; on top of the 4 managed they are refused with a message
        // and the ticks are kept.
        for (int r = 0; r < 63; ++r)
            tick(m->Model(), r + 5);
        m->Form()->oBatchManageBtn->click();
        QCOMPARE(pop.texts(), QStringList{"The number of managed cloud devices reached the upper limit."});
        QCOMPARE(m->Model()->m_listChecked.size(), 63);
        // The model's tick list is cut to its first 60 entries directly.
        m->Model()->m_listChecked = m->Model()->m_listChecked.mid(0, 60);
        SvcTesting::ClearJournal();
        m->Form()->oBatchManageBtn->click();
        // The accepted batch clears the ticks and goes out as one call; the page's own table then
        // lists 62 devices.
        QVERIFY(m->Model()->m_listChecked.isEmpty());
        QTRY_COMPARE(page.Form()->oMine->Devices().size(), 62);
        QCOMPARE(SvcTesting::CountCalls("DevUpdateManageState"), 1);
    }

    void deleteTwoInOneCall()
    {
        PopCatcher pop;
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        DevCloud page;
        loginPage(page);
        DevCloudMineManage* m = page.Detail()->Form()->oMineM;
        tick(m->Model(), rowOf(m->Devices(), 156));
        tick(m->Model(), rowOf(m->Devices(), 150));
        // Modify needs exactly one device and refuses two.
        m->Form()->oModifyBtn->click();
        QCOMPARE(pop.texts(), QStringList{"Please select a device."});
        SvcTesting::ClearJournal();
        m->Form()->oDelBtn->click();
        QCOMPARE(answers.questions, QStringList{"Deleting the device may affect existing services. Continue?"});
        // Both ids go in one call, in tick order.
        QCOMPARE(calls("DevDelElements"), QStringList{"[156 150]"});
        QCOMPARE(m->Devices().size(), 3);
        QVERIFY(m->Model()->m_listChecked.isEmpty());
    }

    void foldAndMaximise()
    {
        DevCloud page;
        DevCloudDetail* detail = page.Detail();
        detail->show();
        DevCloudShareManage* s = detail->Form()->oShareM;
        // Clicking the count label folds the shared table; the divider button unfolds it.
        QTest::mouseClick(s->Form()->lblNum, Qt::LeftButton);
        QVERIFY(!s->IsTableVisible());
        QVERIFY(detail->Form()->pushButton->styleSheet().contains("divider_up"));
        QTest::mouseClick(detail->Form()->pushButton, Qt::LeftButton);
        QVERIFY(s->IsTableVisible());
        // showMax toggles between maximised and normal.
        detail->showMax();
        QVERIFY(detail->isMaximized());
        detail->showMax();
        QVERIFY(!detail->isMaximized());
        detail->close();
    }
};

// Sharing own devices and the sharing records.
class TestDevCloudSharing : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        resetCloud();
        // Logs the service into the cloud directly, without a page, so the dialogs here work
        // alone.
        QCOMPARE(CServiceManager::GetInstance()->MyCloudLogin(kAccount, kCloudPassword), 0);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<int>("minutesAhead");
        QTest::addColumn<QString>("message");
        QTest::newRow("no account") << "" << "Preview;Playback" << 60 << "Please enter the username to share with.";
        QTest::newRow("empty permissions") << "partner@quorvex.cloud" << "" << 60 << "Please select the user rights.";
        QTest::newRow("past expiry") << "partner@quorvex.cloud" << "Preview" << -1
                                     << "The time when the sharing expires cannot be earlier than the current time.";
        // The unknown-account row expects the service's text for error 5012.
        QTest::newRow("unknown account") << "nobody@x" << "Preview" << 60 << errorText(5012);
    }
    void refusals()
    {
        QFETCH(QString, account);
        QFETCH(QString, permissions);
        QFETCH(int, minutesAhead);
        QFETCH(QString, message);
        PopCatcher pop;
        CDeviceBean d;
        d.deviceId = 157;
        d.name = "CAM-5E02A9";
        d.sharePermissions = permissions.toStdString();
        DevCloudShareInfo dlg;
        dlg.SetDevice(&d);
        dlg.Form()->oSharedToEdit->setText(account);
        // The expiry is now plus minutesAhead minutes; -1 puts it one minute in the past.
        dlg.Form()->dateTimeEdit->setDateTime(QDateTime::currentDateTime().addSecs(minutesAhead * 60));
        // OK stays enabled; each refusal is shown as a message and the dialog stays rejected.
        QVERIFY(dlg.Form()->btnOk->isEnabled());
        QCOMPARE(dlg.Form()->oSharedToEdit->text(), account);
        dlg.Form()->btnOk->click();
        QCOMPARE(pop.texts(), QStringList{message});
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }

    void shareThenWithdrawMiddleRecord()
    {
        PopCatcher pop;
        CDeviceBean d;
        QCOMPARE(CServiceManager::GetInstance()->DevGetElement(150, d), 0);
        std::list<CDeviceBean> own;
        CServiceManager::GetInstance()->DevGetCloudDeviceList(DEV_CLOUD_MINE_ALL, own);
        // The fourth own device is shared; its record is the "Yard Camera" row below.
        const CDeviceBean yard = *std::next(own.begin(), 3);
        {
            DevCloudShareInfo dlg;
            dlg.SetDevice(&yard);
            QCOMPARE(dlg.Form()->cbxUsers->count(), 1);
            dlg.Form()->oSharedToEdit->setText("partner@quorvex.cloud");
            dlg.Form()->btnOk->click();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        DevCloudShareList list;
        QTableWidget* t = list.Table();
        // The new record comes last, at row 2, with its time in yyyy-MM-dd HH:mm:ss form and a
        // blue action link in column 5.
        QCOMPARE(t->rowCount(), 3);
        QCOMPARE(t->item(2, 0)->text(), QStringLiteral("Yard Camera"));
        QVERIFY(QRegularExpression("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$").match(t->item(2, 3)->text()).hasMatch());
        QCOMPARE(t->item(1, 5)->text(), QStringLiteral("Cancel Sharing"));
        QCOMPARE(t->item(1, 5)->foreground().color(), QColor("#3366CC"));
        const QString first = t->item(0, 0)->text();
        const QString last = t->item(2, 0)->text();
        // A click in column 0 changes nothing; a click in column 5 removes that record, and the
        // rows on either side keep their order.
        QMetaObject::invokeMethod(&list, "on_tableWidget_cellClicked", Q_ARG(int, 1), Q_ARG(int, 0));
        QCOMPARE(t->rowCount(), 3);
        QMetaObject::invokeMethod(&list, "on_tableWidget_cellClicked", Q_ARG(int, 1), Q_ARG(int, 5));
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(t->item(0, 0)->text(), first);
        QCOMPARE(t->item(1, 0)->text(), last);
        QVERIFY(pop.isEmpty());
    }

    void addByRegisterCode()
    {
        PopCatcher pop;
        DevCloudInfo dlg;
        // A null device puts the dialog into adding mode: the button reads "Add" and the sync
        // option is hidden.
        dlg.SetDevice(nullptr);
        QCOMPARE(dlg.Form()->oAddOk->text(), QStringLiteral("Add"));
        QVERIFY(!dlg.Form()->syncCloud->isVisibleTo(&dlg));
        dlg.Form()->oNameEdit->setText("Porch");
        dlg.Form()->oAddOk->click();
        QCOMPARE(pop.texts(), QStringList{"Please enter the register code."});
        dlg.Form()->oRegNumEdit->setText("RC-UNKNOWN");
        // An unknown register code gives the text of error 2037.
        dlg.Form()->oAddOk->click();
        QCOMPARE(pop.texts().last(), errorText(2037));
        dlg.Form()->oRegNumEdit->setText("RC-DEMO-0002");
        SvcTesting::ClearJournal();
        dlg.Form()->oAddOk->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The journal's last two arguments of the add call are compared as text.
        QCOMPARE(calls("DevAddElement").first().section(", ", -2), QStringLiteral("36867, -1"));
    }
};


// The operator's road: cloud login, a device going offline, the details window. With
// QV_CLOUD_SHOTS set to a folder, the page and the window are saved there.
class TestDevCloudTour : public QObject
{
    Q_OBJECT

    static void shot(QWidget* w, const QString& name)
    {
        // Without QV_CLOUD_SHOTS nothing is saved; processing events first lets pending paints
        // finish before the grab.
        const QString dir = qEnvironmentVariable("QV_CLOUD_SHOTS");
        if (dir.isEmpty())
            return;
        QCoreApplication::processEvents();
        w->grab().save(QDir(dir).filePath(name));
    }

private slots:
    void init() { resetCloud(); }

    void loginOfflineRowDetails()
    {
        // The style sheet from the source tree is applied only when screenshots are wanted.
        if (!qEnvironmentVariableIsEmpty("QV_CLOUD_SHOTS")) {
            QFile qss(qvtest::sourceDir() + QStringLiteral("/res/style_quorvex.qss"));
            if (qss.open(QIODevice::ReadOnly))
                qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
        }
        PopCatcher pop;
        DevCloud page;
        page.resize(1400, 760);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        shot(&page, QStringLiteral("cloud_logged_out.png"));
        loginPage(page);
        SvcTesting::SetDeviceStatus(150, 4);
        QTRY_COMPARE(mine(page)->Form()->lblNum->text(), QStringLiteral("My Cloud Device(Added 2)"));
        shot(&page, QStringLiteral("cloud_page.png"));
        DevCloudDetail* detail = page.Detail();
        detail->show();
        QVERIFY(QTest::qWaitForWindowExposed(detail));
        // The details window lists 5 own and 3 shared devices.
        QCOMPARE(detail->Form()->oMineM->Devices().size(), 5);
        QCOMPARE(detail->Form()->oShareM->Devices().size(), 3);
        shot(detail, QStringLiteral("cloud_details.png"));
        detail->close();
        QVERIFY(pop.isEmpty());
    }
};

QV_TEST_CLASS(TestDevCloudLogin)
QV_TEST_CLASS(TestDevCloudPage)
QV_TEST_CLASS(TestDevCloudDetail)
QV_TEST_CLASS(TestDevCloudSharing)
QV_TEST_CLASS(TestDevCloudTour)
#include "tst_device_cloud.moc"
