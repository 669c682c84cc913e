#pragma once
// Records of the access-control family: doors, persons with their cards, entry/exit logs.
#include <list>
#include <string>
#include "svc_types.h"

// Command of DoorSetCommand.
enum tagDoorAction : int
{
    DOOR_ACTION_OPEN = 0,
    DOOR_ACTION_CLOSE = 1
};

// What ACSPersonCtrl does with the record.
enum tagACSPersonType : int
{
    ACS_PERSON_GET = 0,     // fills the record of personId
    ACS_PERSON_ADD = 1,     // stores a new person and writes its id
    ACS_PERSON_MODIFY = 2   // stores every field of personId
};

// One person who may pass the doors; strings UTF-8.
class CAcsPerson
{
public:
    long long personId = -1;
    std::string name;
    int32_t gender = 1;             // 1 male, 0 female
    std::string idNumber;
    std::string phone;
    std::string company;
    std::string department;
    std::string remarks;

    bool operator==(const CAcsPerson& o) const
    {
        return personId == o.personId && name == o.name && gender == o.gender && idNumber == o.idNumber
            && phone == o.phone && company == o.company && department == o.department && remarks == o.remarks;
    }
    bool operator!=(const CAcsPerson& o) const { return !(*this == o); }
};

// One access card of a person.
class CAcsPersonCard
{
public:
    long long cardId = -1;
    std::string cardNo;             // UTF-8
};

// One entry/exit record (a door event); strings UTF-8.
class CAcsLog
{
public:
    int32_t alarmType = 0;          // sub-type of alarm type 801
    N_TIME_T eventTime = 0;
    std::string doorName;
    std::string doorNo;
    std::string cardNo;
    std::string personName;
    std::string phone;
    std::string department;
    std::string company;
    std::string authPeriod;
    std::string authLocks;
};

// One condition of a log search: key 0 person name, 1 door name, 2 event time, 3 card number;
// op 3 time from (inclusive), 4 time to (inclusive), 5 text contains (Latin case-insensitive).
// Time values are decimal seconds since 1970-01-01 UTC.
class CAcsLogQueryCond
{
public:
    int32_t key = -1;
    int32_t op = -1;
    std::string value;
};

// One log search: the page [pageStart, pageStart + pageSize) of the matches, newest first.
class CAcsLogQueryInfo
{
public:
    int32_t pageSize = 0;
    int32_t pageStart = 0;
    int32_t condCount = 0;
    std::list<CAcsLogQueryCond> conds;
};
