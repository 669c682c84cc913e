/*
 * Turns on mouse tracking, so the view gets mouse moves with no button held.
 */
#include "accessctrl_rcdviewex.h"

RcdViewEx::RcdViewEx(QWidget* parent) : TableViewEx(parent)
{
    setAttribute(Qt::WA_MouseTracking);
}
