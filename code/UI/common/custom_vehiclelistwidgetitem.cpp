/*
 * Adds itself to the given list with the default item type and keeps its own copy of the vehicle
 * record.
 */
#include "custom_vehiclelistwidgetitem.h"

CustomVehicleListWidgetItem::CustomVehicleListWidgetItem(QListWidget* list, const CVehicleRecordLogInfo& info)
    : QListWidgetItem(list, 0)
    , m_info(info)
{
}
