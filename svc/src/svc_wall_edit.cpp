// Video walls: adding, editing and deleting walls.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_oplog.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include "svc_store.h"
#include "svc_wall.h"
#include <QSqlQuery>

namespace svc {
namespace wall {
namespace {

constexpr int kConfigPermission = 7;
constexpr int kMostWalls = 20;
constexpr int kMostCardWalls = 2;
constexpr int kKindCard = 0x200;
constexpr int kEventDisplay = 41;
constexpr int kEventWall = 44;

// This reads all() on each call, so the count reflects walls that are in memory now.
int cardWalls()
{
    int n = 0;
    for (const CVideoWallInfo& w : all())
        n += w.wallType == VIDEO_WALL_CARD ? 1 : 0;
    return n;
}

// A DC wall binds decoder outputs, a card wall outputs of decoding cards.
bool outputsOfKind(const CVideoWallInfo& wall)
{
    // Unit walls pass unchecked. A wall with no bindings also passes. An output whose device
    // cannot be found fails the check.
    if (wall.wallType == VIDEO_WALL_KT)
        return true;
    for (const auto& kv : wall.screenBindings) {
        CDeviceBean dev;
        if (!org::findDevice(org::deviceOfChannel(kv.second.outputId), dev))
            return false;
        const bool card = (dev.deviceKind & kKindCard) != 0;
        // A DC wall may not bind a card output, and a card wall may not bind a plain decoder
        // output.
        if (card != (wall.wallType == VIDEO_WALL_CARD))
            return false;
    }
    return true;
}

// Entry checks of an add or edit: permission 7, the record's own checks, outputs of the kind.
int checkWallWrite(const CVideoWallInfo& wall)
{
    if (const int r = requirePermission(kConfigPermission))
        return r;
    if (const int r = checkWall(wall))
        return r;
    return outputsOfKind(wall) ? SVC_OK : SVC_ERR_INVALID_PARAM;
}

// The device a DC or card wall is known by: that of its first bound output.
DEV_ID deviceOf(const CVideoWallInfo& wall)
{
    // This uses the first entry of screenBindings. A DC or card wall with no bindings keeps the
    // decoderId it was given.
    if (wall.wallType == VIDEO_WALL_KT || wall.screenBindings.empty())
        return wall.decoderId;
    return org::deviceOfChannel(wall.screenBindings.begin()->second.outputId);
}

bool storeScreens(const CVideoWallInfo& wall)
{
    // The wall's screen rows are all deleted and written again, so screens left out of the record
    // disappear from the store.
    if (!Store::exec(QStringLiteral("DELETE FROM wall_screens WHERE wall = ?"), {wall.wallId}))
        return false;
    std::map<long long, std::pair<QVariant, QVariant>> screens;
    for (const auto& kv : wall.screenBindings)
        screens[kv.first].first = kv.second.outputId;
    for (const auto& kv : wall.screenFormats)
        if (kv.second != wall.videoFormat && kv.second != VIDEO_FMT_NONE)
            screens[kv.first].second = kv.second;
    for (const auto& kv : screens)
        if (!Store::exec(QStringLiteral("INSERT INTO wall_screens (wall, screen, output, format) VALUES (?, ?, ?, ?)"),
                         {wall.wallId, kv.first, kv.second.first, kv.second.second}))
            return false;
    return true;
}

QVariantList sizeValues(const CVideoWallInfo& w)
{
    // The order must match the led, led_width, led_height, led_last_width, led_last_height columns
    // of both the INSERT and the UPDATE.
    return {w.customScreenSize ? 1 : 0, w.screenPixelWidth, w.screenPixelHeight, w.lastColumnPixelWidth,
            w.lastRowPixelHeight};
}

void raiseWall(WALL_ID id, int op)
{
    // The op passed here is 0 for an add, 1 for a delete and 2 for an edit.
    raiseEvent({EVENT_GROUP_WALL, EVENT_GROUP_DECODER}, CEventBean(kEventWall, id, op));
}

// Operation-log codes of the wall records.
constexpr int kLogAdd = 84;
constexpr int kLogDelete = 85;
constexpr int kLogModify = 86;

int addWall(CVideoWallInfo& wallInfo);
int editWall(CVideoWallInfo& wallInfo);
int delWalls(std::list<CBatchTaskResult>& rows);

} // namespace
} // namespace wall
} // namespace svc

