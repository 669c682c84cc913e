/*
 * Builds and drives the table of shared cloud devices under this client's management. setupUi
 * creates the tool bar, the search box and a DecodeManagerViewEx table, and wires
 * on_<name>_<signal> slots by name. The constructor adds a model that reads m_listDevice through a
 * pointer, hooks the view's row-button signals to rename, configuration, remote configuration and
 * restart, and owns a CloudTimeSyncThread whose finished signal triggers the report. Ticked ids
 * live in the model's m_listChecked: single-device actions go through ActingDevice, batch actions
 * read the ticks directly, and release is handed to the owner through devManage_sig.
 */
#include "device_cloud_share.h"
#include "tree_item.h"
#include "CServiceManager.h"
#include "device_page_util.h"
#include "common_search_edit.h"
#include "common_txt_rc.h"
#include "custom_iconbtn.h"
#include "device_cloud_info.h"
#include "device_cloud_share_delegate.h"
#include "device_cloud_sharemodelex.h"
#include "device_cloud_timesync_thread.h"
#include "device_decode_managerviewex.h"
#include "device_encode.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

void Ui::DevCloudShare::setupUi(QWidget* w)
{
    w->setObjectName(QStringLiteral("DevCloudShare"));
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
    // Object names must match the on_..._clicked slot names, because connectSlotsByName at the end
    // of setupUi connects by name.
    auto button = [this](const char* name, const QString& text) {
        auto* b = new ::CustomIconBtn(ToolPanel);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setFixedHeight(30);
        b->setIconSize(QSize(24, 24));
        horizontalLayout->addWidget(b);
        return b;
    };
    oCancelManageBtn = button("oCancelManageBtn", ::DevCloudShare::tr("Cancel"));
    oRenameBtn = button("oRenameBtn", ::DevCloudShare::tr("Edit"));
    btnTimeSync = button("btnTimeSync", ::DevCloudShare::tr("TimeSync"));
    oCancelShareBtn = button("oCancelShareBtn", ::DevCloudShare::tr("Cancel Sharing"));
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
    QMetaObject::connectSlotsByName(w);
}

DevCloudShare::DevCloudShare(QWidget* parent) : QWidget(parent), ui(new Ui::DevCloudShare)
{
    ui->setupUi(this);
    ui->oCancelShareBtn->SetIcons(QStringLiteral(":/pic/button/share_cancel_normal.png"), QString(), QString());
    ui->btnTimeSync->SetIcons(QStringLiteral(":/pic/button/time_sync_normal.png"), QString(), QString());
    ui->oCancelManageBtn->SetIcons(QStringLiteral(":/pic/button/relieve_manage.png"), QString(), QString());
    m_pModel = new CloudShareDevModelEx(ui->oTableView, &m_listDevice);
    ui->oTableView->setModel(m_pModel);
    m_pDelegate = new DecodeCloudShareDelegate(ui->oTableView);
    ui->oTableView->setItemDelegate(m_pDelegate);
    // Rename and Cancel Sharing start hidden; rename is still reached by a double-click or by the
    // view's sigDevEdit.
    ui->oCancelShareBtn->hide();
    ui->oRenameBtn->hide();
    // Nine widths: index 0 is the tick column toggled from the header, and index 8 is the column
    // number the delegate is built with.
    const int widths[] = {25, 120, 120, 150, 120, 150, 150, 150, 120};
    for (int c = 0; c < 9; ++c)
        if (widths[c] > 0)
            ui->oTableView->setColumnWidth(c, widths[c]);
    ui->oTableView->verticalHeader()->setDefaultSectionSize(36);
    // These slots take no arguments, so a row button acts on the ticked devices and runs the same
    // rights and tick checks as the tool bar.
    connect(ui->oTableView, &DecodeManagerViewEx::sigDevEdit, this, &DevCloudShare::on_oRenameBtn_clicked);
    connect(ui->oTableView, &DecodeManagerViewEx::sigOpenCfgDlg, this, &DevCloudShare::doConfig);
    connect(ui->oTableView, &DecodeManagerViewEx::sigRemote, this, &DevCloudShare::doRemoteConfig);
    connect(ui->oTableView, &DecodeManagerViewEx::sigRestart, this, &DevCloudShare::doRestart);
    // This thread has no Qt parent, so the destructor stops it, waits for it and deletes it by
    // hand.
    m_pTimeSyncThread = new CloudTimeSyncThread();
    connect(ui->oTableView, &QAbstractItemView::entered, this, &DevCloudShare::mouseEnterView);
    connect(ui->oTableView->horizontalHeader(), &QHeaderView::sectionPressed, this, &DevCloudShare::onTableViewHeaderClicked);
    connect(ui->oSearchWidget, &SearchEdit::input_changed, this, &DevCloudShare::onFilter);
    // Queued, so TimeSyncfinished runs on this widget's thread through the event loop rather than
    // on the worker.
    connect(m_pTimeSyncThread, &QThread::finished, this, &DevCloudShare::TimeSyncfinished, Qt::QueuedConnection);
    ui->ToolPanel->installEventFilter(this);
}

