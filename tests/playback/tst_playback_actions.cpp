/*
 * Exercises the playback page's download, tag, lock, clip and motion-search actions against the
 * SvcTesting service double. Each test resets the service, logs in, builds a PlayBackForm and
 * drives it through its widgets, signals or slots. Results are read back from SvcTesting's journal
 * of operation names with comma-separated arguments, from its log, from message boxes caught by
 * PopCatcher and from dialogs handed to UiSeam. FactoryDouble stands in for the record download
 * dialog while it lives, and PlayingPage brings a page to playing centre recordings at noon so tag
 * and lock tests start from a known position.
 */
#include "qv_test.h"
#include "qv_pop_catcher.h"
#include "CServiceManager.h"
#include "custom_calendar.h"
#include "custom_edit.h"
#include "playback_custom_tag.h"
#include "playback_download_dialogs.h"
#include "playback_fileview.h"
#include "playback_form.h"
#include "playback_lock_detail.h"
#include "playback_lockfile.h"
#include "playback_playctrl.h"
#include "playback_rcd_type_combobox.h"
#include "playback_right_panel.h"
#include "playback_tagview.h"
#include "playback_timelineform.h"
#include "playback_video_chn_panel.h"
#include "playback_video_manager.h"
#include "svc_testing.h"
#include "svc_testing_org.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "uiseam.h"
#include "video_play.h"
#include "video_play_ctrl.h"
#include "video_play_status.h"
#include "video_playback_mgr.h"
#include "video_smart_search.h"
#include <QDateTimeEdit>
#include <QFile>
#include <algorithm>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Starts a test from a freshly reset service double logged in as admin; a LoginAs result other
// than 0 fails the comparison.
void login()
{
    SvcTesting::Reset();
    QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
}

// Turns a local date and wall-clock time into the epoch seconds used for every record, tag and
// lock time here, e.g. at(day, 23, 59, 59) is the last second of the day and at(day, 1, 30) is
// 5400 s after at(day, 0, 0) on a day without a clock change.
N_TIME_T at(const QDate& d, int h, int m, int s = 0)
{
    return static_cast<N_TIME_T>(QDateTime(d, QTime(h, m, s)).toSecsSinceEpoch());
}

// Lists the page's online channels in tree order: every item is walked, and only channel nodes
// whose info the service returns with result 0 and an online status are kept. A channel met twice
// is listed once. Callers take value(0) or value(1), which give a default id if the tree has too
// few channels.
QList<CHN_ID> treeChannels(PlayBackForm& page)
{
    auto* model = static_cast<TreeModel*>(page.Form()->oGroupPanel->findChild<TreeViewEx*>()->model());
    QList<TreeItem*> all;
    model->GetAllItems(nullptr, all);
    QList<CHN_ID> ids;
    for (TreeItem* i : all) {
        CChannelBean c;
        const CHN_ID id = TreeModel::ToId(i->bean.value);
        if (i->bean.nodeType == TREE_NODE_CHANNEL && CServiceManager::GetInstance()->GetChnInfo(id, c) == 0
            && IsOnlineStatus(c.status) && !ids.contains(id))
            ids << id;
    }
    return ids;
}

// Pane must exist for the index; panes past the initial grid exist only after SetPaneLayout has
// made them.
VideoPlaybackMgr* mgr(PlayBackForm& page, int pane)
{
    return page.Form()->oVideoPlay->Pane(pane)->GetPlaybackMgr();
}

// Collects, in journal order, the argument string of each journaled call named op; tests split it
// on ", " to check single arguments.
QStringList argsOf(const QString& op)
{
    QStringList out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c.args;
    return out;
}

// What the download dialog was given.
struct DownloadCall
{
    // Only the map keys are kept: the tests check which channels got through, not the record
    // contents.
    QList<CHN_ID> records;
    CRecordBean current;
    QList<CHN_ID> tags;
    QList<CHN_ID> locks;
    // Stays -1 until the factory records the type it was called with.
    int type = -1;
};

// Replaces the record download dialog factory for its own lifetime, so a test sees what the page
// would hand the download dialog without showing one. The lambda captures this, so the object must
// outlive any download triggered while it is installed, and each call appends one DownloadCall.
class FactoryDouble
{
public:
    FactoryDouble()
    {
        PlaybackDownloadDialogs::SetRecordDownloadFactory(
            [this](const QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>& records, const CRecordBean& current,
                   const std::map<CHN_ID, RECORDTAG_LIST>& tags, const std::map<CHN_ID, RECORDLOCK_LIST>& locks,
                   int type, QWidget* parent) -> QDialog* {
                DownloadCall c;
                c.records = records.keys();
                c.current = current;
                for (const auto& t : tags)
                    c.tags << t.first;
                for (const auto& l : locks)
                    c.locks << l.first;
                c.type = type;
                calls << c;
                // Parented to the widget the caller passes, so Qt deletes it with that parent.
                return new QDialog(parent);
            });
    }
    // Installing an empty factory leaves later code without a capture of this destroyed object.
    ~FactoryDouble() { PlaybackDownloadDialogs::SetRecordDownloadFactory({}); }
    QList<DownloadCall> calls;
};

