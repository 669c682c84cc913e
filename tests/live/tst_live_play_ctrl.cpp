/*
 * Checks LivePlayCtrl through its generated form. It covers button names, tooltips and
 * left-to-right order, the Pause and Resume pair that share one place, and the sequence buttons
 * driven by UpdateSeqButtons. It also covers the full-screen look and the layout chooser popup.
 * The Bar fixture lays the bar along the bottom of a shown 900 by 300 window, so visibility and
 * geometry checks see real widget state. The chooser is created as a child of the bar on the first
 * click of the layout button, and it reports a pick through its own OnClickLayout signal and
 * through the bar's layout_chosen.
 */
#include "qv_test.h"
#include "live_play_ctrl.h"
#include "video_playctrl_layout.h"
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

class TestLivePlayCtrl : public QObject
{
    Q_OBJECT

    struct Bar
    {
        // bar is a child of window and is deleted with it, so the raw pointer needs no cleanup.
        QWidget window;
        LivePlayCtrl* bar = nullptr;
        Bar()
        {
            window.resize(900, 300);
            bar = new LivePlayCtrl(&window);
            // A 42 pixel strip at y 250, so the bar ends at 292, inside the 300 pixel window.
            bar->setGeometry(0, 250, 900, 42);
            window.show();
        }
        // Form returns the bar's generated UI, giving tests the buttons by member.
        const Ui::LivePlayCtrl& ui() const { return *bar->Form(); }
    };

private slots:
    // QSignalSpy can only record a type registered with the meta-type system, and value() can only
    // read it back then.
    void initTestCase() { qRegisterMetaType<VIDEO_LAYOUT_E>("VIDEO_LAYOUT_E"); }

