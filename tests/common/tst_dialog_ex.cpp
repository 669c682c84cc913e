/*
 * Drives the frameless DialogEx with synthetic mouse events and checks its title bar, edge-resize
 * cursors, resize limits, title-bar dragging, maximise and restore, and closing. The helpers turn
 * a global point into a widget-local one from the window's geometry and send the event straight to
 * the widget, so no real cursor or window manager is involved. Most tests place the dialog at
 * (100, 100), 500 x 300, and the expected rectangles below are worked from those numbers.
 */
#include "qv_test.h"
#include "dialog_ex.h"
#include "dialog_title.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// Sends one mouse event synchronously. The local position is the global point minus the window's
// top-left and, for a child, minus the child's offset inside the window, so globalOf and this stay
// exact inverses.
void sendMouse(QWidget* w, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    const QPoint local = w->isWindow() ? global - w->geometry().topLeft()
                                       : global - w->window()->geometry().topLeft() - w->mapTo(w->window(), QPoint(0, 0));
    QMouseEvent ev(type, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// A move where no button changes. held is the buttons state the move reports, so passing a held
// button turns the move into a drag step.
void hover(QWidget* w, const QPoint& global, Qt::MouseButtons held = Qt::NoButton)
{
    sendMouse(w, QEvent::MouseMove, global, Qt::NoButton, held);
}

// Builds the global point the same way sendMouse takes it apart. geometry() is the client area, so
// frame offsets never enter either side.
QPoint globalOf(QWidget* w, const QPoint& local)
{
    return w->window()->geometry().topLeft() + w->mapTo(w->window(), local);
}

} // namespace

class TestDialogEx : public QObject
{
    Q_OBJECT
private slots:
    void constructionAndTitle()
    {
        DialogEx dlg;
        QCOMPARE(dlg.objectName(), QStringLiteral("DialogBK"));
        QCOMPARE(dlg.windowFlags() & (Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint),
                 Qt::WindowFlags(Qt::Tool | Qt::FramelessWindowHint));
        auto* title = dlg.findChild<DialogTitle*>();
        QVERIFY(title);
        QVERIFY(title->findChild<QWidget*>("FrameTitle"));
        QVERIFY(title->findChild<QPushButton*>("FrameClose"));
        QVERIFY(title->GetMaxButton()->isCheckable());
        dlg.setWindowTitle("Device <b>A</b>");
        dlg.resize(500, 300);
        dlg.show();
        QCOMPARE(title->GetTitle(), QStringLiteral("Device <b>A</b>"));
        QCOMPARE(title->findChild<QLabel*>("label")->textFormat(), Qt::PlainText);
        // The title sits inside a 1-pixel margin: 500 wide less 1 on each side gives 498, at
        // height 30.
        QCOMPARE(title->geometry(), QRect(1, 1, 498, 30));
    }

    void edgeRegions_data()
    {
        QTest::addColumn<QPoint>("at"); // relative to the dialog's top-left pixel
        QTest::addColumn<int>("cursor");
        // The dialog spans 0..499 x 0..299; bands reach 2 outside and 4 inside.
        QTest::newRow("left, 1 outside") << QPoint(-1, 150) << int(Qt::SizeHorCursor);
        QTest::newRow("left, 2 outside") << QPoint(-2, 150) << int(Qt::SizeHorCursor);
        // -3 is one beyond the 2-pixel outer band, so the arrow returns. 5 is likewise one past
        // the 4-pixel inner band.
        QTest::newRow("left, 3 outside") << QPoint(-3, 150) << int(Qt::ArrowCursor);
        QTest::newRow("left, 4 inside") << QPoint(4, 150) << int(Qt::SizeHorCursor);
        QTest::newRow("left, 5 inside") << QPoint(5, 150) << int(Qt::ArrowCursor);
        // The right edge is x 499, so 501 is 2 outside. Likewise the bottom row at 295 is 4 inside
        // the last row, 299.
        QTest::newRow("right") << QPoint(501, 150) << int(Qt::SizeHorCursor);
        QTest::newRow("top") << QPoint(250, 4) << int(Qt::SizeVerCursor);
        QTest::newRow("bottom") << QPoint(250, 295) << int(Qt::SizeVerCursor);
        // (2, 2) lies in both the left and the top band; the corner cursor wins over either edge
        // cursor.
        QTest::newRow("top-left corner first") << QPoint(2, 2) << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom-right") << QPoint(497, 297) << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom-left") << QPoint(-1, 298) << int(Qt::SizeBDiagCursor);
        QTest::newRow("top-right") << QPoint(499, 0) << int(Qt::SizeBDiagCursor);
        QTest::newRow("middle") << QPoint(250, 150) << int(Qt::ArrowCursor);
    }
    void edgeRegions()
    {
        QFETCH(QPoint, at);
        QFETCH(int, cursor);
        DialogEx dlg;
        dlg.setGeometry(100, 100, 500, 300);
        dlg.show();
        // During a right-button drag moves outside the dialog still reach it.
        hover(&dlg, QPoint(100, 100) + at, Qt::RightButton);
        QCOMPARE(int(dlg.cursor().shape()), cursor);

        // Not resizable: always the arrow.
        DialogEx fixed;
        fixed.setFixedSize(500, 300);
        fixed.move(100, 100);
        fixed.show();
        // A fixed size also hides the maximise button, besides keeping the arrow cursor in every
        // row.
        QVERIFY(fixed.findChild<DialogTitle*>()->GetMaxButton()->isHidden());
        hover(&fixed, QPoint(100, 100) + at);
        QCOMPARE(int(fixed.cursor().shape()), int(Qt::ArrowCursor));
    }

    void edgeResizeBounds_data()
    {
        QTest::addColumn<QPoint>("grab");
        QTest::addColumn<QList<QPoint>>("steps");
        QTest::addColumn<QRect>("expected");
        // Minimum 400 x 200; the dialog starts at (100, 100) 500 x 300.
        QTest::newRow("left inward stops at 401")
            << QPoint(100, 250) << QList<QPoint>{{150, 250}, {200, 250}, {201, 250}, {260, 250}}
            << QRect(199, 100, 401, 300);
        // The left row above ends one pixel short, with the left edge at 199, width 401, and the
        // right edge still at 599. The right edge pulls in to exactly the 400 minimum, and the
        // steps to 498 and 450 both end at width 400.
        QTest::newRow("right inward reaches 400")
            << QPoint(599, 250) << QList<QPoint>{{550, 250}, {498, 250}, {450, 250}}
            << QRect(100, 100, 400, 300);
        // Only the grabbed edge moves. Dragging the top to 61 gives top 60 and height 340, so the
        // bottom stays at 399.
        QTest::newRow("top outward")
            << QPoint(300, 100) << QList<QPoint>{{300, 61}}
            << QRect(100, 60, 500, 340);
        // Moving the top down ends at top 199 and height 201, one pixel above the minimum, as with
        // the left edge.
        QTest::newRow("top inward stops at 201")
            << QPoint(300, 100) << QList<QPoint>{{300, 199}, {300, 200}}
            << QRect(100, 199, 500, 201);
        // Right and bottom land one pixel beyond the cursor: dragging (599, 399) to (649, 449)
        // grows each side by 51, to 551 x 351.
        QTest::newRow("bottom-right outward")
            << QPoint(599, 399) << QList<QPoint>{{649, 449}}
            << QRect(100, 100, 551, 351);
    }
    void edgeResizeBounds()
    {
        QFETCH(QPoint, grab);
        QFETCH(QList<QPoint>, steps);
        QFETCH(QRect, expected);
        DialogEx dlg;
        dlg.setMinimumSize(400, 200);
        dlg.setGeometry(100, 100, 500, 300);
        dlg.show();
        // Hovering first finds the edge region; the press then starts a resize from it.
        hover(&dlg, grab);
        sendMouse(&dlg, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
        // Leaving only restores the arrow; the region found stays in force.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&dlg, &leave);
        QCOMPARE(dlg.cursor().shape(), Qt::ArrowCursor);
        for (const QPoint& p : steps)
            hover(&dlg, p, Qt::LeftButton);
        sendMouse(&dlg, QEvent::MouseButtonRelease, steps.last(), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(dlg.geometry(), expected);
        // Released: further moves only look for a region.
        hover(&dlg, steps.last() + QPoint(30, 30));
        QCOMPARE(dlg.geometry(), expected);
    }

    void titleBarDragAndDoubleClick()
    {
        DialogEx dlg;
        dlg.setGeometry(100, 100, 500, 300);
        dlg.show();
        auto* title = dlg.findChild<DialogTitle*>();
        auto* label = title->findChild<QLabel*>("label");

        // Drag by the title text.
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
        // The label point moves from (5, 5) to (35, 25), so the dialog shifts by (30, 20), from
        // (100, 100) to (130, 120).
        hover(label, globalOf(label, QPoint(35, 25)), Qt::LeftButton);
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(35, 25));
        QCOMPARE(dlg.pos(), QPoint(130, 120));

        // The rightmost 70 pixels never start a drag.
        const QPoint nearButtons(title->width() - 70, 10);
        // The press is exactly 70 pixels from the title's right end, so it falls in the excluded
        // strip. The 40-pixel move and the double-click there both leave the dialog alone.
        QTest::mousePress(title, Qt::LeftButton, {}, nearButtons);
        hover(title, globalOf(title, nearButtons + QPoint(40, 40)), Qt::LeftButton);
        QTest::mouseRelease(title, Qt::LeftButton, {}, nearButtons);
        QCOMPARE(dlg.pos(), QPoint(130, 120));
        QTest::mouseDClick(title, Qt::LeftButton, {}, nearButtons);
        QVERIFY(!dlg.isMaximized());

        // Double-click maximises; dragging the bar or an edge then does nothing.
        QTest::mouseDClick(title, Qt::LeftButton, {}, QPoint(50, 10));
        QVERIFY(dlg.isMaximized());
        QVERIFY(title->GetMaxButton()->isChecked());
        // Maximised, the 1-pixel margin is dropped and the title spans the full width from (0, 0).
        QCOMPARE(dlg.contentsMargins(), QMargins(0, 0, 0, 0));
        const QRect maxGeometry = dlg.geometry();
        QCOMPARE(title->geometry(), QRect(0, 0, dlg.width(), 30));
        QTest::mousePress(title, Qt::LeftButton, {}, QPoint(50, 10));
        hover(title, globalOf(title, QPoint(90, 50)), Qt::LeftButton);
        QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(50, 10));
        // One pixel in from the left edge, which would be in the inner resize band if the dialog
        // were not maximised.
        const QPoint edge = maxGeometry.topLeft() + QPoint(1, 200);
        hover(&dlg, edge);
        sendMouse(&dlg, QEvent::MouseButtonPress, edge, Qt::LeftButton, Qt::LeftButton);
        hover(&dlg, edge + QPoint(50, 0), Qt::LeftButton);
        sendMouse(&dlg, QEvent::MouseButtonRelease, edge, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(dlg.geometry(), maxGeometry);

        // The button restores the remembered geometry.
        QTest::mouseClick(title->GetMaxButton(), Qt::LeftButton);
        QVERIFY(!dlg.isMaximized());
        QVERIFY(!title->GetMaxButton()->isChecked());
        // The restored rectangle is the one in force just before maximising, including the earlier
        // drag to (130, 120), and the margin comes back.
        QCOMPARE(dlg.geometry(), QRect(130, 120, 500, 300));
        QCOMPARE(dlg.contentsMargins(), QMargins(1, 1, 1, 1));
    }

    void fixedDialogIgnoresDoubleClick()
    {
        DialogEx dlg;
        // Only the horizontal policy is fixed; that alone hides the maximise button and blocks
        // maximising by double-click.
        dlg.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        dlg.setGeometry(100, 100, 500, 300);
        dlg.show();
        auto* title = dlg.findChild<DialogTitle*>();
        QVERIFY(title->GetMaxButton()->isHidden());
        QTest::mouseDClick(title, Qt::LeftButton, {}, QPoint(50, 10));
        QVERIFY(!dlg.isMaximized());
        QCOMPARE(dlg.geometry(), QRect(100, 100, 500, 300));
    }

    void closingRestoresAndRejects()
    {
        DialogEx dlg;
        dlg.setGeometry(100, 100, 500, 300);
        dlg.show();
        auto* title = dlg.findChild<DialogTitle*>();
        dlg.OnMaxWindow();
        QVERIFY(dlg.isMaximized());
        QSignalSpy rejected(&dlg, &QDialog::rejected);
        // The title bar's close button rejects the dialog: one rejected signal, a Rejected result
        // and a hidden window.
        QTest::mouseClick(title->findChild<QPushButton*>("FrameClose"), Qt::LeftButton);
        QCOMPARE(rejected.count(), 1);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!dlg.isVisible());
        // Showing again proves that closing also undid the maximise, back to the original
        // geometry.
        dlg.show();
        QVERIFY(!dlg.isMaximized());
        QCOMPARE(dlg.geometry(), QRect(100, 100, 500, 300));
    }
};

QV_TEST_CLASS(TestDialogEx)
#include "tst_dialog_ex.moc"
