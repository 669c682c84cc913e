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

// The default data path is joined to "outbox" and "import" with no separator added, so these tests
// expect that path to end in one.
QString dataDir()
{
    return QString::fromStdString(CCommonUtil::GetDefaultDataPath());
}

// Collects the sent letters as text, one entry per readable .eml file in name order; a file that
// cannot be opened is skipped rather than failing the test, so the count covers readable letters
// only.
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

// Reads a section and writes it back, with one field changed when asked.
int writeBack(int section, bool change)
{
    switch (section) {
    case SYS_CFG_VIDEO: {
        CVideoParam p;
        svcm()->GetSysConfig(section, &p);
        // With change false every case stores exactly what it read, which lets rowOnlyForAChange
        // check that an identical write logs nothing.
        p.nDisplayMode += change ? 1 : 0;
        return svcm()->SetSysConfig(section, &p);
    }
    case SYS_CFG_SNAPSHOT: {
        CSnapshotParam p;
        svcm()->GetSysConfig(section, &p);
        if (change)
            p.strSnapPath += "other/";
        return svcm()->SetSysConfig(section, &p);
    }
    case SYS_CFG_STARTUP: {
        CStartupParam p;
        svcm()->GetSysConfig(section, &p);
        if (change)
            p.strSystemPassword += "x";   // a password alone is a change too
        return svcm()->SetSysConfig(section, &p);
    }
    case SYS_CFG_LOG: {
        CLogParam p;
        svcm()->GetSysConfig(section, &p);
        // Steps through 0..3 and wraps, e.g. 3 becomes 0 and 1 becomes 2, so a stored value in
        // that range comes back different.
        p.opLogPeriod = change ? (p.opLogPeriod + 1) % 4 : p.opLogPeriod;
        return svcm()->SetSysConfig(section, &p);
    }
    case SYS_CFG_ALARM: {
        CAlarmParam p;
        svcm()->GetSysConfig(section, &p);
        p.nRepeatTimes += change ? 1 : 0;
        return svcm()->SetSysConfig(section, &p);
    }
    case SYS_CFG_EMAIL: {
        CEmailParam p;
        svcm()->GetSysConfig(section, &p);
        if (change)
            p.strPassword += "x";
        return svcm()->SetSysConfig(section, &p);
    }
    case SYS_CFG_LANGUAGE: {
        std::string code;
        svcm()->GetSysConfig(section, &code);
        if (change)
            code = code == "Eng" ? "Chs" : "Eng";
        return svcm()->SetSysConfig(section, &code);
    }
    default:
        // An unknown section makes no service call at all, and the -1 fails the caller's
        // comparison with 0.
        return -1;
    }
}

} // namespace

