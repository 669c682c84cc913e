/*
 * Turns each layout number into grid cells and puts one grid's pane widgets into them. The layout
 * table is parsed once into arrangements, each a square size plus one cell rectangle per pane, in
 * ascending pane number. SetLayout places pane i of the pane list into cell i and shows only those
 * panes. MaximizePane puts one pane alone in the grid, Relayout rebuilds the current layout, and
 * SwapPanes exchanges two panes' cells and their list order. SetPaneList must be called before a
 * layout has anything to place.
 */
#include "video_layout_manager.h"
#include "common_log.h"
#include "video_layout_table.h"
#include <QGridLayout>
#include <QStringList>
#include <QWidget>
#include <map>

namespace {

// Stretch is set on this many rows and columns, matching the largest square in the table (8 x 8).
constexpr int kMaxGrid = 8;

struct Cell
{
    int row = 0;
    int col = 0;
    int rowSpan = 1;
    int colSpan = 1;
};

struct Arrangement
{
    // Also the number of rows and columns given stretch by SetStretch.
    int size = 0;               // rows = columns
    std::vector<Cell> panes;    // in pane order
};

// Rows of pane numbers, top to bottom, separated by "/"; a spanning pane is written in each cell.
Arrangement FromCells(const char* cells)
{
    // The number of "/"-separated rows is taken as the grid size, so each row must hold that many
    // cells.
    const QStringList rows = QString::fromLatin1(cells).split(QLatin1Char('/'));
    Arrangement a;
    a.size = rows.size();
    // The top-left is the first cell where a pane appears in row-major order, and the bottom-right
    // grows by max. For "0 1 1/0 1 1/0 2 3", pane 1 runs from (1,0) to (2,1): row 0, column 1,
    // spans 2 x 2.
    std::map<int, std::pair<QPoint, QPoint>> bounds;   // pane -> top-left, bottom-right
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cols = rows[r].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int c = 0; c < cols.size(); ++c) {
            const int pane = cols[c].toInt();
            auto it = bounds.find(pane);
            if (it == bounds.end())
                bounds[pane] = {QPoint(c, r), QPoint(c, r)};
            else
                it->second.second = QPoint(std::max(it->second.second.x(), c), std::max(it->second.second.y(), r));
        }
    }
    // The map is ordered by pane number, so panes[i] belongs to pane i as long as the numbers run
    // 0, 1, 2 ... without gaps. In the example, pane 0 becomes row 0, column 0, rowSpan 3, colSpan
    // 1.
    for (const auto& kv : bounds) {
        const QPoint tl = kv.second.first;
        const QPoint br = kv.second.second;
        a.panes.push_back({tl.y(), tl.x(), br.y() - tl.y() + 1, br.x() - tl.x() + 1});
    }
    return a;
}

Arrangement Square(int n)
{
    Arrangement a;
    a.size = n;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            a.panes.push_back({r, c, 1, 1});
    return a;
}

const Arrangement& ArrangementOf(int layout)
{
    // Built on first use and kept; a static local is initialised only once, even across threads.
    static const std::map<int, Arrangement> table = [] {
        std::map<int, Arrangement> t;
        for (const VideoLayoutCells& l : kVideoLayoutCells)
            t[l.layout] = l.square > 0 ? Square(l.square) : FromCells(l.cells);
        return t;
    }();
    auto it = table.find(layout);
    // An unknown layout gets the fallback arrangement (layout 3, a 2 x 2 square), which the table
    // must contain because at() throws otherwise.
    return it != table.end() ? it->second : table.at(kVideoLayoutFallback);
}

void SetStretch(QGridLayout* grid, int n)
{
    for (int i = 0; i < kMaxGrid; ++i) {
        // Rows and columns beyond n get stretch 0, so cells left over from a larger earlier layout
        // take no space.
        grid->setRowStretch(i, i < n ? 1 : 0);
        grid->setColumnStretch(i, i < n ? 1 : 0);
    }
}

} // namespace

LayoutManager::LayoutManager(QGridLayout* grid) : m_pGrid(grid) {}

void LayoutManager::SetPaneList(const QList<QWidget*>& panes)
{
    m_listPane = panes;
}

