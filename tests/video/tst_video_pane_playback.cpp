/*
 * Integration checks of a video pane (VideoPlay) against the service double: the VideoPlaybackMgr
 * each pane owns, record tags and locks, instant playback and audio on a live pane, drags, drops
 * and local files, the preview dialog and the frame-painting VideoPlayWidget. Six test classes
 * share helpers that filter the service call journal, compute local-midnight day starts, answer
 * dialogs through UiSeam and send drag events. Each class puts the admin password into the
 * environment once, and before each test resets the double and logs in with it; it logs out
 * afterwards. Work done on the pane's worker is awaited with QTRY macros before checking what it
 * sent or showed.
 */
#include "qv_test.h"
#include "qv_pop_catcher.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_rec_org.h"
#include "svc_testing.h"
#include "svc_testing_org.h"
#include "svc_testing_video.h"
#include "svc_testing_voice.h"
#include "uiseam.h"
#include "video_custom_slider.h"
#include "video_play.h"
#include "video_play_ctrl.h"
#include "video_play_dlg.h"
#include "video_play_status.h"
#include "video_play_status_bean.h"
#include "video_play_widget.h"
#include "video_speed.h"
#include "video_playback_mgr.h"
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <thread>
#include <QLabel>

namespace {

constexpr CHN_ID kLobby = 110;      // two streams, local recordings seeded
constexpr CHN_ID kCorridor = 111;   // bound to "Corridor Audio"
constexpr CHN_ID kEntrance = 102;
const char* const kAdminPw = "Adm1n-secret";

// Every test reaches the service through this one shared instance.
CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

QVector<SvcTesting::Call> callsOf(const QString& op)
{
    // Keeps journal order, so first() is the earliest matching call.
    QVector<SvcTesting::Call> out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c;
    return out;
}

QString hwndArg(N_HWND h)
{
    // Formats a handle as in the journal's argument text, 0x plus lower-case hex with no padding,
    // so the two compare as strings.
    return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(h), 16);
}

QDate yesterday()
{
    return QDate::currentDate().addDays(-1);
}

N_TIME_T dayStart(const QDate& d)
{
    // Local midnight of d in seconds since the epoch; offsets such as +3600 are then hours into
    // that day.
    return N_TIME_T(QDateTime(d, QTime(0, 0)).toSecsSinceEpoch());
}

QStringList tagNames(const RECORDTAG_LIST& list)
{
    QStringList out;
    for (const CPlaybackTagInfo& t : list)
        out << QString::fromStdString(t.tagName);
    return out;
}

// A live pane on screen 0 playing a channel.
struct LivePane
{
    // A live pane: first argument true, pane index 0, screen 0.
    VideoPlay pane{true, 0, 0};
    explicit LivePane(CHN_ID chn, int stream = 0)
    {
        pane.resize(640, 360);
        pane.show();
        pane.PlayLive(chn, stream);
        // Waits for type 2 (live), then refreshes so the bar shows the live buttons before the
        // test clicks them.
        QTRY_COMPARE(pane.GetPlayStatus().playType, 2);
        pane.RefreshPlayStatus();
    }
    // The bar's generated form, so tests can click its buttons directly.
    const Ui_VideoPlayCtrl* bar() const { return pane.GetPlayCtrl()->ui; }
};

// Answers questions with a fixed reply and keeps their texts.
struct Questions
{
    QStringList texts;
    QList<int> boxes;
    // 1 answers yes; a test sets 0 to answer no.
    int reply = 1;
    QString file;
    UiSeam::Scoped seam{[this](const UiSeam::Request& r) {
        UiSeam::Reply out;
        // Questions are recorded with their box type and answered with reply; any other request,
        // such as a file dialog, gets file as its path.
        if (r.kind == UiSeam::Question) {
            texts << r.text;
            boxes << r.boxType;
            out.result = reply;
        } else {
            out.path = file;
        }
        return out;
    }};
};

// Drags a file onto a pane and drops it there; false when the pane refuses the drag.
bool dropFile(VideoPlay& pane, const QString& file)
{
    // The file arrives as a local-file URL, as a desktop drag gives it.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(file)});
    // As a file manager offers it: copied or moved, the pane choosing.
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(QPoint(5, 5), offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&pane, &enter);
    // A refused enter means no drop is ever sent, as with a real drag.
    if (!enter.isAccepted())
        return false;
    QDropEvent e(QPointF(5, 5), offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&pane, &e);
    return true;
}

QString seededLobbyFile()
{
    // Empty when no file was seeded for that camera, which would make the copy that follows fail.
    const QStringList files = SvcTesting::SeededLocalFiles(QStringLiteral("Lobby Camera"));
    return files.isEmpty() ? QString() : files.first();
}

} // namespace

// ---- the controller through the pane's worker and the service ---------------------------------

