#pragma once
// Video-wall records.
#include <cstdint>
#include <map>
#include <string>
#include "svc_types.h"

// Kind of a video wall.
enum tagVideoWallType
{
    VIDEO_WALL_DC = 0,     // on decoders
    VIDEO_WALL_KT = 1,     // on one PMR decoding unit
    VIDEO_WALL_CARD = 2    // decoding-card wall
};

// The decoding output bound to one screen of a wall.
class CVideoWallBindInfo
{
public:
    CHN_ID outputId = 0;
    long long reserved = 0;
};

// One video wall.
class CVideoWallInfo
{
public:
    WALL_ID wallId = -1;
    int32_t wallType = VIDEO_WALL_DC;         // tagVideoWallType
    int32_t reserved1 = 0;
    DEV_ID decoderId = -1;                    // decoding device (the PMR device of a KT wall)
    char reserved2[12] = {};
    std::string name;                         // UTF-8, at most 20 characters
    int32_t columns = 1;                      // screens per row
    int32_t rows = 1;                         // screen rows
    int32_t videoFormat = 27;                 // tagVideoFmt of the screens; 27 none
    std::map<long long, CVideoWallBindInfo> screenBindings;   // 1-based screen -> output
    std::map<long long, int32_t> screenFormats;               // screens with their own format
    // Explicit pixel sizes (small-pixel-pitch LED wall when customScreenSize is non-zero).
    int32_t customScreenSize = 0;
    int32_t screenPixelWidth = 0;
    int32_t screenPixelHeight = 0;
    int32_t lastColumnPixelWidth = 0;
    int32_t lastRowPixelHeight = 0;
};
