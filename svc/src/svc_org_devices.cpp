// Device management: listing, adding, changing, deleting and restarting devices, remote
// configuration pages and time sync, over the simulated network the devices answer on.
#include "svc_org_devices.h"
#include "svc_devcfg.h"
#include "CServiceManager.h"
#include "svc_cloud.h"
#include "svc_core.h"
#include "svc_emap.h"
#include "svc_keyboard.h"
#include "svc_oplog.h"
#include "svc_events.h"
#include "svc_org_store.h"
#include "svc_secret.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QDesktopServices>
#include <QHostAddress>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <set>

namespace svc {
namespace org {
namespace {

// Codes sent with EVENT_GROUP_DEVICE. kEventAddedDeleted carries 0 as its third field for an add
// and 1 for a delete. kEventChannelsFull is sent when the video channel count passes
// g_channelLimit.
constexpr int kEventStatus = 0;
constexpr int kEventAddedDeleted = 34;
constexpr int kEventResourceTreeOrgDevices = 35;
constexpr int kEventChannelsFull = 94;
constexpr int kCloudRegisterKind = 36867;
// Results returned to callers: kErrManaged for an address already in use, kErrWrongLogin from
// probeNetwork on a credential mismatch, and kErrNoAnswer for a device with no network record or
// one that is restarting.
constexpr int kErrManaged = 7;
constexpr int kErrWrongLogin = 5013;
constexpr int kErrNoAnswer = 5023;
constexpr int kRightTimeSync = 0x10000;
// isGroup requires a logical org's parent to be kGroupRoot. Adds with group -1 fall back to
// kDefaultGroup.
constexpr ORG_ID kGroupRoot = -1;
constexpr ORG_ID kDefaultGroup = 1;
constexpr ORG_ID kNewDeviceOrg = 1;
// Credentials are checked by std::string byte size against four times kMaxCredential, so at most
// 256 bytes.
constexpr int kMaxName = 64;
constexpr int kMaxAddress = 128;
constexpr int kMaxCredential = 64;

// These are atomics so the setters may run on any thread. resetDeviceControl restores these same
// defaults.
std::atomic<int> g_rebootDelayMs{3000};
std::atomic<int> g_channelLimit{1024};
// g_urlMutex guards g_opener, g_capture and g_opened together.
QMutex g_urlMutex;
std::function<bool(const QUrl&)> g_opener;
bool g_capture = false;
QList<QUrl> g_opened;

// Formats ids for the entry log, e.g. {3, 7} gives "[3 7]" and an empty list gives "[]".
QString idListOrgDevices(const std::list<long long>& ids)
{
    QStringList parts;
    for (long long id : ids)
        parts << QString::number(id);
    return QStringLiteral("[") + parts.join(QLatin1Char(' ')) + QStringLiteral("]");
}

// Text for a NOT NULL column (a null QString binds as NULL).
QString nn(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

bool isIpAddress(const QString& text)
{
    // setAddress accepts IPv4 and IPv6 literals. Anything else is treated as a host name by the
    // callers.
    QHostAddress a;
    return a.setAddress(text);
}

// An IP address or a host name of letters, digits and hyphens in dot-separated labels.
bool validHost(const QString& host)
{
    // Empty text, or text over kMaxAddress characters, is rejected before the regex runs.
    if (host.isEmpty() || host.size() > kMaxAddress)
        return false;
    if (isIpAddress(host))
        return true;
    // Each label has 1 to 63 characters and starts and ends with a letter or digit. "cam-1.local"
    // matches; "-cam", "cam-" and "a..b" do not.
    static const QRegularExpression name(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return name.match(host).hasMatch();
}

// Returns SVC_ERR_INVALID_PARAM at the first failed rule, otherwise SVC_OK. Port 0 passes, and
// only categories 0 and 1 are allowed.
int checkRecord(const CDeviceBean& d)
{
    const QString address = QString::fromStdString(d.address);
    if (!validName(QString::fromStdString(d.name), kMaxName) || !validHost(address))
        return SVC_ERR_INVALID_PARAM;
    if (d.port < 0 || d.port > 65535 || d.userName.size() > kMaxCredential * 4 || d.password.size() > kMaxCredential * 4)
        return SVC_ERR_INVALID_PARAM;
    if (d.deviceCategory != 0 && d.deviceCategory != 1)
        return SVC_ERR_INVALID_PARAM;
    return SVC_OK;
}

// Another managed device on the same address (a name compared ignoring case).
bool addressManaged(const Snapshot& s, const std::string& address, DEV_ID except)
{
    // Only top-level devices (parentId -1) count. Pass the device's own id as `except` when
    // changing it; -1 checks them all. The argument is trimmed and compared ignoring case, so
    // "Cam.Local" clashes with a stored "cam.local".
    const QString a = QString::fromStdString(address).trimmed();
    for (const auto& kv : s.devices) {
        if (kv.first == except || kv.second.parentId != -1)
            continue;
        if (QString::fromStdString(kv.second.address).compare(a, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isGroup(const Snapshot& s, ORG_ID id)
{
    // A device group is a logical org directly under kGroupRoot with kind 2.
    auto it = s.logicOrgs.find(id);
    return it != s.logicOrgs.end() && it->second.parentId == kGroupRoot && it->second.kind == 2;
}

// Channels of an answering device: video inputs of an encoder, outputs of a decoder.
bool addChannelsOrgDevices(DEV_ID id, const QString& name, const NetAnswer& net, int status)
{
    // At least one channel is made even when net.channels is 0. An encoder's first channel reuses
    // the device id and later ones use furtherChannelId(id, k); a decoder uses
    // furtherChannelId(id, k + 1) for every output. For example, an encoder "Door" with 3 channels
    // gives "Door 1".."Door 3", and a decoder with 2 gives "Door Output 1" and "Door Output 2".
    const bool decoder = net.category == 1;
    for (int k = 0; k < std::max(net.channels, 1); ++k) {
        const CHN_ID chn = decoder ? furtherChannelId(id, k + 1) : (k == 0 ? id : furtherChannelId(id, k));
        const QString chnName = decoder ? QStringLiteral("%1 Output %2").arg(name).arg(k + 1)
                                        : (net.channels <= 1 ? name : QStringLiteral("%1 %2").arg(name).arg(k + 1));
        // INSERT OR IGNORE leaves an existing channel row as it is. A failed insert returns false
        // so the caller's transaction can fail as a whole.
        if (!Store::exec(QStringLiteral("INSERT OR IGNORE INTO res_channels (id, dev, type, pos, name, status, streams, "
                                        "smart_playback, frame_step) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {chn, id, decoder ? CHANNEL_TYPE_DECODE_OUT : CHANNEL_TYPE_VIDEO, k + 1, chnName, status,
                          decoder ? 1 : 2, decoder ? 0 : 1, decoder ? 0 : 1}))
            return false;
    }
    return true;
}

// Video channels of a device join the end of a device group.
bool joinGroup(DEV_ID id, ORG_ID group)
{
    // New members are numbered after the group's current highest pos, e.g. max 4 and two video
    // channels give 5 and 6; an empty group starts at 1. A channel already in the group is ignored
    // but still uses up a number.
    QSqlQuery p(Store::db());
    if (!Store::exec(p, QStringLiteral("SELECT COALESCE(MAX(pos), 0) FROM res_logic_chns WHERE org = ?"), {group}) || !p.next())
        return false;
    int member = p.value(0).toInt();
    QSqlQuery c(Store::db());
    if (!Store::exec(c, QStringLiteral("SELECT id FROM res_channels WHERE dev = ? AND type = 0 ORDER BY pos"), {id}))
        return false;
    // Channel ids are read in full before any insert runs on the same database.
    QList<CHN_ID> chns;
    while (c.next())
        chns << c.value(0).toLongLong();
    for (CHN_ID chn : chns)
        if (!Store::exec(QStringLiteral("INSERT OR IGNORE INTO res_logic_chns (org, chn, pos) VALUES (?, ?, ?)"),
                         {group, chn, ++member}))
            return false;
    return true;
}

// Counts type 0 channels over all devices. A failed query gives 0, so it never triggers the
// channel-full event.
int videoChannelCount()
{
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT COUNT(*) FROM res_channels WHERE type = 0")) || !q.next())
        return 0;
    return q.value(0).toInt();
}

QString sealedPassword(const std::string& password)
{
    // An empty password becomes a null QString, which nn stores as "" rather than as a sealed
    // value.
    return password.empty() ? QString() : sealSecret(QByteArray::fromStdString(password));
}

void setStatus(DEV_ID id, int status)
{
    // Return values are ignored. Channels are matched by their dev column or by an id whose low 32
    // bits equal the device id.
    Store::exec(QStringLiteral("UPDATE res_devices SET status = ? WHERE id = ?"), {status, id});
    Store::exec(QStringLiteral("UPDATE res_channels SET status = ? WHERE dev = ? OR (id & 4294967295) = ?"), {status, id, id});
}

} // namespace

bool openDesktopUrl(const QUrl& url)
{
    // The opener is copied under the lock and called after it is released, so the opener never
    // runs while g_urlMutex is held. In capture mode the URL is only recorded and reported as
    // opened.
    std::function<bool(const QUrl&)> opener;
    {
        QMutexLocker lock(&g_urlMutex);
        if (g_capture) {
            g_opened.append(url);
            return true;
        }
        opener = g_opener;
    }
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

bool deleteDeviceRows(long long id)
{
    // Rows that point at channels (group members, presets, configuration) go first, then channels,
    // then devices. The channel subquery reads res_devices.parent, so the device rows must still
    // exist while it runs. Cameras under a recorder (parent = id) are removed with it. The &&
    // chain stops at the first failed statement.
    devcfg::reset(); // the picture looks of its channels are read again
    const QString channels = QStringLiteral("SELECT id FROM res_channels WHERE dev = ? OR dev IN (SELECT id FROM res_devices WHERE parent = ?)");
    return Store::exec(QStringLiteral("DELETE FROM res_logic_chns WHERE chn IN (%1)").arg(channels), {id, id})
        && Store::exec(QStringLiteral("DELETE FROM res_presets WHERE chn IN (%1)").arg(channels), {id, id})
        && Store::exec(QStringLiteral("DELETE FROM res_devcfg WHERE chn IN (%1)").arg(channels), {id, id})
        && Store::exec(QStringLiteral("DELETE FROM res_channels WHERE dev = ? OR dev IN (SELECT id FROM res_devices WHERE parent = ?)"),
                       {id, id})
        && Store::exec(QStringLiteral("DELETE FROM res_devices WHERE id = ? OR parent = ?"), {id, id});
}

NetAnswer probeNetwork(const QString& address, const QString& user, const QString& password)
{
    // Looks up the first res_network row whose address equals the trimmed text, or whose non-empty
    // host matches it ignoring case. With no row, `found` stays false.
    NetAnswer a;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT address, port, model, version, config_text, category, kind, channels, user_name, password "
                                       "FROM res_network WHERE address = ? OR (host <> '' AND lower(host) = lower(?))"),
                     {address.trimmed(), address.trimmed()})
        || !q.next())
        return a;
    a.found = true;
    a.address = q.value(0).toString();
    a.port = q.value(1).toInt();
    a.model = q.value(2).toString();
    a.version = q.value(3).toString();
    a.configText = q.value(4).toString();
    a.category = q.value(5).toInt();
    a.kind = q.value(6).toInt();
    a.channels = q.value(7).toInt();
    QByteArray expected;
    const QString sealed = q.value(9).toString();
    // A sealed password that cannot be opened is replaced by a fixed marker rather than left
    // empty, so an empty password does not match it. An empty column leaves `expected` empty,
    // which only an empty password matches.
    if (!sealed.isEmpty() && !openSecret(sealed, expected))
        expected = QByteArray("\x01unreadable");
    // SVC_OK needs both the user name and the password to match; otherwise kErrWrongLogin.
    a.status = q.value(8).toString() == user && expected == password.toUtf8() ? SVC_OK : kErrWrongLogin;
    return a;
}

void setRebootDelayMs(int ms)
{
    // A negative delay is stored as 0.
    g_rebootDelayMs = std::max(ms, 0);
}

void setChannelLimit(int channels)
{
    // Not clamped. A negative limit makes every add send kEventChannelsFull, since the count is
    // never below 0.
    g_channelLimit = channels;
}

void setUrlOpener(std::function<bool(const QUrl&)> opener)
{
    QMutexLocker lock(&g_urlMutex);
    g_opener = std::move(opener);
}

void captureOpenedUrls()
{
    QMutexLocker lock(&g_urlMutex);
    // Capture stays on once set. Each call drops the URLs recorded so far.
    g_capture = true;
    g_opened.clear();
}

QList<QUrl> openedUrls()
{
    QMutexLocker lock(&g_urlMutex);
    return g_opened;
}

void resetDeviceControl()
{
    // Leaves the URL opener and capture state as they are.
    g_rebootDelayMs = 3000;
    g_channelLimit = 1024;
}

} // namespace org
} // namespace svc

using namespace svc;
using namespace svc::org;

int CServiceManager::DevGetDeviceList(int type, std::list<long long>& ids)
{
    SVC_ENTER("DevGetDeviceList", type);
    // The type is checked before login, so a bad type fails even when logged out. Logged out, the
    // list is returned unchanged.
    if (type != DEVICE_TYPE_ENCODE && type != DEVICE_TYPE_DECODE)
        return SVC_ERR_INVALID_PARAM;
    if (!sessionLoggedIn())
        return SVC_OK;   // nothing to see before login
    auto s = snapshot();
    std::vector<DEV_ID> found;
    for (const auto& kv : s->devices) {
        const CDeviceBean& d = kv.second;
        if (d.parentId != -1)
            continue;   // a recorder's camera
        // DECODE selects category 1 and ENCODE selects every other category. Ids are sorted and
        // appended after the caller's entries.
        if ((type == DEVICE_TYPE_DECODE) == (d.deviceCategory == 1))
            found.push_back(kv.first);
    }
    std::sort(found.begin(), found.end());
    ids.insert(ids.end(), found.begin(), found.end());
    return SVC_OK;
}

static int devAddElement(CDeviceBean& device, long long group);

int CServiceManager::DevAddElement(CDeviceBean& device, long long group)
{
    SVC_ENTER("DevAddElement", device.name, device.address, device.port, device.deviceCategory, device.deviceKind, group);
    const int result = devAddElement(device, group);
    // The operation is logged with its result code whether it succeeded or failed.
    oplog::write(oplog::TypeConfig, oplog::ModDevice, 3, result, QString::fromStdString(device.name),
                 QString::fromStdString(device.name), QString::fromStdString(device.address));
    return result;
}

static int devAddElement(CDeviceBean& device, long long group)
{
    // Checks run in order: device right, register-code kind (handed to the cloud before record
    // checks), record, target group, duplicate address.
    if (const int refused = requireDeviceRight())
        return refused;
    if (device.deviceKind == kCloudRegisterKind)
        return cloudAddByRegisterCode(device);
    if (const int bad = checkRecord(device))
        return bad;
    auto s = snapshot();
    const ORG_ID target = group == -1 ? kDefaultGroup : group;
    if (!isGroup(*s, target))
        return SVC_ERR_NOT_FOUND;
    if (addressManaged(*s, device.address, -1))
        return kErrManaged;

    const QString address = QString::fromStdString(device.address).trimmed();
    const QString name = QString::fromStdString(device.name);
    NetAnswer net = probeNetwork(address, QString::fromStdString(device.userName), QString::fromStdString(device.password));
    // With no network record the device is still added, with status kErrNoAnswer.
    const int status = net.found ? net.status : kErrNoAnswer;
    // The caller's category overrides the network's; it decides between encoder and decoder
    // channels.
    if (net.found)
        net.category = device.deviceCategory;
    // The caller's kind if positive, else the network's, else 2.
    int kind = device.deviceKind > 0 ? device.deviceKind : (net.found ? net.kind : 2);
    DEV_ID newId = 0;
    const bool ok = Store::transaction([&]() {
        QSqlQuery q(Store::db());
        // The id and position are the current maximums plus one, read inside the transaction, e.g.
        // devices up to id 5 give id 6. An id of 0x7FFFFFFF or more aborts the add.
        if (!Store::exec(q, QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1, COALESCE(MAX(pos), 0) + 1 FROM res_devices")) || !q.next())
            return false;
        newId = q.value(0).toLongLong();
        const int pos = q.value(1).toInt();
        if (newId >= 0x7FFFFFFF)
            return false;
        const QString model = net.found && status == SVC_OK ? net.model : QString::fromStdString(device.model);
        // The code is "QVD" plus the id padded to six digits, e.g. id 42 gives "QVD000042".
        // display_address holds a host name and is empty for an IP address. Decoders store their
        // kind as decoder_model. Model, version and configuration text come from the network only
        // after a successful login.
        if (!Store::exec(QStringLiteral("INSERT INTO res_devices (id, parent, org, pos, name, address, port, model, version, category, kind, "
                                        "status, code, display_address, config_text, address_kind, decoder_model, user_name, password) "
                                        "VALUES (?, -1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {newId, kNewDeviceOrg, pos, nn(name), nn(address), device.port, nn(model),
                          nn(status == SVC_OK ? net.version : QString()), device.deviceCategory, kind, status,
                          QStringLiteral("QVD%1").arg(newId, 6, 10, QLatin1Char('0')), nn(isIpAddress(address) ? QString() : address),
                          nn(status == SVC_OK ? net.configText : QString::fromStdString(device.configText)), device.addressKind,
                          device.deviceCategory == 1 ? kind : device.decoderModel, nn(QString::fromStdString(device.userName)),
                          nn(sealedPassword(device.password))}))
            return false;
        // join_group keeps the target for completeDevice to use later.
        if (status != SVC_OK)   // channels, details and the group come with the first answer
            return Store::exec(QStringLiteral("UPDATE res_devices SET join_group = ? WHERE id = ?"), {target, newId});
        if (!addChannelsOrgDevices(newId, name, net, status))
            return false;
        // Only category 0 devices join the group.
        return device.deviceCategory != 0 || joinGroup(newId, target);
    });
    // On failure device.deviceId is left unchanged.
    if (!ok)
        return SVC_ERR_SYSTEM;
    device.deviceId = newId;
    invalidate();
    raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventAddedDeleted, newId, 0));
    raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventResourceTreeOrgDevices));
    // The device stays even when the limit is passed; only an event is sent.
    if (videoChannelCount() > g_channelLimit)
        raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventChannelsFull, newId));
    return SVC_OK;
}

