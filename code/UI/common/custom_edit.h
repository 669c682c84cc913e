/*
 * Declares the rule-driven line edit, the EDIT_RULE_E rules it can apply, and the number range and
 * input-method flag its handlers share.
 */
#pragma once
// One-line field with an input rule (or a number range) that refuses forbidden keystrokes.
#include <QLineEdit>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>

class QLabel;

enum EDIT_RULE_E
{
    EDIT_RULE_DIGITS = 0,
    EDIT_RULE_ANY = 1,
    EDIT_RULE_NO_SPECIAL = 2,
    EDIT_RULE_WORD = 3,
    EDIT_RULE_PASSWORD = 4,
    EDIT_RULE_NONE = 5,
    EDIT_RULE_WORD_SPACE = 6,
};

class CustomEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CustomEdit(QWidget* parent = nullptr);

    void SetRule(EDIT_RULE_E rule, int maxLen, int minLen);
    void SetNumRange(qulonglong max, qulonglong min, QLabel* hint = nullptr);

public slots:
    void OnEditEnd();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ReplaceValidator(QValidator* validator);

    // Stays ANY with no length limit until SetRule is called.
    EDIT_RULE_E m_eRule = EDIT_RULE_ANY;
    // Used only by the digits rule; SetNumRange sets both bounds, which default to 0.
    qulonglong m_ullMax = 0;
    qulonglong m_ullMin = 0;
    // True only while a password field has input methods switched off by focus-in.
    bool m_bImeOff = false;
};
