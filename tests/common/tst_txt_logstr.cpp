/*
 * Tests TxtLogStr, a singleton table of log-message templates for codes 0 to 121 whose numbered %
 * markers are filled with QString::arg. wholeTable scans a wide code range and checks the count,
 * the marker numbering and the few repeated texts. exactTemplates compares chosen texts and
 * out-of-range codes, and filling shows that arguments land by marker number in templates where %2
 * comes before %1.
 */
#include "qv_test.h"
#include "txt_logstr.h"
#include <QRegularExpression>
#include <climits>

class TestTxtLogStr : public QObject
{
    Q_OBJECT
private slots:
    void wholeTable()
    {
        const TxtLogStr* t = TxtLogStr::GetInstance();
        // Two calls return the same pointer, so the table is one shared instance.
        QCOMPARE(TxtLogStr::GetInstance(), t);
        QMap<int, QString> found;
        for (int code = -1000; code <= 10000; ++code) {
            const QString text = t->GetText(code);
            if (!text.isEmpty())
                found.insert(code, text);
        }
        QCOMPARE(found.size(), 122);
        // 122 texts with first key 0 and last key 121 mean every code from 0 to 121 has a text and
        // no other scanned code does.
        QCOMPARE(found.firstKey(), 0);
        QCOMPARE(found.lastKey(), 121);

        // The pattern captures the single digit after a percent sign.
        const QRegularExpression marker(QStringLiteral("%(\\d)"));
        QList<int> none, trailingBlank, secondFirst;
        for (auto it = found.constBegin(); it != found.constEnd(); ++it) {
            const QString& text = it.value();
            QSet<int> numbers;
            for (auto m = marker.globalMatch(text); m.hasNext();)
                numbers.insert(m.next().captured(1).toInt());
            // Markers are %1 up to %n without gaps, each once.
            QCOMPARE(text.count('%'), numbers.size());
            // Requiring each number from 1 to n rules out gaps: a text with %1 and %3 has two
            // distinct numbers but lacks 2 and fails here, while a repeated %1 fails the count
            // above.
            for (int n = 1; n <= numbers.size(); ++n)
                QVERIFY2(numbers.contains(n), qPrintable(text));
            if (numbers.isEmpty())
                none << it.key();
            if (text.endsWith(' '))
                trailingBlank << it.key();
            // A template counts as reordered when %2 appears before %1, as in the device templates
            // from 61 to 76.
            if (numbers.contains(2) && text.indexOf("%2") < text.indexOf("%1"))
                secondFirst << it.key();
            QVERIFY2(!text.startsWith(' ') && !text.endsWith(QLatin1String("  ")), qPrintable(text));
        }
        QCOMPARE(none.size(), 26);
        // All six templates with a trailing blank are also reordered ones.
        QCOMPARE(trailingBlank, (QList<int>{64, 68, 69, 70, 71, 76}));
        QCOMPARE(secondFirst, (QList<int>{61, 62, 63, 64, 66, 67, 68, 69, 70, 71, 75, 76}));
        QVERIFY(found.value(45).contains("%5"));

        // Codes 118 to 121 repeat 114 to 117 and code 90 repeats 42, five repeats in all, which
        // leaves 117 distinct texts.
        for (int code = 114; code <= 117; ++code)
            QCOMPARE(found.value(code + 4), found.value(code));
        QCOMPARE(found.value(90), found.value(42));
        QSet<QString> distinct(found.cbegin(), found.cend());
        QCOMPARE(distinct.size(), 122 - 5);
    }

