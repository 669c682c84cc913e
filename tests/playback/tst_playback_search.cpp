/*
 * Qt Test cases that drive the playback page against the SvcTesting service stub and check what
 * reaches the pane playback managers and the service. Each test builds a fresh PlayBackForm after
 * a reset and an admin login, checks channels in the group tree and clicks Query. It then reads
 * the results from QSignalSpy counts on each pane's VideoPlaybackMgr, from the stub's call
 * journal, from the recording list model, or from pixel colours grabbed from the calendar. The
 * helpers in the anonymous namespace find the online tree channels, check them, reach a pane's
 * manager, pick a record type and decode the calendar marks.
 */
#include "qv_test.h"
#include "qv_pop_catcher.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "calendar_playback.h"
#include "custom_calendar.h"
#include "custom_datetimeedit.h"
#include "playback_fileview.h"
#include "playback_form.h"
#include "playback_playctrl.h"
#include "playback_rcd_type_combobox.h"
#include "playback_right_panel.h"
#include "playback_timelineform.h"
#include "playback_video_chn_panel.h"
#include "playback_video_manager.h"
#include "svc_testing.h"
#include "tree_collect_panel.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "video_play.h"
#include "video_playback_mgr.h"
#include "uiseam.h"
#include <QSignalSpy>
#include <QRadioButton>
#include <QTableView>
#include <algorithm>

namespace {

void login()
{
    // Resetting first drops the journal and any state left by the previous test. A failing
    // QCOMPARE returns only from this helper, so the calling test still runs on after the failure
    // is recorded.
    SvcTesting::Reset();
    QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
}

// Online video channels in tree order.
QList<CHN_ID> treeChannels(PlayBackForm& page)
{
    // Takes the first TreeViewEx under the group panel; the static_cast relies on its model being
    // a TreeModel.
    auto* model = static_cast<TreeModel*>(page.Form()->oGroupPanel->findChild<TreeViewEx*>()->model());
    QList<TreeItem*> all;
    model->GetAllItems(nullptr, all);
    QList<CHN_ID> ids;
    for (TreeItem* i : all) {
        CChannelBean c;
        // A node is kept only if it is a channel node, the service knows the id (GetChnInfo
        // returns 0) and its status is online; group nodes and offline channels drop out.
        const CHN_ID id = TreeModel::ToId(i->bean.value);
        if (i->bean.nodeType == TREE_NODE_CHANNEL && CServiceManager::GetInstance()->GetChnInfo(id, c) == 0
            && IsOnlineStatus(c.status))
            ids << id;
    }
    return ids;
}

void check(PlayBackForm& page, const QList<CHN_ID>& ids)
{
    // SetCheckedChannels takes qint64 ids, so the CHN_ID list is copied over element by element.
    QList<qint64> l;
    for (CHN_ID id : ids)
        l << id;
    page.Form()->oGroupPanel->SetCheckedChannels(l, TREE_NODE_CHANNEL, true);
}

VideoPlaybackMgr* mgr(PlayBackForm& page, int pane)
{
    // The pane must already exist: Pane returns null for panes the layout has not made yet, as the
    // first test shows for pane 9.
    return page.Form()->oVideoPlay->Pane(pane)->GetPlaybackMgr();
}

int paneCount(PlayBackForm& page)
{
    // The pane count comes from the current layout's window count, not from the panes made so far.
    return CCommonUtil::GetWndCountByViewLayout(tagVideoLayout(page.Form()->oVideoPlay->CurLayout()));
}

void chooseType(PlayBackForm& page, int value)
{
    // Fails the calling test if the combo box has no entry with this value.
    QVERIFY(page.Form()->oRcdType->SelectValue(value));
    // A programmatic selection does not emit QComboBox::activated, so the signal is emitted here
    // to run the page's user-choice handler.
    emit page.Form()->oRcdType->activated(page.Form()->oRcdType->currentIndex());
}

QStringList searches()
{
    // Argument strings of every AvSearchRecord call in the journal, in call order; callers clear
    // the journal first so only the current action counts.
    QStringList out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == QLatin1String("AvSearchRecord"))
            out << c.args;
    return out;
}

// Channel of the recording list's first row, -1 while it has none.
qlonglong firstChannel(TreeModel* list)
{
    // Row 0 at the top level is the channel node, and its bean value is turned into a channel id.
    TreeItem* item = list->rowCount() > 0 ? TreeModel::ItemFromIndex(list->index(0, 0)) : nullptr;
    return item ? TreeModel::ToId(item->bean.value) : -1;
}

