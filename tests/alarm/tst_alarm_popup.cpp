/*
 * Exercises, through Qt Test, the alarm pop-up list, the Latest Alarm page, the level drop-down,
 * the alarm-linked live view window and the mail outbox, each as its own test class. Fixtures that
 * have an init reset the simulated site with resetSite, and most log in and catch message boxes
 * with a PopCatcher that cleanup deletes. Alarms, traps and events enter through SvcTesting raise
 * calls. WaitEvents followed by QTRY macros then waits until the widgets have taken them in.
 * Results are read back from models, widgets and the SvcTesting journal, outbox and log, so tests
 * that count calls clear the journal first.
 */
#include "qv_test.h"
#include "alarm_delegate.h"
#include "alarm_level_check.h"
#include "alarm_level_combobox.h"
#include "alarm_pop_list.h"
#include "alarm_record_confirmdlg.h"
#include "alarm_record_latest.h"
#include "alarm_record_modelex.h"
#include "alarm_record_viewex.h"
#include "alarm_send_email_thread.h"
#include "alarm_testutil.h"
#include "alarm_viewwidget.h"
#include "alarm_link_dev_modelex.h"
#include "alarm_src_dev_modelex.h"
#include "live_video_manager.h"
#include "widget_title.h"
#include "tableviewex.h"
#include "video_play.h"
#include "video_playctrl_layout.h"
#include <algorithm>
#include "custom_check.h"
#include "qv_pop_catcher.h"
#include "svc_testing_alarm.h"
#include "uiseam.h"
#include "video_play_dlg.h"
#include "widget_form.h"
#include "CCommonUtil.h"
#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QDateTime>
#include <QHeaderView>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>

using namespace alarmtest;

