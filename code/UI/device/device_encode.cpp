/*
 * Builds the encoding-device page and binds EncodeDevModelEx to m_listDevice. The table's row
 * buttons, the tool bar and the search panel are wired to slots that mostly check permission 28
 * first. Service events arrive in Update and leave again as signals; reloads and status repaints
 * are each folded into one run by a single-shot 500 ms timer and a pending flag. Commands act on
 * the model's checked identifiers and either call the service at once or hand a thread to
 * StartTask, whose outcome returns in OnTaskResult. The time sync thread has no parent and is
 * stopped, awaited and deleted in the destructor.
 */
#include "device_encode.h"
#include "tree_item.h"
#include "device_page_util.h"
#include "common_search_edit.h"
#include "common_txt_rc.h"
#include "custom_iconbtn.h"
#include "device_config_ini.h"
#include "device_decode_delegate.h"
#include "device_decode_managerviewex.h"
#include "device_delete_thread.h"
#include "device_add_thread.h"
#include "device_encode_editdlg.h"
#include "device_encode_info.h"
#include "device_encode_modelex.h"
#include "header_caption_width.h"
#include "device_search_form.h"
#include "device_status_window.h"
#include "device_timesync_thread.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {
// A function-local static, built on first use and shared by every DevEncode. SetEncodeCfgFactory
// replaces it and GetEncodeCfgFactory returns a copy.
DevEncode::EncodeCfgFactory& encodeCfgFactory()
{
    static DevEncode::EncodeCfgFactory f;
    return f;
}

// Bit 15 of a channel's rights; on_oEncConfigBtn_clicked opens the device configuration only when
// it is set.
constexpr int kRightConfigure = 1 << 15;

// Picks the down images while the search list is shown and the up images otherwise. The same %1
// fills the normal, hover and pressed states.
QString DividerStyle(bool shown)
{
    const QString dir = shown ? QStringLiteral("down") : QStringLiteral("up");
    return QStringLiteral("QPushButton{background-image: url(:/pic/widget/divider_%1_normal.png);border:0px;background-repeat:no-repeat;background-position:center;}"
                          "QPushButton:hover{background-image: url(:/pic/widget/divider_%1_active.png);}"
                          "QPushButton:pressed{background-image: url(:/pic/widget/divider_%1_pressed.png);}")
        .arg(dir);
}
} // namespace

