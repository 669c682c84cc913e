/*
 * Qt Test cases for LoginCloudDevice, the dialog that lists the devices of a cloud account and
 * remembers the chosen one. initTestCase puts both passwords into the environment before any case
 * runs. Each init then resets the service layer and logs in to the cloud with the test account, so
 * every case starts logged in. Message boxes are routed through UiSeam into m_messages, and
 * results are checked against the start-up settings, the log rows and the service call journal
 * kept by SvcTesting.
 */
#include "qv_test.h"
#include "CServiceManager.h"
#include "login_clouddevice.h"
#include "svc_testing.h"
#include "uiseam.h"
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
// Test credentials; init's cloud login with the account and the cloud password must return 0.
const char* const kAdminPw = "Adm1n-secret";
const char* const kCloudPw = "Cl0ud-secret";
const char* const kAccount = "demo@quorvex.cloud";

// First push button, in findChildren order, whose text equals the given text; nullptr when none
// matches.
QPushButton* button(QWidget* w, const QString& text)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}
} // namespace

class TestLoginCloudDevice : public QObject
{
    Q_OBJECT

    QStringList m_messages;

    // Clicks the centre of the row's rectangle on the viewport, which is the widget that receives
    // mouse events in an item view. With twice set, a single click comes first and then a
    // double-click.
    void clickRow(QListWidget* list, int row, bool twice = false)
    {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void initTestCase()
    {
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw);
        qputenv("QUORVEX_CLOUD_PASSWORD", kCloudPw);
    }
    void init()
    {
        SvcTesting::Reset();
        m_messages.clear();
        QCOMPARE(CServiceManager::GetInstance()->SessionLoginCloud(1, kAccount, kCloudPw), 0);
    }

