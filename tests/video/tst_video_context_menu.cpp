/*
 * Tests the video pane's right-click menu: which entries a pane state allows and in what order,
 * which of them are checked, and what a real pane opens on a right click. Every test first resets
 * the testing service and logs in as admin. fillByState and checksAndStreams build a Record, give
 * its status bean a CPlayStatusBean and a capability mask, fill a QMenu and compare the entry
 * texts. rightClickOnPane and noPtzWithoutRight instead show a VideoPlay, send it a context-menu
 * event and read the popup from a zero-delay timer. The admin password goes into the environment
 * once, before any login.
 */
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_org.h"
#include "video_action_manager.h"
#include "video_play.h"
#include "video_play_ctrl.h"
#include "video_play_status.h"
#include "video_play_status_bean.h"
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace {

// Written to the environment by initTestCase and passed by every init login, so both must hold the
// same text for init's QCOMPARE to pass.
const char* const kAdminPw = "Adm1n-secret";
constexpr CHN_ID kLobby = 110;
// The channel that fillByState plays on any non-empty row, and the one whose rights
// noPtzWithoutRight narrows and restores.
constexpr CHN_ID kPtz = 113;
// A channel whose stream submenu the tests expect to hold exactly "Auto" and "Main".
constexpr CHN_ID kOneStream = 116;
// Capability masks for ApplyCapability, used bit for bit as given; checksAndStreams clears 0x2000
// from the live mask.
constexpr unsigned kLivePtzMask = 0x20 | 0x4 | 0x40 | 0x100 | 0x2000 | 0x4000 | 0x8000 | 0x80;
// Made of the first four bits of the live mask.
constexpr unsigned kPlaybackMask = 0x20 | 0x4 | 0x40 | 0x100;

// The service manager singleton used for login, logout and the PTZ command check.
CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Texts of a menu's entries, "-" for a separator.
QStringList entries(const QMenu& menu)
{
    // Separators become "-", so an expected list also pins where the menu's sections break.
    QStringList out;
    for (QAction* a : menu.actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Texts of the checked actions in menu order; the ratio and stream submenus are expected to give
// exactly one.
QStringList checkedEntries(const QList<QAction*>& actions)
{
    QStringList out;
    for (QAction* a : actions)
        if (a->isChecked())
            out << a->text();
    return out;
}

// The frame is the parent of the play control and the status strip; the bean is parented to
// neither, so the destructor frees it by hand.
struct Record
{
    QWidget frame;
    VideoPlayCtrl* ctrl = nullptr;
    VideoPlayStatus* strip = nullptr;
    VideoPlayStatusBean* bean = nullptr;
    ActionManager actions;
    Record()
    {
        // The play control gets a handle cast from a fixed integer rather than one taken from a
        // widget.
        ctrl = new VideoPlayCtrl(reinterpret_cast<N_HWND>(quintptr(0x7b11)), &frame);
        strip = new VideoPlayStatus(&frame);
        bean = new VideoPlayStatusBean(ctrl, strip);
    }
    // The destructor body runs before the members are destroyed, so the bean is gone before frame
    // deletes its children ctrl and strip, which the bean was given.
    ~Record() { delete bean; }
};

// The menu that opens on a right click, read while it is open and then closed.
QStringList rightClickMenu(QWidget* w, QStringList* streams = nullptr)
{
    QStringList seen;
    bool opened = false;
    // Queued before the event is sent, so it fires as soon as an event loop runs: if a popup is
    // open by then, its entries are read and it is closed.
    QTimer::singleShot(0, [&]() {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = true;
            seen = entries(*menu);
            // The stream entries are copied only when the caller asks, from the submenu of the
            // entry titled "Stream Type".
            if (streams) {
                for (QAction* a : menu->actions())
                    if (a->menu() && a->text() == QLatin1String("Stream Type"))
                        *streams = entries(*a->menu());
            }
            menu->close();
        }
    });
    // Mouse reason at local (20, 20); the global point is mapped from the same spot.
    QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(20, 20), w->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(w, &ev);
    // If the pane opened no popup, the timer fires here, finds none and leaves opened false.
    QCoreApplication::processEvents();
    // A sentinel list, so a test can compare "no menu" with QCOMPARE like any other result.
    return opened ? seen : QStringList({QStringLiteral("<no menu>")});
}

} // namespace

class TestVideoContextMenu : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before any init logs in with the same password.
    void initTestCase() { qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw); }
    void init()
    {
        SvcTesting::Reset();
        // Each test starts from an admin session; a login failure stops the test here.
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPw, 0), 0);
    }
    void cleanup() { svcm()->SessionLogout(); }

    // The entries a pane state allows, in order, from the state record alone.
    void fillByState_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("playType");
        QTest::addColumn<uint>("mask");
        QTest::addColumn<QString>("user");   // empty: nobody logged in
        QTest::addColumn<QStringList>("expected");
        // With nothing playing no per-channel entry appears, and the rows below expect this same
        // list for admin, operator1 and no user at all.
        const QStringList emptyLive = {"Close All", "-", "Maximize", "Full Screen", "-", "Client Configuration",
                                       "Play Local Recording"};
        QTest::newRow("empty live pane") << true << 0 << 0 << 0u << "admin" << emptyLive;
        // Screen 5 gives an empty menu even to admin.
        QTest::newRow("empty alarm view pane") << true << 5 << 0 << 0u << "admin" << QStringList();
        // The entry is offered as on the title bar; opening checks the right.
        QTest::newRow("empty pane, operator without the configuration right")
            << true << 0 << 0 << 0u << "operator1" << emptyLive;
        QTest::newRow("empty pane, nobody logged in") << true << 0 << 0 << 0u << "" << emptyLive;
        // The operator's menu equals the admin's below, configuration entry included.
        QTest::newRow("live camera, operator without the configuration right")
            << true << 0 << 2 << kLivePtzMask << "operator1"
            << QStringList({"Close", "Close All", "-", "Display Ratio", "Maximize", "Full Screen", "Digital Zoom",
                            "Instant Playback", "-", "Stream Type", "Snapshot", "Continuous Snapshot",
                            "Snapshot All", "Local Recording", "Central Recording", "Manual Alarm", "PTZ Control",
                            "Video Settings", "Start Clipping", "Download", "-", "Camera Info",
                            "Client Configuration", "Play Local Recording"});
        QTest::newRow("live PTZ camera")
            << true << 0 << 2 << kLivePtzMask << "admin"
            << QStringList({"Close", "Close All", "-", "Display Ratio", "Maximize", "Full Screen", "Digital Zoom",
                            "Instant Playback", "-", "Stream Type", "Snapshot", "Continuous Snapshot",
                            "Snapshot All", "Local Recording", "Central Recording", "Manual Alarm", "PTZ Control",
                            "Video Settings", "Start Clipping", "Download", "-", "Camera Info",
                            "Client Configuration", "Play Local Recording"});
        // Playback (live false, screen 1, type 5) drops Instant Playback, Stream Type, Central
        // Recording, Manual Alarm, PTZ Control, Video Settings, Camera Info and Play Local
        // Recording.
        QTest::newRow("playback at speed")
            << false << 1 << 5 << kPlaybackMask << "admin"
            << QStringList({"Close", "Close All", "-", "Display Ratio", "Maximize", "Full Screen", "Digital Zoom",
                            "-", "Snapshot", "Continuous Snapshot", "Snapshot All", "Local Recording",
                            "Start Clipping", "Download", "-", "Client Configuration"});
        // Screen 14 keeps only per-pane entries and ends on a separator.
        QTest::newRow("single-pane dialog, live")
            << true << 14 << 2 << kLivePtzMask << "admin"
            << QStringList({"Close", "-", "Display Ratio", "Digital Zoom", "-", "Stream Type", "Snapshot",
                            "Continuous Snapshot", "Local Recording", "Central Recording", "Manual Alarm",
                            "Video Settings", "-"});
    }
    void fillByState()
    {
        QFETCH(bool, live);
        QFETCH(int, screen);
        QFETCH(int, playType);
        QFETCH(uint, mask);
        QFETCH(QString, user);
        QFETCH(QStringList, expected);
        // An empty user ends init's admin session; any other name but admin logs in through the
        // testing service; admin keeps init's session.
        if (user.isEmpty())
            svcm()->SessionLogout();
        else if (user != QLatin1String("admin"))
            QCOMPARE(SvcTesting::LoginAs(user), 0);
        Record r;
        CPlayStatusBean s;
        s.playType = playType;
        // Play type 0 stands for an empty pane: not playing and channel -1; any other type plays
        // kPtz.
        s.playing = playType != 0;
        s.chnId = playType ? kPtz : -1;
        r.bean->SetPlayStatus(s, live);
        r.bean->ApplyCapability(mask, live, screen);
        QMenu menu;
        // The menu is filled from the status and the capability given just before.
        r.bean->FillContextMenu(menu, r.actions, live);
        QCOMPARE(entries(menu), expected);
    }

    // Check marks follow the record: ratio, stream, recording, zoom; the stream submenu offers
    // the channel's streams; instant playback is offered checked on a live pane in type 4.
    void checksAndStreams()
    {
        Record r;
        CPlayStatusBean s;
        s.playType = 2;
        s.playing = 1;
        s.chnId = kOneStream;
        s.stream = 0;
        s.displayRatio = 0;
        s.localRecord = 1;
        s.digitalZoom = 1;
        r.bean->SetPlayStatus(s, true);
        // With 0x2000 cleared, Instant Playback is absent at type 2.
        r.bean->ApplyCapability(kLivePtzMask & ~0x2000u, true, 0);
        QMenu menu;
        r.bean->FillContextMenu(menu, r.actions, true);
        // The stream submenu belongs to the action manager, so it is read through actStreamType,
        // not through menu.
        QCOMPARE(entries(*r.actions.actStreamType->menu()), QStringList({"Auto", "Main"}));
        // displayRatio 0 checks "Stretch" and stream 0 checks "Main".
        QCOMPARE(checkedEntries(r.actions.ratioMenu->actions()), QStringList({"Stretch"}));
        QCOMPARE(checkedEntries(r.actions.actStreamType->menu()->actions()), QStringList({"Main"}));
        QVERIFY(r.actions.actLocalRec->isChecked());
        QVERIFY(r.actions.actZoom->isChecked());
        QVERIFY(!entries(menu).contains(QStringLiteral("Instant Playback")));

        // A channel that cannot be read offers only "Auto"; the automatic stream is checked.
        s.chnId = 999999;
        s.autoStream = 1;
        r.bean->SetPlayStatus(s, true);
        QMenu menu2;
        r.bean->FillContextMenu(menu2, r.actions, true);
        QCOMPARE(entries(*r.actions.actStreamType->menu()), QStringList({"Auto"}));
        QCOMPARE(checkedEntries(r.actions.actStreamType->menu()->actions()), QStringList({"Auto"}));

        s.playType = 4;
        r.bean->SetPlayStatus(s, true);
        // Same mask as before; only the play type changed to 4, and that brings the entry back,
        // checked.
        r.bean->ApplyCapability(kLivePtzMask & ~0x2000u, true, 0);
        QMenu menu3;
        r.bean->FillContextMenu(menu3, r.actions, true);
        QVERIFY(entries(menu3).contains(QStringLiteral("Instant Playback")));
        QVERIFY(r.actions.actInstant->isChecked());
    }

    // A right click on a real pane: the menu of its refreshed state; none on screen 6.
    void rightClickOnPane()
    {
        // The third constructor argument is the screen; the intercom pane below passes 6.
        VideoPlay pane(true, 0, 0);
        pane.resize(640, 360);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        // An idle pane opens the same list as fillByState's empty live pane.
        QCOMPARE(rightClickMenu(&pane), QStringList({"Close All", "-", "Maximize", "Full Screen", "-",
                                                     "Client Configuration", "Play Local Recording"}));
        pane.PlayLive(kOneStream, 255);
        // PlayLive answers later, so the test waits for play type 2 before right-clicking again.
        QTRY_COMPARE(pane.GetPlayStatus().playType, 2);
        QStringList streams;
        const QStringList menu = rightClickMenu(&pane, &streams);
        QVERIFY(menu.contains(QStringLiteral("Manual Alarm")));
        QCOMPARE(streams, QStringList({"Auto", "Main"}));

        VideoPlay intercom(true, 0, 6);
        intercom.resize(320, 180);
        intercom.show();
        QCOMPARE(rightClickMenu(&intercom), QStringList({"<no menu>"}));
        // Not live, screen -1 and never shown: no menu either.
        VideoPlay wallSearch(false, 0, -1);
        QCOMPARE(rightClickMenu(&wallSearch), QStringList({"<no menu>"}));
    }

    // Without the PTZ right the pane offers neither the PTZ button nor the entry.
    void noPtzWithoutRight()
    {
        // All bits of 0x3FFFF but 0x8, the bit this test treats as the PTZ right.
        SvcTesting::SetChannelRights(kPtz, 0x3FFFF & ~0x8);
        VideoPlay pane(true, 0, 0);
        pane.resize(640, 360);
        pane.show();
        pane.PlayLive(kPtz, 0);
        QTRY_COMPARE(pane.GetPlayStatus().playType, 2);
        QVERIFY(!pane.GetPanelFlags().bPtzCap);
        QVERIFY(pane.GetPlayCtrl()->ui->btnPtz->isHidden());
        QVERIFY(!rightClickMenu(&pane).contains(QStringLiteral("PTZ Control")));
        // The service itself refuses the command, not only the pane's buttons and menu.
        QCOMPARE(svcm()->PtzSetCommand(kPtz, PTZ_CMD_UP), int(SVC_ERR_NO_PERMISSION));
        // -1 gives the channel its rights back; the pane is refreshed before its flags and menu
        // are checked again.
        SvcTesting::SetChannelRights(kPtz, -1);
        pane.RefreshPlayStatus();
        QVERIFY(pane.GetPanelFlags().bPtzCap);
        QVERIFY(rightClickMenu(&pane).contains(QStringLiteral("PTZ Control")));
    }
};

QV_TEST_CLASS(TestVideoContextMenu)
#include "tst_video_context_menu.moc"
