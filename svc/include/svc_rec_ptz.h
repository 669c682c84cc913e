#pragma once
// Records of PTZ presets and other numbered resources.
#include <list>
#include <string>
#include "svc_types.h"

// A numbered, named resource: preset, alarm input or output.
class CResourceBean
{
public:
    long long number = 0;
    std::string name;    // UTF-8

    CResourceBean() = default;
    CResourceBean(long long n, const std::string& s) : number(n), name(s) {}
};

// PTZ command codes (PtzSetCommand): directions and zoom run until 2312 or 2313.
enum tagPtzCmd
{
    PTZ_CMD_FOCUS_STOP = 513,
    PTZ_CMD_FOCUS_NEAR = 514,
    PTZ_CMD_FOCUS_FAR = 516,
    PTZ_CMD_ZOOM_IN = 770,
    PTZ_CMD_ZOOM_OUT = 772,
    PTZ_CMD_UP = 1026,
    PTZ_CMD_DOWN = 1028,
    PTZ_CMD_RIGHT = 1282,
    PTZ_CMD_LEFT = 1284,
    PTZ_CMD_UP_LEFT = 1794,
    PTZ_CMD_DOWN_LEFT = 1796,
    PTZ_CMD_UP_RIGHT = 2050,
    PTZ_CMD_DOWN_RIGHT = 2052,
    PTZ_CMD_STOP = 2312,
    PTZ_CMD_ZOOM_STOP = 2313,
    PTZ_CMD_WIPER_ON = 2561,
    PTZ_CMD_WIPER_OFF = 2562,
    PTZ_CMD_LIGHT_ON = 2817,
    PTZ_CMD_LIGHT_OFF = 2818,
    PTZ_CMD_HEATER_ON = 3073,
    PTZ_CMD_HEATER_OFF = 3074,
    PTZ_CMD_IR_ON = 3329,
    PTZ_CMD_IR_OFF = 3330,
    PTZ_CMD_SNOW_ON = 4865,
    PTZ_CMD_SNOW_OFF = 4866
};

// The camera's own patrol state (PtzGetCruiseStatus).
class CIpcCruiseStatus
{
public:
    int32_t running = 0;    // non-zero while a patrol runs
    int32_t number = 0;     // the running route
};

// One point of a patrol route.
class CTrackBean
{
public:
    int32_t position = 0;   // place in the route, from 0
    int32_t dwell = 0;      // seconds the camera stays at the preset
    int32_t speed = 0;      // reserved for the device
    int32_t preset = 0;     // preset number 1-255
    int32_t reserved = 0;
};

// A patrol route (cruise) of a PTZ channel: number, name and points in visiting order.
class CCruiseBean
{
public:
    int32_t number = 0;
    std::string name;       // UTF-8
    std::list<CTrackBean> points;
};

// A channel's patrol state.
class CCruiseStatus
{
public:
    int32_t recording = 0;  // non-zero while a patrol track is recorded
    int32_t running = 0;    // non-zero while a route or the recorded track runs
    int32_t number = 0;     // the running route (0 the recorded track)
};

// The recorded patrol (a track of steering commands).
class CTrackCruiseBean
{
public:
    int32_t number = 0;
    std::string name;       // UTF-8
};

// Auto guard of a PTZ camera.
class CWatchBean
{
public:
    int32_t enabled = 0;    // 1 on, 0 off
    int32_t mode = 0;       // 0 preset, 1 route, 2 recorded patrol
    int32_t number = 0;     // preset or route number; 16 for the recorded patrol
    int32_t idleTime = 0;   // seconds without steering before the guard acts
};
