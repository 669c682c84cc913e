/*
 * Tests of the access-control page. One checks which tabs OpenPage shows for the permissions the
 * logged-in user holds; the other checks what RefreshPage keeps and what it clears. Each test
 * resets and logs in as admin first, and permissions are simulated by making the permission
 * queries answer 1.
 */
#include "qv_test.h"
#include "accessctrl_chnform.h"
#include "accessctrl_form.h"
#include "accessctrl_panel.h"
#include "accessctrl_peopleform.h"
#include "accessctrl_rcdform.h"
#include "accessctrl_test_util.h"
#include "custom_tablewdt.h"
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace acstest;

namespace {

// Returns the tab labels in tab order, or an empty list when there are no tabs.
QStringList tabTexts(AccessCtrlForm& page)
{
    auto* tabs = page.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}


} // namespace

class TestAccessCtrlForm : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }
    void cleanup() { SvcTesting::Reset(); }

    void tabsByPermission_data()
    {
        QTest::addColumn<QList<int>>("held");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("16 and 18") << QList<int>{16, 18} << QStringList{"Entry/Exit Records", "Personnel Management"};
        QTest::newRow("17 alone") << QList<int>{17} << QStringList{"Manual Control"};
        QTest::newRow("none") << QList<int>{} << QStringList{};
    }
    // Logs in as operator3 and makes the permission query answer 1 for each listed number, which
    // the page treats as held. The page queries 16, 17 and 18 once each, in that order. 16 gives
    // the records tab, 17 manual control and 18 personnel; with no tabs, the current index is -1.
    void tabsByPermission()
    {
        QFETCH(QList<int>, held);
        QFETCH(QStringList, tabs);
        AccessCtrlForm page;
        page.resize(1200, 700);
        page.show();
        SvcTesting::LoginAs(QStringLiteral("operator3"));
        for (int n : held)
            SvcTesting::FailFor(QStringLiteral("SessionQueryUserPermission"), QString::number(n), 1);
        SvcTesting::ClearJournal();
        page.OpenPage();
        QCOMPARE(calls(QStringLiteral("SessionQueryUserPermission")), (QStringList{"16", "17", "18"}));
        QCOMPARE(tabTexts(page), tabs);
        auto* tabWidget = page.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
        QCOMPARE(tabWidget->currentIndex(), tabs.isEmpty() ? -1 : 0);
        // Forms without their permission stay alive, hidden and out of the tabs.
        const QList<QPair<QWidget*, int>> forms{{page.RcdForm(), 16}, {page.ChnForm(), 17}, {page.PersonForm(), 18}};
        for (const auto& f : forms) {
            QCOMPARE(tabWidget->indexOf(f.first) >= 0, held.contains(f.second));
            if (!held.contains(f.second))
                QVERIFY(f.first->isHidden());
        }
        // Opening the page leaves its page id at TAB_PAGE_NONE.
        QCOMPARE(page.PageForm::GetPageId(), TAB_PAGE_NONE);
    }

    void refreshKeepsDoorsResetsRecords()
    {
        AccessCtrlForm page;
        page.resize(1200, 700);
        auto* tree = page.ChnForm()->findChild<AccessCtrlPanel*>();
        QSignalSpy reloaded(treeModel(tree), &QAbstractItemModel::modelReset);
        page.show();
        page.OpenPage();
        QCOMPARE(tabTexts(page), (QStringList{"Manual Control", "Entry/Exit Records", "Personnel Management"}));
        QTRY_VERIFY(reloaded.count() >= 1);
        QVERIFY(treeIndex(tree, 141, 4).isValid());
        clickTreeRow(tree, 141, 4);
        auto* doors = page.ChnForm()->findChild<CustomTableWdt*>();
        QCOMPARE(doors->rowCount(), 4);

        // Three logs starting at 00:30 today are inserted, so the default search finds at least
        // one record.
        SvcTesting::InsertAcsLogs(3, N_TIME_T(QDateTime(QDate::currentDate(), QTime(0, 30)).toSecsSinceEpoch()), 60,
                                  CAcsLog());
        auto* tabs = page.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
        tabs->setCurrentWidget(page.RcdForm());
        QTest::mouseClick(page.RcdForm()->findChild<QPushButton*>(QStringLiteral("btnFirst")), Qt::LeftButton);
        auto* records = page.RcdForm()->findChild<QTableView*>(QStringLiteral("tableViewRcd"));
        QVERIFY(records->model()->rowCount() > 0);

        SvcTesting::ClearJournal();
        // Refreshing twice keeps the tabs and the four door rows but empties the records table,
        // and it starts no FindACSLogs search.
        page.RefreshPage();
        page.RefreshPage();
        QCOMPARE(tabTexts(page), (QStringList{"Manual Control", "Entry/Exit Records", "Personnel Management"}));
        QCOMPARE(doors->rowCount(), 4);
        QCOMPARE(records->model()->rowCount(), 0);
        QCOMPARE(calls(QStringLiteral("FindACSLogs")).size(), 0);
    }
};

QV_TEST_CLASS(TestAccessCtrlForm)
#include "tst_accessctrl_form.moc"
