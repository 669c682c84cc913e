/*
 * Tests the single-channel RecordDownload dialog and the RecordCut clip dialog against the service
 * harness. A test builds a dialog with a playback context, namely kLobby and a time range, fills
 * its table rows or time edits, and clicks the download or OK button. It then reads the results
 * back: startArgs gives the argument text of each AvRecordStartDownload call, logCodesAfter gives
 * the operation-log codes written since a given log number, and storedSpeed gives the speed code
 * now kept in section 3. init gives every test a fresh admin login, a download folder with speed
 * code 1 and held downloads, so a stored 0 shows that the dialog wrote a new speed.
 */
#include "qv_test.h"
#include "qv_pop_catcher.h"
#include "download_testutil.h"
#include "custom_tablewdt.h"
#include "record_cut.h"
#include "record_download.h"
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

using namespace dltest;

namespace {
// A fixed channel id of the demo site, used by every dialog here.
constexpr CHN_ID kLobby = 110;

QStringList startArgs()
{
    QStringList out;
    // The journal keeps call order, so when there are several starts the list follows the order of
    // the calls.
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == QLatin1String("AvRecordStartDownload"))
            out << c.args;
    return out;
}

// Template codes of the operation-log records after record number `after`, oldest first.
QList<int> logCodesAfter(long long after)
{
    QList<int> out;
    for (const QString& row : SvcTesting::LogRowsAfter(after))
        out << row.section(QLatin1Char(' '), 0, 0).toInt();
    return out;
}

int storedSpeed()
{
    CRecordParam cfg;
    // The return code is ignored here.
    CServiceManager::GetInstance()->GetSysConfig(3, &cfg);
    return cfg.nDownloadSpeed;
}
} // namespace

