// Service side of the client configuration: test letters with given settings, the GPU
// abilities, and the configuration archive's passwords, product check and stage.
#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_rec_alarm.h"
#include "svc_testing.h"
#include "svc_testing_config.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

QString dataDir()
{
    return QString::fromStdString(CCommonUtil::GetDefaultDataPath());
}

QStringList outbox()
{
    QDir dir(dataDir() + QStringLiteral("outbox"));
    QStringList texts;
    for (const QString& n : dir.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(n));
        if (f.open(QIODevice::ReadOnly))
            texts << QString::fromUtf8(f.readAll());
    }
    return texts;
}

} // namespace

class TestSvcSysConfig : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        SvcTesting::Reset();
        QDir(dataDir() + QStringLiteral("outbox")).removeRecursively();
        QDir(dataDir() + QStringLiteral("import")).removeRecursively();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }
    void cleanup() { svcm()->SessionLogout(); }

    void testLetterChecks_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("auth");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<int>("expected");
        QTest::newRow("sent") << "smtp.example.com" << 1 << "vms" << "Pw-1" << "a@example.com" << 0;
        QTest::newRow("no server") << "" << 0 << "" << "" << "a@example.com" << 2040;
        QTest::newRow("auth without user") << "smtp" << 1 << "" << "Pw-1" << "a@example.com" << 2041;
        QTest::newRow("auth without password") << "smtp" << 1 << "vms" << "" << "a@example.com" << 2041;
        QTest::newRow("no at sign") << "smtp" << 0 << "" << "" << "guard" << 2042;
        QTest::newRow("line break") << "smtp" << 0 << "" << "" << "a@example.com\r\nBcc: x@evil" << 2042;
    }
    void testLetterChecks()
    {
        QFETCH(QString, server);
        QFETCH(int, auth);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, recipient);
        QFETCH(int, expected);
        CEmailParam p;
        p.strSmtpServer = server.toStdString();
        p.nUseAuth = auth;
        p.strUserName = user.toStdString();
        p.strPassword = password.toStdString();
        p.strSender = "vms@example.com";
        p.strRecipient1 = recipient.toStdString();
        CEmailLetter letter;
        letter.strSubject = "Test Mail";
        letter.strContent = "body";
        QCOMPARE(svcm()->SendMail(p, letter), expected);
        const QStringList letters = outbox();
        QCOMPARE(letters.size(), expected == 0 ? 1 : 0);
        if (expected == 0) {
            QVERIFY(letters.first().contains(QStringLiteral("To: a@example.com\r\n")));
            QVERIFY(!letters.first().contains(password));
        }
        // Section 202 is not touched by a test letter, and the password is never journalled.
        CEmailParam stored;
        svcm()->GetSysConfig(SYS_CFG_EMAIL, &stored);
        QCOMPARE(stored.strSmtpServer, std::string());
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            QVERIFY(password.isEmpty() || !c.args.contains(password));
    }

    void testLetterNeedsThePermission()
    {
        svcm()->SessionLogout();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("operator1")), 0);
        CEmailParam p;
        p.strSmtpServer = "smtp";
        p.strRecipient1 = "a@example.com";
        CEmailLetter letter;
        QVERIFY(svcm()->SendMail(p, letter) != 0);
        QVERIFY(outbox().isEmpty());
    }

    void gpuAbilities()
    {
        tagGpuAbleState state;
        QCOMPARE(svcm()->SetGpuMode(1, state), 0);
        QCOMPARE(state.nH264Able, 1);
        QCOMPARE(state.nH265Able, 1);
        SvcTesting::SetGpuAbility(0, 1);
        QCOMPARE(svcm()->SetGpuMode(1, state), 0);
        QCOMPARE(state.nH264Able, 0);
        QCOMPARE(state.nH265Able, 1);
    }

    // Start-up passwords never reach the archive; the stage waits while the service runs.
    void archiveWithoutPasswordsAndStage()
    {
        CStartupParam start;
        svcm()->GetSysConfig(SYS_CFG_STARTUP, &start);
        start.strLoginPassword = "Login-Pw-77";
        start.strSystemPassword = "System-Pw-77";
        start.strCloudPassword = "Cloud-Pw-77";
        QCOMPARE(svcm()->SetSysConfig(SYS_CFG_STARTUP, &start), 0);
        QTemporaryDir dir;
        const std::string zip = dir.filePath(QStringLiteral("c.zip")).toStdString();
        QCOMPARE(svcm()->ExportSysConfig(zip), 0);
        QCOMPARE(svcm()->ImportSysConfig(zip), 0);
        const QDir stage(dataDir() + QStringLiteral("import"));
        QCOMPARE(stage.entryList(QDir::Files).size(), 11);
        for (const QString& n : stage.entryList(QDir::Files)) {
            QFile f(stage.filePath(n));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(!f.readAll().contains("-Pw-77"));
        }
        QCOMPARE(svcm()->TakeImportCfgEffect(), 11);   // SVC_ERR_BUSY: the service runs
        QVERIFY(stage.exists());
        // A second import replaces the stage as a whole.
        QCOMPARE(svcm()->ImportSysConfig(zip), 0);
        QCOMPARE(stage.entryList(QDir::Files).size(), 11);
        QVERIFY(!QFileInfo::exists(dataDir() + QStringLiteral("import.old")));
    }
};
QV_TEST_CLASS(TestSvcSysConfig)

#include "tst_svc_sysconfig.moc"
