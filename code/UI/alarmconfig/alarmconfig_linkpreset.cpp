/*
 * Manages the goto-preset action table, where each row pairs a checkbox and a named channel with a
 * PresetComboBox whose item data is the preset number. SetActionList and the add button both build
 * rows through AddActionRow, and GetActionList reads the channel and preset back.
 */
#include "alarmconfig_linkpreset.h"
#include "alarmconfig_linkpresetpanel.h"
#include "preset_combobox.h"
#include <QHeaderView>
#include <QTableWidget>

AlarmConfigLinkPreset::AlarmConfigLinkPreset(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AlarmConfigLinkPreset"));
    // Passing true centres the header text.
    ui = linkrows::Build(this, new LinkPresetPanel(this), {QStringLiteral("√"), tr("Channel"), tr("Preset")}, {30, 95},
                         true);
    connect(ui->oTable->horizontalHeader(), &QHeaderView::sectionClicked, this, &AlarmConfigLinkPreset::checkAll);
}

AlarmConfigLinkPreset::~AlarmConfigLinkPreset()
{
    delete ui;
}

void AlarmConfigLinkPreset::AddActionRow(int row, CHN_ID channel, int preset)
{
    if (!linkrows::MakeRow(ui->oTable, row, channel))
        return;
    auto* box = new PresetComboBox(channel, ui->oTable);
    // Only the given preset is put in the box. A preset of 0 means none and shows a blank entry
    // with data 0, so a newly added row reads back as preset 0.
    if (preset != 0)
        box->addItem(QString::number(preset), preset);
    else
        box->addItem(QStringLiteral(" "), 0);
    box->setCurrentIndex(0);
    ui->oTable->setCellWidget(row, 2, box);
}

void AlarmConfigLinkPreset::SetActionList(const std::list<CLinkPresetBean>& actions)
{
    linkrows::Clear(ui->oTable);
    for (const CLinkPresetBean& a : actions) {
        const int row = ui->oTable->rowCount();
        ui->oTable->setRowCount(row + 1);
        AddActionRow(row, a.linkChannel, a.presetNo);
    }
}

void AlarmConfigLinkPreset::GetActionList(std::list<CLinkPresetBean>& actions)
{
    actions.clear();
    for (int r = 0; r < ui->oTable->rowCount(); ++r) {
        CLinkPresetBean a;
        if (!linkrows::RowChannel(ui->oTable, r, a.linkChannel))
            continue;
        auto* box = qobject_cast<PresetComboBox*>(ui->oTable->cellWidget(r, 2));
        // A box with no current entry also yields preset 0.
        a.presetNo = box && box->currentIndex() >= 0 ? box->currentData().toInt() : 0;
        actions.push_back(a);
    }
}

void AlarmConfigLinkPreset::on_btnAdd_clicked()
{
    linkrows::AddChecked(
        ui->oTree, ui->oTable,
        [this]() {
            qint32 count = 0;
            emit link_preset_changed(count);
            return count;
        },
        [this](int row, CHN_ID channel) { AddActionRow(row, channel, 0); },
        tr("Up to %1 triggered actions are allowed."),
        tr("Up to %1 triggered actions of the same type (live view, goto preset, or alarm output) are allowed in one "
           "alarm plan."));
}

void AlarmConfigLinkPreset::on_btnDel_clicked()
{
    linkrows::DeleteChecked(ui->oTable);
}

void AlarmConfigLinkPreset::checkAll(int col)
{
    linkrows::CheckAll(ui->oTable, col);
}
