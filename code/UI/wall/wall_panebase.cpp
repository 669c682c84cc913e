/*
 * Implements a pane that can be moved and resized on a wall canvas. It keeps its area in wall
 * coordinates in m_area and never converts coordinates itself. Instead it emits
 * convert_pos_2_screen and convert_screen_2_pos_x/y with out-parameters, which a directly
 * connected receiver must fill. With no button down, mouse moves pick a drag zone from the
 * pointer's distance to the edges. A left press starts a drag, moves shift or stretch the widget
 * within the canvas draw size, and the left release converts the result back, clamps it to the
 * limits behind m_pMaxX and m_pMaxY, and emits pane_moved if the area changed.
 */
#include "wall_panebase.h"
#include "common_log.h"
#include "wall_scene.h"
#include <QMouseEvent>
#include <algorithm>

// The limits are read through the pointers on each use, so they follow later changes to the ints
// they point at; a null pointer counts as 0.
WallPaneBase::WallPaneBase(int* maxX, int* maxY, QWidget* canvas)
    : QWidget(canvas), m_pCanvas(canvas), m_pMaxX(maxX), m_pMaxY(maxY)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WallPaneBase"));
    resize(400, 300);
    setWindowTitle(QString());
}

void WallPaneBase::SetArea(const QRect& area)
{
    const int maxX = m_pMaxX ? *m_pMaxX : 0;
    const int maxY = m_pMaxY ? *m_pMaxY : 0;
    // A zero limit leaves both m_area and the widget geometry unchanged.
    if (maxX == 0 || maxY == 0) {
        QV_LOG(4, QStringLiteral("Invalid param: %1 %2").arg(maxX).arg(maxY));
        return;
    }
    m_area = area;
    // The rect starts with width and height -1 and keeps them unless a receiver of
    // convert_pos_2_screen writes into it.
    QRect rect(0, 0, -1, -1);
    emit convert_pos_2_screen(m_area, rect);
    setGeometry(rect);
}

// Re-runs the conversion on the stored area, so the screen rectangle follows whatever mapping the
// receiver now applies.
void WallPaneBase::RefreshGeometry()
{
    SetArea(m_area);
}

void WallPaneBase::UpdateDragZone(const QPoint& g)
{
    if (m_bLocked)
        return;
    const QPoint tl = mapToGlobal(QPoint(0, 0));
    const QPoint br = mapToGlobal(QPoint(width() - 1, height() - 1));
    // Each edge band is 3 pixels wide in global coordinates; with a global top-left of (100,50), x
    // from 100 to 102 is the left band.
    const bool left = g.x() >= tl.x() && g.x() <= tl.x() + 2;
    const bool right = g.x() >= br.x() - 2 && g.x() <= br.x();
    const bool top = g.y() >= tl.y() && g.y() <= tl.y() + 2;
    const bool bottom = g.y() >= br.y() - 2 && g.y() <= br.y();
    // Corners are tested before single edges, so a point lying in two bands gets the diagonal
    // cursor.
    if (left && top) {
        m_nZone = ZoneTopLeft;
        setCursor(Qt::SizeFDiagCursor);
    } else if (right && bottom) {
        m_nZone = ZoneBottomRight;
        setCursor(Qt::SizeFDiagCursor);
    } else if (left && bottom) {
        m_nZone = ZoneBottomLeft;
        setCursor(Qt::SizeBDiagCursor);
    } else if (right && top) {
        m_nZone = ZoneTopRight;
        setCursor(Qt::SizeBDiagCursor);
    } else if (left) {
        m_nZone = ZoneLeft;
        setCursor(Qt::SizeHorCursor);
    } else if (right) {
        m_nZone = ZoneRight;
        setCursor(Qt::SizeHorCursor);
    } else if (top) {
        m_nZone = ZoneTop;
        setCursor(Qt::SizeVerCursor);
    } else if (bottom) {
        m_nZone = ZoneBottom;
        setCursor(Qt::SizeVerCursor);
    } else {
        m_nZone = ZoneInside;
        setCursor(Qt::ArrowCursor);
    }
}

void WallPaneBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return;   // swallowed
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (m_bLocked)
        return;
    m_bPressed = true;
    m_bMoved = false;
    // Only drags from the inside store a grab offset; with the pointer at (300,200) and the frame
    // top-left at (250,180), the offset is (50,20).
    if (m_nZone == ZoneInside)
        m_oPressOffset = event->globalPos() - frameGeometry().topLeft();
}

static int drawWidth(QWidget* canvas)
{
    auto* scene = qobject_cast<WallScene*>(canvas);
    // A WallScene canvas supplies its draw size; any other canvas supplies its widget size, and a
    // null canvas gives 0.
    return scene ? scene->GetDrawWidth() : (canvas ? canvas->width() : 0);
}

static int drawHeight(QWidget* canvas)
{
    auto* scene = qobject_cast<WallScene*>(canvas);
    return scene ? scene->GetDrawHeight() : (canvas ? canvas->height() : 0);
}

