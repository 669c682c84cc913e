// Users of the store and the first administrator of a new installation.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_paths.h"
#include "svc_secret.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QFile>
#include <QSqlQuery>

namespace svc {
namespace {

SchemaRegistrar g_schema("users", 2,
                         {{"CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, level INTEGER NOT NULL, "
                           "pw_hash TEXT NOT NULL, remark TEXT NOT NULL DEFAULT '')"},
                          // Permissions: menu codes as a comma list (NULL: every code of the level),
                          // resource permissions as JSON {code: [ids]}.
                          {"ALTER TABLE users ADD COLUMN menu_perms TEXT",
                           "ALTER TABLE users ADD COLUMN res_perms TEXT"}});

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
    Store::exec(QStringLiteral("INSERT INTO users (id, name, level, pw_hash) VALUES (1, 'admin', 0, ?)"),
                {QString::fromLatin1(hashPassword(password))});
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

int CServiceManager::UserQueryElement(std::list<CUserBean>& users)
{
    SVC_ENTER("UserQueryElement");
    users.clear();
    if (!sessionLoggedIn())
        return SVC_OK;   // nothing to read before login
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT id, name, level FROM users ORDER BY id")))
        return SVC_ERR_SYSTEM;
    while (q.next()) {
        CUserBean u;
        u.userId = q.value(0).toLongLong();
        u.strUserName = q.value(1).toString().toStdString();
        u.userLevel = q.value(2).toInt();
        users.push_back(u);
    }
    return SVC_OK;
}
