#pragma once
// Test-only control of the demo site's seeding.
#include <QtGlobal>

namespace SvcTesting {

// The moment the next seedings take as now (seconds since the epoch; 0: the clock again).
void PinSeedTime(qint64 t);

} // namespace SvcTesting
