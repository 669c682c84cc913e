#pragma once
// Network keyboard page of the device-management page.
#include <QWidget>

class KeyboardWidget : public QWidget
{
    Q_OBJECT
public:
    explicit KeyboardWidget(QWidget* parent = nullptr);
};
