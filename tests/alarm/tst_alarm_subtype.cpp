/*
 * Drives the alarm sub-type chooser dialog, the alarm details dialog, the history form's initial
 * state, the history model's check-all toggle and NumToString through Qt Test against a freshly
 * reset demo site. Each test starts from init, which resets the site, logs in as admin and
 * installs a PopCatcher that collects each pop-up message with its kind; cleanup deletes the
 * catcher so messages never carry over between tests. The chooser tests read the catalogue from
 * CServiceManager, move ids between the tree of candidates and the chosen table with the Add and
 * Delete buttons, and compare what GetSubTypes returns with the expected ids.
 */
#include "qv_test.h"
#include "alarm_history_detaildlg.h"
#include "alarm_history_modelex.h"
#include "alarm_record_history_form.h"
#include "alarm_sub_type.h"
#include "alarm_sub_type_model.h"
#include "alarm_testutil.h"
#include "alarm_type_combobox.h"
#include "alarm_user_combobox.h"
#include "common_num_to_string.h"
#include "custom_edit.h"
#include "common_search_edit.h"
#include "qv_pop_catcher.h"
#include "tableviewex.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <climits>
#include <cstdio>
#include <unistd.h>

using namespace alarmtest;

// The sub-type chooser, the details dialog, the history form, its check-all and NumToString.
class TestAlarmSubType : public QObject
{
    Q_OBJECT
    qvtest::PopCatcher* m_pop = nullptr;

    // Returns the top-level folder node whose value equals which, or null; the categories test
    // shows that 0 is the Alarm Control Panel folder and 1 the Door Access Control folder.
    static TreeItem* folder(AlarmSubType& dlg, int which)
    {
        TreeItem* root = dlg.Tree()->Root();
        for (int i = 0; i < root->ChildCount(); ++i)
            if (root->Child(i)->bean.value.toInt() == which && root->Child(i)->bean.nodeType == AlarmSubType::kFolderNode)
                return root->Child(i);
        return nullptr;
    }
    // Collects the values of a folder's direct children as ids; a null folder yields an empty
    // list, so a missing folder fails a comparison instead of crashing.
    static QList<long long> idsUnder(TreeItem* f)
    {
        QList<long long> out;
        for (int i = 0; f && i < f->ChildCount(); ++i)
            out << f->Child(i)->bean.value.toLongLong();
        return out;
    }
    // Reads the whole sub-type catalogue from the service, in the order the service returns it, as
    // the reference for what the tree should hold.
    static QList<long long> allIds()
    {
        std::list<long long> ids;
        CServiceManager::GetInstance()->AlarmGetSubTypeList(ids);
        return QList<long long>(ids.begin(), ids.end());
    }
    // Marks the sub-type node with this id as checked in the tree, as a user would before pressing
    // Add.
    static void check(AlarmSubType& dlg, long long id)
    {
        dlg.Tree()->SetCheckedIds({id}, AlarmSubType::kSubTypeNode, true);
    }

private slots:
    // A fresh site and an admin login give every test the same catalogue; the login must return 0
    // or the test stops here.
    void init()
    {
        resetSite();
        QCOMPARE(login("admin"), 0);
        m_pop = new qvtest::PopCatcher;
    }
    void cleanup() { delete m_pop; }

