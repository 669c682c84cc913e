/*
 * Drives the cloud device page, which has a logged-out panel with Login and Register and a
 * logged-in panel with the account bar, the own and shared device lists and a details window.
 * Bursts of device service events are coalesced into one delayed refresh that pulls all four cloud
 * lists at once. Login, logout, refresh and manage work runs as TaskThreads through StartTask.
 * Their results, and those reported by the login dialog, meet in OnTaskFinished, which picks its
 * reaction by the thread's concrete type.
 */
#include "device_cloud.h"
#include "device_cloud_detail.h"
#include "device_cloud_info.h"
#include "device_cloud_login.h"
#include "device_cloud_login_thread.h"
#include "device_cloud_logout_thread.h"
#include "device_cloud_manage_thread.h"
#include "device_cloud_mine.h"
#include "device_cloud_refresh_thread.h"
#include "device_cloud_share.h"
#include "device_config_ini.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// These are the event types Update reacts to; any other type is ignored.
constexpr int kEventStatus = 0;
constexpr int kEventCloudLists = 2;
constexpr int kEventAddedDeleted = 34;

// Shows the service's text for a failed result code in a popup message.
void Fail(int result)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(result)));
}

QString DividerStyle(bool shown)
{
    // A shown list gets the down images and a hidden one the up images. For example, true yields
    // divider_down_normal.png, divider_down_active.png and divider_down_pressed.png.
    const QString dir = shown ? QStringLiteral("down") : QStringLiteral("up");
    return QStringLiteral("QPushButton{background-image: url(:/pic/widget/divider_%1_normal.png);border:0px;background-repeat:no-repeat;background-position:center;}"
                          "QPushButton:hover{background-image: url(:/pic/widget/divider_%1_active.png);}"
                          "QPushButton:pressed{background-image: url(:/pic/widget/divider_%1_pressed.png);}")
        .arg(dir);
}
} // namespace

