/*
 * Qt Test cases for the title bar's FrameTitle widget: the system menu checked against page
 * permissions, the buttons and the signals they emit, the cloud user menu and opening the user
 * manual. Each case starts from SvcTesting::Reset. Each case ends by dropping the permission
 * predicate set through ShellModules::SetTest and writing login mode 0 back to the start-up
 * settings, so a case that changes either leaves nothing behind for the next. For the whole run,
 * "file" URLs are routed to a ManualSink, so opening the manual records the URL instead of
 * launching a viewer.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "pop_info.h"
#include "shell_frame_title.h"
#include "shell_module_access.h"
#include "svc_testing.h"
#include "svc_testing_config.h"
#include "uiseam.h"
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

Q_DECLARE_METATYPE(QList<int>)

class ManualSink : public QObject
{
    Q_OBJECT
public:
    // Every "file" URL handed to QDesktopServices during the current case, in order; init empties
    // it between cases.
    QList<QUrl> opened;
public slots:
    // Must be a slot, because setUrlHandler invokes it by the name "open" through the meta-object
    // system.
    void open(const QUrl& url) { opened.append(url); }
};

namespace {

// Texts of the button's menu entries with separators skipped; a button with no menu yields an
// empty list, so callers can compare a menu-less button directly.
QStringList menuTexts(QPushButton* b)
{
    QStringList texts;
    if (b->menu())
        for (QAction* a : b->menu()->actions())
            if (!a->isSeparator())
                texts.append(a->text());
    return texts;
}

// Reads the start-up section, changes only the login mode and stores it back. A failing QVERIFY
// here returns only from this helper, not from the calling case.
void setLoginMode(int mode)
{
    CStartupParam p;
    CServiceManager::GetInstance()->GetSysConfig(100, p);
    p.nLoginMode = mode;
    QVERIFY(SvcTesting::StoreStartup(p));
}

} // namespace

class TestFrameTitle : public QObject
{
    Q_OBJECT
    ManualSink m_sink;

private slots:
    // From here on, opening a local file records the URL in m_sink instead of starting a desktop
    // application.
    void initTestCase() { QDesktopServices::setUrlHandler("file", &m_sink, "open"); }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("file"); }
    void init()
    {
        SvcTesting::Reset();
        m_sink.opened.clear();
    }
    // Runs even after a failed case, so a predicate or cloud login mode set by one case never
    // reaches the next.
    void cleanup()
    {
        ShellModules::SetTest({});
        setLoginMode(0);
    }

    // denied holds the page ids the predicate refuses, and absent holds the menu texts that must
    // then be missing. Refusing 7 and 8, which moduleEntriesNeedPermission pairs with alarm
    // records and client configuration, removes nothing: those entries stay listed and check
    // permission only when triggered.
    void systemMenuFollowsPermissions_data()
    {
        QTest::addColumn<QList<int>>("denied");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("all") << QList<int>{} << QStringList{};
        QTest::newRow("no playback, no users")
            << QList<int>{2, 13} << QStringList{"Playback", "User Management"};
        QTest::newRow("always listed") << QList<int>{7, 8} << QStringList{};
    }
    void systemMenuFollowsPermissions()
    {
        QFETCH(QList<int>, denied);
        QFETCH(QStringList, absent);
        // The predicate refuses exactly the ids in the row's denied list and allows every other
        // page.
        ShellModules::SetTest([denied](PAGE_BTN_E id) { return !denied.contains(id); });
        FrameTitle title(nullptr);
        title.InitMenu(); // a second build leaves one menu
        auto* menuBtn = title.findChild<QPushButton*>("FrameMenu");
        // Only one direct QMenu child may exist after the second InitMenu, so rebuilding replaces
        // the menu instead of stacking a new one.
        QCOMPARE(title.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
        const QStringList texts = menuTexts(menuBtn);
        for (const char* always : {"Lock", "Switch User", "Control Panel", "Alarm Records", "Client Configuration",
                                   "User Manual", "About Quorvex", "Exit"})
            QVERIFY2(texts.contains(always), always);
        for (const QString& gone : absent)
            QVERIFY(!texts.contains(gone));
        // With nothing refused the menu holds 5 + 16 = 21 entries; the "no playback, no users" row
        // removes two, so 19 are expected.
        QCOMPARE(texts.size(), 5 + 16 - absent.size());
        QCOMPARE(title.findChild<QLabel*>("lblAppName")->text(), QString("Quorvex Video Management Software"));
    }

    void moduleEntriesNeedPermission_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("playback allowed") << 2 << true;
        QTest::newRow("client configuration refused") << 8 << false;
        QTest::newRow("alarm records refused") << 7 << false;
    }
    void moduleEntriesNeedPermission()
    {
        QFETCH(int, id);
        QFETCH(bool, allowed);
        // Every page is allowed or every page refused, whichever the row says.
        ShellModules::SetTest([allowed](PAGE_BTN_E) { return allowed; });
        QStringList asked;
        // Answers every message box and records its text, so a refusal can be checked without a
        // modal dialog blocking the test.
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            asked.append(r.text);
            return UiSeam::Reply{1, {}, {}, {}, nullptr};
        });
        FrameTitle title(nullptr);
        QSignalSpy home(&title, &FrameTitle::homeBtn_clicked);
        // An allowed action emits homeBtn_clicked with the page id; a refused one shows the
        // permission message and emits nothing.
        title.ModuleAction(id)->trigger();
        QCOMPARE(home.count(), allowed ? 1 : 0);
        if (allowed)
            QCOMPARE(home.at(0).at(0).toInt(), id);
        else
            QCOMPARE(asked, QStringList{"You do not have permission for this operation."});
    }

    void buttonsAndMenuSignals()
    {
        FrameTitle title(nullptr);
        // Even with a zero delay, the switch and the menu's Lock are emitted later from the event
        // loop, which is why the counts below are 0 or unchanged right after the click.
        title.SetLockDelayMs(0);
        QSignalSpy user(&title, &FrameTitle::switch_user);
        QSignalSpy lock(&title, &FrameTitle::lock_user);
        QSignalSpy exit(&title, &FrameTitle::exit_signal);
        QSignalSpy min(&title, &FrameTitle::showMin);
        QSignalSpy max(&title, &FrameTitle::showMax);
        // Server login: the user button has no menu and switches user after the click.
        QTest::mouseClick(title.findChild<QPushButton*>("FrameUser"), Qt::LeftButton);
        QCOMPARE(user.count(), 0);
        QVERIFY(user.wait(1000));
        QTest::mouseClick(title.findChild<QPushButton*>("FrameLock"), Qt::LeftButton);
        QCOMPARE(lock.count(), 1);
        auto* menu = title.findChild<QPushButton*>("FrameMenu")->menu();
        for (QAction* a : menu->actions())
            if (a->text() == "Lock")
                a->trigger();
        QCOMPARE(lock.count(), 1); // the menu's Lock comes after the delay
        QVERIFY(lock.wait(1000));
        QTest::mouseClick(title.findChild<QPushButton*>("FrameClose"), Qt::LeftButton);
        QCOMPARE(exit.count(), 1);
        QTest::mouseClick(title.findChild<QPushButton*>("FrameMin"), Qt::LeftButton);
        QCOMPARE(min.count(), 1);
        QTest::mouseClick(title.findChild<QPushButton*>("FrameMaxRestore"), Qt::LeftButton);
        // A double-click on the bare title area at x 300 toggles the maximised state back, so the
        // two emissions are true and then false.
        QTest::mouseDClick(&title, Qt::LeftButton, {}, QPoint(300, 10));
        QCOMPARE(max.count(), 2);
        QCOMPARE(max.at(0).at(0).toBool(), true);
        QCOMPARE(max.at(1).at(0).toBool(), false);
        // Setting the state from outside only checks the button; the unchanged count shows that no
        // showMax is emitted.
        title.SetMaxState(true);
        QVERIFY(title.findChild<QPushButton*>("FrameMaxRestore")->isChecked());
        QCOMPARE(max.count(), 2);
    }

    void cloudLoginGivesUserMenu()
    {
        // Login mode 1 gives the user button a two-entry menu in place of the direct switch.
        setLoginMode(1);
        FrameTitle title(nullptr);
        auto* userBtn = title.findChild<QPushButton*>("FrameUser");
        QCOMPARE(menuTexts(userBtn), (QStringList{"Switch User", "Switch Device"}));
        QSignalSpy device(&title, &FrameTitle::switch_device);
        // The second entry is Switch Device; its signal also arrives asynchronously, hence the
        // wait.
        userBtn->menu()->actions().at(1)->trigger();
        QVERIFY(device.wait(1000));
        setLoginMode(0);
        // Rebuilding under mode 0 must take the menu away again, not merely keep the one built for
        // mode 1.
        title.InitMenu();
        QVERIFY(!userBtn->menu());
    }

    // The build writes the English manual beside the program; the manual button opens it,
    // as the fallback of a language without its own manual.
    void userManualFallsBackToEnglish()
    {
        // The module path is concatenated directly with the file name, so it must already end with
        // a separator.
        const QString folder = QString::fromStdString(CCommonUtil::GetModulePath());
        const QString eng = folder + "User_Manual_Eng.pdf";
        QFile pdf(eng);
        QVERIFY2(pdf.open(QIODevice::ReadOnly), "the build writes User_Manual_Eng.pdf");
        // Checks the PDF header and a size above 10000 bytes, so an empty or placeholder file does
        // not pass.
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(pdf.size() > 10000);
        pdf.close();
        FrameTitle title(nullptr);
        title.show();
        QTest::mouseClick(title.findChild<QPushButton*>("FrameManual"), Qt::LeftButton);
        QCOMPARE(m_sink.opened, QList<QUrl>{QUrl::fromLocalFile(eng)});

        // Nothing to open: the failure message, and nothing handed to the desktop.
        const QString aside = eng + ".aside";
        // Clears a leftover from an interrupted run, since QFile::rename fails when the target
        // already exists.
        QFile::remove(aside);
        QVERIFY(QFile::rename(eng, aside));
        // The destructor moves the manual back even when a later check returns early from the
        // case.
        struct Restore { QString from, to; ~Restore() { QFile::rename(from, to); } } restore{aside, eng};
        // PopInfo needs a main frame to show its message on; the label checked below belongs to
        // it.
        PopInfo::GetInstance()->SetMainFrame(&title, 1920);
        title.userManual_slots();
        // Still the single URL from the first click: the missing file is not passed to the
        // desktop.
        QCOMPARE(m_sink.opened.size(), 1);
        auto labels = PopInfo::GetInstance()->findChildren<QLabel*>("Infolabel");
        // QTRY because the message label may appear only after further event processing.
        QTRY_VERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* l) {
            return l->text() == "Failed to open user manual. Please check PDF tools.";
        }));
    }
};

QV_TEST_CLASS(TestFrameTitle)
#include "tst_frame_title.moc"
