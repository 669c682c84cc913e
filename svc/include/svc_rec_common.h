/*
 * Small records of events and batch jobs: CEventBean carries a type and three 64-bit payloads,
 * EventIdItem names an object and its owner, and the batch classes report per-item results and
 * task progress.
 */
#pragma once
// Event and batch records.
#include "svc_types.h"

class CEventBean
{
public:
    int32_t type = 0;
    long long A = 0;
    long long B = 0;
    long long C = 0;

    CEventBean() = default;
    // Unset payloads stay 0; for event 9 of group 6, B holds the address of a CAlarmTrapBean.
    CEventBean(int32_t t, long long a = 0, long long b = 0, long long c = 0) : type(t), A(a), B(b), C(c) {}
    CEventBean(const CEventBean&) = default;
    CEventBean& operator=(const CEventBean&) = default;
};

class EventIdItem
{
public:
    long long objectId = 0;
    long long ownerId = 0;
    long long reserved = 0;
};

class CBatchTaskResult
{
public:
    long long id = 0;
    int32_t result = 0;

    CBatchTaskResult() = default;
    CBatchTaskResult(long long i, int32_t r) : id(i), result(r) {}
};

class CBatchTaskInfoBean
{
public:
    uint32_t taskId = 0;
    int progress = 0;
    int state = 0;
    virtual ~CBatchTaskInfoBean() = default;
};
