#pragma once
// Pause/resume button: a left press asks for the opposite of what it shows, without toggling.
#include <QPushButton>

class PauseAndResumeBtn : public QPushButton
{
    Q_OBJECT
public:
    explicit PauseAndResumeBtn(QWidget* parent = nullptr);

signals:
    void btn_left_clicked(bool pause);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
