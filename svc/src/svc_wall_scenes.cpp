// Video walls: the saved scenes of each wall, the current one, switching and the group patrol
// state. A scene keeps a copy of the windows (with sub-windows) and LED strips of its wall.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_session.h"
#include "svc_store.h"
#include "svc_wall.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>
#include <algorithm>

namespace svc {
namespace wall {
namespace {

// Permission code passed to requirePermission by every scene write: add, rename, save, enable and
// delete, all through enterSceneWrite.
constexpr int kWallPermissionWallScenes = 8;
// Event code raised in EVENT_GROUP_WALL, with the wall id, whenever a wall's scene list changes.
constexpr int kEventSceneList = 45;
// Upper bound for a scene name, counted in QString code units by validName.
constexpr int kMostNameChars = 20;

// Only the id and name of a wall_scenes row are cached. The content is read from the store when a
// scene is enabled and written when it is saved.
struct SceneRow
{
    COMMON_ID id = -1;
    std::string name;
};

// Process-wide cache of the scene rows, grouped by wall, plus each wall's current scene. Every
// field is read and written only with mutex held. While loaded is false, the next loadedList call
// re-reads both tables.
struct SceneList
{
    QMutex mutex;
    bool loaded = false;
    // Each vector holds its wall's rows in the order they were read (ascending id), followed by
    // rows appended by insertScene since then.
    std::map<WALL_ID, std::vector<SceneRow>> walls;   // by id
    // Wall id to scene id, from wall_current_scenes. An entry whose scene is not in walls is
    // reported by VideoWallGetCurSceneInfo as no current scene.
    std::map<WALL_ID, COMMON_ID> current;
};

SceneList& sceneList()
{
    // A function-local static is constructed on first use, and that construction is thread-safe in
    // C++11, so the mutex exists before any caller locks it.
    static SceneList s;
    return s;
}

// Reads the scene rows; the caller holds the mutex.
SceneList& loadedList()
{
    SceneList& s = sceneList();
    if (s.loaded)
        return s;
    s.walls.clear();
    s.current.clear();
    // loaded is set before reading. With a closed store or a failed query, the list stays empty or
    // partial until invalidateSceneList clears the flag again.
    s.loaded = true;
    if (!Store::isOpen())
        return s;
    QSqlQuery q(Store::db());
    if (Store::exec(q, QStringLiteral("SELECT id, wall, name FROM wall_scenes ORDER BY id")))
        while (q.next()) {
            SceneRow r;
            r.id = q.value(0).toLongLong();
            r.name = q.value(2).toString().toStdString();
            // A wall gets a map entry only when it has at least one row. Callers must treat a
            // missing entry as an empty list.
            s.walls[q.value(1).toLongLong()].push_back(r);
        }
    QSqlQuery c(Store::db());
    if (Store::exec(c, QStringLiteral("SELECT wall, scene FROM wall_current_scenes")))
        while (c.next())
            s.current[c.value(0).toLongLong()] = c.value(1).toLongLong();
    return s;
}

// Linear search of one wall's rows. The returned pointer points into the vector, so it stays valid
// only while the mutex is held and that vector is not pushed to or erased from.
SceneRow* findScene(SceneList& s, WALL_ID wallId, COMMON_ID sceneId)
{
    auto it = s.walls.find(wallId);
    if (it == s.walls.end())
        return nullptr;
    for (SceneRow& r : it->second)
        if (r.id == sceneId)
            return &r;
    return nullptr;
}

QJsonArray rectJson(const QRect& r)
{
    // QRect right() and bottom() are inclusive, and setCoords in rectOfWallScenes takes the same
    // inclusive corners. For example, QRect(0, 0, 10, 10) is stored as [0, 0, 9, 9] and restored
    // with width 10.
    return QJsonArray{r.left(), r.top(), r.right(), r.bottom()};
}

QRect rectOfWallScenes(const QJsonValue& v)
{
    // An index past the end of a QJsonArray yields an undefined value that toInt turns into 0. A
    // missing area therefore becomes setCoords(0, 0, 0, 0), a 1 x 1 rect at the origin.
    const QJsonArray a = v.toArray();
    QRect r;
    r.setCoords(a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt(), a.at(3).toInt());
    return r;
}

// Serialises a scene to compact JSON {"wnds": [...], "leds": [...]}, the text stored in
// wall_scenes.content. The 64-bit ids (channel, bound, patrol) are written as decimal strings,
// because a JSON number is a double and loses precision above 2^53. decode parses them back with
// toLongLong.
QByteArray encode(const std::vector<CVideoWallSceneWndBean>& wnds, const std::vector<CVideoWallLEDBean>& leds)
{
    QJsonArray w;
    for (const CVideoWallSceneWndBean& b : wnds) {
        QJsonArray subs;
        for (const auto& kv : b.subWnds) {
            const CVideoWallSceneSubWndInfo& sub = kv.second;
            // Positional array: index, channel id, channel type, stream, play state, preset.
            // decode reads it by these same positions, so any reordering must be made in both
            // functions.
            subs.append(QJsonArray{sub.subWndIndex, QString::number(sub.channelId), sub.channelType, sub.stream,
                                   sub.playState, sub.preset});
        }
        w.append(QJsonObject{{"id", b.windowId},
                             {"kind", b.windowKind},
                             {"number", b.windowNumber},
                             {"locked", b.locked},
                             {"name", QString::fromStdString(b.name)},
                             {"layout", b.layout},
                             {"layer", b.layer},
                             {"area", rectJson(b.area)},
                             {"bound", QString::number(b.boundId)},
                             {"maximised", b.maximised},
                             {"saved", b.savedMark},
                             {"patrol", QString::number(b.patrolId)},
                             {"subs", subs}});
    }
    QJsonArray l;
    for (const CVideoWallLEDBean& led : leds) {
        const CVideoWallFontInfo& f = led.fontInfo;
        l.append(QJsonObject{{"enable", led.enable},
                             {"saved", led.savedMark},
                             {"area", rectJson(led.area)},
                             {"back", led.backColor},
                             {"transparency", led.transparency},
                             {"font", QJsonArray{f.font, f.fontSize, f.autoFontSize, f.fontColor, f.fontSpacing,
                                                 f.alignH, f.alignV, f.moveMode, f.moveSpeed}},
                             {"text", QString::fromStdString(led.content)}});
    }
    // encode({}, {}) gives {"wnds":[],"leds":[]}, which is the content of every new empty scene.
    return QJsonDocument(QJsonObject{{"wnds", w}, {"leds", l}}).toJson(QJsonDocument::Compact);
}

void decode(const QByteArray& text, std::vector<CVideoWallSceneWndBean>& wnds, std::vector<CVideoWallLEDBean>& leds)
{
    // Text that is not a JSON object gives an empty object here, so nothing is appended. Missing
    // keys decode as 0 or empty strings.
    const QJsonObject doc = QJsonDocument::fromJson(text).object();
    // decode only appends to wnds and leds. Callers pass empty vectors to get just the stored
    // scene.
    for (const QJsonValue& v : doc.value(QStringLiteral("wnds")).toArray()) {
        const QJsonObject o = v.toObject();
        CVideoWallSceneWndBean b;
        b.windowId = o.value(QStringLiteral("id")).toInt();
        b.windowKind = o.value(QStringLiteral("kind")).toInt();
        b.windowNumber = o.value(QStringLiteral("number")).toInt();
        b.locked = o.value(QStringLiteral("locked")).toInt();
        b.name = o.value(QStringLiteral("name")).toString().toStdString();
        b.layout = o.value(QStringLiteral("layout")).toInt();
        b.layer = o.value(QStringLiteral("layer")).toInt();
        b.area = rectOfWallScenes(o.value(QStringLiteral("area")));
        b.boundId = o.value(QStringLiteral("bound")).toString().toLongLong();
        b.maximised = o.value(QStringLiteral("maximised")).toInt();
        b.savedMark = o.value(QStringLiteral("saved")).toInt();
        b.patrolId = o.value(QStringLiteral("patrol")).toString().toLongLong();
        for (const QJsonValue& sv : o.value(QStringLiteral("subs")).toArray()) {
            const QJsonArray a = sv.toArray();
            CVideoWallSceneSubWndInfo sub;
            sub.subWndIndex = a.at(0).toInt();
            sub.channelId = a.at(1).toString().toLongLong();
            sub.channelType = a.at(2).toInt();
            sub.stream = a.at(3).toInt();
            sub.playState = a.at(4).toInt();
            sub.preset = a.at(5).toInt();
            // Sub-windows are keyed by their own index, so a repeated index keeps the last entry
            // read.
            b.subWnds[sub.subWndIndex] = sub;
        }
        wnds.push_back(b);
    }
    for (const QJsonValue& v : doc.value(QStringLiteral("leds")).toArray()) {
        const QJsonObject o = v.toObject();
        CVideoWallLEDBean led;
        led.enable = o.value(QStringLiteral("enable")).toInt();
        led.savedMark = o.value(QStringLiteral("saved")).toInt();
        led.area = rectOfWallScenes(o.value(QStringLiteral("area")));
        led.backColor = o.value(QStringLiteral("back")).toInt();
        led.transparency = o.value(QStringLiteral("transparency")).toInt();
        // Font fields are read by position, in the order encode writes them. A short array leaves
        // the missing trailing fields at 0.
        const QJsonArray f = o.value(QStringLiteral("font")).toArray();
        CVideoWallFontInfo& fi = led.fontInfo;
        fi.font = f.at(0).toInt();
        fi.fontSize = f.at(1).toInt();
        fi.autoFontSize = f.at(2).toInt();
        fi.fontColor = f.at(3).toInt();
        fi.fontSpacing = f.at(4).toInt();
        fi.alignH = f.at(5).toInt();
        fi.alignV = f.at(6).toInt();
        fi.moveMode = f.at(7).toInt();
        fi.moveSpeed = f.at(8).toInt();
        led.content = o.value(QStringLiteral("text")).toString().toStdString();
        leds.push_back(led);
    }
}

bool validName(const std::string& name)
{
    // Length is measured after conversion from UTF-8 to QString. "Day Shift" counts 9 and is
    // accepted. An empty name, or one of 21 code units, is rejected.
    const int n = QString::fromStdString(name).size();
    return n >= 1 && n <= kMostNameChars;
}

void raiseSceneList(WALL_ID wallId)
{
    raiseEvent(EVENT_GROUP_WALL, CEventBean(kEventSceneList, wallId, 0));
}

// Entry checks of a scene write: permission 8 and a known wall.
int enterSceneWrite(WALL_ID wallId, CVideoWallInfo& info)
{
    // A nonzero result from requirePermission is an error code returned unchanged. Otherwise find
    // also fills info, which mostScenes later needs.
    if (const int r = requirePermission(kWallPermissionWallScenes))
        return r;
    return find(wallId, info) ? SVC_OK : SVC_ERR_NOT_FOUND;
}

int mostScenes(const CVideoWallInfo& info)
{
    // The wall's capability is completed from its info before maxScenes is read. VideoWallAddScene
    // rejects an add once the wall's cached row count reaches this value.
    CPMRCapability cap = capability(info.wallId);
    completeCapability(info, cap);
    return cap.maxScenes;
}

// Stores a new scene row; the caller holds the list's mutex. -1 on failure.
COMMON_ID insertScene(SceneList& s, WALL_ID wallId, const std::string& name, const QByteArray& content)
{
    // On a failed insert the cache is left untouched. On success the row is appended with the
    // store's new id, so the cache matches the store without a reload.
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("INSERT INTO wall_scenes (wall, name, content) VALUES (?, ?, ?)"),
                     {wallId, QString::fromStdString(name), QString::fromUtf8(content)}))
        return -1;
    SceneRow r;
    r.id = q.lastInsertId().toLongLong();
    r.name = name;
    s.walls[wallId].push_back(r);
    return r.id;
}

} // namespace

