/*
 * Runs time sync over the list of devices on its own thread and collects one result per device.
 * Results are added under the mutex, so GetResults can copy them while the thread is still
 * running. Stop sets a flag that is checked before each device, so the sync already under way
 * finishes first.
 */
#include "device_cloud_timesync_thread.h"
#include "CServiceManager.h"
#include <QMutexLocker>

void CloudTimeSyncThread::SetDevList(const QList<DEV_ID>& devices)
{
    m_listDevId = devices;
}

void CloudTimeSyncThread::Stop()
{
    m_bStop = true;
}

std::list<CBatchTaskResult> CloudTimeSyncThread::GetResults() const
{
    QMutexLocker lock(&m_mutex);
    return m_listResult;
}

void CloudTimeSyncThread::run()
{
    // Works on a copy of the list taken when the thread starts.
    const QList<DEV_ID> devices = m_listDevId;
    {
        QMutexLocker lock(&m_mutex);
        m_listResult.clear();
    }
    for (DEV_ID id : devices) {
        if (m_bStop)
            break;
        const int result = CServiceManager::GetInstance()->DevSyncTime(id);
        QMutexLocker lock(&m_mutex);
        m_listResult.emplace_back(id, result);
    }
}