// For screenshots (QV_SHOT_DIR set): the program's font and style sheet.
void applyProgramLook()
{
    // Without QV_SHOT_DIR the tests keep the default font and style.
    if (qEnvironmentVariableIsEmpty("QV_SHOT_DIR"))
        return;
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Noto Sans CJK SC"));
    qApp->setFont(QFont(QStringLiteral("Arial"), 12));
    // A missing or unreadable style sheet is skipped, leaving the default look.
    QFile qss(qvtest::sourceDir() + QStringLiteral("/res/style_quorvex.qss"));
    if (qss.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
}

// A page playing yesterday's recordings of the first channel on pane 0 from centre storage.
struct PlayingPage
{
    PlayBackForm page{1};
    // Set by start to the first online tree channel; stays -1 if start fails before that point.
    CHN_ID chn = -1;
    // Fixed when the object is built; tests derive times from it, such as at(day, 14, 0).
    QDate day = QDate::currentDate().addDays(-1);

    // Returns false instead of failing so the caller's QVERIFY reports it; each wait is bounded at
    // 10 s. The order matters: the window must be exposed before clicks, the date and checked
    // channel must be set before Query, and the device query's cache for the day must exist before
    // the centre is asked.
    bool start()
    {
        applyProgramLook();
        const PlayBackFormUi* f = page.Form();
        page.resize(1600, 900);
        page.show();
        if (!QTest::qWaitForWindowExposed(&page))
            return false;
        chn = treeChannels(page).value(0);
        f->oCalendar->SetDateTime(QDateTime(day, QTime(12, 0)));
        page.Form()->oGroupPanel->SetCheckedChannels({chn}, TREE_NODE_CHANNEL, true);
        QTest::mouseClick(f->btnQuery, Qt::LeftButton);
        // The query is done once pane 0's manager has cached any list for the day.
        if (!QTest::qWaitFor([&]() { return mgr(page, 0)->m_oRecordCache.contains(day); }, 10000))
            return false;
        // The query searched device storage only: the first request searches the centre (and plays its
        // day from 00:00:00); once the centre's list is cached a request plays at noon.
        const N_TIME_T noon = at(day, 12, 0);
        page.OnPlayRecord(noon, RECORD_SRC_E(1));
        // Waits for the centre's list to be cached, which makes the next request play at noon
        // rather than from midnight.
        if (!QTest::qWaitFor([&]() { return mgr(page, 0)->m_oRecordCache.value(day).contains(RECORD_SRC_E(1)); },
                             10000))
            return false;
        page.OnPlayRecord(noon, RECORD_SRC_E(1));
        // Playing counts only when the pane reports playback, the search result line and the
        // pane's manager both show source 1, and the position has reached noon; a pane still
        // playing from 00:00:00 fails the position check.
        const bool ok = QTest::qWaitFor(
            [&]() {
                int pos = 0;
                f->oSearchResult->GetPlayPos(pos);
                return f->oVideoPlay->Pane(0)->GetPlayStatus().playType >= 3
                    && f->oSearchResult->m_nCurPlaySrc == 1 && mgr(page, 0)->m_nPlaySrc == 1 && pos >= noon;
            },
            10000);
        // On timeout the four values are logged so a failure shows which condition was not met.
        if (!ok) {
            int pos = 0;
            f->oSearchResult->GetPlayPos(pos);
            qWarning() << "play type" << f->oVideoPlay->Pane(0)->GetPlayStatus().playType << "line source"
                       << f->oSearchResult->m_nCurPlaySrc << "pane source" << mgr(page, 0)->m_nPlaySrc << "pos" << pos;
        }
        return ok;
    }
};

} // namespace

class TestPlaybackDownloads : public QObject
{
    Q_OBJECT
private slots:
    void init() { login(); }

