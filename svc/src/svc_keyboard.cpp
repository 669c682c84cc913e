// Network keyboard: the numbers by which a keyboard calls up cameras of the device groups and
// video walls; also the device stream counts its camera entries are checked against.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_keyboard.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include "svc_store.h"
#include "svc_wall.h"
#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>
#include <map>
#include <set>
#include <vector>

namespace svc {
namespace keyboard {
namespace {

// Keyboard numbers run from 1 to these bounds. The two error codes are what the modify calls
// return when a requested number is out of range or already taken by another entry.
constexpr int kMaxCameraNo = 99999999;
constexpr int kMaxWallNo = 254;
constexpr int kErrCameraNo = 2053;
constexpr int kErrWallNo = 2054;

// Within each table kb_no is UNIQUE, so two entries can never share a keyboard number. camera_id
// holds a packed group member id as built by member(), not a plain channel id.
SchemaRegistrar g_schemaKeyboard("keyboard", 13,
                         {{"CREATE TABLE kb_cameras (camera_id INTEGER PRIMARY KEY, kb_no INTEGER NOT NULL UNIQUE, "
                           "stream INTEGER NOT NULL)",
                           "CREATE TABLE kb_walls (wall_id INTEGER PRIMARY KEY, kb_no INTEGER NOT NULL UNIQUE)"}});

// g_streamMutex guards g_streamOverrides. streamCount consults the overrides before it looks at
// the org snapshot.
QMutex g_streamMutex;
std::map<DEV_ID, int> g_streamOverrides;

// The hub is a function-local static, built on first use, so raiseUpdate and the attach and detach
// calls all share one instance.
Hub<CEventBean>& updates()
{
    static Hub<CEventBean> hub;
    return hub;
}

// Puts the group in the upper 32 bits and the device in the lower 32. For example, member(1, 110)
// = 4294967296 + 110 = 4294967406.
long long member(ORG_ID group, DEV_ID device)
{
    return static_cast<long long>((static_cast<unsigned long long>(group) << 32)
                                  | (static_cast<unsigned long long>(device) & 0xFFFFFFFFULL));
}

// Demo entries: three group members on streams 0, 1 and 2, and the North wall.
SeedRegistrar g_seedKeyboard("keyboard", 13, []() {
    {
        // Reseeding drops every test override, so stream counts come from the org data again.
        QMutexLocker lock(&g_streamMutex);
        g_streamOverrides.clear();
    }
    // The three rows get keyboard numbers 1, 2 and 10, which leaves 3 to 9 free for addEntries to
    // fill first.
    Store::exec(QStringLiteral("INSERT INTO kb_cameras (camera_id, kb_no, stream) VALUES (?, 1, 0), (?, 2, 1), (?, 10, 2)"),
                {member(1, 110), member(2, 111), member(1, 113)});
    Store::exec(QStringLiteral("INSERT INTO kb_walls (wall_id, kb_no) VALUES (1, 1)"));
});

// Unpacks the group from the upper bits, so any id below 2^32 gives group 0 and is refused. The
// group must be a top-level logic org (parent -1) of kind 2. One of its channels must pack back to
// exactly this id; for 4294967406, channel 110 must be listed under group 1.
bool isGroupMember(const org::Snapshot& s, long long id)
{
    const ORG_ID group = id >> 32;
    if (group <= 0)
        return false;
    auto g = s.logicOrgs.find(group);
    if (g == s.logicOrgs.end() || g->second.parentId != -1 || g->second.kind != 2)
        return false;
    auto chns = s.logicChannels.find(group);
    if (chns == s.logicChannels.end())
        return false;
    for (CHN_ID c : chns->second)
        if (member(group, c) == id)
            return true;
    return false;
}

// An override wins and makes the device known even when the org data lacks it, and it is returned
// as set, without the 1..3 bound. Otherwise the device must exist. A device that is itself a video
// channel uses its own count. Any other device uses the largest count among its video channels, at
// least 1; channels with 2 and 5 streams give 3.
int streamCount(DEV_ID device, bool& known)
{
    {
        // The lock covers only the override lookup and is released before the snapshot is taken.
        QMutexLocker lock(&g_streamMutex);
        auto it = g_streamOverrides.find(device);
        if (it != g_streamOverrides.end()) {
            known = true;
            return it->second;
        }
    }
    auto s = org::snapshot();
    known = s->devices.count(device) != 0;
    if (!known)
        return 0;
    int count = 1;
    auto own = s->channels.find(device);
    if (own != s->channels.end() && own->second.channelType == CHANNEL_TYPE_VIDEO)
        return qBound(1, own->second.streamCount, 3);
    auto chns = s->deviceChannels.find(device);
    if (chns != s->deviceChannels.end())
        for (CHN_ID c : chns->second) {
            auto ch = s->channels.find(c);
            if (ch != s->channels.end() && ch->second.channelType == CHANNEL_TYPE_VIDEO)
                count = std::max(count, ch->second.streamCount);
        }
    return qBound(1, count, 3);
}

// Numbers in use of one table.
std::set<int> usedNumbers(const QString& table)
{
    // When the query fails, the set comes back empty.
    std::set<int> used;
    QSqlQuery q(Store::db());
    // table is one of this file's two constants.
    if (Store::exec(q, QStringLiteral("SELECT kb_no FROM %1").arg(table)))
        while (q.next())
            used.insert(q.value(0).toInt());
    return used;
}

// Adds ids in order with the lowest free numbers; skipped ids already present. One
// transaction; 0, 14 when the numbers run out, 3 when the store fails.
int addEntries(const QString& table, const QString& keyColumn, const std::list<long long>& ids, int maxNo, bool& added)
{
    // All reads and inserts run inside one transaction. present starts with the keys already
    // stored, and an id repeated in the list fails insert() just as a stored one does, so both are
    // skipped. next only moves upward and so fills gaps: with numbers {1, 2, 10} in use, two new
    // ids get 3 and 4.
    added = false;
    int result = SVC_OK;
    const bool ok = Store::transaction([&]() {
        std::set<int> used = usedNumbers(table);
        std::set<long long> present;
        QSqlQuery q(Store::db());
        if (!Store::exec(q, QStringLiteral("SELECT %1 FROM %2").arg(keyColumn, table)))
            return false;
        while (q.next())
            present.insert(q.value(0).toLongLong());
        int next = 1;
        for (long long id : ids) {
            if (!present.insert(id).second)
                continue;
            while (used.count(next) != 0)
                ++next;
            // Running out sets result and makes the lambda return false, so the transaction
            // reports failure.
            if (next > maxNo) {
                result = SVC_ERR_RANGE;
                return false;
            }
            used.insert(next);
            // New camera entries always start on stream 0.
            const QString sql = keyColumn == QLatin1String("camera_id")
                                    ? QStringLiteral("INSERT INTO kb_cameras (camera_id, kb_no, stream) VALUES (?, ?, 0)")
                                    : QStringLiteral("INSERT INTO kb_walls (wall_id, kb_no) VALUES (?, ?)");
            if (!Store::exec(sql, {id, next}))
                return false;
            added = true;
        }
        return true;
    });
    // result is checked before ok because a range failure also leaves ok false; range must win
    // over the system error.
    if (result != SVC_OK) {
        added = false;
        return result;
    }
    if (!ok) {
        added = false;
        return SVC_ERR_SYSTEM;
    }
    return SVC_OK;
}

// The stored entry keyed by id: its number, or 0 when there is none.
int numberOf(const QString& sql, long long id)
{
    // A failed query also gives 0. Since stored numbers start at 1, callers can read 0 as "no
    // entry".
    QSqlQuery q(Store::db());
    if (Store::exec(q, sql, {id}) && q.next())
        return q.value(0).toInt();
    return 0;
}

} // namespace

void raiseUpdate(long long kind)
{
    // The update is raised on channel 0, the channel the attach and detach calls use. The kind
    // travels in the bean's fourth argument.
    updates().raise(0, CEventBean(0, 0, 0, kind));
}

void dropMissingCameras()
{
    // The ids to drop are collected first and deleted afterwards, in one transaction, once the
    // reading query has been stepped through. A failed read quietly does nothing.
    auto s = org::snapshot();
    std::vector<long long> gone;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT camera_id FROM kb_cameras")))
        return;
    while (q.next()) {
        const long long id = q.value(0).toLongLong();
        if (!isGroupMember(*s, id))
            gone.push_back(id);
    }
    if (gone.empty())
        return;
    const bool ok = Store::transaction([&]() {
        for (long long id : gone)
            if (!Store::exec(QStringLiteral("DELETE FROM kb_cameras WHERE camera_id = ?"), {id}))
                return false;
        return true;
    });
    // The cameras event is raised only when the deletions were committed.
    if (ok)
        raiseUpdate(kKindCameras);
}

void setStreamCountOverride(DEV_ID device, int count)
{
    QMutexLocker lock(&g_streamMutex);
    // Any negative count removes the override; 0 and above replace it.
    if (count < 0)
        g_streamOverrides.erase(device);
    else
        g_streamOverrides[device] = count;
}

} // namespace keyboard
} // namespace svc

