#pragma once
// Records of saved views, sequence resources (patrols) and device groups.
#include <list>
#include <map>
#include <string>
#include <vector>
#include "svc_types.h"

// One entry of a sequence resource.
class CPatrolRes
{
public:
    CHN_ID channelId = 0;
    int32_t stream = 255;           // 0 main, 1 sub, 2 third, 255 automatic
    int32_t preset = 0;             // 0 none
    std::string deviceCode;         // when set, the channel is found through the device code
};

// A sequence resource: channels played in turn with a dwell time.
class CPatrolBean
{
public:
    COMMON_ID id = 0;
    int32_t enabled = 1;            // non-zero enabled
    int32_t interval = 10;          // dwell time in seconds (5-300)
    std::string name;               // UTF-8
    std::string remark;             // UTF-8
    std::vector<CPatrolRes> resList;
};

// The resource bound to one pane of a saved view; default-constructed = empty.
class CViewRes
{
public:
    int32_t kind = 0;               // 0 a channel (or nothing), 1 a sequence resource
    int32_t seqId = -1;             // sequence resource when kind is 1
    CHN_ID channelId = 0;           // 0 or less: nothing bound
    int32_t stream = 255;           // 0 main, 1 sub, 2 third, 255 automatic
    int32_t preset = 0;
    std::string deviceCode;

    bool IsEmpty() const { return kind == 0 && channelId <= 0; }
};

// A saved view. Ids 1-5 are the built-in default views (kind 0); -1 means "no view".
class CViewBean
{
public:
    COMMON_ID id = -1;
    int32_t layout = 3;             // tagVideoLayout
    std::string name;               // UTF-8
    int32_t kind = 1;               // 0 built-in default view, 1 the operator's own view
    std::string remark;             // UTF-8
    std::map<int, CViewRes> panes;  // pane index 0-63
};

class CGroupMember
{
public:
    long long id = 0;               // channel id of the member
    std::string name;
};

// A device group; id 1 is the default group.
class CGroupBean
{
public:
    long long id = 0;
    std::string name;               // UTF-8
    std::list<CGroupMember> members;
};
