/*
 * Static helpers for task tables with a tick box column: centred cells, a toggle for all boxes,
 * and the list of ticked rows' task ids.
 */
#include "face_tasktable.h"
#include <QCheckBox>
#include <QTableWidget>

QTableWidgetItem* FaceTaskTable::CentredItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

void FaceTaskTable::ToggleAll(QTableWidget* table, int checkColumn)
{
    bool all = true;
    // The first pass stops at the first row without a ticked box, and a missing box counts as
    // unticked. An empty table leaves all true, and the second loop has no rows to change.
    for (int row = 0; row < table->rowCount() && all; ++row) {
        auto* box = qobject_cast<QCheckBox*>(table->cellWidget(row, checkColumn));
        all = box && box->isChecked();
    }
    for (int row = 0; row < table->rowCount(); ++row)
        if (auto* box = qobject_cast<QCheckBox*>(table->cellWidget(row, checkColumn)))
            box->setChecked(!all);
}

std::list<CBatchTaskResult> FaceTaskTable::CheckedRows(QTableWidget* table, int checkColumn, int idColumn)
{
    std::list<CBatchTaskResult> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        auto* box = qobject_cast<QCheckBox*>(table->cellWidget(row, checkColumn));
        QTableWidgetItem* id = table->item(row, idColumn);
        // Rows without a box or an id item are skipped. The id is read from the item's UserRole
        // data and paired with 0.
        if (box && box->isChecked() && id)
            rows.emplace_back(id->data(Qt::UserRole).toLongLong(), 0);
    }
    return rows;
}
