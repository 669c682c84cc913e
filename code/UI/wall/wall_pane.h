/*
 * Declares the widget for one wall sub-window. It derives from WaitTaskWidget and overrides
 * OnTaskResult, which receives a result code together with the TaskThread it concerns. Its state
 * is the sub-window info set by SetSubWndInfo, the selection, hover, alarm and local-input flags,
 * an int result code, and child widgets: a frame, a label, two status strips, menu actions and an
 * optional preview player. The alias block lets callers use the window's own names, and each alias
 * simply calls the matching play or result method. Signals carry selection, double click, batch
 * play, playback end, play time and context menu events out of the pane.
 */
#pragma once
// One sub-window of a wall window: what the wall decodes there (name, result, status icon),
// selection, hover close button, context menu, drops, the play operations on the wall and a
// local preview of the sub-window's channel.
#include <QDate>
#include <QMap>
#include <QPointer>
#include "svc_rec_video.h"
#include "svc_rec_wall.h"
#include "video_defs.h"
#include "wait_taskwidget.h"

class QAction;
class QLabel;
class QMenu;
class QVBoxLayout;
class VideoPlay;
class WallGrid;
class WallPaneStatus;
class WallQueryRecord;
class WallScreen;

class WallPane : public WaitTaskWidget
{
    Q_OBJECT
public:
    // What the sub-window plays: kind 1 the window's patrol, 0 a channel.
    struct PlayInfo
    {
        // Picks which of the other fields apply: 1 means patrolId, and 0 means channelId together
        // with stream and preset.
        qint32 kind = 0;
        qint32 patrolId = 0;
        CHN_ID channelId = 0;
        qint32 stream = 0;
        qint32 preset = 0;
    };

    WallPane(WALL_ID wallId, int windowId, int canvasMode, WallScreen* window);
    ~WallPane() override;

    void SetSubWndInfo(const CVideoWallSceneSubWndInfo& info);
    // Returns a reference into the pane, so it reflects any later SetSubWndInfo and must not be
    // kept past the pane's lifetime.
    const CVideoWallSceneSubWndInfo& GetSubWndInfo() const { return m_oInfo; }
    void SetSelected(bool selected);
    bool IsSelected() const { return m_bSelected; }
    void SetResult(int code);
    void RefreshResult();
    int GetResult() const { return m_nResult; }
    void RefreshStyle();
    void PlaceStatusStrips();
    QString GetShowText();
    void RefreshRights(CHN_ID channel);
    int GetRights() const { return m_nRights; }
    bool IsPlaying();
    void GetPlayInfo(PlayInfo& info);
    // Only stores the flag; IsEventsBlocked reads it back unchanged.
    void SetEventsBlocked(bool blocked) { m_bEventsBlocked = blocked; }
    bool IsEventsBlocked() const { return m_bEventsBlocked; }
    bool IsLocalInput() const { return m_bLocalInput; }
    bool IsAlarmLinked() const { return m_bAlarmLinked; }
    QString GetText() const;
    WallScreen* GetScreen() const;
    WallPaneStatus* GetStatusStrip() const { return m_pStatus; }
    WallPaneStatus* GetCloseStrip() const { return m_pCloseStrip; }
    WallGrid* GetFrame() const { return m_pFrame; }

    // Play operations on the wall.
    int StartLive(CHN_ID channel, int stream, int channelType);
    int PlayChn(CHN_ID channel, int stream, int channelType = 0);
    void LiveView();
    void RecoverPlay();
    void PlayLocalInput(COMMON_ID id);
    void BatchPlay(QList<CHN_ID>& channels, int stream, bool wholeScreen);
    void StartPatrol(COMMON_ID patrol);
    int UnbindChn();
    int PlayLinkLive(CHN_ID channel);
    void ShowQueryRecord(CHN_ID channel);
    void PlaySearchedRecord(WallQueryRecord* dlg);
    void PlayTransByWnd(N_HWND liveWindow);
    void GotoPreset(CHN_ID channel, int preset);
    // What the last playback on the wall was chosen from (the window bar reads them).
    const QMap<RECORD_SRC_E, RECORD_LIST>& GetRecords() const { return m_oRecords; }
    QDate GetRecordDate() const { return m_oRecordDate; }
    uint GetRecordSource() const { return m_uRecordSrc; }
    WallQueryRecord* GetQueryDialog() const;

