// Alarm outputs and alarm hosts: the channels related to a camera, switching outputs, and the
// commands of alarm-host zones and partitions; with the demo site's outputs and points.
#include "CServiceManager.h"
#include "svc_alarm_host.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QMutex>
#include <QSqlQuery>
#include <QStringList>
#include <map>

namespace svc {
namespace alarmhost {
namespace {

// Event id raised on the device group once a command has stored a new state for at least one
// channel.
constexpr int kEventResourceTreeAlarmHost = 35;
// Permission asked by AlarmPointSetCommand for arm and disarm, which act on partitions.
constexpr int kPermPartitions = 14;
// Permission asked by AlarmPointSetCommand for bypass and unbypass, which act on zones.
constexpr int kPermZones = 15;
// Right bit that AlarmOutTrigger requires in the rights of each output it switches.
constexpr int kOutputRight = 0x4000;

// Schema step 55 adds alarm_relations. Each row links a channel (chn) to a related channel of a
// given type, and pos gives the order GetRelatedChnList returns. The primary key stops the same
// relation from being stored twice.
SchemaRegistrar g_schemaAlarmHost(
    "alarm hosts", 55,
    {{"CREATE TABLE alarm_relations (chn INTEGER NOT NULL, type INTEGER NOT NULL, related INTEGER NOT NULL, "
      "pos INTEGER NOT NULL, PRIMARY KEY (chn, type, related))"}});

// Rows the next command fails, with their codes (test control).
QMutex g_failMutexAlarmHost;
// Guarded by g_failMutexAlarmHost. failNextRows fills it, and takeFailedRows empties it all at
// once.
std::map<long long, int> g_failNext;

// Swaps the whole map out under the lock, so a set of injected failures applies to exactly one
// command and the next command sees an empty map.
std::map<long long, int> takeFailedRows()
{
    QMutexLocker lock(&g_failMutexAlarmHost);
    std::map<long long, int> out;
    out.swap(g_failNext);
    return out;
}

// Builds the id list for the entry trace only. For example, rows with ids 5 and 9 give "5 9".
QString idsText(const std::list<CBatchTaskResult>& rows)
{
    QStringList ids;
    for (const CBatchTaskResult& r : rows)
        ids << QString::number(r.id);
    return ids.join(QLatin1Char(' '));
}

// Shared by both commands: checks each row, stores the new state of those that pass and
// reports the change once. check answers 0 for a channel the command may switch.
template <typename Check>
void runCommand(std::list<CBatchTaskResult>& rows, int channelType, int newState, Check check)
{
    // The failures are taken before any row is checked, even if no row uses them, so they cannot
    // carry over into a later command.
    const std::map<long long, int> failing = takeFailedRows();
    // A single snapshot serves every row, so all rows are checked against the same organisation
    // state.
    auto s = org::snapshot();
    bool changed = false;
    for (CBatchTaskResult& row : rows) {
        CChannelBean c;
        const auto injected = failing.find(row.id);
        // The order of checks decides each row's code. A missing channel, one of the wrong type,
        // or one stored under another id gives not-found. Then come the command's own check and
        // the injected code, and last the update. An injected code therefore replaces only a
        // result that would otherwise have gone to the database.
        if (!org::readChannel(*s, row.id, c) || c.channelType != channelType || c.channelId != row.id)
            row.result = SVC_ERR_NOT_FOUND;
        else if (const int refused = check(c))
            row.result = refused;
        else if (injected != failing.end())
            row.result = injected->second;
        else if (!Store::exec(QStringLiteral("UPDATE res_channels SET state = ? WHERE id = ? AND type = ?"),
                              {newState, row.id, channelType}))
            row.result = SVC_ERR_DB_OPERATE;
        else {
            // Only stored rows set changed. A command where every row fails raises nothing.
            row.result = SVC_OK;
            changed = true;
        }
    }
    // The cache is invalidated before the event, so a listener that reads again on the event sees
    // the new states.
    if (changed) {
        org::invalidate();
        raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventResourceTreeAlarmHost));
    }
}

// Inserts one res_channels row for the seed. The result of exec is not checked.
void channel(CHN_ID id, DEV_ID dev, int type, int pos, const char* name, int status, int subKind, int state)
{
    Store::exec(QStringLiteral("INSERT INTO res_channels (id, dev, type, pos, name, status, sub_kind, state) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, dev, type, pos, QString::fromUtf8(name), status, subKind, state});
}

// The seed first clears any pending injected failures, so failures set before a reseed do not
// reach the first command after it.
SeedRegistrar g_seedAlarmHost("alarm hosts", 55, []() {
    {
        QMutexLocker lock(&g_failMutexAlarmHost);
        g_failNext.clear();
    }
    using org::furtherChannelId;
    // Two more outputs of the main recorder: one triggered, one in a state it cannot name.
    channel(furtherChannelId(101, 6), 101, CHANNEL_TYPE_ALARM_OUT, 300, "NVR Alarm Out 2", 0, 0, 0);
    channel(furtherChannelId(101, 7), 101, CHANNEL_TYPE_ALARM_OUT, 301, "NVR Alarm Out 3", 0, 0, 7);
    // The entrance camera switches four outputs: triggered, cleared, unknown, offline.
    const CHN_ID related[] = {furtherChannelId(101, 6), furtherChannelId(101, 4), furtherChannelId(101, 7),
                              furtherChannelId(171, 1)};
    // pos is pre-incremented, so channel 102's four relations get pos 1 to 4 in array order, and
    // GetRelatedChnList returns them in that order.
    int pos = 0;
    for (CHN_ID out : related)
        Store::exec(QStringLiteral("INSERT INTO alarm_relations (chn, type, related, pos) VALUES (102, ?, ?, ?)"),
                    {CHANNEL_TYPE_ALARM_OUT, out, ++pos});

    // The alarm host: a disarmed partition, a zone in another state, an offline zone and an
    // offline partition.
    channel(furtherChannelId(140, 5), 140, CHANNEL_TYPE_ALARM_POINT, 300, "Partition 2", 0, 1, 1);
    // The next-to-last argument is the sub-kind. AlarmPointSetCommand treats a nonzero kind as a
    // partition, which accepts arm and disarm; kind 0 accepts bypass and unbypass.
    channel(furtherChannelId(140, 6), 140, CHANNEL_TYPE_ALARM_POINT, 301, "Zone 3", 0, 0, 5);
    channel(furtherChannelId(140, 7), 140, CHANNEL_TYPE_ALARM_POINT, 302, "Zone 4", 5001, 0, 3);
    channel(furtherChannelId(140, 8), 140, CHANNEL_TYPE_ALARM_POINT, 303, "Partition 3", 5001, 1, 0);

    // A second alarm host beside the first (same access), holding partitions only.
    Store::exec(QStringLiteral("INSERT INTO res_devices (id, parent, org, pos, name, address, port, model, version, category, "
                               "kind, status, notice, code, serial, refresh, smart, cloud_online, managed, display_address, "
                               "config_text, address_kind, decoder_model, user_name, password) "
                               "SELECT 144, parent, org, pos + 1000, 'Alarm Host 2', '192.168.1.144', port, model, version, "
                               "category, kind, status, notice, 'QVD000144', serial, refresh, smart, cloud_online, managed, "
                               "'', config_text, address_kind, decoder_model, user_name, password "
                               "FROM res_devices WHERE id = 140"));
    // These two partitions belong to device 144, copied just above from row 140 with a new id,
    // name, code, an empty display address and a position 1000 higher. It keeps 140's parent and
    // org.
    channel(furtherChannelId(144, 1), 144, CHANNEL_TYPE_ALARM_POINT, 1, "Hall Partition", 0, 1, 0);
    channel(furtherChannelId(144, 2), 144, CHANNEL_TYPE_ALARM_POINT, 2, "Office Partition", 0, 1, 1);
    // The rows were inserted directly into the store, so the org cache must be dropped before it
    // reports them.
    org::invalidate();
});

} // namespace

// Replaces the whole map and does not merge with failures already set.
void failNextRows(const std::map<long long, int>& rows)
{
    QMutexLocker lock(&g_failMutexAlarmHost);
    g_failNext = rows;
}

} // namespace alarmhost
} // namespace svc

