#pragma once
// Internal parts of the passenger-flow family: the clock the library calls "now", the people
// counts of a channel, and the test control of searches.
#include "svc_types.h"
#include <cstdint>

namespace svc {
namespace passenger {

// Now in seconds since the epoch: the pinned time while one is pinned, else the system clock.
N_TIME_T now();
void pinNow(bool pinned, N_TIME_T t);

// People who entered and left through a channel in the minutes that begin in [begin, end)
// and before now (no journal entry, no checks of the channel).
void countRange(CHN_ID chn, N_TIME_T begin, N_TIME_T end, uint32_t& entered, uint32_t& left);

// Test control: every hour beginning in [begin, end) of the channel counts the given people
// (the minutes of an hour share its counts evenly).
void setHourCounts(CHN_ID chn, N_TIME_T begin, N_TIME_T end, uint32_t entered, uint32_t left);
// Searches report 100 at their first progress query.
void setFinishAtOnce(bool on);
// Searches report this percentage until released (-1).
void setHoldPercent(int percent);
// Number of searches the library keeps.
int liveSearches();
void reset();

} // namespace passenger
} // namespace svc
