/*
 * Qt Test cases for the LoginDlg singleton: its form, input checks, failed and successful logins
 * with what they store, the remembered server list in the module INI file, closing rules, the
 * language code filter, the lock screen and the favourites signals. Because one dialog instance
 * serves every case, init resets the site and hides the dialog, clears its result, prepares it for
 * a start login and shows it again. cleanup hides it and resets the module configuration. Messages
 * are read from the texts collected by shelltest::Answers, and service calls from the SvcTesting
 * journal.
 */
#include "qv_test.h"
#include "custom_check.h"
#include "frame.h"
#include "login_dlg.h"
#include "shell_testutil.h"
#include "svc_testing_config.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

using namespace shelltest;

class TestLoginDlg : public QObject
{
    Q_OBJECT

    LoginDlg* dlg() { return LoginDlg::GetInstance(); }
    QLineEdit* edit(const char* name) { return dlg()->findChild<QLineEdit*>(QLatin1String(name)); }
    CustomCheck* check(const char* name) { return dlg()->findChild<CustomCheck*>(QLatin1String(name)); }
    // CustomCheck wraps a QCheckBox; the click goes to that inner box, as a user's would.
    void click(CustomCheck* c) { QTest::mouseClick(c->findChild<QCheckBox*>(), Qt::LeftButton); }
    QPushButton* button(const char* name) { return dlg()->findChild<QPushButton*>(QLatin1String(name)); }

    // Clears both fields first, because the singleton keeps the text typed in earlier cases and
    // keyClicks would append to it.
    void type(const QString& user, const QString& password)
    {
        edit("lineEdit_UserName")->clear();
        edit("lineEdit_Pwd")->clear();
        QTest::keyClicks(edit("lineEdit_UserName"), user);
        QTest::keyClicks(edit("lineEdit_Pwd"), password);
    }
    CStartupParam startup()
    {
        CStartupParam p;
        CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_STARTUP, &p);
        return p;
    }
    // Raw value of Login/Servers in the module INI, with entries separated by '$' as the
    // rememberedServers rows show.
    QString servers()
    {
        QSettings s(moduleConfigPath(), QSettings::IniFormat);
        return s.value("Login/Servers").toString();
    }
    void storeServers(const QString& value)
    {
        QSettings s(moduleConfigPath(), QSettings::IniFormat);
        s.setValue("Login/Servers", value);
        // Syncs and checks the status so the dialog's next load reads what was just written.
        s.sync();
        QCOMPARE(s.status(), QSettings::NoError);
    }

