/*
 * Tests the frame's status bar: its buttons and tooltips, the logged-in user's name, the task and
 * recording-download windows it toggles, and the animation that replaces the task button while
 * downloads are pending. init builds and shows a new FrameStatue and waits until it is exposed;
 * cleanup logs out and deletes it. Download states reach the bar through the service's event path.
 * report raises an event, waits until the service has delivered it, and then runs the task
 * window's queued calls, so checks right after report see the result.
 */
#include "qv_test.h"
#include "frame_statue.h"
#include "multi_download_window.h"
#include "panelctrl_btn.h"
#include "pop_info.h"
#include "shell_testutil.h"
#include "task_window.h"
#include "svc_testing.h"
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace shelltest;

// The login dialog's favourites signals.
class LoginSignals : public QObject
{
    Q_OBJECT
signals:
    void hide_collect(bool hide);
    void hide_chn_col_btn(bool hide);
};

class TestFrameStatue : public QObject
{
    Q_OBJECT

    FrameStatue* m_bar = nullptr;
    // Finds a child button by object name, the names checked in form; the result is null if there
    // is none.
    QPushButton* button(const char* name) { return m_bar->findChild<QPushButton*>(QLatin1String(name)); }

    // Renames a demo user in the store, as an administrator would have named it.
    static void renameUser(const QString& from, const QString& to)
    {
        // A named connection keeps this one apart from the default connection. The block closes it
        // before removeDatabase.
        const QString conn = QStringLiteral("statue_test");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
            db.setDatabaseName(SvcTesting::StorePath());
            QVERIFY(db.open());
            QSqlQuery q(db);
            q.prepare(QStringLiteral("UPDATE users SET name = ? WHERE name = ?"));
            q.addBindValue(to);
            q.addBindValue(from);
            QVERIFY(q.exec());
            QCOMPARE(q.numRowsAffected(), 1);
        }
        QSqlDatabase::removeDatabase(conn);
    }

    // A download task report (event 69, sub-kind 1) as the service raises it, delivered to
    // the task window's GUI-thread slot.
    static void report(TaskWindow* tasks, quint32 taskId, int state)
    {
        CDownloadTaskBean t;
        t.taskId = taskId;
        t.state = state;
        t.chnId = 110;
        SvcTesting::Raise(EVENT_GROUP_DOWNLOAD,
                          CEventBean(69, 0, static_cast<long long>(reinterpret_cast<quintptr>(&t)), 1));
        SvcTesting::WaitEvents();
        // Runs the queued slot calls posted to the task window, so its GUI-thread slot has acted
        // before report returns.
        QCoreApplication::sendPostedEvents(tasks, QEvent::MetaCall);
    }

