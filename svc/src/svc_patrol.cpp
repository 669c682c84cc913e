// Sequence resources (patrols): channels a pane or a wall window plays in turn.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QSqlQuery>

namespace svc {
namespace {

// Keeps sequence resources (patrols) in two tables and serves the CServiceManager patrol calls
// through Store. A patrol's header row sits in patrols, and its entries sit in patrol_entries
// keyed by (patrol_id, pos), where pos runs from 0 in play order. Reads only need a logged-in
// session. Every change first passes patrolChangeAllowed, then validRecord (add and modify only),
// then writes through Store. Each successful change raises event 60 in the patrol group.
SchemaRegistrar g_schemaPatrol("patrols", 43,
                         {{"CREATE TABLE patrols (id INTEGER PRIMARY KEY, enabled INTEGER NOT NULL, interval INTEGER NOT NULL, "
                           "name TEXT NOT NULL, remark TEXT NOT NULL DEFAULT '')",
                           "CREATE TABLE patrol_entries (patrol_id INTEGER NOT NULL, pos INTEGER NOT NULL, chn INTEGER NOT NULL, "
                           "stream INTEGER NOT NULL, preset INTEGER NOT NULL, code TEXT NOT NULL, "
                           "PRIMARY KEY (patrol_id, pos))"}});

// Raised after a successful add or modify, and after a batch delete or enable in which at least
// one row succeeded.
constexpr int kEventPatrols = 60;
// Permission number checked by patrolChangeAllowed before any change.
constexpr int kPermPatrols = 11;
// Limits applied by validRecord: 1 to 256 entries per patrol, and a name of 1 to 64 QString
// characters.
constexpr int kMaxEntries = 256;
constexpr int kMaxName = 64;

// One seed entry; the device code may be left out of a seed row.
struct Entry
{
    CHN_ID chn;
    int stream;
    int preset;
    const char* code = "";
};

// Inserts the header with an explicit id, then numbers the entries 0, 1, 2… in list order. For
// patrol 1, channel 102 gets pos 0 and channel 170 gets pos 3. Seed rows are not passed through
// validRecord.
void seedPatrol(int id, int enabled, int interval, const char* name, const char* remark, std::initializer_list<Entry> entries)
{
    Store::exec(QStringLiteral("INSERT INTO patrols (id, enabled, interval, name, remark) VALUES (?, ?, ?, ?, ?)"),
                {id, enabled, interval, QString::fromUtf8(name), QString::fromUtf8(remark)});
    int pos = 0;
    for (const Entry& e : entries)
        Store::exec(QStringLiteral("INSERT INTO patrol_entries (patrol_id, pos, chn, stream, preset, code) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {id, pos++, e.chn, e.stream, e.preset, QString::fromLatin1(e.code)});
}

// Three sample patrols; patrol 3 is stored disabled (enabled 0).
SeedRegistrar g_seed("patrols", 43, []() {
    seedPatrol(1, 1, 10, "Entrance Round", "Doors of the main building",
               {{102, 255, 0}, {103, 255, 0}, {110, 1, 0, "QVD000110"}, {170, 255, 0}});
    seedPatrol(2, 1, 15, "Lobby Presets", "", {{113, 255, 1}, {113, 255, 3}, {114, 0, 0}});
    seedPatrol(3, 0, 20, "Parking Sweep", "Disabled at night", {{170, 255, 0}, {171, 255, 0}, {172, 1, 0}, {174, 255, 0}});
});

// Appends to p.resList in pos order without clearing it, so callers pass a fresh bean. A patrol
// without entries gives an empty list and true; false means only that the query failed.
bool readEntries(CPatrolBean& p)
{
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT chn, stream, preset, code FROM patrol_entries WHERE patrol_id = ? ORDER BY pos"),
                     {p.id}))
        return false;
    while (q.next()) {
        CPatrolRes r;
        r.channelId = q.value(0).toLongLong();
        r.stream = q.value(1).toInt();
        r.preset = q.value(2).toInt();
        r.deviceCode = q.value(3).toString().toStdString();
        p.resList.push_back(r);
    }
    return true;
}

// Column order must match the SELECT lists used below: id, enabled, interval, name, remark.
void fill(const QSqlQuery& q, CPatrolBean& p)
{
    p.id = q.value(0).toLongLong();
    p.enabled = q.value(1).toInt();
    p.interval = q.value(2).toInt();
    p.name = q.value(3).toString().toStdString();
    p.remark = q.value(4).toString().toStdString();
}

// Entry check of the sequence changes: a session holding permission 11.
int patrolChangeAllowed()
{
    if (!sessionLoggedIn())
        return SVC_ERR_NOT_LOGGED_IN;
    if (!sessionHasPermission(kPermPatrols))
        return SVC_ERR_NO_PERMISSION;
    return SVC_OK;
}

// Rejects an interval outside 5..300 seconds (4 fails, 300 passes) and any stream other than 0, 1,
// 2 or 255. Every entry's channel must exist in the organisation snapshot and be a video channel.
// Presets, device codes and enabled are not checked.
bool validRecord(const CPatrolBean& p)
{
    const QString name = QString::fromStdString(p.name);
    if (name.isEmpty() || name.size() > kMaxName)
        return false;
    if (p.interval < 5 || p.interval > 300)
        return false;
    if (p.resList.empty() || p.resList.size() > size_t(kMaxEntries))
        return false;
    // One snapshot serves the whole loop, so all entries are checked against the same organisation
    // state.
    auto s = org::snapshot();
    for (const CPatrolRes& r : p.resList) {
        if (r.stream != 0 && r.stream != 1 && r.stream != 2 && r.stream != 255)
            return false;
        CChannelBean c;
        if (!org::readChannel(*s, r.channelId, c) || c.channelType != CHANNEL_TYPE_VIDEO)
            return false;
    }
    return true;
}

// Replaces every entry of the patrol: it deletes the old ones, then inserts the caller's list
// renumbered from pos 0. In this file it is called only inside Store::transaction, so a failed
// insert makes the transaction report false.
bool writeRecord(long long id, const CPatrolBean& p)
{
    if (!Store::exec(QStringLiteral("DELETE FROM patrol_entries WHERE patrol_id = ?"), {id}))
        return false;
    int pos = 0;
    for (const CPatrolRes& r : p.resList)
        if (!Store::exec(QStringLiteral("INSERT INTO patrol_entries (patrol_id, pos, chn, stream, preset, code) "
                                        "VALUES (?, ?, ?, ?, ?, ?)"),
                         {id, pos++, r.channelId, r.stream, r.preset, QString::fromStdString(r.deviceCode)}))
            return false;
    return true;
}

// Ids of 0 or below are reported missing without a query.
bool exists(long long id)
{
    QSqlQuery q(Store::db());
    return id > 0 && Store::exec(q, QStringLiteral("SELECT 1 FROM patrols WHERE id = ?"), {id}) && q.next();
}

// The record with its entries as (channel stream preset).
QString patrolArgs(const CPatrolBean& p)
{
    QStringList entries;
    for (const CPatrolRes& r : p.resList)
        entries << QStringLiteral("(%1 %2 %3)").arg(QString::number(r.channelId), QString::number(r.stream),
                                                    QString::number(r.preset));
    // The remark and device codes are left out of the logged text.
    return QStringLiteral("{id %1, enabled %2, interval %3, name %4, entries %5}")
        .arg(QString::number(p.id), QString::number(p.enabled), QString::number(p.interval),
             QString::fromStdString(p.name), entries.join(QLatin1Char(' ')));
}

// Space-separated ids of the batch rows, for the entry log.
QString rowArgs(const std::list<CBatchTaskResult>& rows)
{
    QStringList ids;
    for (const CBatchTaskResult& r : rows)
        ids << QString::number(r.id);
    return ids.join(QLatin1Char(' '));
}

} // namespace
} // namespace svc

