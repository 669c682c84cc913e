/*
 * Checks that ExitDialog is a frameless plain window with its notice text and icon, and that
 * running it through the UiSeam hook returns Accepted for OK and Rejected for the title-bar close
 * button.
 */
#include "qv_test.h"
#include "dialog_title.h"
#include "exit_dialog.h"
#include "uiseam.h"
#include <QLabel>
#include <QPushButton>

class TestExitDialog : public QObject
{
    Q_OBJECT
private slots:
    void answers_data()
    {
        QTest::addColumn<bool>("viaTitleBar");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << false << int(QDialog::Accepted);
        QTest::newRow("title bar close") << true << int(QDialog::Rejected);
    }
    void answers()
    {
        QFETCH(bool, viaTitleBar);
        QFETCH(int, result);
        ExitDialog dlg;
        QCOMPARE(dlg.windowType(), Qt::Window); // a plain window, not a tool window
        QVERIFY(dlg.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(dlg.findChild<QLabel*>("Poplabel")->text(), QStringLiteral("The program has been running!"));
        QVERIFY(dlg.findChild<QPushButton*>("PopIcon"));
        // The seam takes the place of the blocking exec. The handler shows the dialog, clicks a
        // button and hands back the dialog's own result, which UiSeam::Exec returns.
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            r.dialog->show();
            if (viaTitleBar)
                QTest::mouseClick(r.dialog->findChild<DialogTitle*>()->findChild<QPushButton*>("FrameClose"),
                                  Qt::LeftButton);
            else
                QTest::mouseClick(r.dialog->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
            UiSeam::Reply reply;
            reply.result = r.dialog->result();
            return reply;
        });
        QCOMPARE(UiSeam::Exec(&dlg), result);
        // Either answer leaves the dialog hidden.
        QVERIFY(!dlg.isVisible());
    }
};

QV_TEST_CLASS(TestExitDialog)
#include "tst_exit_dialog.moc"
