/*
 * Exercises the smart-search cell grid drawn over a playing pane, the lock detail dialog and lock
 * list, the tag list, and the recording file tree model. The grid tests record service traffic in
 * the SvcTesting journal, decode the last cell list sent with lastMarked and compare it with the
 * grid's own cells from markedOf. Grid builds a playing pane and wipes every cell before each
 * scenario. The lock and tag tests use two known video channels, intercept dialogs through UiSeam
 * and message boxes through PopCatcher, and look for logged lines with HasLog. The file tree tests
 * fill FileTreeModel between BeginReset and EndReset and check texts, check states, hiding and
 * removal.
 */
#include "qv_test.h"
#include "qv_pop_catcher.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "multiline_edit.h"
#include "playback_file_tree_view_ex.h"
#include "playback_filemodel.h"
#include "playback_lock_detail.h"
#include "playback_lockfile.h"
#include "playback_tagview.h"
#include "svc_testing.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "uiseam.h"
#include "video_play_ctrl.h"
#include "video_play_status.h"
#include "video_play_status_bean.h"
#include "video_smart_search.h"
#include <QAbstractItemModelTester>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Resets the service layer and logs in as admin before each test; a nonzero login result is
// recorded as a failure.
void login()
{
    SvcTesting::Reset();
    QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
}

N_TIME_T at(const QDate& d, int h, int m, int s = 0)
{
    // Local date and time converted to epoch seconds.
    return static_cast<N_TIME_T>(QDateTime(d, QTime(h, m, s)).toSecsSinceEpoch());
}

// Two video channels the demo site knows.
QList<CHN_ID> knownChannels()
{
    // Ids 1 to 999 are scanned in order, and the first two whose lookup succeeds with channel type
    // 0 are taken. Fewer are returned if the site has fewer, and some callers index the list
    // directly.
    QList<CHN_ID> out;
    for (CHN_ID id = 1; id < 1000 && out.size() < 2; ++id) {
        CChannelBean c;
        if (CServiceManager::GetInstance()->GetChnInfo(id, c) == 0 && c.channelType == 0)
            out << id;
    }
    return out;
}

// Marked cells of the last journal entry of op, as "r,c" texts.
QStringList lastMarked(const QString& op)
{
    // Only the last journal call of op counts. Its argument text ends, after the last ", ", with
    // either "-" for no cells or a comma list of cell numbers counted row by row across 22
    // columns. For example 47 becomes row 47 / 22 = 2 and column 47 % 22 = 3, giving "2,3".
    QString args;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            args = c.args;
    const QString cells = args.section(QStringLiteral(", "), -1);
    QStringList out;
    if (cells == QLatin1String("-"))
        return out;
    for (const QString& i : cells.split(QLatin1Char(',')))
        out << QStringLiteral("%1,%2").arg(i.toInt() / 22).arg(i.toInt() % 22);
    return out;
}

QStringList markedOf(CSmartSearch& grid)
{
    // Lists lit cells in row-major order, the same order lastMarked produces, so the two lists
    // compare directly.
    QStringList out;
    for (int r = 0; r < CSmartSearch::kRows; ++r)
        for (int c = 0; c < CSmartSearch::kCols; ++c)
            if (grid.Cell(r, c))
                out << QStringLiteral("%1,%2").arg(r).arg(c);
    return out;
}

// A grid over a playing 220 x 180 pane (cells of 10 x 10), every cell cleared.
struct Grid
{
    // The controller, status strip and status bean are members so the pane the grid points at
    // lives as long as the grid; status is built from the addresses of ctrl and strip, which are
    // declared before it.
    VideoPlayCtrl ctrl{nullptr};
    VideoPlayStatus strip;
    VideoPlayStatusBean status{&ctrl, &strip};
    CSmartSearch grid;
    // A fixed non-null handle value passed to SetPane together with the status.
    N_HWND hwnd = reinterpret_cast<N_HWND>(quintptr(0x5a5a0));
    Grid()
    {
        // Channel 101, play type 4 and playing 1 make the pane count as playing, so presses and
        // moves are forwarded to the service; the idle-pane test shows the opposite.
        status.oPlayStatus.chnId = 101;
        status.oPlayStatus.playType = 4;
        status.oPlayStatus.playing = 1;
        grid.SetPane(&status, hwnd);
        // The corners are inclusive, so the pane is 220 x 180 and each of the 22 x 18 cells is 10
        // x 10 pixels.
        grid.SetPaneRect(QPoint(0, 0), QPoint(219, 179));
        grid.SetDrawing(true);
        // Wiping all cells after the pane is set gives every scenario an empty starting grid.
        grid.SetAllCells(false);
    }
    void drag(QPoint from, QPoint to)
    {
        // Press, one move to the end point and release, in the order the grid receives them from
        // the mouse.
        grid.OnMousePress(from);
        grid.OnMouseMove(to);
        grid.OnMouseRelease(to);
    }
};

} // namespace

