#pragma once
// E-map records: map elements (hot spots and maps), maps with their stored view position,
// and map pictures.
#include "svc_types.h"
#include <QString>
#include <list>
#include <string>

// One map element: a hot spot (kind 0, linked to a channel) or a map (kind 1, linked to its
// picture). A map lying on another map is that map's hot zone.
class CEmapPointBean
{
public:
    COMMON_ID id = -1;          // -1: not stored yet
    long long parentId = 0;     // map the element lies on; 0 for a top-level map
    std::string name;           // UTF-8, 1-64 characters
    int32_t type = 0;           // 0 hot spot, else map
    long long linkId = 0;       // hot spot: channel; map: picture
    int32_t x = 0;              // top-left of the icon, scene pixels from the parent picture's centre
    int32_t y = 0;
    int32_t color = 0;          // 0-6; other values count as 0
    std::string devSerial;      // serial of the device the hot spot was placed from
    std::string cloudUser;      // cloud account it was placed under (cloud devices)
};

// A map with its stored view position, layer and elements.
class CEmapBean : public CEmapPointBean
{
public:
    int32_t hScroll = 0;
    int32_t vScroll = 0;
    int32_t zoom = 400;         // 300-450
    int32_t layer = 0;          // 0 top level, one more per level of nesting (at most 6)
    std::list<CEmapPointBean> elements;
};

// A stored map picture.
class CEmapPic
{
public:
    long long id = -1;
    QString name;       // display name
    QString fileName;   // stored file name ("<id>.<ext>"), set by the library
    QString path;       // local file of the full picture
};
