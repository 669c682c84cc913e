#pragma once
// Records of PTZ presets and other numbered resources.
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
