/*
 * Tests the live grid's two sequence modes: the custom sequence steps through the service's stored
 * views of kind 1, and the default sequence pages through the permitted live channels one layout's
 * worth at a time. Each test starts from resetAndLogin, builds a LiveVideoManager on screen 0, and
 * records what it plays by connecting to its signals. Steps are driven by calling OnTimeout
 * directly rather than by waiting on the timers. The remaining tests pause or stop a running
 * sequence, either from the toggle or from a pane's status signals.
 */
#include "qv_test.h"
#include "grid_fixture.h"
#include "CCommonUtil.h"
#include "live_video_manager.h"
#include "video_custom_seq_display.h"
#include "video_default_seq_display.h"
#include <QTimer>

using namespace gridtest;

namespace {

// Custom views in the service's order, after adding views until there are at least n.
QList<CViewBean> customViews(int n, const QList<CHN_ID>& chns)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    // Runs again after the adds so that the returned beans carry the ids the service assigned,
    // rather than the unsaved ones built below.
    auto query = [svc]() {
        std::list<CViewBean> all;
        svc->ViewQueryElement(all, 1);
        QList<CViewBean> out;
        for (const CViewBean& v : all)
            if (v.kind == 1)
                out << v;
        return out;
    };
    QList<CViewBean> views = query();
    // Adds only the shortfall. With one stored view and n = 3, k runs 1 and 2, so two views are
    // added, each taking a channel round-robin by k % chns.size().
    for (int k = views.size(); k < n; ++k) {
        CViewBean v;
        v.kind = 1;
        v.layout = VIDEO_LAYOUT_4;
        v.name = QStringLiteral("Sequence test %1").arg(k).toStdString();
        v.panes[0].channelId = chns.value(k % chns.size());
        svc->ViewAddElement(v);
    }
    return query();
}

} // namespace