// A device that answers for the first time: what an add with an answer stores (model, version,
// configuration text, channels) and, for an encoder, the group chosen when it was added.
static bool completeDevice(DEV_ID id, const QString& name, int category, const NetAnswer& net)
{
    // A stored group that is 0 or less, or is no longer a device group, falls back to
    // kDefaultGroup. join_group is reset to 0, and the channels are stored with SVC_OK.
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT join_group FROM res_devices WHERE id = ?"), {id}) || !q.next())
        return false;
    ORG_ID group = q.value(0).toLongLong();
    if (group <= 0 || !isGroup(*snapshot(), group))
        group = kDefaultGroup;
    if (!Store::exec(QStringLiteral("UPDATE res_devices SET model = ?, version = ?, config_text = ?, join_group = 0 WHERE id = ?"),
                     {nn(net.model), nn(net.version), nn(net.configText), id}))
        return false;
    if (!addChannelsOrgDevices(id, name, net, SVC_OK))
        return false;
    return category != 0 || joinGroup(id, group);
}

static int devModifyElement(CDeviceBean& device);

int CServiceManager::DevModifyElement(CDeviceBean& device)
{
    SVC_ENTER("DevModifyElement", device.deviceId, device.name, device.address, device.port, device.deviceKind);
    const int result = devModifyElement(device);
    oplog::write(oplog::TypeConfig, oplog::ModDevice, 4, result, QString::fromStdString(device.name),
                 QString::fromStdString(device.name), QString::fromStdString(device.address));
    return result;
}

