// Screen power of the walls: the service's rules, the power panel of one wall, and the
// "Screen Control" tab that lists the KT walls with their grids and panels.
#include "qv_test.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "svc_testing_face.h"
#include "wall_addwall_btn.h"
#include "wall_configform.h"
#include "wall_contral.h"
#include "wall_custommenu.h"
#include "wall_test_util.h"
#include "wall_wnd.h"
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>

using namespace walltest;

namespace {

// Wall id of the seeded Control Room, the KT wall whose screen-power settings these tests read and
// change.
constexpr WALL_ID kControlRoom = 3;

QStringList comboTexts(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Reads a wall's daily on/off switch record straight from the service; the call's result code is
// not checked.
CVideoWallTimingSwitchInfo timingOf(WALL_ID id)
{
    CVideoWallTimingSwitchInfo t;
    svcm()->VideoWallGetTimingSwitchInfo(id, t);
    return t;
}

// Reads a wall's screen-control record straight from the service; the call's result code is not
// checked.
CVideoWallScreenCtrlInfo ctrlOf(WALL_ID id)
{
    CVideoWallScreenCtrlInfo c;
    svcm()->VideoWallGetScreenCtrlInfo(id, c);
    return c;
}

// findChild by objectName; qFatal stops the test run at once with the missing name rather than
// letting a null pointer be used later.
template <typename T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

// The panel's buttons carry the shared style name; told apart by their text.
QPushButton* button(QWidget* w, const QString& text)
{
    // Scans every push button and returns the first whose text matches exactly; otherwise qFatal
    // ends the run, so the final return is never reached.
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    qFatal("no button %s", qPrintable(text));
    return nullptr;
}

// The menu told it is too narrow for any button, as its holder's layout would tell it.
void narrow(WallCustomMenu& menu)
{
    // sendEvent delivers the resize event synchronously to the menu's handler with 110 x 40 as the
    // new size and the current size as the old one; the widget's real geometry is left as it was.
    QResizeEvent ev(QSize(110, 40), menu.size());
    QCoreApplication::sendEvent(&menu, &ev);
}

} // namespace

class TestWallPowerService : public QObject
{
    Q_OBJECT
private slots:
    // Each test starts from a fresh, logged-in service with the seeded walls.
    void init() { resetAndLogin(); }

    void seededControlRoom()
    {
        // The Control Room's seeded serial ports are 5, 7 and 9; its control settings use protocol
        // 1 on port 7, its timing has auto-on at 08:00:00 and no off time, and its screens start
        // powered.
        std::list<CVideoWallComCfgInfo> ports;
        QCOMPARE(svcm()->VideoWallGetComInfoList(kControlRoom, ports), 0);
        QList<uint> values;
        for (const auto& p : ports)
            values << p.portValue;
        QCOMPARE(values, (QList<uint>{5, 7, 9}));
        QCOMPARE(ctrlOf(kControlRoom).protocol, 1);
        QCOMPARE(ctrlOf(kControlRoom).serialPort, 7u);
        const CVideoWallTimingSwitchInfo t = timingOf(kControlRoom);
        QCOMPARE(t.autoOn, 1);
        QCOMPARE(t.autoOff, 0);
        QCOMPARE(t.onTime, std::string("08:00:00"));
        QCOMPARE(t.offTime, std::string());
        QVERIFY(SvcTesting::GetWallPower(kControlRoom).powered);
    }

    void settingsChecked_data()
    {
        QTest::addColumn<int>("protocol");
        QTest::addColumn<uint>("port");
        QTest::addColumn<bool>("permitted");
        QTest::addColumn<int>("result");
        // Protocol 2 on listed port 9 is stored; an unlisted port, protocol 3 or protocol -1 is
        // refused with 2, and a session without permission 7 gets 2026.
        QTest::newRow("stored") << 2 << 9u << true << 0;
        QTest::newRow("port not listed") << 2 << 6u << true << 2;
        QTest::newRow("protocol above 2") << 3 << 9u << true << 2;
        QTest::newRow("negative protocol") << -1 << 9u << true << 2;
        QTest::newRow("without permission 7") << 2 << 9u << false << 2026;
    }

