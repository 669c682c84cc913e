/*
 * Declares the movable, resizable pane base: the area it keeps, its drag state, and five signals
 * through which the canvas does its unit conversions and hears of moves.
 */
#pragma once
// Item on the wall canvas that the mouse moves and resizes; keeps its area in wall units and
// asks the canvas for every conversion.
#include <QPoint>
#include <QRect>
#include <QWidget>
#include "svc_rec_wall.h"

class WallPaneBase : public QWidget
{
    Q_OBJECT
public:
    // Nine grab regions: four edges, four corners, and ZoneInside, which is the value m_nZone
    // starts with.
    enum DragZone
    {
        ZoneTop = 0,
        ZoneBottom = 1,
        ZoneLeft = 2,
        ZoneRight = 3,
        ZoneTopLeft = 4,
        ZoneBottomLeft = 5,
        ZoneBottomRight = 6,
        ZoneTopRight = 7,
        ZoneInside = 8
    };

    WallPaneBase(int* maxX, int* maxY, QWidget* canvas);

    void SetArea(const QRect& area);
    QRect GetArea() const { return m_area; }
    void RefreshGeometry();
    void SetLocked(bool locked) { m_bLocked = locked; }
    bool IsLocked() const { return m_bLocked; }
    int GetDragZone() const { return m_nZone; }

signals:
    void pane_moved(QRect& oArea);
    // The conversion signals pass their result back through the non-const reference argument. They
    // only get an answer from a receiver that runs directly, as the canvas's slots do.
    void convert_screen_2_pos_x(const int& nPosX, qint32& lPosX);
    void convert_screen_2_pos_y(const int& nPosY, qint32& lPosY);
    void convert_pos_2_screen(const QRect& oArea, QRect& oRect);
    void convert_pos_2_pixel(const QRect& oArea, QRect& oRect);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void UpdateDragZone(const QPoint& global);

    QWidget* m_pCanvas = nullptr;

private:
    qint32 ToPosX(int x);
    qint32 ToPosY(int y);

    bool m_bPressed = false;
    QPoint m_oPressOffset;
    int m_nZone = ZoneInside;
    bool m_bLocked = false;
    bool m_bMoved = false;
    // An invalid rectangle until SetArea runs.
    QRect m_area = QRect(0, 0, -1, -1);
    int* m_pMaxX = nullptr;
    int* m_pMaxY = nullptr;
    CVideoWallInfo m_oWall;
};
