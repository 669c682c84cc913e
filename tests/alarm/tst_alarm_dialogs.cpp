/*
 * Drives the alarm acknowledge dialog, the user and type choosers, the records page with its
 * Latest and History tabs, and the history table model against the test service. Each slot starts
 * from a reset site, and `init` makes a fresh `PopCatcher`, so the pop-up texts and kinds a slot
 * reads come only from that slot. Service calls are checked through the journal: a slot clears it
 * just before the action under test and reads back one operation's arguments with `calls`.
 * `openAlarm` finds an alarm id by running a query and then fetching the first record of that
 * query's result.
 */
#include "qv_test.h"
#include "alarm_history_modelex.h"
#include "alarm_record_confirmdlg.h"
#include "alarm_record_history.h"
#include "alarm_record_history_form.h"
#include "alarm_record_latest.h"
#include "alarm_testutil.h"
#include "alarm_type_combobox.h"
#include "alarm_user_combobox.h"
#include "alarmrecord_form.h"
#include "custom_check.h"
#include "custom_iconbtn.h"
#include "multiline_edit.h"
#include "qv_pop_catcher.h"
#include "svc_testing_alarm.h"
#include "txt_errcode.h"
#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

using namespace alarmtest;

// The acknowledge dialog, the choosers, the records page and the table model.
class TestAlarmDialogs : public QObject
{
    Q_OBJECT
    qvtest::PopCatcher* m_pop = nullptr;

    // Reads column 0 of each top-level tree item in tree order, so a slot can compare the whole
    // category list at once.
    static QStringList topTexts(AlarmTypeComboBox& box)
    {
        QStringList out;
        for (int i = 0; i < box.Tree()->topLevelItemCount(); ++i)
            out << box.Tree()->topLevelItem(i)->text(0);
        return out;
    }
    // Collects every item text in index order; `userChooser` compares the result to its expected
    // name list before and after a reload.
    static QStringList entries(QComboBox& box)
    {
        QStringList out;
        for (int i = 0; i < box.count(); ++i)
            out << box.itemText(i);
        return out;
    }
    // Returns the id of the first record matching two condition items, or 0 when the first page
    // comes back empty; `confirmDialog` needs this id for an alarm that its first OK can
    // acknowledge.
    long long openAlarm()
    {
        CAlarmQueryCond c;
        CAlarmQueryCondItem i;
        // The one item struct is reused, so the second item overwrites key and op and must clear
        // value to carry no text; the first item keeps op at its default.
        i.key = 5;
        i.value = "0";
        c.items.push_back(i);
        i.key = 1;
        i.op = 7;
        i.value.clear();
        c.items.push_back(i);
        // `total` is filled by the query but never checked; only the record list fetched next
        // matters.
        int total = 0;
        CServiceManager::GetInstance()->AlarmQueryElement(c, total);
        std::list<CAlarmBean> page;
        // `AlarmGetElement` reads from the result of the last query, so the query above must run
        // first; offset 0, count 1 asks for the first record only.
        CServiceManager::GetInstance()->AlarmGetElement(0, 1, page);
        return page.empty() ? 0 : page.front().alarmId;
    }

private slots:
    void init()
    {
        // The site is reset and nobody is logged in until a slot calls `login`;
        // `confirmWithoutUser` depends on that empty session.
        resetSite();
        m_pop = new qvtest::PopCatcher;
    }
    void cleanup() { delete m_pop; }

