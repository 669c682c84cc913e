// Cloud device account of the device-management page: its login, the own and shared devices,
// local names, shares, register codes and which devices this client manages.
#include "CServiceManager.h"
#include "svc_cloud.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_org_devices.h"
#include "svc_org_store.h"
#include "svc_secret.h"
#include "svc_session.h"
#include "svc_throttle.h"
#include "svc_store.h"
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>
#include <QUrl>

namespace svc {
namespace {

// Device events raised here: 2 when the cloud lists change, 34 for each device added to or removed
// from this client, 35 once after any such change.
constexpr int kEventCloudLists = 2;
constexpr int kEventAddedDeleted = 34;
constexpr int kEventResourceTree = 35;
constexpr int kErrUnknownCode = 2037;
constexpr int kErrShareSelf = 2052;
constexpr int kErrCodeTaken = 2070;
constexpr int kErrUnknownAccount = 5012;
constexpr int kErrWrongLogin = 5013;
// Maximum lengths checked for device names (through validName) and for share permission and
// description texts.
constexpr int kMaxName = 63;
constexpr int kMaxText = 64;
// Organisation that devices join when this client starts to manage them.
constexpr ORG_ID kManagedOrg = 1;
// Devices added through register codes or the test control get ids from here upward, so they
// cannot collide with the seeded ids 150-159.
constexpr long long kFirstAddedId = 1000000000LL;
const char kPartner[] = "partner@quorvex.cloud";

// One device-management login shared by every call, guarded by `mutex`. `aliases` is a cache of
// every cloud device's local name, for any account. It is filled lazily by MyCloudGetAlias and
// marked stale by cloudChanged and resetCloudDeviceAccount.
struct AccountState
{
    QMutex mutex;
    QString account;              // empty: logged out
    bool aliasesLoaded = false;
    QHash<long long, std::string> aliases;
};

AccountState& state()
{
    static AccountState s;
    return s;
}

// Returns a copy taken under the lock. An empty result means no account is logged in.
QString loggedAccount()
{
    AccountState& s = state();
    QMutexLocker lock(&s.mutex);
    return s.account;
}

// A null QString would be bound as SQL NULL, which the NOT NULL text columns refuse. This binds it
// as an empty string instead.
QString nn(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Renders ids for the entry log: {150, 157} gives "[150 157]".
QString idList(const std::list<long long>& ids)
{
    QStringList parts;
    for (long long id : ids)
        parts << QString::number(id);
    return QStringLiteral("[") + parts.join(QLatin1Char(' ')) + QStringLiteral("]");
}

// A cloud device is managed by this client when the organisation store holds a device with its id
// at the top level (parent -1), which is how addLocal inserts it.
bool managedDevice(long long id, CDeviceBean* out = nullptr)
{
    CDeviceBean d;
    if (!org::findDevice(id, d) || d.parentId != -1)
        return false;
    if (out)
        *out = d;
    return true;
}

// Twelve columns in a fixed order. readDevice reads them by index 0-11, and listDevices appends
// two more at 12 and 13, so any change here must move those indexes too.
const QString kDeviceColumns = QStringLiteral("d.id, d.account, d.name, d.model, d.config_text, d.address, d.kind, d.status, "
                                              "d.cloud_online, d.register_code, d.serial, d.permissions");

CDeviceBean readDevice(const QSqlQuery& q)
{
    CDeviceBean d;
    d.deviceId = q.value(0).toLongLong();
    d.ownerAccount = q.value(1).toString().toStdString();
    d.name = q.value(2).toString().toStdString();
    d.model = q.value(3).toString().toStdString();
    d.configText = q.value(4).toString().toStdString();
    d.address = q.value(5).toString().toStdString();
    d.deviceKind = q.value(6).toInt();
    d.status = q.value(7).toInt();
    d.cloudOnline = q.value(8).toInt();
    d.registerCode = q.value(9).toString().toStdString();
    d.serial = q.value(10).toString().toStdString();
    d.sharePermissions = q.value(11).toString().toStdString();
    // A managed device reports the status of this client's local row, not the cloud's.
    CDeviceBean local;
    if (managedDevice(d.deviceId, &local)) {
        d.managed = 1;
        d.status = local.status;   // the client's own view of a managed device
    }
    return d;
}

// Own (shared false) or received devices of an account, in the cloud's order.
bool listDevices(const QString& account, bool shared, std::list<CDeviceBean>& out)
{
    QSqlQuery q(Store::db());
    if (!shared) {
        // Own devices follow the cloud's position, with the id breaking ties.
        if (!Store::exec(q, QStringLiteral("SELECT %1 FROM cloud_devs d WHERE d.account = ? ORDER BY d.pos, d.id").arg(kDeviceColumns),
                         {account}))
            return false;
        while (q.next())
            out.push_back(readDevice(q));
        return true;
    }
    // Received devices follow their position in the account's received list, with the share's
    // expiry and text as extra columns 12 and 13.
    if (!Store::exec(q, QStringLiteral("SELECT %1, r.expiry, r.share_text FROM cloud_received r JOIN cloud_devs d ON d.id = r.device "
                                       "WHERE r.account = ? ORDER BY r.pos, d.id").arg(kDeviceColumns),
                     {account}))
        return false;
    while (q.next()) {
        CDeviceBean d = readDevice(q);
        d.shareExpiry = q.value(12).toLongLong();
        d.shareText = q.value(13).toString().toStdString();
        out.push_back(d);
    }
    return true;
}

bool accountExists(const QString& account)
{
    QSqlQuery q(Store::db());
    return Store::exec(q, QStringLiteral("SELECT 1 FROM cloud_accounts WHERE name = ?"), {account}) && q.next();
}

bool ownedBy(long long id, const QString& account)
{
    QSqlQuery q(Store::db());
    return Store::exec(q, QStringLiteral("SELECT 1 FROM cloud_devs WHERE id = ? AND account = ?"), {id, account}) && q.next();
}

bool receivedBy(long long id, const QString& account)
{
    QSqlQuery q(Store::db());
    return Store::exec(q, QStringLiteral("SELECT 1 FROM cloud_received WHERE device = ? AND account = ?"), {id, account}) && q.next();
}

// Fills the cache with every non-empty alias, whatever account owns the device. Ids with no alias
// stay absent. The cache is marked loaded even when the query fails, so a failed load leaves it
// empty until the next cloudChanged.
void loadAliases(AccountState& s)
{
    s.aliases.clear();
    QSqlQuery q(Store::db());
    if (Store::exec(q, QStringLiteral("SELECT id, alias FROM cloud_devs WHERE alias <> ''")))
        while (q.next())
            s.aliases.insert(q.value(0).toLongLong(), q.value(1).toString().toStdString());
    s.aliasesLoaded = true;
}

// Takes the highest added id plus one, or kFirstAddedId when none has been added yet or the query
// fails. With 1000000000 and 1000000001 in use it gives 1000000002. Callers run it inside the same
// transaction as the insert.
long long nextDeviceId()
{
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT MAX(id) FROM cloud_devs WHERE id >= ?"), {kFirstAddedId}) || !q.next()
        || q.value(0).isNull())
        return kFirstAddedId;
    return q.value(0).toLongLong() + 1;
}

// One past the highest position in the whole table, or 1 for an empty table or a failed query. The
// table name is pasted into the SQL, so callers pass only fixed names.
int nextPos(const QString& table)
{
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT COALESCE(MAX(pos), 0) + 1 FROM %1").arg(table)) || !q.next())
        return 1;
    return q.value(0).toInt();
}

// Every added device gets the same config text. Its serial is "CLD" and the id zero-padded to 7
// digits; an added id such as 1000000000 is already longer and gives "CLD1000000000". The new row
// goes last in the cloud's order.
bool insertDevice(long long id, const QString& account, const QString& name, const QString& alias, const QString& model,
                  const QString& address, int kind, int status, int cloudOnline, const QString& code, const QString& permissions)
{
    return Store::exec(QStringLiteral("INSERT INTO cloud_devs (id, account, name, alias, model, config_text, address, kind, status, "
                                      "cloud_online, register_code, serial, permissions, pos) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {id, account, name, nn(alias), nn(model), QStringLiteral("H.265 1080P"), nn(address), kind, status, cloudOnline, nn(code),
                        QStringLiteral("CLD%1").arg(id, 7, 10, QLatin1Char('0')), nn(permissions), nextPos(QStringLiteral("cloud_devs"))});
}

// Makes a device of the account a device of this client (inside a transaction).
bool addLocal(const CDeviceBean& d, const QString& alias)
{
    // The device is appended after the last position in this client's device list.
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT COALESCE(MAX(pos), 0) + 1 FROM res_devices")) || !q.next())
        return false;
    const int pos = q.value(0).toInt();
    // The local name is the cloud alias when there is one, else the cloud's device name.
    const QString name = alias.isEmpty() ? QString::fromStdString(d.name) : alias;
    // The local code is "QVD" and the id zero-padded to 6 digits, so id 150 gives "QVD000150". The
    // device gets one channel with the device's own id. INSERT OR IGNORE keeps a channel row that
    // already has that id.
    return Store::exec(QStringLiteral("INSERT INTO res_devices (id, parent, org, pos, name, address, model, category, kind, status, "
                                      "code, serial, cloud_online, managed, config_text) "
                                      "VALUES (?, -1, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, 1, ?)"),
                       {static_cast<long long>(d.deviceId), kManagedOrg, pos, name, nn(QString::fromStdString(d.address)),
                        nn(QString::fromStdString(d.model)), d.deviceKind, d.status,
                        QStringLiteral("QVD%1").arg(d.deviceId, 6, 10, QLatin1Char('0')), nn(QString::fromStdString(d.serial)),
                        d.cloudOnline, nn(QString::fromStdString(d.configText))})
        && Store::exec(QStringLiteral("INSERT OR IGNORE INTO res_channels (id, dev, type, pos, name, status, streams, smart_playback, "
                                      "frame_step) VALUES (?, ?, 0, 1, ?, ?, 2, 1, 1)"),
                       {static_cast<long long>(d.deviceId), static_cast<long long>(d.deviceId), name, d.status});
}

// The device of the account (own or received) named by id.
bool accountDevice(const QString& account, long long id, CDeviceBean& out)
{
    QSqlQuery q(Store::db());
    // The device must belong to the account or be shared with it. A device of another account that
    // was not shared with it is not found.
    if (!Store::exec(q, QStringLiteral("SELECT %1 FROM cloud_devs d WHERE d.id = ? AND (d.account = ? OR EXISTS "
                                       "(SELECT 1 FROM cloud_received r WHERE r.device = d.id AND r.account = ?))").arg(kDeviceColumns),
                     {id, account, account})
        || !q.next())
        return false;
    out = readDevice(q);
    return true;
}

// Raises one event per changed device, carrying its id and the flag the caller gives: 0 when the
// device joined this client's devices, 1 when it left. A single resource-tree event follows when
// the list is not empty.
void raiseLocalChanges(const std::list<std::pair<long long, int>>& changes)
{
    for (const auto& c : changes)
        raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventAddedDeleted, c.first, c.second));
    if (!changes.empty())
        raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventResourceTree));
}

} // namespace

