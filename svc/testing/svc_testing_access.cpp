/*
 * Forwards each access-control hook to svc::access unchanged: row failures, person and card edits
 * made outside a session, and bulk log inserts. AddAcsPerson and AddAcsCard take non-const
 * references, so the caller's record sees whatever the library writes back.
 */
#include "svc_testing_access.h"
#include "svc_access.h"

namespace SvcTesting {

void FailAcsRow(long long id, int code)
{
    svc::access::failRow(id, code);
}

bool AddAcsPerson(CAcsPerson& person)
{
    return svc::access::addPerson(person);
}

bool ModifyAcsPerson(const CAcsPerson& person)
{
    return svc::access::modifyPerson(person);
}

bool DeleteAcsPerson(long long personId)
{
    return svc::access::deletePerson(personId);
}

bool AddAcsCard(long long personId, CAcsPersonCard& card)
{
    return svc::access::addCard(personId, card);
}

bool DeleteAcsCard(long long cardId)
{
    return svc::access::deleteCard(cardId);
}

void InsertAcsLogs(int count, N_TIME_T first, int step, const CAcsLog& like, long long doorId)
{
    svc::access::insertLogs(count, first, step, like, doorId);
}

void ClearAcsLogs()
{
    svc::access::clearLogs();
}

} // namespace SvcTesting
