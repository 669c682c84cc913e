#pragma once
// Basic identifiers and handles of the service interface.
#include <cstdint>

typedef long long CHN_ID;      // channel; low 32 bits are the device id
typedef long long DEV_ID;      // device
typedef long long ORG_ID;      // organisation, group root, favourites folder, device group
typedef long long WALL_ID;     // video wall
typedef long long COMMON_ID;   // views, patrols, maps, scenes, windows, LED strips, tasks
typedef int32_t N_TIME_T;      // seconds since the epoch (UTC)
typedef void* N_HWND;          // native window handle of a pane's video area
typedef int32_t N_BOOL;
typedef void* N_LPVOID;
