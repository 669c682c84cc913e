/*
 * Tests TaskWindow, the window listing download tasks and schedule jobs, against the service
 * harness. Tasks are started through CServiceManager, the harness runs or stops them, and
 * deliver() hands the service's reports to the window, which turns them into rows kept newest
 * first. Tests then read Rows(), the models, pop-ups, desktop URLs caught by UrlCatcher and the
 * journal of service calls. fiveStates builds the shared fixture of five tasks in five states, and
 * tests that press cells show and size the window first so that the table has real geometry.
 * cleanup resets the harness and deletes the download folder.
 */
#include "qv_test.h"
#include "qv_pop_catcher.h"
#include "download_testutil.h"
#include "download_info_model.h"
#include "download_recdownload_tableview.h"
#include "download_record_delegate.h"
#include "download_task_tree_model.h"
#include "svc_testing_org.h"
#include "task_window.h"
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTreeView>

using namespace dltest;

namespace {
constexpr CHN_ID kLobby = 110;
// A second channel, so that rows can be told apart by channel.
constexpr CHN_ID kPtzCam = 113;

int at(int daysBack, int secOfDay)
{
    // For example, at(1, 3600) is yesterday at 01:00 local time, in seconds since the epoch.
    return int(QDateTime(QDate::currentDate().addDays(-daysBack), QTime(0, 0)).toSecsSinceEpoch()) + secOfDay;
}

int start(CHN_ID chn, int from, int to, int source = RECORD_SRC_CENTER)
{
    // Every task here downloads at high speed. The service's return code is passed back, and these
    // tests expect 0 when a start succeeds.
    return CServiceManager::GetInstance()->AvRecordStartDownload(chn, tagRecordSrc(source), RECORD_TYPE_ALL, from, to,
                                                                 DOWNLOAD_SPEED_HIGH);
}

QList<int> rowStates(const TaskWindow& w)
{
    QList<int> out;
    // Rows() is read in display order, so the list follows the table from top to bottom.
    for (const DownloadTaskRow* r : w.Rows())
        out << r->task.state;
    return out;
}

// The window renames its tool and header buttons for the style sheet after wiring them.
QPushButton* button(TaskWindow& w, const char* name)
{
    const QString n = QLatin1String(name);
    // Callers use the names the buttons had before the window renamed them, and each name is
    // mapped to the button's new object name.
    if (n == QLatin1String("pushButtonStopAll"))
        return w.findChild<QPushButton*>(QStringLiteral("IconToolBtn"));
    if (n == QLatin1String("pushButton_CleanFinishedTask"))
        return w.findChild<QPushButton*>(QStringLiteral("IconToolBtn_Del"));
    if (n == QLatin1String("btn_Check")) {
        // Several header buttons share the name HeaderBtn, so the tick-all button is picked out by
        // its text.
        for (QPushButton* b : w.findChildren<QPushButton*>(QStringLiteral("HeaderBtn")))
            if (b->text() == QStringLiteral("√"))
                return b;
        return nullptr;
    }
    // Any other name is looked up unchanged.
    return w.findChild<QPushButton*>(n);
}

// Presses a cell of the task table as the user would.
void pressCell(TaskWindow& w, int row, int col)
{
    auto* view = w.findChild<RecDownloadTableView*>(QStringLiteral("tableView_RecDownload"));
    // visualRect only gives real geometry once the view has been laid out, which is why callers
    // show and size the window before pressing.
    const QRect r = view->visualRect(view->model()->index(row, col));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}
} // namespace

class TestTaskWindow : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString folder() const { return m_dir.path() + QStringLiteral("/dl"); }

    // Five rows (newest first) in states 0, 1, 2, 3, 4.
    QList<unsigned> fiveStates(TaskWindow& w)
    {
        // created oldest first: the no-recording one (device gap), then 3, 2, 1, 0
        start(kLobby, at(1, 36700), at(1, 39500), RECORD_SRC_DEVICE);
        // Three identical Lobby tasks at 01:00 yesterday; they differ only in their ids.
        start(kLobby, at(1, 3600), at(1, 3700));
        start(kLobby, at(1, 3600), at(1, 3700));
        start(kLobby, at(1, 3600), at(1, 3700));
        start(kPtzCam, at(1, 3600), at(1, 3700));
        // The starts must be delivered before taskIds and RunDownload can see them.
        deliver();
        const QList<unsigned> ids = taskIds();   // ascending = oldest first
        // Ids rise with creation and rows are newest first. So row 0 holds ids[4] in state 0, row
        // 1 ids[3] in 1, row 2 ids[2] in 2, row 3 ids[1] left in 3, and row 4 ids[0] in 4.
        SvcTesting::RunDownload(ids[0], 100);    // 4
        SvcTesting::RunDownload(ids[2], 30);
        // Running to 30 and then stopping leaves a row with a partial file.
        CServiceManager::GetInstance()->BatchTaskStop(ids[2]);   // 2
        SvcTesting::RunDownload(ids[3], 100);    // 1
        SvcTesting::RunDownload(ids[4], 50);     // 0
        // A second delivery brings the progress and stop reports to the window.
        deliver();
        return ids;
    }

