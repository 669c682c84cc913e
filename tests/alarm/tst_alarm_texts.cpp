/*
 * Checks the AlarmRecordForm lookups that turn alarm types, levels, groups, bell types and
 * acknowledgement states into display texts and colours, along with its text-width helper. init
 * resets SvcTesting before each test, and each lookup test clears the log so that only the
 * warnings of the call under test are seen. Unknown types and levels must return an empty text and
 * log an invalid-value warning, while the group, bell and colour lookups must stay silent.
 */
#include "qv_test.h"
#include "alarmrecord_form.h"
#include "svc_testing.h"
#include <QPainter>
#include <QPixmap>

// The one vocabulary of alarm texts and colours.
class TestAlarmTexts : public QObject
{
    Q_OBJECT

private slots:
    void init() { SvcTesting::Reset(); }

    // Each row gives a type, a sub-type, the expected text and whether the invalid-type warning is
    // logged.
    void typeTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<qlonglong>("subType");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("logged");
        QTest::newRow("1") << 1 << -1LL << "Disk Offline" << false;
        QTest::newRow("24") << 24 << 0LL << "Temperature Alarm Cleared" << false;
        QTest::newRow("502 ignores its sub-type") << 502 << 100101LL << "Motion Detection Ended" << false;
        QTest::newRow("922") << 922 << -1LL << "Object Removed" << false;
        QTest::newRow("1200") << 1200 << -1LL << "Manual Alarm" << false;
        // For 701 and 801 a known sub-type gives its own name, and a refused one falls back to the
        // group name without any warning.
        QTest::newRow("701 named") << 701 << 100102LL << "Zone Tamper" << false;
        QTest::newRow("701 refused") << 701 << 100199LL << "Alarm Control Panel" << false;
        QTest::newRow("801 named") << 801 << 100401LL << "Door Forced Open" << false;
        QTest::newRow("801 refused") << 801 << -1LL << "Door Access Control" << false;
        // Types outside the table give an empty text, and these are the only rows that log.
        QTest::newRow("2") << 2 << -1LL << "" << true;
        QTest::newRow("0") << 0 << -1LL << "" << true;
        QTest::newRow("700") << 700 << -1LL << "" << true;
        QTest::newRow("1201") << 1201 << -1LL << "" << true;
        QTest::newRow("-5") << -5 << -1LL << "" << true;
    }
    void typeTexts()
    {
        QFETCH(int, type);
        QFETCH(qlonglong, subType);
        QFETCH(QString, text);
        QFETCH(bool, logged);
        SvcTesting::ClearLog();
        QCOMPARE(AlarmRecordForm::GetAlarmTypeText(type, subType), text);
        const QString line = QStringLiteral("Invalid alarm type [%1]").arg(type);
        // HasLog with 4 must find the warning exactly for the rows marked logged.
        QCOMPARE(SvcTesting::HasLog(line, 4), logged);
    }

    // Two texts of one operation in one expression stay apart.
    void textsByValue()
    {
        // Each call returns its own string, so two texts joined in one expression keep both
        // values.
        const QString both = AlarmRecordForm::GetAlarmTypeText(1, -1) + "|" + AlarmRecordForm::GetAlarmTypeText(19, -1);
        QCOMPARE(both, QStringLiteral("Disk Offline|Device Offline"));
    }

    void levels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        // Levels 0 to 4 show as Level 1 to Level 5, one above the stored number, each with its own
        // colour; 5 and -1 fall outside and get an empty text and white.
        QTest::newRow("0") << 0 << "Level 1" << QColor(255, 0, 0);
        QTest::newRow("1") << 1 << "Level 2" << QColor(250, 66, 9);
        QTest::newRow("2") << 2 << "Level 3" << QColor(255, 120, 0);
        QTest::newRow("3") << 3 << "Level 4" << QColor(254, 173, 16);
        QTest::newRow("4") << 4 << "Level 5" << QColor(255, 206, 57);
        QTest::newRow("5") << 5 << "" << QColor(255, 255, 255);
        QTest::newRow("-1") << -1 << "" << QColor(255, 255, 255);
    }
    void levels()
    {
        QFETCH(int, level);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        SvcTesting::ClearLog();
        QCOMPARE(AlarmRecordForm::GetAlarmLevelText(level), text);
        // The text lookup warns exactly when it returns empty, yet the colour lookup never logs,
        // not even for an invalid level, and every colour it returns is opaque.
        QCOMPARE(SvcTesting::HasLog(QStringLiteral("Invalid alarm level [%1]").arg(level), 4), text.isEmpty());
        SvcTesting::ClearLog();
        QCOMPARE(AlarmRecordForm::GetAlarmLevelColor(level), colour);
        QCOMPARE(AlarmRecordForm::GetAlarmLevelColor(level).alpha(), 255);
        QVERIFY(!SvcTesting::HasLog(QStringLiteral("Invalid alarm level"), -1));
    }

    void groupsStatesBells()
    {
        SvcTesting::ClearLog();
        const QStringList groups{"Device", "System", "Video Channel", "VCA", "Alarm Input", "Alarm Control Panel",
                                 "Door Access Control", "External Alarm", "Event"};
        // Group codes 5000 to 5008 index the list by their offset from 5000; 4999 and 5009, just
        // past each end, give an empty text.
        for (int g = 5000; g <= 5008; ++g)
            QCOMPARE(AlarmRecordForm::GetAlarmGroupTypeText(g), groups[g - 5000]);
        QCOMPARE(AlarmRecordForm::GetAlarmGroupTypeText(4999), QString());
        QCOMPARE(AlarmRecordForm::GetAlarmGroupTypeText(5009), QString());
        QCOMPARE(AlarmRecordForm::GetEmergencyBellTypeText(0), QStringLiteral("Seho Emergency Bell"));
        QCOMPARE(AlarmRecordForm::GetEmergencyBellTypeText(1), QStringLiteral("Hitec Emergency Bell"));
        QCOMPARE(AlarmRecordForm::GetEmergencyBellTypeText(2), QString());
        // None of the group or bell lookups writes to the log, not even the unknown ones.
        QVERIFY(SvcTesting::LogLines().isEmpty());
        QCOMPARE(AlarmRecordForm::GetAlarmStatusText(true), QStringLiteral("Acknowledged"));
        QCOMPARE(AlarmRecordForm::GetAlarmStatusText(false), QStringLiteral("Not Acknowledged"));
    }

    void textWidth()
    {
        QPixmap pm(200, 50);
        QPainter p(&pm);
        QFont f = p.font();
        f.setPointSize(20);
        p.setFont(f);
        // The longer string must measure wider than the shorter one.
        const int wide = AlarmRecordForm::GetTextWidth(&p, QStringLiteral("Level 5 Level 5"));
        const int narrow = AlarmRecordForm::GetTextWidth(&p, QStringLiteral("Level 5"));
        QVERIFY(narrow > 0 && wide > narrow);
        // The reference font uses the family the painter actually resolved, at the same size, and
        // the helper must match the bounding rectangle's inclusive span, right minus left plus
        // one.
        QFont font(p.fontInfo().family());
        font.setPointSize(20);
        const QRect r = QFontMetrics(font).boundingRect(QStringLiteral("Level 5"));
        QCOMPARE(narrow, r.right() - r.left() + 1);
    }
};

QV_TEST_CLASS(TestAlarmTexts)
#include "tst_alarm_texts.moc"
