/*
 * Edits a copy of the given library: its id, type and name are copied in, and an id of 0 or less
 * means a new library. OK sends the typed name to FaceAddLib or FaceEditLib and closes the dialog
 * only when the call succeeds. On failure the service's code is shown as text, and the dialog
 * stays open.
 */
#include "face_libdlg.h"
#include "CServiceManager.h"
#include "custom_edit.h"
#include "face_libform.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FaceLibDlg::FaceLibDlg(const CFaceLibInfo& lib, QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("FaceLibDlg"));
    resize(318, 192);
    setWindowTitle(tr("Face Library"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setContentsMargins(9, 30, 9, 9);
    verticalLayout->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* formLayout = new QFormLayout;
    formLayout->setVerticalSpacing(10);
    lblType = new QLabel(this);
    lblType->setObjectName(QStringLiteral("lblType"));
    lineEdit = new CustomEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    formLayout->addRow(tr("Type"), lblType);
    formLayout->addRow(tr("Name"), lineEdit);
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
    connect(btnOK, &QPushButton::clicked, this, &FaceLibDlg::on_btnOK_clicked);
    connect(btnCancel, &QPushButton::clicked, this, &FaceLibDlg::on_btnCancel_clicked);
    btnOK->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    lineEdit->SetRule(EDIT_RULE_ANY, 20, 1);
    m_oLib.lLibId = lib.lLibId;
    m_oLib.nLibType = lib.nLibType;
    m_oLib.strLibName = lib.strLibName;
    m_bAdd = m_oLib.lLibId <= 0;
    // The type is only displayed; LibTypeText gives an empty label for any type other than 0 or 1.
    lblType->setText(FaceLibForm::LibTypeText(m_oLib.nLibType));
    lineEdit->setText(QString::fromStdString(m_oLib.strLibName));
}

FaceLibDlg::~FaceLibDlg() = default;

void FaceLibDlg::on_btnOK_clicked()
{
    // An empty name is refused here, before any call to the service.
    if (lineEdit->text().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please enter a name.")));
        return;
    }
    // The name goes into the copy before the call, so after a failed add or edit m_oLib still
    // holds the typed name.
    m_oLib.strLibName = lineEdit->text().toStdString();
    CServiceManager* svc = CServiceManager::GetInstance();
    const int ret = m_bAdd ? svc->FaceAddLib(m_oLib) : svc->FaceEditLib(m_oLib);
    if (ret != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(ret)));
        return;
    }
    accept();
}

void FaceLibDlg::on_btnCancel_clicked()
{
    // Cancel sends nothing to the service, so the library stays unchanged.
    reject();
}
