/*
 * Label that signals Clicked on every mouse release, whatever the button or position, and shows a
 * 2 px grey border while hovered.
 */
#include "vehicle_clickedlabel.h"
#include <QEvent>
#include <QMouseEvent>

ClickedLabel::ClickedLabel(QWidget* parent) : QLabel(parent) {}

void ClickedLabel::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    emit Clicked();
}

void ClickedLabel::enterEvent(QEvent* /*event*/)
{
    setStyleSheet(QStringLiteral("border-width: 2px;border-style: solid;border-color: #b0b0b0;"));
}

void ClickedLabel::leaveEvent(QEvent* /*event*/)
{
    setStyleSheet(QStringLiteral("border-width: 0px;"));
}
