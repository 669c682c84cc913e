// PTZ family, stored part: speed, presets, patrol routes, the recorded patrol track and the
// auto guard of each PTZ channel.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_org_store.h"
#include "svc_ptz.h"
#include "svc_store.h"
#include <QSqlQuery>
#include <algorithm>

namespace svc {
namespace ptz {
namespace {

// The step lists apply in order: the first creates eight tables, and the second removes one of
// them again.
SchemaRegistrar g_schema(
    "ptz", 44,
    {{"CREATE TABLE ptz_speeds (chn INTEGER PRIMARY KEY, speed INTEGER NOT NULL)",
      "CREATE TABLE ptz_preset_places (chn INTEGER NOT NULL, number INTEGER NOT NULL, pan REAL NOT NULL, "
      "tilt REAL NOT NULL, zoom REAL NOT NULL, PRIMARY KEY (chn, number))",
      "CREATE TABLE ptz_routes (chn INTEGER NOT NULL, number INTEGER NOT NULL, name TEXT NOT NULL, "
      "PRIMARY KEY (chn, number))",
      "CREATE TABLE ptz_route_points (chn INTEGER NOT NULL, number INTEGER NOT NULL, pos INTEGER NOT NULL, "
      "dwell INTEGER NOT NULL, speed INTEGER NOT NULL, preset INTEGER NOT NULL, reserved INTEGER NOT NULL, "
      "PRIMARY KEY (chn, number, pos))",
      "CREATE TABLE ptz_tracks (chn INTEGER PRIMARY KEY, pan REAL NOT NULL, tilt REAL NOT NULL, zoom REAL NOT NULL, "
      "duration INTEGER NOT NULL)",
      "CREATE TABLE ptz_track_cmds (chn INTEGER NOT NULL, pos INTEGER NOT NULL, at_ms INTEGER NOT NULL, "
      "code INTEGER NOT NULL, PRIMARY KEY (chn, pos))",
      "CREATE TABLE ptz_listed_tracks (chn INTEGER PRIMARY KEY)",
      "CREATE TABLE ptz_guards (chn INTEGER PRIMARY KEY, enabled INTEGER NOT NULL, mode INTEGER NOT NULL, "
      "number INTEGER NOT NULL, idle INTEGER NOT NULL)"},
     // The recorded patrol is listed when the channel holds a recorded track.
     {"DROP TABLE ptz_listed_tracks"}});

// Raised when a route, a track replay or a recording starts.
constexpr int kEventStarted = 75;
// Raised when a route, a track replay or a recording ends.
constexpr int kEventStopped = 76;
// Route numbers run 1..15; PtzSetGuard uses the same bound for mode 1.
constexpr int kMaxRoute = 15;
constexpr int kMaxPoints = 32;
constexpr int kMaxRouteName = 32;
constexpr int kMaxPresetName = 32;
// The only channel the seed gives places and routes.
constexpr CHN_ID kDome = 113;

// Route 1 visits presets 1, 2 and 3 for 5 s each; route 2 visits presets 1 and 3 for 8 s each.
// Dwell is stored in seconds, and PtzStartCruise multiplies it by 1000.
SeedRegistrar g_seed("ptz", 44, []() {
    Store::exec(QStringLiteral("INSERT INTO ptz_preset_places (chn, number, pan, tilt, zoom) VALUES "
                               "(?, 1, 40, -15, 1), (?, 2, 160, -35, 2.5), (?, 3, 280, -20, 4)"),
                {kDome, kDome, kDome});
    Store::exec(QStringLiteral("INSERT INTO ptz_routes (chn, number, name) VALUES (?, 1, 'Front Round'), "
                               "(?, 2, 'Gate and Lobby')"),
                {kDome, kDome});
    Store::exec(QStringLiteral("INSERT INTO ptz_route_points (chn, number, pos, dwell, speed, preset, reserved) VALUES "
                               "(?, 1, 0, 5, 0, 1, 0), (?, 1, 1, 5, 0, 2, 0), (?, 1, 2, 5, 0, 3, 0), "
                               "(?, 2, 0, 8, 0, 1, 0), (?, 2, 1, 8, 0, 3, 0)"),
                {kDome, kDome, kDome, kDome, kDome});
});

void raise(CHN_ID chn, int type)
{
    raiseEvent(EVENT_GROUP_PTZ, CEventBean(type, chn));
}

// Where a preset sends the camera: its stored place, else one made from its number.
Stop presetPlace(CHN_ID chn, int number)
{
    Stop st;
    QSqlQuery q(Store::db());
    if (Store::exec(q, QStringLiteral("SELECT pan, tilt, zoom FROM ptz_preset_places WHERE chn = ? AND number = ?"),
                    {chn, number})
        && q.next()) {
        st.pan = q.value(0).toDouble();
        st.tilt = q.value(1).toDouble();
        st.zoom = q.value(2).toDouble();
    } else {
        // Used when no place is stored: preset 5 gives pan 235, tilt -10 - 65 % 60 = -15, zoom 2.
        st.pan = (number * 47) % 360;
        st.tilt = -10 - (number * 13) % 60;
        st.zoom = 1 + number % 4;
    }
    return st;
}

// Checks the org snapshot's presets, not ptz_preset_places, so a known preset without a stored
// place goes to its number-derived place.
bool presetExists(CHN_ID chn, int number)
{
    auto s = org::snapshot();
    auto it = s->presets.find(chn);
    if (it == s->presets.end())
        return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [number](const CResourceBean& p) { return p.number == number; });
}

// A failed query also answers false.
bool routeExists(CHN_ID chn, int number)
{
    QSqlQuery q(Store::db());
    return Store::exec(q, QStringLiteral("SELECT 1 FROM ptz_routes WHERE chn = ? AND number = ?"), {chn, number})
        && q.next();
}

// route.number is the input. The points are cleared first and come back in stored order; false
// only when the query fails.
bool readPoints(CHN_ID chn, CCruiseBean& route)
{
    route.points.clear();
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT pos, dwell, speed, preset, reserved FROM ptz_route_points "
                                       "WHERE chn = ? AND number = ? ORDER BY pos"),
                     {chn, route.number}))
        return false;
    while (q.next()) {
        CTrackBean t;
        t.position = q.value(0).toInt();
        t.dwell = q.value(1).toInt();
        t.speed = q.value(2).toInt();
        t.preset = q.value(3).toInt();
        t.reserved = q.value(4).toInt();
        route.points.push_back(t);
    }
    return true;
}

