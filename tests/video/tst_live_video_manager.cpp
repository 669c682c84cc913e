/*
 * Drives a LiveVideoManager grid through the ways a channel reaches it: a double-clicked or
 * dropped channel, groups, channel lists, saved and default views, and sequences. The tests check
 * which panes play, the layout chosen, the streams used, the hover bar, and the Download and
 * clipping entries, which depend on the user's rights. Before each test, init resets the demo site
 * and logs in as admin. Most checks read the service journal through the gridtest helpers, often
 * after a clear so that only the step under test is seen, and then wait on each pane's play
 * status. LobbyPane routes UI seam requests and the clip dialog factory into lists, so menu
 * actions can be asserted without real dialogs.
 */
#include "qv_test.h"
#include "grid_fixture.h"
#include "CCommonUtil.h"
#include "live_video_manager.h"
#include "video_custom_seq_display.h"
#include "video_default_seq_display.h"
#include "uiseam.h"
#include "video_pane_dialogs.h"
#include "video_play.h"
#include "video_play_ctrl.h"
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

using namespace gridtest;

namespace {

// OnPlayGroup takes a std::list, while the tests slice QLists with mid.
std::list<CHN_ID> toList(const QList<CHN_ID>& chns)
{
    return std::list<CHN_ID>(chns.begin(), chns.end());
}

// Builds the "pane:channel" strings that livePlays reports for channels in consecutive panes from
// firstPane; for example, {110, 112} from pane 0 gives "0:110" and "1:112".
QStringList expectedPlays(const QList<CHN_ID>& chns, int firstPane = 0)
{
    QStringList out;
    for (int i = 0; i < chns.size(); ++i)
        out << QStringLiteral("%1:%2").arg(firstPane + i).arg(chns[i]);
    // Sorted as text, the same way livePlays sorts, so "10:x" comes before "2:x" on both sides and
    // the lists compare equal.
    out.sort();
    return out;
}

// Every channel of the device groups, in group order.
QList<CHN_ID> groupChannels()
{
    std::list<CGroupBean> groups;
    CServiceManager::GetInstance()->GroupQueryElement(groups, 0);
    QList<CHN_ID> out;
    // Unlike groupLiveChannels, members are kept whatever the user's rights, so a test can find
    // the channels that were skipped.
    for (const CGroupBean& g : groups)
        for (const CGroupMember& m : g.members)
            out << m.id;
    return out;
}

// Right-clicks the pane and clicks the menu entry `text`; the entries seen when it is missing.
QStringList clickMenuEntry(QWidget* pane, const QString& text)
{
    // seen collects the text of every entry, so a caller whose entry is missing or disabled learns
    // what the menu offered.
    QStringList seen;
    bool clicked = false;
    // The zero-delay timer is queued before the context menu event is sent, so it fires once the
    // menu is up. If no popup is active, it returns with clicked false and seen empty.
    QTimer::singleShot(0, [&]() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions()) {
            seen << a->text();
            // Only the first enabled entry whose text matches exactly is clicked; a disabled entry
            // still ends up in seen.
            if (!clicked && a->text() == text && a->isEnabled()) {
                clicked = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            }
        }
        // The menu is closed when nothing was clicked, so the function returns instead of leaving
        // the popup open.
        if (!clicked)
            menu->close();
    });
    const QPoint at = pane->rect().center();
    // The event carries the pane's centre both in pane coordinates and in global coordinates.
    QContextMenuEvent ev(QContextMenuEvent::Mouse, at, pane->mapToGlobal(at));
    QApplication::sendEvent(pane, &ev);
    QCoreApplication::processEvents();
    // An empty list means the entry was clicked; callers test isEmpty as success.
    return clicked ? QStringList() : seen;
}

constexpr CHN_ID kLobby = 110;

// A live grid with the lobby camera in pane 0, logged in as `user`; records the questions and
// dialogs shown and the clip dialogs asked of the factory ("channel begin end source").
struct LobbyPane
{
    // questions holds the text of each UiSeam question, dialogs counts dialog requests, and cuts
    // holds one "channel begin end source" line per clip dialog the factory built.
    QStringList questions;
    int dialogs = 0;
    QStringList cuts;
    LiveVideoManager grid;
    VideoPlay* pane = nullptr;