void cloudChanged()
{
    {
        // The lock is released before the event is raised, so a handler that calls MyCloudGetAlias
        // can take the same non-recursive mutex.
        AccountState& s = state();
        QMutexLocker lock(&s.mutex);
        s.aliasesLoaded = false;
    }
    raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventCloudLists));
}

// Clears the login and drops the alias cache. It does not raise an event; callers do that through
// cloudChanged where needed.
void resetCloudDeviceAccount()
{
    AccountState& s = state();
    QMutexLocker lock(&s.mutex);
    s.account.clear();
    s.aliasesLoaded = false;
    s.aliases.clear();
}

// False while no account is logged in.
bool cloudOwnsDevice(long long id)
{
    const QString account = loggedAccount();
    return !account.isEmpty() && ownedBy(id, account);
}

// For each id, the shares received by others and the shares given are deleted before the device
// row. It stops at the first failing statement and returns false. An empty set succeeds with no
// change.
bool cloudDeleteDevices(const std::set<long long>& ids)
{
    for (long long id : ids)
        if (!Store::exec(QStringLiteral("DELETE FROM cloud_received WHERE device = ?"), {id})
            || !Store::exec(QStringLiteral("DELETE FROM cloud_shares WHERE device = ?"), {id})
            || !Store::exec(QStringLiteral("DELETE FROM cloud_devs WHERE id = ?"), {id}))
            return false;
    return true;
}

