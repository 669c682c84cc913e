/*
 * Lists the zones of the alarm-host device chosen in the tree and bypasses or unbypasses them.
 * Selecting a device runs OnSelChanged, which loads the device and its alarm-point channels and
 * rebuilds the table from those whose kind is 0. A row's own buttons go through CommandFromRow
 * with that row's channel id, and the toolbar buttons go through CommandChecked with every checked
 * id. Both end in SendCommand, which runs the batch through AlarmPointSetCommand.
 */
#include "alarmhost_chnform.h"
#include "alarmhost_ctrlpanel.h"
#include "common_channel_ctrl_table.h"
#include "custom_iconbtn.h"
#include "custom_tablewdt.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QPushButton>

namespace {

// Column of the name item, where the table helpers look up a row's item; that item's Qt::UserRole
// data is the channel id sent in commands.
constexpr int kColName = 1;

} // namespace

AlarmHostChnForm::AlarmHostChnForm(QWidget* parent) : QWidget(parent), ui(new AlarmHostChnFormUi)
{
    setObjectName(QStringLiteral("AlarmHostChnForm"));
    ui->oDevicePanel = new AlarmHostCtrlPanel(this);
    ui->oDevicePanel->setObjectName(QStringLiteral("oDevicePanel"));
    ui->tableWidget = new CustomTableWdt(this);
    const ChannelCtrlTable::Split split = ChannelCtrlTable::BuildSplitForm(
        this, ui->oDevicePanel, ui->tableWidget,
        {QStringLiteral("btnBypass"), tr("Bypass"), QStringLiteral(":/pic/button/bypass_normal.png"),
         QStringLiteral(":/pic/button/bypass_active.png")},
        {QStringLiteral("btnCancelBypass"), tr("Unbypass"), QStringLiteral(":/pic/button/cancel_bypass_normal.png"),
         QStringLiteral(":/pic/button/cancel_bypass_active.png")},
        tr("Alarm Status"));
    ui->verticalLayout_3 = split.outer;
    ui->splitter = split.splitter;
    ui->layoutWidget = split.left;
    ui->verticalLayout = split.leftLayout;
    ui->btnAccessCtrl = split.deviceBar;
    ui->layoutWidget1 = split.right;
    ui->verticalLayout_2 = split.rightLayout;
    ui->horizontalLayout = split.commands;
    ui->btnBypass = split.first;
    ui->btnCancelBypass = split.second;
    // Runs after BuildSplitForm has named the buttons btnBypass and btnCancelBypass, so
    // on_btnBypass_clicked and on_btnCancelBypass_clicked find them.
    QMetaObject::connectSlotsByName(this);
    // The rename comes after the wiring by name, which is not redone when a name changes.
    ui->btnAccessCtrl->setObjectName(QStringLiteral("PanelCtrl"));

    // The panel also forwards check changes as sel_changed, so ticking a device reloads this table
    // as well.
    connect(ui->oDevicePanel, &DevicePanel::sel_changed, this, &AlarmHostChnForm::OnSelChanged);
}

AlarmHostChnForm::~AlarmHostChnForm()
{
    delete ui;
}

void AlarmHostChnForm::OnSelChanged()
{
    // Below 1 no device is loaded: the bean stays default and points stay empty, so both toolbar
    // buttons are disabled and the table is emptied.
    const qint64 id = ui->oDevicePanel->GetCurrentId(4);
    CDeviceBean device;
    std::list<CChannelBean> points;
    if (id >= 1) {
        CServiceManager::GetInstance()->DevGetElementNoSecret(id, device);
        CServiceManager::GetInstance()->DevGetChannelList(id, CHANNEL_TYPE_ALARM_POINT, 64, points);
    }
    // Counts every alarm point returned, before UpdateTable filters by kind.
    ui->btnBypass->setEnabled(!points.empty());
    ui->btnCancelBypass->setEnabled(!points.empty());
    UpdateTable(device, points);
}

