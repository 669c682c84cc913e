/*
 * Lays out the "Edit Network Address" dialog in code: a grid of labelled IP, mask and gateway
 * fields plus username and password edits, with OK and Cancel below. SetAddress fills the three
 * address fields, and the getters return whatever the fields hold. OK accepts only after the IP,
 * mask, gateway and username pass their checks in that order. It shows the first failure and
 * leaves the dialog open. Cancel closes the dialog.
 */
#include "device_modify_ip_dlg.h"
#include "custom_edit.h"
#include "dialog_title.h"
#include "ip_address.h"
#include "pop_info.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DevModifyIpAddressDlg::DevModifyIpAddressDlg(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("DevModifyIpAddressDlg"));
    setWindowTitle(tr("Edit Network Address"));
    resize(315, 261);
    setFocusPolicy(Qt::NoFocus);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(22, 22, 22, 22);
    outer->addSpacing(30);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(19);
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(0, 3, 0, 0);
    auto addRow = [this, grid](int row, const char* labelName, const QString& text, QWidget* editor) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(labelName));
        grid->addWidget(label, row, 0);
        grid->addWidget(editor, row, 1);
    };
    ipwidget = new IpAddress(this);
    ipwidget->setObjectName(QStringLiteral("ipwidget"));
    ipwidget->setMinimumSize(160, 20);
    maskWidget = new IpAddress(this);
    maskWidget->setObjectName(QStringLiteral("maskWidget"));
    maskWidget->setFixedSize(160, 20);
    gatewaWidget = new IpAddress(this);
    gatewaWidget->setObjectName(QStringLiteral("gatewaWidget"));
    gatewaWidget->setFixedSize(160, 20);
    for (IpAddress* a : {ipwidget, maskWidget, gatewaWidget})
        a->setFocusPolicy(Qt::NoFocus);
    UserNameEdit = new CustomEdit(this);
    UserNameEdit->setObjectName(QStringLiteral("UserNameEdit"));
    UserNameEdit->setFixedSize(160, 20);
    passwordEdit = new CustomEdit(this);
    passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    passwordEdit->setFixedSize(160, 20);
    addRow(0, "label", tr("IP Address"), ipwidget);
    addRow(1, "label_2", tr("Subnet Mask"), maskWidget);
    addRow(2, "label_3", tr("Default Gateway"), gatewaWidget);
    addRow(3, "label_5", tr("Username"), UserNameEdit);
    addRow(4, "label_4", tr("Password"), passwordEdit);
    outer->addLayout(grid);
    outer->addStretch(1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    okBtn = new QPushButton(tr("OK"), this);
    okBtn->setObjectName(QStringLiteral("okBtn"));
    okBtn->setFixedWidth(65);
    cancleBtn = new QPushButton(tr("Cancel"), this);
    cancleBtn->setObjectName(QStringLiteral("cancleBtn"));
    cancleBtn->setFixedWidth(65);
    buttons->addWidget(okBtn);
    buttons->addWidget(cancleBtn);
    outer->addLayout(buttons);
    // connectSlotsByName binds on_okBtn_clicked and on_cancleBtn_clicked while the buttons still
    // have those names. The later renaming to btnPublic and btnCancel would break that binding if
    // it came first.
    QMetaObject::connectSlotsByName(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Both edits take at most 32 characters, under the word rule and the password rule
    // respectively.
    UserNameEdit->SetRule(EDIT_RULE_WORD, 32, 0);
    passwordEdit->SetRule(EDIT_RULE_PASSWORD, 32, 0);
    okBtn->setObjectName(QStringLiteral("btnPublic"));
    cancleBtn->setObjectName(QStringLiteral("btnCancel"));
    // The title bar or its maximize button may be missing, so both are checked before hiding.
    if (m_titleBar && m_titleBar->GetMaxButton())
        m_titleBar->GetMaxButton()->hide();
}

void DevModifyIpAddressDlg::SetAddress(const QString& ip, const QString& mask, const QString& gateway)
{
    ipwidget->setText(ip);
    maskWidget->setText(mask);
    gatewaWidget->setText(gateway);
}

QString DevModifyIpAddressDlg::GetIp() const
{
    return ipwidget->text();
}

QString DevModifyIpAddressDlg::GetMask() const
{
    return maskWidget->text();
}

QString DevModifyIpAddressDlg::GetGateway() const
{
    return gatewaWidget->text();
}

QString DevModifyIpAddressDlg::GetUserName() const
{
    return UserNameEdit->text();
}

QString DevModifyIpAddressDlg::GetPassword() const
{
    return passwordEdit->text();
}

void DevModifyIpAddressDlg::on_okBtn_clicked()
{
    // The checks stop at the first failure, so the user sees one message at a time, in field
    // order.
    if (!ipwidget->IsValidHostIp()) {
        PopInfo::Fail(tr("Please enter a valid host IP."));
        return;
    }
    if (!maskWidget->IsValidMask()) {
        PopInfo::Fail(tr("Please enter a valid subnet mask address."));
        return;
    }
    if (!gatewaWidget->IsValidHostIp()) {
        PopInfo::Fail(tr("The default gateway should be a valid host IP."));
        return;
    }
    // Only the username must be non-empty; an empty password passes.
    if (UserNameEdit->text().isEmpty()) {
        PopInfo::Fail(tr("The username cannot be empty."));
        return;
    }
    accept();
}

void DevModifyIpAddressDlg::on_cancleBtn_clicked()
{
    close();
}
