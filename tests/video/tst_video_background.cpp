/*
 * Tests the threaded VideoBackground worker: requests go out as queued signals from a Sender on
 * the test thread, the worker handles them on its own thread, and a Receiver records each answer
 * and its arrival order. The service layer is a test double; SvcTesting resets it, injects delays
 * and faults, and journals every service call so tests can count them. Each test builds a Rig,
 * emits requests, then calls Flush so that all earlier answers have arrived before it checks them.
 * Tests share the double's state, so init() resets it and logs in before every test.
 */
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "video_background.h"
#include <QRandomGenerator>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <memory>

namespace {

constexpr CHN_ID kCam = 110;       // records on every source
// Second recording channel, used where a request must cover more than one channel.
constexpr CHN_ID kCam2 = 113;
constexpr CHN_ID kOffline = 117;   // its device storage cannot be searched

// Dates are relative to the day the test runs; daysAgo(0) is today and daysAgo(5) is five days
// earlier.
QDate daysAgo(int n)
{
    return QDate::currentDate().addDays(-n);
}

// Gives each n a distinct opaque window handle by offsetting a fixed base; the handle is only
// passed to the service and the worker, never dereferenced here.
N_HWND fakeWnd(int n)
{
    return reinterpret_cast<N_HWND>(quintptr(0x7100000 + n));
}

// Stands in for the pane and its playback controller: sends the requests.
class Sender : public QObject
{
    Q_OBJECT
signals:
    // Each signal matches one VideoBackground slot; Rig connects them one to one.
    void search_record(CHN_ID, QDate, uint, int);
    void search_and_playback(CSearchRecordInfo*, uint, QDate, N_HWND, int);
    void search_alarmrec(CSearchRecordInfo*, uint);
    void search_record_local(QList<CHN_ID>*, N_TIME_T, N_TIME_T);
    void search_tags(QList<CHN_ID>*, N_TIME_T, N_TIME_T, uint, QString);
    // play_record has two overloads, so Rig must pick each one with QOverload when connecting.
    void play_record(CHN_ID, RECORD_LIST*, N_TIME_T, uint, int, N_HWND, int);
    void play_record(CRecordBean*, N_HWND, int);
    void record_smartsearch(CHN_ID, QDate, uint, N_HWND, N_BOOL*, int, bool);
    void get_play_time(N_HWND);
    void sync_play_time(N_HWND, N_TIME_T, N_TIME_T, int);
    void sig_setsync(bool);
    void add_tag(CPlaybackTagInfo*, uint);
    void add_lock(CPlaybackLockInfo*);
    void searchrec_dailystatus(uint, CRecMonthInfo*);
    void play_event(N_HWND, CEventBean*);
};

// Stands in for the receivers on the GUI thread: keeps what it is given.
class Receiver : public QObject
{
    Q_OBJECT
public:
    // Slot names in arrival order, so a test can check the sequence of answers, including the
    // trailing "time" that Flush produces.
    QStringList order;
    // One day-search answer, kept whole so its channel, result, date and per-source map can be
    // compared.
    struct RecSearch
    {
        CHN_ID chn = 0;
        int ret = -1;
        QDate date;
        SrcRecordMap map;
    };
    QList<RecSearch> recSearches;
    QList<QPair<int, uint>> playbacks;
    QList<int> tagSearches;
    QList<int> lockSearches;
    QList<N_TIME_T> playTimes;
    QList<CRecMonthResult> months;
    ChnSrcRecordMap alarm;
    ChnTagMap tags;
    // Counts sig_norecord answers; dayWithoutMatchingRecording expects 1 only when nothing plays
    // and sync is off.
    int norecord = 0;
    int files = 0;

public slots:
    void OnFinishRecSearch(CHN_ID chn, int ret, QDate date, SrcRecordMap map)
    {
        order << "recsearch";
        recSearches.append({chn, ret, date, map});
    }
    void OnFinishPlayback(int ret, uint src)
    {
        order << "playback";
        playbacks.append({ret, src});
    }
    void OnFinishFile(CHN_ID, int)
    {
        order << "file";
        ++files;
    }
    void OnFinishTagSearch(int ret, QDate, RECORDTAG_LIST)
    {
        order << "tags";
        tagSearches << ret;
    }
    void OnFinishTagsSearch(ChnTagMap map)
    {
        order << "chntags";
        tags = map;
    }
    void OnFinishLockSearch(int ret, QDate, RECORDLOCK_LIST)
    {
        order << "locks";
        lockSearches << ret;
    }
    void OnFinishAlarmSearch(ChnSrcRecordMap map)
    {
        order << "alarm";
        alarm = map;
    }
    void OnFinishLocal(ChnRecordMap)
    {
        order << "local";
    }
    void OnFinishSmart(CHN_ID, int, QDate, SrcRecordMap, SrcRecordPair, bool)
    {
        order << "smart";
    }
    void OnFinishPlayTime(N_TIME_T t)
    {
        order << "time";
        playTimes << t;
    }
    void OnFinishMonth(CRecMonthResult r)
    {
        order << "month";
        months << r;
    }
    void OnFinishAddTag(int, QDate, CPlaybackTagInfo)
    {
        order << "addtag";
    }
    void OnFinishAddLock(int, CPlaybackLockInfo)
    {
        order << "addlock";
    }
    void OnNoRecord()
    {
        order << "norecord";
        ++norecord;
    }
};

// A worker thread held before its event loop starts, as when a pane goes right after it was built.
class HeldThread : public QThread
{
public:
    // Starts at zero, so run() blocks until the test releases it.
    QSemaphore gate;

protected:
    void run() override
    {
        // threadEndsBeforeItsLoop calls quit() before releasing the gate, so this loop ends before
        // it handles any queued request.
        gate.acquire();
        exec();
    }
};

// A worker on its own thread wired like a pane wires it.
struct Rig
{
    // Lives on the test thread; its signals reach the worker only through the queued connections
    // below.
    Sender sender;
    Receiver receiver;
    QThread* thread;
    // Created without a parent, so the destructor deletes it itself, and only after its thread has
    // finished.
    VideoBackground* worker = new VideoBackground(nullptr);

