// Playing from the wall operation tab: checked channels, sequences, the PTZ panel following the
// selection, favourites.
#include "qv_test.h"
#include "tree_model.h"
#include "video_play.h"
#include "video_ptz.h"
#include "view_patrol_panel.h"
#include "wall_channelpanel.h"
#include "wall_chnpanel.h"
#include "wall_pane.h"
#include "wall_screen.h"
#include "wall_test_util.h"
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QPushButton>
#include <QSignalSpy>

using namespace walltest;

namespace {

constexpr WALL_ID kControlRoom = 3;

// Shows and refreshes the wall page, takes the Control Room scene from it, then refreshes the
// channel tree.
struct Page
{
    Page()
    {
        form.resize(1400, 800);
        form.show();
        form.RefreshPage();
        room = pageWall(form, kControlRoom);
        tree()->RefreshTree(true);
    }
    WallOperateForm* op() { return form.GetOperateForm(); }
    WallChannelPanel* tree() { return op()->GetChnPanel()->GetChannelPanel(); }
    WallPane* pane(int window, int index) { return room->FindScreen(window)->GetPanes().at(index); }
    // Clicks 5 pixels in from the pane's top-left corner, as a user selecting it would.
    void select(WallPane* p) { QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); }
    void playOnScreen()
    {
        QTest::mouseClick(op()->GetChnPanel()->findChild<QPushButton*>(QStringLiteral("btnPlayToScreen")),
                          Qt::LeftButton);
    }
    QList<qint64> checked()
    {
        QList<qint64> ids;
        tree()->GetCheckedChannels(ids, false);
        return ids;
    }
    WallForm form;
    WallScene* room = nullptr;
};

// Answers the stream dialog with a stream (-1 cancels) and counts the dialogs.
struct StreamAnswer
{
    // For each dialog request, counts it, picks index stream in its "cbxStream" combo when stream
    // is 0 or more, and replies 1, or 0 for a cancel. Any other request gets a default reply.
    explicit StreamAnswer(int stream)
        : seam([this, stream](const UiSeam::Request& r) {
              UiSeam::Reply reply;
              if (r.kind == UiSeam::Dialog) {
                  ++dialogs;
                  if (stream >= 0)
                      r.dialog->findChild<QComboBox*>(QStringLiteral("cbxStream"))->setCurrentIndex(stream);
                  reply.result = stream >= 0 ? 1 : 0;
              }
              return reply;
          })
    {
    }
    UiSeam::Scoped seam;
    int dialogs = 0;
};

// Channel and stream of each live play asked of the service, in order.
QStringList livePlays()
{
    // Keeps fields 1 to 4 of each call's arguments and drops the wall, so "3, 2, 1, 110, 1"
    // becomes "2/1:110 s1".
    QStringList out;
    for (const QString& args : calls("VideoWallRealPlay")) {
        const QStringList a = args.split(QStringLiteral(", "));
        out << QStringLiteral("%1/%2:%3 s%4").arg(a.at(1), a.at(2), a.at(3), a.at(4));
    }
    return out;
}

// Returns the id of the first enabled patrol that PatrolQueryElement lists, or -1 when none is
// enabled.
COMMON_ID firstPatrol()
{
    std::list<CPatrolBean> patrols;
    svcm()->PatrolQueryElement(patrols, 1);
    for (const CPatrolBean& p : patrols)
        if (p.enabled)
            return p.id;
    return -1;
}

} // namespace

