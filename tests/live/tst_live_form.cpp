/*
 * Exercises the live page LiveForm against the test service: recording event messages, panes and a
 * layout chooser made only when needed, saving the screen as a view, restoring the last screen
 * state, side panels and a lower section that follow the login and its permissions, the playing
 * mark in the channel tree, sequence buttons and full screen. Dialogs the page opens are answered
 * through UiSeam handlers built by saveAnswer, which record what the save dialog offered as
 * SaveOffer entries. The helpers in the anonymous namespace find the grid and channel tree by
 * object name and locate or double-click tree items by id and node type. Every test begins with
 * resetAndLogin from init, so demo data and the administrator session are fresh.
 */
#include "qv_test.h"
#include "custom_edit.h"
#include "live_form.h"
#include "live_play_ctrl.h"
#include "live_test_util.h"
#include "live_video_chn_panel.h"
#include "live_video_manager.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "uiseam.h"
#include "video_play.h"
#include "video_playctrl_layout.h"
#include "video_seq_display.h"
#include "view_panel.h"
#include "view_patrol_panel.h"
#include "view_save_dlg.h"
#include <QRadioButton>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSplitter>
#include <memory>

using namespace livetest;

namespace {

// What the save dialog offered, and how it was answered.
struct SaveOffer
{
    // Whether Save could be chosen and whether it was preselected; with saveText they show if the
    // dialog offered an existing view to overwrite.
    bool saveEnabled = false;
    bool saveChecked = false;
    QString saveText;
    // The dialog's window title as shown to the user.
    QString title;
};

// Answers the save dialog as a user: Save As with the name when one is given, else Save; OK.
UiSeam::Handler saveAnswer(const QString& name, QList<SaveOffer>* offers)
{
    // name and the offers pointer are captured by value, so the list offers points to must outlive
    // every dialog the handler answers; a request whose dialog is not a ViewSaveDlg gets a default
    // Reply.
    return [=](const UiSeam::Request& r) {
        UiSeam::Reply reply;
        auto* dlg = qobject_cast<ViewSaveDlg*>(r.dialog);
        if (!dlg)
            return reply;
        auto* save = dlg->findChild<QRadioButton*>(QStringLiteral("btnSave"));
        auto* saveAs = dlg->findChild<QRadioButton*>(QStringLiteral("btnSaveAs"));
        // The offer is recorded before any button is changed, so it reflects the dialog's state as
        // opened.
        offers->append({save->isEnabled(), save->isChecked(), save->text(), dlg->windowTitle()});
        // A non-empty name switches to Save As and types it; an empty one leaves whatever was
        // preselected, which for a page with a view is Save.
        if (!name.isEmpty()) {
            saveAs->setChecked(true);
            QTest::keyClicks(dlg->findChild<CustomEdit*>(QStringLiteral("oViewName")), name);
        }
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
        // The dialog's own result after OK is returned as the reply's result, so a refused entry
        // reaches the page as 0.
        reply.result = dlg->result();
        return reply;
    };
}

LiveVideoManager* gridOf(LiveForm& page)
{
    // Both lookups depend on the object names oVideoPlay and oGroup and give null if the page has
    // no such child.
    return page.findChild<LiveVideoManager*>(QStringLiteral("oVideoPlay"));
}

LiveVideoChnPanel* treeOf(LiveForm& page)
{
    return page.findChild<LiveVideoChnPanel*>(QStringLiteral("oGroup"));
}

TreeItem* treeItem(LiveVideoChnPanel* tree, long long value, int type)
{
    // Walks every item of the tree's model and returns the first whose id, through
    // TreeModel::ToId, equals value and whose node type matches; null when none does, which lets
    // QTRY checks wait until the tree is filled.
    auto* model = static_cast<TreeModel*>(tree->findChild<TreeViewEx*>()->model());
    QList<TreeItem*> all;
    model->GetAllItems(nullptr, all);
    for (TreeItem* i : all)
        if (TreeModel::ToId(i->bean.value) == value && i->bean.nodeType == type)
            return i;
    return nullptr;
}

void doubleClick(LiveVideoChnPanel* tree, long long value, int type)
{
    auto* view = tree->findChild<TreeViewEx*>();
    auto* model = static_cast<TreeModel*>(view->model());
    const QModelIndex index = model->IndexOfItem(treeItem(tree, value, type), QModelIndex());
    // Every ancestor is expanded and the index scrolled into view so visualRect gives a real
    // on-screen rectangle; grabbing the viewport renders it so the rows are laid out before the
    // position is read.
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        view->expand(p);
    view->scrollTo(index);
    view->viewport()->grab();
    const QRect r = view->visualRect(index);
    // The double-click lands 30 pixels right of the row's left edge, on its vertical middle.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 30, r.center().y()));
}

// The status icon the tree puts in a channel item's statusIcons while that channel plays.
const QString kPlaying = QStringLiteral(":/pic/status/playing_sign.png");

} // namespace

