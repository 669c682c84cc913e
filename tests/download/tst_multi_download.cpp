/*
 * Drives MultiDownloadWindow against the service's test harness. Each test ticks channels in the
 * window's device tree, sets the time edits and clicks Search or Download, then checks the pop-ups
 * caught by PopCatcher, the journal of service calls and the stored section 3 configuration. The
 * anonymous helpers reach the tree's TreeModel through its TreeViewEx child and set check states
 * through the model, as a user's click would. init logs in as admin, points downloads at a folder
 * inside the test's temporary directory with speed code 1 and holds downloads. cleanup resets the
 * harness, so each test starts from the same site.
 */
#include "qv_test.h"
#include "qv_pop_catcher.h"
#include "svc_testing_org.h"
#include "download_testutil.h"
#include "custom_datetimeedit.h"
#include "custom_tablewdt.h"
#include "download_multi_chn_panel.h"
#include "multi_download_window.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QLineEdit>

using namespace dltest;

namespace {
TreeModel* modelOf(DevicePanel* tree)
{
    // The static_cast assumes the view's model is a TreeModel, and findChild takes the first
    // TreeViewEx found under the panel.
    return static_cast<TreeModel*>(tree->findChild<TreeViewEx*>()->model());
}

QList<CHN_ID> channelsOf(DevicePanel* tree)
{
    QList<TreeItem*> all;
    // Passing nullptr collects items starting from the root, so channels at every level of the
    // tree are gathered.
    modelOf(tree)->GetAllItems(nullptr, all);
    QList<CHN_ID> ids;
    // A channel that appears under more than one node is listed once, in the order it is first
    // met.
    for (TreeItem* i : all)
        if (i->bean.nodeType == TREE_NODE_CHANNEL && !ids.contains(TreeModel::ToId(i->bean.value)))
            ids << TreeModel::ToId(i->bean.value);
    return ids;
}

void tick(DevicePanel* tree, CHN_ID id)
{
    TreeModel* m = modelOf(tree);
    QList<TreeItem*> all;
    m->GetAllItems(nullptr, all);
    // Only the first channel item with the id is ticked, and setting Qt::Checked through
    // CheckStateRole goes through the model's own check handling.
    for (TreeItem* i : all)
        if (i->bean.nodeType == TREE_NODE_CHANNEL && TreeModel::ToId(i->bean.value) == id) {
            QVERIFY(m->setData(m->IndexOfItem(i, QModelIndex()), Qt::Checked, Qt::CheckStateRole));
            return;
        }
    // Reached only when no channel item carries the id.
    QFAIL("no such channel");
}

QList<qint64> ticked(DevicePanel* tree)
{
    QList<qint64> ids;
    tree->GetCheckedChannels(ids, false);
    return ids;
}
} // namespace

