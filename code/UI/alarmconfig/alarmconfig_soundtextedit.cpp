/*
 * Keeps reserved characters and typed expressions out of a line edit. The validator compares the
 * new text with the current text. It allows an edit only if the count of loose reserved characters
 * does not grow and no expression's count grows. Key, mouse and input method handlers treat each
 * expression as one block: arrows jump over it, Backspace after "}" removes all of it, and a click
 * inside selects it. They also block reserved keys, Delete and paste.
 */
#include "alarmconfig_soundtextedit.h"
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QValidator>

namespace {

// An expression as shown: "${", a name without reserved characters, "}".
const QRegularExpression& expressionPattern()
{
    // "${" then one or more characters outside the reserved set, then "}": "${Device}" matches,
    // but in "${a/b}" every character counts as loose.
    static const QRegularExpression re(QStringLiteral("\\$\\{[^/\\\\*<>|&${}]+\\}"));
    return re;
}

// Reserved characters outside expressions and the count of each expression.
void census(const QString& text, int& loose, QMap<QString, int>& expressions)
{
    loose = 0;
    expressions.clear();
    QString rest = text;
    auto it = expressionPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Counted by exact text, so two "${Device}" give a count of 2.
        ++expressions[m.captured(0)];
    }
    // Matches are removed before counting, so an expression's own "$", "{" and "}" are not loose.
    // For example, "a${X}&" leaves "a&", so loose is 1.
    rest.replace(expressionPattern(), QString());
    for (QChar c : rest)
        if (SoundTextEdit::ForbiddenChars().contains(c))
            ++loose;
}

// Refuses any change that brings a reserved character or an expression in,
// whether typed, pasted, dropped or composed; text set by the program is not checked.
class SoundTextValidator : public QValidator
{
public:
    explicit SoundTextValidator(QLineEdit* edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString& input, int& pos) const override
    {
        Q_UNUSED(pos);
        int looseNew = 0, looseOld = 0;
        QMap<QString, int> exprNew, exprOld;
        census(input, looseNew, exprNew);
        census(m_edit->text(), looseOld, exprOld);
        // Comparing counts lets edits that keep or remove expressions pass. Old "${X}" to new
        // "${X}a" passes (0 to 0, 1 to 1), while typing "&" raises loose from 0 to 1 and is
        // refused.
        if (looseNew > looseOld)
            return Invalid;
        // Expressions come only from the program's own menu (set, not typed).
        for (auto it = exprNew.cbegin(); it != exprNew.cend(); ++it)
            if (it.value() > exprOld.value(it.key()))
                return Invalid;
        return Acceptable;
    }

private:
    QLineEdit* m_edit;
};

} // namespace

const QString& SoundTextEdit::ForbiddenChars()
{
    static const QString chars = QStringLiteral("/\\*<>|&${}");
    return chars;
}

SoundTextEdit::SoundTextEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(128);
    setToolTip(tr("%1 to %2 characters, excluding %3").arg(0).arg(128).arg(ForbiddenChars()));
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setDragEnabled(false);
    // The validator is a child of the edit and is deleted with it.
    setValidator(new SoundTextValidator(this));
}

bool SoundTextEdit::InExpression(const QString& text, int p, int* start, int* end)
{
    // p may equal text.size(), which is the cursor at the end.
    if (p < 0 || p > text.size())
        return false;
    int close = -1;
    // Scans forward for "}". A "$" found first means p is before an expression, not inside one. In
    // "ab${X}c", p=2 gives false, and p from 3 to 5 finds "}" at 5.
    for (int i = p; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('}')) {
            close = i;
            break;
        }
        if (text.at(i) == QLatin1Char('$'))
            return false;
    }
    if (close < 0)
        return false;
    int open = -1;
    // qMin keeps the start index in range when p is at the end.
    for (int i = qMin(p, text.size() - 1); i >= 0; --i) {
        if (text.at(i) == QLatin1Char('$')) {
            open = i;
            break;
        }
        // A "}" at p itself closes this same expression; only a "}" before p means p lies after an
        // earlier one.
        if (text.at(i) == QLatin1Char('}') && i != p)
            return false;
    }
    if (open < 0)
        return false;
    if (start)
        *start = open;
    if (end)
        *end = close;
    return true;
}

void SoundTextEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Dollar:
    case Qt::Key_Ampersand:
    case Qt::Key_Asterisk:
    case Qt::Key_Slash:
    case Qt::Key_Less:
    case Qt::Key_Greater:
    case Qt::Key_Backslash:
    case Qt::Key_BraceLeft:
    case Qt::Key_Bar:
    case Qt::Key_BraceRight:
    // Delete is blocked too, so only Backspace, which knows about expressions, can remove
    // characters.
    case Qt::Key_Delete:
        return;
    default:
        break;
    }
    // matches(Paste) also catches the platform's other paste keys, such as Shift+Insert.
    if ((event->key() == Qt::Key_V && event->modifiers() == Qt::ControlModifier) || event->matches(QKeySequence::Paste))
        return;
    const QString t = text();
    const int cursor = cursorPosition();
    // In "ab${X}c" with the cursor at 6, the last "$" before it is at 2, so the text becomes "abc"
    // with the cursor at 2. With no "$" at all, everything before the cursor is removed.
    if (event->key() == Qt::Key_Backspace && !hasSelectedText() && cursor > 0 && t.at(cursor - 1) == QLatin1Char('}')) {
        const int dollar = t.lastIndexOf(QLatin1Char('$'), cursor - 1);
        const int from = dollar < 0 ? 0 : dollar;
        setText(t.left(from) + t.mid(cursor));
        setCursorPosition(from);
        return;
    }
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        const bool left = event->key() == Qt::Key_Left;
        // Looks at the position the arrow would move to. If that is inside an expression, the
        // cursor jumps to its "$" when going left, or past its "}" when going right. In "ab${X}c",
        // Right from 2 goes to 6.
        const int p = left ? cursor - 1 : cursor + 1;
        int start = 0, end = 0;
        if (p >= 0 && InExpression(t, p, &start, &end)) {
            setCursorPosition(left ? start : end + 1);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void SoundTextEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // A middle click would paste the selection.
    if (event->button() == Qt::MiddleButton)
        return;
    int start = 0, end = 0;
    if (InExpression(text(), cursorPosition(), &start, &end)) {
        // Length is end - start + 1, so "$" through "}" is selected: 4 characters for "${X}"
        // starting at 2.
        setSelection(start, end - start + 1);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void SoundTextEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    const QString sel = selectedText();
    const bool dollar = sel.contains(QLatin1Char('$'));
    const bool brace = sel.contains(QLatin1Char('}'));
    // A word selection holding only one of "$" and "}" would cut through an expression, so the
    // whole text is selected instead.
    if (dollar != brace)
        selectAll();
}

void SoundTextEdit::mouseMoveEvent(QMouseEvent* event)
{
    // Moves are dropped, so dragging cannot make a selection that splits an expression.
    Q_UNUSED(event);
}

void SoundTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    QString commit = event->commitString();
    bool changed = false;
    // Goes from the end so that removing a character does not shift the indexes still to be
    // checked.
    for (int i = commit.size() - 1; i >= 0; --i)
        if (ForbiddenChars().contains(commit.at(i))) {
            commit.remove(i, 1);
            changed = true;
        }
    if (!changed) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // A copy of the event with the same preedit and replacement range but the filtered commit
    // string.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(commit, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
}
