/*
 * Declares the operation form as a WaitTaskWidget that holds pointers to its side panels, wall
 * area, menu, control panel, PTZ view and per-wall buttons, and hands them out through inline
 * getters. Wall, scene, window and LED events come in through the public On...Event methods.
 * Results of background tasks come back through the OnTaskResult override. Patrol mode, stop-wait
 * and PTZ-open state are plain flags read through IsPatrolMode, IsStopWaiting and IsPtzOpen.
 */
#pragma once
// "Operation" tab of the video-wall page: the walls as menu entries and tabs, the side panels,
// the control panel, scene switching and the group patrol over a whole wall.
#include <QHash>
#include <QPointer>
#include <list>
#include "svc_rec_common.h"
#include "svc_rec_wall.h"
#include "wait_taskwidget.h"
#include "wait_widget.h"
#include "video_defs.h"

class CollectPanel;
class PanelCtrlBtn;
class PanelCtrlBtnGroup;
class PanelCtrlBtnGroupPanel;
class PatrolPanel;
class QFrame;
class QPushButton;
class QSplitter;
class QStackedWidget;
class VideoPtz;
class WallAddWallBtn;
class WallArea;
class WallChnPanel;
class WallCtrlPanel;
class WallCustomMenu;
class WallLocalChn;
class WallPatrolProgress;
class WallScenePanel;
class WallScreen;

class WallOperateForm : public WaitTaskWidget
{
    Q_OBJECT
public:
    explicit WallOperateForm(QWidget* parent = nullptr);
    ~WallOperateForm() override;

    void Refresh();
    void ReloadWalls();
    void OnWallEvent(WALL_ID wallId, int op);
    void OnSceneEvent(WALL_ID wallId, int op);
    void OnWndEvent(const std::list<EventIdItem>& items, int op);
    void OnLedEvent(const std::list<EventIdItem>& items, int op);
    void RefreshScreens();
    void RefreshPaneStatus();
    void PlayAlarmChn(CHN_ID channel);

    void AddWallEntry(const CVideoWallInfo& wall, bool reload);
    void UpdateLayout();
    void SetSidePanelVisible(bool show);
    void ApplyPatrolStatus(bool running, int status);
    void SetPatrolMode(bool on);
    void RefreshSelection();
    void ReloadCurScene();
    // The login dialog's favourites signals (hide_collect, hide_chn_col_btn).
    void ConnectLoginSignals(QObject* loginDlg);
    void PlayChannels(bool bScreen);

    WallArea* GetWallArea() const { return m_pWallArea; }
    WallCustomMenu* GetMenu() const { return m_pMenu; }
    WallScenePanel* GetScenePanel() const { return m_pScene; }
    PatrolPanel* GetPatrolPanel() const { return m_pPatrol; }
    WallCtrlPanel* GetCtrlPanel() const { return m_pCtrlPanel; }
    WallChnPanel* GetChnPanel() const { return m_pChn; }
    WallLocalChn* GetLocalChn() const { return m_pLocalChn; }
    CollectPanel* GetCollectPanel() const { return m_pCollect; }
    VideoPtz* GetPtz() const { return m_pPtz; }
    bool IsPtzOpen() const { return m_bPtzOpen; }
    QPushButton* GetCollectButton() const;
    WallPatrolProgress* GetPatrolProgress() const { return m_pPatrolProgress; }
    WaitWidget* GetStopWait() const { return m_pStopWait; }
    QPushButton* GetAddWallButton() const { return m_pAddWall; }
    QWidget* GetLeftFrame() const;
    // QHash::value returns a default-constructed pointer for a missing key, so a wall id without
    // an entry yields nullptr rather than inserting one.
    WallAddWallBtn* GetWallButton(WALL_ID wallId) const { return m_mapWallBtn.value(wallId); }
    bool IsPatrolMode() const { return m_bPatrolMode; }
    bool IsStopWaiting() const { return m_bStopWaiting; }

protected:
    void hideEvent(QHideEvent* event) override;
    // The WaitTaskWidget hook through which a finished task thread reports its result; WallPane
    // overrides the same hook for its drop-play thread.
    void OnTaskResult(int result, TaskThread* thread) override;

private slots:
    void OnPatrolToWall();
    void OnSaveScene();
    void OnAddScene(COMMON_ID count);
    void OnEditScene(COMMON_ID sceneId);
    void OnDelScene(COMMON_ID sceneId);
    void OnSwitchscene(COMMON_ID lSceneId);
    void OnSplitJoint();
    void OnSortByPos();
    void OnPausePatrol(bool bPause);
    void OnStopPatrol();
    void OnRefreshScreen();