void Ui::DevCloud::setupUi(QWidget* w)
{
    w->setObjectName(QStringLiteral("DevCloud"));
    auto* v = new QVBoxLayout(w);
    v->setSpacing(0);
    v->setContentsMargins(0, 0, 0, 0);

    oUnregPanel = new QWidget(w);
    oUnregPanel->setObjectName(QStringLiteral("oUnregPanel"));
    auto* unreg = new QVBoxLayout(oUnregPanel);
    unreg->setSpacing(0);
    unreg->setContentsMargins(0, 0, 0, 0);
    horizontalFrame_2 = new QFrame(oUnregPanel);
    horizontalFrame_2->setObjectName(QStringLiteral("horizontalFrame_2"));
    auto* row = new QHBoxLayout(horizontalFrame_2);
    row->setSpacing(10);
    row->setContentsMargins(1, 8, 0, 9);
    oLoginBtn = new QPushButton(horizontalFrame_2);
    oLoginBtn->setObjectName(QStringLiteral("oLoginBtn"));
    oLoginBtn->setIconSize(QSize(24, 24));
    oRegBtn = new QPushButton(horizontalFrame_2);
    oRegBtn->setObjectName(QStringLiteral("oRegBtn"));
    oRegBtn->setFixedHeight(25);
    oRegBtn->setIconSize(QSize(24, 24));
    divisionLine_12 = new QLabel(horizontalFrame_2);
    divisionLine_12->setObjectName(QStringLiteral("divisionLine_12"));
    row->addWidget(oLoginBtn);
    row->addWidget(oRegBtn);
    row->addWidget(divisionLine_12);
    row->addStretch(1);
    unreg->addWidget(horizontalFrame_2);
    unreg->addStretch(1);
    v->addWidget(oUnregPanel, 1);

    oRegPanel = new QWidget(w);
    oRegPanel->setObjectName(QStringLiteral("oRegPanel"));
    auto* reg = new QVBoxLayout(oRegPanel);
    reg->setSpacing(0);
    reg->setContentsMargins(0, 0, 0, 0);
    oAccount = new QFrame(oRegPanel);
    oAccount->setObjectName(QStringLiteral("oAccount"));
    oAccount->setMinimumHeight(27);
    auto* bar = new QHBoxLayout(oAccount);
    bar->setSpacing(10);
    bar->setContentsMargins(9, 0, 9, 0);
    label_2 = new QLabel(oAccount);
    label_2->setObjectName(QStringLiteral("label_2"));
    lblAccount = new QLabel(oAccount);
    lblAccount->setObjectName(QStringLiteral("lblAccount"));
    lblAccount->setTextFormat(Qt::PlainText);
    btnRefresh = new QPushButton(oAccount);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    btnDevDetails = new QPushButton(oAccount);
    btnDevDetails->setObjectName(QStringLiteral("btnDevDetails"));
    btnSwitchUser = new QPushButton(oAccount);
    btnSwitchUser->setObjectName(QStringLiteral("btnSwitchUser"));
    btnLogout = new QPushButton(oAccount);
    btnLogout->setObjectName(QStringLiteral("btnLogout"));
    for (QWidget* x : {static_cast<QWidget*>(label_2), static_cast<QWidget*>(lblAccount), static_cast<QWidget*>(btnRefresh),
                       static_cast<QWidget*>(btnDevDetails), static_cast<QWidget*>(btnSwitchUser), static_cast<QWidget*>(btnLogout)})
        bar->addWidget(x);
    bar->addStretch(1);
    reg->addWidget(oAccount);
    oMine = new ::DevCloudMine(oRegPanel);
    oMine->setObjectName(QStringLiteral("oMine"));
    reg->addWidget(oMine, 1);
    Divider = new QFrame(oRegPanel);
    Divider->setObjectName(QStringLiteral("Divider"));
    Divider->setFrameShape(QFrame::Box);
    Divider->setFrameShadow(QFrame::Plain);
    Divider->setLineWidth(1);
    auto* d = new QHBoxLayout(Divider);
    d->setSpacing(0);
    d->setContentsMargins(0, 0, 0, 0);
    d->addStretch(1);
    pushButton = new QPushButton(Divider);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setFixedSize(80, 10);
    d->addWidget(pushButton);
    d->addStretch(1);
    reg->addWidget(Divider);
    oShare = new ::DevCloudShare(oRegPanel);
    oShare->setObjectName(QStringLiteral("oShare"));
    reg->addWidget(oShare, 1);
    v->addWidget(oRegPanel, 1);

    oLoginBtn->setText(::DevCloud::tr("Login"));
    oRegBtn->setText(::DevCloud::tr("Register"));
    label_2->setText(::DevCloud::tr("Cloud Account:"));
    btnRefresh->setText(::DevCloud::tr("Refresh"));
    btnDevDetails->setText(::DevCloud::tr("Device Details"));
    btnSwitchUser->setText(::DevCloud::tr("Switch Account"));
    btnLogout->setText(::DevCloud::tr("Exit"));
    // Connects the on_<objectName>_clicked slots by the names set above, so the renames done
    // afterwards in the constructor do not undo these connections.
    QMetaObject::connectSlotsByName(w);
}