using namespace svc;
using namespace svc::alarmhost;

// If the session is not logged in, the call returns OK and leaves channels untouched. Results are
// appended, and the list is not cleared first.
int CServiceManager::GetRelatedChnList(CHN_ID channel, tagChannelType type, std::list<CChannelBean>& channels)
{
    SVC_ENTER("GetRelatedChnList", channel, type);
    if (!sessionLoggedIn())
        return SVC_OK;
    auto s = org::snapshot();
    CChannelBean self;
    if (!org::readChannel(*s, channel, self))
        return SVC_ERR_NOT_FOUND;
    // The result is read once from start to end, so a forward-only query is enough.
    QSqlQuery q(Store::db());
    q.setForwardOnly(true);
    if (!Store::exec(q, QStringLiteral("SELECT related FROM alarm_relations WHERE chn = ? AND type = ? ORDER BY pos"),
                     {self.channelId, static_cast<int>(type)}))
        return SVC_ERR_DB_OPERATE;
    while (q.next()) {
        CChannelBean c;
        // A related id that is missing from the snapshot, or whose type differs from the one asked
        // for, is skipped without error.
        if (org::readChannel(*s, q.value(0).toLongLong(), c) && c.channelType == type)
            channels.push_back(c);
    }
    return SVC_OK;
}

