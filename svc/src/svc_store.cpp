/*
 * Opens and maintains one SQLite store file that every thread of the program shares. Store::open
 * first checks the write-ahead log and then the file itself, and moves or copies damaged files
 * aside. It then creates the file owner-only, runs the registered schema steps and seeders, and
 * tests that a write succeeds. Each thread gets its own named Qt SQL connection through db(), and
 * that connection is rebuilt whenever the global generation counter changes, so open and close
 * invalidate every thread's connection and its cached statements. A background thread checkpoints
 * the log on an interval until close stops it, while the condition, reason and kept-aside path
 * stay under g_mutex for callers to read.
 */
#include "svc_seed.h"
#include "svc_store.h"
#include "svc_core.h"
#include "svc_prepared.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <QThreadStorage>
#include <QWaitCondition>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <sqlite3.h>

namespace svc {

namespace {

// One domain's schema history, appended by SchemaRegistrar and applied by migrate in order of its
// order field.
struct SchemaPart
{
    QString domain;
    // Lower values migrate first; entries with equal values keep their registration order, because
    // migrate uses a stable sort.
    int order = 0;
    // Entry i holds the statements that take the domain from version i to i + 1, and they run
    // together in one transaction.
    std::vector<std::vector<const char*>> steps;
};
// One seeder, appended by SeedRegistrar; runSeeders calls every seeder in order of its order field
// inside a single transaction.
struct SeedPart
{
    QString name;
    int order = 0;
    std::function<void()> fn;
};

// Function-local statics exist before their first use, so registrar objects in other translation
// units can append entries during static initialization whatever order that initialization runs
// in.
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

// Guards g_path and the condition fields below; open and close also update the generation and open
// flag while holding it.
QMutex g_mutex;
QString g_path;
// Bumped by every open and close; each thread's connection records the generation it was built
// under and is rebuilt on its next db() call once the two differ.
std::atomic<int> g_generation{0};
std::atomic<bool> g_open{false};
// Makes connection names unique across threads and probe connections, because Qt keeps a single
// registry of names for the whole process.
std::atomic<quint64> g_connCounter{0};
// db() reads this only when it builds a connection, so a change takes effect for each thread at
// its next rebuild.
std::atomic<bool> g_readOnly{false};

struct ThreadConnection
{
    QString name;
    // -1 never equals g_generation, which starts at 0 and only grows, so the first db() call on a
    // thread always builds a connection.
    int generation = -1;
    // Prepared statements kept for reuse on this connection (reset after each use).
    QHash<QString, QSqlQuery*> statements;
    // Raw statements keyed by their SQL text; drop finalizes each one.
    QHash<QString, sqlite3_stmt*> sqliteStatements;
    ~ThreadConnection() { drop(); }
    // Statements go first, because SQLite will not close a connection that still has unfinalized
    // statements.
    void drop()
    {
        qDeleteAll(statements);
        statements.clear();
        for (sqlite3_stmt* st : qAsConst(sqliteStatements))
            sqlite3_finalize(st);
        sqliteStatements.clear();
        if (name.isEmpty())
            return;
        {
            // The handle lives only inside this block, so no copy of it is alive when
            // removeDatabase runs below.
            QSqlDatabase d = QSqlDatabase::database(name, false);
            if (d.isOpen())
                d.close();
        }
        QSqlDatabase::removeDatabase(name);
        name.clear();
    }
};
// QThreadStorage deletes each thread's ThreadConnection when that thread ends, and its destructor
// closes the connection.
QThreadStorage<ThreadConnection*> g_conn;

// What the last open found (guarded by g_mutex).
Store::Condition g_condition = Store::Sound;
QString g_reason;
// Path of the file moved or copied aside during the last open; empty when nothing was kept.
QString g_keptAs;

// Read and write for the owner only; restrictFiles, copyFile and the log moves all apply this
// mode.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Regular checkpoint on a thread of its own.
struct Checkpointer
{
    QMutex mutex;
    QWaitCondition wake;
    bool stopping = false;
    // Milliseconds between passive checkpoints; setCheckpointInterval keeps the value at 1 or
    // more.
    int intervalMs = 60000;
    // Non-null while the thread runs; startCheckpointer and stopCheckpointer set and clear it
    // under the mutex.
    QThread* thread = nullptr;
};
// Never destroyed: a destructor would destroy the wait condition under the waiting thread.
Checkpointer& checkpointer()
{
    static Checkpointer* c = new Checkpointer;
    return *c;
}

// Does nothing while a thread already exists, so a second open does not start a second thread.
void startCheckpointer()
{
    Checkpointer& c = checkpointer();
    QMutexLocker lock(&c.mutex);
    if (c.thread)
        return;
    c.stopping = false;
    // The thread waits up to the interval or until it is woken, then checkpoints with the mutex
    // released, so setCheckpointInterval and stopCheckpointer never block behind a slow
    // checkpoint.
    c.thread = QThread::create([&c]() {
        QMutexLocker l(&c.mutex);
        while (!c.stopping) {
            c.wake.wait(&c.mutex, static_cast<unsigned long>(c.intervalMs));
            if (c.stopping)
                break;
            l.unlock();
            // This goes through db(), so the checkpoint thread builds its own connection, which
            // QThreadStorage frees when the thread ends.
            Store::checkpoint(false);
            l.relock();
        }
    });
    c.thread->setObjectName(QStringLiteral("svc-checkpoint"));
    c.thread->start();
}

// The thread is joined only after the mutex is released: the waiting thread must take the mutex
// again to see the stopping flag, so joining while holding it would never return.
void stopCheckpointer()
{
    Checkpointer& c = checkpointer();
    QThread* t = nullptr;
    {
        QMutexLocker lock(&c.mutex);
        t = c.thread;
        c.thread = nullptr;
        c.stopping = true;
        c.wake.wakeAll();
    }
    if (t) {
        t->wait();
        delete t;
    }
}

// Prefers the driver's own message and falls back to Qt's combined text when the driver gave none.
QString sqlReason(const QSqlError& e)
{
    const QString text = e.databaseText().trimmed();
    return text.isEmpty() ? e.text().trimmed() : text;
}

// The store file and its write-ahead files owner-only (SQLite gives new -wal/-shm files the
// store file's mode).
void restrictFiles(const QString& path)
{
    // The empty suffix stands for the store file itself.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile f(path + suffix);
        // Files that do not exist are skipped, and a file is only touched when its mode differs; a
        // failed setPermissions is ignored.
        if (f.exists() && f.permissions() != kOwnerOnly)
            f.setPermissions(kOwnerOnly);
    }
}

// Unusable means the file could not be opened or checked at all; open then fails and leaves the
// file where it is, whereas a Damaged file is moved aside.
enum class Probe
{
    Sound,
    Damaged,
    Unusable
};

// Tables each domain's applied steps leave behind.
QSet<QString> expectedTables(const std::vector<std::vector<const char*>>& steps, int applied)
{
    // Only a statement that begins with CREATE TABLE or DROP TABLE counts, and names are
    // lowercased. For example, CREATE TABLE IF NOT EXISTS "Items" (...) yields items; other
    // statement forms leave the set unchanged.
    static const QRegularExpression create(QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?"?(\w+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression drop(QStringLiteral(R"(^\s*DROP\s+TABLE\s+(?:IF\s+EXISTS\s+)?"?(\w+))"),
                                         QRegularExpression::CaseInsensitiveOption);
    QSet<QString> tables;
    // Walks the first applied steps in order, so a later drop removes an earlier create. Example:
    // step 1 creates a and b and step 2 drops b; with applied 2 the result is {a}, and with
    // applied 0 it is empty.
    for (int i = 0; i < applied && i < static_cast<int>(steps.size()); ++i) {
        for (const char* sql : steps[static_cast<size_t>(i)]) {
            const QString text = QString::fromUtf8(sql);
            QRegularExpressionMatch m = create.match(text);
            if (m.hasMatch()) {
                tables.insert(m.captured(1).toLower());
                continue;
            }
            m = drop.match(text);
            if (m.hasMatch())
                tables.remove(m.captured(1).toLower());
        }
    }
    return tables;
}

// Checks an existing store file on a connection of its own: quick_check, and every table the
// applied schema steps created. A file that cannot be read at all is unusable.
Probe probeFile(const QString& path, QString& reason)
{
    // A separately named connection, so the probe never shares a thread's store connection and is
    // removed again at the end.
    const QString name = QStringLiteral("qvsvc_probe_%1").arg(++g_connCounter);
    Probe result = Probe::Sound;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(path);
        // Waits up to 10000 ms on a locked file instead of failing at once.
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!d.open()) {
            reason = sqlReason(d.lastError());
            result = Probe::Unusable;
        } else {
            QSqlQuery q(d);
            // quick_check returns a single row reading ok for a sound file; every other row
            // describes one problem.
            if (!q.exec(QStringLiteral("PRAGMA quick_check"))) {
                reason = sqlReason(q.lastError());
                result = Probe::Unusable;
            } else {
                QStringList problems;
                while (q.next()) {
                    const QString line = q.value(0).toString();
                    if (line != QLatin1String("ok"))
                        problems << line;
                }
                q.finish();
                if (!problems.isEmpty()) {
                    // Only the first three problems go into the reason, joined with semicolons.
                    reason = problems.mid(0, 3).join(QStringLiteral("; "));
                    result = Probe::Damaged;
                }
            }
            if (result == Probe::Sound) {
                QSet<QString> have;
                for (const QString& t : d.tables())
                    have.insert(t.toLower());
                // A non-empty file with no schema_versions table is treated as damaged, so open
                // moves it aside and starts a new store.
                if (!have.contains(QStringLiteral("schema_versions"))) {
                    reason = QStringLiteral("the store holds none of its tables");
                    result = Probe::Damaged;
                } else {
                    QSqlQuery v(d);
                    v.exec(QStringLiteral("SELECT domain, version FROM schema_versions"));
                    QMap<QString, int> versions;
                    while (v.next())
                        versions.insert(v.value(0).toString(), v.value(1).toInt());
                    v.finish();
                    QStringList missing;
                    for (const SchemaPart& part : schemaParts()) {
                        for (const QString& t : expectedTables(part.steps, versions.value(part.domain)))
                            if (!have.contains(t))
                                missing << t;
                    }
                    if (!missing.isEmpty()) {
                        missing.sort();
                        reason = QStringLiteral("tables missing: %1").arg(missing.join(QStringLiteral(", ")));
                        result = Probe::Damaged;
                    }
                }
            }
        }
        // Closed inside the block so that no handle is left when removeDatabase runs after it.
        d.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// "<store>.damaged-<time>", numbered when taken.
QString damagedName(const QString& path)
{
    // Local time to the second. When that name or its -wal file already exists, the loop tries
    // <stamp>-2, then <stamp>-3, and so on.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo::exists(target + QStringLiteral("-wal")); ++n)
        target = path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    return target;
}

// Moves a damaged store and its log aside as "<store>.damaged-<time>"; the shared-memory
// index is rebuilt by SQLite and is removed.
bool moveAside(const QString& path, QString& keptAs, QString& error)
{
    // The store file moves first; if that fails nothing else is touched. A failed rename of the
    // -wal file is ignored, and the -shm file is deleted.
    const QString target = damagedName(path);
    QFile store(path);
    if (!store.rename(target)) {
        error = store.errorString();
        return false;
    }
    QFile wal(path + QStringLiteral("-wal"));
    if (wal.exists())
        wal.rename(target + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    keptAs = target;
    return true;
}

// The write-ahead log: a header (magic, format, page size, checkpoint, two salts, two
// checksums) and frames (page number, commit size, the header's two salts, two cumulative
// checksums, then the page).
constexpr int kWalHeaderSize = 32;
// Six 4-byte big-endian fields: page number, commit size (0 for frames that do not commit), the
// two salts and the two checksums.
constexpr int kWalFrameHeaderSize = 24;
// The log is read in blocks of whole frames that fit in about this many bytes, rather than frame
// by frame.
constexpr qint64 kWalBlockSize = 1 << 20;

// The log stores every header field big-endian; only the checksum words follow the order the magic
// chooses.
inline quint32 bigEndian32(const uchar* p)
{
    return qFromBigEndian<quint32>(p);
}

// Adds size bytes at p (a multiple of 8) to the log's running checksum, words read in the
// order the magic names.
template <bool Big>
void walChecksumAs(const uchar* p, qint64 size, quint32& s1, quint32& s2)
{
    // Arithmetic wraps modulo 2^32 as unsigned. Example: with s1 = s2 = 0 and the words 1 and 2, a
    // = 0 + 1 + 0 = 1 and then b = 0 + 2 + 1 = 3.
    quint32 a = s1, b = s2;
    for (const uchar* end = p + size; p < end; p += 8) {
        a += (Big ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p)) + b;
        b += (Big ? qFromBigEndian<quint32>(p + 4) : qFromLittleEndian<quint32>(p + 4)) + a;
    }
    s1 = a;
    s2 = b;
}

// Chooses the word order at run time from the magic's low bit.
inline void walChecksum(const uchar* p, qint64 size, bool big, quint32& s1, quint32& s2)
{
    if (big)
        walChecksumAs<true>(p, size, s1, s2);
    else
        walChecksumAs<false>(p, size, s1, s2);
}

enum class WalLog
{
    Sound,
    HeaderDamaged,   // SQLite reads none of it
    FrameDamaged     // SQLite reads the commits before the damaged frame
};

// Walks a write-ahead log as SQLite reads it: frames up to the first bad one (another log's
// salts, no page number, a checksum that does not match). The log is damaged when its header
// is refused, or when a commit of the same log (its salts) follows the first bad frame: a
// committed change is cut off. Frames of the same log without a commit after it are an
// unfinished transaction (a large one spills pages and fixes their checksums only at commit),
// which SQLite ignores as it should. A commit cannot make the store larger than the largest
// page the store file and the log's frames up to it hold: a larger claim is a damaged commit,
// one SQLite would take (taken). readable: the bytes before the first bad frame.
WalLog walCheck(const QString& walPath, qint64 storeSize, QString& reason, qint64& readable, bool& taken)
{
    // taken and readable are only meaningful when FrameDamaged is returned; readable is left
    // untouched otherwise.
    taken = false;
    QFile f(walPath);
    // A log no larger than its header, or one that cannot be opened, is reported Sound, because it
    // holds no frames that could be lost.
    if (f.size() <= kWalHeaderSize || !f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return WalLog::Sound;   // nothing in it to lose; a log that cannot be read fails the store's check
    uchar h[kWalHeaderSize];
    if (f.read(reinterpret_cast<char*>(h), kWalHeaderSize) != kWalHeaderSize)
        return WalLog::Sound;
    const quint32 magic = bigEndian32(h);
    const quint32 pageSize = bigEndian32(h + 8);
    // The magic, apart from its low bit, and the format field must equal fixed values, and the
    // page size must be a power of two from 512 to 65536. Example: 4096 & 4095 is 0, but 3000 &
    // 2999 is not.
    if ((magic & ~1u) != 0x377f0682u || bigEndian32(h + 4) != 3007000u || pageSize < 512 || pageSize > 65536
        || (pageSize & (pageSize - 1)) != 0) {
        reason = QStringLiteral("the write-ahead log's header is not valid");
        return WalLog::HeaderDamaged;
    }
    // The magic's low bit chooses big-endian checksum words.
    const bool big = magic & 1u;
    quint32 s1 = 0, s2 = 0;
    // The header checksum covers the first 24 bytes and starts from zero; because the sums are
    // cumulative, the result then seeds the first frame's checksum.
    walChecksum(h, 24, big, s1, s2);
    if (s1 != bigEndian32(h + 24) || s2 != bigEndian32(h + 28)) {
        reason = QStringLiteral("the write-ahead log's header checksum does not match");
        return WalLog::HeaderDamaged;
    }
    const qint64 frameSize = kWalFrameHeaderSize + qint64(pageSize);
    // Example: page size 4096 gives frames of 4120 bytes; a file of 32 + 2 × 4120 + 100 bytes
    // counts 2 frames.
    const qint64 frames = (f.size() - kWalHeaderSize) / frameSize;   // an unfinished last frame is left out
    // With 4120-byte frames that is 1048576 / 4120 = 254 frames per read.
    const qint64 perBlock = std::max<qint64>(1, kWalBlockSize / frameSize);
    // The buffer is no larger than the log needs, and holds at least one frame.
    std::vector<uchar> block(size_t(std::min(perBlock, std::max<qint64>(frames, 1)) * frameSize));
    qint64 firstBad = 0;   // 1-based
    // The store size rounded up to whole pages. Example: 10000 bytes with 4096-byte pages gives 3.
    qint64 held = (storeSize + pageSize - 1) / pageSize;   // pages the store file and the good frames hold
    for (qint64 done = 0; done < frames; done += perBlock) {
        const qint64 count = std::min(perBlock, frames - done);
        if (f.read(reinterpret_cast<char*>(block.data()), count * frameSize) != count * frameSize)
            break;   // shorter than it was: nothing more to read
        for (qint64 i = 0; i < count; ++i) {
            const uchar* frame = block.data() + i * frameSize;
            // A frame belongs to this log when its salts at bytes 8 to 15 equal the header's salts
            // at bytes 16 to 23.
            const bool ours = std::memcmp(frame + 8, h + 16, 8) == 0;
            if (firstBad) {
                // SQLite reads nothing past the first bad frame: only the headers matter there.
                if (ours && bigEndian32(frame + 4) != 0) {
                    reason = QStringLiteral("frame %1 of the write-ahead log is damaged").arg(firstBad);
                    readable = kWalHeaderSize + (firstBad - 1) * frameSize;
                    return WalLog::FrameDamaged;
                }
                continue;
            }
            // The checksum is computed on copies, so a bad frame does not advance the running sums
            // used for later frames.
            quint32 c1 = s1, c2 = s2;
            // Page number 0 never names a page, so such a frame is bad.
            bool good = ours && bigEndian32(frame) != 0;
            if (good) {
                // The frame checksum covers its first 8 bytes (page number and commit size) and
                // then the page.
                walChecksum(frame, 8, big, c1, c2);
                walChecksum(frame + kWalFrameHeaderSize, pageSize, big, c1, c2);
                good = c1 == bigEndian32(frame + 16) && c2 == bigEndian32(frame + 20);
            }
            if (!good) {
                // The scan continues after the first bad frame only to look for a later commit of
                // this log.
                firstBad = done + i + 1;
                continue;
            }
            // Every good frame can extend the store to its page number, so held follows the
            // largest page seen so far.
            held = std::max<qint64>(held, bigEndian32(frame));
            const quint32 claim = bigEndian32(frame + 4);
            // Non-commit frames claim 0 and never trip this check. A commit claiming more pages
            // than held is cut off before its own frame, so readable ends at the start of this
            // frame and taken is set.
            if (claim > held) {
                reason = QStringLiteral("frame %1 of the write-ahead log is damaged: its commit claims %2 pages, "
                                        "the store and the log hold %3")
                             .arg(done + i + 1)
                             .arg(claim)
                             .arg(held);
                readable = kWalHeaderSize + (done + i) * frameSize;
                taken = true;
                return WalLog::FrameDamaged;
            }
            // The frame is good, so its sums become the running sums for the next frame.
            s1 = c1;
            s2 = c2;
        }
    }
    // Reached when no frame is bad, or when the frames after the first bad one hold no commit of
    // this log.
    return WalLog::Sound;
}

// Set by setNoRoomForCopies; while it is set, copyFile fails with the file system's out-of-space
// text without trying to copy.
std::atomic<bool> g_noRoomForCopies{false};

// An owner-only copy of one of the store's files; false with the file system's text.
bool copyFile(const QString& from, const QString& to, QString& error)
{
    if (g_noRoomForCopies) {
        error = qt_error_string(ENOSPC);
        return false;
    }
    QFile f(from);
    // QFile::copy does not overwrite, so a target that already exists also ends up here.
    if (!f.copy(to)) {
        error = f.errorString();
        // Removes anything left behind by a partial copy.
        QFile::remove(to);
        return false;
    }
    QFile::setPermissions(to, kOwnerOnly);
    return true;
}

// Lets SQLite read the commits before a damaged frame and write them into the store file, then
// moves the whole log to walTarget: the store file alone holds those commits before the log
// leaves. The connection keeps the log when it closes (SQLite removes it otherwise).
bool moveLogAfterCheckpoint(const QString& path, const QString& walTarget, QString& error)
{
    // A raw SQLite connection, separate from every Qt connection, so the persist option can be set
    // on it directly.
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    int frames = -1, copied = -1;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 10000);
        int persist = 1;
        // Keeps the log on disk when this connection closes, so it is still there to be renamed
        // afterwards.
        rc = sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        if (rc != SQLITE_OK)
            error = QString::fromUtf8(sqlite3_errstr(rc));
    } else {
        error = QString::fromUtf8(sqlite3_errstr(rc));
    }
    if (rc == SQLITE_OK) {
        // The read makes SQLite open the log before the checkpoint runs.
        rc = sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_FULL, &frames, &copied);
        if (rc != SQLITE_OK)
            error = QString::fromUtf8(sqlite3_errmsg(db));
        else if (frames < 0 || copied != frames)
            error = QStringLiteral("the store file took %1 of the log's %2 frames").arg(copied).arg(frames);
    }
    // Runs on every path, including a failed open, since sqlite3_open_v2 can leave a handle that
    // must still be closed.
    sqlite3_close(db);
    if (!error.isEmpty())
        return false;
    QFile wal(path + QStringLiteral("-wal"));
    if (!wal.rename(walTarget)) {
        error = wal.errorString();
        return false;
    }
    QFile::setPermissions(walTarget, kOwnerOnly);
    QFile::remove(path + QStringLiteral("-shm"));
    return true;
}

