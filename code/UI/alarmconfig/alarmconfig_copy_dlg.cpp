/*
 * Picker for copy targets. A device tree and a camera tree are both built, and SetMode shows one
 * of them and sets which one GetSelectedIds reads. The dialog starts in camera mode. OK will not
 * close the dialog while neither tree has a tick. GetSelectedIds then turns the checked ids into
 * device ids taken from their low 32 bits, each kept once.
 */
#include "alarmconfig_copy_dlg.h"
#include "alarmconfig_camera_panel.h"
#include "alarmconfig_device_panel.h"
#include "pop_info.h"
#include "pop_msg.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CopyAlarmCfgDlg::CopyAlarmCfgDlg(const std::list<long long>&, QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("CopyAlarmCfgDlg"));
    resize(305, 495);
    setWindowTitle(tr("Copy To"));
    auto* v2 = new QVBoxLayout(this);
    v2->setObjectName(QStringLiteral("verticalLayout_2"));
    v2->setContentsMargins(11, 11, 11, 11);
    v2->addItem(new QSpacerItem(40, 30, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* v = new QVBoxLayout();
    v->setObjectName(QStringLiteral("verticalLayout"));
    v2->addLayout(v);
    oDevicePanel = new AlarmCfgDevicePanel(this);
    oDevicePanel->setObjectName(QStringLiteral("oDevicePanel"));
    oGroupPanel = new AlarmCfgCameraPanel(this);
    oGroupPanel->setObjectName(QStringLiteral("oGroupPanel"));
    v->addWidget(oDevicePanel);
    v->addWidget(oGroupPanel);
    auto* h = new QHBoxLayout();
    h->setObjectName(QStringLiteral("horizontalLayout"));
    v2->addLayout(h);
    h->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnOk = new QPushButton(tr("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    h->addWidget(btnOk);
    h->addWidget(btnCancel);
    // The slots are wired by the names "btnOk" and "btnCancel", so renaming the buttons afterwards
    // keeps the connections.
    QMetaObject::connectSlotsByName(this);

    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Camera mode is the default; callers switch to the device tree through SetMode.
    SetMode(false, 0);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOk->setObjectName(QStringLiteral("btnPublic"));
    // The base InitTree is called directly, so the camera tree gets no device filter and shows
    // every channel that has the alarm right.
    oDevicePanel->DevicePanel::InitTree(true, false, false, false);
    oGroupPanel->DevicePanel::InitTree(true, false, false, false);
}

void CopyAlarmCfgDlg::SetMode(bool deviceMode, int)
{
    m_deviceMode = deviceMode;
    oDevicePanel->setVisible(deviceMode);
    oGroupPanel->setVisible(!deviceMode);
}

void CopyAlarmCfgDlg::on_btnOk_clicked()
{
    QList<qint64> cameras, devices;
    oGroupPanel->GetCheckedChannels(cameras, false);
    oDevicePanel->GetCheckedDevices(devices, false);
    // OK counts ticks in both trees, including the hidden one, while GetSelectedIds reads only the
    // tree that is shown.
    if (cameras.isEmpty() && devices.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select at least one record.")));
        return;
    }
    accept();
}

void CopyAlarmCfgDlg::on_btnCancel_clicked()
{
    reject();
}

void CopyAlarmCfgDlg::GetSelectedIds(QList<qint64>& ids)
{
    ids.clear();
    QList<qint64> checked;
    if (m_deviceMode)
        oDevicePanel->GetCheckedDevices(checked, false);
    else
        oGroupPanel->GetCheckedChannels(checked, false);
    for (qint64 id : checked) {
        // The low 32 bits are read as signed: a camera id whose low half is 12 gives device 12.
        const qint64 device = static_cast<qint64>(static_cast<int32_t>(id & 0xFFFFFFFF));
        if (!ids.contains(device))
            ids.append(device);
    }
}