private slots:
    void init()
    {
        resetSite();
        m_bar = new FrameStatue(nullptr);
        m_bar->resize(900, 40);
        m_bar->show();
        // Waiting for exposure makes the isVisible checks and the mouse clicks act on a mapped
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(m_bar));
    }
    void cleanup()
    {
        CServiceManager::GetInstance()->SessionLogout();
        delete m_bar;
        m_bar = nullptr;
    }

    void form()
    {
        QCOMPARE(m_bar->ui->alarmBtn->objectName(), QStringLiteral("FrameAlarm"));
        QCOMPARE(m_bar->ui->downBtn->objectName(), QStringLiteral("FrameTask"));
        QCOMPARE(m_bar->ui->multiDownBtn->objectName(), QStringLiteral("MultiDown"));
        QCOMPARE(m_bar->ui->alarmBtn->toolTip(), QStringLiteral("Latest Alarm"));
        QCOMPARE(m_bar->ui->downBtn->toolTip(), QStringLiteral("Task Management"));
        QCOMPARE(m_bar->ui->multiDownBtn->toolTip(), QStringLiteral("Recording Download"));
        QVERIFY(!m_bar->ui->InfoBtn->isVisible());
        QVERIFY(!m_bar->ui->lblDownloading->isVisible());
        QVERIFY(m_bar->ui->lblDownloading->movie()->isValid());
        QVERIFY(m_bar->GetTaskWindow()->isHidden());
        QVERIFY(m_bar->GetMultiDownloadWindow()->isHidden());
        // Nobody logged in: the query gives an empty record.
        QCOMPARE(m_bar->ui->user->text(), QString());
    }

    // The recording download window is made when first opened, and still follows the
    // favourites flag of a login that came before it.
    void downloadWindowMadeOnFirstUse_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::newRow("favourites readable") << true;
        QTest::newRow("favourites not readable") << false;
    }
    void downloadWindowMadeOnFirstUse()
    {
        QFETCH(bool, readable);
        LoginSignals login;
        m_bar->ConnectLoginSignals(&login);
        emit login.hide_collect(readable);
        emit login.hide_chn_col_btn(readable);
        // The download window does not exist before its button is first clicked.
        QVERIFY(!m_bar->findChild<MultiDownloadWindow*>());
        QTest::mouseClick(m_bar->ui->multiDownBtn, Qt::LeftButton);
        auto* window = m_bar->findChild<MultiDownloadWindow*>();
        QVERIFY(window);
        QCOMPARE(m_bar->GetMultiDownloadWindow(), window);
        QVERIFY(window->isVisible());
        // isVisibleTo checks the button's own visibility inside the window. The button shows
        // exactly when the last flag sent was true.
        QCOMPARE(window->ui->btnCollect->isVisibleTo(window), readable);
        // A later login reaches the window directly.
        emit login.hide_collect(!readable);
        QCOMPARE(window->ui->btnCollect->isVisibleTo(window), !readable);
        // A second click on the same button hides the window again.
        QTest::mouseClick(m_bar->ui->multiDownBtn, Qt::LeftButton);
        QVERIFY(window->isHidden());
    }

    void userName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("ascii") << QStringLiteral("operator1");
        QTest::newRow("non-ascii") << QStringLiteral("Zoë 操作员");
        QTest::newRow("markup") << QStringLiteral("<b>op</b>");
    }
    void userName()
    {
        QFETCH(QString, name);
        // operator1 exists in the demo store; every other name is given to that user first.
        if (name != QLatin1String("operator1"))
            renameUser(QStringLiteral("operator1"), name);
        QCOMPARE(CServiceManager::GetInstance()->SessionLogin(name.toUtf8().constData(), demoPassword(), 0), 0);
        m_bar->UpdateUserName();
        QCOMPARE(m_bar->ui->user->text(), name);
        // Plain text keeps a name such as <b>op</b> from being rendered as markup.
        QCOMPARE(m_bar->ui->user->textFormat(), Qt::PlainText);
    }

    void toggleWindows_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<bool>("taskWindow");
        QTest::newRow("task") << QStringLiteral("FrameTask") << true;
        QTest::newRow("download") << QStringLiteral("MultiDown") << false;
    }
    void toggleWindows()
    {
        QFETCH(QString, buttonName);
        QFETCH(bool, taskWindow);
        QWidget* window = taskWindow ? static_cast<QWidget*>(m_bar->GetTaskWindow())
                                     : static_cast<QWidget*>(m_bar->GetMultiDownloadWindow());
        QWidget* other = taskWindow ? static_cast<QWidget*>(m_bar->GetMultiDownloadWindow())
                                    : static_cast<QWidget*>(m_bar->GetTaskWindow());
        QSignalSpy spy(m_bar, &FrameStatue::hide_frame_pop);
        QPushButton* b = button(buttonName.toLatin1().constData());
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(window->isVisible());
        QVERIFY(other->isHidden());
        // Opening a window hides the other one and emits hide_frame_pop once; closing it emits
        // nothing.
        QCOMPARE(spy.count(), 1);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(window->isHidden());
        QCOMPARE(spy.count(), 1);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(window->isVisible());
        QCOMPARE(spy.count(), 2);
        window->hide();
    }

    void viewTaskRequest()
    {
        QSignalSpy spy(m_bar, &FrameStatue::hide_frame_pop);
        TaskWindow* tasks = m_bar->GetTaskWindow();
        // show_task opens the task window at the given tab and emits hide_frame_pop.
        emit PopInfo::GetInstance()->show_task(2);
        QVERIFY(tasks->isVisible());
        QCOMPARE(tasks->CurrentTab(), 2);
        QCOMPARE(spy.count(), 1);
        // Already open: switches the tab and asks again; an unknown tab keeps the current one.
        emit PopInfo::GetInstance()->show_task(1);
        QCOMPARE(tasks->CurrentTab(), 1);
        emit PopInfo::GetInstance()->show_task(7);
        QCOMPARE(tasks->CurrentTab(), 1);
        QVERIFY(tasks->isVisible());
        // Each show_task emits again, the unknown tab 7 included, so there are three emissions in
        // all.
        QCOMPARE(spy.count(), 3);
        tasks->hide();
    }

    void downloadIndicator()
    {
        TaskWindow* tasks = m_bar->GetTaskWindow();
        QLabel* anim = m_bar->ui->lblDownloading;
        QPushButton* taskBtn = m_bar->ui->downBtn;
        report(tasks, 7, 3);   // waiting
        QVERIFY(!taskBtn->isVisible());
        // A waiting task swaps the task button for the animation.
        QVERIFY(anim->isVisible());
        // A press on the animation opens and closes the task window as the button would.
        QSignalSpy spy(m_bar, &FrameStatue::hide_frame_pop);
        // Any mouse button toggles: the right press opens the task window and the left press
        // closes it, with one emission only for the opening.
        QTest::mousePress(anim, Qt::RightButton);
        QVERIFY(tasks->isVisible());
        QCOMPARE(spy.count(), 1);
        QTest::mousePress(anim, Qt::LeftButton);
        QVERIFY(tasks->isHidden());
        QCOMPARE(spy.count(), 1);
        report(tasks, 7, 0);   // running
        QVERIFY(anim->isVisible());
        report(tasks, 7, 1);   // finished
        // Once the task is finished, the button comes back and the animation hides.
        QVERIFY(taskBtn->isVisible());
        QVERIFY(!anim->isVisible());
    }

    void hiddenBarSwapsNothing()
    {
        TaskWindow* tasks = m_bar->GetTaskWindow();
        m_bar->hide();
        // A report while the bar is hidden swaps nothing, so after showing it the button is still
        // there.
        report(tasks, 1, 3);
        m_bar->show();
        QVERIFY(m_bar->ui->downBtn->isVisible());
        QVERIFY(!m_bar->ui->lblDownloading->isVisible());
        // The next update after the bar is shown again follows the download state.
        report(tasks, 2, 3);
        QVERIFY(!m_bar->ui->downBtn->isVisible());
        QVERIFY(m_bar->ui->lblDownloading->isVisible());
    }
};

QV_TEST_CLASS(TestFrameStatue)
#include "tst_frame_statue.moc"
