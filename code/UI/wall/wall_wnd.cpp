/*
 * Drives the splice grid, which has one WallCfgPane per screen, held both in the m_pPanes array
 * and in m_pGrid; screens are numbered row by row from 1. SetWallInfo builds the panes from the
 * wall's bindings and formats. Panes report selection, binding, unsplice and press/release
 * positions through signals, and these feed m_lstSelected, drag-range selection and swapping.
 * Splicing hides the covered panes and lists them in the block's head pane, which then spans the
 * block in the layout. ApplySceneWnds turns heads and single bound panes into windows measured in
 * wall units, diffs them against the windows read earlier, and sends the difference to the service
 * unless mode is 2.
 */
#include "wall_wnd.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include "common_log.h"
#include "wall_cfgpane.h"
#include <QDrag>
#include <QGridLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QSet>
#include <algorithm>

namespace {

constexpr int kWallUnit = 10080;   // wall units per screen

} // namespace

WallWnd::WallWnd(QWidget* parent) : WaitTaskWidget(parent, true, false)
{
    resize(400, 300);
    auto* outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout"));
    outer->setHorizontalSpacing(0);
    outer->setVerticalSpacing(6);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pGrid = new QGridLayout();
    m_pGrid->setObjectName(QStringLiteral("gridLayout_2"));
    outer->addLayout(m_pGrid, 0, 0);
    // Watches its own events so that eventFilter can swallow key presses.
    installEventFilter(this);
}

WallWnd::~WallWnd()
{
    RemoveCells();
}

int WallWnd::Rows() const
{
    // Clamped to 0..kMaxLines so loops over the fixed m_pPanes array stay inside it, even when a
    // wall reports more lines; for example, rows -1 gives 0.
    return std::min(std::max(m_oWallInfo.rows, 0), kMaxLines);
}

int WallWnd::Columns() const
{
    return std::min(std::max(m_oWallInfo.columns, 0), kMaxLines);
}

WallCfgPane* WallWnd::Pane(int row, int column) const
{
    // Checks only the array bounds given by kMaxLines, not the wall's size.
    if (row < 0 || column < 0 || row >= kMaxLines || column >= kMaxLines)
        return nullptr;
    return m_pPanes[row][column];
}

void WallWnd::RemoveCells()
{
    // The selection is cleared first so it never holds pointers to deleted panes.
    m_lstSelected.clear();
    for (auto& line : m_pPanes) {
        for (WallCfgPane*& pane : line) {
            if (!pane)
                continue;
            // Spliced, hidden panes still sit in the array at their own cells, so every pane is
            // deleted here exactly once.
            m_pGrid->removeWidget(pane);
            delete pane;
            pane = nullptr;
        }
    }
}

void WallWnd::SetWallInfo(const CVideoWallInfo& wall)
{
    // Old panes go before new ones are built. The capability is reset so fields the read leaves
    // untouched do not carry over from the previous wall.
    RemoveCells();
    m_oWallInfo = wall;
    m_oCap = CPMRCapability();
    CServiceManager::GetInstance()->VideoWallGetCap(m_oWallInfo, m_oCap);
    const int rows = Rows();
    const int columns = Columns();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Numbers run row by row from 1 and use the wall's own column count. In a 3-column
            // wall, row 1 column 2 is 3*1+2+1 = 6.
            const qint64 number = qint64(m_oWallInfo.columns) * r + c + 1;
            auto bind = m_oWallInfo.screenBindings.find(number);
            auto format = m_oWallInfo.screenFormats.find(number);
            auto* pane = new WallCfgPane(r, c, this);
            connect(pane, &WallCfgPane::pane_selected, this, &WallWnd::OnCfgPaneSelected);
            // Both connections fire on the same signal, OnCfgPaneSelected first because it was
            // connected first. Listeners of select_changed therefore see the updated selection
            // list.
            connect(pane, &WallCfgPane::pane_selected, this, &WallWnd::select_changed);
            connect(pane, &WallCfgPane::bind_status_changed, this, &WallWnd::OnPaneBindChanged);
            connect(pane, &WallCfgPane::unsplice_window, this, &WallWnd::RestoreSplicedScreen);
            connect(pane, &WallCfgPane::sig_startpos, this, &WallWnd::OnStartPos);
            connect(pane, &WallCfgPane::sig_endpos, this, &WallWnd::OnEndPos);
            m_pGrid->addWidget(pane, r, c);
            m_pPanes[r][c] = pane;
            // A screen without a binding gets channel -1 (unbound). A screen without a format gets
            // 27, which GetResolutionInfo never reports.
            pane->m_lChnId = bind != m_oWallInfo.screenBindings.end() ? bind->second.outputId : -1;
            pane->m_lScreenNo = number;
            pane->m_nResolution = format != m_oWallInfo.screenFormats.end() ? format->second : 27;
            pane->m_strText = pane->GetBindText();
            pane->m_bBound = pane->m_lChnId != -1;
            pane->RefreshStyle();
        }
    }
    UpdateStretch();
}

