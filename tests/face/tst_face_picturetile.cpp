// The picture tile of the face picture tables: its fixed size, captions, pictures, texts and
// the frame of the current tile.
#include "face_showpictruewdt.h"
#include "face_test_util.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

class TestFacePictureTile : public QObject
{
    Q_OBJECT

    static QStringList labelTexts(QWidget* tile)
    {
        // Only labels without a pixmap are collected, so pictures are left out and just the
        // captions and texts remain.
        QStringList out;
        for (QLabel* l : tile->findChildren<QLabel*>())
            if (l->pixmap(Qt::ReturnByValue).isNull())
                out << l->text();
        return out;
    }

private slots:
    void sizes_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        // 0 keeps the default size; 220 × 270 is the pass-through picture size set through
        // SetPicSize.
        QTest::newRow("default") << 0 << 0;
        QTest::newRow("pass-through") << 220 << 270;
    }
    void sizes()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        // Built with id 7 and false, so the tile has no check box and checkBox is null.
        FaceShowPictrueWdt tile(7, false);
        QVERIFY(!tile.checkBox);
        // The default 182 × 188 is 2 px more each way than the 180 × 186 picture area.
        QCOMPARE(tile.size(), QSize(182, 188));
        if (w) {
            // SetPicSize pins the minimum and maximum to the picture size plus 2, e.g. 220 × 270
            // gives 222 × 272.
            tile.SetPicSize(w, h);
            QCOMPARE(tile.minimumSize(), QSize(w + 2, h + 2));
            QCOMPARE(tile.maximumSize(), QSize(w + 2, h + 2));
        }
        const QSize pic = w ? QSize(w, h) : QSize(180, 186);
        QPixmap px(10, 10);
        px.fill(Qt::red);
        // Two pictures and three texts; the empty text gets no label, so only "Name" and "ID" are
        // expected.
        tile.SetContent({px, px}, {QStringLiteral("Name"), QString(), QStringLiteral("ID")});
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        // The tile never grows for its content.
        QCOMPARE(tile.size(), pic + QSize(2, 2));
        int pictures = 0;
        for (QLabel* l : tile.findChildren<QLabel*>())
            if (!l->pixmap(Qt::ReturnByValue).isNull()) {
                ++pictures;
                // Each picture label fills the picture area and keeps the small 10 × 10 pixmap at
                // its top-left corner instead of stretching or centring it.
                QCOMPARE(l->size(), pic);
                QCOMPARE(l->alignment(), Qt::AlignLeft | Qt::AlignTop);
            }
        QCOMPARE(pictures, 2);
        QCOMPARE(labelTexts(&tile), (QStringList{QStringLiteral("Name"), QStringLiteral("ID")}));
        // A second call adds to the first.
        tile.SetContent({}, {QStringLiteral("More")});
        // Three text labels now, because SetContent appends to what is there rather than replacing
        // it.
        QCOMPARE(labelTexts(&tile).size(), 3);
    }

    void captions()
    {
        FaceShowPictrueWdt tile(1, false);
        // infoGrid stays empty until the caption setters run. Each setter adds one row, with the
        // caption in column 0 and the value in column 1.
        QCOMPARE(tile.infoGrid->count(), 0);
        tile.SetAlarmSource(QStringLiteral("<b>Gate</b>"));
        tile.SetTime(QStringLiteral("2026-01-01 10:00:00"));
        QCOMPARE(tile.infoGrid->rowCount(), 2);
        const auto text = [&](int r, int c) {
            return qobject_cast<QLabel*>(tile.infoGrid->itemAtPosition(r, c)->widget())->text();
        };
        QCOMPARE(text(0, 0), QStringLiteral("Alarm Source"));
        QCOMPARE(text(0, 1), QStringLiteral("<b>Gate</b>"));
        // The value is plain text, so markup in a source name is shown literally rather than
        // rendered.
        QCOMPARE(qobject_cast<QLabel*>(tile.infoGrid->itemAtPosition(0, 1)->widget())->textFormat(), Qt::PlainText);
        QCOMPARE(text(1, 0), QStringLiteral("Time"));
        QCOMPARE(text(1, 1), QStringLiteral("2026-01-01 10:00:00"));
    }

    // In a pass-through tile the captions stay whole and a long value stays inside the tile,
    // whole in its tool tip.
    void captionsFitTheTile_data()
    {
        QTest::addColumn<QString>("source");
        // A short source, a long one made of many words, and a single long word that has no place
        // to break.
        QTest::newRow("short") << "Gate";
        QTest::newRow("long") << "Dual Lens Lobby Camera Left Entrance North Wing";
        QTest::newRow("one long word") << "Camera_with_a_very_long_name_without_spaces";
    }
    void captionsFitTheTile()
    {
        QFETCH(QString, source);
        FaceShowPictrueWdt tile(1, false);
        tile.SetPicSize(220, 270);
        tile.SetAlarmSource(source);
        tile.SetTime(QStringLiteral("2026-12-14 13:40:00"));
        QPixmap px(198, 180);
        px.fill(Qt::gray);
        tile.SetContent({px}, {});
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        // The area inside the tile, 2 px in from each side, in which each value must lie.
        const QRect inside = tile.rect().adjusted(2, 2, -2, -2);
        for (int row = 0; row < 2; ++row) {
            auto* caption = qobject_cast<QLabel*>(tile.infoGrid->itemAtPosition(row, 0)->widget());
            auto* value = qobject_cast<QLabel*>(tile.infoGrid->itemAtPosition(row, 1)->widget());
            // A caption is never narrower than its size hint, so it is never cut.
            QVERIFY(caption->width() >= caption->sizeHint().width());
            const QRect valueRect(value->mapTo(&tile, QPoint(0, 0)), value->size());
            // The value takes the squeeze instead: it stays wholly inside the tile and keeps a
            // positive width.
            QVERIFY(inside.contains(valueRect));
            QVERIFY(value->width() > 0);
        }
        auto* value = qobject_cast<QLabel*>(tile.infoGrid->itemAtPosition(0, 1)->widget());
        QCOMPARE(value->text(), source);
        // The text property and the tool tip both keep the full string, however narrow the label
        // is.
        QCOMPARE(value->toolTip(), source);
    }

    void selection()
    {
        // 5000000000 needs more than 32 bits and id keeps it whole; true builds the tile with a
        // check box.
        FaceShowPictrueWdt tile(5000000000LL, true);
        QCOMPARE(tile.id, 5000000000LL);
        const QString normal = tile.styleSheet();
        // The normal frame colour; selecting switches to the orange one, and deselecting restores
        // the exact original style sheet.
        QVERIFY(normal.contains(QStringLiteral("rgb(224, 227, 230)")));
        tile.SetSelected(true);
        QVERIFY(tile.styleSheet().contains(QStringLiteral("rgb(255, 153, 51)")));
        tile.SetSelected(false);
        QCOMPARE(tile.styleSheet(), normal);
        QSignalSpy spy(&tile, &FaceShowPictrueWdt::checkStateChanged);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        // The check box sits 15 px in from the top-left corner.
        QCOMPARE(tile.checkBox->pos(), QPoint(15, 15));
        // A click at (6, 6) lands inside the check box and emits checkStateChanged once.
        QTest::mouseClick(tile.checkBox, Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(spy.count(), 1);
        tile.checkBox->setChecked(false);
        // Unchecking from code emits nothing, so the signal follows user clicks and not
        // programmatic changes.
        QCOMPARE(spy.count(), 1);
    }
};

QV_TEST_CLASS(TestFacePictureTile)
#include "tst_face_picturetile.moc"
