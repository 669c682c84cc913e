/*
 * Builds and runs the acknowledge-alarm dialog: a disabled field with the session user's name, a
 * plain-text remarks box and OK and Cancel buttons. SetAlarms reads the session user and stores
 * the alarm identifiers only if that read succeeds. OK passes the identifiers and remarks to the
 * service manager's AlarmCheck. On success it emits removeData_sig, then addData_sig, and accepts.
 * On failure it shows the error text and the dialog stays open.
 */
#include "alarm_record_confirmdlg.h"
#include "CServiceManager.h"
#include "multiline_edit.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCoreApplication>

void Ui::AlarmRecordConfirmDlg::setupUi(QDialog* dlg)
{
    if (dlg->objectName().isEmpty())
        dlg->setObjectName(QStringLiteral("AlarmRecordConfirmDlg"));
    dlg->resize(416, 329);
    verticalLayout = new QVBoxLayout(dlg);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // The title bar of the dialog covers the top 30 pixels.
    verticalLayout->setContentsMargins(20, 50, 20, 20);
    formLayout = new QFormLayout();
    formLayout->setObjectName(QStringLiteral("formLayout"));
    label = new QLabel(dlg);
    label->setObjectName(QStringLiteral("label"));
    formLayout->setWidget(0, QFormLayout::LabelRole, label);
    userEdit = new QLineEdit(dlg);
    userEdit->setObjectName(QStringLiteral("userEdit"));
    // The acknowledging user is shown but cannot be edited.
    userEdit->setEnabled(false);
    userEdit->setMinimumWidth(150);
    formLayout->setWidget(0, QFormLayout::FieldRole, userEdit);
    label_2 = new QLabel(dlg);
    label_2->setObjectName(QStringLiteral("label_2"));
    formLayout->setWidget(1, QFormLayout::LabelRole, label_2);
    descriptionEdit = new ::MulitLineEdit(dlg);
    descriptionEdit->setObjectName(QStringLiteral("descriptionEdit"));
    descriptionEdit->setMinimumWidth(150);
    // Rich text is refused, so pasted remarks are taken as plain text.
    descriptionEdit->setAcceptRichText(false);
    formLayout->setWidget(1, QFormLayout::FieldRole, descriptionEdit);
    verticalLayout->addLayout(formLayout);
    verticalLayout->addStretch(1);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addStretch(1);
    okBtn = new QPushButton(dlg);
    okBtn->setObjectName(QStringLiteral("okBtn"));
    horizontalLayout->addWidget(okBtn);
    cancleBtn = new QPushButton(dlg);
    cancleBtn->setObjectName(QStringLiteral("cancleBtn"));
    horizontalLayout->addWidget(cancleBtn);
    verticalLayout->addLayout(horizontalLayout);
    retranslateUi(dlg);
    // Connects on_okBtn_clicked and on_cancleBtn_clicked using the object names set above. The
    // constructor renames the buttons only after this.
    QMetaObject::connectSlotsByName(dlg);
}

void Ui::AlarmRecordConfirmDlg::retranslateUi(QDialog* dlg)
{
    dlg->setWindowTitle(QCoreApplication::translate("AlarmRecordConfirmDlg", "Acknowledge Alarm "));
    label->setText(QCoreApplication::translate("AlarmRecordConfirmDlg", "Acknowledged By"));
    label_2->setText(QCoreApplication::translate("AlarmRecordConfirmDlg", "Remarks"));
    okBtn->setText(QCoreApplication::translate("AlarmRecordConfirmDlg", "OK"));
    cancleBtn->setText(QCoreApplication::translate("AlarmRecordConfirmDlg", "Cancel"));
}

namespace {
void showFailure(int code)
{
    // The error code is turned into text by TxtErrCode and shown as a pop-up message.
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
}
} // namespace

AlarmRecordConfirmDlg::AlarmRecordConfirmDlg(QWidget* parent)
    : DialogEx(parent)
    , ui(new Ui::AlarmRecordConfirmDlg)
{
    ui->setupUi(this);
    ui->descriptionEdit->SetLengthRange(128, 0);
    // Removes the context help button from the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Renaming after setupUi keeps the slot connections made there, because they were bound when
    // connectSlotsByName ran.
    ui->cancleBtn->setObjectName(QStringLiteral("btnCancel"));
    ui->okBtn->setObjectName(QStringLiteral("btnOk"));
}

AlarmRecordConfirmDlg::~AlarmRecordConfirmDlg()
{
    delete ui;
}

void AlarmRecordConfirmDlg::SetAlarms(const std::list<long long>& alarmIds)
{
    CUserBean user;
    // A non-zero code means the user could not be read. The identifiers are then not stored.
    const int code = CServiceManager::GetInstance()->SessionQueryUserInfo(user);
    if (code != 0) {
        showFailure(code);
        return;
    }
    ui->userEdit->setText(QString::fromStdString(user.userName));
    m_alarmIds = alarmIds;
}

void AlarmRecordConfirmDlg::on_okBtn_clicked()
{
    // Nothing to acknowledge (the user could not be read): refuse rather than report success.
    if (m_alarmIds.empty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("No alarm record to acknowledge.")));
        return;
    }
    // The UTF-8 bytes are kept in a named local, so constData stays valid for the whole AlarmCheck
    // call.
    const QByteArray remarks = ui->descriptionEdit->toPlainText().toUtf8();
    // A local copy is passed, so m_alarmIds is unchanged by the call.
    std::list<long long> ids = m_alarmIds;
    const int code = CServiceManager::GetInstance()->AlarmCheck(ids, remarks.constData());
    if (code != 0) {
        showFailure(code);
        return;
    }
    // Removal is signalled before addition, and the dialog is accepted only after both.
    emit removeData_sig();
    emit addData_sig();
    accept();
}

void AlarmRecordConfirmDlg::on_cancleBtn_clicked()
{
    // Cancel closes the dialog without calling the service.
    close();
}
