/*
 * Alarm table view that sends the current row's number after each selection change, skipping
 * changes that leave no current row.
 */
#include "vehicle_alarmrecordex.h"

VehicleAlarmRecordEX::VehicleAlarmRecordEX(QWidget* parent) : TableViewEx(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void VehicleAlarmRecordEX::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    const int row = currentIndex().row();
    if (row != -1)
        emit rowSelectChanged(row);
}
