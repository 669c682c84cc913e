// Sessions: login on the embedded demo server, lock and unlock, the logged-in user's
// permissions, capabilities of the build, and the demo users.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_paths.h"
#include "svc_permissions.h"
#include "svc_secret.h"
#include "svc_session.h"
#include "svc_throttle.h"
#include "svc_oplog.h"
#include "svc_store.h"
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <vector>

namespace svc {
namespace {

// Login accepts only this address, or "localhost", on kDemoPort; see isDemoServer.
const char* const kDemoServer = "127.0.0.1";
constexpr int kDemoPort = 9000;

// This is the one process-wide session; every reader and writer takes its mutex.
struct SessionState
{
    QMutex mutex;
    bool loggedIn = false;
    bool hasUser = false;   // a user logged in since the start (kept after logout)
    long long serial = 0;   // counts logins and logouts: what lives as long as one session
    CUserBean user;
    // These are runtime permission codes from runtimeCodes. setSessionPermission edits this set
    // directly without touching the rights fields below.
    QSet<int> codes;
    // Rights of the logged-in user: bits whose permission is held, and per bit the resources
    // listed for it (excluded ones at levels 0 and 1, the only allowed ones for operators).
    int grantedBits = 0;
    // True for operators (level above 1), whose lists name the allowed resources. False means the
    // lists name excluded resources.
    bool listsAllow = false;
    std::vector<std::pair<int, QSet<long long>>> bitLists;
    long long rightsStamp = 0;   // counts the times the rights above were set
};

SessionState& session()
{
    static SessionState s;
    return s;
}

struct StoredUser
{
    bool found = false;
    bool storeError = false; // the store could not be read (not the same as an unknown name)
    CUserBean bean;
    QByteArray hash;
};

// `where` is a fixed fragment with one placeholder, bound to key. storeError separates a failed
// read from a missing row.
StoredUser readUser(const QString& where, const QVariant& key)
{
    StoredUser u;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT id, name, level, pw_hash, menu_perms, res_perms FROM users WHERE ") + where,
                     {key})) {
        u.storeError = true;
        return u;
    }
    if (!q.next()) {
        // No row, together with a valid error, means the read failed rather than the name being
        // unknown.
        u.storeError = q.lastError().isValid();
        return u;
    }
    u.found = true;
    u.bean.userId = q.value(0).toLongLong();
    u.bean.userName = q.value(1).toString().toStdString();
    u.bean.userLevel = q.value(2).toInt();
    u.hash = q.value(3).toString().toLatin1();
    readPermissions(u.bean, q.value(4), q.value(5));
    return u;
}

// The caller holds s.mutex. Rights are rebuilt from scratch on each call, and rightsStamp rises so
// holders of derived rights can notice the change.
void setUser(SessionState& s, const CUserBean& u)
{
    s.user = u;
    ++s.rightsStamp;
    s.codes = runtimeCodes(u);
    s.grantedBits = 0;
    s.listsAllow = u.userLevel > 1;
    s.bitLists.clear();
    for (const RightBit& r : rightBits()) {
        if (!s.codes.contains(r.code))
            continue;
        s.grantedBits |= r.bit;
        QSet<long long> ids;
        auto it = u.resourcePermissions.find(r.code);
        if (it != u.resourcePermissions.end())
            for (long long id : it->second.resourceIds)
                ids.insert(id);
        // With exclusion lists, a bit whose list is empty adds nothing and is skipped. For
        // operators, the pair is kept even when its list is empty.
        if (!ids.isEmpty() || s.listsAllow)
            s.bitLists.emplace_back(r.bit, ids);
    }
    s.loggedIn = true;
    s.hasUser = true;
}

// Back-off of repeated wrong passwords for one key: after kFreeFailures failures each attempt
// first waits, 1 s doubling up to 16 s; a success, or kForgetMs without a failure, resets it.
constexpr int kFreeFailures = 5;
// Delay trace: 5 failures give extra 0 and wait 1000 ms; 6 give 2000; 9 give extra 4 and 16000. 12
// also give 16000, because the shift is capped at 4.
constexpr int kFirstDelayMs = 1000;
constexpr int kMaxDelayMs = 16000;
constexpr qint64 kForgetMs = 15 * 60 * 1000;
// This caps the distinct keys remembered. When full, a new key evicts the one with the oldest last
// failure.
constexpr int kMaxThrottledNames = 1024;

