#pragma once
// Cloud device page of the device-management page.
#include <QWidget>

class DevCloud : public QWidget
{
    Q_OBJECT
public:
    explicit DevCloud(QWidget* parent = nullptr);

    // Refresh hook of the host page; nothing to do.
    void RefreshPage();
};
