#pragma once
// Mouse PTZ and zoom on a pane: pointing PTZ by direction zones and the wheel, digital zoom
// by rectangle, panning and wheel, optical 3-D positioning, fisheye mouse, and the cursor.
#include <QCursor>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QTime>
#include "svc_types.h"

class QTimer;
class VideoPlayStatusBean;

class VideoPtzManager : public QObject
{
    Q_OBJECT
public:
    VideoPtzManager(VideoPlayStatusBean* status, N_HWND window, QObject* parent = nullptr);
    ~VideoPtzManager() override;

    void OnMouseEnter();
    void OnMouseLeave();
    void UpdateMousePtz();
    void DisableMousePtz();
    void SetPaneSize(int width, int height);
    void SetDisplayRect(QPoint topLeft, QPoint bottomRight);
    void ResetZoomArea();
    void SyncZoomArea();
    void ResetOpticsStatus();
    void CloseDigitalZoom();
    void OnMousePress(QPoint pt);
    bool OnMouseMove(QPoint pt);
    void OnMouseRelease(QPoint pt);
    void OnMouseDoubleClick();
    void OnWheel(QPoint pt, int delta);
    QCursor GetPtzCursor(QPoint pt);
    // The zone's PTZ command code of a point (2312 in the central area or outside).
    int GetPtzDirection(QPoint pt) const;

    bool bDoubleClick = false;
    bool bPtzZooming = false;
    bool bPtzPanelOpen = false;
    bool bSelecting = false;
    bool bMousePtz = false;
    QTimer* pTimer = nullptr;
    QTime tLastWheel;
    QRect rcDisplay;
    QPoint ptPress;
    QPoint ptRelease;
    QPoint ptLast;
    int nPaneWidth = 0;
    int nPaneHeight = 0;
    QRectF rcZoomArea;
    float fZoomFactor = 1.0f;
    VideoPlayStatusBean* pStatus = nullptr;
    N_HWND hWnd = nullptr;

public slots:
    void OnTimeOut();
    void do3DAction();
    void ptzOpenedSlot();
    void ptzClosedSlot();

private:
    bool InSelectionDrag() const;
    bool IsWholeDisplay() const;
    QRectF DisplayF() const;
    QPoint Clamped(QPoint pt) const;
    // Keeps the zoom area inside the display.
    void HoldInside();
    void SendPtz(int cmd);
    void SendFisheye(int mode, QPoint pt, int delta);
};
