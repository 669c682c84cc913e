/*
 * Turns a layout number into dotted split lines and paints them over the frame. divisionOf gives
 * the number of equal steps along each side. LayoutLines then either draws full lines at every
 * step or scales the cell-unit segments of cornerLines by the step size; layouts with no division
 * draw nothing. The static Draw helpers do the same step arithmetic on any rectangle.
 */
#include "video_wall_grid.h"
#include "common_def.h"
#include <QPainter>
#include <QPaintEvent>

namespace {

// A segment from corner (c1, r1) to corner (c2, r2), counted in columns and rows of the division
// grid.
struct Seg { int c1, r1, c2, r2; };

// Division and cell-corner lines of a layout; V/H lines are written as full-height or
// full-width segments with negative markers.
int divisionOf(int layout)
{
    static const int kDiv[] = {0, 2, 3, 2, 3, 0, 3, 3, 3, 3, 4, 3, 5, 4, 4, 4, 5, 5, 0, 6, 8};
    // Layouts outside 0..20 give 0, which LayoutLines treats as having no lines.
    return layout >= 0 && layout <= 20 ? kDiv[layout] : 0;
}

QList<Seg> cornerLines(int layout)
{
    switch (layout) {
    // Example: layout 4 divides by 3, so on a 300 x 300 frame {1,0,1,3} becomes the line from
    // (100,0) to (100,300).
    case 4: return {{1, 0, 1, 3}, {1, 2, 3, 2}, {2, 2, 2, 3}};
    case 6: return {{1, 0, 1, 3}, {2, 0, 2, 3}, {1, 1, 2, 1}, {1, 2, 2, 2}};
    case 7: return {{1, 0, 1, 3}, {2, 0, 2, 3}, {2, 1, 3, 1}, {2, 2, 3, 2}};
    case 8: return {{2, 0, 2, 3}, {2, 1, 3, 1}, {0, 2, 3, 2}, {1, 2, 1, 3}};
    case 9: return {{1, 0, 1, 3}, {2, 0, 2, 3}, {1, 1, 3, 1}, {1, 2, 3, 2}};
    case 10: return {{3, 0, 3, 4}, {0, 3, 4, 3}, {3, 1, 4, 1}, {3, 2, 4, 2}, {1, 3, 1, 4}, {2, 3, 2, 4}};
    case 12:
        return {{4, 0, 4, 5}, {0, 4, 5, 4}, {4, 1, 5, 1}, {4, 2, 5, 2}, {4, 3, 5, 3}, {1, 4, 1, 5}, {2, 4, 2, 5},
                {3, 4, 3, 5}};
    case 13: return {{2, 0, 2, 4}, {0, 2, 4, 2}, {0, 3, 4, 3}, {1, 2, 1, 4}, {3, 2, 3, 4}};
    case 14:
        return {{0, 1, 4, 1}, {0, 2, 1, 2}, {3, 2, 4, 2}, {0, 3, 4, 3}, {1, 0, 1, 4}, {2, 0, 2, 1}, {2, 3, 2, 4},
                {3, 0, 3, 4}};
    case 16:
        return {{0, 1, 5, 1}, {0, 2, 1, 2}, {4, 2, 5, 2}, {0, 3, 1, 3}, {4, 3, 5, 3}, {0, 4, 5, 4},
                {1, 0, 1, 5}, {2, 0, 2, 1}, {2, 4, 2, 5}, {3, 0, 3, 1}, {3, 4, 3, 5}, {4, 0, 4, 5}};
    default: return {};
    }
}

} // namespace

WallGrid::WallGrid(QWidget* parent) : QFrame(parent)
{
}

QList<QLine> WallGrid::LayoutLines(int layout, int W, int H)
{
    QList<QLine> lines;
    const int n = divisionOf(layout);
    if (n == 0)
        return lines;
    // Integer steps drop the remainder: W = 301 with n = 3 gives cw = 100.
    const int cw = W / n, ch = H / n;
    auto vertical = [&](int k) { lines << QLine(k * cw, 0, k * cw, H - 1); };
    auto horizontal = [&](int k) { lines << QLine(0, k * ch, W - 1, k * ch); };
    switch (layout) {
    case 1: vertical(1); break;
    case 2: vertical(1); vertical(2); break;
    case 3: vertical(1); horizontal(1); break;
    case 11:
    case 15:
    case 17:
    case 19:
    case 20:
        // These layouts draw the full n x n grid, with n - 1 lines each way; layout 19 divides by
        // 6, so it draws 10 lines.
        for (int k = 1; k < n; ++k)
            vertical(k);
        for (int k = 1; k < n; ++k)
            horizontal(k);
        break;
    default:
        for (const Seg& s : cornerLines(layout))
            lines << QLine(s.c1 * cw, s.r1 * ch, s.c2 * cw, s.r2 * ch);
        break;
    }
    return lines;
}

void WallGrid::DrawColumnLines(QPainter& painter, const QRect& rect, int n)
{
    // n <= 0 would divide by zero, and n = 1 draws nothing. A width of 90 with n = 3 puts lines at
    // left + 30 and left + 60.
    if (n <= 0)
        return;
    const int cw = rect.width() / n;
    for (int k = 1; k < n; ++k)
        painter.drawLine(rect.left() + k * cw, rect.top(), rect.left() + k * cw, rect.bottom());
}

void WallGrid::DrawRowLines(QPainter& painter, const QRect& rect, int n)
{
    if (n <= 0)
        return;
    const int ch = rect.height() / n;
    for (int k = 1; k < n; ++k)
        painter.drawLine(rect.left(), rect.top() + k * ch, rect.right(), rect.top() + k * ch);
}

void WallGrid::DrawCellLine(QPainter& painter, const QRect& rect, int rows, int columns, int column1, int row1,
                            int column2, int row2)
{
    if (rows <= 0 || columns <= 0)
        return;
    const int cw = rect.width() / columns, ch = rect.height() / rows;
    painter.drawLine(rect.left() + column1 * cw, rect.top() + row1 * ch, rect.left() + column2 * cw,
                     rect.top() + row2 * ch);
}

void WallGrid::paintEvent(QPaintEvent* event)
{
    // The frame is painted first so that the lines lie on top of it.
    QFrame::paintEvent(event);
    // Reset before the early return, so a hidden grid or an out-of-range layout reports 0 lines.
    m_nLines = 0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(g_colorPalette[18], 1, Qt::DotLine));
    if (!m_bShowing || m_nLayout < 1 || m_nLayout > 20)
        return;
    for (const QLine& line : LayoutLines(m_nLayout, width(), height())) {
        painter.drawLine(line);
        ++m_nLines;
    }
}
