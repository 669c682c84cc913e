// Cloud account and its VMS devices: account login, device list, device login, NAT type.
#include "CServiceManager.h"
#include "svc_cloud.h"
#include "svc_core.h"
#include "svc_paths.h"
#include "svc_secret.h"
#include "svc_session.h"
#include "svc_throttle.h"
#include "svc_store.h"
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>

namespace svc {
namespace {

// Port passed to sessionLoginTrusted for a cloud device login, which has no network port of its
// own here.
constexpr int kCloudDevicePort = 0;
constexpr int kDemoNatType = 4;   // full cone

// The first group creates the login dialog's account and VMS device tables. The second group
// creates the device-management tables used by the cloud device account in svc_cloud_devices.cpp.
SchemaRegistrar g_schemaCloud("cloud", 12,
                         {{"CREATE TABLE cloud_accounts (name TEXT PRIMARY KEY, pw_hash TEXT NOT NULL)",
                           "CREATE TABLE cloud_devices (device_id TEXT PRIMARY KEY, account TEXT NOT NULL, "
                           "name TEXT NOT NULL, online INTEGER NOT NULL, vms_user TEXT NOT NULL, pos INTEGER NOT NULL)"},
                          // Devices of the cloud accounts, shares and unbound register codes.
                          {"CREATE TABLE cloud_devs (id INTEGER PRIMARY KEY, account TEXT NOT NULL, name TEXT NOT NULL, "
                           "alias TEXT NOT NULL DEFAULT '', model TEXT NOT NULL DEFAULT '', config_text TEXT NOT NULL DEFAULT '', "
                           "address TEXT NOT NULL DEFAULT '', kind INTEGER NOT NULL, status INTEGER NOT NULL DEFAULT 0, "
                           "cloud_online INTEGER NOT NULL DEFAULT 1, register_code TEXT NOT NULL DEFAULT '', "
                           "serial TEXT NOT NULL DEFAULT '', permissions TEXT NOT NULL DEFAULT '', pos INTEGER NOT NULL DEFAULT 0)",
                           "CREATE INDEX cloud_devs_account ON cloud_devs (account, pos)",
                           "CREATE TABLE cloud_received (device INTEGER NOT NULL, account TEXT NOT NULL, expiry INTEGER NOT NULL, "
                           "share_text TEXT NOT NULL DEFAULT '', pos INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (device, account))",
                           "CREATE TABLE cloud_shares (device INTEGER NOT NULL, account TEXT NOT NULL, permission TEXT NOT NULL, "
                           "valid_until INTEGER NOT NULL, description TEXT NOT NULL DEFAULT '', pos INTEGER NOT NULL DEFAULT 0, "
                           "PRIMARY KEY (device, account))",
                           "CREATE TABLE cloud_codes (code TEXT PRIMARY KEY, account TEXT NOT NULL, model TEXT NOT NULL DEFAULT '', "
                           "kind INTEGER NOT NULL, address TEXT NOT NULL DEFAULT '')"}});

// The cloud account's login; a VMS logout or another user's login ends it.
struct CloudState
{
    // Guards all three fields; each reader copies them while holding it.
    QMutex mutex;
    bool loggedIn = false;
    // The area given at login, 0 or 1 as validArea allows.
    int area = 0;
    QString account;
};

// Built on first use and shared by the seed, the login and cloudAccount.
CloudState& cloud()
{
    static CloudState s;
    return s;
}

// The demo account's password is never built in: $QUORVEX_CLOUD_PASSWORD, or generated and
// written once to an owner-only file in the data folder.
SeedRegistrar g_seedCloud("cloud", 12, []() {
    {
        // A new store knows no cloud login.
        CloudState& c = cloud();
        // The lock is held only in this block, so it is released before any store call below.
        QMutexLocker lock(&c.mutex);
        c.loggedIn = false;
        c.account.clear();
    }
    const QString account = QStringLiteral("demo@quorvex.cloud");
    // An unset or empty variable means a random 16-character password is generated. Only its hash
    // is stored.
    QString password = qEnvironmentVariable("QUORVEX_CLOUD_PASSWORD");
    const bool generated = password.isEmpty();
    if (generated)
        password = randomPassword(16);
    Store::exec(QStringLiteral("INSERT INTO cloud_accounts (name, pw_hash) VALUES (?, ?)"),
                {account, QString::fromLatin1(hashPassword(password))});
    struct Dev { const char* id; const char* name; int online; };
    // The warehouse VMS is seeded offline, so SessionLoginCloudDev refuses it with
    // SESSION_ERR_SERVER_TIMEOUT.
    const Dev devs[] = {{"VMS0001", "Head Office VMS", 1},
                        {"VMS0002", "Warehouse VMS", 0},
                        {"VMS0003", "Branch VMS", 1}};
    int pos = 0;
    for (const Dev& d : devs)
        Store::exec(QStringLiteral("INSERT INTO cloud_devices (device_id, account, name, online, vms_user, pos) "
                                   "VALUES (?, ?, ?, ?, 'admin', ?)"),
                    {QString::fromLatin1(d.id), account, QString::fromUtf8(d.name), d.online, pos++});
    // Also forgets the device-management account's login and adds the partner account, cloud
    // devices, shares and register codes.
    seedCloudDevices(account);
    if (generated) {
        const QString path = dataDir() + QStringLiteral("cloud_password.txt");
        // The password file is written only when it does not exist yet; an existing file is left
        // as it is.
        if (!QFile::exists(path)) {
            const QByteArray text = QStringLiteral("account: %1\npassword: %2\n").arg(account, password).toUtf8();
            if (!writePrivateFile(path, text))
                log(5, QStringLiteral("Cannot write the cloud account's password file"));
        }
    }
});

// Copies the account name and the login flag under one lock, so both come from the same login.
bool cloudAccount(QString& account)
{
    CloudState& c = cloud();
    QMutexLocker lock(&c.mutex);
    account = c.account;
    return c.loggedIn;
}

bool validArea(int area) { return area == 0 || area == 1; }

} // namespace

void cloudLogout()
{
    CloudState& c = cloud();
    QMutexLocker lock(&c.mutex);
    c.loggedIn = false;
    c.account.clear();
}

} // namespace svc

