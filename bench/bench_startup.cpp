// Time from process start to the first paint of the login dialog, against a bare Qt Widgets
// program that shows one dialog, as whole processes in the same run, alternated pair by pair.
// The bare program is an executable of its own (bench_startup_bare) that links Qt Widgets
// alone, so it loads no more than such a program does; both children get the same
// environment (the client turns off Qt's GL integration on X11, so the bare one runs without
// it as well).
// Run under Xvfb (the children use the display given; "offscreen" as argument uses that
// platform instead). Each child prints a line once its dialog has been painted and flushed,
// and ends at once; the parent times process start to that line. The child also reports the
// processor time it used until then (user and system, the X server not counted), which a
// loaded machine distorts far less than the wall time.
#include "shell_singleapp.h"
#include "shell_startup.h"
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Ends the process right after the first paint of a widget of the class has been flushed.
class PaintWatcher : public QObject
{
public:
    explicit PaintWatcher(const char* className) : m_class(className) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && o->metaObject()->className() == QByteArray(m_class)) {
            QTimer::singleShot(0, []() {
                timespec cpu{};
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
                std::printf("painted %.3f\n", cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6);
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    const char* m_class;
};

// As the client's main().
int runClient(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    ShellStartup::BlockSignals();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ShellStartup::RegisterTypes();
    SingleApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    if (app.IsRunning())
        return 0;
    PaintWatcher watcher("LoginDlg");
    app.installEventFilter(&watcher);
    return ShellStartup::Run(&app);
}

// Wall time from start to the painted line; the child's own processor time into *cpuMs.
double timeChild(const QString& mode, const QProcessEnvironment& env, double* cpuMs = nullptr)
{
    QProcess p;
    p.setProcessEnvironment(env);
    const bool bare = mode == QLatin1String("--bare");
    const QString program = bare ? QCoreApplication::applicationDirPath() + QStringLiteral("/bench_startup_bare")
                                 : QCoreApplication::applicationFilePath();
    QElapsedTimer timer;
    timer.start();
    p.start(program, bare ? QStringList() : QStringList{mode});
    if (!p.waitForStarted(10000))
        return -1;
    while (!p.canReadLine())
        if (!p.waitForReadyRead(60000))
            return -1;
    const double ms = timer.nsecsElapsed() / 1e6;
    const QList<QByteArray> words = p.readLine().trimmed().split(' ');
    if (cpuMs)
        *cpuMs = words.size() > 1 ? words[1].toDouble() : -1;
    p.waitForFinished(10000);
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--client")
        return runClient(argc, argv);

    QCoreApplication app(argc, argv);
    const bool offscreen = argc > 1 && QByteArray(argv[1]) == "offscreen";
    const int pairs = argc > 2 ? std::max(3, atoi(argv[2])) : 15;
    if (!offscreen && qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "run under Xvfb (xvfb-run -s \"-screen 0 1920x1080x24\"), or pass \"offscreen\"\n");
        return 1;
    }
    QTemporaryDir data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), offscreen ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
    env.insert(QStringLiteral("QUORVEX_DATA_DIR"), data.path());
    if (!env.contains(QStringLiteral("QT_XCB_GL_INTEGRATION")))
        env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    // The first start seeds the demo site; it is not timed. One start of each warms the caches.
    QProcessEnvironment seedEnv = env;
    seedEnv.insert(QStringLiteral("QUORVEX_FAST_PWHASH"), QStringLiteral("1"));
    if (timeChild(QStringLiteral("--client"), seedEnv) < 0 || timeChild(QStringLiteral("--bare"), env) < 0) {
        std::fprintf(stderr, "a child did not paint its dialog\n");
        return 1;
    }
    std::vector<double> client, bare, ratio, clientCpu, bareCpu, cpuRatio;
    for (int i = 0; i < pairs; ++i) {
        // Alternate which of the pair runs first.
        double b, c, bc = -1, cc = -1;
        if (i % 2 == 0) {
            b = timeChild(QStringLiteral("--bare"), env, &bc);
            c = timeChild(QStringLiteral("--client"), env, &cc);
        } else {
            c = timeChild(QStringLiteral("--client"), env, &cc);
            b = timeChild(QStringLiteral("--bare"), env, &bc);
        }
        if (b <= 0 || c <= 0) {
            std::fprintf(stderr, "a child did not paint its dialog\n");
            return 1;
        }
        client.push_back(c);
        bare.push_back(b);
        ratio.push_back(c / b);
        if (bc > 0 && cc > 0) {
            clientCpu.push_back(cc);
            bareCpu.push_back(bc);
            cpuRatio.push_back(cc / bc);
        }
    }
    std::printf("start to first paint of the login dialog, %d alternated pairs, %s\n", pairs,
                offscreen ? "offscreen" : "Xvfb");
    std::printf("  client:          median %8.1f ms  (min %.1f, max %.1f)\n", median(client),
                *std::min_element(client.begin(), client.end()), *std::max_element(client.begin(), client.end()));
    std::printf("  bare Qt dialog:  median %8.1f ms  (min %.1f, max %.1f)\n", median(bare),
                *std::min_element(bare.begin(), bare.end()), *std::max_element(bare.begin(), bare.end()));
    std::printf("  client/bare:     median %8.2f     (min %.2f, max %.2f)\n", median(ratio),
                *std::min_element(ratio.begin(), ratio.end()), *std::max_element(ratio.begin(), ratio.end()));
    if (!cpuRatio.empty()) {
        std::printf("processor time of the process until that paint (X server not counted)\n");
        std::printf("  client:          median %8.1f ms  (min %.1f, max %.1f)\n", median(clientCpu),
                    *std::min_element(clientCpu.begin(), clientCpu.end()),
                    *std::max_element(clientCpu.begin(), clientCpu.end()));
        std::printf("  bare Qt dialog:  median %8.1f ms  (min %.1f, max %.1f)\n", median(bareCpu),
                    *std::min_element(bareCpu.begin(), bareCpu.end()), *std::max_element(bareCpu.begin(), bareCpu.end()));
        std::printf("  client/bare:     median %8.2f     (min %.2f, max %.2f)\n", median(cpuRatio),
                    *std::min_element(cpuRatio.begin(), cpuRatio.end()),
                    *std::max_element(cpuRatio.begin(), cpuRatio.end()));
    }
    return 0;
}
