// Renders the program's pictures from the table pictures.txt with an icon font and
// writes them with a resource collection file (.qrc) that lists them.
//
// picgen <table> <font.ttf> <font.css> <resource dir> <qrc file> <run-time dir>
#include "picgen_gif.h"
#include "video_layout_table.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <QtMath>
#include <cstdio>

namespace {

// One line of the table: output path, glyph or drawing spec, base colour, pixel size, state, and
// the source line number used in every error message.
struct Row {
    QString path;
    QString glyph;
    QColor colour;
    QSize size;
    QString state;
    int line = 0;
};

// Set by main from the loaded font before any row is rendered; glyphPath needs both it and
// g_codes, which readCodes fills.
QString g_family;
QHash<QString, uint> g_codes;

// Prints the message and exits with 1; being noreturn, callers need no value after calling it.
[[noreturn]] void die(const QString& msg)
{
    std::fprintf(stderr, "picgen: %s\n", qPrintable(msg));
    std::exit(1);
}

// Icon names from the font's style sheet: ".fa-name:before { content: "\f04b"; }",
// several selectors may share one declaration.
void readCodes(const QString& cssPath)
{
    QFile f(cssPath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        die(QStringLiteral("cannot read %1").arg(cssPath));
    const QString css = QString::fromUtf8(f.readAll());
    // Alternation: each match carries either a selector name in capture 1 or a hex code point in
    // capture 2.
    static const QRegularExpression re(
        QStringLiteral(R"re(\.fa-([a-z0-9-]+):before|content:\s*"\\([0-9a-fA-F]+)")re"));
    // Names gather until the next content declaration, and then all of them get its code, so two
    // selectors written before one declaration map to the same glyph.
    QStringList pending;
    auto it = re.globalMatch(css);
    while (it.hasNext()) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            pending << m.captured(1);
        } else {
            const uint code = m.captured(2).toUInt(nullptr, 16);
            for (const QString& n : pending)
                g_codes.insert(n, code);
            pending.clear();
        }
    }
    if (g_codes.isEmpty())
        die(QStringLiteral("no icon names in %1").arg(cssPath));
}

// hover makes the colour 35% lighter and press 35% darker. disable gives a semi-transparent grey,
// so white (grey 255) becomes (147, 147, 153, 150). offline gives an opaque grey at 5/8, so 255
// becomes (159, 159, 165). normal and sel keep the colour.
QColor forState(QColor c, const QString& state)
{
    if (state == QLatin1String("hover"))
        return c.lighter(135);
    if (state == QLatin1String("press"))
        return c.darker(135);
    if (state == QLatin1String("disable")) {
        const int g = qGray(c.rgb()) / 2 + 20;
        return QColor(g, g, g + 6, 150);
    }
    if (state == QLatin1String("offline")) {
        const int g = qGray(c.rgb()) * 5 / 8;
        return QColor(g, g, g + 6);
    }
    return c;
}

// The glyph is drawn at 256 px without hinting for a clean outline; its size does not matter
// because fitted rescales it. An unknown name stops the run with the table line.
QPainterPath glyphPath(const QString& name, const Row& row)
{
    const auto it = g_codes.constFind(name);
    if (it == g_codes.constEnd())
        die(QStringLiteral("line %1: unknown icon '%2'").arg(row.line).arg(name));
    QFont font(g_family);
    font.setPixelSize(256);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath p;
    // fromUcs4 with one code point also covers codes above 0xFFFF.
    p.addText(0, 0, font, QString::fromUcs4(&*it, 1));
    return p;
}

