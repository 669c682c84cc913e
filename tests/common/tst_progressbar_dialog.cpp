/*
 * Tests ProgressBarDialog, which is driven through its OnChangeProgress slot invoked by name. Each
 * report adds to the bar's value as an increment, except 100, which fills the bar and rejects the
 * dialog whatever the maximum is. A report that would take the value below zero or past the
 * maximum leaves it unchanged. close_dialog is emitted on hiding only while the bar is not full,
 * and the Stop button emits it once more.
 */
#include "qv_test.h"
#include "dialog_title.h"
#include "progressbar_dialog.h"
#include <QProgressBar>
#include <QPushButton>

namespace {
void report(ProgressBarDialog* d, int v)
{
    // Invokes the slot by name; a failed QVERIFY records the failure but returns only from this
    // helper.
    QVERIFY(QMetaObject::invokeMethod(d, "OnChangeProgress", Q_ARG(int, v)));
}
} // namespace

class TestProgressBarDialog : public QObject
{
    Q_OBJECT
private slots:
    void reports_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QList<int>>("reports");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("closed");
        QTest::newRow("increments fill without closing") << 10 << QList<int>{4, 6} << 10 << false;
        // From 20, a report of 100 jumps straight to the maximum of 500 and closes the dialog.
        QTest::newRow("100 completes at any value") << 500 << QList<int>{20, 100} << 500 << true;
        QTest::newRow("negative increment lowers") << 10 << QList<int>{5, -2} << 3 << false;
        // 8 + 5 would reach 13, past 10, so the value stays at 8.
        QTest::newRow("past the maximum refused") << 10 << QList<int>{8, 5} << 8 << false;
        QTest::newRow("below zero refused") << 10 << QList<int>{-1} << 0 << false;
        // With maximum 0, any positive report goes past the maximum, and value 0 already counts as
        // full.
        QTest::newRow("maximum 0 stays full") << 0 << QList<int>{5} << 0 << false;
        QTest::newRow("100 completes even where it would fit as an increment") << 150 << QList<int>{30, 100} << 150 << true;
    }
    void reports()
    {
        QFETCH(int, maximum);
        QFETCH(QList<int>, reports);
        QFETCH(int, value);
        QFETCH(bool, closed);
        ProgressBarDialog dlg(nullptr, maximum);
        QSignalSpy early(&dlg, &ProgressBarDialog::close_dialog);
        QSignalSpy rejected(&dlg, &QDialog::rejected);
        dlg.show();
        for (int r : reports)
            report(&dlg, r);
        auto* bar = dlg.findChild<QProgressBar*>("progressBar");
        QCOMPARE(bar->value(), value);
        // Completion rejects the dialog, which hides it.
        QCOMPARE(rejected.count(), closed ? 1 : 0);
        QCOMPARE(dlg.isVisible(), !closed);
        dlg.hide();
        // Hiding emits only when the bar is not full.
        QCOMPARE(early.count(), value == maximum ? 0 : 1);
    }

    void stopAndClose_data()
    {
        QTest::addColumn<bool>("viaTitleBar");
        QTest::addColumn<int>("emitted");
        // Stop emits close_dialog itself and again through hiding; the title bar close only hides;
        // every emission carries false.
        QTest::newRow("Stop: button and hiding") << false << 2;
        QTest::newRow("title bar close: hiding only") << true << 1;
    }
    void stopAndClose()
    {
        QFETCH(bool, viaTitleBar);
        QFETCH(int, emitted);
        ProgressBarDialog dlg(nullptr, 10);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Progress"));
        QVERIFY(dlg.findChild<QWidget*>("PanelBackground8"));
        QSignalSpy early(&dlg, &ProgressBarDialog::close_dialog);
        dlg.show();
        report(&dlg, 3);
        if (viaTitleBar) {
            QTest::mouseClick(dlg.findChild<DialogTitle*>()->findChild<QPushButton*>("FrameClose"), Qt::LeftButton);
        } else {
            auto* stop = dlg.findChild<QPushButton*>("btnOk");
            QCOMPARE(stop->text(), QStringLiteral("Stop"));
            QTest::mouseClick(stop, Qt::LeftButton);
        }
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!dlg.isVisible());
        QCOMPARE(early.count(), emitted);
        for (const auto& args : early)
            QCOMPARE(args[0].toBool(), false);
    }
};

QV_TEST_CLASS(TestProgressBarDialog)
#include "tst_progressbar_dialog.moc"