    // The first channel gets rights 0x3, which the download checks refuse, while the second keeps
    // admin rights. Records and tags are seeded for both and a lock for the allowed one only; the
    // dialog must receive the allowed channel alone in each list.
    void onlyPermittedChannelsReachTheDialog()
    {
        PlayBackForm page(1);
        const PlayBackFormUi* f = page.Form();
        const QList<CHN_ID> chans = treeChannels(page);
        const CHN_ID denied = chans.value(0), allowed = chans.value(1);
        SvcTesting::SetChannelRights(denied, 0x3);
        const QDate day = QDate::currentDate().addDays(-2);
        // The selected pane first: selecting refreshes the lists from its manager.
        f->oVideoPlay->SetSelPane(0);
        // The manager's channel, day and source become the download's current record.
        mgr(page, 0)->m_lChnId = allowed;
        mgr(page, 0)->m_oCurDate = day;
        mgr(page, 0)->m_nPlaySrc = 1;
        QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> records;
        for (CHN_ID c : {denied, allowed}) {
            CRecordBean r;
            r.chnId = c;
            r.source = 1;
            r.beginTime = at(day, 1, 0);
            r.endTime = at(day, 2, 0);
            records[c][RECORD_SRC_E(1)] = {r};
        }
        // Records and tags go straight into the views, with no service search.
        f->oRightPanel->m_pFileView->SetRecords(records);
        std::map<CHN_ID, RECORDTAG_LIST> tags;
        for (CHN_ID c : {denied, allowed}) {
            CPlaybackTagInfo t;
            t.chnId = c;
            t.tagId = "T";
            t.tagTime = at(day, 1, 30);
            t.tagName = "Door";
            tags[c] = {t};
        }
        f->oRightPanel->m_pTagView->SetTagMap(tags);
        CPlaybackLockInfo lock;
        lock.chnId = allowed;
        lock.lockId = "L";
        lock.startTime = at(day, 1, 0);
        lock.endTime = at(day, 1, 10);
        // Locks are set per channel and day, unlike records and tags, which take whole maps.
        f->oRightPanel->m_pLockFile->SetLocks(allowed, day, {lock});

        FactoryDouble factory;
        // Any dialog the click raises through UiSeam gets a default reply at once.
        UiSeam::Scoped seam([](const UiSeam::Request&) { return UiSeam::Reply{}; });
        // The bar's download covers the current channel's whole day: begin at(day, 0, 0), end
        // at(day, 23, 59, 59), type 0, source 1.
        f->oPlayCtrl->ui->btnDownload->click();
        QCOMPARE(factory.calls.size(), 1);
        const DownloadCall c = factory.calls.at(0);
        QCOMPARE(c.records, QList<CHN_ID>{allowed});
        QCOMPARE(c.tags, QList<CHN_ID>{allowed});
        QCOMPARE(c.locks, QList<CHN_ID>{allowed});
        QCOMPARE(c.current.chnId, allowed);
        QCOMPARE(c.current.source, 1);
        QCOMPARE(c.current.beginTime, at(day, 0, 0));
        QCOMPARE(c.current.endTime, at(day, 23, 59, 59));
        QCOMPARE(c.type, 0);

        // The pane's own download of a range goes the same way.
        emit f->oVideoPlay->Pane(0)->download_event(at(day, 3, 0), at(day, 4, 0));
        QCOMPARE(factory.calls.size(), 2);
        QCOMPARE(factory.calls.at(1).current.beginTime, at(day, 3, 0));
    }

    // Panes beyond the first layout are made when a layout needs them, and reach the page
    // as the first ones do.
    void paneMadeByALayoutReachesThePage_data()
    {
        // Each row pairs a layout with its last pane index: four panes end at 3, nine at 8,
        // sixteen at 15, and pane + 1 must not exist afterwards.
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("pane");
        QTest::newRow("first layout") << int(VIDEO_LAYOUT_4) << 3;
        QTest::newRow("nine") << int(VIDEO_LAYOUT_9) << 8;
        QTest::newRow("sixteen") << int(VIDEO_LAYOUT_16) << 15;
    }
    void paneMadeByALayoutReachesThePage()
    {
        QFETCH(int, layout);
        QFETCH(int, pane);
        PlayBackForm page(1);
        const PlayBackFormUi* f = page.Form();
        // The initial grid has no fifth pane, so panes 4 and up exist only through SetPaneLayout.
        QVERIFY(!f->oVideoPlay->Pane(4));
        f->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_E(layout));
        QVERIFY(f->oVideoPlay->Pane(pane));
        QVERIFY(!f->oVideoPlay->Pane(pane + 1));
        const CHN_ID chn = treeChannels(page).value(0);
        // A denied channel makes the refusal popup prove that the new pane's download_event
        // reaches the page's permission check.
        SvcTesting::SetChannelRights(chn, 0x3);
        f->oVideoPlay->SetSelPane(pane);
        mgr(page, pane)->m_lChnId = chn;
        // Catches message boxes shown while in scope; texts() lists them in order.
        qvtest::PopCatcher pops;
        emit f->oVideoPlay->Pane(pane)->download_event(at(QDate::currentDate(), 1, 0), at(QDate::currentDate(), 2, 0));
        QCOMPARE(pops.texts(), QStringList{"You do not have permission for this operation."});
    }

    // With rights 0x3 neither the bar button nor the pane's signal may reach the factory; each
    // shows one refusal, giving two texts. GetSelSmartChn moves the page's selection to another
    // channel, so the refusal must come from the pane manager's channel.
    void channelWithoutTheRightOpensNothing()
    {
        PlayBackForm page(1);
        const PlayBackFormUi* f = page.Form();
        const CHN_ID chn = treeChannels(page).value(0);
        SvcTesting::SetChannelRights(chn, 0x3);
        FactoryDouble factory;
        f->oVideoPlay->SetSelPane(0);
        mgr(page, 0)->m_lChnId = chn;
        // The favourites may have moved the page's channel elsewhere: the pane's channel counts.
        page.GetSelSmartChn(treeChannels(page).value(1));
        qvtest::PopCatcher pops;
        f->oPlayCtrl->ui->btnDownload->click();
        emit f->oVideoPlay->Pane(0)->download_event(at(QDate::currentDate(), 1, 0), at(QDate::currentDate(), 2, 0));
        QCOMPARE(pops.texts(), (QStringList{"You do not have permission for this operation.",
                                            "You do not have permission for this operation."}));
        QCOMPARE(factory.calls.size(), 0);

        // Without a factory a permitted download does nothing after its checks.
        PlaybackDownloadDialogs::SetRecordDownloadFactory({});
        SvcTesting::SetChannelRights(chn, -1);
        int dialogs = 0;
        UiSeam::Scoped seam([&dialogs](const UiSeam::Request&) {
            ++dialogs;
            return UiSeam::Reply{};
        });
        f->oPlayCtrl->ui->btnDownload->click();
        QCOMPARE(dialogs, 0);
    }
};
QV_TEST_CLASS(TestPlaybackDownloads)

