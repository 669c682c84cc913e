#pragma once
// The embedded SQLite store: one connection per thread, schema parts migrated forward
// per domain, demo-site seeders run once on a new store.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace svc {

class Store
{
public:
    // Opens (creating when missing) the store file, migrates every schema part and seeds a new
    // store. False when the file cannot be opened or migrated.
    static bool open(const QString& filePath);
    static void close();
    static bool isOpen();
    static QString filePath();

    // The calling thread's connection (created on first use in that thread).
    static QSqlDatabase db();

    // Runs one statement with bound values; false on failure (logged).
    static bool exec(QSqlQuery& q, const QString& sql, const QVariantList& binds = {});
    static bool exec(const QString& sql, const QVariantList& binds = {});
    // Runs fn inside a transaction of the calling thread's connection; commits when it returns true.
    static bool transaction(const std::function<bool()>& fn);
};

// Registration of a domain's schema: each step is a list of statements; steps beyond the
// domain's stored version run in order on open.
struct SchemaRegistrar
{
    SchemaRegistrar(const char* domain, int order, std::vector<std::vector<const char*>> steps);
};

// Registration of a demo-site seeder, run in order on a new store inside one transaction.
struct SeedRegistrar
{
    SeedRegistrar(const char* name, int order, std::function<void()> fn);
};

// Runs every seeder again on an emptied store (test control).
void reseed();

} // namespace svc
