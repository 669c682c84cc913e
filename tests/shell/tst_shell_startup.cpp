#include "qv_test.h"
#include "frame.h"
#include "live_form.h"
#include "login_dlg.h"
#include "shell_singleapp.h"
#include "shell_startup.h"
#include "shell_testutil.h"
#include "svc_testing_store.h"
#include "svc_testing_config.h"
#include <QComboBox>
#include <QFileInfo>
#include <QFontInfo>
#include <QLineEdit>
#include <QLocalServer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <csignal>
#include <functional>
#include <sys/stat.h>

using namespace shelltest;

namespace {
// A copy of the client started as a process of its own, under a name of its own (an instance of
// its own, whoever else runs the client here), on the given data folder with a call journal.
class ClientCopy
{
public:
    ClientCopy(const QString& dir, const QString& name, const QString& data)
        : m_exe(dir + QStringLiteral("/%1%2").arg(name).arg(QCoreApplication::applicationPid()))
        , m_journal(dir + "/journal.txt")
    {
        m_ok = QFile::copy(QCoreApplication::applicationDirPath() + "/QuorvexClient", m_exe)
            && QFile::setPermissions(m_exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("QUORVEX_DATA_DIR", data);
        m_env.insert("QUORVEX_SVC_JOURNAL", m_journal);
        m_env.insert("QUORVEX_ADMIN_PASSWORD", adminPassword());
        m_env.insert("QT_QPA_PLATFORM", "offscreen");
        // The copy's single-instance socket lands in the test's folder, so a copy ended by a
        // fault leaves nothing behind in the system's temporary folder.
        m_env.insert("TMPDIR", dir);
    }
    bool isValid() const { return m_ok; }
    QProcessEnvironment& env() { return m_env; }
    void start(QProcess& process, QProcess::ProcessChannelMode mode = QProcess::SeparateChannels) const
    {
        process.setProcessEnvironment(m_env);
        process.setProcessChannelMode(mode);
        process.start(m_exe, QStringList());
    }
    QString journal() const
    {
        QFile f(m_journal);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QString m_exe;
    QString m_journal;
    QProcessEnvironment m_env;
    bool m_ok = false;
};

// Runs a function whenever the object gets an event of the type, before the object handles it.
class EventHook : public QObject
{
public:
    EventHook(QObject* target, QEvent::Type type, std::function<void()> fn) : m_type(type), m_fn(std::move(fn))
    {
        target->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            m_fn();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_fn;
};
} // namespace

class TestShellStartup : public QObject
{
    Q_OBJECT

    // Runs fn with the service started on another data folder, then the runner's folder again.
    template <typename Fn>
    void withDataFolder(const QString& dir, Fn fn)
    {
        const QByteArray runner = qgetenv("QUORVEX_DATA_DIR");
        CServiceManager::GetInstance()->CleanupService();
        qputenv("QUORVEX_DATA_DIR", dir.toUtf8());
        fn();
        CServiceManager::GetInstance()->CleanupService();
        qputenv("QUORVEX_DATA_DIR", runner);
        QCOMPARE(SvcTesting::Start(), 0);
        resetSite();
    }

    // The main window, made or not.
    static Frame* mainWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<Frame*>(w))
                return f;
        return nullptr;
    }
    static void enterCredentials(const QString& user, const QString& password)
    {
        LoginDlg::GetInstance()->findChild<QLineEdit*>("lineEdit_UserName")->setText(user);
        LoginDlg::GetInstance()->findChild<QLineEdit*>("lineEdit_Pwd")->setText(password);
    }

