// Service calls of a channel's device configuration: reads, refusals and what is stored.
#include "encode_test_util.h"
#include "qv_test.h"

using namespace enctest;

class TestEncodeService : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void defaultsFollowTheChannel()
    {
        CServiceManager* svc = CServiceManager::GetInstance();
        tagVideoCapabilityInfo cap;
        // The default capability depends on the channel: 113 offers three streams and 102 two. 116
        // offers only the main stream, with a single smart-encode value.
        QCOMPARE(svc->DecGetEncodeCapability(113, cap), 0);   // three streams
        QCOMPARE(cap.streamCount, 3u);
        QCOMPARE(cap.streams[2].smartEncode, 2u);
        QCOMPARE(svc->DecGetEncodeCapability(102, cap), 0);   // two streams
        QCOMPARE(cap.streamCount, 2u);
        QCOMPARE(svc->DecGetEncodeCapability(116, cap), 0);   // main only, "off" only
        QCOMPARE(cap.streamCount, 1u);
        QCOMPARE(cap.streams[0].smartEncode, 1u);
        tagVideoStreamInfoList l;
        QCOMPARE(svc->DevGetEncodeInfo(111, l), 0);
        // Channel 111 defaults to a portrait 1080x1920 main stream.
        QCOMPARE(l.streams[0].width, 1080u);
        QCOMPARE(l.streams[0].height, 1920u);
        tagOsdContent osd;
        QCOMPARE(svc->DevGetOsdContentInfo(110, osd), 0);
        QCOMPARE(QString::fromUtf8(osd.items[0].lines[0].lineText), QString("Lobby Camera"));
        // An unknown channel id is refused with SVC_ERR_NOT_FOUND rather than answered with
        // defaults.
        QCOMPARE(svc->DevGetEncodeInfo(CHN_ID(999999), l), int(SVC_ERR_NOT_FOUND));
    }

    void setsNeedRightsAndAnOnlineChannel()
    {
        CServiceManager* svc = CServiceManager::GetInstance();
        CImageBean image;
        QCOMPARE(svc->DevGetImageInfo(kLobby, image), 0);
        image.brightness = 200;
        // With only the 0x1 right the set is refused. -1 sets every bit and restores full rights,
        // so the same set succeeds.
        SvcTesting::SetChannelRights(kLobby, 0x1);   // live only, no configuration right
        QCOMPARE(svc->DevSetImageInfo(kLobby, image), int(SVC_ERR_NO_PERMISSION));
        SvcTesting::SetChannelRights(kLobby, -1);
        QCOMPARE(svc->DevSetImageInfo(kLobby, image), 0);
        // Offline: its status.
        CImageBean roof;
        QCOMPARE(svc->DevGetImageInfo(105, roof), 0);
        // The offline channel still answers the read. Its set returns 5001 instead of 0.
        QCOMPARE(svc->DevSetImageInfo(105, roof), 5001);
        // Nobody logged in.
        svc->SessionLogout();
        // After logout, sets are refused. Reads still return 0 but leave the record at its
        // defaults, which is why brightness is 0.
        QCOMPARE(svc->DevSetImageInfo(kLobby, image), int(SVC_ERR_NOT_LOGGED_IN));
        CImageBean empty;
        QCOMPARE(svc->DevGetImageInfo(kLobby, empty), 0);
        QCOMPARE(empty.brightness, 0);
    }

    void encodeRefusals_data()
    {
        QTest::addColumn<int>("what");
        QTest::addColumn<int>("code");
        // Each row names a change made in encodeRefusals and the code DevSetEncodeInfo must
        // return. Rows 3 to 6 probe one step past each end of the bit-rate and I-frame interval
        // ranges.
        QTest::newRow("format not offered") << 0 << int(SVC_ERR_NOT_SUPPORTED);
        QTest::newRow("resolution not offered") << 1 << int(SVC_ERR_NOT_SUPPORTED);
        QTest::newRow("frame rate above ceiling") << 2 << int(SVC_ERR_NOT_SUPPORTED);
        QTest::newRow("bit rate 127") << 3 << int(SVC_ERR_RANGE);
        QTest::newRow("bit rate 16385") << 4 << int(SVC_ERR_RANGE);
        QTest::newRow("interval 4") << 5 << int(SVC_ERR_RANGE);
        QTest::newRow("interval 251") << 6 << int(SVC_ERR_RANGE);
        QTest::newRow("fine") << 7 << 0;
    }
    void encodeRefusals()
    {
        QFETCH(int, what);
        QFETCH(int, code);
        CServiceManager* svc = CServiceManager::GetInstance();
        tagVideoCapabilityInfo cap;
        QCOMPARE(svc->DecGetEncodeCapability(102, cap), 0);
        // Cutting the format list to two entries makes format 0 unsupported for this channel.
        cap.formatCount = 2;   // H.264 and H.265 only
        SvcTesting::SetEncodeCapability(102, cap);
        tagVideoStreamInfoList l;
        QCOMPARE(svc->DevGetEncodeInfo(102, l), 0);
        const tagVideoStreamInfoList before = l;
        tagVideoStreamInfo& s = l.streams[0];
        switch (what) {
        case 0: s.encodeFormat = 0; break;
        case 1: s.width = 1080; s.height = 1920; break;
        case 2: s.frameRate = 50; break;
        case 3: s.bitRate = 127; break;
        case 4: s.bitRate = 16385; break;
        case 5: s.iFrameInterval = 4; break;
        case 6: s.iFrameInterval = 251; break;
        // The accepted row uses bit rate 16384, the top of the range, with a resolution the
        // channel offers.
        default: s.bitRate = 16384; s.width = 1280; s.height = 720; break;
        }
        // The journal is cleared so that exactly the one set below is counted. Refused sets are
        // journaled too, with the channel and stream fields first.
        SvcTesting::ClearJournal();
        QCOMPARE(svc->DevSetEncodeInfo(102, l), code);
        const QStringList sets = calls("DevSetEncodeInfo");
        QCOMPARE(sets.size(), 1);
        QVERIFY2(sets.first().startsWith("102, type=0 enabled=1 format="), qPrintable(sets.first()));
        tagVideoStreamInfoList back;
        QCOMPARE(svc->DevGetEncodeInfo(102, back), 0);
        // A refused set must leave the stored stream unchanged, so the read-back is compared with
        // the copy taken before the edit. An accepted set must store the edited values.
        const tagVideoStreamInfoList& expect = code == 0 ? l : before;
        QCOMPARE(back.streams[0].bitRate, expect.streams[0].bitRate);
        QCOMPARE(back.streams[0].width, expect.streams[0].width);
        QCOMPARE(back.streams[0].iFrameInterval, expect.streams[0].iFrameInterval);
    }

    void deletedDeviceTakesItsRecords()
    {
        // A device added after the last one was deleted gets its id again, not its records.
        CServiceManager* svc = CServiceManager::GetInstance();
        std::list<long long> ids;
        QCOMPARE(svc->DevGetDeviceList(0, ids), 0);
        // The highest id is the last device added. The test deletes it and expects AddDevice to
        // hand out the same id again.
        const DEV_ID last = *std::max_element(ids.begin(), ids.end());
        CImageBean image;
        image.brightness = 7;
        SvcTesting::StoreImage(last, image);
        std::list<long long> gone{last};
        QCOMPARE(svc->DevDelElements(gone), 0);
        const DEV_ID again = SvcTesting::AddDevice(1, 2, QStringLiteral("New Camera"), 1);
        QCOMPARE(again, last);
        CImageBean back;
        QCOMPARE(svc->DevGetImageInfo(again, back), 0);
        // The re-added device reads default brightness 128, not the 7 stored under the deleted
        // one. Deleting a device removes its records.
        QCOMPARE(back.brightness, 128);
    }

    void storedAcrossRestartOfTheSnapshot()
    {
        CServiceManager* svc = CServiceManager::GetInstance();
        tagOsdContentStyle style;
        QCOMPARE(svc->DevGetOsdContentStyleInfo(kLobby, style), 0);
        style.dateFormat = 101;
        style.alignments[3] = 1;
        QCOMPARE(svc->DevSetOsdContentStyleInfo(kLobby, style), 0);
        tagOsdContentStyle back;
        QCOMPARE(svc->DevGetOsdContentStyleInfo(kLobby, back), 0);
        QCOMPARE(back.dateFormat, 101u);
        QCOMPARE(back.alignments[3], 1u);
        // Reset seeds the site again: the change is gone.
        SvcTesting::Reset();
        // After Reset the test logs in again before reading. The style is back to date format 0.
        QCOMPARE(svc->SessionLogin("admin", kAdminPassword, 0), 0);
        QCOMPARE(svc->DevGetOsdContentStyleInfo(kLobby, back), 0);
        QCOMPARE(back.dateFormat, 0u);
    }
};
QV_TEST_CLASS(TestEncodeService)

#include "tst_encode_service.moc"