class TestSmartSearchGrid : public QObject
{
    Q_OBJECT
private slots:
    void init() { login(); }

    void freshGridCoversThePicture()
    {
        CSmartSearch grid;
        // A new grid has all 22 x 18 = 396 cells lit, is not drawing and has no pane yet.
        QCOMPARE(markedOf(grid).size(), 396);
        QVERIFY(!grid.IsAreaEmpty());
        QVERIFY(!grid.m_bDrawing);
        QVERIFY(grid.GetPaneRect().isNull());
    }

    void cellSizeFollowsThePane_data()
    {
        QTest::addColumn<QSize>("pane");
        QTest::addColumn<QSize>("cell");
        // Cell size is the pane size divided by 22 columns and 18 rows, rounded down: 1280 / 22 =
        // 58 and 720 / 18 = 40; 352 / 22 = 16 and 288 / 18 = 16. A pane smaller than the grid
        // would give 0, which is raised to 1 pixel.
        QTest::newRow("1280x720") << QSize(1280, 720) << QSize(58, 40);
        QTest::newRow("352x288") << QSize(352, 288) << QSize(16, 16);
        QTest::newRow("tiny pane keeps 1 pixel") << QSize(10, 8) << QSize(1, 1);
        QTest::newRow("one pixel") << QSize(1, 1) << QSize(1, 1);
    }
    void cellSizeFollowsThePane()
    {
        QFETCH(QSize, pane);
        QFETCH(QSize, cell);
        Grid g;
        SvcTesting::ClearJournal();
        // Each SetPaneRect sends the pane coordinates to the service exactly once.
        g.grid.SetPaneRect(QPoint(0, 0), QPoint(pane.width() - 1, pane.height() - 1));
        QCOMPARE(QSize(g.grid.CellWidth(), g.grid.CellHeight()), cell);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvCirSmartPaneCoord")), 1);
        // A press and release on it never divides by zero and stays inside the grid.
        g.drag(QPoint(0, 0), QPoint(pane.width() + 50, pane.height() + 50));
        QVERIFY(markedOf(g.grid).size() >= 1);
    }

    void clickTogglesOneCellAndSendsTheGrid()
    {
        Grid g;
        SvcTesting::ClearJournal();
        // (35, 25) and (38, 27) both lie in column 3, row 2, so the drag toggles that single cell.
        // The service then sees press, move and release, followed by the full cell list and the
        // area, in that order.
        g.drag(QPoint(35, 25), QPoint(38, 27));
        QCOMPARE(markedOf(g.grid), QStringList{"2,3"});
        QCOMPARE(lastMarked(QStringLiteral("AvSetSmartPaneStatus")), QStringList{"2,3"});
        QCOMPARE(SvcTesting::JournalOps(),
                 (QStringList{"AvMouseLBtnDown", "AvMouseMove", "AvMouseLBtnUp", "AvSetSmartPaneStatus",
                              "AvSetSmartArea"}));
        // A second click on the same cell turns it off, and the cell list sent ends in "-".
        g.drag(QPoint(35, 25), QPoint(35, 25));
        QVERIFY(markedOf(g.grid).isEmpty());
        QCOMPARE(lastMarked(QStringLiteral("AvSetSmartPaneStatus")), QStringList{});
    }

