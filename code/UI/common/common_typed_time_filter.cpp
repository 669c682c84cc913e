#include "common_typed_time_filter.h"
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

TypedTimeFilter::TypedTimeFilter(QDateTimeEdit* box) : QObject(box) {}

void TypedTimeFilter::Install(QDateTimeEdit* box)
{
    if (!box || box->findChild<TypedTimeFilter*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    box->installEventFilter(new TypedTimeFilter(box));
}

bool TypedTimeFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* box = qobject_cast<QDateTimeEdit*>(watched);
    QLineEdit* line = box ? box->findChild<QLineEdit*>() : nullptr;
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    if (!line || typed.size() != 1 || !typed.at(0).isPrint())
        return false;
    const QChar key = typed.at(0);

    // A selection over more than one section (select all) would take the whole text for the
    // first key and lose it: typing starts in the first section selected instead.
    if (line->hasSelectedText()) {
        const QString selected = line->selectedText();
        if (std::any_of(selected.begin(), selected.end(), [](QChar c) { return !c.isLetterOrNumber(); })) {
            line->setCursorPosition(line->selectionStart());
            box->setSelectedSection(box->currentSection());
        }
    }

    // A separator typed just after a section filled itself in (the box then stands at the
    // start of the next section) is the one already passed: it must not skip the next section.
    if (key.isLetterOrNumber())
        return false;
    const QString text = line->text();
    const int pos = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    int from = pos;
    while (from > 0 && !text.at(from - 1).isDigit())
        --from;
    return from < pos && pos < text.size() && text.at(pos).isDigit() && text.midRef(from, pos - from).contains(key);
}
