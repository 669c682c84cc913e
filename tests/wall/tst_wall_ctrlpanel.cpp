// The wall control panel (commands, tabs, "Open Window") and its LED strip list with the
// list's two delegates.
#include "qv_test.h"
#include "video_playctrl_layout.h"
#include "wall_ctrlled.h"
#include "wall_ctrlpanel.h"
#include "wall_ctrlwindow.h"
#include "wall_editdelegate.h"
#include "wall_leddelegate.h"
#include "wall_screen.h"
#include "wall_test_util.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableWidget>

using namespace walltest;

namespace {

constexpr WALL_ID kControlRoom = 3;   // 3 x 2 screens, five bound, two LED strips

CVideoWallInfo wallRecord(WALL_ID id, int type)
{
    CVideoWallInfo w;
    w.wallId = id;
    w.wallType = type;
    w.columns = 2;
    w.rows = 2;
    return w;
}

CPMRCapability capRecord(int roaming, int openMode, int leds)
{
    CPMRCapability c;
    c.roamingSupported = roaming;
    c.openWndMode = openMode;
    c.maxLeds = leds;
    c.maxDecodeWnds = 64;
    return c;
}

// The command-row buttons the panel shows, by their form names.
QStringList shownButtons(const WallCtrlPanel& panel)
{
    // Pairs each form widget with its name; the result keeps this list's order, not the on-screen
    // layout order, and commandButtons compares whole lists, so reordering these entries changes
    // what every data row must expect.
    const WallCtrlPanel::Form* f = panel.GetForm();
    const QList<QPair<QString, QWidget*>> all{
        {"btnSave", f->btnSave},       {"divider", f->divider},     {"btnSplit", f->btnSplit},
        {"btnOpen", f->btnOpen},       {"btnClose", f->btnClose},   {"btnSplitJoint", f->btnSplitJoint},
        {"btnEnable", f->btnEnable},   {"btnDisable", f->btnDisable}, {"btnLock", f->btnLock},
        {"btnUnlock", f->btnUnlock},   {"btnPlay", f->btnPlay},     {"btnStop", f->btnStop},
        {"btnSortByPos", f->btnSortByPos}};
    QStringList out;
    // isHidden reports only a widget's own hidden flag and ignores its ancestors, so the result
    // does not depend on whether the panel itself is visible.
    for (const auto& b : all)
        if (!b.second->isHidden())
            out << b.first;
    return out;
}

// The layout buttons the pop-up offers.
QList<QPushButton*> offeredLayouts(PlayCtrlLayout* popup)
{
    QList<QPushButton*> out;
    // findChildren searches recursively and returns buttons in hidden groups too; a button counts
    // only when neither it nor its direct parent is hidden. The order follows findChildren, and
    // the tests rely on that order when they pick by index.
    for (QPushButton* b : popup->findChildren<QPushButton*>())
        if (b->parentWidget() && !b->parentWidget()->isHidden() && !b->isHidden())
            out << b;
    return out;
}

struct PanelOn
{
    // Resizes and shows the panel before SetWallInfo, so the panel is visible when it reads the
    // wall. Every caller declares its scene before this helper, so the scene is destroyed after
    // the panel that points at it.
    explicit PanelOn(WallScene* scene)
    {
        panel.resize(900, 220);
        panel.show();
        panel.SetWallInfo(scene);
    }
    WallCtrlPanel panel;
};

} // namespace

