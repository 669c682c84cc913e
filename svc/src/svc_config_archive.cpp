// Configuration archive: export of the sections into a ".zip", import into a stage folder that
// the next start applies. Passwords never enter an archive; an import keeps the installation's.
#include "CServiceManager.h"
#include "svc_config.h"
#include "svc_core.h"
#include "svc_oplog.h"
#include "svc_paths.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <zip.h>

namespace svc {
namespace {

// Permission that both ExportSysConfig and ImportSysConfig demand through requirePermission before
// doing any work.
constexpr int kPermClientConfigConfigArchive = 32;
// Written into the manifest's "format" field on export; on import any other value, or a missing
// field, refuses the whole archive.
constexpr int kFormat = 1;
// Per-entry cap of 65536 bytes, applied to the announced entry size in readArchive and to the file
// size of staged files in TakeImportCfgEffect.
constexpr qint64 kMaxEntry = 64 * 1024;
// Cap on the running sum of entry sizes in readArchive, so an archive of entries that are each
// under kMaxEntry can still be refused once the sum passes 1048576 bytes.
constexpr qint64 kMaxTotal = 1024 * 1024;
// Operation-log code recorded together with the result code by both export and import.
constexpr int kLogFileManagement = 112;
// Maps to section -1 in allowedEntries, which keeps it apart from every real section number.
const char* const kManifest = "manifest.json";

QString entryName(int section)
{
    // For example, section 3 gives "section_3.json", the same pattern that TakeImportCfgEffect's
    // regular expression parses back into a number.
    return QStringLiteral("section_%1.json").arg(section);
}

QString stageDir()
{
    // Both the atomic swap in stage() and its ".old" backup are built from this path.
    return dataDir() + QStringLiteral("import");
}

QString productName()
{
    // The product name goes into the manifest and is compared on import, so an archive whose
    // manifest names another product is refused.
    CCustomizedInfo info;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_CUSTOMIZED, &info);
    return QString::fromStdString(info.strProductName);
}

// Entry name -> section, for the names an archive may hold (-1 the manifest).
QMap<QString, int> allowedEntries()
{
    // allowed.size() is therefore the section count plus one, which readArchive uses as the upper
    // bound on entries.
    QMap<QString, int> names;
    names.insert(QLatin1String(kManifest), -1);
    for (int s : config::archiveSections())
        names.insert(entryName(s), s);
    return names;
}

// A name that would leave the stage if it were used as a path.
bool unsafeName(const QString& name)
{
    // Refuses names such as "/x", "a\\b", "C:x", "../x" and "a/../b"; it runs before the
    // allowed-name lookup as a separate guard.
    return name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')) || name.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

int writeArchive(const QString& path)
{
    // zip_source_buffer is given freep 0, and libzip reads the bytes only at zip_close, so each
    // QByteArray must stay valid until then.
    QList<QByteArray> buffers;   // kept alive until the archive is closed
    QJsonObject manifest;
    manifest.insert(QStringLiteral("format"), kFormat);
    manifest.insert(QStringLiteral("product"), productName());
    // The manifest goes first so that buffers[i] and names[i] stay paired by index in the loop
    // below.
    buffers << QJsonDocument(manifest).toJson();
    QStringList names{QLatin1String(kManifest)};
    for (int s : config::archiveSections()) {
        QJsonObject o;
        // A section that cannot be exported stops the export before the archive is opened, so no
        // partial file is produced.
        if (!config::exportSection(s, o))
            return SVC_ERR_SYSTEM;
        buffers << QJsonDocument(o).toJson();
        names << entryName(s);
    }

    int err = 0;
    // ZIP_TRUNCATE replaces whatever archive content already exists at the path.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) {
        log(4, QStringLiteral("Configuration archive cannot be created (libzip %1)").arg(err));
        return SVC_ERR_IO;
    }
    for (int i = 0; i < buffers.size(); ++i) {
        zip_source_t* src = zip_source_buffer(z, buffers[i].constData(), static_cast<zip_uint64_t>(buffers[i].size()), 0);
        if (!src || zip_file_add(z, names[i].toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // When zip_file_add fails the source still belongs to the caller and must be freed
            // here; a failed zip_source_buffer leaves src null.
            if (src)
                zip_source_free(src);
            zip_discard(z);
            log(4, QStringLiteral("Configuration archive entry %1 not written").arg(names[i]));
            return SVC_ERR_IO;
        }
    }
    // zip_close is where libzip actually writes the file; on failure the handle is still open, so
    // the error text is read first and the handle is then discarded.
    if (zip_close(z) != 0) {
        log(4, QStringLiteral("Configuration archive not written: %1").arg(QString::fromUtf8(zip_strerror(z))));
        zip_discard(z);
        return SVC_ERR_IO;
    }
    return SVC_OK;
}

// Reads and checks the archive; fills the checked sections (canonical JSON). False on any flaw.
bool readArchive(const QString& path, QMap<int, QByteArray>& sections, QString& why)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!z) {
        why = QStringLiteral("not a readable archive (libzip %1)").arg(err);
        return false;
    }
    // Discards the read-only handle on every return path below.
    struct Closer
    {
        zip_t* z;
        ~Closer() { zip_discard(z); }
    } closer{z};

