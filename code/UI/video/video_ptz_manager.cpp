#include "video_ptz_manager.h"

VideoPtzManager::VideoPtzManager(VideoPlayStatusBean* status, N_HWND window, QObject* parent)
    : QObject(parent), pStatus(status), hWnd(window)
{
}

void VideoPtzManager::OnMouseEnter()
{
    UpdateMousePtz();
}

void VideoPtzManager::OnMouseLeave()
{
}

void VideoPtzManager::UpdateMousePtz()
{
}

void VideoPtzManager::SyncZoomArea()
{
}

void VideoPtzManager::SetPaneSize(int width, int height)
{
    nPaneWidth = width;
    nPaneHeight = height;
}

void VideoPtzManager::ptzOpenedSlot()
{
    bPtzPanelOpen = true;
}

void VideoPtzManager::ptzClosedSlot()
{
    bPtzPanelOpen = false;
}