// Object names set here must match the on_<name>_clicked slots, because connectSlotsByName at the
// end binds them by name. Renaming oAddEncDevBtn, for example, would leave its slot unconnected.
void Ui::DevEncode::setupUi(QWidget* w)
{
    w->setObjectName(QStringLiteral("DevEncode"));
    verticalLayout_2 = new QVBoxLayout(w);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    ToolPanelFrame = new QFrame(w);
    ToolPanelFrame->setObjectName(QStringLiteral("ToolPanelFrame"));
    auto* v4 = new QVBoxLayout(ToolPanelFrame);
    v4->setSpacing(0);
    v4->setContentsMargins(0, 0, 0, 0);
    v4->setSizeConstraint(QLayout::SetMinimumSize);
    ToolPanel = new QFrame(ToolPanelFrame);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    ToolPanel->setLineWidth(0);
    horizontalLayout = new QHBoxLayout(ToolPanel);
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    auto* h3 = new QHBoxLayout();
    h3->setSpacing(0);
    h3->setContentsMargins(20, 0, 10, 0);
    lblNum = new QLabel(ToolPanel);
    lblNum->setObjectName(QStringLiteral("lblNum"));
    lblNum->setAlignment(Qt::AlignCenter);
    h3->addWidget(lblNum);
    horizontalLayout->addLayout(h3);
    // Every tool button gets the same size policy, height and icon size and is appended in call
    // order, so the calls below fix the left-to-right order.
    auto button = [this](const char* name) {
        auto* b = new ::CustomIconBtn(ToolPanel);
        b->setObjectName(QLatin1String(name));
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        b->setFixedHeight(30);
        b->setIconSize(QSize(24, 24));
        horizontalLayout->addWidget(b);
        return b;
    };
    oAddEncDevBtn = button("oAddEncDevBtn");
    oModifyEncDevBtn = button("oModifyEncDevBtn");
    oDelBtn = button("oDelBtn");
    btnTimeSync = button("btnTimeSync");
    btnShowStatus = button("btnShowStatus");
    horizontalLayout->addStretch(1);
    oEncSearch = new ::SearchEdit(ToolPanel);
    oEncSearch->setObjectName(QStringLiteral("oEncSearch"));
    oEncSearch->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    oEncSearch->setMinimumWidth(180);
    horizontalLayout->addWidget(oEncSearch);
    v4->addWidget(ToolPanel);
    verticalLayout_2->addWidget(ToolPanelFrame);
    oEncTableView = new ::DecodeManagerViewEx(w);
    oEncTableView->setObjectName(QStringLiteral("oEncTableView"));
    // The table and the search form both take stretch 1, so they share spare height equally.
    verticalLayout_2->addWidget(oEncTableView, 1);
    Divider = new QFrame(w);
    Divider->setObjectName(QStringLiteral("Divider"));
    Divider->setFrameShape(QFrame::Box);
    Divider->setFrameShadow(QFrame::Plain);
    Divider->setLineWidth(1);
    Divider->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* h2 = new QHBoxLayout(Divider);
    h2->setSpacing(0);
    h2->setContentsMargins(0, 0, 0, 0);
    h2->addStretch(1);
    pushButton = new QPushButton(Divider);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setFixedSize(80, 10);
    h2->addWidget(pushButton);
    h2->addStretch(1);
    verticalLayout_2->addWidget(Divider);
    oSearch = new ::DevSearchForm(w);
    oSearch->setObjectName(QStringLiteral("oSearch"));
    verticalLayout_2->addWidget(oSearch, 1);
    retranslateUi(w);
    QMetaObject::connectSlotsByName(w);
}

void Ui::DevEncode::retranslateUi(QWidget*)
{
    oAddEncDevBtn->setText(::DevEncode::tr("Add"));
    oModifyEncDevBtn->setText(::DevEncode::tr("Edit"));
    oDelBtn->setText(::DevEncode::tr("Delete"));
    btnTimeSync->setText(::DevEncode::tr("TimeSync"));
    btnShowStatus->setText(::DevEncode::tr("Status"));
}

void DevEncode::SetEncodeCfgFactory(EncodeCfgFactory factory)
{
    encodeCfgFactory() = std::move(factory);
}

DevEncode::EncodeCfgFactory DevEncode::GetEncodeCfgFactory()
{
    return encodeCfgFactory();
}

