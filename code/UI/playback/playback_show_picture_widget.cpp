#include "playback_show_picture_widget.h"
#include <QMouseEvent>

CShowPictureWidget::CShowPictureWidget(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_StyledBackground, true);
}

void CShowPictureWidget::ClearPictures()
{
    update();
}

void CShowPictureWidget::mouseMoveEvent(QMouseEvent* event)
{
    emit mouse_move();
    QWidget::mouseMoveEvent(event);
}