    void dragsPaintTheRectangle_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("cells");   // columns x, rows y
        // Cells are point / 10: (15, 25) is column 1, row 2 and (45, 55) is column 4, row 5,
        // whichever way the drag runs. A release at (500, 400) clamps to the last column 21 and
        // row 17, and a negative release clamps to column 0, row 0.
        QTest::newRow("top-left to bottom-right") << QPoint(15, 25) << QPoint(45, 55) << QRect(QPoint(1, 2), QPoint(4, 5));
        QTest::newRow("bottom-right to top-left") << QPoint(45, 55) << QPoint(15, 25) << QRect(QPoint(1, 2), QPoint(4, 5));
        QTest::newRow("past the pane") << QPoint(195, 165) << QPoint(500, 400) << QRect(QPoint(19, 16), QPoint(21, 17));
        QTest::newRow("negative release") << QPoint(25, 15) << QPoint(-40, -30) << QRect(QPoint(0, 0), QPoint(2, 1));
    }
    void dragsPaintTheRectangle()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, cells);
        Grid g;
        g.drag(from, to);
        QStringList expected;
        // expected walks the rectangle row by row to match markedOf's order.
        for (int r = cells.top(); r <= cells.bottom(); ++r)
            for (int c = cells.left(); c <= cells.right(); ++c)
                expected << QStringLiteral("%1,%2").arg(r).arg(c);
        QCOMPARE(markedOf(g.grid), expected);
        QCOMPARE(lastMarked(QStringLiteral("AvSetSmartPaneStatus")), expected);
        // The same drag again clears it: the press cell turns back to 0 first.
        g.drag(from, to);
        QVERIFY(markedOf(g.grid).isEmpty());
    }

    void idlePaneKeepsThePressCell()
    {
        Grid g;
        g.drag(QPoint(5, 5), QPoint(5, 5));   // (0,0) on
        // Play type 0 and channel -1 make the pane idle.
        g.status.oPlayStatus.playType = 0;
        g.status.oPlayStatus.chnId = -1;
        SvcTesting::ClearJournal();
        // On an idle pane the press neither reaches the service nor toggles its cell, so (0,0)
        // stays lit.
        g.grid.OnMousePress(QPoint(5, 5));
        QCOMPARE(markedOf(g.grid), QStringList{"0,0"});
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvMouseLBtnDown")), 0);
        // The release still paints with the press cell's unchanged value and sends the grid.
        g.grid.OnMouseRelease(QPoint(25, 5));
        // (25, 5) is column 2, so row 0 columns 0 to 2 are lit with the press cell's value of 1.
        QCOMPARE(markedOf(g.grid), (QStringList{"0,0", "0,1", "0,2"}));
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvSetSmartPaneStatus")), 1);
    }

    void movesWhileZoomedStayWithTheGrid()
    {
        Grid g;
        SvcTesting::ClearJournal();
        // While digitalZoom is 1 the move is not forwarded; only the move after zoom is switched
        // off reaches AvMouseMove.
        g.status.oPlayStatus.digitalZoom = 1;
        g.grid.OnMouseMove(QPoint(10, 10));
        g.status.oPlayStatus.digitalZoom = 0;
        g.grid.OnMouseMove(QPoint(12, 10));
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvMouseMove")), 1);
    }

    void showAreaOffSendsNothing()
    {
        Grid g;
        QSignalSpy drawn(&g.grid, &CSmartSearch::smartarea_draw);
        SvcTesting::ClearJournal();
        // Hiding the area sends nothing to the service yet still emits smartarea_draw(false);
        // showing it sends the cells and the area and emits true.
        g.grid.ShowSmartArea(false);
        QCOMPARE(SvcTesting::JournalOps(), QStringList{});
        QCOMPARE(drawn.count(), 1);
        QCOMPARE(drawn.at(0).at(0).toBool(), false);
        g.grid.ShowSmartArea(true);
        QCOMPARE(SvcTesting::JournalOps(), (QStringList{"AvSetSmartPaneStatus", "AvSetSmartArea"}));
        QCOMPARE(drawn.at(1).at(0).toBool(), true);
    }

    void allCellsOnAndOff()
    {
        Grid g;
        // Turning all cells on sends all 396; turning them off leaves the area empty and sends
        // "-".
        g.grid.SetAllCells(true);
        QCOMPARE(lastMarked(QStringLiteral("AvSetSmartPaneStatus")).size(), 396);
        g.grid.SetAllCells(false);
        QVERIFY(g.grid.IsAreaEmpty());
        QCOMPARE(lastMarked(QStringLiteral("AvSetSmartPaneStatus")), QStringList{});
    }
};
QV_TEST_CLASS(TestSmartSearchGrid)

