/*
 * Writes blacklist alarm records to a CSV file inside a task thread. DoTask opens a
 * FaceExportWriter and writes the twelve-column header. For each index below recordCount it
 * fetches the record list and writes one line per entry, saving the snapshot, face and library
 * pictures first so that their paths fill the last three cells.
 */
#include "face_exportbrecordthread.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "face_exportwriter.h"
#include "face_libform.h"
#include <list>

ExportBRecordThread::ExportBRecordThread(const QString& filePath, int recordCount)
    : TaskThread(nullptr)
    , filePath(filePath)
    , recordCount(recordCount)
{
}

int ExportBRecordThread::DoTask()
{
    FaceExportWriter writer(filePath, "code/UI/face_recordblack");
    if (!writer.Open())
        return 1;
    writer.WriteHeader({tr("Alarm Time"), tr("Alarm Source"), tr("Name"), tr("Gender"), tr("Date of Birth"), tr("ID No."),
                        tr("Country"), tr("Province"), tr("City"), tr("Snapshot Image"), tr("Face Image"),
                        tr("Library Photo")});
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<CFaceAlarmLogInfo> list;
    const tagFaceRecordType kind = FACE_RECORD_ALARM;
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    for (int i = 0; i < recordCount; ++i) {
        // An index whose fetch fails is skipped, and the export goes on with the next one.
        if (svc->FaceAlarmGetElement(i, 1, kind, list) != 0)
            continue;
        for (const CFaceAlarmLogInfo& r : list) {
            const CFaceInfo& m = r.member;
            const QString snap = writer.SavePicture(r.snapPic, r.snapPicName, i, "snap");
            const QString face = writer.SavePicture(r.facePic, r.facePicName, i, "face");
            const QString photo = writer.SavePicture(m.baPicData, m.strPicName, i, "lib");
            // The gender cell is chosen by whether nGender is non-zero; a picture that could not
            // be saved leaves its cell empty.
            if (!writer.WriteLine({text(CCommonUtil::GetLocalTimeString(r.alarmTime)), text(r.alarmSource), text(m.strName),
                                   FaceLibForm::GenderText(m.nGender != 0), text(m.strBirthday), text(m.strIdNo),
                                   text(m.strCountry), text(m.strProvince), text(m.strCity), snap, face, photo}))
            {
                writer.Close();
                return 1;
            }
        }
    }
    return writer.Close() ? 0 : 1;
}