DevEncode::DevEncode(QWidget* parent) : WaitTaskWidget(parent, true, false), ui(new Ui::DevEncode)
{
    // Registers long long under the names DEV_ID and ORG_ID, so queued connections whose
    // signatures use those names, such as dev_status_changed, can carry their arguments.
    qRegisterMetaType<long long>("DEV_ID");
    qRegisterMetaType<long long>("ORG_ID");
    // 1. form, search panel, icons
    ui->setupUi(this);
    ui->oSearch->SetDeviceType(0);
    ui->Divider->setObjectName(QStringLiteral("SearchDivider"));
    ui->oAddEncDevBtn->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QString(), QString());
    ui->oModifyEncDevBtn->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QString(), QString());
    ui->oDelBtn->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"), QString());
    ui->btnTimeSync->SetIcons(QStringLiteral(":/pic/button/time_sync_normal.png"), QString(), QString());
    // 2.
    SetSearchPanelVisible(true);
    // 3. table
    ui->oEncTableView->verticalHeader()->setDefaultSectionSize(36);
    // The model keeps a pointer to m_listDevice, so the list is only cleared and refilled in
    // place, followed by Refresh.
    m_pModel = new EncodeDevModelEx(ui->oEncTableView, &m_listDevice, nullptr);
    ui->oEncTableView->setModel(m_pModel);
    ui->oEncTableView->setItemDelegate(new DecodeDelegate(ui->oEncTableView));
    const int widths[] = {25, 250, 150, 150, 150, 100, 150, 150};
    // Each column at least as wide as its caption in the header's font and padding.
    QHeaderView* header = ui->oEncTableView->horizontalHeader();
    // Polishing first applies the style, so the captions are measured with the settings the header
    // will really use.
    header->ensurePolished();
    for (int c = 0; c < 8; ++c)
        ui->oEncTableView->setColumnWidth(c, qMax(widths[c], HeaderCaptionWidth(header, c)));
    // 4.
    m_pStatusWindow = new CStatusWindow(this);
    m_pStatusWindow->hide();
    // No parent, so the destructor must stop it, wait for it and delete it itself.
    m_pTimeSyncThread = new TimeSyncThread(nullptr);
    // 5.
    connect(this, &DevEncode::dev_status_changed, this, &DevEncode::OnDevStatusChanged, Qt::QueuedConnection);
    connect(this, &DevEncode::refresh_all, this, &DevEncode::OnRefreshAll, Qt::QueuedConnection);
    connect(this, &DevEncode::notifyBindedFullChn, this, &DevEncode::OnNotifyBindedFullChn);
    connect(ui->oEncTableView, &DecodeManagerViewEx::sigDevEdit, this, &DevEncode::on_oModifyEncDevBtn_clicked);
    connect(ui->oEncTableView, &DecodeManagerViewEx::sigOpenCfgDlg, this, &DevEncode::on_oEncConfigBtn_clicked);
    connect(ui->oEncTableView, &DecodeManagerViewEx::sigRemote, this, &DevEncode::doRemoteConfig);
    connect(ui->oEncTableView, &DecodeManagerViewEx::sigRestart, this, &DevEncode::doRestart);
    connect(m_pTimeSyncThread, &QThread::finished, this, &DevEncode::TimeSyncfinished, Qt::QueuedConnection);
    connect(ui->oSearch, &DevSearchForm::click_title, this, &DevEncode::on_pushButton_clicked);
    connect(ui->oSearch, &DevSearchForm::add_to_group, this, &DevEncode::addToGroup_slot);
    connect(ui->oEncSearch, &SearchEdit::input_changed, this, &DevEncode::onFilter);
    connect(ui->oEncTableView, &QAbstractItemView::entered, this, &DevEncode::mouseEnterEncView);
    connect(ui->oEncTableView->horizontalHeader(), &QHeaderView::sectionPressed, this, &DevEncode::onEncTableViewHeaderClicked);
    // 6.
    m_bReloadPending = false;
    // The first load runs at once instead of through the timer.
    OnRefreshAllDelay();
    // 7.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_DEVICE);
    // 8.
    m_pReloadTimer = new QTimer(this);
    m_pReloadTimer->setSingleShot(true);
    connect(m_pReloadTimer, &QTimer::timeout, this, &DevEncode::OnRefreshAllDelay);
    m_pStatusTimer = new QTimer(this);
    m_pStatusTimer->setSingleShot(true);
    connect(m_pStatusTimer, &QTimer::timeout, this, &DevEncode::OnRefreshDevStatus);
    m_bStatusPending = false;
}

DevEncode::~DevEncode()
{
    // Detaching first stops further Update calls. The model is unset from the view before it is
    // deleted, and the thread is stopped and awaited before its deletion. Deleting ui frees only
    // the pointer holder; the widgets are children of this page.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
    delete m_pReloadTimer;
    delete m_pStatusTimer;
    delete m_pStatusWindow;
    ui->oEncTableView->setModel(nullptr);
    delete m_pModel;
    delete ui;
    m_pTimeSyncThread->Stop();
    m_pTimeSyncThread->wait();
    delete m_pTimeSyncThread;
}

void DevEncode::Update(CEventBean* event)
{
    if (!event)
        return;
    // Type 0 carries the device identifier in A and the status in B; types 34 and 94 use no fields
    // here. Any other type is ignored, as is a null event.
    switch (event->type) {
    case 0: emit dev_status_changed(event->A, static_cast<long>(event->B)); break;
    case 34: emit refresh_all(); break;
    case 94: emit notifyBindedFullChn(); break;
    default: break;
    }
}

