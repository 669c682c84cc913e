/*
 * Tests the about dialog: the texts, link, icons and size it takes from the system configuration,
 * the build line revealed by double-clicking the version, the fallback to the build name when the
 * configuration read fails, and which addresses it passes to the desktop. A UrlSink is registered
 * as the handler for five URL schemes, so every address the dialog opens is recorded instead of
 * launched. init empties the sink before each test, so a count always belongs to one test.
 */
#include "qv_test.h"
#include "shell_about_dlg.h"
#include "svc_testing.h"
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>

// Receives the addresses the dialog hands to the desktop.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    // Every address delivered to open, in arrival order; cleared by init so each test counts from
    // zero.
    QList<QUrl> opened;
public slots:
    // Registered by its method name in initTestCase, so it must stay a slot with this name and
    // signature for addresses to arrive.
    void open(const QUrl& url) { opened.append(url); }
};

class TestAboutDlg : public QObject
{
    Q_OBJECT
    UrlSink m_sink;

private slots:
    void initTestCase()
    {
        // The sink also takes file, ftp and javascript, so an address the dialog should refuse
        // would still be counted if it were passed on, and never reaches the system.
        for (const char* scheme : {"http", "https", "file", "ftp", "javascript"})
            QDesktopServices::setUrlHandler(scheme, &m_sink, "open");
    }
    void cleanupTestCase()
    {
        // Removes the same five handlers so later code in the process gets the default desktop
        // behaviour again.
        for (const char* scheme : {"http", "https", "file", "ftp", "javascript"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    void init() { m_sink.opened.clear(); }

    void showsCustomisation()
    {
        AboutDlg dlg(nullptr);
        QCOMPARE(dlg.findChild<QLabel*>("lblAppName")->text(), QString("Quorvex"));
        QCOMPARE(dlg.windowTitle(), QString("About Quorvex"));
        QCOMPARE(dlg.findChild<QLabel*>("lblOutVer")->text(), QString("V1.0.0"));
        QLabel* link = dlg.findChild<QLabel*>("lblCopyright");
        QVERIFY(link);
        QVERIFY(link->text().contains("href = \"https://www.quorvex.example/\""));
        QVERIFY(!dlg.findChild<QPushButton*>("CopyrightIcon")->isHidden());
        QVERIFY(dlg.findChild<QLabel*>("lblApp")->isHidden()); // no mobile app in this build
        QVERIFY(dlg.findChild<QPushButton*>("QRCode")->isHidden());
        QCOMPARE(dlg.width(), 424);
        QCOMPARE(dlg.height(), 240);

        // The build line appears on a double-click on the version and stays.
        dlg.show();
        QLabel* build = dlg.findChild<QLabel*>("lblBuildTime");
        QVERIFY(build->isHidden());
        // The first double-click, on the version caption, reveals the build line; the second, on
        // the version value, checks that it does not hide it again.
        QTest::mouseDClick(dlg.findChild<QLabel*>("lblVersion"), Qt::LeftButton);
        QVERIFY(!build->isHidden());
        QVERIFY(build->text().contains(" Built on "));
        QTest::mouseDClick(dlg.findChild<QLabel*>("lblOutVer"), Qt::LeftButton);
        QVERIFY(!build->isHidden());
    }

    void failedReadShowsBuildName()
    {
        SvcTesting::FailNext("GetSysConfig", 1);
        AboutDlg dlg(nullptr);
        QCOMPARE(dlg.findChild<QLabel*>("lblOutVer")->text(), AboutDlg::BuildName());
        QVERIFY(dlg.findChild<QPushButton*>("CopyrightIcon")->isHidden());
        QVERIFY(!dlg.findChild<QLabel*>("lblCopyright"));
    }

    void opensWebAddressesOnly_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://www.quorvex.example/" << true;
        // The unencoded space checks that such an address is still passed on.
        QTest::newRow("http") << "http://example.org/a b" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("ftp") << "ftp://example.org/" << false;
        // Text without a scheme is not taken as a web address and is dropped.
        QTest::newRow("no scheme") << "www.example.org" << false;
    }
    void opensWebAddressesOnly()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        AboutDlg dlg(nullptr);
        // openUrl is reached by name through the meta-object, so it must stay invokable. An exact
        // count of 0 or 1 also shows that an address is never opened twice.
        QMetaObject::invokeMethod(&dlg, "openUrl", Q_ARG(QString, url));
        QCOMPARE(m_sink.opened.size(), opened ? 1 : 0);
    }
};

QV_TEST_CLASS(TestAboutDlg)
#include "tst_about_dlg.moc"
