/*
 * Mirrors a pane's play state and capabilities onto its control bar and status strip.
 * VideoPlayStatusBean keeps its own copy of the play status; SetPlayStatus replaces it and pushes
 * each field to the buttons and indicators. ApplyCapability turns a capability mask and screen id
 * into capability flags and button visibility. FillContextMenu builds the right-click menu from
 * the same flags and status. SetSound and SetIntercom read the sound and intercom flags, so their
 * result depends on the last ApplyCapability.
 */
#include "video_play_status_bean.h"
#include "CServiceManager.h"
#include "video_action_manager.h"
#include "video_manager.h"
#include "video_play_ctrl.h"
#include "video_play_status.h"
#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

// Capability bits tested by ApplyCapability; bits not listed here are ignored.
enum : unsigned int {
    kCapFisheye = 0x1,
    kCapZoom = 0x4,
    kCapSnap = 0x20,
    kCapLocalRec = 0x40,
    kCapPtz = 0x80,
    kCapClip = 0x100,
    kCapIntercom = 0x200,
    kCapAlarmOut = 0x800,
    kCapSound = 0x1000,
    kCapInstant = 0x2000,
    kCapCentralRec = 0x4000,
    kCapVideoSetting = 0x8000
};

constexpr int kPlayInstant = 4;
constexpr int kPlaySpeed = 5;

} // namespace

VideoPlayStatusBean::VideoPlayStatusBean(VideoPlayCtrl* ctrl, VideoPlayStatus* status, QObject* parent)
    : QObject(parent), pCtrl(ctrl), pStatus(status)
{
    // SetLocalRecording and SetClipping also show btnRec and btnCut; ApplyCapability sets their
    // visibility from the mask.
    SetLocalRecording(false);
    SetClipping(false);
    bRecordLocking = false;
    SetSound(false);
    pCtrl->ui->btnIntercom->hide();
    pStatus->SetIntercomShown(false);
}

void VideoPlayStatusBean::ShowPlayPause()
{
    QPushButton* b = pCtrl->ui->btnPlay;
    b->show();
    // The button is checked while playing, and its tooltip names what a click would do.
    const bool paused = oPlayStatus.paused != 0;
    b->setChecked(!paused);
    b->setToolTip(paused ? VideoPlayStatusBean::tr("Play") : VideoPlayStatusBean::tr("Pause"));
}

void VideoPlayStatusBean::SetPlayStatus(const CPlayStatusBean& status, bool live)
{
    // Stored first because ShowPlayPause reads the copy.
    oPlayStatus = status;
    pStatus->SetPaused(oPlayStatus.paused != 0);
    SetIntercom(oPlayStatus.intercom != 0);
    SetSound(oPlayStatus.sound != 0);
    pStatus->SetLocalRec(oPlayStatus.localRecord != 0);
    const bool central = oPlayStatus.centralRecord != 0;
    pStatus->SetCentralRec(central);
    // Normalises the stored flag to 0 or 1, so a status value of 7 is kept as 1.
    oPlayStatus.centralRecord = central ? 1 : 0;
    SetZoomChecked(oPlayStatus.digitalZoom != 0);
    pCtrl->ui->btnPlay->hide();
    const int type = oPlayStatus.playType;
    // On a restricted screen instant playback shows play and pause even when not live; the else
    // branch below still clears Stop and the instant indicator in that case.
    if (bRestricted && type == kPlayInstant)
        ShowPlayPause();
    if (live && (type == kPlayInstant || type == kPlaySpeed)) {
        ShowPlayPause();
        if (type == kPlayInstant) {
            pCtrl->ui->btnStop->show();
            pStatus->SetInstant(true);
        }
    } else {
        pCtrl->ui->btnStop->hide();
        pStatus->SetInstant(false);
    }
}

