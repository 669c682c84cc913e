/*
 * E-map hooks forwarded to svc::emap. AddEmapHotSpots copies the returned ids into a QList in the
 * same order, and RefusePicDeletes passes its ids as a std::set, so a duplicate counts once.
 */
#include "svc_testing_emap.h"
#include "svc_emap.h"

namespace SvcTesting {

bool SetEmapAlarms(long long elementId, int n)
{
    return svc::emap::setElementAlarms(elementId, n);
}

QList<long long> AddEmapHotSpots(long long mapId, int n)
{
    QList<long long> out;
    for (long long id : svc::emap::addHotSpots(mapId, n))
        out << id;
    return out;
}

void FlushEmapPositions()
{
    svc::emap::flushPositions();
}

void RefusePicDeletes(const QList<long long>& ids)
{
    svc::emap::refusePicDeletes(std::set<long long>(ids.begin(), ids.end()));
}

} // namespace SvcTesting
