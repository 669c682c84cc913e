// E-map: maps, hot spots and map pictures, their stored view positions and the alarms
// related to placed channels. Element records are answered from memory; map positions are
// kept in memory at once and written to the store later.
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_alarm.h"
#include "svc_alarm_store.h"
#include "svc_core.h"
#include "svc_emap.h"
#include "svc_events.h"
#include "svc_org_store.h"
#include "svc_paths.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QSaveFile>
#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace svc {
namespace emap {
namespace {

// Registers the two e-map tables and the index on (parent_id, id). Each column of emap_elements
// maps onto one field of Elem. The zoom default of 400 matches the default in Pos. mark_time and
// mark_id start at 0, so every alarm counts until a mark is set.
SchemaRegistrar g_schema(
    "emap", 80,
    {{"CREATE TABLE emap_pics (id INTEGER PRIMARY KEY, name TEXT NOT NULL, file_name TEXT NOT NULL DEFAULT '', "
      "path TEXT NOT NULL DEFAULT '')",
      "CREATE TABLE emap_elements (id INTEGER PRIMARY KEY, parent_id INTEGER NOT NULL, name TEXT NOT NULL, "
      "kind INTEGER NOT NULL, link_id INTEGER NOT NULL, x INTEGER NOT NULL, y INTEGER NOT NULL, "
      "color INTEGER NOT NULL, dev_serial TEXT NOT NULL DEFAULT '', cloud_user TEXT NOT NULL DEFAULT '', "
      "h_scroll INTEGER NOT NULL DEFAULT 0, v_scroll INTEGER NOT NULL DEFAULT 0, zoom INTEGER NOT NULL DEFAULT 400, "
      "layer INTEGER NOT NULL DEFAULT 0, mark_time INTEGER NOT NULL DEFAULT 0, mark_id INTEGER NOT NULL DEFAULT 0)",
      "CREATE INDEX emap_elements_parent ON emap_elements (parent_id, id)"}});

// Raised once per changed map id, with the id as the event's second value; a top-level change is
// raised with id 0.
constexpr int kEventMapChanged = 53;
// Raised when the set of alarms related to placed hot spots may have changed.
constexpr int kEventAlarmState = 54;
// Raised by raiseChanges in addition to the per-map events whenever parent 0 (the top level) is
// among the changed ids.
constexpr int kEventMapsChanged = 58;
// access() grants changes only with this permission; reads are granted with either this one or
// kPermView.
constexpr int kPermEdit = 3;
constexpr int kPermView = 4;
// Longest name accepted by validName, for both element names and picture names.
constexpr int kMaxName = 64;
// A map's layer is its parent's layer plus one, and top-level maps get 0. A new map whose layer
// would exceed this is refused, so a parent at layer 6 can take hot spots but no further map.
constexpr int kMaxLayer = 6;
// An insert whose new row id falls outside 1..kMaxId makes its transaction return false, which
// undoes the insert.
constexpr long long kMaxId = 0x7FFFFFFFLL;
// 20 MiB (20 * 1024 * 1024). PicAddElement checks this both against the file size and against the
// bytes actually read.
constexpr qint64 kMaxPicBytes = 20971520;
// EmapModifyMapPos accepts zoom only in kMinZoom..kMaxZoom; any other value is refused before the
// cache is touched.
constexpr int kMinZoom = 300;
constexpr int kMaxZoom = 450;

// Cached copy of one emap_elements row. Hot spots (type 0) and maps share the same record.
struct Elem
{
    CEmapBean rec;          // elements left empty
    long long markTime = 0; // clear mark: alarms after it count
    // Breaks ties with markTime. With markTime 100 and markId 7, an alarm (100, 8) counts, (100,
    // 7) does not, and (101, 1) counts.
    long long markId = 0;
};

// A map view position not yet written to the store. x goes to h_scroll and y goes to v_scroll.
struct Pos
{
    int x = 0;
    int y = 0;
    int zoom = 400;
};

// One unacknowledged alarm. The pair (time, id) orders alarms: newest time first, then higher id
// first.
struct AlarmRef
{
    long long time;
    long long id;
};

// The one shared cache of the family. Every field is read and written only under mutex, and store
// writes are made with the mutex released. Clearing loaded (or alarmsLoaded) makes the next access
// rebuild that part from the store.
struct State
{
    QMutex mutex;
    // False until loadLocked has read both tables. Any write clears it again through
    // invalidateLocked.
    bool loaded = false;
    std::map<long long, Elem> elems;
    std::map<long long, std::vector<long long>> children;   // parent -> element ids in id order
    std::map<long long, CEmapPic> pics;
    std::map<long long, Pos> pending;                        // positions not yet written
    quint64 generation = 0;                                  // bumped when the store is seeded anew
    // True while a flushNow call is queued on the event thread, so that a burst of position
    // changes posts only one flush.
    bool flushPosted = false;
    // Cleared whenever an alarm is stored, alarms change or the store is reseeded. The alarms map
    // is then rebuilt on the next read that needs it.
    bool alarmsLoaded = false;
    std::unordered_map<long long, std::vector<AlarmRef>> alarms;   // source -> unacknowledged, newest first
    std::set<long long> refusedPicDeletes;                   // test control: rows refused
};

// Function-local static: created on first use, and the language makes that first initialisation
// thread-safe.
State& st()
{
    static State s;
    return s;
}

// A null QString binds as SQL NULL, which the NOT NULL text columns would reject. This turns it
// into an empty string instead.
QString nn(const QString& s)
{
    return s.isNull() ? QString(QLatin1String("")) : s;
}

// Caller holds the mutex.
bool loadLocked(State& s)
{
    // A no-op while the cache is valid. Otherwise both queries must succeed; on a failure loaded
    // stays false, so the next call retries from empty maps.
    if (s.loaded)
        return true;
    s.elems.clear();
    s.children.clear();
    s.pics.clear();
    QSqlQuery q(Store::db());
    // Rows come in id order, so each children vector is filled in id order. The readers return
    // children in that order.
    if (!Store::exec(q, QStringLiteral("SELECT id, parent_id, name, kind, link_id, x, y, color, dev_serial, cloud_user, "
                                       "h_scroll, v_scroll, zoom, layer, mark_time, mark_id FROM emap_elements ORDER BY id")))
        return false;
    while (q.next()) {
        Elem e;
        e.rec.id = q.value(0).toLongLong();
        e.rec.parentId = q.value(1).toLongLong();
        e.rec.name = q.value(2).toString().toStdString();
        e.rec.type = q.value(3).toInt();
        e.rec.linkId = q.value(4).toLongLong();
        e.rec.x = q.value(5).toInt();
        e.rec.y = q.value(6).toInt();
        e.rec.color = q.value(7).toInt();
        e.rec.devSerial = q.value(8).toString().toStdString();
        e.rec.cloudUser = q.value(9).toString().toStdString();
        e.rec.hScroll = q.value(10).toInt();
        e.rec.vScroll = q.value(11).toInt();
        e.rec.zoom = q.value(12).toInt();
        e.rec.layer = q.value(13).toInt();
        e.markTime = q.value(14).toLongLong();
        e.markId = q.value(15).toLongLong();
        // Positions still waiting for a flush are newer than the stored columns. Without this
        // override, a reload between a move and its flush would show the old view again.
        auto p = s.pending.find(e.rec.id);
        if (p != s.pending.end()) {
            e.rec.hScroll = p->second.x;
            e.rec.vScroll = p->second.y;
            e.rec.zoom = p->second.zoom;
        }
        // Top-level elements are listed under parent key 0.
        s.children[e.rec.parentId].push_back(e.rec.id);
        s.elems.emplace(e.rec.id, e);
    }
    QSqlQuery p(Store::db());
    if (!Store::exec(p, QStringLiteral("SELECT id, name, file_name, path FROM emap_pics ORDER BY id")))
        return false;
    while (p.next()) {
        CEmapPic pic;
        pic.id = p.value(0).toLongLong();
        pic.name = p.value(1).toString();
        pic.fileName = p.value(2).toString();
        pic.path = p.value(3).toString();
        s.pics.emplace(pic.id, pic);
    }
    // Set only after both tables were read in full.
    s.loaded = true;
    return true;
}

// Groups unacknowledged alarms by source. Because the query orders by time and then id, both
// descending, each per-source vector is newest first.
bool loadAlarmsLocked(State& s)
{
    if (s.alarmsLoaded)
        return true;
    s.alarms.clear();
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT id, source_id, alarm_time FROM alarms WHERE acked = 0 "
                                       "ORDER BY alarm_time DESC, id DESC")))
        return false;
    while (q.next())
        s.alarms[q.value(1).toLongLong()].push_back({q.value(2).toLongLong(), q.value(0).toLongLong()});
    s.alarmsLoaded = true;
    return true;
}

