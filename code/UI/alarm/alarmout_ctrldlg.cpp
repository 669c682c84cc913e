/*
 * Shows the alarm outputs related to one channel, with their states, and sends trigger or clear
 * commands to them. RefreshTable reads the outputs and fills one row per output: a name item
 * holding the channel id, a status text, and a cell with Trigger and Clear buttons. It also
 * rebuilds m_onlineOutputs from the online ones. A row button sends its own output through
 * ActionFromRow, while Trigger All and Clear All send m_onlineOutputs. DoAction runs the batch
 * through AlarmOutTrigger and then calls RefreshTable.
 */
#include "alarmout_ctrldlg.h"
#include "common_channel_ctrl_table.h"
#include "custom_iconbtn.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Name column; its item's Qt::UserRole holds the output's channel id.
constexpr int kColNameCtrldlg = 0;
constexpr int kColStatus = 1;
// Last, stretched column holding the two action buttons.
constexpr int kColOperation = 2;
// Room beside a centred text in a cell (focus frame and margins).
constexpr int kCellPadding = 16;

} // namespace

void Ui::AlarmOutCtrlDlg::setupUi(QDialog* dlg)
{
    if (dlg->objectName().isEmpty())
        dlg->setObjectName(QStringLiteral("AlarmOutCtrlDlg"));
    dlg->resize(398, 435);
    verticalLayout = new QVBoxLayout(dlg);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // Keeps the style's side and bottom margins and replaces only the top one.
    const QMargins style = verticalLayout->contentsMargins();
    // The title bar covers the top 30 pixels.
    verticalLayout->setContentsMargins(style.left(), 40, style.right(), style.bottom());
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    btnTriggerAll = new CustomIconBtn(dlg);
    btnTriggerAll->setObjectName(QStringLiteral("btnTriggerAll"));
    btnTriggerAll->setIconSize(QSize(24, 24));
    horizontalLayout->addWidget(btnTriggerAll);
    btnClearAll = new CustomIconBtn(dlg);
    btnClearAll->setObjectName(QStringLiteral("btnClearAll"));
    btnClearAll->setIconSize(QSize(24, 24));
    horizontalLayout->addWidget(btnClearAll);
    horizontalLayout->addStretch(1);
    verticalLayout->addLayout(horizontalLayout);
    tableWidget = new QTableWidget(dlg);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    verticalLayout->addWidget(tableWidget);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->addStretch(1);
    btnClose = new QPushButton(dlg);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    horizontalLayout_2->addWidget(btnClose);
    verticalLayout->addLayout(horizontalLayout_2);
    retranslateUi(dlg);
    // Runs last, after every button has its object name, so on_btnTriggerAll_clicked,
    // on_btnClearAll_clicked and on_btnClose_clicked find their buttons.
    QMetaObject::connectSlotsByName(dlg);
}

void Ui::AlarmOutCtrlDlg::retranslateUi(QDialog* dlg)
{
    dlg->setWindowTitle(tr("Alarm Output Control"));
    btnTriggerAll->setText(tr("Trigger All"));
    btnClearAll->setText(tr("Clear All"));
    btnClose->setText(tr("Close"));
}

