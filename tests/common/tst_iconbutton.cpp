/*
 * Tests how CustomIconBtn switches between its normal, hover and disabled images under enter,
 * leave and enable changes. It also tests that the list-widget items keep their own copy of the
 * log records they display. shown() identifies the current icon by rendering it and comparing
 * pixels with each resource image, so the three pictures must differ, which picturesDiffer checks
 * first. The last test watches QByteArray sharing to show that the items copy the records and free
 * that copy when their list goes away.
 */
#include "qv_test.h"
#include "custom_iconbtn.h"
#include "custom_listwidgetitem.h"
#include "custom_vehiclelistwidgetitem.h"

namespace {
const QString kNormal = ":/pic/button/add_normal.png";
const QString kHover = ":/pic/button/add_active.png";
const QString kDisabled = ":/pic/button/add_disabled.png";

// Which of the three images the button shows now ("none" for no icon).
QString shown(const CustomIconBtn& b)
{
    if (b.icon().isNull())
        return "none";
    // The icon is rendered at 24 x 24 and compared pixel for pixel. Only a resource image exactly
    // equal to that pixmap counts as a match; anything else gives other.
    const QImage img = b.icon().pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    for (const QString& path : {kNormal, kHover, kDisabled})
        if (QImage(path).convertToFormat(QImage::Format_ARGB32) == img)
            return path == kNormal ? "normal" : path == kHover ? "hover" : "disabled";
    return "other";
}
void send(QWidget* w, QEvent::Type type)
{
    // A bare event sent synchronously, so enter and leave reach the button without a real cursor.
    QEvent e(type);
    QApplication::sendEvent(w, &e);
}
} // namespace

class TestIconButton : public QObject
{
    Q_OBJECT
private slots:
    void picturesDiffer()
    {
        QVERIFY(!QImage(kNormal).isNull() && !QImage(kHover).isNull() && !QImage(kDisabled).isNull());
        QVERIFY(QImage(kNormal) != QImage(kHover));
        QVERIFY(QImage(kNormal) != QImage(kDisabled));
    }

    // Steps: e enter, l leave, d disable, n enable; the image shown after each step.
    void switching_data()
    {
        QTest::addColumn<QString>("hover");
        QTest::addColumn<QString>("disabled");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("images");
        QTest::newRow("hover and back") << kHover << "" << "el" << QStringList{"hover", "normal"};
        // An empty path means no image, so entering with no hover image leaves the normal one
        // shown.
        QTest::newRow("empty hover keeps normal") << "" << "" << "el" << QStringList{"normal", "normal"};
        QTest::newRow("disable while over") << kHover << kDisabled << "edl"
                                            << QStringList{"hover", "disabled", "disabled"};
        // With no disabled image, disabling keeps whatever is shown, here the hover image, even
        // after leaving.
        QTest::newRow("disable without image keeps hover") << kHover << "" << "edl"
                                                           << QStringList{"hover", "hover", "hover"};
        // Enabling while the cursor is over the button shows normal, not hover; only the next
        // enter brings hover back.
        QTest::newRow("enable while over shows normal") << kHover << kDisabled << "edne"
                                                        << QStringList{"hover", "disabled", "normal", "hover"};
        // While disabled, the button keeps the disabled image through enter and leave.
        QTest::newRow("enter while disabled") << kHover << kDisabled << "del"
                                              << QStringList{"disabled", "disabled", "disabled"};
    }
    void switching()
    {
        QFETCH(QString, hover);
        QFETCH(QString, disabled);
        QFETCH(QString, steps);
        QFETCH(QStringList, images);
        CustomIconBtn b;
        QCOMPARE(shown(b), QStringLiteral("none"));
        b.SetIcons(kNormal, hover, disabled);
        QCOMPARE(shown(b), QStringLiteral("normal"));
        QStringList seen;
        // Any step other than e or l sets the enabled state: n enables, d disables.
        for (const QChar s : steps) {
            if (s == 'e')
                send(&b, QEvent::Enter);
            else if (s == 'l')
                send(&b, QEvent::Leave);
            else
                b.setEnabled(s == 'n');
            seen << shown(b);
        }
        QCOMPARE(seen, images);
    }

    void iconsSetWhileDisabled()
    {
        CustomIconBtn b;
        b.setEnabled(false);
        b.SetIcons(kNormal, kHover, QString());
        // Disabled with no disabled image, SetIcons shows no icon at all, not the normal image.
        QCOMPARE(shown(b), QStringLiteral("none"));
        b.SetIcons(kNormal, kHover, kDisabled);
        QCOMPARE(shown(b), QStringLiteral("disabled"));
    }

    void listItemsHoldACopyAndReleaseIt()
    {
        CFaceSnapLogInfo face;
        // Values wider than 32 bits or above the signed 32-bit maximum, plus a 1 MiB picture,
        // check that the copy loses nothing.
        face.snapId = 1ll << 40;
        face.cameraName = "Gate";
        face.snapPic = QByteArray(1 << 20, 'x');
        face.faceRect[2] = 9000;
        CVehicleRecordLogInfo car;
        car.recordId = 4000000000u;
        car.plateNumber = "AB-123";
        car.platePicData = QByteArray(4096, 'p');
        {
            QListWidget faces;
            QListWidget cars;
            auto* f = new CustomListWidgetItem(&faces, face);
            auto* c = new CustomVehicleListWidgetItem(&cars, car);
            QCOMPARE(faces.count(), 1);
            QCOMPARE(f->type(), 0);
            QCOMPARE(f->m_info.snapId, face.snapId);
            QCOMPARE(f->m_info.cameraName, std::string("Gate"));
            QCOMPARE(f->m_info.faceRect[2], 9000);
            QCOMPARE(f->m_info.snapPic, face.snapPic);
            QCOMPARE(c->m_info.recordId, 4000000000u);
            QCOMPARE(c->m_info.plateNumber, std::string("AB-123"));
            // The byte arrays are implicitly shared, so the items' copies leave the originals not
            // detached.
            QVERIFY(!face.snapPic.isDetached()); // shared with the item's copy
            QVERIFY(!car.platePicData.isDetached());
            // Found again from the list by casting back.
            QCOMPARE(static_cast<CustomListWidgetItem*>(faces.item(0))->m_info.snapId, face.snapId);
        }
        // Leaving the block destroys both lists, which delete their items, and the originals
        // become sole owners again.
        QVERIFY(face.snapPic.isDetached());
        QVERIFY(car.platePicData.isDetached());
    }
};

QV_TEST_CLASS(TestIconButton)
#include "tst_iconbutton.moc"