using namespace svc;

// Null arguments or an area other than 0 or 1 are refused before the store is touched.
// throttleWait runs before the lookup, keyed by the account name, so repeated failures slow down
// every later attempt on that name.
int CServiceManager::SessionLoginCloud(int area, const char* account, const char* password)
{
    SVC_ENTER("SessionLoginCloud", area, account, password ? "***" : "null");
    if (!account || !password || !validArea(area))
        return SVC_ERR_INVALID_PARAM;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    const QString name = QString::fromUtf8(account);
    throttleWait(cloudThrottleKey(name));
    QSqlQuery q(Store::db());
    QByteArray hash;
    bool found = false;
    if (Store::exec(q, QStringLiteral("SELECT pw_hash FROM cloud_accounts WHERE name = ?"), {name}) && q.next()) {
        hash = q.value(0).toString().toLatin1();
        found = true;
    }
    // The hash is checked even for an unknown account so that both fail alike.
    if (!verifyPassword(found ? hash : dummyPasswordHash(), QString::fromUtf8(password)) || !found) {
        // An unknown account and a wrong password both record a failure and return the same error.
        // verifyPassword is written before `!found`, so it always runs.
        throttleFailed(cloudThrottleKey(name));
        log(3, QStringLiteral("Cloud login refused for \"%1\"").arg(escapeForLog(name)));
        return SESSION_ERR_BAD_CREDENTIALS;
    }
    // A successful login clears the back-off kept for the account.
    throttleSucceeded(cloudThrottleKey(name));
    CloudState& c = cloud();
    QMutexLocker lock(&c.mutex);
    // Replaces any earlier cloud login with this account and area.
    c.loggedIn = true;
    c.area = area;
    c.account = name;
    return SVC_OK;
}

// Lists the rows of cloud_devices, the VMS device table, in seed order. Each bean is tagged with
// the logged-in account.
int CServiceManager::SessiongGetCloudDeviceInfo(std::list<CCloudDevBean>& devices)
{
    SVC_ENTER("SessiongGetCloudDeviceInfo");
    devices.clear();
    QString account;
    if (!cloudAccount(account))
        return SVC_ERR_NOT_LOGGED_IN;
    // The account is copied at the start; a logout during the query does not change what is
    // returned.
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT device_id, name, online FROM cloud_devices WHERE account = ? ORDER BY pos"),
                     {account}))
        return SVC_ERR_SYSTEM;
    while (q.next()) {
        CCloudDevBean d;
        d.strDeviceId = q.value(0).toString().toStdString();
        d.strName = q.value(1).toString().toStdString();
        d.nOnline = q.value(2).toInt();
        d.strAccount = account.toStdString();
        devices.push_back(d);
    }
    return SVC_OK;
}

int CServiceManager::SessionLoginCloudDev(CCloudDevBean& device)
{
    SVC_ENTER("SessionLoginCloudDev", device.strDeviceId);
    QString account;
    if (!cloudAccount(account))
        return SVC_ERR_NOT_LOGGED_IN;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT online, vms_user FROM cloud_devices WHERE account = ? AND device_id = ?"),
                     {account, QString::fromStdString(device.strDeviceId)}))
        return SVC_ERR_SYSTEM;
    if (!q.next())
        return SVC_ERR_NOT_FOUND;
    // Only an online value of exactly 1 may log in.
    if (q.value(0).toInt() != 1)
        return SESSION_ERR_SERVER_TIMEOUT;
    // The device is logged in as its stored VMS user with no password check, under a session name
    // made of "cloud:" and the device id.
    return sessionLoginTrusted("cloud:" + device.strDeviceId, kCloudDevicePort, q.value(1).toString());
}

int CServiceManager::GetNatType(int area, int& type)
{
    SVC_ENTER("GetNatType", area);
    if (!validArea(area))
        return SVC_ERR_INVALID_PARAM;
    // Both valid areas get the same fixed NAT type.
    type = kDemoNatType;
    return SVC_OK;
}
