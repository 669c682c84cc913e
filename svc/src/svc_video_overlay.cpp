// Video family: what a pane's tools do to its painted frame: the display ratio, the zoomed
// part under digital zoom, picture settings, the rubber band, the VCA rule, the motion-search
// area and the PTZ position.
#include "svc_video.h"
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace svc {
namespace {

constexpr double kPictureAspect = 16.0 / 9.0;

// Where the picture lies in a pane of this size: all of it when stretched, else the largest
// 16:9 rectangle in the middle.
QRectF pictureRect(const PaneFrame& f, const QSize& size)
{
    const QRectF all(0, 0, size.width(), size.height());
    if (f.status.displayRatio == 0 || size.isEmpty())
        return all;
    const double aspect = double(size.width()) / size.height();
    if (std::fabs(aspect / kPictureAspect - 1) < 0.02)
        return all;
    if (aspect > kPictureAspect) {
        const double w = size.height() * kPictureAspect;
        return QRectF((size.width() - w) / 2, 0, w, size.height());
    }
    const double h = size.width() / kPictureAspect;
    return QRectF(0, (size.height() - h) / 2, size.width(), h);
}

// The display rectangle the zoom area refers to (the video area when none was given).
QRectF displayRect(const PaneFrame& f, const QSize& size)
{
    return f.tools.display.isEmpty() ? QRectF(0, 0, size.width(), size.height()) : f.tools.display;
}

} // namespace

void paintEnhance(QPainter& p, const CImageEnhanceInfo& e, const QRectF& r)
{
    if (e.brightness > 128)
        p.fillRect(r, QColor(255, 255, 255, std::min(200, (e.brightness - 128) * 3 / 2)));
    else if (e.brightness < 128)
        p.fillRect(r, QColor(0, 0, 0, std::min(220, (128 - e.brightness) * 7 / 4)));
    // Less saturation and less contrast both wash the picture towards grey.
    const int grey = std::max(0, 128 - e.saturation) + std::max(0, 128 - e.contrast);
    if (grey > 0)
        p.fillRect(r, QColor(128, 128, 128, std::min(220, grey * 3 / 2)));
    if (e.contrast > 128) {
        p.setCompositionMode(QPainter::CompositionMode_Overlay);
        p.fillRect(r, QColor(0, 0, 0, std::min(160, (e.contrast - 128))));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (e.saturation > 128) {
        p.setCompositionMode(QPainter::CompositionMode_Overlay);
        p.fillRect(r, QColor(255, 120, 0, std::min(120, (e.saturation - 128))));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

namespace {

void paintVca(QPainter& p, const QRectF& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(255, 220, 0), 2);
    p.setPen(pen);
    const QPointF a(r.left() + r.width() * 0.15, r.top() + r.height() * 0.75);
    const QPointF b(r.left() + r.width() * 0.85, r.top() + r.height() * 0.55);
    p.drawLine(a, b);
    const QPointF mid = (a + b) / 2;
    p.drawLine(mid, mid + QPointF(0, -r.height() * 0.12));
    p.drawLine(mid + QPointF(0, -r.height() * 0.12), mid + QPointF(-5, -r.height() * 0.12 + 7));
    p.drawLine(mid + QPointF(0, -r.height() * 0.12), mid + QPointF(5, -r.height() * 0.12 + 7));
    p.drawText(a + QPointF(4, -6), QStringLiteral("VCA"));
    p.restore();
}

void paintSmartArea(QPainter& p, const QRectF& r)
{
    p.save();
    p.setPen(QPen(QColor(0, 255, 120, 90), 1));
    const int cols = 22, rows = 18;
    for (int i = 0; i <= cols; ++i)
        p.drawLine(QPointF(r.left() + r.width() * i / cols, r.top()), QPointF(r.left() + r.width() * i / cols, r.bottom()));
    for (int j = 0; j <= rows; ++j)
        p.drawLine(QPointF(r.left(), r.top() + r.height() * j / rows), QPointF(r.right(), r.top() + r.height() * j / rows));
    p.restore();
}

// The motion-search grid in pane coordinates, marked cells tinted.
void paintSmartGrid(QPainter& p, const SmartGrid& g, const QSize& size)
{
    const QRect pane = g.pane.isValid() ? g.pane : QRect(QPoint(0, 0), size);
    const int cw = std::max(1, int(pane.width() / double(SmartGrid::kCols) + 0.5));
    const int ch = std::max(1, int(pane.height() / double(SmartGrid::kRows) + 0.5));
    p.save();
    p.setClipRect(pane);
    for (int r = 0; r < SmartGrid::kRows; ++r) {
        for (int c = 0; c < SmartGrid::kCols; ++c) {
            if (g.cells[size_t(r * SmartGrid::kCols + c)])
                p.fillRect(QRect(pane.left() + c * cw, pane.top() + r * ch, cw, ch), QColor(0, 200, 90, 70));
        }
    }
    p.setPen(QPen(QColor(0, 255, 120, 150), 1));
    for (int c = 0; c <= SmartGrid::kCols; ++c)
        p.drawLine(pane.left() + c * cw, pane.top(), pane.left() + c * cw, pane.top() + SmartGrid::kRows * ch);
    for (int r = 0; r <= SmartGrid::kRows; ++r)
        p.drawLine(pane.left(), pane.top() + r * ch, pane.left() + SmartGrid::kCols * cw, pane.top() + r * ch);
    p.restore();
}

// The position line sits above the bottom texts (which the hover bar may push up), the compass
// at the top right.
void paintPtz(QPainter& p, const PtzView& v, const QRectF& r, qreal above)
{
    p.save();
    const QString text = QStringLiteral("PTZ  P %1  T %2  Z %3x%4")
                             .arg(v.pan, 0, 'f', 1)
                             .arg(v.tilt, 0, 'f', 1)
                             .arg(v.zoom, 0, 'f', 1)
                             .arg(v.moving ? QStringLiteral("  *") : QString());
    QFont font = p.font();
    font.setPixelSize(std::clamp(int(r.height() / 22), 9, 18));
    p.setFont(font);
    p.setPen(QColor(255, 230, 120));
    qreal bottom = r.bottom() - 6 - font.pixelSize() - 4;
    // A line zoomed out of sight above the picture is not in the way.
    if (above > r.top() + 6 + font.pixelSize())
        bottom = std::min(bottom, above - 2);
    p.drawText(QRectF(r.left() + 6, r.top(), r.width() - 12, bottom - r.top()), Qt::AlignLeft | Qt::AlignBottom, text);
    // A small compass: the pan direction as a needle.
    const double rad = std::clamp(r.height() / 14, 6.0, 20.0);
    const QPointF c(r.right() - rad - 8, r.top() + rad + 8 + font.pixelSize() + 6);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 230, 120, 200), 1.5));
    p.drawEllipse(c, rad, rad);
    const double a = (v.pan - 90) * M_PI / 180.0;
    p.drawLine(c, c + QPointF(std::cos(a) * rad, std::sin(a) * rad));
    p.restore();
}

} // namespace

