/*
 * Small rename dialog with one line edit above an OK and a Cancel button. A caller presets the
 * text with SetName, runs the dialog, and reads GetName once it has been accepted. OK accepts the
 * dialog; Cancel only closes it without accepting.
 */
#include "recplan_template_rename.h"
#include "custom_edit.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

RecPlanTemplateRename::RecPlanTemplateRename(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("RecPlanTemplateRename"));
    resize(288, 108);
    setWindowTitle(tr("Rename Template"));
    auto* verticalLayout_2 = new QVBoxLayout(this);
    // The 30 px spacing at the top leaves room above the edit; the template dialog uses the same
    // spacing.
    verticalLayout_2->addSpacing(30);
    auto* verticalLayout = new QVBoxLayout;
    lineEdit = new CustomEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    verticalLayout->addWidget(lineEdit);
    verticalLayout_2->addLayout(verticalLayout);
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->addStretch();
    oOkBtn = new QPushButton(tr("OK"), this);
    oCancelBtn = new QPushButton(tr("Cancel"), this);
    horizontalLayout->addWidget(oOkBtn);
    horizontalLayout->addWidget(oCancelBtn);
    verticalLayout_2->addLayout(horizontalLayout);
    connect(oOkBtn, &QPushButton::clicked, this, &RecPlanTemplateRename::on_oOkBtn_clicked);
    connect(oCancelBtn, &QPushButton::clicked, this, &RecPlanTemplateRename::on_oCancelBtn_clicked);

    lineEdit->SetRule(EDIT_RULE_ANY, 64, 1);
    // Both buttons get the same object name, so a style keyed on that name applies to both. That
    // name cannot tell them apart in a lookup by name.
    oOkBtn->setObjectName(QStringLiteral("btnPublic"));
    oCancelBtn->setObjectName(QStringLiteral("btnPublic"));
    // Takes the context-help button off the title bar; the template dialog does the same.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

RecPlanTemplateRename::~RecPlanTemplateRename() = default;

void RecPlanTemplateRename::SetName(const QString& name)
{
    lineEdit->setText(name);
}

QString RecPlanTemplateRename::GetName() const
{
    return lineEdit->text();
}

void RecPlanTemplateRename::on_oOkBtn_clicked()
{
    accept();
}

void RecPlanTemplateRename::on_oCancelBtn_clicked()
{
    // Closing does not call accept(), so a caller checking the dialog's result sees no acceptance.
    close();
}
