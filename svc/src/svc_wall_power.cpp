// Video walls: screen power control (serial port and protocol, daily switching, switching now
// or after a delay).
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_session.h"
#include "svc_store.h"
#include "svc_wall.h"
#include "svc_wall_power.h"
#include <QDateTime>
#include <algorithm>
#include <QSqlQuery>
#include <QTime>

namespace svc {
namespace wall {
namespace {

// Permission that enterPower requires for every power write; reads need only a login.
constexpr int kConfigPermission = 7;
// The longest delay a delayed switch accepts, 720 minutes, which is 12 hours.
constexpr int kMostDelayMinutes = 720;
// Format of the daily switch times, two digits each with seconds, for example "08:00:00".
constexpr const char* kTimeFormat = "hh:mm:ss";

// wall_power_ports keeps each device's ports in pos order. wall_power has one row per wall.
// delay_minutes and delay_due are NULL when nothing is pending, and delay_due holds milliseconds
// since the epoch, as set in VideoWallDelaySwitchPower.
SchemaRegistrar g_schema("wall_power", 11,
                         {{"CREATE TABLE wall_power_ports (device INTEGER NOT NULL, pos INTEGER NOT NULL, "
                           "value INTEGER NOT NULL, PRIMARY KEY (device, pos))",
                           "CREATE TABLE wall_power (wall INTEGER PRIMARY KEY, protocol INTEGER NOT NULL DEFAULT 0, "
                           "port INTEGER NOT NULL DEFAULT 0, carried_1 INTEGER NOT NULL DEFAULT 0, "
                           "carried_2 BLOB, carried_3 TEXT NOT NULL DEFAULT '', carried_4 TEXT NOT NULL DEFAULT '', "
                           "carried_5 TEXT NOT NULL DEFAULT '', carried_6 INTEGER NOT NULL DEFAULT 0, "
                           "auto_on INTEGER NOT NULL DEFAULT 0, auto_off INTEGER NOT NULL DEFAULT 0, "
                           "on_time TEXT NOT NULL DEFAULT '', off_time TEXT NOT NULL DEFAULT '', "
                           "powered INTEGER NOT NULL DEFAULT 1, delay_minutes INTEGER, delay_due INTEGER)"}});

// "Control Room" on the Decoding Unit: ports 5, 7 and 9, UA-A on port 7, daily on at 08:00:00.
SeedRegistrar g_seedWallPower("wall_power", 11, []() {
    // Positions are numbered 1, 2 and 3 in array order, so portsOf returns 5, 7 and 9 in that
    // order.
    const int ports[] = {5, 7, 9};
    int pos = 0;
    for (int p : ports)
        Store::exec(QStringLiteral("INSERT INTO wall_power_ports (device, pos, value) VALUES (132, ?, ?)"), {++pos, p});
    Store::exec(QStringLiteral("INSERT INTO wall_power (wall, protocol, port, auto_on, auto_off, on_time, off_time) "
                               "VALUES (3, 1, 7, 1, 0, '08:00:00', '')"));
});

// A failed query gives an empty list, the same as a device with no ports.
std::list<CVideoWallComCfgInfo> portsOf(DEV_ID device)
{
    std::list<CVideoWallComCfgInfo> ports;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT value FROM wall_power_ports WHERE device = ? ORDER BY pos"), {device}))
        return ports;
    while (q.next()) {
        CVideoWallComCfgInfo p;
        p.portValue = static_cast<uint32_t>(q.value(0).toLongLong());
        ports.push_back(p);
    }
    return ports;
}

// Makes sure the wall has its row (power on, the device's first port, nothing pending).
bool ensureRow(const CVideoWallInfo& w)
{
    const std::list<CVideoWallComCfgInfo> ports = portsOf(w.decoderId);
    // The first port by position, or 0 when the device has none.
    const qlonglong first = ports.empty() ? 0 : qlonglong(ports.front().portValue);
    // INSERT OR IGNORE leaves an existing row untouched, so the stored settings are never reset. A
    // new row takes the column defaults, including powered 1.
    return Store::exec(QStringLiteral("INSERT OR IGNORE INTO wall_power (wall, port) VALUES (?, ?)"), {w.wallId, first});
}

// Turns off the screens of every wall whose delayed switch is due.
void applyDueDelays()
{
    // Rows are collected in full before any update, so the open query is not read while its table
    // is being changed. A row whose update fails stays due and is tried again on the next call.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT wall, delay_minutes FROM wall_power WHERE delay_due IS NOT NULL "
                                       "AND delay_due <= ?"),
                     {now}))
        return;
    std::vector<std::pair<qlonglong, int>> due;
    while (q.next())
        due.emplace_back(q.value(0).toLongLong(), q.value(1).toInt());
    for (const auto& d : due) {
        if (Store::exec(QStringLiteral("UPDATE wall_power SET powered = 0, delay_minutes = NULL, delay_due = NULL "
                                       "WHERE wall = ?"),
                        {d.first}))
            log(2, QStringLiteral("Screens of wall %1 turned off after %2 minute(s)").arg(d.first).arg(d.second));
    }
}

