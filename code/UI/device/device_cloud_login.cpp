/*
 * Frameless cloud login dialog with its own title bar, whose close signal closes the dialog. The
 * constructor fills the fields from the stored account. The login button checks that both fields
 * are filled and hands the credentials to a DevCloudLoginThread through StartTask. OnTaskResult
 * then either saves the account and accepts, or shows the error text and emits sig_Finish.
 */
#include "device_cloud_login.h"
#include "CServiceManager.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "device_cloud_login_thread.h"
#include "device_config_ini.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "widget_title.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {
// Settings group holding the username, the remember flag and the password.
const QString kGroup = QStringLiteral("DevCloudUser");

} // namespace

void Ui::DevCloudLogin::setupUi(QDialog* w)
{
    w->setObjectName(QStringLiteral("DevCloudLogin"));
    w->resize(360, 300);
    auto* outer = new QVBoxLayout(w);
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 1);
    widgetTitle = new ::WidgetTitle(w);
    widgetTitle->setObjectName(QStringLiteral("widgetTitle"));
    widgetTitle->setFixedHeight(30);
    outer->addWidget(widgetTitle);
    frame = new QFrame(w);
    frame->setObjectName(QStringLiteral("frame"));
    auto* body = new QVBoxLayout(frame);
    body->setContentsMargins(22, 0, 22, 22);
    body->addStretch(1);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(19);
    grid->setVerticalSpacing(10);
    lblName = new QLabel(frame);
    lblName->setObjectName(QStringLiteral("lblName"));
    oNameEdit = new ::CustomEdit(frame);
    oNameEdit->setObjectName(QStringLiteral("oNameEdit"));
    lblPassword = new QLabel(frame);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    oPasswordEdit = new ::CustomEdit(frame);
    oPasswordEdit->setObjectName(QStringLiteral("oPasswordEdit"));
    grid->addWidget(lblName, 0, 0);
    grid->addWidget(oNameEdit, 0, 1);
    grid->addWidget(lblPassword, 1, 0);
    grid->addWidget(oPasswordEdit, 1, 1);
    body->addLayout(grid);
    auto* links = new QHBoxLayout();
    cbRemember = new ::CustomCheck(frame);
    cbRemember->setObjectName(QStringLiteral("cbRemember"));
    cbRemember->setMinimumSize(83, 20);
    links->addWidget(cbRemember);
    links->addStretch(1);
    btnForget = new QPushButton(frame);
    btnForget->setObjectName(QStringLiteral("btnForget"));
    btnForget->setMinimumHeight(20);
    links->addWidget(btnForget);
    body->addLayout(links);
    btnReg = new QPushButton(frame);
    btnReg->setObjectName(QStringLiteral("btnReg"));
    body->addWidget(btnReg, 0, Qt::AlignLeft);
    body->addSpacing(10);
    oLogin = new QPushButton(frame);
    oLogin->setObjectName(QStringLiteral("oLogin"));
    oLogin->setMinimumWidth(65);
    // Default but not auto-default, so Enter in the dialog triggers Login while the other buttons
    // never become the default.
    oLogin->setDefault(true);
    oLogin->setAutoDefault(false);
    body->addWidget(oLogin, 0, Qt::AlignHCenter);
    outer->addWidget(frame, 1);

    w->setWindowTitle(QCoreApplication::translate("DevCloudLogin", "Cloud Login"));
    lblName->setText(QCoreApplication::translate("DevCloudLogin", "Username"));
    lblPassword->setText(QCoreApplication::translate("DevCloudLogin", "Password"));
    btnReg->setText(QCoreApplication::translate("DevCloudLogin", "Apply for a new account"));
    btnForget->setText(QCoreApplication::translate("DevCloudLogin", "Forgot Password?"));
    oLogin->setText(QCoreApplication::translate("DevCloudLogin", "Login"));
    // Binds the on_ slots by these object names; the constructor renames buttons only after this.
    QMetaObject::connectSlotsByName(w);
}

