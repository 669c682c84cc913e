// The face alarm detail and the face snapshot detail: pictures cut, framed and scaled from the
// face rectangle, the load-failure picture, the similarity strip, personal data and attributes.
#include "face_picfullscreen.h"
#include "face_test_util.h"
#include "facelive_recorddetail.h"
#include "facelive_snapdetail.h"
#include "CCommonUtil.h"
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

using namespace facetest;

namespace {

QImage labelImage(QWidget* dlg, const char* name)
{
    // pixmap() returns null when the label holds no pixmap, and then an empty image is returned.
    // Converting to RGB32 lets the comparisons ignore the source pixel format.
    const QPixmap* pix = dlg->findChild<QLabel*>(QLatin1String(name))->pixmap();
    return pix ? pix->toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

QString labelText(QWidget* dlg, const char* name)
{
    return dlg->findChild<QLabel*>(QLatin1String(name))->text();
}

bool isRed(QRgb c)
{
    // A pixel counts as red only if it is strongly red with little green or blue, which tolerates
    // scaling blur on the frame lines.
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

QByteArray png(const QImage& img)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}

CFaceAlarmLogInfo seededAlarm(long long id)
{
    CFaceAlarmLogInfo a;
    // The return value is not checked. If the alarm cannot be read, the default-constructed record
    // is returned.
    svcm()->FaceGetAlarmDetial(id, FACE_LIB_BLACKLIST, a);
    return a;
}

CFaceSnapLogInfo snapOf(const CFaceAlarmLogInfo& a)
{
    CFaceSnapLogInfo s;
    s.snapId = a.alarmId;
    s.snapTime = a.alarmTime;
    s.cameraName = a.alarmSource;
    s.snapPic = a.snapPic;
    s.facePic = a.facePic;
    // Only the four faceRect entries are copied, the same count snapshotDetail relies on for the
    // red frame.
    for (int i = 0; i < 4; ++i)
        s.faceRect[i] = a.faceRect[i];
    return s;
}

QImage loadFail(int w, int h)
{
    // The load-failure picture is stretched to the exact size without keeping its aspect ratio and
    // fast-scaled, matching how the detail fills a label that has no picture.
    return QPixmap(QStringLiteral(":/pic/status/load_pic_fail_2.png"))
        .scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestFaceAlarmDetail : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetAndLogin(); }

    void faceCutFromScene()
    {
        const CFaceAlarmLogInfo a = seededAlarm(1);
        QVERIFY(a.facePic.isEmpty());
        QCOMPARE(a.similarity, 95);
        FaceLiveRecordDetail dlg;
        dlg.SetAlarmInfo(a);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));

        QPixmap scene;
        QVERIFY(scene.loadFromData(a.snapPic));
        QCOMPARE(scene.size(), QSize(1920, 1080));
        // Alarm 1 has no face picture, so the dialog cuts the face rectangle (480,270)-(1440,810)
        // out of the 1920x1080 scene. The cut is stretched to the 240x280 label.
        const QImage expected = scene.copy(QRect(QPoint(480, 270), QPoint(1440, 810)))
                                    .scaled(240, 280, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(labelImage(&dlg, "snapLabel"), expected);
        QPixmap lib;
        QVERIFY(lib.loadFromData(a.member.baPicData));
        QCOMPARE(labelImage(&dlg, "libLabel"),
                 lib.scaled(240, 280, Qt::IgnoreAspectRatio, Qt::FastTransformation).toImage().convertToFormat(QImage::Format_RGB32));
        QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->isVisible());   // "Show Original Snapshot"
        QCOMPARE(dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->text(), QStringLiteral("Show Original Snapshot"));

        // The full snapshot carries the red frame on the rectangle's edges.
        const QImage full = dlg.FullSnapshot().toImage();
        // The full snapshot draws the rectangle's outline in red. Points on the left, right, top
        // and bottom edges are red, and the centre is not.
        QVERIFY(isRed(full.pixel(480, 540)));
        QVERIFY(isRed(full.pixel(1440, 540)));
        QVERIFY(isRed(full.pixel(960, 270)));
        QVERIFY(isRed(full.pixel(960, 810)));
        QVERIFY(!isRed(full.pixel(960, 540)));

        QCOMPARE(labelText(&dlg, "cameraName"), QStringLiteral("Entrance Camera"));
        QCOMPARE(labelText(&dlg, "snapTime"), QString::fromStdString(CCommonUtil::GetLocalTimeString(a.alarmTime)));
        QCOMPARE(labelText(&dlg, "oName"), QString::fromStdString(a.member.strName));
        QCOMPARE(labelText(&dlg, "oIdNo"), QString::fromStdString(a.member.strIdNo));

