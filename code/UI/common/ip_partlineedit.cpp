/*
 * Makes one IPv4 part: at most three centred digits from 0 to 255, all selected on focus so that
 * typing replaces them. The dot key and Backspace move focus to the neighbouring part in the focus
 * chain.
 */
#include "ip_partlineedit.h"
#include <QIntValidator>
#include <QKeyEvent>

namespace {
// 0 to 255: refuses larger numbers, which the plain integer validator lets through while typing.
class PartValidator : public QIntValidator
{
public:
    explicit PartValidator(QObject* parent)
        : QIntValidator(0, 255, parent)
    {
    }
    State validate(QString& input, int& pos) const override
    {
        bool ok = false;
        const int v = input.toInt(&ok);
        // QIntValidator reports a value such as "300" as Intermediate, which would still let it be
        // typed; refusing it here blocks the keystroke.
        if (ok && v > top())
            return Invalid;
        return QIntValidator::validate(input, pos);
    }
};
} // namespace

IpPartLineEdit::IpPartLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setMaxLength(3);
    setFrame(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setValidator(new PartValidator(this));
}

void IpPartLineEdit::focusInEvent(QFocusEvent* event)
{
    selectAll();
    QLineEdit::focusInEvent(event);
}

void IpPartLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace && text().isEmpty()) {
        if (auto* prev = qobject_cast<IpPartLineEdit*>(previousInFocusChain())) {
            prev->setFocus(Qt::TabFocusReason);
            prev->deselect();
            // Puts the cursor at the end of the previous part, so further Backspaces delete its
            // digits.
            prev->end(false);
        }
    } else if (event->key() == Qt::Key_Period) {
        if (auto* next = qobject_cast<IpPartLineEdit*>(nextInFocusChain())) {
            next->setFocus(Qt::TabFocusReason);
            next->selectAll();
        }
    }
    QLineEdit::keyPressEvent(event);
}
