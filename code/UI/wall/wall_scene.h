/*
 * Declares WallScene, the WaitTaskWidget that draws one video wall and edits its current scene. It
 * keeps the wall record, the decoding capability and the scene by value, along with one WallScreen
 * per scene window and one WallLedPane per LED strip. Child widgets reach the scene's coordinate
 * conversions through the OnPos2*, OnPixel2Pos and OnScreen2* slots, which hand their results back
 * through reference arguments. Window and LED changes reported by the service arrive as event item
 * lists in OnWndChanged and OnLedChanged. Worker results come back through the OnTaskResult
 * override.
 */
#pragma once
// Canvas of one video wall: its screens, windows and LED strips in wall units, wall pixels and
// canvas pixels.
#include <QList>
#include <QPoint>
#include <QRect>
#include <functional>
#include <list>
#include "svc_rec_common.h"
#include "svc_rec_wall.h"
#include "video_defs.h"
#include "wait_taskwidget.h"

class WallCustomScreen;
class WallLedInfo;
class WallLedPane;
class WallPane;
class WallScreen;

// LED font sizes travel as plain int steps; GetLedFontHeight and OnCalRealPointSize both take one.
typedef int LED_FONT_SIZE_E;

class WallScene : public WaitTaskWidget
{
    Q_OBJECT
public:
    // A screen of the wall: its bound decoding channel (0 none) and its span in wall units.
    struct ScreenCell
    {
        CHN_ID channel = 0;
        QRect area;
    };

    explicit WallScene(bool followService, QWidget* parent = nullptr);
    ~WallScene() override;

    void SetWallInfo(const CVideoWallInfo& wall, const CPMRCapability& cap);
    // Returns a pointer to the member record, so it stays valid only while this WallScene lives
    // and shows any later change to that member.
    const CVideoWallInfo* GetWallInfo() const { return &m_oWall; }
    const CPMRCapability& GetCapability() const { return m_oCap; }
    const CVideoWallScene& GetScene() const { return m_oScene; }
    void LoadScene(const CVideoWallScene& scene);
    // Reads the wall's current scene from the service (when following it) and shows it.
    void ReloadCurScene();
    void SetShowType(int type);
    int GetShowType() const { return m_nShowType; }
    void SetRightDrag(bool on);
    void ClearSelection();
    // Only stores the value. Each WallScreen copies the canvas mode when it is built, so screens
    // that already exist keep their old mode until they are rebuilt.
    void SetCanvasMode(int mode) { m_nCanvasMode = mode; }
    int GetCanvasMode() const { return m_nCanvasMode; }

    int GetDrawWidth() const;
    int GetDrawHeight() const;
    int GetPixelWidth() const { return m_nPixelWidth; }
    int GetPixelHeight() const { return m_nPixelHeight; }
    int GetMaxXPos() const { return m_lMaxXPos; }
    int GetMaxYPos() const { return m_lMaxYPos; }
    int GetNextLayer() const { return m_nNextLayer; }
    const QList<ScreenCell>& GetCells() const { return m_cells; }
    const QList<WallScreen*>& GetScreens() const { return m_screens; }
    const QList<WallLedPane*>& GetLedPanes() const { return m_leds; }
    WallScreen* GetCurScreen() const { return m_pSelected; }
    WallPane* GetCurPane() const;

    qint32 PosToScreenX(qint32 x) const;
    qint32 PosToScreenY(qint32 y) const;
    qint32 ScreenToPosX(qint32 x) const;
    qint32 ScreenToPosY(qint32 y) const;
    QPoint PosToScreen(const QPoint& p) const;
    QRect ScreenToPos(const QRect& r) const;
    void ClampToWall(QRect& area) const;
    QString GetCellText(CHN_ID channel) const;
    int GetLedFontHeight(LED_FONT_SIZE_E step) const;

