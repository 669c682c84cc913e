// Sessions: login on the embedded demo server, lock and unlock, the logged-in user's
// permissions, capabilities of the build, and the demo users.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_paths.h"
#include "svc_secret.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace svc {
namespace {

const char* const kDemoServer = "127.0.0.1";
constexpr int kDemoPort = 9000;

// Every converted permission code a user can hold.
const int kAllCodes[] = {0, 1, 2, 3, 5, 6, 7, 13, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39,
                         40, 41, 42, 43, 44, 45, 46, 47, 48, 49};

struct SessionState
{
    QMutex mutex;
    bool loggedIn = false;
    bool hasUser = false;   // a user logged in since the start (kept after logout)
    CUserBean user;
    QSet<int> codes;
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

QList<int> parseCodes(const QString& text)
{
    QList<int> out;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = part.trimmed().toInt(&ok);
        if (ok)
            out.append(v);
    }
    return out;
}

void fillPermissions(StoredUser& u, const QVariant& menu, const QVariant& res)
{
    if (menu.isNull()) {
        if (u.bean.userLevel <= 1)
            for (int c : kAllCodes)
                u.bean.menuPermissions.push_back(c);
    } else {
        for (int c : parseCodes(menu.toString()))
            u.bean.menuPermissions.push_back(c);
    }
    const QJsonObject o = QJsonDocument::fromJson(res.toString().toUtf8()).object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool ok = false;
        const int code = it.key().toInt(&ok);
        if (!ok)
            continue;
        CUserPermissionParam p;
        p.permissionCode = code;
        for (const QJsonValue& v : it.value().toArray())
            p.resourceIds.push_back(static_cast<long long>(v.toDouble()));
        u.bean.resourcePermissions[code] = p;
    }
}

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
        u.storeError = q.lastError().isValid();
        return u;
    }
    u.found = true;
    u.bean.userId = q.value(0).toLongLong();
    u.bean.strUserName = q.value(1).toString().toStdString();
    u.bean.userLevel = q.value(2).toInt();
    u.hash = q.value(3).toString().toLatin1();
    fillPermissions(u, q.value(4), q.value(5));
    return u;
}

QSet<int> runtimeCodes(const CUserBean& u)
{
    QSet<int> codes;
    for (int c : u.menuPermissions)
        codes.insert(c);
    for (const auto& kv : u.resourcePermissions)
        codes.insert(kv.first);
    // Runtime numbers without a code of their own follow the code they belong to.
    if (codes.contains(0))
        for (int n : {4, 9, 10, 11, 12, 16, 17, 18, 21, 23, 24, 25, 26, 27})
            codes.insert(n);
    if (codes.contains(7))
        codes.insert(8);
    if (codes.contains(48)) {
        codes.insert(14);
        codes.insert(15);
    }
    return codes;
}

bool isDemoServer(const std::string& server, int port)
{
    return (server == kDemoServer || server == "localhost") && port == kDemoPort;
}

int doLogin(const std::string& server, int port, const char* user, const char* password)
{
    if (!user || !password)
        return SVC_ERR_INVALID_PARAM;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    const QString name = QString::fromUtf8(user);
    StoredUser u = readUser(QStringLiteral("name = ?"), name);
    if (u.storeError)
        return SVC_ERR_DB_OPERATE;
    // The hash is checked even for an unknown name so that both fail alike.
    const bool ok = verifyPassword(u.found ? u.hash : QByteArray("$unknown$"), QString::fromUtf8(password)) && u.found;
    if (!ok) {
        log(3, QStringLiteral("Login refused for user \"%1\"").arg(name));
        return SESSION_ERR_BAD_CREDENTIALS;
    }
    u.bean.strServerAddress = server;
    u.bean.nPort = port;
    SessionState& s = session();
    {
        QMutexLocker lock(&s.mutex);
        s.user = u.bean;
        s.codes = runtimeCodes(u.bean);
        s.loggedIn = true;
        s.hasUser = true;
    }
    log(2, QStringLiteral("User \"%1\" logged in").arg(name));
    return SVC_OK;
}

} // namespace

