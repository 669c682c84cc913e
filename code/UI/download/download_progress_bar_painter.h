#pragma once
// Draws a progress bar inside a cell of an item view as a progress bar of that view would
// look: the style sheet's groove, chunk and text colours, so the percentage reads over both
// the filled and the unfilled part.
class QPainter;
class QStyleOptionProgressBar;
class QWidget;

class ProgressBarPainter
{
public:
    static void Paint(QPainter* painter, const QStyleOptionProgressBar& bar, const QWidget* view);
};