    // Account row first, offline rows disabled; clicks on them never choose a device.
    void listAndChoice_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("doubleClick");
        // -5 is set as the result before the clicks, so still reading -5 means the dialog never
        // finished.
        QTest::addColumn<int>("result");      // -5: still open
        QTest::addColumn<QString>("device");  // stored on success
        QTest::newRow("online, OK") << 1 << false << 0 << "VMS0001";
        QTest::newRow("online, double-click") << 3 << true << 0 << "VMS0003";
        // Rows 0 and 2 carry Qt::NoItemFlags, so clicking them selects nothing, and OK then only
        // shows the selection message.
        QTest::newRow("offline") << 2 << false << -5 << "";
        QTest::newRow("account row") << 0 << false << -5 << "";
    }
    void listAndChoice()
    {
        QFETCH(int, row);
        QFETCH(bool, doubleClick);
        QFETCH(int, result);
        QFETCH(QString, device);
        UiSeam::Scoped seam([this](const UiSeam::Request& r) {
            m_messages << r.text;
            return UiSeam::Reply{};
        });
        LoginCloudDevice dlg(nullptr);
        dlg.SetCloudAccount(kAccount);
        dlg.show();
        auto* list = dlg.findChild<QListWidget*>("cloudDevList");
        // Four rows: the account row first, then the devices, with the offline one at row 2.
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->item(0)->text(), QString("Cloud Account  ") + kAccount);
        QCOMPARE(list->item(0)->flags(), Qt::NoItemFlags);
        QCOMPARE(list->item(2)->text(), QString("Warehouse VMS"));
        QCOMPARE(list->item(2)->flags(), Qt::NoItemFlags);
        QVERIFY(list->item(1)->flags() & Qt::ItemIsEnabled);

        // Only log rows written after this number are checked, so earlier logins in init do not
        // count.
        const long long logged = SvcTesting::LastLogNumber();
        dlg.setResult(-5);
        clickRow(list, row, doubleClick);
        // A double-click accepts on its own; a single click still needs OK.
        if (!doubleClick)
            QTest::mouseClick(button(&dlg, "OK"), Qt::LeftButton);
        QCOMPARE(dlg.result(), result);
        CStartupParam param;
        CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_STARTUP, &param);
        // An empty stored device shows that a failed choice wrote nothing.
        QCOMPARE(QString::fromStdString(param.strCloudDevice), device);
        if (result == 0) {
            QVERIFY(m_messages.isEmpty());
            QCOMPARE(param.strLoginUserName, std::string(kAccount));
            QCOMPARE(CServiceManager::GetInstance()->SessionGetLoginStatus(), 1);
            // The remembered device is no configuration change: no row of the start-up section.
            for (const QString& logRow : SvcTesting::LogRowsAfter(logged))
                QVERIFY2(!logRow.startsWith(QStringLiteral("106 ")), qPrintable(logRow));
            // A new opening starts without a choice.
            dlg.setResult(-5);
            QTest::mouseClick(button(&dlg, "OK"), Qt::LeftButton);
        }
        QCOMPARE(m_messages, QStringList{"Please select one device."});
        // The device login runs once on success and never on a refused choice.
        QVERIFY(SvcTesting::JournalOps().count("SessionLoginCloudDev") == (result == 0 ? 1 : 0));
    }

    void closeGivesMinusOne()
    {
        LoginCloudDevice dlg(nullptr);
        dlg.SetCloudAccount(kAccount);
        dlg.show();
        QTest::keyClick(&dlg, Qt::Key_Escape);
        // Escape yields -1 rather than QDialog::Rejected's 0, and it also hides the dialog.
        QCOMPARE(dlg.result(), -1);
        QVERIFY(!dlg.isVisible());
    }

    void natType_data()
    {
        QTest::addColumn<int>("fail");
        QTest::addColumn<QString>("text");
        QTest::newRow("full cone") << 0 << "NAT Type: Full cone NAT";
        QTest::newRow("failure") << 9 << "Failed";
    }
    void natType()
    {
        QFETCH(int, fail);
        QFETCH(QString, text);
        // Error code 9 injected into the next GetNatType call makes detection end in the "Failed"
        // text.
        if (fail)
            SvcTesting::FailNext("GetNatType", fail);
        LoginCloudDevice dlg(nullptr);
        dlg.SetServerArea(1);
        dlg.show();
        QPushButton* detect = button(&dlg, "Network Detect");
        QTest::mouseClick(detect, Qt::LeftButton);
        // The button stays disabled while detection runs and is enabled again once the answer
        // arrives, which is what QTRY_VERIFY waits for.
        QVERIFY(!detect->isEnabled());
        QTRY_VERIFY(detect->isEnabled());
        QLabel* mess = nullptr;
        // The label has no object name, so it is found by its text; the last match wins.
        for (QLabel* l : dlg.findChildren<QLabel*>())
            if (l->text().startsWith("NAT") || l->text() == "Failed")
                mess = l;
        QVERIFY(mess);
        QCOMPARE(mess->text(), text);
    }

    // Every code of the table, and one outside it that leaves the label as it was.
    void natTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        const char* texts[] = {"NAT Type: Unidentified", "Failed", "NAT Type: No NAT, public IP, no firewall",
                               "NAT Type: UDP blocked", "NAT Type: Full cone NAT", "NAT Type: Restricted cone NAT",
                               "NAT Type: Port restricted cone NAT", "NAT Type: Symmetric NAT",
                               "NAT Type: No NAT, public IP, symmetric UDP firewall"};
        // Codes 0 to 8 index the table in order, for example code 4 gives "NAT Type: Full cone
        // NAT".
        for (int i = 0; i < 9; ++i)
            QTest::newRow(texts[i]) << i << texts[i];
        QTest::newRow("unknown") << 9 << "Detecting... Please wait.";
    }
    void natTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        LoginCloudDevice dlg(nullptr);
        dlg.show();
        // Runs one real detection first, so the label holds the full cone text that the service
        // answers with by default.
        dlg.OnGetNatType();
        QPushButton* detect = button(&dlg, "Network Detect");
        QTRY_VERIFY(detect->isEnabled());   // the service's answer arrived; the thread is gone
        QLabel* mess = nullptr;
        for (QLabel* l : dlg.findChildren<QLabel*>())
            if (l->text() == "NAT Type: Full cone NAT")
                mess = l;
        QVERIFY(mess);
        dlg.OnSetNatType(code);
        // Code 9 lies outside the table and leaves the label as the detection set it.
        QCOMPARE(mess->text(), code == 9 ? QString("NAT Type: Full cone NAT") : text);
    }
};

QV_TEST_CLASS(TestLoginCloudDevice)
#include "tst_login_clouddevice.moc"
