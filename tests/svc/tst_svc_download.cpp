/*
 * Tests the service's record downloads end to end through CServiceManager. Before every test, init
 * logs in as admin, points downloads at a dl subfolder of a private temporary folder and holds
 * downloads, so a task moves only when SvcTesting::RunDownload drives it to a chosen progress. A
 * TaskLog gathers the task beans the service reports, and each step checks the reported state,
 * progress and file path, then the files on disk and the service's log rows. A second class runs a
 * separate probe program and requires it to exit with 0 within a time bound when main returns
 * while downloads are in flight.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_task_log.h"
#include "svc_testing.h"
#include "svc_testing_download.h"
#include "svc_testing_org.h"
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <mutex>

// Lets refusedStart's data rows carry a callable column, so each row's lambda can do its own setup
// before making the start call.
Q_DECLARE_METATYPE(std::function<int()>)

namespace {

// Put into the environment in initTestCase; init logs in with this same value before every test.
const char* const kAdminPw = "Adm1n-secret";
// Two channel ids used throughout; the log tests match their rows against the names read through
// channelName.
constexpr CHN_ID kLobby = 110;
constexpr CHN_ID kPtzCam = 113;

CServiceManager* svcm() { return CServiceManager::GetInstance(); }

// Epoch seconds of local midnight daysBack days before today, plus secOfDay, so ranges fall at
// fixed times of a past day whatever the run date. For example, at(1, 3600) is 01:00:00 yesterday
// and at(1, 3720) is two minutes later.
int at(int daysBack, int secOfDay)
{
    return int(QDateTime(QDate::currentDate().addDays(-daysBack), QTime(0, 0)).toSecsSinceEpoch()) + secOfDay;
}

using svctest::pathOf;
using svctest::TaskLog;

// GetChnInfo's return value is ignored, so callers check the returned name themselves, as
// downloadsAreLogged does by requiring it non-empty.
QString channelName(CHN_ID chn)
{
    CChannelBean c;
    svcm()->GetChnInfo(chn, c);
    return QString::fromStdString(c.name);
}

} // namespace

class TestSvcDownload : public QObject
{
    Q_OBJECT
    QTemporaryDir m_folder;

    // Reads system config block 3 first so its other fields keep their values, then sets only the
    // download path to dl/ and the format. Format 0 pairs with .mp4 and 1 with .ts in
    // taskLifecycle.
    void useFolder(int format)
    {
        CRecordParam cfg;
        QCOMPARE(svcm()->GetSysConfig(3, &cfg), 0);
        cfg.strDownloadPath = (m_folder.path() + QStringLiteral("/dl/")).toStdString();
        cfg.nDownloadFormat = format;
        QCOMPARE(svcm()->SetSysConfig(3, &cfg), 0);
    }

private slots:
    // Runs once, before the first init logs in with this password.
    void initTestCase() { qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw); }

    // Every test starts from a reset service with an admin session, an empty download folder and
    // the mp4 format. Holding downloads keeps each task waiting until the test calls RunDownload.
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPw, 0), 0);
        QDir(m_folder.path() + QStringLiteral("/dl")).removeRecursively();
        useFolder(0);
        SvcTesting::HoldDownloads(true);
    }
    // Logs out and resets so that rights, holds or tasks set by one test do not reach the next.
    void cleanup()
    {
        svcm()->SessionLogout();
        SvcTesting::Reset();
    }

    // A refused start creates no task and reports nothing.
    void refusedStart_data()
    {
        QTest::addColumn<std::function<int()>>("call");
        QTest::addColumn<int>("code");
        // The logout happens inside the call, so the start is made without a session and the row
        // expects 2001.
        QTest::newRow("no login") << std::function<int()>([]() {
            svcm()->SessionLogout();
            return svcm()->AvRecordStartDownload(kLobby, RECORD_SRC_CENTER, RECORD_TYPE_ALL, at(1, 0), at(1, 60),
                                                 DOWNLOAD_SPEED_HIGH);
        }) << 2001;
        QTest::newRow("no download right") << std::function<int()>([]() {
            // Leaves the lobby only the rights bits 0x1 and 0x2, and the start must then be
            // refused with 2026.
            SvcTesting::SetChannelRights(kLobby, 0x1 | 0x2);
            return svcm()->AvRecordStartDownload(kLobby, RECORD_SRC_CENTER, RECORD_TYPE_ALL, at(1, 0), at(1, 60),
                                                 DOWNLOAD_SPEED_HIGH);
        }) << 2026;
        // Begin and end are both 00:01:00 yesterday, an empty range refused with 2.
        QTest::newRow("begin = end") << std::function<int()>([]() {
            return svcm()->AvRecordStartDownload(kLobby, RECORD_SRC_CENTER, RECORD_TYPE_ALL, at(1, 60), at(1, 60),
                                                 DOWNLOAD_SPEED_HIGH);
        }) << 2;
    }
    void refusedStart()
    {
        QFETCH(std::function<int()>, call);
        QFETCH(int, code);
        // The log is created before the call so that any report from a refused start would be
        // caught; neither reports nor tasks may exist afterwards.
        TaskLog log;
        QCOMPARE(call(), code);
        QVERIFY(log.take().isEmpty());
        QVERIFY(SvcTesting::DownloadTasks().empty());
    }

    // Waiting, downloading without a suffix, stopped with the partial file, resumed from 0 into
    // a new file, finished; clearing forgets the task and keeps the files.
    void taskLifecycle_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("ext");
        QTest::newRow("mp4") << 0 << ".mp4";
        QTest::newRow("ts") << 1 << ".ts";
    }
    void taskLifecycle()
    {
        QFETCH(int, format);
        QFETCH(QString, ext);
        useFolder(format);
        TaskLog log;
        // The range is 01:00:00 to 01:02:00 yesterday.
        QCOMPARE(svcm()->AvRecordStartDownload(kLobby, RECORD_SRC_CENTER, RECORD_TYPE_ALL, at(1, 3600), at(1, 3720),
                                               DOWNLOAD_SPEED_NORMAL),
                 0);
        QList<CDownloadTaskBean> r = log.take();
        QCOMPARE(r.size(), 1);
        const CDownloadTaskBean first = r[0];
        // The first report is waiting (3) at progress 0, and the file already exists under dl/
        // without the format's extension.
        QCOMPARE(first.state, 3);
        QCOMPARE(first.progress, 0);
        QCOMPARE(first.chnId, kLobby);
        QCOMPARE(first.beginTime, at(1, 3600));
        const QString part = pathOf(first);
        QVERIFY(part.startsWith(m_folder.path() + QStringLiteral("/dl/")));
        QVERIFY(QFileInfo(part).isFile());
        QVERIFY(!part.endsWith(ext));

        // Advancing the held task to 40 leaves its last report in state 0 at progress 40.
        QVERIFY(SvcTesting::RunDownload(first.taskId, 40));
        r = log.take();
        QCOMPARE(r.last().state, 0);
        QCOMPARE(r.last().progress, 40);

        // The stop reports a single bean in state 2, and the file is renamed to part + ext: the
        // suffixless file is gone and FindFileExists gives 1 for the new name.
        QCOMPARE(svcm()->BatchTaskStop(first.taskId), 0);
        r = log.take();
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].state, 2);
        const QString stopped = pathOf(r[0]);
        QCOMPARE(stopped, part + ext);
        QVERIFY(QFileInfo(stopped).isFile());
        QVERIFY(!QFileInfo::exists(part));
        QCOMPARE(CCommonUtil::FindFileExists(stopped.toStdString()), 1);

        // The resume sends back the stopped bean with state 3, progress 0 and a file name cut to
        // its base. Because the stopped file keeps its name, the finished download is written to a
        // new file whose name ends in "(1)" followed by the extension.
        CDownloadTaskBean again = r[0];
        again.state = 3;
        again.progress = 0;
        again.strFileName = CCommonUtil::GetRecordFileChnName(again.strFileName);
        QCOMPARE(svcm()->AvRecordReDownload(again), 0);
        r = log.take();
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].state, 3);
        QCOMPARE(r[0].progress, 0);
        QVERIFY(SvcTesting::RunDownload(first.taskId, 100));
        r = log.take();
        QCOMPARE(r.last().state, 1);
        QCOMPARE(r.last().progress, 100);
        const QString done = pathOf(r.last());
        QVERIFY(done.endsWith(QStringLiteral("(1)") + ext));
        QVERIFY(QFileInfo(done).isFile());
        QVERIFY(QFileInfo(stopped).isFile());   // never written over

        // Clearing forgets the task without a report and without touching the finished file.
        QCOMPARE(svcm()->AvRecordDownloadTaskClear(first.taskId), 0);
        QVERIFY(SvcTesting::DownloadTasks().empty());
        QVERIFY(QFileInfo(done).isFile());
        QVERIFY(log.take().isEmpty());
    }

    // The device lost 10:10-11:00: a download there ends in 4 without a file.
    void rangeWithoutRecordingsEndsInNoRecording()
    {
        TaskLog log;
        // 36700 s is 10:11:40 and 39500 s is 10:58:20 yesterday, inside the gap on the device
        // source. At 100 the last state is 4 and dl holds no file, so the file created at the
        // start is removed as well.
        QCOMPARE(svcm()->AvRecordStartDownload(kLobby, RECORD_SRC_DEVICE, RECORD_TYPE_ALL, at(1, 36700),
                                               at(1, 39500), DOWNLOAD_SPEED_TOP),
                 0);
        QList<CDownloadTaskBean> r = log.take();
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].state, 3);
        QVERIFY(SvcTesting::RunDownload(r[0].taskId, 100));
        r = log.take();
        QCOMPARE(r.last().state, 4);
        QVERIFY(QDir(m_folder.path() + QStringLiteral("/dl")).entryList(QDir::Files).isEmpty());
    }

    // Unheld, a short download runs to its end on its own with rising progress.
    void runsToTheEndOnItsOwn()
    {
        TaskLog log;
        // Released from the hold, the service runs the task itself. QTRY polls for up to 60 s
        // until the last state is 1, and every report's progress must then be no lower than the
        // one before it; starting from -1 lets a first 0 pass.
        SvcTesting::HoldDownloads(false);
        QCOMPARE(svcm()->AvRecordStartDownload(kPtzCam, RECORD_SRC_CENTER, RECORD_TYPE_ALL, at(1, 3600),
                                               at(1, 3600 + 120), DOWNLOAD_SPEED_TOP),
                 0);
        QTRY_VERIFY_WITH_TIMEOUT(log.lastState() == 1, 60000);
        const QList<CDownloadTaskBean> r = log.take();
        QCOMPARE(r.first().state, 3);
        QCOMPARE(r.last().state, 1);
        int last = -1;
        for (const CDownloadTaskBean& b : r) {
            QVERIFY(b.progress >= last);
            last = b.progress;
        }
        QVERIFY(pathOf(r.last()).endsWith(QStringLiteral(".mp4")));
        QVERIFY(QFileInfo(pathOf(r.last())).isFile());
    }

    // A file that cannot be written (its folder full) ends the task failed with the reason,
    // leaves no file and says why in the log, whether the writing fails on the way or at the
    // end; a resume starts afresh without the reason.
    void fullFolderFailsTheTask_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("format");
        // Following the row names, 600 seconds of video make the writing fail while data is
        // written, and 1 second leaves the failure to the end of the file.
        QTest::newRow("mp4, failing on the way") << 600 << 0;
        QTest::newRow("mp4, failing at the end") << 1 << 0;
        QTest::newRow("ts, failing on the way") << 600 << 1;
        QTest::newRow("ts, failing at the end") << 1 << 1;
    }
    void fullFolderFailsTheTask()
    {
        QFETCH(int, seconds);
        QFETCH(int, format);
        // /dev/full fails every write with "No space left on device"; where it does not exist,
        // every row is skipped.
        if (!QFileInfo(QStringLiteral("/dev/full")).exists())
            QSKIP("no /dev/full");
        useFolder(format);
        TaskLog log;
        QCOMPARE(svcm()->AvRecordStartDownload(kLobby, RECORD_SRC_CENTER, RECORD_TYPE_ALL, at(1, 3600),
                                               at(1, 3600 + seconds), DOWNLOAD_SPEED_TOP),
                 0);
        QList<CDownloadTaskBean> r = log.take();
        QCOMPARE(r.size(), 1);
        const unsigned id = r[0].taskId;
        // The task's file leads to a device that is always full.
        const QString part = pathOf(r[0]);
        // The reported file is replaced by a symbolic link of the same name to /dev/full, so the
        // service writes to the device through the path it reported.
        QVERIFY(QFile::remove(part));
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), part));
        // Empties the service log so that only lines from this run are searched.
        SvcTesting::ClearLog();
        QVERIFY(SvcTesting::RunDownload(id, 100));
        r = log.take();
        QVERIFY(!r.isEmpty());
        // Expects the failed state with code 2078 and 0 bytes downloaded. QDir::System makes the
        // listing include the link and other special entries, so an empty list means the link was
        // removed too.
        QCOMPARE(r.last().state, int(DOWNLOAD_STATE_FAILED));
        QCOMPARE(r.last().nErrorCode, 2078);
        QCOMPARE(r.last().llDownloadedSize, 0LL);
        QVERIFY(QDir(m_folder.path() + QStringLiteral("/dl")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty());
        // One level 4 line must hold the task id, the path in native form and the system's
        // no-space message.
        bool logged = false;
        for (const SvcTesting::LogEntry& l : SvcTesting::LogLines())
            logged = logged || (l.level == 4 && l.text.contains(QStringLiteral("Download %1 ").arg(id))
                                && l.text.contains(QStringLiteral(" into %1 failed").arg(QDir::toNativeSeparators(part)))
                                && l.text.contains(QStringLiteral("No space left on device")));
        QVERIFY(logged);
        QCOMPARE(SvcTesting::DownloadTasks().front().state, int(DOWNLOAD_STATE_FAILED));

        // The failure removed the link, so the resumed run writes a regular file. The resume
        // reports error code 0, and the task finishes in state 1.
        CDownloadTaskBean again = r.last();
        again.state = 3;
        again.progress = 0;
        QCOMPARE(svcm()->AvRecordReDownload(again), 0);
        r = log.take();
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].state, 3);
        QCOMPARE(r[0].nErrorCode, 0);
        QVERIFY(SvcTesting::RunDownload(id, 100));
        r = log.take();
        QCOMPARE(r.last().state, 1);
        QVERIFY(QFileInfo(pathOf(r.last())).isFile());
    }

    // A file removed while it is written cannot be completed: the task fails, nothing is left,
    // and the log names the file with the reason.
    void removedFileFailsTheTask()
    {
        TaskLog log;
        QCOMPARE(svcm()->AvRecordStartDownload(kLobby, RECORD_SRC_CENTER, RECORD_TYPE_ALL, at(1, 3600), at(1, 3720),
                                               DOWNLOAD_SPEED_TOP),
                 0);
        QList<CDownloadTaskBean> r = log.take();
        QCOMPARE(r.size(), 1);
        const unsigned id = r[0].taskId;
        const QString part = pathOf(r[0]);
        // The file is deleted once the task reaches 40. Running on to 100 gives the failed state
        // with code 6 and an empty dl folder, and exactly one level 4 line for the task must name
        // the path, followed by "failed: " and the reason.
        QVERIFY(SvcTesting::RunDownload(id, 40));
        QVERIFY(QFile::remove(part));
        SvcTesting::ClearLog();
        QVERIFY(SvcTesting::RunDownload(id, 100));
        r = log.take();
        QCOMPARE(r.last().state, int(DOWNLOAD_STATE_FAILED));
        QCOMPARE(r.last().nErrorCode, 6);
        QVERIFY(QDir(m_folder.path() + QStringLiteral("/dl")).entryList(QDir::Files).isEmpty());
        QStringList lines;
        for (const SvcTesting::LogEntry& l : SvcTesting::LogLines())
            if (l.level == 4 && l.text.startsWith(QStringLiteral("Download %1 ").arg(id)))
                lines << l.text;
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(QStringLiteral(" into %1 failed: ").arg(QDir::toNativeSeparators(part))),
                 qPrintable(lines[0]));
    }

    // Two tasks of one channel and start get different files.
    void namesNeverCollide()
    {
        TaskLog log;
        // Two identical starts must get distinct task ids and distinct file paths.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(svcm()->AvRecordStartDownload(kLobby, RECORD_SRC_CENTER, RECORD_TYPE_ALL, at(1, 3600),
                                                   at(1, 3700), DOWNLOAD_SPEED_TOP),
                     0);
        const QList<CDownloadTaskBean> r = log.take();
        QCOMPARE(r.size(), 2);
        QVERIFY(pathOf(r[0]) != pathOf(r[1]));
        QVERIFY(r[0].taskId != r[1].taskId);
    }

    // No task has id 987654 after Reset, and stopping it returns 8.
    void stopOfUnknownTask() { QCOMPARE(svcm()->BatchTaskStop(987654), 8); }

    // A start writes 50 with the channel's name (refused ones with their code), a stop by the
    // user 51; a stop of a task that no longer runs and a cleared task write nothing.
    void downloadsAreLogged_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("result");
        // Each seeded user is paired with the start result its rights should give; 2026 is also
        // what refusedStart expects when the download right is missing.
        QTest::newRow("administrator") << "admin" << 0;
        QTest::newRow("operator with the download right") << "operator3" << 0;
        QTest::newRow("operator with playback only") << "operator1" << 2026;
        QTest::newRow("operator without rights on it") << "operator2" << 2026;
        QTest::newRow("administrator without download") << "admin2" << 2026;
    }
    void downloadsAreLogged()
    {
        QFETCH(QString, user);
        QFETCH(int, result);
        const QString lobby = channelName(kLobby);
        QVERIFY(!lobby.isEmpty());
        svcm()->SessionLogout();
        QCOMPARE(SvcTesting::LoginAs(user), 0);
        // Marks the log so that LogRowsAfter returns only the rows written by this test.
        const long long before = SvcTesting::LastLogNumber();
        QCOMPARE(svcm()->AvRecordStartDownload(kLobby, RECORD_SRC_CENTER, RECORD_TYPE_ALL, at(1, 3600), at(1, 3720),
                                               DOWNLOAD_SPEED_NORMAL),
                 result);
        const std::vector<CDownloadTaskBean> tasks = SvcTesting::DownloadTasks();
        QCOMPARE(int(tasks.size()), result ? 0 : 1);
        if (result == 0) {
            const unsigned id = tasks.front().taskId;
            QVERIFY(SvcTesting::RunDownload(id, 40));
            QCOMPARE(svcm()->BatchTaskStop(id), 0);
            // A second stop of a task that is no longer running still returns 0 but must write no
            // row.
            QCOMPARE(svcm()->BatchTaskStop(id), 0);   // already stopped
            QCOMPARE(svcm()->AvRecordDownloadTaskClear(id), 0);
        }
        // A start row is 50, then the start's result, then the lobby's name. An accepted start is
        // followed by a stop row that is 51, then 0, then an empty remainder.
        QStringList want{QStringLiteral("50 %1 %2").arg(result).arg(lobby)};
        if (result == 0)
            want << QStringLiteral("51 0 ");
        QCOMPARE(SvcTesting::LogRowsAfter(before), want);
    }

    // A download that finishes and one cleared away unstarted write only their starts.
    void onlyTheUsersStopIsLogged()
    {
        // The lobby task runs to completion, and the PTZ task is cleared while still held, so
        // neither writes a stop row and only the two start rows follow the mark.
        const long long before = SvcTesting::LastLogNumber();
        TaskLog log;
        QCOMPARE(svcm()->AvRecordStartDownload(kLobby, RECORD_SRC_CENTER, RECORD_TYPE_ALL, at(1, 3600), at(1, 3660),
                                               DOWNLOAD_SPEED_TOP),
                 0);
        QCOMPARE(svcm()->AvRecordStartDownload(kPtzCam, RECORD_SRC_CENTER, RECORD_TYPE_ALL, at(1, 3600),
                                               at(1, 3660), DOWNLOAD_SPEED_TOP),
                 0);
        const QList<CDownloadTaskBean> r = log.take();
        QCOMPARE(r.size(), 2);
        QVERIFY(SvcTesting::RunDownload(r[0].taskId, 100));
        QCOMPARE(svcm()->AvRecordDownloadTaskClear(r[1].taskId), 0);
        QCOMPARE(SvcTesting::LogRowsAfter(before), QStringList({QStringLiteral("50 0 ") + channelName(kLobby),
                                                    QStringLiteral("50 0 ") + channelName(kPtzCam)}));
    }

    void secCountToString2()
    {
        std::string t;
        // 86400 s gives 24:00:00, so hours do not wrap at a day; 3725 s gives 01:02:05, with two
        // digits per field.
        CCommonUtil::SecCountToString2(86400, t);
        QCOMPARE(QString::fromStdString(t), QStringLiteral("24:00:00"));
        CCommonUtil::SecCountToString2(3725, t);
        QCOMPARE(QString::fromStdString(t), QStringLiteral("01:02:05"));
    }

    void recordFileChnNameIsPlainBase()
    {
        // Both the directory part and the extension are stripped from the name.
        std::string n = "../x/Cam_1.mp4";
        QCOMPARE(QString::fromStdString(CCommonUtil::GetRecordFileChnName(n)), QStringLiteral("Cam_1"));
    }
};

QV_TEST_CLASS(TestSvcDownload)

// A program that returns from main without CleanupService while a download runs ends with 0,
// promptly, whether its application object ends with main or is never ended; so does one whose
// other thread starts downloads while main returns: once the service stopped them, starts are
// refused (the probe answers 3 when they are not).
class TestSvcDownloadAtExit : public QObject
{
    Q_OBJECT
private slots:
    void programEndsPromptly_data()
    {
        // mode decides whether the probe's application object ends with main or is never ended.
        // download decides what the probe does with downloads as main returns. The calling rows
        // are added four times as separate runs.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("download");
        QTest::newRow("application ends with main, download just started") << "app" << "download";
        QTest::newRow("application ends with main, download writing") << "app" << "download-writing";
        QTest::newRow("application never ended, download just started") << "leakedapp" << "download";
        QTest::newRow("application never ended, download writing") << "leakedapp" << "download-writing";
        QTest::newRow("application ends with main, downloads started meanwhile") << "app" << "download-racing";
        QTest::newRow("application never ended, downloads started meanwhile") << "leakedapp" << "download-racing";
        // The other thread goes on calling while the program's static objects end: each start
        // is refused at once, over repeated runs.
        for (int run = 1; run <= 4; ++run) {
            QTest::addRow("application ends with main, downloads called throughout, run %d", run) << "app" << "download-calling";
            QTest::addRow("application never ended, downloads called throughout, run %d", run) << "leakedapp" << "download-calling";
        }
    }
    void programEndsPromptly()
    {
        QFETCH(QString, mode);
        QFETCH(QString, download);
        QProcess probe;
        // The probe's path comes from QV_SVC_EXIT_PROBE. Its stdout is read until it prints
        // "returning" or stops running, so the timer measures only the time from main returning to
        // the end of the process.
        probe.start(QStringLiteral(QV_SVC_EXIT_PROBE), {mode, download});
        QVERIFY(probe.waitForStarted());
        QByteArray out;
        while (!out.contains("returning") && probe.state() == QProcess::Running) {
            probe.waitForReadyRead(1000);
            out += probe.readAllStandardOutput();
        }
        QElapsedTimer ending;
        ending.start();
        QVERIFY2(out.contains("returning"), probe.readAllStandardError().constData());
        QVERIFY(probe.waitForFinished(30000));
        const qint64 ms = ending.elapsed();
        // The process must end normally with code 0; stderr is shown when it does not.
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QVERIFY2(probe.exitCode() == 0, probe.readAllStandardError().constData());
#ifdef QV_SANITIZED
        // The leak check at exit walks the whole heap: about 1.5 s more on its own.
        const qint64 bound = 6000;
#else
        // Bound on the time from "returning" to the end of the process in a build without
        // sanitizers.
        const qint64 bound = 2000;
#endif
        QVERIFY2(ms < bound, qPrintable(QStringLiteral("%1 ms").arg(ms)));
    }
};

QV_TEST_CLASS(TestSvcDownloadAtExit)
#include "tst_svc_download.moc"
