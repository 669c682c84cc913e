/*
 * Checks the hosts that run background jobs: WaitTaskWidget, WaitTaskDialog and PageForm. A
 * TaskThread's DoTask runs on a worker thread, and OnTaskResult gets its value on the GUI thread.
 * While a job runs, the host shows a WaitWidget overlay and refuses close events. GatedThread
 * blocks on a semaphore so each test decides when its job ends. JobTrace and ResultSink are held
 * by shared_ptr so they can still be read after the thread or host is deleted. Further tests cover
 * which windows get covered, where the overlay places its animation, destroying a host mid-job and
 * the Celebrate overlay.
 */
#include "qv_test.h"
#include "page_form.h"
#include "svc_testing.h"
#include "task_thread.h"
#include "wait_celebrate.h"
#include "wait_taskdialog.h"
#include "wait_taskwidget.h"
#include "wait_widget.h"
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QSemaphore>
#include <atomic>
#include <memory>

namespace {

// What a job did, kept outside the thread object so that it can be read after deletion.
struct JobTrace
{
    // Set as soon as DoTask starts; atomic because the worker thread writes it while the GUI
    // thread polls it.
    std::atomic<bool> ran{false};
    // True when DoTask ran on a thread other than the application's main thread.
    std::atomic<bool> onWorker{false};
};

class GatedThread : public TaskThread
{
public:
    GatedThread(int result, QSemaphore* gate, std::shared_ptr<JobTrace> trace)
        : m_result(result), m_gate(gate), m_trace(std::move(trace))
    {
    }

protected:
    int DoTask() override
    {
        m_trace->ran = true;
        m_trace->onWorker = QThread::currentThread() != qApp->thread();
        // A null gate lets the job return at once; otherwise it blocks until the test releases one
        // permit.
        if (m_gate)
            m_gate->acquire();
        return m_result;
    }

private:
    int m_result;
    QSemaphore* m_gate;
    std::shared_ptr<JobTrace> m_trace;
};

struct ResultSink
{
    QList<int> results;
    QList<bool> onGui;
};

// Host adds a recording OnTaskResult to any host class; the constructor passes every argument
// after the sink on to the base class.
template <class Base>
class Host : public Base
{
public:
    template <class... A>
    Host(std::shared_ptr<ResultSink> sink, A... a) : Base(a...), m_sink(std::move(sink))
    {
    }
    // Optional hook run after the result is recorded; it gets the thread that produced the result.
    std::function<void(TaskThread*)> onResult;

protected:
    void OnTaskResult(int result, TaskThread* thread) override
    {
        m_sink->results << result;
        // Records whether delivery happened on the GUI thread, which the test expects to be true.
        m_sink->onGui << (QThread::currentThread() == qApp->thread());
        if (onResult)
            onResult(thread);
    }

private:
    std::shared_ptr<ResultSink> m_sink;
};

using WidgetHost = Host<WaitTaskWidget>;
using DialogHost = Host<WaitTaskDialog>;

// A page with an empty RefreshPage that records its results.
class TestPage : public PageForm
{
public:
    void RefreshPage() override {}
    QList<int> results;

protected:
    void OnTaskResult(int result, TaskThread*) override { results << result; }
};

WaitWidget* overlayOf(QWidget* w)
{
    // Only direct children are searched, so an overlay belonging to a nested host is not mistaken
    // for this widget's own.
    return w->findChild<WaitWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

bool overlayShown(QWidget* w)
{
    WaitWidget* o = overlayOf(w);
    // False both when no overlay was ever made and when one exists but is hidden.
    return o && o->isVisible();
}

// Sends a close event straight to the widget and reports whether it was accepted; a busy host is
// expected to refuse it.
bool sendClose(QWidget* w)
{
    QCloseEvent ev;
    QApplication::sendEvent(w, &ev);
    return ev.isAccepted();
}

} // namespace

class TestWaitTask : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function, so nullThreadIsLogged counts only its own log lines.
    void init() { SvcTesting::ClearLog(); }