bool DevEncode::CanManage() const
{
    return CServiceManager::GetInstance()->SessionQueryUserPermission(28) == 1;
}

void DevEncode::RefreshRights()
{
    const bool allowed = CanManage();
    for (QWidget* w : {static_cast<QWidget*>(ui->oAddEncDevBtn), static_cast<QWidget*>(ui->oModifyEncDevBtn),
                       static_cast<QWidget*>(ui->oDelBtn), static_cast<QWidget*>(ui->btnTimeSync),
                       static_cast<QWidget*>(ui->btnShowStatus)})
        TxtRc::SetRightsEnabled(w, allowed);
    // The row buttons follow the same right: without it the view ignores them.
    ui->oEncTableView->SetButtonsEnabled(allowed);
    ui->oSearch->UpdateByPermission();
}

// The return code of DevGetDeviceList is not checked; an empty list counts as 0.
int DevEncode::EncoderCount() const
{
    std::list<long long> ids;
    CServiceManager::GetInstance()->DevGetDeviceList(0, ids);
    return static_cast<int>(ids.size());
}

// The pending flag is cleared first, so an event arriving during the reload schedules another one,
// and the scroll position is kept across the reload. If the list call fails, the model shows the
// now empty list and the error text pops up. Devices whose lookup fails are skipped, so the label
// counts only the devices actually loaded.
void DevEncode::OnRefreshAllDelay()
{
    m_bReloadPending = false;
    const int scroll = ui->oEncTableView->verticalScrollBar()->value();
    m_listDevice.clear();
    std::list<long long> ids;
    const int rc = CServiceManager::GetInstance()->DevGetDeviceList(0, ids);
    if (rc != 0) {
        m_pModel->Refresh();
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(rc));
        return;
    }
    for (long long id : ids) {
        CDeviceBean d;
        if (CServiceManager::GetInstance()->DevGetElement(id, d) == 0)
            m_listDevice.append(d);
    }
    m_pModel->Refresh();
    ui->oEncTableView->verticalScrollBar()->setValue(scroll);
    ui->lblNum->setText(tr("Managed Device(%1)").arg(m_listDevice.size()));
}

void DevEncode::OnRefreshDevStatus()
{
    m_bStatusPending = false;
    ui->oEncTableView->viewport()->update();
}

// Folds bursts into one reload: events at 0, 100 and 300 ms start the timer once and cause a
// single reload at 500 ms. An event after that reload starts a new one.
void DevEncode::OnRefreshAll()
{
    if (m_bReloadPending)
        return;
    m_bReloadPending = true;
    m_pReloadTimer->start(500);
}

// Only the first row with that identifier is replaced, and only when the lookup succeeds. The
// status argument is not used; the data comes from DevGetElement. Repaints are folded the same way
// as reloads, and unknown identifiers are ignored.
void DevEncode::OnDevStatusChanged(DEV_ID lDevId, long)
{
    for (int i = 0; i < m_listDevice.size(); ++i) {
        if (m_listDevice.at(i).deviceId != lDevId)
            continue;
        CDeviceBean d;
        if (CServiceManager::GetInstance()->DevGetElement(lDevId, d) == 0)
            m_listDevice[i] = d;
        if (!m_bStatusPending) {
            m_bStatusPending = true;
            m_pStatusTimer->start(500);
        }
        return;
    }
}

void DevEncode::OnNotifyBindedFullChn()
{
    PopInfo::Info(tr("No more channels are allowed."));
}

void DevEncode::on_oAddEncDevBtn_clicked()
{
    if (!CanManage())
        return;
    // Blocks when 64 or more encoders exist; with 63 the dialog still opens.
    if (EncoderCount() > kMaxDevices - 1) {
        PopInfo::Info(tr("The number of encoding devices reached the upper limit."));
        return;
    }
    DevEncodeInfo dlg(this);
    // The dialog's result is not used here.
    UiSeam::Exec(&dlg);
}

