/*
 * Tests the service core: local-time text from CCommonUtil, observers of service events, the
 * configuration store's handling of text and secrets, and the journal, failure injection and log
 * kept by SvcTesting. Observers attach per event group and are called on a separate event thread.
 * SvcTesting::Raise queues an event, and WaitEvents returns once queued events have been
 * delivered. init resets the service and logs in as admin before each test, so configuration
 * starts from its defaults. storeBytes reads the store file and its -wal companion, so the secret
 * checks also cover data still held in the write-ahead log.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtConcurrent>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Records each event type and the thread that delivered it, under a lock because Update runs off
// the test thread.
class RecordingObserver : public IObserver<CEventBean>
{
public:
    void Update(CEventBean* e) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        types.append(e->type);
        threads.insert(std::this_thread::get_id());
    }
    std::mutex mutex;
    QList<int> types;
    std::set<std::thread::id> threads;
};

// Blocks inside Update until released, to show that Detach waits for it.
class BlockingObserver : public IObserver<CEventBean>
{
public:
    void Update(CEventBean*) override
    {
        // Sets entered and signals before waiting, so the test knows Update is running. The
        // predicate wait also handles a release that arrives early and spurious wakeups.
        std::unique_lock<std::mutex> lock(mutex);
        entered = true;
        cv.notify_all();
        cv.wait(lock, [&]() { return released; });
        finished = true;
    }
    std::mutex mutex;
    std::condition_variable cv;
    bool entered = false;
    bool released = false;
    std::atomic<bool> finished{false};
};

// Receives the alarm sound switch as an int, appended under a lock.
class IntObserver : public IObserver<int>
{
public:
    void Update(int* v) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        values.append(*v);
    }
    std::mutex mutex;
    QList<int> values;
};

// A file that cannot be opened is skipped, so an empty result means neither file was readable.
QByteArray storeBytes()
{
    QByteArray all;
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
        QFile f(SvcTesting::StorePath() + suffix);
        if (f.open(QIODevice::ReadOnly))
            all += f.readAll();
    }
    return all;
}

} // namespace

class TestSvcCore : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }

    void timeOfDayTextsAndLocalOffset()
    {
        // The suite runs in Europe/Berlin: standard offset one hour.
        const N_TIME_T t = QDateTime(QDate(2026, 7, 1), QTime(6, 5, 9)).toSecsSinceEpoch();
        // At 06:05:09 local time, the short form drops the seconds and the long form keeps them,
        // both zero-padded.
        QCOMPARE(CCommonUtil::GetLocalTimeString2(t), std::string("06:05"));
        QCOMPARE(CCommonUtil::GetLocalTimeString4(t), std::string("06:05:09"));
        // GetTimeZone gives the standard offset in hours. GetDST follows whether the current
        // moment falls in summer time.
        QCOMPARE(CCommonUtil::GetTimeZone(), 1);
        QCOMPARE(CCommonUtil::GetDST(), QDateTime::currentDateTime().isDaylightTime() ? 1 : 0);
    }

    // Rows reach both ends of the signed 32-bit range and times before the epoch, besides the DST
    // edges.
    void localTimeTextsMatchQtsLocalTime_data()
    {
        QTest::addColumn<qint64>("t");
        QTest::newRow("epoch") << qint64(0);
        QTest::newRow("before epoch") << qint64(-100000);
        QTest::newRow("earliest") << qint64(INT32_MIN);
        QTest::newRow("latest") << qint64(INT32_MAX);
        // Europe/Berlin: the last second of winter time, the first of summer time, and back.
        QTest::newRow("spring last") << qint64(1711846799);
        QTest::newRow("spring first") << qint64(1711846800);
        QTest::newRow("autumn last") << qint64(1729990799);
        QTest::newRow("autumn first") << qint64(1729990800);
        QTest::newRow("leap day") << qint64(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)).toSecsSinceEpoch());
    }

    void localTimeTextsMatchQtsLocalTime()
    {
        QFETCH(qint64, t);
        const QDateTime local = QDateTime::fromSecsSinceEpoch(t);
        const auto n = static_cast<N_TIME_T>(t);
        // All three helpers must match Qt's local formatting of the same instant, so they follow
        // the same DST changes.
        QCOMPARE(CCommonUtil::GetLocalTimeString(n), local.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
        QCOMPARE(CCommonUtil::GetLocalTimeString2(n), local.toString(QStringLiteral("HH:mm")).toStdString());
        QCOMPARE(CCommonUtil::GetLocalTimeString4(n), local.toString(QStringLiteral("HH:mm:ss")).toStdString());
    }

    void eventsArriveOnTheEventThreadForTheirGroup()
    {
        RecordingObserver a, b;
        CServiceManager* s = CServiceManager::GetInstance();
        QCOMPARE(s->AttachServiceEvent(&a, EVENT_GROUP_DEVICE), 0);
        std::list<tagEventGroup> groups{EVENT_GROUP_SESSION, EVENT_GROUP_PANE};
        // b is attached to two groups through the list overload. Each observer gets only its own
        // groups' events, in the order they were raised.
        QCOMPARE(s->AttachServiceEvent(&b, groups), 0);
        SvcTesting::Raise(EVENT_GROUP_DEVICE, CEventBean(35));
        SvcTesting::Raise(EVENT_GROUP_PANE, CEventBean(62));
        SvcTesting::Raise(EVENT_GROUP_SESSION, CEventBean(51));
        SvcTesting::WaitEvents();
        QCOMPARE(a.types, QList<int>{35});
        QCOMPARE(b.types, (QList<int>{62, 51}));
        // All of a's calls came from a single thread, and that thread is not the test thread.
        QCOMPARE(a.threads.size(), size_t(1));
        QVERIFY(a.threads.count(std::this_thread::get_id()) == 0);
        s->DetachServiceEvent(&a, EVENT_GROUP_DEVICE);
        s->DetachServiceEvent(&b, groups);
        // After detaching, a new device event does not reach a, so its count stays at 1.
        SvcTesting::Raise(EVENT_GROUP_DEVICE, CEventBean(35));
        SvcTesting::WaitEvents();
        QCOMPARE(a.types.size(), 1);
    }

    void detachWaitsForARunningUpdate()
    {
        BlockingObserver o;
        CServiceManager* s = CServiceManager::GetInstance();
        s->AttachServiceEvent(&o, EVENT_GROUP_DEVICE);
        SvcTesting::Raise(EVENT_GROUP_DEVICE, CEventBean(35));
        {
            // Waits until Update has started on the event thread and is blocked.
            std::unique_lock<std::mutex> lock(o.mutex);
            o.cv.wait(lock, [&]() { return o.entered; });
        }
        std::atomic<bool> detached{false};
        // Detach runs on another thread because it blocks while Update runs; calling it on this
        // thread would stall the test before the release below.
        std::thread t([&]() {
            s->DetachServiceEvent(&o, EVENT_GROUP_DEVICE);
            detached = true;
        });
        // The detach cannot finish while Update runs; releasing Update lets it return.
        QVERIFY(!detached);
        {
            std::lock_guard<std::mutex> lock(o.mutex);
            o.released = true;
        }
        o.cv.notify_all();
        t.join();
        QVERIFY(o.finished);
        QVERIFY(detached);
    }

    // The observer detaches itself inside Update. The call must return instead of waiting on its
    // own running Update, and the second event must not reach it.
    void detachFromInsideUpdateDoesNotDeadlock()
    {
        struct SelfDetach : IObserver<CEventBean>
        {
            void Update(CEventBean*) override
            {
                CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
                ++calls;
            }
            std::atomic<int> calls{0};
        } o;
        CServiceManager::GetInstance()->AttachServiceEvent(&o, EVENT_GROUP_DEVICE);
        SvcTesting::Raise(EVENT_GROUP_DEVICE, CEventBean(35));
        SvcTesting::Raise(EVENT_GROUP_DEVICE, CEventBean(35));
        SvcTesting::WaitEvents();
        QCOMPARE(o.calls.load(), 1);
    }

    void configurationRoundTripsAndResets()
    {
        CServiceManager* s = CServiceManager::GetInstance();
        CVideoParam v;
        QCOMPARE(s->GetSysConfig(SYS_CFG_VIDEO, &v), 0);
        // A freshly reset store returns default values. A set value reads back through both the
        // pointer and the reference overloads, and ResetSysConfig restores the defaults.
        QVERIFY(v == CVideoParam());
        v.nProcessMode = 3;
        v.nStreamPolicy = 1;
        QCOMPARE(s->SetSysConfig(SYS_CFG_VIDEO, &v), 0);
        CVideoParam back;
        s->GetSysConfig(SYS_CFG_VIDEO, back);
        QVERIFY(back == v);
        QCOMPARE(s->ResetSysConfig(SYS_CFG_VIDEO), 0);
        s->GetSysConfig(SYS_CFG_VIDEO, &back);
        QVERIFY(back == CVideoParam());

        CSnapshotParam snap;
        s->GetSysConfig(SYS_CFG_SNAPSHOT, &snap);
        // The default snapshot path ends in snapshot/.
        QVERIFY(QString::fromStdString(snap.strSnapPath).endsWith(QLatin1String("snapshot/")));

        std::string lang;
        QCOMPARE(s->GetSysConfig(SYS_CFG_LANGUAGE, &lang), 0);
        QCOMPARE(lang, std::string("Eng"));
        lang = "Chs";
        QCOMPARE(s->SetSysConfig(SYS_CFG_LANGUAGE, &lang), 0);
        std::string lang2;
        // The void* overload also works for strings. The language starts as Eng and reads Chs
        // after the set.
        s->GetSysConfig(SYS_CFG_LANGUAGE, static_cast<void*>(&lang2));
        QCOMPARE(lang2, std::string("Chs"));

        CCustomizedInfo info;
        QCOMPARE(s->GetSysConfig(SYS_CFG_CUSTOMIZED, &info), 0);
        QVERIFY(!info.strProductName.empty());
        // Customized info can be read and has a product name, but writing it fails.
        QVERIFY(s->SetSysConfig(SYS_CFG_CUSTOMIZED, &info) != 0);
        QVERIFY(s->GetSysConfig(SYS_CFG_VIDEO, &lang) != 0);   // wrong record for the section
    }

    // The value round-trips unchanged, and a later read of another section still works, so the
    // text did not alter the store.
    void textWithSqlSyntaxIsStoredAsText()
    {
        CServiceManager* s = CServiceManager::GetInstance();
        CStartupParam p;
        s->GetSysConfig(SYS_CFG_STARTUP, &p);
        p.strLoginUserName = "'); DROP TABLE config_sections;--";
        QCOMPARE(s->SetSysConfig(SYS_CFG_STARTUP, &p), 0);
        CStartupParam back;
        QCOMPARE(s->GetSysConfig(SYS_CFG_STARTUP, &back), 0);
        QCOMPARE(back.strLoginUserName, p.strLoginUserName);
        CVideoParam v;
        QCOMPARE(s->GetSysConfig(SYS_CFG_VIDEO, &v), 0);
    }

    void storedSecretsAreNotReadable()
    {
        CServiceManager* s = CServiceManager::GetInstance();
        CStartupParam p;
        s->GetSysConfig(SYS_CFG_STARTUP, &p);
        p.strLoginPassword = "Zebra-Secret-4711";
        p.strCloudPassword = "Cloud-Secret-0815";
        QCOMPARE(s->SetSysConfig(SYS_CFG_STARTUP, &p), 0);
        CEmailParam m;
        m.strPassword = "Mail-Secret-1234";
        QCOMPARE(s->SetSysConfig(SYS_CFG_EMAIL, &m), 0);

        CStartupParam back;
        s->GetSysConfig(SYS_CFG_STARTUP, &back);
        // Secrets read back in clear through GetSysConfig, yet the stored bytes contain none of
        // them.
        QCOMPARE(back.strLoginPassword, p.strLoginPassword);
        QCOMPARE(back.strCloudPassword, p.strCloudPassword);

        const QByteArray bytes = storeBytes();
        QVERIFY(!bytes.isEmpty());
        for (const char* secret : {"Zebra-Secret-4711", "Cloud-Secret-0815", "Mail-Secret-1234"})
            QVERIFY2(!bytes.contains(secret), secret);

        // The key file must have no read or write bit for group or others.
        const QString keyFile = QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + QStringLiteral("secret.key");
        QCOMPARE(QFileInfo(keyFile).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        QCOMPARE(CCommonUtil::Decrypt(CCommonUtil::Encrypt("abc")), std::string("abc"));
        // A value with the enc1: prefix that cannot be decrypted gives an empty string, not the
        // input.
        QVERIFY(CCommonUtil::Decrypt("enc1:garbage").empty());
    }

    void adminPasswordFileIsWrittenOnceAndPrivate()
    {
        const QString path = QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + QStringLiteral("admin_password.txt");
        QVERIFY(QFile::exists(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray first = f.readAll();
        f.close();
        QVERIFY(first.contains("admin"));
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        // The password is not in the store, only its hash.
        const QByteArray pw = first.mid(first.indexOf("password: ") + 10).trimmed();
        QVERIFY(!pw.isEmpty());
        QVERIFY(!storeBytes().contains(pw));
        SvcTesting::Reset();   // seeding again keeps the file written the first time
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), first);
    }

    void alarmSoundSwitchIsReportedOnChange()
    {
        IntObserver o;
        CServiceManager* s = CServiceManager::GetInstance();
        s->AlarmSoundAttachEvent(&o);
        CAlarmParam a;
        s->GetSysConfig(SYS_CFG_ALARM, &a);
        a.nEnableSound = 0;
        s->SetSysConfig(SYS_CFG_ALARM, &a);
        a.nRepeatTimes = 3;   // no change of the switch: no report
        s->SetSysConfig(SYS_CFG_ALARM, &a);
        a.nEnableSound = 1;
        s->SetSysConfig(SYS_CFG_ALARM, &a);
        // Reports arrive asynchronously, so the test waits before detaching. Only the two switch
        // changes arrive, 0 and then 1.
        SvcTesting::WaitEvents();
        s->AlarmSoundDetachEvent(&o);
        QCOMPARE(o.values, (QList<int>{0, 1}));
    }

    void journalRecordsCallsWithTheirThread()
    {
        CServiceManager* s = CServiceManager::GetInstance();
        SvcTesting::ClearJournal();
        CVideoParam v;
        s->GetSysConfig(SYS_CFG_VIDEO, &v);
        // The second read runs on a pool thread. The journal marks which call came from the GUI
        // thread and records each section argument as text, 0 and 102 here.
        QtConcurrent::run([s]() {
            CLogParam l;
            s->GetSysConfig(SYS_CFG_LOG, &l);
        }).waitForFinished();
        const QVector<SvcTesting::Call> calls = SvcTesting::Journal();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].op, QStringLiteral("GetSysConfig"));
        QCOMPARE(calls[0].args, QStringLiteral("0"));
        QVERIFY(calls[0].guiThread);
        QCOMPARE(calls[1].args, QStringLiteral("102"));
        QVERIFY(!calls[1].guiThread);
        QVERIFY(calls[0].threadId != calls[1].threadId);
    }

    void injectedFailuresApplyToTheNextCallsOnly()
    {
        CServiceManager* s = CServiceManager::GetInstance();
        // The count limits the failure to the next two calls; the third call works again.
        SvcTesting::FailNext(QStringLiteral("GetSysConfig"), 2001, 2);
        CVideoParam v;
        QCOMPARE(s->GetSysConfig(SYS_CFG_VIDEO, &v), 2001);
        QCOMPARE(s->GetSysConfig(SYS_CFG_VIDEO, &v), 2001);
        QCOMPARE(s->GetSysConfig(SYS_CFG_VIDEO, &v), 0);
    }

    void sysLogKeepsLinesForTests()
    {
        SvcTesting::ClearLog();
        // A log line is matched by text and level, so the line written at level 4 is not found at
        // level 3. The same line also goes to the log file under the data path.
        CServiceManager::GetInstance()->SysLog(1, 2, 4, "file.cpp", 12, std::string("pItem is null"));
        QVERIFY(SvcTesting::HasLog(QStringLiteral("pItem is null"), 4));
        QVERIFY(!SvcTesting::HasLog(QStringLiteral("pItem is null"), 3));
        QVERIFY(QFile::exists(QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + QStringLiteral("log/quorvex.log")));
    }

    // ToULongIp puts the first part in the top byte. A part over 255, fewer than four parts, or
    // text all give 0, the same value as 0.0.0.0.
    void commonUtilHelpers_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<qulonglong>("value");
        QTest::newRow("plain") << "192.168.1.10" << qulonglong(0xC0A8010AUL);
        QTest::newRow("zero") << "0.0.0.0" << qulonglong(0);
        QTest::newRow("max") << "255.255.255.255" << qulonglong(0xFFFFFFFFUL);
        QTest::newRow("too large") << "256.1.1.1" << qulonglong(0);
        QTest::newRow("short") << "1.2.3" << qulonglong(0);
        QTest::newRow("text") << "a.b.c.d" << qulonglong(0);
    }
    void commonUtilHelpers()
    {
        QFETCH(QString, ip);
        QFETCH(qulonglong, value);
        QCOMPARE(qulonglong(CCommonUtil::ToULongIp(ip.toStdString())), value);
        // Both path helpers return folders ending in '/', so callers append file names directly.
        QVERIFY(QString::fromStdString(CCommonUtil::GetModulePath()).endsWith(QLatin1Char('/')));
        QVERIFY(QString::fromStdString(CCommonUtil::GetDefaultDataPath()).endsWith(QLatin1Char('/')));
    }
};

QV_TEST_CLASS(TestSvcCore)
#include "tst_svc_core.moc"
