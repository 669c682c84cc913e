/*
 * A WaitWidget with a different animation that a click hides. Each show moves the label to the
 * top-left corner and restarts the animation from its start.
 */
#include "wait_celebrate.h"
#include <QLabel>
#include <QMovie>

Celebrate::Celebrate() : WaitWidget(false, QStringLiteral(":/pic/gif/celebrate.gif")) {}

void Celebrate::mousePressEvent(QMouseEvent*)
{
    hide();
}

void Celebrate::showEvent(QShowEvent* event)
{
    m_label->move(0, 0);
    m_movie->stop();
    m_movie->start();
    QWidget::showEvent(event);
}