    void settingsChecked()
    {
        QFETCH(int, protocol);
        QFETCH(uint, port);
        QFETCH(bool, permitted);
        QFETCH(int, result);
        if (!permitted)
            SvcTesting::SetSessionPermission(7, false);
        CVideoWallScreenCtrlInfo c = ctrlOf(kControlRoom);
        c.protocol = protocol;
        c.serialPort = port;
        // reserved3 shows whether the whole record was written: kept on success, still empty after
        // any refusal, along with the seeded protocol 1 and port 7.
        c.reserved3 = "carried";
        QCOMPARE(svcm()->VideoWallSetScreenCtrlInfo(kControlRoom, c), result);
        const CVideoWallScreenCtrlInfo back = ctrlOf(kControlRoom);
        QCOMPARE(back.protocol, result == 0 ? protocol : 1);
        QCOMPARE(back.serialPort, result == 0 ? port : 7u);
        QCOMPARE(back.reserved3, std::string(result == 0 ? "carried" : ""));
        // Only autoOff is set on t; the stored record keeps the off time and, as checked below, an
        // empty on time. Without permission the write is refused with 2026; otherwise it succeeds,
        // even in rows whose screen-control write was refused.
        CVideoWallTimingSwitchInfo t;
        t.autoOff = 1;
        t.offTime = "22:30:00";
        t.onTime = "07:00:00";   // the switch is off: no time kept
        QCOMPARE(svcm()->VideoWallSetTimingSwitchInfo(kControlRoom, t), permitted ? 0 : 2026);
        if (permitted) {
            QCOMPARE(timingOf(kControlRoom).onTime, std::string());
            QCOMPARE(timingOf(kControlRoom).offTime, std::string("22:30:00"));
        }
    }

    void delayedSwitchOff()
    {
        CVideoWallDelaySwitchInfo d;
        // 0 and 721 minutes are both refused with 2; the requests of 3, 5 and 10 minutes below are
        // accepted, and the panel caps typed entries at 720.
        for (int minutes : {0, 721}) {
            d.delayMinutes = minutes;
            QCOMPARE(svcm()->VideoWallDelaySwitchPower(kControlRoom, d), 2);
        }
        // With switch type 0 even a valid 5 minutes is refused with 2, and nothing becomes
        // pending.
        d.switchType = 0;
        d.delayMinutes = 5;
        QCOMPARE(svcm()->VideoWallDelaySwitchPower(kControlRoom, d), 2);
        QCOMPARE(SvcTesting::GetWallPower(kControlRoom).pendingMinutes, 0);
        // A newer request replaces the pending one; switching now cancels it.
        d.switchType = 1;
        QCOMPARE(svcm()->VideoWallDelaySwitchPower(kControlRoom, d), 0);
        d.delayMinutes = 10;
        QCOMPARE(svcm()->VideoWallDelaySwitchPower(kControlRoom, d), 0);
        QCOMPARE(SvcTesting::GetWallPower(kControlRoom).pendingMinutes, 10);
        // An immediate switch-on clears the pending delayed request.
        QCOMPARE(svcm()->VideoWallManualSwitchPower(kControlRoom, SCREEN_SWITCH_ON), 0);
        QCOMPARE(SvcTesting::GetWallPower(kControlRoom).pendingMinutes, 0);
        // Due: the screens go off and it is logged.
        d.delayMinutes = 3;
        QCOMPARE(svcm()->VideoWallDelaySwitchPower(kControlRoom, d), 0);
        QVERIFY(SvcTesting::GetWallPower(kControlRoom).powered);
        SvcTesting::ClearLog();
        // MakeWallDelayDue fires the pending request at once: the screens go off, nothing stays
        // pending, and a log line names the wall and the minutes.
        SvcTesting::MakeWallDelayDue(kControlRoom);
        QVERIFY(!SvcTesting::GetWallPower(kControlRoom).powered);
        QCOMPARE(SvcTesting::GetWallPower(kControlRoom).pendingMinutes, 0);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Screens of wall 3 turned off after 3 minute(s)")));
        // Cancelled before it is due.
        QCOMPARE(svcm()->VideoWallDelaySwitchPower(kControlRoom, d), 0);
        // Deleting the delay before it is due leaves nothing for MakeWallDelayDue to fire.
        QCOMPARE(svcm()->VideoWallDelDelaySwitchPower(kControlRoom), 0);
        SvcTesting::MakeWallDelayDue(kControlRoom);
        QCOMPARE(SvcTesting::GetWallPower(kControlRoom).pendingMinutes, 0);
        std::list<CVideoWallComCfgInfo> none;
        // For an unknown wall id, 99, the port list read answers 8.
        QCOMPARE(svcm()->VideoWallGetComInfoList(99, none), 8);
    }
};
QV_TEST_CLASS(TestWallPowerService)

class TestWallContral : public QObject
{
    Q_OBJECT
private slots:
    // Each test starts from a fresh, logged-in service with the seeded walls.
    void init() { resetAndLogin(); }

