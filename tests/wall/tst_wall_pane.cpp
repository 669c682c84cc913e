/*
 * Drives the video-wall canvas (WallScene), its window screens (WallScreen) and their panes
 * (WallPane) through Qt Test slots. The slots cover tree drops, hover and selection looks, live,
 * record, alarm-linked and preview play on a pane, bulk start, stop and renumber workers, maximise
 * and patrol operations, and LED strip placement. Every class's init runs resetAndLogin, so each
 * slot starts from the same seeded walls. Slots call SvcTesting::ClearJournal just before the
 * action under test, so calls(), CountCalls and JournalOps see only that action's service calls.
 * Failures are injected with FailNext or FailNth, popups are gathered by PopCatcher, and modal
 * dialogs are answered through UiSeam::Scoped callbacks.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "svc_testing_org.h"
#include "video_play.h"
#include "video_wall_grid.h"
#include "video_wall_pane_status.h"
#include "wall_led_info.h"
#include "wall_led_pane.h"
#include "wall_pane.h"
#include "wall_query_record.h"
#include "custom_calendar.h"
#include "wall_screen.h"
#include "wall_wnd_info.h"
#include "wall_test_util.h"
#include "wait_widget.h"
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QScopeGuard>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimeEdit>

using namespace walltest;

namespace {

// Channel dropped or played in most slots; its id shows up in the expected log lines as "Chn
// [110]".
constexpr CHN_ID kLobby = 110;   // "Lobby Camera"

// Callers dereference the result without a null check, so the window id must exist on the canvas.
WallScreen* screenOf(WallScene* scene, int windowId)
{
    return scene->FindScreen(windowId);
}

// Builds the payload a tree drag carries: type 1002, the node kind in lNodeType and the object id.
// The caller owns the returned object, because Qt drag events only refer to their mime data.
QMimeData* nodeMime(int nodeType, qlonglong id)
{
    auto* mime = new QMimeData;
    mime->setProperty("type", 1002);
    mime->setProperty("lNodeType", nodeType);
    mime->setProperty("id", id);
    return mime;
}

// Drops a tree node at a point of the widget; true when the drag was accepted on entering.
bool dropNode(QWidget* w, QPoint at, int nodeType, qlonglong id)
{
    // Both events are delivered synchronously by sendEvent, so the mime data can be freed when the
    // function returns.
    std::unique_ptr<QMimeData> mime(nodeMime(nodeType, id));
    QDragEnterEvent enter(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    // A target that refuses the enter gets no drop, in the same way Qt's own drag handling skips
    // it.
    if (!enter.isAccepted())
        return false;
    // QDropEvent takes a QPointF position, while QDragEnterEvent takes the QPoint.
    QDropEvent drop(QPointF(at), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    return true;
}

// Canvas point in the middle of the last bound screen of the canvas.
QPoint freeBoundScreen(WallScene* scene, QRect* cellArea = nullptr)
{
    // Stays (-1, -1) when no cell has a bound channel; callers check x >= 0 before dropping there.
    QPoint at(-1, -1);
    // The loop overwrites on each bound cell, so the last bound cell wins, and cellArea gets that
    // same cell's area.
    for (const WallScene::ScreenCell& c : scene->GetCells()) {
        // Cells with a channel below 1 have no decoding output and are passed over.
        if (c.channel < 1)
            continue;
        if (cellArea)
            *cellArea = c.area;
        // Both edges are mapped from wall units to canvas pixels and then averaged with integer
        // division. For example, edges that map to 600 and 1199 give 899.
        at = QPoint((scene->PosToScreenX(c.area.left()) + scene->PosToScreenX(c.area.right())) / 2,
                    (scene->PosToScreenY(c.area.top()) + scene->PosToScreenY(c.area.bottom())) / 2);
    }
    return at;
}

// Reads the window back from the service rather than from the widgets, so slots can check that the
// service agrees with the pane. The call's return code is not checked. An index missing from
// subWnds yields a default-constructed sub-window.
CVideoWallSceneSubWndInfo serviceSub(WALL_ID wall, int wnd, int idx)
{
    CVideoWallSceneWndBean b;
    svcm()->VideoWallGetSceneWnd(wall, wnd, b);
    auto it = b.subWnds.find(idx);
    return it == b.subWnds.end() ? CVideoWallSceneSubWndInfo() : it->second;
}

// The return code of GetChnInfo is ignored. The name is used to build the pane texts that slots
// expect.
QString chnName(CHN_ID id)
{
    CChannelBean c;
    svcm()->GetChnInfo(id, c);
    return QString::fromStdString(c.name);
}

// Window 2 of the Control Room with its four sub-windows bound but stopped.
void stopWindowTwo()
{
    // Must run before the canvas is built, so that the canvas loads window 2 with all of its
    // sub-windows at playState 0. A failing QCOMPARE here returns only from this helper, and the
    // caller's slot goes on after the test has already been marked failed.
    CVideoWallSceneWndBean w2;
    QCOMPARE(svcm()->VideoWallGetSceneWnd(3, 2, w2), 0);
    // Only the play state changes; channel bindings stay as stored.
    for (auto& kv : w2.subWnds)
        kv.second.playState = 0;
    QCOMPARE(SvcTesting::StoreWallWnd(3, w2), 0);
}

// Writes a PNG only when QV_SHOTS names a directory, so normal runs leave no files behind.
void shot(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("QV_SHOTS");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// Drops on the canvas and on panes, and what a pane shows.
class TestWallPaneDrop : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every slot of the class, so no slot depends on service state left behind by
    // another.
    void init() { resetAndLogin(); }

    void channelOnBoundScreenPlaysOnWorker()
    {
        // Wall 3's canvas holds windows 1 to 3, which slots across these classes look up by id.
        auto scene = canvasOf(3, QSize(1200, 600));
        QRect cell;
        // cell receives the wall-unit area of the bound cell that is dropped on, to compare with
        // the new window's area.
        const QPoint at = freeBoundScreen(scene.get(), &cell);
        QVERIFY(at.x() >= 0);
        // Cleared right before the drop, so the journal holds only the calls that the drop caused.
        SvcTesting::ClearJournal();
        QVERIFY(dropNode(scene.get(), at, 8, kLobby));
        // The drop opens a fourth window next to the three that are seeded.
        QCOMPARE(scene->GetScreens().size(), 4);
        WallPane* pane = scene->GetCurPane();
        QVERIFY(pane);
        // Polled, because the start finishes off the GUI thread and the pane updates later.
        QTRY_COMPARE(pane->GetSubWndInfo().playState, 2);
        const int wnd = scene->GetCurScreen()->WndRecord().windowId;
        QCOMPARE(scene->GetCurScreen()->WndRecord().area, cell);
        // The start ran on a worker thread, and the wall holds the channel live.
        bool onWorker = false;
        // The flag keeps the thread of the last VideoWallRealPlay entry; the count check below
        // ensures there is only one such entry.
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            if (c.op == QLatin1String("VideoWallRealPlay"))
                onWorker = !c.guiThread;
        QVERIFY(onWorker);
        QCOMPARE(calls("VideoWallRealPlay").size(), 1);
        // Sub-window 0 of the new window, read from the service, must hold the dropped channel in
        // the same state that the pane shows.
        const CVideoWallSceneSubWndInfo sub = serviceSub(3, wnd, 0);
        QCOMPARE(sub.playState, 2);
        QCOMPARE(sub.channelId, kLobby);
        QCOMPARE(pane->GetText(), QStringLiteral("Lobby Camera"));
        QVERIFY(pane->GetStatusStrip()->StatusLabel()->isVisibleTo(pane));
        // The live state shows the live icon and the frame colour #21395e, as opposed to the
        // #18212e of a bound but stopped pane in resultText.
        QVERIFY(pane->GetStatusStrip()->StatusLabel()->styleSheet().contains("wall-live-status.png"));
        QVERIFY(pane->GetFrame()->styleSheet().contains("#21395e"));
        shot(scene.get(), "wall_pane_dropped");
    }

    void channelWithoutLiveRight()
    {
        // With kLobby's rights set to 0x2, the drop below still opens and binds a pane but logs
        // the missing live privilege.
        SvcTesting::SetChannelRights(kLobby, 0x2);
        auto scene = canvasOf(3, QSize(1200, 600));
        const QPoint at = freeBoundScreen(scene.get());
        SvcTesting::ClearJournal();
        QVERIFY(dropNode(scene.get(), at, 8, kLobby));
        WallPane* pane = scene->GetCurPane();
        QVERIFY(pane);
        // Nothing precedes the colon here, unlike resultText, where the channel name comes before
        // it. The two comparisons pin both the lookup of error 2026 and its English wording.
        QCOMPARE(pane->GetText(), QLatin1Char(':') + TxtErrCode::GetInstance()->GetEmbeddedText(2026));
        QCOMPARE(pane->GetText(), QStringLiteral(":you do not have device or operate permission"));
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Chn [110] no live privilege"), 2));
        QCOMPARE(pane->GetSubWndInfo().channelId, kLobby);
        QCOMPARE(pane->GetSubWndInfo().playState, 0);
        // No start is attempted at all, so the pane stays at playState 0.
        QCOMPARE(SvcTesting::CountCalls("VideoWallRealPlay"), 0);
    }

    void unboundScreenRefused()
    {
        // A 1 x 2 wall whose second screen has no output.
        CPMRCapability cap;
        // Capabilities that let a window open anywhere; only the missing binding can refuse the
        // drop.
        cap.maxDecodeWnds = 16;
        cap.roamingSupported = 1;
        cap.overlapSupported = 1;
        cap.openWndMode = 3;
        const WALL_ID wall = SvcTesting::AddTestWall(1, 2, cap);
        CVideoWallInfo info = wallOf(wall);
        // Removing binding 2 leaves the right-hand cell with channel 0, as the comparison below
        // confirms.
        info.screenBindings.erase(2);
        PopCatcher pop;
        // Built directly rather than through canvasOf, so the edited info with the removed binding
        // is used instead of the stored wall.
        WallScene scene(true);
        scene.resize(1000, 400);
        scene.SetWallInfo(info, cap);
        scene.ReloadCurScene();
        scene.show();
        const WallScene::ScreenCell& right = scene.GetCells().at(1);
        QCOMPARE(right.channel, CHN_ID(0));
        // Centre of the right cell, converted from wall units to canvas pixels.
        const QPoint at(scene.PosToScreenX(right.area.center().x()), scene.PosToScreenY(right.area.center().y()));
        SvcTesting::ClearJournal();
        // The enter is accepted; the refusal happens on the drop, as a popup, with no window added
        // and no VideoWallAddSceneWnd call.
        QVERIFY(dropNode(&scene, at, 8, kLobby));
        QCOMPARE(pop.texts(), QStringList{QStringLiteral(
                                  "Window opening is not allowed on areas that are not bound to any decoding channel.")});
        QCOMPARE(scene.GetScreens().size(), 0);
        QCOMPARE(SvcTesting::CountCalls("VideoWallAddSceneWnd"), 0);
    }

    // The alarm-task editor's canvas (mode 2) keeps its own windows: no reload from the service.
    void dragKindsOnPane_data()
    {
        // Each row pairs a node kind with whether a pane accepts its drag: organisation and device
        // are refused, while channel, sequence and local input are accepted.
        QTest::addColumn<int>("nodeType");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("organisation") << 1 << false;
        QTest::newRow("device") << 2 << false;
        QTest::newRow("channel") << 8 << true;
        QTest::newRow("sequence") << 0x4000 << true;
        QTest::newRow("local input") << 0x80000 << true;
    }
    void dragKindsOnPane()
    {
        QFETCH(int, nodeType);
        QFETCH(bool, accepted);
        auto scene = canvasOf(3, QSize(1200, 600));
        // First pane of window 2, which is bound in the seeded data.
        WallPane* pane = screenOf(scene.get(), 2)->GetPanes().at(0);
        std::unique_ptr<QMimeData> mime(nodeMime(nodeType, kLobby));
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane, &enter);
        // Only the enter is sent; acceptance alone is the check, and no drop follows.
        QCOMPARE(enter.isAccepted(), accepted);
        // A list of checked channels that no tree of this program started is refused too.
        auto* list = new QMimeData;
        // A payload of type 1004 with a node kind and id unlike any tree drag built by nodeMime.
        list->setProperty("type", 1004);
        list->setProperty("lNodeType", 0x10000000);
        list->setProperty("id", qlonglong(0x1234));
        // own frees list when the slot returns, after the event that borrows it has been handled.
        std::unique_ptr<QMimeData> own(list);
        QDragEnterEvent foreign(QPoint(5, 5), Qt::MoveAction, list, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane, &foreign);
        QVERIFY(!foreign.isAccepted());
    }

    void channelOnPaneReplaces()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        // Pane 1 of window 2 starts out playing, so the drop has to replace a running play.
        WallPane* pane = screenOf(scene.get(), 2)->GetPanes().at(1);
        QCOMPARE(pane->GetSubWndInfo().playState, 2);
        SvcTesting::ClearJournal();
        int selected = 0;
        // pane_selected fires once per drop, including a drop whose stop fails.
        connect(pane, &WallPane::pane_selected, this, [&]() { ++selected; });
        QVERIFY(dropNode(pane, QPoint(5, 5), 8, kLobby));
        QTRY_COMPARE(pane->GetSubWndInfo().channelId, kLobby);
        QTRY_COMPARE(pane->GetSubWndInfo().playState, 2);
        // The filter keeps only stop and real-play operations, so the check pins the order: the
        // old play stops before the new one starts.
        QCOMPARE(SvcTesting::JournalOps().filter(QRegularExpression("VideoWall(StopPlay|RealPlay)")),
                 (QStringList{"VideoWallStopPlay", "VideoWallRealPlay"}));
        // Layout 3 (four panes): the automatic stream is the main one.
        QCOMPARE(pane->GetSubWndInfo().stream, 0);
        QCOMPARE(selected, 1);
        // A stop that fails starts nothing but still selects the pane.
        SvcTesting::FailNext("VideoWallStopPlay", 11);
        PopCatcher pop;
        SvcTesting::ClearJournal();
        QVERIFY(dropNode(pane, QPoint(5, 5), 8, 102));
        QCOMPARE(SvcTesting::CountCalls("VideoWallRealPlay"), 0);
        QCOMPARE(pane->GetSubWndInfo().channelId, kLobby);
        QCOMPARE(selected, 2);
        QCOMPARE(pop.texts(), QStringList{errorText(11)});
    }

    void taskModeDropMakesNoCall()
    {
        // Mode 2 canvas, the alarm-task editor, where changes stay in the widgets.
        auto scene = canvasOf(3, QSize(1200, 600), 2);
        WallPane* pane = screenOf(scene.get(), 1)->GetPanes().at(0);
        SvcTesting::ClearJournal();
        // Pane 0 of window 1 is empty in the seeded data; it reaches the playing state locally,
        // with no VideoWall call.
        QVERIFY(dropNode(pane, QPoint(5, 5), 8, kLobby));
        QTRY_COMPARE(pane->GetSubWndInfo().playState, 2);
        QCOMPARE(SvcTesting::JournalOps().filter("VideoWall"), QStringList());
    }
};
QV_TEST_CLASS(TestWallPaneDrop)

// Hover, selection and the pane's text.
class TestWallPaneLook : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    // pane -1 selects window 1's empty pane instead of a pane of window 2. The close strip shows
    // on hover only in mode 1 on a pane that is playing.
    void hoverCloseStrip_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("pane");
        QTest::addColumn<bool>("shown");
        QTest::newRow("operation, playing") << 1 << 0 << true;
        QTest::newRow("picking, playing") << 0 << 0 << false;
        QTest::newRow("operation, empty") << 1 << -1 << false;
    }
    void hoverCloseStrip()
    {
        QFETCH(int, mode);
        QFETCH(int, pane);
        QFETCH(bool, shown);
        auto scene = canvasOf(3, QSize(1200, 600), mode);
        // Chooses the empty pane for the -1 row, otherwise the given pane of window 2.
        WallPane* p = pane < 0 ? screenOf(scene.get(), 1)->GetPanes().at(0) : screenOf(scene.get(), 2)->GetPanes().at(pane);
        // Enter and Leave are sent as plain events, so no real cursor is needed.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(p, &enter);
        QCOMPARE(p->GetCloseStrip()->isVisibleTo(p), shown);
        QCOMPARE(p->GetCloseStrip()->CloseButton()->isVisibleTo(p), shown);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(p, &leave);
        // Leaving hides the strip in every row, including rows where it never showed.
        QVERIFY(!p->GetCloseStrip()->isVisibleTo(p));
    }

    // In the program's style the hover close strip holds its whole close button, inside the
    // pane and beside the status icon.
    void closeStripHoldsItsButton()
    {
        // Loads the program's style sheet from the source tree, since the sizes checked below come
        // from it.
        QFile qss(qvtest::sourceDir() + QStringLiteral("/res/style_quorvex.qss"));
        QVERIFY(qss.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
        // Clears the application style when the slot returns, even after a failed check, so later
        // slots run without it.
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        auto scene = canvasOf(3, QSize(1200, 600));
        WallPane* p = screenOf(scene.get(), 2)->GetPanes().at(0);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(p, &enter);
        // Lets pending events run before any geometry is read.
        QCoreApplication::processEvents();
        WallPaneStatus* strip = p->GetCloseStrip();
        QPushButton* close = strip->CloseButton();
        // The close button's rectangle in pane coordinates, to be tested against the strip's
        // geometry.
        const QRect button(close->mapTo(p, QPoint(0, 0)), close->size());
        shot(p, "wall_pane_hover");
        // The strip is 16 by 16, lies wholly inside the pane, and must not overlap the status
        // strip.
        QCOMPARE(strip->size(), QSize(16, 16));
        QVERIFY2(strip->geometry().contains(button),
                 qPrintable(QStringLiteral("button %1,%2 %3x%4").arg(button.x()).arg(button.y()).arg(button.width()).arg(button.height())));
        QVERIFY(p->rect().contains(strip->geometry()));
        QVERIFY(!strip->geometry().intersects(p->GetStatusStrip()->geometry()));
    }

    void ctrlSelection_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("multi");
        // Only a left press with Ctrl alone reports a multi-selection; Ctrl with Shift, and Ctrl
        // with the right button, report a single selection.
        QTest::newRow("ctrl left") << int(Qt::LeftButton) << int(Qt::ControlModifier) << true;
        QTest::newRow("left") << int(Qt::LeftButton) << int(Qt::NoModifier) << false;
        QTest::newRow("ctrl shift left") << int(Qt::LeftButton) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("ctrl right") << int(Qt::RightButton) << int(Qt::ControlModifier) << false;
    }
    void ctrlSelection()
    {
        QFETCH(int, button);
        QFETCH(int, modifiers);
        QFETCH(bool, multi);
        auto scene = canvasOf(3, QSize(1200, 600));
        WallPane* p = screenOf(scene.get(), 2)->GetPanes().at(2);
        QList<bool> selected;
        QList<CHN_ID> chn;
        // pane_selected carries the pane and the multi flag; sel_chn carries the channel that was
        // picked.
        connect(p, &WallPane::pane_selected, this, [&](WallPane*, bool m) { selected << m; });
        connect(p, &WallPane::sel_chn, this, [&](CHN_ID c) { chn << c; });
        // In every row a single press emits each signal exactly once, and sel_chn names the pane's
        // own bound channel.
        QTest::mousePress(p, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), QPoint(10, 10));
        QCOMPARE(selected, QList<bool>{multi});
        QCOMPARE(chn, QList<CHN_ID>{p->GetSubWndInfo().channelId});
    }

    void resultText()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        WallPane* p = screenOf(scene.get(), 2)->GetPanes().at(1);
        // A non-zero result appends ":" and the error text to the channel name; the label's
        // tooltip mirrors the full text.
        p->SetResult(2026);
        QCOMPARE(p->GetText(), QStringLiteral("Reception Camera:you do not have device or operate permission"));
        QCOMPARE(p->GetText(), p->findChild<QLabel*>(QStringLiteral("label_textcolor"))->toolTip());
        // Result 0 brings back the bare channel name.
        p->SetResult(0);
        QCOMPARE(p->GetText(), QStringLiteral("Reception Camera"));
        // A bound channel that plays nothing keeps the dark look without an icon.
        CVideoWallSceneSubWndInfo sub = p->GetSubWndInfo();
        // A bound sub-window with playState 0 keeps the dark frame and hides the status icon.
        sub.playState = 0;
        p->SetSubWndInfo(sub);
        QVERIFY(p->GetFrame()->styleSheet().contains("#18212e"));
        QVERIFY(!p->GetStatusStrip()->StatusLabel()->isVisibleTo(p));
    }

    // A failing channel read leaves no rights, not the previous channel's.
    void rightsFollowTheRead()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        WallPane* p = screenOf(scene.get(), 2)->GetPanes().at(0);
        // The seeded channel grants at least one of the bits in 0x3.
        QVERIFY(p->GetRights() & 0x3);
        // A successful read with no rights gives none.
        SvcTesting::SetChannelRights(103, 0);
        CVideoWallSceneSubWndInfo sub = p->GetSubWndInfo();
        sub.channelId = 103;
        p->SetSubWndInfo(sub);
        QCOMPARE(p->GetRights(), 0);
        // Back on a channel with rights, then one that cannot be read: none either.
        sub.channelId = 102;
        p->SetSubWndInfo(sub);
        QVERIFY(p->GetRights() & 0x3);
        // An id the service cannot read must also give 0, instead of keeping channel 102's rights.
        sub.channelId = 999999;
        p->SetSubWndInfo(sub);
        QCOMPARE(p->GetRights(), 0);
    }
};
QV_TEST_CLASS(TestWallPaneLook)

// Stop, unbind, recordings, alarm-linked live, transfer and preview on a pane.
class TestWallPanePlay : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void searchedRecordPlaysOnWall()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        // Pane 0 of window 2, bound and playing, whose channel has recordings from the previous
        // day.
        WallPane* p = screenOf(scene.get(), 2)->GetPanes().at(0);
        const CHN_ID chn = p->GetSubWndInfo().channelId;
        const QDate day = QDate::currentDate().addDays(-1);
        N_TIME_T begin = 0, end = 0;
        // Fills begin and end with the bounds of that day.
        CCommonUtil::GetDayBeginEndTime(day, begin, end);
        RECORD_LIST recs;
        QCOMPARE(svcm()->AvSearchRecord(chn, int(RECORD_SRC_DEVICE), int(RECORD_TYPE_ALL), begin, end, recs), 0);
        QVERIFY(!recs.empty());
        // One minute into the first recording found, so the requested start falls inside it.
        const QDateTime start = QDateTime::fromSecsSinceEpoch(recs.front().beginTime + 60);
        int asked = 0;
        // The callback answers UI requests while seam is in scope. Requests other than dialogs get
        // a default reply. A dialog is filled with the date, waited on until it lists records,
        // then given the time and accepted, and its result is reported back.
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            if (r.kind != UiSeam::Dialog)
                return reply;
            ++asked;
            auto* dlg = qobject_cast<WallQueryRecord*>(r.dialog);
            dlg->Calendar()->SetDateTime(QDateTime(start.date(), QTime(0, 0)));
            // The day's recordings come from the preview's search.
            if (!QTest::qWaitFor([dlg] { return !dlg->ShownRecords().isEmpty(); }))
                return reply;
            dlg->TimeEdit()->setTime(start.time());
            QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
            reply.result = r.dialog->result();
            return reply;
        });
        SvcTesting::ClearJournal();
        p->OnSearchRecord();
        QCOMPARE(asked, 1);
        // The end of the requested span is 23:59:59 of the start's day, in epoch seconds.
        const QString endText = QString::number(QDateTime(start.date(), QTime(23, 59, 59)).toSecsSinceEpoch());
        QCOMPARE(calls("VideoWallPlaybackByTime"),
                 QStringList{QStringLiteral("3, 2, 0, %1, %2, %3, 18, 2").arg(chn).arg(start.toSecsSinceEpoch()).arg(endText)});
        // The playback state carries a positive task number and the recording icon, and the
        // service holds the same state.
        QCOMPARE(p->GetSubWndInfo().playState, 4);
        QVERIFY(p->GetSubWndInfo().taskNo > 0);
        QCOMPARE(serviceSub(3, 2, 0).playState, 4);
        QVERIFY(p->GetStatusStrip()->StatusLabel()->styleSheet().contains("wall-rec-status.png"));
        QCOMPARE(p->GetRecordDate(), start.date());
        QCOMPARE(p->GetRecordSource(), 2u);
        // A second search reuses the dialog.
        QPointer<QObject> dlg = p->GetQueryDialog();
        // A failing stop of the playback keeps it, and nothing new starts.
        PopCatcher pop;
        const int task = p->GetSubWndInfo().taskNo;
        SvcTesting::FailNext("VideoWallStopPlayback", 11);
        SvcTesting::ClearJournal();
        // PlayChn returns the stop's error 11; nothing new starts, and the playback and its task
        // number stay as they were.
        QCOMPARE(p->PlayChn(kLobby, 255, 0), 11);
        QCOMPARE(SvcTesting::CountCalls("VideoWallRealPlay"), 0);
        QCOMPARE(p->GetSubWndInfo().playState, 4);
        QCOMPARE(p->GetSubWndInfo().taskNo, task);
        // The same for a new search: a failing stop starts no playback over the running one.
        SvcTesting::FailNext("VideoWallStopPlayback", 11);
        SvcTesting::ClearJournal();
        p->OnSearchRecord();
        // The dialog is still asked and accepted; the failing stop then blocks any new
        // VideoWallPlaybackByTime call, and each of the two failures shows one popup.
        QCOMPARE(asked, 2);
        QCOMPARE(p->GetQueryDialog(), dlg.data());
        QCOMPARE(SvcTesting::CountCalls("VideoWallPlaybackByTime"), 0);
        QCOMPARE(pop.texts(), (QStringList{errorText(11), errorText(11)}));
        // The stop with its task number ends it.
        QCOMPARE(p->OnStop(), 0);
        // The stop names the playback's task number after wall, window and sub-window.
        QCOMPARE(calls("VideoWallStopPlayback").last(), QStringLiteral("3, 2, 0, %1").arg(task));
        QCOMPARE(p->GetSubWndInfo().playState, 0);
    }

    void searchNeedsPlaybackRight()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        WallPane* p = screenOf(scene.get(), 2)->GetPanes().at(0);
        int asked = 0;
        // Every request counts and gets a default reply, which is treated as a cancelled dialog.
        UiSeam::Scoped seam([&](const UiSeam::Request&) {
            ++asked;
            return UiSeam::Reply();
        });
        // With rights 0x1 on kLobby, ShowQueryRecord only logs and asks for no dialog.
        SvcTesting::SetChannelRights(kLobby, 0x1);
        p->ShowQueryRecord(kLobby);
        QCOMPARE(asked, 0);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Chn [110] no playback privilege"), 2));
        // An unbound pane only logs as well.
        WallPane* empty = screenOf(scene.get(), 1)->GetPanes().at(0);
        // An unbound pane logs channel 0 and opens nothing.
        empty->OnSearchRecord();
        QCOMPARE(asked, 0);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Chn [0] no playback privilege"), 2));
        // Cancelled: nothing changes.
        p->OnSearchRecord();
        QCOMPARE(asked, 1);
        QCOMPARE(p->GetSubWndInfo().playState, 2);
    }

    void linkLiveRecordsAlarmState()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        // Pane 0 of window 1, empty in the seeded data.
        WallPane* p = screenOf(scene.get(), 1)->GetPanes().at(0);
        SvcTesting::ClearJournal();
        QCOMPARE(p->PlayLinkLive(kLobby), 0);
        const CVideoWallSceneSubWndInfo sub = serviceSub(3, 1, 0);
        // Alarm-linked live gives playState 10 in both the service and the pane, with matching
        // task numbers and the alarm animation shown.
        QCOMPARE(sub.playState, 10);
        QCOMPARE(p->GetSubWndInfo().playState, 10);
        QCOMPARE(p->GetSubWndInfo().taskNo, sub.taskNo);
        QVERIFY(p->IsAlarmLinked());
        QVERIFY(p->GetStatusStrip()->AlarmGif()->isVisibleTo(p));
        // The pane records the alarm in AlarmLinkKt.ini under the default data path.
        const QString file = QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + "AlarmLinkKt.ini";
        {
            // Each step opens a new QSettings object, so it reads what the pane has written up to
            // that point.
            QSettings ini(file, QSettings::IniFormat);
            QCOMPARE(ini.value("Alarm/IsAlarming").toBool(), true);
            QCOMPARE(ini.value("Alarm/TaskNo").toInt(), sub.taskNo);
        }
        QCOMPARE(p->OnStop(), 0);
        // The stop uses VideoWallStopLinkLive with the alarm's task number and clears the alarm
        // mark in both the pane and the ini file.
        QCOMPARE(calls("VideoWallStopLinkLive").last(), QStringLiteral("3, 1, 0, %1").arg(sub.taskNo));
        QVERIFY(!p->IsAlarmLinked());
        {
            QSettings ini(file, QSettings::IniFormat);
            QCOMPARE(ini.value("Alarm/IsAlarming").toBool(), false);
        }
        // A failed start still records the alarm, with task -1.
        SvcTesting::FailNext("VideoWallStartLive", 11);
        QCOMPARE(p->PlayLinkLive(kLobby), 0);
        QCOMPARE(p->GetSubWndInfo().playState, 0);
        QCOMPARE(p->GetSubWndInfo().taskNo, -1);
        QSettings ini(file, QSettings::IniFormat);
        QCOMPARE(ini.value("Alarm/IsAlarming").toBool(), true);
        QCOMPARE(ini.value("Alarm/TaskNo").toInt(), -1);
    }

    void unbindAndTaskMode()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        WallPane* p = screenOf(scene.get(), 2)->GetPanes().at(3);
        SvcTesting::ClearJournal();
        // Unbinding stops the play and then binds channel 0, in that order. The pane's text
        // empties and the service agrees.
        QCOMPARE(p->UnbindChn(), 0);
        QCOMPARE(SvcTesting::JournalOps().filter("VideoWall"),
                 (QStringList{"VideoWallStopPlay", "VideoWallSubWndBindChn"}));
        QCOMPARE(p->GetSubWndInfo().channelId, CHN_ID(0));
        QCOMPARE(p->GetText(), QString());
        QCOMPARE(serviceSub(3, 2, 3).channelId, CHN_ID(0));
        // In mode 2, unbinding and going to a preset change only the pane's record, with no wall
        // or PTZ call.
        auto task = canvasOf(3, QSize(1200, 600), 2);
        WallPane* t = screenOf(task.get(), 2)->GetPanes().at(1);
        SvcTesting::ClearJournal();
        QCOMPARE(t->UnbindChn(), 0);
        t->GotoPreset(102, 4);
        QCOMPARE(t->GetSubWndInfo().channelId, CHN_ID(0));
        QCOMPARE(t->GetSubWndInfo().preset, 4);
        QCOMPARE(SvcTesting::JournalOps().filter(QRegularExpression("VideoWall|Ptz")), QStringList());
    }

    void transferFromLivePane()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        WallPane* p = screenOf(scene.get(), 1)->GetPanes().at(0);
        PopCatcher pop;
        // A local player, used as the source of the transfer.
        VideoPlay live(true, 0, 0);
        live.resize(320, 240);
        // Not playing: refused and shown.
        p->PlayTransByWnd(live.GetPlayWnd());
        QCOMPARE(pop.texts(), QStringList{errorText(4)});
        live.show();
        live.PlayLive(kLobby, 0);
        // Polled until the local player reports live play.
        QTRY_COMPARE(live.GetPlayStatus().playType, int(VIDEO_PLAY_LIVE));
        p->PlayTransByWnd(live.GetPlayWnd());
        // The transfer binds kLobby to sub-window 0 of window 1 in the playing state; the pane
        // keeps the task number that the service assigned.
        const CVideoWallSceneSubWndInfo sub = serviceSub(3, 1, 0);
        QCOMPARE(sub.channelId, kLobby);
        QCOMPARE(sub.playState, 2);
        QCOMPARE(p->GetSubWndInfo().taskNo, sub.taskNo);
    }

    void previewKeepsWallPlaying()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        WallPane* p = screenOf(scene.get(), 2)->GetPanes().at(0);
        // Counts start_preview, which OnPreview emits once when it opens the player.
        QSignalSpy started(p, &WallPane::start_preview);
        p->OnPreview();
        QVERIFY(p->GetPreview());
        QVERIFY(p->GetPreview()->isVisible());
        QCOMPARE(started.count(), 1);
        QTRY_COMPARE(p->GetPreview()->GetPlayStatus().playType, int(VIDEO_PLAY_LIVE));
        QVERIFY(p->GetPreviewWnd() != nullptr);
        shot(scene.get(), "wall_pane_preview");
        SvcTesting::ClearJournal();
        // Closing hides the player and drops its play window; it does not stop or unbind the
        // sub-window on the wall.
        p->OnClose();
        QVERIFY(!p->GetPreview()->isVisible());
        QVERIFY(p->GetPreviewWnd() == nullptr);
        // Selecting the pane may raise its window; nothing stops or unbinds the sub-window.
        QCOMPARE(SvcTesting::JournalOps().filter(QRegularExpression("VideoWall(Stop|SubWnd)")), QStringList());
        QCOMPARE(p->GetSubWndInfo().playState, 2);
        // A stopped sub-window offers no preview; a second preview reuses the player.
        VideoPlay* player = p->GetPreview();
        // A second OnPreview reuses the same player object and makes it visible again.
        p->OnPreview();
        QCOMPARE(p->GetPreview(), player);
        QVERIFY(player->isVisible());
        // Without a player the playback requests answer as the normal speed.
        WallPane* other = screenOf(scene.get(), 2)->GetPanes().at(1);
        // Pane 1 has never opened a preview, so GetPlaySpeed falls back to 3 and logs the null
        // player.
        QCOMPARE(other->GetPlaySpeed(), 3);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("pVideoPlay is null"), 4));
    }

    // A pane may go away while its window-information dialog runs.
    void paneDeletedDuringDialog()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        // QPointer turns null if the pane is deleted, so its survival can be checked after the
        // dialog.
        QPointer<WallPane> p = screenOf(scene.get(), 2)->GetPanes().at(0);
        WallScreen* w2 = screenOf(scene.get(), 2);
        int asked = 0;
        QString shownChannel;
        // While the dialog request is served, the callback reads the channel that the dialog
        // shows, then switches window 2 to layout 0. This rebuilds its panes from under the pane
        // that asked.
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            ++asked;
            if (auto* dlg = qobject_cast<WallWndInfo*>(r.dialog))
                shownChannel = dlg->Value(QStringLiteral("lEnCodeChannel"))->text();
            CVideoWallSceneWndBean wnd = w2->GetWndInfo();
            wnd.layout = 0;
            w2->SetWndInfo(wnd);   // three of the four panes go
            return UiSeam::Reply();
        });
        // Pane 3 opens the dialog and is one of the panes that the layout change removes.
        screenOf(scene.get(), 2)->GetPanes().at(3)->OnWndInfo();
        QCOMPARE(asked, 1);
        // The dialog showed pane 3's channel 113 by name; pane 0 survives, and the window keeps
        // one pane.
        QCOMPARE(shownChannel, chnName(113));
        QVERIFY(p);
        QCOMPARE(w2->GetPanes().size(), 1);
    }
};
QV_TEST_CLASS(TestWallPanePlay)

// The canvas's workers and scene operations.
class TestWallWorkers : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void startAllWithOneFailure()
    {
        // Called before the canvas exists, so window 2 loads with its four sub-windows stopped.
        stopWindowTwo();
        PopCatcher pop;
        auto scene = canvasOf(3, QSize(1200, 600));
        WallScreen* w2 = screenOf(scene.get(), 2);
        // The second VideoWallRealPlay returns 11, which is the start for window 2's pane 1 in the
        // checks below.
        SvcTesting::FailNth("VideoWallRealPlay", 2, 11);
        SvcTesting::ClearJournal();
        scene->StartAllPlay();
        // Polled, because the starts run on a worker; four starts in all.
        QTRY_COMPARE(SvcTesting::CountCalls("VideoWallRealPlay"), 4);
        const QList<WallPane*>& panes = w2->GetPanes();
        QTRY_COMPARE(panes.at(3)->GetSubWndInfo().playState, 2);
        QCOMPARE(panes.at(0)->GetSubWndInfo().playState, 2);
        QCOMPARE(panes.at(1)->GetSubWndInfo().playState, 0);
        QCOMPARE(panes.at(2)->GetSubWndInfo().playState, 2);
        // The failed pane stays at state 0 and shows "name:error". The others show the bare name,
        // and no popup appears, since failures are reported in the panes only.
        QCOMPARE(panes.at(1)->GetText(),
                 chnName(panes.at(1)->GetSubWndInfo().channelId) + ":" + TxtErrCode::GetInstance()->GetEmbeddedText(11));
        QCOMPARE(panes.at(2)->GetText(), chnName(panes.at(2)->GetSubWndInfo().channelId));
        QCOMPARE(pop.texts(), QStringList());
        // Each start is preceded by a stop of that sub-window.
        QCOMPARE(SvcTesting::JournalOps().filter("VideoWall").mid(0, 4),
                 (QStringList{"VideoWallStopPlay", "VideoWallRealPlay", "VideoWallStopPlay", "VideoWallRealPlay"}));
    }

    void stopAllShowsLastFailureOnce()
    {
        PopCatcher pop;
        auto scene = canvasOf(3, QSize(1200, 600));
        WallScreen* w2 = screenOf(scene.get(), 2);
        // The third VideoWallStopPlay fails, so window 2's pane 2 keeps playing and a single popup
        // reports it.
        SvcTesting::FailNth("VideoWallStopPlay", 3, 11);
        SvcTesting::ClearJournal();
        scene->StopAllPlay();
        QTRY_COMPARE(pop.texts(), QStringList{errorText(11)});
        QList<int> states;
        for (WallPane* p : w2->GetPanes())
            states << p->GetSubWndInfo().playState;
        QCOMPARE(states, (QList<int>{0, 0, 2, 0}));
        // Four stop calls in all for the first pass.
        QCOMPARE(SvcTesting::CountCalls("VideoWallStopPlay"), 4);
        // Nothing playing but one: one stop; then nothing, and no worker at all.
        SvcTesting::ClearJournal();
        // With only pane 2 still playing, a second pass makes exactly one stop.
        scene->StopAllPlay();
        QTRY_COMPARE(w2->GetPanes().at(2)->GetSubWndInfo().playState, 0);
        QCOMPARE(SvcTesting::CountCalls("VideoWallStopPlay"), 1);
        SvcTesting::ClearJournal();
        // With nothing playing, the third pass makes no call and adds no popup.
        scene->StopAllPlay();
        QCOMPARE(SvcTesting::JournalOps().filter("VideoWall"), QStringList());
        QCOMPARE(pop.texts().size(), 1);
    }

    void renumberByPosition()
    {
        // Numbers out of position order: 3, 2, 1 for windows at (0,0), (10080,0), (5040,5040).
        for (int id : {1, 3}) {
            CVideoWallSceneWndBean w;
            QCOMPARE(svcm()->VideoWallGetSceneWnd(3, id, w), 0);
            // Swaps the stored numbers of windows 1 and 3, leaving window 2 numbered 2.
            w.windowNumber = id == 1 ? 3 : 1;
            QCOMPARE(SvcTesting::StoreWallWnd(3, w), 0);
        }
        auto scene = canvasOf(3, QSize(1200, 600));
        SvcTesting::ClearJournal();
        scene->SortByPos();
        // Renumbering runs on a worker, so the first result is polled. Only the two windows whose
        // numbers change are edited.
        QTRY_COMPARE(screenOf(scene.get(), 3)->WndRecord().windowNumber, 3);
        QCOMPARE(screenOf(scene.get(), 1)->WndRecord().windowNumber, 1);
        QCOMPARE(screenOf(scene.get(), 2)->WndRecord().windowNumber, 2);
        QCOMPARE(SvcTesting::CountCalls("VideoWallEditSceneWnd"), 2);
        SvcTesting::ClearJournal();
        // Numbers already match positions, so nothing is edited.
        scene->SortByPos();
        QCOMPARE(SvcTesting::CountCalls("VideoWallEditSceneWnd"), 0);
    }

    // Windows whose tops differ by one unit sort by top, not by left.
    void renumberOneUnitApart()
    {
        CPMRCapability cap;
        cap.maxDecodeWnds = 16;
        cap.overlapSupported = 1;
        cap.roamingSupported = 1;
        const WALL_ID wall = SvcTesting::AddTestWall(2, 2, cap);
        // Window 1 starts at top 0 and left 10080, and window 2 at top 1 and left 0. Sorting by
        // top keeps window 1 first, so no edit is due.
        const QRect areas[] = {area(10080, 0, 20160, 10080), area(0, 1, 10080, 10081)};
        for (int i = 0; i < 2; ++i) {
            CVideoWallSceneWndBean w;
            w.area = areas[i];
            w.windowNumber = i + 1;
            QCOMPARE(SvcTesting::StoreWallWnd(wall, w), 0);
        }
        auto scene = canvasOf(wall, QSize(800, 600));
        scene->SortByPos();
        QTRY_COMPARE(SvcTesting::CountCalls("VideoWallEditSceneWnd"), 0);
        QCOMPARE(scene->GetScreens().at(0)->WndRecord().windowNumber, 1);
    }

    // Three windows stored in this order with these numbers; the canvas renumbers them by
    // (top, left), stable for equal corners, and only windows whose number changed are stored.
    void renumberOrder_data()
    {
        QTest::addColumn<int>("wallType");
        QTest::addColumn<QList<QRect>>("areas");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<int>("edits");
        const QRect a00 = area(0, 0, 10080, 10080), a10 = area(10080, 0, 20160, 10080);
        const QRect a05 = area(0, 5040, 10080, 15120);
        QTest::newRow("top before left") << int(VIDEO_WALL_KT) << QList<QRect>{a10, a00, a05} << QList<int>{1, 2, 3}
                                         << QList<int>{2, 1, 3} << 2;
        QTest::newRow("equal corners keep their order")
            << int(VIDEO_WALL_KT) << QList<QRect>{a00, a00, a10} << QList<int>{3, 2, 1} << QList<int>{1, 2, 3} << 2;
        QTest::newRow("already in order") << int(VIDEO_WALL_KT) << QList<QRect>{a00, a10, a05} << QList<int>{1, 2, 3}
                                          << QList<int>{1, 2, 3} << 0;
        // A decoder-type wall is never renumbered, even when its numbers are out of order.
        QTest::newRow("decoder wall untouched") << int(VIDEO_WALL_DC) << QList<QRect>{a10, a00, a05}
                                                << QList<int>{1, 2, 3} << QList<int>{1, 2, 3} << 0;
    }

    void renumberOrder()
    {
        QFETCH(int, wallType);
        QFETCH(QList<QRect>, areas);
        QFETCH(QList<int>, numbers);
        QFETCH(QList<int>, expected);
        QFETCH(int, edits);
        CPMRCapability cap;
        cap.maxDecodeWnds = 16;
        cap.overlapSupported = 1;
        cap.roamingSupported = 1;
        const WALL_ID wall = SvcTesting::AddTestWall(2, 2, cap, wallType);
        QList<int> ids;
        for (int i = 0; i < areas.size(); ++i) {
            CVideoWallSceneWndBean w;
            w.area = areas.at(i);
            w.windowNumber = numbers.at(i);
            QCOMPARE(SvcTesting::StoreWallWnd(wall, w), 0);
            // Window ids in storage order, used to look up both the canvas windows and the stored
            // records after sorting.
            ids << w.windowId;
        }
        auto scene = canvasOf(wall, QSize(800, 600));
        // True while any WaitWidget child of the canvas is visible, which is the case while a
        // renumber worker runs.
        const auto busy = [&scene] {
            for (QWidget* w : scene->findChildren<WaitWidget*>())
                if (w->isVisible())
                    return true;
            return false;
        };
        SvcTesting::ClearJournal();
        scene->SortByPos();
        // Right after SortByPos returns, the waiting indicator shows exactly when edits are due.
        QCOMPARE(busy(), edits > 0);
        // Waits for the worker to finish before the edits are counted.
        QTRY_VERIFY(!busy());
        QCOMPARE(SvcTesting::CountCalls("VideoWallEditSceneWnd"), edits);
        QList<int> shown, stored;
        for (int id : ids) {
            shown << screenOf(scene.get(), id)->WndRecord().windowNumber;
            CVideoWallSceneWndBean w;
            QCOMPARE(svcm()->VideoWallGetSceneWnd(wall, id, w), 0);
            stored << w.windowNumber;
        }
        // The canvas and the service must both hold the expected numbers.
        QCOMPARE(shown, expected);
        QCOMPARE(stored, expected);
        // Numbered already: no worker and no call the second time.
        SvcTesting::ClearJournal();
        scene->SortByPos();
        QVERIFY(!busy());
        QCOMPARE(SvcTesting::JournalOps().filter("VideoWall"), QStringList());
    }

    void taskModeChangesWidgetsOnly()
    {
        for (int id : {1, 3}) {
            CVideoWallSceneWndBean w;
            QCOMPARE(svcm()->VideoWallGetSceneWnd(3, id, w), 0);
            w.windowNumber = id == 1 ? 3 : 1;
            // Window 3 also gets patrol 1, so stopping all play has a patrol to clear.
            if (id == 3)
                w.patrolId = 1;
            QCOMPARE(SvcTesting::StoreWallWnd(3, w), 0);
        }
        auto scene = canvasOf(3, QSize(1200, 600), 2);
        WallScreen* w2 = screenOf(scene.get(), 2);
        SvcTesting::ClearJournal();
        // In mode 2, stopping clears every pane's state and window 3's patrol without any service
        // call.
        scene->StopAllPlay();
        for (WallPane* p : w2->GetPanes())
            QCOMPARE(p->GetSubWndInfo().playState, 0);
        QCOMPARE(screenOf(scene.get(), 3)->WndRecord().patrolId, COMMON_ID(0));
        scene->StartAllPlay();
        for (WallPane* p : w2->GetPanes())
            QCOMPARE(p->GetSubWndInfo().playState, 2);
        // Renumbering restores windows 1 and 3 in the widgets only.
        scene->SortByPos();
        QCOMPARE(screenOf(scene.get(), 1)->WndRecord().windowNumber, 1);
        QCOMPARE(screenOf(scene.get(), 3)->WndRecord().windowNumber, 3);
        QList<int> numbers;
        for (const CVideoWallSceneWndBean& w : scene->GetCurScene().wnds)
            numbers << w.windowNumber;
        // Sorted first, because only the set of numbers in the scene's window list is checked, not
        // their order.
        std::sort(numbers.begin(), numbers.end());
        QCOMPARE(numbers, (QList<int>{1, 2, 3}));
        QCOMPARE(SvcTesting::JournalOps().filter("VideoWall"), QStringList());
    }

    void batchPlaySpreadsOverWindows()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        WallScreen* w2 = screenOf(scene.get(), 2);
        QList<CHN_ID> channels{kLobby, 102, 103, 113, 110};
        SvcTesting::ClearJournal();
        // From window 2's second sub-window on, then window 3 (number 3); window 1 untouched.
        scene->OnBatchPlay(w2, 1, channels, 255, false);
        QTRY_COMPARE(SvcTesting::CountCalls("VideoWallRealPlay"), 4);
        QTRY_COMPARE(screenOf(scene.get(), 3)->GetPanes().at(0)->GetSubWndInfo().channelId, CHN_ID(113));
        QCOMPARE(w2->GetPanes().at(1)->GetSubWndInfo().channelId, kLobby);
        QCOMPARE(w2->GetPanes().at(3)->GetSubWndInfo().channelId, CHN_ID(103));
        QCOMPARE(screenOf(scene.get(), 1)->GetPanes().at(0)->GetSubWndInfo().channelId, CHN_ID(0));
        // No real-play call names window 1 of wall 3.
        for (const QString& a : calls("VideoWallRealPlay"))
            QVERIFY2(!a.startsWith("3, 1,"), qPrintable(a));
    }
};
QV_TEST_CLASS(TestWallWorkers)

class TestWallSceneOps : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void maximiseSplitWindow()
    {
        PopCatcher pop;
        auto scene = canvasOf(3, QSize(1200, 600));
        WallScreen* w2 = screenOf(scene.get(), 2);
        // With no pane selected, maximising shows "Please select a window." and makes no
        // VideoWallMax call.
        QVERIFY(!w2->GetSelectedPane());
        SvcTesting::ClearJournal();
        scene->MaxWnd(w2);
        QCOMPARE(pop.texts(), QStringList{QStringLiteral("Please select a window.")});
        QCOMPARE(SvcTesting::JournalOps().filter("VideoWallMax"), QStringList());
        // Selects pane 2 as a single selection, which MaxWnd needs.
        w2->onPaneSelected(w2->GetPanes().at(2), false);
        scene->MaxWnd(w2);
        // Maximising pane 2 of window 2 ends its arguments with 1 and marks the window maximised;
        // a double-click sends the same call with 0 and clears the mark.
        QCOMPARE(calls("VideoWallMaxSubWnd"), QStringList{"3, 2, 2, 1"});
        QVERIFY(w2->WndRecord().maximised);
        scene->OnPaneDoubleClicked(w2);
        QCOMPARE(calls("VideoWallMaxSubWnd").last(), QStringLiteral("3, 2, 2, 0"));
        QVERIFY(!w2->WndRecord().maximised);
    }

    void maximiseInTaskModeGrowsToScreens()
    {
        auto scene = canvasOf(3, QSize(1200, 600), 2);
        WallScreen* w3 = screenOf(scene.get(), 3);
        SvcTesting::ClearJournal();
        // In mode 2, maximising grows window 3 over the area from (0, 0) to (20160, 20160)
        // locally, with no service call.
        scene->MaxWnd(w3);
        QCOMPARE(w3->WndRecord().area, area(0, 0, 20160, 20160));
        QCOMPARE(SvcTesting::JournalOps().filter("VideoWall"), QStringList());
    }

    void reloadLeavesTheTaskCanvasAlone_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("reads");
        // Picking and operation canvases read the current scene once on reload; the alarm-task
        // canvas reads nothing. The window count stays the same in every mode.
        QTest::newRow("picking") << 0 << 1;
        QTest::newRow("operation") << 1 << 1;
        QTest::newRow("alarm task") << 2 << 0;
    }
    void reloadLeavesTheTaskCanvasAlone()
    {
        QFETCH(int, mode);
        QFETCH(int, reads);
        auto scene = canvasOf(3, QSize(1200, 600), mode);
        const int windows = scene->GetScreens().size();
        SvcTesting::ClearJournal();
        scene->ReloadCurScene();
        QCOMPARE(SvcTesting::JournalOps().filter("VideoWallGetCurScene").size(), reads);
        QCOMPARE(scene->GetScreens().size(), windows);
    }

    void layoutCheckAgainstCap()
    {
        CPMRCapability cap;
        cap.maxDecodeWnds = 16;
        cap.roamingSupported = 1;
        const WALL_ID wall = SvcTesting::AddTestWall(2, 2, cap);
        for (int i = 0; i < 4; ++i) {
            CVideoWallSceneWndBean w;
            // Four windows on a 2 by 2 wall, each over one screen of 10080 by 10080 units,
            // numbered 1 to 4 in row order.
            w.area = area((i % 2) * 10080, (i / 2) * 10080, (i % 2 + 1) * 10080, (i / 2 + 1) * 10080);
            w.windowNumber = i + 1;
            QCOMPARE(SvcTesting::StoreWallWnd(wall, w), 0);
        }
        PopCatcher pop;
        auto scene = canvasOf(wall, QSize(800, 600));
        WallScreen* w = scene->GetScreens().at(0);
        QVERIFY(!scene->CheckLayoutWndCount(w, 15));   // 16 panes
        // Layout 15 is refused with one popup of kind 1.
        QCOMPARE(pop.texts(), QStringList{QStringLiteral("No more windows allowed.")});
        QCOMPARE(pop.kinds(), QList<int>{1});
        // Layout 11 passes; a null screen is always refused.
        QVERIFY(scene->CheckLayoutWndCount(w, 11));    // 9 panes
        QVERIFY(!scene->CheckLayoutWndCount(nullptr, 0));
    }

    void wallPatrolAndWindowPatrol()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        SvcTesting::ClearJournal();
        // Each wall patrol step succeeds and makes its own service call, in the order start,
        // pause, stop and group status.
        QVERIFY(scene->PatrolToWall(1));
        scene->PauseWallPatrol(true);
        QVERIFY(scene->StopWallPatrol());
        QVERIFY(scene->SetGroupPatrolStatus(true));
        QCOMPARE(SvcTesting::JournalOps().filter("VideoWall"),
                 (QStringList{"VideoWallStartSeqDisplay", "VideoWallPauseSeqDisplay", "VideoWallStopSeqDisplay",
                              "VideoWallSetGroupPatrolStatus"}));
        // The start names wall 3 and patrol 1 among its arguments.
        QCOMPARE(calls("VideoWallStartSeqDisplay").first(), QStringLiteral("3, 3, 1, 1"));
        // A sequence dropped on a pane runs on its window; the pane shows its name.
        WallScreen* w1 = screenOf(scene.get(), 1);
        WallPane* p = w1->GetPanes().at(0);
        // A sequence node dropped on window 1's pane sets the window's patrol to 1.
        QVERIFY(dropNode(p, QPoint(5, 5), 0x4000, 1));
        QVERIFY(w1->WndRecord().patrolId == 1);
        // Fetched again after the drop instead of reusing the earlier pointer.
        p = w1->GetPanes().at(0);
        CPatrolBean patrol;
        QCOMPARE(svcm()->PatrolGetElement(1, patrol), 0);
        // The pane shows the patrol's name as stored in the service, with the sequence icon.
        QCOMPARE(p->GetText(), QString::fromStdString(patrol.name));
        QVERIFY(p->GetStatusStrip()->StatusLabel()->styleSheet().contains("wall-seq-status.png"));
        // Stopping the pane stops the patrol and keeps its record.
        const CVideoWallSceneSubWndInfo before = p->GetSubWndInfo();
        // Stopping clears the window's patrol while the sub-window record stays equal to what it
        // was before.
        QCOMPARE(p->OnStop(), 0);
        QCOMPARE(w1->WndRecord().patrolId, COMMON_ID(0));
        QVERIFY(w1->GetPanes().at(0)->GetSubWndInfo() == before);
    }
};
QV_TEST_CLASS(TestWallSceneOps)

namespace {

// Sends a synthetic mouse event; button is the one whose state changes, and buttons is the set
// held down. A move uses NoButton with RightButton held.
void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent ev(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// Fills the LED dialog as a user would and presses OK; the dialog's result.
int fillLed(QDialog* dlg, const QString& x, const QString& y, const QString& w, const QString& h, const QString& text,
            const QString& moveMode = QString())
{
    dlg->findChild<QLineEdit*>(QStringLiteral("leLeft"))->setText(x);
    dlg->findChild<QLineEdit*>(QStringLiteral("leTop"))->setText(y);
    dlg->findChild<QLineEdit*>(QStringLiteral("leWidth"))->setText(w);
    dlg->findChild<QLineEdit*>(QStringLiteral("leHeight"))->setText(h);
    dlg->findChild<QTextEdit*>(QStringLiteral("ledTxt"))->setPlainText(text);
    if (!moveMode.isEmpty()) {
        auto* mode = dlg->findChild<QComboBox*>(QStringLiteral("cbxMoveMode"));
        // findText gives -1 for unknown text, and setCurrentIndex(-1) then leaves no item
        // selected.
        mode->setCurrentIndex(mode->findText(moveMode));
    }
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    return dlg->result();
}

// The event item that OnLedChanged receives to announce a stored LED of a wall.
EventIdItem ledItem(WALL_ID wall, COMMON_ID id)
{
    EventIdItem item;
    item.objectId = id;
    item.ownerId = wall;
    return item;
}

} // namespace

// Placing and editing LED strips through the LED dialog.
class TestWallLed : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void placeByDragAndRules()
    {
        CPMRCapability cap;
        cap.maxDecodeWnds = 16;
        cap.roamingSupported = 1;
        cap.overlapSupported = 1;
        cap.openWndMode = 3;
        // Allows at most two LEDs, which the last step of the slot runs into.
        cap.maxLeds = 2;
        cap.ledMaxLines = 3;
        cap.ledTextBytes = 300;
        // A 1 by 2 wall of 1080p screens, which gives a canvas 3840 pixels wide.
        const WALL_ID wall = SvcTesting::AddTestWall(1, 2, cap, VIDEO_WALL_KT, VIDEO_FMT_1080P_60);
        auto scene = canvasOf(wall, QSize(800, 400));
        QCOMPARE(scene->GetPixelWidth(), 3840);
        // LED view, where a right-drag proposes a new strip.
        scene->SetShowType(1);
        PopCatcher pop;
        QString title, left, width;
        // Reassigned at each step, so the single seam always answers the dialog with the current
        // step's behaviour.
        std::function<int(QDialog*)> answer = [&](QDialog* d) {
            title = d->windowTitle();
            left = d->findChild<QLineEdit*>(QStringLiteral("leLeft"))->text();
            width = d->findChild<QLineEdit*>(QStringLiteral("leWidth"))->text();
            return fillLed(d, left, QStringLiteral("0"), width, QStringLiteral("100"), QString());
        };
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            if (r.kind == UiSeam::Dialog)
                reply.result = answer(r.dialog);
            return reply;
        });
        // A right-drag in LED view proposes the dragged area in wall pixels.
        mouse(scene.get(), QEvent::MouseButtonPress, QPoint(100, 50), Qt::RightButton, Qt::RightButton);
        mouse(scene.get(), QEvent::MouseMove, QPoint(200, 100), Qt::NoButton, Qt::RightButton);
        mouse(scene.get(), QEvent::MouseMove, QPoint(300, 150), Qt::NoButton, Qt::RightButton);
        mouse(scene.get(), QEvent::MouseButtonRelease, QPoint(300, 150), Qt::RightButton, Qt::NoButton);
        QCOMPARE(title, QStringLiteral("LED Configuration"));
        // Canvas pixels scale by 3840 over the draw width, with 2 pixels of rounding slack. With a
        // draw width of 800, the left edge would be 100 * 3840 / 800 = 480 and the width 960.
        QVERIFY2(qAbs(left.toInt() - 100 * 3840 / scene->GetDrawWidth()) <= 2, qPrintable(left));
        QVERIFY2(qAbs(width.toInt() - 200 * 3840 / scene->GetDrawWidth()) <= 2, qPrintable(width));
        // The first answer leaves the text empty, so the dialog is refused and nothing is added.
        QCOMPARE(pop.texts(), QStringList{QStringLiteral("The content cannot be empty.")});
        QCOMPARE(SvcTesting::CountCalls("VideoWallAddLED"), 0);

        // The right edge of the wall is inside; one pixel more is not.
        answer = [](QDialog* d) { return fillLed(d, "100", "0", "3741", "200", "Hello"); };
        QRect none(QPoint(0, 0), QPoint(0, 0));
        scene->OnAddLed(none);
        QCOMPARE(pop.texts().last(), QStringLiteral("Width/height exceeds the range."));
        answer = [](QDialog* d) { return fillLed(d, "100", "0", "3740", "200", "Hello", "From Left to Right"); };
        SvcTesting::ClearJournal();
        scene->OnAddLed(none);
        QCOMPARE(SvcTesting::CountCalls("VideoWallAddLED"), 1);
        // "From Left to Right" is sent and stored as move mode 2, and the stored right edge is
        // 20160 in wall units.
        QVERIFY2(calls("VideoWallAddLED").first().endsWith(" 2"), qPrintable(calls("VideoWallAddLED").first()));
        // The item comes with the service's report, not before.
        QCOMPARE(scene->GetLedPanes().size(), 0);
        std::list<CVideoWallLEDBean> stored;
        svcm()->VideoWallGetLEDList(wall, stored);
        QCOMPARE(int(stored.size()), 1);
        QCOMPARE(stored.front().fontInfo.moveMode, 2);
        QCOMPARE(stored.front().area.right(), 20160);
        QVERIFY(scene->OnLedChanged({ledItem(wall, stored.front().ledId)}, 0));
        QCOMPARE(scene->GetLedPanes().size(), 1);

        // Overlapping the strip by a row is refused; sharing its lower edge is not.
        const int before = pop.texts().size();
        // The first strip covers pixel rows 0 to 199, so a strip at 199 overlaps one row and is
        // refused, while a strip at 200 only shares the edge and is accepted.
        answer = [](QDialog* d) { return fillLed(d, "100", "199", "500", "100", "Below"); };
        scene->OnAddLed(none);
        QCOMPARE(pop.texts().size(), before + 1);
        QCOMPARE(pop.texts().last(), QStringLiteral("Cannot overlap LEDs."));
        answer = [](QDialog* d) { return fillLed(d, "100", "200", "500", "100", "Below"); };
        SvcTesting::ClearJournal();
        scene->OnAddLed(none);
        QCOMPARE(SvcTesting::CountCalls("VideoWallAddLED"), 1);
        stored.clear();
        svcm()->VideoWallGetLEDList(wall, stored);
        QCOMPARE(int(stored.size()), 2);
        QVERIFY(scene->OnLedChanged({ledItem(wall, stored.back().ledId)}, 0));

        // At the limit nothing opens.
        int opened = 0;
        answer = [&](QDialog*) { ++opened; return 0; };
        // Two LEDs reach maxLeds, so no dialog opens and the limit popup is shown.
        scene->OnAddLed(none);
        QCOMPARE(opened, 0);
        QCOMPARE(pop.texts().last(), QStringLiteral("No more LEDs allowed."));
        shot(scene.get(), "wall_led_view");
    }

    // Deleting keeps the strips the wall refused and says why.
    void deleteAllKeepsRefused()
    {
        PopCatcher pop;
        auto scene = canvasOf(3, QSize(1200, 600));
        // Wall 3 is seeded with two LEDs.
        QCOMPARE(scene->GetScene().leds.size(), size_t(2));
        // Makes the service refuse to delete LED 2, with error 11.
        SvcTesting::RefuseWallLedDeleteRow(2, 11);
        SvcTesting::ClearJournal();
        scene->CloseAllLed();
        // Both ids go out in a single VideoWallDelLED call. LED 2 stays on both the canvas and the
        // service, and one popup reports the refusal.
        QCOMPARE(calls("VideoWallDelLED"), QStringList{"3, 1 2"});
        QCOMPARE(scene->GetScene().leds.size(), size_t(1));
        QCOMPARE(scene->GetScene().leds.front().ledId, COMMON_ID(2));
        QCOMPARE(pop.texts().size(), 1);
        std::list<CVideoWallLEDBean> stored;
        svcm()->VideoWallGetLEDList(3, stored);
        QCOMPARE(int(stored.size()), 1);
    }
};
QV_TEST_CLASS(TestWallLed)

#include "tst_wall_pane.moc"