    void confirmDialog()
    {
        QCOMPARE(login("admin"), 0);
        const long long id = openAlarm();
        QVERIFY(id > 0);
        AlarmRecordConfirmDlg dlg;
        // The title ends with a space, and the comparison is exact.
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Acknowledge Alarm "));
        QVERIFY(dlg.findChild<QPushButton*>("btnOk") && dlg.findChild<QPushButton*>("btnCancel"));
        // The user field is disabled before any alarm is set; it only shows the session's user.
        QVERIFY(!dlg.Form()->userEdit->isEnabled());
        // `SetAlarms` fills the user field from the logged-in session, which is admin here.
        dlg.SetAlarms({id});
        QCOMPARE(dlg.Form()->userEdit->text(), QStringLiteral("admin"));
        dlg.show();
        MulitLineEdit* remarks = dlg.Form()->descriptionEdit;
        // 129 characters are typed into a field that stops at 128, so the remark the service
        // receives holds exactly 128 'r' characters.
        QTest::keyClicks(remarks, QString(129, QLatin1Char('r')));
        QCOMPARE(remarks->toPlainText().size(), 128);
        QSignalSpy removed(&dlg, &AlarmRecordConfirmDlg::removeData_sig);
        QSignalSpy added(&dlg, &AlarmRecordConfirmDlg::addData_sig);
        QSignalSpy finished(&dlg, &QDialog::finished);
        // The journal is cleared after setup, so it holds only the calls made by the OK click.
        SvcTesting::ClearJournal();
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        // The journal prints the id and the remark separated by ", "; for id 42 the entry would be
        // "42, " followed by the 128 'r' characters.
        QCOMPARE(calls("AlarmCheck"), QStringList{QStringLiteral("%1, %2").arg(id).arg(QString(128, 'r'))});
        // A successful acknowledgement emits one removal and one addition, then closes the dialog
        // with result 1, the accepted code.
        QCOMPARE(removed.count(), 1);
        QCOMPARE(added.count(), 1);
        QCOMPARE(dlg.result(), 1);

        // A second OK on the same record: the service refuses, the dialog stays open.
        dlg.show();
        // The same id again: the service refuses, neither signal fires a second time, the dialog
        // stays shown, and one pop-up of kind 0 appears.
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        QCOMPARE(removed.count(), 1);
        QVERIFY(dlg.isVisible());
        QCOMPARE(m_pop->kinds(), QList<int>{0});
        // Cancel rejects the dialog, so the result is 0 and the dialog hides.
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
        QCOMPARE(dlg.result(), 0);
        QVERIFY(!dlg.isVisible());
    }