DevCloudLogin::DevCloudLogin(QWidget* parent) : WaitTaskDialog(parent), ui(new Ui::DevCloudLogin)
{
    ui->setupUi(this);
    ui->widgetTitle->SetTitle(tr("Cloud Login"));
    ui->cbRemember->setText(tr("Auto Login"));
    ui->widgetTitle->HideMaxButton();
    // Replaces the window flags with a frameless dialog, which is why the custom title bar
    // supplies the close action.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    connect(ui->widgetTitle, &WidgetTitle::closeWdtSig, this, &QDialog::close);
    ui->btnReg->setObjectName(QStringLiteral("CommandLinkBtn"));
    ui->btnForget->setObjectName(QStringLiteral("CommandLinkBtn"));
    // Renamed after setupUi connected the slots by name, so the click slots stay bound even though
    // both link buttons now share one name.
    ui->oLogin->setObjectName(QStringLiteral("btnPublic"));
    ui->oNameEdit->SetRule(EDIT_RULE_ANY, 64, 1);
    ui->oPasswordEdit->SetRule(EDIT_RULE_PASSWORD, 20, 1);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->frame->setFrameShape(QFrame::NoFrame);
    LoadAccount();
}

DevCloudLogin::~DevCloudLogin()
{
    delete ui;
}

void DevCloudLogin::LoadAccount()
{
    // SaveAccount writes the password through EncryptPassword, so it is read back through
    // DecryptPassword.
    ui->oPasswordEdit->setText(DevConfigIni::DecryptPassword(DevConfigIni::Read(kGroup, QStringLiteral("Password"))));
    ui->oNameEdit->setText(DevConfigIni::Read(kGroup, QStringLiteral("User")));
    // The stored flag comes back as text and is turned into a bool through QVariant, matching the
    // bool SaveAccount writes.
    ui->cbRemember->setChecked(QVariant(DevConfigIni::Read(kGroup, QStringLiteral("RememberPassword"))).toBool());
}

void DevCloudLogin::SaveAccount()
{
    auto settings = DevConfigIni::Open();
    settings->beginGroup(kGroup);
    settings->setValue(QStringLiteral("User"), ui->oNameEdit->text());
    const bool remember = ui->cbRemember->isChecked();
    settings->setValue(QStringLiteral("RememberPassword"), remember);
    // Without the remember box an empty string overwrites any earlier password, while the username
    // is always kept.
    settings->setValue(QStringLiteral("Password"), remember ? DevConfigIni::EncryptPassword(ui->oPasswordEdit->text()) : QString());
    settings->endGroup();
    settings->sync();
}

void DevCloudLogin::on_oLogin_clicked()
{
    // Both fields are checked before any thread starts, so empty input never reaches the service.
    if (ui->oNameEdit->text().isEmpty()) {
        PopInfo::Fail(tr("Please enter the username."));
        return;
    }
    if (ui->oPasswordEdit->text().isEmpty()) {
        PopInfo::Fail(tr("Please enter the password."));
        return;
    }
    // Login runs on a worker thread; the outcome comes back in OnTaskResult.
    StartTask(new DevCloudLoginThread(ui->oNameEdit->text(), ui->oPasswordEdit->text()));
}

void DevCloudLogin::on_btnReg_clicked()
{
    // The argument selects the page: this button passes 0, the forgot-password button 1.
    CServiceManager::GetInstance()->MyCloudGotoWebUrl(0);
}

void DevCloudLogin::on_btnForget_clicked()
{
    CServiceManager::GetInstance()->MyCloudGotoWebUrl(1);
}

void DevCloudLogin::OnTaskResult(int result, TaskThread* thread)
{
    // The account is saved only after a successful login, so a failed attempt leaves the stored
    // values unchanged.
    if (result == 0) {
        SaveAccount();
        accept();
        return;
    }
    PopInfo::Fail(TxtErrCode::GetInstance()->GetText(result));
    // sig_Finish is emitted only on failure; success closes the dialog through accept instead.
    emit sig_Finish(result, thread);
}
