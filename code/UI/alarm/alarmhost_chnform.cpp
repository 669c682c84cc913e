#include "alarmhost_chnform.h"
#include "alarmhost_ctrlpanel.h"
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

AlarmHostChnForm::AlarmHostChnForm(QWidget* parent) : QWidget(parent), ui(new AlarmHostChnFormUi)
{
    setObjectName(QStringLiteral("AlarmHostChnForm"));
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
    ui->oDevicePanel = new AlarmHostCtrlPanel(ui->layoutWidget);
    ui->oDevicePanel->setObjectName(QStringLiteral("oDevicePanel"));
    ui->verticalLayout->addWidget(ui->oDevicePanel);

    ui->layoutWidget1 = new QWidget(ui->splitter);
    ui->layoutWidget1->setObjectName(QStringLiteral("layoutWidget1"));
    ui->verticalLayout_2 = new QVBoxLayout(ui->layoutWidget1);
    ui->verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    ui->horizontalLayout = new QHBoxLayout;
    ui->btnBypass = new CustomIconBtn(ui->layoutWidget1);
    ui->btnBypass->setObjectName(QStringLiteral("btnBypass"));
    ui->btnBypass->setText(tr("Bypass"));
    ui->btnBypass->setIconSize(QSize(24, 24));
    ui->btnCancelBypass = new CustomIconBtn(ui->layoutWidget1);
    ui->btnCancelBypass->setObjectName(QStringLiteral("btnCancelBypass"));
    ui->btnCancelBypass->setText(tr("Unbypass"));
    ui->btnCancelBypass->setIconSize(QSize(24, 24));
    ui->horizontalLayout->addWidget(ui->btnBypass);
    ui->horizontalLayout->addWidget(ui->btnCancelBypass);
    ui->horizontalLayout->addStretch(1);
    ui->verticalLayout_2->addLayout(ui->horizontalLayout);
    ui->tableWidget = new CustomTableWdt(ui->layoutWidget1);
    ui->tableWidget->setObjectName(QStringLiteral("tableWidget"));
    ui->verticalLayout_2->addWidget(ui->tableWidget);
    QMetaObject::connectSlotsByName(this);

    ui->btnBypass->SetIcons(QStringLiteral(":/pic/button/bypass_normal.png"),
                            QStringLiteral(":/pic/button/bypass_active.png"), QString());
    ui->btnCancelBypass->SetIcons(QStringLiteral(":/pic/button/cancel_bypass_normal.png"),
                                  QStringLiteral(":/pic/button/cancel_bypass_active.png"), QString());
    ui->btnAccessCtrl->setObjectName(QStringLiteral("PanelCtrl"));

    connect(ui->oDevicePanel, &DevicePanel::sel_changed, this, &AlarmHostChnForm::OnSelChanged);

    QTableWidget* table = ui->tableWidget;
    table->setColumnCount(kColumnCount);
    table->setHorizontalHeaderLabels({QStringLiteral("√"), tr("Channel Name"), tr("Device"), tr("Status"),
                                      tr("Alarm Status"), tr("Operation")});
    const int widths[] = {30, 200, 200, 150, 150};
    for (int c = 0; c < 5; ++c)
        table->setColumnWidth(c, widths[c]);
    table->setMouseTracking(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);

    ui->splitter->setSizes({100, 400});
}

AlarmHostChnForm::~AlarmHostChnForm()
{
    delete ui;
}

void AlarmHostChnForm::OnSelChanged()
{
    const qint64 id = ui->oDevicePanel->GetCurrentId(4);
    CDeviceBean device;
    std::list<CChannelBean> points;
    if (id >= 1) {
        CServiceManager::GetInstance()->DevGetElement(id, device);
        CServiceManager::GetInstance()->DevGetChannelList(id, CHANNEL_TYPE_ALARM_POINT, 64, points);
    }
    ui->btnBypass->setEnabled(!points.empty());
    ui->btnCancelBypass->setEnabled(!points.empty());
    UpdateTable(device, points);
}

void AlarmHostChnForm::UpdateTable(const CDeviceBean& device, std::list<CChannelBean>& points)
{
    QTableWidget* table = ui->tableWidget;
    table->clearContents();
    table->setRowCount(0);
    for (const CChannelBean& point : points) {
        if (point.alarmPoint.kind != 0)
            continue;   // partitions are the other tab's
        const int row = table->rowCount();
        table->setRowCount(row + 1);
        SetTableRow(row, device, point);
    }
}