// Keeps a damaged write-ahead log aside as "<store>.damaged-<time>-wal" beside a copy of the
// store file as it was ("<store>.damaged-<time>"), so the two can be examined together. A log
// SQLite reads nothing of is moved. One whose first commits SQLite still reads is copied and
// stays for them, ended before a damaged commit SQLite would take (readable bytes kept). When
// its copy does not fit, SQLite writes those commits into the store file and the log is moved
// after them; failing that, the start goes on with keptAs empty. error: why not, as a clause.
// False when the start cannot go on.
bool keepLogAside(const QString& path, WalLog state, qint64 readable, bool cut, QString& keptAs, QString& error)
{
    // The store copy is made first so that it and the log share one stamp; if the copy fails, that
    // is only logged.
    const QString target = damagedName(path);
    QString failure;
    const bool storeCopied = copyFile(path, target, failure);
    if (!storeCopied)
        log(4, QStringLiteral("Store %1 could not be copied beside its damaged log: %2")
                   .arg(QDir::toNativeSeparators(path), failure));
    QFile wal(path + QStringLiteral("-wal"));
    const QString walTarget = target + QStringLiteral("-wal");
    // SQLite reads none of a log whose header is refused, so the log is moved instead of copied
    // and the store opens without it.
    if (state == WalLog::HeaderDamaged) {
        if (!wal.rename(walTarget)) {
            error = QStringLiteral("it cannot be kept aside: %1").arg(wal.errorString());
            return false;
        }
        QFile::setPermissions(walTarget, kOwnerOnly);
        QFile::remove(path + QStringLiteral("-shm"));
        keptAs = walTarget;
        return true;
    }
    // The whole log is copied before any cut, so the copy still holds the damaged frames for
    // examination.
    const bool copied = copyFile(wal.fileName(), walTarget, failure);
    // Only a log with a damaged commit SQLite would take is shortened, to the readable bytes, so
    // SQLite stops before that commit.
    if (cut && !wal.resize(readable)) {
        error = QStringLiteral("it cannot be ended before the damage: %1").arg(wal.errorString());
        // On a failed cut, the copies made above are deleted and the start stops.
        QFile::remove(walTarget);
        if (storeCopied)
            QFile::remove(target);
        return false;
    }
    if (copied) {
        keptAs = walTarget;
        return true;
    }
    QString moveFailure;
    // Reached when the copy failed. An uncut log is checkpointed into the store file and then
    // moved; a cut log stays in place.
    if (!cut && moveLogAfterCheckpoint(path, walTarget, moveFailure)) {
        keptAs = walTarget;
        return true;
    }
    if (!moveFailure.isEmpty())
        log(4, QStringLiteral("Store %1: its damaged log could not be moved aside: %2")
                   .arg(QDir::toNativeSeparators(path), moveFailure));
    if (storeCopied)
        QFile::remove(target);   // of no use without the log
    // Returns true with error set and keptAs empty: the start goes on and open reports the log
    // damage without a kept path.
    error = QStringLiteral("it cannot be kept aside: %1").arg(failure);
    return true;
}

