#pragma once
// Vehicle recognition: the drawn demo pictures, the record store and the test controls of the family.
#include <QByteArray>
#include <QString>
#include <list>
#include "svc_rec_vehicle.h"

namespace svc {
namespace vehicle {

// A number plate of a colour code with its text, as a PNG.
QByteArray platePng(const QString& text, int colorCode, int width = 220, int height = 64);
// A road scene with a car of a colour code and its plate, as a JPEG.
QByteArray sceneJpeg(long long seed, int colorCode, const QString& plate, int width, int height);
// A side view of a car of a colour code, as a JPEG.
QByteArray vehiclePhotoJpeg(long long seed, int colorCode, int width = 480, int height = 320);

// Demo passing and alarm records (part of the family's seed).
void seedRecords();
// Pictures readRecord fills beside the plate picture.
enum RecordPictures
{
    PicSnapshot = 1,
    PicVehicle = 2
};
// A stored record with the pictures asked for. False when the store fails, *found tells
// whether the record exists.
bool readRecord(long long id, CVehicleRecordLogInfo& out, int pictures, bool* found);
// Stored records, newest first, with their plate pictures only.
std::list<CVehicleRecordLogInfo> records();
// Stores a record as given (recordId 0: a new id); returns its id, 0 on failure.
long long addRecord(const CVehicleRecordLogInfo& record);
// Records the live push handed to this session: their pictures follow the live right, not a
// search's. The newest of each kind are kept for the session (the live page shows fewer).
void notePushed(const CVehicleRecordLogInfo& record);
bool pushedToSession(long long id);

// Stores n copies of a record with new ids, times record.snapshotTime + i * timeStep and plate
// picture names prefixed "<i>_", in one transaction; returns how many were stored.
int addRecords(const CVehicleRecordLogInfo& record, int n, int timeStep);

// Test controls; the demo seed puts every one back.
void failTaskDeleteRow(long long task, int code); // 0: none
bool storeTask(const CVehicleTaskInfo& task);     // as given, id included, no checks

} // namespace vehicle
} // namespace svc
