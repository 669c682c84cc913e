#pragma once
// Mouse PTZ and zoom on a pane. Only the members the pane calls are here so far.
#include <QObject>
#include "svc_types.h"

class VideoPlayStatusBean;

class VideoPtzManager : public QObject
{
    Q_OBJECT
public:
    VideoPtzManager(VideoPlayStatusBean* status, N_HWND window, QObject* parent = nullptr);

    void OnMouseEnter();
    void OnMouseLeave();
    void UpdateMousePtz();
    void SyncZoomArea();
    void SetPaneSize(int width, int height);

    int nPaneWidth = 0;
    int nPaneHeight = 0;
    bool bPtzPanelOpen = false;
    VideoPlayStatusBean* pStatus = nullptr;
    N_HWND hWnd = nullptr;

public slots:
    void ptzOpenedSlot();
    void ptzClosedSlot();
};
