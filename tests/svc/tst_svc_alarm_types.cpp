/*
 * Tests how the service manager reports alarm types. GetAlarmType fills a caller's list with the
 * codes of one alarm group. InitAlarmSubType replaces the two switchable lists that the panel and
 * access-control groups report. Before each test, init resets the service and logs in as admin, so
 * the seeded panel and door lists are in place. The helper types() and the groups test put -7 into
 * the output list first, to show the call clears the list before filling it. The SvcTesting
 * journal is read to check the arguments exactly as they were passed in.
 */
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"

class TestSvcAlarmTypes : public QObject
{
    Q_OBJECT

    CServiceManager* svc() { return CServiceManager::GetInstance(); }
    // Returns one group's codes and ignores the result code. The -7 placed first would remain in
    // the list if GetAlarmType appended without clearing.
    std::list<long long> types(tagAlarmGroupType group)
    {
        std::list<long long> codes{-7};   // a stale entry must not survive
        svc()->GetAlarmType(group, codes);
        return codes;
    }

private slots:
    // Runs before each test function and each data row. A failed login fails the test right here,
    // before the test body runs.
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }

    // Each row pairs a raw group number with the expected result and the exact code order. Groups
    // 5009 and 4999 must give 2 together with an empty list, so the -7 is cleared even when the
    // call fails.
    void groups_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("result");
        QTest::addColumn<QList<long long>>("codes");
        QTest::newRow("device") << 5000 << 0 << QList<long long>{1, 9, 11, 12, 14, 16, 18, 19, 22, 23, 24};
        QTest::newRow("alarm input") << 5004 << 0 << QList<long long>{601, 602};
        QTest::newRow("panel, seeded") << 5005 << 0 << QList<long long>{100101, 100102, 100103};
        QTest::newRow("door, seeded") << 5006 << 0 << QList<long long>{100401, 100402, 100403};
        QTest::newRow("bells") << 5007 << 0 << QList<long long>{0, 1};
        QTest::newRow("event") << 5008 << 0 << QList<long long>{1200};
        QTest::newRow("none") << 5009 << 2 << QList<long long>{};
        QTest::newRow("empty") << 4999 << 2 << QList<long long>{};
    }
    void groups()
    {
        QFETCH(int, group);
        QFETCH(int, result);
        QFETCH(QList<long long>, codes);
        std::list<long long> got{-7};
        // The int column is cast back to the enum, so values with no enumerator, such as 4999,
        // reach the service unchanged.
        QCOMPARE(svc()->GetAlarmType(static_cast<tagAlarmGroupType>(group), got), result);
        QCOMPARE(QList<long long>(got.begin(), got.end()), codes);
    }

    // Every alarm type stands in one group only; VCA types are the 900s.
    void fixedGroupsDoNotOverlap()
    {
        QSet<long long> seen;
        // Only these groups are checked against each other. A code seen twice fails the test, with
        // the code as the message.
        for (int g : {5000, 5001, 5002, 5003, 5004, 5008})
            for (long long t : types(static_cast<tagAlarmGroupType>(g))) {
                QVERIFY2(!seen.contains(t), qPrintable(QString::number(t)));
                seen.insert(t);
            }
        // Each VCA code must lie between 903 and 922 inclusive. An empty VCA list would pass this
        // loop.
        for (long long t : types(ALARM_GROUP_VCA))
            QVERIFY(t >= 903 && t <= 922);
    }

    // Both lists are replaced at once, in order, repeated codes dropped; preparing the store
    // keeps them.
    void switchedOnSubTypes()
    {
        // 7 appears twice and 4294967298 is beyond 32 bits. The expected {7, 3, 4294967298} shows
        // that the first occurrence is kept and 64-bit codes pass through whole.
        std::list<long long> panel{7, 3, 7, 4294967298LL};
        std::list<long long> door{100500};
        QCOMPARE(svc()->InitAlarmSubType(panel, door), 0);
        QCOMPARE(types(ALARM_GROUP_ALARM_PANEL), (std::list<long long>{7, 3, 4294967298LL}));
        QCOMPARE(types(ALARM_GROUP_ACCESS_CTRL), (std::list<long long>{100500}));
        // Keeps the arguments of the last InitAlarmSubType entry. They still show the repeated 7,
        // so repeats are dropped only in the stored list, not in what was recorded.
        QString args;
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            if (c.op == QLatin1String("InitAlarmSubType"))
                args = c.args;
        QCOMPARE(args, QStringLiteral("[7,3,7,4294967298], [100500]"));
        std::list<long long> none;
        // An empty panel list is accepted and clears the panel group; it is not treated as leaving
        // the group unchanged.
        QCOMPARE(svc()->InitAlarmSubType(none, door), 0);
        QVERIFY(types(ALARM_GROUP_ALARM_PANEL).empty());
        QCOMPARE(svc()->AlarmInitSubType(), 0);
        QVERIFY(types(ALARM_GROUP_ALARM_PANEL).empty());
        QCOMPARE(types(ALARM_GROUP_ACCESS_CTRL), (std::list<long long>{100500}));
    }

    // FailNext makes the next InitAlarmSubType return 3. Both groups must still report their
    // seeded codes afterwards, so a failed call replaces neither list.
    void failureKeepsTheLists()
    {
        SvcTesting::FailNext(QStringLiteral("InitAlarmSubType"), 3);
        std::list<long long> panel{1};
        std::list<long long> door;
        QCOMPARE(svc()->InitAlarmSubType(panel, door), 3);
        QCOMPARE(types(ALARM_GROUP_ALARM_PANEL), (std::list<long long>{100101, 100102, 100103}));
        QCOMPARE(types(ALARM_GROUP_ACCESS_CTRL), (std::list<long long>{100401, 100402, 100403}));
    }
};

QV_TEST_CLASS(TestSvcAlarmTypes)
#include "tst_svc_alarm_types.moc"
