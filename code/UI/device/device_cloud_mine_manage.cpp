/*
 * Builds and drives the upper table of the cloud account's own devices. setupUi lays out the tool
 * bar and the table and wires on_<name>_<signal> slots by object name, and the constructor
 * attaches a model that reads m_listDevice through a pointer. The model's m_listChecked holds the
 * ticked device ids, and each editing slot first checks DevPageUtil::CanManage. Add, edit and
 * share open modal dialogs and reload through RefreshDevList when the dialog returns 1. Managing
 * or releasing ticked devices is handed to the owner through devManage_sig, and UpdateDevList lets
 * the owner push a list and the managed count instead of fetching them.
 */
#include "device_cloud_mine_manage.h"
#include "tree_item.h"
#include "CServiceManager.h"
#include "device_page_util.h"
#include "common_txt_rc.h"
#include "custom_iconbtn.h"
#include "device_cloud_info.h"
#include "device_cloud_manage_delegate.h"
#include "device_cloud_manage_modelex.h"
#include "device_cloud_share_info.h"
#include "device_cloud_share_list.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tableviewex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QVBoxLayout>

void Ui::DevCloudMineManage::setupUi(QWidget* w)
{
    w->setObjectName(QStringLiteral("DevCloudMineManage"));
    w->resize(850, 200);
    auto* v = new QVBoxLayout(w);
    v->setSpacing(0);
    v->setContentsMargins(0, 0, 0, 0);
    ToolPanel = new QFrame(w);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    auto* h = new QHBoxLayout(ToolPanel);
    h->setSpacing(6);
    h->setContentsMargins(0, 0, 10, 0);
    lblNum = new QLabel(ToolPanel);
    lblNum->setObjectName(QStringLiteral("lblNum"));
    lblNum->setAlignment(Qt::AlignCenter);
    lblNum->setContentsMargins(20, 0, 10, 0);
    lblNum->setMinimumWidth(180);
    h->addWidget(lblNum);
    // Each button gets its object name before connectSlotsByName runs at the end of setupUi, so a
    // name such as "oAddBtn" is what ties it to on_oAddBtn_clicked; renaming a button cuts that
    // link.
    auto button = [this, h](const char* name, const char* text) {
        auto* b = new ::CustomIconBtn(ToolPanel);
        b->setObjectName(QLatin1String(name));
        // The text is translated at run time; the QT_TRANSLATE_NOOP wrappers at the call sites
        // only mark the literals under the same "DevCloudMineManage" context.
        b->setText(QCoreApplication::translate("DevCloudMineManage", text));
        b->setFixedHeight(30);
        b->setIconSize(QSize(24, 24));
        h->addWidget(b);
        return b;
    };
    oBatchManageBtn = button("oBatchManageBtn", QT_TRANSLATE_NOOP("DevCloudMineManage", "Add Manage"));
    oCancelManageBtn = button("oCancelManageBtn", QT_TRANSLATE_NOOP("DevCloudMineManage", "Cancel"));
    oAddBtn = button("oAddBtn", QT_TRANSLATE_NOOP("DevCloudMineManage", "Add"));
    oModifyBtn = button("oModifyBtn", QT_TRANSLATE_NOOP("DevCloudMineManage", "Edit"));
    oDelBtn = button("oDelBtn", QT_TRANSLATE_NOOP("DevCloudMineManage", "Delete"));
    oShareBtn = button("oShareBtn", QT_TRANSLATE_NOOP("DevCloudMineManage", "Share"));
    oRecordBtn = button("oRecordBtn", QT_TRANSLATE_NOOP("DevCloudMineManage", "Sharing Records"));
    h->addStretch(1);
    label = new QLabel(QCoreApplication::translate("DevCloudMineManage", "Status"), ToolPanel);
    label->setObjectName(QStringLiteral("label"));
    h->addWidget(label);
    filterBox = new QComboBox(ToolPanel);
    filterBox->setObjectName(QStringLiteral("filterBox"));
    filterBox->setMinimumWidth(80);
    h->addWidget(filterBox);
    v->addWidget(ToolPanel);
    oTableView = new ::TableViewEx(w);
    oTableView->setObjectName(QStringLiteral("oTableView"));
    oTableView->setFrameShape(QFrame::NoFrame);
    oTableView->setLineWidth(0);
    v->addWidget(oTableView, 1);
    // This has to stay last, after every child exists with its name; it matches the slots declared
    // on w itself, which is how on_oTableView_doubleClicked also gets connected.
    QMetaObject::connectSlotsByName(w);
}

