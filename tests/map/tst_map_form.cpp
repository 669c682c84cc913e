/*
 * Tests the MapForm page: which modes each user gets, what a user switch does, how e-map events
 * 53, 54 and 58 reach the view, that device events act only while the page is shown, and locating
 * a channel and blinking alarms. Events are raised through SvcTesting::Raise and reach the page
 * later, so the checks that follow them poll with QTRY. Helpers find a push button by its text,
 * list the names of the shown items, and raise an e-map event carrying two values.
 */
#include "custom_check.h"
#include "custom_iconbtn.h"
#include "map_form.h"
#include "map_graphicsitem.h"
#include "map_test_util.h"
#include "map_widget.h"
#include "qv_test.h"
#include "svc_testing_face.h"
#include <QPushButton>

using namespace maptest;

namespace {
// Returns the first descendant push button whose text matches exactly, or nullptr when there is
// none. Callers use the result without a null check.
QPushButton* buttonWithText(QWidget* w, const QString& text)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

QStringList itemNames(MapWidget* view)
{
    QStringList out;
    for (MapGraphicsItem* i : view->Items())
        out << QString::fromStdString(i->Point().name);
    return out;
}

// The two values go into CEventBean after the type; mapEvents passes a map id first and then a
// flag.
void raise(int type, long long a = 0, long long b = 0)
{
    SvcTesting::Raise(EVENT_GROUP_EMAP, CEventBean(type, a, b));
}
} // namespace

