// Passenger-flow family: counting searches over people-counting cameras. Counts are a function
// of the channel and the time (morning and evening peaks, quieter weekends), so any period
// has data without storing it; nothing is counted after now.
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_org_store.h"
#include "svc_passenger.h"
#include "svc_session.h"
#include <QDateTime>
#include <QElapsedTimer>
#include <QMutex>
#include <atomic>
#include <ctime>
#include <map>
#include <vector>

namespace svc {
namespace passenger {
namespace {

constexpr int kPermPassenger = 13;
// The only statKind that AvSearchPassengerFlow accepts.
constexpr int kSearchKind = 2;
// progressOf turns elapsed time into percent as elapsed * 100 / kRiseMs. For example, 1000 ms
// gives 50.
constexpr qint64 kRiseMs = 2000;          // a search completes over about two seconds
// Expiry is checked only when a new search starts, in dropExpired.
constexpr qint64 kExpireMs = 10 * 60 * 1000; // searches left alone this long are dropped

// Share of a channel's peak hour by hour of the day: people arrive in the morning, leave in
// the evening, and both come and go around noon.
const double kEnterProfile[24] = {0.02, 0.01, 0.01, 0.01, 0.02, 0.05, 0.20, 0.60, 1.00, 0.80, 0.45, 0.40,
                                  0.55, 0.50, 0.40, 0.40, 0.45, 0.50, 0.35, 0.25, 0.15, 0.10, 0.05, 0.03};
const double kLeftProfile[24] = {0.03, 0.02, 0.01, 0.01, 0.01, 0.02, 0.05, 0.15, 0.30, 0.35, 0.40, 0.45,
                                 0.60, 0.50, 0.40, 0.45, 0.60, 0.90, 1.00, 0.60, 0.35, 0.20, 0.10, 0.05};

// Fixed counts for every hour that starts in [begin, end). A channel's overrides are kept in the
// order they were set, and hourCounts lets the latest one win.
struct HourOverride
{
    N_TIME_T begin;
    N_TIME_T end;
    uint32_t entered;
    uint32_t left;
};

struct Search
{
    CTrafficStatisticsCond cond;
    // bounds holds one more entry than there are units.
    std::vector<N_TIME_T> bounds;  // unit i runs from bounds[i] to bounds[i + 1]
    qint64 startedMs = 0;
    // Set on creation, progress reads and data reads. dropExpired compares it against the clock.
    qint64 touchedMs = 0;
    int percent = 0;
};

struct State
{
    QMutex mutex;
    std::map<long long, Search> searches;
    std::map<CHN_ID, std::vector<HourOverride>> overrides;
    // Handles are pre-incremented, so the first one is 0x5001. reset does not rewind this counter,
    // so no handle is issued twice.
    long long nextHandle = 0x5000;
    bool finishAtOnce = false;
    // -1 means no hold. Otherwise it is 0 to 100, and progressOf reports it as is.
    int holdPercent = -1;
    // A monotonic clock started on first use. Search progress and expiry therefore ignore pinNow
    // and wall-clock jumps.
    QElapsedTimer clock;
};

State& state()
{
    static State s;
    return s;
}

// Callers hold s.mutex.
qint64 elapsedMs(State& s)
{
    if (!s.clock.isValid())
        s.clock.start();
    return s.clock.elapsed();
}

// Read by now() without the mutex, so the pinned clock is kept in atomics.
std::atomic<bool> g_pinned{false};
std::atomic<qint64> g_pinnedTime{0};

// A deterministic 64-bit bit mixer that returns the low 32 bits. The same channel and hour
// therefore always give the same counts.
uint32_t mix(uint64_t x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return static_cast<uint32_t>(x);
}

// People of one hour of a channel (hourStart a multiple of 3600 seconds).
void hourCounts(CHN_ID chn, N_TIME_T hourStart, uint32_t& entered, uint32_t& left,
                const std::vector<HourOverride>* overrides)
{
    if (overrides) {
        // The list is walked from the back, so when overrides overlap the one set last applies.
        for (auto it = overrides->rbegin(); it != overrides->rend(); ++it) {
            if (hourStart >= it->begin && hourStart < it->end) {
                entered = it->entered;
                left = it->left;
                return;
            }
        }
    }
    const time_t t = hourStart;
    struct tm local;
    localtime_r(&t, &local);
    // The peak hour of a channel is fixed per channel, between 12 and 36 people.
    const double peak = 12 + mix(static_cast<uint64_t>(chn)) % 25;
    // Saturdays and Sundays in local time get 35% of the weekday traffic.
    const double week = (local.tm_wday == 0 || local.tm_wday == 6) ? 0.35 : 1.0;
    const uint32_t h = mix(static_cast<uint64_t>(chn) * 1000003ULL + static_cast<uint64_t>(hourStart));
    // Two noise factors in [0.8, 1.2), one from the low 16 bits of h and one from the high 16
    // bits.
    const double n1 = 0.8 + (h & 0xFFFF) / 65536.0 * 0.4;
    const double n2 = 0.8 + (h >> 16) / 65536.0 * 0.4;
    // Rounded to nearest. For example, peak 20 at 08:00 on a weekday with n1 1.0 gives 20 entered,
    // and the same hour on a Saturday gives 7.
    entered = static_cast<uint32_t>(peak * kEnterProfile[local.tm_hour] * week * n1 + 0.5);
    left = static_cast<uint32_t>(peak * kLeftProfile[local.tm_hour] * week * n2 + 0.5);
}

// Minutes of [0, 60) whose start lies at or after offset seconds into the hour.
int firstMinuteFrom(qint64 offset)
{
    // A range starting at or before the hour counts every minute.
    if (offset <= 0)
        return 0;
    // For example, offset 61 gives 2, because minutes 0 and 1 start before 61 seconds. Offsets of
    // 3541 or more give 60, meaning no minute.
    return static_cast<int>(std::min<qint64>(60, (offset + 59) / 60));
}

// Unit boundaries of a condition; false when it covers more than 60 units.
bool unitBounds(const CTrafficStatisticsCond& c, std::vector<N_TIME_T>& bounds)
{
    bounds.clear();
    const QDateTime start = QDateTime::fromSecsSinceEpoch(c.startTime);
    for (int i = 0;; ++i) {
        qint64 t = 0;
        switch (c.timeUnit) {
        // timeUnit 0 is minutes and 1 is hours. Unit 2 is local calendar days, and any other value
        // is local calendar months, so a unit may not be a fixed length.
        case 0: t = static_cast<qint64>(c.startTime) + i * 60LL; break;
        case 1: t = static_cast<qint64>(c.startTime) + i * 3600LL; break;
        case 2: t = start.addDays(i).toSecsSinceEpoch(); break;
        default: t = start.addMonths(i).toSecsSinceEpoch(); break;
        }
        // The last bound is clamped to endTime, so the last unit may be shorter. For example,
        // 10:00 to 12:30 in hours gives bounds 10:00, 11:00, 12:00 and 12:30, which is 3 units.
        if (t >= c.endTime) {
            bounds.push_back(c.endTime);
            return bounds.size() - 1 <= static_cast<size_t>(CTrafficStatisticsData::kMaxUnits);
        }
        bounds.push_back(static_cast<N_TIME_T>(t));
        // Stops early on a long range instead of building every bound.
        if (bounds.size() > static_cast<size_t>(CTrafficStatisticsData::kMaxUnits) + 1)
            return false;
    }
}

int progressOf(State& s, Search& search)
{
    // A hold is reported without being stored, so search.percent is unchanged when the hold is
    // released.
    if (s.holdPercent >= 0)
        return s.holdPercent;
    if (s.finishAtOnce)
        search.percent = 100;
    const qint64 rise = (elapsedMs(s) - search.startedMs) * 100 / kRiseMs;
    // percent never decreases, so a value forced to 100 stays at 100 after finishAtOnce is
    // switched off.
    search.percent = static_cast<int>(std::max<qint64>(search.percent, std::min<qint64>(100, rise)));
    return search.percent;
}

void dropExpired(State& s)
{
    const qint64 t = elapsedMs(s);
    for (auto it = s.searches.begin(); it != s.searches.end();) {
        if (t - it->second.touchedMs > kExpireMs)
            it = s.searches.erase(it);
        else
            ++it;
    }
}

} // namespace

N_TIME_T now()
{
    // GetCurTime reads this same clock, so pinning it also moves the application's idea of now.
    if (g_pinned.load())
        return static_cast<N_TIME_T>(g_pinnedTime.load());
    return static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
}

void pinNow(bool pinned, N_TIME_T t)
{
    // The time is stored before the flag, so a reader that sees the flag also sees the time.
    g_pinnedTime.store(t);
    g_pinned.store(pinned);
}

void countRange(CHN_ID chn, N_TIME_T begin, N_TIME_T end, uint32_t& entered, uint32_t& left)
{
    entered = 0;
    left = 0;
    // The overrides are copied under the lock, so the hour loop below runs without holding the
    // mutex.
    std::vector<HourOverride> overrides;
    {
        State& s = state();
        QMutexLocker lock(&s.mutex);
        auto it = s.overrides.find(chn);
        if (it != s.overrides.end())
            overrides = it->second;
    }
    // Nothing is counted after now, so a range in the future counts zero.
    const qint64 stop = std::min<qint64>(end, now());
    const qint64 a = begin;
    // Starts at the hour containing begin, and the double modulo also floors negative times. For
    // example, -100 gives -3600.
    for (qint64 hour = a - ((a % 3600) + 3600) % 3600; hour < stop; hour += 3600) {
        const int m1 = firstMinuteFrom(a - hour);
        const int m2 = firstMinuteFrom(std::min<qint64>(stop, hour + 3600) - hour);
        // Skips an hour with no whole minute inside the range.
        if (m2 <= m1)
            continue;
        uint32_t e = 0, l = 0;
        hourCounts(chn, static_cast<N_TIME_T>(hour), e, l, overrides.empty() ? nullptr : &overrides);
        // Each hour is shared out by minutes as the difference of cumulative floors, so ranges
        // that split an hour add up to exactly e. For example, e = 30 with 10:15 to 10:45 gives m1
        // 15 and m2 45, and 1350/60 - 450/60 = 22 - 7 = 15.
        entered += static_cast<uint32_t>(static_cast<uint64_t>(e) * m2 / 60 - static_cast<uint64_t>(e) * m1 / 60);
        left += static_cast<uint32_t>(static_cast<uint64_t>(l) * m2 / 60 - static_cast<uint64_t>(l) * m1 / 60);
    }
}

void setHourCounts(CHN_ID chn, N_TIME_T begin, N_TIME_T end, uint32_t entered, uint32_t left)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    // Appended, never replaced. The latest entry wins where entries overlap.
    s.overrides[chn].push_back({begin, end, entered, left});
}

void setFinishAtOnce(bool on)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    s.finishAtOnce = on;
}