N_TIME_T secs(const QDateTime& t)
{
    // Narrows Qt's 64-bit epoch seconds to the service's time type.
    return static_cast<N_TIME_T>(t.toSecsSinceEpoch());
}

constexpr CHN_ID kLobby = 110;   // "Lobby Camera", recordings on the last days

// Days of the shown month whose cell the page's calendar paints as holding recordings.
QList<int> markedDays(PlayBackForm& page)
{
    // Reaches the inner table of the QCalendarWidget by Qt's own object name for its calendar
    // view, so the pixels come from the cells as painted.
    auto* grid = page.Form()->oCalendar->findChild<CalendarPlayback*>(QStringLiteral("calendarWidget"));
    auto* view = grid->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    const QImage shot = view->viewport()->grab().toImage();
    // A cell counts as marked when its pixel 4 px in from the top-left corner is exactly one of
    // these two colours.
    const QList<QColor> marks{QColor(0xc33333), QColor(0x339cff)};
    QList<int> days;
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            const QModelIndex cell = view->model()->index(r, c);
            const int day = cell.data().toInt();
            // Leading and trailing days of the neighbouring months are left out.
            if ((r == 0 && day > 7) || (r >= 4 && day < 15))
                continue;
            const QPoint at = view->visualRect(cell).topLeft() + QPoint(4, 4);
            if (marks.contains(QColor(shot.pixel(at))))
                days << day;
        }
    }
    // Sorted ascending so it compares directly with recordingDays, which builds its list in day
    // order.
    std::sort(days.begin(), days.end());
    return days;
}

// Days of the month of `day` up to today on which the channel has recordings in the sources.
QList<int> recordingDays(CHN_ID chn, int sources, const QDate& day)
{
    QList<int> days;
    // Walks from the 1st of the month to whichever comes first, its last day or today; future days
    // are never asked.
    for (QDate d(day.year(), day.month(), 1); d.month() == day.month() && d <= QDate::currentDate(); d = d.addDays(1)) {
        bool found = false;
        // sources is a bit mask over 1, 2 and 4; e.g. sources 3 asks sources 1 and 2 and leaves 4
        // out. A fresh RECORD_LIST per source keeps a skipped source empty.
        for (int source : {1, 2, 4}) {
            RECORD_LIST records;
            if (sources & source)
                CServiceManager::GetInstance()->AvSearchRecord(chn, source, RECORD_TYPE_ALL,
                                                               secs(QDateTime(d, QTime(0, 0))),
                                                               secs(QDateTime(d, QTime(23, 59, 59))), records);
            // A day counts if any asked source returns at least one record over 00:00:00 to
            // 23:59:59.
            found = found || !records.empty();
        }
        if (found)
            days << d.day();
    }
    return days;
}

} // namespace