static int devModifyElement(CDeviceBean& device)
{
    if (const int refused = requireDeviceRight())
        return refused;
    auto s = snapshot();
    auto it = s->devices.find(device.deviceId);
    // Only top-level devices can be changed; a recorder's camera is reported as not found.
    if (it == s->devices.end() || it->second.parentId != -1)
        return SVC_ERR_NOT_FOUND;
    const CDeviceBean old = it->second;
    CDeviceBean rec = device;
    // The category cannot change. The stored one is used for validation, probing and the channel
    // kind.
    rec.deviceCategory = old.deviceCategory;
    if (const int bad = checkRecord(rec))
        return bad;
    // The device's own row is excluded, so keeping the same address is allowed.
    if (addressManaged(*s, rec.address, rec.deviceId))
        return kErrManaged;

    const QString address = QString::fromStdString(rec.address).trimmed();
    const QString name = QString::fromStdString(rec.name);
    NetAnswer net = probeNetwork(address, QString::fromStdString(rec.userName), QString::fromStdString(rec.password));
    net.category = old.deviceCategory;
    int status = net.found ? net.status : kErrNoAnswer;
    if (status == SVC_OK && isOnlineStatus(old.status))
        status = old.status;   // keeps its online variant
    const int kind = rec.deviceKind > 0 ? rec.deviceKind : old.deviceKind;
    // A device without channels was added without an answer. It is completed the first time a
    // change gets a successful login.
    const bool hasChannels = s->deviceChannels.count(rec.deviceId) != 0;
    const bool ok = Store::transaction([&]() {
        // The password is always rewritten, so an empty password replaces the stored one with "".
        if (!Store::exec(QStringLiteral("UPDATE res_devices SET name = ?, address = ?, display_address = ?, port = ?, kind = ?, "
                                        "address_kind = ?, decoder_model = ?, user_name = ?, password = ? WHERE id = ?"),
                         {nn(name), nn(address), nn(isIpAddress(address) ? QString() : address), rec.port, kind, rec.addressKind,
                          old.deviceCategory == 1 ? kind : old.decoderModel, nn(QString::fromStdString(rec.userName)),
                          nn(sealedPassword(rec.password)), rec.deviceId}))
            return false;
        // Status rows and the status event are touched only when the status changed.
        if (status != old.status)
            setStatus(rec.deviceId, status);
        if (status == SVC_OK && !hasChannels && !completeDevice(rec.deviceId, name, old.deviceCategory, net))
            return false;
        return true;
    });
    if (!ok)
        return SVC_ERR_SYSTEM;
    invalidate();
    if (status != old.status)
        raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventStatus, rec.deviceId, status));
    raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventResourceTreeOrgDevices));
    return SVC_OK;
}