// Commits one small write: false (and SQLite's text) when the store cannot take a write.
bool probeWrite(QString& failure)
{
    // Writes the start time, as UTC ISO text, under the meta key last_start in its own
    // transaction, and rolls back on any failure.
    QSqlDatabase d = Store::db();
    if (!d.transaction()) {
        failure = sqlReason(d.lastError());
        return false;
    }
    QSqlQuery q(d);
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES ('last_start', ?)"));
    q.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    if (!q.exec()) {
        failure = sqlReason(q.lastError());
        q.finish();
        d.rollback();
        return false;
    }
    q.finish();
    if (!d.commit()) {
        failure = sqlReason(d.lastError());
        d.rollback();
        return false;
    }
    return true;
}

// Every open and failure path funnels through here, so the three values always change together.
void setCondition(Store::Condition c, const QString& reason, const QString& keptAs = QString())
{
    QMutexLocker lock(&g_mutex);
    g_condition = c;
    g_reason = reason;
    g_keptAs = keptAs;
}

constexpr int kCoreFormatVersion = 1;

// Each pending step runs in its own transaction together with the update of its version row, so a
// failure leaves the step and its version either both applied or both absent. When the first two
// CREATEs fail, failure stays empty and open takes the text from lastError.
bool migrate(QString& failure)
{
    QSqlDatabase d = Store::db();
    QSqlQuery q(d);
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_versions (domain TEXT PRIMARY KEY, version INTEGER NOT NULL)")))
        return false;
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT)")))
        return false;
    q.exec(QStringLiteral("PRAGMA user_version"));
    const int fileFormat = q.next() ? q.value(0).toInt() : 0;
    q.finish();   // a statement left open locks the tables against a step's DROP TABLE
    if (fileFormat > kCoreFormatVersion) {
        failure = QStringLiteral("store format %1 is newer than this build (%2)").arg(fileFormat).arg(kCoreFormatVersion);
        log(5, failure);
        return false;
    }
    // A sorted copy, so the registry itself keeps its registration order.
    auto parts = schemaParts();
    std::stable_sort(parts.begin(), parts.end(), [](const SchemaPart& a, const SchemaPart& b) { return a.order < b.order; });
    for (const SchemaPart& part : parts) {
        QSqlQuery v(d);
        v.prepare(QStringLiteral("SELECT version FROM schema_versions WHERE domain = ?"));
        v.addBindValue(part.domain);
        int have = 0;
        if (v.exec() && v.next())
            have = v.value(0).toInt();
        v.finish();
        // Example: a domain at version 2 with 4 steps runs entries 2 and 3 and records versions 3
        // and 4.
        for (int step = have; step < static_cast<int>(part.steps.size()); ++step) {
            if (!d.transaction())
                return false;
            bool ok = true;
            for (const char* sql : part.steps[static_cast<size_t>(step)]) {
                QSqlQuery s(d);
                if (!s.exec(QString::fromUtf8(sql))) {
                    failure = QStringLiteral("migration %1/%2 failed: %3").arg(part.domain).arg(step + 1).arg(sqlReason(s.lastError()));
                    log(5, failure);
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
            // The commit's result is not checked here.
            d.commit();
        }
    }
    // Set on every successful run, even when no step was pending.
    q.exec(QStringLiteral("PRAGMA user_version = %1").arg(kCoreFormatVersion));
    return true;
}

// Non-zero pins the moment that seeders see; set by pinSeedNow.
std::atomic<qint64> g_seedPinned{0};
// The moment seedNow returns; runSeeders fixes it before any seeder runs, so every seeder sees the
// same time.
std::atomic<qint64> g_seedMoment{0};

// Seeders return nothing, so only the seeded marker write and the commit can make this false; when
// it is false the whole transaction, including every seeder's rows, is rolled back.
bool runSeeders()
{
    const qint64 pinned = g_seedPinned.load();
    g_seedMoment = pinned != 0 ? pinned : QDateTime::currentSecsSinceEpoch();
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
    // True when the seeded row exists, whatever its value.
    return Store::exec(q, QStringLiteral("SELECT value FROM meta WHERE key = 'seeded'")) && q.next();
}

} // namespace

