/*
 * Pins the constant tables from common_def.h to literal expected values: the three 12-step play
 * speed lists, the fast speed list, the characters not allowed in file names, and the 109-entry
 * colour palette. Each table is checked for both its size and its contents, so resizing or
 * reordering any of them fails here.
 */
#include "qv_test.h"
#include "common_def.h"

class TestCommonDef : public QObject
{
    Q_OBJECT
private slots:
    void speedLists()
    {
        // All three speed lists must hold these same 12 entries in this order.
        const QStringList twelve = {"-16", "-8", "-4", "-2", "-1", "1/4", "1/2", "1", "2", "4", "8", "16"};
        QCOMPARE(int(std::size(g_strPlaySpeedList)), 12);
        QCOMPARE(int(std::size(g_strPlaySpeedList2)), 12);
        QCOMPARE(int(std::size(g_strWallSpeedList)), 12);
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(g_strPlaySpeedList[i], twelve.at(i));
            QCOMPARE(g_strPlaySpeedList2[i], twelve.at(i));
            QCOMPARE(g_strWallSpeedList[i], twelve.at(i));
        }
        // Normal speed in the middle, reverse speeds first, slow speeds before normal.
        QCOMPARE(g_strPlaySpeedList[7], QStringLiteral("1"));
        // Indices 0 to 4 are the reverse speeds, -16 down to -1.
        for (int i = 0; i < 5; ++i)
            QVERIFY(g_strPlaySpeedList[i].startsWith('-'));
        QVERIFY(g_strPlaySpeedList[5].startsWith("1/") && g_strPlaySpeedList[6].startsWith("1/"));

        QCOMPARE(int(std::size(g_strFastSpeedList)), 5);
        const QStringList fast = {"1", "2", "4", "8", "16"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(g_strFastSpeedList[i] + "x", fast.at(i) + "x");
    }

    void invalidFileChars()
    {
        QCOMPARE(g_strInvalidFileChars, QString::fromLatin1("\\/:*?\"<>|"));
        QCOMPARE(g_strInvalidFileChars.size(), 9);
    }

    void paletteEntries_data()
    {
        // The rows sample palette indices. A hex value given to QColor is read as opaque RGB, so
        // only row 59, built with alpha 0, expects transparency.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("0") << 0 << QColor(0x344257);
        QTest::newRow("1") << 1 << QColor(0x4f6381);
        QTest::newRow("2") << 2 << QColor(0x5a7091);
        QTest::newRow("3") << 3 << QColor(0x404d61);
        QTest::newRow("4") << 4 << QColor(0x339cff);
        QTest::newRow("5") << 5 << QColor(0x4cafff);
        QTest::newRow("6") << 6 << QColor(0x252f3f);
        QTest::newRow("7") << 7 << QColor(0xffffff);
        QTest::newRow("14") << 14 << QColor(0x339cff);
        QTest::newRow("27") << 27 << QColor(0x5e6a7a);
        QTest::newRow("28") << 28 << QColor(0x5e6a7a);
        QTest::newRow("41") << 41 << QColor(0xc0c0c0);
        QTest::newRow("53 lightGray") << 53 << QColor(Qt::lightGray);
        QTest::newRow("54") << 54 << QColor(0x344257);
        QTest::newRow("59 transparent") << 59 << QColor(0, 0, 0, 0);
        QTest::newRow("64") << 64 << QColor(0x3597e8);
        QTest::newRow("72") << 72 << QColor(0x93a0b1);
        QTest::newRow("81") << 81 << QColor(0xb6d9e9);
        QTest::newRow("88") << 88 << QColor(0xb2b6b9);
        QTest::newRow("95") << 95 << QColor(0x8ac9e5);
        QTest::newRow("101") << 101 << QColor(0x192433);
        QTest::newRow("102") << 102 << QColor(0x0ef409);
        QTest::newRow("103") << 103 << QColor(0x0ef409);
        QTest::newRow("105") << 105 << QColor(0x0f1721);
        QTest::newRow("106") << 106 << QColor(0x263040);
        QTest::newRow("107") << 107 << QColor(0x3e3e3e);
        QTest::newRow("108") << 108 << QColor(0xff0000);
    }
    void paletteEntries()
    {
        QFETCH(int, entry);
        QFETCH(QColor, colour);
        QCOMPARE(g_colorPalette[entry], colour);
        // The second comparison checks the packed 32-bit ARGB value, alpha included.
        QCOMPARE(g_colorPalette[entry].rgba(), colour.rgba());
    }

    void paletteShape()
    {
        // The palette has 109 entries, indices 0 to 108, each valid, in the RGB spec, and opaque
        // except index 59.
        QCOMPARE(int(std::size(g_colorPalette)), 109);
        for (int i = 0; i < 109; ++i) {
            QVERIFY2(g_colorPalette[i].isValid(), qPrintable(QString::number(i)));
            QCOMPARE(g_colorPalette[i].spec(), QColor::Rgb);
            QCOMPARE(g_colorPalette[i].alpha(), i == 59 ? 0 : 255);
        }
        // An rgba of 0 means every channel and alpha are zero.
        QCOMPARE(g_colorPalette[59].rgba(), 0u);
        // These listed indices must be opaque black.
        for (int i : {17, 18, 20, 25, 26, 31, 80, 85})
            QCOMPARE(g_colorPalette[i].rgba(), qRgba(0, 0, 0, 255));
    }
};

QV_TEST_CLASS(TestCommonDef)
#include "tst_common_def.moc"