static int devDelElements(std::list<long long>& ids);

int CServiceManager::DevDelElements(std::list<long long>& ids)
{
    SVC_ENTER("DevDelElements", idListOrgDevices(ids));
    // Names are gathered before deleting so the log can still show them. Duplicate and unknown ids
    // give no log line, and each line carries the overall result.
    std::vector<CDeviceBean> named;
    {
        auto s = snapshot();
        for (long long id : std::set<long long>(ids.begin(), ids.end())) {
            auto it = s->devices.find(id);
            if (it != s->devices.end())
                named.push_back(it->second);
        }
    }
    const int result = devDelElements(ids);
    for (const CDeviceBean& d : named)
        oplog::write(oplog::TypeConfig, oplog::ModDevice, 5, result, QString::fromStdString(d.name),
                     QString::fromStdString(d.name), QString::fromStdString(d.address));
    return result;
}

static int devDelElements(std::list<long long>& ids)
{
    if (const int refused = requireDeviceRight())
        return refused;
    if (ids.empty())
        return SVC_ERR_INVALID_PARAM;
    auto s = snapshot();
    std::set<long long> local;
    std::set<long long> cloudOwn;
    // Every id must be a top-level local device or owned by the cloud, else nothing is deleted. An
    // id may be both, and duplicates merge in the sets.
    for (long long id : ids) {
        auto it = s->devices.find(id);
        const bool isLocal = it != s->devices.end() && it->second.parentId == -1;
        const bool isCloud = cloudOwnsDevice(id);
        if (!isLocal && !isCloud)
            return SVC_ERR_NOT_FOUND;
        if (isLocal)
            local.insert(id);
        if (isCloud)
            cloudOwn.insert(id);
    }
    // A false from cloudDeleteDevices fails the whole transaction and gives SVC_ERR_SYSTEM.
    const bool ok = Store::transaction([&]() {
        for (long long id : local)
            if (!deleteDeviceRows(id))
                return false;
        return cloudDeleteDevices(cloudOwn);
    });
    if (!ok)
        return SVC_ERR_SYSTEM;
    invalidate();
    if (!local.empty()) {
        // What referred to the deleted devices and their channels goes with them.
        auto after = snapshot();
        std::set<long long> gone;
        for (const auto& kv : s->devices)
            if (after->devices.count(kv.first) == 0)
                gone.insert(kv.first);
        for (const auto& kv : s->channels)
            if (after->channels.count(kv.first) == 0)
                gone.insert(kv.first);
        emap::resourcesDeleted(gone);
        keyboard::dropMissingCameras();
    }
    for (long long id : local)
        raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventAddedDeleted, id, 1));
    if (!local.empty())
        raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventResourceTreeOrgDevices));
    if (!cloudOwn.empty())
        cloudChanged();
    return SVC_OK;
}

