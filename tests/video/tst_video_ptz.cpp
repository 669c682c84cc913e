/*
 * Tests the PTZ panel (VideoPtz) bound to a live VideoPlay pane, plus the Add Preset dialog, the
 * patrol route editor and the guard dialog, all against the SvcTesting fake service. initTestCase
 * puts the admin password in the environment once. init resets the fake and logs in with that
 * password, and cleanup removes any UiSeam handler and logs out. Panel starts the dome live in a
 * pane, binds the panel to that pane's play window and clears the journal, so each test sees only
 * its own calls. Assertions read service calls through argsOf and ptzCodes and pop-ups through
 * PopCatcher, and UiSeam handlers answer modal dialogs in place of a user.
 */
#include "qv_test.h"
#include "qv_pop_catcher.h"
#include "CServiceManager.h"
#include "custom_edit.h"
#include "custom_iconbtn.h"
#include "live_add_preset.h"
#include "live_patrol_route.h"
#include "live_watch_dlg.h"
#include "video_watch_cmb.h"
#include "video_table_row_data.h"
#include "video_preset_cmb_in_tab_wgt.h"
#include <QRadioButton>
#include "svc_testing.h"
#include "svc_testing_org.h"
#include "svc_testing_video.h"
#include "uiseam.h"
#include "video_patrol_combobox_in_ptz.h"
#include "video_play.h"
#include "video_preset_combobox_in_ptz.h"
#include "video_ptz.h"
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QScopeGuard>
#include <QStyleOptionComboBox>
#include <QApplication>
#include <functional>
#include <QLabel>

