/*
 * Builds local "yyyy-MM-dd hh:mm:ss" texts for epoch seconds. text() looks up the zone's UTC
 * offset for the instant's 900-second quarter in m_offsets, which offsetOf fills once per quarter.
 * civilText then builds the text from the shifted seconds by arithmetic alone. A quarter without
 * one steady offset falls back to CCommonUtil::GetLocalTimeString on each call.
 */
#include "svc_local_time_texts.h"
#include "CCommonUtil.h"
#include <climits>
#include <ctime>

namespace svc {
namespace {
constexpr qint64 kQuarter = 900;
// Marks a quarter without one steady offset; it lies far outside any real zone offset.
constexpr long kNoOffset = LONG_MIN;
// The latest instant Qt converts through the C library; later and earlier ones it treats apart.
constexpr qint64 kLastCivilSecond = 2145916799;
} // namespace

LocalTimeTexts::LocalTimeTexts()
{
    // localtime_r need not read TZ itself, so the zone is read here, once per object.
    tzset();
}

bool LocalTimeTexts::text(qint64 secs, std::string& out)
{
    if (secs < 0 || secs > kLastCivilSecond)
        return false;
    const qint64 quarter = secs / kQuarter;
    auto it = m_offsets.find(quarter);
    if (it == m_offsets.end())
        it = m_offsets.emplace(quarter, offsetOf(quarter * kQuarter)).first;
    if (it->second == kNoOffset)
        out = CCommonUtil::GetLocalTimeString(N_TIME_T(secs));
    else
        civilText(secs + it->second, out);
    return true;
}

long LocalTimeTexts::offsetOf(qint64 from)
{
    const std::time_t a = std::time_t(from);
    const std::time_t b = std::time_t(from + kQuarter - 1);
    std::tm la{}, lb{}, ga{};
    // Both ends of the quarter (from and from + 899) must share the offset; a switch inside it
    // leaves no single offset to add.
    if (!localtime_r(&a, &la) || !localtime_r(&b, &lb) || la.tm_gmtoff != lb.tm_gmtoff)
        return kNoOffset;
    const std::time_t shifted = std::time_t(from + la.tm_gmtoff);
    // Adding the offset must reproduce every local field exactly, or plain arithmetic would write
    // a different text.
    if (!gmtime_r(&shifted, &ga) || ga.tm_year != la.tm_year || ga.tm_mon != la.tm_mon || ga.tm_mday != la.tm_mday
        || ga.tm_hour != la.tm_hour || ga.tm_min != la.tm_min || ga.tm_sec != la.tm_sec)
        return kNoOffset;
    return la.tm_gmtoff;
}

void LocalTimeTexts::civilText(qint64 local, std::string& out)
{
    qint64 days = local / 86400;
    qint64 rest = local % 86400;
    // A negative local count gives a negative remainder. For example, -3600 gives days 0 and rest
    // -3600, which become days -1 and rest 82800, that is 1969-12-31 23:00:00.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Days since 1970-01-01 to year, month and day.
    const qint64 z = days + 719468;
    // Eras of 146097 days (400 years) start on 0000-03-01, so leap days fall at a year's end. For
    // days 0: z 719468, era 4, doe 135080, yoe 369, doy 306, mp 10, d 1, m 1, y 1970.
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    const int y = int(yoe + era * 400 + (m <= 2));
    // Years 1969 to 2038 here: four digits as "%04d" writes them.
    out.assign("0000-00-00 00:00:00");
    out[0] = char('0' + y / 1000);
    out[1] = char('0' + y / 100 % 10);
    out[2] = char('0' + y / 10 % 10);
    out[3] = char('0' + y % 10);
    const int two[5] = {m, d, int(rest / 3600), int(rest / 60 % 60), int(rest % 60)};
    for (int i = 0; i < 5; ++i) {
        out[size_t(5 + 3 * i)] = char('0' + two[i] / 10);
        out[size_t(6 + 3 * i)] = char('0' + two[i] % 10);
    }
}

} // namespace svc
