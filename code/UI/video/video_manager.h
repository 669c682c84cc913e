#pragma once
// Grid of up to 64 video panes bound to one screen of the service: layouts, selection,
// maximising, swapping, and the PTZ, fisheye and camera-information panels that follow
// the selected pane.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <list>
#include "svc_rec_view.h"
#include "video_defs.h"

class CFisheyeEx;
class LayoutManager;
class QDialog;
class QGridLayout;
class QVBoxLayout;
class VideoCameraInfo;
class VideoPlay;
class VideoPtz;

class VideoManager : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxPane = 64;

    explicit VideoManager(QWidget* parent = nullptr);
    ~VideoManager() override;

    void InitScreen(int screenId, bool live, int paneCount);
    void ClearScreen();
    void SetFullScreen(bool on);
    VideoPlay* GetSelPane() const;
    void SetPaneLayoutByCount(int n);
    void StopPane(int pane);
    void GetCurView(CViewBean& view);
    int GetFreePane() const;
    bool CheckPane(int pane) const;
    // Makes the missing panes 0 to n - 1; true when any was made.
    bool CreatePanes(int n);

    VideoPlay* Pane(int pane) const
    {
        EnsurePanes();
        return pane >= 0 && pane < kMaxPane ? m_pPanes[pane] : nullptr;
    }
    N_HWND PaneWnd(int pane) const
    {
        EnsurePanes();
        return pane >= 0 && pane < kMaxPane ? m_hWnds[pane] : nullptr;
    }
    int SelPaneIndex() const { return m_nSelPane; }
    int ScreenId() const { return m_nScreenId; }
    bool IsLive() const { return m_bLive; }
    bool IsMaximized() const { return m_bMaximized; }
    VIDEO_LAYOUT_E CurLayout() const { return m_eCurLayout; }
    LayoutManager* Layout() const { return m_pLayoutMgr; }
    VideoPtz* PtzPanel() const;
    CFisheyeEx* FisheyePanel() const;
    VideoCameraInfo* CameraInfo() const;

    // The client configuration dialog lives in a higher area; the main window installs
    // how to make it (page, parent). Without a factory "Client Configuration" does nothing.
    using SysConfigFactory = std::function<QDialog*(int page, QWidget* parent)>;
    static void SetSysConfigFactory(SysConfigFactory factory);
    // Whether the logged-in user may open the client configuration (as the home page asks).
    static bool IsSysConfigAllowed();
    // The client configuration dialog on a page, made by the installed factory (null without one).
    static QDialog* CreateSysConfigDlg(int page, QWidget* parent);
    // Every opening of the client configuration: checks the right (refusing with a message),
    // then runs the dialog on the page modally.
    static void OpenSysConfig(int page, QWidget* parent);

    virtual void ConnectPane(int pane);
    virtual void ResetScreenState();

signals:
    void sel_chn(CHN_ID);
    void sel_patrol(COMMON_ID);
    void ptzOpened();
    void sig_full_screen();
    void playstatus_changed(VIDEO_PLAY_TYPE_E, CHN_ID, N_HWND);
    void sel_pane_refresh();
    void close_all_panel();
    // A pane was made (panes are made when a layout first needs them).
    void pane_made(int pane);

public slots:
    void SetSelPane(int nPaneId);
    virtual void OnDoubleClickPane(int nPaneId);
    void OnCloseAllInThread();
    void SetPaneLayout(VIDEO_LAYOUT_E layout);
    void OnShowPtz(int nId);
    void OnSysCfg();
    void OnViewCameraInfo(int nId);
    void OnSwapWnd(int src, int dst);
    void OnCloseWnd(int nWndId);
    void resetPtzPos(int paneId);
    void resetPtzPos();
    void onShowFisheye(int nId);
    void OnRefreshPlayStatus(int nId);
    void OnSetFisheyeFixPtzMode(int lWndId, FISHEYE_FIX_MODE_E lFixMode, FISHEYE_PTZ_MODE_E lPtzMode, bool bisFisheye);
    void UpdatePaneSelStatus(int nPaneId);
    void setDigitalOffSlot(int lWndId);
    void OnClickSnapAll();
    void SnapAll();

    // A grid made with no panes makes those of its layout when first shown or asked for one,
    // then plays what was asked of it meanwhile.
    void EnsurePanes() const;
    bool PanesPending() const { return m_bPanesPending; }
    bool HasPendingPlay() const { return m_bPlayPending; }

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Plays what was kept for the panes (m_bPlayPending), once they are made.
    virtual void PlayPending() {}
    // What the panes will hold once the kept play has been played, as GetCurView reads it.
    virtual void PendingView(CViewBean& view) const { view.panes.clear(); }

    void InitPanels();
    VideoPtz* EnsurePtz();
    CFisheyeEx* EnsureFisheye();
    VideoCameraInfo* EnsureCameraInfo();
    void SetDefaultLayout();
    void CreatePane(int pane);
    void UpdatePaneList();
    void RegisterScreen();
    void RestoreMaximized();
    void NotifyLayout();
    void UpdateCameraInfo(int pane);
    void UpdatePanelsForPane(int pane);
    void SetPtzPane(int pane);
    void ShowPtzPanel(int pane);
    void SetFisheyePane(int pane);
    void ShowFisheyePanel(int pane);
    QPoint GetPanelPos(int pane, QWidget* panel) const;
    // Panes a layout needs: the service's count, and the four of the square that the layout
    // manager shows for the layouts without an arrangement of their own.
    static int PaneCountOf(VIDEO_LAYOUT_E layout);

    QVBoxLayout* m_pVLayout = nullptr;
    QGridLayout* m_pGridLayout = nullptr;
    LayoutManager* m_pLayoutMgr = nullptr;
    VideoPlay* m_pPanes[kMaxPane] = {};
    N_HWND m_hWnds[kMaxPane] = {};
    QPointer<VideoPtz> m_pPtz;
    QPointer<CFisheyeEx> m_pFisheye;
    QPointer<VideoCameraInfo> m_pCameraInfo;
    QPointer<QWidget> m_pPanelOwner;   // parent of the PTZ and fisheye panels
    int m_nSelPane = -1;
    int m_nScreenId = -1;
    VIDEO_LAYOUT_E m_eCurLayout = VIDEO_LAYOUT_NONE;
    bool m_bMaximized = false;
    bool m_bLive = true;
    bool m_bPanesPending = false;   // the layout's panes are not made yet
    bool m_bPlayPending = false;    // a play waits for the panes
};
