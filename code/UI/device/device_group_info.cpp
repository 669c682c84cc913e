/*
 * Name dialog built in code. SetGroupName pre-fills the field and relabels the confirm button, and
 * the OK handler checks the name before accepting. Callers read the name back with GetGroupName
 * after exec returns Accepted.
 */
#include "device_group_info.h"
#include "custom_edit.h"
#include "pop_info.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kMaxName = 64;
}

GroupInfo::GroupInfo(QWidget* parent) : DialogEx(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("GroupInfo"));
    resize(300, 162);
    setWindowTitle(tr("Group Info"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(22, 45, 22, 22);
    auto* row = new QHBoxLayout();
    oGroupInfoLabel = new QLabel(tr("Name"), this);
    oGroupInfoLabel->setObjectName(QStringLiteral("oGroupInfoLabel"));
    row->addWidget(oGroupInfoLabel);
    oGroupInfoAddEdit = new CustomEdit(this);
    oGroupInfoAddEdit->setObjectName(QStringLiteral("oGroupInfoAddEdit"));
    oGroupInfoAddEdit->setMaxLength(32);
    row->addWidget(oGroupInfoAddEdit);
    outer->addLayout(row);
    outer->addStretch(1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    oOkBtn = new QPushButton(tr("Add"), this);
    oOkBtn->setObjectName(QStringLiteral("oOkBtn"));
    oCancelBtn = new QPushButton(tr("Cancel"), this);
    oCancelBtn->setObjectName(QStringLiteral("oCancelBtn"));
    buttons->addWidget(oOkBtn);
    buttons->addWidget(oCancelBtn);
    outer->addLayout(buttons);
    // Binds on_oOkBtn_clicked and on_oCancelBtn_clicked by the object names set above. The buttons
    // are renamed only after this call, so renaming them leaves these bindings in place.
    QMetaObject::connectSlotsByName(this);
    oGroupInfoAddEdit->SetRule(EDIT_RULE_ANY, kMaxName, 1);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    oOkBtn->setObjectName(QStringLiteral("btnOk"));
    oCancelBtn->setObjectName(QStringLiteral("btnCancel"));
}

void GroupInfo::SetGroupName(const QString& name)
{
    oGroupInfoAddEdit->setText(name);
    oOkBtn->setText(tr("OK"));
}

QString GroupInfo::GetGroupName() const
{
    return oGroupInfoAddEdit->text();
}

void GroupInfo::on_oOkBtn_clicked()
{
    const QString name = oGroupInfoAddEdit->text();
    if (name.isEmpty()) {
        PopInfo::Fail(tr("The name cannot be empty."));
        return;
    }
    // Counts UTF-16 units: a 63-unit name passes, and 64 (kMaxName) or more is refused.
    if (name.size() >= kMaxName) {
        PopInfo::Fail(tr("The name too long."));
        return;
    }
    // accept() is reached only for a name that is non-empty and short enough, so Accepted always
    // comes with a usable name.
    accept();
}

void GroupInfo::on_oCancelBtn_clicked()
{
    close();
}
