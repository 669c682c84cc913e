/*
 * Checks the overlays a video pane draws over its picture: the VideoPlayCtrl button bar, the
 * VideoPlayStatus indicator strip and the VideoPlayStatusBean joining them. The Pane helper builds
 * all three on one frame, feeds a play status and a capability mask through the bean in that
 * order, and reads back which bar buttons are shown. Other cases drive the strip alone, the
 * camera-info line, the speed and volume pop-ups and the timer that enter and leave events start
 * and stop. Before each test the service double is reset and an admin session opened, so injected
 * failures and journals never carry over.
 */
#include "qv_test.h"
#include "svc_testing.h"
#include "video_play_ctrl.h"
#include "video_play_status.h"
#include "video_play_status_bean.h"
#include "video_speed.h"
#include "video_volume.h"
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QMovie>

namespace {
N_HWND fakeWindow()
{
    // A fixed non-null handle value; no window is created for it.
    return reinterpret_cast<N_HWND>(quintptr(0x7a11));
}

// A pane's overlays as the pane builds them: bar and strip in one frame, the record on top.
struct Pane
{
    QWidget frame;
    VideoPlayCtrl* ctrl = nullptr;
    VideoPlayStatus* strip = nullptr;
    VideoPlayStatusBean* bean = nullptr;
    Pane()
    {
        frame.resize(640, 360);
        // The bar and strip are children of frame and are deleted with it; the bean is built last
        // because it takes both.
        ctrl = new VideoPlayCtrl(fakeWindow(), &frame);
        strip = new VideoPlayStatus(&frame);
        bean = new VideoPlayStatusBean(ctrl, strip);
        frame.show();
        ctrl->show();
    }
    // Only the bean is deleted by hand; the destructor body runs before frame is destroyed, so the
    // bean never outlives the widgets it refers to.
    ~Pane() { delete bean; }

    // Names of the capability buttons currently shown, in bar order.
    QStringList shownButtons() const
    {
        QStringList out;
        const Ui_VideoPlayCtrl* u = ctrl->ui;
        // The order of this list is the order expected in each data row, so a new button must be
        // added here in bar order.
        for (QPushButton* b : {u->btnPlay, u->btnSnap, u->btnRec, u->btnFisheye, u->btnPtz, u->btnZoom, u->btnCut,
                               u->btnSound, u->btnIntercom, u->btnPlayBack, u->btnStop, u->btnAlarmOut,
                               u->btnImageEnhance})
            if (b->isVisibleTo(ctrl))
                out << b->objectName();
        return out;
    }
    void refresh(int playType, unsigned mask, bool live, int screen, int paused = 0)
    {
        CPlayStatusBean s;
        s.playType = playType;
        // Any non-zero type counts as playing; 0 is idle.
        s.playing = playType != 0;
        s.paused = paused;
        // Status first: ApplyCapability then works on the status just set.
        bean->SetPlayStatus(s, live);
        bean->ApplyCapability(mask, live, screen);
    }
};

void enter(QWidget* w)
{
    // Sent straight to the widget, so hover code runs without moving a real cursor.
    QEvent e(QEvent::Enter);
    QApplication::sendEvent(w, &e);
}
} // namespace