// Only appends to the list; the steps run at the next open's migration.
SchemaRegistrar::SchemaRegistrar(const char* domain, int order, std::vector<std::vector<const char*>> steps)
{
    schemaParts().push_back(SchemaPart{QString::fromLatin1(domain), order, std::move(steps)});
}

// Only appends; the seeder runs the next time runSeeders does.
SeedRegistrar::SeedRegistrar(const char* name, int order, std::function<void()> fn)
{
    seedParts().push_back(SeedPart{QString::fromLatin1(name), order, std::move(fn)});
}

// Steps in order: log check, file probe, move aside, owner-only creation, connection and
// migration, seeding, write probe, then the checkpoint thread. A false return leaves the condition
// Unusable with its reason.
bool Store::open(const QString& filePath)
{
    // Clears the previous open's state so that a condition from an earlier file does not linger.
    setCondition(Sound, QString());
    const QFileInfo info(filePath);
    QString damaged;
    if (info.exists() && info.isDir()) {
        const QString reason = QStringLiteral("%1 is a folder").arg(QDir::toNativeSeparators(filePath));
        setCondition(Unusable, reason);
        log(5, QStringLiteral("Store unusable: %1").arg(reason));
        return false;
    }
    QString logDamage;
    qint64 readable = 0;
    bool taken = false;
    // The log is checked only beside a non-empty store file; the store's size lets walCheck bound
    // the pages a commit can claim.
    const WalLog wal = info.exists() && info.size() > 0
                           ? walCheck(filePath + QStringLiteral("-wal"), info.size(), logDamage, readable, taken)
                           : WalLog::Sound;
    if (wal != WalLog::Sound) {
        QString kept, error;
        if (!keepLogAside(filePath, wal, readable, taken, kept, error)) {
            setCondition(Unusable, QStringLiteral("%1; %2").arg(logDamage, error));
            log(5, QStringLiteral("Store %1: %2, and %3").arg(QDir::toNativeSeparators(filePath), logDamage, error));
            return false;
        }
        // A log copied aside (or not kept) stays for SQLite, which reads the commits before the
        // damaged frame; the store's check below closes the last connection, which writes them
        // into the store file and removes the log.
        const QString missing = wal == WalLog::HeaderDamaged
                                    ? QStringLiteral("changes since the last checkpoint are missing")
                                    : QStringLiteral("the changes committed before the damage were kept, later ones are missing");
        // keepLogAside went on without keeping anything, so its clause joins the reason and no
        // path is recorded.
        if (kept.isEmpty()) {
            setCondition(LogDamaged, QStringLiteral("%1; %2").arg(logDamage, error));
            log(5, QStringLiteral("Store %1: %2, and %3; %4")
                       .arg(QDir::toNativeSeparators(filePath), logDamage, error, missing));
        } else {
            setCondition(LogDamaged, logDamage, kept);
            log(5, QStringLiteral("Store %1: %2; it was kept as %3, %4")
                       .arg(QDir::toNativeSeparators(filePath), logDamage, QDir::toNativeSeparators(kept), missing));
        }
    }
    // A zero-length file counts as damaged and is moved aside, and a new store takes its place.
    if (info.exists() && info.size() == 0) {
        damaged = QStringLiteral("the store file is empty");
    } else if (info.exists()) {
        QString reason;
        const Probe p = probeFile(filePath, reason);
        // A file that cannot be read is left in place and the open fails.
        if (p == Probe::Unusable) {
            setCondition(Unusable, reason);
            log(5, QStringLiteral("Store %1 unusable: %2").arg(QDir::toNativeSeparators(filePath), reason));
            return false;
        }
        if (p == Probe::Damaged)
            damaged = reason;
    }
    if (!damaged.isEmpty()) {
        QString kept, error;
        if (!moveAside(filePath, kept, error)) {
            setCondition(Unusable, QStringLiteral("%1; it cannot be moved aside: %2").arg(damaged, error));
            log(5, QStringLiteral("Store %1 damaged (%2) and cannot be moved aside: %3")
                       .arg(QDir::toNativeSeparators(filePath), damaged, error));
            return false;
        }
        setCondition(Damaged, damaged, kept);
        log(5, QStringLiteral("Store %1 damaged (%2); kept as %3, a new store is made")
                   .arg(QDir::toNativeSeparators(filePath), damaged, QDir::toNativeSeparators(kept)));
    }
    // Either the first run or a damaged file was just moved aside.
    if (!QFileInfo::exists(filePath)) {
        // Created owner-only before SQLite writes a byte; its -wal and -shm files follow.
        QFile f(filePath);
        // Creating the file empty with the owner-only mode lets SQLite, which treats a zero-length
        // file as a new database, write into a file that already has restricted permissions.
        if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(kOwnerOnly)) {
            const QString error = f.errorString();
            f.close();
            f.remove();
            setCondition(Unusable, error);
            log(5, QStringLiteral("Store %1 cannot be created: %2").arg(QDir::toNativeSeparators(filePath), error));
            return false;
        }
    }
    // Also tightens the files of an existing store.
    restrictFiles(filePath);
    {
        QMutexLocker lock(&g_mutex);
        g_path = filePath;
        // Invalidates every thread's connection, including one left over from an earlier path.
        ++g_generation;
        g_open = true;
    }
    QString failure;
    {
        // The handle stays inside this block so it is released before close() below drops this
        // thread's connection.
        QSqlDatabase d = db();
        if (!d.isOpen())
            failure = sqlReason(d.lastError());
        else if (!migrate(failure))
            failure = failure.isEmpty() ? sqlReason(d.lastError()) : failure;
        else if (!isSeeded()) {
            if (!runSeeders())
                failure = QStringLiteral("seeding the demo site failed: %1").arg(sqlReason(d.lastError()));
            else
                checkpoint(true);
        }
    }
    if (!failure.isEmpty()) {
        // Drops this thread's connection and bumps the generation, so no thread keeps using the
        // failed store.
        close();
        setCondition(Unusable, failure);
        log(5, QStringLiteral("Store %1 unusable: %2").arg(QDir::toNativeSeparators(filePath), failure));
        return false;
    }
    QString writeFailure;
    // A failed write does not fail the open; NotWritable is set only when the condition is still
    // Sound, so an earlier log or damage reason is kept.
    if (!probeWrite(writeFailure)) {
        // Reads still answer; the client says once that nothing can be stored.
        if (condition() == Sound)
            setCondition(NotWritable, writeFailure);
        log(5, QStringLiteral("Store %1 cannot be written: %2").arg(QDir::toNativeSeparators(filePath), writeFailure));
    }
    // Applied again because SQLite created the -wal and -shm files after the first call.
    restrictFiles(filePath);
    startCheckpointer();
    return true;
}