int cloudAddByRegisterCode(CDeviceBean& device)
{
    const QString account = loggedAccount();
    if (account.isEmpty())
        return SVC_ERR_NOT_LOGGED_IN;
    const QString name = QString::fromStdString(device.name);
    // The name must pass validName with at most 63 characters, and the register code must not be
    // empty.
    if (!validName(name, kMaxName))
        return SVC_ERR_INVALID_PARAM;
    const QString code = QString::fromStdString(device.registerCode);
    if (code.isEmpty())
        return SVC_ERR_INVALID_PARAM;
    QSqlQuery taken(Store::db());
    // A code already on any device, of any account, is refused before the account's unbound codes
    // are checked.
    if (!Store::exec(taken, QStringLiteral("SELECT 1 FROM cloud_devs WHERE register_code = ?"), {code}))
        return SVC_ERR_SYSTEM;
    if (taken.next())
        return kErrCodeTaken;
    QSqlQuery q(Store::db());
    // The code must be an unbound code of the logged-in account; a code of another account is
    // reported as unknown.
    if (!Store::exec(q, QStringLiteral("SELECT model, kind, address FROM cloud_codes WHERE code = ? AND account = ?"), {code, account}))
        return SVC_ERR_SYSTEM;
    if (!q.next())
        return kErrUnknownCode;
    const QString model = q.value(0).toString();
    const int kind = q.value(1).toInt();
    const QString address = q.value(2).toString();
    long long id = 0;
    // The id is chosen and the row inserted in one transaction, so a concurrent add cannot take
    // the same id between the two.
    const bool ok = Store::transaction([&]() {
        id = nextDeviceId();
        // The new device starts with the given name also as its alias, status 0, online in the
        // cloud, and preview and playback rights.
        return insertDevice(id, account, name, name, model, address, kind, 0, 1, code, QStringLiteral("Preview;Playback"));
    });
    if (!ok)
        return SVC_ERR_SYSTEM;
    // The caller's bean receives the new id only when the add succeeded.
    device.deviceId = id;
    cloudChanged();
    return SVC_OK;
}

