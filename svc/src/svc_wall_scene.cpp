// Video walls: capabilities, the current scene's windows with their sub-windows, and LED strips.
// Stored in the store, answered from memory; every change raises 47 (windows) or 48 (LEDs).
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include "svc_store.h"
#include "svc_wall.h"
#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>
#include <map>
#include <set>

namespace svc {
namespace wall {
namespace {

// Width and height of one screen in wall coordinates: a wall with C columns and R rows spans
// 0..C*10080 by 0..R*10080, so a 3×2 wall is 30240 by 20160 units.
constexpr int kUnitWallScene = 10080;
// Permission number passed to requirePermission before any window write.
constexpr int kWallPermissionWallScene = 8;
constexpr int kEventWnds = 47;
constexpr int kEventLeds = 48;
// Event type raised by raiseSceneChanged, with the wall id itself as the item.
constexpr int kEventScene = 46;

// Cached content of one wall. Windows are keyed by window id, which is unique within the wall.
// Strips are keyed by strip id, which replaceCurrent and the id helpers keep unique across all
// walls.
struct State
{
    CPMRCapability cap;
    std::map<int32_t, CVideoWallSceneWndBean> wnds;
    std::map<COMMON_ID, CVideoWallLEDBean> leds;
};

// The single process-wide cache. Every member is read and written only while mutex is held. walls
// is filled lazily by load and dropped when loaded is cleared.
struct Scenes
{
    QMutex mutex;
    // False until the first load and again after reloadScenes or invalidateScenes. The next call
    // to loaded() then re-reads the whole store.
    bool loaded = false;
    std::map<WALL_ID, State> walls;
    std::map<long long, int> refusedRows;   // test control: window id -> row result
    std::map<WALL_ID, WallPatrol> patrols;  // whole-wall patrols of this session
};

// Function-local static, so it is built on first use and shared by all callers.
Scenes& scenes()
{
    static Scenes s;
    return s;
}

// Reads four consecutive columns starting at first as x1, y1, x2, y2. setCoords makes right() and
// bottom() return x2 and y2 exactly, so the stores that write right() and bottom() round-trip
// without an off-by-one.
QRect rectOf(const QSqlQuery& q, int first)
{
    QRect r;
    r.setCoords(q.value(first).toInt(), q.value(first + 1).toInt(), q.value(first + 2).toInt(),
                q.value(first + 3).toInt());
    return r;
}

// Reads the store; the caller holds the mutex.
void load(Scenes& s)
{
    // The cache is cleared and marked loaded before any query. With the store closed the walls
    // stay empty but count as loaded, and the store is not read again until loaded is reset.
    s.walls.clear();
    s.loaded = true;
    if (!Store::isOpen())
        return;
    QSqlQuery c(Store::db());
    if (Store::exec(c, QStringLiteral("SELECT wall, max_wnds, min_width, min_height, max_leds, led_lines, led_bytes, "
                                      "overlap, split, roaming, open_mode, max_scenes FROM wall_caps"))) {
        while (c.next()) {
            // operator[] creates the wall entry, so a capability row alone is enough for a wall to
            // appear in the cache.
            CPMRCapability& cap = s.walls[c.value(0).toLongLong()].cap;
            cap.maxDecodeWnds = c.value(1).toInt();
            cap.minWndWidth = c.value(2).toInt();
            cap.minWndHeight = c.value(3).toInt();
            cap.maxLeds = c.value(4).toInt();
            cap.ledMaxLines = c.value(5).toInt();
            cap.ledTextBytes = c.value(6).toInt();
            cap.overlapSupported = c.value(7).toInt();
            cap.splitSupport = c.value(8).toInt();
            cap.roamingSupported = c.value(9).toInt();
            cap.openWndMode = c.value(10).toInt();
            cap.maxScenes = c.value(11).toInt();
        }
    }
    QSqlQuery w(Store::db());
    if (Store::exec(w, QStringLiteral("SELECT wall, id, kind, number, locked, name, layout, layer, x1, y1, x2, y2, "
                                      "bound, maximised, saved, patrol FROM wall_wnds"))) {
        while (w.next()) {
            CVideoWallSceneWndBean b;
            b.windowId = w.value(1).toInt();
            b.windowKind = w.value(2).toInt();
            b.windowNumber = w.value(3).toInt();
            b.locked = w.value(4).toInt();
            b.name = w.value(5).toString().toStdString();
            b.layout = w.value(6).toInt();
            b.layer = w.value(7).toInt();
            b.area = rectOf(w, 8);
            b.boundId = w.value(12).toLongLong();
            b.maximised = w.value(13).toInt();
            b.savedMark = w.value(14).toInt();
            b.patrolId = w.value(15).toLongLong();
            // A later row with the same wall and id replaces the earlier one in the map.
            s.walls[w.value(0).toLongLong()].wnds[b.windowId] = b;
        }
    }
    // Sub-windows are read after windows because each row is attached to an already loaded window.
    // Rows whose wall or window is not in the cache are skipped.
    QSqlQuery sw(Store::db());
    if (Store::exec(sw, QStringLiteral("SELECT wall, wnd, idx, channel, chn_type, stream, play_state, task_no, preset "
                                       "FROM wall_subwnds"))) {
        while (sw.next()) {
            auto wall = s.walls.find(sw.value(0).toLongLong());
            if (wall == s.walls.end())
                continue;
            auto wnd = wall->second.wnds.find(sw.value(1).toInt());
            if (wnd == wall->second.wnds.end())
                continue;
            CVideoWallSceneSubWndInfo sub;
            sub.subWndIndex = sw.value(2).toInt();
            sub.channelId = sw.value(3).toLongLong();
            sub.channelType = sw.value(4).toInt();
            sub.stream = sw.value(5).toInt();
            sub.playState = sw.value(6).toInt();
            sub.taskNo = sw.value(7).toInt();
            sub.preset = sw.value(8).toInt();
            // Keyed by sub-window index, so a repeated index keeps only the last row read.
            wnd->second.subWnds[sub.subWndIndex] = sub;
        }
    }
    QSqlQuery l(Store::db());
    if (Store::exec(l, QStringLiteral("SELECT id, wall, enable, saved, x1, y1, x2, y2, back_color, transparency, font, "
                                      "font_size, auto_size, font_color, spacing, align_h, align_v, move_mode, "
                                      "move_speed, content FROM wall_leds"))) {
        while (l.next()) {
            CVideoWallLEDBean led;
            led.ledId = l.value(0).toLongLong();
            led.enable = l.value(2).toInt();
            led.savedMark = l.value(3).toInt();
            led.area = rectOf(l, 4);
            led.backColor = l.value(8).toInt();
            led.transparency = l.value(9).toInt();
            led.fontInfo.font = l.value(10).toInt();
            led.fontInfo.fontSize = l.value(11).toInt();
            led.fontInfo.autoFontSize = l.value(12).toInt();
            led.fontInfo.fontColor = l.value(13).toInt();
            led.fontInfo.fontSpacing = l.value(14).toInt();
            led.fontInfo.alignH = l.value(15).toInt();
            led.fontInfo.alignV = l.value(16).toInt();
            led.fontInfo.moveMode = l.value(17).toInt();
            led.fontInfo.moveSpeed = l.value(18).toInt();
            led.content = l.value(19).toString().toStdString();
            // Strips are read last. Like capabilities, a strip creates its wall's entry if needed.
            s.walls[l.value(1).toLongLong()].leds[led.ledId] = led;
        }
    }
}

// Returns the cache, loading it first if needed. The caller must already hold mutex, because load
// does not lock.
Scenes& loaded()
{
    Scenes& s = scenes();
    if (!s.loaded)
        load(s);
    return s;
}

// Writes a window with its sub-windows; the caller runs it inside a transaction.
bool storeWndRows(WALL_ID wall, const CVideoWallSceneWndBean& b)
{
    const QRect& a = b.area;
    {
        // INSERT OR REPLACE writes the window row whether or not it exists yet.
        if (!Store::exec(QStringLiteral("INSERT OR REPLACE INTO wall_wnds (wall, id, kind, number, locked, name, layout, "
                                        "layer, x1, y1, x2, y2, bound, maximised, saved, patrol) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {wall, b.windowId, b.windowKind, b.windowNumber, b.locked, QString::fromStdString(b.name),
                          b.layout, b.layer, a.left(), a.top(), a.right(), a.bottom(), b.boundId, b.maximised,
                          b.savedMark, b.patrolId}))
            return false;
        // Old sub-window rows are deleted before the current ones are inserted, so sub-windows
        // removed from the bean also disappear from the store.
        if (!Store::exec(QStringLiteral("DELETE FROM wall_subwnds WHERE wall = ? AND wnd = ?"), {wall, b.windowId}))
            return false;
        // Each failed statement returns false at once, so the surrounding transaction sees the
        // failure and the rest is not written.
        for (const auto& kv : b.subWnds) {
            const CVideoWallSceneSubWndInfo& sub = kv.second;
            if (!Store::exec(QStringLiteral("INSERT INTO wall_subwnds (wall, wnd, idx, channel, chn_type, stream, "
                                            "play_state, task_no, preset) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {wall, b.windowId, kv.first, sub.channelId, sub.channelType, sub.stream, sub.playState,
                              sub.taskNo, sub.preset}))
                return false;
        }
        return true;
    }
}

// Single-window write wrapped in its own transaction. Batch callers use storeWndRows inside one
// shared transaction instead.
bool storeWnd(WALL_ID wall, const CVideoWallSceneWndBean& b)
{
    return Store::transaction([&]() { return storeWndRows(wall, b); });
}

bool deleteWnd(WALL_ID wall, int32_t id)
{
    // Sub-window rows go first, then the window row. With && the window row is left alone if the
    // first delete fails.
    return Store::transaction([&]() {
        return Store::exec(QStringLiteral("DELETE FROM wall_subwnds WHERE wall = ? AND wnd = ?"), {wall, id})
               && Store::exec(QStringLiteral("DELETE FROM wall_wnds WHERE wall = ? AND id = ?"), {wall, id});
    });
}

// Not wrapped in a transaction here; changeLeds and replaceCurrent call it inside theirs. The
// strip is keyed by id alone in the INSERT OR REPLACE, with its wall stored as a column.
bool storeLed(WALL_ID wall, const CVideoWallLEDBean& led)
{
    const QRect& a = led.area;
    const CVideoWallFontInfo& f = led.fontInfo;
    return Store::exec(QStringLiteral("INSERT OR REPLACE INTO wall_leds (id, wall, enable, saved, x1, y1, x2, y2, "
                                      "back_color, transparency, font, font_size, auto_size, font_color, spacing, "
                                      "align_h, align_v, move_mode, move_speed, content) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {led.ledId, wall, led.enable, led.savedMark, a.left(), a.top(), a.right(), a.bottom(),
                        led.backColor, led.transparency, f.font, f.fontSize, f.autoFontSize, f.fontColor,
                        f.fontSpacing, f.alignH, f.alignV, f.moveMode, f.moveSpeed,
                        QString::fromStdString(led.content)});
}

// Raises one event of the given type for a batch of ids, each with the wall as owner. An empty
// batch raises nothing. op is passed through: in this file 0 is used for additions, 1 for removals
// and 2 for changes.
void raiseItems(int type, WALL_ID wall, const std::vector<long long>& ids, int op)
{
    if (ids.empty())
        return;
    // The list is shared with the event, and its address also serves as the event's numeric id.
    // Passing the shared pointer along keeps the list alive after this function returns.
    auto items = std::make_shared<std::list<EventIdItem>>();
    for (long long id : ids) {
        EventIdItem item;
        item.objectId = id;
        item.ownerId = wall;
        items->push_back(item);
    }
    raiseEvent(EVENT_GROUP_WALL,
               CEventBean(type, static_cast<long long>(reinterpret_cast<quintptr>(items.get())), op), items);
}

// Number of panes the window's layout splits into, as counted against the decoder's window limit.
int paneCount(const CVideoWallSceneWndInfo& w)
{
    return CCommonUtil::GetWndCountByViewLayout(static_cast<tagVideoLayout>(w.layout));
}

// Strict comparisons, so rectangles that only share an edge do not overlap. For example, a right
// edge at 10080 and a neighbour's left edge at 10080 fail the first test.
bool overlaps(const QRect& a, const QRect& b)
{
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

// Rules every stored window follows: inside the wall, within the pane limit, no overlap where
// the decoder cannot overlap windows. `others` excludes the window itself.
int checkWnds(const CVideoWallInfo& info, const State& st, const std::vector<const CVideoWallSceneWndInfo*>& added,
              const std::set<int32_t>& replaced)
{
    // Panes and areas start from the stored windows, minus those being replaced (an edited
    // window's old self). The added windows are then checked one by one against everything
    // accumulated, so a batch may not overlap itself either.
    int panes = 0;
    std::vector<QRect> areas;
    for (const auto& kv : st.wnds) {
        if (replaced.count(kv.first))
            continue;
        panes += paneCount(kv.second);
        areas.push_back(kv.second.area);
    }
    for (const CVideoWallSceneWndInfo* w : added) {
        const QRect& a = w->area;
        // Example: on a 3-column, 2-row wall, right may be at most 30240 and bottom at most 20160.
        // An empty or inverted rectangle such as left 5000, right 5000 is rejected as well.
        if (a.left() < 0 || a.top() < 0 || a.right() > info.columns * kUnitWallScene || a.bottom() > info.rows * kUnitWallScene
            || a.left() >= a.right() || a.top() >= a.bottom())
            return SVC_ERR_INVALID_PARAM;
        // The overlap test runs only when the capability does not allow overlap. A wall with no
        // capability row has a default capability.
        if (!st.cap.overlapSupported)
            for (const QRect& o : areas)
                if (overlaps(a, o))
                    return SVC_ERR_NOT_SUPPORTED;
        panes += paneCount(*w);
        areas.push_back(a);
    }
    // A limit of 0 or less means no pane limit. Otherwise the total over kept and added windows
    // must not exceed it.
    if (st.cap.maxDecodeWnds > 0 && panes > st.cap.maxDecodeWnds)
        return SVC_ERR_RANGE;
    return SVC_OK;
}

// Entry checks of a window write: permission, a known wall.
int enterWrite(long long wallId, CVideoWallInfo& info)
{
    // A non-zero result from the permission check is returned as is. info is filled only when the
    // wall is known.
    if (const int r = requirePermission(kWallPermissionWallScene))
        return r;
    return find(wallId, info) ? SVC_OK : SVC_ERR_NOT_FOUND;
}

// Largest id plus one, starting at 1. Example: windows {1, 2, 5} give 6. Deleting the highest
// window lets its id be handed out again.
int32_t nextWndId(const State& st)
{
    return st.wnds.empty() ? 1 : st.wnds.rbegin()->first + 1;
}

// Starts from the old bean when one is given, then overwrites only the CVideoWallSceneWndInfo
// part. Members found only in the bean type keep their old values on an edit and take their
// defaults on an add.
CVideoWallSceneWndBean beanOf(const CVideoWallSceneWndInfo& info, const CVideoWallSceneWndBean* old)
{
    CVideoWallSceneWndBean b;
    if (old)
        b = *old;
    static_cast<CVideoWallSceneWndInfo&>(b) = info;
    return b;
}

} // namespace

// Only marks the cache stale; the next read reloads it from the store. Test refusals and patrols
// are kept.
void reloadScenes()
{
    Scenes& s = scenes();
    QMutexLocker lock(&s.mutex);
    s.loaded = false;
}

// Like reloadScenes, but also drops the test-control refusals and the session's wall patrols.
void invalidateScenes()
{
    Scenes& s = scenes();
    QMutexLocker lock(&s.mutex);
    s.loaded = false;
    s.refusedRows.clear();
    s.patrols.clear();
    refuseLedDeleteRow(0, 0);
}

CPMRCapability capability(WALL_ID wall)
{
    CVideoWallInfo info;
    // The wall must be known before the cache is consulted. Otherwise an all-default capability is
    // returned.
    if (!find(wall, info))
        return CPMRCapability();
    Scenes& s = scenes();
    QMutexLocker lock(&s.mutex);
    auto it = loaded().walls.find(wall);
    // A known wall without a capability row gets default values, and then its layouts as below.
    CPMRCapability cap = it == s.walls.end() ? CPMRCapability() : it->second.cap;
    // A decoding unit splits into 1, 4, 6, 9 or 16; the decoders' outputs into 1, 4 or 9.
    if (info.wallType == VIDEO_WALL_KT)
        cap.layouts = {0, 3, 8, 11, 15};
    else
        cap.layouts = {0, 3, 11};
    return cap;
}

// Writes demo rows straight to the store and ignores the results. The cache picks them up on its
// next load.
void seedScenes()
{
    struct Cap { WALL_ID wall; int maxWnds, minW, minH, leds, lines, bytes, overlap, split, roaming, open; };
    // Fields follow the Cap order: maxWnds, minW, minH, leds, lines, bytes, overlap, split,
    // roaming, open. Only the third wall allows overlap, which the third Control Room window below
    // relies on.
    const Cap caps[] = {{1, 16, 0, 0, 0, 0, 0, 0, 1, 0, 1},
                        {2, 16, 0, 0, 0, 0, 0, 1, 2, 0, 2},
                        {3, 16, 352, 288, 4, 3, 300, 1, 2, 1, 3}};
    for (const Cap& c : caps)
        Store::exec(QStringLiteral("INSERT INTO wall_caps (wall, max_wnds, min_width, min_height, max_leds, led_lines, "
                                   "led_bytes, overlap, split, roaming, open_mode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {c.wall, c.maxWnds, c.minW, c.minH, c.leds, c.lines, c.bytes, c.overlap, c.split, c.roaming, c.open});
    // Control Room: a single window, a window split in four over two screens, a window across four.
    struct Wnd { int id, number, layout, layer, x1, y1, x2, y2; };
    // The third window spans 5040..15120 on both axes, so it overlaps the first two windows. That
    // is accepted on wall 3 because its capability has overlap set.
    const Wnd wnds[] = {{1, 1, 0, 1030, 0, 0, 10080, 10080},
                        {2, 2, 3, 1025, 10080, 0, 30240, 10080},
                        {3, 3, 0, 1027, 5040, 5040, 15120, 15120}};
    for (const Wnd& w : wnds) {
        CVideoWallSceneWndBean b;
        b.windowId = w.id;
        b.windowNumber = w.number;
        b.layout = w.layout;
        b.layer = w.layer;
        b.area.setCoords(w.x1, w.y1, w.x2, w.y2);
        b.boundId = 132;
        // Only the four-way window gets sub-windows, one channel per pane index 0..3.
        if (w.layout == 3) {
            const CHN_ID chns[] = {102, 103, 110, 113};
            for (int i = 0; i < 4; ++i) {
                CVideoWallSceneSubWndInfo sub;
                sub.subWndIndex = i;
                sub.channelId = chns[i];
                sub.playState = 2;
                b.subWnds[i] = sub;
            }
        }
        storeWndRows(3, b);
    }
    // South offers splicing: one window over its first two screens.
    CVideoWallSceneWndBean south;
    south.windowId = 1;
    south.windowNumber = 1;
    south.area.setCoords(0, 0, 20160, 10080);
    // South has a single window two screens wide (0..20160).
    south.boundId = org::furtherChannelId(130, 3);
    storeWndRows(2, south);
    CVideoWallLEDBean welcome;
    welcome.ledId = 1;
    // The welcome strip runs the full 30240-unit width across the bottom band of the wall.
    welcome.area.setCoords(0, 17000, 30240, 20160);
    welcome.backColor = 0x0000ff;
    welcome.transparency = 50;
    welcome.fontInfo.fontColor = 0xffff00;
    welcome.fontInfo.fontSize = 2;
    welcome.fontInfo.alignH = 1;
    welcome.fontInfo.alignV = 1;
    welcome.content = "Welcome\rControl Room";
    storeLed(3, welcome);
    CVideoWallLEDBean notice;
    notice.ledId = 2;
    // Stored disabled, so the seed has both an enabled and a disabled strip.
    notice.enable = 0;
    notice.area.setCoords(20160, 10080, 30240, 12000);
    notice.fontInfo.fontSize = 1;
    notice.content = "Maintenance tonight";
    storeLed(3, notice);
}

// ---- test control -------------------------------------------------------------------------

void refuseDeleteRow(long long windowId, int code)
{
    // Makes VideoWallDelSceneWnd report code for this window id instead of deleting it, on every
    // wall, until invalidateScenes clears the map.
    Scenes& s = scenes();
    QMutexLocker lock(&s.mutex);
    s.refusedRows[windowId] = code;
}

// Stores a window as if another client had changed it, then raises the window event. A negative id
// gets the next free id and is written back into wnd.
int storeWndElsewhere(WALL_ID wallId, CVideoWallSceneWndBean& wnd)
{
    // op stays 2 (change) when the window already exists. It becomes 0 (add) when the id is new or
    // was assigned here.
    int op = 2;
    {
        Scenes& s = scenes();
        QMutexLocker lock(&s.mutex);
        // operator[] creates the wall's cache entry if missing, even for an unknown wall.
        State& st = loaded().walls[wallId];
        if (wnd.windowId < 0 || st.wnds.count(wnd.windowId) == 0) {
            op = 0;
            if (wnd.windowId < 0)
                wnd.windowId = nextWndId(st);
        }
        if (!storeWnd(wallId, wnd))
            return SVC_ERR_DB_OPERATE;
        // The cache is updated only after the store write succeeds.
        st.wnds[wnd.windowId] = wnd;
    }
    // Raised after the lock is released, so event handlers never run while the mutex is held.
    raiseItems(kEventWnds, wallId, {wnd.windowId}, op);
    return SVC_OK;
}

int removeWndElsewhere(WALL_ID wallId, int32_t windowId)
{
    {
        Scenes& s = scenes();
        QMutexLocker lock(&s.mutex);
        State& st = loaded().walls[wallId];
        // The cache entry is erased first; an unknown id returns before any store access.
        if (st.wnds.erase(windowId) == 0)
            return SVC_ERR_NOT_FOUND;
        deleteWnd(wallId, windowId);
    }
    raiseItems(kEventWnds, wallId, {windowId}, 1);
    return SVC_OK;
}

// Stores a strip as if another client had changed it. A negative id is replaced by the next id
// across all walls and written back into led.
int storeLedElsewhere(WALL_ID wallId, CVideoWallLEDBean& led)
{
    int op = 2;
    {
        Scenes& s = scenes();
        QMutexLocker lock(&s.mutex);
        State& st = loaded().walls[wallId];
        if (led.ledId < 0) {
            // Example: wall 3 holds strips {1, 2} and wall 4 holds {7}; next becomes 8.
            COMMON_ID next = 1;
            for (const auto& w : s.walls)
                if (!w.second.leds.empty())
                    next = std::max(next, w.second.leds.rbegin()->first + 1);
            led.ledId = next;
        }
        // A strip id not yet on this wall is reported as an addition (op 0), otherwise as a change
        // (op 2).
        if (st.leds.count(led.ledId) == 0)
            op = 0;
        if (!storeLed(wallId, led))
            return SVC_ERR_DB_OPERATE;
        st.leds[led.ledId] = led;
    }
    raiseItems(kEventLeds, wallId, {led.ledId}, op);
    return SVC_OK;
}

// Writes the whole capability row, including max_scenes, then mirrors it into the cache. No event
// is raised.
int setCapability(WALL_ID wallId, const CPMRCapability& c)
{
    Scenes& s = scenes();
    QMutexLocker lock(&s.mutex);
    if (!Store::exec(QStringLiteral("INSERT OR REPLACE INTO wall_caps (wall, max_wnds, min_width, min_height, max_leds, "
                                    "led_lines, led_bytes, overlap, split, roaming, open_mode, max_scenes) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {wallId, c.maxDecodeWnds, c.minWndWidth, c.minWndHeight, c.maxLeds, c.ledMaxLines,
                      c.ledTextBytes, c.overlapSupported, c.splitSupport, c.roamingSupported, c.openWndMode,
                      c.maxScenes}))
        return SVC_ERR_DB_OPERATE;
    // loaded() runs after the store write. If the cache was stale, the reload already contains the
    // new row, and the assignment repeats it.
    loaded().walls[wallId].cap = c;
    return SVC_OK;
}

// Applies fn to a copy of one stored window. A non-zero result from fn is returned unchanged and
// nothing is written. If the copy comes back equal to the stored bean, nothing is written and no
// event is raised.
int changeWnd(WALL_ID wallId, int32_t windowId, const std::function<int(CVideoWallSceneWndBean&)>& fn)
{
    {
        Scenes& s = scenes();
        QMutexLocker lock(&s.mutex);
        auto wallIt = loaded().walls.find(wallId);
        if (wallIt == s.walls.end())
            return SVC_ERR_NOT_FOUND;
        auto w = wallIt->second.wnds.find(windowId);
        if (w == wallIt->second.wnds.end())
            return SVC_ERR_NOT_FOUND;
        CVideoWallSceneWndBean b = w->second;
        if (const int r = fn(b))
            return r;
        // Skipping equal beans avoids a store write and a change event for a no-op.
        if (b == w->second)
            return SVC_OK;
        if (!storeWnd(wallId, b))
            return SVC_ERR_DB_OPERATE;
        w->second = b;
    }
    raiseItems(kEventWnds, wallId, {windowId}, 2);
    return SVC_OK;
}

// Generic strip edit. fn sees the wall's capability, its current strips and the next free id
// across all walls, and fills strips to store and ids to remove. Everything is written in one
// transaction and reported under the caller's op.
int changeLeds(WALL_ID wallId, int op,
               const std::function<int(const CPMRCapability&, const std::map<COMMON_ID, CVideoWallLEDBean>&, COMMON_ID,
                                       std::vector<CVideoWallLEDBean>&, std::vector<COMMON_ID>&)>& fn)
{
    std::vector<long long> ids;
    {
        Scenes& s = scenes();
        QMutexLocker lock(&s.mutex);
        // operator[] creates an empty wall entry if none is cached, so fn always gets a valid
        // capability and map.
        State& st = loaded().walls[wallId];
        COMMON_ID next = 1;
        for (const auto& w : s.walls)
            if (!w.second.leds.empty())
                next = std::max(next, w.second.leds.rbegin()->first + 1);
        std::vector<CVideoWallLEDBean> store;
        std::vector<COMMON_ID> removed;
        // A non-zero result from fn aborts before any store access.
        if (const int r = fn(st.cap, st.leds, next, store, removed))
            return r;
        const bool ok = Store::transaction([&]() {
            for (const CVideoWallLEDBean& led : store)
                if (!storeLed(wallId, led))
                    return false;
            for (COMMON_ID id : removed)
                if (!Store::exec(QStringLiteral("DELETE FROM wall_leds WHERE wall = ? AND id = ?"), {wallId, id}))
                    return false;
            return true;
        });
        if (!ok)
            return SVC_ERR_DB_OPERATE;
        // The cache changes only after the transaction succeeded. Stored and removed ids go into
        // one event batch with the same op.
        for (const CVideoWallLEDBean& led : store) {
            st.leds[led.ledId] = led;
            ids.push_back(led.ledId);
        }
        for (COMMON_ID id : removed) {
            st.leds.erase(id);
            ids.push_back(id);
        }
    }
    raiseItems(kEventLeds, wallId, ids, op);
    return SVC_OK;
}

// Runs fn on the wall's patrol record, creating a default record on first use, and returns fn's
// result. A patrol counts as running while groupOn is set or state is non-zero.
int changeWallPatrol(WALL_ID wallId, const std::function<int(WallPatrol&)>& fn)
{
    CVideoWallInfo known;
    if (!find(wallId, known))
        return SVC_ERR_NOT_FOUND;
    bool stopped = false;
    int r = SVC_OK;
    {
        Scenes& s = scenes();
        QMutexLocker lock(&s.mutex);
        WallPatrol& p = s.patrols[wallId];
        const bool before = p.groupOn || p.state != 0;
        r = fn(p);
        // Example: groupOn true before, and after fn both groupOn false and state 0, gives stopped
        // = true. A patrol that was not running cannot become stopped.
        stopped = before && !(p.groupOn || p.state != 0);
    }
    // The end of a group patrol reaches every client as a change of the wall's scene.
    if (stopped)
        raiseSceneChanged(wallId);
    return r;
}

// Single-item event of type 46 whose object is the wall itself, with op 2.
void raiseSceneChanged(WALL_ID wallId)
{
    raiseItems(kEventScene, wallId, {wallId}, 2);
}

WallPatrol wallPatrol(WALL_ID wallId)
{
    Scenes& s = scenes();
    QMutexLocker lock(&s.mutex);
    auto it = s.patrols.find(wallId);
    // A wall with no record gets a default patrol; reading does not create an entry.
    return it == s.patrols.end() ? WallPatrol() : it->second;
}

// Replaces the patrol record and always raises a scene change, even if the record is unchanged.
void setWallPatrol(WALL_ID wallId, const WallPatrol& patrol)
{
    {
        Scenes& s = scenes();
        QMutexLocker lock(&s.mutex);
        s.patrols[wallId] = patrol;
    }
    raiseSceneChanged(wallId);
}

// Appends to the output vectors without clearing them; an unknown wall appends nothing.
void currentContent(WALL_ID wallId, std::vector<CVideoWallSceneWndBean>& wnds, std::vector<CVideoWallLEDBean>& leds)
{
    Scenes& s = scenes();
    QMutexLocker lock(&s.mutex);
    auto it = loaded().walls.find(wallId);
    if (it == s.walls.end())
        return;
    for (const auto& kv : it->second.wnds)
        wnds.push_back(kv.second);
    for (const auto& kv : it->second.leds)
        leds.push_back(kv.second);
}

// Replaces the wall's whole current content with the given windows and strips in one transaction,
// after which the cache is swapped. Windows keep their ids, while strips are renumbered.
int replaceCurrent(WALL_ID wallId, const std::vector<CVideoWallSceneWndBean>& wnds,
                   const std::vector<CVideoWallLEDBean>& leds, const std::function<bool()>& alsoStore)
{
    std::vector<long long> removed, added, kept, ledRemoved, ledAdded;
    {
        Scenes& s = scenes();
        QMutexLocker lock(&s.mutex);
        State& st = loaded().walls[wallId];
        // next is computed before anything is deleted and includes this wall's old strips.
        // Example: old strips 1 and 2 give next 3, so two new strips get ids 3 and 4.
        COMMON_ID next = 1;
        for (const auto& w : s.walls)
            if (!w.second.leds.empty())
                next = std::max(next, w.second.leds.rbegin()->first + 1);
        std::map<int32_t, CVideoWallSceneWndBean> newWnds;
        // Keyed by windowId, so a repeated id keeps the last window given.
        for (const CVideoWallSceneWndBean& b : wnds)
            newWnds[b.windowId] = b;
        // Strips get fresh ids: ids are unique over all walls.
        std::map<COMMON_ID, CVideoWallLEDBean> newLeds;
        for (CVideoWallLEDBean led : leds) {
            led.ledId = next++;
            newLeds[led.ledId] = led;
        }
        const bool ok = Store::transaction([&]() {
            if (!Store::exec(QStringLiteral("DELETE FROM wall_subwnds WHERE wall = ?"), {wallId})
                || !Store::exec(QStringLiteral("DELETE FROM wall_wnds WHERE wall = ?"), {wallId})
                || !Store::exec(QStringLiteral("DELETE FROM wall_leds WHERE wall = ?"), {wallId}))
                return false;
            for (const auto& kv : newWnds)
                if (!storeWndRows(wallId, kv.second))
                    return false;
            for (const auto& kv : newLeds)
                if (!storeLed(wallId, kv.second))
                    return false;
            // alsoStore runs inside the same transaction. Returning false undoes every delete and
            // insert above.
            return !alsoStore || alsoStore();
        });
        if (!ok)
            return SVC_ERR_DB_OPERATE;
        // Old windows are split into kept (id still present) and removed. New ids not previously
        // present count as added.
        for (const auto& kv : st.wnds)
            (newWnds.count(kv.first) ? kept : removed).push_back(kv.first);
        for (const auto& kv : newWnds)
            if (!st.wnds.count(kv.first))
                added.push_back(kv.first);
        // Strips are never matched: every old strip is reported removed and every new one added.
        for (const auto& kv : st.leds)
            ledRemoved.push_back(kv.first);
        for (const auto& kv : newLeds)
            ledAdded.push_back(kv.first);
        st.wnds = newWnds;
        st.leds = newLeds;
    }
    // The scene event goes out first, then removals, additions and changes, all after the lock is
    // released.
    raiseSceneChanged(wallId);
    raiseItems(kEventWnds, wallId, removed, 1);
    raiseItems(kEventWnds, wallId, added, 0);
    raiseItems(kEventWnds, wallId, kept, 2);
    raiseItems(kEventLeds, wallId, ledRemoved, 1);
    raiseItems(kEventLeds, wallId, ledAdded, 0);
    return SVC_OK;
}

// Deletes every row of the wall from the five tables and stops at the first failure. It opens no
// transaction of its own.
bool dropWallRows(WALL_ID wallId)
{
    const char* const tables[] = {"wall_subwnds", "wall_wnds", "wall_leds", "wall_caps", "wall_screens"};
    for (const char* t : tables)
        if (!Store::exec(QStringLiteral("DELETE FROM %1 WHERE wall = ?").arg(QLatin1String(t)), {wallId}))
            return false;
    return true;
}

// Drops only the cached content and patrol. The store rows are handled by dropWallRows.
void forgetWall(WALL_ID wallId)
{
    Scenes& s = scenes();
    QMutexLocker lock(&s.mutex);
    s.walls.erase(wallId);
    s.patrols.erase(wallId);
}

// Deletes windows and strips that no longer fit a wall of the given size, from the store and then
// the cache. It returns false at the first failed delete, keeping the earlier removals.
bool dropOutside(WALL_ID wallId, int columns, int rows)
{
    Scenes& s = scenes();
    QMutexLocker lock(&s.mutex);
    State& st = loaded().walls[wallId];
    // Example: 2 columns and 1 row give 0..20160 by 0..10080. The seeded window spanning
    // 10080..30240 would then be dropped.
    const QRect wallArea(QPoint(0, 0), QPoint(columns * kUnitWallScene, rows * kUnitWallScene));
    // Edges equal to the wall's bounds count as inside, matching the limits used by checkWnds.
    auto inside = [&](const QRect& a) {
        return a.left() >= wallArea.left() && a.top() >= wallArea.top() && a.right() <= wallArea.right()
               && a.bottom() <= wallArea.bottom();
    };
    // Ids are collected first and erased afterwards, because erasing while iterating the maps
    // would invalidate the loop.
    std::vector<int32_t> wnds;
    std::vector<COMMON_ID> leds;
    for (const auto& kv : st.wnds)
        if (!inside(kv.second.area))
            wnds.push_back(kv.first);
    for (const auto& kv : st.leds)
        if (!inside(kv.second.area))
            leds.push_back(kv.first);
    for (int32_t id : wnds) {
        if (!Store::exec(QStringLiteral("DELETE FROM wall_subwnds WHERE wall = ? AND wnd = ?"), {wallId, id})
            || !Store::exec(QStringLiteral("DELETE FROM wall_wnds WHERE wall = ? AND id = ?"), {wallId, id}))
            return false;
        // Each window leaves the cache only after both of its deletes succeeded, so cache and
        // store stay in step up to a failure.
        st.wnds.erase(id);
    }
    for (COMMON_ID id : leds) {
        if (!Store::exec(QStringLiteral("DELETE FROM wall_leds WHERE wall = ? AND id = ?"), {wallId, id}))
            return false;
        st.leds.erase(id);
    }
    return true;
}

} // namespace wall
} // namespace svc

using namespace svc;

int CServiceManager::VideoWallGetList(std::list<CVideoWallInfo>& walls)
{
    SVC_ENTER("VideoWallGetList");
    // Without a login the call succeeds with nothing added to walls.
    if (!sessionLoggedIn())
        return SVC_OK;
    for (const CVideoWallInfo& w : wall::all())
        walls.push_back(w);
    return SVC_OK;
}

int CServiceManager::VideoWallGetCap(CVideoWallInfo& wallInfo, CPMRCapability& cap)
{
    SVC_ENTER("VideoWallGetCap", wallInfo.wallId);
    if (!sessionLoggedIn())
        return SVC_OK;
    CVideoWallInfo known;
    // An unknown wall with a positive id is an error. An id of zero or less is a wall not yet
    // created, answered from its type and decoder.
    if (!wall::find(wallInfo.wallId, known)) {
        // A wall not yet added: the limits of its kind and device.
        if (wallInfo.wallId > 0)
            return SVC_ERR_NOT_FOUND;
        return wall::deviceCapability(wallInfo.wallType, wallInfo.decoderId, cap);
    }
    // The stored capability is completed from the wall's own information before it is returned.
    CPMRCapability c = wall::capability(wallInfo.wallId);
    wall::completeCapability(known, c);
    cap = c;
    return SVC_OK;
}

int CServiceManager::VideoWallGetCurScene(long long wallId, tagVideoWallType type, CVideoWallScene& scene)
{
    SVC_ENTER("VideoWallGetCurScene", wallId, type);
    if (!sessionLoggedIn())
        return SVC_OK;
    CVideoWallInfo known;
    if (!wall::find(wallId, known))
        return SVC_ERR_NOT_FOUND;
    // The lock is held for the rest of the call, across loaded() and the copies.
    wall::Scenes& s = wall::scenes();
    QMutexLocker lock(&s.mutex);
    // The scene, its group and the wall share the wall's id.
    scene.sceneId = wallId;
    scene.wallId = wallId;
    scene.name = known.name;
    scene.groupId = wallId;
    // Cleared before filling, so a wall with no cached content returns an empty scene with SVC_OK.
    scene.wnds.clear();
    scene.leds.clear();
    auto it = wall::loaded().walls.find(wallId);
    if (it == s.walls.end())
        return SVC_OK;
    for (const auto& kv : it->second.wnds)
        scene.wnds.push_back(kv.second);
    for (const auto& kv : it->second.leds)
        scene.leds.push_back(kv.second);
    return SVC_OK;
}

int CServiceManager::VideoWallGetSceneWndList(long long wallId, std::list<CVideoWallSceneWndBean>& wnds)
{
    SVC_ENTER("VideoWallGetSceneWndList", wallId);
    // Unlike VideoWallGetSceneWnd, the lists answer an empty result with SVC_OK when no one is
    // logged in, and also for an unknown wall.
    if (!sessionLoggedIn())
        return SVC_OK;
    wall::Scenes& s = wall::scenes();
    QMutexLocker lock(&s.mutex);
    auto it = wall::loaded().walls.find(wallId);
    if (it == s.walls.end())
        return SVC_OK;
    for (const auto& kv : it->second.wnds)
        wnds.push_back(kv.second);
    return SVC_OK;
}

int CServiceManager::VideoWallGetSceneWnd(long long wallId, int wnd, CVideoWallSceneWndBean& bean)
{
    SVC_ENTER("VideoWallGetSceneWnd", wallId, wnd);
    // A single-window read without a login returns the error from requireLogin.
    if (const int r = requireLogin())
        return r;
    wall::Scenes& s = wall::scenes();
    QMutexLocker lock(&s.mutex);
    auto it = wall::loaded().walls.find(wallId);
    if (it == s.walls.end())
        return SVC_ERR_NOT_FOUND;
    auto w = it->second.wnds.find(wnd);
    if (w == it->second.wnds.end())
        return SVC_ERR_NOT_FOUND;
    bean = w->second;
    return SVC_OK;
}

int CServiceManager::VideoWallAddSceneWnd(long long wallId, CVideoWallSceneWndInfo& wnd)
{
    const QRect& a = wnd.area;
    SVC_ENTER("VideoWallAddSceneWnd", wallId, a.left(), a.top(), a.right(), a.bottom(), wnd.boundId, wnd.windowNumber,
              wnd.layer);
    CVideoWallInfo info;
    if (const int r = wall::enterWrite(wallId, info))
        return r;
    {
        wall::Scenes& s = wall::scenes();
        QMutexLocker lock(&s.mutex);
        wall::State& st = wall::loaded().walls[wallId];
        // The new window is checked against all stored windows, with nothing replaced.
        if (const int r = wall::checkWnds(info, st, {&wnd}, {}))
            return r;
        CVideoWallSceneWndBean b = wall::beanOf(wnd, nullptr);
        b.windowId = wall::nextWndId(st);
        if (!wall::storeWnd(wallId, b))
            return SVC_ERR_DB_OPERATE;
        st.wnds[b.windowId] = b;
        // The assigned id is written back into the caller's window.
        wnd.windowId = b.windowId;
    }
    wall::raiseItems(wall::kEventWnds, wallId, {wnd.windowId}, 0);
    return SVC_OK;
}

int CServiceManager::VideoWallAddSceneWnds(long long wallId, std::list<CVideoWallSceneWndInfo>& wnds)
{
    SVC_ENTER("VideoWallAddSceneWnds", wallId, static_cast<int>(wnds.size()));
    CVideoWallInfo info;
    if (const int r = wall::enterWrite(wallId, info))
        return r;
    std::vector<long long> ids;
    {
        wall::Scenes& s = wall::scenes();
        QMutexLocker lock(&s.mutex);
        wall::State& st = wall::loaded().walls[wallId];
        std::vector<const CVideoWallSceneWndInfo*> added;
        for (const CVideoWallSceneWndInfo& w : wnds)
            added.push_back(&w);
        // All new windows are validated together before any id is assigned or any row is written,
        // so a batch is accepted or refused as a whole.
        if (const int r = wall::checkWnds(info, st, added, {}))
            return r;
        int32_t next = wall::nextWndId(st);
        std::vector<CVideoWallSceneWndBean> beans;
        for (CVideoWallSceneWndInfo& w : wnds) {
            CVideoWallSceneWndBean b = wall::beanOf(w, nullptr);
            b.windowId = next++;
            beans.push_back(b);
        }
        // One transaction for the batch, so a failed row leaves none of the new windows in the
        // store.
        const bool ok = Store::transaction([&]() {
            for (const CVideoWallSceneWndBean& b : beans)
                if (!wall::storeWndRows(wallId, b))
                    return false;
            return true;
        });
        if (!ok)
            return SVC_ERR_DB_OPERATE;
        auto it = wnds.begin();
        for (const CVideoWallSceneWndBean& b : beans) {
            st.wnds[b.windowId] = b;
            (it++)->windowId = b.windowId;
            ids.push_back(b.windowId);
        }
    }
    wall::raiseItems(wall::kEventWnds, wallId, ids, 0);
    return SVC_OK;
}

int CServiceManager::VideoWallEditSceneWnd(long long wallId, CVideoWallSceneWndInfo& wnd)
{
    const QRect& a = wnd.area;
    SVC_ENTER("VideoWallEditSceneWnd", wallId, wnd.windowId, a.left(), a.top(), a.right(), a.bottom());
    CVideoWallInfo info;
    if (const int r = wall::enterWrite(wallId, info))
        return r;
    {
        wall::Scenes& s = wall::scenes();
        QMutexLocker lock(&s.mutex);
        wall::State& st = wall::loaded().walls[wallId];
        auto old = st.wnds.find(wnd.windowId);
        if (old == st.wnds.end())
            return SVC_ERR_NOT_FOUND;
        // The window's own id is excluded from the check, so moving it within or next to its old
        // area does not count as overlapping itself.
        if (const int r = wall::checkWnds(info, st, {&wnd}, {wnd.windowId}))
            return r;
        // The old bean is the base, so only the CVideoWallSceneWndInfo part is replaced.
        CVideoWallSceneWndBean b = wall::beanOf(wnd, &old->second);
        if (!wall::storeWnd(wallId, b))
            return SVC_ERR_DB_OPERATE;
        old->second = b;
    }
    wall::raiseItems(wall::kEventWnds, wallId, {wnd.windowId}, 2);
    return SVC_OK;
}

// Deletes windows row by row and records each outcome in row.result. The call itself returns
// SVC_OK even when rows fail, and only deleted ids are reported in the event.
int CServiceManager::VideoWallDelSceneWnd(long long wallId, std::list<CBatchTaskResult>& rows)
{
    QStringList ids;
    for (const CBatchTaskResult& r : rows)
        ids << QString::number(r.id);
    SVC_ENTER("VideoWallDelSceneWnd", wallId, ids.join(QLatin1Char(' ')));
    CVideoWallInfo info;
    if (const int r = wall::enterWrite(wallId, info))
        return r;
    std::vector<long long> deleted;
    {
        wall::Scenes& s = wall::scenes();
        QMutexLocker lock(&s.mutex);
        wall::State& st = wall::loaded().walls[wallId];
        for (CBatchTaskResult& row : rows) {
            // A refused id takes the configured code and is neither looked up nor deleted.
            auto refused = s.refusedRows.find(row.id);
            if (refused != s.refusedRows.end()) {
                row.result = refused->second;
                continue;
            }
            // row.id is 64-bit while window ids are 32-bit. An id outside that range is reported
            // not found instead of being truncated onto another window.
            auto w = row.id >= INT32_MIN && row.id <= INT32_MAX ? st.wnds.find(static_cast<int32_t>(row.id))
                                                                 : st.wnds.end();
            if (w == st.wnds.end()) {
                row.result = SVC_ERR_NOT_FOUND;
                continue;
            }
            if (!wall::deleteWnd(wallId, w->first)) {
                row.result = SVC_ERR_DB_OPERATE;
                continue;
            }
            // The cache entry is erased only after the store delete succeeded.
            st.wnds.erase(w);
            row.result = SVC_OK;
            deleted.push_back(row.id);
        }
    }
    wall::raiseItems(wall::kEventWnds, wallId, deleted, 1);
    return SVC_OK;
}

int CServiceManager::VideoWallSetLayer(long long wallId, int wnd, int layer)
{
    SVC_ENTER("VideoWallSetLayer", wallId, wnd, layer);
    CVideoWallInfo info;
    if (const int r = wall::enterWrite(wallId, info))
        return r;
    {
        wall::Scenes& s = wall::scenes();
        QMutexLocker lock(&s.mutex);
        wall::State& st = wall::loaded().walls[wallId];
        auto w = st.wnds.find(wnd);
        if (w == st.wnds.end())
            return SVC_ERR_NOT_FOUND;
        // Only the layer changes, and checkWnds is not run because the area stays the same.
        CVideoWallSceneWndBean b = w->second;
        b.layer = layer;
        if (!wall::storeWnd(wallId, b))
            return SVC_ERR_DB_OPERATE;
        w->second = b;
    }
    wall::raiseItems(wall::kEventWnds, wallId, {wnd}, 2);
    return SVC_OK;
}

int CServiceManager::VideoWallSetLocked(long long wallId, int wnd, int locked)
{
    SVC_ENTER("VideoWallSetLocked", wallId, wnd, locked);
    CVideoWallInfo info;
    if (const int r = wall::enterWrite(wallId, info))
        return r;
    {
        wall::Scenes& s = wall::scenes();
        QMutexLocker lock(&s.mutex);
        wall::State& st = wall::loaded().walls[wallId];
        auto w = st.wnds.find(wnd);
        if (w == st.wnds.end())
            return SVC_ERR_NOT_FOUND;
        CVideoWallSceneWndBean b = w->second;
        // Any non-zero value is stored as 1.
        b.locked = locked ? 1 : 0;
        if (!wall::storeWnd(wallId, b))
            return SVC_ERR_DB_OPERATE;
        w->second = b;
    }
    wall::raiseItems(wall::kEventWnds, wallId, {wnd}, 2);
    return SVC_OK;
}

int CServiceManager::VideoWallGetLEDList(long long wallId, std::list<CVideoWallLEDBean>& leds)
{
    SVC_ENTER("VideoWallGetLEDList", wallId);
    if (!sessionLoggedIn())
        return SVC_OK;
    CVideoWallInfo known;
    // Unlike the window list, an unknown wall is an error here.
    if (!wall::find(wallId, known))
        return SVC_ERR_NOT_FOUND;
    wall::Scenes& s = wall::scenes();
    QMutexLocker lock(&s.mutex);
    auto it = wall::loaded().walls.find(wallId);
    if (it == s.walls.end())
        return SVC_OK;
    for (const auto& kv : it->second.leds)
        leds.push_back(kv.second);
    return SVC_OK;
}

// Fills width and height from a fixed table indexed by format and returns 1. A format outside the
// table returns 0 and leaves both outputs untouched.
int CCommonUtil::GetRealPixel(int format, int& width, int& height)
{
    struct Size { int w, h; };
    static const Size kSizes[] = {{720, 486},   {720, 576},   {1024, 768},  {1280, 720},  {1280, 720},
                                  {1280, 720},  {1280, 720},  {1280, 720},  {1280, 1024}, {1360, 768},
                                  {1400, 1050}, {1440, 900},  {1600, 1200}, {1920, 1080}, {1920, 1080},
                                  {1920, 1080}, {1920, 1080}, {1920, 1080}, {1920, 1080}, {1920, 1080},
                                  {1920, 1080}, {1920, 1200}, {2048, 1536}, {2560, 1600}, {2560, 1440},
                                  {3840, 2160}, {3840, 2160}};
    // Range check against the table's size, so negative or too-large formats are refused.
    if (format < 0 || format >= static_cast<int>(sizeof(kSizes) / sizeof(kSizes[0])))
        return 0;
    width = kSizes[format].w;
    height = kSizes[format].h;
    return 1;
}