// Stops the checkpoint thread first so it cannot checkpoint during the final truncating one. Other
// threads' connections are not closed here; they are dropped on their next db() call, when the
// generation no longer matches.
void Store::close()
{
    stopCheckpointer();
    if (g_open)
        checkpoint(true);
    {
        QMutexLocker lock(&g_mutex);
        g_open = false;
        ++g_generation;
    }
    if (g_conn.hasLocalData())
        g_conn.localData()->drop();
}

Store::Condition Store::condition()
{
    QMutexLocker lock(&g_mutex);
    return g_condition;
}

QString Store::reason()
{
    QMutexLocker lock(&g_mutex);
    return g_reason;
}

void Store::setUnusable(const QString& reason)
{
    setCondition(Unusable, reason);
}

QString Store::keptAs()
{
    QMutexLocker lock(&g_mutex);
    return g_keptAs;
}

bool Store::checkpoint(bool truncate)
{
    QSqlDatabase d = db();
    if (!d.isOpen())
        return false;
    QSqlQuery q(d);
    if (!q.exec(truncate ? QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)") : QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"))) {
        log(4, QStringLiteral("Checkpoint failed: %1").arg(sqlReason(q.lastError())));
        return false;
    }
    // One row: busy, frames in the log, frames copied.
    const bool busy = q.next() && q.value(0).toInt() != 0;
    q.finish();
    return !busy;
}

