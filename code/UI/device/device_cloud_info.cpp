/*
 * Dialog that either adds a cloud device by name and register code or renames an existing one, the
 * mode being chosen by SetDevice. SetDevice sets the mode flag and hides the widgets the other
 * mode does not use; without a call m_bAdd stays true and OK takes the add path. OK validates the
 * name, calls the service for the current mode and accepts only when the service returns 0. Any
 * other code is shown as text and the dialog stays open.
 */
#include "device_cloud_info.h"
#include "CServiceManager.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {
// Device kind written into every device added from this dialog.
constexpr int kRegisterKind = 36867;

} // namespace

void Ui::DevCloudInfo::setupUi(QDialog* w)
{
    w->setObjectName(QStringLiteral("DevCloudInfo"));
    w->resize(360, 240);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(22, 40, 22, 22);
    layout->addStretch(1);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(19);
    grid->setVerticalSpacing(10);
    oMediaCodeLabel = new QLabel(w);
    oMediaCodeLabel->setObjectName(QStringLiteral("oMediaCodeLabel"));
    oNameEdit = new ::CustomEdit(w);
    oNameEdit->setObjectName(QStringLiteral("oNameEdit"));
    oNameEdit->setFixedSize(220, 20);
    oMediaPortLabel = new QLabel(w);
    oMediaPortLabel->setObjectName(QStringLiteral("oMediaPortLabel"));
    oMediaPortLabel->setMinimumSize(95, 20);
    oRegNumEdit = new ::CustomEdit(w);
    oRegNumEdit->setObjectName(QStringLiteral("oRegNumEdit"));
    oRegNumEdit->setMaximumSize(220, 20);
    syncCloud = new ::CustomCheck(w);
    syncCloud->setObjectName(QStringLiteral("syncCloud"));
    grid->addWidget(oMediaCodeLabel, 0, 0);
    grid->addWidget(oNameEdit, 0, 1);
    grid->addWidget(oMediaPortLabel, 1, 0);
    grid->addWidget(oRegNumEdit, 1, 1);
    grid->addWidget(syncCloud, 2, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    oAddOk = new QPushButton(w);
    oAddOk->setObjectName(QStringLiteral("oAddOk"));
    oAddOk->setFixedWidth(65);
    oAddCancel = new QPushButton(w);
    oAddCancel->setObjectName(QStringLiteral("oAddCancel"));
    oAddCancel->setFixedWidth(65);
    buttons->addWidget(oAddOk);
    buttons->addWidget(oAddCancel);
    layout->addLayout(buttons);
    w->setWindowTitle(QCoreApplication::translate("DevCloudInfo", "Device Info"));
    oMediaCodeLabel->setText(QCoreApplication::translate("DevCloudInfo", "Device Name"));
    oMediaPortLabel->setText(QCoreApplication::translate("DevCloudInfo", "Register Code"));
    oAddOk->setText(QCoreApplication::translate("DevCloudInfo", "OK"));
    oAddCancel->setText(QCoreApplication::translate("DevCloudInfo", "Cancel"));
    // Binds the on_<object>_<signal> slots by the object names set above, so those names must be
    // in place before this call.
    QMetaObject::connectSlotsByName(w);
}

DevCloudInfo::DevCloudInfo(QWidget* parent) : DialogEx(parent), ui(new Ui::DevCloudInfo)
{
    ui->setupUi(this);
    SetTitle(windowTitle());
    ui->oNameEdit->SetRule(EDIT_RULE_ANY, 64, 1);
    ui->oRegNumEdit->SetRule(EDIT_RULE_NONE, 30, 1);
    ui->syncCloud->setChecked(true);
    ui->syncCloud->setText(tr("Sync to Cloud"));
    // Renamed only after setupUi has connected the click slots by name, so the on_oAddOk and
    // on_oAddCancel connections survive the new names.
    ui->oAddOk->setObjectName(QStringLiteral("btnPublic"));
    ui->oAddCancel->setObjectName(QStringLiteral("btnCancel"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

DevCloudInfo::~DevCloudInfo()
{
    delete ui;
}

void DevCloudInfo::SetDevice(const CDeviceBean* device)
{
    // Add mode keeps the register-code row visible and hides the cloud-sync box, which only
    // renaming uses.
    if (!device) {
        m_bAdd = true;
        ui->oAddOk->setText(tr("Add"));
        ui->syncCloud->hide();
        return;
    }
    m_bAdd = false;
    // The device is copied into the dialog, so later changes to the caller's list do not reach it.
    m_device = *device;
    // Rename mode starts from the account's alias for the device rather than its stored name, and
    // hides the register-code row.
    ui->oNameEdit->setText(QString::fromStdString(CServiceManager::GetInstance()->MyCloudGetAlias(device->deviceId)));
    ui->oRegNumEdit->setText(QString::fromStdString(device->registerCode));
    ui->oMediaPortLabel->hide();
    ui->oRegNumEdit->hide();
}

void DevCloudInfo::on_oAddOk_clicked()
{
    const QString name = ui->oNameEdit->text();
    if (name.isEmpty()) {
        PopInfo::Fail(tr("The device name cannot be empty."));
        return;
    }
    // Lengths of 64 or more are rejected, so a 63-character name passes and a 64-character one
    // fails.
    if (name.size() >= 64) {
        PopInfo::Fail(tr("The device name too long."));
        return;
    }
    int result = 0;
    if (m_bAdd) {
        // Shared devices carry no register code, so only adding asks for one.
        if (ui->oRegNumEdit->text().isEmpty()) {
            PopInfo::Fail(tr("Please enter the register code."));
            return;
        }
        m_device.deviceCategory = 0;
        m_device.deviceKind = kRegisterKind;
        m_device.name = name.toUtf8().toStdString();
        m_device.registerCode = ui->oRegNumEdit->text().toUtf8().toStdString();
        // In add mode m_device was never assigned from a device, so the fields not set above keep
        // their default values.
        result = CServiceManager::GetInstance()->DevAddElement(m_device, -1);
    } else {
        // The sync box becomes 1 when ticked and 0 otherwise.
        result = CServiceManager::GetInstance()->MyCloudRenameDevice(m_device.deviceId, name.toUtf8().constData(),
                                                                    ui->syncCloud->isChecked() ? 1 : 0);
    }
    // Result 0 means success; any other value is looked up as error text.
    if (result == 0) {
        accept();
        return;
    }
    PopInfo::Fail(TxtErrCode::GetInstance()->GetText(result));
}

void DevCloudInfo::on_oAddCancel_clicked()
{
    reject();
}
