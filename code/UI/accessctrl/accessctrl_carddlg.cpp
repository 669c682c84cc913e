/*
 * Builds the Add Card dialog's widgets by hand into an AccessCtrlCardDlgUi struct, then on OK
 * checks the typed number and asks the service to store it as a card of the person given at
 * construction. Buttons are named before QMetaObject::connectSlotsByName runs, so the
 * on_btnOk_clicked and on_btnCancel_clicked slots attach to them by name. The dialog closes with
 * accept only when the service returns 0; otherwise it stays open and shows the error text.
 */
#include "accessctrl_carddlg.h"
#include "CServiceManager.h"
#include "custom_edit.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// personId is only stored here and is used when OK is pressed.
AccessCtrlCardDlg::AccessCtrlCardDlg(qint64 personId, const QString& name, QWidget* parent)
    : DialogEx(parent), ui(new AccessCtrlCardDlgUi), personId(personId)
{
    setObjectName(QStringLiteral("AccessCtrlCardDlg"));
    resize(365, 202);
    setWindowTitle(tr("Add Card"));
    ui->verticalLayout = new QVBoxLayout(this);
    ui->verticalLayout->setSpacing(0);
    ui->verticalLayout->setContentsMargins(0, 30, 0, 0);   // room for the title bar
    ui->frame = new QFrame(this);
    ui->frame->setObjectName(QStringLiteral("frame"));
    ui->frame->setFrameShape(QFrame::StyledPanel);
    ui->frame->setFrameShadow(QFrame::Raised);
    ui->verticalLayout->addWidget(ui->frame);
    ui->verticalLayout_2 = new QVBoxLayout(ui->frame);
    ui->verticalLayout_2->setSpacing(20);
    ui->verticalLayout_2->setContentsMargins(20, 20, 20, 20);
    ui->gridLayout = new QGridLayout;
    ui->gridLayout->setSpacing(10);
    // Columns 0 and 3 stay empty and take all the spare width, so the label and field columns 1
    // and 2 sit centred.
    ui->gridLayout->setColumnStretch(0, 1);
    ui->gridLayout->setColumnStretch(3, 1);
    ui->label_2 = new QLabel(tr("Name"), ui->frame);
    ui->label_2->setObjectName(QStringLiteral("label_2"));
    ui->lblName = new QLabel(ui->frame);
    ui->lblName->setObjectName(QStringLiteral("lblName"));
    // Plain text keeps a name containing markup from being shown as rich text.
    ui->lblName->setTextFormat(Qt::PlainText);
    ui->label = new QLabel(tr("Card Number"), ui->frame);
    ui->label->setObjectName(QStringLiteral("label"));
    ui->lineEditCardNo = new CustomEdit(ui->frame);
    ui->lineEditCardNo->setObjectName(QStringLiteral("lineEditCardNo"));
    ui->lineEditCardNo->setMinimumWidth(200);
    ui->gridLayout->addWidget(ui->label_2, 0, 1);
    ui->gridLayout->addWidget(ui->lblName, 0, 2);
    ui->gridLayout->addWidget(ui->label, 1, 1);
    ui->gridLayout->addWidget(ui->lineEditCardNo, 1, 2);
    ui->verticalLayout_2->addLayout(ui->gridLayout);
    ui->verticalLayout_2->addStretch(1);
    ui->horizontalLayout = new QHBoxLayout;
    ui->horizontalLayout->setContentsMargins(-1, -1, 0, -1);
    ui->horizontalLayout->addStretch(1);
    ui->btnOk = new QPushButton(tr("OK"), ui->frame);
    ui->btnOk->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel = new QPushButton(tr("Cancel"), ui->frame);
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->horizontalLayout->addWidget(ui->btnOk);
    ui->horizontalLayout->addWidget(ui->btnCancel);
    ui->verticalLayout_2->addLayout(ui->horizontalLayout);
    // This must follow the setObjectName calls, because slots are matched to children by object
    // name.
    QMetaObject::connectSlotsByName(this);

    ui->lineEditCardNo->SetRule(EDIT_RULE_ANY, 20, 1);
    ui->lblName->setText(name);
}

AccessCtrlCardDlg::~AccessCtrlCardDlg()
{
    // Only the pointer struct is freed here; the widgets are children of this dialog and go with
    // it.
    delete ui;
}

void AccessCtrlCardDlg::on_btnOk_clicked()
{
    const QString text = ui->lineEditCardNo->text();
    // A number made only of spaces is refused, but the untrimmed text is what gets stored, so " 12
    // " is sent with its spaces.
    if (text.trimmed().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please enter the card number.")));
        return;
    }
    CAcsPersonCard card;
    card.cardNo = text.toStdString();
    const int r = CServiceManager::GetInstance()->AddACSPersonCardInfo(personId, card);
    // A non-zero code becomes a message through TxtErrCode, and the dialog stays open so the
    // number can be corrected.
    if (r != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        return;
    }
    accept();
}

void AccessCtrlCardDlg::on_btnCancel_clicked()
{
    reject();
}
