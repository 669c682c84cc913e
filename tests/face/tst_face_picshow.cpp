// The comparison card of the face live page: its pictures, the similarity over its bottom and
// the details dialog it keeps filled while open.
#include "face_picshow.h"
#include "face_test_util.h"
#include <QBuffer>
#include <QLabel>
#include <QPushButton>

using namespace facetest;

class TestFacePicShow : public QObject
{
    Q_OBJECT

    static QByteArray png(const QImage& img)
    {
        // Encodes the image as PNG bytes, the form in which the card receives each of its
        // pictures; the QBuffer writes straight into out.
        QByteArray out;
        QBuffer buf(&out);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        return out;
    }

    // A blue scene whose face rectangle (left half of the top half) is red.
    static QByteArray scene()
    {
        // A 400 × 200 scene whose red block covers x 0–199 and y 0–99, so a pixel at (5, 5) is red
        // and anything right of or below that block is blue.
        QImage img(400, 200, QImage::Format_RGB32);
        img.fill(Qt::blue);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                img.setPixelColor(x, y, Qt::red);
        return png(img);
    }

    // A 60 × 80 picture of one colour, used wherever only the colour shown matters.
    static QByteArray plain(const QColor& c)
    {
        QImage img(60, 80, QImage::Format_RGB32);
        img.fill(c);
        return png(img);
    }

    // Every alarm has the same id, similarity 87 and source. Its face box runs from (0, 0) to
    // (5000, 5000); read in ten-thousandths, as the details test of the records page reads
    // faceRect, that is 200 × 100 px of the 400 × 200 scene, exactly the red block.
    static CFaceAlarmLogInfo alarm(int libType, QByteArray face, QByteArray snap, QByteArray photo)
    {
        CFaceAlarmLogInfo a;
        // The id needs more than 32 bits, so any narrowing on the way through the card would
        // change it.
        a.alarmId = 5000000001LL;
        a.libType = libType;
        a.similarity = 87;
        a.alarmSource = "Lobby Camera";
        a.facePic = face;
        a.snapPic = snap;
        a.faceRect[0] = 0;
        a.faceRect[1] = 0;
        a.faceRect[2] = 5000;
        a.faceRect[3] = 5000;
        a.member.baPicData = photo;
        return a;
    }

    static QImage pic(FacePicShow& card, const char* name)
    {
        // Reads back the pixmap that the named label shows, as an image whose pixels can be
        // checked.
        return card.findChild<QLabel*>(QLatin1String(name))->pixmap(Qt::ReturnByValue).toImage();
    }

    static QImage failImage(int w, int h)
    {
        // The resource fail picture stretched to exactly w × h with no smoothing, so that it can
        // be compared pixel for pixel with the one the card shows.
        return QPixmap(QStringLiteral(":/pic/status/load_pic_fail_2.png"))
            .scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .toImage();
    }

private slots:
    // Each test starts from a freshly reset, logged-in service.
    void init() { resetAndLogin(); }

