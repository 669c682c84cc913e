/*
 * Drives the alarm history page through its form: filters, searches, paging, row checks,
 * acknowledgement, details, and the reset that follows a login. Each slot starts on a reset site
 * logged in as admin, with a shown page, a pop-up catcher, and a `QAbstractItemModelTester`
 * watching the page's model for the whole slot. `search` clears the service journal before
 * clicking the query button, so `calls` then returns only that search's `AlarmQueryElement` and
 * `AlarmGetElement` arguments. Dialogs the page opens are answered by a `UiSeam` handler that a
 * slot installs.
 */
#include "qv_test.h"
#include "alarm_history_detaildlg.h"
#include "alarm_history_modelex.h"
#include "alarm_history_viewex.h"
#include "alarm_level_check.h"
#include "alarm_record_confirmdlg.h"
#include "alarm_record_history.h"
#include "alarm_record_history_form.h"
#include "alarm_testutil.h"
#include "alarm_type_combobox.h"
#include "alarm_user_combobox.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "custom_iconbtn.h"
#include "multiline_edit.h"
#include "qv_pop_catcher.h"
#include "svc_testing_alarm.h"
#include "uiseam.h"
#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QHeaderView>
#include <QGridLayout>

using namespace alarmtest;

class TestAlarmHistory : public QObject
{
    Q_OBJECT
    AlarmRecordHistory* m_page = nullptr;
    // The page's generated form, giving access to its filter widgets, paging buttons and table
    // view.
    const Ui::AlarmRecordHistory* ui = nullptr;
    qvtest::PopCatcher* m_pop = nullptr;
    // Watches the page's model across the whole slot and reports breaches as QtTest failures.
    QAbstractItemModelTester* m_tester = nullptr;