// Entry checks of the power calls: logged in (and permission 7 for writes), a known wall; its
// row made and due delays applied.
int enterPower(long long wallId, bool write, CVideoWallInfo& w)
{
    // Reads need only a login; writes need permission 7.
    if (const int r = write ? requirePermission(kConfigPermission) : requireLogin())
        return r;
    if (!find(wallId, w))
        return SVC_ERR_NOT_FOUND;
    if (!ensureRow(w))
        return SVC_ERR_DB_OPERATE;
    // Due delays are applied here and in powerState, so a due switch takes effect at the next such
    // call.
    applyDueDelays();
    return SVC_OK;
}

// Text for a NOT NULL column: an empty string, never NULL.
QString text(const std::string& s)
{
    return s.empty() ? QStringLiteral("") : QString::fromStdString(s);
}

bool validTime(const std::string& text)
{
    // "08:00:00" is valid; "8:00" and "24:00:00" are not.
    return QTime::fromString(QString::fromStdString(text), QLatin1String(kTimeFormat)).isValid();
}

} // namespace

// An unknown wall gives the default state with known false. An absent delay reads as 0 minutes and
// 0 ms.
PowerState powerState(WALL_ID wallId)
{
    PowerState s;
    applyDueDelays();
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT powered, delay_minutes, delay_due FROM wall_power WHERE wall = ?"),
                     {wallId})
        || !q.next())
        return s;
    s.known = true;
    s.powered = q.value(0).toInt() != 0;
    s.pendingMinutes = q.value(1).isNull() ? 0 : q.value(1).toInt();
    s.dueMs = q.value(2).isNull() ? 0 : q.value(2).toLongLong();
    return s;
}

void makeDelayDue(WALL_ID wallId)
{
    // Moves a pending due time to one millisecond ago so applyDueDelays switches the wall off at
    // once. Walls without a pending delay are not matched.
    Store::exec(QStringLiteral("UPDATE wall_power SET delay_due = ? WHERE wall = ? AND delay_due IS NOT NULL"),
                {QDateTime::currentMSecsSinceEpoch() - 1, wallId});
    applyDueDelays();
}

bool setDevicePorts(DEV_ID device, const std::list<uint32_t>& ports)
{
    // The device's list is replaced inside one transaction, and any failed statement makes the
    // body return false. Positions restart at 1.
    return Store::transaction([&]() {
        if (!Store::exec(QStringLiteral("DELETE FROM wall_power_ports WHERE device = ?"), {device}))
            return false;
        int pos = 0;
        for (uint32_t p : ports)
            if (!Store::exec(QStringLiteral("INSERT INTO wall_power_ports (device, pos, value) VALUES (?, ?, ?)"),
                             {device, ++pos, qlonglong(p)}))
                return false;
        return true;
    });
}

} // namespace wall
} // namespace svc

using namespace svc;

int CServiceManager::VideoWallGetComInfoList(long long wallId, std::list<CVideoWallComCfgInfo>& ports)
{
    SVC_ENTER("VideoWallGetComInfoList", wallId);
    CVideoWallInfo w;
    if (const int r = wall::enterPower(wallId, false, w))
        return r;
    // Lists the ports of the wall's decoder, not of the wall.
    ports = wall::portsOf(w.decoderId);
    return SVC_OK;
}

