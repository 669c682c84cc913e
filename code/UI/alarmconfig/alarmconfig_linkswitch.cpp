/*
 * Manages the alarm-output action table, where each row has only a checkbox and an output channel,
 * with no per-row setting. Rows come from a plan's CLinkSwitchBean list or from outputs checked in
 * the LinkSwitchPanel tree.
 */
#include "alarmconfig_linkswitch.h"
#include "alarmconfig_linkswitchpanel.h"
#include <QHeaderView>
#include <QTableWidget>

AlarmConfigLinkSwitch::AlarmConfigLinkSwitch(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AlarmConfigLinkSwitch"));
    // The table has two columns, the checkbox and the output name, with centred headers.
    ui = linkrows::Build(this, new LinkSwitchPanel(this), {QStringLiteral("√"), tr("Alarm Output")}, {30, 200}, true);
    connect(ui->oTable->horizontalHeader(), &QHeaderView::sectionClicked, this, &AlarmConfigLinkSwitch::checkAll);
}

AlarmConfigLinkSwitch::~AlarmConfigLinkSwitch()
{
    delete ui;
}

void AlarmConfigLinkSwitch::AddActionRow(int row, CHN_ID channel)
{
    // MakeRow's result is ignored because no further widget follows; a failed lookup leaves a
    // checkbox-only row that GetActionList skips.
    linkrows::MakeRow(ui->oTable, row, channel);
}

void AlarmConfigLinkSwitch::SetActionList(const std::list<CLinkSwitchBean>& actions)
{
    linkrows::Clear(ui->oTable);
    for (const CLinkSwitchBean& a : actions) {
        const int row = ui->oTable->rowCount();
        ui->oTable->setRowCount(row + 1);
        AddActionRow(row, a.linkChannel);
    }
}

void AlarmConfigLinkSwitch::GetActionList(std::list<CLinkSwitchBean>& actions)
{
    actions.clear();
    for (int r = 0; r < ui->oTable->rowCount(); ++r) {
        CLinkSwitchBean a;
        if (!linkrows::RowChannel(ui->oTable, r, a.linkChannel))
            continue;
        // Every output is written back with value -1.
        a.value = -1;
        actions.push_back(a);
    }
}

void AlarmConfigLinkSwitch::on_btnAdd_clicked()
{
    linkrows::AddChecked(
        ui->oTree, ui->oTable,
        [this]() {
            qint32 count = 0;
            emit link_switch_changed(count);
            return count;
        },
        [this](int row, CHN_ID channel) { AddActionRow(row, channel); },
        tr("Up to %1 triggered actions are allowed."),
        tr("Up to %1 triggered actions of the same type (live view, goto preset, or alarm output) are allowed in one "
           "alarm plan."));
}

void AlarmConfigLinkSwitch::on_btnDel_clicked()
{
    linkrows::DeleteChecked(ui->oTable);
}

void AlarmConfigLinkSwitch::checkAll(int col)
{
    linkrows::CheckAll(ui->oTable, col);
}