struct Throttle
{
    QMutex mutex;
    struct Entry
    {
        int failures = 0;
        qint64 last = 0;
    };
    QHash<QString, Entry> names;
    // clock and sleeper are test hooks; when empty, throttleNow and QThread::msleep are used.
    std::function<qint64()> clock;
    std::function<void(int)> sleeper;
};

Throttle& throttle()
{
    static Throttle t;
    return t;
}

// Without a hook, this returns milliseconds since first use from one shared monotonic timer. The
// mutex guards its lazy start.
qint64 throttleNow(const std::function<qint64()>& clock)
{
    if (clock)
        return clock();
    static QElapsedTimer timer;
    static QMutex timerMutex;
    QMutexLocker lock(&timerMutex);
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

} // namespace

// Waits as long as the failures of the key ask, outside every lock.
void throttleWait(const QString& name)
{
    Throttle& t = throttle();
    int delay = 0;
    std::function<void(int)> sleeper;
    {
        QMutexLocker lock(&t.mutex);
        auto it = t.names.find(name);
        if (it == t.names.end())
            return;
        // A stale entry is dropped, so the next failure counts from 1 again.
        if (throttleNow(t.clock) - it->last > kForgetMs) {
            t.names.erase(it);
            return;
        }
        const int extra = it->failures - kFreeFailures;
        if (extra < 0)
            return;
        delay = std::min(kMaxDelayMs, kFirstDelayMs << std::min(extra, 4));
        // The sleeper is copied under the lock and called after it is released, so other threads
        // can record failures during the wait.
        sleeper = t.sleeper;
    }
    if (sleeper)
        sleeper(delay);
    else
        QThread::msleep(static_cast<unsigned long>(delay));
}

void throttleFailed(const QString& name)
{
    Throttle& t = throttle();
    QMutexLocker lock(&t.mutex);
    const qint64 now = throttleNow(t.clock);
    // The linear scan for the oldest entry runs only when a new key arrives at the cap.
    if (!t.names.contains(name) && t.names.size() >= kMaxThrottledNames) {
        auto oldest = t.names.begin();
        for (auto it = t.names.begin(); it != t.names.end(); ++it)
            if (it->last < oldest->last)
                oldest = it;
        t.names.erase(oldest);
    }
    Throttle::Entry& e = t.names[name];
    // Stale failures are reset before counting, as in throttleWait.
    if (e.failures > 0 && now - e.last > kForgetMs)
        e.failures = 0;
    ++e.failures;
    e.last = now;
}

void throttleSucceeded(const QString& name)
{
    Throttle& t = throttle();
    QMutexLocker lock(&t.mutex);
    t.names.remove(name);
}

// The prefixes keep user and cloud keys apart in the single table.
QString userThrottleKey(const QString& name)
{
    return QStringLiteral("user:") + name;
}

QString cloudThrottleKey(const QString& account)
{
    return QStringLiteral("cloud:") + account;
}

