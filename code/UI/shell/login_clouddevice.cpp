/*
 * A modal dialog listing the cloud account's devices from the service manager. An online row can
 * be chosen by a click and confirmed with OK or a double click. Confirming logs into the device,
 * saves it in the startup login parameters and ends the dialog with the login's return code, while
 * closing or rejecting ends it with -1. Network detection runs one GetNatTypeThread at a time,
 * using the area from SetServerArea, and shows the result when its queued signal arrives.
 */
#include "login_clouddevice.h"
#include "login_dlg.h"
#include "my_messagbox.h"
#include "txt_errcode.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QShowEvent>

namespace {
// Icons of the detect button: idle, and while a detection runs.
const char* const kIdleIcon = ":/pic/button/probe_enable.png";
const char* const kTestingIcon = ":/pic/button/probe_disable.png";
} // namespace

CloudDevListItem::CloudDevListItem(QListWidget* view, const CCloudDevBean& device, bool choosable)
    : QListWidgetItem(view, 0), m_device(device), m_choosable(choosable)
{
}

void GetNatTypeThread::run()
{
    // A failed call reports 1, the index of "Failed" in OnSetNatType's table; otherwise the
    // service's type is sent, or -1 if the service left it unset.
    int type = -1;
    const int rc = CServiceManager::GetInstance()->GetNatType(m_area, type);
    emit nat_type(rc != 0 ? 1 : type);
}

