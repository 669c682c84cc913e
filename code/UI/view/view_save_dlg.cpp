/*
 * Asks whether to save the current view over its record or as a new record under a typed name.
 * SetViewInfo must be called before the dialog is shown to pick the starting choice, and after
 * acceptance GetSaveAsName tells which choice won. The name field is enabled only while Save As is
 * checked, and OK refuses Save As with an empty name.
 */
#include "view_save_dlg.h"
#include "custom_edit.h"
#include "pop_info.h"
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ViewSaveDlg::ViewSaveDlg(QWidget* parent) : DialogEx(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ViewSaveDlg"));
    resize(346, 231);
    setWindowTitle(tr("Save View"));

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setContentsMargins(22, 30, 22, 22);
    auto* choices = new QVBoxLayout();
    choices->setObjectName(QStringLiteral("verticalLayout"));
    choices->setSpacing(15);
    choices->setContentsMargins(0, 15, 0, 0);
    m_btnSave = new QRadioButton(tr("Save"), this);
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    m_btnSaveAs = new QRadioButton(tr("Save As"), this);
    m_btnSaveAs->setObjectName(QStringLiteral("btnSaveAs"));
    choices->addWidget(m_btnSave);
    choices->addWidget(m_btnSaveAs);
    auto* nameRow = new QHBoxLayout();
    nameRow->setObjectName(QStringLiteral("horizontalLayout"));
    nameRow->addItem(new QSpacerItem(15, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_label = new QLabel(tr("Name"), this);
    m_label->setObjectName(QStringLiteral("label"));
    nameRow->addWidget(m_label);
    m_name = new CustomEdit(this);
    m_name->setObjectName(QStringLiteral("oViewName"));
    m_name->setFixedWidth(200);
    nameRow->addWidget(m_name);
    choices->addLayout(nameRow);
    outer->addLayout(choices);
    outer->addItem(new QSpacerItem(20, 53, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnOK = new QPushButton(tr("OK"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnCancel = new QPushButton(tr("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnCancel);
    outer->addLayout(buttons);
    // Auto-connects on_btnOK_clicked and on_btnCancel_clicked by the object names set so far, so
    // the buttons must still be named "btnOK" and "btnCancel" at this point.
    QMetaObject::connectSlotsByName(this);

    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The rename happens after connectSlotsByName, so the connection made under "btnOK" survives;
    // renaming before it would leave OK unconnected.
    m_btnOK->setObjectName(QStringLiteral("btnOk"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_name->SetRule(EDIT_RULE_ANY, 20, 1);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_group->addButton(m_btnSave);
    m_group->addButton(m_btnSaveAs);
    // The field follows the Save As button from now on: checking Save As enables it and checking
    // Save disables it.
    connect(m_btnSaveAs, &QRadioButton::toggled, m_name, &QWidget::setEnabled);
}

ViewSaveDlg::~ViewSaveDlg()
{
    delete m_group;
}

void ViewSaveDlg::SetViewInfo(qint64 viewId, const QString& viewName)
{
    // Without a record there is nothing to overwrite, so Save is disabled and Save As is forced
    // on.
    if (viewId <= 0) {
        m_btnSave->setEnabled(false);
        m_btnSaveAs->setChecked(true);
        m_name->setEnabled(true);
        return;
    }
    m_btnSave->setText(tr("Save (%1)").arg(viewName));
    m_btnSave->setChecked(true);
    // This is set directly because, when neither radio was checked before, checking Save fires no
    // toggled signal from Save As.
    m_name->setEnabled(false);
}

bool ViewSaveDlg::GetSaveAsName(QString& name)
{
    // For Save the name argument is left untouched.
    if (!m_btnSaveAs->isChecked())
        return false;
    name = m_name->text();
    return true;
}

void ViewSaveDlg::on_btnOK_clicked()
{
    // Only Save As needs a name; Save accepts even with an empty field.
    if (m_btnSaveAs->isChecked() && m_name->text().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("The name cannot be empty.")));
        return;
    }
    accept();
}

void ViewSaveDlg::on_btnCancel_clicked()
{
    reject();
}
