// The display-area preview pane: unit conversions, area drags and the service's drawing.
#include <QSignalSpy>
#include "encode_test_util.h"
#include "encode_videowidget.h"
#include "qv_test.h"

using namespace enctest;

class TestEncodePreview : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void conversions_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("pixel");
        QTest::newRow("middle across") << 5000 << 366 << 183;
        QTest::newRow("middle down") << 5000 << 206 << 103;
        QTest::newRow("last") << 9999 << 366 << 366;
        QTest::newRow("first") << 0 << 206 << 0;
    }
    // UnitToPixel scales a position from the 0..9999 unit range onto a pixel size. For example,
    // 5000 on 366 gives 183, 5000 on 206 gives 103, 0 gives 0, and 9999 gives the full 366 rather
    // than 365.
    void conversions()
    {
        QFETCH(int, unit);
        QFETCH(int, size);
        QFETCH(int, pixel);
        QCOMPARE(CVideoWidget::UnitToPixel(unit, size), pixel);
        // The reverse conversion is checked only on the 183 row: 183 of 366 pixels maps back to
        // exactly 5000.
        if (pixel == 183)
            QCOMPARE(CVideoWidget::PixelToUnit(183, 366), 5000);
    }

    void dragStopsInsideThePane()
    {
        QWidget parent;
        CVideoWidget pane(&parent);
        pane.setFixedSize(366, 206);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        pane.PlayLive(kLobby, reinterpret_cast<N_HWND>(pane.winId()));
        pane.SetArea(2, QPoint(5000, 5000), QStringLiteral("Lobby Camera"), 1);
        // Position (5000, 5000) lands in the middle of the 366x206 pane, at pixel (183, 103).
        QCOMPARE(pane.Area(2).areaRect.topLeft(), QPoint(183, 103));
        // Areas beyond the eighth are not the pane's: nothing changes.
        pane.SetArea(9, QPoint(100, 100), QStringLiteral("Ninth"), 1);
        pane.SetAreaPos(8, QPoint(100, 100));
        for (unsigned i = 0; i < 8; ++i)
            QVERIFY(i == 2 || pane.Area(i).areaText.isEmpty());
        // The service draws the text and gives the area its size.
        pane.repaint();
        // An area's size comes from the service drawing its text during a paint. QTRY_VERIFY keeps
        // polling until that width exceeds 10 pixels.
        QTRY_VERIFY(pane.Area(2).areaRect.width() > 10);
        QSignalSpy moved(&pane, &CVideoWidget::sigAreaPosChanged);
        const QPoint start = pane.Area(2).areaRect.topLeft() + QPoint(3, 3);
        sendMouse(&pane, QEvent::MouseButtonPress, start, Qt::LeftButton);
        // The move goes far past the pane's right and bottom edges. The area is clamped so its
        // rectangle stays inside the pane, ending at (336, 190).
        sendMouse(&pane, QEvent::MouseMove, start + QPoint(400, 300), Qt::LeftButton);
        QVERIFY(moved.isEmpty());   // nothing while dragging
        sendMouse(&pane, QEvent::MouseButtonRelease, start + QPoint(400, 300), Qt::NoButton);
        // sigAreaPosChanged fires once, and only on release. It carries the area index and the new
        // top-left converted back to units.
        QCOMPARE(moved.size(), 1);
        QCOMPARE(pane.Area(2).areaRect.topLeft(), QPoint(336, 190));
        QCOMPARE(moved.first().at(0).value<ulong>(), 2ul);
        QCOMPARE(moved.first().at(1).toPoint(), QPoint(CVideoWidget::PixelToUnit(336, 366), CVideoWidget::PixelToUnit(190, 206)));
        // Up and left: stops at the corner.
        const QPoint again = pane.Area(2).areaRect.topLeft() + QPoint(2, 2);
        sendMouse(&pane, QEvent::MouseButtonPress, again, Qt::LeftButton);
        // Moving 900 pixels up and left clamps the area at the pane's corner (0, 0).
        sendMouse(&pane, QEvent::MouseMove, again - QPoint(900, 900), Qt::LeftButton);
        sendMouse(&pane, QEvent::MouseButtonRelease, again - QPoint(900, 900), Qt::NoButton);
        QCOMPARE(pane.Area(2).areaRect.topLeft(), QPoint(0, 0));
        // A press outside every area drags nothing.
        sendMouse(&pane, QEvent::MouseButtonPress, QPoint(300, 150), Qt::LeftButton);
        sendMouse(&pane, QEvent::MouseButtonRelease, QPoint(300, 150), Qt::NoButton);
        // The second drag made the count 2. A press and release on empty space adds no signal.
        QCOMPARE(moved.size(), 2);
        pane.StopPlay(reinterpret_cast<N_HWND>(pane.winId()));
    }
};
QV_TEST_CLASS(TestEncodePreview)

#include "tst_encode_preview.moc"
