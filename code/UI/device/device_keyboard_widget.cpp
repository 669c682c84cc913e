/*
 * Builds the network keyboard page as a vertical stack with the camera panel above the wall panel,
 * and lets both panels be told to reload together.
 */
#include "device_keyboard_widget.h"
#include "device_keyboard_camera_cfg.h"
#include "device_keyboard_jvwall_cfg.h"
#include <QVBoxLayout>

KeyboardWidget::KeyboardWidget(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KeyboardWidget"));
    resize(648, 483);
    setWindowTitle(QString());
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(1);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    cameraInfo = new KeyboardCameraCfg(this);
    cameraInfo->setObjectName(QStringLiteral("cameraInfo"));
    verticalLayout->addWidget(cameraInfo);
    ktwallInfo = new KeyboardJVWallCfg(this);
    ktwallInfo->setObjectName(QStringLiteral("ktwallInfo"));
    verticalLayout->addWidget(ktwallInfo);
    QMetaObject::connectSlotsByName(this);
}

void KeyboardWidget::Reload()
{
    // Only each panel's own sendRefresh signal is raised here; whatever the panels connected to
    // that signal does the reading.
    emit cameraInfo->sendRefresh();
    emit ktwallInfo->sendRefresh();
}