class TestPlaybackTagsAndLocks : public QObject
{
    Q_OBJECT
private slots:
    void init() { login(); }

    // One playing page takes a quick tag from the bar, then named tags through the dialog, then
    // the pause rules, then the refusal for recordings outside centre storage.
    void quickAndNamedTags()
    {
        PlayingPage p;
        QVERIFY(p.start());
        const PlayBackFormUi* f = p.page.Form();
        PlaybackTagView* view = f->oRightPanel->m_pTagView;
        const QString shots = qEnvironmentVariable("QV_SHOT_DIR");
        if (!shots.isEmpty()) {
            // Opening the file section first puts the record list into right_files.png.
            f->oRightPanel->OnBtnRecFileClicked(true);
            QTest::qWait(300);
            f->oRightPanel->grab().save(shots + QStringLiteral("/right_files.png"));
            p.page.grab().save(shots + QStringLiteral("/page_playing.png"));
        }
        int pos = 0;
        f->oSearchResult->GetPlayPos(pos);
        // Clearing the journal makes the AvAddChnTag count refer to this click alone.
        SvcTesting::ClearJournal();
        f->oPlayCtrl->ui->btnTag->click();
        QTRY_COMPARE(argsOf(QStringLiteral("AvAddChnTag")).size(), 1);
        // Quick tag arguments, split on ", ": channel, source "1", a time within 5 s of the
        // position read just before, and the default name TAG.
        const QStringList added = argsOf(QStringLiteral("AvAddChnTag")).at(0).split(QStringLiteral(", "));
        QCOMPARE(added.at(0).toLongLong(), qlonglong(p.chn));
        QCOMPARE(added.at(1), QStringLiteral("1"));
        QVERIFY(qAbs(added.at(2).toLongLong() - pos) <= 5);
        QCOMPARE(added.at(3), QStringLiteral("TAG"));
        // The new tag shows selected in the tag list, which is now the panel's open section.
        QTRY_VERIFY(view->Model()->GetCurrentItem() && view->Model()->GetCurrentItem()->bean.text == "TAG");
        QVERIFY(view->isVisibleTo(f->oRightPanel));
        QVERIFY(std::any_of(f->oSearchResult->TagList().begin(), f->oSearchResult->TagList().end(),
                            [](const CPlaybackTagInfo& t) { return t.tagName == "TAG"; }));

        // The tag refresh clears the play marker until the next poll of the play time.
        QTRY_VERIFY([&]() {
            int t = 0;
            f->oSearchResult->GetPlayPos(t);
            return t > 0;
        }());

        // A named tag pauses the playing pane while the dialog is open and resumes it after.
        SvcTesting::ClearJournal();
        QStringList duringDialog;
        {
            // Runs while the dialog would be open: it types the name Gate and answers with result
            // 1, as an accepted dialog would.
            UiSeam::Scoped seam([&duringDialog](const UiSeam::Request& r) {
                duringDialog = SvcTesting::JournalOps();
                auto* d = qobject_cast<PlaybackCustomTag*>(r.dialog);
                d->Form()->lineEdit_tagName->setText(QStringLiteral("Gate"));
                return UiSeam::Reply{1, {}, {}, {}, nullptr};
            });
            f->oPlayCtrl->ui->btnTagDetail->click();
        }
        QTRY_VERIFY(argsOf(QStringLiteral("AvAddChnTag")).size() == 1);
        QVERIFY(argsOf(QStringLiteral("AvAddChnTag")).at(0).endsWith(QStringLiteral(", Gate")));
        // Exactly two pause calls: last argument 1 before the dialog and 0 after it.
        QTRY_VERIFY(argsOf(QStringLiteral("AvPausePlay")).size() == 2);
        QVERIFY(argsOf(QStringLiteral("AvPausePlay")).at(0).endsWith(QStringLiteral(", 1")));
        QVERIFY(argsOf(QStringLiteral("AvPausePlay")).at(1).endsWith(QStringLiteral(", 0")));
        QTRY_VERIFY(view->Model()->GetCurrentItem() && view->Model()->GetCurrentItem()->bean.text == "Gate");
        if (!shots.isEmpty()) {
            QTest::qWait(300);
            f->oRightPanel->grab().save(shots + QStringLiteral("/right_tags.png"));
        }

        // A pane that was paused before the dialog stays paused after it.
        SvcTesting::ClearJournal();
        // After this call the pane must report paused, which the waits below confirm before the
        // dialog opens.
        p.page.OnPausePlay(false);
        QTRY_COMPARE(argsOf(QStringLiteral("AvPausePlay")).size(), 1);   // the pane's status may still be the dialog's
        QTRY_COMPARE(f->oVideoPlay->Pane(0)->GetPlayStatus().paused, 1);
        SvcTesting::ClearJournal();
        {
            // Reply result 0 cancels the dialog: no tag is added and, as the pane was already
            // paused, no pause or resume is sent.
            UiSeam::Scoped seam([](const UiSeam::Request&) { return UiSeam::Reply{0, {}, {}, {}, nullptr}; });
            f->oPlayCtrl->ui->btnTagDetail->click();
        }
        QTest::qWait(50);
        QCOMPARE(argsOf(QStringLiteral("AvPausePlay")).size(), 0);
        QCOMPARE(argsOf(QStringLiteral("AvAddChnTag")).size(), 0);

        // Recordings not on centre storage take no tag.
        f->oSearchResult->SetCurPlaySrc(2);
        SvcTesting::ClearLog();
        f->oPlayCtrl->ui->btnTag->click();
        QTest::qWait(50);
        QCOMPARE(argsOf(QStringLiteral("AvAddChnTag")).size(), 0);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Dev tag record not support"), 2));
    }