void seedCloudDevices(const QString& account)
{
    // A new store starts with no device-management login and no cached aliases.
    resetCloudDeviceAccount();
    const QString partner = QString::fromLatin1(kPartner);
    // The partner account owns the shared devices and receives shares. Its random password is
    // hashed and not kept.
    Store::exec(QStringLiteral("INSERT INTO cloud_accounts (name, pw_hash) VALUES (?, ?)"),
                {partner, QString::fromLatin1(hashPassword(randomPassword(24)))});
    struct Dev
    {
        long long id;
        bool own;
        const char* name;
        const char* alias;
        const char* model;
        const char* address;
        int kind;
        int status;
        int cloudOnline;
        const char* code;
        const char* permissions;
    };
    // 150, 151, 153 and 154 are devices of this client already (the resources family seeds them).
    const Dev devs[] = {
        {150, true, "CAM-7F3A21", "Cloud Camera", "QC-2130", "10.8.0.21", 36868, 0, 1, "RC-150-7KQ2", "Preview;Playback;PTZ"},
        {151, true, "NVR-90B4E2", "Cloud Recorder", "QN-4108", "10.8.0.9", 36869, 0, 1, "RC-151-P4MX", "Preview;Playback"},
        {156, true, "CAM-1C77D0", "Gate Camera", "QC-2130", "10.8.0.10", 36868, 0, 1, "RC-156-H8ZT", "Preview;Playback;Talk"},
        {157, true, "CAM-5E02A9", "Yard Camera", "QC-2150", "10.8.0.31", 36868, 0, 1, "RC-157-W2RC", "Preview"},
        {158, true, "CAM-AA4410", "Depot Camera", "QC-2150", "10.8.0.32", 36868, 4, 0, "RC-158-N5VB", "Preview;Playback"},
        {153, false, "Partner Lobby", "", "QC-2130", "10.9.0.11", 36870, 0, 1, "", "Preview;Playback"},
        {154, false, "Partner Garage", "", "QC-2150", "10.9.0.12", 36871, 4, 0, "", "Preview"},
        {159, false, "Partner Gate", "", "QC-2130", "10.9.0.13", 36870, 0, 1, "", "Preview;Playback"},
    };
    // Expiries and validity times are counted from the moment of seeding.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    int pos = 0;
    for (const Dev& d : devs) {
        // Seeded serials use ten times the id, so device 150 gets "CLD0001500". Positions run 1-8
        // in table order.
        Store::exec(QStringLiteral("INSERT INTO cloud_devs (id, account, name, alias, model, config_text, address, kind, status, "
                                   "cloud_online, register_code, serial, permissions, pos) "
                                   "VALUES (?, ?, ?, ?, ?, 'H.265 1080P', ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {d.id, d.own ? account : partner, QString::fromUtf8(d.name), QString::fromUtf8(d.alias),
                     QString::fromUtf8(d.model), QString::fromUtf8(d.address), d.kind, d.status, d.cloudOnline,
                     QString::fromUtf8(d.code), QStringLiteral("CLD%1").arg(d.id * 10, 7, 10, QLatin1Char('0')),
                     QString::fromUtf8(d.permissions), ++pos});
        // Each partner device is received by the demo account with the same position as its device
        // row. Its expiry is 30 days plus one hour per unit of id, so device 153 expires 2592000 +
        // 550800 seconds after seeding.
        if (!d.own)
            Store::exec(QStringLiteral("INSERT INTO cloud_received (device, account, expiry, share_text, pos) VALUES (?, ?, ?, ?, ?)"),
                        {d.id, account, now + 30LL * 86400 + d.id * 3600, QStringLiteral("Shared by the partner site"), pos});
    }
    // The demo account shares device 150 with the partner for 14 days and device 156 for 60 days.
    Store::exec(QStringLiteral("INSERT INTO cloud_shares (device, account, permission, valid_until, description, pos) VALUES "
                               "(150, ?, 'Preview', ?, 'Front door for the partner', 1), "
                               "(156, ?, 'Preview;Playback', ?, '', 2)"),
                {partner, now + 14LL * 86400, partner, now + 60LL * 86400});
    // Unbound register codes of the account (the README names them).
    Store::exec(QStringLiteral("INSERT INTO cloud_codes (code, account, model, kind, address) VALUES "
                               "('RC-DEMO-0001', ?, 'QC-2130', 36868, '10.8.0.41'), ('RC-DEMO-0002', ?, 'QN-4108', 36869, '10.8.0.42')"),
                {account, account});
}