// Forces the next access to re-read both tables, for use after rows were written to the store
// without updating the cache.
void invalidateSceneList()
{
    SceneList& s = sceneList();
    QMutexLocker lock(&s.mutex);
    s.loaded = false;
}

bool dropSceneRows(WALL_ID wallId)
{
    // Only the store is changed; the cache keeps the old rows until invalidateSceneList is called.
    // The current-scene delete runs only if the scene delete succeeded.
    return Store::exec(QStringLiteral("DELETE FROM wall_scenes WHERE wall = ?"), {wallId})
           && Store::exec(QStringLiteral("DELETE FROM wall_current_scenes WHERE wall = ?"), {wallId});
}

// Writes to the store only, not the cache. If the second insert fails, the new scene row remains
// but is not marked current, and false is returned.
bool addEmptyCurrentScene(WALL_ID wallId, const QString& name)
{
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("INSERT INTO wall_scenes (wall, name, content) VALUES (?, ?, ?)"),
                     {wallId, name, QString::fromUtf8(encode({}, {}))}))
        return false;
    return Store::exec(QStringLiteral("INSERT OR REPLACE INTO wall_current_scenes (wall, scene) VALUES (?, ?)"),
                       {wallId, q.lastInsertId()});
}

// Unlike VideoWallAddScene, this checks no permission, name length or scene limit. It returns the
// new id, or -1 if the insert failed.
COMMON_ID addSceneElsewhere(WALL_ID wallId, const std::string& name)
{
    COMMON_ID id = -1;
    {
        SceneList& s = sceneList();
        QMutexLocker lock(&s.mutex);
        id = insertScene(loadedList(), wallId, name, encode({}, {}));
    }
    // The event is raised after the lock is released, and only when a row was actually stored.
    if (id > 0)
        raiseSceneList(wallId);
    return id;
}

