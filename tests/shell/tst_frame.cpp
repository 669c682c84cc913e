#include "qv_test.h"
#include "shell_auxiliary_monitor_form.h"
#include "frame.h"
#include "shell_frame_title.h"
#include "login_dlg.h"
#include "shell_custom_tab_widget.h"
#include "pop_info.h"
#include "shell_testutil.h"
#include "CCommonUtil.h"
#include "alarmout_ctrldlg.h"
#include "custom_iconbtn.h"
#include "video_pane_dialogs.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <functional>
#include <memory>

using namespace shelltest;

class TestFrame : public QObject
{
    Q_OBJECT

    Frame* m_frame = nullptr;
    // The login dialog is a single shared instance, so every test sees the fields and mode left by
    // the one before.
    LoginDlg* dlg() { return LoginDlg::GetInstance(); }
    QLineEdit* edit(const char* name) { return dlg()->findChild<QLineEdit*>(QLatin1String(name)); }
    QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(QLatin1String(name)); }
    QList<int> tabs() { return m_frame->Title()->GetTabWidget()->GetTabIds(); }

    // Both fields are cleared first because the shared dialog may still hold text from an earlier
    // login.
    void loginThroughDialog(const QString& user, const QString& password)
    {
        edit("lineEdit_UserName")->clear();
        edit("lineEdit_Pwd")->clear();
        QTest::keyClicks(edit("lineEdit_UserName"), user);
        QTest::keyClicks(edit("lineEdit_Pwd"), password);
        QTest::mouseClick(button(dlg(), "btnLogin"), Qt::LeftButton);
    }
    // Runs action inside the application's event loop (as the program does) and returns the
    // loop's exit code; 99 when nothing ended it.
    int runProgramLoop(std::function<void()> action)
    {
        // The action is queued with a zero timer, so it runs only once exec has started the loop.
        QTimer::singleShot(0, this, action);
        QTimer guard;
        guard.setSingleShot(true);
        // The guard ends a loop that nothing else ends with code 99 after 20 s, so a hung test
        // fails instead of blocking.
        connect(&guard, &QTimer::timeout, this, []() { QCoreApplication::exit(99); });
        guard.start(20000);
        return QCoreApplication::exec();
    }
    QString stateValue(const QString& group, const char* key)
    {
        // Reads the same config.ini that init deletes, as INI; the key is "group/key".
        QSettings s(QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + "config.ini", QSettings::IniFormat);
        return s.value(group + "/" + key).toString();
    }

