// Schema of organisations, devices, channels and favourites, and their in-memory snapshot.
#include "svc_org_store.h"
#include "svc_core.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QMutex>
#include <QSqlQuery>
#include <algorithm>

namespace svc {
namespace org {
namespace {

// Each inner list is one group of statements. Each later group adds columns or tables on top of
// the tables the first group creates.
SchemaRegistrar g_schema(
    "resources", 10,
    {{"CREATE TABLE res_orgs (id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, kind INTEGER NOT NULL, "
      "name TEXT NOT NULL, remark TEXT NOT NULL DEFAULT '', pos INTEGER NOT NULL DEFAULT 0)",
      "CREATE TABLE res_devices (id INTEGER PRIMARY KEY, parent INTEGER NOT NULL DEFAULT -1, org INTEGER NOT NULL, "
      "pos INTEGER NOT NULL DEFAULT 0, name TEXT NOT NULL, address TEXT NOT NULL DEFAULT '', port INTEGER NOT NULL DEFAULT 0, "
      "model TEXT NOT NULL DEFAULT '', version TEXT NOT NULL DEFAULT '', category INTEGER NOT NULL DEFAULT 0, "
      "kind INTEGER NOT NULL, status INTEGER NOT NULL DEFAULT 0, notice INTEGER NOT NULL DEFAULT 0, "
      "code TEXT NOT NULL DEFAULT '', serial TEXT NOT NULL DEFAULT '', refresh INTEGER NOT NULL DEFAULT 0, "
      "smart INTEGER NOT NULL DEFAULT 0, cloud_online INTEGER NOT NULL DEFAULT 0, managed INTEGER NOT NULL DEFAULT 0)",
      "CREATE TABLE res_channels (id INTEGER PRIMARY KEY, dev INTEGER NOT NULL, type INTEGER NOT NULL, "
      "pos INTEGER NOT NULL DEFAULT 0, name TEXT NOT NULL, status INTEGER NOT NULL DEFAULT 0, "
      "ptz INTEGER NOT NULL DEFAULT 0, ability INTEGER NOT NULL DEFAULT 0, streams INTEGER NOT NULL DEFAULT 1, "
      "recorded_patrol INTEGER NOT NULL DEFAULT 0, fisheye INTEGER NOT NULL DEFAULT 0, "
      "smart_playback INTEGER NOT NULL DEFAULT 0, frame_step INTEGER NOT NULL DEFAULT 0, "
      "audio_cam INTEGER NOT NULL DEFAULT 0, linked INTEGER NOT NULL DEFAULT 0, "
      "sub_kind INTEGER NOT NULL DEFAULT 0, state INTEGER NOT NULL DEFAULT -1, "
      "people INTEGER NOT NULL DEFAULT 0, connector INTEGER NOT NULL DEFAULT 0)",
      "CREATE INDEX res_channels_dev ON res_channels (dev, type, pos)",
      "CREATE TABLE res_logic_orgs (id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, kind INTEGER NOT NULL, "
      "name TEXT NOT NULL, remark TEXT NOT NULL DEFAULT '', pos INTEGER NOT NULL DEFAULT 0)",
      "CREATE TABLE res_logic_roots (pos INTEGER PRIMARY KEY, id INTEGER NOT NULL)",
      "CREATE TABLE res_logic_chns (org INTEGER NOT NULL, chn INTEGER NOT NULL, pos INTEGER NOT NULL, "
      "PRIMARY KEY (org, chn))",
      "CREATE TABLE res_presets (chn INTEGER NOT NULL, number INTEGER NOT NULL, name TEXT NOT NULL, "
      "PRIMARY KEY (chn, number))"},
     // Device access: addresses, credentials (password encrypted with the installation key) and
     // the simulated network the devices answer on.
     {"ALTER TABLE res_devices ADD COLUMN display_address TEXT NOT NULL DEFAULT ''",
      "ALTER TABLE res_devices ADD COLUMN config_text TEXT NOT NULL DEFAULT ''",
      "ALTER TABLE res_devices ADD COLUMN address_kind INTEGER NOT NULL DEFAULT 1",
      "ALTER TABLE res_devices ADD COLUMN decoder_model INTEGER NOT NULL DEFAULT -1",
      "ALTER TABLE res_devices ADD COLUMN user_name TEXT NOT NULL DEFAULT ''",
      "ALTER TABLE res_devices ADD COLUMN password TEXT NOT NULL DEFAULT ''",
      "CREATE TABLE res_network (address TEXT PRIMARY KEY, host TEXT NOT NULL DEFAULT '', port INTEGER NOT NULL DEFAULT 80, "
      "model TEXT NOT NULL DEFAULT '', version TEXT NOT NULL DEFAULT '', config_text TEXT NOT NULL DEFAULT '', "
      "serial TEXT NOT NULL DEFAULT '', category INTEGER NOT NULL DEFAULT 0, kind INTEGER NOT NULL DEFAULT 2, "
      "channels INTEGER NOT NULL DEFAULT 1, user_name TEXT NOT NULL DEFAULT '', password TEXT NOT NULL DEFAULT '')"},
     // Device configuration of video channels: one record per channel and kind (image, encoding
     // capability, streams, display capability, display content, display style).
     {"CREATE TABLE res_devcfg (chn INTEGER NOT NULL, kind INTEGER NOT NULL, data BLOB NOT NULL, "
      "PRIMARY KEY (chn, kind))"},
     // Discovery on the simulated network: identity, device-type text, whether and how a host
     // answers probes (0 never, 1 on the local segment, 2 only to a range probe), whether it
     // answers only every other probe, whether it is switched on, and its mask and gateway.
     {"ALTER TABLE res_network ADD COLUMN identity TEXT NOT NULL DEFAULT ''",
      "ALTER TABLE res_network ADD COLUMN mac TEXT NOT NULL DEFAULT ''",
      "ALTER TABLE res_network ADD COLUMN dev_type TEXT NOT NULL DEFAULT ''",
      "ALTER TABLE res_network ADD COLUMN onvif INTEGER NOT NULL DEFAULT 0",
      "ALTER TABLE res_network ADD COLUMN alternate INTEGER NOT NULL DEFAULT 0",
      "ALTER TABLE res_network ADD COLUMN powered INTEGER NOT NULL DEFAULT 1",
      "ALTER TABLE res_network ADD COLUMN mask TEXT NOT NULL DEFAULT '255.255.255.0'",
      "ALTER TABLE res_network ADD COLUMN gateway TEXT NOT NULL DEFAULT ''"},
     // The group a device added without an answer joins once it answers (0: the default group).
     {"ALTER TABLE res_devices ADD COLUMN join_group INTEGER NOT NULL DEFAULT 0"}});

// Guards g_snapshot and g_snapshotPath together in snapshot() and invalidate().
QMutex g_mutex;
std::shared_ptr<const Snapshot> g_snapshot;
QString g_snapshotPath;

std::string text(const QSqlQuery& q, int i) { return q.value(i).toString().toStdString(); }

// Builds a new snapshot with one query object reused for every table. If a query fails, its maps
// are simply left empty; nothing is reported.
std::shared_ptr<Snapshot> load()
{
    auto s = std::make_shared<Snapshot>();
    QSqlQuery q(Store::db());
    if (Store::exec(q, QStringLiteral("SELECT id, parent, kind, name, remark FROM res_orgs ORDER BY pos, id"))) {
        while (q.next()) {
            COrgBean o;
            o.id = q.value(0).toLongLong();
            o.parentId = q.value(1).toLongLong();
            o.kind = q.value(2).toInt();
            o.name = text(q, 3);
            o.remark = text(q, 4);
            // Children are appended in pos, then id order, so each child list keeps the order of
            // its siblings.
            s->orgChildren[o.parentId].push_back(o.id);
            s->orgs[o.id] = o;
        }
    }
    if (Store::exec(q, QStringLiteral("SELECT id, parent, org, name, address, port, model, version, category, kind, status, "
                                      "notice, code, serial, refresh, smart, cloud_online, managed, display_address, config_text, "
                                      "address_kind, decoder_model, user_name FROM res_devices ORDER BY pos, id"))) {
        while (q.next()) {
            CDeviceBean d;
            d.deviceId = q.value(0).toLongLong();
            d.parentId = q.value(1).toLongLong();
            d.orgId = q.value(2).toLongLong();
            d.name = text(q, 3);
            d.address = text(q, 4);
            d.port = q.value(5).toInt();
            d.model = text(q, 6);
            d.version = text(q, 7);
            d.deviceCategory = q.value(8).toInt();
            d.deviceKind = q.value(9).toInt();
            d.status = q.value(10).toInt();
            d.noticeValue = q.value(11).toInt();
            d.deviceCode = text(q, 12);
            d.serial = text(q, 13);
            d.refreshState = q.value(14).toInt();
            d.smartFlags = static_cast<uint8_t>(q.value(15).toInt());
            d.cloudOnline = q.value(16).toInt();
            d.managed = q.value(17).toInt();
            d.displayAddress = text(q, 18);
            d.configText = text(q, 19);
            d.addressKind = q.value(20).toInt();
            d.decoderModel = q.value(21).toInt();
            d.userName = text(q, 22);
            // The password stays in the store: DevGetElement reads it for those allowed.
            if (d.parentId == -1)
                s->orgDevices[d.orgId].push_back(d.deviceId);
            // Every device, sub-devices included, goes into devices. Only those with parent -1
            // were also appended to their organisation's list just above.
            s->devices[d.deviceId] = d;
        }
    }
    if (Store::exec(q, QStringLiteral("SELECT id, dev, type, name, status, ptz, ability, streams, recorded_patrol, fisheye, "
                                      "smart_playback, frame_step, audio_cam, linked, sub_kind, state, people, connector, pos "
                                      "FROM res_channels ORDER BY dev, pos, id"))) {
        while (q.next()) {
            CChannelBean c;
            c.channelId = q.value(0).toLongLong();
            c.deviceId = q.value(1).toLongLong();
            c.channelType = q.value(2).toInt();
            c.name = text(q, 3);
            c.status = q.value(4).toInt();
            c.ptzFlag = q.value(5).toInt();
            c.ability = q.value(6).toInt();
            c.streamCount = q.value(7).toInt();
            c.recordedPatrol = q.value(8).toInt();
            const bool fisheye = q.value(9).toInt() != 0;
            const CHN_ID linked = q.value(13).toLongLong();
            const int subKind = q.value(14).toInt();
            const int state = q.value(15).toInt();
            c.sortNumber = q.value(18).toInt();
            // Only the part matching the channel type is filled in. The columns linked, sub_kind
            // and state are read differently for each type.
            switch (c.channelType) {
            case CHANNEL_TYPE_VIDEO:
                c.video.videoChannelId = c.channelId;
                c.video.audioChannelId = linked;
                c.video.streamCount = c.streamCount;
                c.video.smartPlayback = q.value(10).toInt();
                c.video.frameStep = q.value(11).toInt();
                break;
            case CHANNEL_TYPE_AUDIO:
                c.audio.cameraFlag = q.value(12).toInt();
                c.audio.videoChannelId = linked;
                c.broadcastSwitch = (c.ability & kAbilityBroadcastSwitch) ? 1 : 0;
                break;
            case CHANNEL_TYPE_ALARM_OUT:
                c.alarmOutState = state;
                break;
            case CHANNEL_TYPE_ALARM_POINT:
                c.alarmPoint.kind = subKind;
                c.alarmPoint.state = state;
                break;
            case CHANNEL_TYPE_DOOR:
                c.door.doorState = state;
                break;
            case CHANNEL_TYPE_DECODE_OUT:
                c.decode.formats = decodeFormats(c.channelId);
                // An output still at the default state -1 reports format 20. Decoder 1 Output 2,
                // seeded with 18, reports 18.
                c.decode.currentFormat = state < 0 ? 20 : state;
                break;
            case CHANNEL_TYPE_RING:
                c.ringKind = subKind;
                break;
            default:
                break;
            }
            c.peopleCounting = q.value(16).toInt();
            c.connector = q.value(17).toInt();
            s->deviceChannels[c.deviceId].push_back(c.channelId);
            // The owner comes from the channel id. When it differs from the listed dev, the
            // channel is also indexed under that owner.
            const DEV_ID owner = deviceOfChannel(c.channelId);
            if (owner != c.deviceId)
                s->subDeviceChannels[owner].push_back(c.channelId);
            s->fisheye[c.channelId] = fisheye;
            s->channels[c.channelId] = c;
        }
    }
    if (Store::exec(q, QStringLiteral("SELECT id, parent, kind, name, remark FROM res_logic_orgs ORDER BY pos, id"))) {
        while (q.next()) {
            COrgBean o;
            o.id = q.value(0).toLongLong();
            o.parentId = q.value(1).toLongLong();
            o.kind = q.value(2).toInt();
            o.name = text(q, 3);
            o.remark = text(q, 4);
            s->logicChildren[o.parentId].push_back(o.id);
            // Only the first top-level kind-3 logical organisation in pos order becomes the
            // favourites root. Any later ones are just folders.
            if (o.kind == 3 && o.parentId == 0 && s->collectRoot == 0)
                s->collectRoot = o.id;
            s->logicOrgs[o.id] = o;
        }
    }
    if (Store::exec(q, QStringLiteral("SELECT id FROM res_logic_roots ORDER BY pos")))
        while (q.next())
            s->roots.push_back(q.value(0).toLongLong());
    if (Store::exec(q, QStringLiteral("SELECT org, chn FROM res_logic_chns ORDER BY org, pos")))
        while (q.next())
            s->logicChannels[q.value(0).toLongLong()].push_back(q.value(1).toLongLong());
    if (Store::exec(q, QStringLiteral("SELECT chn, number, name FROM res_presets ORDER BY chn, number")))
        while (q.next())
            s->presets[q.value(0).toLongLong()].emplace_back(q.value(1).toLongLong(), text(q, 2));
    // PTZ speeds kept by the PTZ family.
    if (Store::exec(q, QStringLiteral("SELECT chn, speed FROM ptz_speeds")))
        while (q.next()) {
            // Speeds for channels that are not in the snapshot are ignored.
            auto c = s->channels.find(q.value(0).toLongLong());
            if (c != s->channels.end())
                c->second.ptzSpeed = q.value(1).toInt();
        }

    // Favourite flag: the channel lies in a favourites folder.
    for (const auto& lc : s->logicChannels) {
        // Only folders of kind 3 set the flag. Memberships of device groups (kind 2) leave
        // favourite at its default.
        auto o = s->logicOrgs.find(lc.first);
        if (o == s->logicOrgs.end() || o->second.kind != 3)
            continue;
        for (CHN_ID id : lc.second) {
            auto c = s->channels.find(id);
            if (c != s->channels.end())
                c->second.favourite = 1;
        }
    }
    return s;
}

} // namespace

// The snapshot is rebuilt when none is cached or when the store has moved to another file. Callers
// keep their shared_ptr, so an older snapshot stays usable while a newer one is built.
std::shared_ptr<const Snapshot> snapshot()
{
    QMutexLocker lock(&g_mutex);
    const QString path = Store::filePath();
    if (!g_snapshot || g_snapshotPath != path) {
        g_snapshot = load();
        g_snapshotPath = path;
    }
    return g_snapshot;
}

// Only drops the cache. The next snapshot() call reloads all tables.
void invalidate()
{
    QMutexLocker lock(&g_mutex);
    g_snapshot.reset();
}

namespace {
QMutex g_rightsMutex;
std::map<CHN_ID, int> g_rightsOverrides;
int g_allRightsOverride = -1;
quint64 g_overridesGeneration = 0;   // counts changes of the overrides
} // namespace

// A negative value removes the channel's override. Every call bumps the generation, which makes
// recordSources recompute.
void setRightsOverride(CHN_ID channel, int rights)
{
    QMutexLocker lock(&g_rightsMutex);
    if (rights < 0)
        g_rightsOverrides.erase(channel);
    else
        g_rightsOverrides[channel] = rights;
    ++g_overridesGeneration;
}

void setAllRightsOverride(int rights)
{
    QMutexLocker lock(&g_rightsMutex);
    // Any negative value is normalised to -1, which switches the all-channels override off.
    g_allRightsOverride = rights < 0 ? -1 : rights;
    ++g_overridesGeneration;
}

void clearRightsOverrides()
{
    QMutexLocker lock(&g_rightsMutex);
    g_rightsOverrides.clear();
    g_allRightsOverride = -1;
    ++g_overridesGeneration;
}

int requireDeviceRight()
{
    return requirePermission(28);
}

// Checks in this order: the per-channel override, then the all-channels override, then the
// session's rights for the channel, its owning device and the device it is listed under.
int channelRights(CHN_ID channel, DEV_ID listedUnder)
{
    {
        QMutexLocker lock(&g_rightsMutex);
        auto it = g_rightsOverrides.find(channel);
        if (it != g_rightsOverrides.end())
            return it->second;
        if (g_allRightsOverride >= 0)
            return g_allRightsOverride;
    }
    return sessionChannelRights(channel, deviceOfChannel(channel), listedUnder);
}

bool readChannel(const Snapshot& s, CHN_ID id, CChannelBean& out)
{
    auto it = s.channels.find(id);
    if (it == s.channels.end()) {
        // A group member id (group << 32 | device) stands for the member's own channel.
        const long long high = id >> 32;
        // Ids whose upper 32 bits are positive and below kFurtherChannelBase are read as group
        // member ids. Those fall back to the channel of deviceOfChannel(id).
        if (high > 0 && high < kFurtherChannelBase)
            it = s.channels.find(deviceOfChannel(id));
    }
    if (it != s.channels.end()) {
        out = it->second;
        out.rights = channelRights(out.channelId, out.deviceId);
        return true;
    }
    // A device without a channel of its own id still answers with its rights word.
    auto d = s.devices.find(id);
    // A device with no channel of its own id is returned as CHANNEL_TYPE_NONE with its name,
    // status and rights. Any other id is not found.
    if (d == s.devices.end())
        return false;
    out = CChannelBean();
    out.channelType = CHANNEL_TYPE_NONE;
    out.channelId = id;
    out.deviceId = id;
    out.name = d->second.name;
    out.status = d->second.status;
    out.rights = channelRights(id, id);
    return true;
}

namespace {

// Bits of the rights word that computeSources requires: 0x80 for doors, 0x40 for alarm points, and
// 0x1 for everything else.
constexpr int kLiveRight = 0x1;
constexpr int kAlarmPointRight = 0x40;
constexpr int kDoorRight = 0x80;

// The readable sources of the last computation and what they were computed from.
struct SourcesCache
{
    QMutex mutex;
    // Held weakly, so the cache does not keep a replaced snapshot alive. A lock() that fails, or
    // returns another snapshot, forces a recompute.
    std::weak_ptr<const Snapshot> snapshot;
    long long serial = -1;
    long long stamp = -1;
    quint64 overrides = 0;
    std::shared_ptr<const RecordSources> sources;
};

SourcesCache& sourcesCache()
{
    static SourcesCache c;
    return c;
}

quint64 overridesGeneration()
{
    QMutexLocker lock(&g_rightsMutex);
    return g_overridesGeneration;
}

// The readable sources of a user below the Super Administrator. An administrator kept from
// none of the site's sources reads every record, those of removed sources too.
std::shared_ptr<const RecordSources> computeSources(const Snapshot& s, bool administrator)
{
    // Every channel, and every device without a channel of its own id, counts as one source. Its
    // id is kept when the rights word has the bit its type needs.
    auto out = std::make_shared<RecordSources>();
    size_t sources = 0;
    for (const auto& kv : s.channels) {
        const CChannelBean& c = kv.second;
        const int need = c.channelType == CHANNEL_TYPE_DOOR          ? kDoorRight
                         : c.channelType == CHANNEL_TYPE_ALARM_POINT ? kAlarmPointRight
                                                                     : kLiveRight;
        ++sources;
        if (channelRights(kv.first, c.deviceId) & need)
            out->ids.push_back(kv.first);
    }
    // A device's own alarms: live view on the device.
    for (const auto& kv : s.devices) {
        if (s.channels.count(kv.first))
            continue;
        // A sub-device is checked as listed under its parent, and a top-level device under itself.
        const DEV_ID listedUnder = kv.second.parentId > 0 ? kv.second.parentId : kv.first;
        ++sources;
        if (channelRights(kv.first, listedUnder) & kLiveRight)
            out->ids.push_back(kv.first);
    }
    // An administrator who can read every source gets all = true, so the filter also admits
    // records of sources that no longer exist.
    if (administrator && out->ids.size() == sources) {
        out->ids.clear();
        out->all = true;
        return out;
    }
    std::sort(out->ids.begin(), out->ids.end());
    QString json;
    // Ids are sorted for contains() and then written as a JSON array. For example, ids 110, 102
    // and 113 become "[102,110,113]". Twelve characters are reserved per id.
    json.reserve(int(out->ids.size()) * 12 + 2);
    json += QLatin1Char('[');
    for (size_t i = 0; i < out->ids.size(); ++i) {
        if (i)
            json += QLatin1Char(',');
        json += QString::number(out->ids[i]);
    }
    json += QLatin1Char(']');
    out->json = json;
    return out;
}

} // namespace

// binary_search relies on computeSources having sorted ids.
bool RecordSources::contains(long long id) const
{
    return all || std::binary_search(ids.begin(), ids.end(), id);
}

std::shared_ptr<const RecordSources> recordSources()
{
    // Returned when no user is logged in. It has all = false and an empty JSON list, so
    // restrictToSources matches no row.
    static const std::shared_ptr<const RecordSources> none = [] {
        auto n = std::make_shared<RecordSources>();
        n->json = QStringLiteral("[]");
        return n;
    }();
    static const std::shared_ptr<const RecordSources> every = [] {
        auto a = std::make_shared<RecordSources>();
        a->all = true;
        return a;
    }();
    CUserBean user;
    if (!sessionUser(user))
        return none;
    if (user.userLevel == 0)
        return every;
    // The snapshot and stamps are read before taking the cache mutex, because snapshot() and
    // channelRights take their own locks.
    const std::shared_ptr<const Snapshot> snap = snapshot();
    const long long serial = sessionSerial();
    const long long stamp = sessionRightsStamp();
    const quint64 overrides = overridesGeneration();
    SourcesCache& c = sourcesCache();
    QMutexLocker lock(&c.mutex);
    // The cache is reused only if the snapshot, session serial, rights stamp and override
    // generation all match the last computation.
    if (c.sources && c.snapshot.lock() == snap && c.serial == serial && c.stamp == stamp && c.overrides == overrides)
        return c.sources;
    // Level 0 returned earlier. Only level 1 is treated as an administrator for the all-sources
    // case.
    c.sources = computeSources(*snap, user.userLevel == 1);
    c.snapshot = snap;
    c.serial = serial;
    c.stamp = stamp;
    c.overrides = overrides;
    return c.sources;
}

// For example, an empty where with column "chn_id" becomes " WHERE chn_id IN (SELECT value FROM
// json_each(?))", and sources.json is appended to binds. With all = true, nothing changes.
void restrictToSources(const RecordSources& sources, const QString& column, QString& where, QVariantList& binds)
{
    if (sources.all)
        return;
    where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + column
        + QStringLiteral(" IN (SELECT value FROM json_each(?))");
    binds << sources.json;
}

bool recordSourceReadable(long long source)
{
    return recordSources()->contains(source);
}

bool findChannel(CHN_ID id, ChannelSummary& out)
{
    auto s = snapshot();
    CChannelBean c;
    auto it = s->channels.find(id);
    // The id must be a channel of its own. Group member ids and channel-less devices, which
    // readChannel would accept, return false here.
    if (it == s->channels.end() || !readChannel(*s, id, c))
        return false;
    out.id = c.channelId;
    out.deviceId = c.deviceId;
    out.type = c.channelType;
    out.name = c.name;
    out.status = c.status;
    out.online = isOnlineStatus(c.status);
    out.streamCount = c.streamCount;
    out.ptz = c.ptzFlag != 0;
    auto f = s->fisheye.find(id);
    out.fisheye = f != s->fisheye.end() && f->second;
    out.rights = c.rights;
    return true;
}

bool findDevice(DEV_ID id, CDeviceBean& out)
{
    auto s = snapshot();
    auto it = s->devices.find(id);
    if (it == s->devices.end())
        return false;
    out = it->second;
    return true;
}

namespace {

struct DecodeFormats
{
    QMutex mutex;
    std::map<CHN_ID, std::list<int32_t>> overrides;
};

DecodeFormats& decodeFormatStore()
{
    static DecodeFormats d;
    return d;
}

} // namespace

// A test override wins. Otherwise Decoder 1's outputs offer 13 to 20, Decoder 2's second output
// offers none, and every other output offers {13, 14, 18, 20}.
std::list<int32_t> decodeFormats(CHN_ID output)
{
    DecodeFormats& d = decodeFormatStore();
    {
        QMutexLocker lock(&d.mutex);
        auto it = d.overrides.find(output);
        if (it != d.overrides.end())
            return it->second;
    }
    // Decoder 1 offers every 1080-line mode; Decoder 2's second output none.
    const DEV_ID device = deviceOfChannel(output);
    if (device == 130)
        return {13, 14, 15, 16, 17, 18, 19, 20};
    if (output == furtherChannelId(131, 2))
        return {};
    return {13, 14, 18, 20};
}

// The list is stored sorted, so {20, 13} becomes {13, 20}. The snapshot is invalidated because
// load() copies these formats into each decode output.
void setDecodeFormats(CHN_ID output, const std::list<int32_t>& formats)
{
    std::list<int32_t> sorted = formats;
    sorted.sort();
    DecodeFormats& d = decodeFormatStore();
    {
        QMutexLocker lock(&d.mutex);
        d.overrides[output] = sorted;
    }
    invalidate();
}

// Only the overrides are cleared, and any snapshot already loaded keeps the formats it copied.
void clearDecodeFormats()
{
    DecodeFormats& d = decodeFormatStore();
    QMutexLocker lock(&d.mutex);
    d.overrides.clear();
}

} // namespace org
} // namespace svc