namespace {

// Must match the password initTestCase puts in the environment, since init logs in with this
// constant and expects 0.
const char* const kAdminPw = "Adm1n-secret";
// kDome is a channel whose PTZ controls stay usable; the tests show that binding to kLobby instead
// hides the panel.
constexpr CHN_ID kDome = 113;
constexpr CHN_ID kLobby = 110;

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Collects, in journal order, the argument string of every journal entry with the given operation
// name; an empty list means the operation was never called.
QStringList argsOf(const QString& op)
{
    QStringList out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c.args;
    return out;
}

// Takes the second ", "-separated field of each PtzSetCommand entry as the command code, after the
// channel. An entry without that field yields 0 from toInt.
QList<int> ptzCodes()
{
    QList<int> out;
    for (const QString& a : argsOf(QStringLiteral("PtzSetCommand")))
        out << a.section(QStringLiteral(", "), 1, 1).toInt();
    return out;
}

QStringList items(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Opens and closes a list as the operator would (the list is read again as it opens).
void openList(QComboBox* c)
{
    // Hiding right after showing leaves no popup open to swallow later clicks.
    c->showPopup();
    c->hidePopup();
}

// Press and release are separate helpers so a test can check what is sent while a button is held;
// aiming at the centre keeps the event inside the button.
void press(QPushButton* b)
{
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
}

void release(QPushButton* b)
{
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
}

void click(QPushButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
}

// Builds a route with the given number and name and `points` track entries. Entry i has first
// field i and fourth field 1 + i % 3, so 2 points give fourth fields 1 and 2.
CCruiseBean route(int number, const QString& name, int points)
{
    CCruiseBean r;
    r.number = number;
    r.name = name.toStdString();
    for (int i = 0; i < points; ++i)
        r.points.push_back(CTrackBean{i, 5, 0, 1 + i % 3, 0});
    return r;
}

// A panel bound to a pane that plays the dome live.
struct Panel
{
    // pane is declared before ptz, so it is built first and destroyed last, and the panel never
    // outlives the window it steers.
    VideoPlay pane{true, 0, 0};
    VideoPtz ptz;
    explicit Panel(CHN_ID chn = kDome)
    {
        pane.resize(480, 270);
        pane.show();
        pane.PlayLive(chn, 0);
        // PlayLive finishes later; QTRY_COMPARE keeps processing events until playType reaches 2,
        // so SetChannel receives the window of a playing pane.
        QTRY_COMPARE(pane.GetPlayStatus().playType, 2);
        ptz.SetChannel(QStringLiteral("Window1"), chn, 0, WId(pane.GetPlayWnd()));
        // The panel emits sizeChanged only while m_bOpened is set, as foldingAndSwitches shows, so
        // it is set the way the owner would set it.
        ptz.m_bOpened = true;
        ptz.show();
        // Clears the calls made by playing and binding, so tests compare only what they cause
        // themselves.
        SvcTesting::ClearJournal();
    }
    Ui_VideoPtz* ui() { return ptz.ui; }
};

} // namespace

class TestVideoPtz : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all tests, so the variable is in place before the first login.
    void initTestCase() { qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw); }
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPw, 0), 0);
    }
    void cleanup()
    {
        // Runs after every test so a UiSeam handler or a session cannot leak into the next test.
        UiSeam::SetHandler(nullptr);
        svcm()->SessionLogout();
    }

    // Each held button sends its code and one stop code of its own family on release.
    void padAndLens_data()
    {
        // Each row names a button and gives the command codes expected on press and then on
        // release. The pad buttons stop with 2312, zoom with 2313 and focus with 513, so each
        // family has its own stop code.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("left") << "btnW" << QList<int>{1284, 2312};
        QTest::newRow("up-right") << "btnNE" << QList<int>{2050, 2312};
        QTest::newRow("zoom in") << "btnZoomPlus" << QList<int>{770, 2313};
        QTest::newRow("zoom out") << "btnZoomSub" << QList<int>{772, 2313};
        QTest::newRow("focus plus") << "btnFocusPlus" << QList<int>{516, 513};
        QTest::newRow("focus minus") << "btnFocusSub" << QList<int>{514, 513};
    }
    void padAndLens()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, codes);
        Panel p;
        const QMap<QString, QPushButton*> buttons = {
            {"btnW", p.ui()->btnW},           {"btnNE", p.ui()->btnNE},           {"btnZoomPlus", p.ui()->btnZoomPlus},
            {"btnZoomSub", p.ui()->btnZoomSub}, {"btnFocusPlus", p.ui()->btnFocusPlus}, {"btnFocusSub", p.ui()->btnFocusSub}};
        // Buttons are looked up by name because each row builds a new Panel, so a pointer could
        // not be stored in the data table.
        QPushButton* b = buttons.value(button);
        press(b);
        // While held, only the press code may have been sent; mid(0, 1) takes just the first
        // expected code.
        QCOMPARE(ptzCodes(), codes.mid(0, 1));
        release(b);
        QCOMPARE(ptzCodes(), codes);
        // The Stop button always sends the pad's stop code, whichever button was used before.
        click(p.ui()->btnStop);
        QCOMPARE(ptzCodes().last(), 2312);
    }

    // Holding the pad's left button moves the camera until release.
    void padMovesTheCamera()
    {
        Panel p;
        // Going to preset 1 first gives a known starting pan, so the fall below 39 proves that
        // holding the left button moved the camera.
        svcm()->PtzGotoPreset(kDome, 1);
        double pan = 0, tilt = 0, zoom = 0;
        bool moving = false;
        press(p.ui()->btnW);
        // The fake moves the camera over time, so QTRY_VERIFY polls until the pan drops while
        // moving is still reported.
        QTRY_VERIFY(SvcTesting::PtzPosition(kDome, pan, tilt, zoom, moving) && moving && pan < 39);
        release(p.ui()->btnW);
        // Reread after release: the stop code must have halted the motion.
        SvcTesting::PtzPosition(kDome, pan, tilt, zoom, moving);
        QVERIFY(!moving);
    }

    // Folding, and a switch whose command fails: the error is shown and the pair swaps all the same.
    void foldingAndSwitches()
    {
        Panel p;
        // Folded the panel is 411x153, and unfolding adds 90 pixels of height to reach 411x243.
        QCOMPARE(p.ptz.size(), QSize(411, 153));
        QSignalSpy sized(&p.ptz, &VideoPtz::sizeChanged);
        click(p.ui()->btnShowPtz);
        QCOMPARE(p.ptz.size(), QSize(411, 243));
        QVERIFY(sized.size() >= 1);
        QVERIFY(p.ui()->btnLightOn_2->isVisible());
        QVERIFY(!p.ui()->btnLightOff_2->isVisible());
        qvtest::PopCatcher pops;
        // FailNext makes the next PtzSetCommand return 2026. The panel must show one pop-up of
        // kind 0, yet still swap the on and off buttons.
        SvcTesting::FailNext(QStringLiteral("PtzSetCommand"), 2026);
        click(p.ui()->btnLightOn_2);
        QCOMPARE(ptzCodes(), QList<int>{2817});
        QVERIFY(!p.ui()->btnLightOn_2->isVisible());
        QVERIFY(p.ui()->btnLightOff_2->isVisible());
        QCOMPARE(pops.kinds(), QList<int>{0});
        click(p.ui()->btnLightOff_2);
        QCOMPARE(ptzCodes(), (QList<int>{2817, 2818}));
        QVERIFY(p.ui()->btnLightOn_2->isVisible());
        click(p.ui()->btnHidePtz);
        QCOMPARE(p.ptz.size(), QSize(411, 153));
        // No size signal while the owner has not opened the panel.
        p.ptz.m_bOpened = false;
        sized.clear();
        click(p.ui()->btnShowPtz);
        QCOMPARE(sized.size(), 0);
    }

    // The steered pane shows the PTZ position line while the panel is shown for it: closing,
    // the owner hiding the panel or moving it to another pane takes the line away.
    void positionLineWhileShown()
    {
        // QV_SHOTS names a folder for pictures of the pane and the panel.
        auto shot = [](QWidget* w, const char* name) {
            // Without QV_SHOTS no pictures are saved, so the test does not need a writable folder.
            const QString dir = qEnvironmentVariable("QV_SHOTS");
            if (!dir.isEmpty())
                w->grab().save(QDir(dir).filePath(QLatin1String(name)));
        };
        Panel p;
        const N_HWND first = p.pane.GetPlayWnd();
        press(p.ui()->btnW);
        release(p.ui()->btnW);
        // A press and release on the pad brings up the position line on the steered pane; closing
        // the panel must remove it.
        QVERIFY(SvcTesting::PanePtzLine(first));
        shot(&p.pane, "en_ptz_line_shown.png");
        shot(&p.ptz, "en_ptz_panel.png");
        click(p.ui()->btnClose);
        QVERIFY(p.ptz.isHidden());
        QVERIFY(!SvcTesting::PanePtzLine(first));
        shot(&p.pane, "en_ptz_line_closed.png");

        // Rebinding to the same pane and showing the panel again brings the line back without any
        // pad action.
        p.ptz.SetChannel(QStringLiteral("Window1"), kDome, 0, WId(first));
        p.ptz.show();
        QVERIFY(SvcTesting::PanePtzLine(first));
        VideoPlay other(true, 1, 0);
        other.resize(480, 270);
        other.show();
        other.PlayLive(kDome, 0);
        QTRY_COMPARE(other.GetPlayStatus().playType, 2);
        // A second pane playing the same camera gets no line until the panel is bound to it;
        // rebinding then moves the line from the first pane to the second.
        QVERIFY(!SvcTesting::PanePtzLine(other.GetPlayWnd()));
        p.ptz.SetChannel(QStringLiteral("Window2"), kDome, 1, WId(other.GetPlayWnd()));
        QVERIFY(!SvcTesting::PanePtzLine(first));
        QVERIFY(SvcTesting::PanePtzLine(other.GetPlayWnd()));
        p.ptz.hide();
        QVERIFY(!SvcTesting::PanePtzLine(other.GetPlayWnd()));
        // A camera without PTZ hides the panel and its line.
        p.ptz.show();
        QVERIFY(SvcTesting::PanePtzLine(other.GetPlayWnd()));
        // Rebinding the shown panel to kLobby hides it, and the line goes with it.
        p.ptz.SetChannel(QStringLiteral("Window2"), kLobby, 1, WId(other.GetPlayWnd()));
        QVERIFY(p.ptz.isHidden());
        QVERIFY(!SvcTesting::PanePtzLine(other.GetPlayWnd()));
    }

    // The stored speed reaches the camera when it differs from the slider's.
    void storedSpeedIsSent()
    {
        Panel p;
        // The slider starts at 5, and the stored speed is set to 7 beforehand. The first bind must
        // send 7 once, and the second bind sends nothing because the slider already holds 7.
        QCOMPARE(p.ui()->sldSpeed->value(), 5);
        QCOMPARE(svcm()->PtzSetSpeed(kDome, 7), 0);
        SvcTesting::ClearJournal();
        p.ptz.SetChannel(QStringLiteral("Window1"), kDome, 0, WId(p.pane.GetPlayWnd()));
        QCOMPARE(argsOf(QStringLiteral("PtzSetSpeed")), QStringList{"113, 7"});
        SvcTesting::ClearJournal();
        p.ptz.SetChannel(QStringLiteral("Window1"), kDome, 0, WId(p.pane.GetPlayWnd()));
        QVERIFY(argsOf(QStringLiteral("PtzSetSpeed")).isEmpty());
    }

    // Binding: -1 is logged and ignored; a camera without PTZ hides the panel and switches
    // the served pane's optical positioning off.
    void binding()
    {
        Panel p;
        QCOMPARE(p.ui()->Name->text(), QStringLiteral("PTZ Dome"));
        // Channel -1 must be logged at level 3 and leave the bound channel, its name and the
        // panel's visibility untouched.
        p.ptz.SetChannel(QStringLiteral("Window9"), -1, 8, 0);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Invalid Chn [-1]"), 3));
        QCOMPARE(p.ptz.Channel(), kDome);
        QCOMPARE(p.ui()->Name->text(), QStringLiteral("PTZ Dome"));
        QVERIFY(p.ptz.isVisible());

        // btn3D switches the pane's optics mode on, and the button pair swaps. Binding to kLobby
        // must hide the panel, set the mode back to 0 and keep kDome as the channel.
        click(p.ui()->btn3D);
        int mode = 0;
        QCOMPARE(svcm()->AvGetOpticsStatus(p.pane.GetPlayWnd(), mode), 0);
        QVERIFY(mode != 0);
        QVERIFY(p.ui()->btn3DOff->isVisible() && !p.ui()->btn3D->isVisible());
        p.ptz.SetChannel(QStringLiteral("Window2"), kLobby, 1, WId(p.pane.GetPlayWnd()));
        QVERIFY(p.ptz.isHidden());
        QCOMPARE(svcm()->AvGetOpticsStatus(p.pane.GetPlayWnd(), mode), 0);
        QCOMPARE(mode, 0);
        QCOMPARE(p.ptz.Channel(), kDome);
    }

    // A view resource's preset moves the camera, from the pane's worker thread.
    void viewPresetMovesTheCamera()
    {
        // PlayViewRes must send exactly one PtzGotoPreset with the resource's channel and preset,
        // and that call must come from a thread other than the GUI thread. The fake camera then
        // reaches a pan of 280.
        VideoPlay pane(true, 0, 0);
        pane.resize(480, 270);
        pane.show();
        SvcTesting::ClearJournal();
        CViewRes res;
        res.channelId = kDome;
        res.stream = 0;
        res.preset = 3;
        pane.PlayViewRes(res);
        QTRY_COMPARE(SvcTesting::CountCalls(QStringLiteral("PtzGotoPreset")), 1);
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            if (c.op == QLatin1String("PtzGotoPreset")) {
                QCOMPARE(c.args, QStringLiteral("113, 3"));
                QVERIFY(!c.guiThread);
            }
        double pan = 0, tilt = 0, zoom = 0;
        bool moving = false;
        QTRY_VERIFY(SvcTesting::PtzPosition(kDome, pan, tilt, zoom, moving) && qAbs(pan - 280) < 0.01);
    }

    // Presets: the list is read as it opens; go to needs a selection; after Add the list holds
    // only the entered preset, selected.
    void presets()
    {
        Panel p;
        qvtest::PopCatcher pops;
        // Go to with nothing selected must show one pop-up of kind 1 with the selection message,
        // and must not call the service.
        click(p.ui()->btnGotoPreset);
        QCOMPARE(pops.texts(), QStringList{"Please select a preset."});
        QCOMPARE(pops.kinds(), QList<int>{1});
        openList(p.ui()->cbxPreset);
        QCOMPARE(items(p.ui()->cbxPreset), QStringList({"1[Gate]", "2[Parking Lot]", "3[Lobby Door]"}));
        // Opening the list fills it but leaves nothing selected, so the user must still choose.
        QCOMPARE(p.ui()->cbxPreset->currentIndex(), -1);
        p.ui()->cbxPreset->setCurrentIndex(1);
        click(p.ui()->btnGotoPreset);
        QCOMPARE(argsOf(QStringLiteral("PtzGotoPreset")), QStringList{"113, 2"});

        // The handler answers the Add Preset dialog as a user would: it enters 7 and Dock and
        // returns Accepted. Any other dialog gets the default reply.
        UiSeam::Scoped seam([](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            auto* dlg = qobject_cast<LiveAddPreset*>(r.dialog);
            if (!dlg)
                return reply;
            dlg->ui->oNumber->setText(QStringLiteral("7"));
            dlg->ui->oName->setText(QStringLiteral("Dock"));
            reply.result = QDialog::Accepted;
            return reply;
        });
        click(p.ui()->btnAddPreset);
        QCOMPARE(argsOf(QStringLiteral("PtzSetPreset")), QStringList{"113, 7, Dock"});
        // The list is not reread here; the panel puts the new preset into it itself and selects
        // it.
        QCOMPARE(items(p.ui()->cbxPreset), QStringList{"7[Dock]"});
        QCOMPARE(p.ui()->cbxPreset->currentIndex(), 0);

        // Deleting sends the selected preset and clears the selection, but leaves its entry in the
        // list.
        click(p.ui()->btnDelPreset);
        QCOMPARE(argsOf(QStringLiteral("PtzDelPreset")), QStringList{"113, 7"});
        QCOMPARE(p.ui()->cbxPreset->currentIndex(), -1);
        QCOMPARE(p.ui()->cbxPreset->count(), 1);
    }

    // The add preset dialog clamps the number and refuses another preset's name.
    void addPresetDialog_data()
    {
        // Each row gives the typed number and name, the number expected in the field after OK, and
        // the one expected message. An empty message means the dialog must accept. 300 becomes 255
        // and 0 becomes 1. A name used by another preset is refused, but not a preset's own name,
        // and the comparison is case-sensitive.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("too high") << "300" << "New" << "255" << "";
        QTest::newRow("zero") << "0" << "New" << "1" << "";
        QTest::newRow("own name") << "2" << "Parking Lot" << "2" << "";
        QTest::newRow("other's name") << "5" << "Gate" << "5" << "The preset name already exists. Please try another one.";
        QTest::newRow("case differs") << "5" << "gate" << "5" << "";
        QTest::newRow("no number") << "" << "Gate" << "" << "Preset number ranges from 1 to 255.";
        QTest::newRow("no name") << "4" << "" << "4" << "Please enter the preset name.";
    }
    void addPresetDialog()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        LiveAddPreset dlg;
        dlg.SetChannel(kDome);
        dlg.show();
        qvtest::PopCatcher pops;
        QSignalSpy accepted(&dlg, &QDialog::accepted);
        // Keys are typed rather than set, so any input handling on the fields runs as it would for
        // a user.
        QTest::keyClicks(dlg.ui->oNumber, number);
        QTest::keyClicks(dlg.ui->oName, name);
        QTest::mouseClick(dlg.ui->oOkBtn, Qt::LeftButton);
        QCOMPARE(dlg.ui->oNumber->text(), shown);
        QCOMPARE(pops.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(accepted.size(), message.isEmpty() ? 1 : 0);
    }

    // Over the PTZ panel the Add Preset dialog's OK and Cancel are drawn as in every dialog.
    void addPresetButtonsKeepTheDialogLook()
    {
        // The program's stylesheet is loaded so the buttons are drawn with the real rules; it is
        // removed again after the panel is gone.
        QFile qss(qvtest::sourceDir() + QStringLiteral("/res/style_quorvex.qss"));
        QVERIFY(qss.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
        QStringList looks;
        {
            Panel p;
            UiSeam::Scoped seam([&looks](const UiSeam::Request& r) {
                UiSeam::Reply reply;
                auto* dlg = qobject_cast<LiveAddPreset*>(r.dialog);
                if (!dlg)
                    return reply;
                dlg->show();
                // For each button, samples the colours at x 0 and x 3 on the middle row and checks
                // that the width is at least 60; the expected strings below pin all three values.
                for (const char* name : {"btnOk", "btnCancel"}) {
                    auto* b = dlg->findChild<QPushButton*>(QLatin1String(name));
                    const QImage img = b->grab().toImage();
                    const int y = img.height() / 2;
                    looks << QStringLiteral("%1 %2 %3 %4")
                                 .arg(QLatin1String(name), QColor(img.pixel(0, y)).name(), QColor(img.pixel(3, y)).name())
                                 .arg(b->width() >= 60);
                }
                if (qEnvironmentVariableIsSet("QV_SHOT_DIR"))
                    dlg->grab().save(qEnvironmentVariable("QV_SHOT_DIR") + QStringLiteral("/add_preset.png"));
                // Rejecting closes the dialog without adding a preset.
                reply.result = QDialog::Rejected;
                return reply;
            });
            // The inner block destroys the panel and the seam before the stylesheet is removed.
            click(p.ui()->btnAddPreset);
        }
        qApp->setStyleSheet(QString());
        QCOMPARE(looks, (QStringList{"btnOk #3d8fe0 #3d8fe0 1", "btnCancel #3a434f #2b323b 1"}));
    }

    // In the program's style and the client's font the patrol list shows the recorded patrol
    // whole, closed and opened.
    void recordedPatrolShownWhole()
    {
        QFile qss(qvtest::sourceDir() + QStringLiteral("/res/style_quorvex.qss"));
        QVERIFY(qss.open(QIODevice::ReadOnly));
        const QFont font = QApplication::font();
        // The guard restores the stylesheet, the font and the Arial substitution even when a
        // QVERIFY returns early.
        const auto plain = qScopeGuard([font] {
            qApp->setStyleSheet(QString());
            QApplication::setFont(font);
            QFont::removeSubstitutions(QStringLiteral("Arial"));
        });
        // As the client: Arial stands in as Noto Sans CJK at 12 points.
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Noto Sans CJK SC"));
        QApplication::setFont(QFont(QStringLiteral("Arial"), 12));
        qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
        SvcTesting::SetRecordedPatrolListed(kDome, true);
        Panel p;
        click(p.ui()->btnPatrol);
        QComboBox* list = p.ui()->cbxPatrol;
        list->setCurrentIndex(0);
        QCOMPARE(list->currentText(), QStringLiteral("0[Recorded Patrol]"));
        QStyleOptionComboBox opt;
        opt.initFrom(list);
        opt.currentText = list->currentText();
        // Compares the pixel width of the current text with the edit field of the closed combo
        // box, and then with the item rect inside the open list's viewport.
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list);
        const int need = list->fontMetrics().horizontalAdvance(list->currentText());
        QVERIFY2(need <= field.width(), qPrintable(QStringLiteral("needs %1, has %2").arg(need).arg(field.width())));
        list->showPopup();
        QAbstractItemView* view = list->view();
        const QRect item = view->visualRect(view->model()->index(0, 0));
        const int needOpen = view->fontMetrics().horizontalAdvance(list->itemText(0));
        QVERIFY2(needOpen <= item.width() && item.right() < view->viewport()->width(),
                 qPrintable(QStringLiteral("needs %1, has %2").arg(needOpen).arg(item.width())));
        list->hidePopup();
        SvcTesting::SetRecordedPatrolListed(kDome, false);
    }

    // Add Patrol refuses at 16 entries (the recorded patrol counted) and opens the editor at 15.
    void patrolLimit()
    {
        // Stores routes 3 to 15. Added to the two existing routes and the recorded patrol, they
        // give 13 + 2 + 1 = 16 entries, which is the count that must be refused.
        for (int n = 3; n <= 15; ++n)
            QVERIFY(SvcTesting::StoreRoute(kDome, route(n, QStringLiteral("R%1").arg(n), 2)));
        SvcTesting::SetRecordedPatrolListed(kDome, true);
        Panel p;
        qvtest::PopCatcher pops;
        click(p.ui()->btnPatrol);
        QCOMPARE(p.ui()->cbxPatrol->count(), 16);
        QCOMPARE(p.ui()->cbxPatrol->itemText(0), QStringLiteral("0[Recorded Patrol]"));
        click(p.ui()->btnAddPatrol);
        QCOMPARE(pops.texts(), QStringList{"The patrol route number should not be greater than 15."});
        // A refused Add must open no editor. Once the recorded patrol is unlisted, 15 entries
        // remain and the editor opens.
        QVERIFY(!p.ptz.PatrolRoute());
        SvcTesting::SetRecordedPatrolListed(kDome, false);
        click(p.ui()->btnAddPatrol);
        QVERIFY(p.ptz.PatrolRoute());
        QTRY_VERIFY(p.ptz.PatrolRoute()->isVisible());
        click(p.ptz.PatrolRoute()->ui->btnCancel);
        // The editor pointer clears only after events are processed, so QTRY_VERIFY waits for it.
        QTRY_VERIFY(!p.ptz.PatrolRoute());
    }

    // Start, stop and recording move the patrol tab through its three forms.
    void patrolForms()
    {
        Panel p;
        qvtest::PopCatcher pops;
        click(p.ui()->btnPatrol);
        QCOMPARE(items(p.ui()->cbxPatrol), QStringList({"1[Front Round]", "2[Gate and Lobby]"}));
        // Starting with no route selected shows a pop-up and sends nothing.
        click(p.ui()->btnStartPatrol);
        QCOMPARE(pops.texts(), QStringList{"Please select a valid patrol route."});
        p.ui()->cbxPatrol->setCurrentIndex(1);
        click(p.ui()->btnStartPatrol);
        QCOMPARE(argsOf(QStringLiteral("PtzStartCruise")), QStringList{"113, 2"});
        // While a patrol runs, Stop replaces Start, and Add, the route list and Rec are disabled.
        // Stopping undoes this and keeps the route selected.
        QVERIFY(p.ui()->stopBtn->isVisible() && !p.ui()->btnStartPatrol->isVisible());
        QVERIFY(!p.ui()->btnAddPatrol->isEnabled() && !p.ui()->cbxPatrol->isEnabled() && !p.ui()->btnRec->isEnabled());
        click(p.ui()->stopBtn);
        QCOMPARE(argsOf(QStringLiteral("PtzStopCruise")), QStringList{"113, 2"});
        QVERIFY(!p.ui()->stopBtn->isVisible() && p.ui()->btnStartPatrol->isVisible());
        QVERIFY(p.ui()->btnAddPatrol->isEnabled() && p.ui()->btnRec->isEnabled());
        QCOMPARE(p.ui()->cbxPatrol->currentText(), QStringLiteral("2[Gate and Lobby]"));

        // Recording: the panel is locked but for the pad, speed, Finish Recording, the patrol
        // tab, folding and closing.
        click(p.ui()->btnRec);
        // Recording switches the list to the recorded patrol entry at index 0.
        QCOMPARE(p.ui()->cbxPatrol->currentText(), QStringLiteral("0[Recorded Patrol]"));
        QVERIFY(p.ui()->stopRecordBtn->isVisible() && !p.ui()->btnRec->isVisible());
        for (QWidget* w : std::initializer_list<QWidget*>{p.ui()->btnW, p.ui()->sldSpeed, p.ui()->stopRecordBtn,
                                                          p.ui()->btnPatrol, p.ui()->btnShowPtz, p.ui()->btnClose})
            QVERIFY(w->isEnabled());
        for (QWidget* w : std::initializer_list<QWidget*>{p.ui()->btnStartPatrol, p.ui()->btnZoomPlus, p.ui()->btn3D,
                                                          p.ui()->btnPreset, p.ui()->btnLightOn_2, p.ui()->cbxPatrol})
            QVERIFY(!w->isEnabled());
        SvcTesting::ClearJournal();
        press(p.ui()->btnW);
        release(p.ui()->btnW);
        // The pad still sends its press and stop codes while recording.
        QCOMPARE(ptzCodes(), (QList<int>{1284, 2312}));
        click(p.ui()->stopRecordBtn);
        QVERIFY(pops.texts().contains(QStringLiteral("Patrol route recorded successfully.")));
        QVERIFY(p.ui()->btnRec->isVisible() && p.ui()->btnStartPatrol->isEnabled());
        // The recorded patrol starts with the track call and disables Edit.
        SvcTesting::ClearJournal();
        // Starting the recorded patrol uses the track start call, and stopping it uses the track
        // stop call.
        click(p.ui()->btnStartPatrol);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("PtzRecordCruiseTrackStart")), 1);
        click(p.ui()->stopBtn);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("PtzRecordCruiseTrackStop")), 1);
    }

    // A PTZ event on the patrol tab reads the state with UpdateCruiseStatus; on the preset
    // tab it does nothing; a patrol started elsewhere shows as running.
    void eventsFollowThePatrolState()
    {
        // A PTZ event while the preset tab is shown must not read the patrol state; qWait leaves
        // time for queued handling before the zero check.
        Panel p;
        SvcTesting::Raise(EVENT_GROUP_PTZ, CEventBean(75, kDome));
        SvcTesting::WaitEvents();
        QTest::qWait(50);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("UpdateCruiseStatus")), 0);
        click(p.ui()->btnPatrol);
        SvcTesting::ClearJournal();
        // A patrol started through the service, outside the panel, must be picked up through
        // UpdateCruiseStatus and shown as running on its route.
        QCOMPARE(svcm()->PtzStartCruise(kDome, 1), 0);
        QTRY_VERIFY(SvcTesting::CountCalls(QStringLiteral("UpdateCruiseStatus")) >= 1);
        QTRY_VERIFY(p.ui()->stopBtn->isVisible());
        QCOMPARE(p.ui()->cbxPatrol->currentText(), QStringLiteral("1[Front Round]"));
        // A failed status read must show no pop-up and keep the running form; a later event then
        // shows Start again.
        SvcTesting::FailNext(QStringLiteral("UpdateCruiseStatus"), 9);
        qvtest::PopCatcher pops;
        QCOMPARE(svcm()->PtzStopCruise(kDome, 1), 0);
        QTRY_VERIFY(SvcTesting::CountCalls(QStringLiteral("UpdateCruiseStatus")) >= 2);
        QVERIFY(pops.isEmpty());
        QVERIFY(p.ui()->stopBtn->isVisible());
        SvcTesting::Raise(EVENT_GROUP_PTZ, CEventBean(76, kDome));
        QTRY_VERIFY(p.ui()->btnStartPatrol->isVisible());
    }

    // Add-mode preview stores and starts the route; its stop stops and deletes it.
    void routeEditorPreviewAdd()
    {
        Panel p;
        click(p.ui()->btnPatrol);
        click(p.ui()->btnAddPatrol);
        LivePatrolRoute* r = p.ptz.PatrolRoute();
        QVERIFY(r);
        // The number and name are set directly. Each Add Route click adds one row.
        r->ui->oNumber->setText(QStringLiteral("4"));
        r->ui->oName->setText(QStringLiteral("Tour"));
        click(r->ui->btnAddRoute);
        click(r->ui->btnAddRoute);
        QCOMPARE(r->RowCount(), 2);
        // Opening the first row's list loads the presets before selections are made.
        openList(r->Rows()[0]->m_pPreset);
        r->Rows()[0]->m_pPreset->setCurrentIndex(0);
        r->Rows()[1]->m_pPreset->setCurrentIndex(2);
        SvcTesting::ClearJournal();
        click(r->ui->btnPreview);
        // Preview must store the route with 2 points and start it. OK stays disabled while the
        // preview runs.
        QCOMPARE(argsOf(QStringLiteral("PtzAddCruise")), QStringList{"113, 4, Tour, 2"});
        QCOMPARE(argsOf(QStringLiteral("PtzStartCruise")), QStringList{"113, 4"});
        QVERIFY(r->IsPreviewing());
        QVERIFY(!r->ui->btnOk->isEnabled());
        QTRY_VERIFY(p.ui()->stopBtn->isVisible());
        // Clicking Preview again stops the route and deletes it, since in add mode it was stored
        // only for the preview.
        click(r->ui->btnPreview);
        QCOMPARE(argsOf(QStringLiteral("PtzStopCruise")), QStringList{"113, 4"});
        QCOMPARE(argsOf(QStringLiteral("PtzDelCruise")), QStringList{"113, 4"});
        QVERIFY(!r->IsPreviewing());
        QVERIFY(r->ui->btnOk->isEnabled());
        // Escape does nothing.
        QTest::keyClick(r, Qt::Key_Escape);
        QVERIFY(r->isVisible());
        click(r->ui->btnCancel);
        QTRY_VERIFY(!p.ptz.PatrolRoute());
    }

    // Edit-mode preview overwrites the route; its stop writes the loaded route back.
    void routeEditorPreviewEdit()
    {
        Panel p;
        click(p.ui()->btnPatrol);
        p.ui()->cbxPatrol->setCurrentIndex(1);
        click(p.ui()->btnPatrolEdit);
        LivePatrolRoute* r = p.ptz.PatrolRoute();
        QVERIFY(r);
        // Edit mode loads the route's two rows and name, and the number cannot be changed.
        QCOMPARE(r->RowCount(), 2);
        QVERIFY(!r->ui->oNumber->isEnabled());
        QCOMPARE(r->ui->oName->text(), QStringLiteral("Gate and Lobby"));
        click(r->ui->btnAddRoute);
        r->Rows()[2]->m_pPreset->setCurrentIndex(1);
        SvcTesting::ClearJournal();
        click(r->ui->btnPreview);
        // In edit mode, Preview overwrites the stored route with the three rows in the editor.
        QCOMPARE(argsOf(QStringLiteral("PtzModifyCruise")), QStringList{"113, 2, Gate and Lobby, 3"});
        click(r->ui->btnPreview);
        // Stopping writes back the two loaded points rather than deleting, so the stored route
        // keeps 2 points.
        QCOMPARE(argsOf(QStringLiteral("PtzModifyCruise")).last(), QStringLiteral("113, 2, Gate and Lobby, 2"));
        QVERIFY(argsOf(QStringLiteral("PtzDelCruise")).isEmpty());
        CCruiseBean back;
        back.number = 2;
        QCOMPARE(svcm()->PtzGetCruise(kDome, back), 0);
        QCOMPARE(int(back.points.size()), 2);
        click(r->ui->btnCancel);
        QTRY_VERIFY(!p.ptz.PatrolRoute());
    }

    // Saving a route that was deleted meanwhile reports it, reloads the panel's list and closes;
    // an edit whose route failed to load refuses Preview.
    void routeEditorMissingRoute()
    {
        Panel p;
        click(p.ui()->btnPatrol);
        p.ui()->cbxPatrol->setCurrentIndex(0);
        click(p.ui()->btnPatrolEdit);
        LivePatrolRoute* r = p.ptz.PatrolRoute();
        QVERIFY(r);
        // The route is deleted through the service while its editor is open, so OK finds it
        // missing.
        QCOMPARE(svcm()->PtzDelCruise(kDome, 1), 0);
        qvtest::PopCatcher pops;
        SvcTesting::ClearJournal();
        click(r->ui->btnOk);
        QCOMPARE(pops.texts(), QStringList{"The route does not exist."});
        // At least two list reads are expected: one from opening the tab and one from the reload
        // after the failed save.
        QVERIFY(SvcTesting::CountCalls(QStringLiteral("PtzGetCruiseList")) >= 2);
        QTRY_VERIFY(!p.ptz.PatrolRoute());
        QCOMPARE(items(p.ui()->cbxPatrol), QStringList{"2[Gate and Lobby]"});

        p.ui()->cbxPatrol->setCurrentIndex(0);
        // With the route load failing, the editor opens with no rows. Preview must then send
        // nothing, and route 2 stays unchanged in the service.
        SvcTesting::FailNext(QStringLiteral("PtzGetCruise"), 9);
        click(p.ui()->btnPatrolEdit);
        r = p.ptz.PatrolRoute();
        QVERIFY(r && r->RowCount() == 0);
        SvcTesting::ClearJournal();
        click(r->ui->btnPreview);
        QVERIFY(argsOf(QStringLiteral("PtzModifyCruise")).isEmpty());
        QVERIFY(!r->IsPreviewing());
        click(r->ui->btnCancel);
        QTRY_VERIFY(!p.ptz.PatrolRoute());
        CCruiseBean back;
        back.number = 2;
        QCOMPARE(svcm()->PtzGetCruise(kDome, back), 0);
        QCOMPARE(int(back.points.size()), 2);
    }

    // The preview pane is slot 0 of screen 8, the other slots empty.
    void routeEditorPreviewScreen()
    {
        // Constructing the editor must make exactly one AvSetScreenWnd call, for screen 8.
        SvcTesting::ClearJournal();
        LivePatrolRoute r;
        const QStringList calls = argsOf(QStringLiteral("AvSetScreenWnd"));
        QCOMPARE(calls.size(), 1);
        QVERIFY(calls[0].startsWith(QStringLiteral("8, [")));
        // mid(4) drops the leading "8, [" and chopped(1) drops "]". For example, "8, [0xabc]"
        // gives the single handle "0xabc", which must be the preview pane's window in hex.
        const QStringList handles = calls[0].mid(4).chopped(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The journal lists the slots up to the last one set.
        QCOMPARE(handles, QStringList{QStringLiteral("0x")
                                    + QString::number(reinterpret_cast<quintptr>(r.PreviewPane()->GetPlayWnd()), 16)});
    }

    // Guard dialog: idle 0 shows 10; mode 2 opens on Patrol; a patrol other than 16 saves mode
    // 1, a preset mode 0; a failed read shows one error and OK then asks for presets.
    void guardDialog()
    {
        // The bean describes an enabled guard in mode 2 on patrol 16. With idleTime 0 the service
        // refuses it as an invalid parameter; with 60 it is stored.
        CWatchBean g;
        g.enabled = 1;
        g.mode = 2;
        g.number = 16;
        g.idleTime = 0;
        {
            // Read before any guard is set, the dialog shows an idle time of 10 and Off.
            LiveWatchDlg dlg(kDome);
            dlg.LoadGuardInfo();
            QCOMPARE(dlg.ui->oTime->text(), QStringLiteral("10"));
            QVERIFY(dlg.ui->radButOff->isChecked());
        }
        QCOMPARE(svcm()->PtzSetGuard(kDome, g), int(SVC_ERR_INVALID_PARAM));
        g.idleTime = 60;
        QCOMPARE(svcm()->PtzSetGuard(kDome, g), 0);
        {
            LiveWatchDlg dlg(kDome);
            dlg.LoadGuardInfo();
            QCOMPARE(dlg.ui->cmbMode->currentText(), QStringLiteral("Patrol"));
            QVERIFY(dlg.ui->radButOn->isChecked());
            QCOMPARE(dlg.ui->oTime->text(), QStringLiteral("60"));
            QCOMPARE(items(dlg.ui->cmbPreset), QStringList({"1[Front Round]", "2[Gate and Lobby]"}));
            // Selecting route 2 and pressing OK saves mode 1 with number 2 and 60 seconds, and the
            // dialog closes as accepted.
            dlg.ui->cmbPreset->setCurrentIndex(1);
            SvcTesting::ClearJournal();
            QTest::mouseClick(dlg.ui->btnOk, Qt::LeftButton);
            QCOMPARE(argsOf(QStringLiteral("PtzSetGuard")), QStringList{"113, 1, 1, 2, 60"});
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        {
            LiveWatchDlg dlg(kDome);
            dlg.LoadGuardInfo();
            dlg.ui->cmbMode->setCurrentIndex(0);
            // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
            // dialog's mode handler. That handler relabels the list to Preset and selects the
            // first preset.
            emit dlg.ui->cmbMode->activated(0);
            QCOMPARE(dlg.ui->labPreset->text(), QStringLiteral("Preset"));
            QCOMPARE(dlg.ui->cmbPreset->currentText(), QStringLiteral("1[Gate]"));
            SvcTesting::ClearJournal();
            QTest::mouseClick(dlg.ui->btnOk, Qt::LeftButton);
            QCOMPARE(argsOf(QStringLiteral("PtzSetGuard")), QStringList{"113, 1, 0, 1, 60"});
        }
        {
            qvtest::PopCatcher pops;
            SvcTesting::ClearJournal();
            // A failed guard read must show one pop-up of kind 0 and leave the dialog empty and
            // Off; OK then asks for presets and saves nothing.
            SvcTesting::FailNext(QStringLiteral("PtzGetGuard"), 9);
            LiveWatchDlg dlg(kDome);
            dlg.LoadGuardInfo();
            QCOMPARE(pops.kinds(), QList<int>{0});
            QVERIFY(dlg.ui->radButOff->isChecked());
            QVERIFY(dlg.ui->oTime->text().isEmpty());
            QCOMPARE(dlg.ui->cmbMode->currentIndex(), -1);
            QTest::mouseClick(dlg.ui->btnOk, Qt::LeftButton);
            QCOMPARE(pops.texts().last(), QStringLiteral("Please set preset(s) first."));
            QCOMPARE(SvcTesting::CountCalls(QStringLiteral("PtzSetGuard")), 0);
        }
    }

    // The Auto Guard button is never shown.
    void guardButtonHidden()
    {
        // The guard button stays hidden on the preset tab and after switching to the patrol tab.
        Panel p;
        QVERIFY(!p.ui()->btnWatch->isVisible());
        click(p.ui()->btnPatrol);
        QVERIFY(!p.ui()->btnWatch->isVisible());
    }
};

QV_TEST_CLASS(TestVideoPtz)
#include "tst_video_ptz.moc"
