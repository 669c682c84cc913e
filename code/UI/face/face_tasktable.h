#pragma once
// What the monitoring task tables share: centred cells and a tick box column whose header
// ticks all, read back as the ticked rows' task ids.
#include "CServiceManager.h"
#include <list>

class QString;
class QTableWidget;
class QTableWidgetItem;

class FaceTaskTable
{
public:
    static QTableWidgetItem* CentredItem(const QString& text);
    // Ticks every row's box, or unticks them all when every box is ticked.
    static void ToggleAll(QTableWidget* table, int checkColumn);
    // A row for each ticked row with a task: the id kept as user data in idColumn.
    static std::list<CBatchTaskResult> CheckedRows(QTableWidget* table, int checkColumn, int idColumn);
};
