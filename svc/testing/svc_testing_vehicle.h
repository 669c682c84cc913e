#pragma once
// Test-only control of the vehicle recognition family (the demo seed puts every setting back).
#include <QByteArray>
#include <QString>
#include <list>
#include "svc_rec_vehicle.h"

namespace SvcTesting {

// The stored records, newest first, as the live page receives them (plate picture, no snapshot
// and no vehicle photo).
std::list<CVehicleRecordLogInfo> VehicleRecords();
// One stored record by id in the same form; false when there is none.
bool VehicleRecord(unsigned int id, CVehicleRecordLogInfo& record);
// Stores a record with the fields and pictures as given (recordId 0: a new id); returns its id.
long long AddVehicleRecord(const CVehicleRecordLogInfo& record);
// n copies of a record in one transaction (times snapshotTime + i * timeStep, plate picture
// names "<i>_<name>"); returns how many were stored.
int AddVehicleRecords(const CVehicleRecordLogInfo& record, int n, int timeStep = 1);
// VehicleDeleteTaskInfoList gives this task's row the code (0: no row fails).
void FailVehicleTaskDeleteRow(long long task, int code);
// Stores a task with every field as given (its id included), without the service's checks.
bool SetVehicleTask(const CVehicleTaskInfo& task);
// The demo pictures: a plate with its text, a road scene, a vehicle photo.
QByteArray VehiclePlatePng(const QString& text, int colorCode, int width = 220, int height = 64);
QByteArray VehicleSceneJpeg(int width, int height);

} // namespace SvcTesting

namespace SvcTesting {

// Live recognition. The generator is paused by Reset; a test that wants its records runs it.
void SetVehicleGeneratorPaused(bool paused);
// Time between two records of one camera in milliseconds (0: the usual few seconds).
void SetVehicleGeneratorInterval(int ms);
// One record for every subscribed vehicle camera whose device is online, now; returns how
// many were raised.
int VehicleGeneratorRound();
// Raises event 85 (group 24) carrying the record as given; it is stored first unless its id
// is already stored (recordId 0: a new id, written back). Returns the id, 0 on failure.
long long RaiseVehicleRecord(CVehicleRecordLogInfo& record);

} // namespace SvcTesting
