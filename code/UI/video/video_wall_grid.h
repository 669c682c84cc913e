#pragma once
// Frame of a wall sub-window or an editor pane; while showing, draws the dotted split lines of
// a pane layout over itself.
#include <QFrame>

class QPainter;

class WallGrid : public QFrame
{
    Q_OBJECT
public:
    explicit WallGrid(QWidget* parent = nullptr);
    void SetLayout(int layout) { m_nLayout = layout; update(); }
    int GetLayout() const { return m_nLayout; }
    void SetShowing(bool showing) { m_bShowing = showing; update(); }
    bool IsShowing() const { return m_bShowing; }
    // Lines drawn by the last paint (a count for checks of the drawing).
    int LastLineCount() const { return m_nLines; }

    static void DrawColumnLines(QPainter& painter, const QRect& rect, int n);
    static void DrawRowLines(QPainter& painter, const QRect& rect, int n);
    static void DrawCellLine(QPainter& painter, const QRect& rect, int rows, int columns, int column1, int row1,
                             int column2, int row2);
    // The lines of a layout as drawn on a frame of width x height.
    static QList<QLine> LayoutLines(int layout, int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nLayout = 0;
    bool m_bShowing = false;
    int m_nLines = 0;
};
