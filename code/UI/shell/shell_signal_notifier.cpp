/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Qt signal through a pipe. The handler writes the signal
 * number as one byte, and a QSocketNotifier on the read end runs OnReadable in the object's
 * thread, which emits terminate_requested. Only one instance installs at a time, tracked by the
 * static write end. The destructor restores the thread's signal mask and the old handlers before
 * closing the pipe.
 */
#include "shell_signal_notifier.h"
#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {
const int kSignals[3] = {SIGTERM, SIGINT, SIGHUP};
}

int ShellSignalNotifier::s_writeFd = -1;

ShellSignalNotifier::ShellSignalNotifier(QObject* parent) : QObject(parent)
{
    sigemptyset(&m_oldMask);
    // A second instance, or a failed pipe, leaves this one uninstalled, with no handlers and no
    // notifier.
    if (s_writeFd >= 0 || pipe2(m_fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    s_writeFd = m_fds[1];
    m_notifier = new QSocketNotifier(m_fds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ShellSignalNotifier::OnReadable);
    struct sigaction sa = {};
    sa.sa_handler = &ShellSignalNotifier::Handler;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART lets system calls interrupted by these signals resume.
    sa.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i)
        sigaction(kSignals[i], &sa, &m_old[i]);
    // Only this thread takes them; a signal that came while they were blocked arrives now.
    sigset_t take;
    sigemptyset(&take);
    for (int s : kSignals)
        sigaddset(&take, s);
    pthread_sigmask(SIG_UNBLOCK, &take, &m_oldMask);
    m_installed = true;
}

ShellSignalNotifier::~ShellSignalNotifier()
{
    if (!m_installed) {
        if (m_fds[0] >= 0) {
            close(m_fds[0]);
            close(m_fds[1]);
        }
        return;
    }
    // The mask and handlers are restored first, so no installed handler is left to write once the
    // pipe is closed.
    pthread_sigmask(SIG_SETMASK, &m_oldMask, nullptr);
    for (int i = 0; i < 3; ++i)
        sigaction(kSignals[i], &m_old[i], nullptr);
    s_writeFd = -1;
    delete m_notifier;
    close(m_fds[0]);
    close(m_fds[1]);
}

void ShellSignalNotifier::Handler(int signo)
{
    // Async-signal-safe: one byte into the pipe, errno left as it was.
    const int saved = errno;
    const int fd = s_writeFd;
    if (fd >= 0) {
        const unsigned char b = static_cast<unsigned char>(signo);
        [[maybe_unused]] const ssize_t n = write(fd, &b, 1);
    }
    errno = saved;
}

void ShellSignalNotifier::OnReadable()
{
    unsigned char buf[16];
    int last = 0;
    // The non-blocking read end is drained until read returns 0 or less, and only the last byte is
    // kept: SIGINT then SIGTERM emits SIGTERM's number.
    for (;;) {
        const ssize_t n = read(m_fds[0], buf, sizeof buf);
        if (n <= 0)
            break;
        last = buf[n - 1];
    }
    if (last != 0)
        emit terminate_requested(last);
}
