#include "video_smart_search.h"

CSmartSearch::CSmartSearch(QWidget* parent) : QWidget(parent)
{
}

void CSmartSearch::SetPane(VideoPlayStatusBean* status, N_HWND window)
{
    m_pStatus = status;
    m_hWnd = window;
}

void CSmartSearch::SetDrawing(bool on)
{
    m_bDrawing = on;
}

void CSmartSearch::SetPaneRect(QPoint topLeft, QPoint bottomRight)
{
    m_rcPane = QRect(topLeft, bottomRight);
}

void CSmartSearch::ShowSmartArea(bool on)
{
    m_bAreaShown = on;
}

void CSmartSearch::OnMousePress(QPoint)
{
}

void CSmartSearch::OnMouseMove(QPoint)
{
}

void CSmartSearch::OnMouseRelease(QPoint)
{
}

void CSmartSearch::SetAllCells(bool on)
{
    for (N_BOOL& c : m_cells)
        c = on ? 1 : 0;
    update();
}