using namespace svc;
using namespace svc::keyboard;

int CServiceManager::GroupGetCamera(long long id, CCameraBean& camera)
{
    SVC_ENTER("GroupGetCamera", id);
    if (!sessionLoggedIn())
        return SVC_ERR_NOT_LOGGED_IN;
    auto s = org::snapshot();
    CChannelBean c;
    // Here id is read as a channel id, and only video channels count as cameras.
    if (!org::readChannel(*s, id, c) || c.channelType != CHANNEL_TYPE_VIDEO)
        return SVC_ERR_NOT_FOUND;
    camera.id = id;
    camera.name = c.name;
    return SVC_OK;
}

int CServiceManager::DevGetMaxStreamNum(long long devId, int* count)
{
    SVC_ENTER("DevGetMaxStreamNum", devId);
    // A null count is refused before the login check.
    if (!count)
        return SVC_ERR_INVALID_PARAM;
    if (!sessionLoggedIn())
        return SVC_ERR_NOT_LOGGED_IN;
    bool known = false;
    const int n = streamCount(devId, known);
    if (!known)
        return SVC_ERR_NOT_FOUND;
    *count = n;
    return SVC_OK;
}

int CServiceManager::NetKBGetCamera(std::list<CNetKBCameraInfo>& cameras)
{
    SVC_ENTER("NetKBGetCamera");
    // Rows are appended to the caller's list, which is not cleared first, and come in
    // keyboard-number order.
    if (!sessionLoggedIn())
        return SVC_OK;   // nothing to see before login
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT kb_no, stream, camera_id FROM kb_cameras ORDER BY kb_no")))
        return SVC_ERR_DB_OPERATE;
    while (q.next()) {
        CNetKBCameraInfo c;
        c.kbNo = q.value(0).toInt();
        c.streamType = q.value(1).toInt();
        c.cameraId = q.value(2).toLongLong();
        cameras.push_back(c);
    }
    return SVC_OK;
}