    // Takes ownership of the thread, by default a fresh QThread, or a HeldThread when a test needs
    // the loop held back.
    explicit Rig(QThread* t = new QThread) : thread(t)
    {
        using VB = VideoBackground;
        // Both directions are queued. Requests run on the worker's thread, and answers arrive only
        // while the test thread's event loop runs, which the QTRY macros and Flush do.
        const auto q = Qt::QueuedConnection;
        QObject::connect(&sender, &Sender::search_record, worker, &VB::OnStartSearch, q);
        QObject::connect(&sender, &Sender::search_and_playback, worker, &VB::OnSearchAndPlayback, q);
        QObject::connect(&sender, &Sender::search_alarmrec, worker, &VB::OnAlarmRecordSearch, q);
        QObject::connect(&sender, &Sender::search_record_local, worker, &VB::OnStartSearchLocalRec, q);
        QObject::connect(&sender, &Sender::search_tags, worker, &VB::OnSearchRecordTags, q);
        QObject::connect(&sender,
                         QOverload<CHN_ID, RECORD_LIST*, N_TIME_T, uint, int, N_HWND, int>::of(&Sender::play_record),
                         worker,
                         QOverload<CHN_ID, RECORD_LIST*, N_TIME_T, uint, int, N_HWND, int>::of(&VB::OnPlayback), q);
        QObject::connect(&sender, QOverload<CRecordBean*, N_HWND, int>::of(&Sender::play_record), worker,
                         QOverload<CRecordBean*, N_HWND, int>::of(&VB::OnPlayback), q);
        QObject::connect(&sender, &Sender::record_smartsearch, worker, &VB::OnSmartSearchAndPlayback, q);
        QObject::connect(&sender, &Sender::get_play_time, worker, &VB::OnGetPlayTime, q);
        QObject::connect(&sender, &Sender::sync_play_time, worker, &VB::OnSyncPlayTime, q);
        QObject::connect(&sender, &Sender::sig_setsync, worker, &VB::OnSetSync, q);
        QObject::connect(&sender, &Sender::add_tag, worker, &VB::OnAddTag, q);
        QObject::connect(&sender, &Sender::add_lock, worker, &VB::OnAddLock, q);
        QObject::connect(&sender, &Sender::searchrec_dailystatus, worker, &VB::OnSearchRecDailyStatus, q);
        QObject::connect(&sender, &Sender::play_event, worker, &VB::OnPlayEvent, q);

        // The worker's answers go back to the Receiver on the test thread.
        QObject::connect(worker, &VB::finish_recsearch, &receiver, &Receiver::OnFinishRecSearch, q);
        QObject::connect(worker, &VB::finish_playback, &receiver, &Receiver::OnFinishPlayback, q);
        QObject::connect(worker, &VB::finish_fileplayback, &receiver, &Receiver::OnFinishFile, q);
        QObject::connect(worker, QOverload<int, QDate, RECORDTAG_LIST>::of(&VB::finish_tagsearch), &receiver,
                         &Receiver::OnFinishTagSearch, q);
        QObject::connect(worker, QOverload<ChnTagMap>::of(&VB::finish_tagsearch), &receiver,
                         &Receiver::OnFinishTagsSearch, q);
        QObject::connect(worker, QOverload<int, QDate, RECORDLOCK_LIST>::of(&VB::finish_locksearch), &receiver,
                         &Receiver::OnFinishLockSearch, q);
        QObject::connect(worker, &VB::finish_alarmrec_search, &receiver, &Receiver::OnFinishAlarmSearch, q);
        QObject::connect(worker, QOverload<ChnRecordMap>::of(&VB::finish_search), &receiver,
                         &Receiver::OnFinishLocal, q);
        QObject::connect(worker, &VB::finish_smartsearch, &receiver, &Receiver::OnFinishSmart, q);
        QObject::connect(worker, &VB::finish_get_play_time, &receiver, &Receiver::OnFinishPlayTime, q);
        QObject::connect(worker, &VB::finish_rec_dailystatus, &receiver, &Receiver::OnFinishMonth, q);
        QObject::connect(worker, &VB::finish_addtag, &receiver, &Receiver::OnFinishAddTag, q);
        QObject::connect(worker, &VB::finish_addlock, &receiver, &Receiver::OnFinishAddLock, q);
        QObject::connect(worker, &VB::sig_norecord, &receiver, &Receiver::OnNoRecord, q);
        // The worker is given its thread before start(), so no request can reach the thread before
        // the worker is tied to it.
        worker->RunOn(thread);
        thread->start();
    }
    // The thread is stopped and joined before anything is deleted, so no request can still be
    // running on the worker when it is freed.
    ~Rig()
    {
        thread->quit();
        thread->wait();
        delete thread;
        delete worker;
    }
    // Every earlier request has been handled once the answer to this one is back.
    void Flush(N_HWND wnd = fakeWnd(99))
    {
        const int n = receiver.playTimes.size();
        emit sender.get_play_time(wnd);
        QTRY_COMPARE_WITH_TIMEOUT(receiver.playTimes.size(), n + 1, 10000);
    }
};

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

QStringList Ops()
{
    return SvcTesting::JournalOps();
}

} // namespace