// Walks m_listDevice in order, so the result follows list order rather than the order of checking.
const CDeviceBean* DevEncode::FirstChecked() const
{
    for (const CDeviceBean& d : m_listDevice)
        if (m_pModel->m_listChecked.contains(d.deviceId))
            return &d;
    return nullptr;
}

void DevEncode::on_oModifyEncDevBtn_clicked()
{
    if (!CanManage())
        return;
    const int n = m_pModel->m_listChecked.size();
    if (n == 0)
        PopInfo::Fail(tr("Please select one or more devices."));
    else if (n == 1)
        EditSingleDevice();
    else
        EditDevicesBatch();
}

void DevEncode::EditSingleDevice()
{
    const CDeviceBean* found = FirstChecked();
    if (!found)
        return;
    // Copied because the dialog's modal loop can run a pending reload that clears m_listDevice and
    // leaves found dangling.
    CDeviceBean device = *found;
    DevEncodeManageEditDlg dlg(device, this, false);
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return;
    dlg.GetDeviceInfo(device);
    // Success shows nothing; a non-zero code shows its error text.
    const int rc = CServiceManager::GetInstance()->DevModifyElement(device);
    if (rc != 0)
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(rc));
}

// Seeds the batch dialog with the stored batch user and the decrypted batch password. In batch
// mode GetDeviceInfo writes only the credentials, so each device keeps its own name, address and
// port. Checked identifiers with no row give no result, and an empty summary shows nothing.
void DevEncode::EditDevicesBatch()
{
    const QString group = QStringLiteral("EncoderUserInfo");
    CDeviceBean seed;
    seed.userName = DevConfigIni::Read(group, QStringLiteral("BatchUser")).toStdString();
    seed.password = DevConfigIni::DecryptPassword(DevConfigIni::Read(group, QStringLiteral("BatchPassword"))).toStdString();
    DevEncodeManageEditDlg dlg(seed, this, true);
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return;
    std::list<CBatchTaskResult> results;
    for (qint64 id : m_pModel->m_listChecked) {
        for (const CDeviceBean& d : m_listDevice) {
            if (d.deviceId != id)
                continue;
            CDeviceBean copy = d;
            dlg.GetDeviceInfo(copy);
            results.emplace_back(id, CServiceManager::GetInstance()->DevModifyElement(copy));
            break;
        }
    }
    const QString summary = TxtErrCode::GetInstance()->GetBatchResultText(results);
    if (!summary.isEmpty())
        PopInfo::Fail(summary);
}

void DevEncode::on_oDelBtn_clicked()
{
    if (!CanManage())
        return;
    // The identifiers are captured before the checked set is cleared below. Clearing happens as
    // soon as the thread starts, not when it finishes.
    const QList<qint64> ticked = DevPageUtil::ShownTicked(m_pModel->m_listChecked, m_listDevice, ui->oEncTableView);
    if (!DevPageUtil::ConfirmDelete(ticked))
        return;
    StartTask(new DevDeleteThread(ticked));
    m_pModel->m_listChecked.clear();
    m_pModel->Refresh();
}

void DevEncode::OnTaskResult(int result, TaskThread* thread)
{
    // Only delete results are handled; any other task's result, such as an add thread's, is
    // ignored here. The search panel's added flags are refreshed even when deletion failed.
    if (!dynamic_cast<DevDeleteThread*>(thread))
        return;
    ui->oSearch->UpdateAddedFlags();
    if (result != 0)
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(result));
}

void DevEncode::doRestart()
{
    if (!CanManage())
        return;
    DevPageUtil::RestartTicked(m_pModel->m_listChecked);
}

void DevEncode::doRemoteConfig()
{
    if (!CanManage())
        return;
    // Exactly one device must be checked. If that identifier has no row, nothing happens and no
    // message is shown.
    if (m_pModel->m_listChecked.size() != 1) {
        PopInfo::Fail(tr("Please select a device."));
        return;
    }
    if (const CDeviceBean* d = FirstChecked())
        CServiceManager::GetInstance()->DevGotoRemoteConfig(d->deviceId, 0);
}