int CServiceManager::DevRebootSystem(const std::list<long long>& ids)
{
    SVC_ENTER("DevRebootSystem", idListOrgDevices(ids));
    if (const int refused = requireDeviceRight())
        return refused;
    if (ids.empty())
        return SVC_ERR_INVALID_PARAM;
    auto s = snapshot();
    std::vector<std::pair<DEV_ID, int>> restarting;
    // Every device must exist and be online. The first offline device returns its own status, and
    // nothing is restarted.
    for (long long id : ids) {
        auto it = s->devices.find(id);
        if (it == s->devices.end())
            return SVC_ERR_NOT_FOUND;
        if (!isOnlineStatus(it->second.status))
            return it->second.status;
        restarting.emplace_back(id, it->second.status);
    }
    // Offline while it restarts, then back with the status it had.
    Store::transaction([&]() {
        for (const auto& r : restarting)
            setStatus(r.first, kErrNoAnswer);
        return true;
    });
    invalidate();
    for (const auto& r : restarting)
        raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventStatus, r.first, kErrNoAnswer));
    raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventResourceTreeOrgDevices));
    // The delay and store path are captured now. The task does nothing if the store was closed or
    // another file opened during the wait.
    const int delay = g_rebootDelayMs;
    const QString store = Store::filePath();
    QThreadPool::globalInstance()->start([restarting, delay, store]() {
        QThread::msleep(static_cast<unsigned long>(delay));
        if (!Store::isOpen() || Store::filePath() != store)
            return;
        bool any = false;
        for (const auto& r : restarting) {
            CDeviceBean d;
            // Only a device still restarting comes back (a reset or a change may have come first).
            if (!findDevice(r.first, d) || d.status != kErrNoAnswer)
                continue;
            // Each device gets back the status it had when the restart began.
            setStatus(r.first, r.second);
            invalidate();
            raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventStatus, r.first, r.second));
            any = true;
        }
        if (any)
            raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventResourceTreeOrgDevices));
    });
    return SVC_OK;
}

