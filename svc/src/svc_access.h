#pragma once
// Internal parts of the access-control family: changes made "elsewhere" (stored and reported
// as the library would, without the caller's checks) and the test controls.
#include "svc_rec_access.h"
#include "svc_types.h"

namespace svc {
namespace access {

// Store a change and raise its event (group 17); false when nothing was stored.
bool addPerson(CAcsPerson& person);             // keeps personId when it is above 0
bool modifyPerson(const CAcsPerson& person);
bool deletePerson(long long personId);
bool addCard(long long personId, CAcsPersonCard& card);
bool deleteCard(long long cardId);

// Rows of DoorSetCommand and BatchDeleteACSPerson with this id answer code (0 removes it).
void failRow(long long id, int code);
// Inserts count logs like the given one, the i-th at first + i * step seconds on a door.
void insertLogs(int count, N_TIME_T first, int step, const CAcsLog& like, long long doorId);
void clearLogs();

} // namespace access
} // namespace svc