    // Window editing.
    bool CanDragOpen();
    void OpenByDrag(const QRect& canvasRect);
    bool CheckOpenArea(QRect& area, long long& boundId);
    bool OpenWnd(QRect area, long long boundId, bool typed);
    void OpenWnds(const QList<QRect>& areas, long long boundId);
    bool TouchesUnboundScreen(const QRect& area) const;
    void SnapToScreens(QRect& area) const;
    void ApplyMinWndArea(QRect& area);
    void ApplyWndArea(CVideoWallSceneWndInfo& wnd, bool typed);
    bool CloseAllWnd();
    void OpenWndByCoord();
    void SplitScene(VIDEO_LAYOUT_E layout);
    QRect GridRect(int rows, int cols, int row, int col, int rowSpan, int colSpan) const;
    int CountDecodeWnds() const;
    // The areas of a preset arrangement (layouts 0-20), empty for the others.
    QList<QRect> ArrangementAreas(int layout) const;

    // Scene widgets.
    void RemoveAllWidgets();
    void RemoveAllScreens();
    void BuildSceneWidgets();
    WallScreen* CreateScreen(CVideoWallSceneWndBean& wnd);
    void ApplyMinWndSize(QWidget* widget);
    void CreateLedPane(const CVideoWallLEDBean& led);
    bool RemoveLed(COMMON_ID id);
    void UpdateLed(const CVideoWallLEDBean& led);
    void UpdateSceneWndList();
    void RestackWnds();
    void SetWndLayer(WallScreen* screen, int layer);

    // Following the service.
    bool OnWndChanged(const std::list<EventIdItem>& items, int operation);
    bool UpdateWnd(long long windowId, int operation);
    bool OnLedChanged(const std::list<EventIdItem>& items, int operation);
    bool ApplyLedChange(long long ledId, int operation);
    void PlaceScreen(WallScreen* screen);
    QRect GetScreenAlignedArea(QRect area) const;

    // Scene operations.
    WallScreen* FindScreen(int windowId) const;
    CVideoWallScene& GetCurScene();
    bool IsSceneWndListEmpty() const { return m_oScene.wnds.empty(); }
    void ClearAlarmWnds();
    void RefreshScreens() { update(); }
    void RefreshPaneStatus();
    void LockAllWnd();
    void UnlockAllWnd();
    void MaxWnd(WallScreen* screen);
    bool CheckLayoutWndCount(WallScreen* screen, int layout);
    bool PatrolToWall(COMMON_ID patrol);
    void PauseWallPatrol(bool pause);
    bool StopWallPatrol();
    bool SetGroupPatrolStatus(bool on);

    // LED strips.
    void PlaceLedByDrag(const QRect& canvasRect);
    bool CheckLedArea(COMMON_ID id, const QRect& area);
    void GrowLedArea(COMMON_ID id, QRect& pixels, int shortfall);
    void SetSelLedEnable(bool enable);
    void CloseAllLed();

    // Batch operations run on workers behind the busy overlay.
    void StartAllPlay();
    void StopAllPlay();
    void SortByPos();

    // Painting statistics: channel look-ups of the last repaint.
    int LastPaintLookups() const { return m_nPaintLookups; }

signals:
    // Several signals and slots here pass QRect&, bool& or double& as out-parameters. A result
    // reaches the emitter only over a direct connection, because Qt cannot queue a non-const
    // reference argument.
    void led_moved(COMMON_ID id, QRect& area);
    void select_changed();
    void closeCamSignal();
    void finish_playback(WallPane* pane);
    void refresh_play_time(N_TIME_T time, WallPane* pane);
    void sel_chn(CHN_ID channel);
    void show_ptz(WallScreen* screen, bool show);
    void alarm_screen_changed();
    void show_screen_coord(bool show);
    void show_led_coord(bool show);
    void sel_patrol(int patrol);

public slots:
    void OnScreenMoved(CVideoWallSceneWndInfo& wnd);
    void OnScreenClosed(WallScreen* screen);
    void OnEditScreen(CVideoWallSceneWndInfo& wnd);
    void OnScreenSelected(WallScreen* screen, bool multi);
    void OnScreenToTop(WallScreen* screen);
    void OnScreenToBottom(WallScreen* screen);
    void OnPaneDoubleClicked(WallScreen* screen);
    void OnStartPreview();
    void OnShowPtz(WallScreen* screen, bool show);
    void OnMaxWnd(WallScreen* screen);
    void OnBatchPlay(WallScreen* screen, COMMON_ID subWnd, QList<CHN_ID>& channels, qint32 stream, bool whole);
    void OnWndAreaChanged(QRect& area);
    void OnCalRealPointSize(LED_FONT_SIZE_E step, double& size);
    void onLedPaneMoved(COMMON_ID id, QRect& area);
    void OnEditlLed(COMMON_ID id);
    void OnDellLed(COMMON_ID id);
    void OnEnablelLed(COMMON_ID id, bool enable);

