// The vehicle live page: subscriptions of its live panes and the tree's playing marks, the
// newest plate thumbnails, the alarm lists with their camera filter, the alarm picture and the
// two detail dialogs with Previous and Next.
#include "vehicle_liveform.h"
#include "CCommonUtil.h"
#include "custom_vehiclelistwidgetitem.h"
#include "live_video_manager.h"
#include "tree_item.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "vehicle_alarmrecordex.h"
#include "vehicle_livealarmdetail.h"
#include "vehicle_livechnpanel.h"
#include "vehicle_livesnapdetail.h"
#include "vehicle_test_util.h"
#include "video_play.h"
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace vehicletest;

namespace {

// Device 176 with channels 177 and up. kT0 is the base snapshot time, and kPlaying is the status
// icon of a channel that a pane is playing.
constexpr DEV_ID kUnit = 176;
constexpr CHN_ID kLane1 = 177;
constexpr CHN_ID kLane2 = 178;
constexpr N_TIME_T kT0 = 1700000000;
const QString kPlaying = QStringLiteral(":/pic/status/playing_sign.png");

// Formats a pane handle as "0x" plus lowercase hex without padding, the form that smartCalls shows
// for handle arguments.
QString hwnd(N_HWND h)
{
    return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(h), 16);
}

// Uses the same formatter as the list items, so expected item texts match exactly.
QString timeText(N_TIME_T t)
{
    return QString::fromStdString(CCommonUtil::GetLocalTimeString(t));
}

// The Smart calls of the journal, in order.
QStringList smartCalls()
{
    // "SmartSubscribe" as a prefix also matches SmartSubscribeClear. A call with arguments reads
    // as "op(args)"; one without, such as "SmartSubscribeClear", reads as the bare op.
    QStringList out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op.startsWith(QLatin1String("SmartSubscribe")) || c.op == QLatin1String("SmartUnsubscribe"))
            out << (c.args.isEmpty() ? c.op : c.op + QLatin1Char('(') + c.args + QLatin1Char(')'));
    return out;
}

// Raises a record of a camera as the service would; returns its id.
unsigned raise(int flags, CHN_ID chn, N_TIME_T t, const QByteArray& plate, const std::string& number = "京A00000",
               const QByteArray& snapshot = QByteArray())
{
    // The camera name becomes "Lane 177" and so on, and the picture names derive from the plate
    // number. Cause 1 is set on every record, so any alarm among them shows a cause.
    CVehicleRecordLogInfo r;
    r.recordFlags = flags;
    r.channelId = uint32_t(chn);
    r.snapshotTime = t;
    r.cameraName = "Lane " + std::to_string(chn);
    r.plateNumber = number;
    r.platePicName = number + ".png";
    r.platePicData = plate;
    r.snapshotPicName = number + ".jpg";
    r.snapshotPicData = snapshot;
    r.alarmCause = 1;
    return unsigned(SvcTesting::RaiseVehicleRecord(r));
}