    static int fileMode(const QString& path)
    {
        struct stat st = {};
        return stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    }

private slots:
    void fonts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("family");
        QTest::newRow("Chs") << "Chs" << "微软雅黑";
        QTest::newRow("other case") << "chs" << "Arial";
        QTest::newRow("empty") << "" << "Arial";
        QTest::newRow("Eng") << "Eng" << "Arial";
    }
    void fonts()
    {
        QFETCH(QString, code);
        QFETCH(QString, family);
        const QFont font = ShellStartup::ChooseFont(code.toStdString());
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pointSize(), 12);
        // Chinese text has a font on this system: the CJK fallback.
        QVERIFY(QFont::substitutes(family).contains(QStringLiteral("Noto Sans CJK SC"), Qt::CaseInsensitive));
        QVERIFY(QFontMetrics(font).inFont(QChar(0x4E2D)));
    }

    void styleSheet()
    {
        const QString before = qApp->styleSheet();
        QTemporaryDir empty;
        QVERIFY(!ShellStartup::ApplyStyleSheet(empty.path() + "/"));
        QCOMPARE(qApp->styleSheet(), before);
        QVERIFY(!SvcTesting::HasLog("style_quorvex.qss"));
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("res"));
        QFile f(dir.path() + "/res/style_quorvex.qss");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("QWidget { color: #123456; }") + QByteArray(1, '\0') + "garbage");
        f.close();
        QVERIFY(ShellStartup::ApplyStyleSheet(dir.path() + "/"));
        QCOMPARE(qApp->styleSheet(), QStringLiteral("QWidget { color: #123456; }"));
        qApp->setStyleSheet(before);
    }

    void serverNameIsPerUserAndFile()
    {
        const QString a = SingleApplication::ServerNameFor("/opt/x/QuorvexClient");
        QVERIFY(a.startsWith("QuorvexClient-"));
        QVERIFY(a != SingleApplication::ServerNameFor("/opt/x/QuorvexClient2"));
        QCOMPARE(SingleApplication::ServerNameFor("/other/QuorvexClient"), a);
    }

    // A cancelled login cleans the service up and ends with 0, leaving no main window.
    void cancelledLogin()
    {
        resetSite();
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&]() {
            LoginDlg* dlg = LoginDlg::GetInstance();
            if (dlg->isVisible())
                QTest::mouseClick(dlg->findChild<QPushButton*>("FrameClose"), Qt::LeftButton);
        });
        closer.start(10);
        QCOMPARE(ShellStartup::Run(nullptr), 0);
        closer.stop();
        const QStringList ops = SvcTesting::JournalOps();
        QCOMPARE(ops.last(), QStringLiteral("CleanupService"));
        QCOMPARE(ops.count("SessionLogin"), 0);
        QVERIFY(ops.indexOf("GetSysConfig") < ops.indexOf("StartupService"));   // language read first
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible() || w->inherits("PopInfo"), w->metaObject()->className());
        QCOMPARE(SvcTesting::Start(), 0);
    }

    // The login dialog comes up before the main window is made; the main window follows a part
    // at a time once the dialog has been painted, while the dialog waits and takes events, with
    // no login yet.
    void mainWindowMadeBehindTheDialog()
    {
        resetSite();
        bool frameBeforeDialog = false;
        bool seenIncomplete = false;
        bool complete = false;
        int ticks = 0;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&]() {
            LoginDlg* dlg = LoginDlg::GetInstance();
            Frame* frame = mainWindow();
            if (!dlg->isVisible()) {
                frameBeforeDialog = frameBeforeDialog || frame;
                return;
            }
            seenIncomplete = seenIncomplete || (frame && !frame->IsComplete());
            complete = frame && frame->IsComplete();
            if (complete || ++ticks > 3000)
                QTest::mouseClick(dlg->findChild<QPushButton*>("FrameClose"), Qt::LeftButton);
        });
        driver.start(10);
        QCOMPARE(ShellStartup::Run(nullptr), 0);
        driver.stop();
        QVERIFY(!frameBeforeDialog);
        QVERIFY(seenIncomplete);
        QVERIFY(complete);
        QCOMPARE(SvcTesting::JournalOps().count("SessionLogin"), 0);
        QCOMPARE(SvcTesting::Start(), 0);
    }

    // A login started before the main window was made completes it first, so that the main window
    // observes the session from its start; the login then shows it.
    void loginBeforeTheMainWindowMakesItFirst()
    {
        resetSite();
        bool frameAtLogin = false;
        bool shown = false;
        EventHook onShow(LoginDlg::GetInstance(), QEvent::Show, [&]() {
            if (frameAtLogin || shown)
                return;
            enterCredentials("admin", adminPassword());
            QMetaObject::invokeMethod(LoginDlg::GetInstance(), "on_btnLogin_clicked", Qt::DirectConnection);
            frameAtLogin = mainWindow() && mainWindow()->IsComplete();
        });
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&]() {
            if (mainWindow() && mainWindow()->isVisible() && !shown) {
                shown = true;
                QCoreApplication::exit(0);
            }
        });
        watcher.start(10);
        QCOMPARE(ShellStartup::Run(nullptr), 0);
        watcher.stop();
        // The next start finds the fields as a first start does.
        enterCredentials(QString(), QString());
        QVERIFY(frameAtLogin);
        QVERIFY(shown);
        QCOMPARE(SvcTesting::JournalOps().count("SessionLogin"), 1);
        QCOMPARE(SvcTesting::Start(), 0);
    }

    // The main window made behind the login dialog takes input once the login is done: a click
    // that comes through the window system reaches the playback bar (its panes' native windows
    // were made while the dialog was up) and opens its layout chooser.
    void mainWindowMadeBehindTheDialogTakesInput()
    {
        resetSite();
        bool chooserShown = false;
        int step = 0;
        int ticks = 0;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&]() {
            LoginDlg* dlg = LoginDlg::GetInstance();
            Frame* frame = mainWindow();
            if (++ticks > 3000) {
                QCoreApplication::exit(0);
            } else if (step == 0 && dlg->isVisible() && frame && frame->IsComplete()) {
                step = 1;
                enterCredentials("admin", adminPassword());
                QTest::mouseClick(dlg->findChild<QPushButton*>("btnLogin"), Qt::LeftButton);
            } else if (step == 1 && frame && frame->isVisible()) {
                step = 2;
                frame->ShowPage(FRAME_PAGE_PLAYBACK);
            } else if (step == 2) {
                step = 3;
                QCoreApplication::exit(0);
                PageForm* page = frame->Page(FRAME_PAGE_PLAYBACK);
                auto* button = page->findChild<QPushButton*>("btnLayout");
                QWidget* native = button ? button->nativeParentWidget() : nullptr;
                if (!native || !native->windowHandle())
                    return;
                QTest::mouseClick(native->windowHandle(), Qt::LeftButton, {},
                                  button->mapTo(native, button->rect().center()));
                for (QWidget* w : page->findChildren<QWidget*>())
                    chooserShown = chooserShown || (w->inherits("PlayCtrlLayout") && w->isVisible());
            }
        });
        driver.start(10);
        QCOMPARE(ShellStartup::Run(nullptr), 0);
        driver.stop();
        enterCredentials(QString(), QString());
        QCOMPARE(step, 3);
        QVERIFY(chooserShown);
        QCOMPARE(SvcTesting::Start(), 0);
    }

    // Behind the dialog only the home and live pages are made. The others follow one per pass
    // once the main window has been painted, or at once when asked for; each is made inside the
    // main window's page area and stays hidden until its tab shows it.
    void pagesMadeAfterTheLogin()
    {
        resetSite();
        bool lazyBehindDialog = false;
        bool askedShown = false;
        QList<int> strays;   // pages that are windows of their own, or shown without their tab
        int step = 0;
        int ticks = 0;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&]() {
            LoginDlg* dlg = LoginDlg::GetInstance();
            Frame* frame = mainWindow();
            if (++ticks > 6000) {
                QCoreApplication::exit(0);
            } else if (step == 0 && dlg->isVisible() && frame && frame->IsComplete()) {
                step = 1;
                lazyBehindDialog = !frame->AllPagesMade();
                enterCredentials("admin", adminPassword());
                QTest::mouseClick(dlg->findChild<QPushButton*>("btnLogin"), Qt::LeftButton);
            } else if (step == 1 && frame && frame->isVisible()) {
                step = 2;
                frame->ShowPage(FRAME_PAGE_WALL);
                askedShown = frame->Page(FRAME_PAGE_WALL)->isVisible();
            } else if (step == 2 && frame->AllPagesMade()) {
                step = 3;
                for (int i = 0; i < FRAME_PAGE_COUNT; ++i) {
                    PageForm* page = frame->Page(i);
                    if (page->isWindow() || page->isVisible() != (i == FRAME_PAGE_WALL))
                        strays << i;
                }
                QCoreApplication::exit(0);
            }
        });
        driver.start(10);
        QCOMPARE(ShellStartup::Run(nullptr), 0);
        driver.stop();
        enterCredentials(QString(), QString());
        QCOMPARE(step, 3);
        QVERIFY(lazyBehindDialog);
        QVERIFY(askedShown);
        QCOMPARE(strays, QList<int>());
        QCOMPARE(SvcTesting::Start(), 0);
    }

    // The live screens of the operator's last session are restored at login. A live page that is
    // not shown plays its screen once the main window has been painted, not before; until then its
    // screen is read, and saved, as it will play.
    void liveScreensRestoredAfterThePaint()
    {
        resetSite();
        QList<CHN_ID> chns;
        QString file;
        {
            login("admin");
            std::list<CGroupBean> groups;
            CServiceManager::GetInstance()->GroupQueryElement(groups, 0);
            for (const CGroupBean& g : groups)
                for (const CGroupMember& m : g.members)
                    if (chns.size() < 3)
                        chns << m.id;
            file = Frame::ScreenFile();
            CServiceManager::GetInstance()->SessionLogout();
            QSettings ini(file, QSettings::IniFormat);
            CViewBean view;
            view.layout = VIDEO_LAYOUT_4;
            for (int i = 0; i < 3; ++i)
                view.panes[i].channelId = chns[i];
            ini.beginGroup("screen2");   // the second live page's screen
            Frame::WriteScreen(view, &ini);
            ini.endGroup();
        }
        QCOMPARE(chns.size(), 3);
        const auto dropFile = qScopeGuard([file]() { QFile::remove(file); });
        SvcTesting::ClearJournal();
        bool pendingWhenShown = false;
        bool playedWhenShown = true;
        CViewBean readWhenShown;
        bool playedAfter = false;
        int step = 0;
        int ticks = 0;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&]() {
            LoginDlg* dlg = LoginDlg::GetInstance();
            Frame* frame = mainWindow();
            if (++ticks > 6000) {
                QCoreApplication::exit(0);
            } else if (step == 0 && dlg->isVisible() && frame && frame->IsComplete()) {
                step = 1;
                enterCredentials("admin", adminPassword());
                QTest::mouseClick(dlg->findChild<QPushButton*>("btnLogin"), Qt::LeftButton);
            } else if (step == 1 && frame && frame->isVisible()) {
                step = 2;
                auto* live = static_cast<LiveForm*>(frame->Page(2));
                pendingWhenShown = live->HasPendingPlay();
                playedWhenShown = SvcTesting::JournalOps().contains("AvPlayLive");
                live->GetCurrentView(readWhenShown);
            } else if (step == 2 && !static_cast<LiveForm*>(frame->Page(2))->HasPendingPlay()) {
                step = 3;
                QTRY_VERIFY(SvcTesting::JournalOps().count("AvPlayLive") >= 3);
                playedAfter = true;
                QCoreApplication::exit(0);
            }
        });
        driver.start(10);
        QCOMPARE(ShellStartup::Run(nullptr), 0);
        driver.stop();
        enterCredentials(QString(), QString());
        QCOMPARE(step, 3);
        QVERIFY(pendingWhenShown);
        QVERIFY(!playedWhenShown);
        QCOMPARE(readWhenShown.layout, int(VIDEO_LAYOUT_4));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(readWhenShown.panes[i].channelId, i < 3 ? chns[i] : CHN_ID(0));
        QVERIFY(playedAfter);
        QStringList played;
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            if (c.op == "AvPlayLive")
                played << c.args.section(", ", 0, 0);
        for (CHN_ID c : chns)
            QVERIFY(played.contains(QString::number(c)));
        QCOMPARE(SvcTesting::Start(), 0);
    }

    // Choosing another language at login rebuilds the main window and stores the code; the font
    // chosen at start-up stays.
    void languageChosenAtLogin()
    {
        resetSite();
        const QString langFile = QCoreApplication::applicationDirPath() + "/lang/lang_Chs.qm";
        if (QFileInfo(langFile).size() <= 0)
            QSKIP("no Chinese translation in this build");
        Frame* shown = nullptr;
        QTimer driver;
        int step = 0;
        connect(&driver, &QTimer::timeout, this, [&]() {
            LoginDlg* dlg = LoginDlg::GetInstance();
            if (step == 0 && dlg->isVisible()) {
                step = 1;
                auto* languages = dlg->findChild<QComboBox*>("LangComboBox");
                languages->setCurrentIndex(languages->findData("Chs"));
                emit languages->textActivated(languages->currentText());
                QTest::keyClicks(dlg->findChild<QLineEdit*>("lineEdit_UserName"), "admin");
                QTest::keyClicks(dlg->findChild<QLineEdit*>("lineEdit_Pwd"), adminPassword());
                QTest::mouseClick(dlg->findChild<QPushButton*>("btnLogin"), Qt::LeftButton);
            } else if (step == 1) {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* f = qobject_cast<Frame*>(w); f && f->isVisible())
                        shown = f;
                if (shown) {
                    step = 2;
                    QCoreApplication::exit(0);
                }
            }
        });
        driver.start(10);
        QCOMPARE(ShellStartup::Run(nullptr), 0);
        driver.stop();
        QCOMPARE(step, 2);
        const QStringList ops = SvcTesting::JournalOps();
        // The login dialog's memory after the login, then the language (901).
        QCOMPARE(ops.count("SessionSaveLoginParam"), 1);
        QCOMPARE(ops.count("SetSysConfig"), 1);
        QVERIFY(ops.indexOf("SessionSaveLoginParam") < ops.indexOf("SetSysConfig"));
        QCOMPARE(QApplication::font().family(), QStringLiteral("Arial"));
        QCOMPARE(ops.last(), QStringLiteral("CleanupService"));
        QCOMPARE(SvcTesting::Start(), 0);
        std::string code;
        CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_LANGUAGE, &code);
        QCOMPARE(code, std::string("Chs"));
        LoginDlg::LoadTranslation(QString());
    }

    // With automatic login on, the dialog never shows and the main window comes up.
    void automaticLogin()
    {
        resetSite();
        CStartupParam p;
        CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_STARTUP, &p);
        p.nAutoLogin = 1;
        p.strLoginUserName = "admin1";
        p.strLoginPassword = demoPassword();
        QVERIFY(SvcTesting::StoreStartup(p));
        bool dialogSeen = false;
        bool frameSeen = false;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&]() {
            dialogSeen = dialogSeen || LoginDlg::GetInstance()->isVisible();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<Frame*>(w) && w->isVisible() && !frameSeen) {
                    frameSeen = true;
                    QVERIFY(!w->findChild<QWidget*>("SplashScreen"));
                    QCoreApplication::exit(0);
                }
        });
        watcher.start(10);
        QCOMPARE(ShellStartup::Run(nullptr), 0);
        watcher.stop();
        QVERIFY(frameSeen);
        QVERIFY(!dialogSeen);
        bool splashLeft = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            splashLeft = splashLeft || w->inherits("SplashScreen");
        QVERIFY(!splashLeft);
        const QVector<SvcTesting::Call> calls = SvcTesting::Journal();
        int logins = 0;
        for (const SvcTesting::Call& c : calls)
            if (c.op == "SessionLogin") {
                ++logins;
                QVERIFY(c.args.startsWith("127.0.0.1, 9000, admin1"));
            }
        QCOMPARE(logins, 1);
        QCOMPARE(SvcTesting::Start(), 0);
    }

    // A second start of the same program ends with 0 before it touches the service.
    void secondInstance()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ClientCopy copy(dir.path(), "QuorvexClientSecond", dir.path() + "/data");
        QVERIFY(copy.isValid());
        QProcess first;
        copy.start(first);
        QVERIFY(first.waitForStarted());
        // The first instance listens before it starts the service.
        QTRY_VERIFY_WITH_TIMEOUT(copy.journal().contains("AttachServiceEvent"), 30000);
        QProcess second;
        copy.start(second);
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(copy.journal().count("StartupService("), 1);
        QCOMPARE(first.state(), QProcess::Running);
        first.kill();
        QVERIFY(first.waitForFinished(10000));
    }

    // A store that cannot be used: the message names the data folder and SQLite's reason, then
    // the start ends with the service's code.
    void unusableStoreIsReported()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile garbage(dir.path() + "/quorvex.db");
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(40000, '\x5a'));
        garbage.close();
        withDataFolder(dir.path(), [&]() {
            Answers answers;
            QCOMPARE(ShellStartup::Run(nullptr), 3);
            QCOMPARE(answers.texts.size(), 1);
            QVERIFY2(answers.texts[0].contains(dir.path()), qPrintable(answers.texts[0]));
            QVERIFY2(answers.texts[0].contains("file is not a database"), qPrintable(answers.texts[0]));
            QVERIFY(SvcTesting::HasLog("service starup failed", 5));
        });
    }

    // A store truncated to nothing or a damaged write-ahead log is kept aside, and a store that
    // takes no write is named: the operator is told once, before the login. On a full disk a
    // damaged log is moved aside, or named as not kept.
    void damagedStoreIsReported_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<QString>("says");
        QTest::addColumn<int>("keptFiles");
        QTest::newRow("empty store") << "store" << "was damaged" << 1;
        QTest::newRow("damaged log") << "log" << "the changes made before the damage were kept, later ones may be missing" << 2;
        QTest::newRow("store not writable") << "readonly" << "cannot be written" << 0;
        QTest::newRow("damaged frame, full disk") << "framefull" << "the changes made before the damage were kept" << 1;
        QTest::newRow("oversized commit, full disk")
            << "claimfull" << "cannot be kept aside: No space left on device). The changes made before the damage were kept"
            << 0;
    }
    void damagedStoreIsReported()
    {
        QFETCH(QString, trouble);
        QFETCH(QString, says);
        QFETCH(int, keptFiles);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString store = dir.path() + "/quorvex.db";
        if (trouble == "store") {
            QFile empty(store);
            QVERIFY(empty.open(QIODevice::WriteOnly));
            empty.close();
        } else {
            QTemporaryDir made;
            withDataFolder(made.path(), [&]() {
                QCOMPARE(SvcTesting::Start(), 0);
                std::string code;
                QCOMPARE(CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_LANGUAGE, &code), 0);
                QCOMPARE(CServiceManager::GetInstance()->SetSysConfig(SYS_CFG_LANGUAGE, &code), 0);
                QVERIFY(QFileInfo(made.path() + "/quorvex.db-wal").size() > 32);
                // The store and its log as a kill leaves them.
                QVERIFY(QFile::copy(made.path() + "/quorvex.db", store));
                QVERIFY(QFile::copy(made.path() + "/quorvex.db-wal", store + "-wal"));
            });
            QFile wal(store + "-wal");
            QVERIFY(wal.open(QIODevice::ReadWrite));
            const qint64 frameSize = 24 + qFromBigEndian<quint32>(wal.read(32).constData() + 8);
            if (trouble == "log") {
                QVERIFY(wal.seek(0));
                QCOMPARE(wal.write(QByteArray(32, '\0')), 32);
            } else if (trouble == "framefull") {
                // The first frame's page changed; later commits follow it.
                QVERIFY(wal.seek(32 + 24 + 100));
                char c = 0;
                QVERIFY(wal.getChar(&c));
                QVERIFY(wal.seek(32 + 24 + 100));
                QVERIFY(wal.putChar(char(c ^ 0x40)));
            } else if (trouble == "claimfull") {
                // The first commit claims 2^31-1 pages, its checksums set to match.
                quint32 claim = 0;
                qint64 at = 32;
                for (; claim == 0 && at + frameSize <= wal.size(); at += frameSize) {
                    QVERIFY(wal.seek(at + 4));
                    claim = qFromBigEndian<quint32>(wal.read(4).constData());
                }
                QVERIFY(claim > 0);
                QVERIFY(wal.seek(at - frameSize + 4));
                QCOMPARE(wal.write(QByteArray::fromHex("7fffffff")), qint64(4));
                wal.close();
                QVERIFY(SvcTesting::SealWriteAheadLog(store + "-wal"));
            }
        }
        SvcTesting::SetStoreReadOnly(trouble == "readonly");
        SvcTesting::SetNoRoomForStoreCopies(trouble.endsWith("full"));
        const auto writable = qScopeGuard([]() {
            SvcTesting::SetStoreReadOnly(false);
            SvcTesting::SetNoRoomForStoreCopies(false);
        });
        withDataFolder(dir.path(), [&]() {
            Answers answers;
            QTimer closer;
            connect(&closer, &QTimer::timeout, this, [&]() {
                LoginDlg* dlg = LoginDlg::GetInstance();
                if (dlg->isVisible())
                    QTest::mouseClick(dlg->findChild<QPushButton*>("FrameClose"), Qt::LeftButton);
            });
            closer.start(10);
            QCOMPARE(ShellStartup::Run(nullptr), 0);
            closer.stop();
            QCOMPARE(answers.texts.size(), 1);
            QVERIFY2(answers.texts[0].contains(dir.path()), qPrintable(answers.texts[0]));
            QVERIFY2(answers.texts[0].contains(says), qPrintable(answers.texts[0]));
            const QStringList kept = QDir(dir.path()).entryList({"quorvex.db.damaged-*"}, QDir::Files);
            QCOMPARE(kept.size(), keptFiles);   // a log beside a copy of the store, when it fits
            if (kept.isEmpty()) {
                QVERIFY2(!answers.texts[0].contains("It was kept"), qPrintable(answers.texts[0]));
                return;
            }
            QVERIFY2(answers.texts[0].contains(kept.last()), qPrintable(answers.texts[0]));
        });
    }

    // SIGTERM to a running, logged-in client: the state is saved as by the exit command, the
    // service is cleaned up and the process ends with 0.
    void terminationSignalEndsInOrder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString data = dir.path() + "/data";
        // The client's own store, set to log admin1 in by itself.
        qputenv("QUORVEX_ADMIN_PASSWORD", adminPassword());
        qputenv("QUORVEX_DEMO_PASSWORD", demoPassword());
        withDataFolder(data, [&]() {
            QCOMPARE(SvcTesting::Start(), 0);
            CStartupParam p;
            CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_STARTUP, &p);
            p.nAutoLogin = 1;
            p.nSavePassword = 1;
            p.strLoginUserName = "admin1";
            p.strLoginPassword = demoPassword();
            QVERIFY(SvcTesting::StoreStartup(p));
        });
        ClientCopy copy(dir.path(), "QuorvexClientTerm", data);
        QVERIFY(copy.isValid());
        copy.env().insert("QUORVEX_DEMO_PASSWORD", demoPassword());
        QProcess client;
        copy.start(client, QProcess::ForwardedErrorChannel);
        QVERIFY(client.waitForStarted());
        // The alarm sub-types are set up at the end of the state restore after the login.
        QTRY_VERIFY_WITH_TIMEOUT(copy.journal().contains("InitAlarmSubType("), 60000);
        QVERIFY(!QFile::exists(data + "/config.ini"));
        ::kill(pid_t(client.processId()), SIGTERM);
        QVERIFY(client.waitForFinished(60000));
        QCOMPARE(client.exitStatus(), QProcess::NormalExit);
        QCOMPARE(client.exitCode(), 0);
        // Saved as the exit command saves: open and current pages of the user's group.
        QSettings ini(data + "/config.ini", QSettings::IniFormat);
        bool saved = false;
        for (const QString& group : ini.childGroups()) {
            if (!group.contains("admin1"))
                continue;
            ini.beginGroup(group);
            saved = ini.contains("LastOpenPage") && ini.contains("CurrentPage");
            ini.endGroup();
        }
        QVERIFY2(saved, qPrintable(ini.childGroups().join(",")));
        QCOMPARE(fileMode(data + "/config.ini"), 0600);
        const QStringList calls = copy.journal().split('\n', Qt::SkipEmptyParts);
        QVERIFY(calls.last().contains("CleanupService("));
    }

    // A fault signal is never blocked: it ends the client at once (under the sanitizers with
    // their report) instead of waiting forever.
    void faultSignalIsNotBlocked()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ClientCopy copy(dir.path(), "QuorvexClientFault", dir.path() + "/data");
        QVERIFY(copy.isValid());
        QProcess client;
        copy.start(client, QProcess::MergedChannels);
        QVERIFY(client.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(copy.journal().contains("AttachServiceEvent"), 60000);
        ::kill(pid_t(client.processId()), SIGSEGV);
        QVERIFY(client.waitForFinished(60000));
        QVERIFY(client.exitStatus() == QProcess::CrashExit || client.exitCode() != 0);
        const QString output = QString::fromLocal8Bit(client.readAll());
#ifdef QV_SANITIZED
        QVERIFY2(output.contains("ERROR: AddressSanitizer: SEGV"), qPrintable(output));
#endif
        if (output.contains("Sanitizer"))
            QVERIFY2(output.contains("SEGV"), qPrintable(output));
        QVERIFY(!copy.journal().contains("CleanupService("));
    }

    // A fault in a worker thread of a process whose signals are set up as the client's ends it
    // with the sanitizer's report on stderr, saying where it happened.
    void sanitizerReportsAFault_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("report");
        QTest::newRow("null write") << "null-write"
                                    << QStringList{"ERROR: AddressSanitizer: SEGV", "WRITE memory access", "#0 "};
        QTest::newRow("use after free") << "use-after-free"
                                        << QStringList{"ERROR: AddressSanitizer: heap-use-after-free", "freed by thread"};
        QTest::newRow("signed overflow") << "signed-overflow"
                                         << QStringList{"shell_fault_probe.cpp", "runtime error: signed integer overflow"};
    }
    void sanitizerReportsAFault()
    {
#ifndef QV_SANITIZED
        QSKIP("not a sanitized build");
#endif
        QFETCH(QString, fault);
        QFETCH(QStringList, report);
        QProcess probe;
        probe.start(QCoreApplication::applicationDirPath() + "/qv_fault_probe", {fault});
        QVERIFY(probe.waitForStarted());
        QVERIFY(probe.waitForFinished(60000));
        QVERIFY(probe.exitStatus() == QProcess::CrashExit || probe.exitCode() != 0);
        const QString err = QString::fromLocal8Bit(probe.readAllStandardError());
        for (const QString& part : report)
            QVERIFY2(err.contains(part), qPrintable(part + "\n" + err));
        QVERIFY2(!err.contains("no fault"), qPrintable(err));
    }
};

QV_TEST_CLASS(TestShellStartup)
#include "tst_shell_startup.moc"
