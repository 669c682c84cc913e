#pragma once
// The playback page's motion-search overlay of a pane: the pane reads its drawing flag and
// hands it the mouse while it draws.
#include <QPoint>
#include <QWidget>
#include "svc_types.h"

class VideoPlayStatusBean;

class CSmartSearch : public QWidget
{
    Q_OBJECT
public:
    explicit CSmartSearch(QWidget* parent = nullptr);

    void SetPane(VideoPlayStatusBean* status, N_HWND window);
    void SetDrawing(bool on);
    void SetPaneRect(QPoint topLeft, QPoint bottomRight);
    void ShowSmartArea(bool on);
    void OnMousePress(QPoint pos);
    void OnMouseMove(QPoint pos);
    void OnMouseRelease(QPoint pos);
    // The 22 x 18 cells of the motion-search area (non-zero marked).
    N_BOOL* GetCells() { return m_cells; }
    void SetAllCells(bool on);

    bool m_bDrawing = false;
    VideoPlayStatusBean* m_pStatus = nullptr;
    N_HWND m_hWnd = nullptr;
    QRect m_rcPane;
    bool m_bAreaShown = false;
    N_BOOL m_cells[22 * 18] = {};
};
