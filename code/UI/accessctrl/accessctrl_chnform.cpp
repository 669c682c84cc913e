#include "accessctrl_chnform.h"
#include "accessctrl_panel.h"
#include "common_log.h"
#include "custom_centercheck.h"
#include "custom_iconbtn.h"
#include "custom_tablewdt.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

constexpr int kColName = 1;
constexpr int kColumnCount = 6;

bool isOnline(int status)
{
    return status == 0 || status == 2014 || status == 5095;
}

} // namespace

AccessCtrlChnForm::AccessCtrlChnForm(QWidget* parent) : QWidget(parent), ui(new AccessCtrlChnFormUi)
{
    setObjectName(QStringLiteral("AccessCtrlChnForm"));
    resize(624, 421);
    ui->verticalLayout_3 = new QVBoxLayout(this);
    ui->verticalLayout_3->setContentsMargins(5, 5, 5, 5);
    ui->splitter = new QSplitter(Qt::Horizontal, this);
    ui->splitter->setObjectName(QStringLiteral("splitter"));
    ui->verticalLayout_3->addWidget(ui->splitter);

    ui->layoutWidget = new QWidget(ui->splitter);
    ui->layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    ui->verticalLayout = new QVBoxLayout(ui->layoutWidget);
    ui->verticalLayout->setContentsMargins(0, 0, 0, 0);
    ui->verticalLayout->setSpacing(0);
    ui->btnAccessCtrl = new QPushButton(tr("Device"), ui->layoutWidget);
    ui->btnAccessCtrl->setObjectName(QStringLiteral("btnAccessCtrl"));
    ui->verticalLayout->addWidget(ui->btnAccessCtrl);
    ui->oDevicePanel = new AccessCtrlPanel(ui->layoutWidget);
    ui->oDevicePanel->setObjectName(QStringLiteral("oDevicePanel"));
    ui->verticalLayout->addWidget(ui->oDevicePanel);

    ui->layoutWidget1 = new QWidget(ui->splitter);
    ui->layoutWidget1->setObjectName(QStringLiteral("layoutWidget1"));
    ui->verticalLayout_2 = new QVBoxLayout(ui->layoutWidget1);
    ui->verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    ui->horizontalLayout_3 = new QHBoxLayout;
    ui->btnOpen = new CustomIconBtn(ui->layoutWidget1);
    ui->btnOpen->setObjectName(QStringLiteral("btnOpen"));
    ui->btnOpen->setText(tr("Open Door"));
    ui->btnOpen->setIconSize(QSize(24, 24));
    ui->btnClose = new CustomIconBtn(ui->layoutWidget1);
    ui->btnClose->setObjectName(QStringLiteral("btnClose"));
    ui->btnClose->setText(tr("Close Door"));
    ui->btnClose->setIconSize(QSize(24, 24));
    ui->horizontalLayout_3->addWidget(ui->btnOpen);
    ui->horizontalLayout_3->addWidget(ui->btnClose);
    ui->horizontalLayout_3->addStretch(1);
    ui->verticalLayout_2->addLayout(ui->horizontalLayout_3);
    ui->tableWidget = new CustomTableWdt(ui->layoutWidget1);
    ui->tableWidget->setObjectName(QStringLiteral("tableWidget"));
    ui->verticalLayout_2->addWidget(ui->tableWidget);
    QMetaObject::connectSlotsByName(this);

    ui->btnOpen->SetIcons(QStringLiteral(":/pic/button/open_door_normal.png"),
                          QStringLiteral(":/pic/button/open_door_active.png"), QString());
    ui->btnClose->SetIcons(QStringLiteral(":/pic/button/close_door_normal.png"),
                           QStringLiteral(":/pic/button/close_door_active.png"), QString());
    ui->btnAccessCtrl->setObjectName(QStringLiteral("PanelCtrl"));

    connect(ui->oDevicePanel, &DevicePanel::sel_changed, this, &AccessCtrlChnForm::OnSelChanged);

    QTableWidget* table = ui->tableWidget;
    table->setColumnCount(kColumnCount);
    table->setHorizontalHeaderLabels({QStringLiteral("√"), tr("Channel Name"), tr("Device"), tr("Status"),
                                      tr("Door Status"), tr("Operation")});
    const int widths[] = {30, 200, 200, 150, 150};
    for (int c = 0; c < 5; ++c)
        table->setColumnWidth(c, widths[c]);
    table->setAttribute(Qt::WA_MouseTracking);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);

    ui->splitter->setSizes({100, 400});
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
    if (id > 0) {
        CServiceManager::GetInstance()->DevGetElement(id, device);
        CServiceManager::GetInstance()->DevGetChannelList(id, CHANNEL_TYPE_DOOR, 0x80, doors);
    }
    ui->btnOpen->setEnabled(!doors.empty());
    ui->btnClose->setEnabled(!doors.empty());

    QTableWidget* table = ui->tableWidget;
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
    QTableWidget* table = ui->tableWidget;
    table->setCellWidget(row, 0, new CustomCenterCheck(table));

    auto* name = new QTableWidgetItem(QString::fromStdString(door.name));
    name->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(door.channelId));
    table->setItem(row, kColName, name);
    table->setItem(row, 2, new QTableWidgetItem(QString::fromStdString(device.name)));

    const bool online = isOnline(door.status);
    auto* status = new QPushButton(table);
    status->setObjectName(QStringLiteral("StatusInTable"));
    status->setText(online ? tr("Online") : tr("Offline"));
    status->setIcon(QIcon(online ? QStringLiteral(":/pic/status/status_online.png")
                                 : QStringLiteral(":/pic/status/status_offline.png")));
    table->setCellWidget(row, 3, status);
    if (!online)
        return;

    const int state = door.door.doorState;
    auto* doorState = new QPushButton(table);
    doorState->setObjectName(QStringLiteral("StatusInTable"));
    if (state == 0) {
        doorState->setText(tr("Open"));
        doorState->setIcon(QIcon(QStringLiteral(":/pic/status/status_open.png")));
    } else if (state == 1) {
        doorState->setText(tr("Closed"));
        doorState->setIcon(QIcon(QStringLiteral(":/pic/status/status_close.png")));
    } else {
        doorState->setText(QStringLiteral("--"));
    }
    table->setCellWidget(row, 4, doorState);

    auto* cell = new QWidget(table);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    auto* open = new QPushButton(cell);
    open->setObjectName(QStringLiteral("Action_Open"));
    open->setToolTip(tr("Open Door"));
    auto* close = new QPushButton(cell);
    close->setObjectName(QStringLiteral("Action_Close"));
    close->setToolTip(tr("Close Door"));
    layout->addWidget(open);
    layout->addWidget(close);
    connect(open, &QPushButton::clicked, this, &AccessCtrlChnForm::OnClickOpen);
    connect(close, &QPushButton::clicked, this, &AccessCtrlChnForm::OnClickClose);
    if (state == 0)
        open->hide();
    if (state == 1)
        close->hide();
    table->setCellWidget(row, 5, cell);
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
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button || !button->parentWidget())
        return;
    const int row = ui->tableWidget->indexAt(button->parentWidget()->frameGeometry().topLeft()).row();
    if (row < 0) {
        QV_LOG(3, QStringLiteral("Invalid row [%1]").arg(row));
        return;
    }
    QTableWidgetItem* item = ui->tableWidget->item(row, kColName);
    if (!item) {
        QV_LOG(4, "pItem is null");
        return;
    }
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
    QTableWidget* table = ui->tableWidget;
    if (table->rowCount() == 0)
        return;
    std::list<CHN_ID> doors;
    for (int row = 0; row < table->rowCount(); ++row) {
        auto* check = qobject_cast<CustomCenterCheck*>(table->cellWidget(row, 0));
        QTableWidgetItem* item = table->item(row, kColName);
        if (check && check->isChecked() && item)
            doors.push_back(item->data(Qt::UserRole).toLongLong());
    }
    SendDoorCommand(action, doors);
}

void AccessCtrlChnForm::SendDoorCommand(tagDoorAction action, const std::list<CHN_ID>& doors)
{
    if (doors.empty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select at least one item.")));
        return;
    }
    std::list<CBatchTaskResult> rows;
    for (CHN_ID door : doors) {
        CBatchTaskResult row;
        row.id = door;
        rows.push_back(row);
    }
    const int r = CServiceManager::GetInstance()->DoorSetCommand(action, rows);
    if (r != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        return;
    }
    PopInfo::GetInstance()->ShowBatchResult(rows, false);
}