// Control Room: "Day Shift" (current, the seeded windows) and "Night Shift" (a window split
// 3 x 3 and one split 2 x 2); North and South one scene each; Card Wall an empty current one.
// Every seeded wall keeps at most 8 scenes.
void seedSceneList()
{
    // Store failures are ignored here. With current set, the new row also becomes its wall's
    // current scene.
    auto add = [](WALL_ID wallId, const char* name, const QByteArray& content, bool current) {
        QSqlQuery q(Store::db());
        Store::exec(q, QStringLiteral("INSERT INTO wall_scenes (wall, name, content) VALUES (?, ?, ?)"),
                    {wallId, QString::fromUtf8(name), QString::fromUtf8(content)});
        if (current)
            Store::exec(QStringLiteral("INSERT OR REPLACE INTO wall_current_scenes (wall, scene) VALUES (?, ?)"),
                        {wallId, q.lastInsertId()});
    };
    reloadScenes();
    std::vector<CVideoWallSceneWndBean> day;
    std::vector<CVideoWallLEDBean> dayLeds;
    // "Day Shift" copies wall 3's current windows and LED strips as they stand at this point.
    currentContent(3, day, dayLeds);
    add(3, "Day Shift", encode(day, dayLeds), true);

    std::vector<CVideoWallSceneWndBean> night(2);
    night[0].windowId = 1;
    night[0].windowNumber = 1;
    night[0].layout = 11;
    night[0].layer = 1030;
    night[0].area.setCoords(0, 0, 20160, 20160);
    night[0].boundId = 132;
    // Nine channels, one per sub-window index 0 to 8. The loop bound of 9 must match this array's
    // length.
    const CHN_ID nightChannels[] = {102, 103, 104, 110, 111, 113, 114, 117, 121};
    for (int i = 0; i < 9; ++i) {
        CVideoWallSceneSubWndInfo sub;
        sub.subWndIndex = i;
        sub.channelId = nightChannels[i];
        sub.playState = 2;
        night[0].subWnds[i] = sub;
    }
    night[1].windowId = 2;
    night[1].windowNumber = 2;
    night[1].layout = 3;
    night[1].layer = 1031;
    night[1].area.setCoords(20160, 0, 30240, 10080);
    night[1].boundId = 132;
    for (int i = 0; i < 2; ++i) {
        CVideoWallSceneSubWndInfo sub;
        sub.subWndIndex = i;
        // Only sub-window indexes 0 and 1 get a channel in this window.
        sub.channelId = i == 0 ? 170 : 171;
        sub.playState = 2;
        night[1].subWnds[i] = sub;
    }
    add(3, "Night Shift", encode(night, {}), false);
    add(1, "North Standard", encode({}, {}), true);
    std::vector<CVideoWallSceneWndBean> south;
    std::vector<CVideoWallLEDBean> southLeds;
    currentContent(2, south, southLeds);
    add(2, "South Standard", encode(south, southLeds), true);
    add(4, "Default", encode({}, {}), true);
    Store::exec(QStringLiteral("INSERT INTO wall_caps (wall, max_wnds, min_width, min_height, max_leds, led_lines, "
                               "led_bytes, overlap, split, roaming, open_mode) VALUES (4, 16, 0, 0, 0, 0, 0, 0, 1, 0, 1)"));
    // No WHERE clause, so every wall_caps row gets max_scenes = 8, including the wall 4 row
    // inserted just above.
    Store::exec(QStringLiteral("UPDATE wall_caps SET max_scenes = 8"));
    reloadScenes();
    // The seed rows were written straight to the store, so the cache is marked stale and the next
    // read picks them up.
    invalidateSceneList();
}

} // namespace wall
} // namespace svc

