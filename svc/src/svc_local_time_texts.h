#pragma once
// Local time texts "yyyy-MM-dd hh:mm:ss" of many instants, as CCommonUtil::GetLocalTimeString
// writes them, with the zone's offset looked up once per quarter hour.
#include <QtGlobal>
#include <string>
#include <unordered_map>

namespace svc {

class LocalTimeTexts
{
public:
    LocalTimeTexts();   // looks at the zone once; it may have changed since the last look

    // The text of secs since the epoch; false outside the instants the C library converts
    // for Qt (1970 to 2037), which take Qt's own way.
    bool text(qint64 secs, std::string& out);

private:
    // The offset from UTC over the quarter hour from `from`, where local times are the UTC
    // fields of the instant plus it (no change inside, no leap seconds); kNoOffset otherwise.
    static long offsetOf(qint64 from);
    static void civilText(qint64 local, std::string& out);

    std::unordered_map<qint64, long> m_offsets;   // by quarter hour since the epoch
};

} // namespace svc
