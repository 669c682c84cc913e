#include "multiline_edit.h"
#include <QTextCursor>

MulitLineEdit::MulitLineEdit(QWidget* parent)
    : QTextEdit(parent)
{
    connect(this, &QTextEdit::textChanged, this, &MulitLineEdit::OnTextChanged);
}

void MulitLineEdit::SetLengthRange(int max, int min)
{
    setToolTip(tr("%1 to %2 characters").arg(min).arg(max));
    m_nMax = max;
    m_nMin = min;
}

QString MulitLineEdit::GetText() const
{
    return toPlainText();
}

void MulitLineEdit::OnTextChanged()
{
    QString text = toPlainText();
    const int n = text.size();
    const int max = qMax(m_nMax, 0);
    if (n <= max)
        return;
    const int excess = n - max;
    const int p = textCursor().position();
    int cursorAt;
    if (p >= excess) {
        // What was just typed or pasted before the cursor goes again.
        text.remove(p - excess, excess);
        cursorAt = p - excess;
    } else {
        // Text set by code (cursor at its start): keep the beginning.
        text.truncate(max);
        cursorAt = qMin(p, max);
    }
    setPlainText(text); // plain text: typed markup stays text
    QTextCursor c = textCursor();
    c.setPosition(cursorAt);
    setTextCursor(c);
}
