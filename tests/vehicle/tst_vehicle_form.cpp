// The vehicle module page: tabs by the permissions 24 to 27 in a fixed order, the resets of a
// refresh, and what closing the page stops and keeps.
#include "live_video_manager.h"
#include "vehicle_alarmrecordex.h"
#include "vehicle_configform.h"
#include "vehicle_form.h"
#include "vehicle_liveform.h"
#include "vehicle_recordalarm.h"
#include "vehicle_recordpassing.h"
#include "vehicle_test_util.h"
#include "video_play.h"
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

using namespace vehicletest;

namespace {

// The channel that refreshAndClose both plays in the live grid and names on every raised record,
// so each record matches the pane's subscription.
constexpr CHN_ID kLane1 = 177;

// Returns the tab titles in display order, or an empty list when the tab widget holds no tabs.
QStringList tabs(VehicleForm* page)
{
    QStringList out;
    for (int i = 0; i < page->Form()->tabWidget->count(); ++i)
        out << page->Form()->tabWidget->tabText(i);
    return out;
}

// Builds a record on kLane1 with the given flags and snapshot time and a 220x64 plate picture,
// then has the service raise it. A failed QVERIFY here returns only from this helper: the test is
// marked failed, but the caller goes on.
void raise(int flags, N_TIME_T t)
{
    CVehicleRecordLogInfo r;
    r.recordFlags = flags;
    r.channelId = uint32_t(kLane1);
    r.snapshotTime = t;
    r.plateNumber = "京B12345";
    r.platePicData = png(220, 64);
    QVERIFY(SvcTesting::RaiseVehicleRecord(r) > 0);
}

} // namespace