// Name checked against 32 characters; 1..32 points, each with preset 1..255 and dwell 1..3600 s.
// Speed and reserved are not checked.
bool validRoute(const CCruiseBean& r)
{
    if (r.number < 1 || r.number > kMaxRoute)
        return false;
    if (!validName(QString::fromStdString(r.name), kMaxRouteName))
        return false;
    if (r.points.empty() || r.points.size() > size_t(kMaxPoints))
        return false;
    for (const CTrackBean& t : r.points)
        if (t.preset < 1 || t.preset > 255 || t.dwell < 1 || t.dwell > 3600)
            return false;
    return true;
}

// False when the channel holds no track. Commands come back in recorded order.
bool readTrack(CHN_ID chn, Track& trk)
{
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT pan, tilt, zoom, duration FROM ptz_tracks WHERE chn = ?"), {chn})
        || !q.next())
        return false;
    trk.pan = q.value(0).toDouble();
    trk.tilt = q.value(1).toDouble();
    trk.zoom = q.value(2).toDouble();
    trk.durationMs = q.value(3).toLongLong();
    trk.cmds.clear();
    if (!Store::exec(q, QStringLiteral("SELECT at_ms, code FROM ptz_track_cmds WHERE chn = ? ORDER BY pos"), {chn}))
        return false;
    while (q.next())
        trk.cmds.push_back({q.value(0).toLongLong(), q.value(1).toInt()});
    return true;
}

int cruiseStatus(CHN_ID chn, CCruiseStatus& status)
{
    bool nothing = false;
    if (const int r = checkRead(chn, nothing))
        return r;
    // Cleared after the checks, so an error answer leaves status as it was.
    status = CCruiseStatus();
    if (nothing)
        return SVC_OK;
    const RunState st = runState(chn);
    status.recording = st.recording ? 1 : 0;
    status.running = st.running ? 1 : 0;
    status.number = st.running ? st.number : 0;
    return SVC_OK;
}

} // namespace

