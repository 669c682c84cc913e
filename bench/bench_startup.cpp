// Time from process start to the first paint of the login dialog, against a bare Qt Widgets
// program that shows one dialog, as whole processes in the same run, alternated round by round.
// It also times the client until its main window, made a part at a time after that paint, is
// complete, with the longest time the dialog waited between two passes of its event loop.
// The bare program is an executable of its own (bench_startup_bare) that links Qt Widgets
// alone, so it loads no more than such a program does; both children get the same
// environment (the client turns off Qt's GL integration on X11, so the bare one runs without
// it as well).
// Last, it times a login: the operator presses the login button (name and password of the
// administrator, the shipped hash cost) either once the main window is complete behind the
// dialog, as after some typing, or at once when the dialog is first painted; the child times
// that press to the first paint of the main window, flushed.
// Run under Xvfb (the children use the display given; "offscreen" as argument uses that
// platform instead). Each child prints a line once its dialog has been painted and flushed,
// and ends at once; the parent times process start to that line. The child also reports the
// processor time it used until then (user and system, the X server not counted), which a
// loaded machine distorts far less than the wall time.
#include "frame.h"
#include "shell_singleapp.h"
#include "shell_startup.h"
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// The longest time between two passes of the event loop while the main window was made.
double g_longestPauseMs = 0;

const char* const kAdminPassword = "bench-Adm1n";

// Login modes: the time from the press to the main window's first paint.
QElapsedTimer g_sincePress;

void reportLoginPainted()
{
    std::printf("painted %.3f %.3f\n", g_sincePress.nsecsElapsed() / 1e6, g_longestPauseMs);
    std::fflush(stdout);
    _exit(0);
}

// As the operator: name and password typed, then the login button.
void pressLogin()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* button = w->findChild<QPushButton*>(QStringLiteral("btnLogin"));
        auto* name = w->findChild<QLineEdit*>(QStringLiteral("lineEdit_UserName"));
        auto* password = w->findChild<QLineEdit*>(QStringLiteral("lineEdit_Pwd"));
        if (!button || !name || !password || !w->isVisible())
            continue;
        name->setText(QStringLiteral("admin"));
        password->setText(QString::fromLatin1(kAdminPassword));
        g_sincePress.start();
        button->click();
        return;
    }
    std::fprintf(stderr, "no login button\n");
    _exit(1);
}

void reportAndExit()
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::printf("painted %.3f %.3f\n", cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6, g_longestPauseMs);
    std::fflush(stdout);
    _exit(0);
}

// Asks again on each pass of the event loop until the hidden main window is complete.
void reportOnceFrameMade()
{
    static QElapsedTimer sincePass;
    if (sincePass.isValid())
        g_longestPauseMs = std::max(g_longestPauseMs, sincePass.nsecsElapsed() / 1e6);
    sincePass.start();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<Frame*>(w); frame && frame->IsComplete()) {
            if (qApp->property("loginWhenMade").toBool())
                pressLogin();
            else
                reportAndExit();
            return;
        }
    QTimer::singleShot(0, &reportOnceFrameMade);
}

// Ends the process right after the first paint of a widget of the class has been flushed, or,
// when waiting for the main window, once the main window has been made after that paint.
class PaintWatcher : public QObject
{
public:
    PaintWatcher(const char* className, bool waitForFrame) : m_class(className), m_waitForFrame(waitForFrame) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || !o->isWidgetType())
            return false;
        const QByteArray name = o->metaObject()->className();
        if (g_sincePress.isValid()) {
            if (name == "Frame" && !m_reported) {
                m_reported = true;
                QTimer::singleShot(0, &reportLoginPainted);
            }
        } else if (name == m_class && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, m_waitForFrame ? &reportOnceFrameMade : m_loginAtOnce ? &pressLogin : &reportAndExit);
        }
        return false;
    }
    bool m_loginAtOnce = false;

private:
    const char* m_class;
    bool m_waitForFrame;
    bool m_seen = false;
    bool m_reported = false;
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
    const QByteArray mode = argv[1];
    app.setProperty("loginWhenMade", mode == "--client-login");
    PaintWatcher watcher("LoginDlg", mode == "--client-ready" || mode == "--client-login");
    watcher.m_loginAtOnce = mode == "--client-login-at-once";
    app.installEventFilter(&watcher);
    return ShellStartup::Run(&app);
}

