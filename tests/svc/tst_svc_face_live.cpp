// Recognition subscriptions of live panes and the live face generator.
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_face.h"
#include "svc_testing_org.h"
#include <QImage>
#include <mutex>

namespace {

// The flags and roles in these trailing notes come from the test data; the refused and accepted
// rows rely on them: kCorridor is refused for face, kPlateReader is accepted only for vehicle.
constexpr CHN_ID kEntrance = 102;  // NVR Main (flag 4), camera of the enabled blacklist task
constexpr CHN_ID kLobby = 110;     // flag 4, camera of the disabled whitelist task
constexpr CHN_ID kCorridor = 111;  // no recognition flag
constexpr CHN_ID kFaceGate = 175;  // Face Gate NVR (flag 8 only)
constexpr CHN_ID kPlateReader = 174; // category 5
// Library id passed to FaceQueryLib and AddFaceAlarm; blacklist alarms raised on kEntrance are
// expected to name a member listed in it.
constexpr long long kBanned = 2;

// Every test goes through this one shared service, so its state carries over unless init and
// cleanup reset it.
CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Makes a distinct, non-null handle for pane n that is only compared, never dereferenced; pane(1)
// is 0x1001, which is how the journal prints it.
void* pane(int n)
{
    return reinterpret_cast<void*>(quintptr(0x1000 + n));
}

// Copies the service's channel list for a subscription kind into a QList so QCOMPARE can match it
// against a literal list; order is kept, so expectations list channels in the service's order.
QList<long long> listOf(int kind)
{
    std::list<long long> chns;
    svcm()->SmartSubscribeGetList(tagSmartSubscribeInfo(kind), chns);
    return QList<long long>(chns.begin(), chns.end());
}

// Copies the payloads of the live face events while Update runs.
class LiveLog : public IObserver<CEventBean>
{
public:
    // The mutex guards both lists because events may arrive on another thread. Type 83 carries a
    // snapshot and 84 an alarm in B; other types and a null B are ignored, and payloads are copied
    // so they can be read after Update returns.
    void Update(CEventBean* e) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (e->type == 83 && e->B)
            snaps.append(*reinterpret_cast<const CFaceSnapLogInfo*>(e->B));
        else if (e->type == 84 && e->B)
            alarms.append(*reinterpret_cast<const CFaceAlarmLogInfo*>(e->B));
    }
    // WaitEvents runs before the lock so pending deliveries land first; clearing afterwards means
    // each call returns only what arrived since the previous take.
    QList<CFaceSnapLogInfo> takeSnaps()
    {
        SvcTesting::WaitEvents();
        std::lock_guard<std::mutex> lock(mutex);
        QList<CFaceSnapLogInfo> out = snaps;
        snaps.clear();
        return out;
    }
    QList<CFaceAlarmLogInfo> takeAlarms()
    {
        SvcTesting::WaitEvents();
        std::lock_guard<std::mutex> lock(mutex);
        QList<CFaceAlarmLogInfo> out = alarms;
        alarms.clear();
        return out;
    }
    // Neither waits nor clears, so QTRY_VERIFY can poll it while the generator is running.
    int snapCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return snaps.size();
    }
    std::mutex mutex;
    QList<CFaceSnapLogInfo> snaps;
    QList<CFaceAlarmLogInfo> alarms;
};

} // namespace

class TestSvcFaceLive : public QObject
{
    Q_OBJECT

