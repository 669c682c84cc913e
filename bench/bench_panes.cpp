// 64 live panes in one window (layout of 64) at two window sizes, 1920x1080 and 5120x2880:
// new frames shown per pane per second (paints that repeat a frame do not count) and the CPU
// of the client and of the X server, against a baseline window of 64 native areas that only
// copy a ready picture of their size at 25 frames a second, measured in the same run,
// alternated pair by pair. Then the pane window shown, hidden, minimised, behind another page
// of its own and covered by another window, in rounds whose order turns, with the median, min
// and max of each.
// Starts its own Xvfb (large enough for the big window; $QV_BENCH_DISPLAY picks its number), so
// that the X server's CPU is known.
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_video.h"
#include "video_layout_manager.h"
#include "video_play.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double selfCpu()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double processCpu(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = f.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // Fields after the name: state is [0]; utime and stime are [11] and [12].
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// Counts paint events of the watched areas.
class PaintCounter : public QObject
{
public:
    long long count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Figure
{
    double fps = 0;      // new frames shown per pane per second
    double client = 0;   // cores used by this process
    double xserver = 0;  // cores used by the X server
    double cores() const { return client + xserver; }
};

// Frames counted by the caller (before and after), cores from the clocks of the processes.
Figure measure(int ms, const std::function<long long()>& frames, int panes, qint64 xPid)
{
    runFor(300);
    const long long p0 = frames();
    const double c0 = selfCpu(), x0 = processCpu(xPid);
    QElapsedTimer wall;
    wall.start();
    runFor(ms);
    const double w = wall.nsecsElapsed() / 1e9;
    Figure f;
    f.fps = double(frames() - p0) / w / panes;
    f.client = (selfCpu() - c0) / w;
    f.xserver = (processCpu(xPid) - x0) / w;
    return f;
}

// The least a client can do to deliver the frames: copy a ready picture into each area.
class CopyArea : public QWidget
{
public:
    explicit CopyArea(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NativeWindow);
    }
    int frame = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_picture.size() != size()) {
            m_picture = QImage(size(), QImage::Format_RGB32);
            m_picture.fill(QColor(40, 70, 90));
        }
        QPainter p(this);
        p.drawImage(0, 0, m_picture);
        p.setPen(Qt::white);
        p.drawText(rect().adjusted(6, 6, -6, -6), Qt::AlignRight | Qt::AlignBottom, QString::number(frame));
    }

private:
    QImage m_picture;
};

class Baseline : public QWidget
{
public:
    Baseline()
    {
        auto* grid = new QGridLayout(this);
        grid->setSpacing(0);
        grid->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 64; ++i) {
            auto* a = new CopyArea(this);
            grid->addWidget(a, i / 8, i % 8);
            areas.push_back(a);
        }
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(40);
        QObject::connect(&timer, &QTimer::timeout, this, [this]() {
            for (CopyArea* a : areas) {
                ++a->frame;
                a->update();
            }
        });
    }
    std::vector<CopyArea*> areas;
    QTimer timer;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void printRange(const char* label, const std::vector<double>& v, const char* unit)
{
    std::printf("    %-38s median %7.4f%s (min %.4f, max %.4f)\n", label, median(v), unit,
                *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
}

std::string loadavg()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toStdString() : std::string("?");
}

} // namespace

