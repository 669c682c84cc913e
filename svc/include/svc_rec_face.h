#pragma once
// Records of face recognition.
#include <QByteArray>
#include <cstdint>
#include <list>
#include <map>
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

// Kind of a face library.
enum tagFaceLibType
{
    FACE_LIB_BLACKLIST = 0,
    FACE_LIB_WHITELIST = 1
};

// A face library.
class CFaceLibInfo
{
public:
    long long lLibId = 0;   // 0 or less: not stored yet
    int32_t nLibType = FACE_LIB_BLACKLIST;
    std::string strLibName; // UTF-8
};

// A member of a face library.
class CFaceInfo
{
public:
    long long lFaceId = 0;
    std::string strName;
    int32_t nGender = 0;       // non-zero male
    std::string strBirthday;   // "yyyy/M/d"
    std::string strCountry;
    std::string strProvince;
    std::string strCity;
    int32_t nIdType = 0;       // 0 ID, 1 passport, 2 driver's licence, 3 other
    std::string strIdNo;
    std::string strPicName;    // file name of the photo, without folder
    QByteArray baPicData;      // encoded photo
    std::string strExtra;      // the service's own; carried along
    std::map<long long, std::string> mapProperty; // custom attribute id (1-5) to value
};

// One page of a library's members.
class CFaceMemberQueryCond
{
public:
    int32_t nPageSize = 16;
    int32_t nFirstIndex = 0;
};

// A custom member attribute (ids 1-5).
class CCustomProperty
{
public:
    long long lPropertyId = 0;
    int32_t nEnable = 1;
    std::string strPropertyName; // UTF-8
};

// A face monitoring task: cameras compared with one library during a validity period.
class CFaceTaskInfo
{
public:
    long long lTaskId = -1;      // -1: a new task
    int32_t nEnable = 1;         // 1 enabled
    long long lLibId = 0;
    int32_t nLibType = FACE_LIB_BLACKLIST;
    std::string strTaskName;     // UTF-8, 1 to 20 characters
    std::string strRemarks;      // UTF-8
    int32_t nThreshold = 90;     // similarity in percent, 1 to 100
    std::list<CHN_ID> listChn;   // at least one camera
    N_TIME_T startTime = 0;      // strictly earlier than endTime
    N_TIME_T endTime = 0;
};

// Kind of a face record query: every snapshot, or the library alarms (blacklist and whitelist).
enum tagFaceRecordType
{
    FACE_RECORD_PASSING = 0,
    FACE_RECORD_ALARM = 1
};

// One face alarm (payload of event 84): a snapshot that matched a library member.
class CFaceAlarmLogInfo
{
public:
    long long alarmId = 0;
    N_TIME_T alarmTime = 0;
    int32_t libType = FACE_LIB_BLACKLIST;
    CHN_ID channelId = 0;
    std::string alarmSource;     // camera name, UTF-8
    int32_t similarity = 0;      // percent
    std::string snapPicName;
    QByteArray snapPic;          // encoded scene picture
    std::string facePicName;
    QByteArray facePic;          // encoded face picture
    int32_t faceRect[4] = {};    // left, top, right, bottom in 1/10000 of the scene picture
    CFaceInfo member;            // the member matched, with its library photo
};

// A row of the live blacklist alarm table.
class CFaceBalckAlarmInfo
{
public:
    long long alarmId = 0;
    CHN_ID channelId = 0;
    uint32_t similarity = 0;
    std::string memberName;
    std::string alarmTimeText;   // local "yyyy-MM-dd hh:mm:ss"
    std::string idNo;
    std::string alarmSource;
};

// A row of the live whitelist alarm table.
class CFaceWhiteAlarmInfo
{
public:
    long long alarmId = 0;
    CHN_ID channelId = 0;
    std::string alarmTimeText;
    std::string alarmSource;
};
