/*
 * Test helpers that either write video-wall fixtures straight into the service's SQL store or
 * forward to svc::wall and svc::org calls that skip the wall rules. Each new row takes MAX(id)+1
 * as its id (1 on an empty table), and each new wall takes MAX(pos)+1 as its position in the same
 * way. After direct SQL writes, the org and wall caches are invalidated or walls reloaded before
 * anything reads them. Events are raised last, once the rows and caches are in place. The channel
 * helpers look up a channel's device and type to choose between decoder events 40 and 41.
 */
#include "svc_testing_wall.h"
#include "svc_events.h"
#include "svc_org_store.h"
#include "svc_store.h"
#include "svc_wall.h"
#include "svc_wall_power.h"
#include "svc_testing.h"
#include <QSet>
#include <QSqlQuery>

namespace SvcTesting {

// Inserts a decoder device, then the wall on it, then one output channel and one wall_screens row
// per screen k = 1..rows*columns, with output position k bound to screen k. For example, 2x3 gives
// six outputs, each id from furtherChannelId(dev, k) with k running 1 to 6. With zero or negative
// rows or columns the loop does not run, so the wall has no screens.
WALL_ID AddTestWall(int rows, int columns, const CPMRCapability& cap, int wallType, int format)
{
    using svc::Store;
    QSqlQuery q(Store::db());
    Store::exec(q, QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM res_devices"));
    // COALESCE makes the first id 1 on an empty table. The fallback 1 covers a query that returns
    // no row. The same value is used as the device's pos.
    const DEV_ID dev = q.next() ? q.value(0).toLongLong() : 1;
    Store::exec(QStringLiteral("INSERT INTO res_devices (id, parent, org, pos, name, category, kind) "
                               "VALUES (?, -1, 5, ?, ?, 1, 128)"),
                {dev, dev, QStringLiteral("Test Decoder %1").arg(dev)});
    QSqlQuery w(Store::db());
    Store::exec(w, QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1, COALESCE(MAX(pos), 0) + 1 FROM walls"));
    const WALL_ID wall = w.next() ? w.value(0).toLongLong() : 1;
    // The position comes from the same result row as the id, so both reflect one read of the walls
    // table.
    const int pos = w.value(1).toInt();
    Store::exec(QStringLiteral("INSERT INTO walls (id, kind, decoder, name, cols, rows, format, pos) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {wall, wallType, dev, QStringLiteral("Test Wall %1").arg(wall), columns, rows, format, pos});
    // Screen numbers and output positions share k, so screens are bound to outputs in order.
    for (int k = 1; k <= rows * columns; ++k) {
        const CHN_ID out = svc::org::furtherChannelId(dev, k);
        Store::exec(QStringLiteral("INSERT INTO res_channels (id, dev, type, pos, name) VALUES (?, ?, 1, ?, ?)"),
                    {out, dev, k, QStringLiteral("Output %1").arg(k)});
        Store::exec(QStringLiteral("INSERT INTO wall_screens (wall, screen, output) VALUES (?, ?, ?)"), {wall, k, out});
    }
    // The caches are dropped only after every insert, so the next read sees the whole wall with
    // all its screens.
    svc::org::invalidate();
    svc::wall::invalidate();
    // The capability is set only after the wall rows exist and the caches are invalidated.
    svc::wall::setCapability(wall, cap);
    // The device event comes last, so listeners that reload find the device, the wall and its
    // outputs.
    svc::raiseEvent(EVENT_GROUP_DEVICE, CEventBean(35));
    return wall;
}

int SetWallCap(WALL_ID wall, const CPMRCapability& cap)
{
    return svc::wall::setCapability(wall, cap);
}

int StoreWallWnd(WALL_ID wall, CVideoWallSceneWndBean& wnd)
{
    return svc::wall::storeWndElsewhere(wall, wnd);
}

int RemoveWallWnd(WALL_ID wall, int windowId)
{
    return svc::wall::removeWndElsewhere(wall, windowId);
}

int StoreWallLed(WALL_ID wall, CVideoWallLEDBean& led)
{
    return svc::wall::storeLedElsewhere(wall, led);
}

void RefuseWallDeleteRow(long long windowId, int code)
{
    svc::wall::refuseDeleteRow(windowId, code);
}

void RefuseWallLedDeleteRow(long long ledId, int code)
{
    svc::wall::refuseLedDeleteRow(ledId, code);
}

void SetOutputFormats(CHN_ID output, const std::list<int32_t>& formats)
{
    svc::org::setDecodeFormats(output, formats);
}

// Counts journal entries whose op is in this fixed set of wall-changing operations. Each entry
// counts once, so two VideoWallDelScene calls and one query call give 2. Any op outside the set,
// such as a read, adds nothing.
int WallWriteCount()
{
    // A function-local static, so the set is built once on the first call.
    static const QSet<QString> writes = {
        QStringLiteral("VideoWallAddWall"),      QStringLiteral("VideoWallEditWall"),
        QStringLiteral("VideoWallDelWall"),      QStringLiteral("VideoWallAddScene"),
        QStringLiteral("VideoWallEditSceneName"), QStringLiteral("VideoWallSaveScene"),
        QStringLiteral("VideoWallEnableScene"),  QStringLiteral("VideoWallDelScene"),
        QStringLiteral("VideoWallAddSceneWnd"),  QStringLiteral("VideoWallAddSceneWnds"),
        QStringLiteral("VideoWallEditSceneWnd"), QStringLiteral("VideoWallDelSceneWnd"),
        QStringLiteral("VideoWallSetLayout"),    QStringLiteral("VideoWallSetLayer"),
        QStringLiteral("VideoWallSetLocked"),    QStringLiteral("VideoWallMaxWnd"),
        QStringLiteral("VideoWallMaxSubWnd"),    QStringLiteral("VideoWallSubWndBindChn"),
        QStringLiteral("VideoWallAddLED"),       QStringLiteral("VideoWallEditLED"),
        QStringLiteral("VideoWallLEDSetEnable"), QStringLiteral("VideoWallDelLED"),
        QStringLiteral("VideoWallSetScreenCtrlInfo"), QStringLiteral("VideoWallSetTimingSwitchInfo"),
        QStringLiteral("VideoWallSetGroupPatrolStatus")};
    int count = 0;
    for (const QString& op : JournalOps())
        count += writes.contains(op) ? 1 : 0;
    return count;
}

// The org cache is invalidated before the event, so handlers that read the outputs see their
// changed rows.
void RaiseDecoderOutputsChanged(DEV_ID device, int type)
{
    svc::org::invalidate();
    svc::raiseEvent(EVENT_GROUP_DECODER, CEventBean(type, device));
}

// Never removes walls: if total is not above the current count, nothing is added and the current
// count is returned. Each new wall is a card wall (decoder 135) while fewer than cardWalls card
// walls exist, and a DC wall (decoder 130) otherwise. All new walls are 2x2 with format 20. For
// example, with one existing DC wall, total 3 and cardWalls 1, the first new wall is a card wall,
// the second is DC, and 3 is returned.
int SetWallCount(int total, int cardWalls)
{
    using svc::Store;
    std::vector<CVideoWallInfo> walls = svc::wall::all();
    int cards = 0;
    for (const CVideoWallInfo& w : walls)
        cards += w.wallType == VIDEO_WALL_CARD ? 1 : 0;
    int count = static_cast<int>(walls.size());
    while (count < total) {
        QSqlQuery q(Store::db());
        // The next id and position are re-read on every pass, because the previous insert raised
        // both maxima.
        Store::exec(q, QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1, COALESCE(MAX(pos), 0) + 1 FROM walls"));
        // With no result row the loop stops early, and the returned count is below total.
        if (!q.next())
            break;
        const WALL_ID id = q.value(0).toLongLong();
        const bool card = cards < cardWalls;
        Store::exec(QStringLiteral("INSERT INTO walls (id, kind, decoder, name, cols, rows, format, pos) "
                                   "VALUES (?, ?, ?, ?, 2, 2, 20, ?)"),
                    {id, card ? int(VIDEO_WALL_CARD) : int(VIDEO_WALL_DC), card ? 135 : 130,
                     QStringLiteral("Wall %1").arg(id), q.value(1)});
        svc::wall::addEmptyCurrentScene(id, QStringLiteral("Default"));
        cards += card ? 1 : 0;
        ++count;
    }
    // The walls are reloaded once after all inserts, not once per wall.
    svc::wall::reloadWalls();
    return count;
}

COMMON_ID AddSceneElsewhere(WALL_ID wall, const QString& name)
{
    return svc::wall::addSceneElsewhere(wall, name.toStdString());
}

// A read-modify-write: patrol fields not set here keep their stored values. The group is set to
// the wall's own id. state is 0 when stopped, 1 when running and 2 when running but paused; paused
// is ignored unless running is true.
void SetGroupPatrolElsewhere(WALL_ID wall, bool running, bool paused)
{
    svc::wall::WallPatrol p = svc::wall::wallPatrol(wall);
    p.groupOn = running;
    p.group = wall;
    p.state = running ? (paused ? 2 : 1) : 0;
    svc::wall::setWallPatrol(wall, p);
}

WallPower GetWallPower(WALL_ID wall)
{
    const svc::wall::PowerState s = svc::wall::powerState(wall);
    WallPower p;
    p.powered = s.powered;
    p.pendingMinutes = s.pendingMinutes;
    return p;
}

void MakeWallDelayDue(WALL_ID wall)
{
    svc::wall::makeDelayDue(wall);
}

void SetDevicePorts(DEV_ID device, const std::list<uint32_t>& ports)
{
    svc::wall::setDevicePorts(device, ports);
}

// Uses the requested id only when it is above 0 and no wall has it; otherwise it uses MAX(id)+1.
// For example, id 7 gives 7 if it is free, while a taken 7 or the default -1 gives the next id.
// The decoder is chosen by kind: 132 for KT, 135 for card walls and 130 for any other kind.
WALL_ID AddNamedWall(int wallType, const QString& name, int rows, int columns, WALL_ID id)
{
    using svc::Store;
    QSqlQuery q(Store::db());
    Store::exec(q, QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1, COALESCE(MAX(pos), 0) + 1 FROM walls"));
    // Returns -1 before writing anything when the id query gives no row.
    if (!q.next())
        return -1;
    CVideoWallInfo taken;
    const WALL_ID wallId = id > 0 && !svc::wall::find(id, taken) ? id : q.value(0).toLongLong();
    const DEV_ID device = wallType == VIDEO_WALL_KT ? 132 : wallType == VIDEO_WALL_CARD ? 135 : 130;
    // On a failed insert it returns -1, with no scene added and no reload.
    if (!Store::exec(QStringLiteral("INSERT INTO walls (id, kind, decoder, name, cols, rows, format, pos) "
                                    "VALUES (?, ?, ?, ?, ?, ?, 20, ?)"),
                     {wallId, wallType, device, name, columns, rows, q.value(1)}))
        return -1;
    svc::wall::addEmptyCurrentScene(wallId, QStringLiteral("Default"));
    svc::wall::reloadWalls();
    return wallId;
}

} // namespace SvcTesting

namespace SvcTesting {
namespace {

// Raises 40 for a local input and 41 for any other channel type, with the channel's own device. An
// unknown channel id raises nothing and leaves the org cache untouched.
void raiseForChannel(CHN_ID channel)
{
    QSqlQuery q(svc::Store::db());
    svc::Store::exec(q, QStringLiteral("SELECT dev, type FROM res_channels WHERE id = ?"), {channel});
    if (!q.next())
        return;
    const DEV_ID device = q.value(0).toLongLong();
    const int type = q.value(1).toInt();
    svc::org::invalidate();
    svc::raiseEvent(EVENT_GROUP_DECODER, CEventBean(type == CHANNEL_TYPE_LOCAL_INPUT ? 40 : 41, device));
}

} // namespace

void SetDecoderChannelStatus(CHN_ID channel, int status)
{
    // An update of an unknown channel changes no row, and raiseForChannel then raises nothing.
    svc::Store::exec(QStringLiteral("UPDATE res_channels SET status = ? WHERE id = ?"), {status, channel});
    raiseForChannel(channel);
}

void SetLocalInputConnector(CHN_ID channel, int connector)
{
    svc::Store::exec(QStringLiteral("UPDATE res_channels SET connector = ? WHERE id = ?"), {connector, channel});
    raiseForChannel(channel);
}

} // namespace SvcTesting
