#pragma once
// Records of the recording plans: a camera's week schedule, its holiday dates and the templates.
#include <array>
#include <cstdint>
#include <list>
#include <string>

// One recording period: "hh:mm:ss" texts ("24:00:00" ends the day); both "00:00:00" is empty.
class CPlanPeriodBean
{
public:
    std::string strStartTime = "00:00:00";
    std::string strEndTime = "00:00:00";
    int32_t nReserved = 0;
    int32_t nResource = -1;       // patrol resource, -1 none

    bool operator==(const CPlanPeriodBean& o) const
    {
        return strStartTime == o.strStartTime && strEndTime == o.strEndTime && nReserved == o.nReserved
            && nResource == o.nResource;
    }
    bool operator!=(const CPlanPeriodBean& o) const { return !(*this == o); }
};

using CPlanPeriods = std::array<CPlanPeriodBean, 8>;

// One day of the week plan (index 0 the general holiday schedule, 1-7 Monday to Sunday).
class CDayPlanBean
{
public:
    int32_t nReserved = 0;
    CPlanPeriods periods;

    bool operator==(const CDayPlanBean& o) const { return nReserved == o.nReserved && periods == o.periods; }
    bool operator!=(const CDayPlanBean& o) const { return !(*this == o); }
};

// One holiday date with its own periods.
class CExPlanBean
{
public:
    int32_t nHolidayNo = 0;       // 1-based position in the plan's list
    std::string strDate;          // "yyyy-MM-dd"
    CPlanPeriods periods;

    bool operator==(const CExPlanBean& o) const
    {
        return nHolidayNo == o.nHolidayNo && strDate == o.strDate && periods == o.periods;
    }
    bool operator!=(const CExPlanBean& o) const { return !(*this == o); }
};

// A week schedule: eight day records and up to 16 holiday dates in ascending date order.
class CPlanBean
{
public:
    std::string strExtra;
    std::array<CDayPlanBean, 8> days;
    std::list<CExPlanBean> holidays;

    bool operator==(const CPlanBean& o) const
    {
        return strExtra == o.strExtra && days == o.days && holidays == o.holidays;
    }
    bool operator!=(const CPlanBean& o) const { return !(*this == o); }
};

// Where a camera's recordings are kept.
class CStoreSrcBean
{
public:
    int32_t nSrcType = 0;
    int32_t nDiskGroup = 0;

    bool operator==(const CStoreSrcBean& o) const { return nSrcType == o.nSrcType && nDiskGroup == o.nDiskGroup; }
    bool operator!=(const CStoreSrcBean& o) const { return !(*this == o); }
};

// The recording plan of one camera.
class CLocalRecordPlanBean
{
public:
    int32_t nEnabled = 0;         // 1 the camera records by the plan
    int32_t nStorageSet = 0;      // non-zero: the camera has storage settings
    int32_t nHolidayFlag = 0;     // non-zero: the plan may hold holiday dates
    CStoreSrcBean storeSrc;
    CPlanBean plan;
};

// A named template (1 "All Day", 2 "Work Day", 3 and up the user's).
class CPlanTemplateBean
{
public:
    long long templateId = 0;
    std::string name;             // UTF-8
    CPlanBean plan;

    bool operator==(const CPlanTemplateBean& o) const
    {
        return templateId == o.templateId && name == o.name && plan == o.plan;
    }
    bool operator!=(const CPlanTemplateBean& o) const { return !(*this == o); }
};
