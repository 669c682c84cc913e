#pragma once
// One video pane: the native video area the service renders into, its overlays, control
// bar, status strip, state record, playback controller, camera sequence and worker thread.
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QWidget>
#include <list>
#include "IObserver.h"
#include "common_queued_parcels.h"
#include "svc_rec_common.h"
#include "svc_rec_video.h"
#include "svc_rec_view.h"
#include "video_defs.h"

class QFrame;
class QHBoxLayout;
class QMenu;
class QPushButton;
class QTimer;
class QVBoxLayout;
class ActionManager;
class CSmartSearch;
class CustomSlider;
class VideoBackThread;
class VideoBackground;
class VideoLabel;
class VideoPlayCtrl;
class VideoPlayStatus;
class VideoPlayStatusBean;
class VideoPlaybackMgr;
class VideoPtzManager;
class VideoSeqDisplay;

class Ui_VideoPlay
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* VideoFrame = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* oVideoPlayArea = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QFrame* frame_BK = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    VideoLabel* label = nullptr;
    QWidget* oNoVideo = nullptr;
    QWidget* oPlayRec = nullptr;
    void setupUi(QWidget* w);
};

class VideoPlay : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    VideoPlay(bool bLive, int nPaneId, int nScreenId, QWidget* parent = nullptr, int nDisplayMode = 3);
    ~VideoPlay() override;

    // ---- for the pane's users (GUI thread) ----
    N_HWND GetPlayWnd() const;
    const CPlayStatusBean& GetPlayStatus() const;
    const VideoPlayStatusBean& GetPanelFlags() const;
    bool IsPtzOpened() const;
    bool IsRecordLocking() const;
    void PlayLive(CHN_ID nChnId, int nStream);
    void StopAndPlayLive(CHN_ID nChnId, int nStream);
    void StopPlay();
    void StopPlaySync();
    void PlayViewRes(CViewRes& res);
    // Whether the logged-in user may download the channel's recordings.
    static bool MayDownload(CHN_ID chn);
    // Suffixes of the local recordings a pane plays (from its menu or a drop), lower case.
    static const QStringList& LocalFileSuffixes();
    static bool IsLocalFile(const QString& path);
    void GetViewRes(CViewRes& res);
    void ReapplyAutoStream();
    // True when the pointer is over this pane and no other window lies over it there.
    bool IsUnderPointer() const;
    void SetScreenId(int nScreenId);
    void SetPaneIndex(int nPaneId);
    void SetMaximized(bool on);
    void SetFullScreenFlag(bool on);
    void PlayPatrol(COMMON_ID lPatrolId);
    void StartIntercom(CHN_ID lChnId);
    void StopIntercom();
    void StepBack();
    void StepForward();
    void SetSmartSearch(bool on, CSmartSearch* pSmartSearch);
    void DrawSmartArea(bool on);
    void SetFisheyeModeFlag(bool on);
    void SetFisheyeFixPtzMode(int nPaneId, FISHEYE_FIX_MODE_E enFixMode, FISHEYE_PTZ_MODE_E enPtzMode, bool bFisheye);
    bool IsFisheyeMode() const;
    void LeaveFisheyeSelection();
    void SetMouseMode(int nMode);

    int GetPaneIndex() const { return m_nPaneId; }
    int GetScreenId() const { return m_nScreenId; }
    bool IsLive() const { return m_bLive; }
    VideoSeqDisplay* GetSeqDisplay() const { return m_pSeqDisplay; }
    VideoBackThread* GetBackThread() const { return m_pBackThread; }
    VideoPlaybackMgr* GetPlaybackMgr() const { return m_pPlaybackMgr; }
    VideoPtzManager* GetPtzManager() const { return m_pPtzManager; }
    VideoPlayCtrl* GetPlayCtrl() const { return m_pPlayCtrl; }
    VideoPlayStatus* GetStatusStrip() const { return m_pPlayStatus; }
    CustomSlider* GetSlider() const { return m_pSlider; }
    QString GetErrorText() const { return m_strErrMsg; }

    // Set by the owner: the pane previews a video-wall sub-window; a manual-snapshot dialog is open.
    bool m_bInWallPane = false;
    bool m_bSnapForDlg = false;

    // Service events of group 13 (service thread): copies accepted events to the GUI thread.
    void Update(CEventBean* data) override;

signals:
    // ---- requests to the worker (queued) ----
    void play_live(N_HWND hWnd, CHN_ID nChnId, int nStream);
    void change_stream(N_HWND hWnd, int nStream);
    void stop_play(N_HWND hWnd);
    void goto_preset(CHN_ID lChnId, int nPreset);
    void start_intercom(N_HWND hWnd);
    void start_intercom(CHN_ID lChnId);
    void stop_intercom();
    void start_sound(N_HWND hWnd);
    void stop_sound();
    void step_back(N_HWND hWnd);
    void step_forward(N_HWND hWnd);
    void play_event(N_HWND hWnd, CEventBean* pEvent);
    void play_file(N_HWND hWnd, QString szFilePath);
    // the pane's own hop from the service thread
    void report_event(CEventBean* pEvent);

    // ---- to the grid and the pages ----
    void click_pane(int nPaneId);
    void double_click_pane(int nPaneId);
    void show_ptz(int nPaneId);
    void show_fisheye(int nPaneId);
    void set_panestyle(int nPaneId);
    void size_changed(int nPaneId);
    void refresh_status(int nPaneId);
    void playstatus_changed(VIDEO_PLAY_TYPE_E enType, CHN_ID lChnId, N_HWND hWnd);
    void close_wnd(int nPaneId);
    void swap_wnd(int nFrom, int nTo);
    void full_screen();
    void sys_config();
    void close_all_inthread();
    void snap_all();
    void view_CameraInfo(int nPaneId);
    void play_videochn(int nPaneId, CHN_ID lChnId);
    void play_group(std::list<CHN_ID>& chnList);
    void play_audio(CHN_ID lChnId);
    void play_record(int nPaneId);
    void record_cut(bool bBegin, int nPaneId);
    void download_event(N_TIME_T lBegin, N_TIME_T lEnd);
    void snap_finished(QString& szPath);
    void mouse_move_in_pane();
    void sigGetMultiSeqStatus(N_BOOL& bRunning, N_BOOL& bPaused);
    void sigSetMultiSeqStatus(N_BOOL bRunning, N_BOOL bPaused);
    void screen_contextmenuevent(QMenu& menu);
    void show_WndInfo();