    // Two overloads share this name, so a pointer-to-member connect must pick one explicitly, for
    // example with qOverload.
    void OnSwitchWall();
    void OnSwitchWall(CVideoWallInfo info);
    void OnAddWallDC();
    void OnAddWallKT();
    void OnAddWallCard();
    void OnEditWall(WALL_ID wallId);
    void OnDelWall(WALL_ID wallId);
    void OnDelWallBtn(WALL_ID wallId);
    void OnEditWallBtn(CVideoWallInfo info);
    void OnClearWalls();
    void OnRefreshCtrlpanel(WALL_ID wallId);

    void OnPlayToSelScreen();
    void OnPlayToWall();
    void OnPatrolToSelScreen();
    void OnPlayPatrol(COMMON_ID lResId);
    void OnSelChanged();
    void OnShowPtz(WallScreen* screen, bool show);
    void OnSelCamera(CHN_ID lChnId);
    void OnPlayRecord(N_TIME_T time, RECORD_SRC_E source);
    void OnGetPlayTime();
    void OnOpenCollectDialog(CHN_ID lChnId);
    void OnHideShowCollectPanel(bool show);

private:
    void BuildForm();
    void AddWall(int wallType);
    void OnWallAccepted(const CVideoWallInfo& wall);
    void HidePtz();
    void ReadPatrolStatus(WALL_ID wallId);

    // Both permission flags start true.
    bool m_bCanOperate = true;
    bool m_bCanConfig = true;
    // Keyed by wall id, so the hash holds at most one button per wall; GetWallButton reads it
    // without inserting.
    QHash<WALL_ID, WallAddWallBtn*> m_mapWallBtn;
    PanelCtrlBtnGroupPanel* m_pPanelGroup = nullptr;
    WallPatrolProgress* m_pPatrolProgress = nullptr;
    bool m_bPatrolMode = false;
    WALL_ID m_lCurWallId = -1;
    // Being a QPointer, it turns null by itself once the wait widget is deleted, so GetStopWait
    // can return null.
    QPointer<WaitWidget> m_pStopWait;   // lies over the top-level window while shown
    bool m_bStopWaiting = false;
    VideoPtz* m_pPtz = nullptr;
    // Read through IsPtzOpen; it starts false.
    bool m_bPtzOpen = false;

    // The form.
    QSplitter* m_pSplitter = nullptr;
    QFrame* m_pLeftFrame = nullptr;
    PanelCtrlBtnGroup* m_pUpGroup = nullptr;
    PanelCtrlBtnGroup* m_pBottomGroup = nullptr;
    PanelCtrlBtn* m_pBtnChnTitle = nullptr;
    PanelCtrlBtn* m_pBtnCollect = nullptr;
    PanelCtrlBtn* m_pBtnLocalChn = nullptr;
    PanelCtrlBtn* m_pBtnPatrolTitle = nullptr;
    PanelCtrlBtn* m_pBtnSceneTitle = nullptr;
    PanelCtrlBtn* m_pPoint1 = nullptr;
    PanelCtrlBtn* m_pPoint2 = nullptr;
    QStackedWidget* m_pUpStack = nullptr;
    QStackedWidget* m_pBottomStack = nullptr;
    WallChnPanel* m_pChn = nullptr;
    CollectPanel* m_pCollect = nullptr;
    WallLocalChn* m_pLocalChn = nullptr;
    PatrolPanel* m_pPatrol = nullptr;
    WallScenePanel* m_pScene = nullptr;
    QFrame* m_pAddWallPanel = nullptr;
    QPushButton* m_pAddWall = nullptr;
    WallCustomMenu* m_pMenu = nullptr;
    QWidget* m_pVideoWallPanel = nullptr;
    WallArea* m_pWallArea = nullptr;
    WallCtrlPanel* m_pCtrlPanel = nullptr;
};
