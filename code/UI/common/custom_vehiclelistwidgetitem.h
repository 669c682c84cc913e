#pragma once
// List item holding a copy of the vehicle record it shows.
#include <QListWidgetItem>
#include "svc_rec_vehicle.h"
#include <QListWidget>
#include <QListWidgetItem>

class CustomVehicleListWidgetItem : public QListWidgetItem
{
public:
    CustomVehicleListWidgetItem(QListWidget* list, const CVehicleRecordLogInfo& info);

    CVehicleRecordLogInfo m_info;
};
