/*
 * Qt Test cases that drive the device add and edit dialogs and the background add thread against
 * the service test double, then check three things: the service call journal, the message boxes
 * caught by PopCatcher, and the stored configuration file. Widgets are reached through Form() or
 * by object name and clicked or typed into directly. Nested dialogs are answered by an Answers
 * handler, which is installed through UiSeam::Scoped for the lifetime of that scope. Every case
 * starts from init, which resets the service and deletes the configuration file, so remembered
 * credentials begin empty.
 */
#include "qv_test.h"
#include "custom_edit.h"
#include "custom_iconbtn.h"
#include "dev_addredit.h"
#include "device_add_encodeinfo.h"
#include "device_add_thread.h"
#include "device_config_ini.h"
#include "device_decoder_info.h"
#include "device_encode.h"
#include "device_encode_editdlg.h"
#include "device_encode_info.h"
#include "device_encode_modelex.h"
#include "device_select_group_dlg.h"
#include "device_test_util.h"
#include "ip_address.h"
#include "tree_view_ex.h"
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace devtest;

namespace {

// A file that cannot be opened yields a fixed marker instead of empty bytes, so a before and after
// comparison still notices the file appearing or vanishing.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Counts DevAddElement journal entries that were not recorded on the GUI thread, which shows that
// segment adds ran on a worker rather than in the dialog's own thread.
int devicesAddedOffGui()
{
    int n = 0;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == "DevAddElement" && !c.guiThread)
            ++n;
    return n;
}

} // namespace