void WallWnd::UpdateStretch()
{
    // Resets the stretches set for the previous layout first; otherwise a smaller wall would keep
    // stretch on rows and columns it no longer has.
    for (int i = 0; i < m_nPrevRows; ++i)
        m_pGrid->setRowStretch(i, 0);
    for (int j = 0; j < m_nPrevCols; ++j)
        m_pGrid->setColumnStretch(j, 0);
    // With customScreenSize set, each line stretches by its pixel size and the last line by its
    // own last size; 3 columns of width 1920 with lastColumnPixelWidth 960 give 1920, 1920, 960.
    // Sizes of zero or below fall back to 1, and without customScreenSize every line stretches by
    // 1.
    const bool led = m_oWallInfo.customScreenSize != 0;
    const int rows = Rows();
    const int columns = Columns();
    auto stretch = [led](int i, int count, int size, int lastSize) {
        if (!led)
            return 1;
        const int s = i < count - 1 ? size : lastSize;
        return s > 0 ? s : 1;
    };
    for (int i = 0; i < rows; ++i)
        m_pGrid->setRowStretch(i, stretch(i, rows, m_oWallInfo.screenPixelHeight, m_oWallInfo.lastRowPixelHeight));
    for (int j = 0; j < columns; ++j)
        m_pGrid->setColumnStretch(j, stretch(j, columns, m_oWallInfo.screenPixelWidth, m_oWallInfo.lastColumnPixelWidth));
    m_nPrevRows = rows;
    m_nPrevCols = columns;
}

void WallWnd::SetSwapMode(bool swap)
{
    // Turning swap mode off hides every pane's close button; turning it on changes nothing else
    // here.
    m_bSwapMode = swap;
    if (swap)
        return;
    for (auto& line : m_pPanes)
        for (WallCfgPane* pane : line)
            if (pane)
                pane->HideCloseButton();
}

void WallWnd::OnPaneBindChanged()
{
    // Inside BindAll or UnbindAll, m_nBatch is positive, and the changes of each pane are folded
    // into one bind_status_changed emitted when the batch ends.
    if (m_nBatch > 0) {
        m_bBindPending = true;
        return;
    }
    emit bind_status_changed();
}

void WallWnd::OnCfgPaneSelected(WallCfgPane* pScreen, bool bMultiSel)
{
    // With multi-select, a pane already listed is removed and unstyled, except during a drag,
    // where SelectRange only adds. A new pane is appended, and it is styled here only during a
    // drag. A null pane changes nothing.
    if (bMultiSel) {
        if (m_lstSelected.contains(pScreen)) {
            if (m_bDrag)
                return;
            m_lstSelected.removeAll(pScreen);
            pScreen->m_bSelected = false;
            pScreen->RefreshStyle();
        } else if (pScreen) {
            if (m_bDrag) {
                pScreen->m_bSelected = true;
                pScreen->RefreshStyle();
            }
            m_lstSelected.append(pScreen);
        }
        return;
    }
    // Single selection: every other selected pane is unstyled and the list ends up holding only
    // this pane; a null pScreen empties it.
    for (WallCfgPane* pane : qAsConst(m_lstSelected)) {
        if (pane == pScreen)
            continue;
        pane->m_bSelected = false;
        pane->RefreshStyle();
    }
    m_lstSelected.clear();
    if (pScreen)
        m_lstSelected.append(pScreen);
}