    // The catalogue splits into the two folders by value: the edges of the door range.
    void categories()
    {
        const QList<long long> ids = allIds();
        // These four ids bound the door range from both sides: 100400 and 100999 are its ends,
        // while 100399 and 101000 lie just outside it.
        for (long long edge : {100399LL, 100400LL, 100999LL, 101000LL})
            QVERIFY(ids.contains(edge));
        AlarmSubType dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Alarm Sub Type"));
        QCOMPARE(dlg.Form()->label->text(), QStringLiteral("Note: Up to 16 alarm sub types are allowed."));
        QVERIFY(dlg.findChild<QPushButton*>("btnStep1") && dlg.findChild<QPushButton*>("btnOk")
                && dlg.findChild<QPushButton*>("IconToolBtn_Del") && dlg.findChild<QPushButton*>("PanelCtrl"));
        QCOMPARE(folder(dlg, 0)->bean.text, QStringLiteral("Alarm Control Panel"));
        QCOMPARE(folder(dlg, 1)->bean.text, QStringLiteral("Door Access Control"));
        const QList<long long> panel = idsUnder(folder(dlg, 0));
        const QList<long long> door = idsUnder(folder(dlg, 1));
        QVERIFY(panel.contains(100399) && panel.contains(101000));
        QVERIFY(door.contains(100400) && door.contains(100999));
        // The two folder sizes add up to the catalogue size, so no id is dropped from the tree.
        QCOMPARE(panel.size() + door.size(), ids.size());
        // A Chinese name comes through as UTF-8.
        bool chinese = false;
        for (int i = 0; i < folder(dlg, 0)->ChildCount(); ++i)
            chinese = chinese || folder(dlg, 0)->Child(i)->bean.text == QStringLiteral("防拆报警");
        QVERIFY(chinese);
        // The ids just outside the door range are not door access, which matches their place in
        // the panel folder.
        QCOMPARE(AlarmSubTypeModel::IsDoorAccess(100399), false);
        QCOMPARE(AlarmSubTypeModel::IsDoorAccess(101000), false);
    }

    // 14 chosen, 5 checked: 2 added in tree order, the limit message once, 3 left unchecked;
    // the tree filter survives.
    void limitOfSixteen()
    {
        const QList<long long> ids = allIds();
        // At least 19 ids are needed: 14 to fill the table and 5 more to check in the tree.
        QVERIFY(ids.size() >= 19);
        AlarmSubType dlg;
        QAbstractItemModelTester tester(dlg.Table());
        const QList<qint64> chosen(ids.begin(), ids.begin() + 14);
        dlg.SetSubTypes(chosen);
        QCOMPARE(dlg.Table()->rowCount(), 14);
        // Chosen ones left the tree.
        QCOMPARE(idsUnder(folder(dlg, 0)).size() + idsUnder(folder(dlg, 1)).size(), ids.size() - 14);
        // Tree order is the panel folder followed by the door folder; the first five ids in that
        // order get checked.
        QList<long long> treeOrder = idsUnder(folder(dlg, 0)) + idsUnder(folder(dlg, 1));
        QList<long long> five = treeOrder.mid(0, 5);
        dlg.Tree()->SetCheckedIds(five, AlarmSubType::kSubTypeNode, true);
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnStep1"), Qt::LeftButton);
        QList<qint64> got;
        dlg.GetSubTypes(got);
        // 14 chosen plus 5 checked would make 19, but the limit is 16, so only the first two in
        // tree order are added and the other three are refused.
        QCOMPARE(got.size(), 16);
        QCOMPARE(got.mid(14), (QList<qint64>{five[0], five[1]}));
        QCOMPARE(m_pop->texts(), QStringList{"The number of selected alarm sub types reached the upper limit."});
        // The limit message appears once, not once per refused id, and has kind 1.
        QCOMPARE(m_pop->kinds(), QList<int>{1});
        QList<long long> checked;
        dlg.Tree()->GetCheckedIds(checked, AlarmSubType::kSubTypeNode, true, false);
        // After Add no check is left, not even on the refused ids, which stay in the tree while
        // the two added ones leave it.
        QVERIFY(checked.isEmpty());
        const QList<long long> left = idsUnder(folder(dlg, 0)) + idsUnder(folder(dlg, 1));
        for (int i = 2; i < 5; ++i)
            QVERIFY(left.contains(five[i]));
        QVERIFY(!left.contains(five[0]));

        // Full: Add refuses; nothing checked: a different message.
        m_pop->messages.clear();
        // With the table at 16, checking one more id and pressing Add shows the limit message
        // again and adds nothing.
        check(dlg, five[2]);
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnStep1"), Qt::LeftButton);
        QCOMPARE(m_pop->texts(), QStringList{"The number of selected alarm sub types reached the upper limit."});
        dlg.GetSubTypes(got);
        QCOMPARE(got.size(), 16);
    }

