/*
 * Exercises the map page with SetReviewMode(true) in effect, through MapWidget, MapForm and the
 * dialogs they open. It covers type filters, alarm refresh and clearing, finding an element, the
 * alarm text window, the selection list, playback and live view. Tests call widget slots by name
 * with QMetaObject::invokeMethod, answer dialogs through SeamAnswer and collect message boxes with
 * PopCatcher. Results are checked through the service and its call journal. chooseFromSelection
 * simulates finishing a rubber-band selection; the dialog that follows is answered by the
 * SeamAnswer the test set up beforehand.
 */
#include "custom_check.h"
#include "map_alarmdlg.h"
#include "map_form.h"
#include "map_graphicsitem.h"
#include "map_playbackdlg.h"
#include "map_sellist.h"
#include "map_test_util.h"
#include "map_widget.h"
#include "playback_form.h"
#include "playback_video_chn_panel.h"
#include "qv_test.h"
#include "txt_errcode.h"
#include "alarmrecord_form.h"
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

using namespace maptest;

namespace {
MapGraphicsItem* itemOf(MapWidget* view, long long id)
{
    // Linear search of the view's items by element id. It returns nullptr when the id is absent,
    // and callers dereference the result directly, so the id must be on the loaded map.
    for (MapGraphicsItem* i : view->Items())
        if (i->Point().id == id)
            return i;
    return nullptr;
}

struct ReviewView
{
    MapWidget view;
    ReviewView()
    {
        view.resize(1000, 700);
        view.show();
        view.LoadRootMap();
        view.SetReviewMode(true);
    }
    // Calls the named MapWidget slot with one bool; since the view lives in this thread,
    // invokeMethod runs the slot before returning.
    void filter(const char* slot, bool on) { QMetaObject::invokeMethod(&view, slot, Q_ARG(bool, on)); }
};

QStringList lines(QTextEdit* edit)
{
    QStringList out;
    // Every block is kept, including empty ones, so the alarm window's trailing blank lines are
    // compared too.
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

// Selects the items, ends a rubber band and answers the list with the button named.
void chooseFromSelection(MapWidget* view, const QList<long long>& ids, const char* button)
{
    // OnSelect(true) must switch the view to rubber-band drag. The release on the viewport then
    // ends the band, after which the selection list is answered by the caller's SeamAnswer.
    for (long long id : ids)
        itemOf(view, id)->setSelected(true);
    QMetaObject::invokeMethod(view, "OnSelect", Q_ARG(bool, true));
    QCOMPARE(view->dragMode(), QGraphicsView::RubberBandDrag);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    Q_UNUSED(button);
}
} // namespace

// Review mode: filters, alarms, finding elements, the selection list, live view and playback.
class TestMapMonitor : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void filtersHideHotSpotsOnly()
    {
        ReviewView r;
        r.filter("OnVideoFilter", false);
        r.filter("OnAlarmFilter", false);
        r.filter("OnDoorFilter", false);
        // With all three filters off, exactly the hot spots (type 0) are hidden and every hot zone
        // stays visible.
        for (MapGraphicsItem* i : r.view.Items())
            QCOMPARE(i->isVisible(), i->Point().type != 0);
        // Each filter brings back only its own kind: video shows 20 while 25 and 26 stay hidden,
        // and the door filter then shows 26 only.
        r.filter("OnVideoFilter", true);
        QVERIFY(itemOf(&r.view, 20)->isVisible());
        QVERIFY(!itemOf(&r.view, 25)->isVisible());
        QVERIFY(!itemOf(&r.view, 26)->isVisible());
        r.filter("OnDoorFilter", true);
        QVERIFY(itemOf(&r.view, 26)->isVisible());
        QVERIFY(!itemOf(&r.view, 25)->isVisible());
    }