// The e-map page: modes by permission, tool strip, events and locating a channel.
class TestMapForm : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    // admin and operator1 keep both modes and open in review. operator2 and operator3, as held,
    // get no mode buttons, stay in review and see no map. Granting operator2 review for the
    // session brings back the Map mode. Granting operator3 Edit E-map while taking review away
    // leaves only Edit Map, and the page opens in edit mode.
    void modesByPermission_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("grantEdit");   // Edit E-map granted (map review follows it)
        QTest::addColumn<int>("sessionReview"); // map review of the session: 1 given, 0 taken, -1 as held
        QTest::addColumn<bool>("mapBtn");
        QTest::addColumn<bool>("editBtn");
        QTest::addColumn<bool>("review");
        QTest::addColumn<bool>("hasMap");
        QTest::newRow("admin") << "admin" << false << -1 << true << true << true << true;
        QTest::newRow("operator1") << "operator1" << false << -1 << true << true << true << true;
        QTest::newRow("review only") << "operator2" << false << 1 << true << false << true << true;
        QTest::newRow("only edit") << "operator3" << true << 0 << false << true << false << true;
        QTest::newRow("operator2") << "operator2" << false << -1 << false << false << true << false;
        QTest::newRow("operator3") << "operator3" << false << -1 << false << false << true << false;
    }
    void modesByPermission()
    {
        QFETCH(QString, user);
        QFETCH(bool, grantEdit);
        QFETCH(int, sessionReview);
        QFETCH(bool, mapBtn);
        QFETCH(bool, editBtn);
        QFETCH(bool, review);
        QFETCH(bool, hasMap);
        // The user permission is changed before LoginAs, and the session permission only after
        // LoginAs has started the session it belongs to.
        if (grantEdit)
            QVERIFY(SvcTesting::SetUserPermission(user, 3, true));
        QCOMPARE(SvcTesting::LoginAs(user), 0);
        if (sessionReview >= 0)
            SvcTesting::SetSessionPermission(4, sessionReview == 1);
        MapForm page;
        page.resize(1400, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QPushButton* mapMode = buttonWithText(&page, "Map");
        QPushButton* editMode = buttonWithText(&page, "Edit Map");
        QCOMPARE(mapMode->isVisible(), mapBtn);
        QCOMPARE(editMode->isVisible(), editBtn);
        QCOMPARE(page.IsReview(), review);
        QCOMPARE(page.View()->ReviewMode(), review);
        QCOMPARE(page.View()->CurrentMap().id != -1, hasMap);
        QWidget* previewPanel = page.findChild<QWidget*>("previewPanel");
        QWidget* editPanel = page.findChild<QWidget*>("editPanel");
        // The preview panel shows only in review with a map, and the edit panel only in edit mode
        // with a map.
        QCOMPARE(previewPanel->isVisible(), review && hasMap);
        QCOMPARE(editPanel->isVisible(), !review && hasMap);
        if (review && hasMap) {
            QVERIFY(mapMode->isChecked());
            QVERIFY(page.findChild<CustomIconBtn*>("btnSel")->isVisible());
            QVERIFY(!page.findChild<CustomIconBtn*>("btnClearSel")->isEnabled());
            QVERIFY(page.findChild<CustomIconBtn*>("btnClearAlarm")->isVisible());
            QVERIFY(page.findChild<CustomCheck*>("cbVideo")->isVisible());
            QVERIFY(!page.findChild<CustomCheck*>("cbAlarm")->isVisible());
            QVERIFY(!page.findChild<CustomCheck*>("cbDoor")->isVisible());
            QCOMPARE(QString::fromStdString(page.View()->CurrentMap().name), QStringLiteral("Headquarters"));
            QVERIFY(itemNames(page.View()).contains("Lobby Camera"));
        }
        if (!review) {
            QVERIFY(editMode->isChecked());
            for (const char* name : {"btnAddArea", "btnEdit", "btnDel"})
                QVERIFY(page.findChild<CustomIconBtn*>(name)->isVisible());
            QVERIFY(page.View()->acceptDrops());
        } else {
            QVERIFY(!page.View()->acceptDrops());
        }
        // Without a map, locating must fail; the catcher takes any message so that it cannot reach
        // the next test.
        if (!hasMap) {
            PopCatcher pops;
            QVERIFY(!page.LocateChnOnMap(110));
        }
    }

    // Entering edit mode as admin and then switching to operator3, who has no map as held, must
    // bring RefreshPage back to review with no map open and no items.
    void userSwitchLeavesNoEditMode()
    {
        MapForm page;
        page.show();
        editModeByButton(page);
        QCOMPARE(SvcTesting::LoginAs("operator3"), 0);
        page.RefreshPage();
        QVERIFY(page.IsReview());
        QCOMPARE(page.View()->CurrentMap().id, -1LL);
        QVERIFY(page.View()->Items().isEmpty());
    }

    void mapEvents()
    {
        MapForm page;
        page.resize(1400, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        MapWidget* view = page.View();
        QCOMPARE(view->CurrentMap().id, 1LL);
        // 53 with id 0 reloads the top-level map.
        SvcTesting::ClearJournal();
        raise(53, 0, 0);
        QTRY_VERIFY(calls("EmapGetHotZone").contains("0"));
        // 53 for a map not shown does nothing; a reload of the shown one keeps the selection.
        view->Items().at(0)->setSelected(true);
        const COMMON_ID selected = view->Items().at(0)->Point().id;
        SvcTesting::ClearJournal();
        // The event for map 3 comes first while map 1 is shown. Waiting for the EmapGetElement
        // calls of the second event means that the first has been handled by then, and none of the
        // calls may ask for 3.
        raise(53, 3, 0);
        raise(53, 1, 0);
        QTRY_VERIFY(!calls("EmapGetElement").isEmpty());
        QVERIFY(!calls("EmapGetElement").contains("3"));
        QCOMPARE(view->CurrentMap().id, 1LL);
        bool kept = false;
        for (MapGraphicsItem* i : view->Items())
            if (i->Point().id == selected)
                kept = i->isSelected();
        QVERIFY(kept);
        // 53 with a value shows that map even when another one is shown.
        raise(53, 3, 1);
        QTRY_COMPARE(view->CurrentMap().id, 3LL);
        // 58 reloads the page: back to the first top-level map.
        SvcTesting::ClearJournal();
        raise(58);
        QTRY_COMPARE(view->CurrentMap().id, 1LL);
        QVERIFY(calls("EmapGetHotZone").contains("0"));
    }

    // The wait lets the channel refresh from the first showing finish. While the page is hidden,
    // device events 35 and 34 must not start a channel refresh, and e-map event 54 must start an
    // alarm refresh. Shown again, the refresh finishes, and event 35 starts a new one.
    void resourceEventsOnlyWhileShown()
    {
        MapForm page;
        page.resize(1400, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        MapWidget* view = page.View();
        QTRY_VERIFY(!view->ChnRefreshPending());
        page.hide();
        SvcTesting::Raise(EVENT_GROUP_DEVICE, CEventBean(35));
        SvcTesting::Raise(EVENT_GROUP_DEVICE, CEventBean(34, 110, 0));
        raise(54);   // a later event that acts: the earlier ones were handled before it
        QTRY_VERIFY(view->AlarmRefreshPending());
        QVERIFY(!view->ChnRefreshPending());
        page.show();
        QTRY_VERIFY(!view->ChnRefreshPending());
        SvcTesting::Raise(EVENT_GROUP_DEVICE, CEventBean(35));
        QTRY_VERIFY(view->ChnRefreshPending());
    }

    // Channel 117 is on no map: locating fails with one message of kind 1 and leaves map 1 shown.
    // Channel 113 lies on map 3, so locating it switches to map 3 and selects that spot alone.
    void locateChannel()
    {
        MapForm page;
        page.resize(1400, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        {
            PopCatcher pops;
            QVERIFY(!page.LocateChnOnMap(117));
            QCOMPARE(pops.texts(), QStringList{"The channel is not added on any map."});
            QCOMPARE(pops.kinds(), QList<int>{1});
        }
        QCOMPARE(page.View()->CurrentMap().id, 1LL);
        QVERIFY(page.LocateChnOnMap(113));   // PTZ Dome lies on Main Building
        QCOMPARE(page.View()->CurrentMap().id, 3LL);
        QStringList selected;
        for (MapGraphicsItem* i : page.View()->Items())
            if (i->isSelected())
                selected << QString::fromStdString(i->Point().name);
        QCOMPARE(selected, QStringList{"PTZ Dome"});
    }

    void blinkingAlarmedHotSpot()
    {
        MapForm page;
        page.resize(1400, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QStringList alarmed;
        for (MapGraphicsItem* i : page.View()->Items())
            if (i->HasAlarm())
                alarmed << QString::fromStdString(i->Point().name);
        QCOMPARE(alarmed, (QStringList{"Lobby Camera"}));
        // A new alarm on another hot spot reaches the map through event 54.
        QVERIFY(SvcTesting::SetEmapAlarms(20, 1));
        // The lambda runs again on every poll, for up to 5000 ms, until spot 20 reports its alarm.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&]() {
                for (MapGraphicsItem* i : page.View()->Items())
                    if (i->Point().id == 20)
                        return i->HasAlarm();
                return false;
            }(),
            5000);
        // Edit mode shows no alarms.
        editModeByButton(page);
        // Once edit mode is entered, no item may show an alarm or its dot.
        for (MapGraphicsItem* i : page.View()->Items())
            QVERIFY(!i->HasAlarm() && !i->DotShown());
    }

private:
    // Switches the page to edit mode through the visible Edit Map button. A failed QVERIFY here
    // ends only this helper, and the failure is still recorded.
    void editModeByButton(MapForm& page)
    {
        QPushButton* edit = buttonWithText(&page, "Edit Map");
        QVERIFY(edit->isVisible());
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(!page.IsReview());
    }
};
QV_TEST_CLASS(TestMapForm)
#include "tst_map_form.moc"