int CServiceManager::NetKBSetCamera(std::list<long long>& cameraIds)
{
    QStringList ids;
    // The ids are joined with spaces only to be logged.
    for (long long id : cameraIds)
        ids << QString::number(id);
    SVC_ENTER("NetKBSetCamera", ids.join(QLatin1Char(' ')));
    if (const int refused = org::requireDeviceRight())
        return refused;
    auto s = org::snapshot();
    // Every id is checked before anything is stored, so a single unknown id means nothing is
    // added.
    for (long long id : cameraIds)
        if (!isGroupMember(*s, id))
            return SVC_ERR_NOT_FOUND;
    bool added = false;
    const int r = addEntries(QStringLiteral("kb_cameras"), QStringLiteral("camera_id"), cameraIds, kMaxCameraNo, added);
    // When every id was already present nothing is inserted, so no event is raised.
    if (added)
        raiseUpdate(kKindCameras);
    return r;
}

int CServiceManager::NetKBModifyCamera(const CNetKBCameraInfo& camera)
{
    SVC_ENTER("NetKBModifyCamera", camera.kbNo, camera.streamType, camera.cameraId);
    if (const int refused = org::requireDeviceRight())
        return refused;
    // The checks run in a fixed order: the entry exists, its number is in range, no other camera
    // holds that number, and the stream fits the device. The camera_id <> ? condition lets a
    // camera keep its own number.
    if (numberOf(QStringLiteral("SELECT kb_no FROM kb_cameras WHERE camera_id = ?"), camera.cameraId) == 0)
        return SVC_ERR_NOT_FOUND;
    if (camera.kbNo < 1 || camera.kbNo > kMaxCameraNo)
        return kErrCameraNo;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT camera_id FROM kb_cameras WHERE kb_no = ? AND camera_id <> ?"),
                     {camera.kbNo, camera.cameraId}))
        return SVC_ERR_DB_OPERATE;
    if (q.next())
        return kErrCameraNo;
    bool known = false;
    // For a device with 2 streams, streamType 0 or 1 passes and 2 is refused. An unknown device
    // counts 0, which the bound raises to 1, so only stream 0 passes.
    const int streams = streamCount(org::deviceOfChannel(camera.cameraId), known);
    if (camera.streamType < 0 || camera.streamType >= qBound(1, streams, 3))
        return SVC_ERR_NOT_SUPPORTED;
    if (!Store::exec(QStringLiteral("UPDATE kb_cameras SET kb_no = ?, stream = ? WHERE camera_id = ?"),
                     {camera.kbNo, camera.streamType, camera.cameraId}))
        return SVC_ERR_DB_OPERATE;
    raiseUpdate(kKindCameras);
    return SVC_OK;
}

