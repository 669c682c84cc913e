#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_video.h"
#include "video_play.h"
#include <QElapsedTimer>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

constexpr CHN_ID kPtz = 113;   // a PTZ camera: pointing PTZ and wheel zoom are on in its pane
constexpr int kFrameMs = 40;
const char* const kAdminPw = "Adm1n-secret";

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Counts the timer events of the GUI thread and, per paint of the video area, what the
// renderer painted before it (the filter sees a paint before the renderer paints it).
class Watch : public QObject
{
public:
    int timers = 0;
    int paints = 0;
    unsigned long long firstFrame = 0;   // frame of the first paint counted
    N_HWND hwnd = nullptr;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Timer)
            ++timers;
        return false;
    }
    void count(QEvent* e)
    {
        if (e->type() != QEvent::Paint)
            return;
        if (++paints == 2)
            firstFrame = SvcTesting::Renderer(hwnd).paintedFrame;
    }
};

class PaintWatch : public QObject
{
public:
    explicit PaintWatch(Watch& w) : m_w(w) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        m_w.count(e);
        return false;
    }

private:
    Watch& m_w;
};

// A window whose first page holds one live pane; the second stands for another tab.
struct PaneWindow
{
    QWidget window;
    QStackedWidget* pages = nullptr;
    VideoPlay* pane = nullptr;
    QWidget* area = nullptr;
    N_HWND hwnd = nullptr;

    PaneWindow()
    {
        auto* lay = new QVBoxLayout(&window);
        pages = new QStackedWidget(&window);
        lay->addWidget(pages);
        auto* first = new QWidget(pages);
        auto* firstLay = new QVBoxLayout(first);
        pane = new VideoPlay(true, 0, 0, first);
        firstLay->addWidget(pane);
        pages->addWidget(first);
        pages->addWidget(new QLabel(QStringLiteral("other"), pages));
        window.resize(640, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        pane->PlayLive(kPtz, 0);
        QTRY_COMPARE(pane->GetPlayStatus().playType, 2);
        area = pane->findChild<QWidget*>(QStringLiteral("oVideoPlayArea"));
        QVERIFY(area);
        hwnd = pane->GetPlayWnd();
        QTRY_VERIFY(SvcTesting::Renderer(hwnd).atFrameRate);
    }
};

} // namespace

// Panes nobody can see (window hidden or minimised, another page shown) get no frames and ask
// nothing of the service; shown again, they show the frame due at once and the frames go on.
class TestVideoPaneUnseen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw); }
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPw, 0), 0);
    }
    void cleanup() { svcm()->SessionLogout(); }

    void stopsWhileUnseenAndResumesOnShow_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("window hidden") << 0;
        QTest::newRow("window minimised") << 1;
        QTest::newRow("other page shown") << 2;
    }
    void stopsWhileUnseenAndResumesOnShow()
    {
        QFETCH(int, how);
        PaneWindow w;
        const std::function<void()> unsee[] = {[&w]() { w.window.hide(); }, [&w]() { w.window.showMinimized(); },
                                               [&w]() { w.pages->setCurrentIndex(1); }};
        const std::function<void()> see[] = {[&w]() { w.window.show(); }, [&w]() { w.window.showNormal(); },
                                             [&w]() { w.pages->setCurrentIndex(0); }};
        // Frames arrive while the pane is seen.
        const auto shown = SvcTesting::Renderer(w.hwnd).framesShown;
        QTRY_VERIFY(SvcTesting::Renderer(w.hwnd).framesShown >= shown + 3);

        unsee[how]();
        QTRY_VERIFY(!SvcTesting::Renderer(w.hwnd).atFrameRate);

        // A whole period of the idle renderer: no paint, no timer of the pane, no call of it.
        Watch watch;
        watch.hwnd = w.hwnd;
        qApp->installEventFilter(&watch);
        SvcTesting::ClearJournal();
        const auto before = SvcTesting::Renderer(w.hwnd);
        QTRY_VERIFY_WITH_TIMEOUT(SvcTesting::Renderer(w.hwnd).ticks >= before.ticks + 1, 5000);
        const auto after = SvcTesting::Renderer(w.hwnd);
        qApp->removeEventFilter(&watch);
        QCOMPARE(after.paints, before.paints);
        QVERIFY(!after.atFrameRate);
        QVERIFY2(watch.timers <= int(after.ticks - before.ticks) + 1,
                 qPrintable(QStringLiteral("%1 timer events in %2 ticks").arg(watch.timers).arg(after.ticks - before.ticks)));
        QCOMPARE(SvcTesting::JournalOps(), QStringList());

        // Frames fall due while nobody sees the pane; the first one shown again is the one due.
        QElapsedTimer sinceTick;
        sinceTick.start();
        const unsigned long long frameAtTick = SvcTesting::PaneFrameNumber(w.hwnd);
        QTest::qWait(8 * kFrameMs);   // lets frames fall due, synchronises nothing
        PaintWatch paints(watch);
        w.area->installEventFilter(&paints);
        const qint64 due = sinceTick.elapsed() / kFrameMs;
        see[how]();
        QTRY_VERIFY(watch.paints >= 2);
        w.area->removeEventFilter(&paints);
        QVERIFY(w.area->testAttribute(Qt::WA_OpaquePaintEvent));   // painted by the renderer, no black
        QVERIFY2(watch.firstFrame + 1 >= frameAtTick + static_cast<unsigned long long>(due),
                 qPrintable(QStringLiteral("first frame %1, %2 due after %3").arg(watch.firstFrame).arg(due).arg(frameAtTick)));
        QTRY_VERIFY(SvcTesting::Renderer(w.hwnd).atFrameRate);
        const auto again = SvcTesting::Renderer(w.hwnd).framesShown;
        QTRY_VERIFY(SvcTesting::Renderer(w.hwnd).framesShown >= again + 3);
        svcm()->AvStopPlay(w.hwnd);
    }
};

QV_TEST_CLASS(TestVideoPaneUnseen)
#include "tst_video_pane_unseen.moc"