int CServiceManager::VideoWallGetScreenCtrlInfo(long long wallId, CVideoWallScreenCtrlInfo& info)
{
    SVC_ENTER("VideoWallGetScreenCtrlInfo", wallId);
    CVideoWallInfo w;
    if (const int r = wall::enterPower(wallId, false, w))
        return r;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT protocol, port, carried_1, carried_2, carried_3, carried_4, carried_5, "
                                       "carried_6 FROM wall_power WHERE wall = ?"),
                     {wallId})
        || !q.next())
        return SVC_ERR_DB_OPERATE;
    CVideoWallScreenCtrlInfo out;
    out.protocol = q.value(0).toInt();
    out.serialPort = static_cast<uint32_t>(q.value(1).toLongLong());
    out.reserved1 = q.value(2).toInt();
    const QByteArray carried = q.value(3).toByteArray();
    // Copies at most the size of reserved2. A shorter or NULL blob leaves the rest of
    // out.reserved2 as default-constructed.
    std::copy_n(carried.constData(), std::min<size_t>(size_t(carried.size()), sizeof(out.reserved2)), out.reserved2);
    out.reserved3 = q.value(4).toString().toStdString();
    out.reserved4 = q.value(5).toString().toStdString();
    out.reserved5 = q.value(6).toString().toStdString();
    out.reserved6 = q.value(7).toInt();
    info = out;
    return SVC_OK;
}

int CServiceManager::VideoWallSetScreenCtrlInfo(long long wallId, CVideoWallScreenCtrlInfo& info)
{
    SVC_ENTER("VideoWallSetScreenCtrlInfo", wallId, info.protocol, qulonglong(info.serialPort));
    CVideoWallInfo w;
    if (const int r = wall::enterPower(wallId, true, w))
        return r;
    // Only protocols 0, 1 and 2 pass.
    if (info.protocol < 0 || info.protocol > 2)
        return SVC_ERR_INVALID_PARAM;
    // The serial port must be one of the decoder's listed ports.
    bool listed = false;
    for (const CVideoWallComCfgInfo& p : wall::portsOf(w.decoderId))
        listed = listed || p.portValue == info.serialPort;
    if (!listed)
        return SVC_ERR_INVALID_PARAM;
    // The whole reserved2 array is stored byte for byte, including any unused tail.
    const QByteArray carried(info.reserved2, sizeof(info.reserved2));
    if (!Store::exec(QStringLiteral("UPDATE wall_power SET protocol = ?, port = ?, carried_1 = ?, carried_2 = ?, "
                                    "carried_3 = ?, carried_4 = ?, carried_5 = ?, carried_6 = ? WHERE wall = ?"),
                     {info.protocol, qlonglong(info.serialPort), info.reserved1, carried,
                      wall::text(info.reserved3), wall::text(info.reserved4), wall::text(info.reserved5),
                      info.reserved6, wallId}))
        return SVC_ERR_DB_OPERATE;
    return SVC_OK;
}

int CServiceManager::VideoWallGetTimingSwitchInfo(long long wallId, CVideoWallTimingSwitchInfo& info)
{
    SVC_ENTER("VideoWallGetTimingSwitchInfo", wallId);
    CVideoWallInfo w;
    if (const int r = wall::enterPower(wallId, false, w))
        return r;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT auto_on, auto_off, on_time, off_time FROM wall_power WHERE wall = ?"),
                     {wallId})
        || !q.next())
        return SVC_ERR_DB_OPERATE;
    info.autoOn = q.value(0).toInt();
    info.autoOff = q.value(1).toInt();
    info.onTime = q.value(2).toString().toStdString();
    info.offTime = q.value(3).toString().toStdString();
    return SVC_OK;
}

