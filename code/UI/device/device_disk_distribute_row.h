#pragma once
// One disk row of the disk table: its name and how its capacity is shared out.
#include <string>

struct DiskDistributeRow
{
    std::string name;       // UTF-8
    int capacity = 0;       // the whole bar
    int spare = 0;          // left unfilled before the assigned part
    int allocated = 0;      // the second (blue) part
};