    void exactTemplates_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << QStringLiteral("User %1 login, result: succeeded");
        QTest::newRow("1") << 1 << QStringLiteral("User %1 login, result: failed, cause: incorrect password (%2)");
        QTest::newRow("2") << 2 << QStringLiteral("User %1 logout, result: succeeded");
        QTest::newRow("3") << 3 << QStringLiteral("add device(%1)(%2)");
        QTest::newRow("11") << 11 << QStringLiteral("edit user(%1)(%2)");
        QTest::newRow("12") << 12 << QStringLiteral("alarm-triggered storage(%1)");
        QTest::newRow("21") << 21 << QStringLiteral("add %1 alarm-triggered %2 live view configuration");
        QTest::newRow("33") << 33 << QStringLiteral("add %1 alarm-triggered sending email configuration");
        QTest::newRow("36") << 36 << QStringLiteral("add Storage Device(%1)");
        QTest::newRow("39") << 39 << QStringLiteral("modify the system configuration items(%1)(%2)");
        QTest::newRow("42") << 42 << QStringLiteral("start live view(%1)");
        QTest::newRow("45") << 45 << QStringLiteral("start playback(%1)(start time:%2 %3, end time:%4 %5)");
        QTest::newRow("52") << 52 << QStringLiteral("snapshot(%1)");
        QTest::newRow("61") << 61 << QStringLiteral("set preset(%2) for device[%1]");
        QTest::newRow("63") << 63 << QStringLiteral("activate preset (%2) for device [%1]");
        QTest::newRow("64") << 64 << QStringLiteral("set home position(%2) for device[%1] ");
        QTest::newRow("65") << 65 << QStringLiteral("cancel home position");
        QTest::newRow("68") << 68 << QStringLiteral("start recording patrol route(%2) for device[%1] ");
        QTest::newRow("71") << 71 << QStringLiteral("stop patrol route(%2) for device[%1] ");
        QTest::newRow("75") << 75 << QStringLiteral("set System Time(%2) for device[%1]");
        QTest::newRow("76") << 76 << QStringLiteral("set NTP Server(%2) for device[%1] ");
        QTest::newRow("77") << 77 << QStringLiteral("configure storage resource(%1) for camera(%2)");
        QTest::newRow("84") << 84 << QStringLiteral("add video wall(%1)");
        QTest::newRow("90") << 90 << QStringLiteral("start live view(%1)");
        QTest::newRow("95") << 95 << QStringLiteral("add hot spot (%1)");
        QTest::newRow("102") << 102 << QStringLiteral("modify the system configuration (Video)");
        QTest::newRow("112") << 112 << QStringLiteral("modify the system configuration (File Management)");
        QTest::newRow("113") << 113 << QStringLiteral("modify the system configuration (Language)");
        QTest::newRow("114") << 114 << QStringLiteral("add %1 alarm-triggered %2 playing on video wall configuration");
        QTest::newRow("117") << 117 << QStringLiteral("alarm triggered playing on video wall(%1)");
        QTest::newRow("118") << 118 << QStringLiteral("add %1 alarm-triggered %2 playing on video wall configuration");
        QTest::newRow("121") << 121 << QStringLiteral("alarm triggered playing on video wall(%1)");
        // Codes outside 0 to 121, at either end and at the int limits, return an empty string
        // rather than a fallback.
        QTest::newRow("122") << 122 << QString();
        QTest::newRow("-1") << -1 << QString();
        QTest::newRow("INT_MIN") << INT_MIN << QString();
        QTest::newRow("INT_MAX") << INT_MAX << QString();
    }
    void exactTemplates()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(TxtLogStr::GetInstance()->GetText(code), text);
    }

    // Arguments go in by number: the device of the reordered templates is passed first.
    void filling_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("61 preset") << 61 << QStringList{"Gate cam", "3"} << "set preset(3) for device[Gate cam]";
        // The trailing blank of template 76 survives filling and is part of the expected sentence.
        QTest::newRow("76 ntp") << 76 << QStringList{"NVR-1", "pool.ntp.org"} << "set NTP Server(pool.ntp.org) for device[NVR-1] ";
        QTest::newRow("45 five") << 45 << QStringList{"Lobby", "2026-01-02", "08:00:00", "2026-01-02", "09:00:00"}
                                 << "start playback(Lobby)(start time:2026-01-02 08:00:00, end time:2026-01-02 09:00:00)";
    }
    void filling()
    {
        QFETCH(int, code);
        QFETCH(QStringList, args);
        QFETCH(QString, sentence);
        QString text = TxtLogStr::GetInstance()->GetText(code);
        // QString::arg with several string arguments puts the first into the lowest-numbered
        // marker wherever it stands, so for 61 "Gate cam" goes to %1 after "device[" and "3" goes
        // to %2 inside "preset(".
        if (args.size() == 2)
            text = text.arg(args[0], args[1]);
        else
            text = text.arg(args[0], args[1], args[2], args[3], args[4]);
        QCOMPARE(text, sentence);
    }
};

QV_TEST_CLASS(TestTxtLogStr)
#include "tst_txt_logstr.moc"
