#pragma once
// Frame of the home page that receives dragged module buttons.
#include "shell_module_btn.h"
#include <QFrame>

class DropFrame : public QFrame
{
    Q_OBJECT
public:
    explicit DropFrame(QWidget* parent);

signals:
    void drop_start(PAGE_BTN_E id);           // a button of the other frame was dropped here
    void drop_start_changepos(PAGE_BTN_E id); // a button of this frame was dropped here

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};
