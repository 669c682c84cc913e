#pragma once
// "Select Camera/Device to Link": picks the target devices of an alarm linkage from a camera
// tree and a device tree; IP cameras, offline devices and devices already linked are left out.
#include "dialog_ex.h"
#include <QList>

class QTabWidget;
class QPushButton;
class AlarmCfgCameraPanel;
class AlarmCfgDevicePanel;
class CDeviceBean;

// Keeps a device (and its cameras) in the link-target trees.
bool AlarmSourceNodeFilter(const CDeviceBean& device);

class AddAlarmSourceDlg : public DialogEx
{
    Q_OBJECT
public:
    // existing: the device ids already in the editor's table.
    explicit AddAlarmSourceDlg(const QList<qint64>& existing, QWidget* parent = nullptr);

    // Devices of the checked cameras, then the checked devices, each once.
    void GetSelectedIds(QList<qint64>& ids);

    AlarmCfgDevicePanel* oDevicePanel = nullptr;
    AlarmCfgCameraPanel* oGroupPanel = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QTabWidget* TabWidget() const { return m_tabs; }

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    QTabWidget* m_tabs = nullptr;
};