// Scales a path uniformly into the box, centred.
QPainterPath fitted(const QPainterPath& p, const QRectF& box, qreal angle = 0)
{
    // Rotates first, so the scale fits the rotated outline. The scale is the smaller ratio, so a
    // 256 x 200 path in a 16 x 16 box is scaled by 0.0625 to 16 x 12.5 and centred. An empty
    // bounding box is returned unscaled, which avoids a division by zero.
    QTransform rot;
    rot.rotate(angle);
    QPainterPath r = rot.map(p);
    const QRectF b = r.boundingRect();
    if (b.isEmpty())
        return r;
    const qreal s = qMin(box.width() / b.width(), box.height() / b.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(s, s);
    t.translate(-b.center().x(), -b.center().y());
    return t.map(r);
}

// The spec reads: an optional '~' for an outline, the icon name, an optional '@angle', and an
// optional '+badge'. The badge is split off first, so the angle applies only to the main glyph; a
// '+' at position 0 is not taken as a badge.
void drawGlyphSpec(QPainter& pt, QString spec, const QRectF& box, const QColor& colour, const Row& row)
{
    bool outline = false;
    if (spec.startsWith(QLatin1Char('~'))) {
        outline = true;
        spec.remove(0, 1);
    }
    QString badge;
    const int plus = spec.indexOf(QLatin1Char('+'));
    if (plus > 0) {
        badge = spec.mid(plus + 1);
        spec.truncate(plus);
    }
    qreal angle = 0;
    const int at = spec.indexOf(QLatin1Char('@'));
    if (at > 0) {
        angle = spec.mid(at + 1).toDouble();
        spec.truncate(at);
    }
    // The margin is a fixed 2.5 for outlined glyphs, or else box width / 16 with a minimum of 1,
    // so a 32 px box gets 2.
    const qreal m = outline ? 2.5 : qMax<qreal>(1.0, box.width() / 16.0);
    const QRectF inner = box.adjusted(m, m, -m, -m);
    const QPainterPath p = fitted(glyphPath(spec, row), inner, angle);
    // The outline is stroked before the fill, so the fill covers the inner half of the 2 px
    // stroke.
    if (outline) {
        pt.setPen(QPen(QColor(0, 0, 0, 200), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        pt.setBrush(Qt::NoBrush);
        pt.drawPath(p);
    }
    pt.fillPath(p, colour);
    // The badge takes a square of 55% of the width in the bottom-right corner (17.6 px in a 32 px
    // box). Clear mode first erases the badge shape plus a 2.5 px stroke from what lies below,
    // leaving a transparent gap, and then the badge is filled a little lighter.
    if (!badge.isEmpty()) {
        const qreal bs = box.width() * 0.55;
        const QRectF bb(box.right() - bs, box.bottom() - bs, bs, bs);
        const QPainterPath bp = fitted(glyphPath(badge, row), bb.adjusted(1, 1, -1, -1));
        pt.save();
        pt.setCompositionMode(QPainter::CompositionMode_Clear);
        pt.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        pt.setBrush(Qt::black);
        pt.drawPath(bp);
        pt.restore();
        pt.fillPath(bp, colour.lighter(115));
    }
}

// Lays the text out at maxPx (at least 5 px) and only ever shrinks it (s <= 1) to fit r, centred.
void drawText(QPainter& pt, const QRectF& r, const QString& text, const QColor& c, qreal maxPx)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(qMax(5, int(maxPx)));
    QPainterPath p;
    p.addText(0, 0, f, text);
    const QRectF b = p.boundingRect();
    const qreal s = qMin(1.0, qMin(r.width() / b.width(), r.height() / b.height()));
    QTransform t;
    t.translate(r.center().x(), r.center().y());
    t.scale(s, s);
    t.translate(-b.center().x(), -b.center().y());
    pt.fillPath(t.map(p), c);
}

// A pane layout as the layout manager arranges it: every pane drawn as its cells, the largest
// pane of an uneven layout filled.
void drawLayout(QPainter& pt, int layout, const QSize& sz, const QColor& c)
{
    const VideoLayoutCells* def = nullptr;
    // The last entry whose layout matches wins; if there is none, the first fallback entry is
    // used, and without either the run stops.
    for (const VideoLayoutCells& l : kVideoLayoutCells)
        if (l.layout == layout)
            def = &l;
    for (const VideoLayoutCells& l : kVideoLayoutCells)
        if (!def && l.layout == kVideoLayoutFallback)
            def = &l;
    if (!def)
        die(QStringLiteral("no pane layout %1").arg(layout));
    // Pane -> its cells' bounds (top-left, bottom-right) in grid units.
    int n = def->square;
    QMap<int, QRect> panes;
    // A square layout gives n x n single cells. Otherwise the cells string gives rows split by
    // '/', and each number names a pane; a pane that repeats is united into one rectangle, so "0 0
    // 1/0 0 2/..." gives pane 0 a 2 x 2 rectangle. n becomes the row count and divides both axes.
    if (n > 0) {
        for (int r = 0; r < n; ++r)
            for (int col = 0; col < n; ++col)
                panes[r * n + col] = QRect(col, r, 1, 1);
    } else {
        const QStringList rows = QString::fromLatin1(def->cells).split(QLatin1Char('/'));
        n = rows.size();
        for (int r = 0; r < rows.size(); ++r) {
            const QStringList cols = rows[r].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (int col = 0; col < cols.size(); ++col) {
                const int pane = cols[col].toInt();
                panes[pane] = panes.contains(pane) ? panes[pane].united(QRect(col, r, 1, 1)) : QRect(col, r, 1, 1);
            }
        }
    }
    // The big pane: one pane larger than every other.
    int big = -1, bigArea = 1;
    bool alone = false;
    for (auto it = panes.cbegin(); it != panes.cend(); ++it) {
        const int area = it->width() * it->height();
        if (area > bigArea) {
            big = it.key();
            bigArea = area;
            alone = true;
        } else if (area == bigArea) {
            alone = false;
        }
    }
    if (!alone)
        big = -1;
    if (panes.size() == 1)
        big = panes.firstKey();
    // Whole pixels for every cell edge, so that thin lines stay sharp.
    const int left = 1, top = (sz.height() - (sz.width() - 2) * 3 / 4) / 2;
    const int w = sz.width() - 2, h = (sz.width() - 2) * 3 / 4;
    auto edgeX = [&](int i) { return left + (w - 1) * i / n; };
    auto edgeY = [&](int i) { return top + (h - 1) * i / n; };
    // Antialiasing is off so that the 1 px lines stay sharp on whole pixels.
    pt.setRenderHint(QPainter::Antialiasing, false);
    for (auto it = panes.cbegin(); it != panes.cend(); ++it) {
        const QRect r(QPoint(edgeX(it->left()), edgeY(it->top())),
                      QPoint(edgeX(it->right() + 1) - 1, edgeY(it->bottom() + 1) - 1));
        if (it.key() == big)
            pt.fillRect(r.adjusted(1, 1, 0, 0), QColor(c.red(), c.green(), c.blue(), 110));
        pt.setPen(QPen(c, 1));
        pt.setBrush(Qt::NoBrush);
        pt.drawRect(r);
    }
}

// Shapes that no icon of the font shows.
void drawShape(QPainter& pt, const QStringList& a, const QSize& sz, const QColor& c, const Row& row)
{
    // The first comma field picks the shape, and the remaining fields are its arguments; an
    // unknown kind stops the run.
    const QString kind = a.value(0);
    const QRectF all(0, 0, sz.width(), sz.height());
    const qreal w = sz.width(), h = sz.height();
    if (kind == QLatin1String("grid")) {
        // Pane layout: n panes in a square grid; 0 a mixed layout of one large and several small panes.
        const int n = a.value(1).toInt();
        const QRectF box = all.adjusted(1.5, 2.5, -1.5, -2.5);
        pt.setPen(QPen(c, 1.0));
        pt.setBrush(Qt::NoBrush);
        pt.drawRect(box);
        auto cells = [&](int k) {
            for (int i = 1; i < k; ++i) {
                const qreal x = box.left() + box.width() * i / k, y = box.top() + box.height() * i / k;
                pt.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
                pt.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
            }
        };
        // The division count is the rounded square root, so 4 gives 2 x 2 and 9 gives 3 x 3. n ==
        // 1 fills one large pane, and n == 0 draws a mixed split at the thirds.
        if (n > 1)
            cells(int(qRound(qSqrt(n))));
        if (n == 1)
            pt.fillRect(box.adjusted(2, 2, -2, -2), QColor(c.red(), c.green(), c.blue(), 90));
        if (n == 0) {
            const qreal x = box.left() + box.width() * 2 / 3, y = box.top() + box.height() * 2 / 3;
            pt.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
            pt.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
            pt.drawLine(QPointF(box.left() + box.width() / 3, y), QPointF(box.left() + box.width() / 3, box.bottom()));
            pt.drawLine(QPointF(x, box.top() + box.height() / 3), QPointF(box.right(), box.top() + box.height() / 3));
        }
    } else if (kind == QLatin1String("layout")) {
        drawLayout(pt, a.value(1).toInt(), sz, c);
    } else if (kind == QLatin1String("label")) {
        pt.setPen(QPen(c, 1.5));
        pt.setBrush(Qt::NoBrush);
        pt.drawRoundedRect(all.adjusted(1.5, 5.5, -1.5, -5.5), 3, 3);
        drawText(pt, all.adjusted(4, 8, -4, -8), a.value(1), c, h * 0.45);
    } else if (kind == QLatin1String("monitor")) {
        pt.setPen(QPen(c, 1.2));
        pt.setBrush(Qt::NoBrush);
        pt.drawRoundedRect(QRectF(0.6, 1.6, w - 1.2, h * 0.7), 1.5, 1.5);
        pt.fillRect(QRectF(w / 2 - 1, h * 0.7 + 1.6, 2, h * 0.15), c);
        pt.fillRect(QRectF(w * 0.25, h - 2, w * 0.5, 1.4), c);
        drawText(pt, QRectF(2, 3, w - 4, h * 0.7 - 3), a.value(1), c, h * 0.55);
    } else if (kind == QLatin1String("fill")) {
        pt.fillRect(all, c);
    } else if (kind == QLatin1String("join")) {
        // Junction of two tabs: the left state's colour, a slanted edge, the right state's colour.
        const QColor l(a.value(1)), r(a.value(2));
        QPolygonF left, right;
        left << QPointF(0, 0) << QPointF(w * 0.35, 0) << QPointF(w * 0.65, h) << QPointF(0, h);
        right << QPointF(w * 0.35, 0) << QPointF(w, 0) << QPointF(w, h) << QPointF(w * 0.65, h);
        pt.setPen(Qt::NoPen);
        if (a.value(1) != QLatin1String("none")) {
            pt.setBrush(l);
            pt.drawPolygon(left);
        }
        if (a.value(2) != QLatin1String("none")) {
            pt.setBrush(r);
            pt.drawPolygon(right);
        }
        pt.setPen(QPen(c, 1.2));
        pt.drawLine(QPointF(w * 0.35, 0), QPointF(w * 0.65, h));
    } else if (kind == QLatin1String("check") || kind == QLatin1String("radio")) {
        // Only the argument "1" draws the checked form; anything else draws the empty one at alpha
        // 30.
        const bool on = a.value(1) == QLatin1String("1");
        const QRectF box = all.adjusted(1.5, 1.5, -1.5, -1.5);
        pt.setPen(QPen(c, 1.2));
        pt.setBrush(on ? QBrush(c) : QBrush(QColor(c.red(), c.green(), c.blue(), 30)));
        if (kind == QLatin1String("check"))
            pt.drawRoundedRect(box, 2, 2);
        else
            pt.drawEllipse(box);
        if (on && kind == QLatin1String("check")) {
            QPainterPath tick;
            tick.moveTo(w * 0.25, h * 0.52);
            tick.lineTo(w * 0.43, h * 0.70);
            tick.lineTo(w * 0.76, h * 0.32);
            pt.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            pt.setBrush(Qt::NoBrush);
            pt.drawPath(tick);
        } else if (on) {
            pt.setPen(Qt::NoPen);
            pt.setBrush(Qt::white);
            pt.drawEllipse(all.center(), w * 0.18, h * 0.18);
        }
    } else if (kind == QLatin1String("dot")) {
        pt.setPen(Qt::NoPen);
        pt.setBrush(c);
        pt.drawEllipse(all.adjusted(1, 1, -1, -1));
    } else if (kind == QLatin1String("num")) {
        pt.setPen(Qt::NoPen);
        pt.setBrush(c);
        pt.drawEllipse(all.adjusted(1, 1, -1, -1));
        drawText(pt, all.adjusted(w * 0.3, h * 0.25, -w * 0.3, -h * 0.25), a.value(1), Qt::white, h * 0.5);
    } else if (kind == QLatin1String("bar")) {
        pt.fillRect(QRectF(w * 0.2, h * 0.15, w * 0.6, h * 0.7), c);
    } else if (kind == QLatin1String("line")) {
        pt.setPen(QPen(c, 2.0));
        pt.drawLine(QPointF(1, h / 2), QPointF(w - 1, h / 2));
        pt.setPen(Qt::NoPen);
        pt.setBrush(c);
        pt.drawEllipse(QPointF(w / 2, h / 2), 3, 3);
    } else if (kind == QLatin1String("tip")) {
        QPainterPath p;
        p.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 6), 3, 3);
        QPolygonF t;
        t << QPointF(w / 2 - 4, h - 6) << QPointF(w / 2 + 4, h - 6) << QPointF(w / 2, h - 0.5);
        p.addPolygon(t);
        p.setFillRule(Qt::WindingFill);
        pt.setPen(Qt::NoPen);
        pt.setBrush(c);
        pt.drawPath(p.simplified());
    } else if (kind == QLatin1String("divider")) {
        pt.fillRect(all, QColor(c.red(), c.green(), c.blue(), 40));
        const QPainterPath p = fitted(glyphPath(a.value(1) == QLatin1String("up") ? QStringLiteral("caret-up")
                                                                                     : QStringLiteral("caret-down"),
                                                row),
                                      QRectF(w / 2 - h, 1, 2 * h, h - 2));
        pt.fillPath(p, c);
    } else if (kind == QLatin1String("empty")) {
        // Stand-in for a missing picture.
        pt.fillRect(all, QColor(0x2b, 0x31, 0x3a));
        pt.setPen(QPen(QColor(0x3a, 0x43, 0x50), 1));
        pt.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
        const qreal s = qMin(w, h) * 0.45;
        drawGlyphSpec(pt, a.value(1), QRectF(w / 2 - s / 2, h / 2 - s / 2, s, s), c, row);
    } else if (kind == QLatin1String("qr")) {
        // A code-like pattern (placeholder for a printed code).
        pt.fillRect(all, Qt::white);
        // A 25 x 25 module grid in a 4 px frame, so a 108 px picture has 4 px modules. The
        // generator is seeded from the path hash, so the same path always gives the same pattern.
        // The 8 x 8 corners are left free for the three nested finder squares drawn last.
        const int n = 25;
        const qreal cell = (w - 8) / n;
        quint32 seed = qHash(row.path);
        auto finder = [&](int cx, int cy) {
            pt.fillRect(QRectF(4 + cx * cell, 4 + cy * cell, 7 * cell, 7 * cell), Qt::black);
            pt.fillRect(QRectF(4 + (cx + 1) * cell, 4 + (cy + 1) * cell, 5 * cell, 5 * cell), Qt::white);
            pt.fillRect(QRectF(4 + (cx + 2) * cell, 4 + (cy + 2) * cell, 3 * cell, 3 * cell), Qt::black);
        };
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                seed = seed * 1103515245u + 12345u;
                const bool inFinder = (x < 8 && y < 8) || (x >= n - 8 && y < 8) || (x < 8 && y >= n - 8);
                if (!inFinder && ((seed >> 16) & 1))
                    pt.fillRect(QRectF(4 + x * cell, 4 + y * cell, cell, cell), Qt::black);
            }
        finder(0, 0);
        finder(n - 7, 0);
        finder(0, n - 7);
    } else {
        die(QStringLiteral("line %1: unknown shape '%2'").arg(row.line).arg(kind));
    }
}