        // The similarity strip along the bottom of the photo frame.
        auto* similar = dlg.findChild<QLabel*>(QStringLiteral("SimilarLabel"));
        QWidget* frame = dlg.findChild<QFrame*>(QStringLiteral("frame"));
        QCOMPARE(similar->text(), QStringLiteral("95%"));
        QCOMPARE(similar->alignment(), Qt::Alignment(Qt::AlignCenter));
        // The strip is inset 11 pixels on each side and sits 20 pixels high, one pixel above the
        // frame's bottom edge.
        QCOMPARE(similar->geometry(), QRect(11, frame->height() - 21, frame->width() - 22, 20));

        // The full-screen window shows the framed scene; Escape hides it.
        auto* fullScreen = dlg.findChild<FacePicFullScreen*>();
        QVERIFY(fullScreen);
        QCOMPARE(fullScreen->windowModality(), Qt::WindowModal);
        // The full-screen window is window-modal. Clicking the button shows it, and releasing
        // Escape hides it.
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
        QVERIFY(fullScreen->isVisible());
        QTest::keyRelease(fullScreen, Qt::Key_Escape);
        QVERIFY(!fullScreen->isVisible());
    }

    void neitherPicture()
    {
        CFaceAlarmLogInfo a = seededAlarm(3);   // an undecodable scene, no face picture
        FaceLiveRecordDetail dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Filling with alarm 1 first makes the button visible. This proves that the next fill,
        // with an undecodable scene, hides it again rather than leaving it from before.
        dlg.SetAlarmInfo(seededAlarm(1));
        QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->isVisible());
        dlg.SetAlarmInfo(a);
        QCOMPARE(labelImage(&dlg, "snapLabel"), loadFail(240, 280));
        QVERIFY(!dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->isVisible());
        QVERIFY(dlg.FullSnapshot().isNull());
        // A library picture that does not decode is also replaced by the load-failure picture at
        // 240x280.
        a.member.baPicData = "broken";
        dlg.SetAlarmInfo(a);
        QCOMPARE(labelImage(&dlg, "libLabel"), loadFail(240, 280));
    }

    void personalData()
    {
        CFaceAlarmLogInfo a = seededAlarm(2);
        a.member.strCountry = "Norway";
        a.member.strProvince = "";
        a.member.strCity = "<b>Oslo</b>";
        a.member.nGender = 0;
        a.member.mapProperty = {{1, "Security"}, {2, "E2001"}, {4, "AB 123"}};
        // Property 2 is disabled and property 6 is set up. ClearLog empties the log so the log
        // check below only sees this dialog's fill.
        QVERIFY(SvcTesting::SetFaceProperty(2, 0, "Employee No."));
        QVERIFY(SvcTesting::SetFaceProperty(6, 1, "Sixth"));
        SvcTesting::ClearLog();
        FaceLiveRecordDetail dlg;
        dlg.SetAlarmInfo(a);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // The empty province leaves two spaces between country and city. Plain-text format shows
        // the markup in the city literally instead of rendering it.
        QCOMPARE(labelText(&dlg, "oRegion"), QStringLiteral("Norway  <b>Oslo</b>"));
        QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("oRegion"))->textFormat(), Qt::PlainText);
        QCOMPARE(labelText(&dlg, "oGender"), QStringLiteral("Female"));
        QCOMPARE(labelText(&dlg, "labelProperty1"), QStringLiteral("Department"));
        QCOMPARE(labelText(&dlg, "oProperty1"), QStringLiteral("Security"));
        QVERIFY(dlg.findChild<QLabel*>(QStringLiteral("oProperty1"))->isVisible());
        // A disabled property hides both its label and its value, even though the record has a
        // value for it. A property with no value hides as well.
        QVERIFY(!dlg.findChild<QLabel*>(QStringLiteral("oProperty2"))->isVisible());      // disabled
        QVERIFY(!dlg.findChild<QLabel*>(QStringLiteral("labelProperty2"))->isVisible());
        QVERIFY(!dlg.findChild<QLabel*>(QStringLiteral("oProperty3"))->isVisible());      // no value
        QCOMPARE(labelText(&dlg, "oProperty4"), QStringLiteral("AB 123"));
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Invalid face custom attribute [6]"), 3));

        // Enabled again, the row shows on the next fill.
        QVERIFY(SvcTesting::SetFaceProperty(2, 1, "Employee No."));
        // Properties are read again on each fill, so re-enabling property 2 and filling again
        // shows its value.
        dlg.SetAlarmInfo(a);
        QVERIFY(dlg.findChild<QLabel*>(QStringLiteral("oProperty2"))->isVisible());
        QCOMPARE(labelText(&dlg, "oProperty2"), QStringLiteral("E2001"));
    }

    void snapshotDetail()
    {
        const CFaceAlarmLogInfo a = seededAlarm(1);
        FaceLiveSnapDetail dlg;
        dlg.SetSnapInfo(snapOf(a));
        const QImage big = labelImage(&dlg, "label_largePic");
        // The 1920x1080 scene is scaled to width 618, giving height 347. The face rectangle lands
        // at x 154 and 463 and y 86 and 260.
        QCOMPARE(big.size(), QSize(618, 347));
        QVERIFY(isRed(big.pixel(154, 170)));
        QVERIFY(isRed(big.pixel(463, 170)));
        QVERIFY(isRed(big.pixel(300, 86)));
        QVERIFY(isRed(big.pixel(300, 260)));
        QVERIFY(!isRed(big.pixel(300, 170)));
        // Pixels two columns outside the frame edges are not red, so the frame is a thin outline.
        // The left column of the picture is the grey border colour.
        QVERIFY(!isRed(big.pixel(152, 170)));
        QVERIFY(!isRed(big.pixel(465, 170)));
        QCOMPARE(QColor(big.pixel(0, 100)), QColor(210, 210, 210));
        // The face is cut out of the scene and scaled to width 154.
        QCOMPARE(labelImage(&dlg, "label_littlePic").width(), 154);
        QCOMPARE(dlg.findChild<QLineEdit*>(QStringLiteral("label_SnapCameraData"))->text(), QStringLiteral("Entrance Camera"));
        QVERIFY(!dlg.findChild<QLineEdit*>(QStringLiteral("label_SnapCameraData"))->isEnabled());
        QCOMPARE(dlg.findChild<QLineEdit*>(QStringLiteral("label_SnapTimeData"))->text(),
                 QString::fromStdString(CCommonUtil::GetLocalTimeString(a.alarmTime)));
    }

    void snapshotFaceAndFailures()
    {
        QImage face(120, 160, QImage::Format_RGB32);
        face.fill(QColor(20, 90, 160));
        CFaceSnapLogInfo s;
        s.facePic = png(face);
        s.snapPic = "not a picture";
        FaceLiveSnapDetail dlg;
        dlg.SetSnapInfo(s);
        const QImage little = labelImage(&dlg, "label_littlePic");
        // A 120x160 face scaled to width 154 gives 160*154/120 = 205.3, so height 205. Every edge
        // pixel is grey and the inside keeps the face colour.
        QCOMPARE(little.size(), QSize(154, 205));
        const QColor grey(210, 210, 210);
        QCOMPARE(QColor(little.pixel(0, 100)), grey);
        QCOMPARE(QColor(little.pixel(153, 100)), grey);
        QCOMPARE(QColor(little.pixel(77, 0)), grey);
        QCOMPARE(QColor(little.pixel(77, 204)), grey);
        QCOMPARE(QColor(little.pixel(77, 100)), QColor(20, 90, 160));
        // No scene: the load-failure picture at width 618, without a red frame.
        const QImage fail(QStringLiteral(":/pic/status/load_pic_fail_2.png"));
        const QImage big = labelImage(&dlg, "label_largePic");
        // With no scene, the big label shows the load-failure picture scaled to width 618 with its
        // height in proportion. A sampled middle row shows no red frame, because there is no
        // rectangle to draw.
        QCOMPARE(big.size(), QSize(618, fail.height() * 618 / fail.width()));
        int red = 0;
        for (int x = 0; x < big.width(); x += 3)
            red += isRed(big.pixel(x, big.height() / 2)) ? 1 : 0;
        QCOMPARE(red, 0);

        // Neither picture: both show the load-failure picture.
        dlg.SetSnapInfo(CFaceSnapLogInfo());
        // With both pictures missing, the small label also falls back to the load-failure picture,
        // at width 154.
        QCOMPARE(labelImage(&dlg, "label_littlePic").size(), QSize(154, fail.height() * 154 / fail.width()));
    }

    // Previous and Next refill the open dialog: a tall face picture neither grows nor shrinks it.
    void snapshotDetailKeepsItsSize()
    {
        const CFaceSnapLogInfo usual = snapOf(seededAlarm(1));
        QImage tallFace(120, 500, QImage::Format_RGB32);
        tallFace.fill(QColor(20, 90, 160));
        CFaceSnapLogInfo tall = usual;
        tall.facePic = png(tallFace);
        FaceLiveSnapDetail dlg;
        dlg.SetSnapInfo(usual);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QSize size = dlg.size();
        for (const CFaceSnapLogInfo& s : {tall, usual, tall}) {
            dlg.SetSnapInfo(s);
            // Pending layout events are flushed before each measurement, so any resize the refill
            // causes would show up in size().
            QCoreApplication::sendPostedEvents();
            QCOMPARE(dlg.size(), size);
        }
        // The tall face is still scaled to width 154: 500*154/120 = 641.7 gives height 641. The
        // dialog keeps its size while the label content changes.
        QCOMPARE(labelImage(&dlg, "label_littlePic").size(), QSize(154, 641));
    }
};

QV_TEST_CLASS(TestFaceAlarmDetail)
#include "tst_face_alarmdetail.moc"