void VideoPlayStatusBean::ApplyCapability(unsigned int mask, bool live, int screenId)
{
    Ui_VideoPlayCtrl* ui = pCtrl->ui;
    const bool instantLive = live && oPlayStatus.playType == kPlayInstant;
    // Restricted screens are negative ids and ids 5, 12 and 14; SetPlayStatus and FillContextMenu
    // read the result of the latest call.
    bRestricted = screenId < 0 || screenId == 5 || screenId == 12 || screenId == 14;

    // Zoom and PTZ follow the fisheye flags of this refresh, not the previous one.
    const bool fisheye = (mask & kCapFisheye) != 0;
    bFisheyeCap = fisheye;
    // Losing the fisheye bit also ends fisheye view, so zoom can show again.
    if (!fisheye)
        bFisheyeView = false;

    bZoomCap = (mask & kCapZoom) != 0;
    if (!bZoomCap || (bFisheyeCap && bFisheyeView)) {
        ui->btnZoom->hide();
    } else {
        ui->btnZoom->show();
        ui->btnZoom->setChecked(oPlayStatus.digitalZoom != 0);
    }

    bSnapCap = (mask & kCapSnap) != 0;
    ui->btnSnap->setVisible(bSnapCap);

    bLocalRecCap = (mask & kCapLocalRec) != 0 && !instantLive;
    ui->btnRec->setVisible(bLocalRecCap);
    if (bLocalRecCap)
        ui->btnRec->setChecked(oPlayStatus.localRecord != 0);

    bCentralRecCap = (mask & kCapCentralRec) != 0 && !instantLive;

    bAlarmOutCap = (mask & kCapAlarmOut) != 0 && live;
    ui->btnAlarmOut->setVisible(bAlarmOutCap);

    bSoundCap = (mask & kCapSound) != 0;
    bIntercomCap = (mask & kCapIntercom) != 0 && live;
    // Rerun after the caps are set, so the sound and intercom buttons follow this mask; their
    // states come from the stored status.
    SetSound(oPlayStatus.sound != 0);
    SetIntercom(oPlayStatus.intercom != 0);

    // Example: the PTZ bit on screen 5 gives no PTZ; on screen 12 it does, unless the camera has
    // the fisheye bit.
    bPtzCap = (mask & kCapPtz) != 0 && (!bRestricted || screenId == 12) && !bFisheyeCap;
    ui->btnPtz->setVisible(bPtzCap);

    if (fisheye) {
        ui->btnFisheye->setEnabled(true);
        // A restricted screen enables the fisheye button but keeps whatever visibility it had; the
        // instant-playback button below is handled the same way.
        if (!bRestricted)
            ui->btnFisheye->show();
    } else {
        ui->btnFisheye->hide();
    }

    bClipCap = (mask & kCapClip) != 0 && !bRestricted && !instantLive;
    ui->btnCut->setVisible(bClipCap);
    if (bClipCap)
        ui->btnCut->setChecked(bClipping);

    bInstantCap = (mask & kCapInstant) != 0;
    if (!bInstantCap)
        ui->btnPlayBack->hide();
    else if (!bRestricted)
        ui->btnPlayBack->show();

    bVideoSettingCap = (mask & kCapVideoSetting) != 0 && live;
    ui->btnImageEnhance->setVisible(bVideoSettingCap);

    // This method sets it on unrestricted screens and never clears it.
    if (!bRestricted)
        bSnapAllCap = true;
}

void VideoPlayStatusBean::SetLocalRecording(bool on)
{
    QPushButton* b = pCtrl->ui->btnRec;
    b->show();
    b->setChecked(on);
    b->setToolTip(on ? tr("Stop Local Recording") : tr("Start Local Recording"));
    pStatus->SetLocalRec(on);
    oPlayStatus.localRecord = on ? 1 : 0;
}

void VideoPlayStatusBean::SetClipping(bool on)
{
    bClipping = on;
    QPushButton* b = pCtrl->ui->btnCut;
    b->show();
    b->setChecked(on);
    b->setToolTip(on ? tr("Stop Clipping") : tr("Start Clipping"));
}

void VideoPlayStatusBean::SetRecordLocking(bool on)
{
    bRecordLocking = on;
}

void VideoPlayStatusBean::SetSound(bool on)
{
    QPushButton* b = pCtrl->ui->btnSound;
    // Without the sound capability the button is hidden and the requested state is dropped.
    if (!bSoundCap) {
        b->hide();
        return;
    }
    b->show();
    b->setChecked(on);
    b->setToolTip(on ? tr("Turn Audio Off") : tr("Turn Audio On"));
}

void VideoPlayStatusBean::SetIntercom(bool on)
{
    QPushButton* b = pCtrl->ui->btnIntercom;
    if (!bIntercomCap) {
        b->hide();
        // Without the capability the indicator is cleared too, but oPlayStatus.intercom keeps its
        // value.
        pStatus->SetIntercomShown(false);
        return;
    }
    b->show();
    b->setChecked(on);
    pStatus->SetIntercomShown(on);
    oPlayStatus.intercom = on ? 1 : 0;
    b->setToolTip(on ? tr("Stop Two-way Audio") : tr("Start Two-way Audio"));
}

void VideoPlayStatusBean::SetCentralRecording(bool on)
{
    pStatus->SetCentralRec(on);
    oPlayStatus.centralRecord = on ? 1 : 0;
}

void VideoPlayStatusBean::SetZoomChecked(bool on)
{
    QPushButton* b = pCtrl->ui->btnZoom;
    b->setChecked(on);
    b->setToolTip(on ? tr("Disable Digital Zoom") : tr("Enable Digital Zoom"));
    if (!bFisheyeView)
        b->show();
}

