#pragma once
// Test-only control of the system configuration: the GPU abilities SetGpuMode reports.
namespace SvcTesting {

// SetGpuMode answers these abilities (both 1 until changed; Reset restores them).
void SetGpuAbility(int h264, int h265);

} // namespace SvcTesting
