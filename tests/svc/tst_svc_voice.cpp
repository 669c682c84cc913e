// Voice-talk manager: one voice state for two-way audio and broadcast, told to every observer
// after each change; rights, offline channels, the 128-channel limit, events and log records.
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_org.h"
#include "svc_testing_voice.h"
#include <QMutex>
#include <QtConcurrent>
#include <atomic>

namespace {

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Only the corridor camera is a plain id; the audio ids are derived from a base id and an index
// through FurtherChannel, and kCorridorAudio shares its base 111 with kCorridorCam, the pairing
// that talkRunsOnTheAudioChannel relies on.
const CHN_ID kCorridorCam = 111;
const CHN_ID kCorridorAudio = SvcTesting::FurtherChannel(111, 1);
const CHN_ID kLobbyAudio = SvcTesting::FurtherChannel(110, 1);
const CHN_ID kDomeAudio = SvcTesting::FurtherChannel(113, 1);
const CHN_ID kNvrAudio = SvcTesting::FurtherChannel(101, 1);
const CHN_ID kOfflineAudio = SvcTesting::FurtherChannel(171, 2);

// Gives a distinct handle for each n, built from an integer; the tests only hand it to the manager
// as a pane key, and cleanup stops panes 0 to 2.
N_HWND fakeWnd(int n)
{
    return reinterpret_cast<N_HWND>(quintptr(0x7300000 + n));
}

// Keeps every state it is told; optionally runs a call inside Update.
class Recorder : public IObserver<CVoiceStateInfo>
{
public:
    // The state is copied under the lock, but the callback runs after the lock is released. A
    // callback that calls back into the library, and so may reach Update again on the same thread,
    // therefore never blocks on this non-recursive mutex.
    void Update(CVoiceStateInfo* s) override
    {
        {
            QMutexLocker lock(&mutex);
            states.append(*s);
        }
        if (inside)
            inside();
    }
    // Waits for queued notifications first, then moves the list out, so each call returns only the
    // states recorded since the previous call.
    QList<CVoiceStateInfo> taken()
    {
        SvcTesting::WaitEvents();
        QMutexLocker lock(&mutex);
        QList<CVoiceStateInfo> out = states;
        states.clear();
        return out;
    }
    // Guards states because Update can run on a thread other than the test's, as in the
    // QtConcurrent test.
    QMutex mutex;
    QList<CVoiceStateInfo> states;
    // Empty unless a test sets it; it then runs once per notification.
    std::function<void()> inside;
};

class EventLog : public IObserver<CEventBean>
{
public:
    void Update(CEventBean* e) override
    {
        QMutexLocker lock(&mutex);
        events.append(*e);
    }
    // Counts only after WaitEvents, so events still queued from the test's last call are included.
    int count(int type)
    {
        SvcTesting::WaitEvents();
        QMutexLocker lock(&mutex);
        int n = 0;
        for (const CEventBean& e : events)
            n += e.type == type ? 1 : 0;
        return n;
    }
    // talkAndBroadcastExclude expects no event of type 0 whose B is 1 in either attached group.
    bool anyTypeZeroWithB1()
    {
        SvcTesting::WaitEvents();
        QMutexLocker lock(&mutex);
        for (const CEventBean& e : events)
            if (e.type == 0 && e.B == 1)
                return true;
        return false;
    }
    QMutex mutex;
    QList<CEventBean> events;
};

// Lists the results in broadcastChannels order, so one QCOMPARE checks both the order and each
// channel's result.
QList<int> results(const CVoiceStateInfo& s)
{
    QList<int> out;
    for (const CBatchTaskResult& r : s.broadcastChannels)
        out << r.result;
    return out;
}

// Same order as results(), so ids(v)[i] and results(v)[i] describe the same channel.
QList<long long> ids(const CVoiceStateInfo& s)
{
    QList<long long> out;
    for (const CBatchTaskResult& r : s.broadcastChannels)
        out << r.id;
    return out;
}

// The newest operation-log records (newest first): "code:param1".
QStringList newestLog(int n)
{
    // Runs an unfiltered query first, then reads its records from offset 0; the count it reports
    // is not used.
    unsigned int count = 0;
    svcm()->LogQueryElement("", &count);
    std::list<CLogBean> all;
    svcm()->LogGetElement(0, 0, all);
    QStringList out;
    for (const CLogBean& b : all) {
        // Stops at n matches, so newestLog(4) looks only as far back as the fourth record in the
        // filter.
        if (out.size() == n)
            break;
        // Only records of log type 2, module 0 and text codes 57 to 60 count; other log traffic
        // from the same test does not shift the list.
        if (b.logType == 2 && b.logModule == 0 && b.textCode >= 57 && b.textCode <= 60)
            out << QStringLiteral("%1:%2").arg(b.textCode).arg(QString::fromStdString(b.param1));
    }
    return out;
}

} // namespace