DevCloudShare::~DevCloudShare()
{
    // delete ui frees only the pointer struct, and the frame and view are destroyed later with
    // this QWidget. So the filter is removed and the model detached first, and wait() makes sure
    // the QThread is not destroyed while it is still running.
    ui->ToolPanel->removeEventFilter(this);
    ui->oTableView->setModel(nullptr);
    delete m_pModel;
    delete m_pDelegate;
    delete ui;
    m_pTimeSyncThread->Stop();
    m_pTimeSyncThread->wait();
    delete m_pTimeSyncThread;
}

bool DevCloudShare::eventFilter(QObject* watched, QEvent* event)
{
    // Every mouse press that reaches ToolPanel emits click_title; the press is not consumed, since
    // the base filter's result is returned.
    if (event->type() == QEvent::MouseButtonPress)
        emit click_title();
    return QWidget::eventFilter(watched, event);
}

void DevCloudShare::SetRightsEnabled(bool allowed)
{
    for (QWidget* w : {static_cast<QWidget*>(ui->oCancelManageBtn), static_cast<QWidget*>(ui->btnTimeSync),
                       static_cast<QWidget*>(ui->oRenameBtn), static_cast<QWidget*>(ui->oCancelShareBtn)})
        TxtRc::SetRightsEnabled(w, allowed);
    // The view's row buttons follow the same permission as the tool bar.
    ui->oTableView->SetButtonsEnabled(allowed);
}

void DevCloudShare::SetListVisible(bool visible)
{
    ui->oTableView->setVisible(visible);
}

bool DevCloudShare::IsListVisible() const
{
    // isHidden reports the flag that SetListVisible set, even while the whole page is off screen
    // and isVisible would be false.
    return !ui->oTableView->isHidden();
}

void DevCloudShare::Fill(const std::list<CDeviceBean>& devices)
{
    // Replaces rather than appends, wrapping each device with CloudShareDevItem::FromDevice in the
    // given order; it does not refresh the model, so callers call Refresh afterwards.
    m_listDevice.clear();
    for (const CDeviceBean& d : devices)
        m_listDevice.append(CloudShareDevItem::FromDevice(d));
}

void DevCloudShare::RefreshList()
{
    // Always clears the ticks and fetches DEV_CLOUD_SHARE_MANAGED; for example, 3 loaded items
    // read "Shared Cloud Device(3)".
    m_pModel->m_listChecked.clear();
    std::list<CDeviceBean> devices;
    CServiceManager::GetInstance()->DevGetCloudDeviceList(DEV_CLOUD_SHARE_MANAGED, devices);
    Fill(devices);
    m_pModel->Refresh();
    ui->lblNum->setText(tr("Shared Cloud Device(%1)").arg(m_listDevice.size()));
}

void DevCloudShare::SetDeviceList(const std::list<CDeviceBean>& devices, bool clearTicks)
{
    // Ticks survive when clearTicks is false; for example, 3 pushed items read "Shared Cloud
    // Device(Added 3)".
    if (clearTicks)
        m_pModel->m_listChecked.clear();
    Fill(devices);
    m_pModel->Refresh();
    ui->lblNum->setText(tr("Shared Cloud Device(Added %1)").arg(m_listDevice.size()));
}

// Needs exactly one tick, otherwise it shows a message and returns nullptr. It returns the device
// inside the matching item of m_listDevice, which is valid until Fill runs, and gives nullptr with
// no message when the ticked id is not listed.
const CDeviceBean* DevCloudShare::ActingDevice() const
{
    if (m_pModel->m_listChecked.size() != 1) {
        PopInfo::Fail(tr("Please select a device."));
        return nullptr;
    }
    for (const CloudShareDevItem& item : m_listDevice)
        if (m_pModel->m_listChecked.contains(item.device.deviceId))
            return &item.device;
    return nullptr;
}

