/*
 * Tests WidgetForm, a frameless window with a WidgetTitle bar and an embedded play pane, and also
 * tests the title bar on its own. Mouse events are sent straight to the title widget, so drags
 * need no real pointer. The cases cover when a drag moves the window, maximising through
 * double-click and the max button, the close button's single report, the default
 * VideoPlayDlgStandIn pane, and a creation hook that replaces that pane. The title bar is also
 * checked alone.
 */
#include "qv_test.h"
#include "video_playdlg_standin.h"
#include "widget_form.h"
#include "widget_title.h"
#include <QPushButton>
#include <QFrame>
#include <QLabel>
#include <QMovie>

namespace {
// Sends a drag over the title bar: press at `from`, move by `delta` with the left button held.
void drag(WidgetTitle* title, QPoint from, QPoint delta)
{
    // The move event reports no button change while the left button is held in its button state,
    // as in a real drag; the global positions shift by the same delta.
    const QPoint g = title->mapToGlobal(from);
    QMouseEvent press(QEvent::MouseButtonPress, from, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(title, &press);
    QMouseEvent move(QEvent::MouseMove, from + delta, g + delta, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(title, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, from + delta, g + delta, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(title, &release);
}

// A dialog with its own closePlayView signal, passed to the creation hook to check that the form
// relays any pane's signal and passes the live flag through.
class OtherPane : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
    bool live = false;
signals:
    void closePlayView();
};
} // namespace

class TestPreviewWindow : public QObject
{
    Q_OBJECT
private slots:
    void dragging_data()
    {
        QTest::addColumn<int>("pressX"); // from the right edge
        QTest::addColumn<bool>("movable");
        QTest::addColumn<bool>("moves");
        // A press 200 px from the right edge lands on the title and moves the form; presses 30 and
        // 70 px from that edge land in the button area and leave it in place; an unmovable title
        // never moves it.
        QTest::newRow("on the title") << 200 << true << true;
        QTest::newRow("on the buttons") << 30 << true << false;
        QTest::newRow("edge of the button area") << 70 << true << false;
        QTest::newRow("not movable") << 200 << false << false;
    }
    void dragging()
    {
        QFETCH(int, pressX);
        QFETCH(bool, movable);
        QFETCH(bool, moves);
        WidgetForm form(true);
        form.move(100, 100);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* title = form.findChild<WidgetTitle*>("widgetTitle");
        title->SetMovable(movable);
        const QPoint before = form.pos();
        drag(title, QPoint(title->width() - pressX, 10), QPoint(30, 20));
        // A move follows the mouse delta exactly: 30 px right and 20 px down.
        QCOMPARE(form.pos(), moves ? before + QPoint(30, 20) : before);
    }

    void doubleClickTogglesMaximised()
    {
        WidgetForm form(false);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* title = form.findChild<WidgetTitle*>("widgetTitle");
        QPushButton* max = title->GetMaxButton();
        QCOMPARE(max->objectName(), QStringLiteral("FrameMaxRestore"));
        // A double-click on the left of the title maximises the form, which may happen only after
        // the window system responds, hence QTRY; the max button becomes checked, and a
        // double-click in the button area leaves the form maximised.
        QTest::mouseDClick(title, Qt::LeftButton, {}, QPoint(20, 10));
        QTRY_VERIFY(form.isMaximized());
        QVERIFY(max->isChecked());
        QTest::mouseDClick(title, Qt::LeftButton, {}, QPoint(title->width() - 10, 10)); // button area
        QVERIFY(form.isMaximized());
        // Dragging the maximised window still moves it.
        const QPoint before = form.pos();
        drag(title, QPoint(20, 10), QPoint(5, 7));
        QCOMPARE(form.pos(), before + QPoint(5, 7));
        QTest::mouseClick(max, Qt::LeftButton);
        QTRY_VERIFY(!form.isMaximized());
        QVERIFY(!max->isChecked());
    }

    // Heap-allocated so the test deletes the form itself after the click; the close button hides
    // the form and emits wdtClosedSelf once with the form as its argument.
    void closeButtonReportsTheWindowOnce()
    {
        auto* form = new WidgetForm(true);
        form->key = 42;
        // The title text keeps its markup as given.
        form->SetTitle("<b>Gate</b>");
        QCOMPARE(form->GetTitle(), QStringLiteral("<b>Gate</b>"));
        QCOMPARE(form->objectName(), QStringLiteral("WidgetBK"));
        QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
        form->show();
        QSignalSpy closed(form, &WidgetForm::wdtClosedSelf);
        QTest::mouseClick(form->findChild<QPushButton*>("FrameClose"), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.at(0).at(0).value<WidgetForm*>(), form);
        QVERIFY(!form->isVisible());
        delete form;
    }

    // With true as the argument, the default pane is live, is a child widget rather than a window
    // of its own, sits below the 34 px title bar, and its inner Pane fills it once the layout
    // settles.
    void standInPaneIsEmbeddedAndRelaysClose()
    {
        WidgetForm form(true);
        form.resize(405, 305);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* pane = qobject_cast<VideoPlayDlgStandIn*>(form.GetPlayDlg());
        QVERIFY(pane);
        QVERIFY(pane->IsLive());
        QVERIFY(!pane->isWindow());
        QVERIFY(pane->y() >= 34); // below the title bar
        QTRY_COMPARE(pane->Pane()->size(), pane->size());
        QSignalSpy relay(&form, &WidgetForm::closePlayView);
        emit pane->closePlayView();
        QCOMPARE(relay.count(), 1);
    }

    // The creator receives the form's live flag and the form as parent; resetting it to nullptr
    // right after construction lets plain get the default pane again.
    void creationHookReplacesThePane()
    {
        OtherPane* made = nullptr;
        WidgetForm::SetPlayDlgCreator([&made](bool live, QWidget* parent) {
            made = new OtherPane(parent);
            made->live = live;
            return made;
        });
        WidgetForm form(false);
        WidgetForm::SetPlayDlgCreator(nullptr);
        QCOMPARE(form.GetPlayDlg(), made);
        QCOMPARE(made->parentWidget(), &form);
        QVERIFY(!made->live);
        QSignalSpy relay(&form, &WidgetForm::closePlayView);
        emit made->closePlayView();
        QCOMPARE(relay.count(), 1);
        WidgetForm plain(true);
        QVERIFY(qobject_cast<VideoPlayDlgStandIn*>(plain.GetPlayDlg()));
    }

    void titleBarParts()
    {
        // A standalone title bar is 34 px high, and its alarm label starts hidden with a valid
        // animation.
        WidgetTitle title;
        QCOMPARE(title.height(), 34);
        QVERIFY(title.findChild<QFrame*>("FrameTitle"));
        auto* alarm = title.findChild<QLabel*>("lblAlarm");
        QVERIFY(alarm->isHidden());
        QVERIFY(alarm->movie() && alarm->movie()->isValid());
        title.ShowAlarmIcon(true);
        QVERIFY(!alarm->isHidden());
        title.HideMaxButton();
        QVERIFY(title.GetMaxButton()->isHidden());
        QSignalSpy closeSig(&title, &WidgetTitle::closeWdtSig);
        QTest::mouseClick(title.findChild<QPushButton*>("FrameClose"), Qt::LeftButton);
        QCOMPARE(closeSig.count(), 1);
    }
};

QV_TEST_CLASS(TestPreviewWindow)
#include "tst_previewwindow.moc"
