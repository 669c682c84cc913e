/*
 * Tests the page that lists the logged-in user's own views in a table, with keyword filtering, a
 * check-all header, sorting, editing and deleting. Before each test, init() rebuilds the demo site
 * and logs in the administrator. Dialogs are answered through a scoped UiSeam handler, and notices
 * are collected by PopCatcher. Service calls are checked through the journal that calls() reads.
 * The anonymous helpers read the visible names, add a view through the service and click a header
 * section.
 */
#include "qv_test.h"
#include "common_search_edit.h"
#include "tableviewex.h"
#include "view_config_dlg.h"
#include "view_config_model.h"
#include "view_configform.h"
#include "view_test_util.h"
#include <QHeaderView>
#include <QLineEdit>

using namespace viewtest;

namespace {
// The filter hides rows in the table rather than removing them from the model, so hidden rows are
// skipped here. The names come from column 1 in model row order, so the result reflects both the
// filter and the current sort.
QStringList names(QAbstractItemModel* m, QTableView* t)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        if (!t->isRowHidden(r))
            out << m->index(r, 1).data().toString();
    return out;
}

// Adds a view with one pane on channel 110. If the service does not return 0, QCOMPARE records the
// failure and returns from this helper only.
void addView(const char* name, const char* remark)
{
    CViewBean v;
    v.name = name;
    v.remark = remark;
    v.layout = 0;
    v.panes[0].channelId = 110;
    QCOMPARE(svcm()->ViewAddElement(v), 0);
}

// Clicks 5 pixels inside the section's left edge, at half the header height, in viewport
// coordinates. The press therefore lands on that section wherever the columns sit.
void pressHeader(QTableView* t, int column)
{
    QHeaderView* h = t->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(h->sectionViewportPosition(column) + 5, h->height() / 2));
}
} // namespace

// The view configuration page: own views only, filter, check-all, sort, edit and delete.
class TestViewConfigForm : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test, so every test starts from the same three views: Entrances (6), Site
    // Overview (7) and Dual Lens (8).
    void init() { resetAndLogin(); }

    void listsOwnViewsAndChecksVisibleRows()
    {
        ViewConfigForm page;
        page.resize(800, 500);
        page.show();
        // Checks the model's consistency for as long as the test runs.
        QAbstractItemModelTester tester(page.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(page.Model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("√"));
        QCOMPARE(page.Model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Remarks"));
        // The page starts in the order the service lists the views.
        QCOMPARE(names(page.Model(), page.Table()), (QStringList{"Entrances", "Site Overview", "Dual Lens"}));
        // A keyword in capitals finds remarks in small letters; hidden rows are not checked.
        typeKeyword(page.findChild<SearchEdit*>(), QStringLiteral("PARKING"));
        QCOMPARE(names(page.Model(), page.Table()), QStringList{"Entrances"});
        typeKeyword(page.findChild<SearchEdit*>(), QStringLiteral("n"));
        // "Site Overview" has no n: two rows stay.
        QCOMPARE(names(page.Model(), page.Table()), (QStringList{"Entrances", "Dual Lens"}));
        // Pressing the check column's header checks only the visible rows, ids 6 and 8. A second
        // press leaves the same two ids checked.
        pressHeader(page.Table(), 0);
        QCOMPARE(page.Model()->CheckedIds(), (QList<COMMON_ID>{6, 8}));
        pressHeader(page.Table(), 0);
        QCOMPARE(page.Model()->CheckedIds(), (QList<COMMON_ID>{6, 8}));
    }

    void deleteAsksAndSumsUp()
    {
        PopCatcher pops;
        ViewConfigForm page;
        page.resize(800, 500);
        page.show();
        QStringList asked;
        // Answers every question with 1 (Yes) and records its text in asked.
        UiSeam::Scoped seam(answer<QDialog>([](QDialog*) {}, 1, &asked));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnDel")), Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList{"Please select at least one item."});
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnEdit")), Qt::LeftButton);
        QCOMPARE(pops.texts().last(), QStringLiteral("Please select one item."));
        // Checks rows 0 and 1, which are ids 6 and 7.
        page.Model()->setData(page.Model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        page.Model()->setData(page.Model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        // View 7 goes away unseen by the page before the call: its row reports 8.
        svcm()->DetachServiceEvent(&page, EVENT_GROUP_VIEW);
        std::list<CBatchTaskResult> gone{{7, 0}};
        QCOMPARE(svcm()->ViewDelElements(gone), 0);
        // Delivers the deletion event while the page is still detached.
        SvcTesting::WaitEvents();
        svcm()->AttachServiceEvent(&page, EVENT_GROUP_VIEW);
        // Clearing the journal leaves only the page's own deletion call for calls() to read.
        SvcTesting::ClearJournal();
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnDel")), Qt::LeftButton);
        QCOMPARE(asked, QStringList{"Deleting the item(s) may affect existing services. Continue?"});
        // The page sends both checked ids. Because 7 is already gone, the summary counts 6 as
        // succeeded and 7 as failed.
        QCOMPARE(calls(QStringLiteral("ViewDelElements")).last(), QStringLiteral("6 7"));
        QCOMPARE(pops.texts().last(), QStringLiteral("Result: 1 succeeded, 1 failed."));
        QVERIFY(page.Model()->CheckedIds().isEmpty());
        // The reload follows the service's event asynchronously, so QTRY waits for it.
        QTRY_COMPARE(names(page.Model(), page.Table()), QStringList{"Dual Lens"});
    }

    void sortSurvivesReload()
    {
        ViewConfigForm page;
        page.resize(800, 500);
        page.show();
        // Two presses on the name column give descending order.
        pressHeader(page.Table(), 1);
        pressHeader(page.Table(), 1);
        QCOMPARE(names(page.Model(), page.Table()), (QStringList{"Site Overview", "Entrances", "Dual Lens"}));
        addView("Lobby", "");
        // The reload puts the new view where the kept descending sort places it.
        QTRY_COMPARE(names(page.Model(), page.Table()), (QStringList{"Site Overview", "Lobby", "Entrances", "Dual Lens"}));
        // A press on the check column's header makes later loads keep the service's order.
        pressHeader(page.Table(), 0);
        addView("Annex", "");
        // Waits until both additions have arrived before comparing the order.
        QTRY_COMPARE(names(page.Model(), page.Table()).size(), 5);
        QCOMPARE(names(page.Model(), page.Table()), (QStringList{"Entrances", "Site Overview", "Dual Lens", "Lobby", "Annex"}));
    }

    void editOpensTheCheckedView()
    {
        ViewConfigForm page;
        QStringList asked;
        QString shownName;
        // Records the name shown in the editor. The asked list gets the dialog's class name, and
        // it would get the text of any question.
        UiSeam::Scoped seam(answer<ViewConfigDlg>([&](ViewConfigDlg* d) {
            shownName = d->findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->text();
        }, 1, &asked));
        // Checks row 1, which is Site Overview.
        page.Model()->setData(page.Model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnEdit")), Qt::LeftButton);
        QCOMPARE(asked, QStringList{"ViewConfigDlg"});
        QCOMPARE(shownName, QStringLiteral("Site Overview"));
    }
};

QV_TEST_CLASS(TestViewConfigForm)
#include "tst_view_config_form.moc"
