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
    // What open found in the store file.
    enum Condition
    {
        Sound = 0,
        Damaged = 1,  // failed its check or lost its tables: kept aside, a new store made
        Unusable = 2, // could not be opened, read or created: open failed
        LogDamaged = 3,  // the write-ahead log was damaged: kept aside, changes committed after the damage are missing
        NotWritable = 4  // opened, but a write fails (full disk, read-only file)
    };

    // Opens (creating when missing, owner-only) the store file after checking it, migrates
    // every schema part and seeds a new store; runs a checkpoint regularly while open. False
    // when the file cannot be used (condition() Unusable, reason()).
    static bool open(const QString& filePath);
    // Stops the regular checkpoint, checkpoints and drops the calling thread's connection.
    static void close();
    static bool isOpen();
    static QString filePath();
    static Condition condition();
    static QString reason();   // SQLite's or the file system's text for a damaged or unusable store
    static QString keptAs();   // where a damaged store or log was kept (empty when a damaged log could not be)
    // Records a start-up failure found before the store is reached.
    static void setUnusable(const QString& reason);

    // Copies the write-ahead log into the store file; truncate also empties the log.
    static bool checkpoint(bool truncate);
    // Interval of the regular checkpoint in milliseconds (test control).
    static void setCheckpointInterval(int ms);
    // Connections opened from the next open on are read-only, as on a store that cannot be
    // written (test control).
    static void setReadOnly(bool readOnly);
    // Copies open makes of the store's files (beside a damaged log) fail as on a full disk
    // (test control).
    static void setNoRoomForCopies(bool noRoom);
    // Sets the checksums of every frame of a write-ahead log as SQLite writes them, chained from
    // the header's (test control); false when the file cannot be rewritten.
    static bool sealLog(const QString& walPath);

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