int CServiceManager::DevGotoRemoteConfig(long long id, int mode) const
{
    SVC_ENTER("DevGotoRemoteConfig", id, mode);
    if (const int refused = requireDeviceRight())
        return refused;
    CDeviceBean d;
    if (!findDevice(id, d))
        return SVC_ERR_NOT_FOUND;
    // The display address (a host name) is preferred over the address. A port of 0 or out of range
    // opens port 80.
    const QString host = QString::fromStdString(d.displayAddress.empty() ? d.address : d.displayAddress).trimmed();
    if (!validHost(host))
        return SVC_ERR_INVALID_PARAM;
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPort(d.port > 0 && d.port <= 65535 ? d.port : 80);
    url.setPath(QStringLiteral("/"));
    if (!url.isValid())
        return SVC_ERR_INVALID_PARAM;
    // An opener that reports failure gives SVC_ERR_FAILED.
    return openDesktopUrl(url) ? SVC_OK : SVC_ERR_FAILED;
}

int CServiceManager::DevSyncTime(long long id)
{
    SVC_ENTER("DevSyncTime", id);
    // Needs only a login, not the device right.
    if (const int refused = requireLogin())
        return refused;
    auto s = snapshot();
    auto it = s->devices.find(id);
    if (it == s->devices.end())
        return SVC_ERR_NOT_FOUND;
    CChannelBean own;
    // Rights come from the channel whose id equals the device id. A device with no such channel
    // gets SVC_ERR_NO_PERMISSION.
    if (!readChannel(*s, id, own) || (own.rights & kRightTimeSync) == 0)
        return SVC_ERR_NO_PERMISSION;
    // An offline device returns its own status; an online one gives SVC_OK.
    if (!isOnlineStatus(it->second.status))
        return it->second.status;
    return SVC_OK;
}