    const QMap<QString, int> allowed = allowedEntries();
    const zip_int64_t count = zip_get_num_entries(z, 0);
    // A negative count means libzip failed. With 4 sections at most 5 entries pass; an empty
    // archive is refused.
    if (count <= 0 || count > allowed.size()) {
        why = QStringLiteral("%1 entries").arg(count);
        return false;
    }
    qint64 total = 0;
    QMap<int, QJsonObject> read;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // Both the name and the size are used below, so an entry that lacks either one is refused.
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)
            || !(st.valid & ZIP_STAT_SIZE)) {
            why = QStringLiteral("entry %1 unreadable").arg(i);
            return false;
        }
        const QString name = QString::fromUtf8(st.name);
        if (unsafeName(name) || !allowed.contains(name)) {
            why = QStringLiteral("entry name refused: %1").arg(escapeForLog(name));
            return false;
        }
        const int section = allowed.value(name);
        // A zip archive can hold the same name twice; the second copy is refused rather than
        // silently overwriting the first.
        if (read.contains(section)) {
            why = QStringLiteral("entry twice: %1").arg(name);
            return false;
        }
        // Checked before any allocation, so the read buffer below never exceeds kMaxEntry + 1
        // bytes.
        if (st.size > static_cast<zip_uint64_t>(kMaxEntry) || total + static_cast<qint64>(st.size) > kMaxTotal) {
            why = QStringLiteral("entry too large: %1").arg(name);
            return false;
        }
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (!f) {
            why = QStringLiteral("entry cannot be opened: %1").arg(name);
            return false;
        }
        // Read one byte more than announced so a false size is seen.
        QByteArray data(static_cast<int>(st.size) + 1, '\0');
        // got becomes -1 to mark a read error, which the size comparison below then rejects.
        qint64 got = 0;
        for (;;) {
            // Asks for all the room left in the buffer, including the one spare byte.
            const zip_int64_t n = zip_fread(f, data.data() + got, static_cast<zip_uint64_t>(data.size() - got));
            if (n < 0) {
                got = -1;
                break;
            }
            if (n == 0)
                break;
            got += n;
            // A full buffer means the entry held at least one byte more than it announced.
            if (got >= data.size())
                break;
        }
        zip_fclose(f);
        // With an announced size of 100, reading 101 bytes, 90 bytes or hitting an error all end
        // here.
        if (got != static_cast<qint64>(st.size)) {
            why = QStringLiteral("entry damaged: %1").arg(name);
            return false;
        }
        // Drops the unused spare byte before parsing.
        data.truncate(static_cast<int>(got));
        total += got;
        QJsonParseError perr;
        const QJsonDocument doc = QJsonDocument::fromJson(data, &perr);
        if (perr.error != QJsonParseError::NoError || !doc.isObject()) {
            why = QStringLiteral("entry is no JSON object: %1").arg(name);
            return false;
        }
        read.insert(section, doc.object());
    }

    // value(-1) yields an empty object when the manifest is absent, so contains() is checked as
    // well; toInt(-1) makes a missing format fail.
    const QJsonObject manifest = read.value(-1);
    if (!read.contains(-1) || manifest.value(QStringLiteral("format")).toInt(-1) != kFormat
        || manifest.value(QStringLiteral("product")).toString() != productName()) {
        why = QStringLiteral("manifest missing or of another format or product");
        return false;
    }
    // An archive holding only the manifest carries nothing to import.
    if (read.size() < 2) {
        why = QStringLiteral("no section");
        return false;
    }
    // QMap iterates by ascending key, so the manifest at -1 comes first and is skipped.
    for (auto it = read.constBegin(); it != read.constEnd(); ++it) {
        if (it.key() < 0)
            continue;
        QJsonObject checked;
        if (!config::checkSection(it.key(), it.value(), checked)) {
            why = QStringLiteral("section %1 out of range").arg(it.key());
            return false;
        }
        // What gets staged is the object rebuilt by checkSection in compact form, not the bytes
        // from the archive.
        sections.insert(it.key(), QJsonDocument(checked).toJson(QJsonDocument::Compact));
    }
    return true;
}

