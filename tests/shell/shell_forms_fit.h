#pragma once
// What a shown form cuts off: labels, buttons, check boxes, line and date edits, header
// sections and table cells whose text is wider or taller than the room the style leaves it.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>

namespace formsfit {

// Items left alone: object names of widgets, "object:column" for a table column, and
// "object:header" for a header whose texts the form elides on purpose.
struct Elided
{
    QStringList names;
    bool cells = false;   // check table cells too
    bool has(const QString& n) const { return names.contains(n); }
};

// Where a line edit draws its text (as QLineEdit::paintEvent works it out).
inline QRect lineEditTextRect(QLineEdit* e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->contentsRect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (e->isReadOnly())
        opt.state |= QStyle::State_ReadOnly;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    return r.adjusted(2, 0, -2, 0);
}

// Room a push button, check box or radio button leaves its text.
inline int buttonTextRoom(QAbstractButton* b)
{
    QStyle::SubElement element;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    if (qobject_cast<QCheckBox*>(b))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(b))
        element = QStyle::SE_RadioButtonContents;
    else
        element = QStyle::SE_PushButtonContents;
    int room = b->style()->subElementRect(element, &opt, b).width();
    if (!b->icon().isNull())
        room -= b->iconSize().width() + 4;
    return room;
}

inline QString shortName(QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Texts that do not fit the widget that shows them, as "name: text".
inline QStringList clippedTexts(QWidget* form, const Elided& elided = {})
{
    QStringList out;
    auto report = [&out](const QString& who, const QString& text, int need, int have) {
        out << QStringLiteral("%1 \"%2\": needs %3, has %4").arg(who, text).arg(need).arg(have);
    };
    // Widgets a collapsed box hides entirely are not shown.
    auto skip = [&](QWidget* w) {
        return !w->isVisibleTo(form) || w->visibleRegion().isEmpty() || elided.has(w->objectName());
    };
    for (QLabel* l : form->findChildren<QLabel*>()) {
        if (skip(l) || l->text().isEmpty())
            continue;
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
            if (doc.idealWidth() > r.width() + 1 || doc.size().height() > r.height() + 1)
                report(shortName(l), doc.toPlainText(), int(doc.idealWidth()), r.width());
        } else if (l->wordWrap()) {
            const QRect need = fm.boundingRect(QRect(0, 0, r.width() - indent, 10000), Qt::TextWordWrap, l->text());
            if (need.height() > r.height() || need.width() > r.width() - indent)
                report(shortName(l), l->text(), need.height(), r.height());
        } else {
            // Widest line against the width, all lines against the height.
            int widest = 0;
            const QStringList lines = l->text().split(QLatin1Char('\n'));
            for (const QString& line : lines)
                widest = qMax(widest, fm.horizontalAdvance(line));
            if (widest > r.width() - indent)
                report(shortName(l), l->text(), widest, r.width() - indent);
            else if (fm.height() * lines.size() > r.height() + 1)
                report(shortName(l), l->text() + " (height)", fm.height() * lines.size(), r.height());
        }
    }
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        if (skip(b) || b->text().isEmpty())
            continue;
        const int need = QFontMetrics(b->font()).horizontalAdvance(b->text());
        // Push buttons, check and radio boxes as the style lays them out; others by their contents.
        const char* cls = b->metaObject()->className();
        const bool plain = qstrcmp(cls, "QPushButton") == 0 || qstrcmp(cls, "CustomIconBtn") == 0 || qstrcmp(cls, "QCheckBox") == 0
                           || qstrcmp(cls, "QRadioButton") == 0;
        const int have = plain ? buttonTextRoom(b) : b->contentsRect().width();
        if (need > have)
            report(shortName(b), b->text(), need, have);
    }
    for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
        QWidget* owner = qobject_cast<QAbstractSpinBox*>(e->parentWidget()) ? e->parentWidget() : e;
        if (skip(owner) || !e->isVisibleTo(form))
            continue;
        // The text area holds the font's full height (descenders too) and the whole text shown.
        const QRect r = lineEditTextRect(e);
        const QFontMetrics fm(e->font());
        const QString text = e->text().isEmpty() ? e->placeholderText() : e->displayText();
        // The glyphs (with descenders) of a line centred as QLineEdit centres it, inside the text area.
        const int baseline = r.y() + (r.height() - fm.height() + 1) / 2 + fm.ascent();
        const QRect ink = fm.tightBoundingRect(text + QStringLiteral("Agjy")).translated(0, baseline);
        if (ink.top() < r.top() - 1 || ink.bottom() > r.bottom() + 1)   // a pixel of anti-aliasing
            report(shortName(owner), text + " (height)", ink.height(), r.height());
        if (!text.isEmpty() && fm.horizontalAdvance(text) > r.width())
            report(shortName(owner), text, fm.horizontalAdvance(text), r.width());
    }
    for (QHeaderView* h : form->findChildren<QHeaderView*>()) {
        auto* view = qobject_cast<QAbstractItemView*>(h->parentWidget());
        const QString who = view ? shortName(view) : shortName(h);
        if (!h->model() || h->orientation() != Qt::Horizontal || skip(h) || (view && skip(view))
            || elided.has(who + QStringLiteral(":header")))
            continue;
        const QFontMetrics fm(h->font());
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i) || h->sectionSize(i) == 0)
                continue;
            const QString text = h->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            QStyleOptionHeader opt;
            opt.initFrom(h);
            opt.rect = QRect(0, 0, h->sectionSize(i), h->height());
            opt.section = i;
            opt.text = text;
            const int have = h->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, h).width();
            if (fm.horizontalAdvance(text) > have)
                report(who + QStringLiteral(" header"), text, fm.horizontalAdvance(text), have);
        }
    }
    // Cell texts of tables (as the default delegate draws them: 3 pixels each side) and the
    // names under the icons of icon lists.
    for (QAbstractItemView* v : form->findChildren<QAbstractItemView*>()) {
        if (skip(v) || !v->model())
            continue;
        const QFontMetrics fm(v->font());
        auto* table = qobject_cast<QTableView*>(v);
        auto* list = qobject_cast<QListView*>(v);
        if (table && elided.cells) {
            const int rows = qMin(v->model()->rowCount(), 30);
            for (int c = 0; c < v->model()->columnCount(); ++c) {
                if (table->isColumnHidden(c) || elided.has(shortName(v) + QLatin1Char(':') + QString::number(c)))
                    continue;
                for (int r = 0; r < rows; ++r) {
                    const QModelIndex i = v->model()->index(r, c);
                    if (table->isRowHidden(r) || v->indexWidget(i))
                        continue;
                    const QString text = i.data(Qt::DisplayRole).toString();
                    if (text.isEmpty())
                        continue;
                    int need = fm.horizontalAdvance(text) + 6;
                    if (!i.data(Qt::DecorationRole).isNull())
                        need += v->iconSize().isValid() ? v->iconSize().width() + 4 : 20;
                    if (i.flags() & Qt::ItemIsUserCheckable)
                        need += 20;
                    if (need > table->columnWidth(c)) {
                        report(shortName(v) + QStringLiteral(" cell"), text, need, table->columnWidth(c));
                        break;
                    }
                }
            }
        } else if (auto* tree = qobject_cast<QTreeView*>(v); tree && elided.cells) {
            // Shown rows of a tree: check box, icon and name inside the viewport.
            for (QModelIndex i = tree->indexAt(QPoint(1, 1)); i.isValid(); i = tree->indexBelow(i)) {
                const QRect rect = tree->visualRect(i);
                if (rect.top() > tree->viewport()->height())
                    break;
                const QString text = i.data(Qt::DisplayRole).toString();
                int need = fm.horizontalAdvance(text) + 6;
                if (!i.data(Qt::DecorationRole).isNull())
                    need += tree->iconSize().isValid() ? tree->iconSize().width() + 4 : 20;
                if (i.flags() & Qt::ItemIsUserCheckable)
                    need += 20;
                if (!text.isEmpty() && rect.left() + need > tree->viewport()->width())
                    report(shortName(v) + QStringLiteral(" row"), text, rect.left() + need, tree->viewport()->width());
            }
        } else if (list && list->viewMode() == QListView::IconMode && !list->wordWrap()) {
            // The name under the icon: as wide and as high as the entry leaves it.
            for (int r = 0; r < v->model()->rowCount(); ++r) {
                const QModelIndex i = v->model()->index(r, 0);
                const QString text = i.data(Qt::DisplayRole).toString();
                const QRect rect = v->visualRect(i);
                if (text.isEmpty())
                    continue;
                if (fm.horizontalAdvance(text) > rect.width())
                    report(shortName(v) + QStringLiteral(" item"), text, fm.horizontalAdvance(text), rect.width());
                const int need = v->iconSize().height() + fm.height() + 2;
                if (need > rect.height())
                    report(shortName(v) + QStringLiteral(" item"), text + " (height)", need, rect.height());
            }
        }
    }
    // Widgets of one layout side by side, never over each other.
    for (QLayout* lay : form->findChildren<QLayout*>()) {
        QList<QWidget*> shown;
        for (int i = 0; i < lay->count(); ++i)
            if (QWidget* w = lay->itemAt(i)->widget(); w && w->isVisibleTo(form) && !skip(w))
                shown << w;
        for (int a = 0; a < shown.size(); ++a)
            for (int b = a + 1; b < shown.size(); ++b)
                if (shown[a]->geometry().intersects(shown[b]->geometry()))
                    out << QStringLiteral("%1 overlaps %2").arg(shortName(shown[a]), shortName(shown[b]));
    }
    return out;
}

} // namespace formsfit