DevCloudMineManage::DevCloudMineManage(QWidget* parent) : QWidget(parent), ui(new Ui::DevCloudMineManage)
{
    // 1.
    ui->setupUi(this);
    ui->oBatchManageBtn->SetIcons(QStringLiteral(":/pic/button/config.png"), QString(), QString());
    ui->oCancelManageBtn->SetIcons(QStringLiteral(":/pic/button/relieve_manage.png"), QString(), QString());
    ui->oAddBtn->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QStringLiteral(":/pic/button/add_active.png"), QString());
    ui->oModifyBtn->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QStringLiteral(":/pic/button/edit_active.png"), QString());
    ui->oDelBtn->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"), QString());
    ui->oShareBtn->SetIcons(QStringLiteral(":/pic/button/share_normal.png"), QString(), QString());
    ui->oRecordBtn->SetIcons(QStringLiteral(":/pic/button/share_records_normal.png"), QString(), QString());
    // Entry 0 is the translated "All", which onFilter recognises by comparing against the same tr
    // text.
    ui->filterBox->addItems({tr("All"), tr("Online"), tr("Offline")});
    ui->filterBox->setView(new QListView(ui->filterBox));
    // 2.
    m_pModel = new CloudDevManageModelEx(ui->oTableView, &m_listDevice);
    // The model holds the address of m_listDevice, so it reads the list this widget fills; every
    // change to that list here is followed by m_pModel->Refresh().
    ui->oTableView->setModel(m_pModel);
    // The delegate is parented to this widget, so Qt destroys it with the widget; the destructor
    // deletes only the model by hand.
    m_pDelegate = new CloudManageDelegate(this);
    ui->oTableView->setItemDelegate(m_pDelegate);
    // 3.
    m_pActConfig = new QAction(tr("Configuration"), this);
    m_pActRestart = new QAction(tr("Restart"), this);
    // Both actions are created once and reused by every context menu, and both act on the ticked
    // devices, not on the row that was right-clicked.
    connect(m_pActConfig, &QAction::triggered, this, &DevCloudMineManage::doRemoteConfig);
    connect(m_pActRestart, &QAction::triggered, this, &DevCloudMineManage::doRestart);
    // 4.
    ui->oTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->oTableView, &QWidget::customContextMenuRequested, this, &DevCloudMineManage::show_ViewContextMenu);
    // 5.
    const int widths[] = {25, 80, 150, 150, 150, 120};
    for (int c = 0; c < 6; ++c)
        ui->oTableView->setColumnWidth(c, widths[c]);
    ui->oTableView->horizontalHeader()->setStretchLastSection(true);
    // 6.
    connect(ui->oTableView, &QAbstractItemView::entered, this, &DevCloudMineManage::mouseEnterView);
    // sectionPressed fires on the press, so a press on header column 0 flips all ticks at once.
    connect(ui->oTableView->horizontalHeader(), &QHeaderView::sectionPressed, this, &DevCloudMineManage::onTableViewHeaderClicked);
    connect(ui->filterBox, &QComboBox::currentTextChanged, this, &DevCloudMineManage::onFilter);
}

