/*
 * Lists the door channels of the access-control device selected in the left panel as table rows,
 * each with open and close buttons, and sends door commands to the service for one row or for
 * every checked row. BuildSplitForm makes the layout, and its parts are copied into the ui struct
 * before connectSlotsByName, so the toolbar buttons reach on_btnOpen_clicked and
 * on_btnClose_clicked. A selection change rebuilds the table. Row buttons and toolbar both end in
 * SendDoorCommand, which refuses an empty list and runs DoorSetCommand as a batch.
 */
#include "accessctrl_chnform.h"
#include "accessctrl_panel.h"
#include "common_channel_ctrl_table.h"
#include "custom_iconbtn.h"
#include "custom_tablewdt.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QPushButton>

namespace {

// The item in this column carries the channel id as Qt::UserRole data; both the row lookup and
// CheckedIds read it from here.
constexpr int kColName = 1;

} // namespace

AccessCtrlChnForm::AccessCtrlChnForm(QWidget* parent) : QWidget(parent), ui(new AccessCtrlChnFormUi)
{
    setObjectName(QStringLiteral("AccessCtrlChnForm"));
    ui->oDevicePanel = new AccessCtrlPanel(this);
    ui->oDevicePanel->setObjectName(QStringLiteral("oDevicePanel"));
    ui->tableWidget = new CustomTableWdt(this);
    const ChannelCtrlTable::Split split = ChannelCtrlTable::BuildSplitForm(
        this, ui->oDevicePanel, ui->tableWidget,
        {QStringLiteral("btnOpen"), tr("Open Door"), QStringLiteral(":/pic/button/open_door_normal.png"),
         QStringLiteral(":/pic/button/open_door_active.png")},
        {QStringLiteral("btnClose"), tr("Close Door"), QStringLiteral(":/pic/button/close_door_normal.png"),
         QStringLiteral(":/pic/button/close_door_active.png")},
        tr("Door Status"));
    ui->verticalLayout_3 = split.outer;
    ui->splitter = split.splitter;
    ui->layoutWidget = split.left;
    ui->verticalLayout = split.leftLayout;
    ui->btnAccessCtrl = split.deviceBar;
    ui->layoutWidget1 = split.right;
    ui->verticalLayout_2 = split.rightLayout;
    ui->horizontalLayout_3 = split.commands;
    ui->btnOpen = split.first;
    ui->btnClose = split.second;
    QMetaObject::connectSlotsByName(this);
    ui->btnAccessCtrl->setObjectName(QStringLiteral("PanelCtrl"));

    connect(ui->oDevicePanel, &DevicePanel::sel_changed, this, &AccessCtrlChnForm::OnSelChanged);
}

AccessCtrlChnForm::~AccessCtrlChnForm()
{
    delete ui;
}

void AccessCtrlChnForm::OnSelChanged()
{
    const qint64 id = ui->oDevicePanel->GetCurrentId(4);
    CDeviceBean device;
    std::list<CChannelBean> doors;
    // With no valid selection, doors stays empty, so both toolbar buttons are disabled and the
    // table ends with zero rows.
    if (id > 0) {
        CServiceManager::GetInstance()->DevGetElement(id, device);
        CServiceManager::GetInstance()->DevGetChannelList(id, CHANNEL_TYPE_DOOR, 0x80, doors);
    }
    ui->btnOpen->setEnabled(!doors.empty());
    ui->btnClose->setEnabled(!doors.empty());

    QTableWidget* table = ui->tableWidget;
    // Rows are cleared and then grown one by one, so row indices match the order of the doors
    // list.
    table->clearContents();
    table->setRowCount(0);
    for (const CChannelBean& door : doors) {
        const int row = table->rowCount();
        table->setRowCount(row + 1);
        FillRow(row, device, door);
    }
}

void AccessCtrlChnForm::FillRow(int row, const CDeviceBean& device, const CChannelBean& door)
{
    QPushButton* open = nullptr;
    QPushButton* close = nullptr;
    ChannelCtrlTable::SetToggleRow(
        ui->tableWidget, row, QString::fromStdString(door.name), door.channelId, QString::fromStdString(device.name),
        ChannelCtrlTable::IsOnline(door.status), door.door.doorState,
        {0, tr("Open"), QStringLiteral(":/pic/status/status_open.png"), {QStringLiteral("Action_Open"), tr("Open Door"), {}, {}}},
        {1, tr("Closed"), QStringLiteral(":/pic/status/status_close.png"), {QStringLiteral("Action_Close"), tr("Close Door"), {}, {}}}, &open, &close);
    // SetToggleRow may leave the button pointers null; such a row then gets no click handlers.
    if (!open)
        return;
    connect(open, &QPushButton::clicked, this, &AccessCtrlChnForm::OnClickOpen);
    connect(close, &QPushButton::clicked, this, &AccessCtrlChnForm::OnClickClose);
}

void AccessCtrlChnForm::OnClickOpen()
{
    CommandFromRow(DOOR_ACTION_OPEN);
}

void AccessCtrlChnForm::OnClickClose()
{
    CommandFromRow(DOOR_ACTION_CLOSE);
}

void AccessCtrlChnForm::CommandFromRow(tagDoorAction action)
{
    // Finds the table row of the button that sent the click, so one handler serves every row.
    QTableWidgetItem* item = ChannelCtrlTable::ItemOfActionButton(ui->tableWidget, sender(), kColName, 3, "pItem is null");
    if (item)
        SendDoorCommand(action, {item->data(Qt::UserRole).toLongLong()});
}

void AccessCtrlChnForm::on_btnOpen_clicked()
{
    CommandChecked(DOOR_ACTION_OPEN);
}

void AccessCtrlChnForm::on_btnClose_clicked()
{
    CommandChecked(DOOR_ACTION_CLOSE);
}

void AccessCtrlChnForm::CommandChecked(tagDoorAction action)
{
    // An empty table returns without a message; a table with rows but nothing checked reaches the
    // prompt in SendDoorCommand.
    if (ui->tableWidget->rowCount() == 0)
        return;
    SendDoorCommand(action, ChannelCtrlTable::CheckedIds(ui->tableWidget, kColName));
}

void AccessCtrlChnForm::SendDoorCommand(tagDoorAction action, const std::list<CHN_ID>& doors)
{
    if (doors.empty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select at least one item.")));
        return;
    }
    ChannelCtrlTable::RunBatch(
        doors, [action](std::list<CBatchTaskResult>& rows) {
            return CServiceManager::GetInstance()->DoorSetCommand(action, rows);
        },
        false);
}
