/*
 * Widget listing the managed devices of the own cloud account in a table whose model reads
 * m_listDevice and keeps ticks in m_pModel->m_listChecked. Toolbar buttons and the table's context
 * signals act on those ticks: single-device actions need exactly one tick, batch actions use the
 * whole tick list. Adding and releasing management are only signalled to the parent. Time sync
 * runs on a worker thread that the widget owns and reports back on the GUI thread.
 */
#include "device_cloud_mine.h"
#include "tree_item.h"
#include "CServiceManager.h"
#include "device_page_util.h"
#include "common_search_edit.h"
#include "common_txt_rc.h"
#include "custom_iconbtn.h"
#include "device_cloud_delegate.h"
#include "device_cloud_devmodelex.h"
#include "device_cloud_info.h"
#include "device_cloud_share_info.h"
#include "device_cloud_share_list.h"
#include "device_cloud_timesync_thread.h"
#include "device_decode_managerviewex.h"
#include "device_encode.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

void Ui::DevCloudMine::setupUi(QWidget* w)
{
    w->setObjectName(QStringLiteral("DevCloudMine"));
    auto* v = new QVBoxLayout(w);
    v->setSpacing(0);
    v->setContentsMargins(0, 0, 0, 0);
    ToolPanel = new QFrame(w);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    horizontalLayout = new QHBoxLayout(ToolPanel);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    auto* h3 = new QHBoxLayout();
    h3->setObjectName(QStringLiteral("horizontalLayout_3"));
    h3->setSpacing(0);
    h3->setContentsMargins(20, 0, 10, 0);
    lblNum = new QLabel(ToolPanel);
    lblNum->setObjectName(QStringLiteral("lblNum"));
    lblNum->setAlignment(Qt::AlignCenter);
    h3->addWidget(lblNum);
    horizontalLayout->addLayout(h3);
    // Builds each toolbar button with the same size and icon settings and appends it to the
    // toolbar, so the call order below is the toolbar order.
    auto button = [this](const char* name, const QString& text) {
        auto* b = new ::CustomIconBtn(ToolPanel);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setFixedHeight(30);
        b->setIconSize(QSize(24, 24));
        horizontalLayout->addWidget(b);
        return b;
    };
    oCancelManageBtn = button("oCancelManageBtn", ::DevCloudMine::tr("Cancel"));
    oAddBtn = button("oAddBtn", ::DevCloudMine::tr("Add"));
    oModifyBtn = button("oModifyBtn", ::DevCloudMine::tr("Edit"));
    oDelBtn = button("oDelBtn", ::DevCloudMine::tr("Delete"));
    btnTimeSync = button("btnTimeSync", ::DevCloudMine::tr("TimeSync"));
    oShareBtn = button("oShareBtn", ::DevCloudMine::tr("Share"));
    oRecordBtn = button("oRecordBtn", ::DevCloudMine::tr("Sharing Records"));
    horizontalLayout->addStretch(1);
    oSearchWidget = new ::SearchEdit(ToolPanel);
    oSearchWidget->setObjectName(QStringLiteral("oSearchWidget"));
    oSearchWidget->setFixedWidth(180);
    horizontalLayout->addWidget(oSearchWidget);
    v->addWidget(ToolPanel);
    oTableView = new ::DecodeManagerViewEx(w);
    oTableView->setObjectName(QStringLiteral("oTableView"));
    oTableView->setFrameShape(QFrame::NoFrame);
    oTableView->setLineWidth(0);
    v->addWidget(oTableView, 1);
    // Slots named on_<object>_<signal> are bound here, which needs the object names set above.
    QMetaObject::connectSlotsByName(w);
}

