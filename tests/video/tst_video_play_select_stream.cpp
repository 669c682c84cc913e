/*
 * Checks the PlaySelectStream dialog. It offers three streams whose item data equals their index,
 * and the button pressed decides the dialog's result while GetSelStream reports the combo's
 * choice. With an empty combo, OK must leave the dialog open.
 */
#include "qv_test.h"
#include "video_play_select_stream.h"
#include <QComboBox>
#include <QPushButton>

class TestPlaySelectStream : public QObject
{
    Q_OBJECT

private slots:
    void offersThreeStreams()
    {
        PlaySelectStream dlg;
        auto* combo = dlg.findChild<QComboBox*>("cbxStream");
        QCOMPARE(combo->count(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(combo->itemData(i).toInt(), i);
        QCOMPARE(combo->itemText(0), QString("Main"));
        QCOMPARE(combo->itemText(2), QString("Third"));
        // Value 255, which the pane tests pass as a stream, is not offered here.
        QCOMPARE(combo->findData(255), -1);
        QCOMPARE(dlg.windowTitle(), QString("Select Stream"));
        QVERIFY(dlg.findChild<QPushButton*>("btnOk"));
        QVERIFY(dlg.findChild<QPushButton*>("btnCancel"));
    }

    void buttonsDecideTheResult_data()
    {
        QTest::addColumn<int>("downKeys");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("stream");
        QTest::newRow("OK at once") << 0 << "btnOk" << int(QDialog::Accepted) << 0;
        QTest::newRow("third") << 2 << "btnOk" << int(QDialog::Accepted) << 2;
        // Cancel rejects the dialog, but GetSelStream still reports the stream chosen in the
        // combo.
        QTest::newRow("cancel") << 1 << "btnCancel" << int(QDialog::Rejected) << 1;
        // FrameClose is the close button in the dialog's own title bar.
        QTest::newRow("title bar close") << 0 << "FrameClose" << int(QDialog::Rejected) << 0;
    }
    void buttonsDecideTheResult()
    {
        QFETCH(int, downKeys);
        QFETCH(QString, button);
        QFETCH(int, result);
        QFETCH(int, stream);
        PlaySelectStream dlg;
        dlg.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* combo = dlg.findChild<QComboBox*>("cbxStream");
        for (int i = 0; i < downKeys; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        QTest::mouseClick(dlg.findChild<QPushButton*>(button), Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), result);
        QCOMPARE(dlg.GetSelStream(), stream);
    }

    void withoutAChoiceStaysOpen()
    {
        PlaySelectStream dlg;
        dlg.open();
        // Clearing the combo leaves nothing to choose, so OK must keep the dialog open.
        dlg.findChild<QComboBox*>("cbxStream")->clear();
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        QVERIFY(dlg.isVisible());
        dlg.reject();
    }
};

QV_TEST_CLASS(TestPlaySelectStream)
#include "tst_video_play_select_stream.moc"
