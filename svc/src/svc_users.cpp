// Users of the store and the first administrator of a new installation.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_oplog.h"
#include "svc_paths.h"
#include "svc_permissions.h"
#include "svc_secret.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QFile>
#include <QSqlQuery>
#include <algorithm>

namespace svc {
namespace {

SchemaRegistrar g_schema("users", 2,
                         {{"CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, level INTEGER NOT NULL, "
                           "pw_hash TEXT NOT NULL, remark TEXT NOT NULL DEFAULT '')"},
                          // Permissions: menu codes as a comma list (NULL: every code of the level),
                          // resource permissions as JSON {code: [ids]}.
                          {"ALTER TABLE users ADD COLUMN menu_perms TEXT",
                           "ALTER TABLE users ADD COLUMN res_perms TEXT"},
                          // "Every code of the level" rows written out as the level's defaults
                          // (lists already stored are kept).
                          {"UPDATE users SET menu_perms = '3,7,13,28,29,31,32,33', res_perms = json_patch("
                           "'{\"0\":[],\"1\":[],\"2\":[],\"5\":[],\"6\":[],\"34\":[],\"35\":[],\"36\":[],"
                           "\"37\":[],\"38\":[],\"39\":[],\"40\":[],\"41\":[],\"42\":[],\"43\":[],\"44\":[],"
                           "\"45\":[],\"46\":[],\"47\":[],\"48\":[],\"49\":[]}', "
                           "CASE WHEN json_valid(res_perms) THEN res_perms ELSE '{}' END) "
                           "WHERE menu_perms IS NULL AND level <= 1",
                           "UPDATE users SET menu_perms = '' WHERE menu_perms IS NULL"}});

// The password already written to the data folder, so that seeding again keeps the file true.
QString writtenPassword()
{
    QFile f(dataDir() + QStringLiteral("admin_password.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray prefix = "password: ";
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        if (line.startsWith(prefix))
            return QString::fromUtf8(line.mid(prefix.size()));
    }
    return QString();
}

// The administrator's password is never built in: it comes from $QUORVEX_ADMIN_PASSWORD, or is
// generated and written once to an owner-only file in the data folder.
SeedRegistrar g_seed("users", 2, []() {
    QString password = qEnvironmentVariable("QUORVEX_ADMIN_PASSWORD");
    const bool generated = password.isEmpty();
    if (generated)
        password = writtenPassword();
    if (password.isEmpty())
        password = randomPassword(16);
    CUserBean admin;
    levelDefaults(0, admin);
    Store::exec(QStringLiteral("INSERT INTO users (id, name, level, pw_hash, menu_perms, res_perms) VALUES (1, 'admin', 0, ?, ?, ?)"),
                {QString::fromLatin1(hashPassword(password)), menuText(admin), resourceText(admin)});
    if (generated) {
        const QString path = dataDir() + QStringLiteral("admin_password.txt");
        if (!QFile::exists(path)) {
            const QByteArray text = QStringLiteral("user: admin\npassword: %1\n").arg(password).toUtf8();
            if (!writePrivateFile(path, text))
                log(5, QStringLiteral("Cannot write the administrator's password file"));
        }
    }
});

} // namespace
} // namespace svc

using namespace svc;

namespace {

constexpr int kPermManageUsers = 29;
constexpr int kMaxNameLength = 32;

// What the password field carries out of the service: a fixed text, never derived from a hash.
// Coming back unchanged it keeps the stored hash.
const char* const kPasswordMarker = "<stored password>";

void fillOut(CUserBean& user)
{
    user.password = kPasswordMarker;
}

bool contains(const std::list<long long>& ids, long long id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool holdsCode(const CUserBean& u, int code)
{
    return u.resourcePermissions.count(code) != 0
           || std::find(u.menuPermissions.begin(), u.menuPermissions.end(), code) != u.menuPermissions.end();
}

// Whether the user may use resource id under a resource code: levels 0 and 1 unless excluded,
// operators when listed.
bool holdsResource(const CUserBean& u, int code, long long id)
{
    auto it = u.resourcePermissions.find(code);
    if (it == u.resourcePermissions.end())
        return false;
    const bool listed = contains(it->second.resourceIds, id);
    return u.userLevel <= 1 ? !listed : listed;
}

// A change gives the target nothing the caller lacks, beyond what the target had before.
bool grantsOnlyOwnRights(const CUserBean& me, const CUserBean* before, const CUserBean& after)
{
    auto had = [before](int code) { return before && holdsCode(*before, code); };
    for (int c : after.menuPermissions)
        if (!holdsCode(me, c) && !had(c))
            return false;
    for (const auto& kv : after.resourcePermissions) {
        const int k = kv.first;
        const std::list<long long>& ids = kv.second.resourceIds;
        const bool mine = me.resourcePermissions.count(k) != 0;
        if (!mine && !had(k))
            return false;
        auto hadResource = [&](long long id) { return before && holdsResource(*before, k, id); };
        if (after.userLevel > 1) {
            // Allowed resources: each one the caller's or the target's before.
            for (long long id : ids)
                if (!holdsResource(me, k, id) && !hadResource(id))
                    return false;
            continue;
        }
        // Excluded resources: everything else is granted.
        if (mine) {
            if (me.userLevel > 1)
                return false;
            for (long long id : me.resourcePermissions.at(k).resourceIds)
                if (!contains(ids, id) && !hadResource(id))
                    return false;
        } else {
            // Only what the target held before, with at least its exclusions.
            if (before->userLevel > 1)
                return false;
            for (long long id : before->resourcePermissions.at(k).resourceIds)
                if (!contains(ids, id))
                    return false;
        }
    }
    return true;
}

// The password to store: the marker keeps the stored hash (empty result), anything else must be
// an Encrypt form. False for a password in any other form.
bool passwordToStore(const std::string& password, QByteArray& hash)
{
    hash.clear();
    if (password == kPasswordMarker)
        return true;
    QString plain;
    if (!decryptSecret(QString::fromStdString(password), plain))
        return false;
    hash = hashPassword(plain);
    return !hash.isEmpty();
}

// Entry checks of the users family. The caller is logged in (2001) and holds permission 29
// (2026) unless it only changes its own password; a target (its stored record before, its new
// record after) ranks strictly below the caller, a self-edit keeps name, level and permissions
// (5070); a name has 1-32 characters without control or bidirectional formatting characters
// (2) and is unique (5072); a change grants nothing the caller lacks (5070).
int checkUserChange(const CUserBean* before, const CUserBean* after, CUserBean& me)
{
    if (!sessionUser(me))
        return SVC_ERR_NOT_LOGGED_IN;
    const bool self = before && before->userId == me.userId;
    if (self && after) {
        if (after->userName != before->userName || after->userLevel != before->userLevel
            || !samePermissions(*after, *before))
            return USER_ERR_NO_RIGHT;
        return SVC_OK;
    }
    if (const int refused = requirePermission(kPermManageUsers))
        return refused;
    if (self)
        return USER_ERR_NO_RIGHT;   // no self-delete
    if (before && before->userLevel <= me.userLevel)
        return USER_ERR_NO_RIGHT;
    if (!after)
        return SVC_OK;
    const QString name = QString::fromStdString(after->userName);
    if (!validName(name, kMaxNameLength) || name.toUtf8().toStdString() != after->userName)
        return SVC_ERR_INVALID_PARAM;
    if (after->userLevel < 0 || after->userLevel > 2)
        return SVC_ERR_INVALID_PARAM;
    if (after->userLevel <= me.userLevel)
        return USER_ERR_NO_RIGHT;
    CUserBean other;
    if (readStoredUser(name, other) && (!before || other.userId != before->userId))
        return USER_ERR_NAME_EXISTS;
    if (!grantsOnlyOwnRights(me, before, *after))
        return USER_ERR_NO_RIGHT;
    return SVC_OK;
}

// Entry check of the reads of user records: the logged-in user reads its own record; other
// records (id 0: every record) need permission 29.
int readAllowed(long long userId)
{
    if (const int refused = requireLogin())
        return refused;
    if (userId != 0 && userId == sessionUserId())
        return SVC_OK;
    return requirePermission(kPermManageUsers);
}

// User records of the operation log: 9 add, 10 delete, 11 edit; the name and the level number.
int logged(int code, const CUserBean& user, int result)
{
    oplog::write(oplog::TypeConfig, oplog::ModUser, code, result, QString(), QString::fromStdString(user.userName),
                 QString::number(user.userLevel));
    return result;
}

} // namespace

int CServiceManager::UserQueryElement(std::list<CUserBean>& users)
{
    SVC_ENTER("UserQueryElement");
    users.clear();
    if (!sessionLoggedIn())
        return SVC_OK;   // nothing to read before login
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    std::list<long long> ids;
    if (readAllowed(0) != SVC_OK) {
        ids.push_back(sessionUserId());   // without user management only the own record
    } else {
        QSqlQuery q(Store::db());
        if (!Store::exec(q, QStringLiteral("SELECT id FROM users ORDER BY id")))
            return SVC_ERR_SYSTEM;
        while (q.next())
            ids.push_back(q.value(0).toLongLong());
    }
    for (long long id : ids) {
        CUserBean u;
        if (!readStoredUser(id, u))
            continue;
        fillOut(u);
        users.push_back(u);
    }
    return SVC_OK;
}

int CServiceManager::UserGetElement(long long userId, CUserBean& user)
{
    SVC_ENTER("UserGetElement", userId);
    if (const int refused = readAllowed(userId))
        return refused;
    CUserBean u;
    if (!readStoredUser(userId, u))
        return SVC_ERR_NOT_FOUND;
    fillOut(u);
    user = u;
    return SVC_OK;
}

int CServiceManager::UserAddElement(CUserBean& user)
{
    SVC_ENTER("UserAddElement", user.userName, user.userLevel);
    CUserBean me;
    CUserBean wanted = user;
    normalisePermissions(wanted);
    if (const int refused = checkUserChange(nullptr, &wanted, me))
        return logged(9, wanted, refused);
    QByteArray hash;
    if (user.password == kPasswordMarker || !passwordToStore(user.password, hash))
        return logged(9, wanted, SVC_ERR_INVALID_PARAM);
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("INSERT INTO users (name, level, pw_hash, menu_perms, res_perms) VALUES (?, ?, ?, ?, ?)"),
                     {QString::fromStdString(wanted.userName), wanted.userLevel, QString::fromLatin1(hash),
                      menuText(wanted), resourceText(wanted)}))
        return logged(9, wanted, SVC_ERR_DB_OPERATE);
    user.userId = q.lastInsertId().toLongLong();
    log(2, QStringLiteral("User \"%1\" added").arg(escapeForLog(QString::fromStdString(wanted.userName))));
    return logged(9, wanted, SVC_OK);
}

