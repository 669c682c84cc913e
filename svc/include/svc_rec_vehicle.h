#pragma once
// Records of vehicle recognition.
#include <QByteArray>
#include <cstdint>
#include <string>
#include "svc_types.h"

// One recognised vehicle: passing snapshot and/or watch-list alarm.
class CVehicleRecordLogInfo
{
public:
    int32_t recordFlags = 0;   // bit 0 passing, bit 1 alarm
    uint32_t channelId = 0;    // camera channel
    uint32_t recordId = 0;
    N_TIME_T snapshotTime = 0;
    int32_t extraTime = 0;     // a second time, not read by the client
    std::string cameraName;    // UTF-8
    int32_t alarmCause = 0;    // watch-list cause 0-4, 65535 none
    std::string plateNumber;   // UTF-8
    int32_t plateColor = 0;
    int32_t plateType = 0;
    int32_t vehicleType = 0;
    int32_t vehicleColor = 0;
    uint32_t speed = 0;
    int32_t speedUnit = 0;     // 0 km/h, 1 mph
    std::string platePicName;
    QByteArray platePicData;   // encoded plate picture
    std::string snapshotPicName;
    QByteArray snapshotPicData;
    std::string vehiclePicName;
    QByteArray vehiclePicData;
};

// Kind of record list a query addresses (numbers equal the bits of recordFlags).
enum tagVehicleRecordType
{
    VEHICLE_RECORD_PASSING = 0,
    VEHICLE_RECORD_ALARM = 1
};

// One watch-list (monitoring) task: a plate watched during a time range.
class CVehicleTaskInfo
{
public:
    int nTaskId = -1;          // -1 for a new task
    int nStatus = 1;           // 1 enabled, 0 disabled
    std::string strTaskName;   // UTF-8, 1-20 characters
    int nStartTime = 0;        // seconds
    int nEndTime = 0;          // seconds
    int nCause = 0;            // 0-4, 65535 none
    std::string strRemarks;    // UTF-8
    std::string strExtra;
    QByteArray baPicData;      // vehicle photo as read from its file, at most 2097152 bytes
    std::string strPlateNo;    // UTF-8: province character followed by 1-7 characters
};
