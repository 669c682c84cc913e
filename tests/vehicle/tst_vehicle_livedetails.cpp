// The live alarm and snapshot details: pictures with their fallbacks, sizes and frames, the
// record's texts, the picture calls of each fill, and Previous and Next.
#include "CCommonUtil.h"
#include "vehicle_livealarmdetail.h"
#include "vehicle_livesnapdetail.h"
#include "vehicle_test_util.h"
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using namespace vehicletest;

namespace {
// Returns the record that SvcTesting::VehicleRecord fills for the id. Tests change fields of this
// copy only.
CVehicleRecordLogInfo demoRecord(unsigned id)
{
    CVehicleRecordLogInfo r;
    SvcTesting::VehicleRecord(id, r);
    return r;
}

// Gives a null QSize when the label has no pixmap, so a size check fails instead of dereferencing
// null.
QSize pixSize(QLabel* l)
{
    return l->pixmap() ? l->pixmap()->size() : QSize();
}

// Takes the middle of the left edge and the bottom-right corner as proof of the gray (210, 210,
// 210) frame. It assumes the label holds a pixmap.
bool framed(QLabel* l)
{
    const QImage img = l->pixmap()->toImage();
    return QColor(img.pixel(0, img.height() / 2)) == QColor(210, 210, 210)
           && QColor(img.pixel(img.width() - 1, img.height() - 1)) == QColor(210, 210, 210);
}
} // namespace

class TestVehicleLiveDetails : public QObject
{
    Q_OBJECT
private slots:
    // Logs in once for the whole class; init then clears only the journal, so each function counts
    // its own service calls.
    void initTestCase() { resetAndLogin(); }
    void init() { SvcTesting::ClearJournal(); }

    // The large picture is 400 wide: a 1920x1080 snapshot scales to 400x225 (1080 * 400 / 1920),
    // and a missing or undecodable one gives the 400x275 fallback. Plates scale to 200x58, and the
    // missing plate of 1004 gives a 200x69 fallback. A photo that is shown is 200x133 and framed;
    // otherwise it is 174x120 and unframed.
    void alarmPictures_data()
    {
        QTest::addColumn<unsigned>("id");
        QTest::addColumn<QString>("snapshot");
        QTest::addColumn<QSize>("large");
        QTest::addColumn<QSize>("plate");
        QTest::addColumn<QSize>("photo");
        QTest::addColumn<bool>("photoShown");
        // 1001: alarm with a vehicle photo; 1004: no plate picture; 1010: no vehicle photo.
        QTest::newRow("full hd snapshot") << 1001u << "1920x1080" << QSize(400, 225) << QSize(200, 58) << QSize(200, 133) << true;
        // An empty size string leaves the demo record's own snapshot data in place.
        QTest::newRow("no snapshot") << 1001u << "" << QSize(400, 275) << QSize(200, 58) << QSize(200, 133) << true;
        QTest::newRow("undecodable snapshot") << 1001u << "junk" << QSize(400, 275) << QSize(200, 58) << QSize(200, 133) << true;
        QTest::newRow("no plate picture") << 1004u << "1280x720" << QSize(400, 225) << QSize(200, 69) << QSize(200, 133) << true;
        QTest::newRow("no vehicle photo") << 1010u << "1280x720" << QSize(400, 225) << QSize(200, 58) << QSize(174, 120) << false;
        // Id 0 stands for record 1001 with its next photo call made to fail, which must look the
        // same as a record without a vehicle photo.
        QTest::newRow("photo call fails") << 0u << "1280x720" << QSize(400, 225) << QSize(200, 58) << QSize(174, 120) << false;
    }
    void alarmPictures()
    {
        QFETCH(unsigned, id);
        QFETCH(QString, snapshot);
        QFETCH(QSize, large);
        QFETCH(QSize, plate);
        QFETCH(QSize, photo);
        QFETCH(bool, photoShown);
        CVehicleRecordLogInfo r = demoRecord(id ? id : 1001);
        if (!id)
            SvcTesting::FailNext(QStringLiteral("VehicleGetConPicSingle"), 1001);
        // "1280x720" splits at 'x' into width 1280 and height 720 for the generated JPEG.
        if (snapshot == "junk")
            r.snapshotPicData = "junk";
        else if (!snapshot.isEmpty())
            r.snapshotPicData = SvcTesting::VehicleSceneJpeg(snapshot.section('x', 0, 0).toInt(),
                                                               snapshot.section('x', 1).toInt());
        VehicleLiveAlarmDetail dlg;
        dlg.show();
        dlg.SetRecordInfo(r);
        QCOMPARE(pixSize(dlg.label_largePic), large);
        QCOMPARE(pixSize(dlg.label_littlePic), plate);
        QCOMPARE(pixSize(dlg.label_lConPic), photo);
        QVERIFY(framed(dlg.label_largePic));
        QVERIFY(framed(dlg.label_littlePic));
        QCOMPARE(framed(dlg.label_lConPic), photoShown);
        QCOMPARE(dlg.frameVehiclePic->isVisible(), photoShown);
        // r is checked after the fill: whether its vehicle photo bytes decode agrees with whether
        // the photo frame is shown.
        QCOMPARE(!QImage::fromData(r.vehiclePicData).isNull(), photoShown);
        // Each alarm fill makes exactly one photo call with the record id, and never the snapshot
        // call that the snapshot dialog uses.
        QCOMPARE(calls("VehicleGetConPicSingle"), QStringList({QString::number(r.recordId)}));
        QVERIFY(calls("VehicleGetRecordPicSingle").isEmpty());
    }

