#pragma once
// Screen power state of the walls, for test control.
#include "svc_rec_wall.h"
#include <list>

namespace svc {
namespace wall {

struct PowerState
{
    bool known = false;       // the wall has power settings
    bool powered = true;      // its screens are on
    int pendingMinutes = 0;   // minutes of the pending delayed switch-off, 0 none
    long long dueMs = 0;        // when it falls due (ms since the epoch), 0 none
};

// Applies delays that fell due, then reads the wall's state.
PowerState powerState(WALL_ID wall);
// Makes the wall's pending delayed switch-off due now and applies it.
void makeDelayDue(WALL_ID wall);
// Replaces the serial ports of a decoding device (in order).
bool setDevicePorts(DEV_ID device, const std::list<uint32_t>& ports);

} // namespace wall
} // namespace svc
