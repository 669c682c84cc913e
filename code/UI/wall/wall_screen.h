/*
 * Declares WallScreen, a single wall window widget that is a WallPaneBase and also receives
 * CEventBean events through Update. It holds its window record in m_oWnd, its panes in m_panes
 * inside a grid layout, and which pane is selected. It reports user actions through signals such
 * as close_screen, edit_screen, screen_moved, wnd_to_top and batch_play. Many inline members are
 * second names that forward straight to another member. The alarm state rests on two flags,
 * m_bAlarmWnd and m_bSavedVideo, which inline getters read.
 */
#pragma once
// One window of a wall scene on the canvas: title strip over a grid of sub-window panes.
#include <QList>
#include <list>
#include "IObserver.h"
#include "common_queued_parcels.h"
#include "svc_rec_common.h"
#include "svc_rec_wall.h"
#include "video_defs.h"
#include "wall_panebase.h"

class QAction;
class QFrame;
class QGridLayout;
class QLabel;
class QMenu;
class QPushButton;
class WallPane;
class WallScreenStatus;

class WallScreen : public WallPaneBase, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    // The window record comes in by non-const reference, while the class holds its own record in
    // the value member m_oWnd, which the inline accessors read.
    WallScreen(int* maxX, int* maxY, WALL_ID wall, CVideoWallSceneWndBean& wnd, CPMRCapability* cap, int wallType,
               int canvasMode, QWidget* parent);
    ~WallScreen() override;

    void Update(CEventBean* event) override;

    void LayoutPanes(int layout);
    // Splits the window (kept while an alarm channel plays alone in it).
    void SetLayout(int layout);
    void RestoreMax();
    // Layouts this window may take; false when its decoding output cannot be read.
    bool GetSupportLayouts(std::list<int>& layouts);
    void RefreshLayout();
    void SwitchLock();
    void GetLockState(bool& checked, bool& enabled);
    void GetMaxState(bool& checked, bool& enabled);
    void SwitchMax();
    // Does nothing but emit wnd_to_bottom with this screen, so the actual lowering depends on
    // whoever is connected to that signal.
    void SetBottom() { emit wnd_to_bottom(this); }
    void SetSelected(bool selected);
    void SetWndInfo(const CVideoWallSceneWndBean& wnd);
    CVideoWallSceneWndBean& GetWndInfo();
    void SetArea(const QRect& area, bool keep);
    // Only writes the layer field of m_oWnd, and this inline body does not restack any widget.
    void SetLayer(int layer) { m_oWnd.layer = layer; }
    void BringToFront();
    void UpdateTitle();
    void UpdateWndNo();
    void SetEventShield(bool shield);
    bool IsEventShield() const { return m_bEventShield; }
    void RefreshPaneStatus();
    void RefreshStatus() {}

    // Names the canvas uses for the same operations.
    CVideoWallSceneWndBean& GetWndBean() { return GetWndInfo(); }
    // The store flag is passed on unchanged as SetArea's keep argument.
    void SetWndArea(const QRect& area, bool store) { SetArea(area, store); }
    // The flag passes straight through, so SetPassEvents(true) turns the event shield on and
    // IsEventShield then returns true.
    void SetPassEvents(bool on) { SetEventShield(on); }
    void RefreshStatusStrip() { UpdateTitle(); }
    void RaiseAll() { BringToFront(); }
    void SwitchMaxState() { SwitchMax(); }

    // The window record as held, without gathering the panes' sub-windows.
    const CVideoWallSceneWndBean& WndRecord() const { return m_oWnd; }
    int GetWallType() const { return m_nWallType; }
    WALL_ID GetWallId() const { return m_lWallId; }
    int GetCanvasMode() const { return m_nCanvasMode; }

    // Patrol of the window.
    void StartPatrol(COMMON_ID patrol);
    void PausePatrol(bool pause);
    QString GetPatrolName();
    // A sub-window's record and the result to show on its pane.
    void SetSubWndResult(CVideoWallSceneSubWndInfo* info, int result);
    void SetSubWndState(const CVideoWallSceneSubWndInfo& info, int result);

    // Alarm window: marked as the alarm-linked window; an alarm channel replaced its video.
    bool IsAlarmWnd() const { return m_bAlarmWnd; }
    bool HasSavedVideo() const { return m_bSavedVideo; }
    void SetSavedVideo(bool saved) { m_bSavedVideo = saved; }
    void SetAlarmWnd(bool on);
    void RequestAlarmWnd();
    // Forwards to RequestAlarmWnd with no other step.
    void NotifyAlarmScreenChanged() { RequestAlarmWnd(); }
    void CancelAlarmWnd();
    void OnLinkLiveStopped();
    // Forwards to OnLinkLiveStopped with no other step.
    void ClearAlarmPlaying() { OnLinkLiveStopped(); }
    void RecoverPlay();
    // An alarm's camera alone on the window; what it showed before waits in the state file.
    void PlayAlarmChn(CHN_ID channel);
    // Reads m_bSavedVideo, the same flag HasSavedVideo returns, so one SetSavedVideo call changes
    // both answers at once.
    bool IsAlarmPlaying() const { return m_bSavedVideo; }

    // Can be null, because the field starts as nullptr.
    WallPane* GetSelectedPane() const { return m_pSelectedPane; }
    // Returns a reference to the screen's own list, so callers see later changes and must not hold
    // it longer than the screen lives.
    const QList<WallPane*>& GetPanes() const { return m_panes; }
    WallScreenStatus* GetTitle() const { return m_pTitle; }
    bool IsShowCoord() const { return m_bShowCoord; }

