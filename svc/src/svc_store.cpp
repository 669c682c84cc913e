#include "svc_store.h"
#include "svc_core.h"
#include <QFileInfo>
#include <QMutex>
#include <QSqlError>
#include <QThread>
#include <QThreadStorage>
#include <atomic>
#include <map>

namespace svc {

namespace {

struct SchemaPart
{
    QString domain;
    int order = 0;
    std::vector<std::vector<const char*>> steps;
};
struct SeedPart
{
    QString name;
    int order = 0;
    std::function<void()> fn;
};

std::vector<SchemaPart>& schemaParts()
{
    static std::vector<SchemaPart> parts;
    return parts;
}
std::vector<SeedPart>& seedParts()
{
    static std::vector<SeedPart> parts;
    return parts;
}

QMutex g_mutex;
QString g_path;
std::atomic<int> g_generation{0};
std::atomic<bool> g_open{false};
std::atomic<quint64> g_connCounter{0};

struct ThreadConnection
{
    QString name;
    int generation = -1;
    ~ThreadConnection() { drop(); }
    void drop()
    {
        if (name.isEmpty())
            return;
        {
            QSqlDatabase d = QSqlDatabase::database(name, false);
            if (d.isOpen())
                d.close();
        }
        QSqlDatabase::removeDatabase(name);
        name.clear();
    }
};
QThreadStorage<ThreadConnection*> g_conn;

constexpr int kCoreFormatVersion = 1;

bool migrate()
{
    QSqlDatabase d = Store::db();
    QSqlQuery q(d);
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_versions (domain TEXT PRIMARY KEY, version INTEGER NOT NULL)")))
        return false;
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT)")))
        return false;
    q.exec(QStringLiteral("PRAGMA user_version"));
    const int fileFormat = q.next() ? q.value(0).toInt() : 0;
    if (fileFormat > kCoreFormatVersion) {
        log(5, QStringLiteral("Store format %1 is newer than this build (%2)").arg(fileFormat).arg(kCoreFormatVersion));
        return false;
    }
    auto parts = schemaParts();
    std::stable_sort(parts.begin(), parts.end(), [](const SchemaPart& a, const SchemaPart& b) { return a.order < b.order; });
    for (const SchemaPart& part : parts) {
        QSqlQuery v(d);
        v.prepare(QStringLiteral("SELECT version FROM schema_versions WHERE domain = ?"));
        v.addBindValue(part.domain);
        int have = 0;
        if (v.exec() && v.next())
            have = v.value(0).toInt();
        for (int step = have; step < static_cast<int>(part.steps.size()); ++step) {
            if (!d.transaction())
                return false;
            bool ok = true;
            for (const char* sql : part.steps[static_cast<size_t>(step)]) {
                QSqlQuery s(d);
                if (!s.exec(QString::fromUtf8(sql))) {
                    log(5, QStringLiteral("Migration %1/%2 failed: %3").arg(part.domain).arg(step + 1).arg(s.lastError().text()));
                    ok = false;
                    break;
                }
            }
            if (ok) {
                QSqlQuery w(d);
                w.prepare(QStringLiteral("INSERT OR REPLACE INTO schema_versions (domain, version) VALUES (?, ?)"));
                w.addBindValue(part.domain);
                w.addBindValue(step + 1);
                ok = w.exec();
            }
            if (!ok) {
                d.rollback();
                return false;
            }
            d.commit();
        }
    }
    q.exec(QStringLiteral("PRAGMA user_version = %1").arg(kCoreFormatVersion));
    return true;
}

bool runSeeders()
{
    auto parts = seedParts();
    std::stable_sort(parts.begin(), parts.end(), [](const SeedPart& a, const SeedPart& b) { return a.order < b.order; });
    return Store::transaction([&]() {
        for (const SeedPart& p : parts)
            p.fn();
        return Store::exec(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES ('seeded', '1')"));
    });
}

bool isSeeded()
{
    QSqlQuery q(Store::db());
    return Store::exec(q, QStringLiteral("SELECT value FROM meta WHERE key = 'seeded'")) && q.next();
}

} // namespace

SchemaRegistrar::SchemaRegistrar(const char* domain, int order, std::vector<std::vector<const char*>> steps)
{
    schemaParts().push_back(SchemaPart{QString::fromLatin1(domain), order, std::move(steps)});
}

SeedRegistrar::SeedRegistrar(const char* name, int order, std::function<void()> fn)
{
    seedParts().push_back(SeedPart{QString::fromLatin1(name), order, std::move(fn)});
}

bool Store::open(const QString& filePath)
{
    {
        QMutexLocker lock(&g_mutex);
        g_path = filePath;
        ++g_generation;
        g_open = true;
    }
    QSqlDatabase d = db();
    if (!d.isOpen()) {
        close();
        return false;
    }
    if (!migrate()) {
        close();
        return false;
    }
    if (!isSeeded() && !runSeeders()) {
        log(5, QStringLiteral("Seeding the demo site failed"));
        close();
        return false;
    }
    return true;
}

void Store::close()
{
    {
        QMutexLocker lock(&g_mutex);
        g_open = false;
        ++g_generation;
    }
    if (g_conn.hasLocalData())
        g_conn.localData()->drop();
}

bool Store::isOpen()
{
    return g_open;
}

QString Store::filePath()
{
    QMutexLocker lock(&g_mutex);
    return g_path;
}

QSqlDatabase Store::db()
{
    if (!g_conn.hasLocalData())
        g_conn.setLocalData(new ThreadConnection);
    ThreadConnection* c = g_conn.localData();
    const int gen = g_generation;
    if (c->generation != gen || c->name.isEmpty()) {
        c->drop();
        c->generation = gen;
        if (!g_open)
            return QSqlDatabase();
        c->name = QStringLiteral("qvsvc_%1").arg(++g_connCounter);
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c->name);
        d.setDatabaseName(filePath());
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!d.open()) {
            log(5, QStringLiteral("Open store failed: %1").arg(d.lastError().text()));
            return d;
        }
        QSqlQuery q(d);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        return d;
    }
    return QSqlDatabase::database(c->name, false);
}

bool Store::exec(QSqlQuery& q, const QString& sql, const QVariantList& binds)
{
    if (!q.prepare(sql)) {
        log(4, QStringLiteral("Prepare failed: %1 [%2]").arg(q.lastError().text(), sql));
        return false;
    }
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec()) {
        log(4, QStringLiteral("Statement failed: %1 [%2]").arg(q.lastError().text(), sql));
        return false;
    }
    return true;
}

bool Store::exec(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(db());
    return exec(q, sql, binds);
}

bool Store::transaction(const std::function<bool()>& fn)
{
    QSqlDatabase d = db();
    if (!d.isOpen() || !d.transaction())
        return false;
    if (!fn()) {
        d.rollback();
        return false;
    }
    return d.commit();
}

void reseed()
{
    QSqlDatabase d = Store::db();
    QStringList tables = d.tables();
    Store::transaction([&]() {
        for (const QString& t : tables) {
            if (t == QLatin1String("schema_versions") || t.startsWith(QLatin1String("sqlite_")))
                continue;
            QSqlQuery q(d);
            // Table names come from the store's own catalogue, never from a caller.
            q.exec(QStringLiteral("DELETE FROM \"%1\"").arg(t));
        }
        return true;
    });
    runSeeders();
}

} // namespace svc