// Drops only the element and picture cache. Pending positions and the alarm cache are kept.
void invalidateLocked(State& s)
{
    s.loaded = false;
}

// Device whose serial is the element's (never for an empty serial).
bool deviceBySerial(const std::string& serial, DEV_ID& dev, int* status = nullptr)
{
    if (serial.empty())
        return false;
    // Scans every device in the org snapshot and takes the first whose serial matches.
    auto snap = org::snapshot();
    for (const auto& d : snap->devices)
        if (d.second.serial == serial) {
            dev = d.first;
            if (status)
                *status = d.second.status;
            return true;
        }
    return false;
}

// The alarm source a hot spot stands for.
long long sourceOf(const CEmapPointBean& e)
{
    // A hot spot with a serial that matches a known device stands for that device. In every other
    // case, including an empty serial, it stands for its linkId.
    DEV_ID dev = 0;
    if (deviceBySerial(e.devSerial, dev))
        return dev;
    return e.linkId;
}

bool afterMark(const AlarmRef& a, const Elem& e)
{
    return a.time > e.markTime || (a.time == e.markTime && a.id > e.markId);
}

// Ids of the element and of everything below it (caller holds the mutex).
void collectBelow(const State& s, long long id, std::vector<long long>& out)
{
    // Pre-order walk: the element itself first, then each child's subtree in id order. Ids are
    // appended to out, which is never cleared, so callers can gather several subtrees into one
    // vector.
    out.push_back(id);
    auto c = s.children.find(id);
    if (c == s.children.end())
        return;
    for (long long child : c->second)
        collectBelow(s, child, out);
}

// Checks against the cache only, so the caller must already have loaded it under the mutex.
bool validPicture(const State& s, long long id)
{
    return s.pics.count(id) != 0;
}