class TestRecordDownload : public QObject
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

    // Tags: only "By Tag"; a tag at T with 30 before and 60 after downloads T-30 to T+60.
    void tagDownload()
    {
        qvtest::PopCatcher pops;
        // Yesterday at 09:00 local time, in seconds since the epoch; the tag is placed there.
        const int t = int(QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0)).toSecsSinceEpoch());
        CPlaybackTagInfo tag;
        tag.chnId = kLobby;
        tag.tagTime = t;
        tag.tagName = "Entrance";
        std::map<CHN_ID, RECORDTAG_LIST> tags{{kLobby, {tag}}};
        CRecordBean ctx;
        ctx.chnId = kLobby;
        // Playback kind 100 with a tag list makes By Tag the only offered mode, already checked.
        RecordDownload dlg({}, ctx, tags, {}, 100, nullptr);
        QVERIFY(!dlg.ui->btnByTag->isHidden());
        QVERIFY(dlg.ui->btnByTag->isChecked());
        for (QPushButton* b : {dlg.ui->btnByFile, dlg.ui->btnByTime, dlg.ui->btnByLock})
            QVERIFY(b->isHidden());
        // nothing ticked
        QTest::mouseClick(dlg.ui->btnDownload, Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Please select at least one item.")});
        // A refused click stores nothing, so the speed code is still the 1 from init.
        QCOMPARE(storedSpeed(), 1);
        // Column 5 of the tag row holds the after-seconds edit. The before value is left as the
        // dialog sets it, and the expected range shows it is 30.
        auto* after = qobject_cast<QLineEdit*>(dlg.ui->TagTableWdt->cellWidget(0, 5));
        after->setText(QStringLiteral("60"));
        dlg.ui->TagTableWdt->SetRowChecked(0, true);
        dlg.ui->radio_low->setChecked(true);
        SvcTesting::ClearJournal();
        QTest::mouseClick(dlg.ui->btnDownload, Qt::LeftButton);
        // With t at 09:00:00, the range is 08:59:30 to 09:01:00. The other fields of the argument
        // text are compared exactly as they stand.
        QCOMPARE(startArgs(), QStringList{QStringLiteral("%1, 1, 18, %2, %3, 0").arg(kLobby).arg(t - 30).arg(t + 60)});
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Once the download is accepted, Low speed is stored as 0.
        QCOMPARE(storedSpeed(), 0);
    }

    // A By Time row whose start is not before its end stops the pass with the order message.
    void timeRowsInOrder()
    {
        qvtest::PopCatcher pops;
        CRecordBean ctx;
        ctx.chnId = kLobby;
        ctx.beginTime = int(QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)).toSecsSinceEpoch());
        // A one-hour context, which By Time turns into a single row.
        ctx.endTime = ctx.beginTime + 3600;
        RecordDownload dlg({}, ctx, {}, {}, 0, nullptr);
        QTest::mouseClick(dlg.ui->btnByTime, Qt::LeftButton);
        QCOMPARE(dlg.ui->TimeTableWdt->rowCount(), 1);
        auto* to = qobject_cast<QDateTimeEdit*>(dlg.ui->TimeTableWdt->cellWidget(0, 2));
        // Setting the row's end (column 2) to the context's start makes start and end equal, and
        // an equal range is refused just as a reversed one is.
        to->setDateTime(QDateTime::fromSecsSinceEpoch(ctx.beginTime));
        dlg.ui->TimeTableWdt->SetRowChecked(0, true);
        QTest::mouseClick(dlg.ui->btnDownload, Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("The start time should be earlier than the end time.")});
        // The dialog is not accepted, and no task exists.
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(SvcTesting::DownloadTasks().empty());
    }

    // "2026/12/15 08:01:00" typed into a time box of By Time or of a clip, from its first section
    // or over the whole text selected, is the time the download asks for.
    void typedTimeIsDownloaded_data()
    {
        QTest::addColumn<bool>("clip");
        QTest::addColumn<bool>("end");
        QTest::addColumn<bool>("selectAll");
        // Eight rows: both dialogs, both time boxes, and both ways of placing the cursor.
        for (bool clip : {false, true})
            for (bool end : {false, true})
                for (bool all : {false, true})
                    QTest::addRow("%s %s%s", clip ? "clip" : "by time", end ? "end" : "start", all ? " all selected" : "")
                        << clip << end << all;
    }
    void typedTimeIsDownloaded()
    {
        QFETCH(bool, clip);
        QFETCH(bool, end);
        QFETCH(bool, selectAll);
        qvtest::PopCatcher pops;
        // A fixed date keeps the typed text and the expected seconds in step.
        const QDate day(2026, 12, 15);
        const int dayStart = int(QDateTime(day, QTime(0, 0)).toSecsSinceEpoch());
        const int dayEnd = int(QDateTime(day, QTime(23, 59, 59)).toSecsSinceEpoch());
        const int typed = int(QDateTime(day, QTime(8, 1, 0)).toSecsSinceEpoch());
        std::unique_ptr<QDialog> dlg;
        QDateTimeEdit* box = nullptr;
        QPushButton* go = nullptr;
        // Both dialogs are held as QDialog in the unique_ptr, so each one is destroyed when the
        // row ends.
        if (clip) {
            auto* cut = new RecordCut(kLobby, dayStart, dayEnd, RECORD_SRC_CENTER, RECORD_TYPE_ALL, nullptr);
            dlg.reset(cut);
            box = end ? cut->ui->oEndTime : cut->ui->oStartTime;
            go = cut->ui->btnOk;
        } else {
            CRecordBean ctx;
            ctx.chnId = kLobby;
            ctx.beginTime = dayStart;
            ctx.endTime = dayEnd;
            auto* download = new RecordDownload({}, ctx, {}, {}, 0, nullptr);
            dlg.reset(download);
            QTest::mouseClick(download->ui->btnByTime, Qt::LeftButton);
            // Column 1 of the By Time row holds the start edit and column 2 holds the end edit.
            box = qobject_cast<QDateTimeEdit*>(download->ui->TimeTableWdt->cellWidget(0, end ? 2 : 1));
            download->ui->TimeTableWdt->SetRowChecked(0, true);
            go = download->ui->btnDownload;
        }
        QVERIFY(box);
        dlg->show();
        box->setFocus();
        // Ctrl+A selects the whole text so that typing replaces all of it; the other branch
        // selects only the first section, so typing starts from the date's first field.
        if (selectAll)
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        else
            box->setSelectedSection(box->sectionAt(0));
        QTest::keyClicks(box, QStringLiteral("2026/12/15 08:01:00"));
        // The box must already hold the typed time before the click, or the range check would test
        // a different value.
        QCOMPARE(box->dateTime(), QDateTime(day, QTime(8, 1, 0)));
        SvcTesting::ClearJournal();
        QTest::mouseClick(go, Qt::LeftButton);
        const QStringList args = startArgs();
        QCOMPARE(args.size(), 1);
        // Only the edited bound moves. Typing into the start box gives 08:01:00 to 23:59:59 of
        // that day, and typing into the end box gives 00:00:00 to 08:01:00.
        const QString range = QStringLiteral(", %1, %2, ").arg(end ? dayStart : typed).arg(end ? typed : dayEnd);
        QVERIFY2(args.first().contains(range), qPrintable(args.first()));
    }

    // Another playback type: no table is filled; nothing is dereferenced in a table without columns.
    void unknownTypeOffersNothing()
    {
        qvtest::PopCatcher pops;
        // Kind 300 matches none of the handled kinds: all four modes are shown, none is checked,
        // and no table is filled.
        RecordDownload dlg({}, CRecordBean(), {}, {}, 300, nullptr);
        for (QPushButton* b : {dlg.ui->btnByFile, dlg.ui->btnByTime, dlg.ui->btnByTag, dlg.ui->btnByLock}) {
            QVERIFY(!b->isHidden());
            QVERIFY(!b->isChecked());
        }
        QTest::mouseClick(dlg.ui->btnByTime, Qt::LeftButton);
        // A time row is added directly, because the empty table has none to tick.
        dlg.OnAddTimeRow();
        dlg.ui->TimeTableWdt->SetRowChecked(0, true);
        QTest::mouseClick(dlg.ui->btnDownload, Qt::LeftButton);
        // The click must not create a task, even though a row is ticked.
        QVERIFY(SvcTesting::DownloadTasks().empty());
    }

    // "Normal" and OK stores 0, which the next dialog preselects as "Normal Speed".
    void clipSpeedIsRemembered()
    {
        const int b = int(QDateTime(QDate::currentDate().addDays(-1), QTime(1, 0)).toSecsSinceEpoch());
        {
            RecordCut cut(kLobby, b, b + 600, RECORD_SRC_CENTER, RECORD_TYPE_ALL, nullptr);
            // The clip dialog preselects High from the stored code 1.
            QVERIFY(cut.ui->oHigh->isChecked());
            cut.ui->oLow->setChecked(true);
            SvcTesting::ClearJournal();
            QTest::mouseClick(cut.ui->btnOk, Qt::LeftButton);
            QCOMPARE(startArgs(), QStringList{QStringLiteral("%1, 1, 18, %2, %3, 0").arg(kLobby).arg(b).arg(b + 600)});
            QCOMPARE(cut.result(), int(QDialog::Accepted));
        }
        QCOMPARE(storedSpeed(), 0);
        // A fresh download dialog reads the stored 0 and preselects radio_low.
        RecordDownload dlg({}, CRecordBean(), {}, {}, 0, nullptr);
        QVERIFY(dlg.ui->radio_low->isChecked());
    }

    // OK logs the download's start; the speed is stored, and logged as a configuration change
    // (105), only when it differs from the stored one.
    void speedStoredOnlyWhenChanged_data()
    {
        QTest::addColumn<bool>("change");
        QTest::newRow("unchanged") << false;
        QTest::newRow("changed") << true;
    }
    void speedStoredOnlyWhenChanged()
    {
        QFETCH(bool, change);
        const int b = int(QDateTime(QDate::currentDate().addDays(-1), QTime(1, 0)).toSecsSinceEpoch());
        RecordCut cut(kLobby, b, b + 600, RECORD_SRC_CENTER, RECORD_TYPE_ALL, nullptr);
        cut.show();
        // Showing the dialog and waiting for exposure lets the mouse click on oLow reach the radio
        // button.
        QVERIFY(QTest::qWaitForWindowExposed(&cut));
        QVERIFY(cut.ui->oHigh->isChecked());
        if (change)
            QTest::mouseClick(cut.ui->oLow, Qt::LeftButton);
        // The last log number before OK bounds the codes that are read afterwards.
        const long long before = SvcTesting::LastLogNumber();
        SvcTesting::ClearJournal();
        QTest::mouseClick(cut.ui->btnOk, Qt::LeftButton);
        QCOMPARE(cut.result(), int(QDialog::Accepted));
        QCOMPARE(storedSpeed(), change ? 0 : 1);
        int writes = 0;
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            writes += c.op == QLatin1String("SetSysConfig") ? 1 : 0;
        QCOMPARE(writes, change ? 1 : 0);
        // Code 50 is logged in both rows, and 105 follows it only when the speed changed.
        QCOMPARE(logCodesAfter(before), change ? QList<int>({50, 105}) : QList<int>({50}));
    }

    // A refused clip stays open with the code's text and stores nothing.
    void refusedClipStaysOpen()
    {
        qvtest::PopCatcher pops;
        const int b = int(QDateTime(QDate::currentDate().addDays(-1), QTime(1, 0)).toSecsSinceEpoch());
        RecordCut cut(kLobby, b, b + 600, RECORD_SRC_CENTER, RECORD_TYPE_ALL, nullptr);
        cut.ui->oLow->setChecked(true);
        // The next start call fails with the given code, so OK meets a refusal.
        SvcTesting::FailNext(QStringLiteral("AvRecordStartDownload"), 2026);
        QTest::mouseClick(cut.ui->btnOk, Qt::LeftButton);
        QCOMPARE(pops.kinds(), QList<int>{0});
        QVERIFY(cut.result() != int(QDialog::Accepted));
        // The chosen Low was not stored: the speed is kept only after a start that succeeds.
        QCOMPARE(storedSpeed(), 1);
    }

    // A download folder that cannot be written is named, with the reason.
    void unwritableFolderIsNamed()
    {
        qvtest::PopCatcher pops;
        // A regular file named blocker is created, so that a folder beneath it cannot exist.
        QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        CRecordParam cfg;
        QCOMPARE(CServiceManager::GetInstance()->GetSysConfig(3, &cfg), 0);
        // The download path runs through that file, and it is written into section 3 directly.
        const QString folder = blocker.fileName() + QStringLiteral("/dl/");
        cfg.strDownloadPath = folder.toStdString();
        QCOMPARE(CServiceManager::GetInstance()->SetSysConfig(3, &cfg), 0);
        const int b = int(QDateTime(QDate::currentDate().addDays(-1), QTime(1, 0)).toSecsSinceEpoch());
        RecordCut cut(kLobby, b, b + 600, RECORD_SRC_CENTER, RECORD_TYPE_ALL, nullptr);
        QTest::mouseClick(cut.ui->btnOk, Qt::LeftButton);
        // The message names both the whole folder and the part of the path that is a file. PopMsg
        // builds the text that the caught pop-up is compared with.
        QCOMPARE(pops.texts(), QStringList{PopMsg(0, QStringLiteral("The folder \"%1\" cannot be written: \"%2\" is not a folder.")
                                                        .arg(folder, blocker.fileName())).text});
        QCOMPARE(pops.kinds(), QList<int>{0});
        QVERIFY(cut.result() != int(QDialog::Accepted));
        QVERIFY(SvcTesting::DownloadTasks().empty());
    }
};

QV_TEST_CLASS(TestRecordDownload)
#include "tst_record_download.moc"