// All devices are inserted in one transaction for the demo account or, when shared, for the
// partner, with a received share for the demo account. The organisation cache is dropped and
// listeners told afterwards. The returned ids are those collected by the loop.
QList<long long> addCloudDevices(int count, bool shared, bool managed)
{
    QList<long long> ids;
    const QString account = QStringLiteral("demo@quorvex.cloud");
    const QString partner = QString::fromLatin1(kPartner);
    Store::transaction([&]() {
        for (int k = 0; k < count; ++k) {
            const long long id = nextDeviceId();
            // Names count the added ids in hexadecimal: id 1000000010 gives "CAM-00000A".
            const QString name = QStringLiteral("CAM-%1").arg(id - kFirstAddedId, 6, 16, QLatin1Char('0')).toUpper();
            // Own devices get aliases counting down, so with count 3 they are "Test Camera 0003",
            // "0002" and "0001". Shared devices have no alias.
            const QString alias = shared ? QString() : QStringLiteral("Test Camera %1").arg(count - k, 4, 10, QLatin1Char('0'));
            // Every fifth device (k = 4, 9, …) gets status 4 and is offline in the cloud; the
            // others get status 0 and are online.
            const int status = k % 5 == 4 ? 4 : 0;
            // Addresses spread k over the last three octets: k = 300 gives 10.20.1.44. Only own
            // devices get a register code.
            if (!insertDevice(id, shared ? partner : account, name, alias, QStringLiteral("QC-2130"),
                              QStringLiteral("10.%1.%2.%3").arg(20 + k / 65536).arg((k / 256) % 256).arg(k % 256), 36868, status,
                              status == 0 ? 1 : 0, shared ? QString() : QStringLiteral("RC-T-%1").arg(id), QStringLiteral("Preview;Playback")))
                return false;
            if (shared
                && !Store::exec(QStringLiteral("INSERT INTO cloud_received (device, account, expiry, share_text, pos) VALUES (?, ?, ?, '', ?)"),
                                {id, account, QDateTime::currentSecsSinceEpoch() + 86400, nextPos(QStringLiteral("cloud_received"))}))
                return false;
            if (managed) {
                CDeviceBean d;
                d.deviceId = id;
                d.name = name.toStdString();
                d.model = "QC-2130";
                d.deviceKind = 36868;
                d.status = status;
                d.cloudOnline = status == 0 ? 1 : 0;
                // A managed test device also joins this client's devices, under its alias when it
                // has one.
                if (!addLocal(d, alias))
                    return false;
            }
            ids << id;
        }
        return true;
    });
    org::invalidate();
    cloudChanged();
    return ids;
}

} // namespace svc

using namespace svc;

int CServiceManager::MyCloudLogin(const char* user, const char* password)
{
    SVC_ENTER("MyCloudLogin", user, password ? "***" : "null");
    resetCloudDeviceAccount();   // a failed attempt leaves no account logged in
    if (!user || !password)
        return SVC_ERR_INVALID_PARAM;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    const QString name = QString::fromUtf8(user);
    // The same account as the login dialog's cloud login: one back-off for both doors.
    throttleWait(cloudThrottleKey(name));
    // Same lookup and refusal rules as SessionLoginCloud, so an unknown account and a wrong
    // password both answer kErrWrongLogin.
    QSqlQuery q(Store::db());
    QByteArray hash;
    bool found = false;
    if (Store::exec(q, QStringLiteral("SELECT pw_hash FROM cloud_accounts WHERE name = ?"), {name}) && q.next()) {
        hash = q.value(0).toString().toLatin1();
        found = true;
    }
    if (!verifyPassword(found ? hash : dummyPasswordHash(), QString::fromUtf8(password)) || !found) {
        throttleFailed(cloudThrottleKey(name));
        log(3, QStringLiteral("Cloud device account login refused for \"%1\"").arg(escapeForLog(name)));
        // The account was already cleared at the start, so listeners are told the lists changed
        // even when the login fails.
        cloudChanged();
        return kErrWrongLogin;
    }
    throttleSucceeded(cloudThrottleKey(name));
    {
        AccountState& s = state();
        QMutexLocker lock(&s.mutex);
        // Only the account is set here; cloudChanged then marks the aliases stale and raises the
        // list event.
        s.account = name;
    }
    cloudChanged();
    return SVC_OK;
}

