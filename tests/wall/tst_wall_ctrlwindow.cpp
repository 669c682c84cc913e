// The window control bar: its four states, the playback controls, layouts and the channel list.
#include "qv_test.h"
#include "playback_timelineform.h"
#include "video_play.h"
#include "video_playctrl_layout.h"
#include "view_patrol_list.h"
#include "wall_ctrlwindow.h"
#include "wall_pane.h"
#include "wall_screen.h"
#include "wall_test_util.h"
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>

using namespace walltest;

namespace {

// Wall id of the Control Room. Bar builds its scene from it, and the play call checked below opens
// with it ("3, 2, 2, ...").
constexpr WALL_ID kControlRoom = 3;
// Channel id that the tests bind into pane 0 of window 1 and then pass to RefreshRights for that
// same pane.
constexpr CHN_ID kEntrance = 102;

// Returns the id of the first enabled patrol that PatrolQueryElement lists, or -1 when none is
// enabled, which lets callers assert patrol > 0. When channels is given, it also writes the size
// of that patrol's resList, taken from the element fetched again by id rather than from the
// queried entry.
COMMON_ID firstPatrol(int* channels = nullptr)
{
    std::list<CPatrolBean> patrols;
    svcm()->PatrolQueryElement(patrols, 1);
    for (const CPatrolBean& p : patrols) {
        if (!p.enabled)
            continue;
        if (channels) {
            CPatrolBean full;
            svcm()->PatrolGetElement(p.id, full);
            *channels = int(full.resList.size());
        }
        return p.id;
    }
    return -1;
}

// Window 2 of the Control Room plays a live channel on each of its four panes.
struct Bar
{
    // Builds the Control Room scene, shows the bar at 900 by 170 and sets its caps with the given
    // mode. states_data passes mode 2 for its task-editing rows and 1 for all the others.
    explicit Bar(int mode = 1)
    {
        scene = canvasOf(kControlRoom);
        bar.resize(900, 170);
        bar.show();
        bar.SetWallCaps(true, true, mode);
    }
    // Finds the window's screen in the scene, then the pane at that position in its pane list;
    // QList::at asserts on an index out of range.
    WallPane* pane(int window, int index) { return scene->FindScreen(window)->GetPanes().at(index); }
    const WallCtrlWindow::Form& f() { return *bar.GetForm(); }
    // Declared before bar, so the scene is destroyed after the bar that SetCurPane handed its
    // panes to.
    std::unique_ptr<WallScene> scene;
    WallCtrlWindow bar;
};

} // namespace

