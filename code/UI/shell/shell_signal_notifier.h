#pragma once
// Termination requests (SIGTERM, SIGINT, SIGHUP) turned into a Qt signal on the GUI thread:
// the handler only writes the signal number to a pipe, a socket notifier reads it.
#include <QObject>
#include <csignal>

class QSocketNotifier;

class ShellSignalNotifier : public QObject
{
    Q_OBJECT
public:
    // Installs the handlers and lets the calling (GUI) thread take the signals; threads started
    // before keep them blocked. One object at a time.
    explicit ShellSignalNotifier(QObject* parent = nullptr);
    // Restores the previous handlers and the thread's previous signal mask.
    ~ShellSignalNotifier() override;

    bool IsInstalled() const { return m_installed; }

signals:
    void terminate_requested(int signo);

private slots:
    void OnReadable();

private:
    static void Handler(int signo);
    static int s_writeFd;

    int m_fds[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
    bool m_installed = false;
    struct sigaction m_old[3] = {};
    sigset_t m_oldMask;
};