using namespace svc;

// Before login it returns SVC_OK and leaves the list untouched. Results are spliced onto the end,
// so existing contents stay. On a query failure nothing is appended.
int CServiceManager::PatrolQueryElement(std::list<CPatrolBean>& patrols, int reserved)
{
    SVC_ENTER("PatrolQueryElement", reserved);
    if (!sessionLoggedIn())
        return SVC_OK;   // nothing to see before login
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT id, enabled, interval, name, remark FROM patrols ORDER BY id")))
        return SVC_ERR_SYSTEM;
    std::list<CPatrolBean> found;
    while (q.next()) {
        CPatrolBean p;
        fill(q, p);
        found.push_back(p);
    }
    // Headers are all read first; each patrol's entries then come from its own query in
    // readEntries.
    for (CPatrolBean& p : found)
        if (!readEntries(p))
            return SVC_ERR_SYSTEM;
    patrols.splice(patrols.end(), found);
    return SVC_OK;
}

// patrol is assigned only on success; it is left unchanged on NOT_FOUND or SYSTEM.
int CServiceManager::PatrolGetElement(COMMON_ID id, CPatrolBean& patrol)
{
    SVC_ENTER("PatrolGetElement", id);
    if (!sessionLoggedIn())
        return SVC_ERR_NOT_LOGGED_IN;
    if (id <= 0)
        return SVC_ERR_INVALID_PARAM;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT id, enabled, interval, name, remark FROM patrols WHERE id = ?"), {id}))
        return SVC_ERR_SYSTEM;
    if (!q.next())
        return SVC_ERR_NOT_FOUND;
    CPatrolBean p;
    fill(q, p);
    if (!readEntries(p))
        return SVC_ERR_SYSTEM;
    patrol = p;
    return SVC_OK;
}