void AlarmHostChnForm::UpdateTable(const CDeviceBean& device, std::list<CChannelBean>& points)
{
    QTableWidget* table = ui->tableWidget;
    // Old rows and their cell widgets, with the button connections, go before the rebuild.
    table->clearContents();
    table->setRowCount(0);
    for (const CChannelBean& point : points) {
        if (point.alarmPoint.kind != 0)
            continue;   // partitions are the other tab's
        // Rows grow one at a time, so each new row index equals the count before it: after two
        // zones the third goes to row 2.
        const int row = table->rowCount();
        table->setRowCount(row + 1);
        SetTableRow(row, device, point);
    }
}

void AlarmHostChnForm::SetTableRow(int row, const CDeviceBean& device, const CChannelBean& point)
{
    QPushButton* bypass = nullptr;
    QPushButton* cancel = nullptr;
    // The first option is the bypassed state with its Bypass button, and the second is the
    // unbypassed state with its Unbypass button; the helper returns the row's two buttons through
    // the out-pointers.
    ChannelCtrlTable::SetToggleRow(
        ui->tableWidget, row, QString::fromStdString(point.name), point.channelId, QString::fromStdString(device.name),
        ChannelCtrlTable::IsOnline(point.status), point.alarmPoint.state,
        {ALARM_POINT_BYPASS, tr("Bypassed"), QStringLiteral(":/pic/status/status_open.png"), {QStringLiteral("Action_Bypass"), tr("Bypass"), {}, {}}},
        {ALARM_POINT_UNBYPASS, tr("Unbypassed"), QStringLiteral(":/pic/status/status_close.png"), {QStringLiteral("Action_CancelBypass"), tr("Unbypass"), {}, {}}}, &bypass, &cancel);
    // With no button made for the row, nothing is connected.
    if (!bypass)
        return;
    connect(bypass, &QPushButton::clicked, this, &AlarmHostChnForm::OnClickBypass);
    connect(cancel, &QPushButton::clicked, this, &AlarmHostChnForm::OnClickCancelBypass);
}

void AlarmHostChnForm::OnClickBypass()
{
    CommandFromRow(ALARM_POINT_BYPASS);
}

void AlarmHostChnForm::OnClickCancelBypass()
{
    CommandFromRow(ALARM_POINT_UNBYPASS);
}

void AlarmHostChnForm::CommandFromRow(tagAlarmPointAction action)
{
    // Maps the clicked row button, taken from sender(), back to the item in kColName of its row; a
    // null result ends the click without a command.
    QTableWidgetItem* item = ChannelCtrlTable::ItemOfActionButton(ui->tableWidget, sender(), kColName, 4, "pItem is null");
    if (!item)
        return;
    // A one-element list, so a row click takes the same path as the toolbar buttons.
    std::list<CHN_ID> ids{item->data(Qt::UserRole).toLongLong()};
    SendCommand(action, ids);
}

void AlarmHostChnForm::on_btnBypass_clicked()
{
    CommandChecked(ALARM_POINT_BYPASS);
}

void AlarmHostChnForm::on_btnCancelBypass_clicked()
{
    CommandChecked(ALARM_POINT_UNBYPASS);
}

void AlarmHostChnForm::CommandChecked(tagAlarmPointAction action)
{
    // On an empty table the click does nothing, not even the selection prompt.
    if (ui->tableWidget->rowCount() == 0)
        return;
    std::list<CHN_ID> ids = ChannelCtrlTable::CheckedIds(ui->tableWidget, kColName);
    SendCommand(action, ids);
}

void AlarmHostChnForm::SendCommand(tagAlarmPointAction action, std::list<CHN_ID>& ids)
{
    // Shows a prompt instead of sending an empty batch when nothing is checked.
    if (ids.empty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select at least one item.")));
        return;
    }
    ChannelCtrlTable::RunBatch(
        ids, [action](std::list<CBatchTaskResult>& rows) {
            // The action is captured by value; the batch helper hands the lambda the result rows
            // it fills.
            return CServiceManager::GetInstance()->AlarmPointSetCommand(action, rows);
        },
        false);
}
