#include "video_back_thread.h"
#include "video_seq_display.h"
#include <QTimer>

VideoBackThread::VideoBackThread(QObject* sequence, QObject* parent) : QThread(parent), m_pSequence(sequence)
{
    m_pTimer = new QTimer;
    auto* seq = qobject_cast<VideoSeqDisplay*>(sequence);
    if (seq) {
        connect(m_pTimer, &QTimer::timeout, seq, &VideoSeqDisplay::OnTimeout);
        connect(seq, &VideoSeqDisplay::start_timer, m_pTimer, QOverload<int>::of(&QTimer::start));
        connect(seq, &VideoSeqDisplay::stop_timer, m_pTimer, &QTimer::stop);
    }
    m_pTimer->moveToThread(this);
    // The reset's start_timer(30000) waits in this thread's queue until the loop runs.
    if (seq)
        seq->Stop();
}

VideoBackThread::~VideoBackThread()
{
    if (isRunning()) {
        quit();
        wait();
    }
    delete m_pTimer;   // only left when the thread never ran
}

void VideoBackThread::run()
{
    exec();
    if (m_pTimer) {
        m_pTimer->stop();
        delete m_pTimer;
        m_pTimer = nullptr;
    }
}
