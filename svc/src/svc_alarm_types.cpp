// Alarm types by group, and the switched-on sub types of alarm control panels and door
// access control.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QSqlQuery>
#include <algorithm>
#include <vector>

namespace svc {
namespace {

// Each switched-on sub type is one row, keyed by its group and its position in that group's list.
// The position keeps the order in which the list was given, and GetAlarmType reads the rows back
// in that order.
SchemaRegistrar g_schemaAlarmTypes("alarm_types", 51,
                         {{"CREATE TABLE alarm_subtypes_on (grp INTEGER NOT NULL, pos INTEGER NOT NULL, "
                           "code INTEGER NOT NULL, PRIMARY KEY (grp, pos))"}});

// Demo site: three panel sub types and three door sub types are switched on.
SeedRegistrar g_seedAlarmTypes("alarm_types", 51, []() {
    // The demo codes are bound as long long, the same type GetAlarmType reads back with
    // toLongLong.
    const long long panel[] = {100101, 100102, 100103};
    const long long door[] = {100401, 100402, 100403};
    int pos = 0;
    for (long long c : panel)
        Store::exec(QStringLiteral("INSERT INTO alarm_subtypes_on (grp, pos, code) VALUES (?, ?, ?)"),
                    {int(ALARM_GROUP_ALARM_PANEL), pos++, c});
    // Positions count from 0 separately in each group, so the door rows also get positions 0, 1
    // and 2 and do not clash with the panel rows under the (grp, pos) key.
    pos = 0;
    for (long long c : door)
        Store::exec(QStringLiteral("INSERT INTO alarm_subtypes_on (grp, pos, code) VALUES (?, ?, ?)"),
                    {int(ALARM_GROUP_ACCESS_CTRL), pos++, c});
});

// Alarm types of the fixed groups, in the order they are offered.
const std::vector<long long>* fixedTypes(int group)
{
    // The function-local statics are built once, on first call, and pointers to them stay valid
    // for the life of the program. Alarm panel, access control and unknown groups get nullptr, and
    // GetAlarmType then looks them up in the store or refuses them.
    static const std::vector<long long> device = {1, 9, 11, 12, 14, 16, 18, 19, 22, 23, 24};
    static const std::vector<long long> system = {300, 301, 302, 303};
    static const std::vector<long long> channel = {501, 502, 503, 504, 505, 506, 507, 508, 901, 902};
    static const std::vector<long long> vca = {903, 904, 905, 906, 907, 908, 909, 910, 911, 912,
                                               913, 914, 915, 916, 917, 918, 919, 920, 921, 922};
    static const std::vector<long long> input = {601, 602};
    static const std::vector<long long> bells = {0, 1};
    static const std::vector<long long> event = {1200};
    switch (group) {
    case ALARM_GROUP_DEVICE: return &device;
    case ALARM_GROUP_SYSTEM: return &system;
    case ALARM_GROUP_VIDEO_CHANNEL: return &channel;
    case ALARM_GROUP_VCA: return &vca;
    case ALARM_GROUP_ALARM_INPUT: return &input;
    case ALARM_GROUP_EXTERNAL: return &bells;
    case ALARM_GROUP_EVENT: return &event;
    default: return nullptr;
    }
}

// Codes 100400-100999 are door access control sub types, all others alarm control panel ones.
bool isDoorSubType(long long code)
{
    // Both bounds are inclusive: 100400 and 100999 count as door sub types, while 100399 and
    // 101000 fall to the alarm panel group.
    return code >= 100400 && code <= 100999;
}

// Renders a list for the entry log, for example {100101, 100102} as "[100101,100102]". An empty
// list gives "[]".
QString listText(const std::list<long long>& codes)
{
    QStringList parts;
    for (long long c : codes)
        parts << QString::number(c);
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Replaces a group's whole list: its old rows are deleted, then each code is inserted at the next
// position. A repeated code keeps only its first place, so {5, 7, 5, 9} is stored as pos 0:5, 1:7,
// 2:9. An empty list leaves the group with no rows. It returns false at the first failing
// statement, leaving the rest to the caller's transaction.
bool storeList(int group, const std::list<long long>& codes)
{
    if (!Store::exec(QStringLiteral("DELETE FROM alarm_subtypes_on WHERE grp = ?"), {group}))
        return false;
    std::vector<long long> seen;
    int pos = 0;
    for (long long c : codes) {
        if (std::find(seen.begin(), seen.end(), c) != seen.end())
            continue;
        seen.push_back(c);
        if (!Store::exec(QStringLiteral("INSERT INTO alarm_subtypes_on (grp, pos, code) VALUES (?, ?, ?)"),
                         {group, pos++, c}))
            return false;
    }
    return true;
}

} // namespace
} // namespace svc

using namespace svc;

// Fixed groups are answered from fixedTypes without a login or an open store. Only the panel and
// door groups read the store, ordered by position. The list is cleared first, so every error
// return leaves it empty.
int CServiceManager::GetAlarmType(tagAlarmGroupType group, std::list<long long>& codes)
{
    SVC_ENTER("GetAlarmType", group);
    codes.clear();
    if (const std::vector<long long>* types = fixedTypes(group)) {
        codes.assign(types->begin(), types->end());
        return SVC_OK;
    }
    if (group != ALARM_GROUP_ALARM_PANEL && group != ALARM_GROUP_ACCESS_CTRL)
        return SVC_ERR_INVALID_PARAM;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT code FROM alarm_subtypes_on WHERE grp = ? ORDER BY pos"), {int(group)}))
        return SVC_ERR_SYSTEM;
    while (q.next())
        codes.push_back(q.value(0).toLongLong());
    return SVC_OK;
}

// Requires a login and replaces both groups inside one store transaction. An empty list switches
// off every sub type of its group.
int CServiceManager::InitAlarmSubType(std::list<long long>& panel, std::list<long long>& door)
{
    SVC_ENTER("InitAlarmSubType", listText(panel), listText(door));
    if (const int refused = requireLogin())
        return refused;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    const bool ok = Store::transaction([&]() {
        return storeList(ALARM_GROUP_ALARM_PANEL, panel) && storeList(ALARM_GROUP_ACCESS_CTRL, door);
    });
    return ok ? SVC_OK : SVC_ERR_SYSTEM;
}

int CServiceManager::CheckAlarmSubType(long long subType)
{
    SVC_ENTER("CheckAlarmSubType", subType);
    if (const int refused = requireLogin())
        return refused;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    // The code alone picks the group: 100401 goes to the door list, while 100101 (or any code
    // outside 100400-100999) goes to the panel list.
    const int group = isDoorSubType(subType) ? ALARM_GROUP_ACCESS_CTRL : ALARM_GROUP_ALARM_PANEL;
    const bool ok = Store::transaction([&]() {
        QSqlQuery q(Store::db());
        // A single query gives the row count, the highest position (-1 when the group is empty)
        // and how many rows already hold the code. SUM over no rows is NULL, which toInt turns
        // into 0. An existing code changes nothing. Otherwise the code is appended after the last
        // position: an empty group gives pos 0, and a group at positions 0-2 gives pos 3.
        if (!Store::exec(q, QStringLiteral("SELECT COUNT(*), COALESCE(MAX(pos), -1), SUM(code = ?) FROM alarm_subtypes_on "
                                           "WHERE grp = ?"),
                         {subType, group})
            || !q.next())
            return false;
        if (q.value(2).toInt() > 0)
            return true;
        return Store::exec(QStringLiteral("INSERT INTO alarm_subtypes_on (grp, pos, code) VALUES (?, ?, ?)"),
                           {group, q.value(1).toInt() + 1, subType});
    });
    return ok ? SVC_OK : SVC_ERR_SYSTEM;
}

int CServiceManager::RemoveAlarmSubType(long long subType)
{
    SVC_ENTER("RemoveAlarmSubType", subType);
    if (const int refused = requireLogin())
        return refused;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    // Deletes the code from whichever group holds it. A code that is not switched on still answers
    // SVC_OK.
    return Store::exec(QStringLiteral("DELETE FROM alarm_subtypes_on WHERE code = ?"), {subType}) ? SVC_OK : SVC_ERR_SYSTEM;
}

int CServiceManager::AlarmInitSubType()
{
    SVC_ENTER("AlarmInitSubType");
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    QSqlQuery q(Store::db());
    // Only checks that the table can be read; no row is changed.
    return Store::exec(q, QStringLiteral("SELECT COUNT(*) FROM alarm_subtypes_on")) ? SVC_OK : SVC_ERR_SYSTEM;
}
