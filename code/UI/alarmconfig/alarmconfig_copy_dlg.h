#pragma once
// "Copy To": picks the devices to which the alarm linkage being edited is copied.
#include "dialog_ex.h"
#include <QList>
#include <list>

class QPushButton;
class AlarmCfgCameraPanel;
class AlarmCfgDevicePanel;

class CopyAlarmCfgDlg : public DialogEx
{
    Q_OBJECT
public:
    explicit CopyAlarmCfgDlg(const std::list<long long>& ids, QWidget* parent = nullptr);

    // deviceMode: the device tree, else the camera tree; the device kind is not used.
    void SetMode(bool deviceMode, int deviceKind);
    // The checked devices, or the devices of the checked cameras, each once in tree order.
    void GetSelectedIds(QList<qint64>& ids);

    AlarmCfgDevicePanel* oDevicePanel = nullptr;
    AlarmCfgCameraPanel* oGroupPanel = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    bool m_deviceMode = false;
};
