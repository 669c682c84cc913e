/*
 * Line edit that applies one input rule at a time. SetRule installs a regular-expression
 * validator, a maximum length or password echo, plus a matching tool tip, and drops any earlier
 * validator the edit owns. SetNumRange builds the digits rule from a minimum and a maximum, and
 * OnEditEnd clamps the finished text into that range. Password fields turn input methods off while
 * focused and back on when focus leaves.
 */
#include "custom_edit.h"
#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QFocusEvent>

namespace {
// Shown in the tool tip in this order; refused by EDIT_RULE_NO_SPECIAL.
const QString kSpecialChars = QStringLiteral("/\\:*?'\"<>|%&");
} // namespace

CustomEdit::CustomEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, &CustomEdit::OnEditEnd);
}

void CustomEdit::ReplaceValidator(QValidator* validator)
{
    // The old validator is deleted only if this edit is its parent, so one supplied with another
    // owner survives. The new one is installed first, so the edit never points at a deleted
    // validator.
    QValidator* old = const_cast<QValidator*>(QLineEdit::validator());
    setValidator(validator);
    if (old && old->parent() == this)
        delete old;
}

void CustomEdit::SetRule(EDIT_RULE_E rule, int maxLen, int minLen)
{
    m_eRule = rule;
    // Validators are parented to the edit, which lets ReplaceValidator delete them on the next
    // SetRule.
    const auto regex = [this](const QString& pattern) {
        return new QRegularExpressionValidator(QRegularExpression(pattern), this);
    };
    // Used as the quantifier on a single character class, so the whole text must be minLen to
    // maxLen characters of that class; for example, minLen 1 and maxLen 5 give {1,5}.
    const QString range = QStringLiteral("{%1,%2}").arg(minLen).arg(maxLen);
    QString tip;
    QValidator* validator = nullptr;
    switch (rule) {
    case EDIT_RULE_DIGITS:
        validator = regex(QStringLiteral("[0-9]") + range);
        // The tip reads the stored range, which SetNumRange writes before it calls SetRule.
        tip = tr("%1 to %2").arg(m_ullMin).arg(m_ullMax);
        break;
    case EDIT_RULE_ANY:
        // No validator is installed, so ReplaceValidator removes the old one; only the tool tip
        // mentions minLen.
        setMaxLength(maxLen);
        tip = tr("%1 to %2 characters").arg(minLen).arg(maxLen);
        break;
    case EDIT_RULE_NO_SPECIAL:
        // escape makes each special character literal inside the negated class.
        validator = regex(QStringLiteral("[^") + QRegularExpression::escape(kSpecialChars) + QStringLiteral("]") + range);
        tip = tr("%1 to %2 characters, excluding %3").arg(minLen).arg(maxLen).arg(kSpecialChars);
        break;
    case EDIT_RULE_WORD:
        validator = regex(QStringLiteral("[a-zA-Z0-9_\\-+.]") + range);
        tip = tr("%1 to %2 characters, including letters (a-z, A-Z), digits (0-9), underscores (_), hyphens (-), "
                 "plus signs (+) and dots (.).")
                  .arg(minLen)
                  .arg(maxLen);
        break;
    case EDIT_RULE_PASSWORD:
        // No validator, and the tip stays empty, so the tool tip is cleared.
        setMaxLength(maxLen);
        setEchoMode(QLineEdit::Password);
        setInputMethodHints(Qt::ImhHiddenText);
        break;
    case EDIT_RULE_WORD_SPACE:
        validator = regex(QStringLiteral("[a-zA-Z0-9_\\-+. ]") + range);
        tip = tr("%1 to %2 characters, including letters (a-z, A-Z), digits (0-9), underscores (_), hyphens (-), "
                 "plus signs (+), dots (.) and spaces.")
                  .arg(minLen)
                  .arg(maxLen);
        break;
    // SetRule never resets the maximum length or the echo mode, so both carry over from an earlier
    // rule.
    default: // EDIT_RULE_NONE and unknown values
        break;
    }
    setToolTip(tip);
    ReplaceValidator(validator);
}

void CustomEdit::SetNumRange(qulonglong max, qulonglong min, QLabel* hint)
{
    m_ullMax = max;
    m_ullMin = min;
    // The length limit is the digit count of max. For example, max 65535 gives [0-9]{1,5}, so
    // 99999 still passes the validator and is clamped only when editing ends.
    SetRule(EDIT_RULE_DIGITS, QString::number(max).size(), 1);
    if (hint)
        hint->setText(QStringLiteral("[%1-%2]").arg(min).arg(max));
}

void CustomEdit::OnEditEnd()
{
    const QString t = text();
    // Empty text is left empty, and other rules are never clamped.
    if (t.isEmpty() || m_eRule != EDIT_RULE_DIGITS)
        return;
    qulonglong value = t.toULongLong(); // too long for 64 bits reads as 0
    // An overflowing input that read as 0 therefore becomes m_ullMin.
    if (value < m_ullMin)
        value = m_ullMin;
    else if (value > m_ullMax)
        value = m_ullMax;
    // Rewrites the text in canonical form; for example, "007" with range 1 to 100 becomes "7".
    setText(QString::number(value));
}

void CustomEdit::focusInEvent(QFocusEvent* event)
{
    // m_bImeOff makes each focus-in and focus-out pair toggle the input-method attribute only
    // once.
    if (m_eRule == EDIT_RULE_PASSWORD && !m_bImeOff) {
        setAttribute(Qt::WA_InputMethodEnabled, false);
        m_bImeOff = true;
    }
    QLineEdit::focusInEvent(event);
    // Every focus-in selects the whole text, so typing replaces it.
    selectAll();
}

void CustomEdit::focusOutEvent(QFocusEvent* event)
{
    if (m_eRule == EDIT_RULE_PASSWORD && m_bImeOff) {
        setAttribute(Qt::WA_InputMethodEnabled, true);
        m_bImeOff = false;
    }
    QLineEdit::focusOutEvent(event);
}