// The action value itself is stored as the new channel state. The call returns OK even when rows
// fail; each row's code is in rows.
int CServiceManager::AlarmOutTrigger(tagAlarmOutAction action, std::list<CBatchTaskResult>& rows)
{
    SVC_ENTER("AlarmOutTrigger", action, idsText(rows));
    if (const int r = requireLogin())
        return r;
    if ((action != ALARM_OUT_TRIGGER && action != ALARM_OUT_CLEAR) || rows.empty())
        return SVC_ERR_INVALID_PARAM;
    runCommand(rows, CHANNEL_TYPE_ALARM_OUT, action, [](const CChannelBean& c) {
        // For an offline output, the row's result is the channel's own status code.
        if (!org::isOnlineStatus(c.status))
            return c.status;
        return (c.rights & kOutputRight) ? SVC_OK : static_cast<int>(SVC_ERR_NO_PERMISSION);
    });
    return SVC_OK;
}

int CServiceManager::AlarmPointSetCommand(tagAlarmPointAction action, std::list<CBatchTaskResult>& rows)
{
    SVC_ENTER("AlarmPointSetCommand", action, idsText(rows));
    const bool partitions = action == ALARM_POINT_ARM || action == ALARM_POINT_DISARM;
    // An unknown action is answered with the login error if there is one, else with invalid-param.
    // A valid action goes straight to the permission check for its kind.
    if (!partitions && action != ALARM_POINT_BYPASS && action != ALARM_POINT_UNBYPASS) {
        if (const int r = requireLogin())
            return r;
        return SVC_ERR_INVALID_PARAM;
    }
    if (const int r = requirePermission(partitions ? kPermPartitions : kPermZones))
        return r;
    if (rows.empty())
        return SVC_ERR_INVALID_PARAM;
    runCommand(rows, CHANNEL_TYPE_ALARM_POINT, action, [partitions](const CChannelBean& c) {
        // This rejects an action aimed at the other kind of point. For example, ARM on a zone with
        // kind 0: partitions is true and the kind test gives false, so they differ and the row
        // gets not-supported.
        if ((c.alarmPoint.kind != 0) != partitions)
            return static_cast<int>(SVC_ERR_NOT_SUPPORTED);
        // Offline is checked after kind, so a zone that is both offline and the wrong kind reports
        // not-supported.
        return org::isOnlineStatus(c.status) ? static_cast<int>(SVC_OK) : c.status;
    });
    return SVC_OK;
}
