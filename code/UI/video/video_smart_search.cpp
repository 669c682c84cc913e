/*
 * Keeps a row-by-row grid of search cells for a pane and sends every change to the service.
 * SetPaneRect sets the cell size that the mouse handlers divide by. A press toggles the cell under
 * the point; the release paints the dragged rectangle of cells with that cell's value and resends
 * the grid.
 */
#include "video_smart_search.h"
#include "CServiceManager.h"
#include "video_play_status_bean.h"
#include <QPointF>
#include <algorithm>

namespace {
CServiceManager* SvcSmartSearch()
{
    return CServiceManager::GetInstance();
}
} // namespace

CSmartSearch::CSmartSearch(QObject* parent) : QObject(parent)
{
    // Every cell starts marked, so the whole pane is the search area until the user edits it.
    std::fill(&m_cells[0][0], &m_cells[0][0] + kRows * kCols, 1);
}

CSmartSearch::~CSmartSearch() = default;

void CSmartSearch::SetPane(VideoPlayStatusBean* status, N_HWND window)
{
    m_pStatus = status;
    m_hWnd = window;
}

void CSmartSearch::SetPaneRect(QPoint topLeft, QPoint bottomRight)
{
    m_rcPane = QRect(topLeft, bottomRight);
    // Sizes include both corners and are rounded: a 640-pixel width gives 640 / 22 = 29.09, so
    // cells are 29 wide. Pixel 639 then falls in column 22, where a press toggles nothing and the
    // release clamps to column 21.
    const int width = bottomRight.x() - topLeft.x() + 1;
    const int height = bottomRight.y() - topLeft.y() + 1;
    // A pane smaller than the grid would give cells of 0 pixels.
    m_nCellWidth = std::max(1, int(width / double(kCols) + 0.5));
    m_nCellHeight = std::max(1, int(height / double(kRows) + 0.5));
    SvcSmartSearch()->AvCirSmartPaneCoord(m_hWnd, m_rcPane);
}

void CSmartSearch::SetDrawing(bool on)
{
    m_bDrawing = on;
    SvcSmartSearch()->AvSetSmartArea(m_hWnd, on, GetCells());
}

void CSmartSearch::ShowSmartArea(bool on)
{
    if (on)
        SendSmartArea();
    emit smartarea_draw(on);
}

void CSmartSearch::SetAllCells(bool on)
{
    std::fill(&m_cells[0][0], &m_cells[0][0] + kRows * kCols, on ? 1 : 0);
    SendSmartArea();
}

void CSmartSearch::SendSmartArea()
{
    SvcSmartSearch()->AvSetSmartPaneStatus(m_hWnd, GetCells());
    SvcSmartSearch()->AvSetSmartArea(m_hWnd, m_bDrawing, GetCells());
}

void CSmartSearch::SendPaneCoord()
{
    SvcSmartSearch()->AvCirSmartPaneCoord(m_hWnd, m_rcPane);
}

void CSmartSearch::SetDrawWndSize(QPoint point)
{
    QRect out(0, 0, -1, -1);
    // normalized() gives a positive size whichever way the drag went; the service's output
    // rectangle is not read back.
    SvcSmartSearch()->AvSetDrawWndSize(m_hWnd, QRect(m_ptPress, point).normalized(), out);
}

bool CSmartSearch::IsAreaEmpty() const
{
    return std::none_of(&m_cells[0][0], &m_cells[0][0] + kRows * kCols, [](N_BOOL c) { return c == 1; });
}

bool CSmartSearch::PaneIdle() const
{
    // Idle means no status, no channel (-1) or a play type of 0; a press then only records the
    // point.
    return !m_pStatus || m_pStatus->oPlayStatus.chnId == -1 || m_pStatus->oPlayStatus.playType == 0;
}

void CSmartSearch::OnMousePress(QPoint point)
{
    m_ptPress = point;
    const int row = point.y() / m_nCellHeight;
    const int col = point.x() / m_nCellWidth;
    if (PaneIdle())
        return;
    SvcSmartSearch()->AvMouseLBtnDown(m_hWnd, QPointF(point));
    // Presses outside the grid still set m_ptPress but toggle nothing.
    if (row >= 0 && row < kRows && col >= 0 && col < kCols)
        m_cells[row][col] = m_cells[row][col] == 0 ? 1 : 0;
}

void CSmartSearch::OnMouseMove(QPoint point)
{
    m_ptMove = point;
    // Moves reach the service only while drawing and with digital zoom off.
    if (m_bDrawing && m_pStatus && m_pStatus->oPlayStatus.digitalZoom == 0)
        SvcSmartSearch()->AvMouseMove(m_hWnd, QPointF(point));
}

void CSmartSearch::OnMouseRelease(QPoint point)
{
    SvcSmartSearch()->AvMouseLBtnUp(m_hWnd, QPointF(point));
    // Example: a press that turned cell (2,3) to 0, released over cell (5,1), sets rows 2..5 and
    // columns 1..3 to 0.
    const int x = std::clamp(point.x(), 0, std::max(0, m_rcPane.right()));
    const int y = std::clamp(point.y(), 0, std::max(0, m_rcPane.bottom()));
    const int pressRow = std::clamp(m_ptPress.y() / m_nCellHeight, 0, kRows - 1);
    const int pressCol = std::clamp(m_ptPress.x() / m_nCellWidth, 0, kCols - 1);
    const int row = std::min(y / m_nCellHeight, kRows - 1);
    const int col = std::min(x / m_nCellWidth, kCols - 1);
    const N_BOOL value = m_cells[pressRow][pressCol];
    for (int r = std::min(pressRow, row); r <= std::max(pressRow, row); ++r)
        for (int c = std::min(pressCol, col); c <= std::max(pressCol, col); ++c)
            m_cells[r][c] = value;
    SendSmartArea();
}