int CServiceManager::MyCloudLogout()
{
    SVC_ENTER("MyCloudLogout");
    resetCloudDeviceAccount();
    cloudChanged();
    return SVC_OK;
}

int CServiceManager::MyCloudRefresh()
{
    SVC_ENTER("MyCloudRefresh");
    // Needs a logged-in account; it only forces listeners to read the lists again.
    if (loggedAccount().isEmpty())
        return SVC_ERR_NOT_LOGGED_IN;
    cloudChanged();
    return SVC_OK;
}

int CServiceManager::MyCloudGetLoginUser(std::string& user)
{
    SVC_ENTER("MyCloudGetLoginUser");
    const QString account = loggedAccount();
    if (account.isEmpty())
        return SVC_ERR_NOT_LOGGED_IN;
    user = account.toStdString();
    return SVC_OK;
}

int CServiceManager::MyCloudGotoWebUrl(int page)
{
    SVC_ENTER("MyCloudGotoWebUrl", page);
    // Page 0 opens the registration page and page 1 the account recovery page. SVC_ERR_FAILED
    // means the desktop could not open the link.
    if (page != 0 && page != 1)
        return SVC_ERR_INVALID_PARAM;
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral("cloud.quorvex.invalid"));
    url.setPath(page == 0 ? QStringLiteral("/register") : QStringLiteral("/recover"));
    return org::openDesktopUrl(url) ? SVC_OK : SVC_ERR_FAILED;
}

std::string CServiceManager::MyCloudGetAlias(long long id) const
{
    // Works without a login and answers for devices of any account. An id with no alias gives an
    // empty string.
    AccountState& s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.aliasesLoaded)
        loadAliases(s);
    auto it = s.aliases.constFind(id);
    return it == s.aliases.constEnd() ? std::string() : it.value();
}

int CServiceManager::MyCloudRenameDevice(long long id, const char* name, int sync) const
{
    SVC_ENTER("MyCloudRenameDevice", id, name, sync);
    if (const int refused = org::requireDeviceRight())
        return refused;
    const QString account = loggedAccount();
    if (account.isEmpty())
        return SVC_ERR_NOT_LOGGED_IN;
    const QString text = name ? QString::fromUtf8(name) : QString();
    // A null name becomes a null text, which validName then checks. sync must be 0 or 1.
    if (!validName(text, kMaxName) || (sync != 0 && sync != 1))
        return SVC_ERR_INVALID_PARAM;
    const bool own = ownedBy(id, account);
    if (!own && !receivedBy(id, account))
        return SVC_ERR_NOT_FOUND;
    // The alias always changes. The cloud name changes too only for an own device with sync 1, so
    // renaming a received device never touches the owner's name.
    const bool ok = Store::exec(QStringLiteral("UPDATE cloud_devs SET alias = ? WHERE id = ?"), {text, id})
        && (!(own && sync == 1) || Store::exec(QStringLiteral("UPDATE cloud_devs SET name = ? WHERE id = ?"), {text, id}));
    if (!ok)
        return SVC_ERR_SYSTEM;
    cloudChanged();
    return SVC_OK;
}

int CServiceManager::MyCloudShareDevice(long long id, const CShareDevInfo& info)
{
    SVC_ENTER("MyCloudShareDevice", id, info.otherAccount, info.permission, static_cast<long long>(info.validUntil));
    if (const int refused = org::requireDeviceRight())
        return refused;
    const QString account = loggedAccount();
    if (account.isEmpty())
        return SVC_ERR_NOT_LOGGED_IN;
    if (!ownedBy(id, account))
        return SVC_ERR_NOT_FOUND;
    const QString other = QString::fromStdString(info.otherAccount);
    const QString permission = QString::fromStdString(info.permission);
    const QString description = QString::fromStdString(info.description);
    // The permission must be 1-64 characters, the description at most 64, and validUntil later
    // than now. Sharing with oneself is refused before the other account is looked up.
    if (permission.isEmpty() || permission.size() > kMaxText || description.size() > kMaxText
        || info.validUntil <= QDateTime::currentSecsSinceEpoch())
        return SVC_ERR_INVALID_PARAM;
    if (other == account)
        return kErrShareSelf;
    if (!accountExists(other))
        return kErrUnknownAccount;
    // Sharing the same device with the same account again replaces the earlier share and moves it
    // to the end of the list.
    const bool ok = Store::exec(QStringLiteral("INSERT OR REPLACE INTO cloud_shares (device, account, permission, valid_until, "
                                               "description, pos) VALUES (?, ?, ?, ?, ?, ?)"),
                                {id, other, permission, static_cast<long long>(info.validUntil), nn(description),
                                 nextPos(QStringLiteral("cloud_shares"))});
    if (!ok)
        return SVC_ERR_SYSTEM;
    cloudChanged();
    return SVC_OK;
}