    // Speed unit 2 shows the bare number, while unit 0 adds "km/h". Cause 6 shows nothing and
    // cause 1 shows "Stolen Vehicle". Plate color 99 falls under "Other". The second fill replaces
    // all the texts and makes a second photo call.
    void alarmTexts()
    {
        CVehicleRecordLogInfo r = demoRecord(1003);
        r.speed = 60;
        r.speedUnit = 2;
        r.alarmCause = 6;
        r.plateColor = 99;
        r.cameraName = "<b>Gate</b>, 2";
        VehicleLiveAlarmDetail dlg;
        dlg.SetRecordInfo(r);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Details"));
        QCOMPARE(dlg.labelChnName->text(), QStringLiteral("<b>Gate</b>, 2"));
        // The camera name carries markup, which must show literally, so the label is held to plain
        // text.
        QCOMPARE(dlg.labelChnName->textFormat(), Qt::PlainText);
        // The expected text comes from the same formatter the dialog uses, so the check does not
        // depend on the time zone.
        QCOMPARE(dlg.labelPassingTime->text(), QString::fromStdString(CCommonUtil::GetLocalTimeString(r.snapshotTime)));
        QCOMPARE(dlg.labelPlateNum->text(), QString::fromStdString(r.plateNumber));
        QCOMPARE(dlg.labelSpeed->text(), QStringLiteral("60"));
        QCOMPARE(dlg.labelCause->text(), QString());
        QCOMPARE(dlg.labelPlateColor->text(), QStringLiteral("Other"));
        r.speedUnit = 0;
        r.alarmCause = 1;
        dlg.SetRecordInfo(r);
        QCOMPARE(dlg.labelSpeed->text(), QStringLiteral("60km/h"));
        QCOMPARE(dlg.labelCause->text(), QStringLiteral("Stolen Vehicle"));
        QCOMPARE(calls("VehicleGetConPicSingle").size(), 2);
    }

    void snapshotDetail()
    {
        CVehicleRecordLogInfo r = demoRecord(1004);
        VehicleLiveSnapDetail dlg;
        dlg.show();
        dlg.SetRecordInfo(r);
        // The snapshot comes with every fill; the record keeps it.
        QCOMPARE(pixSize(dlg.label_largePic), QSize(400, 225));
        // The plate of record 1004 is missing, so the 200x69 fallback seen in the alarm dialog
        // appears here too.
        QCOMPARE(pixSize(dlg.label_littlePic), QSize(200, 69));
        QVERIFY(framed(dlg.label_largePic) && framed(dlg.label_littlePic));
        QVERIFY(!r.snapshotPicData.isEmpty());
        dlg.SetRecordInfo(r);
        // Although r already carries the snapshot at the second fill, the fetch is repeated: two
        // calls, both with id 1004.
        QCOMPARE(calls("VehicleGetRecordPicSingle"), QStringList({"1004", "1004"}));
        QVERIFY(calls("VehicleGetConPicSingle").isEmpty());
        QCOMPARE(dlg.Title->text(), QStringLiteral("Snapshot Info"));
        QCOMPARE(dlg.labelPlateType->text(), QStringLiteral("Consulate Vehicle"));
        QVERIFY(dlg.label_24->text().isEmpty() && dlg.label_23->text().isEmpty());

        // A failed fetch leaves no snapshot: the fallback, scaled and framed.
        CVehicleRecordLogInfo unknown = demoRecord(1002);
        // No picture is found for id 4242, so the large picture falls back to 400x275, while the
        // plate bytes of record 1002 still scale to 200x58.
        unknown.recordId = 4242;
        dlg.SetRecordInfo(unknown);
        QCOMPARE(pixSize(dlg.label_largePic), QSize(400, 275));
        QVERIFY(framed(dlg.label_largePic));
        QCOMPARE(pixSize(dlg.label_littlePic), QSize(200, 58));
    }

