#pragma once
// Delegate of the live plate alarm table: draws the plate picture of column 0, 100 pixels wide,
// centred in its cell.
#include "nofocus_delegate.h"

class QTableView;

class VehicleAlarmRecordDelegate : public NoFocusDelegate
{
    Q_OBJECT
public:
    explicit VehicleAlarmRecordDelegate(QObject* parent = nullptr, int rowHeight = 100);
    VehicleAlarmRecordDelegate(QTableView* view, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
