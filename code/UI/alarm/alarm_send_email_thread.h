#pragma once
// Worker that hands queued alarm letters to SendMail, oldest first, one a second.
#include "svc_rec_alarm.h"
#include <QList>
#include <QMutex>
#include <QThread>
#include <atomic>

class SendEmailThread : public QThread
{
    Q_OBJECT
public:
    SendEmailThread();

    virtual void AddLetter(const CEmailLetter& letter);
    void Stop();
    int QueuedCount();

protected:
    void run() override;

private:
    QList<CEmailLetter> m_letters;
    QMutex m_mutex;
    std::atomic<int> m_nStop{0};
};
