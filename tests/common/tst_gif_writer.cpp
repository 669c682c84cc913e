// The GIF writer of the picture generator: what Qt's reader decodes is what was written.
#include "qv_test.h"
#include "picgen_gif.h"

#include <QBuffer>
#include <QImageReader>

class TestGifWriter : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QSize>("size");
        // colours counts the opaque colours. Every image also uses index 0, drawn fully
        // transparent.
        QTest::addColumn<int>("colours");
        QTest::addColumn<bool>("noise");
        QTest::addColumn<int>("frames");
        // The smallest image, one pixel with one colour; two frames still have to read back as an
        // animation.
        QTest::newRow("one pixel") << QSize(1, 1) << 1 << false << 2;
        QTest::newRow("icon, few colours") << QSize(24, 24) << 3 << false << 2;
        // Noise fills the 4096-entry code table several times over (clear codes mid-stream).
        QTest::newRow("noise, full palette") << QSize(300, 200) << 255 << true << 3;
        QTest::newRow("odd size, stripes") << QSize(97, 13) << 40 << false << 5;
    }
    void roundTrip()
    {
        QFETCH(QSize, size);
        QFETCH(int, colours);
        QFETCH(bool, noise);
        QFETCH(int, frames);
        QList<QImage> in;
        // A fixed seed makes the noise frames the same on every run.
        quint32 seed = 7;
        for (int f = 0; f < frames; ++f) {
            QImage img(size, QImage::Format_ARGB32);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    // Linear congruential step in unsigned 32-bit arithmetic, which wraps modulo
                    // 2^32; the index below is taken from bits 16 and up.
                    seed = seed * 1103515245u + 12345u;
                    // k is a palette index from 0 to colours. Without noise it forms diagonal
                    // stripes that shift by one index per frame.
                    const int k = noise ? int((seed >> 16) % quint32(colours + 1)) : (x / 3 + y / 2 + f) % (colours + 1);
                    // Index 0 is fully transparent; the others get a colour derived from k. For
                    // example, k = 1 gives (37, 91, 53) and k = 2 gives (74, 182, 106).
                    img.setPixel(x, y, k == 0 ? qRgba(0, 0, 0, 0) : qRgba(k * 37 % 256, k * 91 % 256, k * 53 % 256, 255));
                }
            in << img;
        }
        QByteArray gif = picgen::encodeGif(in, 10);
        QBuffer buf(&gif);
        QVERIFY(buf.open(QIODevice::ReadOnly));
        QImageReader reader(&buf, "gif");
        QVERIFY(reader.supportsAnimation());
        // Every frame written must be read back as its own image.
        QCOMPARE(reader.imageCount(), frames);
        for (int f = 0; f < frames; ++f) {
            const QImage out = reader.read().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(out.size(), size);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    const QRgb a = in[f].pixel(x, y), b = out.pixel(x, y);
                    // A transparent pixel need only read back with alpha 0; its colour is not
                    // compared.
                    if (qAlpha(a) == 0) {
                        QVERIFY2(qAlpha(b) == 0, qPrintable(QStringLiteral("frame %1 (%2,%3) not transparent").arg(f).arg(x).arg(y)));
                    } else {
                        // An opaque pixel must come back exactly, with RGB compared through the
                        // low 24 bits.
                        QVERIFY2(qAlpha(b) == 255 && (a & 0xffffff) == (b & 0xffffff),
                                 qPrintable(QStringLiteral("frame %1 (%2,%3)").arg(f).arg(x).arg(y)));
                    }
                }
        }
    }

    // More colours than a GIF palette holds: every pixel keeps its colour roughly and stays opaque.
    void manyColoursApproximated()
    {
        // Red, green and blue step with x, y and x + y. The red and green pairs alone give 4096
        // distinct colours, against a palette of at most 256.
        QImage img(64, 64, QImage::Format_ARGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                img.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
        QByteArray gif = picgen::encodeGif({img, img}, 10);
        QBuffer buf(&gif);
        QVERIFY(buf.open(QIODevice::ReadOnly));
        const QImage out = QImageReader(&buf, "gif").read().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(out.size(), img.size());
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const QRgb a = img.pixel(x, y), b = out.pixel(x, y);
                QCOMPARE(qAlpha(b), 255);
                // The per-channel tolerances, 26 for red and blue and 22 for green, bound how far
                // the reduced palette may stray.
                QVERIFY(qAbs(qRed(a) - qRed(b)) <= 26 && qAbs(qGreen(a) - qGreen(b)) <= 22 && qAbs(qBlue(a) - qBlue(b)) <= 26);
            }
    }
};

QV_TEST_CLASS(TestGifWriter)
#include "tst_gif_writer.moc"