int CServiceManager::NetKBRemoveCamera(int kbNo)
{
    SVC_ENTER("NetKBRemoveCamera", kbNo);
    if (const int refused = org::requireDeviceRight())
        return refused;
    QSqlQuery q(Store::db());
    // Entries are removed by keyboard number, not by id. A number that matches no row yields
    // NOT_FOUND and no event.
    if (!Store::exec(q, QStringLiteral("DELETE FROM kb_cameras WHERE kb_no = ?"), {kbNo}))
        return SVC_ERR_DB_OPERATE;
    if (q.numRowsAffected() < 1)
        return SVC_ERR_NOT_FOUND;
    raiseUpdate(kKindCameras);
    return SVC_OK;
}

int CServiceManager::NetKBGetJVWall(std::list<CNetKBJVWallInfo>& walls)
{
    SVC_ENTER("NetKBGetJVWall");
    // As with cameras, the caller's list is appended to in number order, and before login the call
    // succeeds with nothing added.
    if (!sessionLoggedIn())
        return SVC_OK;   // nothing to see before login
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT wall_id, kb_no FROM kb_walls ORDER BY kb_no")))
        return SVC_ERR_DB_OPERATE;
    while (q.next()) {
        CNetKBJVWallInfo w;
        w.wallId = q.value(0).toLongLong();
        w.kbNo = q.value(1).toInt();
        walls.push_back(w);
    }
    return SVC_OK;
}

int CServiceManager::NetKBSetJVWall(std::list<long long>& wallIds)
{
    QStringList ids;
    for (long long id : wallIds)
        ids << QString::number(id);
    SVC_ENTER("NetKBSetJVWall", ids.join(QLatin1Char(' ')));
    if (const int refused = org::requireDeviceRight())
        return refused;
    // Each wall must be known to wall::find before any entry is added.
    for (long long id : wallIds) {
        CVideoWallInfo w;
        if (!wall::find(id, w))
            return SVC_ERR_NOT_FOUND;
    }
    bool added = false;
    const int r = addEntries(QStringLiteral("kb_walls"), QStringLiteral("wall_id"), wallIds, kMaxWallNo, added);
    if (added)
        raiseUpdate(kKindWalls);
    return r;
}

int CServiceManager::NetKBModifyJVWall(const CNetKBJVWallInfo& wall)
{
    SVC_ENTER("NetKBModifyJVWall", wall.wallId, wall.kbNo);
    if (const int refused = org::requireDeviceRight())
        return refused;
    // The checks follow the same order as for cameras, without the stream check. A wall may keep
    // its own number.
    if (numberOf(QStringLiteral("SELECT kb_no FROM kb_walls WHERE wall_id = ?"), wall.wallId) == 0)
        return SVC_ERR_NOT_FOUND;
    if (wall.kbNo < 1 || wall.kbNo > kMaxWallNo)
        return kErrWallNo;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT wall_id FROM kb_walls WHERE kb_no = ? AND wall_id <> ?"), {wall.kbNo, wall.wallId}))
        return SVC_ERR_DB_OPERATE;
    if (q.next())
        return kErrWallNo;
    if (!Store::exec(QStringLiteral("UPDATE kb_walls SET kb_no = ? WHERE wall_id = ?"), {wall.kbNo, wall.wallId}))
        return SVC_ERR_DB_OPERATE;
    raiseUpdate(kKindWalls);
    return SVC_OK;
}

int CServiceManager::NetKBRemoveJVWall(int kbNo)
{
    SVC_ENTER("NetKBRemoveJVWall", kbNo);
    if (const int refused = org::requireDeviceRight())
        return refused;
    QSqlQuery q(Store::db());
    // A number that matches no row yields NOT_FOUND and raises no event.
    if (!Store::exec(q, QStringLiteral("DELETE FROM kb_walls WHERE kb_no = ?"), {kbNo}))
        return SVC_ERR_DB_OPERATE;
    if (q.numRowsAffected() < 1)
        return SVC_ERR_NOT_FOUND;
    raiseUpdate(kKindWalls);
    return SVC_OK;
}

int CServiceManager::NetKBAttachDeviceUpdateEvent(IObserver<CEventBean>* observer)
{
    SVC_ENTER("NetKBAttachDeviceUpdateEvent", observer);
    if (!observer)
        return SVC_ERR_INVALID_PARAM;
    // Observers attach on channel 0, where raiseUpdate delivers.
    updates().attach(observer, 0);
    return SVC_OK;
}

int CServiceManager::NetKBDetachDeviceUpdateEvent(IObserver<CEventBean>* observer)
{
    SVC_ENTER("NetKBDetachDeviceUpdateEvent", observer);
    if (!observer)
        return SVC_ERR_INVALID_PARAM;
    // Detaches from the same channel 0 the attach used.
    updates().detach(observer, 0);
    return SVC_OK;
}