signals:
    void ScreenSelected(WallScreen* screen, bool multi);
    void finish_playback(WallPane* pane);
    void refresh_play_time(N_TIME_T time, WallPane* pane);
    void screen_moved(CVideoWallSceneWndInfo& wnd);
    void close_screen(WallScreen* screen);
    void edit_screen(CVideoWallSceneWndInfo& wnd);
    void wnd_to_top(WallScreen* screen);
    void wnd_to_bottom(WallScreen* screen);
    void batch_play(WallScreen* screen, COMMON_ID subWnd, QList<CHN_ID>& channels, qint32 stream, bool whole);
    void pane_double_click(WallScreen* screen);
    void sel_chn(CHN_ID channel);
    void start_preview();
    void show_ptz(WallScreen* screen, bool show);
    void alarm_screen_changed();
    void maximize_wnd(WallScreen* screen);
    void report_event(CEventBean* event);

public slots:
    void onPaneSelected(WallPane* pane, bool multi);
    void OnScreenMoved(QRect& area);
    void OnPaneDoubleClicked();
    void OnShowPtz(bool show);
    void MaxScreen();
    void OnContextMenu(QMenu& menu);
    void OnSetBottom();
    void OnSetLock();
    void OnShowCoord(bool show);
    void OnReportEvent(CEventBean* event);
    void OnClose();
    void OnEdit();
    int OnStopPatrol();
    void OnBatchPlay(COMMON_ID subWnd, QList<CHN_ID>& channels, int stream, bool whole);
    void OnRecoverPlay();

protected:
    bool event(QEvent* event) override;

private:
    bool Held() const;
    bool OnOperationCanvas() const;
    void ShowError(int code);
    void ShowAlarmIcon(bool show);
    void ReadAlarmState();
    void SaveAlarmState();

    WallScreenStatus* m_pTitle = nullptr;
    QFrame* m_pFrame = nullptr;
    QGridLayout* m_pGrid = nullptr;
    CPMRCapability* m_pCap = nullptr;
    QList<WallPane*> m_panes;
    int m_nCanvasMode = 1;
    int m_nWallType = 0;
    WallPane* m_pSelectedPane = nullptr;
    bool m_bEventShield = false;
    WALL_ID m_lWallId = 0;
    CVideoWallSceneWndBean m_oWnd;
    QLabel* m_pNumber = nullptr;
    bool m_bShowCoord = false;
    QAction* m_pActBottom = nullptr;
    QAction* m_pActLock = nullptr;
    QAction* m_pActFull = nullptr;
    QPushButton* m_pAlarmIcon = nullptr;
    int m_nEventGroup = 7;
    bool m_bAlarmWnd = false;
    // This one flag backs both HasSavedVideo and IsAlarmPlaying.
    bool m_bSavedVideo = false;
    QueuedParcels m_parcels;
};