void Store::setReadOnly(bool readOnly)
{
    g_readOnly = readOnly;
}

void Store::setNoRoomForCopies(bool noRoom)
{
    g_noRoomForCopies = noRoom;
}

// Recomputes the checksums of every complete frame, chained from the header's stored checksums,
// and writes them back, so each frame passes walCheck's checksum test; salts and page data stay as
// they are.
bool Store::sealLog(const QString& walPath)
{
    QFile wal(walPath);
    if (!wal.open(QIODevice::ReadWrite))
        return false;
    QByteArray all = wal.readAll();
    if (all.size() < kWalHeaderSize)
        return false;
    uchar* p = reinterpret_cast<uchar*>(all.data());
    // The magic's low bit is in its last byte, because the magic is stored big-endian.
    const bool big = p[3] & 1;
    const qint64 frameSize = kWalFrameHeaderSize + qint64(bigEndian32(p + 8));
    quint32 s1 = bigEndian32(p + 24), s2 = bigEndian32(p + 28);
    for (qint64 at = kWalHeaderSize; at + frameSize <= all.size(); at += frameSize) {
        walChecksum(p + at, 8, big, s1, s2);
        walChecksum(p + at + kWalFrameHeaderSize, frameSize - kWalFrameHeaderSize, big, s1, s2);
        qToBigEndian(s1, p + at + 16);
        qToBigEndian(s2, p + at + 20);
    }
    // The whole file is written back in place from offset 0.
    return wal.seek(0) && wal.write(all) == all.size() && wal.flush();
}

