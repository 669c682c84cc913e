// Texts painted over a pane's picture, laid out so that they never overlap each other, the
// client's hover bar at the bottom or its status strip at the top right.
#include "svc_video.h"
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace svc {

namespace {

// One line of a left and a right text: the right one goes when both do not fit beside each
// other, the left one is elided into what is left.
void paintLine(QPainter& p, const QRect& line, int align, const QString& left, const QString& right)
{
    const QFontMetrics fm = p.fontMetrics();
    const int gap = fm.horizontalAdvance(QLatin1Char(' ')) * 2;
    const int rightW = right.isEmpty() ? 0 : fm.horizontalAdvance(right);
    const int leftMin = left.isEmpty() ? 0 : fm.horizontalAdvance(QStringLiteral("Wm\u2026"));
    const bool withRight = rightW > 0 && rightW + (leftMin ? gap + leftMin : 0) <= line.width();
    const int leftW = line.width() - (withRight ? rightW + gap : 0);
    if (!left.isEmpty() && leftW > 0)
        p.drawText(line, Qt::AlignLeft | align | Qt::TextSingleLine, fm.elidedText(left, Qt::ElideRight, leftW));
    if (withRight)
        p.drawText(line, Qt::AlignRight | align | Qt::TextSingleLine, right);
}

} // namespace

QRect paneBottomLine(const PaneFrame& f, const QSize& size, QFont& font)
{
    const int w = std::max(size.width(), 1);
    const int h = std::max(size.height(), 1);
    font.setPixelSize(std::clamp(h / 18, 9, 22));
    const int m = 6;
    const int lineH = QFontMetrics(font).height();
    // The hover bar covers the bottom.
    const int bottom = h - m - std::max(0, int(f.ctrlBottom + 0.5f));
    return QRect(m, bottom - lineH, w - 2 * m, lineH);
}

void paintPaneTexts(QPainter& p, const PaneFrame& f, const QSize& size, const QString& topLeft,
                    const QString& topRight, const QString& bottomLeft, const QString& bottomRight)
{
    const int w = std::max(size.width(), 1);
    QFont font = p.font();
    const QRect low = paneBottomLine(f, size, font);
    p.setFont(font);
    p.setPen(Qt::white);
    const int m = 6;
    const int lineH = low.height();
    // The status strip covers the top right corner.
    const int stripW = f.stripH > 0 ? int(f.stripW + 0.5f) : 0;
    const QRect top(m, m, w - 2 * m - stripW, lineH);
    // Over a decoded picture the texts get a shadow: its bright parts would hide them.
    const bool shadow = !f.picture.isNull();
    for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
        const QPoint off = pass == 0 ? QPoint(1, 1) : QPoint();
        p.setPen(pass == 0 ? QColor(0, 0, 0, 200) : QColor(Qt::white));
        if (top.width() > 0)
            paintLine(p, top.translated(off), Qt::AlignTop, topLeft, topRight);
        // Too low a pane for two lines: the top line alone.
        if (low.width() > 0 && low.top() >= top.bottom() + 2)
            paintLine(p, low.translated(off), Qt::AlignBottom, bottomLeft, bottomRight);
    }
}

} // namespace svc