int CServiceManager::VideoWallSetTimingSwitchInfo(long long wallId, CVideoWallTimingSwitchInfo& info)
{
    SVC_ENTER("VideoWallSetTimingSwitchInfo", wallId, info.autoOn, info.autoOff, QString::fromStdString(info.onTime),
              QString::fromStdString(info.offTime));
    CVideoWallInfo w;
    if (const int r = wall::enterPower(wallId, true, w))
        return r;
    const bool on = info.autoOn != 0, off = info.autoOff != 0;
    // A time is checked only for a switch that is enabled, so a disabled switch may carry any
    // text.
    if ((on && !wall::validTime(info.onTime)) || (off && !wall::validTime(info.offTime)))
        return SVC_ERR_INVALID_PARAM;
    // A switch that is off keeps no time.
    if (!Store::exec(QStringLiteral("UPDATE wall_power SET auto_on = ?, auto_off = ?, on_time = ?, off_time = ? "
                                    "WHERE wall = ?"),
                     {on ? 1 : 0, off ? 1 : 0, wall::text(on ? info.onTime : std::string()),
                      wall::text(off ? info.offTime : std::string()), wallId}))
        return SVC_ERR_DB_OPERATE;
    return SVC_OK;
}

int CServiceManager::VideoWallManualSwitchPower(long long wallId, tagScreenSwitchType type)
{
    SVC_ENTER("VideoWallManualSwitchPower", wallId, int(type));
    CVideoWallInfo w;
    if (const int r = wall::enterPower(wallId, true, w))
        return r;
    // Other switch types are rejected after the row is ensured and due delays are applied.
    if (type != SCREEN_SWITCH_ON && type != SCREEN_SWITCH_OFF)
        return SVC_ERR_INVALID_PARAM;
    // A manual switch also cancels any pending delay.
    if (!Store::exec(QStringLiteral("UPDATE wall_power SET powered = ?, delay_minutes = NULL, delay_due = NULL "
                                    "WHERE wall = ?"),
                     {type == SCREEN_SWITCH_ON ? 1 : 0, wallId}))
        return SVC_ERR_DB_OPERATE;
    return SVC_OK;
}

int CServiceManager::VideoWallDelaySwitchPower(long long wallId, CVideoWallDelaySwitchInfo& info)
{
    SVC_ENTER("VideoWallDelaySwitchPower", wallId, info.switchType, info.delayMinutes);
    CVideoWallInfo w;
    if (const int r = wall::enterPower(wallId, true, w))
        return r;
    // Only a delayed off of 1 to 720 minutes is accepted.
    if (info.switchType != SCREEN_SWITCH_OFF || info.delayMinutes < 1 || info.delayMinutes > wall::kMostDelayMinutes)
        return SVC_ERR_INVALID_PARAM;
    // Example: 30 minutes gives now + 1800000 ms. powered is not changed now, and an earlier
    // pending delay is replaced.
    const qint64 due = QDateTime::currentMSecsSinceEpoch() + qint64(info.delayMinutes) * 60000;
    if (!Store::exec(QStringLiteral("UPDATE wall_power SET delay_minutes = ?, delay_due = ? WHERE wall = ?"),
                     {info.delayMinutes, due, wallId}))
        return SVC_ERR_DB_OPERATE;
    return SVC_OK;
}

int CServiceManager::VideoWallDelDelaySwitchPower(long long wallId)
{
    SVC_ENTER("VideoWallDelDelaySwitchPower", wallId);
    CVideoWallInfo w;
    if (const int r = wall::enterPower(wallId, true, w))
        return r;
    // Cancels the pending delay without changing powered.
    if (!Store::exec(QStringLiteral("UPDATE wall_power SET delay_minutes = NULL, delay_due = NULL WHERE wall = ?"),
                     {wallId}))
        return SVC_ERR_DB_OPERATE;
    return SVC_OK;
}

int CServiceManager::PmrGetLayoutItems(long long devId, std::list<tagVideoLayout>& layouts)
{
    SVC_ENTER("PmrGetLayoutItems", devId);
    if (const int r = requireLogin())
        return r;
    CPMRCapability cap;
    if (const int r = wall::deviceCapability(VIDEO_WALL_KT, devId, cap))
        return r;
    // The list is cleared only after the capability lookup succeeds, so on an error the caller's
    // list is left untouched.
    layouts.clear();
    for (int32_t l : cap.layouts)
        layouts.push_back(static_cast<tagVideoLayout>(l));
    return SVC_OK;
}