void WallWnd::GetChannelStatus(CHN_ID lChlId, qint32& lChlStatus)
{
    int32_t status = 0;
    // A service status of 1 is kept as it is. Otherwise the channel counts as 1 when any pane of
    // this grid is bound to it, and as 0 when none is.
    CServiceManager::GetInstance()->DevGetChannelStatus(lChlId, m_oWallInfo.wallId, status);
    lChlStatus = status;
    if (lChlStatus == 1)
        return;
    lChlStatus = 0;
    for (int r = 0; r < Rows(); ++r) {
        for (int c = 0; c < Columns(); ++c) {
            const WallCfgPane* pane = m_pPanes[r][c];
            if (pane && pane->m_lChnId == lChlId) {
                lChlStatus = 1;
                return;
            }
        }
    }
}

void WallWnd::BindChannel(bool bind, CHN_ID chn)
{
    // Unbinding passes chn to every pane, and SetChannel decides which of them react.
    if (!bind) {
        for (int r = 0; r < Rows(); ++r)
            for (int c = 0; c < Columns(); ++c)
                if (m_pPanes[r][c])
                    m_pPanes[r][c]->SetChannel(false, chn);
        return;
    }
    // Binding needs exactly one selected screen. With none it does nothing silently; with more
    // than one it shows a hint.
    if (m_lstSelected.isEmpty())
        return;
    if (m_lstSelected.size() > 1) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select one screen.")));
        return;
    }
    m_lstSelected.first()->SetChannel(true, chn);
}

void WallWnd::BindAll(std::list<CHN_ID>& outputs)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<CHN_ID> kept;
    // Keeps only the outputs whose status read succeeds and reports 0. For outputs A, B and C
    // where B reports 1, A and C go to the first two panes in row-major order, whatever those were
    // bound to before. Outputs beyond the pane count stay unbound.
    for (CHN_ID output : outputs) {
        int32_t status = 0;
        if (svc->DevGetChannelStatus(output, m_oWallInfo.wallId, status) == 0 && status == 0)
            kept.push_back(output);
    }
    // A counter rather than a flag, so nested batches emit only when the outermost one ends.
    ++m_nBatch;
    auto next = kept.begin();
    for (int r = 0; r < Rows() && next != kept.end(); ++r) {
        for (int c = 0; c < Columns() && next != kept.end(); ++c) {
            if (WallCfgPane* pane = m_pPanes[r][c])
                pane->SetChannel(true, *next++);
        }
    }
    --m_nBatch;
    if (m_nBatch == 0 && m_bBindPending) {
        m_bBindPending = false;
        emit bind_status_changed();
    }
}

void WallWnd::AutoBind(const std::list<qint64>& outputs)
{
    // Copied into a list of CHN_ID because BindAll takes a non-const list of that type.
    std::list<CHN_ID> ids(outputs.begin(), outputs.end());
    BindAll(ids);
}

void WallWnd::UnbindAll()
{
    ++m_nBatch;
    for (int r = 0; r < Rows(); ++r) {
        for (int c = 0; c < Columns(); ++c) {
            WallCfgPane* pane = m_pPanes[r][c];
            if (!pane || pane->m_lChnId == -1)
                continue;
            // A block is unspliced before its head loses its channel, so the covered screens are
            // shown again.
            if (!pane->m_lstSplicedPane.isEmpty())
                RestoreSplicedScreen(pane);
            pane->SetChannel(false, pane->m_lChnId);
        }
    }
    --m_nBatch;
    if (m_nBatch == 0 && m_bBindPending) {
        m_bBindPending = false;
        emit bind_status_changed();
    }
}

