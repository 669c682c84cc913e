/*
 * Exercises the tool actions of a playing live video pane against the testing service: burst,
 * manual, fisheye and zoom-composite snapshots, local and central recording, pointing and wheel
 * PTZ, digital zoom, fisheye mouse scaling, display ratio and the VCA overlay, manual alarms,
 * dialogs built through factories, the image settings dialog and the download of the played day.
 * Before each slot, init resets the service and logs in as admin; after it, cleanup drops the UI
 * seam handler and logs out. Results are read mostly from the service journal: callsOf filters the
 * recorded calls by operation name, and ptzCodes takes the command code out of each PTZ call.
 * PopCatcher collects the pop-up messages, and LivePane brings a pane to live play with a fixed
 * 640 x 360 display, so mouse positions map to known regions.
 */
#include "qv_test.h"
#include "qv_pop_catcher.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_org.h"
#include "svc_testing_video.h"
#include "uiseam.h"
#include "video_image_enhance.h"
#include "video_image_slider.h"
#include "video_manual_snap.h"
#include "video_pane_dialogs.h"
#include "video_play.h"
#include "video_play_ctrl.h"
#include "video_play_status_bean.h"
#include "video_playback_mgr.h"
#include "video_ptz_manager.h"
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QWheelEvent>

namespace {

// Set in the environment by initTestCase and used for the login in init, so the two places must
// use the same value.
const char* const kAdminPw = "Adm1n-secret";
// Channels of the testing service as these tests use them: kLobby is a plain camera whose id shows
// as "110" in alarm arguments, kPtz opens with pointing PTZ on, and kFisheye can be dewarped.
constexpr CHN_ID kLobby = 110;
constexpr CHN_ID kPtz = 113;
constexpr CHN_ID kFisheye = 114;

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Keeps the journal's order and matches the operation name exactly. An empty result means no such
// call, so tests can count calls with size().
QVector<SvcTesting::Call> callsOf(const QString& op)
{
    QVector<SvcTesting::Call> out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c;
    return out;
}

// The PTZ command codes sent, in order.
QList<int> ptzCodes()
{
    QList<int> out;
    for (const SvcTesting::Call& c : callsOf(QStringLiteral("PtzSetCommand")))
        out << c.args.section(QStringLiteral(", "), 1, 1).toInt();
    return out;
}

// Reads the current config of kind 2 first, so fields other than these four keep their values when
// it is written back. A failing QCOMPARE here returns only from this helper, and the calling test
// goes on.
void setSnapConfig(int count, int interval, int mode, int format = 1)
{
    CSnapshotParam p;
    svcm()->GetSysConfig(2, &p);
    p.nSnapCount = count;
    p.nSnapInterval = interval;
    p.nSnapMode = mode;
    p.nSnapFormat = format;
    QCOMPARE(svcm()->SetSysConfig(2, &p), 0);
}

// Files a pane reports written (snap_finished carries a reference).
struct Snaps
{
    QStringList files;
    // The pane is the connection's context, so the lambda is dropped with the pane. The Snaps
    // object must outlive every emit, because the lambda captures this.
    explicit Snaps(VideoPlay& pane)
    {
        QObject::connect(&pane, &VideoPlay::snap_finished, &pane, [this](QString& f) { files << f; });
    }
};

void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    // The triggering button is NoButton for moves and LeftButton for press and release alike,
    // while buttons is the held state, so callers pass NoButton on release. sendEvent delivers the
    // event at once, so the journal can be checked on the next line.
    QMouseEvent e(type, pos, w->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void wheel(QWidget* w, QPoint pos, int delta)
{
    // Only a vertical angle delta is sent, 120 per notch. In Qt, positive means the wheel turned
    // away from the user and negative means towards the user. The event is delivered at once, as
    // in mouse().
    QWheelEvent e(QPointF(pos), QPointF(w->mapToGlobal(pos)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// A playing live pane of 640 x 360 whose mouse handler knows its display.
struct LivePane
{
    VideoPlay pane{true, 0, 0};
    // Order matters here. The window must be exposed before play starts, and playType 2 must be
    // reached before the PTZ display is read. The display rect is forced to 0..639 x 0..359 only
    // once the manager has a width of its own, so that (20, 20) is top-left and (320, 180) is the
    // centre. A failing check returns from this constructor early.
    explicit LivePane(CHN_ID chn)
    {
        pane.resize(640, 360);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        pane.PlayLive(chn, 0);
        QTRY_COMPARE(pane.GetPlayStatus().playType, 2);
        QTRY_VERIFY(pane.GetPtzManager()->rcDisplay.width() > 0);
        pane.GetPtzManager()->SetDisplayRect(QPoint(0, 0), QPoint(639, 359));
        pane.RefreshPlayStatus();
    }
    VideoPtzManager* ptz() { return pane.GetPtzManager(); }
};

} // namespace

// QtTest runs initTestCase once, then each private slot with init before it and cleanup after it.
class TestVideoPaneTools : public QObject
{
    Q_OBJECT
private slots:
    // Runs before the first login in init, so the environment is set when the service is asked to
    // log in.
    void initTestCase() { qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw); }
    void init()
    {
        // The service is reset, and the journal cleared with it, before the login. A failure here
        // fails the test before its body runs.
        SvcTesting::Reset();
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPw, 0), 0);
    }
    void cleanup()
    {
        // Drops any dialog handler still installed, so a later test cannot reach a lambda whose
        // captured locals are gone.
        UiSeam::SetHandler(nullptr);
        svcm()->SessionLogout();
    }

    // A burst of 3 every 2 s takes pictures at about 0, 2 and 4 s and stops; a burst below 2
    // takes one picture.
    void burstOfSnapshots()
    {
        LivePane p(kLobby);
        setSnapConfig(3, 2, 0);
        qvtest::PopCatcher pops;
        Snaps taken(p.pane);
        QList<qint64> at;
        QElapsedTimer clock;
        // Records the time of each snapshot_finished. The clock starts only after the journal is
        // cleared, just before the click, so at[] holds milliseconds since the click.
        connect(&p.pane, &VideoPlay::snap_finished, this, [&]() { at << clock.elapsed(); });
        SvcTesting::ClearJournal();
        clock.start();
        p.pane.onClickContinuousSnap();
        // Allows up to 8 s for the three pictures due at about 0, 2 and 4 s.
        QTRY_COMPARE_WITH_TIMEOUT(at.size(), 3, 8000);
        // Coarse timers may fire up to 5 % early and run late on a busy machine.
        QVERIFY2(at[0] < 900 && at[1] >= 1800 && at[1] < 3000 && at[2] >= 3800 && at[2] < 5000,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(at[0]).arg(at[1]).arg(at[2])));
        QTest::qWait(2500);   // long enough for a fourth tick
        // Still 3 after the extra wait, so the burst stopped by itself instead of repeating.
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvSnapshot")), 3);
        // Each service snapshot has produced a reported file that exists on disk.
        QCOMPARE(taken.files.size(), 3);
        for (const QString& f : taken.files)
            QVERIFY(QFileInfo::exists(f));

        // Count 1 with interval 1 gives a single picture; the 1.5 s wait would let a second one
        // through at about 1 s if the burst ran.
        setSnapConfig(1, 1, 0);
        SvcTesting::ClearJournal();
        p.pane.onClickContinuousSnap();
        QTest::qWait(1500);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvSnapshot")), 1);
    }