class TestViewSequences : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetAndLogin(); }

    void customSequenceStepsThroughViews()
    {
        const QList<CViewBean> views = customViews(3, liveChannels(4));
        QVERIFY(views.size() >= 3);
        // May exceed 3 when more views already exist, so the wrap check below uses count and not
        // 3.
        const int count = views.size();
        LiveVideoManager grid;
        grid.InitScreen(0, true, 0);
        QList<COMMON_ID> shown;
        connect(&grid, &LiveVideoManager::setCurPlayView, this, [&](CViewBean v) { shown << v.id; });
        QSignalSpy refresh(&grid, &VideoManager::sel_pane_refresh);
        // The sequence is expected to start at views[0], the service's first custom view, whatever
        // ids are passed here.
        QList<COMMON_ID> ignored{12345};
        grid.OnPlayCustomViewSeq(ignored, 10);
        QVERIFY(grid.IsMultiSeqRunning());
        QVERIFY(refresh.size() >= 1);
        QVERIFY(SvcTesting::HasLog("Start  custom seq display ", 2));
        CustomVideoSeqDisplay* seq = grid.CustomSeq();
        QVERIFY(seq->Timer()->isActive());
        // The 10 passed above is in seconds: 10 becomes 10000 ms.
        QCOMPARE(seq->Timer()->interval(), 10000);
        QCOMPARE(shown, QList<COMMON_ID>{views[0].id});
        QVERIFY(argsOf("SetLastScreenState").contains(QStringLiteral("0, %1, %2").arg(views[0].layout).arg(views[0].id)));

        // The timer steps through every view and wraps.
        for (int k = 1; k <= count; ++k)
            seq->OnTimeout();
        // The starting view plus one entry per timeout. With count 3, shown is v0 v1 v2 v0, so the
        // last entry checks the wrap.
        QCOMPARE(shown.size(), count + 1);
        for (int k = 0; k <= count; ++k)
            QCOMPARE(shown[k], views[k % count].id);

        // A manual step gets a full interval; Prev from the first view shows the last.
        seq->Timer()->start(10);
        grid.NextMultiSeq();
        QCOMPARE(shown.last(), views[1].id);
        QVERIFY(seq->Timer()->remainingTime() > 9000);
        // After the wrap the sequence was at views[0] and Next moved it to views[1]. Two Prevs go
        // back past the first view to the last one.
        grid.PrevMultiSeq();
        grid.PrevMultiSeq();
        QCOMPARE(shown.last(), views[count - 1].id);
    }

    void defaultSequencePagesThroughChannels_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("nine panes") << int(VIDEO_LAYOUT_9);
        QTest::newRow("four panes") << int(VIDEO_LAYOUT_4);
        QTest::newRow("everything on one page") << int(VIDEO_LAYOUT_64);
    }
    void defaultSequencePagesThroughChannels()
    {
        QFETCH(int, layout);
        const QList<CHN_ID> permitted = groupLiveChannels();
        const int count = permitted.size();
        QVERIFY(count > 0);
        // Panes per page for the row's layout; a page holds at most this many channels.
        const int perPage = CCommonUtil::GetWndCountByViewLayout(tagVideoLayout(layout));
        LiveVideoManager grid;
        grid.InitScreen(0, true, 0);
        QList<QList<CHN_ID>> pages;
        connect(grid.DefaultSeq(), &DefaultVideoSeqDisplay::defalutseq_play_chnlist, this,
                [&](CViewBean, std::list<CHN_ID> chns) { pages << QList<CHN_ID>(chns.begin(), chns.end()); });
        CViewBean view;
        view.id = 3;
        view.kind = 0;
        view.layout = layout;
        grid.OnPlayDefaultViewSeq(view, 10);
        QCOMPARE(int(grid.CurLayout()), layout);
        QVERIFY(argsOf("SetLastScreenState").contains(QStringLiteral("0, %1, 3").arg(layout)));

        // Builds the page that starts at index first and wraps. With count 10, perPage 4 and first
        // 8, it is permitted[8], [9], [0], [1]; it is never longer than count.
        auto expectedPage = [&](int first) {
            QList<CHN_ID> page;
            for (int i = 0; i < perPage && i < count; ++i)
                page << permitted[(count + first + i) % count];
            return page;
        };
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0], expectedPage(0));
        for (int k = 1; k <= 3; ++k)
            grid.DefaultSeq()->OnTimeout();
        // When one page already holds every channel, the three timeouts emit no further page.
        if (perPage >= count) {
            QCOMPARE(pages.size(), 1);   // nothing moves
            return;
        }
        QCOMPARE(pages.size(), 4);
        int first = 0;
        for (int k = 1; k <= 3; ++k) {
            // With count 10 and perPage 4, the starts are 4, 8 and then 2.
            first = (first + perPage) % count;
            QCOMPARE(pages[k], expectedPage(first));
        }
        grid.PrevMultiSeq();
        // Adding count before subtracting keeps the index non-negative. With first 2, perPage 4
        // and count 10, the start is 8.
        first = (count + first - perPage) % count;
        QCOMPARE(pages.last(), expectedPage(first));
        // The page's channels end up playing in panes 0, 1, ... (earlier pages' requests drained
        // from the panes' workers first, so none lands after the journal is cleared).
        const QList<CHN_ID> shown = pages.last();
        // Each pane is polled for up to 5 seconds, because play requests reach the panes after the
        // signal.
        for (int k = 0; k < shown.size(); ++k)
            QTRY_COMPARE_WITH_TIMEOUT(lastPlayIn(grid, k), shown[k], 5000);
        // Clearing here leaves only the plays caused by the following NextMultiSeq for lastPlayIn
        // to see.
        SvcTesting::ClearJournal();
        grid.NextMultiSeq();
        const QList<CHN_ID> page = pages.last();
        for (int k = 0; k < page.size(); ++k)
            QTRY_COMPARE_WITH_TIMEOUT(lastPlayIn(grid, k), page[k], 5000);
    }

    // Pausing stops the default sequence's timer, and toggling again restarts it.
    void pauseButtonsToggle()
    {
        LiveVideoManager grid;
        grid.InitScreen(0, true, 0);
        CViewBean view;
        view.kind = 0;
        view.layout = VIDEO_LAYOUT_4;
        grid.OnPlayDefaultViewSeq(view, 10);
        QTimer* timer = grid.DefaultSeq()->Timer();
        grid.ToggleMultiSeqPause();
        QVERIFY(grid.IsMultiSeqPaused());
        QVERIFY(!timer->isActive());
        grid.ToggleMultiSeqPause();
        QVERIFY(!grid.IsMultiSeqPaused());
        QVERIFY(timer->isActive());
    }

    // A pane starting instant playback pauses a running sequence; only the page resumes it.
    void paneRequestsPauseOrStop()
    {
        LiveVideoManager grid;
        grid.InitScreen(0, true, 0);
        VideoPlay* pane = grid.Pane(1);
        N_BOOL running = 0, paused = 0;
        // The grid's handler writes running and paused back through the signal's arguments; with
        // no sequence started, running reads 0.
        emit pane->sigGetMultiSeqStatus(running, paused);
        QCOMPARE(running, 0);

        // Makes sure at least one custom view exists, so the sequence can start from an empty id
        // list.
        customViews(1, liveChannels(1));
        QList<COMMON_ID> ids;
        grid.OnPlayCustomViewSeq(ids, 10);
        emit pane->sigGetMultiSeqStatus(running, paused);
        QCOMPARE(running, 1);
        QCOMPARE(paused, 0);

        QSignalSpy refresh(&grid, &VideoManager::sel_pane_refresh);
        emit pane->sigSetMultiSeqStatus(running, 1);
        QVERIFY(grid.IsMultiSeqPaused());
        QVERIFY(!grid.CustomSeq()->Timer()->isActive());
        emit pane->sigSetMultiSeqStatus(1, 0);   // never resumes
        QVERIFY(grid.IsMultiSeqPaused());
        // The pause and the refused resume from the pane are both counted in refresh.
        QCOMPARE(refresh.size(), 2);

        // A running flag of 0 stops the sequence whatever the paused flag says.
        emit pane->sigSetMultiSeqStatus(0, 0);
        QVERIFY(!grid.IsMultiSeqRunning());
        QVERIFY(SvcTesting::HasLog("Stop custom seq display", 2));
    }
};

QV_TEST_CLASS(TestViewSequences)
#include "tst_video_view_sequences.moc"
