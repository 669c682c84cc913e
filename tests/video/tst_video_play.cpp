/*
 * Drives VideoPlay panes end to end against the SvcTesting service. Each test resets that service
 * and logs in as admin, acts on a pane, then checks the result in three places: the journal of
 * service calls, the log lines and the pane's own widgets. The helpers in the anonymous namespace
 * format window handles the way the journal writes them, filter the journal by operation, record
 * pane events under a mutex, and list the visible bar buttons and strip icons. Play calls and
 * event handling run off the GUI thread, so most checks wait with QTRY, and each call's guiThread
 * flag shows which thread made it. A test clears the journal just before the action it measures,
 * so earlier calls are not counted.
 */
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_rec_org.h"
#include "svc_testing.h"
#include "svc_testing_org.h"
#include "txt_errcode.h"
#include "video_back_thread.h"
#include "video_custom_slider.h"
#include "video_play.h"
#include "video_play_ctrl.h"
#include "video_play_status.h"
#include "video_play_status_bean.h"
#include "video_playback_mgr.h"
#include "video_seq_display.h"
#include <QDir>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <memory>

namespace {

constexpr CHN_ID kLobby = 110;      // plain camera, two streams
constexpr CHN_ID kCorridor = 111;   // camera with audio
constexpr CHN_ID kPtz = 113;
constexpr CHN_ID kFisheye = 114;
constexpr CHN_ID kRecorderCam = 102; // its recorder has an alarm output
constexpr CHN_ID kOffline = 117;    // "Archive Camera", status 2001
// A rights mask holding every bit of 0x3FFFF except bit 0. The live-right tests give it to a
// channel, and the service must then refuse to play that channel.
constexpr int kNoLiveRight = 0x3FFFF & ~0x1;
constexpr COMMON_ID kEntranceRound = 1;   // seeded: 10 s, channels 102, 103, 110, 170
// initTestCase exports this constant and init logs in with it, so the two must stay the same
// value.
const char* const kAdminPw = "Adm1n-secret";

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Formats a handle the way journal arguments show it: "0x" followed by lowercase hex with no
// padding, so handle 0x1a2b becomes "0x1a2b". Log lines use the same hex without the prefix (see
// sequenceCycles).
QString hwndArg(N_HWND h)
{
    return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(h), 16);
}

// Calls of one operation, in journal order.
QVector<SvcTesting::Call> callsOf(const QString& op)
{
    // Builds a filtered copy of the journal. It is empty when the operation was never called.
    QVector<SvcTesting::Call> out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c;
    return out;
}

// Pane events of group 13 as the service raised them.
class PaneEvents : public IObserver<CEventBean>
{
public:
    // Attaching in the constructor and detaching in the destructor bounds the recording to the
    // object's lifetime. The mutex exists because Update is called by the service while has() runs
    // on the test thread.
    PaneEvents() { svcm()->AttachServiceEvent(this, EVENT_GROUP_PANE); }
    ~PaneEvents() override { svcm()->DetachServiceEvent(this, EVENT_GROUP_PANE); }
    void Update(CEventBean* e) override
    {
        QMutexLocker l(&m_mutex);
        m_events << *e;
    }
    // Matches an event by type, by field A compared with the handle as an integer, and by field B.
    // For example, has(63, wnd, 2026) finds event 63 raised for wnd with code 2026.
    bool has(int type, N_HWND h, long long b) const
    {
        QMutexLocker l(&m_mutex);
        const long long a = static_cast<long long>(reinterpret_cast<quintptr>(h));
        for (const CEventBean& e : m_events)
            if (e.type == type && e.A == a && e.B == b)
                return true;
        return false;
    }

private:
    mutable QMutex m_mutex;
    QVector<CEventBean> m_events;
};

// Object names differ from member names, so btnSnap appears as "Snapshot". The result follows the
// order of this initializer list, and the expected lists in capabilitiesDriveBarAndStrip are
// written in that same order.
QStringList shownButtons(VideoPlay& pane)
{
    QStringList out;
    const Ui_VideoPlayCtrl* u = pane.GetPlayCtrl()->ui;
    for (QPushButton* b : {u->btnPlay, u->btnSnap, u->btnRec, u->btnFisheye, u->btnPtz, u->btnZoom, u->btnCut,
                           u->btnSound, u->btnIntercom, u->btnPlayBack, u->btnStop, u->btnAlarmOut,
                           u->btnImageEnhance, u->btnSpeed})
        if (!b->isHidden())
            out << b->objectName();
    return out;
}

