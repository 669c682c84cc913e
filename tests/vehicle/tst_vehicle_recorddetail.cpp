// Detail panes of the vehicle record pages: pictures at their widths, full screen, a failed
// vehicle photo, the placeholder, and the texts.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include "face_picfullscreen.h"
#include "face_picview.h"
#include "map_scene.h"
#include "vehicle_recordalarmdetail.h"
#include "vehicle_recordpassingdetail.h"
#include "vehicle_test_util.h"
#include <QGraphicsItem>

using namespace vehicletest;

namespace {
// A stored record with the pictures of the given sizes (0 x 0: bytes that do not decode).
CVehicleRecordLogInfo storedRecord(QSize snapshot, QSize photo)
{
    CVehicleRecordLogInfo r;
    // Flags 3, the value the live service gives a watch-list hit, so the alarm pane treats this as
    // an alarm record.
    r.recordFlags = 3;
    r.snapshotTime = 1710057600;
    // The name is 11 bytes with an embedded NUL. The pane is expected to show only "Gate", so its
    // text ends at the NUL.
    r.cameraName = std::string("Gate\0hidden", 11);
    r.plateNumber = "京A12345";
    r.plateColor = 4;
    r.speed = 60;
    r.speedUnit = 0;
    r.alarmCause = 3;
    // An empty size stores bytes that do not decode, which drives the pane onto its load-failure
    // picture.
    r.snapshotPicData = snapshot.isEmpty() ? QByteArray("not a picture") : png(snapshot.width(), snapshot.height());
    r.vehiclePicData = photo.isEmpty() ? QByteArray("not a picture") : png(photo.width(), photo.height());
    // Storing first gives the record an id, which lets the pane fetch both pictures from the
    // service; the id is copied into the shown record along with everything else.
    r.recordId = uint(SvcTesting::AddVehicleRecord(r));
    CVehicleRecordLogInfo shown;   // as a page holds it: no snapshot, no photo yet
    shown = r;
    // With both pictures cleared, whatever the pane shows must have been fetched by recordId.
    shown.snapshotPicData = QByteArray();
    shown.vehiclePicData = QByteArray();
    return shown;
}

QSize shownSize(QLabel* label)
{
    // A label with no pixmap gives an invalid QSize, so it can match only the QSize()
    // expectations.
    const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
    return pixmap.isNull() ? QSize() : pixmap.size();
}

QSize fullScreenSize(VehicleRecordDetail& pane)
{
    const QList<QGraphicsItem*> items = pane.FullScreen()->findChild<FacePicView*>()->Scene()->items();
    // Exactly one item is expected in the full-screen scene. Any other count gives QSize(), which
    // fails the comparison with the original size.
    return items.size() == 1 ? items.first()->boundingRect().size().toSize() : QSize();
}
} // namespace