class TestVideoPlaybackMgr : public QObject
{
    Q_OBJECT
private slots:
    // Set before any login, so the service double can check the password used below.
    void initTestCase() { qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw); }
    void init()
    {
        SvcTesting::Reset();
        // Logging in returns 0 on success.
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPw, 0), 0);
    }
    void cleanup() { svcm()->SessionLogout(); }

    void playRecordNeedsChannelAndSource_data()
    {
        QTest::addColumn<qlonglong>("chn");
        QTest::addColumn<uint>("source");
        QTest::newRow("source 0") << qlonglong(kLobby) << 0u;
        // Sources 0 and 0xffff are both refused, as is channel -1.
        QTest::newRow("source 0xffff") << qlonglong(kLobby) << 0xffffu;
        QTest::newRow("no channel") << qlonglong(-1) << 1u;
    }
    void playRecordNeedsChannelAndSource()
    {
        QFETCH(qlonglong, chn);
        QFETCH(uint, source);
        VideoPlay pane(false, 0, 1);
        VideoPlaybackMgr* m = pane.GetPlaybackMgr();
        // The channel is set on the controller directly instead of through a tree drop.
        m->m_lChnId = chn;
        QSignalSpy search(m, &VideoPlaybackMgr::search_and_playback);
        QSignalSpy play(m, QOverload<CHN_ID, RECORD_LIST*, N_TIME_T, uint, int, N_HWND, int>::of(
                               &VideoPlaybackMgr::play_record));
        m->PlayRecord(dayStart(yesterday()) + 3600, source, 3);
        // Neither a search nor a play is requested.
        QCOMPARE(search.count() + play.count(), 0);
    }

    // A cached day without the source's list searches the day again and plays it.
    void cachedDayWithoutSourceSearchesAndPlays()
    {
        VideoPlay pane(false, 0, 1);
        VideoPlaybackMgr* m = pane.GetPlaybackMgr();
        m->m_lChnId = kLobby;
        // Only the centre list of the day is cached, and it is empty.
        m->m_oRecordCache[yesterday()][RECORD_SRC_CENTER] = RECORD_LIST();
        QSignalSpy played(m, QOverload<>::of(&VideoPlaybackMgr::finish_playback));
        SvcTesting::ClearJournal();
        // Asking for the device source, which the cache lacks.
        m->PlayRecord(dayStart(yesterday()) + 3600, RECORD_SRC_DEVICE, 3);
        // The missing source is logged at level 3 before the search.
        QVERIFY(SvcTesting::HasLog(QStringLiteral("chn[110] of src [2] no record"), 3));
        QTRY_COMPARE(played.count(), 1);
        QCOMPARE(m->m_nPlaySrc, 2);
        QVERIFY(m->m_oRecordCache[yesterday()].contains(RECORD_SRC_DEVICE));
        // One search fills the device list and one play follows.
        QCOMPARE(callsOf(QStringLiteral("AvSearchRecord")).size(), 1);
        QCOMPARE(callsOf(QStringLiteral("AvRecordPlay")).size(), 1);
        // Type 5 is shown once the record plays.
        QTRY_COMPARE(pane.GetPlayStatus().playType, 5);
    }

    void selectPlaySource_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("expected");
        // Sources 1, 2 and 4 stay as they are; 3 and 0 fall back to 1, the centre source that has
        // a record cached.
        QTest::newRow("centre kept") << 1 << 1;
        QTest::newRow("device kept without records") << 2 << 2;
        QTest::newRow("backup kept without records") << 4 << 4;
        QTest::newRow("3 chosen again") << 3 << 1;
        QTest::newRow("none chosen") << 0 << 1;
    }
    void selectPlaySource()
    {
        QFETCH(int, current);
        QFETCH(int, expected);
        VideoPlay pane(false, 0, 1);
        VideoPlaybackMgr* m = pane.GetPlaybackMgr();
        CRecordBean r;
        r.beginTime = dayStart(yesterday()) + 600;
        r.endTime = r.beginTime + 600;
        m->m_oRecordCache[yesterday()][RECORD_SRC_CENTER] = RECORD_LIST{r};
        m->m_nPlaySrc = current;
        // Preset to 99 so the check proves the call wrote it.
        int source = 99;
        m->SelectPlaySrc(yesterday(), source);
        QCOMPARE(source, expected);
    }

    // A status refresh shows the player's speed and never sends one: a paused pane stays
    // paused, whatever its speed popup showed before.
    void statusRefreshKeepsPauseAndSpeed_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("text");
        QTest::newRow("1x") << 3 << "1x";
        QTest::newRow("4x") << 5 << "4x";
        QTest::newRow("16x") << 7 << "16x";
    }
    void statusRefreshKeepsPauseAndSpeed()
    {
        QFETCH(int, speed);
        QFETCH(QString, text);
        VideoPlay pane(false, 0, 1);
        pane.resize(640, 360);
        pane.show();
        VideoPlaybackMgr* m = pane.GetPlaybackMgr();
        m->m_lChnId = kLobby;
        m->PlayRecord(dayStart(yesterday()) + 3600, RECORD_SRC_DEVICE, speed);
        QTRY_COMPARE(pane.GetPlayStatus().playType, 5);
        QTRY_COMPARE(pane.GetPlayStatus().speed, speed);
        m->PausePlay(true);
        QTRY_COMPARE(pane.GetPlayStatus().paused, 1);
        VideoSpeed* popup = pane.GetPlayCtrl()->SpeedPopup();
        {
            // The blocker changes the pop-up's index without its signal, leaving a stale speed on
            // screen; index 4 for speed 3 and 0 otherwise always differs from the speed playing.
            const QSignalBlocker stale(popup);
            popup->SetSpeedIndex(speed == 3 ? 4 : 0);
        }
        SvcTesting::ClearJournal();
        // Three refreshes must neither send a speed nor resume the paused pane.
        for (int i = 0; i < 3; ++i)
            pane.RefreshPlayStatus();
        QCoreApplication::processEvents();
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvSpeedPlay")), 0);
        CPlayStatusBean st;
        QCOMPARE(svcm()->AvPlayGetStatus(pane.GetPlayWnd(), st), 0);
        QCOMPARE(st.paused, 1);
        // The refresh puts the player's real speed back on the button and the pop-up.
        QCOMPARE(pane.GetPlayCtrl()->ui->btnSpeed->text(), text);
        QCOMPARE(popup->ui->labelSpeed->text(), text);

        // A speed the user picks still plays on at it.
        popup->SetSpeedIndex(speed == 7 ? 0 : 4);
        QTRY_COMPARE(pane.GetPlayStatus().paused, 0);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvSpeedPlay")), 1);
    }

    // A pause the worker applies while a status refresh is under way is kept.
    void pauseDuringRefreshHolds()
    {
        VideoPlay pane(false, 0, 1);
        pane.resize(640, 360);
        pane.show();
        VideoPlaybackMgr* m = pane.GetPlaybackMgr();
        m->m_lChnId = kLobby;
        m->PlayRecord(dayStart(yesterday()) + 3600, RECORD_SRC_DEVICE, 5);
        QTRY_COMPARE(pane.GetPlayStatus().playType, 5);
        QTRY_COMPARE(pane.GetPlayStatus().speed, 5);
        const N_HWND h = pane.GetPlayWnd();
        SvcTesting::ClearJournal();
        // The refresh's speed read is held until the pause is in.
        SvcTesting::DelayNext(QStringLiteral("AvGetPlaySpeed"), 1500);
        // Waits at most 10 s until the held speed read has begun, then pauses from a second
        // thread, so the pause lands while the refresh waits 1.5 s.
        std::thread pauser([h] {
            QDeadlineTimer limit(10000);
            while (SvcTesting::CountCalls(QStringLiteral("AvGetPlaySpeed")) == 0 && !limit.hasExpired())
                QThread::yieldCurrentThread();
            svcm()->AvPausePlay(h, 1);
        });
        // Runs on this thread while the pauser waits, then the thread is joined.
        pane.RefreshPlayStatus();
        pauser.join();
        QTRY_COMPARE(pane.GetPlayStatus().paused, 1);
        CPlayStatusBean st;
        QCOMPARE(svcm()->AvPlayGetStatus(h, st), 0);
        QCOMPARE(st.paused, 1);
        // The refresh ends without sending a speed, which would have resumed play.
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvSpeedPlay")), 0);
    }

    // Single-record playback reports its progress every second; leaving playback stops it once.
    void progressPollFollowsPlayback()
    {
        VideoPlay pane(false, 0, 1);
        VideoPlaybackMgr* m = pane.GetPlaybackMgr();
        QList<int> values;
        // Every slider value is collected in order, including the final -1.
        connect(m, &VideoPlaybackMgr::refresh_slider, this, [&](int v) { values << v; });
        QSignalSpy reset(m, &VideoPlaybackMgr::resetDownloadStatus);
        const N_TIME_T b = dayStart(yesterday()) + 3600;
        RECORD_LIST list;
        // Searches a 10-minute window on source 2 with type 18, the same values the
        // instant-playback search journals.
        QCOMPARE(svcm()->AvSearchRecord(kLobby, 2, 18, b, b + 600, list), 0);
        m->PlayRecordList(kLobby, list, b, b + 600);
        QTRY_VERIFY(values.contains(0));
        // At least three values within 5 s.
        QTRY_VERIFY_WITH_TIMEOUT(values.size() >= 3, 5000);
        QVERIFY(m->m_pTimer && m->m_pTimer->isActive());
        QCOMPARE(m->m_pTimer->interval(), 1000);
        for (int v : values)
            QVERIFY(v >= 0 && v <= 1000);
        const int before = reset.count();
        // Stopped through the service, not through the controller.
        QCOMPARE(svcm()->AvStopPlay(pane.GetPlayWnd()), 0);
        QTRY_COMPARE(values.last(), -1);
        // Exactly one -1 is sent, so the timer stops once.
        QCOMPARE(values.count(-1), 1);
        QVERIFY(!m->m_pTimer->isActive());
        QVERIFY(reset.count() > before);
    }

    void clipEndWithoutBeginIsInvalid()
    {
        VideoPlay pane(false, 0, 1);
        VideoPlaybackMgr* m = pane.GetPlaybackMgr();
        qvtest::PopCatcher pops;
        QSignalSpy reset(m, &VideoPlaybackMgr::resetDownloadStatus);
        QSignalSpy cut(m, &VideoPlaybackMgr::record_cut);
        // An end mark with no clip begun resets the download status once, emits no record_cut and
        // shows the error.
        m->MarkRecordCut(false, false, true, 1000);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(cut.count(), 0);
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Invalid parameters.")});
    }

    void lockBeginCancelsPendingClip()
    {
        VideoPlay pane(false, 0, 1);
        VideoPlaybackMgr* m = pane.GetPlaybackMgr();
        // Begins a clip at 1000.
        m->MarkRecordCut(true, false, true, 1000);
        QVERIFY(pane.GetPanelFlags().bClipping);
        QCOMPARE(m->m_lCutBegin, N_TIME_T(1000));
        QSignalSpy reset(m, &VideoPlaybackMgr::resetDownloadStatus);
        QSignalSpy lockBegin(m, &VideoPlaybackMgr::setRecordLockBeginTime);
        // Beginning a lock at 1100 while a clip is open cancels it: the status resets once, the
        // flags swap and the cut begin goes back to -1.
        m->MarkRecordLock(true, false, true, 1100);
        QCOMPARE(reset.count(), 1);
        QVERIFY(!pane.GetPanelFlags().bClipping);
        QVERIFY(pane.GetPanelFlags().bRecordLocking);
        QCOMPARE(m->m_lCutBegin, N_TIME_T(-1));
        QCOMPARE(lockBegin.last().at(0).toInt(), 1100);
        // ... and the clip begun first no longer ends a clip.
        qvtest::PopCatcher pops;
        m->MarkRecordCut(false, false, true, 1200);
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Invalid parameters.")});
    }
};

