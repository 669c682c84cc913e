/*
 * Edits the name of one custom property. The constructor copies id, flag and name into m_oProp and
 * shows the name; OK sends m_oProp back through FaceEditProperty with the new name.
 */
#include "face_custompropertydlg.h"
#include "CServiceManager.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FaceCustomPropertyDlg::FaceCustomPropertyDlg(const CCustomProperty& prop, QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("FaceCustomPropertyDlg"));
    resize(320, 194);
    setWindowTitle(tr("Custom Attribute"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setContentsMargins(9, 30, 9, 9);
    verticalLayout->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* formLayout = new QFormLayout;
    formLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    lineEdit = new QLineEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    formLayout->addRow(tr("Attribute Name"), lineEdit);
    row->addLayout(formLayout);
    row->addStretch(1);
    verticalLayout->addLayout(row);
    verticalLayout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(tr("OK"), this);
    btnCancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    verticalLayout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &FaceCustomPropertyDlg::on_btnOK_clicked);
    connect(btnCancel, &QPushButton::clicked, this, &FaceCustomPropertyDlg::on_btnCancel_clicked);
    btnOK->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    // Only these three fields come from prop; the flag is sent back exactly as it was received.
    m_oProp.lPropertyId = prop.lPropertyId;
    m_oProp.nEnable = prop.nEnable;
    m_oProp.strPropertyName = prop.strPropertyName;
    lineEdit->setText(QString::fromStdString(m_oProp.strPropertyName));
}

FaceCustomPropertyDlg::~FaceCustomPropertyDlg() = default;

void FaceCustomPropertyDlg::on_btnOK_clicked()
{
    // Only an empty field is refused; a name made of spaces passes, and after the message the
    // dialog stays open.
    if (lineEdit->text().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please enter a name.")));
        return;
    }
    // toStdString gives UTF-8, the same encoding the constructor read the name from with
    // fromStdString.
    m_oProp.strPropertyName = lineEdit->text().toStdString();
    const int ret = CServiceManager::GetInstance()->FaceEditProperty(m_oProp);
    // On a non-zero code the error text is shown and the dialog stays open for another try; it
    // closes with accept only on 0.
    if (ret != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(ret)));
        return;
    }
    accept();
}

void FaceCustomPropertyDlg::on_btnCancel_clicked()
{
    // Nothing is written on Cancel.
    reject();
}