// Wall time from start to the painted line; the child's own processor time into *cpuMs.
double timeChild(const QString& mode, const QProcessEnvironment& env, double* cpuMs = nullptr,
                 double* pauseMs = nullptr)
{
    // The X server tears down the windows of the child before; a child started at once may find
    // the display refusing it. Not timed.
    if (env.value(QStringLiteral("QT_QPA_PLATFORM")) == QLatin1String("xcb"))
        QThread::msleep(500);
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
        if (!p.waitForReadyRead(60000)) {
            std::fprintf(stderr, "child %s ended (code %d) without its line: %s\n", qPrintable(mode), p.exitCode(),
                         p.readAllStandardError().right(400).constData());
            return -1;
        }
    const double ms = timer.nsecsElapsed() / 1e6;
    const QList<QByteArray> words = p.readLine().trimmed().split(' ');
    if (cpuMs)
        *cpuMs = words.size() > 1 ? words[1].toDouble() : -1;
    if (pauseMs)
        *pauseMs = words.size() > 2 ? words[2].toDouble() : -1;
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
    if (argc > 1 && QByteArray(argv[1]).startsWith("--client"))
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
    env.insert(QStringLiteral("QUORVEX_ADMIN_PASSWORD"), QString::fromLatin1(kAdminPassword));
    if (!env.contains(QStringLiteral("QT_XCB_GL_INTEGRATION")))
        env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    // The first start seeds the demo site; it is not timed. One start of each warms the caches.
    QProcessEnvironment seedEnv = env;
    seedEnv.insert(QStringLiteral("QUORVEX_FAST_PWHASH"), QStringLiteral("1"));
    if (timeChild(QStringLiteral("--client"), seedEnv) < 0 || timeChild(QStringLiteral("--bare"), env) < 0) {
        std::fprintf(stderr, "a child did not paint its dialog\n");
        return 1;
    }
    // Per round: the bare dialog, the client to its dialog's first paint, and the client until
    // its main window is complete behind the dialog. The order rotates from round to round.
    // Then the two logins, each timed by the child from the press to the main window's paint.
    std::vector<double> series[3], cpu[3], ratio[2], cpuRatio[2], pauses, login[2], loginPauses;
    const QString modes[5] = {QStringLiteral("--bare"), QStringLiteral("--client"), QStringLiteral("--client-ready"),
                              QStringLiteral("--client-login"), QStringLiteral("--client-login-at-once")};
    for (int i = 0; i < pairs; ++i) {
        double wall[3], used[3], pause = -1;
        for (int k = 0; k < 5; ++k) {
            const int m = (i + k) % 5;
            if (m >= 3) {
                double pressToPaint = -1, loginPause = -1;
                if (timeChild(modes[m], env, &pressToPaint, &loginPause) <= 0 || pressToPaint <= 0) {
                    std::fprintf(stderr, "a login did not paint the main window\n");
                    return 1;
                }
                login[m - 3].push_back(pressToPaint);
                if (m == 3)
                    loginPauses.push_back(loginPause);
                continue;
            }
            wall[m] = timeChild(modes[m], env, &used[m], m == 2 ? &pause : nullptr);
            if (wall[m] <= 0) {
                std::fprintf(stderr, "a child (%s) did not paint its dialog\n", qPrintable(modes[m]));
                return 1;
            }
        }
        if (pause >= 0)
            pauses.push_back(pause);
        for (int m = 0; m < 3; ++m) {
            series[m].push_back(wall[m]);
            cpu[m].push_back(used[m]);
        }
        for (int m = 1; m < 3; ++m) {
            ratio[m - 1].push_back(wall[m] / wall[0]);
            if (used[0] > 0 && used[m] > 0)
                cpuRatio[m - 1].push_back(used[m] / used[0]);
        }
    }
    auto line = [](const char* label, const std::vector<double>& v, const char* unit) {
        if (v.empty())
            return;
        std::printf("  %-28s median %8.2f%s (min %.2f, max %.2f)\n", label, median(v), unit,
                    *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
    };
    std::printf("start to first paint of the login dialog, %d rounds, %s\n", pairs, offscreen ? "offscreen" : "Xvfb");
    line("client:", series[1], " ms");
    line("bare Qt dialog:", series[0], " ms");
    line("client/bare:", ratio[0], "   ");
    std::printf("processor time of the process until that paint (X server not counted)\n");
    line("client:", cpu[1], " ms");
    line("bare Qt dialog:", cpu[0], " ms");
    line("client/bare:", cpuRatio[0], "   ");
    std::printf("start until the main window has been made behind the painted dialog\n");
    line("client:", series[2], " ms");
    line("client/bare dialog:", ratio[1], "   ");
    line("processor time client/bare:", cpuRatio[1], "   ");
    line("longest pause of the dialog:", pauses, " ms");
    std::printf("login pressed to the main window painted (shipped hash cost)\n");
    line("once the window was made:", login[0], " ms");
    line("  its dialog's longest pause:", loginPauses, " ms");
    line("pressed at once:", login[1], " ms");
    return 0;
}