    // The same operations under the names the window uses.
    void SetPlayError(int code) { SetResult(code); }
    void RefreshPlayError() { RefreshResult(); }
    void Replay() { RecoverPlay(); }
    int PlayAlarmChn(CHN_ID channel) { return PlayLinkLive(channel); }

    // Local preview.
    void CreatePreview(bool live);
    VideoPlay* GetPreview() const { return m_pPreview; }
    bool CanShowPtz() const;
    N_HWND GetPreviewWnd() const;
    void PlayRecord(N_TIME_T time, int source);
    void GetPlayTime();
    void SetPlaySpeed(int speed, int mode = 0);
    int GetPlaySpeed() const;
    bool IsPlayPaused() const;

signals:
    void pane_selected(WallPane* pane, bool multi);
    void finish_playback(WallPane* pane);
    void refresh_play_time(N_TIME_T time, WallPane* pane);
    // Passes the channel list by non-const reference along with the sub-window id, so receivers
    // work on the sender's list itself.
    void batch_play(COMMON_ID subWnd, QList<CHN_ID>& channels, int stream, bool wholeScreen);
    void pane_double_click();
    void sel_chn(CHN_ID channel);
    void start_preview();
    void show_ptz(bool show);
    void recover_play();
    void screen_contextmenuevent(QMenu& menu);

public slots:
    void OnClose();
    void OnPause();
    void OnResume();
    int OnStop();
    void OnSearchRecord();
    void OnPreview();
    void OnWndInfo();
    void OnSetAlarmWnd();
    void OnCancelAlarmWnd();
    void OnHidePreview();
    void OnFinishPlayback();
    void OnRefreshPlayTime(N_TIME_T time, int pane);
    void OnClickPreview();
    void OnShowPtz();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void OnTaskResult(int result, TaskThread* thread) override;

private:
    bool WindowPatrols() const;
    void ShowError(int code);
    int LimitStream(int stream, int streamCount) const;
    void RunQueryDialog(CHN_ID channel);

    // A QPointer, so it reads as null once the screen widget is destroyed instead of dangling.
    QPointer<WallScreen> m_pScreen;
    WALL_ID m_lWallId = 0;
    int m_nWndId = 0;
    // The default of 1 holds until a constructor or setter assigns it.
    int m_nCanvasMode = 1;
    CVideoWallSceneSubWndInfo m_oInfo;
    int m_nRights = 0;
    bool m_bSelected = false;
    bool m_bHover = false;
    bool m_bStatusIcon = false;
    bool m_bAlarmLinked = false;
    bool m_bLocalInput = false;
    bool m_bEventsBlocked = false;
    int m_nWallType = 0;
    // The last play or operation result code, read back by GetResult.
    int m_nResult = 0;
    QVBoxLayout* m_pFrameLayout = nullptr;
    WallGrid* m_pFrame = nullptr;
    QWidget* m_pVideoArea = nullptr;
    QLabel* m_pLabel = nullptr;
    WallPaneStatus* m_pStatus = nullptr;
    WallPaneStatus* m_pCloseStrip = nullptr;
    QAction* m_pActPreview = nullptr;
    QAction* m_pActPtz = nullptr;
    QAction* m_pActSetAlarm = nullptr;
    QAction* m_pActCancelAlarm = nullptr;
    QAction* m_pActRecover = nullptr;
    QAction* m_pActWndInfo = nullptr;
    // A QPointer like m_pScreen, so GetQueryDialog can yield null after the dialog is deleted.
    QPointer<WallQueryRecord> m_pQueryDlg;
    // A raw pointer that starts null; GetPreview hands it out as is, so callers must check for
    // null before using it.
    VideoPlay* m_pPreview = nullptr;
    QMap<RECORD_SRC_E, RECORD_LIST> m_oRecords;
    // Together with m_oRecords and m_uRecordSrc, this describes the last playback choice and is
    // read through the record getters.
    QDate m_oRecordDate;
    uint m_uRecordSrc = 0;
};