// Returns an empty list when no status icon is visible.
QStringList shownStripIcons(VideoPlay& pane)
{
    QStringList out;
    const Ui_VideoPlayStatus* u = pane.GetStatusStrip()->ui;
    for (QWidget* w : {static_cast<QWidget*>(u->labelInstant), static_cast<QWidget*>(u->labelPauseing),
                       static_cast<QWidget*>(u->labelRecStatus), static_cast<QWidget*>(u->labelIntercom)})
        if (!w->isHidden())
            out << w->objectName();
    return out;
}

QWidget* child(VideoPlay& pane, const char* name)
{
    return pane.findChild<QWidget*>(QLatin1String(name));
}

// Number of distinct colours on a coarse grid of the image.
int colours(const QImage& img)
{
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            seen.insert(img.pixel(x, y));
    return seen.size();
}

// sendEvent delivers the Enter event synchronously, so hover handling has finished before the
// caller checks the bar, with no wait needed.
void enter(QWidget* w)
{
    QEvent e(QEvent::Enter);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestVideoPlay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw); }
    void init()
    {
        // The reset comes before the login, so each test starts a fresh session on a reset
        // service. The login must return 0 or the test stops here.
        SvcTesting::Reset();
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPw, 0), 0);
    }
    void cleanup() { svcm()->SessionLogout(); }

    // The worker plays, the service reports 62, the pane shows live video.
    void playLiveThroughWorker()
    {
        VideoPlay pane(true, 0, 0);
        pane.resize(640, 360);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QSignalSpy refreshed(&pane, &VideoPlay::refresh_status);
        // Cleared after construction, so only the calls made by PlayLive are counted below.
        SvcTesting::ClearJournal();
        QVERIFY(colours(pane.grab().toImage()) <= 2);   // idle: background and border

        pane.PlayLive(kLobby, 255);
        // In these tests, playType 2 means live video is playing, 1 means the play failed and the
        // pane is dead, and 0 means idle.
        QTRY_COMPARE(pane.GetPlayStatus().playType, 2);
        QVERIFY(refreshed.count() >= 1);
        const auto plays = callsOf("AvPlayLive");
        QCOMPARE(plays.size(), 1);
        // The play ran on the pane's worker thread, not on the GUI thread.
        QVERIFY(!plays[0].guiThread);
        // The third argument is the stream value 255, passed through unchanged.
        QCOMPARE(plays[0].args, QStringLiteral("%1, %2, 255").arg(kLobby).arg(hwndArg(pane.GetPlayWnd())));
        QCOMPARE(pane.GetPlayStatus().chnId, kLobby);
        QCOMPARE(pane.toolTip(), QStringLiteral("Lobby Camera"));
        QVERIFY(!child(pane, "label")->isHidden());
        QVERIFY(child(pane, "oNoVideo")->isHidden());

        // Frames arrive asynchronously, so the test waits until the grabbed image shows more than
        // the idle colours.
        QTRY_VERIFY(colours(pane.grab().toImage()) > 4);
    }

    void idlePaneShowsPlaceholderAndWindowTip()
    {
        VideoPlay pane(true, 0, 0);
        QCOMPARE(pane.toolTip(), QStringLiteral("Window1"));
        QVERIFY(!child(pane, "oNoVideo")->isHidden());
        QVERIFY(child(pane, "label")->isHidden());
        QVERIFY(child(pane, "oPlayRec")->isHidden());
        QVERIFY(pane.GetPlayCtrl()->isHidden());
        QVERIFY(pane.GetStatusStrip()->isHidden());
        QCOMPARE(child(pane, "playbackInVideoSlider")->objectName(), QStringLiteral("playbackInVideoSlider"));

        // Both 64 and -1 are out of range and are ignored, so the index stays 0. The tooltip is
        // "Window" plus the index plus one, so index 63 gives "Window64".
        pane.SetPaneIndex(64);
        pane.SetPaneIndex(-1);
        QCOMPARE(pane.GetPaneIndex(), 0);
        QCOMPARE(pane.toolTip(), QStringLiteral("Window1"));
        pane.SetPaneIndex(63);
        QCOMPARE(pane.toolTip(), QStringLiteral("Window64"));
    }

    // An idle playback pane with a channel but no recordings that day says "No Video".
    void idlePlaybackPaneSaysNoVideo()
    {
        VideoPlay pane(false, 0, 1);
        // Sets the channel directly, then ResetPanel recomputes the idle look. With a channel set,
        // the label reads "No Video" in place of the placeholder.
        pane.GetPlaybackMgr()->m_lChnId = kLobby;
        pane.ResetPanel();
        QVERIFY(!child(pane, "label")->isHidden());
        QCOMPARE(qobject_cast<QLabel*>(child(pane, "label"))->text(), QStringLiteral("No Video"));
        QVERIFY(child(pane, "oNoVideo")->isHidden());
    }

    // The idle text is no error: once the pane plays, its label is empty.
    void noVideoLeavesWhenThePanePlays_data()
    {
        QTest::addColumn<bool>("stopFirst");
        QTest::newRow("play on the idle pane") << false;
        QTest::newRow("stop and play") << true;
    }
    void noVideoLeavesWhenThePanePlays()
    {
        QFETCH(bool, stopFirst);
        VideoPlay pane(false, 0, 1);
        pane.resize(400, 300);
        pane.show();
        pane.GetPlaybackMgr()->m_lChnId = kLobby;
        pane.ResetPanel();
        auto* label = qobject_cast<QLabel*>(child(pane, "label"));
        QCOMPARE(label->text(), QStringLiteral("No Video"));
        if (stopFirst)
            pane.StopAndPlayLive(kLobby, 255);
        else
            pane.PlayLive(kLobby, 255);
        QTRY_COMPARE(pane.GetPlayStatus().playType, 2);
        // The label stays visible while playing, but its text is empty.
        QTRY_VERIFY(!label->isHidden());
        QCOMPARE(label->text(), QString());
        QVERIFY(pane.GetErrorText().isEmpty());
    }

    // Event 63 shows "name:text" elided in the middle, code 0 clears, an unknown channel keeps the text.
    void paneErrorSetsLabel()
    {
        VideoPlay pane(true, 0, 0);
        pane.resize(400, 300);
        pane.show();
        auto* label = qobject_cast<QLabel*>(child(pane, "label"));
        // kOffline is seeded with status 2001, so the play fails and the pane ends with playType
        // 1.
        pane.PlayLive(kOffline, 255);
        QTRY_COMPARE(pane.GetPlayStatus().playType, 1);
        const QString expected =
            QStringLiteral("Archive Camera:") + TxtErrCode::GetInstance()->GetEmbeddedText(2001);
        QTRY_COMPARE(pane.GetErrorText(), expected);
        // The label is elided to the pane width minus 10: 400 - 10 = 390 here, and 120 - 10 = 110
        // below.
        QCOMPARE(label->text(), QFontMetrics(QApplication::font()).elidedText(expected, Qt::ElideMiddle, 390));
        QVERIFY(!label->isHidden());

        // narrow pane: elided in the middle to width - 10
        pane.resize(120, 100);
        QCOMPARE(label->text(), QFontMetrics(QApplication::font()).elidedText(expected, Qt::ElideMiddle, 110));
        // U+2026 is the ellipsis that QFontMetrics inserts when it elides text.
        QVERIFY(label->text().contains(QChar(0x2026)));

        // Event 63 for this window with code 0 in field B clears the error text and the label.
        SvcTesting::Raise(EVENT_GROUP_PANE, CEventBean(63, reinterpret_cast<long long>(pane.GetPlayWnd()), 0));
        QTRY_VERIFY(pane.GetErrorText().isEmpty());
        QVERIFY(label->text().isEmpty());

        // an idle live pane shows the placeholder whatever the error text
        VideoPlay idle(true, 1, 0);
        // An idle live pane stores no text for the code and keeps showing the placeholder.
        idle.setErrMsg(2001);
        QVERIFY(idle.GetErrorText().isEmpty());
        QVERIFY(!child(idle, "oNoVideo")->isHidden());
    }

    // The service's capability mask decides exactly the bar buttons and strip icons.
    void capabilitiesDriveBarAndStrip_data()
    {
        QTest::addColumn<qlonglong>("chn");
        QTest::addColumn<QStringList>("buttons");
        // These six buttons are shared by every channel. Each capability adds its own buttons,
        // placed in the order shownButtons lists them.
        const QStringList base = {"Snapshot", "RecordStart", "ZoomStart", "CutBegin", "InstantPlayback",
                                  "ImageEnhance"};
        QTest::newRow("plain") << qlonglong(kLobby) << base;
        QTest::newRow("ptz") << qlonglong(kPtz)
                             << QStringList({"Snapshot", "RecordStart", "Ptz", "ZoomStart", "CutBegin",
                                             "InstantPlayback", "ImageEnhance"});
        QTest::newRow("fisheye") << qlonglong(kFisheye)
                                 << QStringList({"Snapshot", "RecordStart", "FishEye", "ZoomStart", "CutBegin",
                                                 "InstantPlayback", "ImageEnhance"});
        QTest::newRow("audio") << qlonglong(kCorridor)
                               << QStringList({"Snapshot", "RecordStart", "ZoomStart", "CutBegin", "Sound",
                                               "Intercom", "InstantPlayback", "ImageEnhance"});
        QTest::newRow("alarm output") << qlonglong(kRecorderCam)
                                      << QStringList({"Snapshot", "RecordStart", "ZoomStart", "CutBegin",
                                                      "InstantPlayback", "AlarmOut", "ImageEnhance"});
    }
    void capabilitiesDriveBarAndStrip()
    {
        QFETCH(qlonglong, chn);
        QFETCH(QStringList, buttons);
        VideoPlay pane(true, 0, 0);
        pane.PlayLive(chn, 255);
        QTRY_COMPARE(pane.GetPlayStatus().playType, 2);
        QCOMPARE(shownButtons(pane), buttons);
        // A playing live pane shows no strip icons.
        QCOMPARE(shownStripIcons(pane), QStringList());

        // stopping hides bar and strip again
        pane.StopPlay();
        QTRY_COMPARE(pane.GetPlayStatus().playType, 0);
        QVERIFY(pane.GetPlayCtrl()->isHidden());
        QVERIFY(pane.GetStatusStrip()->isHidden());
    }

    // Events 62/63 match the first field, 64/65 the third; only the named pane acts.
    void eventsReachOnlyTheirPane()
    {
        VideoPlay a(true, 0, 0);
        VideoPlay b(true, 1, 0);
        QSignalSpy refreshA(&a, &VideoPlay::refresh_status);
        QSignalSpy refreshB(&b, &VideoPlay::refresh_status);
        const long long ha = reinterpret_cast<long long>(a.GetPlayWnd());
        const long long hb = reinterpret_cast<long long>(b.GetPlayWnd());
        SvcTesting::ClearJournal();

        SvcTesting::Raise(EVENT_GROUP_PANE, CEventBean(62, ha));
        // CEventBean(62, 0, 0, hb) puts the handle in the third field. Event 62 matches the first
        // field, so pane b must ignore this event.
        SvcTesting::Raise(EVENT_GROUP_PANE, CEventBean(62, 0, 0, hb));   // wrong field for 62
        SvcTesting::WaitEvents();
        QTRY_COMPARE(refreshA.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(refreshB.count(), 0);
        QCOMPARE(refreshA.at(0).at(0).toInt(), 0);
        // Event 62 made pane a query its status exactly once, for its own window.
        const auto status = callsOf("AvPlayGetStatus");
        QCOMPARE(status.size(), 1);
        QCOMPARE(status[0].args, hwndArg(a.GetPlayWnd()));

        SvcTesting::ClearJournal();
        // Events 64 and 65 match on the third field. Both of these target b, and the last one
        // carries 0 there and must reach no pane.
        SvcTesting::Raise(EVENT_GROUP_PANE, CEventBean(65, hb, 0, hb));
        SvcTesting::Raise(EVENT_GROUP_PANE, CEventBean(64, 0, 0, hb));
        SvcTesting::Raise(EVENT_GROUP_PANE, CEventBean(65, ha, 0, 0));   // wrong field for 65
        SvcTesting::WaitEvents();
        // Both hand-backs come from a worker thread and name b's window. Events 64 and 65 do not
        // trigger refresh_status.
        QTRY_COMPARE(callsOf("AvOnReportEvent").size(), 2);
        for (const SvcTesting::Call& c : callsOf("AvOnReportEvent")) {
            QVERIFY(!c.guiThread);
            QVERIFY(c.args.startsWith(hwndArg(b.GetPlayWnd())));
        }
        QCOMPARE(refreshA.count(), 1);
        QCOMPARE(refreshB.count(), 0);
    }

    // Bar along the bottom, slider above it (or at the bottom while the bar is hidden by a
    // leave), strip in the top right; the service hears the covered room.
    void overlayGeometry()
    {
        VideoPlay pane(true, 0, 0);
        pane.show();
        pane.resize(300, 200);
        QTRY_COMPARE(pane.size(), QSize(300, 200));
        VideoPlayCtrl* bar = pane.GetPlayCtrl();
        QCOMPARE(bar->height(), 22);
        QVERIFY(bar->bLeaveHidden);
        // The bar's top at 177 is 200 - 22 - 1. While a leave hides the bar, the slider sits at
        // the bottom: 192 = 200 - 2 - 6.
        QCOMPARE(bar->geometry(), QRect(1, 177, 300, 22));
        QCOMPARE(pane.GetSlider()->geometry(), QRect(1, 192, 298, 6));
        VideoPlayStatus* strip = pane.GetStatusStrip();
        QCOMPARE(strip->pos(), QPoint(300 - strip->width(), 1));

        bar->OnPaneEnter();
        pane.ResizeCtrlStatus();
        // After an enter, the slider moves one pixel above the bar: 177 - 1 - 6 = 170.
        QCOMPARE(pane.GetSlider()->geometry(), QRect(1, 170, 298, 6));

        // covered room: bar 22 + shown slider 6, strip 0 x 0 while hidden
        SvcTesting::ClearJournal();
        pane.GetSlider()->show();
        pane.OnSetCtrlPanel();
        // The covered room is 28, which is the bar's 22 plus the shown slider's 6. The strip adds
        // 0 × 0 while it is hidden.
        QCOMPARE(callsOf("AvSetCtrlPanel").last().args, hwndArg(pane.GetPlayWnd()) + QStringLiteral(", 28, 0, 0"));
        bar->OnPaneLeave();
        pane.GetSlider()->hide();
        pane.OnSetCtrlPanel();
        // With the bar hidden by a leave and the slider hidden, the covered room drops to 0.
        QCOMPARE(callsOf("AvSetCtrlPanel").last().args, hwndArg(pane.GetPlayWnd()) + QStringLiteral(", 0, 0, 0"));

        // every resize: play area, digital zoom off, size_changed with the index
        QSignalSpy sized(&pane, &VideoPlay::size_changed);
        SvcTesting::ClearJournal();
        pane.resize(320, 240);
        QTRY_COMPARE(sized.count(), 1);
        QCOMPARE(sized.at(0).at(0).toInt(), 0);
        QCOMPARE(callsOf("AvStopDigital").size(), 1);
        QVERIFY(!callsOf("AvSetPlayAreaRect").isEmpty());
    }

    // Hovering shows bar and strip on a playing live pane, never on screen 6 or on a
    // playback pane outside screens 1, 10 and 14.
    void hoverShowsControls_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("shown");
        QTest::newRow("live page") << true << 0 << true;
        QTest::newRow("intercom page") << true << 6 << false;
        QTest::newRow("playback pane on the playback page") << false << 1 << true;
        QTest::newRow("playback pane on screen 5") << false << 5 << false;
    }
    void hoverShowsControls()
    {
        QFETCH(bool, live);
        QFETCH(int, screen);
        QFETCH(bool, shown);
        VideoPlay pane(live, 0, screen);
        pane.resize(640, 360);
        pane.show();
        pane.PlayLive(kLobby, 255);
        QTRY_COMPARE(pane.GetPlayStatus().playType, 2);
        // The bar is hidden first, so only the Enter event can make it visible again.
        pane.GetPlayCtrl()->hide();
        enter(&pane);
        QCOMPARE(!pane.GetPlayCtrl()->isHidden(), shown);
        // IsCloseVisible stands in for checking that the strip is shown.
        QCOMPARE(pane.GetStatusStrip()->IsCloseVisible(), shown);
    }

    // A camera sequence cycles its resources with the log lines; next and previous wrap.
    void sequenceCycles()
    {
        VideoPlay pane(true, 0, 0);
        // Log lines name the window in hex without the "0x" prefix that hwndArg adds.
        const QString wnd = QString::number(reinterpret_cast<quintptr>(pane.GetPlayWnd()), 16);
        VideoSeqDisplay* seq = pane.GetSeqDisplay();
        QTimer* timer = pane.GetBackThread()->Timer();
        // 30000 is the idle interval the timer uses for reconnect attempts. A running sequence
        // replaces it with the sequence's own 10 s.
        QTRY_COMPARE(timer->interval(), 30000);
        SvcTesting::ClearJournal();

        pane.PlayPatrol(kEntranceRound);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Start wnd [%1] seq display [Entrance Round][1]").arg(wnd), 2));
        QTRY_COMPARE(timer->interval(), 10000);
        auto lastChannel = []() {
            const auto plays = callsOf("AvPlayLive");
            return plays.isEmpty() ? QString() : plays.last().args.section(QLatin1Char(','), 0, 0);
        };
        // The seeded sequence plays 102, 103, 110 and 170 in turn. After 170 the fifth timeout
        // wraps back to 102.
        QTRY_COMPARE(lastChannel(), QStringLiteral("102"));
        for (const char* expected : {"103", "110", "170", "102"}) {
            seq->OnTimeout();
            QTRY_COMPARE(lastChannel(), QString::fromLatin1(expected));
        }
        // The third play (channel 110) shows that sequence plays pass stream 1, not 255.
        QCOMPARE(callsOf("AvPlayLive").at(2).args.section(QLatin1Char(','), 2).trimmed(), QStringLiteral("1"));
        // Prev from index 0 wraps to the last index, 3, which holds channel 170.
        seq->Prev();   // from the first back to the last
        QTRY_COMPARE(lastChannel(), QStringLiteral("170"));
        QCOMPARE(seq->m_nCurIndex, 3);

        // paused: stepping changes the resource, the timer stays stopped
        seq->TogglePause();
        QTRY_VERIFY(!timer->isActive());
        seq->Next();
        QTRY_COMPARE(lastChannel(), QStringLiteral("102"));
        QCoreApplication::processEvents();
        QVERIFY(!timer->isActive());
        seq->TogglePause();
        QTRY_VERIFY(timer->isActive());

        CViewRes res;
        pane.GetViewRes(res);
        // GetViewRes reports the sequence itself (kind 1, sequence id 1), not the channel playing
        // right now.
        QCOMPARE(res.kind, 1);
        QCOMPARE(res.seqId, 1);

        pane.StopPlay();
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Stop wnd [%1] seq display [Entrance Round][1]").arg(wnd), 2));
        // Stopping logs the stop line, resets PatrolId to -1 and restores the 30 s interval.
        QCOMPARE(seq->PatrolId(), -1);
        QTRY_COMPARE(timer->interval(), 30000);
    }

    // Only a sequence that runs logs its stop; log lines name their source inside the repository.
    void stopLogsOnlyARunningSequence()
    {
        SvcTesting::ClearLog();
        {
            VideoPlay pane(true, 0, 0);
            // The two live play and stop cycles must log no sequence stop. Only the single patrol
            // stop counts.
            for (int i = 0; i < 2; ++i) {
                pane.PlayLive(kLobby, 255);
                QTRY_COMPARE(pane.GetPlayStatus().playType, 2);
                pane.StopPlay();
            }
            pane.PlayPatrol(kEntranceRound);
            pane.StopPlay();
        }
        int stops = 0;
        for (const SvcTesting::LogEntry& l : SvcTesting::LogLines()) {
            if (l.text.contains(QLatin1String("seq display")))
                stops += l.text.startsWith(QLatin1String("Stop wnd")) ? 1 : 0;
            // Each logged source path must be relative and must not climb above the repository
            // with "..".
            QVERIFY2(!QDir::isAbsolutePath(l.file) && !l.file.startsWith(QLatin1String("..")), qPrintable(l.file));
        }
        QCOMPARE(stops, 1);
        svcm()->SysLog(1, 1, 2, __FILE__, __LINE__, QStringLiteral("probe"));
        // A path passed in through __FILE__ is logged as its repository-relative form.
        QCOMPARE(SvcTesting::LogLines().last().file, QStringLiteral("tests/video/tst_video_play.cpp"));
    }

    void sequenceFailuresStayIdle_data()
    {
        QTest::addColumn<qlonglong>("patrol");
        QTest::addColumn<int>("fault");
        // Patrol 99 does not exist. The second row injects fault 8 into the sequence look-up, so
        // both rows fail to start.
        QTest::newRow("not found") << 99LL << 0;
        QTest::newRow("look-up fails") << qlonglong(kEntranceRound) << 8;
    }
    void sequenceFailuresStayIdle()
    {
        QFETCH(qlonglong, patrol);
        QFETCH(int, fault);
        VideoPlay pane(true, 0, 0);
        VideoSeqDisplay* seq = pane.GetSeqDisplay();
        SvcTesting::ClearJournal();
        SvcTesting::ClearLog();
        if (fault)
            SvcTesting::FailNext("PatrolGetElement", fault);
        pane.PlayPatrol(patrol);
        QVERIFY(!seq->IsRunning());
        QCOMPARE(SvcTesting::CountCalls("AvPlayLive"), 0);
        QTRY_COMPARE(pane.GetBackThread()->Timer()->interval(), 30000);
        // Prev and TogglePause on a sequence that never started must not play anything. Together
        // with the failed start, they must leave exactly two "Invalid res [-1]" lines at level 3
        // from code/UI/video_play.
        seq->Prev();
        seq->TogglePause();
        int invalid = 0;
        for (const SvcTesting::LogEntry& l : SvcTesting::LogLines())
            if (l.text == QStringLiteral("Invalid res [-1]") && l.level == 3 && l.file == "code/UI/video_play")
                ++invalid;
        QCOMPARE(invalid, 2);
    }

    // Started right after the pane is built, before its thread ran: the sequence is kept.
    void sequenceStartedAtOnceIsKept()
    {
        auto pane = std::make_unique<VideoPlay>(true, 0, 0);
        // PlayPatrol runs before the back thread has started. The sequence must survive the
        // thread's start and then switch the timer to 10 s.
        pane->PlayPatrol(kEntranceRound);
        QTimer* timer = pane->GetBackThread()->Timer();
        QTRY_VERIFY(pane->GetBackThread()->isRunning());
        QTRY_COMPARE(timer->interval(), 10000);
        QTRY_VERIFY(timer->isActive());
        QVERIFY(pane->GetSeqDisplay()->IsRunning());
    }

    // Without a patrol the timer retries a dead live pane; never a playing or a playback pane.
    void reconnectEveryThirtySeconds_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<qlonglong>("chn");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("retries");
        QTest::newRow("dead live pane") << true << qlonglong(kOffline) << 1 << 1;
        QTest::newRow("playing live pane") << true << qlonglong(kLobby) << 2 << 0;
        QTest::newRow("playback pane") << false << qlonglong(kOffline) << 1 << 0;
    }
    void reconnectEveryThirtySeconds()
    {
        QFETCH(bool, live);
        QFETCH(qlonglong, chn);
        QFETCH(int, type);
        QFETCH(int, retries);
        VideoPlay pane(live, 0, 0);
        // The pane is played by emitting its play_live signal directly, with stream 1.
        emit pane.play_live(pane.GetPlayWnd(), chn, 1);
        QTRY_COMPARE(pane.GetPlayStatus().playType, type);
        QCOMPARE(pane.GetBackThread()->Timer()->interval(), 30000);
        SvcTesting::ClearJournal();
        // Two timeouts: a dead live pane retries once per timeout (2 plays). A playing pane or a
        // playback pane makes no calls.
        pane.GetSeqDisplay()->OnTimeout();
        pane.GetSeqDisplay()->OnTimeout();
        QTRY_COMPARE(SvcTesting::CountCalls("AvPlayLive"), 2 * retries);
        // Extra event processing confirms that no late retry arrives after the expected count.
        QCoreApplication::processEvents();
        QTest::qWait(0);
        QCOMPARE(SvcTesting::CountCalls("AvPlayLive"), 2 * retries);
        for (const SvcTesting::Call& c : callsOf("AvPlayLive"))
            QCOMPARE(c.args, QStringLiteral("%1, %2, 1").arg(chn).arg(hwndArg(pane.GetPlayWnd())));
    }

    // Every way a pane plays a channel is refused by the service without the live right.
    void liveRightCheckedEveryWay_data()
    {
        QTest::addColumn<QString>("way");
        for (const char* w : {"PlayLive", "StopAndPlayLive", "PlayViewRes", "device code", "group member",
                              "sequence", "reconnect"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void liveRightCheckedEveryWay()
    {
        QFETCH(QString, way);
        VideoPlay pane(true, 0, 0);
        PaneEvents events;
        CHN_ID target = kLobby;
        // For the reconnect case, the pane first plays kOffline while the right is still granted,
        // so it is dead (type 1) before the right is removed.
        if (way == "reconnect") {
            target = kOffline;
            pane.PlayLive(kOffline, 255);
            QTRY_COMPARE(pane.GetPlayStatus().playType, 1);
        }
        SvcTesting::SetChannelRights(target, kNoLiveRight);
        SvcTesting::ClearJournal();
        if (way == "PlayLive") {
            pane.PlayLive(kLobby, 255);
        } else if (way == "StopAndPlayLive") {
            pane.StopAndPlayLive(kLobby, 0);
        } else if (way == "PlayViewRes") {
            CViewRes res;
            res.channelId = kLobby;
            pane.PlayViewRes(res);
        } else if (way == "device code") {
            CDeviceBean dev;
            QCOMPARE(svcm()->DevGetElement(kLobby, dev), 0);
            QVERIFY(!dev.deviceCode.empty());
            CViewRes res;
            // Channel 999 is paired with the real device code, so the play must resolve Lobby
            // through the code and still check the right.
            res.channelId = 999;
            res.deviceCode = dev.deviceCode;
            pane.PlayViewRes(res);
        } else if (way == "group member") {
            // Sets 2 in the upper 32 bits, with Lobby in the low bits. The right is checked on the
            // channel in the low bits.
            pane.PlayLive((2LL << 32) | kLobby, 255);
        } else if (way == "sequence") {
            // Channel 102 is the sequence's first resource, so the sequence's first play is the
            // one refused.
            SvcTesting::SetChannelRights(102, kNoLiveRight);
            pane.PlayPatrol(kEntranceRound);
        } else if (way == "reconnect") {
            pane.GetSeqDisplay()->OnTimeout();
        }
        // Each way makes exactly one play attempt. The service refuses it and raises event 63 for
        // the pane with code 2026.
        QTRY_COMPARE(SvcTesting::CountCalls("AvPlayLive"), 1);
        QTRY_VERIFY(events.has(63, pane.GetPlayWnd(), 2026));
        SvcTesting::WaitEvents();
        QCoreApplication::processEvents();
        // After the refusal the pane is idle (0). In the reconnect case it stays dead (1).
        QCOMPARE(pane.GetPlayStatus().playType, way == "reconnect" ? 1 : 0);
        CPlayStatusBean s;
        svcm()->AvPlayGetStatus(pane.GetPlayWnd(), s);
        QCOMPARE(s.playing, 0);
    }

    // The destructor waits for the blocking call, then stops the stream itself.
    void destroyWhilePlayLiveBlocks()
    {
        auto pane = std::make_unique<VideoPlay>(true, 0, 0);
        const N_HWND h = pane->GetPlayWnd();
        SvcTesting::ClearJournal();
        // Holds the next AvPlayLive for 400 ms, so the pane is destroyed while that call is still
        // blocking.
        SvcTesting::DelayNext("AvPlayLive", 400);
        pane->PlayLive(kLobby, 255);
        QTRY_COMPARE(SvcTesting::CountCalls("AvPlayLive"), 1);
        pane.reset();

        QStringList order;
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            if (c.op == "AvPlayLive" || c.op == "DetachServiceEvent" || c.op == "AvStopPlay")
                order << c.op;
        // The destructor waits for the play to return, then detaches from events, then stops the
        // stream.
        QCOMPARE(order, QStringList({"AvPlayLive", "DetachServiceEvent", "AvStopPlay"}));
        // The stop is made by the destructor on the GUI thread.
        QVERIFY(callsOf("AvStopPlay").first().guiThread);
        // the stop came after the delayed play had finished: nothing plays in that window
        CPlayStatusBean s;
        svcm()->AvPlayGetStatus(h, s);
        QCOMPARE(s.playType, 0);
        // Drains events still pending from the destroyed pane, so they cannot reach the next test.
        SvcTesting::WaitEvents();
        QCoreApplication::processEvents();
    }

    // 64 and 65 go back to the service for the pane's window as a copy of their own; 64 first
    // closes a playback whose channel has neither the playback nor the download right.
    void eventsHandedBack_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("rights");
        QTest::addColumn<bool>("closed");
        // Rights 0x1 in each row. The row names mark 0x2 as the playback right and 0x4 as the
        // download right.
        QTest::newRow("65") << 65 << 0x1 << false;
        QTest::newRow("64, playback right") << 64 << 0x3 << false;
        QTest::newRow("64, download right") << 64 << 0x5 << false;
        QTest::newRow("64, neither") << 64 << 0x1 << true;
    }
    void eventsHandedBack()
    {
        QFETCH(int, type);
        QFETCH(int, rights);
        QFETCH(bool, closed);
        VideoPlay pane(false, 0, 1);
        pane.GetPlaybackMgr()->m_lChnId = kLobby;
        SvcTesting::SetChannelRights(kLobby, rights);
        QSignalSpy handed(&pane, &VideoPlay::play_event);
        SvcTesting::ClearJournal();
        auto* ev = new CEventBean(type, 1, 2, reinterpret_cast<long long>(pane.GetPlayWnd()));
        // OnReportEvent deletes the event it is given, so ev must not be used after this call.
        pane.OnReportEvent(ev);   // frees ev
        QCOMPARE(handed.count(), 1);
        // The signal carries a new object, not ev itself.
        QVERIFY(handed.at(0).at(1).value<CEventBean*>() != ev);
        // A 64 without the playback or download right closes the playback, which sets the channel
        // to -1.
        QCOMPARE(pane.GetPlaybackMgr()->m_lChnId, closed ? CHN_ID(-1) : kLobby);
        QTRY_COMPARE(SvcTesting::CountCalls("AvOnReportEvent"), 1);
        const SvcTesting::Call call = callsOf("AvOnReportEvent").first();
        // The event goes back to the service off the GUI thread, with the pane's window and the
        // event type as arguments.
        QCOMPARE(call.args, hwndArg(pane.GetPlayWnd()) + QStringLiteral(", %1").arg(type));
        QVERIFY(!call.guiThread);
    }
};

QV_TEST_CLASS(TestVideoPlay)
#include "tst_video_play.moc"