// Uses the icon's first available size, since the thumbnails carry one. The RGB32 conversion makes
// pixel colors comparable whatever format the icon was stored in.
QImage rgb(const QIcon& icon)
{
    const QSize size = icon.availableSizes().value(0);
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Each test gets a fresh page from init, and cleanup deletes it, so the static tree pointer and
// the subscriptions start clean.
class TestVehicleLiveForm : public QObject
{
    Q_OBJECT

    VehicleLiveForm* page = nullptr;

    Ui::VehicleLiveForm* ui() { return page->Form(); }
    LiveVideoManager* grid() { return ui()->oVideoPlay; }
    TreeViewEx* treeView() { return ui()->oGroup->findChild<TreeViewEx*>(); }
    TreeModel* treeModel() { return static_cast<TreeModel*>(treeView()->model()); }

    // A linear scan over all tree items. It returns nullptr when none matches, which lets init
    // wait for the tree to fill.
    TreeItem* treeItem(int nodeType, qint64 id)
    {
        QList<TreeItem*> all;
        treeModel()->GetAllItems(nullptr, all);
        for (TreeItem* t : all)
            if (t->bean.nodeType == nodeType && TreeModel::ToId(t->bean.value) == id)
                return t;
        return nullptr;
    }

    QStringList iconsOf(CHN_ID chn)
    {
        TreeItem* t = treeItem(TREE_NODE_CHANNEL, chn);
        return t ? t->statusIcons : QStringList{QStringLiteral("<none>")};
    }

    // expandAll and scrollTo give the item a visible rectangle for the double click. A failed
    // QVERIFY returns only from this helper.
    void doubleClick(int nodeType, qint64 id)
    {
        treeView()->expandAll();
        TreeItem* t = treeItem(nodeType, id);
        QVERIFY(t);
        const QModelIndex index = treeModel()->IndexOfItem(t, QModelIndex());
        treeView()->scrollTo(index);
        QTest::mouseDClick(treeView()->viewport(), Qt::LeftButton, {}, treeView()->visualRect(index).center());
    }

    // Waits up to 5 s, because the page's subscription follows the pane's playback asynchronously.
    void playLive(CHN_ID chn)
    {
        grid()->OnPlayStream(chn, 0);
        QTRY_VERIFY_WITH_TIMEOUT(page->SubscribedChannels().contains(chn), 5000);
    }

    QStringList itemTexts()
    {
        QStringList out;
        for (int i = 0; i < ui()->listWidget->count(); ++i)
            out << ui()->listWidget->item(i)->text();
        return out;
    }

    int rows() { return ui()->tableViewAlarm->model()->rowCount(); }

    // Clicks the center of column 1 in the row, which both selects the row and makes it current.
    void clickRow(int row)
    {
        QTableView* t = ui()->tableViewAlarm;
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row, 1)).center());
    }

    // Finds the label by object name, so it works for both the alarm and the snapshot dialog.
    QString plateShown(QDialog* dlg)
    {
        return dlg->findChild<QLabel*>(QStringLiteral("labelPlateNum"))->text();
    }