private slots:
    void init()
    {
        resetSite();
        dlg()->hide();
        dlg()->setResult(0);
        // Each case starts from the start-up login mode, whatever mode the previous case left.
        dlg()->InitLoginMode(LOGIN_MODE_START);
        dlg()->show();
        // Key and mouse events are sent only after the window is actually exposed.
        QVERIFY(QTest::qWaitForWindowExposed(dlg()));
    }
    void cleanup()
    {
        dlg()->hide();
        resetModuleConfig();
    }

    void formAsShown()
    {
        QCOMPARE(dlg()->objectName(), QStringLiteral("DialogBK"));
        QCOMPARE(dlg()->minimumWidth(), 550);
        QCOMPARE(dlg()->maximumWidth(), 550);
        QVERIFY(dlg()->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(!dlg()->windowFlags().testFlag(Qt::BypassWindowManagerHint));
        QVERIFY(button("FrameClose")->isVisible());
        QVERIFY(button("btnLogin")->isVisible());
        for (const char* hidden : {"PanelFrame6", "frame", "frame_2", "frame_serarea"})
            QVERIFY2(!dlg()->findChild<QWidget*>(QLatin1String(hidden))->isVisible(), hidden);
        QCOMPARE(edit("lineEdit_UserName")->maxLength(), 32);
        QCOMPARE(edit("lineEdit_Pwd")->echoMode(), QLineEdit::Password);
        // The clear button follows the password text.
        QVERIFY(!button("clearPassword")->isVisible());
        QTest::keyClicks(edit("lineEdit_Pwd"), "x");
        QVERIFY(button("clearPassword")->isVisible());
        QTest::mouseClick(button("clearPassword"), Qt::LeftButton);
        QVERIFY(edit("lineEdit_Pwd")->text().isEmpty());
    }

    void emptyUserNameAsksForIt()
    {
        Answers answers;
        type(QString(), "whatever");
        QTest::mouseClick(button("btnLogin"), Qt::LeftButton);
        QCOMPARE(answers.texts, QStringList{"Please enter the username."});
        // Validation stops before the service: no SessionLogin call, and the dialog stays open.
        QCOMPARE(SvcTesting::CountCalls("SessionLogin"), 0);
        QVERIFY(dlg()->isVisible());
    }

    void failedLoginShowsOneText_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("injected");
        QTest::newRow("wrong password") << "admin" << "wrong" << 0;
        QTest::newRow("unknown user") << "nobody" << "x" << 0;
        QTest::newRow("empty password") << "admin" << "" << 0;
        // The right password with an injected failure code 5023 shows that any failing code gives
        // the same text.
        QTest::newRow("other code") << "admin" << adminPassword() << 5023;
    }
    void failedLoginShowsOneText()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, injected);
        if (injected)
            SvcTesting::FailNext("SessionLogin", injected);
        Answers answers;
        type(user, password);
        const CStartupParam before = startup();
        QTest::keyClick(edit("lineEdit_Pwd"), Qt::Key_Return);   // Return logs in too
        // QTRY because the login runs on a task thread and the message arrives later.
        QTRY_COMPARE(answers.texts, QStringList{"Incorrect username or password."});
        QVERIFY(dlg()->isVisible());
        // A failed attempt keeps both typed fields, changes no start-up setting and remembers no
        // server.
        QCOMPARE(edit("lineEdit_UserName")->text(), user);
        QCOMPARE(edit("lineEdit_Pwd")->text(), password);
        QVERIFY(startup() == before);
        QVERIFY(servers().isEmpty());
        const QStringList ops = SvcTesting::JournalOps();
        QCOMPARE(ops.count("SessionLogin"), 1);
        // The login ran on the task's thread, not on the GUI thread.
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            if (c.op == "SessionLogin")
                QVERIFY(!c.guiThread);
    }

    // The password is kept only when it is to be reused (Save Password or Auto Login). The
    // login is logged as such, what the dialog remembers as no configuration change.
    void successStoresStartupSettings_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("autoLogin");
        QTest::newRow("neither") << "admin" << false << false;
        QTest::newRow("save password") << "admin" << true << false;
        QTest::newRow("auto login") << "admin" << false << true;
        QTest::newRow("both") << "admin" << true << true;
        QTest::newRow("operator, save password") << "operator1" << true << false;
    }
    void successStoresStartupSettings()
    {
        QFETCH(QString, user);
        QFETCH(bool, save);
        QFETCH(bool, autoLogin);
        // admin uses the admin password, and operator1 uses the demo one.
        const std::string password = user == "admin" ? adminPassword() : demoPassword();
        // A password stored before is cleared when it is no longer to be kept.
        CStartupParam old = startup();
        // A stale stored password is written first, so the rows without Save Password or Auto
        // Login prove it gets cleared.
        old.strLoginPassword = "stale";
        QVERIFY(SvcTesting::StoreStartup(old));
        const long long logged = SvcTesting::LastLogNumber();
        // Emptying the journal makes the SetSysConfig count below cover only this login.
        SvcTesting::ClearJournal();
        Answers answers;
        type(user, QString::fromStdString(password));
        // The checks are toggled only when they differ, since the singleton keeps their state
        // between cases.
        if (check("checkRemPsw")->isChecked() != save)
            click(check("checkRemPsw"));
        if (check("checkAutoLogin")->isChecked() != autoLogin)
            click(check("checkAutoLogin"));
        QTest::mouseClick(button("btnLogin"), Qt::LeftButton);
        QTRY_VERIFY(!dlg()->isVisible());
        QCOMPARE(dlg()->result(), int(QDialog::Accepted));
        QVERIFY(answers.texts.isEmpty());
        QCOMPARE(CServiceManager::GetInstance()->SessionGetLoginStatus(), 1);
        const CStartupParam p = startup();
        QCOMPARE(p.nSavePassword, save ? 1 : 0);
        QCOMPARE(p.nAutoLogin, autoLogin ? 1 : 0);
        QCOMPARE(p.strLoginUserName, user.toStdString());
        // Kept only when it will be reused: "neither" stores an empty string, and the other three
        // admin rows store the password.
        QCOMPARE(p.strLoginPassword, (save || autoLogin) ? password : std::string());
        QCOMPARE(p.strServerAddress, std::string("127.0.0.1"));
        QCOMPARE(p.nServerPort, 9000);
        QCOMPARE(p.nLoginMode, 0);
        QCOMPARE(servers(), QStringLiteral("127.0.0.1"));
        // One login row; no configuration row (codes 102 to 113).
        QStringList rows;
        // Keeps the login row (code 0) and configuration rows (102 to 113). For example, "0 0
        // admin" has first field 0 and is kept, so exactly that one row must remain.
        for (const QString& row : SvcTesting::LogRowsAfter(logged)) {
            const int code = row.section(' ', 0, 0).toInt();
            if (code == 0 || (code >= 102 && code <= 113))
                rows << row;
        }
        QCOMPARE(rows, QStringList{"0 0 " + user});
        QCOMPARE(SvcTesting::CountCalls("SetSysConfig"), 0);
        // The stored password is encrypted and never logged.
        QFile store(SvcTesting::StorePath());
        QVERIFY(store.open(QIODevice::ReadOnly));
        QVERIFY(!store.readAll().contains(password.c_str()));
        for (const SvcTesting::LogEntry& l : SvcTesting::LogLines())
            QVERIFY(!l.text.contains(QString::fromStdString(password)));
        // The next preparation shows the saved password only when Save Password was ticked.
        edit("lineEdit_Pwd")->clear();   // as at the next start
        dlg()->InitLoginMode(LOGIN_MODE_START);
        QCOMPARE(edit("lineEdit_UserName")->text(), user);
        QCOMPARE(edit("lineEdit_Pwd")->text().isEmpty(), !save);
        // Automatic login uses the stored settings.
        CServiceManager::GetInstance()->SessionLogout();
        QCOMPARE(LoginDlg::AutoLogin(), autoLogin);
    }

    void rememberedServers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("address");   // saved, then removed
        QTest::addColumn<QString>("afterSave");
        QTest::addColumn<QString>("afterRemove");
        QTest::newRow("empty") << "" << "10.0.0.1" << "10.0.0.1" << "";
        QTest::newRow("listed") << "a$10.0.0.1" << "10.0.0.1" << "a$10.0.0.1" << "a";
        // Matching is case-sensitive: "host" is appended beside "HOST", and removing "host" leaves
        // "HOST".
        QTest::newRow("other case") << "HOST" << "host" << "HOST$host" << "HOST";
        // Saving an address already listed changes nothing, while removing it drops every
        // occurrence: "x$a$x" becomes "a".
        QTest::newRow("twice") << "x$a$x" << "x" << "x$a$x" << "a";
        // An empty part survives saving and removing, and it counts as a combo item: "a$$b" loads
        // three entries.
        QTest::newRow("empty part") << "a$$b" << "c" << "a$$b$c" << "a$$b";
    }
    void rememberedServers()
    {
        QFETCH(QString, stored);
        QFETCH(QString, address);
        QFETCH(QString, afterSave);
        QFETCH(QString, afterRemove);
        storeServers(stored);
        dlg()->LoadServerList();
        auto* servers = dlg()->findChild<QComboBox*>("cbxServer");
        // The combo is shown only for a non-empty list, and the plain address field only for an
        // empty one.
        QCOMPARE(servers->isHidden(), stored.isEmpty());
        QCOMPARE(edit("EditIP")->isHidden(), !stored.isEmpty());
        if (!stored.isEmpty())
            QCOMPARE(servers->count(), stored.split('$').size());
        servers->lineEdit()->setText(address);
        dlg()->SaveServer();
        QCOMPARE(this->servers(), afterSave);
        LoginDlg::RemoveServer(address);
        QCOMPARE(this->servers(), afterRemove);
    }

    void deletingTheLastServerShowsTheAddressField()
    {
        storeServers("10.1.1.1");
        dlg()->LoadServerList();
        auto* servers = dlg()->findChild<QComboBox*>("cbxServer");
        QCOMPARE(servers->count(), 1);
        // Deleting the only item leaves an empty combo, an empty stored value and an empty address
        // field.
        dlg()->OnDeleteItem(servers->model()->index(0, 0));
        QCOMPARE(servers->count(), 0);
        QCOMPARE(this->servers(), QString());
        QVERIFY(edit("EditIP")->text().isEmpty());
        // The delete square of an item sits at its right edge.
        QCOMPARE(LoginCbxDelegate::DeleteRect(QRect(0, 0, 114, 25)), QRect(99, 6, 13, 13));
    }

    void escapeAndCloseRequestsKeepTheDialog()
    {
        // Escape and close() are both ignored; only the FrameClose button hides the dialog, with
        // result Rejected.
        QTest::keyClick(dlg(), Qt::Key_Escape);
        QVERIFY(dlg()->isVisible());
        dlg()->close();
        QVERIFY(dlg()->isVisible());
        QTest::mouseClick(button("FrameClose"), Qt::LeftButton);
        QVERIFY(!dlg()->isVisible());
        QCOMPARE(dlg()->result(), int(QDialog::Rejected));
    }

    void languageCodeNamesOnlyAFile_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("safe");
        QTest::newRow("listed") << "Chs" << "Chs";
        QTest::newRow("plain") << "de_DE-x1" << "de_DE-x1";
        QTest::newRow("empty") << "" << "";
        // Anything holding a separator, a dot, a space or ".." comes back empty, so the code
        // cannot name a path outside the language folder.
        QTest::newRow("parent folder") << "../../etc/x" << "";
        QTest::newRow("separator") << "a/b" << "";
        QTest::newRow("dot") << "Eng.qm" << "";
        QTest::newRow("space") << "E ng" << "";
    }
    void languageCodeNamesOnlyAFile()
    {
        QFETCH(QString, code);
        QFETCH(QString, safe);
        QCOMPARE(LoginDlg::SafeLanguageCode(code), safe);
    }

    void lockAcceptsOnlyTheUsersPassword()
    {
        login("operator1");
        Answers answers;
        dlg()->hide();
        // Lock mode fixes the user name to the logged-in user and hides the close button and Auto
        // Login.
        dlg()->Relogin(LOGIN_MODE_LOCK, -1);
        QVERIFY(dlg()->isVisible());
        QCOMPARE(edit("lineEdit_UserName")->text(), QStringLiteral("operator1"));
        QVERIFY(!edit("lineEdit_UserName")->isEnabled());
        QVERIFY(!button("FrameClose")->isVisible());
        QVERIFY(!check("checkAutoLogin")->isVisible());
        QTest::keyClicks(edit("lineEdit_Pwd"), "wrong");
        QTest::mouseClick(button("btnLogin"), Qt::LeftButton);
        QTRY_COMPARE(answers.texts, QStringList{"Incorrect password."});
        QVERIFY(dlg()->isVisible());
        // Escape and close() cannot get past the lock screen either.
        QTest::keyClick(dlg(), Qt::Key_Escape);
        dlg()->close();
        QVERIFY(dlg()->isVisible());
        edit("lineEdit_Pwd")->clear();
        QTest::keyClicks(edit("lineEdit_Pwd"), demoPassword());
        QTest::mouseClick(button("btnLogin"), Qt::LeftButton);
        QTRY_VERIFY(!dlg()->isVisible());
        // Two unlock calls, one for each attempt; the single SessionLogin and the absence of any
        // logout show the lock reuses the existing session.
        QCOMPARE(SvcTesting::CountCalls("SessionUnlock"), 2);
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            QVERIFY(c.op != "SessionUnlock" || !c.guiThread);   // the back-off never holds the GUI
        QCOMPARE(SvcTesting::CountCalls("SessionLogin"), 1);
        QCOMPARE(SvcTesting::CountCalls("SessionLogout"), 0);
        QCOMPARE(CServiceManager::GetInstance()->SessionGetLoginStatus(), 1);
    }

    void favouritesSignalsFollowTheRoot()
    {
        login("admin");
        QSignalSpy collect(dlg(), &LoginDlg::hide_collect);
        QSignalSpy button(dlg(), &LoginDlg::hide_chn_col_btn);
        // The first call, with the service answering, emits true; with failure code 8 injected,
        // the second emits false on both signals.
        dlg()->CheckCollectRoot();
        SvcTesting::FailNext("GetCollectRoot", 8);
        dlg()->CheckCollectRoot();
        QCOMPARE(collect.count(), 2);
        QCOMPARE(collect[0][0].toBool(), true);
        QCOMPARE(collect[1][0].toBool(), false);
        QCOMPARE(button.count(), 2);
        QCOMPARE(button[1][0].toBool(), false);
    }
};

QV_TEST_CLASS(TestLoginDlg)
#include "tst_login_dlg.moc"