int CServiceManager::MyCloudGetShareList(std::list<CShareDevInfo>& shares)
{
    SVC_ENTER("MyCloudGetShareList");
    const QString account = loggedAccount();
    if (account.isEmpty())
        return SVC_ERR_NOT_LOGGED_IN;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT d.name, d.alias, d.serial, s.account, s.permission, s.valid_until, s.description "
                                       "FROM cloud_shares s JOIN cloud_devs d ON d.id = s.device WHERE d.account = ? ORDER BY s.pos"),
                     {account}))
        return SVC_ERR_SYSTEM;
    while (q.next()) {
        CShareDevInfo r;
        // Each entry shows the device's alias when set, else its cloud name, and carries the
        // serial as its text. MyCloudUnShareDevice(const CShareDevInfo&) uses that serial to find
        // the share again.
        r.devName = (q.value(1).toString().isEmpty() ? q.value(0) : q.value(1)).toString().toStdString();
        r.devText = q.value(2).toString().toStdString();
        r.otherAccount = q.value(3).toString().toStdString();
        r.permission = q.value(4).toString().toStdString();
        r.validUntil = q.value(5).toLongLong();
        r.description = q.value(6).toString().toStdString();
        shares.push_back(r);
    }
    return SVC_OK;
}

int CServiceManager::MyCloudUnShareDevice(long long id)
{
    SVC_ENTER("MyCloudUnShareDevice", id);
    if (const int refused = org::requireDeviceRight())
        return refused;
    const QString account = loggedAccount();
    if (account.isEmpty())
        return SVC_ERR_NOT_LOGGED_IN;
    // Gives back a device that was shared with the logged-in account; only the received share is
    // removed.
    if (!receivedBy(id, account))
        return SVC_ERR_NOT_FOUND;
    // A managed device leaves this client's devices with the share.
    const bool local = managedDevice(id);
    // The received share and, for a managed device, this client's rows for it are removed together
    // in one transaction.
    const bool ok = Store::transaction([&]() {
        return Store::exec(QStringLiteral("DELETE FROM cloud_received WHERE device = ? AND account = ?"), {id, account})
            && (!local || org::deleteDeviceRows(id));
    });
    if (!ok)
        return SVC_ERR_SYSTEM;
    org::invalidate();
    if (local)
        raiseLocalChanges({{id, 1}});
    cloudChanged();
    return SVC_OK;
}

int CServiceManager::MyCloudUnShareDevice(const CShareDevInfo& share)
{
    SVC_ENTER("MyCloudUnShareDevice", share.devText, share.otherAccount);
    if (const int refused = org::requireDeviceRight())
        return refused;
    const QString account = loggedAccount();
    if (account.isEmpty())
        return SVC_ERR_NOT_LOGGED_IN;
    QSqlQuery q(Store::db());
    // The share is found by the serial of an own device and the other account's name. A share of
    // another account's device is not found.
    if (!Store::exec(q, QStringLiteral("SELECT s.device FROM cloud_shares s JOIN cloud_devs d ON d.id = s.device "
                                       "WHERE d.account = ? AND d.serial = ? AND s.account = ?"),
                     {account, QString::fromStdString(share.devText), QString::fromStdString(share.otherAccount)}))
        return SVC_ERR_SYSTEM;
    if (!q.next())
        return SVC_ERR_NOT_FOUND;
    if (!Store::exec(QStringLiteral("DELETE FROM cloud_shares WHERE device = ? AND account = ?"),
                     {q.value(0).toLongLong(), QString::fromStdString(share.otherAccount)}))
        return SVC_ERR_SYSTEM;
    cloudChanged();
    return SVC_OK;
}

