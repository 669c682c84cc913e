/*
 * Builds and drives the layout shared by the three action lists. Build creates a Form with the
 * device tree, an add button and a checkbox table inside the owner; the owners then route their
 * slots to the row helpers. Column 1 of every row keeps the channel id under Qt::UserRole, which
 * RowChannel reads for duplicate checks and for reading actions back. AddChecked applies the row
 * and per-plan limits, while CheckAll, DeleteChecked and Clear act on the column-0 boxes.
 */
#include "alarmconfig_linkrows.h"
#include "CServiceManager.h"
#include "pop_info.h"
#include "tree_device_panel.h"
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

namespace linkrows {

Form* Build(QWidget* owner, DevicePanel* tree, const QStringList& headers, const QList<int>& widths, bool centreHeader)
{
    // The Form is heap-allocated and returned to the owner, which deletes it; the widgets
    // themselves are parented to the owner or to its frame.
    auto* f = new Form;
    auto* verticalLayout = new QVBoxLayout(owner);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    f->line = new QFrame(owner);
    f->line->setObjectName(QStringLiteral("line"));
    f->line->setFrameShape(QFrame::HLine);
    f->line->setFrameShadow(QFrame::Sunken);
    verticalLayout->addWidget(f->line);
    auto* row = new QHBoxLayout;
    f->oTree = tree;
    // The caller creates the tree; it is reparented here into the owner's layout.
    tree->setParent(owner);
    tree->setObjectName(QStringLiteral("oTree"));
    tree->setMinimumWidth(220);
    row->addWidget(tree);
    auto* mid = new QVBoxLayout;
    mid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    f->btnAdd = new QPushButton(owner);
    f->btnAdd->setObjectName(QStringLiteral("btnAdd"));
    f->btnAdd->setFixedWidth(40);
    f->btnAdd->setIconSize(QSize(60, 24));
    f->btnAdd->setIcon(QIcon(QStringLiteral(":/pic/widget/import_normal.png")));
    mid->addWidget(f->btnAdd);
    mid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->addLayout(mid);
    auto* right = new QVBoxLayout;
    auto* delRow = new QHBoxLayout;
    delRow->addStretch(1);
    f->btnDel = new QPushButton(owner);
    f->btnDel->setObjectName(QStringLiteral("btnDel"));
    delRow->addWidget(f->btnDel);
    right->addLayout(delRow);
    f->frame = new QFrame(owner);
    f->frame->setObjectName(QStringLiteral("frame"));
    f->frame->setFrameShape(QFrame::StyledPanel);
    auto* frameLayout = new QVBoxLayout(f->frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    f->oTable = new QTableWidget(f->frame);
    f->oTable->setObjectName(QStringLiteral("oTable"));
    f->oTable->setMinimumWidth(270);
    f->oTable->setFrameShape(QFrame::NoFrame);
    frameLayout->addWidget(f->oTable);
    right->addWidget(f->frame);
    row->addLayout(right, 1);
    verticalLayout->addLayout(row);

    // Slots such as on_btnAdd_clicked are matched while the buttons are still named btnAdd and
    // btnDel; renaming them first would leave both buttons unconnected.
    QMetaObject::connectSlotsByName(owner);
    f->btnAdd->setObjectName(QStringLiteral("btnStep1"));
    f->btnDel->setObjectName(QStringLiteral("IconToolBtn_Del"));
    f->frame->setObjectName(QStringLiteral("TableViewframe"));

    QTableWidget* t = f->oTable;
    t->setColumnCount(headers.size());
    t->setHorizontalHeaderLabels(headers);
    // Only the listed widths are set; the last column stretches to take the remaining space.
    for (int c = 0; c < widths.size(); ++c)
        t->setColumnWidth(c, widths.at(c));
    t->horizontalHeader()->setStretchLastSection(true);
    if (centreHeader)
        t->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    t->verticalHeader()->setDefaultSectionSize(25);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setMouseTracking(true);
    return f;
}

bool RowChannel(const QTableWidget* table, int row, CHN_ID& channel)
{
    const QTableWidgetItem* item = table->item(row, 1);
    if (!item)
        return false;
    channel = item->data(Qt::UserRole).toLongLong();
    return true;
}

bool MakeRow(QTableWidget* table, int row, CHN_ID channel)
{
    // The checkbox goes in even when the lookup fails, so the row can still be checked and
    // deleted.
    table->setCellWidget(row, 0, new QCheckBox(table));
    CChannelBean chn;
    if (CServiceManager::GetInstance()->GetChnInfo(channel, chn) != 0)
        return false;
    auto* item = new QTableWidgetItem(QString::fromStdString(chn.name));
    item->setData(Qt::UserRole, QVariant::fromValue<qint64>(channel));
    table->setItem(row, 1, item);
    return true;
}

void AddChecked(DevicePanel* tree, QTableWidget* table, const std::function<qint32()>& otherCount,
                const std::function<void(int row, CHN_ID channel)>& addRow, const QString& rowLimitText,
                const QString& planLimitText)
{
    QList<qint64> ids;
    if (!tree->GetCheckedChannels(ids, true))
        return;
    // Channels already in the table are dropped, so adding twice never duplicates a row.
    for (int r = 0; r < table->rowCount(); ++r) {
        CHN_ID listed = 0;
        if (RowChannel(table, r, listed))
            ids.removeAll(listed);
    }
    const int rows = table->rowCount();
    // Both limit messages only warn; the loop below still adds as many channels as fit.
    if (rows + ids.size() > kMaxRows)
        PopInfo::Fail(rowLimitText.arg(kMaxRows));
    const qint32 count = otherCount();
    if (rows + count + ids.size() > kMaxPerPlan)
        PopInfo::Fail(planLimitText.arg(kMaxPerPlan));
    int n = rows;
    for (qint64 id : ids) {
        // Example: with 14 rows, 5 new channels and 240 other actions, both warnings show. Rows 14
        // and 15 are added, then n reaches 16 and the loop stops.
        if (n >= kMaxRows || n + count >= kMaxPerPlan)
            break;
        table->setRowCount(n + 1);
        addRow(n, id);
        ++n;
    }
}

static QCheckBox* BoxOf(QTableWidget* table, int row)
{
    return qobject_cast<QCheckBox*>(table->cellWidget(row, 0));
}

void CheckAll(QTableWidget* table, int col)
{
    if (col != 0)
        return;
    bool all = true;
    // The loop stops at the first unchecked box and ignores rows without a box. Example: checked,
    // checked, unchecked sets all to false, so every box gets checked; an empty table changes
    // nothing.
    for (int r = 0; r < table->rowCount() && all; ++r)
        if (QCheckBox* b = BoxOf(table, r))
            all = b->isChecked();
    for (int r = 0; r < table->rowCount(); ++r)
        if (QCheckBox* b = BoxOf(table, r))
            b->setChecked(!all);
}

void DeleteChecked(QTableWidget* table)
{
    // The loop walks backwards so removing a row does not shift the rows still to visit.
    for (int r = table->rowCount() - 1; r >= 0; --r)
        if (QCheckBox* b = BoxOf(table, r); b && b->isChecked())
            table->removeRow(r);
}

void Clear(QTableWidget* table)
{
    // clearContents removes the items and cell widgets; the row count then drops to 0.
    table->clearContents();
    table->setRowCount(0);
}

} // namespace linkrows
