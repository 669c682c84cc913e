/*
 * Declares a QGraphicsView subclass that holds the loaded map bean, the graphics items placed on
 * it, the zoom state and the per-type show filters, and hands them out through getters to the page
 * and tests. The page reaches the private slots through the friend declaration and connects
 * buttons, slider, scroll bars and dialogs to them. Zoom is kept both as the integer fit value and
 * as the applied double, and the fit value comes from fitSteps on a scale counted down from 400.
 * Channel and alarm refreshes are tracked by two pending flags that callers can read back.
 */
#pragma once
// The map view: one map picture as background with its elements as items; nesting, zoom,
// stored position, the preview strip and the live windows of its hot spots.
#include "map_treewdt.h"
#include "svc_rec_common.h"
#include "svc_rec_emap.h"
#include <QGraphicsView>
#include <QList>
#include <QPixmap>
#include <list>
#include <string>

class MapAlarmDlg;
class MapGraphicsItem;
class MapPlaybackDlg;
class MapPreviewPanel;
class MapScene;
class QPushButton;
class QScrollBar;
class QSlider;
class WidgetForm;

class MapWidget : public QGraphicsView
{
    Q_OBJECT
    friend class MapForm;   // the page wires the view's private slots to its controls

public:
    explicit MapWidget(QWidget* parent = nullptr);
    ~MapWidget() override;

    bool LoadMap(COMMON_ID mapId, bool resetView);
    void ClearMap();
    bool LoadRootMap();
    void LoadItems();
    void SetReviewMode(bool review);
    void ShowMapTools(bool hasMap);
    void OnMapModified(int mapId, int value);
    void RestoreMapPos();
    void SavePreviewPicture();
    void UpdatePreviewRect();
    void GetCloudUser(std::string& user);
    void AddItem(const CEmapPointBean& element);
    void ConnectItem(MapGraphicsItem* item);
    int GetOpenLiveCount();
    void BackToParentMap();
    void RefreshChnLater();
    void RefreshAlarmLater();
    void RefreshItemVisible();
    bool AddChannelPoint(long long id, bool quiet, double x, double y);
    void AddOrgPoints(long long orgId, double x, double y);
    void AddDevicePoints(long long deviceId, double x, double y);
    void OpenPlayback(QList<CHN_ID>& channels);