// Writes the sections into a new folder beside the stage, then puts it in the stage's place.
bool stage(const QMap<int, QByteArray>& sections)
{
    // The temporary folder sits beside the stage in dataDir, so the renames below stay inside one
    // directory.
    QTemporaryDir fresh(dataDir() + QStringLiteral("import-XXXXXX"));
    if (!fresh.isValid())
        return false;
    for (auto it = sections.constBegin(); it != sections.constEnd(); ++it) {
        QSaveFile f(fresh.filePath(entryName(it.key())));
        // On any failure the QTemporaryDir removes itself, and the current stage is left as it
        // was.
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size() || !f.commit())
            return false;
    }
    const QString target = stageDir();
    QString old;
    // The current stage is moved to ".old" after a leftover ".old" is cleared, so the rename does
    // not hit an existing folder.
    if (QFileInfo::exists(target)) {
        old = target + QStringLiteral(".old");
        QDir(old).removeRecursively();
        if (!QDir().rename(target, old))
            return false;
    }
    // If the new folder cannot take the stage's place, the earlier stage is moved back.
    if (!QDir().rename(fresh.path(), target)) {
        if (!old.isEmpty())
            QDir().rename(old, target);
        return false;
    }
    // The folder now lives at the stage path, so auto-removal is switched off to keep the
    // destructor from acting on it.
    fresh.setAutoRemove(false);
    // The earlier stage is deleted only once the new one is in place.
    if (!old.isEmpty())
        QDir(old).removeRecursively();
    return true;
}

} // namespace
} // namespace svc

using namespace svc;

int CServiceManager::ExportSysConfig(const std::string& path)
{
    SVC_ENTER("ExportSysConfig", path);
    // A non-zero refusal code is returned unchanged, and no operation-log row is written.
    if (const int refused = requirePermission(kPermClientConfigConfigArchive))
        return refused;
    // The export reads the stored sections, so it needs the store to be open.
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    // An empty path is refused, but it still gets an operation-log row like every other outcome.
    const int rc = path.empty() ? SVC_ERR_INVALID_PARAM : writeArchive(QString::fromStdString(path));
    oplog::write(oplog::TypeConfig, oplog::ModConfig, kLogFileManagement, rc);
    return rc;
}

int CServiceManager::ImportSysConfig(const std::string& path)
{
    SVC_ENTER("ImportSysConfig", path);
    if (const int refused = requirePermission(kPermClientConfigConfigArchive))
        return refused;
    QMap<int, QByteArray> sections;
    QString why;
    int rc = SVC_OK;
    // Import only reads the archive and writes files into the stage, so it does not need the store
    // to be open.
    if (!readArchive(QString::fromStdString(path), sections, why)) {
        log(3, QStringLiteral("Configuration archive refused: %1").arg(why));
        // Both kinds of failure return the same code; the reason appears only in the log.
        rc = SVC_ERR_CONFIG_FILE;
    } else if (!stage(sections)) {
        log(4, QStringLiteral("Imported configuration cannot be staged"));
        rc = SVC_ERR_CONFIG_FILE;
    }
    oplog::write(oplog::TypeConfig, oplog::ModConfig, kLogFileManagement, rc);
    return rc;
}

