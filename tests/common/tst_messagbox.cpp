/*
 * Tests MyMessagBox, the shared box behind ShowMessage: the button texts for each kind of box, the
 * results they return, reuse and nesting of the one instance, placement on the owner's screen,
 * growth with long text, dragging, the Return key, and which window the box is transient for. Most
 * tests install a UiSeam::Scoped handler in place of the blocking exec. The handler gets a Request
 * with the dialog, its kind and the asking widget, presses a button itself and returns a Reply
 * whose result ShowMessage passes back. Because the box is one instance, its state carries over
 * between tests and data rows.
 */
#include "qv_test.h"
#include "dialog_title.h"
#include "my_messagbox.h"
#include "uiseam.h"
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QLayout>

namespace {

// A snapshot of what the box held when the seam received it, taken before any button is pressed.
struct Seen
{
    QDialog* box = nullptr;
    int boxType = -1;
    QString label;
    QString okText;
    QString cancelText;
    bool cancelShown = false;
};

Seen look(const UiSeam::Request& r)
{
    Seen s;
    s.box = r.dialog;
    s.boxType = r.boxType;
    s.label = r.dialog->findChild<QLabel*>("Poplabel")->text();
    s.okText = r.dialog->findChild<QPushButton*>("btnOk")->text();
    auto* cancel = r.dialog->findChild<QPushButton*>("btnCancel");
    s.cancelText = cancel->text();
    // isHidden rather than isVisible, since the box is not yet shown when it is looked at.
    s.cancelShown = !cancel->isHidden();
    return s;
}

// Shows the box as exec() would and presses the named button.
int press(QDialog* box, const char* name)
{
    box->show();
    // The close button lives inside the title widget, so it is looked up there.
    if (qstrcmp(name, "FrameClose") == 0)
        QTest::mouseClick(box->findChild<DialogTitle*>()->findChild<QPushButton*>(name), Qt::LeftButton);
    else
        QTest::mouseClick(box->findChild<QPushButton*>(name), Qt::LeftButton);
    // The result the pressed button set, the same value exec() would return.
    return box->result();
}

} // namespace

class TestMessagBox : public QObject
{
    Q_OBJECT
private slots:
    // Deleting the shared instance before and after gives the run a fresh box and leaves none
    // behind.
    void initTestCase() { MyMessagBox::DelInstance(); }
    void cleanupTestCase() { MyMessagBox::DelInstance(); }