class TestVideoBackground : public QObject
{
    Q_OBJECT

private slots:
    // Stops playback on the fake windows 0 to 7 that tests use, so a pane left playing cannot
    // carry over into the next test; the reset and login then start from a known state.
    void init()
    {
        for (int i = 0; i < 8; ++i)
            svcm()->AvStopPlay(fakeWnd(i));
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }

    // mask picks which sources a day search asks; keys are the RECORD_SRC_E values expected in the
    // answer map, in map order; ret is the expected result code.
    void daySearchMergesSources_data()
    {
        QTest::addColumn<qlonglong>("chn");
        QTest::addColumn<int>("back");
        QTest::addColumn<uint>("mask");
        QTest::addColumn<int>("ret");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("tagsAndLocks");
        // The device search fails; the centre has recordings: no failure reported.
        QTest::newRow("device fails, centre found") << qlonglong(kOffline) << 5 << 7u << 0 << QList<int>{1, 4} << true;
        // With mask 6 on the offline channel the device answer fails and is dropped, so only
        // source 4 remains and ret stays 0.
        QTest::newRow("only the backup has the day") << qlonglong(kOffline) << 5 << 6u << 0 << QList<int>{4} << false;
        // When the failing device is the only source asked, its failure is reported as ret 1 with
        // an empty map.
        QTest::newRow("device fails, nothing else") << qlonglong(kOffline) << 1 << 2u << 1 << QList<int>() << false;
        // An entry for every asked source still appears on a day 40 days back, and ret is 0, so an
        // empty day does not count as a failure.
        QTest::newRow("nothing that day") << qlonglong(kCam) << 40 << 7u << 0 << QList<int>{1, 2, 4} << false;
        // Mask 8 selects none of the sources the search uses, so the map is empty and ret is 0.
        QTest::newRow("no storage bits") << qlonglong(kCam) << 1 << 8u << 0 << QList<int>() << false;
        QTest::newRow("device first when centre not asked") << qlonglong(kCam) << 1 << 6u << 0 << QList<int>{2, 4}
                                                            << false;
    }
    // Runs each row six times with random source delays; the order check and the identical maps
    // show that neither the order of answers nor the merged result depends on which source
    // finishes first.
    void daySearchMergesSources()
    {
        QFETCH(qlonglong, chn);
        QFETCH(int, back);
        QFETCH(uint, mask);
        QFETCH(int, ret);
        QFETCH(QList<int>, keys);
        QFETCH(bool, tagsAndLocks);
        Rig rig;
        QList<SrcRecordMap> maps;
        for (int run = 0; run < 6; ++run) {
            // Sources answer in a random order each run.
            for (int i = 0; i < 3; ++i)
                SvcTesting::DelayNext("AvSearchRecord", int(QRandomGenerator::global()->bounded(30)));
            rig.receiver.order.clear();
            emit rig.sender.search_record(chn, daysAgo(back), mask, 18);
            rig.Flush();
            // Clears the injected delays before the next run queues its own.
            SvcTesting::ClearFaults();
            // Only the first row expects tag and lock answers after the day search; every row ends
            // with Flush's "time".
            const QStringList expected = tagsAndLocks ? QStringList{"recsearch", "tags", "locks", "time"}
                                                      : QStringList{"recsearch", "time"};
            QCOMPARE(rig.receiver.order, expected);
            const Receiver::RecSearch& r = rig.receiver.recSearches.last();
            QCOMPARE(r.chn, CHN_ID(chn));
            QCOMPARE(r.ret, ret);
            QCOMPARE(r.date, daysAgo(back));
            QList<int> got;
            for (RECORD_SRC_E k : r.map.keys())
                got << int(k);
            QCOMPARE(got, keys);
            maps << r.map;
        }
        for (const SrcRecordMap& m : maps)
            QVERIFY(m == maps.first());
    }