using namespace svc;

int CServiceManager::VideoWallGetSceneList(long long wallId, std::list<CVideoWallSceneInfo>& scenes)
{
    SVC_ENTER("VideoWallGetSceneList", wallId);
    // Not logged in returns success with nothing appended, where the other readers return
    // requireLogin's error.
    if (!sessionLoggedIn())
        return SVC_OK;
    wall::SceneList& s = wall::sceneList();
    QMutexLocker lock(&s.mutex);
    // loadedList returns the same object as sceneList, so comparing with s.walls.end() is
    // comparing against the loaded map's end. Rows are appended to scenes; the list is not cleared
    // first.
    auto it = wall::loadedList().walls.find(wallId);
    if (it == s.walls.end())
        return SVC_OK;
    for (const wall::SceneRow& r : it->second) {
        CVideoWallSceneInfo info;
        info.sceneId = r.id;
        info.wallId = wallId;
        info.name = r.name;
        scenes.push_back(info);
    }
    return SVC_OK;
}

int CServiceManager::VideoWallGetSceneInfo(long long wallId, long long sceneId, CVideoWallSceneInfo& scene)
{
    SVC_ENTER("VideoWallGetSceneInfo", wallId, sceneId);
    if (const int r = requireLogin())
        return r;
    wall::SceneList& s = wall::sceneList();
    QMutexLocker lock(&s.mutex);
    // Answered from the cache alone. An id belonging to another wall is not found.
    const wall::SceneRow* row = wall::findScene(wall::loadedList(), wallId, sceneId);
    if (!row)
        return SVC_ERR_NOT_FOUND;
    scene.sceneId = row->id;
    scene.wallId = wallId;
    scene.name = row->name;
    return SVC_OK;
}