class TestVehicleRecordDetail : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetAndLogin(); }

    void alarmPictures_data()
    {
        QTest::addColumn<QSize>("snapshot");
        QTest::addColumn<QSize>("photo");
        QTest::addColumn<QSize>("shownSnapshot");
        QTest::addColumn<QSize>("shownPhoto");
        QTest::addColumn<bool>("snapButton");
        QTest::addColumn<bool>("photoButton");
        // The width is fixed and the aspect kept: 750*260/1000 = 195 for the snapshot and
        // 750*160/1000 = 120 for the photo.
        QTest::newRow("1000x750") << QSize(1000, 750) << QSize(1000, 750) << QSize(260, 195) << QSize(160, 120) << true
                                  << true;
        const QImage fail(QStringLiteral(":/pic/status/load_pic_fail_2.png"));
        QVERIFY(!fail.isNull());
        // Corrupt pictures are replaced by the failure image scaled to the same widths. Its height
        // uses integer division, so these numbers must match the pane's truncation. Nothing is
        // left to open full screen, so both buttons stay hidden.
        QTest::newRow("corrupt") << QSize() << QSize() << QSize(260, fail.height() * 260 / fail.width())
                                 << QSize(160, fail.height() * 160 / fail.width()) << false << false;
    }

    void alarmPictures()
    {
        QFETCH(QSize, snapshot);
        QFETCH(QSize, photo);
        QFETCH(QSize, shownSnapshot);
        QFETCH(QSize, shownPhoto);
        QFETCH(bool, snapButton);
        QFETCH(bool, photoButton);
        QWidget host;
        auto* pane = new VehicleRecordAlarmDetail(&host);
        host.show();
        const auto w = pane->widgets();
        // Before any record the original-picture buttons and the photo frame start hidden.
        QVERIFY(w.btnShowOrgSnap->isHidden() && w.btnShowOrgVeh->isHidden() && w.frameConPic->isHidden());
        CVehicleRecordLogInfo r = storedRecord(snapshot, photo);
        pane->ShowRecord(r);
        QVERIFY(!r.snapshotPicData.isEmpty());   // kept in the caller's record
        QCOMPARE(shownSize(w.labelPic), shownSnapshot);
        QCOMPARE(shownSize(w.oConPic), shownPhoto);
        QVERIFY(w.frameConPic->isVisible());
        QCOMPARE(w.btnShowOrgSnap->isVisible(), snapButton);
        QCOMPARE(w.btnShowOrgVeh->isVisible(), photoButton);
        QCOMPARE(w.labelPic->pixmap(Qt::ReturnByValue).toImage().pixelColor(0, 0), QColor(210, 210, 210));
        // Shows "Gate": the part after the embedded NUL does not reach the label.
        QCOMPARE(w.fields->camera->text(), QStringLiteral("Gate"));
        QCOMPARE(w.fields->speed->text(), QStringLiteral("60km/h"));
        // Plate color 4 is written as "Blue", and speed unit 0 as "km/h" (60 becomes "60km/h").
        QCOMPARE(w.fields->plateColor->text(), QStringLiteral("Blue"));
        QVERIFY(!w.fields->cause->text().isEmpty());
        // The corrupt row has no button, so the full-screen steps below run only for the decodable
        // pictures.
        if (!snapButton)
            return;
        QTest::mouseClick(w.btnShowOrgSnap, Qt::LeftButton);
        QVERIFY(pane->FullScreen()->isVisible());
        // Full screen shows the picture at its stored size, 1000x750 here, not the 260-wide copy.
        QCOMPARE(fullScreenSize(*pane), snapshot);
        QTest::keyClick(pane->FullScreen(), Qt::Key_Escape);
        QVERIFY(pane->FullScreen()->isHidden());
        QTest::mouseClick(w.btnShowOrgVeh, Qt::LeftButton);
        QCOMPARE(fullScreenSize(*pane), photo);
        QTest::keyClick(pane->FullScreen(), Qt::Key_Escape);
        // Cleared: texts and shown pictures go, the pictures stay for the buttons.
        pane->ClearRecord();
        QVERIFY(w.fields->camera->text().isEmpty() && w.labelPic->pixmap(Qt::ReturnByValue).isNull());
        // The button stays visible after ClearRecord because the fetched pictures are still held.
        QVERIFY(w.btnShowOrgSnap->isVisible());
    }

    void alarmPhotoFetchFails()
    {
        QWidget host;
        auto* pane = new VehicleRecordAlarmDetail(&host);
        host.show();
        const auto w = pane->widgets();
        // The first record makes the photo frame visible, so its hiding after the second record
        // shows the pane hides it again.
        CVehicleRecordLogInfo first = storedRecord(QSize(400, 300), QSize(320, 240));
        pane->ShowRecord(first);
        QVERIFY(w.frameConPic->isVisible());
        // Clearing the log means only lines written during the second ShowRecord count in the
        // check below.
        SvcTesting::ClearLog();
        // The next photo fetch fails with code 8. The plate text and snapshot button must still
        // come through.
        SvcTesting::FailNext("VehicleGetConPicSingle", 8);
        CVehicleRecordLogInfo second = storedRecord(QSize(400, 300), QSize(320, 240));
        pane->ShowRecord(second);
        QVERIFY(w.frameConPic->isHidden());
        QVERIFY(w.btnShowOrgVeh->isHidden());
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Get conpic failed"), 2));
        QCOMPARE(w.fields->plateNumber->text(), QStringLiteral("京A12345"));
        QVERIFY(w.btnShowOrgSnap->isVisible());
    }

    void passingSnapshot_data()
    {
        QTest::addColumn<QSize>("snapshot");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<bool>("button");
        QTest::newRow("1000x750") << QSize(1000, 750) << QSize(260, 195) << true;
        // Traced: 481*260/640 = 195.4, and 195 is expected, so the height is truncated, not
        // rounded.
        QTest::newRow("640x481 truncated") << QSize(640, 481) << QSize(260, 195) << true;
        const QImage fail(QStringLiteral(":/pic/status/load_pic_fail_2.png"));
        QTest::newRow("corrupt") << QSize() << QSize(260, fail.height() * 260 / fail.width()) << false;
    }

    void passingSnapshot()
    {
        QFETCH(QSize, snapshot);
        QFETCH(QSize, shown);
        QFETCH(bool, button);
        QWidget host;
        auto* pane = new VehicleRecordPassingDetail(&host);
        host.show();
        const auto w = pane->widgets();
        // Unlike the alarm pane, the passing pane shows its button before any record.
        QVERIFY(w.btnShowOrgPic->isVisible());
        CVehicleRecordLogInfo r = storedRecord(snapshot, QSize(1, 1));
        // Clears the call journal, so CountCalls sees only the calls made by this ShowRecord. The
        // passing pane never fetches the vehicle photo.
        SvcTesting::ClearJournal();
        pane->ShowRecord(r);
        QCOMPARE(shownSize(w.labelPic), shown);
        QCOMPARE(w.btnShowOrgPic->isVisible(), button);
        QCOMPARE(SvcTesting::CountCalls("VehicleGetConPicSingle"), 0);
        QCOMPARE(w.fields->speed->text(), QStringLiteral("60km/h"));
    }

    void passingFetchFails()
    {
        QWidget host;
        auto* pane = new VehicleRecordPassingDetail(&host);
        host.show();
        CVehicleRecordLogInfo r = storedRecord(QSize(100, 50), QSize(1, 1));
        SvcTesting::ClearLog();
        SvcTesting::FailNext("VehicleGetRecordPicSingle", 8);
        pane->ShowRecord(r);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Get bigpic failed"), 2));
        QVERIFY(pane->widgets().btnShowOrgPic->isHidden());
        // After the big-picture fetch fails, the label still holds a picture 260 wide and the
        // button is hidden.
        QCOMPARE(pane->widgets().labelPic->pixmap(Qt::ReturnByValue).width(), 260);
    }
};

QV_TEST_CLASS(TestVehicleRecordDetail)
#include "tst_vehicle_recorddetail.moc"
