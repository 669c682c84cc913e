// Alarm linkage: per alarm source (device, code, alarm type, alarm-input name) the actions on
// other devices; alarm inputs and outputs of devices and the settings of the inputs.
#include "CServiceManager.h"
#include "svc_alarm_link.h"
#include "svc_alarm_store.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_org_store.h"
#include "svc_prepared.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <map>
#include <set>
#include <vector>

namespace svc {
namespace alarmlink {
namespace {

// Right bit for camera alarms. requireLinkRight accepts it on the device or on any of its
// channels.
constexpr int kRightCameraAlarm = 0x2000;
// Right bit for device alarms. DevSetAlarmInputConfig requires it on the device itself.
constexpr int kRightDeviceAlarm = 0x4000;
constexpr int kPermissionAlarmConfig = 2;
// Event id raised on the device group after an alarm input's settings are stored, carrying the
// device id.
constexpr int kEventLinkReload = 38;
// The wall alarm events come in a pair: 24 when a wall alarm starts and 50 when it ends.
constexpr int kEventWallAlarm = 24;
constexpr int kEventWallRecover = 50;
constexpr int kMaxTargets = 1024;
// Limit on the byte length of codes, input names and target texts.
constexpr int kMaxTextAlarmLink = 256;

// Schema step 53. alarm_links holds one linkage per (device, code, type, input) key, with the
// targets kept as JSON text. alarm_inputs holds the stored settings per device and input index.
SchemaRegistrar g_schemaAlarmLink(
    "alarm_links", 53,
    {{"CREATE TABLE alarm_links (device INTEGER NOT NULL, code TEXT NOT NULL, type INTEGER NOT NULL, input TEXT NOT NULL, "
      "send_mail INTEGER NOT NULL, targets TEXT NOT NULL, PRIMARY KEY (device, code, type, input))",
      "CREATE TABLE alarm_inputs (device INTEGER NOT NULL, idx INTEGER NOT NULL, enable INTEGER NOT NULL, "
      "reserved INTEGER NOT NULL, status INTEGER NOT NULL, name TEXT NOT NULL, alarm_id TEXT NOT NULL, "
      "PRIMARY KEY (device, idx))"}});

// Guards g_inputCounts, g_reverseRecords and g_wallPending.
QMutex g_testMutex;
// Per-device override of the number of alarm inputs, set by setInputCount and used by inputNames.
std::map<DEV_ID, int> g_inputCounts;
// When set, DevGetAlarmInputConfig returns its records in reverse order.
bool g_reverseRecords = false;
// Wall alarms raised (24) whose end (50) is still due: source id -> alarm type.
std::map<long long, int> g_wallPending;

// Serialises the map as a compact JSON array of objects, ordered by key. Keys and ids are written
// as strings so that 64-bit values are not rounded by JSON's double-precision numbers.
QString targetsText(const CAlarmLinkActCfg& cfg)
{
    QJsonArray rows;
    for (const auto& t : cfg.targets) {
        const CAlarmLinkActBean& b = t.second;
        QJsonObject o;
        o.insert(QStringLiteral("key"), QString::number(t.first));
        o.insert(QStringLiteral("id"), QString::number(b.targetId));
        o.insert(QStringLiteral("wall"), b.wallFlag);
        o.insert(QStringLiteral("preset"), b.presetId);
        o.insert(QStringLiteral("live"), b.liveTime);
        o.insert(QStringLiteral("output"), b.outputId);
        o.insert(QStringLiteral("code"), QString::fromStdString(b.targetCode));
        o.insert(QStringLiteral("presetName"), QString::fromStdString(b.presetName));
        o.insert(QStringLiteral("outputName"), QString::fromStdString(b.outputName));
        rows.append(o);
    }
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

// The reverse of targetsText. A missing preset, live or output field reads as -1, a missing wall
// flag as 0, and a missing id as 0. Text that does not parse gives no targets. A repeated key
// keeps the later entry. cfg is not cleared here.
void readTargets(const QString& text, CAlarmLinkActCfg& cfg)
{
    const QJsonArray rows = QJsonDocument::fromJson(text.toUtf8()).array();
    for (const QJsonValue& v : rows) {
        const QJsonObject o = v.toObject();
        CAlarmLinkActBean b;
        b.targetId = o.value(QStringLiteral("id")).toString().toLongLong();
        b.wallFlag = o.value(QStringLiteral("wall")).toInt();
        b.presetId = o.value(QStringLiteral("preset")).toInt(-1);
        b.liveTime = o.value(QStringLiteral("live")).toInt(-1);
        b.outputId = o.value(QStringLiteral("output")).toInt(-1);
        b.targetCode = o.value(QStringLiteral("code")).toString().toStdString();
        b.presetName = o.value(QStringLiteral("presetName")).toString().toStdString();
        b.outputName = o.value(QStringLiteral("outputName")).toString().toStdString();
        cfg.targets[o.value(QStringLiteral("key")).toString().toLongLong()] = b;
    }
}

// INSERT OR REPLACE swaps the whole linkage of the key at once. sendMail is stored as 0 or 1.
bool write(long long device, const std::string& code, int type, const std::string& input, const CAlarmLinkActCfg& cfg)
{
    return Store::exec(QStringLiteral("INSERT OR REPLACE INTO alarm_links (device, code, type, input, send_mail, targets) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       {device, QString::fromStdString(code), type, QString::fromStdString(input), cfg.sendMail ? 1 : 0,
                        targetsText(cfg)});
}

// The device a stored linkage belongs to: the device argument itself, else the device of the code.
bool resolveDevice(long long deviceArg, const std::string& code, CDeviceBean& out)
{
    // The device argument is tried as an id first. Otherwise a device matches when its code equals
    // code, or when its code without the last two characters equals code. For example, a device
    // coded "AB12" matches code "AB". The first match in snapshot order wins.
    if (org::findDevice(deviceArg, out))
        return true;
    if (code.empty())
        return false;
    auto s = org::snapshot();
    for (const auto& d : s->devices)
        if (d.second.deviceCode == code || (d.second.deviceCode.size() > 2
                                            && d.second.deviceCode.compare(0, d.second.deviceCode.size() - 2, code) == 0)) {
            out = d.second;
            return true;
        }
    return false;
}

// The logged-in user may change the alarm configuration of the device (permission 2 and the
// camera or device alarm right on it or on one of its cameras).
int requireLinkRight(const CDeviceBean& device)
{
    // The permission is checked before any right, so a user without it is refused even with rights
    // on the device.
    if (const int refused = requirePermission(kPermissionAlarmConfig))
        return refused;
    const int wanted = kRightCameraAlarm | kRightDeviceAlarm;
    // Rights asked with the device id as both channel and device give the device's own rights.
    // Either alarm bit is enough.
    if (org::channelRights(device.deviceId, device.deviceId) & wanted)
        return SVC_OK;
    auto s = org::snapshot();
    auto chns = s->deviceChannels.find(device.deviceId);
    // Otherwise any channel listed under the device that still belongs to it and carries the
    // camera alarm right is enough.
    if (chns != s->deviceChannels.end())
        for (CHN_ID c : chns->second)
            if (org::deviceOfChannel(c) == device.deviceId && (org::channelRights(c, device.deviceId) & kRightCameraAlarm))
                return SVC_OK;
    return SVC_ERR_NO_PERMISSION;
}

// Targets must be devices; texts are bounded.
int checkLinkage(const CAlarmLinkActCfg& cfg)
{
    // Every key must name an existing device; targetId inside the bean is not checked. Lengths are
    // in bytes of the std::string.
    if (cfg.targets.size() > static_cast<size_t>(kMaxTargets))
        return SVC_ERR_RANGE;
    for (const auto& t : cfg.targets) {
        CDeviceBean d;
        if (!org::findDevice(t.first, d))
            return SVC_ERR_NOT_FOUND;
        const CAlarmLinkActBean& b = t.second;
        if (b.targetCode.size() > kMaxTextAlarmLink || b.presetName.size() > kMaxTextAlarmLink || b.outputName.size() > kMaxTextAlarmLink)
            return SVC_ERR_RANGE;
    }
    return SVC_OK;
}

// Alarm inputs (kind 2) or outputs (kind 3) of a device, in channel order.
std::vector<CChannelBean> switchChannels(DEV_ID device, int type)
{
    // Channels are kept in the order of the device's channel list. Ids missing from the channel
    // map are skipped.
    std::vector<CChannelBean> out;
    auto s = org::snapshot();
    auto chns = s->deviceChannels.find(device);
    if (chns == s->deviceChannels.end())
        return out;
    for (CHN_ID c : chns->second) {
        auto it = s->channels.find(c);
        if (it != s->channels.end() && it->second.channelType == type)
            out.push_back(it->second);
    }
    return out;
}

// Names of a device's alarm inputs by index (the test control may give it n inputs).
std::vector<std::string> inputNames(DEV_ID device)
{
    {
        // With an override, the names are "Alarm In 1" to "Alarm In n". A count of 0 gives a
        // device with no inputs. The lock is released before switchChannels is read.
        QMutexLocker lock(&g_testMutex);
        auto it = g_inputCounts.find(device);
        if (it != g_inputCounts.end()) {
            std::vector<std::string> names;
            for (int i = 0; i < it->second; ++i)
                names.push_back(QStringLiteral("Alarm In %1").arg(i + 1).toStdString());
            return names;
        }
    }
    // A name's position in the vector is the input index used by DevGetSwitchInList and by the
    // input settings.
    std::vector<std::string> names;
    for (const CChannelBean& c : switchChannels(device, CHANNEL_TYPE_ALARM_IN))
        names.push_back(c.name);
    return names;
}

// The wall's alarm screen follows the alarm: only a user who may read its source is told.
void raiseWall(int type, long long channel)
{
    // If the user may not read the source, no event is raised, but the caller's pending record is
    // still kept.
    if (!org::recordSourceReadable(channel))
        return;
    // The 64-bit channel id is split into its low and high 32-bit halves. For example, 0x100000005
    // gives 5 and 1.
    raiseEvent(EVENT_GROUP_WALL, CEventBean(type, channel & 0xFFFFFFFFLL, (channel >> 32) & 0xFFFFFFFFLL));
}

// Demo linkages and input settings.
SeedRegistrar g_seedAlarmLink("alarm_links", 53, []() {
    {
        // Wall alarms still pending from before the reseed are dropped without an end event.
        QMutexLocker lock(&g_testMutex);
        g_wallPending.clear();
    }
    CDeviceBean nvr, lobby, dual;
    // If any of devices 101, 110 or 112 is missing, the seed writes nothing, including the
    // presets.
    if (!org::findDevice(101, nvr) || !org::findDevice(110, lobby) || !org::findDevice(112, dual))
        return;
    // Lobby Camera, motion: NVR Main switches its output and sends the alarm to the KT wall; mail.
    {
        CAlarmLinkActCfg cfg;
        cfg.sendMail = 1;
        CAlarmLinkActBean b;
        b.targetId = nvr.deviceId;
        b.targetCode = nvr.deviceCode;
        b.wallFlag = 1;
        const std::vector<CChannelBean> outs = switchChannels(nvr.deviceId, CHANNEL_TYPE_ALARM_OUT);
        if (!outs.empty()) {
            // Output 1 is the NVR's first output, since DevGetSwitchOutList numbers outputs from
            // 1.
            b.outputId = 1;
            b.outputName = outs.front().name;
        }
        cfg.targets[nvr.deviceId] = b;
        long long arg = 0;
        std::string code;
        // The key comes from addressOf, the same function used when an alarm is looked up, so the
        // seeded row is found at alarm time.
        addressOf(lobby, ALARM_TYPE_MOTION_START, arg, code);
        write(arg, code, ALARM_TYPE_MOTION_START, "", cfg);
    }
    // NVR Main, first alarm input: live view and a preset of Dual Lens Camera.
    const std::vector<std::string> inputs = inputNames(nvr.deviceId);
    if (!inputs.empty()) {
        CAlarmLinkActCfg cfg;
        CAlarmLinkActBean b;
        b.targetId = dual.deviceId;
        b.targetCode = dual.deviceCode;
        b.liveTime = 30;
        b.presetId = 1;
        b.presetName = "Door";
        cfg.targets[dual.deviceId] = b;
        long long arg = 0;
        std::string code;
        addressOf(nvr, ALARM_TYPE_ALARM_IN_START, arg, code);
        write(arg, code, ALARM_TYPE_ALARM_IN_START, inputs.front(), cfg);
    }
    // NVR Main's inputs: the first normally closed, the second disabled.
    for (size_t i = 0; i < inputs.size() && i < 2; ++i)
        Store::exec(QStringLiteral("INSERT INTO alarm_inputs (device, idx, enable, reserved, status, name, alarm_id) "
                                   "VALUES (?, ?, ?, 0, ?, ?, ?)"),
                    {nvr.deviceId, static_cast<int>(i), i == 1 ? 0 : 1, i == 0 ? 2 : 1, QString::fromStdString(inputs[i]),
                     QStringLiteral("AI-%1").arg(i + 1)});
    // Presets of Dual Lens Left.
    Store::exec(QStringLiteral("INSERT OR IGNORE INTO res_presets (chn, number, name) VALUES (112, 1, 'Door'), (112, 2, 'Desk')"));
    // The presets are inserted directly into the store, so the org cache is dropped.
    org::invalidate();
});

} // namespace

// Derives the key under which a device's linkage is stored and looked up. It starts from the
// device id and an empty code, then lets the alarm type and device kind change them. For example,
// an online or offline alarm of a kind-36870 device with parent 140 and code "XY12" gives 140 and
// "XY".
void addressOf(const CDeviceBean& device, int alarmType, long long& deviceArg, std::string& code)
{
    deviceArg = device.deviceId;
    code.clear();
    const int kind = device.deviceKind;
    if (alarmType == ALARM_TYPE_DEVICE_ONLINE || alarmType == ALARM_TYPE_DEVICE_OFFLINE) {
        if (kind == 36870) {
            deviceArg = device.parentId;
            // A code shorter than two characters gives an empty code.
            code = device.deviceCode.size() >= 2 ? device.deviceCode.substr(0, device.deviceCode.size() - 2) : std::string();
        } else if (kind == 36868) {
            code = device.deviceCode;
        } else if (kind == 36866) {
            deviceArg = device.parentId;
        }
    } else if (kind == 36868 || kind == 36870) {
        code = device.deviceCode;
    }
    // For these two kinds the device code is used whatever the alarm type.
    if (kind == 36869 || kind == 36871)
        code = device.deviceCode;
}

// Returns false both when no linkage is stored and when the query fails. In either case out is
// left cleared.
bool read(long long device, const std::string& code, int alarmType, const std::string& inputName, CAlarmLinkActCfg& out)
{
    out.Clear();
    // Asked for every alarm reported: kept prepared.
    QSqlQuery* q = preparedStatement(
        QStringLiteral("SELECT send_mail, targets FROM alarm_links WHERE device = ? AND code = ? AND type = ? AND input = ?"));
    if (!q)
        return false;
    q->bindValue(0, device);
    q->bindValue(1, QString::fromStdString(code));
    q->bindValue(2, alarmType);
    q->bindValue(3, QString::fromStdString(inputName));
    if (!q->exec()) {
        log(4, QStringLiteral("Alarm linkage not read: %1").arg(q->lastError().text()));
        // finish() is called on every path, so the reused prepared statement is released before it
        // is executed again.
        q->finish();
        return false;
    }
    // The key is the table's primary key, so at most one row can match.
    const bool found = q->next();
    int sendMail = 0;
    QString targets;
    if (found) {
        sendMail = q->value(0).toInt();
        targets = q->value(1).toString();
    }
    q->finish();
    if (!found)
        return false;
    out.sendMail = sendMail;
    readTargets(targets, out);
    return true;
}

bool sourceGoesToWall(const CAlarmBean& alarm, int alarmType)
{
    // For a device alarm the source id is the device. Otherwise the source is a channel and its
    // device is used.
    const DEV_ID dev = CServiceManager::GetInstance()->IsDeviceAlarm(static_cast<tagAlarmType>(alarmType), alarm.sourceId)
                           ? alarm.sourceId
                           : org::deviceOfChannel(alarm.sourceId);
    CDeviceBean d;
    if (!org::findDevice(dev, d))
        return false;
    long long arg = 0;
    std::string code;
    addressOf(d, alarmType, arg, code);
    // The input name takes part in the key only for ALARM_TYPE_ALARM_IN_START and the type after
    // it. Every other type is looked up with an empty input.
    const std::string input = (alarmType == ALARM_TYPE_ALARM_IN_START || alarmType == ALARM_TYPE_ALARM_IN_START + 1)
                                  ? alarm.sourceName
                                  : std::string();
    CAlarmLinkActCfg cfg;
    if (!read(arg, code, alarmType, input, cfg))
        return false;
    // True when any target of the linkage has wall flag 1.
    for (const auto& t : cfg.targets)
        if (t.second.wallFlag == 1)
            return true;
    return false;
}

bool startsWallAlarm(const CAlarmBean& alarm)
{
    // A recovery alarm never starts a wall alarm, so its linkage is not read.
    return !alarm::isRecoveryType(alarm.alarmType) && sourceGoesToWall(alarm, alarm.alarmType);
}

void onAlarmRaised(const CAlarmBean& alarm, bool startsWall)
{
    {
        // The end of an earlier wall alarm of this source.
        QMutexLocker lock(&g_testMutex);
        // An alarm ends a pending wall alarm only when its type is the pending type plus one and
        // it is a recover alarm. For example, pending type t followed by a recover alarm of type
        // t+1 raises 50 and forgets the source.
        auto it = g_wallPending.find(alarm.sourceId);
        if (it != g_wallPending.end() && alarm.alarmType == it->second + 1
            && CServiceManager::GetInstance()->IsRecoverAlarm(alarm.alarmType)) {
            g_wallPending.erase(it);
            // The lock is dropped before the event is raised, so handlers do not run while holding
            // g_testMutex.
            lock.unlock();
            raiseWall(kEventWallRecover, alarm.sourceId);
            return;
        }
    }
    // A recover alarm that matched nothing pending is ignored, as is an alarm whose linkage has no
    // wall target.
    if (CServiceManager::GetInstance()->IsRecoverAlarm(alarm.alarmType) || !startsWall)
        return;
    {
        QMutexLocker lock(&g_testMutex);
        // A new start for the same source replaces the type already pending for it, and only one
        // end is later expected.
        g_wallPending[alarm.sourceId] = alarm.alarmType;
    }
    raiseWall(kEventWallAlarm, alarm.sourceId);
}

// Ends every wall alarm still shown (the demo timer's alarms have no end of their own).
void endWallAlarms()
{
    // The pending map is swapped out under the lock, and the events are raised outside it, one end
    // event for each source.
    std::map<long long, int> pending;
    {
        QMutexLocker lock(&g_testMutex);
        pending.swap(g_wallPending);
    }
    for (const auto& p : pending)
        raiseWall(kEventWallRecover, p.first);
}

void setInputCount(DEV_ID device, int count)
{
    QMutexLocker lock(&g_testMutex);
    // A negative count removes the override, so inputNames goes back to the device's input
    // channels.
    if (count < 0)
        g_inputCounts.erase(device);
    else
        g_inputCounts[device] = count;
}

void setReverseInputRecords(bool reverse)
{
    QMutexLocker lock(&g_testMutex);
    g_reverseRecords = reverse;
}

void clearTestState()
{
    QMutexLocker lock(&g_testMutex);
    g_inputCounts.clear();
    g_reverseRecords = false;
    g_wallPending.clear();
}

} // namespace alarmlink
} // namespace svc

using namespace svc;
using namespace svc::alarmlink;

// Not being logged in, having no stored linkage, and a failed read all return OK with an empty
// configuration.
int CServiceManager::AlarmGetLink(long long device, std::string code, int alarmType, std::string inputName,
                                  CAlarmLinkActCfg& out) const
{
    SVC_ENTER("AlarmGetLink", device, code, alarmType, inputName);
    out.Clear();
    if (!sessionLoggedIn())
        return SVC_OK;
    alarmlink::read(device, code, alarmType, inputName, out);
    return SVC_OK;
}

// The resolved device is used only for the rights check. The row is written under the device and
// code exactly as passed.
int CServiceManager::AlarmSetLink(long long device, std::string code, int alarmType, std::string inputName,
                                  CAlarmLinkActCfg& in) const
{
    SVC_ENTER("AlarmSetLink", device, code, alarmType, inputName, in.sendMail, static_cast<int>(in.targets.size()));
    if (const int refused = requireLogin())
        return refused;
    CDeviceBean d;
    if (!resolveDevice(device, code, d))
        return SVC_ERR_NOT_FOUND;
    if (const int refused = requireLinkRight(d))
        return refused;
    if (inputName.size() > kMaxTextAlarmLink || code.size() > kMaxTextAlarmLink)
        return SVC_ERR_RANGE;
    if (const int bad = checkLinkage(in))
        return bad;
    return alarmlink::write(device, code, alarmType, inputName, in) ? SVC_OK : SVC_ERR_DB_OPERATE;
}

// Every device is found and checked for rights before anything is written, so a refusal leaves all
// devices unchanged. An empty list writes nothing and returns OK.
int CServiceManager::CopyAlarmCfg(std::list<long long>& devices, int alarmType, std::string inputName, CAlarmLinkActCfg& in)
{
    SVC_ENTER("CopyAlarmCfg", static_cast<int>(devices.size()), alarmType, inputName);
    if (const int refused = requireLogin())
        return refused;
    if (inputName.size() > kMaxTextAlarmLink)
        return SVC_ERR_RANGE;
    if (const int bad = checkLinkage(in))
        return bad;
    std::vector<CDeviceBean> targets;
    for (long long id : devices) {
        CDeviceBean d;
        if (!org::findDevice(id, d))
            return SVC_ERR_NOT_FOUND;
        if (const int refused = requireLinkRight(d))
            return refused;
        targets.push_back(d);
    }
    int result = SVC_OK;
    // Each device's key comes from addressOf, so devices of different kinds may store the same
    // configuration under different code forms.
    const bool ok = Store::transaction([&]() {
        for (const CDeviceBean& d : targets) {
            long long arg = 0;
            std::string code;
            addressOf(d, alarmType, arg, code);
            if (!alarmlink::write(arg, code, alarmType, inputName, in)) {
                result = SVC_ERR_DB_OPERATE;
                return false;
            }
        }
        return true;
    });
    // When the transaction reports failure without a write error, the result is the database
    // error.
    return ok ? result : (result ? result : SVC_ERR_DB_OPERATE);
}

int CServiceManager::DevGetSwitchInList(long long device, std::list<CResourceBean>& inputs)
{
    SVC_ENTER("DevGetSwitchInList", device);
    if (!sessionLoggedIn())
        return SVC_OK;
    CDeviceBean d;
    if (!org::findDevice(device, d))
        return SVC_ERR_NOT_FOUND;
    const std::vector<std::string> names = inputNames(device);
    for (size_t i = 0; i < names.size(); ++i)
        inputs.emplace_back(static_cast<long long>(i), names[i]);
    return SVC_OK;
}

int CServiceManager::DevGetSwitchOutList(long long device, std::list<CResourceBean>& outputs) const
{
    SVC_ENTER("DevGetSwitchOutList", device);
    if (!sessionLoggedIn())
        return SVC_OK;
    CDeviceBean d;
    if (!org::findDevice(device, d))
        return SVC_ERR_NOT_FOUND;
    long long number = 0;
    for (const CChannelBean& c : switchChannels(device, CHANNEL_TYPE_ALARM_OUT))
        outputs.emplace_back(++number, c.name);
    return SVC_OK;
}

int CServiceManager::DevGetAlarmInputConfig(long long device, std::list<tagAlarmInputParam>& params)
{
    SVC_ENTER("DevGetAlarmInputConfig", device);
    if (!sessionLoggedIn())
        return SVC_OK;
    CDeviceBean d;
    if (!org::findDevice(device, d))
        return SVC_ERR_NOT_FOUND;
    // The records follow the current input names. A stored row is used whole for its index,
    // including its stored name. Stored rows whose index lies beyond the current inputs are not
    // returned.
    const std::vector<std::string> names = inputNames(device);
    std::map<long long, tagAlarmInputParam> stored;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT idx, enable, reserved, status, name, alarm_id FROM alarm_inputs WHERE device = ?"),
                     {device}))
        return SVC_ERR_DB_OPERATE;
    while (q.next()) {
        tagAlarmInputParam p;
        p.inputIndex = q.value(0).toLongLong();
        p.enable = q.value(1).toInt();
        p.reserved = q.value(2).toInt();
        p.status = q.value(3).toInt();
        p.name = q.value(4).toString().toStdString();
        p.alarmId = q.value(5).toString().toStdString();
        stored[p.inputIndex] = p;
    }
    std::list<tagAlarmInputParam> records;
    for (size_t i = 0; i < names.size(); ++i) {
        auto it = stored.find(static_cast<long long>(i));
        if (it != stored.end()) {
            records.push_back(it->second);
            continue;
        }
        // An input without stored settings reads as enabled with status 1 under its current name.
        // Its other fields keep the struct's defaults.
        tagAlarmInputParam p;
        p.inputIndex = static_cast<long long>(i);
        p.enable = 1;
        p.status = 1;
        p.name = names[i];
        records.push_back(p);
    }
    {
        QMutexLocker lock(&g_testMutex);
        if (g_reverseRecords)
            records.reverse();
    }
    // The records are appended to params, which is not cleared.
    params.splice(params.end(), records);
    return SVC_OK;
}