    void loadsSettings()
    {
        // Ports 5, 7, 9 become COM1 to COM3 by position and port 7, second in the list, is
        // selected; protocol 1 is shown as UA-A.
        WallContral panel(kControlRoom);
        auto* com = child<QComboBox>(&panel, "oCOM");
        QCOMPARE(comboTexts(com), (QStringList{"COM1", "COM2", "COM3"}));
        QCOMPARE(com->currentText(), QStringLiteral("COM2"));
        QCOMPARE(child<QComboBox>(&panel, "oProtocal")->currentText(), QStringLiteral("UA-A"));
        // Auto-on is set, so the open time is editable and shows 08:00; auto-off is not, so the
        // close time is disabled. The delay field stays disabled until the delayed box is ticked
        // and holds 10, and the delay notice is hidden.
        QVERIFY(child<QCheckBox>(&panel, "oOnChk")->isChecked());
        QCOMPARE(child<QTimeEdit>(&panel, "openTimeEdit")->time(), QTime(8, 0));
        QVERIFY(child<QTimeEdit>(&panel, "openTimeEdit")->isEnabled());
        QVERIFY(!child<QTimeEdit>(&panel, "closeTimeEdit")->isEnabled());
        QVERIFY(!child<CustomEdit>(&panel, "oDelayTime")->isEnabled());
        QCOMPARE(child<CustomEdit>(&panel, "oDelayTime")->text(), QStringLiteral("10"));
        QVERIFY(!child<QFrame>(&panel, "pop_delayclose")->isVisibleTo(&panel));
        // Items are named by position, whatever the port values; an unknown value selects none.
        SvcTesting::SetDevicePorts(132, {30, 20});
        WallContral other(kControlRoom);
        QCOMPARE(comboTexts(child<QComboBox>(&other, "oCOM")), (QStringList{"COM1", "COM2"}));
        QCOMPARE(child<QComboBox>(&other, "oCOM")->currentIndex(), -1);
    }

    void save()
    {
        PopCatcher pop;
        WallContral panel(kControlRoom);
        panel.show();
        // Equal times: refused, nothing written (whatever the check boxes say).
        child<QTimeEdit>(&panel, "openTimeEdit")->setTime(QTime(0, 0));
        SvcTesting::ClearJournal();
        // With the open time at midnight the panel finds it equal to the close time; Save is
        // refused with a kind-1 message and nothing is written.
        QTest::mouseClick(button(&panel, "Save"), Qt::LeftButton);
        QCOMPARE(pop.texts(), QStringList{"The turn on/off times must be different."});
        QCOMPARE(pop.kinds(), QList<int>{1});
        QCOMPARE(SvcTesting::WallWriteCount(), 0);

        pop.messages.clear();
        // Index 2 in each combo gives protocol 2 and the third port, 9; ticking oOffChk enables
        // the close time, and both times are stored with seconds appended.
        child<QComboBox>(&panel, "oProtocal")->setCurrentIndex(2);
        child<QComboBox>(&panel, "oCOM")->setCurrentIndex(2);
        child<QTimeEdit>(&panel, "openTimeEdit")->setTime(QTime(7, 15));
        QTest::mouseClick(child<QCheckBox>(&panel, "oOffChk"), Qt::LeftButton);
        QVERIFY(child<QTimeEdit>(&panel, "closeTimeEdit")->isEnabled());
        child<QTimeEdit>(&panel, "closeTimeEdit")->setTime(QTime(20, 30));
        QTest::mouseClick(button(&panel, "Save"), Qt::LeftButton);
        QCOMPARE(pop.texts(), QStringList{"Operation succeeded."});
        QCOMPARE(ctrlOf(kControlRoom).protocol, 2);
        QCOMPARE(ctrlOf(kControlRoom).serialPort, 9u);
        const CVideoWallTimingSwitchInfo t = timingOf(kControlRoom);
        QCOMPARE(QStringList({QString::fromStdString(t.onTime), QString::fromStdString(t.offTime)}),
                 (QStringList{"07:15:00", "20:30:00"}));
    }