AlarmOutCtrlDlg::AlarmOutCtrlDlg(CHN_ID channel, QWidget* parent)
    : DialogEx(parent)
    , ui(new Ui::AlarmOutCtrlDlg)
    , m_channel(channel)
{
    ui->setupUi(this);
    ui->btnTriggerAll->SetIcons(QStringLiteral(":/pic/button/trigger_normal.png"),
                                QStringLiteral(":/pic/button/trigger_active.png"), QString());
    ui->btnClearAll->SetIcons(QStringLiteral(":/pic/button/clear_normal.png"),
                              QStringLiteral(":/pic/button/clear_active.png"), QString());
    // Its look in the style sheet; the slot stays connected under the form's name.
    ui->btnClose->setObjectName(QStringLiteral("btnFirst"));

    QTableWidget* table = ui->tableWidget;
    table->setColumnCount(3);
    table->setHorizontalHeaderLabels({tr("Channel"), tr("Status"), tr("Operation")});
    // The stretched operation column may be narrower than the default 100 pixels, so that the
    // three columns fit the dialog's width without a scroll bar.
    table->horizontalHeader()->setDefaultSectionSize(60);
    // 200 and 80 pixels; in a large font the state texts take what they need from the name.
    table->ensurePolished();
    const QFontMetrics metrics(table->font());
    // Takes the widest of the three state texts plus padding, with 80 as the minimum. The name
    // column gives up what the status column gains, so the two keep 280 pixels together: if
    // "Triggered" measures 90 pixels, status becomes 106 and name 174.
    int statusWidth = 80;
    for (const char* text : {"Triggered", "Cleared", "Unknown"})
        statusWidth = qMax(statusWidth, metrics.horizontalAdvance(tr(text)) + kCellPadding);
    table->setColumnWidth(kColNameCtrldlg, 200 - (statusWidth - 80));
    table->setColumnWidth(kColStatus, statusWidth);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setMouseTracking(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();

    RefreshTable();
}

AlarmOutCtrlDlg::~AlarmOutCtrlDlg()
{
    delete ui;
}

void AlarmOutCtrlDlg::RefreshTable()
{
    std::list<CChannelBean> outputs;
    // Outputs related to m_channel.
    CServiceManager::GetInstance()->GetRelatedChnList(m_channel, CHANNEL_TYPE_ALARM_OUT, outputs);
    // With no outputs, both batch buttons are disabled.
    if (outputs.empty()) {
        ui->btnTriggerAll->setEnabled(false);
        ui->btnClearAll->setEnabled(false);
    }

    QTableWidget* table = ui->tableWidget;
    // Old rows and their buttons go before the new list is shown.
    table->clearContents();
    table->setRowCount(0);
    // Rebuilt on every refresh, so the batch buttons only send outputs that are in the current
    // table.
    m_onlineOutputs.clear();
    for (const CChannelBean& out : outputs) {
        const int row = table->rowCount();
        table->setRowCount(row + 1);

        auto* name = new QTableWidgetItem(QString::fromStdString(out.name));
        // Read back by ActionFromRow when a button in this row is clicked.
        name->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(out.channelId));
        table->setItem(row, kColNameCtrldlg, name);

        QPushButton* trigger = nullptr;
        QPushButton* clear = nullptr;
        ChannelCtrlTable::SetActionCell(table, row, kColOperation, {QStringLiteral("Action_Trigger"), tr("Trigger"), {}, {}},
                                        {QStringLiteral("Action_Clear"), tr("Clear"), {}, {}}, &trigger, &clear);

        // Only online outputs get connected buttons and a place in m_onlineOutputs; an offline row
        // shows disabled buttons, and the batch buttons skip it.
        if (ChannelCtrlTable::IsOnline(out.status)) {
            m_onlineOutputs.push_back(out.channelId);
            connect(trigger, &QPushButton::clicked, this, &AlarmOutCtrlDlg::OnTrigger);
            connect(clear, &QPushButton::clicked, this, &AlarmOutCtrlDlg::OnClear);
        } else {
            trigger->setEnabled(false);
            clear->setEnabled(false);
        }

        QString state;
        // State 0 shows Triggered and hides Trigger, and 1 shows Cleared and hides Clear; any
        // other value shows Unknown with both buttons.
        if (out.alarmOutState == 0) {
            state = tr("Triggered");
            trigger->hide();
        } else if (out.alarmOutState == 1) {
            state = tr("Cleared");
            clear->hide();
        } else {
            state = tr("Unknown");
        }
        auto* status = new QTableWidgetItem(state);
        status->setTextAlignment(Qt::AlignCenter);
        table->setItem(row, kColStatus, status);
    }
}

void AlarmOutCtrlDlg::OnTrigger()
{
    ActionFromRow(ALARM_OUT_TRIGGER);
}

void AlarmOutCtrlDlg::OnClear()
{
    ActionFromRow(ALARM_OUT_CLEAR);
}

void AlarmOutCtrlDlg::ActionFromRow(tagAlarmOutAction action)
{
    // Maps the clicked button from sender() to its row's name item; with none, no command is sent.
    QTableWidgetItem* item = ChannelCtrlTable::ItemOfActionButton(ui->tableWidget, sender(), kColNameCtrldlg, 4, "pItem is nul");
    if (item)
        DoAction(action, {item->data(Qt::UserRole).toLongLong()});
}

void AlarmOutCtrlDlg::on_btnTriggerAll_clicked()
{
    // Only the outputs that were online at the last refresh.
    DoAction(ALARM_OUT_TRIGGER, m_onlineOutputs);
}

void AlarmOutCtrlDlg::on_btnClearAll_clicked()
{
    DoAction(ALARM_OUT_CLEAR, m_onlineOutputs);
}

void AlarmOutCtrlDlg::on_btnClose_clicked()
{
    // Closes the dialog with the reject result.
    reject();
}

void AlarmOutCtrlDlg::DoAction(tagAlarmOutAction action, const std::list<CHN_ID>& outputs)
{
    // Runs the batch through AlarmOutTrigger with the action captured by value.
    ChannelCtrlTable::RunBatch(
        outputs, [action](std::list<CBatchTaskResult>& rows) {
            return CServiceManager::GetInstance()->AlarmOutTrigger(action, rows);
        },
        true);
    // Reloads outputs, states and buttons after every command.
    RefreshTable();
}