DevCloudMineManage::~DevCloudMineManage()
{
    // The view is detached first so it never points at the deleted model; delete ui frees only the
    // struct of pointers, and the widgets themselves are destroyed later with this QWidget.
    ui->oTableView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void DevCloudMineManage::SetRightsEnabled(bool allowed)
{
    // oRecordBtn is not in this list and its slot checks no rights, so the sharing records stay
    // viewable when rights are off.
    for (QWidget* w : {static_cast<QWidget*>(ui->oBatchManageBtn), static_cast<QWidget*>(ui->oCancelManageBtn),
                       static_cast<QWidget*>(ui->oAddBtn), static_cast<QWidget*>(ui->oModifyBtn),
                       static_cast<QWidget*>(ui->oDelBtn), static_cast<QWidget*>(ui->oShareBtn)})
        TxtRc::SetRightsEnabled(w, allowed);
}

void DevCloudMineManage::ShowCount()
{
    // Counts every loaded device whatever the status filter shows; for example, 37 entries read
    // "My Cloud Device(37)".
    ui->lblNum->setText(tr("My Cloud Device(%1)").arg(m_listDevice.size()));
}

void DevCloudMineManage::RefreshDevList()
{
    // Every reload drops all ticks, then fetches DEV_CLOUD_MINE_ALL and copies the std::list into
    // the QList that the model reads.
    m_listDevice.clear();
    m_pModel->m_listChecked.clear();
    std::list<CDeviceBean> devices;
    CServiceManager::GetInstance()->DevGetCloudDeviceList(DEV_CLOUD_MINE_ALL, devices);
    for (const CDeviceBean& d : devices)
        m_listDevice.append(d);
    m_pModel->Refresh();
    ShowCount();
}

void DevCloudMineManage::UpdateDevList(const std::list<CDeviceBean>& devices, int managedCount, bool clearChecked)
{
    // Unlike RefreshDevList, this takes the list from the caller and records managedCount for the
    // limit check in on_oBatchManageBtn_clicked; ticks survive unless clearChecked is set.
    m_nManaged = managedCount;
    m_listDevice.clear();
    for (const CDeviceBean& d : devices)
        m_listDevice.append(d);
    if (clearChecked)
        m_pModel->m_listChecked.clear();
    m_pModel->Refresh();
    ShowCount();
}

// Needs exactly one tick: with none or with several it shows a message and returns nullptr.
// Otherwise it returns the first listed device with that id, as a pointer into m_listDevice that
// is valid only until the list is refilled. A ticked id that is no longer listed gives nullptr
// with no message.
const CDeviceBean* DevCloudMineManage::SelectedDevice() const
{
    if (m_pModel->m_listChecked.size() != 1) {
        PopInfo::Fail(tr("Please select a device."));
        return nullptr;
    }
    for (const CDeviceBean& d : m_listDevice)
        if (m_pModel->m_listChecked.contains(d.deviceId))
            return &d;
    return nullptr;
}

void DevCloudMineManage::on_oAddBtn_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    // With 1024 devices loaded the dialog is not opened; with 1023 it still opens.
    if (m_listDevice.size() >= kMaxDevices) {
        PopInfo::Info(tr("The number of cloud devices reached the upper limit."));
        return;
    }
    DevCloudInfo dlg(this);
    // nullptr here, where edit and share pass the ticked device; the list reloads only when Exec
    // returns 1, and the device pointer is not used after Exec.
    dlg.SetDevice(nullptr);
    if (UiSeam::Exec(&dlg) == 1)
        RefreshDevList();
}

void DevCloudMineManage::on_oModifyBtn_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    const CDeviceBean* device = SelectedDevice();
    if (!device)
        return;
    DevCloudInfo dlg(this);
    dlg.SetDevice(device);
    if (UiSeam::Exec(&dlg) == 1)
        RefreshDevList();
}

void DevCloudMineManage::on_oDelBtn_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    // When DeleteTicked returns false, the list is not reloaded and the ticks stay.
    if (!DevPageUtil::DeleteTicked(m_pModel->m_listChecked))
        return;
    RefreshDevList();
    m_pModel->m_listChecked.clear();
}

