/*
 * Exercises VideoManager, the screen's pane grid, together with the service it reports to. Cases
 * build a grid with InitScreen and drive it through layout changes, clicks, double-clicks,
 * drag-swap signals, PTZ and fisheye panel requests, and pane menu signals. Results are read back
 * from pane visibility, pane stylesheets, the grid's QGridLayout, the service journal (argsOf,
 * lastScreenHandles, CountCalls) and the log. Panes of a grid never shown are made on demand, so
 * Pane, PaneWnd and GetFreePane can create them. Dialogs go through UiSeam, whose callback
 * receives each request and samples state at that moment.
 */
#include "qv_test.h"
#include "grid_fixture.h"
#include "uiseam.h"
#include "video_fisheye_ex.h"
#include "video_layout_manager.h"
#include "video_manager.h"
#include "video_play.h"
#include "video_ptz.h"
#include <QDialog>
#include <QGridLayout>

using namespace gridtest;

namespace {

// Exposes the panel placement for its geometry cases.
class PlacementGrid : public VideoManager
{
public:
    using VideoManager::GetPanelPos;
    using VideoManager::VideoManager;
};

// highlighted compares stylesheets for exact equality, so these strings must match what the grid
// sets character for character: the selected pane carries kSelStyle, the others kPlainStyle.
const QString kSelStyle = QStringLiteral("#VideoFrame{border:2px solid #ffb94b;}");
const QString kPlainStyle = QStringLiteral("#VideoFrame{border:1px solid #263040;}");

// Walks all kMaxPane slots and skips null ones; because Pane makes the layout's panes on a grid
// not yet shown, calling this can itself create panes.
QList<int> shownPanes(const VideoManager& grid)
{
    QList<int> out;
    for (int i = 0; i < VideoManager::kMaxPane; ++i)
        if (grid.Pane(i) && !grid.Pane(i)->isHidden())
            out << i;
    return out;
}

QList<int> highlighted(const VideoManager& grid)
{
    QList<int> out;
    for (int i = 0; i < VideoManager::kMaxPane; ++i)
        if (grid.Pane(i) && grid.Pane(i)->styleSheet() == kSelStyle)
            out << i;
    return out;
}

} // namespace