namespace {

bool isDemoServer(const std::string& server, int port)
{
    return (server == kDemoServer || server == "localhost") && port == kDemoPort;
}

// Login records: 0 succeeded, 1 refused (param2 the code).
void logLogin(const QString& name, int result)
{
    oplog::Entry e;
    e.type = oplog::TypeLogin;
    e.module = oplog::ModLogin;
    // textCode is 0 for success and 1 for refusal; SessionLogout writes 2.
    e.textCode = result == SVC_OK ? 0 : 1;
    e.result = result;
    e.user = name;
    e.param1 = name;
    if (result != SVC_OK)
        e.param2 = QString::number(result);
    oplog::write(e);
}

// Order of steps: wait on back-off, read the user, verify, then record failure or success. The
// wait comes before the read, so attempts on unknown names are delayed too. A store error returns
// without counting a failure.
int doLogin(const std::string& server, int port, const char* user, const char* password)
{
    if (!user || !password)
        return SVC_ERR_INVALID_PARAM;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    const QString name = QString::fromUtf8(user);
    throttleWait(userThrottleKey(name));
    StoredUser u = readUser(QStringLiteral("name = ?"), name);
    if (u.storeError)
        return SVC_ERR_DB_OPERATE;
    // An unknown name is checked against a hash of the same cost so that both fail alike.
    const bool ok = verifyPassword(u.found ? u.hash : dummyPasswordHash(), QString::fromUtf8(password)) && u.found;
    if (!ok) {
        // Failures are counted per name, whether or not the name exists.
        throttleFailed(userThrottleKey(name));
        log(3, QStringLiteral("Login refused for user \"%1\"").arg(escapeForLog(name)));
        logLogin(name, SESSION_ERR_BAD_CREDENTIALS);
        return SESSION_ERR_BAD_CREDENTIALS;
    }
    throttleSucceeded(userThrottleKey(name));
    // Another user's login ends the cloud account's login too.
    cloudLogout();
    u.bean.strServerAddress = server;
    u.bean.nPort = port;
    SessionState& s = session();
    {
        QMutexLocker lock(&s.mutex);
        setUser(s, u.bean);
        // The serial rises under the same lock as the new user, so no reader sees one change
        // without the other.
        ++s.serial;
    }
    log(2, QStringLiteral("User \"%1\" logged in").arg(escapeForLog(name)));
    logLogin(name, SVC_OK);
    return SVC_OK;
}

} // namespace

// A cloud device vouches for its VMS user: logs that stored user in without a password.
int sessionLoginTrusted(const std::string& server, int port, const QString& name)
{
    // No back-off, password or login record is involved here. A failed store read answers as an
    // unknown name does.
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    StoredUser u = readUser(QStringLiteral("name = ?"), name);
    if (!u.found)
        return SESSION_ERR_BAD_CREDENTIALS;
    u.bean.strServerAddress = server;
    u.bean.nPort = port;
    SessionState& s = session();
    {
        QMutexLocker lock(&s.mutex);
        setUser(s, u.bean);
        ++s.serial;
    }
    log(2, QStringLiteral("User \"%1\" logged in through a cloud device").arg(escapeForLog(name)));
    return SVC_OK;
}

namespace {

// Demo users: their password is $QUORVEX_DEMO_PASSWORD, else one generated password written to
// the owner-only password file beside the administrator's.
struct DemoUser
{
    const char* name;
    int level;
    const char* menu;        // null: every code of the level
    const char* resources;   // JSON {code: [ids]}
};
// Seeding gives these ids from 100 in this order: super2 is 100 and operator3 is 105.
const DemoUser kDemoUsers[] = {
    {"super2", 0, nullptr, "{}"},
    {"admin1", 1, nullptr, "{}"},
    // Administrators list the resources they are kept from, operators the ones they may use
    // (a device id stands for every channel listed under it).
    {"admin2", 1, "0,1,3,7,13,28,31,33", "{\"0\": [117], \"1\": []}"},
    {"operator1", 2, "3,31,33", "{\"0\": [101, 110, 111, 113], \"1\": [101, 110, 111, 113], \"34\": [113]}"},
    {"operator2", 2, "", "{\"0\": [170, 172, 173]}"},
    {"operator3", 2, "28,33", "{\"1\": [102, 110], \"38\": [102, 110]}"},
};

const QByteArray kDemoMarker("# demo users\n");

QString demoPasswordFile()
{
    return dataDir() + QStringLiteral("admin_password.txt");
}

// The generated demo password already written to the file (kept across seeds), else empty.
QString writtenDemoPassword()
{
    QFile f(demoPasswordFile());
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray text = f.readAll();
    const int at = text.indexOf(kDemoMarker);
    if (at < 0)
        return QString();
    const QByteArray key("password: ");
    const int p = text.indexOf(key, at);
    if (p < 0)
        return QString();
    const int end = text.indexOf('\n', p);
    return QString::fromUtf8(text.mid(p + key.size(), end < 0 ? -1 : end - p - key.size()));
}

void writeDemoPasswordFile(const QString& password)
{
    // Existing file text is kept and the demo block is appended after it, with one user and
    // password pair per demo user.
    QByteArray text;
    QFile f(demoPasswordFile());
    if (f.open(QIODevice::ReadOnly)) {
        text = f.readAll();
        f.close();
    }
    text += kDemoMarker;
    for (const DemoUser& d : kDemoUsers)
        text += QStringLiteral("user: %1\npassword: %2\n").arg(QLatin1String(d.name), password).toUtf8();
    if (!writePrivateFile(demoPasswordFile(), text))
        log(5, QStringLiteral("Cannot write the demo users' password file"));
}

} // namespace