class TestSvcVoice : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The password goes into the environment before Reset and the login that use it; a failed
        // login stops the test here.
        qputenv("QUORVEX_ADMIN_PASSWORD", "Voice-Test-Adm1n");
        SvcTesting::Reset();
        svcm()->SessionLogout();
        QCOMPARE(svcm()->SessionLogin("admin", "Voice-Test-Adm1n", 0), 0);
        // With a request time of 0, a start returns without a pending wait unless a test sets its
        // own time; cleanup sets it back to -1.
        SvcTesting::SetVoiceRequestMs(0);
    }
    void cleanup()
    {
        // A failed QCOMPARE returns from the test early and skips its stop and detach lines. These
        // stops therefore run after every test, so no talk, broadcast or pane carries over into
        // the next one.
        svcm()->AvStopIntercom();
        svcm()->AvStopBroadcast();
        for (int i = 0; i < 3; ++i)
            svcm()->AvStopPlay(fakeWnd(i));
        SvcTesting::SetVoiceRequestMs(-1);
        SvcTesting::Reset();
    }

    // Every observer gets the whole state after each change; detached ones get nothing more.
    void everyObserverGetsEveryChange()
    {
        Recorder a, b;
        QCOMPARE(svcm()->AvAttachVoiceTalkManager(&a), 0);
        QCOMPARE(svcm()->AvAttachVoiceTalkManager(&b), 0);
        QCOMPARE(svcm()->AvStartIntercom(kCorridorAudio), 0);
        QCOMPARE(svcm()->AvMicClose(), 0);
        QCOMPARE(svcm()->AvSetSpeakerVolume(77), 0);
        QCOMPARE(svcm()->AvSetSpeakerVolume(77), 0);     // unchanged: nothing
        QCOMPARE(svcm()->AvRefreshBroadcastStatus(), 0); // always
        const QList<CVoiceStateInfo> got = a.taken();
        // Four notifications come from the start, the microphone close, the first volume change
        // and the refresh; the repeated volume of 77 adds none.
        QCOMPARE(got.size(), 4);
        QCOMPARE(b.taken().size(), 4);
        QCOMPARE(SvcTesting::VoiceNotifications(&a), 4);
        QCOMPARE(got[0].talkChannel, kCorridorAudio);
        QCOMPARE(got[0].talkOpen, 1);
        QCOMPARE(got[0].talkKeepOpen, 0);
        QCOMPARE(got[1].talkMicOn, 0);
        QCOMPARE(got[2].speakerVolume, 77);
        QCOMPARE(got[3].talkChannel, kCorridorAudio);   // the whole state, not a delta
        QCOMPARE(got[3].speakerVolume, 77);
        QCOMPARE(svcm()->AvDetachVoiceTalkManager(&a), 0);
        QCOMPARE(svcm()->AvStopIntercom(), 0);
        // The stop changes the state, yet the detached recorder gets nothing, while b still
        // receives it.
        QCOMPARE(a.taken().size(), 0);
        const QList<CVoiceStateInfo> last = b.taken();
        QCOMPARE(last.size(), 1);
        QCOMPARE(last[0].talkOpen, 0);
        QCOMPARE(last[0].talkChannel, CHN_ID(-1));
        svcm()->AvDetachVoiceTalkManager(&b);
    }

    // An observer may stop a pane inside Update (no library lock is held there).
    void updateMayCallTheLibrary()
    {
        Recorder a;
        std::atomic<int> stops{0};
        a.inside = [&]() {
            // Calls back into the library from inside Update; the library must not hold a lock of
            // its own while notifying.
            svcm()->AvStopPlay(fakeWnd(2));
            ++stops;
        };
        svcm()->AvAttachVoiceTalkManager(&a);
        QCOMPARE(svcm()->AvStartIntercom(kCorridorAudio), 0);
        QCOMPARE(svcm()->AvStopIntercom(), 0);
        QCOMPARE(a.taken().size(), 2);
        // Two stops for two notifications shows that each Update ran its callback to the end.
        QCOMPARE(stops.load(), 2);
        svcm()->AvDetachVoiceTalkManager(&a);
    }

    // The talk takes an audio channel; a video channel with bound audio talks on that audio
    // channel; a pane's talk is kept open by the audio page and ends with the pane's video.
    void talkRunsOnTheAudioChannel()
    {
        CVoiceStateInfo v;
        QCOMPARE(svcm()->AvStartIntercom(kNvrAudio), 0);
        svcm()->AvGetVoiceStatus(v);
        QCOMPARE(v.talkChannel, kNvrAudio);
        QCOMPARE(v.talkKeepOpen, 0);
        // A second start moves the running talk from kNvrAudio to the bound kCorridorAudio without
        // a stop in between.
        QCOMPARE(svcm()->AvStartIntercom(kCorridorCam), 0);
        svcm()->AvGetVoiceStatus(v);
        QCOMPARE(v.talkChannel, kCorridorAudio);
        QCOMPARE(svcm()->AvPlayLive(kCorridorCam, fakeWnd(1), 0), 0);
        // A talk started by window handle runs on the audio bound to that pane's live video.
        QCOMPARE(svcm()->AvStartIntercom(fakeWnd(1)), 0);
        svcm()->AvGetVoiceStatus(v);
        QCOMPARE(v.talkChannel, kCorridorAudio);
        QCOMPARE(v.talkKeepOpen, 1);
        // Stopping the pane's video alone ends the talk that was kept open for it.
        QCOMPARE(svcm()->AvStopPlay(fakeWnd(1)), 0);
        svcm()->AvGetVoiceStatus(v);
        QCOMPARE(v.talkOpen, 0);
        // These are the four newest matching records, newest first, with the channel names taken
        // from param1.
        QCOMPARE(newestLog(4), (QStringList{"60:Corridor Audio", "59:Corridor Audio", "59:Corridor Audio",
                                            "60:NVR Audio 1"}));
    }

    void talkIsRefused_data()
    {
        QTest::addColumn<CHN_ID>("channel");
        QTest::addColumn<int>("rights");
        QTest::addColumn<int>("result");
        // Rights 0x1 or 0x20 alone are refused with 2026, 0x10 or 0x20000 alone are enough, and
        // the offline row is refused with 5001.
        QTest::newRow("no talk right") << kCorridorAudio << 0x1 << 2026;
        QTest::newRow("broadcast right only") << kCorridorAudio << 0x20 << 2026;
        QTest::newRow("0x10 is enough") << kCorridorAudio << 0x10 << 0;
        QTest::newRow("0x20000 is enough") << kCorridorAudio << 0x20000 << 0;
        QTest::newRow("offline channel") << kOfflineAudio << -1 << 5001;
    }
    void talkIsRefused()
    {
        QFETCH(CHN_ID, channel);
        QFETCH(int, rights);
        QFETCH(int, result);
        SvcTesting::SetChannelRights(channel, rights);
        Recorder a;
        svcm()->AvAttachVoiceTalkManager(&a);
        QCOMPARE(svcm()->AvStartIntercom(channel), result);
        // Only a successful start notifies; a refused start leaves observers untouched.
        QCOMPARE(a.taken().size(), result == 0 ? 1 : 0);
        svcm()->AvDetachVoiceTalkManager(&a);
    }

    // The state is reported only after the request's pending phase.
    void talkIsReportedAfterItsPendingPhase()
    {
        // A 300 ms request keeps the start inside its pending phase long enough to observe it.
        SvcTesting::SetVoiceRequestMs(300);
        Recorder a;
        svcm()->AvAttachVoiceTalkManager(&a);
        // The start blocks for the whole request, so it runs on a pool thread while the test
        // polls.
        QFuture<int> start = QtConcurrent::run([]() { return svcm()->AvStartIntercom(kCorridorAudio); });
        CVoiceOpenState st;
        // QTRY_VERIFY polls until the query reports state 1. During that window no observer has
        // been told, as the next checks show.
        QTRY_VERIFY(svcm()->QueryVoiceStatus(st) == 0 && st.state == 1);
        QCOMPARE(st.channel, kCorridorAudio);
        QCOMPARE(a.taken().size(), 0);
        start.waitForFinished();
        QCOMPARE(start.result(), 0);
        // Once the start returns, exactly one state has reached the observer.
        QCOMPARE(a.taken().size(), 1);
        svcm()->AvDetachVoiceTalkManager(&a);
    }

    // Results in the given order: 0 taking part, the status of an offline channel, 2026
    // without the broadcast right; event 39 after each change; log records with the count.
    void broadcastResultsPerChannel()
    {
        // With 0x10 the dome channel may talk but lacks the broadcast right, so it gets 2026
        // below.
        SvcTesting::SetChannelRights(kDomeAudio, 0x10);
        EventLog events;
        svcm()->AttachServiceEvent(&events, EVENT_GROUP_BROADCAST);
        Recorder a;
        svcm()->AvAttachVoiceTalkManager(&a);
        // kLobbyAudio is listed twice; the state below keeps only its first position, giving 4
        // entries from 5 ids.
        std::list<long long> chans{kLobbyAudio, kOfflineAudio, kDomeAudio, kCorridorAudio, kLobbyAudio};
        QCOMPARE(svcm()->AvStartBroadcast(chans), 0);
        CVoiceStateInfo v;
        svcm()->AvGetVoiceStatus(v);
        QCOMPARE(v.broadcastOn, 1);
        QCOMPARE(ids(v), (QList<long long>{kLobbyAudio, kOfflineAudio, kDomeAudio, kCorridorAudio}));
        // The results line up with the ids: lobby 0, offline 5001, dome 2026, corridor 0.
        QCOMPARE(results(v), (QList<int>{0, 5001, 2026, 0}));
        QCOMPARE(v.broadcastMicOn, 1);
        std::list<long long> fewer{kCorridorAudio};
        QCOMPARE(svcm()->AvModifyBroadcast(fewer), 0);
        // Marks a channel that is taking part as offline with status 5001; its result then changes
        // in place in the state.
        QCOMPARE(SvcTesting::TakeBroadcastChannelOffline(kCorridorAudio, 5001), true);
        svcm()->AvGetVoiceStatus(v);
        QCOMPARE(results(v), (QList<int>{5001}));
        QCOMPARE(svcm()->AvStopBroadcast(), 0);
        QCOMPARE(svcm()->AvStopBroadcast(), 0);   // idle
        // Four 39 events match four changes: the start, the modify, the channel going offline and
        // the first stop; the idle second stop adds none.
        QCOMPARE(events.count(39), 4);
        QCOMPARE(a.taken().size(), 4);
        // The older record carries 2, the number of channels whose start result was 0.
        QCOMPARE(newestLog(2), (QStringList{"58:0", "57:2"}));
        svcm()->AvDetachVoiceTalkManager(&a);
        svcm()->DetachServiceEvent(&events, EVENT_GROUP_BROADCAST);
    }

    void broadcastLimits()
    {
        // 129 new audio channels, one more than the broadcast limit.
        const QList<CHN_ID> many = SvcTesting::AddAudioChannels(110, 129, QStringLiteral("Many"));
        QCOMPARE(many.size(), 129);
        std::list<long long> all(many.begin(), many.end());
        // The whole list is refused with SVC_ERR_RANGE; nothing is started, and dropping the last
        // id makes 128, which is accepted.
        QCOMPARE(svcm()->AvStartBroadcast(all), int(SVC_ERR_RANGE));
        all.pop_back();
        QCOMPARE(svcm()->AvStartBroadcast(all), 0);
        CVoiceStateInfo v;
        svcm()->AvGetVoiceStatus(v);
        QCOMPARE(int(v.broadcastChannels.size()), 128);
        std::list<long long> none;
        // An empty list is an invalid parameter even while a broadcast runs.
        QCOMPARE(svcm()->AvModifyBroadcast(none), int(SVC_ERR_INVALID_PARAM));
        // Nothing that can take part: refused with the first channel's reason.
        std::list<long long> offline{kOfflineAudio};
        // The broadcast is stopped first, so the next start begins from idle.
        svcm()->AvStopBroadcast();
        // When no channel can take part, the start fails with the first channel's own status,
        // 5001, not a generic code.
        QCOMPARE(svcm()->AvStartBroadcast(offline), 5001);
        // A modify needs a running broadcast; after the refused start there is none.
        QCOMPARE(svcm()->AvModifyBroadcast(all), int(SVC_ERR_FAILED));   // none runs
        // Switching one channel's voice: only a switchable channel taking part.
        std::list<long long> two{kCorridorAudio, kDomeAudio};
        QCOMPARE(svcm()->AvStartBroadcast(two), 0);
        QCOMPARE(svcm()->AvCtrlBroadcastVoice(kCorridorAudio, 0), 0);
        // kDomeAudio takes part but cannot switch its voice, while kLobbyAudio is not in this
        // broadcast at all.
        QCOMPARE(svcm()->AvCtrlBroadcastVoice(kDomeAudio, 0), int(SVC_ERR_NOT_SUPPORTED));
        QCOMPARE(svcm()->AvCtrlBroadcastVoice(kLobbyAudio, 0), int(SVC_ERR_NOT_FOUND));
    }

    // A talk ends a broadcast and the reverse; the microphone follows the running session.
    void talkAndBroadcastExclude()
    {
        EventLog events;
        svcm()->AttachServiceEvent(&events, EVENT_GROUP_BROADCAST);
        svcm()->AttachServiceEvent(&events, EVENT_GROUP_DEVICE);
        std::list<long long> chans{kLobbyAudio};
        QCOMPARE(svcm()->AvStartIntercom(kCorridorAudio), 0);
        // Starting the broadcast ends the running talk and clears its channel, which the checks
        // below confirm.
        QCOMPARE(svcm()->AvStartBroadcast(chans), 0);
        CVoiceStateInfo v;
        svcm()->AvGetVoiceStatus(v);
        QCOMPARE(v.talkOpen, 0);
        QCOMPARE(v.talkChannel, CHN_ID(-1));
        // With the broadcast running, closing the microphone acts on the broadcast's microphone.
        QCOMPARE(svcm()->AvMicClose(), 0);
        svcm()->AvGetVoiceStatus(v);
        QCOMPARE(v.broadcastMicOn, 0);
        // A new talk ends the broadcast and empties its channel list, and the talk opens with its
        // microphone on despite the earlier close.
        QCOMPARE(svcm()->AvStartIntercom(kCorridorAudio), 0);
        svcm()->AvGetVoiceStatus(v);
        QCOMPARE(v.broadcastOn, 0);
        QVERIFY(v.broadcastChannels.empty());
        QCOMPARE(v.talkMicOn, 1);
        // Over the broadcast's start, microphone change and end, exactly two 39 events are
        // expected.
        QCOMPARE(events.count(39), 2);
        QVERIFY(!events.anyTypeZeroWithB1());
        svcm()->DetachServiceEvent(&events, EVENT_GROUP_BROADCAST);
        svcm()->DetachServiceEvent(&events, EVENT_GROUP_DEVICE);
    }
};
QV_TEST_CLASS(TestSvcVoice)
#include "tst_svc_voice.moc"
