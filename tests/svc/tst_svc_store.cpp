#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_download.h"
#include "svc_testing_seed.h"
#include "svc_testing_store.h"
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtEndian>
#include <sys/stat.h>
#include <unistd.h>

namespace {

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

int modeOf(const QString& path)
{
    struct stat st = {};
    if (stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

QByteArray hashOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Runs one query on a store file through a connection of the test's own.
QStringList query(const QString& file, const QString& sql)
{
    static int serial = 0;
    QStringList out;
    const QString name = QStringLiteral("tst_store_%1").arg(++serial);
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(file);
        if (d.open()) {
            QSqlQuery q(d);
            if (q.exec(sql))
                while (q.next())
                    out << q.value(0).toString();
        }
        d.close();
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

// The language section as the main store file alone holds it (copied without its -wal).
QString languageInMainFile(const QString& store)
{
    QTemporaryDir copy;
    const QString lone = copy.path() + QStringLiteral("/alone.db");
    if (!QFile::copy(store, lone))
        return QString();
    return query(lone, QStringLiteral("SELECT data FROM config_sections WHERE section = 901")).join(QString());
}

void setLanguage(const std::string& code)
{
    std::string c = code;
    QCOMPARE(svcm()->SetSysConfig(SYS_CFG_LANGUAGE, &c), 0);
}

// What a kill leaves: the store file and its log, copied while they are in use.
void copyAsKilled(const QString& fromDir, const QString& toDir)
{
    QVERIFY(QDir().mkpath(toDir));
    QVERIFY(QFile::copy(fromDir + "/quorvex.db", toDir + "/quorvex.db"));
    QVERIFY(QFile::copy(fromDir + "/quorvex.db-wal", toDir + "/quorvex.db-wal"));
}

// Whole frames in a write-ahead log (a 32-byte header, then frames of 24 bytes and a page).
qint64 logFrames(const QString& wal)
{
    QFile f(wal);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray header = f.read(32);
    if (header.size() != 32)
        return 0;
    return (f.size() - 32) / (24 + qFromBigEndian<quint32>(header.constData() + 8));
}

// Whether the store file alone (copied without its -wal) holds the user.
bool userInMainFile(const QString& store, const QString& name)
{
    QTemporaryDir copy;
    const QString lone = copy.path() + QStringLiteral("/alone.db");
    return QFile::copy(store, lone)
        && !query(lone, QStringLiteral("SELECT name FROM users WHERE name = '%1'").arg(name)).isEmpty();
}

void addUser(const char* name)
{
    CUserBean u;
    u.userName = name;
    u.userLevel = 2;
    CCommonUtil::Encrypt("Fresh-Pa55", u.password);
    QCOMPARE(svcm()->UserAddElement(u), 0);
}

struct Condition
{
    int condition = -1;
    std::string folder, reason, keptAs;
};
Condition storeCondition()
{
    Condition c;
    svcm()->GetStoreCondition(c.condition, c.folder, c.reason, c.keptAs);
    return c;
}

} // namespace

// The store file and the data folder: owner-only, checkpointed, checked at start; a damaged
// store is kept aside, an unusable one stops the start. Each case runs the service in a folder
// of its own; the runner's folder is started again afterwards.
class TestSvcStore : public QObject
{
    Q_OBJECT

    QByteArray m_runnerDir;
    QTemporaryDir* m_tmp = nullptr;

    QString dataDir() const { return m_tmp->path() + QStringLiteral("/data"); }
    QString storeFile() const { return dataDir() + QStringLiteral("/quorvex.db"); }
    int startHere()
    {
        qputenv("QUORVEX_DATA_DIR", dataDir().toUtf8());
        return svcm()->StartupService();
    }
    // A store with one change of the user's (the language), closed.
    void makeStore()
    {
        QCOMPARE(startHere(), 0);
        setLanguage("Chs");
        QCOMPARE(svcm()->CleanupService(), 0);
    }

    // Three users added (night-shift, day-shift, late-shift) and the store and its log copied
    // into crashDir as a kill leaves them; the log then damaged as named.
    void crashWithDamagedLog(const QString& damage, const QString& crashDir)
    {
        QCOMPARE(startHere(), 0);
        QCOMPARE(SvcTesting::LoginAs("admin"), 0);
        addUser("night-shift");
        const qint64 firstChangeEnds = logFrames(storeFile() + "-wal");
        addUser("day-shift");
        const qint64 secondChangeEnds = logFrames(storeFile() + "-wal");
        addUser("late-shift");
        const QString crashStore = crashDir + QStringLiteral("/quorvex.db");
        copyAsKilled(dataDir(), crashDir);
        QVERIFY(QFileInfo(crashStore + "-wal").size() > 32);
        {
            // The new users are in the log only.
            QTemporaryDir alone;
            QVERIFY(QFile::copy(crashStore, alone.path() + "/alone.db"));
            QVERIFY(query(alone.path() + "/alone.db", "SELECT name FROM users WHERE name = 'night-shift'").isEmpty());
            QVERIFY(!query(alone.path() + "/alone.db", "SELECT name FROM users WHERE name = 'admin1'").isEmpty());
        }
        QCOMPARE(svcm()->CleanupService(), 0);
        QFile wal(crashStore + "-wal");
        QVERIFY(wal.open(QIODevice::ReadWrite));
        QByteArray header = wal.read(32);
        const qint64 frameSize = 24 + qFromBigEndian<quint32>(header.constData() + 8);
        if (damage == "header")
            header = QByteArray(32, 'X');
        else if (damage == "magic")
            header[3] = char(0x80);
        else if (damage == "salt")
            header[17] = char(header[17] ^ 0x01);
        else if (damage == "pagesize")
            header[10] = char(header[10] ^ 0x03);
        QVERIFY(wal.seek(0));
        QCOMPARE(wal.write(header), 32);
        // Frames: a 24-byte header (the log's salts at 8-15), then the page.
        const qint64 frames = (wal.size() - 32) / frameSize;
        QVERIFY2(frames >= 2, qPrintable(QString::number(frames)));
        // The later changes' commits come after the first frame of the second.
        QVERIFY2(frames >= firstChangeEnds + 2, qPrintable(QStringLiteral("%1 %2").arg(frames).arg(firstChangeEnds)));
        QVERIFY(secondChangeEnds > firstChangeEnds && frames > secondChangeEnds);
        auto flip = [&wal](qint64 at) {
            QVERIFY(wal.seek(at));
            char c = 0;
            QVERIFY(wal.getChar(&c));
            QVERIFY(wal.seek(at));
            QVERIFY(wal.putChar(char(c ^ 0x40)));
        };
        if (damage == "frame1") {
            QVERIFY(wal.seek(32));
            QCOMPARE(wal.write(QByteArray(24, 'X')), qint64(24));
        } else if (damage == "frame1salt") {
            flip(32 + 9);
        } else if (damage == "frame1page") {
            flip(32 + 24 + 100);
        } else if (damage == "second") {
            flip(32 + firstChangeEnds * frameSize + 24 + 100);
        } else if (damage == "lastpage") {
            flip(32 + (frames - 1) * frameSize + 24 + 100);
        } else if (damage == "appended") {
            QVERIFY(wal.seek(32 + (frames - 1) * frameSize));
            QByteArray frame = wal.read(frameSize);
            frame[24 + 100] = char(frame[24 + 100] ^ 0x40);
            QVERIFY(wal.seek(32 + frames * frameSize));
            QCOMPARE(wal.write(frame), frameSize);
        } else if (damage.startsWith("claim")) {
            // The second change's first commit claims a larger store, its checksums and the
            // later frames' set to match.
            qint64 commitAt = 32 + firstChangeEnds * frameSize;
            QByteArray frameHeader;
            quint32 claim = 0;
            for (; claim == 0 && commitAt < 32 + secondChangeEnds * frameSize; commitAt += frameSize) {
                QVERIFY(wal.seek(commitAt));
                frameHeader = wal.read(24);
                claim = qFromBigEndian<quint32>(frameHeader.constData() + 4);
            }
            QVERIFY(claim > 0);
            commitAt -= frameSize;
            qToBigEndian<quint32>(damage == "claimmax" ? 0x7fffffffu : claim + 100000u, frameHeader.data() + 4);
            QVERIFY(wal.seek(commitAt));
            QCOMPARE(wal.write(frameHeader), qint64(24));
            wal.close();
            QVERIFY(SvcTesting::SealWriteAheadLog(crashStore + "-wal"));
        }
    }

private slots:
    void init()
    {
        m_runnerDir = qgetenv("QUORVEX_DATA_DIR");
        QCOMPARE(svcm()->CleanupService(), 0);
        m_tmp = new QTemporaryDir;
        QVERIFY(m_tmp->isValid());
        SvcTesting::ClearLog();
    }
    void cleanup()
    {
        svcm()->CleanupService();
        SvcTesting::SetNoRoomForStoreCopies(false);
        SvcTesting::SetCheckpointInterval(60000);
        QFile::setPermissions(dataDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        delete m_tmp;
        m_tmp = nullptr;
        qputenv("QUORVEX_DATA_DIR", m_runnerDir);
        QCOMPARE(SvcTesting::Start(), 0);
        SvcTesting::Reset();
    }

    void newFolderAndStoreAreOwnerOnly()
    {
        QCOMPARE(startHere(), 0);
        setLanguage("Chs");   // the write-ahead log exists now
        QCOMPARE(modeOf(dataDir()), 0700);
        QCOMPARE(modeOf(storeFile()), 0600);
        QVERIFY(QFile::exists(storeFile() + "-wal"));
        QCOMPARE(modeOf(storeFile() + "-wal"), 0600);
        QCOMPARE(modeOf(storeFile() + "-shm"), 0600);
        Condition c = storeCondition();
        QCOMPARE(c.condition, 0);
    }

    // What the service writes into the data folder is the owner's alone: the demo's snapshots,
    // alarm sounds, local recordings and map pictures, the log, a snapshot and a local
    // recording taken, a download, the picture folders; a folder chosen outside keeps its mode.
    void writtenFilesAreOwnerOnly()
    {
        qputenv("QUORVEX_ADMIN_PASSWORD", "Adm1n-secret");
        QCOMPARE(startHere(), 0);
        QCOMPARE(svcm()->SessionLogin("admin", "Adm1n-secret", 0), 0);
        const N_HWND pane = reinterpret_cast<N_HWND>(quintptr(0x7300001));
        QCOMPARE(svcm()->AvPlayLive(110, pane, 0), 0);
        std::string snap;
        QCOMPARE(svcm()->AvSnapshot(pane, 0, snap), 0);
        QVERIFY(QString::fromLocal8Bit(snap.c_str()).startsWith(dataDir() + "/snapshot/"));
        QCOMPARE(svcm()->AvStartRecord(pane), 0);
        QCOMPARE(svcm()->AvStopRecord(pane), 0);
        svcm()->AvStopPlay(pane);
        SvcTesting::HoldDownloads(true);
        const int from = int(QDateTime(QDate::currentDate().addDays(-1), QTime(1, 0)).toSecsSinceEpoch());
        QCOMPARE(svcm()->AvRecordStartDownload(110, RECORD_SRC_CENTER, RECORD_TYPE_ALL, from, from + 10,
                                               DOWNLOAD_SPEED_TOP),
                 0);
        const std::vector<CDownloadTaskBean> tasks = SvcTesting::DownloadTasks();
        QCOMPARE(tasks.size(), size_t(1));
        QVERIFY(SvcTesting::RunDownload(tasks[0].taskId, 100));
        QCOMPARE(SvcTesting::DownloadTasks()[0].state, int(DOWNLOAD_STATE_FINISHED));
        CCommonUtil::GetLitPicTempDir();
        QStringList wide;
        QSet<QString> folders;
        QDirIterator it(dataDir(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const bool dir = it.fileInfo().isDir();
            if (dir)
                folders.insert(it.fileInfo().fileName());
            if (modeOf(path) != (dir ? 0700 : 0600))
                wide << QStringLiteral("%1 %2").arg(modeOf(path), 0, 8).arg(path);
        }
        QVERIFY2(wide.isEmpty(), qPrintable(wide.join('\n')));
        for (const char* f : {"snapshot", "sounds", "record", "temp", "lit", "log", "download", "Lobby Camera"})
            QVERIFY2(folders.contains(QLatin1String(f)), f);
        QVERIFY(QDir(dataDir() + "/sounds").entryList(QDir::Files).size() >= 5);
        QVERIFY(!QDir(dataDir() + "/download").entryList(QDir::Files).isEmpty());

        // A snapshot folder chosen outside the data folder keeps what the system gives it.
        QTemporaryDir outside;
        CSnapshotParam cfg;
        QCOMPARE(svcm()->GetSysConfig(SYS_CFG_SNAPSHOT, &cfg), 0);
        cfg.strSnapPath = outside.path().toStdString() + "/";
        QCOMPARE(svcm()->SetSysConfig(SYS_CFG_SNAPSHOT, &cfg), 0);
        QCOMPARE(svcm()->AvPlayLive(110, pane, 0), 0);
        QCOMPARE(svcm()->AvSnapshot(pane, 0, snap), 0);
        svcm()->AvStopPlay(pane);
        const QString there = QString::fromLocal8Bit(snap.c_str());
        QVERIFY(there.startsWith(outside.path()));
        const mode_t mask = umask(0);
        umask(mask);
        QCOMPARE(modeOf(there), int(0666 & ~mask));
        QCOMPARE(modeOf(QFileInfo(there).path()), int(0777 & ~mask));
        svcm()->SessionLogout();
    }

    // A store made before (with wider rights) is narrowed when opened.
    void existingStoreIsNarrowed()
    {
        makeStore();
        QFile::setPermissions(storeFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        QCOMPARE(startHere(), 0);
        QCOMPARE(modeOf(storeFile()), 0600);
    }

    // Changes reach the main file by the regular checkpoint while the service runs, and at its end.
    void checkpointLeavesTheMainFileHoldingChanges()
    {
        QCOMPARE(startHere(), 0);
        setLanguage("Chs");
        QVERIFY(!languageInMainFile(storeFile()).contains("Chs"));   // only in the log so far
        SvcTesting::SetCheckpointInterval(20);
        QTRY_VERIFY(languageInMainFile(storeFile()).contains("Chs"));

        SvcTesting::SetCheckpointInterval(60000);
        setLanguage("Cht");
        QVERIFY(!languageInMainFile(storeFile()).contains("Cht"));
        QCOMPARE(svcm()->CleanupService(), 0);
        QVERIFY(languageInMainFile(storeFile()).contains("Cht"));
        QVERIFY(!QFile::exists(storeFile() + "-wal") || QFileInfo(storeFile() + "-wal").size() == 0);
    }

    void damagedStoreIsKeptAside_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("truncated to 0 bytes") << "empty";
        QTest::newRow("damaged page") << "page";
        QTest::newRow("lost a table") << "table";
    }
    void damagedStoreIsKeptAside()
    {
        QFETCH(QString, damage);
        makeStore();
        if (damage == "empty") {
            QFile f(storeFile());
            QVERIFY(f.resize(0));
        } else if (damage == "page") {
            // Cell pointers of the users table overwritten: the schema still reads, the check fails.
            const int root = query(storeFile(), "SELECT rootpage FROM sqlite_master WHERE name = 'users'").value(0).toInt();
            const int pageSize = query(storeFile(), "PRAGMA page_size").value(0).toInt();
            QVERIFY(root > 1 && pageSize > 0);
            QFile f(storeFile());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(qint64(root - 1) * pageSize + 8));
            f.write(QByteArray(90, 'X'));
            f.close();
        } else {
            query(storeFile(), "DROP TABLE users");
        }
        QFile::remove(storeFile() + "-wal");
        QFile::remove(storeFile() + "-shm");
        const QByteArray before = hashOf(storeFile());

        QCOMPARE(startHere(), 0);
        const Condition c = storeCondition();
        QCOMPARE(c.condition, 1);
        QCOMPARE(QString::fromStdString(c.folder), QDir::toNativeSeparators(dataDir() + "/"));
        QVERIFY(!c.reason.empty());
        const QString kept = QString::fromStdString(c.keptAs);
        QVERIFY2(QFileInfo(kept).fileName().startsWith("quorvex.db.damaged-"), qPrintable(kept));
        QCOMPARE(QFileInfo(kept).absolutePath(), QFileInfo(storeFile()).absolutePath());
        // The damaged file is kept as it was; a new store serves in its place.
        QCOMPARE(hashOf(kept), before);
        std::string code;
        QCOMPARE(svcm()->GetSysConfig(SYS_CFG_LANGUAGE, &code), 0);
        QVERIFY(code != "Chs");
        bool logged = false;
        for (const SvcTesting::LogEntry& l : SvcTesting::LogLines())
            logged = logged || (l.level == 5 && l.text.contains(QFileInfo(kept).fileName()));
        QVERIFY(logged);
        // The next start finds a sound store.
        QCOMPARE(svcm()->CleanupService(), 0);
        QCOMPARE(startHere(), 0);
        QCOMPARE(storeCondition().condition, 0);
        QCOMPARE(QDir(dataDir()).entryList({"quorvex.db.damaged-*"}, QDir::Files).size(), 1);
    }

    void unusableStoreStopsTheStart_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("garbage") << "garbage" << "file is not a database";
        QTest::newRow("half truncated") << "half" << "malformed";
        QTest::newRow("folder in its place") << "folder" << "is a folder";
        QTest::newRow("read-only folder") << "readonly" << "Permission denied";
    }
    void unusableStoreStopsTheStart()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        if (damage == "readonly" && geteuid() == 0)
            QSKIP("file rights do not bind the superuser");
        makeStore();
        QFile::remove(storeFile() + "-wal");
        QFile::remove(storeFile() + "-shm");
        if (damage == "garbage") {
            QFile f(storeFile());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QByteArray bytes;
            for (int i = 0; i < 50000; ++i)
                bytes.append(char((i * 131 + 7) % 251));
            f.write(bytes);
        } else if (damage == "half") {
            QFile f(storeFile());
            QVERIFY(f.resize(f.size() / 2));
        } else if (damage == "folder") {
            QVERIFY(QFile::remove(storeFile()));
            QVERIFY(QDir().mkpath(storeFile()));
        } else {
            QVERIFY(QFile::remove(storeFile()));
            QVERIFY(QFile::setPermissions(dataDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        const QByteArray before = hashOf(storeFile());

        QCOMPARE(startHere(), 3);
        QVERIFY(!svcm()->IsStarted());
        const Condition c = storeCondition();
        QCOMPARE(c.condition, 2);
        QVERIFY(!c.reason.empty());
        QVERIFY2(QString::fromStdString(c.reason).contains(reason), c.reason.c_str());
        QVERIFY(c.keptAs.empty());
        QCOMPARE(hashOf(storeFile()), before);   // nothing written over it
        QVERIFY(QDir(dataDir()).entryList({"quorvex.db.damaged-*"}, QDir::Files).isEmpty());
        bool logged = false;
        for (const SvcTesting::LogEntry& l : SvcTesting::LogLines())
            logged = logged || (l.level == 5 && l.text.contains(QString::fromStdString(c.reason)));
        QVERIFY(logged);
    }

    // Acknowledged changes live only in the write-ahead log when the program is killed. A log
    // whose header was damaged would be dropped by SQLite with them; a damaged frame followed by
    // a later commit cuts that commit off. Either is found before the store is opened, kept aside
    // beside a copy of the store, and reported; the commits SQLite still reads before a damaged
    // frame stay in the store.
    void damagedLogIsKeptAsideAndReported_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("condition");
        QTest::addColumn<bool>("firstKept");   // the first of three changes
        QTest::addColumn<QString>("reason");
        QTest::newRow("sound log") << "none" << 0 << true << "";
        QTest::newRow("first 32 bytes overwritten") << "header" << 3 << false << "header is not valid";
        QTest::newRow("magic number") << "magic" << 3 << false << "header is not valid";
        QTest::newRow("salt changed (checksum)") << "salt" << 3 << false << "header checksum";
        QTest::newRow("page size") << "pagesize" << 3 << false << "header is not valid";
        QTest::newRow("first frame's header overwritten") << "frame1" << 3 << false << "frame 1 of";
        QTest::newRow("first frame's salt") << "frame1salt" << 3 << false << "frame 1 of";
        QTest::newRow("first frame's page") << "frame1page" << 3 << false << "frame 1 of";
        QTest::newRow("first frame of the second change") << "second" << 3 << true << "is damaged";
        // Sound checksums, a store larger than the store file and the log hold: SQLite would take it.
        QTest::newRow("second change's commit claims 2^31-1 pages") << "claimmax" << 3 << true << "claims 2147483647 pages";
        QTest::newRow("second change's commit claims 100,000 more pages") << "claimmore" << 3 << true << "claims";
        // An unfinished write: SQLite ignores the frame and keeps every commit before it.
        QTest::newRow("bad frame appended") << "appended" << 0 << true << "";
        QTest::newRow("last frame's page") << "lastpage" << 0 << true << "";
    }
    void damagedLogIsKeptAsideAndReported()
    {
        QFETCH(QString, damage);
        QFETCH(int, condition);
        QFETCH(bool, firstKept);
        QFETCH(QString, reason);
        const QString crashDir = m_tmp->path() + QStringLiteral("/crash");
        const QString crashStore = crashDir + QStringLiteral("/quorvex.db");
        crashWithDamagedLog(damage, crashDir);
        if (QTest::currentTestFailed())
            return;
        const QByteArray walBefore = hashOf(crashStore + "-wal");
        const QByteArray storeBefore = hashOf(crashStore);

        qputenv("QUORVEX_DATA_DIR", crashDir.toUtf8());
        QCOMPARE(svcm()->StartupService(), 0);
        const Condition c = storeCondition();
        QCOMPARE(c.condition, condition);
        QVERIFY2(QString::fromStdString(c.reason).contains(reason), c.reason.c_str());
        CUserBean found;
        QCOMPARE(SvcTesting::StoredUser("night-shift", found), firstKept);
        QVERIFY(SvcTesting::StoredUser("admin1", found));
        if (condition == 0) {
            QVERIFY(SvcTesting::StoredUser("day-shift", found));   // the log's changes are kept
            if (damage != "lastpage")   // the last frame belongs to the last change's commit
                QVERIFY(SvcTesting::StoredUser("late-shift", found));
            QVERIFY(QDir(crashDir).entryList({"quorvex.db.damaged-*"}, QDir::Files).isEmpty());
            return;
        }
        QVERIFY(!SvcTesting::StoredUser("day-shift", found));
        QVERIFY(!SvcTesting::StoredUser("late-shift", found));
        QCOMPARE(QString::fromStdString(c.folder), QDir::toNativeSeparators(crashDir + "/"));
        QVERIFY(!c.reason.empty());
        const QString kept = QString::fromStdString(c.keptAs);
        QVERIFY2(QFileInfo(kept).fileName().startsWith("quorvex.db.damaged-") && kept.endsWith("-wal"), qPrintable(kept));
        QCOMPARE(QFileInfo(kept).absolutePath(), crashDir);
        // The whole log as it was, beside the store as it was; both owner-only.
        QCOMPARE(hashOf(kept), walBefore);
        const QString keptStore = kept.left(kept.size() - 4);
        QCOMPARE(hashOf(keptStore), storeBefore);
        QCOMPARE(modeOf(kept), 0600);
        QCOMPARE(modeOf(keptStore), 0600);
        bool logged = false;
        for (const SvcTesting::LogEntry& l : SvcTesting::LogLines())
            logged = logged || (l.level == 5 && l.text.contains(QFileInfo(kept).fileName()) && l.text.contains("missing"));
        QVERIFY(logged);
        // The store takes a change; the checkpoint at the end leaves the store file holding it.
        QCOMPARE(SvcTesting::LoginAs("admin"), 0);
        addUser("after-damage");
        // Reported once: the next start finds the store sound after a kill as after a close.
        const QString againDir = m_tmp->path() + QStringLiteral("/again");
        copyAsKilled(crashDir, againDir);
        QCOMPARE(svcm()->CleanupService(), 0);
        QVERIFY(userInMainFile(crashStore, "after-damage"));
        QVERIFY(!QFile::exists(crashStore + "-wal") || QFileInfo(crashStore + "-wal").size() == 0);
        QCOMPARE(svcm()->StartupService(), 0);
        QCOMPARE(storeCondition().condition, 0);
        QCOMPARE(svcm()->CleanupService(), 0);
        qputenv("QUORVEX_DATA_DIR", againDir.toUtf8());
        QCOMPARE(svcm()->StartupService(), 0);
        QCOMPARE(storeCondition().condition, 0);
        QCOMPARE(SvcTesting::StoredUser("night-shift", found), firstKept);
        QVERIFY(SvcTesting::StoredUser("after-damage", found));
        QVERIFY(QDir(againDir).entryList({"quorvex.db.damaged-*"}, QDir::Files).isEmpty());
    }

    // On a disk without room for the log's copy the start goes on: the commits before the
    // damage reach the store file, then the log is moved aside whole. A log SQLite would read a
    // damaged commit of is ended before it and, without room for its copy, not kept.
    void damagedLogWithoutRoomForItsCopy_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("firstKept");   // the first of three changes
        QTest::addColumn<bool>("logKept");
        QTest::newRow("first frame of the second change") << "second" << true << true;
        QTest::newRow("header") << "header" << false << true;
        QTest::newRow("second change's commit claims 2^31-1 pages") << "claimmax" << true << false;
    }
    void damagedLogWithoutRoomForItsCopy()
    {
        QFETCH(QString, damage);
        QFETCH(bool, firstKept);
        QFETCH(bool, logKept);
        const QString crashDir = m_tmp->path() + QStringLiteral("/crash");
        const QString crashStore = crashDir + QStringLiteral("/quorvex.db");
        crashWithDamagedLog(damage, crashDir);
        if (QTest::currentTestFailed())
            return;
        const QByteArray walBefore = hashOf(crashStore + "-wal");

        qputenv("QUORVEX_DATA_DIR", crashDir.toUtf8());
        SvcTesting::SetNoRoomForStoreCopies(true);
        const int started = svcm()->StartupService();
        SvcTesting::SetNoRoomForStoreCopies(false);
        QCOMPARE(started, 0);
        const Condition c = storeCondition();
        QCOMPARE(c.condition, 3);
        CUserBean found;
        QCOMPARE(SvcTesting::StoredUser("night-shift", found), firstKept);
        QVERIFY(SvcTesting::StoredUser("admin1", found));
        QVERIFY(!SvcTesting::StoredUser("day-shift", found));
        QVERIFY(!SvcTesting::StoredUser("late-shift", found));
        // The store file alone holds the commits before the damage.
        QCOMPARE(userInMainFile(crashStore, "night-shift"), firstKept);
        const QString kept = QString::fromStdString(c.keptAs);
        const QStringList damagedFiles = QDir(crashDir).entryList({"quorvex.db.damaged-*"}, QDir::Files);
        if (logKept) {
            // The whole log as it was, owner-only; no copy of the store beside it.
            QVERIFY2(QFileInfo(kept).fileName().startsWith("quorvex.db.damaged-") && kept.endsWith("-wal"), qPrintable(kept));
            QCOMPARE(QFileInfo(kept).absolutePath(), crashDir);
            QCOMPARE(hashOf(kept), walBefore);
            QCOMPARE(modeOf(kept), 0600);
            QCOMPARE(damagedFiles, QStringList{QFileInfo(kept).fileName()});
        } else {
            QVERIFY(kept.isEmpty());
            QVERIFY2(QString::fromStdString(c.reason).contains("cannot be kept aside: No space left on device"), c.reason.c_str());
            QVERIFY2(damagedFiles.isEmpty(), qPrintable(damagedFiles.join(' ')));
        }
        bool logged = false;
        for (const SvcTesting::LogEntry& l : SvcTesting::LogLines())
            logged = logged || (l.level == 5 && l.text.contains("missing"));
        QVERIFY(logged);
        // Every commit before the damage survives the next start, after a kill as after a close.
        const QString againDir = m_tmp->path() + QStringLiteral("/again");
        copyAsKilled(crashDir, againDir);
        QCOMPARE(svcm()->CleanupService(), 0);
        QCOMPARE(svcm()->StartupService(), 0);
        QCOMPARE(storeCondition().condition, 0);
        QCOMPARE(SvcTesting::StoredUser("night-shift", found), firstKept);
        QCOMPARE(svcm()->CleanupService(), 0);
        qputenv("QUORVEX_DATA_DIR", againDir.toUtf8());
        QCOMPARE(svcm()->StartupService(), 0);
        QCOMPARE(storeCondition().condition, 0);
        QCOMPARE(SvcTesting::StoredUser("night-shift", found), firstKept);
        QVERIFY(!SvcTesting::StoredUser("day-shift", found));
    }

    // A transaction larger than SQLite's page cache spills pages into the log before its commit
    // and fixes their checksums only then: killed before it, it leaves a stale frame followed by
    // more frames of the same log, none a commit. SQLite drops that transaction alone; the start
    // is sound and the acknowledged changes are there, at this start and after the next kill.
    void unfinishedTransactionIsLeftToSqlite()
    {
        QCOMPARE(startHere(), 0);
        QCOMPARE(SvcTesting::LoginAs("admin"), 0);
        addUser("night-shift");
        const QString crashDir = m_tmp->path() + QStringLiteral("/crash");
        copyAsKilled(dataDir(), crashDir);
        QCOMPARE(svcm()->CleanupService(), 0);
        const qint64 logBefore = logFrames(crashDir + "/quorvex.db-wal");
        QVERIFY(logBefore > 0);
        // Another program's large transaction with a small page cache, killed before its commit.
        const QString bulkDir = m_tmp->path() + QStringLiteral("/bulk");
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_store_bulk"));
            d.setDatabaseName(crashDir + "/quorvex.db");
            QVERIFY(d.open());
            QSqlQuery q(d);
            QVERIFY(q.exec("PRAGMA wal_autocheckpoint=0"));
            QVERIFY(q.exec("PRAGMA cache_size=20"));
            QVERIFY(d.transaction());
            QVERIFY(q.exec("CREATE TABLE bulk (k INTEGER, b BLOB)"));
            QVERIFY(q.exec("CREATE INDEX bulk_k ON bulk (k)"));
            // Keys out of order come back to index pages already spilled.
            QVERIFY(q.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
                           "INSERT INTO bulk SELECT (i * 7919) % 6007, zeroblob(200) FROM n"));
            QVERIFY(logFrames(crashDir + "/quorvex.db-wal") > logBefore + 200);
            copyAsKilled(crashDir, bulkDir);
            q.finish();
            d.rollback();
            d.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("tst_store_bulk"));

        qputenv("QUORVEX_DATA_DIR", bulkDir.toUtf8());
        QCOMPARE(svcm()->StartupService(), 0);
        const Condition c = storeCondition();
        QCOMPARE(c.condition, 0);
        QVERIFY(c.keptAs.empty());
        CUserBean found;
        QVERIFY(SvcTesting::StoredUser("night-shift", found));
        QVERIFY(query(bulkDir + "/quorvex.db", "SELECT name FROM sqlite_master WHERE name = 'bulk'").isEmpty());
        QVERIFY(QDir(bulkDir).entryList({"quorvex.db.damaged-*"}, QDir::Files).isEmpty());
        // The service's next change is written over the start of the dropped transaction, whose
        // other frames stay behind it in the log.
        QCOMPARE(SvcTesting::LoginAs("admin"), 0);
        addUser("day-shift");
        const QString againDir = m_tmp->path() + QStringLiteral("/again");
        copyAsKilled(bulkDir, againDir);
        QCOMPARE(svcm()->CleanupService(), 0);
        qputenv("QUORVEX_DATA_DIR", againDir.toUtf8());
        QCOMPARE(svcm()->StartupService(), 0);
        QCOMPARE(storeCondition().condition, 0);
        QVERIFY(SvcTesting::StoredUser("night-shift", found));
        QVERIFY(SvcTesting::StoredUser("day-shift", found));
        QVERIFY(QDir(againDir).entryList({"quorvex.db.damaged-*"}, QDir::Files).isEmpty());
    }

    // A store that takes no write (a full disk, a read-only file): the start goes on, reads
    // answer, writes are refused, and the condition names it for the client's one message.
    void unwritableStoreIsReported()
    {
        makeStore();
        SvcTesting::SetStoreReadOnly(true);
        const int started = startHere();
        SvcTesting::SetStoreReadOnly(false);
        QCOMPARE(started, 0);
        const Condition c = storeCondition();
        QCOMPARE(c.condition, 4);
        QCOMPARE(QString::fromStdString(c.folder), QDir::toNativeSeparators(dataDir() + "/"));
        QVERIFY2(QString::fromStdString(c.reason).contains("readonly"), c.reason.c_str());
        std::string code;
        QCOMPARE(svcm()->GetSysConfig(SYS_CFG_LANGUAGE, &code), 0);
        QCOMPARE(code, std::string("Chs"));
        code = "Cht";
        QVERIFY(svcm()->SetSysConfig(SYS_CFG_LANGUAGE, &code) != 0);
        QCOMPARE(svcm()->GetSysConfig(SYS_CFG_LANGUAGE, &code), 0);
        QCOMPARE(code, std::string("Chs"));
        bool logged = false;
        for (const SvcTesting::LogEntry& l : SvcTesting::LogLines())
            logged = logged || (l.level == 5 && l.text.contains("cannot be written"));
        QVERIFY(logged);
        // Writable again: the next start is sound.
        QCOMPARE(svcm()->CleanupService(), 0);
        QCOMPARE(startHere(), 0);
        QCOMPARE(storeCondition().condition, 0);
    }

    // A store that fails under a running service answers a login with the store's code.
    void storeErrorAtLoginIsNotABadPassword()
    {
        QCOMPARE(startHere(), 0);
        query(storeFile(), "DROP TABLE users");
        QCOMPARE(svcm()->SessionLogin("admin", "whatever", 0), int(SVC_ERR_DB_OPERATE));
        QCOMPARE(svcm()->SessionGetLoginStatus(), 0);
    }
};

QV_TEST_CLASS(TestSvcStore)

// The demo site seeded at any time of day: every seeded record lies at or before the moment of
// seeding, and today's records are still today's.
class TestSvcSeedTimes : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        SvcTesting::PinSeedTime(0);
        SvcTesting::Reset();
    }

    void seededRecordsLieInThePast_data()
    {
        QTest::addColumn<QTime>("at");
        QTest::newRow("midnight") << QTime(0, 0, 0);
        QTest::newRow("just after midnight") << QTime(0, 0, 30);
        QTest::newRow("early morning") << QTime(5, 30);
        QTest::newRow("afternoon") << QTime(14, 0);
        QTest::newRow("late evening") << QTime(23, 50);
    }
    void seededRecordsLieInThePast()
    {
        QFETCH(QTime, at);
        const QDate day = QDate::currentDate();
        const qint64 moment = QDateTime(day, at).toSecsSinceEpoch();
        const qint64 dayStart = QDateTime(day, QTime(0, 0)).toSecsSinceEpoch();
        SvcTesting::PinSeedTime(moment);
        SvcTesting::Reset();
        const QString store = SvcTesting::StorePath();
        const char* const times[][2] = {{"face_alarms", "alarm_time"},  {"vehicle_records", "snap_time"},
                                        {"vehicle_records", "extra_time"}, {"acs_logs", "event_time"},
                                        {"alarms", "alarm_time"},       {"alarms", "ack_time"},
                                        {"video_records", "begin_time"}};
        for (const auto& t : times) {
            const QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(t[1]), QLatin1String(t[0]));
            const QStringList latest = query(store, sql);
            QCOMPARE(latest.size(), 1);
            QVERIFY2(latest.first().toLongLong() <= moment,
                     qPrintable(QStringLiteral("%1.%2: %3 after %4")
                                    .arg(QLatin1String(t[0]), QLatin1String(t[1]),
                                         QDateTime::fromSecsSinceEpoch(latest.first().toLongLong()).toString(),
                                         QDateTime::fromSecsSinceEpoch(moment).toString())));
        }
        const QString utcMoment = QDateTime::fromSecsSinceEpoch(moment, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        QVERIFY(query(store, QStringLiteral("SELECT MAX(fl_log_time) FROM oplog")).value(0) <= utcMoment);
        // Today's demo records of the face and vehicle pages stay on today.
        const auto today = [&](const QString& sql) {
            return query(store, sql.arg(dayStart).arg(moment)).value(0).toInt();
        };
        QCOMPARE(today(QStringLiteral("SELECT COUNT(*) FROM face_alarms WHERE kind = 0 AND alarm_time BETWEEN %1 AND %2")), 40);
        QCOMPARE(today(QStringLiteral("SELECT COUNT(*) FROM face_alarms WHERE kind <> 0 AND id > 100 AND alarm_time BETWEEN %1 AND %2")), 52);
        QCOMPARE(today(QStringLiteral("SELECT COUNT(*) FROM vehicle_records WHERE snap_time BETWEEN %1 AND %2")), 96);
    }
};

QV_TEST_CLASS(TestSvcSeedTimes)
#include "tst_svc_store.moc"
