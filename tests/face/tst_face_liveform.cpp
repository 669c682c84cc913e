// The face live page: subscriptions of its live panes, the newest snapshots and their details,
// the alarm lists with their camera filter, and the comparison card.
#include "face_liveform.h"
#include "CCommonUtil.h"
#include "custom_listwidgetitem.h"
#include "face_blackalarmrecordex.h"
#include "face_livechnpanel.h"
#include "face_picshow.h"
#include "face_test_util.h"
#include "facelive_snapdetail.h"
#include "live_video_manager.h"
#include "video_play.h"
#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace facetest;

namespace {

// Channel ids used for live play and as alarm sources; the blacklist alarms of alarmListsAndFilter
// alternate between kEntrance and kLobby by the parity of their id.
constexpr CHN_ID kEntrance = 102;
constexpr CHN_ID kReception = 103;
constexpr CHN_ID kLobby = 110;
constexpr CHN_ID kFaceGate = 175;   // the six-channel face capture recorder
// Base time of every snapshot and alarm, so order is set by offsets alone, e.g. snapshot i is
// raised at kT0 + i * 60.
constexpr N_TIME_T kT0 = 1700000000;

// Formats a pane handle as lowercase hex with a 0x prefix, e.g. 0x1001 gives "0x1001"; this is the
// form compared against the handle arguments of SmartSubscribe and SmartUnsubscribe in the
// journal.
QString hwnd(N_HWND h)
{
    return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(h), 16);
}

// Encodes an image as PNG bytes in memory; these bytes are what snapshot and alarm records carry
// as pictures.
QByteArray png(const QImage& img)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}

// A blue scene whose face (the rectangle 0, 0 - 5000, 5000) is red.
QByteArray redFaceScene()
{
    // The red block is the top-left 200 of 400 columns and 100 of 200 rows, half of each side, so
    // tenNewestSnapshots finds the face cut from this scene red right up to its far corner.
    QImage img(400, 200, QImage::Format_RGB32);
    img.fill(Qt::blue);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            img.setPixelColor(x, y, Qt::red);
    return png(img);
}

QByteArray plain(const QColor& c, int w = 60, int h = 80)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return png(img);
}

// Scaled and converted the same way iconOf converts icons, so the two images compare pixel for
// pixel.
QImage failImage(int w, int h)
{
    return QPixmap(QStringLiteral(":/pic/status/load_pic_fail_2.png"))
        .scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Expected text of a snapshot row, produced by the same local-time formatting the alarm records
// are checked against.
QString timeText(N_TIME_T t)
{
    return QString::fromStdString(CCommonUtil::GetLocalTimeString(t));
}

// The Smart calls of the journal, in order.
QStringList smartCalls()
{
    QStringList out;
    // Only SmartSubscribe* and SmartUnsubscribe entries are kept, each as op(args) or the bare op
    // when there are no args, e.g. "SmartSubscribeGetList(0)" or "SmartSubscribeClear".
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op.startsWith(QLatin1String("SmartSubscribe")) || c.op == QLatin1String("SmartUnsubscribe"))
            out << (c.args.isEmpty() ? c.op : c.op + QLatin1Char('(') + c.args + QLatin1Char(')'));
    return out;
}

// Member name and id number come from id, e.g. id 101 gives "Member 101" and "ID101"; similarity
// is fixed at 87, which the comparison card shows as "87%".
CFaceAlarmLogInfo alarmOf(int libType, CHN_ID chn, N_TIME_T t, long long id = 0)
{
    CFaceAlarmLogInfo a;
    a.alarmId = id;
    a.alarmTime = t;
    a.libType = libType;
    a.channelId = chn;
    a.alarmSource = "Camera " + std::to_string(chn);
    a.similarity = 87;
    a.member.strName = "Member " + std::to_string(id);
    a.member.strIdNo = "ID" + std::to_string(id);
    return a;
}

} // namespace

class TestFaceLiveForm : public QObject
{
    Q_OBJECT

    FaceLiveForm* page = nullptr;

    Ui::FaceLiveForm* ui() { return page->Form(); }
    LiveVideoManager* grid() { return ui()->oVideoPlay; }

    // Plays a channel in pane 0 and waits until the page has subscribed it.
    void playLive(CHN_ID chn)
    {
        // Subscription follows the play asynchronously, so the page's channel list is polled for
        // up to five seconds.
        grid()->OnPlayStream(chn, 0);
        QTRY_VERIFY_WITH_TIMEOUT(page->SmartChannels().contains(chn), 5000);
    }

