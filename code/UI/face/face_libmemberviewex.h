#pragma once
// Member table of the face library page: finds the edit and delete icons of each row's
// operation cell, follows the mouse over them and reports presses on them.
#include "tableviewex.h"
#include <QList>
#include <QRect>

class FaceLibMemberViewEx : public TableViewEx
{
    Q_OBJECT
public:
    static constexpr int kRows = 32;
    static constexpr int kOperationColumn = 11;

    explicit FaceLibMemberViewEx(QWidget* parent = nullptr);

    void SetOperationRect(const QModelIndex& index, const QRect& rect);
    int HoverState(int row) const { return row >= 0 && row < kRows ? m_hover[row] : 0; }

    // Icon rectangles of an operation cell and the strict hit tests of a point: 1 edit, 2 delete, 0 none.
    static QRect EditIconRect(const QRect& cell);
    static QRect DelIconRect(const QRect& cell);
    static int HitIcon(const QRect& cell, const QPoint& pos);

signals:
    void signalEdit(int nRow);
    void signalDel(int nRow);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int m_hover[kRows] = {};
    QList<QRect> m_rects;
    int m_nHoverRow = -1;
};
