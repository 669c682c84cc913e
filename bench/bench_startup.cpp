// Time from process start to the login dialog on screen (offscreen platform), against a bare Qt
// Widgets program that shows one dialog, measured in the same run. Each child prints a line when
// its dialog is shown and ends at once; the parent times start to that line.
#include "shell_singleapp.h"
#include "shell_startup.h"
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

class ShownWatcher : public QObject
{
public:
    explicit ShownWatcher(const char* className) : m_class(className) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->inherits(m_class)) {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            _exit(0);
        }
        return false;
    }

private:
    const char* m_class;
};

int runClient(int argc, char** argv)
{
    ShellStartup::BlockSignals();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ShellStartup::RegisterTypes();
    SingleApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    if (app.IsRunning())
        return 0;
    ShownWatcher watcher("LoginDlg");
    app.installEventFilter(&watcher);
    return ShellStartup::Run(&app);
}

int runBare(int argc, char** argv)
{
    QApplication app(argc, argv);
    ShownWatcher watcher("QDialog");
    app.installEventFilter(&watcher);
    QDialog dialog;
    dialog.resize(550, 378);
    return dialog.exec();
}

double timeChild(const QString& mode, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    p.start(QCoreApplication::applicationFilePath(), {mode});
    if (!p.waitForStarted(10000))
        return -1;
    while (!p.canReadLine())
        if (!p.waitForReadyRead(60000))
            return -1;
    const double ms = timer.nsecsElapsed() / 1e6;
    p.waitForFinished(10000);
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--client")
        return runClient(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--bare")
        return runBare(argc, argv);

    QCoreApplication app(argc, argv);
    QTemporaryDir data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUORVEX_DATA_DIR"), data.path());
    // The first start seeds the demo site; it is not timed.
    QProcessEnvironment seedEnv = env;
    seedEnv.insert(QStringLiteral("QUORVEX_FAST_PWHASH"), QStringLiteral("1"));
    if (timeChild(QStringLiteral("--client"), seedEnv) < 0) {
        std::fprintf(stderr, "client did not show its login dialog\n");
        return 1;
    }
    const int runs = 7;
    std::vector<double> client, bare;
    for (int i = 0; i < runs; ++i) {
        bare.push_back(timeChild(QStringLiteral("--bare"), env));
        client.push_back(timeChild(QStringLiteral("--client"), env));
    }
    const double c = median(client), b = median(bare);
    std::printf("start to login dialog shown (median of %d, offscreen)\n", runs);
    std::printf("  client:            %8.1f ms\n", c);
    std::printf("  bare Qt dialog:    %8.1f ms\n", b);
    std::printf("  ratio client/bare: %8.2f\n", c / b);
    return 0;
}