// Keyed by screen number. After SwapScreens, a channel is reported under the number of the cell
// its pane now occupies.
void WallWnd::GetBindInfo(std::map<long long, CVideoWallBindInfo>& binds) const
{
    binds.clear();
    for (const auto& line : m_pPanes) {
        for (const WallCfgPane* pane : line) {
            if (!pane || pane->m_lChnId == -1)
                continue;
            CVideoWallBindInfo b;
            b.outputId = pane->m_lChnId;
            binds.emplace(pane->m_lScreenNo, b);
        }
    }
}

void WallWnd::GetResolutionInfo(std::map<long long, int32_t>& formats) const
{
    formats.clear();
    for (const auto& line : m_pPanes) {
        for (const WallCfgPane* pane : line) {
            // Lists only bound screens whose format differs both from the wall's videoFormat and
            // from the 27 assigned when no format was given.
            if (!pane || pane->m_lChnId == -1 || pane->m_nResolution == 27
                || pane->m_nResolution == m_oWallInfo.videoFormat)
                continue;
            formats.emplace(pane->m_lScreenNo, pane->m_nResolution);
        }
    }
}

void WallWnd::ReadSceneWnds(WALL_ID wall)
{
    std::list<CVideoWallSceneWndBean> wnds;
    // When the read fails, the windows read earlier stay in place.
    if (CServiceManager::GetInstance()->VideoWallGetSceneWndList(wall, wnds) != 0)
        return;
    m_lstSceneWnds.clear();
    for (const CVideoWallSceneWndBean& w : wnds)
        if (m_oWallInfo.wallType == VIDEO_WALL_DC || w.windowKind == 0)
            m_lstSceneWnds.push_back(w);
}

void WallWnd::ApplySceneWnds(WALL_ID wall, int mode)
{
    // Walls with roaming support are left alone: no windows are computed, m_lstResultWnds is
    // untouched and nothing is sent.
    if (m_oCap.roamingSupported != 0)
        return;
    QSet<const WallCfgPane*> covered;
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Columns(); ++c)
            if (const WallCfgPane* head = m_pPanes[r][c])
                for (const WallCfgPane* p : head->m_lstSplicedPane)
                    covered.insert(p);
    std::list<CVideoWallSceneWndInfo> fresh;
    for (int r = 0; r < Rows(); ++r) {
        for (int c = 0; c < Columns(); ++c) {
            const WallCfgPane* pane = m_pPanes[r][c];
            // Screens spliced into another count with their block's head.
            if (!pane || pane->m_lChnId == -1 || covered.contains(pane))
                continue;
            CVideoWallSceneWndInfo w;
            // Areas are in wall units, kWallUnit per screen, and the right and bottom edges sit on
            // the next screen's edge. A 2x2 block headed at row 1, column 0 gives (0,10080) to
            // (20160,30240).
            w.area = QRect(QPoint(c * kWallUnit, r * kWallUnit),
                           QPoint((c + pane->m_nColSpan) * kWallUnit, (r + pane->m_nRowSpan) * kWallUnit));
            // On VIDEO_WALL_KT walls every window is bound to the wall's decoder; on other walls
            // it is bound to the pane's channel.
            w.boundId = m_oWallInfo.wallType == VIDEO_WALL_KT ? m_oWallInfo.decoderId : pane->m_lChnId;
            fresh.push_back(w);
        }
    }
    // Candidate window numbers are 1..N for N fresh windows. Numbers of kept windows are removed,
    // and the remaining ones go in order to the new windows. With 3 fresh windows, one of which
    // matches an old window numbered 2, the new windows get 1 and 3.
    std::list<int> freeNumbers;
    for (int n = 1; n <= int(fresh.size()); ++n)
        freeNumbers.push_back(n);
    m_lstResultWnds.clear();
    std::list<CBatchTaskResult> gone;
    for (const CVideoWallSceneWndBean& cur : m_lstSceneWnds) {
        // An old window is kept only when all four edges and boundId match exactly. A kept window
        // keeps its id and number and is taken out of fresh; an unmatched one is queued for
        // deletion by id.
        auto same = std::find_if(fresh.begin(), fresh.end(), [&cur](const CVideoWallSceneWndInfo& w) {
            return w.area.left() == cur.area.left() && w.area.right() == cur.area.right()
                   && w.area.top() == cur.area.top() && w.area.bottom() == cur.area.bottom()
                   && w.boundId == cur.boundId;
        });
        if (same != fresh.end()) {
            freeNumbers.remove(cur.windowNumber);
            fresh.erase(same);
            m_lstResultWnds.push_back(cur);
        } else {
            CBatchTaskResult row;
            row.id = cur.windowId;
            gone.push_back(row);
        }
    }
    for (CVideoWallSceneWndInfo& w : fresh) {
        if (!freeNumbers.empty()) {
            w.windowNumber = freeNumbers.front();
            freeNumbers.pop_front();
        }
        m_lstResultWnds.push_back(w);
    }
    // Mode 2 stops here, and the result is available only through GetSceneWnds.
    if (mode == 2)
        return;
    CServiceManager* svc = CServiceManager::GetInstance();
    auto fail = [](int code) { PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code))); };
    // Deletions go first, and if they fail no additions are attempted. By now fresh holds only the
    // new windows.
    if (!gone.empty()) {
        if (const int code = svc->VideoWallDelSceneWnd(wall, gone)) {
            fail(code);
            return;
        }
    }
    if (!fresh.empty()) {
        if (const int code = svc->VideoWallAddSceneWnds(wall, fresh))
            fail(code);
    }
}

