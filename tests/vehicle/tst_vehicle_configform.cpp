// The monitoring task page: loading and rebuilding on the task event, ticking all, deleting
// ticked and single tasks, switching a task on and off, and the dialog it opens.
#include "CCommonUtil.h"
#include "vehicle_configdlg.h"
#include "vehicle_configform.h"
#include "custom_edit.h"
#include "vehicle_test_util.h"
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace vehicletest;

// Each test gets a fresh page, shown at 1500x600 so the row buttons are laid out and clickable;
// cleanup deletes it. The table changes only when the service's task event is processed, which is
// why the tests call settle before reading rows after a change.
class TestVehicleConfigForm : public QObject
{
    Q_OBJECT
    VehicleConfigForm* m_page = nullptr;

    QTableWidget* table() { return m_page->tableWidget; }
    // Texts of one column, with an empty string for a cell without an item.
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 0; r < table()->rowCount(); ++r)
            out << (table()->item(r, c) ? table()->item(r, c)->text() : QString());
        return out;
    }
    // Buttons in the operation column, 8: 0 edits, 1 deletes, 2 toggles the state. value() gives
    // nullptr for a missing button.
    QPushButton* rowButton(int row, int which)
    {
        QWidget* cell = table()->cellWidget(row, 8);
        return cell ? cell->findChildren<QPushButton*>().value(which) : nullptr;
    }
    // The tick box is a cell widget in column 0, not a checkable item.
    QCheckBox* tick(int row) { return qobject_cast<QCheckBox*>(table()->cellWidget(row, 0)); }
    // Clicks the middle of a header section in viewport coordinates, so the click lands whatever
    // the column widths.
    void clickHeader(int section)
    {
        QHeaderView* h = table()->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2));
    }
    QList<bool> ticks()
    {
        QList<bool> out;
        for (int r = 0; r < table()->rowCount(); ++r)
            out << tick(r)->isChecked();
        return out;
    }

