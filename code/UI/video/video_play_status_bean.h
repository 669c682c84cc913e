#pragma once
// A pane's state: its play status copy, its mode flags and the capabilities the service
// reports; drives the control bar's buttons and the status strip's indicators.
#include <QObject>
#include "svc_rec_video.h"

class ActionManager;
class QMenu;
class VideoPlayCtrl;
class VideoPlayStatus;

class VideoPlayStatusBean : public QObject
{
    Q_OBJECT
public:
    VideoPlayStatusBean(VideoPlayCtrl* ctrl, VideoPlayStatus* status, QObject* parent = nullptr);

    void SetPlayStatus(const CPlayStatusBean& status, bool live);
    void ApplyCapability(unsigned int mask, bool live, int screenId);
    void SetLocalRecording(bool on);
    void SetClipping(bool on);
    void SetRecordLocking(bool on);
    void SetSound(bool on);
    void SetIntercom(bool on);
    void SetCentralRecording(bool on);
    void SetZoomChecked(bool on);
    // Fills a pane's context menu with the entries its state allows.
    void FillContextMenu(QMenu& menu, ActionManager& actions, bool live);

    bool bMaximized = false;
    bool bFullScreen = false;
    bool bClipping = false;
    bool bRecordLocking = false;
    bool bRestricted = false;
    bool bSmartSearch = false;
    bool bVcaRule = false;
    CPlayStatusBean oPlayStatus;
    bool bPtzCap = false;
    bool bZoomCap = false;
    bool bSnapCap = false;
    bool bLocalRecCap = false;
    bool bClipCap = false;
    bool bIntercomCap = false;
    bool bAlarmOutCap = false;
    bool bSoundCap = false;
    bool bInstantCap = false;
    bool bFisheyeCap = false;
    bool bFisheyeView = false;
    bool bCentralRecCap = false;
    bool bVideoSettingCap = false;
    bool bSnapAllCap = false;
    VideoPlayCtrl* pCtrl = nullptr;
    VideoPlayStatus* pStatus = nullptr;

private:
    void ShowPlayPause();
};