// Every slot makes its own PlayBackForm(1) on the stack, so no page state carries between tests.
class TestPlaybackSearch : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init before each test function, so each starts with a fresh stub and an admin
    // session.
    void init() { login(); }

    void searchLimitsAndPlacesChannels()
    {
        PlayBackForm page(1);
        const PlayBackFormUi* f = page.Form();
        const QList<CHN_ID> chans = treeChannels(page);
        // The test needs at least 17 online channels so that it can go one past the 16-channel
        // cap.
        QVERIFY(chans.size() >= 17);
        {
            // With nothing checked, Query only pops the hint; the catcher's scope ends before the
            // real search.
            qvtest::PopCatcher pops;
            QTest::mouseClick(f->btnQuery, Qt::LeftButton);
            QCOMPARE(pops.texts(), QStringList{"Please select video channels."});
        }
        // Pane 5 is chosen in a layout of nine; panes beyond it are made by the search.
        f->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_9);
        f->oVideoPlay->SetSelPane(5);
        QCOMPARE(f->oVideoPlay->SelPaneIndex(), 5);
        // A layout of nine makes panes 0 to 8, so pane 9 does not exist yet.
        QVERIFY(!f->oVideoPlay->Pane(9));
        check(page, chans.mid(0, 17));
        QList<QSignalSpy*> spies;
        for (int i = 0; i < 9; ++i)
            spies << new QSignalSpy(mgr(page, i), &VideoPlaybackMgr::search_and_playback);
        // Clearing here leaves only the searches caused by the next click in the journal.
        SvcTesting::ClearJournal();
        qvtest::PopCatcher pops;
        QTest::mouseClick(f->btnQuery, Qt::LeftButton);
        // Seventeen checked channels pass the cap, so the warning pops, yet the search still runs
        // on the leading channels.
        QCOMPARE(pops.texts(), QStringList{"Up to 16 video channels are allowed at a time."});
        for (int i = 0; i < 9; ++i)
            QCOMPARE(spies[i]->count(), i >= 5 ? 1 : 0);
        qDeleteAll(spies);
        // The layout grows to 16 panes, and channels fill panes 5 to 15, so only 11 of the 17 are
        // placed: chans[0] in pane 5 to chans[10] in pane 15.
        QCOMPARE(paneCount(page), 16);
        for (int i = 5; i < 16; ++i)
            QTRY_COMPARE(mgr(page, i)->m_lChnId, chans[i - 5]);
        QCOMPARE(page.CurChnId(), chans[0]);
        // One AvSearchRecord per placed channel, 11 in all.
        QTRY_COMPARE(searches().size(), 11);
        for (const QString& a : searches())
            QVERIFY2(a.section(QStringLiteral(", "), 1, 2) == QStringLiteral("2, 18"), qPrintable(a));
        // Both trees are unchecked after the search.
        QList<qint64> left;
        f->oGroupPanel->GetCheckedChannels(left, false);
        QVERIFY(left.isEmpty());
    }

    void rangeChecks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("span");
        QTest::addColumn<QString>("message");
        // span is end minus start in seconds; 604800 is exactly seven days and passes, while one
        // second more is refused.
        QTest::newRow("event week") << 1000 << 604800 << QString();
        QTest::newRow("event week and a second") << 1000 << 604801 << "The search time should not exceed one week.";
        // A zero or negative span is refused for every type listed here.
        QTest::newRow("event equal") << 1000 << 0 << "The start time should be earlier than the end time.";
        QTest::newRow("vca reversed") << 3000 << -5 << "The start time should be earlier than the end time.";
        // The local type passes 700000 s, more than a week, so the week limit is not applied to it
        // here.
        QTest::newRow("local long") << 2000 << 700000 << QString();
        QTest::newRow("local equal") << 2000 << 0 << "The start time should be earlier than the end time.";
        QTest::newRow("pictures one second") << 2001 << 1 << QString();
    }
    void rangeChecks()
    {
        QFETCH(int, type);
        QFETCH(int, span);
        QFETCH(QString, message);
        PlayBackForm page(1);
        const PlayBackFormUi* f = page.Form();
        // Types 2000 and 2001 are reached through the local record button rather than the combo
        // box.
        if (type == 2000 || type == 2001) {
            // While the scope lasts, every UiSeam request made by the click gets a reply whose
            // first field is 1.
            UiSeam::Scoped seam([](const UiSeam::Request&) { return UiSeam::Reply{1, {}, {}, {}, nullptr}; });
            QTest::mouseClick(f->btnLocalRecord, Qt::LeftButton);
            if (type == 2001)
                QTest::mouseClick(f->radioBtnPicture, Qt::LeftButton);
        } else {
            chooseType(page, type);
        }
        QCOMPARE(page.PlaybackType(), type);
        check(page, treeChannels(page).mid(0, 2));
        // Start is midnight eight days back and the end is start plus span.
        const QDateTime begin(QDate::currentDate().addDays(-8), QTime(0, 0));
        f->oStartTime->setDateTime(begin);
        f->oEndTime->setDateTime(begin.addSecs(span));
        QSignalSpy alarm(mgr(page, 0), &VideoPlaybackMgr::search_alarmrec);
        QSignalSpy local(mgr(page, 0), &VideoPlaybackMgr::search_record_local);
        QSignalSpy pictures(mgr(page, 0), &VideoPlaybackMgr::search_picture);
        qvtest::PopCatcher pops;
        QTest::mouseClick(f->btnQuery, Qt::LeftButton);
        QCOMPARE(pops.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        const int sent = alarm.count() + local.count() + pictures.count();
        // On success exactly one of the three search signals on pane 0 fires; on any refusal none
        // does.
        QCOMPARE(sent, message.isEmpty() ? 1 : 0);
        if (sent)
            QCOMPARE(f->oGroupPanel->m_lstBindChn, treeChannels(page).mid(0, 2));
    }

    void viewSearchSkipsPanesWithoutChannel()
    {
        PlayBackForm page(1);
        const QList<CHN_ID> chans = treeChannels(page);
        CViewBean view;
        view.layout = VIDEO_LAYOUT_25;
        view.kind = 1;
        // Panes cycle through the tree channels, so a view of 25 panes works with fewer channels.
        for (int i = 0; i < 25; ++i) {
            CViewRes r;
            r.channelId = chans[i % chans.size()];
            view.panes[i] = r;
        }
        view.panes[2] = CViewRes();          // empty pane
        view.panes[4].kind = 1;              // a sequence
        view.panes[4].seqId = 1;
        // Panes are made as the view's layout needs them: each is watched from its making.
        QVector<QSignalSpy*> spies(25, nullptr);
        auto watch = [&](int i) {
            // Ignores indices past 24 and panes already watched, so a pane seen both before and
            // after connecting gets one spy only.
            if (i < 25 && !spies[i])
                spies[i] = new QSignalSpy(mgr(page, i), &VideoPlaybackMgr::search_and_playback);
        };
        for (int i = 0; i < 25; ++i)
            if (page.Form()->oVideoPlay->Pane(i))
                watch(i);
        // Made panes announce themselves through pane_made; the page is the connection's context
        // object.
        QObject::connect(page.Form()->oVideoPlay, &VideoManager::pane_made, &page, watch);
        // Pane 3 is selected, yet panes 0 and 1 are still searched, so a view search starts from
        // pane 0.
        page.Form()->oVideoPlay->SetSelPane(3);
        page.OnViewRecordSearch(view);
        QCOMPARE(paneCount(page), 25);
        for (int i = 0; i < 25; ++i) {
            QVERIFY(spies[i]);
            // Only the first 16 panes are searched, and the empty pane 2 and the sequence pane 4
            // are skipped.
            const int expected = i < 16 && i != 2 && i != 4 ? 1 : 0;
            QCOMPARE(spies[i]->count(), expected);
        }
        qDeleteAll(spies);
        // Pane 5 keeps the channel the view gave it; skipped panes do not shift later channels
        // down.
        QTRY_COMPARE(mgr(page, 5)->m_lChnId, chans[5 % chans.size()]);
        QCOMPARE(mgr(page, 2)->m_lChnId, CHN_ID(-1));
    }

    void syncSearchThenTimelinePlaysAll()
    {
        PlayBackForm page(1);
        const PlayBackFormUi* f = page.Form();
        // Sync mode makes Query search only: search_record fires on pane 1 and search_and_playback
        // does not.
        emit f->oPlayCtrl->sync_play(true);
        check(page, treeChannels(page).mid(0, 4));
        QSignalSpy searchOnly(mgr(page, 1), &VideoPlaybackMgr::search_record);
        QSignalSpy searchPlay(mgr(page, 1), &VideoPlaybackMgr::search_and_playback);
        QTest::mouseClick(f->btnQuery, Qt::LeftButton);
        QCOMPARE(searchOnly.count(), 1);
        QCOMPARE(searchPlay.count(), 0);
        // Wait for the results of all four panes.
        for (int i = 0; i < 4; ++i)
            QTRY_VERIFY(mgr(page, i)->m_oRecordCache.contains(page.CurDate()));
        QTRY_VERIFY(f->oRightPanel->m_pFileView->Model()->rowCount() > 0);

        QList<QSignalSpy*> plays;
        for (int i = 0; i < 4; ++i)
            plays << new QSignalSpy(mgr(page, i), QOverload<CHN_ID, RECORD_LIST*, N_TIME_T, uint, int, N_HWND, int>::of(
                                                      &VideoPlaybackMgr::play_record));
        const N_TIME_T t = secs(QDateTime(page.CurDate(), QTime(12, 0)));
        // One play request at noon from source 2 reaches all four panes at once, with the same
        // time.
        f->oSearchResult->OnPlayRecord(t, RECORD_SRC_E(2));
        for (QSignalSpy* s : plays) {
            QCOMPARE(s->count(), 1);
            QCOMPARE(s->at(0).at(2).value<N_TIME_T>(), t);
        }
        qDeleteAll(plays);

        // Stop keeps the results; Close All empties them, the lists and the timeline.
        QTest::mouseClick(f->oPlayCtrl->ui->btnStop, Qt::LeftButton);
        QVERIFY(mgr(page, 0)->m_oRecordCache.contains(page.CurDate()));
        QVERIFY(f->oRightPanel->m_pFileView->Model()->rowCount() > 0);
        // OnCloseAll clears pane 0's cache and channel (back to -1) and the file list.
        page.OnCloseAll();
        QVERIFY(mgr(page, 0)->m_oRecordCache.isEmpty());
        QCOMPARE(f->oRightPanel->m_pFileView->Model()->rowCount(), 0);
        QCOMPARE(mgr(page, 0)->m_lChnId, CHN_ID(-1));
    }

    void resultsOfTheSelectedPaneFillTheLists()
    {
        PlayBackForm page(1);
        const PlayBackFormUi* f = page.Form();
        const QList<CHN_ID> chans = treeChannels(page);
        const QDate yesterday = QDate::currentDate().addDays(-1);
        // The calendar is set to noon yesterday, a day on which the stub holds recordings.
        f->oCalendar->SetDateTime(QDateTime(yesterday, QTime(12, 0)));
        check(page, chans.mid(0, 2));
        QTest::mouseClick(f->btnQuery, Qt::LeftButton);
        TreeModel* list = f->oRightPanel->m_pFileView->Model();
        // The list shows the selected pane's results; pane 0 holds chans[0].
        QTRY_COMPARE(firstChannel(list), qlonglong(chans[0]));
        // Waiting for child rows under the channel node ensures the record rows are filled before
        // they are read.
        QTRY_VERIFY(list->rowCount(list->index(0, 0)) > 0);
        const QModelIndex chnRow = list->index(0, 0);
        // The device rows show the gap 10:10-11:00.
        QStringList rows;
        for (int r = 0; r < list->rowCount(chnRow); ++r)
            rows << TreeModel::ItemFromIndex(list->index(r, 0, chnRow))->bean.text;
        const QString day = yesterday.toString(QStringLiteral("yyyy/MM/dd"));
        // Row text is start and end, each as "yyyy/MM/dd  hh:mm:ss" with two spaces, joined by
        // "~".
        QVERIFY(rows.contains(day + "  00:05:00~" + day + "  09:59:59"));
        QVERIFY(rows.contains(day + "  11:00:00~" + day + "  23:53:19"));

        // A double-click plays from its start on the selected pane and marks the row.
        QSignalSpy fromTimeline(f->oSearchResult, &PlayBackTimelineForm::playRecord);
        // row is the child row under the channel node, so the same index is used below it.
        int row = rows.indexOf(day + "  11:00:00~" + day + "  23:53:19");
        QModelIndex idx = list->index(row, 0, chnRow);
        emit f->oRightPanel->m_pFileView->Tree()->mouse_double_click(idx);
        QCOMPARE(fromTimeline.count(), 1);
        // The emitted time is the row's own start, 11:00 yesterday, and the source is the device
        // value 2.
        QCOMPARE(fromTimeline.at(0).at(0).value<N_TIME_T>(), secs(QDateTime(yesterday, QTime(11, 0))));
        QCOMPARE(fromTimeline.at(0).at(1).value<RECORD_SRC_E>(), RECORD_SRC_E(2));
        QVERIFY(TreeModel::ItemFromIndex(list->index(row, 0, list->index(0, 0)))
                    ->statusIcons.contains(QStringLiteral(":/pic/status/playback_playing_sign.png")));

        // Selecting the second pane shows its channel.
        f->oVideoPlay->SetSelPane(1);
        QTRY_COMPARE(firstChannel(list), qlonglong(chans[1]));
    }

    void tagStartFollowsTheDirection()
    {
        PlayBackForm page(1);
        const PlayBackFormUi* f = page.Form();
        emit f->oPlayCtrl->sync_play(true);
        // In sync mode a tag play goes out through playSyncRecord.
        QSignalSpy sync(f->oSearchResult, &PlayBackTimelineForm::playSyncRecord);
        const QDate day = QDate::currentDate().addDays(-1);
        const N_TIME_T tag = secs(QDateTime(day, QTime(0, 0, 5)));
        page.OnPlayTagTime(tag, 10);
        QCOMPARE(sync.count(), 1);
        // Going forward the play starts at the tag minus the lead time, but not before the day's
        // midnight: 00:00:05 minus 10 s would cross into the day before, so it starts at 00:00:00.
        QCOMPARE(sync.at(0).at(0).value<N_TIME_T>(), secs(QDateTime(day, QTime(0, 0, 0))));
        // Counts up to the first speed value that IsPlayForward rejects; the loop needs such a
        // value to exist.
        int reverse = 0;
        while (CCommonUtil::IsPlayForward(reverse))
            ++reverse;
        page.OnChangeSpeed(PLAYBACK_SPEED_E(reverse));
        page.OnPlayTagTime(tag, 10);
        QCOMPARE(sync.count(), 2);
        // Played in reverse, the start moves past the tag by the lead time: 00:00:05 plus 10 s
        // gives 00:00:15.
        QCOMPARE(sync.at(1).at(0).value<N_TIME_T>(), secs(QDateTime(day, QTime(0, 0, 15))));
    }

    void playOnAnIdlePaneStartsAtTheMarker()
    {
        PlayBackForm page(1);
        const PlayBackFormUi* f = page.Form();
        f->oCalendar->SetDateTime(QDateTime(QDate::currentDate().addDays(-1), QTime(12, 0)));
        check(page, treeChannels(page).mid(0, 1));
        QTest::mouseClick(f->btnQuery, Qt::LeftButton);
        QTRY_VERIFY(mgr(page, 0)->m_oRecordCache.contains(page.CurDate()));
        QTest::mouseClick(f->oPlayCtrl->ui->btnStop, Qt::LeftButton);
        // playType 0 after Stop means the pane is idle, the case this test needs.
        QTRY_COMPARE(f->oVideoPlay->Pane(0)->GetPlayStatus().playType, 0);
        QSignalSpy plays(mgr(page, 0), QOverload<CHN_ID, RECORD_LIST*, N_TIME_T, uint, int, N_HWND, int>::of(
                                           &VideoPlaybackMgr::play_record));
        page.OnPausePlay(true);
        QCOMPARE(plays.count(), 1);
        // Resuming an idle pane plays from the timeline marker, not from the stopped position.
        QCOMPARE(plays.at(0).at(2).value<N_TIME_T>(), f->oSearchResult->GetMarkerTime());
        // The fourth argument of play_record must be either 1 or 2.
        QVERIFY(plays.at(0).at(3).toUInt() == 1 || plays.at(0).at(3).toUInt() == 2);
    }

    void fullScreenBarHidesAfterIdleTicks()
    {
        PlayBackForm page(1);
        page.resize(1000, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Escape is sent outside full screen to show that it changes nothing there.
        QTest::keyClick(&page, Qt::Key_Escape);   // nothing outside full screen
        QVERIFY(!page.IsFullScreen());
        page.OnFullScreen();
        QVERIFY(page.IsFullScreen());
        QVERIFY(page.Form()->oPlayCtrl->isHidden());
        page.OnMouseMoveInPane();
        QVERIFY(page.IsCtrlPanelShown());
        QVERIFY(!page.Form()->oPlayCtrl->isHidden());
        // The cursor is put at a fixed point near the page's top-left before the idle ticks are
        // counted.
        QCursor::setPos(page.mapToGlobal(QPoint(5, 5)));
        for (int i = 0; i < 15; ++i)
            page.OnShowPanelTimeout();
        QVERIFY(page.IsCtrlPanelShown());
        page.OnShowPanelTimeout();   // the 16th idle tick
        QVERIFY(!page.IsCtrlPanelShown());
        QVERIFY(page.Form()->oPlayCtrl->isHidden());
        QTest::keyClick(&page, Qt::Key_Escape);
        QVERIFY(!page.IsFullScreen());
        // Leaving full screen with Escape shows the control bar again.
        QVERIFY(!page.Form()->oPlayCtrl->isHidden());
    }

    void calendarQueriesFollowTheCheckedSet()
    {
        PlayBackForm page(1);
        const QList<CHN_ID> chans = treeChannels(page);
        QSignalSpy month(mgr(page, 0), &VideoPlaybackMgr::searchrec_dailystatus);
        SvcTesting::ClearJournal();
        QList<CHN_ID> two = chans.mid(0, 2);
        page.CheckChannels(two);
        QCOMPARE(month.count(), 1);
        // The first argument 7 is the mask of all three sources, the same bits recordingDays uses.
        QCOMPARE(month.at(0).at(0).toUInt(), 7u);
        QCOMPARE(page.CalendarChannels(), two);
        // Three month-status queries follow; each one's argument string starts with "2, ".
        QTRY_COMPARE(SvcTesting::CountCalls(QStringLiteral("AvQureryRecordMonthStatus")), 3);
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            if (c.op == QLatin1String("AvQureryRecordMonthStatus"))
                QVERIFY(c.args.startsWith(QStringLiteral("2, ")));
        // The same set again asks nothing; unchecking all clears without a query.
        page.CheckChannels(two);
        QCOMPARE(month.count(), 1);
        page.Form()->oGroupPanel->UncheckAll();
        // The handler is called by hand after UncheckAll so that the change is seen at once.
        page.OnChnCheckedChanged();
        QCOMPARE(month.count(), 1);
        QVERIFY(page.CalendarChannels().isEmpty());

        // Motion search: the clicked channel alone, sources 3.
        chooseType(page, 300);
        // In motion search the clicked channel alone goes to the calendar, and the daily query
        // uses mask 3.
        page.GetSelSmartChn(chans[2]);
        QCOMPARE(month.count(), 2);
        QCOMPARE(month.at(1).at(0).toUInt(), 3u);
        QCOMPARE(page.CalendarChannels(), QList<CHN_ID>{chans[2]});
    }

    // After a search the calendar marks the days that hold recordings of the searched channel,
    // in normal playback (all sources) as in motion search (centre and device).
    void calendarMarksTheSearchedChannel_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("sources");
        QTest::addColumn<int>("answersAfter");   // month answers once the search is made
        // Normal playback gets a second month answer after the search; motion search gets none.
        QTest::newRow("normal") << 0 << 7 << 2;
        QTest::newRow("motion search") << 300 << 3 << 1;
    }
    void calendarMarksTheSearchedChannel()
    {
        QFETCH(int, type);
        QFETCH(int, sources);
        QFETCH(int, answersAfter);
        PlayBackForm page(1);
        page.resize(1400, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const PlayBackFormUi* f = page.Form();
        // The expected days come from the stub directly for the month of the calendar's selected
        // date, and the test needs at least one.
        const QList<int> expected = recordingDays(kLobby, sources, f->oCalendar->GetSelectedDate());
        QVERIFY(!expected.isEmpty());
        QSignalSpy answers(mgr(page, 0), &VideoPlaybackMgr::refresh_dailyrecresult);
        if (type == 300) {
            chooseType(page, 300);
            page.GetSelSmartChn(kLobby);
        } else {
            QList<CHN_ID> lobby{kLobby};
            page.CheckChannels(lobby);
        }
        // The first answer follows the checking or selection, before any search.
        QTRY_COMPARE(answers.count(), 1);
        // Retried, since the calendar repaints after the answer arrives.
        QTRY_COMPARE(markedDays(page), expected);
        QTest::mouseClick(f->btnQuery, Qt::LeftButton);
        QTRY_COMPARE(mgr(page, 0)->m_lChnId, kLobby);
        QTRY_COMPARE(answers.count(), answersAfter);
        // The marks must stay the same after the search's own answer.
        QCOMPARE(markedDays(page), expected);
        QCOMPARE(page.CalendarChannels(), QList<CHN_ID>{kLobby});
        // With QV_SHOT_DIR set, a shot of the page is saved, named by the type.
        if (!qEnvironmentVariableIsEmpty("QV_SHOT_DIR"))
            page.grab().save(qEnvironmentVariable("QV_SHOT_DIR") + QStringLiteral("/calendar_%1.png").arg(type));
    }

    void secondPageKeepsItsOwnState()
    {
        PlayBackForm first(1);
        // A second page built with 10 has a tree and state of its own.
        PlayBackForm second(10);
        const QList<CHN_ID> chans = treeChannels(second);
        QList<CHN_ID> ids = chans.mid(0, 3);
        second.CheckChannels(ids);
        QList<qint64> checked;
        second.Form()->oGroupPanel->GetCheckedChannels(checked, false);
        QCOMPARE(checked.size(), 3);
        QCOMPARE(second.CalendarChannels(), ids);
        // Checking on the second page leaves the first page's calendar and tree untouched.
        QVERIFY(first.CalendarChannels().isEmpty());
        QList<qint64> none;
        first.Form()->oGroupPanel->GetCheckedChannels(none, false);
        QVERIFY(none.isEmpty());
        second.ClosePage();
        // ClosePage empties the calendar channels and resets the type to 0.
        QVERIFY(second.CalendarChannels().isEmpty());
        QCOMPARE(second.PlaybackType(), 0);
    }
};
QV_TEST_CLASS(TestPlaybackSearch)

#include "tst_playback_search.moc"
