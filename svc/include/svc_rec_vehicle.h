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