DevCloud::DevCloud(QWidget* parent) : WaitTaskWidget(parent, false, false), ui(new Ui::DevCloud)
{
    // Registers CHN_ID as a meta-type name for long long, the argument type of the string-based
    // devDelete_sig connections below.
    qRegisterMetaType<long long>("CHN_ID");
    // 1.
    ui->setupUi(this);
    ui->oLoginBtn->setObjectName(QStringLiteral("btnPublic"));
    ui->oRegBtn->setObjectName(QStringLiteral("btnFour"));
    ui->oAccount->setObjectName(QStringLiteral("ToolPanel3"));
    ui->Divider->setObjectName(QStringLiteral("SearchDivider"));
    for (QPushButton* b : {ui->btnRefresh, ui->btnDevDetails, ui->btnSwitchUser, ui->btnLogout})
        b->setObjectName(QStringLiteral("CommandLinkBtn"));
    // 2.
    m_pDetail = new DevCloudDetail(nullptr);
    m_bLoggedIn = false;
    // 3.
    ui->oUnregPanel->show();
    ui->oRegPanel->hide();
    ShowShareList(true);
    // 4.
    connect(ui->oShare, &DevCloudShare::click_title, this, &DevCloud::on_pushButton_clicked);
    // Update only emits signals, and the coalescing logic runs in OnUpdate through this
    // connection.
    connect(this, &DevCloud::update_sig, this, &DevCloud::OnUpdate);
    connect(ui->oMine, &DevCloudMine::click_AddBtn, this, &DevCloud::OnAddElement);
    connect(ui->oMine, &DevCloudMine::devManage_sig, this, &DevCloud::OnDevManage);
    connect(ui->oShare, &DevCloudShare::devManage_sig, this, &DevCloud::OnDevManage);
    connect(this, SIGNAL(devDelete_sig(CHN_ID)), ui->oMine, SLOT(upateCheckedList(CHN_ID)));
    connect(this, SIGNAL(devDelete_sig(CHN_ID)), ui->oShare, SLOT(upateCheckedList(CHN_ID)));
    // Registers this page as an observer of the device event group so that Update is called, and
    // the destructor detaches it again.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_DEVICE);
    // 5.
    TaskThread* login = nullptr;
    // 6.
    m_bRefreshPending = false;
    // This single-shot timer, together with m_bRefreshPending, turns bursts of events into one
    // refresh.
    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, &DevCloud::OnRefreshDevStatus);
    // 7.
    if (auto settings = DevConfigIni::OpenExisting()) {
        settings->beginGroup(QStringLiteral("DevCloudUser"));
        // Auto-login happens only when RememberPassword was saved as true. The stored password is
        // decrypted for the login thread and written back re-encrypted.
        if (settings->value(QStringLiteral("RememberPassword"), false).toBool()) {
            const QString password = DevConfigIni::DecryptPassword(settings->value(QStringLiteral("Password")).toString());
            const QString user = settings->value(QStringLiteral("User")).toString();
            login = new DevCloudLoginThread(user, password);
            settings->setValue(QStringLiteral("Password"), DevConfigIni::EncryptPassword(password));
        }
        settings->endGroup();
        settings->sync();
    }
    // The task starts only after the settings group is closed and synced. Without a settings file
    // or a remembered password, the page stays on the logged-out panel.
    if (login)
        StartTask(login);
}

DevCloud::~DevCloud()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
    // The details window was created without a Qt parent, so it is deleted here explicitly.
    delete m_pDetail;
    delete ui;
}

void DevCloud::RefreshPage()
{
    // Only a query result of exactly 1 enables the actions; any other value disables them.
    const bool allowed = CServiceManager::GetInstance()->SessionQueryUserPermission(28) == 1;
    ui->oMine->SetRightsEnabled(allowed);
    ui->oShare->SetRightsEnabled(allowed);
    m_pDetail->SetRightsEnabled(allowed);
}

void DevCloud::Update(CEventBean* event)
{
    if (!event)
        return;
    // For type 34 with B equal to 1, id A is first sent through devDelete_sig to both lists'
    // upateCheckedList, and then a refresh is scheduled.
    if (event->type == kEventAddedDeleted && event->B == 1) {
        emit devDelete_sig(event->A);
        emit update_sig();
    } else if (event->type == kEventAddedDeleted || event->type == kEventStatus || event->type == kEventCloudLists) {
        emit update_sig();
    }
}

void DevCloud::OnUpdate()
{
    // The first event starts a 500 ms timer, and later ones are dropped until it fires. For
    // example, five events within 200 ms give a single refresh 500 ms after the first.
    if (m_bRefreshPending)
        return;
    m_bRefreshPending = true;
    m_pTimer->start(500);
}

void DevCloud::OnRefreshDevStatus()
{
    // The flag is cleared before fetching, so events that arrive during or after this refresh
    // schedule a new one.
    m_bRefreshPending = false;
    std::list<CDeviceBean> l0, l1, l2, l3;
    CServiceManager::GetInstance()->DevGetCloudDeviceList(l0, l1, l2, l3);
    // The details window gets the first two lists and, as its managed count, the sizes of the
    // other two added together. With 3 devices for oMine and 2 for oShare, it receives 5.
    m_pDetail->UpdateDevList(l0, l1, static_cast<int>(l2.size() + l3.size()));
    ui->oMine->SetDeviceList(l2, false);
    ui->oShare->SetDeviceList(l3, false);
}

