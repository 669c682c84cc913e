#include "device_cloud_share_manage.h"
#include "tree_item.h"
#include "CServiceManager.h"
#include "device_page_util.h"
#include "common_txt_rc.h"
#include "custom_iconbtn.h"
#include "device_cloud_info.h"
#include "device_cloud_share_manage_delegate.h"
#include "device_cloud_share_manage_modelex.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tableviewex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QVBoxLayout>

// Builds the tool row and the table. The buttons get object names so that connectSlotsByName can
// link them to the on_<name>_clicked slots.
void Ui::DevCloudShareManage::setupUi(QWidget* w)
{
    w->setObjectName(QStringLiteral("DevCloudShareManage"));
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
    // Makes one icon button in the tool row. The text is translated in the "DevCloudShareManage"
    // context, the same context the QT_TRANSLATE_NOOP marks below use.
    auto button = [this, h](const char* name, const char* text) {
        auto* b = new ::CustomIconBtn(ToolPanel);
        b->setObjectName(QLatin1String(name));
        b->setText(QCoreApplication::translate("DevCloudShareManage", text));
        b->setFixedHeight(30);
        b->setIconSize(QSize(24, 24));
        h->addWidget(b);
        return b;
    };
    oBatchManageBtn = button("oBatchManageBtn", QT_TRANSLATE_NOOP("DevCloudShareManage", "Add Manage"));
    oCancelManageBtn = button("oCancelManageBtn", QT_TRANSLATE_NOOP("DevCloudShareManage", "Cancel"));
    oRenameBtn = button("oRenameBtn", QT_TRANSLATE_NOOP("DevCloudShareManage", "Edit"));
    oCancelShareBtn = button("oCancelShareBtn", QT_TRANSLATE_NOOP("DevCloudShareManage", "Cancel Sharing"));
    h->addStretch(1);
    label = new QLabel(QCoreApplication::translate("DevCloudShareManage", "Status"), ToolPanel);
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
    // Connects the slots of w by object name, including on_oTableView_doubleClicked through the
    // table's name. This works only because the constructor calls setupUi with the widget itself.
    QMetaObject::connectSlotsByName(w);
}

// Lower half of the details window, listing devices shared with the cloud account. The model reads
// m_listDevice through a pointer, and the model's m_listChecked holds the ticked devices by
// identifier. RefreshDevList and UpdateDevList rebuild the list with Fill and then redraw with
// Refresh. Rename, cancel sharing and remote configuration act on the one ticked device. Manage
// and release only emit devManage_sig with every ticked identifier, leaving the work to whoever
// receives it.
DevCloudShareManage::DevCloudShareManage(QWidget* parent) : QWidget(parent), ui(new Ui::DevCloudShareManage)
{
    ui->setupUi(this);
    ui->oBatchManageBtn->SetIcons(QStringLiteral(":/pic/button/config.png"), QString(), QString());
    ui->oCancelManageBtn->SetIcons(QStringLiteral(":/pic/button/relieve_manage.png"), QString(), QString());
    ui->oRenameBtn->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QStringLiteral(":/pic/button/edit_active.png"), QString());
    ui->oCancelShareBtn->SetIcons(QStringLiteral(":/pic/button/share_cancel_normal.png"), QString(), QString());
    // onFilter compares the chosen text with tr("All"), so this first entry and that comparison
    // must stay the same string.
    ui->filterBox->addItems({tr("All"), tr("Online"), tr("Offline")});
    ui->filterBox->setView(new QListView(ui->filterBox));
    // The model holds a pointer to m_listDevice, not a copy. Fill must therefore be followed by
    // Refresh for the view to catch up.
    m_pModel = new CloudShareDevManageModelEx(ui->oTableView, &m_listDevice);
    ui->oTableView->setModel(m_pModel);
    m_pDelegate = new CloudShareManageDelegate(this);
    ui->oTableView->setItemDelegate(m_pDelegate);
    m_pActConfig = new QAction(tr("Configuration"), this);
    m_pActRestart = new QAction(tr("Restart"), this);
    connect(m_pActConfig, &QAction::triggered, this, &DevCloudShareManage::doRemoteConfig);
    connect(m_pActRestart, &QAction::triggered, this, &DevCloudShareManage::doRestart);
    ui->oTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->oTableView, &QWidget::customContextMenuRequested, this, &DevCloudShareManage::show_ViewContextMenu);
    // Only the first seven columns get fixed widths; the last one stretches.
    const int widths[] = {25, 80, 120, 120, 120, 100, 120};
    for (int c = 0; c < 7; ++c)
        ui->oTableView->setColumnWidth(c, widths[c]);
    ui->oTableView->horizontalHeader()->setStretchLastSection(true);
    connect(ui->oTableView, &QAbstractItemView::entered, this, &DevCloudShareManage::mouseEnterView);
    // Pressing the header of column 0, the tick column, toggles the ticks of every row.
    connect(ui->oTableView->horizontalHeader(), &QHeaderView::sectionPressed, this, &DevCloudShareManage::onTableViewHeaderClicked);
    connect(ui->filterBox, &QComboBox::currentTextChanged, this, &DevCloudShareManage::onFilter);
    // Lets eventFilter see presses on the tool row and turn them into click_title.
    ui->ToolPanel->installEventFilter(this);
}