    // Covers Add and Delete with nothing selected, adding a whole folder, the tree filter kept
    // across Add, and deleting every row through the header check box.
    void addDeleteAndFilter()
    {
        AlarmSubType dlg;
        QAbstractItemModelTester tester(dlg.Table());
        // Add with nothing checked warns with kind 1, while Delete with nothing checked pops a
        // message of kind 0.
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnStep1"), Qt::LeftButton);
        QCOMPARE(m_pop->texts(), QStringList{"Please select at least one item."});
        QCOMPARE(m_pop->kinds(), QList<int>{1});
        m_pop->messages.clear();
        QTest::mouseClick(dlg.findChild<QPushButton*>("IconToolBtn_Del"), Qt::LeftButton);
        QCOMPARE(m_pop->kinds(), QList<int>{0});
        m_pop->messages.clear();

        // A checked folder adds what lies below it, never itself.
        const QList<long long> doorIds = idsUnder(folder(dlg, 1));
        // The folder is found by its display text among the top-level rows and checked through
        // setData with the check-state role, as a click would do.
        for (int r = 0; r < dlg.Tree()->rowCount(); ++r) {
            const QModelIndex i = dlg.Tree()->index(r, 0);
            if (i.data().toString() == QStringLiteral("Door Access Control"))
                QVERIFY(dlg.Tree()->setData(i, Qt::Checked, Qt::CheckStateRole));
        }
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnStep1"), Qt::LeftButton);
        QList<qint64> got;
        dlg.GetSubTypes(got);
        QVERIFY(!got.isEmpty());
        // Each added id is a door-access id taken from the door folder; the folder itself never
        // becomes a row.
        for (qint64 id : got) {
            QVERIFY(AlarmSubTypeModel::IsDoorAccess(id));
            QVERIFY(doorIds.contains(id));
        }
        // Column 2 holds the folder name, column 1 the sub-type name, and the header of column 0
        // shows a check mark.
        QCOMPARE(dlg.Table()->index(0, 2).data().toString(), QStringLiteral("Door Access Control"));
        QVERIFY(!dlg.Table()->index(0, 1).data().toString().isEmpty());
        QCOMPARE(dlg.Table()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("√"));

        // The typed tree filter stays after the rebuild.
        QCOMPARE(dlg.Tree()->Filter(), QString());
        // Emitting the search edit's signal directly sets the tree filter to Zone before 100101 is
        // checked and added.
        emit dlg.findChild<SearchEdit*>("oSearchEdit")->input_changed(QStringLiteral("Zone"));
        check(dlg, 100101);
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnStep1"), Qt::LeftButton);
        QCOMPARE(dlg.Tree()->Filter(), QStringLiteral("Zone"));
        dlg.GetSubTypes(got);
        QVERIFY(got.contains(100101));

        // Check all rows by the header, then delete them: they go back to the tree.
        const int rows = dlg.Table()->rowCount();
        // A click five pixels into header section 0 checks every row, so the checked list then has
        // as many entries as the table has rows.
        QTest::mouseClick(dlg.Form()->oAlarmList->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(dlg.Form()->oAlarmList->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
        QCOMPARE(dlg.Table()->CheckedList().size(), rows);
        QTest::mouseClick(dlg.findChild<QPushButton*>("IconToolBtn_Del"), Qt::LeftButton);
        dlg.GetSubTypes(got);
        QVERIFY(got.isEmpty());
        QVERIFY(dlg.Table()->CheckedList().isEmpty());
        // The filter is cleared first so that the returned id 100101 is visible again under the
        // panel folder.
        dlg.Tree()->SetFilter(QString());
        QVERIFY(idsUnder(folder(dlg, 0)).contains(100101));
    }

    // Header toggle with hidden rows: the visible rows get checked, further presses keep them.
    void toggleWithHiddenRows()
    {
        AlarmSubType dlg;
        // Two panel ids and two door ids; the door filter later hides row 0.
        dlg.SetSubTypes({100101, 100102, 100401, 100402});
        AlarmSubTypeModel* m = dlg.Table();
        // With no rows hidden, the toggle checks all four rows and a second press clears them.
        m->ToggleAllChecked();
        QCOMPARE(m->CheckedList().size(), 4);
        m->ToggleAllChecked();
        QVERIFY(m->CheckedList().isEmpty());
        emit dlg.findChild<SearchEdit*>("oListSearch")->input_changed(QStringLiteral("door"));
        QVERIFY(dlg.Form()->oAlarmList->isRowHidden(0));
        // Only visible rows get checked, so the hidden panel rows stay out of the checked list.
        m->ToggleAllChecked();
        QCOMPARE(m->CheckedList(), (QList<qint64>{100401, 100402}));
        // When every visible row is already checked, a further press leaves them checked.
        m->ToggleAllChecked();
        QCOMPARE(m->CheckedList(), (QList<qint64>{100401, 100402}));
        // Sorting by name reorders the chosen list itself.
        m->sort(1, Qt::DescendingOrder);
        QList<qint64> got;
        dlg.GetSubTypes(got);
        QCOMPARE(got.size(), 4);
        for (int r = 0; r < 4; ++r)
            QCOMPARE(m->index(r, 1).data().toString(),
                     QString::fromUtf8([&] { std::string n; CServiceManager::GetInstance()->AlarmGetSubTypeName(got[r], n); return n; }().c_str()));
    }

    // A chosen sub-type the service no longer knows keeps its row with an empty name; OK and
    // Cancel.
    void unknownAndButtons()
    {
        AlarmSubType dlg;
        // This id is not in the catalogue, yet it still gets a row; its name stays empty and
        // GetSubTypes returns it unchanged.
        dlg.SetSubTypes({4294967296LL + 100101});
        QCOMPARE(dlg.Table()->rowCount(), 1);
        QCOMPARE(dlg.Table()->index(0, 1).data().toString(), QString());
        QCOMPARE(dlg.Table()->index(0, 2).data().toString(), QStringLiteral("Alarm Control Panel"));
        QList<qint64> got;
        dlg.GetSubTypes(got);
        QCOMPARE(got, QList<qint64>{4294967296LL + 100101});
        dlg.show();
        // OK accepts the dialog and Cancel rejects it; show is called before each click so the
        // buttons act on a visible dialog.
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        dlg.show();
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }

    // Builds the details dialog from one alarm record and checks that texts with markup are shown
    // as typed, that every field is read-only and that OK closes the dialog.
    void details()
    {
        CAlarmBean a;
        a.alarmType = ALARM_TYPE_MOTION_START;
        a.sourceDeviceName = "Lobby <b>Camera</b>";
        a.alarmTime = "2026-12-01 10:00:00";
        // An acknowledged value of 0 shows Not Acknowledged; the second dialog, built with 1,
        // shows Acknowledged.
        a.acknowledged = 0;
        a.ackUser = "someone";
        a.remarks = "备注 <i>x</i>";
        ALarmRecordHistoryDetailInfoDlg dlg(a);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Alarm Details"));
        const auto* f = dlg.Form();
        QCOMPARE(f->alarmStatusEdit->text(), QStringLiteral("Not Acknowledged"));
        QCOMPARE(f->deviceNameEdit->text(), QStringLiteral("Lobby <b>Camera</b>"));
        QCOMPARE(f->confirmUserEdit->text(), QStringLiteral("someone"));
        QCOMPARE(f->confirmDescTextEdit->toPlainText(), QStringLiteral("备注 <i>x</i>"));
        QVERIFY(!f->alarmTypeEdit->text().isEmpty());
        // Every line edit must be disabled; on failure the message names the edit by its object
        // name.
        for (QLineEdit* e : dlg.findChildren<QLineEdit*>())
            QVERIFY2(!e->isEnabled(), qPrintable(e->objectName()));
        QVERIFY(!f->confirmDescTextEdit->isEnabled());
        a.acknowledged = 1;
        ALarmRecordHistoryDetailInfoDlg acked(a);
        QCOMPARE(acked.Form()->alarmStatusEdit->text(), QStringLiteral("Acknowledged"));
        acked.show();
        QTest::mouseClick(acked.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        QVERIFY(!acked.isVisible());
        // Pressing OK hides the dialog but leaves its result as Rejected.
        QCOMPARE(acked.result(), int(QDialog::Rejected));
    }

    // NumToString is checked with a negative value, the largest unsigned int, zero and the
    // smallest long long, whose magnitude has no positive long long.
    void numToString()
    {
        fflush(stdout);
        QCOMPARE(NumToString<int>(-5), std::string("-5"));
        QCOMPARE(NumToString<unsigned int>(UINT_MAX), std::string("4294967295"));
        QCOMPARE(NumToString<long long>(0), std::string("0"));
        QCOMPARE(NumToString<long long>(LLONG_MIN), std::string("-9223372036854775808"));
    }

    // After setupUi every filter input but the user list is disabled, the paging combo empty.
    void historyForm()
    {
        QWidget page;
        Ui::AlarmRecordHistory form;
        // setupUi alone, with no controller, already sets the page name and these initial states.
        form.setupUi(&page);
        QCOMPARE(page.objectName(), QStringLiteral("AlarmRecordHistory"));
        QVERIFY(!form.startDateTimeEdit->isEnabled());
        QVERIFY(!form.endDateTimeEdit->isEnabled());
        QVERIFY(!form.alarmStatusCombo->isEnabled());
        QVERIFY(!form.devNameEdit->isEnabled());
        QVERIFY(!form.alarmTypeCombo->isEnabled());
        QVERIFY(!form.btnSubType->isEnabled());
        QVERIFY(form.configUserCombo->isEnabled());
        // The per-page combo has no current item until something fills it.
        QCOMPARE(form.perPageNumberCombo->currentIndex(), -1);
        QCOMPARE(form.btnSubType->text(), QStringLiteral("Select Types"));
        QCOMPARE(form.totalNumberLable->text(), QStringLiteral("/"));
    }

    // 10 rows, 3 checked, 2 hidden: the 8 visible rows get checked; a further press keeps them.
    void historyToggleAll()
    {
        // Ten alarms with ids 100 to 109; rows 4 and 7 come from Yard and the rest from Gate.
        QList<CAlarmBean> rows;
        for (int i = 0; i < 10; ++i) {
            CAlarmBean a;
            a.alarmId = 100 + i;
            a.alarmTime = "2026-12-01 10:00:00";
            a.sourceName = (i == 4 || i == 7) ? "Yard" : "Gate";
            rows << a;
        }
        QTableView view;
        ALarmHistoryModelEx model(&view, &rows);
        QAbstractItemModelTester tester(&model);
        view.setModel(&model);
        model.SetCheckedIds({100, 101, 102});
        // The lower-case filter gate still keeps the Gate rows and hides rows 4 and 7, so the
        // match ignores case.
        model.FilterRows(QStringLiteral("gate"));
        QVERIFY(view.isRowHidden(4) && view.isRowHidden(7) && !view.isRowHidden(5));
        model.ToggleAllChecked();
        // The toggle adds the visible unchecked ids 103, 105, 106, 108 and 109 to the three
        // already checked, while the hidden 104 and 107 stay unchecked.
        QCOMPARE(model.CheckedIds(), (QList<long long>{100, 101, 102, 103, 105, 106, 108, 109}));
        model.ToggleAllChecked();
        // With every visible row checked, a further press keeps all eight.
        QCOMPARE(model.CheckedIds().size(), 8);
        model.SetCheckedIds({100, 101, 102, 103, 104, 105, 106, 107, 108, 109});
        // With all ten checked, hidden ones included, the toggle clears every id.
        model.ToggleAllChecked();
        QVERIFY(model.CheckedIds().isEmpty());
        QList<CAlarmBean> none;
        ALarmHistoryModelEx empty(&view, &none);
        // On an empty model the toggle leaves nothing checked.
        empty.ToggleAllChecked();
        QVERIFY(empty.CheckedIds().isEmpty());
    }
};

QV_TEST_CLASS(TestAlarmSubType)
#include "tst_alarm_subtype.moc"
