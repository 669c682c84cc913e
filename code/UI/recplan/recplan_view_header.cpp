/*
 * Paints the grid's horizontal header. Section 0 gets only a bottom and right border. Section 1
 * gets a 24-hour ruler made of 96 quarter-hour ticks, whose heights grow for half hours, hours and
 * every second hour, with hour labels on the tallest ones. Any other section is left blank.
 */
#include "recplan_view_header.h"
#include "common_def.h"
#include <QPainter>

RecPlanViewHeader::RecPlanViewHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setFixedHeight(22);
}

void RecPlanViewHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const QColor& line = g_colorPalette[92];
    const QColor& text = g_colorPalette[93];
    const int x1 = rect.left(), y1 = rect.top(), x2 = rect.right(), y2 = rect.bottom();
    // The height is cut into eighths for tick lengths. With the fixed 22 px height, g is 2, so a
    // quarter tick runs from y1 + 14 down to the bottom.
    const int g = rect.height() / 8;
    const int w = x2 - x1 + 1;
    painter->save();
    painter->setPen(line);
    if (logicalIndex == 0) {
        painter->drawLine(x1, y2, x2, y2);
        painter->drawLine(x2, y2, x2, y1);
    } else if (logicalIndex == 1) {
        painter->setPen(text);
        painter->drawText(QPoint(x1 + 3, y1 + 4 * g + 2), QStringLiteral("0"));
        painter->setPen(line);
        painter->drawLine(x1, y2, x2, y2);
        for (int i = 1; i <= 96; ++i) {
            // Tick i sits at i/96 of the section width. With w = 960, ticks fall every 10 px, and
            // i = 8 lands at x1 + 80.
            const double xe = x1 + double(i) / 96.0 * w;
            const int x = int(xe);
            painter->drawLine(x, y2, x, y1 + 7 * g);
            if (i % 2 == 0)
                painter->drawLine(x, y2, x, y1 + 5 * g);
            if (i % 4 == 0)
                painter->drawLine(x, y2, x, y1 + 3 * g);
            if (i % 8 == 0) {
                painter->drawLine(x, y2, x, y1);
                // Every eighth tick is a two-hour mark labelled i/4 (2, 4, … 22). The last one, at
                // 24, gets no label; "0" is drawn at the left edge instead.
                if (i < 96) {
                    painter->setPen(text);
                    painter->drawText(QPoint(int(xe + 3), y1 + 4 * g + 2), QString::number(i / 4));
                    painter->setPen(line);
                }
            }
        }
    }
    painter->restore();
}
