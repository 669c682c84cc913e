/*
 * Tests the fisheye panel: the mount buttons (ceiling, desktop, wall) decide which mode buttons
 * show, and clicks emit fisheye_fixptzmode with the pane, the mount, the mode and on/off.
 * SetFixPtzMode shows a pane's settings without emitting, SetPtzMode emits. The close button hides
 * the panel silently, and only the head drags it. The helpers read a button as selected from its
 * style sheet and as offered from isHidden, so they also work on a panel that was never shown. The
 * program's style sheet is applied only for the layout check and cleared again.
 */
#include "qv_test.h"
#include "video_fisheye_ex.h"
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Shown for the ceiling mount, and also for desktop per the "desktop, mode 6" row; the wall list
// shows only for the wall mount.
const QStringList kCeilingModes = {"btn360_1PTZ", "btn180", "btnFish_3PTZ", "btnFish_LEFT_4PTZ", "btn360_6PTZ",
                                   "btnFish_8PTZ"};
const QStringList kWallModes = {"btnPanorama", "btnPr_3PTZ", "btnPr_4PTZ", "btnPr_8PTZ"};
const QStringList kMounts = {"btnCeil", "btnTable", "btnWall"};

// Callers use the result directly, so every name passed must exist in the panel.
QPushButton* Btn(CFisheyeEx& p, const QString& name)
{
    return p.findChild<QPushButton*>(name);
}

// A button counts as selected when its style sheet names no "_normal.png" image.
bool Active(CFisheyeEx& p, const QString& name)
{
    return !Btn(p, name)->styleSheet().contains("_normal.png");
}

// Only children whose names start with "btn" count, so CloseBtn4 is left out; sorting makes the
// expected lists alphabetical, e.g. {"btnCeil", "btnOriginal"}.
QStringList ActiveButtons(CFisheyeEx& p)
{
    QStringList out;
    for (QPushButton* b : p.findChildren<QPushButton*>())
        if (b->objectName().startsWith("btn") && Active(p, b->objectName()))
            out << b->objectName();
    out.sort();
    return out;
}

// isHidden rather than isVisible, so a button counts as offered even while the panel itself is not
// shown.
QStringList Visible(CFisheyeEx& p, const QStringList& names)
{
    QStringList out;
    for (const QString& n : names)
        if (!Btn(p, n)->isHidden())
            out << n;
    return out;
}

// One string per emission as "pane mount mode state", e.g. "3 0 2 on" for pane 3, mount 0, mode 2,
// on.
QStringList Emitted(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& a : spy)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(a[0].toInt())
                   .arg(int(a[1].value<FISHEYE_FIX_MODE_E>()))
                   .arg(int(a[2].value<FISHEYE_PTZ_MODE_E>()))
                   .arg(a[3].toBool() ? "on" : "off");
    return out;
}

} // namespace

class TestFisheyeEx : public QObject
{
    Q_OBJECT

private slots:
    // A new panel starts on ceiling and undewarped, with pane id -1 and m_bOpen false.
    void newPanelShowsCeilingAndUndewarped()
    {
        CFisheyeEx p;
        QCOMPARE(p.objectName(), QString("PopWindBackgroud"));
        QVERIFY(p.findChild<QWidget*>("PopWindTitle"));
        QVERIFY(p.findChild<QPushButton*>("CloseBtn4"));
        QVERIFY(p.findChild<QLabel*>("SpilitLabel"));
        QVERIFY(p.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!(p.windowFlags() & Qt::BypassWindowManagerHint));
        QCOMPARE(ActiveButtons(p), (QStringList{"btnCeil", "btnOriginal"}));
        QCOMPARE(Visible(p, kCeilingModes), kCeilingModes);
        QVERIFY(Visible(p, kWallModes).isEmpty());
        QVERIFY(!Btn(p, "btnOriginal")->isHidden());
        QCOMPARE(Btn(p, "btn360_1PTZ")->toolTip(), QString::fromUtf8("360\u00b0 Panoramic + 1PTZ"));
        QCOMPARE(p.m_nPaneId, -1);
        QVERIFY(!p.m_bOpen);
    }