class TestWallCtrlWindow : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts logged in on a reset service with an empty journal, so calls() sees only
    // what that test caused.
    void init()
    {
        resetAndLogin();
        SvcTesting::ClearJournal();
    }

    // One table over the states: what each button shows for a selection.
    void states_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("live");        // "btnLive" shown
        QTest::addColumn<bool>("playback");    // "btnPlayback" shown
        QTest::addColumn<bool>("playbackOn");  // ... and enabled
        QTest::addColumn<bool>("play");        // "btnPlay" enabled
        QTest::addColumn<bool>("stop");        // "btnStop" enabled
        QTest::addColumn<bool>("windowOps");   // bottom and close enabled
        QTest::addColumn<int>("rows");         // rows of the channel list
        // The two live rows select pane 0 of window 2 and expect one channel-list row; every other
        // row expects zero.
        QTest::newRow("nothing selected") << "none" << 1 << false << true << false << false << false << false << 0;
        QTest::newRow("nothing selected, task editing") << "none" << 2 << false << false << false << false << false
                                                        << false << 0;
        QTest::newRow("live") << "live" << 1 << false << true << true << false << true << true << 1;
        // Against its mode-1 row, task editing (mode 2) changes only btnPlayback: the button is
        // hidden, so playbackOn is false as well.
        QTest::newRow("live, task editing") << "live" << 2 << false << false << false << false << true << true << 1;
        // The idle, alarm and playback rows bind kEntrance into pane 0 of window 1 with play
        // states 0, 10 and 4. Idle and alarm expect the same buttons and differ only in what a
        // click on btnPlay emits.
        QTest::newRow("idle with a channel right") << "idle" << 1 << false << true << true << true << false << true
                                                   << 0;
        QTest::newRow("alarm-linked live") << "alarm" << 1 << false << true << true << true << false << true << 0;
        // The only row that shows btnLive; btnPlayback is hidden and btnPlay disabled, while
        // btnStop and the window operations stay enabled.
        QTest::newRow("playback without a player") << "playback" << 1 << true << false << false << false << true
                                                   << true << 0;
    }
    void states()
    {
        QFETCH(QString, selection);
        QFETCH(int, mode);
        Bar b(mode);
        // Stays null for "none", so SetCurPane is then given no pane at all.
        WallPane* pane = nullptr;
        if (selection == QLatin1String("live")) {
            pane = b.pane(2, 0);
        } else if (selection != QLatin1String("none")) {
            pane = b.pane(1, 0);
            CVideoWallSceneSubWndInfo info = pane->GetSubWndInfo();
            info.channelId = kEntrance;
            // Maps the row's selection to a play state: "alarm" gives 10, "playback" gives 4, and
            // "idle" gives 0.
            info.playState = selection == QLatin1String("alarm") ? 10 : selection == QLatin1String("playback") ? 4 : 0;
            pane->SetSubWndInfo(info);
            pane->RefreshRights(kEntrance);
        }
        // The spies are attached before SetCurPane, so an emission during selection would also
        // break the alarm check's zero total.
        QSignalSpy live(&b.bar, &WallCtrlWindow::live_view);
        QSignalSpy pause(&b.bar, &WallCtrlWindow::pause_play);
        b.bar.SetCurPane(pane);
        QTEST(!b.f().btnLive->isHidden(), "live");
        QTEST(!b.f().btnPlayback->isHidden(), "playback");
        // A hidden button counts as off, so playbackOn can be true only in rows where playback is
        // true.
        QTEST(!b.f().btnPlayback->isHidden() && b.f().btnPlayback->isEnabled(), "playbackOn");
        QTEST(b.f().btnPlay->isEnabled(), "play");
        QTEST(b.f().btnStop->isEnabled(), "stop");
        // btnBottom and btnClose are both checked against the single windowOps column.
        QTEST(b.f().btnBottom->isEnabled(), "windowOps");
        QTEST(b.f().btnClose->isEnabled(), "windowOps");
        QTEST(b.f().oPatrolList->GetRowCount(), "rows");
        // Every row of this table keeps the speed slider, its label and the time line hidden;
        // playbackWithPlayer is where the slider appears.
        QVERIFY(b.f().sldSpeed->isHidden());
        QVERIFY(b.f().label_speed->isHidden());
        QVERIFY(b.f().oTimeline->isHidden());
        // With no pane, every quick layout button, the layout chooser, lock and full-screen are
        // disabled, and lock is unchecked.
        if (!pane) {
            for (QPushButton* w : {b.f().btn1, b.f().btn4, b.f().btn9, b.f().btn16, b.f().btnLayout, b.f().btnLock,
                                   b.f().btnFull})
                QVERIFY(!w->isEnabled());
            QVERIFY(!b.f().btnLock->isChecked());
        }
        // btnPlay is enabled in the alarm row, yet a click on it emits neither live_view nor
        // pause_play.
        if (selection == QLatin1String("alarm")) {
            QTest::mouseClick(b.f().btnPlay, Qt::LeftButton);
            QCOMPARE(live.size() + pause.size(), 0);
        }
        // For idle, one click asks for live view once, and the tooltip still reads "Play" right
        // after.
        if (selection == QLatin1String("idle")) {
            QTest::mouseClick(b.f().btnPlay, Qt::LeftButton);
            QCOMPARE(live.size(), 1);
            QCOMPARE(b.f().btnPlay->toolTip(), QStringLiteral("Play"));
        }
        // The live row's btnPlay is disabled but still carries the "Start Decoding" tooltip.
        if (selection == QLatin1String("live"))
            QCOMPARE(b.f().btnPlay->toolTip(), QStringLiteral("Start Decoding"));
    }

    // A window running a sequence is in the sequence state whatever its pane plays.
    void sequenceWindow()
    {
        int channels = 0;
        const COMMON_ID patrol = firstPatrol(&channels);
        QVERIFY(patrol > 0);
        QVERIFY(channels > 0);
        // Window 2's stored bean gets the patrol and a paused flag. StoreWallWnd must return 0
        // before the Bar reads the wall.
        CVideoWallSceneWndBean wnd;
        svcm()->VideoWallGetSceneWnd(kControlRoom, 2, wnd);
        wnd.patrolId = patrol;
        wnd.patrolPaused = 1;
        QCOMPARE(SvcTesting::StoreWallWnd(kControlRoom, wnd), 0);
        Bar b;
        WallPane* pane = b.pane(2, 1);
        // The pane itself still reports play state 2, while the play kind checked after SetCurPane
        // is 6.
        QCOMPARE(pane->GetSubWndInfo().playState, 2);
        QSignalSpy pause(&b.bar, &WallCtrlWindow::pause_play);
        b.bar.SetCurPane(pane);
        QCOMPARE(b.bar.GetPlayKind(), 6);
        QVERIFY(b.f().btnLive->isHidden());
        QVERIFY(!b.f().btnPlayback->isHidden());
        // btnPlayback is shown here but disabled.
        QVERIFY(!b.f().btnPlayback->isEnabled());
        QVERIFY(b.f().btnPlay->isEnabled());
        // patrolPaused = 1 leaves btnPlay unchecked with the "Play" tooltip. One click then emits
        // pause_play(false) and switches the tooltip to "Pause".
        QVERIFY(!b.f().btnPlay->isChecked());
        QCOMPARE(b.f().btnPlay->toolTip(), QStringLiteral("Play"));
        // There is one channel-list row per entry in the patrol's resList, as counted by
        // firstPatrol.
        QCOMPARE(b.f().oPatrolList->GetRowCount(), channels);
        QTest::mouseClick(b.f().btnPlay, Qt::LeftButton);
        QCOMPARE(pause.size(), 1);
        QCOMPARE(pause.at(0).at(0).toBool(), false);
        QCOMPARE(b.f().btnPlay->toolTip(), QStringLiteral("Pause"));
    }

    // A playback with a shown player: speed, pause and resume, the time line.
    void playbackWithPlayer()
    {
        Bar b;
        WallPane* pane = b.pane(1, 0);
        CVideoWallSceneSubWndInfo info = pane->GetSubWndInfo();
        info.channelId = kEntrance;
        info.playState = 4;
        pane->SetSubWndInfo(info);
        pane->RefreshRights(kEntrance);
        // The preview is created and shown before SetCurPane; the table's playback row has none
        // and keeps the slider hidden.
        pane->CreatePreview(false);
        pane->GetPreview()->show();
        QCOMPARE(pane->GetPlaySpeed(), 3);
        // The slider is moved off the pane's value first, so SetCurPane has to move it and
        // speed_play fires. Speed 3 maps to position 7 and label "1x".
        b.f().sldSpeed->setValue(2);
        QSignalSpy speed(&b.bar, &WallCtrlWindow::speed_play);
        QSignalSpy pause(&b.bar, &WallCtrlWindow::pause_play);
        b.bar.SetCurPane(pane);
        QCOMPARE(b.f().sldSpeed->value(), 7);
        QCOMPARE(b.f().label_speed->text(), QStringLiteral("1x"));
        QVERIFY(!b.f().sldSpeed->isHidden());
        QVERIFY(!b.f().btnLive->isHidden());
        QVERIFY(b.f().btnLive->isEnabled());
        // Playback starts unpaused: btnPlay is checked and offers "Pause".
        QVERIFY(b.f().btnPlay->isChecked());
        QCOMPARE(b.f().btnPlay->toolTip(), QStringLiteral("Pause"));
        QCOMPARE(speed.size(), 1);
        QCOMPARE(int(speed.at(0).at(0).value<PLAYBACK_SPEED_E>()), 3);

        // Position 0 is the first table entry, giving label "-16x" and speed 304.
        b.f().sldSpeed->setValue(0);
        QCOMPARE(b.f().label_speed->text(), QStringLiteral("-16x"));
        QCOMPARE(int(speed.last().at(0).value<PLAYBACK_SPEED_E>()), 304);

        // Starting from checked, the first click emits pause_play(true) and the second emits
        // pause_play(false).
        QTest::mouseClick(b.f().btnPlay, Qt::LeftButton);
        QTest::mouseClick(b.f().btnPlay, Qt::LeftButton);
        QCOMPARE(pause.size(), 2);
        QCOMPARE(pause.at(0).at(0).toBool(), true);
        QCOMPARE(pause.at(1).at(0).toBool(), false);
    }

    void speedTable_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("speed");
        // Slider positions 0 to 11, lowest first. Entry i pairs labels[i] with speeds[i], so
        // position 7 gives "1x" and 3, and position 9 gives "4x" and 202.
        const char* labels[] = {"-16", "-8", "-4", "-2", "-1", "1/4", "1/2", "1", "2", "4", "8", "16"};
        const int speeds[] = {304, 303, 302, 104, 103, 1, 2, 3, 4, 202, 203, 204};
        for (int i = 0; i < 12; ++i)
            QTest::newRow(labels[i]) << i << QString::fromLatin1(labels[i]) + QLatin1Char('x') << speeds[i];
    }
    void speedTable()
    {
        QFETCH(int, position);
        QFETCH(QString, label);
        QFETCH(int, speed);
        WallCtrlWindow bar;
        QSignalSpy spy(&bar, &WallCtrlWindow::speed_play);
        // QSlider emits valueChanged only on a real change. The slider is first put at the other
        // end (11 for position 0, else 0) so that the next setValue emits speed_play.
        bar.GetForm()->sldSpeed->setValue(position == 0 ? 11 : 0);
        bar.GetForm()->sldSpeed->setValue(position);
        QCOMPARE(bar.GetForm()->label_speed->text(), label);
        QCOMPARE(int(spy.last().at(0).value<PLAYBACK_SPEED_E>()), speed);
        // SpeedPosition inverts the table; for example, SpeedPosition(304) is 0.
        QCOMPARE(WallCtrlWindow::SpeedPosition(speed), position);
    }

    void layoutButtonsFollowTheWindow_data()
    {
        QTest::addColumn<QList<int>>("layouts");
        QTest::addColumn<QList<bool>>("enabled");   // btn1, btn4, btn9, btn16, btnLayout
        // btnLayout is enabled whenever any layout is listed, even when no quick button is, and
        // btn9 stays off in every row.
        QTest::newRow("other layouts only") << QList<int>{2, 7} << QList<bool>{false, false, false, false, true};
        QTest::newRow("none") << QList<int>{} << QList<bool>{false, false, false, false, false};
        QTest::newRow("quick ones") << QList<int>{0, 3, 15} << QList<bool>{true, true, false, true, true};
    }
    void layoutButtonsFollowTheWindow()
    {
        QFETCH(QList<int>, layouts);
        QFETCH(QList<bool>, enabled);
        // A KT window takes the layouts its capability names.
        CPMRCapability cap;
        cap.splitSupport = 2;
        cap.roamingSupported = 1;
        cap.layouts.assign(layouts.begin(), layouts.end());
        int maxX = 20160;
        int maxY = 10080;
        CVideoWallSceneWndBean wnd;
        wnd.windowId = 1;
        wnd.windowNumber = 1;
        wnd.area = area(0, 0, 10080, 10080);
        // screen is declared after canvas, so it is destroyed first and leaves canvas's children.
        // In the other order, canvas would delete a stack object.
        QWidget canvas;
        canvas.resize(800, 400);
        WallScreen screen(&maxX, &maxY, 99, wnd, &cap, VIDEO_WALL_KT, 1, &canvas);
        QVERIFY(!screen.GetPanes().isEmpty());
        canvas.show();
        // The bar is shown so that clicking btnLayout can make the popup visible.
        WallCtrlWindow bar;
        bar.show();
        bar.SetCurPane(screen.GetPanes().first());
        const WallCtrlWindow::Form* f = bar.GetForm();
        const QList<bool> got{f->btn1->isEnabled(), f->btn4->isEnabled(), f->btn9->isEnabled(), f->btn16->isEnabled(),
                              f->btnLayout->isEnabled()};
        QCOMPARE(got, enabled);
        QSignalSpy set(&bar, &WallCtrlWindow::set_layout);
        // The chooser is made when first opened, with the layouts the pane had by then.
        QVERIFY(!bar.findChild<PlayCtrlLayout*>());
        QTest::mouseClick(f->btnLayout, Qt::LeftButton);
        QCOMPARE(bar.GetLayoutPopup()->isVisible(), !layouts.isEmpty());
        int offered = 0;
        // A button counts when neither it nor its parent is hidden; the bool adds as 0 or 1.
        for (QPushButton* b : bar.GetLayoutPopup()->findChildren<QPushButton*>())
            offered += b->parentWidget() && !b->parentWidget()->isHidden() && !b->isHidden();
        // Expects one shown button per listed layout, and none for an empty list.
        QCOMPARE(offered, layouts.isEmpty() ? 0 : layouts.size());
        // A second click on btnLayout closes the popup that the first click opened.
        QTest::mouseClick(f->btnLayout, Qt::LeftButton);
        QVERIFY(bar.GetLayoutPopup()->isHidden());
        // QTest::mouseClick on a disabled button emits nothing, so set_layout comes only when
        // layout 15 is listed and btn16 is therefore enabled.
        QTest::mouseClick(f->btn16, Qt::LeftButton);
        QCOMPARE(set.size(), layouts.contains(15) ? 1 : 0);
    }

    // The list's choices act on the pane they came with.
    void listChoicesActOnTheirPane()
    {
        Bar b;
        WallPane* pane = b.pane(2, 2);
        // The current pane is (2, 0) while the list's signals carry (2, 2), so the checks prove
        // that the signal's own pane is acted on.
        b.bar.SetCurPane(b.pane(2, 0));
        PatrolList* list = b.f().oPatrolList;
        const CHN_ID channel = pane->GetSubWndInfo().channelId;
        emit list->change_stream(pane, 1);
        // QTRY_COMPARE polls because the play call can arrive after the emit returns. Its
        // arguments open with wall 3, window 2, then 2, the pane's channel and stream 1.
        QTRY_COMPARE(calls("VideoWallRealPlay").size(), 1);
        QVERIFY(calls("VideoWallRealPlay").first().startsWith(QStringLiteral("3, 2, 2, %1, 1").arg(channel)));
        // After the call, the pane shows play state 2 on stream 1.
        QTRY_COMPARE(pane->GetSubWndInfo().playState, 2);
        QCOMPARE(pane->GetSubWndInfo().stream, 1);
        emit list->delete_all(pane);
        // delete_all clears only its own pane; pane (2, 0) keeps its channel.
        QCOMPARE(pane->GetSubWndInfo().channelId, CHN_ID(0));
        QVERIFY(b.pane(2, 0)->GetSubWndInfo().channelId > 0);
        // A null pane is emitted last, and the test only needs that call to return.
        emit list->delete_all(nullptr);
    }
};
QV_TEST_CLASS(TestWallCtrlWindow)

#include "tst_wall_ctrlwindow.moc"
