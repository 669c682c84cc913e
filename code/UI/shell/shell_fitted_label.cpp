/*
 * Splits the text into as many wrapped lines as fit the label's height and elides the last one. It
 * paints those lines itself only when the text was cut, and otherwise leaves painting to QLabel.
 */
#include "shell_fitted_label.h"
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

FittedLabel::FittedLabel(QWidget* parent) : QLabel(parent)
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

QStringList FittedLabel::ShownLines(bool* cut) const
{
    if (cut)
        *cut = false;
    const QString full = text();
    const int width = contentsRect().width();
    const QFontMetrics metrics(font());
    // For example, a height of 50 with a line spacing of 16 gives room for 3 lines; a label
    // shorter than one line still gets 1.
    const int room = qMax(1, contentsRect().height() / metrics.lineSpacing());
    QTextLayout layout(full, font());
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With room for only one line, the first line is already the last, so the whole simplified
        // text is elided onto it.
        if (lines.size() == room - 1) {
            // The last line there is room for takes the rest, cut with an ellipsis if too long.
            const QString rest = full.mid(line.textStart()).simplified();
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            if (cut)
                *cut = lines.last() != rest;
            break;
        }
        lines << full.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

void FittedLabel::paintEvent(QPaintEvent* event)
{
    bool cut = false;
    const QStringList lines = ShownLines(&cut);
    const QString tip = cut ? text() : QString();
    // The tip is set only when it changes, and it is cleared when the text fits.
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