// ---- tags and locks ---------------------------------------------------------------------------

class TestVideoPaneTags : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw); }
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPw, 0), 0);
    }
    void cleanup() { svcm()->SessionLogout(); }

    // A tag at the time of another comes after it; a renamed tag keeps its place; both are stored.
    void tagOrderAndRename()
    {
        VideoPlay pane(false, 0, 1);
        VideoPlaybackMgr* m = pane.GetPlaybackMgr();
        m->m_lChnId = kLobby;
        QList<QStringList> shown;
        connect(m, QOverload<QDate, RECORDTAG_LIST&, int>::of(&VideoPlaybackMgr::refresh_recordTags), this,
                [&](QDate, RECORDTAG_LIST& l, int) { shown << tagNames(l); });
        RECORDTAG_LIST out;
        // Yesterday has two seeded tags, shown in time order.
        m->QueryDayTags(yesterday(), out);
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.last(), (QStringList{"Entrance", "Delivery"}));
        const N_TIME_T base = dayStart(yesterday());
        CPlaybackTagInfo tag;
        tag.chnId = kLobby;
        // 32400 s is 9 h after midnight.
        tag.tagTime = base + 32400;   // the time of "Entrance"
        tag.tagName = "Second";
        QSignalSpy added(m, &VideoPlaybackMgr::add_taginfo);
        // add_taginfo is emitted once and the day's list is sent again with the new tag after the
        // old one.
        m->AddTag(tag, 1);
        QTRY_COMPARE(shown.size(), 2);
        QCOMPARE(added.count(), 1);
        QCOMPARE(shown.last(), (QStringList{"Entrance", "Second", "Delivery"}));
        // The second cache entry is the new tag; the service has given it an id by now.
        CPlaybackTagInfo second = *std::next(m->m_oTagCache[yesterday()].begin());
        QVERIFY(!second.tagId.empty());
        second.tagName = "Renamed";
        // The time moves to 60000 s, but the tag keeps its place in the list.
        second.tagTime = base + 60000;
        m->ModifyOrDelTag(second, false, false);
        QTRY_COMPARE(shown.size(), 3);
        QCOMPARE(shown.last(), (QStringList{"Entrance", "Renamed", "Delivery"}));
        RECORDTAG_LIST stored;
        // Searches the whole of that day, midnight to 86399 s later.
        QCOMPARE(svcm()->AvSearchRecordTags(kLobby, 1, base, base + 86399, "", stored), 0);
        QVERIFY(tagNames(stored).contains(QStringLiteral("Renamed")));
    }

    // A lock over midnight lands in both days (one refresh each, one add); deleting it reports both days.
    void lockOverMidnight()
    {
        VideoPlay pane(false, 0, 1);
        VideoPlaybackMgr* m = pane.GetPlaybackMgr();
        m->m_lChnId = kLobby;
        QList<QDate> days;
        connect(m, QOverload<QDate, RECORDLOCK_LIST&, int>::of(&VideoPlaybackMgr::refresh_recordLocks), this,
                [&](QDate d, RECORDLOCK_LIST&, int) { days << d; });
        QSignalSpy added(m, &VideoPlaybackMgr::add_lockinfo);
        CPlaybackLockInfo lock;
        lock.chnId = kLobby;
        lock.source = 1;
        // 600 s before today's midnight, 1200 s long: from 23:50 yesterday to 00:10 today.
        lock.startTime = dayStart(QDate::currentDate()) - 600;
        lock.endTime = lock.startTime + 1200;
        m->AddLock(lock);
        QTRY_COMPARE(added.count(), 1);
        // One refresh per day, yesterday first.
        QCOMPARE(days, (QList<QDate>{yesterday(), QDate::currentDate()}));
        QCOMPARE(int(m->m_oLockCache[yesterday()].size()), 1);
        QCOMPARE(int(m->m_oLockCache[QDate::currentDate()].size()), 1);
        RECORDLOCK_LIST stored;
        // The service stores one lock, though the cache lists it under both days.
        QCOMPARE(svcm()->AvSearchLockedRecord(kLobby, lock.startTime, lock.endTime, 1, stored), 0);
        QCOMPARE(int(stored.size()), 1);
        QSignalSpy deleted(m, &VideoPlaybackMgr::finish_del_lock);
        // Deleting through yesterday's entry removes both cache entries and reports each day.
        m->DelLock(m->m_oLockCache[yesterday()].front());
        QTRY_COMPARE(deleted.count(), 2);
        QVERIFY(m->m_oLockCache[yesterday()].empty());
        QVERIFY(m->m_oLockCache[QDate::currentDate()].empty());
    }

    // A failed lock day search shows an empty day, uncached; a failed tag day search shows nothing.
    void failedDaySearches()
    {
        VideoPlay pane(false, 0, 1);
        VideoPlaybackMgr* m = pane.GetPlaybackMgr();
        m->m_lChnId = kLobby;
        int tagAnswers = 0;
        QList<int> lockSizes;
        connect(m, QOverload<QDate, RECORDTAG_LIST&, int>::of(&VideoPlaybackMgr::refresh_recordTags), this,
                [&](QDate, RECORDTAG_LIST&, int) { ++tagAnswers; });
        connect(m, QOverload<QDate, RECORDLOCK_LIST&, int>::of(&VideoPlaybackMgr::refresh_recordLocks), this,
                [&](QDate, RECORDLOCK_LIST& l, int) { lockSizes << int(l.size()); });
        // Both day searches are made to fail.
        SvcTesting::FailNext(QStringLiteral("AvSearchRecordTags"), 3);
        SvcTesting::FailNext(QStringLiteral("AvSearchLockedRecord"), 3);
        RECORDTAG_LIST tags;
        RECORDLOCK_LIST locks;
        m->QueryDayTags(yesterday(), tags);
        m->QueryDayLocks(yesterday(), locks);   // answered after the tag search
        QTRY_COMPARE(lockSizes.size(), 1);
        // A failed lock search still answers, with an empty list and no cache entry.
        QCOMPARE(lockSizes.first(), 0);
        // A failed tag search sends no answer and caches nothing.
        QCOMPARE(tagAnswers, 0);
        QVERIFY(!m->m_oLockCache.contains(yesterday()));
        QVERIFY(!m->m_oTagCache.contains(yesterday()));
        // The seeded lock of that day is there on the next search.
        m->QueryDayLocks(yesterday(), locks);
        QTRY_COMPARE(lockSizes.size(), 2);
        QCOMPARE(lockSizes.last(), 1);
    }
};