std::list<CVideoWallSceneWndInfo> WallWnd::GetSceneWnds() const
{
    // Returns the computed windows after ApplySceneWnds. Before that, or when it produced none, it
    // returns the windows last read or set.
    if (!m_lstResultWnds.empty())
        return m_lstResultWnds;
    return std::list<CVideoWallSceneWndInfo>(m_lstSceneWnds.begin(), m_lstSceneWnds.end());
}

bool WallWnd::IsCovered(const WallCfgPane* pane) const
{
    // A pane counts as covered when some head lists it among its spliced panes. The check scans
    // the whole grid on every call.
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Columns(); ++c)
            if (m_pPanes[r][c] && m_pPanes[r][c]->m_lstSplicedPane.contains(const_cast<WallCfgPane*>(pane)))
                return true;
    return false;
}

void WallWnd::ClearSelection()
{
    for (WallCfgPane* pane : qAsConst(m_lstSelected)) {
        pane->m_bSelected = false;
        pane->RefreshStyle();
    }
    m_lstSelected.clear();
}

bool WallWnd::eventFilter(QObject* watched, QEvent* event)
{
    // The grid never acts on keys.
    if (watched == this && event->type() == QEvent::KeyPress) {
        event->ignore();
        return true;
    }
    return WaitTaskWidget::eventFilter(watched, event);
}

void WallWnd::mouseMoveEvent(QMouseEvent* event)
{
    // The first move after OnStartPos starts exactly one drag. m_bDrag stays true until OnEndPos
    // or the next OnStartPos resets it.
    if (!m_bDrag) {
        m_bDrag = true;
        StartDrag();
    }
    WaitTaskWidget::mouseMoveEvent(event);
}

void WallWnd::StartDrag()
{
    auto* mime = new QMimeData;
    // The mime data carries only a type property and no payload.
    mime->setProperty("type", 1001);
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // exec blocks until the drag ends, so the QDrag can be deleted right after it.
    drag->exec(Qt::MoveAction);
    delete drag;
}

