#pragma once
// Test-only control of the access-control family.
#include "svc_rec_access.h"

namespace SvcTesting {

// Rows of DoorSetCommand and BatchDeleteACSPerson with this id answer code (0 removes it);
// the demo seed removes every one.
void FailAcsRow(long long id, int code);
// Changes made elsewhere: stored and reported on group 17 as the library does, without the
// session's checks. AddAcsPerson keeps a personId above 0 (ids above 2^32 included).
bool AddAcsPerson(CAcsPerson& person);
bool ModifyAcsPerson(const CAcsPerson& person);
bool DeleteAcsPerson(long long personId);
bool AddAcsCard(long long personId, CAcsPersonCard& card);
bool DeleteAcsCard(long long cardId);
// Inserts count logs like the given one, the i-th at first + i * step seconds, on a door.
void InsertAcsLogs(int count, N_TIME_T first, int step, const CAcsLog& like, long long doorId = 0);
void ClearAcsLogs();

} // namespace SvcTesting
