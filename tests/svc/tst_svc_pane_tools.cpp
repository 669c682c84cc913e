/*
 * Covers the pane tools of the service manager: digital and area zoom, optical positioning, the
 * rubber band and overlays, PTZ movement and rights, the patrol flag, per-channel picture
 * settings, manual alarms, fisheye snapshots and processor load. initTestCase attaches one
 * PaneEvents observer to the pane event group for the whole class. Each test drains it with take,
 * which first waits for SvcTesting to deliver pending events, so a count belongs to the steps just
 * made. init stops the four panes, resets the service and logs in with the admin password placed
 * in the environment; cleanup logs out. Channel rights are narrowed through SvcTesting to exercise
 * the refusals.
 */
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_org.h"
#include "svc_testing_video.h"
#include <QFileInfo>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QThreadPool>
#include <QtConcurrent>
#include <mutex>

namespace {

constexpr CHN_ID kLobby = 110;
constexpr CHN_ID kPtzCam = 113;
constexpr CHN_ID kFisheyeCam = 114;
// Full rights mask used by these tests; rows clear 0x8 to remove the PTZ right, 0x8000 to remove
// the configuration right, and 0x1 to remove the live right.
constexpr int kAllRights = 0x3FFFF;

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

N_HWND wnd(int n)
{
    // The same fixed base as the file tests; n = 0..3 picks one of the four panes that init stops.
    return reinterpret_cast<N_HWND>(quintptr(0x7100000 + n));
}

// Counts only PANE_EVENT_STATUS events; status is shared between Update and take, so both lock the
// mutex.
class PaneEvents : public IObserver<CEventBean>
{
public:
    void Update(CEventBean* e) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (e->type == PANE_EVENT_STATUS)
            ++status;
    }
    int take()
    {
        // Waiting first ensures events raised by the calls before take are counted now rather than
        // in the next take.
        SvcTesting::WaitEvents();
        std::lock_guard<std::mutex> lock(mutex);
        // Reading and zeroing under one lock means each event is counted by exactly one take.
        const int n = status;
        status = 0;
        return n;
    }
    std::mutex mutex;
    int status = 0;
};

// Copies each delivered alarm into got; take hands the copies back after waiting for events, then
// clears the list.
class Alarms : public IObserver<CAlarmBean>
{
public:
    void Update(CAlarmBean* a) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        got.append(*a);
    }
    QList<CAlarmBean> take()
    {
        SvcTesting::WaitEvents();
        std::lock_guard<std::mutex> lock(mutex);
        QList<CAlarmBean> out = got;
        got.clear();
        return out;
    }
    std::mutex mutex;
    QList<CAlarmBean> got;
};

} // namespace

class TestSvcPaneTools : public QObject
{
    Q_OBJECT
    PaneEvents m_events;

private slots:
    void initTestCase()
    {
        // The password goes into the environment before any login, and init then logs in with the
        // same string each time.
        qputenv("QUORVEX_ADMIN_PASSWORD", "Adm1n-secret");
        svcm()->AttachServiceEvent(&m_events, EVENT_GROUP_PANE);
    }
    void cleanupTestCase() { svcm()->DetachServiceEvent(&m_events, EVENT_GROUP_PANE); }
    void init()
    {
        for (int i = 0; i < 4; ++i)
            svcm()->AvStopPlay(wnd(i));
        SvcTesting::Reset();
        QCOMPARE(svcm()->SessionLogin("admin", "Adm1n-secret", 0), 0);
        // Drains the events raised by reset and login, so each test starts counting from 0.
        m_events.take();
    }
    void cleanup() { svcm()->SessionLogout(); }

