#pragma once
// Median, least and greatest of a benchmark's samples (per-pair ratios or times).
#include <algorithm>
#include <vector>

namespace benchstats {

struct Stats
{
    double median = 0, min = 0, max = 0;
};

inline Stats stats(std::vector<double> v)
{
    Stats s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    s.min = v.front();
    s.max = v.back();
    const size_t n = v.size();
    s.median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return s;
}

inline double median(std::vector<double> v)
{
    return stats(std::move(v)).median;
}

} // namespace benchstats