    LiveLog m_log;

private slots:
    // The journal is cleared after login and attach, so the first journal entry a test sees is its
    // own first call.
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
        svcm()->AttachServiceEvent(&m_log, EVENT_GROUP_FACE_LIVE);
        SvcTesting::ClearJournal();
    }
    // Detaches before Reset and then drains both lists, so leftovers from this test never reach
    // the next one.
    void cleanup()
    {
        svcm()->DetachServiceEvent(&m_log, EVENT_GROUP_FACE_LIVE);
        SvcTesting::Reset();
        m_log.takeSnaps();
        m_log.takeAlarms();
    }

    // Non-zero exactly when the set of channels changed; one channel per handle and kind.
    void setOfChannels()
    {
        // Returns 1 because the face channel set grew; repeating the same pane and channel, or
        // subscribing another pane to a channel already present, leaves the set unchanged and
        // returns 0.
        QCOMPARE(svcm()->SmartSubscribe(SMART_SUBSCRIBE_FACE, kEntrance, pane(1)), 1);
        QCOMPARE(svcm()->SmartSubscribe(SMART_SUBSCRIBE_FACE, kEntrance, pane(1)), 0);
        QCOMPARE(svcm()->SmartSubscribe(SMART_SUBSCRIBE_FACE, kEntrance, pane(2)), 0);
        QCOMPARE(listOf(0), QList<long long>{kEntrance});
        // Pane 1 turns to another camera: pane 2 still holds the first.
        QCOMPARE(svcm()->SmartSubscribe(SMART_SUBSCRIBE_FACE, kFaceGate, pane(1)), 1);
        // Two channels because pane(2) still holds kEntrance after pane(1) moved on.
        QCOMPARE(listOf(0), (QList<long long>{kEntrance, kFaceGate}));
        QCOMPARE(svcm()->SmartSubscribe(SMART_SUBSCRIBE_VEHICLE, kPlateReader, pane(1)), 1);
        QCOMPARE(listOf(1), QList<long long>{kPlateReader});
        // Handle-to-channel map for kind 0: two entries, since pane(1)'s new face subscription
        // replaced its old one, while its vehicle subscription lives under kind 1.
        const std::map<quintptr, long long> byHandle = SvcTesting::SmartSubscriptions(0);
        QCOMPARE(byHandle.size(), size_t(2));
        QCOMPARE(byHandle.at(quintptr(pane(1))), kFaceGate);
        QCOMPARE(byHandle.at(quintptr(pane(2))), kEntrance);

        // Removing pane(2) drops kEntrance, so 1; a second removal, or an unknown pane, changes
        // nothing and returns 0.
        QCOMPARE(svcm()->SmartUnsubscribe(SMART_SUBSCRIBE_FACE, pane(2)), 1);
        QCOMPARE(svcm()->SmartUnsubscribe(SMART_SUBSCRIBE_FACE, pane(2)), 0);
        QCOMPARE(svcm()->SmartUnsubscribe(SMART_SUBSCRIBE_FACE, pane(7)), 0);
        QCOMPARE(listOf(0), QList<long long>{kFaceGate});
        QCOMPARE(listOf(1), QList<long long>{kPlateReader});
        // Clear returns 0 here even though it empties both kinds.
        QCOMPARE(svcm()->SmartSubscribeClear(), 0);
        QVERIFY(listOf(0).isEmpty() && listOf(1).isEmpty());

        // The journal holds only calls made since init; its first entry gives kind, channel and
        // handle in hex.
        const QStringList calls = SvcTesting::JournalOps();
        QCOMPARE(calls.first(), QStringLiteral("SmartSubscribe"));
        QCOMPARE(SvcTesting::Journal().first().args, QStringLiteral("0, 102, 0x1001"));
    }

    // Each row's setup keyword is applied by refused before it subscribes; an empty keyword means
    // the channel or kind alone must cause the refusal.
    void refused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("chn");
        QTest::addColumn<QString>("setup");
        QTest::newRow("face: device without flags") << 0 << qint64(kCorridor) << "";
        QTest::newRow("face: without permission 21") << 0 << qint64(kEntrance) << "no21";
        QTest::newRow("face: without the live right") << 0 << qint64(kEntrance) << "playbackOnly";
        QTest::newRow("face: unknown channel") << 0 << qint64(999999) << "";
        QTest::newRow("face: no handle") << 0 << qint64(kEntrance) << "nullHandle";
        QTest::newRow("face: logged out") << 0 << qint64(kEntrance) << "logout";
        QTest::newRow("vehicle: not a plate reader") << 1 << qint64(kEntrance) << "";
        QTest::newRow("vehicle: without permission 24") << 1 << qint64(kPlateReader) << "no24";
    }
    void refused()
    {
        QFETCH(int, kind);
        QFETCH(qint64, chn);
        QFETCH(QString, setup);
        if (setup == QLatin1String("no21"))
            SvcTesting::SetSessionPermission(21, false);
        else if (setup == QLatin1String("no24"))
            SvcTesting::SetSessionPermission(24, false);
        else if (setup == QLatin1String("playbackOnly"))
            SvcTesting::SetChannelRights(chn, 0x2);
        else if (setup == QLatin1String("logout"))
            QCOMPARE(svcm()->SessionLogout(), 0);
        // The "nullHandle" row subscribes with no handle at all; every other row uses pane(1).
        void* handle = setup == QLatin1String("nullHandle") ? nullptr : pane(1);
        // A refusal returns 0, the same as "no change", so the lists are checked to tell it apart
        // from success.
        QCOMPARE(svcm()->SmartSubscribe(tagSmartSubscribeInfo(kind), chn, handle), 0);
        QVERIFY(SvcTesting::SmartSubscriptions(kind).empty());
        QVERIFY(listOf(kind).isEmpty());
    }

    void acceptedChannels_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("chn");
        QTest::newRow("face: flag 4 recorder camera") << 0 << qint64(kEntrance);
        // Index 5 of device 175's channels; the row name calls it the sixth camera.
        QTest::newRow("face: flag 8 device, sixth camera") << 0 << qint64(SvcTesting::FurtherChannel(175, 5));
        QTest::newRow("vehicle: plate reader") << 1 << qint64(kPlateReader);
    }
    void acceptedChannels()
    {
        QFETCH(int, kind);
        QFETCH(qint64, chn);
        QCOMPARE(svcm()->SmartSubscribe(tagSmartSubscribeInfo(kind), chn, pane(3)), 1);
        QCOMPARE(listOf(kind), QList<long long>{chn});
    }

    // Subscriptions end with the session, whoever logs in next.
    void endWithSession()
    {
        QCOMPARE(svcm()->SmartSubscribe(SMART_SUBSCRIBE_FACE, kEntrance, pane(1)), 1);
        QCOMPARE(svcm()->SmartSubscribe(SMART_SUBSCRIBE_VEHICLE, kPlateReader, pane(2)), 1);
        // Logging out drops face and vehicle subscriptions alike.
        QCOMPARE(svcm()->SessionLogout(), 0);
        QVERIFY(listOf(0).isEmpty() && listOf(1).isEmpty());
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
        QVERIFY(SvcTesting::SmartSubscriptions(0).empty());
        // The round reports how many channels it served: none after the logout.
        QCOMPARE(SvcTesting::FaceGeneratorRound(), 0);
        // A new subscription of the same pane counts as a change again.
        QCOMPARE(svcm()->SmartSubscribe(SMART_SUBSCRIBE_FACE, kEntrance, pane(1)), 1);
    }

    // Each round: one snapshot per subscribed face channel, stored as a pass-through record;
    // every third snapshot of a camera of the enabled blacklist task raises an alarm with a
    // member of the task's library at or above its threshold (90).
    void generatorSnapshotsAndBlacklistAlarms()
    {
        QCOMPARE(svcm()->SmartSubscribe(SMART_SUBSCRIBE_FACE, kEntrance, pane(1)), 1);
        QCOMPARE(svcm()->SmartSubscribe(SMART_SUBSCRIBE_FACE, kFaceGate, pane(2)), 1);
        // Two subscribed channels give 2 per round; three rounds give 6 snapshots, and kEntrance's
        // third snapshot gives the single alarm, since kFaceGate has no blacklist task.
        for (int round = 0; round < 3; ++round)
            QCOMPARE(SvcTesting::FaceGeneratorRound(), 2);
        const QList<CFaceSnapLogInfo> snaps = m_log.takeSnaps();
        QCOMPARE(snaps.size(), 6);
        QSet<long long> ids;
        for (const CFaceSnapLogInfo& s : snaps) {
            // reserved1 carries the channel id of the snapshot.
            QVERIFY(s.reserved1 == kEntrance || s.reserved1 == kFaceGate);
            QCOMPARE(s.cameraName, std::string(s.reserved1 == kEntrance ? "Entrance Camera" : "Face Gate 1"));
            QImage scene;
            QImage face;
            QVERIFY(scene.loadFromData(s.snapPic));
            QVERIFY(face.loadFromData(s.facePic));
            QVERIFY(s.faceRect[0] < s.faceRect[2] && s.faceRect[1] < s.faceRect[3]);
            // The snapshot time must be within 5 seconds of now.
            QVERIFY(qAbs(qint64(s.snapTime) - QDateTime::currentSecsSinceEpoch()) <= 5);
            CFaceAlarmLogInfo stored;
            // The stored record is fetched by putting the snapshot id in alarmId; an identical
            // scene picture shows the snapshot was stored as given.
            stored.alarmId = s.snapId;
            QCOMPARE(svcm()->FaceGetBigPicSingle(stored), 0);
            QCOMPARE(stored.snapPic, s.snapPic);
            ids << s.snapId;
        }
        // Six distinct ids: no snapshot reuses another's id.
        QCOMPARE(ids.size(), 6);

        const QList<CFaceAlarmLogInfo> alarms = m_log.takeAlarms();
        QCOMPARE(alarms.size(), 1);
        const CFaceAlarmLogInfo& a = alarms.first();
        QCOMPARE(a.channelId, kEntrance);
        QCOMPARE(a.libType, int(FACE_LIB_BLACKLIST));
        QVERIFY2(a.similarity >= 90 && a.similarity <= 100, qPrintable(QString::number(a.similarity)));
        QVERIFY(a.member.lFaceId > 0 && !a.member.strName.empty() && !a.member.baPicData.isEmpty());
        QVERIFY(!a.snapPic.isEmpty() && !a.facePic.isEmpty());
        CFaceAlarmLogInfo stored;
        QCOMPARE(svcm()->FaceGetAlarmDetial(a.alarmId, FACE_LIB_BLACKLIST, stored), 0);
        QCOMPARE(stored.member.lFaceId, a.member.lFaceId);
        QCOMPARE(stored.similarity, a.similarity);
        // The member belongs to the task's library.
        CFaceMemberQueryCond cond;
        // Only the first 100 members returned are searched for the alarm's member.
        cond.nPageSize = 100;
        int total = 0;
        std::list<CFaceInfo> members;
        QCOMPARE(svcm()->FaceQueryLib(kBanned, cond, total, members), 0);
        bool inLibrary = false;
        for (const CFaceInfo& m : members)
            inLibrary = inLibrary || m.lFaceId == a.member.lFaceId;
        QVERIFY(inLibrary);

        // An unsubscribed camera's snapshots stop.
        QCOMPARE(svcm()->SmartUnsubscribe(SMART_SUBSCRIBE_FACE, pane(1)), 1);
        // With pane(1) gone, only kFaceGate is served, so the round returns 1.
        QCOMPARE(SvcTesting::FaceGeneratorRound(), 1);
        const QList<CFaceSnapLogInfo> after = m_log.takeSnaps();
        QCOMPARE(after.size(), 1);
        QCOMPARE(after.first().reserved1, kFaceGate);
    }

    // A camera of an enabled whitelist task raises whitelist alarms below the threshold; a
    // disabled task raises none.
    void whitelistAlarms()
    {
        QCOMPARE(svcm()->SmartSubscribe(SMART_SUBSCRIBE_FACE, kLobby, pane(1)), 1);
        for (int round = 0; round < 3; ++round)
            SvcTesting::FaceGeneratorRound();
        // kLobby's task starts disabled: three snapshots and no alarm.
        QCOMPARE(m_log.takeSnaps().size(), 3);
        QVERIFY(m_log.takeAlarms().isEmpty());
        QVERIFY(SvcTesting::SetFaceTaskEnabled(2, 1));
        // Six more rounds cover snapshots 4 to 9, whose third ones (6 and 9) give 2 alarms whether
        // the count started at 1 or at 4.
        for (int round = 0; round < 6; ++round)
            SvcTesting::FaceGeneratorRound();
        const QList<CFaceAlarmLogInfo> alarms = m_log.takeAlarms();
        QCOMPARE(alarms.size(), 2);
        for (const CFaceAlarmLogInfo& a : alarms) {
            QCOMPARE(a.libType, int(FACE_LIB_WHITELIST));
            QCOMPARE(a.channelId, kLobby);
            // Whitelist alarms carry similarities below 80, unlike blacklist ones at 90 or above.
            QVERIFY2(a.similarity >= 0 && a.similarity < 80, qPrintable(QString::number(a.similarity)));
            CFaceAlarmLogInfo stored;
            QCOMPARE(svcm()->FaceGetAlarmDetial(a.alarmId, FACE_LIB_WHITELIST, stored), 0);
        }
    }

    // Running, the generator reports within a few seconds of the subscription.
    void generatorRunsWhenAsked()
    {
        // The generator runs on its own only while unpaused; pausing again before taking keeps the
        // list from changing under the check.
        SvcTesting::SetFaceGeneratorPaused(false);
        QCOMPARE(svcm()->SmartSubscribe(SMART_SUBSCRIBE_FACE, kFaceGate, pane(1)), 1);
        QTRY_VERIFY_WITH_TIMEOUT(m_log.snapCount() >= 1, 10000);
        SvcTesting::SetFaceGeneratorPaused(true);
        QCOMPARE(m_log.takeSnaps().first().reserved1, kFaceGate);
    }

    // The test controls raise a snapshot or an alarm as given and store it.
    void raisedNow()
    {
        CFaceSnapLogInfo snap;
        snap.snapTime = 1700000000;
        snap.cameraName = "Face Gate 2";
        snap.snapPicName = "scene.jpg";
        snap.snapPic = SvcTesting::FacePortrait(3, 320, 240);
        snap.faceRect[0] = 1000;
        snap.faceRect[1] = 2000;
        snap.faceRect[2] = 3000;
        snap.faceRect[3] = 4000;
        // The assigned id is also written back into snap.snapId, as the next check shows.
        const long long id = SvcTesting::RaiseFaceSnapshot(kFaceGate, snap);
        QVERIFY(id > 0);
        QCOMPARE(snap.snapId, id);
        const QList<CFaceSnapLogInfo> snaps = m_log.takeSnaps();
        QCOMPARE(snaps.size(), 1);
        QCOMPARE(snaps[0].snapId, id);
        QCOMPARE(snaps[0].snapTime, N_TIME_T(1700000000));
        QCOMPARE(snaps[0].snapPic, snap.snapPic);
        // No face picture was given, so none is invented.
        QVERIFY(snaps[0].facePic.isEmpty());
        QCOMPARE(snaps[0].faceRect[3], 4000);

        CFaceAlarmLogInfo alarm;
        // The id exceeds 32 bits ((1<<32)+5 = 4294967301), so a truncated id would show up as a
        // mismatch.
        alarm.alarmId = (1LL << 32) + 5;
        alarm.libType = FACE_LIB_BLACKLIST;
        alarm.channelId = kEntrance;
        alarm.similarity = 87;
        alarm.member.strName = "Test Member";
        alarm.member.strIdNo = "T-1";
        // AddFaceAlarm only stores the alarm: the single event seen below is the one from
        // RaiseFaceAlarm.
        QCOMPARE(SvcTesting::AddFaceAlarm(alarm, kBanned) > 0, true);
        CFaceAlarmLogInfo again = alarm;
        again.alarmId = (1LL << 32) + 6;
        // RaiseFaceAlarm returns the id it was given and stores the alarm so FaceGetAlarmDetial
        // can read it back.
        QCOMPARE(SvcTesting::RaiseFaceAlarm(again), (1LL << 32) + 6);
        const QList<CFaceAlarmLogInfo> alarms = m_log.takeAlarms();
        QCOMPARE(alarms.size(), 1);
        QCOMPARE(alarms[0].alarmId, (1LL << 32) + 6);
        QCOMPARE(alarms[0].member.strName, std::string("Test Member"));
        CFaceAlarmLogInfo stored;
        QCOMPARE(svcm()->FaceGetAlarmDetial((1LL << 32) + 6, FACE_LIB_BLACKLIST, stored), 0);
        QCOMPARE(stored.similarity, 87);
    }
};

QV_TEST_CLASS(TestSvcFaceLive)
#include "tst_svc_face_live.moc"