int CServiceManager::VideoWallGetCurSceneInfo(long long wallId, CVideoWallSceneInfo& scene)
{
    SVC_ENTER("VideoWallGetCurSceneInfo", wallId);
    if (const int r = requireLogin())
        return r;
    CVideoWallInfo known;
    // An unknown wall is an error, but a known wall with no current scene still returns SVC_OK,
    // with sceneId -1 and an empty name.
    if (!wall::find(wallId, known))
        return SVC_ERR_NOT_FOUND;
    wall::SceneList& s = wall::sceneList();
    QMutexLocker lock(&s.mutex);
    wall::SceneList& list = wall::loadedList();
    auto cur = list.current.find(wallId);
    const wall::SceneRow* row = cur == list.current.end() ? nullptr : wall::findScene(list, wallId, cur->second);
    scene.wallId = wallId;
    scene.sceneId = row ? row->id : -1;
    scene.name = row ? row->name : std::string();
    return SVC_OK;
}

int CServiceManager::VideoWallAddScene(long long wallId, CVideoWallSceneInfo& scene)
{
    SVC_ENTER("VideoWallAddScene", wallId, QString::fromStdString(scene.name));
    CVideoWallInfo info;
    if (const int r = wall::enterSceneWrite(wallId, info))
        return r;
    if (!wall::validName(scene.name))
        return SVC_ERR_INVALID_PARAM;
    // The limit is computed before locking. The count is checked under the lock, so with a limit
    // of 8 and 8 cached rows the add returns SVC_ERR_RANGE.
    const int most = wall::mostScenes(info);
    COMMON_ID id = -1;
    {
        wall::SceneList& s = wall::sceneList();
        QMutexLocker lock(&s.mutex);
        wall::SceneList& list = wall::loadedList();
        if (static_cast<int>(list.walls[wallId].size()) >= most)
            return SVC_ERR_RANGE;
        // A new scene starts empty. VideoWallSaveScene is what later fills it with the wall's
        // windows.
        id = wall::insertScene(list, wallId, scene.name, wall::encode({}, {}));
        if (id < 0)
            return SVC_ERR_DB_OPERATE;
    }
    scene.sceneId = id;
    scene.wallId = wallId;
    wall::raiseSceneList(wallId);
    return SVC_OK;
}

