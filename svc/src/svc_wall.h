#pragma once
// Video walls kept in memory for the look-ups made per paint and per row.
#include "svc_rec_wall.h"
#include <functional>
#include <map>
#include <vector>
#include <QString>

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
// A wall's capability with the split layouts its decoding unit or its decoder outputs offer.
CPMRCapability capability(WALL_ID wall);

// Capability of a decoding device for a wall of that kind: a PMR unit's own (8 when the device
// is no unit), else the decoders' limits with the formats of their outputs.
int deviceCapability(int wallKind, DEV_ID device, CPMRCapability& cap);
// Limits the stored capability of a wall leaves at 0 (and its formats) from its device.
void completeCapability(const CVideoWallInfo& wall, CPMRCapability& cap);
// True when a wall other than `except` binds the output to one of its screens.
bool outputBoundElsewhere(CHN_ID output, WALL_ID except);
// The checks of a wall add or edit (permission apart): 0, or 2 (name, size, format, binding
// not valid), 7 (name or output taken), 8 (unknown wall or device), 14 (the unit carries its
// most walls).
int checkWall(const CVideoWallInfo& wall);

// Runs fn on a copy of a stored window under the scenes' lock (8 when there is none); when fn
// answers 0 and changed the copy, the copy is stored and 47 (B 2) raised after the lock.
int changeWnd(WALL_ID wall, int32_t windowId, const std::function<int(CVideoWallSceneWndBean&)>& fn);
// Runs fn on a wall's LED strips under the scenes' lock; fn lists the strips to store and the
// ids to delete, which are written (and reported with 48, B op) when it answers 0. nextId is
// the first free strip id.
int changeLeds(WALL_ID wall, int op,
               const std::function<int(const CPMRCapability& cap, const std::map<COMMON_ID, CVideoWallLEDBean>& leds,
                                       COMMON_ID nextId, std::vector<CVideoWallLEDBean>& store,
                                       std::vector<COMMON_ID>& removed)>& fn);
// Whole-wall patrol state kept for the running session: patrol id and 0 stopped, 1 running,
// 2 paused.
struct WallPatrol
{
    long long group = 0;
    long long patrol = 0;
    int state = 0;
    bool groupOn = false;
};
// Runs fn on a wall's whole-wall patrol state under the scenes' lock (8 for an unknown wall).
// Test control of LED deletes: a row refused with code (code 0 clears every refusal).
void refuseLedDeleteRow(long long ledId, int code);
int ledRowRefusal(long long ledId);
// Runs fn on a wall's whole-wall patrol state under the scenes' lock; when the group patrol
// ends by it, 46 (B 2) is raised for the wall.
int changeWallPatrol(WALL_ID wall, const std::function<int(WallPatrol&)>& fn);
WallPatrol wallPatrol(WALL_ID wall);
// Test control: a patrol state set elsewhere, reported with 46.
void setWallPatrol(WALL_ID wall, const WallPatrol& patrol);
// 46 (B 2) for one wall.
void raiseSceneChanged(WALL_ID wall);

// Operation-log records of wall calls (module "Video Wall"): the wall's name with its decoder as
// the device; for a live view on a wall the channel's name with its device.
void logWallOp(int type, int code, int result, const CVideoWallInfo& wall);
void logWallOp(int type, int code, int result, WALL_ID wall);
void logWallPlay(int code, int result, CHN_ID channel);

// Marks the memory copies of walls and scenes stale, keeping the session's patrol states.
void reloadWalls();
void reloadScenes();
// Copies of the wall's current windows and LED strips.
void currentContent(WALL_ID wall, std::vector<CVideoWallSceneWndBean>& wnds, std::vector<CVideoWallLEDBean>& leds);
// Replaces the wall's current windows and LED strips (strips get new ids) in one transaction
// that also runs alsoStore; raises 46 (B 2), then 47 and 48 for what went, came and stayed.
int replaceCurrent(WALL_ID wall, const std::vector<CVideoWallSceneWndBean>& wnds,
                   const std::vector<CVideoWallLEDBean>& leds, const std::function<bool()>& alsoStore);
// Deletes the rows of a wall's screens, capability, windows and strips (inside the caller's
// transaction); forgetWall drops its memory state.
bool dropWallRows(WALL_ID wall);
void forgetWall(WALL_ID wall);
// Deletes the windows and strips that lie outside a wall of that size.
bool dropOutside(WALL_ID wall, int columns, int rows);

// Scene list of the walls (svc_wall_scenes.cpp): seeded scenes, the rows of a deleted wall,
// the memory copy made stale.
void seedSceneList();
bool dropSceneRows(WALL_ID wall);
// Stores an empty scene as the wall's current one (inside the caller's transaction).
bool addEmptyCurrentScene(WALL_ID wall, const QString& name);
void invalidateSceneList();
// Test control: a scene added elsewhere (reported with 45); its id, or -1.
COMMON_ID addSceneElsewhere(WALL_ID wall, const std::string& name);

} // namespace wall
} // namespace svc
