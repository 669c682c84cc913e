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
    resize(346, 180);
    setWindowTitle(tr("Group Info"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(22, 45, 22, 22);
    auto* row = new QHBoxLayout();
    auto* label = new QLabel(tr("Name"), this);
    label->setObjectName(QStringLiteral("label"));
    row->addWidget(label);
    m_name = new CustomEdit(this);
    m_name->setObjectName(QStringLiteral("oName"));
    m_name->SetRule(EDIT_RULE_ANY, kMaxName, 1);
    row->addWidget(m_name);
    outer->addLayout(row);
    outer->addStretch(1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    m_btnAdd = new QPushButton(tr("Add"), this);
    m_btnAdd->setObjectName(QStringLiteral("btnAdd"));
    m_btnCancel = new QPushButton(tr("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(m_btnAdd);
    buttons->addWidget(m_btnCancel);
    outer->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    m_btnAdd->setObjectName(QStringLiteral("btnOk"));
}

void GroupInfo::SetGroupName(const QString& name)
{
    m_name->setText(name);
    m_btnAdd->setText(tr("OK"));
}

QString GroupInfo::GetGroupName() const
{
    return m_name->text();
}

void GroupInfo::on_btnAdd_clicked()
{
    const QString name = m_name->text();
    if (name.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("The name cannot be empty.")));
        return;
    }
    if (name.size() >= kMaxName) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("The name too long.")));
        return;
    }
    accept();
}

void GroupInfo::on_btnCancel_clicked()
{
    reject();
}