DevCloudShareManage::~DevCloudShareManage()
{
    // The model is deleted explicitly here. It is detached from the view first so the view never
    // holds a deleted model.
    ui->ToolPanel->removeEventFilter(this);
    ui->oTableView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

bool DevCloudShareManage::eventFilter(QObject* watched, QEvent* event)
{
    // Every mouse press on the tool row emits the signal. The event still goes on to the base
    // filter, so the press itself is not swallowed.
    if (event->type() == QEvent::MouseButtonPress)
        emit click_title();
    return QWidget::eventFilter(watched, event);
}

void DevCloudShareManage::SetRightsEnabled(bool allowed)
{
    // The same rights setting applies to all four tool buttons.
    for (QWidget* w : {static_cast<QWidget*>(ui->oBatchManageBtn), static_cast<QWidget*>(ui->oCancelManageBtn),
                       static_cast<QWidget*>(ui->oRenameBtn), static_cast<QWidget*>(ui->oCancelShareBtn)})
        TxtRc::SetRightsEnabled(w, allowed);
}

void DevCloudShareManage::SetTableVisible(bool visible)
{
    ui->oTableView->setVisible(visible);
}

bool DevCloudShareManage::IsTableVisible() const
{
    // Uses isHidden, which reports only the table's own hidden flag, so the answer stays true
    // while the window around it is not shown.
    return !ui->oTableView->isHidden();
}

// Replaces the rows and the count label, for example "Shared Cloud Device(3)" for three devices.
// It does not tell the model, so callers call Refresh afterwards.
void DevCloudShareManage::Fill(const std::list<CDeviceBean>& devices)
{
    m_listDevice.clear();
    for (const CDeviceBean& d : devices)
        m_listDevice.append(CloudShareDevItem::FromDevice(d));
    ui->lblNum->setText(tr("Shared Cloud Device(%1)").arg(m_listDevice.size()));
}

void DevCloudShareManage::RefreshDevList()
{
    // Ticks are dropped before reloading from the service, so no identifier stays ticked for a
    // device that has left the list.
    m_pModel->m_listChecked.clear();
    std::list<CDeviceBean> devices;
    CServiceManager::GetInstance()->DevGetCloudDeviceList(DEV_CLOUD_SHARE_ALL, devices);
    Fill(devices);
    m_pModel->Refresh();
}

void DevCloudShareManage::UpdateDevList(const std::list<CDeviceBean>& devices, int managedCount, bool clearChecked)
{
    // Kept only for the upper-limit check in on_oBatchManageBtn_clicked.
    m_nManaged = managedCount;
    if (clearChecked)
        m_pModel->m_listChecked.clear();
    Fill(devices);
    m_pModel->Refresh();
}

// Returns a pointer into m_listDevice, which stays valid only until the next Fill.
const CDeviceBean* DevCloudShareManage::SelectedDevice() const
{
    // Exactly one tick is required. Zero or several ticks show a message and return null.
    if (m_pModel->m_listChecked.size() != 1) {
        PopInfo::Fail(tr("Please select a device."));
        return nullptr;
    }
    for (const CloudShareDevItem& item : m_listDevice)
        if (m_pModel->m_listChecked.contains(item.device.deviceId))
            return &item.device;
    // Null without a message when the ticked identifier is no longer in the list.
    return nullptr;
}

void DevCloudShareManage::on_oRenameBtn_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    const CDeviceBean* device = SelectedDevice();
    if (!device)
        return;
    DevCloudInfo dlg(this);
    dlg.SetDevice(device);
    // Only an exec result of 1 reloads the list.
    if (UiSeam::Exec(&dlg) == 1)
        RefreshDevList();
}

