/*
 * Exercises the service manager's audio volumes, speaker and microphone switches, and video
 * statistics. Each test starts from a reset service and an admin login done in init. The volume
 * test is data-driven: each row sets a volume, then checks the return code and the value the voice
 * status reports.
 */
#include "qv_test.h"
#include "svc_testing.h"

namespace {
CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}
N_HWND window()
{
    // A fixed integer cast to a handle, so every call in this file addresses the same pane; a null
    // handle, by contrast, is refused at the end.
    return reinterpret_cast<N_HWND>(quintptr(0x3c3c));
}
} // namespace

class TestSvcPane : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }

    void volumesStoredExactlyWithinRange_data()
    {
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("stored");
        QTest::newRow("zero") << 0 << 0 << 0;
        QTest::newRow("top") << 255 << 0 << 255;
        // Rows outside 0..255 must fail with the range error and leave the 100 set just before, so
        // the stored value stays 100 rather than the rejected one.
        QTest::newRow("above") << 256 << int(SVC_ERR_RANGE) << 100;
        QTest::newRow("negative") << -1 << int(SVC_ERR_RANGE) << 100;
    }
    void volumesStoredExactlyWithinRange()
    {
        QFETCH(int, volume);
        QFETCH(int, result);
        QFETCH(int, stored);
        // Both volumes are first set to 100, so a refused value can be told apart from the value
        // the row tried to set.
        QCOMPARE(svcm()->AvSetSpeakerVolume(100), 0);
        QCOMPARE(svcm()->AvSetMicVolume(100), 0);
        QCOMPARE(svcm()->AvSetSpeakerVolume(volume), result);
        QCOMPARE(svcm()->AvSetMicVolume(volume), result);
        CVoiceStateInfo v;
        QCOMPARE(svcm()->AvGetVoiceStatus(v), 0);
        QCOMPARE(v.speakerVolume, stored);
        QCOMPARE(v.micVolume, stored);
    }

    void speakerAndMicSwitches()
    {
        QCOMPARE(svcm()->AvSpeakerOpen(), 0);
        QCOMPARE(svcm()->AvMicOpen(), 0);
        CVoiceStateInfo v;
        svcm()->AvGetVoiceStatus(v);
        QCOMPARE(v.talkSpeakerOn, 1);
        QCOMPARE(v.talkMicOn, 1);
        svcm()->AvSpeakerClose();
        svcm()->AvMicClose();
        svcm()->AvGetVoiceStatus(v);
        QCOMPARE(v.talkSpeakerOn, 0);
        QCOMPARE(v.talkMicOn, 0);
    }

    void statisticsArePlausible()
    {
        CStreamStatBean s;
        QCOMPARE(svcm()->AvVideoGetStatistics(window(), s), 0);
        // The pane is expected to report exactly 25 frames per second and a bit rate strictly
        // between 1 and 3 Mbit/s.
        QCOMPARE(s.frameRate, 25);
        QVERIFY(s.bitRate > 1000000 && s.bitRate < 3000000);
        QVERIFY(s.packetLoss >= 0);
        int w = 0, h = 0;
        QCOMPARE(svcm()->AvVideoGetPictureSize(window(), w, h), 0);
        QCOMPARE(QSize(w, h), QSize(1920, 1080));
        // Resetting the lost-packet rate must bring packetLoss to 0 on the next statistics read.
        QCOMPARE(svcm()->AvVideoResetLostPacketRate(window()), 0);
        QCOMPARE(svcm()->AvVideoGetStatistics(window(), s), 0);
        QCOMPARE(s.packetLoss, 0);
        // no window: refused, record untouched
        CStreamStatBean untouched;
        QCOMPARE(svcm()->AvVideoGetStatistics(nullptr, untouched), int(SVC_ERR_INVALID_PARAM));
        // The bean starts with -1 here, so seeing -1 still shows the refused call wrote nothing
        // into it.
        QCOMPARE(untouched.packetLoss, -1);
    }
};

QV_TEST_CLASS(TestSvcPane)
#include "tst_svc_pane.moc"
