/*
 * Tests the passenger-flow search of the service manager and the sub-device list. A search is
 * started with AvSearchPassengerFlow, which hands back a handle. Progress, data and stop then go
 * through that handle, and once stopped the handle is refused. SvcTesting hooks finish or hold the
 * simulated searches and set fixed counts, and init pins the service clock so that counting stops
 * at a known time. fetch wraps the whole sequence for tests that only need the data.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_alarm.h"
#include "svc_testing_passenger.h"
#include <QDateTime>

namespace {

constexpr CHN_ID kEntrance = 102;   // counting, behind NVR Main
constexpr CHN_ID kReception = 103;  // counting, behind NVR Main
constexpr CHN_ID kStairs = 104;     // no counting flag
constexpr CHN_ID kLobby = 110;      // counting
constexpr CHN_ID kParkingExit = 171; // counting, offline

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

N_TIME_T at(const QString& text)
{
    // Parses local time in the given format and converts it to epoch seconds.
    return N_TIME_T(QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")).toSecsSinceEpoch());
}

CTrafficStatisticsCond cond(std::list<CHN_ID> channels, int unit, N_TIME_T start, N_TIME_T end)
{
    CTrafficStatisticsCond c;
    c.channels = channels;
    // Kind 2 is the only kind these tests expect to be accepted; the kind 3 row is refused.
    c.statKind = 2;
    // In these tests unit 0 counts minutes, 1 hours, 2 days and 3 months, as the rows and unit
    // counts show.
    c.timeUnit = unit;
    c.startTime = start;
    c.endTime = end;
    return c;
}

std::list<CTrafficStatisticsData> fetch(CTrafficStatisticsCond c)
{
    long long handle = 0;
    std::list<CTrafficStatisticsData> data;
    // A refused search returns an empty list and leaves no handle to stop.
    if (svcm()->AvSearchPassengerFlow(c, handle) != 0)
        return data;
    // Finishing every search first makes the data complete; the progress value read next is not
    // checked.
    SvcTesting::FinishPassengerSearches(true);
    unsigned percent = 0;
    svcm()->AvGetTreafficSearchPro(handle, percent);
    svcm()->AvGetTrafficData(handle, data);
    // Stopping frees the handle; LivePassengerSearches counts only searches that have not been
    // stopped.
    svcm()->AvStopTrafficSearch(handle);
    return data;
}

} // namespace

class TestSvcPassenger : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
        // Pinned to 18:30, so the hours after it on that day stay empty.
        SvcTesting::PinCurTime(at(QStringLiteral("2024-05-20 18:30:00")));
    }
    void cleanup() { SvcTesting::Reset(); }

    void clockIsPinned()
    {
        QCOMPARE(CCommonUtil::GetCurTime(), at(QStringLiteral("2024-05-20 18:30:00")));
        SvcTesting::UnpinCurTime();
        // Once unpinned, the service clock follows the wall clock within two seconds.
        QVERIFY(qAbs(qint64(CCommonUtil::GetCurTime()) - QDateTime::currentSecsSinceEpoch()) <= 2);
    }

    void conditionsChecked_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("channels");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("code");
        // At most 60 units are allowed: an hour in minutes passes, while an end even one second
        // into a sixty-first minute gives 14. Kind 3, unit 4, no channel, or a start equal to the
        // end give 2.
        QTest::newRow("sixty minutes") << 2 << 0 << true << "2024-05-20 10:00:00" << "2024-05-20 11:00:00" << 0;
        QTest::newRow("sixty-one minutes") << 2 << 0 << true << "2024-05-20 10:00:00" << "2024-05-20 11:01:00" << 14;
        QTest::newRow("part of a sixty-first minute") << 2 << 0 << true << "2024-05-20 10:00:00" << "2024-05-20 11:00:01" << 14;
        QTest::newRow("sixty months") << 2 << 3 << true << "2020-01-01 00:00:00" << "2025-01-01 00:00:00" << 0;
        QTest::newRow("sixty-one months") << 2 << 3 << true << "2020-01-01 00:00:00" << "2025-02-01 00:00:00" << 14;
        QTest::newRow("kind 3") << 3 << 1 << true << "2024-05-20 00:00:00" << "2024-05-21 00:00:00" << 2;
        QTest::newRow("unit 4") << 2 << 4 << true << "2024-05-20 00:00:00" << "2024-05-21 00:00:00" << 2;
        QTest::newRow("no channel") << 2 << 1 << false << "2024-05-20 00:00:00" << "2024-05-21 00:00:00" << 2;
        QTest::newRow("start at end") << 2 << 1 << true << "2024-05-20 00:00:00" << "2024-05-20 00:00:00" << 2;
    }
    void conditionsChecked()
    {
        QFETCH(int, kind);
        QFETCH(int, unit);
        QFETCH(bool, channels);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, code);
        CTrafficStatisticsCond c = cond(channels ? std::list<CHN_ID>{kLobby} : std::list<CHN_ID>{}, unit, at(start), at(end));
        c.statKind = kind;
        long long handle = 0;
        QCOMPARE(svcm()->AvSearchPassengerFlow(c, handle), code);
        // Only an accepted search leaves a live search behind.
        QCOMPARE(SvcTesting::LivePassengerSearches(), code == 0 ? 1 : 0);
    }

    void needsLoginAndPermission()
    {
        CTrafficStatisticsCond c = cond({kLobby}, 1, at("2024-05-20 00:00:00"), at("2024-05-21 00:00:00"));
        long long handle = 0;
        // With permission 13 off the search gives 2026; with it on again the search starts, and
        // after logout it gives 2001.
        QVERIFY(SvcTesting::SetUserPermission(QStringLiteral("admin"), 13, false));
        QCOMPARE(svcm()->AvSearchPassengerFlow(c, handle), 2026);
        QVERIFY(SvcTesting::SetUserPermission(QStringLiteral("admin"), 13, true));
        QCOMPARE(svcm()->AvSearchPassengerFlow(c, handle), 0);
        svcm()->SessionLogout();
        QCOMPARE(svcm()->AvSearchPassengerFlow(c, handle), 2001);
    }

    void progressRisesAndHandlesEnd()
    {
        CTrafficStatisticsCond c = cond({kLobby}, 1, at("2024-05-20 00:00:00"), at("2024-05-21 00:00:00"));
        long long a = 0, b = 0;
        QCOMPARE(svcm()->AvSearchPassengerFlow(c, a), 0);
        QCOMPARE(svcm()->AvSearchPassengerFlow(c, b), 0);
        // Each search gets its own handle.
        QVERIFY(a != b);
        unsigned percent = 1000;
        QCOMPARE(svcm()->AvGetTreafficSearchPro(a, percent), 0);
        // A fresh search reads below 100, then climbs to exactly 100 within the 5 s wait.
        QVERIFY(percent < 100);
        // Over about two seconds the search reaches exactly 100.
        QTRY_VERIFY_WITH_TIMEOUT((svcm()->AvGetTreafficSearchPro(a, percent), percent == 100), 5000);
        // Handle b is not finished, so it reads the held 40.
        SvcTesting::HoldPassengerSearches(40);
        QCOMPARE(svcm()->AvGetTreafficSearchPro(b, percent), 0);
        QCOMPARE(percent, 40u);
        // After the stop, handle a is unknown: progress, data and a second stop all return 8, and
        // only b is still live.
        QCOMPARE(svcm()->AvStopTrafficSearch(a), 0);
        QCOMPARE(svcm()->AvGetTreafficSearchPro(a, percent), 8);
        std::list<CTrafficStatisticsData> data;
        QCOMPARE(svcm()->AvGetTrafficData(a, data), 8);
        QCOMPARE(svcm()->AvStopTrafficSearch(a), 8);
        QCOMPARE(SvcTesting::LivePassengerSearches(), 1);
    }

    void heldSearchGivesItsFirstUnits()
    {
        CTrafficStatisticsCond c = cond({kLobby}, 1, at("2024-05-20 00:00:00"), at("2024-05-21 00:00:00"));
        long long handle = 0;
        QCOMPARE(svcm()->AvSearchPassengerFlow(c, handle), 0);
        // Held at 50, the 24-hour search has produced only its first 12 hourly units; the other 12
        // are zero in both directions.
        SvcTesting::HoldPassengerSearches(50);
        std::list<CTrafficStatisticsData> data;
        QCOMPARE(svcm()->AvGetTrafficData(handle, data), 0);
        QCOMPARE(int(data.size()), 1);
        const CTrafficStatisticsData& d = data.front();
        QCOMPARE(d.unitCount, 24u);
        uint firstHalf = 0, secondHalf = 0;
        for (int i = 0; i < 12; ++i)
            firstHalf += d.entered[i];
        for (int i = 12; i < 24; ++i)
            secondHalf += d.entered[i] + d.left[i];
        QVERIFY(firstHalf > 0);
        QCOMPARE(secondHalf, 0u);
    }

    void recordsPerChannelInOrder()
    {
        // Records keep the order of the channels in the condition, the unknown 999999 included; a
        // week in days gives 7 units, and every record without result 1 holds only zeros.
        const auto data = fetch(cond({kLobby, kStairs, kParkingExit, 999999, kEntrance}, 2,
                                     at("2024-05-13 00:00:00"), at("2024-05-20 00:00:00")));
        QCOMPARE(int(data.size()), 5);
        QList<CHN_ID> ids;
        QList<int> results;
        for (const CTrafficStatisticsData& d : data) {
            ids << d.channelId;
            results << d.result;
            QCOMPARE(d.unitCount, 7u);
            if (d.result != 1)
                for (int i = 0; i < 60; ++i)
                    QVERIFY(d.entered[i] == 0 && d.left[i] == 0);
        }
        QCOMPARE(ids, (QList<CHN_ID>{kLobby, kStairs, kParkingExit, 999999, kEntrance}));
        // Counting, no counting flag, offline, unknown, counting.
        QCOMPARE(results, (QList<int>{1, 0, 0, 0, 1}));
        QCOMPARE(QString::fromStdString(data.front().channelName), QStringLiteral("Lobby Camera"));
        // Weekends are quieter: 2024-05-18 and 19 against the weekdays before.
        const CTrafficStatisticsData& lobby = data.front();
        // Units 5 and 6 are the last two days of the searched week.
        QVERIFY(lobby.entered[5] + lobby.entered[6] < lobby.entered[0] + lobby.entered[1]);
    }

    void countsAddUpAndStopAtNow()
    {
        // Every hour of today until now, and the day as a whole.
        const auto hours = fetch(cond({kReception}, 1, at("2024-05-20 00:00:00"), at("2024-05-21 00:00:00")));
        // The same day in day units must equal the sum of its 24 hours, and the 60 minutes from
        // 08:00 must add up to hour 8.
        const auto day = fetch(cond({kReception}, 2, at("2024-05-20 00:00:00"), at("2024-05-21 00:00:00")));
        const auto minutes = fetch(cond({kReception}, 0, at("2024-05-20 08:00:00"), at("2024-05-20 09:00:00")));
        uint entered = 0, left = 0, morning = 0, morningMinutes = 0;
        for (int i = 0; i < 24; ++i) {
            entered += hours.front().entered[i];
            left += hours.front().left[i];
        }
        for (int i = 0; i < 60; ++i)
            morningMinutes += minutes.front().entered[i];
        morning = hours.front().entered[8];
        QCOMPARE(day.front().entered[0], entered);
        QCOMPARE(day.front().left[0], left);
        QCOMPARE(morningMinutes, morning);
        // Now is 18:30: the half hour from 18:00 is counted, nothing after.
        for (int i = 19; i < 24; ++i)
            QCOMPARE(hours.front().entered[i] + hours.front().left[i], 0u);
        // Hour 8 must beat hour 3, and hour 18 must have leavers, even though only half of it lies
        // before the pinned time.
        QVERIFY(hours.front().entered[8] > hours.front().entered[3]);   // morning peak
        QVERIFY(hours.front().left[18] > 0);
    }

    void monthsFromTheStart()
    {
        // Sets 2 entering and 3 leaving per hour over the first two months, so the month units
        // come out as days x 24 x rate: 31 x 24 x 2 = 1488 and 29 x 24 x 3 = 2088. The third month
        // lies outside the set range and gives a different total.
        SvcTesting::SetPassengerCounts(kLobby, at("2024-01-01 00:00:00"), at("2024-03-01 00:00:00"), 2, 3);
        const auto months = fetch(cond({kLobby}, 3, at("2024-01-01 00:00:00"), at("2024-04-01 00:00:00")));
        const CTrafficStatisticsData& d = months.front();
        QCOMPARE(d.unitCount, 3u);
        QCOMPARE(d.entered[0], 31u * 24 * 2);
        QCOMPARE(d.left[1], 29u * 24 * 3);   // 2024 is a leap year
        QVERIFY(d.entered[2] != 31u * 24 * 2);
    }

    void subDevicesOfRecorder()
    {
        std::list<CDeviceBean> devices;
        // Device 101 lists four sub-devices in id order; id 110 gives an empty list and an unknown
        // id gives 8.
        QCOMPARE(svcm()->GetSubDevList(101, devices), 0);
        QList<DEV_ID> ids;
        for (const CDeviceBean& d : devices)
            ids << d.deviceId;
        QCOMPARE(ids, (QList<DEV_ID>{102, 103, 104, 105}));
        devices.clear();
        QCOMPARE(svcm()->GetSubDevList(110, devices), 0);
        QVERIFY(devices.empty());
        QCOMPARE(svcm()->GetSubDevList(987654, devices), 8);
    }
};

QV_TEST_CLASS(TestSvcPassenger)
#include "tst_svc_passenger.moc"