    void form()
    {
        Bar b;
        // Waits until the window is exposed so that geometry and visibility reflect a laid-out
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(&b.window));
        const Ui::LivePlayCtrl& ui = b.ui();
        // Each button with its expected object name and tooltip; all of them are icon-only, so
        // their text must be empty.
        const QList<QPair<QPushButton*, QPair<QString, QString>>> buttons = {
            {ui.btnLayout, {"btnLayout", "Layout"}},
            {ui.btnSaveAs, {"SaveViewAs", "Save View"}},
            {ui.btnStop, {"CloseAll", "Close All Windows"}},
            {ui.btnSnapAll, {"SnapAll", "Snapshot All"}},
            {ui.btnPause, {"Pause", "Pause"}},
            {ui.btnResume, {"Resume", "Resume"}},
            {ui.btnPrev, {"Previous", "Previous"}},
            {ui.btnNext, {"Next", "Next"}},
            {ui.btnFull, {"btnFullScreen", "Full Screen"}},
        };
        for (const auto& p : buttons) {
            QCOMPARE(p.first->objectName(), p.second.first);
            QCOMPARE(p.first->toolTip(), p.second.second);
            QVERIFY(p.first->text().isEmpty());
        }
        QCOMPARE(ui.frame->objectName(), QStringLiteral("PlayCtrlPanel"));
        QCOMPARE(ui.frame->height(), 42);
        // Counted recursively from the bar, not just inside the frame.
        QCOMPARE(b.bar->findChildren<QLabel*>(QStringLiteral("PlayCtrlDivider")).size(), 6);
        // Left to right as the operator sees them.
        QList<QPushButton*> order = ui.frame->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
        // Sorting by x gives the on-screen order, whatever the creation order was.
        std::sort(order.begin(), order.end(), [](QPushButton* x, QPushButton* y) { return x->x() < y->x(); });
        order.removeAll(ui.btnResume);   // hidden, shares Pause's place
        QCOMPARE(order, (QList<QPushButton*>{ui.btnLayout, ui.btnSaveAs, ui.btnStop, ui.btnSnapAll, ui.btnPause,
                                             ui.btnPrev, ui.btnNext, ui.btnFull}));
        QVERIFY(ui.btnFull->isCheckable());
        QVERIFY(!ui.btnFull->isChecked());
        // Start state: Pause shown, Resume hidden, chooser closed.
        QVERIFY(ui.btnPause->isVisible());
        QVERIFY(!ui.btnResume->isVisible());
        QVERIFY(!b.bar->LayoutChooser()->isVisible());
    }

    // The bar flips the pair at once, before the page's own slot sees the click.
    void pauseAndResumeClicks()
    {
        Bar b;
        const Ui::LivePlayCtrl& ui = b.ui();
        QList<bool> pausedSeenByPage;
        // These slots connect after the bar's own, so they see IsPaused already set: true after
        // Pause, false after Resume.
        connect(ui.btnPause, &QPushButton::clicked, this, [&]() { pausedSeenByPage << b.bar->IsPaused(); });
        connect(ui.btnResume, &QPushButton::clicked, this, [&]() { pausedSeenByPage << b.bar->IsPaused(); });
        QTest::mouseClick(ui.btnPause, Qt::LeftButton);
        QVERIFY(!ui.btnPause->isVisible());
        QVERIFY(ui.btnResume->isVisible());
        QTest::mouseClick(ui.btnResume, Qt::LeftButton);
        QVERIFY(ui.btnPause->isVisible());
        QVERIFY(!ui.btnResume->isVisible());
        QCOMPARE(pausedSeenByPage, (QList<bool>{true, false}));
    }

    void seqButtonsFollowReports_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("paused");
        QTest::newRow("nothing runs") << false << false;
        QTest::newRow("running") << true << false;
        QTest::newRow("paused") << true << true;
        // The last row checks that the paused look is applied even while the buttons are disabled.
        QTest::newRow("disabled, paused look") << false << true;
    }
    void seqButtonsFollowReports()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, paused);
        Bar b;
        const Ui::LivePlayCtrl& ui = b.ui();
        QTest::mouseClick(ui.btnPause, Qt::LeftButton);   // a click, then the grid's report decides
        // The report overrides whatever state the click left. All four sequence buttons, the
        // hidden one included, take enabled, and paused decides both which of the pair is visible
        // and what IsPaused returns.
        b.bar->UpdateSeqButtons(enabled, paused);
        for (QPushButton* x : {ui.btnNext, ui.btnPrev, ui.btnPause, ui.btnResume})
            QCOMPARE(x->isEnabled(), enabled);
        QCOMPARE(ui.btnResume->isVisible(), paused);
        QCOMPARE(ui.btnPause->isVisible(), !paused);
        QCOMPARE(b.bar->IsPaused(), paused);
        // The other buttons are never touched.
        QVERIFY(ui.btnLayout->isEnabled() && ui.btnStop->isEnabled() && ui.btnFull->isEnabled());
    }

    void layoutChooserOpensAboveButtonAndCloses()
    {
        Bar b;
        QVERIFY(QTest::qWaitForWindowExposed(&b.window));
        const Ui::LivePlayCtrl& ui = b.ui();
        PlayCtrlLayout* chooser = b.bar->LayoutChooser();
        QTest::mouseClick(ui.btnLayout, Qt::LeftButton);
        QVERIFY(chooser->isVisible());
        const QPoint corner = ui.btnLayout->mapToGlobal(QPoint(0, 0));
        const QRect g = chooser->geometry();
        QCOMPARE(g.left(), corner.x());
        // In global coordinates the chooser's left edge matches the button's, and its bottom sits
        // 6 pixels above the button's top.
        QCOMPARE(g.bottom(), corner.y() - 6);
        // A second click on the button closes the open chooser.
        QTest::mouseClick(ui.btnLayout, Qt::LeftButton);
        QVERIFY(!chooser->isVisible());

        // A choice closes the chooser and reaches whoever the page connected.
        QSignalSpy chosen(chooser, &PlayCtrlLayout::OnClickLayout);
        QTest::mouseClick(ui.btnLayout, Qt::LeftButton);
        auto* nine = chooser->findChild<QPushButton*>(QStringLiteral("Screen9"));
        QVERIFY(nine);
        QTest::mouseClick(nine, Qt::LeftButton);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).value<VIDEO_LAYOUT_E>(), VIDEO_LAYOUT_E(11));
        QVERIFY(!chooser->isVisible());
    }

    // On a desktop the click on the layout button first takes the activation from the open
    // chooser, which hides itself; that click still only closes it.
    void clickThatDeactivatesTheChooserClosesIt()
    {
        Bar b;
        PlayCtrlLayout* chooser = b.bar->LayoutChooser();
        QTest::mouseClick(b.ui().btnLayout, Qt::LeftButton);
        QVERIFY(chooser->isVisible());
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(chooser, &deactivate);
        QVERIFY(!chooser->isVisible());
        // This click comes right after the chooser hid itself and must leave it closed; only the
        // click after it reopens the chooser.
        QTest::mouseClick(b.ui().btnLayout, Qt::LeftButton);
        QVERIFY(!chooser->isVisible());
        QTest::mouseClick(b.ui().btnLayout, Qt::LeftButton);
        QVERIFY(chooser->isVisible());
    }

    // The chooser is made when first opened; its choice is told by the bar.
    void chooserMadeWhenFirstOpened()
    {
        Bar b;
        // Neither construction nor a hide and show of the bar creates the chooser.
        QVERIFY(!b.bar->findChild<PlayCtrlLayout*>());
        QVERIFY(!b.bar->IsLayoutChooserOpen());
        b.bar->hide();
        b.bar->show();
        QVERIFY(!b.bar->findChild<PlayCtrlLayout*>());
        // The spy sits on the bar because no chooser exists yet to connect to.
        QSignalSpy chosen(b.bar, &LivePlayCtrl::layout_chosen);
        QTest::mouseClick(b.ui().btnLayout, Qt::LeftButton);
        auto* chooser = b.bar->findChild<PlayCtrlLayout*>();
        QVERIFY(chooser && chooser->isVisible());
        QVERIFY(b.bar->IsLayoutChooserOpen());
        QCOMPARE(b.bar->LayoutChooser(), chooser);
        QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("Screen16")), Qt::LeftButton);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).value<VIDEO_LAYOUT_E>(), VIDEO_LAYOUT_E(15));
        // A pick closes the chooser as well as reporting the layout.
        QVERIFY(!b.bar->IsLayoutChooserOpen());
    }

    void hidingTheBarClosesTheChooser()
    {
        Bar b;
        QTest::mouseClick(b.ui().btnLayout, Qt::LeftButton);
        QVERIFY(b.bar->LayoutChooser()->isVisible());
        // Hiding the bar hides the open chooser with it.
        b.bar->hide();
        QVERIFY(!b.bar->LayoutChooser()->isVisible());
    }

    void fullScreenLook()
    {
        Bar b;
        QPushButton* full = b.ui().btnFull;
        // SetFullScreen sets the checked state and the matching tooltip directly, without any
        // click.
        b.bar->SetFullScreen(true);
        QVERIFY(full->isChecked());
        QCOMPARE(full->toolTip(), QStringLiteral("Exit Full Screen"));
        b.bar->SetFullScreen(false);
        QVERIFY(!full->isChecked());
        QCOMPARE(full->toolTip(), QStringLiteral("Full Screen"));
    }
};

QV_TEST_CLASS(TestLivePlayCtrl)
#include "tst_live_play_ctrl.moc"