private slots:
    void init()
    {
        resetSite();
        // Removing the file keeps state saved by an earlier test from affecting the LastOpenPage
        // checks.
        QFile::remove(QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + "config.ini");
        dlg()->hide();
        m_frame = new Frame(nullptr);
    }
    void cleanup()
    {
        dlg()->hide();
        delete m_frame;
        m_frame = nullptr;
    }

    void pageTable()
    {
        // Expected class for each page index: the home page, four live pages, then one page for
        // each module.
        const char* classes[] = {"CustomForm", "LiveForm", "LiveForm", "LiveForm", "LiveForm", "PlayBackForm",
                                 "MapForm", "WallForm", "ViewConfigForm", "ZuAlarmConfigForm", "AlarmRecordForm",
                                 "PatrolForm", "AudioForm", "PassengerForm", "DevManageForm", "UserForm",
                                 "RecPlanForm", "LogForm"};
        for (int i = 0; i < FRAME_PAGE_COUNT; ++i) {
            QVERIFY(m_frame->Page(i)->inherits(classes[i]));
            // Each page reports its own index as its page id.
            QCOMPARE(int(m_frame->Page(i)->GetPageId()), i);
        }
        QCOMPARE(m_frame->objectName(), QStringLiteral("CustomTabPane"));
        // The window title is "Quorvex" followed by twelve spaces.
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("Quorvex") + QString(12, ' '));
        // A new frame opens only the home tab, 0.
        QCOMPARE(tabs(), QList<int>{0});
        QVERIFY(m_frame->windowFlags().testFlag(Qt::FramelessWindowHint));
    }

    // Built a part per pass, a page asked for at any point is one placed in the window, and
    // none is left outside it once the window is complete.
    void stagedBuildPlacesEveryPage()
    {
        // The fixture's frame is deleted here and rebuilt at the end, so cleanup still has one to
        // delete.
        delete m_frame;
        m_frame = nullptr;
        auto strayPages = []() {
            int n = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                n += w->inherits("PageForm");
            return n;
        };
        // Each pass count builds a fresh staged frame and runs that many steps first; if the build
        // takes 5 steps, the loop runs passes 0 to 5 and stops after the 5th, where the build
        // completes.
        for (int passes = 0;; ++passes) {
            std::unique_ptr<Frame> frame(new Frame(nullptr, true));
            bool complete = false;
            for (int i = 0; i < passes && !complete; ++i)
                complete = frame->BuildStep();
            const int asked[] = {FRAME_PAGE_HOME, FRAME_PAGE_LIVE1, FRAME_PAGE_LIVE4};
            QList<PageForm*> given;
            for (int page : asked) {
                given << frame->Page(page);
                // A page asked for before the build is complete must already be placed inside the
                // frame.
                QVERIFY2(frame->isAncestorOf(given.last()), qPrintable(QString::number(passes)));
            }
            while (!frame->BuildStep()) {
            }
            // After the build finishes, no PageForm may remain a top-level window.
            QCOMPARE(strayPages(), 0);
            // Finishing the build must not replace a page that was handed out earlier.
            for (int i = 0; i < 3; ++i)
                QCOMPARE(frame->Page(asked[i]), given[i]);
            if (complete)
                break;
        }
        m_frame = new Frame(nullptr);
    }

    // The main window gives panes the alarm output dialog: the camera's outputs, under the pane.
    void paneOpensAlarmOutputs()
    {
        login("admin");
        QVERIFY(VideoPaneDialogs::AlarmOut());
        QWidget pane;
        // AlarmOut returns a factory that takes the camera's id and the pane as parent; the reset
        // site gives camera 102 four outputs.
        std::unique_ptr<QDialog> dlg(VideoPaneDialogs::AlarmOut()(102, &pane));
        auto* out = qobject_cast<AlarmOutCtrlDlg*>(dlg.get());
        QVERIFY(out);
        QCOMPARE(out->parentWidget(), &pane);
        QCOMPARE(out->Form()->tableWidget->rowCount(), 4);
        QVERIFY(out->Form()->btnTriggerAll->isEnabled());
        // The dialog is deleted while its parent pane still exists.
        dlg.reset();
    }

    void moduleAvailability_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QList<int>>("enabled");   // PAGE_BTN_E 0 to 15
        QTest::newRow("super admin") << "admin" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        // Views (5) and sequences (9) follow Group Management, which neither holds; the recording
        // schedule (14) its own right.
        QTest::newRow("admin, limited") << "admin2" << QList<int>{0, 1, 2, 3, 4, 7, 11, 12, 15};
        QTest::newRow("operator, live and map") << "operator1" << QList<int>{0, 1, 2, 3, 7, 15};
        QTest::newRow("operator, devices") << "operator3" << QList<int>{0, 2, 7, 12, 15};
        // With nobody logged in, only buttons 0, 7 and 15 are enabled.
        QTest::newRow("nobody logged in") << "" << QList<int>{0, 7, 15};
    }
    void moduleAvailability()
    {
        QFETCH(QString, user);
        QFETCH(QList<int>, enabled);
        if (!user.isEmpty())
            login(user.toUtf8().constData());
        QList<int> got;
        for (int b = 0; b <= 15; ++b)
            if (Frame::IsModuleEnabled(static_cast<PAGE_BTN_E>(b)))
                got << b;
        QCOMPARE(got, enabled);
        // An out-of-range button or page is refused and logged instead of read past the tables.
        QVERIFY(!Frame::IsModuleEnabled(static_cast<PAGE_BTN_E>(16)));
        QVERIFY(SvcTesting::HasLog("Invalid btn [16]", 4));
        QVERIFY(!Frame::IsPageEnabled(18));
        QVERIFY(SvcTesting::HasLog("Invalid tab page [18]", 4));
        // Pages follow their buttons.
        QCOMPARE(Frame::IsPageEnabled(3), enabled.contains(1));
        QCOMPARE(Frame::IsPageEnabled(6), enabled.contains(3));
        QCOMPARE(Frame::IsPageEnabled(14), enabled.contains(12));
        QCOMPARE(Frame::IsPageEnabled(16), enabled.contains(14));
        // The checks query the device version, at least as many times as the 16 buttons checked.
        QVERIFY(SvcTesting::CountCalls("GetDevVersion") >= 16);
    }

    void livePageChoice()
    {
        login("admin");
        m_frame->showTab_slot(PAGE_BTN_LIVE);
        // The first Live click opens live page 1 beside the home tab.
        QCOMPARE(tabs(), (QList<int>{0, 1}));
        m_frame->showTab_slot(PAGE_BTN_LIVE);
        m_frame->showTab_slot(PAGE_BTN_LIVE);
        // Each new live tab is inserted right after home, so pages 2 and 3 come before 1.
        QCOMPARE(tabs(), (QList<int>{0, 3, 2, 1}));   // new tabs open beside the home tab
        m_frame->showTab_slot(PAGE_BTN_LIVE);
        QCOMPARE(m_frame->LastLivePage(), 4);
        m_frame->showTab_slot(PAGE_BTN_LIVE);   // all four open: the last one chosen
        QCOMPARE(m_frame->Title()->GetTabWidget()->GetCurrentTab(), 4);
        m_frame->showTab_slot(PAGE_BTN_PLAYBACK);
        m_frame->showTab_slot(PAGE_BTN_OPLOG);
        // Playback (5) and the operation log (17) also open right after home.
        QCOMPARE(tabs(), (QList<int>{0, 17, 5, 4, 3, 2, 1}));
        m_frame->showTab_slot(99);
        // An unknown button id opens nothing and is logged.
        QVERIFY(SvcTesting::HasLog("Invalid btn [99]", 3));
        // A page held by an auxiliary window is shown there; the main tab bar stays as it is.
        m_frame->OnDragTabOut(static_cast<TAB_PAGE_E>(FRAME_PAGE_USER));
        QCOMPARE(m_frame->AuxWindows().size(), 1);
        m_frame->ShowPage(FRAME_PAGE_USER);
        QCOMPARE(tabs(), (QList<int>{0, 17, 5, 4, 3, 2, 1}));
        // Closing the windows leaves the first tab and no auxiliary window.
        m_frame->CloseWindows();
        QCOMPARE(tabs(), QList<int>{0});
        // The count is polled because the windows go away only after events run.
        QTRY_COMPARE(m_frame->AuxWindows().size(), 0);
        for (int i = 1; i < FRAME_PAGE_COUNT; ++i)
            QVERIFY(!m_frame->Page(i)->IsOpen());
    }

    void exitNeedsPermissionAndYes_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("exits");
        QTest::newRow("no permission") << "operator2" << 1 << QStringList() << false;
        // With permission the question is asked; the answer decides whether the program ends.
        QTest::newRow("no") << "admin" << 0 << QStringList{"Do you want to quit?"} << false;
        QTest::newRow("yes") << "admin" << 1 << QStringList{"Do you want to quit?"} << true;
    }
    void exitNeedsPermissionAndYes()
    {
        QFETCH(QString, user);
        QFETCH(int, answer);
        QFETCH(QStringList, asked);
        QFETCH(bool, exits);
        login(user.toUtf8().constData());
        m_frame->InitAfterLogin();
        m_frame->show();
        m_frame->showTab_slot(PAGE_BTN_PLAYBACK);
        QStringList popped;
        // popped is a local captured by reference, so the connection is removed at the end of the
        // test before the list goes out of scope.
        connect(PopInfo::GetInstance(), &PopInfo::already_show_msg, this, [&](PopMsg& m) { popped << m.text; });
        Answers answers;
        answers.answer = answer;
        const int code = runProgramLoop([&]() {
            QTest::mouseClick(button(m_frame, "FrameClose"), Qt::LeftButton);
            // When the program does not end, the click returns and exit(98) ends the loop; when it
            // does, the frame's own exit ends it with 0.
            if (!exits)
                QCoreApplication::exit(98);
        });
        QCOMPARE(code, exits ? 0 : 98);
        QCOMPARE(answers.texts, asked);
        if (asked.isEmpty())
            QCOMPARE(popped, QStringList{"You do not have permission for this operation."});
        QCOMPARE(m_frame->isVisible(), !exits);
        // After an exit, the tabs are back to home only, and the saved state "0_5" records the
        // home and playback tabs.
        QCOMPARE(tabs(), exits ? QList<int>{0} : (QList<int>{0, 5}));
        if (exits)
            QCOMPARE(stateValue("127.0.0.1_" + user, "LastOpenPage"), QStringLiteral("0_5"));
        disconnect(PopInfo::GetInstance(), nullptr, this, nullptr);
    }

    void closeByTheSystemAsksToo()
    {
        // close() goes through the window's close handling, which asks even without the exit
        // permission; answer 0 keeps the window open.
        login("operator2");   // no exit permission: the window system's close still asks
        m_frame->show();
        Answers answers;
        answers.answer = 0;
        m_frame->close();
        QCOMPARE(answers.texts, QStringList{"Do you want to quit?"});
        QVERIFY(m_frame->isVisible());
    }

    void switchUser()
    {
        login("admin");
        m_frame->InitAfterLogin();
        m_frame->show();
        m_frame->showTab_slot(PAGE_BTN_PLAYBACK);
        Answers answers;
        // The user button opens the login dialog in switch mode with an empty user name.
        QTest::mouseClick(button(m_frame, "FrameUser"), Qt::LeftButton);
        QTRY_VERIFY(dlg()->isVisible());
        QCOMPARE(dlg()->LoginMode(), int(LOGIN_MODE_SWITCH_USER));
        QVERIFY(edit("lineEdit_UserName")->text().isEmpty());
        QVERIFY(answers.texts.isEmpty());   // no downloads run: nothing asked
        // Closing before Login leaves the logged-in user's window as it was.
        QTest::mouseClick(button(dlg(), "FrameClose"), Qt::LeftButton);
        QVERIFY(!dlg()->isVisible());
        QVERIFY(m_frame->isVisible());
        QCOMPARE(SvcTesting::CountCalls("SessionLogout"), 0);
        // Login as another user: the window hides, its state is saved for the old user, the
        // new user's window comes back.
        QTest::mouseClick(button(m_frame, "FrameUser"), Qt::LeftButton);
        QTRY_VERIFY(dlg()->isVisible());
        loginThroughDialog("operator1", demoPassword());
        QTRY_VERIFY(!dlg()->isVisible());
        QTRY_VERIFY(m_frame->isVisible());
        QCOMPARE(stateValue("127.0.0.1_admin", "LastOpenPage"), QStringLiteral("0_5"));
        CUserBean user;
        CServiceManager::GetInstance()->SessionQueryUserInfo(user);
        QCOMPARE(user.userName, std::string("operator1"));
        const QStringList ops = SvcTesting::JournalOps();
        // The journal must show the logout before the last login, so the old session ends first.
        QVERIFY(ops.indexOf("SessionLogout") < ops.lastIndexOf("SessionLogin"));
        QCOMPARE(tabs(), QList<int>{0});
    }

    void switchUserFailureThenCloseEndsTheProgram()
    {
        login("admin");
        m_frame->show();
        Answers answers;
        m_frame->OnSwitchUser();
        // A wrong password leaves nobody logged in and the frame hidden.
        loginThroughDialog("admin", "wrong");
        QTRY_COMPARE(answers.texts, QStringList{"Incorrect username or password."});
        QVERIFY(!m_frame->isVisible());
        QCOMPARE(CServiceManager::GetInstance()->SessionGetLoginStatus(), 0);
        // Closing the dialog with nobody logged in ends the program with exit code 0.
        const int code = runProgramLoop([&]() { QTest::mouseClick(button(dlg(), "FrameClose"), Qt::LeftButton); });
        QCOMPARE(code, 0);
        QVERIFY(!dlg()->isVisible());
    }

    void lockAndUnlock()
    {
        login("admin");
        m_frame->show();
        Answers answers;
        // Locking shows the dialog in lock mode over the still visible frame; entering the admin
        // password and Return unlocks it without a logout.
        QTest::mouseClick(button(m_frame, "FrameLock"), Qt::LeftButton);
        QVERIFY(dlg()->isVisible());
        QCOMPARE(dlg()->LoginMode(), int(LOGIN_MODE_LOCK));
        QVERIFY(answers.texts.isEmpty());
        QVERIFY(m_frame->isVisible());
        QTest::keyClicks(edit("lineEdit_Pwd"), adminPassword());
        QTest::keyClick(edit("lineEdit_Pwd"), Qt::Key_Return);
        QTRY_VERIFY(!dlg()->isVisible());
        QVERIFY(m_frame->isVisible());
        QCOMPARE(SvcTesting::CountCalls("SessionLogout"), 0);
    }

    // The server ends the login: every other window closes, the reason is shown, the state is
    // saved for the user who was logged in, and a new login brings the window back.
    void forcedRelogin_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("renewFails");
        QTest::addColumn<QString>("message");
        // Reasons 0, 2 and 6 each show their message; reason 7 shows nothing and is logged; type
        // 90 shows the disconnect message only when the renewal fails.
        QTest::newRow("permission") << 51 << 0 << false << "Your permission has been changed. Please log in again.";
        QTest::newRow("restart") << 51 << 2 << false << "Server is restarting. Please log in again.";
        QTest::newRow("alarm subscription") << 51 << 6 << false
                                            << "An alarm subscription exception has occurred. Please log in again.";
        QTest::newRow("unknown reason") << 51 << 7 << false << "";
        QTest::newRow("renewal fails") << 90 << 3 << true << "Disconnected from server. Please log in again.";
    }
    void forcedRelogin()
    {
        QFETCH(int, type);
        QFETCH(int, reason);
        QFETCH(bool, renewFails);
        QFETCH(QString, message);
        login("operator1");
        m_frame->show();
        m_frame->showTab_slot(PAGE_BTN_PLAYBACK);
        QDialog other;
        other.show();
        // Makes the next SubscribePushInfo fail, so the renewal event ends the login.
        if (renewFails)
            SvcTesting::FailNext("SubscribePushInfo", 5023);
        Answers answers;
        SvcTesting::Raise(EVENT_GROUP_SESSION, CEventBean(type, reason));
        SvcTesting::WaitEvents();
        QTRY_VERIFY(dlg()->isVisible());
        QCOMPARE(dlg()->LoginMode(), int(LOGIN_MODE_RELOGIN));
        QCOMPARE(answers.texts, message.isEmpty() ? QStringList() : QStringList{message});
        if (message.isEmpty())
            QVERIFY(SvcTesting::HasLog("Invalid relogin reason 7", 4));
        // Every other window is closed, not only the frame.
        QVERIFY(!other.isVisible());
        QVERIFY(!m_frame->isVisible());
        // The user who was logged in is kept in the dialog's user name field.
        QCOMPARE(edit("lineEdit_UserName")->text(), QStringLiteral("operator1"));
        // Saved after the logout, still under the user who was logged in.
        QCOMPARE(stateValue("127.0.0.1_operator1", "LastOpenPage"), QStringLiteral("0_5"));
        QCOMPARE(CServiceManager::GetInstance()->SessionGetLoginStatus(), 0);
        loginThroughDialog("operator1", demoPassword());
        QTRY_VERIFY(m_frame->isVisible());
        QVERIFY(!dlg()->isVisible());
        // The next login restores the saved tabs, home and playback.
        QCOMPARE(tabs(), (QList<int>{0, 5}));   // restored
    }

    void renewedSubscriptionChangesNothing()
    {
        login("admin");
        m_frame->show();
        SvcTesting::Raise(EVENT_GROUP_SESSION2, CEventBean(90, 3));
        SvcTesting::WaitEvents();
        QCoreApplication::processEvents();
        QVERIFY(!dlg()->isVisible());
        QVERIFY(m_frame->isVisible());
        // A renewal that succeeds subscribes once and logs nobody out.
        QCOMPARE(SvcTesting::CountCalls("SubscribePushInfo"), 1);
        QCOMPARE(SvcTesting::CountCalls("SessionLogout"), 0);
    }

    void lostLoginFoundWhenShown()
    {
        Answers answers;
        // Showing the frame with nobody logged in opens the relogin dialog at once with the
        // disconnect message.
        m_frame->show();   // nobody logged in
        QVERIFY(dlg()->isVisible());
        QCOMPARE(dlg()->LoginMode(), int(LOGIN_MODE_RELOGIN));
        QCOMPARE(answers.texts, QStringList{"Disconnected from server. Please log in again."});
        // No session callback is set up when nobody is logged in.
        QCOMPARE(SvcTesting::CountCalls("SessionSetCallBack"), 0);
    }
};

QV_TEST_CLASS(TestFrame)
#include "tst_frame.moc"
