#pragma once
// Alarm configuration page: "Camera Alarm" and "Device Alarm" tabs, each a tree beside its own
// linkage editor.
#include "page_form.h"
#include "svc_types.h"
#include <list>

class QFrame;
class QPushButton;
class QSplitter;
class QTabWidget;
class AlarmCfgCameraPanel;
class AlarmCfgDevicePanel;
class AlarmConfigLinkCfg;

class ZuAlarmConfigForm : public PageForm
{
    Q_OBJECT
public:
    explicit ZuAlarmConfigForm(QWidget* parent = nullptr);
    void RefreshPage() override;

    QTabWidget* tabWidget = nullptr;
    QSplitter* frame_camera = nullptr;
    QSplitter* frame_device = nullptr;
    QPushButton* oCameraAlarmBtn = nullptr;
    QPushButton* oDeviceAlarmBtn = nullptr;
    AlarmCfgCameraPanel* oGroupPanel = nullptr;
    AlarmCfgDevicePanel* oDevicePanel = nullptr;
    AlarmConfigLinkCfg* oCameraLinkCfg = nullptr;
    AlarmConfigLinkCfg* oDeviceLinkCfg = nullptr;
};
