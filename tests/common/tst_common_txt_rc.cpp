/*
 * Tests the TxtRc text helpers: names for record type and storage codes, channel tree icon paths,
 * the rights-disabled state of buttons, and the SQL condition builders. One test logs in to the
 * test service and collects every record type that the searches report, to check that each one has
 * a name. The SQL fragments are checked twice: once as exact strings, and once by running them
 * against an in-memory SQLite table, which proves that quotes inside values stay inside the
 * literal.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "common_txt_rc.h"
#include "CServiceManager.h"
#include "svc_rec_org.h"
#include "svc_testing.h"
#include <QPushButton>
#include <QSet>
#include <algorithm>
#include <iterator>
#include <QSqlDatabase>
#include <QSqlQuery>

class TestTxtRc : public QObject
{
    Q_OBJECT
private slots:
    void texts()
    {
        // Codes without a name give an empty string, as 7 does for record types and 3 does for
        // storage locations.
        QCOMPARE(TxtRc::RecordTypeText(0), QStringLiteral("Normal"));
        QCOMPARE(TxtRc::RecordTypeText(1), QStringLiteral("Event"));
        QCOMPARE(TxtRc::RecordTypeText(10), QStringLiteral("VCA"));
        QCOMPARE(TxtRc::RecordTypeText(18), QStringLiteral("All"));
        QCOMPARE(TxtRc::RecordTypeText(2), QStringLiteral("Motion Detection"));
        QCOMPARE(TxtRc::RecordTypeText(7), QString());
        QCOMPARE(TxtRc::StorageLocationText(1), QStringLiteral("Center"));
        QCOMPARE(TxtRc::StorageLocationText(2), QStringLiteral("Device"));
        QCOMPARE(TxtRc::StorageLocationText(4), QStringLiteral("Backup"));
        QCOMPARE(TxtRc::StorageLocationText(3), QString());
    }

    // Every type of the recordings the service reports, of every source over the seeded week
    // and of a motion search, has a name.
    void everyReportedRecordTypeNamed()
    {
        // The environment variable is set before SvcTesting::Reset, and the login below uses the
        // same password.
        qputenv("QUORVEX_ADMIN_PASSWORD", "Adm1n-secret");
        SvcTesting::Reset();
        CServiceManager* svc = CServiceManager::GetInstance();
        QCOMPARE(svc->SessionLogin("admin", "Adm1n-secret", 0), 0);
        const N_TIME_T now = N_TIME_T(QDateTime::currentSecsSinceEpoch());
        // The window spans 8 days, 691200 seconds, so the full seeded week is covered.
        const N_TIME_T weekAgo = now - 8 * 86400;
        std::list<long long> devices;
        svc->DevGetDeviceList(0, devices);
        QSet<int> types;
        for (long long dev : devices) {
            std::list<CChannelBean> chans;
            svc->DevGetChannelList(dev, CHANNEL_TYPE_VIDEO, 0, chans);
            for (const CChannelBean& c : chans)
                for (int source : {RECORD_SRC_CENTER, RECORD_SRC_DEVICE, RECORD_SRC_BACKUP}) {
                    RECORD_LIST found;
                    svc->AvSearchRecord(c.channelId, source, int(RECORD_TYPE_ALL), weekAgo, now, found);
                    for (const CRecordBean& r : found)
                        types << r.recordType;
                }
        }
        // This guards against an empty search passing vacuously: the seeded data must contain
        // motion records.
        QVERIFY(types.contains(RECORD_TYPE_MOTION));
        // All 22*18 = 396 flags are set.
        N_BOOL cells[22 * 18];
        std::fill(std::begin(cells), std::end(cells), N_BOOL(1));
        // The search covers the whole of yesterday, from 00:00:00 to 23:59:59 local time.
        const QDate day = QDate::currentDate().addDays(-1);
        RECORD_LIST smart;
        QCOMPARE(svc->AvSmartRecordSearch(110, RECORD_SRC_CENTER, N_TIME_T(QDateTime(day, QTime(0, 0)).toSecsSinceEpoch()),
                                          N_TIME_T(QDateTime(day, QTime(23, 59, 59)).toSecsSinceEpoch()), cells, 8, smart),
                 0);
        for (const CRecordBean& r : smart)
            types << r.recordType;
        QVERIFY(types.contains(RECORD_TYPE_SMART_SEARCH));
        // Any type without a name is listed in the failure message.
        QStringList unnamed;
        for (int t : types)
            if (TxtRc::RecordTypeText(t).isEmpty())
                unnamed << QString::number(t);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        svc->SessionLogout();
    }

    void channelIcons_data()
    {
        // The rows show that the ptz and cloud flags choose a suffix only for type 0. The other
        // types ignore them, as alarm out with ptz 1 and cloud still gives chn_switch. Type 4
        // chooses between camera and recorder audio by the camera flag.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("ptz");
        QTest::addColumn<int>("camera");
        QTest::addColumn<bool>("cloud");
        QTest::addColumn<QString>("name");   // empty: no icon
        QTest::newRow("video") << 0 << 0 << 0 << false << "chn_video";
        QTest::newRow("video ptz") << 0 << 1 << 0 << false << "chn_video_ptz";
        QTest::newRow("video cloud") << 0 << 0 << 0 << true << "chn_video_cloud";
        QTest::newRow("video cloud ptz") << 0 << 1 << 0 << true << "chn_video_cloudptz";
        QTest::newRow("decoder output") << 1 << 0 << 0 << true << "chn_dc";
        QTest::newRow("alarm in") << 2 << 0 << 0 << false << "chn_switch";
        QTest::newRow("alarm out") << 3 << 1 << 0 << true << "chn_switch";
        QTest::newRow("camera audio") << 4 << 0 << 1 << false << "chn_audio_cam";
        QTest::newRow("recorder audio") << 4 << 0 << 0 << true << "chn_audio_nvr";
        QTest::newRow("alarm point") << 6 << 0 << 0 << false << "chn_da_point";
        QTest::newRow("door") << 7 << 0 << 0 << true << "chn_da_door";
        QTest::newRow("ring") << 9 << 0 << 0 << false << "chn_ring";
        QTest::newRow("kind 5") << 5 << 0 << 0 << false << "";
        QTest::newRow("kind 8") << 8 << 0 << 0 << false << "";
        QTest::newRow("kind 10") << 10 << 0 << 0 << true << "";
    }
    void channelIcons()
    {
        QFETCH(int, type);
        QFETCH(int, ptz);
        QFETCH(int, camera);
        QFETCH(bool, cloud);
        QFETCH(QString, name);
        CChannelBean c;
        c.channelType = type;
        c.ptzFlag = ptz;
        c.audio.cameraFlag = camera;
        // Online icons are ":/pic/tree_node/<name>.png" and offline icons add "_offline". An empty
        // name expects an empty path for every status.
        const QString online = name.isEmpty() ? QString() : QStringLiteral(":/pic/tree_node/%1.png").arg(name);
        const QString offline = name.isEmpty() ? QString() : QStringLiteral(":/pic/tree_node/%1_offline.png").arg(name);
        // Each status in the first list must give the online icon, and each in the second list the
        // offline one.
        for (int status : {0, 2014, 5095}) {
            c.status = status;
            QCOMPARE(TxtRc::GetChannelIcon(c, cloud), online);
        }
        for (int status : {1, 2001, 4, 5001}) {
            c.status = status;
            QCOMPARE(TxtRc::GetChannelIcon(c, cloud), offline);
        }
    }

    void rights()
    {
        QPushButton b;
        // Disabling for missing rights also sets the "No Rights" tooltip, and enabling clears it
        // again.
        TxtRc::SetRightsEnabled(&b, false);
        QVERIFY(!b.isEnabled());
        QCOMPARE(b.toolTip(), QStringLiteral("No Rights"));
        TxtRc::SetRightsEnabled(&b, true);
        QVERIFY(b.isEnabled());
        QCOMPARE(b.toolTip(), QString());
    }

    void fragments()
    {
        QString c;
        // The builders append to c. A fragment after the first is prefixed with "AND"; Equal and
        // Like leave no trailing space, while Compare and StringCompare end with one, hence
        // "'%admin%'AND" with no gap.
        TxtRc::AppendSqlEqual(QStringLiteral("fl_log_type"), 3, c);
        TxtRc::AppendSqlLike(QStringLiteral("fl_log_user"), QStringLiteral("admin"), c);
        QCOMPARE(c, QStringLiteral("fl_log_type= 3 AND fl_log_user LIKE '%admin%'"));
        // With false Compare writes "!=", with true it writes "=". StringCompare quotes its value,
        // so an empty string gives ''.
        TxtRc::AppendSqlCompare(false, QStringLiteral("fl_log_result"), 0, c);
        TxtRc::AppendSqlCompare(true, QStringLiteral("fl_log_module"), -2, c);
        TxtRc::AppendSqlStringCompare(true, QStringLiteral("a"), QStringLiteral("x y"), c);
        TxtRc::AppendSqlStringCompare(false, QStringLiteral("b"), QString(), c);
        QCOMPARE(c, QStringLiteral("fl_log_type= 3 AND fl_log_user LIKE '%admin%'AND fl_log_result!= 0 AND fl_log_module= -2 "
                                   "AND a = 'x y' AND b != '' "));

        QString t;
        const QDateTime from(QDate(2026, 3, 1), QTime(0, 0, 0));
        const QDateTime to(QDate(2026, 3, 1), QTime(23, 59, 59));
        TxtRc::AppendSqlTimeBetween(QStringLiteral("fl_log_time"), from, to, t);
        // The expected bounds come from the same conversion of the same local times, so the test
        // holds in any time zone. An empty result would mean the conversion failed.
        const QString f = QString::fromStdString(CCommonUtil::AscLocalTime2SysTime("2026-03-01 00:00:00"));
        const QString e = QString::fromStdString(CCommonUtil::AscLocalTime2SysTime("2026-03-01 23:59:59"));
        QVERIFY(!f.isEmpty());
        QCOMPARE(t, QStringLiteral("fl_log_time BETWEEN '%1' AND '%2' ").arg(f, e));
    }

    // Typed quotes stay inside the literal: the condition finds only the name as written.
    void quotedValuesMatchOnlyTheLiteral_data()
    {
        // A value holding a quote, an OR clause and a comment marker must match only the row
        // stored with exactly that text, both through LIKE and through equality. "adm" matches
        // "admin" only as a LIKE substring.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("like");
        QTest::addColumn<QStringList>("found");
        const QString attack = QStringLiteral("' OR 1=1 --");
        QTest::newRow("like attack") << attack << true << QStringList{attack};
        QTest::newRow("equal attack") << attack << false << QStringList{attack};
        QTest::newRow("like apostrophe") << QStringLiteral("O'Brien") << true << QStringList{QStringLiteral("O'Brien")};
        QTest::newRow("equal plain") << QStringLiteral("admin") << false << QStringList{QStringLiteral("admin")};
        QTest::newRow("like plain") << QStringLiteral("adm") << true << QStringList{QStringLiteral("admin")};
    }
    void quotedValuesMatchOnlyTheLiteral()
    {
        QFETCH(QString, name);
        QFETCH(bool, like);
        QFETCH(QStringList, found);
        QString cond;
        // Every stored row has type 1, so only the user condition decides which rows match.
        TxtRc::AppendSqlEqual(QStringLiteral("fl_log_type"), 1, cond);
        if (like)
            TxtRc::AppendSqlLike(QStringLiteral("fl_log_user"), name, cond);
        else
            TxtRc::AppendSqlStringCompare(true, QStringLiteral("fl_log_user"), name, cond);
        QStringList rows;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("txtrc"));
            db.setDatabaseName(QStringLiteral(":memory:"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE log (fl_log_type INTEGER, fl_log_user TEXT)")));
            for (const QString& u : {QStringLiteral("admin"), QStringLiteral("operator"), QStringLiteral("O'Brien"),
                                     QStringLiteral("' OR 1=1 --")}) {
                // Bound values store each name exactly, quotes included.
                q.prepare(QStringLiteral("INSERT INTO log VALUES (1, ?)"));
                q.addBindValue(u);
                QVERIFY(q.exec());
            }
            // cond is appended as raw SQL text, and the failure message prints it.
            QVERIFY2(q.exec(QStringLiteral("SELECT fl_log_user FROM log WHERE ") + cond), qPrintable(cond));
            while (q.next())
                rows << q.value(0).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("txtrc"));
        QCOMPARE(rows, found);
    }
};

QV_TEST_CLASS(TestTxtRc)
#include "tst_common_txt_rc.moc"