    // record_cut on pane 0 checks the download right: rights 0x3 give a refusal and no
    // setDownloadBeginTime signal, rights -1 give exactly one signal. Pane 16 is past the last
    // index of even the sixteen-pane layout, 15, so OnRecordCut logs it as invalid.
    void clipNeedsTheDownloadRight()
    {
        PlayingPage p;
        QVERIFY(p.start());
        VideoPlaybackMgr* m = mgr(p.page, 0);
        QSignalSpy begun(m, &VideoPlaybackMgr::setDownloadBeginTime);
        SvcTesting::SetChannelRights(p.chn, 0x3);
        {
            qvtest::PopCatcher pops;
            emit p.page.Form()->oVideoPlay->Pane(0)->record_cut(true, 0);
            QCOMPARE(pops.texts(), QStringList{"You do not have permission for this operation."});
        }
        QCOMPARE(begun.count(), 0);
        SvcTesting::SetChannelRights(p.chn, -1);
        emit p.page.Form()->oVideoPlay->Pane(0)->record_cut(true, 0);
        QCOMPARE(begun.count(), 1);
        // A pane index outside the grid is logged.
        SvcTesting::ClearLog();
        p.page.OnRecordCut(true, 16);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Invalid pane [16]"), 3));
    }

    // OnSetRecordLock opens the lock detail dialog for 600 s from 14:00. Inside the seam an end 9
    // s after begin is refused with a message and keeps the dialog open, and 10 s is accepted. The
    // stored lock must appear under the channel row with the centre lock icon, selected and
    // visible, and on the time line.
    void lockDetailsAndUnlock()
    {
        PlayingPage p;
        QVERIFY(p.start());
        const PlayBackFormUi* f = p.page.Form();
        PlaybackLockFile* list = f->oRightPanel->m_pLockFile;
        const N_TIME_T begin = at(p.day, 14, 0);
        QStringList refused;
        int asked = 0;
        {
            // Runs once while the dialog is up; d->result() after the second OK is passed back as
            // the dialog's outcome.
            UiSeam::Scoped seam([&](const UiSeam::Request& r) {
                auto* d = qobject_cast<PlaybackLockDetail*>(r.dialog);
                ++asked;
                qvtest::PopCatcher pops;
                // 9 s is refused and keeps the dialog; 10 s is taken.
                d->Form()->oEndDateTime->setDateTime(QDateTime::fromSecsSinceEpoch(begin + 9));
                QTest::mouseClick(d->Form()->btnOK, Qt::LeftButton);
                refused = pops.texts();
                d->Form()->oEndDateTime->setDateTime(QDateTime::fromSecsSinceEpoch(begin + 10));
                QTest::mouseClick(d->Form()->btnOK, Qt::LeftButton);
                return UiSeam::Reply{d->result(), {}, {}, {}, nullptr};
            });
            p.page.OnSetRecordLock(begin, begin + 600);
        }
        QCOMPARE(asked, 1);
        QCOMPARE(refused, QStringList{"The minimum recording length is 10 seconds."});
        QTRY_COMPARE(argsOf(QStringLiteral("AvAddRecordLock")).size(), 1);
        const QString d = p.day.toString(QStringLiteral("yyyy/MM/dd"));
        // Row text is date, two spaces, start time, a tilde, then date, two spaces and end time,
        // e.g. "yyyy/MM/dd  14:00:00~yyyy/MM/dd  14:00:10".
        const QString text = d + "  14:00:00~" + d + "  14:00:10";
        TreeModel* m = list->Model();
        // Searches only the children of the first top-level row, the channel's, and returns an
        // invalid index when the lock row is absent.
        auto row = [&]() -> QModelIndex {
            const QModelIndex chnRow = m->index(0, 0);
            for (int r = 0; r < m->rowCount(chnRow); ++r)
                if (TreeModel::ItemFromIndex(m->index(r, 0, chnRow))->bean.text == text)
                    return m->index(r, 0, chnRow);
            return QModelIndex();
        };
        QTRY_VERIFY(row().isValid());
        QCOMPARE(TreeModel::ToId(TreeModel::ItemFromIndex(m->index(0, 0))->bean.value), qlonglong(p.chn));
        QCOMPARE(TreeModel::ItemFromIndex(row())->icon, QStringLiteral(":/pic/button/center_lock.png"));
        QCOMPARE(list->Tree()->currentIndex(), row());
        QVERIFY(list->isVisibleTo(f->oRightPanel));
        // The time line shows the span as a begin/end pair, begin to begin + 10.
        QCOMPARE(f->oSearchResult->m_oShowLock, qMakePair(begin, begin + 10));
        if (!qEnvironmentVariableIsEmpty("QV_SHOT_DIR")) {
            QTest::qWait(300);
            f->oRightPanel->grab().save(qEnvironmentVariable("QV_SHOT_DIR") + QStringLiteral("/right_locks.png"));
        }

        // Stored, it reopens read only with "Close".
        {
            int result = -1;
            // Result is 1 only if the reopened dialog hides OK, labels its cancel button Close and
            // makes the begin time read only.
            UiSeam::Scoped check([&result](const UiSeam::Request& r) {
                auto* dlg = qobject_cast<PlaybackLockDetail*>(r.dialog);
                result = dlg && dlg->Form()->btnOK->isHidden()
                        && dlg->Form()->btnCancel->text() == QLatin1String("Close")
                        && dlg->Form()->oBeginDateTime->isReadOnly();
                return UiSeam::Reply{};
            });
            QTest::mouseClick(list->Form()->btnDetail, Qt::LeftButton);
            QCOMPARE(result, 1);
        }

        // Unlock removes it from the list, the time line and the service.
        SvcTesting::ClearJournal();
        // The unlock must reach the journaled service delete, the list row and the search result's
        // lock list.
        QTest::mouseClick(list->Form()->btnUnlock, Qt::LeftButton);
        QTRY_COMPARE(argsOf(QStringLiteral("AvDeleteReordLock")).size(), 1);
        QTRY_VERIFY(!row().isValid());
        QVERIFY(std::none_of(f->oSearchResult->LockList().begin(), f->oSearchResult->LockList().end(),
                             [&](const CPlaybackLockInfo& l) { return l.startTime == begin; }));
        RECORDLOCK_LIST stored;
        // A fresh search of source 1 over the whole day, where result 0 is success, confirms the
        // service no longer holds the lock.
        QCOMPARE(CServiceManager::GetInstance()->AvSearchLockedRecord(p.chn, at(p.day, 0, 0), at(p.day, 23, 59, 59), 1,
                                                                      stored),
                 0);
        QVERIFY(std::none_of(stored.begin(), stored.end(),
                             [&](const CPlaybackLockInfo& l) { return l.startTime == begin; }));
    }
};
QV_TEST_CLASS(TestPlaybackTagsAndLocks)