int main(int argc, char** argv)
{
    // Arguments: milliseconds per measurement (20000), pairs per window size and rounds of the
    // unseen windows (3), and a file name to save a picture of 16 panes in.
    const int ms = argc > 1 ? std::max(500, atoi(argv[1])) : 20000;
    const int pairs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;

    // Our own X server, big enough for the large window.
    const int display = qEnvironmentVariableIsSet("QV_BENCH_DISPLAY") ? qEnvironmentVariableIntValue("QV_BENCH_DISPLAY")
                                                                       : 300 + getpid() % 500;
    QProcess xvfb;
    xvfb.setProcessChannelMode(QProcess::ForwardedChannels);
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"), QStringLiteral("0"),
                                        QStringLiteral("5200x2960x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!xvfb.waitForStarted(10000)) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(display);
    for (int i = 0; i < 100 && !QFile::exists(socket); ++i)
        usleep(50000);
    usleep(200000);
    qputenv("DISPLAY", QStringLiteral(":%1").arg(display).toUtf8());
    qputenv("QT_QPA_PLATFORM", "xcb");

    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    qputenv("QUORVEX_FAST_PWHASH", "1");
    int rc = 0;
    {
        QApplication app(argc, argv);
        if (CServiceManager::GetInstance()->StartupService() != 0 || SvcTesting::LoginAs(QStringLiteral("admin")) != 0) {
            std::fprintf(stderr, "service start or login failed\n");
            return 1;
        }
        const qint64 xPid = xvfb.processId();

        // The panes on the first page of the window; the second stands for another tab.
        QWidget window;
        auto* outer = new QVBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* pages = new QStackedWidget(&window);
        outer->addWidget(pages);
        auto* panePage = new QWidget(pages);
        pages->addWidget(panePage);
        pages->addWidget(new QLabel(QStringLiteral("another page"), pages));
        auto* grid = new QGridLayout(panePage);
        grid->setSpacing(0);
        grid->setContentsMargins(0, 0, 0, 0);
        LayoutManager layout(grid);
        QList<QWidget*> panes;
        for (int i = 0; i < 64; ++i)
            panes << new VideoPlay(true, i, 0, nullptr, 3);
        layout.SetPaneList(panes);
        layout.SetLayout(VIDEO_LAYOUT_64, true);
        Baseline baseline;
        PaintCounter baseFrames;
        for (CopyArea* a : baseline.areas)
            a->installEventFilter(&baseFrames);

        const CHN_ID channels[] = {102, 103, 110, 111, 112, 113, 114, 116, 121, 170, 172, 173, 174, 150, 152, 153};
        window.resize(1920, 1080);
        window.show();
        for (int i = 0; i < panes.size(); ++i)
            static_cast<VideoPlay*>(panes[i])->PlayLive(channels[i % 16], 255);
        QElapsedTimer wait;
        wait.start();
        for (;;) {
            int playing = 0;
            for (QWidget* p : panes)
                playing += static_cast<VideoPlay*>(p)->GetPlayStatus().playType == 2 ? 1 : 0;
            if (playing == panes.size())
                break;
            if (wait.elapsed() > 20000) {
                std::fprintf(stderr, "only %d of %d panes play\n", playing, int(panes.size()));
                return 2;
            }
            runFor(50);
        }
        runFor(500);
        std::vector<N_HWND> areas;
        for (QWidget* p : panes)
            areas.push_back(reinterpret_cast<N_HWND>(p->findChild<QWidget*>(QStringLiteral("oVideoPlayArea"))->winId()));
        // New frames the renderer showed in the panes (a frame painted twice counts once).
        const auto paneFrames = [&areas]() {
            long long n = 0;
            for (N_HWND h : areas)
                n += static_cast<long long>(SvcTesting::Renderer(h).framesShown);
            return n;
        };
        const auto baseCount = [&baseFrames]() { return baseFrames.count; };

        std::printf("64 live panes against 64 areas copying a ready picture at 25 fps; %d pairs of %d ms, "
                    "cores = client + X server; load %s\n", pairs, ms, loadavg().c_str());
        // QV_BENCH_UNSEEN_ONLY=1 measures only the windows nobody sees.
        const bool unseenOnly = qEnvironmentVariableIntValue("QV_BENCH_UNSEEN_ONLY") == 1;
        for (const QSize size : {QSize(1920, 1080), QSize(5120, 2880)}) {
            if (unseenOnly)
                break;
            window.resize(size);
            baseline.resize(size);
            window.show();
            runFor(300);
            const QSize area = panes[0]->findChild<QWidget*>(QStringLiteral("oVideoPlayArea"))->size();
            std::vector<double> fps, client, xs, cores, baseFps, baseCores, ratio;
            for (int i = 0; i < pairs; ++i) {
                Figure f, b;
                for (int half = 0; half < 2; ++half) {
                    const bool panesFirst = i % 2 == 0;
                    if ((half == 0) == panesFirst) {
                        baseline.timer.stop();
                        baseline.hide();
                        window.show();
                        f = measure(ms, paneFrames, 64, xPid);
                    } else {
                        window.hide();
                        baseline.show();
                        baseline.timer.start();
                        b = measure(ms, baseCount, 64, xPid);
                    }
                }
                fps.push_back(f.fps);
                client.push_back(f.client);
                xs.push_back(f.xserver);
                cores.push_back(f.cores());
                baseFps.push_back(b.fps);
                baseCores.push_back(b.cores());
                ratio.push_back(f.cores() / b.cores());
            }
            baseline.timer.stop();
            baseline.hide();
            window.show();
            std::printf("  window %dx%d, pane video area %dx%d\n", size.width(), size.height(), area.width(), area.height());
            printRange("panes: new frames per pane per second", fps, "");
            printRange("panes: client cores", client, "");
            printRange("panes: X server cores", xs, "");
            printRange("panes: cores", cores, "");
            printRange("baseline: frames per area per second", baseFps, "");
            printRange("baseline: cores", baseCores, "");
            printRange("cores panes/baseline", ratio, "");
            std::fflush(stdout);
        }

        // The window shown and in the states where nobody sees its panes, in rounds whose order
        // turns, so that no state always follows the same one.
        window.resize(1920, 1080);
        window.showNormal();
        runFor(300);
        QWidget cover;
        cover.setGeometry(window.geometry().adjusted(-20, -40, 20, 20));
        struct State
        {
            const char* name;
            std::function<void()> enter;
            std::vector<double> fps, client, xserver, cores;
        };
        std::vector<State> states;
        states.push_back({"shown", [&]() { cover.hide(); pages->setCurrentIndex(0); window.showNormal(); }, {}, {}, {}, {}});
        states.push_back({"hidden", [&]() { cover.hide(); pages->setCurrentIndex(0); window.hide(); }, {}, {}, {}, {}});
        states.push_back({"minimised", [&]() { cover.hide(); pages->setCurrentIndex(0); window.showNormal(); window.showMinimized(); }, {}, {}, {}, {}});
        states.push_back({"other page shown", [&]() { cover.hide(); window.showNormal(); pages->setCurrentIndex(1); }, {}, {}, {}, {}});
        states.push_back({"covered", [&]() { pages->setCurrentIndex(0); window.showNormal(); cover.show(); cover.raise(); }, {}, {}, {}, {}});
        for (int round = 0; round < pairs; ++round) {
            for (size_t k = 0; k < states.size(); ++k) {
                State& st = states[(k + size_t(round)) % states.size()];
                st.enter();
                const Figure f = measure(ms, paneFrames, 64, xPid);
                st.fps.push_back(f.fps);
                st.client.push_back(f.client);
                st.xserver.push_back(f.xserver);
                st.cores.push_back(f.cores());
            }
        }
        cover.hide();
        pages->setCurrentIndex(0);
        window.showNormal();
        std::printf("  window 1920x1080 shown and unseen, %d rounds (cores = client + X server)\n", pairs);
        for (const State& st : states) {
            std::printf("   %s\n", st.name);
            printRange("new frames per pane per second", st.fps, "");
            printRange("client cores", st.client, "");
            printRange("X server cores", st.xserver, "");
            printRange("cores", st.cores, "");
        }
        std::printf("load at the end %s\n", loadavg().c_str());
        std::fflush(stdout);

        // A picture of 16 panes, when asked for (third argument: the file).
        if (argc > 3) {
            layout.SetLayout(VIDEO_LAYOUT_16, true);
            window.resize(1920, 1080);
            window.show();
            runFor(1500);
            window.grab().save(QString::fromLocal8Bit(argv[3]));
        }

        qDeleteAll(panes);
        CServiceManager::GetInstance()->CleanupService();
        CServiceManager::DelInstance();
    }
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    return rc;
}
