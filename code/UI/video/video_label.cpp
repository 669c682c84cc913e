/*
 * Emits each mouse move's rounded position, then lets QLabel handle the event.
 */
#include "video_label.h"
#include <QMouseEvent>

void VideoLabel::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoveSig(event->localPos().toPoint());
    QLabel::mouseMoveEvent(event);
}
