/*
 * Forwarders from the test API to svc::passenger, passing arguments unchanged. UnpinCurTime reuses
 * pinNow with false and 0, so pinning and unpinning share one switch.
 */
#include "svc_testing_passenger.h"
#include "svc_passenger.h"

namespace SvcTesting {

void PinCurTime(N_TIME_T t)
{
    svc::passenger::pinNow(true, t);
}

void UnpinCurTime()
{
    svc::passenger::pinNow(false, 0);
}

void SetPassengerCounts(CHN_ID channel, N_TIME_T begin, N_TIME_T end, uint32_t entered, uint32_t left)
{
    svc::passenger::setHourCounts(channel, begin, end, entered, left);
}

void FinishPassengerSearches(bool atOnce)
{
    svc::passenger::setFinishAtOnce(atOnce);
}

void HoldPassengerSearches(int percent)
{
    svc::passenger::setHoldPercent(percent);
}

int LivePassengerSearches()
{
    return svc::passenger::liveSearches();
}

} // namespace SvcTesting
