/*
 * Writes vehicle records to a CSV file through FaceExportWriter, one line per record, with the
 * plate picture saved by the writer. DoTask opens the writer and writes the translated header. It
 * then fetches each index from 0 to recordCount - 1 from the service, one record per call, and
 * appends every record it gets as a line. Code columns become text cells once per distinct code
 * and are cached in hashes local to the export. A failed open or write closes the writer and
 * returns 1, and an index whose fetch fails is skipped.
 */
#include "vehicle_exportrecordthread.h"
#include "CCommonUtil.h"
#include "common_csv_text.h"
#include "face_exportwriter.h"
#include "vehicle_form.h"
#include <QCoreApplication>
#include <QHash>
#include <list>
#include <string>

namespace {
// Column titles in line order, marked for translation under the same context that DoTask passes to
// translate.
const char* const kHeader[] = {
    QT_TRANSLATE_NOOP("VehicleExportRecordThread", "Plate Image"),
    QT_TRANSLATE_NOOP("VehicleExportRecordThread", "Plate No."),
    QT_TRANSLATE_NOOP("VehicleExportRecordThread", "Plate Color"),
    QT_TRANSLATE_NOOP("VehicleExportRecordThread", "Plate Type"),
    QT_TRANSLATE_NOOP("VehicleExportRecordThread", "Vehicle Type"),
    QT_TRANSLATE_NOOP("VehicleExportRecordThread", "Vehicle Color"),
    QT_TRANSLATE_NOOP("VehicleExportRecordThread", "Camera Name"),
    QT_TRANSLATE_NOOP("VehicleExportRecordThread", "Snapshot Time"),
    QT_TRANSLATE_NOOP("VehicleExportRecordThread", "Speed"),
};
} // namespace

// The log source is stored as a raw pointer; both subclasses pass string literals, which last for
// the whole program.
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
    QStringList header;
    for (const char* text : kHeader)
        header << QCoreApplication::translate("VehicleExportRecordThread", text);
    if (!writer.WriteHeader(header)) {
        writer.Close();
        return 1;
    }
    // The code texts as cells, looked up once per export.
    QHash<int, QByteArray> plateColors, plateTypes, vehicleTypes, vehicleColors;
    QHash<int, QByteArray> units;
    // Builds a code's cell from its text function the first time that code is seen. The returned
    // reference is appended at once, before the next insert into that hash.
    auto cell = [](QHash<int, QByteArray>& cache, int code, QString (*text)(int)) -> const QByteArray& {
        auto it = cache.constFind(code);
        if (it == cache.constEnd())
            it = cache.insert(code, FaceExportWriter::Cell(text(code)));
        return *it;
    };
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<CVehicleRecordLogInfo> records;
    QByteArray line;
    line.reserve(512);   // kept by resize(0)
    std::string speed;
    for (int i = 0; i < recordCount; ++i) {
        // Asks for one record at index i; a nonzero result skips that index.
        if (svc->VehicleRecordGetElement(i, 1, m_type, records) != 0)
            continue;
        for (const CVehicleRecordLogInfo& r : records) {
            // If no picture path comes back, the first cell stays empty, but the comma still keeps
            // the columns aligned.
            const QString plate = writer.SaveNamedPicture(r.platePicData, r.platePicName, QString::number(r.recordId));
            line.resize(0);
            if (!plate.isEmpty())
                line += FaceExportWriter::Cell(plate);
            line += ',';
            CsvText::AppendLocalField(line, r.plateNumber.c_str(), true);
            line += ',';
            line += cell(plateColors, r.plateColor, VehicleForm::GetPlateColorText);
            line += ',';
            line += cell(plateTypes, r.plateType, VehicleForm::GetPlateTypeText);
            line += ',';
            line += cell(vehicleTypes, r.vehicleType, VehicleForm::GetVehicleTypeText);
            line += ',';
            line += cell(vehicleColors, r.vehicleColor, VehicleForm::GetVehicleColorText);
            line += ',';
            CsvText::AppendLocalField(line, r.cameraName.c_str(), true);
            line += ',';
            CsvText::AppendLocalField(line, CCommonUtil::GetLocalTimeString(r.snapshotTime).c_str(), true);
            line += ',';
            // The number, then the unit text (GetSpeedText).
            auto unit = units.constFind(r.speedUnit);
            if (unit == units.constEnd())
                unit = units.insert(r.speedUnit, VehicleForm::GetSpeedUnitText(r.speedUnit).toUtf8());
            // For example, speed 60 with unit 0 gives 60 followed by the km/h text, with no space.
            speed = std::to_string(r.speed);
            speed.append(unit->constData(), size_t(unit->size()));
            CsvText::AppendLocalField(line, speed.c_str(), true);
            line += '\n';
            // Any failed write closes the file and abandons the remaining records.
            if (!writer.WriteBytes(line)) {
                writer.Close();
                return 1;
            }
        }
    }
    // The result also depends on Close succeeding.
    return writer.Close() ? 0 : 1;
}