// Accepts either a channel id or a device id as a hot spot's link.
bool validChannel(long long id)
{
    auto snap = org::snapshot();
    CChannelBean c;
    if (org::readChannel(*snap, id, c))
        return true;
    CDeviceBean d;
    return org::findDevice(id, d);
}

// Text fields are escaped for the log. The second arg call fills the remaining %10 with the cloud
// user.
QString pointArgs(const CEmapPointBean& e)
{
    return QStringLiteral("{id %1, parent %2, name %3, kind %4, link %5, x %6, y %7, color %8, serial %9, cloud %10}")
        .arg(QString::number(e.id), QString::number(e.parentId), escapeForLog(QString::fromStdString(e.name)),
             QString::number(e.type), QString::number(e.linkId), QString::number(e.x), QString::number(e.y),
             QString::number(e.color), escapeForLog(QString::fromStdString(e.devSerial)))
        .arg(escapeForLog(QString::fromStdString(e.cloudUser)));
}

// Space-separated row ids for the entry log line.
QString rowArgs(const std::list<CBatchTaskResult>& rows)
{
    QStringList ids;
    for (const CBatchTaskResult& r : rows)
        ids << QString::number(r.id);
    return ids.join(QLatin1Char(' '));
}

// Entry check of the family: changes need 3, reads 3 or 4.
int access(bool change)
{
    // The login check comes first, so a caller who is not logged in gets that code rather than a
    // permission error.
    if (!sessionLoggedIn())
        return SVC_ERR_NOT_LOGGED_IN;
    if (sessionHasPermission(kPermEdit))
        return SVC_OK;
    if (!change && sessionHasPermission(kPermView))
        return SVC_OK;
    return SVC_ERR_NO_PERMISSION;
}

void raiseMapChanged(long long mapId)
{
    raiseEvent(EVENT_GROUP_EMAP, CEventBean(kEventMapChanged, mapId, 0));
}

// For example, {0, 5} raises map-changed for 0 and for 5, then one maps-changed event for the top
// level.
void raiseChanges(const std::set<long long>& maps)
{
    for (long long m : maps)
        raiseMapChanged(m);
    if (maps.count(0))
        raiseEvent(EVENT_GROUP_EMAP, CEventBean(kEventMapsChanged));
}

// Converts the name to QString and checks it against kMaxName.
bool validElementName(const std::string& name)
{
    const QString n = QString::fromStdString(name);
    return validName(n, kMaxName);
}

// Writes the kept positions of the current store generation.
void flushNow(quint64 generation)
{
    // Copies the pending positions under the lock and writes them in one transaction without the
    // lock. Afterwards it removes only the entries that still hold the values it wrote, so a move
    // made during the write stays pending for the next flush.
    State& s = st();
    std::map<long long, Pos> todo;
    {
        QMutexLocker lock(&s.mutex);
        // Cleared before any early return, so that a later move posts a new flush even when this
        // one does nothing.
        s.flushPosted = false;
        // A flush queued before a reseed belongs to the old store and must not write into the new
        // one.
        if (generation != s.generation)
            return;
        todo = s.pending;
    }
    // With nothing to write or the store closed, pending is kept as it is.
    if (todo.empty() || !Store::isOpen())
        return;
    const bool ok = Store::transaction([&]() {
        for (const auto& p : todo)
            if (!Store::exec(QStringLiteral("UPDATE emap_elements SET h_scroll = ?, v_scroll = ?, zoom = ? WHERE id = ?"),
                             {p.second.x, p.second.y, p.second.zoom, p.first}))
                return false;
        return true;
    });
    // On failure every entry stays pending and is written by a later flush.
    if (!ok)
        return;
    QMutexLocker lock(&s.mutex);
    // The store may have been reseeded while the write ran; pending then belongs to the new
    // generation and is left alone.
    if (generation != s.generation)
        return;
    for (const auto& p : todo) {
        auto it = s.pending.find(p.first);
        if (it != s.pending.end() && it->second.x == p.second.x && it->second.y == p.second.y
            && it->second.zoom == p.second.zoom)
            s.pending.erase(it);
    }
}

} // namespace

// Marks the alarm cache stale, then looks for any hot spot whose source is the alarm's source. The
// event is raised outside the lock, and only when the source is placed and readable to the user.
void alarmStored(const CAlarmBean& alarm)
{
    State& s = st();
    bool placed = false;
    {
        QMutexLocker lock(&s.mutex);
        s.alarmsLoaded = false;
        if (!loadLocked(s))
            return;
        for (const auto& e : s.elems)
            if (e.second.rec.type == 0 && sourceOf(e.second.rec) == alarm.sourceId) {
                placed = true;
                break;
            }
    }
    if (placed && org::recordSourceReadable(alarm.sourceId))
        raiseEvent(EVENT_GROUP_EMAP, CEventBean(kEventAlarmState));
}

// Only marks the cached alarms stale; they are reloaded by the next related-alarm read or clear.
void alarmsChanged()
{
    State& s = st();
    QMutexLocker lock(&s.mutex);
    s.alarmsLoaded = false;
}

// Writes pending positions at once, on the caller's thread, for the current generation.
void flushPositions()
{
    quint64 generation;
    {
        QMutexLocker lock(&st().mutex);
        generation = st().generation;
    }
    flushNow(generation);
}

