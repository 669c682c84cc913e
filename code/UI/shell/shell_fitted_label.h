#pragma once
// A word-wrapped label whose text, when it needs more lines than the label has room for, ends
// with an ellipsis on its last whole line; the full text is then its tool tip. text() keeps
// the full text.
#include <QLabel>

class FittedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit FittedLabel(QWidget* parent = nullptr);
    // The lines shown in the label's current size; *cut tells whether the last one was cut.
    QStringList ShownLines(bool* cut = nullptr) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