QString demoUsersPassword()
{
    const QString env = qEnvironmentVariable("QUORVEX_DEMO_PASSWORD");
    return env.isEmpty() ? writtenDemoPassword() : env;
}

namespace {

// Seeding logs everyone out, clears hasUser, forgets the back-off and stores the demo users. The
// password comes from the environment, else the file, else 16 generated characters. Only a
// generated one is written, so later seeds reuse it from the file.
SeedRegistrar g_seedSession("session", 5, []() {
    {
        SessionState& s = session();
        QMutexLocker lock(&s.mutex);
        s.loggedIn = false;
        s.hasUser = false;
        ++s.serial;
        s.user = CUserBean();
        s.codes.clear();
        s.grantedBits = 0;
        s.bitLists.clear();
    }
    resetLoginThrottle();
    QString password = qEnvironmentVariable("QUORVEX_DEMO_PASSWORD");
    bool generated = false;
    if (password.isEmpty())
        password = writtenDemoPassword();
    if (password.isEmpty()) {
        password = randomPassword(16);
        generated = true;
    }
    long long id = 100;
    for (const DemoUser& d : kDemoUsers) {
        // Stored as the service applies them (a null menu list: the level's defaults).
        CUserBean bean;
        bean.userLevel = d.level;
        // A null string variant stands for "the level's defaults". It differs from operator2's
        // empty list, which holds no menu codes.
        readPermissions(bean, d.menu ? QVariant(QString::fromLatin1(d.menu)) : QVariant(QVariant::String),
                        QString::fromLatin1(d.resources));
        // Each user is hashed separately, so every row gets its own salt at the current hash cost.
        Store::exec(QStringLiteral("INSERT INTO users (id, name, level, pw_hash, menu_perms, res_perms) VALUES (?, ?, ?, ?, ?, ?)"),
                    {id++, QString::fromLatin1(d.name), d.level, QString::fromLatin1(hashPassword(password)),
                     menuText(bean), resourceText(bean)});
    }
    if (generated)
        writeDemoPasswordFile(password);
});

} // namespace

bool sessionLoggedIn()
{
    SessionState& s = session();
    QMutexLocker lock(&s.mutex);
    return s.loggedIn;
}

long long sessionUserId()
{
    SessionState& s = session();
    QMutexLocker lock(&s.mutex);
    // This answers 0 after logout; sessionLastUserId keeps the id through hasUser.
    return s.loggedIn ? s.user.userId : 0;
}

long long sessionLastUserId()
{
    SessionState& s = session();
    QMutexLocker lock(&s.mutex);
    return s.hasUser ? s.user.userId : 0;
}

bool sessionHasPermission(int n)
{
    SessionState& s = session();
    QMutexLocker lock(&s.mutex);
    return s.loggedIn && s.codes.contains(n);
}

// Only codes change, so sessionHasPermission and requirePermission follow. sessionChannelRights
// and rightsStamp do not.
void setSessionPermission(int permission, bool held)
{
    SessionState& s = session();
    QMutexLocker lock(&s.mutex);
    if (held)
        s.codes.insert(permission);
    else
        s.codes.remove(permission);
}

bool setUserPermission(const QString& name, int permission, bool held)
{
    StoredUser u = readUser(QStringLiteral("name = ?"), name);
    if (!u.found)
        return false;
    CUserBean& b = u.bean;
    // The code is removed first so that granting twice leaves a single entry.
    b.menuPermissions.remove(permission);
    if (held && !b.resourcePermissions.count(permission))
        b.menuPermissions.push_back(permission);   // a resource code moves to the resource keys
    if (!held)
        b.resourcePermissions.erase(permission);
    normalisePermissions(b);
    // The stored row is rewritten before the live session picks it up through sessionUserStored.
    if (!Store::exec(QStringLiteral("UPDATE users SET menu_perms = ?, res_perms = ? WHERE id = ?"),
                     {menuText(b), resourceText(b), b.userId}))
        return false;
    sessionUserStored(b.userId);
    return true;
}