void WallPaneBase::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint g = event->globalPos();
    if (!m_bPressed) {
        UpdateDragZone(g);
        return;
    }
    const int W = drawWidth(m_pCanvas);
    const int H = drawHeight(m_pCanvas);
    if (m_nZone == ZoneInside) {
        if (m_bLocked)
            return;
        m_bMoved = true;
        // The top-left is clamped into 0..W by 0..H; with W 1000 and width 300, an x of 800
        // becomes 700.
        QPoint tl = g - m_oPressOffset;
        if (tl.x() < 0)
            tl.setX(0);
        else if (tl.x() + width() > W)
            tl.setX(W - width());
        if (tl.y() < 0)
            tl.setY(0);
        else if (tl.y() + height() > H)
            tl.setY(H - height());
        move(tl);
        event->accept();
        return;
    }
    m_bMoved = true;
    const QPoint p = m_pCanvas ? m_pCanvas->mapFromGlobal(g) : g;
    const QPoint tl = pos();
    const QPoint br = pos() + QPoint(width() - 1, height() - 1);
    int left = tl.x(), top = tl.y(), right = br.x(), bottom = br.y();
    const int z = m_nZone;
    // Top and left move only while the remaining height or width exceeds the minimum; with bottom
    // at 400, minimum 50 and pointer y 360, 40 is not above 50, so top stays.
    if ((z == ZoneTop || z == ZoneTopLeft || z == ZoneTopRight) && br.y() - p.y() > minimumHeight())
        top = p.y();
    if ((z == ZoneLeft || z == ZoneTopLeft || z == ZoneBottomLeft) && br.x() - p.x() > minimumWidth())
        left = p.x();
    if (z == ZoneBottom || z == ZoneBottomLeft || z == ZoneBottomRight)
        bottom = p.y() - 1;
    if (z == ZoneRight || z == ZoneBottomRight || z == ZoneTopRight)
        right = p.x() - 1;
    // Each axis is clamped as an else-if pair, so only one side per axis is corrected in a move.
    if (left < 0)
        left = 0;
    else if (right > W)
        right = W;
    if (top < 0)
        top = 0;
    else if (bottom > H)
        bottom = H;
    setGeometry(QRect(QPoint(left, top), QPoint(right, bottom)));
}

// Returns 0 if no receiver fills v.
qint32 WallPaneBase::ToPosX(int x)
{
    qint32 v = 0;
    emit convert_screen_2_pos_x(x, v);
    return v;
}

qint32 WallPaneBase::ToPosY(int y)
{
    qint32 v = 0;
    emit convert_screen_2_pos_y(y, v);
    return v;
}

void WallPaneBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_bPressed = false;
    const QPoint tl = pos();
    const QPoint br = pos() + QPoint(width() - 1, height() - 1);
    // Starting from the stored area keeps the sides not being dragged at their exact wall values,
    // without a round trip through conversion.
    int left = m_area.left(), top = m_area.top(), right = m_area.right(), bottom = m_area.bottom();
    const int z = m_nZone;
    if (z != ZoneInside) {
        if (z == ZoneLeft || z == ZoneTopLeft || z == ZoneBottomLeft)
            left = ToPosX(tl.x());
        if (z == ZoneRight || z == ZoneTopRight || z == ZoneBottomRight)
            right = ToPosX(br.x());
        if (z == ZoneTop || z == ZoneTopLeft || z == ZoneTopRight)
            top = ToPosY(tl.y());
        if (z == ZoneBottom || z == ZoneBottomLeft || z == ZoneBottomRight)
            bottom = ToPosY(br.y());
        setCursor(Qt::ArrowCursor);
        m_nZone = ZoneInside;
    } else {
        if (!m_bMoved)
            return;
        const int newLeft = ToPosX(tl.x());
        const int newTop = ToPosY(tl.y());
        // The wall info is refreshed from the scene on each release, so customScreenSize is
        // current.
        if (auto* scene = qobject_cast<WallScene*>(m_pCanvas))
            m_oWall = *scene->GetWallInfo();
        // Without a custom screen size, the old size is shifted: with left 10, right 50 and a new
        // left of 30, right becomes 70.
        if (m_oWall.customScreenSize) {
            right = ToPosX(br.x());
            bottom = ToPosY(br.y());
        } else {
            right = right + (newLeft - left);
            bottom = bottom + (newTop - top);
        }
        left = newLeft;
        top = newTop;
    }
    // Locked panes and clicks without motion never emit.
    if (m_bLocked || !m_bMoved)
        return;
    const int X = m_pMaxX ? *m_pMaxX : 0;
    const int Y = m_pMaxY ? *m_pMaxY : 0;
    // With X 100, left -5 and right 20, this gives left 0 and right 26; with left 90 and right
    // 110, it gives left 79 and right 100.
    if (left < 0) {
        right = std::min(X, right - left + 1);
        left = 0;
    } else if (right > X) {
        left = std::max(0, X - (right - left) - 1);
        right = X;
    }
    if (top < 0) {
        bottom = std::min(Y, bottom - top + 1);
        top = 0;
    } else if (bottom > Y) {
        top = std::max(0, Y - (bottom - top) - 1);
        bottom = Y;
    }
    QRect area(QPoint(left, top), QPoint(right, bottom));
    // Emitting only on change avoids reporting a drag that ends where it began.
    if (area != m_area)
        emit pane_moved(area);
}