void Store::setCheckpointInterval(int ms)
{
    Checkpointer& c = checkpointer();
    QMutexLocker lock(&c.mutex);
    c.intervalMs = qMax(1, ms);
    // Ends the current wait, so the thread runs a passive checkpoint at once and then waits with
    // the new interval.
    c.wake.wakeAll();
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

// Returns this thread's connection, building it when the generation has changed or none exists.
// When the store is closed, an invalid handle comes back and the new generation is recorded with
// no name, so the next call tries again.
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
        // Unique per build, so connections of different threads and generations never share a name
        // in Qt's registry.
        c->name = QStringLiteral("qvsvc_%1").arg(++g_connCounter);
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c->name);
        d.setDatabaseName(filePath());
        d.setConnectOptions(g_readOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY")
                                       : QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        // The name stays registered, so later calls in the same generation get this closed
        // connection back without trying to open again.
        if (!d.open()) {
            log(5, QStringLiteral("Open store failed: %1").arg(d.lastError().text()));
            return d;
        }
        QSqlQuery q(d);
        // These are set per connection, so each thread's connection sets them itself; foreign key
        // enforcement is off in SQLite unless a connection turns it on.
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        // Long reads (exports) take their pages from the mapped file instead of a read call each.
        q.exec(QStringLiteral("PRAGMA mmap_size=268435456"));
        return d;
    }
    return QSqlDatabase::database(c->name, false);
}

