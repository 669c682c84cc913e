/*
 * Dialog for adding a PTZ preset with a number and a name. SetChannel loads the channel's existing
 * presets into a number-to-name map, and the OK button uses it to reject a name already held by
 * another number. After accept, GetPresetInfo copies the entered values into a preset. SetChannel
 * should therefore be called before the dialog is shown, or the duplicate check sees an empty map.
 */
#include "live_add_preset.h"
#include "CServiceManager.h"
#include "custom_edit.h"
#include "pop_info.h"
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void Ui_LiveAddPreset::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("LiveAddPreset"));
    dialog->resize(300, 233);
    dialog->setWindowTitle(tr("Add Preset"));
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(14, 40, 14, 20);
    auto* form = new QFormLayout;
    form->setHorizontalSpacing(20);
    form->setVerticalSpacing(10);
    form->setContentsMargins(20, 0, 20, 0);
    oNumberEdit = new QLabel(tr("Number"), dialog);
    oNumberEdit->setObjectName(QStringLiteral("oNumberEdit"));
    oNumber = new CustomEdit(dialog);
    oNumber->setObjectName(QStringLiteral("oNumber"));
    oNumber->setFixedHeight(22);
    oIpAddressLabel = new QLabel(tr("Name"), dialog);
    oIpAddressLabel->setObjectName(QStringLiteral("oIpAddressLabel"));
    oName = new CustomEdit(dialog);
    oName->setObjectName(QStringLiteral("oName"));
    oName->setFixedHeight(22);
    form->addRow(oNumberEdit, oNumber);
    form->addRow(oIpAddressLabel, oName);
    outer->addLayout(form);
    outer->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    oOkBtn = new QPushButton(tr("OK"), dialog);
    oOkBtn->setObjectName(QStringLiteral("oOkBtn"));
    oCancelBtn = new QPushButton(tr("Cancel"), dialog);
    oCancelBtn->setObjectName(QStringLiteral("oCancelBtn"));
    buttons->addWidget(oOkBtn);
    buttons->addWidget(oCancelBtn);
    outer->addLayout(buttons);
    // Connects on_oOkBtn_clicked and on_oCancelBtn_clicked by the buttons' current names; the
    // constructor renames them only after this.
    QMetaObject::connectSlotsByName(dialog);
}

LiveAddPreset::LiveAddPreset(QWidget* parent) : DialogEx(parent), ui(new Ui_LiveAddPreset)
{
    ui->setupUi(this);
    SetTitle(windowTitle());
    ui->oNumber->SetNumRange(255, 1);
    // Name rule and length limits are enforced by CustomEdit while typing; the OK handler checks
    // only for emptiness and duplicates.
    ui->oName->SetRule(EDIT_RULE_NO_SPECIAL, 10, 1);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The style renames come after setupUi, so the by-name connections already made still hold.
    ui->oCancelBtn->setObjectName(QStringLiteral("btnCancel"));
    ui->oOkBtn->setObjectName(QStringLiteral("btnOk"));
}

LiveAddPreset::~LiveAddPreset()
{
    delete ui;
}

void LiveAddPreset::SetChannel(CHN_ID chn)
{
    m_chn = chn;
    std::list<CResourceBean> presets;
    // The call's result is ignored; on failure the map stays empty, so no name counts as taken.
    CServiceManager::GetInstance()->PtzGetPresetList(chn, presets);
    m_presets.clear();
    for (const CResourceBean& p : presets)
        m_presets[int(p.number)] = QString::fromStdString(p.name);
}

void LiveAddPreset::GetPresetInfo(CResourceBean& preset) const
{
    preset.number = ui->oNumber->text().toLongLong();
    preset.name = ui->oName->text().toStdString();
}

void LiveAddPreset::on_oOkBtn_clicked()
{
    // A field left by the click itself has not been clamped yet.
    ui->oNumber->OnEditEnd();
    if (ui->oNumber->text().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Preset number ranges from 1 to 255.")));
        return;
    }
    const QString name = ui->oName->text();
    if (name.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please enter the preset name.")));
        return;
    }
    const int n = ui->oNumber->text().toInt();
    // For example, with presets {1: "Gate"}, number 1 named "Gate" is accepted as the preset's own
    // name, number 2 named "Gate" is refused as taken, and number 1 named "Door" is accepted. A
    // missing number gives an empty string, which never equals a non-empty name.
    const bool own = m_presets.value(n) == name;
    const bool taken = std::find(m_presets.cbegin(), m_presets.cend(), name) != m_presets.cend();
    if (own || !taken) {
        accept();
        return;
    }
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("The preset name already exists. Please try another one.")));
}

void LiveAddPreset::on_oCancelBtn_clicked()
{
    close();
}