class TestMultiDownload : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void init()
    {
        loginAdmin();
        useFolder(m_dir.path() + QStringLiteral("/dl"), 1);
        SvcTesting::HoldDownloads(true);
    }
    void cleanup() { SvcTesting::Reset(); }

    // The 17th tick is refused with a message; the 16 before keep their ticks.
    void sixteenChannelsAtMost()
    {
        qvtest::PopCatcher pops;
        MultiDownloadWindow w;
        const QList<CHN_ID> all = channelsOf(w.ui->oGroupPanel);
        // The test needs 17 distinct channels, one more than the limit allows.
        if (all.size() < 17)
            QSKIP("the demo site has fewer than 17 video channels");
        for (int i = 0; i < 16; ++i)
            tick(w.ui->oGroupPanel, all[i]);
        QVERIFY(pops.isEmpty());
        tick(w.ui->oGroupPanel, all[16]);
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Up to 16 video channels are allowed at a time.")});
        const QList<qint64> now = ticked(w.ui->oGroupPanel);
        QCOMPARE(now.size(), 16);
        QVERIFY(!now.contains(all[16]));
    }

    // The range: a week is searched, a second more or an empty range is refused.
    void searchRange_data()
    {
        QTest::addColumn<int>("span");
        QTest::addColumn<QString>("message");
        // 604800 seconds is 7 × 24 × 3600, exactly one week, so 604801 is one second over the
        // limit.
        QTest::newRow("week") << 604800 << QString();
        QTest::newRow("week+1") << 604801 << QStringLiteral("The search time should not exceed one week.");
        QTest::newRow("empty") << 0 << QStringLiteral("The start time should be earlier than the end time.");
    }
    void searchRange()
    {
        QFETCH(int, span);
        QFETCH(QString, message);
        qvtest::PopCatcher pops;
        MultiDownloadWindow w;
        tick(w.ui->oGroupPanel, channelsOf(w.ui->oGroupPanel).first());
        // Starting eight days back at midnight keeps the end of even the full week in the past.
        const QDateTime from(QDate::currentDate().addDays(-8), QTime(0, 0));
        w.ui->oStartTime->setDateTime(from);
        w.ui->oEndTime->setDateTime(from.addSecs(span));
        // Clearing the journal first makes CountCalls see only the calls caused by this click.
        SvcTesting::ClearJournal();
        QTest::mouseClick(w.ui->btnSearch, Qt::LeftButton);
        if (message.isEmpty()) {
            // QTRY_VERIFY polls, because the search call and its result arrive after the click has
            // returned.
            QTRY_VERIFY(SvcTesting::CountCalls(QStringLiteral("AvSearchRecord")) == 1);
            QTRY_VERIFY(ticked(w.ui->oGroupPanel).isEmpty());   // the result ends the search
        } else {
            QCOMPARE(pops.texts(), QStringList{message});
            QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvSearchRecord")), 0);
        }
    }

    // Today's recordings of two cameras "By File"; three rows downloaded at "High Speed".
    void searchAndDownloadByFile()
    {
        qvtest::PopCatcher pops;
        MultiDownloadWindow w;
        w.show();
        const QList<CHN_ID> all = channelsOf(w.ui->oGroupPanel);
        tick(w.ui->oGroupPanel, all[0]);
        tick(w.ui->oGroupPanel, all[1]);
        // The whole of yesterday, 00:00:00 to 23:59:59, is searched so that the demo channels have
        // recordings.
        w.ui->oStartTime->setDateTime(QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
        w.ui->oEndTime->setDateTime(QDateTime(QDate::currentDate().addDays(-1), QTime(23, 59, 59)));
        QTest::mouseClick(w.ui->btnSearch, Qt::LeftButton);
        // The start line edit becoming visible is taken as the sign that the results have been
        // shown.
        QTRY_VERIFY(w.ui->lineEdit_start->isVisible());
        CustomTableWdt* files = w.ui->FileTableWdt;
        // More than three rows are needed so that ticking rows 0 to 2 leaves some rows unticked.
        QVERIFY(files->rowCount() > 3);
        w.ui->tabWidget->setCurrentWidget(w.ui->tab_file);
        QTest::mouseClick(w.ui->radio_high, Qt::LeftButton);
        for (int r = 0; r < 3; ++r)
            files->SetRowChecked(r, true);
        SvcTesting::ClearJournal();
        QTest::mouseClick(w.ui->btnDownLoad, Qt::LeftButton);
        // Each ticked row causes one start call and becomes one task.
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvRecordStartDownload")), 3);
        QCOMPARE(SvcTesting::DownloadTasks().size(), size_t(3));
        for (const CDownloadTaskBean& t : SvcTesting::DownloadTasks())
            QCOMPARE(t.chnId, all[0] < all[1] ? all[0] : all[1]);   // rows in ascending channel order
        // After a successful download the window hides and the file table's ticks are cleared.
        QVERIFY(w.isHidden());
        QVERIFY(!files->IsRowChecked(0));
        CRecordParam cfg;
        CServiceManager::GetInstance()->GetSysConfig(3, &cfg);
        // Choosing High leaves the stored speed at the 1 that init wrote.
        QCOMPARE(cfg.nDownloadSpeed, 1);
    }

    // A camera without the download right: no task, the code's text, the window stays open.
    void refusedStartIsNoDownload()
    {
        qvtest::PopCatcher pops;
        MultiDownloadWindow w;
        w.show();
        const CHN_ID chn = channelsOf(w.ui->oGroupPanel).first();
        tick(w.ui->oGroupPanel, chn);
        w.ui->oStartTime->setDateTime(QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
        w.ui->oEndTime->setDateTime(QDateTime(QDate::currentDate().addDays(-1), QTime(23, 59, 59)));
        QTest::mouseClick(w.ui->btnSearch, Qt::LeftButton);
        QTRY_VERIFY(w.ui->lineEdit_start->isVisible());
        w.ui->tabWidget->setCurrentWidget(w.ui->tab_file);
        w.ui->FileTableWdt->SetRowChecked(0, true);
        // The rights change comes after the search, so the search still succeeds and only the
        // download start is refused.
        SvcTesting::SetChannelRights(chn, 0x1 | 0x2);
        CRecordParam before;
        CServiceManager::GetInstance()->GetSysConfig(3, &before);
        // Reading all pop-ups and then clearing the list drops those raised by the search, so only
        // what the Download click raises is left.
        pops.all();
        pops.messages.clear();
        QTest::mouseClick(w.ui->btnDownLoad, Qt::LeftButton);
        QVERIFY(SvcTesting::DownloadTasks().empty());
        // Exactly one pop-up of kind 0 appears, and its text is the service code's rather than the
        // selection message.
        QCOMPARE(pops.kinds(), QList<int>{0});
        QVERIFY(pops.texts().first() != QStringLiteral("Please select at least one item."));
        QVERIFY(w.isVisible());
        CRecordParam after;
        CServiceManager::GetInstance()->GetSysConfig(3, &after);
        // The configuration compares equal, so a refused start stores no speed.
        QVERIFY(after == before);
    }

    void nothingTickedOrNotSearched()
    {
        qvtest::PopCatcher pops;
        MultiDownloadWindow w;
        w.show();
        // The first click comes on the default By Time tab with nothing searched, and the second
        // on By File with nothing ticked. Each click raises one message, in that order.
        QTest::mouseClick(w.ui->btnDownLoad, Qt::LeftButton);   // "By Time" before a search
        w.ui->tabWidget->setCurrentWidget(w.ui->tab_file);
        QTest::mouseClick(w.ui->btnDownLoad, Qt::LeftButton);
        QCOMPARE(pops.texts(), (QStringList{QStringLiteral("Please search first."),
                                            QStringLiteral("Please select at least one item.")}));
        QVERIFY(w.isVisible());
    }
};

QV_TEST_CLASS(TestMultiDownload)
#include "tst_multi_download.moc"
