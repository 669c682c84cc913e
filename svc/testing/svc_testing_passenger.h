#pragma once
// Test-only control of the passenger-flow family and of the library's clock.
#include "svc_types.h"
#include <cstdint>

namespace SvcTesting {

// CCommonUtil::GetCurTime (and the counting's "now") answers t until unpinned.
void PinCurTime(N_TIME_T t);
void UnpinCurTime();
// Every hour beginning in [begin, end) of the channel counts these people (left may exceed
// entered); the hour's minutes share them evenly.
void SetPassengerCounts(CHN_ID channel, N_TIME_T begin, N_TIME_T end, uint32_t entered, uint32_t left);
// Searches report 100 at their first progress query.
void FinishPassengerSearches(bool atOnce);
// Searches report this percentage (and hold their data to it) until released with -1.
void HoldPassengerSearches(int percent);
// Searches the library keeps (started and not stopped).
int LivePassengerSearches();

} // namespace SvcTesting
