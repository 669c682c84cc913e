// Sequence resources (patrols): channels a pane or a wall window plays in turn.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QSqlQuery>

namespace svc {
namespace {

SchemaRegistrar g_schema("patrols", 43,
                         {{"CREATE TABLE patrols (id INTEGER PRIMARY KEY, enabled INTEGER NOT NULL, interval INTEGER NOT NULL, "
                           "name TEXT NOT NULL, remark TEXT NOT NULL DEFAULT '')",
                           "CREATE TABLE patrol_entries (patrol_id INTEGER NOT NULL, pos INTEGER NOT NULL, chn INTEGER NOT NULL, "
                           "stream INTEGER NOT NULL, preset INTEGER NOT NULL, code TEXT NOT NULL, "
                           "PRIMARY KEY (patrol_id, pos))"}});

struct Entry
{
    CHN_ID chn;
    int stream;
    int preset;
};

void seedPatrol(int id, int enabled, int interval, const char* name, const char* remark, std::initializer_list<Entry> entries)
{
    Store::exec(QStringLiteral("INSERT INTO patrols (id, enabled, interval, name, remark) VALUES (?, ?, ?, ?, ?)"),
                {id, enabled, interval, QString::fromUtf8(name), QString::fromUtf8(remark)});
    int pos = 0;
    for (const Entry& e : entries)
        Store::exec(QStringLiteral("INSERT INTO patrol_entries (patrol_id, pos, chn, stream, preset, code) "
                                   "VALUES (?, ?, ?, ?, ?, '')"),
                    {id, pos++, e.chn, e.stream, e.preset});
}

SeedRegistrar g_seed("patrols", 43, []() {
    seedPatrol(1, 1, 10, "Entrance Round", "Doors of the main building",
               {{102, 255, 0}, {103, 255, 0}, {110, 1, 0}, {170, 255, 0}});
    seedPatrol(2, 1, 15, "Lobby Presets", "", {{113, 255, 1}, {113, 255, 3}, {114, 0, 0}});
    seedPatrol(3, 0, 20, "Parking Sweep", "Disabled at night", {{170, 255, 0}, {171, 255, 0}, {172, 1, 0}, {174, 255, 0}});
});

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

void fill(const QSqlQuery& q, CPatrolBean& p)
{
    p.id = q.value(0).toLongLong();
    p.enabled = q.value(1).toInt();
    p.interval = q.value(2).toInt();
    p.name = q.value(3).toString().toStdString();
    p.remark = q.value(4).toString().toStdString();
}

} // namespace
} // namespace svc

using namespace svc;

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
    for (CPatrolBean& p : found)
        if (!readEntries(p))
            return SVC_ERR_SYSTEM;
    patrols.splice(patrols.end(), found);
    return SVC_OK;
}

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
