/*
 * Left presses emit the inverse of the checked state; the base press handler is skipped.
 */
#include "wall_pause_resume_btn.h"
#include <QMouseEvent>

PauseAndResumeBtn::PauseAndResumeBtn(QWidget* parent) : QPushButton(parent) {}

void PauseAndResumeBtn::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit btn_left_clicked(!isChecked());
}
