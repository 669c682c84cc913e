/*
 * Tests the realtime tab of the passenger page through a Page fixture that builds a PassengerForm
 * and reaches its PassengerReal tab, UI and channel tree. Ticking channels starts a whole-day
 * search on the service. The progress tick, poll, collects the result into the entered, left and
 * remaining labels and the live chart, and OnSearchTimeout starts the next search, so tests
 * alternate those calls while moving the pinned clock. Service behaviour is steered through
 * SvcTesting: preset counts, held or failing operations, and a journal checked by argument text.
 */
#include "qv_test.h"
#include "custom_check.h"
#include "live_video_manager.h"
#include "passenger_custom_plot_real.h"
#include "passenger_form.h"
#include "passenger_real.h"
#include "passenger_real_chn_panel.h"
#include "passenger_real_play_ctrl.h"
#include "passenger_report.h"
#include "passenger_test_util.h"
#include "txt_errcode.h"
#include "video_playctrl_layout.h"
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>

using namespace passengertest;

namespace {

// Status icon paths a tree item carries while its channel is counted or playing.
const char* const kCounting = ":/pic/status/chn_counting.png";
const char* const kPlaying = ":/pic/status/playing_sign.png";

struct Page
{
    // Members initialise in declaration order, so form must come first: real, ui and tree are all
    // read from it.
    PassengerForm form;
    PassengerReal* real = form.RealTab();
    const Ui::PassengerReal* ui = real->Form();
    PassengerRealChnPanel* tree = ui->oGrouppanel;

    QString text(QLabel* l) const { return l->text(); }
    QStringList counts() const { return {ui->label_enter->text(), ui->label_left->text(), ui->label_remainValue->text()}; }
    QStringList axis() const
    {
        return {ui->label_xBegin->text(), ui->label_xEnd->text(), ui->label_yZero->text(), ui->label_yMax->text()};
    }
    // The progress timer's next tick.
    void poll() { real->OnGetSearchProgress(); }
};

QStringList statusIcons(DevicePanel* tree, CHN_ID chn)
{
    TreeModel* model = modelOf(tree);
    QList<TreeItem*> all;
    model->GetAllItems(nullptr, all);
    for (TreeItem* i : all)
        if (TreeModel::ToId(i->bean.value) == chn && i->bean.nodeType == 8)
            return i->statusIcons;
    return {QStringLiteral("<none>")};
}

} // namespace

