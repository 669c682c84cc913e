// Video walls: the walls of the decoding devices with their screen bindings.
#include "CServiceManager.h"
#include "svc_core.h"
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

SchemaRegistrar g_schema("walls", 11,
                         {{"CREATE TABLE walls (id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, decoder INTEGER NOT NULL, "
                           "name TEXT NOT NULL, cols INTEGER NOT NULL, rows INTEGER NOT NULL, format INTEGER NOT NULL, "
                           "led INTEGER NOT NULL DEFAULT 0, led_width INTEGER NOT NULL DEFAULT 0, "
                           "led_height INTEGER NOT NULL DEFAULT 0, led_last_width INTEGER NOT NULL DEFAULT 0, "
                           "led_last_height INTEGER NOT NULL DEFAULT 0, pos INTEGER NOT NULL)",
                           "CREATE TABLE wall_screens (wall INTEGER NOT NULL, screen INTEGER NOT NULL, output INTEGER, "
                           "format INTEGER, PRIMARY KEY (wall, screen))"}});

struct Cache
{
    QMutex mutex;
    bool loaded = false;
    std::map<WALL_ID, CVideoWallInfo> walls;
    std::vector<WALL_ID> order;   // by position
};

Cache& cache()
{
    static Cache c;
    return c;
}

// Reads the store into the cache; the caller holds the cache's mutex.
void load(Cache& c)
{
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
            auto it = c.walls.find(s.value(0).toLongLong());
            if (it == c.walls.end())
                continue;
            const long long screen = s.value(1).toLongLong();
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

// Demo walls: two on Decoder 1, a KT wall on the Decoding Unit; Decoder 2 (offline) has none.
SeedRegistrar g_seed("walls", 11, []() {
    struct Row { WALL_ID id; int kind; DEV_ID decoder; const char* name; int cols; int rows; int format; };
    const Row rows[] = {{1, VIDEO_WALL_DC, 130, "North", 2, 1, 14},
                        {2, VIDEO_WALL_DC, 130, "South", 1, 1, 14},
                        {3, VIDEO_WALL_KT, 132, "KT Wall", 2, 2, 20}};
    int pos = 0;
    for (const Row& r : rows)
        Store::exec(QStringLiteral("INSERT INTO walls (id, kind, decoder, name, cols, rows, format, pos) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {r.id, r.kind, r.decoder, QString::fromUtf8(r.name), r.cols, r.rows, r.format, ++pos});
    const CHN_ID out1 = org::furtherChannelId(130, 1), out2 = org::furtherChannelId(130, 2);
    const CHN_ID out3 = org::furtherChannelId(130, 3);
    Store::exec(QStringLiteral("INSERT INTO wall_screens (wall, screen, output, format) VALUES "
                               "(1, 1, ?, NULL), (1, 2, ?, NULL), (2, 1, ?, 18)"),
                {out1, out2, out3});
    invalidate();
});

} // namespace

bool find(WALL_ID id, CVideoWallInfo& out)
{
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    if (!c.loaded)
        load(c);
    auto it = c.walls.find(id);
    if (it == c.walls.end())
        return false;
    out = it->second;
    return true;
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
        if (w.decoderId == device)
            out.push_back(w);
    }
    return out;
}

void invalidate()
{
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    c.loaded = false;
}

} // namespace wall
} // namespace svc

using namespace svc;

int CServiceManager::VideoWallGetWall(long long wallId, CVideoWallInfo& wall)
{
    SVC_ENTER("VideoWallGetWall", wallId);
    if (!sessionLoggedIn())
        return SVC_ERR_NOT_LOGGED_IN;
    return wall::find(wallId, wall) ? SVC_OK : SVC_ERR_NOT_FOUND;
}

int CServiceManager::VideoWallGetListOfDev(long long devId, std::list<CVideoWallInfo>& walls)
{
    SVC_ENTER("VideoWallGetListOfDev", devId);
    if (!sessionLoggedIn())
        return SVC_OK;   // nothing to see before login
    for (const CVideoWallInfo& w : wall::ofDevice(devId))
        walls.push_back(w);
    return SVC_OK;
}