// Called by the seeder (store emptied and seeded anew).
void storeReseeded()
{
    // Bumping the generation turns any queued flush into a no-op. Positions kept for the old store
    // are dropped, and both caches and the refused set are reset.
    State& s = st();
    QMutexLocker lock(&s.mutex);
    ++s.generation;
    s.pending.clear();
    s.loaded = false;
    s.alarmsLoaded = false;
    s.refusedPicDeletes.clear();
}

// Replaces the whole refused set; an empty set refuses nothing.
void refusePicDeletes(const std::set<long long>& ids)
{
    State& s = st();
    QMutexLocker lock(&s.mutex);
    s.refusedPicDeletes = ids;
}

// Sets the element's mark to now and the current highest alarm id, then stores n motion alarms
// stamped now for the element's source. Each new alarm has time equal to the mark and an id above
// maxId, so afterMark counts it while older alarms no longer count. Returns false for an unknown
// element or on the first failed write.
bool setElementAlarms(long long id, int n)
{
    CEmapPointBean e;
    {
        State& s = st();
        QMutexLocker lock(&s.mutex);
        if (!loadLocked(s) || !s.elems.count(id))
            return false;
        e = s.elems.at(id).rec;
    }
    const long long now = QDateTime::currentSecsSinceEpoch();
    long long maxId = 0;
    {
        QSqlQuery q(Store::db());
        // COALESCE gives 0 when the alarms table is empty, so every later alarm id is above the
        // mark.
        if (Store::exec(q, QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM alarms")) && q.next())
            maxId = q.value(0).toLongLong();
    }
    if (!Store::exec(QStringLiteral("UPDATE emap_elements SET mark_time = ?, mark_id = ? WHERE id = ?"), {now, maxId, id}))
        return false;
    {
        // The cached mark is now stale; the cache is rebuilt from the updated row.
        QMutexLocker lock(&st().mutex);
        invalidateLocked(st());
    }
    for (int i = 0; i < n; ++i) {
        CAlarmBean a;
        a.alarmType = ALARM_TYPE_MOTION_START;
        a.level = 2;
        a.sourceId = sourceOf(e);
        a.sourceName = e.name;
        a.alarmTime = QDateTime::fromSecsSinceEpoch(now).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        if (!alarm::storeAlarm(a))
            return false;
        alarmStored(a);
    }
    raiseEvent(EVENT_GROUP_EMAP, CEventBean(kEventAlarmState));
    return true;
}

// Inserts n hot spots on a map, spread over the picture's pixel size, or 1000 x 800 when the size
// cannot be read. Coordinates are centred on the picture. For i = 1 and w = 1000, x is -500 + 7919
// % 960 = -261; for h = 800, y is -400 + 104729 % 740 = -11.
std::vector<long long> addHotSpots(long long mapId, int n)
{
    std::vector<long long> ids;
    static const long long cams[] = {102, 103, 104, 105, 110, 111, 113, 114, 170, 172};
    int w = 1000, h = 800;
    {
        State& s = st();
        QMutexLocker lock(&s.mutex);
        if (!loadLocked(s) || !s.elems.count(mapId) || s.elems.at(mapId).rec.type == 0)
            return ids;
        auto pic = s.pics.find(s.elems.at(mapId).rec.linkId);
        if (pic != s.pics.end()) {
            QImageReader r(pic->second.path);
            if (r.size().isValid()) {
                w = r.size().width();
                h = r.size().height();
            }
        }
    }
    Store::transaction([&]() {
        for (int i = 0; i < n; ++i) {
            QSqlQuery q(Store::db());
            const int x = -w / 2 + int((long long)(i * 7919) % std::max(1, w - 40));
            const int y = -h / 2 + int((long long)(i * 104729) % std::max(1, h - 60));
            // Link ids cycle through the ten entries of cams, names run "Spot 1", "Spot 2" and so
            // on, and colours cycle through 0..6.
            if (!Store::exec(q, QStringLiteral("INSERT INTO emap_elements (parent_id, name, kind, link_id, x, y, color) "
                                               "VALUES (?, ?, 0, ?, ?, ?, ?)"),
                             {mapId, QStringLiteral("Spot %1").arg(i + 1), cams[i % 10], x, y, i % 7}))
                return false;
            ids.push_back(q.lastInsertId().toLongLong());
        }
        return true;
    });
    QMutexLocker lock(&st().mutex);
    invalidateLocked(st());
    return ids;
}

} // namespace emap
} // namespace svc

using namespace svc;
using namespace svc::emap;

// A caller who is not logged in gets SVC_OK and an unchanged list here, where other reads return
// an error. Direct children of the map, both maps and hot spots, are appended in id order; the
// list is not cleared first.
int CServiceManager::EmapGetHotZone(long long mapId, std::list<CEmapPointBean>& elements) const
{
    SVC_ENTER("EmapGetHotZone", mapId);
    if (!sessionLoggedIn())
        return SVC_OK;
    if (const int denied = access(false))
        return denied;
    State& s = st();
    QMutexLocker lock(&s.mutex);
    if (!loadLocked(s))
        return SVC_ERR_SYSTEM;
    auto c = s.children.find(mapId);
    if (c != s.children.end())
        for (long long id : c->second)
            elements.push_back(s.elems.at(id).rec);
    return SVC_OK;
}

