#pragma once
// Table view of the live plate alarms: single selection, reports every selection change.
#include "tableviewex.h"

class VehicleAlarmRecordEX : public TableViewEx
{
    Q_OBJECT
public:
    explicit VehicleAlarmRecordEX(QWidget* parent = nullptr);

signals:
    void rowSelectChanged(int row);

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
};
