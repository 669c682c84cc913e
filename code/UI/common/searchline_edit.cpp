/*
 * Line edit that shows a hint text while m_bHint is set. Focus-in clears the hint, and focus-out
 * with empty text puts it back. Text changes go out as input_changed, empty whenever the text
 * shown is the hint.
 */
#include "searchline_edit.h"
#include <QFocusEvent>

SearchLineEdit::SearchLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &SearchLineEdit::onEditChanged);
    setStyleSheet("QLineEdit{font: italic;}");
}

void SearchLineEdit::onEditChanged(QString str)
{
    // While the hint is shown, listeners get an empty keyword instead of the hint text.
    emit input_changed(m_bHint ? QString() : str);
}

void SearchLineEdit::ClearInput()
{
    // Set before setText so the textChanged this causes reports an empty keyword.
    m_bHint = true;
    setText(tr("Enter Keywords"));
    setStyleSheet("QLineEdit{font: italic;}");
}

void SearchLineEdit::focusInEvent(QFocusEvent* event)
{
    if (m_bHint) {
        m_bHint = false;
        setText(QString());
        setStyleSheet(QString::fromUtf8("QLineEdit{font: 微软雅黑;}"));
    }
    QLineEdit::focusInEvent(event);
}

void SearchLineEdit::focusOutEvent(QFocusEvent* event)
{
    if (!text().isEmpty()) {
        m_bHint = false;
    } else {
        m_bHint = true;
        setText(tr("Enter Keywords"));
        setStyleSheet("QLineEdit{font: italic;}");
    }
    QLineEdit::focusOutEvent(event);
}