bool readStoredUser(long long id, CUserBean& user, QByteArray* hash)
{
    const StoredUser u = readUser(QStringLiteral("id = ?"), id);
    if (!u.found)
        return false;
    user = u.bean;
    if (hash)
        *hash = u.hash;
    return true;
}

bool readStoredUser(const QString& name, CUserBean& user, QByteArray* hash)
{
    const StoredUser u = readUser(QStringLiteral("name = ?"), name);
    if (!u.found)
        return false;
    user = u.bean;
    if (hash)
        *hash = u.hash;
    return true;
}

bool sessionUser(CUserBean& user)
{
    SessionState& s = session();
    QMutexLocker lock(&s.mutex);
    if (!s.loggedIn)
        return false;
    user = s.user;
    return true;
}

// The store is read before the session lock is taken. The live session keeps its server and port,
// and serial is unchanged because it is the same session.
void sessionUserStored(long long id)
{
    StoredUser now = readUser(QStringLiteral("id = ?"), id);
    SessionState& s = session();
    QMutexLocker lock(&s.mutex);
    if (!now.found || !s.loggedIn || s.user.userId != id)
        return;
    now.bean.strServerAddress = s.user.strServerAddress;
    now.bean.nPort = s.user.nPort;
    setUser(s, now.bean);
}

long long sessionSerial()
{
    SessionState& s = session();
    QMutexLocker lock(&s.mutex);
    return s.serial;
}

long long sessionRightsStamp()
{
    SessionState& s = session();
    QMutexLocker lock(&s.mutex);
    // -1 while logged out can never equal a stamp set by setUser, which is at least 1.
    return s.loggedIn ? s.rightsStamp : -1;
}

int requireLogin()
{
    return sessionLoggedIn() ? SVC_OK : SVC_ERR_NOT_LOGGED_IN;
}

int requirePermission(int n)
{
    SessionState& s = session();
    QMutexLocker lock(&s.mutex);
    if (!s.loggedIn)
        return SVC_ERR_NOT_LOGGED_IN;
    return s.codes.contains(n) ? SVC_OK : SVC_ERR_NO_PERMISSION;
}

// Exclusion lists start from every granted bit and clear each bit whose list names the channel,
// device or listedUnder. Operators start at 0 and add those bits. Example: an operator with bit
// 0x1 listing {110} gets 0x1 on any channel of device 110, and 0 elsewhere.
int sessionChannelRights(long long channel, long long device, long long listedUnder)
{
    SessionState& s = session();
    QMutexLocker lock(&s.mutex);
    if (!s.loggedIn)
        return 0;
    int rights = s.listsAllow ? 0 : s.grantedBits;
    for (const auto& kv : s.bitLists) {
        const QSet<long long>& ids = kv.second;
        const bool listed = ids.contains(channel) || ids.contains(device) || ids.contains(listedUnder);
        if (listed)
            rights = s.listsAllow ? (rights | kv.first) : (rights & ~kv.first);
    }
    return rights;
}

void setLoginClock(std::function<qint64()> clock)
{
    Throttle& t = throttle();
    QMutexLocker lock(&t.mutex);
    t.clock = std::move(clock);
}

void setLoginSleeper(std::function<void(int)> sleeper)
{
    Throttle& t = throttle();
    QMutexLocker lock(&t.mutex);
    t.sleeper = std::move(sleeper);
}

void resetLoginThrottle()
{
    Throttle& t = throttle();
    QMutexLocker lock(&t.mutex);
    t.names.clear();
}

void sessionEnded(int reason)
{
    // The event is raised only; session state is not changed here.
    raiseEvent(EVENT_GROUP_SESSION, CEventBean(SESSION_EVENT_LOGIN_ENDED, reason));
}

} // namespace svc

using namespace svc;

// Passwords never enter the journal.
#define SVC_HIDDEN "***"

int CServiceManager::SessionLogin(const char* user, const char* password, int reserved)
{
    SVC_ENTER("SessionLogin", user, SVC_HIDDEN, reserved);
    // The overload without a server always logs in to the demo address.
    return doLogin(kDemoServer, kDemoPort, user, password);
}