    // Nobody logged in: no user, no identifiers, OK refuses without asking the service.
    void confirmWithoutUser()
    {
        // With no session, the dialog drops the ids it is given, so `Alarms()` is empty and the
        // user field is blank.
        AlarmRecordConfirmDlg dlg;
        dlg.SetAlarms({5});
        QVERIFY(dlg.Alarms().empty());
        QVERIFY(dlg.Form()->userEdit->text().isEmpty());
        SvcTesting::ClearJournal();
        dlg.show();
        // OK must not reach the service: no `AlarmCheck` is journalled and the dialog stays open.
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        QVERIFY(calls("AlarmCheck").isEmpty());
        QVERIFY(dlg.isVisible());
        // Two pop-ups, both of kind 0; only the first one's text is checked, against the message
        // for the not-logged-in code.
        const QStringList texts = m_pop->texts();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0], TxtErrCode::GetInstance()->GetText(SVC_ERR_NOT_LOGGED_IN));
        QCOMPARE(m_pop->kinds(), (QList<int>{0, 0}));
    }

    // Each row logs in one user and lists the names that user's chooser offers, in order: an
    // operator sees only itself, admin1 sees itself and the operators, admin sees every listed
    // user.
    void userChooser_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("operator") << "operator1" << QStringList{"operator1"};
        QTest::newRow("administrator") << "admin1" << QStringList{"admin1", "operator1", "operator2", "operator3"};
        QTest::newRow("super administrator") << "admin"
                                             << QStringList{"admin", "admin1", "admin2", "operator1", "operator2", "operator3"};
    }
    void userChooser()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, names);
        QCOMPARE(login(user.toUtf8().constData()), 0);
        UserComboBox box;
        // The box is empty after construction; entries appear only once `Reload` is called.
        QCOMPARE(box.count(), 0);
        QVERIFY(box.Reload());
        QCOMPARE(entries(box), names);
        // The last entry is selected before a second reload, which must rebuild the same list and
        // move the selection back to index 0.
        box.setCurrentIndex(box.count() - 1);
        QVERIFY(box.Reload());
        QCOMPARE(entries(box), names);
        QCOMPARE(box.currentIndex(), 0);
    }

    void userChooserRefused()
    {
        QCOMPARE(login("admin"), 0);
        // The next `UserQueryElement` fails with code 3, so `Reload` returns false, leaves the box
        // empty and pops up that code's text from `TxtErrCode`.
        SvcTesting::FailNext("UserQueryElement", 3);
        UserComboBox box;
        QVERIFY(!box.Reload());
        QCOMPARE(box.count(), 0);
        QCOMPARE(m_pop->texts(), QStringList{TxtErrCode::GetInstance()->GetText(3)});
    }

    void typeChooser()
    {
        AlarmTypeComboBox box;
        QCOMPARE(topTexts(box), (QStringList{"Device", "System", "Video Channel", "VCA", "Alarm Input",
                                             "Alarm Control Panel", "Door Access Control", "Event"}));
        // Children carry their code in `Qt::UserRole`; the panel's first child carries 100101, the
        // code that `subTypeFromChooser` in the history slots selects.
        QTreeWidgetItem* channel = box.Tree()->topLevelItem(2);
        QCOMPARE(channel->childCount(), 10);
        QCOMPARE(channel->child(1)->text(0), QStringLiteral("Motion Detection Ended"));
        QTreeWidgetItem* panel = box.Tree()->topLevelItem(5);
        QCOMPARE(panel->child(0)->text(0), QStringLiteral("Zone Intrusion"));
        QCOMPARE(panel->child(0)->data(0, Qt::UserRole).toInt(), 100101);
        // The channel branch is already expanded after construction.
        QVERIFY(channel->isExpanded());

        // `SetSourceCategory(true)` rebuilds the tree with an "All" item of code 1202 in first
        // place, which shifts the channel category to index 3; that category then keeps only the
        // five children whose codes are listed below.
        box.SetSourceCategory(true);
        QCOMPARE(topTexts(box).first(), QStringLiteral("All"));
        QCOMPARE(box.Tree()->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 1202);
        QTreeWidgetItem* channels = box.Tree()->topLevelItem(3);
        QStringList kept;
        for (int c = 0; c < channels->childCount(); ++c)
            kept << QString::number(channels->child(c)->data(0, Qt::UserRole).toInt());
        QCOMPARE(kept, (QStringList{"501", "503", "505", "508", "901"}));
    }

    void recordsPage()
    {
        AlarmRecordForm page;
        auto* tabs = page.findChild<QTabWidget*>("tabWidget");
        // The page opens on History, index 1, yet no history form exists until something asks for
        // it.
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Latest Alarm"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("History"));
        QVERIFY(page.findChild<AlarmRecordLatest*>("oLatestForm"));
        // The out-of-range indexes 2 and -1 are both ignored, so the current tab stays 1; neither
        // call builds the history form.
        page.SetCurrentTab(2);
        page.SetCurrentTab(-1);
        QCOMPARE(page.CurrentTab(), 1);
        QVERIFY(!page.findChild<AlarmRecordHistory*>());

        QCOMPARE(login("operator1"), 0);
        // `HistoryForm()` builds the form on demand as the child named oHistoryForm, and later
        // calls return that same child.
        AlarmRecordHistory* history = page.HistoryForm();
        QCOMPARE(page.findChild<AlarmRecordHistory*>(QStringLiteral("oHistoryForm")), history);
        // One page at the default 20 per page.
        history->QueryHistory(true);
        QCOMPARE(history->Records().size(), 20);
        // Select-all is unchecked and applied, so the refresh below can be seen to check it again.
        history->SelectAllCheck()->setChecked(false);
        history->OnSelectLevelAll();
        // `RefreshPage` switches to the Latest tab (0), clears the history records and rechecks
        // select-all.
        page.RefreshPage();
        QCOMPARE(page.CurrentTab(), 0);
        QCOMPARE(history->Records().size(), 0);
        QVERIFY(history->SelectAllCheck()->isChecked());
        // The latest form's confirm button follows the logged-in user's right: on for operator1,
        // off after operator2 logs in and the page is refreshed.
        QVERIFY(page.LatestForm()->ConfirmButton()->isEnabled());
        QCOMPARE(login("operator2"), 0);
        page.RefreshPage();
        QVERIFY(!page.LatestForm()->ConfirmButton()->isEnabled());
        // Once the history form exists, tab 1 can be selected again.
        page.SetCurrentTab(1);
        QCOMPARE(page.CurrentTab(), 1);
    }

    // The history form is made when its tab is first shown, after a login's refresh, with
    // that user's rights.
    void historyMadeWhenItsTabIsShown_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("mayAcknowledge");
        QTest::newRow("with the right") << QStringLiteral("operator1") << true;
        QTest::newRow("without it") << QStringLiteral("operator2") << false;
    }
    void historyMadeWhenItsTabIsShown()
    {
        QFETCH(QString, user);
        QFETCH(bool, mayAcknowledge);
        AlarmRecordForm page;
        // Login and refresh happen before the page is shown, so the history form built later has
        // to take this user's rights when it is made.
        QCOMPARE(login(user.toLatin1().constData()), 0);
        page.RefreshPage();
        page.resize(1000, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(!page.findChild<AlarmRecordHistory*>());
        auto* tabs = page.findChild<QTabWidget*>("tabWidget");
        // A real click on the second tab's rectangle makes the change go through the tab bar, and
        // that change is what builds the form.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        QCOMPARE(page.CurrentTab(), 1);
        auto* history = page.findChild<AlarmRecordHistory*>(QStringLiteral("oHistoryForm"));
        QVERIFY(history && history->isVisible());
        QCOMPARE(page.HistoryForm(), history);
        // The form's acknowledge button is enabled exactly when the row says the user has the
        // right.
        QCOMPARE(history->Form()->historyConfirmBtn->isEnabled(), mayAcknowledge);
        QVERIFY(history->SelectAllCheck()->isChecked());
    }

    void modelTexts()
    {
        QTableView view;
        QList<CAlarmBean> records;
        // The model reads the records list by pointer; `Refresh` is called after the append so
        // that the new row becomes visible.
        ALarmHistoryModelEx model(&view, &records);
        // The tester checks the model's consistency on every change and reports any breach as a
        // QtTest failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        CAlarmBean a;
        // An id above 2147483647 checks that ids stay 64-bit all the way through `CheckedIds`.
        a.alarmId = 3000000000LL;
        a.alarmType = 701;
        a.subType = 100103;
        a.level = 7;
        a.acknowledged = 5;
        a.ackUser = "admin";
        // Markup in a remark is returned as raw text, tags included.
        a.remarks = "<b>x</b>";
        records << a;
        model.Refresh();
        QCOMPARE(model.columnCount(), 11);
        QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("Panic Alarm"));
        QCOMPARE(model.index(0, 6).data().toString(), QStringLiteral("Acknowledged"));
        QCOMPARE(model.index(0, 9).data().toString(), QStringLiteral("<b>x</b>"));
        // Level 7 has no text, so `GetAlarmLevelText` gives an empty string for it.
        QCOMPARE(AlarmRecordForm::GetAlarmLevelText(a.level), QString());
        // Checking the same row twice leaves one id, and a row past the end is refused with false.
        QVERIFY(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(model.CheckedIds(), QList<long long>{3000000000LL});
        QVERIFY(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(model.CheckedIds().size(), 1);
        QVERIFY(!model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    }
};

QV_TEST_CLASS(TestAlarmDialogs)
#include "tst_alarm_dialogs.moc"
