/*
 * A release emits the x position in thousandths of the width (x 150 of 300 gives 500); showing the
 * slider emits setCtrlPanel.
 */
#include "video_custom_slider.h"
#include <QMouseEvent>

void CustomSlider::mouseReleaseEvent(QMouseEvent* event)
{
    const int w = width();
    if (w > 0)
        emit moveToPos(int(double(qRound(event->localPos().x())) / double(w) * 1000.0));
    QSlider::mouseReleaseEvent(event);
}

void CustomSlider::showEvent(QShowEvent* event)
{
    emit setCtrlPanel();
    QSlider::showEvent(event);
}
