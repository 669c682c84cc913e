/*
 * Lists the texts that a form's visible labels, buttons and line edits cannot show in full, one
 * line each, with the room needed and the room available. A label is measured in one of three
 * ways: as a rich-text document, as word-wrapped text, or as plain lines. Buttons compare text
 * width with content width, and line edits compare font height with the height of their text area.
 */
#pragma once
// Texts that do not fit the widgets showing them.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTextDocument>

namespace shelltest {

// Texts that do not fit the widget that shows them, as "name: text".
inline QStringList clippedTexts(QWidget* form)
{
    QStringList out;
    // Each line names the widget by its object name, then its text, the size needed and the size
    // available.
    auto report = [&out](QWidget* w, const QString& text, int need, int have) {
        out << QStringLiteral("%1 \"%2\": needs %3, has %4").arg(w->objectName(), text).arg(need).arg(have);
    };
    for (QLabel* l : form->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(form) || l->text().isEmpty())
            continue;
        // The room is the contents rectangle less the margin on every side; a negative indent
        // counts as 0.
        const QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const int indent = l->indent() > 0 ? l->indent() : 0;
        const QFontMetrics fm(l->font());
        const bool rich = l->textFormat() == Qt::RichText
                          || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setDocumentMargin(0);
            doc.setHtml(l->text());
            if (l->wordWrap())
                doc.setTextWidth(r.width());
            // One pixel of slack absorbs rounding in the document's fractional sizes; the report
            // gives widths even when only the height fails.
            if (doc.idealWidth() > r.width() + 1 || doc.size().height() > r.height() + 1)
                report(l, doc.toPlainText(), int(doc.idealWidth()), r.width());
        } else if (l->wordWrap()) {
            // The 10000-pixel height gives wrapping unlimited vertical room, so the returned
            // height is the full wrapped height.
            const QRect need = fm.boundingRect(QRect(0, 0, r.width() - indent, 10000), Qt::TextWordWrap, l->text());
            if (need.height() > r.height() || need.width() > r.width() - indent)
                report(l, l->text(), need.height(), r.height());
        } else {
            // Widest line against the width, all lines against the height.
            int widest = 0;
            const QStringList lines = l->text().split(QLatin1Char('\n'));
            for (const QString& line : lines)
                widest = qMax(widest, fm.horizontalAdvance(line));
            // Width is checked first, so a label that is both too wide and too tall is reported
            // only for its width.
            if (widest > r.width() - indent)
                report(l, l->text(), widest, r.width() - indent);
            else if (fm.height() * lines.size() > r.height() + 1)
                report(l, l->text() + " (height)", fm.height() * lines.size(), r.height());
        }
    }
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(form) || b->text().isEmpty())
            continue;
        const int need = QFontMetrics(b->font()).horizontalAdvance(b->text());
        if (need > b->contentsRect().width())
            report(b, b->text(), need, b->contentsRect().width());
    }
    for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(form))
            continue;
        // The line edit's text area must hold the font's full height (descenders too).
        const QMargins m = e->textMargins();
        const int need = QFontMetrics(e->font()).height();
        const int have = e->contentsRect().height() - m.top() - m.bottom();
        if (need > have)
            report(e, e->placeholderText().isEmpty() ? e->text() : e->placeholderText(), need, have);
    }
    return out;
}

} // namespace shelltest