class TestVideoManager : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetAndLogin(); }

    void initScreenMakesPanesAndTellsTheService_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("paneCount");
        QTest::addColumn<int>("panes");
        QTest::addColumn<int>("layout");
        // With a pane count of 0, the panes follow the screen's default layout: layout 3 gives
        // four panes on the live page and layout 0 one pane on the face page. The playback page
        // gets the 16 it asks for while still reporting layout 3.
        QTest::newRow("live page") << 0 << true << 0 << 4 << 3;
        QTest::newRow("face page") << 9 << true << 0 << 1 << 0;
        QTest::newRow("playback page") << 1 << false << 16 << 16 << 3;
    }
    void initScreenMakesPanesAndTellsTheService()
    {
        QFETCH(int, screen);
        QFETCH(bool, live);
        QFETCH(int, paneCount);
        QFETCH(int, panes);
        QFETCH(int, layout);
        VideoManager grid;
        grid.InitScreen(screen, live, paneCount);
        int made = 0;
        // Pane may make the layout's panes on a grid not yet shown, as panesMadeWhenAskedFor
        // checks, so made counts the panes the layout calls for.
        for (int i = 0; i < VideoManager::kMaxPane; ++i)
            made += grid.Pane(i) ? 1 : 0;
        QCOMPARE(made, panes);
        QCOMPARE(int(grid.CurLayout()), layout);
        QCOMPARE(grid.SelPaneIndex(), -1);
        // The service knows every pane's window in slot order, and the layout in force.
        QStringList expected;
        for (int i = 0; i < panes; ++i)
            expected << hwnd(grid.PaneWnd(i));
        // lastScreenHandles must hold one window handle per pane, in slot order.
        QCOMPARE(lastScreenHandles(screen), expected);
        QVERIFY(argsOf("AvSetLayout").contains(QStringLiteral("%1, %2").arg(screen).arg(layout)));
        QVERIFY(argsOf("SetLastScreenState").contains(QStringLiteral("%1, %2, -1").arg(screen).arg(layout)));
        // No pane is highlighted before the first click.
        QVERIFY(highlighted(grid).isEmpty());
    }

    void layoutChanges()
    {
        VideoManager grid;
        grid.InitScreen(0, true, 0);
        grid.show();
        SvcTesting::ClearJournal();

        // Repeating the layout in force sends nothing to the service, and an unknown layout such
        // as 21 is logged and leaves layout 3 in place.
        grid.SetPaneLayout(VIDEO_LAYOUT_4);   // the current layout: nothing at all
        QCOMPARE(SvcTesting::CountCalls("SetLastScreenState"), 0);
        QCOMPARE(SvcTesting::CountCalls("AvSetLayout"), 0);

        grid.SetPaneLayout(VIDEO_LAYOUT_E(21));
        QVERIFY(SvcTesting::HasLog("Invalid layout [21]", 3));
        QCOMPARE(int(grid.CurLayout()), 3);

        // Moving to 16 panes produces exactly one SetLastScreenState call and sends 16 handles.
        grid.SetPaneLayout(VIDEO_LAYOUT_16);
        QCOMPARE(shownPanes(grid).size(), 16);
        QCOMPARE(lastScreenHandles(0).size(), 16);
        QCOMPARE(argsOf("SetLastScreenState"), QStringList{"0, 15, -1"});

        // Back to four panes with pane 10 selected selects pane 0.
        QSignalSpy selChn(&grid, &VideoManager::sel_chn);
        QTest::mouseClick(grid.Pane(10), Qt::LeftButton);
        QCOMPARE(grid.SelPaneIndex(), 10);
        selChn.clear();
        // The selected pane 10 falls outside the four, so selection moves to pane 0, sel_chn fires
        // once and only pane 0 is highlighted.
        grid.SetPaneLayout(VIDEO_LAYOUT_4);
        QCOMPARE(grid.SelPaneIndex(), 0);
        QCOMPARE(selChn.size(), 1);
        QCOMPARE(highlighted(grid), QList<int>{0});
        QCOMPARE(shownPanes(grid), (QList<int>{0, 1, 2, 3}));
        // Panes outside the layout stay alive, hidden.
        QVERIFY(grid.Pane(10) && grid.Pane(10)->isHidden());
    }

    // A grid made without a pane count makes its layout's panes when first shown; a selection
    // and a layout chosen before that are kept, and the service hears of the layout at once.
    void panesMadeWhenFirstShown()
    {
        QWidget window;
        window.resize(800, 600);
        auto* grid = new VideoManager(&window);
        grid->InitScreen(0, true, 0);
        QSignalSpy selChn(grid, &VideoManager::sel_chn);
        QSignalSpy refresh(grid, &VideoManager::sel_pane_refresh);
        // Before the first show, sel_chn fires once with -1 and sel_pane_refresh once, although no
        // VideoPlay exists; GetCurView already reports layout 9, but no handles are sent.
        grid->SetSelPane(2);
        grid->SetPaneLayout(VIDEO_LAYOUT_9);
        CViewBean view;
        grid->GetCurView(view);
        QVERIFY(grid->findChildren<VideoPlay*>().isEmpty());
        QCOMPARE(view.layout, int(VIDEO_LAYOUT_9));
        QCOMPARE(grid->SelPaneIndex(), 2);
        QCOMPARE(selChn.size(), 1);
        QCOMPARE(selChn.at(0).at(0).toLongLong(), -1LL);
        QCOMPARE(refresh.size(), 1);
        QVERIFY(argsOf("AvSetLayout").contains(QStringLiteral("0, 11")));
        QVERIFY(argsOf("SetLastScreenState").contains(QStringLiteral("0, 11, -1")));
        QVERIFY(lastScreenHandles(0).isEmpty());

        // Showing the parent makes the nine panes, highlights the kept pane 2 and sends nine
        // handles, the last being pane 8's window.
        window.show();
        QCOMPARE(grid->findChildren<VideoPlay*>().size(), 9);
        QCOMPARE(shownPanes(*grid), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(highlighted(*grid), QList<int>{2});
        QCOMPARE(lastScreenHandles(0).size(), 9);
        QCOMPARE(lastScreenHandles(0).at(8), hwnd(grid->PaneWnd(8)));
    }

    // Asking a hidden grid for a pane, or for one to play in, makes the layout's panes.
    void panesMadeWhenAskedFor_data()
    {
        QTest::addColumn<int>("ask");
        QTest::newRow("pane") << 0;
        QTest::newRow("free pane") << 1;
        QTest::newRow("pane window") << 2;
    }
    void panesMadeWhenAskedFor()
    {
        QFETCH(int, ask);
        VideoManager grid;
        grid.InitScreen(0, true, 0);
        QVERIFY(grid.findChildren<VideoPlay*>().isEmpty());
        // Each ask path alone makes exactly the four panes of default layout 3; Pane(4) stays null
        // because only the layout's panes are made, and GetFreePane answers 0, the first of them.
        if (ask == 0)
            QVERIFY(grid.Pane(3));
        else if (ask == 1)
            QCOMPARE(grid.GetFreePane(), 0);
        else
            QVERIFY(grid.PaneWnd(1));
        QCOMPARE(grid.findChildren<VideoPlay*>().size(), 4);
        QVERIFY(!grid.Pane(4));
        QCOMPARE(lastScreenHandles(0).size(), 4);
    }

    void layoutChangeWithoutSelectionKeepsItEmpty()
    {
        VideoManager grid;
        grid.InitScreen(0, true, 0);
        grid.SetPaneLayout(VIDEO_LAYOUT_16);
        // Without a prior selection a layout change selects nothing, unlike layoutChanges, where a
        // selected pane outside the new layout moves the selection to pane 0.
        grid.SetPaneLayout(VIDEO_LAYOUT_4);
        QCOMPARE(grid.SelPaneIndex(), -1);
        QVERIFY(highlighted(grid).isEmpty());
    }

    void clickSelectsAndHighlights()
    {
        VideoManager grid;
        grid.InitScreen(0, true, 0);
        grid.show();
        QSignalSpy refresh(&grid, &VideoManager::sel_pane_refresh);
        // A click selects and restyles the pane; sel_pane_refresh may fire more than once, hence
        // the >= 1 check.
        QTest::mouseClick(grid.Pane(2), Qt::LeftButton);
        QCOMPARE(grid.SelPaneIndex(), 2);
        QCOMPARE(highlighted(grid), QList<int>{2});
        QCOMPARE(grid.Pane(0)->styleSheet(), kPlainStyle);
        QVERIFY(refresh.size() >= 1);
        QTest::mouseClick(grid.Pane(1), Qt::LeftButton);
        QCOMPARE(highlighted(grid), QList<int>{1});
    }

    void doubleClickMaximisesAndRestores()
    {
        VideoManager grid;
        grid.InitScreen(0, true, 0);
        grid.resize(800, 600);
        grid.show();
        SvcTesting::ClearJournal();

        // A double-click maximises and selects the pane and reports layout 0 to the service. The
        // width check uses QTRY because Qt applies layout geometry only after pending events are
        // processed.
        QTest::mouseDClick(grid.Pane(1), Qt::LeftButton);
        QVERIFY(grid.IsMaximized());
        QCOMPARE(shownPanes(grid), QList<int>{1});
        QCOMPARE(grid.SelPaneIndex(), 1);
        QCOMPARE(argsOf("AvSetLayout"), QStringList{"0, 0"});   // one pane while maximised
        QTRY_VERIFY(grid.Pane(1)->width() > 700);

        // A second double-click restores layout 3 and reports it to the service.
        QTest::mouseDClick(grid.Pane(1), Qt::LeftButton);
        QVERIFY(!grid.IsMaximized());
        QCOMPARE(shownPanes(grid), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(argsOf("AvSetLayout"), (QStringList{"0, 0", "0, 3"}));
        QCOMPARE(int(grid.CurLayout()), 3);
    }

    void layoutChangeLeavesMaximisedMode()
    {
        VideoManager grid;
        grid.InitScreen(0, true, 0);
        grid.show();
        QTest::mouseDClick(grid.Pane(2), Qt::LeftButton);
        QVERIFY(grid.IsMaximized());
        // Choosing a layout while maximised leaves maximised mode and shows all nine panes.
        grid.SetPaneLayout(VIDEO_LAYOUT_9);
        QVERIFY(!grid.IsMaximized());
        QCOMPARE(shownPanes(grid).size(), 9);
    }

    void dragSwapsPanesAndHandles()
    {
        VideoManager grid;
        grid.InitScreen(0, true, 0);
        grid.SetPaneLayout(VIDEO_LAYOUT_9);
        grid.show();
        VideoPlay* two = grid.Pane(2);
        VideoPlay* five = grid.Pane(5);
        const QString h2 = hwnd(grid.PaneWnd(2));
        const QString h5 = hwnd(grid.PaneWnd(5));
        // rs and cs are scratch outputs for the spans, which are not checked.
        int r2, c2, rs, cs, r5, c5;
        QGridLayout* gl = grid.findChild<QGridLayout*>("gridLayout");
        QVERIFY(gl);
        gl->getItemPosition(gl->indexOf(two), &r2, &c2, &rs, &cs);
        gl->getItemPosition(gl->indexOf(five), &r5, &c5, &rs, &cs);
        SvcTesting::ClearJournal();

        // Pane 2 dropped on pane 5: the receiving pane reports the swap.
        emit five->swap_wnd(2, 5);

        // The pane objects trade slots and selection follows to drop target 5. Each pane's own
        // index is rewritten, the service's handles are exchanged at slots 2 and 5, and the
        // widgets trade their recorded grid positions.
        QCOMPARE(grid.Pane(5), two);
        QCOMPARE(grid.Pane(2), five);
        QCOMPARE(grid.SelPaneIndex(), 5);
        QCOMPARE(two->GetPaneIndex(), 5);
        QCOMPARE(five->GetPaneIndex(), 2);
        const QStringList handles = lastScreenHandles(0);
        QCOMPARE(handles.size(), 9);
        QCOMPARE(handles[2], h5);
        QCOMPARE(handles[5], h2);
        int r, c;
        gl->getItemPosition(gl->indexOf(two), &r, &c, &rs, &cs);
        QCOMPARE(QPoint(c, r), QPoint(c5, r5));
        gl->getItemPosition(gl->indexOf(five), &r, &c, &rs, &cs);
        QCOMPARE(QPoint(c, r), QPoint(c2, r2));

        // A pane dropped on itself or an unknown index changes nothing.
        SvcTesting::ClearJournal();
        // (5, 5) drops a pane on itself and 40 is outside the panes; neither sends AvSetScreenWnd,
        // and the bad index 40 is logged.
        emit two->swap_wnd(5, 5);
        emit two->swap_wnd(40, 5);
        QCOMPARE(SvcTesting::CountCalls("AvSetScreenWnd"), 0);
        QVERIFY(SvcTesting::HasLog("Invalid pane [40]", 3));
    }

    void ptzButtonTogglesRequest()
    {
        VideoManager grid;
        grid.InitScreen(0, true, 0);
        grid.show();
        VideoPtz* ptz = grid.PtzPanel();
        QVERIFY(ptz && ptz->isHidden());
        QSignalSpy opened(&grid, &VideoManager::ptzOpened);

        // On an idle pane show_ptz sets the request, emits ptzOpened and selects the pane, while
        // show_ptz(-1) clears the request again.
        emit grid.Pane(1)->show_ptz(1);
        QVERIFY(ptz->m_bOpened);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(grid.SelPaneIndex(), 1);
        // An idle pane hides the panel but keeps the request.
        QVERIFY(ptz->isHidden());

        emit grid.Pane(1)->show_ptz(-1);   // instant playback starting
        QVERIFY(!ptz->m_bOpened);
        QVERIFY(ptz->isHidden());
    }

    void ptzPanelFollowsThePlayingPane()
    {
        CServiceManager* svc = CServiceManager::GetInstance();
        CHN_ID ptzChn = -1;
        // Takes the first live channel whose ability has bit 0x8 set; the case fails rather than
        // skips when none has it.
        for (CHN_ID c : liveChannels()) {
            CChannelBean bean;
            svc->GetChnInfo(c, bean);
            if (bean.ability & 0x8) {
                ptzChn = c;
                break;
            }
        }
        QVERIFY2(ptzChn > 0, "the demo site has a PTZ camera");
        QWidget page;
        auto* grid = new VideoManager(&page);
        grid->InitScreen(0, true, 0);
        page.resize(800, 600);
        grid->resize(800, 600);
        page.show();
        VideoPlay* pane = grid->Pane(1);
        // Playback starts asynchronously, so the test polls IsPtzOpened for up to 5000 ms before
        // asking for the panel.
        pane->PlayLive(ptzChn, 255);
        QTRY_VERIFY_WITH_TIMEOUT(pane->IsPtzOpened(), 5000);
        VideoPtz* ptz = grid->PtzPanel();
        QSignalSpy opened(grid, &VideoManager::ptzOpened);

        // On a playing pane the panel shows and is bound to it: title Window2 for pane 1, plus the
        // channel, the pane index and the pane's native window.
        emit pane->show_ptz(1);
        QVERIFY(ptz->isVisible());
        QVERIFY(opened.size() >= 1);
        QCOMPARE(ptz->Title(), QStringLiteral("Window2"));
        QCOMPARE(ptz->Channel(), ptzChn);
        QCOMPARE(ptz->PaneIndex(), 1);
        QCOMPARE(ptz->Window(), WId(grid->PaneWnd(1)));
        // Placed below the pane when it fits there.
        QCOMPARE(ptz->pos(), pane->mapToGlobal(QPoint(0, pane->height())));

        // An idle pane hides the panel and keeps the request; the playing one brings it back.
        QTest::mouseClick(grid->Pane(0), Qt::LeftButton);
        // Clicking idle pane 0 hides the panel but keeps m_bOpened, which is why clicking the
        // playing pane shows it again without a new request.
        QVERIFY(ptz->isHidden());
        QVERIFY(ptz->m_bOpened);
        QTest::mouseClick(pane, Qt::LeftButton);
        QVERIFY(ptz->isVisible());

        // The button of the selected pane toggles the panel off.
        emit pane->show_ptz(1);
        QVERIFY(ptz->isHidden());
        QVERIFY(!ptz->m_bOpened);

        // A pane closing its video hides the panel that serves it.
        emit pane->show_ptz(1);
        QVERIFY(ptz->isVisible());
        emit pane->close_wnd(1);
        QVERIFY(ptz->isHidden());
    }

    void resetClearsPanelRequests()
    {
        VideoManager grid;
        grid.InitScreen(0, true, 0);
        grid.show();
        // Requests are recorded even on an idle pane; ResetScreenState clears both flags and hides
        // both panels.
        emit grid.Pane(0)->show_ptz(0);
        emit grid.Pane(0)->show_fisheye(0);
        QVERIFY(grid.PtzPanel()->m_bOpened);
        QVERIFY(grid.FisheyePanel()->m_bOpen);
        grid.ResetScreenState();
        QVERIFY(!grid.PtzPanel()->m_bOpened);
        QVERIFY(!grid.FisheyePanel()->m_bOpen);
        QVERIFY(grid.PtzPanel()->isHidden());
        QVERIFY(grid.FisheyePanel()->isHidden());
    }

    void panelPlacement_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("pane");
        QTest::addColumn<int>("panelHeight");
        QTest::addColumn<QString>("where");
        // In the 600x400 grid, layout 3 has two rows of panes about 200 tall. A 100-tall panel
        // fits below top pane 0 but not below bottom pane 2, so it goes above. In layout 0 the one
        // pane fills the grid, and the panel is pinned to the grid's bottom.
        QTest::newRow("below a top pane") << 3 << 0 << 100 << "below";
        QTest::newRow("above a bottom pane") << 3 << 2 << 100 << "above";
        QTest::newRow("one pane: bottom on the grid's bottom") << 0 << 0 << 100 << "bottom";
    }
    void panelPlacement()
    {
        QFETCH(int, layout);
        QFETCH(int, pane);
        QFETCH(int, panelHeight);
        QFETCH(QString, where);
        QWidget page;
        auto* grid = new PlacementGrid(&page);
        grid->InitScreen(0, true, 0);
        grid->SetPaneLayout(VIDEO_LAYOUT_E(layout));
        grid->resize(600, 400);
        page.resize(600, 400);
        page.show();
        // Waiting for exposure lets the layout settle, so the mapToGlobal points and heights are
        // final before GetPanelPos reads them.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QWidget panel;
        panel.resize(200, panelHeight);
        VideoPlay* p = grid->Pane(pane);
        const QPoint paneTop = p->mapToGlobal(QPoint(0, 0));
        const int gridBottom = grid->mapToGlobal(QPoint(0, 0)).y() + grid->height();
        // The above and bottom cases subtract the panel's frame height; in every row here x equals
        // the pane's left edge.
        const int f = panel.frameGeometry().height();
        const QPoint pos = grid->GetPanelPos(pane, &panel);
        QCOMPARE(pos.x(), paneTop.x());
        if (where == "below")
            QCOMPARE(pos.y(), paneTop.y() + p->height());
        else if (where == "above")
            QCOMPARE(pos.y(), paneTop.y() - f);
        else
            QCOMPARE(pos.y(), gridBottom - f);
    }

    void currentViewHasSixtyFourEntries()
    {
        const QList<CHN_ID> chns = liveChannels(1);
        QVERIFY(!chns.isEmpty());
        VideoManager grid;
        grid.InitScreen(0, true, 0);
        grid.SetPaneLayout(VIDEO_LAYOUT_16);
        // Pane 12 is hidden once layout 4 applies, so its entry comes back empty, while pane 1
        // keeps its channel.
        grid.Pane(12)->PlayLive(chns[0], 255);   // outside the four panes that follow
        grid.Pane(1)->PlayLive(chns[0], 255);
        waitPlayType(grid.Pane(1), 2);
        waitPlayType(grid.Pane(12), 2);
        grid.SetPaneLayout(VIDEO_LAYOUT_4);
        CViewBean view;
        // Entry 70 is filled beforehand so the size check shows GetCurView rebuilds the view to
        // exactly 64 entries.
        view.panes[70].channelId = 5;   // stale entries go
        grid.GetCurView(view);
        QCOMPARE(int(view.panes.size()), 64);
        QCOMPARE(view.layout, 3);
        QCOMPARE(view.panes[1].channelId, chns[0]);
        QVERIFY(view.panes[0].IsEmpty());
        QVERIFY(view.panes[12].IsEmpty());
    }

    void clearScreen_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("layout");
        QTest::newRow("live page") << 0 << 3;
        QTest::newRow("face page") << 9 << 0;
    }
    void clearScreen()
    {
        QFETCH(int, screen);
        QFETCH(int, layout);
        VideoManager unbound;
        // A grid never bound by InitScreen logs screen -1.
        unbound.ClearScreen();
        QVERIFY(SvcTesting::HasLog("Invalid screen [-1]", 3));

        VideoManager grid;
        grid.InitScreen(screen, true, 0);
        grid.SetPaneLayout(VIDEO_LAYOUT_16);
        // ClearScreen returns the grid to its screen's default layout: 3 for the live page and 0
        // for the face page, the same as InitScreen gives.
        grid.ClearScreen();
        QCOMPARE(int(grid.CurLayout()), layout);
    }

    void closeAll_data()
    {
        QTest::addColumn<bool>("live");
        QTest::newRow("live grid stops its panes") << true;
        QTest::newRow("playback grid asks its page") << false;
    }
    void closeAll()
    {
        QFETCH(bool, live);
        VideoManager grid;
        grid.InitScreen(live ? 0 : 1, live, 0);
        QSignalSpy closeAll(&grid, &VideoManager::close_all_panel);
        emit grid.Pane(0)->show_ptz(0);
        // A live grid handles close_all_inthread itself and clears the PTZ request; a playback
        // grid only emits close_all_panel and leaves the request set.
        emit grid.Pane(0)->close_all_inthread();
        QCOMPARE(closeAll.size(), live ? 0 : 1);
        QCOMPARE(grid.PtzPanel()->m_bOpened, !live);
    }

    void manualSnapshotKeepsFormatWhileOpen()
    {
        CServiceManager* svc = CServiceManager::GetInstance();
        CSnapshotParam param;
        svc->GetSysConfig(2, &param);
        // Config 2 is put in mode 1 with format 1 before the grid exists, so any change made
        // around the dialog shows up against a known value.
        param.nSnapMode = 1;
        param.nSnapFormat = 1;
        svc->SetSysConfig(2, &param);
        VideoManager grid;
        grid.InitScreen(0, true, 0);
        int formatWhileOpen = -1;
        bool flagWhileOpen = false;
        // The callback runs when the dialog is requested, recording format 0 and the pane's flag
        // set at that moment; afterwards the format is back to 1 and the flag cleared.
        UiSeam::Scoped seam([&](const UiSeam::Request&) {
            CSnapshotParam now;
            svc->GetSysConfig(2, &now);
            formatWhileOpen = now.nSnapFormat;
            flagWhileOpen = grid.Pane(0)->m_bSnapForDlg;
            return UiSeam::Reply();
        });
        emit grid.Pane(0)->snap_all();
        QCOMPARE(formatWhileOpen, 0);
        QVERIFY(flagWhileOpen);
        CSnapshotParam after;
        svc->GetSysConfig(2, &after);
        QCOMPARE(after.nSnapFormat, 1);
        QVERIFY(!grid.Pane(0)->m_bSnapForDlg);
    }

    // The pane's "Client Configuration" asks for the same right as the home page's button.
    void clientConfigurationNeedsItsPermission_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("opened");
        QTest::newRow("administrator") << "admin" << 1;
        QTest::newRow("administrator without the right") << "admin2" << 0;
        QTest::newRow("operator") << "operator1" << 0;
    }
    void clientConfigurationNeedsItsPermission()
    {
        QFETCH(QString, user);
        QFETCH(int, opened);
        resetAndLogin(user.toLatin1().constData());
        int made = 0;
        int firstPage = -1;
        // Counts how many config dialogs are built and which page the first one opens on.
        VideoManager::SetSysConfigFactory([&](int page, QWidget* parent) -> QDialog* {
            ++made;
            firstPage = page;
            return new QDialog(parent);
        });
        int runs = 0;
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            runs += r.kind == UiSeam::Dialog ? 1 : 0;
            return UiSeam::Reply();
        });
        VideoManager grid;
        grid.InitScreen(0, true, 0);
        emit grid.Pane(0)->sys_config();
        // Cleared before any QCOMPARE, because a failing comparison returns early and would leave
        // this static factory installed for later cases.
        VideoManager::SetSysConfigFactory(nullptr);
        QCOMPARE(made, opened);
        QCOMPARE(runs, opened);
        // Only the "admin" account gets the dialog built and run, on page 0; the others build
        // nothing and IsSysConfigAllowed is false for them.
        QCOMPARE(VideoManager::IsSysConfigAllowed(), opened == 1);
        if (opened)
            QCOMPARE(firstPage, 0);
    }
};

QV_TEST_CLASS(TestVideoManager)
#include "tst_video_manager.moc"