// Returns any element, map or hot spot, by id.
int CServiceManager::EmapGetElement(long long id, CEmapPointBean& element) const
{
    SVC_ENTER("EmapGetElement", id);
    if (const int denied = access(false))
        return denied;
    State& s = st();
    QMutexLocker lock(&s.mutex);
    if (!loadLocked(s))
        return SVC_ERR_SYSTEM;
    auto it = s.elems.find(id);
    if (it == s.elems.end())
        return SVC_ERR_NOT_FOUND;
    element = it->second.rec;
    return SVC_OK;
}

// Only for maps. elements is filled with the direct children only; deeper levels must be read map
// by map.
int CServiceManager::EmapGetElement(long long id, CEmapBean& map) const
{
    SVC_ENTER("EmapGetElement", id, QStringLiteral("map"));
    if (const int denied = access(false))
        return denied;
    State& s = st();
    QMutexLocker lock(&s.mutex);
    if (!loadLocked(s))
        return SVC_ERR_SYSTEM;
    auto it = s.elems.find(id);
    if (it == s.elems.end() || it->second.rec.type == 0)
        return SVC_ERR_NOT_FOUND;
    CEmapBean m = it->second.rec;
    m.elements.clear();
    auto c = s.children.find(id);
    if (c != s.children.end())
        for (long long child : c->second)
            m.elements.push_back(s.elems.at(child).rec);
    map = m;
    return SVC_OK;
}

// Checks in order: permission, name, the cache under the lock (parent must be a map, a hot spot
// needs a parent, a map needs layer at most kMaxLayer and a known picture), then the channel for
// hot spots outside the lock. The row is inserted with mark_time set to now, so alarms older than
// the element do not count as related.
int CServiceManager::EmapAddElement(CEmapPointBean& element)
{
    SVC_ENTER("EmapAddElement", pointArgs(element));
    if (const int denied = access(true))
        return denied;
    if (!validElementName(element.name))
        return SVC_ERR_INVALID_PARAM;
    State& s = st();
    int layer = 0;
    {
        QMutexLocker lock(&s.mutex);
        if (!loadLocked(s))
            return SVC_ERR_SYSTEM;
        if (element.parentId != 0) {
            auto parent = s.elems.find(element.parentId);
            if (parent == s.elems.end() || parent->second.rec.type == 0)
                return SVC_ERR_INVALID_PARAM;
            // For example, a parent at layer 2 gives the new element layer 3. Hot spots are stored
            // with layer 0 whatever their parent's layer is.
            layer = parent->second.rec.layer + 1;
        } else if (element.type == 0) {
            return SVC_ERR_INVALID_PARAM;   // a hot spot lies on a map
        }
        if (element.type != 0) {
            if (layer > kMaxLayer || !validPicture(s, element.linkId))
                return SVC_ERR_INVALID_PARAM;
        }
    }
    if (element.type == 0 && !validChannel(element.linkId))
        return SVC_ERR_INVALID_PARAM;
    long long newId = -1;
    const bool ok = Store::transaction([&]() {
        QSqlQuery q(Store::db());
        if (!Store::exec(q, QStringLiteral("INSERT INTO emap_elements (parent_id, name, kind, link_id, x, y, color, dev_serial, "
                                           "cloud_user, layer, mark_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {element.parentId, QString::fromStdString(element.name), element.type, element.linkId, element.x,
                          element.y, element.color, nn(QString::fromStdString(element.devSerial)),
                          nn(QString::fromStdString(element.cloudUser)), element.type == 0 ? 0 : layer,
                          QDateTime::currentSecsSinceEpoch()}))
            return false;
        newId = q.lastInsertId().toLongLong();
        return newId > 0 && newId <= kMaxId;
    });
    {
        // The cache is invalidated even when the insert failed, so the next read matches the store
        // either way.
        QMutexLocker lock(&s.mutex);
        invalidateLocked(s);
    }
    if (!ok)
        return SVC_ERR_SYSTEM;
    // The caller's record receives the new id only on success.
    element.id = newId;
    raiseChanges({element.parentId});
    return SVC_OK;
}

int CServiceManager::EmapModifyElement(CEmapPointBean& element)
{
    SVC_ENTER("EmapModifyElement", pointArgs(element));
    if (const int denied = access(true))
        return denied;
    if (!validElementName(element.name))
        return SVC_ERR_INVALID_PARAM;
    State& s = st();
    CEmapPointBean stored;
    {
        QMutexLocker lock(&s.mutex);
        if (!loadLocked(s))
            return SVC_ERR_SYSTEM;
        auto it = s.elems.find(element.id);
        if (it == s.elems.end())
            return SVC_ERR_NOT_FOUND;
        stored = it->second.rec;
        if (stored.type != 0 && !validPicture(s, element.linkId))
            return SVC_ERR_INVALID_PARAM;
    }
    // A hot spot's channel is checked only when its link changes, so a hot spot whose channel has
    // gone can still be renamed or moved.
    if (stored.type == 0 && element.linkId != stored.linkId && !validChannel(element.linkId))
        return SVC_ERR_INVALID_PARAM;
    const bool ok = Store::exec(QStringLiteral("UPDATE emap_elements SET name = ?, link_id = ?, x = ?, y = ?, color = ?, "
                                               "dev_serial = ?, cloud_user = ? WHERE id = ?"),
                                {QString::fromStdString(element.name), element.linkId, element.x, element.y, element.color,
                                 nn(QString::fromStdString(element.devSerial)), nn(QString::fromStdString(element.cloudUser)),
                                 element.id});
    {
        QMutexLocker lock(&s.mutex);
        invalidateLocked(s);
    }
    if (!ok)
        return SVC_ERR_SYSTEM;
    element.parentId = stored.parentId;
    element.type = stored.type;
    // The parent map always gets a change event; a modified map also gets one for itself.
    std::set<long long> maps = {stored.parentId};
    if (stored.type != 0)
        maps.insert(stored.id);
    raiseChanges(maps);
    return SVC_OK;
}