private slots:
    // ResetForm builds the tree, and the wait for device kUnit ensures it is filled. The journal
    // is cleared last, so each test sees only its own calls.
    void init()
    {
        resetAndLogin();
        page = new VehicleLiveForm;
        page->resize(1600, 900);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
        page->ResetForm();
        QTRY_VERIFY(treeItem(TREE_NODE_DEVICE, kUnit));
        SvcTesting::ClearJournal();
    }
    void cleanup()
    {
        delete page;
        page = nullptr;
        settle();
    }

    // A channel's double click subscribes its pane and marks it; the six-lane unit fills four
    // panes; playback reports call nothing; Close All unsubscribes each pane once and the marks
    // go; the page's end leaves no tree behind.
    void subscriptionsFollowThePanes()
    {
        // The channel goes to pane 0, and the subscription names the channel together with that
        // pane's window handle.
        doubleClick(TREE_NODE_CHANNEL, kLane2);
        QTRY_COMPARE_WITH_TIMEOUT(grid()->Pane(0)->GetPlayStatus().playType, 2, 5000);
        QVERIFY(smartCalls().contains(QStringLiteral("SmartSubscribe(1, %1, %2)").arg(kLane2).arg(hwnd(grid()->PaneWnd(0)))));
        QTRY_COMPARE_WITH_TIMEOUT(iconsOf(kLane2), QStringList{kPlaying}, 2000);

        // The device fills the four panes with its first four channels, 177 to 180, in order.
        // Channel 181 finds no pane and stays unmarked.
        doubleClick(TREE_NODE_DEVICE, kUnit);
        const QList<qint64> played{177, 178, 179, 180};
        for (int i = 0; i < 4; ++i) {
            QTRY_COMPARE_WITH_TIMEOUT(grid()->Pane(i)->GetPlayStatus().chnId, played[i], 5000);
            QTRY_COMPARE_WITH_TIMEOUT(grid()->Pane(i)->GetPlayStatus().playType, 2, 5000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(page->SubscribedChannels(), played, 5000);
        // Maps each pane's window handle to its channel, so exactly one entry per playing pane is
        // expected.
        const std::map<quintptr, long long> subs = SvcTesting::SmartSubscriptions(1);
        QCOMPARE(subs.size(), size_t(4));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(subs.at(reinterpret_cast<quintptr>(grid()->PaneWnd(i))), played[i]);
        for (qint64 chn : played)
            QTRY_COMPARE_WITH_TIMEOUT(iconsOf(chn), QStringList{kPlaying}, 2000);
        QCOMPARE(iconsOf(181), QStringList());

        SvcTesting::ClearJournal();
        // Status reports of types 3, 4 and 5 for a subscribed pane must not add any Smart call.
        for (int type = 3; type <= 5; ++type)
            emit grid()->playstatus_changed(VIDEO_PLAY_TYPE_E(type), played[0], grid()->PaneWnd(0));
        QCOMPARE(smartCalls(), QStringList());

        QTest::mouseClick(ui()->btnCloseAll, Qt::LeftButton);
        for (int i = 0; i < 4; ++i)
            QTRY_COMPARE_WITH_TIMEOUT(grid()->Pane(i)->GetPlayStatus().playType, 0, 5000);
        QTRY_VERIFY(page->SubscribedChannels().isEmpty());
        QStringList unsubscribed;
        for (const QString& c : smartCalls())
            if (c.startsWith(QLatin1String("SmartUnsubscribe")))
                unsubscribed << c;
        QStringList expected;
        for (int i = 0; i < 4; ++i)
            expected << QStringLiteral("SmartUnsubscribe(1, %1)").arg(hwnd(grid()->PaneWnd(i)));
        // Both lists are sorted, because the order in which panes unsubscribe is not checked, only
        // that each pane does so once.
        unsubscribed.sort();
        expected.sort();
        QCOMPARE(unsubscribed, expected);
        for (qint64 chn : played)
            QTRY_COMPARE_WITH_TIMEOUT(iconsOf(chn), QStringList(), 2000);
        QVERIFY(SvcTesting::SmartSubscriptions(1).empty());

        // While the page lives, the static vehicle tree is its oGroup. Deleting the page must
        // reset it to null.
        QCOMPARE(VehicleLiveChnPanel::VehicleTree(), ui()->oGroup);
        delete page;
        page = nullptr;
        QCOMPARE(VehicleLiveChnPanel::VehicleTree(), static_cast<VehicleLiveChnPanel*>(nullptr));
    }

    // 25 passing records leave the 20 newest, newest first, as framed 200-pixel thumbnails;
    // missing plate bytes give the placeholder; flags 3 gives a thumbnail and an alarm; an event
    // of another type changes nothing.
    void thumbnails()
    {
        const QByteArray green = png(220, 64, Qt::green);
        // Arrival order is shuffled, so the list must be sorted by snapshot time. i = 12 gets no
        // plate bytes, and the 20 kept are i = 24 down to 5.
        const QList<int> order{7, 2, 14, 0, 9, 24, 11, 4, 13, 1, 6, 12, 3, 10, 5, 8, 22, 15, 20, 17, 23, 16, 19, 18, 21};
        for (int i : order)
            QVERIFY(raise(1, kLane1, kT0 + i * 60, i == 12 ? QByteArray() : green) > 0);
        settle();
        QTRY_COMPARE(ui()->listWidget->count(), 20);
        QStringList expected;
        for (int i = 24; i >= 5; --i)
            expected << timeText(kT0 + i * 60);
        QCOMPARE(itemTexts(), expected);

        // A 220x64 plate scaled to 200 wide gives 200x58 (64 * 200 / 220 = 58.2). The edges are
        // black frame and the center (100, 29) keeps the plate's green.
        const QImage thumb = rgb(ui()->listWidget->item(0)->icon());
        QCOMPARE(thumb.size(), QSize(200, 58));
        for (QPoint p : {QPoint(0, 0), QPoint(100, 0), QPoint(199, 57), QPoint(0, 30), QPoint(199, 30)})
            QCOMPARE(thumb.pixelColor(p), QColor(Qt::black));
        QCOMPARE(thumb.pixelColor(100, 29), QColor(Qt::green));

        QImage placeholder(QStringLiteral(":/pic/status/vehicle_unidentified_snap.png"));
        QVERIFY(!placeholder.isNull());
        // The placeholder is scaled the way the thumbnails are, to 200 wide with integer height,
        // so that its size and middle pixel can be compared.
        placeholder = placeholder.scaled(200, placeholder.height() * 200 / placeholder.width(), Qt::IgnoreAspectRatio,
                                         Qt::FastTransformation)
                          .convertToFormat(QImage::Format_RGB32);
        // Newest first, from i = 24, puts i = 12 at row 24 - 12 = 12.
        const QImage missing = rgb(ui()->listWidget->item(24 - 12)->icon());
        QCOMPARE(ui()->listWidget->item(24 - 12)->text(), timeText(kT0 + 12 * 60));
        QCOMPARE(missing.size(), placeholder.size());
        QCOMPARE(missing.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(missing.pixelColor(100, placeholder.height() / 2), placeholder.pixelColor(100, placeholder.height() / 2));

        // The newest record, with flags 3, goes to the top of the thumbnails and adds the only
        // alarm row, while the list stays at 20.
        QVERIFY(raise(3, kLane1, kT0 + 3000, green) > 0);
        settle();
        QTRY_COMPARE(page->AllAlarms().size(), 1);
        QCOMPARE(ui()->listWidget->item(0)->text(), timeText(kT0 + 3000));
        QCOMPARE(rows(), 1);

        // Same group and channel as the records, so only the event type differs.
        SvcTesting::Raise(EVENT_GROUP_VEHICLE_LIVE, CEventBean(86, kLane1, 0));
        settle();
        QCOMPARE(ui()->listWidget->count(), 20);
        QCOMPARE(page->AllAlarms().size(), 1);
    }

    // 101 alarms leave 100 rows; under "Current" the rows follow the subscriptions: stopping
    // the pane drops its camera's rows, "All" shows everything again.
    void alarmListsFollowTheFilter()
    {
        // The tester checks the model's signals and row counts throughout all the inserts and
        // removals below.
        QAbstractItemModelTester tester(ui()->tableViewAlarm->model());
        QList<unsigned> ids;
        // Odd i goes to kLane1 and even i to kLane2. Dropping the oldest (i = 1) leaves i = 2 to
        // 101: 50 on each lane, newest first, ending at ids[1]. Flags 2 gives alarms only, so
        // there are no thumbnails.
        for (int i = 1; i <= 101; ++i)
            ids << raise(2, i % 2 ? kLane1 : kLane2, kT0 + i, png(220, 64));
        settle();
        QTRY_COMPARE(page->AllAlarms().size(), 100);
        QCOMPARE(page->AllAlarms().first().recordId, ids.last());
        QCOMPARE(page->AllAlarms().last().recordId, ids[1]);
        QCOMPARE(rows(), 100);
        QCOMPARE(ui()->listWidget->count(), 0);

        playLive(kLane1);
        ui()->cbxAlarmFilter->setCurrentIndex(1);
        QCOMPARE(rows(), 50);
        for (const CVehicleRecordLogInfo& r : page->ShownAlarms())
            QCOMPARE(qint64(r.channelId), kLane1);
        // This alarm pushes out the oldest kept one (i = 2, on kLane2), so the kLane1 rows stay at
        // 50.
        raise(2, kLane2, kT0 + 500, png(220, 64));
        settle();
        QTRY_COMPARE(qint64(page->AllAlarms().first().channelId), kLane2);
        QCOMPARE(rows(), 50);

        // Stopping the pane ends kLane1's subscription, so under "Current" its rows go,
        // asynchronously.
        grid()->StopPane(0);
        QTRY_COMPARE_WITH_TIMEOUT(rows(), 0, 5000);
        ui()->cbxAlarmFilter->setCurrentIndex(0);
        QCOMPARE(rows(), 100);
        QCOMPARE(qint64(page->ShownAlarms().first().channelId), kLane2);
    }

    // A selected row shows its snapshot 196 pixels high; "View Details" opens the details of
    // that alarm; Previous on the last row selects row 0 and Next on row 0 the last row; without
    // a current row nothing opens.
    void alarmPictureAndDetails()
    {
        // Times kT0 + i put the rows newest first: row 0 has plates[2], row 1 plates[1] and row 2
        // plates[0].
        const QByteArray scene = png(640, 360, Qt::red);
        const QList<std::string> plates{"京A10001", "京A10002", "京A10003"};
        for (int i = 0; i < 3; ++i)
            raise(2, kLane1, kT0 + i, png(220, 64), plates[i], scene);
        settle();
        QTRY_COMPARE(rows(), 3);
        // Newest first.
        QCOMPARE(page->ShownAlarms().first().plateNumber, plates[2]);

        // While seam lives, each dialog the page opens is listed in seam.asked by class name and,
        // when run is set, passed to run.
        Seam seam;
        // No row is current yet, so View Details must ask for no dialog.
        QTest::mouseClick(ui()->btnviewdetails, Qt::LeftButton);
        QCOMPARE(seam.asked, QStringList());

        clickRow(1);
        QCOMPARE(ui()->tableViewAlarm->currentIndex().row(), 1);
        const QPixmap pic = ui()->widgetPic->pixmap(Qt::ReturnByValue);
        // The 640x360 scene scaled to 196 high is 348 wide (640 * 196 / 360 = 348.4), and its
        // center is still red.
        QCOMPARE(pic.size(), QSize(348, 196));
        QCOMPARE(pic.toImage().pixelColor(170, 98), QColor(Qt::red));

        QStringList shown;
        // Opened on row 1 (A10002), Previous moves to row 2 (A10001). Previous on the last row
        // wraps to row 0 (A10003). Next on row 0 wraps to row 2 (A10001).
        seam.run = [&](QDialog* dlg) {
            shown << dlg->windowTitle() << plateShown(dlg);
            auto* detail = static_cast<VehicleLiveAlarmDetail*>(dlg);
            QTest::mouseClick(detail->btnPre, Qt::LeftButton);
            shown << QString::number(ui()->tableViewAlarm->currentIndex().row()) << plateShown(dlg);
            QTest::mouseClick(detail->btnPre, Qt::LeftButton);
            shown << QString::number(ui()->tableViewAlarm->currentIndex().row()) << plateShown(dlg);
            QTest::mouseClick(detail->btnNext, Qt::LeftButton);
            shown << QString::number(ui()->tableViewAlarm->currentIndex().row()) << plateShown(dlg);
            return 0;
        };
        QTest::mouseClick(ui()->btnviewdetails, Qt::LeftButton);
        QCOMPARE(seam.asked, QStringList{QStringLiteral("VehicleLiveAlarmDetail")});
        QCOMPARE(shown, (QStringList{QStringLiteral("Details"), QStringLiteral("京A10002"), QStringLiteral("2"),
                                     QStringLiteral("京A10001"), QStringLiteral("0"), QStringLiteral("京A10003"),
                                     QStringLiteral("2"), QStringLiteral("京A10001")}));

        // A double click opens them too.
        seam.run = nullptr;
        QTableView* t = ui()->tableViewAlarm;
        const QPoint at = t->visualRect(t->model()->index(0, 2)).center();
        // The single click makes row 0 current, so the double click opens that row's details. It
        // is the second dialog asked for.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(seam.asked.size(), 2);

        // The lower area hides and comes back; checked means shown.
        QVERIFY(ui()->btnHideDown->isChecked());
        QTest::mouseClick(ui()->btnHideDown, Qt::LeftButton);
        QVERIFY(!ui()->frame_3->isVisible());
        QVERIFY(!ui()->btnHideDown->isChecked());
        QTest::mouseClick(ui()->btnHideDown, Qt::LeftButton);
        QVERIFY(ui()->frame_3->isVisible());
        QVERIFY(ui()->btnHideDown->isChecked());
    }

    // Under "Current" a shown alarm whose record has left the full list still shows its own
    // details.
    void shownAlarmOutlivesTheFullList()
    {
        // One kLane1 alarm, then 100 kLane2 alarms, push it out of the full list of 100. The
        // "Current" list keeps it, and clicking it uses that list's own record: its plate and its
        // blue scene.
        playLive(kLane1);
        ui()->cbxAlarmFilter->setCurrentIndex(1);
        raise(2, kLane1, kT0, png(220, 64), "沪A00001", png(640, 360, Qt::blue));
        settle();
        QTRY_COMPARE(rows(), 1);
        for (int i = 1; i <= 100; ++i)
            raise(2, kLane2, kT0 + i, png(220, 64));
        settle();
        QTRY_COMPARE(qint64(page->AllAlarms().last().channelId), kLane2);
        QCOMPARE(rows(), 1);
        clickRow(0);
        QCOMPARE(plateShown(page->AlarmDetail()), QStringLiteral("沪A00001"));
        QCOMPARE(ui()->widgetPic->pixmap(Qt::ReturnByValue).toImage().pixelColor(170, 98), QColor(Qt::blue));
    }

    // A thumbnail opens its details; Previous from the oldest goes to the newest, Next back.
    void snapshotDetails()
    {
        // The list is newest first, so item 2 is the oldest (B20000). Previous wraps to the newest
        // (B20002), Next returns to B20000, and Next again moves to B20001.
        for (int i = 0; i < 3; ++i)
            raise(1, kLane1, kT0 + i * 60, png(220, 64), "苏B2000" + std::to_string(i), png(320, 180));
        settle();
        QTRY_COMPARE(ui()->listWidget->count(), 3);
        QStringList shown;
        Seam seam;
        seam.run = [&](QDialog* dlg) {
            auto* detail = static_cast<VehicleLiveSnapDetail*>(dlg);
            shown << plateShown(dlg);
            QTest::mouseClick(detail->btnPre, Qt::LeftButton);
            shown << plateShown(dlg);
            QTest::mouseClick(detail->btnNext, Qt::LeftButton);
            shown << plateShown(dlg);
            QTest::mouseClick(detail->btnNext, Qt::LeftButton);
            shown << plateShown(dlg);
            return 0;
        };
        QListWidget* list = ui()->listWidget;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        QCOMPARE(seam.asked, QStringList{QStringLiteral("VehicleLiveSnapDetail")});
        QCOMPARE(shown, (QStringList{QStringLiteral("苏B20000"), QStringLiteral("苏B20002"), QStringLiteral("苏B20000"),
                                     QStringLiteral("苏B20001")}));
        // The dialog fetched the snapshot into the item's own record.
        auto* item = static_cast<CustomVehicleListWidgetItem*>(list->item(2));
        // The dialog wrote the fetched snapshot into the list item's record, not into a copy.
        QVERIFY(!item->m_info.snapshotPicData.isEmpty());
    }

    // ResetForm empties the lists and keeps the filter and the playing panes; StopAll ends the
    // subscriptions and keeps the lists.
    void resetAndStop()
    {
        // After ResetForm, the filter stays on "Current", kLane1 stays subscribed and pane 0 keeps
        // playing, with no Smart call made.
        playLive(kLane1);
        ui()->cbxAlarmFilter->setCurrentIndex(1);
        raise(3, kLane1, kT0, png(220, 64));
        settle();
        QTRY_COMPARE(rows(), 1);
        SvcTesting::ClearJournal();
        page->ResetForm();
        QCOMPARE(rows(), 0);
        QCOMPARE(ui()->listWidget->count(), 0);
        QCOMPARE(smartCalls(), QStringList());
        QCOMPARE(ui()->cbxAlarmFilter->currentIndex(), 1);
        QCOMPARE(page->SubscribedChannels(), QList<qint64>{kLane1});
        QCOMPARE(grid()->Pane(0)->GetPlayStatus().playType, 2);

        // An alarm raised after the reset still arrives through the subscription that was kept.
        raise(3, kLane1, kT0 + 1, png(220, 64));
        settle();
        QTRY_COMPARE(rows(), 1);
        // StopAll starts with SmartSubscribeClear and stops the pane, but keeps the one alarm and
        // the one thumbnail.
        page->StopAll();
        QCOMPARE(smartCalls().value(0), QStringLiteral("SmartSubscribeClear"));
        QVERIFY(SvcTesting::SmartSubscriptions(1).empty());
        QTRY_COMPARE_WITH_TIMEOUT(grid()->Pane(0)->GetPlayStatus().playType, 0, 5000);
        QCOMPARE(page->AllAlarms().size(), 1);
        QCOMPARE(ui()->listWidget->count(), 1);
    }
};

QV_TEST_CLASS(TestVehicleLiveForm)
#include "tst_vehicle_liveform.moc"
