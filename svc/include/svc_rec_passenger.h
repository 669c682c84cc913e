#pragma once
// Records of the passenger-flow (people counting) searches.
#include <list>
#include <string>
#include "svc_types.h"

// Condition of a passenger-flow search: kind 2 searches (3 a cleared condition); unit 0 by
// minute, 1 by hour, 2 by day, 3 by month (4 cleared); start inclusive, end exclusive.
class CTrafficStatisticsCond
{
public:
    std::list<CHN_ID> channels;
    int32_t statKind = 3;
    int32_t timeUnit = 4;
    N_TIME_T startTime = -1;
    N_TIME_T endTime = -1;
};

// One channel of a search result; unit i is the i-th minute, hour, day or month after the start.
class CTrafficStatisticsData
{
public:
    static constexpr int kMaxUnits = 60;

    CHN_ID channelId = 0;
    std::string channelName;        // UTF-8
    uint32_t unitCount = 0;
    int32_t result = 0;             // 1 the channel was counted
    uint32_t entered[kMaxUnits] = {};
    uint32_t left[kMaxUnits] = {};
};

// One row of the statistics table: channel name, time, entered, left, result (UTF-8 texts).
class CPassengerInfo
{
public:
    std::string channelName;
    std::string statTime;
    std::string entered;
    std::string left;
    std::string result;
};

// One real-time counting result: totals of the ticked cameras and the local time text.
class CPassengerRealData
{
public:
    uint32_t entered = 0;
    uint32_t left = 0;
    uint32_t remaining = 0;
    std::string time;
};