int CServiceManager::DevGetCloudDeviceList(tagDevCloudType type, std::list<CDeviceBean>& devices)
{
    SVC_ENTER("DevGetCloudDeviceList", static_cast<int>(type));
    // The range check relies on the four list types being consecutive, from DEV_CLOUD_MINE_ALL to
    // DEV_CLOUD_SHARE_MANAGED.
    if (type < DEV_CLOUD_MINE_ALL || type > DEV_CLOUD_SHARE_MANAGED)
        return SVC_ERR_INVALID_PARAM;
    const QString account = loggedAccount();
    if (account.isEmpty())
        return SVC_ERR_NOT_LOGGED_IN;
    const bool shared = type == DEV_CLOUD_SHARE_ALL || type == DEV_CLOUD_SHARE_MANAGED;
    std::list<CDeviceBean> all;
    if (!listDevices(account, shared, all))
        return SVC_ERR_SYSTEM;
    const bool managedOnly = type == DEV_CLOUD_MINE_MANAGED || type == DEV_CLOUD_SHARE_MANAGED;
    // The managed lists are filtered from the full list, using the managed flag that readDevice
    // sets.
    for (CDeviceBean& d : all)
        if (!managedOnly || d.managed)
            devices.push_back(std::move(d));
    return SVC_OK;
}

int CServiceManager::DevGetCloudDeviceList(std::list<CDeviceBean>& mineAll, std::list<CDeviceBean>& shareAll,
                                           std::list<CDeviceBean>& mineManaged, std::list<CDeviceBean>& shareManaged)
{
    SVC_ENTER("DevGetCloudDeviceList");
    const QString account = loggedAccount();
    if (account.isEmpty())
        return SVC_ERR_NOT_LOGGED_IN;
    // Each list is read once and split, so the managed lists are always subsets of the full lists
    // from the same read.
    std::list<CDeviceBean> own;
    std::list<CDeviceBean> received;
    if (!listDevices(account, false, own) || !listDevices(account, true, received))
        return SVC_ERR_SYSTEM;
    for (const CDeviceBean& d : own) {
        mineAll.push_back(d);
        if (d.managed)
            mineManaged.push_back(d);
    }
    for (const CDeviceBean& d : received) {
        shareAll.push_back(d);
        if (d.managed)
            shareManaged.push_back(d);
    }
    return SVC_OK;
}

int CServiceManager::DevUpdateManageState(std::list<long long>& ids, int manage)
{
    SVC_ENTER("DevUpdateManageState", idList(ids), manage);
    if (const int refused = org::requireDeviceRight())
        return refused;
    const QString account = loggedAccount();
    if (account.isEmpty())
        return SVC_ERR_NOT_LOGGED_IN;
    if (ids.empty() || (manage != 0 && manage != 1))
        return SVC_ERR_INVALID_PARAM;
    std::list<CDeviceBean> devices;
    std::set<long long> seen;
    // Every id must be an own or received device of the account; one unknown id refuses the whole
    // call before any change. Repeated ids and devices already in the wanted state are skipped:
    // with 150 managed, ids [150, 150, 157] and manage 1 only change 157.
    for (long long id : ids) {
        CDeviceBean d;
        if (!accountDevice(account, id, d))
            return SVC_ERR_NOT_FOUND;
        if (seen.insert(id).second && (d.managed != 0) != (manage == 1))
            devices.push_back(d);
    }
    const bool ok = Store::transaction([&]() {
        for (const CDeviceBean& d : devices) {
            if (manage == 1) {
                QSqlQuery q(Store::db());
                // A newly managed device takes its cloud alias as its local name.
                if (!Store::exec(q, QStringLiteral("SELECT alias FROM cloud_devs WHERE id = ?"), {static_cast<long long>(d.deviceId)}))
                    return false;
                if (!addLocal(d, q.next() ? q.value(0).toString() : QString()))
                    return false;
                // The cloud's view of the device goes with it.
            } else {
                // The status shown locally, which readDevice took from the local row, is written
                // back to the cloud row before the local rows are deleted.
                if (!Store::exec(QStringLiteral("UPDATE cloud_devs SET status = ? WHERE id = ?"),
                                 {d.status, static_cast<long long>(d.deviceId)})
                    || !org::deleteDeviceRows(d.deviceId))
                    return false;
            }
        }
        return true;
    });
    if (!ok)
        return SVC_ERR_SYSTEM;
    // The organisation cache is dropped after the transaction. Each changed device then raises an
    // event with flag 0 when it became managed or 1 when it left.
    org::invalidate();
    std::list<std::pair<long long, int>> changes;
    for (const CDeviceBean& d : devices)
        changes.emplace_back(d.deviceId, manage == 1 ? 0 : 1);
    raiseLocalChanges(changes);
    cloudChanged();
    return SVC_OK;
}