int CServiceManager::VideoWallEditSceneName(long long wallId, CVideoWallSceneInfo& scene)
{
    SVC_ENTER("VideoWallEditSceneName", wallId, scene.sceneId, QString::fromStdString(scene.name));
    CVideoWallInfo info;
    if (const int r = wall::enterSceneWrite(wallId, info))
        return r;
    if (!wall::validName(scene.name))
        return SVC_ERR_INVALID_PARAM;
    {
        wall::SceneList& s = wall::sceneList();
        QMutexLocker lock(&s.mutex);
        wall::SceneRow* row = wall::findScene(wall::loadedList(), wallId, scene.sceneId);
        if (!row)
            return SVC_ERR_NOT_FOUND;
        // The store is updated before the cache, so a failed update leaves both with the old name.
        if (!Store::exec(QStringLiteral("UPDATE wall_scenes SET name = ? WHERE id = ?"),
                         {QString::fromStdString(scene.name), scene.sceneId}))
            return SVC_ERR_DB_OPERATE;
        row->name = scene.name;
    }
    wall::raiseSceneList(wallId);
    return SVC_OK;
}

int CServiceManager::VideoWallSaveScene(long long wallId, long long sceneId)
{
    SVC_ENTER("VideoWallSaveScene", wallId, sceneId);
    CVideoWallInfo info;
    if (const int r = wall::enterSceneWrite(wallId, info))
        return r;
    {
        wall::SceneList& s = wall::sceneList();
        QMutexLocker lock(&s.mutex);
        if (!wall::findScene(wall::loadedList(), wallId, sceneId))
            return SVC_ERR_NOT_FOUND;
        std::vector<CVideoWallSceneWndBean> wnds;
        std::vector<CVideoWallLEDBean> leds;
        // The wall's present windows and LED strips overwrite the scene's content. The name and
        // the current-scene mapping are unchanged.
        wall::currentContent(wallId, wnds, leds);
        if (!Store::exec(QStringLiteral("UPDATE wall_scenes SET content = ? WHERE id = ?"),
                         {QString::fromUtf8(wall::encode(wnds, leds)), sceneId}))
            return SVC_ERR_DB_OPERATE;
    }
    wall::raiseSceneList(wallId);
    return SVC_OK;
}