void DevCloud::on_oLoginBtn_clicked()
{
    DevCloudLogin dlg(this);
    // Results that the dialog reports through sig_Finish go through the same type dispatcher as
    // this page's own tasks.
    connect(&dlg, &DevCloudLogin::sig_Finish, this, &DevCloud::OnTaskFinished);
    // Any dialog result other than 1 leaves the login state unchanged.
    if (UiSeam::Exec(&dlg) != 1)
        return;
    std::string user;
    // A failed user query shows the error and keeps the current panel.
    const int result = CServiceManager::GetInstance()->MyCloudGetLoginUser(user);
    if (result != 0) {
        Fail(result);
        return;
    }
    SetLoginState(true);
    ui->lblAccount->setText(QString::fromStdString(user));
}

void DevCloud::on_btnSwitchUser_clicked()
{
    // Switching account reuses the login flow, and the current account stays shown unless that
    // flow succeeds.
    on_oLoginBtn_clicked();
}

void DevCloud::on_oRegBtn_clicked()
{
    CServiceManager::GetInstance()->MyCloudGotoWebUrl(0);
}

void DevCloud::on_btnLogout_clicked()
{
    // The result is handled in OnTaskFinished, and only a success switches back to the logged-out
    // panel.
    StartTask(new DevCloudLogoutThread());
}

void DevCloud::on_btnRefresh_clicked()
{
    StartTask(new DevCloudRefreshThread());
}

void DevCloud::on_btnDevDetails_clicked()
{
    UiSeam::Exec(m_pDetail);
}

void DevCloud::on_pushButton_clicked()
{
    // Toggles against the share list's current visibility, so clicks on the divider and on the
    // list title stay in step.
    ShowShareList(!ui->oShare->IsListVisible());
}

void DevCloud::ShowShareList(bool show)
{
    ui->oShare->SetListVisible(show);
    ui->pushButton->setStyleSheet(DividerStyle(show));
}

void DevCloud::SetLoginState(bool loggedIn)
{
    m_bLoggedIn = loggedIn;
    // Logging in reloads the details window and both lists, while logging out only swaps the
    // panels.
    if (loggedIn) {
        ui->oUnregPanel->hide();
        ui->oRegPanel->show();
        m_pDetail->RefreshDevList();
        ui->oMine->RefreshList();
        ui->oShare->RefreshList();
    } else {
        ui->oUnregPanel->show();
        ui->oRegPanel->hide();
    }
}

void DevCloud::OnAddElement()
{
    DevCloudInfo dlg(this);
    // The dialog is opened with no device, and only a dialog result of 1 reloads the own list.
    dlg.SetDevice(nullptr);
    if (UiSeam::Exec(&dlg) == 1)
        ui->oMine->RefreshList();
}

void DevCloud::OnDevManage(const std::list<DEV_ID>& ids, bool bIsMange)
{
    StartTask(new DevCloudManageThread(ids, bIsMange));
}

void DevCloud::OnTaskResult(int result, TaskThread* thread)
{
    // Sends the base class's task results into the same dispatcher used by the login dialog.
    OnTaskFinished(result, thread);
}

void DevCloud::OnTaskFinished(int result, TaskThread* thread)
{
    if (!thread)
        return;
    // Reacts by the concrete thread type, and thread types not listed here are ignored.
    if (dynamic_cast<DevCloudLoginThread*>(thread)) {
        // A failed login, including the automatic one from the constructor, shows no message and
        // shows the logged-out panel.
        if (result != 0) {
            SetLoginState(false);
            return;
        }
        std::string user;
        CServiceManager::GetInstance()->MyCloudGetLoginUser(user);
        SetLoginState(true);
        ui->lblAccount->setText(QString::fromStdString(user));
    } else if (dynamic_cast<DevCloudLogoutThread*>(thread)) {
        if (result == 0)
            SetLoginState(false);
        else
            Fail(result);
    } else if (dynamic_cast<DevCloudRefreshThread*>(thread)) {
        if (result == 0) {
            ui->oMine->RefreshList();
            ui->oShare->RefreshList();
        } else {
            Fail(result);
        }
    } else if (dynamic_cast<DevCloudManageThread*>(thread)) {
        // A successful manage task shows nothing here.
        if (result != 0)
            Fail(result);
    }
}
