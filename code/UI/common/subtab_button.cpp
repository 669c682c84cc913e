/*
 * Checkable push button that reports its bar position on any mouse press.
 */
#include "subtab_button.h"
#include <QEvent>
#include <QMouseEvent>

CSubTabButton::CSubTabButton(QWidget* parent)
    : QPushButton(parent)
{
    setCheckable(true);
    setMinimumHeight(25);
    setMinimumWidth(79);
}

void CSubTabButton::SetText(const QString& text)
{
    setText(text);
    setToolTip(text);
}

// The base handler is not called, so a press neither toggles the check nor emits QPushButton's own
// clicked. The owner sets the checked state from the index.
void CSubTabButton::mousePressEvent(QMouseEvent*)
{
    emit clicked(index);
}

void CSubTabButton::enterEvent(QEvent* event)
{
    QPushButton::enterEvent(event);
}

void CSubTabButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
}
