/*
 * Sets up the shared export for passing records, under its own log source.
 */
#include "vehicle_exportpassingrecordthread.h"

ExportPassingRecordThread::ExportPassingRecordThread(const QString& filePath, int recordCount)
    : VehicleExportRecordThread(filePath, recordCount, VEHICLE_RECORD_PASSING, "vehicle_recordpassing")
{
}