class TestSvcSysConfig : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The outbox and the import stage are removed after Reset so that outbox() and the stage
        // file counts start empty; each test then begins logged in as admin.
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
        // Only this row should send: authentication is on, and both a user and a password are
        // given.
        QTest::newRow("sent") << "smtp.example.com" << 1 << "vms" << "Pw-1" << "a@example.com" << 0;
        QTest::newRow("no server") << "" << 0 << "" << "" << "a@example.com" << 2040;
        QTest::newRow("auth without user") << "smtp" << 1 << "" << "Pw-1" << "a@example.com" << 2041;
        QTest::newRow("auth without password") << "smtp" << 1 << "vms" << "" << "a@example.com" << 2041;
        // This row and the next expect the same code, so a recipient with no at sign and a
        // recipient carrying a line break are refused alike.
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
        // The settings go in as an argument; the stored mail section is not read for the letter.
        QCOMPARE(svcm()->SendMail(p, letter), expected);
        const QStringList letters = outbox();
        // A refused letter leaves the outbox empty, a sent one leaves exactly one file.
        QCOMPARE(letters.size(), expected == 0 ? 1 : 0);
        if (expected == 0) {
            QVERIFY(letters.first().contains(QStringLiteral("To: a@example.com\r\n")));
            // The password may be used to log in to the server but must not appear in the letter's
            // text.
            QVERIFY(!letters.first().contains(password));
        }
        // Section 202 is not touched by a test letter, and the password is never journalled.
        CEmailParam stored;
        svcm()->GetSysConfig(SYS_CFG_EMAIL, &stored);
        // After init's Reset the stored server is empty; had SendMail stored p, this would hold
        // the row's server instead.
        QCOMPARE(stored.strSmtpServer, std::string());
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            QVERIFY(password.isEmpty() || !c.args.contains(password));
    }

    void testLetterNeedsThePermission()
    {
        svcm()->SessionLogout();
        // operator1 is expected to be refused the letter; the test asserts a non-zero result only,
        // not a particular code.
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("operator1")), 0);
        CEmailParam p;
        p.strSmtpServer = "smtp";
        p.strRecipient1 = "a@example.com";
        CEmailLetter letter;
        QVERIFY(svcm()->SendMail(p, letter) != 0);
        QVERIFY(outbox().isEmpty());
    }

    // A write logs its section's row only when the stored values change, a reset likewise.
    void rowOnlyForAChange_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("code");
        QTest::newRow("video") << int(SYS_CFG_VIDEO) << 102;
        QTest::newRow("snapshot") << int(SYS_CFG_SNAPSHOT) << 104;
        QTest::newRow("start-up") << int(SYS_CFG_STARTUP) << 106;
        QTest::newRow("log") << int(SYS_CFG_LOG) << 108;
        QTest::newRow("alarm") << int(SYS_CFG_ALARM) << 109;
        QTest::newRow("mail") << int(SYS_CFG_EMAIL) << 111;
        QTest::newRow("language") << int(SYS_CFG_LANGUAGE) << 113;
    }
    void rowOnlyForAChange()
    {
        QFETCH(int, section);
        QFETCH(int, code);
        // Each expected log row is exactly the section's code followed by " 0 ", e.g. "102 0 " for
        // video.
        const QString row = QStringLiteral("%1 0 ").arg(code);
        long long before = SvcTesting::LastLogNumber();
        // Two unchanged writes in a row, so the second cannot be told apart from the first by the
        // stored values, and neither may log a row.
        QCOMPARE(writeBack(section, false), 0);
        QCOMPARE(writeBack(section, false), 0);
        QCOMPARE(SvcTesting::LogRowsAfter(before), QStringList());
        QCOMPARE(writeBack(section, true), 0);
        // Rows are counted from the same starting number, so the two unchanged writes plus this
        // changed one must add exactly one row.
        QCOMPARE(SvcTesting::LogRowsAfter(before), QStringList{row});
        if (section == SYS_CFG_LANGUAGE)
            return;   // no defaults to go back to
        before = SvcTesting::LastLogNumber();
        // The first reset undoes the change just made and logs one row; the second finds the
        // defaults already stored and logs nothing.
        QCOMPARE(svcm()->ResetSysConfig(section), 0);
        QCOMPARE(svcm()->ResetSysConfig(section), 0);
        QCOMPARE(SvcTesting::LogRowsAfter(before), QStringList{row});
        // A refusal is still logged as one, changed or not.
        svcm()->SessionLogout();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("operator1")), 0);
        before = SvcTesting::LastLogNumber();
        // For operator1 only these four sections are refused; snapshot and alarm writes go
        // through, and language has already returned above.
        const bool needsRight = section == SYS_CFG_VIDEO || section == SYS_CFG_STARTUP || section == SYS_CFG_LOG
                                || section == SYS_CFG_EMAIL;
        // An unchanged write is used here, so a row appearing for a refused section comes from the
        // refusal itself, not from a change of values.
        QCOMPARE(writeBack(section, false) != 0, needsRight);
        QCOMPARE(SvcTesting::LogRowsAfter(before).size(), needsRight ? 1 : 0);
    }

    // The start-up section (system auto-login, server) needs Client Configuration like the
    // other sections: with no login or without the permission neither a write nor a reset
    // stores anything; an administrator's write does.
    void startupNeedsClientConfiguration_data()
    {
        QTest::addColumn<QString>("user");   // empty: nobody logged in
        QTest::addColumn<int>("result");
        QTest::newRow("no login") << QString() << 2001;
        QTest::newRow("operator3") << "operator3" << 2026;
        QTest::newRow("operator1") << "operator1" << 2026;
        QTest::newRow("admin1") << "admin1" << 0;
    }
    void startupNeedsClientConfiguration()
    {
        QFETCH(QString, user);
        QFETCH(int, result);
        CStartupParam before;
        QCOMPARE(svcm()->GetSysConfig(SYS_CFG_STARTUP, &before), 0);
        // A known server address is stored as admin first, so a refused write or reset can be
        // shown to have left it in place.
        before.strServerAddress = "10.0.0.1";
        QCOMPARE(svcm()->SetSysConfig(SYS_CFG_STARTUP, &before), 0);
        svcm()->SessionLogout();
        // An empty user leaves the session logged out for the "no login" row.
        if (!user.isEmpty())
            QCOMPARE(SvcTesting::LoginAs(user), 0);
        CStartupParam planted = before;
        // The planted values change system auto-login, its credentials and the server at once, so
        // any one of them leaking into the store fails the comparison below.
        planted.nSystemAutoLogin = 1;
        planted.strSystemUserName = "admin";
        planted.strSystemPassword = "Planted-1";
        planted.strServerAddress = "203.0.113.9";
        QCOMPARE(svcm()->SetSysConfig(SYS_CFG_STARTUP, &planted), result);
        CStartupParam stored;
        QCOMPARE(svcm()->GetSysConfig(SYS_CFG_STARTUP, &stored), 0);
        // A refused write must leave everything as before; an accepted one stores the planted
        // values whole.
        QVERIFY(stored == (result == 0 ? planted : before));
        // The same struct is written again under section number 100 through a plain void pointer,
        // and must meet the same check and give the same code as the typed call.
        QCOMPARE(svcm()->SetSysConfig(100, static_cast<void*>(&planted)), result);
        QCOMPARE(svcm()->ResetSysConfig(SYS_CFG_STARTUP), result);
        QCOMPARE(svcm()->GetSysConfig(SYS_CFG_STARTUP, &stored), 0);
        QCOMPARE(stored.strServerAddress, std::string(result == 0 ? "127.0.0.1" : "10.0.0.1"));
        // Auto-login is off and the system password empty either way: a reset cleared them, or the
        // planted values never reached the store.
        QCOMPARE(stored.nSystemAutoLogin, 0);
        QCOMPARE(stored.strSystemPassword, std::string());
    }

    // The login dialog's memory: its fields only, no row, and only with a user logged in.
    void loginMemoryWritesNoRow()
    {
        CStartupParam p;
        svcm()->GetSysConfig(SYS_CFG_STARTUP, &p);
        p.strSystemUserName = "kept";
        // "kept" is stored through the normal write so that the dialog's save below can be shown
        // not to overwrite it.
        QCOMPARE(svcm()->SetSysConfig(SYS_CFG_STARTUP, &p), 0);
        const long long before = SvcTesting::LastLogNumber();
        CStartupParam memory = p;
        memory.nAutoLogin = 1;
        memory.nSavePassword = 1;
        memory.strServerAddress = "10.0.0.9";
        memory.nServerPort = 9100;
        memory.strLoginUserName = "operator1";
        memory.strLoginPassword = "Login-Pw-1";
        memory.strCloudDevice = "dev-7";
        // The dialog save is given system fields too; the service is expected to drop them and
        // store only the dialog's own fields.
        memory.strSystemUserName = "changed";   // not the dialog's to change
        memory.nSystemAutoLogin = 1;
        QCOMPARE(svcm()->SessionSaveLoginParam(memory), 0);
        // Saving the login dialog's fields adds no log row, unlike a SetSysConfig write that
        // changes values.
        QCOMPARE(SvcTesting::LogRowsAfter(before), QStringList());
        CStartupParam stored;
        svcm()->GetSysConfig(SYS_CFG_STARTUP, &stored);
        // The expected result is the dialog's values with the system user name and system
        // auto-login taken back from p.
        CStartupParam want = memory;
        want.strSystemUserName = "kept";
        want.nSystemAutoLogin = p.nSystemAutoLogin;
        QVERIFY(stored == want);
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            QVERIFY(!c.args.contains(QStringLiteral("Login-Pw-1")));
        // Without a login nothing is stored.
        svcm()->SessionLogout();
        memory.strLoginUserName = "nobody";
        // Logged out, the save is refused, and the earlier "operator1" remains because "nobody"
        // was never stored.
        QVERIFY(svcm()->SessionSaveLoginParam(memory) != 0);
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
        svcm()->GetSysConfig(SYS_CFG_STARTUP, &stored);
        QCOMPARE(stored.strLoginUserName, std::string("operator1"));
    }

    void gpuAbilities()
    {
        tagGpuAbleState state;
        // SetGpuMode fills state with the abilities; after Reset both codecs report 1.
        QCOMPARE(svcm()->SetGpuMode(1, state), 0);
        QCOMPARE(state.nH264Able, 1);
        QCOMPARE(state.nH265Able, 1);
        // With the first ability set to 0 only nH264Able drops, so in this trace the first
        // argument drives H.264 and the second H.265.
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
        // All three passwords end in "-Pw-77", so one substring check over the staged files
        // catches any of them.
        start.strLoginPassword = "Login-Pw-77";
        start.strSystemPassword = "System-Pw-77";
        start.strCloudPassword = "Cloud-Pw-77";
        QCOMPARE(svcm()->SetSysConfig(SYS_CFG_STARTUP, &start), 0);
        QTemporaryDir dir;
        // The archive lives in a temporary directory, removed when dir leaves scope at the end of
        // the test.
        const std::string zip = dir.filePath(QStringLiteral("c.zip")).toStdString();
        QCOMPARE(svcm()->ExportSysConfig(zip), 0);
        // Importing unpacks the archive into the "import" stage under the data path instead of
        // applying it; the export holds 11 files.
        QCOMPARE(svcm()->ImportSysConfig(zip), 0);
        const QDir stage(dataDir() + QStringLiteral("import"));
        QCOMPARE(stage.entryList(QDir::Files).size(), 11);
        for (const QString& n : stage.entryList(QDir::Files)) {
            QFile f(stage.filePath(n));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(!f.readAll().contains("-Pw-77"));
        }
        QCOMPARE(svcm()->TakeImportCfgEffect(), 11);   // SVC_ERR_BUSY: the service runs
        // Because the busy service refused to apply it, the stage is left on disk.
        QVERIFY(stage.exists());
        // A second import replaces the stage as a whole.
        QCOMPARE(svcm()->ImportSysConfig(zip), 0);
        QCOMPARE(stage.entryList(QDir::Files).size(), 11);
        // The old stage is not left behind under "import.old" after being replaced.
        QVERIFY(!QFileInfo::exists(dataDir() + QStringLiteral("import.old")));
    }
};
QV_TEST_CLASS(TestSvcSysConfig)

#include "tst_svc_sysconfig.moc"
