#pragma once
// Greeting overlay: a WaitWidget playing the greeting animation; a click hides it.
#include "wait_widget.h"
#include <QMouseEvent>
#include <QShowEvent>

class Celebrate : public WaitWidget
{
    Q_OBJECT
public:
    Celebrate();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
