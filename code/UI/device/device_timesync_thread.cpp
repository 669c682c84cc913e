/*
 * Runs one pass on a worker thread. run copies the id list and clears the old results under the
 * mutex. It then asks the service to set each device's clock in order and appends one result per
 * device, until Stop is seen between devices.
 */
#include "device_timesync_thread.h"
#include "CServiceManager.h"
#include <QMutexLocker>

TimeSyncThread::TimeSyncThread(QObject* parent) : QThread(parent)
{
}

void TimeSyncThread::SetDevList(const QList<qint64>& ids)
{
    m_listDevId = ids;
}

void TimeSyncThread::Stop()
{
    m_bStop = true;
}

std::list<CBatchTaskResult> TimeSyncThread::GetResults() const
{
    QMutexLocker lock(&m_mutex);
    return m_listResult;
}

void TimeSyncThread::run()
{
    const QList<qint64> ids = m_listDevId;
    {
        QMutexLocker lock(&m_mutex);
        m_listResult.clear();
    }
    for (qint64 id : ids) {
        if (m_bStop)
            break;
        const int result = CServiceManager::GetInstance()->DevSyncTime(id);
        QMutexLocker lock(&m_mutex);
        m_listResult.emplace_back(id, result);
    }
}