    void refusedWriteIsNoSuccess_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("timingStored");
        // Failing the screen-control write still lets the timing write through, storing autoOn 0;
        // failing the timing write leaves the seeded autoOn 1. Either way only the error text is
        // shown, as a kind-0 message, with no success message.
        QTest::newRow("screen control") << "VideoWallSetScreenCtrlInfo" << true;
        QTest::newRow("daily times") << "VideoWallSetTimingSwitchInfo" << false;
    }

    void refusedWriteIsNoSuccess()
    {
        QFETCH(QString, op);
        QFETCH(bool, timingStored);
        PopCatcher pop;
        WallContral panel(kControlRoom);
        child<QCheckBox>(&panel, "oOnChk")->setChecked(false);
        SvcTesting::FailNext(op, 2026);
        QTest::mouseClick(button(&panel, "Save"), Qt::LeftButton);
        QCOMPARE(pop.texts(), QStringList{errorText(2026)});
        QCOMPARE(pop.kinds(), QList<int>{0});
        QCOMPARE(timingOf(kControlRoom).autoOn, timingStored ? 0 : 1);
    }

    void turnOffLater_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("sent");   // 0: nothing sent
        // Typed minutes map to the minutes sent: empty sends nothing and asks for a timer, 0
        // becomes 1, 2 stays 2, and 999 is capped at 720.
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("two") << "2" << 2;
        QTest::newRow("above the most") << "999" << 720;
    }

    void turnOffLater()
    {
        QFETCH(QString, entry);
        QFETCH(int, sent);
        PopCatcher pop;
        WallContral panel(kControlRoom);
        auto* delayed = child<CustomCheck>(&panel, "delayedCheckBox");
        // Ticking the delayed box enables the minutes field.
        delayed->setChecked(true);
        auto* minutes = child<CustomEdit>(&panel, "oDelayTime");
        QVERIFY(minutes->isEnabled());
        minutes->setText(entry);
        SvcTesting::ClearJournal();
        QTest::mouseClick(button(&panel, "Turn Off Screen"), Qt::LeftButton);
        auto* notice = child<QFrame>(&panel, "pop_delayclose");
        if (sent == 0) {
            QCOMPARE(pop.texts(), QStringList{"Please set a timer to turn off the screen."});
            QVERIFY(calls("VideoWallDelaySwitchPower").isEmpty());
            QVERIFY(!notice->isVisibleTo(&panel));
            return;
        }
        // The request is pending with the minutes sent, the notice shows, and a single-shot timer
        // runs for those minutes in milliseconds, e.g. 2 gives 120000; the screens stay on until
        // the delay is due.
        QVERIFY(pop.isEmpty());
        QCOMPARE(SvcTesting::GetWallPower(kControlRoom).pendingMinutes, sent);
        QVERIFY(notice->isVisibleTo(&panel));
        QCOMPARE(child<QLabel>(&panel, "delaylabel")->text(), QStringLiteral("A timer has been set."));
        QVERIFY(panel.NoticeTimer()->isActive());
        QVERIFY(panel.NoticeTimer()->isSingleShot());
        QCOMPARE(panel.NoticeTimer()->interval(), sent * 60000);
        QVERIFY(SvcTesting::GetWallPower(kControlRoom).powered);
    }

    void noticeEnds()
    {
        PopCatcher pop;
        WallContral panel(kControlRoom);
        auto* notice = child<QFrame>(&panel, "pop_delayclose");
        // Asks for a switch-off two minutes from now through the panel's widgets, as an operator
        // would.
        auto delayTwo = [&panel]() {
            child<CustomCheck>(&panel, "delayedCheckBox")->setChecked(true);
            child<CustomEdit>(&panel, "oDelayTime")->setText(QStringLiteral("2"));
            QTest::mouseClick(button(&panel, "Turn Off Screen"), Qt::LeftButton);
        };
        // Turning on leaves the notice and the pending switch-off request alone.
        delayTwo();
        SvcTesting::ClearJournal();
        QTest::mouseClick(button(&panel, "Turn On Screen"), Qt::LeftButton);
        QVERIFY(notice->isVisibleTo(&panel));
        QVERIFY(calls("VideoWallDelDelaySwitchPower").isEmpty());
        // Cancel.
        delayTwo();
        pop.messages.clear();
        // Cancel reports success, hides the notice, stops the timer and leaves nothing pending.
        QTest::mouseClick(child<QPushButton>(&panel, "oCancelBtn"), Qt::LeftButton);
        QCOMPARE(pop.texts(), QStringList{"Operation succeeded."});
        QVERIFY(!notice->isVisibleTo(&panel));
        QVERIFY(!panel.NoticeTimer()->isActive());
        QCOMPARE(SvcTesting::GetWallPower(kControlRoom).pendingMinutes, 0);
        // A refused cancel keeps the notice.
        delayTwo();
        // A cancel refused with 2026 leaves the notice up.
        SvcTesting::FailNext(QStringLiteral("VideoWallDelDelaySwitchPower"), 2026);
        QTest::mouseClick(child<QPushButton>(&panel, "oCancelBtn"), Qt::LeftButton);
        QVERIFY(notice->isVisibleTo(&panel));
        // Turning off now ends it too.
        child<CustomCheck>(&panel, "delayedCheckBox")->setChecked(false);
        // With the delayed box unticked, Turn Off Screen switches at once and hides the notice.
        QTest::mouseClick(button(&panel, "Turn Off Screen"), Qt::LeftButton);
        QVERIFY(!notice->isVisibleTo(&panel));
        QVERIFY(!SvcTesting::GetWallPower(kControlRoom).powered);
        // The timer alone hides it after the minutes asked for.
        delayTwo();
        // The timer is restarted with 1 ms so its timeout, which hides the notice, comes quickly;
        // QTRY_VERIFY polls the event loop until it has.
        panel.NoticeTimer()->start(1);
        QTRY_VERIFY(!notice->isVisibleTo(&panel));
    }

    void refusedSwitching()
    {
        PopCatcher pop;
        // Permission 7 is removed before the panel is built: both switch buttons show the 2026
        // error, and the refused delayed switch-off shows no notice.
        SvcTesting::SetSessionPermission(7, false);
        WallContral panel(kControlRoom);
        child<CustomCheck>(&panel, "delayedCheckBox")->setChecked(true);
        QTest::mouseClick(button(&panel, "Turn Off Screen"), Qt::LeftButton);
        QTest::mouseClick(button(&panel, "Turn On Screen"), Qt::LeftButton);
        QCOMPARE(pop.texts(), (QStringList{errorText(2026), errorText(2026)}));
        QVERIFY(!child<QFrame>(&panel, "pop_delayclose")->isVisibleTo(&panel));
    }

    void noWall()
    {
        SvcTesting::ClearLog();
        // A wall id of -1 logs Invalid wall and leaves the panel on protocol UA with auto-on
        // unticked.
        WallContral panel(-1);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Invalid wall"), 4));
        QCOMPARE(child<QComboBox>(&panel, "oProtocal")->currentText(), QStringLiteral("UA"));
        QVERIFY(!child<QCheckBox>(&panel, "oOnChk")->isChecked());
    }
};
QV_TEST_CLASS(TestWallContral)