namespace {

// Builds an alarm bean that tests can recognise by its source name "Cam <id>". The defaults are
// level 0, source 173 and the motion-start type. The time is given as text in the stamp format and
// stored as a std::string.
CAlarmBean makeAlarm(long long id, const QString& time, int level = 0, long long source = 173,
                     int type = ALARM_TYPE_MOTION_START)
{
    CAlarmBean a;
    a.alarmId = id;
    a.alarmType = type;
    a.level = level;
    a.sourceId = source;
    a.alarmTime = time.toStdString();
    a.sourceName = QStringLiteral("Cam %1").arg(id).toStdString();
    return a;
}

// Formats to the second in the same pattern the model's time column returns, so
// showsReportedAlarms can compare that column with stamp(now) directly.
QString stamp(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Centre of the Preview icon of a row, in viewport coordinates.
QPoint previewIcon(AlarmRecordViewEx* view, int row)
{
    // Takes the Preview column cell of the row; the icon is taken to be 34 pixels right of the
    // cell's left edge, at the cell's vertical centre.
    const QRect cell = view->visualRect(view->model()->index(row, AlarmRecordViewEx::kPreviewColumn));
    return QPoint(cell.left() + 34, cell.center().y());
}

// Moves the mouse onto a row's Preview icon (the cell repaints and keeps its rectangle), then presses.
void pressPreview(AlarmRecordViewEx* view, int row)
{
    const QPoint p = previewIcon(view, row);
    QTest::mouseMove(view->viewport(), p);
    view->viewport()->repaint();
    // A second move to a point one pixel away makes sure the position changes between the two
    // moves, whatever the cursor's earlier place was.
    QTest::mouseMove(view->viewport(), p + QPoint(1, 0));
    view->viewport()->repaint();
    // Press and release happen at the icon point itself, not the nudged one, so the click lands on
    // the icon.
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

// Returns source names in list order, so tests can check membership and the first entry by the
// "Cam N" names makeAlarm assigns.
QStringList sources(const QList<CAlarmBean>& list)
{
    QStringList out;
    for (const CAlarmBean& a : list)
        out << QString::fromStdString(a.sourceName);
    return out;
}

} // namespace

// The pop-up list: ten newest alarms, one refresh a second, previews and alarm letters.
class TestAlarmPopList : public QObject
{
    Q_OBJECT
    qvtest::PopCatcher* m_pop = nullptr;

private slots:
    // Runs once for the class: WidgetForm is given a creator that returns a VideoPlayDlg, which
    // the preview tests below need in order to open play windows.
    void initTestCase()
    {
        WidgetForm::SetPlayDlgCreator([](bool live, QWidget* parent) -> QDialog* { return new VideoPlayDlg(live, parent); });
    }
    // Runs before each test: a fresh site, an empty outbox, and a new PopCatcher that records
    // message box texts until cleanup deletes it.
    void init()
    {
        resetSite();
        SvcTesting::ClearOutbox();
        m_pop = new qvtest::PopCatcher;
    }
    void cleanup() { delete m_pop; }

    // One row puts the alarms a day in the past and one a day ahead, so eviction is also checked
    // when every time is later than now.
    void keepsTen_data()
    {
        QTest::addColumn<int>("dayOffset");
        QTest::newRow("past") << -1;
        QTest::newRow("tomorrow") << 1;
    }
    // The eleventh alarm removes the earliest-timed one, also when every alarm lies ahead of now.
    void keepsTen()
    {
        QFETCH(int, dayOffset);
        PopAlarmList list;
        QAbstractItemModelTester tester(list.Model());
        // Alarm i gets base plus i seconds, so a higher id means a later time; only i == 4 is
        // moved an hour earlier.
        const QDateTime base = QDateTime::currentDateTime().addDays(dayOffset);
        for (int i = 1; i <= 11; ++i) {
            // The fourth received carries the earliest time.
            const QDateTime t = i == 4 ? base.addSecs(-3600) : base.addSecs(i);
            // Each report is passed as a new heap bean, the way a queued report reaches the list.
            list.OnAlarmReport(new CAlarmBean(makeAlarm(i, stamp(t))));
        }
        // A null report must change nothing: after it the list still holds the ten alarms kept
        // from the eleven.
        list.OnAlarmReport(nullptr);
        // Trace: eleven reported, ten kept; Cam 4 at base minus 3600 s is the earliest and is
        // dropped, while Cam 11 at base plus 11 s is the newest and comes first.
        QCOMPARE(list.Alarms().size(), 10);
        QVERIFY(!sources(list.Alarms()).contains(QStringLiteral("Cam 4")));
        QCOMPARE(sources(list.Alarms()).first(), QStringLiteral("Cam 11"));
        // The refresh slot is called directly instead of waiting for the one-second timer;
        // afterwards the model must show all ten rows.
        list.OnRefreshAllDelay();
        QCOMPARE(list.Model()->rowCount(), 10);

        // Two held alarms share the earliest time: the more recently received goes.
        list.ClearAlarms();
        for (int i = 1; i <= 11; ++i) {
            // When Cam 11 arrives, the list holds Cams 1 to 10, with Cams 2 and 6 tied at base
            // minus 7200 s.
            const QDateTime t = (i == 2 || i == 6) ? base.addSecs(-7200) : base.addSecs(i);
            list.OnAlarmReport(new CAlarmBean(makeAlarm(i, stamp(t))));
        }
        QVERIFY(sources(list.Alarms()).contains(QStringLiteral("Cam 2")));
        QVERIFY(!sources(list.Alarms()).contains(QStringLiteral("Cam 6")));
    }

    // Columns as the pop-up shows them, from alarms the service reports.
    void showsReportedAlarms()
    {
        // login returns 0 on success; the service must accept admin before any alarm is raised.
        QCOMPARE(login("admin"), 0);
        PopAlarmList list;
        list.resize(900, 420);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        AlarmRecordViewEx* view = list.View();
        // In the pop-up the Check and Remarks columns are hidden, rows are 36 pixels high, and
        // header section 6 reads Preview.
        QVERIFY(view->isColumnHidden(ALarmRecordModelEx::ColCheck));
        QVERIFY(view->isColumnHidden(ALarmRecordModelEx::ColRemarks));
        QCOMPARE(view->verticalHeader()->defaultSectionSize(), 36);
        QCOMPARE(list.Model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Preview"));
        // Each model reset stands for one refresh of the displayed rows.
        QSignalSpy resets(list.Model(), &QAbstractItemModel::modelReset);
        const QString now = stamp(QDateTime::currentDateTime());
        // Five alarms with identical time, level and source name are raised; all five must be
        // stored, so identical content is not merged.
        for (int i = 0; i < 5; ++i) {
            CAlarmBean a = makeAlarm(0, now, 2);
            a.sourceName = "Fence Camera";
            SvcTesting::RaiseAlarm(a, {});
        }
        // WaitEvents lets the service deliver its queued events; QTRY then polls until all five
        // alarms are held.
        SvcTesting::WaitEvents();
        QTRY_COMPARE(list.Alarms().size(), 5);
        QCOMPARE(resets.count(), 0);   // one refresh, a second after the first alarm
        // QTRY waits out the delayed refresh: five alarms give exactly one reset.
        QTRY_COMPARE(resets.count(), 1);
        QCOMPARE(list.Model()->rowCount(), 5);
        // Column 2 is the source name, column 3 the alarm type text and column 1 the time, exactly
        // as stamp formatted it.
        QCOMPARE(list.Model()->index(0, 2).data().toString(), QStringLiteral("Fence Camera"));
        QCOMPARE(list.Model()->index(0, 3).data().toString(), QStringLiteral("Motion Detection Started"));
        QCOMPARE(list.Model()->index(0, 1).data().toString(), now);

        // Hidden: stored, no timer; shown again: listed.
        list.hide();
        // While the list is hidden, a sixth alarm is stored, but 1.1 s, longer than the one-second
        // delay, passes without a reset. Showing the list again refreshes at once, so the count
        // reaches 2 with no wait.
        SvcTesting::RaiseAlarm(makeAlarm(0, now, 1), {});
        SvcTesting::WaitEvents();
        QTRY_COMPARE(list.Alarms().size(), 6);
        QTest::qWait(1100);
        QCOMPARE(resets.count(), 1);
        list.show();
        QCOMPARE(resets.count(), 2);
        QCOMPARE(list.Model()->rowCount(), 6);

        // A left double-click asks for the alarm records; the header never shows a sort mark.
        QSignalSpy records(&list, &PopAlarmList::showAlarmRecSig);
        // A double-click on the source cell of row 1 must emit showAlarmRecSig exactly once.
        const QRect cell = view->visualRect(list.Model()->index(1, 2));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(records.count(), 1);
        // Pressing header section 2 would usually toggle sorting; the header must still show no
        // sort indicator afterwards.
        QTest::mousePress(view->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(view->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
        QVERIFY(!view->horizontalHeader()->isSortIndicatorShown());
    }

    void letters_data()
    {
        QTest::addColumn<long long>("device");
        QTest::addColumn<QString>("source");
        // Device 999999 is unknown, so the source line is empty; device 160 gives its device name.
        QTest::newRow("unknown device") << 999999LL << QString();
        QTest::newRow("known device") << 160LL << QStringLiteral("Preview Device");
    }
    // One letter per trap, subject and four lines as given; other group-6 events none.
    void letters()
    {
        QFETCH(long long, device);
        QFETCH(QString, source);
        QCOMPARE(login("admin"), 0);
        PopAlarmList list;
        // Two mail-group events that are not traps are raised before the trap; the outbox must
        // still end with a single letter.
        SvcTesting::Raise(EVENT_GROUP_ALARM_MAIL, CEventBean(8, 0, 0));
        SvcTesting::Raise(EVENT_GROUP_ALARM_MAIL, CEventBean(10, 0, 0));
        CAlarmTrapBean trap;
        trap.deviceId = device;
        trap.alarmType = ALARM_TYPE_MOTION_START;
        trap.level = 2;
        trap.alarmTime = "2026-03-01 08:00:12";
        SvcTesting::RaiseMailTrap(trap);
        SvcTesting::WaitEvents();
        // QTRY waits until the mail thread has written the letter into the outbox.
        QTRY_COMPARE(SvcTesting::Outbox().size(), 1);
        const SvcTesting::OutboxLetter l = SvcTesting::Outbox().first();
        QCOMPARE(l.subject, QStringLiteral("Alarm Mail"));
        QCOMPARE(l.contentType, QStringLiteral("text/html; charset=UTF-8"));
        // The four lines are joined with <br>. The trap's level 2 is shown as Level 3: levels are
        // displayed one higher than stored.
        QCOMPARE(QString::fromUtf8(l.body),
                 QStringLiteral("Alarm Time: 2026-03-01 08:00:12<br>Alarm Source: %1<br>Alarm Type: Motion Detection "
                                "Started<br>Alarm Level: Level 3")
                     .arg(source));
        QTest::qWait(1200);   // no second letter follows
        QCOMPARE(SvcTesting::Outbox().size(), 1);
    }

    // Values from outside cannot add markup to the letter.
    void letterEscapesValues()
    {
        CAlarmTrapBean trap;
        trap.alarmTime = "<i>08:00</i>";
        trap.alarmType = ALARM_TYPE_MOTION_START;
        trap.level = 0;
        // LetterBody is called directly with the source name, so no device lookup happens. The
        // characters <, > and & in the time and source come back as entities, and level 0 shows as
        // Level 1.
        QCOMPARE(PopAlarmList::LetterBody(trap, QStringLiteral("Gate <b>&</b>")),
                 QStringLiteral("Alarm Time: &lt;i&gt;08:00&lt;/i&gt;<br>Alarm Source: Gate &lt;b&gt;&amp;&lt;/b&gt;<br>"
                                "Alarm Type: Motion Detection Started<br>Alarm Level: Level 1"));
    }

    // Three traps at once leave in order, about a second apart.
    void lettersPaced()
    {
        QCOMPARE(login("admin"), 0);
        PopAlarmList list;
        // Clearing the journal first means only this test's SendMail calls are timed.
        SvcTesting::ClearJournal();
        for (int level = 0; level < 3; ++level) {
            CAlarmTrapBean trap;
            trap.deviceId = 160;
            trap.alarmType = ALARM_TYPE_MOTION_START;
            trap.level = level;
            trap.alarmTime = "2026-03-01 08:00:12";
            SvcTesting::RaiseMailTrap(trap);
        }
        SvcTesting::WaitEvents();
        // Eight seconds leaves room for three letters spaced about a second apart.
        QTRY_COMPARE_WITH_TIMEOUT(SvcTesting::Outbox().size(), 3, 8000);
        const QList<SvcTesting::OutboxLetter> letters = SvcTesting::Outbox();
        for (int i = 0; i < 3; ++i)
            QVERIFY(letters[i].body.endsWith(QStringLiteral("Level %1").arg(i + 1).toUtf8()));
        QList<qint64> times;
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            if (c.op == QLatin1String("SendMail"))
                times << c.ms;
        QCOMPARE(times.size(), 3);
        // On failure the message prints the three send times.
        QVERIFY2(times[1] - times[0] >= 900 && times[2] - times[1] >= 900,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(times[0]).arg(times[1]).arg(times[2])));
    }

    // Copies still queued for the list when it goes (an alarm, a mail request) go with it.
    void queuedCopiesGoWithList()
    {
        auto* list = new PopAlarmList;
        CAlarmBean alarm = makeAlarm(1, stamp(QDateTime::currentDateTime()));
        // A stack alarm and then a mail event are handed over with Update. The event's third field
        // holds the trap's address as an integer.
        list->Update(&alarm);
        CAlarmTrapBean trap;
        CEventBean mail(9, 0, reinterpret_cast<long long>(&trap));
        list->Update(&mail);
        // The list is deleted before any event loop runs; afterwards not one SendMail call may
        // appear.
        delete list;
        QCOMPARE(SvcTesting::CountCalls("SendMail"), 0);
    }

    // Destroying the list stops the mail thread at once; queued letters go with it.
    void stopsMailThread()
    {
        auto* list = new PopAlarmList;
        // The list's mail thread must already be running once construction finishes.
        SendEmailThread* thread = list->EmailThread();
        QVERIFY(thread->isRunning());
        QElapsedTimer t;
        t.start();
        delete list;
        // Deleting the list must return in under two seconds even with the thread running.
        QVERIFY(t.elapsed() < 2000);
    }

    void preview_data()
    {
        // Each row gives a channel, an alarm time daysBack days ago at secondOfDay seconds past
        // midnight, the expected message text, whether a preview window opens, and whether live
        // video is expected rather than recordings.
        QTest::addColumn<long long>("channel");
        QTest::addColumn<int>("daysBack");
        QTest::addColumn<int>("secondOfDay");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("window");
        QTest::addColumn<bool>("live");
        QTest::newRow("device with recordings") << 160LL << 1 << 12 * 3600 << QString() << true << false;
        QTest::newRow("device without recordings")
            << 160LL << 1 << 10 * 3600 + 30 * 60 << "No recording found within the specified period of time." << true
            << true;
        QTest::newRow("other kind plays live") << 173LL << 1 << 12 * 3600 << QString() << true << true;
        QTest::newRow("offline device") << 171LL << 1 << 12 * 3600 << "The device is offline." << false << true;
        QTest::newRow("unknown device") << 999999LL << 1 << 12 * 3600 << "The device does not exist." << false << true;
    }
    // Preview: recordings around the alarm from devices that keep them, else live video.
    void preview()
    {
        QFETCH(long long, channel);
        QFETCH(int, daysBack);
        QFETCH(int, secondOfDay);
        QFETCH(QString, message);
        QFETCH(bool, window);
        QFETCH(bool, live);
        QCOMPARE(login("admin"), 0);
        PopAlarmList list;
        list.resize(1100, 420);
        list.move(600, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Example: daysBack 1 and secondOfDay 43200 give yesterday at 12:00:00.
        const QDateTime t(QDate::currentDate().addDays(-daysBack), QTime(0, 0).addSecs(secondOfDay));
        list.OnAlarmReport(new CAlarmBean(makeAlarm(7, stamp(t), 1, channel)));
        // Refreshing directly puts the alarm in row 0 before the press.
        list.OnRefreshAllDelay();
        // Clearing the journal here makes the AvSearchRecord check count only calls caused by the
        // press.
        SvcTesting::ClearJournal();
        pressPreview(list.View(), 0);
        // An empty message in the data means no message box may appear.
        QCOMPARE(m_pop->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(list.Model()->PreviewWindows().size(), window ? 1 : 0);
        if (!window)
            return;
        // Preview windows are keyed by channel id.
        WidgetForm* wdt = list.Model()->PreviewWindows().value(channel);
        QVERIFY(wdt && wdt->isVisible());
        CChannelBean chn;
        CDeviceBean dev;
        CServiceManager::GetInstance()->DevGetElement(channel, dev);
        // The window title must be the name of the device looked up for the channel.
        QCOMPARE(wdt->GetTitle(), QString::fromStdString(dev.name));
        // Only channel 160 searches for recordings; the other channels skip the search.
        const bool searched = !calls(QStringLiteral("AvSearchRecord")).isEmpty();
        QCOMPARE(searched, channel == 160);
        // QTRY polls until playing has begun: live rows expect AvPlayLive, and the recording row
        // expects AvRecordPlay.
        QTRY_VERIFY(SvcTesting::CountCalls(live ? QStringLiteral("AvPlayLive") : QStringLiteral("AvRecordPlay"))
                    > 0);
        // The window stays inside the table's height on the screen.
        const QPoint top = list.View()->mapToGlobal(QPoint(0, 0));
        // The window's bottom edge, in global coordinates, is compared with the view's top plus
        // its height.
        QVERIFY(wdt->geometry().bottom() <= top.y() + list.View()->height());

        // Pressing again reuses the window.
        pressPreview(list.View(), 0);
        QCOMPARE(list.Model()->PreviewWindows().size(), 1);
        QCOMPARE(list.Model()->PreviewWindows().value(channel), wdt);

        // Hiding the table closes every preview.
        QPointer<WidgetForm> gone(wdt);
        list.hide();
        QVERIFY(list.Model()->PreviewWindows().isEmpty());
        QTRY_VERIFY(gone.isNull());
    }
};
QV_TEST_CLASS(TestAlarmPopList)

// The "Latest Alarm" tab: 300 newest, level filter, acknowledgement and the sound switch.
class TestAlarmLatest : public QObject
{
    Q_OBJECT
    qvtest::PopCatcher* m_pop = nullptr;
    // The page under test is built in init and deleted in cleanup. A test that deletes it itself
    // sets it to nullptr or builds a replacement.
    AlarmRecordLatest* m_page = nullptr;

    // Raises each alarm through the service and waits for delivery; callers still poll the row
    // count with QTRY.
    void feed(const QList<CAlarmBean>& alarms)
    {
        for (const CAlarmBean& a : alarms)
            SvcTesting::RaiseAlarm(a, {});
        SvcTesting::WaitEvents();
    }
    // Counts the rows the level filter leaves visible, since rowCount also includes hidden rows.
    int visibleRows()
    {
        int n = 0;
        for (int r = 0; r < m_page->Model()->rowCount(); ++r)
            n += m_page->View()->isRowHidden(r) ? 0 : 1;
        return n;
    }
    QPoint cellCentre(int row, int column)
    {
        return m_page->View()->visualRect(m_page->Model()->index(row, column)).center();
    }
    // Gives the position of an alarm id in displayed order, or -1 when it is absent, for checking
    // which rows acknowledgement removed.
    int rowOf(long long id)
    {
        for (int r = 0; r < m_page->Displayed().size(); ++r)
            if (m_page->Displayed()[r].alarmId == id)
                return r;
        return -1;
    }

private slots:
    // Logs in as admin before the page is built, then ResetLatest empties it before it is shown.
    void init()
    {
        resetSite();
        m_pop = new qvtest::PopCatcher;
        QCOMPARE(login("admin"), 0);
        m_page = new AlarmRecordLatest;
        m_page->resize(1200, 600);
        m_page->ResetLatest();
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page));
    }
    void cleanup()
    {
        delete m_page;
        delete m_pop;
    }

    // An alarm copy still queued when the page goes is freed with it.
    void queuedCopyGoesWithPage()
    {
        CAlarmBean alarm = makeAlarm(1, stamp(QDateTime::currentDateTime()));
        // The stack alarm is handed over and the page deleted without running the event loop; the
        // test passes if deletion goes through.
        m_page->Update(&alarm);
        delete m_page;
        // Setting the pointer to null makes cleanup's delete do nothing.
        m_page = nullptr;
    }

    void keeps300NewestFirst()
    {
        QAbstractItemModelTester tester(m_page->Model());
        QSignalSpy resets(m_page->Model(), &QAbstractItemModel::modelReset);
        const QDateTime base = QDateTime::currentDateTime().addDays(-1);
        // Alarm i is base plus i seconds, so id 301 is the newest. Of the 301 reports the oldest,
        // id 1, is dropped, and all of them yield exactly one model reset.
        for (int i = 1; i <= 301; ++i)
            m_page->metaObject()->invokeMethod(m_page, "OnAlarmReport", Q_ARG(CAlarmBean*,
                                               new CAlarmBean(makeAlarm(i, stamp(base.addSecs(i))))));
        QTRY_COMPARE(m_page->Model()->rowCount(), 300);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(m_page->Displayed().first().alarmId, 301LL);
        // Display is newest first: id 301 at the top and id 2 at the bottom.
        QCOMPARE(m_page->Displayed().last().alarmId, 2LL);
        QCOMPARE(m_page->Model()->index(0, 1).data().toString(), stamp(base.addSecs(301)));
    }

    void levelFilter()
    {
        const QString now = stamp(QDateTime::currentDateTime());
        // Levels 0, 1, 1 and 4: unchecking level index 1 hides the two level-1 rows and leaves 2
        // of 4 visible.
        feed({makeAlarm(0, now, 0), makeAlarm(0, now, 1), makeAlarm(0, now, 1), makeAlarm(0, now, 4)});
        QTRY_COMPARE(m_page->Model()->rowCount(), 4);
        CustomCheck* all = m_page->SelectAllCheck();
        AlarmLevelCheck* level2 = m_page->LevelCheck(1);
        // The level check holds a CustomCheck named oCheck with a QCheckBox inside; clicks go to
        // that box at x 5.
        QCOMPARE(level2->findChild<CustomCheck*>("oCheck")->findChild<QCheckBox*>() != nullptr, true);
        QCheckBox* box2 = level2->findChild<QCheckBox*>();
        QTest::mouseClick(box2, Qt::LeftButton, Qt::NoModifier, QPoint(5, box2->height() / 2));
        QVERIFY(!level2->isChecked());
        QVERIFY(!all->isChecked());
        QCOMPARE(visibleRows(), 2);
        QTest::mouseClick(box2, Qt::LeftButton, Qt::NoModifier, QPoint(5, box2->height() / 2));
        // Checking level 1 again, while every other level is still checked, also checks Select
        // All.
        QVERIFY(all->isChecked());
        QCOMPARE(visibleRows(), 4);
        QCheckBox* boxAll = all->findChild<QCheckBox*>();
        // Unchecking Select All clears all five levels and hides every row.
        QTest::mouseClick(boxAll, Qt::LeftButton, Qt::NoModifier, QPoint(5, boxAll->height() / 2));
        QCOMPARE(visibleRows(), 0);
        for (int level = 0; level < 5; ++level)
            QVERIFY(!m_page->LevelCheck(level)->isChecked());

        // The header of the check column checks what is shown; a second press unchecks all.
        QTest::mouseClick(boxAll, Qt::LeftButton, Qt::NoModifier, QPoint(5, boxAll->height() / 2));
        // Select All is switched back on and level 1 off, which leaves the two rows of levels 0
        // and 4 shown.
        QTest::mouseClick(box2, Qt::LeftButton, Qt::NoModifier, QPoint(5, box2->height() / 2));
        QHeaderView* header = m_page->View()->horizontalHeader();
        // The point (5, 5) falls in the header of the check column.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(m_page->Model()->m_listChecked.size(), 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(m_page->Model()->m_listChecked.size(), 2);   // fewer checked than listed: checks again
        QTest::mouseClick(box2, Qt::LeftButton, Qt::NoModifier, QPoint(5, box2->height() / 2));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // With level 1 shown again, all four rows are listed: one header click checks all four,
        // and the next unchecks them all.
        QCOMPARE(m_page->Model()->m_listChecked.size(), 4);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(m_page->Model()->m_listChecked.isEmpty());
    }

    void acknowledge()
    {
        const QString now = stamp(QDateTime::currentDateTime());
        feed({makeAlarm(0, now, 0), makeAlarm(0, now, 1), makeAlarm(0, now, 2)});
        QTRY_COMPARE(m_page->Model()->rowCount(), 3);
        // With nothing checked, the confirm button only shows a message.
        QTest::mouseClick(m_page->ConfirmButton(), Qt::LeftButton);
        QCOMPARE(m_pop->texts(), QStringList{"Please select at least one record."});

        const long long id0 = m_page->Displayed()[0].alarmId;
        const long long id2 = m_page->Displayed()[2].alarmId;
        QTest::mouseClick(m_page->View()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(0, 2));
        // A click on row 0 and a Ctrl-click on row 2 put both ids in m_listChecked; they are
        // sorted before comparing because their order is not fixed.
        QTest::mouseClick(m_page->View()->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(2, 2));
        QList<long long> checked = m_page->Model()->m_listChecked;
        std::sort(checked.begin(), checked.end());
        QCOMPARE(checked, (QList<long long>{std::min(id0, id2), std::max(id0, id2)}));

        // Cancel leaves rows and checks; OK acknowledges both and both rows leave.
        int result = 0;
        long long alsoChecked = 0;   // checked while the dialog is open
        QStringList asked;
        // For as long as it lives, the scoped hook answers dialogs in place of a user. It records
        // the ids the confirm dialog lists, adds alsoChecked to the checks while the dialog is
        // open, and presses OK only when result is 1.
        UiSeam::Scoped answer([&](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            auto* dlg = qobject_cast<AlarmRecordConfirmDlg*>(r.dialog);
            if (!dlg)
                return reply;
            for (long long id : dlg->Alarms())
                asked << QString::number(id);
            if (alsoChecked)
                m_page->Model()->m_listChecked.append(alsoChecked);
            if (result == 1)
                QTest::mouseClick(dlg->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
            // The reply carries the dialog's own result after OK, and 0, as for cancel, otherwise.
            reply.result = result == 1 ? dlg->result() : 0;
            return reply;
        });
        // With result 0 the dialog is cancelled: all three rows and both checks stay.
        QTest::mouseClick(m_page->ConfirmButton(), Qt::LeftButton);
        QCOMPARE(m_page->Model()->rowCount(), 3);
        QCOMPARE(m_page->Model()->m_listChecked.size(), 2);
        result = 1;
        SvcTesting::ClearJournal();
        // With OK, a single AlarmCheck call carries both ids, the acknowledged rows leave so 3
        // becomes 1, and the checks are cleared.
        QTest::mouseClick(m_page->ConfirmButton(), Qt::LeftButton);
        QCOMPARE(calls("AlarmCheck").size(), 1);
        QVERIFY(calls("AlarmCheck").first().contains(QString::number(id0)));
        QVERIFY(calls("AlarmCheck").first().contains(QString::number(id2)));
        QCOMPARE(m_page->Model()->rowCount(), 1);
        QVERIFY(m_page->Model()->m_listChecked.isEmpty());

        // A double-click acknowledges exactly its own row, whatever else is checked.
        const QString later = stamp(QDateTime::currentDateTime().addSecs(5));
        // Two later alarms sort above the one that is left, making 3 rows; row 0 is kept and row 1
        // is the target.
        feed({makeAlarm(0, later, 3), makeAlarm(0, later, 4)});
        QTRY_COMPARE(m_page->Model()->rowCount(), 3);
        asked.clear();
        const long long keep = m_page->Displayed()[0].alarmId;
        const long long target = m_page->Displayed()[1].alarmId;
        SvcTesting::ClearJournal();
        QTest::mouseClick(m_page->View()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(1, 2));
        alsoChecked = keep;
        // The click checks the target, and the hook checks row 0 while the dialog is open; even
        // so, only the target is asked about and removed.
        QTest::mouseDClick(m_page->View()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(1, 2));
        QCOMPARE(asked, QStringList{QString::number(target)});
        QCOMPARE(rowOf(target), -1);
        QVERIFY(rowOf(keep) >= 0);
        QCOMPARE(m_page->Model()->rowCount(), 2);
    }

    void doubleClickNeedsPermission()
    {
        // The page is rebuilt after logging in as operator2, for whom
        // SessionQueryUserPermission(31) returns 0; the confirm button then starts disabled.
        delete m_page;
        QCOMPARE(login("operator2"), 0);
        QCOMPARE(CServiceManager::GetInstance()->SessionQueryUserPermission(31), 0);
        m_page = new AlarmRecordLatest;
        m_page->resize(1200, 600);
        m_page->ResetLatest();
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page));
        QVERIFY(!m_page->ConfirmButton()->isEnabled());
        feed({makeAlarm(0, stamp(QDateTime::currentDateTime()), 1)});
        QTRY_COMPARE(m_page->Model()->rowCount(), 1);
        int dialogs = 0;
        UiSeam::Scoped answer([&](const UiSeam::Request&) {
            ++dialogs;
            return UiSeam::Reply();
        });
        QSignalSpy dbl(m_page->View(), &QAbstractItemView::doubleClicked);
        QTest::mouseClick(m_page->View()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(0, 2));
        // The double-click still reaches the view once, but no dialog opens: only the permission
        // message appears and the row stays.
        QTest::mouseDClick(m_page->View()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(0, 2));
        QCOMPARE(dbl.count(), 1);
        QCOMPARE(dialogs, 0);
        QCOMPARE(m_pop->texts(), QStringList{"You do not have permission for this operation."});
        QCOMPARE(m_page->Model()->rowCount(), 1);
    }

    void resetClearsChecks()
    {
        feed({makeAlarm(0, stamp(QDateTime::currentDateTime()), 1)});
        QTRY_COMPARE(m_page->Model()->rowCount(), 1);
        // Fills the check and no-picture lists and unchecks level 3, so ResetLatest can be seen
        // clearing each of them and emitting ResetCtrlSignal once.
        m_page->Model()->m_listChecked = {m_page->Displayed()[0].alarmId};
        m_page->Model()->m_listNoPicture = {m_page->Displayed()[0].alarmId};
        m_page->LevelCheck(3)->setChecked(false);
        QSignalSpy reset(m_page, &AlarmRecordLatest::ResetCtrlSignal);
        m_page->ResetLatest();
        QCOMPARE(m_page->Model()->rowCount(), 0);
        QVERIFY(m_page->Model()->m_listChecked.isEmpty());
        QVERIFY(m_page->Model()->m_listNoPicture.isEmpty());
        QVERIFY(m_page->LevelCheck(3)->isChecked());
        QCOMPARE(reset.count(), 1);
    }

    // The switch writes section 200 inverted; the look follows what the service reports.
    void soundSwitch()
    {
        CServiceManager* svc = CServiceManager::GetInstance();
        CAlarmParam before;
        svc->GetSysConfig(SYS_CFG_ALARM, &before);
        // In the reset site sound starts enabled, and the button shows the on images.
        QVERIFY(before.nEnableSound != 0);
        QVERIFY(m_page->SoundButton()->styleSheet().contains(QLatin1String("sound_on_normal")));
        QTest::mouseClick(m_page->SoundButton(), Qt::LeftButton);
        CAlarmParam after;
        svc->GetSysConfig(SYS_CFG_ALARM, &after);
        // The click writes nEnableSound 0 at once and leaves nPlayBeforeSec unchanged.
        QCOMPARE(after.nEnableSound, 0);
        QCOMPARE(after.nPlayBeforeSec, before.nPlayBeforeSec);
        // The button's look stays until the service's change event is delivered; after WaitEvents
        // it switches to the off images.
        QVERIFY(m_page->SoundButton()->styleSheet().contains(QLatin1String("sound_on_normal")));
        SvcTesting::WaitEvents();
        QTRY_VERIFY(m_page->SoundButton()->styleSheet().contains(QLatin1String("sound_off_normal")));
        QVERIFY(m_page->SoundButton()->styleSheet().contains(QLatin1String("sound_off_active")));
    }
};
QV_TEST_CLASS(TestAlarmLatest)

// The level drop-down, which no page places.
class TestAlarmLevelComboBox : public QObject
{
    Q_OBJECT
private slots:
    void levels()
    {
        AlarmLevelComboBox box;
        QList<int> levels;
        // All levels 0 to 4 start checked; the line edit shows them one higher, each followed by
        // "; ".
        box.GetCheckedLevels(levels);
        QCOMPARE(levels, (QList<int>{0, 1, 2, 3, 4}));
        QCOMPARE(box.lineEdit()->text(), QStringLiteral("1; 2; 3; 4; 5; "));
        QVERIFY(box.lineEdit()->isReadOnly());
        // The item widget in row 3 is the level-3 check, shown as 4, and its frame style uses
        // rgb(255,120,0).
        auto* level3 = qobject_cast<AlarmLevelCheck*>(box.List()->itemWidget(box.List()->item(3)));
        QVERIFY(level3);
        QCOMPARE(level3->findChild<QFrame*>("frame")->styleSheet().contains(QLatin1String("rgb(255,120,0)")), true);
        level3->setChecked(false);   // from code: no click, nothing follows
        QVERIFY(box.SelectAllCheck()->isChecked());
        // Calling the slot by hand recomputes everything: Select All goes off, the text drops 4,
        // and the levels become 0, 1, 3 and 4.
        box.OnCheckStateChanged();
        QVERIFY(!box.SelectAllCheck()->isChecked());
        QCOMPARE(box.lineEdit()->text(), QStringLiteral("1; 2; 4; 5; "));
        box.GetCheckedLevels(levels);
        QCOMPARE(levels, (QList<int>{0, 1, 3, 4}));
        // Checking none empties both the text and the level list; checking all restores the full
        // text.
        box.OncheckAll(false);
        QCOMPARE(box.lineEdit()->text(), QString());
        box.GetCheckedLevels(levels);
        QVERIFY(levels.isEmpty());
        box.OncheckAll(true);
        QCOMPARE(box.lineEdit()->text(), QStringLiteral("1; 2; 3; 4; 5; "));
    }
};
QV_TEST_CLASS(TestAlarmLevelComboBox)

// The alarm-linked live view window.
class TestAlarmViewWidget : public QObject
{
    Q_OBJECT
    qvtest::PopCatcher* m_pop = nullptr;

    // Builds link beans with actionType 1, taking the channel and play seconds from each pair.
    static std::list<CLinkLiveBean> links(const QList<QPair<CHN_ID, int>>& items)
    {
        std::list<CLinkLiveBean> out;
        for (const auto& i : items) {
            CLinkLiveBean l;
            l.linkChannel = i.first;
            l.actionType = 1;
            l.playSeconds = i.second;
            out.push_back(l);
        }
        return out;
    }
    // An event 42 handed over as the observer's queued copy would be.
    static void report(AlarmViewWidget& w, const CAlarmBean& alarm, const std::list<CLinkLiveBean>& l)
    {
        // The event's second and third fields carry a new alarm and a new link list as integers,
        // and OnReportEvent is called directly.
        auto* list = new QList<CLinkLiveBean>(l.begin(), l.end());
        w.OnReportEvent(new CEventBean(42, reinterpret_cast<long long>(new CAlarmBean(alarm)),
                                       reinterpret_cast<long long>(list)));
    }

private slots:
    void init()
    {
        resetSite();
        m_pop = new qvtest::PopCatcher;
        QCOMPARE(login("admin"), 0);
    }
    void cleanup() { delete m_pop; }

    // Three links of 10, 20 and 30 s: four panes, each stopped after its duration.
    void playsLinkedChannels()
    {
        AlarmViewWidget w(5, nullptr);
        w.ResetView();
        QAbstractItemModelTester srcTester(w.SrcModel());
        QAbstractItemModelTester linkTester(w.LinkModel());
        QSignalSpy announced(&w, &AlarmViewWidget::show_alarm_view);
        w.show();
        QCOMPARE(w.Form()->titleWidget->GetTitle(), QStringLiteral("Alarm-triggered View"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Alarm Triggered Live Video"));
        SvcTesting::ClearJournal();
        // RaiseLinkedAlarm returns the alarm as stored, and the window must show its id as the
        // current alarm.
        const CAlarmBean stored = SvcTesting::RaiseLinkedAlarm(
            makeAlarm(0, stamp(QDateTime::currentDateTime()), 1, 173), links({{170, 10}, {172, 20}, {173, 30}}));
        SvcTesting::WaitEvents();
        QTRY_COMPARE(w.LinkedChannels().size(), 3);
        QCOMPARE(announced.count(), 1);
        QCOMPARE(w.CurrentAlarm().alarmId, stored.alarmId);
        // Three linked channels select the four-pane layout.
        QCOMPARE(w.Form()->oVideoPlay->CurLayout(), VIDEO_LAYOUT_4);
        QStringList rows;
        for (int r = 0; r < w.LinkModel()->rowCount(); ++r)
            rows << w.LinkModel()->index(r, 0).data().toString() + QLatin1Char(' ')
                    + w.LinkModel()->index(r, 1).data().toString();
        // Link rows are numbered from 1 and carry the channel names in link order.
        QCOMPARE(rows, (QStringList{"1 Parking Entry", "2 Level -1 Camera", "3 Fence Camera"}));
        QCOMPARE(w.SrcModel()->index(0, 0).data().toString(), QStringLiteral("Cam 0"));
        QTRY_COMPARE(SvcTesting::CountCalls(QStringLiteral("AvPlayLive")), 3);
        for (int pane = 0; pane < 3; ++pane)
            QTRY_VERIFY(w.Form()->oVideoPlay->Pane(pane)->GetPlayStatus().playType != VIDEO_PLAY_NONE);

        // Drive the ticks by hand: the window's own timer is held off.
        QTimer* timer = w.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(timer && timer->isActive());
        timer->start(3600 * 1000);
        SvcTesting::ClearJournal();
        const QList<int> expected{10, 20, 30};
        for (int tick = 1; tick <= 30; ++tick) {
            w.OnTimeout();
            // Each call stands for one second: tick 10 stops channel 170, tick 20 channel 172 and
            // tick 30 channel 173, so the stop count is 1, 2 and 3 at those ticks.
            const int stopped = tick >= 30 ? 3 : tick >= 20 ? 2 : tick >= 10 ? 1 : 0;
            if (expected.contains(tick))
                QTRY_COMPARE(SvcTesting::CountCalls(QStringLiteral("AvStopPlay")), stopped);
        }
        QCOMPARE(calls(QStringLiteral("AvStopPlay")).size(), 3);
        // Once the last pane has stopped, the timer is off.
        QVERIFY(!w.IsTimerActive());
    }

    // 300 alarms at most; a repeated identifier once; only the low 32 bits alike: two alarms.
    // The window's panes wait until it is first shown and its layout chooser until first opened;
    // a layout picked there reaches the window's grid.
    void gridAndChooserMadeWhenUsed()
    {
        AlarmViewWidget w(5, nullptr);
        // Before show, no VideoPlay or PlayCtrlLayout exists. Showing creates four panes,
        // btnLayout creates the chooser, and Screen16 switches to the 16-pane layout with 16
        // panes.
        QVERIFY(w.findChildren<VideoPlay*>().isEmpty());
        QVERIFY(!w.findChild<PlayCtrlLayout*>());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.findChildren<VideoPlay*>().size(), 4);
        QTest::mouseClick(w.Form()->btnLayout, Qt::LeftButton);
        PlayCtrlLayout* chooser = w.findChild<PlayCtrlLayout*>();
        QVERIFY(chooser && chooser->isVisible());
        QCOMPARE(w.LayoutPopup(), chooser);
        QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("Screen16")), Qt::LeftButton);
        QCOMPARE(w.Form()->oVideoPlay->CurLayout(), VIDEO_LAYOUT_16);
        QCOMPARE(w.findChildren<VideoPlay*>().size(), 16);
    }

    void keepsAlarms()
    {
        AlarmViewWidget w(5, nullptr);
        // With link video off, reports only store alarms and play nothing.
        w.m_bShowLinkVideo = false;
        const QString now = stamp(QDateTime::currentDateTime());
        for (int i = 1; i <= 301; ++i)
            report(w, makeAlarm(i, now), links({{173, 10}}));
        QCOMPARE(w.Alarms().size(), 300);
        // Newest first: after 301 reports the ids run from 301 down to 2.
        QCOMPARE(w.Alarms().last().alarmId, 2LL);
        // Reporting id 301 again does not add a second entry.
        report(w, makeAlarm(301, now), links({{173, 10}}));
        QCOMPARE(w.Alarms().size(), 300);
        // 301 + 2^32, which is 4294967597, shares its low 32 bits with 301 but counts as a new
        // alarm: it goes in front while the count stays at 300.
        report(w, makeAlarm(301 + (1LL << 32), now), links({{173, 10}}));
        QCOMPARE(w.Alarms().size(), 300);
        QCOMPARE(w.Alarms().first().alarmId, 301 + (1LL << 32));
        // OnRefresh fills the source model with all 300 alarms, and ResetView later empties it.
        w.OnRefresh();
        QCOMPARE(w.SrcModel()->rowCount(), 300);
        QVERIFY(w.LinkedChannels().isEmpty());   // "Display Link Video" off: nothing played
        w.ResetView();
        QCOMPARE(w.SrcModel()->rowCount(), 0);
    }

    // "Lock Current Live View": new alarms are listed, the grid keeps playing what it plays.
    void lockedLiveView()
    {
        AlarmViewWidget w(5, nullptr);
        w.ResetView();
        w.show();
        const QString now = stamp(QDateTime::currentDateTime());
        report(w, makeAlarm(11, now), links({{170, 60}}));
        QTRY_COMPARE(w.LinkedChannels(), QList<CHN_ID>{170});
        QTRY_VERIFY(SvcTesting::CountCalls(QStringLiteral("AvPlayLive")) >= 1);
        // Checking ckRefresh locks the view and stops the timer.
        QTest::mouseClick(w.Form()->ckRefresh->findChild<QCheckBox*>(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(w.Form()->ckRefresh->isChecked());
        QVERIFY(!w.IsTimerActive());
        SvcTesting::ClearJournal();
        QSignalSpy resets(w.SrcModel(), &QAbstractItemModel::modelReset);
        // Alarm 12 is listed, giving 2 rows after one reset, but alarm 11 stays current and no
        // live play starts within 100 ms.
        report(w, makeAlarm(12, now), links({{172, 10}}));
        QTRY_COMPARE(resets.count(), 1);
        QCOMPARE(w.SrcModel()->rowCount(), 2);
        QCOMPARE(w.CurrentAlarm().alarmId, 11LL);
        QCOMPARE(w.LinkedChannels(), QList<CHN_ID>{170});
        QTest::qWait(100);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvPlayLive")), 0);

        // Clicking the listed alarm replays it even so.
        const QRect cell = w.Form()->srcDevTable->visualRect(w.SrcModel()->index(0, 1));
        // Clicking row 0, the newer alarm 12, makes it current and plays its linked channel 172.
        QTest::mouseClick(w.Form()->srcDevTable->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(w.CurrentAlarm().alarmId, 12LL);
        QCOMPARE(w.LinkedChannels(), QList<CHN_ID>{172});
    }

    void locateOnMap()
    {
        AlarmViewWidget w(5, nullptr);
        w.ResetView();
        QVERIFY(!w.Form()->btnGotoMap->isHidden());
        QSignalSpy locate(&w, &AlarmViewWidget::locate_chn_on_map);
        // With no current alarm, nothing is emitted and no message is shown.
        w.on_btnGotoMap_clicked();   // no current alarm
        QVERIFY(locate.isEmpty());
        QVERIFY(m_pop->isEmpty());
        w.m_bShowLinkVideo = false;
        // An alarm on source 171 of the net-disconnect type cannot be located, so the button shows
        // a message instead.
        report(w, makeAlarm(21, stamp(QDateTime::currentDateTime()), 0, 171, ALARM_TYPE_NET_DISCONNECT), {});
        QTest::mouseClick(w.Form()->btnGotoMap, Qt::LeftButton);
        QCOMPARE(m_pop->texts(), QStringList{"Cannot locate device on map."});
        // A channel id with 5 in its high 32 bits and 140 in its low bits, 21474836620 in all,
        // reaches the signal whole.
        const CHN_ID wide = (5LL << 32) | 140;
        report(w, makeAlarm(22, stamp(QDateTime::currentDateTime()), 0, wide), {});
        QTest::mouseClick(w.Form()->btnGotoMap, Qt::LeftButton);
        QCOMPARE(locate.count(), 1);
        QCOMPARE(locate.first().first().value<CHN_ID>(), wide);
    }
};
QV_TEST_CLASS(TestAlarmViewWidget)

// SendMail writes letters to the outbox: headers, order, no password anywhere.
class TestAlarmMailOutbox : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        resetSite();
        SvcTesting::ClearOutbox();
        QCOMPARE(login("admin"), 0);
    }

    void letterFile()
    {
        CServiceManager* svc = CServiceManager::GetInstance();
        CEmailParam mail;
        mail.strSmtpServer = "smtp.example.org";
        mail.nUseAuth = 1;
        mail.strUserName = "alarms";
        mail.strPassword = "S3cret-Mail-Pw";
        mail.strSender = "alarms@example.org";
        mail.strRecipient1 = "ops@example.org";
        mail.strRecipient3 = "chief@example.org\r\nBcc: evil@example.org";
        // Recipient 3, like the first letter's subject below, holds a CR LF followed by a Bcc
        // line.
        QCOMPARE(svc->SetSysConfig(SYS_CFG_EMAIL, &mail), 0);
        CEmailLetter first;
        first.strSubject = "Alarm Mail\r\nBcc: evil@example.org";
        first.strContent = "<b>one</b>";
        CEmailLetter second;
        second.strSubject = QStringLiteral("Alarme déclenchée").toUtf8().toStdString();
        second.strContent = "two";
        SvcTesting::ClearJournal();
        // Two sends write two .eml files whose names sort in send order.
        QCOMPARE(svc->SendMail(first), 0);
        QCOMPARE(svc->SendMail(second), 0);
        const QList<SvcTesting::OutboxLetter> out = SvcTesting::Outbox();
        QCOMPARE(out.size(), 2);
        QVERIFY(out[0].fileName < out[1].fileName);
        QVERIFY(out[0].fileName.endsWith(QLatin1String(".eml")));
        QCOMPARE(out[0].from, QStringLiteral("alarms@example.org"));
        // Recipients are joined with ", ", and each CR LF in a header value turns into two spaces,
        // as the expected To and Subject show.
        QCOMPARE(out[0].to, QStringLiteral("ops@example.org, chief@example.org  Bcc: evil@example.org"));
        QCOMPARE(out[0].subject, QStringLiteral("Alarm Mail  Bcc: evil@example.org"));
        QCOMPARE(out[0].body, QByteArray("<b>one</b>"));
        QVERIFY(!out[0].date.isEmpty());
        // A non-ASCII subject is written as a MIME encoded word holding the base64 of its UTF-8
        // bytes.
        QCOMPARE(out[1].subject, QStringLiteral("=?UTF-8?B?%1?=")
                                     .arg(QString::fromLatin1(QStringLiteral("Alarme déclenchée").toUtf8().toBase64())));
        // The password is written nowhere: not in the letters, the journal or the log.
        QDir box(QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + QStringLiteral("outbox"));
        // Every file in the outbox folder under the default data path must lack the configured
        // password, hold a blank line ending its headers, and have no header line that starts with
        // Bcc.
        for (const QString& n : box.entryList(QDir::Files)) {
            QFile f(box.filePath(n));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray all = f.readAll();
            QVERIFY(!all.contains("S3cret-Mail-Pw"));
            QVERIFY(all.count("\r\n\r\n") >= 1);
            QVERIFY(!all.left(all.indexOf("\r\n\r\n")).contains("\nBcc:"));
        }
        // The journal arguments and the log lines must not contain the password either.
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            QVERIFY(!c.args.contains(QLatin1String("S3cret-Mail-Pw")));
        for (const SvcTesting::LogEntry& l : SvcTesting::LogLines())
            QVERIFY(!l.text.contains(QLatin1String("S3cret-Mail-Pw")));
    }
};
QV_TEST_CLASS(TestAlarmMailOutbox)

#include "tst_alarm_popup.moc"