class TestPlaybackLocks : public QObject
{
    Q_OBJECT
private slots:
    void init() { login(); }

    void detailChecksTheSpan_data()
    {
        QTest::addColumn<int>("span");
        QTest::addColumn<QString>("message");
        // The span is end minus start in seconds: 10 s up to 86400 s inclusive pass, while 9 s,
        // 86401 s, zero and negative spans each raise their own message.
        QTest::newRow("9 s") << 9 << "The minimum recording length is 10 seconds.";
        QTest::newRow("10 s") << 10 << "";
        QTest::newRow("24 h") << 86400 << "";
        QTest::newRow("24 h + 1 s") << 86401 << "A maximum of 24 hours is allowed.";
        QTest::newRow("start = end") << 0 << "The start time should be earlier than the end time.";
        QTest::newRow("end before start") << -5 << "The start time should be earlier than the end time.";
    }
    void detailChecksTheSpan()
    {
        QFETCH(int, span);
        QFETCH(QString, message);
        const CHN_ID chn = knownChannels().value(0);
        CPlaybackLockInfo lock;
        lock.chnId = chn;
        lock.source = 1;
        lock.startTime = at(QDate::currentDate().addDays(-1), 10, 0);
        lock.endTime = lock.startTime + span;
        PlaybackLockDetail dlg;
        dlg.SetLockInfo(lock);
        CChannelBean c;
        CServiceManager::GetInstance()->GetChnInfo(chn, c);
        // The channel name comes from GetChnInfo and cannot be edited; a new lock shows the OK
        // button.
        QCOMPARE(dlg.Form()->lineEditChannel->text(), QString::fromStdString(c.name));
        QVERIFY(dlg.Form()->lineEditChannel->isReadOnly());
        QVERIFY(!dlg.Form()->btnOK->isHidden());
        dlg.Form()->oTextDescribe->setPlainText(QStringLiteral("kept"));
        QSignalSpy accepted(&dlg, &QDialog::accepted);
        qvtest::PopCatcher pops;
        // OK either accepts with no message or shows exactly the expected one. The lock's times
        // are unchanged either way, and the description text reaches m_oLockInfo in every case,
        // rejected spans included.
        QTest::mouseClick(dlg.Form()->btnOK, Qt::LeftButton);
        QCOMPARE(pops.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(accepted.count(), message.isEmpty() ? 1 : 0);
        QCOMPARE(dlg.m_oLockInfo.endTime - dlg.m_oLockInfo.startTime, N_TIME_T(span));
        QCOMPARE(QString::fromStdString(dlg.m_oLockInfo.remarks), QStringLiteral("kept"));
    }

    void storedLockOpensReadOnly()
    {
        CPlaybackLockInfo lock;
        lock.chnId = knownChannels().value(0);
        // This lock carries an id and remarks; the dialog is expected to show every field
        // read-only, hide OK and relabel Cancel as Close, which rejects.
        lock.lockId = "L1";
        lock.startTime = at(QDate::currentDate(), 1, 0);
        lock.endTime = at(QDate::currentDate(), 2, 0);
        lock.remarks = "kept";
        PlaybackLockDetail dlg;
        dlg.SetLockInfo(lock);
        QVERIFY(dlg.Form()->oBeginDateTime->isReadOnly());
        QVERIFY(dlg.Form()->oEndDateTime->isReadOnly());
        QVERIFY(dlg.Form()->oTextDescribe->isReadOnly());
        QVERIFY(dlg.Form()->btnOK->isHidden());
        QCOMPARE(dlg.Form()->btnCancel->text(), QStringLiteral("Close"));
        QSignalSpy rejected(&dlg, &QDialog::rejected);
        QTest::mouseClick(dlg.Form()->btnCancel, Qt::LeftButton);
        QCOMPARE(rejected.count(), 1);
    }

    void listShowsLocksUnderTheirChannel()
    {
        const QList<CHN_ID> chans = knownChannels();
        const QDate day = QDate::currentDate().addDays(-1);
        CPlaybackLockInfo a;
        a.chnId = chans[0];
        a.source = 1;
        a.lockId = "A";
        a.startTime = at(day, 8, 0, 5);
        a.endTime = at(day, 9, 30);
        CPlaybackLockInfo b = a;
        b.lockId = "B";
        b.startTime = at(day, 11, 0);
        b.endTime = at(day, 11, 5);
        PlaybackLockFile list;
        QAbstractItemModelTester tester(list.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // SetLocks replaces the whole list, so after the second call only chans[0] remains, with
        // both of its locks.
        list.SetLocks(chans[1], day, {b});
        list.SetLocks(chans[0], day, {a, b});
        TreeModel* m = list.Model();
        QCOMPARE(m->rowCount(), 1);   // only the last channel
        const QModelIndex chnRow = m->index(0, 0);
        CChannelBean c;
        CServiceManager::GetInstance()->GetChnInfo(chans[0], c);
        QCOMPARE(TreeModel::ItemFromIndex(chnRow)->bean.text, QString::fromStdString(c.name));
        QCOMPARE(m->rowCount(chnRow), 2);
        TreeItem* first = TreeModel::ItemFromIndex(m->index(0, 0, chnRow));
        const QString d = day.toString(QStringLiteral("yyyy/MM/dd"));
        // Row text is start and end as yyyy/MM/dd, two spaces and HH:mm:ss, joined by "~"; source
        // 1 takes the centre lock icon.
        QCOMPARE(first->bean.text, d + "  08:00:05~" + d + "  09:30:00");
        QCOMPARE(first->icon, QStringLiteral(":/pic/button/center_lock.png"));

        // Selecting an equal lock selects its row; one that is not listed clears the selection.
        list.SelectLock(&b);
        QCOMPARE(list.Tree()->currentIndex(), m->index(1, 0, chnRow));
        CPlaybackLockInfo other = b;
        other.lockId = "X";
        // other differs from b only in lockId and is not found, so the lock id takes part in the
        // match.
        list.SelectLock(&other);
        QVERIFY(!list.Tree()->currentIndex().isValid());

        // Unlock and Details do nothing on a channel row.
        QSignalSpy unlock(&list, &PlaybackLockFile::unlock_record);
        int dialogs = 0;
        // The seam counts every dialog request and answers with a default reply.
        UiSeam::Scoped seam([&dialogs](const UiSeam::Request&) {
            ++dialogs;
            return UiSeam::Reply{};
        });
        list.Tree()->setCurrentIndex(chnRow);
        QTest::mouseClick(list.Form()->btnUnlock, Qt::LeftButton);
        QTest::mouseClick(list.Form()->btnDetail, Qt::LeftButton);
        // With the channel row current neither button acts; with lock A's row current, Unlock
        // emits A and Details asks for one dialog.
        QCOMPARE(unlock.count(), 0);
        QCOMPARE(dialogs, 0);
        list.Tree()->setCurrentIndex(m->index(0, 0, chnRow));
        QTest::mouseClick(list.Form()->btnUnlock, Qt::LeftButton);
        QCOMPARE(unlock.count(), 1);
        QCOMPARE(unlock.at(0).at(0).value<CPlaybackLockInfo*>()->lockId, std::string("A"));
        QTest::mouseClick(list.Form()->btnDetail, Qt::LeftButton);
        QCOMPARE(dialogs, 1);

        // Deleting: an unknown channel is logged and changes nothing; a known id goes.
        SvcTesting::ClearLog();
        // stray is lock A placed under chans[1], which the list no longer shows, so DeleteLock
        // only logs that lock A is missing for that channel.
        CPlaybackLockInfo stray = a;
        stray.chnId = chans[1];
        list.DeleteLock(stray);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Del chn [%1] lock rec [A] not exist").arg(chans[1]), 3));
        QCOMPARE(m->rowCount(m->index(0, 0)), 2);
        list.DeleteLock(a);
        QCOMPARE(m->rowCount(m->index(0, 0)), 1);
        std::map<CHN_ID, RECORDLOCK_LIST> all;
        // GetAllLocks reports the remaining locks per channel: only B under chans[0].
        list.GetAllLocks(all);
        QCOMPARE(all.size(), size_t(1));
        QCOMPARE(all[chans[0]].front().lockId, std::string("B"));
    }
};
QV_TEST_CLASS(TestPlaybackLocks)

class TestPlaybackTagList : public QObject
{
    Q_OBJECT
private slots:
    void init() { login(); }

    void dayListKeepsInnerTagsOnly()
    {
        const CHN_ID chn = knownChannels().value(0);
        const QDate day = QDate::currentDate().addDays(-1);
        RECORDTAG_LIST tags;
        // Five tags run from the day's first second to its last; those at exactly 00:00:00 and
        // 23:59:59 are expected to be left out, keeping Tag2 to Tag4.
        const QList<QTime> times{QTime(0, 0, 0), QTime(0, 0, 1), QTime(12, 0), QTime(23, 59, 58), QTime(23, 59, 59)};
        int n = 0;
        for (const QTime& t : times) {
            CPlaybackTagInfo tag;
            tag.chnId = chn;
            tag.tagId = "T" + std::to_string(++n);
            tag.tagTime = at(day, t.hour(), t.minute(), t.second());
            tag.tagName = "Tag" + std::to_string(n);
            tags.push_back(tag);
        }
        PlaybackTagView view;
        QAbstractItemModelTester tester(view.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy cleared(&view, &PlaybackTagView::clear_search);
        // Loading a day emits clear_search once.
        view.SetDayTags(chn, day, tags, 1);
        QCOMPARE(cleared.count(), 1);
        TreeModel* m = view.Model();
        const QModelIndex chnRow = m->index(0, 0);
        QStringList names;
        for (int r = 0; r < m->rowCount(chnRow); ++r)
            names << TreeModel::ItemFromIndex(m->index(r, 0, chnRow))->bean.text;
        QCOMPARE(names, (QStringList{"Tag2", "Tag3", "Tag4"}));

        // A row reads back as the tag it shows; the second line is the local time.
        view.Tree()->setCurrentIndex(m->index(1, 0, chnRow));
        CPlaybackTagInfo got;
        QVERIFY(view.GetSelectTag(got));
        QCOMPARE(got.chnId, chn);
        QCOMPARE(got.tagId, std::string("T3"));
        QCOMPARE(got.tagTime, at(day, 12, 0));
        QCOMPARE(got.tagName, std::string("Tag3"));
        // The item value joins channel, tag id and the local ISO date and time with "$", for
        // example chn$T3$day 12:00:00.
        QCOMPARE(TreeModel::ItemFromIndex(m->index(1, 0, chnRow))->bean.value.toString(),
                 QStringLiteral("%1$T3$%2 12:00:00").arg(chn).arg(day.toString(Qt::ISODate)));

        // Playing a row in normal playback gives its time only.
        QSignalSpy played(&view, &PlaybackTagView::playRecTag);
        QModelIndex idx = m->index(1, 0, chnRow);
        // A double-click on a tag row emits playRecTag with the tag time only; on the channel row
        // it emits nothing.
        emit view.Tree()->mouse_double_click(idx);
        QCOMPARE(played.count(), 1);
        QCOMPARE(played.at(0).at(0).value<N_TIME_T>(), at(day, 12, 0));
        QModelIndex chnIdx = chnRow;
        emit view.Tree()->mouse_double_click(chnIdx);
        QCOMPARE(played.count(), 1);
    }

    void renamesAndAddedTagsFollowTheRows()
    {
        const CHN_ID chn = knownChannels().value(0);
        const QDate day = QDate::currentDate().addDays(-1);
        CPlaybackTagInfo a;
        a.chnId = chn;
        // a and b share the tag id and differ only in time and name.
        a.tagId = "same";
        a.tagTime = at(day, 9, 0);
        a.tagName = "First";
        CPlaybackTagInfo b = a;
        b.tagTime = at(day, 10, 0);
        b.tagName = "Second";
        PlaybackTagView view;
        // Under playback type 100 a played row emits play_RecTag instead of playRecTag.
        view.SetPlaybackType(100);
        view.SetDayTags(chn, day, {a, b}, 1);
        TreeModel* m = view.Model();
        auto names = [m]() {
            QStringList out;
            for (int r = 0; r < m->rowCount(m->index(0, 0)); ++r)
                out << TreeModel::ItemFromIndex(m->index(r, 0, m->index(0, 0)))->bean.text;
            return out;
        };
        CPlaybackTagInfo renamed = a;
        renamed.tagName = "Renamed";
        // Only a's row is renamed, and the delete then removes it although its shown name is now
        // Renamed, so rows are matched by more than the id but not by name.
        view.UpdateTag(renamed, false);
        QCOMPARE(names(), (QStringList{"Renamed", "Second"}));
        view.UpdateTag(a, true);
        QCOMPARE(names(), QStringList{"Second"});

        // In tag-search playback a played tag is highlighted across rebuilds.
        QSignalSpy played(&view, &PlaybackTagView::play_RecTag);
        QModelIndex idx = m->index(0, 0, m->index(0, 0));
        emit view.Tree()->mouse_double_click(idx);
        QCOMPARE(played.count(), 1);
        QVERIFY(TreeModel::ItemFromIndex(m->index(0, 0, m->index(0, 0)))->highlighted);

        // An added tag is selected by the next rebuild, even with another row current.
        CPlaybackTagInfo c = a;
        c.tagId = "new";
        c.tagTime = at(day, 11, 0);
        c.tagName = "Added";
        view.Tree()->setCurrentIndex(m->index(0, 0, m->index(0, 0)));
        // SetAddedTag remembers c, and the following SetDayTags selects its row even though the
        // first row was made current just before.
        view.SetAddedTag(c);
        view.SetDayTags(chn, day, {b, c}, 1);
        QCOMPARE(TreeModel::ItemFromIndex(view.Tree()->currentIndex())->bean.text, QStringLiteral("Added"));

        // A change for a channel the list does not show is logged only.
        SvcTesting::ClearLog();
        CPlaybackTagInfo stray = c;
        // chn + 1 has no row in the list, so UpdateTag only logs and the rows stay as they were.
        stray.chnId = chn + 1;
        view.UpdateTag(stray, true);
        QVERIFY(SvcTesting::HasLog(QStringLiteral(" modify or del tag not find %1~new").arg(chn + 1), 4));
        QCOMPARE(names(), (QStringList{"Second", "Added"}));
    }
};
QV_TEST_CLASS(TestPlaybackTagList)

class TestFileTreeModel : public QObject
{
    Q_OBJECT
private:
    static FileTreeItem* addFile(FileTreeModel& m, FileTreeItem* parent, int seconds, int type = 0)
    {
        FileTreeItem src;
        // Every file starts at the same fixed epoch second, so only the length and the record type
        // vary.
        src.m_oBean.oRecord.beginTime = 1700000000;
        src.m_oBean.oRecord.endTime = 1700000000 + seconds;
        src.m_oBean.oRecord.recordType = type;
        return m.AddItem(src, parent);
    }
    static FileTreeItem* addHeading(FileTreeModel& m, const QString& text, FileTreeItem* parent = nullptr)
    {
        FileTreeItem src;
        // nItemType 1 makes the item a heading that shows only its text in column 0.
        src.m_oBean.nItemType = 1;
        src.m_oBean.strText = text;
        return m.AddItem(src, parent);
    }

private slots:
    void rowTexts_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("span");
        QTest::addColumn<QString>("kind");
        // Column 1 is the length as hours:minutes:seconds with no wrap at 24 hours, e.g. 3725 s =
        // 1 h 2 min 5 s gives 01:02:05 and 360000 s gives 100:00:00; column 2 reads Alarm for type
        // 1 and General for types 0, 2 and 5.
        QTest::newRow("1 h 2 min 5 s") << 3725 << 1 << "01:02:05" << "Alarm";
        QTest::newRow("10 h") << 36000 << 0 << "10:00:00" << "General";
        QTest::newRow("100 h") << 360000 << 5 << "100:00:00" << "General";
        QTest::newRow("none") << 0 << 2 << "00:00:00" << "General";
    }
    void rowTexts()
    {
        QFETCH(int, seconds);
        QFETCH(int, type);
        QFETCH(QString, span);
        QFETCH(QString, kind);
        FileTreeViewEx view;
        FileTreeModel m(&view);
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Items are added inside one BeginReset and EndReset pair before the view is given the
        // model.
        m.BeginReset();
        addFile(m, nullptr, seconds, type);
        addHeading(m, QStringLiteral("Heading"));
        m.EndReset();
        view.setModel(&m);
        QCOMPARE(m.index(0, 0).data().toString(),
                 QString::fromStdString(CCommonUtil::GetLocalTimeString(1700000000)));
        QCOMPARE(m.index(0, 1).data().toString(), span);
        QCOMPARE(m.index(0, 2).data().toString(), kind);
        QVERIFY(!m.index(0, 3).data().isValid());
        QCOMPARE(m.index(1, 0).data().toString(), QStringLiteral("Heading"));
        QVERIFY(!m.index(1, 1).data().isValid());
        // The playing mark follows the current recording.
        QCOMPARE(m.index(0, 0).data(Qt::UserRole).toBool(), false);
        m.SetCurrentRecord(FileTreeModel::ItemOf(m.index(0, 0))->m_oBean.oRecord);
        QCOMPARE(m.index(0, 0).data(Qt::UserRole).toBool(), true);
    }

    void checksFollowVisibleChildren()
    {
        FileTreeViewEx view;
        FileTreeModel m(&view);
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.BeginReset();
        FileTreeItem* top = addHeading(m, QStringLiteral("Top"));
        FileTreeItem* group = addHeading(m, QStringLiteral("Group"), top);
        addFile(m, group, 10);
        addFile(m, group, 20);
        addFile(m, group, 30);
        addHeading(m, QStringLiteral("Empty"));
        m.EndReset();
        view.setModel(&m);
        const QModelIndex topIdx = m.index(0, 0);
        const QModelIndex groupIdx = m.index(0, 0, topIdx);
        // The third file of the group is hidden in the view, so checking the top row should skip
        // it.
        view.setRowHidden(2, groupIdx, true);

        QSignalSpy changed(&m, &FileTreeModel::check_changed);
        // Checking the top row checks the visible files below it and emits check_changed once. The
        // group and top count as checked because every visible child is, and they follow their
        // children both ways below.
        QVERIFY(m.setData(topIdx, Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m.index(0, 0, groupIdx).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(m.index(1, 0, groupIdx).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(!FileTreeModel::ItemOf(m.index(2, 0, groupIdx))->m_bChecked);   // hidden
        QCOMPARE(topIdx.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(FileTreeModel::ItemOf(groupIdx)->m_bChecked);
        QVERIFY(FileTreeModel::ItemOf(topIdx)->m_bChecked);

        // Unchecking one child clears every checked ancestor.
        QVERIFY(m.setData(m.index(1, 0, groupIdx), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(changed.count(), 2);
        QVERIFY(!FileTreeModel::ItemOf(groupIdx)->m_bChecked);
        QVERIFY(!FileTreeModel::ItemOf(topIdx)->m_bChecked);
        QCOMPARE(topIdx.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // Checking it again checks the ancestors.
        QVERIFY(m.setData(m.index(1, 0, groupIdx), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(FileTreeModel::ItemOf(topIdx)->m_bChecked);

        // An empty heading is hidden, the others stay.
        m.HideEmptyGroups();
        QVERIFY(!view.isRowHidden(0, QModelIndex()));
        QVERIFY(view.isRowHidden(1, QModelIndex()));

        // Rows are removed through the model; the root is not a parent to remove from.
        QVERIFY(!m.removeRows(0, 1, QModelIndex()));
        QVERIFY(m.removeRows(0, 2, groupIdx));
        QCOMPARE(m.rowCount(groupIdx), 1);
        QList<FileTreeItem*> all;
        QCOMPARE(m.GetAllItems(nullptr, all), 2);
        // Four items remain in the tree: Top, Group, one file and Empty.
        QCOMPARE(all.size(), 4);
        m.Clear();
        QCOMPARE(m.rowCount(), 0);
    }
};
QV_TEST_CLASS(TestFileTreeModel)

#include "tst_playback_marks.moc"
