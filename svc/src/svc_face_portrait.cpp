// Portraits of the demo face libraries, drawn with simple shapes (no real faces).
#include "svc_face.h"
#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>

namespace svc {
namespace face {
namespace {

// Deterministic generator: the same seed always yields the same sequence of values, so a given
// seed always produces the same portrait.
struct Rng
{
    quint64 s;
    explicit Rng(long long seed) : s(quint64(seed)) {}
    // Adds a fixed step to the state, mixes the result and returns its upper 32 bits, so each call
    // advances the state exactly once.
    quint32 next()   // splitmix64
    {
        quint64 z = (s += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return quint32((z ^ (z >> 31)) >> 32);
    }
    // Reduces next() modulo n, so the result lies in [0, n); n must be positive.
    int pick(int n) { return int(next() % quint32(n)); }
};

const QColor kSkins[] = {QColor(255, 224, 196), QColor(241, 194, 160), QColor(224, 172, 125),
                         QColor(198, 134, 86),  QColor(160, 103, 66),  QColor(110, 70, 45)};
const QColor kHair[] = {QColor(20, 17, 15),  QColor(60, 40, 30),   QColor(110, 75, 45),
                        QColor(170, 130, 80), QColor(200, 170, 120), QColor(140, 140, 140)};
const QColor kEyes[] = {QColor(60, 40, 25), QColor(40, 80, 120), QColor(60, 100, 60), QColor(30, 30, 30)};

// Draws on a 120×150 logical canvas that is scaled to w×h, so for example 240×300 doubles every
// shape. Each r.pick call consumes one value, so reordering, adding or removing picks changes
// every portrait drawn for an existing seed.
QImage draw(long long seed, int w, int h)
{
    Rng r(seed);
    QImage img(w, h, QImage::Format_RGB32);
    // The hue is 0–359, the saturation 40–89 and the value 170–239, so backgrounds stay light and
    // muted.
    const QColor bg = QColor::fromHsv(r.pick(360), 40 + r.pick(50), 170 + r.pick(70));
    img.fill(bg);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below uses logical units; a w:h ratio other than 120:150 stretches the face.
    p.scale(w / 120.0, h / 150.0);

    const QColor skin = kSkins[r.pick(6)];
    const QColor hair = kHair[r.pick(6)];
    const QColor shirt = QColor::fromHsv(r.pick(360), 120 + r.pick(100), 80 + r.pick(120));
    // The style is drawn before the face size, which keeps the pick order fixed.
    const int style = r.pick(4);   // 0 short, 1 long, 2 bald, 3 side part
    const int faceW = 50 + r.pick(12);
    const int faceH = 62 + r.pick(10);
    const QPointF c(60, 66);

    // Long hair is painted first, so the neck, ears and head drawn afterwards cover it, and only
    // the part around the head stays visible.
    if (style == 1) {   // long hair behind the head
        p.setPen(Qt::NoPen);
        p.setBrush(hair);
        p.drawRoundedRect(QRectF(c.x() - faceW / 2.0 - 8, c.y() - faceH / 2.0 - 6, faceW + 16, faceH + 34), 20, 20);
    }
    // Shoulders and neck.
    p.setPen(Qt::NoPen);
    p.setBrush(shirt);
    // This ellipse reaches y = 188, past the 150-unit canvas, so only its upper curve shows as
    // shoulders.
    p.drawEllipse(QRectF(10, 118, 100, 70));
    p.setBrush(skin.darker(108));
    p.drawRect(QRectF(c.x() - 10, c.y() + faceH / 2.0 - 10, 20, 26));
    // Ears and head.
    p.setBrush(skin.darker(104));
    p.drawEllipse(QRectF(c.x() - faceW / 2.0 - 5, c.y() - 6, 10, 16));
    p.drawEllipse(QRectF(c.x() + faceW / 2.0 - 5, c.y() - 6, 10, 16));
    p.setBrush(skin);
    p.drawEllipse(QRectF(c.x() - faceW / 2.0, c.y() - faceH / 2.0, faceW, faceH));
    // Hair on top.
    if (style != 2) {
        p.setBrush(hair);
        // The cap is 80% of the face height, starting 7 units above the face; the chord below
        // fills only its upper half.
        const QRectF cap(c.x() - faceW / 2.0 - 3, c.y() - faceH / 2.0 - 7, faceW + 6, faceH * 0.8);
        // Qt angles are in sixteenths of a degree, so 0 to 180*16 paints the top semicircle as the
        // hair crown.
        p.drawChord(cap, 0, 180 * 16);
        if (style == 3)   // a side part falling over the forehead
            p.drawEllipse(QRectF(c.x() - faceW / 2.0, cap.center().y() - 6, faceW * 0.55, 14));
        else if (style == 0)
            p.drawRect(QRectF(cap.left() + 2, cap.center().y() - 1, faceW + 2, 5));
    }
    // Eyebrows, eyes, nose, mouth.
    const double eyeY = c.y() - 4;
    const double eyeDx = faceW * 0.2;
    p.setPen(QPen(hair.darker(120), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - eyeDx - 6, eyeY - 8), QPointF(c.x() - eyeDx + 5, eyeY - 9));
    p.drawLine(QPointF(c.x() + eyeDx - 5, eyeY - 9), QPointF(c.x() + eyeDx + 6, eyeY - 8));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(c.x() - eyeDx, eyeY), 5.5, 3.4);
    p.drawEllipse(QPointF(c.x() + eyeDx, eyeY), 5.5, 3.4);
    // The iris colour is picked here, after every earlier pick, and the smile pick comes after it;
    // both are part of the fixed pick order.
    p.setBrush(kEyes[r.pick(4)]);
    p.drawEllipse(QPointF(c.x() - eyeDx, eyeY), 2.6, 2.6);
    p.drawEllipse(QPointF(c.x() + eyeDx, eyeY), 2.6, 2.6);
    p.setPen(QPen(skin.darker(135), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x(), eyeY + 4), QPointF(c.x() - 2, eyeY + 14));
    p.drawLine(QPointF(c.x() - 2, eyeY + 14), QPointF(c.x() + 2, eyeY + 14));
    p.setPen(QPen(QColor(150, 60, 60), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The smile depth is 4–9, so the arc's bounding box is 8–18 units tall, and a deeper box gives
    // a rounder smile.
    const int smile = 4 + r.pick(6);
    // The arc starts at 200° and sweeps 140°, so it covers only the lower part of the box and
    // curves upward at the ends.
    p.drawArc(QRectF(c.x() - 9, eyeY + 14, 18, smile * 2), 200 * 16, 140 * 16);
    p.end();
    return img;
}

} // namespace

// Cached JPEG of draw(seed, width, height), keyed by seed and size. The mutex is released while
// drawing, so two threads can draw the same key at once; both produce identical bytes, and the
// second insert overwrites the first.
QByteArray portraitJpeg(long long seed, int width, int height)
{
    static QMutex mutex;
    static QHash<QString, QByteArray> cache;
    // For example, seed 5 at 240×300 gives the key "5:240x300", so different sizes of one seed are
    // cached separately.
    const QString key = QStringLiteral("%1:%2x%3").arg(seed).arg(width).arg(height);
    {
        QMutexLocker lock(&mutex);
        auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return it.value();
    }
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    draw(seed, width, height).save(&buf, "JPG", 85);
    QMutexLocker lock(&mutex);
    // The cache stops growing at 4096 entries; keys not yet cached by then are drawn and encoded
    // on every call.
    if (cache.size() < 4096)
        cache.insert(key, out);
    return out;
}

} // namespace face
} // namespace svc