DevCloudMine::DevCloudMine(QWidget* parent) : QWidget(parent), ui(new Ui::DevCloudMine)
{
    ui->setupUi(this);
    ui->oAddBtn->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QStringLiteral(":/pic/button/add_active.png"), QString());
    ui->oDelBtn->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"), QString());
    ui->oShareBtn->SetIcons(QStringLiteral(":/pic/button/share_normal.png"), QString(), QString());
    ui->btnTimeSync->SetIcons(QStringLiteral(":/pic/button/time_sync_normal.png"), QString(), QString());
    ui->oCancelManageBtn->SetIcons(QStringLiteral(":/pic/button/relieve_manage.png"), QString(), QString());
    // Of the toolbar buttons only Cancel and TimeSync stay visible.
    for (QWidget* b : {static_cast<QWidget*>(ui->oAddBtn), static_cast<QWidget*>(ui->oModifyBtn), static_cast<QWidget*>(ui->oDelBtn),
                       static_cast<QWidget*>(ui->oShareBtn), static_cast<QWidget*>(ui->oRecordBtn)})
        b->hide();
    // The model reads m_listDevice through a pointer; the methods below refill the list and then
    // call Refresh.
    m_pModel = new CloudDevModelEx(ui->oTableView, &m_listDevice);
    ui->oTableView->setModel(m_pModel);
    m_pDelegate = new DecodeCloudDelegate(ui->oTableView);
    ui->oTableView->setItemDelegate(m_pDelegate);
    const int widths[] = {25, 150, 150, 150};
    for (int c = 0; c < 4; ++c)
        ui->oTableView->setColumnWidth(c, widths[c]);
    ui->oTableView->setColumnWidth(4, 150);
    ui->oTableView->setColumnWidth(5, 120);
    // Column 6 keeps the view's default width.
    ui->oTableView->setColumnWidth(7, 120);
    ui->oTableView->verticalHeader()->setDefaultSectionSize(36);
    // Edit from the table reuses the toolbar handler; the other table signals go to handlers that
    // act on the ticked devices.
    connect(ui->oTableView, &DecodeManagerViewEx::sigDevEdit, this, &DevCloudMine::on_oModifyBtn_clicked);
    connect(ui->oTableView, &DecodeManagerViewEx::sigOpenCfgDlg, this, &DevCloudMine::doConfig);
    connect(ui->oTableView, &DecodeManagerViewEx::sigRemote, this, &DevCloudMine::doRemoteConfig);
    connect(ui->oTableView, &DecodeManagerViewEx::sigRestart, this, &DevCloudMine::doRestart);
    m_pTimeSyncThread = new CloudTimeSyncThread();
    connect(ui->oTableView, &QAbstractItemView::entered, this, &DevCloudMine::mouseEnterView);
    connect(ui->oTableView->horizontalHeader(), &QHeaderView::sectionPressed, this, &DevCloudMine::onTableViewHeaderClicked);
    connect(ui->oSearchWidget, &SearchEdit::input_changed, this, &DevCloudMine::onFilter);
    // Queued so TimeSyncfinished runs on the widget's thread, not the worker's.
    connect(m_pTimeSyncThread, &QThread::finished, this, &DevCloudMine::TimeSyncfinished, Qt::QueuedConnection);
}

DevCloudMine::~DevCloudMine()
{
    // Detached from the view before deletion so the view holds no pointer to a deleted model.
    ui->oTableView->setModel(nullptr);
    delete m_pModel;
    delete m_pDelegate;
    delete ui;
    // The sync thread is stopped and waited for before deletion, since deleting a QThread that is
    // still running is an error in Qt.
    m_pTimeSyncThread->Stop();
    m_pTimeSyncThread->wait();
    delete m_pTimeSyncThread;
}

void DevCloudMine::SetRightsEnabled(bool allowed)
{
    // The Sharing Records button is not in this list and is not affected by the permission.
    for (QWidget* w : {static_cast<QWidget*>(ui->oCancelManageBtn), static_cast<QWidget*>(ui->btnTimeSync),
                       static_cast<QWidget*>(ui->oAddBtn), static_cast<QWidget*>(ui->oModifyBtn),
                       static_cast<QWidget*>(ui->oDelBtn), static_cast<QWidget*>(ui->oShareBtn)})
        TxtRc::SetRightsEnabled(w, allowed);
    // The table's own action buttons follow the same permission.
    ui->oTableView->SetButtonsEnabled(allowed);
}

void DevCloudMine::ShowCount(bool added)
{
    // "Added" appears only for lists handed in through SetDeviceList; the count is the row count,
    // so 3 devices give "My Cloud Device(3)" here.
    ui->lblNum->setText(added ? tr("My Cloud Device(Added %1)").arg(m_listDevice.size())
                              : tr("My Cloud Device(%1)").arg(m_listDevice.size()));
}

void DevCloudMine::RefreshList()
{
    // Ticks are cleared with the list so none refers to a device that is gone.
    m_listDevice.clear();
    m_pModel->m_listChecked.clear();
    std::list<CDeviceBean> devices;
    // Only the managed devices of the own account are fetched here.
    CServiceManager::GetInstance()->DevGetCloudDeviceList(DEV_CLOUD_MINE_MANAGED, devices);
    for (const CDeviceBean& d : devices)
        m_listDevice.append(d);
    m_pModel->Refresh();
    ShowCount(false);
}

void DevCloudMine::SetDeviceList(const std::list<CDeviceBean>& devices, bool clearTicks)
{
    m_listDevice.clear();
    // Keeping ticks lets a parent push a new list without losing the selection; ticked ids no
    // longer in the list match no row.
    if (clearTicks)
        m_pModel->m_listChecked.clear();
    for (const CDeviceBean& d : devices)
        m_listDevice.append(d);
    m_pModel->Refresh();
    ShowCount(true);
}

