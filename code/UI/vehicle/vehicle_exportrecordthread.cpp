#include "vehicle_exportrecordthread.h"
#include "CCommonUtil.h"
#include "face_exportwriter.h"
#include "vehicle_form.h"
#include <QCoreApplication>
#include <list>

namespace {
const char* const kHeader[] = {QT_TR_NOOP("Plate Image"),   QT_TR_NOOP("Plate No."),     QT_TR_NOOP("Plate Color"),
                               QT_TR_NOOP("Plate Type"),    QT_TR_NOOP("Vehicle Type"),  QT_TR_NOOP("Vehicle Color"),
                               QT_TR_NOOP("Camera Name"),   QT_TR_NOOP("Snapshot Time"), QT_TR_NOOP("Speed")};
} // namespace

VehicleExportRecordThread::VehicleExportRecordThread(const QString& filePath, int recordCount,
                                                     tagVehicleRecordType type, const char* logSource)
    : TaskThread(nullptr)
    , filePath(filePath)
    , recordCount(recordCount)
    , m_type(type)
    , m_logSource(logSource)
{
}

int VehicleExportRecordThread::DoTask()
{
    FaceExportWriter writer(filePath, m_logSource);
    if (!writer.Open())
        return 1;
    // The header in the context of the exporting class.
    QStringList header;
    for (const char* text : kHeader)
        header << QCoreApplication::translate(metaObject()->className(), text);
    if (!writer.WriteHeader(header)) {
        writer.Close();
        return 1;
    }
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<CVehicleRecordLogInfo> records;
    for (int i = 0; i < recordCount; ++i) {
        if (svc->VehicleRecordGetElement(i, 1, m_type, records) != 0)
            continue;
        for (const CVehicleRecordLogInfo& r : records) {
            const QString plate = writer.SaveNamedPicture(r.platePicData, r.platePicName, QString::number(r.recordId));
            const QStringList cells{plate,
                                    QString::fromUtf8(r.plateNumber.c_str()),
                                    VehicleForm::GetPlateColorText(r.plateColor),
                                    VehicleForm::GetPlateTypeText(r.plateType),
                                    VehicleForm::GetVehicleTypeText(r.vehicleType),
                                    VehicleForm::GetVehicleColorText(r.vehicleColor),
                                    QString::fromUtf8(r.cameraName.c_str()),
                                    QString::fromUtf8(CCommonUtil::GetLocalTimeString(r.snapshotTime).c_str()),
                                    VehicleForm::GetSpeedText(r.speed, r.speedUnit)};
            if (!writer.WriteLine(cells)) {
                writer.Close();
                return 1;
            }
        }
    }
    return writer.Close() ? 0 : 1;
}
