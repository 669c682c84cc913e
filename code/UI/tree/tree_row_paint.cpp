/*
 * Row-drawing helpers shared by the delegates. They split a row into one or two text lines, draw
 * hover buttons from the right edge and fill a framed background.
 */
#include "tree_row_paint.h"
#include "tree_item.h"
#include "tree_item_delegate.h"
#include <QPainter>

namespace TreeRowPaint {

TextRects MakeTextRects(const QRect& rc, int x)
{
    const int top = rc.top(), bottom = rc.bottom(), right = rc.right();
    TextRects t;
    t.single = QRect(QPoint(x, top), QPoint(right, bottom));
    // For a row from top 0 to bottom 47, first spans 4..25, mid is 24 and second spans 28..37.
    t.first = QRect(QPoint(x, top + 4), QPoint(right, top + 3 + (bottom - top - 3) / 2));
    const int mid = top + (bottom - top + 1) / 2;
    t.second = QRect(QPoint(x, mid + 4), QPoint(right, mid + 3 + (bottom - mid - 3) / 2));
    return t;
}

void PaintRightButtons(QPainter* painter, const QRect& rc, const TreeItem* item, bool hovered)
{
    // Centres a 23 px tall icon: a row from 0 to 47 gives y 12.
    const int y = rc.top() + (rc.bottom() - rc.top() - 23) / 2;
    for (int i = 1; i <= item->buttons.size(); ++i) {
        const int x = rc.right() - 29 - 24 * (i - 1);
        // The active icon is used only for the hovered button and only when activeIcons has an
        // entry for it.
        const bool active = hovered && item->hoveredButton == i - 1 && i - 1 < item->activeIcons.size();
        painter->drawPixmap(QPoint(x, y), TreePixmap(active ? item->activeIcons.at(i - 1) : item->buttons.at(i - 1).icon));
    }
}

void FillFrame(QPainter* painter, const QRect& outer, const QColor& outerColor, const QColor* innerColor)
{
    painter->fillRect(outer, QBrush(outerColor, Qt::SolidPattern));
    if (innerColor)
        painter->fillRect(outer.adjusted(1, 1, -1, -1), QBrush(*innerColor, Qt::SolidPattern));
}

} // namespace TreeRowPaint
