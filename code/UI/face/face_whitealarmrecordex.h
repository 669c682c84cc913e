#pragma once
// Table of the live whitelist face alarms: one row selected at a time, reported by its number.
#include "tableviewex.h"

class FaceWhiteAlarmRecordEx : public TableViewEx
{
    Q_OBJECT
public:
    explicit FaceWhiteAlarmRecordEx(QWidget* parent = nullptr);

signals:
    void rowSelectChanged(int row);

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
};
