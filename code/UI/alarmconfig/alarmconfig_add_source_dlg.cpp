/*
 * Builds the picker for link targets. The constructor stores the editor's existing device ids in a
 * file-level list. It then builds the camera tree and the device tree with AlarmSourceNodeFilter,
 * which reads that list, so devices already in the table never appear. OK will not close the
 * dialog while neither tree has a tick. GetSelectedIds then turns the checked camera and device
 * ids into device ids, each kept once in first-seen order.
 */
#include "alarmconfig_add_source_dlg.h"
#include "alarmconfig_camera_panel.h"
#include "alarmconfig_device_panel.h"
#include "pop_info.h"
#include "pop_msg.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Devices already in the editor's table; read by the node filter.
QList<qint64> g_excluded;

// The device id is the low 32 bits of an id, read as signed: 0x0000000500000007 gives 7, and a low
// half of 0xFFFFFFFF gives -1.
long long deviceOf(long long id)
{
    return static_cast<long long>(static_cast<int32_t>(id & 0xFFFFFFFF));
}
} // namespace

// A device stays only if its kind is neither of the two listed values, its status is one of the
// three accepted values, and it is not in g_excluded.
bool AlarmSourceNodeFilter(const CDeviceBean& device)
{
    if (device.deviceKind == 2 || device.deviceKind == 36868)
        return false;
    if (device.status != 0 && device.status != 5095 && device.status != 2014)
        return false;
    return !g_excluded.contains(device.deviceId);
}

AddAlarmSourceDlg::AddAlarmSourceDlg(const QList<qint64>& existing, QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("AddAlarmSourceDlg"));
    resize(356, 487);
    setWindowTitle(tr("Select Camera/Device to Link"));
    auto* v3 = new QVBoxLayout(this);
    v3->setObjectName(QStringLiteral("verticalLayout_3"));
    v3->setContentsMargins(11, 11, 11, 11);
    v3->addItem(new QSpacerItem(40, 30, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* v2 = new QVBoxLayout();
    v2->setObjectName(QStringLiteral("verticalLayout_2"));
    v3->addLayout(v2);
    auto* v = new QVBoxLayout();
    v->setObjectName(QStringLiteral("verticalLayout"));
    v2->addLayout(v);
    auto* h = new QHBoxLayout();
    h->setObjectName(QStringLiteral("horizontalLayout"));
    v2->addLayout(h);
    // The filter must see this dialog's list before the trees are built.
    g_excluded = existing;
    oDevicePanel = new AlarmCfgDevicePanel(this);
    oDevicePanel->setObjectName(QStringLiteral("oDevicePanel"));
    oGroupPanel = new AlarmCfgCameraPanel(this);
    oGroupPanel->setObjectName(QStringLiteral("oGroupPanel"));
    h->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnOk = new QPushButton(tr("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    h->addWidget(btnOk);
    h->addWidget(btnCancel);
    // This wires on_btnOk_clicked and on_btnCancel_clicked by the names "btnOk" and "btnCancel",
    // so the buttons must carry those names before this call.
    QMetaObject::connectSlotsByName(this);

    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_tabs = new QTabWidget(this);
    v->addWidget(m_tabs);
    m_tabs->addTab(oGroupPanel, tr("Camera"));
    m_tabs->addTab(oDevicePanel, tr("Device"));
    m_tabs->setCurrentIndex(0);
    // Renaming after connectSlotsByName keeps the slot connections, because names are only matched
    // when that call runs.
    btnOk->setObjectName(QStringLiteral("btnPublic"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Both trees are built only after g_excluded holds this dialog's list, and each tree reaches
    // it through the stored filter function.
    oGroupPanel->InitTree(true, false, false, false, &AlarmSourceNodeFilter);
    oDevicePanel->InitTree(true, false, false, false, &AlarmSourceNodeFilter);
}

void AddAlarmSourceDlg::on_btnOk_clicked()
{
    QList<qint64> cameras, devices;
    oGroupPanel->GetCheckedChannels(cameras, false);
    oDevicePanel->GetCheckedDevices(devices, false);
    // A tick in either tab is enough; with no tick at all the dialog stays open and shows a
    // message.
    if (cameras.isEmpty() && devices.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select at least one record.")));
        return;
    }
    accept();
}

void AddAlarmSourceDlg::on_btnCancel_clicked()
{
    reject();
}

void AddAlarmSourceDlg::GetSelectedIds(QList<qint64>& ids)
{
    ids.clear();
    QList<qint64> cameras, devices;
    oGroupPanel->GetCheckedChannels(cameras, false);
    oDevicePanel->GetCheckedDevices(devices, false);
    // Cameras come first, then devices, and each device id is added only once: a camera and its
    // own device, or two cameras of one device, yield a single entry.
    for (const QList<qint64>* list : {&cameras, &devices})
        for (qint64 id : *list) {
            const qint64 device = deviceOf(id);
            if (!ids.contains(device))
                ids.append(device);
        }
}