class TestDevDialogs : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every case; deleting the configuration file keeps credentials remembered by one
    // case from prefilling the dialogs of the next.
    void init()
    {
        resetAndLogin();
        QFile::remove(DevConfigIni::FilePath());
    }

    void segmentAcrossBoundaryOnWorker()
    {
        DevEncodeInfo dlg;
        dlg.Form()->oMultiple->click();
        dlg.Form()->oIpStart->setText("10.20.0.250");
        dlg.Form()->oIpEnd->setText("10.20.1.5");
        dlg.Form()->oUserEdit->setText("admin");
        SvcTesting::ClearJournal();
        dlg.Form()->addBtn->click();
        QTRY_COMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(devicesAddedOffGui(), 12);
        const QStringList added = calls("DevAddElement");
        QVERIFY(added.first().startsWith("10.20.0.250, 10.20.0.250, 80"));
        QVERIFY(added.contains(QStringLiteral("10.20.0.255, 10.20.0.255, 80, 0, -1, -1")));
        QVERIFY(added.contains(QStringLiteral("10.20.1.0, 10.20.1.0, 80, 0, -1, -1")));
        // The credentials are remembered, the password only in its stored form.
        QCOMPARE(DevConfigIni::Read("EncoderUserInfo", "User"), QStringLiteral("admin"));
        // The password is never stored as typed; the saved value carries the enc1: prefix.
        QVERIFY(DevConfigIni::Read("EncoderUserInfo", "Password").startsWith("enc1:"));
        // The configuration file must not be readable by group or others, so the masked
        // permissions must compare equal to an empty set.
        QCOMPARE(QFileInfo(DevConfigIni::FilePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }

    // The row names give the device count before the dialog opens, seeded plus extra, against a
    // limit of 64. At 60, the segment .1 to .4 fits and .1 to .5 is refused with 4 left. At 64,
    // one more is refused with 0 left. At 65, a different message appears.
    void segmentLimits_data()
    {
        QTest::addColumn<int>("extra");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("added");
        QTest::newRow("60 + 4") << 27 << "10.30.0.4" << QString() << 4;
        QTest::newRow("60 + 5") << 27 << "10.30.0.5"
                                << "Up to 64 devices are allowed and 4 more can be added. Please set the IP segment again." << 0;
        QTest::newRow("64 + 1") << 31 << "10.30.0.1"
                                << "Up to 64 devices are allowed and 0 more can be added. Please set the IP segment again." << 0;
        QTest::newRow("65") << 32 << "10.30.0.1" << "The number of encoding devices reached the upper limit." << 0;
    }
    void segmentLimits()
    {
        QFETCH(int, extra);
        QFETCH(QString, end);
        QFETCH(QString, message);
        QFETCH(int, added);
        SvcTesting::AddDevices(extra, 0, 2);   // 33 seeded
        PopCatcher pop;
        DevEncodeInfo dlg;
        dlg.Form()->oMultiple->click();
        dlg.Form()->oIpStart->setText("10.30.0.1");
        dlg.Form()->oIpEnd->setText(end);
        dlg.Form()->oUserEdit->setText("admin");
        SvcTesting::ClearJournal();
        dlg.Form()->addBtn->click();
        // A successful add finishes on a worker, so the result is polled. A refused add never
        // closes the dialog, so its result keeps the Rejected value at once.
        if (added > 0) {
            QTRY_COMPARE(dlg.result(), int(QDialog::Accepted));
        } else {
            QCOMPARE(dlg.result(), int(QDialog::Rejected));   // stays open for another try
        }
        QCOMPARE(devicesAddedOffGui(), added);
        QCOMPARE(pop.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void singleAddReportsRefusal()
    {
        PopCatcher pop;
        DevEncodeInfo dlg;
        dlg.Form()->oDevNameEdit->setText("Again");
        dlg.Form()->oDevAddr->setText("192.168.1.110");
        dlg.Form()->oUserEdit->setText("admin");
        dlg.Form()->addBtn->click();
        QCOMPARE(pop.texts(), QStringList{errorText(7)});
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The next dialog offers the credentials used last, and port 80.
        DevEncodeInfo next;
        QCOMPARE(next.Form()->oUserEdit->text(), QStringLiteral("admin"));
        QCOMPARE(next.Form()->oPortEdit->text(), QStringLiteral("80"));
    }

    // Each row breaks exactly one check. The first row uses single mode with an empty name; the
    // others use segment mode, rejecting a loopback start, a .255 end, an end below the start and
    // an empty user.
    void inputChecks_data()
    {
        QTest::addColumn<bool>("segment");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << false << "" << "" << "admin" << "The device name cannot be empty.";
        QTest::newRow("bad start") << true << "127.0.0.1" << "10.0.0.2" << "admin" << "Start IP is not a valid host address.";
        QTest::newRow("bad end") << true << "10.0.0.1" << "10.0.0.255" << "admin" << "End IP is not a valid host address.";
        QTest::newRow("end below start") << true << "10.0.0.9" << "10.0.0.2" << "admin" << "Start IP should be less than end IP.";
        QTest::newRow("no user") << true << "10.0.0.1" << "10.0.0.2" << "" << "Please enter the username.";
    }
    void inputChecks()
    {
        QFETCH(bool, segment);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, user);
        QFETCH(QString, message);
        PopCatcher pop;
        DevEncodeInfo dlg;
        if (segment)
            dlg.Form()->oMultiple->click();
        dlg.Form()->oIpStart->setText(start);
        dlg.Form()->oIpEnd->setText(end);
        dlg.Form()->oUserEdit->setText(user);
        SvcTesting::ClearJournal();
        // Enter on the keypad inside the user field submits the form just as the add button does.
        QTest::keyClick(dlg.Form()->oUserEdit, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(pop.texts(), QStringList{message});
        QCOMPARE(SvcTesting::CountCalls("DevAddElement"), 0);
        // A failed check must neither call the service nor write a user name; the file may be
        // absent or hold an empty entry.
        QVERIFY(!QFileInfo::exists(DevConfigIni::FilePath()) || DevConfigIni::Read("EncoderUserInfo", "User").isEmpty());
    }

    // The handler selects row 1 of the group tree and confirms. The resulting record ends in 2
    // instead of the -1 seen for plain adds, so the picked group reaches the service.
    void addToGroupUsesPickedGroup()
    {
        Answers answers;
        answers.onDialog = [](QDialog* d) {
            auto* dlg = qobject_cast<DevSelectGroupDlg*>(d);
            QVERIFY(dlg);
            TreeViewEx* tree = dlg->GroupTree();
            tree->setCurrentIndex(tree->model()->index(1, 0));
            dlg->findChild<QPushButton*>("btnPublic")->click();
        };
        UiSeam::Scoped seam(answers.handler());
        DevEncodeInfo dlg;
        dlg.Form()->oDevNameEdit->setText("Gate");
        dlg.Form()->oDevAddr->setText("192.168.2.3");
        dlg.Form()->oUserEdit->setText("admin");
        dlg.Form()->oPasswordEdit->setText(kDemoPassword);
        SvcTesting::ClearJournal();
        dlg.Form()->btnAddToGroup->click();
        QCOMPARE(answers.dialogs, QStringList{"DevSelectGroupDlg"});
        QCOMPARE(calls("DevAddElement"), QStringList{"Gate, 192.168.2.3, 80, 0, -1, 2"});
    }

    // 63 characters is the longest name the edit dialog accepts; at 64 it shows a message and
    // stays rejected.
    void editNameLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("message");
        QTest::newRow("63") << 63 << QString();
        QTest::newRow("64") << 64 << "The device name too long.";
    }
    void editNameLength()
    {
        QFETCH(int, length);
        QFETCH(QString, message);
        PopCatcher pop;
        CDeviceBean d;
        d.name = "Cam";
        d.address = "192.168.1.110";
        d.userName = "admin";
        DevEncodeManageEditDlg dlg(d);
        dlg.Form()->devNameEdit->setText(QString(length, QLatin1Char('n')));
        dlg.Form()->okBtn->click();
        QCOMPARE(pop.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(dlg.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }

    // Batch and single credentials live under separate keys of one section. Batch edit shows only
    // the user and password fields, prefilled from the batch keys, and it writes back only
    // BatchUser while leaving User alone. Both checked devices are modified, and device 110
    // afterwards reports the new user.
    void batchEditShowsCredentialsOnly()
    {
        DevConfigIni::WriteCredentials("EncoderUserInfo", "BatchUser", "batch", "BatchPassword", "b-secret");
        DevConfigIni::WriteCredentials("EncoderUserInfo", "User", "single", "Password", "s-secret");
        Answers answers;
        answers.onDialog = [](QDialog* d) {
            auto* dlg = qobject_cast<DevEncodeManageEditDlg*>(d);
            QVERIFY(dlg && dlg->IsBatch());
            QStringList visible;
            for (QLineEdit* e : dlg->findChildren<QLineEdit*>())
                if (e->isVisibleTo(dlg))
                    visible << e->objectName();
            visible.sort();
            QCOMPARE(visible, (QStringList{"passWordEdit", "userNameEdit"}));
            QCOMPARE(dlg->Form()->userNameEdit->text(), QStringLiteral("batch"));
            QCOMPARE(dlg->Form()->passWordEdit->text(), QStringLiteral("b-secret"));
            dlg->Form()->userNameEdit->setText("batch2");
            dlg->Form()->okBtn->click();
        };
        UiSeam::Scoped seam(answers.handler());
        DevEncode page;
        // Rows are found by deviceId rather than by position, so the test does not depend on the
        // model's row order.
        for (DEV_ID id : {110LL, 111LL})
            for (int r = 0; r < page.Devices().size(); ++r)
                if (page.Devices().at(r).deviceId == id)
                    page.Model()->setData(page.Model()->index(r, 0), Qt::Checked, Qt::CheckStateRole);
        SvcTesting::ClearJournal();
        page.Form()->oModifyEncDevBtn->click();
        QCOMPARE(answers.dialogs, QStringList{"DevEncodeManageEditDlg"});
        QCOMPARE(SvcTesting::CountCalls("DevModifyElement"), 2);
        QCOMPARE(DevConfigIni::Read("EncoderUserInfo", "BatchUser"), QStringLiteral("batch2"));
        QCOMPARE(DevConfigIni::Read("EncoderUserInfo", "User"), QStringLiteral("single"));
        CDeviceBean d;
        CServiceManager::GetInstance()->DevGetElement(110, d);
        QCOMPARE(d.userName, std::string("batch2"));
    }

    // Passing nullptr selects add mode: default port 82 and an Add button. Passing a device
    // selects edit mode: its port and an OK button.
    void decoderDialogModes()
    {
        DevDecoderInfo add;
        add.SetDevice(nullptr);
        QCOMPARE(add.findChild<QLineEdit*>("oDcPortEdit")->text(), QStringLiteral("82"));
        QCOMPARE(add.findChild<QPushButton*>("btnPublic")->text(), QStringLiteral("Add"));
        CDeviceBean d;
        d.deviceId = 132;
        d.name = "Decoding Unit";
        d.address = "192.168.1.132";
        d.port = 6036;
        d.userName = "device-user";
        DevDecoderInfo edit;
        edit.SetDevice(&d);
        QCOMPARE(edit.findChild<QLineEdit*>("oDcPortEdit")->text(), QStringLiteral("6036"));
        QCOMPARE(edit.findChild<QPushButton*>("btnPublic")->text(), QStringLiteral("OK"));
        QCOMPARE(edit.findChild<QLineEdit*>("oDcUserNameEdit")->text(), QString());   // remembered, not the device's
    }

    // A service failure injected with FailNext must leave the configuration file byte for byte
    // unchanged and the dialog open. Retrying with the same fields then succeeds.
    void refusedDecoderAddKeepsConfig()
    {
        DevConfigIni::WriteCredentials("DecoderUserInfo", "User", "old", "Password", "old-secret");
        const QByteArray before = fileBytes(DevConfigIni::FilePath());
        PopCatcher pop;
        DevDecoderInfo dlg;
        dlg.SetDevice(nullptr);
        QCOMPARE(dlg.findChild<QLineEdit*>("oDcUserNameEdit")->text(), QStringLiteral("old"));
        QCOMPARE(dlg.findChild<QLineEdit*>("oDcPasswordEdit")->text(), QStringLiteral("old-secret"));
        dlg.findChild<QLineEdit*>("oDcNameEdit")->setText("Wall 2");
        dlg.findChild<QLineEdit*>("ipWidget")->setText("192.168.3.2");
        dlg.findChild<QLineEdit*>("oDcUserNameEdit")->setText("admin");
        dlg.findChild<QLineEdit*>("oDcPasswordEdit")->setText(kDemoPassword);
        SvcTesting::FailNext("DevAddElement", 5013);
        dlg.findChild<QPushButton*>("btnPublic")->click();
        QCOMPARE(pop.texts(), QStringList{errorText(5013)});
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(fileBytes(DevConfigIni::FilePath()), before);
        // A second try succeeds and remembers the credentials.
        SvcTesting::ClearJournal();
        dlg.findChild<QPushButton*>("btnPublic")->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Decoder records differ from encoder ones in their fourth and fifth fields, 1 and 130
        // here against 0 and -1.
        QCOMPARE(calls("DevAddElement"), QStringList{"Wall 2, 192.168.3.2, 82, 1, 130, -1"});
        QCOMPARE(DevConfigIni::Read("DecoderUserInfo", "User"), QStringLiteral("admin"));
        // The stored password round-trips through DecryptPassword back to the typed text.
        QCOMPARE(DevConfigIni::DecryptPassword(DevConfigIni::Read("DecoderUserInfo", "Password")), QString(kDemoPassword));
    }

    // The credentials dialog requires a user name but accepts an empty password. Spaces typed into
    // the user field are dropped as they are entered.
    void credentialsDialog()
    {
        PopCatcher pop;
        Dev_AddEncodeInfo dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Device Info"));
        dlg.Form()->btnOK->click();
        QCOMPARE(pop.texts(), QStringList{"The username cannot be empty."});
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QTest::keyClicks(dlg.Form()->oUserEdit, "ad min");
        QCOMPARE(dlg.Form()->oUserEdit->text(), QStringLiteral("admin"));   // no space in a user name
        dlg.Form()->btnOK->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.GetUserName(), QStringLiteral("admin"));
        QCOMPARE(dlg.GetPassword(), QString());
    }

    // With 3 as the last argument, the thread stops after three successful adds. The already
    // managed second record costs a call but fills no place, so records 1 to 4 are tried, giving
    // four calls, the fifth is never tried, and the result is 0.
    void addThreadStopsAtFreePlaces()
    {
        QList<CDeviceBean> list;
        for (const char* a : {"192.168.2.31", "192.168.1.110", "192.168.2.32", "192.168.2.33", "192.168.2.34"}) {
            CDeviceBean d;
            d.name = a;
            d.address = a;
            d.userName = "admin";
            list << d;
        }
        SvcTesting::ClearJournal();
        DevAddThread t(list, -1, 3);
        t.start();
        QVERIFY(t.wait(10000));
        // The second is already managed: records one, three and four are added, five is not tried.
        QCOMPARE(SvcTesting::CountCalls("DevAddElement"), 4);
        QCOMPARE(t.GetResult(), 0);
    }
};

QV_TEST_CLASS(TestDevDialogs)
#include "tst_device_dialogs.moc"
