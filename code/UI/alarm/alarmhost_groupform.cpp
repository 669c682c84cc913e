/*
 * Lists the partitions of the alarm-host device chosen in the tree and arms or disarms them, like
 * AlarmHostChnForm but with the kind filter reversed. Selecting a device runs OnSelChanged, which
 * loads the device's alarm-point channels and rebuilds the table from those whose kind is not 0.
 * Row buttons send one channel id through CommandFromRow, toolbar buttons send every checked id
 * through CommandChecked, and SendCommand runs the batch through AlarmPointSetCommand. A click on
 * the header of column 0 ticks or unticks every row's check box.
 */
#include "alarmhost_groupform.h"
#include "alarmhost_ctrlpanel.h"
#include "common_channel_ctrl_table.h"
#include "custom_iconbtn.h"
#include "custom_centercheck.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Column of the name item; its Qt::UserRole data is the channel id that a row click sends.
constexpr int kColNameGroupform = 1;

} // namespace

AlarmHostGroupForm::AlarmHostGroupForm(QWidget* parent) : QWidget(parent), ui(new AlarmHostGroupFormUi)
{
    setObjectName(QStringLiteral("AlarmHostGroupForm"));
    ui->oDevicePanel = new AlarmHostCtrlPanel(this);
    ui->oDevicePanel->setObjectName(QStringLiteral("oDevicePanel"));
    ui->tableWidget = new QTableWidget(this);
    const ChannelCtrlTable::Split split = ChannelCtrlTable::BuildSplitForm(
        this, ui->oDevicePanel, ui->tableWidget,
        {QStringLiteral("btnArm"), tr("Arm"), QStringLiteral(":/pic/button/arm_normal.png"),
         QStringLiteral(":/pic/button/arm_active.png")},
        {QStringLiteral("btnDisarm"), tr("Disarm"), QStringLiteral(":/pic/button/disarm_normal.png"),
         QStringLiteral(":/pic/button/disarm_active.png")},
        tr("Alarm Status"));
    ui->verticalLayout_3 = split.outer;
    ui->splitter = split.splitter;
    ui->layoutWidget = split.left;
    ui->verticalLayout = split.leftLayout;
    ui->btnAccessCtrl = split.deviceBar;
    ui->layoutWidget1 = split.right;
    ui->verticalLayout_2 = split.rightLayout;
    ui->horizontalLayout = split.commands;
    ui->btnArm = split.first;
    ui->btnDisarm = split.second;
    // Runs after BuildSplitForm has given the buttons the names btnArm and btnDisarm, which
    // on_btnArm_clicked and on_btnDisarm_clicked need.
    QMetaObject::connectSlotsByName(this);
    ui->btnAccessCtrl->setObjectName(QStringLiteral("PanelCtrl"));

    connect(ui->oDevicePanel, &DevicePanel::sel_changed, this, &AlarmHostGroupForm::OnSelChanged);
    ui->tableWidget->horizontalHeader()->setStretchLastSection(true);
    // Every header click reaches checkAll, which acts only on column 0.
    connect(ui->tableWidget->horizontalHeader(), &QHeaderView::sectionClicked, this, &AlarmHostGroupForm::checkAll);
}

AlarmHostGroupForm::~AlarmHostGroupForm()
{
    delete ui;
}

void AlarmHostGroupForm::OnSelChanged()
{
    // Below 1 no device is loaded, so the table empties and both toolbar buttons are disabled.
    const qint64 id = ui->oDevicePanel->GetCurrentId(4);
    CDeviceBean device;
    std::list<CChannelBean> points;
    if (id >= 1) {
        CServiceManager::GetInstance()->DevGetElementNoSecret(id, device);
        CServiceManager::GetInstance()->DevGetChannelList(id, CHANNEL_TYPE_ALARM_POINT, 64, points);
    }
    // Counts every alarm point returned, before UpdateTable filters by kind.
    ui->btnArm->setEnabled(!points.empty());
    ui->btnDisarm->setEnabled(!points.empty());
    UpdateTable(device, points);
}

void AlarmHostGroupForm::UpdateTable(const CDeviceBean& device, std::list<CChannelBean>& points)
{
    QTableWidget* table = ui->tableWidget;
    // Old rows and their cell widgets go before the rebuild.
    table->clearContents();
    table->setRowCount(0);
    for (const CChannelBean& point : points) {
        if (point.alarmPoint.kind == 0)
            continue;   // zones are the other tab's
        // Each new row index equals the count before it, so rows keep the order of the list.
        const int row = table->rowCount();
        table->setRowCount(row + 1);
        SetTableRow(row, device, point);
    }
}