class TestWallCtrlPanel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before each test function, so the journal checks used later (WallWriteCount, calls,
        // HasLog) only see traffic from the current test.
        resetAndLogin();
        SvcTesting::ClearJournal();
    }

    // Wall id 0 and a negative id both count as no wall. Only the positive id enables the panel
    // and both its pages.
    void enabledOnlyForLoadedWall_data()
    {
        QTest::addColumn<qint64>("wallId");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("no wall") << qint64(0) << false;
        QTest::newRow("negative") << qint64(-5) << false;
        QTest::newRow("wall") << qint64(7) << true;
    }
    void enabledOnlyForLoadedWall()
    {
        QFETCH(qint64, wallId);
        QFETCH(bool, enabled);
        WallScene scene(false);
        // The capability is the same in every row, so only the wall id decides whether the panel
        // is enabled.
        scene.SetWallInfo(wallRecord(wallId, VIDEO_WALL_KT), capRecord(1, 2, 2));
        PanelOn p(&scene);
        QCOMPARE(p.panel.isEnabled(), enabled);
        QCOMPARE(p.panel.GetForm()->oWindow->isEnabled(), enabled);
        QCOMPARE(p.panel.GetForm()->oLED->isEnabled(), enabled);
    }

    void ledTabFollowsLedCap()
    {
        WallScene scene(false);
        // With maxLeds 0 the LED tab button starts hidden. Rebinding with 3 shows it, and
        // HideLedTab hides it again even though the capability still allows LEDs.
        scene.SetWallInfo(wallRecord(7, VIDEO_WALL_KT), capRecord(1, 2, 0));
        PanelOn p(&scene);
        QVERIFY(p.panel.GetForm()->btnLED->isHidden());
        scene.SetWallInfo(wallRecord(7, VIDEO_WALL_KT), capRecord(1, 2, 3));
        p.panel.SetWallInfo(&scene);
        QVERIFY(!p.panel.GetForm()->btnLED->isHidden());
        p.panel.HideLedTab();
        QVERIFY(p.panel.GetForm()->btnLED->isHidden());
    }

    void commandButtons_data()
    {
        // mode goes to SetCanvasMode and tab to SetShowType. Each row lists the visible buttons in
        // shownButtons' order. For example, mode 0 with tab 0 shows save, divider, play and stop;
        // changing only the tab to 1 swaps play and stop for enable and disable.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("wallType");
        QTest::addColumn<int>("roaming");
        QTest::addColumn<int>("openMode");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("picking, windows") << 0 << 0 << int(VIDEO_WALL_KT) << 1 << 2
                                          << QStringList{"btnSave", "divider", "btnPlay", "btnStop"};
        QTest::newRow("picking, LEDs") << 0 << 1 << int(VIDEO_WALL_KT) << 1 << 2
                                       << QStringList{"btnSave", "divider", "btnEnable", "btnDisable"};
        // Mode 2 drops save and the divider and shows the full editing set. The card-wall row with
        // openMode 1 shows most of that set but no btnSplitJoint, and the DC row with roaming 0
        // shows no split or open at all.
        QTest::newRow("task editing") << 2 << 0 << int(VIDEO_WALL_KT) << 1 << 2
                                      << QStringList{"btnSplit", "btnOpen", "btnClose", "btnSplitJoint", "btnLock",
                                                     "btnUnlock", "btnPlay", "btnStop", "btnSortByPos"};
        QTest::newRow("operation, LEDs") << 1 << 1 << int(VIDEO_WALL_KT) << 1 << 2
                                         << QStringList{"btnSave", "divider", "btnClose", "btnEnable", "btnDisable"};
        QTest::newRow("DC wall, fixed windows") << 1 << 0 << int(VIDEO_WALL_DC) << 0 << 1
                                                << QStringList{"btnSave", "divider", "btnPlay", "btnStop"};
        QTest::newRow("card wall, one-screen windows") << 1 << 0 << int(VIDEO_WALL_CARD) << 1 << 1
                                                       << QStringList{"btnSave", "divider", "btnSplit", "btnOpen",
                                                                      "btnClose", "btnLock", "btnUnlock", "btnPlay",
                                                                      "btnStop", "btnSortByPos"};
    }
    void commandButtons()
    {
        QFETCH(int, mode);
        QFETCH(int, tab);
        QFETCH(int, wallType);
        QFETCH(int, roaming);
        QFETCH(int, openMode);
        QFETCH(QStringList, shown);
        // The scene is configured completely before the panel is built, so the panel picks up
        // mode, capability and tab in the single SetWallInfo call inside PanelOn.
        WallScene scene(false);
        scene.SetCanvasMode(mode);
        scene.SetWallInfo(wallRecord(7, wallType), capRecord(roaming, openMode, 2));
        scene.SetShowType(tab);
        PanelOn p(&scene);
        QCOMPARE(p.panel.GetCurTab(), tab);
        QCOMPARE(shownButtons(p.panel), shown);
    }

    // A wall with an unbound screen refuses every arrangement; a fully bound one takes it.
    void openWindowNeedsEveryScreenBound()
    {
        // pops collects the text and kind of each pop-up raised during the test, one entry per
        // refusal.
        PopCatcher pops;
        auto scene = canvasOf(kControlRoom);
        PanelOn p(scene.get());
        // The window count is kept so the test can show that the refused attempts leave the scene
        // unchanged.
        const int before = scene->GetScene().wnds.size();
        QPushButton* open = p.panel.GetForm()->btnSplit;
        QTest::mouseClick(open, Qt::LeftButton);
        QVERIFY(p.panel.GetLayoutPopup()->isVisible());
        const int offered = offeredLayouts(p.panel.GetLayoutPopup()).size();
        QCOMPARE(offered, 19);
        for (int i = 0; i < offered; ++i) {
            // A click on a layout closes the pop-up, so it is reopened before every pick after the
            // first.
            if (!p.panel.GetLayoutPopup()->isVisible())
                QTest::mouseClick(open, Qt::LeftButton);
            QTest::mouseClick(offeredLayouts(p.panel.GetLayoutPopup()).at(i), Qt::LeftButton);
            // The pop-up closes after a pick even when the open is refused.
            QVERIFY(p.panel.GetLayoutPopup()->isHidden());
        }
        // There is one message per offered layout and all are the same text with kind 0, so the
        // refusal does not depend on which layout was chosen.
        QCOMPARE(pops.texts().size(), offered);
        QStringList distinct = pops.texts();
        distinct.removeDuplicates();
        QCOMPARE(distinct.size(), 1);
        QCOMPARE(pops.texts().first(),
                 QStringLiteral("Window opening is not allowed on areas that are not bound to any decoding channel."));
        QCOMPARE(pops.kinds().first(), 0);
        QCOMPARE(SvcTesting::WallWriteCount(), 0);
        QCOMPARE(int(scene->GetScene().wnds.size()), before);

        // A second test wall built from the same capability is fully bound, so the same click path
        // now succeeds on it.
        CPMRCapability cap = capOf(kControlRoom);
        const WALL_ID bound = SvcTesting::AddTestWall(2, 3, cap);
        auto full = canvasOf(bound);
        p.panel.SetWallInfo(full.get());
        // The journal is cleared after the new wall is set up, so the write count below counts
        // only the window open.
        SvcTesting::ClearJournal();
        QTest::mouseClick(open, Qt::LeftButton);
        QTest::mouseClick(offeredLayouts(p.panel.GetLayoutPopup()).at(1), Qt::LeftButton);   // one pane
        QVERIFY(SvcTesting::WallWriteCount() > 0);
        QCOMPARE(int(full->GetScene().wnds.size()), 1);
    }

    void popupClosesOnSecondClickAndWhenHidden()
    {
        auto scene = canvasOf(kControlRoom);
        PanelOn p(scene.get());
        // No PlayCtrlLayout child exists before the first click, so the pop-up is created on
        // demand. A second click on the same button closes it, and hiding the panel also hides an
        // open pop-up.
        QVERIFY(!p.panel.findChild<PlayCtrlLayout*>());
        QTest::mouseClick(p.panel.GetForm()->btnSplit, Qt::LeftButton);
        QVERIFY(p.panel.GetLayoutPopup()->isVisible());
        QTest::mouseClick(p.panel.GetForm()->btnSplit, Qt::LeftButton);
        QVERIFY(p.panel.GetLayoutPopup()->isHidden());
        QTest::mouseClick(p.panel.GetForm()->btnSplit, Qt::LeftButton);
        p.panel.hide();
        QVERIFY(p.panel.GetLayoutPopup()->isHidden());
    }

    // Clicking the checked tab folds the pages away and back; the canvas follows every click.
    void tabsFoldAndSwitchTheCanvas()
    {
        auto scene = canvasOf(kControlRoom);
        PanelOn p(scene.get());
        const WallCtrlPanel::Form* f = p.panel.GetForm();
        // Choosing the LED tab switches the stack to page 1, moves the canvas show type to 1, and
        // changes btnClose's tooltip to the LED wording.
        QTest::mouseClick(f->btnLED, Qt::LeftButton);
        QCOMPARE(f->stackedWidget->currentIndex(), 1);
        QVERIFY(f->stackedWidget->isVisible());
        QCOMPARE(scene->GetShowType(), 1);
        QCOMPARE(f->btnClose->toolTip(), QStringLiteral("Delete All LEDs"));
        // A click on the already checked tab hides the stack but leaves the button checked; the
        // next click shows the stack again.
        QTest::mouseClick(f->btnLED, Qt::LeftButton);
        QVERIFY(!f->stackedWidget->isVisible());
        QVERIFY(f->btnLED->isChecked());
        QTest::mouseClick(f->btnLED, Qt::LeftButton);
        QVERIFY(f->stackedWidget->isVisible());
        // Going back to Window restores page 0, show type 0 and the window wording of the close
        // tooltip.
        QTest::mouseClick(f->btnWindow, Qt::LeftButton);
        QCOMPARE(f->stackedWidget->currentIndex(), 0);
        QCOMPARE(scene->GetShowType(), 0);
        QCOMPARE(f->btnClose->toolTip(), QStringLiteral("Close All Windows"));
        QVERIFY(f->btnWindow->isChecked());
    }

    void closeActsOnTheShownTab()
    {
        auto scene = canvasOf(kControlRoom);
        PanelOn p(scene.get());
        const WallCtrlPanel::Form* f = p.panel.GetForm();
        // On the LED tab, close issues a single VideoWallDelLED call covering both strips and
        // deletes no windows. On the window tab it issues one VideoWallDelSceneWnd call and
        // empties the scene's window list.
        QTest::mouseClick(f->btnLED, Qt::LeftButton);
        QTest::mouseClick(f->btnClose, Qt::LeftButton);
        QCOMPARE(calls("VideoWallDelLED"), QStringList{"3, 1 2"});
        QVERIFY(calls("VideoWallDelSceneWnd").isEmpty());
        QTest::mouseClick(f->btnWindow, Qt::LeftButton);
        QTest::mouseClick(f->btnClose, Qt::LeftButton);
        QCOMPARE(calls("VideoWallDelSceneWnd").size(), 1);
        QVERIFY(scene->IsSceneWndListEmpty());
    }

    void commandsWithoutCanvasOnlyLog()
    {
        // With no wall bound, play only writes the "pCurScene is null" log entry. The layout
        // pop-up still opens without a scene, but picking a layout writes nothing to the service.
        WallCtrlPanel panel;
        panel.show();
        QTest::mouseClick(panel.GetForm()->btnPlay, Qt::LeftButton);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("pCurScene is null"), 4));
        QTest::mouseClick(panel.GetForm()->btnSplit, Qt::LeftButton);
        QTest::mouseClick(offeredLayouts(panel.GetLayoutPopup()).at(1), Qt::LeftButton);
        QCOMPARE(SvcTesting::WallWriteCount(), 0);
    }

    // Play time and finished playback reach the bar only for the current sub-window.
    void otherPanesAreIgnored()
    {
        auto scene = canvasOf(kControlRoom);
        PanelOn p(scene.get());
        // Screen 2 has at least two panes. Selecting pane 0 sets play kind 2. Finish and play-time
        // events for pane 1 leave pane 0 current, and clearing the pane resets play kind to 0 and
        // disables stop.
        WallScreen* split = scene->FindScreen(2);
        QVERIFY(split);
        p.panel.SetCurPane(split->GetPanes().at(0));
        QCOMPARE(p.panel.GetForm()->oWindow->GetPlayKind(), 2);
        p.panel.OnFinishPlayback(split->GetPanes().at(1));
        p.panel.OnRefreshPlayTime(1000, split->GetPanes().at(1));
        QCOMPARE(p.panel.GetCurPane(), split->GetPanes().at(0));
        p.panel.SetCurPane(nullptr);
        QCOMPARE(p.panel.GetForm()->oWindow->GetPlayKind(), 0);
        QVERIFY(!p.panel.GetForm()->oWindow->GetForm()->btnStop->isEnabled());
    }
};
QV_TEST_CLASS(TestWallCtrlPanel)

