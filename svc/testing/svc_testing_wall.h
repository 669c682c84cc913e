#pragma once
// Test-only control of video walls: walls of a chosen size, changes made "elsewhere" (stored and
// reported with 47/48 on group 7 as the library reports them), refused delete rows.
#include "CServiceManager.h"

namespace SvcTesting {

// A new decoder with rows x columns online outputs and a wall of that size on it, every screen
// bound in order, with the capability given; returns the wall id.
WALL_ID AddTestWall(int rows, int columns, const CPMRCapability& cap, int wallType = VIDEO_WALL_KT,
                    int format = VIDEO_FMT_1080P_60);
// Replaces the capability of a wall.
int SetWallCap(WALL_ID wall, const CPMRCapability& cap);
// Adds (windowId < 0; the id is written back) or replaces a window without the wall's rules.
int StoreWallWnd(WALL_ID wall, CVideoWallSceneWndBean& wnd);
int RemoveWallWnd(WALL_ID wall, int windowId);
// Adds (ledId < 0) or replaces an LED strip.
int StoreWallLed(WALL_ID wall, CVideoWallLEDBean& led);
// Every later delete row of this window id answers code and keeps the window (until Reset).
void RefuseWallDeleteRow(long long windowId, int code);

// Every later delete row of this LED id answers code and keeps the strip (until Reset).
void RefuseWallLedDeleteRow(long long ledId, int code);

// The output formats a decoding output offers from now on (until Reset); empty offers none.
void SetOutputFormats(CHN_ID output, const std::list<int32_t>& formats);

// Calls of the wall family that change walls, scenes, windows or LED strips since the journal
// was last cleared (refused calls included).
int WallWriteCount();
// Reports that a decoding device's outputs changed: 40 (their state) or 41 (their settings) on
// group 2 with the device in A; change the outputs first (SetChannelStatus, SetOutputFormats).
void RaiseDecoderOutputsChanged(DEV_ID device, int type);
// Adds walls without bound screens (each with an empty current scene) until there are total
// walls, cardWalls of them decoding-card walls; no event. Returns the number of walls.
int SetWallCount(int total, int cardWalls = 0);
// A scene added "elsewhere" to a wall, reported with 45; its id (-1 on failure).
COMMON_ID AddSceneElsewhere(WALL_ID wall, const QString& name);
// The wall's group patrol changed "elsewhere" (running, paused), reported with 46 (B 2).
void SetGroupPatrolElsewhere(WALL_ID wall, bool running, bool paused);

// Screen power of a wall: whether its screens are on, and the minutes of its pending delayed
// switch-off (0 none).
struct WallPower
{
    bool powered = true;
    int pendingMinutes = 0;
};
WallPower GetWallPower(WALL_ID wall);
// The wall's pending delayed switch-off falls due now (the screens go off).
void MakeWallDelayDue(WALL_ID wall);
// Replaces the serial ports of a decoding device, in order.
void SetDevicePorts(DEV_ID device, const std::list<uint32_t>& ports);
// Adds a wall of that kind, name and size without bound screens on the decoder of the kind
// (the Decoding Unit for KT walls), with id when it is above 0 and free, else the next id; no
// event. Returns its id (-1 when it could not be stored).
WALL_ID AddNamedWall(int wallType, const QString& name, int rows, int columns, WALL_ID id = -1);

} // namespace SvcTesting

namespace SvcTesting {

// Status of a decoder's local input (then 40 on group 2) or output (then 41), with the device
// in A, as the library reports a change of its decoders.
void SetDecoderChannelStatus(CHN_ID channel, int status);
// Connector of a local input (0 BNC ... 6 SDI; others are unknown kinds), reported with 40.
void SetLocalInputConnector(CHN_ID channel, int connector);

} // namespace SvcTesting