int CServiceManager::SessionLogin(const char* server, int port, const char* user, const char* password)
{
    SVC_ENTER("SessionLogin", server, port, user, SVC_HIDDEN);
    const std::string address = server ? server : "";
    // Any other server answers a timeout without any attempt to reach it.
    if (!isDemoServer(address, port))
        return SESSION_ERR_SERVER_TIMEOUT;
    return doLogin(address, port, user, password);
}

// Checks the logged-in user's password without changing the session. The id is taken under the
// lock and the store is read outside it; a user no longer stored is refused.
int CServiceManager::SessionUnlock(const char* password)
{
    SVC_ENTER("SessionUnlock", SVC_HIDDEN);
    if (!password)
        return SVC_ERR_INVALID_PARAM;
    long long id = 0;
    QString key;
    {
        SessionState& s = session();
        QMutexLocker lock(&s.mutex);
        if (!s.loggedIn)
            return SVC_ERR_NOT_LOGGED_IN;
        id = s.user.userId;
        // The key is built from the session's name, so a lock screen and the login of that user
        // share one back-off.
        key = userThrottleKey(QString::fromStdString(s.user.userName));
    }
    // The locked client's password box backs off as the login of the same user does.
    throttleWait(key);
    const StoredUser u = readUser(QStringLiteral("id = ?"), id);
    if (!u.found || !verifyPassword(u.hash, QString::fromUtf8(password))) {
        throttleFailed(key);
        log(3, QStringLiteral("Unlock refused"));
        return SESSION_ERR_BAD_CREDENTIALS;
    }
    throttleSucceeded(key);
    return SVC_OK;
}

int CServiceManager::SessionLogout()
{
    SVC_ENTER("SessionLogout");
    QString name;
    {
        SessionState& s = session();
        QMutexLocker lock(&s.mutex);
        if (!s.loggedIn)
            return SVC_ERR_NOT_LOGGED_IN;
        // The user record stays readable until the next login (state saved after the logout).
        name = QString::fromStdString(s.user.userName);
        s.loggedIn = false;
        // Logging out keeps s.user and hasUser. Only the login flag, serial and rights change.
        ++s.serial;
        s.codes.clear();
        s.grantedBits = 0;
        s.bitLists.clear();
    }
    // The cloud account's login ends with the session.
    cloudLogout();
    oplog::Entry e;
    e.type = oplog::TypeLogin;
    e.module = oplog::ModLogin;
    e.textCode = 2;
    e.user = name;
    e.param1 = name;
    oplog::write(e);
    return SVC_OK;
}

int CServiceManager::SessionGetLoginStatus()
{
    SVC_ENTER("SessionGetLoginStatus");
    return sessionLoggedIn() ? 1 : 0;
}

int CServiceManager::SessionSetCallBack()
{
    SVC_ENTER("SessionSetCallBack");
    return sessionLoggedIn() ? SVC_OK : SVC_ERR_NOT_LOGGED_IN;
}

int CServiceManager::SubscribePushInfo()
{
    SVC_ENTER("SubscribePushInfo");
    return sessionLoggedIn() ? SVC_OK : SVC_ERR_NOT_LOGGED_IN;
}

int CServiceManager::SessionQueryUserInfo(CUserBean& user)
{
    SVC_ENTER("SessionQueryUserInfo");
    SessionState& s = session();
    QMutexLocker lock(&s.mutex);
    // This uses hasUser, so it still answers after logout. The password is cleared only in the
    // returned copy.
    if (!s.hasUser)
        return SVC_ERR_NOT_LOGGED_IN;
    user = s.user;
    user.password.clear();
    return SVC_OK;
}

int CServiceManager::SessionQueryUserPermission(int permission)
{
    SVC_ENTER("SessionQueryUserPermission", permission);
    return sessionHasPermission(permission) ? 1 : 0;
}

int CServiceManager::GetUiCapability(tagUiCapability capability)
{
    SVC_ENTER("GetUiCapability", capability);
    return 1;   // this build offers every module
}

int CServiceManager::GetDevVersion(CDeviceVerInfo& info)
{
    SVC_ENTER("GetDevVersion");
    info.versionFlag = 0;
    info.strVersion = "V1.0.0";
    return SVC_OK;
}
