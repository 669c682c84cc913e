/*
 * QTextEdit that cuts text past the set maximum on each change; the minimum only appears in its
 * tooltip.
 */
#pragma once
// Multi-line text field with a character limit.
#include <QTextEdit>
#include <QString>
#include <QTextEdit>
#include <QWidget>

class MulitLineEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit MulitLineEdit(QWidget* parent = nullptr);

    void SetLengthRange(int max, int min);
    QString GetText() const;

public slots:
    void OnTextChanged();

private:
    int m_nMax = 0;
    int m_nMin = 0;
};