class TestWallConfigForm : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void listsKtWalls()
    {
        // Seeded kinds 0, 0, 1, 2 and one more KT wall.
        const WALL_ID lobby = SvcTesting::AddNamedWall(VIDEO_WALL_KT, QStringLiteral("Lobby"), 1, 2);
        // Of the seeded walls only the Control Room is listed, so the form shows it and Lobby, in
        // that order, each with a grid tab and a power tab.
        WallConfigForm form;
        form.LoadWalls();
        QCOMPARE(form.WallIds(), (QList<WALL_ID>{kControlRoom, lobby}));
        QCOMPARE(form.WallTabs()->count(), 2);
        QCOMPARE(form.WallTabs()->tabText(1), QStringLiteral("Lobby"));
        QCOMPARE(qobject_cast<WallContral*>(form.CfgTabs()->widget(1))->GetWallId(), lobby);
        // The current wall's button carries CurrentStyle (126 characters long) and the other
        // NormalStyle; the menu's current wall is the first one and its add button is hidden.
        QCOMPARE(form.Button(kControlRoom)->styleSheet().size(), 126);
        QCOMPARE(form.Button(kControlRoom)->styleSheet(), WallAddWallBtn::CurrentStyle());
        QCOMPARE(form.Button(lobby)->styleSheet(), WallAddWallBtn::NormalStyle());
        QCOMPARE(form.Menu()->CurrentWall(), kControlRoom);
        QVERIFY(!form.Menu()->AddButton()->isVisibleTo(&form));
        auto* grid = qobject_cast<WallWnd*>(form.WallTabs()->currentWidget());
        QCOMPARE(grid->GetWallInfo().wallId, kControlRoom);

        // A failed read leaves the tab empty and hidden.
        PopCatcher pop;
        // A failed list read (1001) shows its error, empties the list and hides both the menu and
        // the grid tabs.
        SvcTesting::FailNext(QStringLiteral("VideoWallGetList"), 1001);
        form.LoadWalls();
        QCOMPARE(pop.texts(), QStringList{errorText(1001)});
        QVERIFY(form.WallIds().isEmpty());
        QVERIFY(!form.Menu()->isVisibleTo(&form));
        QVERIFY(!form.WallTabs()->isVisibleTo(&form));
    }

    void followsChanges()
    {
        WallConfigForm form;
        form.LoadWalls();
        // Added: a KT wall once, never a decoding-card wall.
        const WALL_ID east = SvcTesting::AddNamedWall(VIDEO_WALL_KT, QStringLiteral("East"), 2, 2);
        const WALL_ID card = SvcTesting::AddNamedWall(VIDEO_WALL_CARD, QStringLiteral("Card 2"), 1, 2);
        // Adding the same wall twice lists it once, and the decoding-card wall is never listed; 0
        // is the second argument used for additions here, 2 for the rename and 1 for deletions.
        form.OnWallChanged(east, 0);
        form.OnWallChanged(east, 0);
        form.OnWallChanged(card, 0);
        QCOMPARE(form.WallIds(), (QList<WALL_ID>{kControlRoom, east}));
        QCOMPARE(form.WallTabs()->count(), 2);

        // Renamed: button, drop-down entry and both tabs; the power panel is kept.
        QWidget* panel = form.CfgTabs()->widget(1);
        CVideoWallInfo w = wallOf(east);
        w.name = "East Hall";
        QCOMPARE(svcm()->VideoWallEditWall(w), 0);
        narrow(*form.Menu());   // room for no button: every wall in the drop-down list
        // The rename refreshes the button's wall info and both tab texts, keeps the same power
        // panel widget, and the narrowed menu's drop-down shows the new name.
        form.OnWallChanged(east, 2);
        QCOMPARE(form.Button(east)->GetWallInfo().name, std::string("East Hall"));
        QCOMPARE(form.WallTabs()->tabText(1), QStringLiteral("East Hall"));
        QCOMPARE(form.CfgTabs()->tabText(1), QStringLiteral("East Hall"));
        QCOMPARE(form.CfgTabs()->widget(1), panel);
        QStringList entries;
        for (QAction* a : form.Menu()->DropDown()->actions())
            entries << a->text();
        QVERIFY2(entries.contains(QStringLiteral("East Hall")), qPrintable(entries.join(',')));

        // Deleting the current wall makes the remaining one current.
        form.OnWallChanged(kControlRoom, 1);
        // After the deletion East is current in the list, the menu, the button style and the power
        // tabs.
        QCOMPARE(form.WallIds(), QList<WALL_ID>{east});
        QCOMPARE(form.Menu()->CurrentWall(), east);
        QCOMPARE(form.Button(east)->styleSheet(), WallAddWallBtn::CurrentStyle());
        QCOMPARE(qobject_cast<WallContral*>(form.CfgTabs()->currentWidget())->GetWallId(), east);
        // Deleting the last wall hides the menu and the power tabs.
        form.OnWallChanged(east, 1);
        QVERIFY(!form.Menu()->isVisibleTo(&form));
        QVERIFY(!form.CfgTabs()->isVisibleTo(&form));

        // An unreadable wall changes nothing.
        SvcTesting::ClearLog();
        form.OnWallChanged(999, 0);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Failed to get added wall 999 info"), 4));
    }

    void pagesFoundByWall()
    {
        // Pages follow arrival order (ids 100, then 50), not the order of the ids.
        const WALL_ID zeta = SvcTesting::AddNamedWall(VIDEO_WALL_KT, QStringLiteral("Zeta"), 1, 1, 100);
        // Zeta (id 100) exists before LoadWalls and Alpha (id 50) arrives afterwards, yet WallIds
        // lists Alpha before Zeta; clicking Alpha's button must still bring up Alpha's own grid
        // and power panel.
        WallConfigForm form;
        form.LoadWalls();
        const WALL_ID alpha = SvcTesting::AddNamedWall(VIDEO_WALL_KT, QStringLiteral("Alpha"), 1, 1, 50);
        form.OnWallChanged(alpha, 0);
        QCOMPARE(form.WallIds(), (QList<WALL_ID>{kControlRoom, alpha, zeta}));
        QTest::mouseClick(form.Button(alpha)->TextButton(), Qt::LeftButton);
        QCOMPARE(qobject_cast<WallWnd*>(form.WallTabs()->currentWidget())->GetWallInfo().wallId, alpha);
        auto* panel = qobject_cast<WallContral*>(form.CfgTabs()->currentWidget());
        QCOMPARE(panel->GetWallId(), alpha);
        SvcTesting::ClearJournal();
        QTest::mouseClick(button(panel, "Turn Off Screen"), Qt::LeftButton);
        // The panel switches only its own wall: the call carries 50, Alpha goes off and Zeta stays
        // powered.
        QCOMPARE(calls("VideoWallManualSwitchPower"), QStringList{"50, 1"});
        QVERIFY(!SvcTesting::GetWallPower(alpha).powered);
        QVERIFY(SvcTesting::GetWallPower(zeta).powered);

        // A wall chosen from the drop-down list becomes current.
        narrow(*form.Menu());
        // After narrowing, the walls appear as drop-down actions; triggering Zeta's makes it
        // current in the power tabs and on its button.
        QVERIFY(!form.Menu()->DropDown()->actions().isEmpty());
        QAction* entry = nullptr;
        for (QAction* a : form.Menu()->DropDown()->actions())
            if (a->text() == QLatin1String("Zeta"))
                entry = a;
        QVERIFY(entry);
        entry->trigger();
        QCOMPARE(qobject_cast<WallContral*>(form.CfgTabs()->currentWidget())->GetWallId(), zeta);
        QCOMPARE(form.Button(zeta)->styleSheet(), WallAddWallBtn::CurrentStyle());
    }
};
QV_TEST_CLASS(TestWallConfigForm)

#include "tst_wall_contral.moc"
