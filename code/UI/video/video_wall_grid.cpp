#include "video_wall_grid.h"
#include <QPainter>
#include <cmath>

WallGrid::WallGrid(QWidget* parent) : QFrame(parent)
{
}

void WallGrid::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!m_bShowDivision || m_nDivision <= 1)
        return;
    // A division of n windows splits the frame into a square grid of sqrt(n) rows and columns.
    const int side = static_cast<int>(std::lround(std::sqrt(double(m_nDivision))));
    if (side <= 1)
        return;
    QPainter painter(this);
    painter.setPen(QPen(QColor(0x5e, 0x6a, 0x7a), 1, Qt::DashLine));
    const QRect r = contentsRect();
    for (int i = 1; i < side; ++i) {
        const int x = r.left() + r.width() * i / side;
        const int y = r.top() + r.height() * i / side;
        painter.drawLine(x, r.top(), x, r.bottom());
        painter.drawLine(r.left(), y, r.right(), y);
    }
}
