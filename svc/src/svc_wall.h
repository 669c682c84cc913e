#pragma once
// Video walls kept in memory for the look-ups made per paint and per row.
#include "svc_rec_wall.h"
#include <vector>

namespace svc {
namespace wall {

// One wall by id; false when there is none.
bool find(WALL_ID id, CVideoWallInfo& out);
// The walls of a decoding device in wall order.
std::vector<CVideoWallInfo> ofDevice(DEV_ID device);
// Every wall in wall order.
std::vector<CVideoWallInfo> all();
// Marks the memory copy stale after a change of the store.
void invalidate();
// Drops the memory copy of the scenes (windows, LED strips, capabilities).
void invalidateScenes();
// Demo capabilities, windows and LED strips of the seeded walls (inside the walls seed).
void seedScenes();
// Test control: a window or LED strip changed "elsewhere" (stored and reported, no rules
// applied; a negative id adds), a window removed, one delete row refused, a capability.
int storeWndElsewhere(WALL_ID wall, CVideoWallSceneWndBean& wnd);
int removeWndElsewhere(WALL_ID wall, int32_t windowId);
int storeLedElsewhere(WALL_ID wall, CVideoWallLEDBean& led);
void refuseDeleteRow(long long windowId, int code);
int setCapability(WALL_ID wall, const CPMRCapability& cap);

} // namespace wall
} // namespace svc