using namespace svc;

int CServiceManager::VideoWallAddWall(CVideoWallInfo& wallInfo)
{
    SVC_ENTER("VideoWallAddWall", wallInfo.wallType, wallInfo.decoderId, QString::fromStdString(wallInfo.name),
              wallInfo.rows, wallInfo.columns, wallInfo.videoFormat);
    const int result = wall::addWall(wallInfo);
    wall::logWallOp(oplog::TypeConfig, wall::kLogAdd, result, wallInfo);
    return result;
}

int CServiceManager::VideoWallEditWall(CVideoWallInfo& wallInfo)
{
    SVC_ENTER("VideoWallEditWall", wallInfo.wallId, QString::fromStdString(wallInfo.name), wallInfo.rows,
              wallInfo.columns, wallInfo.videoFormat);
    const int result = wall::editWall(wallInfo);
    wall::logWallOp(oplog::TypeConfig, wall::kLogModify, result, wallInfo);
    return result;
}

int CServiceManager::VideoWallDelWall(std::list<CBatchTaskResult>& rows)
{
    QStringList ids;
    for (const CBatchTaskResult& r : rows)
        ids << QString::number(r.id);
    SVC_ENTER("VideoWallDelWall", ids.join(QLatin1Char(' ')));
    std::map<WALL_ID, CVideoWallInfo> named;
    // Names are captured before the delete, because find fails once a wall is gone. Ids that were
    // unknown beforehand get no log record.
    for (const CBatchTaskResult& r : rows) {
        CVideoWallInfo w;
        if (wall::find(r.id, w))
            named[r.id] = w;
    }
    const int result = wall::delWalls(rows);
    for (const CBatchTaskResult& r : rows) {
        auto it = named.find(r.id);
        if (it != named.end())
            wall::logWallOp(oplog::TypeConfig, wall::kLogDelete, result != SVC_OK ? result : r.result, it->second);
    }
    return result;
}

