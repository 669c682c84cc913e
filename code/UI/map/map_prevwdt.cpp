/*
 * A widget that paints the picture from the picture temp folder, centred, and draws over it a
 * rectangle set through drawRectSlot. The paint event lends its painter to DrawRect through
 * m_painter, so DrawRect draws only during painting. Dragging moves the rectangle, keeps it inside
 * the picture centred in a 280x210 box, and emits its new position relative to the picture's
 * corner.
 */
#include "map_prevwdt.h"
#include "CCommonUtil.h"
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace {
// Size of the box the picture is centred in; m_picWidth and m_picHeight are measured inside it.
constexpr double kBoxW = 280;
constexpr double kBoxH = 210;
} // namespace

MapPrevWdt::MapPrevWdt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MapPrevWdt"));
    setAutoFillBackground(true);
    resize(400, 300);
}

void MapPrevWdt::drawRectSlot(double x, double y, double w, double h)
{
    m_x = x;
    m_y = y;
    m_w = w;
    m_h = h;
    update();
}

void MapPrevWdt::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QStyleOption opt;
    opt.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, this);
    // The picture is read from disk again on every paint.
    const QPixmap pic(CCommonUtil::GetPicTempDir() + QStringLiteral("/temp.jpg"));
    if (!pic.isNull())
        painter.drawPixmap((width() - pic.width()) / 2, (height() - pic.height()) / 2, pic);
    // Cleared right after drawing, because the painter exists only for the length of this call.
    m_painter = &painter;
    DrawRect(m_x, m_y, m_w, m_h);
    m_painter = nullptr;
}

void MapPrevWdt::DrawRect(double x, double y, double w, double h)
{
    if (!m_painter)
        return;
    QPainter& p = *m_painter;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::lightGray));
    p.setBrush(Qt::NoBrush);
    QPolygonF outline;
    outline << QPointF(x, y) << QPointF(x + w, y) << QPointF(x + w, y + h) << QPointF(x, y + h);
    p.drawPolygon(outline);
    // The fill stops at the picture's right and bottom edges. For example, a picture 200 wide
    // gives right = 40 + 200 = 240, so a rectangle at x 220 with width 40 is filled only 20 wide.
    const double right = (kBoxW - m_picWidth) / 2 + m_picWidth;
    const double bottom = (kBoxH - m_picHeight) / 2 + m_picHeight;
    const double fw = x + w > right ? right - x : w;
    const double fh = y + h > bottom ? bottom - y : h;
    p.fillRect(QRectF(x, y, fw, fh), QBrush(QColor(0xF7, 0xFF, 0x57), Qt::Dense4Pattern));
}

void MapPrevWdt::mousePressEvent(QMouseEvent* event)
{
    m_lastPoint = event->localPos().toPoint();
}

void MapPrevWdt::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->localPos().toPoint();
    m_x += p.x() - m_lastPoint.x();
    m_y += p.y() - m_lastPoint.y();
    // Margins of the centred picture; for example, a picture 200 wide leaves mx = 40.
    const double mx = (kBoxW - m_picWidth) / 2;
    const double my = (kBoxH - m_picHeight) / 2;
    if (m_x < mx)
        m_x = mx;
    else if (m_x + m_w > m_picWidth + mx)
        m_x = m_picWidth + mx - m_w;
    if (m_y < my)
        m_y = my;
    else if (m_y + m_h > m_picHeight + my)
        m_y = m_picHeight + my - m_h;
    update();
    // The position is sent relative to the picture's top-left corner, not the widget's.
    emit moveMapSig(m_x - mx, m_y - my, m_w, m_h);
    QWidget::mouseMoveEvent(event);
    // Updated after each move, so the next event adds only its own step.
    m_lastPoint = p;
}
