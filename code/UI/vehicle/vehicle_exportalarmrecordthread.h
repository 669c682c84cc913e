#pragma once
// Export of the vehicle alarm records of the last count.
#include "vehicle_exportrecordthread.h"

class ExportAlarmRecordThread : public VehicleExportRecordThread
{
    Q_OBJECT
public:
    ExportAlarmRecordThread(const QString& filePath, int recordCount);
};