// Motion search of the channel over yesterday, chosen and started as an operator does.
static bool searchMotionOfYesterday(PlayBackForm& page, CHN_ID chn)
{
    const PlayBackFormUi* f = page.Form();
    if (!f->oRcdType->SelectValue(300))
        return false;
    emit f->oRcdType->activated(f->oRcdType->currentIndex());
    page.GetSelSmartChn(chn);
    f->oCalendar->SetDateTime(QDateTime(QDate::currentDate().addDays(-1), QTime(12, 0)));
    QTest::mouseClick(f->btnQuery, Qt::LeftButton);
    return true;
}

class TestPlaybackSmartSearch : public QObject
{
    Q_OBJECT
private:
    // Calls the motion search directly for source 1 over the whole day with a 396-cell mask; a
    // copy is passed because the call takes a non-const pointer.
    static RECORD_LIST search(CHN_ID chn, const QDate& day, const QVector<N_BOOL>& cells)
    {
        RECORD_LIST out;
        QVector<N_BOOL> copy = cells;
        CServiceManager::GetInstance()->AvSmartRecordSearch(chn, 1, at(day, 0, 0), at(day, 23, 59, 59), copy.data(), 4,
                                                            out);
        return out;
    }
    // Begin times as decimal strings, so hit lists can be sorted and compared.
    static QStringList begins(const RECORD_LIST& l)
    {
        QStringList out;
        for (const CRecordBean& r : l)
            out << QString::number(r.beginTime);
        return out;
    }

private slots:
    void init() { login(); }