    // Digital zoom is kept in the play status; only a change raises 62, and the area zoom
    // status is 1 exactly while a part of the display is shown.
    void digitalZoomStateAndEvents()
    {
        // Turning digital zoom on fails while the pane plays nothing.
        QCOMPARE(svcm()->AvSetDigitalStatus(wnd(0)), int(SVC_ERR_FAILED));   // idle pane
        QCOMPARE(svcm()->AvPlayLive(kLobby, wnd(0), 0), 0);
        // Drops the events raised by starting live play.
        m_events.take();
        const QRectF display(0, 0, 640, 360);
        // Zooming to the whole display while digital zoom is still off raises no status event.
        QCOMPARE(svcm()->AvDigitalZoom(wnd(0), display, display), 0);
        QCOMPARE(m_events.take(), 0);
        // Turning digital zoom on is a change, so it raises exactly one event.
        QCOMPARE(svcm()->AvSetDigitalStatus(wnd(0)), 0);
        QCOMPARE(m_events.take(), 1);
        int on = 0;
        QCOMPARE(svcm()->AvGetDigitalStatus(wnd(0), on), 0);
        QCOMPARE(on, 1);
        int zoomed = -1;
        QCOMPARE(svcm()->AvGetAreaZoomStatus(wnd(0), zoomed), 0);
        // Area zoom stays 0 while the zoom rectangle equals the whole display.
        QCOMPARE(zoomed, 0);
        // A 32x18 area of the 640x360 display is only a part of it, so area zoom reads 1; PaneZoom
        // gives the rectangles as x, y, width, height, so index 2 holds the widths 32 and 640.
        QCOMPARE(svcm()->AvDigitalZoom(wnd(0), QRectF(10, 20, 32, 18), display), 0);
        QCOMPARE(svcm()->AvGetAreaZoomStatus(wnd(0), zoomed), 0);
        QCOMPARE(zoomed, 1);
        double area[4], disp[4];
        QVERIFY(SvcTesting::PaneZoom(wnd(0), area, disp));
        QCOMPARE(area[2], 32.0);
        QCOMPARE(disp[2], 640.0);
        // Moving the area while digital zoom is on raises no status event.
        QCOMPARE(m_events.take(), 0);
        // The same ratio twice changes nothing; leaving digital zoom shows the whole picture.
        QCOMPARE(svcm()->AvSetRenderScale(wnd(0), 1), 0);
        // Ratio 1 is already current, so setting it raises nothing; ratio 0 is a change and raises
        // one event, and 2 is refused as invalid.
        QCOMPARE(m_events.take(), 0);
        QCOMPARE(svcm()->AvSetRenderScale(wnd(0), 0), 0);
        QCOMPARE(m_events.take(), 1);
        QCOMPARE(svcm()->AvSetRenderScale(wnd(0), 2), int(SVC_ERR_INVALID_PARAM));
        // Stopping digital zoom raises one event and clears area zoom, digitalZoom and
        // displayRatio together.
        QCOMPARE(svcm()->AvStopDigital(wnd(0)), 0);
        QCOMPARE(m_events.take(), 1);
        QCOMPARE(svcm()->AvGetAreaZoomStatus(wnd(0), zoomed), 0);
        QCOMPARE(zoomed, 0);
        CPlayStatusBean st;
        svcm()->AvPlayGetStatus(wnd(0), st);
        QCOMPARE(st.digitalZoom, 0);
        QCOMPARE(st.displayRatio, 0);
        // A zero-width area is refused even while the pane plays.
        QCOMPARE(svcm()->AvDigitalZoom(wnd(0), QRectF(0, 0, 0, 10), display), int(SVC_ERR_INVALID_PARAM));
    }