    void kindsAnsweredThroughSeam_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("okText");
        QTest::addColumn<QString>("cancelText");
        QTest::addColumn<bool>("cancelShown");
        // Rows run in order on the one shared box.
        QTest::newRow("yes-no, Yes") << 1 << "btnOk" << 1 << "Yes" << "No" << true;
        QTest::newRow("yes-no, No") << 1 << "btnCancel" << 0 << "Yes" << "No" << true;
        // A notice hides Cancel and keeps OK; closing it by the title bar answers 0, as Cancel
        // does.
        QTest::newRow("notice, closed by title bar") << 2 << "FrameClose" << 0 << "OK" << "Cancel" << false;
        // Cancel must be shown again after the notice hid it on the same box.
        QTest::newRow("question after notice") << 1 << "btnCancel" << 0 << "Yes" << "No" << true;
        QTest::newRow("ok-cancel, OK") << 0 << "btnOk" << 1 << "OK" << "Cancel" << true;
        QTest::newRow("notice, OK") << 2 << "btnOk" << 1 << "OK" << "Cancel" << false;
        // Kind 7 names no known kind and is handled like kind 0.
        QTest::newRow("unknown kind like ok-cancel") << 7 << "btnOk" << 1 << "OK" << "Cancel" << true;
    }
    void kindsAnsweredThroughSeam()
    {
        QFETCH(int, type);
        QFETCH(QString, button);
        QFETCH(int, result);
        QFETCH(QString, okText);
        QFETCH(QString, cancelText);
        QFETCH(bool, cancelShown);
        QVector<Seen> seen;
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            seen.append(look(r));
            UiSeam::Reply reply;
            // Clicks the row's button; the reply carries the result that button set.
            reply.result = press(r.dialog, button.toLatin1().constData());
            return reply;
        });
        // Markup in the message must come back verbatim as the label's text.
        const QString text = QStringLiteral("Delete <b>Camera 1</b>?");
        QCOMPARE(MyMessagBox::ShowMessage(static_cast<MSG_BOX_TYPE_E>(type), text), result);
        QCOMPARE(seen.size(), 1);
        // The seam receives the shared instance, not a new box.
        QCOMPARE(seen[0].box, MyMessagBox::GetInstance());
        QCOMPARE(seen[0].boxType, type);
        QCOMPARE(seen[0].label, text);
        QCOMPARE(seen[0].okText, okText);
        QCOMPARE(seen[0].cancelText, cancelText);
        QCOMPARE(seen[0].cancelShown, cancelShown);
        QVERIFY(!MyMessagBox::GetInstance()->isVisible());
    }

    void formAndPlainText()
    {
        MyMessagBox* box = MyMessagBox::GetInstance();
        QCOMPARE(box->objectName(), QStringLiteral("DialogBK")); // the style sheet's dialog name stays
        QCOMPARE(box->windowTitle(), QStringLiteral("Message"));
        QVERIFY(box->findChild<QPushButton*>("PopIcon"));
        QCOMPARE(box->findChild<QLabel*>("Poplabel")->textFormat(), Qt::PlainText);
        // Masking with the complement of no flags keeps every flag, so the box must carry exactly
        // Dialog and frameless, nothing more.
        QCOMPARE(box->windowFlags() & ~Qt::WindowFlags(), Qt::WindowFlags(Qt::Dialog | Qt::FramelessWindowHint));
    }

    void secondQuestionWhileOpenGetsItsOwnBox()
    {
        QVector<Seen> seen;
        QString outerTextAfterInner;
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            seen.append(look(r));
            UiSeam::Reply reply;
            // Only the first request asks the nested question. The second is answered with OK,
            // which makes the outer result 10 + 1 = 11.
            if (seen.size() == 1) {
                r.dialog->show();
                // A second question while the first box is open.
                const int inner = MyMessagBox::ShowMessage(MSG_BOX_OK, "Second");
                reply.result = 10 + inner;
                // The inner question must not overwrite the outer box's text.
                outerTextAfterInner = r.dialog->findChild<QLabel*>("Poplabel")->text();
                r.dialog->hide();
            } else {
                reply.result = press(r.dialog, "btnOk");
            }
            return reply;
        });
        QCOMPARE(MyMessagBox::ShowMessage(MSG_BOX_YES_NO, "First"), 11);
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0].label, QStringLiteral("First"));
        QCOMPARE(seen[1].label, QStringLiteral("Second"));
        // While the shared box is busy, the nested question gets a separate box.
        QVERIFY(seen[1].box != seen[0].box);
        QVERIFY(!seen[1].cancelShown);
        QCOMPARE(outerTextAfterInner, QStringLiteral("First"));
        // The shared box is free again afterwards.
        QCOMPARE(MyMessagBox::ShowMessage(MSG_BOX_OK, "Third"), 1);
        QCOMPARE(seen.last().box, MyMessagBox::GetInstance());
    }

    void centringOnOwnerScreen()
    {
        MyMessagBox::DelInstance();
        MyMessagBox* box = MyMessagBox::GetInstance();
        box->move(12, 34);
        // With no main frame set, SetMessage leaves the position alone.
        box->SetMessage(MSG_BOX_OK, "No owner yet");
        QCOMPARE(box->pos(), QPoint(12, 34)); // not moved

        QWidget owner;
        owner.show();
        const QRect a = owner.screen()->availableGeometry();
        // The centring formula below assumes that the screen starts at x 0.
        QCOMPARE(a.left(), 0);
        // a.width() is stored as the width that tells, from the cursor's x, which screen the box
        // goes to.
        box->SetMainFrame(&owner, a.width());

        QCursor::setPos(10, 10);
        box->SetMessage(MSG_BOX_YES_NO, "Centred");
        // The box is centred in the available area. For example, a 1920 x 1040 area at top 0 and a
        // 339 x 180 box give (790, 430).
        QCOMPARE(box->pos(), QPoint((a.width() - box->width()) / 2, a.top() + (a.height() - box->height()) / 2));

        // Cursor beyond the stored width: the screen to the right.
        QCursor::setPos(a.width() + 50, 10);
        // Where the platform clamps the cursor to its only screen, the right-screen case cannot be
        // tested.
        if (QCursor::pos().x() <= a.width())
            QSKIP("the platform keeps the cursor on its only screen");
        box->SetMessage(MSG_BOX_YES_NO, "Right screen");
        // On the screen to the right, x is offset by one stored width.
        QCOMPARE(box->pos().x(), a.width() + (a.width() - box->width()) / 2);
    }

    void longTextGrowsTheBox()
    {
        MyMessagBox* box = MyMessagBox::GetInstance();
        box->SetMessage(MSG_BOX_OK, "Short.");
        box->show();
        const QSize small = box->size();
        // The box is at least 339 wide even for short text.
        QVERIFY(small.width() >= 339);
        box->SetMessage(MSG_BOX_OK, QString("A long sentence that needs wrapping. ").repeated(12));
        // Activating the layout applies the new size at once, before the heights are compared.
        box->layout()->activate();
        QVERIFY(box->width() >= 339);
        QVERIFY(box->height() > small.height());
        box->hide();
    }

    void dragsTheWholeBox()
    {
        MyMessagBox* box = MyMessagBox::GetInstance();
        box->move(100, 100);
        box->show();
        QTest::mousePress(box, Qt::LeftButton, {}, QPoint(150, 100));
        // The move carries the held left button in its buttons state. From the press at (150, 100)
        // to (190, 130) the box moves by (40, 30), from (100, 100) to (140, 130).
        QMouseEvent move(QEvent::MouseMove, QPointF(190, 130), QPointF(box->mapToGlobal(QPoint(190, 130))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &move);
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(190, 130));
        QCOMPARE(box->pos(), QPoint(140, 130));
        box->hide();
    }

    // The button drawn as the default is the one Return presses, in a box really run.
    void returnPressesTheDefaultButton_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("question") << int(MSG_BOX_YES_NO);
        QTest::newRow("notice") << int(MSG_BOX_OK);
        QTest::newRow("ok-cancel") << int(MSG_BOX_OK_CANCEL);
    }
    void returnPressesTheDefaultButton()
    {
        QFETCH(int, type);
        QString drawnDefault;
        // Runs once exec() has started its event loop. The box is then the active modal widget,
        // with the shared instance as a fallback.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box)
                box = MyMessagBox::GetInstance();
            // Records every visible button drawn as the default; only btnOk may appear.
            for (QPushButton* b : box->findChildren<QPushButton*>())
                if (b->isDefault() && b->isVisible())
                    drawnDefault += b->objectName();
            QWidget* focus = box->focusWidget();
            QTest::keyClick(focus ? focus : box, Qt::Key_Return);
            // Rejecting a box that Return left open ends the loop, so a failure shows as result 0
            // instead of a hang.
            if (box->isVisible())
                box->reject();
        });
        // For every kind, Return must accept, giving 1.
        QCOMPARE(MyMessagBox::ShowMessage(static_cast<MSG_BOX_TYPE_E>(type), "Do you want to quit?"), 1);
        QCOMPARE(drawnDefault, QStringLiteral("btnOk"));
    }

    // The box is a transient child of the window that asked, a modal dialog before the
    // active window, and is raised over it when shown.
    void boxIsTransientForTheAskingWindow_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("active window") << false;
        QTest::newRow("modal dialog over it") << true;
    }
    void boxIsTransientForTheAskingWindow()
    {
        QFETCH(bool, modal);
        QWidget main;
        main.setWindowTitle("main");
        main.show();
        main.activateWindow();
        // The asking window must be active before the box looks for it.
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QDialog lock;
        if (modal) {
            lock.setModal(true);
            lock.show();
            QVERIFY(QTest::qWaitForWindowExposed(&lock));
        }
        QWidget* asker = modal ? static_cast<QWidget*>(&lock) : &main;
        QVector<QWindow*> transientParents;
        QVector<QWidget*> askers;
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            // Records the transient parent the box's window got, or null if it has no native
            // window yet.
            transientParents << (r.dialog->windowHandle() ? r.dialog->windowHandle()->transientParent() : nullptr);
            askers << r.parent;
            // A default Reply answers without showing the box.
            return UiSeam::Reply();
        });
        MyMessagBox::ShowMessage(MSG_BOX_OK, "Incorrect password.");
        QDialog own;   // any modal dialog without a parent of its own
        // The same seam runs an ordinary dialog, which must also be tied to the asker.
        UiSeam::Exec(&own);
        // Both the message box and the plain dialog are tied to the asker: the modal dialog when
        // one is open, otherwise the active window.
        QCOMPARE(transientParents, (QVector<QWindow*>{asker->windowHandle(), asker->windowHandle()}));
        QCOMPARE(askers, (QVector<QWidget*>{asker, asker}));
        // A dialog with a parent stays with its parent's window.
        QDialog child(&main);
        UiSeam::Exec(&child);
        // A parented dialog is tied to its parent's window, whichever window is active.
        QCOMPARE(transientParents.last(), main.windowHandle());
        QCOMPARE(askers.last(), static_cast<QWidget*>(&main));
    }
};

QV_TEST_CLASS(TestMessagBox)
#include "tst_messagbox.moc"
