#include "qv_test.h"
#include "svc_video.h"
#include <QDateTime>
#include <QImage>

namespace {

// Pixels of text: the overlays are painted in white, the picture never is.
int textPixels(const QImage& img, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            n += c.red() > 200 && c.green() > 200 && c.blue() > 200 ? 1 : 0;
        }
    return n;
}

} // namespace

class TestSvcVideoOverlay : public QObject
{
    Q_OBJECT
private slots:
    // The pane's texts keep out of the client's hover bar and status strip at every pane size,
    // and a pane too small for its texts shows fewer of them rather than overlapping ones.
    void textsKeepOutOfTheOverlays_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("one pane") << QSize(1600, 900);
        QTest::newRow("sixteen") << QSize(400, 225);
        QTest::newRow("sixty-four") << QSize(200, 112);
        QTest::newRow("tiny") << QSize(90, 50);
    }
    void textsKeepOutOfTheOverlays()
    {
        QFETCH(QSize, size);
        svc::PaneFrame f;
        f.status.playType = VIDEO_PLAY_LIVE;
        f.status.playing = 1;
        f.chnName = QStringLiteral("Warehouse North Loading Bay Camera 12");
        f.frameNo = 123456;
        f.ctrlBottom = 22;
        f.stripH = 16;
        f.stripW = 32;
        const QImage img = svc::paintFrame(f, size);
        const int w = size.width(), h = size.height();
        QCOMPARE(textPixels(img, QRect(0, h - 22, w, 22)), 0);          // the hover bar
        QCOMPARE(textPixels(img, QRect(w - 32, 0, 32, 16 + 6)), 0);      // the status strip
        if (w >= 200)
            QVERIFY(textPixels(img, QRect(0, 0, w, h)) > 0);
        // Texts of the top and the bottom line never share a row.
        int lastTop = -1, firstBottom = h;
        for (int y = 0; y < h; ++y)
            if (textPixels(img, QRect(0, y, w, 1)) > 0) {
                if (y < h / 2)
                    lastTop = y;
                else if (firstBottom == h)
                    firstBottom = y;
            }
        QVERIFY(lastTop < firstBottom);
    }

    // With the hover bar shown, the PTZ position line keeps at least a clear row above the
    // bottom texts, whether the picture fills the pane or keeps its proportions inside it.
    void ptzLineClearOfTheBottomTexts_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("ratio");
        QTest::newRow("stretched") << QSize(640, 360) << 0;
        QTest::newRow("kept, fills the pane") << QSize(640, 360) << 1;
        QTest::newRow("kept, tall pane") << QSize(480, 360) << 1;
        QTest::newRow("kept, small tall pane") << QSize(200, 182) << 1;
        QTest::newRow("kept, wide pane") << QSize(900, 300) << 1;
    }
    void ptzLineClearOfTheBottomTexts()
    {
        QFETCH(QSize, size);
        QFETCH(int, ratio);
        svc::PaneFrame f;
        f.status.playType = VIDEO_PLAY_LIVE;
        f.status.playing = 1;
        f.status.displayRatio = ratio;
        f.chnName = QStringLiteral("PTZ Dome");
        f.mainSize = QSize(1920, 1080);
        f.mainFps = 25;
        f.frameNo = 42;
        f.ctrlBottom = 22;
        f.ptz.tilt = -30;
        const QImage plain = svc::paintFrame(f, size);
        f.ptz.ptz = true;
        const QImage lined = svc::paintFrame(f, size);
        // Rows of the line (what the second frame adds at the left) and of the bottom texts.
        int lineBottom = -1, textsTop = -1;
        for (int y = size.height() / 2; y < size.height(); ++y) {
            const QRect row(0, y, size.width() / 2, 1);
            for (int x = row.left(); x <= row.right() && lineBottom < y; ++x)
                if (lined.pixel(x, y) != plain.pixel(x, y))
                    lineBottom = y;
            if (textsTop < 0 && textPixels(plain, row) > 0)
                textsTop = y;
        }
        QVERIFY(lineBottom > 0);
        QVERIFY(textsTop > 0);
        QVERIFY2(lineBottom < textsTop - 1, qPrintable(QStringLiteral("line down to %1, texts from %2").arg(lineBottom).arg(textsTop)));
    }

    // Without the client's overlays the texts use the whole pane.
    void noOverlaysNoRoomTaken()
    {
        svc::PaneFrame f;
        f.status.playType = VIDEO_PLAY_LIVE;
        f.status.playing = 1;
        f.chnName = QStringLiteral("Lobby");
        const QImage img = svc::paintFrame(f, QSize(640, 360));
        QVERIFY(textPixels(img, QRect(0, 360 - 22, 640, 22)) > 0);   // "LIVE Main" and the counter
    }

    // Over a played file's picture, which carries its camera's name and time, the pane draws
    // neither again (the top line stays the picture's own); its playback line stays.
    void decodedPictureKeepsItsOwnNameAndTime()
    {
        svc::PaneFrame f;
        f.status.playType = VIDEO_PLAY_RECORD;
        f.status.playing = 1;
        f.status.speed = PLAYBACK_SPEED_1;
        f.chnName = QStringLiteral("Lobby Camera");
        f.playTimeMs = QDateTime(QDate(2026, 6, 15), QTime(12, 0)).toMSecsSinceEpoch();
        f.pictureTimeMs = f.playTimeMs;
        f.picture = QImage(512, 288, QImage::Format_RGB32);
        f.picture.fill(QColor(60, 70, 80));
        const QImage img = svc::paintFrame(f, QSize(640, 360));
        QCOMPARE(textPixels(img, QRect(0, 0, 640, 60)), 0);
        QVERIFY(textPixels(img, QRect(0, 360 - 40, 640, 40)) > 0);
        // Without a decoded picture the pane names its camera and time itself.
        f.picture = QImage();
        QVERIFY(textPixels(svc::paintFrame(f, QSize(640, 360)), QRect(0, 0, 640, 60)) > 0);
    }

    // A waiting pane paints no texts: the client shows its error alone.
    void waitingPaneIsBlank()
    {
        svc::PaneFrame f;
        f.status.playType = VIDEO_PLAY_LIVE_WAIT;
        f.chnName = QStringLiteral("Lobby");
        const QImage img = svc::paintFrame(f, QSize(640, 360));
        QCOMPARE(textPixels(img, img.rect()), 0);
    }
};

QV_TEST_CLASS(TestSvcVideoOverlay)
#include "tst_svc_video_overlay.moc"
