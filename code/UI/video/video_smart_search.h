#pragma once
// Motion-search area of a playback pane: a 22 x 18 grid of cells marked with the mouse, handed
// to the service that draws it over the pane and searches inside it.
#include <QObject>
#include <QPoint>
#include <QRect>
#include "svc_types.h"

class VideoPlayStatusBean;

class CSmartSearch : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCols = 22;
    static constexpr int kRows = 18;

    explicit CSmartSearch(QObject* parent = nullptr);
    ~CSmartSearch() override;

    void SetPane(VideoPlayStatusBean* status, N_HWND window);
    void SetPaneRect(QPoint topLeft, QPoint bottomRight);
    void SetDrawing(bool on);
    void ShowSmartArea(bool on);
    void SetAllCells(bool on);
    // First of the kRows x kCols cells, row by row; 1 marks a cell of the search area.
    N_BOOL* GetCells() { return &m_cells[0][0]; }
    void OnMousePress(QPoint point);
    void OnMouseMove(QPoint point);
    void OnMouseRelease(QPoint point);

    void SendSmartArea();
    void SendPaneCoord();
    QRect GetPaneRect() const { return m_rcPane; }
    void SetDrawWndSize(QPoint point);
    bool IsAreaEmpty() const;

    int CellWidth() const { return m_nCellWidth; }
    int CellHeight() const { return m_nCellHeight; }
    int Cell(int row, int col) const { return m_cells[row][col]; }

    bool m_bDrawing = false;

signals:
    void smartarea_draw(bool on);
    void smartarea_changed();

private:
    bool PaneIdle() const;

    QRect m_rcPane;
    int m_nCellWidth = 1;
    int m_nCellHeight = 1;
    QPoint m_ptPress;
    QPoint m_ptMove;
    N_BOOL m_cells[kRows][kCols];
    N_HWND m_hWnd = nullptr;
    VideoPlayStatusBean* m_pStatus = nullptr;
};
