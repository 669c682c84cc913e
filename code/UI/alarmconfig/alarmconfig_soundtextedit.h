#pragma once
// Edit line of an alarm sound text: expressions such as ${Device} are one unit for the cursor,
// Backspace and clicks; the ten reserved characters never get in, however they come.
#include <QLineEdit>

class SoundTextEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit SoundTextEdit(QWidget* parent = nullptr);

    // The characters that cannot be entered.
    static const QString& ForbiddenChars();
    // Whether cursor position p lies inside an expression; its "$" and "}" indexes when it does.
    static bool InExpression(const QString& text, int p, int* start = nullptr, int* end = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Text an input method commits reaches the line without the validator: reserved
    // characters are taken out of it.
    void inputMethodEvent(QInputMethodEvent* event) override;
};