LoginCloudDevice::LoginCloudDevice(QWidget* parent) : DialogEx(parent)
{
    resize(338, 400);
    SetTitle(tr("Select Device"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 30, 0, 0);
    auto* body = new QWidget(this);
    outer->addWidget(body);
    label = new QLabel(tr("Please select one VMS device."), body);
    refreshBtn = new QPushButton(body);
    CoudDevList = new QListWidget(body);
    auto* frame = new QFrame(body);
    frame->setFrameShape(QFrame::StyledPanel);
    delect = new QPushButton(tr("Network Detect"), frame);
    okBtn = new QPushButton(tr("OK"), frame);
    label_mess = new QLabel(frame);
    label_mess->setTextFormat(Qt::PlainText);

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addStretch();
    top->addWidget(refreshBtn);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(delect);
    buttons->addStretch();
    buttons->addWidget(okBtn);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(buttons);
    frameLayout->addWidget(label_mess);
    auto* layout = new QVBoxLayout(body);
    layout->addLayout(top);
    layout->addWidget(CoudDevList);
    layout->addWidget(frame);

    delect->setIcon(QIcon(QString::fromLatin1(kIdleIcon)));
    label_mess->hide();
    refreshBtn->setObjectName(QStringLiteral("IconToolBtn_Refresh"));
    CoudDevList->setObjectName(QStringLiteral("cloudDevList"));
    okBtn->setObjectName(QStringLiteral("btnOk"));
    setModal(true);
    CoudDevList->setMovement(QListView::Static);
    CoudDevList->setViewMode(QListView::ListMode);
    CoudDevList->setIconSize(QSize(30, 19));

    connect(CoudDevList, &QListWidget::itemClicked, this, &LoginCloudDevice::onItemClicked);
    connect(CoudDevList, &QListWidget::itemDoubleClicked, this, &LoginCloudDevice::onItemDoubleClicked);
    connect(okBtn, &QPushButton::clicked, this, &LoginCloudDevice::onBtnOkClicked);
    connect(refreshBtn, &QPushButton::clicked, this, &LoginCloudDevice::onRefreshDevList);
    connect(delect, &QPushButton::clicked, this, &LoginCloudDevice::OnGetNatType);
}

// Waits for a detection still running so the thread is not deleted while run executes.
LoginCloudDevice::~LoginCloudDevice()
{
    if (m_natThread) {
        m_natThread->wait();
        delete m_natThread;
    }
}

// Loading and filling happen on each call; the area from SetServerArea is read only when a
// detection starts.
void LoginCloudDevice::SetCloudAccount(const QString& account)
{
    m_account = account;
    LoadDeviceList();
    FillDeviceList();
}

void LoginCloudDevice::SetServerArea(int area)
{
    m_area = area;
}

void LoginCloudDevice::LoadDeviceList()
{
    m_devices.clear();
    const int rc = CServiceManager::GetInstance()->SessiongGetCloudDeviceInfo(m_devices);
    // On error the message is shown and the list is still filled, from the cleared device list.
    if (rc != 0)
        MyMessagBox::ShowMessage(MSG_BOX_OK, TxtErrCode::GetInstance()->GetText(rc));
}

void LoginCloudDevice::FillDeviceList()
{
    CoudDevList->clear();
    SetTitle(tr("Select Device"));
    label->setText(tr("Please select one VMS device."));
    delect->setText(tr("Network Detect"));
    okBtn->setText(tr("OK"));
    // Header row with an empty device and no flags, so it can be neither selected nor chosen.
    auto* first = new CloudDevListItem(CoudDevList, CCloudDevBean(), false);
    first->setText(tr("Cloud Account") + QStringLiteral("  ") + m_account);
    first->setFlags(Qt::NoItemFlags);
    first->setSizeHint(QSize(100, 30));
    for (const CCloudDevBean& d : m_devices) {
        // Choosable for any non-zero online value, but enabled only for 1: a device with nOnline 2
        // is shown offline, and onItemClicked rejects it.
        auto* row = new CloudDevListItem(CoudDevList, d, d.nOnline != 0);
        row->setText(QString::fromStdString(d.strName));
        row->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (d.nOnline == 1) {
            row->setIcon(QIcon(QStringLiteral(":/pic/tree_node/vms_online.png")));
            row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        } else {
            row->setIcon(QIcon(QStringLiteral(":/pic/tree_node/vms_offline.png")));
            row->setFlags(Qt::NoItemFlags);
        }
    }
}

void LoginCloudDevice::onItemClicked(QListWidgetItem* item)
{
    // A row of another type, or null, changes nothing.
    auto* row = dynamic_cast<CloudDevListItem*>(item);
    // Only an online row can become the choice (an offline row is never enabled).
    if (row && row->m_choosable && (row->flags() & Qt::ItemIsEnabled))
        m_chosen = row->m_device;
}

void LoginCloudDevice::onItemDoubleClicked(QListWidgetItem* item)
{
    onItemClicked(item);
    onBtnOkClicked();
}

void LoginCloudDevice::onBtnOkClicked()
{
    // With no chosen row the dialog stays open.
    if (m_chosen.strDeviceId.empty()) {
        MyMessagBox::ShowMessage(MSG_BOX_OK, tr("Please select one device."));
        return;
    }
    if (LoginDlg* login = LoginDlg::GetInstance())
        login->HideFrame(true);
    CServiceManager* svc = CServiceManager::GetInstance();
    const int rc = svc->SessionLoginCloudDev(m_chosen);
    if (rc == 0) {
        CStartupParam param;
        // Reads the stored startup parameters and changes only the device and user name before
        // saving.
        svc->GetSysConfig(SYS_CFG_STARTUP, &param);
        param.strCloudDevice = m_chosen.strDeviceId;
        param.strLoginUserName = m_chosen.strAccount;
        svc->SessionSaveLoginParam(param);
    }
    // The choice and selection are cleared on success or failure, so the next use needs a new
    // click; done(rc) makes exec return 0 after a successful login.
    m_chosen.strDeviceId.clear();
    CoudDevList->setCurrentItem(nullptr);
    done(rc);
}

void LoginCloudDevice::onBtnCancelClicked()
{
    OnCloseWindow();
}

void LoginCloudDevice::OnCloseWindow()
{
    label_mess->hide();
    done(-1);
}

// Escape and the window's close go through OnCloseWindow, ending with -1.
void LoginCloudDevice::reject()
{
    OnCloseWindow();
}

void LoginCloudDevice::onRefreshDevList()
{
    LoadDeviceList();
    FillDeviceList();
}

void LoginCloudDevice::showEvent(QShowEvent* event)
{
    DialogEx::showEvent(event);
    // Placed 100 pixels right of the login dialog, level with it.
    if (LoginDlg* login = LoginDlg::GetInstance())
        move(login->x() + 100, login->y());
}

void LoginCloudDevice::OnGetNatType()
{
    // Only one detection runs at a time; the button stays disabled until OnSetNatType.
    if (m_natThread)
        return;
    label_mess->setText(tr("Detecting... Please wait."));
    label_mess->show();
    delect->setEnabled(false);
    delect->setIcon(QIcon(QString::fromLatin1(kTestingIcon)));
    m_natThread = new GetNatTypeThread(m_area);
    // Queued, so OnSetNatType runs in the dialog's thread.
    connect(m_natThread, &GetNatTypeThread::nat_type, this, &LoginCloudDevice::OnSetNatType, Qt::QueuedConnection);
    m_natThread->start();
}

void LoginCloudDevice::OnSetNatType(int code)
{
    static const char* const texts[] = {
        QT_TR_NOOP("NAT Type: Unidentified"),
        QT_TR_NOOP("Failed"),
        QT_TR_NOOP("NAT Type: No NAT, public IP, no firewall"),
        QT_TR_NOOP("NAT Type: UDP blocked"),
        QT_TR_NOOP("NAT Type: Full cone NAT"),
        QT_TR_NOOP("NAT Type: Restricted cone NAT"),
        QT_TR_NOOP("NAT Type: Port restricted cone NAT"),
        QT_TR_NOOP("NAT Type: Symmetric NAT"),
        QT_TR_NOOP("NAT Type: No NAT, public IP, symmetric UDP firewall")};
    // A code outside the table, such as -1, leaves the "Detecting" text in place.
    if (code >= 0 && code < int(sizeof(texts) / sizeof(texts[0])))
        label_mess->setText(tr(texts[code]));
    delect->setEnabled(true);
    delect->setIcon(QIcon(QString::fromLatin1(kIdleIcon)));
    // The thread has already sent its result. Waiting for run to return before deleting the thread
    // and clearing the pointer lets a new detection start.
    if (m_natThread) {
        m_natThread->quit();
        m_natThread->wait();
        delete m_natThread;
        m_natThread = nullptr;
    }
}