    explicit LobbyPane(const QString& user)
    {
        // Logging in comes first, so the hooks and the grid below run under that user's rights.
        resetAndLogin(user.toLatin1().constData());
        UiSeam::SetHandler([this](const UiSeam::Request& r) {
            if (r.kind == UiSeam::Question)
                questions << r.text;
            else if (r.kind == UiSeam::Dialog)
                ++dialogs;
            // Each request gets a default Reply; questions and dialogs are only recorded.
            return UiSeam::Reply();
        });
        VideoPaneDialogs::SetRecordCutFactory(
            [this](CHN_ID chn, N_TIME_T begin, N_TIME_T end, int source, int, QWidget* parent) -> QDialog* {
                cuts << QStringLiteral("%1 %2 %3 %4").arg(chn).arg(begin).arg(end).arg(source);
                // A bare QDialog under parent gives the pane a dialog to open, while the arguments
                // are kept in cuts.
                return new QDialog(parent);
            });
        grid.InitScreen(0, true, 0);
        grid.resize(800, 600);
        grid.show();
    }
    ~LobbyPane()
    {
        // Both hooks capture this, so they are removed before the object goes away.
        UiSeam::SetHandler(nullptr);
        VideoPaneDialogs::SetRecordCutFactory(nullptr);
    }
    // Plays the lobby camera; false when the window never showed.
    bool play()
    {
        // When the window is not exposed in time, nothing is played and the caller's QVERIFY
        // fails.
        if (!QTest::qWaitForWindowExposed(&grid))
            return false;
        grid.OnPlayStream(kLobby, 255);
        pane = grid.Pane(0);
        // The fresh grid puts the lobby camera in pane 0; waiting for play type 2 makes the menu
        // and the clip button act on a playing pane.
        waitPlayType(pane, 2);
        return true;
    }
};

} // namespace

class TestLiveVideoManager : public QObject
{
    Q_OBJECT

    QList<CHN_ID> chns;

    // Plays the first n channels in panes 0 to n - 1 and waits until they play.
    void fill(LiveVideoManager& grid, int n)
    {
        // The first n channels go to panes 0 to n - 1 of the current layout.
        std::list<CHN_ID> list = toList(chns.mid(0, n));
        grid.OnPlayGroup(list);
        for (int i = 0; i < n; ++i)
            waitPlayType(grid.Pane(i), 2);
        // The journal is cleared so that a test's checks see only the calls made after the panes
        // play.
        SvcTesting::ClearJournal();
    }

private slots:
    void init()
    {
        resetAndLogin();
        chns = liveChannels(12);
        // Tests index chns up to 10 and fill up to 10 panes, so fewer than a dozen channels stops
        // the test here.
        QVERIFY2(chns.size() >= 12, "the demo site has a dozen live channels");
    }

