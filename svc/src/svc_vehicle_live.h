#pragma once
// Live vehicle recognition: the generator that reads plates on the subscribed vehicle cameras.
#include "svc_rec_vehicle.h"

namespace svc {
namespace vehicle {

// Starts the generator's thread when it is not running (a vehicle pane was subscribed).
void wakeLiveGenerator();
// Stops the thread (service clean-up).
void stopLiveGenerator();
// Test controls: pause, the time between two records of one camera (0: the usual few seconds),
// one record for every subscribed camera now (returns how many were raised), back to start.
void setLiveGeneratorPaused(bool paused);
void setLiveGeneratorInterval(int ms);
int liveGeneratorRound();
void resetLiveGenerator();
// Stores the record as given (recordId 0: a new id, written back) and raises it on the live group.
long long raiseLiveRecord(CVehicleRecordLogInfo& record);

} // namespace vehicle
} // namespace svc