    void clicksEmitTheOperatorsChoice_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("emitted");
        QTest::addColumn<QStringList>("active");
        // A click on the mount already selected emits nothing.
        QTest::newRow("current mount") << QStringList{"btnCeil"} << QStringList() << QStringList{"btnCeil", "btnOriginal"};
        // Changing the mount emits mode 0, off, and selects the undewarped button again.
        QTest::newRow("ceiling to desktop resets the mode")
            << QStringList{"btn360_1PTZ", "btnTable"} << QStringList{"3 0 2 on", "3 1 0 off"}
            << QStringList{"btnOriginal", "btnTable"};
        QTest::newRow("undewarped is off") << QStringList{"btn180", "btnOriginal"}
                                           << QStringList{"3 0 1 on", "3 0 0 off"}
                                           << QStringList{"btnCeil", "btnOriginal"};
        // A second click on the selected mode emits nothing more.
        QTest::newRow("current mode") << QStringList{"btnFish_8PTZ", "btnFish_8PTZ"} << QStringList{"3 0 8 on"}
                                      << QStringList{"btnCeil", "btnFish_8PTZ"};
        QTest::newRow("wall panoramic") << QStringList{"btnWall", "btnPr_4PTZ"} << QStringList{"3 2 0 off", "3 2 11 on"}
                                        << QStringList{"btnPr_4PTZ", "btnWall"};
    }
    void clicksEmitTheOperatorsChoice()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, emitted);
        QFETCH(QStringList, active);
        CFisheyeEx p;
        // The pane id becomes the first argument of every emission; the markup in the name must
        // show as plain text.
        p.SetPaneInfo(3, "Hall <b>Fisheye</b>");
        QCOMPARE(p.findChild<QLabel*>("labName")->text(), QString("Hall <b>Fisheye</b>"));
        QCOMPARE(p.findChild<QLabel*>("labName")->textFormat(), Qt::PlainText);
        p.show();
        QSignalSpy spy(&p, &CFisheyeEx::fisheye_fixptzmode);
        for (const QString& c : clicks)
            QTest::mouseClick(Btn(p, c), Qt::LeftButton);
        QCOMPARE(Emitted(spy), emitted);
        QCOMPARE(ActiveButtons(p), active);
    }

    // The wall mount narrows the panel; going back to ceiling restores the width and leaves mount
    // 0, mode 0.
    void mountDecidesTheOfferedModes()
    {
        CFisheyeEx p;
        p.show();
        const int ceilingWidth = p.width();
        QTest::mouseClick(Btn(p, "btnWall"), Qt::LeftButton);
        QCOMPARE(Visible(p, kWallModes), kWallModes);
        QVERIFY(Visible(p, kCeilingModes).isEmpty());
        QVERIFY(p.width() < ceilingWidth);
        QTest::mouseClick(Btn(p, "btnCeil"), Qt::LeftButton);
        QCOMPARE(Visible(p, kCeilingModes), kCeilingModes);
        QCOMPARE(p.width(), ceilingWidth);
        int fix = -1, ptz = -1;
        p.GetFixPtzMode(fix, ptz);
        QCOMPARE(fix, 0);
        QCOMPARE(ptz, 0);
    }

    void showingAPanesSettingsEmitsNothing_data()
    {
        QTest::addColumn<int>("fix");
        QTest::addColumn<int>("ptz");
        QTest::addColumn<QStringList>("active");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("panoramic on ceiling") << 0 << 9 << QStringList{"btnCeil", "btnPanorama"} << kCeilingModes;
        QTest::newRow("wall, panoramic + 4PTZ") << 2 << 11 << QStringList{"btnPr_4PTZ", "btnWall"} << kWallModes;
        // Values outside the tables are taken as they come: no highlight for a mode without a
        // button, only the undewarped button for an unlisted mount.
        QTest::newRow("wall, mode without a button") << 2 << 5 << QStringList{"btnWall"} << kWallModes;
        QTest::newRow("desktop, mode 6") << 1 << 6 << QStringList{"btnTable"} << kCeilingModes;
        QTest::newRow("unknown mount") << 7 << 0 << QStringList{"btnOriginal"} << QStringList();
        // A mount of -1 selects no mount button and offers no modes, yet mode 9 still selects
        // btnPanorama.
        QTest::newRow("negative mount") << -1 << 9 << QStringList{"btnPanorama"} << QStringList();
    }
    void showingAPanesSettingsEmitsNothing()
    {
        QFETCH(int, fix);
        QFETCH(int, ptz);
        QFETCH(QStringList, active);
        QFETCH(QStringList, offered);
        CFisheyeEx p;
        // The previous pane's settings, then those of the newly selected pane.
        p.SetFixPtzMode(1, 4);
        QSignalSpy spy(&p, &CFisheyeEx::fisheye_fixptzmode);
        p.SetFixPtzMode(fix, ptz);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(ActiveButtons(p), active);
        int keptF = -1, keptP = -1;
        p.GetFixPtzMode(keptF, keptP);
        QCOMPARE(keptF, fix);
        QCOMPARE(keptP, ptz);
        QCOMPARE(Visible(p, kCeilingModes + kWallModes), offered);
        QVERIFY(!Btn(p, "btnOriginal")->isHidden());
        // A later click activates only its own mode button.
        p.SetPtzMode(10);
        QVERIFY(Active(p, "btnPr_3PTZ"));
        QVERIFY(!Active(p, "btnPanorama"));
        QVERIFY(!Active(p, "btnFish_3PTZ"));
        // Unlike SetFixPtzMode, SetPtzMode signals: exactly one emission.
        QCOMPARE(spy.count(), 1);
    }

    // In the program's style every mount and mode button keeps its 40 x 40 and lies inside the
    // panel, on both rows of modes.
    void buttonsFitThePanelInTheProgramsStyle()
    {
        QFile qss(qvtest::sourceDir() + QStringLiteral("/res/style_quorvex.qss"));
        QVERIFY(qss.open(QIODevice::ReadOnly));
        // Applied to the whole application; the failures are only collected inside the loop, so
        // the style is cleared before the one QCOMPARE at the end can stop the test.
        qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
        QStringList wrong;
        {
            // The panel lives in this block so it is destroyed before the style sheet is cleared.
            CFisheyeEx p;
            p.show();
            QVERIFY(QTest::qWaitForWindowExposed(&p));
            for (const QString& mount : {QStringLiteral("btnCeil"), QStringLiteral("btnWall")}) {
                QTest::mouseClick(Btn(p, mount), Qt::LeftButton);
                QCoreApplication::processEvents();
                // Hidden buttons are skipped, so the wall pass checks the mounts, btnOriginal and
                // the wall modes.
                for (const QString& name : kMounts + QStringList{"btnOriginal"} + kCeilingModes + kWallModes) {
                    QPushButton* b = Btn(p, name);
                    if (b->isHidden())
                        continue;
                    // The button's rectangle in panel coordinates, so p.rect() can contain it.
                    const QRect r(b->mapTo(&p, QPoint(0, 0)), b->size());
                    if (b->size() != QSize(40, 40) || !p.rect().contains(r))
                        wrong << QStringLiteral("%1/%2 %3,%4 %5x%6 in %7x%8")
                                     .arg(mount, name)
                                     .arg(r.x())
                                     .arg(r.y())
                                     .arg(r.width())
                                     .arg(r.height())
                                     .arg(p.width())
                                     .arg(p.height());
                }
                // An optional screenshot of each mount's layout, taken only when QV_SHOT_DIR is
                // set.
                if (qEnvironmentVariableIsSet("QV_SHOT_DIR"))
                    p.grab().save(qEnvironmentVariable("QV_SHOT_DIR") + QStringLiteral("/fisheye_%1.png").arg(mount));
            }
        }
        qApp->setStyleSheet(QString());
        QCOMPARE(wrong, QStringList());
    }

    // Closing hides the panel and clears m_bOpen, but emits nothing.
    void closeButtonHidesSilently()
    {
        CFisheyeEx p;
        p.m_bOpen = true;
        p.show();
        QSignalSpy spy(&p, &CFisheyeEx::fisheye_fixptzmode);
        QTest::mouseClick(p.findChild<QPushButton*>("CloseBtn4"), Qt::LeftButton);
        QVERIFY(!p.isVisible());
        QVERIFY(!p.m_bOpen);
        QCOMPARE(spy.count(), 0);
    }

    void draggedByItsHeadOnly_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("moves");
        QTest::newRow("inside the head") << "head" << true;
        QTest::newRow("left edge") << "x0" << false;
        QTest::newRow("top edge") << "y0" << false;
        QTest::newRow("over the close button") << "close" << false;
        QTest::newRow("body") << "body" << false;
    }
    void draggedByItsHeadOnly()
    {
        QFETCH(QString, where);
        QFETCH(bool, moves);
        CFisheyeEx p;
        p.show();
        p.move(100, 100);
        auto* head = p.findChild<QWidget*>("PopWindTitle");
        auto* close = p.findChild<QPushButton*>("CloseBtn4");
        // Clamped to at least 1, so the "head" press never falls on the top row that the "y0" case
        // tests.
        const int midY = head->height() / 2;
        QPoint press;
        if (where == "head")
            press = QPoint(5, std::max(midY, 1));
        else if (where == "x0")
            press = QPoint(0, std::max(midY, 1));
        else if (where == "y0")
            press = QPoint(5, 0);
        else if (where == "close")
            press = QPoint(head->width() - close->width() + 1, std::max(midY, 1));
        else
            press = QPoint(20, head->height() + 30);
        const QPoint start = p.pos();
        QMouseEvent down(QEvent::MouseButtonPress, press, p.mapToGlobal(press), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&p, &down);
        const QPoint to = p.mapToGlobal(press) + QPoint(40, 25);
        // The move carries the left button as held, so the panel sees a drag of (40, 25), and a
        // drag moves it by exactly that.
        QMouseEvent move(QEvent::MouseMove, p.mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&p, &move);
        QMouseEvent up(QEvent::MouseButtonRelease, p.mapFromGlobal(to), to, Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(&p, &up);
        QCOMPARE(p.pos(), moves ? start + QPoint(40, 25) : start);
    }
};

QV_TEST_CLASS(TestFisheyeEx)
#include "tst_video_fisheye_ex.moc"
