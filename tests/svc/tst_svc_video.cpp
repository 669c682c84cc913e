/*
 * Exercises the video calls of the service manager against the demo site loaded by SvcTesting:
 * live play, stream changes, capabilities, record and tag searches, playback control, audio,
 * fisheye modes, record locks, month status and snapshots. Each test slot runs after init, which
 * stops panes 0 to 7, resets the test service, logs in as admin and drains pane events. PaneEvents
 * stays attached to the pane event group for the whole run and collects every event the service
 * raises. Tests read those events with take() and compare them with the status returned by
 * AvPlayGetStatus. Pane handles are plain integers from fakeWnd, except in the snapshot test,
 * which needs a real widget.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_org.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QWidget>
#include <QtConcurrent>
#include <mutex>

namespace {

// Demo-site channels by kind.
constexpr CHN_ID kAudioCam = 111;    // camera with audio, two streams
constexpr CHN_ID kPtzCam = 113;      // three streams
constexpr CHN_ID kFisheyeCam = 114;
constexpr CHN_ID kOneStream = 116;   // online with a mark (5095)
constexpr CHN_ID kRecorderCam = 102; // its recorder has an alarm output
constexpr CHN_ID kOffline = 117;     // status 2001

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Turns an index into a distinct handle value without creating a window, so pane n is always the
// same handle within one run.
N_HWND fakeWnd(int n)
{
    return reinterpret_cast<N_HWND>(quintptr(0x7000000 + n));
}

// Collects pane events under a mutex, because Update may be called from outside the test thread.
class PaneEvents : public IObserver<CEventBean>
{
public:
    void Update(CEventBean* e) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.append(*e);
    }
    // Lets SvcTesting::WaitEvents run first so pending deliveries are in the list, then returns
    // and clears it; each call therefore sees only the events raised since the previous call.
    QList<CEventBean> take()
    {
        SvcTesting::WaitEvents();
        std::lock_guard<std::mutex> lock(mutex);
        QList<CEventBean> out = events;
        events.clear();
        return out;
    }
    std::mutex mutex;
    QList<CEventBean> events;
};

// Returns local midnight of the day that is back days before today; for example, dayBegin(1) is
// the start of yesterday, and adding 86399 gives that day's last second.
N_TIME_T dayBegin(int back)
{
    return N_TIME_T(QDateTime(QDate::currentDate().addDays(-back), QTime(0, 0)).toSecsSinceEpoch());
}

} // namespace

class TestSvcVideo : public QObject
{
    Q_OBJECT
    PaneEvents m_events;

private slots:
    void initTestCase() { svcm()->AttachServiceEvent(&m_events, EVENT_GROUP_PANE); }
    void cleanupTestCase() { svcm()->DetachServiceEvent(&m_events, EVENT_GROUP_PANE); }
    // Stopping panes 0 to 7 ends playback left by an earlier slot, and the final take() discards
    // the events that the stops and the login raise, so each test starts with an empty event list.
    void init()
    {
        for (int i = 0; i < 8; ++i)
            svcm()->AvStopPlay(fakeWnd(i));
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
        m_events.take();
    }

    // Columns hold the requested stream, the expected return code, the pane's play type, the
    // stream it reports and the last event type expected, with -1 meaning no event at all.
    void livePlayReportsStatusOrError_data()
    {
        QTest::addColumn<qlonglong>("chn");
        QTest::addColumn<int>("stream");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("playType");
        QTest::addColumn<int>("shownStream");
        QTest::addColumn<int>("eventType");
        QTest::newRow("sub stream") << qlonglong(kAudioCam) << 1 << 0 << 2 << 1 << 62;
        // Stream 255 asks for automatic choice; the PTZ camera then reports stream 0 and
        // autoStream 1.
        QTest::newRow("automatic") << qlonglong(kPtzCam) << 255 << 0 << 2 << 0 << 62;
        // Asking the one-stream channel for stream 2 still plays, and the pane reports stream 0.
        QTest::newRow("third of one stream") << qlonglong(kOneStream) << 2 << 0 << 2 << 0 << 62;
        QTest::newRow("third of three") << qlonglong(kPtzCam) << 2 << 0 << 2 << 2 << 62;
        // the pane's status changed to waiting (62), then the error (63)
        QTest::newRow("offline") << qlonglong(kOffline) << 0 << 2001 << 1 << 0 << 63;
        // An unknown channel fails with 8, leaves the pane idle and raises no event.
        QTest::newRow("unknown channel") << qlonglong(999999) << 0 << 8 << 0 << 0 << -1;
    }
    void livePlayReportsStatusOrError()
    {
        QFETCH(qlonglong, chn);
        QFETCH(int, stream);
        QFETCH(int, result);
        QFETCH(int, playType);
        QFETCH(int, shownStream);
        QFETCH(int, eventType);
        QCOMPARE(svcm()->AvPlayLive(chn, fakeWnd(1), stream), result);
        CPlayStatusBean st;
        QCOMPARE(svcm()->AvPlayGetStatus(fakeWnd(1), st), 0);
        QCOMPARE(st.playType, playType);
        // An idle pane (play type 0) reports channel -1; otherwise it reports the requested
        // channel.
        QCOMPARE(st.chnId, playType ? CHN_ID(chn) : CHN_ID(-1));
        QCOMPARE(st.stream, shownStream);
        QCOMPARE(st.autoStream, stream == 255 ? 1 : 0);
        const QList<CEventBean> evs = m_events.take();
        if (eventType < 0) {
            QVERIFY(evs.isEmpty());
            return;
        }
        // A failed start raises two events, 62 and then 63; a successful start raises a single 62.
        QCOMPARE(evs.size(), eventType == 63 ? 2 : 1);
        QCOMPARE(evs.last().type, eventType);
        if (eventType == 63)
            QCOMPARE(evs.first().type, 62);
        for (const CEventBean& e : evs)
            QCOMPARE(e.A, qlonglong(quintptr(fakeWnd(1))));
        if (eventType == 63)
            QCOMPARE(evs.last().B, qlonglong(result));
    }

    // Without the live right a channel is refused however it is named, as a pane error.
    void livePlayNeedsLiveRight()
    {
        // Clears bit 0x1, which this test treats as the live right, and keeps the other bits of
        // 0x3FFFF.
        SvcTesting::SetChannelRights(kAudioCam, 0x3FFFF & ~0x1);
        m_events.take();
        // The second id is the same channel number with a value in the upper 32 bits; both forms
        // must be refused.
        for (CHN_ID id : {kAudioCam, (2LL << 32) | kAudioCam}) {
            QCOMPARE(svcm()->AvPlayLive(id, fakeWnd(1), 255), int(SVC_ERR_NO_PERMISSION));
            CPlayStatusBean st;
            svcm()->AvPlayGetStatus(fakeWnd(1), st);
            QCOMPARE(st.playType, 0);
            const QList<CEventBean> evs = m_events.take();
            QCOMPARE(evs.size(), 1);
            QCOMPARE(evs[0].type, 63);
            QCOMPARE(evs[0].A, qlonglong(quintptr(fakeWnd(1))));
            QCOMPARE(evs[0].B, qlonglong(SVC_ERR_NO_PERMISSION));
        }
        // After rights -1 the same live play succeeds, so the refusal came only from the cleared
        // bit.
        SvcTesting::SetChannelRights(kAudioCam, -1);
        QCOMPARE(svcm()->AvPlayLive(kAudioCam, fakeWnd(1), 255), 0);
    }

    void stopAndStreamChangeRaiseOnlyOnChange()
    {
        QCOMPARE(svcm()->AvPlayLive(kPtzCam, fakeWnd(1), 0), 0);
        // Drains the start event so that only stream changes are counted below.
        m_events.take();
        QCOMPARE(svcm()->AvRealPlayChangeStream(fakeWnd(1), 0), 0);   // unchanged
        QCOMPARE(svcm()->AvRealPlayChangeStream(fakeWnd(1), -1), 0);  // fixed stream stays
        QVERIFY(m_events.take().isEmpty());
        QCOMPARE(svcm()->AvRealPlayChangeStream(fakeWnd(1), 2), 0);
        QCOMPARE(m_events.take().size(), 1);
        QCOMPARE(svcm()->AvPlayLive(kOneStream, fakeWnd(2), 0), 0);
        // A one-stream channel refuses stream 1 with not supported.
        QCOMPARE(svcm()->AvRealPlayChangeStream(fakeWnd(2), 1), int(SVC_ERR_NOT_SUPPORTED));
        // Discards pane 2's events so the count below covers only the stops of pane 1.
        m_events.take();
        QCOMPARE(svcm()->AvStopPlay(fakeWnd(1)), 0);
        // A second stop on an idle pane still returns 0 but raises no further event, which is why
        // exactly one event is expected.
        QCOMPARE(svcm()->AvStopPlay(fakeWnd(1)), 0);
        const QList<CEventBean> evs = m_events.take();
        QCOMPARE(evs.size(), 1);
        QCOMPARE(evs[0].type, 62);
        CPlayStatusBean st;
        svcm()->AvPlayGetStatus(fakeWnd(1), st);
        QCOMPARE(st.playType, 0);
    }

    void capabilityFollowsChannelKind_data()
    {
        QTest::addColumn<qlonglong>("chn");
        QTest::addColumn<uint>("present");
        QTest::addColumn<uint>("absent");
        // Bits that every channel kind must report; each row adds the bits of its kind and lists
        // bits that must stay clear.
        const uint base = 0x20 | 0x4 | 0x40 | 0x100 | 0x2000 | 0x4000 | 0x8000;
        QTest::newRow("audio camera") << qlonglong(kAudioCam) << (base | 0x1000 | 0x200) << uint(0x80 | 0x1 | 0x800);
        QTest::newRow("recorder camera") << qlonglong(kRecorderCam) << (base | 0x800) << uint(0x80 | 0x1 | 0x1000);
        QTest::newRow("ptz") << qlonglong(kPtzCam) << (base | 0x80) << uint(0x1 | 0x1000 | 0x200 | 0x800);
        QTest::newRow("fisheye") << qlonglong(kFisheyeCam) << (base | 0x1) << uint(0x80 | 0x1000 | 0x200);
    }
    void capabilityFollowsChannelKind()
    {
        QFETCH(qlonglong, chn);
        QFETCH(uint, present);
        QFETCH(uint, absent);
        // Starting from all ones and expecting 0 for an idle pane shows that the call overwrites
        // the mask rather than clearing bits in it.
        unsigned int mask = 0xFFFFFFFF;
        QCOMPARE(svcm()->AvPlayGetCapability(fakeWnd(3), mask), 0);
        QCOMPARE(mask, 0u);
        QCOMPARE(svcm()->AvPlayLive(chn, fakeWnd(3), 0), 0);
        QCOMPARE(svcm()->AvPlayGetCapability(fakeWnd(3), mask), 0);
        QCOMPARE(mask & present, present);
        QCOMPARE(mask & absent, 0u);
    }

    void recordSearchFiltersBySourceTypeAndSpan_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("type");
        // back selects the day searched through dayBegin; an empty allowedTypes list skips the
        // type check, as in the rows of type 18.
        QTest::addColumn<int>("back");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QList<int>>("allowedTypes");
        QTest::newRow("centre all") << 1 << 18 << 1 << true << QList<int>();
        QTest::newRow("centre events") << 1 << 1 << 1 << true << QList<int>{1, 2, 3, 4, 6, 8, 9};
        QTest::newRow("centre vca") << 1 << 10 << 2 << true << QList<int>{10, 11, 12, 13, 14, 15, 16, 17};
        QTest::newRow("device motion search") << 2 << 5 << 1 << true << QList<int>{2};
        QTest::newRow("device lost day") << 2 << 18 << 3 << false << QList<int>();
        QTest::newRow("backup old day") << 4 << 18 << 5 << true << QList<int>{0};
        QTest::newRow("backup recent day") << 4 << 18 << 1 << false << QList<int>();
        QTest::newRow("local none") << 8 << 18 << 1 << false << QList<int>();
    }
    void recordSearchFiltersBySourceTypeAndSpan()
    {
        QFETCH(int, source);
        QFETCH(int, type);
        QFETCH(int, back);
        QFETCH(bool, found);
        QFETCH(QList<int>, allowedTypes);
        const N_TIME_T b = dayBegin(back);
        const N_TIME_T e = b + 86399;
        RECORD_LIST list;
        QCOMPARE(svcm()->AvSearchRecord(kAudioCam, source, type, b, e, list), 0);
        QCOMPARE(!list.empty(), found);
        // Records must arrive in ascending begin time, belong to the channel and source, and
        // overlap [b, e] at least partly.
        N_TIME_T prev = 0;
        for (const CRecordBean& r : list) {
            QCOMPARE(r.chnId, kAudioCam);
            QCOMPARE(r.source, source);
            QVERIFY(r.endTime >= b && r.beginTime <= e);
            QVERIFY(r.beginTime >= prev);
            prev = r.beginTime;
            if (!allowedTypes.isEmpty())
                QVERIFY2(allowedTypes.contains(r.recordType), qPrintable(QString::number(r.recordType)));
        }
    }

    void centreDayHasGapsAndARecordingOverMidnight()
    {
        const N_TIME_T b = dayBegin(2);
        RECORD_LIST list;
        QCOMPARE(svcm()->AvSearchRecord(kAudioCam, 1, 18, b, b + 86399, list), 0);
        int gaps = 0;
        bool overMidnight = false;
        N_TIME_T lastEnd = -1;
        for (const CRecordBean& r : list) {
            // Records count as contiguous when one begins a second after the latest end; for
            // example, lastEnd 1000 and begin 1001 is no gap, while begin 1002 is a gap.
            if (lastEnd >= 0 && r.beginTime > lastEnd + 1)
                ++gaps;
            // Uses the latest end seen so far, so a short record inside a longer one does not open
            // a false gap.
            lastEnd = std::max(lastEnd, r.endTime);
            // A recording that starts on or before the day's last second and ends after it runs
            // past midnight.
            overMidnight |= r.beginTime <= b + 86399 && r.endTime > b + 86399;
            // A record's range includes its end second: IsInRange is true at beginTime and false
            // one second after endTime.
            QVERIFY(r.IsInRange(r.beginTime) && !r.IsInRange(r.endTime + 1));
        }
        QVERIFY(gaps >= 2);
        QVERIFY(overMidnight);
    }

    void badSearchArgumentsAreRefused_data()
    {
        QTest::addColumn<qlonglong>("chn");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("span");
        QTest::addColumn<int>("result");
        // Source 3 combines two source values and is refused; each search takes a single source.
        QTest::newRow("mask as source") << qlonglong(kAudioCam) << 3 << 18 << 100 << int(SVC_ERR_INVALID_PARAM);
        QTest::newRow("type out of range") << qlonglong(kAudioCam) << 1 << 19 << 100 << int(SVC_ERR_INVALID_PARAM);
        // A span of -5 puts the end before the begin.
        QTest::newRow("end before begin") << qlonglong(kAudioCam) << 1 << 18 << -5 << int(SVC_ERR_INVALID_PARAM);
        QTest::newRow("unknown channel") << qlonglong(424242) << 1 << 18 << 100 << int(SVC_ERR_NOT_FOUND);
        QTest::newRow("storage of an offline device") << qlonglong(kOffline) << 2 << 18 << 100 << 2001;
    }
    void badSearchArgumentsAreRefused()
    {
        QFETCH(qlonglong, chn);
        QFETCH(int, source);
        QFETCH(int, type);
        QFETCH(int, span);
        QFETCH(int, result);
        RECORD_LIST list;
        const N_TIME_T b = dayBegin(1);
        QCOMPARE(svcm()->AvSearchRecord(chn, source, type, b, b + span, list), result);
        // On every refusal the output list stays empty.
        QVERIFY(list.empty());
    }

    void concurrentSearchesAgree()
    {
        const N_TIME_T b = dayBegin(1);
        RECORD_LIST expected;
        // Reference result taken on the test thread for comparison with the worker results.
        QCOMPARE(svcm()->AvSearchRecord(kPtzCam, 1, 18, b, b + 86399, expected), 0);
        QList<int> runs;
        for (int i = 0; i < 64; ++i)
            runs << i;
        // Runs 64 searches on the thread pool; odd runs search source 1 and must equal the
        // reference, while even runs search source 2 and only need to succeed.
        const QList<bool> same = QtConcurrent::blockingMapped(runs, std::function<bool(int)>([&](int i) {
            RECORD_LIST l;
            const int src = i % 2 ? 1 : 2;
            if (svcm()->AvSearchRecord(kPtzCam, src, 18, b, b + 86399, l) != 0)
                return false;
            return src == 2 || l == expected;
        }));
        QVERIFY(!same.contains(false));
        const QVector<SvcTesting::Call> calls = SvcTesting::Journal();
        // The journal must hold at least one search made off the GUI thread, showing that the
        // calls really ran in workers.
        QVERIFY(std::any_of(calls.begin(), calls.end(),
                            [](const SvcTesting::Call& c) { return c.op == "AvSearchRecord" && !c.guiThread; }));
    }

    void playbackClockSeekPauseAndSpeed()
    {
        const N_TIME_T b = dayBegin(1);
        CVideoRecordParam param;
        param.chnId = kAudioCam;
        param.rangeBegin = b;
        param.rangeEnd = b + 86399;
        param.startTime = b + 3600;
        param.source = 1;
        QCOMPARE(svcm()->AvSearchRecord(kAudioCam, 1, 18, b, b + 86399, param.recordList), 0);
        QCOMPARE(svcm()->AvRecordPlay(fakeWnd(4), param), 0);
        // Pausing right away keeps the clock at the start time, so the read below is exact.
        QCOMPARE(svcm()->AvPausePlay(fakeWnd(4), 1), 0);
        m_events.take();
        N_TIME_T t = 0;
        QCOMPARE(svcm()->AvGetPlayTime(fakeWnd(4), t), 0);
        QCOMPARE(t, b + 3600);
        int src = 0;
        QCOMPARE(svcm()->AvGetPlaySrc(fakeWnd(4), src), 0);
        QCOMPARE(src, 1);
        // Positions outside the recordings and the range are clamped to them.
        QCOMPARE(svcm()->AvSetPlayTime(fakeWnd(4), b - 5000), 0);
        QCOMPARE(svcm()->AvGetPlayTime(fakeWnd(4), t), 0);
        // Clamps to the later of the range start and the first recording's begin.
        QCOMPARE(t, std::max(b, param.recordList.front().beginTime));
        QCOMPARE(svcm()->AvSetPlayTime(fakeWnd(4), b + 200000), 0);
        QCOMPARE(svcm()->AvGetPlayTime(fakeWnd(4), t), 0);
        // Clamps to the earlier of the range end and the last recording's end.
        QCOMPARE(t, std::min(b + 86399, param.recordList.back().endTime));
        QCOMPARE(svcm()->AvSetPlayTime(fakeWnd(4), b + 7000), 0);
        // One step forward and one back return to b + 7000 exactly.
        QCOMPARE(svcm()->AvStepForward(fakeWnd(4)), 0);
        QCOMPARE(svcm()->AvStepBack(fakeWnd(4)), 0);
        QCOMPARE(svcm()->AvGetPlayTime(fakeWnd(4), t), 0);
        QCOMPARE(t, b + 7000);
        QVERIFY(m_events.take().isEmpty());   // stepping a paused pane changes no status
        // 999 is not a playback speed and is refused.
        QCOMPARE(svcm()->AvSpeedPlay(fakeWnd(4), 999), int(SVC_ERR_INVALID_PARAM));
        QCOMPARE(svcm()->AvSpeedPlay(fakeWnd(4), PLAYBACK_SPEED_4), 0);   // also resumes
        QCOMPARE(svcm()->AvSpeedPlay(fakeWnd(4), PLAYBACK_SPEED_4), 0);
        // Only the first speed call changes state, so both calls together raise a single event.
        QCOMPARE(m_events.take().size(), 1);
        CPlayStatusBean st;
        svcm()->AvPlayGetStatus(fakeWnd(4), st);
        QCOMPARE(st.paused, 0);
        QCOMPARE(st.speed, int(PLAYBACK_SPEED_4));
        QCOMPARE(st.playType, int(VIDEO_PLAY_RECORD_SPEED));
        tagPlaybackSpeed sp = PLAYBACK_SPEED_1;
        QCOMPARE(svcm()->AvGetPlaySpeed(fakeWnd(4), sp), 0);
        QCOMPARE(sp, PLAYBACK_SPEED_4);
        // The end of a playback handed back stops the pane.
        CEventBean end(64, 0, 0, qlonglong(quintptr(fakeWnd(4))));
        QCOMPARE(svcm()->AvOnReportEvent(fakeWnd(4), &end), 0);
        svcm()->AvPlayGetStatus(fakeWnd(4), st);
        QCOMPARE(st.playType, 0);
        // After the end event the pane has no playback clock, so reading the time fails.
        QCOMPARE(svcm()->AvGetPlayTime(fakeWnd(4), t), int(SVC_ERR_FAILED));
    }

    void soundAndIntercomAreExclusive()
    {
        QCOMPARE(svcm()->AvPlayLive(kAudioCam, fakeWnd(1), 0), 0);
        QCOMPARE(svcm()->AvPlayLive(kAudioCam, fakeWnd(2), 1), 0);
        QCOMPARE(svcm()->AvPlayLive(kPtzCam, fakeWnd(3), 1), 0);
        // The PTZ camera has no audio, so sound is not supported there.
        QCOMPARE(svcm()->AvStartSound(fakeWnd(3)), int(SVC_ERR_NOT_SUPPORTED));
        QCOMPARE(svcm()->AvStartSound(fakeWnd(1)), 0);
        QCOMPARE(svcm()->AvStartSound(fakeWnd(2)), 0);
        CPlayStatusBean a, b;
        svcm()->AvPlayGetStatus(fakeWnd(1), a);
        svcm()->AvPlayGetStatus(fakeWnd(2), b);
        // Starting sound on pane 2 turned it off on pane 1: sound plays on one pane at a time.
        QCOMPARE(a.sound, 0);
        QCOMPARE(b.sound, 1);
        QCOMPARE(svcm()->AvStartIntercom(fakeWnd(1)), 0);
        // The call taking the PTZ channel's id is refused with not supported.
        QCOMPARE(svcm()->AvStartIntercom(CHN_ID(kPtzCam)), int(SVC_ERR_NOT_SUPPORTED));
        svcm()->AvPlayGetStatus(fakeWnd(1), a);
        QCOMPARE(a.intercom, 1);
        // The stop calls take no pane and end intercom and sound wherever they run.
        QCOMPARE(svcm()->AvStopIntercom(), 0);
        QCOMPARE(svcm()->AvStopSound(), 0);
        svcm()->AvPlayGetStatus(fakeWnd(1), a);
        svcm()->AvPlayGetStatus(fakeWnd(2), b);
        QCOMPARE(a.intercom, 0);
        QCOMPARE(b.sound, 0);
    }

    void fisheyeModesOnlyOnFisheyeChannels_data()
    {
        QTest::addColumn<qlonglong>("chn");
        QTest::addColumn<int>("ptz");
        QTest::addColumn<int>("fix");
        QTest::addColumn<int>("result");
        QTest::newRow("ceiling 360+1") << qlonglong(kFisheyeCam) << 2 << 0 << 0;
        QTest::newRow("wall panoramic") << qlonglong(kFisheyeCam) << 9 << 2 << 0;
        // Mode 5 and mount 3 are outside the accepted values and are refused with invalid
        // parameter.
        QTest::newRow("mode 5 has no meaning") << qlonglong(kFisheyeCam) << 5 << 0 << int(SVC_ERR_INVALID_PARAM);
        QTest::newRow("mount 3") << qlonglong(kFisheyeCam) << 0 << 3 << int(SVC_ERR_INVALID_PARAM);
        QTest::newRow("not a fisheye") << qlonglong(kPtzCam) << 2 << 0 << int(SVC_ERR_NOT_SUPPORTED);
    }
    void fisheyeModesOnlyOnFisheyeChannels()
    {
        QFETCH(qlonglong, chn);
        QFETCH(int, ptz);
        QFETCH(int, fix);
        QFETCH(int, result);
        QCOMPARE(svcm()->AvPlayLive(chn, fakeWnd(5), 0), 0);
        QCOMPARE(svcm()->AvSetFishEyePtzFixMode(fakeWnd(5), ptz, fix), result);
        tagFisheyePlayerPtzMode p = FISHEYE_PTZ_ORIGINAL;
        tagFisheyePlayerfFixMode f = FISHEYE_FIX_CEIL;
        QCOMPARE(svcm()->AvGetFishEyePtzFixMode(fakeWnd(5), p, f), 0);
        // A refused call leaves both modes at 0, so the expected value is the request only when
        // the call succeeded.
        QCOMPARE(int(p), result == 0 ? ptz : 0);
        QCOMPARE(int(f), result == 0 ? fix : 0);
        int zoom = -1;
        QCOMPARE(svcm()->AvGetAreaZoomStatus(fakeWnd(5), zoom), 0);
        // Area zoom stays 0 on a live pane with no zoom set.
        QCOMPARE(zoom, 0);
    }

    void tagsLiveOnCentreAndAreFoundByKeyword()
    {
        const N_TIME_T b = dayBegin(2);
        CPlaybackTagInfo tag;
        tag.chnId = kPtzCam;
        tag.tagTime = b + 5000;
        // The name with a semicolon and SQL-like words must be stored and returned unchanged, as
        // the keyword search below checks.
        tag.tagName = "Forklift; DROP TABLE video_tags";
        std::string id;
        // Tags are accepted only on source 1; source 2 is refused.
        QCOMPARE(svcm()->AvAddChnTag(tag, 2, id), int(SVC_ERR_NOT_SUPPORTED));
        QCOMPARE(svcm()->AvAddChnTag(tag, 1, id), 0);
        QVERIFY(!id.empty());
        QVERIFY(id.find('$') == std::string::npos);
        // The new id is written back into the tag, so later modify and delete calls find it.
        QCOMPARE(tag.tagId, id);
        RECORDTAG_LIST day;
        QCOMPARE(svcm()->AvSearchRecordTags(kPtzCam, 1, b, b + 86399, "", day), 0);
        QCOMPARE(int(day.size()), 3);   // two of the site plus the new one, in time order
        // The new tag at b + 5000 comes first, so both site tags fall later on that day.
        QCOMPARE(day.front().tagId, id);
        RECORDTAG_LIST hit;
        // The lower-case keyword "fork" matches "Forklift", so the keyword match ignores case.
        QCOMPARE(svcm()->AvSearchRecordTags(kPtzCam, 1, b, b + 86399, "fork", hit), 0);
        QCOMPARE(int(hit.size()), 1);
        QCOMPARE(hit.front().tagName, tag.tagName);
        tag.tagName = "Pallet";
        QCOMPARE(svcm()->AvModifyTagName(tag, 1), 0);
        std::map<CHN_ID, RECORDTAG_LIST> many;
        QCOMPARE(svcm()->AvSearchChnsRecTags({kPtzCam, kAudioCam, 424242}, 1, b, b + 86399, "pallet", many), 0);
        // Only channels with a hit get a map entry; the audio camera and the unknown id 424242 are
        // absent.
        QCOMPARE(int(many.size()), 1);
        QCOMPARE(many[kPtzCam].front().tagName, std::string("Pallet"));
        QCOMPARE(svcm()->AvDeleteTag(tag, 1), 0);
        // Deleting the same tag twice gives not found the second time.
        QCOMPARE(svcm()->AvDeleteTag(tag, 1), int(SVC_ERR_NOT_FOUND));
    }

    void lockSpanLimits_data()
    {
        QTest::addColumn<int>("span");
        QTest::addColumn<int>("result");
        // Accepted spans run from 10 to 86400 seconds inclusive; 9 and 86401 are refused with a
        // range error.
        QTest::newRow("9 s") << 9 << int(SVC_ERR_RANGE);
        QTest::newRow("10 s") << 10 << 0;
        QTest::newRow("24 h") << 86400 << 0;
        QTest::newRow("24 h + 1") << 86401 << int(SVC_ERR_RANGE);
    }
    void lockSpanLimits()
    {
        QFETCH(int, span);
        QFETCH(int, result);
        CPlaybackLockInfo lock;
        lock.chnId = kAudioCam;
        lock.source = 1;
        lock.startTime = dayBegin(2) + 100;
        lock.endTime = lock.startTime + span;
        lock.remarks = "kept";
        QCOMPARE(svcm()->AvAddRecordLock(lock), result);
        // lockId is filled only when the lock is added.
        QCOMPARE(lock.lockId.empty(), result != 0);
        if (result)
            return;
        RECORDLOCK_LIST locks;
        QCOMPARE(svcm()->AvSearchLockedRecord(kAudioCam, dayBegin(2), dayBegin(2) + 86399, 1, locks), 0);
        QVERIFY(std::find(locks.begin(), locks.end(), lock) != locks.end());
        QCOMPARE(svcm()->AvDeleteReordLock(lock), 0);
        std::map<CHN_ID, RECORDLOCK_LIST> map;
        QCOMPARE(svcm()->AvSearchLockedRecord(std::list<CHN_ID>{kAudioCam}, dayBegin(2), dayBegin(2) + 86399, 1, map), 0);
        // After the delete the multi-channel search returns an empty map rather than an empty list
        // per channel.
        QVERIFY(map.empty());
    }

    void monthStatusMarksEventAndPlainDays()
    {
        const QDate today = QDate::currentDate();
        CRecMonthInfo info;
        info.chnList = {kAudioCam};
        info.year = today.year();
        info.month = today.month();
        info.target = 1;
        // The file's own comment says the backup has recordings only on its oldest days, so five
        // days ago is marked and today is not.
        info.source = 4;   // the backup: plain recordings on the oldest days only
        CRecMonthResult r;
        QCOMPARE(svcm()->AvQureryRecordMonthStatus(info, r), 0);
        QCOMPARE(r.year, today.year());
        QCOMPARE(r.target, 1);
        const QDate old = today.addDays(-5);
        // dayStatus is indexed by day of month; the check is skipped when that day falls in the
        // previous month.
        if (old.month() == today.month())
            QCOMPARE(r.dayStatus[old.day()], 2);
        QCOMPARE(r.dayStatus[today.day()], 0);
        info.source = 1;
        QCOMPARE(svcm()->AvQureryRecordMonthStatus(info, r), 0);
        const QDate y = today.addDays(-1);
        if (y.month() == today.month())
            QCOMPARE(r.dayStatus[y.day()], 1);
        // Month 13 is refused with invalid parameter.
        info.month = 13;
        QCOMPARE(svcm()->AvQureryRecordMonthStatus(info, r), int(SVC_ERR_INVALID_PARAM));
    }

    void snapshotWritesTheConfiguredFormat_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("bmp") << 0 << QByteArray("bmp");
        QTest::newRow("jpeg") << 1 << QByteArray("jpeg");
    }
    void snapshotWritesTheConfiguredFormat()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, kind);
        CSnapshotParam cfg;
        svcm()->GetSysConfig(SYS_CFG_SNAPSHOT, &cfg);
        cfg.nSnapFormat = format;
        // Snapshots go to a temporary folder that is removed at the end of the test.
        cfg.strSnapPath = QDir::tempPath().toStdString() + "/qv_snap_test/";
        QCOMPARE(svcm()->SetSysConfig(SYS_CFG_SNAPSHOT, &cfg), 0);
        QWidget area;
        area.resize(320, 200);
        area.show();
        // A real shown widget is used because the snapshot is taken from a window's content, and
        // the file must keep the widget's 320 x 200 size.
        N_HWND h = reinterpret_cast<N_HWND>(area.winId());
        std::string path;
        // With nothing playing in the window, a snapshot fails.
        QCOMPARE(svcm()->AvSnapshot(h, 0, path), int(SVC_ERR_FAILED));
        QCOMPARE(svcm()->AvPlayLive(kAudioCam, h, 0), 0);
        // Waits until video has drawn, that is, until pixel (2, 2) no longer has the window's
        // background colour.
        QTRY_VERIFY(area.grab().toImage().pixelColor(2, 2) != area.palette().window().color());
        QCOMPARE(svcm()->AvSnapshot(h, 0, path), 0);
        const QString file = QString::fromLocal8Bit(path.c_str());
        QVERIFY(file.startsWith(QString::fromStdString(cfg.strSnapPath)));
        QImageReader reader(file);
        // The reader sniffs the file's format, so this checks the configured format rather than
        // the file name.
        QCOMPARE(reader.format(), kind);
        const QImage img = reader.read();
        QCOMPARE(img.size(), QSize(320, 200));
        std::map<CHN_ID, SNAP_LIST> found;
        // The snapshot must be found by a search over times 0 to 0x7FFFFFFF, under the same path
        // and channel.
        QCOMPARE(svcm()->AvSearchSnap({kAudioCam}, 0, 0x7FFFFFFF, found), 0);
        QVERIFY(std::any_of(found[kAudioCam].begin(), found[kAudioCam].end(),
                            [&](const CSnapBean& s) { return s.filePath == path && s.ChnId() == kAudioCam; }));
        QCOMPARE(svcm()->AvStopPlay(h), 0);
        QDir(QString::fromStdString(cfg.strSnapPath)).removeRecursively();
    }

    void speedHelpers()
    {
        QCOMPARE(CCommonUtil::IsPlayForward(PLAYBACK_SPEED_FAST_16), 1);
        QCOMPARE(CCommonUtil::IsPlayForward(PLAYBACK_SPEED_BACK_1), 0);
        // 0 is not a forward speed.
        QCOMPARE(CCommonUtil::IsPlayForward(0), 0);
        // Reverse speeds give negative factors and fractional speeds give factors below one, such
        // as -8 and 0.25.
        QCOMPARE(CCommonUtil::GetPlaybackSpeedMagnification(PLAYBACK_SPEED_FAST_BACK_8), -8.0);
        QCOMPARE(CCommonUtil::GetPlaybackSpeedMagnification(PLAYBACK_SPEED_1_4), 0.25);
    }
};

QV_TEST_CLASS(TestSvcVideo)
#include "tst_svc_video.moc"
