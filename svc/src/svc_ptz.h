#pragma once
// Internal state of PTZ cameras and picture settings, per channel.
#include "svc_video.h"

namespace svc {
namespace ptz {

// Position of a channel's camera now (ptz false for a channel without PTZ state).
PtzView position(CHN_ID chn);
// Picture settings of a channel (128 each until set).
CImageEnhanceInfo enhance(CHN_ID chn);
// Optical area zoom: centre on (cx, cy) of a display of w x h and zoom in (or out) by the box.
void areaZoom(CHN_ID chn, int direction, double cx, double cy, double bw, double bh, double w, double h);
// Test control.
void setPatrolRunning(CHN_ID chn, bool running);
void reset();

} // namespace ptz
} // namespace svc
