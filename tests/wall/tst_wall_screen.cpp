/*
 * Tests the alarm-to-wall state file, a window's split layouts and alarm playing, the position
 * dialog, the window info dialog, wall selection and the recording search dialog, using Qt Test
 * against the testing service. The state file's singleton CAlarmKTWallIni lives for the whole
 * process and is shared by every test. Alarm tests therefore reset it in init, and nameAlarmWnd
 * rewrites it before use. storedSub reads back what a window stored with the service, and
 * layoutCalls narrows the journal to layout changes and the window reads that follow them. Popups
 * are captured by PopCatcher and compared by text and kind.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "wall_alarm_kt_ini.h"
#include "wall_pane.h"
#include "wall_screen.h"
#include "wall_screen_info.h"
#include "wall_wnd_info.h"
#include "wall_select_dlg.h"
#include "wall_form.h"
#include "wall_query_record.h"
#include "custom_calendar.h"
#include "dialog_title.h"
#include <QSlider>
#include <QTimeEdit>
#include "video_play.h"
#include <QComboBox>
#include "custom_edit.h"
#include "wall_test_util.h"
#include <QAbstractItemView>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <sys/stat.h>

using namespace walltest;

namespace {

constexpr CHN_ID kLobby = 110;   // "Lobby Camera"

QString iniPath()
{
    // The file sits in the program's default data directory; tests delete, rewrite and read it
    // directly with QSettings.
    return QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + "AlarmLinkKt.ini";
}

int modeOf(const QString& path)
{
    struct stat st = {};
    // Only the permission bits are kept. A failed stat gives -1, so a missing file never matches
    // an expected mode.
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

CVideoWallSceneSubWndInfo storedSub(WALL_ID wall, int wnd, int idx)
{
    // The window record is read from the service, and its return code is not checked. A split
    // index with no stored sub-window gives a default record.
    CVideoWallSceneWndBean b;
    svcm()->VideoWallGetSceneWnd(wall, wnd, b);
    auto it = b.subWnds.find(idx);
    return it == b.subWnds.end() ? CVideoWallSceneSubWndInfo() : it->second;
}

QList<CHN_ID> paneChannels(WallScreen* w)
{
    QList<CHN_ID> out;
    // Returns channel ids in pane order. taskModeDropsBindings counts 0 entries as panes without a
    // binding.
    for (WallPane* p : w->GetPanes())
        out << p->GetSubWndInfo().channelId;
    return out;
}

// Names window wnd of the wall as the alarm window in the state file.
void nameAlarmWnd(WALL_ID wall, long long wnd, bool alarming)
{
    CAlarmKTWallIni* ini = CAlarmKTWallIni::GetInstance();
    // Reset first, so nothing but the wall, the window and the alarm flag carries over from an
    // earlier test before the file is written.
    ini->Reset();
    ini->TVWallId = wall;
    ini->WndId = wnd;
    ini->IsAlarming = alarming;
    ini->Write(4);
}

void shot(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("QV_SHOTS");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QStringList layoutCalls()
{
    // The pattern is anchored at both ends, so only these two operations match and others sharing
    // the prefix do not.
    return SvcTesting::JournalOps().filter(QRegularExpression("^VideoWall(SetLayout|GetSceneWnd)$"));
}

} // namespace

// The alarm-to-wall state file section by section.
class TestWallAlarmIni : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { resetAndLogin(); }

    // Runs first in its own process: the object is created here.
    void firstStartWritesEverything()
    {
        // The file is removed before the first GetInstance, and creating the singleton writes all
        // four groups with their defaults and owner-only permissions.
        QFile::remove(iniPath());
        CAlarmKTWallIni::GetInstance();
        QSettings s(iniPath(), QSettings::IniFormat);
        QStringList groups = s.childGroups();
        groups.sort();
        QCOMPARE(groups, (QStringList{"Alarm", "PaneParm", "PatrolInfo", "WallInfo"}));
        QCOMPARE(s.value("Alarm/IsAlarming").toBool(), false);
        QCOMPARE(s.value("Alarm/TaskNo").toInt(), -1);
        QCOMPARE(s.value("PatrolInfo/GroupId").toInt(), -1);
        QCOMPARE(s.value("PaneParm/PaneNum").toInt(), 0);
        QVERIFY(s.contains("WallInfo/TVWallId") && s.contains("WallInfo/WndId") && s.contains("WallInfo/PaneLayout"));
        QCOMPARE(modeOf(iniPath()), 0600);
    }

    // The state file is the owner's alone, also when an older one was readable by others.
    void stateFileIsOwnerOnly()
    {
        CAlarmKTWallIni* ini = CAlarmKTWallIni::GetInstance();
        // 0644 makes the file readable by group and others.
        QVERIFY(QFile::setPermissions(iniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                     | QFileDevice::ReadOther));
        QCOMPARE(modeOf(iniPath()), 0644);
        // Any write tightens the mode back to 0600. A file created anew by a write gets 0600 too.
        ini->Write(2);
        QCOMPARE(modeOf(iniPath()), 0600);
        QVERIFY(QFile::remove(iniPath()));
        ini->Write(4);
        QCOMPARE(modeOf(iniPath()), 0600);
    }

    void panesInKeyOrder()
    {
        CAlarmKTWallIni* ini = CAlarmKTWallIni::GetInstance();
        // Five panes are written first, so the three written later must remove the stale Pane3 and
        // Pane4 keys.
        ini->Panes.clear();
        for (int i = 0; i < 5; ++i)
            ini->Panes[i].subWndIndex = i;
        ini->Write(3);
        // The channel id has bits above 32: 5 << 32 | 7.
        const CHN_ID wide = (CHN_ID(5) << 32) | 7;
        ini->Panes.clear();
        for (int key : {2, 0, 5}) {
            CVideoWallSceneSubWndInfo& p = ini->Panes[key];
            p.subWndIndex = key;
            p.channelId = key == 5 ? wide : 100 + key;
            p.channelType = key;
            p.stream = 1;
            p.playState = 2;
        }
        // Copied before writing, so the read below can be compared with exactly what was written.
        const auto written = ini->Panes;
        ini->Write(3);
        {
            QSettings s(iniPath(), QSettings::IniFormat);
            s.beginGroup("PaneParm");
            QCOMPARE(s.value("PaneNum").toInt(), 3);
            // Panes are numbered in ascending key order, 0, 2 and 5, as Pane0 to Pane2, regardless
            // of insertion order. The 64-bit id survives as a long long.
            QCOMPARE(s.value("Pane0Id").toInt(), 0);
            QCOMPARE(s.value("Pane1Id").toInt(), 2);
            QCOMPARE(s.value("Pane2Id").toInt(), 5);
            QCOMPARE(s.value("Pane2ChnId").toLongLong(), wide);
            QVERIFY(!s.contains("Pane3Id"));
            QVERIFY(!s.contains("Pane4Stream"));
        }
        ini->Panes.clear();
        // Reading rebuilds the map by each record's stored id, so every key gets its own channel,
        // type, stream and play state back.
        ini->Read(3);
        QCOMPARE(ini->Panes.size(), written.size());
        for (const auto& kv : written) {
            const CVideoWallSceneSubWndInfo& back = ini->Panes.at(kv.first);
            QCOMPARE(back.channelId, kv.second.channelId);
            QCOMPARE(back.channelType, kv.second.channelType);
            QCOMPARE(back.stream, kv.second.stream);
            QCOMPARE(back.playState, kv.second.playState);
        }
    }

    void paneCountOnReading_data()
    {
        QTest::addColumn<int>("paneNum");
        QTest::addColumn<bool>("sameIds");
        QTest::addColumn<int>("expected");
        // PaneNum values of 65, 0 and -1 read no pane. 2 reads both records. Two records with the
        // same id keep only the first.
        QTest::newRow("65") << 65 << false << 0;
        QTest::newRow("0") << 0 << false << 0;
        QTest::newRow("-1") << -1 << false << 0;
        QTest::newRow("two, one index") << 2 << true << 1;
        QTest::newRow("two") << 2 << false << 2;
    }

    void paneCountOnReading()
    {
        QFETCH(int, paneNum);
        QFETCH(bool, sameIds);
        QFETCH(int, expected);
        {
            // The section is cleared and two records are written directly, so PaneNum may claim
            // more records or fewer than exist.
            QSettings s(iniPath(), QSettings::IniFormat);
            s.beginGroup("PaneParm");
            s.remove(QString());
            for (int n = 0; n < 2; ++n) {
                s.setValue(QString("Pane%1Id").arg(n), sameIds ? 1 : n);
                s.setValue(QString("Pane%1ChnId").arg(n), 200 + n);
            }
            s.setValue("PaneNum", paneNum);
        }
        CAlarmKTWallIni* ini = CAlarmKTWallIni::GetInstance();
        ini->Read(3);
        QCOMPARE(int(ini->Panes.size()), expected);
        if (sameIds)
            QCOMPARE(ini->Panes.at(1).channelId, CHN_ID(200));   // the first record stays
    }

    // Patrol ids keep 64 bits; a small id is written as before.
    void patrolIdAndSections()
    {
        CAlarmKTWallIni* ini = CAlarmKTWallIni::GetInstance();
        // 2^33 + 7 needs more than 32 bits and survives Write(2) followed by Read(2).
        ini->GroupId = (COMMON_ID(1) << 33) + 7;
        ini->Write(2);
        ini->GroupId = 0;
        ini->Read(2);
        QCOMPARE(ini->GroupId, (COMMON_ID(1) << 33) + 7);
        ini->GroupId = 7;
        ini->IsAlarming = true;
        ini->TaskNo = 12;
        ini->PaneLayout = 11;
        ini->Write(4);
        // A small id is written as plain decimal text.
        QCOMPARE(QSettings(iniPath(), QSettings::IniFormat).value("PatrolInfo/GroupId").toString(), QString("7"));
        // Reading one section changes only its own members; code 5 none.
        ini->IsAlarming = false;
        ini->PaneLayout = 3;
        ini->Read(0);
        // Read(0) took IsAlarming back from the file but left PaneLayout at 3.
        QCOMPARE(ini->IsAlarming, true);
        QCOMPARE(ini->PaneLayout, 3);
        ini->IsAlarming = false;
        ini->Read(5);
        QCOMPARE(ini->IsAlarming, false);
        ini->Reset();
        // After Reset, reading with code 4 is expected to give the defaults: no alarm, GroupId -1
        // and no panes.
        ini->Read(4);
        QCOMPARE(ini->IsAlarming, false);
        QCOMPARE(ini->GroupId, COMMON_ID(-1));
        QVERIFY(ini->Panes.empty());
    }
};
QV_TEST_CLASS(TestWallAlarmIni)

// Split layouts of a window: what it may take and how it changes.
class TestWallScreenLayout : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void supportLayouts_data()
    {
        QTest::addColumn<int>("split");
        QTest::addColumn<int>("wallType");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QList<int>>("expected");
        const QList<int> unit{0, 3, 8, 11, 15};
        // The layout list is seeded with 42 so a failing call is seen to leave it untouched. Split
        // 0 gives no layouts, split 1 gives them only to a window exactly one screen wide, and
        // split 2 to any window.
        QTest::newRow("no split") << 0 << int(VIDEO_WALL_KT) << 10080 << true << QList<int>{};
        QTest::newRow("one screen, two wide") << 1 << int(VIDEO_WALL_KT) << 20160 << true << QList<int>{};
        QTest::newRow("one screen, exactly one wide") << 1 << int(VIDEO_WALL_KT) << 10080 << true << unit;
        QTest::newRow("any, unit") << 2 << int(VIDEO_WALL_KT) << 20160 << true << unit;
        // A DC wall looks up the window's bound decoder output. Id 987654 is unknown, so the call
        // fails with "Object not found.".
        QTest::newRow("decoder output unreadable") << 2 << int(VIDEO_WALL_DC) << 10080 << false << QList<int>{42};
    }

    void supportLayouts()
    {
        QFETCH(int, split);
        QFETCH(int, wallType);
        QFETCH(int, width);
        QFETCH(bool, ok);
        QFETCH(QList<int>, expected);
        PopCatcher pop;
        CPMRCapability cap;
        cap.splitSupport = split;
        cap.layouts = {0, 3, 8, 11, 15};
        CVideoWallSceneWndBean wnd;
        wnd.windowId = 1;
        wnd.area = area(0, 0, width, 10080);
        wnd.boundId = 987654;   // no such output
        int maxX = 30240, maxY = 20160;
        // maxX and maxY are passed by address as the wall limits, 30240 by 20160 units.
        WallScreen w(&maxX, &maxY, 99, wnd, &cap, wallType, 1, nullptr);
        std::list<int> layouts{42};
        QCOMPARE(w.GetSupportLayouts(layouts), ok);
        QCOMPARE(QList<int>(layouts.begin(), layouts.end()), expected);
        QCOMPARE(pop.texts(), ok ? QStringList() : QStringList{QStringLiteral("Object not found.")});
    }

    void setLayoutAsksTheWall()
    {
        PopCatcher pop;
        auto scene = canvasOf(3, QSize(1200, 600));
        WallScreen* w2 = scene->FindScreen(2);
        SvcTesting::ClearJournal();
        // SetLayout sends the layout and then reads the window back, so the record and the pane
        // count follow what the service stored.
        w2->SetLayout(8);
        QCOMPARE(layoutCalls(), (QStringList{"VideoWallSetLayout", "VideoWallGetSceneWnd"}));
        QCOMPARE(calls("VideoWallSetLayout"), QStringList{"3, 2, 8"});
        QCOMPARE(w2->WndRecord().layout, 8);
        QCOMPARE(w2->GetPanes().size(), CCommonUtil::GetWndCountByViewLayout(tagVideoLayout(8)));
        // Failing with code 11 shows its error text and keeps layout 8 and its panes.
        SvcTesting::FailNext("VideoWallSetLayout", 11);
        w2->SetLayout(0);
        QCOMPARE(pop.texts(), QStringList{errorText(11)});
        QCOMPARE(w2->WndRecord().layout, 8);
        QCOMPARE(w2->GetPanes().size(), CCommonUtil::GetWndCountByViewLayout(tagVideoLayout(8)));
    }

    void taskModeDropsBindings()
    {
        // On a task-editing canvas, mode 2, a layout change only rebuilds the panes locally.
        // Layout 11 gives 9 unbound panes, and nothing reaches the wall.
        auto scene = canvasOf(3, QSize(1200, 600), 2);
        WallScreen* w2 = scene->FindScreen(2);
        QVERIFY(paneChannels(w2).count(CHN_ID(0)) < w2->GetPanes().size());
        SvcTesting::ClearJournal();
        w2->SetLayout(11);
        QCOMPARE(w2->GetPanes().size(), 9);
        QCOMPARE(paneChannels(w2).count(CHN_ID(0)), 9);
        QCOMPARE(SvcTesting::JournalOps().filter("VideoWall"), QStringList());
    }
};
QV_TEST_CLASS(TestWallScreenLayout)

// The alarm window: marking, an alarm's camera alone on it, and the way back.
class TestWallAlarmWnd : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        resetAndLogin();
        // The singleton is reset, so no alarm window named by an earlier test carries over.
        CAlarmKTWallIni::GetInstance()->Reset();
    }

    void twoAlarmsThenEventFifty()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        WallScreen* w2 = scene->FindScreen(2);
        const int layout = w2->WndRecord().layout;
        const QList<CHN_ID> before = paneChannels(w2);
        QVERIFY(before.size() > 1);
        // Once marked, the window plays the alarm channel alone in one pane and stores play state
        // 10 for split 0.
        w2->SetAlarmWnd(true);
        w2->PlayAlarmChn(kLobby);
        QCOMPARE(paneChannels(w2), QList<CHN_ID>{kLobby});
        QCOMPARE(storedSub(3, 2, 0).playState, 10);
        shot(scene.get(), "wall_alarm_playing");
        QVERIFY(w2->IsAlarmPlaying());
        // A second alarm replaces the camera in place and keeps the state from before the first.
        SvcTesting::ClearJournal();
        w2->PlayAlarmChn(102);
        QCOMPARE(paneChannels(w2), QList<CHN_ID>{102});
        // The second alarm needs no layout call, because the window already shows one pane.
        QCOMPARE(SvcTesting::CountCalls("VideoWallSetLayout"), 0);
        w2->SetLayout(3);   // an alarm alone in the window keeps it
        QCOMPARE(w2->GetPanes().size(), 1);
        QCOMPARE(SvcTesting::CountCalls("VideoWallSetLayout"), 0);

        CEventBean ev;
        ev.type = 50;
        // Event 50 on the wall group restores the layout, the panes' channels and the service
        // records of the bound splits. The window stays marked, and the file's alarm flag is
        // cleared.
        SvcTesting::Raise(EVENT_GROUP_WALL, ev);
        QTRY_COMPARE(w2->WndRecord().layout, layout);
        QCOMPARE(paneChannels(w2), before);
        for (int i = 0; i < before.size(); ++i)
            if (before.at(i) > 0)
                QTRY_COMPARE(storedSub(3, 2, i).channelId, before.at(i));
        QVERIFY(!w2->IsAlarmPlaying());
        QVERIFY(w2->IsAlarmWnd());
        shot(scene.get(), "wall_alarm_recovered");
        QCOMPARE(QSettings(iniPath(), QSettings::IniFormat).value("Alarm/IsAlarming").toBool(), false);
    }

    void patrolComesBack()
    {
        // Starting a sequence display on window 2 with patrol 1 before the canvas loads makes the
        // window's record carry patrolId 1.
        QCOMPARE(svcm()->VideoWallStartSeqDisplay(3, 2, 1, RESOURCE_TYPE_WND), 0);
        auto scene = canvasOf(3, QSize(1200, 600));
        WallScreen* w2 = scene->FindScreen(2);
        QCOMPARE(w2->WndRecord().patrolId, COMMON_ID(1));
        w2->SetAlarmWnd(true);
        w2->PlayAlarmChn(kLobby);
        QCOMPARE(paneChannels(w2), QList<CHN_ID>{kLobby});
        SvcTesting::ClearJournal();
        // Recovering a patrolling window restarts the sequence, with 0 as the last argument,
        // instead of binding or playing each split.
        w2->OnRecoverPlay();
        QCOMPARE(calls("VideoWallStartSeqDisplay"), QStringList{"3, 2, 1, 0"});
        QCOMPARE(SvcTesting::CountCalls("VideoWallSubWndBindChn"), 0);
        QCOMPARE(SvcTesting::CountCalls("VideoWallRealPlay"), 0);
        QCOMPARE(w2->WndRecord().patrolId, COMMON_ID(1));
        QVERIFY(!w2->IsAlarmPlaying());
    }

    void unmarkingRestoresFirst()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        WallScreen* w2 = scene->FindScreen(2);
        const QList<CHN_ID> before = paneChannels(w2);
        w2->SetAlarmWnd(true);
        w2->PlayAlarmChn(kLobby);
        // Unmarking while an alarm plays restores the channels at once and hides the AlarmChannel
        // button.
        w2->SetAlarmWnd(false);
        QCOMPARE(paneChannels(w2), before);
        QVERIFY(!w2->IsAlarmWnd());
        QVERIFY(!w2->findChild<QPushButton*>("AlarmChannel")->isVisibleTo(w2));
    }

    // The page: a pane's "Set Alarming Window" marks its window alone; event 24's channel plays there.
    void pageMarksAndPlaysAlarm()
    {
        WallForm form;
        form.resize(1400, 800);
        form.show();
        form.RefreshPage();
        WallScene* scene = pageWall(form, 3);
        // Only one window is marked at a time, so marking the pane's window unmarks window 1.
        scene->FindScreen(1)->SetAlarmWnd(true);
        WallScreen* w2 = scene->FindScreen(2);
        WallPane* pane = w2->GetPanes().at(1);
        QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, pane->rect().center());
        pane->OnSetAlarmWnd();
        QVERIFY(w2->IsAlarmWnd());
        QVERIFY(!scene->FindScreen(1)->IsAlarmWnd());
        CEventBean ev;
        ev.type = 24;
        ev.A = kLobby;   // low half of the channel id
        ev.B = 0;
        // Event 24 plays its channel on the marked window. The canvas takes it up later, hence
        // QTRY.
        SvcTesting::Raise(EVENT_GROUP_WALL, ev);
        QTRY_COMPARE(paneChannels(w2), QList<CHN_ID>{kLobby});
        QVERIFY(w2->IsAlarmPlaying());
    }

    // An event 50 still queued when its window goes is freed with it.
    void queuedEventGoesWithWindow()
    {
        auto scene = canvasOf(3, QSize(1200, 600));
        CEventBean ev;
        ev.type = 50;
        // Update queues event 50 on window 2. Resetting the canvas destroys the window with the
        // event still pending, and the test passes if that ends without a crash.
        scene->FindScreen(2)->Update(&ev);
        scene.reset();
    }

    // Event 50 acts only on the window the file names, and only while an alarm plays there.
    void eventFiftyIgnored_data()
    {
        QTest::addColumn<int>("wnd");
        QTest::addColumn<bool>("alarming");
        // One row names window 2 but without an alarm. The other names window 9, which wall 3 does
        // not have.
        QTest::newRow("not alarming") << 2 << false;
        QTest::newRow("another window") << 9 << true;
    }

    void eventFiftyIgnored()
    {
        QFETCH(int, wnd);
        QFETCH(bool, alarming);
        auto scene = canvasOf(3, QSize(1200, 600));
        nameAlarmWnd(3, wnd, alarming);
        WallScreen* w2 = scene->FindScreen(2);
        QSignalSpy spy(w2, &WallScreen::report_event);
        SvcTesting::ClearJournal();
        CEventBean ev;
        ev.type = 50;
        SvcTesting::Raise(EVENT_GROUP_WALL, ev);
        // The window still reports the event once. processEvents lets any follow-up run before the
        // journal is checked for wall calls.
        QTRY_COMPARE(spy.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(SvcTesting::JournalOps().filter("VideoWall"), QStringList());
    }

    // A window built while the file names it finds its mark again; only on an operation canvas.
    void builtWhileNamed_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("marked");
        // Only the operation canvas, mode 1, takes back the mark and shows the alarm as playing.
        // Picking, mode 0, and task editing, mode 2, ignore the file.
        QTest::newRow("operation") << 1 << true;
        QTest::newRow("picking") << 0 << false;
        QTest::newRow("task editing") << 2 << false;
    }

    void builtWhileNamed()
    {
        QFETCH(int, mode);
        QFETCH(bool, marked);
        nameAlarmWnd(3, 2, true);
        SvcTesting::ClearJournal();
        auto scene = canvasOf(3, QSize(1200, 600), mode);
        WallScreen* w2 = scene->FindScreen(2);
        QCOMPARE(w2->IsAlarmWnd(), marked);
        QCOMPARE(w2->IsAlarmPlaying(), marked);
        auto* icon = w2->findChild<QPushButton*>("AlarmChannel");
        QCOMPARE(icon->isVisibleTo(w2), marked);
        if (marked) {
            // The icon sits right after the window number label, on the top edge, and split 0 is
            // in play state 10.
            QCOMPARE(icon->x(), w2->findChild<QLabel*>("labelWndNo")->width());
            QCOMPARE(icon->y(), 0);
            QCOMPARE(w2->GetPanes().at(0)->GetSubWndInfo().playState, 10);
            shot(scene.get(), "wall_alarm_icon");
        }
    }
};
QV_TEST_CLASS(TestWallAlarmWnd)

// Typed position and size of a window, in wall pixels, within the limits given.
class TestWallPositionDialog : public QObject
{
    Q_OBJECT
private slots:
    void clampsAndRefusals()
    {
        PopCatcher pop;
        // The limits are a minimum of 40 by 30 and a maximum of 1000 by 600 wall pixels. Each
        // field is clamped on leaving it, against the fields already set.
        int minW = 40, minH = 30, maxW = 1000, maxH = 600;
        WallScreenInfo dlg(&minW, &minH, &maxW, &maxH, nullptr);
        QList<QRect> areas;
        connect(&dlg, &WallScreenInfo::sig_AreaChanged, this, [&areas](QRect& r) { areas << r; });
        enter(dlg.edit_X, "990");
        // X is clamped so that a window of the minimum width still fits: 1000 - 40 = 960. Y
        // likewise becomes 600 - 30 = 570.
        QCOMPARE(dlg.edit_X->text(), QString("960"));
        enter(dlg.edit_Y, "599");
        QCOMPARE(dlg.edit_Y->text(), QString("570"));
        enter(dlg.edit_X, "900");
        enter(dlg.edit_Width, "120");
        // With X at 900, the width left is 1000 - 900 = 100.
        QCOMPARE(dlg.edit_Width->text(), QString("100"));
        // While the height is empty the reported area is the zero rectangle, and OK refuses with a
        // kind 0 popup.
        QCOMPARE(areas.last(), QRect(QPoint(0, 0), QPoint(0, 0)));
        QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
        QCOMPARE(pop.texts(), QStringList{QStringLiteral("Please complete the settings.")});
        QCOMPARE(pop.kinds(), QList<int>{0});
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        enter(dlg.edit_Height, "50");   // the height left below Y 570 is 30
        QCOMPARE(dlg.edit_Height->text(), QString("30"));
        // With all four fields set, the area spans (900, 570) to (1000, 600), and OK accepts
        // without a new popup.
        QCOMPARE(areas.last(), QRect(QPoint(900, 570), QPoint(1000, 600)));
        QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(pop.texts().size(), 1);
    }

    // A width typed before X is not clamped again by the X: OK refuses the sum.
    void widthBeforeX()
    {
        PopCatcher pop;
        int minW = 40, minH = 30, maxW = 1000, maxH = 600;
        WallScreenInfo dlg(&minW, &minH, &maxW, &maxH, nullptr);
        enter(dlg.edit_Width, "600");
        enter(dlg.edit_X, "500");
        enter(dlg.edit_Y, "0");
        enter(dlg.edit_Height, "100");
        // The width of 600 was clamped against an empty X and is not clamped again. At OK, 500 +
        // 600 passes the 1000 limit.
        QCOMPARE(dlg.edit_Width->text(), QString("600"));
        QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
        QCOMPARE(pop.texts(), QStringList{QStringLiteral("Width/height exceeds the range.")});
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }

private:
    // Types a value and leaves the field.
    static void enter(CustomEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
        // keyClicks does not leave the field, so editingFinished is emitted by hand to trigger the
        // clamping.
        emit edit->editingFinished();
    }
};
QV_TEST_CLASS(TestWallPositionDialog)

// "Window Info" of a split: the decoder's record as text, refresh and split choice.
class TestWallWndInfo : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void fieldTexts_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("loss");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");
        // Task ids show as eight hex digits of their 32 bits, so -2 gives 0xFFFFFFFE, and -1 shows
        // nothing. A resolution needs both sides. A negative loss and state 6 are blank, and state
        // 3 reads ReEstablishing.
        QTest::newRow("task 255") << 255 << -1 << -1 << -1.0 << -1 << "lTaskID" << "0x000000FF";
        QTest::newRow("task -2") << -2 << -1 << -1 << -1.0 << -1 << "lTaskID" << "0xFFFFFFFE";
        QTest::newRow("task none") << -1 << -1 << -1 << -1.0 << -1 << "lTaskID" << "";
        QTest::newRow("half a resolution") << 1 << 1920 << -1 << -1.0 << -1 << "lResolution" << "";
        QTest::newRow("resolution") << 1 << 1920 << 1080 << -1.0 << -1 << "lResolution" << "1920X1080";
        QTest::newRow("loss 3") << 1 << -1 << -1 << 3.0 << -1 << "lPacketLossRate" << "3.00%";
        QTest::newRow("loss -1.5") << 1 << -1 << -1 << -1.5 << -1 << "lPacketLossRate" << "";
        QTest::newRow("state 3") << 1 << -1 << -1 << -1.0 << 3 << "lStreamStatus" << "ReEstablishing";
        QTest::newRow("state 6") << 1 << -1 << -1 << -1.0 << 6 << "lStreamStatus" << "";
        // Window id and split number come from the pane: window 2, and pane index 2 shows as split
        // 3.
        QTest::newRow("window id of the window") << 1 << -1 << -1 << -1.0 << -1 << "lWindowID" << "2";
        QTest::newRow("split of the pane") << 1 << -1 << -1 << -1.0 << -1 << "lScreenID" << "3";
    }

    void fieldTexts()
    {
        QFETCH(int, task);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, loss);
        QFETCH(int, state);
        QFETCH(QString, label);
        QFETCH(QString, expected);
        auto scene = canvasOf(3, QSize(1200, 600));
        WallPane* pane = scene->FindScreen(2)->GetPanes().at(2);
        CVideoWallSceneSubWndInfo sub = pane->GetSubWndInfo();
        // Play state 2 lets the decoder record's fields show. idleSplitAndRefresh shows that state
        // 0 blanks them.
        sub.playState = 2;
        CVideoWallWndDeCodeInfo info;
        info.taskId = task;
        info.width = width;
        info.height = height;
        info.packetLossRate = float(loss);
        info.streamState = state;
        WallWndInfo dlg(sub, info, pane);
        QCOMPARE(dlg.Value(label)->text(), expected);
    }

    void idleSplitAndRefresh()
    {
        PopCatcher pop;
        auto scene = canvasOf(3, QSize(1200, 600));
        WallPane* pane = scene->FindScreen(2)->GetPanes().at(1);
        CVideoWallSceneSubWndInfo sub = pane->GetSubWndInfo();
        // In state 0 the dialog shows No Stream and leaves task and frame rate blank, even though
        // the record carries them. The split chooser stays hidden.
        sub.playState = 0;
        CVideoWallWndDeCodeInfo info;
        info.taskId = 5;
        info.frameRate = 25;
        WallWndInfo dlg(sub, info, pane);
        const auto shown = [&dlg] {
            QStringList out;
            for (const char* name : {"lWindowID", "lScreenID", "lTaskID", "lStreamStatus", "lFrameRate", "lVideo"})
                out << dlg.Value(name)->text();
            return out;
        };
        const QStringList idle{"2", "2", "", "No Stream", "", ""};
        QCOMPARE(shown(), idle);
        QVERIFY(!dlg.SplitChooser()->isVisibleTo(&dlg));
        SvcTesting::ClearJournal();
        QTest::mouseClick(dlg.RefreshButton(), Qt::LeftButton);
        // Refresh queries wall 3, window 2, split index 1, which is shown as split 2. A failing
        // refresh shows error 11 and changes no field.
        QCOMPARE(calls("VideoWallGetWndDeCodeInfo"), QStringList{"3, 2, 1"});
        QCOMPARE(shown(), idle);
        SvcTesting::FailNext("VideoWallGetWndDeCodeInfo", 11);
        QTest::mouseClick(dlg.RefreshButton(), Qt::LeftButton);
        QCOMPARE(pop.texts(), QStringList{errorText(11)});
        QCOMPARE(shown(), idle);
    }

    void splitChooserOfPatrollingWindow()
    {
        // Layout 15 has 16 splits, and 16 and 20 count as one.
        QCOMPARE(WallWndInfo::SplitCount(15), 16);
        QCOMPARE(WallWndInfo::SplitCount(16), 1);
        QCOMPARE(WallWndInfo::SplitCount(20), 1);
        // A patrolling window shows a split chooser in place of the split label, with one entry
        // per split numbered from 1.
        QCOMPARE(svcm()->VideoWallStartSeqDisplay(3, 2, 1, RESOURCE_TYPE_WND), 0);
        auto scene = canvasOf(3, QSize(1200, 600));
        WallScreen* w2 = scene->FindScreen(2);
        WallPane* pane = w2->GetPanes().at(0);
        WallWndInfo dlg(pane->GetSubWndInfo(), CVideoWallWndDeCodeInfo(), pane);
        QComboBox* chooser = dlg.SplitChooser();
        QVERIFY(chooser->isVisibleTo(&dlg));
        QVERIFY(!dlg.Value("lScreenID")->isVisibleTo(&dlg));
        QCOMPARE(chooser->count(), WallWndInfo::SplitCount(w2->WndRecord().layout));
        QCOMPARE(chooser->itemText(0), QString("1"));
        dlg.show();
        shot(&dlg, "wall_wnd_info");
        SvcTesting::ClearJournal();
        chooser->setCurrentIndex(2);
        QTest::mouseClick(dlg.RefreshButton(), Qt::LeftButton);
        // Both recorded queries name split index 2, the chosen entry.
        QCOMPARE(calls("VideoWallGetWndDeCodeInfo"), (QStringList{"3, 2, 2", "3, 2, 2"}));
    }
};
QV_TEST_CLASS(TestWallWndInfo)

// "Select Video Wall": a wall's scene to pick a sub-window from, locked and without LED strips.
class TestWallSelectDlg : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void pickAndSend()
    {
        CVideoWallLEDBean led;
        led.ledId = -1;
        led.area = area(0, 15120, 10080, 20160);
        led.content = "Exit";
        // A strip is stored on wall 3 so that the check below can show that the picking canvas
        // leaves strips out.
        QCOMPARE(SvcTesting::StoreWallLed(3, led), 0);
        PopCatcher pop;
        WallSelectDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* ok = dlg.findChild<QPushButton*>("btnOk");
        // With no wall chosen, OK refuses with a kind 1 popup and the dialog stays open.
        QCOMPARE(dlg.WallList()->currentIndex(), -1);
        QTest::mouseClick(ok, Qt::LeftButton);
        const QString none = QStringLiteral("Please select a window that is bound to a decoding channel.");
        QCOMPARE(pop.texts(), QStringList{none});
        QCOMPARE(pop.kinds(), QList<int>{1});
        QVERIFY(dlg.isVisible());

        const int room = dlg.WallList()->findText("Control Room");
        QVERIFY(room >= 0);
        SvcTesting::ClearJournal();
        dlg.WallList()->setCurrentIndex(room);
        // activated is emitted by hand, because setCurrentIndex alone does not emit it.
        emit dlg.WallList()->activated(room);
        WallScene* canvas = dlg.Canvas();
        QCOMPARE(canvas->GetScreens().size(), 3);
        for (WallScreen* w : canvas->GetScreens())
            QVERIFY(w->WndRecord().locked);
        QVERIFY(canvas->GetCurScene().leds.empty());
        QCOMPARE(SvcTesting::CountCalls("VideoWallSetLocked"), 0);
        shot(&dlg, "wall_select_dlg");
        CVideoWallSceneWndBean stored;
        QCOMPARE(svcm()->VideoWallGetSceneWnd(3, 2, stored), 0);
        QCOMPARE(stored.locked, 0);

        WallPane* pane = canvas->FindScreen(1)->GetPanes().at(0);
        QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, pane->rect().center());
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.GetSelectedWnd(), pane);

        VideoPlay live(true, 0, 0);
        live.resize(320, 240);
        live.show();
        live.PlayLive(kLobby, 0);
        QTRY_COMPARE(live.GetPlayStatus().playType, int(VIDEO_PLAY_LIVE));
        SvcTesting::ClearJournal();
        // Sending the live player's window to the picked pane makes one AvPlayTransByWnd call.
        // Window 1's split 0 then stores the lobby channel with play state 2.
        QVERIFY(dlg.PlayOnSelected(live.GetPlayWnd()));
        QCOMPARE(SvcTesting::CountCalls("AvPlayTransByWnd"), 1);
        QCOMPARE(storedSub(3, 1, 0).channelId, kLobby);
        QCOMPARE(storedSub(3, 1, 0).playState, 2);
    }
};
QV_TEST_CLASS(TestWallSelectDlg)

// "Search Recording": the day's recordings, a local preview at any speed, and the start time.
class TestWallQueryRecord : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void previewAndStartTime()
    {
        PopCatcher pop;
        // Split 0 of wall 3's window 2 supplies a bound channel to search.
        const CHN_ID chn = storedSub(3, 2, 0).channelId;
        QVERIFY(chn > 0);
        const QDate day = QDate::currentDate().addDays(-1);
        WallQueryRecord dlg;
        dlg.show();
        QCOMPARE(dlg.findChild<DialogTitle*>()->GetTitle(), QStringLiteral("Search Recording"));
        // The search runs for the calendar's day, yesterday, and lists the device's recordings
        // among its sources.
        dlg.Calendar()->SetDateTime(QDateTime(day, QTime(0, 0)));
        dlg.SetChannel(chn);
        QCOMPARE(dlg.GetDate(), day);
        QTRY_VERIFY(dlg.ShownRecords().contains(RECORD_SRC_DEVICE));
        QPushButton* ok = dlg.OkButton();
        // After the day's last recording of the device: refused, the dialog stays.
        dlg.TimeEdit()->setTime(QTime(23, 59, 0));
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(pop.texts(), QStringList{QStringLiteral("No recording for the specified time.")});
        QCOMPARE(pop.kinds(), QList<int>{1});
        QCOMPARE(dlg.result(), int(QDialog::Rejected));

        const QDateTime start(day, QTime(1, 0, 0));   // every source records then
        dlg.TimeEdit()->setTime(start.time());
        SvcTesting::ClearJournal();
        // Play starts a single local record playback, and the speed slider becomes enabled once it
        // plays.
        QTest::mouseClick(dlg.PlayButton(), Qt::LeftButton);
        QTRY_VERIFY(dlg.Preview()->GetPlayStatus().playing);
        QCOMPARE(SvcTesting::CountCalls("AvRecordPlay"), 1);
        const RECORD_SRC_E played = dlg.GetRecordSource();
        QVERIFY(played != 0);
        QTRY_VERIFY(dlg.SpeedSlider()->isEnabled());
        shot(&dlg, "wall_query_record");

        // Speed positions and what they send.
        const QList<QPair<int, QString>> speeds{{0, "-16x"}, {7, "1x"}, {11, "16x"}};
        // Each slider position sends AvSpeedPlay ending in the code at the same index, and the
        // label shows the matching speed.
        const QList<int> codes{304, 3, 204};
        for (int i = 0; i < speeds.size(); ++i) {
            dlg.SpeedSlider()->setValue(speeds.at(i).first);
            QCOMPARE(dlg.findChild<QLabel*>("label_speed")->text(), speeds.at(i).second);
            QTRY_VERIFY(!calls("AvSpeedPlay").isEmpty()
                        && calls("AvSpeedPlay").last().endsWith(QStringLiteral(", %1").arg(codes.at(i))));
        }

        // Pause asks the preview's player to pause; its status refreshes keep the pause, and
        // Play then only resumes.
        SvcTesting::ClearJournal();
        QTest::mouseClick(dlg.PauseButton(), Qt::LeftButton);
        QTRY_VERIFY(!calls("AvPausePlay").isEmpty() && calls("AvPausePlay").first().endsWith(", 1"));
        QTRY_COMPARE(dlg.Preview()->GetPlayStatus().paused, 1);
        dlg.Preview()->RefreshPlayStatus();
        QCoreApplication::processEvents();
        QCOMPARE(dlg.Preview()->GetPlayStatus().paused, 1);
        QCOMPARE(SvcTesting::CountCalls("AvSpeedPlay"), 0);
        SvcTesting::ClearJournal();
        QTest::mouseClick(dlg.PlayButton(), Qt::LeftButton);
        QTRY_COMPARE(dlg.Preview()->GetPlayStatus().paused, 0);
        // Resuming sends one AvPausePlay with 0 and starts no new record playback.
        QCOMPARE(calls("AvPausePlay").size(), 1);
        QVERIFY(calls("AvPausePlay").first().endsWith(", 0"));
        QCOMPARE(SvcTesting::CountCalls("AvRecordPlay"), 0);

        // OK takes the chosen time; hiding stops the preview.
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The play time is the chosen day and time in seconds since the epoch, together with the
        // source that played.
        QCOMPARE(dlg.GetPlayTime(), N_TIME_T(start.toSecsSinceEpoch()));
        QCOMPARE(dlg.GetRecordSource(), played);
        QTRY_VERIFY(!dlg.Preview()->GetPlayStatus().playing);
        QMap<RECORD_SRC_E, RECORD_LIST> result;
        uint source = 0;
        // The search result holds the played source's list, and source reports that source.
        dlg.GetSearchResult(result, source);
        QCOMPARE(source, uint(played));
        QVERIFY(result.contains(played));
    }

    // In the program's style the month's day grid fits the calendar: a click under "Sat" and
    // under "Sun" picks that weekday, and the grid's right edge lies inside the calendar.
    void weekendDaysCanBePicked()
    {
        QFile qss(qvtest::sourceDir() + QStringLiteral("/res/style_quorvex.qss"));
        QVERIFY(qss.open(QIODevice::ReadOnly));
        // The program's style sheet is applied to the whole application, and it is removed
        // afterwards so later tests run unstyled.
        qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
        QStringList picked;
        QString grid;
        {
            WallQueryRecord dlg;
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            CustomCalendar* calendar = dlg.Calendar();
            // A fixed month keeps the grid's layout the same on every run.
            calendar->SetDateTime(QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
            auto* view = calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
            QVERIFY(view);
            const QRect inCalendar(view->viewport()->mapTo(calendar, QPoint(0, 0)), view->viewport()->size());
            // Two flags, each 1 for true: the viewport's right edge lies inside the calendar, and
            // its left edge is not negative.
            grid = QStringLiteral("%1 %2").arg(inCalendar.right() < calendar->width()).arg(inCalendar.left() >= 0);
            for (const QString& day : {QStringLiteral("Sat"), QStringLiteral("Sun"), QStringLiteral("Mon")}) {
                QLabel* label = nullptr;
                for (QLabel* l : calendar->findChildren<QLabel*>())
                    if (l->text() == day)
                        label = l;
                QVERIFY(label);
                // x is the centre of the weekday's header label, mapped into the viewport.
                const int x = view->viewport()->mapFromGlobal(label->mapToGlobal(label->rect().center())).x();
                const int y = view->viewport()->height() * 5 / 12;   // the third of six weeks
                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
                // The selected weekday is read back as a C-locale short name, so the check does
                // not depend on the system language.
                picked << QLocale::c().dayName(calendar->GetSelectedDate().dayOfWeek(), QLocale::ShortFormat);
            }
            shot(&dlg, QStringLiteral("wall_query_record_calendar"));
        }
        // The style is cleared before the checks, so a failing QCOMPARE cannot leave it applied to
        // later tests.
        qApp->setStyleSheet(QString());
        QCOMPARE(grid, QStringLiteral("1 1"));
        QCOMPARE(picked, (QStringList{"Sat", "Sun", "Mon"}));
    }
};
QV_TEST_CLASS(TestWallQueryRecord)

#include "tst_wall_screen.moc"
