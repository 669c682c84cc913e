/*
 * Shared helpers for channel control tables. BuildSplitForm lays out a device panel on the left
 * and a button bar over a six-column table on the right, and returns the created pieces in a
 * Split. SetChannelCells fills a row's check box, name, device and online state, and stores the
 * channel id under Qt::UserRole on the name item. SetToggleRow adds a state cell and two action
 * buttons for online rows. ItemOfActionButton maps a clicked action button back to its row's item.
 * CheckedIds collects the checked rows' ids, and RunBatch passes them to a command and shows the
 * outcome.
 */
#include "common_channel_ctrl_table.h"
#include "common_log.h"
#include "custom_centercheck.h"
#include "custom_iconbtn.h"
#include "pop_info.h"
#include "svc_rec_common.h"
#include "txt_errcode.h"
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString tr(const char* text)
{
    // Every string in this file is translated under the "ChannelCtrlTable" context.
    return QCoreApplication::translate("ChannelCtrlTable", text);
}

CustomIconBtn* barButton(QWidget* parent, const ChannelCtrlTable::Button& spec)
{
    auto* button = new CustomIconBtn(parent);
    button->setObjectName(spec.name);
    button->setText(spec.text);
    button->setIconSize(QSize(24, 24));
    return button;
}

QPushButton* stateButton(QTableWidget* table, const QString& text, const QString& icon)
{
    auto* button = new QPushButton(table);
    button->setObjectName(QStringLiteral("StatusInTable"));
    button->setText(text);
    // An empty icon path leaves the button with text only.
    if (!icon.isEmpty())
        button->setIcon(QIcon(icon));
    return button;
}

} // namespace

ChannelCtrlTable::Split ChannelCtrlTable::BuildSplitForm(QWidget* form, QWidget* panel, QTableWidget* table,
                                                         const Button& first, const Button& second,
                                                         const QString& stateHeader)
{
    Split s;
    form->resize(624, 421);
    s.outer = new QVBoxLayout(form);
    s.outer->setContentsMargins(5, 5, 5, 5);
    s.splitter = new QSplitter(Qt::Horizontal, form);
    s.splitter->setObjectName(QStringLiteral("splitter"));
    s.outer->addWidget(s.splitter);

    s.left = new QWidget(s.splitter);
    s.left->setObjectName(QStringLiteral("layoutWidget"));
    s.leftLayout = new QVBoxLayout(s.left);
    s.leftLayout->setContentsMargins(0, 0, 0, 0);
    s.leftLayout->setSpacing(0);
    s.deviceBar = new QPushButton(tr("Device"), s.left);
    s.deviceBar->setObjectName(QStringLiteral("btnAccessCtrl"));
    s.leftLayout->addWidget(s.deviceBar);
    // The caller's panel is moved into the left column under the device bar.
    s.leftLayout->addWidget(panel);

    s.right = new QWidget(s.splitter);
    s.right->setObjectName(QStringLiteral("layoutWidget1"));
    s.rightLayout = new QVBoxLayout(s.right);
    s.rightLayout->setContentsMargins(0, 0, 0, 0);
    s.commands = new QHBoxLayout;
    s.first = barButton(s.right, first);
    s.second = barButton(s.right, second);
    s.commands->addWidget(s.first);
    s.commands->addWidget(s.second);
    s.commands->addStretch(1);
    s.rightLayout->addLayout(s.commands);
    table->setObjectName(QStringLiteral("tableWidget"));
    s.rightLayout->addWidget(table);

    s.first->SetIcons(first.normalIcon, first.hoverIcon, QString());
    s.second->SetIcons(second.normalIcon, second.hoverIcon, QString());

    table->setColumnCount(6);
    table->setHorizontalHeaderLabels({QStringLiteral("√"), tr("Channel Name"), tr("Device"), tr("Status"), stateHeader,
                                      tr("Operation")});
    // Only the first five columns get fixed widths; the Operation column keeps the default.
    const int widths[] = {30, 200, 200, 150, 150};
    for (int c = 0; c < 5; ++c)
        table->setColumnWidth(c, widths[c]);
    table->setMouseTracking(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);

    // Starts the device side and the table side at about a 1:4 ratio.
    s.splitter->setSizes({100, 400});
    return s;
}

bool ChannelCtrlTable::IsOnline(int status)
{
    // Every other status code, negative ones included, is shown as offline.
    return status == 0 || status == 2014 || status == 5095;
}

