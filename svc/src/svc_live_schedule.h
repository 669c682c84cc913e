#pragma once
// Bookkeeping of a live recognition generator: when each subscribed channel is next due and how
// many records it and all channels have taken. Not locked: the generator's mutex guards it.
#include "svc_types.h"
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <vector>
#include <iterator>

namespace svc {

class LiveSchedule
{
public:
    using Clock = std::chrono::steady_clock;
    using Interval = std::function<std::chrono::milliseconds(CHN_ID)>;

    struct Due
    {
        CHN_ID chn;
        unsigned k;      // records of this channel so far
        unsigned tick;   // records of all channels so far
    };

    // Keeps the due times in step with chns; a new channel is first due after first.
    void sync(const std::set<CHN_ID>& chns, std::chrono::milliseconds first, Clock::time_point now)
    {
        for (auto it = m_due.begin(); it != m_due.end();)
            it = chns.count(it->first) ? std::next(it) : m_due.erase(it);
        for (CHN_ID c : chns)
            if (!m_due.count(c))
                m_due[c] = now + first;
    }

    // Channels due at now (every channel when all), next due an interval on, counters advanced.
    std::vector<Due> take(bool all, const Interval& interval, Clock::time_point now)
    {
        std::vector<Due> out;
        for (auto& kv : m_due) {
            if (!all && kv.second > now)
                continue;
            kv.second = now + interval(kv.first);
            out.push_back({kv.first, m_taken[kv.first]++, m_tick++});
        }
        return out;
    }

    // Forgets the due times; the counters go on.
    void clearDue() { m_due.clear(); }

    void reset()
    {
        m_due.clear();
        m_taken.clear();
        m_tick = 0;
    }

private:
    std::map<CHN_ID, Clock::time_point> m_due;
    std::map<CHN_ID, unsigned> m_taken;
    unsigned m_tick = 0;
};

} // namespace svc