int CServiceManager::VideoWallEnableScene(long long wallId, long long sceneId)
{
    SVC_ENTER("VideoWallEnableScene", wallId, sceneId);
    CVideoWallInfo info;
    if (const int r = wall::enterSceneWrite(wallId, info))
        return r;
    // The lock stays held for the whole call, including replaceCurrent and its callback. Unlike
    // the other writes, no scene-list event is raised here.
    wall::SceneList& s = wall::sceneList();
    QMutexLocker lock(&s.mutex);
    wall::SceneList& list = wall::loadedList();
    if (!wall::findScene(list, wallId, sceneId))
        return SVC_ERR_NOT_FOUND;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT content FROM wall_scenes WHERE id = ?"), {sceneId}) || !q.next())
        return SVC_ERR_DB_OPERATE;
    std::vector<CVideoWallSceneWndBean> wnds;
    std::vector<CVideoWallLEDBean> leds;
    wall::decode(q.value(0).toString().toUtf8(), wnds, leds);
    // The callback records the scene as current in the store. The cache's current entry changes
    // only when replaceCurrent returns SVC_OK.
    const int r = wall::replaceCurrent(wallId, wnds, leds, [&]() {
        return Store::exec(QStringLiteral("INSERT OR REPLACE INTO wall_current_scenes (wall, scene) VALUES (?, ?)"),
                           {wallId, sceneId});
    });
    if (r == SVC_OK)
        list.current[wallId] = sceneId;
    return r;
}

int CServiceManager::VideoWallDelScene(long long wallId, std::list<CBatchTaskResult>& rows)
{
    // Ids are collected only for the entry log. Each row's outcome is reported in its own result
    // field.
    QStringList ids;
    for (const CBatchTaskResult& r : rows)
        ids << QString::number(r.id);
    SVC_ENTER("VideoWallDelScene", wallId, ids.join(QLatin1Char(' ')));
    CVideoWallInfo info;
    if (const int r = wall::enterSceneWrite(wallId, info))
        return r;
    bool any = false;
    {
        wall::SceneList& s = wall::sceneList();
        QMutexLocker lock(&s.mutex);
        wall::SceneList& list = wall::loadedList();
        // operator[] creates an empty entry for a wall with no rows, so every id then gets
        // SVC_ERR_NOT_FOUND.
        std::vector<wall::SceneRow>& scenes = list.walls[wallId];
        for (CBatchTaskResult& row : rows) {
            auto it = std::find_if(scenes.begin(), scenes.end(),
                                   [&](const wall::SceneRow& r) { return r.id == row.id; });
            // An id listed twice is deleted once; its second occurrence is no longer found and
            // gets SVC_ERR_NOT_FOUND.
            if (it == scenes.end()) {
                row.result = SVC_ERR_NOT_FOUND;
                continue;
            }
            // The scene row and its current-scene mapping are deleted together in one transaction.
            // The cache is changed only after that transaction succeeds.
            const bool ok = Store::transaction([&]() {
                return Store::exec(QStringLiteral("DELETE FROM wall_scenes WHERE id = ?"), {row.id})
                       && Store::exec(QStringLiteral("DELETE FROM wall_current_scenes WHERE wall = ? AND scene = ?"),
                                      {wallId, row.id});
            });
            if (!ok) {
                row.result = SVC_ERR_DB_OPERATE;
                continue;
            }
            auto cur = list.current.find(wallId);
            // Deleting the current scene leaves the wall with no current scene in the cache.
            if (cur != list.current.end() && cur->second == row.id)
                list.current.erase(cur);
            scenes.erase(it);
            row.result = SVC_OK;
            any = true;
        }
    }
    if (any)
        wall::raiseSceneList(wallId);
    // The call returns SVC_OK even if every row failed. Callers must check each row's result, and
    // the event fires only if at least one scene was removed.
    return SVC_OK;
}

int CServiceManager::GetPatrolStatus(long long wallId, int& running, tagPatrolStatus& status)
{
    SVC_ENTER("GetPatrolStatus", wallId);
    if (const int r = requireLogin())
        return r;
    CVideoWallInfo known;
    if (!wall::find(wallId, known))
        return SVC_ERR_NOT_FOUND;
    const wall::WallPatrol p = wall::wallPatrol(wallId);
    // running is 1 when the group patrol is on or the state is nonzero. For example, groupOn with
    // state 0 gives running 1 and PATROL_STATUS_STOPPED.
    running = p.groupOn || p.state != 0 ? 1 : 0;
    // State 1 maps to running, 2 to paused, and any other value to stopped.
    status = p.state == 1 ? PATROL_STATUS_RUNNING : p.state == 2 ? PATROL_STATUS_PAUSED : PATROL_STATUS_STOPPED;
    return SVC_OK;
}
