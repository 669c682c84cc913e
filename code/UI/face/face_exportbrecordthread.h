#pragma once
// Export of the blacklist alarms: a CSV line per record with the member's data, its three pictures
// in the folder "Image" beside the file.
#include <QString>
#include "task_thread.h"

class ExportBRecordThread : public TaskThread
{
    Q_OBJECT
public:
    ExportBRecordThread(const QString& filePath, int recordCount);

    QString filePath;
    int recordCount = 0;

protected:
    // 0 when the whole file was written, 1 when it did not open or a write failed.
    int DoTask() override;
};