class TestLiveForm : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void recordingEventsToldOnce()
    {
        PopCatcher pops;
        // Four pages for screens 0, 2, 3 and 4 exist while the events are raised, yet exactly two
        // messages must appear, so each recording event is shown once and not once per page.
        LiveForm p0(0), p2(2), p3(3), p4(4);
        QCOMPARE(p3.Screen(), 3);
        auto path = std::make_unique<std::string>("/data/rec/Lobby Camera$2024$.mp4");
        auto kind = std::make_unique<int>(0);
        // The event's third and fourth values are the addresses of the path string and the kind
        // int, cast to long long.
        SvcTesting::Raise(EVENT_GROUP_LIVE_RECORD, CEventBean(67, 0, reinterpret_cast<long long>(path.get()),
                                                              reinterpret_cast<long long>(kind.get())));
        SvcTesting::Raise(EVENT_GROUP_LIVE_RECORD, CEventBean(68));
        SvcTesting::WaitEvents();
        // What the event pointed at lives only during delivery.
        path.reset();
        kind.reset();
        // QTRY waits for both messages; processEvents then lets any late duplicate arrive, so the
        // size check on all would catch a second telling.
        QTRY_COMPARE(pops.messages.size(), 2);
        QCoreApplication::processEvents();
        const QList<PopMsg> all = pops.all();
        QCOMPARE(all.size(), 2);
        // The first message has type 2; its text puts a space before each dollar sign of the file
        // name, path is the part before the last slash and file is the full name as sent.
        QCOMPARE(all.at(0).type, 2);
        QCOMPARE(all.at(0).text, QStringLiteral("Recording succeeded (Lobby Camera $2024 $.mp4)."));
        QCOMPARE(all.at(0).path, QByteArray("/data/rec"));
        QCOMPARE(all.at(0).file, QByteArray("/data/rec/Lobby Camera$2024$.mp4"));
        // Event 68, raised without values, yields a type 1 message about central recording.
        QCOMPARE(all.at(1).type, 1);
        QCOMPARE(all.at(1).text, QStringLiteral("Central recording stopped."));
    }

    // A live page's panes and layout chooser wait until the page is shown and the chooser opened;
    // a layout picked there reaches the page's grid.
    void panesAndChooserMadeWhenUsed()
    {
        LiveForm page(2);
        LiveVideoManager* grid = gridOf(page);
        // Before the page is shown there are no VideoPlay panes and no layout chooser.
        QVERIFY(page.findChildren<VideoPlay*>().isEmpty());
        QVERIFY(!page.findChild<PlayCtrlLayout*>());
        page.resize(1000, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // After exposure the default grid has four panes, pane 0 is selected and carries the
        // selection border style sheet.
        QCOMPARE(page.findChildren<VideoPlay*>().size(), 4);
        QCOMPARE(grid->SelPaneIndex(), 0);
        QCOMPARE(grid->Pane(0)->styleSheet(), QStringLiteral("#VideoFrame{border:2px solid #ffb94b;}"));
        // The chooser appears on the first click of btnLayout; picking Screen9 must switch the
        // grid to VIDEO_LAYOUT_9 and leave nine panes.
        QTest::mouseClick(page.findChild<LivePlayCtrl*>()->Form()->btnLayout, Qt::LeftButton);
        auto* chooser = page.findChild<PlayCtrlLayout*>();
        QVERIFY(chooser && chooser->isVisible());
        QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("Screen9")), Qt::LeftButton);
        QCOMPARE(grid->CurLayout(), VIDEO_LAYOUT_9);
        QCOMPARE(page.findChildren<VideoPlay*>().size(), 9);
    }

    void saveScreenAsView()
    {
        PopCatcher pops;
        LiveForm page(0);
        // A fresh page has no current view, shown as -1.
        QCOMPARE(page.CurrentView(), -1LL);
        gridOf(page)->SetPaneLayout(VIDEO_LAYOUT_9);
        QList<SaveOffer> offers;
        {
            // The handler is scoped to this block, so only the dialog opened by this click is
            // answered with Save As and the name.
            UiSeam::Scoped seam(saveAnswer(QStringLiteral("Lobby Watch"), &offers));
            // The journal is cleared just before the click so CountCalls counts only the calls of
            // this save.
            SvcTesting::ClearJournal();
            QTest::mouseClick(page.findChild<LivePlayCtrl*>()->Form()->btnSaveAs, Qt::LeftButton);
        }
        // No current view: only Save As.
        QCOMPARE(offers.size(), 1);
        QVERIFY(!offers.at(0).saveEnabled);
        QCOMPARE(offers.at(0).title, QStringLiteral("Save View"));
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("ViewAddElement")), 1);
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("View saved successfully.")});
        const COMMON_ID id = page.CurrentView();
        QVERIFY(id > 0);
        CViewBean stored;
        QCOMPARE(CServiceManager::GetInstance()->ViewGetElement(id, stored), 0);
        QCOMPARE(QString::fromStdString(stored.name), QStringLiteral("Lobby Watch"));
        // The stored view must carry kind 1 and the layout the grid had when saved.
        QCOMPARE(stored.kind, 1);
        QCOMPARE(stored.layout, int(VIDEO_LAYOUT_9));

        // The next save offers the saved view by name and overwrites it.
        gridOf(page)->SetPaneLayout(VIDEO_LAYOUT_16);
        {
            // An empty name leaves Save chosen, so the existing view is modified in place: one
            // ViewModifyElement, no ViewAddElement, the same id and the new 16-pane layout.
            UiSeam::Scoped seam(saveAnswer(QString(), &offers));
            SvcTesting::ClearJournal();
            QTest::mouseClick(page.findChild<LivePlayCtrl*>()->Form()->btnSaveAs, Qt::LeftButton);
        }
        QCOMPARE(offers.size(), 2);
        QVERIFY(offers.at(1).saveEnabled);
        QVERIFY(offers.at(1).saveChecked);
        QCOMPARE(offers.at(1).saveText, QStringLiteral("Save (Lobby Watch)"));
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("ViewModifyElement")), 1);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("ViewAddElement")), 0);
        QCOMPARE(CServiceManager::GetInstance()->ViewGetElement(id, stored), 0);
        QCOMPARE(stored.layout, int(VIDEO_LAYOUT_16));
        QCOMPARE(page.CurrentView(), id);

        // A refused save keeps the current view; deleting it leaves only Save As again.
        pops.messages.clear();
        // FailNext makes the next ViewAddElement fail with 2033; the page must show that code's
        // error text and keep its current view.
        SvcTesting::FailNext(QStringLiteral("ViewAddElement"), 2033);
        {
            UiSeam::Scoped seam(saveAnswer(QStringLiteral("Other"), &offers));
            page.onSaveAsView();
        }
        QCOMPARE(pops.texts(), QStringList{errorText(2033)});
        QCOMPARE(page.CurrentView(), id);
        // delete_view is invoked by name on the view panel with the current id, after which the
        // page must have no current view.
        QMetaObject::invokeMethod(page.findChild<QObject*>(QStringLiteral("oView")), "delete_view", Q_ARG(int, int(id)));
        QCOMPARE(page.CurrentView(), -1LL);
        {
            UiSeam::Scoped seam(saveAnswer(QStringLiteral("Third"), &offers));
            page.onSaveAsView();
        }
        // With the view gone, the last offer has Save disabled again.
        QVERIFY(!offers.last().saveEnabled);
    }

    void restoresScreenStateWhenOpen()
    {
        CViewBean view;
        view.name = "Stored";
        view.layout = VIDEO_LAYOUT_16;
        // The view is added first so it has an id to store with the screen state.
        QCOMPARE(CServiceManager::GetInstance()->ViewAddElement(view), 0);
        LiveForm page(2);
        // Stored after the grid was built (building it applies the default layout).
        QCOMPARE(CServiceManager::GetInstance()->SetLastScreenState(2, VIDEO_LAYOUT_9, view.id), 0);
        page.RefreshPage();   // no tab: nothing restored
        QCOMPARE(gridOf(page)->CurLayout(), VIDEO_LAYOUT_4);
        QCOMPARE(page.CurrentView(), -1LL);
        // Once the page is open, RefreshPage applies the stored 9-pane layout and view; ClosePage
        // then clears the view and returns the grid to four panes.
        page.SetOpen(true);
        page.RefreshPage();
        QCOMPARE(gridOf(page)->CurLayout(), VIDEO_LAYOUT_9);
        QCOMPARE(page.CurrentView(), view.id);
        page.ClosePage();
        QCOMPARE(page.CurrentView(), -1LL);
        QCOMPARE(gridOf(page)->CurLayout(), VIDEO_LAYOUT_4);
    }

    // The page is built before the login: its view and sequence panels are filled by the refresh
    // after each login, with what that user may see.
    void sidePanelsFollowTheLogin()
    {
        // Logging out before building the page makes sure its panels start without the
        // administrator's views.
        CServiceManager::GetInstance()->SessionLogout();
        LiveForm page(0);
        auto* views = page.findChild<ViewPanel*>(QStringLiteral("oView"));
        auto* patrols = page.findChild<PatrolPanel*>(QStringLiteral("oPatrol"));
        // Collects the first-column text of every row depth first; walk is a std::function so it
        // can call itself for each child.
        auto texts = [](QAbstractItemModel* m) {
            QStringList out;
            std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
                for (int r = 0; r < m->rowCount(parent); ++r) {
                    const QModelIndex i = m->index(r, 0, parent);
                    out << i.data().toString();
                    walk(i);
                }
            };
            walk(QModelIndex());
            return out;
        };
        QVERIFY(!texts(views->TreeView()->model()).contains("Entrances"));
        QVERIFY(texts(patrols->TreeView()->model()).isEmpty());
        // After the administrator logs in, the refresh must list the Entrances and 4-Split views
        // and the Entrance Round sequence; after admin1 logs in, only 4-Split is left.
        QCOMPARE(login("admin"), 0);
        page.RefreshPage();
        // QVERIFY2 prints the whole list when the check fails.
        QVERIFY2(texts(views->TreeView()->model()).contains("Entrances"), qPrintable(texts(views->TreeView()->model()).join(",")));
        QVERIFY(texts(views->TreeView()->model()).contains("4-Split"));
        QVERIFY(texts(patrols->TreeView()->model()).contains("Entrance Round"));
        QCOMPARE(login("admin1"), 0);   // the administrator's own views are not its own
        page.RefreshPage();
        QVERIFY(!texts(views->TreeView()->model()).contains("Entrances"));
        QVERIFY(texts(views->TreeView()->model()).contains("4-Split"));
    }

    void permissionsDecideLowerSection()
    {
        LiveForm page(0);
        page.show();
        // The lower bar is found as the parent of btnView and must be visible for the
        // administrator along with btnView and btnPatrol1.
        auto* bar = page.findChild<QWidget*>(QStringLiteral("btnView"))->parentWidget();
        page.RefreshPage();
        QVERIFY(!bar->isHidden());
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("btnView"))->isHidden());
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("btnPatrol1"))->isHidden());
        QCOMPARE(login("operator3"), 0);   // holds neither 10 nor 12
        // The journal is cleared so calls sees only this refresh's permission queries, which must
        // start with 9, 10, 11 and 12 in that order; the lower bar must then be hidden.
        SvcTesting::ClearJournal();
        page.RefreshPage();
        QCOMPARE(calls(QStringLiteral("SessionQueryUserPermission")).mid(0, 4), (QStringList{"9", "10", "11", "12"}));
        QVERIFY(bar->isHidden());
        // Logging the administrator back in and refreshing shows the bar again.
        QCOMPARE(login("admin"), 0);
        page.RefreshPage();
        QVERIFY(!bar->isHidden());
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("btnView"))->isHidden());
    }

    // The open section takes the column's height; the closed one keeps only its bar.
    void openSectionTakesTheHeight()
    {
        LiveForm page(0);
        page.resize(1200, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.RefreshPage();
        // The frames and bars carry their style names; they are found through their buttons.
        auto* upBar = page.findChild<QWidget*>(QStringLiteral("btnChannel"))->parentWidget();
        auto* bottomBar = page.findChild<QWidget*>(QStringLiteral("btnView"))->parentWidget();
        QWidget* up = upBar->parentWidget();
        QWidget* bottom = bottomBar->parentWidget();
        auto* column = up->parentWidget();
        // Sending posted LayoutRequest events applies the new sizes at once, without waiting for
        // the event loop.
        const auto settled = [&]() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); };
        settled();
        // At first the upper section is open: the lower frame is only as tall as its bar and the
        // upper frame takes the rest of the column.
        QCOMPARE(bottom->height(), bottomBar->height());
        QCOMPARE(up->height(), column->height() - bottom->height());

        // Opening the view section swaps the roles, and the view panel becomes visible.
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnView")), Qt::LeftButton);
        settled();
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("oView"))->isVisible());
        QCOMPARE(up->height(), upBar->height());
        QCOMPARE(bottom->height(), column->height() - up->height());

        // Clicking point2 brings back the first arrangement.
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("point2")), Qt::LeftButton);
        settled();
        QCOMPARE(bottom->height(), bottomBar->height());
        QCOMPARE(up->height(), column->height() - bottom->height());
    }

    void playingMarkFollowsPanes()
    {
        LiveForm page(0);
        page.resize(1200, 900);
        page.show();
        LiveVideoChnPanel* tree = treeOf(page);
        LiveVideoManager* grid = gridOf(page);
        QCOMPARE(grid->SelPaneIndex(), 0);
        // The tree is filled after the page is shown, so the test first waits for channel 110 to
        // appear.
        QTRY_VERIFY(treeItem(tree, 110, TREE_NODE_CHANNEL));
        QElapsedTimer clock;
        clock.start();
        doubleClick(tree, 110, TREE_NODE_CHANNEL);
        // QTRY allows 2000 ms, but the mark must appear within 1500 ms of the double-click; the
        // elapsed time is logged, and pane 0 must then play channel 110.
        QTRY_VERIFY_WITH_TIMEOUT(treeItem(tree, 110, TREE_NODE_CHANNEL)->statusIcons.contains(kPlaying), 2000);
        qInfo("playing mark after %lld ms", static_cast<long long>(clock.elapsed()));
        QVERIFY(clock.elapsed() < 1500);
        QCOMPARE(grid->Pane(0)->GetPlayStatus().chnId, 110LL);
        // A second pane plays the channel; the first stops: the mark stays.
        grid->SetSelPane(1);
        doubleClick(tree, 110, TREE_NODE_CHANNEL);
        QTRY_COMPARE(grid->Pane(1)->GetPlayStatus().playing, 1);
        grid->StopPane(0);
        QTRY_COMPARE(grid->Pane(0)->GetPlayStatus().playing, 0);
        // IsPlaying is static and still reports 110 while pane 1 plays it, so stopping pane 0
        // alone must not remove the mark.
        QVERIFY(LiveVideoChnPanel::IsPlaying(110));
        QVERIFY(treeItem(tree, 110, TREE_NODE_CHANNEL)->statusIcons.contains(kPlaying));
        grid->StopPane(1);
        // Only once the last pane stops does the mark go.
        QTRY_VERIFY_WITH_TIMEOUT(!treeItem(tree, 110, TREE_NODE_CHANNEL)->statusIcons.contains(kPlaying), 2000);
    }

    void sequenceButtons()
    {
        LiveForm page(0);
        page.show();
        LiveVideoManager* grid = gridOf(page);
        auto* bar = page.findChild<LivePlayCtrl*>();
        // Neither sequence: the buttons are disabled after the grid's next report.
        grid->SetSelPane(0);
        // With no sequence running, btnNext is disabled.
        QVERIFY(!bar->Form()->btnNext->isEnabled());
        // A camera sequence on the selected pane.
        VideoPlay* pane = grid->Pane(0);
        // PlayPatrol(1) starts a camera sequence on pane 0; PatrolId turns positive once it runs,
        // and selecting the pane again lets the bar follow its state.
        pane->PlayPatrol(1);
        QTRY_VERIFY(pane->GetSeqDisplay()->PatrolId() > 0);
        grid->SetSelPane(0);
        QVERIFY(bar->Form()->btnNext->isEnabled());
        QTest::mouseClick(bar->Form()->btnPause, Qt::LeftButton);
        // Pause must set m_bPaused and hide btnPause so btnResume can take its place.
        QVERIFY(pane->GetSeqDisplay()->m_bPaused);
        QVERIFY(bar->Form()->btnPause->isHidden());
        QTest::mouseClick(bar->Form()->btnResume, Qt::LeftButton);
        QVERIFY(!pane->GetSeqDisplay()->m_bPaused);
        // A view sequence takes the buttons over.
        CViewBean view;
        QCOMPARE(CServiceManager::GetInstance()->ViewGetElement(2, view), 0);
        // View 2 from the demo data is played as a view sequence with 10; the bar's pause now acts
        // on the grid's sequence rather than the pane's.
        grid->OnPlayDefaultViewSeq(view, 10);
        QVERIFY(grid->IsMultiSeqRunning());
        QTest::mouseClick(bar->Form()->btnPause, Qt::LeftButton);
        QVERIFY(grid->IsMultiSeqPaused());
        grid->SetSelPane(0);
        QVERIFY(bar->Form()->btnResume->isVisible());
    }

    void fullScreenToggles()
    {
        LiveForm page(0);
        // A page id is set before the click; sig_full_screen's second argument is read as the on
        // or off flag.
        page.SetPageId(static_cast<TAB_PAGE_E>(1));
        page.show();
        QSignalSpy full(&page, &PageForm::sig_full_screen);
        auto* bar = page.findChild<LivePlayCtrl*>();
        QTest::mouseClick(bar->Form()->btnFull, Qt::LeftButton);
        QTRY_COMPARE(full.count(), 1);
        QCOMPARE(full.at(0).at(1).toBool(), true);
        QVERIFY(page.IsFullScreen());
        QVERIFY(bar->Form()->btnFull->isChecked());
        // In full screen the left panel hides and the control bar stays on top.
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("oLeftPanel"))->isHidden());
        QVERIFY(bar->windowFlags() & Qt::WindowStaysOnTopHint);
        // Other keys leave full screen on; Escape ends it, and the second signal is counted
        // without waiting, so it is emitted during the key press.
        QTest::keyClick(&page, Qt::Key_A);
        QVERIFY(page.IsFullScreen());
        QTest::keyClick(&page, Qt::Key_Escape);
        QCOMPARE(full.count(), 2);
        QCOMPARE(full.at(1).at(1).toBool(), false);
        QVERIFY(!page.IsFullScreen());
        QVERIFY(!bar->Form()->btnFull->isChecked());
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("oLeftPanel"))->isHidden());
        QVERIFY(!(bar->windowFlags() & Qt::WindowStaysOnTopHint));
    }
};

QV_TEST_CLASS(TestLiveForm)
#include "tst_live_form.moc"
