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
// Marks the memory copy stale after a change of the store.
void invalidate();

} // namespace wall
} // namespace svc
