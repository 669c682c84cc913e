/*
 * Checks the alarm pop-up panel: its fixed form, page switching, the sound switch that follows
 * stored configuration, the "Display Link Video" check box, the latest-alarm list, and how the
 * main window places and drives it. Each test builds a fresh FramePop on a reset site with the
 * admin logged in. The panel's four states are named closed, page0, page1 and away. bringTo
 * reaches a state from closed and stateOf reads one back, so tests can drive transitions from a
 * table. Alarms and configuration changes reach the panel through service reports, which tests
 * flush with SvcTesting::WaitEvents before checking.
 */
#include "qv_test.h"
#include "alarm_pop_list.h"
#include "alarm_record_modelex.h"
#include "alarm_record_viewex.h"
#include "custom_check.h"
#include "frame.h"
#include "frame_pop.h"
#include "frame_statue.h"
#include "pop_info.h"
#include "shell_testutil.h"
#include "svc_testing_alarm.h"
#include "task_window.h"
#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

using namespace shelltest;

class TestFramePop : public QObject
{
    Q_OBJECT

    FramePop* m_pop = nullptr;

    // The service manager singleton used for configuration and event attachment.
    CServiceManager* svc() { return CServiceManager::GetInstance(); }
    // The stored sound switch; the read's return code is not checked here.
    int storedSound()
    {
        CAlarmParam p;
        svc()->GetSysConfig(SYS_CFG_ALARM, &p);
        return p.nEnableSound;
    }
    // Writes the sound switch while keeping the rest of the stored alarm configuration.
    void storeSound(int on)
    {
        CAlarmParam p;
        svc()->GetSysConfig(SYS_CFG_ALARM, &p);
        p.nEnableSound = on;
        QCOMPARE(svc()->SetSysConfig(SYS_CFG_ALARM, &p), 0);
    }
    // The sound button's picture is the visible state of the switch, read from its style sheet.
    bool pictureOn() { return m_pop->ui->btnAlarmSound->styleSheet().contains("sound_on_normal.png"); }
    // closed, page0 (open on the latest alarms), page1 (open on the messages), away (put away)
    void bringTo(const QString& state)
    {
        // "closed" needs no step because a new panel starts closed.
        if (state == "page0")
            m_pop->ShowWin(0);
        else if (state == "page1")
            m_pop->ShowWin(1);
        else if (state == "away") {
            m_pop->ShowWin(1);
            m_pop->HiddenAlarmForm();
        }
    }
    // A hidden panel is "away" when IsPopShown still reports it as shown and "closed" otherwise; a
    // visible one is named by its current page.
    QString stateOf()
    {
        if (m_pop->isHidden())
            return m_pop->IsPopShown() ? "away" : "closed";
        return m_pop->ui->stackedWidget->currentIndex() == 0 ? "page0" : "page1";
    }
    // Alarm n gets level n % 5 and seconds padded to two digits, so alarm 7 has level 2 and
    // seconds "07".
    static CAlarmBean alarm(int n)
    {
        CAlarmBean a;
        a.alarmId = n;
        a.alarmType = ALARM_TYPE_MOTION_START;
        a.level = n % 5;
        a.alarmTime = QStringLiteral("2026-03-01 08:00:%1").arg(n, 2, 10, QLatin1Char('0')).toStdString();
        a.sourceName = "Cam " + std::to_string(n);
        return a;
    }

private slots:
    void init()
    {
        resetSite();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);   // the sound switch is written logged in
        m_pop = new FramePop(nullptr);
    }
    // Unlike the frame tests, this cleanup does not log out; mainWindowWiring logs out itself.
    void cleanup()
    {
        delete m_pop;
        m_pop = nullptr;
    }

    // Height is fixed at 200, and the flags make a frameless tool window that stays on top but is
    // still managed by the window manager. Page 0 holds the alarm list and page 1 the message
    // list.
    void form()
    {
        QCOMPARE(m_pop->objectName(), QStringLiteral("FramePop"));
        QCOMPARE(m_pop->height(), 200);
        QCOMPARE(m_pop->minimumHeight(), 200);
        QCOMPARE(m_pop->maximumHeight(), 200);
        const Qt::WindowFlags flags = m_pop->windowFlags();
        QVERIFY(flags.testFlag(Qt::Tool));
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!flags.testFlag(Qt::BypassWindowManagerHint));
        QCOMPARE(m_pop->ui->pushButton->objectName(), QStringLiteral("CloseBtn1"));
        QCOMPARE(m_pop->ui->FramePopTitle->objectName(), QStringLiteral("FramePopTitle"));
        QCOMPARE(m_pop->ui->btnAlarmSound->toolTip(), QStringLiteral("Alarm Sound"));
        QCOMPARE(m_pop->ui->btnAlarmSound->size(), QSize(24, 24));
        QCOMPARE(m_pop->ui->checkLinkView->findChild<QLabel*>()->text(), QStringLiteral("Display Link Video"));
        QVERIFY(m_pop->ui->checkLinkView->isChecked());
        QVERIFY(m_pop->m_bShowLinkView);
        QVERIFY(!m_pop->IsPopShown());
        QCOMPARE(m_pop->ui->stackedWidget->widget(0), static_cast<QWidget*>(m_pop->AlarmList()));
        QCOMPARE(m_pop->ui->stackedWidget->widget(1)->metaObject()->className(), "PopInfoList");
        // Constructed from the stored switch (on in a new site).
        QVERIFY(pictureOn());
        // Detaching succeeding shows the constructor had attached the panel to sound reports;
        // attaching again keeps the rest of the test and cleanup as built.
        QCOMPARE(svc()->AlarmSoundDetachEvent(m_pop), 0);   // it was attached
        QCOMPARE(svc()->AlarmSoundAttachEvent(m_pop), 0);
    }

    // The wait lets the off report settle before a second panel is built, so it must take its
    // picture from the stored value.
    void storedSoundOffAtConstruction()
    {
        storeSound(0);
        SvcTesting::WaitEvents();
        FramePop pop;
        QVERIFY(!pop.IsSoundOn());
        QVERIFY(pop.ui->btnAlarmSound->styleSheet().contains("sound_off_normal.png"));
        QVERIFY(pop.ui->btnAlarmSound->styleSheet().contains("QPushButton:hover{background-image: url(:/pic/video/sound_off_active.png);}"));
    }

    void toggles_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("to");
        QTest::newRow("alarm: closed") << "closed" << "showAlarmWin_slot" << "page0";
        QTest::newRow("alarm: on alarms") << "page0" << "showAlarmWin_slot" << "closed";
        QTest::newRow("alarm: on messages") << "page1" << "showAlarmWin_slot" << "page0";
        QTest::newRow("alarm: put away") << "away" << "showAlarmWin_slot" << "page0";
        QTest::newRow("info: closed") << "closed" << "showInfoWin_slot" << "page1";
        QTest::newRow("info: on alarms") << "page0" << "showInfoWin_slot" << "page1";
        QTest::newRow("info: on messages") << "page1" << "showInfoWin_slot" << "closed";
        QTest::newRow("history: closed") << "closed" << "OnShowHistoryMsg" << "page1";
        QTest::newRow("history: on alarms") << "page0" << "OnShowHistoryMsg" << "page1";
        QTest::newRow("history: on messages") << "page1" << "OnShowHistoryMsg" << "page1";
        QTest::newRow("close button") << "page1" << "close" << "closed";
        QTest::newRow("close button: put away") << "away" << "close" << "closed";
        QTest::newRow("put away: on alarms") << "page0" << "HiddenAlarmForm" << "away";
        QTest::newRow("put away: closed") << "closed" << "HiddenAlarmForm" << "closed";
        QTest::newRow("ShowWin other") << "page0" << "ShowWin(5)" << "closed";
    }
    // showAlarmWin_slot closes the panel only when it is already on page 0 and otherwise opens
    // page 0, including from away. showInfoWin_slot does the same for page 1. OnShowHistoryMsg
    // always lands on page 1. The close button closes even when away. Putting away only works on a
    // visible panel. ShowWin with an index other than 0 or 1 closes.
    void toggles()
    {
        QFETCH(QString, from);
        QFETCH(QString, slot);
        QFETCH(QString, to);
        bringTo(from);
        QCOMPARE(stateOf(), from);
        if (slot == "close")
            QTest::mouseClick(m_pop->findChild<QPushButton*>("CloseBtn1"), Qt::LeftButton);
        else if (slot == "ShowWin(5)")
            m_pop->ShowWin(5);
        else
            QVERIFY(QMetaObject::invokeMethod(m_pop, slot.toLatin1().constData()));
        QCOMPARE(stateOf(), to);
    }

    // With the panel registered as PopInfo's main frame, the message window's OK button asks for
    // the message history and the panel opens on page 1.
    void historyRequestFromMessageWindow()
    {
        PopInfo::GetInstance()->SetMainFrame(m_pop, 1920);
        QTest::mouseClick(PopInfo::GetInstance()->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        QCOMPARE(stateOf(), QStringLiteral("page1"));
    }

    // The sound button and link-view check box belong to the latest-alarms page only.
    void pagesShowTheirControls()
    {
        m_pop->ShowWin(1);
        QCOMPARE(m_pop->ui->label->text(), QStringLiteral("Message"));
        QVERIFY(!m_pop->ui->btnAlarmSound->isVisible());
        QVERIFY(!m_pop->ui->checkLinkView->isVisible());
        m_pop->ShowWin(0);
        QCOMPARE(m_pop->ui->label->text(), QStringLiteral("Latest Alarm"));
        QVERIFY(m_pop->ui->btnAlarmSound->isVisible());
        QVERIFY(m_pop->ui->checkLinkView->isVisible());
    }

    // A press writes the inverse of the last reported state to the configuration, while the
    // picture changes only once the report comes back. A change stored elsewhere, not through the
    // button, is followed the same way.
    void soundSwitchFollowsReports()
    {
        m_pop->ShowWin(0);
        QVERIFY(pictureOn());
        QTest::mouseClick(m_pop->ui->btnAlarmSound, Qt::LeftButton);
        QCOMPARE(storedSound(), 0);
        // The picture waits for the library's report.
        QVERIFY(pictureOn());
        SvcTesting::WaitEvents();
        QTRY_VERIFY(!pictureOn());
        // Each press stores the inverse of the last reported state.
        QTest::mouseClick(m_pop->ui->btnAlarmSound, Qt::LeftButton);
        QCOMPARE(storedSound(), 1);
        SvcTesting::WaitEvents();
        QTRY_VERIFY(pictureOn());
        QTest::mouseClick(m_pop->ui->btnAlarmSound, Qt::LeftButton);
        QCOMPARE(storedSound(), 0);
        SvcTesting::WaitEvents();
        QTRY_VERIFY(!pictureOn());
        // The twin switch of the alarm records page stores through the same configuration.
        storeSound(1);
        SvcTesting::WaitEvents();
        QTRY_VERIFY(pictureOn());
        QVERIFY(m_pop->IsSoundOn());
    }

    // Each click flips m_bShowLinkView and emits showViewSig with the new value.
    void linkViewCheck()
    {
        QSignalSpy spy(m_pop, &FramePop::showViewSig);
        QCheckBox* box = m_pop->ui->checkLinkView->findChild<QCheckBox*>();
        m_pop->ShowWin(0);
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!m_pop->m_bShowLinkView);
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(m_pop->m_bShowLinkView);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        QCOMPARE(spy.at(1).at(0).toBool(), true);
    }

    // Twelve alarms are raised but the list keeps kMaxAlarms, newest first: row 0 is Cam 12 and
    // row 9 is Cam 3, so alarms 1 and 2 are dropped. The model tester checks row-change
    // consistency across the inserts and the clear.
    void latestAlarms()
    {
        PopAlarmList* list = m_pop->AlarmList();
        QAbstractItemModelTester tester(list->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int i = 1; i <= 12; ++i)
            SvcTesting::RaiseAlarm(alarm(i), {});
        SvcTesting::WaitEvents();
        QTRY_COMPARE(list->Alarms().size(), PopAlarmList::kMaxAlarms);
        // Called directly so the model holds the list's alarms at once instead of after a delayed
        // refresh.
        list->OnRefreshAllDelay();
        QCOMPARE(list->Model()->rowCount(), PopAlarmList::kMaxAlarms);
        const QAbstractItemModel* m = list->Model();
        QCOMPARE(m->index(0, ALarmRecordModelEx::ColSource).data().toString(), QStringLiteral("Cam 12"));
        QCOMPARE(m->index(9, ALarmRecordModelEx::ColSource).data().toString(), QStringLiteral("Cam 3"));
        QCOMPARE(m->index(0, ALarmRecordModelEx::ColType).data().toString(), QStringLiteral("Motion Detection Started"));
        // Alarm 12 has level 12 % 5 = 2.
        QCOMPARE(list->Alarms().first().level, 2);   // painted as "Level 3" beside its colour
        QCOMPARE(m->index(0, ALarmRecordModelEx::ColTime).data().toString(), QStringLiteral("2026-03-01 08:00:12"));

        m_pop->ClearAlarmList();
        QVERIFY(list->Alarms().isEmpty());
        QCOMPARE(list->Model()->rowCount(), 0);
    }

    // SetMainFrame also becomes the model's parent widget. A right-button double-click does
    // nothing, while a left one asks for the alarm records and puts the panel away.
    void doubleClickOpensAlarmRecords()
    {
        QWidget main;
        m_pop->SetMainFrame(&main);
        QCOMPARE(m_pop->AlarmList()->Model()->ParentWidget(), &main);
        SvcTesting::RaiseAlarm(alarm(1), {});
        SvcTesting::WaitEvents();
        QTRY_COMPARE(m_pop->AlarmList()->Alarms().size(), 1);
        m_pop->AlarmList()->OnRefreshAllDelay();
        m_pop->ShowWin(0);
        // Clicks need the panel exposed so the row's visual rectangle lies on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_pop));
        QSignalSpy spy(m_pop, &FramePop::show_alarm_record);
        AlarmRecordViewEx* view = m_pop->AlarmList()->View();
        const QPoint row = view->visualRect(view->model()->index(0, 1)).center();
        QTest::mouseDClick(view->viewport(), Qt::RightButton, {}, row);
        QCOMPARE(spy.count(), 0);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(stateOf(), QStringLiteral("away"));
    }

    // The main window keeps the pop-up above its status bar and works its switches.
    void mainWindowWiring()
    {
        // The test's own panel is removed so the only one left is the frame's; cleanup then
        // deletes a null pointer.
        delete m_pop;
        m_pop = nullptr;
        login("admin");
        Frame frame;
        frame.setGeometry(100, 100, 1200, 800);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        FramePop* pop = frame.Pop();
        QCOMPARE(pop->parentWidget(), static_cast<QWidget*>(&frame));
        QVERIFY(!pop->windowFlags().testFlag(Qt::BypassWindowManagerHint));
        QPushButton* alarmBtn = frame.Status()->ui->alarmBtn;
        QTest::mouseClick(alarmBtn, Qt::LeftButton);
        QVERIFY(pop->isVisible());
        const QRect bar(frame.Status()->mapToGlobal(QPoint(0, 0)), frame.Status()->size());
        // The panel sits directly above the status bar, 12 pixels narrower and 6 pixels in from
        // the frame's left edge.
        QCOMPARE(pop->width(), bar.width() - 12);
        QCOMPARE(pop->geometry().bottom() + 1, bar.top());
        QCOMPARE(pop->x(), frame.mapToGlobal(QPoint(6, 0)).x());
        // The task window hides the pop-up on the latest alarms.
        QTest::mouseClick(frame.Status()->ui->downBtn, Qt::LeftButton);
        QVERIFY(pop->isHidden());
        QVERIFY(!pop->IsPopShown());
        frame.Status()->GetTaskWindow()->hide();
        // Minimising puts it away; the next show brings it back.
        QTest::mouseClick(alarmBtn, Qt::LeftButton);
        // Minimising hides the panel but keeps IsPopShown set, which lets showNormal bring it
        // back.
        frame.showMin();
        QVERIFY(pop->isHidden());
        QVERIFY(pop->IsPopShown());
        frame.hide();
        frame.showNormal();
        QTRY_VERIFY(pop->isVisible());
        // Unchecking "Display Link Video" reaches the main window.
        QTest::mouseClick(pop->ui->checkLinkView->findChild<QCheckBox*>(), Qt::LeftButton);
        QVERIFY(!pop->m_bShowLinkView);
        // HideWindows hides the panel along with the frame's other windows.
        frame.HideWindows();
        QVERIFY(pop->isHidden());
        CServiceManager::GetInstance()->SessionLogout();
    }
};

QV_TEST_CLASS(TestFramePop)
#include "tst_frame_pop.moc"