void DevEncode::on_oEncConfigBtn_clicked()
{
    if (!CanManage())
        return;
    // Needs exactly one checked device that has a row, otherwise the no-selection message is
    // shown.
    const CDeviceBean* found = m_pModel->m_listChecked.size() == 1 ? FirstChecked() : nullptr;
    if (!found) {
        PopInfo::Fail(tr("Please select a device."));
        return;
    }
    const CDeviceBean device = *found;
    CChannelBean own;
    // The channel lookup uses the identifier cut to its low 32 bits and zero-extended, so an
    // identifier of 0x100000005 looks up 5.
    CServiceManager::GetInstance()->GetChnInfo(static_cast<long long>(static_cast<quint32>(device.deviceId)), own);
    if ((own.rights & kRightConfigure) == 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(2026));
        return;
    }
    DevPageUtil::OpenDeviceConfig(device);
}

void DevEncode::on_btnTimeSync_clicked()
{
    if (!CanManage())
        return;
    // When this check fails the selection is kept. Once past it, the checks are cleared even if
    // there are no targets.
    if (!DevPageUtil::CanStartTimeSync(m_pModel->m_listChecked, m_pTimeSyncThread->isRunning()))
        return;
    const QList<qint64> targets = DevPageUtil::TimeSyncTargets(m_pModel->m_listChecked);
    if (!targets.isEmpty()) {
        m_pTimeSyncThread->SetDevList(targets);
        m_pTimeSyncThread->start(QThread::InheritPriority);
    }
    m_pModel->m_listChecked.clear();
    m_pModel->Refresh();
}

// Runs queued on the thread's finished signal, so the results are read in this page's thread after
// the run ends.
void DevEncode::TimeSyncfinished()
{
    DevPageUtil::ReportTimeSync(m_pTimeSyncThread->GetResults());
}

void DevEncode::on_btnShowStatus_clicked()
{
    // Toggles the window; on opening it is brought to the front and refreshed. No permission check
    // is made here.
    if (m_pStatusWindow->isHidden()) {
        m_pStatusWindow->show();
        m_pStatusWindow->activateWindow();
        m_pStatusWindow->RefreshStatus();
    } else {
        m_pStatusWindow->hide();
    }
}

void DevEncode::SetSearchPanelVisible(bool shown)
{
    ui->oSearch->SetListVisible(shown);
    // The divider's arrow follows the new state.
    ui->pushButton->setStyleSheet(DividerStyle(shown));
}

void DevEncode::on_pushButton_clicked()
{
    SetSearchPanelVisible(!ui->oSearch->IsListVisible());
}

void DevEncode::addToGroup_slot(ORG_ID lGroupId, QList<CDeviceBean>& oDevList)
{
    if (!CanManage())
        return;
    // Example: with 60 encoders free is 4. A list of 5 is refused with a message naming 4, while a
    // list of 4 starts DevAddThread with 4. With 64 or more encoders nothing is added.
    const int count = EncoderCount();
    if (count >= kMaxDevices) {
        PopInfo::Info(tr("The number of encoding devices reached the upper limit."));
        return;
    }
    const int free = kMaxDevices - count;
    if (oDevList.size() > free) {
        PopInfo::Info(tr("Up to %1 devices are allowed and %2 more can be added. Please set the IP segment again.").arg(kMaxDevices).arg(free));
        return;
    }
    StartTask(new DevAddThread(oDevList, lGroupId, free));
}

void DevEncode::onFilter(QString str)
{
    m_pModel->FilterRows(str);
}

void DevEncode::mouseEnterEncView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void DevEncode::onEncTableViewHeaderClicked(int column)
{
    // Only a press on the first column's header toggles every check.
    if (column == 0)
        m_pModel->ToggleAllChecked();
}

void DevEncode::on_oEncTableView_doubleClicked(QModelIndex)
{
    // Uses the Add button's enabled state as the gate; on_oModifyEncDevBtn_clicked then checks
    // CanManage again.
    if (!ui->oAddEncDevBtn->isEnabled())
        return;
    on_oModifyEncDevBtn_clicked();
}