void DevCloudShare::on_oRenameBtn_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    const CDeviceBean* device = ActingDevice();
    if (!device)
        return;
    DevCloudInfo dlg(this);
    dlg.SetDevice(device);
    // Only an accepted dialog reloads, and the device pointer is not touched after Exec, so the
    // reload may replace it.
    if (UiSeam::Exec(&dlg) == 1)
        RefreshList();
}

void DevCloudShare::on_oTableView_doubleClicked(QModelIndex)
{
    on_oRenameBtn_clicked();
}

void DevCloudShare::doConfig()
{
    if (!DevPageUtil::CanManage())
        return;
    const CDeviceBean* device = ActingDevice();
    if (!device)
        return;
    DevPageUtil::OpenDeviceConfig(*device);
}

void DevCloudShare::doRemoteConfig()
{
    if (!DevPageUtil::CanManage())
        return;
    const CDeviceBean* device = ActingDevice();
    if (device)
        CServiceManager::GetInstance()->DevGotoRemoteConfig(device->deviceId, 0);
}

void DevCloudShare::doRestart()
{
    if (!DevPageUtil::CanManage())
        return;
    DevPageUtil::RestartTicked(m_pModel->m_listChecked);
}

void DevCloudShare::on_oCancelManageBtn_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    if (m_pModel->m_listChecked.isEmpty()) {
        PopInfo::Fail(tr("Please select one or more devices."));
        return;
    }
    // Needs at least one tick; the ids are sent as a new std::list, and unlike the own-device
    // table the ticks are left in place.
    emit devManage_sig(std::list<DEV_ID>(m_pModel->m_listChecked.begin(), m_pModel->m_listChecked.end()), false);
}

void DevCloudShare::on_oCancelShareBtn_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    if (m_pModel->m_listChecked.isEmpty()) {
        PopInfo::Fail(tr("Please select one or more devices."));
        return;
    }
    // Any answer other than 1 from the yes/no box stops before anything is sent.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to cancel sharing the device?")) != 1)
        return;
    std::list<CBatchTaskResult> results;
    bool failed = false;
    // The loop walks a copy of the ticks, unsharing each id separately and keeping its code. For
    // example, ticks {5, 9} with codes 0 and 3 give results (5,0) and (9,3) and one failure popup;
    // when every code is 0, nothing is shown.
    const QList<qint64> ticked = m_pModel->m_listChecked;
    for (qint64 id : ticked) {
        const int result = CServiceManager::GetInstance()->MyCloudUnShareDevice(id);
        results.emplace_back(id, result);
        failed = failed || result != 0;
    }
    RefreshList();
    m_pModel->m_listChecked.clear();
    if (failed)
        PopInfo::Fail(TxtErrCode::GetInstance()->GetBatchResultText(results));
}

void DevCloudShare::mouseEnterView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void DevCloudShare::onTableViewHeaderClicked(int column)
{
    if (column == 0)
        m_pModel->ToggleAllChecked();
}

void DevCloudShare::onFilter(QString str)
{
    // Search text reaches the model exactly as typed, with no "All" mapping.
    m_pModel->FilterRows(str);
}

void DevCloudShare::on_btnTimeSync_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    // CanStartTimeSync is given the ticks and whether the thread is still running; when it
    // refuses, the ticks stay as they are.
    if (!DevPageUtil::CanStartTimeSync(m_pModel->m_listChecked, m_pTimeSyncThread->isRunning()))
        return;
    // The targets are handed over before start. An empty target list starts nothing, yet the ticks
    // are cleared and the table refreshed either way.
    const QList<qint64> targets = DevPageUtil::TimeSyncTargets(m_pModel->m_listChecked);
    if (!targets.isEmpty()) {
        m_pTimeSyncThread->SetDevList(targets);
        m_pTimeSyncThread->start(QThread::InheritPriority);
    }
    m_pModel->m_listChecked.clear();
    m_pModel->Refresh();
}

void DevCloudShare::TimeSyncfinished()
{
    // Reached through the queued finished signal, so the thread's run has returned before its
    // results are read.
    DevPageUtil::ReportTimeSync(m_pTimeSyncThread->GetResults());
}

void DevCloudShare::upateCheckedList(CHN_ID id)
{
    // Removes one occurrence of id from the ticks; an id that is not ticked changes nothing.
    m_pModel->m_listChecked.removeOne(id);
}