void DevCloudMineManage::on_oShareBtn_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    const CDeviceBean* device = SelectedDevice();
    if (!device)
        return;
    DevCloudShareInfo dlg(this);
    dlg.SetDevice(device);
    if (UiSeam::Exec(&dlg) == 1)
        RefreshDevList();
}

void DevCloudMineManage::on_oRecordBtn_clicked()
{
    DevCloudShareList dlg(this);
    UiSeam::Exec(&dlg);
}

void DevCloudMineManage::on_oBatchManageBtn_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    const int n = m_pModel->m_listChecked.size();
    if (n == 0) {
        PopInfo::Fail(tr("Please select one or more devices."));
        return;
    }
    // The limit applies to the sum: with 60 managed (as last pushed by UpdateDevList) and 5
    // ticked, 65 > 64 is refused, while 4 ticked gives 64 and passes.
    if (m_nManaged + n > kMaxManaged) {
        PopInfo::Info(tr("The number of managed cloud devices reached the upper limit."));
        return;
    }
    // The ids are copied before the ticks are cleared, so the signal carries them while receivers
    // already see an empty tick list; true asks for management.
    const std::list<DEV_ID> ids(m_pModel->m_listChecked.begin(), m_pModel->m_listChecked.end());
    m_pModel->m_listChecked.clear();
    emit devManage_sig(ids, true);
    m_pModel->Refresh();
}

void DevCloudMineManage::on_oCancelManageBtn_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    if (m_pModel->m_listChecked.isEmpty()) {
        PopInfo::Fail(tr("Please select one or more devices."));
        return;
    }
    // Same path as managing, but false asks for release, and no limit applies.
    const std::list<DEV_ID> ids(m_pModel->m_listChecked.begin(), m_pModel->m_listChecked.end());
    m_pModel->m_listChecked.clear();
    emit devManage_sig(ids, false);
    m_pModel->Refresh();
}

void DevCloudMineManage::mouseEnterView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void DevCloudMineManage::show_ViewContextMenu(QPoint)
{
    // Uses the view's current index, not pos; there is no menu for an invalid row or for a device
    // that IsOnlineStatus rejects.
    const int row = ui->oTableView->currentIndex().row();
    if (row < 0 || row >= m_listDevice.size() || !IsOnlineStatus(m_listDevice.at(row).status))
        return;
    QMenu menu;
    menu.addAction(m_pActConfig);
    menu.addAction(m_pActRestart);
    menu.exec(QCursor::pos());
}

void DevCloudMineManage::doRemoteConfig()
{
    if (!DevPageUtil::CanManage())
        return;
    // Needs exactly one ticked device through SelectedDevice, whichever row the menu was opened
    // on; 0 is passed as the second argument.
    const CDeviceBean* device = SelectedDevice();
    if (device)
        CServiceManager::GetInstance()->DevGotoRemoteConfig(device->deviceId, 0);
}

void DevCloudMineManage::doRestart()
{
    if (!DevPageUtil::CanManage())
        return;
    // Restart goes to every ticked device at once, with no single-device rule.
    DevPageUtil::RestartTicked(m_pModel->m_listChecked);
}

void DevCloudMineManage::onTableViewHeaderClicked(int column)
{
    if (column == 0)
        m_pModel->ToggleAllChecked();
}

void DevCloudMineManage::onFilter(QString str)
{
    // The translated "All" becomes an empty string; "Online" and "Offline" reach FilterRows as
    // their translated display text.
    m_pModel->FilterRows(str == tr("All") ? QString() : str);
}

void DevCloudMineManage::on_oTableView_doubleClicked(QModelIndex)
{
    // A double-click follows the enabled state of the Add button, which SetRightsEnabled sets,
    // then takes the Edit path with its one-tick rule.
    if (!ui->oAddBtn->isEnabled())
        return;
    on_oModifyBtn_clicked();
}
