/*
 * Builds a dialog that asks for a user name and password and hands them back through the getters.
 * setupUi lays out a two-row grid of labels and edits above the OK and Cancel buttons, which are
 * pushed to the right. It then wires the on_* slots by object name. OK stores both fields and
 * accepts only when the user name is not empty, and Cancel clears both fields and closes.
 */
#include "device_add_encodeinfo.h"
#include "custom_edit.h"
#include "pop_info.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void Ui::Dev_AddEncodeInfo::setupUi(QDialog* dlg)
{
    dlg->setObjectName(QStringLiteral("Dev_AddEncodeInfo"));
    dlg->resize(320, 200);
    verticalLayout = new QVBoxLayout(dlg);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(22, 40, 22, 18);
    verticalLayout->addStretch(1);
    horizontalLayout = new QHBoxLayout();
    gridLayout = new QGridLayout();
    label = new QLabel(dlg);
    label->setObjectName(QStringLiteral("label"));
    oUserEdit = new ::CustomEdit(dlg);
    oUserEdit->setObjectName(QStringLiteral("oUserEdit"));
    label_2 = new QLabel(dlg);
    label_2->setObjectName(QStringLiteral("label_2"));
    oPasswordEdit = new ::CustomEdit(dlg);
    oPasswordEdit->setObjectName(QStringLiteral("oPasswordEdit"));
    gridLayout->addWidget(label, 0, 0);
    gridLayout->addWidget(oUserEdit, 0, 1);
    gridLayout->addWidget(label_2, 1, 0);
    gridLayout->addWidget(oPasswordEdit, 1, 1);
    horizontalLayout->addLayout(gridLayout);
    horizontalLayout->addStretch(1);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addStretch(1);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->addStretch(1);
    btnOK = new QPushButton(dlg);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(dlg);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    horizontalLayout_2->addWidget(btnOK);
    horizontalLayout_2->addWidget(btnCancel);
    verticalLayout->addLayout(horizontalLayout_2);
    // The texts are set before the slots are wired, and connectSlotsByName matches
    // on_btnOK_clicked and on_btnCancel_clicked against the object names given above.
    retranslateUi(dlg);
    QMetaObject::connectSlotsByName(dlg);
}

void Ui::Dev_AddEncodeInfo::retranslateUi(QDialog*)
{
    label->setText(::Dev_AddEncodeInfo::tr("Username"));
    label_2->setText(::Dev_AddEncodeInfo::tr("Password"));
    btnOK->setText(::Dev_AddEncodeInfo::tr("OK"));
    btnCancel->setText(::Dev_AddEncodeInfo::tr("Cancel"));
}

Dev_AddEncodeInfo::Dev_AddEncodeInfo(QWidget* parent) : DialogEx(parent), ui(new Ui::Dev_AddEncodeInfo)
{
    ui->setupUi(this);
    ui->oUserEdit->SetRule(EDIT_RULE_WORD, 32, 1);
    ui->oPasswordEdit->SetRule(EDIT_RULE_PASSWORD, 32, 0);
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // The rename happens after setupUi has already connected the slots by name, so
    // on_btnOK_clicked keeps firing under the new name.
    ui->btnOK->setObjectName(QStringLiteral("btnPublic"));
    setWindowTitle(tr("Device Info"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

Dev_AddEncodeInfo::~Dev_AddEncodeInfo()
{
    delete ui;
}

void Dev_AddEncodeInfo::on_btnOK_clicked()
{
    m_strUserName = ui->oUserEdit->text();
    // An empty user name keeps the dialog open, while the password may stay empty.
    if (m_strUserName.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("The username cannot be empty.")));
        return;
    }
    m_strPassword = ui->oPasswordEdit->text();
    accept();
}

void Dev_AddEncodeInfo::on_btnCancel_clicked()
{
    // Clearing both fields makes the getters return empty strings after a cancel.
    m_strUserName.clear();
    m_strPassword.clear();
    close();
}
