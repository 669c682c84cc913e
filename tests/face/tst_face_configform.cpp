// The monitoring tasks page: the table by library type, deleting checked and single tasks,
// enabling and disabling, the dialog it opens, and tasks whose ids do not fit in 32 bits.
#include "face_configdlg.h"
#include "face_configform.h"
#include "CCommonUtil.h"
#include "face_test_util.h"
#include <QCheckBox>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace facetest;

class TestFaceConfigForm : public QObject
{
    Q_OBJECT
    FaceConfigForm* m_page = nullptr;

    // Looks up the page's table by object name each time it is used and returns null if no table
    // has that name.
    QTableWidget* table() { return m_page->findChild<QTableWidget*>(QStringLiteral("tableWidget")); }
    QTabBar* tabs() { return m_page->findChild<QTabWidget*>(QStringLiteral("oTabList"))->tabBar(); }

    // The tab is clicked at its centre as a user would click it, and processEvents lets the page
    // handle the change before the table is read.
    void clickTab(int index)
    {
        QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(index).center());
        QCoreApplication::processEvents();
    }
    // Reads column c from top to bottom, with an empty string for a cell that has no item, so each
    // position matches a row.
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 0; r < table()->rowCount(); ++r)
            out << (table()->item(r, c) ? table()->item(r, c)->text() : QString());
        return out;
    }
    int rowOf(const QString& name) { return column(1).indexOf(name); }
    // The row's buttons sit in a widget in column 6; "state" is found as the third push button in
    // that widget, the others by object name, and the result is null when the cell holds no
    // widget.
    QPushButton* rowButton(int row, const char* name)
    {
        QWidget* cell = table()->cellWidget(row, 6);
        if (!cell)
            return nullptr;
        if (QLatin1String(name) == QLatin1String("state"))
            return cell->findChildren<QPushButton*>().value(2);
        return cell->findChild<QPushButton*>(QLatin1String(name));
    }
    // Column 0 of each row holds a QCheckBox, and checking it marks that task for the batch
    // delete.
    void check(int row) { qobject_cast<QCheckBox*>(table()->cellWidget(row, 0))->setChecked(true); }
    // Adds a task through the service and not through the page, and returns the id the service
    // writes into lTaskId, or -1 if the add fails.
    qint64 addBlackTask(const char* name, CHN_ID chn)
    {
        CFaceTaskInfo t;
        t.lLibId = kWatchList;
        t.strTaskName = name;
        t.listChn = {chn};
        t.startTime = 1704067200;
        t.endTime = 2051222400;
        if (svcm()->FaceAddTaskInfo(t) != 0)
            return -1;
        return t.lTaskId;
    }

