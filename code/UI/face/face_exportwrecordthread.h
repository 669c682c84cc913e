#pragma once
// Export of the whitelist alarms: a CSV line per record, its two pictures
// in the folder "Image" beside the file.
#include <QString>
#include "task_thread.h"

class ExportWRecordThread : public TaskThread
{
    Q_OBJECT
public:
    ExportWRecordThread(const QString& filePath, int recordCount);

    QString filePath;
    int recordCount = 0;

protected:
    // 0 when the whole file was written, 1 when it did not open or a write failed.
    int DoTask() override;
};
