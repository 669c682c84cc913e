/*
 * Read-only ten-column table over a record list owned elsewhere. Every call reads rows from the
 * list through the stored pointer, so the table shows whatever the list holds at that moment.
 * Column 0 gives raw picture bytes for the delegate to decode, and the other columns give display
 * text.
 */
#include "vehicle_alarmrecordmodel.h"
#include "CCommonUtil.h"
#include "vehicle_form.h"
#include <QTableView>

VehicleAlarmRecordModel::VehicleAlarmRecordModel(QTableView* view, QList<CVehicleRecordLogInfo>* records, QObject* parent)
    : ModelEx(view, parent), m_pTableView(view), m_pRecords(records)
{
    m_listHeader << tr("Plate Image") << tr("Plate No.") << tr("Plate Color") << tr("Plate Type") << tr("Vehicle Type")
                 << tr("Vehicle Color") << tr("Camera Name") << tr("Snapshot Time") << tr("Cause") << tr("Speed");
}

// A table: items have no children.
int VehicleAlarmRecordModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_pRecords ? 0 : m_pRecords->size();
}

int VehicleAlarmRecordModel::columnCount(const QModelIndex& parent) const
{
    // Ten columns, one for each header entry set in the constructor.
    return parent.isValid() ? 0 : 10;
}

QVariant VehicleAlarmRecordModel::data(const QModelIndex& index, int role) const
{
    // Guards against a missing list and against rows at or past its size.
    if (!index.isValid() || !m_pRecords || index.row() >= m_pRecords->size())
        return QVariant();
    const CVehicleRecordLogInfo& r = m_pRecords->at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0: return r.platePicData;
        case 1: return QString::fromStdString(r.plateNumber);
        case 2: return VehicleForm::GetPlateColorText(r.plateColor);
        case 3: return VehicleForm::GetPlateTypeText(r.plateType);
        case 4: return VehicleForm::GetVehicleTypeText(r.vehicleType);
        case 5: return VehicleForm::GetVehicleColorText(r.vehicleColor);
        case 6: return QString::fromStdString(r.cameraName);
        case 7: return QString::fromStdString(CCommonUtil::GetLocalTimeString(r.snapshotTime));
        case 8: return VehicleForm::GetCauseText(r.alarmCause);
        case 9: return VehicleForm::GetSpeedText(r.speed, r.speedUnit);
        default: return QVariant();
        }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    // UserRole gives the record id as an unsigned int, and every other role not handled here goes
    // to ModelEx.
    case Qt::UserRole:
        return uint(r.recordId);
    default:
        return ModelEx::data(index, role);
    }
}