void AlarmHostGroupForm::SetTableRow(int row, const CDeviceBean& device, const CChannelBean& point)
{
    QPushButton* arm = nullptr;
    QPushButton* disarm = nullptr;
    // The first option is the armed state with its Arm button, and the second is the disarmed
    // state with its Disarm button; the row's buttons come back through the out-pointers.
    ChannelCtrlTable::SetToggleRow(
        ui->tableWidget, row, QString::fromStdString(point.name), point.channelId, QString::fromStdString(device.name),
        ChannelCtrlTable::IsOnline(point.status), point.alarmPoint.state,
        {ALARM_POINT_ARM, tr("Armed"), QStringLiteral(":/pic/status/status_open.png"), {QStringLiteral("Action_Arm"), tr("Arm"), {}, {}}},
        {ALARM_POINT_DISARM, tr("Disarmed"), QStringLiteral(":/pic/status/status_close.png"), {QStringLiteral("Action_Disarm"), tr("Disarm"), {}, {}}}, &arm, &disarm);
    if (!arm)
        return;
    connect(arm, &QPushButton::clicked, this, &AlarmHostGroupForm::OnClickArm);
    connect(disarm, &QPushButton::clicked, this, &AlarmHostGroupForm::OnClickDisarm);
}

void AlarmHostGroupForm::OnClickArm()
{
    CommandFromRow(ALARM_POINT_ARM);
}

void AlarmHostGroupForm::OnClickDisarm()
{
    CommandFromRow(ALARM_POINT_DISARM);
}

void AlarmHostGroupForm::CommandFromRow(tagAlarmPointAction action)
{
    // Finds the row of the clicked button from sender() and returns its name item; a null result
    // ends the click.
    QTableWidgetItem* item = ChannelCtrlTable::ItemOfActionButton(ui->tableWidget, sender(), kColNameGroupform, 4, "pItem is null");
    if (!item)
        return;
    // A one-element list, so a row click shares the toolbar path.
    std::list<CHN_ID> ids{item->data(Qt::UserRole).toLongLong()};
    SendCommand(action, ids);
}

void AlarmHostGroupForm::on_btnArm_clicked()
{
    CommandChecked(ALARM_POINT_ARM);
}

void AlarmHostGroupForm::on_btnDisarm_clicked()
{
    CommandChecked(ALARM_POINT_DISARM);
}

void AlarmHostGroupForm::checkAll(int col)
{
    // Only the check-box column toggles; other header clicks are ignored.
    if (col != 0)
        return;
    // Ticks all when any box is unticked, and unticks all otherwise. With three rows and two
    // ticked, IsAllChecked is false and all three become ticked; a second click unticks them. On
    // an empty table the loop has nothing to do.
    const bool on = !IsAllChecked();
    QTableWidget* table = ui->tableWidget;
    // Rows without a CustomCenterCheck in column 0 are skipped.
    for (int row = 0; row < table->rowCount(); ++row)
        if (auto* check = qobject_cast<CustomCenterCheck*>(table->cellWidget(row, 0)))
            check->setChecked(on);
}

bool AlarmHostGroupForm::IsAllChecked()
{
    QTableWidget* table = ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        auto* check = qobject_cast<CustomCenterCheck*>(table->cellWidget(row, 0));
        // A row without a check box does not count as unticked.
        if (check && !check->isChecked())
            return false;
    }
    return true;
}

void AlarmHostGroupForm::CommandChecked(tagAlarmPointAction action)
{
    // On an empty table there is no command and no prompt.
    if (ui->tableWidget->rowCount() == 0)
        return;
    std::list<CHN_ID> ids = ChannelCtrlTable::CheckedIds(ui->tableWidget, kColNameGroupform);
    SendCommand(action, ids);
}

void AlarmHostGroupForm::SendCommand(tagAlarmPointAction action, std::list<CHN_ID>& ids)
{
    // Shows a prompt instead of sending an empty batch.
    if (ids.empty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select at least one item.")));
        return;
    }
    ChannelCtrlTable::RunBatch(
        ids, [action](std::list<CBatchTaskResult>& rows) {
            // The action is captured by value; the helper passes in the result rows to fill.
            return CServiceManager::GetInstance()->AlarmPointSetCommand(action, rows);
        },
        false);
}