namespace {

// Deletes rows of one kind (maps with everything below them, or hot spots).
int deleteElements(std::list<CBatchTaskResult>& rows, bool maps)
{
    if (const int denied = access(true))
        return denied;
    State& s = st();
    std::set<long long> changed;
    for (CBatchTaskResult& row : rows) {
        std::vector<long long> ids;
        long long parent = 0;
        {
            QMutexLocker lock(&s.mutex);
            if (!loadLocked(s))
                return SVC_ERR_SYSTEM;
            auto it = s.elems.find(row.id);
            // The row fails when its kind does not match the request, for example a hot spot id
            // given while deleting maps.
            if (it == s.elems.end() || (it->second.rec.type != 0) != maps) {
                row.result = SVC_ERR_NOT_FOUND;
                continue;
            }
            parent = it->second.rec.parentId;
            // Deleting a map removes its whole subtree: sub-maps and every hot spot below.
            collectBelow(s, row.id, ids);
        }
        const bool ok = Store::transaction([&]() {
            for (long long id : ids)
                if (!Store::exec(QStringLiteral("DELETE FROM emap_elements WHERE id = ?"), {id}))
                    return false;
            return true;
        });
        {
            QMutexLocker lock(&s.mutex);
            invalidateLocked(s);
            // Positions pending for deleted maps are dropped, so a later flush does not update
            // rows that are gone.
            for (long long id : ids)
                s.pending.erase(id);
        }
        row.result = ok ? SVC_OK : SVC_ERR_SYSTEM;
        if (ok)
            changed.insert(parent);
    }
    raiseChanges(changed);
    return SVC_OK;
}

} // namespace

// Removes hot spots linked directly to deleted resources. Hot spots with a device serial are kept,
// since sourceOf resolves them through the serial. Pending positions are dropped and events raised
// only after a successful delete.
void svc::emap::resourcesDeleted(const std::set<long long>& ids)
{
    if (ids.empty())
        return;
    State& s = st();
    std::vector<long long> gone;
    std::set<long long> changed;
    {
        QMutexLocker lock(&s.mutex);
        if (!loadLocked(s))
            return;
        for (const auto& kv : s.elems) {
            const CEmapPointBean& e = kv.second.rec;
            if (e.type == 0 && e.devSerial.empty() && ids.count(e.linkId) != 0) {
                gone.push_back(kv.first);
                changed.insert(e.parentId);
            }
        }
    }
    if (gone.empty())
        return;
    const bool ok = Store::transaction([&]() {
        for (long long id : gone)
            if (!Store::exec(QStringLiteral("DELETE FROM emap_elements WHERE id = ?"), {id}))
                return false;
        return true;
    });
    {
        QMutexLocker lock(&s.mutex);
        invalidateLocked(s);
        if (ok)
            for (long long id : gone)
                s.pending.erase(id);
    }
    if (ok)
        raiseChanges(changed);
}

// Deletes maps, each with everything below it.
int CServiceManager::EmapDelHotZones(std::list<CBatchTaskResult>& rows)
{
    SVC_ENTER("EmapDelHotZones", rowArgs(rows));
    return deleteElements(rows, true);
}

// Deletes hot spots only; a map id in rows gets SVC_ERR_NOT_FOUND.
int CServiceManager::EmapDelHotPoints(std::list<CBatchTaskResult>& rows)
{
    SVC_ENTER("EmapDelHotPoints", rowArgs(rows));
    return deleteElements(rows, false);
}

// Read permission is enough. The cached record changes at once and the store write is deferred.
// For example, three quick moves post one flush, which writes the last of the three positions.
int CServiceManager::EmapModifyMapPos(long long mapId, int x, int y, int zoom) const
{
    SVC_ENTER("EmapModifyMapPos", mapId, x, y, zoom);
    if (const int denied = access(false))
        return denied;
    if (zoom < kMinZoom || zoom > kMaxZoom)
        return SVC_ERR_INVALID_PARAM;
    State& s = st();
    quint64 generation;
    bool post = false;
    {
        QMutexLocker lock(&s.mutex);
        if (!loadLocked(s))
            return SVC_ERR_SYSTEM;
        auto it = s.elems.find(mapId);
        if (it == s.elems.end() || it->second.rec.type == 0)
            return SVC_ERR_NOT_FOUND;
        it->second.rec.hScroll = x;
        it->second.rec.vScroll = y;
        it->second.rec.zoom = zoom;
        s.pending[mapId] = {x, y, zoom};
        generation = s.generation;
        // Only the first move after a flush starts posts one; later moves just overwrite pending.
        if (!s.flushPosted) {
            s.flushPosted = true;
            post = true;
        }
    }
    if (post)
        EventThread::post([generation]() { flushNow(generation); });
    return SVC_OK;
}