    void widgetRunsOneJobAtATime_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::newRow("widget") << false;
        QTest::newRow("dialog") << true;
    }
    void widgetRunsOneJobAtATime()
    {
        QFETCH(bool, dialog);
        auto sink = std::make_shared<ResultSink>();
        std::unique_ptr<QWidget> host;
        std::function<void(TaskThread*)>* onResult = nullptr;
        std::function<void(TaskThread*)> start;
        if (dialog) {
            auto* h = new DialogHost(sink, nullptr);
            onResult = &h->onResult;
            // Both branches capture the raw host pointer; the unique_ptr owns it and outlives
            // every call of start.
            start = [h](TaskThread* t) { h->StartTask(t); };
            host.reset(h);
        } else {
            auto* h = new WidgetHost(sink, nullptr, false, true);
            onResult = &h->onResult;
            start = [h](TaskThread* t) { h->StartTask(t); };
            host.reset(h);
        }
        host->resize(300, 200);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));

        QSemaphore gate;
        auto first = std::make_shared<JobTrace>();
        auto refused = std::make_shared<JobTrace>();
        auto fromResult = std::make_shared<JobTrace>();
        // QPointer turns null when the host deletes the thread object, which is how the test
        // observes deletion.
        QPointer<TaskThread> running = new GatedThread(7, &gate, first);
        start(running);
        QPointer<TaskThread> second = new GatedThread(9, nullptr, refused);
        // Offered while the first job is still blocked on the gate.
        start(second);
        QVERIFY(second.isNull()); // deleted unstarted
        QVERIFY(!running.isNull());

        // Covered and refusing to close while the job runs.
        QVERIFY(overlayShown(host.get()));
        // The overlay covers the host's whole 300x200 area.
        QCOMPARE(overlayOf(host.get())->geometry(), QRect(0, 0, 300, 200));
        QVERIFY(!sendClose(host.get()));
        QVERIFY(host->isVisible());

        bool overlayDuringResult = true;
        QPointer<TaskThread> offered;
        *onResult = [&](TaskThread* t) {
            QCOMPARE(t, running.data());
            overlayDuringResult = overlayShown(host.get());
            // Still busy: a job offered from here is refused too.
            offered = new GatedThread(11, nullptr, fromResult);
            start(offered);
        };
        // One permit lets the first job return 7.
        gate.release();
        QTRY_COMPARE(sink->results, QList<int>({7}));
        QCOMPARE(sink->onGui, QList<bool>({true}));
        QVERIFY(first->onWorker);
        // The overlay was already hidden when the result handler ran, even though a job offered
        // there was still refused.
        QVERIFY(!overlayDuringResult);
        QVERIFY(offered.isNull());
        QVERIFY(running.isNull()); // deleted after the result
        // Neither refused job ever ran.
        QVERIFY(!refused->ran && !fromResult->ran);

        QVERIFY(!overlayShown(host.get()));
        QVERIFY(sendClose(host.get()));

        // Idle again: the next job runs.
        *onResult = nullptr;
        start(new GatedThread(3, nullptr, std::make_shared<JobTrace>()));
        QTRY_COMPARE(sink->results, QList<int>({7, 3}));
    }

    void nullThreadIsLogged()
    {
        // Each host should log "pThread is null" at level 4 once, so two hosts give a count of 2.
        WaitTaskWidget widget(nullptr, false, false);
        widget.StartTask(nullptr);
        WaitTaskDialog dialog;
        dialog.StartTask(nullptr);
        int count = 0;
        for (const auto& l : SvcTesting::LogLines())
            count += (l.text == "pThread is null" && l.level == 4);
        QCOMPARE(count, 2);
        QVERIFY(!overlayOf(&widget)); // nothing created
    }

    void coverAllCoversVisibleHosts_data()
    {
        QTest::addColumn<bool>("windowsShown");
        QTest::addColumn<bool>("pageShown");
        QTest::newRow("page in a tab") << true << false;
        QTest::newRow("page full screen") << true << true;
        QTest::newRow("nothing visible") << false << false;
    }
    void coverAllCoversVisibleHosts()
    {
        QFETCH(bool, windowsShown);
        QFETCH(bool, pageShown);
        // The two shown hosts and the never-shown one are built with the same arguments, so only
        // visibility differs among them.
        WaitTaskWidget mainWnd(nullptr, true, false);
        WaitTaskWidget monitor(nullptr, true, false);
        WaitTaskWidget hiddenWnd(nullptr, true, false);
        QWidget plain; // a top-level window that is not a host
        mainWnd.resize(400, 300);
        monitor.resize(200, 100);
        if (windowsShown) {
            mainWnd.show();
            monitor.show();
            plain.show();
        }
        TestPage page;
        // A page with no tab id that has not been opened.
        QCOMPARE(int(page.GetPageId()), int(TAB_PAGE_NONE));
        QVERIFY(!page.IsOpen());
        if (pageShown)
            page.show();

        QSemaphore gate;
        // One job started from the page covers every shown host of this kind and the page itself
        // when shown; the hidden host and the plain window get no overlay created at all.
        page.StartTask(new GatedThread(5, &gate, std::make_shared<JobTrace>()));
        QCOMPARE(overlayShown(&mainWnd), windowsShown);
        QCOMPARE(overlayShown(&monitor), windowsShown);
        QCOMPARE(overlayShown(&page), pageShown);
        QVERIFY(!overlayOf(&hiddenWnd));
        QVERIFY(!overlayOf(&plain));
        if (windowsShown) {
            QCOMPARE(overlayOf(&mainWnd)->geometry(), QRect(0, 0, 400, 300));
            // A covered main window refuses to close while the page's job runs.
            QVERIFY(!sendClose(&mainWnd));
        }

        gate.release();
        // Once the result arrives, every overlay is hidden and the main window can close again.
        QTRY_COMPARE(page.results, QList<int>({5}));
        QVERIFY(!overlayShown(&mainWnd));
        QVERIFY(!overlayShown(&monitor));
        QVERIFY(!overlayShown(&page));
        if (windowsShown)
            QVERIFY(sendClose(&mainWnd));
    }

    void overlayPlacement_data()
    {
        QTest::addColumn<bool>("small");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("label");
        // The expected positions centre a 60x60 square for the small overlay and a 100x100 one for
        // the large overlay, halving with integer division: (200-60)/2=70 and (100-60)/2=20;
        // (201-100)/2 gives 50; (121-60)/2=30 and (63-60)/2=1; a 40x30 widget gives (40-100)/2=-30
        // and (30-100)/2=-35.
        QTest::newRow("small 200x100") << true << QSize(200, 100) << QPoint(70, 20);
        QTest::newRow("large 200x100") << false << QSize(200, 100) << QPoint(50, 0);
        QTest::newRow("large odd width") << false << QSize(201, 100) << QPoint(50, 0);
        QTest::newRow("small odd sizes") << true << QSize(121, 63) << QPoint(30, 1);
        QTest::newRow("smaller than animation") << false << QSize(40, 30) << QPoint(-30, -35);
    }
    void overlayPlacement()
    {
        QFETCH(bool, small);
        QFETCH(QSize, size);
        QFETCH(QPoint, label);
        QWidget followed;
        followed.resize(500, 400);
        followed.show();
        // A new overlay starts hidden.
        auto* overlay = new WaitWidget(small);
        QVERIFY(overlay->isHidden());
        // SetParentWidget makes the overlay a child of the followed widget, not a window, and
        // leaves it hidden.
        overlay->SetParentWidget(&followed);
        QCOMPARE(overlay->parentWidget(), &followed);
        QVERIFY(!overlay->isWindow());
        QVERIFY(overlay->isHidden());

        // Hidden: a resize of the followed widget changes nothing.
        const QRect before = overlay->geometry();
        followed.resize(size);
        QCOMPARE(overlay->geometry(), before);

        // The test sizes the overlay itself before showing it, so the label position is checked
        // against a known overlay size.
        overlay->setGeometry(0, 0, followed.width(), followed.height());
        overlay->show();
        QCOMPARE(overlay->findChild<QLabel*>()->pos(), label);
        // The label takes one frame of the animation; it keeps running.
        QCOMPARE(overlay->findChild<QLabel*>()->size(), small ? QSize(54, 54) : QSize(100, 100));
        QCOMPARE(overlay->findChild<QLabel*>()->movie()->state(), QMovie::Running);

        // Shown: it follows the widget and places the animation again.
        followed.resize(size + QSize(100, 100));
        QCOMPARE(overlay->geometry(), QRect(QPoint(0, 0), size + QSize(100, 100)));
        QCOMPARE(overlay->findChild<QLabel*>()->pos(), label + QPoint(50, 50));
    }

    void destroyedWhileRunning_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("finishFirst");
        // finishFirst releases the job before the host is deleted; the dialog host is given no
        // destroy wait at all.
        QTest::newRow("widget, job outlives the wait") << false << false;
        QTest::newRow("widget, job ends within the wait") << false << true;
        QTest::newRow("dialog, no wait") << true << false;
    }
    void destroyedWhileRunning()
    {
        QFETCH(bool, dialog);
        QFETCH(bool, finishFirst);
        auto sink = std::make_shared<ResultSink>();
        QSemaphore gate;
        auto trace = std::make_shared<JobTrace>();
        QPointer<TaskThread> thread = new GatedThread(1, &gate, trace);
        QWidget* host = nullptr;
        if (dialog) {
            auto* h = new DialogHost(sink, nullptr);
            h->StartTask(thread);
            host = h;
        } else {
            auto* h = new WidgetHost(sink, nullptr, false, false);
            // A 20000 ms wait lets the destructor wait for the already released job; 0 makes it
            // return without waiting.
            h->SetDestroyWaitMs(finishFirst ? 20000 : 0);
            h->StartTask(thread);
            host = h;
        }
        // Waits until the job has started, so the deletion always happens while a job is active.
        QTRY_VERIFY(trace->ran);
        if (finishFirst)
            gate.release();
        delete host;

        if (finishFirst) {
            QVERIFY(thread.isNull()); // waited for and deleted by the destructor
        } else {
            // The thread outlives its host and is still blocked on the gate.
            QVERIFY(!thread.isNull());
            QVERIFY(thread->isRunning());
            gate.release();
            QTRY_VERIFY(thread.isNull()); // deletes itself once finished
        }
        // A host destroyed mid-job never receives the result.
        QVERIFY(sink->results.isEmpty());
    }

    void destroyedHostUncoversWindows()
    {
        WaitTaskWidget mainWnd(nullptr, true, false);
        mainWnd.show();
        QSemaphore gate;
        auto* page = new TestPage;
        // The page is deleted mid-job without waiting.
        page->SetDestroyWaitMs(0);
        QPointer<TaskThread> thread = new GatedThread(1, &gate, std::make_shared<JobTrace>());
        page->StartTask(thread);
        QVERIFY(overlayShown(&mainWnd));
        delete page;
        // Deleting the page removes the cover it put on the main window, which then accepts close
        // again.
        QVERIFY(!overlayShown(&mainWnd));
        QVERIFY(sendClose(&mainWnd));
        // Releases the orphaned job so it can end and delete itself.
        gate.release();
        QTRY_VERIFY(thread.isNull());
    }

    void celebrateShowsAtOriginAndHidesOnClick()
    {
        QWidget frame;
        frame.resize(400, 300);
        frame.show();
        auto* greeting = new Celebrate;
        greeting->SetParentWidget(&frame);
        greeting->setGeometry(0, 0, 400, 300);
        greeting->show();
        // Unlike the wait overlay, Celebrate places its label at the origin, not in the centre.
        QCOMPARE(greeting->findChild<QLabel*>()->pos(), QPoint(0, 0));
        QMovie* movie = greeting->findChild<QLabel*>()->movie();
        QVERIFY(movie->frameCount() > 2);
        // Two frame steps move the movie off frame 0, so the restart check below can fail if no
        // restart happens.
        QVERIFY(movie->jumpToNextFrame());
        QVERIFY(movie->jumpToNextFrame());
        QVERIFY(movie->currentFrameNumber() > 0);
        greeting->hide();
        greeting->show(); // restarts from the first frame
        QCOMPARE(movie->currentFrameNumber(), 0);
        QCOMPARE(movie->state(), QMovie::Running);
        // While shown, Celebrate blocks closing its parent the same way the wait overlay does.
        QVERIFY(!sendClose(&frame)); // swallowed like any overlay
        // A click anywhere on the overlay hides it, and the parent can then close.
        QTest::mouseClick(greeting, Qt::LeftButton, {}, QPoint(200, 150));
        QVERIFY(greeting->isHidden());
        QVERIFY(sendClose(&frame));
    }
};

QV_TEST_CLASS(TestWaitTask)
#include "tst_wait_task.moc"
