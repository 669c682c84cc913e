#pragma once
// Export of the vehicle passing records of the last count.
#include "vehicle_exportrecordthread.h"

class ExportPassingRecordThread : public VehicleExportRecordThread
{
    Q_OBJECT
public:
    ExportPassingRecordThread(const QString& filePath, int recordCount);
};