private slots:
    void init()
    {
        resetAndLogin();
        m_page = new VehicleConfigForm;
        m_page->resize(1500, 600);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page));
    }
    void cleanup()
    {
        delete m_page;
        m_page = nullptr;
        settle();
    }

    // A task event still queued when the page goes is freed with it.
    void queuedEventGoesWithPage()
    {
        // No checks follow; the test passes if deleting the page with the event pending does not
        // crash.
        CEventBean ev(86);
        m_page->Update(&ev);
        delete m_page;
        m_page = nullptr;
    }

    // The page starts empty and fills on ResetForm in stored order. The foreign plate shows here
    // as stored, XAB123, unlike in the dialog. The toggle button's tooltip names the action it
    // would take, so an enabled task offers Disable.
    void loadsOnResetAndEvents()
    {
        QCOMPARE(table()->rowCount(), 0);
        QStringList headers;
        for (int c = 0; c < table()->columnCount(); ++c)
            headers << table()->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, QStringList({QStringLiteral("\u221A"), "Task Name", "Plate No.", "Monitoring Start Time",
                                       "Monitoring End Time", "Cause", "Description", "Status", "Operation"}));
        m_page->ResetForm();
        QCOMPARE(column(1), QStringList({"Stolen Sedan", "Parking Violator", "Unclassified Watch", "Foreign Plate"}));
        QCOMPARE(column(2), QStringList({"京A12345", "沪B7Q2K9", "粤C55501", "XAB123"}));
        QCOMPARE(column(5), QStringList({"Stolen Vehicle", "Traffic Violation", "", "Suspect Vehicle"}));
        QCOMPARE(column(7), QStringList({"Enable", "Disable", "Enable", "Disable"}));
        QCOMPARE(column(3).first(), QString::fromStdString(CCommonUtil::GetLocalTimeString(1704067200)));
        // Each row's name item carries its task id under UserRole.
        QCOMPARE(table()->item(1, 1)->data(Qt::UserRole).toInt(), kTaskOff);
        QCOMPARE(rowButton(0, 2)->toolTip(), QStringLiteral("Disable"));
        QCOMPARE(rowButton(1, 2)->toolTip(), QStringLiteral("Enable"));
        QVERIFY(rowButton(1, 2)->styleSheet().contains(":/pic/button/enable_normal.png"));
        QCOMPARE(rowButton(0, 0)->objectName(), QStringLiteral("ScenebtnEdit"));
        QCOMPARE(rowButton(0, 1)->objectName(), QStringLiteral("ScenebtnDel"));

        // Only type 86 rebuilds: ticks are lost then.
        tick(0)->setChecked(true);
        SvcTesting::Raise(EVENT_GROUP_VEHICLE_TASK, CEventBean(85));
        settle();
        QCOMPARE(ticks(), QList<bool>({true, false, false, false}));
        // A change made in the service shows only after the type 86 event rebuilds the table.
        CVehicleTaskInfo t;
        svcm()->VehicleGetTaskInfo(kTaskOff, t);
        t.strTaskName = "Renamed";
        QVERIFY(SvcTesting::SetVehicleTask(t));
        SvcTesting::Raise(EVENT_GROUP_VEHICLE_TASK, CEventBean(86));
        settle();
        QCOMPARE(column(1).at(1), QStringLiteral("Renamed"));
        QCOMPARE(ticks(), QList<bool>({false, false, false, false}));

        // A failed read shows its text and empties the table.
        PopCatcher pops;
        // ResetPage then empties the table and shows the read's error.
        SvcTesting::FailNext(QStringLiteral("VehicleGetTaskList"), 1001);
        m_page->ResetPage();
        QCOMPARE(table()->rowCount(), 0);
        QCOMPARE(pops.texts(), QStringList({errorText(1001)}));
    }

    // The seam runs in place of the dialog's exec and returns its result; it accepts only a dialog
    // parented to a window. The add call happens at once, but the new row appears only after the
    // event.
    void addThroughDialog()
    {
        m_page->ResetPage();
        settle();
        Seam seam;
        seam.run = [](QDialog* d) {
            auto* dlg = qobject_cast<VehicleConfigDlg*>(d);
            // Over the page's window.
            if (!dlg || dlg->parentWidget() == nullptr)
                return 0;
            QTest::keyClicks(dlg->oNameEdit, QStringLiteral("Night watch"));
            QTest::keyClicks(dlg->PlateNumEdit, QStringLiteral("AB12345"));
            QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
            return dlg->result();
        };
        QTest::mouseClick(m_page->btnAdd, Qt::LeftButton);
        QCOMPARE(seam.asked, QStringList({QStringLiteral("VehicleConfigDlg")}));
        QCOMPARE(calls("VehicleAddTaskInfo").size(), 1);
        // The table changes only with the service's event.
        QCOMPARE(table()->rowCount(), 4);
        settle();
        QCOMPARE(table()->rowCount(), 5);
        QCOMPARE(column(1).last(), QStringLiteral("Night watch"));
        QCOMPARE(column(7).last(), QStringLiteral("Enable"));
        // New rows are 36 pixels high and, being enabled, offer Disable.
        QCOMPARE(table()->rowHeight(4), 36);
        QCOMPARE(rowButton(4, 2)->toolTip(), QStringLiteral("Disable"));

        // Edit opens the row's task.
        seam.run = [](QDialog* d) {
            auto* dlg = qobject_cast<VehicleConfigDlg*>(d);
            // Accepts only a dialog loaded with the row's task; the cleared journal must then show
            // exactly one read, of that task's id.
            return dlg && dlg->oNameEdit->text() == QStringLiteral("Foreign Plate") ? 1 : 0;
        };
        SvcTesting::ClearJournal();
        QTest::mouseClick(rowButton(3, 0), Qt::LeftButton);
        QCOMPARE(calls("VehicleGetTaskInfo"), QStringList({QString::number(kTaskForeign)}));
    }

    // With a mixed set of ticks, clicking the tick column's header ticks every row; another header
    // leaves the ticks alone; a second click on the tick header clears them all.
    void tickAll()
    {
        m_page->ResetPage();
        settle();
        tick(2)->setChecked(true);
        clickHeader(0);
        QCOMPARE(ticks(), QList<bool>({true, true, true, true}));
        clickHeader(1);
        QCOMPARE(ticks(), QList<bool>({true, true, true, true}));
        clickHeader(0);
        QCOMPARE(ticks(), QList<bool>({false, false, false, false}));
    }

    // Nothing ticked gives a message of kind 1 and no question. Yes sends one call with the ids in
    // table order, 2 then 4, though row 3 was ticked first. The failed row is counted in the
    // result and stays in the table.
    void deleteTicked()
    {
        m_page->ResetPage();
        settle();
        PopCatcher pops;
        Seam seam;
        // None ticked.
        QTest::mouseClick(m_page->btnDel, Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList({QStringLiteral("Please select at least one monitoring task.")}));
        QCOMPARE(pops.kinds(), QList<int>({1}));
        QVERIFY(seam.asked.isEmpty());
        // Clears the captured messages so the next compare sees only new ones.
        pops.messages.clear();

        // No keeps everything.
        tick(3)->setChecked(true);
        tick(1)->setChecked(true);
        seam.yes = 0;
        QTest::mouseClick(m_page->btnDel, Qt::LeftButton);
        QCOMPARE(seam.asked, QStringList({QStringLiteral("Do you want to delete it?")}));
        QVERIFY(calls("VehicleDeleteTaskInfoList").isEmpty());

        // Yes: one call with both ids in table order; the failing one is reported.
        seam.yes = 1;
        SvcTesting::FailVehicleTaskDeleteRow(kTaskForeign, 1001);
        QTest::mouseClick(m_page->btnDel, Qt::LeftButton);
        QCOMPARE(calls("VehicleDeleteTaskInfoList"), QStringList({QStringLiteral("2 4")}));
        QCOMPARE(pops.texts(), QStringList({QStringLiteral("Result: 1 succeeded, 1 failed.")}));
        settle();
        QCOMPARE(column(1), QStringList({"Stolen Sedan", "Unclassified Watch", "Foreign Plate"}));

        // All succeeding says nothing; a refused call shows its text.
        pops.messages.clear();
        // After this, the next delete reports no failed row.
        SvcTesting::FailVehicleTaskDeleteRow(0, 0);
        tick(0)->setChecked(true);
        QTest::mouseClick(m_page->btnDel, Qt::LeftButton);
        QVERIFY(pops.isEmpty());
        settle();
        tick(0)->setChecked(true);
        // A failure of the whole call shows only the service's error text.
        SvcTesting::FailNext(QStringLiteral("VehicleDeleteTaskInfoList"), 2026);
        QTest::mouseClick(m_page->btnDel, Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList({errorText(2026)}));
    }

    // The row's delete button asks first: No keeps the task, Yes sends just that id. The toggle
    // stores the opposite state through a modify call and keeps the stored photo, and the row's
    // text changes only after the event.
    void rowDeleteAndState()
    {
        m_page->ResetPage();
        settle();
        PopCatcher pops;
        Seam seam;
        seam.yes = 0;
        QTest::mouseClick(rowButton(2, 1), Qt::LeftButton);
        QVERIFY(calls("VehicleDeleteTaskInfoList").isEmpty());
        seam.yes = 1;
        QTest::mouseClick(rowButton(2, 1), Qt::LeftButton);
        QCOMPARE(calls("VehicleDeleteTaskInfoList"), QStringList({QString::number(kTaskNoCause)}));
        settle();
        QCOMPARE(table()->rowCount(), 3);

        // Enabled task: stores 0; the row changes only after the event.
        QCOMPARE(column(7).at(0), QStringLiteral("Enable"));
        QTest::mouseClick(rowButton(0, 2), Qt::LeftButton);
        // The journal starts with id 1, status 0 and the task's name.
        QVERIFY(calls("VehicleModifyTaskInfo").at(0).startsWith(QStringLiteral("1, 0, Stolen Sedan")));
        CVehicleTaskInfo t;
        svcm()->VehicleGetTaskInfo(kTaskPhoto, t);
        QCOMPARE(t.nStatus, 0);
        QVERIFY(!t.baPicData.isEmpty());
        QCOMPARE(column(7).at(0), QStringLiteral("Enable"));
        settle();
        QCOMPARE(column(7).at(0), QStringLiteral("Disable"));
        QCOMPARE(rowButton(0, 2)->toolTip(), QStringLiteral("Enable"));
        // Disabled task: stores 1.
        QTest::mouseClick(rowButton(1, 2), Qt::LeftButton);
        svcm()->VehicleGetTaskInfo(kTaskOff, t);
        QCOMPARE(t.nStatus, 1);
        QVERIFY(pops.isEmpty());
    }
};

QV_TEST_CLASS(TestVehicleConfigForm)
#include "tst_vehicle_configform.moc"
