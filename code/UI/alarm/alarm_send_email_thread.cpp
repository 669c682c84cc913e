#include "alarm_send_email_thread.h"
#include "CServiceManager.h"
#include <QMutexLocker>

SendEmailThread::SendEmailThread()
    : QThread(nullptr)
{
}

void SendEmailThread::AddLetter(const CEmailLetter& letter)
{
    QMutexLocker lock(&m_mutex);
    m_letters.append(letter);
}

void SendEmailThread::Stop()
{
    m_nStop = 1;
}

int SendEmailThread::QueuedCount()
{
    QMutexLocker lock(&m_mutex);
    return m_letters.size();
}

void SendEmailThread::run()
{
    while (m_nStop == 0) {
        CEmailLetter letter;
        bool taken = false;
        {
            QMutexLocker lock(&m_mutex);
            if (!m_letters.isEmpty()) {
                letter = m_letters.takeFirst();
                taken = true;
            }
        }
        if (taken)
            CServiceManager::GetInstance()->SendMail(letter);
        // Sleep in short steps so that Stop ends the thread at once; letters still leave one a second.
        for (int i = 0; i < 20 && m_nStop == 0; ++i)
            QThread::msleep(50);
    }
}