// The route row is upserted and its old points replaced, all in one transaction; any failing
// statement makes the lambda answer false. Positions are renumbered 0, 1, 2… in list order,
// ignoring each point's own position value.
bool writeRoute(CHN_ID chn, const CCruiseBean& r)
{
    return Store::transaction([&]() {
        if (!Store::exec(QStringLiteral("INSERT OR REPLACE INTO ptz_routes (chn, number, name) VALUES (?, ?, ?)"),
                         {chn, r.number, QString::fromStdString(r.name)})
            || !Store::exec(QStringLiteral("DELETE FROM ptz_route_points WHERE chn = ? AND number = ?"), {chn, r.number}))
            return false;
        int pos = 0;
        for (const CTrackBean& t : r.points)
            if (!Store::exec(QStringLiteral("INSERT INTO ptz_route_points (chn, number, pos, dwell, speed, preset, reserved) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                             {chn, r.number, pos++, t.dwell, t.speed, t.preset, t.reserved}))
                return false;
        return true;
    });
}

} // namespace ptz
} // namespace svc

using namespace svc;

int CServiceManager::PtzSetSpeed(CHN_ID channel, int speed)
{
    SVC_ENTER("PtzSetSpeed", channel, speed);
    // The range is checked before the channel; org::invalidate follows so cached org data picks up
    // the new speed.
    if (speed < 1 || speed > 9)
        return SVC_ERR_RANGE;
    if (const int r = ptz::checkChannel(channel))
        return r;
    if (!Store::exec(QStringLiteral("INSERT OR REPLACE INTO ptz_speeds (chn, speed) VALUES (?, ?)"), {channel, speed}))
        return SVC_ERR_DB_OPERATE;
    org::invalidate();
    return SVC_OK;
}

int CServiceManager::PtzGotoPreset(CHN_ID channel, int preset)
{
    SVC_ENTER("PtzGotoPreset", channel, preset);
    if (const int r = ptz::checkChannel(channel))
        return r;
    if (!ptz::presetExists(channel, preset))
        return SVC_ERR_NOT_FOUND;
    const ptz::Stop st = ptz::presetPlace(channel, preset);
    // Stops the camera's own movement; an active run keeps control of the position.
    ptz::moveTo(channel, st.pan, st.tilt, st.zoom);
    return SVC_OK;
}

int CServiceManager::PtzSetPreset(CHN_ID channel, const CResourceBean& preset)
{
    SVC_ENTER("PtzSetPreset", channel, preset.number, preset.name);
    if (preset.number < 1 || preset.number > 255 || !validName(QString::fromStdString(preset.name), ptz::kMaxPresetName))
        return SVC_ERR_INVALID_PARAM;
    if (const int r = ptz::checkChannel(channel))
        return r;
    // The preset's place is wherever the camera is now. A channel never steered gets pan 0, tilt
    // -30, zoom 1, the same as a new Camera.
    PtzView v = ptz::position(channel);
    if (!v.ptz) {
        v.pan = 0;
        v.tilt = -30;
        v.zoom = 1;
    }
    const bool ok = Store::transaction([&]() {
        return Store::exec(QStringLiteral("INSERT OR REPLACE INTO res_presets (chn, number, name) VALUES (?, ?, ?)"),
                           {channel, preset.number, QString::fromStdString(preset.name)})
            && Store::exec(QStringLiteral("INSERT OR REPLACE INTO ptz_preset_places (chn, number, pan, tilt, zoom) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {channel, preset.number, v.pan, v.tilt, v.zoom});
    });
    // Called even when the transaction failed.
    org::invalidate();
    return ok ? SVC_OK : SVC_ERR_DB_OPERATE;
}

int CServiceManager::PtzDelPreset(CHN_ID channel, int preset)
{
    SVC_ENTER("PtzDelPreset", channel, preset);
    if (const int r = ptz::checkChannel(channel))
        return r;
    if (!ptz::presetExists(channel, preset))
        return SVC_ERR_NOT_FOUND;
    // Routes that list this preset are left alone; when started, they fall back to the
    // number-derived place.
    const bool ok = Store::transaction([&]() {
        return Store::exec(QStringLiteral("DELETE FROM res_presets WHERE chn = ? AND number = ?"), {channel, preset})
            && Store::exec(QStringLiteral("DELETE FROM ptz_preset_places WHERE chn = ? AND number = ?"), {channel, preset});
    });
    org::invalidate();
    return ok ? SVC_OK : SVC_ERR_DB_OPERATE;
}

// Appends to routes without clearing it. The recorded track comes first, as number 0, whenever
// ptz_tracks has a row for the channel.
int CServiceManager::PtzGetCruiseList(CHN_ID channel, std::list<CCruiseBean>& routes)
{
    SVC_ENTER("PtzGetCruiseList", channel);
    bool nothing = false;
    if (const int r = ptz::checkRead(channel, nothing))
        return r;
    if (nothing)
        return SVC_OK;
    QSqlQuery q(Store::db());
    if (Store::exec(q, QStringLiteral("SELECT 1 FROM ptz_tracks WHERE chn = ?"), {channel}) && q.next()) {
        CCruiseBean track;
        track.number = 0;
        track.name = "Recorded Patrol";
        routes.push_back(track);
    }
    if (!Store::exec(q, QStringLiteral("SELECT number, name FROM ptz_routes WHERE chn = ? ORDER BY number"), {channel}))
        return SVC_ERR_DB_OPERATE;
    while (q.next()) {
        CCruiseBean r;
        r.number = q.value(0).toInt();
        r.name = q.value(1).toString().toStdString();
        routes.push_back(r);
    }
    return SVC_OK;
}

int CServiceManager::PtzGetCruise(CHN_ID channel, CCruiseBean& route)
{
    SVC_ENTER("PtzGetCruise", channel, route.number);
    bool nothing = false;
    if (const int r = ptz::checkRead(channel, nothing))
        return r;
    if (nothing)
        return SVC_OK;
    // A missing route answers SVC_ERR_ROUTE_NOT_FOUND. If the name query fails, route.name keeps
    // what the caller passed.
    if (!ptz::routeExists(channel, route.number))
        return SVC_ERR_ROUTE_NOT_FOUND;
    QSqlQuery q(Store::db());
    if (Store::exec(q, QStringLiteral("SELECT name FROM ptz_routes WHERE chn = ? AND number = ?"), {channel, route.number})
        && q.next())
        route.name = q.value(0).toString().toStdString();
    return ptz::readPoints(channel, route) ? SVC_OK : SVC_ERR_DB_OPERATE;
}

int CServiceManager::PtzAddCruise(CHN_ID channel, CCruiseBean& route)
{
    SVC_ENTER("PtzAddCruise", channel, route.number, route.name, int(route.points.size()));
    // The route is checked before the channel, so a bad route answers SVC_ERR_INVALID_PARAM even
    // on a missing channel. An existing number answers SVC_ERR_NAME_EXISTS.
    if (!ptz::validRoute(route))
        return SVC_ERR_INVALID_PARAM;
    if (const int r = ptz::checkChannel(channel))
        return r;
    if (ptz::routeExists(channel, route.number))
        return SVC_ERR_NAME_EXISTS;
    return ptz::writeRoute(channel, route) ? SVC_OK : SVC_ERR_DB_OPERATE;
}

int CServiceManager::PtzModifyCruise(CHN_ID channel, CCruiseBean& route)
{
    SVC_ENTER("PtzModifyCruise", channel, route.number, route.name, int(route.points.size()));
    if (!ptz::validRoute(route))
        return SVC_ERR_INVALID_PARAM;
    if (const int r = ptz::checkChannel(channel))
        return r;
    if (!ptz::routeExists(channel, route.number))
        return SVC_ERR_ROUTE_NOT_FOUND;
    // A route already running keeps the stops it was started with until it is started again.
    return ptz::writeRoute(channel, route) ? SVC_OK : SVC_ERR_DB_OPERATE;
}

int CServiceManager::PtzStartCruise(CHN_ID channel, int number)
{
    SVC_ENTER("PtzStartCruise", channel, number);
    if (const int r = ptz::checkChannel(channel))
        return r;
    CCruiseBean route;
    route.number = number;
    if (!ptz::routeExists(channel, number) || !ptz::readPoints(channel, route))
        return SVC_ERR_ROUTE_NOT_FOUND;
    // Refused while steering is being recorded. Starting otherwise replaces any running route or
    // track replay without a stop event.
    if (ptz::runState(channel).recording)
        return SVC_ERR_BUSY;
    std::vector<ptz::Stop> stops;
    for (const CTrackBean& t : route.points) {
        ptz::Stop st = ptz::presetPlace(channel, t.preset);
        // 5 s of dwell becomes 5000 ms; a negative value becomes 0.
        st.dwellMs = std::max(0, t.dwell) * 1000;
        stops.push_back(st);
    }
    ptz::startRoute(channel, number, stops);
    ptz::raise(channel, ptz::kEventStarted);
    return SVC_OK;
}

int CServiceManager::PtzStopCruise(CHN_ID channel, int number)
{
    SVC_ENTER("PtzStopCruise", channel, number);
    if (const int r = ptz::checkChannel(channel))
        return r;
    // number is ignored: whatever runs is stopped, track replay included. The event is raised only
    // if something ran, and the answer is SVC_OK either way.
    if (ptz::stopRun(channel))
        ptz::raise(channel, ptz::kEventStopped);
    return SVC_OK;
}

int CServiceManager::PtzDelCruise(CHN_ID channel, int number)
{
    SVC_ENTER("PtzDelCruise", channel, number);
    if (const int r = ptz::checkChannel(channel))
        return r;
    if (!ptz::routeExists(channel, number))
        return SVC_ERR_ROUTE_NOT_FOUND;
    const ptz::RunState st = ptz::runState(channel);
    // The run is stopped only when this very route is running.
    if (st.running && st.number == number && ptz::stopRun(channel))
        ptz::raise(channel, ptz::kEventStopped);
    const bool ok = Store::transaction([&]() {
        return Store::exec(QStringLiteral("DELETE FROM ptz_route_points WHERE chn = ? AND number = ?"), {channel, number})
            && Store::exec(QStringLiteral("DELETE FROM ptz_routes WHERE chn = ? AND number = ?"), {channel, number});
    });
    return ok ? SVC_OK : SVC_ERR_DB_OPERATE;
}

int CServiceManager::PtzRecordCruiseTrackStart(CHN_ID channel, CTrackCruiseBean& track)
{
    SVC_ENTER("PtzRecordCruiseTrackStart", channel, track.number);
    if (const int r = ptz::checkChannel(channel))
        return r;
    ptz::Track trk;
    // Replays the stored track; SVC_ERR_NOT_FOUND when none is stored, SVC_ERR_BUSY while
    // recording.
    if (!ptz::readTrack(channel, trk))
        return SVC_ERR_NOT_FOUND;
    if (ptz::runState(channel).recording)
        return SVC_ERR_BUSY;
    ptz::startTrack(channel, trk);
    ptz::raise(channel, ptz::kEventStarted);
    return SVC_OK;
}

int CServiceManager::PtzRecordCruiseTrackStop(CHN_ID channel, CTrackCruiseBean& track)
{
    SVC_ENTER("PtzRecordCruiseTrackStop", channel, track.number);
    if (const int r = ptz::checkChannel(channel))
        return r;
    // Stops any run, as PtzStopCruise does.
    if (ptz::stopRun(channel))
        ptz::raise(channel, ptz::kEventStopped);
    return SVC_OK;
}

int CServiceManager::PtzRecordCruiseTrackRec(CHN_ID channel, CTrackCruiseBean& track)
{
    SVC_ENTER("PtzRecordCruiseTrackRec", channel, track.number);
    if (const int r = ptz::checkChannel(channel))
        return r;
    const ptz::RunState st = ptz::runState(channel);
    // Recording is refused while anything runs or records.
    if (st.running || st.recording)
        return SVC_ERR_BUSY;
    ptz::startRecording(channel);
    ptz::raise(channel, ptz::kEventStarted);
    return SVC_OK;
}

int CServiceManager::PtzRecordCruiseTrackRecStop(CHN_ID channel, CTrackCruiseBean& track)
{
    SVC_ENTER("PtzRecordCruiseTrackRecStop", channel, track.number);
    if (const int r = ptz::checkChannel(channel))
        return r;
    ptz::Track trk;
    // SVC_ERR_FAILED when no recording was under way. The new track replaces the stored one and
    // its commands.
    if (!ptz::finishRecording(channel, trk))
        return SVC_ERR_FAILED;
    const bool ok = Store::transaction([&]() {
        if (!Store::exec(QStringLiteral("INSERT OR REPLACE INTO ptz_tracks (chn, pan, tilt, zoom, duration) VALUES (?, ?, ?, ?, ?)"),
                         {channel, trk.pan, trk.tilt, trk.zoom, trk.durationMs})
            || !Store::exec(QStringLiteral("DELETE FROM ptz_track_cmds WHERE chn = ?"), {channel}))
            return false;
        int pos = 0;
        for (const ptz::TrackCmd& c : trk.cmds)
            if (!Store::exec(QStringLiteral("INSERT INTO ptz_track_cmds (chn, pos, at_ms, code) VALUES (?, ?, ?, ?)"),
                             {channel, pos++, c.atMs, c.code}))
                return false;
        return true;
    });
    // Raised even if storing failed, since the recording has already ended.
    ptz::raise(channel, ptz::kEventStopped);
    return ok ? SVC_OK : SVC_ERR_DB_OPERATE;
}

int CServiceManager::PtzRecordCruiseTrackDel(CHN_ID channel, CTrackCruiseBean& track)
{
    SVC_ENTER("PtzRecordCruiseTrackDel", channel, track.number);
    if (const int r = ptz::checkChannel(channel))
        return r;
    const ptz::RunState st = ptz::runState(channel);
    // Stops the run only when the recorded track is replaying, which is route number 0. Answers
    // SVC_OK even when no track was stored.
    if (st.running && st.number == 0 && ptz::stopRun(channel))
        ptz::raise(channel, ptz::kEventStopped);
    const bool ok = Store::transaction([&]() {
        return Store::exec(QStringLiteral("DELETE FROM ptz_track_cmds WHERE chn = ?"), {channel})
            && Store::exec(QStringLiteral("DELETE FROM ptz_tracks WHERE chn = ?"), {channel});
    });
    return ok ? SVC_OK : SVC_ERR_DB_OPERATE;
}

int CServiceManager::GetCruiseStatus(CHN_ID channel, CCruiseStatus& status)
{
    SVC_ENTER("GetCruiseStatus", channel);
    // Same answer as UpdateCruiseStatus.
    return ptz::cruiseStatus(channel, status);
}

int CServiceManager::UpdateCruiseStatus(CHN_ID channel, CCruiseStatus& status)
{
    SVC_ENTER("UpdateCruiseStatus", channel);
    return ptz::cruiseStatus(channel, status);
}

int CServiceManager::PtzGetGuard(CHN_ID channel, CWatchBean& guard)
{
    SVC_ENTER("PtzGetGuard", channel);
    bool nothing = false;
    if (const int r = ptz::checkRead(channel, nothing))
        return r;
    // With no stored row, the guard stays default-built.
    guard = CWatchBean();
    if (nothing)
        return SVC_OK;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT enabled, mode, number, idle FROM ptz_guards WHERE chn = ?"), {channel}))
        return SVC_ERR_DB_OPERATE;
    if (q.next()) {
        guard.enabled = q.value(0).toInt();
        guard.mode = q.value(1).toInt();
        guard.number = q.value(2).toInt();
        guard.idleTime = q.value(3).toInt();
    }
    return SVC_OK;
}

int CServiceManager::PtzSetGuard(CHN_ID channel, CWatchBean& guard)
{
    SVC_ENTER("PtzSetGuard", channel, guard.enabled, guard.mode, guard.number, guard.idleTime);
    // Mode 0 takes a preset number 1..255, mode 1 a route 1..15, and mode 2 only 16. Whether that
    // preset or route exists is not checked.
    const bool numberOk = (guard.mode == 0 && guard.number >= 1 && guard.number <= 255)
        || (guard.mode == 1 && guard.number >= 1 && guard.number <= ptz::kMaxRoute)
        || (guard.mode == 2 && guard.number == 16);
    // All values are checked before the channel, so bad input answers SVC_ERR_INVALID_PARAM even
    // on a missing channel. Idle time must be 10..3600.
    if ((guard.enabled != 0 && guard.enabled != 1) || !numberOk || guard.idleTime < 10 || guard.idleTime > 3600)
        return SVC_ERR_INVALID_PARAM;
    if (const int r = ptz::checkChannel(channel))
        return r;
    return Store::exec(QStringLiteral("INSERT OR REPLACE INTO ptz_guards (chn, enabled, mode, number, idle) VALUES (?, ?, ?, ?, ?)"),
                       {channel, guard.enabled, guard.mode, guard.number, guard.idleTime})
        ? SVC_OK
        : SVC_ERR_DB_OPERATE;
}