void setHoldPercent(int percent)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    // Values above 100 are clamped to 100. A negative value releases the hold.
    s.holdPercent = percent < 0 ? -1 : std::min(percent, 100);
}

int liveSearches()
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    return static_cast<int>(s.searches.size());
}

void reset()
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    s.searches.clear();
    s.overrides.clear();
    s.finishAtOnce = false;
    s.holdPercent = -1;
    // Also unpins the clock, so now() follows wall time again.
    pinNow(false, 0);
}

} // namespace passenger
} // namespace svc

using namespace svc;

N_TIME_T CCommonUtil::GetCurTime()
{
    return passenger::now();
}

int CServiceManager::AvSearchPassengerFlow(CTrafficStatisticsCond& cond, long long& handle)
{
    QStringList ids;
    for (CHN_ID c : cond.channels)
        ids << QString::number(c);
    SVC_ENTER("AvSearchPassengerFlow", QStringLiteral("[%1]").arg(ids.join(QLatin1Char(' '))), cond.statKind,
              cond.timeUnit, cond.startTime, cond.endTime);
    // Login is checked before permission, and both are checked before the condition is validated.
    if (const int refused = requireLogin())
        return refused;
    if (const int refused = requirePermission(passenger::kPermPassenger))
        return refused;
    // Requires the supported statKind, a timeUnit from 0 to 3, at least one channel and a
    // non-empty period.
    if (cond.statKind != passenger::kSearchKind || cond.timeUnit < 0 || cond.timeUnit > 3 || cond.channels.empty()
        || cond.startTime >= cond.endTime)
        return SVC_ERR_INVALID_PARAM;
    passenger::Search search;
    search.cond = cond;
    // A period of more than kMaxUnits units is refused with SVC_ERR_RANGE.
    if (!passenger::unitBounds(cond, search.bounds))
        return SVC_ERR_RANGE;
    passenger::State& s = passenger::state();
    QMutexLocker lock(&s.mutex);
    // Stale searches are dropped before the new handle is issued.
    passenger::dropExpired(s);
    search.startedMs = passenger::elapsedMs(s);
    search.touchedMs = search.startedMs;
    handle = ++s.nextHandle;
    s.searches.emplace(handle, std::move(search));
    return SVC_OK;
}