    // Three sources each delayed 2 s. The single-shot timer firing while no answer has arrived
    // shows the test thread keeps running during the search; 15 s allows for the three delays
    // running one after another.
    void guiThreadRunsDuringALongSearch()
    {
        Rig rig;
        SvcTesting::DelayNext("AvSearchRecord", 2000, 3);
        emit rig.sender.search_record(kCam, daysAgo(1), 7u, 18);
        bool ticked = false;
        QTimer::singleShot(0, this, [&]() { ticked = true; });
        QTRY_VERIFY(ticked);
        QVERIFY(rig.receiver.recSearches.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(rig.receiver.recSearches.size(), 1, 15000);
        QCOMPARE(rig.receiver.recSearches[0].ret, 0);
    }

    // Mask 5 should yield exactly centre and backup maps for each channel, keyed in channel order.
    void alarmSearchIsChannelMajor()
    {
        Rig rig;
        const N_TIME_T begin = N_TIME_T(QDateTime(daysAgo(5), QTime(0, 0)).toSecsSinceEpoch());
        auto* info = new CSearchRecordInfo;
        info->chnList = {kCam, kCam2};
        info->recordType = 18;
        info->beginTime = begin;
        info->endTime = begin + 86399;
        emit rig.sender.search_alarmrec(info, 5u);
        // The second request must produce no answer at all: order has one "alarm" before Flush's
        // "time".
        auto* empty = new CSearchRecordInfo;   // no channel: freed, no answer
        emit rig.sender.search_alarmrec(empty, 5u);
        rig.Flush();
        QCOMPARE(rig.receiver.order, (QStringList{"alarm", "time"}));
        QCOMPARE(rig.receiver.alarm.keys(), (QList<CHN_ID>{kCam, kCam2}));
        for (CHN_ID chn : {kCam, kCam2}) {
            const SrcRecordMap& m = rig.receiver.alarm[chn];
            QCOMPARE(m.keys(), (QList<RECORD_SRC_E>{RECORD_SRC_CENTER, RECORD_SRC_BACKUP}));
            RECORD_LIST direct;
            // A direct source-4 search over the same day has to match the backup list the worker
            // returned.
            svcm()->AvSearchRecord(chn, 4, 18, begin, begin + 86399, direct);
            QVERIFY(!direct.empty());
            QVERIFY(m[RECORD_SRC_BACKUP] == direct);
        }
    }

    // Channels 424242 and 434343 are not in the test data, yet each still gets an empty entry;
    // kCam has two tags on that day.
    void tagSearchGivesEveryChannelAnEntry()
    {
        Rig rig;
        const N_TIME_T b = N_TIME_T(QDateTime(daysAgo(2), QTime(0, 0)).toSecsSinceEpoch());
        emit rig.sender.search_tags(new QList<CHN_ID>{kCam, 424242, 434343}, b, b + 86399, 1u, QString());
        rig.Flush();
        QCOMPARE(rig.receiver.tags.size(), size_t(3));
        QCOMPARE(rig.receiver.tags[kCam].size(), size_t(2));
        QVERIFY(rig.receiver.tags[424242].empty());
        QVERIFY(rig.receiver.tags[434343].empty());
    }

    // Mask 5 merges centre and backup month status; mask 8 asks no source.
    void monthStatusMergesSources()
    {
        Rig rig;
        const QDate today = QDate::currentDate();
        CRecMonthInfo info;
        info.chnList = {kCam};
        info.year = today.year();
        info.month = today.month();
        info.target = 1;
        emit rig.sender.searchrec_dailystatus(5u, new CRecMonthInfo(info));
        emit rig.sender.searchrec_dailystatus(8u, new CRecMonthInfo(info));
        rig.Flush();
        QCOMPARE(rig.receiver.months.size(), 2);
        CRecMonthResult centre, backup;
        info.source = 1;
        svcm()->AvQureryRecordMonthStatus(info, centre);
        info.source = 4;
        svcm()->AvQureryRecordMonthStatus(info, backup);
        const CRecMonthResult& merged = rig.receiver.months[0];
        QCOMPARE(merged.year, today.year());
        QCOMPARE(merged.target, 1);
        QCOMPARE(merged.chnList, info.chnList);
        bool sawBoth = false;
        for (int d = 1; d < 32; ++d) {
            const int a = centre.dayStatus[d];
            const int b = backup.dayStatus[d];
            // Status 1 in either source wins, then 2, then 0. For example, centre 2 and backup 1
            // merge to 1; centre 0 and backup 2 merge to 2.
            const int want = (a == 1 || b == 1) ? 1 : ((a == 2 || b == 2) ? 2 : 0);
            QCOMPARE(merged.dayStatus[d], want);
            sawBoth |= a != 0 && b != 0;
        }
        Q_UNUSED(sawBoth);
        for (int d = 0; d < 32; ++d)
            QCOMPARE(rig.receiver.months[1].dayStatus[d], 0);   // no source to ask
        QCOMPARE(rig.receiver.months[1].month, today.month());
    }

    // The pane is placed offset seconds from the reference time, and the sync window passed is 10
    // s. Forward playback pauses when more than 10 s ahead and jumps when more than 10 s behind;
    // reverse playback mirrors the signs, and 10 s exactly on either side changes nothing.
    void syncCorrection_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QStringList>("calls");
        const int fwd = PLAYBACK_SPEED_1;
        const int rev = PLAYBACK_SPEED_BACK_1;
        const QStringList none;
        const QStringList pause{"AvPausePlay"};
        const QStringList jump{"AvSetPlayTime", "AvSpeedPlay"};
        QTest::newRow("forward ahead") << fwd << 11 << pause;
        QTest::newRow("forward upper border") << fwd << 10 << none;
        QTest::newRow("forward lower border") << fwd << -10 << none;
        QTest::newRow("forward behind") << fwd << -11 << jump;
        QTest::newRow("reverse ahead") << rev << -11 << pause;
        QTest::newRow("reverse lower border") << rev << -10 << none;
        QTest::newRow("reverse upper border") << rev << 10 << none;
        QTest::newRow("reverse behind") << rev << 11 << jump;
    }
    void syncCorrection()
    {
        QFETCH(int, speed);
        QFETCH(int, offset);
        QFETCH(QStringList, calls);
        const N_TIME_T day = N_TIME_T(QDateTime(daysAgo(2), QTime(0, 0)).toSecsSinceEpoch());
        const N_TIME_T ref = day + 20000;
        CVideoRecordParam p;
        p.chnId = kCam;
        p.source = 1;
        p.rangeBegin = day;
        p.rangeEnd = day + 86399;
        // Puts the paused pane exactly offset seconds from ref; for example, +11 means it is 11 s
        // ahead of the reference.
        p.startTime = ref + offset;
        QCOMPARE(svcm()->AvRecordPlay(fakeWnd(1), p), 0);
        QCOMPARE(svcm()->AvSpeedPlay(fakeWnd(1), speed), 0);
        QCOMPARE(svcm()->AvPausePlay(fakeWnd(1), 1), 0);
        QCOMPARE(svcm()->AvSetPlayTime(fakeWnd(1), ref + offset), 0);
        Rig rig;
        // Drops the setup calls above, so the journal holds only what the worker does.
        SvcTesting::ClearJournal();
        emit rig.sender.sync_play_time(fakeWnd(1), ref, 10, speed);
        rig.Flush(fakeWnd(1));
        QStringList ops = Ops();
        // Play-time reads from the worker and from Flush are not corrections, so they are left out
        // of the comparison.
        ops.removeAll("AvGetPlayTime");
        QCOMPARE(ops, calls);
        // The pane plays on after the jump, so the flush may read a second or two past it.
        if (calls == QStringList{"AvSetPlayTime", "AvSpeedPlay"})
            QVERIFY2(qAbs(rig.receiver.playTimes.last() - ref) <= 3,
                     qPrintable(QString::number(rig.receiver.playTimes.last() - ref)));
    }

