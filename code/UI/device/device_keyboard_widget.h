#pragma once
// Network keyboard page of the device-management page: the camera panel above the wall panel.
#include <QWidget>

class KeyboardCameraCfg;
class KeyboardJVWallCfg;
class QVBoxLayout;

class KeyboardWidget : public QWidget
{
    Q_OBJECT
public:
    explicit KeyboardWidget(QWidget* parent = nullptr);

    // Both panels read their lists again (after a login; the page is built before it).
    void Reload();

    KeyboardCameraCfg* CameraPanel() const { return cameraInfo; }
    KeyboardJVWallCfg* WallPanel() const { return ktwallInfo; }

private:
    QVBoxLayout* verticalLayout = nullptr;
    KeyboardCameraCfg* cameraInfo = nullptr;
    KeyboardJVWallCfg* ktwallInfo = nullptr;
};