const CDeviceBean* DevCloudMine::ActingDevice(bool& single) const
{
    // Exactly one tick is required; zero or several both show the same message.
    single = m_pModel->m_listChecked.size() == 1;
    if (!single) {
        PopInfo::Fail(tr("Please select a device."));
        return nullptr;
    }
    // Returns a pointer into m_listDevice that is valid only until the list is refilled; a ticked
    // id missing from the list returns null without a message.
    for (const CDeviceBean& d : m_listDevice)
        if (m_pModel->m_listChecked.contains(d.deviceId))
            return &d;
    return nullptr;
}

void DevCloudMine::on_oAddBtn_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    // The parent handles adding; this widget only signals it.
    emit click_AddBtn();
}

void DevCloudMine::on_oModifyBtn_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    bool single = false;
    const CDeviceBean* device = ActingDevice(single);
    if (!device)
        return;
    DevCloudInfo dlg(this);
    dlg.SetDevice(device);
    // The list is reloaded only when the dialog ends with 1; the device pointer is not used after
    // the refill.
    if (UiSeam::Exec(&dlg) == 1)
        RefreshList();
}

void DevCloudMine::on_oTableView_doubleClicked(QModelIndex)
{
    // Double-click takes the same path as Edit, including the permission and single-tick checks.
    on_oModifyBtn_clicked();
}

void DevCloudMine::doConfig()
{
    if (!DevPageUtil::CanManage())
        return;
    bool single = false;
    const CDeviceBean* device = ActingDevice(single);
    if (!device)
        return;
    DevPageUtil::OpenDeviceConfig(*device);
}

void DevCloudMine::doRemoteConfig()
{
    if (!DevPageUtil::CanManage())
        return;
    bool single = false;
    const CDeviceBean* device = ActingDevice(single);
    if (device)
        CServiceManager::GetInstance()->DevGotoRemoteConfig(device->deviceId, 0);
}

void DevCloudMine::doRestart()
{
    if (!DevPageUtil::CanManage())
        return;
    // Restart acts on all ticks, without the single-device rule.
    DevPageUtil::RestartTicked(m_pModel->m_listChecked);
}

void DevCloudMine::on_oCancelManageBtn_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    // Only an empty tick list is refused; the ids go to the parent through devManage_sig with
    // false for releasing.
    if (m_pModel->m_listChecked.isEmpty()) {
        PopInfo::Fail(tr("Please select one or more devices."));
        return;
    }
    emit devManage_sig(std::list<DEV_ID>(m_pModel->m_listChecked.begin(), m_pModel->m_listChecked.end()), false);
}

void DevCloudMine::on_oDelBtn_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    // Deletion covers only the ticks that ShownTicked keeps against the list and the table;
    // nothing is refreshed if DeleteTicked returns false.
    if (!DevPageUtil::DeleteTicked(DevPageUtil::ShownTicked(m_pModel->m_listChecked, m_listDevice, ui->oTableView)))
        return;
    RefreshList();
    m_pModel->m_listChecked.clear();
}

void DevCloudMine::on_oShareBtn_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    bool single = false;
    const CDeviceBean* device = ActingDevice(single);
    if (!device)
        return;
    DevCloudShareInfo dlg(this);
    dlg.SetDevice(device);
    if (UiSeam::Exec(&dlg) == 1)
        RefreshList();
}

void DevCloudMine::on_oRecordBtn_clicked()
{
    // Sharing records need no tick or permission check.
    DevCloudShareList dlg(this);
    UiSeam::Exec(&dlg);
}

void DevCloudMine::mouseEnterView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void DevCloudMine::onTableViewHeaderClicked(int column)
{
    // Only the tick column's header toggles ticking; other header presses are left to the view.
    if (column == 0)
        m_pModel->ToggleAllChecked();
}

void DevCloudMine::onFilter(QString str)
{
    m_pModel->FilterRows(str);
}

void DevCloudMine::on_btnTimeSync_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    // The check is given both the ticks and whether the sync thread is running; a false answer
    // leaves the ticks as they are.
    if (!DevPageUtil::CanStartTimeSync(m_pModel->m_listChecked, m_pTimeSyncThread->isRunning()))
        return;
    const QList<qint64> targets = DevPageUtil::TimeSyncTargets(m_pModel->m_listChecked);
    // With no targets the thread is not started, yet the ticks are still cleared and the view
    // refreshed below.
    if (!targets.isEmpty()) {
        m_pTimeSyncThread->SetDevList(targets);
        m_pTimeSyncThread->start(QThread::InheritPriority);
    }
    m_pModel->m_listChecked.clear();
    m_pModel->Refresh();
}

void DevCloudMine::TimeSyncfinished()
{
    // Runs after the thread has finished, so its results are complete when read.
    DevPageUtil::ReportTimeSync(m_pTimeSyncThread->GetResults());
}

void DevCloudMine::upateCheckedList(CHN_ID id)
{
    // removeOne drops only the first matching tick.
    m_pModel->m_listChecked.removeOne(id);
}