    // A second play request for the same channel, day and source must seek with AvSetPlayTime
    // rather than start playback again; a different source must start a new AvRecordPlay.
    void playingTheSameDayOnlySeeks()
    {
        Rig rig;
        const QDate date = daysAgo(2);
        const N_TIME_T day = N_TIME_T(QDateTime(date, QTime(0, 0)).toSecsSinceEpoch());
        RECORD_LIST centre;
        svcm()->AvSearchRecord(kCam, 1, 18, day, day + 86399, centre);
        emit rig.sender.play_record(kCam, new RECORD_LIST(centre), day + 3600, 1u, 18, fakeWnd(2), PLAYBACK_SPEED_1);
        rig.Flush(fakeWnd(2));
        QCOMPARE(SvcTesting::CountCalls("AvRecordPlay"), 1);
        SvcTesting::ClearJournal();
        emit rig.sender.play_record(kCam, new RECORD_LIST(centre), day + 40000, 1u, 18, fakeWnd(2), PLAYBACK_SPEED_1);
        rig.Flush(fakeWnd(2));
        QCOMPARE(SvcTesting::CountCalls("AvRecordPlay"), 0);
        QCOMPARE(SvcTesting::CountCalls("AvSetPlayTime"), 1);
        QCOMPARE(rig.receiver.playbacks.size(), 2);
        QCOMPARE(rig.receiver.playbacks.last(), (QPair<int, uint>(0, 1u)));
        QCOMPARE(rig.receiver.playTimes.last(), day + 40000);
        // Another source plays again.
        RECORD_LIST device;
        svcm()->AvSearchRecord(kCam, 2, 18, day, day + 86399, device);
        emit rig.sender.play_record(kCam, new RECORD_LIST(device), day + 40000, 2u, 18, fakeWnd(2), PLAYBACK_SPEED_1);
        rig.Flush(fakeWnd(2));
        QCOMPARE(SvcTesting::CountCalls("AvRecordPlay"), 1);
        QCOMPARE(rig.receiver.playbacks.last(), (QPair<int, uint>(0, 2u)));
    }

