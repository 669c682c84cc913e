/*
 * Paints the outline. Each paint stores the full widget rectangle in m_outline and draws four
 * one-pixel white edge lines.
 */
#include "wall_custom_grid.h"
#include <QPainter>
#include <QPaintEvent>

WallCustomGrid::WallCustomGrid(QWidget* parent) : QFrame(parent), m_outline(0, 0, -1, -1)
{
}

void WallCustomGrid::paintEvent(QPaintEvent* event)
{
    m_outline = QRect(0, 0, width(), height());
    QPainter p(this);
    p.setPen(QPen(QColor(255, 255, 255, 255), 1, Qt::SolidLine));
    // Right and bottom are size minus one so the lines land on the last pixel, e.g. 389 wide draws
    // at x 388.
    const int l = 0, t = 0, r = width() - 1, b = height() - 1;
    p.drawLine(l, t, r, t);
    p.drawLine(l, b, r, b);
    p.drawLine(l, t, l, b);
    p.drawLine(r, t, r, b);
    QWidget::paintEvent(event);
}