// ---- instant playback and audio on a live pane ------------------------------------------------

class TestVideoPaneAudio : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw); }
    void init()
    {
        SvcTesting::Reset();
        // Voice requests answer at once during a test; cleanup sets -1 back.
        SvcTesting::SetVoiceRequestMs(0);
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPw, 0), 0);
    }
    void cleanup()
    {
        // Stops any running talk so the next test starts without one.
        svcm()->AvStopIntercom();
        SvcTesting::SetVoiceRequestMs(-1);
        svcm()->SessionLogout();
    }

    // Replays the last 330 s from the device, pauses the grid's sequence, and Stop returns to live
    // on the automatic stream while the sequence stays paused.
    void instantPlaybackAndBack()
    {
        // Live on stream 255, the stream Stop must come back to.
        LivePane p(kLobby, 255);
        N_BOOL seqRunning = 1, seqPaused = 0;
        // These signals pass references, so the lambdas stand in for the grid's sequence: reading
        // fills r and s, setting stores them.
        connect(&p.pane, &VideoPlay::sigGetMultiSeqStatus, this, [&](N_BOOL& r, N_BOOL& s) {
            r = seqRunning;
            s = seqPaused;
        });
        connect(&p.pane, &VideoPlay::sigSetMultiSeqStatus, this, [&](N_BOOL r, N_BOOL s) {
            seqRunning = r;
            seqPaused = s;
        });
        SvcTesting::ClearJournal();
        const N_TIME_T before = N_TIME_T(QDateTime::currentSecsSinceEpoch());
        p.bar()->btnPlayBack->click();
        const QVector<SvcTesting::Call> searches = callsOf(QStringLiteral("AvSearchRecord"));
        QCOMPARE(searches.size(), 1);
        const QStringList a = searches.first().args.split(QStringLiteral(", "));
        // Channel 110, source 2, type 18; the start and end times follow.
        QCOMPARE(a.mid(0, 3), (QStringList{"110", "2", "18"}));
        const N_TIME_T end = a.at(4).toInt();
        // The end is the click time, within 2 s, and the start is 330 s earlier.
        QVERIFY(end >= before && end <= before + 2);
        QCOMPARE(a.at(3).toInt(), end - 330);
        QTRY_COMPARE(p.pane.GetPlayStatus().playType, 4);
        // In instant playback the Stop button and the strip's instant label show.
        QVERIFY(!p.bar()->btnStop->isHidden());
        QVERIFY(!p.pane.GetStatusStrip()->ui->labelInstant->isHidden());
        // Starting instant playback pauses the grid's sequence.
        QCOMPARE(seqPaused, N_BOOL(1));
        QTRY_VERIFY(!p.pane.GetSlider()->isHidden());

        SvcTesting::ClearJournal();
        p.bar()->btnStop->click();
        QTRY_COMPARE(p.pane.GetPlayStatus().playType, 2);
        const QVector<SvcTesting::Call> lives = callsOf(QStringLiteral("AvPlayLive"));
        QCOMPARE(lives.size(), 1);
        // The same channel and stream 255, into this pane's window.
        QCOMPARE(lives.first().args, QStringLiteral("110, %1, 255").arg(hwndArg(p.pane.GetPlayWnd())));
        // Returning to live leaves the sequence paused.
        QCOMPARE(seqPaused, N_BOOL(1));
        QTRY_VERIFY(p.pane.GetSlider()->isHidden());
    }

    void instantPlaybackWithoutRecordings()
    {
        // A new camera with no recordings.
        const DEV_ID dev = SvcTesting::AddDevice(1, 2, QStringLiteral("New Camera"), 1);
        LivePane p{CHN_ID(dev)};
        N_BOOL seqPaused = 0;
        int asked = 0;
        connect(&p.pane, &VideoPlay::sigGetMultiSeqStatus, this, [&](N_BOOL& r, N_BOOL&) {
            r = 1;
            ++asked;
        });
        connect(&p.pane, &VideoPlay::sigSetMultiSeqStatus, this, [&](N_BOOL, N_BOOL s) { seqPaused = s; });
        qvtest::PopCatcher pops;
        SvcTesting::ClearJournal();
        // Called directly, the same slot the Playback button reaches.
        p.pane.OnClickPlayback();
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Instant playback failed.")});
        // One notice of kind 1; the sequence is never read or paused and no record plays.
        QCOMPARE(pops.kinds(), QList<int>{1});
        QCOMPARE(asked, 0);
        QCOMPARE(seqPaused, N_BOOL(0));
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvRecordPlay")), 0);
        QCOMPARE(p.pane.GetPlayStatus().playType, 2);
    }

    // A start still being processed: notice, no request, the button unchecked.
    void pendingStartIsTold()
    {
        LivePane p(kCorridor);
        QVERIFY(!p.bar()->btnIntercom->isHidden());
        // Marks a start of audio pending for the corridor channel, released right after the click.
        SvcTesting::HoldVoiceRequest(1, kCorridor);
        Questions q;
        QSignalSpy start(&p.pane, QOverload<N_HWND>::of(&VideoPlay::start_intercom));
        p.bar()->btnIntercom->click();
        SvcTesting::HoldVoiceRequest(0, 0);
        QCOMPARE(q.texts, QStringList{"Still processing the request to start audio from Corridor Camera. Please wait."});
        // Box type 2 is a notice, not a question.
        QCOMPARE(q.boxes, QList<int>{2});
        QCOMPARE(start.count(), 0);
        QVERIFY(!p.bar()->btnIntercom->isChecked());
    }

    // Two-way audio with the pane's own audio channel refuses; with another camera the operator
    // is asked, and No leaves the running talk alone.
    void runningTwoWayAudio()
    {
        LivePane mine(kCorridor);
        // Starts two-way audio on this pane's own channel.
        mine.pane.OnSetIntercom(true);
        QTRY_VERIFY(mine.pane.GetPlayStatus().intercom != 0);
        CChannelBean corridor;
        svcm()->GetChnInfo(kCorridor, corridor);
        {
            Questions q;
            QSignalSpy sound(&mine.pane, &VideoPlay::start_sound);
            // Sound on the same pane is refused with a notice and the button stays unchecked.
            mine.bar()->btnSound->click();
            QCOMPARE(q.texts, QStringList{"Two-way audio is in use with channel Corridor Audio. Please stop it first."});
            QCOMPARE(sound.count(), 0);
            QVERIFY(!mine.bar()->btnSound->isChecked());
        }
        // Another camera (the slot is also reached from the menu's "Two-way Audio").
        LivePane other(kLobby);
        other.pane.move(700, 0);
        Questions q;
        // Answers No.
        q.reply = 0;
        QSignalSpy start(&other.pane, QOverload<N_HWND>::of(&VideoPlay::start_intercom));
        other.pane.OnSetIntercom(true);
        QCOMPARE(q.texts, QStringList{"Two-way audio is in use with channel Corridor Audio. Stop now?"});
        // Box type 1 is a yes/no question.
        QCOMPARE(q.boxes, QList<int>{1});
        QCOMPARE(start.count(), 0);
        CVoiceStateInfo v;
        svcm()->AvGetVoiceStatus(v);
        // After No, the talk stays on the corridor camera's audio channel.
        QCOMPARE(v.talkChannel, corridor.video.audioChannelId);
        QCOMPARE(mine.pane.GetPlayStatus().intercom, 1);
    }

    void broadcastAsks_data()
    {
        QTest::addColumn<bool>("withChannels");
        QTest::newRow("running") << true;
        QTest::newRow("without channels") << false;
    }
    void broadcastAsks()
    {
        QFETCH(bool, withChannels);
        LivePane p(kCorridor);
        // A running broadcast with a channel asks before two-way audio starts; one without
        // channels asks nothing.
        SvcTesting::SetBroadcast(true, withChannels ? std::list<CHN_ID>{kEntrance} : std::list<CHN_ID>{});
        Questions q;
        q.reply = 0;
        p.pane.OnSetIntercom(true);
        SvcTesting::SetBroadcast(false, {});
        QCOMPARE(q.texts, withChannels ? QStringList{"Broadcast is in use. Stop now?"} : QStringList());
    }
};

