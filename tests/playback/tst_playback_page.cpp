/*
 * Qt Test cases that build the playback page's widgets directly and check their visible state,
 * their signals and the service calls they make. Each test class logs in as admin in init(), which
 * first resets the SvcTesting service, so every test starts from the same channels, journal and
 * log. The helpers in the anonymous namespace reach into the channel tree's model, answer UI
 * questions through UiSeam handlers and count panes from the current layout. The three classes
 * cover the play control bar, the channel tree with the record-type box, and the whole
 * PlayBackForm page, including source switches, pane layouts and reset.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "panelctrl_btn.h"
#include "playback_form.h"
#include "playback_playctrl.h"
#include "playback_rcd_type_combobox.h"
#include "playback_right_panel.h"
#include "playback_video_chn_panel.h"
#include "playback_video_manager.h"
#include "svc_testing.h"
#include "svc_testing_org.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "uiseam.h"
#include "custom_calendar.h"
#include "custom_datetimeedit.h"
#include "playback_show_picture_widget.h"
#include "playback_timelineform.h"
#include <QFile>
#include <QSplitter>
#include <QTranslator>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTreeWidget>
#include <QStackedWidget>

namespace {

// Formats a window handle as lowercase hex with a 0x prefix, which is the form the journal's
// argument strings are compared against. For example, a handle at address 0x1a2b gives "0x1a2b".
QString hwndArg(N_HWND h)
{
    return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(h), 16);
}

// Resets the service state before logging in, so a test never sees flags or journal entries left
// by the previous one. QCOMPARE returns only from this helper, so a failed login is recorded but
// the calling test goes on.
void login()
{
    SvcTesting::Reset();
    QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
}

// Takes the first TreeViewEx child found and casts its model to TreeModel without a check, so the
// panel must hold such a view.
TreeModel* modelOf(DevicePanel* tree)
{
    return static_cast<TreeModel*>(tree->findChild<TreeViewEx*>()->model());
}

// Asks the model for its items starting from a null parent, then keeps those whose bean has the
// given node type. The order is the one GetAllItems fills in.
QList<TreeItem*> itemsOf(DevicePanel* tree, int nodeType)
{
    QList<TreeItem*> all, out;
    modelOf(tree)->GetAllItems(nullptr, all);
    for (TreeItem* i : all)
        if (i->bean.nodeType == nodeType)
            out << i;
    return out;
}

// Converts each channel node's stored value to a channel id, giving the ids the tree currently
// shows, in model order.
QList<CHN_ID> channelsOf(DevicePanel* tree)
{
    QList<CHN_ID> ids;
    for (TreeItem* i : itemsOf(tree, TREE_NODE_CHANNEL))
        ids << TreeModel::ToId(i->bean.value);
    return ids;
}

// Builds a UiSeam handler that answers every request with the given result. If asked is given, it
// also appends each request's text, so a test can check which questions were shown. The pointer is
// captured, so the list must outlive the handler.
UiSeam::Handler answer(int result, QStringList* asked = nullptr)
{
    return [result, asked](const UiSeam::Request& r) {
        if (asked)
            *asked << r.text;
        UiSeam::Reply reply;
        reply.result = result;
        return reply;
    };
}

// Counts panes from the video area's current layout rather than from its widgets, so the count
// reflects whatever SetPaneLayout or a type change last set.
int paneCount(PlayBackForm& page)
{
    return CCommonUtil::GetWndCountByViewLayout(page.Form()->oVideoPlay->CurLayout());
}

// SelectValue only moves the box's selection, so activated is emitted by hand with the new index
// to make the page react as if the user picked the entry. If the value is absent, QVERIFY fails
// and returns from this helper before the emit.
void chooseType(PlayBackForm& page, int value)
{
    QVERIFY(page.Form()->oRcdType->SelectValue(value));
    emit page.Form()->oRcdType->activated(page.Form()->oRcdType->currentIndex());
}

} // namespace

// Tests PlaybackPlayctrl on its own: which controls each playback type shows, that the style sheet
// draws its text-less buttons, the speed slider's ends, enabled states and the smart drawing
// toggle.
class TestPlaybackPlayctrl : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init before every test function, so each case logs in afresh.
    void init() { login(); }

    // Each row pairs a playback type with the object names that must be the only visible ones
    // among the fifteen controls checked. The names are object names, so several differ from the
    // ui member names, such as CloseAll for btnCloseAll.
    void visibleControlsFollowTheType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("shown");
        const QStringList normal{"btnLayout", "CloseAll", "SnapAll", "Sync", "btnStepBack", "Resume", "CloseOne",
                                 "btnStepForward", "PlaybackSpeed", "label_speed", "DownLoadBtn"};
        const QStringList event{"btnStepBack", "Resume", "CloseOne", "btnStepForward", "PlaybackSpeed", "label_speed",
                                "DownLoadBtn"};
        QTest::newRow("normal") << 0 << normal;
        QTest::newRow("event") << 1000 << event;
        QTest::newRow("event kind") << 1002 << event;
        QTest::newRow("vca") << 3000 << event;
        QTest::newRow("smart") << 300 << QStringList{"smart_frame", "Resume"};
        QTest::newRow("local recordings") << 2000 << QStringList{"CloseAll", "Resume", "CloseOne", "PlaybackSpeed", "label_speed"};
        // An empty list means every one of the fifteen controls must be hidden for local pictures.
        QTest::newRow("local pictures") << 2001 << QStringList{};
    }
    void visibleControlsFollowTheType()
    {
        QFETCH(int, type);
        QFETCH(QStringList, shown);
        PlaybackPlayctrl bar;
        bar.SetPlaybackType(type);
        Ui::PlaybackPlayctrl* f = bar.ui;
        const QList<QWidget*> controls{f->btnLayout, f->btnCloseAll, f->btnSnapAll, f->btnLock, f->btnTag,
                                       f->btnTagDetail, f->smart_frame, f->btnSync, f->btnStepBack, f->btnPlay,
                                       f->btnStop, f->btnStepForward, f->sldSpeed, f->label_speed, f->btnDownload};
        // isHidden is used rather than isVisible because the bar is never shown, and isVisible is
        // false for every child of an unshown widget.
        QStringList visible;
        for (QWidget* w : controls)
            if (!w->isHidden())
                visible << w->objectName();
        // Both lists are sorted, so the comparison ignores the order of the controls.
        QStringList expected = shown;
        expected.sort();
        visible.sort();
        QCOMPARE(visible, expected);
        // The two dividers are hidden exactly when the type is local pictures, 2001, and shown for
        // every other row.
        QCOMPARE(f->divider->isHidden(), type == 2001);
        QCOMPARE(f->divider_4->isHidden(), type == 2001);
    }

    // Every shown button of the bar has no text, so the program's style sheet must draw it.
    void shownButtonsHavePictures_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("normal") << 0;
        QTest::newRow("event") << 1000;
        QTest::newRow("smart") << 300;
        QTest::newRow("local recordings") << 2000;
    }
    // The style sheet is applied to the whole application before the bar is built, and the
    // previous sheet is put back at the end, so later tests see the old styling.
    void shownButtonsHavePictures()
    {
        QFETCH(int, type);
        QFile qss(qvtest::sourceDir() + QStringLiteral("/res/style_quorvex.qss"));
        QVERIFY(qss.open(QIODevice::ReadOnly));
        const QString before = qApp->styleSheet();
        qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
        PlaybackPlayctrl bar;
        bar.resize(1180, 42);
        bar.SetPlaybackType(type);
        if (type == 300) {
            bar.ui->btnSmartEdit->setEnabled(true);
            bar.ui->btnSmartEdit->click();   // draw-area on: "SmartAreaAll" and "SmartAreaClear" enabled
        }
        bar.show();
        // Waiting for exposure makes the buttons laid out and painted before they are grabbed.
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QStringList blank;
        int checked = 0;
        // Only visible buttons without text are examined, since a button with text shows its label
        // even without a picture.
        for (QPushButton* b : bar.findChildren<QPushButton*>()) {
            if (!b->isVisible() || !b->text().isEmpty())
                continue;
            ++checked;
            // A button counts as drawn when any pixel differs from its top-left corner. A grab of
            // one uniform colour is reported as blank.
            const QImage img = b->grab().toImage();
            const QRgb corner = img.pixel(0, 0);
            bool drawn = false;
            for (int y = 0; y < img.height() && !drawn; ++y)
                for (int x = 0; x < img.width() && !drawn; ++x)
                    drawn = img.pixel(x, y) != corner;
            if (!drawn)
                blank << b->objectName();
        }
        qApp->setStyleSheet(before);
        // Requiring checked > 0 stops the test from passing when no button qualified. The failure
        // message lists the blank buttons' object names.
        QVERIFY(checked > 0);
        QVERIFY2(blank.isEmpty(), qPrintable(blank.join(QLatin1Char(' '))));
    }

    // Setting the smart type first lets the test see that the unknown type 500 leaves the smart
    // frame shown and download hidden, as the smart type had them.
    void unknownTypeIsLoggedAndChangesNothing()
    {
        PlaybackPlayctrl bar;
        bar.SetPlaybackType(300);
        // The log is cleared, so the expected message can only come from the call with 500.
        SvcTesting::ClearLog();
        bar.SetPlaybackType(500);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Invalid playback type [500]"), 3));
        QVERIFY(!bar.ui->smart_frame->isHidden());
        QVERIFY(bar.ui->btnDownload->isHidden());
    }

    void speedSliderEndsAndLists()
    {
        PlaybackPlayctrl bar;
        QSignalSpy speed(&bar, &PlaybackPlayctrl::changePlaySpeed);
        // No list yet: nothing emitted.
        bar.ui->sldSpeed->setValue(2);
        QCOMPARE(speed.count(), 0);
        // The normal type installs the speed list, and the slider lands on 7, labelled 1x.
        bar.SetPlaybackType(0);
        QCOMPARE(bar.ui->sldSpeed->value(), 7);
        QCOMPARE(bar.ui->label_speed->text(), QStringLiteral("1x"));
        // Clearing the spy drops any emission caused by SetPlaybackType moving the slider, so the
        // next count covers only the move to 0.
        speed.clear();
        bar.ui->sldSpeed->setValue(0);
        QCOMPARE(bar.ui->label_speed->text(), QStringLiteral("-16x"));
        QCOMPARE(speed.count(), 1);
        QCOMPARE(int(speed.at(0).at(0).value<PLAYBACK_SPEED_E>()), 304);

        // Local recordings install a shorter list whose top position is 4, and the slider restarts
        // at 0.
        bar.SetPlaybackType(2000);
        QCOMPARE(bar.ui->sldSpeed->maximum(), 4);
        QCOMPARE(bar.ui->sldSpeed->value(), 0);
        CPlayStatusBean status;
        status.playing = 1;
        status.speed = 203;
        // A playing status reporting speed 203, with the third argument false, must leave the
        // slider at 0 and the label at 1x for local recordings.
        bar.RefreshCtrlStatus(false, 2, false, status, false);
        QCOMPARE(bar.ui->sldSpeed->value(), 0);
        QCOMPARE(bar.ui->label_speed->text(), QStringLiteral("1x"));
    }

    // The columns are the inputs (sync, playing, frame-step flag) followed by the expected enabled
    // state of play and of both step buttons. Traced through the rows, the step buttons are
    // enabled only for a playing channel with the step flag 1 and sync off.
    void enabledStateOfNormalPlayback_data()
    {
        QTest::addColumn<bool>("sync");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<int>("frameStep");
        QTest::addColumn<bool>("play");
        QTest::addColumn<bool>("steps");
        QTest::newRow("sync, nothing playing") << true << false << 1 << true << false;
        QTest::newRow("playing with step flag") << false << true << 1 << true << true;
        QTest::newRow("playing without step flag") << false << true << 0 << true << false;
        QTest::newRow("sync playing") << true << true << 1 << true << false;
    }
    void enabledStateOfNormalPlayback()
    {
        QFETCH(bool, sync);
        QFETCH(bool, playing);
        QFETCH(int, frameStep);
        QFETCH(bool, play);
        QFETCH(bool, steps);
        const CHN_ID chn = 102;
        // The channel's flags are put in the service before the bar is built and refreshed. The
        // last argument is the frame-step flag that the rows vary.
        SvcTesting::SetChannelPlaybackFlags(chn, 1, frameStep);
        PlaybackPlayctrl bar;
        bar.SetPlaybackType(0);
        CPlayStatusBean status;
        status.chnId = chn;
        status.playing = playing ? 1 : 0;
        // Sync is passed first, and the btnSync check below expects the button's checked state to
        // be the opposite of it.
        bar.RefreshCtrlStatus(sync, 2, true, status, false);
        QCOMPARE(bar.ui->btnPlay->isEnabled(), play);
        QCOMPARE(bar.ui->btnStop->isEnabled(), true);
        QCOMPARE(bar.ui->sldSpeed->isEnabled(), true);
        QCOMPARE(bar.ui->btnStepBack->isEnabled(), steps);
        QCOMPARE(bar.ui->btnStepForward->isEnabled(), steps);
        QCOMPARE(bar.ui->btnSync->isChecked(), !sync);
    }

    // Clicking edit turns drawing on and enables btnSmartAll. Clicking search then emits one
    // samrtrecord_search and a second smart_area carrying false, so drawing ends and edit is
    // unchecked.
    void smartSearchLeavesDrawingOff()
    {
        PlaybackPlayctrl bar;
        bar.SetPlaybackType(300);
        QSignalSpy area(&bar, &PlaybackPlayctrl::smart_area);
        QSignalSpy search(&bar, &PlaybackPlayctrl::samrtrecord_search);
        QTest::mouseClick(bar.ui->btnSmartEdit, Qt::LeftButton);
        QVERIFY(bar.ui->btnSmartEdit->isChecked());
        QVERIFY(bar.ui->btnSmartAll->isEnabled());
        QTest::mouseClick(bar.ui->btnSmartSearch, Qt::LeftButton);
        QCOMPARE(search.count(), 1);
        // The two smart_area emissions are the on from the edit click and the off from the search
        // click.
        QCOMPARE(area.count(), 2);
        QCOMPARE(area.at(1).at(0).toBool(), false);
        QVERIFY(!bar.ui->btnSmartEdit->isChecked());
        QVERIFY(!bar.ui->btnSmartAll->isEnabled());
    }

    // The bar sits at (100,120) inside a host moved to (300,300). The cursor is placed relative to
    // the bar's global origin, so the checks hold wherever the window lands.
    void mouseInBarUsesItsScreenRectangle()
    {
        QWidget host;
        host.resize(800, 200);
        PlaybackPlayctrl bar(&host);
        bar.setGeometry(100, 120, 600, 42);
        host.move(300, 300);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QPoint origin = bar.mapToGlobal(QPoint(0, 0));
        QCursor::setPos(origin + QPoint(10, 10));
        QVERIFY(bar.IsMouseInCtrl());
        // The origin point itself must count as outside, as must a point 5 pixels left of the bar.
        QCursor::setPos(origin);
        QVERIFY(!bar.IsMouseInCtrl());
        QCursor::setPos(origin + QPoint(-5, 10));
        QVERIFY(!bar.IsMouseInCtrl());
    }
};
QV_TEST_CLASS(TestPlaybackPlayctrl)

class TestPlaybackTreeAndType : public QObject
{
    Q_OBJECT
private slots:
    void init() { login(); }

    // The page tests show source 2 as the device source and 8 as local. The filter is the text
    // each channel-list call must carry as its third argument.
    void channelListsAskBySource_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("filter");
        QTest::newRow("device") << 2 << "6";
        QTest::newRow("local") << 8 << "2048";
    }
    void channelListsAskBySource()
    {
        QFETCH(int, source);
        QFETCH(QString, filter);
        PlaybackVideoChnPanel tree;
        tree.m_nSrcType = source;
        // Clearing the journal keeps only the calls made by this refresh.
        SvcTesting::ClearJournal();
        tree.RefreshTree(true);
        int asked = 0;
        for (const SvcTesting::Call& c : SvcTesting::Journal()) {
            if (c.op != QLatin1String("DevGetChannelList") && c.op != QLatin1String("DevGetLogicChannelList"))
                continue;
            ++asked;
            // section(", ", 2, 2) takes the third comma-separated argument. For args "a, b, 6" it
            // gives "6".
            QCOMPARE(c.args.section(QStringLiteral(", "), 2, 2), filter);
        }
        // At least one channel-list call must have been made, so the checks inside the loop
        // actually ran.
        QVERIFY(asked > 0);
    }

    // Channel 102 appears in the normal tree. After its first playback flag is set to 0 and the
    // tree switches to the smart type, it must be gone while other channels remain.
    void motionSearchTreeHasNoChecksAndOnlySmartChannels()
    {
        PlaybackVideoChnPanel tree;
        tree.RefreshTree(true);
        const QList<CHN_ID> all = channelsOf(&tree);
        QVERIFY(all.contains(102));
        SvcTesting::SetChannelPlaybackFlags(102, 0, 1);
        tree.SetPlaybackType(300);
        tree.RefreshTree(true);
        const QList<CHN_ID> smart = channelsOf(&tree);
        QVERIFY(!smart.contains(102));
        QVERIFY(!smart.isEmpty());
        const QModelIndex first = modelOf(&tree)->index(0, 0);
        // The check passes if the first row either cannot be checked or has no check state, so no
        // check box is shown either way.
        QVERIFY(!(modelOf(&tree)->flags(first) & Qt::ItemIsUserCheckable)
                || !modelOf(&tree)->data(first, Qt::CheckStateRole).isValid());

        // Clicking a non-channel row must emit select_chn with -1, and clicking a channel row must
        // emit that channel's id.
        QSignalSpy chosen(&tree, &PlaybackVideoChnPanel::select_chn);
        QModelIndex org = first;
        TreeItem* orgItem = TreeModel::ItemFromIndex(org);
        QVERIFY(orgItem && orgItem->bean.nodeType != TREE_NODE_CHANNEL);
        // The view's own click signal is emitted directly with -1 as its first argument, instead
        // of simulating a mouse press.
        emit tree.findChild<TreeViewEx*>()->click_left_button(-1, org);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).value<CHN_ID>(), CHN_ID(-1));
        TreeItem* chnItem = itemsOf(&tree, TREE_NODE_CHANNEL).first();
        QModelIndex chn = modelOf(&tree)->IndexOfItem(chnItem, QModelIndex());
        emit tree.findChild<TreeViewEx*>()->click_left_button(-1, chn);
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(chosen.at(1).at(0).value<CHN_ID>(), TreeModel::ToId(chnItem->bean.value));
    }

    // Channel items carry buttons while the column flag is on. After OnShowColFlag(false) and a
    // rebuild, none has any.
    void starsFollowTheLoginFlag()
    {
        PlaybackVideoChnPanel tree;
        tree.RefreshTree(true);
        QVERIFY(!itemsOf(&tree, TREE_NODE_CHANNEL).first()->buttons.isEmpty());
        tree.OnShowColFlag(false);
        tree.RefreshTree(true);
        for (TreeItem* i : itemsOf(&tree, TREE_NODE_CHANNEL))
            QVERIFY(i->buttons.isEmpty());
    }

    // The iterator walks every item of the box's tree at every level, so 14 counts nested items
    // along with top-level ones.
    void typeBoxOffersFourteenKinds()
    {
        RcdTypeComboBox box;
        int count = 0;
        QTreeWidgetItemIterator it(box.Tree());
        for (; *it; ++it)
            ++count;
        QCOMPARE(count, 14);
        // A new box starts on value 0.
        QCOMPARE(box.currentData(Qt::UserRole).toInt(), 0);
        const QList<QTreeWidgetItem*> found = box.Tree()->findItems(QStringLiteral("Intrusion Detection"),
                                                                    Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        // Selecting the entry by its stored value selects that entry, whose value is 3004.
        QVERIFY(box.SelectValue(found.first()->data(0, Qt::UserRole).toInt()));
        QCOMPARE(box.currentText(), QStringLiteral("Intrusion Detection"));
        QCOMPARE(box.currentData(Qt::UserRole).toInt(), 3004);
        // GetPlaybackType maps a specific kind to its family: 3004 gives 3000 and 1003 gives 1000,
        // while the unlisted 42 falls back to 0.
        QCOMPARE(PlayBackForm::GetPlaybackType(3004), 3000);
        QCOMPARE(PlayBackForm::GetPlaybackType(1003), 1000);
        QCOMPARE(PlayBackForm::GetPlaybackType(42), 0);
    }
};
QV_TEST_CLASS(TestPlaybackTreeAndType)

class TestPlaybackPage : public QObject
{
    Q_OBJECT
private slots:
    void init() { login(); }

    // The constructor argument is the screen id, as the two-screen test shows. A new page starts
    // on device source 2, normal type 0 and four panes, with the calendar shown and the time range
    // and radio panel hidden.
    void newPageShowsDeviceNormalFourPanes()
    {
        PlayBackForm page(1);
        const PlayBackFormUi* f = page.Form();
        QCOMPARE(page.SourceType(), 2);
        QCOMPARE(page.PlaybackType(), 0);
        QVERIFY(f->btnDeviceRecord->isChecked());
        QCOMPARE(paneCount(page), 4);
        QVERIFY(!f->oCalendar->isHidden());
        QVERIFY(f->oTimeRange->isHidden());
        QVERIFY(f->oRadioBtnPanel->isHidden());
        QVERIFY(!f->oRightPanel->isHidden());
        QVERIFY(!f->oSearchResult->isHidden());
        QCOMPARE(f->oStartTime->date(), QDate::currentDate());
    }

    // The event search's time fields show the whole date and time in both languages, with the
    // theme, in the narrow left column the page starts with.
    void eventSearchTimesShowWhole_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::newRow("English") << QString();
        QTest::newRow("Chinese") << QStringLiteral("Chs");
    }
    // A translator is installed only for the Chinese row. The font, style sheet and translator are
    // set application-wide, then put back at the end.
    void eventSearchTimesShowWhole()
    {
        QFETCH(QString, lang);
        QTranslator translator;
        if (!lang.isEmpty()) {
            QVERIFY(translator.load(QStringLiteral("lang_%1.qm").arg(lang), QCoreApplication::applicationDirPath() + QStringLiteral("/lang/")));
            QCoreApplication::installTranslator(&translator);
        }
        const QFont font = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("Arial"), 12));
        QFile qss(qvtest::sourceDir() + QStringLiteral("/res/style_quorvex.qss"));
        QVERIFY(qss.open(QIODevice::ReadOnly));
        {
            PlayBackForm page(1);
            qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
            page.resize(1400, 800);
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            // The splitter gives the left column 250 pixels, which is the narrow width under test.
            page.Form()->splitter->setSizes({250, 1150});
            chooseType(page, 1000);
            QVERIFY(!page.Form()->oTimeRange->isHidden());
            for (CustomDateTimeEdit* box : {page.Form()->oStartTime, page.Form()->oEndTime}) {
                // QTRY_VERIFY2 retries while layout settles. Each box must be at least as wide as
                // its size hint, and the message shows both widths.
                QTRY_VERIFY2(box->width() >= box->sizeHint().width(),
                             qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(box->sizeHint().width())));
            }
            // The end time shows today at 23:59:59, with the month and day not zero-padded.
            QCOMPARE(page.Form()->oEndTime->text(), QDate::currentDate().toString(QStringLiteral("yyyy/M/d")) + QStringLiteral(" 23:59:59"));
        }
        qApp->setStyleSheet(QString());
        QApplication::setFont(font);
        QCoreApplication::removeTranslator(&translator);
    }

    // The first click answers 0, so the source stays on device with only the device button
    // checked. The second click answers 1, and the page switches to local recordings with one
    // pane.
    void localSourceAsksFirst()
    {
        PlayBackForm page(1);
        const PlayBackFormUi* f = page.Form();
        QStringList asked;
        {
            UiSeam::Scoped seam(answer(0, &asked));
            QTest::mouseClick(f->btnLocalRecord, Qt::LeftButton);
        }
        // Exactly one question must be asked, with this text.
        QCOMPARE(asked, QStringList{QStringLiteral("Switching the source will clear current search results. Continue?")});
        QCOMPARE(page.SourceType(), 2);
        QVERIFY(f->btnDeviceRecord->isChecked());
        QVERIFY(!f->btnLocalRecord->isChecked());
        {
            UiSeam::Scoped seam(answer(1));
            QTest::mouseClick(f->btnLocalRecord, Qt::LeftButton);
        }
        QCOMPARE(page.SourceType(), 8);
        QCOMPARE(page.PlaybackType(), 2000);
        QVERIFY(!f->oRadioBtnPanel->isHidden());
        QVERIFY(f->oFrameRcdType->isHidden());
        QVERIFY(f->btnView->isHidden());
        QCOMPARE(f->oPlayCtrl->ui->sldSpeed->maximum(), 4);
        QVERIFY(f->oSearchResult->isHidden());
        QCOMPARE(paneCount(page), 1);
        // The pictures radio switches without a question.
        QTest::mouseClick(f->radioBtnPicture, Qt::LeftButton);
        QCOMPARE(page.PlaybackType(), 2001);
        QVERIFY(f->oVideoPlay->isHidden());
        QVERIFY(!f->oPicturePanel->isHidden());
    }

    // The smart type must lay out one pane, hide the right panel, divider and view button, show
    // the group panel and hand the type to both the group panel and the play bar.
    void motionSearchLaysOutOnePane()
    {
        PlayBackForm page(1);
        const PlayBackFormUi* f = page.Form();
        SvcTesting::ClearJournal();
        chooseType(page, 300);
        QCOMPARE(page.PlaybackType(), 300);
        QCOMPARE(paneCount(page), 1);
        QVERIFY(f->oRightPanel->isHidden());
        QVERIFY(f->oDivider->isHidden());
        QVERIFY(f->btnView->isHidden());
        QCOMPARE(f->stackedWidget->currentWidget(), static_cast<QWidget*>(f->oGroupPanel));
        QVERIFY(f->oVideoPlay->m_bSmartMode);
        QCOMPARE(f->oGroupPanel->m_nPlaybackType, 300);
        QCOMPARE(f->oPlayCtrl->PlaybackType(), 300);
        // Exactly one render-scale call is expected: the first pane's window with 0 as its second
        // argument.
        QStringList scales;
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            if (c.op == QLatin1String("AvSetRenderScale"))
                scales << c.args;
        QCOMPARE(scales, QStringList{hwndArg(f->oVideoPlay->PaneWnd(0)) + QStringLiteral(", 0")});

        // Back to normal: four panes, right panel, view button.
        chooseType(page, 0);
        QCOMPARE(paneCount(page), 4);
        QVERIFY(!f->oRightPanel->isHidden());
        QVERIFY(!f->btnView->isHidden());
        QVERIFY(!f->oVideoPlay->m_bSmartMode);
    }

    // With no view picked yet, the group button keeps 25 panes. After the view button is clicked,
    // group drops 25 to 16. Setting 25 again and clicking group then keeps 25.
    void channelTreeButtonBringsBigViewsToSixteen()
    {
        PlayBackForm page(1);
        const PlayBackFormUi* f = page.Form();
        f->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_25);
        QTest::mouseClick(f->btnGroup, Qt::LeftButton);
        QCOMPARE(paneCount(page), 25); // no view chosen before
        QTest::mouseClick(f->btnView, Qt::LeftButton);
        QTest::mouseClick(f->btnGroup, Qt::LeftButton);
        QCOMPARE(paneCount(page), 16);
        f->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_25);
        QTest::mouseClick(f->btnGroup, Qt::LeftButton);
        QCOMPARE(paneCount(page), 25);
    }

    // Closing from local pictures, with a changed start time, must return to the device source,
    // normal type and four panes. It must also reset the times to today 00:00 through 23:59:59 and
    // record type 0, and show the video area again.
    void closePageReturnsToTheStart()
    {
        PlayBackForm page(1);
        const PlayBackFormUi* f = page.Form();
        {
            // Answering 1 accepts the source-switch question.
            UiSeam::Scoped seam(answer(1));
            QTest::mouseClick(f->btnLocalRecord, Qt::LeftButton);
        }
        QTest::mouseClick(f->radioBtnPicture, Qt::LeftButton);
        QCOMPARE(page.PlaybackType(), 2001);
        f->oStartTime->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(1, 0)));
        page.ClosePage();
        QCOMPARE(page.SourceType(), 2);
        QCOMPARE(page.PlaybackType(), 0);
        QVERIFY(f->btnDeviceRecord->isChecked());
        QCOMPARE(paneCount(page), 4);
        QCOMPARE(f->oStartTime->dateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
        QCOMPARE(f->oEndTime->dateTime(), QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
        QVERIFY(!f->oFrameRcdType->isHidden());
        QCOMPARE(f->oRcdType->currentData(Qt::UserRole).toInt(), 0);
        QVERIFY(!f->oVideoPlay->isHidden());
    }

    // Pages on screens 1 and 10 each keep their own layout. Setting nine panes on one page and the
    // smart type on the other changes only that page.
    void pagesOnTwoScreensKeepTheirGrids()
    {
        PlayBackForm main(1);
        PlayBackForm map(10);
        QCOMPARE(main.Form()->oVideoPlay->ScreenId(), 1);
        QCOMPARE(map.Form()->oVideoPlay->ScreenId(), 10);
        main.Form()->oVideoPlay->SetPaneLayout(VIDEO_LAYOUT_9);
        QCOMPARE(paneCount(main), 9);
        QCOMPARE(paneCount(map), 4);
        chooseType(map, 300);
        QCOMPARE(paneCount(main), 9);
        QCOMPARE(paneCount(map), 1);
    }
};
QV_TEST_CLASS(TestPlaybackPage)

#include "tst_playback_page.moc"