void LayoutManager::SetLayout(VIDEO_LAYOUT_E layout, bool force)
{
    if (!m_pGrid) {
        QV_LOG(4, QStringLiteral("pContainer is null"));
        return;
    }
    // Asking again for the current layout does nothing unless forced. Relayout always forces.
    if (layout == m_nCurLayout && !force)
        return;
    // Every pane is taken out and hidden first, including ones the new layout does not use.
    for (QWidget* w : m_listPane) {
        if (w) {
            m_pGrid->removeWidget(w);
            w->hide();
        }
    }
    m_nCurLayout = layout;
    const Arrangement& a = ArrangementOf(layout);
    // Counts the arrangement's cells even when some pane widgets are missing.
    m_nShowCount = int(a.panes.size());
    for (int i = 0; i < m_nShowCount; ++i) {
        QWidget* w = i < m_listPane.size() ? m_listPane[i] : nullptr;
        if (!w)
            continue;   // a missing pane leaves its cells empty
        const Cell& c = a.panes[size_t(i)];
        m_pGrid->addWidget(w, c.row, c.col, c.rowSpan, c.colSpan);
    }
    SetStretch(m_pGrid, a.size);
    // Panes are shown only once they sit in their cells and the stretch is set.
    for (int i = 0; i < m_nShowCount && i < m_listPane.size(); ++i)
        if (m_listPane[i])
            m_listPane[i]->show();
}

void LayoutManager::Relayout()
{
    SetLayout(VIDEO_LAYOUT_E(m_nCurLayout), true);
}

void LayoutManager::MaximizePane(int pane)
{
    // In a one-pane layout there is nothing to maximise.
    if (m_nCurLayout == VIDEO_LAYOUT_1)
        return;
    if (pane < 0 || pane >= m_listPane.size()) {
        QV_LOG(3, QStringLiteral("Invalid pane [%1]").arg(pane));
        return;
    }
    if (!m_pGrid) {
        QV_LOG(4, QStringLiteral("pContainer is null"));
        return;
    }
    // Only panes of the current layout are in the grid, so only they are removed.
    for (int i = 0; i < m_nShowCount && i < m_listPane.size(); ++i) {
        if (QWidget* w = m_listPane[i]) {
            m_pGrid->removeWidget(w);
            w->hide();
        }
    }
    QWidget* w = m_listPane[pane];
    if (!w)
        return;
    // The layout number stays unchanged, so Relayout brings back the full layout.
    m_pGrid->addWidget(w, 0, 0);
    m_nShowCount = 1;
    SetStretch(m_pGrid, 1);
    w->show();
}

void LayoutManager::SwapPanes(QWidget* src, QWidget* dst)
{
    if (!m_pGrid) {
        QV_LOG(4, QStringLiteral("pContainer is null"));
        return;
    }
    const int srcIndex = src ? m_pGrid->indexOf(src) : -1;
    const int dstIndex = dst ? m_pGrid->indexOf(dst) : -1;
    // A pane not in the grid gives -1, and the whole layout is rebuilt instead.
    if (srcIndex < 0 || dstIndex < 0) {
        Relayout();
        QV_LOG(3, QStringLiteral("Invalid param (src: %1, des: %2)").arg(srcIndex).arg(dstIndex));
        return;
    }
    int sr = 0, sc = 0, srs = 1, scs = 1, dr = 0, dc = 0, drs = 1, dcs = 1;
    m_pGrid->getItemPosition(srcIndex, &sr, &sc, &srs, &scs);
    m_pGrid->getItemPosition(dstIndex, &dr, &dc, &drs, &dcs);
    m_pGrid->removeWidget(src);
    m_pGrid->removeWidget(dst);
    // Each pane takes the other's cell with its spans, so a pane dropped onto a large cell becomes
    // large.
    m_pGrid->addWidget(dst, sr, sc, srs, scs);
    m_pGrid->addWidget(src, dr, dc, drs, dcs);
    const int a = m_listPane.indexOf(src);
    const int b = m_listPane.indexOf(dst);
    // The list order is swapped as well, so a later Relayout keeps the exchange.
    if (a >= 0 && b >= 0)
        m_listPane.swapItemsAt(a, b);
}

VIDEO_LAYOUT_E LayoutManager::GetLayoutByCount(int count)
{
    // For example, 5 gives VIDEO_LAYOUT_9, 33 gives VIDEO_LAYOUT_36, and anything above 36 gives
    // VIDEO_LAYOUT_64.
    if (count < 1) {
        QV_LOG(3, QStringLiteral("Invalid num [%1]").arg(count));
        return VIDEO_LAYOUT_NONE;
    }
    if (count == 1)
        return VIDEO_LAYOUT_1;
    if (count <= 4)
        return VIDEO_LAYOUT_4;
    if (count <= 9)
        return VIDEO_LAYOUT_9;
    if (count <= 16)
        return VIDEO_LAYOUT_16;
    if (count <= 25)
        return VIDEO_LAYOUT_25;
    // Layout 18's table entry places panes 0 to 31, so it holds exactly 32.
    if (count <= 32)
        return VIDEO_LAYOUT_E(18);
    if (count <= 36)
        return VIDEO_LAYOUT_36;
    return VIDEO_LAYOUT_64;
}