void VideoPlayStatusBean::FillContextMenu(QMenu& menu, ActionManager& a, bool live)
{
    const CPlayStatusBean& s = oPlayStatus;
    // Play type 0 gets a short menu of window actions, and restricted screens get none.
    if (s.playType == 0) {
        if (bRestricted)
            return;
        menu.addAction(a.actCloseAll);
        menu.addSeparator();
        a.actMaximize->setChecked(bMaximized);
        menu.addAction(a.actMaximize);
        a.actFullScreen->setChecked(bFullScreen);
        menu.addAction(a.actFullScreen);
        menu.addSeparator();
        menu.addAction(a.actSysConfig);
        if (live)
            menu.addAction(a.actPlayLocal);
        return;
    }

    menu.addAction(a.actClose);
    if (!bRestricted)
        menu.addAction(a.actCloseAll);
    menu.addSeparator();
    if (!bSmartSearch) {
        // Ratio 1 checks Scale and 0 checks Stretch; other values leave both checks as they were.
        if (s.displayRatio == 1)
            a.actScale->setChecked(true);
        else if (s.displayRatio == 0)
            a.actStretch->setChecked(true);
        menu.addAction(a.actDisplayRatio);
    }
    if (!bRestricted) {
        a.actMaximize->setChecked(bMaximized);
        menu.addAction(a.actMaximize);
        a.actFullScreen->setChecked(bFullScreen);
        menu.addAction(a.actFullScreen);
    }
    if (bZoomCap && !bFisheyeView) {
        a.actZoom->setChecked(s.digitalZoom != 0);
        menu.addAction(a.actZoom);
    }
    // Offered unchecked where the instant capability and an unrestricted screen allow starting it;
    // otherwise offered checked only while live instant play runs.
    if (bInstantCap && !bRestricted) {
        a.actInstant->setChecked(false);
        menu.addAction(a.actInstant);
    } else if (s.playType == 4 && live) {
        a.actInstant->setChecked(true);
        menu.addAction(a.actInstant);
    }
    if (bIntercomCap) {
        a.actIntercom->setChecked(s.intercom != 0);
        menu.addAction(a.actIntercom);
    }
    menu.addSeparator();

    if (s.playType == 2) {
        menu.addAction(a.actStreamType);
        // All four are cleared first so exactly one ends checked: auto wins when autoStream is
        // set, and a stream outside 0 to 2 falls back to auto; stream 1 without auto checks Sub.
        for (QAction* x : {a.actAutoStream, a.actMainStream, a.actSubStream, a.actThirdStream})
            x->setChecked(false);
        if (s.autoStream != 0)
            a.actAutoStream->setChecked(true);
        else if (s.stream == 2)
            a.actThirdStream->setChecked(true);
        else if (s.stream == 1)
            a.actSubStream->setChecked(true);
        else if (s.stream == 0)
            a.actMainStream->setChecked(true);
        else
            a.actAutoStream->setChecked(true);
        // The submenu is parented to the menu and freed with it; if the channel lookup fails it
        // offers only Auto, and a channel with two streams adds Main and Sub.
        auto* streams = new QMenu(&menu);
        streams->addAction(a.actAutoStream);
        CChannelBean chn;
        if (CServiceManager::GetInstance()->GetChnInfo(s.chnId, chn) == 0) {
            if (chn.streamCount >= 1)
                streams->addAction(a.actMainStream);
            if (chn.streamCount >= 2)
                streams->addAction(a.actSubStream);
            if (chn.streamCount >= 3)
                streams->addAction(a.actThirdStream);
        }
        a.actStreamType->setMenu(streams);
    }
    if (bSnapCap) {
        menu.addAction(a.actSnap);
        menu.addAction(a.actContinuousSnap);
        // Snap-all appears only once an unrestricted ApplyCapability has set bSnapAllCap.
        if (bSnapAllCap)
            menu.addAction(a.actSnapAll);
    }
    if (bLocalRecCap) {
        a.actLocalRec->setChecked(s.localRecord != 0);
        menu.addAction(a.actLocalRec);
    }
    if (bCentralRecCap) {
        a.actCentralRec->setChecked(s.centralRecord != 0);
        menu.addAction(a.actCentralRec);
    }
    if (live) {
        if (s.playType == 2)
            menu.addAction(a.actManualAlarm);
        if (bAlarmOutCap)
            menu.addAction(a.actAlarmOut);
        if (bPtzCap)
            menu.addAction(a.actPtz);
    }
    if (bVideoSettingCap)
        menu.addAction(a.actVideoSettings);
    // Fisheye appears on unrestricted screens, or on any screen during instant play.
    if (bFisheyeCap && (!bRestricted || s.playType == 4))
        menu.addAction(a.actFisheye);
    if (bClipCap && !bRestricted) {
        menu.addAction(bClipping ? a.actStopCut : a.actStartCut);
        if (!bSmartSearch)
            menu.addAction(a.actDownload);
    }
    menu.addSeparator();
    if (!bRestricted) {
        if (s.playType != 5)
            menu.addAction(a.actCameraInfo);
        menu.addAction(a.actSysConfig);
    }
    if (live && !bRestricted)
        menu.addAction(a.actPlayLocal);
}