    void OnAddLed(QRect& area);
    void OnCheckLedArea(COMMON_ID id, QRect& area, bool& ok);
    void OnCalcAutoSize(CVideoWallLEDBean& led);
    void createLedPaneSlot(CVideoWallLEDBean& led);
    void OnOperateFinished(const CVideoWallSceneSubWndInfo& info, int windowId, int result);
    void OnStopPlayFinished(int windowId, int subWnd);
    void OnOperateFinished(const CVideoWallSceneWndInfo& info);

    // In these conversion slots the first argument is the input and the reference argument
    // receives the result.
    void OnPos2Pixel(const QRect& area, QRect& pixels);
    void OnPixel2Pos(const QRect& pixels, QRect& area);
    void OnPos2Screen(const QRect& area, QRect& rect);
    void OnScreen2PosX(const int& x, qint32& pos);
    void OnScreen2PosY(const int& y, qint32& pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void OnTaskResult(int result, TaskThread* thread) override;

private:
    // Per-screen sizing is on for any nonzero customScreenSize in the wall record.
    bool PerScreen() const { return m_oWall.customScreenSize != 0; }
    void ShowError(int code);
    bool Succeeded(int code);   // shows the code's text unless 0
    void ShowInfo(const QString& text);
    void ShowFailure(const QString& text);
    void SelectScreen(WallScreen* screen);
    int NextWndNumber() const;
    bool RealPixel(int& w, int& h) const;
    // Sub-windows of the window that `want` picks; in mode 2 they take `editState` there instead.
    QList<CVideoWallSceneSubWndInfo> TakeSubWnds(WallScreen* screen, int editState,
                                                 const std::function<bool(const CVideoWallSceneSubWndInfo&)>& want);
    void StartLiveWorker(const QList<CVideoWallLiveParam>& requests);
    void RunLedDialog(WallLedInfo& dlg, const CVideoWallLEDBean& led);
    bool DelLeds(std::list<CBatchTaskResult>& rows);

    CVideoWallInfo m_oWall;
    CVideoWallScene m_oScene;
    CPMRCapability m_oCap;
    // WallScreen treats mode 1 and mode -1 as the operation canvas, where alarm state is read and
    // recovered. In mode 2, WallScreen changes layout, lock and patrol only in its local record.
    int m_nCanvasMode = 1;
    // These are the bounds of wall units on each axis, 10080 by default.
    // WallScreen::GetSupportLayouts compares a window's span against the same 10080 when the
    // capability's splitSupport is 1.
    int m_lMaxXPos = 10080;
    int m_lMaxYPos = 10080;
    int m_nNextLayer = 1024;
    int m_nPixelWidth = 0;
    int m_nPixelHeight = 0;
    QList<ScreenCell> m_cells;
    bool m_bRubberVisible = false;
    QPoint m_oCurPoint;
    QPoint m_oPressPoint;
    QPoint m_oStartPoint;
    QPoint m_oLastMovePoint;
    bool m_bDragAccepted = true;
    bool m_bFollowService = false;
    QList<WallScreen*> m_screens;
    QList<WallLedPane*> m_leds;
    // Starts as nullptr, so GetCurScreen returns nullptr until a screen has been selected.
    WallScreen* m_pSelected = nullptr;
    int m_nSelectedWord = 0;
    int m_nShowType = 0;
    bool m_bRightDrag = false;
    bool m_bShowWndCoord = false;
    WallCustomScreen* m_pPreview = nullptr;
    int m_nPaintLookups = 0;
};