    void pictures_data()
    {
        QTest::addColumn<int>("libType");
        QTest::addColumn<QByteArray>("face");
        QTest::addColumn<QByteArray>("snap");
        QTest::addColumn<QByteArray>("photo");
        // An invalid colour in a row means the fail image is expected on that side instead of a
        // colour.
        QTest::addColumn<QColor>("left");   // centre colour of the face, invalid: the fail image
        QTest::addColumn<QSize>("rightSize");
        QTest::addColumn<QColor>("right");  // invalid: the fail image
        QTest::addColumn<bool>("similarity");
        // Blacklist: the face picture on the left and the member photo on the right, both 154 ×
        // 186, with the similarity shown.
        QTest::newRow("blacklist") << 0 << plain(Qt::green) << scene() << plain(Qt::yellow) << QColor(Qt::green)
                                   << QSize(154, 186) << QColor(Qt::yellow) << true;
        // No face picture: the left side is cut from the scene by faceRect, so its pixel (20, 20)
        // is red. The photo "x" does not decode, so the right side is the fail image.
        QTest::newRow("blacklist face from scene") << 0 << QByteArray() << scene() << QByteArray("x") << QColor(Qt::red)
                                                   << QSize(154, 186) << QColor() << true;
        // Whitelist: the right side shows the whole scene, wider at 240 × 186, with its red
        // top-left corner at (5, 5), and there is no similarity.
        QTest::newRow("whitelist") << 1 << plain(Qt::green) << scene() << QByteArray() << QColor(Qt::green)
                                   << QSize(240, 186) << QColor(Qt::red) << false;
        // No face and a scene that does not decode: both sides fall back to the fail image at
        // their own sizes.
        QTest::newRow("whitelist bad scene") << 1 << QByteArray() << QByteArray("not a picture") << QByteArray()
                                             << QColor() << QSize(240, 186) << QColor() << false;
    }
    void pictures()
    {
        QFETCH(int, libType);
        QFETCH(QByteArray, face);
        QFETCH(QByteArray, snap);
        QFETCH(QByteArray, photo);
        QFETCH(QColor, left);
        QFETCH(QSize, rightSize);
        QFETCH(QColor, right);
        QFETCH(bool, similarity);
        // The 400 × 260 size is what the label geometry checked below is derived from.
        FacePicShow card;
        card.resize(400, 260);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // An all-grey alarm of the other kind goes first (1 - libType turns 0 into 1 and 1 into
        // 0). Each check below therefore proves that the second SetAlarm replaces pictures, sizes
        // and label visibility.
        card.SetAlarm(alarm(1 - libType, plain(Qt::gray), scene(), plain(Qt::gray)));
        card.SetAlarm(alarm(libType, face, snap, photo));
        const QImage l = pic(card, "labelSnapPic");
        // The left picture is 154 × 186 in every row; only its content varies.
        QCOMPARE(l.size(), QSize(154, 186));
        if (left.isValid())
            QCOMPARE(l.pixelColor(20, 20), left);
        else
            QCOMPARE(l, failImage(154, 186).convertToFormat(l.format()));
        const QImage r = pic(card, "labelStandarPic");
        QCOMPARE(r.size(), rightSize);
        if (right.isValid())
            QCOMPARE(r.pixelColor(5, 5), right);
        else
            QCOMPARE(r, failImage(rightSize.width(), rightSize.height()).convertToFormat(r.format()));
        auto* label = card.findChild<QLabel*>(QStringLiteral("SimilarLabel"));
        // isVisible is only meaningful because the card was shown above.
        QCOMPARE(label->isVisible(), similarity);
        if (similarity) {
            QCOMPARE(label->text(), QStringLiteral("87%"));
            // A 20 px strip, 10 px in from each side and 30 px above the bottom edge: for 400 ×
            // 260 that is (10, 230, 380, 20).
            QCOMPARE(label->geometry(), QRect(10, 260 - 30, 400 - 20, 20));
            // The label follows the card's size when it is shown again.
            card.hide();
            // After it is shown again at 500 × 300, the strip is expected at (10, 270, 480, 20).
            card.resize(500, 300);
            card.show();
            QCOMPARE(label->geometry(), QRect(10, 300 - 30, 500 - 20, 20));
        }
    }

    // With a dialog open a new alarm refills it; with none open only the card changes.
    void detailsFollowTheCard_data()
    {
        // Per kind, the name the seam should record for the dialog and the object name of the
        // widget in it that shows the camera.
        QTest::addColumn<int>("libType");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("cameraField");
        QTest::newRow("blacklist") << 0 << "FaceLiveRecordDetail" << "cameraName";
        QTest::newRow("whitelist") << 1 << "FaceLiveSnapDetail" << "label_SnapCameraData";
    }
    void detailsFollowTheCard()
    {
        QFETCH(int, libType);
        QFETCH(QString, dialog);
        QFETCH(QString, cameraField);
        FacePicShow card;
        // The card must already hold an alarm when ShowDetail is clicked.
        card.SetAlarm(alarm(libType, plain(Qt::green), scene(), plain(Qt::yellow)));
        QStringList shown;
        QWidget* camera = nullptr;
        Seam seam;
        // The seam is handed the dialog that the page opens. While the dialog is up it reads the
        // camera text, feeds the card a second alarm and reads the text again.
        seam.run = [&](QDialog* dlg) {
            camera = dlg->findChild<QWidget*>(cameraField);
            shown << camera->property("text").toString();
            CFaceAlarmLogInfo next = alarm(libType, plain(Qt::blue), scene(), plain(Qt::blue));
            next.alarmSource = "Gate 1, North";
            card.SetAlarm(next);
            shown << camera->property("text").toString();
            return 0;
        };
        // One click on ShowDetail should open exactly one dialog, the one for this kind.
        QTest::mouseClick(card.findChild<QPushButton*>(QStringLiteral("ShowDetail")), Qt::LeftButton);
        QCOMPARE(seam.asked, QStringList{dialog});
        // The second text shows that the open dialog was refilled from the alarm that arrived
        // while it was up.
        QCOMPARE(shown, (QStringList{QStringLiteral("Lobby Camera"), QStringLiteral("Gate 1, North")}));
        // Closed: a further alarm changes only the card.
        CFaceAlarmLogInfo later = alarm(libType, plain(Qt::green), scene(), plain(Qt::yellow));
        later.alarmSource = "Parking";
        card.SetAlarm(later);
        // The dialog's field keeps the value it had while open, yet Alarm() already returns the
        // newest alarm.
        QCOMPARE(camera->property("text").toString(), QStringLiteral("Gate 1, North"));
        QCOMPARE(card.Alarm().alarmSource, std::string("Parking"));
    }
};

QV_TEST_CLASS(TestFacePicShow)
#include "tst_face_picshow.moc"