    // Optical positioning toggles and switches; the rubber band lives from press to release;
    // overlays follow their switches; a new play starts without them.
    void opticsBandAndOverlays()
    {
        QCOMPARE(svcm()->AvPlayLive(kPtzCam, wnd(1), 0), 0);
        m_events.take();
        // With optical mode off, AvSet3DPosition is accepted but raises no status event.
        QCOMPARE(svcm()->AvSet3DPosition(wnd(1), 0), 0);
        QCOMPARE(m_events.take(), 0);
        // AvSetOpticsStatus switches optical mode on, reads back as 1, and raises one event.
        QCOMPARE(svcm()->AvSetOpticsStatus(wnd(1)), 0);
        int mode = 0;
        QCOMPARE(svcm()->AvGetOpticsStatus(wnd(1), mode), 0);
        QCOMPARE(mode, 1);
        QCOMPARE(m_events.take(), 1);
        // AvSet3DPosition with 0 switches optical mode back off.
        QCOMPARE(svcm()->AvSet3DPosition(wnd(1), 0), 0);
        QCOMPARE(svcm()->AvGetOpticsStatus(wnd(1), mode), 0);
        QCOMPARE(mode, 0);

        bool iva = false, smart = false, band = false;
        // The band exists from the press onward; the IVA and smart-area overlays are switched on
        // while the button is still held.
        QCOMPARE(svcm()->AvMouseLBtnDown(wnd(1), QPointF(5, 5)), 0);
        QCOMPARE(svcm()->AvMouseMove(wnd(1), QPointF(50, 40)), 0);
        QCOMPARE(svcm()->AvSetIvaState(wnd(1), 1), 0);
        QCOMPARE(svcm()->AvSetSmartAreaStatus(wnd(1), 1), 0);
        QVERIFY(SvcTesting::PaneOverlays(wnd(1), iva, smart, band));
        QVERIFY(iva && smart && band);
        // The release clears the band.
        QCOMPARE(svcm()->AvMouseLBtnUp(wnd(1), QPointF(50, 40)), 0);
        QVERIFY(SvcTesting::PaneOverlays(wnd(1), iva, smart, band));
        QVERIFY(!band);
        // A new live play on the same pane starts with both overlay switches off.
        QCOMPARE(svcm()->AvPlayLive(kLobby, wnd(1), 0), 0);
        QVERIFY(SvcTesting::PaneOverlays(wnd(1), iva, smart, band));
        QVERIFY(!iva && !smart);
    }

    // Directions and zoom move the camera until their stop; switches are accepted; unknown
    // codes and cameras without PTZ are refused; without the PTZ right 2026.
    void ptzCommandsMoveThePosition()
    {
        double pan = 0, tilt = 0, zoom = 0;
        bool moving = false;
        // PtzPosition fails before any command, so the camera has no tracked position yet.
        QVERIFY(!SvcTesting::PtzPosition(kPtzCam, pan, tilt, zoom, moving));
        QCOMPARE(svcm()->PtzSetCommand(kPtzCam, PTZ_CMD_RIGHT), 0);
        QCOMPARE(svcm()->PtzSetCommand(kPtzCam, PTZ_CMD_ZOOM_IN), 0);
        QVERIFY(SvcTesting::PtzPosition(kPtzCam, pan, tilt, zoom, moving));
        QVERIFY(moving);
        const double pan0 = pan;
        // Pan and zoom keep growing while the commands stand; the wait ends once pan has gained
        // more than 1 and zoom has passed 1.2.
        QTRY_VERIFY(SvcTesting::PtzPosition(kPtzCam, pan, tilt, zoom, moving) && pan > pan0 + 1 && zoom > 1.2);
        QCOMPARE(svcm()->PtzSetCommand(kPtzCam, PTZ_CMD_STOP), 0);
        // Direction and zoom have separate stops; after both, moving is false and two reads give
        // the same pan and zoom.
        QCOMPARE(svcm()->PtzSetCommand(kPtzCam, PTZ_CMD_ZOOM_STOP), 0);
        SvcTesting::PtzPosition(kPtzCam, pan, tilt, zoom, moving);
        QVERIFY(!moving);
        double pan2 = 0, zoom2 = 0;
        SvcTesting::PtzPosition(kPtzCam, pan2, tilt, zoom2, moving);
        QCOMPARE(pan2, pan);
        QCOMPARE(zoom2, zoom);
        QCOMPARE(svcm()->PtzSetCommand(kPtzCam, PTZ_CMD_LIGHT_ON), 0);
        // An unknown command code is invalid, while a known command on kLobby, a camera without
        // PTZ, is not supported.
        QCOMPARE(svcm()->PtzSetCommand(kPtzCam, static_cast<tagPtzCmd>(1234)), int(SVC_ERR_INVALID_PARAM));
        QCOMPARE(svcm()->PtzSetCommand(kLobby, PTZ_CMD_UP), int(SVC_ERR_NOT_SUPPORTED));
        // Removing the PTZ right makes both PtzSetCommand and AvAreaZoom return the no-permission
        // code.
        SvcTesting::SetChannelRights(kPtzCam, kAllRights & ~0x8);
        QCOMPARE(svcm()->PtzSetCommand(kPtzCam, PTZ_CMD_UP), int(SVC_ERR_NO_PERMISSION));
        QCOMPARE(svcm()->AvPlayLive(kPtzCam, wnd(2), 0), 0);
        CZoomAreaBean box;
        box.centerX = 100;
        box.centerY = 100;
        box.width = 50;
        box.height = 30;
        box.displayWidth = 640;
        box.displayHeight = 360;
        QCOMPARE(svcm()->AvAreaZoom(wnd(2), 0, box), int(SVC_ERR_NO_PERMISSION));
        // With the rights set to -1, the area zoom is accepted and drives zoom beyond the value
        // left after the stops.
        SvcTesting::SetChannelRights(kPtzCam, -1);
        QCOMPARE(svcm()->AvAreaZoom(wnd(2), 0, box), 0);
        SvcTesting::PtzPosition(kPtzCam, pan2, tilt, zoom2, moving);
        QVERIFY(zoom2 > zoom);
    }

