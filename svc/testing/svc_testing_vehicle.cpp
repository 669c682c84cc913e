/*
 * Test hooks over svc::vehicle, each forwarding to one library call. They cover reading and
 * writing stored records and tasks, generating demo pictures, and steering the live record
 * generator.
 */
#include "svc_testing_vehicle.h"
#include "svc_vehicle.h"
#include "svc_vehicle_live.h"

namespace SvcTesting {

std::list<CVehicleRecordLogInfo> VehicleRecords()
{
    return svc::vehicle::records();
}

bool VehicleRecord(unsigned int id, CVehicleRecordLogInfo& record)
{
    bool found = false;
    // True only when the read succeeds and also sets found. Since found starts false, a call that
    // leaves it untouched counts as not found.
    return svc::vehicle::readRecord(id, record, 0, &found) && found;
}

long long AddVehicleRecord(const CVehicleRecordLogInfo& record)
{
    return svc::vehicle::addRecord(record);
}

int AddVehicleRecords(const CVehicleRecordLogInfo& record, int n, int timeStep)
{
    return svc::vehicle::addRecords(record, n, timeStep);
}

void FailVehicleTaskDeleteRow(long long task, int code)
{
    svc::vehicle::failTaskDeleteRow(task, code);
}

bool SetVehicleTask(const CVehicleTaskInfo& task)
{
    return svc::vehicle::storeTask(task);
}

QByteArray VehiclePlatePng(const QString& text, int colorCode, int width, int height)
{
    return svc::vehicle::platePng(text, colorCode, width, height);
}

QByteArray VehicleSceneJpeg(int width, int height)
{
    // The scene always gets the fixed arguments 1, 4 and "A12345"; only the size varies.
    return svc::vehicle::sceneJpeg(1, 4, QStringLiteral("A12345"), width, height);
}

} // namespace SvcTesting

namespace SvcTesting {

void SetVehicleGeneratorPaused(bool paused)
{
    svc::vehicle::setLiveGeneratorPaused(paused);
}

void SetVehicleGeneratorInterval(int ms)
{
    svc::vehicle::setLiveGeneratorInterval(ms);
}

int VehicleGeneratorRound()
{
    return svc::vehicle::liveGeneratorRound();
}

long long RaiseVehicleRecord(CVehicleRecordLogInfo& record)
{
    // The record is passed by non-const reference, so the library can write the new id into it.
    return svc::vehicle::raiseLiveRecord(record);
}

} // namespace SvcTesting