    // Expands the group tree, finds the device row by id and double-clicks its centre; scrollTo
    // comes first so the click point lies inside the viewport. The test fails if the device has no
    // row.
    void doubleClickDevice(DEV_ID dev)
    {
        TreeViewEx* view = ui()->oGroup->findChild<TreeViewEx*>();
        auto* model = static_cast<TreeModel*>(view->model());
        view->expandAll();
        QList<TreeItem*> all;
        model->GetAllItems(nullptr, all);
        for (TreeItem* t : all) {
            if (t->bean.nodeType == TREE_NODE_DEVICE && TreeModel::ToId(t->bean.value) == dev) {
                const QModelIndex index = model->IndexOfItem(t, QModelIndex());
                view->scrollTo(index);
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
                return;
            }
        }
        QFAIL("device not in the tree");
    }

    QStringList itemTexts()
    {
        QStringList out;
        for (int i = 0; i < ui()->listWidget->count(); ++i)
            out << ui()->listWidget->item(i)->text();
        return out;
    }

    QImage iconOf(int row)
    {
        // Renders the row's icon at 200 x 200 in RGB32 so single pixels and failImage can be
        // compared exactly.
        return ui()->listWidget->item(row)->icon().pixmap(200, 200).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Raises a snapshot from kFaceGate with the face rectangle (0, 0) - (5000, 5000) and returns
    // the service's id, which callers require to be positive.
    long long raiseSnap(N_TIME_T t, QByteArray face, QByteArray scene)
    {
        CFaceSnapLogInfo s;
        s.snapTime = t;
        s.cameraName = "Face Gate 1";
        s.facePic = face;
        s.snapPic = scene;
        s.faceRect[2] = 5000;
        s.faceRect[3] = 5000;
        return SvcTesting::RaiseFaceSnapshot(kFaceGate, s);
    }

private slots:
    void init()
    {
        resetAndLogin();
        page = new FaceLiveForm;
        page->resize(1600, 900);
        page->show();
        // The page is shown at a fixed size and exposed before ResetPage, and the journal is
        // cleared last so each test counts only its own service calls.
        QVERIFY(QTest::qWaitForWindowExposed(page));
        page->ResetPage();
        SvcTesting::ClearJournal();
    }
    void cleanup()
    {
        // The page is deleted before settle so the calls made while it shuts down finish inside
        // this test.
        delete page;
        page = nullptr;
        settle();
    }

    // Live panes are subscribed with their handle and the page re-reads the list; a pane that
    // stops is unsubscribed; playback reports call nothing; closing the page clears all.
    void subscriptionsFollowThePanes()
    {
        // The double-click starts four panes playing (playType 2) and switches the layout from 0
        // to 3; pane 4 is either absent or idle.
        QCOMPARE(int(grid()->CurLayout()), 0);
        doubleClickDevice(kFaceGate);
        for (int i = 0; i < 4; ++i)
            QTRY_COMPARE_WITH_TIMEOUT(grid()->Pane(i)->GetPlayStatus().playType, 2, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(page->SmartChannels().size(), 4, 5000);
        QCOMPARE(int(grid()->CurLayout()), 3);
        QVERIFY(!grid()->Pane(4) || grid()->Pane(4)->GetPlayStatus().playType == 0);
        // The service keeps subscriptions keyed by pane handle; each of the four handles must map
        // to the channel its own pane plays.
        const std::map<quintptr, long long> subs = SvcTesting::SmartSubscriptions(0);
        QCOMPARE(subs.size(), size_t(4));
        QList<qint64> played;
        for (int i = 0; i < 4; ++i) {
            const quintptr h = reinterpret_cast<quintptr>(grid()->PaneWnd(i));
            QVERIFY(subs.count(h));
            QCOMPARE(subs.at(h), grid()->Pane(i)->GetPlayStatus().chnId);
            played << subs.at(h);
        }
        std::sort(played.begin(), played.end());
        // played is sorted before the comparison, so SmartChannels must come back in ascending
        // order.
        QCOMPARE(page->SmartChannels(), played);
        // Every subscription that changed the set is followed by a read of the list.
        const QStringList calls = smartCalls();
        const QString firstSub = QStringLiteral("SmartSubscribe(0, %1, %2)")
                                     .arg(grid()->Pane(0)->GetPlayStatus().chnId)
                                     .arg(hwnd(grid()->PaneWnd(0)));
        QVERIFY2(calls.contains(firstSub), qPrintable(calls.join(QLatin1Char('\n'))));
        // Four list reads in all, one for each subscription that changed the set.
        QCOMPARE(calls.count(QStringLiteral("SmartSubscribeGetList(0)")), 4);
        // Finds the first SmartSubscribe( entry; the entry right after it must be the list read,
        // and value() yields an empty string past the end, so a missing read fails the compare.
        int first = 0;
        while (first < calls.size() && !calls[first].startsWith(QLatin1String("SmartSubscribe(")))
            ++first;
        QCOMPARE(calls.value(first + 1), QStringLiteral("SmartSubscribeGetList(0)"));

        // Playback reports call nothing.
        SvcTesting::ClearJournal();
        // Play types 3 to 5, reported for pane 0's channel and handle, must lead to no Smart call.
        for (int type = 3; type <= 5; ++type)
            emit grid()->playstatus_changed(VIDEO_PLAY_TYPE_E(type), played[0], grid()->PaneWnd(0));
        QCOMPARE(smartCalls(), QStringList());

        // A stopped pane is unsubscribed and its channel's snapshots stop.
        const CHN_ID stopped = grid()->Pane(1)->GetPlayStatus().chnId;
        const QString handle = hwnd(grid()->PaneWnd(1));
        grid()->StopPane(1);
        QTRY_VERIFY_WITH_TIMEOUT(!page->SmartChannels().contains(stopped), 5000);
        QVERIFY(smartCalls().contains(QStringLiteral("SmartUnsubscribe(0, %1)").arg(handle)));
        QCOMPARE(SvcTesting::SmartSubscriptions(0).size(), size_t(3));
        // After settling, the list holds three snapshots and none comes from the stopped channel,
        // whose id each item keeps in reserved1.
        QCOMPARE(SvcTesting::FaceGeneratorRound(), 3);
        settle();
        QCOMPARE(ui()->listWidget->count(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY(static_cast<CustomListWidgetItem*>(ui()->listWidget->item(i))->m_info.reserved1 != stopped);

        // "Screen1" leaves one pane; closing the page ends every subscription.
        QTest::mouseClick(ui()->btnLayout01, Qt::LeftButton);
        // Layout 0 hides panes 1 to 3, yet ClosePage must open with SmartSubscribeClear, keep the
        // layout, drop every subscription and stop all four panes.
        QCOMPARE(int(grid()->CurLayout()), 0);
        SvcTesting::ClearJournal();
        page->ClosePage();
        QCOMPARE(smartCalls().value(0), QStringLiteral("SmartSubscribeClear"));
        QCOMPARE(int(grid()->CurLayout()), 0);
        QVERIFY(SvcTesting::SmartSubscriptions(0).empty());
        for (int i = 0; i < 4; ++i)
            QTRY_COMPARE_WITH_TIMEOUT(grid()->Pane(i)->GetPlayStatus().playType, 0, 5000);
    }

    // Fifteen snapshots: the ten newest stay, newest first, as 200 x 200 faces.
    void tenNewestSnapshots()
    {
        const QByteArray green = plain(Qt::green);
        // Raised in shuffled order, so the list must order by snapshot time and not by arrival; i
        // = 14 down to 5 survive.
        const QList<int> order{7, 2, 14, 0, 9, 11, 4, 13, 1, 6, 12, 3, 10, 5, 8};
        for (int i : order) {
            QByteArray face = green;
            QByteArray scene = plain(Qt::gray, 320, 180);
            if (i == 12) // no face picture: cut from the scene
                face.clear(), scene = redFaceScene();
            if (i == 13) // no pictures at all
                face.clear(), scene.clear();
            QVERIFY(raiseSnap(kT0 + i * 60, face, scene) > 0);
        }
        settle();
        // Newest first puts i = 14 in row 0, 13 in row 1 and 12 in row 2, which the icon checks
        // below rely on.
        QTRY_COMPARE(ui()->listWidget->count(), 10);
        QStringList expected;
        for (int i = 14; i >= 5; --i)
            expected << timeText(kT0 + i * 60);
        QCOMPARE(itemTexts(), expected);
        for (int row = 0; row < 10; ++row)
            QCOMPARE(ui()->listWidget->item(row)->icon().availableSizes().value(0), QSize(200, 200));
        QCOMPARE(iconOf(0).pixelColor(100, 100), QColor(Qt::green));
        QCOMPARE(iconOf(2).pixelColor(100, 100), QColor(Qt::red));   // 12: the face cut from its scene
        QCOMPARE(iconOf(2).pixelColor(195, 195), QColor(Qt::red));
        QCOMPARE(iconOf(1), failImage(200, 200));                    // 13: nothing to show

        // Details: Previous from the oldest goes to the newest, Next from there to the oldest.
        QStringList shown;
        Seam seam;
        // The seam receives the detail dialog in place of running it and records its class in
        // asked; run clicks through the dialog and returns 0.
        seam.run = [&](QDialog* dlg) {
            auto* time = dlg->findChild<QLineEdit*>(QStringLiteral("label_SnapTimeData"));
            shown << time->text();
            QTest::mouseClick(buttonWithText(dlg, QStringLiteral("Previous")), Qt::LeftButton);
            shown << time->text();
            QTest::mouseClick(buttonWithText(dlg, QStringLiteral("Next")), Qt::LeftButton);
            shown << time->text();
            QTest::mouseClick(buttonWithText(dlg, QStringLiteral("Next")), Qt::LeftButton);
            shown << time->text();
            return 0;
        };
        QListWidget* list = ui()->listWidget;
        list->scrollToItem(list->item(9));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(9)).center());
        QCOMPARE(seam.asked, QStringList{QStringLiteral("FaceLiveSnapDetail")});
        // Row 9 is the oldest kept snapshot; the last step, row 9 to row 8, shows that Next moves
        // toward newer rows and Previous toward older ones, each wrapping at the ends.
        QCOMPARE(shown, (QStringList{expected[9], expected[0], expected[9], expected[8]}));

        // ResetPage empties the list; the video plays on.
        playLive(kEntrance);
        SvcTesting::ClearJournal();
        page->ResetPage();
        QCOMPARE(list->count(), 0);
        QCOMPARE(smartCalls(), QStringList());
        QCOMPARE(grid()->Pane(0)->GetPlayStatus().playType, 2);
        QVERIFY(page->SmartChannels().contains(kEntrance));
    }

    // The lists keep 100 alarms each; "Current Camera(s)" shows only subscribed cameras and
    // the others once they are subscribed.
    void alarmListsAndFilter()
    {
        // The tester checks the black table model's consistency through every insert and removal
        // below.
        QAbstractItemModelTester tester(ui()->tableViewBlack->model());
        // 101 blacklist alarms, odd ids on kEntrance and even ids on kLobby; only 100 stay, newest
        // first, so id 1 is dropped. The library type 7 alarm lands in neither list.
        for (int i = 1; i <= 101; ++i)
            page->AddAlarm(alarmOf(FACE_LIB_BLACKLIST, i % 2 ? kEntrance : kLobby, kT0 + i, i));
        page->AddAlarm(alarmOf(FACE_LIB_WHITELIST, kReception, kT0 + 500, 900));
        page->AddAlarm(alarmOf(7, kReception, kT0 + 501, 901));
        QCOMPARE(page->BlackAlarms().size(), 100);
        QCOMPARE(page->BlackAlarms().first().alarmId, 101LL);
        QCOMPARE(page->BlackAlarms().last().alarmId, 2LL);
        QCOMPARE(page->BlackAlarms().first().memberName, std::string("Member 101"));
        QCOMPARE(page->BlackAlarms().first().alarmTimeText, CCommonUtil::GetLocalTimeString(kT0 + 101));
        QCOMPARE(page->ShownBlackAlarms().size(), 100);
        QCOMPARE(page->WhiteAlarms().size(), 1);
        // The area is hidden: nothing is fetched.
        QCOMPARE(calls(QStringLiteral("FaceGetAlarmDetial")), QStringList());

        // Index 1 with nothing subscribed shows no alarm; alarm 200 joins the stored list at the
        // top but stays hidden until kEntrance plays.
        ui()->cbxAlarmFilter->setCurrentIndex(1);
        QVERIFY(page->ShownBlackAlarms().isEmpty() && page->ShownWhiteAlarms().isEmpty());
        page->AddAlarm(alarmOf(FACE_LIB_BLACKLIST, kEntrance, kT0 + 200, 200));
        QCOMPARE(page->BlackAlarms().first().alarmId, 200LL);
        QVERIFY(page->ShownBlackAlarms().isEmpty());
        playLive(kEntrance);
        // 51 = the 50 odd ids from 3 to 101 still kept, all on kEntrance, plus alarm 200.
        QCOMPARE(page->ShownBlackAlarms().size(), 51);
        QCOMPARE(page->ShownBlackAlarms().first().alarmId, 200LL);
        for (const CFaceBalckAlarmInfo& a : page->ShownBlackAlarms())
            QCOMPARE(a.channelId, kEntrance);
        QVERIFY(page->ShownWhiteAlarms().isEmpty());

        // Index 0 shows every stored alarm again, white ones included.
        ui()->cbxAlarmFilter->setCurrentIndex(0);
        QCOMPARE(page->ShownBlackAlarms().size(), 100);
        QCOMPARE(page->ShownBlackAlarms().first().alarmId, 200LL);
        QCOMPARE(page->ShownWhiteAlarms().size(), 1);
    }

    // With the alarm area shown, a new alarm selects row 0 and the card shows it; a failing
    // detail call shows its code's text and the card keeps its alarm.
    void comparisonCard()
    {
        // With the alarm area visible, new alarms now trigger detail fetches, unlike the hidden
        // area of alarmListsAndFilter.
        ui()->frameRecord->show();
        QVERIFY(ui()->tableViewBlack->isVisible());
        PopCatcher pops;
        // Ids above 32 bits: (1 << 32) + 8 is 4294967304, the journal argument, so the id must
        // reach the service whole.
        CFaceAlarmLogInfo first = alarmOf(FACE_LIB_BLACKLIST, kEntrance, kT0, (1LL << 32) + 7);
        first.facePic = plain(Qt::green);
        first.snapPic = plain(Qt::gray, 320, 180);
        first.member.baPicData = plain(Qt::yellow);
        QVERIFY(SvcTesting::AddFaceAlarm(first, 2) > 0);
        CFaceAlarmLogInfo raised = first;
        raised.alarmId = (1LL << 32) + 8;
        raised.alarmTime = kT0 + 60;
        // first is only stored through AddFaceAlarm; the raised alarm is the one report the page
        // receives, hence one black alarm.
        QVERIFY(SvcTesting::RaiseFaceAlarm(raised) > 0);
        settle();
        QTRY_COMPARE(page->BlackAlarms().size(), 1);
        QCOMPARE(ui()->tableViewBlack->currentIndex().row(), 0);
        QCOMPARE(calls(QStringLiteral("FaceGetAlarmDetial")), QStringList{QStringLiteral("4294967304, 0")});
        FacePicShow* card = ui()->widgetPic;
        QVERIFY(card->isVisible());
        QCOMPARE(card->Alarm().alarmId, (1LL << 32) + 8);
        const QImage face = card->findChild<QLabel*>(QStringLiteral("labelSnapPic"))->pixmap(Qt::ReturnByValue).toImage();
        const QImage photo =
            card->findChild<QLabel*>(QStringLiteral("labelStandarPic"))->pixmap(Qt::ReturnByValue).toImage();
        // Both pictures are scaled to 154 x 186, and (77, 93) is their centre.
        QCOMPARE(face.size(), QSize(154, 186));
        QCOMPARE(photo.size(), QSize(154, 186));
        QCOMPARE(face.pixelColor(77, 93), QColor(Qt::green));
        QCOMPARE(photo.pixelColor(77, 93), QColor(Qt::yellow));
        auto* similar = card->findChild<QLabel*>(QStringLiteral("SimilarLabel"));
        QCOMPARE(similar->text(), QStringLiteral("87%"));
        // The similarity label spans the card less 10 px on each side, is 20 px high and starts 30
        // px above the bottom, leaving 10 px below it.
        QCOMPARE(similar->geometry(), QRect(10, card->height() - 30, card->width() - 20, 20));

        // The stored alarm of the first id, then a failing fetch of the second row.
        page->AddAlarm(first);
        QTRY_COMPARE(card->Alarm().alarmId, (1LL << 32) + 7);
        SvcTesting::FailNext(QStringLiteral("FaceGetAlarmDetial"), 2106);
        ui()->tableViewBlack->selectRow(1);
        QCOMPARE(pops.texts(), QStringList{errorText(2106)});
        QCOMPARE(card->Alarm().alarmId, (1LL << 32) + 7);

        // Previous from the last row wraps to row 0, Next from row 0 to the last row.
        emit card->show_pre();
        // The failed fetch still leaves row 1 current, so Previous starts from the last of the two
        // rows.
        QCOMPARE(ui()->tableViewBlack->currentIndex().row(), 0);
        emit card->show_next();
        QCOMPARE(ui()->tableViewBlack->currentIndex().row(), 1);
    }
};

QV_TEST_CLASS(TestFaceLiveForm)
#include "tst_face_liveform.moc"
