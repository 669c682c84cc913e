/*
 * Writes whitelist alarm records to CSV inside a task thread. It uses the same loop as the
 * blacklist export but writes only four cells per line: alarm time, source, and the saved snapshot
 * and face paths.
 */
#include "face_exportwrecordthread.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "face_exportwriter.h"
#include <list>

ExportWRecordThread::ExportWRecordThread(const QString& filePath, int recordCount)
    : TaskThread(nullptr)
    , filePath(filePath)
    , recordCount(recordCount)
{
}

int ExportWRecordThread::DoTask()
{
    FaceExportWriter writer(filePath, "code/UI/face_recordwhite");
    if (!writer.Open())
        return 1;
    writer.WriteHeader({tr("Alarm Time"), tr("Alarm Source"), tr("Snapshot Image"), tr("Face Image")});
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<CFaceAlarmLogInfo> list;
    const tagFaceRecordType kind = FACE_RECORD_ALARM;
    for (int i = 0; i < recordCount; ++i) {
        // Failed fetches are skipped rather than ending the export.
        if (svc->FaceAlarmGetElement(i, 1, kind, list) != 0)
            continue;
        for (const CFaceAlarmLogInfo& r : list) {
            const QString snap = writer.SavePicture(r.snapPic, r.snapPicName, i, "snap");
            const QString face = writer.SavePicture(r.facePic, r.facePicName, i, "face");
            if (!writer.WriteLine({QString::fromStdString(CCommonUtil::GetLocalTimeString(r.alarmTime)),
                                   QString::fromStdString(r.alarmSource), snap, face}))
            {
                // A failed line closes the file and returns 1 whatever Close reports; a fully
                // written run returns Close's own result.
                writer.Close();
                return 1;
            }
        }
    }
    return writer.Close() ? 0 : 1;
}