public slots:
    void RefreshPlayStatus();
    void OnClickClose();
    void OnReportEvent(CEventBean* pEvent);

    // overlays and messages
    void ResetPanel();
    void setErrMsg(int lErrMsg);
    void resetErrorMsg();
    void ResizeCtrlStatus();
    void OnSetCtrlPanel();

    // routed controls
    void OnPlayClicked(bool checked);
    void onClickSnap();
    void Snap();
    void onClickContinuousSnap();
    void ClickContinuousSnap();
    void ClickConSnap();
    void onClickRec(bool checked);
    void OnRec();
    void OnManualRec();
    void onClickCut(bool checked);
    void OnCut();
    void OnDownload();
    void onClickPtz();
    void onClickFisheye();
    void onClickZoom();
    void OnClickPlayback();
    void OnToggleInstant(bool on);
    void OnStopClicked();
    void OnSetSound(bool on);
    void OnSetIntercom(bool on);
    void OnToggleIntercom(bool on);
    void OnSetPlaySpeed(int nSpeed);
    void OnAlarmOut();
    void OnImageEnhance();
    void onScale();
    void OnStretch();
    void OnMaximize();
    void OnViewCameraInfo();
    void OnClickAutoStream();
    void OnClickMainStream();
    void OnClickSubStream();
    void OnClickThirdStream();
    void OnPlayToVideoWall();
    void OnClickIva();
    void onClickAlarm();
    void OnPlayLocalVideo();
    void OnWndInfo();
    void OnClickPlayRecord();
    void OnRecordCut(N_TIME_T lBegin, N_TIME_T lEnd);
    // The pane's own clip marks where no page takes its record_cut (live grids).
    void MarkLiveCut(bool bBegin);
    // The pane's own download of a stretch where no page takes its Download (live grids).
    void OpenDownload(N_TIME_T lBegin, N_TIME_T lEnd);
    void OnRefreshSlider(int perMille);
    void OnNoRecord();
    void OnOpenSmartAreaDrea();
    void OnFinishPlaySound(int lRet);
    void mouseMoveSlot(QPoint pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

public:
    // Rewrites a snapshot taken under digital zoom: the whole picture with the zoomed part
    // framed, and that part scaled to full height beside it. False when nothing was written.
    static bool ComposeZoomSnapshot(const QString& path, const QRect& display, const QRectF& zoom);

private:
    // Audio: whether the service still runs an audio request (tells the operator), and
    // whether a running two-way audio or broadcast may be taken over.
    bool IsVoiceRequestPending();
    bool ConfirmAudioConflicts();
    void StartPaneDrag();
    void PaneLog(int level, const QString& text, int line);
    void RunSnapshots(bool burst);
    bool SmartSearchDrawing() const;
    void SetRenderScale(int scale);
    void ShowServiceError(int code);
    void HideOverlaysOffPointer();
    bool CheckMayDownload();

    void ConnectActions();
    void ConnectWorker();
    void UpdateToolTip();
    void UpdatePlayingRegistry(CHN_ID lChnId);
    CHN_ID PaneChannel() const;
    void SendPlayAreaRect();
    void SendCtrlPanel(bool countStripOnlyWithClose);

    Ui_VideoPlay* ui = nullptr;
    int m_nPaneId = 0;
    int m_nScreenId = 0;
    bool m_bLive = true;
    QPoint m_ptPress;
    QTime m_tLastResize;
    CHN_ID m_lSavedLiveChn = -1;
    int m_nSavedLiveStream = 255;
    QTimer* m_pSnapTimer = nullptr;
    int m_nSnapCount = 0;
    int m_nSnapTarget = 0;
    int m_nSnapInterval = 0;
    bool m_bDisplayRectStale = false;
    int m_nDisplayMode = 3;
    VideoPlayCtrl* m_pPlayCtrl = nullptr;
    VideoPlayStatus* m_pPlayStatus = nullptr;
    VideoPlayStatusBean* m_pStatusBean = nullptr;
    VideoPtzManager* m_pPtzManager = nullptr;
    ActionManager* m_pActionMgr = nullptr;
    VideoPlaybackMgr* m_pPlaybackMgr = nullptr;
    VideoBackground* m_pBackground = nullptr;
    VideoBackThread* m_pBackThread = nullptr;
    VideoSeqDisplay* m_pSeqDisplay = nullptr;
    CustomSlider* m_pSlider = nullptr;
    CSmartSearch* m_pSmartSearch = nullptr;
    QString m_strErrMsg;
    bool m_bIdleText = false;   // m_strErrMsg is the idle pane's "No Video", not an error
    N_HWND m_hWnd = nullptr;
    bool m_bClosing = false;
    QueuedParcels m_parcels;
};