    // Looks up to six days back for a channel with two or more motion recordings under the full
    // mask. It then checks that an empty mask finds nothing and that twelve disjoint blocks
    // together find exactly the full-mask hits.
    void searchFindsOnlyMarkedBlocks()
    {
        // A channel and day with at least two motion recordings on centre storage.
        PlaybackVideoChnPanel tree;
        QList<CHN_ID> chans;
        {
            auto* model = static_cast<TreeModel*>(tree.findChild<TreeViewEx*>()->model());
            QList<TreeItem*> all;
            model->GetAllItems(nullptr, all);
            for (TreeItem* i : all)
                if (i->bean.nodeType == TREE_NODE_CHANNEL)
                    chans << TreeModel::ToId(i->bean.value);
        }
        // 396 cells are 18 rows of 22 columns, index r * 22 + c; all ones marks the whole picture.
        const QVector<N_BOOL> whole(396, 1);
        CHN_ID chn = -1;
        QDate day;
        RECORD_LIST all;
        // back runs from 1 to 6, and the outer loop stops once a day has matched.
        for (int back = 1; back < 7 && chn == -1; ++back) {
            for (CHN_ID c : chans) {
                all = search(c, QDate::currentDate().addDays(-back), whole);
                if (all.size() >= 2) {
                    chn = c;
                    day = QDate::currentDate().addDays(-back);
                    break;
                }
            }
        }
        QVERIFY(chn != -1);
        QVERIFY(search(chn, day, QVector<N_BOOL>(396, 0)).empty());
        // Each recording moves in a block of its own: the twelve blocks split the hits.
        QStringList found;
        int blocksWithHits = 0;
        // Blocks are 3 bands of 6 rows and 4 column ranges cut at bx * 22 / 4 with integer
        // division: columns 0-4, 5-10, 11-15 and 16-21, so each cell is in one block. E.g. by 1,
        // bx 2 covers rows 6-11 and columns 11-15, first cell 6 * 22 + 11 = 143.
        for (int by = 0; by < 3; ++by) {
            for (int bx = 0; bx < 4; ++bx) {
                QVector<N_BOOL> cells(396, 0);
                for (int r = by * 6; r < by * 6 + 6; ++r)
                    for (int c = bx * 22 / 4; c < (bx + 1) * 22 / 4; ++c)
                        cells[r * 22 + c] = 1;
                const QStringList hits = begins(search(chn, day, cells));
                blocksWithHits += hits.isEmpty() ? 0 : 1;
                found += hits;
            }
        }
        // Sorted because blocks are searched in grid order, not time order; a recording found by
        // two blocks would appear twice and fail the comparison.
        found.sort();
        QStringList expected = begins(all);
        expected.sort();
        QCOMPARE(found, expected);
        QVERIFY(blocksWithHits >= 2);
        // The journal lists the marked cells.
        QVector<N_BOOL> two(396, 0);
        two[5] = two[300] = 1;
        SvcTesting::ClearJournal();
        search(chn, day, two);
        QVERIFY(SvcTesting::Journal().last().args.endsWith(QStringLiteral(", 5,300")));
    }

