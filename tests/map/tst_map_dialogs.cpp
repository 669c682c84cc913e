/*
 * Tests two map dialogs against the demo site that each init rebuilds with the administrator
 * logged in. TestMapPointEdit opens MapPointEdit on element 24, checks its fields, and reads the
 * element back through EmapGetElement to see what OK stored. Messages are taken with PopCatcher,
 * and store calls with the service journal. TestMapPreviewPanel folds the preview strip by its
 * button and by hiding it, watching resize_signal, and drags the rectangle of MapPrevWdt to check
 * that moveMapSig keeps it inside the picture. QV_TEST_CLASS registers both classes, so the runner
 * can run either one alone.
 */
#include "custom_edit.h"
#include "map_pointedit.h"
#include "map_previewpanel.h"
#include "map_prevwdt.h"
#include "map_test_util.h"
#include "qv_test.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace maptest;

// "Hot Spot Info": colour choice, name rules and what OK stores.
class TestMapPointEdit : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function, so each one starts on a fresh site; the
    // checks below rely on element 24 being named "Lobby Camera".
    void init() { resetAndLogin(); }

    // Each row gives the colour written before the dialog opens, the text the colour box must
    // show, and the colour read back after OK. A stored 9 matches none of the seven entries, so
    // the box is expected to show no text and OK to store 0.
    void opensWithStoredValues_data()
    {
        QTest::addColumn<int>("color");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("stored");
        QTest::newRow("blue") << 4 << "Blue" << 4;
        QTest::newRow("nine") << 9 << "" << 0;
    }
    void opensWithStoredValues()
    {
        QFETCH(int, color);
        QFETCH(QString, current);
        QFETCH(int, stored);
        CEmapPointBean p;
        // The element is read, given the row's colour and written back before the dialog is built,
        // so the dialog opens on the stored colour.
        QCOMPARE(svcm()->EmapGetElement(24, p), 0);
        p.color = color;
        QCOMPARE(svcm()->EmapModifyElement(p), 0);
        MapPointEdit dlg(p);
        dlg.show();
        auto* box = dlg.findChild<QComboBox*>("cbxColor");
        QCOMPARE(box->count(), 7);
        QCOMPARE(box->currentText(), current);
        QCOMPARE(dlg.findChild<QLineEdit*>("oChnEdit")->text(), QStringLiteral("Lobby Camera"));
        QVERIFY(!dlg.findChild<QLineEdit*>("oChnEdit")->isEnabled());
        auto* name = dlg.findChild<CustomEdit*>("oNameEdit");
        QCOMPARE(name->text(), QStringLiteral("Lobby Camera"));
        QCOMPARE(name->maxLength(), 64);
        name->clear();
        // The non-Latin part goes in as one key event that carries the text with Key_unknown; the
        // rest is typed as clicks. The read-back compares the whole "大厅 1" after fromStdString.
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QStringLiteral("大厅"), Qt::NoModifier);
        QTest::keyClicks(name, QStringLiteral(" 1"));
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        CEmapPointBean back;
        QCOMPARE(svcm()->EmapGetElement(24, back), 0);
        QCOMPARE(back.color, stored);
        QCOMPARE(QString::fromStdString(back.name), QStringLiteral("大厅 1"));
    }

    // An empty name must be refused before any store call. A failed store must keep the dialog and
    // its text, and Cancel must store nothing.
    void emptyNameAndFailures()
    {
        CEmapPointBean p;
        QCOMPARE(svcm()->EmapGetElement(24, p), 0);
        MapPointEdit dlg(p);
        dlg.show();
        auto* name = dlg.findChild<CustomEdit*>("oNameEdit");
        name->clear();
        // Clearing the journal here means that only calls made by the OK click below are looked
        // at.
        SvcTesting::ClearJournal();
        {
            // The inner scope ends the catcher before the next check; its destructor flushes any
            // queued messages by clicking the pop-up's close button.
            PopCatcher pops;
            QTest::mouseClick(dlg.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
            QCOMPARE(pops.texts(), QStringList{"Please enter the hot spot name."});
            QCOMPARE(pops.kinds(), QList<int>{0});
        }
        QVERIFY(calls("EmapModifyElement").isEmpty());
        QVERIFY(dlg.isVisible());
        // A refused store keeps the dialog open with the input.
        QTest::keyClicks(name, QStringLiteral("Lobby"));
        // The next EmapModifyElement returns the error code 2026 instead of 0, so OK must show one
        // message of kind 0 and leave the dialog open.
        SvcTesting::FailNext("EmapModifyElement", 2026);
        {
            PopCatcher pops;
            QTest::mouseClick(dlg.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
            QCOMPARE(pops.kinds(), QList<int>{0});
        }
        QVERIFY(dlg.isVisible());
        QCOMPARE(name->text(), QStringLiteral("Lobby"));
        // Cancel stores nothing.
        SvcTesting::ClearJournal();
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(calls("EmapModifyElement").isEmpty());
    }
};
QV_TEST_CLASS(TestMapPointEdit)

// The preview strip: folding and the dragged rectangle.
class TestMapPreviewPanel : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    // The strip starts expanded at 292 x 210. Each fold or unfold emits resize_signal with width,
    // height and the new expanded state, and folding also hides the inner preview widget.
    void folds()
    {
        QWidget host;
        host.resize(600, 400);
        auto* panel = new MapPreviewPanel(&host);
        QCOMPARE(panel->size(), QSize(292, 210));
        QVERIFY(panel->IsExpanded());
        host.show();
        // The spy is attached only after the host is shown, so the counts below cover the clicks
        // and hides alone.
        QSignalSpy sizes(panel, &MapPreviewPanel::resize_signal);
        auto* button = panel->findChild<QPushButton*>("btnEmapPre");
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(panel->size(), QSize(12, 210));
        QVERIFY(!panel->PrevWdt()->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(panel->size(), QSize(292, 210));
        QCOMPARE(sizes.count(), 2);
        QCOMPARE(sizes.at(0), (QList<QVariant>{12, 210, false}));
        QCOMPARE(sizes.at(1), (QList<QVariant>{292, 210, true}));
        // Hiding an unfolded strip folds it; hiding a folded one says nothing.
        panel->hide();
        QCOMPARE(sizes.count(), 3);
        QCOMPARE(sizes.at(2), (QList<QVariant>{12, 210, false}));
        panel->show();
        // Shown again while still folded and then hidden: no further signal, and the strip stays
        // folded.
        panel->hide();
        QCOMPARE(sizes.count(), 3);
        QVERIFY(!panel->IsExpanded());
    }

    void rectangleStaysOnThePicture()
    {
        MapPrevWdt prev;
        prev.resize(280, 210);
        prev.show();
        // The picture size is set directly. A 280 x 140 picture in a widget 210 high leaves 70
        // pixels spare, so the band runs from y 35 to 175, as the expected values below show.
        prev.m_picWidth = 280;
        prev.m_picHeight = 140;
        // The rectangle is 80 x 50; the 50 is what the expected clamp subtracts from the picture
        // height.
        prev.drawRectSlot(100, 60, 80, 50);
        QSignalSpy moved(&prev, &MapPrevWdt::moveMapSig);
        QTest::mousePress(&prev, Qt::LeftButton, Qt::NoModifier, QPoint(120, 80));
        // Moves are sent as plain events with the left button held after the press inside the
        // rectangle. Each one must emit exactly one moveMapSig.
        QMouseEvent down(QEvent::MouseMove, QPointF(120, 400), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&prev, &down);
        QMouseEvent up(QEvent::MouseMove, QPointF(-300, -400), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&prev, &up);
        QCOMPARE(moved.count(), 2);
        // 140 - 50 = 90 in picture coordinates: the rectangle's top when its bottom meets the
        // bottom of the band.
        QCOMPARE(moved.at(0).at(1).toDouble(), 140.0 - 50);   // bottom of the picture band (y 175)
        QCOMPARE(moved.at(1).at(0).toDouble(), 0.0);
        QCOMPARE(moved.at(1).at(1).toDouble(), 0.0);          // top of the band (y 35)
        // m_y is in widget coordinates, so a rectangle clamped to the picture top lies at the
        // band's top, y 35.
        QCOMPARE(prev.m_y, 35.0);
    }
};
QV_TEST_CLASS(TestMapPreviewPanel)
#include "tst_map_dialogs.moc"