// A cloud device vouches for its VMS user: logs that stored user in without a password.
int sessionLoginTrusted(const std::string& server, int port, const QString& name)
{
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
        s.user = u.bean;
        s.codes = runtimeCodes(u.bean);
        s.loggedIn = true;
        s.hasUser = true;
    }
    log(2, QStringLiteral("User \"%1\" logged in through a cloud device").arg(name));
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
const DemoUser kDemoUsers[] = {
    {"super2", 0, nullptr, "{}"},
    {"admin1", 1, nullptr, "{}"},
    {"admin2", 1, "0,1,3,7,13,28,31,33", "{\"0\": [], \"1\": []}"},
    {"operator1", 2, "3,31,33", "{\"0\": [], \"1\": [], \"34\": []}"},
    {"operator2", 2, "", "{\"0\": []}"},
    {"operator3", 2, "28,33", "{\"1\": [], \"38\": []}"},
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

SeedRegistrar g_seed("session", 5, []() {
    {
        SessionState& s = session();
        QMutexLocker lock(&s.mutex);
        s.loggedIn = false;
        s.hasUser = false;
        s.user = CUserBean();
        s.codes.clear();
    }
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
        Store::exec(QStringLiteral("INSERT INTO users (id, name, level, pw_hash, menu_perms, res_perms) VALUES (?, ?, ?, ?, ?, ?)"),
                    {id++, QString::fromLatin1(d.name), d.level, QString::fromLatin1(hashPassword(password)),
                     d.menu ? QVariant(QString::fromLatin1(d.menu)) : QVariant(QVariant::String),
                     QString::fromLatin1(d.resources)});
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

bool setUserPermission(const QString& name, int permission, bool held)
{
    StoredUser u = readUser(QStringLiteral("name = ?"), name);
    if (!u.found)
        return false;
    QList<int> menu;
    for (int c : u.bean.menuPermissions)
        if (c != permission)
            menu.append(c);
    if (held)
        menu.append(permission);
    QStringList codes;
    for (int c : menu)
        codes << QString::number(c);
    QJsonObject res;
    for (const auto& kv : u.bean.resourcePermissions) {
        if (kv.first == permission && !held)
            continue;
        QJsonArray ids;
        for (long long id : kv.second.resourceIds)
            ids.append(double(id));
        res.insert(QString::number(kv.first), ids);
    }
    if (!Store::exec(QStringLiteral("UPDATE users SET menu_perms = ?, res_perms = ? WHERE id = ?"),
                     {codes.join(QLatin1Char(',')), QString::fromUtf8(QJsonDocument(res).toJson(QJsonDocument::Compact)),
                      u.bean.userId}))
        return false;
    const StoredUser now = readUser(QStringLiteral("id = ?"), u.bean.userId);
    SessionState& s = session();
    QMutexLocker lock(&s.mutex);
    if (s.loggedIn && s.user.userId == u.bean.userId)
        s.codes = runtimeCodes(now.bean);
    return true;
}

void sessionEnded(int reason)
{
    raiseEvent(EVENT_GROUP_SESSION, CEventBean(SESSION_EVENT_LOGIN_ENDED, reason));
}

} // namespace svc

using namespace svc;

// Passwords never enter the journal.
#define SVC_HIDDEN "***"

int CServiceManager::SessionLogin(const char* user, const char* password, int reserved)
{
    SVC_ENTER("SessionLogin", user, SVC_HIDDEN, reserved);
    return doLogin(kDemoServer, kDemoPort, user, password);
}

int CServiceManager::SessionLogin(const char* server, int port, const char* user, const char* password)
{
    SVC_ENTER("SessionLogin", server, port, user, SVC_HIDDEN);
    const std::string address = server ? server : "";
    if (!isDemoServer(address, port))
        return SESSION_ERR_SERVER_TIMEOUT;
    return doLogin(address, port, user, password);
}

int CServiceManager::SessionUnlock(const char* password)
{
    SVC_ENTER("SessionUnlock", SVC_HIDDEN);
    if (!password)
        return SVC_ERR_INVALID_PARAM;
    long long id = 0;
    {
        SessionState& s = session();
        QMutexLocker lock(&s.mutex);
        if (!s.loggedIn)
            return SVC_ERR_NOT_LOGGED_IN;
        id = s.user.userId;
    }
    const StoredUser u = readUser(QStringLiteral("id = ?"), id);
    if (!u.found || !verifyPassword(u.hash, QString::fromUtf8(password))) {
        log(3, QStringLiteral("Unlock refused"));
        return SESSION_ERR_BAD_CREDENTIALS;
    }
    return SVC_OK;
}

int CServiceManager::SessionLogout()
{
    SVC_ENTER("SessionLogout");
    SessionState& s = session();
    QMutexLocker lock(&s.mutex);
    if (!s.loggedIn)
        return SVC_ERR_NOT_LOGGED_IN;
    // The user record stays readable until the next login (state saved after the logout).
    s.loggedIn = false;
    s.codes.clear();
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
    if (!s.hasUser)
        return SVC_ERR_NOT_LOGGED_IN;
    user = s.user;
    user.strPassword.clear();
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