PaneToolsPainter::PaneToolsPainter(QPainter& p, const PaneFrame& f, const QSize& size) : m_p(p), m_f(f), m_size(size)
{
    m_p.save();
    const QTransform base = m_p.transform();
    const QRectF pic = pictureRect(f, size);
    if (pic != QRectF(0, 0, size.width(), size.height()))
        m_p.fillRect(QRect(QPoint(0, 0), size), Qt::black);
    m_p.setClipRect(pic);
    m_p.translate(pic.topLeft());
    m_p.scale(pic.width() / std::max(1, size.width()), pic.height() / std::max(1, size.height()));
    if (f.tools.zoomedIn(f.status)) {
        // The zoom area (display coordinates) fills the picture.
        const QRectF d = displayRect(f, size);
        const QRectF a = f.tools.zoomArea;
        const double sx = size.width() / d.width();
        const double sy = size.height() / d.height();
        m_p.scale(d.width() / a.width(), d.height() / a.height());
        m_p.translate(-(a.left() - d.left()) * sx, -(a.top() - d.top()) * sy);
    }
    m_scene = m_p.transform() * base.inverted();
}

PaneToolsPainter::~PaneToolsPainter()
{
    m_p.restore();
    const QRectF pic = pictureRect(m_f, m_size);
    m_p.save();
    m_p.setClipRect(pic);
    paintEnhance(m_p, m_f.enhance, pic);
    if (m_f.tools.smartArea && !m_f.hasSmart)
        paintSmartArea(m_p, pic);
    if (m_f.tools.iva)
        paintVca(m_p, pic);
    if (m_f.ptz.ptz) {
        // The bottom texts went with the scene into the picture (kept proportions, zoom).
        QFont texts = m_p.font();
        const qreal above = m_scene.map(QPointF(0, paneBottomLine(m_f, m_size, texts).top())).y();
        paintPtz(m_p, m_f.ptz, pic, above);
    }
    if (m_f.status.digitalZoom == 1) {
        // Zoom ratio of the part shown.
        const QRectF d = displayRect(m_f, m_size);
        const double ratio = m_f.tools.zoomArea.isEmpty() ? 1.0 : d.width() / m_f.tools.zoomArea.width();
        QFont font = m_p.font();
        font.setPixelSize(std::clamp(int(pic.height() / 20), 9, 20));
        m_p.setFont(font);
        m_p.setPen(QColor(120, 220, 255));
        m_p.drawText(pic.adjusted(6, 6, -6, -6).translated(0, font.pixelSize() + 6), Qt::AlignRight | Qt::AlignTop,
                     QStringLiteral("Digital Zoom %1x").arg(ratio, 0, 'f', 1));
    }
    m_p.restore();
    if (m_f.hasSmart && (m_f.smart.drawing || m_f.tools.smartArea))
        paintSmartGrid(m_p, m_f.smart, m_size);
    if (m_f.tools.banding) {
        m_p.save();
        m_p.setPen(QPen(QColor(255, 255, 0), 1, Qt::DashLine));
        m_p.setBrush(QColor(255, 255, 0, 40));
        m_p.drawRect(QRectF(m_f.tools.bandFrom, m_f.tools.bandTo).normalized());
        m_p.restore();
    }
}

} // namespace svc
