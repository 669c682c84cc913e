#pragma once
// Export of the vehicle records counted by a record page: a CSV line per record, its plate
// picture in the folder "Image" beside the file. The alarm and passing exports differ only in
// the record type, the header's translation context and the log source.
#include <QString>
#include "CServiceManager.h"
#include "task_thread.h"

class VehicleExportRecordThread : public TaskThread
{
    Q_OBJECT
public:
    QString filePath;
    int recordCount = 0;

protected:
    VehicleExportRecordThread(const QString& filePath, int recordCount, tagVehicleRecordType type,
                              const char* logSource);
    // 0 when the whole file was written, 1 when it did not open or a write failed.
    int DoTask() override;

private:
    tagVehicleRecordType m_type;
    const char* m_logSource;
};