// The clicked index is ignored; a double-click acts on the ticked device, like the Edit button.
void DevCloudShareManage::on_oTableView_doubleClicked(QModelIndex)
{
    on_oRenameBtn_clicked();
}

void DevCloudShareManage::on_oCancelShareBtn_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    const CDeviceBean* device = SelectedDevice();
    if (!device)
        return;
    const DEV_ID id = device->deviceId;
    // Only an answer of 1 from the yes/no box goes on to withdraw the share.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to cancel sharing the device?")) != 1)
        return;
    const int result = CServiceManager::GetInstance()->MyCloudUnShareDevice(id);
    if (result != 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(result));
        return;
    }
    RefreshDevList();
}

void DevCloudShareManage::on_oBatchManageBtn_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    const int n = m_pModel->m_listChecked.size();
    if (n == 0) {
        PopInfo::Fail(tr("Please select one or more devices."));
        return;
    }
    // Example: with 60 devices managed, ticking 5 gives 65 > 64 and is refused, while ticking 4
    // reaches exactly 64 and is allowed.
    if (m_nManaged + n > kMaxManaged) {
        PopInfo::Info(tr("The number of managed cloud devices reached the upper limit."));
        return;
    }
    // The identifiers are copied before the ticks are cleared. The signal, with true meaning
    // manage, then carries them, and Refresh redraws the rows unticked.
    const std::list<DEV_ID> ids(m_pModel->m_listChecked.begin(), m_pModel->m_listChecked.end());
    m_pModel->m_listChecked.clear();
    emit devManage_sig(ids, true);
    m_pModel->Refresh();
}

void DevCloudShareManage::on_oCancelManageBtn_clicked()
{
    if (!DevPageUtil::CanManage())
        return;
    if (m_pModel->m_listChecked.isEmpty()) {
        PopInfo::Fail(tr("Please select one or more devices."));
        return;
    }
    const std::list<DEV_ID> ids(m_pModel->m_listChecked.begin(), m_pModel->m_listChecked.end());
    m_pModel->m_listChecked.clear();
    // False asks for release. Releasing has no limit check.
    emit devManage_sig(ids, false);
    m_pModel->Refresh();
}

void DevCloudShareManage::mouseEnterView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void DevCloudShareManage::show_ViewContextMenu(QPoint)
{
    // Uses the view's current row, not the clicked point. Rows that are out of range or belong to
    // offline devices get no menu.
    const int row = ui->oTableView->currentIndex().row();
    if (row < 0 || row >= m_listDevice.size() || !IsOnlineStatus(m_listDevice.at(row).device.status))
        return;
    QMenu menu;
    menu.addAction(m_pActConfig);
    menu.addAction(m_pActRestart);
    menu.exec(QCursor::pos());
}

void DevCloudShareManage::doRemoteConfig()
{
    if (!DevPageUtil::CanManage())
        return;
    // Configures the single ticked device, which need not be the row that was right-clicked.
    const CDeviceBean* device = SelectedDevice();
    if (device)
        CServiceManager::GetInstance()->DevGotoRemoteConfig(device->deviceId, 0);
}

void DevCloudShareManage::doRestart()
{
    if (!DevPageUtil::CanManage())
        return;
    // Restarts every ticked device, not only the current row.
    DevPageUtil::RestartTicked(m_pModel->m_listChecked);
}

void DevCloudShareManage::onTableViewHeaderClicked(int column)
{
    if (column == 0)
        m_pModel->ToggleAllChecked();
}

void DevCloudShareManage::onFilter(QString str)
{
    // "All" becomes an empty text, which the model treats as showing every row.
    m_pModel->FilterRows(str == tr("All") ? QString() : str);
}