    // Read access for the page and tests.
    const CEmapBean& CurrentMap() const { return m_curMap; }
    // The list is const, but the MapGraphicsItem pointers in it are not, so callers can still
    // change the items themselves.
    const QList<MapGraphicsItem*>& Items() const { return m_items; }
    QSlider* ZoomSlider() const { return m_slider; }
    int FitZoom() const { return m_fitZoom; }
    double AppliedZoom() const { return m_appliedZoom; }
    bool ReviewMode() const { return m_reviewMode; }
    MapPreviewPanel* PreviewPanel() const { return m_previewPanel; }
    QWidget* ZoomPanel() const { return m_zoomPanel; }
    QPushButton* AddMapButton() const { return m_addMapBtn; }
    MapScene* Scene() const { return m_scene; }
    bool ChnRefreshPending() const { return m_chnRefreshPending; }
    bool AlarmRefreshPending() const { return m_alarmRefreshPending; }
    MapAlarmDlg* AlarmDlg() const { return m_alarmDlg; }
    MapPlaybackDlg* PlaybackDlg() const { return m_playbackDlg; }
    bool SelMode() const { return m_selMode; }
    const QList<CHN_TYPE_E>& TypeFilter() const { return m_typeFilter; }

signals:
    void drawRectSig(double, double, double, double);
    void root_map_exist(bool);
    void show_video(bool);
    void openVideo(WidgetForm*, QPoint);
    void current_map(CEmapBean&);
    void updateCloseAll(bool);
    void setBtnVisible(bool);
    void setSelChecked(bool);
    void setAlarmCheck(bool);
    void setVideoCheck(bool);
    void setDoorCheck(bool);

private slots:
    void addMapBtnClick();
    void OnZoomin();
    void OnZoomout();
    void OnReset();
    void onAddArea();
    void onEdit();
    void onDel();
    void OnSelect(bool bSel);
    void OnClearSel();
    void OnClearAlarm();
    void RubberBandDragMode();
    void ScrollHandDragMode();
    void sliderValueChanged(int sliderValue);
    void hScrollBarValueChanged(int hVar);
    void vScrollBarValueChanged(int vVar);
    void showAlarmDlg(COMMON_ID itemId);
    void playbackVideo(CHN_ID lItemId);
    void resetPos(int w, int h, bool isShow);
    void moveMapSlot(double startX, double startY, double width, double height);
    void OnFilterMap();
    void OnAlarmFilter(bool bAlarm);
    void OnVideoFilter(bool bVideo);
    void OnDoorFilter(bool bDoor);
    void goToSelfMap(COMMON_ID lHotzoneId);
    void backParentMapSlot(COMMON_ID mapId);
    void onDelGrapItem(MapGraphicsItem* grapItem);
    void DelItems(std::list<CBatchTaskResult>& oZoneResult, std::list<CBatchTaskResult>& oPointResult);
    void clearAlarmSlot(MapGraphicsItem* pMapGraphicsItem, bool isShowMsg);
    void FindItem(COMMON_ID id);
    void openVideoSlot(WidgetForm* liveWdt, MapGraphicsItem* grapItem);
    void closeAllLiveWdtSlot();
    void ClosePlaybackSlot();
    // Overloads the no-argument OnFilterMap above, so a function-pointer connect must pick one
    // with QOverload or a cast.
    void OnFilterMap(QList<CHN_TYPE_E>& types);
    void selectOneSlot(MapGraphicsItem* item);
    void OnRefreshChn();
    void OnRefreshAlarm();

public slots:
    void closeAlarmDlg();
    void OnUpdateCloseAll();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    // Only -1 marks no map; any other id, including 0, counts as a shown map.
    bool isMapShown() const { return m_curMap.id != -1; }
    // Zoom value 400 - n, n the smallest count >= minSteps at which the picture fits the view.
    int fitSteps(int minSteps) const;

    QPixmap m_mapPic;
    // Starts at 400 like m_fitZoom, which is n = 0 on the 400 - n scale; a picture that needs n =
    // 3 steps to fit would give fitSteps a result of 397.
    double m_appliedZoom = 400.0;
    MapScene* m_scene = nullptr;
    QSlider* m_slider = nullptr;
    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
    QPushButton* m_addMapBtn = nullptr;
    QPushButton* m_resetBtn = nullptr;
    QPushButton* m_zoomInBtn = nullptr;
    QPushButton* m_zoomOutBtn = nullptr;
    QWidget* m_zoomPanel = nullptr;
    int m_fitZoom = 400;
    double m_picWidth = 0;
    double m_picHeight = 0;
    bool m_alarmDlgOpened = false;
    bool m_alarmDlgShown = false;
    double m_fittedWidth = 0;
    double m_fittedHeight = 0;
    bool m_fitPending = false;
    bool m_previewSuppressed = false;
    double m_thumbWidth = 0;
    double m_thumbHeight = 0;
    bool m_previewExpanded = true;
    bool m_restoring = false;
    bool m_reviewMode = false;
    bool m_chnRefreshPending = false;
    bool m_alarmRefreshPending = false;
    // All three type filters start true, and OnAlarmFilter, OnVideoFilter and OnDoorFilter each
    // take a bool for their own flag.
    bool m_alarmFilter = true;
    bool m_doorFilter = true;
    bool m_videoFilter = true;
    bool m_selMode = false;
    CEmapBean m_curMap;
    QList<MapGraphicsItem*> m_items;
    QList<CHN_TYPE_E> m_typeFilter;
    // The two dialogs and the preview panel start null, so code reaching them through AlarmDlg,
    // PlaybackDlg or PreviewPanel must allow for null.
    MapAlarmDlg* m_alarmDlg = nullptr;
    MapPreviewPanel* m_previewPanel = nullptr;
    MapPlaybackDlg* m_playbackDlg = nullptr;
};