    void patrolFlag()
    {
        CIpcCruiseStatus st;
        QCOMPARE(svcm()->PtzGetCruiseStatus(kPtzCam, st), 0);
        QCOMPARE(st.running, 0);
        // The running flag is set only through SvcTesting, and Reset clears it again.
        SvcTesting::SetPatrolRunning(kPtzCam, true);
        QCOMPARE(svcm()->PtzGetCruiseStatus(kPtzCam, st), 0);
        QCOMPARE(st.running, 1);
        SvcTesting::Reset();
        QCOMPARE(svcm()->PtzGetCruiseStatus(kPtzCam, st), 0);
        QCOMPARE(st.running, 0);
    }

    // PTZ and picture settings are offered on a pane only with the user's rights on the channel.
    void capabilityFollowsRights_data()
    {
        QTest::addColumn<int>("rights");
        QTest::addColumn<bool>("ptz");
        QTest::addColumn<bool>("enhance");
        // Capability bit 0x80 follows the PTZ right and 0x8000 follows the configuration right;
        // the same rows check that SetImageEnhanceInfo needs the configuration right.
        QTest::newRow("all") << kAllRights << true << true;
        QTest::newRow("no PTZ right") << (kAllRights & ~0x8) << false << true;
        QTest::newRow("no configuration right") << (kAllRights & ~0x8000) << true << false;
    }
    void capabilityFollowsRights()
    {
        QFETCH(int, rights);
        QFETCH(bool, ptz);
        QFETCH(bool, enhance);
        SvcTesting::SetChannelRights(kPtzCam, rights);
        QCOMPARE(svcm()->AvPlayLive(kPtzCam, wnd(0), 0), 0);
        unsigned int mask = 0;
        QCOMPARE(svcm()->AvPlayGetCapability(wnd(0), mask), 0);
        QCOMPARE((mask & 0x80) != 0, ptz);
        QCOMPARE((mask & 0x8000) != 0, enhance);
        CImageEnhanceInfo info;
        info.brightness = 10;
        QCOMPARE(svcm()->SetImageEnhanceInfo(kPtzCam, info), enhance ? 0 : int(SVC_ERR_NO_PERMISSION));
    }

    // Picture settings start at 128, are stored per channel, range-checked, and many writers
    // from pool threads leave one of their whole records.
    void imageSettingsPerChannel()
    {
        CImageEnhanceInfo info;
        // Set to 1 first, so the read is seen to overwrite it with the default 128.
        info.brightness = 1;
        QCOMPARE(svcm()->GetImageEnhanceInfo(kLobby, info), 0);
        QCOMPARE(info.brightness, 128);
        QCOMPARE(info.sharpness, 128);
        info.brightness = 200;
        info.contrast = 10;
        QCOMPARE(svcm()->SetImageEnhanceInfo(kLobby, info), 0);
        CImageEnhanceInfo other;
        // Another channel still reads the default, so settings are stored per channel.
        QCOMPARE(svcm()->GetImageEnhanceInfo(kPtzCam, other), 0);
        QCOMPARE(other.brightness, 128);
        // 256 is out of range, so the set returns the range error.
        info.saturation = 256;
        QCOMPARE(svcm()->SetImageEnhanceInfo(kLobby, info), int(SVC_ERR_RANGE));
        // An unknown channel id gives not found.
        QCOMPARE(svcm()->GetImageEnhanceInfo(999999, info), int(SVC_ERR_NOT_FOUND));

        QVector<int> values;
        for (int i = 0; i < 64; ++i)
            values << i;
        // 64 writes run across pool threads, each with all four fields equal; if the fields still
        // match afterwards, one writer's record survived whole rather than a mix of several.
        QtConcurrent::blockingMap(values, [](int v) {
            CImageEnhanceInfo x;
            x.brightness = x.contrast = x.saturation = x.sharpness = v;
            CServiceManager::GetInstance()->SetImageEnhanceInfo(kPtzCam, x);
        });
        QCOMPARE(svcm()->GetImageEnhanceInfo(kPtzCam, other), 0);
        QCOMPARE(other.contrast, other.brightness);
        QCOMPARE(other.sharpness, other.brightness);
    }