    // Manual mode: the picture format reads 0 while the dialog is open and the old one after;
    // the dialog collects the pane's picture.
    void manualSnapshotDialog()
    {
        LivePane p(kLobby);
        // Manual mode 1 with format 1, so the test can see the format read 0 while the dialog is
        // open and 1 again afterwards.
        setSnapConfig(3, 1, 1, 1);
        int formatInside = -1;
        int items = -1;
        // The seam handler stands in for showing the dialog. For a ManualSnap it reads the config
        // while the dialog is up, starts one snap through the dialog's signal and counts the items
        // the dialog collected. It then returns an empty reply.
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            auto* dlg = qobject_cast<ManualSnap*>(r.dialog);
            if (!dlg)
                return reply;
            CSnapshotParam cfg;
            svcm()->GetSysConfig(2, &cfg);
            formatInside = cfg.nSnapFormat;
            emit dlg->start_Snap();
            items = dlg->Items().size();
            return reply;
        });
        qvtest::PopCatcher pops;
        p.pane.onClickSnap();
        // The handler ran inside onClickSnap, so its captures are already filled.
        QCOMPARE(formatInside, 0);
        QCOMPARE(items, 1);
        CSnapshotParam after;
        svcm()->GetSysConfig(2, &after);
        QCOMPARE(after.nSnapFormat, 1);
        QVERIFY(!p.pane.m_bSnapForDlg);
        const QVector<SvcTesting::Call> snaps = callsOf(QStringLiteral("AvSnapshot"));
        // Only one service snapshot was taken, although the configured count is 3.
        QCOMPARE(snaps.size(), 1);
        QVERIFY(snaps.first().args.endsWith(QStringLiteral(", 1")));
    }

    // The message names the file with " $" for each "$", and opens its folder.
    void snapshotMessage()
    {
        // The name is set before the pane plays. Each "$" in it must show as " $" in the message,
        // so "Gate$1" becomes "Gate $1".
        SvcTesting::SetChannelName(kLobby, QStringLiteral("Gate$1"));
        LivePane p(kLobby);
        setSnapConfig(3, 1, 0, 1);
        qvtest::PopCatcher pops;
        Snaps taken(p.pane);
        p.pane.onClickSnap();
        QCOMPARE(taken.files.size(), 1);
        const QString path = taken.files.first();
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(path.endsWith(QStringLiteral(".jpg")));
        const QList<PopMsg> msgs = pops.all();
        QCOMPARE(msgs.size(), 1);
        // Kind 2 for the success message; the refusals and failures in the other tests arrive as
        // kind 0.
        QCOMPARE(msgs.first().type, 2);
        QVERIFY2(msgs.first().text.startsWith(QStringLiteral("Snapshot succeeded (Gate $1_")), qPrintable(msgs.first().text));
        // The message carries folder and file as UTF-8 bytes, so they are decoded before comparing
        // with the reported path.
        QCOMPARE(QString::fromUtf8(msgs.first().path), QFileInfo(path).path());
        QCOMPARE(QString::fromUtf8(msgs.first().file), path);
    }

    // A dewarped fisheye pane reports two real files.
    void fisheyeSnapshotTwoFiles()
    {
        LivePane p(kFisheye);
        setSnapConfig(3, 1, 0, 1);
        // Dewarping on pane index 0 with a ceiling mount makes one Snap report two files.
        p.pane.SetFisheyeFixPtzMode(0, FISHEYE_FIX_CEIL, FISHEYE_PTZ_360_1PTZ, true);
        qvtest::PopCatcher pops;
        Snaps taken(p.pane);
        p.pane.Snap();
        QCOMPARE(taken.files.size(), 2);
        const QString first = taken.files.at(0);
        const QString second = taken.files.at(1);
        QVERIFY(QFileInfo::exists(first));
        QVERIFY(QFileInfo::exists(second));
        // The second name drops the first one's extension and adds "_fisheye.jpg", so
        // ".../a_1.jpg" gives ".../a_1_fisheye.jpg".
        QCOMPARE(second, first.left(first.lastIndexOf('.')) + QStringLiteral("_fisheye.jpg"));
    }

    // The zoom composite: the whole picture with the zoomed part framed, the part at full height beside it.
    void zoomComposite_data()
    {
        QTest::addColumn<QRectF>("zoom");
        QTest::addColumn<int>("width");
        // Width is the 1920 source plus the zoomed part scaled to the full height of 1080. A 960 x
        // 540 part scales by 2 to 1920 wide, and a 960 x 1080 part stays 960.
        QTest::newRow("top-left quarter") << QRectF(0, 0, 960, 540) << 1920 + 1920;
        QTest::newRow("left half") << QRectF(0, 0, 960, 1080) << 1920 + 960;
    }
    void zoomComposite()
    {
        QFETCH(QRectF, zoom);
        QFETCH(int, width);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("z.png"));
        // A uniform dark blue, so any yellow pixel can only come from the frame drawn around the
        // region.
        QImage img(1920, 1080, QImage::Format_RGB32);
        img.fill(QColor(0, 0, 80));
        QVERIFY(img.save(path));
        // The composite overwrites the file at path, which is why the same path is read back next.
        QVERIFY(VideoPlay::ComposeZoomSnapshot(path, QRect(0, 0, 1920, 1080), zoom));
        const QImage out(path);
        QCOMPARE(out.size(), QSize(width, 1080));
        // The frame's right edge lies on the region's right edge.
        QVERIFY(out.pixelColor(959, 300) == QColor(255, 255, 0) || out.pixelColor(960, 300) == QColor(255, 255, 0));
        // A pixel of the whole picture outside the region keeps the source colour.
        QCOMPARE(out.pixelColor(1500, 300), QColor(0, 0, 80));
        // Near the right edge, inside the scaled part, the colour is also unchanged.
        QCOMPARE(out.pixelColor(width - 10, 540), QColor(0, 0, 80));
        // An empty source rect makes composing fail. The file was already overwritten by then, so
        // this only checks the refusal.
        QVERIFY(!VideoPlay::ComposeZoomSnapshot(path, QRect(), zoom));
    }

    // Local recording is refused from 86 % processor load, started below.
    void localRecordingAndLoad()
    {
        LivePane p(kLobby);
        qvtest::PopCatcher pops;
        // 86 is refused and 85 is accepted below, which pins the limit between the two.
        SvcTesting::SetCpuLoad(86);
        SvcTesting::ClearJournal();
        p.pane.onClickRec(true);
        QCOMPARE(pops.texts(),
                 QStringList({"Failed to start local recording due to insufficient CPU resources."}));
        QVERIFY(SvcTesting::HasLog(QStringLiteral("CPU rate too high (rate: 86)"), 3));
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvStartRecord")), 0);
        // The record button is unchecked again after the refusal, although the click passed true.
        QVERIFY(!p.pane.GetPlayCtrl()->ui->btnRec->isChecked());
        SvcTesting::SetCpuLoad(85);
        p.pane.onClickRec(true);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvStartRecord")), 1);
        QCOMPARE(p.pane.GetPlayStatus().localRecord, 1);
        // OnRec toggles, so with local recording on it stops it, and the service sees one stop.
        p.pane.OnRec();
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvStopRecord")), 1);
        QCOMPARE(p.pane.GetPlayStatus().localRecord, 0);
    }

    // Without the Snapshot and Local Recording rows on the camera, both are refused with the
    // service's text, nothing is written and the record button stays off.
    void refusedSavesAreTold()
    {
        LivePane p(kLobby);
        setSnapConfig(1, 1, 0, 1);
        SvcTesting::SetChannelRights(kLobby, 0x1 | 0x2);   // live view and playback only
        qvtest::PopCatcher pops;
        Snaps taken(p.pane);
        p.pane.onClickSnap();
        p.pane.onClickRec(true);
        // No file is reported, because the snapshot was refused before anything was written.
        QVERIFY(taken.files.isEmpty());
        const QString refused = QStringLiteral("You do not have device or operate permission.");
        // One message for the snapshot and one for the recording, with the same text and in that
        // order.
        QCOMPARE(pops.texts(), (QStringList{refused, refused}));
        QCOMPARE(pops.kinds(), (QList<int>{0, 0}));
        QVERIFY(!p.pane.GetPlayCtrl()->ui->btnRec->isChecked());
        QCOMPARE(p.pane.GetPlayStatus().localRecord, 0);
        // Passing -1 puts the channel's rights back before the test ends.
        SvcTesting::SetChannelRights(kLobby, -1);
    }

    // OnManualRec toggles central recording on and then off, with one message each. A start made
    // to fail with the injected code 2026 leaves it off and adds a kind 0 message.
    void centralRecording()
    {
        LivePane p(kLobby);
        qvtest::PopCatcher pops;
        p.pane.OnManualRec();
        QCOMPARE(p.pane.GetPlayStatus().centralRecord, 1);
        p.pane.OnManualRec();
        QCOMPARE(p.pane.GetPlayStatus().centralRecord, 0);
        QCOMPARE(pops.texts(), QStringList({"Central recording started.", "Central recording stopped."}));
        SvcTesting::FailNext(QStringLiteral("AvStartManualRec"), 2026);
        p.pane.OnManualRec();
        QCOMPARE(p.pane.GetPlayStatus().centralRecord, 0);
        QCOMPARE(pops.kinds().last(), 0);
    }

    // Pointing PTZ: a top-left press sends 1794, each move there again, the release 2312
    // unless a patrol runs; the centre sends nothing.
    void pointingPtz()
    {
        LivePane p(kPtz);
        // The PTZ channel's pane opens with pointing PTZ on, so no switch is needed first.
        QVERIFY(p.ptz()->bMousePtz);
        SvcTesting::ClearJournal();
        mouse(&p.pane, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton);
        mouse(&p.pane, QEvent::MouseMove, QPoint(25, 22), Qt::LeftButton);
        mouse(&p.pane, QEvent::MouseMove, QPoint(30, 24), Qt::LeftButton);
        mouse(&p.pane, QEvent::MouseButtonRelease, QPoint(30, 24), Qt::NoButton);
        // The press sends 1794 and each move inside the top-left region sends it again, so a move
        // is resent even when the region does not change. The release sends 2312.
        QCOMPARE(ptzCodes(), QList<int>({1794, 1794, 1794, 2312}));

        // With a patrol running, a press and release at the bottom centre give only 1028, and no
        // 2312 follows the release.
        SvcTesting::SetPatrolRunning(kPtz, true);
        SvcTesting::ClearJournal();
        mouse(&p.pane, QEvent::MouseButtonPress, QPoint(320, 350), Qt::LeftButton);
        mouse(&p.pane, QEvent::MouseButtonRelease, QPoint(320, 350), Qt::NoButton);
        QCOMPARE(ptzCodes(), QList<int>({1028}));

        SvcTesting::ClearJournal();
        mouse(&p.pane, QEvent::MouseButtonPress, QPoint(320, 180), Qt::LeftButton);
        // The centre of 640 x 360 sends nothing on press.
        QCOMPARE(ptzCodes(), QList<int>());
    }

    // Wheel steps send 770 or 772 and one 2313 about 400 ms after the last step.
    void wheelZoomStops()
    {
        LivePane p(kPtz);
        QElapsedTimer clock;
        SvcTesting::ClearJournal();
        wheel(&p.pane, QPoint(320, 180), 120);
        wheel(&p.pane, QPoint(320, 180), 120);
        // The clock starts after both steps, so the 350 ms bound is measured from the last step
        // and allows 50 ms below the 400 ms delay.
        clock.start();
        QCOMPARE(ptzCodes(), QList<int>({770, 770}));
        // Waits for the delayed 2313. Two quick steps still give only one.
        QTRY_COMPARE(ptzCodes().size(), 3);
        QVERIFY(clock.elapsed() >= 350);
        QCOMPARE(ptzCodes().last(), 2313);
        wheel(&p.pane, QPoint(320, 180), -120);
        // A step towards the user sends 772 and then its own delayed 2313, so five codes in all.
        QTRY_COMPARE(ptzCodes().size(), 5);
        QCOMPARE(ptzCodes().mid(3), QList<int>({772, 2313}));
    }

    // Digital zoom on switches optical positioning and pointing PTZ off; a 16 x 9 drag on a
    // 640 x 360 display zooms into a 32 x 18 area; off again lets pointing PTZ back.
    void digitalZoomByRectangle()
    {
        LivePane p(kPtz);
        // Optical positioning is switched on first, so the test can see digital zoom switch it
        // off.
        QCOMPARE(svcm()->AvSetOpticsStatus(p.pane.GetPlayWnd()), 0);
        p.pane.RefreshPlayStatus();
        SvcTesting::ClearJournal();
        p.pane.onClickZoom();
        // Turning digital zoom on makes exactly one AvSet3DPosition call.
        QVERIFY(callsOf(QStringLiteral("AvSet3DPosition")).size() == 1);
        QTRY_COMPARE(p.pane.GetPlayStatus().digitalZoom, 1);
        QCOMPARE(p.pane.GetPlayStatus().opticsStatus, 0);
        QVERIFY(!p.ptz()->bMousePtz);
        QVERIFY(p.pane.GetPlayCtrl()->ui->btnZoom->isChecked());

        SvcTesting::ClearJournal();
        mouse(&p.pane, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
        mouse(&p.pane, QEvent::MouseMove, QPoint(116, 109), Qt::LeftButton);
        mouse(&p.pane, QEvent::MouseButtonRelease, QPoint(116, 109), Qt::NoButton);
        // While digital zoom is on, the drag sends no PTZ codes.
        QVERIFY(ptzCodes().isEmpty());
        const QVector<SvcTesting::Call> zooms = callsOf(QStringLiteral("AvDigitalZoom"));
        QCOMPARE(zooms.size(), 1);
        // Start at (100, 100), the 16 x 9 drag to (116, 109) doubled to 32 x 18, then the 640 x
        // 360 display size.
        QVERIFY2(zooms.first().args.endsWith(QStringLiteral("100, 100, 32, 18, 640, 360")),
                 qPrintable(zooms.first().args));
        int zoomed = 0;
        QCOMPARE(svcm()->AvGetAreaZoomStatus(p.pane.GetPlayWnd(), zoomed), 0);
        QCOMPARE(zoomed, 1);
        QCOMPARE(p.ptz()->fZoomFactor, 20.0f);

        // A wheel step towards the user zooms in by 0.07; steps away bring the whole picture back.
        wheel(&p.pane, QPoint(320, 180), -120);
        // Step -120 is towards the user, and it raises the factor from 20 by 0.07.
        QCOMPARE(p.ptz()->fZoomFactor, 20.07f);
        // Steps away lower the factor until it reaches 1.0; the 300-step cap keeps the loop finite
        // if it never does.
        for (int i = 0; i < 300 && p.ptz()->fZoomFactor > 1.0f; ++i)
            wheel(&p.pane, QPoint(320, 180), 120);
        QCOMPARE(p.ptz()->fZoomFactor, 1.0f);
        // Back at 1.0, area zoom reads off and the manager is selecting a rectangle again.
        QVERIFY(p.ptz()->bSelecting);
        QCOMPARE(svcm()->AvGetAreaZoomStatus(p.pane.GetPlayWnd(), zoomed), 0);
        QCOMPARE(zoomed, 0);

        p.pane.onClickZoom();
        QTRY_COMPARE(p.pane.GetPlayStatus().digitalZoom, 0);
        // Digital zoom off gives pointing PTZ back.
        QVERIFY(p.ptz()->bMousePtz);
    }

    // Fisheye events are scaled to 0..10000 and skipped before the pane knows its size.
    void fisheyeScaling()
    {
        LivePane p(kFisheye);
        p.pane.SetFisheyeFixPtzMode(0, FISHEYE_FIX_CEIL, FISHEYE_PTZ_360_1PTZ, true);
        // The digital zoom button is hidden while the pane dewarps.
        QVERIFY(p.pane.GetPlayCtrl()->ui->btnZoom->isHidden());
        VideoPtzManager* m = p.ptz();
        m->SetPaneSize(640, 360);
        SvcTesting::ClearJournal();
        // The point lies outside the pane: x 640 of 640 is sent as 10000, and y -5 is sent as 0.
        m->OnMousePress(QPoint(640, -5));
        QVector<SvcTesting::Call> calls = callsOf(QStringLiteral("AvFishEyeOnMouseEvent"));
        QCOMPARE(calls.size(), 1);
        QVERIFY2(calls.first().args.endsWith(QStringLiteral("1, 0, 0, 10000, 0")), qPrintable(calls.first().args));
        // With a zero pane size the press sends nothing, so the count stays at 1.
        m->SetPaneSize(0, 0);
        m->OnMousePress(QPoint(10, 10));
        QCOMPARE(callsOf(QStringLiteral("AvFishEyeOnMouseEvent")).size(), 1);
        // Another pane's index changes nothing.
        p.pane.SetFisheyeFixPtzMode(3, FISHEYE_FIX_CEIL, FISHEYE_PTZ_ORIGINAL, false);
        QVERIFY(p.pane.GetPlayCtrl()->ui->btnZoom->isHidden());
    }

    // Scale and stretch set the ratio and leave digital zoom; a VCA switch that fails leaves
    // the overlay marked off.
    void ratioAndVca()
    {
        LivePane p(kLobby);
        p.pane.onClickZoom();
        QTRY_COMPARE(p.pane.GetPlayStatus().digitalZoom, 1);
        // Stretch sets ratio 0 and also takes the pane out of digital zoom; scale then sets ratio
        // 1.
        p.pane.OnStretch();
        QTRY_COMPARE(p.pane.GetPlayStatus().displayRatio, 0);
        QTRY_COMPARE(p.pane.GetPlayStatus().digitalZoom, 0);
        p.pane.onScale();
        QTRY_COMPARE(p.pane.GetPlayStatus().displayRatio, 1);

        qvtest::PopCatcher pops;
        // The clicks toggle the rule overlay on, off and on. The fourth click, with AvSetIvaState
        // made to fail, leaves the flag off and shows a single kind 0 message.
        p.pane.OnClickIva();
        QVERIFY(p.pane.GetPanelFlags().bVcaRule);
        bool iva = false, smart = false, band = false;
        // PaneOverlays reads the overlay states the service holds for the pane's window.
        QVERIFY(SvcTesting::PaneOverlays(p.pane.GetPlayWnd(), iva, smart, band));
        QVERIFY(iva);
        p.pane.OnClickIva();
        QVERIFY(!p.pane.GetPanelFlags().bVcaRule);
        p.pane.OnClickIva();
        SvcTesting::FailNext(QStringLiteral("AvSetIvaState"), 11);
        p.pane.OnClickIva();
        QVERIFY(!p.pane.GetPanelFlags().bVcaRule);
        QCOMPARE(pops.kinds(), QList<int>({0}));
    }

    // A manual alarm goes for the pane's channel; after a failed status read nothing is raised.
    void manualAlarm()
    {
        LivePane p(kLobby);
        qvtest::PopCatcher pops;
        SvcTesting::ClearJournal();
        p.pane.onClickAlarm();
        QVector<SvcTesting::Call> alarms = callsOf(QStringLiteral("AlarmTriggerEmergency"));
        QCOMPARE(alarms.size(), 1);
        // The alarm's only argument is the pane's channel, kLobby.
        QCOMPARE(alarms.first().args, QStringLiteral("110"));
        // With the next status read failing, the second click raises no alarm and shows one kind 0
        // message instead.
        SvcTesting::FailNext(QStringLiteral("AvPlayGetStatus"), 11);
        p.pane.onClickAlarm();
        QCOMPARE(callsOf(QStringLiteral("AlarmTriggerEmergency")).size(), 1);
        QCOMPARE(pops.kinds(), QList<int>({0}));
    }

    // The dialogs of higher areas: nothing without a factory; with one, run with the pane's
    // facts; an accepted wall selection without a window only logs.
    void higherAreaDialogs()
    {
        LivePane p(kLobby);
        QStringList asked;
        // Records each dialog's object name, empty when there is none, and accepts every dialog
        // with result 1.
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            asked << (r.dialog ? r.dialog->objectName() : QString());
            UiSeam::Reply reply;
            reply.result = 1;
            return reply;
        });
        p.pane.OnAlarmOut();
        p.pane.OnPlayToVideoWall();
        p.pane.OnRecordCut(100, 200);
        // Without factories none of the three actions shows a dialog.
        QVERIFY(asked.isEmpty());

        CHN_ID outChn = 0;
        int cutSource = -1, cutType = -1;
        VideoPaneDialogs::SetAlarmOutFactory([&](CHN_ID chn, QWidget*) {
            outChn = chn;
            auto* d = new QDialog;
            d->setObjectName(QStringLiteral("alarmout"));
            return d;
        });
        VideoPaneDialogs::SetRecordCutFactory([&](CHN_ID, N_TIME_T, N_TIME_T, int source, int type, QWidget*) {
            cutSource = source;
            cutType = type;
            auto* d = new QDialog;
            d->setObjectName(QStringLiteral("cut"));
            return d;
        });
        // The second function returns false for every dialog and window handle, so the accepted
        // wall selection finds no window and only logs.
        VideoPaneDialogs::SetWallSelectFactory([]() { return new QDialog; }, [](QDialog*, N_HWND) { return false; });
        p.pane.OnAlarmOut();
        p.pane.OnRecordCut(100, 200);
        p.pane.OnPlayToVideoWall();
        // The wall selection dialog has no object name, which gives the empty entry.
        QCOMPARE(asked, QStringList({"alarmout", "cut", ""}));
        QCOMPARE(outChn, kLobby);
        QCOMPARE(cutSource, 2);   // a live pane clips the device's recordings
        // The record-cut factory receives type 18 from a live pane.
        QCOMPARE(cutType, 18);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Select pane is null"), 4));
        // The factories are cleared so later tests see none.
        VideoPaneDialogs::SetAlarmOutFactory(nullptr);
        VideoPaneDialogs::SetRecordCutFactory(nullptr);
        VideoPaneDialogs::SetWallSelectFactory(nullptr, nullptr);
    }

    // Opening reads once and writes nothing; Reset writes once with 128 four times; many quick
    // changes leave the last value on the device; the wheel moves nothing.
    void imageSettings()
    {
        CImageEnhanceInfo start;
        start.brightness = 300;
        start.contrast = 40;
        // Brightness 300 is rejected with SVC_ERR_RANGE, and 200 is accepted as the starting
        // state.
        QCOMPARE(svcm()->SetImageEnhanceInfo(kLobby, start), int(SVC_ERR_RANGE));
        start.brightness = 200;
        QCOMPARE(svcm()->SetImageEnhanceInfo(kLobby, start), 0);
        SvcTesting::ClearJournal();
        // Building the dialog reads the values once and writes nothing.
        ImageEnhance dlg(kLobby, nullptr);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("GetImageEnhanceInfo")), 1);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("SetImageEnhanceInfo")), 0);
        QCOMPARE(dlg.ui->Brightness_value->text(), QStringLiteral("200"));
        QCOMPARE(dlg.ui->Contrast_value->text(), QStringLiteral("40"));
        QCOMPARE(dlg.ui->ContrastSlider->value(), 40);
        QCOMPARE(dlg.ui->BrightnessSlider->toolTip(), QStringLiteral("200"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Video Settings"));

        // Fifty quick changes from 5 to 250. Writes run on ApplyPool, so the test waits for the
        // pool before reading the device, which must hold the last value, 250.
        for (int v = 1; v <= 50; ++v)
            dlg.ui->SaturationSlider->setValue(v * 5);
        QVERIFY(ImageEnhance::ApplyPool()->waitForDone(5000));
        CImageEnhanceInfo now;
        QCOMPARE(svcm()->GetImageEnhanceInfo(kLobby, now), 0);
        QCOMPARE(now.saturation, 250);
        QCOMPARE(now.brightness, 200);
        QCOMPARE(dlg.ui->Saturation_value->text(), QStringLiteral("250"));

        SvcTesting::ClearJournal();
        QTest::mouseClick(dlg.ui->btndefaultvalue, Qt::LeftButton);
        QVERIFY(ImageEnhance::ApplyPool()->waitForDone(5000));
        const QVector<SvcTesting::Call> sets = callsOf(QStringLiteral("SetImageEnhanceInfo"));
        QCOMPARE(sets.size(), 1);
        // The channel, then 128 for each of the four values, in a single write.
        QCOMPARE(sets.first().args, QStringLiteral("110, 128, 128, 128, 128"));
        QCOMPARE(dlg.ui->SharpnessSlider->toolTip(), QStringLiteral("128"));

        // Return on an emptied field keeps its value.
        dlg.ui->Contrast_value->setText(QString());
        dlg.ui->Contrast_value->setFocus();
        QTest::keyClick(dlg.ui->Contrast_value, Qt::Key_Return);
        QVERIFY(ImageEnhance::ApplyPool()->waitForDone(5000));
        QCOMPARE(svcm()->GetImageEnhanceInfo(kLobby, now), 0);
        QCOMPARE(now.contrast, 128);
        QCOMPARE(dlg.ui->ContrastSlider->value(), 128);
        QCOMPARE(dlg.ui->Contrast_value->text(), QStringLiteral("128"));

        SvcTesting::ClearJournal();
        // A wheel over the slider changes neither the slider nor the device.
        wheel(dlg.ui->BrightnessSlider, QPoint(5, 5), 120);
        QCOMPARE(dlg.ui->BrightnessSlider->value(), 128);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("SetImageEnhanceInfo")), 0);
    }

    // A value typed with Return while another field is emptied or holds an entry its validator
    // rejects: the typed value reaches the device; an emptied field keeps its value, one above
    // the range counts as the service was told.
    void typedValueBesideAnInvalidField_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<int>("brightness");
        QTest::newRow("empty") << QString() << 100;
        QTest::newRow("above 255") << QStringLiteral("300") << 255;
    }
    void typedValueBesideAnInvalidField()
    {
        QFETCH(QString, other);
        QFETCH(int, brightness);
        CImageEnhanceInfo start;
        start.brightness = 100;
        start.contrast = 40;
        start.saturation = 60;
        start.sharpness = 80;
        QCOMPARE(svcm()->SetImageEnhanceInfo(kLobby, start), 0);
        ImageEnhance dlg(kLobby, nullptr);
        // The brightness field is cleared and filled with other but not confirmed. Saturation is
        // then typed and confirmed with Return.
        dlg.ui->Brightness_value->selectAll();
        QTest::keyClick(dlg.ui->Brightness_value, Qt::Key_Backspace);
        QTest::keyClicks(dlg.ui->Brightness_value, other);
        QCOMPARE(dlg.ui->Brightness_value->text(), other);
        SvcTesting::ClearJournal();
        dlg.ui->Saturation_value->selectAll();
        QTest::keyClicks(dlg.ui->Saturation_value, QStringLiteral("77"));
        QTest::keyClick(dlg.ui->Saturation_value, Qt::Key_Return);
        QVERIFY(ImageEnhance::ApplyPool()->waitForDone(5000));

        const QVector<SvcTesting::Call> sets = callsOf(QStringLiteral("SetImageEnhanceInfo"));
        QVERIFY(!sets.isEmpty());
        // Every write carries the expected brightness: 100 when its field is emptied and 255 when
        // 300 was typed, with contrast 40, saturation 77 and sharpness 80.
        const QString sent = QStringLiteral("%1, %2, 40, 77, 80").arg(kLobby).arg(brightness);
        for (const SvcTesting::Call& c : sets)
            QCOMPARE(c.args, sent);
        CImageEnhanceInfo now;
        QCOMPARE(svcm()->GetImageEnhanceInfo(kLobby, now), 0);
        QCOMPARE(now.saturation, 77);
        QCOMPARE(now.brightness, brightness);
        QCOMPARE(dlg.ui->Saturation_value->text(), QStringLiteral("77"));
        QCOMPARE(dlg.ui->SaturationSlider->value(), 77);
        QCOMPARE(dlg.ui->Brightness_value->text(), QString::number(brightness));
    }

    // The download of an instant playback's day, and the controller's play date.
    void downloadOfThePlayedDay()
    {
        LivePane p(kLobby);
        QSignalSpy spy(&p.pane, &VideoPlay::download_event);
        p.pane.OnDownload();
        QCOMPARE(spy.size(), 1);
        const QDate today = QDate::currentDate();
        // The signal spans today from 00:00:00 to 23:59:59 local time, in seconds since the epoch.
        QCOMPARE(spy.first().at(0).toLongLong(), QDateTime(today, QTime(0, 0)).toSecsSinceEpoch());
        QCOMPARE(spy.first().at(1).toLongLong(), QDateTime(today, QTime(23, 59, 59)).toSecsSinceEpoch());
    }
};

// The moc include that follows supplies the Q_OBJECT meta-code for the class defined in this .cpp.
QV_TEST_CLASS(TestVideoPaneTools)
#include "tst_video_pane_tools.moc"
