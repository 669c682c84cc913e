// The baseline of bench_startup: a bare Qt Widgets program that shows one dialog of the login
// dialog's size, prints "painted <processor ms>" once its first paint has been flushed, and ends.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

class PaintWatcher : public QObject
{
public:
    explicit PaintWatcher(QObject* target) : m_target(target) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_target && e->type() == QEvent::Paint) {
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
    QObject* m_target;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    PaintWatcher watcher(&dialog);
    app.installEventFilter(&watcher);
    dialog.resize(550, 378);
    return dialog.exec();
}