class TestWallCtrlLed : public QObject
{
    Q_OBJECT

    static CVideoWallLEDBean led(COMMON_ID id, int enable, const char* text)
    {
        // Builds a strip record from id, enable flag and content text, the three fields the list
        // tests vary.
        CVideoWallLEDBean l;
        l.ledId = id;
        l.enable = enable;
        l.content = text;
        return l;
    }

    // The row's button with that object name.
    static QPushButton* rowButton(WallCtrlLed& list, int row, const char* name)
    {
        // A row's action buttons sit in a cell widget in column 1. This returns null when the row
        // has no cell widget or no button of that name.
        QWidget* cell = list.GetTable()->cellWidget(row, 1);
        return cell ? cell->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
    }

private slots:
    void init()
    {
        // The same per-test reset as the panel tests, so each case starts logged in with an empty
        // journal.
        resetAndLogin();
        SvcTesting::ClearJournal();
    }

    void enableButtonByFlag_data()
    {
        // Only flag 1 counts as enabled: its tooltip says "Disable" and the signal's second
        // argument is false. Flag 0, or any other value such as 2, shows "Enable" and sends true.
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("asks");
        QTest::newRow("enabled") << 1 << "Disable" << false;
        QTest::newRow("disabled") << 0 << "Enable" << true;
        QTest::newRow("other flag") << 2 << "Enable" << true;
    }
    void enableButtonByFlag()
    {
        QFETCH(int, flag);
        QFETCH(QString, tip);
        QFETCH(bool, asks);
        WallCtrlLed list;
        list.resize(600, 300);
        list.show();
        list.SetLedList({led(4, 1, "first"), led(9, flag, "second")});
        QSignalSpy spy(&list, &WallCtrlLed::sig_EnableLed);
        QPushButton* enable = rowButton(list, 1, "btnLedEnable");
        QVERIFY(enable);
        QCOMPARE(enable->toolTip(), tip);
        QTest::mouseClick(enable, Qt::LeftButton);
        // After two clicks both emissions are identical, so a click does not toggle what the next
        // click sends.
        QTest::mouseClick(enable, Qt::LeftButton);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(0).at(0).toLongLong(), 9);
        QCOMPARE(spy.at(0).at(1).toBool(), asks);
        QCOMPARE(spy.at(1), spy.at(0));
    }

    void rowButtonsNameTheirStrip()
    {
        WallCtrlLed list;
        list.resize(600, 400);
        list.show();
        // The row with id -1 emits nothing from any of its three buttons. Other rows send their
        // own id: edit on row 2 sends 12, and delete on row 0 sends 4.
        list.SetLedList({led(4, 1, "a"), led(-1, 1, "no id"), led(12, 0, "b")});
        QSignalSpy edit(&list, &WallCtrlLed::sig_EditLed);
        QSignalSpy del(&list, &WallCtrlLed::sig_DelLed);
        QSignalSpy enable(&list, &WallCtrlLed::sig_EnableLed);
        QTest::mouseClick(rowButton(list, 2, "ScenebtnEdit"), Qt::LeftButton);
        QTest::mouseClick(rowButton(list, 0, "ScenebtnDel"), Qt::LeftButton);
        for (const char* name : {"ScenebtnEdit", "ScenebtnDel", "btnLedEnable"})
            QTest::mouseClick(rowButton(list, 1, name), Qt::LeftButton);
        QCOMPARE(edit.size(), 1);
        QCOMPARE(edit.at(0).at(0).toLongLong(), 12);
        QCOMPARE(del.size(), 1);
        QCOMPARE(del.at(0).at(0).toLongLong(), 4);
        QCOMPARE(enable.size(), 0);
    }

    void textsAndToolTips()
    {
        WallCtrlLed list;
        list.show();
        // A carriage return in the content becomes a newline in the cell text, and the id is
        // stored under Qt::UserRole. The tooltip contains the text with HTML special characters
        // escaped, so markup in content appears as plain characters.
        list.SetLedList({led(1, 1, "Welcome\rControl Room"), led(2, 1, "<b>bold</b> & more")});
        QTableWidgetItem* first = list.GetTable()->item(0, 0);
        QCOMPARE(first->text(), QStringLiteral("Welcome\nControl Room"));
        QCOMPARE(first->data(Qt::UserRole).toLongLong(), 1);
        QVERIFY(first->toolTip().contains(QStringLiteral("Welcome\nControl Room")));
        const QString tip = list.GetTable()->item(1, 0)->toolTip();
        QVERIFY(tip.contains(QStringLiteral("&lt;b&gt;bold&lt;/b&gt; &amp; more")));
        QVERIFY(!tip.contains(QStringLiteral("<b>")));
    }

    void secondListReplacesTheRows()
    {
        WallCtrlLed list;
        // Each SetLedList replaces every row rather than appending, and an empty list leaves zero
        // rows.
        list.SetLedList({led(1, 1, "one"), led(2, 1, "two"), led(3, 0, "three")});
        QCOMPARE(list.GetTable()->rowCount(), 3);
        list.SetLedList({led(8, 1, "eight")});
        QCOMPARE(list.GetTable()->rowCount(), 1);
        QCOMPARE(list.GetTable()->item(0, 0)->text(), QStringLiteral("eight"));
        list.SetLedList({});
        QCOMPARE(list.GetTable()->rowCount(), 0);
    }

    void addWhateverTheCount()
    {
        WallCtrlLed list;
        list.show();
        // The add button emits on an empty list and again with 40 strips loaded, so the list
        // applies no count limit before emitting.
        QSignalSpy add(&list, &WallCtrlLed::sig_AddLed);
        QPushButton* button = list.findChild<QPushButton*>(QStringLiteral("LEDadd"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        std::list<CVideoWallLEDBean> many;
        for (int i = 1; i <= 40; ++i)
            many.push_back(led(i, 1, "x"));
        list.SetLedList(many);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(add.size(), 2);
    }

    // Through the panel: a strip's button reaches the service for the shown wall.
    void panelForwardsToTheCanvas()
    {
        // Binding the control-room wall lists its two strips. A click on row 0's enable button
        // travels from the list's signal through the panel to one VideoWallLEDSetEnable call.
        auto scene = canvasOf(kControlRoom);
        WallCtrlPanel panel;
        panel.resize(900, 220);
        panel.show();
        panel.SetWallInfo(scene.get());
        QTest::mouseClick(panel.GetForm()->btnLED, Qt::LeftButton);
        WallCtrlLed* list = panel.GetForm()->oLED;
        QCOMPARE(list->GetTable()->rowCount(), 2);
        QTest::mouseClick(rowButton(*list, 0, "btnLedEnable"), Qt::LeftButton);
        QCOMPARE(calls("VideoWallLEDSetEnable"), QStringList{"3, 1, 0"});
    }

    void ledDelegateRowHeight()
    {
        // sizeHint keeps the option rectangle's width (321) and fixes the height at 100, whatever
        // the rectangle's own height (20 here).
        WallLedDelegate d;
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 321, 20);
        QStandardItemModel model(1, 1);
        QCOMPARE(d.sizeHint(option, model.index(0, 0)), QSize(321, 100));
    }

    void editDelegate()
    {
        // createEditor returns null for an invalid index. Otherwise it gives a QLineEdit parented
        // to the given widget, with a 32-character limit and its height taken from the option
        // rectangle (30).
        EditDelegate d;
        QStandardItemModel model(2, 2);
        model.setData(model.index(1, 1), QStringLiteral("Hall"));
        QWidget parent;
        QStyleOptionViewItem option;
        option.rect = QRect(3, 4, 200, 30);
        QVERIFY(!d.createEditor(&parent, option, QModelIndex()));
        auto* edit = qobject_cast<QLineEdit*>(d.createEditor(&parent, option, model.index(1, 1)));
        QVERIFY(edit);
        QCOMPARE(edit->parentWidget(), &parent);
        QCOMPARE(edit->maxLength(), 32);
        QCOMPARE(edit->height(), 30);
        // The display text is copied into the editor and back into the model. updateEditorGeometry
        // then places the editor exactly on option.rect, including its 3, 4 offset.
        d.setEditorData(edit, model.index(1, 1));
        QCOMPARE(edit->text(), QStringLiteral("Hall"));
        edit->setText(QStringLiteral("Gate"));
        d.setModelData(edit, &model, model.index(1, 1));
        QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("Gate"));
        d.updateEditorGeometry(edit, option, model.index(1, 1));
        QCOMPARE(edit->geometry(), option.rect);
    }
};
QV_TEST_CLASS(TestWallCtrlLed)

#include "tst_wall_ctrlpanel.moc"
