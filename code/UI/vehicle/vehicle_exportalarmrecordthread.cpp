/*
 * Sets up the shared export for alarm records, under its own log source.
 */
#include "vehicle_exportalarmrecordthread.h"

ExportAlarmRecordThread::ExportAlarmRecordThread(const QString& filePath, int recordCount)
    : VehicleExportRecordThread(filePath, recordCount, VEHICLE_RECORD_ALARM, "vehicle_recordalarm")
{
}