// Painted in premultiplied format and converted to plain ARGB32 for saving. The state colour is
// applied here; a "draw:" spec goes to drawShape, and any other spec is a glyph filling the whole
// picture.
QImage render(const Row& row)
{
    QImage img(row.size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter pt(&img);
    pt.setRenderHint(QPainter::Antialiasing);
    const QColor c = forState(row.colour, row.state);
    if (row.glyph.startsWith(QLatin1String("draw:")))
        drawShape(pt, row.glyph.mid(5).split(QLatin1Char(',')), row.size, c, row);
    else
        drawGlyphSpec(pt, row.glyph, QRectF(QPointF(0, 0), QSizeF(row.size)), c, row);
    pt.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// Frames of an animation, each shown for the same time.
QList<QImage> animate(const Row& row, int* delayCs)
{
    // Skips the five characters of "anim:", which are as long as "draw:"; main checks that prefix.
    // *delayCs is in hundredths of a second and set for each kind.
    const QStringList a = row.glyph.mid(5).split(QLatin1Char(','));
    const QString kind = a.value(0);
    const QSizeF sz(row.size);
    const qreal w = sz.width(), h = sz.height();
    QList<QImage> frames;
    auto blank = [&]() {
        QImage img(row.size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        return img;
    };
    if (kind == QLatin1String("spin")) {
        const int n = 12;
        *delayCs = 8;
        for (int f = 0; f < n; ++f) {
            QImage img = blank();
            QPainter pt(&img);
            pt.setRenderHint(QPainter::Antialiasing);
            pt.translate(w / 2, h / 2);
            const qreal rad = qMin(w, h) * 0.36, dot = qMax<qreal>(1.5, qMin(w, h) * 0.07);
            for (int i = 0; i < n; ++i) {
                // age 0 is the dot of the current frame; age 11 is drawn darker(298) and at dot x
                // (1 - 0.5 x 11/12) in size, so the trail fades around the circle.
                const int age = (f - i + n) % n;
                // Older dots darker and smaller (a GIF has no partial transparency).
                const QColor c = row.colour.darker(100 + age * 18);
                const qreal d = dot * (1.0 - 0.5 * age / n);
                // The angle starts at -pi/2, so dot 0 sits at the top and the dots follow
                // clockwise.
                const qreal ang = 2 * M_PI * i / n - M_PI / 2;
                pt.setPen(Qt::NoPen);
                pt.setBrush(c);
                pt.drawEllipse(QPointF(rad * qCos(ang), rad * qSin(ang)), d, d);
            }
            pt.end();
            frames << img;
        }
    } else if (kind == QLatin1String("blink") || kind == QLatin1String("grow") || kind == QLatin1String("bounce")) {
        // blink has two frames of 50 each, the second darker(220); grow and bounce have six frames
        // of 12.
        const int n = kind == QLatin1String("blink") ? 2 : 6;
        *delayCs = kind == QLatin1String("blink") ? 50 : 12;
        for (int f = 0; f < n; ++f) {
            QImage img = blank();
            QPainter pt(&img);
            pt.setRenderHint(QPainter::Antialiasing);
            QRectF box(0, 0, w, h);
            QColor c = row.colour;
            if (kind == QLatin1String("blink") && f == 1)
                c = c.darker(220);
            if (kind == QLatin1String("grow")) {
                // k runs 0, 0.1, 0.2, 0.3, 0.2, 0.1 over the frames, so the inset 0.15 - k reaches
                // -0.15 at frame 3 and the glyph then grows past the picture's edge.
                const qreal k = 0.1 * (f < n / 2 ? f : n - f);
                box.adjust(w * (0.15 - k), h * (0.15 - k), -w * (0.15 - k), -h * (0.15 - k));
            }
            if (kind == QLatin1String("bounce")) {
                // dy rises to 0.18 h at frame 3 and back again, moving a box of 70% height
                // downward and back.
                const qreal dy = h * 0.06 * (f < n / 2 ? f : n - f);
                box.adjust(w * 0.1, dy, -w * 0.1, -h * 0.3 + dy);
            }
            drawGlyphSpec(pt, a.value(1), box, c, row);
            pt.end();
            frames << img;
        }
    } else {
        die(QStringLiteral("line %1: unknown animation '%2'").arg(row.line).arg(kind));
    }
    return frames;
}

QList<Row> readTable(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        die(QStringLiteral("cannot read %1").arg(path));
    QList<Row> rows;
    QHash<QString, int> seen;
    int line = 0;
    QTextStream in(&f);
    // setCodec is the Qt 5 call; the table is read as UTF-8.
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        // Lines are trimmed, and blank or '#' lines are skipped but still counted, so the line
        // numbers in errors match the file.
        const QString l = in.readLine().trimmed();
        ++line;
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        const QStringList c = l.split(QRegularExpression(QStringLiteral("\\s+")));
        if (c.size() != 5)
            die(QStringLiteral("line %1: five columns expected").arg(line));
        Row r;
        r.line = line;
        r.path = c[0];
        r.glyph = c[1];
        r.colour = QColor(c[2]);
        r.state = c[4];
        const QStringList s = c[3].split(QLatin1Char('x'));
        // The size is "W x H" or a single number for a square, so "24" gives 24 x 24 and "24x16"
        // gives 24 x 16.
        r.size = QSize(s[0].toInt(), s.value(1, s[0]).toInt());
        // Paths holding ".." are refused, so outputs stay inside their target folders.
        if (!r.colour.isValid() || r.size.isEmpty() || r.path.contains(QLatin1String("..")))
            die(QStringLiteral("line %1: bad colour, size or path").arg(line));
        static const QStringList states{QStringLiteral("normal"), QStringLiteral("hover"), QStringLiteral("press"),
                                        QStringLiteral("disable"), QStringLiteral("offline"), QStringLiteral("sel")};
        if (!states.contains(r.state))
            die(QStringLiteral("line %1: unknown state %2").arg(line).arg(r.state));
        // A duplicate path stops the run and names the line where it was first given.
        if (seen.contains(r.path))
            die(QStringLiteral("line %1: %2 already on line %3").arg(line).arg(r.path).arg(seen.value(r.path)));
        seen.insert(r.path, line);
        rows << r;
    }
    return rows;
}

void writeFile(const QString& path, const QByteArray& data)
{
    // Parent folders are created first; QSaveFile replaces the target only on commit, so a failed
    // write leaves any earlier file in place.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        die(QStringLiteral("cannot write %1").arg(path));
}

void writeImage(const QString& path, const QImage& img, const char* format)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!img.save(path, format))
        die(QStringLiteral("cannot write %1").arg(path));
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before QGuiApplication so that rendering needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7)
        die(QStringLiteral("usage: picgen <table> <font.ttf> <font.css> <resource dir> <qrc file> <run-time dir>"));
    QElapsedTimer clock;
    clock.start();

    // Fails when the font cannot be loaded or names no family; the first family drives every
    // glyph.
    const int fontId = QFontDatabase::addApplicationFont(args[2]);
    if (fontId < 0 || QFontDatabase::applicationFontFamilies(fontId).isEmpty())
        die(QStringLiteral("cannot load font %1").arg(args[2]));
    g_family = QFontDatabase::applicationFontFamilies(fontId).first();
    // Codes must be read before the table is rendered, since every glyph is looked up in them.
    readCodes(args[3]);

    const QList<Row> rows = readTable(args[1]);
    const QDir resDir(args[4]);
    const QDir outDir(args[6]);
    QString qrc = QStringLiteral("<RCC>\n  <qresource prefix=\"/\">\n");
    int pictures = 0;
    for (const Row& r : rows) {
        // "out:" rows go to the run-time folder as .ico or .png; they are neither listed in the
        // .qrc nor counted.
        if (r.path.startsWith(QLatin1String("out:"))) {
            writeImage(outDir.filePath(r.path.mid(4)), render(r), r.path.endsWith(QLatin1String(".ico")) ? "ico" : "png");
            continue;
        }
        const QString file = resDir.filePath(r.path);
        // A .gif must come from an "anim:" spec; the delay of 10 is always replaced by animate,
        // which otherwise stops the run.
        if (r.path.endsWith(QLatin1String(".gif"))) {
            if (!r.glyph.startsWith(QLatin1String("anim:")))
                die(QStringLiteral("line %1: a GIF needs an animation").arg(r.line));
            int delay = 10;
            const QList<QImage> frames = animate(r, &delay);
            writeFile(file, picgen::encodeGif(frames, delay));
        } else {
            writeImage(file, render(r), "png");
        }
        // The path is escaped because it goes into XML.
        qrc += QStringLiteral("    <file>%1</file>\n").arg(r.path.toHtmlEscaped());
        ++pictures;
    }
    qrc += QStringLiteral("  </qresource>\n</RCC>\n");
    writeFile(args[5], qrc.toUtf8());
    // The report gives the count of pictures listed in the .qrc and the elapsed milliseconds.
    std::printf("picgen: %d pictures in %lld ms\n", pictures, static_cast<long long>(clock.elapsed()));
    return 0;
}