    // A manual alarm of type 1200 reaches the alarm observers; without the live right 2026.
    void manualAlarm()
    {
        Alarms alarms;
        svcm()->AlarmAttachEvent(&alarms);
        // The trigger delivers one alarm of type 1200 whose sourceId is the channel.
        QCOMPARE(svcm()->AlarmTriggerEmergency(kLobby), 0);
        QList<CAlarmBean> got = alarms.take();
        QCOMPARE(got.size(), 1);
        QCOMPARE(int(got.first().alarmType), 1200);
        QCOMPARE(got.first().sourceId, kLobby);
        // Clearing 0x1 removes the live right, which the trigger needs.
        SvcTesting::SetChannelRights(kLobby, kAllRights & ~0x1);
        QCOMPARE(svcm()->AlarmTriggerEmergency(kLobby), int(SVC_ERR_NO_PERMISSION));
        QCOMPARE(svcm()->AlarmTriggerEmergency(999999), int(SVC_ERR_NOT_FOUND));
        // Refused triggers deliver nothing, and take waits for events first, so a late alarm would
        // still show up here.
        QVERIFY(alarms.take().isEmpty());
        // Detached before the local observer goes out of scope.
        svcm()->AlarmDetachEvent(&alarms);
    }

    // A dewarped fisheye pane writes the whole frame and its "_fisheye" twin.
    void fisheyeSnapshotTwin()
    {
        QCOMPARE(svcm()->AvPlayLive(kFisheyeCam, wnd(3), 0), 0);
        std::string path;
        // Without dewarping only the main file is written; the twin's name is built by inserting
        // _fisheye before the last dot.
        QCOMPARE(svcm()->AvSnapshot(wnd(3), 0, path), 0);
        QString file = QString::fromLocal8Bit(path.c_str());
        QVERIFY(QFileInfo::exists(file));
        const int dot = file.lastIndexOf(QLatin1Char('.'));
        QVERIFY(!QFileInfo::exists(file.left(dot) + QStringLiteral("_fisheye") + file.mid(dot)));
        // After AvSetFishEyePtzFixMode with 2, the next snapshot also writes the twin, and it must
        // load as an image.
        QCOMPARE(svcm()->AvSetFishEyePtzFixMode(wnd(3), 2, 0), 0);
        QCOMPARE(svcm()->AvSnapshot(wnd(3), 0, path), 0);
        file = QString::fromLocal8Bit(path.c_str());
        const int dot2 = file.lastIndexOf(QLatin1Char('.'));
        const QString twin = file.left(dot2) + QStringLiteral("_fisheye") + file.mid(dot2);
        QVERIFY(QFileInfo::exists(file));
        QVERIFY(QFileInfo::exists(twin));
        QVERIFY(!QImage(twin).isNull());
    }

    void fixedProcessorLoad()
    {
        int load = -1;
        // A fixed load is returned exactly; -1 removes it, and a value within 0..100 comes back
        // instead.
        SvcTesting::SetCpuLoad(86);
        QCOMPARE(svcm()->QueryCpuUtilization(load), 0);
        QCOMPARE(load, 86);
        SvcTesting::SetCpuLoad(-1);
        QCOMPARE(svcm()->QueryCpuUtilization(load), 0);
        QVERIFY(load >= 0 && load <= 100);
    }
};

QV_TEST_CLASS(TestSvcPaneTools)
#include "tst_svc_pane_tools.moc"