private slots:
    void init()
    {
        loginAdmin();
        useFolder(folder());
        SvcTesting::HoldDownloads(true);
    }
    void cleanup()
    {
        SvcTesting::Reset();
        // Removing the download folder keeps finished files from one test out of the next.
        QDir(folder()).removeRecursively();
    }

    // Reported tasks become rows, newest first, with pop-ups naming the channel.
    void rowsFollowReports()
    {
        qvtest::PopCatcher pops;
        TaskWindow w;
        // The tester checks the model's signals and indexes while rows are inserted and changed.
        QAbstractItemModelTester tester(w.DownloadModel());
        QSignalSpy status(&w, &TaskWindow::update_status);
        QCOMPARE(start(kLobby, at(1, 3600), at(1, 3720)), 0);
        QCOMPARE(start(kPtzCam, at(1, 3600), at(1, 3720)), 0);
        deliver();
        QCOMPARE(w.Rows().size(), 2);
        // The PtzCam task was started second, so it sits on top.
        QCOMPARE(w.Rows()[0]->task.chnId, kPtzCam);
        // Both fresh tasks are in state 3, which HasRunningTask counts as running.
        QCOMPARE(rowStates(w), (QList<int>{3, 3}));
        QVERIFY(w.HasRunningTask());
        CChannelBean lobby;
        CServiceManager::GetInstance()->GetChnInfo(kLobby, lobby);
        const QString name = QString::fromStdString(lobby.name);
        QVERIFY(!name.isEmpty());
        QVERIFY(pops.texts().contains(QStringLiteral("A recording download task is created(%1).").arg(name)));
        // The first pop-up is the creation notice, with type 3 and task type 1.
        QCOMPARE(pops.all().first().type, 3);
        QCOMPARE(pops.all().first().taskType, 1);

        // Row 1 is the Lobby task. Running it to 100 completes it, while the PtzCam task stays in
        // state 3.
        QVERIFY(SvcTesting::RunDownload(w.Rows()[1]->task.taskId, 100));
        deliver();
        QCOMPARE(rowStates(w), (QList<int>{3, 1}));
        QVERIFY(pops.texts().contains(QStringLiteral("Recording download(%1) completed.").arg(name)));
        // The finished file lies at the row's folder joined with its file name.
        QVERIFY(QFileInfo(QString::fromLocal8Bit(w.Rows()[1]->task.strFolder.c_str())
                          + QString::fromLocal8Bit(w.Rows()[1]->task.strFileName.c_str()))
                    .isFile());
        // At least three status updates follow the two creations and the completion.
        QVERIFY(status.count() >= 3);
    }

    // A report for an unknown task in a state other than waiting adds nothing.
    void unknownTaskNotWaitingAddsNothing()
    {
        qvtest::PopCatcher pops;
        TaskWindow w;
        QSignalSpy status(&w, &TaskWindow::update_status);
        CDownloadTaskBean t;
        t.taskId = 4711;
        t.state = 1;
        // The event carries the address of the local bean, so it must be delivered while t is
        // still in scope.
        SvcTesting::Raise(EVENT_GROUP_DOWNLOAD, CEventBean(69, 0, static_cast<long long>(reinterpret_cast<quintptr>(&t)), 1));
        deliver();
        QVERIFY(w.Rows().isEmpty());
        // The status signal is emitted once, even though no row is added.
        QCOMPARE(status.count(), 1);
        QVERIFY(pops.isEmpty());
    }

    // "Clear Finished Tasks" keeps the running rows in order; the service forgets the others.
    void clearFinishedKeepsRunning()
    {
        qvtest::PopCatcher pops;
        TaskWindow w;
        QAbstractItemModelTester tester(w.DownloadModel());
        const QList<unsigned> ids = fiveStates(w);
        QCOMPARE(rowStates(w), (QList<int>{0, 1, 2, 3, 4}));
        SvcTesting::ClearJournal();
        QTest::mouseClick(button(w, "pushButton_CleanFinishedTask"), Qt::LeftButton);
        // Rows in states 1, 2 and 4 are cleared, and the rows in 0 and 3 keep their order.
        QCOMPARE(rowStates(w), (QList<int>{0, 3}));
        // One clear call is made for each removed row.
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvRecordDownloadTaskClear")), 3);
        // The service keeps only the two running tasks, listed in ascending id order.
        QCOMPARE(taskIds(), (QList<unsigned>{ids[1], ids[4]}));
    }

    // Logging out stops each running row once; the rows end "Stopped".
    void stopAllStopsRunningRows()
    {
        TaskWindow w;
        fiveStates(w);
        SvcTesting::ClearJournal();
        // Only the rows in states 0 and 3 are stopped, with one call each.
        w.StopAllTasks();
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("BatchTaskStop")), 2);
        deliver();
        // After delivery, the two newly stopped rows read 2, next to the row that was already
        // stopped.
        QCOMPARE(rowStates(w), (QList<int>{2, 1, 2, 2, 4}));
        QVERIFY(!w.HasRunningTask());
    }

    void stopWithNothingTicked()
    {
        qvtest::PopCatcher pops;
        TaskWindow w;
        fiveStates(w);
        // Reading and clearing the caught pop-ups drops the fixture's creation and completion
        // notices.
        pops.all();
        pops.messages.clear();
        SvcTesting::ClearJournal();
        QTest::mouseClick(button(w, "pushButtonStopAll"), Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Please select at least one record.")});
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("BatchTaskStop")), 0);
        // "√" ticks all; only the running ones are stopped and no tick stays
        QTest::mouseClick(button(w, "btn_Check"), Qt::LeftButton);
        // Tick-all ticks all five rows, not only the running ones.
        QCOMPARE(w.DownloadModel()->CheckedList().size(), 5);
        QTest::mouseClick(button(w, "pushButtonStopAll"), Qt::LeftButton);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("BatchTaskStop")), 2);
        QVERIFY(w.DownloadModel()->CheckedList().isEmpty());
    }

    // Resume of a stopped row asks for a restart from 0 with the cleared fields.
    void resumeStoppedRow()
    {
        TaskWindow w;
        w.resize(1020, 713);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        fiveStates(w);
        SvcTesting::ClearJournal();
        // Row 2 is the stopped task, and column 5 of a stopped row is its resume action.
        pressCell(w, 2, 5);
        const QVector<SvcTesting::Call> calls = SvcTesting::Journal();
        QStringList re;
        for (const SvcTesting::Call& c : calls)
            if (c.op == QLatin1String("AvRecordReDownload"))
                re << c.args;
        QCOMPARE(re.size(), 1);
        // The journal text shows a restart from progress 0 in state 3, with the three fields
        // cleared.
        QVERIFY2(re[0].contains(QStringLiteral("progress 0, state 3, cleared 0 0 0")), qPrintable(re[0]));
        deliver();
        QCOMPARE(w.Rows()[2]->task.state, 3);
        // After delivery the row is waiting again, with no progress.
        QCOMPARE(w.Rows()[2]->task.progress, 0);
    }

    // Play hands the desktop the finished file; a path outside the download folder opens the folder.
    void playHandsFileToDesktop()
    {
        UrlCatcher urls;
        TaskWindow w;
        w.resize(1020, 713);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        fiveStates(w);
        // Row 1 is the completed task from fiveStates.
        const DownloadTaskRow& done = *w.Rows()[1];
        const QString file = QString::fromLocal8Bit(done.task.strFolder.c_str())
            + QString::fromLocal8Bit(done.task.strFileName.c_str());
        QVERIFY(file.endsWith(QStringLiteral(".mp4")));
        pressCell(w, 1, 5);
        QCOMPARE(urls.urls.size(), 1);
        // The expected URL is built from the canonical path, so links and dot segments are
        // resolved before the comparison.
        QCOMPARE(urls.urls[0], QUrl::fromLocalFile(QFileInfo(file).canonicalFilePath()));
        // a stopped row plays its partial file from column 4
        pressCell(w, 2, 4);
        QCOMPARE(urls.urls.size(), 2);
        QVERIFY(urls.urls[1].toLocalFile().endsWith(QStringLiteral(".mp4")));
        // a file name leading out of the folder is not handed over: the folder opens
        const_cast<DownloadTaskRow&>(done).task.strFileName = "../../etc/passwd";
        pressCell(w, 1, 5);
        QCOMPARE(urls.urls.size(), 3);
        // The third URL is a directory rather than the file.
        QVERIFY(QFileInfo(urls.urls[2].toLocalFile()).isDir());
    }

    // A download whose file cannot be written (a full folder) ends failed: the row shows the
    // reason, offers no file to play or resume, and a pop-up says so.
    void failedDownloadShowsReason()
    {
        if (!QFileInfo(QStringLiteral("/dev/full")).exists())
            QSKIP("no /dev/full");
        qvtest::PopCatcher pops;
        UrlCatcher urls;
        TaskWindow w;
        w.resize(1020, 713);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(start(kLobby, at(1, 3600), at(1, 3720)), 0);
        deliver();
        QCOMPARE(w.Rows().size(), 1);
        const CDownloadTaskBean task = w.Rows()[0]->task;
        const QString part = QString::fromLocal8Bit(task.strFolder.c_str()) + QString::fromLocal8Bit(task.strFileName.c_str());
        // The partial file the service created is replaced by a link to /dev/full, so every write
        // to it fails for lack of space.
        QVERIFY(QFile::remove(part));
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), part));   // a device that is always full
        QVERIFY(SvcTesting::RunDownload(task.taskId, 100));
        deliver();
        // The row ends failed and no longer counts as running.
        QCOMPARE(rowStates(w), QList<int>{DOWNLOAD_STATE_FAILED});
        QVERIFY(!w.HasRunningTask());
        QCOMPARE(RecordDownloadDelegate::StateText(w.Rows()[0]->task), QStringLiteral("Not enough disk space."));
        CChannelBean lobby;
        CServiceManager::GetInstance()->GetChnInfo(kLobby, lobby);
        const QString text = QStringLiteral("Recording download(%1) failed: Not enough disk space.")
                                 .arg(QString::fromStdString(lobby.name));
        QVERIFY2(pops.texts().contains(text), qPrintable(pops.texts().join(QLatin1Char('|'))));
        // The last pop-up is of type 0.
        QCOMPARE(pops.all().last().type, 0);
        SvcTesting::ClearJournal();
        pressCell(w, 0, 4);
        pressCell(w, 0, 5);
        // Neither column 4 nor column 5 of a failed row opens a file or asks for a redownload.
        QVERIFY(urls.urls.isEmpty());
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvRecordReDownload")), 0);
        // cleared with the finished ones
        QTest::mouseClick(button(w, "pushButton_CleanFinishedTask"), Qt::LeftButton);
        QVERIFY(w.Rows().isEmpty());
    }

    void deleteStopsThenClears()
    {
        TaskWindow w;
        w.resize(1020, 713);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        fiveStates(w);
        SvcTesting::ClearJournal();
        // Column 7 is the delete action.
        pressCell(w, 3, 7);   // the waiting row
        QStringList ops;
        for (const QString& op : SvcTesting::JournalOps())
            if (op == QLatin1String("BatchTaskStop") || op == QLatin1String("AvRecordDownloadTaskClear"))
                ops << op;
        // Delete first stops the task and then clears it, in that order.
        QCOMPARE(ops, (QStringList{QStringLiteral("BatchTaskStop"), QStringLiteral("AvRecordDownloadTaskClear")}));
        // The waiting row is gone, and the others keep their states and order.
        QCOMPARE(rowStates(w), (QList<int>{0, 1, 2, 4}));
    }

    void showTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("shown");
        // Tabs 0, 1 and 3 all land on tab 1; only tab 2 is shown as asked.
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("3") << 3 << 1;
    }
    void showTab()
    {
        QFETCH(int, tab);
        QFETCH(int, shown);
        TaskWindow w;
        w.ShowTab(tab);
        QCOMPARE(w.CurrentTab(), shown);
        // The device maintenance tab is hidden unless tab 2 was asked for.
        QCOMPARE(w.findChild<QWidget*>(QStringLiteral("tab_devmaintenance"))->isHidden(), shown != 2);
    }

    // A schedule job: a task row on top with channel rows "Waiting"; results fill them in.
    void scheduleJob()
    {
        qvtest::PopCatcher pops;
        TaskWindow w;
        QAbstractItemModelTester tester(w.TreeModel());
        // Job 5 with two channels is raised first, then job 6 with one channel; the newer job is
        // placed first.
        SvcTesting::RaiseScheduleJob(5, {kLobby, kPtzCam}, {});
        SvcTesting::RaiseScheduleJob(6, {kLobby}, {});
        deliver();
        TaskTreeItem* root = w.TreeModel()->Root();
        QCOMPARE(root->ChildCount(), 2);
        QCOMPARE(root->Child(0)->taskId, 6);
        TaskTreeItem* job = root->Child(1);
        QCOMPARE(job->ChildCount(), 2);
        // Each channel row starts as Waiting, with status 1.
        QCOMPARE(job->Child(0)->statusText, QStringLiteral("Waiting"));
        QCOMPARE(job->Child(0)->status, 1);
        QVERIFY(pops.texts().contains(QStringLiteral("Started to configure recording schedules.")));
        CNewSubRecplanBean ok;
        ok.taskId = 5;
        ok.chnId = kLobby;
        CNewSubRecplanBean bad = ok;
        bad.chnId = kPtzCam;
        bad.result = 2026;
        // One result is raised for each channel of job 5. Each event carries the address of a
        // local bean, so delivery must happen while the beans are in scope.
        for (CNewSubRecplanBean* r : {&ok, &bad})
            SvcTesting::Raise(EVENT_GROUP_DOWNLOAD,
                              CEventBean(69, 5, static_cast<long long>(reinterpret_cast<quintptr>(r)), 3));
        deliver();
        // A result with the default code marks the row as succeeded, with status 0.
        QCOMPARE(job->Child(0)->statusText, QStringLiteral("Succeeded."));
        QCOMPARE(job->Child(0)->status, 0);
        QCOMPARE(job->Child(1)->status, 2);
        // A failed result sets status 2 and fills the bar to 100, with some text other than the
        // success text.
        QCOMPARE(job->Child(1)->progress, 100);
        QVERIFY(job->Child(1)->statusText != QStringLiteral("Succeeded."));
        QVERIFY(!job->Child(1)->statusText.isEmpty());
        QCOMPARE(root->Child(0)->Child(0)->status, 1);   // the other job is untouched
    }

    // A row's progress bar takes the style sheet's progress bar colours: the unfilled part is
    // the groove's, not the light default under the white percentage.
    void progressBarFollowsStyleSheet()
    {
        qvtest::PopCatcher pops;
        const QColor groove(0x10, 0x20, 0x30), chunk(0x3d, 0x8f, 0xe0);
        qApp->setStyleSheet(QStringLiteral("QProgressBar { background-color: %1; border: 1px solid %1; color: #ffffff; }"
                                           "QProgressBar::chunk { background-color: %2; }")
                                .arg(groove.name(), chunk.name()));
        TaskWindow w;
        QCOMPARE(start(kLobby, at(1, 3600), at(1, 3700)), 0);
        deliver();
        // Progress of 20 percent leaves most of the bar unfilled.
        SvcTesting::RunDownload(taskIds().first(), 20);
        deliver();
        w.resize(1000, 500);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* view = w.findChild<RecDownloadTableView*>(QStringLiteral("tableView_RecDownload"));
        const QRect cell = view->visualRect(view->model()->index(0, 3));
        const QImage shot = view->viewport()->grab().toImage();
        // The application-wide sheet is cleared before the compares, so a failing QCOMPARE, which
        // returns from the test, cannot leave it set for later tests.
        qApp->setStyleSheet(QString());
        const int y = cell.top() + 8;
        // Four pixels in from the left lies inside the filled 20 percent, and six pixels in from
        // the right lies in the groove.
        QCOMPARE(shot.pixelColor(cell.left() + 4, y), chunk);     // filled
        QCOMPARE(shot.pixelColor(cell.right() - 6, y), groove);   // unfilled
    }
};

QV_TEST_CLASS(TestTaskWindow)
#include "tst_task_window.moc"