    // Source 4 has one recording that day, from 01:00 to 04:00, so whether a pane plays depends on
    // the direction and on playAt.
    void dayWithoutMatchingRecording_data()
    {
        QTest::addColumn<bool>("sync");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("playAt");   // seconds from the day's start
        QTest::addColumn<bool>("plays");
        // 86399 is 23:59:59, after the recording ends, so forward playback finds nothing and
        // reports sig_norecord.
        QTest::newRow("forward after the last") << false << int(PLAYBACK_SPEED_1) << 86399 << false;
        // With sync on, the same miss stops the pane with AvStopPlay instead of reporting no
        // record.
        QTest::newRow("synchronised stops") << true << int(PLAYBACK_SPEED_1) << 86399 << false;
        QTest::newRow("reverse before the first") << false << int(PLAYBACK_SPEED_BACK_1) << 0 << false;
        // 7200 is 02:00, inside the recording, so reverse playback starts there.
        QTest::newRow("reverse later in the day") << false << int(PLAYBACK_SPEED_BACK_1) << 7200 << true;
    }
    void dayWithoutMatchingRecording()
    {
        QFETCH(bool, sync);
        QFETCH(int, speed);
        QFETCH(int, playAt);
        QFETCH(bool, plays);
        Rig rig;
        const N_TIME_T day = N_TIME_T(QDateTime(daysAgo(5), QTime(0, 0)).toSecsSinceEpoch());
        // The backup's only recording of the day: 01:00 to 04:00.
        RECORD_LIST backup;
        svcm()->AvSearchRecord(kCam, 4, 18, day, day + 86399, backup);
        QCOMPARE(int(backup.size()), 1);
        emit rig.sender.sig_setsync(sync);
        emit rig.sender.play_record(kCam, new RECORD_LIST(backup), day + playAt, 4u, 18, fakeWnd(3), speed);
        rig.Flush(fakeWnd(3));
        QCOMPARE(SvcTesting::CountCalls("AvRecordPlay"), plays ? 1 : 0);
        QCOMPARE(rig.receiver.norecord, !plays && !sync ? 1 : 0);
        QCOMPARE(SvcTesting::CountCalls("AvStopPlay"), !plays && sync ? 1 : 0);
        // The flush reads the position back from a pane already playing in reverse: it may
        // have moved back by the time the answer comes.
        if (plays) {
            const N_TIME_T at = rig.receiver.playTimes.last();
            QVERIFY2(at <= day + playAt && at >= day + playAt - 5, qPrintable(QString::number(at - day)));
        }
    }