int CServiceManager::AvGetTreafficSearchPro(long long handle, unsigned int& percent)
{
    SVC_ENTER("AvGetTreafficSearchPro", handle);
    passenger::State& s = passenger::state();
    QMutexLocker lock(&s.mutex);
    auto it = s.searches.find(handle);
    if (it == s.searches.end())
        return SVC_ERR_NOT_FOUND;
    it->second.touchedMs = passenger::elapsedMs(s);
    percent = static_cast<unsigned int>(passenger::progressOf(s, it->second));
    return SVC_OK;
}

int CServiceManager::AvGetTrafficData(long long handle, std::list<CTrafficStatisticsData>& data)
{
    SVC_ENTER("AvGetTrafficData", handle);
    passenger::Search search;
    int percent = 0;
    {
        passenger::State& s = passenger::state();
        QMutexLocker lock(&s.mutex);
        auto it = s.searches.find(handle);
        if (it == s.searches.end())
            return SVC_ERR_NOT_FOUND;
        it->second.touchedMs = passenger::elapsedMs(s);
        percent = passenger::progressOf(s, it->second);
        // The search is copied and the lock released before counting, because countRange takes
        // this same non-recursive mutex.
        search = it->second;
    }
    const int units = static_cast<int>(search.bounds.size()) - 1;
    // A search still running has counted its first units only.
    const int done = percent >= 100 ? units : units * percent / 100;
    auto snap = org::snapshot();
    for (CHN_ID chn : search.cond.channels) {
        CTrafficStatisticsData d;
        d.channelId = chn;
        d.unitCount = static_cast<uint32_t>(units);
        CChannelBean c;
        const bool known = org::readChannel(*snap, chn, c);
        if (known)
            d.channelName = c.name;
        // Counts only a known video channel with people counting that has an online status and
        // non-zero rights. Any other channel gets result 0 and no counts, and an unknown channel
        // also gets no name.
        const bool counts = known && c.channelType == CHANNEL_TYPE_VIDEO && c.peopleCounting != 0
            && org::isOnlineStatus(c.status) && c.rights != 0;
        d.result = counts ? 1 : 0;
        if (counts)
            for (int i = 0; i < done; ++i)
                passenger::countRange(chn, search.bounds[i], search.bounds[i + 1], d.entered[i], d.left[i]);
        data.push_back(d);
    }
    return SVC_OK;
}

int CServiceManager::AvStopTrafficSearch(long long handle)
{
    SVC_ENTER("AvStopTrafficSearch", handle);
    passenger::State& s = passenger::state();
    QMutexLocker lock(&s.mutex);
    // erase returns how many entries were removed, so an unknown or already stopped handle gives
    // SVC_ERR_NOT_FOUND.
    return s.searches.erase(handle) ? SVC_OK : SVC_ERR_NOT_FOUND;
}