namespace svc {
namespace wall {
namespace {

int addWall(CVideoWallInfo& wallInfo)
{
    CVideoWallInfo w = wallInfo;
    // With id -1, checkWall treats the record as new, and the name and output clash checks exclude
    // no stored wall.
    w.wallId = -1;
    if (const int r = wall::checkWallWrite(w))
        return r;
    const std::vector<CVideoWallInfo> walls = wall::all();
    // There are at most 20 walls of all kinds, and at most 2 of them may be card walls.
    if (static_cast<int>(walls.size()) >= wall::kMostWalls)
        return SVC_ERR_RANGE;
    if (w.wallType == VIDEO_WALL_CARD && wall::cardWalls() >= wall::kMostCardWalls)
        return SVC_ERR_RANGE;
    w.decoderId = wall::deviceOf(w);
    const bool ok = Store::transaction([&]() {
        QSqlQuery q(Store::db());
        // The new id and position are one above the current maxima. An empty table gives id 1 and
        // position 1.
        if (!Store::exec(q, QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1, COALESCE(MAX(pos), 0) + 1 FROM walls"))
            || !q.next())
            return false;
        w.wallId = q.value(0).toLongLong();
        QVariantList binds{w.wallId, w.wallType, w.decoderId, QString::fromStdString(w.name), w.columns, w.rows,
                           w.videoFormat};
        binds << wall::sizeValues(w) << q.value(1);
        return Store::exec(QStringLiteral("INSERT INTO walls (id, kind, decoder, name, cols, rows, format, led, led_width, "
                                          "led_height, led_last_width, led_last_height, pos) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           binds)
               && wall::storeScreens(w) && wall::addEmptyCurrentScene(w.wallId, QStringLiteral("Default"));
    });
    if (!ok) {
        wall::reloadWalls();
        return SVC_ERR_DB_OPERATE;
    }
    // The memory copy is made stale on both paths. wallInfo then receives the stored record, which
    // includes the new id and the derived decoderId.
    wall::reloadWalls();
    CVideoWallInfo stored;
    wall::find(w.wallId, stored);
    wallInfo = stored;
    wall::raiseWall(w.wallId, 0);
    return SVC_OK;
}

int editWall(CVideoWallInfo& wallInfo)
{
    if (const int r = requirePermission(wall::kConfigPermission))
        return r;
    // A non-positive id would pass checkWall as a new wall, so it is refused first.
    if (wallInfo.wallId <= 0)
        return SVC_ERR_NOT_FOUND;
    if (const int r = wall::checkWallWrite(wallInfo))
        return r;
    CVideoWallInfo stored;
    if (!wall::find(wallInfo.wallId, stored))
        return SVC_ERR_NOT_FOUND;
    // The wall kind cannot be changed by an edit.
    if (stored.wallType != wallInfo.wallType)
        return SVC_ERR_INVALID_PARAM;
    CVideoWallInfo w = wallInfo;
    w.decoderId = wall::deviceOf(w);
    const bool ok = Store::transaction([&]() {
        QVariantList binds{w.decoderId, QString::fromStdString(w.name), w.columns, w.rows, w.videoFormat};
        binds << wall::sizeValues(w) << w.wallId;
        return Store::exec(QStringLiteral("UPDATE walls SET decoder = ?, name = ?, cols = ?, rows = ?, format = ?, "
                                          "led = ?, led_width = ?, led_height = ?, led_last_width = ?, "
                                          "led_last_height = ? WHERE id = ?"),
                           binds)
               && wall::storeScreens(w) && wall::dropOutside(w.wallId, w.columns, w.rows);
    });
    // The reload runs before `ok` is tested, so a failed write also leaves the memory copy stale.
    wall::reloadWalls();
    if (!ok)
        return SVC_ERR_DB_OPERATE;
    wall::find(w.wallId, wallInfo);
    wall::raiseWall(w.wallId, 2);
    // Event 41 goes to the decoder group after the wall event.
    raiseEvent(EVENT_GROUP_DECODER, CEventBean(wall::kEventDisplay));
    return SVC_OK;
}

int delWalls(std::list<CBatchTaskResult>& rows)
{
    if (const int r = requirePermission(wall::kConfigPermission))
        return r;
    std::vector<WALL_ID> deleted;
    for (CBatchTaskResult& row : rows) {
        CVideoWallInfo known;
        if (!wall::find(row.id, known)) {
            row.result = SVC_ERR_NOT_FOUND;
            continue;
        }
        // Each wall is deleted in its own transaction, so one failed row does not undo earlier
        // ones.
        const bool ok = Store::transaction([&]() {
            return Store::exec(QStringLiteral("DELETE FROM walls WHERE id = ?"), {row.id})
                   && wall::dropWallRows(row.id) && wall::dropSceneRows(row.id);
        });
        // Per-row codes are NOT_FOUND, DB_OPERATE or OK. The call itself returns OK unless the
        // permission check fails.
        row.result = ok ? SVC_OK : SVC_ERR_DB_OPERATE;
        if (ok) {
            wall::forgetWall(row.id);
            deleted.push_back(row.id);
        }
        wall::reloadWalls();
    }
    // The delete events are raised only after every row has been processed.
    for (WALL_ID id : deleted)
        wall::raiseWall(id, 1);
    return SVC_OK;
}

} // namespace
} // namespace wall
} // namespace svc

int CServiceManager::GetCardVideoWallCount()
{
    SVC_ENTER("GetCardVideoWallCount");
    // When no session is logged in, this answers 0 rather than an error code.
    if (!sessionLoggedIn())
        return 0;
    return wall::cardWalls();
}