void AlarmHostChnForm::SetTableRow(int row, const CDeviceBean& device, const CChannelBean& point)
{
    QTableWidget* table = ui->tableWidget;
    table->setCellWidget(row, 0, new CustomCenterCheck(table));

    auto* name = new QTableWidgetItem(QString::fromStdString(point.name));
    name->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(point.channelId));
    table->setItem(row, kColName, name);
    table->setItem(row, 2, new QTableWidgetItem(QString::fromStdString(device.name)));

    const bool online = isOnline(point.status);
    auto* status = new QPushButton(table);
    status->setObjectName(QStringLiteral("StatusInTable"));
    status->setText(online ? tr("Online") : tr("Offline"));
    status->setIcon(QIcon(online ? QStringLiteral(":/pic/status/status_online.png")
                                 : QStringLiteral(":/pic/status/status_offline.png")));
    table->setCellWidget(row, 3, status);
    if (!online)
        return;

    const int state = point.alarmPoint.state;
    auto* alarmState = new QPushButton(table);
    alarmState->setObjectName(QStringLiteral("StatusInTable"));
    if (state == ALARM_POINT_BYPASS) {
        alarmState->setText(tr("Bypassed"));
        alarmState->setIcon(QIcon(QStringLiteral(":/pic/status/status_open.png")));
    } else if (state == ALARM_POINT_UNBYPASS) {
        alarmState->setText(tr("Unbypassed"));
        alarmState->setIcon(QIcon(QStringLiteral(":/pic/status/status_close.png")));
    } else {
        alarmState->setText(QStringLiteral("--"));
    }
    table->setCellWidget(row, 4, alarmState);

    auto* cell = new QWidget(table);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    auto* bypass = new QPushButton(cell);
    bypass->setObjectName(QStringLiteral("Action_Bypass"));
    bypass->setToolTip(tr("Bypass"));
    auto* cancel = new QPushButton(cell);
    cancel->setObjectName(QStringLiteral("Action_CancelBypass"));
    cancel->setToolTip(tr("Unbypass"));
    layout->addWidget(bypass);
    layout->addWidget(cancel);
    connect(bypass, &QPushButton::clicked, this, &AlarmHostChnForm::OnClickBypass);
    connect(cancel, &QPushButton::clicked, this, &AlarmHostChnForm::OnClickCancelBypass);
    if (state == ALARM_POINT_BYPASS)
        bypass->hide();
    if (state == ALARM_POINT_UNBYPASS)
        cancel->hide();
    table->setCellWidget(row, 5, cell);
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
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button || !button->parentWidget())
        return;
    const int row = ui->tableWidget->indexAt(button->parentWidget()->frameGeometry().topLeft()).row();
    if (row < 0) {
        QV_LOG(4, QStringLiteral("Invalid row [%1]").arg(row));
        return;
    }
    QTableWidgetItem* item = ui->tableWidget->item(row, kColName);
    if (!item) {
        QV_LOG(4, "pItem is null");
        return;
    }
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
    QTableWidget* table = ui->tableWidget;
    if (table->rowCount() == 0)
        return;
    std::list<CHN_ID> ids;
    for (int row = 0; row < table->rowCount(); ++row) {
        auto* check = qobject_cast<CustomCenterCheck*>(table->cellWidget(row, 0));
        QTableWidgetItem* item = table->item(row, kColName);
        if (check && check->isChecked() && item)
            ids.push_back(item->data(Qt::UserRole).toLongLong());
    }
    SendCommand(action, ids);
}

void AlarmHostChnForm::SendCommand(tagAlarmPointAction action, std::list<CHN_ID>& ids)
{
    if (ids.empty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select at least one item.")));
        return;
    }
    std::list<CBatchTaskResult> rows;
    for (CHN_ID id : ids)
        rows.emplace_back(id, 0);
    const int r = CServiceManager::GetInstance()->AlarmPointSetCommand(action, rows);
    if (r != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        return;
    }
    PopInfo::GetInstance()->ShowBatchResult(rows, false);
}