// Walks the element and everything below it. For each hot spot whose source the user may read, it
// takes the cached alarms after that hot spot's mark. An alarm id is kept once even when several
// hot spots share a source, and the result is newest first.
int CServiceManager::EmapGetRelatedAlarm(long long id, std::list<long long>& alarmIds) const
{
    SVC_ENTER("EmapGetRelatedAlarm", id);
    svc::alarm::flushAlarms();   // alarms raised before this read are in the store
    if (const int denied = access(false))
        return denied;
    // Only alarms of sources the user may read count.
    const std::shared_ptr<const org::RecordSources> readable = org::recordSources();
    State& s = st();
    QMutexLocker lock(&s.mutex);
    if (!loadLocked(s) || !loadAlarmsLocked(s))
        return SVC_ERR_SYSTEM;
    if (!s.elems.count(id))
        return SVC_ERR_NOT_FOUND;
    std::vector<long long> below;
    collectBelow(s, id, below);
    std::vector<AlarmRef> found;
    std::set<long long> seen;
    for (long long e : below) {
        const Elem& el = s.elems.at(e);
        if (el.rec.type != 0)
            continue;
        const long long source = sourceOf(el.rec);
        if (!readable->contains(source))
            continue;
        auto a = s.alarms.find(source);
        if (a == s.alarms.end())
            continue;
        for (const AlarmRef& r : a->second)
            if (afterMark(r, el) && seen.insert(r.id).second)
                found.push_back(r);
    }
    // The per-source vectors are already newest first, but merging several sources needs a full
    // sort by the same (time, id) order.
    std::sort(found.begin(), found.end(),
              [](const AlarmRef& a, const AlarmRef& b) { return a.time != b.time ? a.time > b.time : a.id > b.id; });
    for (const AlarmRef& r : found)
        alarmIds.push_back(r.id);
    return SVC_OK;
}

