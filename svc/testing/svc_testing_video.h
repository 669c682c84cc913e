#pragma once
// Test-only control of the video and PTZ families.
#include "svc_types.h"

namespace SvcTesting {

// The processor load QueryCpuUtilization reports from now on (-1: /proc/stat again).
void SetCpuLoad(int percent);
// Whether a channel's camera reports a running patrol (PtzGetCruiseStatus).
void SetPatrolRunning(CHN_ID channel, bool running);
// A channel's PTZ position as its frames show it; false before it was ever steered.
bool PtzPosition(CHN_ID channel, double& pan, double& tilt, double& zoom, bool& moving);
// The zoom area and display a playing pane keeps (display coordinates); false when idle.
bool PaneZoom(N_HWND hWnd, double area[4], double display[4]);
// The overlays a playing pane shows: VCA rule, motion-search area, rubber band.
bool PaneOverlays(N_HWND hWnd, bool& iva, bool& smartArea, bool& banding);

} // namespace SvcTesting
