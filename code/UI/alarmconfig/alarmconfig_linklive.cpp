/*
 * Manages the live-view action table. Each row holds a checkbox, a channel named through the
 * service, and a play-time combo box whose item data is in seconds. Rows come from a plan's
 * CLinkLiveBean list or from channels checked in the LinkLivePanel tree, and GetActionList reads
 * them back.
 */
#include "alarmconfig_linklive.h"
#include "alarmconfig_linklivepanel.h"
#include <QComboBox>
#include <QHeaderView>
#include <QListView>
#include <QTableWidget>

AlarmConfigLinkLive::AlarmConfigLinkLive(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AlarmConfigLinkLive"));
    // The shared builder lays out the tree, the add button and a three-column table with widths 30
    // and 95, the last column stretched.
    ui = linkrows::Build(this, new LinkLivePanel(this),
                         {QStringLiteral("√"), tr("Channel"), tr("Play Time")}, {30, 95}, false);
    connect(ui->oTable->horizontalHeader(), &QHeaderView::sectionClicked, this, &AlarmConfigLinkLive::checkAll);
}

AlarmConfigLinkLive::~AlarmConfigLinkLive()
{
    delete ui;
}

void AlarmConfigLinkLive::AddActionRow(int row, CHN_ID channel)
{
    // A channel the service cannot read leaves a row with only its checkbox, which GetActionList
    // skips.
    if (!linkrows::MakeRow(ui->oTable, row, channel))
        return;
    auto* box = new QComboBox(ui->oTable);
    box->setView(new QListView(box));
    box->addItem(tr("%1 Second(s)").arg(10), 10);
    box->addItem(tr("%1 Second(s)").arg(30), 30);
    box->addItem(tr("%1 Minute(s)").arg(1), 60);
    box->addItem(tr("%1 Minute(s)").arg(5), 300);
    box->addItem(tr("%1 Minute(s)").arg(15), 900);
    box->addItem(tr("%1 Minute(s)").arg(30), 1800);
    box->addItem(tr("%1 Minute(s)").arg(60), 3600);
    // New rows start at 30 seconds.
    box->setCurrentIndex(box->findData(30));
    ui->oTable->setCellWidget(row, 2, box);
}

void AlarmConfigLinkLive::SetActionList(const std::list<CLinkLiveBean>& actions)
{
    linkrows::Clear(ui->oTable);
    for (const CLinkLiveBean& a : actions) {
        const int row = ui->oTable->rowCount();
        ui->oTable->setRowCount(row + 1);
        AddActionRow(row, a.linkChannel);
        auto* box = qobject_cast<QComboBox*>(ui->oTable->cellWidget(row, 2));
        // A value of -1 keeps the 30-second default. A value not in the list, such as 45, makes
        // findData return -1 and leaves the box blank, which GetActionList reads back as 30.
        if (box && a.playSeconds != -1)
            box->setCurrentIndex(box->findData(a.playSeconds));
    }
}

void AlarmConfigLinkLive::GetActionList(std::list<CLinkLiveBean>& actions)
{
    actions.clear();
    for (int r = 0; r < ui->oTable->rowCount(); ++r) {
        CLinkLiveBean a;
        if (!linkrows::RowChannel(ui->oTable, r, a.linkChannel))
            continue;
        auto* box = qobject_cast<QComboBox*>(ui->oTable->cellWidget(r, 2));
        a.playSeconds = box && box->currentIndex() >= 0 ? box->currentData().toInt() : 30;
        actions.push_back(a);
    }
}

void AlarmConfigLinkLive::on_btnAdd_clicked()
{
    linkrows::AddChecked(
        ui->oTree, ui->oTable,
        [this]() {
            qint32 count = 0;
            // The count travels by reference: a directly connected slot writes the plan's other
            // actions of this kind into it, and with no slot connected it stays 0.
            emit link_live_changed(count);
            return count;
        },
        [this](int row, CHN_ID channel) { AddActionRow(row, channel); },
        tr("Up to %1 triggered actions are allowed."),
        tr("Up to %1 triggered actions of the same type (live view, goto preset, or alarm output) are allowed in one "
           "alarm plan."));
}

void AlarmConfigLinkLive::on_btnDel_clicked()
{
    linkrows::DeleteChecked(ui->oTable);
}

void AlarmConfigLinkLive::checkAll(int col)
{
    linkrows::CheckAll(ui->oTable, col);
}
