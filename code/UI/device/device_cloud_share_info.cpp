/*
 * A modal dialog that shares one of the account's own cloud devices with another account.
 * SetDevice fills the read-only name and the permission choices from the device. on_btnOk_clicked
 * checks the inputs, sends them with MyCloudShareDevice and accepts only when that returns 0,
 * while Cancel rejects. The device id starts at -1 and changes only through SetDevice.
 */
#include "device_cloud_share_info.h"
#include "CServiceManager.h"
#include "custom_datetimeedit.h"
#include "custom_edit.h"
#include "multiline_edit.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCoreApplication>

// Builds a fixed 360 x 300 form; this setupUi never calls connectSlotsByName, so the constructor
// connects the two buttons explicitly.
void Ui::DevCloudShareInfo::setupUi(QDialog* w)
{
    w->setObjectName(QStringLiteral("DevCloudShareInfo"));
    w->setFixedSize(360, 300);
    auto* v = new QVBoxLayout(w);
    v->setSpacing(40);
    v->setContentsMargins(22, 40, 22, 22);
    auto* form = new QFormLayout();
    form->setHorizontalSpacing(19);
    form->setVerticalSpacing(10);
    auto label = [w](const char* name, const char* text) {
        auto* l = new QLabel(QCoreApplication::translate("DevCloudShareInfo", text), w);
        l->setObjectName(QLatin1String(name));
        l->setMinimumSize(75, 20);
        return l;
    };
    oNameEdit = new ::CustomEdit(w);
    oNameEdit->setObjectName(QStringLiteral("oNameEdit"));
    oNameEdit->setFixedSize(160, 20);
    // setText in SetDevice cuts a longer name to this 32-character cap; the field is disabled, so
    // the user never types here.
    oNameEdit->setMaxLength(32);
    oSharedToEdit = new ::CustomEdit(w);
    oSharedToEdit->setObjectName(QStringLiteral("oSharedToEdit"));
    oSharedToEdit->setFixedSize(160, 20);
    dateTimeEdit = new ::CustomDateTimeEdit(w);
    dateTimeEdit->setObjectName(QStringLiteral("dateTimeEdit"));
    dateTimeEdit->setFixedSize(160, 20);
    dateTimeEdit->setDisplayFormat(QStringLiteral("yyyy/M/d H:mm"));
    dateTimeEdit->setCalendarPopup(true);
    cbxUsers = new QComboBox(w);
    cbxUsers->setObjectName(QStringLiteral("cbxUsers"));
    cbxUsers->setFixedSize(160, 20);
    oDesc = new ::MulitLineEdit(w);
    oDesc->setObjectName(QStringLiteral("oDesc"));
    oDesc->setFixedSize(160, 45);
    form->addRow(label("label", QT_TRANSLATE_NOOP("DevCloudShareInfo", "Device Name")), oNameEdit);
    form->addRow(label("label_2", QT_TRANSLATE_NOOP("DevCloudShareInfo", "Share To")), oSharedToEdit);
    form->addRow(label("label_3", QT_TRANSLATE_NOOP("DevCloudShareInfo", "Valid Until")), dateTimeEdit);
    form->addRow(label("label_4", QT_TRANSLATE_NOOP("DevCloudShareInfo", "User Permissions")), cbxUsers);
    form->addRow(label("label_5", QT_TRANSLATE_NOOP("DevCloudShareInfo", "Description")), oDesc);
    v->addLayout(form);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btnOk = new QPushButton(QCoreApplication::translate("DevCloudShareInfo", "OK"), w);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setFixedWidth(65);
    btnCancel = new QPushButton(QCoreApplication::translate("DevCloudShareInfo", "Cancel"), w);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setFixedWidth(65);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    v->addLayout(buttons);
    w->setWindowTitle(QCoreApplication::translate("DevCloudShareInfo", "Share My Cloud Device"));
}

DevCloudShareInfo::DevCloudShareInfo(QWidget* parent) : DialogEx(parent), ui(new Ui::DevCloudShareInfo)
{
    ui->setupUi(this);
    connect(ui->btnOk, &QPushButton::clicked, this, &DevCloudShareInfo::on_btnOk_clicked);
    connect(ui->btnCancel, &QPushButton::clicked, this, &DevCloudShareInfo::on_btnCancel_clicked);
    SetTitle(windowTitle());
    ui->oNameEdit->setEnabled(false);
    ui->oSharedToEdit->SetRule(EDIT_RULE_ANY, 64, 1);
    ui->oDesc->SetLengthRange(30, 0);
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Renaming btnOk does not affect its click handling, because that was connected explicitly
    // above and not by name.
    ui->btnOk->setObjectName(QStringLiteral("btnPublic"));
    ui->cbxUsers->setView(new QListView(ui->cbxUsers));
    ui->dateTimeEdit->setObjectName(QStringLiteral("PopupDateTimeEdit"));
    // The default expiry is midnight at the start of today moved one month ahead, so it is later
    // than now and passes the check in on_btnOk_clicked.
    ui->dateTimeEdit->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)).addMonths(1));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Stays -1 until SetDevice receives a non-null device.
    m_lDevId = -1;
}

DevCloudShareInfo::~DevCloudShareInfo()
{
    delete ui;
}

void DevCloudShareInfo::SetDevice(const CDeviceBean* device)
{
    // nullptr leaves the id at -1 and the permission box empty, so OK then stops at the
    // user-rights check.
    if (!device)
        return;
    m_lDevId = device->deviceId;
    ui->oNameEdit->setText(QString::fromStdString(device->name));
    // The permission text is split on ';', so "view;control" gives two entries, while an empty
    // text gives one empty entry that also fails the rights check.
    const QStringList rights = QString::fromStdString(device->sharePermissions).split(QLatin1Char(';'));
    ui->cbxUsers->addItems(rights);
}

void DevCloudShareInfo::on_btnOk_clicked()
{
    if (ui->oSharedToEdit->text().isEmpty()) {
        PopInfo::Fail(tr("Please enter the username to share with."));
        return;
    }
    if (ui->cbxUsers->currentText().isEmpty()) {
        PopInfo::Fail(tr("Please select the user rights."));
        return;
    }
    // The expiry must be strictly after now; a value equal to the current time is refused.
    if (QDateTime::currentDateTime() >= ui->dateTimeEdit->dateTime()) {
        PopInfo::Fail(tr("The time when the sharing expires cannot be earlier than the current time."));
        return;
    }
    CShareDevInfo info;
    info.devName = ui->oNameEdit->text().toUtf8().toStdString();
    info.otherAccount = ui->oSharedToEdit->text().toUtf8().toStdString();
    info.permission = ui->cbxUsers->currentText().toUtf8().toStdString();
    info.description = ui->oDesc->toPlainText().toUtf8().toStdString();
    // Stored as seconds since the epoch, taken from the edit's date and time.
    info.validUntil = ui->dateTimeEdit->dateTime().toSecsSinceEpoch();
    const int result = CServiceManager::GetInstance()->MyCloudShareDevice(m_lDevId, info);
    // On a non-zero code the dialog stays open and shows the error text. Only 0 reaches accept(),
    // whose result of 1 is what the calling table checks before it reloads.
    if (result != 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(result));
        return;
    }
    accept();
}

void DevCloudShareInfo::on_btnCancel_clicked()
{
    reject();
}