// Cached per thread and keyed by the exact SQL text; the cache owns the query, which drop deletes,
// so a caller must not delete it or keep it past a new generation.
QSqlQuery* preparedStatement(const QString& sql)
{
    QSqlDatabase d = Store::db();
    if (!d.isOpen())
        return nullptr;
    // db() above has already created this thread's storage.
    ThreadConnection* c = g_conn.localData();
    if (QSqlQuery* q = c->statements.value(sql))
        return q;
    auto* q = new QSqlQuery(d);
    q->setForwardOnly(true);
    if (!q->prepare(sql)) {
        log(4, QStringLiteral("Prepare failed: %1 [%2]").arg(q->lastError().text(), sql));
        delete q;
        return nullptr;
    }
    c->statements.insert(sql, q);
    return q;
}

// Same caching as preparedStatement, but for raw SQLite statements prepared on the sqlite3 handle
// taken from the Qt driver.
sqlite3_stmt* preparedSqliteStatement(const QString& sql)
{
    QSqlDatabase d = Store::db();
    if (!d.isOpen() || !d.driver())
        return nullptr;
    ThreadConnection* c = g_conn.localData();
    if (sqlite3_stmt* st = c->sqliteStatements.value(sql))
        return st;
    const QVariant h = d.driver()->handle();
    // Only a handle whose type is sqlite3* can be unwrapped below; anything else gives null.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    sqlite3* db = *static_cast<sqlite3* const*>(h.constData());
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), text.size(), &st, nullptr) != SQLITE_OK) {
        log(4, QStringLiteral("Prepare failed: %1 [%2]").arg(QString::fromUtf8(sqlite3_errmsg(db)), sql));
        sqlite3_finalize(st);
        return nullptr;
    }
    c->sqliteStatements.insert(sql, st);
    return st;
}

// Binds values by position, starting at parameter 1. Bool and Int bind as int; UInt, LongLong and
// ULongLong bind as 64-bit. Any other type returns false, and the values bound before it stay
// bound.
bool sqliteBind(sqlite3_stmt* st, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values.at(i);
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(st, i + 1);
        } else {
            switch (int(v.type())) {
            case QVariant::Bool:
            case QVariant::Int:
                rc = sqlite3_bind_int(st, i + 1, v.toInt());
                break;
            case QVariant::UInt:
            case QVariant::LongLong:
            case QVariant::ULongLong:
                rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
                break;
            case QVariant::Double:
                rc = sqlite3_bind_double(st, i + 1, v.toDouble());
                break;
            case QVariant::String: {
                const QString text = v.toString();
                // The text is bound as UTF-16 and SQLITE_TRANSIENT makes SQLite copy it, since the
                // QString is gone after this block.
                rc = sqlite3_bind_text16(st, i + 1, text.utf16(), text.size() * int(sizeof(QChar)), SQLITE_TRANSIENT);
                break;
            }
            default:
                return false;
            }
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

// When every byte is below 0x80, the UTF-8 bytes are copied as they are; otherwise the column is
// read as UTF-16 and converted through QString. Each byte count is taken after its matching text
// call, as SQLite requires.
std::string sqliteText(sqlite3_stmt* st, int column)
{
    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    if (!p)
        return std::string();
    const int size = sqlite3_column_bytes(st, column);
    for (int i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(p[i]) >= 0x80) {
            const void* w = sqlite3_column_text16(st, column);
            return QString(static_cast<const QChar*>(w), sqlite3_column_bytes16(st, column) / int(sizeof(QChar)))
                .toStdString();
        }
    }
    return std::string(p, size_t(size));
}

// Prepares, binds values in order as positional parameters, and executes; on success q holds the
// result rows for the caller to step through, and both kinds of failure are logged with the SQL.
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
    // Any result rows are dropped with the local query.
    QSqlQuery q(db());
    return exec(q, sql, binds);
}

// fn runs inside the transaction; false from fn rolls back, and otherwise the commit's result is
// returned.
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

qint64 seedNow()
{
    // Inside a seeding run this is the fixed moment; otherwise it is the clock.
    const qint64 t = g_seedMoment.load();
    return t != 0 ? t : QDateTime::currentSecsSinceEpoch();
}

qint64 seedDayStart()
{
    // Local midnight of seedNow's date.
    return QDateTime(QDateTime::fromSecsSinceEpoch(seedNow()).date(), QTime(0, 0)).toSecsSinceEpoch();
}

// Returns offset seconds after midnight, scaled down while the day has not yet reached lastOffset
// so the result is not later than now. Example: offset 54000, lastOffset 72000 and 36000 seconds
// past midnight give day + 54000 × 36000 / 72000 = day + 27000.
qint64 seedToday(qint64 offset, qint64 lastOffset)
{
    const qint64 day = seedDayStart();
    const qint64 past = std::max<qint64>(0, seedNow() - day);
    if (lastOffset <= past)
        return day + offset;
    return day + offset * past / lastOffset;
}

void pinSeedNow(qint64 t)
{
    // 0 returns to the clock; the value is read at the next runSeeders.
    g_seedPinned = t;
}

void reseed()
{
    // Empties every table except schema_versions and SQLite's own tables, meta included, which
    // also clears the seeded marker, then seeds again. Failed deletes are ignored and the
    // transaction always commits.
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
