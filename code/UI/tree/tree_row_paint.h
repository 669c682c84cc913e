#pragma once
// Geometry shared by the recording-file and tag row delegates.
#include <QRect>
#include <QColor>

class QPainter;
class TreeItem;

namespace TreeRowPaint {
// Text rectangles of a row from x to right: one line, first and second line of two.
struct TextRects
{
    QRect single;
    QRect first;
    QRect second;
};
TextRects MakeTextRects(const QRect& rc, int x);
// Draws the hover buttons from the row's right edge leftwards, 24 pixels apart.
void PaintRightButtons(QPainter* painter, const QRect& rc, const TreeItem* item, bool hovered);
// Outer rectangle filled with one colour, optionally the inner one (shrunk by 1) with another.
void FillFrame(QPainter* painter, const QRect& outer, const QColor& outerColor, const QColor* innerColor);
constexpr int kTextFlags = 0x181; // left, vertically centred, single line
} // namespace TreeRowPaint