int CServiceManager::DevSetAlarmInputConfig(long long device, tagAlarmInputParam& param)
{
    SVC_ENTER("DevSetAlarmInputConfig", device, param.inputIndex, param.enable, param.status);
    if (const int refused = requireLogin())
        return refused;
    CDeviceBean d;
    if (!org::findDevice(device, d))
        return SVC_ERR_NOT_FOUND;
    // Only the device's own device-alarm right is accepted here. A camera alarm right on one of
    // its channels is not enough, unlike in requireLinkRight.
    if (!(org::channelRights(device, device) & kRightDeviceAlarm))
        return SVC_ERR_NO_PERMISSION;
    const std::vector<std::string> names = inputNames(device);
    // The index is checked against the current inputs. For example, with two inputs only 0 and 1
    // are accepted.
    if (param.inputIndex < 0 || param.inputIndex >= static_cast<long long>(names.size()))
        return SVC_ERR_NOT_FOUND;
    if (param.status != 0 && param.status != 1 && param.status != 2)
        return SVC_ERR_INVALID_PARAM;
    if (param.name.size() > kMaxTextAlarmLink || param.alarmId.size() > kMaxTextAlarmLink)
        return SVC_ERR_RANGE;
    if (!Store::exec(QStringLiteral("INSERT OR REPLACE INTO alarm_inputs (device, idx, enable, reserved, status, name, alarm_id) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {device, param.inputIndex, param.enable ? 1 : 0, param.reserved, param.status,
                      QString::fromStdString(param.name), QString::fromStdString(param.alarmId)}))
        return SVC_ERR_DB_OPERATE;
    // Raised only after the row is stored, with the device id as the event's argument.
    raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventLinkReload, device));
    return SVC_OK;
}