    void alarmEventsRefreshOnce()
    {
        MapForm form;
        form.resize(1400, 800);
        form.show();
        QVERIFY(form.IsReview());
        const int items = form.View()->Items().size();
        QTest::qWait(700);   // the page's own start-up refreshes are over
        SvcTesting::ClearJournal();
        QElapsedTimer clock;
        clock.start();
        // Two events raised back to back must lead to a single refresh.
        SvcTesting::Raise(EVENT_GROUP_EMAP, CEventBean(54));
        SvcTesting::Raise(EVENT_GROUP_EMAP, CEventBean(54));
        QTRY_VERIFY(SvcTesting::CountCalls(QStringLiteral("EmapGetRelatedAlarm")) > 0);
        // The first EmapGetRelatedAlarm call comes no sooner than about half a second after the
        // events.
        QVERIFY(clock.elapsed() >= 490);
        QTest::qWait(800);
        // After the wait, the call count equals the number of items: one query per item, from one
        // refresh.
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("EmapGetRelatedAlarm")), items);
    }

    void clearAlarm()
    {
        ReviewView r;
        // Element 20 gets two alarms, and the refresh makes its item report them.
        QVERIFY(SvcTesting::SetEmapAlarms(20, 2));
        QMetaObject::invokeMethod(&r.view, "OnRefreshAlarm");
        QVERIFY(itemOf(&r.view, 20)->HasAlarm());
        PopCatcher pops;
        // With only 21 selected, which has no alarm, the user gets a prompt and no clear call is
        // made.
        itemOf(&r.view, 21)->setSelected(true);
        QMetaObject::invokeMethod(&r.view, "OnClearAlarm");
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Please select the hot spot(s) where an alarm is being reported.")});
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("EmapClearAlarm")), 0);
        itemOf(&r.view, 20)->setSelected(true);
        // With 20 also selected, the next EmapClearAlarm fails with the injected code and that
        // code's text is shown. The retry succeeds and leaves no related alarm on 20.
        SvcTesting::FailNext(QStringLiteral("EmapClearAlarm"), 2026);
        QMetaObject::invokeMethod(&r.view, "OnClearAlarm");
        QCOMPARE(pops.texts().last(), TxtErrCode::GetInstance()->GetText(2026));
        QMetaObject::invokeMethod(&r.view, "OnClearAlarm");
        QCOMPARE(pops.texts().last(), QStringLiteral("Alarm cleared successfully."));
        std::list<long long> left;
        svcm()->EmapGetRelatedAlarm(20, left);
        QVERIFY(left.empty());
    }

    void findHiddenDoor()
    {
        MapForm form;
        form.resize(1400, 800);
        form.show();
        MapWidget* view = form.View();
        auto* door = form.findChild<CustomCheck*>("cbDoor");
        // Unchecking the box and calling the slot hides door 26 the way a user's click would.
        door->setChecked(false);
        QMetaObject::invokeMethod(view, "OnDoorFilter", Q_ARG(bool, false));
        QVERIFY(!itemOf(view, 26)->isVisible());
        // Finding a hidden element re-checks its filter box, then shows and selects the item.
        emit form.find_point(26);
        QVERIFY(door->isChecked());
        QVERIFY(itemOf(view, 26)->isVisible());
        QVERIFY(itemOf(view, 26)->isSelected());
        PopCatcher pops;
        emit form.find_point(30);   // lies on another map
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("The channel is not added on any map.")});
    }

    void alarmWindowLines()
    {
        // Expected lines are built from the service's alarms in the order EmapGetRelatedAlarm
        // returns them: time, two spaces, then the type text.
        QVERIFY(SvcTesting::SetEmapAlarms(20, 3));
        std::list<long long> ids;
        svcm()->EmapGetRelatedAlarm(20, ids);
        QCOMPARE(int(ids.size()), 3);
        QStringList expected;
        for (long long id : ids) {
            CAlarmBean a;
            QCOMPARE(svcm()->AlarmGetElement(id, a), 0);
            expected << QString::fromStdString(a.alarmTime) + QStringLiteral("  ") + AlarmRecordForm::GetAlarmTypeText(a.alarmType, a.subType);
        }
        MapAlarmDlg dlg;
        dlg.show();
        dlg.ShowAlarm(20);
        QVERIFY(dlg.Timer()->isActive());
        QTRY_VERIFY(!dlg.AlarmText()->toPlainText().isEmpty());
        QStringList want = expected;
        // The window always shows ten lines, with blank lines after the alarms.
        while (want.size() < 10)
            want << QString();
        QCOMPARE(lines(dlg.AlarmText()), want);
        // An alarm that cannot be read is left out.
        dlg.Timer()->stop();
        // With the timer stopped, only the explicit setAlarmTxt reads the alarms. The one failed
        // AlarmGetElement drops the first alarm, and the other two move up.
        SvcTesting::FailNext(QStringLiteral("AlarmGetElement"), 8);
        QMetaObject::invokeMethod(&dlg, "setAlarmTxt");
        QCOMPARE(lines(dlg.AlarmText()).mid(0, 3), (QStringList{expected.at(1), expected.at(2), QString()}));
        // Another element empties the text at once; closing stops the refresh.
        dlg.ShowAlarm(21);
        QCOMPARE(dlg.AlarmText()->toPlainText(), QString());
        dlg.close();
        QVERIFY(!dlg.Timer()->isActive());
    }

    void selectionListChoices()
    {
        QList<CEmapPointBean> elements;
        for (long long id : {20, 21, 25}) {
            CEmapPointBean e;
            QCOMPARE(svcm()->EmapGetElement(id, e), 0);
            elements << e;
        }
        // Elements 20, 21 and 25 in that order; the first row, "Entrance Camera", cannot be
        // selected.
        MapSelList dlg(elements);
        dlg.show();
        QListWidget* list = dlg.List();
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Entrance Camera"));
        QVERIFY(!(list->item(0)->flags() & Qt::ItemIsSelectable));
        // Unchecking 21 and pressing btnStep accepts the dialog with action 1 and the ids still
        // checked, 20 and 25.
        list->item(1)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnStep"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.m_action, 1);
        QCOMPARE(dlg.m_ids, (QList<int>{20, 25}));

        MapSelList closed(elements);
        closed.show();
        // Closing through the title bar rejects the dialog with action 2.
        closed.OnCloseWindow();
        QCOMPARE(closed.result(), int(QDialog::Rejected));
        QCOMPARE(closed.m_action, 2);
    }

    void playbackChecksTheCameras()
    {
        ReviewView r;
        MapPlaybackDlg* dlg = r.view.PlaybackDlg();
        QVERIFY(!dlg->Page());   // built on first use
        SeamAnswer seam;
        // The selection list is answered with btnStep.
        seam.onDialog = [](QDialog* d) {
            if (auto* list = qobject_cast<MapSelList*>(d))
                QTest::mouseClick(list->findChild<QPushButton*>("btnStep"), Qt::LeftButton);
            return d->result();
        };
        QSignalSpy selChecked(&r.view, &MapWidget::setSelChecked);
        chooseFromSelection(&r.view, {20, 21, 25}, "btnStep");
        QCOMPARE(seam.dialogs, QStringList{QStringLiteral("MapSelList")});
        // After the choice the view leaves selection mode: one setSelChecked signal, hand drag
        // again, and SelMode false.
        QCOMPARE(selChecked.count(), 1);
        QCOMPARE(r.view.dragMode(), QGraphicsView::ScrollHandDrag);
        QVERIFY(!r.view.SelMode());
        QVERIFY(dlg->Page());
        QVERIFY(dlg->isVisible());
        auto* panel = dlg->Page()->findChild<PlaybackVideoChnPanel*>();
        QVERIFY(panel);
        QList<qint64> checked;
        panel->GetCheckedChannels(checked, false);
        // Channel order in the panel isn't fixed, so the list is sorted before comparing to 102
        // and 103.
        std::sort(checked.begin(), checked.end());
        QCOMPARE(checked, (QList<qint64>{102, 103}));
        // The title bar's close stops and resets the page.
        dlg->OnCloseWindow();
        QVERIFY(!dlg->isVisible());
        checked.clear();
        panel->GetCheckedChannels(checked, false);
        QVERIFY(checked.isEmpty());
    }

    void liveFromSelection()
    {
        ReviewView r;
        SeamAnswer seam;
        seam.onDialog = [](QDialog* d) {
            if (auto* list = qobject_cast<MapSelList*>(d))
                QTest::mouseClick(list->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
            return d->result();
        };
        PopCatcher pops;
        chooseFromSelection(&r.view, {20, 21, 23, 25}, "btnOk");
        // Of 20, 21, 23 and 25, two open live; nothing opens for 23, and a single error text
        // appears.
        QCOMPARE(r.view.GetOpenLiveCount(), 2);
        QVERIFY(itemOf(&r.view, 20)->PreviewWindow());
        QVERIFY(!itemOf(&r.view, 23)->PreviewWindow());   // offline
        QCOMPARE(pops.texts(), QStringList{TxtErrCode::GetInstance()->GetText(2020)});
        // Two more make four; with four open nothing more opens.
        for (MapGraphicsItem* i : r.view.Items())
            i->setSelected(false);
        // 22 and 24 bring the count to 4. Asking for 20 after that opens nothing and shows the
        // limit message once.
        chooseFromSelection(&r.view, {22, 24}, "btnOk");
        QCOMPARE(r.view.GetOpenLiveCount(), 4);
        for (MapGraphicsItem* i : r.view.Items())
            i->setSelected(false);
        chooseFromSelection(&r.view, {20}, "btnOk");
        QCOMPARE(r.view.GetOpenLiveCount(), 4);
        QCOMPARE(pops.texts().count(QStringLiteral("Up to 4 channels of live video are allowed.")), 1);
        // OnClearSel closes every open live window.
        QMetaObject::invokeMethod(&r.view, "OnClearSel");
        QCOMPARE(r.view.GetOpenLiveCount(), 0);
    }
};

QV_TEST_CLASS(TestMapMonitor)
#include "tst_map_monitor.moc"