    // The grid starts in layout 3 with four panes. Rows: nothing busy and pane 3 clicked gives
    // pane 3; panes 0 and 1 busy with pane 1 clicked gives pane 2, the first idle one; all four
    // busy with pane 2 clicked replaces pane 2; all busy and nothing clicked gives pane 0.
    void doubleClickedChannelGoesToTheRightPane_data()
    {
        QTest::addColumn<int>("busy");        // panes already playing
        QTest::addColumn<int>("select");      // pane clicked first, -1 none
        QTest::addColumn<int>("target");
        QTest::newRow("idle selected pane, others idle too") << 0 << 3 << 3;
        QTest::newRow("busy selected pane: first idle one") << 2 << 1 << 2;
        QTest::newRow("all busy: the selected pane is replaced") << 4 << 2 << 2;
        QTest::newRow("all busy, none selected: pane 0") << 4 << -1 << 0;
    }
    void doubleClickedChannelGoesToTheRightPane()
    {
        QFETCH(int, busy);
        QFETCH(int, select);
        QFETCH(int, target);
        LiveVideoManager grid;
        grid.InitScreen(0, true, 0);
        grid.show();
        if (busy)
            fill(grid, busy);
        QCOMPARE(int(grid.CurLayout()), 3);
        if (select >= 0)
            QTest::mouseClick(grid.Pane(select), Qt::LeftButton);
        // The spy is made after fill, so only this play's record_history emission is counted.
        QSignalSpy history(&grid, &LiveVideoManager::record_history);
        const CHN_ID chn = chns[10];
        grid.OnPlayStream(chn, 255);
        // fill cleared the journal, so exactly one play, in the target pane, may appear.
        QTRY_COMPARE(livePlays(grid), QStringList{QStringLiteral("%1:%2").arg(target).arg(chn)});
        // The stream argument passed to OnPlayStream reaches the service unchanged as the last
        // AvPlayLive argument.
        QVERIFY(argsOf("AvPlayLive").first().endsWith(", 255"));
        QCOMPARE(history.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(grid.Pane(target)->GetPlayStatus().chnId, chn, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(grid.Pane(target)->GetPlayStatus().playType, 2, 5000);
    }

    // Automatic streams follow the panes' size after every layout change; a fixed one stays.
    void automaticStreamFollowsTheLayout()
    {
        LiveVideoManager grid;
        grid.InitScreen(0, true, 0);
        // A fixed window size makes the pane sizes, and with them the expected streams, the same
        // on every run.
        grid.resize(1600, 900);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.SetPaneLayoutByCount(4);
        for (int i = 0; i < 4; ++i)
            grid.Pane(i)->PlayLive(chns[i], i < 3 ? 255 : 0);
        for (int i = 0; i < 4; ++i)
            waitPlayType(grid.Pane(i), 2);
        auto streams = [&grid] {
            QList<int> out;
            for (int i = 0; i < 4; ++i)
                out << grid.Pane(i)->GetPlayStatus().stream;
            return out;
        };
        // At four panes in 1600 by 900, every pane reports stream 0.
        QTRY_COMPARE(streams(), (QList<int>{0, 0, 0, 0}));
        grid.SetPaneLayoutByCount(64);
        // At 64 panes, the three 255 panes move to stream 1 while pane 3 keeps 0.
        QTRY_COMPARE_WITH_TIMEOUT(streams(), (QList<int>{1, 1, 1, 0}), 5000);
        grid.SetPaneLayoutByCount(4);
        QTRY_COMPARE_WITH_TIMEOUT(streams(), (QList<int>{0, 0, 0, 0}), 5000);
        // A maximised pane is a layout change too.
        grid.SetPaneLayoutByCount(64);
        QTRY_COMPARE_WITH_TIMEOUT(streams(), (QList<int>{1, 1, 1, 0}), 5000);
        // Double-clicking pane 1 maximises it inside the 64-pane layout; its stream goes back to 0
        // at the larger size.
        QTest::mouseDClick(grid.Pane(1), Qt::LeftButton);
        QVERIFY(grid.IsMaximized());
        QTRY_COMPARE_WITH_TIMEOUT(grid.Pane(1)->GetPlayStatus().stream, 0, 5000);
    }

    // After a layout change, or while a whole organisation starts, the hover bar shows only
    // on the pane under the pointer, never under a window that lies over the pane.
    void hoverBarOnlyUnderThePointer()
    {
        LiveVideoManager grid;
        grid.InitScreen(0, true, 0);
        grid.resize(1600, 900);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        fill(grid, 4);
        // Waits until pane 3 is laid out right of x 0, so the pane geometry is final before the
        // pointer is placed.
        QTRY_VERIFY(grid.Pane(3)->isVisible() && grid.Pane(3)->x() > 0);
        // Indices of panes whose play bar is not hidden; null pane slots are skipped.
        auto barsShown = [&grid] {
            QList<int> out;
            for (int i = 0; i < 64; ++i)
                if (grid.Pane(i) && !grid.Pane(i)->GetPlayCtrl()->isHidden())
                    out << i;
            return out;
        };
        // The pointer rests in the lower right part of pane 0.
        QCursor::setPos(grid.Pane(0)->mapToGlobal(QPoint(grid.Pane(0)->width() - 20, grid.Pane(0)->height() - 20)));
        // The Enter event is sent by hand rather than relying on setPos alone to deliver it.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(grid.Pane(0), &enter);
        QCOMPARE(barsShown(), QList<int>{0});
        // Nine panes move pane 0 away from the pointer, so its bar must go even though no Leave
        // event is sent.
        grid.SetPaneLayoutByCount(9);
        QTRY_VERIFY(!grid.Pane(0)->IsUnderPointer());
        QTRY_COMPARE(barsShown(), QList<int>());

        // A window over the pane under the pointer: status news show no bar there.
        QWidget cover(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        cover.setGeometry(QRect(QCursor::pos() - QPoint(50, 50), QSize(100, 100)));
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        std::list<CHN_ID> ten = toList(chns.mid(0, 10));
        grid.OnPlayGroup(ten);
        for (int i = 0; i < 10; ++i)
            waitPlayType(grid.Pane(i), 2);
        // Lets the status updates from the ten new plays reach the panes before checking that no
        // bar showed under the cover.
        QCoreApplication::processEvents();
        QCOMPARE(barsShown(), QList<int>());
        cover.hide();
        // With the cover gone, the same group is played again; at most one bar may show, and only
        // on the pane the pointer is over.
        grid.OnPlayGroup(ten);
        for (int i = 0; i < 10; ++i)
            waitPlayType(grid.Pane(i), 2);
        QTRY_VERIFY(barsShown().size() <= 1);
        for (int i : barsShown())
            QVERIFY(grid.Pane(i)->IsUnderPointer());
    }

    void maximisedPaneIsRestoredBeforeAPlay()
    {
        LiveVideoManager grid;
        grid.InitScreen(0, true, 0);
        grid.show();
        // The double-click both selects pane 1 and maximises it.
        QTest::mouseDClick(grid.Pane(1), Qt::LeftButton);
        QVERIFY(grid.IsMaximized());
        // Cleared after maximising, so livePlays sees only the coming play.
        SvcTesting::ClearJournal();
        grid.OnPlayStream(chns[0], 255);
        QVERIFY(!grid.IsMaximized());
        QVERIFY(!grid.Pane(0)->isHidden());
        // The channel plays in pane 1, the selected pane, which is visible again once the grid is
        // restored.
        QTRY_COMPARE(livePlays(grid), QStringList{QStringLiteral("1:%1").arg(chns[0])});
    }

    void organisationOfTenChannels()
    {
        LiveVideoManager grid;
        grid.InitScreen(0, true, 0);
        grid.show();
        // Panes 0 to 3 already play chns[0] to chns[3] before the group arrives.
        fill(grid, 4);
        QSignalSpy history(&grid, &LiveVideoManager::record_history);
        std::list<CHN_ID> ten = toList(chns.mid(0, 10));
        grid.OnPlayGroup(ten);
        QCOMPARE(int(grid.CurLayout()), 15);
        // Exactly one screen state is recorded, with -1 in the last field because no view is
        // involved.
        QCOMPARE(argsOf("SetLastScreenState"), QStringList{"0, 15, -1"});
        QVERIFY(argsOf("AvSetLayout").contains("0, 15"));
        // fill cleared the journal, so panes 0 to 3 appear again: the group replays them even
        // though they already held the same channels.
        QTRY_COMPARE(livePlays(grid), expectedPlays(chns.mid(0, 10)));
        QCOMPARE(history.size(), 1);
        for (int i = 0; i < 10; ++i)
            waitPlayType(grid.Pane(i), 2);
        // Layout 15 holds panes 10 to 15, but they get no channel and stay at play type 0.
        for (int i = 10; i < 16; ++i)
            QCOMPARE(grid.Pane(i)->GetPlayStatus().playType, 0);
    }

    void vehiclePageFillsFourPanesAtMost()
    {
        LiveVideoManager grid;
        grid.InitScreen(11, true, 0);
        // With at most four panes, ten channels keep layout 3 and only the first four play.
        grid.SetMaxPaneCount(4);
        grid.show();
        std::list<CHN_ID> ten = toList(chns.mid(0, 10));
        grid.OnPlayGroup(ten);
        QCOMPARE(int(grid.CurLayout()), 3);
        QTRY_COMPARE(livePlays(grid), expectedPlays(chns.mid(0, 4)));
        // No fifth pane is ever made.
        QVERIFY(!grid.Pane(4));
    }

    void emptyGroupChangesNothing()
    {
        LiveVideoManager grid;
        grid.InitScreen(0, true, 0);
        CViewBean view;
        view.kind = 0;
        view.layout = VIDEO_LAYOUT_4;
        // Starts a default sequence on a four-pane view, so the test can see that an empty group
        // leaves it running.
        grid.OnPlayDefaultViewSeq(view, 10);
        QVERIFY(grid.IsMultiSeqRunning());
        // Cleared after starting the sequence, so the counts below cover only the empty group.
        SvcTesting::ClearJournal();
        std::list<CHN_ID> none;
        QSignalSpy history(&grid, &LiveVideoManager::record_history);
        grid.OnPlayGroup(none);
        QVERIFY(grid.IsMultiSeqRunning());
        QCOMPARE(history.size(), 0);
        QCOMPARE(SvcTesting::CountCalls("SetLastScreenState"), 0);
        QCOMPARE(SvcTesting::CountCalls("AvSetLayout"), 0);
    }

    void channelDuringASequenceStopsIt()
    {
        LiveVideoManager grid;
        grid.InitScreen(0, true, 0);
        CViewBean view;
        view.kind = 0;
        view.layout = VIDEO_LAYOUT_4;
        grid.OnPlayDefaultViewSeq(view, 10);
        // The log lines are matched exactly as written, spacing included.
        QVERIFY(SvcTesting::HasLog("Start  default seq display ", 2));
        grid.OnPlayStream(chns[0], 255);
        // Playing a single channel ends the sequence; both the running flag and a stop line in the
        // log confirm it.
        QVERIFY(!grid.IsMultiSeqRunning());
        QVERIFY(SvcTesting::HasLog("Stop default seq display", 2));
    }

    void savedViewPlaysItsEntries()
    {
        LiveVideoManager grid;
        grid.InitScreen(0, true, 0);
        grid.show();
        // Panes 0 to 3 play first, so the test can see which ones the view stops.
        fill(grid, 4);
        CViewBean view;
        view.id = 77;
        view.kind = 1;
        view.layout = VIDEO_LAYOUT_9;
        view.panes[0].channelId = chns[5];
        view.panes[1].channelId = 0;            // a channel entry without channel: stopped
        view.panes[2].channelId = chns[6];
        view.panes[2].stream = 1;
        view.panes[12].channelId = chns[7];     // beyond the layout
        // Pane 0 gets chns[5], pane 1 is stopped, pane 2 gets chns[6] on stream 1, pane 3 is
        // stopped because the view has nothing for it, and pane 12 lies outside the nine-pane
        // layout.
        grid.OnPlayView(view);
        QCOMPARE(int(grid.CurLayout()), 11);
        // Two screen states are recorded in order: first the layout with -1, then the same layout
        // with view id 77.
        QCOMPARE(argsOf("SetLastScreenState"), (QStringList{"0, 11, -1", "0, 11, 77"}));
        QTRY_COMPARE(livePlays(grid), (QStringList{QStringLiteral("0:%1").arg(chns[5]),
                                                   QStringLiteral("2:%1").arg(chns[6])}));
        // The view's stream 1 for pane 2 reaches AvPlayLive.
        QVERIFY(argsOf("AvPlayLive").contains(QStringLiteral("%1, %2, 1").arg(chns[6]).arg(hwnd(grid.PaneWnd(2)))));
        // Panes 1 and 3 were playing from fill and must come to play type 0.
        for (int i : {1, 3})
            QTRY_COMPARE(grid.Pane(i)->GetPlayStatus().playType, 0);
    }

    // A grid not shown yet keeps a view until its panes are made; what it then plays, and what
    // it reports, is what a grid with panes would have played at once.
    void viewOfAHiddenGridPlaysWhenItsPanesAreMade_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("shown") << "shown";
        QTest::newRow("a pane asked for") << "pane";
        QTest::newRow("its view read") << "view";
        QTest::newRow("another layout chosen") << "layout";
        QTest::newRow("the same layout again") << "same layout";
    }
    // Before any trigger, the layout and the state with id 77 are already recorded, but nothing
    // plays and both pending flags are set.
    void viewOfAHiddenGridPlaysWhenItsPanesAreMade()
    {
        QFETCH(QString, trigger);
        LiveVideoManager grid;
        grid.InitScreen(0, true, 0);
        CViewBean view;
        view.id = 77;
        view.kind = 1;
        view.layout = VIDEO_LAYOUT_9;
        view.panes[0].channelId = chns[5];
        view.panes[2].channelId = chns[6];
        view.panes[2].stream = 1;
        view.panes[12].channelId = chns[7];     // beyond the layout
        grid.OnPlayView(view);
        QCOMPARE(int(grid.CurLayout()), 11);
        QVERIFY(argsOf("SetLastScreenState").contains("0, 11, 77"));
        QVERIFY(grid.PanesPending());
        QVERIFY(grid.HasPendingPlay());
        QVERIFY(argsOf("AvPlayLive").isEmpty());

        CViewBean read;
        if (trigger == "shown") {
            grid.show();
        } else if (trigger == "pane") {
            // Asking for any pane makes all of them.
            QVERIFY(grid.Pane(3));
        } else if (trigger == "view") {
            // Read as it will be played, without making the panes; they are made when asked for.
            grid.GetCurView(read);
            QVERIFY(grid.PanesPending());
            QVERIFY(argsOf("AvPlayLive").isEmpty());
            QVERIFY(grid.Pane(0));
        } else if (trigger == "layout") {
            // Switching to four panes still plays the view's panes 0 and 2, which the smaller
            // layout keeps.
            grid.SetPaneLayout(VIDEO_LAYOUT_4);
            QCOMPARE(int(grid.CurLayout()), int(VIDEO_LAYOUT_4));
        } else {
            // Choosing the current layout again does not make the panes; the play stays pending
            // until EnsurePanes.
            grid.SetPaneLayout(VIDEO_LAYOUT_9);
            QVERIFY(grid.HasPendingPlay());
            QVERIFY(argsOf("AvPlayLive").isEmpty());
            grid.EnsurePanes();
        }
        // Whatever the trigger, the panes exist and the pending play has been consumed.
        QVERIFY(!grid.PanesPending());
        QVERIFY(!grid.HasPendingPlay());
        const QStringList expected{QStringLiteral("0:%1").arg(chns[5]), QStringLiteral("2:%1").arg(chns[6])};
        QTRY_COMPARE(livePlays(grid), expected);
        QVERIFY(argsOf("AvPlayLive").contains(QStringLiteral("%1, %2, 1").arg(chns[6]).arg(hwnd(grid.PaneWnd(2)))));
        if (trigger == "view") {
            // The view read before the panes existed reports the stored layout and entries, with
            // pane 12 dropped and the panes array sized to kMaxPane.
            QCOMPARE(read.layout, int(VIDEO_LAYOUT_9));
            QCOMPARE(read.panes[0].channelId, chns[5]);
            QCOMPARE(read.panes[2].channelId, chns[6]);
            QCOMPARE(read.panes[2].stream, 1);
            QVERIFY(read.panes[1].IsEmpty());
            QVERIFY(read.panes[12].IsEmpty());
            QCOMPARE(read.panes.size(), size_t(VideoManager::kMaxPane));
            // The same as the panes report once they play.
            for (int i : {0, 2})
                QTRY_COMPARE(grid.Pane(i)->GetPlayStatus().playType, 2);
            // Once the panes play, GetCurView must match the earlier read pane by pane in kind,
            // channel and stream.
            CViewBean played;
            grid.GetCurView(played);
            QCOMPARE(played.layout, read.layout);
            for (int i = 0; i < VideoManager::kMaxPane; ++i) {
                QCOMPARE(played.panes[i].kind, read.panes[i].kind);
                QCOMPARE(played.panes[i].channelId, read.panes[i].channelId);
                QCOMPARE(played.panes[i].stream, read.panes[i].stream);
            }
        }
    }

    void viewWithAnInvalidLayoutKeepsTheLayout()
    {
        LiveVideoManager grid;
        grid.InitScreen(0, true, 0);
        CViewBean view;
        view.id = 9;
        view.layout = 21;
        // Layout 21 is logged as invalid.
        grid.OnPlayView(view);
        QVERIFY(SvcTesting::HasLog("Invalid layout [21]", 3));
        // The grid keeps its layout 3, yet the screen state still records view id 9.
        QCOMPARE(int(grid.CurLayout()), 3);
        QVERIFY(argsOf("SetLastScreenState").contains("0, 3, 9"));
    }

    void defaultViewPlaysPermittedGroupChannels_data()
    {
        QTest::addColumn<QString>("user");
        QTest::newRow("administrator") << "admin";
        QTest::newRow("operator with some channels") << "operator2";
    }
    void defaultViewPlaysPermittedGroupChannels()
    {
        QFETCH(QString, user);
        // Logs in again as the row's user, replacing the admin login made by init.
        resetAndLogin(user.toLatin1().constData());
        // The permitted channels are read under that user's rights before the grid is made.
        const QList<CHN_ID> permitted = groupLiveChannels();
        LiveVideoManager grid;
        grid.InitScreen(0, true, 0);
        grid.show();
        CViewBean view;
        view.id = 2;
        view.kind = 0;
        view.layout = VIDEO_LAYOUT_4;
        // Nine panes are set first, so the view's four-pane layout shows as CurLayout 3.
        grid.SetPaneLayout(VIDEO_LAYOUT_9);
        SvcTesting::ClearJournal();
        grid.OnPlayView(view);
        QCOMPARE(int(grid.CurLayout()), 3);
        QVERIFY(argsOf("SetLastScreenState").contains("0, 3, 2"));
        // The default view holds no entries, so it takes the first four permitted group channels,
        // from pane 0.
        QTRY_COMPARE(livePlays(grid), expectedPlays(permitted.mid(0, 4)));
        // Channels without the live right are skipped, not given an empty pane.
        const QList<CHN_ID> all = groupChannels();
        // Covers the group channels up to the fourth permitted one, or all of them when fewer than
        // four are permitted. For example, with members A to F and B lacking the right, A to E are
        // checked and B must never appear in AvPlayLive.
        for (CHN_ID c : all.mid(0, all.indexOf(permitted.value(3, all.last())) + 1))
            if (!permitted.contains(c))
                QVERIFY(!argsOf("AvPlayLive").join(' ').contains(QString::number(c) + ","));
    }

    // A live pane's Download: refused with the message without the download right on its
    // channel, else the clip dialog over the pane's day from the device's recordings.
    void paneDownloadAnswersByRight_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("operator1: live view and playback only") << "operator1" << false;
        QTest::newRow("administrator") << "admin" << true;
    }
    void paneDownloadAnswersByRight()
    {
        QFETCH(QString, user);
        QFETCH(bool, allowed);
        QStringList questions;
        QStringList cuts;
        int dialogs = 0;
        {
            LobbyPane live(user);
            QVERIFY(live.play());
            const QStringList missed = clickMenuEntry(live.pane, QStringLiteral("Download"));
            // Download is offered and enabled for both users; the refusal only comes after the
            // click.
            QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral(", "))));
            questions = live.questions;
            cuts = live.cuts;
            dialogs = live.dialogs;
        }
        const QDate today = QDate::currentDate();
        // The expected range runs from midnight to 23:59:59 of the local date.
        const qint64 begin = QDateTime(today, QTime(0, 0)).toSecsSinceEpoch();
        const qint64 end = QDateTime(today, QTime(23, 59, 59)).toSecsSinceEpoch();
        if (allowed) {
            QCOMPARE(questions, QStringList());
            QCOMPARE(cuts, QStringList{QStringLiteral("%1 %2 %3 2").arg(kLobby).arg(begin).arg(end)});
            QCOMPARE(dialogs, 1);
        } else {
            QCOMPARE(questions, QStringList{QStringLiteral("You do not have permission for this operation.")});
            QCOMPARE(cuts, QStringList());
            QCOMPARE(dialogs, 0);
        }
    }

    // Clipping on a live pane, from the menu or the bar's clip button: the marks are the live
    // time at the two clicks, and the end opens the clip dialog on the pane's channel over that
    // range from the device's recordings. Without the download right the start is refused with
    // the message and nothing is marked.
    void paneClipMarksLiveTimeByRight_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("viaButton");
        QTest::newRow("administrator, menu") << "admin" << true << false;
        QTest::newRow("administrator, clip button") << "admin" << true << true;
        QTest::newRow("operator1 (no download right), menu") << "operator1" << false << false;
        QTest::newRow("operator1 (no download right), clip button") << "operator1" << false << true;
    }
    void paneClipMarksLiveTimeByRight()
    {
        QFETCH(QString, user);
        QFETCH(bool, allowed);
        QFETCH(bool, viaButton);
        LobbyPane live(user);
        QVERIFY(live.play());
        // The clip button of the pane's play bar; its checked state and tooltip follow the clip.
        QPushButton* btn = live.pane->GetPlayCtrl()->ui->btnCut;
        // Either clicks the bar's button (shown by the pointer entering the pane) or the entry.
        auto clip = [&](const QString& entry) {
            if (!viaButton)
                return clickMenuEntry(live.pane, entry);
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(live.pane, &enter);
            if (!btn->isVisible())
                return QStringList{QStringLiteral("clip button hidden")};
            QTest::mouseClick(btn, Qt::LeftButton);
            return QStringList();
        };
        // t0 and t1 bracket the start click, so the begin mark must fall between them; t2 and t3
        // do the same for the end.
        const qint64 t0 = QDateTime::currentSecsSinceEpoch();
        QStringList missed = clip(QStringLiteral("Start Clipping"));
        const qint64 t1 = QDateTime::currentSecsSinceEpoch();
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral(", "))));
        if (!allowed) {
            QCOMPARE(live.questions, QStringList{QStringLiteral("You do not have permission for this operation.")});
            QVERIFY(!btn->isChecked());
            // After a refusal, the menu still offers "Start Clipping", so the stop entry is
            // missing and the seen list contains the start entry.
            missed = clickMenuEntry(live.pane, QStringLiteral("Stop Clipping"));
            QVERIFY(missed.contains(QStringLiteral("Start Clipping")));
            QCOMPARE(live.cuts, QStringList());
            QCOMPARE(live.dialogs, 0);
            return;
        }
        // A started clip checks the button and switches its tooltip; the stop resets both.
        QVERIFY(btn->isChecked());
        QCOMPARE(btn->toolTip(), QStringLiteral("Stop Clipping"));
        const qint64 t2 = QDateTime::currentSecsSinceEpoch();
        missed = clip(QStringLiteral("Stop Clipping"));
        const qint64 t3 = QDateTime::currentSecsSinceEpoch();
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral(", "))));
        QCOMPARE(live.questions, QStringList());
        QCOMPARE(live.cuts.size(), 1);
        // Fields are the channel, begin, end and source, in the factory's order.
        const QStringList cut = live.cuts.first().split(' ');
        QCOMPARE(cut.at(0).toLongLong(), qint64(kLobby));
        QVERIFY2(cut.at(1).toLongLong() >= t0 && cut.at(1).toLongLong() <= t1, qPrintable(live.cuts.first()));
        QVERIFY2(cut.at(2).toLongLong() >= t2 && cut.at(2).toLongLong() <= t3, qPrintable(live.cuts.first()));
        QCOMPARE(cut.at(3), QStringLiteral("2"));
        QCOMPARE(live.dialogs, 1);
        QVERIFY(!btn->isChecked());
        QCOMPARE(btn->toolTip(), QStringLiteral("Start Clipping"));
    }

    // A clip begun on one camera is dropped when another camera takes the pane: its end would
    // otherwise clip the new camera from the old one's mark.
    void paneClipDroppedWhenChannelChanges()
    {
        LobbyPane live(QStringLiteral("admin"));
        QVERIFY(live.play());
        QStringList missed = clickMenuEntry(live.pane, QStringLiteral("Start Clipping"));
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral(", "))));
        QVERIFY(live.pane->GetPlayCtrl()->ui->btnCut->isChecked());
        // Takes the first live channel unless it is the lobby camera, so the pane really changes
        // camera.
        const CHN_ID other = chns.first() != kLobby ? chns.first() : chns.at(1);
        live.grid.OnPlayDragVideoChn(0, other);
        QTRY_COMPARE(live.pane->GetPlayStatus().chnId, other);
        waitPlayType(live.pane, 2);
        // The clip was dropped, so the menu offers "Start Clipping" again instead of the stop
        // entry.
        missed = clickMenuEntry(live.pane, QStringLiteral("Stop Clipping"));
        QVERIFY(missed.contains(QStringLiteral("Start Clipping")));
        QVERIFY(!live.pane->GetPlayCtrl()->ui->btnCut->isChecked());
        QCOMPARE(live.cuts, QStringList());
    }

    void channelListFillsAndStopsPanes()
    {
        LiveVideoManager grid;
        grid.InitScreen(5, true, 0);
        grid.show();
        fill(grid, 4);
        QList<CHN_ID> two{chns[8], chns[9]};
        // Two channels replace the four: panes 0 and 1 play them and panes 2 and 3 stop, all in
        // layout 3.
        grid.PlayChnList(two);
        QCOMPARE(int(grid.CurLayout()), 3);
        QTRY_COMPARE(livePlays(grid), expectedPlays(two));
        for (int i : {2, 3})
            QTRY_COMPARE(grid.Pane(i)->GetPlayStatus().playType, 0);
    }

    void droppedChannelPlaysInThatPane()
    {
        LiveVideoManager grid;
        grid.InitScreen(0, true, 0);
        grid.show();
        QSignalSpy history(&grid, &LiveVideoManager::record_history);
        // Emitting the pane's play_videochn signal plays the channel in that pane, and
        // record_history is emitted once.
        emit grid.Pane(2)->play_videochn(2, chns[3]);
        QTRY_COMPARE(livePlays(grid), QStringList{QStringLiteral("2:%1").arg(chns[3])});
        QCOMPARE(history.size(), 1);
        // A group dropped on a pane plays like a group from the tree.
        SvcTesting::ClearJournal();
        std::list<CHN_ID> five = toList(chns.mid(0, 5));
        // Although the group is dropped on pane 1, its five channels fill panes 0 to 4 in layout
        // 11.
        emit grid.Pane(1)->play_group(five);
        QCOMPARE(int(grid.CurLayout()), 11);
        QTRY_COMPARE(livePlays(grid), expectedPlays(chns.mid(0, 5)));
    }
};

QV_TEST_CLASS(TestLiveVideoManager)
#include "tst_live_video_manager.moc"