// Hides current alarms without acknowledging them: the element and every element below get a mark
// of now and the highest stored alarm id. Only hot spot marks are read by EmapGetRelatedAlarm.
int CServiceManager::EmapClearAlarm(long long id) const
{
    SVC_ENTER("EmapClearAlarm", id);
    svc::alarm::flushAlarms();   // alarms raised before this read are in the store
    if (const int denied = access(false))
        return denied;
    State& s = st();
    std::vector<long long> below;
    long long maxId = 0;
    {
        QMutexLocker lock(&s.mutex);
        if (!loadLocked(s) || !loadAlarmsLocked(s))
            return SVC_ERR_SYSTEM;
        if (!s.elems.count(id))
            return SVC_ERR_NOT_FOUND;
        collectBelow(s, id, below);
    }
    QSqlQuery q(Store::db());
    if (Store::exec(q, QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM alarms")) && q.next())
        maxId = q.value(0).toLongLong();
    // An open read would pin its snapshot: the write below could then not wait for another writer.
    q.finish();
    const long long now = QDateTime::currentSecsSinceEpoch();
    const bool ok = Store::transaction([&]() {
        for (long long e : below)
            if (!Store::exec(QStringLiteral("UPDATE emap_elements SET mark_time = ?, mark_id = ? WHERE id = ?"), {now, maxId, e}))
                return false;
        return true;
    });
    {
        QMutexLocker lock(&s.mutex);
        invalidateLocked(s);
    }
    if (!ok)
        return SVC_ERR_SYSTEM;
    raiseEvent(EVENT_GROUP_EMAP, CEventBean(kEventAlarmState));
    return SVC_OK;
}

// Returns the first hot spot, in id order, whose linkId equals chnId. A hot spot that stands for a
// device through its serial is matched only by its stored linkId.
int CServiceManager::EmapGetRelatedPoint(long long chnId, CEmapPointBean& point) const
{
    SVC_ENTER("EmapGetRelatedPoint", chnId);
    if (const int denied = access(false))
        return denied;
    State& s = st();
    QMutexLocker lock(&s.mutex);
    if (!loadLocked(s))
        return SVC_ERR_SYSTEM;
    for (const auto& e : s.elems)
        if (e.second.rec.type == 0 && e.second.rec.linkId == chnId) {
            point = e.second.rec;
            return SVC_OK;
        }
    return SVC_ERR_NOT_FOUND;
}

// Like EmapGetHotZone, a caller who is not logged in gets SVC_OK with nothing appended. Pictures
// come in id order.
int CServiceManager::PicQueryElement(std::list<CEmapPic>& pics) const
{
    SVC_ENTER("PicQueryElement");
    if (!sessionLoggedIn())
        return SVC_OK;
    if (const int denied = access(false))
        return denied;
    State& s = st();
    QMutexLocker lock(&s.mutex);
    if (!loadLocked(s))
        return SVC_ERR_SYSTEM;
    for (const auto& p : s.pics)
        pics.push_back(p.second);
    return SVC_OK;
}

int CServiceManager::PicGetElement(long long id, CEmapPic& pic) const
{
    SVC_ENTER("PicGetElement", id);
    if (const int denied = access(false))
        return denied;
    State& s = st();
    QMutexLocker lock(&s.mutex);
    if (!loadLocked(s))
        return SVC_ERR_SYSTEM;
    auto it = s.pics.find(id);
    if (it == s.pics.end())
        return SVC_ERR_NOT_FOUND;
    pic = it->second;
    return SVC_OK;
}

// Validates the file before touching the store. The format is decided from the content rather than
// the extension, only jpeg, png and bmp are accepted, and the image must decode in full. The row
// is inserted first to obtain the id that names the copy, for example id 12 and png give "12.png"
// in the picture folder.
int CServiceManager::PicAddElement(CEmapPic& pic)
{
    SVC_ENTER("PicAddElement", escapeForLog(pic.name), escapeForLog(pic.path));
    if (const int denied = access(true))
        return denied;
    if (!validName(pic.name, kMaxName))
        return SVC_ERR_INVALID_PARAM;
    const QFileInfo info(pic.path);
    if (pic.path.isEmpty() || !info.exists() || !info.isFile() || info.size() > kMaxPicBytes)
        return SVC_ERR_INVALID_PARAM;
    QFile in(info.absoluteFilePath());
    if (!in.open(QIODevice::ReadOnly))
        return SVC_ERR_IO;
    // Reading one byte past the limit catches a file that grew after the size check.
    const QByteArray bytes = in.read(kMaxPicBytes + 1);
    if (bytes.size() > kMaxPicBytes)
        return SVC_ERR_INVALID_PARAM;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    QString ext;
    if (format == "jpeg" || format == "jpg")
        ext = QStringLiteral("jpg");
    else if (format == "png")
        ext = QStringLiteral("png");
    else if (format == "bmp")
        ext = QStringLiteral("bmp");
    else
        return SVC_ERR_INVALID_PARAM;
    if (reader.read().isNull())
        return SVC_ERR_INVALID_PARAM;
    const QString dir = CCommonUtil::GetPicTempDir() + QLatin1Char('/');
    long long newId = -1;
    QString fileName;
    const bool ok = Store::transaction([&]() {
        QSqlQuery q(Store::db());
        if (!Store::exec(q, QStringLiteral("INSERT INTO emap_pics (name) VALUES (?)"), {pic.name}))
            return false;
        newId = q.lastInsertId().toLongLong();
        if (newId <= 0 || newId > kMaxId)
            return false;
        fileName = QStringLiteral("%1.%2").arg(newId).arg(ext);
        QSaveFile out(dir + fileName);
        // QSaveFile replaces the target only on commit, so a failed write leaves no partial file
        // under the new name.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            return false;
        keepPrivate(out.fileName());
        return Store::exec(QStringLiteral("UPDATE emap_pics SET file_name = ?, path = ? WHERE id = ?"),
                           {fileName, dir + fileName, newId});
    });
    {
        QMutexLocker lock(&st().mutex);
        invalidateLocked(st());
    }
    if (!ok) {
        // fileName is set only once the id is valid; removing it covers a failure after the file
        // was committed, such as the final UPDATE. The rolled-back transaction also removes the
        // row.
        if (!fileName.isEmpty())
            QFile::remove(dir + fileName);
        return SVC_ERR_IO;
    }
    pic.id = newId;
    pic.fileName = fileName;
    pic.path = dir + fileName;
    return SVC_OK;
}

// Refused ids fail with SVC_ERR_FAILED. For each other picture, every map that uses it is deleted
// with its subtree, together with the picture row, in one transaction per row. The picture file is
// removed only after that transaction succeeds.
int CServiceManager::PicDelElements(std::list<CBatchTaskResult>& rows)
{
    SVC_ENTER("PicDelElements", rowArgs(rows));
    if (const int denied = access(true))
        return denied;
    State& s = st();
    std::set<long long> changed;
    for (CBatchTaskResult& row : rows) {
        std::vector<long long> ids;
        std::set<long long> parents;
        CEmapPic pic;
        {
            QMutexLocker lock(&s.mutex);
            if (!loadLocked(s))
                return SVC_ERR_SYSTEM;
            if (s.refusedPicDeletes.count(row.id)) {
                row.result = SVC_ERR_FAILED;
                continue;
            }
            auto it = s.pics.find(row.id);
            if (it == s.pics.end()) {
                row.result = SVC_ERR_NOT_FOUND;
                continue;
            }
            pic = it->second;
            for (const auto& e : s.elems)
                if (e.second.rec.type != 0 && e.second.rec.linkId == row.id) {
                    // Events go to the parents of the removed maps; a picture used by no map
                    // raises none.
                    parents.insert(e.second.rec.parentId);
                    collectBelow(s, e.first, ids);
                }
        }
        const bool ok = Store::transaction([&]() {
            for (long long id : ids)
                if (!Store::exec(QStringLiteral("DELETE FROM emap_elements WHERE id = ?"), {id}))
                    return false;
            return Store::exec(QStringLiteral("DELETE FROM emap_pics WHERE id = ?"), {row.id});
        });
        {
            QMutexLocker lock(&s.mutex);
            invalidateLocked(s);
            for (long long id : ids)
                s.pending.erase(id);
        }
        row.result = ok ? SVC_OK : SVC_ERR_SYSTEM;
        if (!ok)
            continue;
        // Only a file the library stored itself, inside the picture folder.
        const QString dir = QDir(CCommonUtil::GetPicTempDir()).absolutePath();
        const QFileInfo f(pic.path);
        // The file must carry the stored file name and sit directly in the picture folder; any
        // other path is left on disk.
        if (!pic.fileName.isEmpty() && f.fileName() == pic.fileName && f.absolutePath() == dir)
            QFile::remove(f.absoluteFilePath());
        changed.insert(parents.begin(), parents.end());
    }
    raiseChanges(changed);
    return SVC_OK;
}
