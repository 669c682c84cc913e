/*
 * Edits one device's name, address, port and credentials, or in batch mode only the credentials.
 * The constructor fills the fields from the given device. on_okBtn_clicked checks them, stores the
 * credentials in the config ini and accepts; the caller then copies the values into its own device
 * with GetDeviceInfo. In batch mode the name, address and port rows are hidden and GetDeviceInfo
 * leaves those fields untouched.
 */
#include "device_encode_editdlg.h"
#include "custom_edit.h"
#include "dev_addredit.h"
#include "device_config_ini.h"
#include "dialog_title.h"
#include "pop_info.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The okBtn and cancleBtn object names must stay as they are until connectSlotsByName has run,
// because it binds on_okBtn_clicked and on_cancleBtn_clicked by name.
void Ui::DevEncodeManageEditDlg::setupUi(QDialog* dlg)
{
    dlg->setObjectName(QStringLiteral("DevEncodeManageEditDlg"));
    dlg->resize(360, 300);
    verticalLayout = new QVBoxLayout(dlg);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(22, 40, 22, 18);
    verticalLayout->addSpacing(10);
    formLayout = new QFormLayout();
    formLayout->setObjectName(QStringLiteral("formLayout"));
    formLayout->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto label_ = [dlg](const char* name) {
        auto* l = new QLabel(dlg);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    label = label_("label");
    devNameEdit = new ::CustomEdit(dlg);
    devNameEdit->setObjectName(QStringLiteral("devNameEdit"));
    lblAddr = label_("lblAddr");
    ipWidget = new ::DevAddrEdit(dlg);
    ipWidget->setObjectName(QStringLiteral("ipWidget"));
    ipWidget->setFocusPolicy(Qt::StrongFocus);
    lblPort = label_("lblPort");
    portEdit = new ::CustomEdit(dlg);
    portEdit->setObjectName(QStringLiteral("portEdit"));
    label_3 = label_("label_3");
    userNameEdit = new ::CustomEdit(dlg);
    userNameEdit->setObjectName(QStringLiteral("userNameEdit"));
    label_4 = label_("label_4");
    passWordEdit = new ::CustomEdit(dlg);
    passWordEdit->setObjectName(QStringLiteral("passWordEdit"));
    formLayout->addRow(label, devNameEdit);
    formLayout->addRow(lblAddr, ipWidget);
    formLayout->addRow(lblPort, portEdit);
    formLayout->addRow(label_3, userNameEdit);
    formLayout->addRow(label_4, passWordEdit);
    verticalLayout->addLayout(formLayout);
    verticalLayout->addStretch(1);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->addStretch(1);
    okBtn = new QPushButton(dlg);
    okBtn->setObjectName(QStringLiteral("okBtn"));
    cancleBtn = new QPushButton(dlg);
    cancleBtn->setObjectName(QStringLiteral("cancleBtn"));
    horizontalLayout->addWidget(okBtn);
    horizontalLayout->addWidget(cancleBtn);
    verticalLayout->addLayout(horizontalLayout);
    // Tab order follows the form from top to bottom, then OK and Cancel.
    QWidget::setTabOrder(devNameEdit, ipWidget);
    QWidget::setTabOrder(ipWidget, portEdit);
    QWidget::setTabOrder(portEdit, userNameEdit);
    QWidget::setTabOrder(userNameEdit, passWordEdit);
    QWidget::setTabOrder(passWordEdit, okBtn);
    QWidget::setTabOrder(okBtn, cancleBtn);
    retranslateUi(dlg);
    QMetaObject::connectSlotsByName(dlg);
}

void Ui::DevEncodeManageEditDlg::retranslateUi(QDialog* dlg)
{
    dlg->setWindowTitle(::DevEncodeManageEditDlg::tr("Device Info"));
    label->setText(::DevEncodeManageEditDlg::tr("Device Name"));
    lblAddr->setText(::DevEncodeManageEditDlg::tr("IP/Domain"));
    lblPort->setText(::DevEncodeManageEditDlg::tr("Port"));
    label_3->setText(::DevEncodeManageEditDlg::tr("Username"));
    label_4->setText(::DevEncodeManageEditDlg::tr("Password"));
    okBtn->setText(::DevEncodeManageEditDlg::tr("OK"));
    cancleBtn->setText(::DevEncodeManageEditDlg::tr("Cancel"));
}

// The device is only read; the dialog never changes it.
DevEncodeManageEditDlg::DevEncodeManageEditDlg(const CDeviceBean& device, QWidget* parent, bool batch)
    : DialogEx(parent), ui(new Ui::DevEncodeManageEditDlg), m_bBatch(batch)
{
    ui->setupUi(this);
    // Address kind 2 switches the label to Domain and hides the port row. Batch mode then hides
    // the name, address and port rows whatever the kind.
    const bool ddns = device.addressKind == 2;
    ui->lblAddr->setText(ddns ? tr("Domain") : tr("IP/Domain"));
    ui->lblPort->setVisible(!ddns);
    ui->portEdit->setVisible(!ddns);
    if (batch) {
        for (QWidget* w : {static_cast<QWidget*>(ui->lblPort), static_cast<QWidget*>(ui->portEdit),
                           static_cast<QWidget*>(ui->lblAddr), static_cast<QWidget*>(ui->ipWidget),
                           static_cast<QWidget*>(ui->label), static_cast<QWidget*>(ui->devNameEdit)})
            w->setVisible(false);
    }
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->devNameEdit->SetRule(EDIT_RULE_ANY, 64, 1);
    ui->portEdit->SetNumRange(65535, 1, nullptr);
    ui->userNameEdit->SetRule(EDIT_RULE_WORD, 32, 1);
    ui->passWordEdit->SetRule(EDIT_RULE_PASSWORD, 32, 0);
    ui->devNameEdit->setText(QString::fromStdString(device.name));
    ui->ipWidget->setText(QString::fromStdString(device.address));
    ui->userNameEdit->setText(QString::fromStdString(device.userName));
    ui->passWordEdit->setText(QString::fromStdString(device.password));
    ui->portEdit->setText(QString::number(device.port));
    // Renamed after connectSlotsByName has bound the slots, so the clicks stay connected.
    ui->okBtn->setObjectName(QStringLiteral("btnPublic"));
    ui->cancleBtn->setObjectName(QStringLiteral("btnCancel"));
    if (m_titleBar)
        m_titleBar->GetMaxButton()->hide();
}

DevEncodeManageEditDlg::~DevEncodeManageEditDlg()
{
    delete ui;
}

void DevEncodeManageEditDlg::GetDeviceInfo(CDeviceBean& device) const
{
    // In batch mode only the credentials are written, so the caller's name, address and port
    // survive.
    if (!m_bBatch) {
        device.name = ui->devNameEdit->text().toStdString();
        device.address = ui->ipWidget->text().toStdString();
        device.port = ui->portEdit->text().toInt();
    }
    device.userName = ui->userNameEdit->text().toStdString();
    device.password = ui->passWordEdit->text().toStdString();
}

// Checks run in order, and the first failure shows its message and keeps the dialog open. An empty
// name or address passes only in batch mode, and a name of 64 characters or more always fails (63
// passes). The username must not be empty, but the password may be. Batch credentials go to
// BatchUser and BatchPassword, which EditDevicesBatch reads back as its next seed; single edits go
// to User and Password.
void DevEncodeManageEditDlg::on_okBtn_clicked()
{
    const QString name = ui->devNameEdit->text();
    if (name.isEmpty() && !m_bBatch) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("The device name cannot be empty.")));
        return;
    }
    if (name.size() >= 64) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("The device name too long.")));
        return;
    }
    if (ui->ipWidget->text().isEmpty() && !m_bBatch) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("The IP/domain cannot be empty.")));
        return;
    }
    if (ui->userNameEdit->text().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please enter the username.")));
        return;
    }
    if (m_bBatch)
        DevConfigIni::WriteCredentials(QStringLiteral("EncoderUserInfo"), QStringLiteral("BatchUser"), ui->userNameEdit->text(),
                                       QStringLiteral("BatchPassword"), ui->passWordEdit->text());
    else
        DevConfigIni::WriteCredentials(QStringLiteral("EncoderUserInfo"), QStringLiteral("User"), ui->userNameEdit->text(),
                                       QStringLiteral("Password"), ui->passWordEdit->text());
    accept();
}

void DevEncodeManageEditDlg::on_cancleBtn_clicked()
{
    // Closing without accept leaves a result other than Accepted, which the callers treat as
    // cancel.
    close();
}