void WallWnd::OnStartPos(int row, int column)
{
    if (row < 0 || column < 0 || row >= kMaxLines || column >= kMaxLines) {
        QV_LOG(3, QStringLiteral("Invalid param (row: %1, col: %2)").arg(row).arg(column));
        return;
    }
    // A press records the start of the range and ends any drag in progress.
    m_nStartRow = row;
    m_nStartCol = column;
    m_bDrag = false;
}

void WallWnd::OnEndPos(int row, int column)
{
    // A release without a drag does nothing here; clicks select through pane_selected instead.
    if (!m_bDrag)
        return;
    // The end cell must lie inside the wall and be bound; otherwise the drag ends without
    // selecting anything.
    if (row >= 0 && column >= 0 && column < Columns() && row < Rows() && m_pPanes[row][column]
        && m_pPanes[row][column]->m_bBound)
        SelectRange(row, column);
    m_nStartRow = -1;
    m_nStartCol = -1;
    m_bDrag = false;
}

void WallWnd::LogRange() const
{
    QV_LOG(3, QStringLiteral("Invalid param (start row: %1, start col: %2, end row: %3, end col: %4)")
                  .arg(m_nStartRow)
                  .arg(m_nStartCol)
                  .arg(m_nEndRow)
                  .arg(m_nEndCol));
}

void WallWnd::SelectRange(int row, int column)
{
    m_nEndRow = row;
    m_nEndCol = column;
    if (m_nStartRow == -1 || m_nStartCol == -1 || m_nEndRow == -1 || m_nEndCol == -1) {
        LogRange();
        return;
    }
    // In swap mode a drag exchanges the screens at its two ends instead of selecting. Dropping
    // back on the start cell does nothing.
    if (m_bSwapMode) {
        if (m_nEndRow != m_nStartRow || m_nEndCol != m_nStartCol)
            SwapScreens(m_nStartRow, m_nStartCol, m_nEndRow, m_nEndCol);
        return;
    }
    // Covers the rectangle spanned by both ends, clamped to the array; start (2,3) and end (0,1)
    // cover rows 0..2 and columns 1..3. Only bound panes not yet selected are added, and
    // select_changed is emitted once at the end.
    const int top = std::max(0, std::min(m_nStartRow, m_nEndRow));
    const int bottom = std::min(kMaxLines - 1, std::max(m_nStartRow, m_nEndRow));
    const int left = std::max(0, std::min(m_nStartCol, m_nEndCol));
    const int right = std::min(kMaxLines - 1, std::max(m_nStartCol, m_nEndCol));
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            WallCfgPane* pane = m_pPanes[r][c];
            if (pane && pane->m_bBound && !m_lstSelected.contains(pane)) {
                pane->m_bSelected = true;
                pane->RefreshStyle();
                OnCfgPaneSelected(pane, true);
            }
        }
    }
    emit select_changed();
}

void WallWnd::SwapScreens(int startRow, int startCol, int endRow, int endCol)
{
    if (startRow < 0 || startCol < 0 || endRow < 0 || endCol < 0 || startRow >= kMaxLines || startCol >= kMaxLines
        || endRow >= kMaxLines || endCol >= kMaxLines) {
        LogRange();
        return;
    }
    WallCfgPane* a = m_pPanes[startRow][startCol];
    WallCfgPane* b = m_pPanes[endRow][endCol];
    if (!a || !b)
        return;
    // Exchanges the widgets both in the array and in the layout. Each pane keeps its channel,
    // while the screen number and the row/column stay with the cell.
    m_pPanes[startRow][startCol] = b;
    m_pPanes[endRow][endCol] = a;
    m_pGrid->removeWidget(a);
    m_pGrid->removeWidget(b);
    m_pGrid->addWidget(b, startRow, startCol);
    m_pGrid->addWidget(a, endRow, endCol);
    a->m_strText = a->GetBindText();
    b->m_strText = b->GetBindText();
    std::swap(a->m_lScreenNo, b->m_lScreenNo);
    a->m_nRow = endRow;
    a->m_nCol = endCol;
    b->m_nRow = startRow;
    b->m_nCol = startCol;
    a->RefreshStyle();
    b->RefreshStyle();
}

