#pragma once
// Test-only control of the system configuration: the GPU abilities SetGpuMode reports, and the
// start-up section as an earlier session left it.
#include "CServiceManager.h"

namespace SvcTesting {

// Stores the start-up section as given, whoever is logged in (no row in the operation log).
bool StoreStartup(const CStartupParam& param);

// SetGpuMode answers these abilities (both 1 until changed; Reset restores them).
void SetGpuAbility(int h264, int h265);

} // namespace SvcTesting