class TestVehicleForm : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every data row as well as every test function, so permissions set by one row
    // never reach the next.
    void init() { resetAndLogin(); }
    void cleanup() { settle(); }

    // The tabs keep the order 24, 25, 26, 27 whatever subset is held. For example, {25, 27} gives
    // Pass-Thru Records and then Alarm Records, with no gaps.
    void tabsByPermission_data()
    {
        QTest::addColumn<QList<int>>("held");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all") << QList<int>{24, 25, 26, 27}
                             << QStringList{"Realtime Monitoring", "Pass-Thru Records", "Vehicle Monitoring", "Alarm Records"};
        QTest::newRow("27 only") << QList<int>{27} << QStringList{"Alarm Records"};
        QTest::newRow("24 and 26") << QList<int>{24, 26} << QStringList{"Realtime Monitoring", "Vehicle Monitoring"};
        QTest::newRow("25 and 27") << QList<int>{25, 27} << QStringList{"Pass-Thru Records", "Alarm Records"};
        QTest::newRow("none") << QList<int>{} << QStringList{};
    }
    void tabsByPermission()
    {
        QFETCH(QList<int>, held);
        QFETCH(QStringList, expected);
        // A page that has just been built has no tabs and page id TAB_PAGE_NONE. Its tabs appear
        // only through RefreshPage.
        VehicleForm page;
        QCOMPARE(page.objectName(), QStringLiteral("VehicleForm"));
        QCOMPARE(page.GetPageId(), TAB_PAGE_NONE);
        QVERIFY(tabs(&page).isEmpty());
        page.resize(1600, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Sets all four permissions, granting just those in held, so every permission is decided
        // for this row.
        for (int p = 24; p <= 27; ++p)
            SvcTesting::SetSessionPermission(p, held.contains(p));
        const QList<QWidget*> pages{page.LiveForm(), page.PassingForm(), page.ConfigForm(), page.AlarmForm()};
        // The second round checks that a repeated refresh rebuilds the same tabs instead of adding
        // duplicates. The journal is cleared each round, so only that refresh's permission queries
        // are counted.
        for (int round = 0; round < 2; ++round) {
            SvcTesting::ClearJournal();
            page.RefreshPage();
            QCOMPARE(tabs(&page), expected);
            // QTabWidget reports -1 when it has no tabs; otherwise the first tab is current.
            QCOMPARE(page.Form()->tabWidget->currentIndex(), expected.isEmpty() ? -1 : 0);
            // Each refresh queries all four permissions once, in ascending order, held or not. Row
            // "27 only" still asks for 24, 25, 26 and 27.
            QCOMPARE(calls(QStringLiteral("SessionQueryUserPermission")),
                     (QStringList{QStringLiteral("24"), QStringLiteral("25"), QStringLiteral("26"), QStringLiteral("27")}));
            for (int i = 0; i < 4; ++i) {
                // Only the current tab's page is visible; a page without permission is hidden.
                const int tab = page.Form()->tabWidget->indexOf(pages[i]);
                // pages[i] belongs to permission 24 + i: live 24, passing 25, config 26, alarm 27.
                QCOMPARE(tab >= 0, held.contains(24 + i));
                // Row "25 and 27" traced: the passing form is tab 0 and visible, the alarm form is
                // tab 1 and hidden, and the live and config forms are absent and hidden.
                QCOMPARE(pages[i]->isVisible(), tab == 0);
            }
        }
    }

    // A refresh empties the live lists while the panes play on, and the record results; closing
    // the page ends the subscriptions and leaves four idle panes, but keeps the record results.
    void refreshAndClose()
    {
        VehicleForm page;
        page.resize(1600, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.RefreshPage();
        Ui::VehicleLiveForm* live = page.LiveForm()->Form();
        // Subscribing follows playback asynchronously, hence the wait of up to 5 s for kLane1 to
        // appear.
        live->oVideoPlay->OnPlayStream(kLane1, 0);
        QTRY_COMPARE_WITH_TIMEOUT(page.LiveForm()->SubscribedChannels(), QList<qint64>{kLane1}, 5000);
        // Flags 3 places the record both in the thumbnail list and in the alarm table, so one
        // record gives one entry in each.
        raise(3, 1700000000);
        settle();
        QTRY_COMPARE(live->listWidget->count(), 1);
        QCOMPARE(live->tableViewAlarm->model()->rowCount(), 1);

        // The widgets belong to the same passing form across refreshes, so this reference still
        // serves the checks after RefreshPage and ClosePage.
        const VehicleRecordQuery::Widgets& passing = page.PassingForm()->widgets();
        // Brings the passing page to the front before its query button is clicked.
        page.Form()->tabWidget->setCurrentWidget(page.PassingForm());
        QTest::mouseClick(passing.queryBtn, Qt::LeftButton);
        QTRY_VERIFY(passing.tableWidget->rowCount() > 0);

        // Cleared so that the SmartSubscribeClear check below sees only this refresh.
        SvcTesting::ClearJournal();
        page.RefreshPage();
        QCOMPARE(live->listWidget->count(), 0);
        QCOMPARE(live->tableViewAlarm->model()->rowCount(), 0);
        QCOMPARE(passing.tableWidget->rowCount(), 0);
        // Pane 0 still reports the playType it had while playing, and no SmartSubscribeClear was
        // sent, so a refresh leaves the live subscriptions alone.
        QCOMPARE(live->oVideoPlay->Pane(0)->GetPlayStatus().playType, 2);
        QCOMPARE(calls(QStringLiteral("SmartSubscribeClear")), QStringList());

        page.Form()->tabWidget->setCurrentWidget(page.PassingForm());
        QTest::mouseClick(passing.queryBtn, Qt::LeftButton);
        QTRY_VERIFY(passing.tableWidget->rowCount() > 0);
        // The query results are kept here to show that closing the page does not clear them.
        const int results = passing.tableWidget->rowCount();
        // A record 60 s later, raised after the refresh, still arrives in the live list through
        // the subscription that was kept.
        raise(3, 1700000060);
        settle();
        QTRY_COMPARE(live->listWidget->count(), 1);

        SvcTesting::ClearJournal();
        page.ClosePage();
        // Closing sends exactly one SmartSubscribeClear, with an empty argument.
        QCOMPARE(calls(QStringLiteral("SmartSubscribeClear")), QStringList{QString()});
        QVERIFY(SvcTesting::SmartSubscriptions(1).empty());
        QCOMPARE(int(live->oVideoPlay->CurLayout()), 3);
        for (int i = 0; i < 4; ++i)
            QTRY_COMPARE_WITH_TIMEOUT(live->oVideoPlay->Pane(i)->GetPlayStatus().playType, 0, 5000);
        QCOMPARE(passing.tableWidget->rowCount(), results);
        QCOMPARE(live->listWidget->count(), 1);
    }
};

QV_TEST_CLASS(TestVehicleForm)
#include "tst_vehicle_form.moc"
