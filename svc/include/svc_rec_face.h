#pragma once
// Records of face recognition.
#include <QByteArray>
#include <cstdint>
#include <string>
#include "svc_types.h"

// One live face snapshot (payload of event 83).
class CFaceSnapLogInfo
{
public:
    long long snapId = 0;
    N_TIME_T snapTime = 0;
    std::string cameraName;  // UTF-8
    std::string snapPicName;
    QByteArray snapPic;      // encoded scene picture
    std::string facePicName;
    QByteArray facePic;      // encoded face picture
    int32_t faceRect[4] = {}; // left, top, right, bottom in 1/10000 of the scene picture
    long long reserved1 = 0;  // carried along, not read by the client
    long long reserved2 = 0;
    int32_t reserved3 = 0;
};