// Any incoming patrol.id is ignored. The new id comes from lastInsertId and is copied into
// patrol.id only after the transaction reports success.
int CServiceManager::PatrolAddElement(CPatrolBean& patrol)
{
    SVC_ENTER("PatrolAddElement", patrolArgs(patrol));
    if (const int denied = patrolChangeAllowed())
        return denied;
    if (!validRecord(patrol))
        return SVC_ERR_INVALID_PARAM;
    long long newId = -1;
    // Header and entries are written in one Store::transaction, and a false from the lambda makes
    // ok false.
    const bool ok = Store::transaction([&]() {
        QSqlQuery q(Store::db());
        if (!Store::exec(q, QStringLiteral("INSERT INTO patrols (enabled, interval, name, remark) VALUES (?, ?, ?, ?)"),
                         {patrol.enabled ? 1 : 0, patrol.interval, QString::fromStdString(patrol.name),
                          QString::fromStdString(patrol.remark)}))
            return false;
        newId = q.lastInsertId().toLongLong();
        return writeRecord(newId, patrol);
    });
    if (!ok)
        return SVC_ERR_SYSTEM;
    patrol.id = newId;
    raiseEvent(EVENT_GROUP_PATROL, CEventBean(kEventPatrols));
    return SVC_OK;
}

// Validation runs before the existence check, so an invalid record with a missing id yields
// INVALID_PARAM.
int CServiceManager::PatrolModifyElement(CPatrolBean& patrol)
{
    SVC_ENTER("PatrolModifyElement", patrolArgs(patrol));
    if (const int denied = patrolChangeAllowed())
        return denied;
    if (!validRecord(patrol))
        return SVC_ERR_INVALID_PARAM;
    int result = SVC_OK;
    const bool ok = Store::transaction([&]() {
        // Existence is checked inside the transaction. result separates this case from a failed
        // write: id 99 missing gives NOT_FOUND, not SYSTEM.
        if (!exists(patrol.id)) {
            result = SVC_ERR_NOT_FOUND;
            return false;
        }
        return Store::exec(QStringLiteral("UPDATE patrols SET enabled = ?, interval = ?, name = ?, remark = ? WHERE id = ?"),
                           {patrol.enabled ? 1 : 0, patrol.interval, QString::fromStdString(patrol.name),
                            QString::fromStdString(patrol.remark), patrol.id})
            && writeRecord(patrol.id, patrol);
    });
    if (!ok)
        return result != SVC_OK ? result : SVC_ERR_SYSTEM;
    raiseEvent(EVENT_GROUP_PATROL, CEventBean(kEventPatrols));
    return SVC_OK;
}

// Each row gets its own result, and the method returns SVC_OK unless the session is refused. Each
// delete is a separate transaction, so one failure does not undo the others. A duplicated id
// succeeds once, then finds nothing and gets NOT_FOUND.
int CServiceManager::PatrolDelElements(std::list<CBatchTaskResult>& rows)
{
    SVC_ENTER("PatrolDelElements", rowArgs(rows));
    if (const int denied = patrolChangeAllowed())
        return denied;
    bool changed = false;
    for (CBatchTaskResult& row : rows) {
        if (!exists(row.id)) {
            row.result = SVC_ERR_NOT_FOUND;
            continue;
        }
        const bool ok = Store::transaction([&]() {
            // Entries go before the header, inside the same transaction.
            return Store::exec(QStringLiteral("DELETE FROM patrol_entries WHERE patrol_id = ?"), {row.id})
                && Store::exec(QStringLiteral("DELETE FROM patrols WHERE id = ?"), {row.id});
        });
        row.result = ok ? SVC_OK : SVC_ERR_SYSTEM;
        changed = changed || ok;
    }
    if (changed)
        raiseEvent(EVENT_GROUP_PATROL, CEventBean(kEventPatrols));
    return SVC_OK;
}

// Each row is one UPDATE with no transaction; any nonzero enable is stored as 1. A duplicated id
// passes the existence check twice and gets SVC_OK both times.
int CServiceManager::PatrolEnable(int enable, std::list<CBatchTaskResult>& rows)
{
    SVC_ENTER("PatrolEnable", enable, rowArgs(rows));
    if (const int denied = patrolChangeAllowed())
        return denied;
    bool changed = false;
    for (CBatchTaskResult& row : rows) {
        if (!exists(row.id)) {
            row.result = SVC_ERR_NOT_FOUND;
            continue;
        }
        const bool ok = Store::exec(QStringLiteral("UPDATE patrols SET enabled = ? WHERE id = ?"), {enable ? 1 : 0, row.id});
        row.result = ok ? SVC_OK : SVC_ERR_SYSTEM;
        changed = changed || ok;
    }
    if (changed)
        raiseEvent(EVENT_GROUP_PATROL, CEventBean(kEventPatrols));
    return SVC_OK;
}
