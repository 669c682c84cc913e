#pragma once
// A slider that the mouse wheel does not move.
#include <QSlider>
#include <QWheelEvent>

class ImageSlider : public QSlider
{
    Q_OBJECT
public:
    using QSlider::QSlider;

protected:
    void wheelEvent(QWheelEvent* event) override;
};