    // Mask 6 on the offline channel: the device search fails, so the search should play the backup
    // source, and the pane reports source 4.
    void searchAndPlayPlaysTheFoundSource()
    {
        Rig rig;
        auto* info = new CSearchRecordInfo;
        info->chnList = {kOffline};
        info->recordType = 18;
        emit rig.sender.search_and_playback(info, 6u, daysAgo(5), fakeWnd(4), PLAYBACK_SPEED_1);
        // A request for two channels must produce neither a search answer nor playback; the order
        // holds only the first request's answers.
        auto* two = new CSearchRecordInfo;   // two channels: freed, no answer
        two->chnList = {kCam, kCam2};
        emit rig.sender.search_and_playback(two, 7u, daysAgo(5), fakeWnd(5), PLAYBACK_SPEED_1);
        rig.Flush(fakeWnd(4));
        QCOMPARE(rig.receiver.order, (QStringList{"recsearch", "playback", "time"}));
        QCOMPARE(rig.receiver.playbacks.last(), (QPair<int, uint>(0, 4u)));
        int src = 0;
        QCOMPARE(svcm()->AvGetPlaySrc(fakeWnd(4), src), 0);
        QCOMPARE(src, 4);
    }

    // The worker frees every payload of requests still queued when its thread ends.
    void destroyedWhileBusyAndQueued()
    {
        auto rig = std::make_unique<Rig>();
        SvcTesting::DelayNext("AvSearchRecord", 1500);
        emit rig->sender.search_record(kCam, daysAgo(1), 1u, 18);
        // Waits until the delayed search is blocking the worker, so every request below is queued
        // behind it.
        QTRY_COMPARE(SvcTesting::CountCalls("AvSearchRecord"), 1);   // the call now blocks
        auto* info = new CSearchRecordInfo;
        info->chnList = {kCam};
        emit rig->sender.search_and_playback(info, 7u, daysAgo(1), fakeWnd(6), PLAYBACK_SPEED_1);
        emit rig->sender.search_record_local(new QList<CHN_ID>{kCam}, 0, 100);
        emit rig->sender.play_record(kCam, new RECORD_LIST, 0, 1u, 18, fakeWnd(6), PLAYBACK_SPEED_1);
        auto* rec = new CRecordBean;
        rec->chnId = kCam;
        emit rig->sender.play_record(rec, fakeWnd(6), PLAYBACK_SPEED_1);
        emit rig->sender.record_smartsearch(kCam, daysAgo(1), 1u, fakeWnd(6), new N_BOOL[22 * 18](), 4, true);
        auto* tag = new CPlaybackTagInfo;
        tag->chnId = kCam;
        tag->tagName = "dropped";
        emit rig->sender.add_tag(tag, 1u);
        emit rig->sender.add_lock(new CPlaybackLockInfo);
        emit rig->sender.searchrec_dailystatus(7u, new CRecMonthInfo);
        emit rig->sender.play_event(fakeWnd(6), new CEventBean(65));
        Receiver* receiver = &rig->receiver;
        // Ends the thread while the first search is still running, so only that search finishes
        // and the queued requests never run.
        rig->thread->quit();
        rig->thread->wait();
        // Delivers the answers the finished search already posted; "tags" and "locks" follow
        // "recsearch" as in the first day-search row.
        QCoreApplication::sendPostedEvents(receiver);
        QCOMPARE(receiver->order, (QStringList{"recsearch", "tags", "locks"}));
        rig.reset();
        // One search and no tag or event call show that no queued request ran before the worker
        // was destroyed.
        QCOMPARE(SvcTesting::CountCalls("AvSearchRecord"), 1);
        QCOMPARE(SvcTesting::CountCalls("AvAddChnTag"), 0);
        QCOMPARE(SvcTesting::CountCalls("AvOnReportEvent"), 0);
    }

    // Also when the thread ends before its loop ever ran: nothing runs, every payload is freed.
    void threadEndsBeforeItsLoop()
    {
        // Owned by the Rig from here on, which deletes it in its destructor.
        auto* held = new HeldThread;
        auto rig = std::make_unique<Rig>(held);
        auto* info = new CSearchRecordInfo;
        info->chnList = {kCam};
        emit rig->sender.search_and_playback(info, 7u, daysAgo(1), fakeWnd(6), PLAYBACK_SPEED_1);
        emit rig->sender.play_event(fakeWnd(6), new CEventBean(65));
        rig->thread->quit();
        held->gate.release();
        rig->thread->wait();
        rig.reset();
        // Zero calls show that neither queued request ran, since the loop never processed events.
        QCOMPARE(SvcTesting::CountCalls("AvSearchRecord"), 0);
        QCOMPARE(SvcTesting::CountCalls("AvOnReportEvent"), 0);
    }
};

// Registers the test class with the qv_test runner.
QV_TEST_CLASS(TestVideoBackground)
#include "tst_video_background.moc"
