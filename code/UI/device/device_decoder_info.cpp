/*
 * Builds the add/edit dialog for one decoder, checks its fields on confirm and sends the record to
 * the service as an add or a modify. The username and password are prefilled from the
 * DecoderUserInfo settings group, with the stored password passed through DecryptPassword. They
 * are written back only after the service call succeeds.
 */
#include "device_decoder_info.h"
#include "CServiceManager.h"
#include "custom_edit.h"
#include "dev_addredit.h"
#include "device_config_ini.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DevDecoderInfo::DevDecoderInfo(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("DevDecoderInfo"));
    resize(350, 269);
    setWindowTitle(tr("Device Info"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 40, 22, 22);
    layout->addStretch(1);
    auto* grid = new QGridLayout();
    // Row r gets its label in column 0 and a 160x20 field in column 1; rows start at 1.
    auto row = [this, grid](int r, const char* labelName, const QString& text, QWidget* field) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(labelName));
        l->setMinimumSize(75, 20);
        field->setFixedSize(160, 20);
        grid->addWidget(l, r, 0);
        grid->addWidget(field, r, 1);
    };
    m_name = new CustomEdit(this);
    m_name->setObjectName(QStringLiteral("oDcNameEdit"));
    row(1, "label", tr("Device Name"), m_name);
    m_address = new DevAddrEdit(this);
    m_address->setObjectName(QStringLiteral("ipWidget"));
    m_address->setFocusPolicy(Qt::StrongFocus);
    row(2, "label_2", tr("IP/Domain"), m_address);
    m_port = new CustomEdit(this);
    m_port->setObjectName(QStringLiteral("oDcPortEdit"));
    row(3, "label_5", tr("Port"), m_port);
    m_user = new CustomEdit(this);
    m_user->setObjectName(QStringLiteral("oDcUserNameEdit"));
    row(4, "label_3", tr("Username"), m_user);
    m_password = new CustomEdit(this);
    m_password->setObjectName(QStringLiteral("oDcPasswordEdit"));
    row(5, "label_4", tr("Password"), m_password);
    layout->addLayout(grid);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    m_addBtn = new QPushButton(tr("Add"), this);
    m_addBtn->setObjectName(QStringLiteral("addBtn"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancleBtn"));
    buttons->addWidget(m_addBtn);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // This runs while the buttons are still named addBtn and CancleBtn, so on_addBtn_clicked and
    // on_CancleBtn_clicked get bound. The renames below do not undo that.
    QMetaObject::connectSlotsByName(this);
    m_name->SetRule(EDIT_RULE_ANY, 64, 1);
    m_user->SetRule(EDIT_RULE_WORD, 32, 1);
    m_password->SetRule(EDIT_RULE_PASSWORD, 32, 0);
    m_port->SetNumRange(65535, 1, nullptr);
    m_addBtn->setObjectName(QStringLiteral("btnPublic"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_bAdd = true;
    // The group must be set before LoadUserInfo reads from it.
    m_strGroup = QStringLiteral("DecoderUserInfo");
    LoadUserInfo();
}

void DevDecoderInfo::LoadUserInfo()
{
    m_user->setText(DevConfigIni::Read(m_strGroup, QStringLiteral("User")));
    m_password->setText(DevConfigIni::DecryptPassword(DevConfigIni::Read(m_strGroup, QStringLiteral("Password"))));
}

void DevDecoderInfo::SaveUserInfo()
{
    DevConfigIni::WriteCredentials(m_strGroup, QStringLiteral("User"), m_user->text(), QStringLiteral("Password"), m_password->text());
}

void DevDecoderInfo::SetDevice(CDeviceBean* device)
{
    // In add mode the name and address stay empty and the saved credentials stay in place.
    if (!device) {
        m_bAdd = true;
        m_port->setText(QStringLiteral("82"));
        m_addBtn->setText(tr("Add"));
        return;
    }
    // In edit mode only the name, address and port come from the record; username and password
    // keep the saved values.
    m_name->setText(QString::fromStdString(device->name));
    m_address->setText(QString::fromStdString(device->address));
    m_port->setText(QString::number(device->port));
    // The full record is kept, so fields the dialog does not show are carried into the modify
    // call.
    m_device = *device;
    m_bAdd = false;
    m_addBtn->setText(tr("OK"));
}

void DevDecoderInfo::on_addBtn_clicked()
{
    auto fail = [](const QString& text) { PopInfo::GetInstance()->ShowMsg(PopMsg(0, text)); };
    // The fields are checked in the order name, address, username, and the first empty one stops
    // the save; password and port may be empty, and an empty port converts to 0.
    if (m_name->text().isEmpty()) {
        fail(tr("The device name cannot be empty."));
        return;
    }
    if (m_address->text().isEmpty()) {
        fail(tr("The IP/domain cannot be empty."));
        return;
    }
    if (m_user->text().isEmpty()) {
        fail(tr("The username cannot be empty."));
        return;
    }
    m_device.name = m_name->text().toStdString();
    m_device.address = m_address->text().toStdString();
    m_device.port = m_port->text().toInt();
    m_device.userName = m_user->text().toStdString();
    m_device.password = m_password->text().toStdString();
    // These values are set on every save, in edit mode too, so they replace whatever the record
    // held.
    m_device.deviceCategory = 1;
    m_device.deviceKind = 130;
    m_device.addressKind = 1;
    // The service receives a copy, so nothing the call does to its argument reaches m_device.
    CDeviceBean copy = m_device;
    const int rc = m_bAdd ? CServiceManager::GetInstance()->DevAddElement(copy, -1)
                          : CServiceManager::GetInstance()->DevModifyElement(copy);
    // On failure the dialog stays open and the credentials are not saved.
    if (rc != 0) {
        fail(TxtErrCode::GetInstance()->GetText(rc));
        return;
    }
    SaveUserInfo();
    accept();
}

void DevDecoderInfo::on_CancleBtn_clicked()
{
    reject();
}