class TestWallOperatePlay : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The journal is cleared so that calls() holds only the service calls made by this test.
        resetAndLogin();
        SvcTesting::ClearJournal();
    }

    void playOnScreenNeedsASelection()
    {
        PopCatcher pops;
        Page page;
        StreamAnswer answer(1);
        page.tree()->SetCheckedChannels({110, 102, 116}, TREE_NODE_CHANNEL, true);
        page.room->ClearSelection();
        page.playOnScreen();
        // With three channels checked and no window selected, the result is a kind 0 notice, no
        // stream dialog, and all checks kept.
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Please select a window.")});
        QCOMPARE(pops.kinds(), QList<int>{0});
        QCOMPARE(answer.dialogs, 0);
        QCOMPARE(page.checked().size(), 3);

        // Nothing checked: the tree's own message, nothing asked.
        page.tree()->UncheckAll();
        page.select(page.pane(2, 0));
        page.playOnScreen();
        QCOMPARE(pops.texts().last(), QStringLiteral("Please select at least one channel."));
        QCOMPARE(answer.dialogs, 0);
    }

    void streamDialogCancelledKeepsTheChecks()
    {
        Page page;
        // Answering -1 makes the dialog reply 0: one dialog is counted, both checks are kept, and
        // no play is asked.
        StreamAnswer answer(-1);
        page.tree()->SetCheckedChannels({110, 102}, TREE_NODE_CHANNEL, true);
        page.select(page.pane(2, 0));
        page.playOnScreen();
        QCOMPARE(answer.dialogs, 1);
        QCOMPARE(page.checked().size(), 2);
        QVERIFY(calls("VideoWallRealPlay").isEmpty());
    }

    // One batch in tree order from the selected sub-window on, inside its window, streams capped.
    void playOnScreenPlaysTheBatch()
    {
        Page page;
        StreamAnswer answer(1);
        page.tree()->SetCheckedChannels({110, 102, 116}, TREE_NODE_CHANNEL, true);
        // The expected order is the tree's checked order, read before playing clears the checks.
        const QList<qint64> order = page.checked();
        page.select(page.pane(2, 1));
        // Cleared after selecting, so only the batch's plays are counted.
        SvcTesting::ClearJournal();
        page.playOnScreen();
        QCOMPARE(answer.dialogs, 1);
        QTRY_COMPARE(calls("VideoWallRealPlay").size(), 3);
        QStringList expected;
        // Starting at the selected pane 1, the i-th checked channel goes to window 2's slot i + 1
        // on stream 1, except 116, which goes on stream 0. With order 102, 110, 116 this gives
        // "2/1:102 s1", "2/2:110 s1" and "2/3:116 s0".
        for (int i = 0; i < 3; ++i)
            expected << QStringLiteral("2/%1:%2 s%3").arg(i + 1).arg(order.at(i)).arg(order.at(i) == 116 ? 0 : 1);
        QCOMPARE(livePlays(), expected);
        QVERIFY(page.checked().isEmpty());
    }

    void sequences()
    {
        PopCatcher pops;
        Page page;
        const COMMON_ID patrol = firstPatrol();
        QVERIFY(patrol > 0);
        PatrolPanel* list = page.op()->GetPatrolPanel();
        page.room->ClearSelection();
        // With nothing selected, play_Patrol asks the service nothing and pops nothing.
        emit list->play_Patrol(patrol);
        QVERIFY(calls("VideoWallStartSeqDisplay").isEmpty());
        QVERIFY(pops.isEmpty());
        page.select(page.pane(1, 0));
        emit list->play_Patrol(patrol);
        QCOMPARE(calls("VideoWallStartSeqDisplay").size(), 1);
        // After window 1 is selected, there is one start call whose arguments open with wall 3,
        // window 1 and the patrol id.
        QVERIFY(calls("VideoWallStartSeqDisplay").first().startsWith(QStringLiteral("3, 1, %1").arg(patrol)));
    }

    // Once opened, the PTZ panel follows the selection to every sub-window that offers PTZ.
    void ptzFollowsTheSelection()
    {
        Page page;
        VideoPtz* ptz = page.op()->GetPtz();
        WallScreen* split = page.room->FindScreen(2);
        WallPane* dome = page.pane(2, 3);   // "PTZ Dome" live
        dome->OnPreview();
        // QTRY_VERIFY waits for the preview to offer PTZ before the pane is selected.
        QTRY_VERIFY(dome->CanShowPtz());
        page.select(dome);
        QVERIFY(!ptz->isVisible());
        // Selecting alone leaves the panel hidden. show_ptz from the wall area opens it at the
        // bottom-left corner of window 2's screen, in global coordinates.
        emit page.op()->GetWallArea()->show_ptz(split, true);
        QVERIFY(ptz->isVisible());
        QVERIFY(page.op()->IsPtzOpen());
        const QPoint corner = split->parentWidget()->mapToGlobal(split->geometry().bottomLeft());
        QCOMPARE(ptz->pos(), corner);

        page.select(page.pane(2, 0));   // live, no PTZ offered
        QVERIFY(!ptz->isVisible());
        // On a pane without PTZ the panel hides but stays open, so going back to the dome shows it
        // again.
        QVERIFY(page.op()->IsPtzOpen());
        page.select(dome);
        QVERIFY(ptz->isVisible());

        page.form.hide();
        // Hiding the page closes the panel, so after the page is shown again, selecting the dome
        // alone shows nothing.
        QVERIFY(!page.op()->IsPtzOpen());
        page.form.show();
        page.select(page.pane(2, 0));
        page.select(dome);
        QVERIFY(!ptz->isVisible());
    }

    // Only the selected window opens or closes the PTZ panel: a preview closed in another window
    // leaves the panel of the selected one alone.
    void ptzFollowsOnlyTheSelectedWindow()
    {
        Page page;
        VideoPtz* ptz = page.op()->GetPtz();
        WallPane* dome = page.pane(2, 3);   // "PTZ Dome" live
        dome->OnPreview();
        QTRY_VERIFY(dome->CanShowPtz());
        page.select(dome);
        dome->OnShowPtz();
        QVERIFY(ptz->isVisible());

        // Another window's preview closes: its screen asks to hide the panel.
        WallScreen* other = nullptr;
        // Picks the first screen of the room that is not the dome's.
        for (WallScreen* s : page.room->GetScreens())
            if (!other && s != dome->GetScreen())
                other = s;
        QVERIFY(other);
        emit other->show_ptz(other, false);
        QVERIFY(ptz->isVisible());
        QVERIFY(page.op()->IsPtzOpen());
        QCOMPARE(page.room->GetCurScreen(), dome->GetScreen());
        // With QV_SHOTS set to a folder, a capture of the primary screen is saved there as
        // wall_ptz_kept.png; pending paints are processed first.
        if (qEnvironmentVariableIsSet("QV_SHOTS")) {
            QCoreApplication::processEvents();
            QGuiApplication::primaryScreen()->grabWindow(0).save(qEnvironmentVariable("QV_SHOTS")
                                                                  + QStringLiteral("/wall_ptz_kept.png"));
        }

        // Closing the selected window's own preview does hide the panel.
        dome->OnHidePreview();
        QVERIFY(!ptz->isVisible());
    }

    void favouritesSection()
    {
        Page page;
        QPushButton* section = page.op()->GetCollectButton();
        QVERIFY(!section->isHidden());
        // The slot is called by name, and the isHidden check below fails if no slot of that name
        // exists.
        QMetaObject::invokeMethod(page.op(), "OnHideShowCollectPanel", Q_ARG(bool, false));
        QVERIFY(section->isHidden());
        int dialogs = 0;
        UiSeam::Scoped seam([&dialogs](const UiSeam::Request& r) {
            if (r.kind == UiSeam::Dialog)
                ++dialogs;
            return UiSeam::Reply();
        });
        // Channel -1 opens no dialog, while 110 opens one.
        emit page.op()->GetChnPanel()->open_collect_dialog(-1);
        QCOMPARE(dialogs, 0);
        emit page.op()->GetChnPanel()->open_collect_dialog(110);
        QCOMPARE(dialogs, 1);
    }
};
QV_TEST_CLASS(TestWallOperatePlay)

#include "tst_wall_operate_play.moc"