void WallWnd::SpliceBlock(int row, int column, int columnCount, int rowCount)
{
    // Refused with no effect when the block leaves the wall or overlaps an existing block, as a
    // head or as a covered pane. Nothing changes until every cell has passed.
    if (row < 0 || column < 0 || columnCount < 1 || rowCount < 1 || row + rowCount > Rows()
        || column + columnCount > Columns())
        return;
    for (int r = row; r < row + rowCount; ++r) {
        for (int c = column; c < column + columnCount; ++c) {
            const WallCfgPane* pane = m_pPanes[r][c];
            if (!pane || !pane->m_lstSplicedPane.isEmpty() || IsCovered(pane))
                return;
        }
    }
    // The top-left pane becomes the head: it spans the block and lists the other panes, which are
    // hidden but stay in m_pPanes at their own cells.
    WallCfgPane* head = m_pPanes[row][column];
    head->m_nColSpan = columnCount;
    head->m_nRowSpan = rowCount;
    for (int r = row; r < row + rowCount; ++r) {
        for (int c = column; c < column + columnCount; ++c) {
            WallCfgPane* pane = m_pPanes[r][c];
            m_pGrid->removeWidget(pane);
            if (pane == head)
                continue;
            pane->hide();
            head->m_lstSplicedPane.append(pane);
        }
    }
    m_pGrid->addWidget(head, row, column, rowCount, columnCount);
    head->m_strText = head->GetBindText();
    // m_bBound follows only the head's own channel.
    head->m_bBound = head->m_lChnId != -1;
    head->RefreshStyle();
}

void WallWnd::RestoreSplicedScreen(WallCfgPane* pScreen)
{
    bool found = false;
    // Only a pane currently in the array is restored; anything else, null included, is ignored.
    for (int r = 0; r < Rows() && !found; ++r)
        for (int c = 0; c < Columns() && !found; ++c)
            found = pScreen && m_pPanes[r][c] == pScreen;
    if (!found)
        return;
    m_pGrid->removeWidget(pScreen);
    // Each pane goes back to its own row and column with span 1. Splicing removed the covered
    // panes from the layout, so they are re-added here.
    m_pGrid->addWidget(pScreen, pScreen->m_nRow, pScreen->m_nCol);
    pScreen->show();
    for (WallCfgPane* pane : qAsConst(pScreen->m_lstSplicedPane)) {
        m_pGrid->addWidget(pane, pane->m_nRow, pane->m_nCol);
        pane->show();
    }
    pScreen->m_nColSpan = 1;
    pScreen->m_nRowSpan = 1;
    pScreen->m_lstSplicedPane.clear();
    pScreen->m_strText = pScreen->GetBindText();
    pScreen->m_bBound = pScreen->m_lChnId != -1;
    pScreen->RefreshStyle();
}

bool WallWnd::IsMatrix(const QMap<int, QList<int>>& lines, int& count)
{
    // Returns true when every line holds the same run of consecutive indices, and count is that
    // run's length. {1:[2,3], 2:[2,3]} gives true with count 2. {1:[2,3], 2:[3,4]}, {1:[2,4]} and
    // a duplicate such as [2,2] give false. The lists must be sorted.
    if (lines.isEmpty())
        return false;
    const QList<int>& first = lines.first();
    if (first.isEmpty())
        return false;
    for (int i = 0; i < first.size(); ++i)
        if (first.at(i) != first.first() + i)
            return false;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it)
        if (it.value() != first)
            return false;
    count = first.size();
    return true;
}