void ChannelCtrlTable::SetChannelCells(QTableWidget* table, int row, const QString& name, qint64 id,
                                       const QString& device, bool online)
{
    // The check box in column 0 is the widget CheckedIds later reads.
    table->setCellWidget(row, 0, new CustomCenterCheck(table));
    auto* nameItem = new QTableWidgetItem(name);
    // The id stored on the name item is what CheckedIds and the action-button lookup read back.
    nameItem->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(id));
    table->setItem(row, 1, nameItem);
    table->setItem(row, 2, new QTableWidgetItem(device));
    table->setCellWidget(row, 3,
                         stateButton(table, online ? tr("Online") : tr("Offline"),
                                     online ? QStringLiteral(":/pic/status/status_online.png")
                                            : QStringLiteral(":/pic/status/status_offline.png")));
}

void ChannelCtrlTable::SetStateCell(QTableWidget* table, int row, int column, const QString& text, const QString& icon)
{
    table->setCellWidget(row, column, stateButton(table, text, icon));
}

void ChannelCtrlTable::SetActionCell(QTableWidget* table, int row, int column, const Button& firstSpec,
                                     const Button& secondSpec, QPushButton** first, QPushButton** second)
{
    auto* cell = new QWidget(table);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    // Pairs each spec with its output pointer, so each caller's pointer receives the button built
    // from its spec.
    for (auto [spec, out] : {std::make_pair(&firstSpec, first), std::make_pair(&secondSpec, second)}) {
        auto* button = new QPushButton(cell);
        button->setObjectName(spec->name);
        // The button shows no text; its look comes from the object name and its meaning from the
        // tool-tip.
        button->setToolTip(spec->text);
        layout->addWidget(button);
        *out = button;
    }
    table->setCellWidget(row, column, cell);
}

void ChannelCtrlTable::SetToggleRow(QTableWidget* table, int row, const QString& name, qint64 id,
                                    const QString& device, bool online, int state, const Toggle& first,
                                    const Toggle& second, QPushButton** firstButton, QPushButton** secondButton)
{
    *firstButton = nullptr;
    *secondButton = nullptr;
    SetChannelCells(table, row, name, id, device, online);
    // Offline rows get only the channel cells, and both output pointers stay null.
    if (!online)
        return;
    // For example, with first.state 1 and second.state 0, state 1 shows first's text and hides the
    // first button, leaving the second button to switch back. Any other state shows "--" and keeps
    // both buttons.
    if (state == first.state)
        SetStateCell(table, row, 4, first.text, first.icon);
    else if (state == second.state)
        SetStateCell(table, row, 4, second.text, second.icon);
    else
        SetStateCell(table, row, 4, QStringLiteral("--"), QString());
    SetActionCell(table, row, 5, first.action, second.action, firstButton, secondButton);
    // Hides the action whose state is already in effect.
    if (state == first.state)
        (*firstButton)->hide();
    if (state == second.state)
        (*secondButton)->hide();
}

QTableWidgetItem* ChannelCtrlTable::ItemOfActionButton(QTableWidget* table, QObject* button, int column,
                                                       int rowLogLevel, const char* noItemLog)
{
    auto* pushButton = qobject_cast<QPushButton*>(button);
    if (!pushButton || !pushButton->parentWidget())
        return nullptr;
    // The button sits inside the cell widget, so the cell's top-left corner in the table's
    // viewport gives the row.
    const int row = table->indexAt(pushButton->parentWidget()->frameGeometry().topLeft()).row();
    if (row < 0) {
        // The caller chooses the log level for a row that cannot be found.
        QV_LOG(rowLogLevel, QStringLiteral("Invalid row [%1]").arg(row));
        return nullptr;
    }
    QTableWidgetItem* item = table->item(row, column);
    // A missing item is logged with the caller's text and returned as null.
    if (!item)
        QV_LOG(4, noItemLog);
    return item;
}

std::list<long long> ChannelCtrlTable::CheckedIds(QTableWidget* table, int column)
{
    std::list<long long> ids;
    for (int row = 0; row < table->rowCount(); ++row) {
        auto* check = qobject_cast<CustomCenterCheck*>(table->cellWidget(row, 0));
        QTableWidgetItem* item = table->item(row, column);
        // Rows without a check widget or an item in the id column are skipped; the ids follow row
        // order.
        if (check && check->isChecked() && item)
            ids.push_back(item->data(Qt::UserRole).toLongLong());
    }
    return ids;
}

void ChannelCtrlTable::RunBatch(const std::list<long long>& ids,
                                const std::function<int(std::list<CBatchTaskResult>&)>& command, bool showSuccess)
{
    std::list<CBatchTaskResult> rows;
    // Each id starts paired with 0 as its result, and the command fills in the rows.
    for (long long id : ids)
        rows.emplace_back(id, 0);
    const int r = command(rows);
    // A non-zero return shows a single error; otherwise the per-row results are shown, with
    // showSuccess passed on.
    if (r != 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
    else
        PopInfo::GetInstance()->ShowBatchResult(rows, showSuccess);
}
