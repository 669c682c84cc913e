/*
 * Builds the scene-name dialog in code: a centred Name row with a 160-pixel edit, then a row with
 * OK and Cancel, whose handlers are bound by object name. OK accepts only when the edit holds
 * text, and Cancel rejects.
 */
#include "wall_sceneedit.h"
#include "custom_edit.h"
#include "pop_info.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WallSceneEdit::WallSceneEdit(QWidget* parent) : DialogEx(parent)
{
    setWindowTitle(tr("Scene Info"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(-1, 30, -1, -1);
    auto* nameRow = new QHBoxLayout;
    nameRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    nameRow->setSpacing(6);
    auto* label = new QLabel(tr("Name"), this);
    label->setObjectName(QStringLiteral("label"));
    m_pName = new CustomEdit(this);
    m_pName->setObjectName(QStringLiteral("lineEdit"));
    m_pName->setFixedWidth(160);
    m_pName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    nameRow->addStretch(1);
    nameRow->addWidget(label);
    nameRow->addWidget(m_pName);
    nameRow->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setContentsMargins(0, -1, -1, -1);
    m_pOk = new QPushButton(tr("OK"), this);
    m_pOk->setObjectName(QStringLiteral("btnOK"));
    m_pCancel = new QPushButton(tr("Cancel"), this);
    m_pCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    buttons->addStretch(1);
    layout->addStretch(1);
    layout->addLayout(nameRow);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // connectSlotsByName binds on_btnOK_clicked and on_btnCancel_clicked now, using the object
    // names set above. These connections survive the renaming that follows, but a later call would
    // no longer find a button named btnOK.
    QMetaObject::connectSlotsByName(this);
    m_pOk->setObjectName(QStringLiteral("btnOk"));
    m_pCancel->setObjectName(QStringLiteral("btnCancel"));
    m_pName->SetRule(EDIT_RULE_ANY, 20, 1);
}

WallSceneEdit::~WallSceneEdit() = default;

void WallSceneEdit::SetName(const QString& name)
{
    m_pName->setText(name);
}

QString WallSceneEdit::GetName() const
{
    return m_pName->text();
}

void WallSceneEdit::on_btnOK_clicked()
{
    // Only empty text is refused. A name made only of spaces passes, and the dialog accepts it.
    if (m_pName->text().isEmpty()) {
        PopInfo::Info(tr("The scene name cannot be empty."));
        return;
    }
    accept();
}

void WallSceneEdit::on_btnCancel_clicked()
{
    reject();
}