void WallWnd::SpliceScreens()
{
    auto refuse = [](const QString& text) { PopInfo::GetInstance()->ShowMsg(PopMsg(0, text)); };
    // Needs at least two selected screens, all bound and none a head already.
    if (m_lstSelected.size() <= 1) {
        refuse(tr("Please select more than one screen to splice."));
        return;
    }
    QMap<int, QList<int>> byRow;
    QMap<int, QList<int>> byColumn;
    // Keeps each row's column list and each column's row list ascending, as IsMatrix needs.
    auto insertSorted = [](QList<int>& list, int value) {
        auto at = std::upper_bound(list.begin(), list.end(), value);
        list.insert(at, value);
    };
    int top = kMaxLines;
    int left = kMaxLines;
    for (const WallCfgPane* pane : qAsConst(m_lstSelected)) {
        if (pane && !pane->m_lstSplicedPane.isEmpty()) {
            refuse(tr("Please select screen which is not spliced."));
            return;
        }
        if (!pane) {
            QV_LOG(3, "pScreen is null");
            return;
        }
        if (!pane->m_bBound) {
            refuse(tr("Please select screens bound to channels of same DC."));
            return;
        }
        insertSorted(byRow[pane->m_nRow], pane->m_nCol);
        insertSorted(byColumn[pane->m_nCol], pane->m_nRow);
        top = std::min(top, pane->m_nRow);
        left = std::min(left, pane->m_nCol);
    }
    int columnCount = 0;
    int rowCount = 0;
    // The selection must be a full rectangle. Screens (0,0),(0,1),(1,0),(1,1) give 2 columns and 2
    // rows headed at top 0, left 0, while an L of three screens fails.
    if (!IsMatrix(byRow, columnCount) || !IsMatrix(byColumn, rowCount)) {
        refuse(tr("Please select matrix of screen to splice."));
        return;
    }
    // SpliceBlock can still refuse without a message, and the selection is cleared either way.
    SpliceBlock(top, left, columnCount, rowCount);
    ClearSelection();
}

void WallWnd::UnspliceScreen()
{
    // Acts only when exactly one pane is selected.
    if (m_lstSelected.size() != 1)
        return;
    RestoreSplicedScreen(m_lstSelected.first());
    ClearSelection();
}

void WallWnd::GetSpliceState(bool& supported, bool& unsplice, bool& enabled) const
{
    // Splicing counts as supported only when openWndMode is 2. Unsplice is then offered for a
    // single selected head, and splice for any selection of two or more.
    supported = m_oCap.openWndMode == 2;
    unsplice = false;
    enabled = false;
    if (!supported)
        return;
    if (m_lstSelected.size() == 1 && !m_lstSelected.first()->m_lstSplicedPane.isEmpty()) {
        unsplice = true;
        enabled = true;
    } else if (m_lstSelected.size() > 1) {
        enabled = true;
    }
}

void WallWnd::LoadSceneWnds()
{
    // Walls with roaming support skip both the read and the splicing.
    if (m_oCap.roamingSupported != 0)
        return;
    RefreshSceneWnds();
    SpliceCurrentWnds();
}

void WallWnd::SetSceneWnds(const std::list<CVideoWallSceneWndBean>& wnds)
{
    // Kept as given where windows roam: they then come back unchanged.
    m_lstSceneWnds = wnds;
    if (m_oCap.roamingSupported != 0)
        return;
    SpliceCurrentWnds();
}

void WallWnd::SpliceCurrentWnds()
{
    for (const CVideoWallSceneWndBean& w : m_lstSceneWnds) {
        const int width = w.area.right() - w.area.left() + 1;
        const int height = w.area.bottom() - w.area.top() + 1;
        // A window spanning at least two screens in either direction becomes a block headed at its
        // top-left screen. An area from 0 to 20160 wide has width 20161, which gives 2 columns. A
        // one-screen window, 10081 wide, stays unspliced.
        if (width > 2 * kWallUnit - 1 || height > 2 * kWallUnit - 1)
            SpliceBlock(w.area.top() / kWallUnit, w.area.left() / kWallUnit, std::max(1, width / kWallUnit),
                        std::max(1, height / kWallUnit));
    }
}
