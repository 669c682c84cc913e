// Video walls: the walls of the decoding devices with their screen bindings.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_oplog.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include "svc_store.h"
#include "svc_wall.h"
#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>
#include <memory>

namespace svc {
namespace wall {
namespace {

// The first statement list creates walls and screen bindings, the second adds capability, window,
// sub-window and LED tables, and the third adds max_scenes and the scene tables. In wall_screens,
// output and format may be NULL, which load reads as an unbound screen and no format.
SchemaRegistrar g_schemaWall("walls", 11,
                         {{"CREATE TABLE walls (id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, decoder INTEGER NOT NULL, "
                           "name TEXT NOT NULL, cols INTEGER NOT NULL, rows INTEGER NOT NULL, format INTEGER NOT NULL, "
                           "led INTEGER NOT NULL DEFAULT 0, led_width INTEGER NOT NULL DEFAULT 0, "
                           "led_height INTEGER NOT NULL DEFAULT 0, led_last_width INTEGER NOT NULL DEFAULT 0, "
                           "led_last_height INTEGER NOT NULL DEFAULT 0, pos INTEGER NOT NULL)",
                           "CREATE TABLE wall_screens (wall INTEGER NOT NULL, screen INTEGER NOT NULL, output INTEGER, "
                           "format INTEGER, PRIMARY KEY (wall, screen))"},
                          {"CREATE TABLE wall_caps (wall INTEGER PRIMARY KEY, max_wnds INTEGER NOT NULL, "
                           "min_width INTEGER NOT NULL, min_height INTEGER NOT NULL, max_leds INTEGER NOT NULL, "
                           "led_lines INTEGER NOT NULL, led_bytes INTEGER NOT NULL, overlap INTEGER NOT NULL, "
                           "split INTEGER NOT NULL, roaming INTEGER NOT NULL, open_mode INTEGER NOT NULL)",
                           "CREATE TABLE wall_wnds (wall INTEGER NOT NULL, id INTEGER NOT NULL, kind INTEGER NOT NULL, "
                           "number INTEGER NOT NULL, locked INTEGER NOT NULL, name TEXT NOT NULL, layout INTEGER NOT NULL, "
                           "layer INTEGER NOT NULL, x1 INTEGER NOT NULL, y1 INTEGER NOT NULL, x2 INTEGER NOT NULL, "
                           "y2 INTEGER NOT NULL, bound INTEGER NOT NULL, maximised INTEGER NOT NULL, saved INTEGER NOT NULL, "
                           "patrol INTEGER NOT NULL, PRIMARY KEY (wall, id))",
                           "CREATE TABLE wall_subwnds (wall INTEGER NOT NULL, wnd INTEGER NOT NULL, idx INTEGER NOT NULL, "
                           "channel INTEGER NOT NULL, chn_type INTEGER NOT NULL, stream INTEGER NOT NULL, "
                           "play_state INTEGER NOT NULL, task_no INTEGER NOT NULL, preset INTEGER NOT NULL, "
                           "PRIMARY KEY (wall, wnd, idx))",
                           "CREATE TABLE wall_leds (id INTEGER PRIMARY KEY, wall INTEGER NOT NULL, enable INTEGER NOT NULL, "
                           "saved INTEGER NOT NULL, x1 INTEGER NOT NULL, y1 INTEGER NOT NULL, x2 INTEGER NOT NULL, "
                           "y2 INTEGER NOT NULL, back_color INTEGER NOT NULL, transparency INTEGER NOT NULL, "
                           "font INTEGER NOT NULL, font_size INTEGER NOT NULL, auto_size INTEGER NOT NULL, "
                           "font_color INTEGER NOT NULL, spacing INTEGER NOT NULL, align_h INTEGER NOT NULL, "
                           "align_v INTEGER NOT NULL, move_mode INTEGER NOT NULL, move_speed INTEGER NOT NULL, "
                           "content TEXT NOT NULL)"},
                          {"ALTER TABLE wall_caps ADD COLUMN max_scenes INTEGER NOT NULL DEFAULT 0",
                           "CREATE TABLE wall_scenes (id INTEGER PRIMARY KEY, wall INTEGER NOT NULL, name TEXT NOT NULL, "
                           "content TEXT NOT NULL)",
                           "CREATE TABLE wall_current_scenes (wall INTEGER PRIMARY KEY, scene INTEGER NOT NULL)"}});

struct Cache
{
    // Guards all fields. find, all and ofDevice load under it; invalidate only clears loaded, so
    // the data stays until the next read reloads it.
    QMutex mutex;
    bool loaded = false;
    std::map<WALL_ID, CVideoWallInfo> walls;
    // Wall ids in pos order, ties by id. Each id here has an entry in walls, which all and
    // ofDevice rely on when they call at.
    std::vector<WALL_ID> order;   // by position
};

Cache& cache()
{
    // One cache per process, built on first use.
    static Cache c;
    return c;
}

// Reads the store into the cache; the caller holds the cache's mutex.
void load(Cache& c)
{
    // Both containers are cleared first, so walls deleted from the store disappear. With the store
    // closed, the cache is marked loaded and stays empty until invalidate or reloadWalls clears
    // the flag; a failed query likewise leaves it loaded with what was read.
    c.walls.clear();
    c.order.clear();
    if (!Store::isOpen()) {
        c.loaded = true;
        return;
    }
    QSqlQuery q(Store::db());
    if (Store::exec(q, QStringLiteral("SELECT id, kind, decoder, name, cols, rows, format, led, led_width, led_height, "
                                      "led_last_width, led_last_height FROM walls ORDER BY pos, id"))) {
        while (q.next()) {
            CVideoWallInfo w;
            w.wallId = q.value(0).toLongLong();
            w.wallType = q.value(1).toInt();
            w.decoderId = q.value(2).toLongLong();
            w.name = q.value(3).toString().toStdString();
            w.columns = q.value(4).toInt();
            w.rows = q.value(5).toInt();
            w.videoFormat = q.value(6).toInt();
            w.customScreenSize = q.value(7).toInt();
            w.screenPixelWidth = q.value(8).toInt();
            w.screenPixelHeight = q.value(9).toInt();
            w.lastColumnPixelWidth = q.value(10).toInt();
            w.lastRowPixelHeight = q.value(11).toInt();
            c.order.push_back(w.wallId);
            c.walls[w.wallId] = w;
        }
    }
    QSqlQuery s(Store::db());
    if (Store::exec(s, QStringLiteral("SELECT wall, screen, output, format FROM wall_screens"))) {
        while (s.next()) {
            // Screen rows for a wall missing from walls are skipped.
            auto it = c.walls.find(s.value(0).toLongLong());
            if (it == c.walls.end())
                continue;
            const long long screen = s.value(1).toLongLong();
            // A NULL output adds no entry to screenBindings, and a NULL format adds none to
            // screenFormats. Example: row (2, 1, out3, 18) binds screen 1 of South to out3 and
            // stores format 18, while (1, 2, out2, NULL) only binds.
            if (!s.value(2).isNull()) {
                CVideoWallBindInfo b;
                b.outputId = s.value(2).toLongLong();
                it->second.screenBindings[screen] = b;
            }
            if (!s.value(3).isNull())
                it->second.screenFormats[screen] = s.value(3).toInt();
        }
    }
    c.loaded = true;
}

// Demo walls: North and South on Decoder 1, the KT wall "Control Room" on the Decoding Unit,
// "Card Wall" on a decoding card; Decoder 2 (offline) has none.
SeedRegistrar g_seedWall("walls", 11, []() {
    // The first three walls get pos 1-3 from the counter, and Card Wall below gets pos 4
    // explicitly, so all returns them in this order.
    struct Row { WALL_ID id; int kind; DEV_ID decoder; const char* name; int cols; int rows; int format; int led; };
    const Row rows[] = {{1, VIDEO_WALL_DC, 130, "North", 2, 2, 14, 0},
                        {2, VIDEO_WALL_DC, 130, "South", 3, 1, 14, 1},
                        {3, VIDEO_WALL_KT, 132, "Control Room", 3, 2, 20, 0}};
    int pos = 0;
    for (const Row& r : rows)
        Store::exec(QStringLiteral("INSERT INTO walls (id, kind, decoder, name, cols, rows, format, led, pos) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {r.id, r.kind, r.decoder, QString::fromUtf8(r.name), r.cols, r.rows, r.format, r.led, ++pos});
    // South: screens of 1920, 1920 and 1280 pixels.
    Store::exec(QStringLiteral("UPDATE walls SET led_width = 1920, led_height = 1080, led_last_width = 1280, "
                               "led_last_height = 1080 WHERE id = 2"));
    // The output channel ids come from org::furtherChannelId for device 130 and indexes 1-3.
    const CHN_ID out1 = org::furtherChannelId(130, 1), out2 = org::furtherChannelId(130, 2);
    const CHN_ID out3 = org::furtherChannelId(130, 3);
    // North: screen 3 on an offline output, screen 4 unbound.
    Store::exec(QStringLiteral("INSERT INTO wall_screens (wall, screen, output, format) VALUES "
                               "(1, 1, ?, NULL), (1, 2, ?, NULL), (1, 3, ?, NULL), (2, 1, ?, 18), (2, 2, ?, NULL), "
                               "(2, 3, ?, NULL)"),
                {out1, out2, out3, out3, out1, out2});
    // Control Room: five screens on the unit's outputs 1-5, screen 6 unbound.
    for (int k = 1; k <= 5; ++k)
        Store::exec(QStringLiteral("INSERT INTO wall_screens (wall, screen, output) VALUES (3, ?, ?)"),
                    {k, org::furtherChannelId(132, k)});
    // "Decoding Card A" with two outputs carrying "Card Wall".
    const DEV_ID card = 135;
    // The card and its two output channels are inserted before its wall, so its wall_screens rows
    // can name their ids. Each new position is one past the current maximum, or 1 in an empty
    // table.
    Store::exec(QStringLiteral("INSERT INTO res_devices (id, parent, org, pos, name, address, port, category, kind, status) "
                               "VALUES (?, -1, 5, (SELECT COALESCE(MAX(pos), 0) + 1 FROM res_devices), ?, ?, 6036, 1, 512, 0)"),
                {card, QStringLiteral("Decoding Card A"), QStringLiteral("192.168.1.135")});
    for (int k = 1; k <= 2; ++k)
        Store::exec(QStringLiteral("INSERT INTO res_channels (id, dev, type, pos, name) VALUES (?, ?, 1, "
                                   "(SELECT COALESCE(MAX(pos), 0) + 1 FROM res_channels), ?)"),
                    {org::furtherChannelId(card, k), card, QStringLiteral("Decoding Card A Output %1").arg(k)});
    Store::exec(QStringLiteral("INSERT INTO walls (id, kind, decoder, name, cols, rows, format, pos) "
                               "VALUES (4, ?, ?, 'Card Wall', 2, 1, 20, 4)"),
                {int(VIDEO_WALL_CARD), card});
    for (int k = 1; k <= 2; ++k)
        Store::exec(QStringLiteral("INSERT INTO wall_screens (wall, screen, output) VALUES (4, ?, ?)"),
                    {k, org::furtherChannelId(card, k)});
    // org::invalidate follows the device and channel inserts, then the scene seeds run. Finally
    // invalidate marks this cache and the scene caches for reload.
    org::invalidate();
    seedScenes();
    seedSceneList();
    invalidate();
});
} // namespace

bool find(WALL_ID id, CVideoWallInfo& out)
{
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    // The first reader after start or invalidate loads from the store while holding the mutex; out
    // is written only when the id is found.
    if (!c.loaded)
        load(c);
    auto it = c.walls.find(id);
    if (it == c.walls.end())
        return false;
    out = it->second;
    return true;
}

std::vector<CVideoWallInfo> all()
{
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    if (!c.loaded)
        load(c);
    std::vector<CVideoWallInfo> out;
    // Copies are returned, so callers may keep them after the mutex is released.
    for (WALL_ID id : c.order)
        out.push_back(c.walls.at(id));
    return out;
}

std::vector<CVideoWallInfo> ofDevice(DEV_ID device)
{
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    if (!c.loaded)
        load(c);
    std::vector<CVideoWallInfo> out;
    for (WALL_ID id : c.order) {
        const CVideoWallInfo& w = c.walls.at(id);
        // A linear scan in position order; an unknown device gives an empty vector.
        if (w.decoderId == device)
            out.push_back(w);
    }
    return out;
}

void logWallOp(int type, int code, int result, const CVideoWallInfo& wall)
{
    CDeviceBean decoder;
    // The device name is empty when the decoder is not found; the wall name goes in the other
    // journal field.
    const QString device = org::findDevice(wall.decoderId, decoder) ? QString::fromStdString(decoder.name) : QString();
    oplog::write(type, oplog::ModWall, code, result, device, QString::fromStdString(wall.name));
}

void logWallOp(int type, int code, int result, WALL_ID wall)
{
    CVideoWallInfo info;
    info.wallId = wall;
    // An unknown wall is logged with its id as the name, e.g. wall 42 as "42".
    if (!find(wall, info))
        info.name = QString::number(wall).toStdString();
    logWallOp(type, code, result, info);
}

void logWallPlay(int code, int result, CHN_ID channel)
{
    org::ChannelSummary c;
    CDeviceBean device;
    const bool known = org::findChannel(channel, c);
    // An unknown channel leaves both names empty; a known channel whose device is unknown leaves
    // only the device name empty.
    const QString deviceName = known && org::findDevice(c.deviceId, device) ? QString::fromStdString(device.name) : QString();
    oplog::write(oplog::TypeOperation, oplog::ModWall, code, result, deviceName,
                 known ? QString::fromStdString(c.name) : QString());
}

void invalidate()
{
    {
        Cache& c = cache();
        QMutexLocker lock(&c.mutex);
        // Only the flag is cleared. The scene caches are invalidated after this mutex is released,
        // so this function never holds the locks together.
        c.loaded = false;
    }
    invalidateScenes();
    invalidateSceneList();
}

void reloadWalls()
{
    {
        Cache& c = cache();
        QMutexLocker lock(&c.mutex);
        c.loaded = false;
    }
    // Differs from invalidate only in calling reloadScenes in place of invalidateScenes.
    reloadScenes();
    invalidateSceneList();
}

} // namespace wall
} // namespace svc

using namespace svc;

int CServiceManager::VideoWallGetWall(long long wallId, CVideoWallInfo& wall)
{
    SVC_ENTER("VideoWallGetWall", wallId);
    if (!sessionLoggedIn())
        return SVC_ERR_NOT_LOGGED_IN;
    // Login is checked first; the wall is copied into the output only when found.
    return wall::find(wallId, wall) ? SVC_OK : SVC_ERR_NOT_FOUND;
}

int CServiceManager::VideoWallGetListOfDev(long long devId, std::list<CVideoWallInfo>& walls)
{
    SVC_ENTER("VideoWallGetListOfDev", devId);
    // Before login the call succeeds with nothing added. Otherwise the device's walls are appended
    // after any entries the list already holds.
    if (!sessionLoggedIn())
        return SVC_OK;   // nothing to see before login
    for (const CVideoWallInfo& w : wall::ofDevice(devId))
        walls.push_back(w);
    return SVC_OK;
}
