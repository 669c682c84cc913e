#include "shell_fitted_label.h"
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

FittedLabel::FittedLabel(QWidget* parent) : QLabel(parent)
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

QStringList FittedLabel::ShownLines() const
{
    const QString full = text();
    const int width = contentsRect().width();
    const QFontMetrics metrics(font());
    const int room = qMax(1, contentsRect().height() / metrics.lineSpacing());
    QTextLayout layout(full, font());
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == room - 1) {
            // The last line there is room for takes the rest, cut with an ellipsis if too long.
            lines << metrics.elidedText(full.mid(line.textStart()).simplified(), Qt::ElideRight, width);
            break;
        }
        lines << full.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

void FittedLabel::paintEvent(QPaintEvent* event)
{
    const QStringList lines = ShownLines();
    const bool cut = lines.join(QLatin1Char(' ')).simplified() != text().simplified();
    const QString tip = cut ? text() : QString();
    if (toolTip() != tip)
        setToolTip(tip);
    if (!cut) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    QRect line = contentsRect();
    line.setHeight(fontMetrics().lineSpacing());
    for (const QString& text : lines) {
        style()->drawItemText(&painter, line, int(alignment() & Qt::AlignHorizontal_Mask), palette(), isEnabled(), text,
                              foregroundRole());
        line.translate(0, line.height());
    }
}
