#pragma once
// The live plate alarms as a ten-column table, read in place from the page's list.
#include <QList>
#include "modelex.h"
#include "svc_rec_vehicle.h"

class QTableView;

class VehicleAlarmRecordModel : public ModelEx
{
    Q_OBJECT
public:
    VehicleAlarmRecordModel(QTableView* view, QList<CVehicleRecordLogInfo>* records, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QTableView* m_pTableView = nullptr;
    QList<CVehicleRecordLogInfo>* m_pRecords = nullptr;
};
