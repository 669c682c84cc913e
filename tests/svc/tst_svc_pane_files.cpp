/*
 * Drives the service manager's file and audio paths: pending two-way audio requests, voice status
 * with broadcast, local and device recording search, playback of seeded and freshly saved files,
 * the channel history list and raw frame pulls. Panes are fake window handles from fakeWnd. init
 * stops play on the first four of them, then resets the test service and logs in as admin, so no
 * pane carries playback from one test into the next. cleanup stops any intercom a test left
 * running. Tests that depend on timing first set the simulated voice request duration through
 * SvcTesting.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_video.h"
#include "svc_testing_voice.h"
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtConcurrent>

namespace {

constexpr CHN_ID kLobby = 110;
constexpr CHN_ID kCorridor = 111;        // bound to its audio channel
constexpr CHN_ID kEntrance = 102;

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

N_HWND fakeWnd(int n)
{
    // Offsets n from a fixed base, giving a distinct pane handle for each n; the tests use n =
    // 0..3, the same four values init stops.
    return reinterpret_cast<N_HWND>(quintptr(0x7100000 + n));
}

N_TIME_T now()
{
    // Wall-clock seconds, used to build search windows relative to the present; nothing in this
    // file pins the clock.
    return N_TIME_T(QDateTime::currentSecsSinceEpoch());
}


// Returns the history in the order the service gives it; the checks below expect the oldest entry
// first and the newest last.
std::list<CHN_ID> history()
{
    std::list<CHN_ID> out;
    svcm()->HisGetHistoryList(out);
    return out;
}

} // namespace

class TestSvcPaneFiles : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Playback is stopped before Reset, on every handle the tests use, so a pane left playing
        // cannot leak into the next test.
        for (int i = 0; i < 4; ++i)
            svcm()->AvStopPlay(fakeWnd(i));
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }
    void cleanup() { svcm()->AvStopIntercom(); }

    // A start and a close are reported pending while they run, then nothing is.
    void audioRequestsArePendingWhileTheyRun()
    {
        // A 400 ms request time keeps the start pending long enough for QTRY_VERIFY on this thread
        // to observe it while a pool thread runs the call.
        SvcTesting::SetVoiceRequestMs(400);
        CVoiceOpenState st;
        QCOMPARE(svcm()->QueryVoiceStatus(st), 0);
        // Idle is state 0 with channel -1.
        QCOMPARE(st.state, 0);
        QCOMPARE(st.channel, CHN_ID(-1));
        // The start runs on a pool thread because the main thread must poll the status while the
        // request is still in flight.
        QFuture<int> start = QtConcurrent::run([]() { return svcm()->AvStartIntercom(kCorridor); });
        // State 1 is a pending start, and it already names the requested channel.
        QTRY_VERIFY(svcm()->QueryVoiceStatus(st) == 0 && st.state == 1);
        QCOMPARE(st.channel, kCorridor);
        start.waitForFinished();
        QCOMPARE(start.result(), 0);
        svcm()->QueryVoiceStatus(st);
        QCOMPARE(st.state, 0);
        QFuture<int> stop = QtConcurrent::run([]() { return svcm()->AvStopIntercom(); });
        // State 3 is a pending close, still reported on the channel being closed.
        QTRY_VERIFY(svcm()->QueryVoiceStatus(st) == 0 && st.state == 3);
        QCOMPARE(st.channel, kCorridor);
        stop.waitForFinished();
        // Held by the test until released.
        SvcTesting::HoldVoiceRequest(1, kEntrance);
        // The held request alone makes the status report a pending start on kEntrance without any
        // intercom call; HoldVoiceRequest(0, 0) releases it and the state returns to 0.
        svcm()->QueryVoiceStatus(st);
        QCOMPARE(st.state, 1);
        QCOMPARE(st.channel, kEntrance);
        SvcTesting::HoldVoiceRequest(0, 0);
        svcm()->QueryVoiceStatus(st);
        QCOMPARE(st.state, 0);
    }

    // The running two-way audio is reported on the camera's audio channel; a broadcast with its channels.
    void voiceStatusReportsTalkAndBroadcast()
    {
        // A zero request time makes start and stop return at once, so the status can be read right
        // after each call.
        SvcTesting::SetVoiceRequestMs(0);
        CChannelBean cam;
        QCOMPARE(svcm()->GetChnInfo(kCorridor, cam), 0);
        // The talk channel is compared with this bound audio channel rather than with the camera
        // id, so the camera must have one.
        QVERIFY(cam.video.audioChannelId != 0);
        CVoiceStateInfo v;
        svcm()->AvGetVoiceStatus(v);
        QCOMPARE(v.talkOpen, 0);
        QCOMPARE(svcm()->AvStartIntercom(kCorridor), 0);
        svcm()->AvGetVoiceStatus(v);
        QCOMPARE(v.talkOpen, 1);
        QCOMPARE(v.talkChannel, cam.video.audioChannelId);
        SvcTesting::SetBroadcast(true, {kLobby, kEntrance});
        svcm()->AvGetVoiceStatus(v);
        QCOMPARE(v.broadcastOn, 1);
        QCOMPARE(int(v.broadcastChannels.size()), 2);
        // Broadcast channels come back in the order they were given to SetBroadcast.
        QCOMPARE(v.broadcastChannels.front().id, kLobby);
        QCOMPARE(svcm()->AvStopIntercom(), 0);
        svcm()->AvGetVoiceStatus(v);
        // After the stop, talkChannel is back to -1, as in the idle state.
        QCOMPARE(v.talkChannel, CHN_ID(-1));
    }

    // Seeded local recordings are found with source 8 and play with their own length, in their
    // own time (the start their name carries).
    void seededLocalRecordingsPlay()
    {
        RECORD_LIST found;
        // Source 8 selects the seeded local recordings over the last four hours, with the same 18
        // passed in every search here; two entries are expected, the first spanning 20 seconds.
        QCOMPARE(svcm()->AvSearchRecord(kLobby, 8, 18, now() - 4 * 3600, now(), found), 0);
        QCOMPARE(int(found.size()), 2);
        QCOMPARE(found.front().endTime - found.front().beginTime, 20);
        // The newest file is of the last seeding (earlier resets leave theirs on disk).
        const QStringList files = SvcTesting::SeededLocalFiles(QStringLiteral("Lobby Camera"));
        // The search found two recordings, so at least two seeded files must exist; the last one
        // in the list is the file played.
        QVERIFY(files.size() >= 2);
        QCOMPARE(svcm()->AvFilePlay(fakeWnd(0), files.last().toLocal8Bit().constData()), 0);
        CPlayStatusBean st;
        svcm()->AvPlayGetStatus(fakeWnd(0), st);
        // A file play reports playType 3 and the channel the file belongs to, even though
        // AvFilePlay was never given a channel.
        QCOMPARE(st.playType, 3);
        QCOMPARE(st.chnId, kLobby);
        int length = 0;
        QCOMPARE(svcm()->AvGetFileTime(fakeWnd(0), &length), 0);
        // The length comes from the file itself, 24 seconds, not from the 20-second span of the
        // first search entry.
        QCOMPARE(length, 24);
        N_TIME_T t = -1;
        QCOMPARE(svcm()->AvGetPlayTime(fakeWnd(0), t), 0);
        // The play time must fall within ten seconds after the begin time of the newest search
        // entry.
        QVERIFY(t >= found.back().beginTime && t < found.back().beginTime + 10);
        // Pane 1 plays nothing here, so asking it for a file time fails.
        QCOMPARE(svcm()->AvGetFileTime(fakeWnd(1), &length), int(SVC_ERR_FAILED));
    }

    void otherFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("result");
        // A plain text file, and two 188-byte blocks (the first all 0x47, the second all 'x'), are
        // both refused with 8011; an empty row gives a missing file and the not-found error.
        QTest::newRow("text") << QByteArray("not a recording") << 8011;
        QTest::newRow("broken packets") << (QByteArray(188, char(0x47)) + QByteArray(188, 'x')) << 8011;
        QTest::newRow("missing") << QByteArray() << int(SVC_ERR_NOT_FOUND);
    }
    void otherFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, result);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.ts"));
        // An empty row writes nothing, so the path names a file that does not exist.
        if (!bytes.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        QCOMPARE(svcm()->AvFilePlay(fakeWnd(2), path.toLocal8Bit().constData()), result);
        CPlayStatusBean st;
        svcm()->AvPlayGetStatus(fakeWnd(2), st);
        // Whatever the failure, the pane must be left idle with playType 0.
        QCOMPARE(st.playType, 0);
    }

    // A local recording is indexed when saved and plays with the length it was written with.
    void savedLocalRecordingIsIndexed_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("mp4") << 0;
        QTest::newRow("ts") << 1;
    }
    void savedLocalRecordingIsIndexed()
    {
        QFETCH(int, format);
        CRecordParam cfg;
        // Config 3 is read into a CRecordParam and written back with only nLocalFormat changed, 0
        // for mp4 and 1 for ts, as in the data rows.
        svcm()->GetSysConfig(3, &cfg);
        cfg.nLocalFormat = format;
        QCOMPARE(svcm()->SetSysConfig(3, &cfg), 0);
        // Two seconds of slack on each side absorb the second boundaries crossed between the now()
        // calls.
        const N_TIME_T from = now() - 2;
        QCOMPARE(svcm()->AvPlayLive(kEntrance, fakeWnd(3), 0), 0);
        QCOMPARE(svcm()->AvStartRecord(fakeWnd(3)), 0);
        // Stopping right after starting gives a recording of 0 to 2 seconds, which the length
        // check later allows.
        QCOMPARE(svcm()->AvStopRecord(fakeWnd(3)), 0);
        RECORD_LIST found;
        QCOMPARE(svcm()->AvSearchRecord(kEntrance, 8, 18, from, now() + 2, found), 0);
        QCOMPARE(int(found.size()), 1);
        // The saved file is indexed with source 8, the same source as the seeded local files.
        QCOMPARE(found.front().source, 8);
        // strLocalPath is joined to the camera folder name without a separator being added, and
        // only files of the chosen format are listed.
        QDirIterator it(QString::fromStdString(cfg.strLocalPath) + QStringLiteral("Entrance Camera"),
                        {format ? QStringLiteral("*.ts") : QStringLiteral("*.mp4")}, QDir::Files);
        QStringList written;
        while (it.hasNext())
            written << it.next();
        // Sorted by name so that last() is deterministic, because earlier runs may leave other
        // files in the folder.
        written.sort();
        QVERIFY(!written.isEmpty());
        QCOMPARE(svcm()->AvFilePlay(fakeWnd(1), written.last().toLocal8Bit().constData()), 0);
        int length = -1;
        QCOMPARE(svcm()->AvGetFileTime(fakeWnd(1), &length), 0);
        QVERIFY(length >= 0 && length <= 2);
    }

    // The cameras go on recording to their device: the last minutes are always there.
    void deviceRecordingReachesTheSearch()
    {
        RECORD_LIST found;
        const N_TIME_T t = now();
        // Source 2 searches the device recording; the last 330 seconds must hold at least one
        // entry, and the last entry must end between one second before t and the present.
        QCOMPARE(svcm()->AvSearchRecord(kLobby, 2, 18, t - 330, t, found), 0);
        QVERIFY(!found.empty());
        QVERIFY(found.back().endTime >= t - 1 && found.back().endTime <= now());
        RECORD_LIST future;
        // A window an hour ahead still returns 0, but with an empty list.
        QCOMPARE(svcm()->AvSearchRecord(kLobby, 2, 18, t + 3600, t + 7200, future), 0);
        QVERIFY(future.empty());
    }

    // A channel played again moves to the newest place; entries go singly; 64 are kept.
    void historyAddMovesDeletesAndCaps()
    {
        // Starting from an empty history gives a known state for the order and cap checks.
        svcm()->HisDelHistoryAllItems();
        std::list<CHN_ID> add{kLobby, kCorridor, kEntrance};
        QCOMPARE(svcm()->HisAddHistoryItems(add), 0);
        std::list<CHN_ID> again{kLobby};
        QCOMPARE(svcm()->HisAddHistoryItems(again), 0);
        // Adding kLobby again moves it to the newest end instead of duplicating it.
        QCOMPARE(history(), (std::list<CHN_ID>{kCorridor, kEntrance, kLobby}));
        // 424242 is not in the list; deleting it together with kCorridor still returns 0 and
        // removes only kCorridor.
        std::set<CHN_ID> gone{kCorridor, 424242};
        QCOMPARE(svcm()->HisDelHistoryItem(gone), 0);
        QCOMPARE(history(), (std::list<CHN_ID>{kEntrance, kLobby}));
        std::list<CHN_ID> many;
        for (int i = 1; i <= 70; ++i)
            many.push_back(1000 + i);
        // The two remaining entries plus 70 new ones make 72, over the cap of 64. The eight oldest
        // drop (kEntrance, kLobby and 1001 to 1006), leaving 1007 to 1070.
        QCOMPARE(svcm()->HisAddHistoryItems(many), 0);
        const std::list<CHN_ID> kept = history();
        QCOMPARE(int(kept.size()), 64);
        QCOMPARE(kept.front(), CHN_ID(1007));
        QCOMPARE(kept.back(), CHN_ID(1070));
        svcm()->SessionLogout();
        // After logout, adding is refused with the not-logged-in error.
        QCOMPARE(svcm()->HisAddHistoryItems(add), int(SVC_ERR_NOT_LOGGED_IN));
    }

    // A playing window's frame comes as YUV 4:2:0; an idle one gives none.
    void framesArePulled()
    {
        CVideoData d;
        // An idle pane fails and leaves delivered at 0.
        QCOMPARE(svcm()->AvGetVideoData(fakeWnd(0), d), int(SVC_ERR_FAILED));
        QCOMPARE(d.delivered, 0);
        QCOMPARE(svcm()->AvPlayLive(kLobby, fakeWnd(0), 0), 0);
        QCOMPARE(svcm()->AvGetVideoData(fakeWnd(0), d), 0);
        QCOMPARE(d.delivered, 1);
        // Even dimensions keep the quarter-size chroma planes exact: at 640x360, y would hold
        // 230400 bytes and u and v 57600 each.
        QVERIFY(d.width > 0 && d.height > 0 && d.width % 2 == 0 && d.height % 2 == 0);
        QCOMPARE(int(d.y.size()), d.width * d.height);
        QCOMPARE(int(d.u.size()), d.width * d.height / 4);
        QCOMPARE(int(d.v.size()), d.width * d.height / 4);
        // Limited range: no luma below 16.
        QVERIFY(*std::min_element(d.y.begin(), d.y.end()) >= 16);
    }
};

QV_TEST_CLASS(TestSvcPaneFiles)
#include "tst_svc_pane_files.moc"