// ---- mouse, drags and drops, local files --------------------------------------------------------

class TestVideoPaneDrops : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw); }
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPw, 0), 0);
    }
    void cleanup() { svcm()->SessionLogout(); }

    // Only panes of the same screen are taken, and they swap.
    void paneDrags()
    {
        VideoPlay live(true, 1, 0);
        live.show();
        QMimeData mime;
        // Type 1001 marks a pane drag; screenId is the drag source's screen and id its pane index.
        mime.setProperty("type", 1001);
        mime.setProperty("screenId", 1);   // a pane of the playback page
        mime.setProperty("id", 0);
        QDragEnterEvent foreign(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&live, &foreign);
        // A pane of another screen is refused.
        QVERIFY(!foreign.isAccepted());
        mime.setProperty("screenId", 0);
        QDragEnterEvent own(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&live, &own);
        QVERIFY(own.isAccepted());
        // The pane picks a move, not a copy.
        QCOMPARE(own.dropAction(), Qt::MoveAction);
        QSignalSpy swap(&live, &VideoPlay::swap_wnd);
        QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&live, &drop);
        QCOMPARE(swap.count(), 1);
        // swap_wnd names the dragged pane's index and then this pane's index, 1.
        QCOMPARE(swap.first().at(0).toInt(), 0);
        QCOMPARE(swap.first().at(1).toInt(), 1);
        // A pane dropped on itself swaps nothing.
        mime.setProperty("id", 1);   // itself
        QDropEvent self(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&live, &self);
        QCOMPARE(swap.count(), 1);
    }

    void treeDrops_data()
    {
        QTest::addColumn<qlonglong>("nodeType");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("signal");
        QTest::newRow("organisation") << 1LL << true << "group";
        QTest::newRow("device") << 4LL << true << "group";
        QTest::newRow("logical group") << 0x100000LL << true << "group";
        QTest::newRow("channel") << 8LL << true << "channel";
        QTest::newRow("audio") << 1024LL << true << "audio";
        // The favourites folder type is refused.
        QTest::newRow("favourites folder") << 2LL << false << "";
    }
    void treeDrops()
    {
        QFETCH(qlonglong, nodeType);
        QFETCH(bool, accepted);
        QFETCH(QString, signal);
        VideoPlay pane(true, 2, 0);
        QMimeData mime;
        mime.setProperty("type", 1002);
        mime.setProperty("lNodeType", nodeType);
        mime.setProperty("id", QVariant(qlonglong(kLobby)));
        // The string in the list becomes channel 0 in place, so the group keeps three entries.
        mime.setProperty("chnList", QVariantList{qlonglong(kLobby), QStringLiteral("x"), qlonglong(kCorridor)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&pane, &enter);
        QCOMPARE(enter.isAccepted(), accepted);
        std::list<CHN_ID> group;
        QList<QVariant> got;
        connect(&pane, &VideoPlay::play_group, this, [&](std::list<CHN_ID>& l) { group = l; });
        // A channel drop plays at this pane's index, 2.
        connect(&pane, &VideoPlay::play_videochn, this, [&](int idx, CHN_ID c) { got << idx << c; });
        connect(&pane, &VideoPlay::play_audio, this, [&](CHN_ID c) { got << c; });
        QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&pane, &drop);
        if (signal == QLatin1String("group"))
            QCOMPARE(group, (std::list<CHN_ID>{kLobby, 0, kCorridor}));
        else if (signal == QLatin1String("channel"))
            QCOMPARE(got, (QList<QVariant>{2, qlonglong(kLobby)}));
        else if (signal == QLatin1String("audio"))
            QCOMPARE(got, (QList<QVariant>{qlonglong(kLobby)}));
        else
            QVERIFY(group.empty() && got.isEmpty());
    }

    // A dropped ".mp4" and "X.TS" play at once, as the menu's file choice plays the ".mp4" with a
    // moving slider.
    void localFiles()
    {
        QTemporaryDir dir;
        const QString ts = dir.filePath(QStringLiteral("X.TS"));
        // An upper-case TS suffix is accepted.
        QVERIFY(QFile::copy(seededLobbyFile(), ts));
        const QString mp4 = dir.filePath(QStringLiteral("clip.mp4"));
        QVERIFY(SvcTesting::WriteVideoFile(mp4, kLobby, QDateTime::currentSecsSinceEpoch() - 600, 20, 0));
        VideoPlay pane(true, 0, 0);
        pane.resize(640, 360);
        pane.show();
        auto drop = [&](const QString& file) { QVERIFY(dropFile(pane, file)); };
        SvcTesting::ClearJournal();
        drop(mp4);
        // Each dropped file plays once and its time range is read once.
        QTRY_COMPARE(SvcTesting::CountCalls(QStringLiteral("AvFilePlay")), 1);
        QTRY_COMPARE(pane.GetPlayStatus().playType, 3);
        drop(ts);
        QTRY_COMPARE(SvcTesting::CountCalls(QStringLiteral("AvFilePlay")), 2);
        QTRY_COMPARE(pane.GetPlayStatus().playType, 3);
        QTRY_COMPARE(SvcTesting::CountCalls(QStringLiteral("AvGetFileTime")), 2);

        Questions q;
        q.file = mp4;
        SvcTesting::ClearJournal();
        // The menu's file choice gets its path through the Questions seam.
        pane.OnPlayLocalVideo();
        QTRY_COMPARE(SvcTesting::CountCalls(QStringLiteral("AvFilePlay")), 1);
        QTRY_COMPARE(SvcTesting::CountCalls(QStringLiteral("AvGetFileTime")), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!pane.GetSlider()->isHidden() && pane.GetSlider()->value() > 0, 6000);
        // The slider moves, but 600 s into a file it stays below 500.
        QVERIFY(pane.GetSlider()->value() < 500);
    }

    // A file is read on the pane's worker: the drop and the menu's file choice return while it
    // is still read, and the pane plays it (or tells why not) when the answer comes.
    void localFileIsReadOffTheGuiThread_data()
    {
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("dropped") << true << false;
        QTest::newRow("chosen") << false << false;
        QTest::newRow("chosen, damaged") << false << true;
    }
    void localFileIsReadOffTheGuiThread()
    {
        QFETCH(bool, dropped);
        QFETCH(bool, damaged);
        QTemporaryDir dir;
        const QString ts = dir.filePath(QStringLiteral("X.ts"));
        if (damaged) {
            QFile f(ts);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a recording");
        } else {
            QVERIFY(QFile::copy(seededLobbyFile(), ts));
        }
        qvtest::PopCatcher pops;
        VideoPlay pane(true, 0, 0);
        pane.resize(640, 360);
        pane.show();
        Questions q;
        q.file = ts;
        SvcTesting::ClearJournal();
        // Holds the file read for 1.5 s so the call below returns before any answer.
        SvcTesting::DelayNext(QStringLiteral("AvFilePlay"), 1500);
        if (dropped) {
            QVERIFY(dropFile(pane, ts));
        } else {
            pane.OnPlayLocalVideo();
        }
        // Back before the file was read: nothing plays yet.
        QCOMPARE(pane.GetPlayStatus().playType, 0);
        // The read is journaled off the GUI thread.
        QTRY_COMPARE(callsOf(QStringLiteral("AvFilePlay")).size(), 1);
        QVERIFY(!callsOf(QStringLiteral("AvFilePlay")).first().guiThread);
        if (damaged) {
            // A damaged file shows one notice and nothing plays.
            QTRY_COMPARE(pops.texts(), QStringList{QStringLiteral("File corrupted.")});
            QCOMPARE(pane.GetPlayStatus().playType, 0);
        } else {
            QTRY_COMPARE(pane.GetPlayStatus().playType, 3);
            QTRY_COMPARE(SvcTesting::CountCalls(QStringLiteral("AvGetFileTime")), 1);
            QVERIFY(pops.texts().isEmpty());
        }
    }

    // Mouse moves in the second after a resize are not reported.
    void movesAfterResize()
    {
        VideoPlay pane(true, 0, 0);
        pane.resize(320, 200);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QWidget* label = pane.findChild<QWidget*>(QStringLiteral("label"));
        QSignalSpy moves(&pane, &VideoPlay::mouse_move_in_pane);
        auto move = [&]() {
            QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(label, &e);
        };
        // The move right after a resize is not reported; retried until one is, within 3 s.
        pane.resize(400, 260);
        QCoreApplication::processEvents();
        move();
        QCOMPARE(moves.count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT((move(), moves.count() > 0), 3000);
    }
};