class TestVideoPaneControls : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }

    void capabilityMaskMapsToButtons_data()
    {
        QTest::addColumn<int>("playType");
        QTest::addColumn<uint>("mask");
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("screen");
        QTest::addColumn<QStringList>("buttons");
        // Idle with no bits shows nothing, not even the play button.
        QTest::newRow("idle, no bits") << 0 << 0u << true << 1 << QStringList();
        QTest::newRow("live, every bit")
            << 2 << 0xFFFFu << true << 1
            << QStringList({"Snapshot", "RecordStart", "FishEye", "ZoomStart", "CutBegin", "Sound", "Intercom",
                            "InstantPlayback", "AlarmOut", "ImageEnhance"});
        // Clearing bit 0x1 replaces FishEye with Ptz; the two never appear together in these rows.
        QTest::newRow("live, PTZ without fisheye")
            << 2 << (0xFFFFu & ~0x1u) << true << 1
            << QStringList({"Snapshot", "RecordStart", "Ptz", "ZoomStart", "CutBegin", "Sound", "Intercom",
                            "InstantPlayback", "AlarmOut", "ImageEnhance"});
        // Type 4 on a live pane shows play, snapshot and the stop of instant playback.
        QTest::newRow("instant playback on a live pane")
            << 4 << (0x40u | 0x100u | 0x20u) << true << 1
            << QStringList({"Resume1", "Snapshot", "StopInstantPlayback"});
        // On a pane that is not live, four bits give only Sound.
        QTest::newRow("playback pane: no live-only buttons")
            << 3 << (0x200u | 0x800u | 0x8000u | 0x1000u) << false << 1 << QStringList({"Sound"});
        // Type 4, not live, on screen 5 with no bits: play is shown, stop is not.
        QTest::newRow("restricted, not live, type 4: play but no stop")
            << 4 << 0u << false << 5 << QStringList({"Resume1"});
        // The same PTZ bit shows Ptz on screen 12 but not on screen 5 or 14.
        QTest::newRow("screen 12 keeps PTZ") << 2 << 0x80u << true << 12 << QStringList({"Ptz"});
        // On screen 5 bit 0x100 is dropped too, so nothing is shown.
        QTest::newRow("screen 5 drops PTZ and clip") << 2 << (0x80u | 0x100u) << true << 5 << QStringList();
        QTest::newRow("screen 14 drops PTZ") << 2 << 0x80u << true << 14 << QStringList();
        QTest::newRow("restricted leaves instant as the form has it")
            << 2 << 0x2000u << true << -1 << QStringList({"InstantPlayback"});
        // Bits above 0xFFFF have no effect.
        QTest::newRow("other bits ignored") << 2 << 0xFFFF0000u << true << 1 << QStringList();
    }
    void capabilityMaskMapsToButtons()
    {
        QFETCH(int, playType);
        QFETCH(uint, mask);
        QFETCH(bool, live);
        QFETCH(int, screen);
        QFETCH(QStringList, buttons);
        Pane p;
        p.refresh(playType, mask, live, screen);
        // the play/pause rule reads the restriction of the previous refresh
        p.refresh(playType, mask, live, screen);
        QCOMPARE(p.shownButtons(), buttons);
    }

    void instantPlaybackOnLivePane()
    {
        Pane p;
        // Paused instant playback (type 4) with bits 0x40, 0x100 and 0x4000.
        p.refresh(4, 0x40u | 0x100u | 0x4000u, true, 1, 1);
        // In instant playback the local record, clip and central record capabilities stay off even
        // when their bits are given.
        QVERIFY(!p.bean->bLocalRecCap && !p.bean->bClipCap && !p.bean->bCentralRecCap);
        QVERIFY(p.strip->bInstant && p.strip->bPaused);
        // Paused, so the play button is unchecked and offers Play.
        QVERIFY(!p.ctrl->ui->btnPlay->isChecked());
        QCOMPARE(p.ctrl->ui->btnPlay->toolTip(), QString("Play"));
        // Back to live: the instant flag clears, and with nothing else to show the strip hides.
        p.refresh(2, 0x40u, true, 1);
        QVERIFY(!p.strip->bInstant);
        QVERIFY(p.strip->isHidden());
    }

    void fisheyeViewHidesZoomAndIsClearedByOtherChannel()
    {
        Pane p;
        p.refresh(2, 0x1u | 0x4u, true, 1);
        // The view flag is set directly; the next refresh applies it.
        p.bean->bFisheyeView = true;
        p.refresh(2, 0x1u | 0x4u, true, 1);
        // In fisheye view the zoom button is hidden.
        QVERIFY(!p.ctrl->ui->btnZoom->isVisibleTo(p.ctrl));
        // Without bit 0x1, both the view and the capability clear and zoom returns.
        p.refresh(2, 0x4u, true, 1);
        QVERIFY(!p.bean->bFisheyeView && !p.bean->bFisheyeCap);
        QVERIFY(p.ctrl->ui->btnZoom->isVisibleTo(p.ctrl));
    }

    void settersRetitleButtons()
    {
        Pane p;
        // Every bit except 0x1, so all the retitled buttons exist.
        p.refresh(2, 0xFFFFu & ~0x1u, true, 1);
        p.bean->SetLocalRecording(true);
        QCOMPARE(p.ctrl->ui->btnRec->toolTip(), QString("Stop Local Recording"));
        // Local recording is also stored in the bean's play status.
        QCOMPARE(p.bean->oPlayStatus.localRecord, 1);
        p.bean->SetIntercom(true);
        QCOMPARE(p.ctrl->ui->btnIntercom->toolTip(), QString("Stop Two-way Audio"));
        // Two-way audio is mirrored on the strip.
        QVERIFY(p.strip->bIntercom);
        p.bean->SetClipping(true);
        QCOMPARE(p.ctrl->ui->btnCut->toolTip(), QString("Stop Clipping"));
        p.bean->SetZoomChecked(true);
        QCOMPARE(p.ctrl->ui->btnZoom->toolTip(), QString("Disable Digital Zoom"));
        p.bean->SetSound(true);
        QCOMPARE(p.ctrl->ui->btnSound->toolTip(), QString("Turn Audio Off"));
        // without the audio bit SetSound only hides the button
        p.refresh(2, 0, true, 1);
        p.bean->SetSound(true);
        QVERIFY(!p.ctrl->ui->btnSound->isVisibleTo(p.ctrl));
    }

    void stripWidthFollowsIndicators_data()
    {
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("central");
        QTest::addColumn<bool>("paused");
        // Each shown indicator is 16 pixels: close, the recording label and the pause mark, so all
        // three give 48.
        QTest::addColumn<int>("width");   // 0: hidden
        QTest::newRow("nothing") << false << false << false << false << 0;
        QTest::newRow("close only") << true << false << false << false << 16;
        // Local and central recording share one label and count once.
        QTest::newRow("both recordings, one label") << false << true << true << false << 16;
        QTest::newRow("close, recording, paused") << true << true << false << true << 48;
    }
    void stripWidthFollowsIndicators()
    {
        QFETCH(bool, close);
        QFETCH(bool, local);
        QFETCH(bool, central);
        QFETCH(bool, paused);
        QFETCH(int, width);
        QWidget frame;
        frame.show();
        VideoPlayStatus strip(&frame);
        // The strip's object name is VideoFrame.
        QCOMPARE(strip.objectName(), QString("VideoFrame"));
        QVERIFY(strip.isHidden());
        QSignalSpy sized(&strip, &VideoPlayStatus::size_changed);
        strip.SetLocalRec(local);
        strip.SetCentralRec(central);
        strip.SetPaused(paused);
        strip.SetCloseVisible(close);
        // size_changed fires at least once for each of the four setters.
        QVERIFY(sized.count() >= 4);
        QCOMPARE(strip.isVisible(), width > 0);
        // A hidden strip measures 1, not 0.
        QCOMPARE(strip.width(), width > 0 ? width : 1);
        QCOMPARE(strip.ui->btnClose->isVisibleTo(&strip), close);
        QCOMPARE(strip.ui->labelRecStatus->isVisibleTo(&strip), local || central);
    }

    void leavingKeepsRecordingIndicator()
    {
        QWidget frame;
        frame.show();
        VideoPlayStatus strip(&frame);
        strip.SetLocalRec(true);
        strip.SetCloseVisible(true);
        // Recording label plus close button: 2 x 16 = 32.
        QCOMPARE(strip.width(), 32);
        strip.SetCloseVisible(false);
        QVERIFY(strip.isVisible());
        // Removing the close button leaves the recording label, so the strip stays shown at 16.
        QCOMPARE(strip.width(), 16);
        QVERIFY(!strip.ui->btnClose->isVisibleTo(&strip));
        // The animation resource loads.
        QVERIFY(QMovie(":/pic/gif/recording.gif").isValid());
    }

    void camInfoLine_data()
    {
        QTest::addColumn<QString>("failOp");
        QTest::addColumn<QString>("line");
        // %1 marks a bit rate that changes between runs; only the text around it is compared.
        QTest::newRow("both") << QString() << "(1920x1080, %1)";
        // Without statistics the line keeps only the picture size.
        QTest::newRow("no bit rate") << "AvVideoGetStatistics" << "(1920x1080)";
        // Without a picture size the whole line is empty, even when a bit rate is known.
        QTest::newRow("no picture size") << "AvVideoGetPictureSize" << "";
    }
    void camInfoLine()
    {
        QFETCH(QString, failOp);
        QFETCH(QString, line);
        Pane p;
        if (!failOp.isEmpty())
            SvcTesting::FailNext(failOp, 1);
        p.ctrl->OnUpdateCamInfo();
        const QString text = p.ctrl->ui->labCamInfo->text();
        if (line.contains("%1")) {
            QVERIFY2(text.startsWith("(1920x1080, ") && text.endsWith("Mbps)"), qPrintable(text));
        } else {
            QCOMPARE(text, line);
        }
    }

    void showPlaySpeedMapsFastSpeeds_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("text");
        // Speeds 3, 5 and 7 map to 1x, 4x and 16x.
        QTest::newRow("1x") << 3 << "1x";
        QTest::newRow("4x") << 5 << "4x";
        QTest::newRow("16x") << 7 << "16x";
        // 2 and 8 are unmapped and leave the text of the call before: speed 6 shows 8x.
        QTest::newRow("2 unmapped") << 2 << "8x";
        QTest::newRow("8 unmapped") << 8 << "8x";
    }
    void showPlaySpeedMapsFastSpeeds()
    {
        QFETCH(int, speed);
        QFETCH(QString, text);
        Pane p;
        // Sets a known text first so the unmapped rows have something to keep.
        p.ctrl->ShowPlaySpeed(6);
        p.ctrl->ShowPlaySpeed(speed);
        QCOMPARE(p.ctrl->ui->btnSpeed->text(), text);
        // The pop-up's label shows the same text as the button.
        QCOMPARE(p.ctrl->SpeedPopup()->ui->labelSpeed->text(), text);
    }

    void speedPopupForwardsChoice()
    {
        Pane p;
        QSignalSpy spy(p.ctrl, &VideoPlayCtrl::setPlaySpeed);
        QTest::mouseClick(p.ctrl->ui->btnSpeed, Qt::LeftButton);
        QVERIFY(p.ctrl->SpeedPopup()->isVisible());
        // Index 2 emits setPlaySpeed with speed 5.
        p.ctrl->SpeedPopup()->SetSpeedIndex(2);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 5);
        const QPoint btn = p.ctrl->ui->btnSpeed->mapToGlobal(QPoint(0, 0));
        // The pop-up sits so that its bottom edge is one pixel above the button's top-left corner.
        QCOMPARE(p.ctrl->SpeedPopup()->frameGeometry().bottomLeft() + QPoint(0, 1), btn);
    }

    void hoverOpensVolumePopupOfCheckedButton()
    {
        Pane p;
        // These two bits show the Sound and two-way audio buttons.
        p.refresh(2, 0x1000u | 0x200u, true, 1);
        // Set on the service so the slider can be checked against it later.
        CServiceManager::GetInstance()->AvSetSpeakerVolume(150);
        // unchecked: nothing opens
        enter(p.ctrl->ui->btnSound);
        QVERIFY(!p.ctrl->SoundPopup()->isVisible());

        QSignalSpy sound(p.ctrl, &VideoPlayCtrl::set_sound);
        QTest::mouseClick(p.ctrl->ui->btnSound, Qt::LeftButton);
        QCOMPARE(sound.count(), 1);
        QCOMPARE(sound.at(0).at(0).toBool(), true);
        SvcTesting::ClearJournal();
        enter(p.ctrl->ui->btnSound);
        QVERIFY(p.ctrl->SoundPopup()->isVisible());
        // Opening the pop-up reads the voice status once.
        QCOMPARE(SvcTesting::CountCalls("AvGetVoiceStatus"), 1);
        QCOMPARE(p.ctrl->SoundPopup()->ui->sldSpeaker->value(), 150);

        // hovering over the checked two-way-audio button closes the other pop-up
        QTest::mouseClick(p.ctrl->ui->btnIntercom, Qt::LeftButton);
        enter(p.ctrl->ui->btnIntercom);
        QVERIFY(p.ctrl->IntercomPopup()->isVisible());
        QVERIFY(!p.ctrl->SoundPopup()->isVisible());

        // unchecking closes at once
        QTest::mouseClick(p.ctrl->ui->btnIntercom, Qt::LeftButton);
        QVERIFY(!p.ctrl->IntercomPopup()->isVisible());
    }

    void enterLeaveAndHideDriveTimerAndPopups()
    {
        Pane p;
        // A shown bar runs the camera-info timer every 200 ms.
        QVERIFY(p.ctrl->CamInfoTimer()->isActive());   // shown
        QCOMPARE(p.ctrl->CamInfoTimer()->interval(), 200);
        p.ctrl->OnPaneEnter();
        QVERIFY(!p.ctrl->bLeaveHidden);
        QTest::mouseClick(p.ctrl->ui->btnSpeed, Qt::LeftButton);
        QVERIFY(p.ctrl->SpeedPopup()->isVisible());
        // Leaving hides the bar, marks it hidden by leave, closes the open pop-up and stops the
        // timer.
        p.ctrl->OnPaneLeave();
        QVERIFY(p.ctrl->bLeaveHidden);
        QVERIFY(p.ctrl->isHidden());
        QVERIFY(!p.ctrl->SpeedPopup()->isVisible());
        QVERIFY(!p.ctrl->CamInfoTimer()->isActive());
        p.ctrl->show();
        QTest::mouseClick(p.ctrl->ui->btnSpeed, Qt::LeftButton);
        // A plain hide also closes the speed pop-up.
        p.ctrl->hide();
        QVERIFY(!p.ctrl->SpeedPopup()->isVisible());
    }
};

QV_TEST_CLASS(TestVideoPaneControls)
#include "tst_video_pane_controls.moc"