    // Previous and Next refill the open dialogs: tall pictures neither grow nor shrink them.
    void detailsKeepTheirSize()
    {
        // The tall snapshot, 1000x1800, is scaled to 400 wide, giving 400x720 (1800 * 400 / 1000).
        // The tall plate, 400x900, is scaled to 200 wide, giving 200x450. The dialogs must keep
        // their sizes anyway.
        CVehicleRecordLogInfo usual = demoRecord(1001);
        CVehicleRecordLogInfo tall = usual;
        tall.snapshotPicData = SvcTesting::VehicleSceneJpeg(1000, 1800);
        tall.platePicData = SvcTesting::VehicleSceneJpeg(400, 900);
        VehicleLiveAlarmDetail alarm;
        VehicleLiveSnapDetail snap;
        alarm.SetRecordInfo(usual);
        snap.SetRecordInfo(usual);
        alarm.show();
        snap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&alarm) && QTest::qWaitForWindowExposed(&snap));
        const QSize alarmSize = alarm.size();
        const QSize snapSize = snap.size();
        for (CVehicleRecordLogInfo r : {tall, usual, tall}) {
            alarm.SetRecordInfo(r);
            snap.SetRecordInfo(r);
            // Delivers queued layout events, so any resize a fill requested has happened before
            // the sizes are compared.
            QCoreApplication::sendPostedEvents();
            QCOMPARE(alarm.size(), alarmSize);
            QCOMPARE(snap.size(), snapSize);
        }
        QCOMPARE(pixSize(alarm.label_largePic), QSize(400, 720));
        QCOMPARE(pixSize(snap.label_littlePic), QSize(200, 450));
    }

    // The buttons only emit show_pre and show_next. The dialogs change no record themselves, make
    // no service calls and stay open. Only Cancel closes a dialog, with the result Rejected.
    void previousAndNext()
    {
        CVehicleRecordLogInfo r = demoRecord(1001);
        VehicleLiveAlarmDetail alarm;
        VehicleLiveSnapDetail snap;
        alarm.SetRecordInfo(r);
        snap.SetRecordInfo(r);
        alarm.show();
        snap.show();
        SvcTesting::ClearJournal();
        QSignalSpy alarmPre(&alarm, &VehicleLiveAlarmDetail::show_pre);
        QSignalSpy alarmNext(&alarm, &VehicleLiveAlarmDetail::show_next);
        QSignalSpy snapPre(&snap, &VehicleLiveSnapDetail::show_pre);
        QSignalSpy snapNext(&snap, &VehicleLiveSnapDetail::show_next);
        QTest::mouseClick(alarm.btnPre, Qt::LeftButton);
        QTest::mouseClick(alarm.btnNext, Qt::LeftButton);
        QTest::mouseClick(alarm.btnNext, Qt::LeftButton);
        QTest::mouseClick(snap.btnPre, Qt::LeftButton);
        QCOMPARE(alarmPre.size(), 1);
        QCOMPARE(alarmNext.size(), 2);
        QCOMPARE(snapPre.size(), 1);
        QCOMPARE(snapNext.size(), 0);
        QVERIFY(SvcTesting::Journal().isEmpty());
        QVERIFY(alarm.isVisible() && snap.isVisible());
        QCOMPARE(alarm.labelPlateNum->text(), QString::fromStdString(r.plateNumber));
        QTest::mouseClick(alarm.btnCancel, Qt::LeftButton);
        QVERIFY(!alarm.isVisible());
        QCOMPARE(alarm.result(), int(QDialog::Rejected));
    }
};

QV_TEST_CLASS(TestVehicleLiveDetails)
#include "tst_vehicle_livedetails.moc"