// ---- the preview dialog and the frame-pulling widget ----------------------------------------

class TestVideoPlayDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw); }
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPw, 0), 0);
    }
    void cleanup() { svcm()->SessionLogout(); }

    void previewPlaysLiveOnSubStreamAndRecordings()
    {
        // A new preview dialog is 400x300, uses screen 14 and refuses drops.
        VideoPlayDlg dlg(true);
        QCOMPARE(dlg.objectName(), QStringLiteral("VideoPlayDlg"));
        QCOMPARE(dlg.size(), QSize(400, 300));
        QCOMPARE(dlg.GetPane()->GetScreenId(), 14);
        QVERIFY(!dlg.GetPane()->acceptDrops());
        dlg.resize(520, 330);
        dlg.show();
        // The pane follows the dialog's size.
        QTRY_COMPARE(dlg.GetPane()->size(), QSize(520, 330));
        SvcTesting::ClearJournal();
        dlg.PlayLive(kLobby);
        QTRY_COMPARE(dlg.GetPane()->GetPlayStatus().playType, 2);
        // The preview plays live on stream 1.
        QCOMPARE(callsOf(QStringLiteral("AvPlayLive")).first().args,
                 QStringLiteral("110, %1, 1").arg(hwndArg(dlg.GetPane()->GetPlayWnd())));

        const N_TIME_T b = dayStart(yesterday()) + 7000;
        RECORD_LIST list;
        QCOMPARE(svcm()->AvSearchRecord(kLobby, 2, 18, b, b + 300, list), 0);
        QVERIFY(!list.empty());
        SvcTesting::ClearJournal();
        dlg.PlayRecord(kLobby, b, b + 300, list);
        QTRY_COMPARE(SvcTesting::CountCalls(QStringLiteral("AvRecordPlay")), 1);
        const QStringList a = callsOf(QStringLiteral("AvRecordPlay")).first().args.split(QStringLiteral(", "));
        QCOMPARE(a.at(1), QStringLiteral("110"));
        // The last argument is the number of records handed over.
        QCOMPARE(a.last().toInt(), int(list.size()));
        QTRY_VERIFY(dlg.GetPane()->GetPlayStatus().playType >= 3);
    }
};

class TestVideoPlayWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw); }

    void convertsYuv_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("u");
        QTest::addColumn<int>("v");
        QTest::addColumn<QColor>("rgb");
        QTest::newRow("black") << 16 << 128 << 128 << QColor(0, 0, 0);
        // Y 235 gives 254, not 255, as the row name says.
        QTest::newRow("white (16.16 truncates)") << 235 << 128 << 128 << QColor(254, 254, 254);
        QTest::newRow("above white") << 255 << 128 << 128 << QColor(255, 255, 255);
        QTest::newRow("red") << 81 << 90 << 240 << QColor(254, 0, 0);
        QTest::newRow("green") << 145 << 54 << 34 << QColor(0, 255, 0);
        QTest::newRow("blue") << 41 << 240 << 110 << QColor(0, 0, 255);
        QTest::newRow("grey") << 126 << 128 << 128 << QColor(128, 128, 128);
    }
    void convertsYuv()
    {
        QFETCH(int, y);
        QFETCH(int, u);
        QFETCH(int, v);
        QFETCH(QColor, rgb);
        VideoPlayWidget w;
        CVideoData d;
        d.delivered = 1;
        // A 4x2 frame needs 8 luma bytes and 2 bytes each of U and V, one per 2x2 block.
        d.width = 4;
        d.height = 2;
        d.y.assign(8, uint8_t(y));
        d.u.assign(2, uint8_t(u));
        d.v.assign(2, uint8_t(v));
        w.SetVideoData(d);
        QVERIFY(w.ConvertFrame());
        const QImage img = w.FrameImage();
        QCOMPARE(img.size(), QSize(4, 2));
        // The bottom-right pixel comes from the last chroma sample.
        QCOMPARE(img.pixelColor(3, 1), rgb);
    }

    void dropsBadFrames_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("lumaBytes");
        QTest::addColumn<int>("delivered");
        QTest::newRow("not delivered") << 4 << 2 << 8 << 0;
        QTest::newRow("odd width") << 3 << 2 << 6 << 1;
        QTest::newRow("zero height") << 4 << 0 << 0 << 1;
        QTest::newRow("negative") << -4 << 2 << 8 << 1;
        // A 4x4 frame needs 16 luma bytes; 8 are given.
        QTest::newRow("short luma") << 4 << 4 << 8 << 1;
        // Dimensions far beyond the buffer are refused before reading.
        QTest::newRow("more than the buffer") << 4098 << 3072 << 0 << 1;
    }
    void dropsBadFrames()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, lumaBytes);
        QFETCH(int, delivered);
        VideoPlayWidget w;
        CVideoData d;
        d.delivered = delivered;
        d.width = width;
        d.height = height;
        d.y.assign(size_t(lumaBytes), 100);
        d.u.assign(size_t(std::max(lumaBytes / 4, 0)), 128);
        d.v.assign(size_t(std::max(lumaBytes / 4, 0)), 128);
        w.SetVideoData(d);
        // Every bad frame is refused and leaves no image.
        QVERIFY(!w.ConvertFrame());
        QVERIFY(w.FrameImage().isNull());
    }

    // A widget playing live pulls the service's frames and paints them itself.
    void pullsFramesFromTheService()
    {
        SvcTesting::Reset();
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPw, 0), 0);
        VideoPlayWidget w;
        w.resize(320, 180);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(svcm()->AvPlayLive(kLobby, reinterpret_cast<N_HWND>(w.winId()), 0), 0);
        w.StartVideo();
        QTRY_VERIFY(!w.FrameImage().isNull());
        // Frames drawn from the service have even widths.
        QCOMPARE(w.FrameImage().width() % 2, 0);
        w.StopVideo();
        QVERIFY(w.IsStopped());
        // Stopping clears the frame image.
        QVERIFY(w.FrameImage().isNull());
        svcm()->AvStopPlay(reinterpret_cast<N_HWND>(w.winId()));
        svcm()->SessionLogout();
    }

    void motionGridCoversTheSource()
    {
        VideoPlayWidget w;
        w.resize(440, 360);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.SetMotionAreaMode(true);
        // The grid cells are 20 pixels: 440 / 20 = 22 columns, 360 / 20 = 18 rows.
        QCOMPARE(w.CellRect(0, 0), QRect(QPoint(0, 0), QPoint(20, 20)));
        // The last cell, row 17 and column 21, ends at the widget's bottom-right pixel.
        QCOMPARE(w.CellRect(17, 21).bottomRight(), QPoint(439, 359));
    }
};

QV_TEST_CLASS(TestVideoPlaybackMgr)
QV_TEST_CLASS(TestVideoPaneTags)
QV_TEST_CLASS(TestVideoPaneAudio)
QV_TEST_CLASS(TestVideoPaneDrops)
QV_TEST_CLASS(TestVideoPlayDlg)
QV_TEST_CLASS(TestVideoPlayWidget)
#include "tst_video_pane_playback.moc"
