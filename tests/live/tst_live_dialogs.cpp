/*
 * Checks the two small dialogs the live page and its tree use: the view save dialog and the group
 * name dialog. Each dialog is built directly, driven with clicks and typed keys, and judged by its
 * result, which fields it enables and the messages PopCatcher records. The save dialog is tried
 * once with no current view and once tied to a named view; the name dialog test runs once for each
 * row of its data table, which brackets the name length limit.
 */
#include "qv_test.h"
#include "custom_edit.h"
#include "device_group_info.h"
#include "live_test_util.h"
#include "view_save_dlg.h"
#include <QRadioButton>

using namespace livetest;

// The save and name dialogs the live page and its tree run.
class TestLiveDialogs : public QObject
{
    Q_OBJECT
private slots:
    void saveDialogChoices()
    {
        PopCatcher pops;
        ViewSaveDlg none;
        // With -1 and an empty name, Save must be disabled, Save As preselected and the name field
        // enabled.
        none.SetViewInfo(-1, QString());
        auto* save = none.findChild<QRadioButton*>(QStringLiteral("btnSave"));
        auto* saveAs = none.findChild<QRadioButton*>(QStringLiteral("btnSaveAs"));
        auto* name = none.findChild<CustomEdit*>(QStringLiteral("oViewName"));
        QVERIFY(!save->isEnabled());
        QVERIFY(saveAs->isChecked());
        QVERIFY(name->isEnabled());
        // Save As with an empty name stays open with a failure message.
        QTest::mouseClick(none.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
        // A result of 0 means the dialog was not accepted; the empty name keeps it open and shows
        // exactly one message.
        QCOMPARE(none.result(), 0);
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("The name cannot be empty.")});
        // Typing 26 letters leaves 20 in the field, so the edit stops at 20 characters and
        // GetSaveAsName later returns the first twenty.
        QTest::keyClicks(name, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
        QCOMPARE(name->text().size(), 20);
        QTest::mouseClick(none.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
        QCOMPARE(none.result(), 1);
        QString entered;
        QVERIFY(none.GetSaveAsName(entered));
        QCOMPARE(entered, QStringLiteral("abcdefghijklmnopqrst"));

        ViewSaveDlg own;
        // The view name appears inside the Save label as given, markup included, and Save is
        // preselected with the name field disabled.
        own.SetViewInfo(5, QStringLiteral("Gate <b>view</b>"));
        save = own.findChild<QRadioButton*>(QStringLiteral("btnSave"));
        saveAs = own.findChild<QRadioButton*>(QStringLiteral("btnSaveAs"));
        name = own.findChild<CustomEdit*>(QStringLiteral("oViewName"));
        QCOMPARE(save->text(), QStringLiteral("Save (Gate <b>view</b>)"));
        QVERIFY(save->isChecked());
        QVERIFY(!name->isEnabled());
        // Toggling between Save As and Save enables and disables the name field each time.
        saveAs->setChecked(true);
        QVERIFY(name->isEnabled());
        save->setChecked(true);
        QVERIFY(!name->isEnabled());
        // entered is preset so the check can show that GetSaveAsName returns false and leaves it
        // untouched when Save was chosen.
        entered = QStringLiteral("kept");
        QTest::mouseClick(own.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
        QCOMPARE(own.result(), 1);
        QVERIFY(!own.GetSaveAsName(entered));
        QCOMPARE(entered, QStringLiteral("kept"));
    }

    void nameDialogLimits_data()
    {
        // Rows: an empty name and one of 64 characters are refused with their messages; 1 and 63
        // characters are accepted with no message.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString() << 0 << "The name cannot be empty.";
        QTest::newRow("one character") << "a" << 1 << QString();
        QTest::newRow("63 characters") << QString(63, 'x') << 1 << QString();
        QTest::newRow("64 characters") << QString(64, 'x') << 0 << "The name too long.";
    }
    void nameDialogLimits()
    {
        QFETCH(QString, name);
        QFETCH(int, result);
        QFETCH(QString, message);
        PopCatcher pops;
        GroupInfo dlg;
        // The OK button reads Add until SetGroupName is called, then OK.
        QCOMPARE(dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->text(), QStringLiteral("Add"));
        dlg.SetGroupName(name);
        QCOMPARE(dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->text(), QStringLiteral("OK"));
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
        QCOMPARE(dlg.result(), result);
        QCOMPARE(pops.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // GetGroupName returns the name unchanged even when the dialog refused it.
        QCOMPARE(dlg.GetGroupName(), name);
    }
};

QV_TEST_CLASS(TestLiveDialogs)
#include "tst_live_dialogs.moc"