    // The first motion search from the page sends all 396 cells. With drawing on, a drag over pane
    // 0 marks a rectangle, and the next search must send exactly those cell indexes, comma-joined
    // in ascending order.
    void drawnAreaReachesTheSearch()
    {
        applyProgramLook();
        PlayBackForm page(1);
        page.resize(1400, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const PlayBackFormUi* f = page.Form();
        SvcTesting::ClearJournal();
        QVERIFY(searchMotionOfYesterday(page, treeChannels(page).value(0)));
        QCOMPARE(page.PlaybackType(), 300);
        QTRY_COMPARE(argsOf(QStringLiteral("AvSmartRecordSearch")).size(), 1);
        // The last ", "-separated argument is the cell list; split on commas it must give 396
        // entries.
        QCOMPARE(argsOf(QStringLiteral("AvSmartRecordSearch")).at(0).section(QStringLiteral(", "), -1).split(',').size(),
                 396);
        VideoPlay* pane = f->oVideoPlay->Pane(0);
        QTRY_VERIFY(pane->GetPlayStatus().playType == 3 || pane->GetPlayStatus().playType == 4);

        // The motion playback opens drawing and the bar shows it; a drag over the pane marks a rectangle of cells.
        QTRY_VERIFY(page.SmartSearch()->m_bDrawing);
        QVERIFY(f->oPlayCtrl->ui->btnSmartEdit->isChecked());
        // The bar's button finishes drawing and starts it again.
        f->oPlayCtrl->ui->btnSmartEdit->click();
        QVERIFY(!page.SmartSearch()->m_bDrawing);
        f->oPlayCtrl->ui->btnSmartEdit->click();
        QVERIFY(page.SmartSearch()->m_bDrawing);
        // Clearing every cell first leaves only the dragged rectangle marked.
        page.SmartSearch()->SetAllCells(false);
        // The drag runs from a tenth of the pane to 40% across and halfway down, so more than one
        // cell and fewer than all must be marked.
        const QPoint from(pane->width() / 10, pane->height() / 10);
        const QPoint to(pane->width() * 4 / 10, pane->height() / 2);
        QTest::mousePress(pane, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(pane, to);
        QTest::mouseRelease(pane, Qt::LeftButton, Qt::NoModifier, to);
        QStringList marked;
        for (int i = 0; i < 396; ++i)
            if (page.SmartSearch()->GetCells()[i])
                marked << QString::number(i);
        QVERIFY(marked.size() > 1 && marked.size() < 396);
        SvcTesting::ClearJournal();
        f->oPlayCtrl->ui->btnSmartSearch->click();
        QTRY_COMPARE(argsOf(QStringLiteral("AvSmartRecordSearch")).size(), 1);
        QCOMPARE(argsOf(QStringLiteral("AvSmartRecordSearch")).at(0).section(QStringLiteral(", "), -1),
                 marked.join(','));
        if (!qEnvironmentVariableIsEmpty("QV_SHOT_DIR")) {
            if (!page.SmartSearch()->m_bDrawing)
                f->oPlayCtrl->ui->btnSmartEdit->click();
            QTest::qWait(1500);
            page.grab().save(qEnvironmentVariable("QV_SHOT_DIR") + QStringLiteral("/smart_page.png"));
        }
    }

    // "Clear All" and then closing the tab: the next motion search on the page looks at the whole
    // picture again, and the service is told so at the close.
    void closedPageSearchesTheWholeArea()
    {
        // Round 0 searches, clears the area and closes the page; ClosePage must stop drawing and
        // send a 396-cell pane status. Round 1 searches again on the same page and must send all
        // 396 cells, not the cleared area.
        applyProgramLook();
        PlayBackForm page(1);
        page.resize(1400, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const PlayBackFormUi* f = page.Form();
        const CHN_ID chn = treeChannels(page).value(0);
        for (int round = 0; round < 2; ++round) {
            SvcTesting::ClearJournal();
            QVERIFY(searchMotionOfYesterday(page, chn));
            QTRY_COMPARE(argsOf(QStringLiteral("AvSmartRecordSearch")).size(), 1);
            QCOMPARE(argsOf(QStringLiteral("AvSmartRecordSearch")).at(0).section(QStringLiteral(", "), -1).split(',').size(),
                     396);
            // The second round checks only the search, so it stops before clearing.
            if (round == 1)
                break;
            QTRY_VERIFY(page.SmartSearch()->m_bDrawing);
            // Clear is pressed only once the bar has enabled it.
            QTRY_VERIFY(f->oPlayCtrl->ui->btnSmartClear->isEnabled());
            f->oPlayCtrl->ui->btnSmartClear->click();
            QVERIFY(page.SmartSearch()->IsAreaEmpty());
            SvcTesting::ClearJournal();
            page.ClosePage();
            QVERIFY(!page.SmartSearch()->m_bDrawing);
            QVERIFY(!argsOf(QStringLiteral("AvSetSmartPaneStatus")).isEmpty());
            QCOMPARE(argsOf(QStringLiteral("AvSetSmartPaneStatus")).last().section(QStringLiteral(", "), -1).split(',').size(),
                     396);
        }
    }

    // While the area is drawn, hovering the pane shows the strip's close button but never the
    // control bar, which would cover the grid's bottom row.
    void hoverWhileDrawingKeepsTheBarHidden()
    {
        // Leave and Enter are sent directly, with the cursor moved to agree, so the pane's hover
        // handling runs without real pointer motion. While drawing, Enter shows the strip's close
        // button but keeps the bar hidden, and RefreshPlayStatus must not show it either; once
        // drawing ends the same Enter shows the bar.
        applyProgramLook();
        PlayBackForm page(1);
        page.resize(1400, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const PlayBackFormUi* f = page.Form();
        QVERIFY(searchMotionOfYesterday(page, treeChannels(page).value(0)));
        VideoPlay* pane = f->oVideoPlay->Pane(0);
        QTRY_VERIFY(pane->GetPlayStatus().playing != 0);
        QTRY_VERIFY(page.SmartSearch()->m_bDrawing);
        auto* bar = pane->findChild<VideoPlayCtrl*>();
        auto* strip = pane->findChild<VideoPlayStatus*>();
        QVERIFY(bar && strip);
        QCursor::setPos(page.mapToGlobal(QPoint(page.width() - 2, page.height() - 2)));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(pane, &leave);
        QTRY_VERIFY(bar->isHidden());
        QCursor::setPos(pane->mapToGlobal(pane->rect().center()));
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(pane, &enter);
        QVERIFY(strip->IsCloseVisible());
        QVERIFY(bar->isHidden());
        // Nor does a refresh of the pane's state while the pointer stays.
        pane->RefreshPlayStatus();
        QVERIFY(bar->isHidden());
        // Drawing finished, the same hover brings the bar.
        f->oPlayCtrl->ui->btnSmartEdit->click();
        QVERIFY(!page.SmartSearch()->m_bDrawing);
        QApplication::sendEvent(pane, &enter);
        QVERIFY(!bar->isHidden());
    }
};
QV_TEST_CLASS(TestPlaybackSmartSearch)

class TestPlaybackOperatorRights : public QObject
{
    Q_OBJECT
private slots:
    void entranceCameraRefusesADownload()
    {
        // This class has no init, so it resets and logs in as operator1 itself.
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("operator1")), 0);
        PlayBackForm page(1);
        CHN_ID entrance = -1;
        // The channel named Entrance Camera is found by probing ids 1 to 99999 with GetChnInfo;
        // the search stops at the first match.
        for (CHN_ID id = 1; id < 100000 && entrance == -1; ++id) {
            CChannelBean c;
            if (CServiceManager::GetInstance()->GetChnInfo(id, c) == 0 && c.name == "Entrance Camera")
                entrance = id;
        }
        QVERIFY(entrance != -1);
        FactoryDouble factory;
        page.Form()->oVideoPlay->SetSelPane(0);
        mgr(page, 0)->m_lChnId = entrance;
        qvtest::PopCatcher pops;
        page.Form()->oPlayCtrl->ui->btnDownload->click();
        QCOMPARE(pops.texts(), QStringList{"You do not have permission for this operation."});
        QCOMPARE(factory.calls.size(), 0);
    }
};
QV_TEST_CLASS(TestPlaybackOperatorRights)

#include "tst_playback_actions.moc"