int CServiceManager::TakeImportCfgEffect()
{
    SVC_ENTER("TakeImportCfgEffect");
    const QDir dir(stageDir());
    // Without a stage folder there is nothing to apply, and the call succeeds.
    if (!dir.exists())
        return SVC_OK;
    // The database file is written directly below, so applying the stage is refused while the
    // store is open.
    if (Store::isOpen()) {
        log(3, QStringLiteral("Imported configuration not applied: the service is running"));
        return SVC_ERR_BUSY;
    }
    const QString storeFile = dataDir() + QStringLiteral("quorvex.db");
    // The stage is left in place and applied on a later call once the store file exists.
    if (!QFileInfo::exists(storeFile))
        return SVC_OK;   // applied once a store exists

    QMap<int, QJsonObject> staged;
    // Only names like "section_12.json" match; every other file gets -1 and is skipped by the
    // check below.
    const QRegularExpression re(QStringLiteral("^section_(\\d+)\\.json$"));
    for (const QString& name : dir.entryList(QDir::Files)) {
        const QRegularExpressionMatch m = re.match(name);
        const int section = m.hasMatch() ? m.captured(1).toInt() : -1;
        QFile f(dir.filePath(name));
        // Staged files are checked again, so unknown, oversized or unreadable files are skipped
        // without an error.
        if (!config::archiveSections().contains(section) || f.size() > kMaxEntry || !f.open(QIODevice::ReadOnly))
            continue;
        // An unparsable file yields an empty object, and checkSection then decides whether it
        // passes.
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        QJsonObject checked;
        // Sections that fail the check are dropped, while the others are still applied.
        if (config::checkSection(section, o, checked))
            staged.insert(section, checked);
    }

    // The connection name is unique per thread, so concurrent calls do not share a named
    // connection.
    const QString conn = QStringLiteral("svc-import-%1").arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
    bool ok = false;
    QString error;
    {
        // The QSqlDatabase handle lives only in this block, so no copy remains when removeDatabase
        // runs after it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(storeFile);
        // Waits up to 5000 ms for a lock held by another process before an operation fails.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        // All sections are written in one transaction, so either every section is applied or none
        // is.
        if (db.open() && db.transaction()) {
            ok = true;
            for (auto it = staged.constBegin(); ok && it != staged.constEnd(); ++it) {
                QJsonObject merged = it.value();
                QSqlQuery q(db);
                q.prepare(QStringLiteral("SELECT data FROM config_sections WHERE section = ?"));
                q.addBindValue(it.key());
                if (!q.exec()) {
                    ok = false;
                    break;
                }
                // A section with no stored row has no passwords to keep.
                if (q.next()) {
                    // The installation keeps its own passwords (stored encrypted).
                    const QJsonObject old = QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object();
                    for (const QString& key : config::secretFields(it.key()))
                        if (old.contains(key))
                            merged.insert(key, old.value(key));
                }
                QSqlQuery w(db);
                // INSERT OR REPLACE replaces the whole row for the section.
                w.prepare(QStringLiteral("INSERT OR REPLACE INTO config_sections (section, data) VALUES (?, ?)"));
                w.addBindValue(it.key());
                w.addBindValue(QString::fromUtf8(QJsonDocument(merged).toJson(QJsonDocument::Compact)));
                ok = w.exec();
            }
            // Commits when every write succeeded; otherwise rolls back and the call fails.
            ok = ok ? db.commit() : (db.rollback(), false);
        }
        if (!ok)
            error = db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
    if (!ok) {
        log(4, QStringLiteral("Imported configuration not applied: %1").arg(error));
        // The stage is kept on failure, so a later call tries to apply it again.
        return SVC_ERR_DB_OPERATE;
    }
    // The stage is removed only after the commit; staged.size() may be smaller than the number of
    // staged files.
    QDir(stageDir()).removeRecursively();
    log(2, QStringLiteral("Imported configuration applied (%1 sections)").arg(staged.size()));
    return SVC_OK;
}
