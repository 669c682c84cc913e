#pragma once
// Internal state of the live screens, kept in memory (test look-ups).
#include <vector>

namespace svc {
// The 64 handles last registered for a screen (empty when none were).
std::vector<void*> screenHandles(int screen);
// The layout last set for a screen, -1 when none was.
int screenLayout(int screen);
// How long a device stays in its refreshing state after DevRefreshElements.
void setDeviceRefreshDelayMs(int ms);
} // namespace svc
