#include "video_image_slider.h"
#include <QWheelEvent>

void ImageSlider::wheelEvent(QWheelEvent* event)
{
    // The wheel changes nothing and goes no further.
    event->accept();
}