class TestPassengerReal : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        resetAndLogin("2024-05-20 12:00:00");
        // Searches complete by the first poll unless a test turns this off.
        SvcTesting::FinishPassengerSearches(true);
    }
    // Reset again so held searches, queued failures and the pinned time do not carry over into the
    // next test.
    void cleanup() { SvcTesting::Reset(); }

    void pageHasBothTabs()
    {
        Page p;
        QCOMPARE(p.form.Tabs()->count(), 2);
        QCOMPARE(p.form.Tabs()->tabText(0), QStringLiteral("Realtime Statistics"));
        QCOMPARE(p.form.Tabs()->tabText(1), QStringLiteral("Report Statistics"));
        QCOMPARE(p.form.Tabs()->currentIndex(), 0);
        // Before any search the counts show dashes, and the axis reads empty start and end, 0 and
        // 10.
        QCOMPARE(p.counts(), (QStringList{"--", "--", "--"}));
        QCOMPARE(p.axis(), (QStringList{"", "", "0", "10"}));
        // Closing an unused page says nothing.
        PopCatcher pops;
        p.form.ClosePage();
        QVERIFY(pops.isEmpty());
    }

    // The report tab is built when the operator first opens it, filling its tab.
    void reportTabMadeWhenOpened()
    {
        Page p;
        p.form.resize(1200, 800);
        p.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.form));
        // No report exists until its tab is clicked.
        QVERIFY(!p.form.findChild<PassengerReport*>());
        QTabBar* bar = p.form.Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
        QCOMPARE(p.form.Tabs()->currentIndex(), 1);
        const QList<PassengerReport*> reports = p.form.findChildren<PassengerReport*>();
        QCOMPARE(reports.size(), 1);
        QCOMPARE(p.form.ReportTab(), reports.first());
        // Showing and resizing the new tab happens through the event loop, so these checks wait.
        QTRY_VERIFY(reports.first()->isVisible());
        QTRY_COMPARE(reports.first()->size(), p.form.Tabs()->currentWidget()->size());
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
        // Switching away and back builds no second report.
        QCOMPARE(p.form.findChildren<PassengerReport*>().size(), 1);
    }

    void treeListsCountingCamerasOnly()
    {
        Page p;
        for (CHN_ID c : {kEntrance, kReception, kLobby, kParkingEntry, CHN_ID(171)})
            QVERIFY2(indexOf(p.tree, c).isValid(), qPrintable(QString::number(c)));
        // No counting flag, and the counting channel of an access controller.
        for (CHN_ID c : {CHN_ID(104), CHN_ID(111), CHN_ID(113)})
            QVERIFY(!indexOf(p.tree, c).isValid());
        bool gate = false;
        QList<TreeItem*> all;
        modelOf(p.tree)->GetAllItems(nullptr, all);
        for (TreeItem* i : all)
            gate |= i->bean.text == QLatin1String("Gate Counter");
        // No item of any node type may carry that name.
        QVERIFY(!gate);
    }

    void tickingCountsTodayAndShowsSums()
    {
        const N_TIME_T midnight = at("2024-05-20 00:00:00");
        // The preset gives 5 in and 3 out per hour, so by noon there are 60 in and 36 out.
        SvcTesting::SetPassengerCounts(kLobby, midnight, midnight + 86400, 5, 3);
        Page p;
        SvcTesting::ClearJournal();
        tick(p.tree, kLobby);
        // The search covers today's midnight to the next midnight for the ticked channel list.
        QCOMPARE(calls(QStringLiteral("AvSearchPassengerFlow")),
                 QStringList{QStringLiteral("[110], 2, 2, %1, %2").arg(midnight).arg(midnight + 86400)});
        QVERIFY(p.real->IsSearching());
        QVERIFY(p.real->IsCounting());
        p.poll();
        QVERIFY(!p.real->IsSearching());
        // Twelve hours before noon: 60 in, 36 out.
        QCOMPARE(p.counts(), (QStringList{"60", "36", "24"}));
        // Start is the current time, the end stays empty with one result, and the y maximum is 60
        // x 1.2 = 72.
        QCOMPARE(p.axis(), (QStringList{"2024-05-20 12:00:00", "", "0", "72"}));
        // Collecting the finished search also stops it on the service exactly once.
        QCOMPARE(calls(QStringLiteral("AvStopTrafficSearch")).size(), 1);
        QTRY_VERIFY(statusIcons(p.tree, kLobby).contains(QLatin1String(kCounting)));

        // The same set again restarts nothing.
        SvcTesting::ClearJournal();
        p.tree->SetCheckedChannels({kLobby}, 8, true);
        // The signal is emitted by hand, the way the tree sends it after a check change.
        emit p.tree->check_changed();
        QVERIFY(calls(QStringLiteral("AvSearchPassengerFlow")).isEmpty());
        QCOMPARE(p.ui->real_chart->Results().size(), 1);
    }

    void leftAboveEnteredShowsEntered()
    {
        const N_TIME_T midnight = at("2024-05-20 00:00:00");
        // By noon Lobby has 24 in and 108 out, and Parking Entry has 12 in and none out.
        SvcTesting::SetPassengerCounts(kLobby, midnight, midnight + 86400, 2, 9);
        SvcTesting::SetPassengerCounts(kParkingEntry, midnight, midnight + 86400, 1, 0);
        Page p;
        tick(p.tree, kLobby);
        tick(p.tree, kParkingEntry);
        p.poll();
        // Both cameras added: 36 in, 108 out, shown as 36 out and none remaining.
        QCOMPARE(p.counts(), (QStringList{"36", "36", "0"}));
    }

    void camerasOfTwoOwnersRefused()
    {
        Page p;
        PopCatcher pops;
        SvcTesting::ClearJournal();
        // Entrance and Lobby have different owners: the change is refused with a message, Lobby is
        // unticked and no search starts.
        p.tree->SetCheckedChannels({kEntrance, kLobby}, 8, true);
        emit p.tree->check_changed();
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Please select a device.")});
        QCOMPARE(pops.kinds(), QList<int>{0});
        QCOMPARE(ticked(p.tree), QList<qint64>{kEntrance});
        QVERIFY(calls(QStringLiteral("AvSearchPassengerFlow")).isEmpty());
        QVERIFY(p.real->CountedSet().isEmpty());
        QCOMPARE(calls(QStringLiteral("GetSubDevList")), QStringList{QStringLiteral("101")});
        // The next change counts the camera left ticked; a second camera of the same recorder joins.
        tick(p.tree, kReception);
        // Reception shares Entrance's owner, so both are counted together.
        QCOMPARE(p.real->CountedSet(), (QSet<CHN_ID>{kEntrance, kReception}));
        // A page refresh forgets the owner: a lone camera of another owner is then taken.
        p.form.RefreshPage();
        QCOMPARE(p.real->Owner(), -1LL);
        QVERIFY(p.real->IsCounting());
    }

    void chartKeepsSevenResults()
    {
        Page p;
        tick(p.tree, kLobby);
        for (int i = 0; i < 8; ++i) {
            // Each round moves the clock 30 seconds, starts the next search and collects it. The
            // eight results run from 12:00:30 to 12:04:00, the oldest is dropped, and the axis
            // spans 12:01:00 to 12:04:00.
            SvcTesting::PinCurTime(at("2024-05-20 12:00:00") + 30 * (i + 1));
            p.real->OnSearchTimeout();
            p.poll();
        }
        CustomPlotReal* chart = p.ui->real_chart;
        QCOMPARE(chart->Results().size(), 7);
        QCOMPARE(p.ui->label_xBegin->text(), QStringLiteral("2024-05-20 12:01:00"));
        QCOMPARE(p.ui->label_xEnd->text(), QStringLiteral("2024-05-20 12:04:00"));
        QCOMPARE(chart->graph(0)->dataCount(), 7);
    }

    void nextDayAfterMidnight()
    {
        Page p;
        tick(p.tree, kLobby);
        p.poll();
        SvcTesting::ClearJournal();
        // Ten seconds past midnight, the next search covers the new day, not the old one.
        SvcTesting::PinCurTime(at("2024-05-21 00:00:10"));
        p.real->OnSearchTimeout();
        const N_TIME_T next = at("2024-05-21 00:00:00");
        QCOMPARE(calls(QStringLiteral("AvSearchPassengerFlow")),
                 QStringList{QStringLiteral("[110], 2, 2, %1, %2").arg(next).arg(next + 86400)});
    }

    void failuresShownAndRetried()
    {
        Page p;
        PopCatcher pops;
        // The first search start fails, and its code's message is shown.
        SvcTesting::FailNext(QStringLiteral("AvSearchPassengerFlow"), 2026);
        tick(p.tree, kLobby);
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("You do not have device or operate permission.")});
        QVERIFY(!p.real->IsSearching());
        // Counting stays on after a failed start, so the next timeout tries again.
        QVERIFY(p.real->IsCounting());
        // A failing progress query ends the search; an empty fetch says so (code 0).
        p.real->OnSearchTimeout();
        SvcTesting::FailNext(QStringLiteral("AvGetTreafficSearchPro"), 9);
        SvcTesting::FailNext(QStringLiteral("AvGetTrafficData"), 8);
        p.poll();
        // The message shown is the error text for the fetch's code, and the labels stay dashed.
        QCOMPARE(pops.texts().last(), TxtErrCode::GetInstance()->GetText(8));
        QCOMPARE(p.counts(), (QStringList{"--", "--", "--"}));
        p.real->OnSearchTimeout();
        // With no failure queued, the next round fills the labels.
        p.poll();
        QVERIFY(p.counts().first() != QLatin1String("--"));
    }

    void closeMidSearchStopsAndResets()
    {
        SvcTesting::FinishPassengerSearches(false);
        // Searches never finish and report a progress of 30, so the page is still searching when
        // it closes.
        SvcTesting::HoldPassengerSearches(30);
        Page p;
        tick(p.tree, kLobby);
        QVERIFY(p.real->IsSearching());
        // A marker text, used to prove that closing resets the axis labels.
        p.ui->label_xBegin->setText(QStringLiteral("earlier"));
        SvcTesting::ClearJournal();
        p.form.ClosePage();
        QCOMPARE(calls(QStringLiteral("AvStopTrafficSearch")).size(), 1);
        // No search is left running on the service.
        QCOMPARE(SvcTesting::LivePassengerSearches(), 0);
        QVERIFY(!p.real->IsSearching());
        QVERIFY(!p.real->IsCounting());
        QCOMPARE(p.counts(), (QStringList{"--", "--", "--"}));
        QCOMPARE(p.axis(), (QStringList{"", "", "0", "10"}));
        QVERIFY(ticked(p.tree).isEmpty());
        QVERIFY(p.tree->CountingChannels().isEmpty());
        QCOMPARE(p.ui->real_chart->graph(0)->dataCount(), 0);
    }

    void fullScreenAndEscape()
    {
        Page p;
        p.form.resize(1200, 800);
        p.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.form));
        QSignalSpy spy(&p.form, &PageForm::sig_full_screen);
        QPushButton* full = p.ui->oPassPlayCtrl->Form()->btnFullScreen;
        QTest::mouseClick(full, Qt::LeftButton);
        QVERIFY(spy.isEmpty());
        // The signal comes later, not during the click, so the test waits for it.
        QVERIFY(spy.wait(2000));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).value<TAB_PAGE_E>(), static_cast<TAB_PAGE_E>(13));
        QCOMPARE(spy.at(0).at(1).toBool(), true);
        QVERIFY(p.ui->frame_left->isHidden());
        QVERIFY(full->isChecked());
        QCOMPARE(full->toolTip(), QStringLiteral("Exit Full Screen"));
        // Escape leaves full screen, sends the signal with false and restores the left frame and
        // the button.
        QTest::keyRelease(p.real, Qt::Key_Escape);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1).at(1).toBool(), false);
        QVERIFY(!p.ui->frame_left->isHidden());
        QVERIFY(!full->isChecked());
        QCOMPARE(full->toolTip(), QStringLiteral("Full Screen"));
        // Escape when not full screen does nothing.
        QTest::keyRelease(p.real, Qt::Key_Escape);
        QCOMPARE(spy.size(), 2);
    }

    void playingPanesMarkTheirChannels()
    {
        Page p;
        p.form.resize(1200, 800);
        p.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.form));
        emit p.tree->play_stream(kLobby, 255);
        QTRY_VERIFY(PassengerRealChnPanel::PlayingMap().contains(kLobby));
        QTRY_VERIFY(statusIcons(p.tree, kLobby).contains(QLatin1String(kPlaying)));
        tick(p.tree, kLobby);
        // Counting is listed before playing when a channel has both.
        QTRY_COMPARE(statusIcons(p.tree, kLobby), (QStringList{kCounting, kPlaying}));
        QTest::mouseClick(p.ui->oPassPlayCtrl->Form()->btnCloseAll, Qt::LeftButton);
        QTRY_VERIFY(!PassengerRealChnPanel::PlayingMap().contains(kLobby));
        QTRY_COMPARE(statusIcons(p.tree, kLobby), QStringList{kCounting});
    }

    void playingMapByPane()
    {
        Page p;
        // Arbitrary handle values, used only as keys of the static map.
        const N_HWND a = reinterpret_cast<N_HWND>(quintptr(0x1001));
        const N_HWND b = reinterpret_cast<N_HWND>(quintptr(0x1002));
        PassengerRealChnPanel::AddPlayingPane(kLobby, a);
        // Adding the same pane twice keeps a single entry.
        PassengerRealChnPanel::AddPlayingPane(kLobby, a);
        PassengerRealChnPanel::AddPlayingPane(kLobby, b);
        QCOMPARE(PassengerRealChnPanel::PlayingMap().value(kLobby), (QList<N_HWND>{a, b}));
        // Pane a switches to another channel: the first still has pane b.
        PassengerRealChnPanel::RemovePlayingPane(a);
        PassengerRealChnPanel::AddPlayingPane(kEntrance, a);
        QCOMPARE(PassengerRealChnPanel::PlayingMap().value(kLobby), QList<N_HWND>{b});
        PassengerRealChnPanel::RemovePlayingPane(b);
        PassengerRealChnPanel::RemovePlayingPane(a);
        // The map is static and shared by all panels, so the test removes every pane to leave it
        // empty.
        QVERIFY(PassengerRealChnPanel::PlayingMap().isEmpty());
    }

    void layoutPopupToggles()
    {
        Page p;
        p.form.show();
        PassengerRealPlayCtrl* bar = p.ui->oPassPlayCtrl;
        // The layout chooser is created on the first click, not before.
        QVERIFY(!bar->findChild<PlayCtrlLayout*>());
        QTest::mouseClick(bar->Form()->btnLayout, Qt::LeftButton);
        QVERIFY(bar->LayoutChooser()->isVisible());
        QTest::mouseClick(bar->Form()->btnLayout, Qt::LeftButton);
        QVERIFY(!bar->LayoutChooser()->isVisible());
        // A layout picked there reaches the grid.
        QTest::mouseClick(bar->Form()->btnLayout, Qt::LeftButton);
        // Picking the nine-pane button there sets the video grid's layout.
        QTest::mouseClick(bar->LayoutChooser()->findChild<QPushButton*>(QStringLiteral("Screen9")), Qt::LeftButton);
        QCOMPARE(p.ui->oVideoPlay->CurLayout(), VIDEO_LAYOUT_9);
    }
};

QV_TEST_CLASS(TestPassengerReal)
#include "tst_passenger_real.moc"