private slots:
    // Each test gets a new page, shown so clicks have real positions; the journal is cleared after
    // the page is built, so calls only include what the test itself triggers.
    void init()
    {
        resetAndLogin();
        m_page = new FaceConfigForm;
        m_page->resize(1300, 600);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page));
        SvcTesting::ClearJournal();
    }
    void cleanup()
    {
        delete m_page;
        m_page = nullptr;
        settle();
    }

    void tableByType()
    {
        QCOMPARE(tabs()->count(), 2);
        QCOMPARE(tabs()->tabText(0), QStringLiteral("Blacklist"));
        QCOMPARE(tabs()->tabText(1), QStringLiteral("Whitelist"));
        QCOMPARE(table()->columnCount(), 7);
        // The header of column 0 is the character U+221A, and clicking this section checks every
        // row.
        QCOMPARE(table()->horizontalHeaderItem(0)->text(), QStringLiteral("\u221A"));
        QCOMPARE(table()->horizontalHeaderItem(5)->text(), QStringLiteral("Status"));
        // Nothing is loaded until a tab is clicked.
        QCOMPARE(table()->rowCount(), 0);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("FaceGetTaskList")), 0);

        clickTab(0);
        QCOMPARE(column(1), QStringList{QStringLiteral("Entrance Watch")});
        QCOMPARE(column(5), QStringList{QStringLiteral("Enable")});
        // The start time is shown as CCommonUtil's local time string, so the expected text depends
        // on the machine's time zone.
        QCOMPARE(table()->item(0, 2)->text(), QString::fromStdString(CCommonUtil::GetLocalTimeString(1704067200)));
        QCOMPARE(table()->item(0, 1)->textAlignment(), int(Qt::AlignCenter));
        // The state button offers the opposite of the current status, so an enabled task shows a
        // Disable tooltip and icon.
        QCOMPARE(rowButton(0, "state")->toolTip(), QStringLiteral("Disable"));
        QVERIFY(rowButton(0, "state")->styleSheet().contains(QLatin1String(":/pic/button/disable_normal.png")));
        QCOMPARE(rowButton(0, "ScenebtnEdit")->toolTip(), QStringLiteral("Edit"));
        QCOMPARE(m_page->CurrentLibType(), 0);

        clickTab(1);
        QCOMPARE(m_page->CurrentLibType(), 1);
        QCOMPARE(column(1), QStringList{QStringLiteral("Visitor Check")});
        QCOMPARE(column(4), QStringList{QStringLiteral("Front desk hours")});
        QCOMPARE(column(5), QStringList{QStringLiteral("Disable")});
        QCOMPARE(rowButton(0, "state")->toolTip(), QStringLiteral("Enable"));
        // Each tab click fetches only its own library type, first 0, then 1.
        QCOMPARE(calls(QStringLiteral("FaceGetTaskList")), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));

        // Only event 82 reloads the table; other events of the group leave it.
        QVERIFY(addBlackTask("Reception", 103) > 0);
        // The add reaches the page as a service event; settle lets it arrive, and only the
        // blacklist tab shows the new task after switching back.
        settle();
        QCOMPARE(table()->rowCount(), 1);   // the whitelist is shown
        clickTab(0);
        QCOMPARE(table()->rowCount(), 2);
        SvcTesting::ClearJournal();
        // Event 83 of the same group does not trigger FaceGetTaskList.
        SvcTesting::Raise(EVENT_GROUP_FACE_TASK, CEventBean(83));
        settle();
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("FaceGetTaskList")), 0);
    }

    void deleteChecked()
    {
        PopCatcher pops;
        Seam seam;
        clickTab(0);
        // With nothing checked, the page shows a kind 1 message and asks no question.
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("btnDel")), Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Please select at least one monitoring task.")});
        QCOMPARE(pops.kinds(), QList<int>{1});
        QVERIFY(seam.asked.isEmpty());

        const qint64 second = addBlackTask("Reception", 103);
        settle();
        QCOMPARE(table()->rowCount(), 2);
        // Checking all through the header, then a "No" keeps every task.
        table()->horizontalHeader()->sectionClicked(0);
        QVERIFY(qobject_cast<QCheckBox*>(table()->cellWidget(1, 0))->isChecked());
        // The answer 0 refuses the question, so the service is not called.
        seam.yes = 0;
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("btnDel")), Qt::LeftButton);
        QCOMPARE(seam.asked, QStringList{QStringLiteral("Do you want to delete it?")});
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("FaceDeleteTaskInfoList")), 0);

        seam.yes = 1;
        // The service is set to fail the delete of this one task with code 2106 while the others
        // succeed.
        SvcTesting::FailFaceTaskDeleteRow(second, 2106);
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("btnDel")), Qt::LeftButton);
        // A single batch call carries both ids, separated by a space: 1 and then the new task.
        QCOMPARE(calls(QStringLiteral("FaceDeleteTaskInfoList")), QStringList{QStringLiteral("1 %1").arg(second)});
        // A partly failed batch reports how many deletes succeeded and failed, and the table then
        // reloads to show the remaining task.
        QCOMPARE(pops.texts().last(), QStringLiteral("Result: 1 succeeded, 1 failed."));
        QTRY_COMPARE(column(1), QStringList{QStringLiteral("Reception")});

        // A failing call shows its text; a batch that fully succeeds shows nothing.
        check(0);
        // FailNext makes the whole call fail with 2026, and its text is shown through errorText.
        SvcTesting::FailNext(QStringLiteral("FaceDeleteTaskInfoList"), 2026);
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("btnDel")), Qt::LeftButton);
        QCOMPARE(pops.texts().last(), errorText(2026));
        // Passing 0 and 0 clears the failure set for a single row.
        SvcTesting::FailFaceTaskDeleteRow(0, 0);
        const int before = pops.texts().size();
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("btnDel")), Qt::LeftButton);
        // A batch that fully succeeds adds no message.
        QCOMPARE(pops.texts().size(), before);
        QTRY_COMPARE(table()->rowCount(), 0);
    }

    void deleteOne()
    {
        Seam seam;
        PopCatcher pops;
        clickTab(0);
        // The row's delete button sends only its own task id, and even a failed delete shows no
        // message.
        SvcTesting::FailFaceTaskDeleteRow(1, 2106);
        QTest::mouseClick(rowButton(0, "ScenebtnDel"), Qt::LeftButton);
        QCOMPARE(seam.asked, QStringList{QStringLiteral("Do you want to delete it?")});
        QCOMPARE(calls(QStringLiteral("FaceDeleteTaskInfoList")), QStringList{QStringLiteral("1")});
        QVERIFY(pops.isEmpty());   // the row's delete reports nothing
        SvcTesting::FailFaceTaskDeleteRow(0, 0);
        QTest::mouseClick(rowButton(0, "ScenebtnDel"), Qt::LeftButton);
        QTRY_COMPARE(table()->rowCount(), 0);
    }

    void stateButton_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("saved");
        // Value 1 is shown as Enable and is saved as 0; value 0 is shown as Disable and is saved
        // as 1; any other value, such as 2, is shown as Disable and is saved as 0.
        QTest::newRow("enabled") << 1 << "Enable" << 0;
        QTest::newRow("disabled") << 0 << "Disable" << 1;
        QTest::newRow("value 2") << 2 << "Disable" << 0;
    }
    void stateButton()
    {
        QFETCH(int, value);
        QFETCH(QString, status);
        QFETCH(int, saved);
        QVERIFY(SvcTesting::SetFaceTaskEnabled(1, value));
        clickTab(0);
        QCOMPARE(column(5), QStringList{status});
        QCOMPARE(table()->item(0, 5)->data(Qt::UserRole).toInt(), value);
        SvcTesting::ClearJournal();
        QTest::mouseClick(rowButton(0, "state"), Qt::LeftButton);
        // A click fetches the task again by id and saves it with the new enable value put in the
        // second field.
        QCOMPARE(calls(QStringLiteral("FaceGetTaskInfo")), QStringList{QStringLiteral("1")});
        const QStringList modify = calls(QStringLiteral("FaceModifyTaskInfo"));
        QCOMPARE(modify.size(), 1);
        QVERIFY2(modify.first().startsWith(QStringLiteral("1, %1, 2, 0, Entrance Watch").arg(saved)), qPrintable(modify.first()));
        // The row follows only when the service reports the change.
        QCOMPARE(column(5), QStringList{status});
        // QTRY_COMPARE keeps the event loop running until the reload caused by the service's event
        // updates the status.
        QTRY_COMPARE(column(5), QStringList{saved == 1 ? QStringLiteral("Enable") : QStringLiteral("Disable")});
    }

    void wideTaskIds()
    {
        const qint64 big = (1LL << 32) + 1;   // low 32 bits name task 1
        // After the moves, the two tasks' ids differ only above bit 31: task 1 now has 4294967297
        // and task 2 has 1.
        QVERIFY(SvcTesting::MoveFaceTask(1, big));
        QVERIFY(SvcTesting::MoveFaceTask(2, 1));
        QVERIFY(SvcTesting::SetFaceTaskEnabled(1, 1));
        clickTab(0);
        // Column 1 stores the task id in UserRole as a full 64-bit value.
        QCOMPARE(table()->item(0, 1)->data(Qt::UserRole).toLongLong(), big);
        QTest::mouseClick(rowButton(0, "state"), Qt::LeftButton);
        // The state, edit and delete buttons each pass the full 64-bit id to the service.
        QCOMPARE(calls(QStringLiteral("FaceGetTaskInfo")), QStringList{QString::number(big)});
        QVERIFY(calls(QStringLiteral("FaceModifyTaskInfo")).value(0).startsWith(QString::number(big) + QStringLiteral(", 0")));
        CFaceTaskInfo other;
        QCOMPARE(svcm()->FaceGetTaskInfo(1, other), 0);
        QCOMPARE(other.nEnable, 1);   // the task with id 1 is untouched

        Seam seam;
        // The dialog's run is replaced with one that returns 0, so the edit dialog is built and
        // loads its task but is never shown.
        seam.run = [](QDialog*) { return 0; };
        SvcTesting::ClearJournal();
        QTest::mouseClick(rowButton(0, "ScenebtnEdit"), Qt::LeftButton);
        QCOMPARE(seam.asked, QStringList{QStringLiteral("FaceConfigDlg")});
        QCOMPARE(calls(QStringLiteral("FaceGetTaskInfo")), QStringList{QString::number(big)});

        SvcTesting::ClearJournal();
        QTest::mouseClick(rowButton(0, "ScenebtnDel"), Qt::LeftButton);
        QCOMPARE(calls(QStringLiteral("FaceDeleteTaskInfoList")), QStringList{QString::number(big)});
    }

    void addOpensDialogOverThePage()
    {
        clickTab(1);
        Seam seam;
        QWidget* parent = nullptr;
        seam.run = [&parent](QDialog* dlg) {
            parent = dlg->parentWidget();
            return 0;
        };
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("btnAdd")), Qt::LeftButton);
        QCOMPARE(seam.asked, QStringList{QStringLiteral("FaceConfigDlg")});
        // The add dialog has the page as its parent, fetches no task, and loads the libraries for
        // the current tab's type, 1.
        QCOMPARE(parent, static_cast<QWidget*>(m_page));
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("FaceGetTaskInfo")), 0);
        QCOMPARE(calls(QStringLiteral("FaceGetLib")).value(0), QStringLiteral("1"));
    }
};

QV_TEST_CLASS(TestFaceConfigForm)
#include "tst_face_configform.moc"