int CServiceManager::UserModifyElement(CUserBean& user)
{
    SVC_ENTER("UserModifyElement", user.userId, user.userName, user.userLevel);
    if (const int refused = requireLogin())
        return refused;
    CUserBean before;
    if (!readStoredUser(user.userId, before))
        return SVC_ERR_NOT_FOUND;
    CUserBean wanted = user;
    normalisePermissions(wanted);
    CUserBean me;
    if (const int refused = checkUserChange(&before, &wanted, me))
        return logged(11, wanted, refused);
    QByteArray hash;
    if (!passwordToStore(user.password, hash))
        return logged(11, wanted, SVC_ERR_INVALID_PARAM);
    bool stored = false;
    if (before.userId == me.userId) {
        // The own account: only the password changes.
        stored = hash.isEmpty()
                 || Store::exec(QStringLiteral("UPDATE users SET pw_hash = ? WHERE id = ?"),
                                {QString::fromLatin1(hash), before.userId});
    } else if (hash.isEmpty()) {
        stored = Store::exec(QStringLiteral("UPDATE users SET name = ?, level = ?, menu_perms = ?, res_perms = ? WHERE id = ?"),
                             {QString::fromStdString(wanted.userName), wanted.userLevel, menuText(wanted),
                              resourceText(wanted), before.userId});
    } else {
        stored = Store::exec(QStringLiteral("UPDATE users SET name = ?, level = ?, pw_hash = ?, menu_perms = ?, res_perms = ? WHERE id = ?"),
                             {QString::fromStdString(wanted.userName), wanted.userLevel, QString::fromLatin1(hash),
                              menuText(wanted), resourceText(wanted), before.userId});
    }
    if (!stored)
        return logged(11, wanted, SVC_ERR_DB_OPERATE);
    sessionUserStored(before.userId);
    log(2, QStringLiteral("User \"%1\" changed").arg(escapeForLog(QString::fromStdString(wanted.userName))));
    return logged(11, wanted, SVC_OK);
}

int CServiceManager::UserDelElements(std::list<long long>& userIds)
{
    SVC_ENTER("UserDelElements", static_cast<int>(userIds.size()));
    if (const int refused = requireLogin())
        return refused;
    if (userIds.empty())
        return SVC_OK;
    CUserBean me;
    std::list<CUserBean> targets;
    for (long long id : userIds) {
        CUserBean before;
        if (!readStoredUser(id, before))
            return SVC_ERR_NOT_FOUND;
        targets.push_back(before);
        if (const int refused = checkUserChange(&before, nullptr, me)) {
            for (const CUserBean& t : targets)
                logged(10, t, refused);
            return refused;
        }
    }
    const bool done = Store::transaction([&userIds]() {
        for (long long id : userIds)
            if (!Store::exec(QStringLiteral("DELETE FROM users WHERE id = ?"), {id}))
                return false;
        return true;
    });
    const int result = done ? SVC_OK : SVC_ERR_DB_OPERATE;
    for (const CUserBean& t : targets)
        logged(10, t, result);
    if (!done)
        return result;
    log(2, QStringLiteral("%1 user(s) deleted").arg(userIds.size()));
    return SVC_OK;
}