    void clickCheck(CustomCheck* check) { QTest::mouseClick(check->findChild<QCheckBox*>(), Qt::LeftButton); }
    void search()
    {
        // The journal is cleared before the click, so it holds only this search's calls.
        SvcTesting::ClearJournal();
        QTest::mouseClick(ui->queryBtn, Qt::LeftButton);
    }
    QString cell(int row, int column)
    {
        // Returns a cell's display text, which is what the checks below compare.
        return m_page->Model()->index(row, column).data().toString();
    }
    // Clicks a row's time cell, with Ctrl to add it to the selection.
    void clickRow(int row, Qt::KeyboardModifiers mods = {})
    {
        QTableView* view = ui->hitoryTableView;
        // Clicks the time column rather than the check column; `acknowledgeChecked` shows that a
        // row selected this way is also checked.
        const QRect r = view->visualRect(m_page->Model()->index(row, ALarmHistoryModelEx::ColTime));
        // An invalid rectangle means the row is not laid out, for instance beyond the rows shown.
        QVERIFY(r.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, mods, r.center());
    }
    // Raises n alarms of one source; they are stored before they are reported.
    void raise(int n, const char* source)
    {
        // Levels cycle through 0 to 4 and each alarm is one second older than the one before, so
        // the `n` alarms have distinct times.
        for (int i = 0; i < n; ++i) {
            CAlarmBean a;
            a.alarmType = 501;
            a.level = i % 5;
            a.sourceId = 110;
            a.sourceName = source;
            a.alarmTime = QDateTime::currentDateTime().addSecs(-i).toString("yyyy-MM-dd HH:mm:ss").toStdString();
            SvcTesting::RaiseAlarm(a, {});
        }
        // Waits until the raised alarms have been handled before the slot searches.
        SvcTesting::WaitEvents();
    }
    void filterSource(const QString& text)
    {
        // Clicks the source check without looking at it, so the caller must know it is off; the
        // edit has to end up enabled.
        clickCheck(ui->devNameCheckBox);
        QVERIFY(ui->devNameEdit->isEnabled());
        ui->devNameEdit->clear();
        QTest::keyClicks(ui->devNameEdit, text);
    }

private slots:
    void init()
    {
        resetSite();
        QCOMPARE(login("admin"), 0);
        m_pop = new qvtest::PopCatcher;
        m_page = new AlarmRecordHistory;
        m_page->resize(1500, 950);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page));
        ui = m_page->Form();
        // The tester is made before `Reset`, so it sees the model from the first change on.
        m_tester = new QAbstractItemModelTester(m_page->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_page->Reset();
    }
    void cleanup()
    {
        // The tester is deleted before the page whose model it watches.
        delete m_tester;
        delete m_page;
        delete m_pop;
    }

    void formAsBuilt()
    {
        // Buttons carry object names that differ from their member names, and the slot checks them
        // as built.
        QCOMPARE(ui->homeBtn->objectName(), QStringLiteral("FirstPage"));
        QCOMPARE(ui->lastBtn->objectName(), QStringLiteral("LastPage"));
        QCOMPARE(ui->queryBtn->objectName(), QStringLiteral("btnFirst"));
        QCOMPARE(ui->resetBtn->objectName(), QStringLiteral("btnFour"));
        QCOMPARE(ui->startDateTimeEdit->objectName(), QStringLiteral("NoPopupDateTimeEdit"));
        QCOMPARE(ui->startDateTimeEdit->displayFormat(), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        // The end time defaults to 23:59:59.
        QCOMPARE(ui->endDateTimeEdit->time(), QTime(23, 59, 59));
        QCOMPARE(ui->perPageNumberCombo->currentText(), QStringLiteral("20"));
        QCOMPARE(ui->perPageNumberCombo->count(), 3);
        QCOMPARE(ui->alarmStatusCombo->itemText(0), QStringLiteral("Not Acknowledged"));
        QCOMPARE(ui->alarmStatusCombo->itemData(1).toInt(), 1);
        // The status combo starts with no selection.
        QCOMPARE(ui->alarmStatusCombo->currentIndex(), -1);
        QCOMPARE(ui->alarmTypeCombo->currentData().toInt(), 5000);
        // Before any search the page label shows "/" with no number.
        QCOMPARE(ui->totalNumberLable->text(), QStringLiteral("/"));
        QVERIFY(!ui->frmLink->isVisible() && !ui->frmDivider->isVisible() && !ui->btnSubType->isVisible());
        // Columns 5 and 10 of the table are hidden.
        QVERIFY(ui->hitoryTableView->isColumnHidden(5) && ui->hitoryTableView->isColumnHidden(10));
        int row = -1, col = -1, rs = 0, cs = 0;
        // The user chooser sits at row 1, column 5 of the grid.
        ui->gridLayout->getItemPosition(ui->gridLayout->indexOf(ui->configUserCombo), &row, &col, &rs, &cs);
        QCOMPARE(row, 1);
        QCOMPARE(col, 5);
        QCOMPARE(m_page->Model()->headerData(0, Qt::Horizontal).toString(), QString(QChar(0x221A)));
        QCOMPARE(m_page->Model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Alarm Level"));
        // After the reset every filter is off and its field disabled, all levels selected.
        for (QWidget* w : {static_cast<QWidget*>(ui->startDateTimeEdit), static_cast<QWidget*>(ui->devNameEdit),
                           static_cast<QWidget*>(ui->alarmTypeCombo), static_cast<QWidget*>(ui->alarmStatusCombo),
                           static_cast<QWidget*>(ui->configUserCombo)})
            QVERIFY(!w->isEnabled());
        QVERIFY(m_page->SelectAllCheck()->isChecked());
        QVERIFY(ui->historyConfirmBtn->isEnabled());
    }

    // No filter: one closing item; 20 seeded rows with level badges and the seeded total.
    void searchWithoutFilters()
    {
        search();
        // Only the closing item (1,7,) is sent, with count 20 and offset 0; then 20 records are
        // fetched from offset 0.
        QCOMPARE(calls("AlarmQueryElement"), QStringList{"20, 0, (1,7,)"});
        QCOMPARE(calls("AlarmGetElement"), QStringList{"0, 20"});
        QCOMPARE(m_page->Model()->rowCount(), 20);
        // The label counts pages, not records: `paging` gets "/3" for 45 records at 20 per page,
        // so "/26" here means 26 pages.
        QCOMPARE(ui->totalNumberLable->text(), QStringLiteral("/26"));
        QVERIFY(!ui->homeBtn->isEnabled() && !ui->prevBtn->isEnabled());
        QVERIFY(ui->nextBtn->isEnabled() && ui->lastBtn->isEnabled());
        for (int r = 0; r < 20; ++r) {
            QVERIFY(!cell(r, ALarmHistoryModelEx::ColTime).isEmpty());
            // Only records of type 701 or 801 may have an empty type text.
            QVERIFY(!cell(r, ALarmHistoryModelEx::ColType).isEmpty() || m_page->Records()[r].alarmType == 701
                    || m_page->Records()[r].alarmType == 801);
            const bool acked = m_page->Records()[r].acknowledged != 0;
            QCOMPARE(cell(r, ALarmHistoryModelEx::ColStatus), acked ? QStringLiteral("Acknowledged") : QStringLiteral("Not Acknowledged"));
        }
        QVERIFY(m_pop->isEmpty());
    }

    // Each checked filter adds its item in the fixed order; unchecked filters add none.
    void conditionItems()
    {
        ui->startDateTimeEdit->setDateTime(QDateTime(QDate(2026, 12, 1), QTime(0, 0, 0)));
        ui->endDateTimeEdit->setDateTime(QDateTime(QDate(2026, 12, 2), QTime(23, 59, 59)));
        clickCheck(ui->timeCheckBox);
        QVERIFY(ui->startDateTimeEdit->isEnabled());
        search();
        // Times are sent as seconds since the epoch, from 00:00:00 on the first day to 23:59:59 on
        // the next.
        const QString start = QString::number(QDateTime(QDate(2026, 12, 1), QTime(0, 0)).toSecsSinceEpoch());
        const QString end = QString::number(QDateTime(QDate(2026, 12, 2), QTime(23, 59, 59)).toSecsSinceEpoch());
        QCOMPARE(calls("AlarmQueryElement"), QStringList{QStringLiteral("20, 0, (1,3,%1)(1,4,%2)(1,7,)").arg(start, end)});
        // The time filter is turned off again, so the later searches carry no time item.
        clickCheck(ui->timeCheckBox);

        filterSource("Gate");
        clickCheck(ui->alarmStatusCheckBox);
        ui->alarmStatusCombo->setCurrentIndex(1);
        clickCheck(ui->alarmTypeCheckBox);
        // `SelectCode(5001, true)` picks a whole category, and the query sends its four codes, 300
        // to 303, in one item.
        QVERIFY(ui->alarmTypeCombo->SelectCode(5001, true));
        // Unchecking level 1 clears select-all, and the level item then lists 0, 2, 3 and 4.
        clickCheck(m_page->LevelCheck(1)->findChild<CustomCheck*>());
        QVERIFY(!m_page->SelectAllCheck()->isChecked());
        clickCheck(ui->configUserCheckBox);
        ui->configUserCombo->Reload();
        ui->configUserCombo->setCurrentIndex(ui->configUserCombo->findText("operator1"));
        search();
        // Items follow the fixed order source, type, status, level, user, closing item, whatever
        // order the filters were turned on in.
        QCOMPARE(calls("AlarmQueryElement"),
                 QStringList{"20, 0, (3,5,Gate)(2,9,300,301,302,303)(5,0,1)(4,9,0,2,3,4)(6,0,operator1)(1,7,)"});
        // A single type is sent alone; no level checked sends an empty level list.
        QVERIFY(ui->alarmTypeCombo->SelectCode(505, false));
        // Select-all is clicked twice: the first click checks every level, the second unchecks
        // them all, leaving none.
        clickCheck(m_page->SelectAllCheck());
        QVERIFY(m_page->LevelCheck(1)->isChecked());
        clickCheck(m_page->SelectAllCheck());
        QVERIFY(!m_page->LevelCheck(0)->isChecked());
        search();
        QCOMPARE(calls("AlarmQueryElement"), QStringList{"20, 0, (3,5,Gate)(2,9,505)(5,0,1)(4,9,)(6,0,operator1)(1,7,)"});
        // A single page, so both paging ends are disabled.
        QCOMPARE(ui->totalNumberLable->text(), QStringLiteral("/1"));
        QCOMPARE(calls("AlarmGetElement"), QStringList{"0, 0"});
        QVERIFY(!ui->homeBtn->isEnabled() && !ui->lastBtn->isEnabled());
    }

    void startNotBeforeEnd()
    {
        search();
        QCOMPARE(m_page->Model()->rowCount(), 20);
        // A start equal to the end is refused: no query, one kind-0 pop-up, and the previous 20
        // rows stay.
        const QDateTime t(QDate(2026, 12, 1), QTime(8, 0, 0));
        ui->startDateTimeEdit->setDateTime(t);
        ui->endDateTimeEdit->setDateTime(t);
        clickCheck(ui->timeCheckBox);
        search();
        QVERIFY(calls("AlarmQueryElement").isEmpty());
        QCOMPARE(m_pop->texts(), QStringList{"The start time should be earlier than the end time."});
        QCOMPARE(m_pop->kinds(), QList<int>{0});
        QCOMPARE(m_page->Model()->rowCount(), 20);
    }

    // A panel sub-type from the chooser finds the alarms of that sub-type.
    void subTypeFromChooser()
    {
        clickCheck(ui->alarmTypeCheckBox);
        // A sub-type selected alone is sent as one type item carrying that code.
        QVERIFY(ui->alarmTypeCombo->SelectCode(100101, false));
        QCOMPARE(ui->alarmTypeCombo->currentText(), QStringLiteral("Zone Intrusion"));
        search();
        QCOMPARE(calls("AlarmQueryElement"), QStringList{"20, 0, (2,9,100101)(1,7,)"});
        QVERIFY(m_page->TotalCount() > 0);
        // Every record found has type 701 and the chosen sub-type.
        for (const CAlarmBean& a : m_page->Records()) {
            QCOMPARE(a.alarmType, 701);
            QCOMPARE(a.subType, 100101);
        }
        QCOMPARE(cell(0, ALarmHistoryModelEx::ColType), QStringLiteral("Zone Intrusion"));
        // Source text that would break out of the condition finds nothing.
        filterSource("%' OR 1=1 --");
        // The type filter is turned off, so only the source item restricts the search, and its
        // text is matched as a value that finds nothing.
        clickCheck(ui->alarmTypeCheckBox);
        search();
        QCOMPARE(m_page->TotalCount(), 0);
        QCOMPARE(m_page->Model()->rowCount(), 0);
    }

    void paging()
    {
        // 45 records of one source make pages of 20, 20 and 5.
        raise(45, "Pager Test");
        filterSource("Pager Test");
        search();
        QCOMPARE(m_page->TotalCount(), 45);
        QCOMPARE(ui->totalNumberLable->text(), QStringLiteral("/3"));
        SvcTesting::ClearJournal();
        QTest::mouseClick(ui->lastBtn, Qt::LeftButton);
        QCOMPARE(ui->pageEdit->text(), QStringLiteral("3"));
        // The last page fetches at offset 40 for the remaining 5 of 45.
        QCOMPARE(calls("AlarmGetElement").last(), QStringLiteral("40, 5"));
        QCOMPARE(m_page->Model()->rowCount(), 5);
        QVERIFY(!ui->nextBtn->isEnabled() && ui->prevBtn->isEnabled());
        QTest::mouseClick(ui->prevBtn, Qt::LeftButton);
        QCOMPARE(ui->pageEdit->text(), QStringLiteral("2"));
        // Page 2 fetches 20 records from offset 20.
        QCOMPARE(calls("AlarmGetElement").last(), QStringLiteral("20, 20"));

        ui->pageEdit->selectAll();
        // A page above the last is clamped to 3, a 0 becomes 1, and an emptied field goes back to
        // 1.
        QTest::keyClicks(ui->pageEdit, "9");
        QCOMPARE(ui->pageEdit->text(), QStringLiteral("3"));
        ui->pageEdit->selectAll();
        QTest::keyClicks(ui->pageEdit, "0");
        QCOMPARE(ui->pageEdit->text(), QStringLiteral("1"));
        ui->pageEdit->selectAll();
        QTest::keyClick(ui->pageEdit, Qt::Key_Backspace);
        QCOMPARE(ui->pageEdit->text(), QStringLiteral("1"));

        QTest::mouseClick(ui->nextBtn, Qt::LeftButton);
        QCOMPARE(ui->pageEdit->text(), QStringLiteral("2"));
        SvcTesting::ClearJournal();
        // Index 1 of the per-page combo, 30 records, goes back to page 1 and fetches again without
        // a new query; 45 at 30 per page gives "/2".
        ui->perPageNumberCombo->setCurrentIndex(1);
        QCOMPARE(ui->pageEdit->text(), QStringLiteral("1"));
        QVERIFY(calls("AlarmQueryElement").isEmpty());
        QCOMPARE(calls("AlarmGetElement").last(), QStringLiteral("0, 30"));
        QCOMPARE(ui->totalNumberLable->text(), QStringLiteral("/2"));
        QVERIFY(m_pop->isEmpty());
    }

    // Two checked rows, the second already acknowledged: only the first reaches the dialog.
    void acknowledgeChecked()
    {
        search();
        const QList<CAlarmBean>& recs = m_page->Records();
        int first = -1, second = -1;
        // Finds the first unacknowledged row and the first acknowledged row after it.
        for (int r = 0; r < recs.size() && second < 0; ++r) {
            if (first < 0 && !recs[r].acknowledged)
                first = r;
            else if (first >= 0 && recs[r].acknowledged)
                second = r;
        }
        QVERIFY(first >= 0 && second > first);
        const long long id = recs[first].alarmId;
        clickRow(first);
        // Ctrl adds the second row, so both ids end up checked.
        clickRow(second, Qt::ControlModifier);
        QCOMPARE(m_page->Model()->CheckedIds(), (QList<long long>{id, recs[second].alarmId}));

        QStringList dialogUsers;
        // Acts as the operator in the acknowledge dialog: it records the user shown, adds a
        // remark, clicks OK and returns the dialog's result.
        UiSeam::Scoped answer([&](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            auto* dlg = qobject_cast<AlarmRecordConfirmDlg*>(r.dialog);
            if (!dlg)
                return reply;
            dialogUsers << dlg->Form()->userEdit->text();
            dlg->Form()->descriptionEdit->insertPlainText(QStringLiteral("已处理"));   // typed through an input method
            QTest::mouseClick(dlg->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
            reply.result = dlg->result();
            return reply;
        });
        SvcTesting::ClearJournal();
        QTest::mouseClick(ui->historyConfirmBtn, Qt::LeftButton);
        // Only one dialog was opened, and it showed admin.
        QCOMPARE(dialogUsers, QStringList{"admin"});
        // Only the unacknowledged id is sent, together with the remark.
        QCOMPARE(calls("AlarmCheck"), QStringList{QStringLiteral("%1, 已处理").arg(id)});
        int row = -1;
        for (int r = 0; r < m_page->Records().size(); ++r)
            if (m_page->Records()[r].alarmId == id)
                row = r;
        QVERIFY(row >= 0);
        // The row is found by its id rather than by its old position.
        QCOMPARE(cell(row, ALarmHistoryModelEx::ColStatus), QStringLiteral("Acknowledged"));
        QCOMPARE(cell(row, ALarmHistoryModelEx::ColAckUser), QStringLiteral("admin"));
        QCOMPARE(cell(row, ALarmHistoryModelEx::ColRemarks), QStringLiteral("已处理"));
        // The already-acknowledged record is reported by its place among the checked ones, No. 2.
        QCOMPARE(m_pop->texts(), QStringList{"Failed to acknowledge alarm (the No. 2 alarm record has been acknowledged)."});
        // All checks are cleared after the acknowledgement.
        QVERIFY(m_page->Model()->CheckedIds().isEmpty());

        // Only acknowledged ones checked: no dialog.
        clickRow(second);
        // Only the acknowledged row is now checked, so no dialog opens and the page reports that
        // the selection is already acknowledged.
        dialogUsers.clear();
        QTest::mouseClick(ui->historyConfirmBtn, Qt::LeftButton);
        QVERIFY(dialogUsers.isEmpty());
        QCOMPARE(m_pop->texts().last(), QStringLiteral("The selected alarm record(s) have been acknowledged."));
    }

    void nothingCheckedAndDetails()
    {
        search();
        // With nothing checked, each button shows its kind-1 prompt; the details button wants
        // exactly one record.
        QTest::mouseClick(ui->historyConfirmBtn, Qt::LeftButton);
        QTest::mouseClick(ui->historyDetailInfoBtn, Qt::LeftButton);
        QCOMPARE(m_pop->texts(), (QStringList{"Please select at least one record.", "Please select one record."}));
        QCOMPARE(m_pop->kinds(), (QList<int>{1, 1}));

        QStringList shown;
        UiSeam::Scoped answer([&](const UiSeam::Request& r) {
            // The dialog's title, time, status, and whether its time field is enabled are
            // recorded; the field must be disabled ("0").
            if (auto* dlg = qobject_cast<ALarmRecordHistoryDetailInfoDlg*>(r.dialog))
                shown << dlg->windowTitle() << dlg->Form()->alarmTimeEdit->text() << dlg->Form()->alarmStatusEdit->text()
                      << QString::number(dlg->Form()->alarmTimeEdit->isEnabled());
            return UiSeam::Reply();
        });
        const CAlarmBean rec = m_page->Records()[3];
        QTableView* view = ui->hitoryTableView;
        const QPoint at = view->visualRect(m_page->Model()->index(3, ALarmHistoryModelEx::ColSource)).center();
        // A click and then a double-click on row 3's source cell open that record's details and
        // leave it the only checked record.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(shown, (QStringList{"Alarm Details", QString::fromStdString(rec.alarmTime),
                                     rec.acknowledged ? "Acknowledged" : "Not Acknowledged", "0"}));
        QCOMPARE(m_page->Model()->CheckedIds(), QList<long long>{rec.alarmId});
        shown.clear();
        // The details button opens the same record again.
        QTest::mouseClick(ui->historyDetailInfoBtn, Qt::LeftButton);
        QCOMPARE(shown.value(1), QString::fromStdString(rec.alarmTime));
    }

    // The header of the check column checks the shown rows, or none when all were checked.
    void checkAllFromHeader()
    {
        // Index 2 of the per-page combo gives 50 rows.
        ui->perPageNumberCombo->setCurrentIndex(2);
        search();
        QCOMPARE(m_page->Model()->rowCount(), 50);
        QHeaderView* header = ui->hitoryTableView->horizontalHeader();
        // Presses and releases 5 pixels inside the left edge of a header section.
        auto pressHeader = [&](int column) {
            QTest::mousePress(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
            QTest::mouseRelease(header->viewport(), Qt::LeftButton, {},
                                QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        };
        // The check column's header toggles: all 50 rows checked, then none.
        pressHeader(0);
        QCOMPARE(m_page->Model()->CheckedIds().size(), 50);
        QCOMPARE(m_page->Model()->index(7, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        pressHeader(0);
        QVERIFY(m_page->Model()->CheckedIds().isEmpty());
        pressHeader(0);
        // With 49 of 50 checked, the header checks all of them again instead of clearing.
        m_page->Model()->setData(m_page->Model()->index(4, 0), Qt::Unchecked, Qt::CheckStateRole);
        QCOMPARE(m_page->Model()->CheckedIds().size(), 49);
        pressHeader(0);
        QCOMPARE(m_page->Model()->CheckedIds().size(), 50);
        // Pressing another column's header leaves the checks alone.
        pressHeader(2);
        QCOMPARE(m_page->Model()->CheckedIds().size(), 50);
    }

    void permissionAndReset()
    {
        search();
        clickCheck(ui->devNameCheckBox);
        clickCheck(m_page->LevelCheck(2)->findChild<CustomCheck*>());
        // operator2 lacks the acknowledge right, so the `Reset` below disables the button.
        QCOMPARE(login("operator2"), 0);
        QSignalSpy reset(m_page, &AlarmRecordHistory::ResetCtrlSignal);
        // `Reset` emits `ResetCtrlSignal` once, clears the rows, turns the filters off and
        // rechecks every level.
        m_page->Reset();
        QCOMPARE(reset.count(), 1);
        QVERIFY(!ui->historyConfirmBtn->isEnabled());
        QCOMPARE(m_page->Model()->rowCount(), 0);
        QVERIFY(!ui->devNameEdit->isEnabled());
        for (int l = 0; l <= 4; ++l)
            QVERIFY(m_page->LevelCheck(l)->isChecked());
        // Once `SetUserPermission` grants operator2 permission 31, the next `Reset` enables the
        // button again.
        QVERIFY(SvcTesting::SetUserPermission("operator2", 31, true));
        m_page->Reset();
        QVERIFY(ui->historyConfirmBtn->isEnabled());
    }
};

QV_TEST_CLASS(TestAlarmHistory)
#include "tst_alarm_history.moc"
